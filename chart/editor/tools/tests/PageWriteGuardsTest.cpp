// When the tool, animation and canvas pages write into what they edit.
// Opening a page writes nothing, also when it is shown again after program
// code gave the edited object values its controls would clip, round or
// cannot hold (the tool editor shows a page again each time its tab comes
// back), and also when the page's one-shot timer has built its first sheet.
// A handler written "only while the page is showing" writes nothing while
// the page is hidden, before its first show as after it; the other handlers
// write whether the page is on screen or not, once it has been filled.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/editor/ChartAnimationPages.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/tools/AnnotationDerivedPages.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/tools/AxisScrollBarPage.h"
#include "chart/editor/tools/AxisToolPages.h"
#include "chart/editor/tools/BandRegionPages.h"
#include "chart/editor/tools/ClusteringFramePages.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "chart/editor/tools/SeriesToolPages.h"
#include "chart/editor/tools/StatsFibonacciPages.h"
#include "chart/editor/tools/SubChartPages.h"
#include "chart/editor/tools/ToolEditorBases.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "chart/tools/ZuzCombo.h"
#include "chart/tools/ZuzScrollBar.h"
#include "chart/tools/ZuzTools.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/PageControl.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// googletest runs this once before the first test of the program. GuardPageFor finds a page by
// class name in the registry, so the tests here count on the tools, the tool pages and the
// animations having been registered by then.
struct TPageGuardsSetUp : ::testing::Environment {
  void SetUp() override
  {
    RegisterZuzToolsUnits();
    RegisterZuzToolEditors();
    EnsureAnimationUnits();
  }
};
// The initialiser of this variable makes the call, so the environment is in place before main runs
// the tests. googletest takes ownership of the object and deletes it itself; nothing here may free
// it through this pointer.
const auto* PageGuardsEnv = ::testing::AddGlobalTestEnvironment(new TPageGuardsSetUp);

// A third has no finite decimal form, so a page that shows it as text and writes that text back
// stores another number: 0.333 typed back is not 0.33333333333333331. Its multiples by 2, 4 and 5
// and its negative behave the same way, which gives the tables different values with that same
// property.
const double GuardThird = 1.0 / 3.0;

// What the chart stores, with the edited object's own stream when the
// chart does not own it (animations).
QByteArray GuardStored(TEditorChart& Chart, TComponent* Edited)
{
  // The tests compare stored bytes, not single properties, so a write into a property no case
  // thought of still shows up. Tools are made with the chart as their owner and are covered by
  // this first part.
  QByteArray All = Chart.Stream();
  // An animation here is made with no owner, so the chart's stream would miss a change in it; its
  // own stream is appended. With a null Edited the result is the chart's stream alone.
  if (Edited && Edited->Owner() != &Chart) {
    TBytesStream S;
    WriteComponentToStream(S, Edited);
    All += S.Bytes();
  }
  return All;
}

// Lets the pages' one-shot timers tick.
void LetPageTimersTick()
{
  // The elapsed clock counts real time and does not follow changes of the system time, so the wait
  // cannot be cut short or stretched by them.
  QElapsedTimer Clock;
  Clock.start();
  // processEvents returns as soon as nothing is pending, so one call could come back before a
  // timer is due; the loop keeps asking until 30 ms have passed. The pages' timers have an
  // interval of 1, which leaves ample room, but a tick is not guaranteed: a test that must see one
  // waits for the timer to turn itself off instead.
  while (Clock.elapsed() < 30)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The page class Edited names, made with Owner as a host makes it.
TForm* GuardPageFor(TComponent* Edited, TComponent* Owner)
{
  // Tools and animations name their page through different methods, so the component's kind is
  // found out first. A component that is neither leaves the name empty, and the lookup below then
  // reports a failure.
  String Name;
  if (auto* Tool = dynamic_cast<TZuzCustomTool*>(Edited))
    Name = Tool->GetEditorClass();
  else if (auto* Animation = dynamic_cast<TZuzAnimation*>(Edited))
    Name = Animation->EditorClass();
  // This is the same lookup by name that the editor relies on, so a page class that was not
  // registered fails here and not later in a case.
  const TClassInfo* C = ZuzGetClass(Name);
  // An ASSERT can stand only in a function returning void, so the failure is recorded with EXPECT
  // and the function goes on to return null.
  EXPECT_NE(nullptr, C) << Name.toStdString();
  // The result is null when the class is missing and also when what it creates is not a form.
  // Callers must check it with ASSERT_NE before use.
  return C ? dynamic_cast<TForm*>(C->CreateComponent(Owner)) : nullptr;
}

// Makes a tool of type T on the chart, and on a series when T can take one. The tool is created
// with the chart as its owner, which decides two things later: GuardStored finds it in the chart's
// stream, and the tests do not free it themselves.
template <class T>
T* GuardTool(TEditorChart& C, TChartSeries* Series = nullptr)
{
  auto* Tool = new T(&C);
  Tool->SetParentChart(&C);
  // The test is made while compiling, so a tool type outside the series family needs no SetSeries
  // for this template to build. For such a type a Series argument is silently ignored.
  if constexpr (std::is_base_of_v<TZuzCustomToolSeries, T>) {
    // Without a series the tool keeps what its constructor gave it. The "gantt tolerance" handler
    // case is made this way, through OnChart.
    if (Series)
      Tool->SetSeries(Series);
  }
  return Tool;
}

// T must have SetAxis. The parent chart is set first, by GuardTool, and the axis then comes from
// that same chart. The "axis of an axis tool" case depends on the left axis being the start: it
// picks another item and expects the bottom axis.
template <class T>
T* GuardAxisTool(TEditorChart& C)
{
  auto* Tool = GuardTool<T>(C);
  Tool->SetAxis(C.LeftAxis());
  return Tool;
}

// An annotation (or a tool built on one) sized by hand, its size, depth
// and callout beyond what the page's up-downs hold.
void AwkwardAnnotation(TAnnotationTool* T, int32_t Step)
{
  // Step makes two calls give different values, so the stream after the change differs from the
  // one before. For the plain annotation the steps are 0 and 7: width 40000 becomes 40007, height
  // 33000 becomes 33007, depth 20000 becomes 20007.
  T->SetAutoSize(false);
  T->SetWidth(40000 + Step);
  T->SetHeight(33000 + Step);
  T->SetZ(20000 + Step);
  // The head size goes the other way, below zero, and Step is subtracted so that it moves further
  // off: -12000 becomes -12007 with a step of 7.
  T->Callout()->SetArrowHeadSize(-12000 - Step);
  T->Callout()->SetDistance(40000 + Step);
}

// A page kind: the edited object made with values the page's controls
// clip, round or cannot hold, and program code giving it other such values
// while the page is hidden.
struct TGuardOpenCase {
  // Goes into the trace, since one loop runs all the kinds and a failure would otherwise not tell
  // which one it belongs to.
  const char* Name;
  // Returns the object with either the chart or nobody as its owner. In the second case the test
  // frees it.
  std::function<TComponent*(TEditorChart&)> Make;
  // Has to change something that is stored, because the test checks that the stream differs
  // afterwards. Kinds with no number to spoil flip a switch such as Active, which works whatever
  // its default is, or clear the series, so that the page is shown again with an empty choice.
  std::function<void(TComponent*)> Vary;
};

// Turns a function on the concrete type into the one the table stores. T has to be named at the
// call, since a lambda does not let the compiler work it out.
template <class T>
std::function<void(TComponent*)> GuardVarying(std::function<void(T*)> F)
{
  // The cast is unchecked: T must be the type that Make of the same entry creates, or a base of
  // it. F is copied into the closure, so the table entry does not depend on the argument staying
  // alive.
  return [F](TComponent* C) { F(static_cast<T*>(C)); };
}

} // namespace

