// The marks tip tool: tips on move or on click as system hints or as a
// drawn shape, the shape kept inside the chart, the hide timer, a second
// tip tool that keeps the tip, and the delays that live in the
// application while system hints are on.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/MarksTipTool.h"
#include "platform/Application.h"
#include "platform/ManualClock.h"

#include <gtest/gtest.h>

namespace {

class MarksTipOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Tool = new TMarksTipTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    Tool->OnCancelHint = [this](TObject*) { ++Cancels; };
  }
  QPoint Off() const { return F.RectCentre() + QPoint(7, 40); }
  TApplication App;
  TToolFormChart F;
  TMarksTipTool* Tool = nullptr;
  int Cancels = 0;
};

} // namespace

TEST_F(MarksTipOnChart, SystemHintsShowTheMarkTextOnMoveAndHideOffThePoints)
{
  F.Move(F.PointPixel(3), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("30"));
  F.Move(F.PointPixel(4), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("40"));
  F.Move(Off(), Qt::NoButton);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  EXPECT_GE(Cancels, 1);
}

TEST_F(MarksTipOnChart, OnClickMovesShowNothingAndAPressShowsTheTip)
{
  Tool->SetMouseAction(mtmClick);
  Tool->OnGetText = [](TMarksTipTool*, String& Text) { Text = QStringLiteral("Depth ") + Text; };
  F.Move(F.PointPixel(5), Qt::NoButton);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  F.Press(F.PointPixel(5));
  F.Release(F.PointPixel(5));
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("Depth 50"));
}

TEST_F(MarksTipOnChart, TheDrawnTipStaysInsideTheChartAndHidesAfterItsDelay)
{
  TManualClock Clock;
  Tool->SetSystemHints(false);
  Tool->SetHideDelay(300);
  const TRect& B = F.Chart->ChartBounds();
  F.Move(F.PointPixel(2), Qt::NoButton);
  TTextShape* S = Tool->Format();
  ASSERT_TRUE(S->Visible());
  EXPECT_EQ(S->Text(), QStringLiteral("20"));
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  EXPECT_EQ(S->ShapeBounds.Top, F.PointPixel(2).y() + 16);
  const TRect Before = S->ShapeBounds;
  F.Move(F.PointPixel(2) + QPoint(1, 0), Qt::NoButton);
  EXPECT_EQ(S->ShapeBounds, Before);

  // Near the right edge the tip ends one pixel inside; near the bottom it
  // sits above the pointer.
  F.Move(F.PointPixel(10), Qt::NoButton);
  EXPECT_EQ(S->ShapeBounds.Right, B.Right - 1);
  F.Chart->BottomAxis()->SetVisible(false);
  F.Chart->SetMarginBottom(0);
  F.Paint();
  F.Move(F.PointPixel(0), Qt::NoButton);
  ASSERT_GT(F.PointPixel(0).y() + 32, B.Bottom);
  EXPECT_LT(S->ShapeBounds.Bottom, F.PointPixel(0).y());
  EXPECT_EQ(S->ShapeBounds.Left, F.PointPixel(0).x());
  F.Paint();

  Clock.Advance(299);
  EXPECT_TRUE(S->Visible());
  Clock.Advance(1);
  EXPECT_FALSE(S->Visible());
  EXPECT_EQ(Cancels, 1);
}

TEST_F(MarksTipOnChart, ASecondTipToolKeepsTheTipOffThePoints)
{
  auto* Other = new TMarksTipTool(F.Form.get());
  Other->SetParentChart(F.Chart);
  Other->SetActive(false);
  F.Move(F.PointPixel(3), Qt::NoButton);
  F.Move(Off(), Qt::NoButton);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("30"));
  EXPECT_EQ(Cancels, 0);
  Tool->SetActive(false);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
}

TEST(MarksTipTool, DelaysAreTheApplicationsWhileSystemHintsAreOn)
{
  TApplication App;
  TMarksTipTool T(nullptr);
  const int32_t OldHide = Application->HintHidePause();
  T.SetHideDelay(4000);
  EXPECT_EQ(Application->HintHidePause(), 4000);
  EXPECT_EQ(T.HideDelay(), 4000);
  Application->SetHintHidePause(OldHide);
  T.SetSystemHints(false);
  EXPECT_EQ(T.HideDelay(), 2500);
  EXPECT_EQ(T.MouseDelay(), 0);
  T.SetHideDelay(100);
  EXPECT_EQ(T.HideDelay(), 100);
  EXPECT_EQ(Application->HintHidePause(), OldHide);
}
