// The grid's edit-with-button and unit editors as the keyboard drives them:
// what reaches the cell, where the current cell goes, which events fire;
// refused values, lookup completion, paste and walking out of the text.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridEditBtn.h"
#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "platform/Sound.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Column 1 edits with a button, 2 integers with a button, 3 floats with a
// button, 4 lengths with a unit (m or mm), 5 integer lengths with a unit.
// Column 0 and row 0 are fixed.
class ButtonEditors : public ::testing::Test {
protected:
  // The Qt application must exist before the form, because Qt cannot build a widget without one.
  // Everything the tests share is set up here: texts, editor kinds, units and the logging
  // handlers. A test that needs another behaviour replaces the handler on its own grid.
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    // G is a plain pointer. The grid is created with the form as its owner and is never deleted
    // here, so G must not be used once Form is gone.
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(6);
    G->SetRowCount(6);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    // Each column starts with a text that suits its editor, the same in every row.
    // KeySequencesInEachEditor writes these texts back after each case, so a change here has to be
    // repeated there.
    for (int32_t R = 1; R < 6; ++R) {
      G->SetCells(1, R, QStringLiteral("abc"));
      G->SetCells(2, R, QStringLiteral("12"));
      G->SetCells(3, R, QStringLiteral("1.5"));
      G->SetCells(4, R, QStringLiteral("12mm"));
      G->SetCells(5, R, QStringLiteral("3m"));
    }
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      // Indexed by the column, with one entry for each of the six columns. A grid with more
      // columns needs more entries, or the lookup reads past the end of the array.
      const TEditorType Kinds[] = {edNormal,       edEditBtn,     edNumericEditBtn,
                                   edFloatEditBtn, edUnitEditBtn, edNumericUnitEditBtn};
      AEditor = Kinds[ACol];
    };
    // The units are there before the first edit: the cell's text is split
    // before OnGetEditorProp.
    TStringList Units;
    Units.Add(QStringLiteral("m"));
    Units.Add(QStringLiteral("mm"));
    G->UnitEditBtn()->SetUnits(&Units);
    // The text is logged as it arrives and only then replaced, so the log shows what the editor
    // held and "went" shows that the answer came back through Value.
    G->OnEllipsClick = [this](TObject*, int32_t ACol, int32_t ARow, String& Value) {
      Log.push_back("ellips " + N(ACol) + "," + N(ARow) + " " + S(Value));
      Value = QStringLiteral("went");
    };
    // Logging comes before the verdict, so a refused value appears in the log too. The test is on
    // the start of the text, so one rule refuses both "13" from column 1 and "13mm" from column 4.
    G->OnCellValidate = [this](TObject*, int32_t ACol, int32_t ARow, String& Value, bool& Valid) {
      Log.push_back("validate " + N(ACol) + "," + N(ARow) + " " + S(Value));
      Valid = !Value.startsWith(QStringLiteral("13"));
    };
    G->OnUnitChanged = [this](TObject*, int32_t ACol, int32_t ARow, const String& Unit) {
      Log.push_back("unit " + N(ACol) + "," + N(ARow) + " " + S(Unit));
    };
    G->OnEditingDone = [this](TObject*) { Log.push_back("done"); };
    Form->Show();
    // Keys are sent to whatever has the focus, so the window has to be active before the grid
    // takes it. A failed assertion in SetUp keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpInput();
  }

  // No target is named: the same call reaches the grid before an edit and the editor during one.
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { KeyToFocus(K, M); }
  void Type(const char* Text) { TypeToFocus(QString::fromLatin1(Text)); }
  // The log is cleared after the move and before F2. Whatever leaving the previous cell or ending
  // an earlier edit has logged is dropped, and a test sees only the events from the opening key
  // onwards.
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpInput();
    Log.clear();
    Key(Qt::Key_F2);
  }
  // Which of the two editor controls shows depends on the column's editor kind, so both are asked.
  bool EditorUp() const { return G->EditBtn()->Visible() || G->UnitEditBtn()->Visible(); }

  // The log outlives the grid: a grid going with an editor up ends that
  // edit.
  TLog Log;
  // Members are destroyed in reverse order, so the form and its grid go before Log. With Log
  // declared below Form, OnEditingDone could push into a vector that is already destroyed.
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

