#pragma once
// What the mouse tests of a shown grid share: the grid on a form of its
// own, shown and active, with the keyboard on its first data cell, and
// the viewport that the mouse events reach.
#include "grid/core/ZurEvoderOzod.h"
#include "grid/core/tests/GuiInput.h"
#include "platform/Forms.h"

#include <QAbstractScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class TShownGridTest : public ::testing::Test {
protected:
  // A grid of Cols x Rows cells (one fixed row and column), columns of 70
  // pixels and rows of 26, filling 500 x 260 of a 520 x 300 form at
  // (30, 30); not shown yet.
  void PlaceGrid(int32_t Cols, int32_t Rows)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 520, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 500, 260);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetDefaultColWidth(70);
    G->SetDefaultRowHeight(26);
  }
  // The form shown and active, the grid focused on cell (1, 1), and what
  // that brought about run.
  void ShowFocused()
  {
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    G->FocusCell(1, 1);
    PumpInput();
  }
  QWidget* View() const { return qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }

  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};
