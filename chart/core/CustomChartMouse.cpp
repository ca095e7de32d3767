// The chart and the mouse: what lies under a point, clicks reaching the
// legend, axes, series and titles and their events, zooming with a dragged
// rectangle (and undoing it), scrolling by dragging and with the wheel.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzSelected.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Both ends count as inside: with Left 10 and Right 20, X = 20 still belongs to the rectangle.
bool Inside(const TRect& R, int32_t X, int32_t Y) { return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom; }
} // namespace

// ---------------------------------------------------------------------------
// Hit test

TChartClickedPart TCustomChart::CalcNeedClickedPart(const TPoint& Pos, bool OnlyNeeded)
{
  // The first hit wins, so the order of the tests is the priority: a legend at a custom position,
  // series, axes with their titles, a legend at its normal position, the four chart titles, and
  // last the plot area.
  TChartClickedPart Part;
  TChartLegend* L = Legend();
  const bool LegendShown = L->Visible() && L->ShouldDraw();
  if (LegendShown && L->CustomPosition()) {
    const int32_t I = L->Clicked(Pos);
    if (I != -1) {
      Part.Part = cpLegend;
      Part.PointIndex = I;
      return Part;
    }
  }
  // Runs from the last series to the first, so where two overlap the later one in the list is
  // found.
  for (auto It = SeriesList().Items().rbegin(); It != SeriesList().Items().rend(); ++It) {
    TChartSeries* S = *It;
    // With OnlyNeeded, a series that neither raises clicks itself nor has an OnClickSeries handler
    // to report to is passed over, and the press can reach whatever the later tests find at that
    // point.
    if (!S->Active() || (OnlyNeeded && !S->RaiseClicked() && !OnClickSeries))
      continue;
    if (const int32_t M = S->MarksClicked(Pos.X, Pos.Y); M != -1) {
      Part = TChartClickedPart{cpSeriesMarks, M, S, nullptr};
      return Part;
    }
    const int32_t I = S->Clicked(Pos);
    if (I == -1)
      continue;
    Part = TChartClickedPart{cpSeries, I, S, nullptr};
    // The series is already hit; this only refines the answer. If the point lies on a pointer,
    // that pointer's index P replaces I, and the first match in index order is taken.
    for (int32_t P = 0; P < S->Count(); ++P)
      if (S->ClickedPointerPart(P, S->CalcXPos(P), S->CalcYPos(P), Pos)) {
        Part = TChartClickedPart{cpSeriesPointer, P, S, nullptr};
        break;
      }
    return Part;
  }
  for (int32_t I = 0; I < Axes().Count(); ++I) {
    TChartAxis* A = Axes().Get(I);
    if (A->Clicked(Pos)) {
      Part = TChartClickedPart{cpAxis, -1, nullptr, A};
      return Part;
    }
    if (TChartAxisTitle* T = A->TitleIfAny();
        T && T->Visible() && !T->Caption().isEmpty() && T->Clicked(Pos.X, Pos.Y)) {
      Part = TChartClickedPart{cpAxisTitle, -1, nullptr, A};
      return Part;
    }
  }
  if (LegendShown && !L->CustomPosition()) {
    const int32_t I = L->Clicked(Pos);
    if (I != -1) {
      Part.Part = cpLegend;
      Part.PointIndex = I;
      return Part;
    }
  }
  const struct {
    TChartTitle* T;
    TChartClickedPartStyle Style;
  } Titles[] = {{Title(), cpTitle}, {SubTitle(), cpSubTitle}, {Foot(), cpFoot}, {SubFoot(), cpSubFoot}};
  for (const auto& K : Titles)
    if (K.T->Visible() && K.T->Clicked(Pos)) {
      Part.Part = K.Style;
      return Part;
    }
  if (Inside(ChartRect, Pos.X, Pos.Y) && CountActiveSeries() > 0)
    Part.Part = cpChartRect;
  return Part;
}

// ---------------------------------------------------------------------------
// Press, move, release

