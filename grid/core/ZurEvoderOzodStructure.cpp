// Inserting, appending, removing, moving and swapping rows and columns,
// with everything that travels with them: texts, property records, cell
// graphics, heights and widths, the hidden-column state and the stored
// hidden rows.
//
// Rows move in the cell store whole (TStringGridCells), so the cells of
// hidden columns and those beyond the counts travel with their row; whole
// rows copied into lists are taken with ColCount raised by the hidden
// columns for the same reason. Rows are display rows throughout; columns
// are display columns except for InsertCols and RemoveCols, which take
// cell-store columns and find the display position themselves.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/ControlList.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/FooterPanel.h"
#include "grid/base/IntList.h"
#include "grid/core/ControlLook.h"
#include "grid/core/Filter.h"
#include "grid/core/GridItem.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SearchPanel.h"
#include "platform/Collection.h"
#include "platform/StringGridCells.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

template <class T>
void MoveEntry(std::vector<T>& V, int32_t From, int32_t To)
{
  if (From < 0 || To < 0 || From >= static_cast<int32_t>(V.size()) || To >= static_cast<int32_t>(V.size()))
    return;
  const T Value = V[static_cast<size_t>(From)];
  V.erase(V.begin() + From);
  V.insert(V.begin() + To, Value);
}

// The index a column (row) at Index has after one moved from From to To.
int32_t MovedIndex(int32_t Index, int32_t From, int32_t To)
{
  if (Index == From)
    return To;
  if (From < To && Index > From && Index <= To)
    return Index - 1;
  if (To < From && Index >= To && Index < From)
    return Index + 1;
  return Index;
}

} // namespace

// ---------------------------------------------------------------- stored rows

// Lowers the real index of every stored row by the number of removed real
// rows that stood before it, so that it comes back between the same rows.
static void RenumberStoredRows(TCollection* Store, const std::vector<int32_t>& RemovedReal)
{
  for (int32_t I = 0; I < Store->Count(); ++I) {
    TGridItem* Item = GridItemAt(Store, I);
    const auto Before = std::lower_bound(RemovedReal.begin(), RemovedReal.end(), Item->Idx()) - RemovedReal.begin();
    Item->SetIdx(Item->Idx() - static_cast<int32_t>(Before));
  }
}

void TZurEvoderOzod::InsertStoredColumns(int32_t ColIndex, int32_t CCount)
{
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    TStringList* Cells = GridItemAt(FGridItems.get(), I)->Items();
    for (int32_t K = 0; K < CCount && ColIndex <= Cells->Count(); ++K)
      Cells->Insert(ColIndex, String());
  }
}

void TZurEvoderOzod::RemoveStoredColumns(int32_t ColIndex, int32_t CCount)
{
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    TStringList* Cells = GridItemAt(FGridItems.get(), I)->Items();
    for (int32_t K = 0; K < CCount && ColIndex < Cells->Count(); ++K) {
      // The record of a removed cell goes with it, as in the shown rows.
      if (auto* CP = dynamic_cast<TCellProperties*>(Cells->Objects(ColIndex))) {
        if (auto* G = dynamic_cast<TCellGraphic*>(CP->GraphicObject());
            G && G != FCellGraphic.get() && G->CellType() != ctVirtCheckBox && G->CellType() != ctRowCheckBox)
          delete G;
        delete CP;
      }
      Cells->Delete(ColIndex);
    }
  }
}

// ---------------------------------------------------------------- inserting rows

// New rows take real indexes too: stored rows behind them move on, so that
// each comes back between the rows it was hidden between. (InsertRowsEx
// itself leaves them alone: it also makes the room for rows coming back.)
void TZurEvoderOzod::InsertRows(int32_t RowIndex, int32_t RCount, bool UpdateCellControls)
{
  if (RCount <= 0 || RowIndex < 0 || RowIndex > RowCount())
    return;
  const int32_t Real = RowIndex < RowCount() ? RealRowIndex(RowIndex) : AllRowCount();
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    TGridItem* Item = GridItemAt(FGridItems.get(), I);
    if (Item->Idx() >= Real)
      Item->SetIdx(Item->Idx() + RCount);
  }
  ShiftRowSelectMarks(FMouseActions->RowSelectPersistent() ? Real : RowIndex, RCount);
  DestroyHiddenRowLookup();
  InsertRowsEx(RowIndex, RCount, UpdateCellControls);
}

void TZurEvoderOzod::ShiftRowMarks(int32_t At, int32_t Count)
{
  auto Shift = [At, Count](TIntList& Marks) {
    for (int32_t K = 0; K < std::abs(Count) && At < Marks.Count(); ++K)
      if (Count > 0)
        Marks.Insert(At, 0);
      else
        Marks.Delete(At);
  };
  if (FShowModified->Enabled())
    Shift(*FModifiedRows);
  if (FUseEnabledRows)
    Shift(*FEnabledRows);
}

