// The axis scroll tool: how far dragging an axis scrolls it (direction,
// inverted axes and ScrollInverted), the axes that share its series, the
// axis it is limited to, the scroll veto and the limits.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AxisScrollTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class AxisScrollOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TAxisScrollTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    F.Chart->OnClickAxis = [this](TCustomChart*, TChartAxis*, TMouseButton, TShiftState, int32_t, int32_t) {
      ++AxisClicks;
    };
    F.Paint();
  }
  TChartAxis* Bottom() const { return F.Chart->BottomAxis(); }
  TChartAxis* Left() const { return F.Chart->LeftAxis(); }
  QPoint OnBottom(int32_t X) const { return QPoint(X, Bottom()->PosAxis() + 6); }
  QPoint OnLeft(int32_t Y) const { return QPoint(Left()->PosAxis() - 6, Y); }
  // Press, two moves along the axis and release, by DX (DY) pixels.
  void DragAxis(QPoint From, int32_t DX, int32_t DY)
  {
    F.Drag(From, From + QPoint(DX, DY));
    F.Paint();
  }
  TToolFormChart F;
  TAxisScrollTool* Tool = nullptr;
  int AxisClicks = 0;
};

} // namespace

TEST_F(AxisScrollOnChart, DraggingAnAxisScrollsItByThePixelsMoved)
{
  struct Case {
    const char* Name;
    bool Vertical;
    bool AxisInverted;
    bool ScrollInverted;
    double Min, Max;
    // +1: toward greater values.
    int32_t Sign;
  };
  // A tenth of the axis' pixels, dragged toward the axis' start (to the
  // left, downward): 0..100 shows 10..110, 0..10 shows 1..11.
  const Case Cases[] = {
      {"bottom to the left", false, false, false, 0, 100, 1},
      {"bottom scroll inverted", false, false, true, 0, 100, -1},
      {"bottom axis inverted", false, true, false, 0, 100, -1},
      {"left downward", true, false, false, 0, 10, 1},
      {"left downward, scroll inverted", true, false, true, 0, 10, -1},
      {"left axis inverted", true, true, false, 0, 10, -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TChartAxis* A = K.Vertical ? Left() : Bottom();
    A->SetInverted(K.AxisInverted);
    A->SetMinMax(K.Min, K.Max);
    Tool->SetScrollInverted(K.ScrollInverted);
    F.Paint();
    const int32_t D = A->IAxisSize / 10;
    const double Offset = K.Sign * (K.Max - K.Min) * D / A->IAxisSize;
    if (K.Vertical) {
      DragAxis(OnLeft((A->IStartPos + A->IEndPos) / 2), 0, D);
    } else {
      DragAxis(OnBottom((A->IStartPos + A->IEndPos) / 2), -D, 0);
    }
    EXPECT_NEAR(A->Minimum(), K.Min + Offset, 1e-9);
    EXPECT_NEAR(A->Maximum(), K.Max + Offset, 1e-9);
    EXPECT_NEAR(std::abs(Offset), (K.Max - K.Min) / 10, (K.Max - K.Min) / 100);
    A->SetInverted(false);
  }
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_GE(F.Scrolls, 6);
  EXPECT_EQ(AxisClicks, 6);
}

TEST_F(AxisScrollOnChart, AxesSharingTheSeriesScrollAlong)
{
  F.Points->SetVertAxis(aBothVertAxis);
  Left()->SetMinMax(0, 10);
  F.Chart->RightAxis()->SetMinMax(0, 20);
  F.Paint();
  const int32_t D = Left()->IAxisSize / 10;
  DragAxis(OnLeft((Left()->IStartPos + Left()->IEndPos) / 2), 0, D);
  EXPECT_NEAR(Left()->Minimum(), 1, 0.05);
  EXPECT_NEAR(F.Chart->RightAxis()->Minimum(), 2, 0.1);
  // The bottom axis, of the other orientation, stays.
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
}

TEST_F(AxisScrollOnChart, AVetoStopsTheAxisAndTheAxesSharingItsSeries)
{
  F.Points->SetVertAxis(aBothVertAxis);
  Left()->SetMinMax(0, 10);
  F.Chart->RightAxis()->SetMinMax(0, 20);
  struct Asked {
    TChartAxis* Axis;
    double Min, Max;
  };
  std::vector<Asked> Proposals;
  F.Chart->OnAllowScroll = [&Proposals](TChartAxis* A, double& Min, double& Max, bool& Allow) {
    Proposals.push_back({A, Min, Max});
    Allow = false;
  };
  F.Paint();
  DragAxis(OnLeft((Left()->IStartPos + Left()->IEndPos) / 2), 0, 30);
  EXPECT_DOUBLE_EQ(Left()->Minimum(), 0);
  EXPECT_DOUBLE_EQ(F.Chart->RightAxis()->Minimum(), 0);
  EXPECT_EQ(F.Scrolls, 0);
  // Each of the two moves of 15 pixels down proposes the range moved up by
  // 15 pixels' worth of values, the dragged axis first, then the one
  // sharing its series.
  ASSERT_EQ(Proposals.size(), 4u);
  for (size_t I = 0; I < Proposals.size(); ++I) {
    SCOPED_TRACE(I);
    TChartAxis* Want = I % 2 == 0 ? Left() : F.Chart->RightAxis();
    const double Range = Want == Left() ? 10 : 20;
    const double Offset = 15 * Range / Want->IAxisSize;
    EXPECT_EQ(Proposals[I].Axis, Want);
    EXPECT_DOUBLE_EQ(Proposals[I].Min, Offset);
    EXPECT_DOUBLE_EQ(Proposals[I].Max, Range + Offset);
  }
}

TEST_F(AxisScrollOnChart, AToolOfOneAxisLeavesTheOthersToTheChart)
{
  Tool->SetAxis(Left());
  Bottom()->SetMinMax(0, 100);
  F.Paint();
  const QPoint P = OnBottom((Bottom()->IStartPos + Bottom()->IEndPos) / 2);
  EXPECT_EQ(Tool->AxisClicked(P.x(), P.y()), nullptr);
  EXPECT_EQ(Tool->AxisClicked(OnLeft(100).x(), 100), Left());
  DragAxis(P, -40, 0);
  EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
  Tool->SetAxis(nullptr);
  EXPECT_EQ(Tool->ParentChart(), F.Chart);
  EXPECT_EQ(Tool->AxisClicked(P.x(), P.y()), Bottom());
}

TEST_F(AxisScrollOnChart, LimitsStopTheScrollAtTheDataRange)
{
  struct Case {
    TAxisScrollLimit Limit;
    int32_t DX;
    bool Moves;
  };
  const Case Cases[] = {
      {slNone, 40, true},      {slMinimum, 40, false}, {slMinimum, -40, true},
      {slMaximum, -40, false}, {slBoth, -40, false},   {slBoth, 40, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Limit) * 100 + K.DX);
    Tool->SetLimit(K.Limit);
    Bottom()->SetMinMax(0, 10);
    F.Paint();
    DragAxis(OnBottom((Bottom()->IStartPos + Bottom()->IEndPos) / 2), K.DX, 0);
    EXPECT_EQ(Bottom()->Minimum() != 0, K.Moves);
  }
}

