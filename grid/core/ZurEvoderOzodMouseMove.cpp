// The mouse moving over the grid, with or without a button held: the hover
// highlights of rows, fixed cells, cell buttons and links, the pop-up tool
// bar, the borders of fixed columns and rows that may be sized, the
// selection mode the next press over the fixed cells takes, the link
// cursor and anchor events, and the sizing events with their size hint.
// The base grid's own range selection and sizing run in the middle.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/base/GridBehaviour.h"
#include "platform/RectHit.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HTMLHintWindow.h"
#include "grid/core/RurGridPopup.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"

#include <QScopeGuard>

#include <cmath>
#include <cstdlib>

namespace {

// The size hint's widest line.
constexpr int32_t SizeHintMaxWidth = 200;

} // namespace

// The pop-up and the grid share one free-notification link, which is only
// ever added (see TRurGridPopup::SetGrid).
void TZurEvoderOzod::SetPopupToolBar(TRurGridPopup* Value)
{
  FPopupToolBar = Value;
  if (Value)
    Value->FreeNotification(this);
}

// Each highlight remembers where it was last drawn and repaints only when the mouse reaches
// another place: the old one to clear it, the new one to show it. A move within one cell therefore
// costs no painting.
void TZurEvoderOzod::HoverCells(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  const bool OverCell = ACol >= 0 && ARow >= 0;
  // Off the cells the last row stays highlighted; MouseLeave is what clears it. Moving from row 3
  // to row 4 repaints row 4, then row 3, unless row 3 no longer exists.
  if (OverCell && !(ComponentState() & csDesigning) && HoverRow() && ARow != FHoverRowIdx) {
    const int32_t Old = FHoverRowIdx;
    FHoverRowIdx = ARow;
    RepaintRow(ARow);
    if (Old >= 0 && Old < RowCount())
      RepaintRow(Old);
  }

  if (FHoverFixedCells != hfNone && !FNoMouseLeave) {
    auto InFixed = [this](int32_t C, int32_t R) { return C >= 0 && R >= 0 && (R < FixedRows() || C < FixedCols()); };
    const int32_t OldC = FHoverFixedX, OldR = FHoverFixedY;
    if (OldC != ACol || OldR != ARow) {
      // Stored even when the cell is not a fixed one or is -1, so that coming back to the same
      // fixed cell counts as a change and lights it again.
      FHoverFixedX = ACol;
      FHoverFixedY = ARow;
      if (InFixed(OldC, OldR))
        RepaintCell(OldC, OldR);
      if (InFixed(ACol, ARow))
        RepaintCell(ACol, ARow);
    }
  }

  if (FLook == glListView && (FHotFixedCell.X != ACol || FHotFixedCell.Y != ARow)) {
    auto InFixed = [this](const TPoint& P) { return P.X >= 0 && P.Y >= 0 && (P.X < FixedCols() || P.Y < FixedRows()); };
    if (InFixed(FHotFixedCell))
      RepaintCell(FHotFixedCell.X, FHotFixedCell.Y);
    FHotFixedCell = TPoint{ACol, ARow};
    if (InFixed(FHotFixedCell))
      RepaintCell(ACol, ARow);
  }

  bool OnButton = false;
  if (OverCell) {
    const int32_t RC = RemapCol(ACol);
    // The whole button or expand mark counts, not the cell around it, so this can change while the
    // mouse stays in one cell.
    OnButton = (HasButton(RC, ARow) && PointInRect(ButtonRect(ACol, ARow), X, Y)) ||
               (HasExpand(RC, ARow) && PointInRect(ExpandRect(RC, ARow), X, Y));
  }
  // Going straight from one button to another repaints both cells; leaving for plain ground
  // repaints the old one only. An X of -1 means no button is lit.
  if (OnButton && (FHoverButton.X != ACol || FHoverButton.Y != ARow)) {
    const TPoint Old = FHoverButton;
    FHoverButton = TPoint{ACol, ARow};
    if (Old.X >= 0)
      RepaintCell(Old.X, Old.Y);
    RepaintCell(ACol, ARow);
  } else if (!OnButton && FHoverButton.X != -1) {
    const TPoint Old = FHoverButton;
    FHoverButton = TPoint{-1, -1};
    RepaintCell(Old.X, Old.Y);
  }
}