void TZurEvoderOzod::ShiftCellControlRows(int32_t FromReal, int32_t Count)
{
  for (int32_t I = 0; I < FControlList->Count(); ++I) {
    TControlItem* Item = FControlList->GetControl(I);
    if (Item->FY >= FromReal)
      Item->FY += Count;
  }
}

void TZurEvoderOzod::InsertRowsEx(int32_t RowIndex, int32_t RCount, bool UpdateCellControls)
{
  if (RCount <= 0 || RowIndex < 0 || RowIndex > RowCount())
    return;
  const int32_t LastWidth = ColWidths(ColCount() - 1), Left = LeftCol();
  if (FSelHidden || Col() >= ColCount() || Row() >= RowCount())
    UnHideSelection();
  const int32_t Old = RowCount();
  const int32_t FirstReal = RowIndex < Old ? RealRowIndex(RowIndex) : AllRowCount();
  // Everything from RowIndex on moves down, the cells of hidden columns and
  // what lies beyond the count included; the new rows are blank and own
  // nothing.
  FCells->InsertRows(RowIndex, RCount);
  SetRowCountAtEnd(Old + RCount);
  if (FNavigation->KeepHorizScroll())
    SetLeftCol(Left);
  for (int32_t R = RowCount() - 1; R >= RowIndex + RCount; --R)
    SetRowHeights(R, RowHeights(R - RCount));
  for (int32_t R = RowIndex; R < RowIndex + RCount && R < RowCount(); ++R)
    SetRowHeights(R, DefaultRowHeight());
  ShiftRowMarks(RowIndex, RCount);
  SetColWidths(ColCount() - 1, LastWidth);
  if (UpdateCellControls && FControlList->Count() > 0) {
    ShiftCellControlRows(FirstReal, RCount);
    CellControlsUpdate(false);
  }
  if (!(ComponentState() & csDestroying))
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TZurEvoderOzod::AddRow()
{
  if (FFloatingFooter->Visible()) {
    InsertRows(RowCount() - 1, 1, true);
    if (FFloatingFooter->FooterStyle() == fsFixedLastRow)
      ClearRows(RowCount() - 2, 1);
    return;
  }
  InsertRows(RowCount(), 1, true);
  ClearRows(RowCount() - 1, 1);
}

// ---------------------------------------------------------------- inserting columns

void TZurEvoderOzod::InsertCols(int32_t ColIndex, int32_t CCount)
{
  if (CCount <= 0 || ColIndex < 0 || ColIndex > AllColCount())
    return;
  // The display position of the new columns: where the storage column
  // stood, or after the last shown column when appending.
  const int32_t D = ColIndex < AllColCount() ? RemapColInv(ColIndex) : ColCount();
  const int32_t OldCount = ColCount();
  std::vector<int32_t> Widths(static_cast<size_t>(OldCount));
  for (int32_t C = 0; C < OldCount; ++C)
    Widths[static_cast<size_t>(C)] = ColWidths(C);
  ShiftColSelectMarks(D, CCount);
  FCells->InsertCols(ColIndex, CCount);
  InsertStoredColumns(ColIndex, CCount);
  FVisibleCol.insert(FVisibleCol.begin() + ColIndex, static_cast<size_t>(CCount), true);
  FAllColWidths.insert(FAllColWidths.begin() + ColIndex, static_cast<size_t>(CCount), int16_t(0));
  SetColCount(OldCount + CCount); // sizes the column arrays to the new length
  for (int32_t C = ColCount() - 1; C >= D + CCount; --C)
    SetColWidths(C, Widths[static_cast<size_t>(C - CCount)]);
  // A new column takes the width standing at its place, or the default
  // where that place had no width recorded.
  for (int32_t C = D; C < D + CCount && C < ColCount(); ++C) {
    const int32_t Old = C < OldCount ? Widths[static_cast<size_t>(C)] : DefaultColWidth();
    const bool Recorded = C < FSuppressColSizes->Count() && FSuppressColSizes->GetInteger(C) != 0;
    SetColWidths(C, Recorded ? Old : DefaultColWidth());
  }
}

void TZurEvoderOzod::AddColumn() { InsertCols(AllColCount(), 1); }

// ---------------------------------------------------------------- removing rows

void TZurEvoderOzod::RemoveRows(int32_t RowIndex, int32_t RCount)
{
  if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
    return;
  if (FilterActive()) {
    // The rows go from the unfiltered grid: RCount rows from the real row
    // on, filtered-out ones among them; the filter then runs again on what
    // is left. (Done before anything moves, so that the controls and the
    // records follow the removal once.)
    const int32_t Real = RealRowIndex(RowIndex);
    BeginUpdate();
    const auto End = qScopeGuard([this] { EndUpdate(); });
    SetFilterActive(false);
    RemoveRows(Real, RCount);
    SetFilterActive(true);
    return;
  }
  RCount = std::min(RCount, RowCount() - RowIndex);
  ShiftCellControlRows(RowIndex + RCount < RowCount() ? RealRowIndex(RowIndex + RCount) : AllRowCount(), -RCount);
  ClearPropRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);

  const int32_t LastWidth = ColWidths(ColCount() - 1);
  // The cell the cursor stands on is selected again (OnSelectCell may hold
  // it), with no edit counted as begun meanwhile.
  const bool Entered = FEntered;
  FEntered = false;
  {
    const auto Restore = qScopeGuard([this, Entered] { FEntered = Entered; });
    if (RowCount() > FixedRows() && ColCount() > FixedCols())
      SelectCell(std::clamp(Col(), FixedCols(), ColCount() - 1), std::clamp(Row(), FixedRows(), RowCount() - 1));
    RemoveRowsUnfiltered(RowIndex, RCount, LastWidth);
  }
  CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
  // After rows near the end went, the view starts two rows above the last
  // full page.
  const int32_t LastTop = RowCount() + FixedRows() - VisibleRowCount() - 2;
  if (TopRow() >= LastTop && RowCount() - VisibleRowCount() - 1 > 0)
    SetTopRow(LastTop);
  CellControlsUpdate(false);
  if (FSearchFooter->Visible() && FSearchPanel)
    FSearchPanel->Repaint();
}

