// The series region's polygon: bounds interpolated on the line, bounds off
// the series, the origin kept within the axis, and stairs.
#include "ToolsTestSupport.h"

#include "chart/core/ChartLegend.h"

#include "chart/core/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/SeriesRegionTool.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

struct TSeriesRegionChart {
  TSeriesRegionChart()
  {
    C.Legend()->SetVisible(false);
    C.SetView3D(false);
    S = new TLineSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 10; ++I)
      S->AddXY(I, I * 10);
    C.LeftAxis()->SetMinMax(-20, 100);
    T = new TSeriesRegionTool(&C);
    T->SetParentChart(&C);
    T->SetSeries(S);
    T->SetColor(clYellow);
    C.Draw();
  }
  TPoint Pix(double X, double Y) const { return TPoint{S->CalcXPosValue(X), S->CalcYPosValue(Y)}; }
  TImageTChart C{400, 300};
  TLineSeries* S = nullptr;
  TSeriesRegionTool* T = nullptr;
};

} // namespace

TEST(SeriesRegion, BoundsCutTheRegionAndInterpolateItsEnds)
{
  TSeriesRegionChart R;
  R.T->SetAutoBounds(false);
  R.T->SetLowerBound(2.5);
  R.T->SetUpperBound(5.5);
  R.C.Draw();
  const std::vector<TPoint>& P = R.T->Polygon();
  // The line's points 3, 4, 5, then the right end, the origin and the
  // left end.
  const TPoint Origin = R.Pix(0, 0);
  const std::vector<TPoint> Want = {R.Pix(3, 30),
                                    R.Pix(4, 40),
                                    R.Pix(5, 50),
                                    R.Pix(5.5, 55),
                                    {R.Pix(5.5, 0).X, Origin.Y},
                                    {R.Pix(2.5, 0).X, Origin.Y},
                                    R.Pix(2.5, 25)};
  ASSERT_EQ(P.size(), Want.size());
  for (size_t I = 0; I < Want.size(); ++I) {
    EXPECT_EQ(P[I].X, Want[I].X) << I;
    EXPECT_EQ(P[I].Y, Want[I].Y) << I;
  }
  EXPECT_EQ(PixelOf(R.C.Image, R.Pix(4, 10).X, R.Pix(4, 10).Y), clYellow);
  EXPECT_NE(PixelOf(R.C.Image, R.Pix(7, 10).X, R.Pix(7, 10).Y), clYellow);
  EXPECT_NE(PixelOf(R.C.Image, R.Pix(4, -10).X, R.Pix(4, -10).Y), clYellow);
}

// Bounds on points of the line take those points whole, in either order:
// swapped bounds still give the line from the one to the other, with the
// closing part starting at the upper bound the user gave.
TEST(SeriesRegion, BoundsOnPointsTakeTheLineBetweenThemInEitherOrder)
{
  struct Case {
    const char* Name;
    double Lower, Upper;
  };
  const Case Cases[] = {{"in order", 2, 5}, {"swapped", 5, 2}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSeriesRegionChart R;
    R.T->SetAutoBounds(false);
    R.T->SetLowerBound(K.Lower);
    R.T->SetUpperBound(K.Upper);
    R.C.Draw();
    const int32_t Origin = R.Pix(0, 0).Y;
    const std::vector<TPoint> Want = {R.Pix(2, 20),
                                      R.Pix(3, 30),
                                      R.Pix(4, 40),
                                      R.Pix(5, 50),
                                      R.Pix(K.Upper, K.Upper * 10),
                                      {R.Pix(K.Upper, 0).X, Origin},
                                      {R.Pix(K.Lower, 0).X, Origin},
                                      R.Pix(K.Lower, K.Lower * 10)};
    const std::vector<TPoint>& P = R.T->Polygon();
    ASSERT_EQ(P.size(), Want.size());
    for (size_t I = 0; I < Want.size(); ++I) {
      EXPECT_EQ(P[I].X, Want[I].X) << I;
      EXPECT_EQ(P[I].Y, Want[I].Y) << I;
    }
  }
}

TEST(SeriesRegion, IntersectionsOnTheLine)
{
  TSeriesRegionChart R;
  struct Case {
    double Value;
    int32_t Index;
    double Y;
  };
  const Case Cases[] = {{2, 2, 20}, {2.5, 3, 25}, {-1, 0, 0}, {12, 11, 0}};
  for (const Case& K : Cases) {
    double Y = -1;
    EXPECT_EQ(R.T->IntersectionPoint(K.Value, Y), K.Index) << K.Value;
    EXPECT_DOUBLE_EQ(Y, K.Y) << K.Value;
  }
}

TEST(SeriesRegion, BoundsOffTheSeriesPaintNothing)
{
  TSeriesRegionChart R;
  R.T->SetAutoBounds(false);
  R.T->SetLowerBound(20);
  R.T->SetUpperBound(30);
  R.C.Draw();
  EXPECT_TRUE(R.T->Polygon().empty());
  EXPECT_EQ(CountColor(R.C.Image, clYellow), 0);
}

TEST(SeriesRegion, AnOriginBelowTheAxisClosesAtTheAxisEnd)
{
  TSeriesRegionChart R;
  R.T->SetOrigin(-1000);
  R.C.Draw();
  const std::vector<TPoint>& P = R.T->Polygon();
  ASSERT_EQ(P.size(), 15u);
  EXPECT_EQ(P[12].Y, R.C.LeftAxis()->IEndPos);
  R.T->SetUseOrigin(false);
  R.T->SetOrigin(50);
  R.C.Draw();
  EXPECT_EQ(R.T->Polygon()[12].Y, R.C.LeftAxis()->IEndPos);
}

TEST(SeriesRegion, StairsGiveAStepsUpperEdge)
{
  TSeriesRegionChart R;
  R.S->SetStairs(true);
  R.T->SetAutoBounds(false);
  R.T->SetLowerBound(2);
  R.T->SetUpperBound(4);
  R.C.Draw();
  const std::vector<TPoint>& P = R.T->Polygon();
  ASSERT_EQ(P.size(), 9u);
  const std::vector<TPoint> Steps = {R.Pix(2, 20), R.Pix(3, 20), R.Pix(3, 30), R.Pix(4, 30), R.Pix(4, 40)};
  for (size_t I = 0; I < Steps.size(); ++I) {
    EXPECT_EQ(P[I].X, Steps[I].X) << I;
    EXPECT_EQ(P[I].Y, Steps[I].Y) << I;
  }
}
