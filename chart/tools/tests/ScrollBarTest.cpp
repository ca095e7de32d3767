// The scroll bar drawn in the chart: the thumb's span, presses on the
// arrows and beside the thumb, auto-repeat on the tests' own clock, thumb
// drags and thumb-end resizing, a bar too short for its arrows and the
// position's range; then the axis scroll bar (scrolling and zooming its
// axis, the room it keeps) and the legend scroll bar (items and pages).
#include "FillLogCanvas.h"
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPicture.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/LegendScrollBar.h"
#include "chart/tools/ZuzScrollBar.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A horizontal bar of 100 units showing 25 over R = (0, 0, 200, 10).
std::unique_ptr<TZuzScrollBar> ScrollHundredUnitBar()
{
  auto B = std::make_unique<TZuzScrollBar>(nullptr);
  B->SetHorizontal(true);
  B->SetMax(100);
  B->SetThumbLength(25);
  return B;
}

} // namespace

TEST(ScrollBarThumb, TheThumbSpanFollowsPositionAndShare)
{
  struct Case {
    const char* Name;
    int32_t Max, Visible, Position;
    TRect R;
    int32_t Begin, End;
  };
  const Case Cases[] = {
      {"at the start", 100, 25, 0, {0, 0, 200, 10}, 18, 60},
      {"at the end: the end is lowered to the arrow", 100, 25, 75, {0, 0, 200, 10}, 141, 182},
      {"a tiny share gets the smallest thumb", 1000, 1, 0, {0, 0, 200, 10}, 18, 23},
      {"a vertical bar counts along its height", 100, 50, 50, {0, 0, 10, 136}, 68, 118},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TZuzScrollBar B(nullptr);
    B.SetHorizontal(K.R.Height() == 10 && K.R.Width() == 200);
    B.SetMax(K.Max);
    B.SetThumbLength(K.Visible);
    B.SetPosition(K.Position);
    ASSERT_EQ(B.Position(), K.Position);
    B.CalcThumb(K.R);
    EXPECT_EQ(B.ThumbBegin, K.Begin);
    EXPECT_EQ(B.ThumbEnd, K.End);
  }
}

TEST(ScrollBarThumb, ABarShorterThanItsArrowsHasNoThumbAndDragsNothing)
{
  auto B = ScrollHundredUnitBar();
  B->CalcThumb(TRect{0, 0, 30, 10});
  EXPECT_EQ(B->ThumbBegin, B->ThumbEnd);
  EXPECT_EQ(B->CalcDelta(25, 5), 0);
  B->CalcThumb(TRect{0, 0, 36, 10});
  EXPECT_EQ(B->CalcDelta(25, 5), 0);
  // With room the pixels count in units of the scroll area.
  B->CalcThumb(TRect{0, 0, 200, 10});
  EXPECT_DOUBLE_EQ(B->CalcDelta(5, 87), -50);
}

TEST(ScrollBarThumb, ThePositionStaysWithinTheRange)
{
  auto B = ScrollHundredUnitBar();
  int32_t Told = -1;
  B->OnSetPosition = [&](TZuzScrollBar*, int32_t V) { Told = V; };
  struct Case {
    const char* Name;
    std::function<void()> Act;
    int32_t Want;
  };
  const Case Cases[] = {
      // Past the last full-thumb position (75) but within the 100 units.
      {"past the end of a full thumb", [&] { B->SetPosition(90); }, 90},
      {"past all units", [&] { B->SetPosition(130); }, 100},
      {"before the start", [&] { B->SetPosition(-4); }, 0},
      {"made visible at the end", [&] { B->EnsureVisible(99); }, 75},
      {"made visible near the start", [&] { B->EnsureVisible(3); }, 3},
      {"made visible beyond everything", [&] { B->EnsureVisible(400); }, 100},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    K.Act();
    EXPECT_EQ(B->Position(), K.Want);
    EXPECT_EQ(Told, K.Want);
  }
}

namespace {

// A 100-unit bar below the strip (50, 100)-(250, 110) of the form chart:
// the bar is (50, 110)-(250, 128), arrows 18 pixels, scroll area 164.
class BarOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    B = new TZuzScrollBar(F.Chart);
    B->SetParentChart(F.Chart);
    B->SetHorizontal(true);
    B->SetMax(100);
    B->SetThumbLength(25);
    B->R = TRect{50, 100, 250, 110};
    B->OnScrolled = [this](TObject*) { ++Scrolled; };
    F.Paint();
  }
  void Click(QPoint P)
  {
    F.Press(P);
    F.Release(P);
  }
  static constexpr QPoint Dec{55, 118}, Inc{245, 118};

  TToolFormChart F;
  TZuzScrollBar* B = nullptr;
  int Scrolled = 0;
};

} // namespace

