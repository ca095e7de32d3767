// The Gantt drag tool on the real chart: which edge a press takes (the
// MinPixels boundary, the lower index where bars overlap), whole-bar drags
// that keep the duration, edges that stop at the other edge, and a tool
// whose series is not a Gantt series.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/GanttTool.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Two bars on the form chart: bar 0 from 2 to 6 on row 1, bar 1 from
// 5.9 to 9 on row 1 too (they overlap), bottom axis 0..10.
class GanttOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    F.Points->SetActive(false);
    G = new TGanttSeries(F.Form.get());
    F.Chart->AddSeries(G);
    G->AddGantt(2, 6, 1);
    G->AddGantt(5.9, 9, 1);
    F.Chart->BottomAxis()->SetMinMax(0, 10);
    F.Chart->LeftAxis()->SetMinMax(0, 2);
    T = new TGanttTool(F.Chart);
    T->SetParentChart(F.Chart);
    T->SetSeries(G);
    T->OnDragBar = [this](TGanttTool*, int32_t Bar) { Drags.push_back(Bar); };
    T->OnResizeBar = [this](TGanttTool*, int32_t Bar, TGanttToolBarPart) { Resizes.push_back(Bar); };
    F.Paint();
  }
  int32_t XOf(double V) const { return F.Chart->BottomAxis()->CalcPosValue(V); }
  int32_t Row() const { return G->CalcYPos(0); }
  double Start(int32_t I) const { return G->StartValues()->Value[I]; }
  double End(int32_t I) const { return G->EndValues()->Value[I]; }

  TToolFormChart F;
  TGanttSeries* G = nullptr;
  TGanttTool* T = nullptr;
  std::vector<int32_t> Drags, Resizes;
};

} // namespace

TEST_F(GanttOnChart, APressNearAnEdgeResizesFartherInsideDrags)
{
  struct Case {
    const char* Name;
    int32_t X;
    int32_t Bar;
    TGanttToolBarPart Part;
  };
  const Case Cases[] = {
      {"4 pixels right of bar 0's start", XOf(2) + 4, 0, pbStart},
      {"5 pixels right of bar 0's start", XOf(2) + 5, 0, pbAll},
      {"4 pixels left of bar 1's end", XOf(9) - 4, 1, pbEnd},
      {"near bar 0's end and bar 1's start: the lower index wins", XOf(6) - 2, 0, pbEnd},
      {"inside bar 1 only", XOf(7.5), 1, pbAll},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    F.Press(QPoint(K.X, Row()));
    EXPECT_EQ(T->Bar(), K.Bar);
    EXPECT_EQ(T->BarPart(), K.Part);
    F.Release(QPoint(K.X, Row()));
    EXPECT_EQ(T->Bar(), -1);
  }
}

// AllowResize and AllowDrag each switch off their own grip only; an edge
// counts within half the bar's height of its row, both rows included.
TEST_F(GanttOnChart, EachAllowSwitchesOffItsOwnGripAndEdgesHoldToTheBarsHeight)
{
  const int32_t H = G->Pointer()->VertSize() / 2;
  ASSERT_GT(H, 0);
  struct Case {
    const char* Name;
    bool AllowResize, AllowDrag;
    int32_t X, DY;
    int32_t Bar;
    TGanttToolBarPart Part;
  };
  const Case Cases[] = {
      {"near the start, resizing off: the whole bar", false, true, XOf(2) + 2, 0, 0, pbAll},
      {"near the start, dragging off: the edge", true, false, XOf(2) + 2, 0, 0, pbStart},
      {"inside, dragging off: nothing", true, false, XOf(4), 0, -1, pbAll},
      {"near the start, both off: nothing", false, false, XOf(2) + 2, 0, -1, pbAll},
      {"at the bar's lower edge row", true, false, XOf(2) + 2, H, 0, pbStart},
      {"at the bar's upper edge row", true, false, XOf(2) + 2, -H, 0, pbStart},
      {"one row beyond", true, false, XOf(2) + 2, H + 1, -1, pbAll},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    T->SetAllowResize(K.AllowResize);
    T->SetAllowDrag(K.AllowDrag);
    const QPoint P(K.X, Row() + K.DY);
    F.Press(P);
    EXPECT_EQ(T->Bar(), K.Bar);
    if (K.Bar != -1) {
      EXPECT_EQ(T->BarPart(), K.Part);
    }
    F.Release(P);
  }
}