// Each kind goes through two rounds: opened with its first values, then hidden, changed by code
// and shown again. In both rounds the stream is compared straight after the show and once more
// after the timers had time to run, because the sheet a timer builds fills controls of its own and
// could write from their change events.
TEST(PagesWriteNothingWhenOpened, FirstShowTimerAndShowingAgain)
{
  const TGuardOpenCase Cases[] = {
      {"annotation",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TAnnotationTool>(C);
         AwkwardAnnotation(T, 0);
         return T;
       },
       GuardVarying<TAnnotationTool>([](TAnnotationTool* T) { AwkwardAnnotation(T, 7); })},
      {"page number",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TPageNumTool>(C);
         AwkwardAnnotation(T, 0);
         // The button width is the page number tool's own value on top of the annotation's. It
         // starts at 150 and is changed to -20, so the page meets a large and a negative width.
         T->SetButtonWidth(150);
         return T;
       },
       GuardVarying<TPageNumTool>([](TPageNumTool* T) {
         AwkwardAnnotation(T, 3);
         T->SetButtonWidth(-20);
       })},
      {"custom legend",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TCustomLegendTool>(C);
         AwkwardAnnotation(T, 0);
         return T;
       },
       GuardVarying<TCustomLegendTool>([](TCustomLegendTool* T) { AwkwardAnnotation(T, 5); })},
      {"banner",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TBannerTool>(C);
         // The values change ends between the two rounds: the scroll delay goes from 40000 to 0,
         // the step from 2000 to 0, the blink times from 0 and 40000 to 33000 and -1. A page that
         // handles one end of a range but writes back at the other is still caught.
         T->SetScrollDelay(40000);
         T->SetScrollStep(2000);
         T->SetBlinkDelayOn(0);
         T->SetBlinkDelayOff(40000);
         return T;
       },
       GuardVarying<TBannerTool>([](TBannerTool* T) {
         T->SetScrollDelay(0);
         T->SetScrollStep(0);
         T->SetBlinkDelayOn(33000);
         T->SetBlinkDelayOff(-1);
       })},
      {"link", [](TEditorChart& C) -> TComponent* { return GuardTool<TLinkTool>(C); },
       GuardVarying<TLinkTool>([](TLinkTool* T) { AwkwardAnnotation(T, 1); })},
      {"repaint monitor",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TRepaintMonitor>(C);
         // The page edits the interval with a track bar. 20000 first and 0 later try it with a
         // large value and with none.
         T->SetInterval(20000);
         return T;
       },
       GuardVarying<TRepaintMonitor>([](TRepaintMonitor* T) { T->SetInterval(0); })},
      {"colour line",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardAxisTool<TColorLineTool>(C);
         T->SetValue(GuardThird);
         return T;
       },
       GuardVarying<TColorLineTool>([](TColorLineTool* T) { T->SetValue(2 * GuardThird); })},
      {"colour band",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardAxisTool<TColorBandTool>(C);
         // A start and an end that no short text can give back, together with a transparency of
         // 150. When varied they become -1/3, 4/3 and -5, so the signs and the side of the range
         // change as well.
         T->SetStartValue(GuardThird);
         T->SetEndValue(2 * GuardThird);
         T->SetTransparency(150);
         return T;
       },
       GuardVarying<TColorBandTool>([](TColorBandTool* T) {
         T->SetStartValue(-GuardThird);
         T->SetEndValue(4 * GuardThird);
         T->SetTransparency(-5);
       })},
      {"axis arrow",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardAxisTool<TAxisArrowTool>(C);
         T->SetLength(150);
         T->SetScrollPercent(0);
         T->SetSizePercent(150);
         T->SetHeadWidth(150);
         return T;
       },
       GuardVarying<TAxisArrowTool>([](TAxisArrowTool* T) {
         T->SetLength(-3);
         T->SetScrollPercent(300);
         T->SetSizePercent(-1);
         T->SetHeadWidth(101);
       })},
      {"grid band",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardAxisTool<TGridBandTool>(C);
         // The first round spoils the first band and the change spoils the second, so at the
         // second show the page meets both at once: 150 on the first band and 120 on the second.
         T->Band1()->SetTransparency(150);
         return T;
       },
       GuardVarying<TGridBandTool>([](TGridBandTool* T) { T->Band2()->SetTransparency(120); })},
      {"axis breaks",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardAxisTool<TAxisBreaksTool>(C);
         // The change made while the page is hidden moves the start of break 0, so one break has
         // to exist already.
         T->Breaks()->Add(GuardThird, 2 * GuardThird);
         T->SetGapSize(150);
         return T;
       },
       GuardVarying<TAxisBreaksTool>([](TAxisBreaksTool* T) {
         T->Breaks()->Items(0)->SetStartValue(-GuardThird);
         T->SetGapSize(-4);
       })},
      {"axis scroll", [](TEditorChart& C) -> TComponent* { return GuardAxisTool<TAxisScrollTool>(C); },
       GuardVarying<TAxisScrollTool>([](TAxisScrollTool* T) { T->SetScrollInverted(!T->ScrollInverted()); })},
      {"axis scroll bar",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TAxisScrollBarTool>(C);
         T->SetAxis(C.BottomAxis());
         T->SetMargin(40000);
         return T;
       },
       GuardVarying<TAxisScrollBarTool>([](TAxisScrollBarTool* T) { T->SetMargin(-40000); })},
      {"cursor",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TCursorTool>(C, C.Line);
         // The vertical size is left alone by the change, so the second show meets a size of 40000
         // next to three values of -5. Large and negative values are thus tried side by side on
         // one page.
         T->SetHorizSize(40000);
         T->SetVertSize(40000);
         T->SetScopeSize(40000);
         T->SetClickTolerance(40000);
         return T;
       },
       GuardVarying<TCursorTool>([](TCursorTool* T) {
         T->SetHorizSize(-5);
         T->SetScopeSize(-5);
         T->SetClickTolerance(-5);
       })},
      {"draw line",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TDrawLineTool>(C, C.Line);
         T->SetClickTolerance(2000);
         return T;
       },
       GuardVarying<TDrawLineTool>([](TDrawLineTool* T) { T->SetClickTolerance(-1); })},
      {"nearest point",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TNearestTool>(C, C.Line);
         T->SetSize(300);
         T->SetDistance(20000);
         return T;
       },
       GuardVarying<TNearestTool>([](TNearestTool* T) {
         T->SetSize(-1);
         T->SetDistance(-1);
       })},
      {"marks tip",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TMarksTipTool>(C, C.Line);
         T->SetMouseDelay(40000);
         T->SetHideDelay(40000);
         return T;
       },
       GuardVarying<TMarksTipTool>([](TMarksTipTool* T) {
         T->SetMouseDelay(-50);
         T->SetHideDelay(33333);
       })},
      {"drag marks", [](TEditorChart& C) -> TComponent* { return GuardTool<TDragMarksTool>(C, C.Line); },
       GuardVarying<TDragMarksTool>([](TDragMarksTool* T) { T->SetSeries(nullptr); })},
      {"drag point", [](TEditorChart& C) -> TComponent* { return GuardTool<TDragPointTool>(C, C.Line); },
       GuardVarying<TDragPointTool>([](TDragPointTool* T) { T->SetSeries(nullptr); })},
      {"gantt",
       [](TEditorChart& C) -> TComponent* {
         // The tool gets a Gantt series of its own in place of the chart's line. The added series
         // does not upset the comparison, since the first stream is taken after Make has finished.
         auto* Gantt = new TGanttSeries(&C);
         C.AddSeries(Gantt);
         auto* T = GuardTool<TGanttTool>(C, Gantt);
         T->SetMinPixels(150);
         return T;
       },
       GuardVarying<TGanttTool>([](TGanttTool* T) { T->SetMinPixels(-1); })},
      {"chart image", [](TEditorChart& C) -> TComponent* { return GuardTool<TChartImageTool>(C, C.Line); },
       GuardVarying<TChartImageTool>([](TChartImageTool* T) { T->SetSeries(nullptr); })},
      {"series band",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TSeriesBandTool>(C, C.Line);
         T->SetBoundValue(GuardThird);
         T->SetTransparency(150);
         return T;
       },
       GuardVarying<TSeriesBandTool>([](TSeriesBandTool* T) {
         T->SetBoundValue(2 * GuardThird);
         T->SetTransparency(-2);
       })},
      {"series region",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TSeriesRegionTool>(C, C.Line);
         T->SetAutoBounds(false);
         T->SetLowerBound(GuardThird);
         T->SetUpperBound(2 * GuardThird);
         T->SetOrigin(GuardThird);
         T->SetTransparency(150);
         return T;
       },
       GuardVarying<TSeriesRegionTool>([](TSeriesRegionTool* T) {
         T->SetLowerBound(-GuardThird);
         T->SetOrigin(4 * GuardThird);
       })},
      {"extra legend", [](TEditorChart& C) -> TComponent* { return GuardTool<TExtraLegendTool>(C, C.Line); },
       GuardVarying<TExtraLegendTool>([](TExtraLegendTool* T) { T->SetSeries(nullptr); })},
      {"legend palette",
       [](TEditorChart& C) -> TComponent* {
         auto* Surface = new TSurfaceSeries(&C);
         C.AddSeries(Surface);
         auto* T = GuardTool<TLegendPaletteTool>(C, Surface);
         // With the units in percent, a left of 250 is two and a half times the whole, and the
         // later -150 lies before its start.
         T->SetPositionUnits(muPercent);
         T->SetLeft(250);
         T->SetTop(-40000);
         T->SetWidth(40000);
         T->SetHeight(33000);
         return T;
       },
       GuardVarying<TLegendPaletteTool>([](TLegendPaletteTool* T) {
         T->SetLeft(-150);
         T->SetWidth(-3);
       })},
      {"surface nearest",
       [](TEditorChart& C) -> TComponent* {
         auto* Surface = new TSurfaceSeries(&C);
         C.AddSeries(Surface);
         return GuardTool<TSurfaceNearestTool>(C, Surface);
       },
       GuardVarying<TSurfaceNearestTool>([](TSurfaceNearestTool* T) { T->SetActive(!T->Active()); })},
      {"series statistics", [](TEditorChart& C) -> TComponent* { return GuardTool<TSeriesStatsTool>(C, C.Line); },
       GuardVarying<TSeriesStatsTool>([](TSeriesStatsTool* T) { T->SetSeries(nullptr); })},
      {"fibonacci",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TFibonacciTool>(C, C.Line);
         T->SetStartX(GuardThird);
         T->SetStartY(2 * GuardThird);
         T->SetEndX(4 * GuardThird);
         T->SetEndY(5 * GuardThird);
         T->SetLabelsAngle(1000);
         return T;
       },
       GuardVarying<TFibonacciTool>([](TFibonacciTool* T) {
         T->SetStartX(-GuardThird);
         T->SetLabelsAngle(-1000);
       })},
      {"clustering",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TClusteringTool>(C, C.Line);
         // Stored as a float, a third is about 0.33333334, which is neither the double nor a short
         // decimal. A page that reads the number back from its text would therefore store a
         // different one.
         T->SetMinkowskiLambda(static_cast<float>(GuardThird));
         return T;
       },
       GuardVarying<TClusteringTool>([](TClusteringTool* T) { T->SetMinkowskiLambda(static_cast<float>(2 * GuardThird)); })},
      {"rotate",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TRotateTool>(C);
         T->SetSpeed(1000);
         T->SetInertia(1000);
         return T;
       },
       GuardVarying<TRotateTool>([](TRotateTool* T) {
         T->SetSpeed(-7);
         T->SetInertia(-7);
       })},
      {"grid transpose", [](TEditorChart& C) -> TComponent* { return GuardTool<TGridTransposeTool>(C); },
       GuardVarying<TGridTransposeTool>([](TGridTransposeTool* T) { T->SetActive(!T->Active()); })},
      {"transpose series", [](TEditorChart& C) -> TComponent* { return GuardTool<TTransposeSeriesTool>(C); },
       GuardVarying<TTransposeSeriesTool>([](TTransposeSeriesTool* T) { T->SetActive(!T->Active()); })},
      {"pie", [](TEditorChart& C) -> TComponent* { return GuardTool<TPieTool>(C); },
       GuardVarying<TPieTool>([](TPieTool* T) { T->SetActive(!T->Active()); })},
      {"selector",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TSelectorTool>(C);
         T->SetHandleSize(150);
         return T;
       },
       GuardVarying<TSelectorTool>([](TSelectorTool* T) { T->SetHandleSize(0); })},
      {"combo",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TZuzCombo>(C);
         // This compiles because the combo is itself a kind of annotation tool, so the page's
         // inherited settings are tried with the same values as the plain annotation.
         AwkwardAnnotation(T, 0);
         return T;
       },
       GuardVarying<TZuzCombo>([](TZuzCombo* T) { AwkwardAnnotation(T, 2); })},
      {"arrow",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TArrowTool>(C);
         // Three of the four coordinates are awkward from the start, and the change sets the last
         // one, the end's Y. The second show then has 40000, -40000, a third and -40000 to deal
         // with.
         T->FromPoint()->SetX(40000);
         T->FromPoint()->SetY(-40000);
         T->ToPoint()->SetX(GuardThird);
         T->SetTransparency(150);
         return T;
       },
       GuardVarying<TArrowTool>([](TArrowTool* T) {
         T->ToPoint()->SetY(-40000);
         T->SetTransparency(-1);
       })},
      {"data table",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TDataTableTool>(C);
         T->SetAutoPosition(false);
         T->SetLeft(40000);
         T->SetTop(-40000);
         return T;
       },
       GuardVarying<TDataTableTool>([](TDataTableTool* T) { T->SetLeft(-40000); })},
      {"scroll bar",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TZuzScrollBar>(C);
         T->SetSize(400);
         T->SetInitialDelay(6000);
         // The thumb size and the rounding keep their large values through the change, while the
         // size goes from 400 to 0 and the delay from 6000 to -25.
         T->Thumb()->SetSize(40000);
         T->SetRoundSize(400);
         return T;
       },
       GuardVarying<TZuzScrollBar>([](TZuzScrollBar* T) {
         T->SetSize(0);
         T->SetInitialDelay(-25);
       })},
      {"frame",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TFrameTool>(C);
         T->SetSize(1000);
         T->SetPaspartou(1000);
         return T;
       },
       GuardVarying<TFrameTool>([](TFrameTool* T) {
         T->SetSize(-3);
         T->SetPaspartou(-3);
       })},
      {"sub-chart",
       [](TEditorChart& C) -> TComponent* {
         auto* T = GuardTool<TSubChartTool>(C);
         // The inner chart must be added before anything else, as both the next line and the later
         // change reach for item 0. The change then sets its width to 40000 and leaves the
         // position given here.
         T->Charts()->AddChart(QStringLiteral("Inner"));
         TSubChart* S = T->Charts()->Items(0);
         S->SetLeft(40000);
         S->SetTop(-40000);
         return T;
       },
       GuardVarying<TSubChartTool>([](TSubChartTool* T) { T->Charts()->Items(0)->SetWidth(40000); })},
      {"scroll pager", [](TEditorChart& C) -> TComponent* { return GuardTool<TScrollPagerTool>(C, C.Line); },
       GuardVarying<TScrollPagerTool>([](TScrollPagerTool* T) { T->SetDivisionRatio(GuardThird); })},
      {"series animation",
       [](TEditorChart& C) -> TComponent* {
         // A null owner keeps the animation out of the chart's stream and out of its care.
         // GuardStored therefore adds its own stream, and the test holds it in a smart pointer.
         auto* A = new TSeriesAnimation(nullptr);
         A->SetChart(&C);
         A->SetStartValue(GuardThird);
         A->SetDrawEvery(150);
         return A;
       },
       GuardVarying<TSeriesAnimation>([](TSeriesAnimation* A) {
         A->SetStartValue(2 * GuardThird);
         A->SetDrawEvery(-1);
       })},
      {"expand animation",
       [](TEditorChart&) -> TComponent* {
         // This animation gets no chart at all, so its page has to open on an object that is tied
         // to nothing but itself.
         auto* A = new TCustomExpandAnimation(nullptr);
         A->SetSizeBy(150);
         return A;
       },
       GuardVarying<TCustomExpandAnimation>([](TCustomExpandAnimation* A) { A->SetSizeBy(0); })},
      {"transform animation",
       [](TEditorChart& C) -> TComponent* {
         auto* A = new TTransformAnimation(nullptr);
         A->SetChart(&C);
         A->SetMaxZoom(2000);
         // The lower angle stays at 10 while the upper one goes from 200 to 90, so the pair is in
         // order in both rounds and what is tried is the size of the numbers.
         A->SetRotateMin(10);
         A->SetRotateMax(200);
         return A;
       },
       GuardVarying<TTransformAnimation>([](TTransformAnimation* A) {
         A->SetMaxZoom(50);
         A->SetRotateMax(90);
       })},
  };
  for (const TGuardOpenCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A new chart for each kind keeps one tool's settings, or a series its Make added, out of the
    // streams of the next.
    TEditorChart C;
    TComponent* Edited = Case.Make(C);
    // A tool belongs to the chart and must not be freed twice, so the pointer stays empty for it.
    // The order of these locals matters: they go in reverse, the host with its page first, then an
    // unowned animation, and the chart it may point to last, also when an ASSERT leaves early.
    std::unique_ptr<TComponent> Unowned(Edited->Owner() ? nullptr : Edited);
    TEditorHost Host(420, 320);
    // Taken after Make, so a setter that limits its value does no harm: what counts is what the
    // object really holds before a page exists.
    const QByteArray Before = GuardStored(C, Edited);
    TForm* Page = GuardPageFor(Edited, Host.Form());
    ASSERT_NE(nullptr, Page);
    Page->SetAlign(alClient);
    AddFormTo(Page, Host.AddClientPage(), Edited);
    // A page that did not show would not have filled its controls, and the comparisons below would
    // pass without proving anything.
    ASSERT_TRUE(Page->Showing());
    EXPECT_EQ(Before, GuardStored(C, Edited)) << "first show";
    // Waits for the one-shot timer to build the first sheet, then the same stream is expected
    // again.
    LetPageTimersTick();
    EXPECT_EQ(Before, GuardStored(C, Edited)) << "first sheet built by the timer";

    // The page is hidden before the change, so its controls still hold the first values when the
    // object gets the new ones.
    Page->Hide();
    Case.Vary(Edited);
    // A new reference is needed, because from here on the object is meant to differ from its first
    // state.
    const QByteArray Varied = GuardStored(C, Edited);
    // Guards the second round: if the change were not stored, the next two comparisons could not
    // tell a page that keeps it from one that undoes it.
    EXPECT_NE(Before, Varied) << "what program code changed is stored";
    Page->Show();
    ASSERT_TRUE(Page->Showing());
    // A page that wrote its old or clipped control values back while refilling would undo the
    // change. A width of 40007 must still be 40007 and not the most its up-down can show.
    EXPECT_EQ(Varied, GuardStored(C, Edited)) << "shown again";
    LetPageTimersTick();
    EXPECT_EQ(Varied, GuardStored(C, Edited)) << "shown again, after the timer";
    // The page goes first, while the host it sits on and the object it edits are both still there.
    delete Page;
  }
}

