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
#include "chart/core/SeriesMarks.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The outline narrows from the largest quote to the smallest, a separator
// stands between each two segments, and each mark is centred on its
// segment at half the largest quote.
TEST(FunnelSeries, OutlineSeparatorsAndMarks)
{
  TPixelChart C;
  TFunnelSeries* S = AddFunnel(C, {{100, 50}, {80, 40}, {40, 10}});
  S->LinesPen()->SetVisible(true);
  S->Marks()->SetVisible(true);
  const QStringList Lines = C.Redraw();
  // IMax 100, IMin 40 over 3 segments: a slope of 10.
  ASSERT_DOUBLE_EQ(S->Slope(), 10);
  const auto X = [&](double V) { return S->CalcXPosValue(V); };
  const auto Y = [&](double V) { return S->CalcYPosValue(V); };
  const QStringList Polygons = C.Canvas->Calls(QStringLiteral("Polygon("));
  ASSERT_FALSE(Polygons.isEmpty());
  EXPECT_EQ(Polygons.last(), QStringLiteral("Polygon(%1 %2,%3 %4,%3 %5,%1 %6)")
                                 .arg(X(-0.5))
                                 .arg(Y(100))
                                 .arg(X(2.5))
                                 .arg(Y(70))
                                 .arg(Y(30))
                                 .arg(Y(0)));
  const auto Segment = [](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    return QStringLiteral("%1,%2-%3,%4").arg(X0).arg(Y0).arg(X1).arg(Y1);
  };
  EXPECT_TRUE(Lines.contains(Segment(X(0.5), Y(90), X(0.5), Y(10)))) << Lines.join(u' ').toStdString();
  EXPECT_TRUE(Lines.contains(Segment(X(1.5), Y(80), X(1.5), Y(20)))) << Lines.join(u' ').toStdString();
  EXPECT_FALSE(Lines.contains(Segment(X(2.5), Y(70), X(2.5), Y(30))));
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const TSeriesMarkPosition* M = S->Marks()->Positions().Get(I);
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->LeftTop.X, X(I) - M->Width / 2);
    EXPECT_EQ(M->LeftTop.Y, Y(50) - M->Height / 2);
  }
}

// The gallery's segments: quotes n x 2.3 x (k + 1), opportunities
// n x (2.3 - b) x (k + 2) with b 0 or 1, labelled "Segment " and k + 1,
// sorted by quote.
TEST(FunnelSeries, SampleSegments)
{
  TFunnelSeries S(nullptr);
  S.FillSampleValues(4);
  ASSERT_EQ(S.Count(), 4);
  for (int32_t I = 0; I < 4; ++I) {
    SCOPED_TRACE(I);
    const int32_t K = 3 - I;
    EXPECT_DOUBLE_EQ(S.YValue(I), 4 * 2.3 * (K + 1));
    EXPECT_EQ(S.XLabel(I), QStringLiteral("Segment %1").arg(K + 1));
    const double Opportunity = S.OpportunityValues()->GetValue(I);
    EXPECT_TRUE(std::abs(Opportunity - 4 * 2.3 * (K + 2)) < 1e-9 || std::abs(Opportunity - 4 * 1.3 * (K + 2)) < 1e-9)
        << Opportunity;
    EXPECT_EQ(S.XValue(I), I);
  }
  EXPECT_DOUBLE_EQ(S.Slope(), (4 * 2.3 * 4 - 4 * 2.3) * 0.5 / 4);
}

// The axis comes back as it was before the funnel joined the chart: a
// hidden one stays hidden.
TEST(FunnelSeries, GivesBackTheAxisAsItWas)
{
  for (bool Before : {true, false}) {
    SCOPED_TRACE(Before);
    TPixelChart C;
    C.LeftAxis()->SetVisible(Before);
    auto* S = Add<TFunnelSeries>(C);
    S->AddSegment(50, 20);
    C.Redraw();
    EXPECT_FALSE(C.LeftAxis()->Visible());
    S->SetActive(false);
    EXPECT_EQ(C.LeftAxis()->Visible(), Before);
    S->SetActive(true);
    C.Redraw();
    C.RemoveSeries(S);
    EXPECT_EQ(C.LeftAxis()->Visible(), Before);
    delete S;
  }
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
