// The series band on two crossing lines: the whole band, the stretches
// where one lies below or above the other (cut at the crossing), a second
// series shorter than the first, the band down to a bound, and the band
// drawn over or under the series.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/SeriesCreation.h"
#include "chart/series/LineSeries.h"
#include "platform/ClassRegistry.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

// Rising (y = 10 x) and falling (y = 100 - 10 x) lines over x 0..10,
// crossing at x = 5, and a yellow band tool between them.
struct TSeriesBandChart {
  explicit TSeriesBandChart(int32_t FallingPoints = 11)
  {
    C.Legend()->SetVisible(false);
    C.SetView3D(false);
    Rising = new TLineSeries(&C);
    Falling = new TLineSeries(&C);
    C.AddSeries(Rising);
    C.AddSeries(Falling);
    for (int I = 0; I <= 10; ++I)
      Rising->AddXY(I, I * 10);
    for (int I = 0; I < FallingPoints; ++I)
      Falling->AddXY(I, 100 - I * 10);
    C.BottomAxis()->SetMinMax(0, 10);
    C.LeftAxis()->SetMinMax(0, 100);
    T = new TSeriesBandTool(&C);
    T->SetParentChart(&C);
    T->SetSeries(Rising);
    T->SetSeries2(Falling);
    T->Brush()->SetBackColor(clYellow);
    C.Draw();
  }
  // Whether the pixel half-way between the lines at x is yellow.
  bool FilledAt(double X, double Y)
  {
    C.Draw();
    return PixelOf(C.Image, Rising->CalcXPosValue(X), Rising->CalcYPosValue(Y)) == clYellow;
  }
  TImageTChart C{400, 300};
  TLineSeries* Rising = nullptr;
  TLineSeries* Falling = nullptr;
  TSeriesBandTool* T = nullptr;
};

} // namespace

TEST(SeriesBand, ConditionsFillOnlyWhereOneLineIsBelowTheOther)
{
  struct Case {
    const char* Name;
    TBandCondition Condition;
    bool Left, NearCrossing, Right;
  };
  const Case Cases[] = {
      {"all", bcAll, true, false, true},
      {"rising below falling", bcLower, true, false, false},
      {"rising above falling", bcHigher, false, false, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSeriesBandChart B;
    B.T->SetCondition(K.Condition);
    EXPECT_EQ(B.FilledAt(2, 50), K.Left);
    EXPECT_EQ(B.FilledAt(8, 50), K.Right);
    // Just past the crossing on the wrong side nothing is filled: the
    // segment ends at the crossing itself.
    EXPECT_EQ(B.FilledAt(5.5, 50), K.Condition != bcLower);
    EXPECT_EQ(B.FilledAt(4.5, 50), K.Condition != bcHigher);
    EXPECT_FALSE(B.FilledAt(2, 95));
  }
}

TEST(SeriesBand, AShorterSecondSeriesEndsTheConditionalBandAtItsLastPoint)
{
  TSeriesBandChart B(7);
  B.T->SetCondition(bcHigher);
  EXPECT_TRUE(B.FilledAt(5.8, 50));
  EXPECT_FALSE(B.FilledAt(8, 50));
  EXPECT_FALSE(B.FilledAt(9, 70));
}

TEST(SeriesBand, OneSeriesIsFilledDownToTheBound)
{
  TSeriesBandChart B;
  B.T->SetSeries2(nullptr);
  EXPECT_TRUE(B.FilledAt(8, 10));
  EXPECT_FALSE(B.FilledAt(2, 50));
  B.T->SetBoundValue(60);
  EXPECT_TRUE(B.FilledAt(2, 50));
  EXPECT_FALSE(B.FilledAt(8, 10));
}

TEST(SeriesBand, FreeingTheSecondSeriesClosesTheBandAtTheBound)
{
  TSeriesBandChart B;
  delete B.Falling;
  EXPECT_EQ(B.T->Series2(), nullptr);
  EXPECT_TRUE(B.FilledAt(8, 10));
}

TEST(SeriesBand, EitherSeriesChangedToAnotherKindStaysAnEdgeOfTheBand)
{
  for (const bool Second : {false, true}) {
    TSeriesBandChart B;
    TChartSeries* S = Second ? static_cast<TChartSeries*>(B.Falling) : B.Rising;
    ChangeSeriesType(S, FindClassInfo(QStringLiteral("TPointSeries")));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(Second ? B.T->Series2() : B.T->Series(), S) << Second;
    // Only a band between the two lines fills half-way between them on the
    // left, where a band down to the bound of 0 would not reach.
    B.C.Draw();
    EXPECT_EQ(PixelOf(B.C.Image, S->CalcXPosValue(2), S->CalcYPosValue(50)), clYellow) << Second;
  }
}

TEST(SeriesBand, PaintedUnderOrOverTheSeries)
{
  TSeriesBandChart B;
  B.Rising->SetColor(clRed);
  B.Falling->SetColor(clRed);
  B.Rising->Pen()->SetWidth(5);
  // On the wide rising line at x = 2, a pixel inside the band: the
  // line's colour while the band lies behind, the band's once it is
  // painted after the series.
  const auto OnLine = [&B] {
    B.C.Draw();
    return PixelOf(B.C.Image, B.Rising->CalcXPosValue(2), B.Rising->CalcYPosValue(20) - 2);
  };
  EXPECT_NE(OnLine(), clYellow);
  B.T->SetDrawBehindSeries(false);
  EXPECT_EQ(OnLine(), clYellow);
}

TEST(SeriesBand, StairsGiveAStep)
{
  TSeriesBandChart B;
  B.T->SetSeries2(nullptr);
  B.Rising->SetStairs(true);
  // Between x = 2 and 3 the stairs stay at 20: nothing above it.
  EXPECT_TRUE(B.FilledAt(2.8, 15));
  EXPECT_FALSE(B.FilledAt(2.8, 26));
}

// The band's outline starts hidden; a chart file keeps it shown or hidden
// as the user left it.
TEST(SeriesBand, TheOutlineComesBackFromAChartFileShownOrHidden)
{
  for (const bool Shown : {false, true}) {
    SCOPED_TRACE(Shown);
    TImageTChart C;
    auto* T = new TSeriesBandTool(&C);
    T->SetParentChart(&C);
    EXPECT_FALSE(T->Pen()->Visible());
    T->Pen()->SetVisible(Shown);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* T2 = ToolsFirstOf<TSeriesBandTool>(Back);
    ASSERT_NE(T2, nullptr);
    EXPECT_EQ(T2->Pen()->Visible(), Shown);
  }
}
