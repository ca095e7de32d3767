#pragma once
// Tree nodes and expandable cells of a grid: making and removing nodes,
// their queries (state, level, span, sub-node count, parent), contracting
// and expanding them, rows put under and taken from them, and the
// expandable cells' records. The grid owns one of these for its life; it
// keeps the count of nodes. The grid's members of the same names hand their
// calls to it; the grid's virtual node answers (IsNode, IsSummary, HasNodes,
// NodeIndent) stay the grid's and are asked through the grid, so that a
// descendant's override takes part. What each operation does is said at
// the grid's members (ZurEvoderOzod.h). Main thread only.
#include "grid/core/CellGraphic.h"
#include "grid/core/GridEnums.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <functional>

class TCellNode;
class TCellProperties;
class TObject;

// What the nodes need of their grid. Rows are display rows and columns
// store columns unless a name says otherwise.
class IGridNodesHost {
public:
  // ---- Extent and index maps
  virtual int32_t ShownRowCount() const = 0;
  virtual int32_t FirstNormalRow() const = 0;
  // The last row before the fixed footers.
  virtual int32_t LastNormalRow() const = 0;
  // Store columns, hidden ones included.
  virtual int32_t StoreColCount() const = 0;
  virtual int32_t ShownRowOf(int32_t RealRow) const = 0;
  virtual int32_t RealRowOf(int32_t ARow) const = 0;
  virtual int32_t ShownColOf(int32_t StoreCol) const = 0;

  // ---- Cell records and contents
  virtual TCellGraphic* GraphicAt(int32_t ACol, int32_t ARow) = 0;
  virtual TCellGraphic* MakeGraphicAt(int32_t ACol, int32_t ARow) = 0;
  virtual void DropGraphicAt(int32_t ACol, int32_t ARow, TCellType CellType) = 0;
  virtual TCellType CellKindAt(int32_t ACol, int32_t ARow) = 0;
  // The record of the merge's first cell is of the type.
  virtual bool HasGraphicOf(int32_t ACol, int32_t ARow, TCellType CellType) = 0;
  // The property record of a cell: FindProperties gives nullptr where
  // there is none; PropertiesFor makes it.
  virtual TCellProperties* FindProperties(int32_t ACol, int32_t ARow) = 0;
  virtual TCellProperties* PropertiesFor(int32_t ACol, int32_t ARow) = 0;
  // The first cell of the merge a cell is part of (the cell itself).
  virtual TPoint MergeBaseOf(int32_t ACol, int32_t ARow) const = 0;
  // A row's texts and objects go to another row; the source row keeps the
  // objects of column 0 and of KeepCol (node and check records).
  virtual void MoveRowContents(int32_t From, int32_t To, int32_t KeepCol) = 0;

  // ---- Geometry
  virtual TRect CellRectAt(int32_t DisplCol, int32_t ARow) const = 0;
  virtual int32_t RowHeightAt(int32_t ARow) const = 0;
  virtual int32_t StandardRowHeight() const = 0;

  // ---- The grid's virtual node answers
  virtual bool IsNodeRow(int32_t ARow) = 0;
  virtual bool AnyNodes() = 0;

  // ---- Hiding and showing rows
  // Whether contracted rows are hidden into the row store or suppressed.
  virtual TGridFilterType RowHiding() const = 0;
  virtual void HideRealRows(int32_t FromRow, int32_t ToRow) = 0;
  virtual void ShowRealRows(int32_t FromRow, int32_t ToRow) = 0;
  // Every hidden row back, the cell controls following them.
  virtual void ShowEveryHiddenRow() = 0;
  virtual void SuppressShownRows(int32_t FromRow, int32_t ToRow) = 0;
  virtual void UnSuppressShownRows(int32_t FromRow, int32_t ToRow) = 0;

  // ---- Rows in and out
  virtual void InsertShownRows(int32_t At, int32_t Count) = 0;
  virtual void RemoveShownRows(int32_t At, int32_t Count) = 0;
  // A row taken out under a node, without the checks of removing rows.
  virtual void RemoveRowUnderNode(int32_t ARow) = 0;
  // The largest row count the grid has had comes down by Count (not below
  // the row count).
  virtual void LowerMaxRowCount(int32_t Count) = 0;
  // Cell controls standing at real row FromReal or below move by Count rows.
  virtual void ShiftCellControlsFrom(int32_t FromReal, int32_t Count) = 0;

