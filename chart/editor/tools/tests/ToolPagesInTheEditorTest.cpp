// A tool's page as the user meets it: in the chart editor's tools page,
// the editor at the size it opens with. Each control the page places
// itself, and each row of the text box page on its "Text" sheet, shows
// whole there, on every sheet; the part editors embedded further (format,
// brush, pen, pointer) lay out their own controls and are left to their
// own tests.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/TreeView.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The text box page that the annotation pages show on their "Text" sheet,
// with the margins page on its own sheet: the user meets its rows as part
// of the tool's page. Its "Format" sheet holds the shape's part editors.
bool TextBoxPage(const TControl* C)
{
  return dynamic_cast<const TTextShapeEditor*>(C) || C->ClassName() == QLatin1String("TMarginsEditor");
}

bool ThePartEditorsOfATextBox(const TControl* C)
{
  const auto* Sheet = dynamic_cast<const TTabSheet*>(C);
  const auto* Page = Sheet ? dynamic_cast<const TTextShapeEditor*>(Sheet->Owner()) : nullptr;
  return Page && Sheet == Page->TabFormat;
}

class ToolPagesInTheEditorTest : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override { StartChartEditorWithSeriesPages(); }
  void TearDown() override { QFile::remove(ZuzEditorOptionsFile()); }
};

TEST_P(ToolPagesInTheEditorTest, ThePagesOwnControlsShowWholeAtTheEditorsOpeningSize)
{
  auto Chart = std::make_unique<TEditorChart>();
  TZuzCustomTool* Tool = nullptr;
  for (const TKind& K : ToolKinds())
    if (K.Name == QLatin1String(GetParam()))
      Tool = dynamic_cast<TZuzCustomTool*>(K.Make(Chart.get()));
  ASSERT_NE(Tool, nullptr);
  std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, Chart.get()));
  Editor->Tree->SetVisible(false);
  Editor->Show();
  Editor->MainPage->ClickTab(Editor->TabTools->TabIndex());
  TFormZuzTools* Tools = Editor->FTools;
  ASSERT_NE(Tools, nullptr);
  const int32_t Row = Tools->LBTools->Items()->IndexOfObject(Tool);
  ASSERT_GE(Row, 0);
  Tools->LBTools->ClickItem(Row);
  TForm* Page = Tools->IEditor;
  ASSERT_NE(Page, nullptr);
  const QStringList Found =
      OutOfSightOnEverySheet(Editor.get(), Page, QString(), {TextBoxPage, ThePartEditorsOfATextBox});
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The base page of the tools on one series, the annotation tool's page
// (also the rectangle tool's) and the pages derived from it, the Fibonacci
// tool's, those of the tools on one axis, the colour line and band pages,
// the series statistics and frame pages.
const char* const ToolsOnTheirPages[] = {
    "TClipSeriesTool", "TAnnotationTool",    "TRectangleTool", "TPageNumTool",   "TCustomLegendTool", "TBannerTool",
    "TLinkTool",       "TRepaintMonitor",    "TFibonacciTool", "TAxisArrowTool", "TGridBandTool",     "TAxisBreaksTool",
    "TAxisScrollTool", "TAxisScrollBarTool", "TColorLineTool", "TColorBandTool", "TSeriesStatsTool",  "TFrameTool"};

INSTANTIATE_TEST_SUITE_P(Tool, ToolPagesInTheEditorTest, ::testing::ValuesIn(ToolsOnTheirPages),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param); });

} // namespace
