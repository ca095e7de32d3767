// The grid drop-down as a cell editor of a grid: it opens on the item of
// the cell's text, Alt+Down opens its list, Down validates and moves on,
// Escape puts the cell's text back.
#include "grid/griddropdown/GridRurGridDropDown.h"

#include "grid/base/GridBehaviour.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void PumpRurGridCells()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

void KeyToRurGridCell(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
{
  QWidget* W = QApplication::focusWidget();
  ASSERT_NE(W, nullptr);
  QTest::keyClick(W, K, M);
  PumpRurGridCells();
}

// Column 1 edits with the grid drop-down, whose items are filled when the
// editor is shown.
class GridRurGridCells : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    UseGridRurGridDropDownEditor();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 460, 260);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 440, 220);
    G->SetColCount(3);
    G->SetRowCount(5);
    G->SetDefaultColWidth(120);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    G->SetCells(1, 1, QStringLiteral("Plum"));
    G->SetCells(1, 2, QString());
    G->SetCells(1, 3, QStringLiteral("Apple"));
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      AEditor = ACol == 1 ? edRurGridDropDown : edNormal;
    };
    G->OnGetEditorProp = [this](TObject*, int32_t, int32_t, TEditLink*) {
      auto* E = Editor();
      if (!E || E->Items()->Count() > 0)
        return;
      E->SetUseItems(true);
      E->Columns()->Add()->SetHeader(QStringLiteral("Name"));
      for (const char* Name : {"Pear", "Apple", "Plum"})
        E->Items()->Add()->Text()->Add(QString::fromLatin1(Name));
    };
    G->OnCellValidate = [this](TObject*, int32_t ACol, int32_t ARow, String& Value, bool&) {
      Log.push_back("validate " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value.toStdString());
    };
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpRurGridCells();
  }
  void TearDown() override { RegisterGridDropDownEditors(nullptr); }
  TGridRurGridDropDown* Editor() { return dynamic_cast<TGridRurGridDropDown*>(G->DropDownEditor(edRurGridDropDown)); }
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpRurGridCells();
    Log.clear();
    KeyToRurGridCell(Qt::Key_F2);
  }

  std::vector<std::string> Log;
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

TEST_F(GridRurGridCells, OpensOnTheItemOfTheCellsText)
{
  struct Case {
    int32_t Row;
    int32_t Index;
    const char* Text;
  };
  // An empty cell starts on the first item and stays empty.
  const Case Cases[] = {{1, 2, "Plum"}, {2, 0, ""}, {3, 1, "Apple"}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Row);
    Edit(1, C.Row);
    TGridRurGridDropDown* E = Editor();
    ASSERT_NE(E, nullptr);
    ASSERT_TRUE(E->Visible());
    EXPECT_EQ(E->ClassName(), QStringLiteral("TGridRurGridDropDown"));
    EXPECT_EQ(E->ItemIndex(), C.Index);
    EXPECT_EQ(E->GetText(), QString::fromLatin1(C.Text));
    ASSERT_NE(E->GetRurGrid(), nullptr);
    EXPECT_TRUE(E->GetRurGrid()->FixedRowAlways());
    KeyToRurGridCell(Qt::Key_Escape);
    EXPECT_FALSE(E->Visible());
    EXPECT_EQ(G->Cells(1, C.Row), QString::fromLatin1(C.Text));
  }
}

TEST_F(GridRurGridCells, AltDownOpensDownValidatesAndMovesOn)
{
  Edit(1, 1);
  TGridRurGridDropDown* E = Editor();
  ASSERT_NE(E, nullptr);
  KeyToRurGridCell(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(E->DroppedDown());
  EXPECT_TRUE(E->Visible());
  EXPECT_TRUE(Log.empty());
  E->SetTextDirect(QStringLiteral("Pear"));
  E->HideDropDown(false);
  E->SetFocus();
  PumpRurGridCells();
  KeyToRurGridCell(Qt::Key_Down);
  EXPECT_EQ(Log, (std::vector<std::string>{"validate 1,1 Pear"}));
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(G->Cells(1, 1), QStringLiteral("Pear"));
  EXPECT_EQ(G->Row(), 2);
}

// The cell's item is loaded before the list opens, and the list's first row
// shows another (Pear): opening and closing the list without moving a row
// leaves the cell as it was.
TEST_F(GridRurGridCells, OpeningAndClosingTheListKeepsTheCellsItem)
{
  struct Case {
    int32_t Row;
    int32_t Index;
    const char* Text;
  };
  const Case Cases[] = {{1, 2, "Plum"}, {3, 1, "Apple"}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Row);
    Edit(1, C.Row);
    TGridRurGridDropDown* E = Editor();
    ASSERT_NE(E, nullptr);
    KeyToRurGridCell(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(E->DroppedDown());
    KeyToRurGridCell(Qt::Key_Up, Qt::AltModifier);
    ASSERT_FALSE(E->DroppedDown());
    EXPECT_EQ(E->ItemIndex(), C.Index);
    EXPECT_EQ(E->GetText(), QString::fromLatin1(C.Text));
    KeyToRurGridCell(Qt::Key_Down);
    EXPECT_FALSE(E->Visible());
    EXPECT_EQ(G->Cells(1, C.Row), QString::fromLatin1(C.Text));
  }
}