// The canvas page shows the scale bar at whole percents; a scale between
// two of them stays as it is when the page opens or shows again.
TEST(PagesWriteNothingWhenOpened, CanvasPageKeepsAScaleTheBarRounds)
{
  TEditorChart C;
  auto Made = std::make_unique<TGDIPlusCanvas>();
  // The raw pointer is fetched before the move, which leaves the smart pointer empty. From the
  // next line on the chart owns the canvas, so it must not be freed here.
  TGDIPlusCanvas* Canvas = Made.get();
  C.SetInternalCanvas(std::move(Made));
  // The bar shows 1.234 as 123 percent. Had opening the page written the bar's position back, the
  // scale would be 1.23.
  Canvas->SetScale(1.234f);
  TEditorHost Host(320, 220);
  // The page is created directly, since GuardPageFor asks tools and animations for their page and
  // a canvas is neither.
  auto* Page = new TGDIPlusEditor(Host.Form());
  AddFormTo(Page, Host.AddClientPage(), Canvas);
  ASSERT_TRUE(Page->Showing());
  // The exact comparison of floats is intended: the same constant went in, so a difference of any
  // size means that the page wrote.
  EXPECT_EQ(1.234f, Canvas->Scale());
  Page->Hide();
  // A second value between two percents, given while hidden: written back from the bar it would
  // come out as 2.46 or 2.47.
  Canvas->SetScale(2.468f);
  Page->Show();
  EXPECT_EQ(2.468f, Canvas->Scale());

  // Its handlers have no showing guard: hidden again, the page still
  // writes; before its first show it has nothing to write into.
  const bool AntiAlias = Canvas->AntiAlias();
  Page->Hide();
  // Unlike the scale checks above, this is a user's change through a control, made while the page
  // is off screen, and it is expected to reach the canvas.
  ToggleCheck(Page->CBAntiAlias);
  EXPECT_NE(AntiAlias, Canvas->AntiAlias());
  delete Page;
  auto* Unshown = new TGDIPlusEditor(Host.Form());
  // The object is put in Tag by hand, without showing the page. It is cast to TObject first
  // because Tag is read back as a TObject pointer, and the address of a base part need not equal
  // that of the whole object.
  Unshown->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Canvas)));
  ToggleCheck(Unshown->CBAntiAlias);
  // The flag has two values, so still differing from the first one means it is what the hidden
  // page wrote, and this toggle added nothing.
  EXPECT_NE(AntiAlias, Canvas->AntiAlias());
  delete Unshown;
}