TEST_F(BarOnChart, ArrowsAndPagesScroll)
{
  ASSERT_EQ(B->ThumbBegin, 68);
  ASSERT_EQ(B->ThumbEnd, 110);
  Click(Inc);
  EXPECT_EQ(B->Position(), 1);
  Click(QPoint(200, 118)); // beside the thumb: a page of 25 / 4 units
  EXPECT_EQ(B->Position(), 7);
  F.Paint();
  Click(QPoint(70, 118)); // between the arrow and the thumb (79..121)
  EXPECT_EQ(B->Position(), 1);
  Click(Dec);
  EXPECT_EQ(B->Position(), 0);
  EXPECT_EQ(Scrolled, 4);
}

TEST_F(BarOnChart, ADecrementPressAtTheStartDoesNothing)
{
  F.Press(Dec);
  EXPECT_EQ(B->Position(), 0);
  EXPECT_EQ(B->RepeatTimer(), nullptr);
  EXPECT_EQ(Scrolled, 0);
  F.Release(Dec);
}

TEST_F(BarOnChart, HoldingAnArrowRepeatsAfterTheDelayThenEveryFiftyMilliseconds)
{
  TManualClock Clock;
  F.Press(Inc);
  ASSERT_NE(B->RepeatTimer(), nullptr);
  struct Step {
    uint32_t Ms;
    int32_t Position;
  };
  const Step Steps[] = {{0, 1}, {249, 1}, {1, 2}, {49, 2}, {1, 3}, {50, 4}, {50, 5}};
  for (const Step& S : Steps) {
    Clock.Advance(S.Ms);
    EXPECT_EQ(B->Position(), S.Position) << "after " << S.Ms << " ms more";
  }
  F.Release(Inc);
  EXPECT_FALSE(B->RepeatTimer()->Enabled());
  Clock.Advance(500);
  EXPECT_EQ(B->Position(), 5);
}

TEST_F(BarOnChart, HoldingTheIncrementNextToTheEndStepsOnceAndStops)
{
  TManualClock Clock;
  B->SetPosition(74);
  F.Paint();
  F.Press(Inc);
  EXPECT_EQ(B->Position(), 75);
  EXPECT_TRUE(B->RepeatTimer()->Enabled());
  Clock.Advance(250);
  EXPECT_EQ(B->Position(), 75);
  EXPECT_FALSE(B->RepeatTimer()->Enabled());
  Clock.Advance(500);
  EXPECT_EQ(B->Position(), 75);
  F.Release(Inc);
}

TEST_F(BarOnChart, NoInitialDelayScrollsOnceAtThePressAndNeverRepeats)
{
  TManualClock Clock;
  B->SetInitialDelay(0);
  F.Press(Inc);
  EXPECT_EQ(B->Position(), 1);
  Clock.Advance(1000);
  EXPECT_EQ(B->Position(), 1);
  F.Release(Inc);
}

TEST(ScrollBarHover, AnArrowUnderThePointerIsOutlinedAndLeavingTakesTheOutlineAway)
{
  for (bool GDIPlus : {false, true}) {
    SCOPED_TRACE(GDIPlus ? "gdiplus" : "gdi");
    auto C = ToolGoldenChart(GDIPlus, false);
    auto* B = new TZuzScrollBar(C.get());
    B->SetParentChart(C.get());
    B->SetHorizontal(true);
    B->SetMax(100);
    B->SetThumbLength(25);
    B->R = TRect{50, 100, 250, 110};
    C->Draw();
    const QImage Before = C->Image.copy();
    const auto Hover = [&](int32_t X, int32_t Y) { B->ChartMouseEvent(cmeMove, mbLeft, 0, X, Y); };
    // Nothing to outline at the start for the decrement arrow.
    Hover(55, 118);
    EXPECT_FALSE(B->FDecOutline);
    EXPECT_EQ(C->Image, Before);
    Hover(245, 118);
    EXPECT_TRUE(B->FIncOutline);
    EXPECT_NE(C->Image, Before);
    Hover(150, 200);
    EXPECT_FALSE(B->FIncOutline);
    EXPECT_EQ(C->Image, Before);
    // A drawing of the bar clears the marks.
    Hover(245, 118);
    C->Draw();
    EXPECT_FALSE(B->FIncOutline);
  }
}

TEST_F(BarOnChart, ThumbDragsAddUpPixelsUntilAUnit)
{
  // A unit is 1.64 pixels: one pixel moves nothing, the second moves.
  const QPoint Grip(80, 118);
  F.Press(Grip);
  F.Move(Grip + QPoint(1, 0));
  EXPECT_EQ(B->Position(), 0);
  F.Move(Grip + QPoint(2, 0));
  EXPECT_EQ(B->Position(), 1);
  F.Move(Grip + QPoint(84, 0));
  EXPECT_EQ(B->Position(), 51);
  F.Release(Grip + QPoint(84, 0));
  EXPECT_EQ(B->FIn, spNone);
}

TEST_F(BarOnChart, ThumbEndsResizeOnlyWhenAllowed)
{
  const QPoint FarEnd(B->ThumbEnd, 118);
  F.Chart->SetCursor(crCross);
  F.Move(FarEnd, Qt::NoButton);
  EXPECT_FALSE(F.Chart->CancelMouse());
  EXPECT_NE(F.Chart->Cursor(), crHSplit);
  B->SetAllowResize(true);
  F.Move(FarEnd, Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHSplit);
  F.Press(FarEnd);
  EXPECT_EQ(B->FIn, spResizeInc);
  F.Move(FarEnd + QPoint(33, 0));
  F.Release(FarEnd + QPoint(33, 0));
  EXPECT_EQ(B->ThumbLength(), 45);
  EXPECT_EQ(B->Position(), 0);
}