// All cases run on one grid. Each closes what it left open and restores the cell it edited, so a
// case does not depend on the ones before it.
TEST_F(ButtonEditors, KeySequencesInEachEditor)
{
  // A step is either a text or a key. When Typed is set it wins, and K and M are ignored.
  struct TStep {
    Qt::Key K = Qt::Key_unknown;
    const char* Typed = nullptr;
    Qt::KeyboardModifiers M = Qt::NoModifier;
  };
  struct TCase {
    const char* Name;
    int32_t Col, Row;
    // May be null. It runs after goTabs has been switched off, so it can switch the option on for
    // its own case.
    std::function<void(TZurEvoderOzod&)> Set;
    std::vector<TStep> Steps;
    int32_t ToCol, ToRow;
    const char* Cell; // the edited cell afterwards
    bool Open;        // an editor is still up
    // Compared whole and in order, so an additional or missing event fails the case as well.
    TLog Events;
  };
  // Selecting everything first makes the typed text replace the cell's text instead of being
  // inserted into it.
  const TStep AllText{Qt::Key_A, nullptr, Qt::ControlModifier};
  // The events tell the ways out apart: storing gives a validate and then "done", Escape gives
  // "done" without a validate, and a refusal gives a validate without "done". In the integer case
  // "4a-5.6" keeps 4, 5 and 6, since the minus comes after a digit, and gives "456". In the float
  // case "-2.5.1x" keeps the leading minus and the first point, drops the second point and the x,
  // and gives "-2.51".
  const std::vector<TCase> Cases = {
      {"typed text, Return stores it and stays",
       1,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "xyz"}, {Qt::Key_Return}},
       1,
       2,
       "xyz",
       false,
       {"validate 1,2 xyz", "done"}},
      {"Down stores and moves a row down",
       1,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "q"}, {Qt::Key_Down}},
       1,
       3,
       "q",
       false,
       {"validate 1,2 q", "done"}},
      {"Escape puts the text from before the edit back",
       1,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "zz"}, {Qt::Key_Escape}},
       1,
       2,
       "abc",
       false,
       {"done"}},
      {"Tab with goTabs stores and moves to the next column",
       1,
       2,
       [](TZurEvoderOzod& Grid) { Grid.SetOptions(Grid.Options() | GridOptionBit(goTabs)); },
       {AllText, {Qt::Key_unknown, "t"}, {Qt::Key_Tab}},
       2,
       2,
       "t",
       true,
       {"validate 1,2 t", "done"}},
      {"F4 asks OnEllipsClick, whose text the editor takes",
       1,
       3,
       nullptr,
       {{Qt::Key_F4}, {Qt::Key_Return}},
       1,
       3,
       "went",
       false,
       {"ellips 1,3 abc", "validate 1,3 went", "done"}},
      {"the integer editor drops letters, a late minus and separators",
       2,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "4a-5.6"}, {Qt::Key_Return}},
       2,
       2,
       "456",
       false,
       {"validate 2,2 456", "done"}},
      {"the float editor takes one decimal separator",
       3,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "-2.5.1x"}, {Qt::Key_Return}},
       3,
       2,
       "-2.51",
       false,
       {"validate 3,2 -2.51", "done"}},
      {"the unit editor edits the number and keeps the unit",
       4,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "34"}, {Qt::Key_Return}},
       4,
       2,
       "34mm",
       false,
       {"validate 4,2 34mm", "done"}},
      {"Escape in the unit editor keeps the cell",
       4,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "9"}, {Qt::Key_Escape}},
       4,
       2,
       "12mm",
       false,
       {"done"}},
      {"Up leaves the integer unit editor for the row above",
       5,
       3,
       nullptr,
       {AllText, {Qt::Key_unknown, "7x"}, {Qt::Key_Up}},
       5,
       2,
       "7m",
       false,
       {"validate 5,3 7m", "done"}},
      {"a refused value keeps the edit-button editor open",
       1,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "13"}, {Qt::Key_Return}},
       1,
       2,
       "abc",
       true,
       {"validate 1,2 13"}},
      {"a refused value keeps the unit editor open",
       4,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "13"}, {Qt::Key_Down}},
       4,
       2,
       "12mm",
       true,
       {"validate 4,2 13mm"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Takes back the option that the Tab case sets; otherwise every later case would run with it.
    G->SetOptions(G->Options() & ~GridOptionBit(goTabs));
    // A case without a setup holds an empty std::function, and calling that would throw.
    if (C.Set)
      C.Set(*G);
    Edit(C.Col, C.Row);
    // With no editor up, the steps would go to the grid itself and the results below would say
    // nothing about editing.
    ASSERT_TRUE(EditorUp());
    for (const TStep& St : C.Steps) {
      if (St.Typed)
        Type(St.Typed);
      else
        Key(St.K, St.M);
    }
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    // After Tab the open editor belongs to the new cell; after a refusal it is still the old one.
    EXPECT_EQ(EditorUp(), C.Open);
    // Reads the cell that was edited, which need not be the current cell any more.
    EXPECT_EQ(S(G->Cells(C.Col, C.Row)), C.Cell);
    EXPECT_EQ(Log, C.Events);
    // The Tab case and the refused cases end with an editor up. It is closed first, so that the
    // restore below does not happen underneath it.
    if (EditorUp())
      Key(Qt::Key_Escape);
    G->SetCells(C.Col, C.Row,
                QString::fromLatin1(C.Col == 1   ? "abc"
                                    : C.Col == 2 ? "12"
                                    : C.Col == 3 ? "1.5"
                                    : C.Col == 4 ? "12mm"
                                                 : "3m"));
  }
}

