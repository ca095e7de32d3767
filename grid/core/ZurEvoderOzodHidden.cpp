// Hidden and suppressed rows and columns, and the mapping between real and
// display indexes.
//
// A hidden column stays in the cell store and only leaves ColCount; its
// width is kept in FAllColWidths. A hidden row moves into the row store
// (FGridItems, one TGridItem per row, in ascending Idx order when hidden by
// HideRows) with its texts, records and height. Whole rows are copied with
// ColCount raised by the hidden columns, so that their cells travel too.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/ControlList.h"
#include "grid/base/IntList.h"
#include "grid/core/GridItem.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridSettings.h"
#include "platform/Collection.h"
#include "platform/StringGridCells.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

} // namespace

// ---------------------------------------------------------------- mapping

bool TZurEvoderOzod::GetVisibleCol(int32_t Pos) const
{
  // A position outside the vector counts as visible, so the mapping functions need no range check
  // of their own.
  return Pos < 0 || Pos >= static_cast<int32_t>(FVisibleCol.size()) || FVisibleCol[static_cast<size_t>(Pos)];
}

void TZurEvoderOzod::SetVisibleCol(int32_t Pos, bool Value)
{
  if (Pos >= 0 && Pos < static_cast<int32_t>(FVisibleCol.size()))
    FVisibleCol[static_cast<size_t>(Pos)] = Value;
}

// Real to display column: subtracts the hidden columns to the left. With 1 and 3 of five columns
// hidden, real 4 gives 2. A hidden column gives the place it would take if shown, so real 3 gives
// 2 as well.
int32_t TZurEvoderOzod::RemapColInv(int32_t ACol) const
{
  if (ACol >= AllColCount() || FNumHidden <= 0)
    return ACol;
  int32_t Hidden = 0;
  for (int32_t C = 0; C < ACol; ++C)
    Hidden += GetVisibleCol(C) ? 0 : 1;
  return ACol - Hidden;
}

// Display to real column, the way back: with 1 and 3 of five columns hidden, display 1 gives 2 and
// display 2 gives 4.
int32_t TZurEvoderOzod::RemapCol(int32_t ACol) const
{
  if (ACol >= AllColCount() || FNumHidden == 0)
    return ACol;
  int32_t Visible = 0;
  // The count rises only on visible columns and is compared before it rises, so the match is the
  // visible column with exactly ACol visible ones before it.
  for (int32_t J = 0; J < AllColCount(); ++J)
    if (GetVisibleCol(J) && Visible++ == ACol)
      return J;
  return ACol;
}

// Counts over the whole store, so it does not depend on the order of the items, which HideRowsEx
// and HideRowList do not keep.
int32_t TZurEvoderOzod::StoredBefore(int32_t Idx) const
{
  int32_t N = 0;
  for (int32_t I = 0; I < FGridItems->Count(); ++I)
    N += GridItemAt(FGridItems.get(), I)->Idx() < Idx ? 1 : 0;
  return N;
}

// Position in the store, not a row index; -1 means the row is not stored.
int32_t TZurEvoderOzod::StoreIndexOf(int32_t Idx) const
{
  for (int32_t I = 0; I < FGridItems->Count(); ++I)
    if (GridItemAt(FGridItems.get(), I)->Idx() == Idx)
      return I;
  return -1;
}

// With real rows 3 and 5 stored, real 6 is display 4.
int32_t TZurEvoderOzod::RemapRow(int32_t ARow) const { return ARow - StoredBefore(ARow); }

// Builds the list of stored row indexes on first use. It is not updated afterwards, so whatever
// adds or removes store items has to call DestroyHiddenRowLookup, or RemapRowInv goes on answering
// from the old rows.
void TZurEvoderOzod::InitHiddenRowLookup() const
{
  if (FHiddenRowLookup)
    return;
  FHiddenRowLookup = std::make_unique<TIntList>(-1, 0);
  for (int32_t I = 0; I < FGridItems->Count(); ++I)
    FHiddenRowLookup->Insert(GridItemAt(FGridItems.get(), I)->Idx());
}

void TZurEvoderOzod::DestroyHiddenRowLookup() const { FHiddenRowLookup.reset(); }

