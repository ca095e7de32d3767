/*
 * Sends key events to a real grid window, or calls AdvanceEdit directly, and checks where the
 * cursor lands, whether the text editor is open and what the cells hold. The fixture builds a form
 * with a small numbered grid; table tests that need a fresh grid for each case call TearDown and
 * SetUp themselves, so no setting or handler leaks into the next case. Keys go to whichever widget
 * has the focus, so the window must be active first, and PumpInput lets pending events run before
 * results are read. Typed search in a sorted grid and the disjunct cell selection are covered as
 * well.
 */
#include "grid/core/ZurEvoderOzod.h"
#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/ControlLook.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QTest>

#include "grid/core/tests/GridTestSupport.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A key, or text typed character by character (any character, € too).
struct TAdvStep {
  // When Typed is set it is what gets sent, and K and M are ignored.
  Qt::Key K = Qt::Key_unknown;
  Qt::KeyboardModifiers M = Qt::NoModifier;
  const char* Typed = nullptr;
};
TAdvStep AK(Qt::Key Key, Qt::KeyboardModifiers M = Qt::NoModifier) { return TAdvStep{Key, M, nullptr}; }
TAdvStep AT(const char* Typed) { return TAdvStep{Qt::Key_unknown, Qt::NoModifier, Typed}; }

// The character travels as the event's text with an unknown key code, so characters without a key
// of their own work too. A failed assertion leaves only this function; the calling test goes on.
void TypeAnyToFocus(const QString& Text)
{
  for (const QChar C : Text) {
    // Looked up again for each character, because the first one can open an editor that takes the
    // focus.
    QWidget* W = QApplication::focusWidget();
    ASSERT_NE(W, nullptr);
    QTest::sendKeyEvent(QTest::Click, W, Qt::Key_unknown, QString(C), Qt::NoModifier);
    PumpInput();
  }
}

// RealCol is the column of the data, not the displayed one. With column 2 hidden, text typed at
// displayed column 2 is expected in real column 3.
struct TAdvText {
  int32_t RealCol, Row;
  const char* Text;
};

// Six columns (one fixed) and six rows (one fixed); cell (c, r) holds
// "c,r". Editing and the advance on Return are on.
class AdvanceKeys : public ::testing::Test {
protected:
  // Also called by hand from the table tests. Row 0 and column 0 are left without text.
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 520, 260);
    // The form owns the grid, so G is a plain pointer that is valid only until Form is reset.
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 500, 240);
    G->SetColCount(6);
    G->SetRowCount(6);
    G->SetDefaultColWidth(60);
    G->SetDefaultRowHeight(22);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < 6; ++R)
      for (int32_t C = 1; C < 6; ++C)
        G->SetCells(C, R, QString::number(C) + QLatin1Char(',') + QString::number(R));
    G->Navigation()->SetAdvanceOnEnter(true);
    Form->Show();
    // Without an active window the focus widget may be missing, and the typed keys would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpInput();
  }
  // Can run more than once: resetting an empty pointer does nothing.
  void TearDown() override { Form.reset(); }

  // Looks only at the in-place text editor. A combo, spin or date editor counts as closed here.
  bool EditorOpen() const
  {
    TRurInplaceEdit* E = G->GetInplaceEditor();
    return E && E->Visible();
  }

  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

