// The grid's node and expandable-cell names hand their calls to its nodes
// part (GridNodes.h), which reaches the grid through what it offers here.
// The grid's virtual node answers are its own defaults.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/ControlList.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridItem.h"
#include "grid/core/GridNodes.h"
#include "platform/Controls.h"
#include "platform/ScrollBox.h"

#include <QScopeGuard>

#include <algorithm>

// Makes the grid lay itself out again by a real change of width that ends where it began: 400
// becomes 401, then 400. Setting the same width would be no change. Without a visible search
// footer nothing is done.
void TZurEvoderOzod::RelayoutSearchFooter()
{
  if (!FSearchFooter->Visible())
    return;
  SetWidth(Width() + 1);
  SetWidth(Width() - 1);
}

TCellNode* TZurEvoderOzod::CellNode() const { return FCellNode.get(); }

// The grid keeps its own object and takes over the settings of Value, so pointers from CellNode
// stay good and Value remains the caller's.
void TZurEvoderOzod::SetCellNode(TCellNode* Value) { FCellNode->Assign(Value); }

// These names only pass on to FNodes, which must exist before any of them is called. The part in
// turn reaches the grid through the methods further down.
bool TZurEvoderOzod::IsNode(int32_t ARow) { return FNodes->IsNode(ARow); }
bool TZurEvoderOzod::IsSummary(int32_t ARow) { return FNodes->IsSummary(ARow); }
bool TZurEvoderOzod::HasNodes() { return FNodes->HasNodes(); }
int32_t TZurEvoderOzod::NodeIndent(int32_t ARow) { return FNodes->NodeIndent(ARow); }
int32_t TZurEvoderOzod::RowNodeLevel(int32_t ARow) const { return FNodes->RowNodeLevel(ARow); }
bool TZurEvoderOzod::GetNodeState(int32_t ARow) { return FNodes->GetNodeState(ARow); }
void TZurEvoderOzod::SetNodeState(int32_t ARow, bool Value) { FNodes->SetNodeState(ARow, Value); }
int32_t TZurEvoderOzod::GetNodeLevel(int32_t ARow) { return FNodes->GetNodeLevel(ARow); }
int32_t TZurEvoderOzod::GetNodeSpan(int32_t ARow) { return FNodes->GetNodeSpan(ARow); }
void TZurEvoderOzod::SetNodeSpan(int32_t ARow, int32_t Span) { FNodes->SetNodeSpan(ARow, Span); }
void TZurEvoderOzod::UpdateNodeSpan(int32_t ARow, int32_t Delta) { FNodes->UpdateNodeSpan(ARow, Delta); }
int32_t TZurEvoderOzod::GetSubNodeCount(int32_t ARow) { return FNodes->GetSubNodeCount(ARow); }
void TZurEvoderOzod::UpdateSubNodeCount(int32_t ARow, int32_t Delta) { FNodes->UpdateSubNodeCount(ARow, Delta); }
int32_t TZurEvoderOzod::GetParentRow(int32_t ARow) { return FNodes->GetParentRow(ARow); }
int32_t TZurEvoderOzod::GetNodeSpanType(int32_t ARow) { return FNodes->GetNodeSpanType(ARow); }
bool TZurEvoderOzod::InNodeRect(int32_t ARow, int32_t X) { return FNodes->InNodeRect(ARow, X); }
void TZurEvoderOzod::AddNode(int32_t ARow, int32_t Span) { FNodes->AddNode(ARow, Span); }
void TZurEvoderOzod::AddSummary(int32_t ARow) { FNodes->AddSummary(ARow); }
void TZurEvoderOzod::RemoveNode(int32_t ARow) { FNodes->RemoveNode(ARow); }
void TZurEvoderOzod::RemoveAllNodes() { FNodes->RemoveAllNodes(); }
void TZurEvoderOzod::ContractNode(int32_t ARow) { FNodes->ContractNode(ARow); }
void TZurEvoderOzod::ExpandNode(int32_t ARow) { FNodes->ExpandNode(ARow); }
void TZurEvoderOzod::ToggleNode(int32_t ARow) { FNodes->ToggleNode(ARow); }
void TZurEvoderOzod::ExpandAll() { FNodes->ExpandAll(); }
void TZurEvoderOzod::ContractAll() { FNodes->ContractAll(); }
void TZurEvoderOzod::InsertNormalRow(int32_t ARow) { FNodes->InsertNormalRow(ARow); }
void TZurEvoderOzod::RemoveNormalRow(int32_t ARow) { FNodes->RemoveNormalRow(ARow); }
void TZurEvoderOzod::InsertChildRow(int32_t ARow, int32_t InsertAt) { FNodes->InsertChildRow(ARow, InsertAt); }
void TZurEvoderOzod::RemoveChildRow(int32_t ARow) { FNodes->RemoveChildRow(ARow); }

