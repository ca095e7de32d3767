// The mouse wheel and Ctrl+wheel zoom of the string grid; the panning
// with the middle button is the mouse part's (GridMouse.h).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/DropList.h"
#include "platform/Graphics.h"
#include "platform/ScrollBar.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t WheelNotchDelta = 120;
// Bounds the sum of all zoom steps, in either direction.
constexpr int32_t ZoomLimit = 20;

} // namespace

int32_t TZurEvoderOzod::WheelScrollLines() const
{
  // A negative setting is taken as a page, the number of visible rows. Zero is raised to one, so
  // the result is at least 1.
  const int Lines = QApplication::wheelScrollLines();
  return Lines < 0 ? std::max(1, VisibleRowCount()) : std::max(1, Lines);
}

// ---------------------------------------------------------------- zoom

void TZurEvoderOzod::Zoom(int32_t X)
{
  // A step beyond the limit is dropped whole, not shortened: at 18, a step of 3 would give 21, so
  // nothing changes.
  const int32_t NewFactor = FZoomFactor + X;
  if (NewFactor > ZoomLimit || NewFactor < -ZoomLimit)
    return;
  FZoomFactor = NewFactor;
  FScrollLock = true;
  BeginUpdate();
  {
    // The guard ends both states however the block is left, and clears FScrollLock first so that
    // EndUpdate runs unlocked.
    const auto Done = qScopeGuard([this] {
      FScrollLock = false;
      EndUpdate();
    });
    // Hidden columns of width 0 stay hidden, and one that would shrink to 0 or less keeps its
    // width: at 3, a step of -3 is not applied. The rows follow the same rule.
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
  if ((ComponentState() & csDesigning) || FMouse->Panning())
    return TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  // The rows are about to move from under a cell's own scroll bar.
  if (TScrollBar* Bar = FMouse->CellScrollBar())
    Bar->Hide();
  TPoint Pos{0, 0};
  // Only this mode fills Pos; otherwise the wheel events get 0,0. A step outside the client area
  // counts as taken, though nothing moves.
  if (FMouseActions->WheelActive() == waMouseOver) {
    Pos = ScreenToClient(MousePos);
    const TRect R = ClientRect();
    if (Pos.X < R.Left || Pos.X >= R.Right || Pos.Y < R.Top || Pos.Y >= R.Bottom)
      return true;
  }
  // A grid without the focus lets its parent have the step first (a scroll
  // box it sits in scrolls, a form's handler takes it).
  if (TWinControl* P = Parent(); P && !Focused() && P->CMMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  if (!FEnableWheel && !((Shift & ssCtrl) && FIntelliZoom))
    return TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  // A wheel with finer steps sends parts of a notch.
  bool Taken = true;
  // The rest is carried over between calls. Three deltas of -50 add up to -150, which makes one
  // notch down and leaves -30. A call that completes no notch still returns true.
  FWheelRest += WheelDelta;
  while (std::abs(FWheelRest) >= WheelNotchDelta) {
    const bool Down = FWheelRest < 0;
    // Taken off before the notch is handled, so the continue paths below cannot keep the loop
    // running for ever.
    FWheelRest += Down ? WheelNotchDelta : -WheelNotchDelta;
    if ((Shift & ssCtrl) && FIntelliZoom) {
      Zoom(Down ? -WheelScrollLines() : WheelScrollLines());
      DoIntelliZoom();
      continue;
    }
    if (FFixedRowAlways && RowCount() == 1)
      continue;
    Taken = WheelNotch(Down, Shift, Pos);
  }
  return Taken;
}

// Handles one whole notch: the application's event first, then either the view (waScroll) or the
// cursor moves. Called from DoMouseWheel once per notch.
bool TZurEvoderOzod::WheelNotch(bool Down, TShiftState Shift, const TPoint& MousePos)
{
  bool Handled = false;
  const TMouseWheelUpDownEvent& Event = Down ? OnMouseWheelDown : OnMouseWheelUp;
  if (Event)
    Event(this, Shift, MousePos, Handled);
  if (Handled)
    return true;
  const TGridRect OldSelection = Selection();
  const bool Scroll = FMouseActions->WheelAction() == waScroll;
  int32_t Step = FMouseActions->WheelIncrement() >= 1 ? FMouseActions->WheelIncrement() : WheelScrollLines();
  int32_t NewRow = Row();
  if (Scroll) {
    if (Down) {
      // With 100 rows, 20 visible, the top at 75 and a step of 10, the top stops at 80 and the
      // last page stays full.
      if (TopRow() < RowCount() - VisibleRowCount() && TopRow() + Step >= FixedRows())
        SetTopRow(std::min(TopRow() + Step, RowCount() - VisibleRowCount()));
    } else {
      // The step is cut to what is left: top row 3, one fixed row and a step of 5 give a step of
      // 2, ending at row 1.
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
  // Keeps the target between the header and the footers. It also applies when only the view
  // scrolls, where NewRow is the current row.
  NewRow = std::max(FixedRows(), std::min(NewRow, RowCount() - FFixedFooters - 1));
  if (Col() > ColCount() - 1 && Row() > RowCount() - 1)
    FocusCell(ColCount() - 1, RowCount() - 1);
  if (Col() > ColCount() - 1)
    SetCol(ColCount() - 1);
  if (Col() < FixedCols())
    SetCol(FixedCols());
  int32_t Delta = 0;
  // Fails when the grid has nothing below its header, since NewRow is then equal to RowCount().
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
          // Moving the cursor may scroll sideways, so the left column is put back before the
          // update ends.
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
        // A row that refuses the cursor is stepped over, on to the first
        // row that takes it.
        const int32_t Dir = Delta < 0 ? -1 : 1;
        int32_t Target = NewRow;
        SetRow(Target);
        // Row() differing from Target means SetRow was refused. The walk goes on in the direction
        // of travel and ends at the header or the last row.
        while (Row() != Target && Target + Dir >= FixedRows() && Target + Dir < RowCount()) {
          Target += Dir;
          SetRow(Target);
        }
      }
      if (Row() != NewRow) {
        // Tries half the remaining distance. lround rounds halves away from zero, so a distance of
        // one row still tries a full row.
        SetRow(Row() + static_cast<int32_t>(std::lround((NewRow - Row()) / 2.0)));
        if (Down && TopRow() + VisibleRowCount() < RowCount())
          SetTopRow(TopRow() + 1);
        else if (!Down && TopRow() > FixedRows())
          SetTopRow(TopRow() - 1);
      }
    }
  }
  bool Allow = true;
  // Delta was taken before the cursor moved, so it is the distance asked for, not the one covered.
  // Allow becomes the result of the notch.
  DirectWheelChange(Delta, Allow);
  const TGridRect S = Selection();
  if (S.Left != OldSelection.Left || S.Top != OldSelection.Top || S.Right != OldSelection.Right ||
      S.Bottom != OldSelection.Bottom)
    SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
  return Allow;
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
  // Here only the event is raised and the row stays. An unhandled step returns false.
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
    // An upward step with the cursor outside the grid's rows or columns is taken without calling
    // the base.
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
  // Read before the move, which can end the editing; the focus then goes back to the grid so that
  // keys still reach it.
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

void TZurEvoderOzod::PanStep(const TPoint& P) { FMouse->PanStep(P); }
bool TZurEvoderOzod::Panning() const { return FMouse->Panning(); }
const TPoint& TZurEvoderOzod::PanAnchor() const { return FMouse->PanAnchor(); }
void TZurEvoderOzod::StopPanning() { FMouse->StopPanning(); }
int32_t TZurEvoderOzod::PanCursor() const { return FMouse->PanCursor(); }
