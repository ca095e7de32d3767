#pragma once
// The keys of a grid that has the focus and the cursor's walk over its
// cells: the rules before and after the standard key handling (WMKeyDown),
// the refinements of the standard cell navigation (KeyDown: suppressed and
// merged cells, wrap-around, moving rows), Return, Escape and the
// type-ahead row lookup (KeyPress); where the cursor may go (visitable
// cells, the first and last visible rows and columns, the next column or
// row over suppressed and merged cells) and Tab with its wrap to the next
// row.
//
// The grid owns one of these for its life and hands its key and navigation
// names on to it; the part keeps the state only a Tab walk needs and the
// cell the last key started from. It reaches the grid through IGridKeysHost
// alone (GridKeysHost.h), which the grid implements. The virtual members
// (TabEdit, TabToNextRowAtEnd, SelectionChanged, AppendLastRow and the
// grid's hooks) are called through the host, so that a descendant's
// override takes part.
//
// Columns are display columns unless a name says real; rows display rows.
// What each operation does is said at the grid's members of the same names
// (ZurEvoderOzod.h). Main thread only.
#include "grid/core/GridKeysHost.h"

class TGridKeys {
public:
  explicit TGridKeys(IGridKeysHost& AHost);

  // ---- Keys.
  void WMKeyDown(uint16_t& Key, TShiftState Shift);
  void KeyDown(uint16_t& Key, TShiftState Shift);
  void KeyPress(char16_t& Key);
  // The grid's own SelectionChanged, which overrides call.
  void SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom);

  // ---- Navigation and tabbing.
  bool CanVisitCell(int32_t ACol, int32_t ARow);
  int32_t FirstCellInRow(int32_t ARow);
  int32_t FirstShownCellInRow(int32_t ARow);
  int32_t LastCellInRow(int32_t ARow);
  int32_t FixedColsVis();
  int32_t NumFixedRightVis();
  int32_t FirstVisRow();
  int32_t FirstVisCol();
  int32_t LastVisRow();
  int32_t LastVisCol();
  int32_t NextCol(int32_t ACol);
  int32_t NextCol(int32_t ACol, bool Forward);
  int32_t NextRow(int32_t ARow);
  TPoint NextVisitableCell(int32_t ACol, int32_t ARow);
  // The grid's own TabEdit and TabToNextRowAtEnd, which overrides call.
  bool TabEdit(bool Backward);
  void TabToNextRowAtEnd();
  bool IsOnLastRow();

private:
  // WMKeyDown's steps, each true when the key is done with.
  bool HomeEndKey(uint16_t Key, TShiftState Shift);
  void RowEdgeKey(int32_t ToRow, bool Shifted);
  // Scrolls row by row until the current cell stands clear of the search
  // panel, where the grid's client area ends.
  void RaiseAboveSearchPanel();
  void DisjunctSelectKey(uint16_t Key, TShiftState Shift);
  bool SkipFixedCellsKey(uint16_t& Key, TShiftState Shift);
  bool SelectAllKey(uint16_t Key, TShiftState Shift);
  void SnapToBase();
  // One step of TabEdit (the recursion bound is TabEdit's).
  bool TabStep(bool Backward);
  void TabForwardLeftRight(bool& Result);
  void TabBackwardLeftRight();
  // The Tab that hands the focus on to the next control at the end.
  void HandTabOn(bool& Result);

  IGridKeysHost& H;
  TBaseGrid& G;
  // The current cell when the last key arrived.
  TPoint FLastKeyCell;
  // The cell the outermost Tab started from, the depth of a Tab that runs
  // again over cells it may not stay on, and its bound; a row the Tab
  // appended.
  int32_t FLastTabCol = -1;
  int32_t FLastTabRow = -1;
  int32_t FTabDepth = 0;
  int32_t FTabLimit = 0;
  bool FTabAppended = false;
};