bool TCustomChart::TryStartZoomScroll(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  if (!ActiveSeriesCanZoomScroll())
    return false;
  bool Started = false;
  TZuzZoom* Z = Zoom();
  // Every key in KeyShift must be held, but further keys do no harm: if KeyShift is Shift alone,
  // Shift with Ctrl still starts the zoom. An empty KeyShift accepts any combination.
  if (Z->Allow() && Button == Z->MouseButton() && (Shift & Z->KeyShift()) == Z->KeyShift()) {
    // A zoom in one direction spans the whole plot area in the other. For a vertical zoom X is
    // pinned to the left edge here and X1 to the right edge after Activate, so only Y follows the
    // drag.
    if (Z->Direction() == tzdVertical)
      X = ChartRect.Left;
    else if (Z->Direction() == tzdHorizontal)
      Y = ChartRect.Top;
    Z->Activate(X, Y);
    if (Z->Direction() == tzdVertical)
      Z->X1 = ChartRect.Right;
    else if (Z->Direction() == tzdHorizontal)
      Z->Y1 = ChartRect.Bottom;
    if (Z->X0 != Z->X1 || Z->Y0 != Z->Y1)
      TryDrawZoom();
    Started = true;
  }
  if (AllowPanning() != pmNone && Button == ScrollMouseButton()) {
    Panning()->Activate(X, Y);
    // A pan that may leave the plot area needs the capture to keep receiving moves outside the
    // control. MouseUp releases it under the same condition, so the two tests must stay alike.
    if (!Panning()->InsideBounds() && Parent())
      SetMouseCapture(true);
    Started = true;
  }
  if (Started)
    SetCursor(FOriginalCursor);
  return Started;
}

void TCustomChart::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
  // Stops when the base class has cancelled the press, and also while a zoom or pan is running, so
  // a second button cannot restart the drag from another point.
  if (CancelMouse() || Zoom()->Active() || Panning()->Active())
    return;
  SetCancelMouse(false);
  // Listeners see the press before the chart looks for a clicked part; one that sets CancelMouse
  // keeps the chart from acting on it.
  BroadcastMouseEvent(cmeDown, Button, Shift, X, Y);
  if (!CancelMouse()) {
    const TChartClickedPart Part = CalcNeedClickedPart(TPoint{X, Y}, true);
    bool Handled = false;
    // CancelMouse is set before the event runs, so a press counts as handled merely because a
    // handler exists. A handler that wants zooming or panning to start as well must clear it.
    // Without a handler, Handled keeps its value.
    const auto Fire = [&](auto& Event, auto... Args) {
      if (!Event)
        return;
      SetCancelMouse(true);
      Event(this, Args..., Button, Shift, X, Y);
      Handled = CancelMouse();
    };
    switch (Part.Part) {
    case cpLegend:
      Handled = Legend()->DoMouseDown(X, Y, Part.PointIndex);
      Fire(OnClickLegend);
      break;
    case cpAxis:
      Fire(OnClickAxis, Part.AAxis);
      if (!Handled)
        Handled = TryStartZoomScroll(Button, Shift, X, Y);
      break;
    case cpSeries:
    case cpSeriesPointer:
      // The opposite default to Fire: the flag is cleared first, so the series has to set it to
      // claim the press. A handler in OnClickSeries then runs in either case and its answer
      // replaces that of the series.
      SetCancelMouse(false);
      Part.ASeries->MouseDown(Part.PointIndex, Part.Part == cpSeriesPointer, Button, Shift, X, Y);
      Handled = CancelMouse();
      Fire(OnClickSeries, Part.ASeries, Part.PointIndex);
      if (!Handled)
        Handled = TryStartZoomScroll(Button, Shift, X, Y);
      break;
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot: {
      TChartTitle* T = Part.Part == cpTitle      ? Title()
                       : Part.Part == cpSubTitle ? SubTitle()
                       : Part.Part == cpFoot     ? Foot()
                                                 : SubFoot();
      Fire(OnClickTitle, T);
      if (!Handled)
        Handled = TryStartZoomScroll(Button, Shift, X, Y);
      break;
    }
    case cpChartRect:
      Fire(OnClickBackground);
      if (!Handled)
        Handled = TryStartZoomScroll(Button, Shift, X, Y);
      break;
    case cpNone:
    case cpSeriesMarks:
    case cpAxisTitle:
      break;
    }
    // A press that nothing claimed ends as a background click; this is also where presses on marks
    // and axis titles arrive, as they have no event of their own here.
    if (!Handled)
      Fire(OnClickBackground);
  }
  // MouseMove reads the same flag, so a value left over from this press would suppress the
  // following moves.
  SetCancelMouse(false);
}

