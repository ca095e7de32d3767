#pragma once
// A program may draw a chart on a thread of its own (the graph windows'
// painter), during which the main thread must not change it. What changes a
// chart from a timer of its own (the video player writing a frame into one
// of its pictures) first waits here until no other thread draws it. The
// program that draws charts so sets the wait; without one, charts are drawn
// on the main thread only and nothing waits. Main thread only.
#include <functional>

class TCustomAxisPanel;

extern std::function<void(TCustomAxisPanel* Chart)> ZuzWaitChartDrawn;

// Until no other thread draws Chart (at once without a wait set).
void WaitChartDrawnElsewhere(TCustomAxisPanel* Chart);
