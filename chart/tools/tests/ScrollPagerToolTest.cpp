// The scroll pager tool: the band over the middle third and the main axis
// following it, the pager's place for both series orientations, the
// division ratio's floor, the band following the main chart's zoom without
// feeding back, the band's drag scrolling the chart, and the pager copies
// rebuilt after reading the chart from a stream.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"

#include <gtest/gtest.h>

namespace {

struct TPagerChart {
  // The tool is the chart's component unless ToolOwner is given.
  explicit TPagerChart(TComponent* ToolOwner = nullptr)
  {
    C.SetView3D(false);
    S = new TLineSeries(&C);
    S->SetName(QStringLiteral("Depth"));
    C.AddSeries(S);
    for (int I = 0; I <= 90; ++I)
      S->AddXY(I, I % 7);
    Tool = new TScrollPagerTool(ToolOwner ? ToolOwner : &C);
    Tool->SetParentChart(&C);
    C.Draw();
  }
  TImageTChart C{400, 300};
  TLineSeries* S = nullptr;
  TScrollPagerTool* Tool = nullptr;
};

} // namespace

TEST(ScrollPager, TheBandCoversTheMiddleThirdAndTheChartShowsIt)
{
  TPagerChart P;
  EXPECT_EQ(P.Tool->Series(), P.S);
  TColorBandTool* Band = P.Tool->ColorBandTool();
  EXPECT_DOUBLE_EQ(Band->StartValue(), 30);
  EXPECT_DOUBLE_EQ(Band->EndValue(), 60);
  EXPECT_DOUBLE_EQ(P.C.BottomAxis()->Minimum(), 30);
  EXPECT_DOUBLE_EQ(P.C.BottomAxis()->Maximum(), 60);
  EXPECT_EQ(Band->Axis(), P.Tool->SubChartTChart()->BottomAxis());
  // The pager holds a copy of the series that is not stored.
  TChart* Pager = P.Tool->SubChartTChart();
  ASSERT_EQ(Pager->SeriesCount(), 1);
  EXPECT_TRUE(Pager->GetSeries(0)->DontSerialize);
  EXPECT_EQ(P.Tool->SeriesLinkExists(P.S), Pager->GetSeries(0));
  EXPECT_EQ(Pager->GetSeries(0)->Count(), 91);
}

// Setting the band over the middle third moves the main axis through the
// band's own change, and the tool says so as for any other move of the
// band: the last word comes with the axis at the band's range.
TEST(ScrollPager, SettingUpTheBandScrollsTheChartAndSaysSo)
{
  TImageTChart C(400, 300);
  C.SetView3D(false);
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  for (int I = 0; I <= 90; ++I)
    S->AddXY(I, I % 7);
  auto* Tool = new TScrollPagerTool(&C);
  int Scrolled = 0;
  double SeenMin = -1, SeenMax = -1;
  Tool->OnScrolled = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Tool);
    ++Scrolled;
    SeenMin = C.BottomAxis()->Minimum();
    SeenMax = C.BottomAxis()->Maximum();
  };
  Tool->SetParentChart(&C);
  EXPECT_GT(Scrolled, 0);
  EXPECT_DOUBLE_EQ(SeenMin, 30);
  EXPECT_DOUBLE_EQ(SeenMax, 60);
  EXPECT_DOUBLE_EQ(C.BottomAxis()->Minimum(), 30);
  EXPECT_DOUBLE_EQ(C.BottomAxis()->Maximum(), 60);
}

TEST(ScrollPager, ThePagerTakesAThirdOfTheChartBelowIt)
{
  TPagerChart P;
  TChart* Pager = P.Tool->SubChartTChart();
  EXPECT_EQ(Pager->BoundsRect(), (TRect{0, 200, 400, 300}));
  EXPECT_LE(P.C.ChartRect.Bottom, 200);
  P.Tool->SetAlign(saBefore);
  P.C.Draw();
  EXPECT_EQ(Pager->BoundsRect(), (TRect{0, 0, 400, 100}));
  EXPECT_GE(P.C.ChartRect.Top, 100);
  P.Tool->SetDivisionRatio(0.5);
  EXPECT_EQ(P.Tool->DivisionRatio(), 1);
  P.C.Draw();
  EXPECT_EQ(Pager->BoundsRect(), (TRect{0, 0, 400, 300}));
}