void TCustomChart::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomAxisPanel::MouseMove(Shift, X, Y);
  if (!(ComponentState() & csDesigning))
    BroadcastMouseEvent(cmeMove, mbLeft, Shift, X, Y);
  if (CancelMouse())
    return;
  TZuzZoom* Z = Zoom();
  // An active zoom is served before a pan, and either one returns before the cursor and hover work
  // below.
  if (Z->Active()) {
    if (Z->Direction() == tzdVertical)
      X = ChartRect.Right;
    else if (Z->Direction() == tzdHorizontal)
      Y = ChartRect.Bottom;
    // The pinned coordinate equals the corner set at the start, so in a vertical zoom a purely
    // sideways move changes nothing and is skipped.
    if (X != Z->X1 || Y != Z->Y1) {
      // The calls to TryDrawZoom bracket the change: this one works with the old corners, the one
      // below with the new. With FullRepaint the second is left out.
      TryDrawZoom();
      if (Z->KeepAspectRatio())
        Z->CorrectAspectRatio(ChartRect, X, Y);
      else {
        Z->X1 = X;
        Z->Y1 = Y;
      }
      if (!Z->FullRepaint())
        TryDrawZoom();
    }
    return;
  }
  TZuzPanning* P = Panning();
  if (P->Active()) {
    // Leaving the plot area ends this kind of pan for good; coming back does not resume it until
    // the button is pressed again.
    if (P->InsideBounds() && !Inside(ChartRect, X, Y)) {
      P->SetActive(false);
      return;
    }
    if (X == P->X1 && Y == P->Y1)
      return;
    // Must come before PanAxis changes a limit, as UndoZoom returns to the scales stored here.
    SaveScalesOnce();
    const bool MovedX = X != P->X1, MovedY = Y != P->Y1;
    // X1 and Y1 still hold the previous mouse position, so each move pans by the step since the
    // last one. They are updated only after both calls.
    PanAxis(true, X, P->X1);
    PanAxis(false, Y, P->Y1);
    P->X1 = X;
    P->Y1 = Y;
    const TPanningMode M = AllowPanning();
    // Only movement in a permitted direction counts: with pmHorizontal, a straight vertical move
    // raises no OnScroll and causes no Invalidate.
    if ((MovedX && (M == pmBoth || M == pmHorizontal)) || (MovedY && (M == pmBoth || M == pmVertical))) {
      if (OnScroll)
        OnScroll(this);
      Invalidate();
    }
    return;
  }
  // Neither: the cursor and the hovered legend item.
  TChartLegend* L = Legend();
  const int32_t Item = L->ShouldDraw() ? L->Clicked(X, Y) : -1;
  const TCursor LegendCursor = L->CalcCursor();
  if (Item != -1 && LegendCursor != crDefault)
    SetCursor(LegendCursor);
  else if (Item == -1 && !CheckMouseSeries(X, Y) && !CheckMouseAxes(X, Y))
    SetCursor(FOriginalCursor);
  if (!Hover()->Visible())
    return;
  int32_t HoverIndex = Item;
  // Here the legend lists the points of one series, so the hover is translated both ways: a
  // hovered item marks its point, and with no item under the mouse a hovered point marks its item.
  if (L->CalcLegendStyle() == lsValues) {
    if (TChartSeries* S = L->GetLegendSeries()) {
      if (Item != -1)
        S->Selected()->SetHoverIndex(S->LegendToValueIndex(Item));
      else if (S->SelectedIfAny() && S->SelectedIfAny()->HoverIndex() != -1)
        HoverIndex = S->ValueIndexToLegend(S->SelectedIfAny()->HoverIndex());
    }
  } else if (Item == -1) {
    // Otherwise a legend item stands for a series. The last active series with a hovered point is
    // looked up, and its item is the number of series before it that show in the legend. With A
    // shown, B not shown and C hovered, A counts and B does not, so N is 1.
    for (auto It = SeriesList().Items().rbegin(); It != SeriesList().Items().rend(); ++It) {
      TChartSeries* S = *It;
      if (S->Active() && S->SelectedIfAny() && S->SelectedIfAny()->HoverIndex() != -1) {
        // A series kept out of the legend has no item to mark, so HoverIndex stays -1.
        if (!S->ShowInLegend())
          break;
        int32_t N = 0;
        for (TChartSeries* T : SeriesList()) {
          if (T == S)
            break;
          if (T->ShowInLegend())
            ++N;
        }
        HoverIndex = N;
        break;
      }
    }
  }
  L->Selected()->SetHoverIndex(HoverIndex);
}

