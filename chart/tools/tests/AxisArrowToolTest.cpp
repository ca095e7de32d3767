// Axis arrows: which pixels hit an arrow (the half head width, at least 3,
// and the strict ends), how far a click scrolls the axis and its paired
// axis, a click that does not scroll, and the scroll veto.
#include "ToolsTestSupport.h"

#include "FillLogCanvas.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AxisArrowTool.h"

#include <gtest/gtest.h>

namespace {

// Drives an arrow tool on a chart's bottom axis with mouse presses, releases and moves, and reads
// the outcome from the axis range, the cursor and a list of click events. The fixture fixes the
// axis at 0 to 100 and paints before each test, so a scroll shows as round numbers. Tests aim at a
// point on the start or end arrow, or ask the tool's hit test directly. The drawing test leaves
// the fixture aside: it draws a chart of its own, empties a recording canvas, then sends the tool
// its after-draw event alone and compares the calls.
class ArrowsOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Arrows = new TAxisArrowTool(F.Form.get());
    Arrows->SetAxis(F.Chart->BottomAxis());
    // Clicks keeps the events in order for the whole test, so a loop that clicks several times is
    // checked once, after its last round.
    Arrows->OnClick = [this](TAxisArrowTool*, bool AtStart) { Clicks << (AtStart ? "start" : "end"); };
    F.Chart->BottomAxis()->SetMinMax(0, 100);
    F.Paint();
  }
  TChartAxis* Bottom() const { return F.Chart->BottomAxis(); }
  // Eight pixels in is the middle of an arrow of the length 16 that the hit test relies on, well
  // away from both strict ends.
  QPoint Start() const { return QPoint(Bottom()->IStartPos + 8, Bottom()->PosAxis()); }
  QPoint End() const { return QPoint(Bottom()->IEndPos - 8, Bottom()->PosAxis()); }
  TToolFormChart F;
  TAxisArrowTool* Arrows = nullptr;
  QStringList Clicks;
};

} // namespace

TEST_F(ArrowsOnChart, WhichPixelsHitAnArrow)
{
  const int32_t S = Bottom()->IStartPos, E = Bottom()->IEndPos, A = Bottom()->PosAxis();
  struct Case {
    const char* Name;
    int32_t HeadWidth;
    TAxisArrowToolPosition Position;
    int32_t X, Y;
    int32_t Want;
  };
  // The answer is 0 for the start arrow, 1 for the end arrow and -1 for neither. Head width 8
  // gives a half width of 4, which itself misses, so 3 off hits and 4 off does not. Width 2 would
  // give 1, but the least of 3 applies: 2 off still hits. Along the axis S and S + 16 both miss,
  // leaving S + 1 to S + 15.
  const Case Cases[] = {
      {"3 off the line", 8, aaBoth, S + 5, A + 3, 0},
      {"4 off the line", 8, aaBoth, S + 5, A - 4, -1},
      {"narrow head: still 3", 2, aaBoth, S + 5, A + 2, 0},
      {"narrow head: 3 off", 2, aaBoth, S + 5, A + 3, -1},
      {"at the start pixel", 8, aaBoth, S, A, -1},
      {"one past the start", 8, aaBoth, S + 1, A, 0},
      {"at the arrow's length", 8, aaBoth, S + 16, A, -1},
      {"end arrow", 8, aaBoth, E - 15, A, 1},
      {"at the end pixel", 8, aaBoth, E, A, -1},
      {"end arrow absent", 8, aaStart, E - 5, A, -1},
      {"start arrow absent", 8, aaEnd, S + 5, A, -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Arrows->SetHeadWidth(K.HeadWidth);
    Arrows->SetPosition(K.Position);
    // No paint comes between the setters and this call, so the hit test must go by the current
    // settings and not by what was last drawn.
    EXPECT_EQ(Arrows->ClickedArrow(K.X, K.Y), K.Want);
  }
}

TEST_F(ArrowsOnChart, AClickScrollsByAPercentOfTheRange)
{
  struct Case {
    const char* Name;
    bool AtStart, Inverted;
    double Min, Max;
  };
  // A click moves both limits by a tenth of the range, which keeps its length: 0..100 becomes
  // 10..110 from the start arrow and -10..90 from the end one. Inverting swaps the two directions.
  const Case Cases[] = {{"start", true, false, 10, 110},
                        {"end", false, false, -10, 90},
                        {"start inverted", true, true, -10, 90},
                        {"end inverted", false, true, 10, 110}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Each round starts from 0..100 again, otherwise the shifts would add up from case to case.
    Bottom()->SetMinMax(0, 100);
    Arrows->SetScrollInverted(K.Inverted);
    F.Paint();
    const QPoint P = K.AtStart ? Start() : End();
    F.Press(P);
    F.Release(P);
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), K.Min);
    EXPECT_DOUBLE_EQ(Bottom()->Maximum(), K.Max);
  }
  EXPECT_EQ(Clicks, QStringList({"start", "end", "start", "end"}));
  EXPECT_EQ(F.Scrolls, 4);
  // A press and release on an arrow must not also count as a zoom drag.
  EXPECT_EQ(F.Zooms, 0);
}

