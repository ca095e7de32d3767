/*
 * Handles what is dragged over the grid and dropped on it. While the mouse moves, the point is
 * resolved to a cell, the view scrolls at its edges and arrow windows mark where the drop would
 * go. A drop resolves its point anew, makes rows where the settings or an append ask for them, and
 * hands the content to the grid's paste, stream, column or load methods. The grid's
 * FActiveDropSource and FDropSelection let a drop take account of a drag that began in the same
 * grid.
 */
#include "grid/core/GridDropTarget.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/GridBinaryFormat.h"
#include "grid/core/GridCellIO.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/GridTypes.h"
#include "platform/ListBox.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QScopeGuard>

#include <algorithm>

using namespace zogdd;

TGridDropTarget::TGridDropTarget(TZurEvoderOzod* AGrid) : FGrid(AGrid) {}
TGridDropTarget::~TGridDropTarget() = default;

// Resolves a screen point to a display cell, -1 standing for none. With whole rows and appending
// enabled, a point below the last row yields that last row with Append set, so the caller has a
// valid cell but must insert after it.
void TGridDropTarget::DropCell(const TPoint& Pt, bool ColumnDrag, int32_t& ACol, int32_t& ARow, bool& Append) const
{
  FGrid->ScreenToCell(Pt, ACol, ARow);
  Append = false;
  const TDragDropSettings* D = FGrid->DragDropSettings();
  if (ARow != -1 || ColumnDrag || !D->OleEntireRows() || !D->OleAppendRows())
    return;
  // LeftCol is a column in view, so an empty rectangle here speaks for the row alone.
  const TRect Last = FGrid->CellRect(FGrid->LeftCol(), FGrid->RowCount() - 1);
  // A last row out of view has rows of the view below it, never room.
  if (Last.Bottom <= Last.Top)
    return;
  if (FGrid->ScreenToClient(Pt).Y >= Last.Bottom) {
    ACol = FGrid->FixedCols();
    ARow = FGrid->RowCount() - 1;
    Append = true;
  }
}

// Opens Count rows and leaves ARow on the first of them. Append expects ARow to be the last row:
// in a grid of 10 rows it comes in as 9, the rows go in at 10 and ARow leaves as 10.
void TGridDropTarget::MakeDropRows(int32_t& ARow, int32_t Count, bool Append)
{
  int32_t Top = FGrid->TopRow();
  if (Top > FGrid->FixedRows())
    ++Top;
  if (Append) {
    // Inserted after the last row, the new rows are blank: a grown count
    // would bring back what rows once there held.
    FGrid->InsertRows(FGrid->RowCount(), Count);
    ++ARow;
  } else {
    FGrid->InsertRows(ARow, Count);
    // The dragged rows of this grid's own drag move down with the insertion
    // (as the selected rows do): the drag clears or removes them where they
    // are now, not where the dropped rows went.
    TGridRect& Dragged = FGrid->FDropSelection;
    // Dragged rows 5 to 6 become 7 to 8 when two rows go in at row 3.
    if (FGrid->FActiveDropSource && Dragged.Top >= ARow) {
      Dragged.Top += Count;
      Dragged.Bottom += Count;
    }
  }
  // The top row was read before the insertion and is put back here, held to the last row.
  if (Top > 0)
    FGrid->SetTopRow(std::min(Top, FGrid->RowCount() - 1));
}

// ArwU is not touched here; DropCol, whose drag shows it, hides it itself.
void TGridDropTarget::HideIndicators(bool MoveButton)
{
  FGrid->ArwL()->Hide();
  FGrid->ArwD()->Hide();
  if (MoveButton)
    FGrid->MoveButton()->Hide();
}

// ---------------------------------------------------------------- over the grid

void TGridDropTarget::DragMouseEnter() {}

void TGridDropTarget::DragMouseLeave()
{
  FGrid->ArwD()->Hide();
  FGrid->ArwU()->Hide();
  FGrid->ArwL()->Hide();
}

