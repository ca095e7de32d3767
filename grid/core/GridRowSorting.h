#pragma once
// Row sorting of a grid: cell and row comparison, the partition, the
// whole-grid sorts with their set-up, unsorting, and the sort a header
// click asks for. The grid owns one of these for its life; it keeps the
// sort's own state (the row cross references that unsorting needs, where
// the current row's data went, the counters, the pivot's memo). The grid's
// sorting names (Sort, QSort, Compare, ...) hand their calls to it; the
// virtual ones (QSort, QSortIndexed, QSortGroup, QSortGroupIndexed,
// QUnSort, SortSwapRows) stay the grid's
// and are called through the grid, so that a descendant's override takes
// part in every sort; the compare events stay the grid's.
//
// Rows are display rows; a sort column is a cell-store column. What each
// operation does and how it fails is said at the grid's members of the
// same names (ZurEvoderOzod.h). Main thread only.
#include "grid/core/SortCompare.h"
#include "rtl/Types.h"

#include <memory>
#include <vector>

class TIntList;
class TStringGridCells;
class TZurEvoderOzod;
enum TColumnType : uint8_t;
enum TSortDirection : uint8_t;

// What sorting needs of its grid besides the grid's public members: the
// cell store and the per-row state that moves with the rows or has to be
// set aside while scratch rows hang below the grid.
class IGridSortingHost {
public:
  // The cell store, whose rows a sort exchanges and copies directly.
  virtual TStringGridCells& SortedCells() = 0;
  // Rows cleared without freeing their cell objects: the pivot copies
  // share them with the rows they copy.
  virtual void ClearRowsKeepingObjects(int32_t ARow, int32_t Count) = 0;
  // The current row moves without the checks and events of a cell change.
  virtual void MoveCurrentRowQuietly(int32_t ARow) = 0;
  // The per-row marks of two display rows change places with the rows: the
  // enabled marks, the row-selection marks (with the list of selected
  // rows, kept by real row) and the modified marks.
  virtual void ExchangeEnabledMarks(int32_t ARow1, int32_t ARow2) = 0;
  virtual void ExchangeSelectMarks(int32_t ARow1, int32_t ARow2) = 0;
  virtual void ExchangeModifiedMarks(int32_t ARow1, int32_t ARow2) = 0;
  // The maximum row count and the fixed footers put back as they were
  // before the scratch rows, without what setting them does besides.
  virtual void RestoreMaxRowCount(int32_t Value) = 0;
  virtual void RestoreFixedFooters(int32_t Value) = 0;
  // The next row change is reported from no earlier row.
  virtual void ForgetReportedRow() = 0;

protected:
  ~IGridSortingHost() = default;
};

class TGridRowSorting {
public:
  TGridRowSorting(TZurEvoderOzod& AGrid, IGridSortingHost& AHost);
  ~TGridRowSorting();

  int32_t Compare(int32_t ACol, int32_t ARow1, int32_t ARow2, TSortDirection SortDir);
  int32_t CompareLine(int32_t ACol, int32_t ARow1, int32_t ARow2);
  int32_t CompareLineIndexed(int32_t Index, int32_t ARow1, int32_t ARow2);
  TColumnType ColumnType(int32_t ACol);
  bool SortLine(int32_t Col, int32_t ARow1, int32_t ARow2);
  void SortByColumn(int32_t Col);
  void Sort(int32_t Column, TSortDirection Direction);
  void QuickSort(int32_t Col, int32_t Left, int32_t Right);
  void QuickSortIndexed(int32_t Left, int32_t Right);
  void QuickSortRows(int32_t ACol, int32_t Start, int32_t End);
  void QuickSortRowsIndexed(int32_t Index, int32_t Start, int32_t End);
  void QuickSortRowsRef(int32_t ACol, int32_t Start, int32_t End);
  // The grid's own QSort, QSortIndexed and QUnSort, which overrides call.
  void QSort();
  void QSortIndexed();
  void QUnSort();
  // The grid's own QSortGroup (False) and QSortGroupIndexed (True).
  void QSortGroupInt(bool Indexed);
  void InitSortXRef();
  void SortByHeaderClick(int32_t RC, bool IndexKeyDown);
  // The grid's own row exchange, which overrides call.
  void SortSwapRows(int32_t ARow1, int32_t ARow2);

  TIntList* SortRowXRef() const { return FSortRowXRef.get(); }
  int32_t SortRow() const { return FSortRow; }
  int32_t Compares() const { return FCompares; }
  void ResetCompares() { FCompares = 0; }
  uint32_t SortTime() const { return FSortTime; }
  int32_t Swaps() const { return FSwaps; }

private:
  // A sorting scheme: the row comparison, its first argument, and the
  // result that puts the first row after the second.
  struct TSortScheme;
  void SortRange(const TSortScheme& Scheme, int32_t Start, int32_t End);
  int32_t PartitionRange(const TSortScheme& Scheme, int32_t Start, int32_t End, int32_t& J);
  void HeapSortRange(const TSortScheme& Scheme, int32_t Start, int32_t End);
  void CopyPivotRow(int32_t From, int32_t To);
  // Rows Start..End put in the order Order names (Order[k]: the row index
  // now holding the row that goes to Start + k), in at most End-Start swaps.
  void ApplyRowOrder(int32_t Start, const std::vector<int32_t>& Order);
  void RunSetUpSort(int32_t Left, int32_t Right, const TSortScheme& Scheme);
  enum class TWholeSort : uint8_t { Plain, Indexed, Group, GroupIndexed };
  void RunFullSort(TWholeSort Kind);
  // The children of every open node of the deepest level among rows
  // First..Last, each node's rows among themselves.
  void SortDeepestGroups(bool Indexed, int32_t First, int32_t Last);

  TZurEvoderOzod& G;
  IGridSortingHost& H;
  std::unique_ptr<TIntList> FSortRowXRef;
  std::unique_ptr<TIntList> FUnSortRowXRef;
  // +1 ascending, -1 descending, as the last partition ran.
  int32_t FSortDir = 1;
  int32_t FSortRow = -1;
  // A sort with its set-up is running: the hidden columns count.
  bool FSorting = false;
  int32_t FCompares = 0;
  int32_t FSwaps = 0;
  uint32_t FSortTime = 0;
  // The pivot copy's text and automatic key, read once per partition: the
  // copy lies below the rows that get display texts and changes only when
  // the next pivot is copied.
  bool PivotMemoHolds(int32_t ACol, int32_t ARow, const TSortTextOptions& Options) const;
  int32_t FPivotMemoRow = -1;
  int32_t FPivotMemoCol = -1;
  String FPivotMemoText;
  TSortKey FPivotMemoKey;
  TSortTextOptions FPivotMemoOptions;
};