// Display to real row: walks the real rows, skips the stored ones and stops at the shown row
// number ARow. With 3 and 5 stored, display 3 gives 4 and display 4 gives 6. The loop needs no
// upper bound, as beyond the last stored row each row counts as shown.
int32_t TZurEvoderOzod::RemapRowInv(int32_t ARow) const
{
  if (FGridItems->Count() == 0 || ARow == -1)
    return ARow;
  InitHiddenRowLookup();
  int32_t Shown = 0;
  for (int32_t R = 0;; ++R) {
    if (FHiddenRowLookup->SortedIndexOf(R) >= 0)
      continue;
    if (++Shown > ARow)
      return R;
  }
}

int32_t TZurEvoderOzod::RealRowIndex(int32_t ARow) const { return RemapRowInv(ARow); }
int32_t TZurEvoderOzod::RealColIndex(int32_t ACol) const { return RemapCol(ACol); }
int32_t TZurEvoderOzod::DisplRowIndex(int32_t ARow) const { return RemapRow(ARow); }
int32_t TZurEvoderOzod::DisplColIndex(int32_t ACol) const { return RemapColInv(ACol); }

// The grid has no width for a hidden column, so that one comes from FAllColWidths, where
// HideColumns put it.
int32_t TZurEvoderOzod::AllColWidths(int32_t ACol) const
{
  if (!GetVisibleCol(ACol))
    return FAllColWidths[static_cast<size_t>(ACol)];
  return ColWidths(RemapColInv(ACol));
}

// A hidden column only has its kept width changed, which UnHideColumns applies later; a visible
// one also changes in the grid.
void TZurEvoderOzod::SetAllColWidths(int32_t ACol, int32_t Value)
{
  if (ACol < 0 || ACol >= static_cast<int32_t>(FAllColWidths.size()))
    return;
  FAllColWidths[static_cast<size_t>(ACol)] = static_cast<int16_t>(Value);
  if (GetVisibleCol(ACol))
    SetColWidths(RemapColInv(ACol), Value);
}

// ---------------------------------------------------------------- columns

void TZurEvoderOzod::HideColumn(int32_t ColIndex) { HideColumns(ColIndex, ColIndex); }

void TZurEvoderOzod::HideColumns(int32_t FromCol, int32_t ToCol)
{
  HideInplaceEdit();
  for (int32_t C = FromCol; C <= ToCol; ++C) {
    // Skips columns that are already hidden or out of range, and stops hiding at the last visible
    // column, so the grid keeps at least one.
    if (!GetVisibleCol(C) || C < 0 || C >= ColCount() + FNumHidden || ColCount() <= 1)
      continue;
    const int32_t D = RemapColInv(C);
    // Saved first, because the shift below overwrites this display position.
    FAllColWidths[static_cast<size_t>(C)] = static_cast<int16_t>(ColWidths(D));
    // Widths belong to display positions, so those to the right move one place left: hiding the
    // second of 10, 20, 30, 40 leaves 10, 30, 40, 40, and the last position then goes with the
    // count.
    for (int32_t I = D; I <= ColCount() - 2; ++I)
      SetColWidths(I, ColWidths(I + 1));
    ++FNumHidden;
    SetVisibleCol(C, false);
    // The current cell leaves the last column before that column is dropped.
    if (Col() == ColCount() - 1)
      SetCol(Col() - 1);
    SetColCount(ColCount() - 1);
  }
  Invalidate();
}

void TZurEvoderOzod::UnHideColumn(int32_t ColIndex) { UnHideColumns(ColIndex, ColIndex); }

void TZurEvoderOzod::UnHideColumns(int32_t FromCol, int32_t ToCol)
{
  HideInplaceEdit();
  if (ComponentState() & csDestroying)
    return;
  for (int32_t C = FromCol; C <= ToCol; ++C) {
    if (!IsHiddenColumn(C))
      continue;
    --FNumHidden;
    SetVisibleCol(C, true);
    // The count grows before the widths move, so that the last width has a position to move to.
    SetColCount(ColCount() + 1);
    const int32_t D = RemapColInv(C);
    // Runs from the right so each width is read before it is overwritten: 10, 30, 40 opens to 10,
    // 30, 30, 40 at position 1, which then gets its kept width.
    for (int32_t I = ColCount() - 1; I >= D + 1; --I)
      SetColWidths(I, ColWidths(I - 1));
    SetColWidths(D, FAllColWidths[static_cast<size_t>(C)]);
  }
  Invalidate();
}