// The sizes a user leaves after picking a thumb picture are what a chart
// file holds; reading the picture's style back must not replace them with
// the picture's own (a bar size equal to the start size is left out of the
// file).
TEST(ScrollBarThumb, SizesSetAfterAThumbPictureComeBackFromAChartFile)
{
  struct Case {
    const char* Name;
    TScrollThumbStyle Style;
    int32_t BarSize, ThumbSize;
  };
  const Case Cases[] = {
      {"both sizes changed after the picture", stsThumb1, 30, 40},
      {"bar size back at its start value, proportional thumb", stsThumb3, 18, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto* Bar = new TLegendScrollBar(&C);
    Bar->SetParentChart(&C);
    Bar->Thumb()->SetStyle(K.Style);
    Bar->SetSize(K.BarSize);
    Bar->Thumb()->SetSize(K.ThumbSize);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* B2 = ToolsFirstOf<TLegendScrollBar>(Back);
    ASSERT_NE(B2, nullptr);
    EXPECT_EQ(B2->Thumb()->Style(), K.Style);
    EXPECT_NE(B2->Thumb()->Image()->Graphic(), nullptr);
    EXPECT_EQ(B2->Size(), K.BarSize);
    EXPECT_EQ(B2->Thumb()->Size(), K.ThumbSize);
  }
}

// What the bar asks of the canvas, worked out by hand from R = (50, 100,
// 250, 110) and Size 18 for 100 units showing 25: the bar below R (or
// inside it at its right), its two 18-pixel buttons, the arrow triangles
// (d = 3) in the arrow brush's back colour, or the disabled one's where
// the arrow cannot act or is pressed, and the thumb (164 pixels for 100
// units: 41 long, one more to its end) in the thumb brush's back colour.
TEST(ScrollBarDrawing, TheBarItsButtonsArrowsAndThumbWhereAndInWhatColour)
{
  const QString Back = QString::number(0xF0F0F0), Silver = QString::number(0xC0C0C0), Live = QString::number(0x808080),
                Off = QString::number(clWhite);
  struct Case {
    const char* Name;
    bool Horizontal, Arrows;
    int32_t Position, RoundSize, ThumbPen;
    TZuzScrollBarPart Pressed;
    TRect R;
    QStringList Want;
  };
  const Case Cases[] = {
      {"horizontal at the start",
       true,
       true,
       0,
       0,
       0,
       spNone,
       {50, 100, 250, 110},
       {"Fill(" + Back + ")", "Rectangle(50,110,250,128)", "Rectangle(50,110,68,128)", "Rectangle(232,110,250,128)",
        "Fill(" + Off + ")", "Polygon(53 119,65 113,65 125)", "Fill(" + Live + ")", "Polygon(247 119,235 113,235 125)",
        "Fill(" + Silver + ")", "Rectangle(68,111,110,127)"}},
      {"horizontal at the end, the increment pressed",
       true,
       true,
       75,
       0,
       0,
       spArrowInc,
       {50, 100, 250, 110},
       {"Fill(" + Back + ")", "Rectangle(50,110,250,128)", "Rectangle(50,110,68,128)", "Rectangle(232,110,250,128)",
        "Fill(" + Live + ")", "Polygon(53 119,65 113,65 125)", "Fill(" + Off + ")", "Polygon(247 119,235 113,235 125)",
        "Fill(" + Silver + ")", "Rectangle(191,111,232,127)"}},
      {"vertical, the decrement pressed",
       false,
       true,
       10,
       0,
       0,
       spArrowDec,
       {100, 50, 200, 250},
       {"Fill(" + Back + ")", "Rectangle(181,50,200,250)", "Rectangle(181,50,200,68)", "Rectangle(181,232,200,250)",
        "Fill(" + Off + ")", "Polygon(184 62,190 53,196 62)", "Fill(" + Live + ")", "Polygon(184 238,190 247,196 238)",
        "Fill(" + Silver + ")", "Rectangle(182,84,200,126)"}},
      // Without arrows the scroll area is the whole 200 pixels: 2 a unit.
      {"rounded, no arrows, a framed thumb",
       true,
       false,
       0,
       6,
       2,
       spNone,
       {50, 100, 250, 110},
       {"Fill(" + Back + ")", "RoundRect(50,110,250,128,6,6)", "Fill(" + Silver + ")",
        "RoundRect(51,112,100,126,6,6)"}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto Owned = std::make_unique<TPaintLogCanvas>();
    TPaintLogCanvas* L = Owned.get();
    C.SetInternalCanvas(std::move(Owned));
    auto* B = new TZuzScrollBar(&C);
    B->SetParentChart(&C);
    B->SetHorizontal(K.Horizontal);
    B->SetArrows(K.Arrows);
    B->SetRoundSize(K.RoundSize);
    B->SetMax(100);
    B->SetThumbLength(25);
    B->SetPosition(K.Position);
    B->SetBevel(bvNone);
    B->Thumb()->Pen()->SetVisible(K.ThumbPen > 0);
    B->Thumb()->Pen()->SetWidth(std::max(1, K.ThumbPen));
    B->FIn = K.Pressed;
    B->R = K.R;
    L->Log.clear();
    B->ChartEvent(cteAfterDraw);
    QStringList Seen;
    for (const QString& Line : L->Log)
      if (Line.startsWith(QStringLiteral("Brush(")))
        Seen << QStringLiteral("Fill(") + Line.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0) + ')';
      else if (Line.startsWith(QStringLiteral("Rectangle")) || Line.startsWith(QStringLiteral("RoundRect")) ||
               Line.startsWith(QStringLiteral("Polygon")))
        Seen << Line;
    EXPECT_EQ(Seen, K.Want);
  }
}

// ---------------------------------------------------------------------------
// The axis scroll bar

namespace {

// An image chart with a point series over X From..From + 100 and Y 0..10,
// and an axis scroll bar on the bottom axis.
struct TAxisScrollBarChart {
  explicit TAxisScrollBarChart(double From)
  {
    S = new TPointSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 10; ++I)
      S->AddXY(From + I * 10, I);
    T = new TAxisScrollBarTool(&C);
    T->SetParentChart(&C);
    C.Draw();
  }
  TImageTChart C{500, 300};
  TPointSeries* S = nullptr;
  TAxisScrollBarTool* T = nullptr;
};

} // namespace

