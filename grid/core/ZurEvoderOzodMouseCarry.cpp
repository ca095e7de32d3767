// What the mouse does with a button held, besides selecting: touch-style
// scrolling that follows the finger and flicks on, sizing the fixed columns
// and rows by their borders, carrying a column or row to another place
// (its picture or drag button follows the mouse, arrows mark the drop, the
// screen cursor says whether it may drop there), and the one scroll bar
// shown over a cell that scrolls its own contents.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/FooterPanel.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/ScrollBar.h"
#include "platform/Timer.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>

namespace {

// A flick: rows (columns) it scrolls on, one per tick.
constexpr int32_t CarryFlickSteps = 10;
constexpr uint32_t CarryFlickTickMs = 10;
// A release sooner than this after the press, having scrolled, is a flick.
constexpr uint32_t CarryFlickWithinMs = 500;
constexpr int32_t CarryCellBarWidth = 17;

bool CarryingState(TGridState S) { return S == gsColMoving || S == gsRowMoving; }

} // namespace

// ---------------------------------------------------------------- windows

TArrowWindow* TZurEvoderOzod::MoveArrow(TArrowDirection Dir)
{
  TArrowWindow*& A = FMoveArrows[Dir];
  if (!A)
    A = new TArrowWindow(this, Dir);
  return A;
}

TColor TZurEvoderOzod::ArrowColor() { return MoveArrow(arrUp)->Color(); }

void TZurEvoderOzod::SetArrowColor(TColor Value)
{
  for (const TArrowDirection Dir : {arrUp, arrDown, arrLeft, arrRight})
    MoveArrow(Dir)->SetColor(Value);
}

THeaderDragButton* TZurEvoderOzod::MoveButton()
{
  if (!FMoveButton) {
    FMoveButton = new THeaderDragButton(this);
    FMoveButton->SetParent(this);
  }
  return FMoveButton;
}

void TZurEvoderOzod::HideMoveArrows()
{
  for (TArrowWindow* A : FMoveArrows)
    if (A)
      A->Hide();
}

// ---------------------------------------------------------------- press

bool TZurEvoderOzod::TouchScrollPress(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift)
{
  if (!FMouseActions->TouchScroll() || EditorMode() || (Col() == ACol && Row() == ARow) || ARow < FixedRows() ||
      (Shift & ssShift))
    return false;
  DoClickCell(ARow, ACol);
  FTimeStart = TimeGetTime();
  ptdown = TPoint{X, Y};
  FTopDown = TopRow();
  FLeftRight = LeftCol();
  FScrollStart = true;
  FScrollSteps = 0;
  if (Options() & GridOptionBit(goRowSelect)) {
    if (Shift & ssCtrl) {
      SetRowSelect(ARow, !RowSelect(ARow));
    } else {
      ClearRowSelect();
      SetRow(ARow);
    }
  }
  BaseLButtonDown(Shift, X, Y);
  SetMouseCapture(true);
  return true;
}

bool TZurEvoderOzod::FixedSizingPress(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  const bool Here = ACol >= 0 && ARow >= 0 && !(ComponentState() & csDesigning);
  if (FSizeFixed) {
    FSizingFixed = true;
    FSizeFixedX = X;
    DrawSizingLine(X);
    int32_t Left = 0;
    for (int32_t I = 0; I < FixedCols(); ++I) {
      const int32_t Right = Left + ColWidths(I);
      if (std::abs(Right - X) < 3 && Here)
        FSizingFixedCol = I;
      Left = Right + 1;
    }
    return true;
  }
  if (FSizeFixedR) {
    FSizingFixedR = true;
    FSizeFixedY = Y;
    DrawSizingLineR(Y);
    int32_t Top = 0;
    for (int32_t I = 0; I < FixedRows(); ++I) {
      const int32_t Bottom = Top + RowHeights(I);
      if (std::abs(Bottom - Y) < 3 && Here)
        FSizingFixedRow = I;
      Top = Bottom + 1;
    }
    return true;
  }
  return false;
}