void TZurEvoderOzod::UnHideColumnsAll() { UnHideColumns(0, ColCount() + FNumHidden - 1); }

bool TZurEvoderOzod::IsHiddenColumn(int32_t ColIndex) const
{
  return ColIndex >= 0 && ColIndex < AllColCount() && !GetVisibleCol(ColIndex);
}

// ---------------------------------------------------------------- whole rows

void TZurEvoderOzod::RowToList(int32_t ARow, TStringList& Into) { GetRows(ARow, Into); }

void TZurEvoderOzod::ListToRow(int32_t ARow, const TStringList& From) { SetRows(ARow, From); }

// The row must already exist. The item stays in the store, and the caller deletes it afterwards.
void TZurEvoderOzod::MoveItemIntoRow(TGridItem* Item, int32_t DisplayRow)
{
  ListToRow(DisplayRow, *Item->Items());
  SetRowHeights(DisplayRow, Item->Height());
}

// ---------------------------------------------------------------- rows

void TZurEvoderOzod::HideRow(int32_t RowIndex) { HideRows(RowIndex, RowIndex); }

// Takes real row indexes. Rows of the range that are stored already are noted and skipped, the
// others are copied into the store, and only then are the display rows removed.
void TZurEvoderOzod::HideRows(int32_t FromRow, int32_t ToRow)
{
  DestroyHiddenRowLookup();
  int32_t Stored = 0, P = 0;
  std::vector<int32_t> Already;
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    const int32_t Idx = GridItemAt(FGridItems.get(), I)->Idx();
    if (Idx >= FromRow && Idx <= ToRow) {
      Already.push_back(Idx);
      ++Stored;
    }
    if (Idx < FromRow)
      ++P;
  }
  // P counts the stored rows before FromRow: with row 2 stored, FromRow 6 gives P 1 and display
  // row 5.
  const int32_t D = FromRow - P;
  if (Stored == ToRow - FromRow + 1)
    return;
  FBlockCellChanging = true;
  const int32_t Hidden = FNumHidden;
  // The qualified call changes the count in the base class only, past the grid's own SetColCount.
  if (Hidden > 0)
    TCustomGrid::SetColCount(ColCount() + Hidden);
  // Puts the count back and lifts the block on every way out, an exception included.
  const auto Restore = qScopeGuard([this, Hidden] {
    if (Hidden > 0)
      TCustomGrid::SetColCount(ColCount() - Hidden);
    FBlockCellChanging = false;
  });
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    if (std::find(Already.begin(), Already.end(), R) != Already.end())
      continue;
    auto* Item = static_cast<TGridItem*>(FGridItems->Insert(P++));
    RowToList(D + (R - FromRow), *Item->Items());
    // The real index is what the mapping functions count, so it must be set before anything maps
    // rows again.
    Item->SetIdx(R);
    Item->SetHeight(RowHeights(D + (R - FromRow)));
  }
  // A control placed on the first row's cell must not stay over the rows
  // that take its place.
  if (TControl* Ctl = CellControls(1, D))
    Ctl->SetVisible(false);
  // Removed in one go after the copying, so the display positions read above do not shift
  // meanwhile.
  IRemoveRows(D, (ToRow - FromRow + 1) - Stored);
  CellControlsUpdate(false);
}

// Like HideRows, but does nothing if FromRow is already stored, and appends its items at the end
// of the store, whatever their index.
void TZurEvoderOzod::HideRowsEx(int32_t FromRow, int32_t ToRow)
{
  if (StoreIndexOf(FromRow) >= 0)
    return;
  const int32_t D = FromRow - StoredBefore(FromRow);
  const int32_t Hidden = FNumHidden;
  TCustomGrid::SetColCount(ColCount() + Hidden);
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    auto* Item = static_cast<TGridItem*>(FGridItems->Add());
    RowToList(D + (R - FromRow), *Item->Items());
    Item->SetIdx(R);
    Item->SetHeight(RowHeights(D + (R - FromRow)));
  }
  TCustomGrid::SetColCount(ColCount() - Hidden);
  DestroyHiddenRowLookup();
  RemoveRowsEx(D, ToRow - FromRow + 1);
  CellControlsUpdate(false);
}

