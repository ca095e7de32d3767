#pragma once
// How an editor page listens to the chart of the series it edits: to that
// one chart only, and never to a chart already freed.
//
// MoveChartListener takes Listener off Current's listener list and puts it
// on Chart's (nothing when they are the same), then Current is Chart. Page
// is told (Notification, opRemove) when Chart is freed; its Notification
// then sets Current to nullptr through ForgetFreedChart. Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Component.h"

#include <functional>

class TChartAxis;
class TCustomAxisPanel;

void MoveChartListener(IZuzEventListener* Listener, TComponent* Page, TCustomAxisPanel*& Current,
                       TCustomAxisPanel* Chart);
// Current forgotten when Freed is it.
void ForgetFreedChart(TCustomAxisPanel*& Current, const TComponent* Freed);

// A page's ear on one axis of a chart, for a page that linked controls to
// the axis's parts (its pens, its labels font): the program may free the
// axis (a custom one) while the page lives. Leaving runs when the chart
// reports the axis leaving, after the series that used it let go of it (a
// series asked for its axis then answers the one it uses now); the watch
// then watches no axis. Owned by the page, and freed with it.
class TAxisLeaveWatch : public TComponent, public IZuzEventListener {
public:
  TAxisLeaveWatch(TComponent* APage, std::function<void()> Leaving);
  ~TAxisLeaveWatch() override;
  String ClassName() const override;
  // Axis of Chart from now on (nullptr: none, and no chart heard).
  void Watch(TCustomAxisPanel* Chart, const TChartAxis* Axis);
  void ZuzEvent(TZuzEvent* Event) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::function<void()> FLeaving;
  TCustomAxisPanel* FChart = nullptr;
  const TChartAxis* FAxis = nullptr;
};