// The order matters: the cell is found, the view scrolls, Allow is worked out, the event may
// overrule it, and only then are the arrows placed, so they show the final answer.
void TGridDropTarget::DragMouseMove(const TPoint& Pt, bool& Allow, TDropFormats Formats)
{
  TZOGDropTarget::DragMouseMove(Pt, Allow, Formats);
  const TDragDropSettings* D = FGrid->DragDropSettings();
  const bool ColumnDrag = Formats & DropFormatBit(dfCol);
  int32_t C = -1, R = -1;
  bool Append = false;
  DropCell(Pt, ColumnDrag, C, R, Append);
  const TPoint P = FGrid->ScreenToClient(Pt);
  Allow = C >= 0 && R >= 0;

  TZurEvoderOzod* G = FGrid;
  if (Allow && !ColumnDrag) {
    // Over the header row, or in the top 8 pixels when there is none, the view goes up. Row TopRow
    // + VisibleRowCount is the first past the visible ones: with top row 5 and 10 visible rows,
    // reaching row 15 scrolls down.
    if ((R == 0 && G->TopRow() > G->FixedRows()) || (P.Y < 8 && G->FixedRows() == 0 && G->TopRow() > 0))
      G->SetTopRow(G->TopRow() - 1);
    else if (R == G->TopRow() + G->VisibleRowCount() && R < G->RowCount())
      G->SetTopRow(G->TopRow() + 1);
    // Columns are wide: every other move over the edge steps one.
    if (G->FTimerTicks % 2 == 0) {
      if (C == 0 && G->LeftCol() > G->FixedCols()) {
        G->SetLeftCol(G->LeftCol() - 1);
        // The count turns odd with the step, which holds back the next step until it is even
        // again.
        ++G->FTimerTicks;
      } else if (C == G->LeftCol() + G->VisibleColCount() && C < G->ColCount()) {
        G->SetLeftCol(G->LeftCol() + 1);
        ++G->FTimerTicks;
      }
    }
  }

  if (!ColumnDrag) {
    // Fixed rows refuse cells and text, except where an always fixed row is the only row and so
    // the only place to drop.
    if (R >= 0 && R < G->FixedRows() && !(G->RowCount() == 1 && G->FixedRowAlways()))
      Allow = false;
  } else if (C < 0 || R < 0) {
    // A column let go outside the cells counts as dropped after the last column.
    C = G->ColCount();
    R = 0;
    Allow = true;
  } else if ((C < G->FixedCols() && R < G->FixedRows()) || R >= G->FixedRows()) {
    Allow = false; // columns drop on the header row only
  }

  const bool Files = Formats & DropFormatBit(dfFile);
  Allow = Allow || Files;
  Allow = Allow || (Formats & DropFormatBit(dfGridCells));
  // Files pass even outside the cells, while the grid's own cell format passes over fixed rows too
  // but still needs a cell. URLs are added after this test, so they need none when accepted.
  Allow = Allow && ((C >= 0 && R >= 0) || Files);
  Allow = Allow || ((Formats & (DropFormatBit(dfURL) | DropFormatBit(dfURI))) && D->OleAcceptURLs());

  if (G->OnOleDragOver)
    G->OnOleDragOver(G, R, C, Allow);

  if (Allow && ColumnDrag) {
    // Beyond the last column the position is the last column's right edge.
    const bool End = C >= G->ColCount();
    const TRect Cell = G->CellRect(End ? G->ColCount() - 1 : C, R);
    const TPoint At = G->ClientToScreen(TPoint{End ? Cell.Right : Cell.Left, Cell.Top});
    const TPoint Below = G->ClientToScreen(TPoint{At.X, Cell.Bottom});
    TArrowWindow* Down = G->ArwD();
    TArrowWindow* Up = G->ArwU();
    Down->SetBounds(At.X, At.Y - 8, Down->Width(), Down->Height());
    Up->SetBounds(Below.X, Below.Y, Up->Width(), Up->Height());
    Down->Show();
    Up->Show();
    G->ArwL()->Hide();
  } else if (Allow && C >= 0 && R >= 0) {
    const int32_t TC = D->OleEntireRows() ? G->FixedCols() : C;
    // Nothing goes above an always fixed header, so the arrow points at row 1 instead.
    const int32_t TR = (R == 0 && G->FixedRowAlways()) ? 1 : R;
    const TRect Cell = G->CellRect(TC, TR);
    const int32_t Top = Append ? Cell.Top + G->RowHeights(TR) : Cell.Top;
    const TPoint At = G->ClientToScreen(TPoint{Cell.Left - 10, Top});
    TArrowWindow* Left = G->ArwL();
    Left->SetBounds(At.X, At.Y, Left->Width(), Left->Height());
    Left->Show();
    G->ArwD()->Hide();
    G->ArwU()->Hide();
  } else {
    // This also covers an allowed drop without a cell, such as files beside the last column: there
    // is no place to mark.
    DragMouseLeave();
  }
}