void TZurEvoderOzod::NoteMoveCell(int32_t ACol, int32_t ARow, const TRect& CellR, int32_t X, int32_t Y)
{
  Movecell = -1;
  if (ACol >= FixedCols() && ARow < FixedRows())
    Movecell = ACol;
  else if (ACol < FixedCols() && ARow >= FixedRows())
    Movecell = ARow;
  MoveOfsX = X - CellR.Left;
  MoveOfsY = Y - CellR.Top;
}

// ---------------------------------------------------------------- move

void TZurEvoderOzod::TouchScrollMove(int32_t X, int32_t Y)
{
  if (!FScrollStart)
    return;
  const int32_t DY = ptdown.Y - Y, DX = ptdown.X - X;
  if (std::abs(DX) > std::abs(DY)) {
    if (VisibleColCount() + FixedCols() < ColCount() && DefaultColWidth() > 0)
      SetLeftCol(std::max(FixedCols(), DX / DefaultColWidth() + FLeftRight));
  } else if (VisibleRowCount() + FixedRows() < RowCount() && DefaultRowHeight() > 0) {
    SetTopRow(std::max(FixedRows(), DY / DefaultRowHeight() + FTopDown));
  }
}

void TZurEvoderOzod::CellScrollBarFollow(int32_t ACol, int32_t ARow)
{
  const int32_t RC = RemapCol(ACol);
  if (!HasScrollBar(RC, ARow)) {
    if (FScrollBar)
      FScrollBar->Hide();
    return;
  }
  FScrollCol = RC;
  FScrollRow = ARow;
  if (!FScrollBar) {
    FScrollBar = new TScrollBar(this);
    FScrollBar->SetKind(sbVertical);
    FScrollBar->SetVisible(false);
    FScrollBar->SetParent(this);
    // The bar scrolls the contents of the cell it was last placed over.
    FScrollBar->OnChange = [this](TObject*) {
      if (!FCellBarPlacing && FScrollCol >= 0 && FScrollRow >= 0 &&
          GetScrollPosition(FScrollCol, FScrollRow) != FScrollBar->Position()) {
        SetScrollPosition(FScrollCol, FScrollRow, FScrollBar->Position());
        DoCellScroll(FScrollCol, FScrollRow, FScrollBar->Max(), FScrollBar->Min(), FScrollBar->Position());
      }
    };
  }
  // The bar still holds the range of the cell it stood over last: what it
  // clamps on the way is not the new cell's to keep.
  FCellBarPlacing = true;
  const auto Placed = qScopeGuard([this] { FCellBarPlacing = false; });
  const int32_t Pos = GetScrollPosition(RC, ARow);
  FScrollBar->SetPosition(Pos);
  const TScrollProp Prop = GetScrollProp(RC, ARow);
  if (Prop.PageSize >= Prop.Range)
    return;
  const TRect R = CellRect(ACol, ARow);
  const int32_t L = GridLineWidth();
  const TRect Place{R.Right - CarryCellBarWidth - L, R.Top + L, R.Right - L, R.Bottom - L};
  if (FScrollBar->Visible() && FScrollBar->Left() == Place.Left && FScrollBar->Top() == Place.Top &&
      FScrollBar->Height() == Place.Height())
    return;
  FScrollBar->SetLargeChange(std::max(1, Prop.PageSize));
  FScrollBar->SetParams(Pos, 0, Prop.Range);
  FScrollBar->SetBounds(Place.Left, Place.Top, CarryCellBarWidth, Place.Height());
  FScrollBar->SetPosition(Pos);
  FScrollBar->Show();
}

void TZurEvoderOzod::FixedSizingLines(int32_t X, int32_t Y)
{
  if (FSizingFixed) {
    DrawSizingLine(FSizeFixedX);
    FSizeFixedX = X;
    DrawSizingLine(X);
  }
  if (FSizingFixedR) {
    DrawSizingLineR(FSizeFixedY);
    FSizeFixedY = Y;
    DrawSizingLineR(Y);
  }
}

