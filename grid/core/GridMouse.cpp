// What the mouse does with a button held, besides selecting: touch-style
// scrolling, sizing the fixed columns and rows, carrying a column or row,
// the scroll bar over a cell that scrolls its own contents, panning with
// the middle button, selecting whole rows and columns from the headers, and
// the links under the mouse with the cursor the grid sets over them, and the
// pop-up tool bar that follows the mouse over the cells.
#include "grid/core/GridMouse.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridEnums.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/core/RurGridPopup.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/ScrollBar.h"
#include "platform/Timer.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A flick: rows (columns) it scrolls on, one per tick.
constexpr int32_t CarryFlickSteps = 10;
// Ten steps at one per 10 ms tick: the run after a flick lasts about a tenth of a second.
constexpr uint32_t CarryFlickTickMs = 10;
// A release sooner than this after the press, having scrolled, is a flick.
constexpr uint32_t CarryFlickWithinMs = 500;
constexpr int32_t CarryCellBarWidth = 17;
// What the arrows and a click beside the thumb of a cell's scroll bar move.
constexpr int32_t CellBarLineStep = 10;
constexpr int32_t CellBarPageStep = 100;

// The carry is known by the grid's own state, not by a flag here, so putting the grid back to
// gsNormal is what ends it.
bool CarryingState(TGridState S) { return S == gsColMoving || S == gsRowMoving; }

// PanStep moves at most one row and one column per tick, so this interval alone sets the speed.
// The distance from the anchor does not change it.
constexpr int32_t PanInterval = 10; // ms
// Offsets from -5 to 5 count as standing still; the sixth pixel starts the pan.
constexpr int32_t PanDeadZone = 5;  // pixels either way of the anchor
constexpr int32_t PanMarkSize = 32;

// The order is tied to the Dirs table in SetPanCursor, which is indexed by the kind less
// PanNeutral. PanNeutral must stay first, and 0 stays outside the range because it means no pan
// cursor at all.
enum : int32_t {
  PanNeutral = 8000,
  PanDown,
  PanLeft,
  PanRight,
  PanUp,
  PanUpRight,
  PanUpLeft,
  PanDownRight,
  PanDownLeft
};

// Takes signs rather than distances. Y grows downward on the screen, so a negative Dy points up:
// (1, -1) gives PanUpRight.
int32_t PanCursorFor(int32_t Dx, int32_t Dy)
{
  if (Dy < 0)
    return Dx < 0 ? PanUpLeft : Dx > 0 ? PanUpRight : PanUp;
  if (Dy > 0)
    return Dx < 0 ? PanDownLeft : Dx > 0 ? PanDownRight : PanDown;
  return Dx < 0 ? PanLeft : Dx > 0 ? PanRight : PanNeutral;
}

// A small filled triangle pointing (Dx, Dy) at distance R from the centre.
void PanArrow(QPainter& P, QPointF Centre, int Dx, int Dy, double R)
{
  // Dividing by the length keeps a diagonal arrow as far out as a straight one: (1, -1) becomes
  // about (0.71, -0.71). The direction must not be (0, 0), which would divide by zero; PanPicture
  // passes only real directions.
  const double L = std::hypot(Dx, Dy);
  const QPointF Dir(Dx / L, Dy / L), Side(-Dir.y(), Dir.x());
  const QPointF Tip = Centre + Dir * R;
  // With R at 11 the tip lies 11 from the centre and the base 6, which keeps the 8 wide triangle
  // inside the ring of radius 13.
  const QPointF Base = Centre + Dir * (R - 5);
  P.drawPolygon(QPolygonF({Tip, Base + Side * 4, Base - Side * 4}));
}

// The anchor mark and the cursors: a ring with arrows for the directions
// the pan can go (the mark) or goes (a cursor); a dot when it stands.
QPixmap PanPicture(bool Vertical, bool Horizontal, int Dx, int Dy, bool Mark)
{
  QPixmap Pix(PanMarkSize, PanMarkSize);
  Pix.fill(Mark ? Qt::white : Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  const QPointF C(PanMarkSize / 2.0, PanMarkSize / 2.0);
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(Mark ? Qt::white : QColor(255, 255, 255, 200));
  P.drawEllipse(C, 13, 13);
  P.setBrush(Qt::black);
  // The mark has its dot whatever the directions; a cursor has it only when nothing moves, as the
  // arrow takes its place otherwise.
  if (Mark || (Dx == 0 && Dy == 0))
    P.drawEllipse(C, 2, 2);
  if (Mark) {
    if (Vertical) {
      PanArrow(P, C, 0, -1, 11);
      PanArrow(P, C, 0, 1, 11);
    }
    if (Horizontal) {
      PanArrow(P, C, -1, 0, 11);
      PanArrow(P, C, 1, 0, 11);
    }
  } else if (Dx != 0 || Dy != 0) {
    PanArrow(P, C, Dx, Dy, 11);
  }
  return Pix;
}

} // namespace

TGridMouse::TGridMouse(IGridMouseHost& AHost) : H(AHost) {}

TGridMouse::~TGridMouse() = default;

// ---------------------------------------------------------------- windows

TArrowWindow* TGridMouse::MoveArrow(TArrowDirection Dir)
{
  // The slot is taken by reference, so a window made on first use is stored in the array and
  // serves the later carries too.
  TArrowWindow*& A = FMoveArrows[Dir];
  if (!A)
    A = new TArrowWindow(&H.MouseGrid(), Dir);
  return A;
}

// The up arrow answers for all four, since SetArrowColor gives them one colour. Asking creates
// that window if there is none yet.
TColor TGridMouse::ArrowColor() { return MoveArrow(arrUp)->Color(); }

void TGridMouse::SetArrowColor(TColor Value)
{
  for (const TArrowDirection Dir : {arrUp, arrDown, arrLeft, arrRight})
    MoveArrow(Dir)->SetColor(Value);
}

THeaderDragButton* TGridMouse::MoveButton()
{
  if (!FMoveButton) {
    FMoveButton = new THeaderDragButton(&H.MouseGrid());
    FMoveButton->SetParent(&H.MouseGrid());
  }
  return FMoveButton;
}

// Takes ownership of the form and lets go of the one held before. While a form is held,
// MoveFeedback moves it along and does not make a picture of the cells.
void TGridMouse::SetMoveForm(TNoActiveForm* Value) { FMoveForm.reset(Value); }

void TGridMouse::HideMoveArrows()
{
  // Goes over the slots directly and not through MoveArrow, which would create the missing windows
  // just to hide them.
  for (TArrowWindow* A : FMoveArrows)
    if (A)
      A->Hide();
}

// ---------------------------------------------------------------- press