// The handle is a square in the bottom right corner of the selection's last cell, 6 pixels wide at
// scale 1 and 9 at scale 1.5. With the cell's corner at 200, 100 it starts at 194, 94.
bool TZurEvoderOzod::OnSelectionHandle(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  if (!SelectionResizer() || !SelectionRectangle())
    return false;
  const TGridRect S = Selection();
  TRect R = CellRect(S.Right, S.Bottom);
  // A drop-down button that is always visible fills the right end of the cell, so the handle moves
  // left by the button's width.
  if (ACol >= FixedCols() && ARow >= FixedRows() && FControlLook->DropDownAlwaysVisible() &&
      HasCombo(RemapCol(ACol), ARow, edNone))
    R.Right -= static_cast<int32_t>(std::lround(SettingOr("ControlLook.DropDownButtonWidth", 16) * FDPIScale));
  const auto Grip = static_cast<int32_t>(std::lround(6 * FDPIScale));
  const TRect H{R.Right - Grip, R.Bottom - Grip, R.Right, R.Bottom};
  return PointInRect(H, X, Y);
}

void TZurEvoderOzod::SizingEventsAndHint(int32_t X, int32_t Y)
{
  const TGridState State = GridState();
  // Column sizing wins over row sizing, so at most one kind is reported for a move.
  const bool ColSizing = State == gsColSizing || FMouse->SizingFixedCol();
  const bool RowSizing = !ColSizing && (State == gsRowSizing || FMouse->SizingFixedRow());
  if (!ColSizing && !RowSizing)
    return;
  int32_t MC = -1, MR = -1;
  MouseToCell(X, Y, MC, MR);
  int32_t Size = 0, HintCol = 0, HintRow = 0;
  // For the fixed column or row the size comes from FMouse, and the hint stays at cell 0, 0, as
  // HintCol and HintRow keep their zeros.
  if (FMouse->SizingFixedCol()) {
    Size = FMouse->SizeFixedX();
    if (OnColumnSizing)
      OnColumnSizing(this, 0, Size);
  } else if (FMouse->SizingFixedRow()) {
    Size = FMouse->SizeFixedY();
    if (OnRowSizing)
      OnRowSizing(this, 0, Size);
  } else if (ColSizing) {
    // An FColclicked of -1 means the last column, measured in row 0; the event still receives the
    // -1. The size is the mouse's distance from the column's left edge less Clickposdx: left edge
    // 100, X 180 and Clickposdx 5 give 75.
    const int32_t C = FColclicked == -1 ? ColCount() - 1 : FColclicked;
    const int32_t R = FColclicked == -1 ? 0 : std::max(0, MR);
    Size = X - CellRect(C, R).Left - Clickposdx;
    HintCol = C;
    HintRow = R;
    if (OnColumnSizing)
      OnColumnSizing(this, FColclicked, Size);
  } else {
    const int32_t R = FRowclicked == -1 ? RowCount() - 1 : FRowclicked;
    const int32_t C = FRowclicked == -1 ? 0 : std::max(0, MC);
    Size = Y - CellRect(C, R).Top - Clickposdy;
    HintCol = C;
    HintRow = R;
    if (OnRowSizing)
      OnRowSizing(this, FRowclicked, Size);
  }
  // The events above are raised whether or not the hint can be shown.
  if (!(FHintShowSizing || (ComponentState() & csDesigning)) || !FScrollHintWnd)
    return;
  const String Text = (ColSizing ? QStringLiteral("cw=<b>") : QStringLiteral("rh=<b>")) + QString::number(Size) +
                      QStringLiteral("</b>");
  const TRect Cell = CellRect(HintCol, HintRow);
  // The hint window is placed in screen coordinates, at the top left corner of the cell being
  // sized.
  const TPoint P = ClientToScreen(TPoint{Cell.Left, Cell.Top});
  const TRect T = FScrollHintWnd->CalcHintRect(SizeHintMaxWidth, Text);
  FScrollHintWnd->SetColor(FHintColor);
  FScrollHintWnd->ActivateHint(TRect{P.X, P.Y, P.X + T.Width(), P.Y + T.Height()}, Text);
  FScrollHintShow = true;
}