void TZurEvoderOzod::UnHideRow(int32_t RowIndex)
{
  const int32_t Hidden = FNumHidden;
  TCustomGrid::SetColCount(ColCount() + Hidden);
  const bool Modified = FShowModified->Enabled();
  // Held off while the texts are written back, then returned to its earlier setting.
  FShowModified->SetEnabled(false);
  const int32_t I = StoreIndexOf(RowIndex);
  if (I >= 0) {
    // The row's own item does not count, as only smaller indexes do: with 2, 5 and 7 stored, row 7
    // comes back at display row 5.
    const int32_t D = RowIndex - StoredBefore(RowIndex);
    InsertRowsEx(D, 1);
    // The item is read here and so can be deleted only after this.
    MoveItemIntoRow(GridItemAt(FGridItems.get(), I), D);
    FGridItems->Delete(I);
    DestroyHiddenRowLookup();
  }
  TCustomGrid::SetColCount(ColCount() - Hidden);
  for (int32_t C = 0; C < FControlList->Count(); ++C)
    if (const TControlItem* Ctl = FControlList->GetControl(C); Ctl->FObject && Ctl->FY == RowIndex)
      Ctl->FObject->SetVisible(true);
  FShowModified->SetEnabled(Modified);
  CellControlsUpdate(false);
}

// Brings back the stored rows of the range, provided FromRow itself is stored: the place of
// insertion is worked out from it.
void TZurEvoderOzod::UnHideRows(int32_t FromRow, int32_t ToRow)
{
  const bool Placing = ccuCall;
  ccuCall = false;
  DestroyHiddenRowLookup();
  const int32_t Hidden = FNumHidden;
  TCustomGrid::SetColCount(ColCount() + Hidden);
  const bool Modified = FShowModified->Enabled();
  FShowModified->SetEnabled(false);
  // Also runs on the early returns. ccuCall gets its old value before CellControlsUpdate, so the
  // controls are placed once, when the rows and the column count are final.
  const auto Restore = qScopeGuard([this, Hidden, Modified, Placing] {
    FShowModified->SetEnabled(Modified);
    TCustomGrid::SetColCount(ColCount() - Hidden);
    ccuCall = Placing;
    CellControlsUpdate(false);
  });
  if (StoreIndexOf(FromRow) < 0)
    return;
  const int32_t D = FromRow - StoredBefore(FromRow);
  int32_t N = 0;
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    const int32_t Idx = GridItemAt(FGridItems.get(), I)->Idx();
    N += Idx >= FromRow && Idx <= ToRow ? 1 : 0;
  }
  if (N == 0)
    return;
  // Makes room for all rows at once, so the positions worked out below stay put while the items
  // are moved in.
  InsertRowsEx(D, N);
  for (int32_t I = 0; I < FGridItems->Count();) {
    TGridItem* Item = GridItemAt(FGridItems.get(), I);
    if (Item->Idx() < FromRow || Item->Idx() > ToRow) {
      ++I;
      continue;
    }
    const int32_t At = D + (Item->Idx() - FromRow);
    // Read now, because Item is gone once it is deleted from the store.
    const bool First = Item->Idx() == FromRow;
    MoveItemIntoRow(Item, At);
    FGridItems->Delete(I);
    if (TControl* Ctl = First ? CellControls(1, At) : nullptr) {
      const TRect Cell = CellRect(1, At);
      Ctl->SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left, Cell.Bottom - Cell.Top - 1);
      Ctl->SetVisible(true);
    }
  }
  DestroyHiddenRowLookup();
}