bool TGridMouse::TouchScrollPress(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift)
{
  TBaseGrid& G = H.MouseGrid();
  // False leaves the press to the caller's other handling. That goes for the cell that is already
  // current, for an open editor, for the fixed rows and for a press with Shift.
  if (!H.MouseSettings().TouchScroll() || G.EditorMode() || (G.Col() == ACol && G.Row() == ARow) ||
      ARow < H.FixedRowCount() || (Shift & ssShift))
    return false;
  H.DoClickCell(ARow, ACol);
  FTimeStart = TimeGetTime();
  ptdown = TPoint{X, Y};
  // TouchScrollMove works out each position from this starting view and the press point, not from
  // the previous move, so rounding to whole rows does not add up. The release compares with it to
  // tell a scroll from a tap.
  FTopDown = G.TopRow();
  FLeftRight = G.LeftCol();
  FScrollStart = true;
  // Taking the steps away stops a flick that is still running: ScrollTimerProc finds none left and
  // switches its timer off.
  FScrollSteps = 0;
  if (G.Options() & GridOptionBit(goRowSelect)) {
    // Ctrl toggles this row and leaves the other selected rows alone; a plain press drops them and
    // makes this row the current one.
    if (Shift & ssCtrl) {
      H.SetRowSelect(ARow, !H.RowIsSelected(ARow));
    } else {
      H.ClearRowSelection();
      H.SetCurrentRow(ARow);
    }
  }
  H.BaseLeftPress(Shift, X, Y);
  // With the capture the moves and the release still arrive when the pointer leaves the grid.
  // TouchScrollRelease gives it back.
  G.SetMouseCapture(true);
  return true;
}

bool TGridMouse::FixedSizingPress(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  TBaseGrid& G = H.MouseGrid();
  const bool Here = ACol >= 0 && ARow >= 0 && !(G.ComponentState() & csDesigning);
  // Relies on FindFixedBorders having run for this pointer position, as it sets FSizeFixed and
  // FSizeFixedR. Where a column border and a row border are both in reach, the column is sized.
  if (FSizeFixed) {
    FSizingFixed = true;
    FSizeFixedX = X;
    // The line is toggled, so its place must be remembered in FSizeFixedX: FixedSizingLines
    // toggles it there again to take it away.
    H.ToggleColSizingLine(X);
    int32_t Left = 0;
    for (int32_t I = 0; I < H.FixedColCount(); ++I) {
      // Left moves on by the width and one pixel for the line. Widths 20 and 30 put the borders at
      // 20 and 51, so a press at X 50 picks column 1.
      const int32_t Right = Left + G.ColWidths(I);
      if (std::abs(Right - X) < 3 && Here)
        FSizingFixedCol = I;
      Left = Right + 1;
    }
    return true;
  }
  if (FSizeFixedR) {
    FSizingFixedR = true;
    FSizeFixedY = Y;
    H.ToggleRowSizingLine(Y);
    int32_t Top = 0;
    for (int32_t I = 0; I < H.FixedRowCount(); ++I) {
      const int32_t Bottom = Top + G.RowHeights(I);
      if (std::abs(Bottom - Y) < 3 && Here)
        FSizingFixedRow = I;
      Top = Bottom + 1;
    }
    return true;
  }
  return false;
}

void TGridMouse::NoteMoveCell(int32_t ACol, int32_t ARow, const TRect& CellR, int32_t X, int32_t Y)
{
  // One field holds a column or a row, and the grid's state tells later which it is. It stays -1
  // for the corner and for the body cells, and MoveFeedback carries nothing then.
  Movecell = -1;
  if (ACol >= H.FixedColCount() && ARow < H.FixedRowCount())
    Movecell = ACol;
  else if (ACol < H.FixedColCount() && ARow >= H.FixedRowCount())
    Movecell = ARow;
  // The grip within the cell, so that what is carried hangs from the point where it was taken. A
  // cell at 100 pressed at 112 gives 12; with the pointer at 300 the picture is placed at 288.
  MoveOfsX = X - CellR.Left;
  MoveOfsY = Y - CellR.Top;
}

// ---------------------------------------------------------------- move

void TGridMouse::TouchScrollMove(int32_t X, int32_t Y)
{
  if (!FScrollStart)
    return;
  TBaseGrid& G = H.MouseGrid();
  // Positive when the pointer has gone up or left, which brings later rows or columns into view.
  // Pressed at Y 200 and now at 140 with rows 20 high, DY is 60 and the top row goes from 10 to
  // 13.
  const int32_t DY = ptdown.Y - Y, DX = ptdown.X - X;
  // One axis scrolls at a time, the one with the longer way; a tie goes to the rows.
  if (std::abs(DX) > std::abs(DY)) {
    // Nothing scrolls when all columns fit, and the test for a positive default width guards the
    // division below. The rows are treated alike.
    if (G.VisibleColCount() + H.FixedColCount() < G.ColCount() && G.DefaultColWidth() > 0)
      G.SetLeftCol(std::max(H.FixedColCount(), DX / G.DefaultColWidth() + FLeftRight));
  } else if (G.VisibleRowCount() + H.FixedRowCount() < G.RowCount() && G.DefaultRowHeight() > 0) {
    G.SetTopRow(std::max(H.FixedRowCount(), DY / G.DefaultRowHeight() + FTopDown));
  }
}