TEST(ScrollPager, HorizontalBarsGetAnUprightPagerOnTheRight)
{
  TImageTChart C(400, 300);
  auto* Bars = new THorizBarSeries(&C);
  C.AddSeries(Bars);
  for (int I = 0; I < 30; ++I)
    Bars->Add(I % 5 + 1);
  auto* Tool = new TScrollPagerTool(&C);
  Tool->SetParentChart(&C);
  C.Draw();
  TChart* Pager = Tool->SubChartTChart();
  EXPECT_EQ(Pager->BoundsRect(), (TRect{267, 0, 400, 300}));
  EXPECT_EQ(Tool->ColorBandTool()->Axis(), Pager->LeftAxis());
  EXPECT_EQ(Tool->ParentNotMandatoryAxis(), C.LeftAxis());
  EXPECT_DOUBLE_EQ(C.LeftAxis()->Minimum(), Tool->ColorBandTool()->StartValue());
}

TEST(ScrollPager, TheBandFollowsTheChartAndScrollsItOnlyWhenMovedItself)
{
  TToolFormChart F;
  auto* Tool = new TScrollPagerTool(F.Form.get());
  Tool->SetParentChart(F.Chart);
  int Scrolled = 0;
  Tool->OnScrolled = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Tool);
    ++Scrolled;
  };
  F.Paint();
  TColorBandTool* Band = Tool->ColorBandTool();
  // The main chart zoomed by the program, then the mouse moves over it.
  F.Chart->BottomAxis()->SetMinMax(4, 5);
  F.Move(QPoint(100, 60), Qt::NoButton);
  EXPECT_DOUBLE_EQ(Band->StartValue(), 4);
  EXPECT_DOUBLE_EQ(Band->EndValue(), 5);
  EXPECT_EQ(Scrolled, 0);
  // Moving the band scrolls the main chart.
  Band->SetStartValue(2);
  EXPECT_EQ(Scrolled, 1);
  EXPECT_DOUBLE_EQ(F.Chart->BottomAxis()->Minimum(), 2);
}

TEST(ScrollPager, DraggingTheBandWithTheMouseScrollsTheChart)
{
  TToolFormChart F;
  auto* Tool = new TScrollPagerTool(F.Form.get());
  Tool->SetParentChart(F.Chart);
  int Scrolled = 0;
  Tool->OnScrolled = [&](TObject*) { ++Scrolled; };
  F.Paint();
  TChart* Pager = Tool->SubChartTChart();
  const double Min = F.Chart->BottomAxis()->Minimum(), Max = F.Chart->BottomAxis()->Maximum();
  const int32_t X = Pager->BottomAxis()->CalcPosValue((Min + Max) / 2);
  const int32_t Y = (Pager->ChartRect.Top + Pager->ChartRect.Bottom) / 2;
  F.Drag(QPoint(X, Y), QPoint(X + 40, Y));
  EXPECT_GT(Scrolled, 0);
  EXPECT_GT(F.Chart->BottomAxis()->Minimum(), Min);
  EXPECT_NEAR(F.Chart->BottomAxis()->Maximum() - F.Chart->BottomAxis()->Minimum(), Max - Min, 1e-9);
  EXPECT_EQ(F.Zooms, 0);
}

TEST(ScrollPager, AHoveredMarkerIsHighlightedAndGetsItsColourBack)
{
  TToolFormChart F;
  auto* Tool = new TScrollPagerTool(F.Form.get());
  Tool->SetParentChart(F.Chart);
  Tool->SetPointerHighlightColor(clLime);
  F.Paint();
  TChart* Pager = Tool->SubChartTChart();
  TScrollPagerPointer* Start = Tool->StartLinePointer();
  const TColor Before = Start->Pen()->Color();
  const QPoint Marker(Pager->BottomAxis()->CalcPosValue(Tool->ColorBandTool()->StartValue()),
                      Pager->BottomAxis()->PosAxis());
  F.Move(Marker, Qt::NoButton);
  EXPECT_EQ(Start->Pen()->Color(), clLime);
  EXPECT_NE(Tool->EndLinePointer()->Pen()->Color(), clLime);
  F.Move(Marker + QPoint(0, -40), Qt::NoButton);
  EXPECT_EQ(Start->Pen()->Color(), Before);
}

