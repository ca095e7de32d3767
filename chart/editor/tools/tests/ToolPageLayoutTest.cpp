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
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/TreeView.h"

#include <QTest>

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
    "TFibonacciTool",     "TRotateTool",    "TGridTransposeTool", "TTransposeSeriesTool", "TPieTool",
    "TSelectorTool",      "TZuzCombo",      "TArrowTool",         "TDataTableTool",       "TLegendScrollBar",
    "TAnnotationTool",    "TPageNumTool",   "TCustomLegendTool",  "TBannerTool",          "TLinkTool",
    "TRepaintMonitor",    "TAxisArrowTool", "TGridBandTool",      "TAxisBreaksTool",      "TAxisScrollTool",
    "TAxisScrollBarTool", "TColorLineTool", "TColorBandTool"};

INSTANTIATE_TEST_SUITE_P(Tool, ToolPageLayoutTest, ::testing::ValuesIn(LaidOutTools),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// The page's own controls cut off by its client area or by the sheet they
// are on, the sheets shown of its tab controls searched in turn; the part
// editors it embeds are left to their own tests.
QStringList OwnControlsCut(TWinControl* Page, const QString& Path)
{
  QStringList Found = ControlsCutByTheirSheet(Page, Page, Path, false);
  std::function<void(TWinControl*)> Sheets = [&](TWinControl* Parent) {
    for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
      auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I));
      if (!W || !W->Showing() || dynamic_cast<TCustomForm*>(W))
        continue;
      auto* Pages = dynamic_cast<TPageControl*>(W);
      TWinControl* Next = Pages ? Pages->ActivePage() : W;
      if (!Next)
        continue;
      if (Pages)
        Found += ControlsCutByTheirSheet(Next, Next, Path, false);
      Sheets(Next);
    }
  };
  Sheets(Page);
  return Found;
}

class ToolPageInTheEditorTest : public ::testing::TestWithParam<const char*> {};

// The chart editor at the size it opens with, on the tool: every sheet of
// the tool's page shows each of the page's own controls whole.
TEST_P(ToolPageInTheEditorTest, ShowsItsOwnControlsWholeAtTheEditorsOpeningSize)
{
  EnsureQtApplication();
  auto Chart = std::make_unique<TEditorChart>();
  TZuzCustomTool* Tool = nullptr;
  for (const TKind& K : ToolKinds())
    if (K.Name == QLatin1String(GetParam()))
      Tool = dynamic_cast<TZuzCustomTool*>(K.Make(Chart.get()));
  ASSERT_NE(Tool, nullptr);
  std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, Chart.get()));
  Editor->Tree->SetVisible(false);
  Editor->TheTool = Tool;
  Editor->Show();
  QTest::qWait(5);
  ASSERT_NE(Editor->FTools, nullptr);
  TForm* Page = Editor->FTools->IEditor;
  ASSERT_NE(Page, nullptr);
  const QStringList Found = FoundOnEverySheet(Page, OwnControlsCut);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The Fibonacci tool's page and the pages of the tools on one axis.
const char* const ToolsShownWholeInTheEditor[] = {"TFibonacciTool",  "TAxisArrowTool",  "TGridBandTool",
                                                  "TAxisBreaksTool", "TAxisScrollTool", "TAxisScrollBarTool",
                                                  "TColorLineTool",  "TColorBandTool"};

INSTANTIATE_TEST_SUITE_P(Tool, ToolPageInTheEditorTest, ::testing::ValuesIn(ToolsShownWholeInTheEditor),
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