void TGridMouse::CellScrollBarFollow(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.MouseGrid();
  // Two column numbers are in use from here: RC asks about the cell's contents, while ACol, the
  // column as displayed, finds its rectangle.
  const int32_t RC = H.RemapCol(ACol);
  if (!H.CellScrolls(RC, ARow)) {
    if (FScrollBar)
      FScrollBar->Hide();
    return;
  }
  // OnChange has no cell passed to it and reads these two fields, so they must name the cell under
  // the bar before the user can move the thumb.
  FScrollCol = RC;
  FScrollRow = ARow;
  if (!FScrollBar) {
    FScrollBar = new TScrollBar(&G);
    FScrollBar->SetKind(sbVertical);
    FScrollBar->SetVisible(false);
    FScrollBar->SetParent(&G);
    // The bar scrolls the contents of the cell it was last placed over.
    FScrollBar->OnChange = [this](TObject*) {
      if (!FCellBarPlacing && FScrollCol >= 0 && FScrollRow >= 0 &&
          H.CellScrollPosition(FScrollCol, FScrollRow) != FScrollBar->Position()) {
        H.SetCellScrollPosition(FScrollCol, FScrollRow, FScrollBar->Position());
        H.DoCellScroll(FScrollCol, FScrollRow, FScrollBar->Max(), FScrollBar->Min(), FScrollBar->Position());
      }
    };
  }
  // The bar still holds the range of the cell it stood over last: what it
  // clamps on the way is not the new cell's to keep.
  FCellBarPlacing = true;
  // A guard and not a plain assignment at the end, because two returns below would leave the flag
  // set and the bar deaf to the user.
  const auto Placed = qScopeGuard([this] { FCellBarPlacing = false; });
  const int32_t Pos = H.CellScrollPosition(RC, ARow);
  FScrollBar->SetPosition(Pos);
  const TScrollProp Prop = H.CellScrollRange(RC, ARow);
  if (Prop.PageSize >= Prop.Range)
    return;
  const TRect R = G.CellRect(ACol, ARow);
  const int32_t L = G.GridLineWidth();
  // The bar keeps one line width clear of the cell's edges. A cell ending at 200 with lines of 1
  // gives a bar from 182 to 199, 17 wide.
  const TRect Place{R.Right - CarryCellBarWidth - L, R.Top + L, R.Right - L, R.Bottom - L};
  // On further moves over the same cell the bar already stands here, and laying it out again is
  // spared; its position was brought up to date above.
  if (FScrollBar->Visible() && FScrollBar->Left() == Place.Left && FScrollBar->Top() == Place.Top &&
      FScrollBar->Height() == Place.Height())
    return;
  // The arrows step by 10, a click beside the thumb by 100; the thumb
  // shows the cell's page.
  FScrollBar->SetSmallChange(CellBarLineStep);
  FScrollBar->SetLargeChange(CellBarPageStep);
  FScrollBar->SetPageSize(std::max(1, Prop.PageSize));
  // Only now is the range this cell's own, so the position is given again. A position of 300 cut
  // to 100 by the former cell's range takes hold here.
  FScrollBar->SetParams(Pos, 0, Prop.Range);
  FScrollBar->SetBounds(Place.Left, Place.Top, CarryCellBarWidth, Place.Height());
  FScrollBar->SetPosition(Pos);
  FScrollBar->Show();
}

void TGridMouse::FindFixedBorders(int32_t X, int32_t Y, bool OverCell)
{
  TBaseGrid& G = H.MouseGrid();
  // Worked out afresh on each call, since FixedSizingPress trusts these flags when the button goes
  // down.
  FSizeFixed = false;
  if (OverCell && !(G.ComponentState() & csDesigning)) {
    int32_t X0 = 0;
    for (int32_t I = 1; I <= H.FixedColCount(); ++I) {
      const int32_t Border = X0 + G.ColWidths(I - 1);
      // Two pixels either side of the border count. The host is asked only then, and its consent
      // does not help while the setting for sizing fixed columns is off.
      if (std::abs(Border - X) < 3) {
        bool Allow = true;
        H.AskColumnSize(I, Allow);
        FSizeFixed = H.MouseSettings().SizeFixedCol() && Allow;
      }
      X0 += G.ColWidths(I - 1) + 1;
    }
  }
  FSizeFixedR = false;
  if (OverCell && !(G.ComponentState() & csDesigning)) {
    int32_t Y0 = 0;
    for (int32_t I = 1; I <= H.FixedRowCount(); ++I) {
      const int32_t Border = Y0 + G.RowHeights(I - 1);
      // For rows the setting alone decides; the host is not asked.
      if (std::abs(Border - Y) < 3)
        FSizeFixedR = H.MouseSettings().SizeFixedRow();
      Y0 += G.RowHeights(I - 1) + 1;
    }
  }
}

void TGridMouse::FixedSizingLines(int32_t X, int32_t Y)
{
  // Toggling at the old place removes the line and toggling at the new one draws it. The field
  // must change between the two calls, or the old line would stay.
  if (FSizingFixed) {
    H.ToggleColSizingLine(FSizeFixedX);
    FSizeFixedX = X;
    H.ToggleColSizingLine(X);
  }
  if (FSizingFixedR) {
    H.ToggleRowSizingLine(FSizeFixedY);
    FSizeFixedY = Y;
    H.ToggleRowSizingLine(Y);
  }
}

void TGridMouse::PlaceColumnArrows(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.MouseGrid();
  // FMoveColInd still holds the column of the previous call. After a row carry it is 0, so with
  // fixed columns the first call only notes the column and the arrows come with the next move.
  if (FMoveColInd >= H.FixedColCount() && ACol >= 0) {
    // The arrows belong to the header even when the pointer is far below it: row 7 with one fixed
    // row is taken as row 0. Without fixed rows the outer limit also gives row 0.
    const TRect R = G.CellRect(ACol, std::max(0, std::min(ARow, H.FixedRowCount() - 1)));
    // The arrows mark the edge where the column will land. Carrying column 5 over column 3 marks
    // the left edge of 3, over column 8 the right edge of 8.
    const int32_t X = (ACol < Movecell ? R.Left : R.Right) - 5;
    const TPoint Up = G.ClientToScreen(TPoint{X, R.Bottom});
    const TPoint Down = G.ClientToScreen(TPoint{X, R.Top - 8});
    TArrowWindow* U = MoveArrow(arrUp);
    TArrowWindow* D = MoveArrow(arrDown);
    U->SetBounds(Up.X, Up.Y, U->Width(), U->Height());
    D->SetBounds(Down.X, Down.Y, D->Width(), D->Height());
    // A target outside the view has no place to point at, so both arrows hide. The column just
    // after the counted visible ones is still let in.
    const bool Shown = ACol >= H.FixedColCount() && ACol >= G.LeftCol() && ACol <= G.LeftCol() + G.VisibleColCount();
    U->SetVisible(Shown);
    D->SetVisible(Shown);
  }
  FMoveColInd = ACol;
  FMoveRowInd = 0;
}

void TGridMouse::PlaceRowArrows(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.MouseGrid();
  // The footer is no target. Returning before FMoveRowInd changes keeps the last proper row, and
  // that is the row MoveFeedback then asks about.
  if (H.LastRowIsFooter() && ARow == G.RowCount() - 1)
    return;
  // As with columns, this tests the row noted by the previous call, which must also have a height.
  if (FMoveRowInd >= H.FixedRowCount() && FMoveRowInd < G.RowCount() && G.RowHeights(FMoveRowInd) > 0 && ACol >= 0 &&
      ARow >= 0) {
    const TRect First = G.CellRect(0, ARow);
    // The right arrow stands at the end of the last column in view, or of the last column of the
    // grid when the view reaches past it.
    const int32_t LastCol = std::min(G.ColCount() - 1, G.LeftCol() + G.VisibleColCount());
    const TRect Last = G.CellRect(LastCol, ARow);
    const int32_t Y = (ARow < Movecell ? First.Top : First.Bottom) - 5;
    const TPoint L = G.ClientToScreen(TPoint{First.Left - 10, Y});
    const TPoint R = G.ClientToScreen(TPoint{Last.Right, Y});
    TArrowWindow* AL = MoveArrow(arrLeft);
    TArrowWindow* AR = MoveArrow(arrRight);
    AL->SetBounds(L.X, L.Y, AL->Width(), AL->Height());
    AR->SetBounds(R.X, R.Y, AR->Width(), AR->Height());
    const bool Shown = ARow >= H.FixedRowCount() && ARow >= G.TopRow() && ARow <= G.TopRow() + G.VisibleRowCount();
    AL->SetVisible(Shown);
    AR->SetVisible(Shown);
  }
  FMoveColInd = 0;
  FMoveRowInd = ARow;
}