// Pressing a marker drags its own edge of the band, also where the marker
// reaches beyond the edge line's own grip: the main chart then shows a
// wider range from the same other end.
TEST(ScrollPager, DraggingAMarkerMovesOnlyItsEdge)
{
  for (const bool IsStart : {true, false}) {
    SCOPED_TRACE(IsStart ? "start marker" : "end marker");
    TToolFormChart F;
    auto* Tool = new TScrollPagerTool(F.Form.get());
    Tool->SetParentChart(F.Chart);
    int Scrolled = 0;
    Tool->OnScrolled = [&](TObject*) { ++Scrolled; };
    F.Paint();
    TChart* Pager = Tool->SubChartTChart();
    TColorBandTool* Band = Tool->ColorBandTool();
    const double Min = F.Chart->BottomAxis()->Minimum(), Max = F.Chart->BottomAxis()->Maximum();
    const QPoint Marker(Pager->BottomAxis()->CalcPosValue(IsStart ? Band->StartValue() : Band->EndValue()),
                        Pager->BottomAxis()->PosAxis());
    TScrollPagerPointer* Pointer = IsStart ? Tool->StartLinePointer() : Tool->EndLinePointer();
    Pointer->SetHorizSize(8);
    Pointer->SetVertSize(8);
    const QPoint Beside(IsStart ? -6 : 6, 0);
    ASSERT_FALSE((IsStart ? Band->StartLine() : Band->EndLine())->Clicked(Marker.x() + Beside.x(), Marker.y()))
        << "the press lies beyond the edge line's own grip";
    F.Drag(Marker + Beside, Marker + Beside * 5);
    EXPECT_GT(Scrolled, 0);
    TChartAxis* A = F.Chart->BottomAxis();
    if (IsStart) {
      EXPECT_LT(A->Minimum(), Min);
      EXPECT_DOUBLE_EQ(A->Maximum(), Max);
    } else {
      EXPECT_DOUBLE_EQ(A->Minimum(), Min);
      EXPECT_GT(A->Maximum(), Max);
    }
    EXPECT_DOUBLE_EQ(Band->StartValue(), A->Minimum());
    EXPECT_DOUBLE_EQ(Band->EndValue(), A->Maximum());
    EXPECT_EQ(F.Zooms, 0);
  }
}

// The markers are made on first use on the pager's copy of the series; a
// new series for the tool frees that copy, and the markers must then be on
// the new copy, not on the freed one (a hover or a drawing reads it; the
// freed read shows under valgrind, the allocator often giving the new copy
// the old address).
TEST(ScrollPager, TheMarkersGoToTheNewCopyWhenTheSeriesChanges)
{
  TPagerChart P;
  TChart* Pager = P.Tool->SubChartTChart();
  ASSERT_GT(Pager->SeriesCount(), 0);
  ASSERT_EQ(P.Tool->StartLinePointer()->Series(), Pager->GetSeries(0));
  ASSERT_EQ(P.Tool->EndLinePointer()->Series(), Pager->GetSeries(0));
  P.Tool->StartLinePointer()->SetHorizSize(9);
  P.Tool->EndLinePointer()->SetStyle(psCircle);
  auto* Other = new TLineSeries(&P.C);
  P.C.AddSeries(Other);
  for (int I = 0; I <= 40; ++I)
    Other->AddXY(I, I % 5);
  P.Tool->SetSeries(Other);
  ASSERT_GT(Pager->SeriesCount(), 0);
  EXPECT_EQ(P.Tool->StartLinePointer()->Series(), Pager->GetSeries(0));
  EXPECT_EQ(P.Tool->EndLinePointer()->Series(), Pager->GetSeries(0));
  // The markers keep what was set on them.
  EXPECT_EQ(P.Tool->StartLinePointer()->HorizSize(), 9);
  EXPECT_EQ(P.Tool->EndLinePointer()->Style(), psCircle);
  P.C.Draw();
}

TEST(ScrollPager, ThePagerCopiesAreRebuiltAfterReading)
{
  TPagerChart From;
  TImageTChart To(400, 300);
  ToolsReadBack(From.C, To);
  To.Draw();
  TScrollPagerTool* Read = nullptr;
  int SubCharts = 0;
  for (TZuzCustomTool* T : To.Tools().Items()) {
    if (auto* Found = dynamic_cast<TScrollPagerTool*>(T))
      Read = Found;
    SubCharts += dynamic_cast<TSubChartTool*>(T) ? 1 : 0;
  }
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(SubCharts, 1);
  ASSERT_NE(Read->Series(), nullptr);
  TChart* Pager = Read->SubChartTChart();
  ASSERT_EQ(Pager->SeriesCount(), 1);
  EXPECT_EQ(Pager->GetSeries(0)->DataSource(), Read->Series());
  EXPECT_EQ(Pager->GetSeries(0)->Count(), 91);
}

