// The navigator's Edit, Post and Cancel on a chart grid: while the editor
// is open only Post and Cancel are offered; Post writes the typed value,
// Cancel leaves the point as it was.
#include "EditorTestSupport.h"

#include "chart/editor/ChartGrid.h"
#include "chart/editor/ZuzNavigator.h"
#include "chart/series/LineSeries.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/tests/QtTestApp.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

TEST(ChartGridNavigatorEdit, EditPostAndCancel)
{
  EnsureQtApplication();
  TEditorChart Chart;
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(40, 40, 420, 300);
  auto* Grid = new TChartGrid(Form.get());
  Grid->SetParent(Form.get());
  Grid->SetBounds(0, 30, 400, 240);
  auto* Nav = new TChartGridNavigator(Form.get());
  Nav->SetParent(Form.get());
  Nav->SetGrid(Grid);
  Grid->SetChart(&Chart);
  Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  // The line's Y column, point 1.
  Grid->SetCol(2);
  Grid->SetRow(Grid->FirstRowNum() + 1);
  const double Before = Chart.Line->YValue(1);
  Nav->BtnClick(nbEdit);
  ASSERT_TRUE(Grid->EditorMode());
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  EXPECT_TRUE(Nav->Buttons[nbPost]->Enabled());
  EXPECT_TRUE(Nav->Buttons[nbCancel]->Enabled());
  EXPECT_FALSE(Nav->Buttons[nbInsert]->Enabled());
  EXPECT_FALSE(Nav->Buttons[nbDelete]->Enabled());
  EXPECT_FALSE(Nav->Buttons[nbEdit]->Enabled());
  Grid->InplaceEditor()->SetText(QStringLiteral("42"));
  Nav->BtnClick(nbPost);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_NE(Before, 42);
  EXPECT_EQ(Chart.Line->YValue(1), 42);
  EXPECT_FALSE(Nav->Buttons[nbPost]->Enabled());
  EXPECT_TRUE(Nav->Buttons[nbEdit]->Enabled());
  Nav->BtnClick(nbEdit);
  ASSERT_TRUE(Grid->EditorMode());
  Grid->InplaceEditor()->SetText(QStringLiteral("77"));
  Nav->BtnClick(nbCancel);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Chart.Line->YValue(1), 42);
  Grid->SetChart(nullptr);
}
