#pragma once
// What the mouse does to a grid with a button held, besides selecting:
// touch-style scrolling that follows the finger and flicks on, sizing the
// fixed columns and rows by their borders, carrying a column or row to
// another place (its picture or drag button follows the mouse, arrows mark
// the drop, the screen cursor says whether it may drop there), and the one
// scroll bar shown over a cell that scrolls its own contents; and panning
// with the middle button, which moves the view or the cursor towards the
// pointer while the press point stays marked; and selecting whole rows and
// columns by pressing and dragging over their headers.
//
// The grid owns one of these for its life and keeps its press, move and
// release handling; each step of those that belongs here is handed over.
// This part keeps the state of what it does (the touch and flick, the
// fixed border under the mouse and the one being sized, the carried column
// or row with its windows, the cell scroll bar, the panning, the header
// selection and the selection mode the next press takes, the cell the tool
// bar was shown over). It reaches the grid only
// through IGridMouseHost, which the grid implements. Display columns and
// rows unless a name says real. Main thread only.
#include "grid/base/RurTypes.h"
#include "grid/core/GridEnums.h"
#include "grid/core/GridMouseHost.h"
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"
#include "platform/GridTypes.h"
#include "platform/VirtualKeys.h"
#include "rtl/Types.h"

#include <array>
#include <cstdint>
#include <memory>

class TArrowWindow;
class TCanvas;
class THeaderDragButton;
class TScrollBar;
class TTimer;
class TNoActiveForm;

class TGridMouse {
public:
  explicit TGridMouse(IGridMouseHost& AHost);
  ~TGridMouse();
  TGridMouse(const TGridMouse&) = delete;
  TGridMouse& operator=(const TGridMouse&) = delete;

  // ---- The windows of a carry: the drop arrows and the header drag button,
  // made on first need (children of the grid); the floating picture of
  // carried or dragged cells, owned here (nullptr frees it).
  TArrowWindow* MoveArrow(TArrowDirection Dir);
  THeaderDragButton* MoveButton();
  TColor ArrowColor();
  void SetArrowColor(TColor Value);
  TNoActiveForm* MoveForm() const { return FMoveForm.get(); }
  void SetMoveForm(TNoActiveForm* Value);