void TCustomChart::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  SetCancelMouse(false);
  TCustomAxisPanel::MouseUp(Button, Shift, X, Y);
  TZuzZoom* Z = Zoom();
  if (Z->Active() && Button == Z->MouseButton()) {
    Z->SetActive(false);
    TryDrawZoom();
    InternalCanvas()->Pen()->SetMode(pmCopy);
    // With a kept aspect ratio the corners stay as CorrectAspectRatio left them during the last
    // move; taking the release point would distort the rectangle.
    if (!Z->KeepAspectRatio()) {
      if (Z->Direction() != tzdVertical)
        Z->X1 = X;
      if (Z->Direction() != tzdHorizontal)
        Z->Y1 = Y;
    }
    // The drag must exceed MinimumPixels, so a plain click does not zoom: if the minimum is 10, a
    // width of 10 is ignored and 11 passes. The pinned direction is not measured.
    const bool WideEnough = Z->Direction() == tzdVertical || std::abs(Z->X1 - Z->X0) > Z->MinimumPixels();
    const bool TallEnough = Z->Direction() == tzdHorizontal || std::abs(Z->Y1 - Z->Y0) > Z->MinimumPixels();
    if (WideEnough && TallEnough) {
      // The direction of the drag chooses the action: to the right, or downwards for a vertical
      // zoom, zooms in, and the reverse undoes the zoom. With UpLeftZooms every drag zooms in.
      const bool In = Z->UpLeftZooms() || (Z->Direction() == tzdVertical ? Z->Y1 > Z->Y0 : Z->X1 > Z->X0);
      if (In)
        CalcZoomPoints();
      else
        UndoZoom();
      Invalidate();
    }
  }
  // Runs for any button, so a pan ends at the first release, whereas the zoom above waits for its
  // own button.
  Panning()->SetActive(false);
  if (!Panning()->InsideBounds() && Parent())
    SetMouseCapture(false);
  BroadcastMouseEvent(cmeUp, Button, Shift, X, Y);
}

// ---------------------------------------------------------------------------
// Scroll

void TCustomChart::SaveScalesOnce()
{
  // RestoredAxisScales is true while no saved scales are pending. Only the first zoom or scroll
  // after that stores them, so a series of zooms and pans is undone to the scales from before the
  // first one.
  if (!RestoredAxisScales)
    return;
  SaveScales(FSavedScales);
  RestoredAxisScales = false;
}

void TCustomChart::SaveScales(TAllAxisSavedScales& Scales)
{
  // One entry for each axis, at the axis's own index. Depth axes keep an empty entry, since
  // leaving them out would shift the entries of the axes after them.
  Scales.assign(static_cast<size_t>(Axes().Count()), TAxisSavedScales{});
  for (int32_t I = 0; I < Axes().Count(); ++I) {
    TChartAxis* A = Axes().Get(I);
    if (A->IsDepthAxis())
      continue;
    Scales[static_cast<size_t>(I)] =
        TAxisSavedScales{A->Automatic(), A->AutomaticMinimum(), A->AutomaticMaximum(), A->IMinimum, A->IMaximum};
  }
}

void TCustomChart::RestoreScales(TAllAxisSavedScales& Scales)
{
  // Entries are matched to axes by index alone. The second bound leaves axes beyond the saved ones
  // untouched when axes were added since the save.
  for (int32_t I = 0; I < Axes().Count() && I < static_cast<int32_t>(Scales.size()); ++I) {
    TChartAxis* A = Axes().Get(I);
    if (A->IsDepthAxis())
      continue;
    const TAxisSavedScales& S = Scales[static_cast<size_t>(I)];
    A->SetAutomatic(S.Auto);
    A->SetAutomaticMinimum(S.AutoMin);
    A->SetAutomaticMaximum(S.AutoMax);
    A->InternalSetMinimum(S.Min);
    A->InternalSetMaximum(S.Max);
  }
  Scales.clear();
}

