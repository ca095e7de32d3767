// The water fall: the mode stays on through copies, its gallery entry
// without lines, and a whole chart against golden pictures.
#include "chart/series/surface/WaterFallSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WaterFall, StaysAWaterFall)
{
  TWaterFallSeries W(nullptr);
  EXPECT_TRUE(W.WaterFall());
  EXPECT_FALSE(W.HideCells());
  EXPECT_EQ(W.GetEditorClass(), QStringLiteral("TWaterFallEditor"));
  TSurfaceSeries Plain(nullptr);
  W.Assign(&Plain);
  EXPECT_TRUE(W.WaterFall());

  QStringList Entries;
  W.CreateSubGallery([&](const String& Name) { Entries << Name; });
  ASSERT_EQ(Entries.size(), 7);
  TWaterFallSeries Sample(nullptr);
  W.SetSubGallery(&Sample, 6);
  EXPECT_FALSE(Sample.WaterLines()->Visible());
  EXPECT_TRUE(Sample.Pen()->Visible());
}

TEST(WaterFall, Goldens)
{
  const TGoldenChartCase Case{"waterfall_345", true, 320, 240, [](TImageTChart& C) {
                                C.Legend()->SetVisible(false);
                                C.View3DOptions()->SetOrthogonal(false);
                                C.View3DOptions()->SetRotation(345);
                                C.View3DOptions()->SetElevation(340);
                                C.View3DOptions()->SetPerspective(30);
                                auto* S = new TWaterFallSeries(&C);
                                C.AddSeries(S);
                                for (int Z = 1; Z <= 8; ++Z)
                                  for (int X = 1; X <= 20; ++X)
                                    S->AddXYZ(X, std::sin(X / 3.0 + Z / 2.0) * 4 + 5, Z);
                              }};
  CheckChartGoldens(Case);
}