  // ---- The press steps: true when the press is done with.
  bool TouchScrollPress(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift);
  bool FixedSizingPress(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  // The column (row) a press on a header would carry, and where in its cell
  // the press was.
  void NoteMoveCell(int32_t ACol, int32_t ARow, const TRect& CellR, int32_t X, int32_t Y);
  // No drop target yet for the press begun.
  void ForgetMoveTarget() { FMoveColInd = FMoveRowInd = -1; }

  // ---- The move steps. PressX, PressY: where the left press was.
  void TouchScrollMove(int32_t X, int32_t Y);
  void CellScrollBarFollow(int32_t ACol, int32_t ARow);
  // The fixed border under the mouse that a press would size.
  void FindFixedBorders(int32_t X, int32_t Y, bool OverCell);
  void ForgetFixedBorders() { FSizeFixed = FSizeFixedR = false; }
  void FixedSizingLines(int32_t X, int32_t Y);
  void MoveFeedback(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, int32_t PressX, int32_t PressY);

  // ---- The release steps: a touch ends as a tap, a flick or a slow scroll.
  void TouchScrollRelease(int32_t X, int32_t Y);
  void FixedSizingRelease(int32_t X, int32_t Y);
  // A carried column or row dropped (or refused) at the release; true when
  // one was carried.
  bool MoveByDragRelease(int32_t ACol, int32_t ARow);
  // The window lost the mouse: a carried column or row is put down where it
  // came from.
  void WMCancelMode();
  void HideMoveArrows();

  // ---- State as the grid reports it.
  int32_t MoveCell() const { return Movecell; }
  int32_t MoveColIndex() const { return FMoveColInd; }
  int32_t MoveRowIndex() const { return FMoveRowInd; }
  bool SizeFixedCol() const { return FSizeFixed; }
  bool SizeFixedRow() const { return FSizeFixedR; }
  bool SizingFixedCol() const { return FSizingFixed; }
  bool SizingFixedRow() const { return FSizingFixedR; }
  int32_t SizeFixedX() const { return FSizeFixedX; }
  int32_t SizeFixedY() const { return FSizeFixedY; }
  bool TouchScrolling() const { return FScrollStart; }
  int32_t FlickStepsLeft() const { return FScrollSteps; }
  TScrollBar* CellScrollBar() const { return FScrollBar; }
  TPoint CellScrollBarCell() const { return TPoint{FScrollCol, FScrollRow}; }

  // ---- Panning with the middle button: the press point is the anchor;
  // every 10 ms the view (waScroll) or the cursor moves one step towards
  // the pointer while it is more than 5 pixels away.
  void StartPanning(int32_t X, int32_t Y);
  void StopPanning();
  void PanStep(const TPoint& P);
  bool Panning() const { return FWheelPan; }
  const TPoint& PanAnchor() const { return FWheelPanPos; }
  int32_t PanCursor() const { return FPanCursor; }
  // The anchor mark, drawn within the grid's paint (nullptr: have it
  // painted).
  void DrawIntelliFocusPoint(TCanvas* ACanvas);

  // ---- Whole rows and columns selected from their headers. The mode the
  // next press over the fixed cells takes is found as the mouse moves
  // (true when it marks the cursor as the grid's); a press on a row header
  // (column header) in the row (column) mode selects the row (column) and
  // starts a drag that selects more of them, scrolling at the edges.
  bool SetSelectMode(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, bool OnHandle);
  TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
  void ForgetSelectMode() { FMouseSelectMode = msNormal; }
  void HeaderSelectPress(int32_t ACol, int32_t ARow, TShiftState Shift);
  void HeaderSelectDrag(int32_t ACol, int32_t ARow, int32_t Y);
  // A whole-row selection begun by the grid's own press, from row From.
  void StartHeaderSelect(int32_t From) { FMouseSelectStart = From; }
  void SetSelectionKeepView(const TGridRect& R);
  // The release: the mode and the drag are over.
  void EndHeaderSelect()
  {
    FMouseSelectMode = msNormal;
    FMouseSelectStart = -1;
    FRowScrolledUp = false;
  }
  // The selection a range drag has reached.
  void NoteSizeSelection(const TGridRect& R);
  const TGridRect& SizeSelection() const { return FSizeSelection; }

  // ---- Links under the mouse: the link cursor, the hovered link of a
  // mini-HTML cell underlined, the anchor events; true when the cursor
  // became the link cursor.
  bool HoverLinks(int32_t X, int32_t Y);
  const String& HoverAnchor() const { return FHoverAnchor; }
  int32_t HoverLink() const { return FHoverlink; }
  // The cell (display column) whose link HoverLink numbers.
  TPoint HoverLinkCell() const { return FHoverCell; }
  // The cursor the grid set over what asked for it, undone when the mouse
  // leaves that; the cursor before it.
  void SetGridCursor(TCursor Value);
  void RestoreGridCursor();
  TCursor CursorBeforeGrid() const { return FOldCursor; }
  // The application set the grid's cursor: that one is restored from now
  // on, and the grid's own is no longer up.
  void KeepApplicationCursor(TCursor Value)
  {
    FOldCursor = Value;
    FGridSetCursor = false;
  }

  // ---- The pop-up tool bar over the active cell, or over the cell under
  // the mouse (the fixed ones too unless PopupToolBarMode says otherwise).
  void HoverPopupToolBar(int32_t ACol, int32_t ARow);

private:
  void PlaceColumnArrows(int32_t ACol, int32_t ARow);
  void PlaceRowArrows(int32_t ACol, int32_t ARow);
  void TouchTap(int32_t ACol, int32_t ARow);
  void ScrollTimerProc();
  void SetPanCursor(int32_t Kind);
  void EraseIntelliFocusPoint();

  IGridMouseHost& H;
  // The touch scroll: where and when the press was, the view then, and the
  // flick that goes on after a quick release.
  bool FScrollStart = false;
  TPoint ptdown{-1, -1};
  int32_t FTopDown = 0;
  int32_t FLeftRight = 0;
  uint32_t FTimeStart = 0; // ms, TimeGetTime
  int32_t FScrollSteps = 0;
  int32_t FScrollDelta = 0;
  bool FScrollVert = true;
  bool FScrollEnd = false;
  std::unique_ptr<TTimer> FScrollTimer;
  // A fixed border under the mouse, and the one being sized with its line.
  bool FSizeFixed = false;
  bool FSizeFixedR = false;
  bool FSizingFixed = false;
  bool FSizingFixedR = false;
  int32_t FSizeFixedX = 0;
  int32_t FSizeFixedY = 0;
  int32_t FSizingFixedCol = 0;
  int32_t FSizingFixedRow = 0;
  // The carried column or row, the press's place in its cell, the drop
  // target, and the windows that show the carry.
  int32_t Movecell = -1;
  int32_t MoveOfsX = 0;
  int32_t MoveOfsY = 0;
  int32_t FMoveColInd = -1;
  int32_t FMoveRowInd = -1;
  std::array<TArrowWindow*, 4> FMoveArrows{}; // children owned by the grid
  THeaderDragButton* FMoveButton = nullptr;   // a child owned by the grid
  std::unique_ptr<TNoActiveForm> FMoveForm;
  // The scroll bar over a cell with its own range, and that cell (real
  // column).
  TScrollBar* FScrollBar = nullptr; // a child owned by the grid
  int32_t FScrollCol = -1;
  int32_t FScrollRow = -1;
  bool FCellBarPlacing = false;
  // The panning: its anchor, its timer, the direction cursor shown, and
  // whether hints were on before (they are off while it runs).
  bool FWheelPan = false;
  TPoint FWheelPanPos{0, 0};
  std::unique_ptr<TTimer> FPanTimer;
  int32_t FPanCursor = 0;
  bool FPanHintsWere = false;
  // The selection mode, the row or column a header drag started from (-1
  // when none), a row drag scrolled up into the fixed rows, and the
  // selection a drag reached.
  TMouseSelectMode FMouseSelectMode = msNormal;
  int32_t FMouseSelectStart = -1;
  bool FRowScrolledUp = false;
  TGridRect FSizeSelection{-1, -1, -1, -1};
  // The link under the mouse (its cell, its index within the cell's text,
  // its anchor), and the cursor the grid set over one.
  TPoint FHoverCell{-1, -1};
  int32_t FHoverlink = -1;
  String FHoverAnchor;
  TCursor FOldCursor = 0; // crDefault
  bool FGridSetCursor = false;
  // The cell the pop-up tool bar was last shown over.
  TGridCoord FToolBarPopupCell{-1, -1};
};