void TCustomChart::PanAxis(bool Horizontal, int32_t New, int32_t Old)
{
  const TPanningMode M = AllowPanning();
  if (New == Old || !(M == pmBoth || M == (Horizontal ? pmHorizontal : pmVertical)))
    return;
  constexpr double Largest = std::numeric_limits<double>::max();
  for (int32_t I = 0; I < Axes().Count(); ++I) {
    TChartAxis* A = Axes().Get(I);
    if (A->IsDepthAxis() || A->Horizontal() != Horizontal)
      continue;
    const double Min = A->MinimumOffset() != 0 ? A->Minimum() : A->IMinimum;
    const double Max = A->MaximumOffset() != 0 ? A->Maximum() : A->IMaximum;
    double NewMin, NewMax;
    if (!A->Logarithmic()) {
      // The value under the old position minus the one under the new, so the content follows the
      // mouse. For 0 to 100 over 200 pixels, a drag from pixel 100 to 120 gives 50 - 60 = -10 and
      // the limits -10 to 90.
      const double Delta = A->CalcPosPoint(Old) - A->CalcPosPoint(New);
      NewMin = Min + Delta;
      NewMax = Max + Delta;
    } else {
      // On a logarithmic axis the same pixels cover different value spans, so each limit gets its
      // own shift. For 1 to 100 over 200 pixels and D = -50, the minimum becomes 1 + (1 - 0.316) =
      // 1.68 and the maximum 100 + (100 - 31.6) = 168.4. If the limits cross, both old ones are
      // kept.
      const int32_t D = New - Old;
      NewMin = Min + (Min - A->CalcPosPoint(A->CalcPosValue(Min) + D));
      NewMax = Max + (Max - A->CalcPosPoint(A->CalcPosValue(Max) + D));
      if (NewMin > NewMax) {
        NewMin = Min;
        NewMax = Max;
      }
    }
    // Written as a negated comparison so that NaN is caught along with infinity: a comparison with
    // NaN is false, and the old limit stays.
    if (!(std::abs(NewMin) <= Largest))
      NewMin = Min;
    if (!(std::abs(NewMax) <= Largest))
      NewMax = Max;
    bool Allow = true;
    if (OnAllowScroll)
      OnAllowScroll(A, NewMin, NewMax, Allow);
    if (Allow) {
      A->SetMinMax(NewMin, NewMax);
      // The next move may come before a repaint lays the axis out again:
      // it must map pixels through the scale just set, or this step is lost.
      A->AdjustMaxMin();
    }
  }
}

void TCustomChart::ScrollVerticalAxes(bool Up)
{
  SaveScalesOnce();
  for (int32_t I = 0; I < Axes().Count(); ++I) {
    TChartAxis* A = Axes().Get(I);
    if (A->Horizontal())
      continue;
    // One wheel step is 3% of the visible range: an axis from 0 to 200 moves by 6.
    double Delta = (A->Maximum() - A->Minimum()) * 3 * 0.01;
    if (!Up)
      Delta = -Delta;
    bool Allow = true;
    if (OnAllowScroll) {
      // Min and Max only show the handler where the axis would go. Scroll takes Delta, so changes
      // to them have no effect and only Allow decides.
      double Min = A->Minimum() + Delta, Max = A->Maximum() + Delta;
      OnAllowScroll(A, Min, Max, Allow);
    }
    if (Allow) {
      A->Scroll(Delta, false);
      A->AdjustMaxMin();
    }
  }
}

bool TCustomChart::CanWheelScroll() const
{
  const TPanningMode M = AllowPanning();
  return Panning()->MouseWheel() != pmwNone && (M == pmVertical || M == pmBoth) && !(ComponentState() & csDesigning);
}

void TCustomChart::InternalWheel(int32_t Notch)
{
  bool Up = Notch > 0;
  // One notch does one thing, and the first that is enabled wins: scrolling the vertical axes,
  // zooming the axes, then zooming the 3D view. Each has its own wheel setting, and pmwInverted
  // swaps the direction.
  if (CanWheelScroll()) {
    if (Panning()->MouseWheel() == pmwInverted)
      Up = !Up;
    ScrollVerticalAxes(Up);
  } else if (Zoom()->Allow() && Zoom()->MouseWheel() != pmwNone) {
    if (Zoom()->MouseWheel() == pmwInverted)
      Up = !Up;
    ZoomPercent(Up ? 110 : 90);
  } else if (ZoomWheel() != pmwNone && (View3D() || InternalCanvas()->SupportsFullRotation())) {
    if (ZoomWheel() == pmwInverted)
      Up = !Up;
    // The factors multiply, so a notch up and one down do not cancel out: 100 becomes 110 and then
    // 99.
    View3DOptions()->SetZoomFloat(View3DOptions()->ZoomFloat() * (Up ? 1.1 : 0.9));
  }
  // The kind is the direction the chart took; the value stays the notch.
  const TPoint P = GetCursorPos();
  BroadcastWheelEvent(Up ? wmeUp : wmeDown, Notch, P.X, P.Y);
}