// ---------------------------------------------------------------- drops

void TGridDropTarget::DropText(const TPoint& Pt, const String& S)
{
  TZurEvoderOzod* G = FGrid;
  TDragDropSettings* D = G->DragDropSettings();
  int32_t C = -1, R = -1;
  bool Append = false;
  DropCell(Pt, false, C, R, Append);
  if (D->OleEntireRows())
    C = 0;
  // X is the largest number of fields in a line, Y the number of lines less one: "a, tab, b, line
  // break, c" gives X 2 and Y 1, hence the Size.Y + 1 rows made below.
  const TPoint Size = TZurEvoderOzod::PasteSize(S);
  if (G->Options() & RowSelectOption)
    C = D->OleEntireRows() ? 0 : G->FixedCols();

  // A refused drop reports the selection as it stands.
  TGridRect Range = G->Selection();
  // Range is captured by reference, so the event reports the pasted block once the last lines have
  // set it.
  const auto Done = qScopeGuard([&] {
    HideIndicators(true);
    if (G->OnOleDropped)
      G->OnOleDropped(G, Range);
  });
  bool Allow = true;
  if (G->OnOleDrop)
    G->OnOleDrop(G, R, C, S, Allow);
  if (!Allow || R < 0 || C < 0)
    return;

  if (R == 0 && G->FixedRowAlways() && G->RowCount() == 1)
    R = 1;
  // A drop below the last row appends whether or not rows are inserted:
  // placed at the last row it would overwrite it and lose what does not fit.
  if (D->OleInsertRows() || Append)
    MakeDropRows(R, Size.Y + 1, Append);
  int32_t Cols = 0, Rows = 0;
  G->PasteText(C, R, S, Cols, Rows);
  C = std::max(C, G->FixedCols());
  const int32_t Right = (G->Options() & RowSelectOption) ? C + Size.X - G->FixedCols() : C + Size.X - 1;
  // Without row selection, three fields dropped at column 2 select columns 2 to 4. The limits keep
  // the selection inside the grid when the paste did not grow it.
  Range = TGridRect{C, R, std::min(std::max(Right, C), G->ColCount() - 1), std::min(R + Size.Y, G->RowCount() - 1)};
  G->SetSelection(Range);
}

void TGridDropTarget::DropStream(const TPoint& Pt, TMemoryStream* Stream)
{
  TZurEvoderOzod* G = FGrid;
  TDragDropSettings* D = G->DragDropSettings();
  const auto Done = qScopeGuard([&] {
    HideIndicators(true);
    if (G->OnOleDropped)
      G->OnOleDropped(G, G->Selection());
  });
  Stream->SetPosition(0);
  // The block comes from outside: it is read through before anything of
  // the grid changes.
  TGridPropIO Head(nullptr);
  TGridBinaryFormat::ReadBinStreamHead(*Stream, Head);
  Stream->SetPosition(0);
  TGridBinaryFormat::CheckBinStream(*Stream);
  int32_t C = -1, R = -1;
  bool Append = false;
  DropCell(Pt, false, C, R, Append);
  if (D->OleEntireRows() && !Append)
    C = 0;
  // The comparison uses the row under the pointer, before MakeDropRows can move R on to an
  // appended row.
  if (R < D->SourceY())
    D->SetDeltaY(Head.RowCount());
  if (C < 0 || R < 0)
    return;
  if (D->OleInsertRows() || Append)
    MakeDropRows(R, Head.RowCount(), Append);
  TGridBinaryFormat(*G).PlaceBinStream(TPoint{C, R}, *Stream);
  if (D->OleInsertRows() || Append) {
    TStringList Heights;
    Heights.SetCommaText(Head.RowHeights());
    // Only newly made rows take the block's heights; overwritten rows keep theirs. An entry that
    // is no number or is negative is passed over: "20,x,35" sets rows R and R + 2.
    for (int32_t I = 0; I < Head.RowCount() && I < Heights.Count() && R + I < G->RowCount(); ++I) {
      int32_t H = 0;
      if (TryStrToInt(Heights[I], H) && H >= 0)
        G->SetRowHeights(R + I, H);
    }
  }
}