void TZurEvoderOzod::AddExpand(int32_t ACol, int32_t ARow, int32_t ExpandedHeight)
{
  FNodes->AddExpand(ACol, ARow, ExpandedHeight);
}

void TZurEvoderOzod::RemoveExpand(int32_t ACol, int32_t ARow) { FNodes->RemoveExpand(ACol, ARow); }
bool TZurEvoderOzod::HasExpand(int32_t ACol, int32_t ARow) { return FNodes->HasExpand(ACol, ARow); }
TCellGraphic* TZurEvoderOzod::ExpandGraphic(int32_t ACol, int32_t ARow) { return FNodes->ExpandGraphic(ACol, ARow); }
bool TZurEvoderOzod::ToggleExpand(int32_t ACol, int32_t ARow) { return FNodes->ToggleExpand(ACol, ARow); }
bool TZurEvoderOzod::GetExpandState(int32_t ACol, int32_t ARow) { return FNodes->GetExpandState(ACol, ARow); }

int32_t TZurEvoderOzod::GetExpandHeight(int32_t ACol, int32_t ARow, bool Expanded)
{
  return FNodes->GetExpandHeight(ACol, ARow, Expanded);
}

TRect TZurEvoderOzod::ExpandRect(int32_t ACol, int32_t ARow) { return FNodes->ExpandRect(ACol, ARow); }

// ---------------------------------------------------------------- what the nodes need

int32_t TZurEvoderOzod::ShownRowCount() const { return RowCount(); }
// The normal rows lie between the fixed rows on top and the fixed footers below. With 20 rows, 1
// fixed row and 2 footers they run from 1 to 17. With no normal rows the last is below the first,
// so a loop over them does not run.
int32_t TZurEvoderOzod::FirstNormalRow() const { return FixedRows(); }
int32_t TZurEvoderOzod::LastNormalRow() const { return RowCount() - FixedFooters() - 1; }
// Counts by TotalColCount, the same bound MoveRowContents uses, so indexes below it are store
// columns; ShownColOf turns one into a display column.
int32_t TZurEvoderOzod::StoreColCount() const { return TotalColCount(); }
int32_t TZurEvoderOzod::RealRowOf(int32_t ARow) const { return RealRowIndex(ARow); }
int32_t TZurEvoderOzod::ShownColOf(int32_t StoreCol) const { return DisplColIndex(StoreCol); }

TCellGraphic* TZurEvoderOzod::GraphicAt(int32_t ACol, int32_t ARow) { return GetCellGraphic(ACol, ARow); }
TCellGraphic* TZurEvoderOzod::MakeGraphicAt(int32_t ACol, int32_t ARow) { return CreateCellGraphic(ACol, ARow); }

void TZurEvoderOzod::DropGraphicAt(int32_t ACol, int32_t ARow, TCellType CellType)
{
  RemoveCellGraphic(ACol, ARow, CellType);
}

TCellType TZurEvoderOzod::CellKindAt(int32_t ACol, int32_t ARow) { return GetCellType(ACol, ARow); }

// IsCellGraphic takes its types as bits, so the single type is converted first.
bool TZurEvoderOzod::HasGraphicOf(int32_t ACol, int32_t ARow, TCellType CellType)
{
  return IsCellGraphic(ACol, ARow, CellTypeBit(CellType));
}