  // ---- The view around a change of the shown rows
  virtual void EndCellEdit() = 0;
  // While set, the current cell is selected even where it would not be.
  virtual void SetForcedSelection(bool Value) = 0;
  // Runs Change with the row selection and the disjunct row selection set
  // aside and the current and top rows put back afterwards.
  virtual void KeepViewWhile(const std::function<void()>& Change) = 0;
  virtual void HoldRepaint() = 0;
  virtual void ReleaseRepaint() = 0;
  virtual void RepaintShownCol(int32_t DisplCol) = 0;
  virtual void RepaintGrid() = 0;
  virtual void HideCellControlAt(int32_t ACol, int32_t ARow) = 0;
  virtual void RefreshCellControls() = 0;
  virtual void RecalcFooters() = 0;
  // The parts that lay themselves out by the grid's size do it anew.
  virtual void RelayoutAfterRowChanges() = 0;
  // The current cell moves off column 0, where the node buttons are.
  virtual void LeaveNodeColumn() = 0;

  // ---- Settings
  virtual TCellNode& NodeSettings() const = 0;
  // A node button reacts only to a click on its glyph.
  virtual bool PreciseNodeClicks() const = 0;
  // Node buttons laid out from the right: the grid's width, and the width
  // of the vertical scroll bar while the normal rows do not all fit in
  // view (0 while they do).
  virtual bool RightToLeft() const = 0;
  virtual int32_t GridWidth() const = 0;
  virtual int32_t RowsScrollBarWidth() const = 0;

protected:
  ~IGridNodesHost() = default;
};

class TGridNodes {
public:
  explicit TGridNodes(IGridNodesHost& AHost) : H(AHost) {}

  // The record of a node row, nullptr for another row.
  TCellGraphic* NodeGraphic(int32_t ARow);
  // The defaults behind the grid's virtual node answers.
  bool IsNode(int32_t ARow);
  bool IsSummary(int32_t ARow);
  bool HasNodes() const { return FNumNodes > 0; }
  int32_t NodeIndent(int32_t ARow);

  int32_t RowNodeLevel(int32_t ARow) const;
  bool GetNodeState(int32_t ARow);
  void SetNodeState(int32_t ARow, bool Value);
  int32_t GetNodeLevel(int32_t ARow);
  int32_t GetNodeSpan(int32_t ARow);
  void SetNodeSpan(int32_t ARow, int32_t Span);
  void UpdateNodeSpan(int32_t ARow, int32_t Delta);
  int32_t GetSubNodeCount(int32_t ARow);
  void UpdateSubNodeCount(int32_t ARow, int32_t Delta);
  int32_t GetParentRow(int32_t ARow);
  int32_t GetNodeSpanType(int32_t ARow);
  bool InNodeRect(int32_t ARow, int32_t X);

  void AddNode(int32_t ARow, int32_t Span);
  void AddSummary(int32_t ARow);
  void RemoveNode(int32_t ARow);
  void RemoveAllNodes();
  void ContractNode(int32_t ARow);
  void ExpandNode(int32_t ARow);
  void ToggleNode(int32_t ARow);
  void ExpandAll();
  void ContractAll();
  void InsertNormalRow(int32_t ARow);
  void RemoveNormalRow(int32_t ARow);
  void InsertChildRow(int32_t ARow, int32_t InsertAt);
  void RemoveChildRow(int32_t ARow);

  void AddExpand(int32_t ACol, int32_t ARow, int32_t ExpandedHeight);
  void RemoveExpand(int32_t ACol, int32_t ARow);
  bool HasExpand(int32_t ACol, int32_t ARow);
  TCellGraphic* ExpandGraphic(int32_t ACol, int32_t ARow);
  bool ToggleExpand(int32_t ACol, int32_t ARow);
  bool GetExpandState(int32_t ACol, int32_t ARow);
  int32_t GetExpandHeight(int32_t ACol, int32_t ARow, bool Expanded);
  TRect ExpandRect(int32_t ACol, int32_t ARow);

  // The display row after a node's rows: the node row plus its span, or
  // the next node row for a span of 0; the row after ARow for another row.
  int32_t NodeRowsEnd(int32_t ARow);

  // The node records counted anew, after the cells came from elsewhere.
  void CountNodes();
  int32_t NodeCount() const { return FNumNodes; }

private:
  int32_t NodeColumn() const;
  void ChangeNodeLevel(int32_t ARow, int32_t Delta);
  int32_t NextNodeRow(int32_t ARow);
  void DropNode(int32_t ARow);
  void MarkRowCollapsed(int32_t ARow, bool Value);
  void GrowNode(int32_t ARow);

  IGridNodesHost& H;
  int32_t FNumNodes = 0;
};