// Each axis asks the chart for itself: the one refused stays, the other
// still scrolls by its own share (a tenth of 0..10 is 1, of 0..20 is 2).
// A drag is pressed, moved twice and released.
TEST_F(AxisScrollOnChart, AVetoHoldsOnlyTheAxisItRefuses)
{
  struct Case {
    const char* Name;
    bool RefuseLeft, RefuseRight;
    double LeftMin, RightMin;
  };
  const Case Cases[] = {
      {"the dragged axis refused", true, false, 0, 2},
      {"the sharing axis refused", false, true, 1, 0},
  };
  F.Points->SetVertAxis(aBothVertAxis);
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Left()->SetMinMax(0, 10);
    F.Chart->RightAxis()->SetMinMax(0, 20);
    F.Chart->OnAllowScroll = [&](TChartAxis* A, double&, double&, bool& Allow) {
      Allow = !((A == Left() && K.RefuseLeft) || (A == F.Chart->RightAxis() && K.RefuseRight));
    };
    F.Paint();
    const int32_t D = Left()->IAxisSize / 10;
    F.Scrolls = 0;
    DragAxis(OnLeft((Left()->IStartPos + Left()->IEndPos) / 2), 0, D);
    EXPECT_NEAR(Left()->Minimum(), K.LeftMin, 0.05);
    EXPECT_NEAR(F.Chart->RightAxis()->Minimum(), K.RightMin, 0.1);
    // OnScroll for each scroll made: two moves of the axis let through.
    EXPECT_EQ(F.Scrolls, 2);
  }
}