TEST_F(ButtonEditors, RefusedValuesShowWhatTheCellHolds)
{
  // The edit-button editor keeps the value the validation left, selected
  // whole, ready to be typed over.
  G->OnCellValidate = [](TObject*, int32_t, int32_t, String& Value, bool& Valid) {
    // Refuses everything and also changes the value: "13" comes back as "013". The three selected
    // characters checked below are that whole text.
    Valid = false;
    Value = QStringLiteral("0") + Value;
  };
  Edit(1, 2);
  Key(Qt::Key_A, Qt::ControlModifier);
  Type("13");
  Key(Qt::Key_Return);
  ASSERT_TRUE(G->EditBtn()->Visible());
  EXPECT_EQ(S(G->EditBtn()->Text()), "013");
  EXPECT_EQ(G->EditBtn()->SelLength(), 3);
  // Escape ends the edit without asking the validation, so it gets out even though this handler
  // refuses every value.
  Key(Qt::Key_Escape);

  // The unit editor splits the cell's text again: writing it back gives
  // the unit once.
  G->OnCellValidate = [](TObject*, int32_t, int32_t, String& Value, bool& Valid) {
    // Refuses only the first attempt. "13mm" is turned down and becomes "013mm", which no longer
    // starts with "13" and passes when the edit is ended a second time.
    Valid = !Value.startsWith(QStringLiteral("13"));
    if (!Valid)
      Value = QStringLiteral("0") + Value;
  };
  Edit(4, 2);
  Key(Qt::Key_A, Qt::ControlModifier);
  Type("13");
  Key(Qt::Key_Return);
  ASSERT_TRUE(G->UnitEditBtn()->Visible());
  EXPECT_EQ(S(G->UnitEditBtn()->Text()), "013");
  EXPECT_EQ(S(G->UnitEditBtn()->UnitID()), "mm");
  // Taking the focus away from the editor ends the edit and stores the value. Had the unit stayed
  // in the text as well, the cell would now read "013mmmm".
  G->SetFocus();
  PumpInput();
  EXPECT_FALSE(G->UnitEditBtn()->Visible());
  EXPECT_EQ(S(G->Cells(4, 2)), "013mm");
}

TEST_F(ButtonEditors, UnitEditorShowsTextWithoutUnitWhole)
{
  // "12kg" ends in neither of the two known units, so nothing is split off and the unit stays
  // empty.
  G->SetCells(4, 3, QStringLiteral("12kg"));
  Edit(4, 3);
  EXPECT_EQ(S(G->UnitEditBtn()->Text()), "12kg");
  EXPECT_EQ(S(G->UnitEditBtn()->UnitID()), "");
  // The argument 1 selects "m", the first unit added in SetUp, and not the entry at zero-based
  // position 1, which is "mm".
  G->UnitEditBtn()->UnitChosen(1);
  Key(Qt::Key_Return);
  EXPECT_EQ(S(G->Cells(4, 3)), "12kgm");
  // The unit event comes at the moment of choosing, ahead of the validation that Return starts.
  // The validation then sees text and unit already joined.
  EXPECT_EQ(Log, (TLog{"unit 4,3 m", "validate 4,3 12kgm", "done"}));
}