bool TCustomChart::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  const bool Result = TCustomAxisPanel::DoMouseWheel(Shift, WheelDelta, MousePos);
  const TPoint P = GetCursorPos();
  // Listeners get the raw delta here; the chart's own scroll or zoom is done by InternalWheel,
  // from the handlers for a notch down and up.
  BroadcastWheelEvent(wmeMove, WheelDelta, P.X, P.Y);
  return Result;
}

bool TCustomChart::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  const bool Result = TCustomAxisPanel::DoMouseWheelDown(Shift, MousePos);
  InternalWheel(-1);
  return Result;
}

bool TCustomChart::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  const bool Result = TCustomAxisPanel::DoMouseWheelUp(Shift, MousePos);
  InternalWheel(1);
  return Result;
}

// ---------------------------------------------------------------------------
// Zoom

void TCustomChart::ZoomRect(const TRect& Rect)
{
  // The rectangle is in pixels and takes the place of a dragged one, without the MinimumPixels
  // test that MouseUp makes.
  Zoom()->X0 = Rect.Left;
  Zoom()->Y0 = Rect.Top;
  Zoom()->X1 = Rect.Right;
  Zoom()->Y1 = Rect.Bottom;
  CalcZoomPoints();
}

void TCustomChart::CalcZoomPoints()
{
  TZuzZoom* Z = Zoom();
  Z->Check();
  TChartSeries* Last = nullptr;
  // No break here: the last active series that can zoom decides whether the values come from its
  // own conversion or from the four standard axes.
  for (TChartSeries* S : SeriesList())
    if (S->Active() && S->CanZoomScroll())
      Last = S;
  if (Last && Last->ZoomSeries) {
    const double X0 = Last->XScreenToValue(Z->X0), X1 = Last->XScreenToValue(Z->X1);
    // Y1 and Y0 are swapped because pixels grow downwards: the lower edge of the rectangle gives
    // the smaller value on an axis that is not inverted.
    const double Y0 = Last->YScreenToValue(Z->Y1), Y1 = Last->YScreenToValue(Z->Y0);
    DoZoom(X0, X1, X0, X1, Y0, Y1, Y0, Y1);
  } else {
    const auto H = [&](TChartAxis* A, int32_t P) { return A->CalcPosPoint(P); };
    DoZoom(H(TopAxis(), Z->X0), H(TopAxis(), Z->X1), H(BottomAxis(), Z->X0), H(BottomAxis(), Z->X1),
           H(LeftAxis(), Z->Y1), H(LeftAxis(), Z->Y0), H(RightAxis(), Z->Y1), H(RightAxis(), Z->Y0));
  }
  // Taken after DoZoom, so the newest history entry describes the scales now in force, not the
  // ones before. ZoomBackOne relies on this.
  if (Z->History())
    AddZoomSnapshot();
}

void TCustomChart::DoZoom(double TopIni, double TopEnd, double BottomIni, double BottomEnd, double LeftIni,
                          double LeftEnd, double RightIni, double RightEnd)
{
  SaveScalesOnce();
  TZuzZoom* Z = Zoom();
  const bool Vert = Z->Direction() != tzdHorizontal, Horiz = Z->Direction() != tzdVertical;
  const struct {
    TChartAxis* A;
    double Ini, End;
    bool On;
  } Targets[] = {{LeftAxis(), LeftIni, LeftEnd, Vert},
                 {RightAxis(), RightIni, RightEnd, Vert},
                 {TopAxis(), TopIni, TopEnd, Horiz},
                 {BottomAxis(), BottomIni, BottomEnd, Horiz}};
  // Each step covers a third of what is left, and the exact limits are set after the loop. With
  // AnimatedSteps 3, a minimum going from 0 to 27 passes 9 and 15 before it is set to 27.
  if (Z->Animated())
    for (int32_t Step = 1; Step < Z->AnimatedSteps(); ++Step) {
      for (const auto& T : Targets)
        if (T.On) {
          const double Min = T.A->IMinimum, Max = T.A->IMaximum;
          T.A->SetMinMax(Min + (T.Ini - Min) / 3, Max - (Max - T.End) / 3);
        }
      Invalidate();
      // Invalidate alone waits for the next paint, which would not come inside this loop, so each
      // step is drawn at once.
      Draw();
    }
  for (const auto& T : Targets)
    if (T.On)
      T.A->SetMinMax(T.Ini, T.End);
  SetZoomed(true);
  if (OnZoom)
    OnZoom(this);
}

