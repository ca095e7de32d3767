// The drop-down pickers as the grid's cell editors: which keys open the
// window and which end the edit, validation, a pending calculation on
// Return, Escape in an open list.
// Compiled on its own: the grid's and the pickers' declarations do not
// meet; the editors are reached as controls and through the registration.
#include "grid/dropdown/GridDropDownsUse.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridDropDownLink.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/tests/QtTestApp.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs both queues several times, because handling a message can post a Qt event and the other way
// round. The count is fixed, so a chain of more than three rounds would not be finished on return.
void PumpDropDowns()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

// Column 1 edits with a track bar, 2 with a calculator, 3 with a list, 4
// with a memo.
class GridDropDowns : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    UseGridDropDownEditors();
    // Order matters in this set-up: the application and the registration come first, then the form
    // and grid, and focus is given only once the window is active.
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(5);
    G->SetRowCount(5);
    G->SetDefaultColWidth(100);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < 5; ++R) {
      G->SetCells(1, R, QStringLiteral("6"));
      G->SetCells(2, R, QStringLiteral("7"));
      G->SetCells(3, R, QStringLiteral("beta"));
      G->SetCells(4, R, QStringLiteral("note"));
    }
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      // Indexed by column without a range check. The five entries match SetColCount(5), so a
      // further column needs a further entry here.
      const TEditorType Kinds[] = {edNormal, edTrackbarDropDown, edCalculatorDropDown, edGridDropDown,
                                   edMemoDropDown};
      AEditor = Kinds[ACol];
    };
    // Logs each validation with its cell and value, then refuses exactly "7" in any column. That
    // includes the "7" which the loop above puts into column 2.
    G->OnCellValidate = [this](TObject*, int32_t ACol, int32_t ARow, String& Value, bool& Valid) {
      Log.push_back("validate " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value.toStdString());
      Valid = Value != QStringLiteral("7");
    };
    Form->Show();
    // Key sends its presses to the application's focus widget, which is null while no window of
    // the application is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpDropDowns();
  }
  void TearDown() override { RegisterGridDropDownEditors(nullptr); }
  // Sends the key to whichever widget has the focus, as a real key press would go, and then pumps
  // so that the caller can check the result at once. A failed assert leaves only this function,
  // not the calling test.
  static void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
  {
    QWidget* W = QApplication::focusWidget();
    ASSERT_NE(W, nullptr);
    QTest::keyClick(W, K, M);
    PumpDropDowns();
  }
  static void TypeIntoFocus(const char* Text)
  {
    // The focus widget is looked up again for each character, since handling one key may move the
    // focus.
    for (const char* P = Text; *P; ++P) {
      QTest::keyClick(QApplication::focusWidget(), *P);
      PumpDropDowns();
    }
  }
  // The log is cleared after the move to the cell and before F2, so it holds only what the edit
  // itself causes.
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpDropDowns();
    Log.clear();
    Key(Qt::Key_F2);
  }
  TWinControl* Editor(TEditorType Kind) { return G->DropDownEditor(Kind); }
  static bool Dropped(TWinControl* E) { return GridDropDownEditors()->DroppedDown(E); }
  static String TextOf(TEditorType Kind, TWinControl* E) { return GridDropDownEditors()->EditorText(Kind, E); }

  std::vector<std::string> Log;
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

TEST_F(GridDropDowns, AltDownOpensAndDownEndsTheEdit)
{
  Edit(1, 2);
  TWinControl* E = Editor(edTrackbarDropDown);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->ClassName(), QStringLiteral("TGridTrackbarDropDown"));
  ASSERT_TRUE(E->Visible());
  EXPECT_EQ(TextOf(edTrackbarDropDown, E), QStringLiteral("6"));
  // With Alt the key opens the window and must do nothing else: the edit goes on, the row stays 2
  // and nothing is validated.
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(Dropped(E));
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(G->Row(), 2);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GridDropDowns, DownValidatesEndsTheEditAndMovesDown)
{
  Edit(1, 2);
  auto* E = dynamic_cast<TCustomEdit*>(Editor(edTrackbarDropDown));
  ASSERT_NE(E, nullptr);
  // The text is set directly, so Down is the only key the editor gets. It must validate once with
  // the new value, store it and move from row 2 to 3.
  E->SetText(QStringLiteral("5"));
  Key(Qt::Key_Down);
  EXPECT_EQ(Log, (std::vector<std::string>{"validate 1,2 5"}));
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(G->Row(), 3);
  EXPECT_EQ(G->Cells(1, 2), QStringLiteral("5"));
}

TEST_F(GridDropDowns, ReturnStoresThePendingCalculation)
{
  Edit(2, 2);
  TWinControl* C = Editor(edCalculatorDropDown);
  ASSERT_NE(C, nullptr);
  ASSERT_TRUE(C->Visible());
  // The editor starts with the cell's 7, so the keys make 7 + 8. No equals key is pressed: Return
  // has to finish the sum before the value is validated and stored.
  Key(Qt::Key_Plus);
  Key(Qt::Key_8);
  Key(Qt::Key_Return);
  // The calculator shows its result with its two decimals.
  EXPECT_EQ(G->Cells(2, 2), QStringLiteral("15.00"));
  EXPECT_FALSE(C->Visible());
}

TEST_F(GridDropDowns, RefusedValueKeepsTheEditorWithTheTextSelected)
{
  Edit(1, 3);
  auto* E = dynamic_cast<TCustomEdit*>(Editor(edTrackbarDropDown));
  ASSERT_NE(E, nullptr);
  // This is the value that the validator refuses. After Return the selection runs from 0 with
  // length 1, which is the whole one-character text, so typing would replace it.
  E->SetText(QStringLiteral("7"));
  Key(Qt::Key_Return);
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(E->SelStart(), 0);
  EXPECT_EQ(E->SelLength(), 1);
  // Tab is tried on the same refused text. The editor stays again, but now with the caret behind
  // the "7" and nothing selected.
  G->SetOptions(G->Options() | GridOptionBit(goTabs));
  Key(Qt::Key_Tab);
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(E->SelStart(), 1);
  EXPECT_EQ(E->SelLength(), 0);
  // Leaves without storing, so the cell still has the "6" from the set-up.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(G->Cells(1, 3), QStringLiteral("6"));
}

TEST_F(GridDropDowns, EscapeClosesTheEditorAndKeepsTheCell)
{
  Edit(4, 2);
  TWinControl* M = Editor(edMemoDropDown);
  ASSERT_NE(M, nullptr);
  // Typed first so that there is a change for Escape to discard.
  TypeIntoFocus("xy");
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(Dropped(M));
  // Sent to the editor's own widget instead of through Key, because the focus may be elsewhere
  // while the window is open. This single Escape must end the whole edit, not just close the
  // window.
  QTest::keyClick(M->Handle(), Qt::Key_Escape);
  PumpDropDowns();
  EXPECT_FALSE(M->Visible());
  EXPECT_EQ(G->Cells(4, 2), QStringLiteral("note"));
}
