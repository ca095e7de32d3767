// The bubble series: the pointer sized by each point's radius through the
// axes (circles or ellipses), the value ranges and axis margins that make
// room for the bubbles, and clicks that leave the pointer's sizes alone.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/BubbleSeries.h"

#include <gtest/gtest.h>

namespace {

// The horizontal axis spans 10 units over 500 pixels, the vertical one 100
// units over 250 pixels.
class TBubbleScaleChart : public TImageChart {
public:
  TBubbleScaleChart() : TImageChart(502, 252)
  {
    FixPlainScale(*this, 0, 10, 0, 100);
    Draw();
  }
};

} // namespace

TEST(BubbleSeries, PointerHalfSizesFollowTheAxes)
{
  struct TCase {
    double Radius;
    bool Squared;
    int32_t Horiz, Vert;
  };
  const TCase Cases[] = {
      {10, false, 500, 25},
      {10, true, 25, 25},
      {0, true, 0, 0},
      {4, false, 200, 10},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Radius);
    TBubbleScaleChart C;
    ASSERT_EQ(C.ChartRect.Right - C.ChartRect.Left, 500);
    ASSERT_EQ(C.ChartRect.Bottom - C.ChartRect.Top, 250);
    auto* S = Add<TBubbleSeries>(C);
    S->SetSquared(K.Squared);
    S->AddBubble(5, 50, K.Radius);
    C.Draw();
    S->PreparePointer(0);
    EXPECT_EQ(S->Pointer()->HorizSize(), K.Horiz);
    EXPECT_EQ(S->Pointer()->VertSize(), K.Vert);
  }
}

TEST(BubbleSeries, ValueRangesHoldTheBubbles)
{
  TPixelChart C;
  auto* S = Add<TBubbleSeries>(C);
  S->AddBubble(1, 10, 5);
  S->AddBubble(2, 12, 1);
  EXPECT_EQ(S->MaxYValue(), 15);
  EXPECT_EQ(S->MinYValue(), 5);
  EXPECT_EQ(S->MaxZValue(), 5);
  EXPECT_EQ(S->MinZValue(), -5);
  S->Pointer()->SetDraw3D(false);
  EXPECT_EQ(S->MaxZValue(), S->TPointSeries::MaxZValue());
}

TEST(BubbleSeries, MarginsOnlyAtAutomaticEnds)
{
  struct TCase {
    const char* Name;
    bool AutoMin, AutoMax;
    TRect Expected;
  };
  // First radius 8 (20 pixels), last radius 4 (10 pixels).
  const TCase Cases[] = {
      {"automatic", true, true, {20, 0, 10, 0}},
      {"fixed", false, false, {0, 0, 0, 0}},
      {"maximum automatic", false, true, {0, 0, 10, 0}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBubbleScaleChart C;
    auto* S = Add<TBubbleSeries>(C);
    S->AddBubble(2, 50, 8);
    S->AddBubble(8, 50, 4);
    C.Draw();
    TChartAxis* Axis = C.BottomAxis();
    Axis->SetAutomaticMinimum(K.AutoMin);
    Axis->SetAutomaticMaximum(K.AutoMax);
    TRect Margins{};
    S->RecalcAxisMargins(Axis, Margins);
    EXPECT_EQ(Margins, K.Expected);
    // The vertical axis is not the bubbles' concern.
    TRect Vertical{};
    S->RecalcAxisMargins(C.LeftAxis(), Vertical);
    EXPECT_EQ(Vertical, TRect{});
  }
}

TEST(BubbleSeries, AClickJustInsideTheEdgeHitsAndTheSizesStay)
{
  TBubbleScaleChart C;
  auto* S = Add<TBubbleSeries>(C);
  S->AddBubble(5, 50, 20); // 50 pixels round (250, 125)
  C.Draw();
  S->Pointer()->ChangeHorizSize(3);
  S->Pointer()->ChangeVertSize(3);
  const int32_t X = S->CalcXPos(0), Y = S->CalcYPos(0);
  EXPECT_EQ(S->Clicked(X + 48, Y), 0);
  EXPECT_EQ(S->Clicked(X, Y - 48), 0);
  EXPECT_EQ(S->Clicked(X + 60, Y), -1);
  EXPECT_EQ(S->Pointer()->HorizSize(), 3);
  EXPECT_EQ(S->Pointer()->VertSize(), 3);
}

TEST(BubbleSeries, SampleBubblesAndFormatting)
{
  TPixelChart C;
  auto* S = Add<TBubbleSeries>(C);
  S->FillSampleValues();
  EXPECT_EQ(S->Count(), 8);
  for (int32_t I = 0; I < S->Count(); ++I)
    EXPECT_GT(S->RadiusValues()->GetValue(I), 0);
  S->SetSquared(false);
  auto* T = Add<TBubbleSeries>(C);
  T->AssignFormatting(S);
  EXPECT_FALSE(T->Squared());
  EXPECT_TRUE(T->ColorEachPoint());
  EXPECT_EQ(T->Pointer()->Style(), psCircle);
  EXPECT_EQ(T->GetGradient(), T->Pointer()->Gradient());
}

TEST(BubbleSeries, SwitchedToEllipsesAfterADrawTheWidthFollowsTheHorizontalScale)
{
  // A radius of 4 is 10 pixels on the vertical scale and 200 on the
  // horizontal one: drawn as a circle first, then as an ellipse whose
  // middle row spans about 400 pixels.
  TBubbleScaleChart C;
  C.SetColor(clWhite);
  auto* S = Add<TBubbleSeries>(C);
  S->SetColorEachPoint(false);
  S->SetSeriesColor(clRed);
  S->Pointer()->Pen()->SetVisible(false);
  S->AddBubble(5, 50, 4);
  const auto RedAcrossTheMiddle = [&] {
    C.Paint();
    const int32_t Row = S->CalcYPos(0);
    int32_t Red = 0;
    for (int32_t X = 0; X < C.Image.width(); ++X) {
      const QColor P = C.Image.pixelColor(X, Row);
      Red += P.red() > 200 && P.green() < 60 && P.blue() < 60 ? 1 : 0;
    }
    return Red;
  };
  const int32_t Circle = RedAcrossTheMiddle();
  EXPECT_NEAR(Circle, 20, 3);
  S->SetSquared(false);
  EXPECT_NEAR(RedAcrossTheMiddle(), 400, 6);
}