void TGridDropTarget::DropCol(const TPoint& Pt, int32_t Col)
{
  TZurEvoderOzod* G = FGrid;
  int32_t C = -1, R = -1;
  G->ScreenToCell(Pt, C, R);
  if (C < 0)
    C = G->ColCount();
  HideIndicators(true);
  G->ArwU()->Hide();
  // A set FOleDragCol means a hidden column is coming back, perhaps from a list box whose entry
  // then goes. Col plays no part in that move and is only passed on to the event.
  if (G->FOleDragCol != -1) {
    if (auto* List = dynamic_cast<TCustomListBox*>(G->FOleDragList)) {
      if (G->FOleDragIndex >= 0 && G->FOleDragIndex < List->Items()->Count())
        List->Items()->Delete(G->FOleDragIndex);
    }
    const int32_t Real = G->ColumnPosition(G->FOleDragCol);
    G->UnHideColumn(Real);
    // The display index is asked for after UnHideColumn, since showing the column changes the
    // display order.
    if (C >= 0 && C < G->ColCount())
      G->MoveColumn(G->DisplColIndex(Real), C);
    // Cleared so that the next drop is not taken for the same hidden column.
    G->FOleDragCol = -1;
  } else if (G->DragDropSettings()->OleColumnReorder() && G->FActiveDropSource) {
    // Only a column of this grid moves: the index of another grid's
    // column says nothing about this one's.
    C = std::min(C, G->ColCount() - 1);
    if (Col != C)
      G->MoveColumn(Col, C);
  }
  if (G->OnOleDropCol)
    G->OnOleDropCol(G, R, C, Col);
}

// Puts the whole text into one cell, without splitting it at tabs or line breaks; URL selects
// which event is asked. The event also hears of drops outside the cells, so the bounds are tested
// after it.
void TGridDropTarget::DropInCell(const TPoint& Pt, const String& S, bool URL)
{
  TZurEvoderOzod* G = FGrid;
  int32_t C = -1, R = -1;
  G->ScreenToCell(Pt, C, R);
  const auto Done = qScopeGuard([&] { HideIndicators(false); });
  bool Allow = true;
  if (URL && G->OnOleDropURL)
    G->OnOleDropURL(G, R, C, S, Allow);
  else if (!URL && G->OnOleDrop)
    G->OnOleDrop(G, R, C, S, Allow);
  if (Allow && C >= 0 && R >= 0 && C < G->ColCount() && R < G->RowCount())
    G->SetCellEx(G->RealColIndex(C), R, S);
}

void TGridDropTarget::DropRTF(const TPoint& Pt, const String& S) { DropInCell(Pt, S, false); }

void TGridDropTarget::DropURL(const TPoint& Pt, const String& S) { DropInCell(Pt, S, true); }

void TGridDropTarget::DropFiles(const TPoint& Pt, TStringList* Files)
{
  TZurEvoderOzod* G = FGrid;
  int32_t C = -1, R = -1;
  G->ScreenToCell(Pt, C, R);
  const auto Done = qScopeGuard([&] { HideIndicators(false); });
  // Several files are left entirely to the event; only a single file can be loaded here.
  if (Files->Count() != 1) {
    if (G->OnOleDropFiles)
      G->OnOleDropFiles(G, R, C, Files);
    return;
  }
  const String Name = (*Files)[0];
  bool Allow = true;
  if (G->OnOleDropFile)
    G->OnOleDropFile(G, R, C, Name, Allow);
  if (!Allow)
    return;
  const String Upper = Name.toUpper();
  // The text is looked for anywhere in the upper-cased name, so "a.xlsx" counts as XLS, and CSV
  // wins if both occur.
  const bool CSV = Upper.contains(QStringLiteral(".CSV"));
  if (!CSV && !Upper.contains(QStringLiteral(".XLS")))
    return;
  // The second question passes -1 for row and column because the load concerns no single cell.
  if (G->OnOleDrop)
    G->OnOleDrop(G, -1, -1, Name, Allow);
  if (!Allow)
    return;
  if (CSV)
    G->LoadFromCSV(Name, -1, -1);
  else
    G->LoadFromXLS(Name);
}