void TZurEvoderOzod::PlaceColumnArrows(int32_t ACol, int32_t ARow)
{
  if (FMoveColInd >= FixedCols() && ACol >= 0) {
    const TRect R = CellRect(ACol, std::max(0, std::min(ARow, FixedRows() - 1)));
    const int32_t X = (ACol < Movecell ? R.Left : R.Right) - 5;
    const TPoint Up = ClientToScreen(TPoint{X, R.Bottom});
    const TPoint Down = ClientToScreen(TPoint{X, R.Top - 8});
    TArrowWindow* U = MoveArrow(arrUp);
    TArrowWindow* D = MoveArrow(arrDown);
    U->SetBounds(Up.X, Up.Y, U->Width(), U->Height());
    D->SetBounds(Down.X, Down.Y, D->Width(), D->Height());
    const bool Shown = ACol >= FixedCols() && ACol >= LeftCol() && ACol <= LeftCol() + VisibleColCount();
    U->SetVisible(Shown);
    D->SetVisible(Shown);
  }
  FMoveColInd = ACol;
  FMoveRowInd = 0;
}

void TZurEvoderOzod::PlaceRowArrows(int32_t ACol, int32_t ARow)
{
  if (FooterOnLastRow() && ARow == RowCount() - 1)
    return;
  if (FMoveRowInd >= FixedRows() && FMoveRowInd < RowCount() && RowHeights(FMoveRowInd) > 0 && ACol >= 0 && ARow >= 0) {
    const TRect First = CellRect(0, ARow);
    const int32_t LastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    const TRect Last = CellRect(LastCol, ARow);
    const int32_t Y = (ARow < Movecell ? First.Top : First.Bottom) - 5;
    const TPoint L = ClientToScreen(TPoint{First.Left - 10, Y});
    const TPoint R = ClientToScreen(TPoint{Last.Right, Y});
    TArrowWindow* AL = MoveArrow(arrLeft);
    TArrowWindow* AR = MoveArrow(arrRight);
    AL->SetBounds(L.X, L.Y, AL->Width(), AL->Height());
    AR->SetBounds(R.X, R.Y, AR->Width(), AR->Height());
    const bool Shown = ARow >= FixedRows() && ARow >= TopRow() && ARow <= TopRow() + VisibleRowCount();
    AL->SetVisible(Shown);
    AR->SetVisible(Shown);
  }
  FMoveColInd = 0;
  FMoveRowInd = ARow;
}

void TZurEvoderOzod::MoveFeedback(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  if (!CarryingState(GridState()))
    return;
  const bool Columns = GridState() == gsColMoving;
  bool Allow = true;
  // Row 0 with a filter edit is typed into, not carried.
  if (Columns && FFilterEdit->Enabled() && FFilterEdit->Row() == 0 && ARow == 0)
    Allow = false;
  else if (Columns && OnColumnMove)
    OnColumnMove(this, Movecell, Allow);
  else if (!Columns && OnRowMove)
    OnRowMove(this, Movecell, Allow);
  if (!Allow) {
    // Refused on the way, the carry leaves nothing of itself on the screen.
    FMoveForm.reset();
    if (FMoveButton)
      FMoveButton->Hide();
    HideMoveArrows();
    SetGridState(gsNormal);
    if (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop)
      Screen->SetCursor(FOldCursor);
    return;
  }
  if (RowCount() <= 1 || (X == Clickposx && Y == Clickposy) || !FEnhRowColMove || FSizingFixed || FSizingFixedR ||
      Movecell < 0)
    return;
  DoStartBlockFocus();
  TDragDropSettings* D = FDragDropSettings.get();
  THeaderDragButton* B = MoveButton();
  if (Columns && Movecell >= FixedCols() && ARow >= 0) {
    if (D->ShowCells() && !FMoveForm) {
      const int32_t Bottom = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
      FMoveForm.reset(SelectionToForm(TGridRect{Movecell, 0, Movecell, std::max(0, Bottom)}));
      FMoveForm->SetFormStyle(fsStayOnTop);
      FMoveForm->Show();
    }
    B->SetDragCaption(GetGridCell(RemapCol(Movecell), 0));
    B->SetWidth(ColWidths(Movecell));
    B->SetHeight(RowHeights(ARow));
  } else if (!Columns && Movecell >= FixedRows() && ACol >= 0) {
    if (D->ShowCells() && !FMoveForm) {
      const int32_t Right = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
      FMoveForm.reset(SelectionToForm(TGridRect{0, Movecell, std::max(0, Right), Movecell}));
      FMoveForm->SetFormStyle(fsStayOnTop);
      FMoveForm->Show();
    }
    B->SetDragCaption(GetGridCell(RemapCol(0), Movecell));
    B->SetHeight(RowHeights(Movecell));
    B->SetWidth(ColWidths(ACol));
  }
  const TPoint At = ClientToScreen(TPoint{X - MoveOfsX, Y - MoveOfsY});
  if (FMoveForm) {
    FMoveForm->SetBounds(At.X, At.Y, FMoveForm->Width(), FMoveForm->Height());
  } else if (D->ShowCells()) {
    // Nothing to show the carried cells with: the move is off.
    SetGridState(gsNormal);
    return;
  } else {
    B->SetBounds(At.X, At.Y, B->Width(), B->Height());
  }

  if (Columns) {
    PlaceColumnArrows(ACol, ARow);
    if (OnColumnMoving)
      OnColumnMoving(this, FMoveColInd, Allow);
    // Carried past an edge, the view follows a column per move.
    if (VisibleColCount() + FixedCols() < ColCount()) {
      if (X < FixedWidth() && LeftCol() > FixedCols()) {
        SetLeftCol(LeftCol() - 1);
        Update();
      } else if (X > Width() && LeftCol() + VisibleColCount() < ColCount()) {
        SetLeftCol(LeftCol() + 1);
        Update();
      }
    }
  } else {
    PlaceRowArrows(ACol, ARow);
    if (OnRowMoving)
      OnRowMoving(this, FMoveRowInd, Allow);
    if (VisibleRowCount() + FixedRows() < RowCount()) {
      if (Y < FixedHeight() && TopRow() > FixedRows()) {
        SetTopRow(TopRow() - 1);
        Update();
      } else if (Y > Height() && TopRow() + VisibleRowCount() < RowCount()) {
        SetTopRow(TopRow() + 1);
        Update();
      }
    }
  }

  if (!D->ShowCells() && !B->Visible()) {
    B->Show();
    if (Parent() && Parent()->CanFocus())
      Parent()->SetFocus();
  }
  if (!B->Enabled())
    B->SetEnabled(true);
  Screen->SetCursor(Allow ? crDrag : crNoDrop);
}

