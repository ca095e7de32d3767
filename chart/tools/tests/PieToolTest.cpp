// The pie slice tool with the pointer hovering over a real pie chart: the
// slice under the pointer is outlined (on the window, until the next
// repaint) or exploded (the animation driven by the test's own clock),
// moving on releases it, an outline never takes the slice's own colour,
// and the series the tool watches is still let go of when it is freed.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/PieTool.h"
#include "platform/QtConvert.h"

#include <QImage>
#include <cstdlib>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Keeps the canvas pen as the chart's last tool finds it after drawing.
class TOutlinePenSeen : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  void ChartEvent(TChartToolEvent AEvent) override
  {
    if (AEvent == cteAfterDraw) {
      Color = ParentChart()->InternalCanvas()->Pen()->Color();
      Width = ParentChart()->InternalCanvas()->Pen()->Width();
    }
  }
  TColor Color = clNone;
  int32_t Width = 0;
};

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
  // A pixel of slice Index of pie Of (nullptr: the fixture's), well inside
  // it.
  QPoint InSlice(int32_t Index, TPieSeries* Of = nullptr)
  {
    TPieSeries* S = Of ? Of : P;
    for (int32_t Y = 40; Y < 320; Y += 3)
      for (int32_t X = 40; X < 460; X += 3)
        if (S->CalcClickedPie(X, Y, false) == Index && S->CalcClickedPie(X + 6, Y + 6, false) == Index &&
            S->CalcClickedPie(X - 6, Y - 6, false) == Index)
          return QPoint(X, Y);
    ADD_FAILURE() << "no pixel of slice " << Index;
    return QPoint();
  }
  void Hover(QPoint Q) { F.Move(Q, Qt::NoButton); }
  // A pie of two slices that no component owns, alone on the chart and
  // the tool's series, the tool in Style.
  TPieSeries* UnownedPie(TPieToolStyle Style)
  {
    auto* Q = new TPieSeries(nullptr);
    F.Chart->AddSeries(Q);
    Q->Add(30, QStringLiteral("a"), clRed);
    Q->Add(70, QStringLiteral("b"), clGreen);
    P->SetActive(false);
    T->SetStyle(Style);
    T->SetSeries(Q);
    F.Paint();
    return Q;
  }
  // The pixels of colour C the window shows above and below the pie's
  // middle line (a window paint, as when the window is shown); the band of
  // a wide pen along the middle line counts for neither.
  std::pair<int, int> OnWindow(TColor C)
  {
    const QImage I = F.W()->grab().toImage();
    const QRgb Want = ToQColor(C).rgb();
    const int32_t Middle = P->CircleYCenter();
    std::pair<int, int> N;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X)
        if (I.pixel(X, Y) == Want && std::abs(Y - Middle) > 4)
          ++(Y < Middle ? N.first : N.second);
    return N;
  }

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

// The tool's own pie alone is watched; without one, or with a series that
// is not a pie, every active pie of the chart.
TEST_F(PieOnChart, TheToolsOwnPieElseEveryActivePie)
{
  auto* Q = new TPieSeries(F.Form.get());
  F.Chart->AddSeries(Q);
  Q->Add(50, QStringLiteral("x"), clYellow);
  Q->Add(50, QStringLiteral("y"), clAqua);
  F.Paint();
  const QPoint InP = InSlice(0, P), InQ = InSlice(1, Q);
  ASSERT_EQ(Q->CalcClickedPie(InP.x(), InP.y(), false), -1);
  ASSERT_EQ(P->CalcClickedPie(InQ.x(), InQ.y(), false), -1);
  struct Case {
    const char* Name;
    TChartSeries* Series;
    bool QActive;
    TPieSeries *OverP, *OverQ;
  };
  const Case Cases[] = {
      {"no series: either pie", nullptr, true, P, Q},
      {"the second pie its own", Q, true, nullptr, Q},
      {"a point series: either pie", F.Points, true, P, Q},
      {"the second pie switched off", nullptr, false, P, nullptr},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    T->SetSeries(K.Series);
    Q->SetActive(K.QActive);
    Hover(QPoint(5, 5));
    Hover(InP);
    EXPECT_EQ(T->CurrentSeries(), K.OverP);
    Hover(QPoint(5, 5));
    Hover(InQ);
    EXPECT_EQ(T->CurrentSeries(), K.OverQ);
  }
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
  // The outline pen as the canvas has it once the tool has drawn.
  auto* Seen = new TOutlinePenSeen(F.Chart);
  Seen->SetParentChart(F.Chart);
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    P->SetValueColor(1, K.Pen == clBlack ? clBlack : clGreen);
    T->Pen()->SetColor(K.Pen);
    T->FocusSlice(K.Slice, true, P);
    F.Paint();
    EXPECT_EQ(Seen->Color, K.Want);
    EXPECT_EQ(Seen->Width, 4);
  }
}

TEST_F(PieOnChart, TheOutlineShowsOnTheWindowUntilARepaint)
{
  // Slice 0 the upper half, slice 1 the lower; nothing else yellow.
  P->Delete(2);
  P->SetYValue(0, 50);
  P->SetYValue(1, 50);
  P->Marks()->SetVisible(false);
  F.Chart->Legend()->SetVisible(false);
  T->Pen()->SetColor(clYellow);
  F.Paint();
  EXPECT_EQ(OnWindow(clYellow), std::make_pair(0, 0));
  Hover(InSlice(0));
  ASSERT_EQ(T->CurrentSlice(), 0);
  const auto Upper = OnWindow(clYellow);
  EXPECT_GT(Upper.first, 100);
  EXPECT_EQ(Upper.second, 0);
  F.Chart->Invalidate();
  EXPECT_EQ(OnWindow(clYellow), std::make_pair(0, 0));
  Hover(InSlice(1));
  const auto Lower = OnWindow(clYellow);
  EXPECT_EQ(Lower.first, 0);
  EXPECT_GT(Lower.second, 100);
}

// The program may free a pie (here one it made without an owner) after the
// pointer left one of its slices, its release still playing, or while its
// outline waits for the paint: the tool lets go of it.
TEST_F(PieOnChart, APieFreedAfterThePointerLeftItIsLetGo)
{
  for (const TPieToolStyle Style : {ptFocus, ptExplode}) {
    SCOPED_TRACE(int(Style));
    TAnimationClock Clock;
    TPieSeries* Q = UnownedPie(Style);
    Hover(InSlice(0, Q));
    ASSERT_EQ(T->CurrentSeries(), Q);
    Hover(QPoint(5, 5));
    ASSERT_EQ(T->CurrentSeries(), nullptr);
    delete Q;
    EXPECT_EQ(T->Series(), nullptr);
    Clock.Run(400, 20);
  }
  // The tool given another series while a slice of its old one is current.
  TPieSeries* W = UnownedPie(ptFocus);
  Hover(InSlice(1, W));
  ASSERT_EQ(T->CurrentSeries(), W);
  T->SetSeries(nullptr);
  delete W;
  EXPECT_EQ(T->CurrentSeries(), nullptr);
  EXPECT_EQ(T->CurrentSlice(), -1);
  // Focused, its outline waiting for the paint (a freed read there shows
  // as a crash or under the memory checker).
  TPieSeries* R = UnownedPie(ptFocus);
  T->FocusSlice(0, true, R);
  delete R;
  F.Paint();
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
