// The grid's sorting names hand their calls to its sorting part
// (GridRowSorting.h); the virtual ones are the grid's own defaults.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/core/GridRowSorting.h"

#include <QScopeGuard>

#include <algorithm>

// Passes sort, compare and statistics calls on to FSorting, and offers the small changes to grid
// state that go with reordering rows. Calls run in two directions: the upper methods go from the
// grid into FSorting, while the lower ones act on the grid's own cells, row marks, current row and
// counts. Marks live in lists beside the cells, so exchanging two rows' cells does not carry them
// along; each kind of mark has its own exchange method.
int32_t TZurEvoderOzod::Compare(int32_t ACol, int32_t ARow1, int32_t ARow2, TSortDirection SortDir)
{
  return FSorting->Compare(ACol, ARow1, ARow2, SortDir);
}

int32_t TZurEvoderOzod::CompareLine(int32_t ACol, int32_t ARow1, int32_t ARow2)
{
  return FSorting->CompareLine(ACol, ARow1, ARow2);
}

int32_t TZurEvoderOzod::CompareLineIndexed(int32_t Index, int32_t ARow1, int32_t ARow2)
{
  return FSorting->CompareLineIndexed(Index, ARow1, ARow2);
}

TColumnType TZurEvoderOzod::ColumnType(int32_t ACol) { return FSorting->ColumnType(ACol); }

bool TZurEvoderOzod::SortLine(int32_t Col, int32_t ARow1, int32_t ARow2)
{
  return FSorting->SortLine(Col, ARow1, ARow2);
}

void TZurEvoderOzod::SortByColumn(int32_t Col) { FSorting->SortByColumn(Col); }

void TZurEvoderOzod::Sort(int32_t Column, TSortDirection Direction) { FSorting->Sort(Column, Direction); }

void TZurEvoderOzod::QuickSort(int32_t Col, int32_t Left, int32_t Right) { FSorting->QuickSort(Col, Left, Right); }

void TZurEvoderOzod::QuickSortIndexed(int32_t Left, int32_t Right) { FSorting->QuickSortIndexed(Left, Right); }

void TZurEvoderOzod::QuickSortRows(int32_t ACol, int32_t Start, int32_t End)
{
  FSorting->QuickSortRows(ACol, Start, End);
}

void TZurEvoderOzod::QuickSortRowsIndexed(int32_t Index, int32_t Start, int32_t End)
{
  FSorting->QuickSortRowsIndexed(Index, Start, End);
}

void TZurEvoderOzod::QuickSortRowsRef(int32_t ACol, int32_t Start, int32_t End)
{
  FSorting->QuickSortRowsRef(ACol, Start, End);
}

void TZurEvoderOzod::QSort() { FSorting->QSort(); }

void TZurEvoderOzod::QSortIndexed() { FSorting->QSortIndexed(); }

void TZurEvoderOzod::QUnSort() { FSorting->QUnSort(); }

void TZurEvoderOzod::QSortGroup() { QSortGroupInt(false); }

void TZurEvoderOzod::QSortGroupIndexed() { QSortGroupInt(true); }

// Both group sorts come through here and differ only in the flag they pass.
void TZurEvoderOzod::QSortGroupInt(bool Indexed) { FSorting->QSortGroupInt(Indexed); }

void TZurEvoderOzod::InitSortXRef() { FSorting->InitSortXRef(); }

void TZurEvoderOzod::SortByHeaderClick(int32_t RC, bool IndexKeyDown) { FSorting->SortByHeaderClick(RC, IndexKeyDown); }

void TZurEvoderOzod::SortSwapRows(int32_t ARow1, int32_t ARow2) { FSorting->SortSwapRows(ARow1, ARow2); }

TIntList* TZurEvoderOzod::SortRowXRef() const { return FSorting->SortRowXRef(); }
int32_t TZurEvoderOzod::SortRow() const { return FSorting->SortRow(); }
int32_t TZurEvoderOzod::Compares() const { return FSorting->Compares(); }
void TZurEvoderOzod::ResetCompares() { FSorting->ResetCompares(); }
uint32_t TZurEvoderOzod::SortTime() const { return FSorting->SortTime(); }
int32_t TZurEvoderOzod::Swaps() const { return FSorting->Swaps(); }

// ---------------------------------------------------------------- what sorting needs

namespace {

// Rows beyond a mark list's end count as 0 (enabled, not modified).
void SwapSortedRowMarks(TIntList& Marks, int32_t ARow1, int32_t ARow2)
{
  // The larger row is an index, so the list must be longer than it before the exchange. With 3
  // entries and rows 2 and 6, four zeros are added, giving 7 entries and a valid index 6.
  while (Marks.Count() <= std::max(ARow1, ARow2))
    Marks.Add(0);
  Marks.Exchange(ARow1, ARow2);
}

} // namespace

TStringGridCells& TZurEvoderOzod::SortedCells() { return *FCells; }

void TZurEvoderOzod::ClearRowsKeepingObjects(int32_t ARow, int32_t Count)
{
  // The choice reaches ClearRows through this member flag, raised for the call and lowered after
  // it.
  FNilObjects = true;
  ClearRows(ARow, Count);
  FNilObjects = false;
}

void TZurEvoderOzod::MoveCurrentRowQuietly(int32_t ARow)
{
  FBlockCellChanging = true;
  // The guard lowers the flag even when SetRow leaves by an exception, so the grid is not left
  // blocked.
  const auto Unblock = qScopeGuard([this] { FBlockCellChanging = false; });
  SetRow(ARow);
}

// The rows index the list as given, without the step to real rows that ExchangeSelectMarks makes.
void TZurEvoderOzod::ExchangeEnabledMarks(int32_t ARow1, int32_t ARow2)
{
  SwapSortedRowMarks(*FEnabledRows, ARow1, ARow2);
}

void TZurEvoderOzod::ExchangeSelectMarks(int32_t ARow1, int32_t ARow2)
{
  const int32_t R1 = NumHiddenRows() > 0 ? RealRowIndex(ARow1) : ARow1;
  const int32_t R2 = NumHiddenRows() > 0 ? RealRowIndex(ARow2) : ARow2;
  // GrowFlags takes a length, hence the one added to the larger index: rows 3 and 7 need 8 flags,
  // or the subscripts below would run past the end.
  GrowFlags(FRowSelect, std::max(R1, R2) + 1);
  std::swap(FRowSelect[static_cast<size_t>(R1)], FRowSelect[static_cast<size_t>(R2)]);
  // The list of selected rows names the rows the marks now stand on.
  for (int32_t I = 0; I < FSelectedRows->Count(); ++I) {
    const int32_t R = FSelectedRows->GetInteger(I);
    // Each entry is rewritten at most once and in place, so the list keeps its length and order.
    // Exchanging rows 2 and 5 turns 2, 4, 5 into 5, 4, 2.
    if (R == R1 || R == R2)
      FSelectedRows->SetInteger(I, R == R1 ? R2 : R1);
  }
}

void TZurEvoderOzod::ExchangeModifiedMarks(int32_t ARow1, int32_t ARow2)
{
  SwapSortedRowMarks(*FModifiedRows, ARow1, ARow2);
}

// Sets the member alone; the row count and the cells stay as they are.
void TZurEvoderOzod::RestoreMaxRowCount(int32_t Value) { FMaxRowCount = Value; }
void TZurEvoderOzod::RestoreFixedFooters(int32_t Value) { FFixedFooters = Value; }
// No row has index -1, so any valid row compared with this value afterwards counts as different.
void TZurEvoderOzod::ForgetReportedRow() { FOldRowSel = -1; }
