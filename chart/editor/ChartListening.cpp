/*
 * Keeps an object listening to one chart at a time and drops its pointers before the chart, axis
 * or series behind them goes away. The free functions move or clear the chart pointer that the
 * caller holds by reference. The two watches build on them: one reports once that its axis is
 * leaving, the other reports colour changes of one series. Both pair the listener with a free
 * notification, so a freed chart is forgotten rather than called.
 */
#include "chart/editor/ChartListening.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"

void MoveChartListener(IZuzEventListener* Listener, TComponent* Page, TCustomAxisPanel*& Current,
                       TCustomAxisPanel* Chart)
{
  // Passing the same chart again changes nothing, so the listener is not added twice; a null Chart
  // just stops listening.
  if (Chart == Current)
    return;
  if (Current) {
    Current->RemoveListener(Listener);
    Current->RemoveFreeNotification(Page);
  }
  Current = Chart;
  if (Current) {
    Current->AddListener(Listener);
    Current->FreeNotification(Page);
  }
}

void ForgetFreedChart(TCustomAxisPanel*& Current, const TComponent* Freed)
{
  // Only the pointer is cleared: the chart is being freed, so its listener list is left alone.
  if (Current && Freed == Current)
    Current = nullptr;
}

bool ListedOnItsChart(const TChartSeries* Series)
{
  const TCustomAxisPanel* C = Series ? Series->ParentChart() : nullptr;
  return C && C->IndexOfSeries(Series) >= 0;
}

TAxisLeaveWatch::TAxisLeaveWatch(TComponent* APage, std::function<void()> Leaving)
    : TComponent(APage), FLeaving(std::move(Leaving))
{
}

TAxisLeaveWatch::~TAxisLeaveWatch() { MoveChartListener(this, this, FChart, nullptr); }

String TAxisLeaveWatch::ClassName() const { return QStringLiteral("TAxisLeaveWatch"); }

void TAxisLeaveWatch::Watch(TCustomAxisPanel* Chart, const TChartAxis* Axis, const TCustomChartSeries* Holder)
{
  FAxis = Axis;
  FHolder = Axis ? Holder : nullptr;
  MoveChartListener(this, this, FChart, Axis ? Chart : nullptr);
}

void TAxisLeaveWatch::Leave()
{
  // All state is cleared before the callback runs, so the callback can start a new Watch and a
  // later event cannot report the same axis again.
  MoveChartListener(this, this, FChart, nullptr);
  FAxis = nullptr;
  FHolder = nullptr;
  FLeaving();
}

void TAxisLeaveWatch::ZuzEvent(TZuzEvent* Event)
{
  if (!FAxis)
    return;
  if (const auto* E = dynamic_cast<const TZuzAxisLeavingEvent*>(Event); E && E->Axis == FAxis)
    Leave();
  else if (const auto* S = dynamic_cast<const TZuzSeriesEvent*>(Event);
           S && FHolder && S->Event == seAfterRemove && S->Series == FHolder)
    Leave();
}

void TAxisLeaveWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || !FChart || AComponent != FChart)
    return;
  // The chart frees its axes with it: no later event names the axis, and
  // the chart is no longer one to listen to.
  FChart = nullptr;
  // FChart is already null here, so the MoveChartListener call inside Leave makes no call on the
  // dying chart.
  if (FAxis)
    Leave();
}

TAxisHold::TAxisHold(TChartAxis* Axis) : FWatch(std::make_unique<TAxisLeaveWatch>(nullptr, [] {})), FAxis(Axis)
{
  if (Axis)
    FWatch->Watch(Axis->ParentChart(), Axis);
}

TAxisHold::~TAxisHold() = default;

// The watch loses its axis on leaving, which turns the held pointer into nullptr.
TChartAxis* TAxisHold::Get() const { return FWatch->Axis() ? FAxis : nullptr; }

TSeriesColorWatch::TSeriesColorWatch(TComponent* APage, std::function<void()> Changed)
    : TComponent(APage), FChanged(std::move(Changed))
{
}

TSeriesColorWatch::~TSeriesColorWatch() { Watch(nullptr); }

String TSeriesColorWatch::ClassName() const { return QStringLiteral("TSeriesColorWatch"); }

void TSeriesColorWatch::Watch(TChartSeries* Series)
{
  if (FSeries != Series) {
    if (FSeries)
      FSeries->RemoveFreeNotification(this);
    FSeries = Series;
    if (FSeries)
      FSeries->FreeNotification(this);
  }
  // Runs even for an unchanged series, since that series may have moved to another chart.
  MoveChartListener(this, this, FChart, FSeries ? FSeries->ParentChart() : nullptr);
}

void TSeriesColorWatch::ZuzEvent(TZuzEvent* Event)
{
  if (const auto* E = dynamic_cast<const TZuzSeriesEvent*>(Event);
      E && FSeries && E->Event == seChangeColor && E->Series == FSeries)
    FChanged();
}

void TSeriesColorWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // Comes first, so that the move below never unregisters from a chart being freed.
  ForgetFreedChart(FChart, AComponent);
  if (AComponent == FSeries) {
    FSeries = nullptr;
    MoveChartListener(this, this, FChart, nullptr);
  }
}
