// The demonstration charts of the tools and animations galleries, through
// the galleries themselves: every registered kind's chart with its title,
// series kind and first tool or animation; selecting the next kind frees
// the previous chart and its controls, also while something plays; the
// drive buttons; the transform demonstration's ten variants, played with
// a clock the test moves; random values on flat data; and a few charts as
// a user sees them.
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ZuzShape.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/demos/AnimationDemos.h"
#include "chart/editor/demos/ToolDemos.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/io/AnimationTimer.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/themes/ThemesList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/surface/Custom3DGridSeries.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ZuzTools.h"
#include "chart/tools/ZuzCombo.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzPanning.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/SelectorTool.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Resources.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/tools/VideoTool.h"
#include "chart/tools/FullScreenTool.h"
#include "platform/Timer.h"
#include "chart/tools/ZuzScrollBar.h"
#include "platform/Cursors.h"
#include "platform/Grids.h"
#include "chart/canvas/ZuzFilter.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// A tool kind without a demonstration of its own.
class TPlainDemoTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  // Gives the same text as the name passed to PublishClass below. The end of
  // EveryToolKindHasItsDemonstration compares this name with that of the chart's first tool, so
  // the two spellings have to stay equal.
  String ClassName() const override { return QStringLiteral("TPlainDemoTool"); }
};

namespace {

// Bound at namespace scope, so the class is published during static initialization, before any
// test body runs. The reference is kept because its address is what Prepare takes as the kind to
// demonstrate; "TZuzCustomTool" names the class it derives from.
[[maybe_unused]] const TClassInfo& PlainDemoToolClass =
    PublishClass<TPlainDemoTool>("TPlainDemoTool", "TZuzCustomTool");

// Prepares the registries and hooks the galleries depend on, and gives the tests helpers that find
// entries, charts and buttons by searching the live controls. The usual path is Choose, which
// rebuilds the demonstration, then ShownChart and ButtonOf to read what was built. The helpers are
// static and take the gallery as an argument, so the animations fixture and lambdas in the tests
// can use them with whichever gallery they have. A chart or button pointer is good until the next
// Choose on that gallery.
class GalleryDemosTest : public ::testing::Test {
protected:
  // The order matters: a Qt application has to exist before any widget is made, and the units,
  // themes and hooks have to be in place before a test builds a gallery and selects an entry. A
  // hook installed after a selection would leave that selection without its chart.
  void SetUp() override
  {
    EnsureQtApplication();
    EnsureAnimationUnits();
    RegisterZuzToolsUnits();
    InitializeChartThemes();
    InitializeGalleryDemos();
    // The generator is one static object shared by the whole process. Seeding it here makes random
    // colours and values repeat from run to run; otherwise the draws a test sees would depend on
    // which tests ran before it.
    TToolDemosBase::Random().seed(42);
  }
  void TearDown() override
  {
    // Galleries that tests keep as locals are gone by now, since the test body has ended; the
    // derived fixture frees its own gallery before it calls this. So no gallery is still showing a
    // demonstration when the hooks come off.
    FinalizeGalleryDemos();
    // Some tests put a lambda into this global that refers to their local variables. Those locals
    // die with the test body, so the hook has to go back to the default before another test can
    // open a file dialog.
    FileDialogExecute = DefaultFileDialog;
  }
  // The chart the gallery shows, or none.
  static TChart* ShownChart(TZuzToolsGallery& G)
  {
    // Searches the panel's children by type, as the chart shares the panel with other controls.
    // The first chart found is taken.
    for (int32_t I = 0; I < G.PanelDemos->ControlCount(); ++I)
      if (auto* C = dynamic_cast<TChart*>(G.PanelDemos->Controls(I)))
        return C;
    // No chart is a valid outcome and not an error here: the entry of the plain animation tool
    // shows none, and a test expects null for it.
    return nullptr;
  }
  // Selects as a user's click would. The previous demonstration is freed on the way, so chart,
  // tool and button pointers fetched before this call must not be used after it.
  static void Choose(TZuzToolsGallery& G, int32_t Index)
  {
    // Moves the selection first and then runs the click handler by hand, as the handler works from
    // the selected entry. The new chart is in the panel when this returns, and callers read it at
    // once.
    G.LBTool->SetItemIndex(Index);
    G.LBToolClick();
  }
  static int32_t EntryOf(TZuzToolsGallery& G, const QString& Text) { return G.LBTool->Items()->IndexOf(Text); }
  // The title's lines joined by carriage returns.
  static QString TitleOf(TChart* C)
  {
    // An empty title comes out as an empty string whether it has no lines or one empty line, which
    // is what the annotation row of the table expects. Two lines "A" and "B" come out as "A\rB",
    // the form in which the tables write them.
    QStringList L;
    for (int32_t I = 0; I < C->Title()->GetText()->Count(); ++I)
      L << C->Title()->GetText()->Strings(I);
    return L.join(QLatin1Char('\r'));
  }
  static int32_t EntryOfClass(TZuzToolsGallery& G, const TClassInfo* K)
  {
    // The list keeps the class information pointer in the object slot beside the entry's text. The
    // cast just gives that pointer the type the search takes; it is compared as an address.
    // Finding entries by class keeps the tests independent of the text displayed.
    return G.LBTool->Items()->IndexOfObject(reinterpret_cast<const TObject*>(K));
  }
  static TButton* ButtonOf(TChart* C)
  {
    // The chart may be null: the loop condition tests it before each look at the controls, so a
    // missing chart gives no button instead of a crash. A picture button is found as well, since
    // TBitBtn is a kind of TButton.
    for (int32_t I = 0; C && I < C->ControlCount(); ++I)
      if (auto* B = dynamic_cast<TButton*>(C->Controls(I)))
        return B;
    return nullptr;
  }
};

// Walks the gallery's own list and looks each class up in the table, not the other way round. A
// kind missing from the table still gets the general checks of tool, series and edit button, so a
// newly registered kind is tested without a new row.
TEST_F(GalleryDemosTest, EveryToolKindHasItsDemonstration)
{
  // Title and series kind of every kind with a demonstration of its own;
  // every kind shows a chart whose first tool is of the kind chosen.
  const std::map<QString, std::pair<QString, QString>> Known = {
      {"TClipSeriesTool", {"Drag chart to scroll Series\rthat does not display outside axes", "TLineSeries"}},
      {"TCursorTool", {"Click and drag cursor lines", "TLineSeries"}},
      {"TAnnotationTool", {"", "TLineSeries"}},
      {"TRotateTool", {"Click and drag to rotate", "TLineSeries"}},
      {"TDragMarksTool", {"Click Series Marks to drag", "TLineSeries"}},
      {"TDrawLineTool", {"Click and drag to draw lines", "TLineSeries"}},
      {"TChartImageTool", {"Drag chart to scroll axes and image", "TLineSeries"}},
      {"TNearestTool", {"Move the mouse over Series points", "TLineSeries"}},
      {"TMarksTipTool", {"Move mouse over Series points to display hints", "TLineSeries"}},
      {"TColorLineTool", {"Several Color lines displayed\rat random positions", "TLineSeries"}},
      {"TColorBandTool", {"Color bands to fill axes background", "TLineSeries"}},
      {"TGridBandTool", {"Two bands fill axes grid lines space", "TLineSeries"}},
      {"TAxisArrowTool", {"Click axes arrow to scroll", "TLineSeries"}},
      {"TAxisScrollTool", {"Drag axes to scroll", "TLineSeries"}},
      {"TAxisScrollBarTool", {"Drag scrollbar to scroll axes", "TLineSeries"}},
      {"TRectangleTool", {"Annotations that can be\rdragged and resized", "TLineSeries"}},
      {"TSurfaceNearestTool", {"Move mouse over Surface to highlight cells", "TSurfaceSeries"}},
      {"TDragPointTool", {"Click and drag Series points", "TPointSeries"}},
      {"TExtraLegendTool", {"Show additional Legend panels", "TBarSeries"}},
      {"TGanttTool", {"Click Gantt bars to drag and resize", "TGanttSeries"}},
      {"TPieTool", {"Move mouse over Pie slices", "TPieSeries"}},
      {"TSeriesStatsTool", {"Statistics of Series data", "TLineSeries"}},
      {"TSeriesBandTool", {"Fill the region between two Series", "TLineSeries"}},
      {"TAntiAliasTool", {"Smooth line edges", "TAreaSeries"}},
      {"TSelectorTool", {"Click to select Chart items", "TBarSeries"}},
      {"TLightTool", {"2D Lighting", "TIsoSurfaceSeries"}},
      {"TPageNumTool", {"Shows Page numbering", "TBarSeries"}},
      {"TDataTableTool", {"Displays a grid with Series data", "TBarSeries"}},
      {"TGridTransposeTool", {"Swaps 3D Series data, rows by columns", "TSurfaceSeries"}},
      {"TLegendScrollBar", {"Displays scrollbar at Legend", "TLineSeries"}},
      {"TFrameTool", {"Displays a frame around Chart", "TLineSeries"}},
      {"TLegendPaletteTool", {"Displays legend of Series color palettes", "TIsoSurfaceSeries"}},
      {"TSeriesRegionTool", {"Fills region between Series and value", "TLineSeries"}},
      {"TTransposeSeriesTool", {"Swaps rows by columns", "TBarSeries"}},
      {"TBannerTool", {"Text scrolling and blinking", "TLineSeries"}},
      {"TFullScreenTool", {"Maximizes a Chart to full desktop size", "TLineSeries"}},
      {"TText3DTool", {"Adds 3D text annotations", "TLineSeries"}},
      {"TMagnifyTool", {"Magnify a Chart portion under the mouse", "TLineSeries"}},
      {"TFaderTool", {"Fade in/out a Chart", "TLineSeries"}},
      {"TSubChartTool", {"Multiple Charts inside a Chart", "TLineSeries"}},
      {"TVideoTool", {"Create AVI Video with Chart images", "TPieSeries"}},
      {"TVideoPlayerTool", {"Play AVI videos inside Chart regions", "TLineSeries"}},
      {"TLinkTool", {"Clickable links to navigate to\rInternet URLs or local files", "TLineSeries"}},
      {"TFibonacciTool", {"Fibonnaci financial arcs or fans", "TCandleSeries"}},
      {"TArrowTool", {"Draw Arrows in 2D and 3D", "TLineSeries"}},
      {"TAxisBreaksTool", {"Draws breaks in the axes", "TLineSeries"}},
      {"TCustomLegendTool", {"Customizable legend grid", "TBarSeries"}},
      {"TClusteringTool", {"Points grouped into clusters", "TPointSeries"}},
      {"TScrollPagerTool", {"Showing portion of total Series", "TFastLineSeries"}},
      {"TRepaintMonitor", {"Chart repaint counter", "TBarSeries"}},
      {"TZuzCombo", {"Combobox", "TBarSeries"}},
  };
  // AddTabs is switched off before FillTools builds the list. The test then expects one list with
  // an entry for each registered tool type, which the loop below goes through by index.
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  ASSERT_EQ(ZuzToolTypes().Count(), G.LBTool->Count());
  // Counts the table rows that were met. Without it, a row whose class name is misspelt or no
  // longer registered would simply not be looked up, and its title and series kind would go
  // unchecked in silence.
  int32_t Checked = 0;
  for (int32_t I = 0; I < G.LBTool->Count(); ++I) {
    const TClassInfo* K = G.ToolAtIndex(I);
    SCOPED_TRACE(K->ClassName().toStdString());
    // Rebuilds the panel for entry I, so the chart is fetched anew on the next line instead of
    // being kept from the previous round.
    Choose(G, I);
    TChart* C = ShownChart(G);
    ASSERT_NE(nullptr, C);
    // Stops the test when there is no tool, as the next line reads item 0. The same goes for the
    // series count below.
    ASSERT_GT(C->Tools().Count(), 0);
    EXPECT_EQ(K->ClassName(), C->Tools().Items(0)->ClassName());
    ASSERT_GT(C->SeriesCount(), 0);
    // The sub-chart demonstration empties its own series: its four inner
    // charts hold the data.
    if (auto* Sub = dynamic_cast<TSubChartTool*>(C->Tools().Items(0))) {
      EXPECT_EQ(0, C->GetSeries(0)->Count());
      // An assertion and not an expectation, because index 3 on the next line is the last of
      // exactly four inner charts.
      ASSERT_EQ(4, Sub->Charts()->Count());
      EXPECT_GT(Sub->Charts()->Items(3)->Chart()->GetSeries(0)->Count(), 0);
    } else {
      EXPECT_GT(C->GetSeries(0)->Count(), 0);
    }
    EXPECT_TRUE(G.BEditTool->Visible());
    if (const auto It = Known.find(K->ClassName()); It != Known.end()) {
      EXPECT_EQ(It->second.first, TitleOf(C));
      EXPECT_EQ(It->second.second, C->GetSeries(0)->ClassName());
      ++Checked;
    }
  }
  // Equal counts mean that each row of the table was matched by an entry of the list. With one row
  // left over, Checked would be one short and the test would fail.
  EXPECT_EQ(int32_t(Known.size()), Checked);

  // A kind without a row: a fast line chart without title.
  std::unique_ptr<TChart> Plain;
  // Declared after the chart's pointer, so it is destroyed first. That is the order needed without
  // a gallery: the demonstration takes its events off the tools while the chart still exists, and
  // the chart goes afterwards.
  TToolDemos Demos(nullptr);
  Plain.reset(Demos.Prepare(&PlainDemoToolClass));
  ASSERT_NE(nullptr, Plain);
  EXPECT_TRUE(Plain->Title()->Caption().isEmpty());
  EXPECT_EQ(QStringLiteral("TFastLineSeries"), Plain->GetSeries(0)->ClassName());
  EXPECT_EQ(QStringLiteral("TPlainDemoTool"), Plain->Tools().Items(0)->ClassName());
}

// Watches the Qt widgets behind the controls instead of the chart objects. A QPointer turns null
// when its widget is destroyed, whereas asking a freed chart anything would itself be an error.
// Component counts then show whether something is left in the gallery that no longer has a widget
// in view.
TEST_F(GalleryDemosTest, SelectingTheNextKindFreesThePreviousChartAndControls)
{
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  const int32_t Rotate = EntryOfClass(G, ClassInfoFor<TRotateTool>());
  ASSERT_GE(Rotate, 0);
  Choose(G, Rotate);
  // The baseline for coming back to this same kind. The count includes the gallery's own
  // components, so the number by itself says nothing; the comparison after the round trip does.
  const int32_t Owned = G.ComponentCount();
  QPointer<QWidget> Chart = ShownChart(G)->Handle();
  std::vector<QPointer<QWidget>> Controls;
  // Handles exist for windowed controls, so others, which fail the cast, are passed over. The
  // rotate demonstration is used because its check box gives at least one control to watch.
  for (int32_t I = 0; I < ShownChart(G)->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(ShownChart(G)->Controls(I)))
      Controls.emplace_back(W->Handle());
  // Guards the loop further down: with an empty list it would check nothing and still pass.
  ASSERT_FALSE(Controls.empty());
  // Any other entry will do: the first one, or the second when the rotate tool itself is the
  // first.
  Choose(G, Rotate == 0 ? 1 : 0);
  EXPECT_TRUE(Chart.isNull());
  for (const auto& W : Controls)
    EXPECT_TRUE(W.isNull());
  // Back and forth: nothing piles up in the gallery, whichever kinds are
  // visited.
  Choose(G, Rotate);
  EXPECT_EQ(Owned, G.ComponentCount());
  // Counts the panel's children directly. A chart left behind in the panel would raise this number
  // even if the gallery no longer owned it.
  EXPECT_EQ(3, G.PanelDemos->ControlCount());
  // Kinds own different numbers of components, so each is compared with its own first visit and
  // not with a common total. If one component leaked at each selection, the second visit to a kind
  // would count higher by the length of the list: 50 more with 50 entries.
  std::vector<int32_t> FirstVisit;
  for (int32_t I = 0; I < G.LBTool->Count(); ++I) {
    Choose(G, I);
    FirstVisit.push_back(G.ComponentCount());
  }
  for (int32_t I = 0; I < G.LBTool->Count(); ++I) {
    Choose(G, I);
    EXPECT_EQ(FirstVisit[size_t(I)], G.ComponentCount()) << G.ToolAtIndex(I)->ClassName().toStdString();
  }
}

// Follows the path from the gallery's Edit button to the editor form, without a real dialog. The
// form's class tells that the right page opened, and its Tag tells that the page edits the tool in
// the demonstration chart and not another of the same kind.
TEST_F(GalleryDemosTest, EditOpensTheDemonstratedToolsPage)
{
  // The chart editor and the tool editors are registered before the click, as the Edit button has
  // to find the form that belongs to the tool's class.
  InitializeChartEditor();
  RegisterZuzToolEditors();
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  GalleryDemosTest::Choose(G, EntryOfClass(G, ClassInfoFor<TColorLineTool>()));
  TChart* C = ShownChart(G);
  ASSERT_NE(nullptr, C);
  ASSERT_TRUE(G.BEditTool->Visible());
  QString Page;
  intptr_t Edited = 0;
  ZuzShowModalDialog = [&](TForm* D) {
    Page = D->ClassName();
    Edited = D->Tag();
    return mrOk;
  };
  // A scope guard rather than a last line, so the dialog function is put back also when an
  // assertion leaves the test early. It is declared after the locals the lambda refers to, so it
  // runs before they go.
  const auto Restore = qScopeGuard([] { ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); }; });
  G.BEditTool->Click();
  EXPECT_EQ(QStringLiteral("TColorLineToolEditor"), Page);
  // The tool is cast to TObject before its address is turned into a number. The address of a base
  // part can differ from that of the derived object, so both sides have to name the same part to
  // be comparable.
  EXPECT_EQ(reinterpret_cast<intptr_t>(static_cast<TObject*>(C->Tools().Items(0))), Edited);
}