namespace {

// The two kinds of handler guard the pages' tables name: written only
// while the page is showing, or written whenever the page has its object
// (a filling flag or no guard at all).
enum class TWrites { WhileShowing, WhileFilled };

// A handler of a page: the user's change through its control and whether
// the edited object then holds it.
struct TGuardCase {
  // Joined with the moment of the input in the trace, so a failure names both the handler and the
  // state its page was in.
  const char* Name;
  // Decides one of the three expected results: whether the input is written when the page is
  // hidden again after a show. Before the first show and while showing, both kinds are expected to
  // behave alike.
  TWrites Guard;
  // Called once for each of the three moments, so it must build a new object each time and not
  // hand out a shared one.
  std::function<TComponent*(TEditorChart&)> Make;
  // Acts on the page's control as a user would, and leaves the edited object alone, since a direct
  // write would hide what the handler does.
  std::function<void(TForm&)> Input;
  // Must be false for the object as Make leaves it. The test checks this before the input, so the
  // value to enter has to differ from the starting one.
  std::function<bool(TComponent&)> Written;
};

// Lets one array hold cases for many page and object types. The typed functions are wrapped in
// ones that take a plain form or component and cast it back, so the entries themselves can name
// the page's controls and the object's getters directly.
template <class TPage, class TEdited>
TGuardCase Handler(const char* Name, TWrites Guard, std::function<TEdited*(TEditorChart&)> Make,
                   std::function<void(TPage&)> Input, std::function<bool(TEdited&)> Written)
{
  // The functions are captured by copy and live as long as the entry. Written casts without a
  // check, so TEdited must be the type that Make builds.
  return {Name, Guard, [Make](TEditorChart& C) -> TComponent* { return Make(C); },
          [Input](TForm& F) {
            // The page comes from the object's own page name, so a wrong TPage in an entry ends as
            // a failure here and not as a bad access. A base page is accepted too: the case for
            // the series selector asks for TSeriesToolEditor and gets the nearest tool's page.
            auto* P = dynamic_cast<TPage*>(&F);
            // An ASSERT leaves just this function: Input is skipped, and the test goes on to its
            // last check.
            ASSERT_NE(nullptr, P);
            Input(*P);
          },
          [Written](TComponent& E) { return Written(static_cast<TEdited&>(E)); }};
}

// The text is set as a whole and not key by key, so a handler does not meet a 1 on the way to 12.
void TypeText(TEdit* Edit, const char* Text) { Edit->SetText(QString::fromLatin1(Text)); }

void PickRadio(TRadioGroup* Group, int32_t Index)
{
  // The index is set before the handler runs, because a handler that reads the group must find the
  // new choice.
  Group->SetItemIndex(Index);
  // The click handler is run by hand, as the last part of what a user's click does. A group
  // without one is left with its new index.
  if (Group->OnClick)
    Group->OnClick(Group);
}

// Returns a function that makes the tool, not a tool, since a case needs a new one on a new chart
// for each of its three runs. The series is the line of whichever chart is passed in at that time.
template <class T>
std::function<T*(TEditorChart&)> OnLine()
{
  return [](TEditorChart& C) { return GuardTool<T>(C, C.Line); };
}

// For tools that need nothing but a chart. A series tool made this way starts with no series set
// here.
template <class T>
std::function<T*(TEditorChart&)> OnChart()
{
  return [](TEditorChart& C) { return GuardTool<T>(C); };
}

// For the axis tools. The chart's left axis is looked up when the case runs, so the tool does not
// keep an axis of another case's chart.
template <class T>
std::function<T*(TEditorChart&)> OnLeftAxis()
{
  return [](TEditorChart& C) { return GuardAxisTool<T>(C); };
}

std::function<TAnnotationTool*(TEditorChart&)> HandSizedAnnotation()
{
  return [](TEditorChart& C) {
    auto* T = GuardTool<TAnnotationTool>(C);
    // Automatic size is turned on explicitly, so the case that toggles it has a known start and
    // can check that it is off afterwards.
    T->SetAutoSize(true);
    return T;
  };
}

// A number typed into one of the custom legend's grid edits, on a legend
// whose grid has room for fixed columns and rows; its guard is none.
TGuardCase GridHandler(const char* Name, TEdit* TCustomLegendToolEditor::*Edit, int32_t Typed,
                       int32_t (TStringGrid::*Read)() const)
{
  // The two member pointers pick the edit box to type into and the grid value to read. For the
  // columns that means EColCount gets "8" and ColCount() must then be 8. The typed number serves
  // both the input and the check, so the two cannot drift apart.
  return Handler<TCustomLegendToolEditor, TCustomLegendTool>(
      Name, TWrites::WhileFilled,
      [](TEditorChart& C) {
        auto* T = GuardTool<TCustomLegendTool>(C);
        // Six columns and six rows differ from the 8 and 9 typed later, so those cases start
        // unfulfilled, and they leave room for the 2 fixed columns and 3 fixed rows of two other
        // cases.
        T->Grid()->SetColCount(6);
        T->Grid()->SetRowCount(6);
        return T;
      },
      [Edit, Typed](TCustomLegendToolEditor& P) { (P.*Edit)->SetText(IntToStr(Typed)); },
      [Read, Typed](TCustomLegendTool& T) { return (T.Grid()->*Read)() == Typed; });
}

std::function<TSubChartTool*(TEditorChart&)> WithInnerChart()
{
  // The inner chart is what the sub-chart cases read: their checks look at item 0, which would not
  // exist on a new tool without this step.
  return [](TEditorChart& C) {
    auto* T = GuardTool<TSubChartTool>(C);
    T->Charts()->AddChart(QStringLiteral("Inner"));
    return T;
  };
}

// Short forms for the table's second column. S marks a handler that must stay silent whenever its
// page is hidden, F one that still writes after the page has been shown once.
const TWrites S = TWrites::WhileShowing;
const TWrites F = TWrites::WhileFilled;

} // namespace