TEST_F(ArrowsOnChart, ThePairedAxisScrollsTooAndAVetoStopsTheScrollOnly)
{
  // A series on both horizontal axes is what pairs the top axis with the bottom one.
  F.Points->SetHorizAxis(aBothHorizAxis);
  F.Chart->TopAxis()->SetMinMax(0, 100);
  F.Paint();
  F.Press(Start());
  F.Release(Start());
  EXPECT_DOUBLE_EQ(F.Chart->TopAxis()->Minimum(), 10);
  int Asked = 0;
  // The first click left the bottom axis at 10..110, so the second proposes 20..120. The handler
  // is asked once, for the clicked axis, before the limits change; its refusal keeps the minimum
  // at 10, yet the click event still fires.
  F.Chart->OnAllowScroll = [&](TChartAxis* Axis, double& Min, double& Max, bool& Allow) {
    EXPECT_EQ(Axis, Bottom());
    EXPECT_DOUBLE_EQ(Min, 20);
    EXPECT_DOUBLE_EQ(Max, 120);
    ++Asked;
    Allow = false;
  };
  F.Paint();
  F.Press(Start());
  F.Release(Start());
  EXPECT_EQ(Asked, 1);
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 10);
  EXPECT_EQ(Clicks, QStringList({"start", "start"}));
}