TEST_F(ButtonEditors, LookupCompletesFromTheFirstMatchingItem)
{
  G->SetLookup(true);
  G->LookupItems()->Add(QStringLiteral("Apple"));
  G->LookupItems()->Add(QStringLiteral("Apricot"));
  struct TCase {
    const char* Typed;
    bool Backspace; // a Backspace after typing
    const char* Text;
    int32_t SelStart, SelLength;
  };
  // Matching ignores case, and the typed letters stay as typed: "ap" finds "Apple" and becomes
  // "apple" with "ple" selected, from 2 for 3 characters. Backspace removes just that selection
  // and brings no new completion. In "apr" the r overwrites the selected "ple", and the text then
  // matches "Apricot", leaving "icot" selected. "b" matches nothing and stays as it is.
  const TCase Cases[] = {
      {"ap", false, "apple", 2, 3},
      {"ap", true, "ap", 2, 0},
      {"apr", false, "apricot", 3, 4},
      {"b", false, "b", 1, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Typed);
    Edit(1, 2);
    Key(Qt::Key_A, Qt::ControlModifier);
    // Empties the editor so that the completion is built from the typed letters alone.
    Key(Qt::Key_Delete);
    Type(C.Typed);
    if (C.Backspace)
      Key(Qt::Key_Backspace);
    TGridEditBtn* E = G->EditBtn();
    EXPECT_EQ(S(E->Text()), C.Text);
    EXPECT_EQ(E->SelStart(), C.SelStart);
    EXPECT_EQ(E->SelLength(), C.SelLength);
    // Brings "abc" back, so each case opens on the same cell text.
    Key(Qt::Key_Escape);
  }
}

TEST_F(ButtonEditors, PasteCutsOneTrailingLineBreak)
{
  struct TCase {
    const char* Clipboard;
    bool SelectAll;
    bool Refuse; // OnClipboardPaste refuses
    const char* Text;
    int32_t SelStart, SelLength;
  };
  // Without SelectAll the caret stands at 3, behind "abc", and the paste appends. The single break
  // after "xy" is cut. "x\r\ny\r\n" has a break inside as well and goes in whole, which puts the
  // caret at 3 + 6 = 9. Pasting over a full selection replaces the text and leaves the new text
  // selected, 0 for 2. A refused paste changes neither text nor caret.
  const TCase Cases[] = {
      {"xy\r\n", false, false, "abcxy", 5, 0},
      {"x\r\ny\r\n", false, false, "abcx\r\ny\r\n", 9, 0},
      {"xy", true, false, "xy", 0, 2},
      {"xy", false, true, "abc", 3, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Clipboard);
    // The handler refers to the current case, so it is set anew in each round and taken off before
    // the integer check below, which has no case.
    G->OnClipboardPaste = [&C](TObject*, bool& Allow) { Allow = !C.Refuse; };
    SetClipboardAsText(QString::fromLatin1(C.Clipboard));
    Edit(1, 2);
    TGridEditBtn* E = G->EditBtn();
    if (C.SelectAll)
      E->SelectAll();
    else
      E->SetSelStart(3);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(S(E->Text()), C.Text);
    EXPECT_EQ(E->SelStart(), C.SelStart);
    EXPECT_EQ(E->SelLength(), C.SelLength);
    Key(Qt::Key_Escape);
  }
  // The integer editor refuses Ctrl+V as a character, with a beep.
  G->OnClipboardPaste = nullptr;
  SetClipboardAsText(QStringLiteral("99"));
  Edit(2, 2);
  // The counter keeps running, so it is read right before the key and only the difference is
  // checked.
  const uint32_t Beeps = MessageBeepCount();
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(S(G->EditBtn()->Text()), "12");
  EXPECT_EQ(MessageBeepCount(), Beeps + 1);
  Key(Qt::Key_Escape);
}

TEST_F(ButtonEditors, CursorWalkLeavesAtTheEndsOfTheText)
{
  G->Navigation()->SetCursorWalkEditor(true);
  Edit(1, 2);
  // Right leaves the cell only when there is no character left to cross. End and the typed "d" put
  // the caret behind the last one.
  Key(Qt::Key_End);
  Type("d");
  Key(Qt::Key_Right);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 2);
  EXPECT_EQ(S(G->Cells(1, 2)), "abcd");
  // Only the first event is fixed here; the order of whatever the walk logs after storing is left
  // open.
  EXPECT_EQ(Log.front(), "validate 1,2 abcd");

  // Left at the start goes back; a refusing validation does not hold it.
  G->OnCellValidate = [](TObject*, int32_t, int32_t, String&, bool& Valid) { Valid = false; };
  Edit(2, 3);
  // Home puts the caret before the first character, so Left goes out to column 1. Nothing was
  // typed, and "12" is still there although the handler refuses every value.
  Key(Qt::Key_Home);
  Key(Qt::Key_Left);
  EXPECT_EQ(G->Col(), 1);
  EXPECT_EQ(G->Row(), 3);
  EXPECT_EQ(S(G->Cells(2, 3)), "12");
}