void TZurEvoderOzod::RemoveRowsUnfiltered(int32_t RowIndex, int32_t RCount, int32_t LastWidth)
{
  const int32_t Top = TopRow(), Current = Row();
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  std::vector<int32_t> RemovedReal;
  for (int32_t R = RowIndex; R < RowIndex + RCount; ++R)
    RemovedReal.push_back(RealRowIndex(R));
  RemoveRowSelectMarks(RowIndex, RCount);
  ShiftRowMarks(RowIndex, -RCount);
  RenumberStoredRows(FGridItems.get(), RemovedReal);
  DestroyHiddenRowLookup();

  const int32_t Old = RowCount();
  for (int32_t R = RowIndex; R + RCount < Old; ++R)
    SetRowHeights(R, RowHeights(R + RCount));
  for (int32_t K = 0; K < RCount; ++K)
    FCells->DeleteRow(RowIndex);
  FCells->InsertRows(Old - RCount, RCount);
  // The rows just past the old count are emptied too, so that a count
  // raised later shows none of what a shrunk count had left there.
  ClearPropRect(0, Old, TotalColCount() - 1, Old + RCount);
  for (int32_t R = Old; R <= Old + RCount; ++R)
    for (int32_t C = 0; C < TotalColCount(); ++C) {
      FCells->SetObject(C, R, nullptr);
      FCells->SetCell(C, R, String());
    }
  SetRowCountAtEnd(Old - RCount);
  FMaxRowCount = std::max(RowCount(), FMaxRowCount - RCount);

  RestoreRowAfterRemoval(Current, Top, RowCount() - FFixedFooters - 1);
  SetColWidths(ColCount() - 1, LastWidth);
}

void TZurEvoderOzod::RestoreRowAfterRemoval(int32_t Current, int32_t Top, int32_t LastNormal)
{
  const bool Kept = FKeepRowMarks;
  FKeepRowMarks = true;
  const auto Restore = qScopeGuard([&] { FKeepRowMarks = Kept; });
  if (Current >= FixedRows() && Current <= LastNormal) {
    SetRow(Current);
    SetTopRow(Top);
  } else if (LastNormal >= FixedRows()) {
    SetRow(LastNormal);
  } else {
    // No normal row is left to stand on: the selection is parked.
    HideSelection();
  }
}

void TZurEvoderOzod::RemoveRowSelectMarks(int32_t RowIndex, int32_t RCount)
{
  std::vector<int32_t> Marks;
  for (int32_t R = RowIndex; R < RowIndex + RCount; ++R)
    Marks.push_back(RowSelectMarkIndex(R));
  // From the last one up, so that each index still names its row.
  std::sort(Marks.begin(), Marks.end(), std::greater<int32_t>());
  for (const int32_t M : Marks)
    ShiftRowSelectMarks(M, -1);
}

// Marks kept by display row follow rows that leave or come back without
// their real indexes changing; persistent marks are kept by real row and
// stay where they are.
void TZurEvoderOzod::ShiftDisplayRowSelectMarks(int32_t At, int32_t Count)
{
  if (FMouseActions->DisjunctRowSelect() && !FMouseActions->RowSelectPersistent())
    ShiftRowSelectMarks(At, Count);
}

void TZurEvoderOzod::RemoveRowsInternal(int32_t RowIndex, int32_t RCount)
{
  if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
    return;
  ClearPropRect(0, RowIndex, TotalColCount() - 1, std::min(RowIndex + RCount, RowCount()) - 1);
  IRemoveRows(RowIndex, RCount, true);
}

