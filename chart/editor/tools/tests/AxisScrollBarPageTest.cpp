// The axis scroll bar page: the axis list shows and sets the scroll bar's
// own axis, and resizing and margin are written at once.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxes.h"
#include "chart/editor/EditorForms.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/editor/tools/AxisScrollBarPage.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

class AxisScrollBarPageTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(360, 300);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(AxisScrollBarPageTest, ListsAndSetsItsOwnAxis)
{
  auto* T = new TAxisScrollBarTool(Chart.get());
  T->SetParentChart(Chart.get());
  T->SetAxis(Chart->BottomAxis());
  const QByteArray Before = Chart->Stream();
  auto* Page = new TAxisScrollBarEditor(Host->Form());
  AddFormTo(Page, Host->AddClientPage(), T);
  EXPECT_EQ(Before, Chart->Stream());
  EXPECT_EQ(QStringLiteral("Axis ScrollBar"), Page->Caption());
  EXPECT_EQ(QStringLiteral("Bottom Axis"), Page->CBAxis->CurrentItem());
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
  ChooseItem(Page->CBAxis, 1);
  EXPECT_EQ(Chart->LeftAxis(), T->Axis());
  ToggleCheck(Page->CBAllowResize);
  EXPECT_EQ(Page->CBAllowResize->Checked(), T->AllowResize());
  TypeIntoEdit(Page->EMargin, QStringLiteral("40"));
  EXPECT_EQ(40, T->Margin());
  // The scroll bar's format page is embedded once, edits this tool and
  // shows no thumb size, which the axis scroll bar sizes itself.
  for (int Round = 0; Round < 2; ++Round) {
    Page->PageControl1->ClickTab(1);
    Page->PageControl1->ClickTab(0);
  }
  ASSERT_NE(nullptr, Page->IEditor);
  EXPECT_EQ(1, Page->TabFormat->ControlCount());
  EXPECT_EQ(reinterpret_cast<intptr_t>(static_cast<TObject*>(T)), Page->IEditor->Tag());
  EXPECT_FALSE(Page->IEditor->EThumbSize->Visible());
  EXPECT_FALSE(Page->IEditor->UDThumbSize->Visible());
  EXPECT_FALSE(Page->IEditor->LThumbSize->Visible());
}

TEST_F(AxisScrollBarPageTest, AllAxesKeepsTheBarInItsChartOnItsAxis)
{
  // A scroll bar scrolls one axis: "(all)" must not take it out of its
  // chart (its own setter moves it to the chart of the axis given, none).
  auto* T = new TAxisScrollBarTool(Chart.get());
  T->SetParentChart(Chart.get());
  T->SetAxis(Chart->LeftAxis());
  auto* Page = new TAxisScrollBarEditor(Host->Form());
  AddFormTo(Page, Host->AddClientPage(), T);
  ChooseItem(Page->CBAxis, 0);
  EXPECT_EQ(Chart.get(), T->ParentChart());
  EXPECT_EQ(0, Chart->Tools().IndexOf(T));
  EXPECT_EQ(Chart->LeftAxis(), T->Axis());
  EXPECT_EQ(QStringLiteral("Left Axis"), Page->CBAxis->CurrentItem());
}

TEST_F(AxisScrollBarPageTest, AToolFreedWhileItsPageLivesIsForgotten)
{
  auto* T = new TAxisScrollBarTool(Chart.get());
  T->SetParentChart(Chart.get());
  T->SetAxis(Chart->BottomAxis());
  auto* Page = new TAxisScrollBarEditor(Host->Form());
  AddFormTo(Page, Host->AddClientPage(), T);
  Page->PageControl1->ClickTab(1);
  ASSERT_EQ(1, Page->TabFormat->ControlCount());
  delete T;
  // The format page edited the freed scroll bar: it went with it.
  EXPECT_EQ(nullptr, Page->IEditor);
  EXPECT_EQ(0, Page->TabFormat->ControlCount());
  Page->PageControl1->ClickTab(0);
  Page->PageControl1->ClickTab(1);
  EXPECT_EQ(0, Page->TabFormat->ControlCount());
  const QByteArray Before = Chart->Stream();
  ToggleCheck(Page->CBAllowResize);
  TypeIntoEdit(Page->EMargin, QStringLiteral("40"));
  EXPECT_EQ(Before, Chart->Stream());
}

} // namespace