TEST(AxisScrollBar, ThumbAndAxisFollowEachOther)
{
  struct Case {
    const char* Name;
    double From, Min, Max;
    int32_t Current, Position;
    std::function<void(TAxisScrollBarTool*)> Act;
    double NewMin, NewMax;
  };
  const Case Cases[] = {
      {"thumb dragged 100 units right", 0, 25, 50, 250, 250, [](TAxisScrollBarTool* T) { T->SetPosition(350); }, 35,
       60},
      {"paged right", 1000, 1025, 1050, 250, 250,
       [](TAxisScrollBarTool* T) {
         T->ChartMouseEvent(cmeDown, mbLeft, 0, T->ThumbEnd + 5, T->R.Bottom + 5);
         T->ChartMouseEvent(cmeUp, mbLeft, 0, T->ThumbEnd + 5, T->R.Bottom + 5);
       },
       1031.2, 1056.2},
      {"far end dragged 10 units right", 0, 25, 50, 250, 250,
       [](TAxisScrollBarTool* T) { T->InflateThumbLength(true, 10); }, 25, 51},
      {"far end dragged left past the minimum", 0, 25, 50, 250, 250,
       [](TAxisScrollBarTool* T) { T->InflateThumbLength(true, -400); }, 25, 50},
      {"near end dragged right", 0, 25, 50, 250, 250, [](TAxisScrollBarTool* T) { T->InflateThumbLength(false, 20); },
       27, 50},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TAxisScrollBarChart A(K.From);
    A.C.BottomAxis()->SetMinMax(K.Min, K.Max);
    A.C.Draw();
    EXPECT_EQ(A.T->CurrentCount(), K.Current);
    EXPECT_EQ(A.T->Position(), K.Position);
    K.Act(A.T);
    EXPECT_NEAR(A.C.BottomAxis()->Minimum(), K.NewMin, 1e-9);
    EXPECT_NEAR(A.C.BottomAxis()->Maximum(), K.NewMax, 1e-9);
  }
}

