// Volume lines over a recording canvas whose fixed axes make values
// pixels: where the lines start, clicks on them, and the legend symbol.
#include "chart/series/special/VolumeSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"

#include <gtest/gtest.h>

TEST(VolumeSeries, LinesStartAtTheAxisOrTheOrigin)
{
  const struct {
    const char* Name;
    bool Inverted;
    bool UseOrigin;
    QStringList Lines;
  } Cases[] = {
      {"from the bottom", false, false, {"50,199-50,150", "100,199-100,60"}},
      {"inverted axis: from the top", true, false, {"50,1-50,50", "100,1-100,140"}},
      {"from the origin, up and down", false, true, {"50,120-50,150", "100,120-100,60"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TVolumeSeries>(C);
    S->AddXY(50, C.Y(150));
    S->AddXY(100, C.Y(60));
    S->SetUseYOrigin(K.UseOrigin);
    S->SetYOrigin(C.Y(120));
    C.LeftAxis()->SetInverted(K.Inverted);
    EXPECT_EQ(C.Redraw(), K.Lines);
  }
}

TEST(VolumeSeries, ClicksOnTheLinesWithinThePenWidth)
{
  const struct {
    int32_t PenWidth, X, Y, Expected;
  } Cases[] = {
      // The chart's point-on-line test allows one pixel beyond the tolerance.
      {1, 51, 170, 0}, {1, 52, 170, -1}, {3, 53, 170, 0},  {3, 54, 170, -1},
      {1, 100, 80, 1}, {1, 100, 40, -1}, {1, 50, 140, -1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.PenWidth << " " << K.X << "," << K.Y);
    TPixelChart C;
    auto* S = Add<TVolumeSeries>(C);
    S->AddXY(50, C.Y(150));
    S->AddXY(100, C.Y(60));
    S->Pen()->SetWidth(K.PenWidth);
    C.Redraw();
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(VolumeSeries, PenFollowsTheSeriesColour)
{
  TPixelChart C;
  auto* S = Add<TVolumeSeries>(C);
  S->SetSeriesColor(clBlue);
  EXPECT_EQ(S->Pen()->Color(), clBlue);
  C.Canvas->Log.clear();
  S->DrawLegendShape(-1, TRect{10, 20, 30, 31});
  EXPECT_EQ(C.Segments(), QStringList{"10,25-30,25"});
}