// Each handler as its page's table guards it: before the first show no
// handler writes (the page takes its object when shown); while the page
// shows, each writes; hidden again, only those not written "while
// showing" write.
TEST(PageHandlerGuards, BeforeTheFirstShowWhileShowingAndHiddenAgain)
{
  using TAnn = TAnnotationToolEdit;
  using ATool = TAnnotationTool;
  // The entered values are chosen to differ from the starting ones. Many switch cases compare with
  // a newly made object instead of a fixed value: "page number buttons" passes when ShowButtons()
  // is no longer what a new TPageNumTool has, so a changed default does not break it. The
  // statistics case looks at the chart instead and expects it to hold three series.
  const TGuardCase Cases[] = {
      // The two base pages' selectors
      Handler<TSeriesToolEditor, TNearestTool>(
          "series of a series tool", F, OnLine<TNearestTool>(), [](TSeriesToolEditor& P) { ChooseItem(P.CBSeries, 0); },
          [](TNearestTool& T) { return T.Series() == nullptr; }),
      Handler<TAxisToolEditor, TAxisArrowTool>(
          "axis of an axis tool", F, OnLeftAxis<TAxisArrowTool>(), [](TAxisToolEditor& P) { ChooseItem(P.CBAxis, 4); },
          [](TAxisArrowTool& T) { return T.Axis() == T.ParentChart()->BottomAxis(); }),
      // Annotation page
      Handler<TAnn, ATool>(
          "annotation callout X", S, HandSizedAnnotation(), [](TAnn& P) { TypeText(P.EX, "12"); },
          [](ATool& T) { return T.Callout()->XPosition() == 12; }),
      Handler<TAnn, ATool>(
          "annotation callout Y", S, HandSizedAnnotation(), [](TAnn& P) { TypeText(P.EY, "13"); },
          [](ATool& T) { return T.Callout()->YPosition() == 13; }),
      Handler<TAnn, ATool>(
          "annotation callout Z", S, HandSizedAnnotation(), [](TAnn& P) { TypeText(P.EZ, "14"); },
          [](ATool& T) { return T.Callout()->ZPosition() == 14; }),
      Handler<TAnn, ATool>(
          "annotation arrow head", S, HandSizedAnnotation(), [](TAnn& P) { ChooseItem(P.CBHead, 2); },
          [](ATool& T) { return T.Callout()->ArrowHead() == ahSolid; }),
      Handler<TAnn, ATool>(
          "annotation head size", S, HandSizedAnnotation(), [](TAnn& P) { TypeText(P.Edit1, "9"); },
          [](ATool& T) { return T.Callout()->ArrowHeadSize() == 9; }),
      Handler<TAnn, ATool>(
          "annotation distance", S, HandSizedAnnotation(), [](TAnn& P) { TypeText(P.EArrowDist, "17"); },
          [](ATool& T) { return T.Callout()->Distance() == 17; }),
      Handler<TAnn, ATool>(
          "annotation draw 3D", F, HandSizedAnnotation(), [](TAnn& P) { ToggleCheck(P.CBDraw3D); },
          [](ATool& T) { return T.Draw3D(); }),
      Handler<TAnn, ATool>(
          "annotation Z", F, HandSizedAnnotation(), [](TAnn& P) { TypeText(P.EPosZ, "7"); },
          [](ATool& T) { return T.Z() == 7; }),
      Handler<TAnn, ATool>(
          "annotation corner", F, HandSizedAnnotation(), [](TAnn& P) { ChooseItem(P.CBPos, 3); },
          [](ATool& T) { return T.Position() == ppRightBottom; }),
      Handler<TAnn, ATool>(
          "annotation automatic size", F, HandSizedAnnotation(), [](TAnn& P) { ToggleCheck(P.CBAutoSize); },
          [](ATool& T) { return !T.AutoSize(); }),
      // Pages derived from it
      Handler<TPageNumToolEdit, TPageNumTool>(
          "page number button width", S, OnChart<TPageNumTool>(), [](TPageNumToolEdit& P) { TypeText(P.EWidth, "40"); },
          [](TPageNumTool& T) { return T.ButtonWidth() == 40; }),
      Handler<TPageNumToolEdit, TPageNumTool>(
          "page number buttons", F, OnChart<TPageNumTool>(), [](TPageNumToolEdit& P) { ToggleCheck(P.CBButtons); },
          [](TPageNumTool& T) { return T.ShowButtons() != TPageNumTool(nullptr).ShowButtons(); }),
      Handler<TBannerEditor, TBannerTool>(
          "banner scroll delay", S, OnChart<TBannerTool>(), [](TBannerEditor& P) { TypeText(P.Edit2, "250"); },
          [](TBannerTool& T) { return T.ScrollDelay() == 250; }),
      Handler<TBannerEditor, TBannerTool>(
          "banner scroll step", S, OnChart<TBannerTool>(), [](TBannerEditor& P) { TypeText(P.EStep, "7"); },
          [](TBannerTool& T) { return T.ScrollStep() == 7; }),
      Handler<TBannerEditor, TBannerTool>(
          "banner blink on", S, OnChart<TBannerTool>(), [](TBannerEditor& P) { TypeText(P.Edit3, "300"); },
          [](TBannerTool& T) { return T.BlinkDelayOn() == 300; }),
      Handler<TBannerEditor, TBannerTool>(
          "banner blink off", S, OnChart<TBannerTool>(), [](TBannerEditor& P) { TypeText(P.Edit4, "400"); },
          [](TBannerTool& T) { return T.BlinkDelayOff() == 400; }),
      Handler<TBannerEditor, TBannerTool>(
          "banner direction", F, OnChart<TBannerTool>(), [](TBannerEditor& P) { ChooseItem(P.CBDirection, 1); },
          [](TBannerTool& T) { return T.ScrollDirection() == sdLeftRight; }),
      Handler<TBannerEditor, TBannerTool>(
          "banner blink", F, OnChart<TBannerTool>(), [](TBannerEditor& P) { ToggleCheck(P.CBBlink); },
          [](TBannerTool& T) { return T.Blink() != TBannerTool(nullptr).Blink(); }),
      Handler<TCustomLegendToolEditor, TCustomLegendTool>(
          "custom legend drag", F, OnChart<TCustomLegendTool>(),
          [](TCustomLegendToolEditor& P) { ToggleCheck(P.CBDrag1); },
          [](TCustomLegendTool& T) { return T.AllowDrag() != TCustomLegendTool(nullptr).AllowDrag(); }),
      GridHandler("custom legend columns", &TCustomLegendToolEditor::EColCount, 8, &TStringGrid::ColCount),
      GridHandler("custom legend rows", &TCustomLegendToolEditor::ERowCount, 9, &TStringGrid::RowCount),
      GridHandler("custom legend fixed columns", &TCustomLegendToolEditor::EFixedCols, 2, &TStringGrid::FixedCols),
      GridHandler("custom legend fixed rows", &TCustomLegendToolEditor::EFixedRows, 3, &TStringGrid::FixedRows),
      GridHandler("custom legend grid width", &TCustomLegendToolEditor::EGridWidth, 157, &TStringGrid::Width),
      GridHandler("custom legend grid height", &TCustomLegendToolEditor::EGridHeight, 93, &TStringGrid::Height),
      Handler<TLinkToolEditor, TLinkTool>(
          "link address", F, OnChart<TLinkTool>(), [](TLinkToolEditor& P) { TypeText(P.EURL, "http://x.test/"); },
          [](TLinkTool& T) { return T.URL() == QStringLiteral("http://x.test/"); }),
      Handler<TRepaintMonitorEditor, TRepaintMonitor>(
          "repaint monitor interval", F, OnChart<TRepaintMonitor>(),
          [](TRepaintMonitorEditor& P) { P.TBInterval->SetPosition(2000); },
          [](TRepaintMonitor& T) { return T.Interval() == 2000; }),
      Handler<TRepaintMonitorEditor, TRepaintMonitor>(
          "repaint monitor mode", F, OnChart<TRepaintMonitor>(),
          [](TRepaintMonitorEditor& P) { PickRadio(P.RGMode, 2); },
          [](TRepaintMonitor& T) { return T.Mode() == rmMemory; }),
      // Colour line and band
      Handler<TColorLineToolEditor, TColorLineTool>(
          "colour line value", F, OnLeftAxis<TColorLineTool>(),
          [](TColorLineToolEditor& P) { TypeText(P.EValue, "5"); }, [](TColorLineTool& T) { return T.Value() == 5; }),
      Handler<TColorLineToolEditor, TColorLineTool>(
          "colour line style", F, OnLeftAxis<TColorLineTool>(),
          [](TColorLineToolEditor& P) { ChooseItem(P.CBStyle, 2); },
          [](TColorLineTool& T) { return T.Style() == clCenter; }),
      Handler<TColorBandToolEditor, TColorBandTool>(
          "colour band transparency", S, OnLeftAxis<TColorBandTool>(),
          [](TColorBandToolEditor& P) { TypeText(P.ETrans, "40"); },
          [](TColorBandTool& T) { return T.Transparency() == 40; }),
      Handler<TColorBandToolEditor, TColorBandTool>(
          "colour band start", S, OnLeftAxis<TColorBandTool>(),
          [](TColorBandToolEditor& P) { TypeText(P.EStart, "3"); },
          [](TColorBandTool& T) { return T.StartValue() == 3; }),
      Handler<TColorBandToolEditor, TColorBandTool>(
          "colour band end", S, OnLeftAxis<TColorBandTool>(), [](TColorBandToolEditor& P) { TypeText(P.EEnd, "9"); },
          [](TColorBandTool& T) { return T.EndValue() == 9; }),
      Handler<TColorBandToolEditor, TColorBandTool>(
          "colour band behind", F, OnLeftAxis<TColorBandTool>(),
          [](TColorBandToolEditor& P) { ToggleCheck(P.CBDrawBehind); },
          [](TColorBandTool& T) { return T.DrawBehind() != TColorBandTool(nullptr).DrawBehind(); }),
      Handler<TColorBandToolEditor, TColorBandTool>(
          "colour band start drag", F, OnLeftAxis<TColorBandTool>(),
          [](TColorBandToolEditor& P) { ToggleCheck(P.CBStart); },
          [](TColorBandTool& T) { return T.ResizeStart() != TColorBandTool(nullptr).ResizeStart(); }),
      // Axis tools
      Handler<TAxisArrowToolEditor, TAxisArrowTool>(
          "axis arrow length", S, OnLeftAxis<TAxisArrowTool>(),
          [](TAxisArrowToolEditor& P) { TypeText(P.ELength, "30"); },
          [](TAxisArrowTool& T) { return T.Length() == 30; }),
      Handler<TAxisArrowToolEditor, TAxisArrowTool>(
          "axis arrow scroll", S, OnLeftAxis<TAxisArrowTool>(),
          [](TAxisArrowToolEditor& P) { TypeText(P.Edit1, "25"); },
          [](TAxisArrowTool& T) { return T.ScrollPercent() == 25; }),
      Handler<TAxisArrowToolEditor, TAxisArrowTool>(
          "axis arrow size", S, OnLeftAxis<TAxisArrowTool>(), [](TAxisArrowToolEditor& P) { TypeText(P.ESize, "70"); },
          [](TAxisArrowTool& T) { return T.SizePercent() == 70; }),
      Handler<TAxisArrowToolEditor, TAxisArrowTool>(
          "axis arrow head", S, OnLeftAxis<TAxisArrowTool>(), [](TAxisArrowToolEditor& P) { TypeText(P.EWidth, "12"); },
          [](TAxisArrowTool& T) { return T.HeadWidth() == 12; }),
      Handler<TAxisArrowToolEditor, TAxisArrowTool>(
          "axis arrow position", F, OnLeftAxis<TAxisArrowTool>(),
          [](TAxisArrowToolEditor& P) { ChooseItem(P.CBPos, 0); },
          [](TAxisArrowTool& T) { return T.Position() == aaStart; }),
      Handler<TAxisArrowToolEditor, TAxisArrowTool>(
          "axis arrow inverted", F, OnLeftAxis<TAxisArrowTool>(), [](TAxisArrowToolEditor& P) { ToggleCheck(P.CBInv); },
          [](TAxisArrowTool& T) { return T.ScrollInverted(); }),
      Handler<TGridBandToolEdit, TGridBandTool>(
          "grid band first", S, OnLeftAxis<TGridBandTool>(), [](TGridBandToolEdit& P) { P.TBTransp1->SetPosition(40); },
          [](TGridBandTool& T) { return T.Band1()->Transparency() == 40; }),
      Handler<TGridBandToolEdit, TGridBandTool>(
          "grid band second", S, OnLeftAxis<TGridBandTool>(),
          [](TGridBandToolEdit& P) { P.TBTransp2->SetPosition(45); },
          [](TGridBandTool& T) { return T.Band2()->Transparency() == 45; }),
      Handler<TAxisScrollEditor, TAxisScrollTool>(
          "axis scroll inverted", F, OnLeftAxis<TAxisScrollTool>(),
          [](TAxisScrollEditor& P) { ToggleCheck(P.CBInverted); },
          [](TAxisScrollTool& T) { return T.ScrollInverted() != TAxisScrollTool(nullptr).ScrollInverted(); }),
      Handler<TAxisBreaksEditor, TAxisBreaksTool>(
          "axis breaks gap", F, OnLeftAxis<TAxisBreaksTool>(),
          [](TAxisBreaksEditor& P) { P.TrackBar1->SetPosition(37); },
          [](TAxisBreaksTool& T) { return T.GapSize() == 37; }),
      Handler<TAxisScrollBarEditor, TAxisScrollBarTool>(
          "axis scroll bar margin", F,
          [](TEditorChart& C) {
            // Built in place because the shared helper would put the tool on the left axis, while
            // this case uses the bottom one.
            auto* T = GuardTool<TAxisScrollBarTool>(C);
            T->SetAxis(C.BottomAxis());
            return T;
          },
          [](TAxisScrollBarEditor& P) { TypeText(P.EMargin, "33"); },
          [](TAxisScrollBarTool& T) { return T.Margin() == 33; }),
      // Series tools
      Handler<TNearestToolEdit, TNearestTool>(
          "nearest size", S, OnLine<TNearestTool>(), [](TNearestToolEdit& P) { TypeText(P.Edit1, "33"); },
          [](TNearestTool& T) { return T.Size() == 33; }),
      Handler<TNearestToolEdit, TNearestTool>(
          "nearest distance", S, OnLine<TNearestTool>(), [](TNearestToolEdit& P) { TypeText(P.Edit2, "44"); },
          [](TNearestTool& T) { return T.Distance() == 44; }),
      Handler<TNearestToolEdit, TNearestTool>(
          "nearest style", F, OnLine<TNearestTool>(), [](TNearestToolEdit& P) { ChooseItem(P.CBStyle, 3); },
          [](TNearestTool& T) { return T.Style() == 3; }),
      Handler<TMarksTipToolEdit, TMarksTipTool>(
          "marks tip delay", S, OnLine<TMarksTipTool>(), [](TMarksTipToolEdit& P) { TypeText(P.EDelay, "650"); },
          [](TMarksTipTool& T) { return T.MouseDelay() == 650; }),
      Handler<TMarksTipToolEdit, TMarksTipTool>(
          "marks tip hide delay", S, OnLine<TMarksTipTool>(), [](TMarksTipToolEdit& P) { TypeText(P.Edit1, "750"); },
          [](TMarksTipTool& T) { return T.HideDelay() == 750; }),
      Handler<TMarksTipToolEdit, TMarksTipTool>(
          "marks tip system hints", S, OnLine<TMarksTipTool>(), [](TMarksTipToolEdit& P) { ToggleCheck(P.CBSystem); },
          [](TMarksTipTool& T) { return T.SystemHints() != TMarksTipTool(nullptr).SystemHints(); }),
      Handler<TMarksTipToolEdit, TMarksTipTool>(
          "marks tip style", F, OnLine<TMarksTipTool>(), [](TMarksTipToolEdit& P) { ChooseItem(P.CBMarkStyle, 4); },
          [](TMarksTipTool& T) { return T.Style() == 4; }),
      Handler<TDrawLineEdit, TDrawLineTool>(
          "draw line tolerance", F, OnLine<TDrawLineTool>(), [](TDrawLineEdit& P) { TypeText(P.EPixels, "21"); },
          [](TDrawLineTool& T) { return T.ClickTolerance() == 21; }),
      Handler<TGanttToolEditor, TGanttTool>(
          "gantt tolerance", F, OnChart<TGanttTool>(), [](TGanttToolEditor& P) { TypeText(P.Edit1, "11"); },
          [](TGanttTool& T) { return T.MinPixels() == 11; }),
      Handler<TSeriesBandToolEdit, TSeriesBandTool>(
          "series band bound", S, OnLine<TSeriesBandTool>(), [](TSeriesBandToolEdit& P) { TypeText(P.EBound, "6"); },
          [](TSeriesBandTool& T) { return T.BoundValue() == 6; }),
      Handler<TSeriesBandToolEdit, TSeriesBandTool>(
          "series band transparency", S, OnLine<TSeriesBandTool>(),
          [](TSeriesBandToolEdit& P) { P.TBTransp->SetPosition(35); },
          [](TSeriesBandTool& T) { return T.Transparency() == 35; }),
      Handler<TSeriesBandToolEdit, TSeriesBandTool>(
          "series band behind", F, OnLine<TSeriesBandTool>(),
          [](TSeriesBandToolEdit& P) { ToggleCheck(P.CBDrawBehindSeries); },
          [](TSeriesBandTool& T) { return T.DrawBehindSeries() != TSeriesBandTool(nullptr).DrawBehindSeries(); }),
      Handler<TSeriesRegionEditor, TSeriesRegionTool>(
          "series region transparency", F, OnLine<TSeriesRegionTool>(),
          [](TSeriesRegionEditor& P) { P.TBTransp->SetPosition(60); },
          [](TSeriesRegionTool& T) { return T.Transparency() == 60; }),
      Handler<TSeriesRegionEditor, TSeriesRegionTool>(
          "series region origin", F, OnLine<TSeriesRegionTool>(),
          [](TSeriesRegionEditor& P) { TypeText(P.EOrigin, "4"); },
          [](TSeriesRegionTool& T) { return T.Origin() == 4; }),
      Handler<TLegendPaletteEditor, TLegendPaletteTool>(
          "legend palette left", S, OnLine<TLegendPaletteTool>(),
          [](TLegendPaletteEditor& P) { TypeText(P.ECustLeft, "35"); },
          [](TLegendPaletteTool& T) { return T.Left() == 35; }),
      Handler<TLegendPaletteEditor, TLegendPaletteTool>(
          "legend palette top", S, OnLine<TLegendPaletteTool>(),
          [](TLegendPaletteEditor& P) { TypeText(P.ECustTop, "45"); },
          [](TLegendPaletteTool& T) { return T.Top() == 45; }),
      Handler<TLegendPaletteEditor, TLegendPaletteTool>(
          "legend palette width", S, OnLine<TLegendPaletteTool>(),
          [](TLegendPaletteEditor& P) { TypeText(P.ECustWidth, "120"); },
          [](TLegendPaletteTool& T) { return T.Width() == 120; }),
      Handler<TLegendPaletteEditor, TLegendPaletteTool>(
          "legend palette height", S, OnLine<TLegendPaletteTool>(),
          [](TLegendPaletteEditor& P) { TypeText(P.ECustHeight, "30"); },
          [](TLegendPaletteTool& T) { return T.Height() == 30; }),
      Handler<TLegendPaletteEditor, TLegendPaletteTool>(
          "legend palette axis", F, OnLine<TLegendPaletteTool>(),
          [](TLegendPaletteEditor& P) { PickRadio(P.RGAxis, 1); },
          [](TLegendPaletteTool& T) { return T.Axis() == laOther; }),
      Handler<TFibonacciEditor, TFibonacciTool>(
          "fibonacci start x", S, OnLine<TFibonacciTool>(), [](TFibonacciEditor& P) { TypeText(P.EXStart, "2"); },
          [](TFibonacciTool& T) { return T.StartX() == 2; }),
      Handler<TFibonacciEditor, TFibonacciTool>(
          "fibonacci start y", S, OnLine<TFibonacciTool>(), [](TFibonacciEditor& P) { TypeText(P.EYStart, "3"); },
          [](TFibonacciTool& T) { return T.StartY() == 3; }),
      Handler<TFibonacciEditor, TFibonacciTool>(
          "fibonacci end x", S, OnLine<TFibonacciTool>(), [](TFibonacciEditor& P) { TypeText(P.EXEnd, "4"); },
          [](TFibonacciTool& T) { return T.EndX() == 4; }),
      Handler<TFibonacciEditor, TFibonacciTool>(
          "fibonacci end y", S, OnLine<TFibonacciTool>(), [](TFibonacciEditor& P) { TypeText(P.EYEnd, "5"); },
          [](TFibonacciTool& T) { return T.EndY() == 5; }),
      Handler<TFibonacciEditor, TFibonacciTool>(
          "fibonacci angle", S, OnLine<TFibonacciTool>(), [](TFibonacciEditor& P) { TypeText(P.EAngle, "45"); },
          [](TFibonacciTool& T) { return T.LabelsAngle() == 45; }),
      Handler<TFibonacciEditor, TFibonacciTool>(
          "fibonacci labels", F, OnLine<TFibonacciTool>(), [](TFibonacciEditor& P) { ToggleCheck(P.CBLabels); },
          [](TFibonacciTool& T) { return T.ShowLabels() != TFibonacciTool(nullptr).ShowLabels(); }),
      Handler<TSeriesStatsEditor, TSeriesStatsTool>(
          "statistics row", F, OnLine<TSeriesStatsTool>(), [](TSeriesStatsEditor& P) { ToggleCheck(P.CheckBox1); },
          [](TSeriesStatsTool& T) { return T.ParentChart()->SeriesCount() == 3; }),
      // Tools on plain forms
      Handler<TSelectorToolEditor, TSelectorTool>(
          "selector handle size", S, OnChart<TSelectorTool>(), [](TSelectorToolEditor& P) { TypeText(P.Edit1, "8"); },
          [](TSelectorTool& T) { return T.HandleSize() == 8; }),
      Handler<TSelectorToolEditor, TSelectorTool>(
          "selector drag", F, OnChart<TSelectorTool>(), [](TSelectorToolEditor& P) { ToggleCheck(P.CBAllowDrag); },
          [](TSelectorTool& T) { return T.AllowDrag() != TSelectorTool(nullptr).AllowDrag(); }),
      Handler<TArrowToolEditor, TArrowTool>(
          "arrow from x", S, OnChart<TArrowTool>(), [](TArrowToolEditor& P) { TypeText(P.EFromX, "21"); },
          [](TArrowTool& T) { return T.FromPoint()->X() == 21; }),
      Handler<TArrowToolEditor, TArrowTool>(
          "arrow from y", S, OnChart<TArrowTool>(), [](TArrowToolEditor& P) { TypeText(P.EFromY, "22"); },
          [](TArrowTool& T) { return T.FromPoint()->Y() == 22; }),
      Handler<TArrowToolEditor, TArrowTool>(
          "arrow to x", S, OnChart<TArrowTool>(), [](TArrowToolEditor& P) { TypeText(P.EToX, "23"); },
          [](TArrowTool& T) { return T.ToPoint()->X() == 23; }),
      Handler<TArrowToolEditor, TArrowTool>(
          "arrow to y", S, OnChart<TArrowTool>(), [](TArrowToolEditor& P) { TypeText(P.EToY, "24"); },
          [](TArrowTool& T) { return T.ToPoint()->Y() == 24; }),
      Handler<TArrowToolEditor, TArrowTool>(
          "arrow transparency", F, OnChart<TArrowTool>(), [](TArrowToolEditor& P) { P.TBTransp->SetPosition(55); },
          [](TArrowTool& T) { return T.Transparency() == 55; }),
      Handler<TScrollbarEditor, TZuzScrollBar>(
          "scroll bar size", S, OnChart<TZuzScrollBar>(), [](TScrollbarEditor& P) { TypeText(P.Edit1, "25"); },
          [](TZuzScrollBar& T) { return T.Size() == 25; }),
      Handler<TScrollbarEditor, TZuzScrollBar>(
          "scroll bar delay", S, OnChart<TZuzScrollBar>(), [](TScrollbarEditor& P) { TypeText(P.Edit2, "500"); },
          [](TZuzScrollBar& T) { return T.InitialDelay() == 500; }),
      Handler<TScrollbarEditor, TZuzScrollBar>(
          "scroll bar thumb size", S, OnChart<TZuzScrollBar>(),
          [](TScrollbarEditor& P) { TypeText(P.EThumbSize, "40"); },
          [](TZuzScrollBar& T) { return T.Thumb()->Size() == 40; }),
      Handler<TScrollbarEditor, TZuzScrollBar>(
          "scroll bar round size", S, OnChart<TZuzScrollBar>(),
          [](TScrollbarEditor& P) { TypeText(P.ERoundSize, "6"); },
          [](TZuzScrollBar& T) { return T.RoundSize() == 6; }),
      Handler<TScrollbarEditor, TZuzScrollBar>(
          "scroll bar arrows", F, OnChart<TZuzScrollBar>(), [](TScrollbarEditor& P) { ToggleCheck(P.CBArrows); },
          [](TZuzScrollBar& T) { return T.Arrows() != TZuzScrollBar(nullptr).Arrows(); }),
      Handler<TDataTableEditor, TDataTableTool>(
          "data table inverted", F, OnChart<TDataTableTool>(), [](TDataTableEditor& P) { ToggleCheck(P.CBInverted); },
          [](TDataTableTool& T) { return T.Inverted(); }),
      Handler<TRotateToolEditor, TRotateTool>(
          "rotate inverted", F, OnChart<TRotateTool>(), [](TRotateToolEditor& P) { ToggleCheck(P.CBInverted); },
          [](TRotateTool& T) { return T.Inverted(); }),
      Handler<TCursorToolEditor, TCursorTool>(
          "cursor snap", F, OnLine<TCursorTool>(), [](TCursorToolEditor& P) { ToggleCheck(P.CBSnap); },
          [](TCursorTool& T) { return T.Snap() != TCursorTool(nullptr).Snap(); }),
      Handler<TDragPointToolEdit, TDragPointTool>(
          "drag point style", F, OnLine<TDragPointTool>(), [](TDragPointToolEdit& P) { PickRadio(P.RGStyle, 1); },
          [](TDragPointTool& T) { return T.DragStyle() == 1; }),
      Handler<TClusteringToolEditor, TClusteringTool>(
          "clustering colour each", F, OnLine<TClusteringTool>(),
          [](TClusteringToolEditor& P) { ToggleCheck(P.CBColorEach); },
          [](TClusteringTool& T) { return T.ColorEach() != TClusteringTool(nullptr).ColorEach(); }),
      Handler<TPieToolEditor, TPieTool>(
          "pie style", F, OnChart<TPieTool>(), [](TPieToolEditor& P) { PickRadio(P.RGStyle, 1); },
          [](TPieTool& T) { return T.Style() == 1; }),
      Handler<TComboToolEditor, TZuzCombo>(
          "combo auto hide", F, OnChart<TZuzCombo>(), [](TComboToolEditor& P) { ToggleCheck(P.CBAutoHide); },
          [](TZuzCombo& T) { return T.AutoHide() != TZuzCombo(nullptr).AutoHide(); }),
      Handler<TFrameToolEditor, TFrameTool>(
          "frame resize chart", F, OnChart<TFrameTool>(), [](TFrameToolEditor& P) { ToggleCheck(P.CBResize); },
          [](TFrameTool& T) { return T.ResizeChart() != TFrameTool(nullptr).ResizeChart(); }),
      Handler<TSubChartEditor, TSubChartTool>(
          "sub-chart left", S, WithInnerChart(), [](TSubChartEditor& P) { TypeText(P.Edit1, "61"); },
          [](TSubChartTool& T) { return T.Charts()->Items(0)->Left() == 61; }),
      Handler<TSubChartEditor, TSubChartTool>(
          "sub-chart top", S, WithInnerChart(), [](TSubChartEditor& P) { TypeText(P.Edit2, "62"); },
          [](TSubChartTool& T) { return T.Charts()->Items(0)->Top() == 62; }),
      Handler<TSubChartEditor, TSubChartTool>(
          "sub-chart width", S, WithInnerChart(), [](TSubChartEditor& P) { TypeText(P.Edit3, "63"); },
          [](TSubChartTool& T) { return T.Charts()->Items(0)->Width() == 63; }),
      Handler<TSubChartEditor, TSubChartTool>(
          "sub-chart height", S, WithInnerChart(), [](TSubChartEditor& P) { TypeText(P.Edit4, "64"); },
          [](TSubChartTool& T) { return T.Charts()->Items(0)->Height() == 64; }),
      Handler<TSubChartEditor, TSubChartTool>(
          "sub-chart allow drag", F, WithInnerChart(), [](TSubChartEditor& P) { ToggleCheck(P.CBAllowDrag); },
          [](TSubChartTool& T) { return T.Charts()->Items(0)->AllowDrag() != TSubChart(nullptr).AllowDrag(); }),
      Handler<TScrollPagerEditor, TScrollPagerTool>(
          "scroll pager no limit", F,
          [](TEditorChart& C) {
            auto* T = GuardTool<TScrollPagerTool>(C, C.Line);
            // Fixes the start at false, so one toggle must give true and the check can read the
            // flag directly.
            T->SetNoLimitDrag(false);
            return T;
          },
          [](TScrollPagerEditor& P) { ToggleCheck(P.CBNoLimitDrag); },
          [](TScrollPagerTool& T) { return T.NoLimitDrag(); }),
      // Animations
      Handler<TSeriesAnimationEditor, TSeriesAnimation>(
          "series animation draw every", S,
          [](TEditorChart& C) {
            // With no owner the animation is freed by the test's own pointer, once for each of the
            // three runs.
            auto* A = new TSeriesAnimation(nullptr);
            A->SetChart(&C);
            return A;
          },
          [](TSeriesAnimationEditor& P) { TypeText(P.Edit1, "9"); },
          [](TSeriesAnimation& A) { return A.DrawEvery() == 9; }),
      Handler<TSeriesAnimationEditor, TSeriesAnimation>(
          "series animation loop", F,
          [](TEditorChart& C) {
            // The loop case picks item 1 of the box and expects salOneWay, so the order of the
            // box's items has to go with the enum values.
            auto* A = new TSeriesAnimation(nullptr);
            A->SetChart(&C);
            return A;
          },
          [](TSeriesAnimationEditor& P) { ChooseItem(P.CBLoop, 1); },
          [](TSeriesAnimation& A) { return A.AnimationLoop() == salOneWay; }),
      Handler<TExpandAnimationEdit, TCustomExpandAnimation>(
          "expand animation size", F, [](TEditorChart&) { return new TCustomExpandAnimation(nullptr); },
          [](TExpandAnimationEdit& P) { TypeText(P.ESizeBy, "25"); },
          [](TCustomExpandAnimation& A) { return A.SizeBy() == 25; }),
      Handler<TTransformEditor, TTransformAnimation>(
          "transform zoom", F,
          [](TEditorChart& C) {
            // Item 2 of the zoom box must turn into tzOut, which a new animation must not already
            // have, or the check before the input fails.
            auto* A = new TTransformAnimation(nullptr);
            A->SetChart(&C);
            return A;
          },
          [](TTransformEditor& P) { ChooseItem(P.CBZoom, 2); },
          [](TTransformAnimation& A) { return A.ZoomStyle() == tzOut; }),
  };
  // The three moments are separate runs and not steps of one. Each has its own chart, object and
  // page, so a value written while showing cannot be mistaken for one written while hidden.
  enum TWhen { BeforeFirstShow, Showing, HiddenAgain };
  for (const TGuardCase& Case : Cases) {
    for (TWhen When : {BeforeFirstShow, Showing, HiddenAgain}) {
      SCOPED_TRACE(std::string(Case.Name) + (When == BeforeFirstShow ? ", before the first show"
                                             : When == Showing       ? ", showing"
                                                                     : ", hidden again"));
      TEditorChart C;
      TComponent* Edited = Case.Make(C);
      std::unique_ptr<TComponent> Unowned(Edited->Owner() ? nullptr : Edited);
      TEditorHost Host(420, 320);
      TForm* Page = GuardPageFor(Edited, Host.Form());
      ASSERT_NE(nullptr, Page);
      // Frees the page also when one of the checks below leaves the test early. Declared after the
      // host and the edited object, it is destroyed before them.
      std::unique_ptr<TForm> Freed(Page);
      Page->SetAlign(alClient);
      if (When == BeforeFirstShow) {
        // The page can reach the object through Tag but is not shown. If nothing is written, that
        // is because it has not yet taken the object, and not because it had none to take.
        Page->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Edited)));
      } else {
        AddFormTo(Page, Host.AddClientPage(), Edited);
        ASSERT_TRUE(Page->Showing());
        // Lets the first sheet be built before the input, so that filling it cannot mix with the
        // change under test.
        LetPageTimersTick();
      }
      if (When == HiddenAgain) {
        // Hidden after a complete show, the page still has its object and its filled controls;
        // what differs from the showing run is its visibility.
        Page->Hide();
        ASSERT_FALSE(Page->Showing());
      }
      // Without this, a case whose value is already there would pass as written although its
      // handler did nothing.
      ASSERT_FALSE(Case.Written(*Edited)) << "the object holds the input before it";
      Case.Input(*Page);
      // For "annotation callout X", marked S, the three runs expect no, yes, no. For "annotation
      // Z", marked F, they expect no, yes, yes.
      const bool Expected = When == Showing || (When == HiddenAgain && Case.Guard == TWrites::WhileFilled);
      // Checks both directions: a missing write fails where one is expected, and a stray one where
      // none is.
      EXPECT_EQ(Expected, Case.Written(*Edited));
    }
  }
}

