// A theme that hides the outlines of series must leave the volume series
// its pen: its vertical lines are drawn with that pen and nothing else.
#include "chart/canvas/ZuzPen.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/LineSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "chart/themes/ChartThemes.h"
#include "chart/themes/ThemesList.h"

#include <gtest/gtest.h>

TEST(ThemedFinancialSeries, TheFactsThemeKeepsTheVolumeLinesIn2DAnd3D)
{
  for (const bool In3D : {false, true}) {
    TImageTChart C;
    C.SetView3D(In3D);
    auto* Volume = new TVolumeSeries(&C);
    C.AddSeries(Volume);
    // A line series keeps its pen in 2D only: the theme does hide pens.
    auto* Line = new TLineSeries(&C);
    C.AddSeries(Line);
    ApplyChartTheme(ChartThemeClass<TFactsTheme>(), &C);
    EXPECT_TRUE(Volume->Pen()->Visible()) << (In3D ? "3D" : "2D");
    EXPECT_EQ(Line->Pen()->Visible(), !In3D);
  }
}
