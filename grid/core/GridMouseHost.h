#pragma once
// IGridMouseHost: what the grid's mouse handling (GridMouse.h) asks of the
// grid it belongs to. The string grid implements it, privately, and hands
// itself to its mouse part; the part knows the grid by nothing else.
// Display columns and rows unless a name says real. Main thread only.
#include "grid/core/GridEnums.h"
#include "platform/GraphicsTypes.h"
#include "platform/VirtualKeys.h"
#include "rtl/Types.h"

#include <cstdint>

class QCursor;
class TBaseGrid;
class TDragDropSettings;
class TFont;
class TMouseActions;
class TNoActiveForm;
class TRurGridPopup;
struct TGridRect;
struct THTMLDrawResult;
struct TScrollProp;
using TCursor = int16_t;

// What the mouse handling asks of its grid.
class IGridMouseHost {
public:
  // ---- The grid as its base grid shows it: layout, scroll position, sizes,
  // the grid state, the window the part's own windows belong to. Only what
  // the string grid leaves to its base is read through it.
  virtual TBaseGrid& MouseGrid() = 0;

  // ---- The string grid's own layout and settings.
  // The fixed columns and rows as the grid counts them (it may keep one
  // however few the base has), and their pixel extents.
  virtual int32_t FixedColCount() const = 0;
  virtual int32_t FixedRowCount() const = 0;
  virtual int32_t FixedAreaWidth() const = 0;
  virtual int32_t FixedAreaHeight() const = 0;
  // The last row is a footer that nothing is carried onto.
  virtual bool LastRowIsFooter() const = 0;
  // Footer rows at the bottom and fixed columns at the right, which panning
  // does not move the cursor into.
  virtual int32_t FooterRowCount() const = 0;
  virtual int32_t RightFixedColCount() const = 0;
  // The directions the middle button pans in (IntelliPan).
  virtual TIntelliPan PanDirections() const = 0;
  // The pop-up tool bar shown over a cell (PopupToolBar; nullptr when none),
  // when it shows (PopupToolBarMode), and the bar bound to this grid.
  virtual TRurGridPopup* CellToolBar() const = 0;
  virtual TPopupToolBarMode CellToolBarMode() const = 0;
  virtual void BindCellToolBar() = 0;
  // A header row holding a filter edit is typed into, not carried.
  virtual bool FilterEditOnRow(int32_t ARow) const = 0;
  // Columns and rows are carried by the grid itself (EnhRowColMove).
  virtual bool CarriesColRows() const = 0;
  virtual TMouseActions& MouseSettings() = 0;
  // Cells show mini-HTML (EnableHTML), URLs as links (URLShow), and links
  // underlined under the mouse (URLUnderlineOnHover).
  virtual bool HTMLEnabled() const = 0;
  virtual bool URLShown() const = 0;
  virtual bool UnderlineLinksOnHover() const = 0;
  virtual TDragDropSettings& DragSettings() = 0;
  virtual int32_t RemapCol(int32_t ACol) const = 0;

  // ---- Cells and the controls in them (real columns).
  virtual bool CellHasCheckBox(int32_t ACol, int32_t ARow) = 0;
  virtual bool CellHasButton(int32_t ACol, int32_t ARow) = 0;
  // A check box tapped: toggled, and its state after.
  virtual bool TapCheckBox(int32_t ACol, int32_t ARow) = 0;
  virtual void GetCellReadOnly(int32_t ACol, int32_t ARow, bool& CanEdit) = 0;
  // A cell with a scroll range of its own, where it stands and how far it
  // goes.
  virtual bool CellScrolls(int32_t ACol, int32_t ARow) = 0;
  virtual int32_t CellScrollPosition(int32_t ACol, int32_t ARow) = 0;
  virtual void SetCellScrollPosition(int32_t ACol, int32_t ARow, int32_t Pos) = 0;
  virtual TScrollProp CellScrollRange(int32_t ACol, int32_t ARow) = 0;
  // A picture of cells R in a window of its own, for the caller to keep.
  virtual TNoActiveForm* PictureOfCells(const TGridRect& R) = 0;