TEST_F(GanttOnChart, DraggingABarKeepsItsDuration)
{
  const int32_t From = (XOf(2) + XOf(6)) / 2;
  F.Press(QPoint(From, Row()));
  for (int32_t Step : {7, 19, 33, -5, 48}) {
    F.Move(QPoint(From + Step, Row()));
    EXPECT_DOUBLE_EQ(End(0) - Start(0), 4);
  }
  F.Release(QPoint(From + 48, Row()));
  const TChartAxis* Axis = F.Chart->BottomAxis();
  EXPECT_NEAR(Start(0), 2 + Axis->CalcPosPoint(From + 48) - Axis->CalcPosPoint(From), 1e-9);
  EXPECT_EQ(Drags, (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(Resizes.empty());
  // The other bar stays.
  EXPECT_EQ(Start(1), 5.9);
}

TEST_F(GanttOnChart, AnEdgeStopsAtTheOtherEdge)
{
  F.Drag(QPoint(XOf(2) + 1, Row()), QPoint(XOf(8), Row()));
  EXPECT_EQ(Start(0), 6);
  EXPECT_EQ(End(0), 6);
  F.Drag(QPoint(XOf(9) - 1, Row()), QPoint(XOf(1), Row()));
  EXPECT_EQ(End(1), 5.9);
  EXPECT_EQ(Start(1), 5.9);
  EXPECT_FALSE(Resizes.empty());
}

TEST_F(GanttOnChart, TheCursorTellsEdgesFromBars)
{
  // Just outside bar 1's end: resize; an edge inside a bar shows the
  // drag cursor.
  F.Move(QPoint(XOf(9) + 2, Row()), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crSizeWE);
  F.Move(QPoint(XOf(9) - 2, Row()), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  F.Move(QPoint(XOf(7), Row()), Qt::NoButton);
  EXPECT_EQ(F.Chart->Cursor(), crHandPoint);
  EXPECT_TRUE(F.Chart->CancelMouse());
}

TEST_F(GanttOnChart, WithASeriesThatIsNotAGanttSeriesNothingHappens)
{
  T->SetSeries(F.Points);
  EXPECT_EQ(T->Gantt(), nullptr);
  F.Points->SetActive(true);
  F.Paint();
  F.Drag(QPoint(XOf(2) + 1, Row()), QPoint(XOf(8), Row()));
  EXPECT_EQ(Start(0), 2);
  EXPECT_EQ(T->Bar(), -1);
}

// The program may free the series or give the tool another while the user
// holds a bar: the moves after it rewrite no bar of the next series.
TEST_F(GanttOnChart, ASeriesFreedOrReplacedWhileABarIsHeldEndsTheDrag)
{
  for (const bool Free : {true, false}) {
    SCOPED_TRACE(Free ? "freed" : "replaced");
    auto* Held = new TGanttSeries(nullptr);
    F.Chart->AddSeries(Held);
    Held->AddGantt(2, 6, 1);
    Held->AddGantt(5.9, 9, 1);
    T->SetSeries(Held);
    F.Paint();
    const QPoint From((XOf(2) + XOf(6)) / 2, Row());
    F.Press(From);
    ASSERT_EQ(T->Bar(), 0);
    if (Free)
      delete Held;
    T->SetSeries(G);
    EXPECT_EQ(T->Bar(), -1);
    F.Move(From + QPoint(40, 0));
    F.Release(From + QPoint(40, 0));
    EXPECT_EQ(Start(0), 2);
    EXPECT_EQ(End(0), 6);
    EXPECT_TRUE(Drags.empty());
    if (!Free)
      delete Held;
    F.Paint();
  }
}