// The depth axes carry every series but run into the screen: a drag along
// the left axis of a 3D chart leaves them as they were.
TEST_F(AxisScrollOnChart, TheDepthAxesAreOfNoSidesOrientation)
{
  F.Chart->SetView3D(true);
  Left()->SetMinMax(0, 10);
  F.Paint();
  TChartAxis* Depth = F.Chart->DepthAxis();
  TChartAxis* DepthTop = F.Chart->DepthTopAxis();
  const double DepthMin = Depth->Minimum(), DepthMax = Depth->Maximum();
  const double TopMin = DepthTop->Minimum(), TopMax = DepthTop->Maximum();
  const int32_t D = Left()->IAxisSize / 10;
  DragAxis(OnLeft((Left()->IStartPos + Left()->IEndPos) / 2), 0, D);
  EXPECT_NEAR(Left()->Minimum(), 1, 0.05);
  EXPECT_DOUBLE_EQ(Depth->Minimum(), DepthMin);
  EXPECT_DOUBLE_EQ(Depth->Maximum(), DepthMax);
  EXPECT_DOUBLE_EQ(DepthTop->Minimum(), TopMin);
  EXPECT_DOUBLE_EQ(DepthTop->Maximum(), TopMax);
}

// The pointer over an axis turns into the hand while the tool is active;
// elsewhere, or with the tool switched off, the chart keeps its cursor.
TEST_F(AxisScrollOnChart, TheHandShowsOverAnAxisOnly)
{
  struct Case {
    const char* Name;
    bool Active;
    bool OverAxis;
    TCursor Want;
  };
  const Case Cases[] = {
      {"over the left axis", true, true, crHandPoint},
      {"over the plot", true, false, crDefault},
      {"switched off", false, true, crDefault},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Tool->SetActive(K.Active);
    F.Chart->SetCursor(crDefault);
    F.Move(K.OverAxis ? OnLeft((Left()->IStartPos + Left()->IEndPos) / 2) : F.RectCentre(), Qt::NoButton);
    EXPECT_EQ(F.Chart->Cursor(), K.Want);
  }
}

// A copy takes the limit, the direction and the axis; a tool of one axis
// that is hidden reacts to no press on it.
TEST_F(AxisScrollOnChart, ACopyTakesTheLimitTheDirectionAndTheAxis)
{
  Tool->SetLimit(slMaximum);
  Tool->SetScrollInverted(true);
  Tool->SetAxis(Left());
  auto* Copy = new TAxisScrollTool(F.Form.get());
  Copy->SetParentChart(F.Chart);
  Copy->Assign(Tool);
  EXPECT_EQ(Copy->Limit(), slMaximum);
  EXPECT_TRUE(Copy->ScrollInverted());
  EXPECT_EQ(Copy->Axis(), Left());

  const QPoint P = OnLeft((Left()->IStartPos + Left()->IEndPos) / 2);
  EXPECT_EQ(Copy->AxisClicked(P.x(), P.y()), Left());
  Left()->SetVisible(false);
  EXPECT_EQ(Copy->AxisClicked(P.x(), P.y()), nullptr);
}