// ---------------------------------------------------------------- release

void TZurEvoderOzod::TouchScrollRelease(int32_t X, int32_t Y)
{
  if (!FScrollStart)
    return;
  FScrollStart = false;
  const bool Horizontal = std::abs(X - ptdown.X) > std::abs(Y - ptdown.Y);
  const bool Quick = TimeGetTime() - FTimeStart < CarryFlickWithinMs;
  auto Flick = [this](bool Vertical) {
    FScrollSteps = CarryFlickSteps;
    if (!FScrollTimer) {
      FScrollTimer = std::make_unique<TTimer>(nullptr);
      FScrollTimer->OnTimer = [this](TObject*) { FlickTimerProc(); };
    }
    FScrollVert = Vertical;
    FScrollEnd = true;
    FScrollTimer->SetInterval(CarryFlickTickMs);
    FScrollTimer->SetEnabled(true);
  };
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  if (!Horizontal) {
    FScrollDelta = Y > ptdown.Y ? -1 : 1;
    if (Quick && TopRow() != FTopDown) {
      Flick(true);
    } else if (TopRow() == FTopDown) {
      if (ACol >= 0 && ARow >= 0 && !(Options() & GridOptionBit(goRowSelect))) {
        FocusCell(ACol, ARow);
        SelectCell(ACol, ARow);
      }
      SetTopRow(FTopDown);
      TouchTap(ACol, ARow);
    }
  } else {
    FScrollDelta = X > ptdown.X ? -1 : 1;
    if (Quick && LeftCol() != FLeftRight) {
      Flick(false);
    } else if (LeftCol() == FLeftRight) {
      if (ACol >= 0 && ARow >= 0) {
        FocusCell(ACol, ARow);
        SelectCell(ACol, ARow);
      }
      SetLeftCol(std::max(FixedCols(), FLeftRight));
      TouchTap(ACol, ARow);
    }
  }
  ptdown = TPoint{-1, -1};
  SetMouseCapture(false);
  if (CanFocus())
    SetFocus();
  if (ActiveRowShow())
    Invalidate();
}