// Gives null for a cell without properties, which callers must check for. The cell is asked for
// them only once it is known to have some.
TCellProperties* TZurEvoderOzod::FindProperties(int32_t ACol, int32_t ARow)
{
  return HasCellProperties(ACol, ARow) ? GetCellProperties(ACol, ARow) : nullptr;
}

TCellProperties* TZurEvoderOzod::PropertiesFor(int32_t ACol, int32_t ARow) { return GetCellProperties(ACol, ARow); }
TPoint TZurEvoderOzod::MergeBaseOf(int32_t ACol, int32_t ARow) const { return BaseCell(ACol, ARow); }

// Moves the texts of all columns and blanks the source row. Objects move too, except those in
// column 0 and KeepCol, which stay with their rows: with 5 columns and KeepCol 2, objects move in
// columns 1, 3 and 4. From and To must differ, as the blanking would otherwise wipe the row just
// written.
void TZurEvoderOzod::MoveRowContents(int32_t From, int32_t To, int32_t KeepCol)
{
  for (int32_t C = 0; C < TotalColCount(); ++C) {
    SetGridCell(C, To, GetGridCell(C, From));
    SetGridCell(C, From, String());
    if (C != 0 && C != KeepCol) {
      SetGridObject(C, To, GetGridObject(C, From));
      SetGridObject(C, From, nullptr);
    }
  }
}

TRect TZurEvoderOzod::CellRectAt(int32_t DisplCol, int32_t ARow) const { return CellRect(DisplCol, ARow); }
int32_t TZurEvoderOzod::RowHeightAt(int32_t ARow) const { return RowHeights(ARow); }
int32_t TZurEvoderOzod::StandardRowHeight() const { return DefaultRowHeight(); }

// The nodes part's questions pass through the grid's own IsNode, IsSummary and HasNodes, which by
// default ask FNodes again. The part's versions of those three must therefore not call these, or
// the two would call each other without end.
bool TZurEvoderOzod::IsNodeRow(int32_t ARow) { return IsNode(ARow); }
bool TZurEvoderOzod::IsSummaryRow(int32_t ARow) { return IsSummary(ARow); }
bool TZurEvoderOzod::AnyNodes() { return HasNodes(); }

TGridFilterType TZurEvoderOzod::RowHiding() const { return FilterType(); }
void TZurEvoderOzod::HideRealRows(int32_t FromRow, int32_t ToRow) { HideRows(FromRow, ToRow); }
void TZurEvoderOzod::ShowRealRows(int32_t FromRow, int32_t ToRow) { UnHideRows(FromRow, ToRow); }

void TZurEvoderOzod::ShowEveryHiddenRow()
{
  // With nothing hidden, the cell controls need no new placing and are left alone.
  if (NumHiddenRows() > 0) {
    UnHideRowsAll();
    CellControlsUpdate(false);
  }
}

void TZurEvoderOzod::SuppressShownRows(int32_t FromRow, int32_t ToRow) { SuppressRows(FromRow, ToRow); }
void TZurEvoderOzod::UnSuppressShownRows(int32_t FromRow, int32_t ToRow) { UnSuppressRows(FromRow, ToRow); }

void TZurEvoderOzod::InsertShownRows(int32_t At, int32_t Count) { InsertRows(At, Count); }
void TZurEvoderOzod::RemoveShownRows(int32_t At, int32_t Count) { RemoveRows(At, Count); }

void TZurEvoderOzod::RemoveRowUnderNode(int32_t ARow)
{
  // The lookup is dropped after the removal, because row numbers it held from before would no
  // longer fit.
  RemoveRowsInternal(ARow, 1);
  DestroyHiddenRowLookup();
}

// The maximum never falls below the rows now present: from 100, lowering by 30 with 80 rows in the
// grid gives 80, not 70.
void TZurEvoderOzod::LowerMaxRowCount(int32_t Count) { FMaxRowCount = std::max(RowCount(), FMaxRowCount - Count); }