void TZurEvoderOzod::IRemoveRows(int32_t RowIndex, int32_t RCount, bool Renumber)
{
  if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
    return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  const int32_t Footers = FFixedFooters;
  FFixedFooters = 0;
  const int32_t LastWidth = ColWidths(ColCount() - 1);
  const bool Placing = ccuCall;
  ccuCall = false;
  BeginUpdate();
  const auto Restore = qScopeGuard([&] {
    ccuCall = Placing;
    SetColWidths(ColCount() - 1, LastWidth);
    EndUpdate();
    FFixedFooters = Footers;
  });
  const int32_t Top = TopRow(), Current = Row();
  bool Allow = true;
  if (RowCount() - Footers == Current + 1 && OnRowChanging)
    OnRowChanging(this, Current, Current - RCount, Allow);
  if (!Allow)
    return;

  if (FNodes->HasNodes() && Row() < RowCount())
    SetCol(FixedCols());
  if (Renumber) {
    std::vector<int32_t> RemovedReal;
    for (int32_t R = RowIndex; R < RowIndex + RCount; ++R)
      RemovedReal.push_back(RealRowIndex(R));
    // The controls placed on the rows that go leave with them: hidden and
    // no longer placed (their owner frees them).
    for (int32_t I = FControlList->Count() - 1; I >= 0; --I) {
      const TControlItem* Item = FControlList->GetControl(I);
      if (std::binary_search(RemovedReal.begin(), RemovedReal.end(), Item->FY)) {
        if (Item->FObject)
          Item->FObject->SetVisible(false);
        FControlList->RemoveControl(I);
      }
    }
    RemoveRowSelectMarks(RowIndex, RCount);
    RenumberStoredRows(FGridItems.get(), RemovedReal);
    DestroyHiddenRowLookup();
  }
  std::vector<int32_t> Heights;
  for (int32_t R = 0; R < RowCount(); ++R)
    if (R < RowIndex || R >= RowIndex + RCount)
      Heights.push_back(RowHeights(R));
  const int32_t Old = RowCount();
  {
    FBlockCellChanging = true;
    const auto Unblock = qScopeGuard([this] { FBlockCellChanging = false; });
    for (int32_t K = 0; K < RCount; ++K)
      FCells->DeleteRow(RowIndex);
    FCells->InsertRows(Old - RCount, RCount);
    SetRowCountAtEnd(Old - RCount);
  }
  RestoreRowAfterRemoval(Current, Top, RowCount() - Footers - 1);
  for (int32_t R = 0; R < RowCount() && R < static_cast<int32_t>(Heights.size()); ++R)
    SetRowHeights(R, Heights[static_cast<size_t>(R)]);
  ccuCall = Placing;
  CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
  CellControlsUpdate(false);
}

// The callers (hiding rows into the store, moving rows) have taken the
// rows' records, and the rows keep their real indexes: a row hidden this
// way is still counted, and a moved row comes back. So nothing is freed
// and the stored rows are not renumbered.
void TZurEvoderOzod::RemoveRowsEx(int32_t RowIndex, int32_t RCount)
{
  if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0)
    return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  const int32_t LastWidth = ColWidths(ColCount() - 1);
  const int32_t Current = Row(), Top = TopRow();
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  const int32_t Old = RowCount();
  for (int32_t K = 0; K < RCount; ++K)
    FCells->DeleteRow(RowIndex);
  FCells->InsertRows(Old - RCount, RCount);
  ShiftDisplayRowSelectMarks(RowIndex, -RCount);
  SetRowCountAtEnd(Old - RCount);
  FMaxRowCount = std::max(RowCount(), FMaxRowCount - RCount);
  SetColWidths(ColCount() - 1, LastWidth);
  {
    const bool Kept = FKeepRowMarks;
    FKeepRowMarks = true;
    const auto Restore = qScopeGuard([&] { FKeepRowMarks = Kept; });
    if (Current < RowCount()) {
      SetRow(Current);
      SetTopRow(Top);
    } else if (FixedRows() < RowCount()) {
      SetRow(FixedRows());
      SetTopRow(FixedRows());
    }
  }
  CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

// The listed rows' records and cell graphics go with them: nothing else
// holds them once their rows are gone.
void TZurEvoderOzod::RemoveRowList(TIntList* RowList)
{
  if (!RowList || RowList->Count() == 0)
    return;
  std::vector<int32_t> Rows;
  for (int32_t I = 0; I < RowList->Count(); ++I) {
    const int32_t R = RowList->GetInteger(I);
    if (R >= 0 && R < RowCount())
      Rows.push_back(R);
  }
  std::sort(Rows.begin(), Rows.end());
  Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
  if (Rows.empty())
    return;
  std::vector<int32_t> Heights;
  for (int32_t R = 0; R < RowCount(); ++R)
    if (!std::binary_search(Rows.begin(), Rows.end(), R))
      Heights.push_back(RowHeights(R));
  const int32_t Old = RowCount();
  for (auto It = Rows.rbegin(); It != Rows.rend(); ++It) {
    ClearPropRect(0, *It, TotalColCount() - 1, *It);
    FCells->DeleteRow(*It);
  }
  const int32_t N = static_cast<int32_t>(Rows.size());
  FCells->InsertRows(Old - N, N);
  SetRowCountAtEnd(Old - N);
  for (int32_t R = 0; R < RowCount() && R < static_cast<int32_t>(Heights.size()); ++R)
    SetRowHeights(R, Heights[static_cast<size_t>(R)]);
  CellControlsUpdate(false);
}