void TGridMouse::MoveFeedback(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, int32_t PressX, int32_t PressY)
{
  TBaseGrid& G = H.MouseGrid();
  if (!CarryingState(G.GridState()))
    return;
  const bool Columns = G.GridState() == gsColMoving;
  bool Allow = true;
  // Row 0 with a filter edit is typed into, not carried.
  if (Columns && H.FilterEditOnRow(0) && ARow == 0)
    Allow = false;
  else
    H.AskCarry(Columns, Movecell, Allow);
  if (!Allow) {
    // Refused on the way, the carry leaves nothing of itself on the screen.
    FMoveForm.reset();
    if (FMoveButton)
      FMoveButton->Hide();
    HideMoveArrows();
    G.SetGridState(gsNormal);
    if (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop)
      Screen->SetCursor(FOldCursor);
    return;
  }
  // A pointer still on the press point is a click, not a carry. Leaving here keeps the drag cursor
  // off, and so MoveByDragRelease will not take the release for a drop.
  if (G.RowCount() <= 1 || (X == PressX && Y == PressY) || !H.CarriesColRows() || FSizingFixed || FSizingFixedR ||
      Movecell < 0)
    return;
  H.DoStartBlockFocus();
  TDragDropSettings& D = H.DragSettings();
  THeaderDragButton* B = MoveButton();
  if (Columns && Movecell >= H.FixedColCount() && ARow >= 0) {
    // The picture is made once per carry; the following moves only shift it.
    if (D.ShowCells() && !FMoveForm) {
      // The picture runs from row 0 to the last row in view and no further. With top row 20 and 10
      // rows visible it covers rows 0 to 29.
      const int32_t Bottom = std::min(G.RowCount() - 1, G.TopRow() + G.VisibleRowCount() - 1);
      FMoveForm.reset(H.PictureOfCells(TGridRect{Movecell, 0, Movecell, std::max(0, Bottom)}));
      FMoveForm->SetFormStyle(fsStayOnTop);
      FMoveForm->Show();
    }
    B->SetDragCaption(G.GetGridCell(H.RemapCol(Movecell), 0));
    B->SetWidth(G.ColWidths(Movecell));
    B->SetHeight(G.RowHeights(ARow));
  } else if (!Columns && Movecell >= H.FixedRowCount() && ACol >= 0) {
    if (D.ShowCells() && !FMoveForm) {
      const int32_t Right = std::min(G.ColCount() - 1, G.LeftCol() + G.VisibleColCount() - 1);
      FMoveForm.reset(H.PictureOfCells(TGridRect{0, Movecell, std::max(0, Right), Movecell}));
      FMoveForm->SetFormStyle(fsStayOnTop);
      FMoveForm->Show();
    }
    B->SetDragCaption(G.GetGridCell(H.RemapCol(0), Movecell));
    B->SetHeight(G.RowHeights(Movecell));
    B->SetWidth(G.ColWidths(ACol));
  }
  const TPoint At = G.ClientToScreen(TPoint{X - MoveOfsX, Y - MoveOfsY});
  if (FMoveForm) {
    FMoveForm->SetBounds(At.X, At.Y, FMoveForm->Width(), FMoveForm->Height());
  } else if (D.ShowCells()) {
    // Nothing to show the carried cells with: the move is off.
    G.SetGridState(gsNormal);
    return;
  } else {
    B->SetBounds(At.X, At.Y, B->Width(), B->Height());
  }

  if (Columns) {
    PlaceColumnArrows(ACol, ARow);
    // Must follow PlaceColumnArrows, which has just put the present target into FMoveColInd. A
    // refusal here only changes the cursor, and the carry goes on, unlike the refusal by AskCarry
    // above.
    H.AskDrop(true, FMoveColInd, Allow);
    // Carried past an edge, the view follows a column per move.
    if (G.VisibleColCount() + H.FixedColCount() < G.ColCount()) {
      if (X < H.FixedAreaWidth() && G.LeftCol() > H.FixedColCount()) {
        G.SetLeftCol(G.LeftCol() - 1);
        G.Update();
      } else if (X > G.Width() && G.LeftCol() + G.VisibleColCount() < G.ColCount()) {
        G.SetLeftCol(G.LeftCol() + 1);
        G.Update();
      }
    }
  } else {
    PlaceRowArrows(ACol, ARow);
    H.AskDrop(false, FMoveRowInd, Allow);
    if (G.VisibleRowCount() + H.FixedRowCount() < G.RowCount()) {
      if (Y < H.FixedAreaHeight() && G.TopRow() > H.FixedRowCount()) {
        G.SetTopRow(G.TopRow() - 1);
        G.Update();
      } else if (Y > G.Height() && G.TopRow() + G.VisibleRowCount() < G.RowCount()) {
        G.SetTopRow(G.TopRow() + 1);
        G.Update();
      }
    }
  }

  if (!D.ShowCells() && !B->Visible()) {
    B->Show();
    if (G.Parent() && G.Parent()->CanFocus())
      G.Parent()->SetFocus();
  }
  // The button is kept between carries, and the end of the last one left it disabled.
  if (!B->Enabled())
    B->SetEnabled(true);
  // The cursor is also a signal: MoveByDragRelease sees a carry only under one of these two, and
  // reads crNoDrop as a refused drop. Changing it elsewhere during a carry changes the outcome.
  Screen->SetCursor(Allow ? crDrag : crNoDrop);
}

// ---------------------------------------------------------------- release

