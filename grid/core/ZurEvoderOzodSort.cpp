// The grid's sorting names hand their calls to its sorting part
// (GridRowSorting.h); the virtual ones are the grid's own defaults.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/core/GridRowSorting.h"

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
