// The knob gauge: its square layout and the mouse turning, driven by
// synthetic mouse events broadcast by the chart.
#include "chart/gauges/KnobGauge.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Controls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

namespace {

struct TKnobChart : TPixelChart {
  TKnobGauge* Knob = Add<TKnobGauge>(*this);
  void Press(int32_t X, int32_t Y) { BroadcastMouseEvent(meDown, mbLeft, 0, X, Y); }
  void Move(int32_t X, int32_t Y) { BroadcastMouseEvent(meMove, mbLeft, 0, X, Y); }
  void Release(int32_t X, int32_t Y) { BroadcastMouseEvent(meUp, mbLeft, 0, X, Y); }
};

} // namespace

TEST(KnobGauge, SquareLayoutAndGrabArea)
{
  TKnobChart C;
  C.Knob->SetActiveCenter(true);
  C.Press(C.Knob->CenterPoint().X, C.Knob->CenterPoint().Y);
  EXPECT_FALSE(C.Knob->Grabbed()) << "nothing drawn yet: nothing to grab";
  C.Release(0, 0);
  C.Draw();
  const TRect R = C.Knob->OrigRect();
  EXPECT_NEAR(R.Width(), R.Height(), 1) << "a square";
  // Centred in its slot, which gives up 3 pixels at the right.
  EXPECT_NEAR((R.Left + R.Right) / 2, (C.ChartRect.Left + C.ChartRect.Right - 3) / 2, 1) << "centred across";
  EXPECT_EQ(C.Knob->InnerEllipse(), C.Knob->CalcRectangle());
  EXPECT_EQ(C.Knob->InnerEllipse().Width(), 2 * (R.Width() / 4));
}

TEST(KnobGauge, TurningWithTheMouse)
{
  struct TMove {
    int Dx, Dy; // from the centre
  };
  const struct {
    const char* Name;
    bool ActiveCenter;
    bool PressInside;
    double Start;
    std::vector<TMove> Moves;
    std::vector<double> Values;
  } Cases[] = {
      // The first move is compared with (-1, -1): up and right of the
      // centre it always turns clockwise, down and left anticlockwise.
      {"clockwise up to the maximum, one step beyond first",
       true,
       true,
       199,
       {{20, -20}, {25, -15}, {30, -10}},
       {201, 200, 200}},
      {"anticlockwise", true, true, 5, {{20, -20}, {15, -25}, {10, -30}}, {7, 5, 3}},
      {"at the minimum an anticlockwise step stays", true, true, 0, {{20, -20}, {15, -25}, {10, -30}}, {2, 0, 0}},
      {"below and left of the centre", true, true, 100, {{-20, 20}, {-25, 15}, {-30, 10}}, {98, 100, 102}},
      {"along one axis only: nothing", true, true, 100, {{20, -20}, {20, -10}, {25, -20}}, {102, 102, 102}},
      {"a press outside the centre grabs nothing", true, false, 100, {{20, -20}, {25, -15}}, {100, 100}},
      {"ActiveCenter off: nothing", false, true, 100, {{20, -20}, {25, -15}}, {100, 100}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TKnobChart C;
    C.Knob->SetMaximum(200);
    C.Knob->SetValue(K.Start);
    C.Knob->SetActiveCenter(K.ActiveCenter);
    C.Draw();
    const TPoint O = C.Knob->CenterPoint();
    Screen->SetCursor(crDefault);
    if (K.PressInside)
      C.Press(O.X + 2, O.Y + 2);
    else
      C.Press(C.Knob->OrigRect().Left + 1, C.Knob->OrigRect().Top + 1);
    EXPECT_EQ(Screen->Cursor(), K.ActiveCenter && K.PressInside ? crHandPoint : crDefault);
    for (size_t I = 0; I < K.Moves.size(); ++I) {
      C.Move(O.X + K.Moves[I].Dx, O.Y + K.Moves[I].Dy);
      EXPECT_NEAR(C.Knob->Value(), K.Values[I], 1e-9) << "move " << I;
    }
    C.Release(O.X, O.Y);
    EXPECT_FALSE(C.Knob->Grabbed());
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the cursor comes back";
  }
}

TEST(KnobGauge, AssignCopiesTheKnobsOwnSettings)
{
  TKnobChart C;
  C.Knob->SetActiveCenter(true);
  C.Knob->SetAxisInside(true);
  C.Knob->HighLight()->SetMidColor(0x123456);
  C.Knob->HighLight()->SetVisible(false);
  auto* Copy = Add<TKnobGauge>(C);
  Copy->Assign(C.Knob);
  EXPECT_TRUE(Copy->ActiveCenter());
  EXPECT_TRUE(Copy->AxisInside());
  EXPECT_EQ(Copy->HighLight()->MidColor(), TColor(0x123456));
  EXPECT_FALSE(Copy->HighLight()->Visible());
}

// A second press on the knob while the hand cursor shows keeps the cursor
// remembered from before the first: the release brings that one back.
TEST(KnobGauge, ASecondPressKeepsTheCursorToRestore)
{
  TKnobChart C;
  C.Knob->SetActiveCenter(true);
  C.Draw();
  const TPoint O = C.Knob->CenterPoint();
  Screen->SetCursor(crCross);
  C.Press(O.X, O.Y);
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
  C.Press(O.X + 1, O.Y + 1);
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
  C.Release(O.X, O.Y);
  EXPECT_EQ(Screen->Cursor(), crCross);
  Screen->SetCursor(crDefault);
}
