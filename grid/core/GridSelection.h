#pragma once
// Reading what is selected in a grid: the rectangle, or the cells, rows and
// columns picked one by one (MouseActions.DisjunctCellSelect, ...), their
// counts and the list of cells a caller enumerates; adding and removing a
// cell of the disjunct list.
//
// The grid owns one of these for its life and hands its names of the same
// kind on to it. It reaches the grid through IGridSelectionHost alone
// (GridSelectionHost.h), which the grid implements. What each operation
// does is said at the grid's members of the same names (ZurEvoderOzod.h).
// Display columns and rows. Main thread only.
#include "grid/core/GridSelectionHost.h"

class TGridSelection {
public:
  explicit TGridSelection(IGridSelectionHost& AHost);

  int32_t SelectedCellsCount();
  TGridCoord SelectedCell(int32_t Index) const;
  bool SelectedCells(int32_t ACol, int32_t ARow) const;
  void SetSelectedCells(int32_t ACol, int32_t ARow, bool Value);
  void ClearSelectedCells();
  int32_t SelectedColCount();
  int32_t SelectedRowCount();
  int32_t SelectedRow(int32_t Index);

private:
  IGridSelectionHost& H;
  TBaseGrid& G;
};