// ---------------------------------------------------------------- removing columns

// The removed columns' texts and records are released first; a hidden
// column removed this way no longer counts as hidden, and stored hidden
// rows lose the same cells, so that every column keeps its own cells.
void TZurEvoderOzod::RemoveCols(int32_t ColIndex, int32_t CCount)
{
  CCount = std::min(CCount, AllColCount() - ColIndex);
  if (ColIndex < 0 || CCount <= 0)
    return;
  // Every column may go: the framework then keeps one blank column.
  int32_t ShownRemoved = 0;
  for (int32_t C = ColIndex; C < ColIndex + CCount; ++C)
    ShownRemoved += IsHiddenColumn(C) ? 0 : 1;
  ClearCols(ColIndex, CCount);

  std::vector<int32_t> Widths;
  std::vector<int32_t> ShownGone;
  for (int32_t C = 0; C < ColCount(); ++C) {
    const int32_t Real = RemapCol(C);
    if (Real < ColIndex || Real >= ColIndex + CCount)
      Widths.push_back(ColWidths(C));
    else
      ShownGone.push_back(C);
  }
  // From the right, so that each display column still names its column.
  for (auto It = ShownGone.rbegin(); It != ShownGone.rend(); ++It)
    ShiftColSelectMarks(*It, -1);
  for (int32_t K = 0; K < CCount; ++K)
    FCells->DeleteCol(ColIndex);
  RemoveStoredColumns(ColIndex, CCount);
  for (int32_t C = ColIndex; C < ColIndex + CCount; ++C)
    FNumHidden -= IsHiddenColumn(C) ? 1 : 0;
  FVisibleCol.erase(FVisibleCol.begin() + ColIndex, FVisibleCol.begin() + ColIndex + CCount);
  FAllColWidths.erase(FAllColWidths.begin() + ColIndex, FAllColWidths.begin() + ColIndex + CCount);
  SetColCount(ColCount() - ShownRemoved);
  for (int32_t C = 0; C < ColCount() && C < static_cast<int32_t>(Widths.size()); ++C)
    SetColWidths(C, Widths[static_cast<size_t>(C)]);
  CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

// ---------------------------------------------------------------- removing by selection

bool TZurEvoderOzod::RowMarked(int32_t ARow) const
{
  if (FMouseActions->DisjunctRowSelect())
    return RowSelected(RowSelectMarkIndex(ARow));
  const TGridRect S = Selection();
  return ARow >= std::min(S.Top, S.Bottom) && ARow <= std::max(S.Top, S.Bottom);
}

void TZurEvoderOzod::RemoveSelectedRows()
{
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  if (FMouseActions->DisjunctRowSelect()) {
    // Each run of marked rows goes at once, from the bottom up, so that
    // the rows still to go keep their places.
    int32_t R = RowCount() - FFixedFooters - 1;
    while (R >= FixedRows()) {
      if (!RowMarked(R)) {
        --R;
        continue;
      }
      int32_t First = R;
      while (First - 1 >= FixedRows() && RowMarked(First - 1))
        --First;
      RemoveRowsInternal(First, R - First + 1);
      R = First - 1;
    }
    ClearRowSelectInt();
    return;
  }
  const TGridRect S = Selection();
  for (int32_t R = std::max(S.Top, S.Bottom); R >= std::min(S.Top, S.Bottom); --R)
    RemoveRowsInternal(R, 1);
}

void TZurEvoderOzod::RemoveUnSelectedRows()
{
  if (FMouseActions->DisjunctRowSelect()) {
    for (int32_t R = RowCount() - FFixedFooters - 1; R >= FixedRows(); --R)
      if (!RowMarked(R))
        RemoveRowsInternal(R, 1);
  } else {
    const TGridRect S = Selection();
    const int32_t Top = std::min(S.Top, S.Bottom), Bottom = std::max(S.Top, S.Bottom);
    RemoveRows(Bottom + 1, RowCount() - Bottom - 1);
    if (FixedRows() < Top)
      RemoveRows(FixedRows(), Top - FixedRows());
  }
  // What is left was selected: it stays so where marks outlive the rows
  // they were set on, and the marks go otherwise.
  if (FMouseActions->RowSelectPersistent())
    SelectRows(FixedRows(), RowCount() - FixedRows());
  else
    ClearRowSelectInt();
}

// Display columns, removed from the right so that the ones still to go
// keep their places.
void TZurEvoderOzod::RemoveSelectedCols()
{
  if (FMouseActions->DisjunctColSelect()) {
    for (int32_t C = ColCount() - 1; C >= FixedCols(); --C)
      if (ColSelected(C))
        RemoveCols(RemapCol(C), 1);
    return;
  }
  const TGridRect S = Selection();
  for (int32_t C = std::max(S.Left, S.Right); C >= std::min(S.Left, S.Right); --C)
    RemoveCols(RemapCol(C), 1);
}

void TZurEvoderOzod::RemoveUnSelectedCols()
{
  if (FMouseActions->DisjunctColSelect()) {
    for (int32_t C = ColCount() - 1; C >= FixedCols(); --C)
      if (!ColSelected(C))
        RemoveCols(RemapCol(C), 1);
  } else {
    const TGridRect S = Selection();
    const int32_t Left = std::min(S.Left, S.Right), Right = std::max(S.Left, S.Right);
    for (int32_t C = ColCount() - 1; C > Right; --C)
      RemoveCols(RemapCol(C), 1);
    for (int32_t C = Left - 1; C >= FixedCols(); --C)
      RemoveCols(RemapCol(C), 1);
  }
  ClearColSelect();
}

void TZurEvoderOzod::HideSelectedRows()
{
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  if (FMouseActions->DisjunctRowSelect()) {
    for (int32_t R = RowCount() - 1; R >= FixedRows(); --R)
      if (RowMarked(R)) {
        const int32_t Real = RealRowIndex(R);
        HideRows(Real, Real);
      }
    return;
  }
  TIntList Rows(-1, -1);
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if (RowMarked(R))
      Rows.Add(R);
  HideRowList(&Rows);
}

// Real indexes do not change when rows are hidden, so the rows to go are
// taken by real index first.
void TZurEvoderOzod::HideUnSelectedRows()
{
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  std::vector<int32_t> Real;
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if (!RowMarked(R))
      Real.push_back(RealRowIndex(R));
  for (auto It = Real.rbegin(); It != Real.rend(); ++It)
    HideRows(*It, *It);
}

void TZurEvoderOzod::RemoveCheckedRows(int32_t CheckBoxColumn, bool RemoveChecked)
{
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  // A row without a check box reads as unchecked.
  for (int32_t R = RowCount() - 1; R >= FixedRows(); --R)
    if (IsChecked(CheckBoxColumn, R) == RemoveChecked)
      RemoveRows(R, 1);
}

void TZurEvoderOzod::RemoveDuplicates(int32_t ACol, bool DoCase)
{
  const int32_t C = RemapCol(ACol);
  TStringList Seen;
  Seen.SetCaseSensitive(true);
  Seen.SetSorted(true);
  TIntList Rows(-1, -1);
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  for (int32_t R = FixedRows(); R < RowCount() - FFixedFooters; ++R) {
    const String T = DoCase ? GetGridCell(C, R) : GetGridCell(C, R).toUpper();
    int32_t At;
    if (Seen.Find(T, At))
      Rows.Add(R);
    else
      Seen.Add(T);
  }
  RemoveRowList(&Rows);
}

// ---------------------------------------------------------------- moving

void TZurEvoderOzod::MoveColumn(int32_t FromIndex, int32_t ToIndex)
{
  if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount())
    return;
  const bool Enh = FEnhRowColMove;
  FEnhRowColMove = true;
  const auto Restore = qScopeGuard([&] { FEnhRowColMove = Enh; });
  if (FColumnOrder->Count() == 0)
    SetColumnOrder();
  // Merged group rows are split for the move and merged again over the
  // columns' new order.
  const bool Regroup = FGroupColumn != -1 && (FGrouping->MergeHeader() || FGrouping->MergeSummary());
  if (Regroup)
    GroupSplit();
  const auto Merge = qScopeGuard([this, Regroup] {
    if (Regroup)
      GroupMerge();
  });
  // Node captions stay in the first normal column.
  if (ToIndex == FixedCols() && FGroupColumn >= FixedCols())
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (IsNode(R)) {
        SetCells(FromIndex, R, Cells(ToIndex, R));
        SetCells(ToIndex, R, String());
      }
  const int32_t A = RemapCol(FromIndex), B = RemapCol(ToIndex);
  TCustomGrid::MoveColumn(FromIndex, ToIndex); // widths and current column, then ColumnMoved
  for (int32_t I = 0; I < FFilter->Count(); ++I) {
    TFilterData* F = FFilter->Items(I);
    F->SetColumn(static_cast<int16_t>(MovedIndex(F->Column(), A, B)));
  }
  for (int32_t I = 0; I < FControlList->Count(); ++I) {
    TControlItem* Item = FControlList->GetControl(I);
    Item->FX = MovedIndex(Item->FX, A, B);
  }
  CellControlsUpdate(false);
}

