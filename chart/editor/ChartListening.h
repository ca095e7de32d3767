#pragma once
// How an editor page listens to the chart of the series it edits: to that
// one chart only, and never to a chart already freed.
//
// MoveChartListener takes Listener off Current's listener list and puts it
// on Chart's (nothing when they are the same), then Current is Chart. Page
// is told (Notification, opRemove) when Chart is freed; its Notification
// then sets Current to nullptr through ForgetFreedChart. Main thread only.
class IZuzEventListener;
class TComponent;
class TCustomAxisPanel;

void MoveChartListener(IZuzEventListener* Listener, TComponent* Page, TCustomAxisPanel*& Current,
                       TCustomAxisPanel* Chart);
// Current forgotten when Freed is it.
void ForgetFreedChart(TCustomAxisPanel*& Current, const TComponent* Freed);