// Checks the layout of the box and its separate label, then drives the box both ways. The
// handler's effect is read from the rotate tool's pen, so the test covers the whole link from
// control through Tag to tool.
TEST_F(GalleryDemosTest, OutlineBoxDrivesTheRotateTool)
{
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  Choose(G, EntryOfClass(G, ClassInfoFor<TRotateTool>()));
  TChart* C = ShownChart(G);
  auto* Tool = dynamic_cast<TRotateTool*>(C->Tools().Items(0));
  ASSERT_NE(nullptr, Tool);
  TCheckBox* Box = nullptr;
  // Goes on to the end without stopping at a match, so the last check box would win if there were
  // several.
  for (int32_t I = 0; I < C->ControlCount(); ++I)
    if (auto* B = dynamic_cast<TCheckBox*>(C->Controls(I)))
      Box = B;
  ASSERT_NE(nullptr, Box);
  EXPECT_EQ(4, Box->Left());
  EXPECT_TRUE(Box->Caption().isEmpty());
  EXPECT_EQ(16, Box->Width());
  // Its caption is a bold label placed where the box stood before it moved
  // to the left edge (20 + 2), so that it follows the box.
  TLabel* Label = nullptr;
  for (int32_t I = 0; I < C->ControlCount(); ++I)
    if (auto* L = dynamic_cast<TLabel*>(C->Controls(I)))
      Label = L;
  ASSERT_NE(nullptr, Label);
  EXPECT_EQ(QStringLiteral("Outline"), Label->Caption());
  EXPECT_EQ(22, Label->Left());
  EXPECT_EQ(Box->Top() + 2, Label->Top());
  // The box ends at 4 + 16 = 20 and the label starts at 22, so the two don't overlap. This
  // compares the live values, and would catch a wider box even if the label stayed where it is.
  EXPECT_GE(Label->Left(), Box->Left() + Box->Width());
  EXPECT_TRUE(Label->Font()->Style() & FontStyleBit(fsBold));
  EXPECT_TRUE(Label->Transparent());
  EXPECT_TRUE(Label->AutoSize());
  // Ties the label to the box, which has no caption of its own. This is what lets the label stand
  // for it when the keyboard focus is moved by caption.
  EXPECT_EQ(Box, Label->FocusControl());
  Box->SetChecked(true);
  // Calls the handler by hand with the box as sender. The result then doesn't depend on whether
  // setting the state from code raises the click event by itself.
  Box->OnClick(Box);
  EXPECT_TRUE(Tool->Pen()->Visible());
  // The way back matters as much: a handler that could only switch the pen on would pass the first
  // half.
  Box->SetChecked(false);
  Box->OnClick(Box);
  EXPECT_FALSE(Tool->Pen()->Visible());
}

// Gives the two video tools an icon, checks the picture button built from it, and then cancels the
// file dialog. A cancelled dialog must leave the button exactly as it was, ready for another try.
TEST_F(GalleryDemosTest, RecordAndPlayButtonsAskForAFile)
{
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  // Editor icons for the two tools, as the editor's resources would hold
  // them.
  constexpr int32_t IconSize = 16;
  QImage Icon(IconSize, IconSize, QImage::Format_RGB32);
  Icon.fill(Qt::white);
  // The bounds are half open, so the red square covers 2 to 11 in both directions on a 16 by 16
  // white image. The pixels compared later, (5, 5) and (0, 15), thus sample one point of each
  // colour.
  for (int32_t Y = 2; Y < 12; ++Y)
    for (int32_t X = 2; X < 12; ++X)
      Icon.setPixel(X, Y, qRgb(200, 0, 0));
  QByteArray Bmp;
  // Writes the image as a BMP file into memory, so that the test needs no file on disk. The
  // resulting bytes are what is registered as the bitmap resource.
  QBuffer Out(&Bmp);
  Out.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Icon.save(&Out, "BMP"));
  // Set up before the resources are registered, so an early exit from the test can't leave them
  // behind. Resources are global, and later demonstrations would show this icon on their buttons.
  const auto Unregister = qScopeGuard([] {
    UnregisterResource(RT_BITMAP, QStringLiteral("TVideoTool"));
    UnregisterResource(RT_BITMAP, QStringLiteral("TVideoPlayerTool"));
  });
  // The resource name is the tool's class name. That is how the button finds the icon of the
  // element it drives.
  RegisterResource(RT_BITMAP, QStringLiteral("TVideoTool"), Bmp);
  RegisterResource(RT_BITMAP, QStringLiteral("TVideoPlayerTool"), Bmp);
  // A cancelled file dialog starts nothing.
  int32_t Asked = 0;
  // An empty name is how the dialog reports that it was cancelled. The lambda counts its calls,
  // since a button that never asked would also leave everything unchanged and look correct.
  FileDialogExecute = [&](const TFileDialogRequest& R) {
    ++Asked;
    EXPECT_EQ(QStringLiteral("avi"), R.DefaultExt);
    return String();
  };
  for (const char* Kind : {"TVideoTool", "TVideoPlayerTool"}) {
    SCOPED_TRACE(Kind);
    const TClassInfo* K = ZuzGetClass(QString::fromLatin1(Kind));
    ASSERT_NE(nullptr, K);
    Choose(G, EntryOfClass(G, K));
    TButton* B = ButtonOf(ShownChart(G));
    ASSERT_NE(nullptr, B);
    // Copied before the click, as the comparison below is with the caption the button had at rest.
    const String Caption = B->Caption();
    // A picture button: the driven tool's editor icon beside the caption,
    // as wide as a plain button (or 6 pixels a character) and the icon.
    auto* Pictured = dynamic_cast<TBitBtn*>(B);
    ASSERT_NE(nullptr, Pictured);
    ASSERT_EQ(IconSize, Pictured->Glyph()->Width());
    EXPECT_EQ(Icon.pixel(5, 5), Pictured->Glyph()->ImageData()->pixel(5, 5));
    EXPECT_EQ(Icon.pixel(0, IconSize - 1), Pictured->Glyph()->ImageData()->pixel(0, IconSize - 1));
    // The ampersand counts as a character. "&Record Video !" has 15, so 6 * 15 = 90, and 90 + 16 +
    // 2 = 108 pixels with the icon. Up to 12 characters give 72 or less, so the 75 of a plain
    // button applies and the width is 93.
    EXPECT_EQ(std::max(75, 6 * int32_t(Caption.size())) + IconSize + 2, B->Width());
    B->Click();
    EXPECT_EQ(Caption, B->Caption());
    EXPECT_TRUE(B->Enabled());
  }
  // One question for each of the two kinds: neither button skipped the dialog or asked again after
  // the cancel.
  EXPECT_EQ(2, Asked);
}

// Each step of the recorded animation turns the video demonstration's pie
// by 5 degrees; the animation leads to the video tool through its Tag, as
// the record button leaves it.
TEST_F(GalleryDemosTest, EachRecordingStepTurnsThePieByFiveDegrees)
{
  TToolDemos D(nullptr);
  const TClassInfo* K = ZuzGetClass(QStringLiteral("TVideoTool"));
  ASSERT_NE(nullptr, K);
  std::unique_ptr<TChart> C(D.Prepare(K));
  ASSERT_NE(nullptr, C);
  ASSERT_GT(C->Animations().Count(), 0);
  // The tests read the animation from the chart's own list, where the demonstration put it. It is
  // a tool by class, which is why it can carry a Tag.
  auto* Anim = dynamic_cast<TZuzCustomTool*>(C->Animations().Get(0));
  auto* Pie = dynamic_cast<TPieSeries*>(C->GetSeries(0));
  ASSERT_NE(nullptr, Anim);
  ASSERT_NE(nullptr, Pie);
  // Without the video tool in its Tag a step turns nothing.
  Pie->SetRotationAngle(40);
  D.StepAnimation(Anim);
  EXPECT_EQ(40, Pie->RotationAngle());
  // The step handler gets the animation as its sender and reaches the pie through this pointer to
  // the video tool and on to that tool's chart. The TObject address is stored, the same form in
  // which it is read back.
  Anim->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(C->Tools().Items(0))));
  const struct {
    int32_t From, To;
  } Steps[] = {{0, 5}, {40, 45}, {357, 2}};
  // The last row checks the wrap at a full turn: 357 + 5 = 362, which is 2 after taking off 360.
  // Each row sets its own start angle, so a failure in one doesn't shift the next.
  for (const auto& Step : Steps) {
    Pie->SetRotationAngle(Step.From);
    D.StepAnimation(Anim);
    EXPECT_EQ(Step.To, Pie->RotationAngle()) << Step.From;
  }
}

