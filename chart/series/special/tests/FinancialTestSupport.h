#pragma once
// What the financial series tests share beside the series tests' pixel
// chart.
#include "chart/series/tests/SeriesTestSupport.h"

// The rectangles the last drawing recorded, without the panel's
// background: the series' own bodies, bricks and boxes.
QStringList DrawnRectangles(const TPixelChart& C);