TEST(ScrollPager, TheMarkersComeBackFromAChartFile)
{
  TPagerChart From;
  From.Tool->StartLinePointer()->SetHorizSize(9);
  From.Tool->EndLinePointer()->SetVisible(false);
  TImageTChart To(400, 300);
  ToolsReadBack(From.C, To);
  TScrollPagerTool* Read = nullptr;
  for (TZuzCustomTool* T : To.Tools().Items())
    if (auto* Found = dynamic_cast<TScrollPagerTool*>(T))
      Read = Found;
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->StartLinePointer()->HorizSize(), 9);
  EXPECT_EQ(Read->StartLinePointer()->Style(), psTriangle);
  EXPECT_FALSE(Read->EndLinePointer()->Visible());
  EXPECT_TRUE(Read->StartLinePointer()->Visible());
}

// Each value set on the pager comes back from a chart file, the band's
// free drag included (the band starts held to the axis, the property's
// declared default is the other way).
TEST(ScrollPager, ItsSettingsComeBackFromAChartFile)
{
  for (const bool NoLimit : {true, false}) {
    SCOPED_TRACE(NoLimit ? "free drag" : "held drag");
    TPagerChart From;
    From.Tool->SetAlign(saBefore);
    From.Tool->SetDivisionRatio(2.5);
    From.Tool->SetPointerHighlightColor(0xFF0000);
    From.Tool->SetNoLimitDrag(NoLimit);
    TImageTChart To(400, 300);
    ToolsReadBack(From.C, To);
    To.Draw();
    auto* Read = ToolsFirstOf<TScrollPagerTool>(To);
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Align(), saBefore);
    EXPECT_EQ(Read->DivisionRatio(), 2.5);
    EXPECT_EQ(Read->PointerHighlightColor(), TColor(0xFF0000));
    EXPECT_EQ(Read->NoLimitDrag(), NoLimit);
    EXPECT_EQ(Read->ColorBandTool()->NoLimitDrag(), NoLimit);
  }
}

// Joining a chart the pager hides its legend and its 3D view; a chart read
// back from a file keeps them as the user left them after that, in each
// way a chart is read.
TEST(ScrollPager, AChartReadBackKeepsTheLegendAndViewTheUserSet)
{
  for (const int Way : {0, 1, 2}) {
    SCOPED_TRACE(Way);
    TPagerChart From;
    ASSERT_FALSE(From.C.Legend()->Visible());
    From.C.Legend()->SetVisible(true);
    From.C.SetView3D(true);
    TImageTChart To(400, 300);
    ToolsReadBackBy(Way, From.C, To);
    ASSERT_NE(ToolsFirstOf<TScrollPagerTool>(To), nullptr);
    EXPECT_TRUE(To.Legend()->Visible());
    EXPECT_TRUE(To.View3D());
  }
}

// The pager's sub-chart tool sits in the main chart's tool list and its
// band in the pager chart's: the pager and the main chart go in either
// order, and each of the three tools goes once.
TEST(ScrollPager, ThePagerAndItsChartGoInEitherOrder)
{
  for (const bool PagerFirst : {true, false}) {
    SCOPED_TRACE(PagerFirst ? "pager first" : "chart first");
    TComponent Form(nullptr);
    auto P = std::make_unique<TPagerChart>(&Form);
    TScrollPagerTool* Tool = P->Tool;
    TSubChartTool* Sub = Tool->SubChartTool();
    TColorBandTool* Band = Tool->ColorBandTool();
    ASSERT_GE(P->C.Tools().IndexOf(Sub), 0);
    ASSERT_GE(Tool->SubChartTChart()->Tools().IndexOf(Band), 0);
    TFreedWatch Watch;
    for (TComponent* T : std::initializer_list<TComponent*>{Tool, Sub, Band})
      Watch.Watch(T);
    if (PagerFirst) {
      delete Tool;
      EXPECT_EQ(P->C.Tools().Count(), 0);
      P->C.Draw();
    } else {
      P.reset();
      EXPECT_EQ(Form.ComponentCount(), 0);
    }
    EXPECT_EQ(Watch.GoneCount(), 3);
  }
}
