#pragma once
// What the theme tests share: the chart library, chart files, tools and
// themes started once, and the chart every theme is tried on.
#include "chart/core/tests/CoreTestSupport.h"

#include <memory>

class TBarSeries;
class TChartAxis;
class TLineSeries;

// A 400 x 250 chart with a line on the left and bottom axes, a bar series
// and a custom vertical axis that the bar series is bound to; both series
// hold a few points and show their marks.
struct TThemeTestChart {
  TThemeTestChart();
  ~TThemeTestChart();
  std::unique_ptr<TImageTChart> Chart;
  TLineSeries* Line = nullptr;
  TBarSeries* Bar = nullptr;
  TChartAxis* Custom = nullptr;
};
