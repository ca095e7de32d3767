#pragma once
// Grouping of a grid's rows: header node rows before runs of equal values
// of one column and summary rows after them, the column taken out (Group,
// UnGroup), a second level inside the groups (SubGroup, SubUnGroup), the
// calculations per group and merging header and summary rows. The grid owns
// one of these for its life; it keeps what grouping saved of the grouping
// column to put it back (its store column, width, caption and footer) and
// whether a grouping runs. The grouping column itself stays the grid's: the
// column order and the check boxes read it. The grid's members of the same
// names hand their calls to it; the virtual ones (Group, UnGroup, SubGroup,
// SubUnGroup) stay the grid's and are called through the grid, so that a
// descendant's override takes part. What each does is said at the grid's
// members (ZurEvoderOzod.h). Main thread only.
#include "grid/base/RurTypes.h"
#include "platform/Colors.h"
#include "rtl/Types.h"

class TCellNode;
class TGridNodes;
class TGrouping;

// What grouping needs of its grid. Rows are display rows and columns store
// columns unless a name says otherwise.
class IGridGroupingHost {
public:
  // ---- Extent and index maps
  virtual int32_t ShownRowCount() const = 0;
  virtual int32_t FirstNormalRow() const = 0;
  virtual int32_t LastNormalRow() const = 0;
  virtual int32_t StoreColCount() const = 0;
  virtual int32_t FirstNormalCol() const = 0;
  virtual int32_t ShownColCount() const = 0;
  virtual int32_t StoreColOf(int32_t DisplCol) const = 0;
  virtual int32_t ShownColOf(int32_t StoreCol) const = 0;
  virtual int32_t RealRowOf(int32_t ARow) const = 0;

  // ---- The grouping column (display column, -1: not grouped)
  virtual int32_t GroupedColumn() const = 0;
  virtual void SetGroupedColumn(int32_t DisplCol) = 0;

  // ---- Settings and the nodes
  virtual const TGrouping& GroupingSettings() const = 0;
  virtual TCellNode& NodeSettings() const = 0;
  virtual TGridNodes& Nodes() = 0;
  // The grid's virtual node answers.
  virtual bool IsNodeRow(int32_t ARow) = 0;
  virtual bool IsSummaryRow(int32_t ARow) = 0;

  // ---- The grid's own grouping, through its virtual members
  virtual void CallGroup(int32_t DisplCol) = 0;
  virtual void CallUnGroup() = 0;
  // Sorts on the column when the sort settings ask it before grouping.
  virtual void SortForGrouping(int32_t DisplCol) = 0;

  // ---- Cells
  virtual String CellTextAt(int32_t ACol, int32_t ARow) const = 0;
  virtual void SetCellTextAt(int32_t ACol, int32_t ARow, const String& Value) = 0;
  virtual void WriteCellInt(int32_t ACol, int32_t ARow, int32_t Value) = 0;
  virtual void WriteCellFloat(int32_t ACol, int32_t ARow, double Value) = 0;
  virtual void ClearCells(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2) = 0;
  virtual void ClearCellRecord(int32_t ACol, int32_t ARow) = 0;
  virtual void MergeCellRange(int32_t ACol, int32_t ARow, int32_t SpanX, int32_t SpanY) = 0;
  virtual void SplitCellAt(int32_t ACol, int32_t ARow) = 0;
  virtual void SplitRowMerges(int32_t ARow) = 0;
  virtual void SetCellColour(int32_t ACol, int32_t ARow, TColor Value) = 0;
  virtual void SetCellColourTo(int32_t ACol, int32_t ARow, TColor Value) = 0;
  virtual void SetCellTextColour(int32_t ACol, int32_t ARow, TColor Value) = 0;
  virtual void SetRowColour(int32_t ARow, TColor Value) = 0;
  virtual void SetRowColourTo(int32_t ARow, TColor Value) = 0;
  virtual void SetRowTextColour(int32_t ARow, TColor Value) = 0;

  // ---- Rows and columns in and out
  virtual void InsertShownRows(int32_t At, int32_t Count) = 0;
  // A row taken out without renumbering, as grouping's own rows go.
  virtual void RemoveGroupRow(int32_t ARow) = 0;
  virtual void InsertStoreColumn(int32_t ACol) = 0;
  virtual void RemoveStoreColumn(int32_t ACol) = 0;
  virtual int32_t ShownColWidth(int32_t DisplCol) const = 0;
  virtual void SetShownColWidth(int32_t DisplCol, int32_t Value) = 0;
  // The stretched column moves by Delta when it stands after DisplCol.
  virtual void StretchColumnFollows(int32_t DisplCol, int32_t Delta) = 0;

  // ---- Calculations over a column's rows and the floating footer
  enum class TColumnStat : uint8_t { Sum, Avg, Min, Max, Custom, Distinct, StdDev };
  virtual double ColumnStat(TColumnStat Stat, int32_t ACol, int32_t FromRow, int32_t ToRow) = 0;
  // A shown floating footer gives the column the calculation.
  virtual void SetFooterCalc(int32_t ACol, TColumnCalcType Calc) = 0;

  // ---- The view
  virtual void HoldRepaint() = 0;
  virtual void ReleaseRepaint() = 0;
  virtual void RepaintGrid() = 0;
  virtual void RelayoutAfterRowChanges() = 0;
  // Lets the application handle its pending events during a long walk.
  virtual void KeepResponsive() = 0;
  // The current cell goes to the first normal cell when it lies outside.
  virtual void EnsureCurrentCellInside() = 0;
  virtual void MoveToFirstNormalRow() = 0;

protected:
  ~IGridGroupingHost() = default;
};

class TGridGrouping {
public:
  explicit TGridGrouping(IGridGroupingHost& AHost) : H(AHost) {}

  void Group(int32_t Colindex);
  void UnGroup();
  void SetGroupColumn(int32_t Value);
  void SubGroup(int32_t Colindex);
  void SubUnGroup(int32_t Colindex);
  void GroupCalc(int32_t Colindex, int32_t Method);
  void GroupFooterCalc(int32_t Colindex, int32_t Method, TColumnCalcType FooterCalc);
  void GroupMerge();
  void GroupSplit();
  bool IsGrouping() const { return FIsGrouping; }

private:
  const TGrouping& Settings() const;
  // The grid has fixed footer rows (the grouping column's footer is saved).
  bool HasFooterRows() const;
  void InsertSummaryRow(int32_t ARow);
  void SetHeaderRowColors(int32_t ARow);
  // A row in the given colours; clNone leaves a colour as it is.
  void ColourRow(int32_t ARow, TColor Color, TColor ColorTo, TColor TextColor);
  void ResetRowColors(int32_t ARow, TColor Color, TColor ColorTo);
  // A header or summary row merged from display column FromDisplay to the
  // last column, in the given colours.
  void MergeGroupRow(int32_t FromDisplay, int32_t ARow, TColor Color, TColor ColorTo, TColor TextColor);

  IGridGroupingHost& H;
  String FGroupCaption;
  String FGroupFooter;
  int32_t FGroupWidth = 0;
  int32_t FGroupStoreColumn = -1;
  bool FIsGrouping = false;
};