// FromIndex and ToIndex are display columns; what is kept by real column
// (cells, hidden-column state, stored rows, sort state) moves between the
// matching real columns, so that hidden columns between them keep their
// order. The base grid has moved the widths and the current column already.
void TZurEvoderOzod::ColumnMoved(int32_t FromIndex, int32_t ToIndex)
{
  const int32_t RF = RemapCol(FromIndex), RT = RemapCol(ToIndex);
  if (RF < FColumnOrder->Count() && RT < FColumnOrder->Count())
    FColumnOrder->Move(RF, RT);
  if (FEnhRowColMove) {
    if (FSuppressColSizes->Count() > 0 && FromIndex < FSuppressColSizes->Count() &&
        ToIndex < FSuppressColSizes->Count())
      FSuppressColSizes->Move(FromIndex, ToIndex);
    if (FNumHidden > 0) {
      MoveEntry(FVisibleCol, RF, RT);
      MoveEntry(FAllColWidths, RF, RT);
    }
  }
  // A release that drops a carried column is no header click, whichever
  // grid (this one or the base grid) carried it.
  ColMoveFlg = true;
  MoveColSelectMark(FromIndex, ToIndex);
  FCells->MoveCol(RF, RT);
  // With hidden columns the event tells real positions.
  if (FNumHidden > 0)
    TCustomGrid::ColumnMoved(RF, RT);
  else
    TCustomGrid::ColumnMoved(FromIndex, ToIndex);
  if (NumHiddenRows() > 0)
    for (int32_t I = 0; I < FGridItems->Count(); ++I) {
      TStringList* Cells = GridItemAt(FGridItems.get(), I)->Items();
      if (RF < Cells->Count() && RT < Cells->Count())
        Cells->Move(RF, RT);
    }
  if (FSortSettings->Column() >= 0)
    FSortSettings->SetColumn(MovedIndex(FSortSettings->Column(), RF, RT));
  if (FSortSettings->IndexShow())
    for (int32_t I = 0; I < FSortIndexes->Count(); ++I) {
      // The direction lives in the upper bits and stays.
      const auto V = static_cast<uint32_t>(FSortIndexes->GetInteger(I));
      const auto C = static_cast<uint32_t>(MovedIndex(static_cast<int32_t>(V & 0xFFFFu), RF, RT));
      FSortIndexes->SetInteger(I, static_cast<int32_t>((V & 0xFFFF0000u) | (C & 0xFFFFu)));
    }
  if (FFloatingFooter->Visible() && FFooterPanel)
    FFooterPanel->Invalidate();
  auto* Other = dynamic_cast<TZurEvoderOzod*>(FSyncGrid->Grid());
  if (Other && FSyncGrid->MoveColumn() && !FSyncedMove) {
    Other->FSyncedMove = true;
    const auto Done = qScopeGuard([Other] { Other->FSyncedMove = false; });
    Other->MoveColumn(FromIndex, ToIndex);
  }
}