void TZurEvoderOzod::UnHideRowsAll()
{
  for (int32_t I = 0; I < FGridItems->Count();) {
    const int32_t First = GridItemAt(FGridItems.get(), I)->Idx();
    int32_t Last = First, J = I;
    while (J + 1 < FGridItems->Count() &&
           GridItemAt(FGridItems.get(), J + 1)->Idx() == GridItemAt(FGridItems.get(), J)->Idx() + 1)
      Last = GridItemAt(FGridItems.get(), ++J)->Idx();
    const int32_t Before = FGridItems->Count();
    UnHideRows(First, Last);
    // A run that does not come back (its rows stored out of order) is
    // passed over rather than tried again.
    if (FGridItems->Count() == Before)
      I = J + 1;
  }
}

// Hides the rows of a filter result. Under ftSuppress they only shrink to height 0; otherwise they
// move into the store and the remaining rows close up. RowList must be ascending, and it loses its
// first entry if it names all rows.
void TZurEvoderOzod::HideRowList(TIntList* RowList)
{
  if (!RowList || RowList->Count() == 0)
    return;
  if (FFilterType == ftSuppress) {
    for (int32_t I = 0; I < RowList->Count(); ++I)
      SuppressRow(RowList->GetInteger(I));
    CellControlsUpdate(false);
    return;
  }
  // One row always stays.
  if (RowList->Count() == RowCount())
    RowList->Delete(0);
  // Taken before compacting, which writes new heights over the rows.
  std::vector<int32_t> Heights(static_cast<size_t>(RowCount()));
  for (int32_t R = 0; R < RowCount(); ++R)
    Heights[static_cast<size_t>(R)] = RowHeights(R);
  const int32_t Hidden = FNumHidden;
  TCustomGrid::SetColCount(ColCount() + Hidden);
  const auto Restore = qScopeGuard([this, Hidden] { TCustomGrid::SetColCount(ColCount() - Hidden); });
  for (int32_t I = 0; I < RowList->Count(); ++I) {
    const int32_t R = RowList->GetInteger(I);
    auto* Item = static_cast<TGridItem*>(FGridItems->Add());
    RowToList(R, *Item->Items());
    // This is the row's index in the grid as it stands when the filter is applied; UnHideRowList
    // puts the row back at the same index.
    Item->SetIdx(R);
    Item->SetHeight(Heights[static_cast<size_t>(R)]);
    // Marks which filter stored the row, so that UnHideRowList can bring back the latest filter's
    // rows alone.
    Item->SetLevel(FFilterLevel);
    Item->SetFiltered(true);
  }
  ++FFilterLevel;
  // Compact the rows that stay to the top.
  TStringList Row;
  int32_t Cursor = 0, Free = 0;
  for (int32_t R = 0; R < RowCount(); ++R) {
    // The cursor moves on only when its entry is met, which is why the list has to be ascending.
    if (Cursor < RowList->Count() && RowList->GetInteger(Cursor) == R) {
      ++Cursor;
      continue;
    }
    // Free never passes R, so a row is overwritten only after it was read. With rows 0 to 5 and 1
    // and 3 hidden, rows 2, 4 and 5 move to 1, 2 and 3, and 4 and 5 are left over.
    if (R != Free) {
      RowToList(R, Row);
      ListToRow(Free, Row);
      SetRowHeights(Free, Heights[static_cast<size_t>(R)]);
    }
    ++Free;
  }
  // The rows left at the end now belong to the store.
  const TStringList Empty;
  for (int32_t R = Free; R < RowCount(); ++R)
    ListToRow(R, Empty);
  SetRowCountAtEnd(RowCount() - RowList->Count());
  DestroyHiddenRowLookup();
  CellControlsUpdate(false);
}

void TZurEvoderOzod::LowerFilterLevel()
{
  if (FFilterLevel > 0)
    --FFilterLevel;
}