TEST_F(ArrowsOnChart, WithoutAScrollPercentClicksDoNothingButTheHandShows)
{
  Arrows->SetScrollPercent(0);
  F.Press(Start());
  F.Release(Start());
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
  EXPECT_TRUE(Clicks.isEmpty());
  // The hand depends on the arrow being under the mouse, not on whether a click would scroll.
  F.Move(End(), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
}

// A hidden axis keeps its arrows to itself: no scroll, no event, no hand.
TEST_F(ArrowsOnChart, AHiddenAxisTakesNoClickAndShowsNoHand)
{
  // Taken while the axis still shows, so the mouse goes to the very pixel where the arrow was.
  const QPoint P = Start();
  Bottom()->SetVisible(false);
  F.Chart->SetCursor(crDefault);
  F.Move(P, Qt::NoButton);
  EXPECT_NE(F.Chart->Cursor(), crHandPoint);
  F.Press(P);
  F.Release(P);
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
  EXPECT_TRUE(Clicks.isEmpty());
}

namespace {

// Also notes each arrow with its ends, head, depth span and shaft percent.
class TArrowLog : public TPaintLogCanvas {
public:
  // The call is recorded and not passed on, so an arrow leaves a single log entry.
  void Arrow(bool Filled, const TPoint& From, const TPoint& To, int32_t W, int32_t H, int32_t Z0, int32_t Z1,
             double Percent) override
  {
    Rec("Arrow", {double(Filled), double(From.X), double(From.Y), double(To.X), double(To.Y), double(W), double(H),
                  double(Z0), double(Z1), Percent});
  }
};

} // namespace

// Each arrow runs Length pixels along the axis line from inside the axis to
// its head on the axis end; the head is HeadWidth wide and long, the shaft
// SizePercent of it, 10 pixels deep around the front, or around the back
// wall for an axis on the other side of a 3D chart.
TEST(AxisArrowDrawing, ArrowsLieOnTheAxisLineWithTheirHeadsAtItsEnds)
{
  struct Case {
    const char* Name;
    bool View3D;
    bool Vertical;
    TAxisArrowToolPosition Position;
    int32_t Length, HeadWidth, SizePercent;
  };
  const Case Cases[] = {
      {"bottom, both ends", false, false, aaBoth, 16, 8, 50},
      {"left, start only, longer and wider", false, true, aaStart, 30, 12, 25},
      {"right in 3D, end only", true, true, aaEnd, 16, 8, 50},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto C = ToolGoldenEmptyChart(false, K.View3D);
    auto* S = new TPointSeries(C.get());
    C->AddSeries(S);
    S->AddXY(0, 0);
    S->AddXY(10, 10);
    // With the series on both vertical axes, the left and the right axis each have something to
    // show.
    S->SetVertAxis(aBothVertAxis);
    auto Owned = std::make_unique<TArrowLog>();
    TArrowLog* L = Owned.get();
    C->SetInternalCanvas(std::move(Owned));
    C->SetView3D(K.View3D);
    TChartAxis* A = !K.Vertical ? C->BottomAxis() : K.View3D ? C->RightAxis() : C->LeftAxis();
    auto* T = new TAxisArrowTool(C.get());
    T->SetParentChart(C.get());
    T->SetAxis(A);
    T->SetPosition(K.Position);
    T->SetLength(K.Length);
    T->SetHeadWidth(K.HeadWidth);
    T->SetSizePercent(K.SizePercent);
    T->Brush()->SetColor(clRed);
    T->Brush()->SetBackColor(clBlue);
    T->Pen()->SetColor(clGreen);
    C->Draw();
    // The full drawing before this gives the axis its pixel positions; its own calls are then
    // dropped, so the log holds just what the event makes the tool draw.
    L->Log.clear();
    T->ChartEvent(cteAfterDraw);
    const int32_t Z = K.View3D ? C->Width3D() : 0;
    if (K.View3D) {
      // At depth 0 an arrow on the back wall would look the same in the log as one at the front,
      // and the 3D case would prove nothing.
      ASSERT_GT(Z, 0);
    }
    // Pos is the tip and Len reaches back to the tail, so its sign picks the direction: 16 for the
    // start arrow, -16 for the end one. The head width fills both the width and the height of the
    // head.
    const auto Arrow = [&](int32_t Pos, int32_t Len) {
      const int32_t P = A->PosAxis();
      const TPoint From = A->Horizontal() ? TPoint{Pos + Len, P} : TPoint{P, Pos + Len};
      const TPoint To = A->Horizontal() ? TPoint{Pos, P} : TPoint{P, Pos};
      return QStringLiteral("Arrow(1,%1,%2,%3,%4,%5,%5,%6,%7,%8)")
          .arg(From.X)
          .arg(From.Y)
          .arg(To.X)
          .arg(To.Y)
          .arg(K.HeadWidth)
          .arg(Z - 5)
          .arg(Z + 5)
          .arg(K.SizePercent);
    };
    // Brush and pen are set once, ahead of both arrows, and the back colour comes first in the
    // brush entry.
    QStringList Want{QStringLiteral("Brush(%1,%2)").arg(int(clBlue)).arg(int(clRed)),
                     QStringLiteral("Pen(%1)").arg(int(clGreen))};
    if (K.Position != aaEnd)
      Want << Arrow(A->IStartPos, K.Length);
    if (K.Position != aaStart)
      Want << Arrow(A->IEndPos, -K.Length);
    EXPECT_EQ(L->Log, Want);
  }
}