// The annotation-like pages' one-shot timer: each show starts it, its one
// tick stops it and brings the page's own first sheet forward, building
// the text-shape page there unless the page waits for the user's first
// change of sheet (the link page); what the user opened before the page
// was hidden gives way to that sheet when it shows again.
TEST(PageHandlerGuards, OneShotTimerOpensTheFirstSheetAtEveryShow)
{
  struct TTimerCase {
    const char* Name;
    std::function<TComponent*(TEditorChart&)> Make;
    // A function and not a sheet, since the page does not exist when the table is made. The casts
    // inside are unchecked and rely on Make creating the tool whose page has that sheet.
    std::function<TTabSheet*(TAnnotationToolEdit&)> First;
    // False for the link page alone, which leaves the text page unbuilt until the user first
    // changes sheets.
    bool BuildsTextPage;
  };
  const TTimerCase Cases[] = {
      {"annotation", [](TEditorChart& C) -> TComponent* { return GuardTool<TAnnotationTool>(C); },
       [](TAnnotationToolEdit& P) { return P.TabShape; }, true},
      {"custom legend", [](TEditorChart& C) -> TComponent* { return GuardTool<TCustomLegendTool>(C); },
       [](TAnnotationToolEdit& P) { return P.TabShape; }, true},
      {"page number", [](TEditorChart& C) -> TComponent* { return GuardTool<TPageNumTool>(C); },
       [](TAnnotationToolEdit& P) { return static_cast<TPageNumToolEdit&>(P).TagPaging; }, true},
      {"banner", [](TEditorChart& C) -> TComponent* { return GuardTool<TBannerTool>(C); },
       [](TAnnotationToolEdit& P) { return static_cast<TBannerEditor&>(P).TabBanner; }, true},
      {"link", [](TEditorChart& C) -> TComponent* { return GuardTool<TLinkTool>(C); },
       [](TAnnotationToolEdit& P) { return static_cast<TLinkToolEditor&>(P).TabLink; }, false},
      {"repaint monitor", [](TEditorChart& C) -> TComponent* { return GuardTool<TRepaintMonitor>(C); },
       [](TAnnotationToolEdit& P) { return static_cast<TRepaintMonitorEditor&>(P).TabMonitor; }, true},
  };
  for (const TTimerCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TComponent* Tool = Case.Make(C);
    TEditorHost Host(420, 320);
    // The result is null both when no page was found and when the page is not built on the
    // annotation page; the next line stops the test in either case.
    auto* Page = dynamic_cast<TAnnotationToolEdit*>(GuardPageFor(Tool, Host.Form()));
    ASSERT_NE(nullptr, Page);
    Page->SetAlign(alClient);
    AddFormTo(Page, Host.AddClientPage(), Tool);
    // Has to be checked before the test lets events run, because the first tick turns the timer
    // off.
    EXPECT_TRUE(Page->Timer1->Enabled()) << "the show starts it";
    // LetPageTimersTick counts on this short interval: its 30 ms would be too little for a slow
    // timer.
    EXPECT_EQ(1, Page->Timer1->Interval());
    // A busy machine may be late with the tick: wait for it, not a time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Page->Timer1->Enabled(); }, 5000)) << "one tick";
    EXPECT_EQ(Case.First(*Page), Page->PageControl1->ActivePage());
    // The pointer shows whether the text page has been built. This is checked before the test
    // changes sheets, since a change of sheet may build it as well.
    EXPECT_EQ(Case.BuildsTextPage, Page->IShapeEditor != nullptr);

    // The position sheet is not the first sheet of any case here, so both staying on it and
    // leaving it can be seen.
    Page->PageControl1->ClickTab(Page->TabPosition->TabIndex());
    ASSERT_EQ(Page->TabPosition, Page->PageControl1->ActivePage());
    Page->Hide();
    // Time enough for a tick if hiding had started the timer or left it on; the sheet would then
    // have changed.
    LetPageTimersTick();
    EXPECT_EQ(Page->TabPosition, Page->PageControl1->ActivePage()) << "hidden, nothing ticks";
    Page->Show();
    // The earlier tick stopped the timer, so finding it on again shows that a later show starts it
    // just as the first one did.
    EXPECT_TRUE(Page->Timer1->Enabled()) << "showing again starts it again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Page->Timer1->Enabled(); }, 5000));
    EXPECT_EQ(Case.First(*Page), Page->PageControl1->ActivePage());
    delete Page;
  }
}

