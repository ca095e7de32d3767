// The mouse wheel, middle-button panning and Ctrl+wheel zoom of the string
// grid.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/DropList.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ScrollBar.h"
#include "platform/Timer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t WheelNotchDelta = 120;
constexpr int32_t PanInterval = 10; // ms
constexpr int32_t PanDeadZone = 5;  // pixels either way of the anchor
constexpr int32_t PanMarkSize = 32;
constexpr int32_t ZoomLimit = 20;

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
  const double L = std::hypot(Dx, Dy);
  const QPointF Dir(Dx / L, Dy / L), Side(-Dir.y(), Dir.x());
  const QPointF Tip = Centre + Dir * R;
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

int32_t TZurEvoderOzod::WheelScrollLines() const
{
  const int Lines = QApplication::wheelScrollLines();
  return Lines < 0 ? std::max(1, VisibleRowCount()) : std::max(1, Lines);
}

// ---------------------------------------------------------------- zoom

void TZurEvoderOzod::Zoom(int32_t X)
{
  const int32_t NewFactor = FZoomFactor + X;
  if (NewFactor > ZoomLimit || NewFactor < -ZoomLimit)
    return;
  FZoomFactor = NewFactor;
  FScrollLock = true;
  BeginUpdate();
  {
    const auto Done = qScopeGuard([this] {
      FScrollLock = false;
      EndUpdate();
    });
    for (int32_t C = 0; C < ColCount(); ++C)
      if (ColWidths(C) > 0 && ColWidths(C) + X > 0)
        SetColWidths(C, ColWidths(C) + X);
    for (int32_t R = 0; R < RowCount(); ++R)
      if (RowHeights(R) > 0 && RowHeights(R) + X > 0)
        SetRowHeights(R, RowHeights(R) + X);
  }
  if (FScrollProportional && FScrollType != ssMetro) {
    UpdateVScroller();
    UpdateHScroller();
  }
}

// ---------------------------------------------------------------- the wheel

bool TZurEvoderOzod::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  if ((ComponentState() & csDesigning) || FWheelPan)
    return TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  // The rows are about to move from under a cell's own scroll bar.
  if (TScrollBar* Bar = FMouse->CellScrollBar())
    Bar->Hide();
  TPoint Pos{0, 0};
  if (FMouseActions->WheelActive() == waMouseOver) {
    Pos = ScreenToClient(MousePos);
    const TRect R = ClientRect();
    if (Pos.X < R.Left || Pos.X >= R.Right || Pos.Y < R.Top || Pos.Y >= R.Bottom)
      return true;
  }
  if (!FEnableWheel && !((Shift & ssCtrl) && FIntelliZoom))
    return TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  // A wheel with finer steps sends parts of a notch.
  FWheelRest += WheelDelta;
  while (std::abs(FWheelRest) >= WheelNotchDelta) {
    const bool Down = FWheelRest < 0;
    FWheelRest += Down ? WheelNotchDelta : -WheelNotchDelta;
    if ((Shift & ssCtrl) && FIntelliZoom) {
      Zoom(Down ? -WheelScrollLines() : WheelScrollLines());
      DoIntelliZoom();
      continue;
    }
    if (FFixedRowAlways && RowCount() == 1)
      continue;
    WheelNotch(Down, Shift, Pos);
  }
  return true;
}