// Calls the two combo handlers directly with the combo as sender, after choosing an entry. The
// first tool picks the colour and the second the class of series, so the order of the chart's
// tools is part of what is tested.
TEST_F(GalleryDemosTest, ComboEntriesPickTheColourAndTheKindOfTheSeries)
{
  TToolDemos Demos(nullptr);
  std::unique_ptr<TChart> C(Demos.Prepare(ZuzGetClass(QStringLiteral("TZuzCombo"))));
  ASSERT_NE(nullptr, C);
  ASSERT_EQ(2, C->Tools().Count());
  auto* Colors = dynamic_cast<TZuzCombo*>(C->Tools().Items(0));
  auto* Kinds = dynamic_cast<TZuzCombo*>(C->Tools().Items(1));
  ASSERT_TRUE(Colors && Kinds);
  struct Row {
    int32_t Entry;
    TColor Color;
    const char* Kind;
  };
  // No entry chosen counts as "otherwise", as the entries past the third.
  const Row Rows[] = {{0, clRed, "TBarSeries"},
                      {1, clBlue, "TLineSeries"},
                      {2, clGreen, "THorizBarSeries"},
                      {3, clYellow, "TAreaSeries"},
                      {-1, clYellow, "TAreaSeries"}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Entry);
    // Black is none of the expected colours. Without this reset the last row, which expects yellow
    // like the one before it, would pass even if the handler did nothing.
    C->GetSeries(0)->SetSeriesColor(clBlack);
    Colors->SetItemIndex(R.Entry);
    Demos.ComboColorChanged(Colors);
    EXPECT_EQ(R.Color, C->GetSeries(0)->SeriesColor());
    Kinds->SetItemIndex(R.Entry);
    Demos.ComboSeriesChanged(Kinds);
    // The old series must be replaced and not joined by the new one. The series is then fetched
    // again from the chart, as an object of another class can't be the one that was there before.
    ASSERT_EQ(1, C->SeriesCount());
    EXPECT_EQ(QString::fromLatin1(R.Kind), C->GetSeries(0)->ClassName());
  }
}

// Covers the lower edge of the random helper first and then two demonstrations that use it for
// positions on an axis. A uniform draw over an empty or negative range is not defined, so those
// ranges have to be answered with 0 before the generator is asked.
TEST_F(GalleryDemosTest, RandomValuesOnFlatDataStayAtTheMinimum)
{
  for (int32_t Range : {0, -1, -1000})
    for (int I = 0; I < 20; ++I)
      EXPECT_EQ(0, TToolDemosBase::RandomBelow(Range)) << Range;
  // A range of 3 allows 0, 1 and 2. The draws are repeated because a result of 3, one too far,
  // would appear in just some of them.
  for (int I = 0; I < 200; ++I) {
    const int32_t V = TToolDemosBase::RandomBelow(3);
    EXPECT_GE(V, 0);
    EXPECT_LT(V, 3);
  }
  // Colour lines and bands stay on the series' value range.
  for (const TClassInfo* K : {ClassInfoFor<TColorLineTool>(), ClassInfoFor<TColorBandTool>()}) {
    SCOPED_TRACE(K->ClassName().toStdString());
    std::unique_ptr<TChart> C;
    // Placed after the chart's pointer and therefore destroyed before the chart, so that its
    // clean-up still finds the tools alive.
    TToolDemos Demos(nullptr);
    C.reset(Demos.Prepare(K));
    TChartValueList* Y = C->GetSeries(0)->YValues();
    for (int32_t I = 0; I < C->Tools().Count(); ++I) {
      if (auto* L = dynamic_cast<TColorLineTool*>(C->Tools().Items(I))) {
        // Both ends are included: a random offset of 0 puts the line exactly on the minimum, which
        // is also where it lies when the data has no range.
        EXPECT_GE(L->Value(), Y->MinValue());
        EXPECT_LE(L->Value(), Y->MaxValue());
      } else if (auto* B = dynamic_cast<TColorBandTool*>(C->Tools().Items(I))) {
        // The band has to start at or above the lowest value and may not end before it starts.
        // Equality is accepted, as a draw of 0 is valid and gives no height or no offset.
        EXPECT_GE(B->StartValue(), Y->MinValue());
        EXPECT_LE(B->StartValue(), B->EndValue());
      }
    }
  }
}