void TGridMouse::TouchScrollRelease(int32_t X, int32_t Y)
{
  if (!FScrollStart)
    return;
  TBaseGrid& G = H.MouseGrid();
  // Ends the scrolling before anything else is decided. Three endings follow: a quick scroll runs
  // on as a flick, a slow one stays where it is, and a press that scrolled nothing is a tap.
  FScrollStart = false;
  const bool Horizontal = std::abs(X - ptdown.X) > std::abs(Y - ptdown.Y);
  const bool Quick = TimeGetTime() - FTimeStart < CarryFlickWithinMs;
  auto Flick = [this](bool Vertical) {
    FScrollSteps = CarryFlickSteps;
    if (!FScrollTimer) {
      FScrollTimer = std::make_unique<TTimer>(nullptr);
      FScrollTimer->OnTimer = [this](TObject*) { ScrollTimerProc(); };
    }
    FScrollVert = Vertical;
    FScrollEnd = true;
    FScrollTimer->SetInterval(CarryFlickTickMs);
    FScrollTimer->SetEnabled(true);
  };
  int32_t ACol = -1, ARow = -1;
  G.MouseToCell(X, Y, ACol, ARow);
  if (!Horizontal) {
    // The flick goes on the way the drag went: pulling down brings earlier rows, hence -1.
    FScrollDelta = Y > ptdown.Y ? -1 : 1;
    // Time alone is not enough, the view must have moved too. Released after 300 ms with the top
    // row gone from 10 to 12, the flick aims for 22; after 600 ms it stays at 12.
    if (Quick && G.TopRow() != FTopDown) {
      Flick(true);
    } else if (G.TopRow() == FTopDown) {
      if (ACol >= 0 && ARow >= 0 && !(G.Options() & GridOptionBit(goRowSelect)))
        H.TapSelectCell(ACol, ARow);
      // Puts the view back to the top row of the press, whatever selecting the cell did to it.
      G.SetTopRow(FTopDown);
      TouchTap(ACol, ARow);
    }
  } else {
    FScrollDelta = X > ptdown.X ? -1 : 1;
    if (Quick && G.LeftCol() != FLeftRight) {
      Flick(false);
    } else if (G.LeftCol() == FLeftRight) {
      if (ACol >= 0 && ARow >= 0)
        H.TapSelectCell(ACol, ARow);
      G.SetLeftCol(std::max(H.FixedColCount(), FLeftRight));
      TouchTap(ACol, ARow);
    }
  }
  ptdown = TPoint{-1, -1};
  G.SetMouseCapture(false);
  if (G.CanFocus())
    G.SetFocus();
  if (G.ActiveRowShow())
    G.Invalidate();
}

void TGridMouse::TouchTap(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0)
    return;
  const int32_t RC = H.RemapCol(ACol);
  bool CanEdit = true;
  // CanEdit goes in as true and means what it says, although the call is named for read-only: a
  // false coming back ends the tap.
  H.GetCellReadOnly(RC, ARow, CanEdit);
  if (!CanEdit)
    return;
  // The contents are addressed by RC and the click is reported with the displayed column. A cell
  // with both a check box and a button gets both clicks.
  if (H.CellHasCheckBox(RC, ARow))
    H.DoCheckBoxClick(ACol, ARow, H.TapCheckBox(RC, ARow));
  if (H.CellHasButton(RC, ARow))
    H.DoButtonClick(ACol, ARow);
}

void TGridMouse::ScrollTimerProc()
{
  // A press stops a flick by taking its steps: the tick after it moves
  // nothing.
  if (FScrollSteps <= 0) {
    FScrollTimer->SetEnabled(false);
    return;
  }
  TBaseGrid& G = H.MouseGrid();
  // Each step is held at the first row below the fixed ones, so a flick toward the start ends
  // there and its remaining steps change nothing.
  if (FScrollVert)
    G.SetTopRow(std::max(H.FixedRowCount(), G.TopRow() + FScrollDelta));
  else
    G.SetLeftCol(std::max(H.FixedColCount(), G.LeftCol() + FScrollDelta));
  --FScrollSteps;
  FScrollEnd = false;
  // Switched off with the last step, without waiting for an empty tick. The timer object is kept
  // for the next flick.
  if (FScrollSteps == 0)
    FScrollTimer->SetEnabled(false);
}

void TGridMouse::FixedSizingRelease(int32_t X, int32_t Y)
{
  TBaseGrid& G = H.MouseGrid();
  // The release ends the sizing: whatever header it lands on, it is no
  // click there (no sort), whether or not the size came out different.
  if (FSizingFixed || FSizingFixedR)
    H.ReleaseEndsSizing();
  if (FSizingFixed) {
    FSizeFixed = false;
    FSizingFixed = false;
    int32_t W = X;
    for (int32_t I = 0; I < FSizingFixedCol; ++I)
      W -= G.ColWidths(I);
    // A border dragged onto or past the column's left edge leaves it a
    // pixel wide rather than giving it a size the grid cannot hold.
    W = std::max(1, W);
    G.SetColWidths(FSizingFixedCol, W);
    H.FixedColumnSized(FSizingFixedCol);
    // Starts as the width just set and may be changed by the host. It is applied only if the host
    // returns true and the width differs: 120 answered with 100 sets the column a second time.
    int32_t AWidth = W;
    if (H.UpdateColumnSize(FSizingFixedCol, AWidth) && G.ColWidths(FSizingFixedCol) != AWidth)
      G.SetColWidths(FSizingFixedCol, AWidth);
  }
  if (FSizingFixedR) {
    FSizeFixedR = false;
    FSizingFixedR = false;
    int32_t Ht = Y;
    for (int32_t I = 0; I < FSizingFixedRow; ++I)
      Ht -= G.RowHeights(I);
    Ht = std::max(1, Ht);
    G.SetRowHeights(FSizingFixedRow, Ht);
    H.FixedRowSized(FSizingFixedRow);
  }
}

void TGridMouse::WMCancelMode()
{
  TBaseGrid& G = H.MouseGrid();
  const TGridState State = G.GridState();
  if ((State != gsRowMoving && State != gsColMoving) || !H.CarriesColRows())
    return;
  // Cancelling drops nothing: neither CarryColumn nor CarryRow is called. The cursor and the
  // grid's state are both reset, so a release that comes later is not taken for a drop.
  Screen->SetCursor(crDefault);
  if (FMoveButton) {
    FMoveButton->SetEnabled(false);
    FMoveButton->Hide();
  }
  // The carried picture and the drop arrows would stay on the screen.
  FMoveForm.reset();
  HideMoveArrows();
  H.StopDragTimer();
  G.SetGridState(gsNormal);
}