// Each case prepares a fresh grid with Set, or keeps the defaults when Set is null, focuses Col,
// Row, plays Keys and then compares cursor, editor, row count and cell texts.
TEST_F(AdvanceKeys, ReturnAfterAnEditMovesAsTheSettingsSay)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Set;
    int32_t Col, Row;
    std::vector<TAdvStep> Keys;
    // Displayed position of the cursor after the keys, whereas Texts uses real columns.
    int32_t ToCol, ToRow;
    bool Editor; // an editor is open afterwards
    // Expected row count afterwards: 6 unless a row was appended.
    int32_t Rows;
    std::vector<TAdvText> Texts;
  };
  // D is captured by value, since the returned setter runs long after this call has ended.
  auto Dir = [](TAdvanceDirection D) { return [D](TZurEvoderOzod& G) { G.Navigation()->SetAdvanceDirection(D); }; };
  const std::vector<TCase> Cases = {
      {"left to right: the next column, its editor open",
       nullptr,
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       2,
       true,
       6,
       {{2, 2, "x"}, {3, 2, "3,2"}}},
      {"the end of a row goes on at the next row's first cell",
       nullptr,
       5,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       1,
       3,
       true,
       6,
       {{5, 2, "x"}}},
      {"the last cell wraps to the first", nullptr, 5, 5, {AT("x"), AK(Qt::Key_Return)}, 1, 1, true, 6, {{5, 5, "x"}}},
      {"without the loop the last cell stays",
       [](TZurEvoderOzod& G) { G.Navigation()->SetAdvanceOnEnterLoop(false); },
       5,
       5,
       {AT("x"), AK(Qt::Key_Return)},
       5,
       5,
       false,
       6,
       {{5, 5, "x"}}},
      {"insert appends a row at the end",
       [](TZurEvoderOzod& G) { G.Navigation()->SetAdvanceInsert(true); },
       5,
       5,
       {AT("x"), AK(Qt::Key_Return)},
       1,
       6,
       true,
       7,
       {{5, 5, "x"}, {1, 6, ""}}},
      {"a refused append stays in the row",
       [](TZurEvoderOzod& G) {
         // With the append refused, the cursor still goes to column 1, but of the same row 5, and
         // the count stays 6.
         G.Navigation()->SetAdvanceInsert(true);
         G.OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = false; };
       },
       5,
       5,
       {AT("x"), AK(Qt::Key_Return)},
       1,
       5,
       true,
       6,
       {{5, 5, "x"}}},
      {"top to bottom: the next row",
       Dir(adTopBottom),
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       2,
       3,
       true,
       6,
       {{2, 2, "x"}}},
      {"top to bottom: the last row goes to the next column's top",
       Dir(adTopBottom),
       2,
       5,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       1,
       true,
       6,
       {{2, 5, "x"}}},
      {"in the column: the last row wraps to the top",
       Dir(adTopBottomInCol),
       4,
       5,
       {AT("x"), AK(Qt::Key_Return)},
       4,
       1,
       true,
       6,
       {{4, 5, "x"}}},
      {"in the row: the last column wraps to the first",
       Dir(adLeftRightInRow),
       5,
       3,
       {AT("x"), AK(Qt::Key_Return)},
       1,
       3,
       true,
       6,
       {{5, 3, "x"}}},
      {"shift return in the first cell goes to the last",
       nullptr,
       1,
       1,
       {AT("x"), AK(Qt::Key_Return, Qt::ShiftModifier)},
       5,
       5,
       true,
       6,
       {{1, 1, "x"}}},
      {"a merged cell is passed as a whole",
       [](TZurEvoderOzod& G) { G.MergeCells(2, 2, 3, 1); },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       5,
       2,
       true,
       6,
       {{2, 2, "x"}}},
      {"a last cell reaching into the next row goes on at that row",
       [](TZurEvoderOzod& G) { G.MergeCells(5, 2, 1, 2); },
       5,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       1,
       3,
       true,
       6,
       {{5, 2, "x"}}},
      {"read-only cells are passed over",
       [](TZurEvoderOzod& G) {
         // Skipping read-only cells is on without being set: columns 3 and 4 are passed and the
         // cursor lands on 5. The next case turns it off.
         G.SetReadOnly(3, 2, true);
         G.SetReadOnly(4, 2, true);
       },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       5,
       2,
       true,
       6,
       {{2, 2, "x"}}},
      {"without skipping, a read-only cell takes the cursor but no editor",
       [](TZurEvoderOzod& G) {
         G.SetReadOnly(3, 2, true);
         G.Navigation()->SetAdvanceSkipReadOnlyCells(false);
       },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       2,
       false,
       6,
       {{2, 2, "x"}}},
      {"a hidden column is not visited",
       [](TZurEvoderOzod& G) { G.HideColumn(3); },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       2,
       true,
       6,
       {{2, 2, "x"}, {4, 2, "4,2"}}},
      {"without automatic editing the next cell opens nothing",
       [](TZurEvoderOzod& G) { G.Navigation()->SetAdvanceAutoEdit(false); },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       2,
       false,
       6,
       {{2, 2, "x"}}},
      {"a check box cell takes the cursor, unticked and without a text editor",
       [](TZurEvoderOzod& G) { G.AddCheckBox(3, 2, false, false); },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       2,
       false,
       6,
       {{2, 2, "x"}}},
      {"a euro sign opens the editor and is stored",
       nullptr,
       2,
       2,
       {AT("€"), AK(Qt::Key_Return)},
       3,
       2,
       true,
       6,
       {{2, 2, "€"}}},
      {"Greek and Cyrillic letters too", nullptr, 2, 3, {AT("Ωж"), AK(Qt::Key_Return)}, 3, 3, true, 6, {{2, 3, "Ωж"}}},
      {"escape puts the old text back", nullptr, 2, 2, {AT("x"), AK(Qt::Key_Escape)}, 2, 2, false, 6, {{2, 2, "2,2"}}},
      {"an auto-advance handler redirects the step",
       [](TZurEvoderOzod& G) {
         // The handler gets the row before the column. Its 4 and 1 replace the computed target, so
         // the cursor ends at column 1, row 4.
         G.OnAutoAdvance = [](TObject*, int32_t, int32_t, int32_t& NewRow, int32_t& NewCol, bool&) {
           NewRow = 4;
           NewCol = 1;
         };
       },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       1,
       4,
       true,
       6,
       {{2, 2, "x"}}},
      // The start cell is selected again and, as after any step that
      // follows an edit, its editor opens.
      {"an auto-advance handler cancels the step",
       [](TZurEvoderOzod& G) {
         G.OnAutoAdvance = [](TObject*, int32_t, int32_t, int32_t&, int32_t&, bool& Allow) { Allow = false; };
       },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       2,
       2,
       true,
       6,
       {{2, 2, "x"}}},
      {"a cell-changing handler cancels the step",
       [](TZurEvoderOzod& G) {
         // Refuses only moves into column 3, so focusing the start cell is still allowed and just
         // the step from 2 to 3 fails.
         G.OnCellChanging = [](TObject*, int32_t, int32_t, int32_t, int32_t NewCol, bool& Allow) {
           Allow = NewCol != 3;
         };
       },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       2,
       2,
       true,
       6,
       {{2, 2, "x"}}},
      {"a hidden column beside a fixed right column: the last scrollable column is reached",
       [](TZurEvoderOzod& G) {
         // Five columns remain on display, 0 to 4, with 4 fixed at the right. Displayed column 3,
         // real column 4, is therefore the last that scrolls.
         G.SetFixedRightCols(1);
         G.HideColumn(2);
       },
       2,
       2,
       {AT("x"), AK(Qt::Key_Return)},
       3,
       2,
       true,
       6,
       {{3, 2, "x"}, {4, 2, "4,2"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Replaces the grid that the framework, or the case before, has set up.
    TearDown();
    SetUp();
    // Applied before the cursor is placed, so the case's handlers also see the move to the start
    // cell.
    if (C.Set)
      C.Set(*G);
    G->FocusCell(C.Col, C.Row);
    PumpInput();
    for (const TAdvStep& Step : C.Keys) {
      if (Step.Typed)
        TypeAnyToFocus(QString::fromUtf8(Step.Typed));
      else
        KeyToFocus(Step.K, Step.M);
    }
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    EXPECT_EQ(EditorOpen(), C.Editor);
    EXPECT_EQ(G->RowCount(), C.Rows);
    for (const TAdvText& X : C.Texts)
      EXPECT_EQ(S(G->Cells(X.RealCol, X.Row)), X.Text) << "cell " << X.RealCol << "," << X.Row;
    bool Ticked = false;
    // True only in the case that puts a check box at 3,2. There it proves that the Return which
    // brought the cursor did not tick the box.
    if (G->GetCheckBoxState(3, 2, Ticked)) {
      EXPECT_FALSE(Ticked);
    }
  }
}

// After the step the application hears of the move once more, and the new
// cell's editor stays open only when the cell left had a plain text editor.
TEST_F(AdvanceKeys, TheNewEditorFollowsOnlyAPlainTextEditor)
{
  // Left is the editor type of the cell being left, column 2; Open tells whether column 3 then has
  // its text editor open.
  struct TCase {
    TEditorType Left;
    bool Open;
  };
  for (const TCase& C : {TCase{edNormal, true}, TCase{edFloat, true}, TCase{edComboList, false},
                         TCase{edSpinEdit, false}, TCase{edDateEdit, false}}) {
    SCOPED_TRACE(static_cast<int>(C.Left));
    TearDown();
    SetUp();
    G->OnGetEditorType = [&C](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      if (ACol == 2)
        AEditor = C.Left;
    };
    G->FocusCell(2, 2);
    PumpInput();
    std::vector<std::string> Changes;
    // Attached after the start cell has been focused, so only the step itself is recorded. The
    // handler passes rows before columns, while the strings are written column first.
    G->OnCellChanging = [&Changes](TObject*, int32_t OldRow, int32_t OldCol, int32_t NewRow, int32_t NewCol, bool&) {
      Changes.push_back(N(OldCol) + "," + N(OldRow) + ">" + N(NewCol) + "," + N(NewRow));
    };
    G->AdvanceEdit(2, 2, true, false, true, true, false);
    PumpInput();
    EXPECT_EQ(G->Col(), 3);
    EXPECT_EQ(G->Row(), 2);
    // The same move is expected twice: once for the step and once for the repeated notice after
    // it.
    EXPECT_EQ(Changes, (std::vector<std::string>{"2,2>3,2", "2,2>3,2"}));
    EXPECT_EQ(EditorOpen(), C.Open);
  }
}

TEST_F(AdvanceKeys, ALongReadOnlyStretchIsWalkedWithoutRecursion)
{
  // Far more read-only cells than a stack could take frames for.
  const int32_t Rows = 300000;
  // Rows 2 to 299998 refuse editing, so the walk from row 1 has to pass 299997 cells before it
  // reaches the last row.
  G->SetRowCount(Rows);
  G->Navigation()->SetAdvanceDirection(adTopBottomInCol);
  G->OnCanEditCell = [Rows](TObject*, int32_t ARow, int32_t, bool& CanEdit) {
    CanEdit = ARow == 1 || ARow == Rows - 1;
  };
  G->FocusCell(2, 1);
  G->AdvanceEdit(2, 1, false, false, true, false, true);
  EXPECT_EQ(G->Row(), Rows - 1);
  EXPECT_EQ(G->Col(), 2);

  // Nothing editable but the start: the walk comes round and stays.
  G->OnCanEditCell = [](TObject*, int32_t ARow, int32_t, bool& CanEdit) { CanEdit = ARow == 1; };
  // The end condition matters here: the walk must stop once it is back at its start instead of
  // circling for ever.
  G->FocusCell(2, 1);
  G->AdvanceEdit(2, 1, false, false, true, false, true);
  EXPECT_EQ(G->Row(), 1);
}

TEST_F(AdvanceKeys, TypedCharactersOpenTheEditorOnlyWhereTheyShould)
{
  // A check box cell opens no editor and keeps its text.
  G->AddCheckBox(2, 2, false, false);
  G->FocusCell(2, 2);
  PumpInput();
  TypeAnyToFocus(QStringLiteral("q"));
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(G->Col(), 2);

  // Ctrl+C with the clipboard keys on types nothing into the cell.
  G->Navigation()->SetAllowClipboardShortCuts(true);
  G->FocusCell(3, 2);
  PumpInput();
  // Were the shortcut treated as typing, a c would open the editor or replace the cell's text.
  KeyToFocus(Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(S(G->Cells(3, 2)), "3,2");

  // OnKeyPress may replace the character before the editor gets it.
  G->OnKeyPress = [](TObject*, char16_t& Key) {
    if (Key == u'a')
      Key = u'b';
  };
  G->FocusCell(4, 2);
  PumpInput();
  TypeAnyToFocus(QStringLiteral("a"));
  // An assertion, not an expectation, because the next line uses the editor.
  ASSERT_TRUE(EditorOpen());
  EXPECT_EQ(S(G->GetInplaceEditor()->Text()), "b");
}

TEST_F(AdvanceKeys, TypingInASortedGridFindsTheRowByItsStart)
{
  // With editing off, letters search the sorted column instead of opening an editor.
  G->SetOptions(G->Options() & ~GridOptionBit(goEditing));
  const char* Names[] = {"Alder", "Beech", "Birch", "Cedar", "Elm"};
  for (int32_t R = 1; R < 6; ++R)
    G->SetCells(1, R, QString::fromUtf8(Names[R - 1]));
  // The names are already in ascending order, so no sort is run and the rows stay where the cases
  // expect them: Beech 2, Birch 3, Cedar 4.
  G->SortSettings()->SetShow(true);
  G->SortSettings()->SetColumn(1);
  G->Navigation()->SetAutoGotoWhenSorted(true);
  struct TCase {
    const char* Name;
    bool Incremental;
    const char* Keys;
    int32_t ToRow;
  };
  // Lower-case keys find the capitalised names. In "bc" without the incremental setting, the c
  // replaces the b and finds Cedar in row 4; with it, "bi" passes Beech and finds Birch.
  const std::vector<TCase> Cases = {
      {"one letter goes to the first row it starts", false, "b", 2},
      {"without the incremental setting only the last letter counts", false, "bc", 4},
      {"with it the letters add up", true, "bi", 3},
      {"an unknown start leaves the row", true, "x", 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->Navigation()->SetAutoGotoIncremental(C.Incremental);
    // The grid is kept between these cases, so letters left from the one before would otherwise
    // lengthen the search text.
    G->SetSearchInc(String());
    G->FocusCell(1, 1);
    PumpInput();
    TypeAnyToFocus(QString::fromUtf8(C.Keys));
    EXPECT_EQ(G->Row(), C.ToRow);
  }
  // Backspace takes the last letter back: "bi" then Backspace looks up "B".
  G->Navigation()->SetAutoGotoIncremental(true);
  G->SetSearchInc(String());
  // Starts on the last row, so that arriving at row 3 proves a move.
  G->FocusCell(1, 5);
  PumpInput();
  TypeAnyToFocus(QStringLiteral("bi"));
  EXPECT_EQ(G->Row(), 3);
  KeyToFocus(Qt::Key_Backspace);
  EXPECT_EQ(G->Row(), 2);
  EXPECT_EQ(S(G->SearchInc()), "b");
}

TEST_F(AdvanceKeys, KeyReleasesReopenTheEditorAndBuildTheDisjunctCellSelection)
{
  // AlwaysEdit: after an arrow the new cell's editor is open, unless the
  // application refuses the cell.
  G->Navigation()->SetAlwaysEdit(true);
  // Refuses just the cell at column 3, row 3, which the second half of this check visits.
  G->OnCanEditCell = [](TObject*, int32_t ARow, int32_t ACol, bool& CanEdit) { CanEdit = !(ACol == 3 && ARow == 3); };
  G->FocusCell(2, 2);
  PumpInput();
  KeyToFocus(Qt::Key_Escape);
  KeyToFocus(Qt::Key_Down);
  EXPECT_EQ(G->Row(), 3);
  EXPECT_TRUE(EditorOpen());
  KeyToFocus(Qt::Key_Escape);
  G->FocusCell(3, 2);
  PumpInput();
  uint16_t Down = VK_DOWN;
  // The row is set in code and only the key release is sent, so this tests KeyUp alone: on the
  // refused cell it must open nothing.
  G->SetRow(3);
  G->KeyUp(Down, 0);
  EXPECT_FALSE(EditorOpen());

  TearDown();
  SetUp();
  // With editing off, Space works on the selection instead of going into a cell.
  G->SetOptions(G->Options() & ~GridOptionBit(goEditing));
  G->MouseActions()->SetDisjunctCellSelect(true);
  // Sorted before joining, so the checks do not depend on the order in which cells were picked.
  auto Listed = [this] {
    std::vector<std::string> Out;
    const int32_t Count = G->SelectedCellsCount();
    for (int32_t I = 0; I < Count; ++I)
      Out.push_back(N(G->SelectedCell(I).X) + "," + N(G->SelectedCell(I).Y));
    std::sort(Out.begin(), Out.end());
    std::string Joined;
    for (const std::string& S1 : Out)
      Joined += "(" + S1 + ")";
    return Joined;
  };
  G->FocusCell(2, 2);
  PumpInput();
  KeyToFocus(Qt::Key_Space);
  EXPECT_EQ(Listed(), "(2,2)");
  G->FocusCell(4, 3);
  PumpInput();
  KeyToFocus(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(Listed(), "(2,2)(4,3)");
  // Ctrl+Space on a listed cell takes it out; Space alone keeps only it.
  KeyToFocus(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(Listed(), "(2,2)");
  G->FocusCell(5, 5);
  PumpInput();
  KeyToFocus(Qt::Key_Space);
  // Space without Ctrl replaces the list, so the earlier (2,2) is gone.
  EXPECT_EQ(Listed(), "(5,5)");
}

TEST_F(AdvanceKeys, ReturnInAGridOfTheHeaderRowAloneAppendsAnEmptyRow)
{
  G->Navigation()->SetAdvanceInsert(true);
  // Set before the row count drops to 1, so that the header may be the only row. The assertion
  // below makes sure that state was reached.
  G->SetFixedRowAlways(true);
  G->SetRowCount(1);
  G->SetFixedRows(1);
  ASSERT_EQ(G->FixedRowsMin(), G->RowCount());
  G->SetCells(1, 0, QStringLiteral("head"));
  G->SetFocus();
  PumpInput();
  int32_t Pressed = 0;
  // Counts Return as character 13; the append must not swallow the key press or report it twice.
  G->OnKeyPress = [&Pressed](TObject*, char16_t& Key) { Pressed += Key == 13 ? 1 : 0; };
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(G->RowCount(), 2);
  EXPECT_EQ(S(G->Cells(1, 1)), "");
  EXPECT_EQ(S(G->Cells(1, 0)), "head");
  EXPECT_EQ(Pressed, 1);

  // Without AdvanceInsert nothing is appended.
  TearDown();
  SetUp();
  G->Navigation()->SetAdvanceInsert(false);
  G->SetFixedRowAlways(true);
  G->SetRowCount(1);
  G->SetFixedRows(1);
  G->SetFocus();
  PumpInput();
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(G->RowCount(), 1);
}

TEST_F(AdvanceKeys, AppendingStopsWhenTheNewCellsCannotBeEdited)
{
  // Every cell below row 5 read-only: one row is appended, then the step
  // ends instead of appending row after row.
  struct TCase {
    const char* Name;
    TAdvanceDirection Direction;
    int32_t Col, Row;
    // Expected size afterwards: 7 rows means exactly one was appended to the 6, and the columns
    // stay at 6.
    int32_t Rows, Cols;
  };
  const std::vector<TCase> Cases = {
      {"left to right", adLeftRight, 5, 5, 7, 6},
      {"in the column", adTopBottomInCol, 3, 5, 7, 6},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    G->Navigation()->SetAdvanceInsert(true);
    G->Navigation()->SetAdvanceDirection(C.Direction);
    G->OnCanEditCell = [](TObject*, int32_t ARow, int32_t, bool& CanEdit) { CanEdit = ARow <= 5; };
    G->FocusCell(C.Col, C.Row);
    G->AdvanceEdit(C.Col, C.Row, false, false, true, false, true);
    EXPECT_EQ(G->RowCount(), C.Rows);
    EXPECT_EQ(G->ColCount(), C.Cols);
    // The cursor stays in its old row, as the appended row 6 has no cell that can be edited.
    EXPECT_EQ(G->Row(), C.Row);
  }
  // Top to bottom appends a column; a new column without an editable cell
  // ends the step too.
  TearDown();
  SetUp();
  G->Navigation()->SetAdvanceInsert(true);
  G->Navigation()->SetAdvanceDirection(adTopBottom);
  // The appended column has index 6 and is refused, so the grid ends with 7 columns and the cursor
  // still in column 5.
  G->OnCanEditCell = [](TObject*, int32_t, int32_t ACol, bool& CanEdit) { CanEdit = ACol <= 5; };
  G->FocusCell(5, 5);
  G->AdvanceEdit(5, 5, false, false, true, false, true);
  EXPECT_EQ(G->ColCount(), 7);
  EXPECT_EQ(G->Col(), 5);
}