// A table of kinds, each with a function that reads settings back from a freshly prepared chart.
// Some kinds, such as the selector and the drag marks tool, have two rows that look at different
// aspects; each row gets a chart of its own, so they don't influence each other. Nothing is
// painted or clicked here: the rows show what the demonstration set up, not how it behaves.
TEST_F(GalleryDemosTest, DemonstrationsSetUpTheLookTheirTitlesPromise)
{
  // What each chart shows besides its series: the tool's and the chart's
  // settings a user sees or tries, read back from the prepared chart.
  struct Case {
    const char* Kind;
    // An assertion inside such a function leaves that function and not the test, so the loop goes
    // on with the next kind. Assertions need a function without a result, which is why the check
    // returns nothing.
    std::function<void(TChart* C, TZuzCustomTool* Tool)> Check;
  };
  // For charts whose first series is a TCustomSeries. The cast isn't tested, so using it in a row
  // for another family of series would dereference null.
  const auto PointerOf = [](TChart* C) { return dynamic_cast<TCustomSeries*>(C->GetSeries(0))->Pointer(); };
  // The point halfway between the extremes, not the average of the values: for 2, 3 and 10 it is
  // 6, while the average is 5. The demonstrations that place something in the middle of the data
  // are compared with this.
  const auto YMiddle = [](TChartSeries* S) { return (S->YValues()->MinValue() + S->YValues()->MaxValue()) / 2; };
  // A colour RandomColor can give: opaque, no channel at 255.
  const auto IsRandomColor = [](TColor Color) {
    // Takes the colour apart byte by byte. Plain colours with a full channel fail the test: clRed
    // and clWhite both have a byte at 255, which a draw of 0 to 254 can't give.
    return (Color & 0xFF000000) == 0 && (Color & 0xFF) < 0xFF && ((Color >> 8) & 0xFF) < 0xFF &&
           ((Color >> 16) & 0xFF) < 0xFF;
  };
  const auto ExpectView3D = [](TChart* C) {
    EXPECT_TRUE(C->View3D());
    EXPECT_FALSE(C->View3DOptions()->Orthogonal());
    EXPECT_EQ(C->View3DOptions()->Perspective(), 100);
    EXPECT_EQ(C->Chart3DPercent(), 75);
    EXPECT_EQ(C->View3DOptions()->Zoom(), 75);
  };
  const auto RotateTools = [](TChart* C) {
    int32_t N = 0;
    // Counts over the whole tool list and not at a fixed place, since the caller wants to know
    // that the chart has exactly one rotate tool wherever it stands.
    for (int32_t I = 0; I < C->Tools().Count(); ++I)
      N += dynamic_cast<TRotateTool*>(C->Tools().Items(I)) ? 1 : 0;
    return N;
  };
  const Case Cases[] = {
      {"TGridBandTool",
       [&](TChart* C, TZuzCustomTool* Tool) {
         auto* Band = dynamic_cast<TGridBandTool*>(Tool);
         ASSERT_NE(Band, nullptr);
         EXPECT_EQ(Band->Axis(), C->LeftAxis());
         // The colour is printed in hexadecimal when the check fails, so that the offending
         // channel can be read off directly.
         EXPECT_TRUE(IsRandomColor(Band->Band1()->Color())) << std::hex << Band->Band1()->Color();
         EXPECT_TRUE(IsRandomColor(Band->Band2()->Color())) << std::hex << Band->Band2()->Color();
       }},
      {"TLightTool",
       [&](TChart* C, TZuzCustomTool* Tool) {
         auto* Light = dynamic_cast<TLightTool*>(Tool);
         ASSERT_NE(Light, nullptr);
         ExpectView3D(C);
         EXPECT_TRUE(Light->FollowMouse());
         EXPECT_EQ(Light->Style(), lsSpotLight);
         EXPECT_EQ(RotateTools(C), 1);
       }},
      {"TMagnifyTool",
       [](TChart*, TZuzCustomTool* Tool) {
         auto* Magnifier = dynamic_cast<TMagnifyTool*>(Tool);
         ASSERT_NE(Magnifier, nullptr);
         EXPECT_EQ(Magnifier->Width(), 100);
         EXPECT_EQ(Magnifier->Height(), 100);
       }},
      {"TScrollPagerTool", [](TChart* C, TZuzCustomTool*) { EXPECT_EQ(C->GetSeries(0)->Count(), 1000); }},
      {"TLegendPaletteTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_FALSE(C->View3DOptions()->Orthogonal());
         EXPECT_EQ(C->MarginLeft(), 20);
         auto* S = dynamic_cast<TSurfaceSeries*>(C->GetSeries(0));
         ASSERT_NE(S, nullptr);
         EXPECT_TRUE(S->HideCells());
         EXPECT_EQ(S->PaletteStyle(), psRainbow);
         auto* P = dynamic_cast<TLegendPaletteTool*>(Tool);
         EXPECT_EQ(P->Series(), S);
         // Compared with the chart's colour and not with a constant, so the panel has to blend
         // into whatever background the chart has.
         EXPECT_EQ(P->Color(), C->Color());
         EXPECT_TRUE(P->Gradient()->Visible());
         EXPECT_TRUE(P->Shadow()->Visible());
         EXPECT_EQ(P->Shadow()->HorizSize(), 5);
         for (TChartAxis* A : {P->PaletteChart()->LeftAxis(), P->PaletteChart()->RightAxis()}) {
           // With the units set to pixels, the value of -2 read from PositionPercent on the next
           // line is a distance in pixels despite its name. Checked with the other unit, the same
           // number would mean a different place.
           EXPECT_EQ(A->PositionUnits(), muPixels);
           EXPECT_EQ(A->PositionPercent(), -2);
         }
         EXPECT_EQ(P->Top(), 100);
         EXPECT_TRUE(P->Smooth());
       }},
      {"TLegendScrollBar",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_TRUE(C->Legend()->Visible());
         auto* Bar = dynamic_cast<TZuzScrollBar*>(Tool);
         EXPECT_TRUE(Bar->Gradient()->Visible());
         EXPECT_TRUE(Bar->Thumb()->Gradient()->Visible());
         EXPECT_EQ(Bar->Thumb()->Gradient()->StartColor(), clRed);
         EXPECT_EQ(Bar->Thumb()->Gradient()->EndColor(), clGreen);
       }},
      {"TText3DTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         TZuzFont* Font = dynamic_cast<TText3DTool*>(Tool)->Font();
         // The outline may not exist at all, in which case the accessor gives null. It has to be
         // tested before its settings are read.
         ASSERT_NE(Font->OutLineIfAny(), nullptr);
         EXPECT_TRUE(Font->OutLineIfAny()->Visible());
         EXPECT_EQ(Font->OutLineIfAny()->Color(), clLime);
         // The mouse wheel is taken away from both the panning and the zoom object and left to the
         // chart's own ZoomWheel setting, so one turn of the wheel has one meaning in this chart.
         EXPECT_EQ(C->Panning()->MouseWheel(), pmwNone);
         EXPECT_EQ(C->Zoom()->MouseWheel(), pmwNone);
         EXPECT_EQ(C->ZoomWheel(), pmwNormal);
       }},
      {"TSelectorTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_FALSE(C->Title()->Transparent());
         EXPECT_FALSE(C->Foot()->Transparent());
         EXPECT_EQ(C->Foot()->Caption(), QStringLiteral("Footer text"));
         auto* Selector = dynamic_cast<TSelectorTool*>(Tool);
         // The selection is read in two forms, as the kind of chart part and as the selected
         // object. They have to agree, or the frame would be drawn round one item while another is
         // being edited.
         EXPECT_EQ(Selector->Part().Part, cpLegend);
         EXPECT_EQ(Selector->GetSelection(), C->Legend());
       }},
      {"TClusteringTool",
       [PointerOf](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(C->GetSeries(0)->Count(), 100);
         EXPECT_FALSE(PointerOf(C)->Draw3D());
         auto* Clusters = dynamic_cast<TClusteringTool*>(Tool);
         EXPECT_EQ(Clusters->Transparency(), 50);
         EXPECT_TRUE(Clusters->Centers()->Visible());
         EXPECT_TRUE(Clusters->Centroids()->Visible());
         EXPECT_TRUE(Clusters->ShowBounds());
       }},
      {"TAxisArrowTool",
       [](TChart*, TZuzCustomTool* Tool) {
         const TColor Back = Tool->Brush()->BackColor();
         // The colour carries its transparency with it, so comparing the whole value with clRed
         // would fail. The three colour bytes are compared here and the alpha on the next line:
         // 128 of 255, about half transparent.
         EXPECT_EQ(Back & 0xFFFFFF, clRed);
         EXPECT_EQ(TZuzCanvas::ColorAlpha(Back), 128);
       }},
      {"TDragMarksTool",
       [](TChart* C, TZuzCustomTool*) { EXPECT_EQ(C->GetSeries(0)->Marks()->Callout()->Arrow()->Color(), clBlack); }},
      {"TNearestTool",
       [PointerOf](TChart* C, TZuzCustomTool*) {
         TZuzShadow* Shadow = PointerOf(C)->Shadow();
         EXPECT_TRUE(Shadow->Visible());
         EXPECT_EQ(Shadow->Color(), TColor(0x808080));
         EXPECT_EQ(Shadow->HorizSize(), 8);
         EXPECT_EQ(Shadow->VertSize(), 4);
       }},
      {"TDragPointTool",
       [PointerOf](TChart* C, TZuzCustomTool*) {
         EXPECT_EQ(C->GetSeries(0)->Cursor(), crHandPoint);
         EXPECT_TRUE(PointerOf(C)->Shadow()->Visible());
         EXPECT_EQ(PointerOf(C)->Shadow()->HorizSize(), 6);
       }},
      {"TGanttTool", [PointerOf](TChart* C, TZuzCustomTool*) { EXPECT_TRUE(PointerOf(C)->Shadow()->Visible()); }},
      {"TAntiAliasTool",
       [](TChart* C, TZuzCustomTool*) {
         auto* Area = dynamic_cast<TCustomSeries*>(C->GetSeries(0));
         EXPECT_FALSE(Area->AreaLinesPen()->Visible());
         // The area is fuchsia; the series' own colour stays the theme's.
         EXPECT_EQ(Area->AreaColor(), TColor(0xFF00FF));
         EXPECT_NE(Area->SeriesColor(), TColor(0xFF00FF));
       }},
      {"TClipSeriesTool",
       [](TChart* C, TZuzCustomTool*) {
         // Scrolling is allowed in both directions and put on the left button, and zooming is off.
         // The drag that the title asks for therefore scrolls the series.
         EXPECT_EQ(C->AllowPanning(), pmBoth);
         EXPECT_EQ(C->ScrollMouseButton(), mbLeft);
         EXPECT_FALSE(C->Zoom()->Allow());
       }},
      {"TChartImageTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(C->Zoom()->Brush()->Style(), bsSolid);
         // The pattern dialog's "Fire" sample: 32 x 32, the sixth texture.
         TGraphic* Picture = dynamic_cast<TChartImageTool*>(Tool)->Picture()->Graphic();
         ASSERT_NE(Picture, nullptr);
         EXPECT_EQ(Picture->Width(), 32);
         EXPECT_EQ(Picture->Height(), 32);
         TBitmap Fire;
         // The index counts from zero, so 5 is the sixth texture. The expected picture is taken
         // from the same source at run time instead of being stored with the test.
         TBrushDialog::GetInternalTexture(5, &Fire);
         auto* Shown = dynamic_cast<TBitmap*>(Picture);
         ASSERT_NE(Shown, nullptr);
         // Both images are brought to one pixel format first. QImage treats images of different
         // formats as unequal even when they show the same colours.
         EXPECT_EQ(Shown->ImageData()->convertToFormat(QImage::Format_RGB32),
                   Fire.ImageData()->convertToFormat(QImage::Format_RGB32));
       }},
      {"TDataTableTool", [](TChart*, TZuzCustomTool* Tool) { EXPECT_EQ(Tool->Brush()->Color(), TColor(0xF0FBFF)); }},
      {"TTransposeSeriesTool",
       [](TChart* C, TZuzCustomTool*) { EXPECT_EQ(dynamic_cast<TBarSeries*>(C->GetSeries(0))->MultiBar(), mbNone); }},
      {"TFibonacciTool",
       [](TChart*, TZuzCustomTool* Tool) {
         TFibonacciLevels* Levels = dynamic_cast<TFibonacciTool*>(Tool)->Levels();
         // At least two levels are needed for the next lines to make sense: with a single level
         // the first and the last would be the same, and it can't both be lime and not be lime.
         ASSERT_GT(Levels->Count(), 1);
         EXPECT_EQ(Levels->Items(Levels->Count() - 1)->Pen()->Color(), clLime);
         EXPECT_NE(Levels->Items(0)->Pen()->Color(), clLime);
       }},
      {"TAxisBreaksTool",
       [](TChart*, TZuzCustomTool* Tool) {
         EXPECT_TRUE(Tool->Brush()->Gradient()->Visible());
         EXPECT_EQ(Tool->Brush()->Gradient()->EndColor(), clGrayText);
       }},
      {"TCustomLegendTool",
       [](TChart*, TZuzCustomTool* Tool) {
         auto* L = dynamic_cast<TCustomLegendTool*>(Tool);
         EXPECT_EQ(L->Shape()->ShapeStyle(), fosRoundRectangle);
         TStringGrid* Grid = L->Grid();
         EXPECT_EQ(Grid->RowCount(), 2);
         EXPECT_EQ(Grid->ColCount(), 1);
         EXPECT_EQ(Grid->DefaultRowHeight(), 20);
         EXPECT_EQ(Grid->ColWidths(0), 70);
         // The grid is exactly as large as its cells: one column of 70 gives the width, and two
         // rows of 20 give the height of 40. More would leave an empty strip, and less would cut
         // off the second name.
         EXPECT_EQ(Grid->Width(), 70);
         EXPECT_EQ(Grid->Height(), 40);
         // Cells are addressed by column and then row, so the two names stand one below the other.
         // The two leading spaces are part of the expected text.
         EXPECT_EQ(Grid->Cells(0, 0), QStringLiteral("  Series 1"));
         EXPECT_EQ(Grid->Cells(0, 1), QStringLiteral("  Series 2"));
       }},
      {"TVideoPlayerTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         // The frames go into the rectangle the demonstration adds.
         auto* Screen = dynamic_cast<TRectangleTool*>(C->Tools().Items(1));
         ASSERT_NE(Screen, nullptr);
         // Compares the addresses and not the contents: the player and the rectangle's brush have
         // to share one picture object. A frame drawn into the player's picture then appears in
         // the rectangle without being copied.
         EXPECT_EQ(dynamic_cast<TVideoPlayerTool*>(Tool)->Picture(),
                   static_cast<TPicture*>(Screen->Shape()->Brush()->Image()));
       }},
      {"TDrawLineTool",
       [YMiddle](TChart* C, TZuzCustomTool* Tool) {
         // One line from (1.5, m) to (2.8, 0.75 m), m the middle of the
         // Y values, and it is the selected one.
         auto* Draw = dynamic_cast<TDrawLineTool*>(Tool);
         // Exactly one line, as the selected line read next is then known to be the one that was
         // added.
         ASSERT_EQ(Draw->Lines()->Count(), 1);
         TDrawLine* Line = Draw->Selected();
         ASSERT_NE(Line, nullptr);
         const double M = YMiddle(C->GetSeries(0));
         // Compared in single precision, so the expected values are narrowed in the same way. For
         // data from 20 to 60 the middle is 40, and the line falls from 40 to 0.75 * 40 = 30.
         EXPECT_FLOAT_EQ(Line->X0(), 1.5f);
         EXPECT_FLOAT_EQ(Line->Y0(), float(M));
         EXPECT_FLOAT_EQ(Line->X1(), 2.8f);
         EXPECT_FLOAT_EQ(Line->Y1(), float(0.75 * M));
       }},
      {"TMarksTipTool",
       [PointerOf](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(C->GetSeries(0)->Count(), 5);
         EXPECT_TRUE(PointerOf(C)->Visible());
         EXPECT_EQ(dynamic_cast<TMarksTipTool*>(Tool)->MouseAction(), mtmMove);
         EXPECT_EQ(C->GetSeries(0)->Cursor(), crHandPoint);
         // The offsets keep room at both ends of the axis, so the first and last point don't sit
         // on the chart's edge, where they would be harder to reach with the mouse.
         EXPECT_EQ(C->BottomAxis()->MinimumOffset(), 20);
         EXPECT_EQ(C->BottomAxis()->MaximumOffset(), 20);
       }},
      {"TAxisScrollTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_FALSE(C->View3D());
         EXPECT_EQ(dynamic_cast<TAxisScrollTool*>(Tool)->GetAxis(), C->LeftAxis());
         ASSERT_EQ(C->Tools().Count(), 2);
         EXPECT_EQ(dynamic_cast<TAxisScrollTool*>(C->Tools().Items(1))->GetAxis(), C->BottomAxis());
         // Both axes show half their data's range, from a quarter of it.
         TChartValueList* Ys = C->GetSeries(0)->YValues();
         const double YRange = Ys->MaxValue() - Ys->MinValue();
         // For data from 0 to 100 the axis runs from 25 to 75. A quarter of the data lies beyond
         // each end, so there is something to scroll to in both directions as soon as the user
         // drags.
         EXPECT_DOUBLE_EQ(C->LeftAxis()->Minimum(), Ys->MinValue() + 0.25 * YRange);
         EXPECT_DOUBLE_EQ(C->LeftAxis()->Maximum(), Ys->MinValue() + 0.75 * YRange);
         TChartValueList* Xs = C->GetSeries(0)->XValues();
         const double XRange = Xs->MaxValue() - Xs->MinValue();
         EXPECT_DOUBLE_EQ(C->BottomAxis()->Minimum(), Xs->MinValue() + 0.25 * XRange);
         EXPECT_DOUBLE_EQ(C->BottomAxis()->Maximum(), Xs->MinValue() + 0.75 * XRange);
       }},
      {"TAxisScrollBarTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         ASSERT_EQ(C->SeriesCount(), 2);
         EXPECT_EQ(C->GetSeries(1)->ClassName(), QStringLiteral("TLineSeries"));
         EXPECT_EQ(C->GetSeries(0)->Count(), 500);
         EXPECT_EQ(C->GetSeries(1)->Count(), 500);
         EXPECT_EQ(dynamic_cast<TAxisScrollBarTool*>(Tool)->Axis(), C->LeftAxis());
         // One scroll tool for each direction: the first belongs to the left axis and the second
         // to the bottom one. The tool of the kind chosen has to stay first, as the gallery's Edit
         // button opens that one.
         ASSERT_EQ(C->Tools().Count(), 2);
         EXPECT_EQ(dynamic_cast<TAxisScrollBarTool*>(C->Tools().Items(1))->Axis(), C->BottomAxis());
       }},
      {"TSurfaceNearestTool",
       [](TChart* C, TZuzCustomTool*) {
         EXPECT_FALSE(C->View3DOptions()->Orthogonal());
         EXPECT_EQ(C->View3DOptions()->Perspective(), 100);
         EXPECT_EQ(C->Chart3DPercent(), 75);
         EXPECT_EQ(C->View3DOptions()->Zoom(), 75);
         auto* Surface = dynamic_cast<TSurfaceSeries*>(C->GetSeries(0));
         ASSERT_NE(Surface, nullptr);
         EXPECT_TRUE(Surface->HideCells());
         // The walls are hidden, which leaves the surface cells alone in view while the mouse
         // highlights them.
         EXPECT_FALSE(C->LeftWall()->Visible());
         EXPECT_FALSE(C->BackWall()->Visible());
         ASSERT_EQ(C->Tools().Count(), 2);
         EXPECT_NE(dynamic_cast<TRotateTool*>(C->Tools().Items(1)), nullptr);
       }},
      {"TSeriesBandTool",
       [YMiddle](TChart* C, TZuzCustomTool* Tool) {
         ASSERT_EQ(C->SeriesCount(), 2);
         auto* Band = dynamic_cast<TSeriesBandTool*>(Tool);
         for (int32_t I = 0; I < 2; ++I) {
           EXPECT_EQ(C->GetSeries(I)->Count(), 10);
           EXPECT_EQ(C->GetSeries(I)->Pen()->Width(), 3);
         }
         EXPECT_EQ(Band->Series(), C->GetSeries(0));
         EXPECT_EQ(Band->Series2(), C->GetSeries(1));
         // The bound comes from the first series' values. The band also has a second series, so
         // the number alone doesn't tell what the fill runs to; both ends are checked.
         EXPECT_DOUBLE_EQ(Band->BoundValue(), YMiddle(C->GetSeries(0)));
         EXPECT_TRUE(Band->Gradient()->Visible());
         EXPECT_EQ(Band->Gradient()->StartColor(), clSilver);
         EXPECT_TRUE(Band->Pen()->Visible());
       }},
      {"TSeriesRegionTool",
       [YMiddle](TChart* C, TZuzCustomTool* Tool) {
         auto* Region = dynamic_cast<TSeriesRegionTool*>(Tool);
         TChartValueList* Xs = C->GetSeries(0)->XValues();
         EXPECT_DOUBLE_EQ(Region->Origin(), YMiddle(C->GetSeries(0)));
         // The region spans the full X range of its series, from the first to the last value. A
         // narrower range would leave part of the line without fill.
         EXPECT_DOUBLE_EQ(Region->LowerBound(), Xs->MinValue());
         EXPECT_DOUBLE_EQ(Region->UpperBound(), Xs->MaxValue());
         EXPECT_TRUE(Region->Gradient()->Visible());
         EXPECT_EQ(Region->Pen()->Color(), TColor(0x800000));
         EXPECT_TRUE(Region->Pen()->Visible());
       }},
      {"TPageNumTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(C->GetSeries(0)->Count(), 25);
         // 25 points at 5 a page make 5 pages, so the page number and its buttons have somewhere
         // to go. With all points on one page, the tool would have nothing to show.
         EXPECT_EQ(C->Pages()->MaxPointsPerPage(), 5);
         EXPECT_TRUE(dynamic_cast<TPageNumTool*>(Tool)->ShowButtons());
       }},
      {"TFrameTool",
       [](TChart*, TZuzCustomTool* Tool) {
         EXPECT_TRUE(dynamic_cast<TFrameTool*>(Tool)->ResizeChart());
         EXPECT_EQ(dynamic_cast<TFrameTool*>(Tool)->Size(), 30);
       }},
      {"TBannerTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(C->GetSeries(0)->SeriesColor(), clSilver);
         EXPECT_EQ(dynamic_cast<TBannerTool*>(Tool)->Text(), QStringLiteral("Scrolling text"));
         ASSERT_EQ(C->Tools().Count(), 2);
         auto* Blinking = dynamic_cast<TBannerTool*>(C->Tools().Items(1));
         ASSERT_NE(Blinking, nullptr);
         EXPECT_EQ(Blinking->Text(), QStringLiteral("Blinking Text"));
         // The second banner blinks and does not scroll, in contrast to the first, whose text
         // speaks of scrolling. Having one of each lets the user compare the two effects in the
         // same chart.
         EXPECT_TRUE(Blinking->Blink());
         EXPECT_FALSE(Blinking->Scroll());
         EXPECT_EQ(Blinking->BlinkDelayOff(), 300);
         EXPECT_EQ(Blinking->Position(), ppLeftBottom);
       }},
      {"TFaderTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         // Without a gallery the chart has no parent: the fade takes the
         // chart's own colour.
         auto* Fader = dynamic_cast<TFaderTool*>(Tool);
         EXPECT_EQ(Fader->Color(), C->Color());
         EXPECT_EQ(Fader->Speed(), 2);
         EXPECT_EQ(Fader->InitialDelay(), 750);
       }},
      {"TArrowTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         // The order is two arrows and then a rotate tool. The table below reads the arrows by
         // place, and the rotate tool is looked for after them.
         ASSERT_EQ(C->Tools().Count(), 3);
         const struct {
           TArrowTool* Arrow;
           TPoint From, To;
           TColor End;
         } Arrows[] = {{dynamic_cast<TArrowTool*>(Tool), {100, 100}, {300, 200}, clBlue},
                       {dynamic_cast<TArrowTool*>(C->Tools().Items(1)), {50, 300}, {200, 150}, clRed}};
         for (const auto& A : Arrows) {
           ASSERT_NE(A.Arrow, nullptr);
           EXPECT_EQ(A.Arrow->FromPoint()->Point, A.From);
           EXPECT_EQ(A.Arrow->ToPoint()->Point, A.To);
           EXPECT_TRUE(A.Arrow->Gradient()->Visible());
           EXPECT_EQ(A.Arrow->Gradient()->EndColor(), A.End);
         }
         EXPECT_NE(dynamic_cast<TRotateTool*>(C->Tools().Items(2)), nullptr);
       }},
      {"TSeriesStatsTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         ASSERT_EQ(C->Tools().Count(), 2);
         auto* Note = dynamic_cast<TAnnotationTool*>(C->Tools().Items(1));
         ASSERT_NE(Note, nullptr);
         EXPECT_EQ(Note->Shape()->Transparency(), 10);
         EXPECT_EQ(Note->Left(), 80);
         EXPECT_EQ(Note->Top(), 30);
         // The note shows the statistics the tool gives of its series.
         TStringList Lines;
         dynamic_cast<TSeriesStatsTool*>(Tool)->Statistics(&Lines);
         ASSERT_GT(Lines.Count(), 1);
         // The list's text ends with a line break after its last line, which the note doesn't
         // have. Trimming takes it off before the comparison.
         EXPECT_EQ(Note->Text(), Lines.Text().trimmed());
       }},
      {"TCursorTool",
       [](TChart*, TZuzCustomTool* Tool) {
         auto* Cursor = dynamic_cast<TCursorTool*>(Tool);
         EXPECT_EQ(Cursor->Style(), cssScope);
         EXPECT_EQ(Cursor->ScopeSize(), 20);
       }},
      {"TAnnotationTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(dynamic_cast<TAnnotationTool*>(Tool)->Text(), QStringLiteral("This is an Annotation tool"));
         ASSERT_EQ(C->Tools().Count(), 2);
         auto* Other = dynamic_cast<TAnnotationTool*>(C->Tools().Items(1));
         ASSERT_NE(Other, nullptr);
         // Split at any of the three usual line breaks, so the check is about the two lines and
         // not about which break the text was built with.
         EXPECT_EQ(Other->Text().split(QRegularExpression(QStringLiteral("\r\n?|\n"))),
                   QStringList({QStringLiteral("Another Annotation"), QStringLiteral("multi-line")}));
         EXPECT_EQ(Other->Left(), 150);
         EXPECT_EQ(Other->Top(), 80);
         EXPECT_EQ(Other->Shape()->Font()->Size(), 18);
         EXPECT_TRUE(Other->Shape()->Gradient()->Visible());
       }},
      {"TRotateTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_EQ(dynamic_cast<TRotateTool*>(Tool)->Inertia(), 75);
         EXPECT_FALSE(C->View3DOptions()->Orthogonal());
         EXPECT_EQ(C->View3DOptions()->Perspective(), 100);
         EXPECT_EQ(C->Chart3DPercent(), 75);
       }},
      {"TDragMarksTool",
       [](TChart* C, TZuzCustomTool*) {
         EXPECT_EQ(C->GetSeries(0)->Count(), 5);
         EXPECT_TRUE(C->GetSeries(0)->Marks()->Visible());
         EXPECT_EQ(C->GetSeries(0)->Marks()->Font()->Size(), 14);
         for (TChartAxis* A : {C->LeftAxis(), C->BottomAxis()}) {
           // Marks stand outside their points, so the first and last ones would reach past the
           // axis without this room.
           EXPECT_EQ(A->MinimumOffset(), 20);
           EXPECT_EQ(A->MaximumOffset(), 20);
         }
       }},
      {"TColorLineTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         ASSERT_EQ(C->Tools().Count(), 2);
         auto* First = dynamic_cast<TColorLineTool*>(Tool);
         auto* Second = dynamic_cast<TColorLineTool*>(C->Tools().Items(1));
         ASSERT_NE(Second, nullptr);
         for (TColorLineTool* L : {First, Second}) {
           EXPECT_EQ(L->Axis(), C->LeftAxis());
           EXPECT_EQ(L->Pen()->Width(), 2);
         }
         EXPECT_EQ(First->Annotation()->Text(), QStringLiteral("Text"));
         EXPECT_TRUE(First->Annotation()->Active());
         // The second line labels itself with its value, while the first shows a fixed text: the
         // two ways a line can be annotated, side by side.
         EXPECT_TRUE(Second->AnnotationValue());
       }},
      {"TColorBandTool",
       [](TChart* C, TZuzCustomTool*) {
         EXPECT_FALSE(C->View3D());
         ASSERT_EQ(C->Tools().Count(), 3);
         for (int32_t I = 0; I < 3; ++I) {
           auto* Band = dynamic_cast<TColorBandTool*>(C->Tools().Items(I));
           ASSERT_NE(Band, nullptr);
           EXPECT_EQ(Band->Axis(), C->LeftAxis());
           // Both edges can be dragged, and all three bands lie on the same axis, so a user can
           // pull one band over another.
           EXPECT_TRUE(Band->ResizeStart());
           EXPECT_TRUE(Band->ResizeEnd());
         }
       }},
      {"TRectangleTool",
       [](TChart*, TZuzCustomTool* Tool) {
         auto* R = dynamic_cast<TRectangleTool*>(Tool);
         EXPECT_TRUE(R->AutoSize());
         EXPECT_EQ(R->Text().split(QRegularExpression(QStringLiteral("\r\n?|\n"))),
                   QStringList({QStringLiteral("Drag and"), QStringLiteral("resize me ")}));
         EXPECT_EQ(R->Shape()->Color(), clRed);
         EXPECT_EQ(R->Shape()->Font()->Size(), 16);
         EXPECT_EQ(R->Shape()->Transparency(), 30);
         EXPECT_EQ(R->Left(), 80);
         EXPECT_EQ(R->Top(), 90);
       }},
      {"TExtraLegendTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         ASSERT_EQ(C->SeriesCount(), 2);
         EXPECT_EQ(C->GetSeries(1)->ClassName(), QStringLiteral("TBarSeries"));
         EXPECT_TRUE(C->Legend()->Visible());
         EXPECT_EQ(C->Legend()->Title()->Caption(), QStringLiteral("Legend"));
         auto* Extra = dynamic_cast<TExtraLegendTool*>(Tool);
         EXPECT_EQ(Extra->Series(), C->GetSeries(1));
         EXPECT_EQ(Extra->Legend()->Title()->Caption(), QStringLiteral("Extra Legend"));
         // Placed from the chart's right edge, so the expected place is worked out from the live
         // width: a chart 400 wide puts the extra legend at 300. A fixed number would hold for one
         // size alone.
         EXPECT_EQ(Extra->Legend()->GetLeft(), C->Width() - 100);
         EXPECT_EQ(Extra->Legend()->GetTop(), 100);
       }},
      {"TPieTool",
       [](TChart* C, TZuzCustomTool*) {
         EXPECT_EQ(C->Chart3DPercent(), 70);
         auto* Pie = dynamic_cast<TPieSeries*>(C->GetSeries(0));
         EXPECT_EQ(Pie->PiePen()->Color(), TColor(0x808080));
         EXPECT_EQ(Pie->PiePen()->Width(), 3);
         EXPECT_TRUE(Pie->Shadow()->Visible());
         EXPECT_EQ(Pie->Shadow()->HorizSize(), 20);
       }},
      {"TLinkTool",
       [](TChart*, TZuzCustomTool* Tool) {
         auto* Link = dynamic_cast<TLinkTool*>(Tool);
         EXPECT_EQ(Link->Position(), ppCenter);
         EXPECT_FALSE(Link->URL().isEmpty());
         // The link shows its own address, so the text is compared with the property and not
         // written out a second time.
         EXPECT_EQ(Link->Text(), Link->URL());
         EXPECT_EQ(Link->Hint(), QStringLiteral("Visit our web site !"));
         // An exact comparison: bold and underline and no other style. Testing the two bits one by
         // one would let an italic text pass.
         EXPECT_EQ(Link->Shape()->Font()->Style(), FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
       }},
      {"TSubChartTool",
       [](TChart* C, TZuzCustomTool* Tool) {
         EXPECT_FALSE(C->LeftAxis()->Grid()->Visible());
         EXPECT_FALSE(C->Walls()->Visible());
         auto* Sub = dynamic_cast<TSubChartTool*>(Tool);
         ASSERT_EQ(Sub->Charts()->Count(), 4);
         // A value of -1 means that the place isn't checked. The inner charts in the left column
         // have no stated left edge, and those in the upper row no stated top edge.
         const struct {
           const char* Series;
           int32_t Left, Top;
         } Inner[] = {
             {"TLineSeries", -1, -1}, {"TBarSeries", 200, -1}, {"TPieSeries", -1, 150}, {"TAreaSeries", 200, 150}};
         for (int32_t I = 0; I < 4; ++I) {
           TSubChart* Item = Sub->Charts()->Items(I);
           ASSERT_GT(Item->Chart()->SeriesCount(), 0);
           EXPECT_EQ(Item->Chart()->GetSeries(0)->ClassName(), QString::fromLatin1(Inner[I].Series));
           if (Inner[I].Left >= 0) {
             EXPECT_EQ(Item->Left(), Inner[I].Left);
           }
           if (Inner[I].Top >= 0) {
             EXPECT_EQ(Item->Top(), Inner[I].Top);
           }
         }
         // The colours and marks are read through the inner charts, since the outer chart's own
         // series is emptied in this demonstration.
         EXPECT_EQ(Sub->Charts()->Items(1)->Chart()->GetSeries(0)->SeriesColor(), clGreen);
         EXPECT_FALSE(Sub->Charts()->Items(2)->Chart()->GetSeries(0)->Marks()->Visible());
         EXPECT_EQ(Sub->Charts()->Items(3)->Chart()->GetSeries(0)->SeriesColor(), clBlue);
       }},
      {"TVideoTool",
       [](TChart* C, TZuzCustomTool*) {
         const std::vector<TColor> Palette = {0xFFFFFF, 0x05F3FC, 0x0264FF, 0x0608DD, 0x8408F2, 0xA50046,
                                              0xD40000, 0xEAAB02, 0x14B71F, 0x116400, 0x052C56, 0x3A7190,
                                              0xC0C0C0, 0x808080, 0x404040, 0x000000};
         // Compared as a whole, so the number of colours and their order count too: the palette
         // hands them out by position, and swapping two would recolour the slices.
         EXPECT_EQ(std::vector<TColor>(C->ColorPalette.begin(), C->ColorPalette.end()), Palette);
         EXPECT_EQ(C->Chart3DPercent(), 60);
         auto* Pie = dynamic_cast<TPieSeries*>(C->GetSeries(0));
         ASSERT_NE(Pie, nullptr);
         EXPECT_TRUE(Pie->Circled());
         // The one animation and its link to the pie are what the record button and the step
         // handler rely on later.
         ASSERT_EQ(C->Animations().Count(), 1);
         auto* Animation = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0));
         ASSERT_NE(Animation, nullptr);
         EXPECT_EQ(Animation->Series(), Pie);
       }},
      {"TSelectorTool",
       [](TChart* C, TZuzCustomTool*) {
         ASSERT_EQ(C->SeriesCount(), 2);
         EXPECT_EQ(C->GetSeries(1)->Count(), 4);
         EXPECT_TRUE(C->Legend()->Visible());
         ASSERT_EQ(C->Tools().Count(), 2);
         auto* Note = dynamic_cast<TAnnotationTool*>(C->Tools().Items(1));
         ASSERT_NE(Note, nullptr);
         // A selector needs things to select. This note, the second series, the legend and the
         // footer give the user items of different kinds to click.
         EXPECT_EQ(Note->Text(), QStringLiteral("Click me"));
         EXPECT_EQ(Note->Position(), ppLeftBottom);
       }},
      {"TDataTableTool",
       [](TChart* C, TZuzCustomTool*) {
         ASSERT_EQ(C->SeriesCount(), 2);
         for (int32_t I = 0; I < 2; ++I) {
           EXPECT_EQ(C->GetSeries(I)->Count(), 4);
           EXPECT_EQ(C->GetSeries(I)->ValueFormat(), QStringLiteral("#.00"));
         }
       }},
      {"TRepaintMonitor",
       [](TChart* C, TZuzCustomTool*) {
         EXPECT_EQ(C->GetSeries(0)->Count(), 5);
         ASSERT_EQ(C->Animations().Count(), 1);
         auto* Animation = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0));
         ASSERT_NE(Animation, nullptr);
         // Owned by the chart, so it goes when the chart is freed and the test needs no clean-up
         // of its own for it.
         EXPECT_EQ(Animation->Owner(), static_cast<TComponent*>(C));
         EXPECT_EQ(Animation->Series(), C->GetSeries(0));
         // Already running after Prepare, with no button pressed. A counter of repaints would
         // stand still in a chart that nothing redraws.
         EXPECT_TRUE(Animation->Running());
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Kind);
    const TClassInfo* Kind = ZuzGetClass(QString::fromLatin1(K.Kind));
    ASSERT_NE(Kind, nullptr);
    // A new object for each row, so that nothing from the previous chart's set-up can make a row
    // pass.
    TToolDemos Demos(nullptr);
    std::unique_ptr<TChart> C(Demos.Prepare(Kind));
    ASSERT_NE(C, nullptr);
    // The tool handed to the check is item 0, so its presence is asserted first. Unlike those
    // inside the checks, an assertion here ends the whole test.
    ASSERT_GT(C->Tools().Count(), 0);
    K.Check(C.get(), C->Tools().Items(0));
  }
}