// The last row of a grid with a floating footer in fixed-last-row style
// shows the footer: no row moves there.
void TZurEvoderOzod::MoveRow(int32_t FromIndex, int32_t ToIndex)
{
  if (FooterOnLastRow() && ToIndex == RowCount() - 1)
    return;
  if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount())
    return;
  const int32_t A = RealRowIndex(FromIndex), B = RealRowIndex(ToIndex);
  {
    // The notification is called straight: the current row stays where it
    // is, and the heights move with the rows only in enhanced moving.
    FOwnRowMove = true;
    const auto Done = qScopeGuard([this] { FOwnRowMove = false; });
    RowMoved(FromIndex, ToIndex);
  }
  Invalidate();
  if (FControlList->Count() > 0) {
    for (int32_t I = 0; I < FControlList->Count(); ++I) {
      TControlItem* Item = FControlList->GetControl(I);
      Item->FY = MovedIndex(Item->FY, A, B);
    }
    CellControlsUpdate(false);
  }
  if (FShowModified->Enabled()) {
    while (FModifiedRows->Count() < RowCount() + 1)
      FModifiedRows->Add(0);
    FModifiedRows->Move(FromIndex, ToIndex);
  }
}

void TZurEvoderOzod::RowMoved(int32_t FromIndex, int32_t ToIndex)
{
  if (FooterOnLastRow() && ToIndex == RowCount() - 1)
    return;
  {
    // The event comes last, when the heights moved too.
    const TMovedEvent Moved = OnRowMoved;
    OnRowMoved = nullptr;
    const auto Restore = qScopeGuard([&] { OnRowMoved = Moved; });
    TBaseGrid::RowMoved(FromIndex, ToIndex);
  }
  // A row dragged by the base grid comes with its height already moved.
  if (FEnhRowColMove && FOwnRowMove) {
    std::vector<int32_t> Heights(static_cast<size_t>(RowCount()));
    for (int32_t R = 0; R < RowCount(); ++R)
      Heights[static_cast<size_t>(R)] = RowHeights(R);
    MoveEntry(Heights, FromIndex, ToIndex);
    for (int32_t R = std::min(FromIndex, ToIndex); R <= std::max(FromIndex, ToIndex); ++R)
      if (RowHeights(R) != Heights[static_cast<size_t>(R)])
        SetRowHeights(R, Heights[static_cast<size_t>(R)]);
  }
  ColMoveFlg = true;
  if (OnRowMoved)
    OnRowMoved(this, FromIndex, ToIndex);
  auto* Other = dynamic_cast<TZurEvoderOzod*>(FSyncGrid->Grid());
  if (Other && FSyncGrid->MoveRow() && !FSyncedMove) {
    Other->FSyncedMove = true;
    const auto Done = qScopeGuard([Other] { Other->FSyncedMove = false; });
    Other->MoveRow(FromIndex, ToIndex);
  }
}

