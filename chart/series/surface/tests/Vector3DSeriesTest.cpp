// Vectors: end lists and their staging values, axis extents over both
// ends, head colours, and a whole chart against golden pictures.
#include "chart/series/surface/Vector3DSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"

#include <gtest/gtest.h>

TEST(Vector3D, EndsAndExtents)
{
  TVector3DSeries S(nullptr);
  EXPECT_EQ(S.ValuesList().Count(), 6);
  EXPECT_EQ(S.AddVector(0, 0, 0, 10, 5, 3), 0);
  EXPECT_EQ(S.MinXValue(), 0);
  EXPECT_EQ(S.MaxXValue(), 10);
  EXPECT_EQ(S.MaxYValue(), 5);
  EXPECT_EQ(S.MaxZValue(), 3);
  // A plain point takes the staging values of the last vector.
  S.AddXYZ(1, 1, 1);
  EXPECT_EQ(S.EndXValues()->Value[1], 10);
  EXPECT_EQ(S.EndZValues()->Value[1], 3);
  EXPECT_TRUE(S.EndArrow()->Visible());
  EXPECT_FALSE(S.StartArrow()->Visible());
  EXPECT_EQ(S.EndArrow()->Color(), clDefault);
  EXPECT_EQ(S.NumSampleValues(), 250);
  TVector3DSeries Other(nullptr);
  EXPECT_TRUE(S.IsValidSourceOf(&Other));
  EXPECT_FALSE(S.IsValidSourceOf(nullptr));
}

TEST(Vector3D, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"vectors_2d", false, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         auto* S = new TVector3DSeries(&C);
         C.AddSeries(S);
         for (int I = 0; I < 8; ++I)
           S->AddVector(I, I % 3, 0, I + 1.5, I % 3 + (I % 2 ? 1.0 : -1.0), 0);
         S->StartArrow()->SetVisible(true);
         S->EndArrow()->SetWidth(2);
         S->SetArrowWidth(8);
       }},
      {"vectors_3d", true, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         C.View3DOptions()->SetOrthogonal(false);
         C.View3DOptions()->SetRotation(330);
         C.View3DOptions()->SetElevation(340);
         C.View3DOptions()->SetPerspective(30);
         auto* S = new TVector3DSeries(&C);
         C.AddSeries(S);
         S->AddSampleValues(40);
       }},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}