// Undoes the latest filter kept in the store: the grid grows by the number of its items, then each
// row returns to its old index.
void TZurEvoderOzod::UnHideRowList()
{
  // HideRowList raised the level after marking its items, so the latest ones carry one less. The
  // level is not lowered here; LowerFilterLevel does that and has to come afterwards.
  const int32_t Level = FFilterLevel - 1;
  const int32_t Hidden = FNumHidden;
  TCustomGrid::SetColCount(ColCount() + Hidden);
  const auto Restore = qScopeGuard([this, Hidden] {
    TCustomGrid::SetColCount(ColCount() - Hidden);
    FBlockFilterUpdate = false;
  });
  int32_t K = 0;
  for (int32_t I = 0; I < FGridItems->Count(); ++I)
    K += GridItemAt(FGridItems.get(), I)->Level() == Level ? 1 : 0;
  // A current row outside the grid is moved to the first normal cell before the rows change.
  if (Row() >= RowCount())
    FocusCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows(), true);
  FBlockFilterUpdate = true;
  const bool Footer = FFloatingFooter->Visible();
  const int32_t OldCount = RowCount();
  if (K > 0)
    SetRowCountAtEnd(OldCount + K);
  // Fill from the bottom: a row of this level goes back to its place, the
  // others move down to make room.
  TStringList Buffer;
  int32_t ItemCursor = FGridItems->Count() - 1;
  // Steps back to the next item of this level. The items have to lie in ascending index order, as
  // HideRowList adds them from an ascending list.
  auto NextOfLevel = [&] {
    while (ItemCursor >= 0 && GridItemAt(FGridItems.get(), ItemCursor)->Level() != Level)
      --ItemCursor;
  };
  NextOfLevel();
  // S is the last row still to move, T the last place to fill. A floating footer keeps its last
  // row, so both begin one row higher.
  int32_t S = OldCount - (Footer ? 2 : 1);
  // With 4 rows left and 1 and 3 to return, rows 3 and 2 move to 5 and 4, item 3 goes in, row 1
  // moves to 2 and item 1 goes in. Row 0 is already in place, as S is no longer below T. Going
  // upwards reads each row before it is overwritten.
  for (int32_t T = RowCount() - (Footer ? 2 : 1); T >= 0; --T) {
    if (ItemCursor >= 0 && GridItemAt(FGridItems.get(), ItemCursor)->Idx() == T) {
      MoveItemIntoRow(GridItemAt(FGridItems.get(), ItemCursor), T);
      --ItemCursor;
      NextOfLevel();
    } else if (S >= 0 && S < T) {
      RowToList(S, Buffer);
      ListToRow(T, Buffer);
      SetRowHeights(T, RowHeights(S));
      --S;
    }
  }
  // Only this level's items go: rows hidden otherwise stay in the store.
  for (int32_t I = FGridItems->Count() - 1; I >= 0; --I)
    if (GridItemAt(FGridItems.get(), I)->Level() == Level)
      FGridItems->Delete(I);
  DestroyHiddenRowLookup();
  CellControlsUpdate(false);
}

bool TZurEvoderOzod::IsHiddenRow(int32_t RowIndex) const { return StoreIndexOf(RowIndex) >= 0; }

// For many queries in a row: the list is made on the first call, when ListHidden is null, and
// reused after that. It then belongs to the caller and does not follow later changes to the store.
bool TZurEvoderOzod::IsHiddenRow(int32_t RowIndex, TIntList*& ListHidden) const
{
  if (!ListHidden) {
    ListHidden = new TIntList(-1, 0);
    for (int32_t I = 0; I < FGridItems->Count(); ++I)
      ListHidden->Insert(GridItemAt(FGridItems.get(), I)->Idx());
  }
  return ListHidden->SortedIndexOf(RowIndex) >= 0;
}

int32_t TZurEvoderOzod::NumHiddenRows() const { return FGridItems->Count(); }

// ---------------------------------------------------------------- suppression

void TZurEvoderOzod::SuppressColumn(int32_t ColIndex)
{
  // A suppressed column stays in ColCount at width 0. One already at 0 is left alone, so a second
  // call cannot replace the remembered width with 0.
  if (ColWidths(ColIndex) <= 0 || ColIndex < 0 || ColIndex >= FSuppressColSizes->Count())
    return;
  FSuppressColSizes->SetInteger(ColIndex, ColWidths(ColIndex));
  SetColWidths(ColIndex, 0);
}