// An annotation-like page shown again with no tool in Tag edits none: not
// through its own controls, and not through the pages it built on the
// parts of the tool it edited before (text shape, callout pen and pointer,
// the page number's button brushes and pen), which a user would otherwise
// see change another tool.
TEST(PageHandlerGuards, AnAnnotationPageShownAgainWithNoToolWritesIntoNone)
{
  struct TReshowCase {
    // Names the kind in the trace, as the same steps are run for six different pages.
    const char* Name;
    std::function<TComponent*(TEditorChart&)> Make;
    // Opens the sheets whose pages are built on the tool's parts.
    std::function<void(TAnnotationToolEdit&)> OpenOwnSheets;
    // Types into the page's own edit boxes.
    std::function<void(TAnnotationToolEdit&)> TypeIntoOwnEdits;
  };
  // For kinds with no such step. The test calls both functions without asking whether they are
  // set, and calling an empty std::function throws.
  const auto Nothing = [](TAnnotationToolEdit&) {};
  const TReshowCase Cases[] = {
      {"annotation", [](TEditorChart& C) -> TComponent* { return GuardTool<TAnnotationTool>(C); }, Nothing, Nothing},
      {"page number", [](TEditorChart& C) -> TComponent* { return GuardTool<TPageNumTool>(C); },
       [](TAnnotationToolEdit& P) {
         auto& Page = static_cast<TPageNumToolEdit&>(P);
         // The paging sheet is opened first, then the sheets of the page control used for the
         // buttons. A page on the tool's parts is built when its sheet is opened, so without these
         // clicks there would be nothing that could still write into the old tool.
         Page.PageControl1->ClickTab(Page.TagPaging->TabIndex());
         for (TTabSheet* Sheet : {Page.TabEnabled, Page.TabDisabled, Page.TabButtonBorder}) {
           Page.PageControl4->ClickTab(Sheet->TabIndex());
           // Leaves just this function when it fails; the failure is recorded and the test goes
           // on.
           ASSERT_GT(Sheet->ControlCount(), 0) << "its page is built";
         }
       },
       [](TAnnotationToolEdit& P) { TypeText(static_cast<TPageNumToolEdit&>(P).EWidth, "40"); }},
      {"custom legend", [](TEditorChart& C) -> TComponent* { return GuardTool<TCustomLegendTool>(C); }, Nothing,
       [](TAnnotationToolEdit& P) { TypeText(static_cast<TCustomLegendToolEditor&>(P).EColCount, "8"); }},
      {"banner", [](TEditorChart& C) -> TComponent* { return GuardTool<TBannerTool>(C); }, Nothing,
       [](TAnnotationToolEdit& P) { TypeText(static_cast<TBannerEditor&>(P).Edit2, "250"); }},
      {"link", [](TEditorChart& C) -> TComponent* { return GuardTool<TLinkTool>(C); }, Nothing,
       [](TAnnotationToolEdit& P) {
         // Three texts go into three different settings of the link, so a single edit that still
         // reaches the tool is enough to change the stream.
         auto& Page = static_cast<TLinkToolEditor&>(P);
         TypeText(Page.EURL, "http://x.test/");
         TypeText(Page.EHint, "Hint typed");
         TypeText(Page.EText, "Text typed");
       }},
      {"repaint monitor", [](TEditorChart& C) -> TComponent* { return GuardTool<TRepaintMonitor>(C); }, Nothing,
       Nothing},
  };
  for (const TReshowCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TComponent* Tool = Case.Make(C);
    TEditorHost Host(420, 320);
    auto* Page = dynamic_cast<TAnnotationToolEdit*>(GuardPageFor(Tool, Host.Form()));
    ASSERT_NE(nullptr, Page);
    std::unique_ptr<TForm> Freed(Page);
    Page->SetAlign(alClient);
    AddFormTo(Page, Host.AddClientPage(), Tool);
    // The timer's tick brings the first sheet forward. It should be over before the clicks below,
    // or it could take the page away from the sheet just opened.
    LetPageTimersTick();
    // The user opens every sheet that holds a page on the tool's parts.
    Page->PageControl1->ClickTab(Page->TabShape->TabIndex());
    // Needed above all for the link page, whose timer leaves this page unbuilt; there the click on
    // the sheet has to do it.
    ASSERT_NE(nullptr, Page->IShapeEditor);
    Page->PageControl1->ClickTab(Page->TabCallout->TabIndex());
    // The callout's border and pointer sheets edit the tool's pen and pointer through pages of
    // their own. Those hold on to parts of the tool, which is why clearing the outer page alone
    // would not be enough.
    for (TTabSheet* Sheet : {Page->TabBorder, Page->TabPointer}) {
      Page->PageControl3->ClickTab(Sheet->TabIndex());
      ASSERT_GT(Sheet->ControlCount(), 0) << "its page is built";
    }
    Case.OpenOwnSheets(*Page);

    // Taken once the sheets are open, so anything that building those pages does to the tool is
    // already part of the reference.
    const QByteArray Before = GuardStored(C, Tool);
    // The page takes its object from Tag when it shows, so clearing Tag changes nothing yet. It is
    // the hide and show below that make the page let go of the tool.
    Page->SetTag(0);
    Page->Hide();
    Page->Show();
    // Showing again starts the timer again, and this time its tick runs on a page without a tool.
    LetPageTimersTick();
    // Works the page's controls in general; the step after it types fixed values into the edit
    // boxes the case names.
    UseEveryControl(Page);
    Case.TypeIntoOwnEdits(*Page);
    // The page must have dropped its own pointer. The stream check below covers the pages built
    // inside it, which may hold parts of the tool themselves.
    EXPECT_EQ(nullptr, Page->Tool);
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two long byte streams.
    EXPECT_TRUE(Before == GuardStored(C, Tool)) << "the tool edited before is changed";
  }
}