void TZurEvoderOzod::WheelNotch(bool Down, TShiftState Shift, const TPoint& MousePos)
{
  bool Handled = false;
  const TMouseWheelUpDownEvent& Event = Down ? OnMouseWheelDown : OnMouseWheelUp;
  if (Event)
    Event(this, Shift, MousePos, Handled);
  if (Handled)
    return;
  const TGridRect OldSelection = Selection();
  const bool Scroll = FMouseActions->WheelAction() == waScroll;
  int32_t Step = FMouseActions->WheelIncrement() >= 1 ? FMouseActions->WheelIncrement() : WheelScrollLines();
  int32_t NewRow = Row();
  if (Scroll) {
    if (Down) {
      if (TopRow() < RowCount() - VisibleRowCount() && TopRow() + Step >= FixedRows())
        SetTopRow(std::min(TopRow() + Step, RowCount() - VisibleRowCount()));
    } else {
      if (TopRow() - Step < FixedRows())
        Step = TopRow() - FixedRows();
      if (TopRow() > FixedRows() && TopRow() - Step >= FixedRows())
        SetTopRow(TopRow() - Step);
    }
  } else if (Down) {
    NewRow = Row() + Step;
    while (NewRow < RowCount() && IsSuppressedRow(NewRow))
      ++NewRow;
  } else {
    NewRow = Row() - Step;
    while (NewRow > FixedRows() && IsSuppressedRow(NewRow))
      --NewRow;
  }
  NewRow = std::max(FixedRows(), std::min(NewRow, RowCount() - FFixedFooters - 1));
  if (Col() > ColCount() - 1 && Row() > RowCount() - 1)
    FocusCell(ColCount() - 1, RowCount() - 1);
  if (Col() > ColCount() - 1)
    SetCol(ColCount() - 1);
  if (Col() < FixedCols())
    SetCol(FixedCols());
  int32_t Delta = 0;
  if (NewRow >= 0 && NewRow < RowCount()) {
    const bool KeepHoriz = (Options() & GridOptionBit(goRowSelect)) && FNavigation->KeepHorizScroll();
    const int32_t Left = LeftCol();
    if (KeepHoriz)
      BeginUpdate();
    else
      StartUpdate();
    {
      const auto Done = qScopeGuard([&] {
        if (KeepHoriz) {
          SetLeftCol(Left);
          EndUpdate();
        } else {
          ResetUpdate();
        }
      });
      if (FMouseActions->DisjunctRowSelect() && !Scroll)
        ClearRowSelectInt();
      Delta = NewRow - Row();
      if (!Scroll) {
        SetRow(NewRow);
        // A row that refuses the cursor is stepped over.
        const int32_t Dir = Delta < 0 ? -1 : 1;
        for (int32_t Target = NewRow + Dir; Row() != NewRow && Target >= FixedRows() && Target < RowCount();
             Target += Dir)
          SetRow(Target);
      }
      if (Row() != NewRow) {
        SetRow(Row() + static_cast<int32_t>(std::lround((NewRow - Row()) / 2.0)));
        if (Down && TopRow() + VisibleRowCount() < RowCount())
          SetTopRow(TopRow() + 1);
        else if (!Down && TopRow() > FixedRows())
          SetTopRow(TopRow() - 1);
      }
    }
  }
  bool Allow = true;
  DirectWheelChange(Delta, Allow);
  const TGridRect S = Selection();
  if (S.Left != OldSelection.Left || S.Top != OldSelection.Top || S.Right != OldSelection.Right ||
      S.Bottom != OldSelection.Bottom)
    SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
}

void TZurEvoderOzod::DirectWheelChange(int32_t, bool& Allow) { Allow = true; }

// The framework's handling moves one row; the cells it reaches do not open
// their editors the way DirectEdit makes selecting do. While a filter list
// is open the wheel belongs to it: the grid neither moves nor tells, and
// takes the step so that no parent scrolls the grid away from under it.
bool TZurEvoderOzod::FrameworkWheel(bool Down, TShiftState Shift, const TPoint& MousePos)
{
  if ((FDropCheckList && FDropCheckList->Visible()) || (FDropList && FDropList->Visible()))
    return true;
  if (FMouseActions->WheelAction() == waScroll || !FEnableWheel) {
    bool Handled = false;
    const TMouseWheelUpDownEvent& Event = Down ? OnMouseWheelDown : OnMouseWheelUp;
    if (Event)
      Event(this, Shift, MousePos, Handled);
    return Handled;
  }
  const bool DirectEdit = FMouseActions->DirectEdit();
  FMouseActions->SetDirectEdit(false);
  const auto Restore = qScopeGuard([&] { FMouseActions->SetDirectEdit(DirectEdit); });
  const auto Base = [&] {
    if (!Down && (Row() >= RowCount() || Col() >= ColCount()))
      return true;
    return Down ? TBaseGrid::DoMouseWheelDown(Shift, MousePos) : TBaseGrid::DoMouseWheelUp(Shift, MousePos);
  };
  if ((Options() & GridOptionBit(goRowSelect)) && FNavigation->KeepHorizScroll()) {
    StartUpdate();
    const int32_t Left = LeftCol();
    const bool Result =
        Down ? TBaseGrid::DoMouseWheelDown(Shift, MousePos) : TBaseGrid::DoMouseWheelUp(Shift, MousePos);
    SetLeftCol(Left);
    ResetUpdate();
    return Result;
  }
  const bool WasEditing = EditMode;
  const bool Result = Base();
  if (WasEditing && CanFocus())
    SetFocus();
  return Result;
}

bool TZurEvoderOzod::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  return FrameworkWheel(true, Shift, MousePos);
}

bool TZurEvoderOzod::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  return FrameworkWheel(false, Shift, MousePos);
}

// ---------------------------------------------------------------- panning

