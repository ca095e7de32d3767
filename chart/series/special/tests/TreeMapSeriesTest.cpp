// Tree maps: slice and dice rectangles at two levels in both tilings,
// empty levels, colours by level and by value, hidden boxes whose
// subordinates still show, clicks that find the deepest box, sample
// labels, and a whole chart against golden pictures.
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartLegend.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

namespace {
// A 400 x 200 chart rectangle at the origin over a recording canvas.
struct TTreeMapChart : TImageChart {
  TTreeMapChart() : TImageChart(400, 200)
  {
    auto C = std::make_unique<TRecordingCanvas>();
    Canvas = C.get();
    SetInternalCanvas(std::move(C));
    FixPlainScale(*this, 0, 1, 0, 1);
    SetChartRect(TRect{0, 0, 400, 200});
  }
  TRecordingCanvas* Canvas;
};

void ExpectRect(const TRect& Got, const TRect& Want)
{
  EXPECT_EQ(Got.Left, Want.Left);
  EXPECT_EQ(Got.Top, Want.Top);
  EXPECT_EQ(Got.Right, Want.Right);
  EXPECT_EQ(Got.Bottom, Want.Bottom);
}
} // namespace

TEST(TreeMapSeries, SliceAndDice)
{
  TTreeMapChart C;
  auto* S = Add<TTreeMapSeries>(C);
  S->Add(1, QStringLiteral("a"), -1);
  S->Add(1, QStringLiteral("b"), -1);
  const int32_t Big = S->Add(2, QStringLiteral("c"), -1);
  S->Add(1, QStringLiteral("c1"), Big);
  S->Add(3, QStringLiteral("c2"), Big);
  C.Draw();
  ASSERT_EQ(C.ChartRect.Right, 400);
  // The top nodes stacked, full width, heights by value, no insets.
  ExpectRect(S->Item(0)->ShapeBounds, TRect{0, 0, 400, 50});
  ExpectRect(S->Item(1)->ShapeBounds, TRect{0, 50, 400, 100});
  ExpectRect(S->Item(2)->ShapeBounds, TRect{0, 100, 400, 200});
  // The next level side by side below the superior's caption strip, inset
  // by the spacing: the area is (5, Top, 400, 200), 395 wide.
  const int32_t Top = 100 + 5 - S->Format()->Font()->Height();
  ExpectRect(S->Item(3)->ShapeBounds, TRect{10, Top + 5, 10 + 98 - 10, 195});
  ExpectRect(S->Item(4)->ShapeBounds, TRect{5 + 93 + 5, Top + 5, 5 + 93 + 5 + 296 - 10, 195});
  // Strips: the directions swap.
  S->SetMapStyle(tmStrip);
  C.Draw();
  ExpectRect(S->Item(0)->ShapeBounds, TRect{0, 0, 100, 200});
  ExpectRect(S->Item(2)->ShapeBounds, TRect{200, 0, 400, 200});
  const TRect A = S->Item(3)->ShapeBounds, B = S->Item(4)->ShapeBounds;
  EXPECT_EQ(A.Left, 205 + 5);
  EXPECT_EQ(A.Right, 400 - 5);
  EXPECT_EQ(B.Left, A.Left);
  EXPECT_GT(B.Top, A.Bottom);
  EXPECT_GT(B.Bottom - B.Top, 2 * (A.Bottom - A.Top));
  // Clicks find the deepest box, the superior in its caption strip.
  EXPECT_EQ(S->Clicked((B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2), 4);
  EXPECT_EQ(S->Clicked(300, 2), 2);
  EXPECT_EQ(S->Clicked(50, 100), 0);
  EXPECT_EQ(S->Clicked(500, 100), -1);
}

TEST(TreeMapSeries, LevelsSummingToZeroKeepOnlyTheInsets)
{
  TTreeMapChart C;
  auto* S = Add<TTreeMapSeries>(C);
  S->Add(0, QStringLiteral("a"), -1);
  S->Add(0, QStringLiteral("b"), -1);
  S->Add(0, QStringLiteral("a1"), 0);
  C.Draw();
  ExpectRect(S->Item(0)->ShapeBounds, TRect{0, 0, 400, 0});
  ExpectRect(S->Item(1)->ShapeBounds, TRect{0, 0, 400, 0});
  const TRect R = S->Item(2)->ShapeBounds;
  EXPECT_EQ(R.Right, R.Left);
  EXPECT_EQ(R.Left, 10);
}

TEST(TreeMapSeries, ColoursByLevelAndByValue)
{
  TTreeMapChart C;
  auto* S = Add<TTreeMapSeries>(C);
  S->Add(10, QStringLiteral("a"), -1);
  S->Add(70, QStringLiteral("b"), -1);
  S->Add(40, QStringLiteral("a1"), 0);
  S->Add(20, QStringLiteral("a11"), 2);
  C.Draw();
  // By level: the palette runs from 0 to 2.
  EXPECT_EQ(S->GetValueColor(0), S->GetValueColor(1));
  EXPECT_EQ(S->GetValueColor(0), S->Palette()->Series->GetValueColorValue(0));
  EXPECT_EQ(S->GetValueColor(3), S->Palette()->Series->GetValueColorValue(2));
  EXPECT_NE(S->GetValueColor(0), S->GetValueColor(3));
  // By value: from the smallest to the largest value.
  S->SetColorStyle(csByValue);
  C.Draw();
  EXPECT_EQ(S->GetValueColor(0), S->Palette()->Series->GetValueColorValue(10));
  EXPECT_EQ(S->GetValueColor(1), S->Palette()->Series->GetValueColorValue(70));
  EXPECT_NE(S->GetValueColor(0), S->GetValueColor(1));
  EXPECT_NE(S->GetValueColor(2), S->GetValueColor(3));
  // An explicit colour stays; a null box is not drawn but its subordinates
  // are.
  S->SetValueColor(1, clRed);
  S->SetValueColor(2, clNone);
  EXPECT_EQ(S->GetValueColor(1), clRed);
  EXPECT_EQ(S->GetValueColor(2), clNone);
  C.Canvas->Log.clear();
  C.Draw();
  const QStringList Texts = LoggedTexts(C.Canvas->Log);
  EXPECT_FALSE(Texts.contains(QStringLiteral("a1")));
  EXPECT_TRUE(Texts.contains(QStringLiteral("a11")));
  S->SetTreatNulls(tnIgnore);
  EXPECT_NE(S->GetValueColor(2), clNone);
}

TEST(TreeMapSeries, SampleLabels)
{
  TTreeMapSeries S(nullptr);
  S.AddSampleValues(28);
  EXPECT_EQ(S.Item(0)->Superior(), -1);
  EXPECT_EQ(S.XLabel(0), QStringLiteral("A"));
  EXPECT_EQ(S.XLabel(25), QStringLiteral("Z"));
  EXPECT_EQ(S.XLabel(26), QStringLiteral("26"));
  for (int32_t I = 0; I < S.Count(); ++I) {
    EXPECT_GE(S.Item(I)->Value(), 50);
    EXPECT_LE(S.Item(I)->Value(), 150);
    EXPECT_LT(S.Item(I)->Superior(), std::max(I, 1));
  }
  EXPECT_EQ(S.Items()->Count(), 28);
}

TEST(TreeMapSeries, Goldens)
{
  EnsureQtApplication();
  ZuzSeedSampleValues(5);
  CheckChartGoldens({"treemap_slice", false, 400, 260, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TTreeMapSeries>(C);
                       S->FillSampleValues(12);
                     }});
  ZuzSeedSampleValues(5);
  CheckChartGoldens({"treemap_3d", true, 400, 260, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TTreeMapSeries>(C);
                       S->FillSampleValues(8);
                     }});
  ZuzSeedSampleValues(5);
  CheckChartGoldens({"treemap_strip_value", false, 400, 260, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TTreeMapSeries>(C);
                       S->FillSampleValues(12);
                       S->SetMapStyle(tmStrip);
                       S->SetColorStyle(csByValue);
                     }});
}
