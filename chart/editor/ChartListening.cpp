#include "chart/editor/ChartListening.h"

#include "chart/core/CustomAxisPanel.h"

void MoveChartListener(IZuzEventListener* Listener, TComponent* Page, TCustomAxisPanel*& Current,
                       TCustomAxisPanel* Chart)
{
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
  if (Current && Freed == Current)
    Current = nullptr;
}

TAxisLeaveWatch::TAxisLeaveWatch(TComponent* APage, std::function<void()> Leaving)
    : TComponent(APage), FLeaving(std::move(Leaving))
{
}

TAxisLeaveWatch::~TAxisLeaveWatch() { MoveChartListener(this, this, FChart, nullptr); }

String TAxisLeaveWatch::ClassName() const { return QStringLiteral("TAxisLeaveWatch"); }

void TAxisLeaveWatch::Watch(TCustomAxisPanel* Chart, const TChartAxis* Axis)
{
  FAxis = Axis;
  MoveChartListener(this, this, FChart, Axis ? Chart : nullptr);
}

void TAxisLeaveWatch::ZuzEvent(TZuzEvent* Event)
{
  const auto* E = dynamic_cast<const TZuzAxisLeavingEvent*>(Event);
  if (!E || !FAxis || E->Axis != FAxis)
    return;
  FAxis = nullptr;
  FLeaving();
}

void TAxisLeaveWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || !FChart || AComponent != FChart)
    return;
  // The chart frees its axes with it: no later event names the axis.
  FChart = nullptr;
  FAxis = nullptr;
}