// Every demonstration chart, whatever its kind, wears the gallery's look:
// white back, a 12-point title with a silver shadow, light grey grid lines
// and a double click that does nothing; the legend, zoom and panning stay
// off unless the kind's demonstration needs them. (The shadow's size and
// blur are the Opera theme's, applied after them.)
TEST_F(GalleryDemosTest, EveryDemonstrationChartWearsTheGalleryLook)
{
  // The lists work in both directions below: visibility has to equal membership. A kind outside
  // the list with its legend shown fails just as one inside it without a legend does.
  const QStringList WithLegend = {"TExtraLegendTool", "TSelectorTool", "TLegendScrollBar"};
  // The scroll pager pans its chart along the series by itself.
  const QStringList Panning = {"TClipSeriesTool", "TChartImageTool", "TScrollPagerTool"};
  const QStringList Zooming = {"TChartImageTool"};
  int32_t Kinds = 0;
  // Goes through the registered kinds and not through a table, so a tool added later has to wear
  // the same look without anyone extending this test.
  for (int32_t I = 0; I < ZuzToolTypes().Count(); ++I) {
    const TClassInfo* K = ZuzToolTypes().Items(I);
    const QString Name = K->ClassName();
    SCOPED_TRACE(Name.toStdString());
    TToolDemos Demos(nullptr);
    std::unique_ptr<TChart> C(Demos.Prepare(K));
    ASSERT_NE(C, nullptr);
    ++Kinds;
    EXPECT_EQ(C->Color(), clWhite);
    // Both ends of the gradient are white, so the background stays plain even if the gradient is
    // switched on.
    EXPECT_EQ(C->Gradient()->StartColor(), clWhite);
    EXPECT_EQ(C->Gradient()->EndColor(), clWhite);
    EXPECT_EQ(C->Title()->Font()->Size(), 12);
    TZuzShadow* Shadow = C->Title()->Font()->Shadow();
    EXPECT_TRUE(Shadow->Visible());
    EXPECT_EQ(Shadow->Color(), clSilver);
    EXPECT_EQ(C->LeftAxis()->Grid()->Color(), TColor(0xDDDDDD));
    EXPECT_EQ(C->BottomAxis()->Grid()->Color(), TColor(0xDDDDDD));
    // Asks just whether a handler is set. The conversion to bool has to be written out, as an
    // event object doesn't turn into one by itself here.
    EXPECT_TRUE(static_cast<bool>(C->OnDblClick));
    EXPECT_EQ(C->Legend()->Visible(), WithLegend.contains(Name));
    EXPECT_EQ(C->AllowZoom(), Zooming.contains(Name));
    EXPECT_EQ(C->AllowPanning() != pmNone, Panning.contains(Name));
  }
  // A lower bound against an empty or half-filled registry, with which the loop would pass without
  // having looked at much.
  EXPECT_GT(Kinds, 50);
}