bool TGridMouse::MoveByDragRelease(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.MouseGrid();
  const TGridState State = G.GridState();
  // A header pressed but never moved may have the carrying state yet lacks the cursor. False then
  // leaves the release to the caller as an ordinary one.
  const bool Carried =
      (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop) && CarryingState(State) && H.CarriesColRows();
  if (!Carried)
    return false;
  if (FMoveButton) {
    FMoveButton->SetEnabled(false);
    FMoveButton->Hide();
  }
  FMoveForm.reset();
  H.DoEndBlockFocus();
  // Must be read before the next line resets the cursor, which is the only record of a refusal.
  const bool Dropped = Screen->Cursor() != crNoDrop;
  Screen->SetCursor(crDefault);
  // The move is done here; the base grid is not to drop it a second time.
  G.SetGridState(gsNormal);
  if (Dropped) {
    // A drop on the fixed columns or on the column itself moves nothing. With one fixed column,
    // column 4 released over 2 calls CarryColumn(4, 2).
    if (State == gsColMoving && Movecell >= 0 && ACol >= H.FixedColCount() && ACol != Movecell)
      H.CarryColumn(Movecell, ACol);
    else if (State == gsRowMoving && Movecell >= 0 && ARow >= H.FixedRowCount() && ARow != Movecell)
      H.CarryRow(Movecell, ARow);
  } else if (State == gsColMoving) {
    H.RedrawRow(0);
  } else {
    H.RedrawCol(0);
  }
  H.StopDragTimer();
  return true;
}

// ---------------------------------------------------------------- panning