void TZurEvoderOzod::ShiftCellControlsFrom(int32_t FromReal, int32_t Count) { ShiftCellControlRows(FromReal, Count); }

void TZurEvoderOzod::EndCellEdit() { HideInplaceEdit(); }
// The same flag that WMLButtonDblClk raises and lowers, so a value set here lasts only until the
// next double click has ended.
void TZurEvoderOzod::SetForcedSelection(bool Value) { FForceSel = Value; }

// Runs Change with row selection and disjunct row selection switched off, so that changing the
// rows does not disturb what is selected, then restores the modes. With row selection on, the
// current row and top row are restored as well.
void TZurEvoderOzod::KeepViewWhile(const std::function<void()>& Change)
{
  const int32_t OldTop = TopRow(), OldRow = Row();
  const bool Disjunct = FMouseActions->DisjunctRowSelect();
  FMouseActions->SetDisjunctRowSelect(false);
  const bool RowSel = Options() & GridOptionBit(goRowSelect);
  if (RowSel)
    SetOptions(Options() & ~GridOptionBit(goRowSelect));
  // Read once and kept, so that BeginUpdate and EndUpdate stay paired even if Change adds or
  // removes cell controls.
  const bool Update = FNumCellControls == 0;
  if (Update)
    BeginUpdate();
  // The guard runs last, after the row and top row are back. Those are therefore set with disjunct
  // selection still off and, where painting is held, before anything is drawn.
  const auto Restore = qScopeGuard([&] {
    FMouseActions->SetDisjunctRowSelect(Disjunct);
    if (Update)
      EndUpdate();
  });
  Change();
  if (RowSel) {
    SetOptions(Options() | GridOptionBit(goRowSelect));
    // Change may have removed rows: if row 12 was current and 10 rows remain, the grid keeps the
    // row it now has. The top row is checked in the same way.
    if (OldRow < RowCount())
      SetRow(OldRow);
    if (OldTop < RowCount())
      SetTopRow(OldTop);
  }
}

// Every hold needs its own release, or the grid stays without repainting.
void TZurEvoderOzod::HoldRepaint() { BeginUpdate(); }
void TZurEvoderOzod::ReleaseRepaint() { EndUpdate(); }
void TZurEvoderOzod::RepaintShownCol(int32_t DisplCol) { InvalidateCol(DisplCol); }
void TZurEvoderOzod::RepaintGrid() { Invalidate(); }

void TZurEvoderOzod::HideCellControlAt(int32_t ACol, int32_t ARow)
{
  // A cell without a control is passed over. The control is only hidden, not removed from the
  // cell.
  if (TControl* C = CellControls(ACol, ARow))
    C->SetVisible(false);
}

void TZurEvoderOzod::RefreshCellControls() { CellControlsUpdate(false); }
void TZurEvoderOzod::RecalcFooters() { CalcFooter(-1); }
void TZurEvoderOzod::RelayoutAfterRowChanges() { RelayoutSearchFooter(); }

// Moves the cursor from column 0 to column 1. A grid with a single column has nowhere else to go,
// so the cursor stays.
void TZurEvoderOzod::LeaveNodeColumn()
{
  if (Col() == 0 && ColCount() > 1)
    SetCol(1);
}

// The object itself, not a copy: a change made through the reference is a change to the grid's
// settings, and the reference must not outlive the grid.
TCellNode& TZurEvoderOzod::NodeSettings() const { return *FCellNode; }
bool TZurEvoderOzod::PreciseNodeClicks() const { return FMouseActions->PreciseNodeClick(); }
int32_t TZurEvoderOzod::GridWidth() const { return Width(); }

int32_t TZurEvoderOzod::RowsScrollBarWidth() const
{
  // Worked out from the row counts rather than from the bar itself. With 1 fixed row and 20
  // visible rows, 21 rows give 0, since 20 is not more than 20, while 22 rows give the bar's
  // width.
  return RowCount() - FixedRows() > VisibleRowCount() ? TScrollBox::ScrollBarWidth() : 0;
}