// Adds an open animations gallery to the base fixture's set-up. The gallery lives inside the span
// in which the hooks are installed: it is made after the base's SetUp and freed before the base's
// TearDown. Tests pick an entry by its text through this class's Choose, which hides the base's
// version, so tests that pick by class and index call the base's version by its full name.
class AnimationDemosTest : public GalleryDemosTest {
protected:
  void SetUp() override
  {
    // First, because it registers the animation units and installs the hook that the gallery asks
    // for its charts. FillTools afterwards finds the kinds that were registered.
    GalleryDemosTest::SetUp();
    Gallery = std::make_unique<TZuzAnimationsGallery>(nullptr);
    Gallery->Show();
    Gallery->FillTools();
  }
  void TearDown() override
  {
    // Before the base's TearDown, so the last demonstration is stopped and freed while its hook is
    // still installed. Resetting is harmless when a test has freed the gallery already.
    Gallery.reset();
    GalleryDemosTest::TearDown();
  }
  TChart* Choose(const QString& Entry)
  {
    const int32_t I = EntryOf(*Gallery, Entry);
    // An expectation and not an assertion, since an assertion can't be used in a function that
    // returns a value. A missing entry is reported by name, and the caller's own null check then
    // stops the test.
    EXPECT_GE(I, 0) << Entry.toStdString();
    GalleryDemosTest::Choose(*Gallery, I);
    return ShownChart(*Gallery);
  }
  // Held by pointer so that a test can free the gallery in the middle of its body, for example
  // while the clock is still being moved.
  std::unique_ptr<TZuzAnimationsGallery> Gallery;
};

TEST_F(AnimationDemosTest, EveryEntryHasItsDemonstration)
{
  // Made before any entry is chosen: two kinds of entries exist, and those that play at once need
  // the test's clock from their start.
  TAnimationClock Clock;
  struct Row {
    const char* Entry;
    const char* Title;
    const char* Series;
    const char* FirstAnimation; // in the first tool's list, none when empty
    bool Plays;                 // started at once
  };
  const Row Rows[] = {
      {"Transform", "Transform", "TLineSeries", "TZuzAnimation", true},
      {"Random Points", "Random Points", "TPointSeries", "TRandomPointsAnimation", false},
      {"Rotate Chart", "Rotate Chart", "TBarSeries", "TRotate3DAnimation", false},
      {"Progressive Lines", "Progressive Lines", "TLineSeries", "TLineAnimation", true},
      {"Series Transition", "Series Transition", "TBarSeries", "TZuzAnimation", true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Entry);
    TChart* C = Choose(QString::fromLatin1(R.Entry));
    ASSERT_NE(nullptr, C);
    EXPECT_EQ(QString::fromLatin1(R.Title), C->Title()->Caption());
    EXPECT_EQ(QString::fromLatin1(R.Series), C->GetSeries(0)->ClassName());
    ASSERT_GT(C->Animations().Count(), 0);
    auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
    ASSERT_NE(nullptr, Tool);
    // Two levels are involved: the chart lists animation tools, and each such tool has a list of
    // the animations it plays. The name is read from the inner list, so the outer one's first item
    // must hold something.
    ASSERT_GT(Tool->GetAnimations().Count(), 0);
    EXPECT_EQ(QString::fromLatin1(R.FirstAnimation), Tool->GetAnimations()[0]->ClassName());
    EXPECT_EQ(R.Plays, Tool->Running());
    // An entry either plays at once or has a button to start it. Where Plays is true no button may
    // be there, and where it is false one must be.
    EXPECT_EQ(!R.Plays, ButtonOf(C) != nullptr);
    // Moves the time on by 200 in steps of 50, so that a demonstration that plays is some way into
    // its run when the next entry replaces it.
    Clock.Run(200, 50);
  }
  // The plain animation tool's own entry names no animation: no chart.
  const int32_t Plain = EntryOfClass(*Gallery, ClassInfoFor<TZuzAnimationTool>());
  ASSERT_GE(Plain, 0);
  GalleryDemosTest::Choose(*Gallery, Plain);
  EXPECT_EQ(nullptr, ShownChart(*Gallery));
  // The same answer without a gallery and for a name that matches nothing. The caller has to be
  // ready for null, as there is no fallback chart for animations as there is for tools.
  TAnimationDemos None(nullptr);
  EXPECT_EQ(nullptr, None.PrepareAnimation(ClassInfoFor<TZuzAnimationTool>(), QStringLiteral("No such kind")));
}

// Reads the demonstration at rest, before its button is pressed. The Tag at the end is the link
// that the button's handler uses to reach the tool.
TEST_F(AnimationDemosTest, SeriesAnimationGrowsShadowedBarsFromZeroOnAnimate)
{
  const int32_t Entry = EntryOfClass(*Gallery, ClassInfoFor<TSeriesAnimationTool>());
  ASSERT_GE(Entry, 0);
  GalleryDemosTest::Choose(*Gallery, Entry);
  TChart* C = ShownChart(*Gallery);
  ASSERT_NE(nullptr, C);
  EXPECT_EQ(QStringLiteral("Series Animation"), C->Title()->Caption());
  auto* Bars = dynamic_cast<TBarSeries*>(C->GetSeries(0));
  ASSERT_NE(nullptr, Bars);
  EXPECT_TRUE(Bars->ColorEachPoint());
  EXPECT_TRUE(Bars->Shadow()->Visible());
  EXPECT_EQ(Bars->Shadow()->HorizSize(), 5);
  EXPECT_EQ(Bars->Shadow()->VertSize(), 5);
  auto* Tool = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0));
  ASSERT_NE(nullptr, Tool);
  EXPECT_EQ(Tool->Series(), Bars);
  // Together with the next line this fixes where the bars start: at zero and not at the smallest
  // value. For bars of 40 and 100 a start at the minimum would show the 40 at full height from the
  // beginning.
  EXPECT_EQ(Tool->StartValue(), 0);
  EXPECT_FALSE(Tool->StartAtMin());
  EXPECT_EQ(Tool->GetSteps(), 100);
  EXPECT_EQ(Tool->DrawEvery(), 0);
  EXPECT_FALSE(Tool->Running());
  TButton* B = ButtonOf(C);
  ASSERT_NE(nullptr, B);
  EXPECT_EQ(B->Caption(), QStringLiteral("&Animate !"));
  EXPECT_EQ(reinterpret_cast<TObject*>(B->Tag()), static_cast<TObject*>(Tool));
}

// The series animation's button plays its tool like the other demonstrations'
// buttons play theirs: "&Stop" while it runs, a click then stops it, and
// the caption comes back when a play runs out.
TEST_F(AnimationDemosTest, SeriesAnimationButtonPlaysAndStopsItsTool)
{
  // Stands in for real time from here on. Without it the last play would have to be waited for.
  TAnimationClock Clock;
  const int32_t Entry = EntryOfClass(*Gallery, ClassInfoFor<TSeriesAnimationTool>());
  ASSERT_GE(Entry, 0);
  GalleryDemosTest::Choose(*Gallery, Entry);
  TChart* C = ShownChart(*Gallery);
  ASSERT_NE(nullptr, C);
  auto* Tool = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0));
  ASSERT_NE(nullptr, Tool);
  TButton* B = ButtonOf(C);
  ASSERT_NE(nullptr, B);
  B->Click();
  EXPECT_TRUE(Tool->Running());
  EXPECT_EQ(QStringLiteral("&Stop"), B->Caption());
  // The same button, clicked during the play, has the opposite effect. The handler decides by the
  // state of the tool, so there is one button for both.
  B->Click();
  EXPECT_FALSE(Tool->Running());
  EXPECT_EQ(QStringLiteral("&Animate !"), B->Caption());
  B->Click();
  EXPECT_TRUE(Tool->Running());
  // Runs past the end by 200, four more steps of 50, so that the last step doesn't have to hit the
  // end exactly. The delay is included because the tool waits that long before it begins.
  Clock.Run(Tool->Delay() + Tool->Duration() + 200, 50);
  EXPECT_FALSE(Tool->Running());
  EXPECT_EQ(QStringLiteral("&Animate !"), B->Caption());
}

