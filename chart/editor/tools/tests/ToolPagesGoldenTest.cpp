// The tool pages as a user sees them, against golden pictures: the
// annotation page's Position sheet, the colour band page's Options sheet
// and the axis tool page. One fixed Qt style and pinned fonts make the
// pictures the same on every machine; a small tolerance absorbs the last
// bits of anti-aliasing.
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/tools/ToolEditorBases.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Timer.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int ToolPageTolerance = 24;
constexpr int ToolPageSlack = 150;

class ToolPagesGolden : public TEditorPagesGolden {
protected:
  ToolPagesGolden() : TEditorPagesGolden(340, 260) {}
};

TEST_F(ToolPagesGolden, AnnotationPositionSheet)
{
  auto* Tool = new TAnnotationTool(Chart.get());
  Tool->SetParentChart(Chart.get());
  Tool->SetText(QStringLiteral("Sounding 42"));
  Tool->Shape()->SetCustomPosition(true);
  Tool->SetLeft(60);
  Tool->SetTop(25);
  Tool->SetZ(3);
  auto* Page = Open<TAnnotationToolEdit>(Tool);
  while (Page->Timer1->Enabled())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Page->PageControl1->ClickTab(Page->TabPosition->TabIndex());
  EXPECT_GOLDEN(Shot(), QStringLiteral("annotation_position"), ToolPageTolerance, ToolPageSlack);
}

TEST_F(ToolPagesGolden, ColorBandOptionsSheet)
{
  auto* Band = new TColorBandTool(Chart.get());
  Band->SetAxis(Chart->LeftAxis());
  Band->SetStartValue(10);
  Band->SetEndValue(40);
  Band->SetTransparency(40);
  Band->SetColor(0x80C0FF);
  Open<TColorBandToolEditor>(Band);
  EXPECT_GOLDEN(Shot(), QStringLiteral("colorband_options"), ToolPageTolerance, ToolPageSlack);
}

TEST_F(ToolPagesGolden, AxisToolPage)
{
  auto Tool = std::make_unique<TZuzCustomToolAxis>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetAxis(Chart->BottomAxis());
  Open<TAxisToolEditor>(Tool.get());
  EXPECT_GOLDEN(Shot(), QStringLiteral("axis_tool_page"), ToolPageTolerance, ToolPageSlack);
}

} // namespace
