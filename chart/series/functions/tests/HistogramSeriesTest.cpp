// Histogram bars over a recording canvas whose fixed axes make values
// pixels: the stepped outline, gaps at null points, clicks on the bars,
// and golden pictures of both kinds in 2D and 3D.
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzConst.h"

#include <gtest/gtest.h>

namespace {
THistogramSeries* ThreeBars(TPixelChart& C, bool MiddleNull = false)
{
  auto* S = Add<THistogramSeries>(C);
  S->AddXY(50, C.Y(150));
  if (MiddleNull)
    S->AddNullXY(70, C.Y(100));
  else
    S->AddXY(70, C.Y(100));
  S->AddXY(90, C.Y(120));
  return S;
}
} // namespace

TEST(HistogramSeries, OutlineFollowsTheSteppedProfile)
{
  TPixelChart C;
  ThreeBars(C);
  const QStringList Lines = C.Redraw();
  // Bars 20 pixels wide that share their edge columns; no inner verticals
  // below the lower of two neighbouring tops.
  EXPECT_TRUE(Lines.contains(QStringLiteral("39,199-39,150"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("39,150-61,150"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("60,150-60,100"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("101,120-101,199"))) << Lines.join(' ').toStdString();
  EXPECT_FALSE(Lines.contains(QStringLiteral("60,199-60,150"))) << Lines.join(' ').toStdString();
}

TEST(HistogramSeries, NullPointLeavesAGapClosedTowardsTheBase)
{
  TPixelChart C;
  ThreeBars(C, true);
  const QStringList Lines = C.Redraw();
  // The first bar closes down to the base, the third starts from it.
  EXPECT_TRUE(Lines.contains(QStringLiteral("61,150-61,199"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("80,199-80,120"))) << Lines.join(' ').toStdString();
}

TEST(HistogramSeries, ClicksFindTheBarUnderThePoint)
{
  const struct {
    const char* Name;
    int32_t X, Y, Expected;
  } Cases[] = {
      {"inside the first bar", 45, 170, 0},    {"on the shared edge: the first bar", 60, 190, 0},
      {"inside the second bar", 70, 110, 1},   {"above the second bar", 70, 90, -1},
      {"right of the last bar", 105, 190, -1},
  };
  TPixelChart C;
  auto* S = ThreeBars(C);
  C.Redraw();
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(HistogramSeries, OriginBarsGrowDownwardsForNegativeValues)
{
  TPixelChart C;
  auto* S = Add<THistogramSeries>(C);
  S->SetUseYOrigin(true);
  S->SetYOrigin(C.Y(100));
  S->AddXY(50, C.Y(150));
  S->AddXY(70, C.Y(60));
  const QStringList Lines = C.Redraw();
  EXPECT_TRUE(Lines.contains(QStringLiteral("39,100-39,150"))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("81,60-81,100"))) << Lines.join(' ').toStdString();
}

TEST(HistogramSeries, InvertedAxisDrawsTheSameBarsBackwards)
{
  TPixelChart C;
  auto* S = ThreeBars(C);
  C.BottomAxis()->SetInverted(true);
  C.Redraw();
  // Drawn from the last point, now on the left, rightwards: each bar
  // still spans half-way to its neighbours and answers there.
  const int32_t X0 = S->CalcXPos(0), X1 = S->CalcXPos(1), X2 = S->CalcXPos(2);
  ASSERT_GT(X0, X1);
  ASSERT_GT(X1, X2);
  EXPECT_EQ(S->Clicked(X0 + 5, 190), 0);
  EXPECT_EQ(S->Clicked(X1 - 8, 110), 1);
  EXPECT_EQ(S->Clicked(X1 + 8, 110), 1);
  EXPECT_EQ(S->Clicked(X2 - 5, 190), 2);
  EXPECT_EQ(S->Clicked(X1, 90), -1);
}

TEST(HistogramSeries, SidewaysBarsAnswerClicks)
{
  TPixelChart C;
  auto* S = Add<THorizHistogramSeries>(C);
  // Values along X, positions along Y (rows 150, 130, 110).
  S->AddXY(60, C.Y(150));
  S->AddXY(120, C.Y(130));
  S->AddXY(90, C.Y(110));
  C.Redraw();
  const struct {
    int32_t X, Y, Expected;
  } Cases[] = {{30, 150, 0}, {100, 130, 1}, {100, 150, -1}, {85, 112, 2}, {95, 110, -1}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.X << "," << K.Y);
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(HistogramSeries, MarginsFollowThePageSize)
{
  TPixelChart C;
  auto* S = ThreeBars(C);
  S->Pen()->SetVisible(false);
  int32_t L = 0, R = 0;
  S->CalcHorizMargins(L, R);
  const int32_t AllPoints = L;
  C.SetPointsPerPage(1);
  L = R = 0;
  S->CalcHorizMargins(L, R);
  // One point a page: half the axis each side, far more than a third.
  EXPECT_GT(L, AllPoints);
  EXPECT_EQ(L, R);
}

TEST(HistogramSeries, SubGalleryStyles)
{
  TPixelChart C;
  auto* S = ThreeBars(C);
  QStringList Names;
  S->CreateSubGallery([&Names](const String& N) { Names << N; });
  EXPECT_EQ(Names, (QStringList{ZuzMsg_Normal, ZuzMsg_Hollow, ZuzMsg_NoBorder, ZuzMsg_Lines, ZuzMsg_Transparency}));
  S->SetSubGallery(S, 1);
  EXPECT_EQ(S->Brush()->Style(), bsClear);
  S->SetSubGallery(S, 2);
  EXPECT_FALSE(S->Pen()->Visible());
  S->SetSubGallery(S, 3);
  EXPECT_TRUE(S->LinesPen()->Visible());
  S->SetSubGallery(S, 4);
  EXPECT_EQ(S->Transparency(), 30);
}

TEST(HistogramSeries, Goldens)
{
  const auto Fill = [](TImageTChart& C, TChartSeries* S) {
    const double Values[] = {3, 5, 4, 7, 6, 2, 8, 5};
    for (int I = 0; I < 8; ++I) {
      if (S->YMandatory)
        S->AddXY(I, Values[I]);
      else
        S->AddXY(Values[I], I);
    }
    S->SetSeriesColor(clTeal);
    (void)C;
  };
  const TGoldenChartCase Cases[] = {
      {"histogram_2d", false, 240, 160,
       [&](TImageTChart& C) {
         auto* S = Add<THistogramSeries>(C);
         S->LinesPen()->SetVisible(true);
         Fill(C, S);
       }},
      {"histogram_3d", true, 240, 160, [&](TImageTChart& C) { Fill(C, Add<THistogramSeries>(C)); }},
      {"horiz_histogram_2d", false, 240, 160, [&](TImageTChart& C) { Fill(C, Add<THorizHistogramSeries>(C)); }},
      {"horiz_histogram_3d", true, 240, 160, [&](TImageTChart& C) { Fill(C, Add<THorizHistogramSeries>(C)); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    CheckChartGoldens(K);
  }
}