// The same round of start, stop and run-out as for the series animation, here for a tool that
// plays a list of animations.
TEST_F(AnimationDemosTest, AnimateButtonStartsStopsAndReadsAnimateAgainAtTheEnd)
{
  TAnimationClock Clock;
  TChart* C = Choose(QStringLiteral("Rotate Chart"));
  ASSERT_NE(nullptr, C);
  TButton* B = ButtonOf(C);
  ASSERT_NE(nullptr, B);
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
  EXPECT_EQ(QStringLiteral("&Animate !"), B->Caption());
  B->Click();
  EXPECT_TRUE(Tool->Running());
  EXPECT_EQ(QStringLiteral("&Stop"), B->Caption());
  // Clicked while running: stops.
  B->Click();
  EXPECT_FALSE(Tool->Running());
  EXPECT_EQ(QStringLiteral("&Animate !"), B->Caption());
  // Left to run to its end: the caption comes back by itself.
  B->Click();
  EXPECT_EQ(QStringLiteral("&Stop"), B->Caption());
  // Asked of the running player, after the click, because the end depends on the animations it was
  // given. The clock is then moved beyond it.
  const int32_t End = Tool->Animate()->GetEndTime();
  Clock.Run(End + 200, 50);
  EXPECT_FALSE(Tool->Running());
  EXPECT_EQ(QStringLiteral("&Animate !"), B->Caption());
}

// The test has hardly any expectations after the switch. What it shows is that timer passes after
// the chart, and later the gallery, have been freed don't reach them; a handler left in place
// would crash or be reported by a memory checker.
TEST_F(AnimationDemosTest, SelectingAnotherKindWhileAnimatingLeavesNothingBehind)
{
  TAnimationClock Clock;
  TChart* C = Choose(QStringLiteral("Random Points"));
  ASSERT_NE(nullptr, C);
  ButtonOf(C)->Click();
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
  ASSERT_TRUE(Tool->Running());
  // One step, so the play has really begun and has moved points before it is interrupted.
  Clock.Step(50);
  // Another kind while it plays: the old chart and button are gone, and
  // later passes of the timer reach none of them.
  Choose(QStringLiteral("Progressive Lines"));
  Clock.Run(3000, 50);
  // Frees the gallery while the progressive lines may still be part of the timer's work. The clock
  // was declared first and outlives this, so the passes on the next line run with no gallery at
  // all.
  Gallery.reset();
  Clock.Run(500, 50);
}

TEST_F(AnimationDemosTest, TransformCyclesThroughItsTenVariantsByItsStopEvent)
{
  TAnimationClock Clock;
  TChart* C = Choose(QStringLiteral("Transform"));
  ASSERT_NE(nullptr, C);
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
  // The transform is looked for by class, as a pause comes before it in the list. If there were
  // several, the last would be taken.
  TTransformAnimation* T = nullptr;
  for (int32_t I = 0; I < Tool->GetAnimations().Count(); ++I)
    if (auto* A = dynamic_cast<TTransformAnimation*>(Tool->GetAnimations()[I]))
      T = A;
  ASSERT_NE(nullptr, T);
  EXPECT_EQ(750, T->Duration());
  EXPECT_EQ(400, T->MaxZoom());
  EXPECT_FALSE(T->Clip());
  EXPECT_EQ(tfIn, T->Fade());
  using TVariant = std::pair<TTransformTranslate, TTransformZoom>;
  // Starts with the variant set up by the demonstration. The event below reports what comes after
  // a stop, so the first one would be missing otherwise.
  std::vector<TVariant> Seen = {{T->TranslateStyle(), T->ZoomStyle()}};
  // Each stop of the transform moves it on; the clock runs the plays.
  T->OnStop = [Next = T->OnStop, &Seen, T](TObject* S) {
    Next(S);
    Seen.push_back({T->TranslateStyle(), T->ZoomStyle()});
  };
  // Twelve entries are the first variant and 11 stops. If a round takes the 1500 of the pause and
  // the 750 of the transform, that is 11 * 2250 = 24750, or about 495 passes of 50. The limit of
  // 1000 leaves room and still ends the loop if the cycle stalls.
  for (int Pass = 0; Pass < 1000 && Seen.size() < 12; ++Pass)
    Clock.Step(50);
  // Ten variants and then the first two again, which shows that the cycle starts over. Eight of
  // them come from a side or corner without zoom, and two zoom without moving.
  const std::vector<TVariant> Expected = {
      {ttFromLeft, tzNone},    {ttFromRight, tzNone},    {ttFromTop, tzNone},        {ttFromBottom, tzNone},
      {ttFromTopLeft, tzNone}, {ttFromTopRight, tzNone}, {ttFromBottomLeft, tzNone}, {ttFromBottomRight, tzNone},
      {ttNone, tzIn},          {ttNone, tzOut},          {ttFromLeft, tzNone},       {ttFromRight, tzNone}};
  ASSERT_GE(Seen.size(), Expected.size());
  // Cuts off anything noted beyond the twelfth, as several stops could fall into the last clock
  // step. The line above has made sure that there are enough.
  Seen.resize(Expected.size());
  EXPECT_EQ(Expected, Seen);
}

TEST_F(AnimationDemosTest, SeriesTransitionStepsThroughTheStackingModes)
{
  // Without a gallery the caller frees the chart, after the demonstration.
  std::unique_ptr<TChart> C;
  TAnimationDemos Demos(nullptr);
  C.reset(Demos.PrepareAnimation(ClassInfoFor<TZuzAnimationTool>(), QStringLiteral("Series Transition")));
  ASSERT_NE(nullptr, C);
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
  // The demonstration plays from the moment it is built. Stopping it leaves the stacking mode to
  // the calls below, so no step is taken in between.
  Tool->Stop();
  TSeriesTransitionAnimation* T = nullptr;
  for (int32_t I = 0; I < Tool->GetAnimations().Count(); ++I)
    if (auto* A = dynamic_cast<TSeriesTransitionAnimation*>(Tool->GetAnimations()[I]))
      T = A;
  ASSERT_NE(nullptr, T);
  auto* Bars = dynamic_cast<TBarSeries*>(C->GetSeries(0));
  ASSERT_NE(nullptr, Bars);
  // Without a gallery no panel gives the chart its size, so the test does it before the
  // transitions begin.
  C->SetBounds(0, 0, 400, 300);
  std::vector<TMultiBar> Seen;
  // Seven calls for six modes: the last result has to equal the first, which shows the wrap. The
  // mode is read after the call, so it is the one being changed to.
  for (int I = 0; I < 7; ++I) {
    Demos.BeginSeriesTransition(T);
    Seen.push_back(Bars->MultiBar());
  }
  EXPECT_EQ((std::vector<TMultiBar>{mbStacked, mbStacked100, mbSideAll, mbSelfStack, mbNone, mbSide, mbStacked}), Seen);
}

// What each animation entry's chart sets up beyond its title and kinds:
// its 2D view, the series' look, and the timing of the animation it plays
// (a pause in the tool's list first where the entry has one).
TEST_F(AnimationDemosTest, EachEntrySetsUpItsChartAndItsAnimation)
{
  TAnimationClock Clock;
  // The animation of the entry's kind in the tool's list.
  const auto Played = [](TChart* C, const QString& Kind) -> TZuzAnimation* {
    // The first item in the chart's list has to be an animation tool. If it isn't, the loop is
    // skipped and null comes back, which the caller's assertion reports.
    auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
    for (int32_t I = 0; Tool && I < Tool->GetAnimations().Count(); ++I)
      if (Tool->GetAnimations()[I]->ClassName() == Kind)
        return Tool->GetAnimations()[I];
    return nullptr;
  };
  // Compares the exact class name, because a cast would also accept any class derived from
  // TZuzAnimation and take a real animation for the pause. Without a pause the result is -1, which
  // no duration in the rows equals.
  const auto PauseFirst = [](TChart* C) {
    auto* Tool = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(0));
    return Tool && Tool->GetAnimations().Count() > 0 &&
                   Tool->GetAnimations()[0]->ClassName() == QStringLiteral("TZuzAnimation")
               ? Tool->GetAnimations()[0]->Duration()
               : -1;
  };
  struct TRow {
    const char* Entry;
    const char* Kind;
    std::function<void(TChart*, TZuzAnimation*)> Check;
  };
  const TRow Rows[] = {
      {"Transform", "TTransformAnimation",
       [&](TChart* C, TZuzAnimation* A) {
         auto* T = dynamic_cast<TTransformAnimation*>(A);
         ASSERT_NE(nullptr, T);
         EXPECT_EQ(cpSeries, T->Target());
         EXPECT_EQ(750, T->Duration());
         EXPECT_EQ(400, T->MaxZoom());
         EXPECT_FALSE(T->Clip());
         EXPECT_EQ(tfIn, T->Fade());
         EXPECT_EQ(1500, PauseFirst(C));
       }},
      {"Random Points", "TRandomPointsAnimation",
       [](TChart* C, TZuzAnimation* A) {
         EXPECT_FALSE(C->View3D());
         EXPECT_TRUE(C->GetSeries(0)->ColorEachPoint());
         auto* Points = dynamic_cast<TCustomSeries*>(C->GetSeries(0));
         ASSERT_NE(nullptr, Points);
         EXPECT_EQ(psCircle, Points->Pointer()->Style());
         // The animation has to be tied to the series on show. The cast is unchecked, as the
         // animation was picked by its class name before.
         EXPECT_EQ(C->GetSeries(0), static_cast<TCustomAnimationChart*>(A)->Series());
       }},
      {"Rotate Chart", "TRotate3DAnimation",
       [](TChart* C, TZuzAnimation* A) {
         EXPECT_EQ(C->GetSeries(0), static_cast<TCustomAnimationChart*>(A)->Series());
       }},
      {"Progressive Lines", "TLineAnimation",
       [](TChart* C, TZuzAnimation* A) {
         EXPECT_FALSE(C->View3D());
         ASSERT_EQ(2, C->SeriesCount());
         EXPECT_EQ(QStringLiteral("TLineSeries"), C->GetSeries(1)->ClassName());
         // Asks the chart for its fourth default colour instead of naming it, so the check follows
         // the palette of the theme in use.
         EXPECT_EQ(C->GetDefaultColor(3), C->GetSeries(1)->SeriesColor());
         for (int32_t I = 0; I < 2; ++I) {
           SCOPED_TRACE(I);
           auto* L = dynamic_cast<TCustomSeries*>(C->GetSeries(I));
           ASSERT_NE(nullptr, L);
           EXPECT_EQ(3, L->Pen()->Width());
           EXPECT_EQ(dsCurve, L->DrawStyle());
         }
         EXPECT_EQ(3000, A->Duration());
         EXPECT_EQ(atSquare, A->Timing());
       }},
      {"Series Transition", "TSeriesTransitionAnimation",
       [&](TChart* C, TZuzAnimation* A) {
         ASSERT_EQ(2, C->SeriesCount());
         EXPECT_EQ(QStringLiteral("TBarSeries"), C->GetSeries(1)->ClassName());
         EXPECT_EQ(C->GetDefaultColor(3), C->GetSeries(1)->SeriesColor());
         EXPECT_EQ(300, A->Duration());
         EXPECT_EQ(atCubic, A->Timing());
         // The timing has two parts, the curve and the end at which it acts. Both are checked, as
         // the same cubic curve applied to another end would move the bars differently.
         EXPECT_EQ(atInOut, A->TimingStyle());
         EXPECT_EQ(2000, PauseFirst(C));
       }},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Entry);
    TChart* C = Choose(QString::fromLatin1(R.Entry));
    ASSERT_NE(nullptr, C);
    TZuzAnimation* A = Played(C, QString::fromLatin1(R.Kind));
    ASSERT_NE(nullptr, A);
    R.Check(C, A);
    // Lets the entry play for two steps before the next one takes its place, so that the change
    // happens in the middle of a run.
    Clock.Run(100, 50);
  }
}

// Paints two demonstrations and compares them with stored pictures. That needs everything random
// or dependent on size to be fixed first: both generators, the look and the chart's bounds.
TEST_F(GalleryDemosTest, DemonstrationsAsAUserSeesThem)
{
  TGoldenLook Look;
  for (const char* Kind : {"TColorBandTool", "TAnnotationTool"}) {
    SCOPED_TRACE(Kind);
    // Both generators are seeded inside the loop: this one for colours and positions, the next for
    // the series' sample values. Seeding once before the loop would make the second picture depend
    // on how many numbers the first one used.
    TToolDemosBase::Random().seed(7);
    ZuzSeedSampleValues(7);
    std::unique_ptr<TChart> C;
    TToolDemos Demos(nullptr);
    C.reset(Demos.Prepare(ZuzGetClass(QString::fromLatin1(Kind))));
    ASSERT_NE(nullptr, C);
    // The stored picture has one size, and the chart has no parent to take a size from.
    C->SetBounds(0, 0, 320, 240);
    std::unique_ptr<TBitmap> Picture = C->ZuzCreateBitmap();
    // The file name is put together from the class name, for example demo_TColorBandTool, so each
    // kind is compared with its own picture.
    EXPECT_GOLDEN(Picture->ImageData()->convertToFormat(QImage::Format_RGB32),
                  QStringLiteral("demo_") + QString::fromLatin1(Kind), 24, 300);
  }
}

} // namespace