// Width 0 alone is not enough; a width must also be remembered.
bool TZurEvoderOzod::IsSuppressedColumn(int32_t ColIndex) const
{
  return ColIndex >= 0 && ColIndex < FSuppressColSizes->Count() && ColWidths(ColIndex) == 0 &&
         FSuppressColSizes->GetInteger(ColIndex) != 0;
}

void TZurEvoderOzod::UnSuppressColumn(int32_t ColIndex)
{
  if (ColIndex >= 0 && ColIndex < FSuppressColSizes->Count())
    SetColWidths(ColIndex, FSuppressColSizes->GetInteger(ColIndex));
}

// Opens the suppressed columns, then remembers the present widths afresh, with one entry for each
// column of the grid.
void TZurEvoderOzod::UnSuppressAllColumns()
{
  for (int32_t C = 0; C < ColCount() && C < FSuppressColSizes->Count(); ++C)
    if (FSuppressColSizes->GetInteger(C) > 0 && ColWidths(C) == 0)
      SetColWidths(C, FSuppressColSizes->GetInteger(C));
  FSuppressColSizes->Clear();
  for (int32_t C = 0; C < ColCount(); ++C)
    FSuppressColSizes->Add(ColWidths(C));
}

void TZurEvoderOzod::SuppressRow(int32_t RowIndex)
{
  // The same rule as for columns: height 0 is never remembered over a real height.
  if (RowHeights(RowIndex) <= 0 || RowIndex < 0 || RowIndex >= FSuppressRowSizes->Count())
    return;
  FSuppressRowSizes->SetInteger(RowIndex, RowHeights(RowIndex));
  SetRowHeights(RowIndex, 0);
}

void TZurEvoderOzod::SuppressRows(int32_t FromRow, int32_t ToRow)
{
  for (int32_t R = FromRow; R <= ToRow; ++R)
    SuppressRow(R);
}

// Looks at the height only, where IsSuppressedColumn also asks for a remembered size.
bool TZurEvoderOzod::IsSuppressedRow(int32_t RowIndex) const { return RowHeights(RowIndex) == 0; }

void TZurEvoderOzod::UnSuppressRow(int32_t RowIndex)
{
  if (RowIndex >= 0 && RowIndex < FSuppressRowSizes->Count())
    SetRowHeights(RowIndex, FSuppressRowSizes->GetInteger(RowIndex));
}

void TZurEvoderOzod::UnSuppressRows(int32_t FromRow, int32_t ToRow)
{
  for (int32_t R = FromRow; R <= ToRow; ++R)
    UnSuppressRow(R);
}

// Opening comes first, because rebuilding the list from the present heights discards the
// remembered ones.
void TZurEvoderOzod::UnSuppressAllRows()
{
  for (int32_t R = 0; R < RowCount() && R < FSuppressRowSizes->Count(); ++R)
    if (FSuppressRowSizes->GetInteger(R) > 0 && RowHeights(R) == 0)
      SetRowHeights(R, FSuppressRowSizes->GetInteger(R));
  FSuppressRowSizes->Clear();
  for (int32_t R = 0; R < RowCount(); ++R)
    FSuppressRowSizes->Add(RowHeights(R));
}

// Opens suppressed rows except those under contracted nodes. The remembered heights are not
// rebuilt, so the rows left shut can still be opened to their old height later.
void TZurEvoderOzod::UnSuppressAllOpenRows()
{
  for (int32_t R = 0; R < RowCount();) {
    // A contracted node's own rows stay shut. Suppressed, they follow it at
    // height 0; hidden, they have left the grid, and the rows after the
    // node row are other rows, to be opened like any.
    if (IsNode(R) && GetNodeState(R)) {
      // The maximum guarantees progress. For a node at row 4 whose NodeRowsEnd is 8 the walk goes
      // on at 8 when suppressing, at 5 when hiding.
      R = FFilterType == ftSuppress ? std::max(FNodes->NodeRowsEnd(R), R + 1) : R + 1;
      continue;
    }
    if (R < FSuppressRowSizes->Count() && FSuppressRowSizes->GetInteger(R) > 0 && RowHeights(R) == 0)
      SetRowHeights(R, FSuppressRowSizes->GetInteger(R));
    ++R;
  }
}
