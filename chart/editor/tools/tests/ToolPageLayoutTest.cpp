// The controls a tool page places cover none of one another, and the
// captions of its check boxes, radio items and chart buttons show whole, on
// every sheet: a chart button's caption run under its pen or colour symbol
// reads as part of the symbol. The part editors a page embeds lay out their
// own controls and are left to their own tests.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/tools/SubChartPages.h"
#include "chart/editor/tools/ToolEditorBases.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/TreeView.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// What Find reports on the page of the tool of class Kind, opened as the
// tools editor opens it, and on each of its sheets as a user opens them.
QStringList FoundOnEveryToolSheet(const char* Kind,
                                  const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  EnsureQtApplication();
  auto Chart = std::make_unique<TEditorChart>();
  TObject* Tool = nullptr;
  for (const TKind& K : ToolKinds())
    if (K.Name == QLatin1String(Kind))
      Tool = K.Make(Chart.get());
  const TClassInfo* PageClass = Tool ? ZuzGetClass(EditorClassOf(Tool)) : nullptr;
  if (!PageClass)
    return {QStringLiteral("no page")};
  TEditorHost Host(640, 480);
  auto* Page = dynamic_cast<TForm*>(PageClass->CreateComponent(Host.Form()));
  if (!Page)
    return {QStringLiteral("no page")};
  Page->SetAlign(alClient);
  AddFormTo(Page, Host.AddClientPage(), Tool);
  QTest::qWait(5);
  const QStringList Found = FoundOnEverySheet(Page, Find);
  delete Page;
  return Found;
}

class ToolPageLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolPageLayoutTest, ThePagesOwnControlsCoverNoneOfOneAnother)
{
  const QStringList Found = FoundOnEveryToolSheet(GetParam(), ControlsCoveringOneAnother);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ToolPageLayoutTest, ThePagesCaptionsShowWhole)
{
  const QStringList Found = FoundOnEveryToolSheet(GetParam(), CutShortCaptions);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// Whichever item of a list is chosen, the closed list shows it whole.
TEST_P(ToolPageLayoutTest, ThePagesListsShowEachItemWhole)
{
  const QStringList Found = FoundOnEveryToolSheet(GetParam(), CutShortListItems);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// Each caption's accelerator key leads into the control it names.
TEST_P(ToolPageLayoutTest, EveryCaptionsAcceleratorLeadsIntoAControl)
{
  const QStringList Found = FoundOnEveryToolSheet(GetParam(), AcceleratorsLeadingNowhere);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The Fibonacci tool's page, the pages of the tools on plain forms, the
// annotation tool's page and those of the annotation-like tools, the
// pages of the tools on one axis and the colour line and band pages.
const char* const LaidOutTools[] = {
    "TFibonacciTool", "TRotateTool", "TGridTransposeTool", "TTransposeSeriesTool", "TPieTool", "TSelectorTool",
    "TZuzCombo", "TArrowTool", "TDataTableTool", "TLegendScrollBar", "TAnnotationTool", "TPageNumTool",
    "TCustomLegendTool", "TBannerTool", "TLinkTool", "TRepaintMonitor", "TAxisArrowTool", "TGridBandTool",
    "TAxisBreaksTool", "TAxisScrollTool", "TAxisScrollBarTool", "TColorLineTool", "TColorBandTool", "TSeriesStatsTool",
    "TFrameTool",
    // The pages of the tools that point at one series, of the band, region,
    // legend and surface tools, the clustering page and the sub-chart and
    // scroll pager pages.
    "TCursorTool", "TDrawLineTool", "TNearestTool", "TMarksTipTool", "TDragMarksTool", "TDragPointTool", "TGanttTool",
    "TChartImageTool", "TSeriesBandTool", "TSeriesRegionTool", "TExtraLegendTool", "TSurfaceNearestTool",
    "TLegendPaletteTool", "TClusteringTool", "TSubChartTool", "TScrollPagerTool"};

INSTANTIATE_TEST_SUITE_P(Tool, ToolPageLayoutTest, ::testing::ValuesIn(LaidOutTools),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// The chart editor as it opens, on a chart holding one tool of class Kind
// (a sub-chart tool given two small charts, so that its sheets show), with
// the tool's page on its tools sheet: the page's own controls, and those of
// the tool pages it embeds, that stand out of the panel showing the page,
// as opened and on every sheet a user opens. Out there a control is cut
// off or out of reach. The part editors a page embeds (pens, brushes,
// legends, axes, the chart editor) lay out their own controls and are left
// to their own tests.
QStringList OutOfTheEditorsToolPanel(const char* Kind)
{
  EnsureQtApplication();
  TEditorChart Chart;
  TObject* Made = nullptr;
  for (const TKind& K : ToolKinds())
    if (K.Name == QLatin1String(Kind))
      Made = K.Make(&Chart);
  auto* Tool = dynamic_cast<TZuzCustomTool*>(Made);
  if (!Tool)
    return {QStringLiteral("no tool")};
  if (auto* Sub = dynamic_cast<TSubChartTool*>(Tool))
    for (int32_t I = 0; I < 2; ++I)
      Sub->Charts()->Add();
  std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, &Chart));
  Editor->TheTool = Tool;
  Editor->Show();
  QTest::qWait(5);
  auto* Page = Editor->FTools ? dynamic_cast<TWinControl*>(Editor->FTools->IEditor) : nullptr;
  if (!Page)
    return {QStringLiteral("no page")};
  // The pages of the tools a page embeds are part of what it shows.
  const auto ToolPage = [](TControl* C) {
    return dynamic_cast<TSeriesToolEditor*>(C) || dynamic_cast<TAxisToolEditor*>(C) ||
           dynamic_cast<TSubChartEditor*>(C);
  };
  return OutOfSightOnEverySheet(Editor.get(), Page, QString(), {ToolPage, {}});
}

class ToolPageInTheEditorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolPageInTheEditorTest, EveryControlShowsInsideTheEditorAtItsOpeningSize)
{
  const QStringList Found = OutOfTheEditorsToolPanel(GetParam());
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The pages of the tools that point at one series, of the band, region,
// legend and surface tools, the clustering page, and the sub-chart and
// scroll pager pages with the pages they embed.
const char* const EditorSizedTools[] = {
    "TCursorTool",        "TDrawLineTool",     "TNearestTool",     "TMarksTipTool",
    "TDragMarksTool",     "TDragPointTool",    "TGanttTool",       "TChartImageTool",
    "TSeriesBandTool",    "TSeriesRegionTool", "TExtraLegendTool", "TSurfaceNearestTool",
    "TLegendPaletteTool", "TClusteringTool",   "TSubChartTool",    "TScrollPagerTool"};

INSTANTIATE_TEST_SUITE_P(Tool, ToolPageInTheEditorTest, ::testing::ValuesIn(EditorSizedTools),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// What Find reports on every sheet of the page of every tool the tools
// gallery offers.
QStringList FoundOnEveryToolsPage(const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  QStringList Found;
  for (const TKind& K : ToolKinds()) {
    const QByteArray Name = String(K.Name).toLatin1();
    for (const QString& F : FoundOnEveryToolSheet(Name.constData(), Find))
      if (F != QLatin1String("no page"))
        Found << K.Name + QLatin1Char(' ') + F;
  }
  return Found;
}

// A caption's accelerator leads into the control it names (the keyboard
// user's only way there without the mouse).
TEST(ToolPageAccelerators, EveryToolsPageLeadsEachCaptionIntoAControl)
{
  const QStringList Found = FoundOnEveryToolsPage(AcceleratorsLeadingNowhere);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// A group's controls stand inside its frame, under its caption.
TEST(ToolPageGroups, EveryToolsPageHoldsItsGroupsControlsInside)
{
  const QStringList Found = FoundOnEveryToolsPage(ControlsOutOfTheirGroups);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