  // ---- Selecting and moving (display coordinates).
  virtual bool RowIsSelected(int32_t ARow) = 0;
  virtual void SetRowSelect(int32_t ARow, bool Value) = 0;
  virtual void ClearRowSelection() = 0;
  virtual void SetCurrentRow(int32_t ARow) = 0;
  virtual void SetCurrentCol(int32_t ACol) = 0;
  // Makes the cell current (focus and selection) as a tap does.
  virtual void TapSelectCell(int32_t ACol, int32_t ARow) = 0;
  // The rows of the selection's rectangle become the selected rows.
  virtual void SelectionToRowSelect() = 0;
  // The left button went down in the grid and is held.
  virtual bool LeftButtonHeld() const = 0;
  // The point lies on an edge that sizes a column or row, or on the node
  // glyph of row ARow.
  virtual bool OnSizingEdge(int32_t X, int32_t Y) = 0;
  virtual bool OnNodeGlyph(int32_t ARow, int32_t X) = 0;
  // Painting held back while several changes are made, and let go.
  virtual void HoldUpdates() = 0;
  virtual void ReleaseUpdates() = 0;
  // The base grid's handling of the left press, at most once per press.
  virtual void BaseLeftPress(TShiftState Shift, int32_t X, int32_t Y) = 0;
  virtual void CarryColumn(int32_t FromIndex, int32_t ToIndex) = 0;
  virtual void CarryRow(int32_t FromIndex, int32_t ToIndex) = 0;

  // ---- Drawing.
  virtual void RedrawRow(int32_t ARow) = 0;
  virtual void RedrawCol(int32_t ACol) = 0;
  // The inverted line that follows a fixed border being sized; drawn twice
  // at one place it is gone.
  virtual void ToggleColSizingLine(int32_t X) = 0;
  virtual void ToggleRowSizingLine(int32_t Y) = 0;
  virtual void RedrawCell(int32_t ACol, int32_t ARow) = 0;
  // The pointer's shape over the cells (nullptr: the control's own).
  virtual void ShowPointerShape(const QCursor* Shape) = 0;
  // The control's Cursor set by the grid itself (no end of a header
  // selection mode, as a change from outside is).
  virtual void SetCursorAsGrid(TCursor Value) = 0;
  // The link of the mini-HTML Text of cell (ACol, real RC, ARow) under the
  // point (X, Y), measured as the cell draws it within CellR (its
  // rectangle, moved as a scrolling cell draws it).
  virtual void CellLinkHit(int32_t ACol, int32_t RC, int32_t ARow, const String& Text, const TRect& CellR, int32_t X,
                           int32_t Y, THTMLDrawResult& Hit) = 0;

  // ---- Events and hooks of the grid.
  virtual void DoClickCell(int32_t ARow, int32_t ACol) = 0;
  virtual void DoCheckBoxClick(int32_t ACol, int32_t ARow, bool State) = 0;
  virtual void DoButtonClick(int32_t ACol, int32_t ARow) = 0;
  virtual void DoCellScroll(int32_t ACol, int32_t ARow, int32_t AMax, int32_t AMin, int32_t APos) = 0;
  virtual void SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) = 0;
  virtual void DoStartBlockFocus() = 0;
  virtual void DoEndBlockFocus() = 0;
  // An anchor of a mini-HTML cell entered and left (OnAnchorEnter,
  // OnAnchorExit), and the hint OnAnchorHint makes of one; the hint shown
  // for an anchor last.
  virtual void AnchorEntered(int32_t ARow, int32_t ACol, const String& Anchor) = 0;
  virtual void AnchorLeft(int32_t ARow, int32_t ACol, const String& Anchor) = 0;
  virtual void AskAnchorHint(int32_t ARow, int32_t ACol, String& Hint) = 0;
  virtual String AnchorHintShown() const = 0;
  virtual void SetAnchorHintShown(const String& Hint) = 0;
  // OnColumnSize: whether column ACol may be sized.
  virtual void AskColumnSize(int32_t ACol, bool& Allow) = 0;
  // OnColumnMove (OnRowMove): whether the column (row) may be carried;
  // OnColumnMoving (OnRowMoving): whether it may drop at Index.
  virtual void AskCarry(bool Columns, int32_t Index, bool& Allow) = 0;
  virtual void AskDrop(bool Columns, int32_t Index, bool& Allow) = 0;
  // A fixed column or row sized by its border: the end events, and the
  // width OnUpdateColumnSize makes of AWidth (false without a handler).
  virtual void FixedColumnSized(int32_t ACol) = 0;
  virtual bool UpdateColumnSize(int32_t ACol, int32_t& AWidth) = 0;
  virtual void FixedRowSized(int32_t ARow) = 0;
  // The release ends a sizing: it is no click on the header (no sort).
  virtual void ReleaseEndsSizing() = 0;
  // The drag timer the base grid runs while a column or row is carried.
  virtual void StopDragTimer() = 0;

protected:
  ~IGridMouseHost() = default;
};