// Hover and drag handling run before the base, while sizing events, scroll correction and the
// selection event follow it, because they report what the base has just changed.
void TZurEvoderOzod::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  if (CMDesignHitTest(X, Y))
    return;
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const bool OverCell = ACol >= 0 && ARow >= 0;

  // While the button is down the move should extend the range, not edit, so editing is switched
  // off unless an editor is already open. A double click switches it on again.
  if (FMouseDownMove && FMouseActions->RangeSelectAndEdit() && (Options() & EditingOption) && !EditorMode())
    SetOptions(Options() & ~EditingOption);
  FMouse->TouchScrollMove(X, Y);

  // Kept so that the end of the method can tell whether anything in this move changed the
  // selection, and raise the change once for the whole move.
  const TGridRect AtEntry = Selection();
  if (GridState() == gsSelecting && SelectionRectangle() && !(FMouse->SizeSelection() == AtEntry))
    FMouse->NoteSizeSelection(AtEntry);

  FMouse->HoverPopupToolBar(ACol, ARow);
  HoverCells(ACol, ARow, X, Y);
  if (OverCell && !(ComponentState() & csDesigning))
    FMouse->CellScrollBarFollow(ACol, ARow);
  HoverButtonsFollow(ACol, ARow, X, Y);
  FMouse->HeaderSelectDrag(ACol, ARow, Y);
  FMouse->FindFixedBorders(X, Y, OverCell);
  FMouse->FixedSizingLines(X, Y);
  // Found before the drag and the selection mode, which both need it: a press on the handle
  // resizes the selection and must not start a drag.
  const bool OnHandle = OnSelectionHandle(ACol, ARow, X, Y);
  StartSelectionDrag(ACol, ARow, X, Y, OnHandle);

  // Set when the selection mode or a link has chosen a cursor; otherwise the grid's own cursor
  // comes back, though not in the middle of sizing or selecting.
  bool CursorSet = false;
  if (!(ComponentState() & csDesigning)) {
    // A size set at the release is then the operator's (see ColWidthsChanged).
    if (GridState() == gsColSizing)
      FColSized = true;
    else if (GridState() == gsRowSizing)
      FRowSized = true;
    FMouse->MoveFeedback(ACol, ARow, X, Y, Clickposx, Clickposy);
    CursorSet = FMouse->SetSelectMode(ACol, ARow, X, Y, OnHandle);
  }
  if (FMouse->HoverLinks(X, Y))
    CursorSet = true;
  if (!CursorSet && GridState() == gsNormal)
    FMouse->RestoreGridCursor();

  HintFollowsMouse(X, Y);

  // Marks the selection as it stands before the base extends it, and only when it differs from the
  // one marked last.
  if (GridState() == gsSelecting && SelectionRectangle() && !(Selection() == FMoveSelection)) {
    InvalidateGridRect(Selection());
    FMoveSelection = Selection();
  }

  // The split cursor the base shows over a sizing edge is the grid's own
  // change: it keeps the selection mode found above.
  Invokedchange = true;
  TBaseGrid::MouseMove(Shift, X, Y);
  Invokedchange = false;

  // The base may have scrolled sideways during the selection. The old left column is put back,
  // except while a column is moved, which needs the scrolling.
  if (FNavigation->KeepHorizScroll() && FMouseDownMove && GridState() != gsColMoving && LeftCol() != FOldKeepLeftCol) {
    BeginUpdate();
    SetLeftCol(FOldKeepLeftCol);
    EndUpdate();
  }

  SizingEventsAndHint(X, Y);

  // Paints at once, so the feedback of a moving column or row keeps up with the mouse.
  if (FEnhRowColMove && (GridState() == gsColMoving || GridState() == gsRowMoving))
    Update();

  const TGridRect Now = Selection();
  if (!(Now == AtEntry))
    SelectionChanged(Now.Left, Now.Top, Now.Right, Now.Bottom);
  WMSetCursor(X, Y);
}