void TZurEvoderOzod::SetPanCursor(int32_t Kind)
{
  FPanCursor = Kind;
  auto* Area = dynamic_cast<QAbstractScrollArea*>(WidgetOrNull());
  if (!Area)
    return;
  if (Kind == 0) {
    Area->viewport()->unsetCursor();
    return;
  }
  static const int Dirs[][2] = {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  const int* D = Dirs[Kind - PanNeutral];
  Area->viewport()->setCursor(QCursor(PanPicture(false, false, D[0], D[1], false)));
}

void TZurEvoderOzod::StartPanning(int32_t X, int32_t Y)
{
  FWheelPan = true;
  FWheelPanPos = TPoint{X, Y};
  SetPanCursor(PanNeutral);
  FPanTimer = std::make_unique<TTimer>(nullptr);
  FPanTimer->OnTimer = [this](TObject*) {
    if (FWheelPan && FIntelliPan != ipNone)
      PanStep(ScreenToClient(MouseCursorPos()));
  };
  FPanTimer->SetInterval(PanInterval);
  FPanTimer->SetEnabled(true);
  SetMouseCapture(true);
  FPanHintsWere = ShowHint();
  SetShowHint(false);
  DrawIntelliFocusPoint(nullptr);
}

void TZurEvoderOzod::StopPanning()
{
  SetMouseCapture(false);
  // Stopped, not freed: a key or press may come from within its tick.
  if (FPanTimer)
    FPanTimer->SetEnabled(false);
  SetPanCursor(0);
  SetShowHint(FPanHintsWere);
  FWheelPan = false;
  EraseIntelliFocusPoint();
}

void TZurEvoderOzod::PanStep(const TPoint& P)
{
  const TGridRect OldSelection = Selection();
  int32_t Dx = P.X < FWheelPanPos.X - PanDeadZone ? -1 : P.X > FWheelPanPos.X + PanDeadZone ? 1 : 0;
  int32_t Dy = P.Y < FWheelPanPos.Y - PanDeadZone ? -1 : P.Y > FWheelPanPos.Y + PanDeadZone ? 1 : 0;
  if (FIntelliPan == ipHorizontal)
    Dy = 0;
  if (FIntelliPan == ipVertical)
    Dx = 0;
  const int32_t LastRow = RowCount() - FFixedFooters - 1;
  const int32_t LastCol = ColCount() - FFixedRightCols - 1;
  if (Row() > LastRow && LastRow >= FixedRows())
    SetRow(LastRow);
  if (Row() < FixedRows() && FixedRows() < RowCount())
    SetRow(FixedRows());
  if (Col() > LastCol && LastCol >= FixedCols())
    SetCol(LastCol);
  if (Col() < FixedCols() && FixedCols() < ColCount())
    SetCol(FixedCols());
  if (FMouseActions->WheelAction() == waScroll) {
    if (Dx < 0 && LeftCol() > FixedCols())
      SetLeftCol(LeftCol() - 1);
    if (Dx > 0 && LeftCol() < ColCount() - VisibleColCount())
      SetLeftCol(LeftCol() + 1);
    if (Dy < 0 && TopRow() > FixedRows())
      SetTopRow(TopRow() - 1);
    if (Dy > 0 && TopRow() < RowCount() - VisibleRowCount())
      SetTopRow(TopRow() + 1);
  } else {
    if (Dx < 0 && Col() > FixedCols())
      SetCol(Col() - 1);
    if (Dx > 0 && Col() < LastCol)
      SetCol(Col() + 1);
    if (Dy < 0 && Row() > FixedRows())
      SetRow(Row() - 1);
    if (Dy > 0 && Row() < LastRow)
      SetRow(Row() + 1);
  }
  SetPanCursor(PanCursorFor(Dx, Dy));
  DrawIntelliFocusPoint(nullptr);
  const TGridRect S = Selection();
  if (S.Left != OldSelection.Left || S.Top != OldSelection.Top || S.Right != OldSelection.Right ||
      S.Bottom != OldSelection.Bottom)
    SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
}

// Drawn within the grid's paint (nullptr: have it painted).
void TZurEvoderOzod::DrawIntelliFocusPoint(TCanvas* ACanvas)
{
  if (!ACanvas) {
    EraseIntelliFocusPoint();
    return;
  }
  if (!FWheelPan || !ACanvas->Painter())
    return;
  const bool Vertical = FIntelliPan == ipVertical || FIntelliPan == ipBoth;
  const bool Horizontal = FIntelliPan == ipHorizontal || FIntelliPan == ipBoth;
  ACanvas->Painter()->drawPixmap(FWheelPanPos.X, FWheelPanPos.Y, PanPicture(Vertical, Horizontal, 0, 0, true));
}

void TZurEvoderOzod::EraseIntelliFocusPoint()
{
  InvalidateRect(TRect{FWheelPanPos.X, FWheelPanPos.Y, FWheelPanPos.X + PanMarkSize, FWheelPanPos.Y + PanMarkSize});
}
