// The water fall: the mode stays on through copies, its gallery entries and
// 3D option, and a whole chart against golden pictures.
#include "chart/series/surface/WaterFallSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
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

// The gallery offers the surface's entries and then one without lines; its
// 3D option sets the palette series' view and then the chart's 3D flag.
TEST(WaterFall, GalleryEntriesAnd3DOption)
{
  TWaterFallSeries W(nullptr);
  QStringList Entries;
  W.CreateSubGallery([&](const String& Name) { Entries << Name; });
  EXPECT_EQ(Entries,
            (QStringList{"Normal", "Color Range", "Wireframe", "Dot Frame", "Sides", "No Border", "No Lines"}));

  // Each entry's sample: the surface's wire frame, dot frame, solid sides
  // and hidden border, and this kind's hidden water lines; the rest stays.
  const struct {
    int32_t Index;
    bool Wire, Dot, Sides, Pen, Lines;
  } Samples[] = {{2, true, false, false, true, true},
                 {3, false, true, false, true, true},
                 {4, false, false, true, true, true},
                 {5, false, false, false, false, true},
                 {6, false, false, false, true, false}};
  for (const auto& K : Samples) {
    SCOPED_TRACE(K.Index);
    TWaterFallSeries Sample(nullptr);
    W.SetSubGallery(&Sample, K.Index);
    EXPECT_EQ(Sample.WireFrame(), K.Wire);
    EXPECT_EQ(Sample.DotFrame(), K.Dot);
    EXPECT_EQ(Sample.SideBrush()->Style() == bsSolid, K.Sides);
    EXPECT_EQ(Sample.Pen()->Visible(), K.Pen);
    EXPECT_EQ(Sample.WaterLines()->Visible(), K.Lines);
    EXPECT_TRUE(Sample.WaterFall());
  }

  const struct {
    bool Is3D;
    int32_t Rotation, Elevation, Perspective;
  } Cases[] = {{false, 0, 270, 0}, {true, 335, 340, 100}}; // a perspective of 160 is kept as 100
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Is3D);
    TImageTChart Chart;
    Chart.SetView3D(!C.Is3D);
    auto* S = new TWaterFallSeries(&Chart);
    Chart.AddSeries(S);
    S->AddXYZ(1, 2, 3);
    S->GalleryChanged3D(C.Is3D);
    EXPECT_EQ(Chart.View3D(), C.Is3D);
    EXPECT_EQ(Chart.View3DOptions()->Zoom(), 60);
    EXPECT_EQ(Chart.View3DOptions()->Rotation(), C.Rotation);
    EXPECT_EQ(Chart.View3DOptions()->Elevation(), C.Elevation);
    EXPECT_EQ(Chart.View3DOptions()->Perspective(), C.Perspective);
  }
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