void TCustomChart::ZoomPercent(double PercentZoom)
{
  TZuzZoom* Z = Zoom();
  double V[8];
  TChartAxis* const Order[4] = {TopAxis(), BottomAxis(), LeftAxis(), RightAxis()};
  for (int K = 0; K < 4; ++K) {
    TChartAxis* A = Order[K];
    // A vertical axis starts at its top pixel, so its lower value is read at IEndPos, whereas a
    // horizontal one has it at IStartPos.
    double First = A->Horizontal() ? A->CalcPosPoint(A->IStartPos) : A->CalcPosPoint(A->IEndPos);
    double Second = A->Horizontal() ? A->CalcPosPoint(A->IEndPos) : A->CalcPosPoint(A->IStartPos);
    const bool On = A->Horizontal() ? Z->Direction() != tzdVertical : Z->Direction() != tzdHorizontal;
    if (On) {
      // The share is taken off at both ends: 110 on a range of 0 to 100 gives C = 10 and the
      // limits 10 to 90, while 90 gives -10 to 110.
      const double C = (Second - First) * (PercentZoom - 100) * 0.01;
      First += C;
      Second -= C;
    }
    V[2 * K] = First;
    V[2 * K + 1] = Second;
  }
  DoZoom(V[0], V[1], V[2], V[3], V[4], V[5], V[6], V[7]);
  Invalidate();
}

void TCustomChart::AddZoomSnapshot()
{
  TZoomSnapshot S;
  // The order left, top, right, bottom, with minimum before maximum, is the layout ZoomBackOne
  // reads back; change both together.
  for (TChartAxis* A : {LeftAxis(), TopAxis(), RightAxis(), BottomAxis()}) {
    S.AxesMinMax.push_back(A->Minimum());
    S.AxesMinMax.push_back(A->Maximum());
  }
  S.CustomCount = CustomAxes()->Count();
  for (int32_t I = 0; I < S.CustomCount; ++I) {
    S.CustomMinMax.push_back(CustomAxes()->Get(I)->Minimum());
    S.CustomMinMax.push_back(CustomAxes()->Get(I)->Maximum());
  }
  Zoom()->AxesHistory().push_back(std::move(S));
}

void TCustomChart::RemoveZoomSnapshot()
{
  auto& H = Zoom()->AxesHistory();
  if (!H.empty())
    H.pop_back();
}

void TCustomChart::ZoomBackOne()
{
  auto& H = Zoom()->AxesHistory();
  if (H.size() < 2)
    return;
  // The last entry is the current zoom, so the one before it is the target. UndoZoom removes the
  // last entry afterwards; removing it first would make this pick the wrong one.
  const TZoomSnapshot& S = H[H.size() - 2];
  TChartAxis* const Order[4] = {LeftAxis(), TopAxis(), RightAxis(), BottomAxis()};
  for (int K = 0; K < 4 && 2 * K + 1 < static_cast<int>(S.AxesMinMax.size()); ++K)
    Order[K]->SetMinMax(S.AxesMinMax[static_cast<size_t>(2 * K)], S.AxesMinMax[static_cast<size_t>(2 * K + 1)]);
}

void TCustomChart::UndoZoom()
{
  TZuzZoom* Z = Zoom();
  // After two zooms the history holds both. The first undo returns to the first zoom and drops the
  // second; the next finds a single entry, drops it and restores the scales saved before any zoom.
  if (Z->History() && Z->AxesHistory().size() > 1) {
    ZoomBackOne();
    RemoveZoomSnapshot();
  } else {
    if (Z->History() && Z->AxesHistory().size() == 1)
      RemoveZoomSnapshot();
    // Without this test an undo with nothing saved would still run the restore. Setting the flag
    // again lets the next zoom or scroll save fresh scales.
    if (!RestoredAxisScales) {
      RestoreScales(FSavedScales);
      RestoredAxisScales = true;
    }
  }
  SetZoomed(false);
  TCustomAxisPanel::UndoZoom();
}