TEST_F(ButtonEditors, EditButtonAndUnitCellsLook)
{
  struct TCase {
    int32_t Col;
    const char* Golden;
  };
  for (const TCase& C : {TCase{1, "edit_button_cell"}, TCase{4, "unit_edit_cell"}}) {
    SCOPED_TRACE(C.Golden);
    Edit(C.Col, 2);
    ASSERT_TRUE(EditorUp());
    // The two accessors return different pointer types. The cast gives both branches of the
    // conditional the shared base pointer.
    TZogEditBtn* E = C.Col == 1 ? static_cast<TZogEditBtn*>(G->EditBtn()) : G->UnitEditBtn();
    // A full selection gives the picture a fixed state, and the pending events are then handled so
    // that the grab shows it.
    E->SelectAll();
    PumpInput();
    // The caret may blink in or out: its column of pixels may differ.
    EXPECT_GOLDEN(E->Handle()->grab().toImage(), QString::fromLatin1(C.Golden), 24, 30);
    Key(Qt::Key_Escape);
  }
}

TEST_F(ButtonEditors, MaskedCellsTakeTheGridsMaskOrTheEventsOne)
{
  // Column 1 edits with a mask; the event gives row 3 a mask of its own.
  G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
    // Only column 1 is masked. Column 2 has to be a plain edit-button cell for the last case.
    AEditor = ACol == 1 ? edMaskEditBtn : edEditBtn;
  };
  G->SetEditMask(QStringLiteral("00:00;1;_"));
  std::vector<std::string> Asked;
  // Value arrives holding the grid's mask and can be overwritten for this one cell. It is logged
  // before the change, so Asked shows what the grid passed in.
  G->OnGetEditMask = [&Asked](TObject*, int32_t ACol, int32_t ARow, String& Value) {
    Asked.push_back(N(ACol) + "," + N(ARow) + " " + S(Value));
    if (ARow == 3)
      Value = QStringLiteral(">LL-00;1;_");
  };
  struct Case {
    int32_t Col, Row;
    const char* Typed;
    const char* Cell;
  };
  // With "00:00" the x is dropped and the mask supplies the colon, so "09x45" becomes "09:45".
  // With ">LL-00" the letters turn to capitals and the dash is filled in, so "ab12" becomes
  // "AB-12".
  const Case Cases[] = {
      {1, 2, "09x45", "09:45"},
      {1, 3, "ab12", "AB-12"},
      // A plain edit-button cell takes no mask, even after a masked one.
      {2, 2, "x7", "x7"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Typed);
    Edit(C.Col, C.Row);
    ASSERT_TRUE(G->EditBtn()->Visible());
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    Type(C.Typed);
    Key(Qt::Key_Return);
    EXPECT_EQ(S(G->Cells(C.Col, C.Row)), C.Cell);
  }
  // One question per masked edit and none for column 2. Row 3 is again offered the grid's own
  // mask.
  EXPECT_EQ(Asked, (std::vector<std::string>{"1,2 00:00;1;_", "1,3 00:00;1;_"}));
}

// Walking right into a cell that a click operates (a check box) takes the
// value and makes that cell current, with no editor over it.
TEST_F(ButtonEditors, CursorWalkIntoACheckBoxOnlyMovesTheCurrentCell)
{
  G->Navigation()->SetCursorWalkEditor(true);
  G->Navigation()->SetCursorWalkAlwaysEdit(true);
  // The check box sits directly to the right of the edited cell 1,3, so a single Right at the end
  // of the text walks into it.
  G->AddCheckBox(2, 3, false, false);
  Edit(1, 3);
  Key(Qt::Key_End);
  Type("x");
  Key(Qt::Key_Right);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 3);
  // Leaving has already stored "abcx" in column 1, so the move and the store both happen even
  // though no editor opens next.
  EXPECT_FALSE(EditorUp());
  EXPECT_EQ(S(G->Cells(1, 3)), "abcx");
  EXPECT_EQ(Log.front(), "validate 1,3 abcx");
}
