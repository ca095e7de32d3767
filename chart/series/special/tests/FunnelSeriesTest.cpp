// The funnel: segment polygons and colours for the quotes 100, 80 and 60,
// fill levels that cut the top and the bottom edge, sorting by quote, a
// quote of 0, the recalculation before drawing, the vertical axis it hides
// and gives back, legend texts, clicks, and whole charts against golden
// pictures in 2D and 3D.
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

namespace {
TFunnelSeries* AddFunnel(TPixelChart& C, std::initializer_list<std::pair<double, double>> Segments)
{
  C.BottomAxis()->SetMinMax(-0.5, Segments.size() - 0.5);
  C.LeftAxis()->SetMinMax(0, 100);
  auto* S = Add<TFunnelSeries>(C);
  for (const auto& Q : Segments)
    S->AddSegment(Q.first, Q.second);
  return S;
}
} // namespace

TEST(FunnelSeries, SegmentsAndColours)
{
  TPixelChart C;
  TFunnelSeries* S = AddFunnel(C, {{100, 110}, {80, 64}, {60, 30}});
  C.Redraw();
  const double Sl = 40 * 0.5 / 3;
  EXPECT_DOUBLE_EQ(S->Slope(), Sl);
  const auto X = [&](double V) { return S->CalcXPosValue(V); };
  const auto Y = [&](double V) { return S->CalcYPosValue(V); };
  const struct {
    TColor Color;
    std::vector<TPoint> Polygon;
  } Cases[] = {
      {0x8000, {{X(-0.5), Y(100)}, {X(0.5), Y(100 - Sl)}, {X(0.5), Y(Sl)}, {X(-0.5), Y(0)}}},
      {0xFFFF,
       {{X(0.5), Y((100 - 2 * Sl) * 0.8 + Sl)},
        {X(1.5), Y((100 - 2 * Sl) * 0.8 + Sl)},
        {X(1.5), Y(2 * Sl)},
        {X(0.5), Y(Sl)}}},
      {255,
       {{X(1.5), Y((100 - 4 * Sl) * 0.5 + 2 * Sl)},
        {X(2.5), Y((100 - 4 * Sl) * 0.5 + 2 * Sl)},
        {X(2.5), Y(3 * Sl)},
        {X(1.5), Y(2 * Sl)}}},
  };
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(S->DefineFunnelRegion(I), Cases[I].Color);
    EXPECT_EQ(S->PolyPoints(), Cases[I].Polygon);
  }
  EXPECT_EQ(S->GetMarkText(1), QStringLiteral("80.00 %"));
  // Clicks on the filled part of each segment.
  EXPECT_EQ(S->Clicked(X(0), Y(50)), 0);
  EXPECT_EQ(S->Clicked(X(1), Y(40)), 1);
  EXPECT_EQ(S->Clicked(X(1), Y(85)), -1);
  EXPECT_EQ(S->Clicked(X(2), Y(40)), 2);
}

TEST(FunnelSeries, LevelsCuttingTheEdges)
{
  TPixelChart C;
  TFunnelSeries* S = AddFunnel(C, {{100, 95}, {60, 3}});
  C.Redraw();
  const double Sl = S->Slope();
  // Just under the quota: the level cuts the sloping top edge.
  S->DefineFunnelRegion(0);
  ASSERT_EQ(S->PolyPoints().size(), 5u);
  EXPECT_EQ(S->PolyPoints()[1].X, S->CalcXPosValue(100 * 0.05 / Sl - 0.5));
  // Far below: the level cuts the rising bottom edge.
  S->DefineFunnelRegion(1);
  ASSERT_EQ(S->PolyPoints().size(), 3u);
  EXPECT_EQ(S->PolyPoints()[2], (TPoint{S->CalcXPosValue(0.5), S->CalcYPosValue(Sl)}));
}

TEST(FunnelSeries, SortingAndZeroQuotes)
{
  TFunnelSeries S(nullptr);
  S.AddSegment(60, 6, QStringLiteral("c"));
  S.AddSegment(100, 10, QStringLiteral("a"));
  S.AddSegment(0, 5, QStringLiteral("z"));
  S.AddSegment(80, 8, QStringLiteral("b"));
  const QStringList Labels = {"a", "b", "c", "z"};
  for (int32_t I = 0; I < 4; ++I) {
    EXPECT_EQ(S.XLabel(I), Labels[I]);
    EXPECT_EQ(S.XValue(I), I);
    EXPECT_EQ(S.OpportunityValues()->GetValue(I), I == 3 ? 5 : S.YValue(I) / 10);
  }
  // A quote of 0: no share, an empty fill in the below colour.
  EXPECT_TRUE(S.FunnelMarkText(3).isEmpty());
  S.Recalc();
  TPixelChart C;
  auto* Z = AddFunnel(C, {{0, 5}});
  C.Redraw();
  EXPECT_EQ(Z->DefineFunnelRegion(0), Z->BelowColor());
  // Sorted quotes stay as given.
  TFunnelSeries U(nullptr);
  U.SetQuotesSorted(true);
  U.AddSegment(10, 1);
  U.AddSegment(20, 1);
  EXPECT_EQ(U.YValue(0), 10);
}

TEST(FunnelSeries, RecalculatesAndGivesTheAxisBack)
{
  TPixelChart C;
  C.LeftAxis()->SetVisible(true);
  auto* S = Add<TFunnelSeries>(C);
  EXPECT_EQ(S->Slope(), 0);
  S->AddSegment(50, 20);
  S->AddSegment(30, 20);
  C.Redraw();
  EXPECT_DOUBLE_EQ(S->Slope(), 20 * 0.5 / 2);
  EXPECT_FALSE(C.LeftAxis()->Visible());
  S->SetActive(false);
  EXPECT_TRUE(C.LeftAxis()->Visible());
  S->SetActive(true);
  C.Redraw();
  EXPECT_FALSE(C.LeftAxis()->Visible());
  C.RemoveSeries(S);
  EXPECT_TRUE(C.LeftAxis()->Visible());
  delete S;
}

TEST(FunnelSeries, LegendTexts)
{
  TFunnelSeries S(nullptr);
  EXPECT_EQ(S.CountLegendItems(), 3);
  EXPECT_EQ(S.LegendString(0, ltsPlain), QStringLiteral("Exceeds quota"));
  EXPECT_EQ(S.LegendString(1, ltsPlain), QStringLiteral("30.00 % within quota"));
  EXPECT_EQ(S.LegendString(2, ltsPlain), QStringLiteral("30.00 % or more below quota"));
  EXPECT_EQ(S.LegendItemColor(0), TColor(0x8000));
  EXPECT_EQ(S.LegendItemColor(1), TColor(0xFFFF));
  EXPECT_EQ(S.LegendItemColor(2), TColor(255));
}

TEST(FunnelSeries, Goldens)
{
  EnsureQtApplication();
  for (bool In3D : {false, true}) {
    CheckChartGoldens({In3D ? "funnel_3d" : "funnel_2d", In3D, 360, 240, [](TImageTChart& C) {
                         auto* S = Add<TFunnelSeries>(C);
                         const double Rows[][2] = {{100, 110}, {80, 64}, {60, 30}, {45, 40}, {30, 12}};
                         for (const auto& R : Rows)
                           S->AddSegment(R[0], R[1]);
                       }});
  }
}