// Clicks the button of both transposing demonstrations. They share a caption style but change
// different things: one swaps two coordinates inside a single series, the other changes how many
// series there are.
TEST_F(GalleryDemosTest, TransposeButtonsTurnTheirOwnDemonstrationsData)
{
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  // The grid demonstration's surface: the tool holds it and its X and Z
  // change places; the series demonstration turns its two bar series into
  // as many series as each had points.
  {
    const TClassInfo* K = ZuzGetClass(QStringLiteral("TGridTransposeTool"));
    ASSERT_NE(nullptr, K);
    Choose(G, EntryOfClass(G, K));
    TChart* C = ShownChart(G);
    ASSERT_NE(nullptr, C);
    auto* S = dynamic_cast<TCustom3DGridSeries*>(C->GetSeries(0));
    ASSERT_NE(nullptr, S);
    // The tool must hold this series, as the button reaches the data through the tool and not
    // through the chart.
    EXPECT_EQ(S, dynamic_cast<TGridTransposeTool*>(C->Tools().Items(0))->Series());
    EXPECT_TRUE(C->DepthAxis()->Visible());
    // A cell off the diagonal, so that swapping X and Z shows.
    int32_t At = 0;
    // Stops at the first cell whose X and Z differ. The test of the index comes first, so the
    // lists aren't read past their end when no such cell exists.
    while (At < S->Count() && S->XValues()->Value[At] == S->ZValues()->Value[At])
      ++At;
    ASSERT_LT(At, S->Count());
    // Copied before the click, since the lists are changed in place. A cell at X 1 and Z 3 has to
    // turn up afterwards at X 3 and Z 1 with the same height.
    const double X = S->XValues()->Value[At], Y = S->YValues()->Value[At], Z = S->ZValues()->Value[At];
    TButton* B = ButtonOf(C);
    ASSERT_NE(nullptr, B);
    EXPECT_EQ(QStringLiteral("&Transpose !"), B->Caption());
    B->Click();
    // Searches the whole series, as the points may be stored in another order after the swap. All
    // three values must match in one cell.
    bool Found = false;
    for (int32_t I = 0; I < S->Count() && !Found; ++I)
      Found = S->XValues()->Value[I] == Z && S->ZValues()->Value[I] == X && S->YValues()->Value[I] == Y;
    EXPECT_TRUE(Found);
  }
  {
    const TClassInfo* K = ZuzGetClass(QStringLiteral("TTransposeSeriesTool"));
    ASSERT_NE(nullptr, K);
    Choose(G, EntryOfClass(G, K));
    TChart* C = ShownChart(G);
    ASSERT_NE(nullptr, C);
    ASSERT_EQ(2, C->SeriesCount());
    // Read before the click, because the series it is read from may not be there afterwards. Two
    // series of n points become n series.
    const int32_t Points = C->GetSeries(0)->Count();
    ButtonOf(C)->Click();
    EXPECT_EQ(Points, C->SeriesCount());
  }
}

// The expand animation's own entry: a 2D line chart whose circle points
// swell under the mouse, with no button to press.
TEST_F(AnimationDemosTest, TheExpandDemonstrationSwellsCirclePointsOnHover)
{
  const int32_t Entry = EntryOfClass(*Gallery, ClassInfoFor<TExpandAnimation>());
  ASSERT_GE(Entry, 0);
  GalleryDemosTest::Choose(*Gallery, Entry);
  TChart* C = ShownChart(*Gallery);
  ASSERT_NE(nullptr, C);
  EXPECT_EQ(QStringLiteral("Move mouse over points to see animation"), C->Title()->Caption());
  EXPECT_FALSE(C->View3D());
  EXPECT_EQ(QStringLiteral("TLineSeries"), C->GetSeries(0)->ClassName());
  // Here the animation sits in the chart's list itself and not inside a player tool, so it is
  // fetched without going through a second list.
  ASSERT_EQ(1, C->Animations().Count());
  auto* E = dynamic_cast<TExpandAnimation*>(C->Animations().Get(0));
  ASSERT_NE(nullptr, E);
  EXPECT_EQ(cpSeriesPointer, E->Target());
  EXPECT_EQ(atMouseOver, E->Trigger());
  auto* L = dynamic_cast<TCustomSeries*>(C->GetSeries(0));
  ASSERT_NE(nullptr, L);
  EXPECT_TRUE(L->Pointer()->Visible());
  EXPECT_EQ(psCircle, L->Pointer()->Style());
  EXPECT_EQ(nullptr, ButtonOf(C));
  // Armed but at rest: the trigger is the mouse, and none has moved over a point yet.
  EXPECT_FALSE(E->Running());
}

// The drive buttons under the charts, clicked as a user does: each acts on
// the tool in its Tag. Recording turns "&Record Video !" into "&Stop" and
// back, whether the user stops it or the animation ends; playing takes the
// chosen file and switches its button off; the full-screen button leaves a
// hint how to come back and hides itself; the fade button starts the fade.
TEST_F(GalleryDemosTest, DriveButtonsActOnTheToolTheyCarry)
{
  // Declared first and so destroyed last: the folder is deleted after the gallery and its tools
  // are gone and have let go of the video file.
  QTemporaryDir Dir;
  const String Video = Dir.filePath(QStringLiteral("survey.avi"));
  std::vector<TFileDialogRequest> Asked;
  String Answer;
  // Keeps each request for later inspection and gives whatever the test has put into Answer. Both
  // are taken by reference, so a case can change the answer between two clicks.
  FileDialogExecute = [&](const TFileDialogRequest& R) {
    Asked.push_back(R);
    return Answer;
  };
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  G.FillTools();
  const auto Open = [&G](const char* Kind) {
    Choose(G, EntryOfClass(G, ZuzGetClass(QString::fromLatin1(Kind))));
    return ShownChart(G);
  };
  // Empties the list at the end, so each use speaks about the questions since the last one. The
  // flag tells the two dialogs apart: recording asks where to save, playing asks what to open.
  const auto ExpectAsked = [&Asked](bool Save) {
    ASSERT_EQ(1u, Asked.size());
    EXPECT_EQ(Save, Asked[0].Save);
    EXPECT_EQ(QStringLiteral("Avi Video files (*.avi)|*.avi"), Asked[0].Filter);
    EXPECT_EQ(QStringLiteral("avi"), Asked[0].DefaultExt);
    Asked.clear();
  };
  // The order of the rows matters: the first one writes the video file that the player's row then
  // opens.
  const struct {
    const char* Kind;
    std::function<void(TChart*, TZuzCustomTool*, TButton*)> Use;
  } Cases[] = {
      {"TVideoTool",
       [&](TChart* C, TZuzCustomTool* Tool, TButton* B) {
         auto* Recorder = dynamic_cast<TVideoTool*>(Tool);
         auto* Anim = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0));
         ASSERT_TRUE(Recorder && Anim);
         // Stopped by the user, then by the animation coming to its end.
         for (const bool ByTheUser : {true, false}) {
           SCOPED_TRACE(ByTheUser ? "stopped by the user" : "stopped by the animation");
           Answer = Video;
           B->Click();
           ExpectAsked(true);
           EXPECT_EQ(QStringLiteral("&Stop"), B->Caption());
           EXPECT_TRUE(Recorder->IsRecording());
           EXPECT_EQ(Video, Recorder->FileName());
           EXPECT_TRUE(Anim->Running());
           // Draws the chart once while recording, so that there is an image to go into the video.
           C->Repaint();
           if (ByTheUser) {
             // If the stopping click asked for a file by mistake, it would get a cancelled answer,
             // and the empty list below would catch the question.
             Answer = String();
             B->Click();
             EXPECT_TRUE(Asked.empty()) << "stopping asks for no file";
             // Stopping the recording is checked on the tool and the button; the animation is
             // brought to rest here as well, so the next round starts it anew.
             Anim->Stop();
           } else {
             Anim->Stop();
           }
           EXPECT_EQ(QStringLiteral("&Record Video !"), B->Caption());
           EXPECT_FALSE(Recorder->IsRecording());
         }
         // Checked after both rounds. An empty file would mean that the recorder was switched on
         // and off without writing anything.
         EXPECT_TRUE(QFileInfo(Video).size() > 0);
       }},
      {"TVideoPlayerTool",
       [&](TChart*, TZuzCustomTool* Tool, TButton* B) {
         auto* Player = dynamic_cast<TVideoPlayerTool*>(Tool);
         ASSERT_NE(nullptr, Player);
         Answer = Video;
         B->Click();
         ExpectAsked(false);
         EXPECT_FALSE(B->Enabled());
         EXPECT_EQ(Video, Player->FileName());
         EXPECT_TRUE(Player->Playing());
       }},
      {"TFullScreenTool",
       [&](TChart* C, TZuzCustomTool* Tool, TButton* B) {
         B->Click();
         EXPECT_TRUE(Tool->Active());
         EXPECT_EQ(QStringLiteral("Press ESC key or Alt + F4 to reset"), TitleOf(C));
         EXPECT_FALSE(B->Visible());
         // Leaves full-screen mode before the next row selects another kind, so that the chart
         // isn't freed while it covers the desktop.
         Tool->SetActive(false);
       }},
      {"TFaderTool",
       [&](TChart*, TZuzCustomTool* Tool, TButton* B) {
         auto* Fader = dynamic_cast<TFaderTool*>(Tool);
         ASSERT_NE(nullptr, Fader);
         // The fader has no timer until it is started, so null before the click and a running
         // timer after it show that the click made the difference.
         EXPECT_EQ(nullptr, Fader->Timer());
         B->Click();
         ASSERT_NE(nullptr, Fader->Timer());
         EXPECT_TRUE(Fader->Timer()->Enabled());
       }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Kind);
    TChart* C = Open(Case.Kind);
    ASSERT_NE(nullptr, C);
    TButton* B = ButtonOf(C);
    ASSERT_NE(nullptr, B);
    // Checked for each kind in the table before the button is used, since the handlers find their
    // tool through nothing but this value.
    EXPECT_EQ(reinterpret_cast<intptr_t>(static_cast<TObject*>(C->Tools().Items(0))), B->Tag());
    Case.Use(C, C->Tools().Items(0), B);
  }
}

// While the file dialog of "&Record Video !" or "&Play" waits, program code
// moves the gallery to another kind or frees the gallery: the chart, its
// tools, the button and the demonstration object go. The answer then
// records or plays nothing and touches none of them (valgrind shows a
// handler that does).
TEST_F(GalleryDemosTest, AFileChosenAfterTheDemonstrationWentDrivesNothing)
{
  // The two ways in which the demonstration can disappear. Each is tried with both buttons, so the
  // test runs four times, each with a gallery of its own.
  enum class TGoes { AnotherKindChosen, TheGallery };
  for (const char* Kind : {"TVideoTool", "TVideoPlayerTool"})
    for (const TGoes Goes : {TGoes::AnotherKindChosen, TGoes::TheGallery}) {
      SCOPED_TRACE(std::string(Kind) + (Goes == TGoes::TheGallery ? ", the gallery freed" : ", another kind chosen"));
      // Held by pointer, so the gallery can be freed from inside the dialog, while the button's
      // click is still on the call stack.
      auto G = std::make_unique<TZuzToolsGallery>(nullptr);
      G->AddTabs = false;
      G->Show();
      G->FillTools();
      const int32_t Entry = EntryOfClass(*G, ZuzGetClass(QString::fromLatin1(Kind)));
      Choose(*G, Entry);
      TButton* B = ButtonOf(ShownChart(*G));
      ASSERT_NE(nullptr, B);
      // The name the record button is given, to see that no recording
      // went into it.
      const auto Ask = [B] {
        // Stays empty when the dialog was one for opening a file, as the wrapper notes the names
        // of save requests alone. The check at the end allows for that.
        String Saved;
        // Read when the function runs, so the wrapper goes round whichever dialog function is in
        // force at that moment and passes its answer on unchanged.
        const auto Asked = FileDialogExecute;
        FileDialogExecute = [&Saved, Asked](const TFileDialogRequest& R) {
          const String Name = Asked(R);
          if (R.Save)
            Saved = Name;
          return Name;
        };
        B->Click();
        // Put back at once, as the wrapper refers to a local of this function. The button may be
        // freed by now, so nothing after the click touches it.
        FileDialogExecute = Asked;
        EXPECT_TRUE(Saved.isEmpty() || !QFileInfo::exists(Saved)) << "no recording started";
      };
      // The first function opens the dialog and the second runs while it waits. A count of one
      // shows that the dialog really was open when the demonstration went; with none, the test
      // would prove nothing.
      EXPECT_EQ(1, DialogsShownWhile(Ask, [&G, Goes, Entry] {
                  if (Goes == TGoes::TheGallery)
                    G.reset();
                  else
                    Choose(*G, Entry == 0 ? 1 : 0);
                }));
      // Applies when another kind was chosen. The gallery then has to show that kind's chart, so
      // the late answer hasn't brought the old one back or spoiled the new one.
      if (G) {
        TChart* Now = ShownChart(*G);
        ASSERT_NE(nullptr, Now);
        EXPECT_NE(ZuzGetClass(QString::fromLatin1(Kind))->ClassName(), Now->Tools().Items(0)->ClassName());
      }
    }
}