void TGridMouse::SetPanCursor(int32_t Kind)
{
  FPanCursor = Kind;
  // Zero takes the pan shape off the pointer; StopPanning uses it.
  if (Kind == 0) {
    H.ShowPointerShape(nullptr);
    return;
  }
  // In the order of the enum: PanUpRight is five after PanNeutral and finds {1, -1}. A kind added
  // there needs its entry here.
  static const int Dirs[][2] = {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  const int* D = Dirs[Kind - PanNeutral];
  const QCursor Shape(PanPicture(false, false, D[0], D[1], false));
  H.ShowPointerShape(&Shape);
}

void TGridMouse::StartPanning(int32_t X, int32_t Y)
{
  FWheelPan = true;
  FWheelPanPos = TPoint{X, Y};
  SetPanCursor(PanNeutral);
  FPanTimer = std::make_unique<TTimer>(nullptr);
  // The timer reads the pointer's position itself, so the pan goes on while the mouse is held
  // still away from the anchor and sends no moves.
  FPanTimer->OnTimer = [this](TObject*) {
    if (FWheelPan && H.PanDirections() != ipNone)
      PanStep(H.MouseGrid().ScreenToClient(MouseCursorPos()));
  };
  FPanTimer->SetInterval(PanInterval);
  FPanTimer->SetEnabled(true);
  TBaseGrid& G = H.MouseGrid();
  G.SetMouseCapture(true);
  // Kept for StopPanning to put back. Each start needs its stop before the next one, or the false
  // set below would be saved as the user's setting.
  FPanHintsWere = G.ShowHint();
  G.SetShowHint(false);
  DrawIntelliFocusPoint(nullptr);
}

void TGridMouse::StopPanning()
{
  TBaseGrid& G = H.MouseGrid();
  G.SetMouseCapture(false);
  // Stopped, not freed: a key or press may come from within its tick.
  if (FPanTimer)
    FPanTimer->SetEnabled(false);
  SetPanCursor(0);
  G.SetShowHint(FPanHintsWere);
  // Cleared before the mark's area is painted again: DrawIntelliFocusPoint tests this flag, and
  // the mark would otherwise be drawn once more.
  FWheelPan = false;
  EraseIntelliFocusPoint();
}

void TGridMouse::PanStep(const TPoint& P)
{
  TBaseGrid& G = H.MouseGrid();
  const TIntelliPan Pan = H.PanDirections();
  // Kept to compare at the end, so that a step reports one change of selection at most, and none
  // if it stayed the same.
  const TGridRect OldSelection = G.Selection();
  // With the anchor at 100, positions 95 to 105 give 0, 106 gives 1 and 94 gives -1.
  int32_t Dx = P.X < FWheelPanPos.X - PanDeadZone ? -1 : P.X > FWheelPanPos.X + PanDeadZone ? 1 : 0;
  int32_t Dy = P.Y < FWheelPanPos.Y - PanDeadZone ? -1 : P.Y > FWheelPanPos.Y + PanDeadZone ? 1 : 0;
  if (Pan == ipHorizontal)
    Dy = 0;
  if (Pan == ipVertical)
    Dx = 0;
  // The last row that can become current: 20 rows with one footer row give 18. LastCol leaves out
  // the fixed columns on the right likewise.
  const int32_t LastRow = G.RowCount() - H.FooterRowCount() - 1;
  const int32_t LastCol = G.ColCount() - H.RightFixedColCount() - 1;
  // These four steps bring a current cell that stands in a fixed or footer part back among the
  // scrolling cells, before it is moved on. Their second conditions skip a grid that has no such
  // cells.
  if (G.Row() > LastRow && LastRow >= H.FixedRowCount())
    H.SetCurrentRow(LastRow);
  if (G.Row() < H.FixedRowCount() && H.FixedRowCount() < G.RowCount())
    H.SetCurrentRow(H.FixedRowCount());
  if (G.Col() > LastCol && LastCol >= H.FixedColCount())
    H.SetCurrentCol(LastCol);
  if (G.Col() < H.FixedColCount() && H.FixedColCount() < G.ColCount())
    H.SetCurrentCol(H.FixedColCount());
  // One setting gives two kinds of pan: this branch moves the view and leaves the current cell,
  // the other moves the current cell.
  if (H.MouseSettings().WheelAction() == waScroll) {
    if (Dx < 0 && G.LeftCol() > H.FixedColCount())
      G.SetLeftCol(G.LeftCol() - 1);
    if (Dx > 0 && G.LeftCol() < G.ColCount() - G.VisibleColCount())
      G.SetLeftCol(G.LeftCol() + 1);
    if (Dy < 0 && G.TopRow() > H.FixedRowCount())
      G.SetTopRow(G.TopRow() - 1);
    if (Dy > 0 && G.TopRow() < G.RowCount() - G.VisibleRowCount())
      G.SetTopRow(G.TopRow() + 1);
  } else {
    if (Dx < 0 && G.Col() > H.FixedColCount())
      H.SetCurrentCol(G.Col() - 1);
    if (Dx > 0 && G.Col() < LastCol)
      H.SetCurrentCol(G.Col() + 1);
    if (Dy < 0 && G.Row() > H.FixedRowCount())
      H.SetCurrentRow(G.Row() - 1);
    if (Dy > 0 && G.Row() < LastRow)
      H.SetCurrentRow(G.Row() + 1);
  }
  // Taken after the directions were limited, so the cursor shows where the pan can go: a pointer
  // down and right of the anchor shows a plain down arrow in a vertical pan.
  SetPanCursor(PanCursorFor(Dx, Dy));
  // The mark stays at its place in the window while the cells move beneath it, so its area needs
  // painting after each step.
  DrawIntelliFocusPoint(nullptr);
  const TGridRect S = G.Selection();
  if (S.Left != OldSelection.Left || S.Top != OldSelection.Top || S.Right != OldSelection.Right ||
      S.Bottom != OldSelection.Bottom)
    H.SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
}

// Drawn within the grid's paint (nullptr: have it painted).
void TGridMouse::DrawIntelliFocusPoint(TCanvas* ACanvas)
{
  if (!ACanvas) {
    EraseIntelliFocusPoint();
    return;
  }
  if (!FWheelPan || !ACanvas->Painter())
    return;
  const TIntelliPan Pan = H.PanDirections();
  const bool Vertical = Pan == ipVertical || Pan == ipBoth;
  const bool Horizontal = Pan == ipHorizontal || Pan == ipBoth;
  // The press point is the picture's top left corner, not its centre. EraseIntelliFocusPoint
  // invalidates the same square, and the two must be changed together.
  ACanvas->Painter()->drawPixmap(FWheelPanPos.X, FWheelPanPos.Y, PanPicture(Vertical, Horizontal, 0, 0, true));
}

void TGridMouse::EraseIntelliFocusPoint()
{
  H.MouseGrid().InvalidateRect(
      TRect{FWheelPanPos.X, FWheelPanPos.Y, FWheelPanPos.X + PanMarkSize, FWheelPanPos.Y + PanMarkSize});
}

// ---------------------------------------------------------------- header selection

void TGridMouse::NoteSizeSelection(const TGridRect& R) { FSizeSelection = R; }

// True only when a header selection is due: everything, a column or a row. A handle sets msResize
// but still gives false, and a header found under the pointer overrides it.
bool TGridMouse::SetSelectMode(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, bool OnHandle)
{
  // A held row or column selection drag keeps its mode over the cells.
  if (FMouseSelectStart >= 0 && H.LeftButtonHeld())
    return FMouseSelectMode != msNormal;
  FMouseSelectMode = OnHandle ? msResize : msNormal;
  TBaseGrid& G = H.MouseGrid();
  TMouseActions* M = &H.MouseSettings();
  if (ACol < 0 || ARow < 0)
    return false;
  if (ACol < H.FixedColCount() && ARow < H.FixedRowCount() && M->AllSelect()) {
    FMouseSelectMode = msAll;
    return true;
  }
  // A press on a sizing edge is left for sizing the column.
  if (ARow < H.FixedRowCount() && ACol >= H.FixedColCount() && M->ColSelect() && !H.OnSizingEdge(X, Y)) {
    FMouseSelectMode = msColumn;
    return true;
  }
  const int32_t LastRow = G.RowCount() - 1 - (H.LastRowIsFooter() ? 1 : 0);
  // A fixed row counts here only once a row drag has scrolled the view up. Node glyphs are left
  // out because a click there is meant for the node.
  if (ACol < H.FixedColCount() && ARow <= LastRow && (ARow >= H.FixedRowCount() || FRowScrolledUp) && M->RowSelect() &&
      !H.OnSizingEdge(X, Y) && !H.OnNodeGlyph(ARow, X)) {
    FMouseSelectMode = msRow;
    return true;
  }
  return false;
}

// Whole rows and columns reach to the far edges: selecting them does not
// scroll the view there.
void TGridMouse::SetSelectionKeepView(const TGridRect& R)
{
  TBaseGrid& G = H.MouseGrid();
  const int32_t Top = G.TopRow(), Left = G.LeftCol();
  // Setting the selection may move the view. With updates held, the jump and the way back are not
  // painted.
  H.HoldUpdates();
  G.SetSelection(R);
  G.SetTopRow(Top);
  G.SetLeftCol(Left);
  H.ReleaseUpdates();
}

void TGridMouse::HeaderSelectPress(int32_t ACol, int32_t ARow, TShiftState Shift)
{
  TBaseGrid& G = H.MouseGrid();
  TMouseActions* M = &H.MouseSettings();
  // Read before anything is selected, because the column to extend from is taken from it twice
  // below.
  const TGridRect Old = G.Selection();
  if (ACol >= H.FixedColCount() && ARow < H.FixedRowCount() && M->ColSelect() &&
      (G.Options() & GridOptionBit(goRangeSelect)) && FMouseSelectMode == msColumn) {
    if (Shift & ssShift) {
      // Shift extends from the far side of the old selection. With columns 3 to 5 selected, a
      // click on 1 starts from 5 and a click on 8 from 3.
      const int32_t From = ACol < Old.Left ? Old.Right : Old.Left;
      SetSelectionKeepView(TGridRect{From, H.FixedRowCount(), ACol, G.RowCount() - 1});
    } else {
      SetSelectionKeepView(TGridRect{ACol, H.FixedRowCount(), ACol, G.RowCount() - 1});
    }
    // The column a following drag extends from; HeaderSelectDrag does nothing while it is
    // negative.
    FMouseSelectStart = Shift & ssShift ? (ACol < Old.Left ? Old.Right : Old.Left) : ACol;
  }
}

void TGridMouse::HeaderSelectDrag(int32_t ACol, int32_t ARow, int32_t Y)
{
  if (FMouseSelectStart < 0 || !H.LeftButtonHeld())
    return;
  TBaseGrid& G = H.MouseGrid();
  TMouseActions* M = &H.MouseSettings();
  if (M->RowSelect() && FMouseSelectMode == msRow) {
    if (ARow >= H.FixedRowCount() && ARow <= G.RowCount() - H.FooterRowCount()) {
      const int32_t Last = std::min(ARow, G.RowCount() - 1);
      const TGridRect R{H.FixedColCount(), FMouseSelectStart, G.ColCount() - 1, std::max(Last, H.FixedRowCount())};
      // Mouse moves within the same row ask for the same selection again; the comparison spares
      // the grid that work.
      if (!(G.Selection() == R)) {
        SetSelectionKeepView(R);
        // Read back from the grid instead of copied from R, so it holds the selection as the grid
        // has it.
        FSizeSelection = G.Selection();
      }
    }
    // Near the edges the view scrolls a row per move.
    if (Y > G.Height() - 4 && G.TopRow() + G.VisibleRowCount() < G.RowCount()) {
      G.SetTopRow(G.TopRow() + 1);
    } else if (H.FixedRowCount() > 0 && Y < G.RowHeights(0) && G.TopRow() > H.FixedRowCount()) {
      G.SetTopRow(G.TopRow() - 1);
      // Lets SetSelectMode accept the fixed rows for row selecting from now on, as the pointer is
      // over them when the view scrolls this way.
      FRowScrolledUp = true;
    }
  } else if (M->ColSelect() && FMouseSelectMode == msColumn && ACol >= 0) {
    const TGridRect R{FMouseSelectStart, H.FixedRowCount(), std::max(ACol, H.FixedColCount()), G.RowCount() - 1};
    if (!(G.Selection() == R)) {
      SetSelectionKeepView(R);
      FSizeSelection = G.Selection();
    }
  }
}

// ---------------------------------------------------------------- links and the cursor

bool TGridMouse::HoverLinks(int32_t X, int32_t Y)
{
  TBaseGrid& G = H.MouseGrid();
  int32_t ACol = -1, ARow = -1;
  G.MouseToCell(X, Y, ACol, ARow);
  if (ACol < 0 || ARow < 0)
    return false;
  const int32_t RC = H.RemapCol(ACol);
  const String Text = G.GetGridCell(RC, ARow);
  const TTextType Kind = TextType(Text, H.HTMLEnabled());
  bool CursorSet = false;
  // Only for plain text that is an address as a whole. In HTML the links are parts of the text and
  // are found by CellLinkHit below.
  if (H.URLShown() && Kind != ttHTML && IsURL(Text)) {
    SetGridCursor(crHandPoint);
    CursorSet = true;
  }
  if (Kind != ttHTML) {
    if (H.UnderlineLinksOnHover() && (FHoverlink != -1 || FHoverCell.X != -1)) {
      FHoverlink = -1;
      // The fields are cleared before the redraw, so the old cell has to be copied first to know
      // what to redraw.
      const TPoint Old = FHoverCell;
      FHoverCell = TPoint{-1, -1};
      if (Old.X >= 0)
        H.RedrawCell(Old.X, Old.Y);
    }
    if (!FHoverAnchor.isEmpty()) {
      const String Left = FHoverAnchor;
      FHoverAnchor.clear();
      H.AnchorLeft(ARow, ACol, Left);
    }
    return CursorSet;
  }

  THTMLDrawResult Hit;
  // Takes both column numbers: the displayed one for the place and RC for the contents. An index
  // of -1 in the result means no link was hit.
  H.CellLinkHit(ACol, RC, ARow, Text, G.CellRect(ACol, ARow), X, Y, Hit);
  const String Anchor = Hit.HitAnchor;
  const String AnchorHint = Hit.HitAnchorTitle;

  // Over a link the cell is redrawn with every move; elsewhere only when the cell or the link has
  // changed.
  if (H.UnderlineLinksOnHover() &&
      (FHoverCell.X != ACol || FHoverCell.Y != ARow || FHoverlink != Hit.HitAnchorIndex || Hit.HitAnchorIndex != -1)) {
    const TPoint Old = FHoverCell;
    FHoverCell = TPoint{ACol, ARow};
    FHoverlink = Hit.HitAnchorIndex;
    // The old cell is redrawn only if it is another one, since the present cell is redrawn in any
    // case.
    if (Old.X >= 0 && (Old.X != ACol || Old.Y != ARow))
      H.RedrawCell(Old.X, Old.Y);
    H.RedrawCell(ACol, ARow);
  }

  if (!Anchor.isEmpty() || !AnchorHint.isEmpty()) {
    // A link's title is preferred to its target as the hint, and the host may replace either.
    String Shown = AnchorHint.isEmpty() ? Anchor : AnchorHint;
    H.AskAnchorHint(ARow, ACol, Shown);
    const String LastHint = H.AnchorHintShown();
    // A hint already up is cancelled only when the pointer has come to another link with another
    // text, so moves along one link do not make it flicker.
    if (Shown != LastHint && !LastHint.isEmpty() && Anchor != FHoverAnchor) {
      H.SetAnchorHintShown(Shown);
      if (Application)
        Application->CancelHint();
    }
    SetGridCursor(crHandPoint);
    CursorSet = true;
    // Remembering the link makes the entry reported once, not with every move over it.
    if (Anchor != FHoverAnchor) {
      H.AnchorEntered(ARow, ACol, Anchor);
      FHoverAnchor = Anchor;
    }
  } else if (!FHoverAnchor.isEmpty()) {
    const String Left = FHoverAnchor;
    FHoverAnchor.clear();
    H.AnchorLeft(ARow, ACol, Left);
  }
  return CursorSet;
}

void TGridMouse::SetGridCursor(TCursor Value)
{
  TBaseGrid& G = H.MouseGrid();
  if (G.Cursor() == Value)
    return;
  // The cursor the grid had before it took over is the one it goes back to.
  if (!FGridSetCursor)
    FOldCursor = G.Cursor();
  // Going back to the old cursor clears the flag, so the next change saves afresh. From default to
  // hand saves the default and sets it; from hand to default ends the grid's hold.
  FGridSetCursor = Value != FOldCursor;
  H.SetCursorAsGrid(Value);
}

void TGridMouse::RestoreGridCursor()
{
  if (FGridSetCursor)
    SetGridCursor(FOldCursor);
}

// ---------------------------------------------------------------- the cell tool bar

void TGridMouse::HoverPopupToolBar(int32_t ACol, int32_t ARow)
{
  TBaseGrid& G = H.MouseGrid();
  TRurGridPopup* Bar = H.CellToolBar();
  const TPopupToolBarMode Mode = H.CellToolBarMode();
  if (!Bar || Mode == tbNone || (G.ComponentState() & csDesigning))
    return;
  const bool OverCell = ACol >= 0 && ARow >= 0;
  // The bar is bound and given its cell before it is shown, 44 pixels above the top of the cell.
  // The cell is remembered so that later moves within it can be told apart.
  auto ShowAt = [&](int32_t C, int32_t R) {
    const TRect Cell = G.CellRect(C, R);
    H.BindCellToolBar();
    Bar->SetGridCell(TGridCoord{C, R});
    Bar->Show(G.ClientToScreen(TPoint{Cell.Left, Cell.Top - 44}));
    FToolBarPopupCell = TGridCoord{C, R};
  };
  // In this mode the bar belongs to the current cell: hovering that cell shows it and hovering
  // another hides it. A pointer over no cell leaves it as it is.
  if (Mode == tbActiveCell) {
    if (OverCell && ACol == G.Col() && ARow == G.Row()) {
      if (!Bar->Visible())
        ShowAt(ACol, ARow);
    } else if (OverCell && Bar->Visible()) {
      Bar->Hide();
    }
    return;
  }
  // Without this the bar would be hidden and shown in turn as the mouse moves within one cell.
  if (TGridCoord{ACol, ARow} == FToolBarPopupCell)
    return;
  // Changing cells takes two moves: the first one over the new cell hides the bar and forgets the
  // old cell, and the next one shows it there.
  if (Bar->Visible()) {
    Bar->Hide();
    FToolBarPopupCell = TGridCoord{-1, -1};
  } else if (OverCell && !(Mode == tbHoverNormalCell && G.IsFixed(ACol, ARow))) {
    ShowAt(ACol, ARow);
  }
}
