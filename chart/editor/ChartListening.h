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
#include <memory>

class TChartAxis;
class TChartSeries;
class TCustomChartSeries;
class TCustomAxisPanel;

void MoveChartListener(IZuzEventListener* Listener, TComponent* Page, TCustomAxisPanel*& Current,
                       TCustomAxisPanel* Chart);
// Current forgotten when Freed is it.
void ForgetFreedChart(TCustomAxisPanel*& Current, const TComponent* Freed);

// Series is on a chart and listed in its series list (not on its way off
// it, where it still names the chart it leaves).
bool ListedOnItsChart(const TChartSeries* Series);

// A page's ear on one axis of a chart, for a page that linked controls to
// the axis's parts (its pens, its labels font): the program may free the
// axis (a custom one), free the chart with its axes, or take the series
// whose axis it is off the chart, while the page lives. Leaving runs when
// the chart reports the axis leaving, after the series that used it let go
// of it (a series asked for its axis then answers the one it uses now);
// when the chart is being freed (its axes may be gone: Leaving reads
// nothing of them); and when Holder has left the chart (out of its series
// list, a series about to join another chart or none). The watch then
// watches no axis. Owned by the page, and freed with it.
class TAxisLeaveWatch : public TComponent, public IZuzEventListener {
public:
  TAxisLeaveWatch(TComponent* APage, std::function<void()> Leaving);
  ~TAxisLeaveWatch() override;
  String ClassName() const override;
  // Axis of Chart from now on (nullptr: none, and no chart heard), the axis
  // of Holder when given.
  void Watch(TCustomAxisPanel* Chart, const TChartAxis* Axis, const TCustomChartSeries* Holder = nullptr);
  void ZuzEvent(TZuzEvent* Event) override;
  // The axis watched (nullptr: none, or it left).
  const TChartAxis* Axis() const { return FAxis; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::function<void()> FLeaving;
  TCustomAxisPanel* FChart = nullptr;
  const TChartAxis* FAxis = nullptr;
  const TCustomChartSeries* FHolder = nullptr;
  // Forgets the axis and its chart, then runs Leaving.
  void Leave();
};

// A page's ear on the colour of the one series it edits: Changed runs
// whenever the series' chart reports that series' colour changed, by the
// page's own controls or by any other (the series page's colour square, a
// palette change). The page's controls showing the colour, or whether it
// is the default one, follow it there. Owned by the page, and freed with
// it; the series or its chart freed first are let go of.
class TSeriesColorWatch : public TComponent, public IZuzEventListener {
public:
  TSeriesColorWatch(TComponent* APage, std::function<void()> Changed);
  ~TSeriesColorWatch() override;
  String ClassName() const override;
  // Series from now on, on the chart it is on (nullptr: none).
  void Watch(TChartSeries* Series);
  void ZuzEvent(TZuzEvent* Event) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::function<void()> FChanged;
  TCustomAxisPanel* FChart = nullptr;
  TChartSeries* FSeries = nullptr;
};

// An axis held across a wait (a dialog the user answers, the axis' chart
// repainting meanwhile): program code may free it, or its chart, before
// the answer. Get() names it until it leaves, then nullptr.
class TAxisHold {
public:
  explicit TAxisHold(TChartAxis* Axis);
  ~TAxisHold();
  TAxisHold(const TAxisHold&) = delete;
  TAxisHold& operator=(const TAxisHold&) = delete;
  TChartAxis* Get() const;

private:
  std::unique_ptr<TAxisLeaveWatch> FWatch;
  TChartAxis* FAxis;
};
