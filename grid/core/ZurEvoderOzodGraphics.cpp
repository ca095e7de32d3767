// The string grid's store of cell graphic records: made, found, replaced
// and freed with their cell. Columns are real, rows display rows.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"

namespace {

// The grid's shared row check-box record: never attached to a cell, never
// freed by the cell operations.
bool IsVirtualRecord(const TCellGraphic* G)
{
  return G && (G->CellType() == ctVirtCheckBox || G->CellType() == ctRowCheckBox);
}

} // namespace

// Gives the cell a fresh record and returns it. The old one is looked up first, while the cell
// still points to it, and deleted only after the new one is in place.
TCellGraphic* TZurEvoderOzod::CreateCellGraphic(int32_t ACol, int32_t ARow)
{
  TCellGraphic* Old = GetCellGraphic(ACol, ARow);
  auto* G = new TCellGraphic();
  if (!GetGridCell(ACol, ARow).isEmpty()) {
    SetGraphicObjectEx(ACol, ARow, G);
  } else {
    // Through a blank, so that the cell has storage while its record is
    // made; both writes announce the text change.
    SetCellEx(ACol, ARow, QStringLiteral(" "));
    SetGraphicObjectEx(ACol, ARow, G);
    SetCellEx(ACol, ARow, String());
  }
  if (Old && Old != G && !IsVirtualRecord(Old) && Old != FCellGraphic.get())
    delete Old;
  // With hidden columns to its left, the cell is drawn at another index than ACol, so that display
  // cell is repainted here.
  if (FNumHidden > 0 && DisplColIndex(ACol) != ACol)
    RepaintCell(DisplColIndex(ACol), ARow);
  return G;
}

// Under HotmailRowSelect, column 0 has no records of its own: each call refills the shared
// FCellGraphic for ARow. A pointer kept from one row therefore shows the state of the row asked
// for last.
TCellGraphic* TZurEvoderOzod::GetCellGraphic(int32_t ACol, int32_t ARow)
{
  if (ACol == 0 && FMouseActions->HotmailRowSelect()) {
    TCellGraphic* G = FCellGraphic.get();
    G->SetCellType(ctRowCheckBox);
    // The rows' disjunct selection: row 0 shows all, some or none.
    const int32_t Selected = FSelectedRows->Count();
    // With 10 rows, 1 of them fixed, Normal is 9: 4 selected rows set the angle to 1, 9 set the
    // boolean, 0 set neither.
    const int32_t Normal = RowCount() - TBaseGrid::FixedRows();
    if (ARow == 0) {
      G->SetCellAngle(Selected > 0 && Selected < Normal ? 1 : 0);
      G->SetCellBoolean(Selected >= Normal);
    } else {
      // FRowSelect is indexed by real row; a row beyond its end counts as not selected.
      const size_t Real = static_cast<size_t>(RealRowIndex(ARow));
      G->SetCellAngle(0);
      G->SetCellBoolean(Real < FRowSelect.size() && FRowSelect[Real]);
    }
    G->SetCellTransparent(FControlLook->ControlStyle() == csFlat);
    return G;
  }
  return dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
}

TCellType TZurEvoderOzod::GetCellType(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0)
    return ctEmpty;
  // Answered without GetCellGraphic, so the shared record is not refilled.
  if (ACol == 0 && FMouseActions->HotmailRowSelect())
    return ctRowCheckBox;
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return G ? G->CellType() : ctEmpty;
}

// Reads the stored object directly, past the shared row check box. A ctNone record still counts as
// content if it has a comment.
bool TZurEvoderOzod::GetCellEmpty(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
  return !G || (G->CellType() == ctNone && G->CellComment().isEmpty());
}

bool TZurEvoderOzod::IsCellGraphic(int32_t ACol, int32_t ARow, TCellTypes Types)
{
  if (ACol < 0 || ARow < 0)
    return false;
  // A merged cell answers with the record of its base cell.
  const TPoint Base = BaseCell(ACol, ARow);
  const TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
  return G && (Types & CellTypeBit(G->CellType()));
}

// Returns whether the cell had a record. The shared one reports true but is neither detached nor
// deleted.
bool TZurEvoderOzod::FreeCellGraphic(int32_t ACol, int32_t ARow)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return false;
  if (G == FCellGraphic.get())
    return true;
  // The cell lets go of the record before it is deleted, so it never points to freed memory.
  if (HasCellProperties(ACol, ARow))
    GetCellProperties(ACol, ARow)->SetGraphicObject(nullptr);
  if (!IsVirtualRecord(G))
    delete G;
  if (!(ComponentState() & csDestroying))
    RepaintCell(DisplColIndex(ACol), ARow);
  return true;
}

bool TZurEvoderOzod::RemoveCellGraphic(int32_t ACol, int32_t ARow, TCellType CellType)
{
  if (GetCellType(ACol, ARow) != CellType)
    return false;
  return FreeCellGraphic(ACol, ARow);
}

TIntList* TZurEvoderOzod::GetCellImages(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  return G ? G->Images() : nullptr;
}

intptr_t TZurEvoderOzod::GetCellImageIdx(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return -1;
  // The kind picks what the number means, a list index or a pointer as an integer; -1 stands for
  // none.
  const auto ImageIdx = CellKindOf(G->CellType()).ImageIdx;
  return ImageIdx ? ImageIdx(*G) : -1;
}

intptr_t CellImageListIndex(const TBaseCellGraphic& G) { return G.CellIndex(); }

intptr_t CellBitmapHandle(const TBaseCellGraphic& G) { return reinterpret_cast<intptr_t>(G.CellBitmap()); }

intptr_t CellIconHandle(const TBaseCellGraphic& G) { return reinterpret_cast<intptr_t>(G.CellIcon()); }