void TZurEvoderOzod::TouchTap(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0)
    return;
  const int32_t RC = RemapCol(ACol);
  bool CanEdit = true;
  GetCellReadOnly(RC, ARow, CanEdit);
  if (!CanEdit)
    return;
  if (HasCheckBox(RC, ARow)) {
    ToggleCheckBox(RC, ARow);
    bool State = false;
    GetCheckBoxState(RC, ARow, State);
    DoCheckBoxClick(ACol, ARow, State);
  }
  if (HasButton(RC, ARow))
    DoButtonClick(ACol, ARow);
}

void TZurEvoderOzod::FlickTimerProc()
{
  if (FScrollVert)
    SetTopRow(std::max(FixedRows(), TopRow() + FScrollDelta));
  else
    SetLeftCol(std::max(FixedCols(), LeftCol() + FScrollDelta));
  if (--FScrollSteps <= 0) {
    FScrollSteps = 0;
    FScrollEnd = false;
    FScrollTimer->SetEnabled(false);
  }
}

void TZurEvoderOzod::FixedSizingRelease(int32_t X, int32_t Y)
{
  // The release ends the sizing: whatever header it lands on, it is no
  // click there (no sort), whether or not the size came out different.
  if (FSizingFixed || FSizingFixedR)
    FColSizeFlg = true;
  if (FSizingFixed) {
    FSizeFixed = false;
    FSizingFixed = false;
    int32_t W = X;
    for (int32_t I = 0; I < FSizingFixedCol; ++I)
      W -= ColWidths(I);
    // A border dragged onto or past the column's left edge leaves it a
    // pixel wide rather than giving it a size the grid cannot hold.
    W = std::max(1, W);
    SetColWidths(FSizingFixedCol, W);
    if (OnEndColumnSize)
      OnEndColumnSize(this, FSizingFixedCol);
    if (OnUpdateColumnSize) {
      int32_t AWidth = W;
      OnUpdateColumnSize(this, FSizingFixedCol, AWidth);
      if (ColWidths(FSizingFixedCol) != AWidth)
        SetColWidths(FSizingFixedCol, AWidth);
    }
  }
  if (FSizingFixedR) {
    FSizeFixedR = false;
    FSizingFixedR = false;
    int32_t H = Y;
    for (int32_t I = 0; I < FSizingFixedRow; ++I)
      H -= RowHeights(I);
    H = std::max(1, H);
    SetRowHeights(FSizingFixedRow, H);
    if (OnEndRowSize)
      OnEndRowSize(this, FSizingFixedRow);
  }
}

void TZurEvoderOzod::WMCancelMode()
{
  const TGridState State = GridState();
  if ((State != gsRowMoving && State != gsColMoving) || !FEnhRowColMove)
    return;
  Screen->SetCursor(crDefault);
  if (FMoveButton) {
    FMoveButton->SetEnabled(false);
    FMoveButton->Hide();
  }
  // The carried picture and the drop arrows would stay on the screen.
  FMoveForm.reset();
  HideMoveArrows();
  FreeDragTimer();
  SetGridState(gsNormal);
}

bool TZurEvoderOzod::MoveByDragRelease(int32_t ACol, int32_t ARow)
{
  const TGridState State = GridState();
  const bool Carried =
      (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop) && CarryingState(State) && FEnhRowColMove;
  if (!Carried)
    return false;
  if (FMoveButton) {
    FMoveButton->SetEnabled(false);
    FMoveButton->Hide();
  }
  FMoveForm.reset();
  DoEndBlockFocus();
  const bool Dropped = Screen->Cursor() != crNoDrop;
  Screen->SetCursor(crDefault);
  // The move is done here; the base grid is not to drop it a second time.
  SetGridState(gsNormal);
  if (Dropped) {
    if (State == gsColMoving && Movecell >= 0 && ACol >= FixedCols() && ACol != Movecell)
      MoveColumn(Movecell, ACol);
    else if (State == gsRowMoving && Movecell >= 0 && ARow >= FixedRows() && ARow != Movecell)
      MoveRow(Movecell, ARow);
  } else if (State == gsColMoving) {
    RepaintRow(0);
  } else {
    RepaintCol(0);
  }
  FreeDragTimer();
  return true;
}
