// The series region's polygon: bounds interpolated on the line, bounds off
// the series, the origin kept within the axis, and stairs.
#include "ToolsTestSupport.h"

#include "chart/core/ChartLegend.h"

#include "chart/core/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/SeriesRegionTool.h"
#include "platform/tests/GoldenImage.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "FillLogCanvas.h"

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

// One drawing of the region: clipped to the axes (1 pixel in at the sides,
// 2 at top and bottom), blended over the polygon's bounds (nothing on a
// canvas with alpha), filled with the back colour over the brush colour
// and no pen, the line outlined with the pen, the closing part with the
// origin pen only when it is shown; then the blending ends and the clip
// goes.
TEST(SeriesRegion, OneDrawingClipsBlendsFillsAndOutlinesInTurn)
{
  struct Case {
    const char* Name;
    bool Alpha, OriginShown;
  };
  const Case Cases[] = {{"origin pen hidden", false, false}, {"origin pen shown, alpha", true, true}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSeriesRegionChart R;
    R.C.SetClipPoints(true);
    R.T->SetTransparency(30);
    R.T->Brush()->SetColor(clRed);
    R.T->SetColor(clBlue);
    R.T->Pen()->SetColor(clLime);
    R.T->OriginPen()->SetColor(clNavy);
    R.T->OriginPen()->SetVisible(K.OriginShown);
    auto Owned = std::make_unique<TFillLogCanvas>(K.Alpha);
    TFillLogCanvas* L = Owned.get();
    R.C.SetInternalCanvas(std::move(Owned));
    R.C.Draw();
    L->Log.clear();
    R.T->DrawRegion();
    const TChartAxis* H = R.S->GetHorizAxis();
    const TChartAxis* V = R.S->GetVertAxis();
    const std::vector<TPoint>& P = R.T->Polygon();
    ASSERT_EQ(P.size(), 15u);
    const TRect Bounds = PolygonBounds(P);
    // A call as the canvas notes it.
    TRecordingCanvas Notes;
    const auto Call = [&Notes](const char* Name, std::initializer_list<double> Args) {
      Notes.Rec(Name, Args);
      return Notes.Log.takeLast();
    };
    QStringList Want = {
        Call("ClipRectangle",
             {double(H->IStartPos + 1), double(V->IStartPos + 2), double(H->IEndPos - 1), double(V->IEndPos - 2)}),
        K.Alpha ? Call("BeginBlending", {0, 0, 0, 0, 30})
                : Call("BeginBlending",
                       {double(Bounds.Left), double(Bounds.Top), double(Bounds.Right), double(Bounds.Bottom), 30}),
        Call("Brush", {double(clBlue), double(clRed)}),
        Call("Polygon", {15, double(psClear)}),
        Call("Pen", {double(clLime)}),
        QStringLiteral("Polyline(%1)").arg(11),
    };
    if (K.OriginShown)
      Want << Call("Pen", {double(clNavy)}) << QStringLiteral("Polyline(%1)").arg(4);
    Want << Call("EndBlending", {}) << Call("UnClipRectangle", {});
    QStringList Got = L->Log;
    for (QString& G : Got)
      if (G.startsWith(QStringLiteral("Polyline(")))
        G = QStringLiteral("Polyline(%1)").arg(G.count(',') + 1);
    EXPECT_EQ(Got, Want);
  }
}

// A copy and a chart file keep every setting of the region; the copy's
// origin pen stays its own.
TEST(SeriesRegion, ACopyAndAChartFileKeepEverySetting)
{
  TSeriesRegionChart R;
  R.S->SetName(QStringLiteral("Line"));
  TSeriesRegionTool* T = R.T;
  T->SetAutoBounds(false);
  T->SetDrawBehindSeries(false);
  T->Gradient()->SetVisible(true);
  T->SetLowerBound(1.5);
  T->SetOrigin(2.5);
  T->OriginPen()->SetVisible(true);
  T->OriginPen()->SetColor(clRed);
  T->SetUpperBound(7.5);
  T->SetUseOrigin(false);
  T->SetActive(false);
  T->Brush()->SetColor(clBlue);
  T->SetColor(clNavy);
  T->Pen()->SetVisible(false);
  T->SetTransparency(30);
  const auto Check = [](TSeriesRegionTool* U, TChartSeries* Series) {
    ASSERT_NE(U, nullptr);
    EXPECT_FALSE(U->AutoBounds());
    EXPECT_FALSE(U->DrawBehindSeries());
    EXPECT_TRUE(U->Gradient()->Visible());
    EXPECT_EQ(U->LowerBound(), 1.5);
    EXPECT_EQ(U->Origin(), 2.5);
    EXPECT_TRUE(U->OriginPen()->Visible());
    EXPECT_EQ(U->OriginPen()->Color(), clRed);
    EXPECT_EQ(U->UpperBound(), 7.5);
    EXPECT_FALSE(U->UseOrigin());
    EXPECT_FALSE(U->Active());
    EXPECT_EQ(U->Brush()->Color(), clBlue);
    EXPECT_EQ(U->Color(), clNavy);
    EXPECT_FALSE(U->Pen()->Visible());
    EXPECT_EQ(U->Series(), Series);
    EXPECT_EQ(U->Transparency(), 30);
  };
  {
    SCOPED_TRACE("file");
    TImageTChart Back;
    ToolsReadBack(R.C, Back);
    Check(ToolsFirstOf<TSeriesRegionTool>(Back), Back.GetSeries(0));
  }
  SCOPED_TRACE("copy");
  TSeriesRegionTool Copy(nullptr);
  TZuzHiddenPen* Own = Copy.OriginPen();
  Copy.Assign(T);
  Check(&Copy, R.S);
  EXPECT_EQ(Copy.OriginPen(), Own);
}

// In 3D the region, its outline and its closing line lie at the depth of
// its series, the first of two here (the later one stands in front).
TEST(SeriesRegion, In3DTheRegionAndItsLinesLieAtItsSeriesDepth)
{
  TSeriesRegionChart R;
  auto* Front = new TLineSeries(&R.C);
  R.C.AddSeries(Front);
  Front->AddXY(0, 0);
  Front->AddXY(10, 10);
  R.C.SetView3D(true);
  R.T->OriginPen()->SetVisible(true);
  auto Owned = std::make_unique<TDepthLogCanvas>();
  TDepthLogCanvas* L = Owned.get();
  R.C.SetInternalCanvas(std::move(Owned));
  R.C.Draw();
  ASSERT_GT(R.S->StartZ, Front->StartZ);
  L->Log.clear();
  R.T->DrawRegion();
  const int32_t Z = R.S->StartZ;
  const auto At = [Z](const char* Name, int32_t N) {
    return QStringLiteral("%1(%2,%3)").arg(QLatin1String(Name)).arg(N).arg(Z);
  };
  EXPECT_EQ(L->Calls(QStringLiteral("Poly")),
            (QStringList{At("PolygonWithZ", 15), At("PolylineWithZ", 11), At("PolylineWithZ", 4)}));
}