bool TZurEvoderOzod::FooterOnLastRow() const
{
  return FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
}

void TZurEvoderOzod::MoveRows(int32_t FromIndex, int32_t ToIndex, int32_t Count)
{
  if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || ToIndex < 0 || FromIndex + Count > RowCount() ||
      ToIndex > RowCount())
    return;
  std::vector<std::unique_ptr<TStringList>> Copies;
  {
    const int32_t Hidden = FNumHidden;
    TCustomGrid::SetColCount(ColCount() + Hidden);
    const auto Lower = qScopeGuard([this, Hidden] { TCustomGrid::SetColCount(ColCount() - Hidden); });
    for (int32_t K = 0; K < Count; ++K) {
      Copies.push_back(std::make_unique<TStringList>());
      GetRows(FromIndex + K, *Copies.back());
    }
  }
  if (FromIndex + Count < ToIndex)
    ToIndex -= Count;
  // The rows only change places: stored rows keep their real indexes.
  RemoveRowsEx(FromIndex, Count);
  InsertRowsEx(ToIndex, Count, true);
  // The rows below the insertion keep their marks; the moved rows come
  // back unmarked.
  ShiftDisplayRowSelectMarks(ToIndex, Count);
  const int32_t Hidden = FNumHidden;
  TCustomGrid::SetColCount(ColCount() + Hidden);
  const auto Lower = qScopeGuard([this, Hidden] { TCustomGrid::SetColCount(ColCount() - Hidden); });
  for (int32_t K = 0; K < Count; ++K)
    SetRows(ToIndex + K, *Copies[static_cast<size_t>(K)]);
}

// ---------------------------------------------------------------- swapping

// Display columns; the cells of the matching cell-store columns change
// places, those of stored hidden rows too, and nothing is freed.
void TZurEvoderOzod::SwapColumns(int32_t ACol1, int32_t ACol2)
{
  if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0 || ACol1 >= ColCount() || ACol2 >= ColCount())
    return;
  const int32_t A = std::min(RemapCol(ACol1), RemapCol(ACol2)), B = std::max(RemapCol(ACol1), RemapCol(ACol2));
  FCells->MoveCol(A, B);
  FCells->MoveCol(B - 1, A);
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    TStringList* Cells = GridItemAt(FGridItems.get(), I)->Items();
    if (B < Cells->Count())
      Cells->Exchange(A, B);
  }
  const int32_t W = ColWidths(ACol1);
  SetColWidths(ACol1, ColWidths(ACol2));
  SetColWidths(ACol2, W);
  if (ColSelected(ACol1) != ColSelected(ACol2)) {
    GrowFlags(FColSelect, std::max(ACol1, ACol2) + 1);
    std::swap(FColSelect[static_cast<size_t>(ACol1)], FColSelect[static_cast<size_t>(ACol2)]);
  }
  if (FSortSettings->Column() == ACol1)
    FSortSettings->SetColumn(ACol2);
  else if (FSortSettings->Column() == ACol2)
    FSortSettings->SetColumn(ACol1);
  // The controls placed on the two columns change places with their cells.
  for (int32_t I = 0; I < FControlList->Count(); ++I) {
    TControlItem* Item = FControlList->GetControl(I);
    if (Item->FX == A || Item->FX == B)
      Item->FX = Item->FX == A ? B : A;
  }
  CellControlsUpdate(false);
  Invalidate();
}

void TZurEvoderOzod::SwapRows(int32_t ARow1, int32_t ARow2)
{
  if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount())
    return;
  const int32_t A = std::min(ARow1, ARow2), B = std::max(ARow1, ARow2);
  FCells->MoveRow(A, B);
  FCells->MoveRow(B - 1, A);
  const int32_t H = RowHeights(ARow1);
  SetRowHeights(ARow1, RowHeights(ARow2));
  SetRowHeights(ARow2, H);
  // The controls placed on the two rows change places with their cells.
  const int32_t RA = RealRowIndex(ARow1), RB = RealRowIndex(ARow2);
  for (int32_t I = 0; I < FControlList->Count(); ++I) {
    TControlItem* Item = FControlList->GetControl(I);
    if (Item->FY == RA || Item->FY == RB)
      Item->FY = Item->FY == RA ? RB : RA;
  }
  CellControlsUpdate(false);
  Invalidate();
}
