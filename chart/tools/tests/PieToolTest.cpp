// The pie slice tool with the pointer hovering over a real pie chart: the
// slice under the pointer is outlined or exploded (the animation driven
// by the test's own clock), moving on releases it, and an outline never
// takes the slice's own colour.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/PieTool.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A pie of three slices (red, green, blue) alone on the form chart.
class PieOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    F.Points->SetActive(false);
    P = new TPieSeries(F.Form.get());
    F.Chart->AddSeries(P);
    P->Add(30, QStringLiteral("a"), clRed);
    P->Add(30, QStringLiteral("b"), clGreen);
    P->Add(40, QStringLiteral("c"), clBlue);
    T = new TPieTool(F.Chart);
    T->SetParentChart(F.Chart);
    F.Paint();
  }
  // A pixel of slice Index, well inside it.
  QPoint InSlice(int32_t Index)
  {
    for (int32_t Y = 40; Y < 320; Y += 3)
      for (int32_t X = 40; X < 460; X += 3)
        if (P->CalcClickedPie(X, Y, false) == Index && P->CalcClickedPie(X + 6, Y + 6, false) == Index &&
            P->CalcClickedPie(X - 6, Y - 6, false) == Index)
          return QPoint(X, Y);
    ADD_FAILURE() << "no pixel of slice " << Index;
    return QPoint();
  }
  void Hover(QPoint Q) { F.Move(Q, Qt::NoButton); }

  TToolFormChart F;
  TPieSeries* P = nullptr;
  TPieTool* T = nullptr;
};

} // namespace

TEST_F(PieOnChart, HoveringFocusesTheSliceUnderThePointerAndLeavingReleasesIt)
{
  const QPoint A = InSlice(0), C = InSlice(2);
  Hover(A);
  EXPECT_EQ(T->CurrentSeries(), P);
  EXPECT_EQ(T->CurrentSlice(), 0);
  Hover(C);
  EXPECT_EQ(T->CurrentSlice(), 2);
  Hover(QPoint(5, 5));
  EXPECT_EQ(T->CurrentSeries(), nullptr);
  EXPECT_EQ(T->CurrentSlice(), -1);
}

TEST_F(PieOnChart, TheOutlineTakesThePensColourUnlessTheSliceHasIt)
{
  struct Case {
    const char* Name;
    TColor Pen;
    int32_t Slice;
    TColor Want;
  };
  const Case Cases[] = {
      {"a yellow pen on red", clYellow, 0, clYellow},
      {"a red pen on the red slice", clRed, 0, clBlack},
      {"a black pen on a black slice", clBlack, 1, clWhite},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    P->SetValueColor(1, K.Pen == clBlack ? clBlack : clGreen);
    T->Pen()->SetColor(K.Pen);
    T->FocusSlice(K.Slice, true, P);
    EXPECT_EQ(F.Chart->InternalCanvas()->Pen()->Color(), K.Want);
    EXPECT_EQ(F.Chart->InternalCanvas()->Pen()->Width(), 4);
  }
}

TEST_F(PieOnChart, ExplodingPullsTheSliceOutOverThreeHundredMilliseconds)
{
  TAnimationClock Clock;
  T->SetStyle(ptExplode);
  Hover(InSlice(0));
  ASSERT_TRUE(T->Explode()->GetAnimate()->Playing());
  Clock.Pass();
  Clock.Step(150);
  const int32_t Half = P->ExplodedSlice().Get(0);
  EXPECT_GT(Half, 5);
  EXPECT_LT(Half, 45);
  Clock.Run(200, 20);
  EXPECT_EQ(P->ExplodedSlice().Get(0), 50);
  EXPECT_FALSE(T->Explode()->GetAnimate()->Playing());

  // Moving on: the first slice goes back (its release stopped at its end
  // by the next focus), the second comes out from where it stands.
  F.Paint();
  Hover(InSlice(1));
  EXPECT_EQ(T->CurrentSlice(), 1);
  EXPECT_EQ(P->ExplodedSlice().Get(0), 0);
  EXPECT_EQ(T->Explode()->StartValue(), 0);
  EXPECT_EQ(T->Explode()->EndValue(), 50);
  Clock.Run(400, 20);
  EXPECT_EQ(P->ExplodedSlice().Get(1), 50);
  Hover(QPoint(5, 5));
  Clock.Run(400, 20);
  EXPECT_EQ(P->ExplodedSlice().Get(1), 0);
}

// The outline pen starts 4 wide and a chart file keeps whatever width the
// user gave it, the thin pen included.
TEST(PieToolPen, ItsWidthComesBackFromAChartFile)
{
  for (const int32_t Width : {1, 2, 4, 9}) {
    SCOPED_TRACE(Width);
    TImageTChart C;
    auto* T = new TPieTool(&C);
    T->SetParentChart(&C);
    EXPECT_EQ(T->Pen()->Width(), 4);
    T->Pen()->SetWidth(Width);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* T2 = ToolsFirstOf<TPieTool>(Back);
    ASSERT_NE(T2, nullptr);
    EXPECT_EQ(T2->Pen()->Width(), Width);
  }
}