// The limits any caller may ask of an axis: its visible span and the data
// range of its series, also on an axis zoomed by hand.
// A series on both horizontal axes makes the top axis follow the bottom
// one, but only when the bottom axis itself takes the new span: an
// automatic axis already showing it leaves both as they are.
TEST(AxisScrollBar, ThePairedAxisFollowsOnlyWhenTheAxisTakesTheSpan)
{
  struct Case {
    const char* Name;
    bool BottomAutomatic;
    double TopMin, TopMax; // 0, 0: automatic
    double WantTopMin, WantTopMax;
    bool WantTopAutomatic;
  };
  const Case Cases[] = {
      {"automatic bottom axis already over the data: the zoomed top axis stays", true, 0, 5, 0, 5, false},
      {"bottom axis set by hand: the automatic top axis is set too", false, 0, 0, 0, 100, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(500, 300);
    auto* S = new TPointSeries(&C);
    C.AddSeries(S);
    S->SetHorizAxis(aBothHorizAxis);
    for (int I = 0; I <= 10; ++I)
      S->AddXY(I * 10, I);
    auto* T = new TAxisScrollBarTool(&C);
    T->SetParentChart(&C);
    if (!K.BottomAutomatic)
      C.BottomAxis()->SetMinMax(0, 100);
    if (K.TopMax != K.TopMin)
      C.TopAxis()->SetMinMax(K.TopMin, K.TopMax);
    C.Draw();
    ASSERT_EQ(C.BottomAxis()->Automatic(), K.BottomAutomatic);
    ASSERT_DOUBLE_EQ(C.BottomAxis()->Minimum(), 0);
    ASSERT_DOUBLE_EQ(C.BottomAxis()->Maximum(), 100);
    if (K.TopMax == K.TopMin) {
      ASSERT_TRUE(C.TopAxis()->Automatic());
      ASSERT_DOUBLE_EQ(C.TopAxis()->Minimum(), 0);
      ASSERT_DOUBLE_EQ(C.TopAxis()->Maximum(), 100);
    }
    T->SetPosition(0);
    EXPECT_EQ(C.BottomAxis()->Automatic(), K.BottomAutomatic);
    EXPECT_DOUBLE_EQ(C.TopAxis()->Minimum(), K.WantTopMin);
    EXPECT_DOUBLE_EQ(C.TopAxis()->Maximum(), K.WantTopMax);
    EXPECT_EQ(C.TopAxis()->Automatic(), K.WantTopAutomatic);
  }
}

TEST(AxisScrollBar, TheAxisLimitsAreTheVisibleSpanAndTheDataRange)
{
  TAxisScrollBarChart A(1000);
  A.C.BottomAxis()->SetMinMax(1020, 1050);
  A.C.LeftAxis()->SetMinMax(2, 5);
  double Range = 0, DMin = 0, DMax = 0;
  ASSERT_TRUE(TAxisScrollBarTool::GetAxisLimits(A.C.BottomAxis(), Range, DMin, DMax));
  EXPECT_DOUBLE_EQ(Range, 30);
  EXPECT_DOUBLE_EQ(DMin, 1000);
  EXPECT_DOUBLE_EQ(DMax, 1100);
  ASSERT_TRUE(TAxisScrollBarTool::GetAxisLimits(A.C.LeftAxis(), Range, DMin, DMax));
  EXPECT_DOUBLE_EQ(Range, 3);
  EXPECT_DOUBLE_EQ(DMin, 0);
  EXPECT_DOUBLE_EQ(DMax, 10);
  EXPECT_FALSE(TAxisScrollBarTool::GetAxisLimits(nullptr, Range, DMin, DMax));
}

// An axis far wider than a tiny data span: the units of its share pass
// what a count holds. The chart still draws, the count stays above the
// whole range and the position at or before its start; while the counts
// stay within 64 bits the thumb fills the whole scroll area (the axis
// shows all of the data and more).
TEST(AxisScrollBar, AnAxisOverATinyDataSpanStillDrawsItsBar)
{
  struct Case {
    const char* Name;
    double Span;
    bool ThumbFills;
  };
  const Case Cases[] = {
      {"share of 3e9 units, past 32 bits", 1.0 / 300000, true},
      {"share of 1e304 units, past 64 bits", 1e-300, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(500, 300);
    auto* S = new TPointSeries(&C);
    C.AddSeries(S);
    S->AddXY(0, 1);
    S->AddXY(K.Span, 2);
    auto* T = new TAxisScrollBarTool(&C);
    T->SetParentChart(&C);
    C.BottomAxis()->SetMinMax(-5, 5);
    EXPECT_NO_THROW(C.Draw());
    EXPECT_GE(T->CurrentCount(), 1000);
    EXPECT_LE(T->Position(), 0);
    if (K.ThumbFills) {
      const TRect Area = T->ScrollRectangle();
      EXPECT_EQ(T->ThumbBegin, Area.Left);
      EXPECT_EQ(T->ThumbEnd, Area.Right);
    }
  }
}

TEST(AxisScrollBar, AVerticalBarHasTheDataMaximumAtItsTop)
{
  TAxisScrollBarChart A(0);
  A.T->SetAxis(A.C.LeftAxis());
  EXPECT_FALSE(A.T->Horizontal());
  A.C.LeftAxis()->SetMinMax(6, 10);
  A.C.Draw();
  EXPECT_EQ(A.T->Position(), 0);
  EXPECT_EQ(A.T->CurrentCount(), 400);
  A.T->SetPosition(100);
  EXPECT_NEAR(A.C.LeftAxis()->Minimum(), 5, 1e-9);
  EXPECT_NEAR(A.C.LeftAxis()->Maximum(), 9, 1e-9);
  // The thumb's far end is at the bottom: dragging it 10 units (of data
  // 0..10) further down lowers the minimum by 0.1; dragging the near end
  // (the top) down lowers the maximum.
  A.C.LeftAxis()->SetMinMax(6, 10);
  A.T->InflateThumbLength(true, 10);
  EXPECT_NEAR(A.C.LeftAxis()->Minimum(), 5.9, 1e-9);
  EXPECT_NEAR(A.C.LeftAxis()->Maximum(), 10, 1e-9);
  A.T->InflateThumbLength(false, 10);
  EXPECT_NEAR(A.C.LeftAxis()->Minimum(), 5.9, 1e-9);
  EXPECT_NEAR(A.C.LeftAxis()->Maximum(), 9.9, 1e-9);
}

TEST(AxisScrollBar, ANewBarTakesTheBottomAxisAndKeepsRoomBesideIt)
{
  TAxisScrollBarChart A(0);
  EXPECT_EQ(A.T->Axis(), A.C.BottomAxis());
  EXPECT_TRUE(A.T->Horizontal());
  EXPECT_EQ(A.C.BottomAxis()->IExtraSpace, 23);
  A.T->SetActive(false);
  EXPECT_EQ(A.C.BottomAxis()->IExtraSpace, 0);
  A.T->SetActive(true);
  A.T->SetAxis(A.C.LeftAxis());
  EXPECT_EQ(A.C.BottomAxis()->IExtraSpace, 0);
  EXPECT_EQ(A.C.LeftAxis()->IExtraSpace, 23);
  A.T->SetMargin(2);
  EXPECT_EQ(A.C.LeftAxis()->IExtraSpace, 20);
  // A second bar joining the chart takes the bottom axis; a bar leaving
  // an axis another bar still uses leaves the room there.
  auto* Second = new TAxisScrollBarTool(&A.C);
  Second->SetParentChart(&A.C);
  EXPECT_EQ(A.C.BottomAxis()->IExtraSpace, 23);
  A.T->SetAxis(A.C.BottomAxis());
  A.T->SetAxis(A.C.LeftAxis());
  EXPECT_EQ(A.C.BottomAxis()->IExtraSpace, 23);
}

// The bar's reference rectangle beside each axis: the axis' own
// rectangle moved away from the plot by the margin and its own depth
// across (and, beside a vertical axis, the widest label too); on the top
// and right axes the rectangle first shrinks to the bar's size, as the
// bar lies below a horizontal reference and at a vertical one's right.
TEST(AxisScrollBar, TheBarLiesBesideItsAxisPastItsLabels)
{
  TAxisScrollBarChart A(0);
  // The points on both vertical axes: each of them has labels.
  A.S->SetVertAxis(aBothVertAxis);
  A.T->SetMargin(7);
  A.T->SetSize(15);
  struct Case {
    const char* Name;
    TChartAxis* Axis;
    std::function<TRect(TRect R, int32_t Labels)> Want;
  };
  const Case Cases[] = {
      {"bottom", A.C.BottomAxis(),
       [](TRect R, int32_t) {
         const int32_t D = 7 + R.Height();
         return TRect{R.Left, R.Top + D, R.Right, R.Bottom + D};
       }},
      {"top", A.C.TopAxis(),
       [](TRect R, int32_t) {
         const int32_t D = 7 + R.Height();
         return TRect{R.Left, R.Top - D, R.Right, R.Top - 15 - D};
       }},
      {"left", A.C.LeftAxis(),
       [](TRect R, int32_t Labels) {
         const int32_t D = Labels + 7 + R.Width();
         return TRect{R.Left - D, R.Top, R.Right - D, R.Bottom};
       }},
      {"right", A.C.RightAxis(),
       [](TRect R, int32_t Labels) {
         const int32_t D = Labels + 7 + R.Width();
         return TRect{R.Left + D, R.Top, R.Left + 15 + D, R.Bottom};
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    K.Axis->SetVisible(true);
    A.T->SetAxis(K.Axis);
    A.C.Draw();
    TRect Got{};
    ASSERT_TRUE(A.T->ShouldDraw(Got));
    // Labels that take room, so that leaving them out would show.
    if (!K.Axis->Horizontal()) {
      ASSERT_GT(K.Axis->MaxLabelsWidth(), 0);
    }
    const TRect Want = K.Want(K.Axis->AxisRect(), K.Axis->MaxLabelsWidth());
    EXPECT_EQ(Got.Left, Want.Left);
    EXPECT_EQ(Got.Top, Want.Top);
    EXPECT_EQ(Got.Right, Want.Right);
    EXPECT_EQ(Got.Bottom, Want.Bottom);
  }
  // An axis out of sight has no bar.
  A.C.RightAxis()->SetVisible(false);
  TRect R{};
  EXPECT_FALSE(A.T->ShouldDraw(R));
}

TEST(AxisScrollBar, AThumbDragOnTheChartScrollsTheAxis)
{
  TToolFormChart F;
  F.Chart->BottomAxis()->SetMinMax(0, 5);
  auto* T = new TAxisScrollBarTool(F.Chart);
  T->SetParentChart(F.Chart);
  F.Paint();
  const QPoint Grip((T->ThumbBegin + T->ThumbEnd) / 2, T->R.Bottom + T->Size() / 2);
  F.Drag(Grip, Grip + QPoint(40, 0));
  EXPECT_GT(F.Chart->BottomAxis()->Minimum(), 0);
  EXPECT_NEAR(F.Chart->BottomAxis()->Maximum() - F.Chart->BottomAxis()->Minimum(), 5, 1e-9);
}

// ---------------------------------------------------------------------------
// The legend scroll bar

TEST(LegendScrollBar, CountsItemsOrPages)
{
  TImageTChart C(400, 200);
  auto* S = new TPointSeries(&C);
  C.AddSeries(S);
  for (int I = 0; I < 40; ++I)
    S->AddXY(I, I);
  C.Legend()->SetLegendStyle(lsValues);
  auto* T = new TLegendScrollBar(&C);
  T->SetParentChart(&C);
  C.Draw();
  TCustomChartLegend* L = C.Legend();
  ASSERT_GT(L->ILastValue, 0);
  ASSERT_LT(L->ILastValue, 39);
  EXPECT_EQ(T->TotalCount(), 40);
  EXPECT_EQ(T->CurrentCount(), L->ILastValue + 1);
  EXPECT_EQ(T->DeltaMain(), T->CurrentCount() / 4);
  TRect R;
  EXPECT_TRUE(T->ShouldDraw(R));
  EXPECT_FALSE(T->Horizontal());
  T->SetPosition(5);
  EXPECT_EQ(L->FirstValue(), 5);
  EXPECT_EQ(T->TotalCount(), L->ITotalItems + 5);
  // Past the end the first item stays where the last item still shows.
  C.Draw();
  T->SetPosition(1000);
  C.Draw();
  EXPECT_EQ(L->ILastValue, 39);
  EXPECT_GT(L->FirstValue(), 5);
  EXPECT_LT(L->FirstValue(), 39);

  // A chart of five pages at page 3: the position is the page less one.
  C.Legend()->SetFirstValue(0);
  C.SetPointsPerPage(8);
  C.SetPage(3);
  C.Draw();
  EXPECT_EQ(T->TotalCount(), 5);
  EXPECT_EQ(T->CurrentCount(), 1);
  EXPECT_EQ(T->GetPosition(), 2);
  EXPECT_EQ(T->DeltaMain(), 1);
  T->SetPosition(T->GetPosition() + T->DeltaMain());
  EXPECT_EQ(C.GetPage(), 4);
}

TEST(LegendScrollBar, WhenNeededItHidesWhileEverythingFits)
{
  TImageTChart C(400, 400);
  auto* S = new TPointSeries(&C);
  C.AddSeries(S);
  for (int I = 0; I < 4; ++I)
    S->AddXY(I, I);
  C.Legend()->SetLegendStyle(lsValues);
  auto* T = new TLegendScrollBar(&C);
  T->SetParentChart(&C);
  C.Draw();
  TRect R;
  EXPECT_TRUE(T->ShouldDraw(R));
  const int32_t Wide = C.Legend()->GetRectLegend().Width();
  T->SetDrawStyle(dsWhenNeeded);
  C.Draw();
  EXPECT_FALSE(T->ShouldDraw(R));
  // The legend made room for the bar only while it was shown.
  EXPECT_EQ(C.Legend()->GetRectLegend().Width(), Wide - T->Size() - 1);
}

// An axis scrolled past the end of its data (a position above the last
// one a full thumb reaches): a step back moves one unit from where the
// axis is, it does not jump back to the end of the data.
TEST(AxisScrollBar, AStepBackFromPastTheDataEndMovesOneUnit)
{
  TAxisScrollBarChart A(0);
  A.C.BottomAxis()->SetMinMax(90, 115);
  A.C.Draw();
  ASSERT_EQ(A.T->Position(), 900);
  const TRect Dec = A.T->DecRectangle();
  const int32_t X = (Dec.Left + Dec.Right) / 2, Y = (Dec.Top + Dec.Bottom) / 2;
  A.T->ChartMouseEvent(cmeDown, mbLeft, 0, X, Y);
  A.T->ChartMouseEvent(cmeUp, mbLeft, 0, X, Y);
  EXPECT_EQ(A.T->Position(), 899);
  EXPECT_NEAR(A.C.BottomAxis()->Minimum(), 89.9, 1e-9);
  EXPECT_NEAR(A.C.BottomAxis()->Maximum(), 114.9, 1e-9);
}

// A thumb picture style sets the thumb's length to the picture's width and
// the bar's thickness to its height (17 x 16, 12 x 12, 29 x 13, 9 x 10),
// without telling OnChangeSize; the custom style clears the picture and
// leaves the sizes as they were.
TEST(ScrollBarThumb, APictureStyleTakesThePicturesSizes)
{
  struct Case {
    TScrollThumbStyle Style;
    int32_t Width, Height;
  };
  const Case Cases[] = {{stsThumb1, 17, 16}, {stsThumb2, 12, 12}, {stsThumb3, 29, 13}, {stsThumb4, 9, 10}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    TImageTChart C;
    auto* B = new TZuzScrollBar(&C);
    B->SetParentChart(&C);
    int SizeChanges = 0;
    B->OnChangeSize = [&](TObject*) { ++SizeChanges; };
    B->Thumb()->SetStyle(K.Style);
    ASSERT_NE(B->Thumb()->Image()->Graphic(), nullptr);
    EXPECT_EQ(B->Thumb()->Image()->Graphic()->Width(), K.Width);
    EXPECT_EQ(B->Thumb()->Image()->Graphic()->Height(), K.Height);
    EXPECT_EQ(B->Thumb()->Size(), K.Width);
    EXPECT_EQ(B->Size(), K.Height);
    EXPECT_EQ(SizeChanges, 0);
    B->Thumb()->SetStyle(stsCustom);
    const TGraphic* G = B->Thumb()->Image()->Graphic();
    EXPECT_TRUE(G == nullptr || G->Empty());
    EXPECT_EQ(B->Thumb()->Size(), K.Width);
    EXPECT_EQ(B->Size(), K.Height);
  }
}

// A copy of an axis scroll bar takes every setting the bar lists, and a
// chart file brings back settings turned off or set to 0 as they were set.
TEST(AxisScrollBar, ACopyAndAChartFileKeepSettingsTurnedOffOrZero)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  C.AddSeries(S);
  auto* T = new TAxisScrollBarTool(&C);
  T->SetParentChart(&C);
  T->SetAxis(C.RightAxis());
  T->SetMargin(0);
  T->SetAllowResize(false);
  T->ArrowBrush()->SetBackColor(clRed);
  T->SetArrows(false);
  T->SetAutoRepeat(false);
  T->SetBackColor(clNone);
  T->SetBevel(bvNone);
  T->DisabledArrow()->SetBackColor(clBlack);
  T->SetDrawStyle(dsWhenNeeded);
  T->Gradient()->SetVisible(true);
  T->SetInitialDelay(0);
  T->SetMinSize(0);
  T->SetRoundSize(3);
  T->SetSize(0);
  T->Thumb()->SetVisible(false);
  T->Thumb()->SetSize(7);
  T->Thumb()->Brush()->SetBackColor(clWhite);
  const auto Check = [](TAxisScrollBarTool* U, TChartAxis* Axis) {
    ASSERT_NE(U, nullptr);
    EXPECT_EQ(U->Axis(), Axis);
    EXPECT_EQ(U->Margin(), 0);
    EXPECT_FALSE(U->AllowResize());
    EXPECT_EQ(U->ArrowBrush()->BackColor(), clRed);
    EXPECT_FALSE(U->Arrows());
    EXPECT_FALSE(U->AutoRepeat());
    EXPECT_EQ(U->BackColor(), clNone);
    EXPECT_EQ(U->Bevel(), bvNone);
    EXPECT_EQ(U->DisabledArrow()->BackColor(), clBlack);
    EXPECT_EQ(U->DrawStyle(), dsWhenNeeded);
    EXPECT_TRUE(U->Gradient()->Visible());
    EXPECT_EQ(U->InitialDelay(), 0);
    EXPECT_EQ(U->MinThumbSize(), 0);
    EXPECT_EQ(U->RoundSize(), 3);
    EXPECT_EQ(U->Size(), 0);
    EXPECT_FALSE(U->Thumb()->Visible());
    EXPECT_EQ(U->Thumb()->Size(), 7);
    EXPECT_EQ(U->Thumb()->Brush()->BackColor(), clWhite);
  };
  {
    SCOPED_TRACE("file");
    TImageTChart Back;
    ToolsReadBack(C, Back);
    Check(ToolsFirstOf<TAxisScrollBarTool>(Back), Back.RightAxis());
  }
  SCOPED_TRACE("copy");
  auto* Copy = new TAxisScrollBarTool(&C);
  Copy->SetParentChart(&C);
  Copy->Assign(T);
  Check(Copy, C.RightAxis());
}

// Presses on the legend's bar in a shown chart: its increment arrow shows
// the next legend item first (or the next page of a paged chart), a press
// below the thumb pages by a quarter of the items shown.
TEST(LegendScrollBar, PressesOnTheBarScrollTheLegend)
{
  TToolFormChart F;
  for (int I = 0; I < 40; ++I)
    F.Points->AddXY(100 + I, I);
  F.Chart->Legend()->SetVisible(true);
  F.Chart->Legend()->SetLegendStyle(lsValues);
  auto* T = new TLegendScrollBar(F.Chart);
  T->SetParentChart(F.Chart);
  T->SetAutoRepeat(false);
  F.Paint();
  TCustomChartLegend* L = F.Chart->Legend();
  ASSERT_FALSE(T->Horizontal());
  const auto Centre = [](const TRect& R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); };
  const auto Click = [&F](QPoint P) {
    F.Press(P);
    F.Release(P);
    F.Paint();
  };
  Click(Centre(T->IncRectangle()));
  EXPECT_EQ(L->FirstValue(), 1);
  const int32_t Quarter = T->CurrentCount() / 4;
  ASSERT_GT(Quarter, 0);
  Click(QPoint(Centre(T->IncRectangle()).x(), T->ThumbEnd + 3));
  EXPECT_EQ(L->FirstValue(), 1 + Quarter);
  Click(Centre(T->DecRectangle()));
  EXPECT_EQ(L->FirstValue(), Quarter);

  L->SetFirstValue(0);
  F.Chart->SetPointsPerPage(10);
  F.Chart->SetPage(1);
  F.Paint();
  Click(Centre(T->IncRectangle()));
  EXPECT_EQ(F.Chart->GetPage(), 2);
}
