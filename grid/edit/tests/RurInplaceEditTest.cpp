// The grid's text editor on a small grid that answers its questions: the
// character rules of each editor kind, the length limit, paste, lookup
// completion, and what validation's answer does to the open editor.
#include "grid/edit/RurInplaceEdit.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "platform/ClassRegistry.h"
#include "platform/Sound.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A grid that is its own editing host, with settings the tests set and a
// validation whose answer the tests choose.
class TEditGrid : public TBaseGrid, public TGridEditHost {
public:
  // Editing is switched on in the constructor, on top of the options the base grid starts with,
  // because a grid without goEditing opens no in-place editor.
  explicit TEditGrid(TComponent* AOwner) : TBaseGrid(AOwner), FLookup(std::make_unique<TStringList>())
  {
    SetOptions(Options() | GridOptionBit(goEditing));
  }

  // CanEditShow copies this into EditControl when an edit starts, so it has to be set before the
  // editor is opened. A change during an edit waits for the next opening.
  TEditorType Kind = edNormal;
  // The answer ValidateCell gives while an edit is pending.
  bool Accept = true;
  String Replacement; // what a refusing validation leaves, when set
  bool Tabs = false;
  // Zero means no limit: the typing cases leave it at 0 and still enter text.
  int32_t Limit = 0;
  bool LookupOn = false;
  bool Case = false;
  String Valid;
  // The host calls worth checking, in the order they came. Tests compare whole entries and whole
  // sequences, so changing a text or adding an entry in one of the overrides below can break them.
  std::vector<std::string> Log;

  // Null until the grid has created its editor, so a test opens a cell before it uses the result.
  TRurInplaceEdit* Editor() const { return dynamic_cast<TRurInplaceEdit*>(InplaceEditor()); }

  // ---- TBaseGrid
  bool IsNode(int32_t) override { return false; }
  bool IsSummary(int32_t) override { return false; }
  bool IsCheckCell(int32_t, int32_t) override { return false; }
  void SetAsCheck(int32_t, int32_t, const String&) override {}

  // ---- Settings
  TNavigation* Navigation() const override { return FNavigation.get(); }
  TMouseActions* MouseActions() const override { return FMouseActions.get(); }
  int32_t MaxEditLength() const override { return Limit; }
  String ValidChars() const override { return Valid; }
  // The fallback for edValidChars when ValidChars gives an empty list. It holds just x and y, so a
  // test can tell which of the two sources was asked.
  bool InValidCharSet(char16_t Ch) const override { return Ch == u'x' || Ch == u'y'; }
  bool ExcelStyleDecimalSeparator() const override { return false; }
  bool ForceDecimalSeparator() const override { return false; }
  bool Multilinecells() const override { return false; }
  char16_t PasswordChar() const override { return u'*'; }
  bool WordWrap() const override { return false; }
  TVAlignment VAlignment() const override { return vtaTop; }
  bool Lookup() const override { return LookupOn; }
  TStringList* LookupItems() const override { return FLookup.get(); }
  bool LookupCaseSensitive() const override { return Case; }
  bool LookupHistory() const override { return false; }
  bool SizeWhileTypingHeight() const override { return false; }
  bool SizeWhileTypingWidth() const override { return false; }
  bool EditCellSet() const override { return FEditCellSet; }

  // ---- Cells and the edit
  int32_t RemapCol(int32_t ACol) const override { return ACol; }
  int32_t FixedRightCols() const override { return 0; }
  String GetCurrentCell() override { return GetCellEx(Col(), Row()); }
  void SetCurrentCell(const String& Value) override { SetCellEx(Col(), Row(), Value); }
  // Logged before the cell is written. The paste test recognises an immediate store by finding
  // this entry first in the log.
  void SetEditCell(const String& Value) override
  {
    Log.push_back("store " + Value.toStdString());
    SetCellEx(Col(), Row(), Value);
  }
  // FEditing marks an edit that still needs an answer. It is cleared before the answer is given,
  // so after an accepted value a second call returns true without logging or writing again. A
  // refusal writes nothing to the cell and leaves in FNewCellText the text the editor is to show.
  bool ValidateCell(const String& NewValue) override
  {
    if (!FEditing)
      return true;
    FEditing = false;
    Log.push_back("validate " + NewValue.toStdString());
    if (Accept) {
      FNewCellText = NewValue;
      SetCellEx(Col(), Row(), NewValue);
      return true;
    }
    // An empty Replacement means that the old text comes back. With "old" in the cell and "new"
    // typed, a refusal leaves "old", or "fixed" if Replacement says so.
    FNewCellText = Replacement.isEmpty() ? FOldCellText : Replacement;
    // The edit is still open after a refusal. Without this the next Return would take the early
    // exit above and be accepted without its text being checked or stored.
    FEditing = true;
    return false;
  }
  void ShowInplaceEdit() override { ShowEditor(); }
  // EditMode makes a repeated call do nothing. Closing neither validates nor stores here, and
  // clearing EditMode at the end lets CanEditShow set up a new edit at the next opening.
  void HideInplaceEdit() override
  {
    if (!EditMode)
      return;
    // Logged before the editor is hidden, so that whatever hiding sets off, such as "done",
    // follows it in the log.
    Log.push_back("hide");
    HideEditor();
    EditMode = false;
  }
  void DoneEditing(int32_t, int32_t) override { Log.push_back("done"); }
  void DoGetEditorProp(int32_t ACol, int32_t ARow, TEditLink*) override
  {
    Log.push_back("prop " + std::to_string(ACol) + "," + std::to_string(ARow));
  }

  // ---- Moving on
  bool SelectCell(int32_t ACol, int32_t ARow) override { return TBaseGrid::SelectCell(ACol, ARow); }
  bool ShouldHandleTab() override { return Tabs; }
  // Reports the Tab as handled without moving to another cell, so the log entry is the only trace
  // of it.
  bool TabEdit(bool Backward) override
  {
    Log.push_back(Backward ? "tab back" : "tab");
    return true;
  }
  void AppendLastRow() override { SetRowCount(RowCount() + 1); }
  // Only the direction is recorded. The current cell stays where it is after an accepted Return.
  void AdvanceEdit(int32_t, int32_t, bool, bool, bool Forward, bool, bool) override
  {
    Log.push_back(Forward ? "advance" : "advance back");
  }
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override { TBaseGrid::WMKeyDown(Key, Shift); }
  void KeyDown(uint16_t& Key, TShiftState Shift) override { TBaseGrid::KeyDown(Key, Shift); }
  void KeyPress(char16_t& Key) override { TBaseGrid::KeyPress(Key); }
  bool HasStaticEdit(int32_t, int32_t) override { return false; }
  void SelectAll() override {}
  void ClearRowSelectInt() override {}
  void SetRowSelect(int32_t, bool) override {}
  void AutoSizeRow(int32_t, int32_t) override {}
  void SizeToLines(int32_t, int32_t, int32_t) override {}
  void SizeToWidth(int32_t, bool) override {}
  int32_t MaxLinesInRow(int32_t) override { return 1; }
  int32_t YOffsetSize() override { return 0; }
  // The action has to run even though this grid has no size sync to suspend, or the work handed in
  // would be lost.
  void WithoutSizeSync(const std::function<void()>& Action) override { Action(); }
  void Edit_WMKeyDown(uint16_t&, TShiftState) override {}
  void EditKeyDown(uint16_t&, TShiftState) override {}
  void EditProgress(const String&, TPoint, int32_t) override {}
  void SetCellSelectMode(bool) override {}

  // ---- Events
  void DoEditChange(int32_t, int32_t, const String&) override {}
  void DoDblClickCell(int32_t, int32_t) override {}
  void DoEndRowSize(int32_t) override {}
  // The key goes into the log by its number: Tab is 9, with or without Shift.
  void DoGridKeyDown(uint16_t& Key, TShiftState) override { Log.push_back("grid key " + std::to_string(Key)); }
  void DoClipboardCopy(TObject*, bool& Allow) override { Allow = AllowClipboard; }
  void DoClipboardCut(TObject*, bool& Allow) override { Allow = AllowClipboard; }
  // Unlike copy and cut, which overwrite Allow, paste keeps a refusal the caller has already made.
  // AllowClipboard can forbid a paste but cannot allow one that was refused before.
  void DoClipboardPaste(TObject*, bool& Allow) override { Allow = Allow && AllowClipboard; }
  void DoClipboardBeforePasteCell(TObject*, int32_t, int32_t, String&, bool&) override {}
  void DoClipboardAfterPasteCell(TObject*, int32_t, int32_t, const String& Value) override
  {
    Log.push_back("pasted " + Value.toStdString());
  }
  // One switch for copy, cut and paste.
  bool AllowClipboard = true;

  // ---- What the other special editors ask; the text editor asks none of it.
  TCustomGrid* EditGrid() override { return this; }
  int32_t GetFixedColsEx() const override { return FixedCols(); }
  int32_t GetColCountEx() const override { return ColCount(); }
  TPoint CellSpan(int32_t ACol, int32_t ARow) const override { return TBaseGrid::CellSpan(ACol, ARow); }
  void SetColEx(int32_t Value) override { SetCol(Value); }
  void DoneInplaceEdit(uint16_t, TShiftState) override {}
  void RestoreCache() override {}
  void UpdateEditingCell(int32_t, int32_t, const String&) override {}
  // Hands the value back unchanged, so Result is set whatever the caller passed in.
  void EllipsClick(const String& Value, String& Result) override { Result = Value; }
  void ComboNotify(TCustomComboBox*, uint16_t) override {}
  void PostEditShow() override {}
  void WMKeyUp(uint16_t&, TShiftState) override {}
  void DoGridKeyUp(uint16_t&, TShiftState) override {}
  void DoGridKeyPress(TObject*, char16_t&) override {}
  void DoComboChange(int32_t, int32_t, int32_t, const String&, TObject*) override {}
  void DoSpinClick(int32_t, int32_t, int32_t, bool) override {}
  void DoFloatSpinClick(int32_t, int32_t, double, bool) override {}
  void DoDateSpinClick(int32_t, int32_t, TDateTime, bool) override {}
  void DoTimeSpinClick(int32_t, int32_t, TDateTime, bool) override {}

protected:
  // The base grid decides whether an editor may show, and the first yes starts the edit. The
  // EditMode test matters because the question can come again while the editor is open: starting
  // over then would take a new old text and mark an answered edit as pending.
  bool CanEditShow() override
  {
    const bool Can = TBaseGrid::CanEditShow();
    if (Can && !EditMode) {
      EditControl = Kind;
      // The cell's text is taken before anything is typed. ValidateCell falls back on this copy
      // when it refuses without a replacement.
      FCellCache = GetCurrentCell();
      FOldCellText = FCellCache;
      EditMode = true;
      FEditing = true;
    }
    return Can;
  }
  // The grid passes itself twice because it is both the grid and the editing host.
  TInplaceEdit* CreateEditor() override { return new TRurInplaceEdit(this, this); }
  String GetEditText(int32_t ACol, int32_t ARow) override { return GetCellEx(ACol, ARow); }
  void SetEditText(int32_t ACol, int32_t ARow, const String& Value) override { SetCellEx(ACol, ARow, Value); }

private:
  // The grid owns these objects and its getters give out plain pointers, which are good only as
  // long as the grid lives.
  std::unique_ptr<TNavigation> FNavigation = std::make_unique<TNavigation>();
  std::unique_ptr<TMouseActions> FMouseActions = std::make_unique<TMouseActions>();
  std::unique_ptr<TStringList> FLookup;
};

// Each test gets its own form and grid, so settings such as Limit, Tabs or Accept start from their
// defaults. The clipboard and FormatSettings are shared by the whole process and carry no such
// reset.
class InplaceEdit : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 400, 260);
    // The form owns the grid, so G is a plain pointer that must not be deleted here or used after
    // Form is gone.
    G = new TEditGrid(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 380, 240);
    Form->Show();
    // Keyboard focus needs an active window. The tests depend on focus moving between grid and
    // editor, so they do not start without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
  }

  // Opens the editor on cell (1, 1) holding Text, kind K, the caret at Caret
  // (-1: all selected).
  void Open(TEditorType K, const String& Text, int32_t Caret = -1)
  {
    // Kind and cell text come before ShowEditor, because CanEditShow reads both when the edit
    // starts.
    G->Kind = K;
    G->SetCellEx(1, 1, Text);
    G->ShowEditor();
    // Lets the events caused by showing the editor run before a test types into it or reads it.
    QApplication::processEvents();
    ASSERT_NE(G->Editor(), nullptr);
    ASSERT_TRUE(G->Editor()->Visible());
    if (Caret >= 0)
      G->Editor()->SetSelStart(Caret);
  }
  // Asks for the widget on each call instead of keeping it. The editor must already exist, so Open
  // comes first.
  QWidget* Keys() const { return G->Editor()->Handle(); }
  void Type(const QString& S) { QTest::keyClicks(Keys(), S); }

  std::unique_ptr<TForm> Form;
  TEditGrid* G = nullptr;
};

} // namespace

TEST_F(InplaceEdit, TypedCharactersFollowTheRulesOfTheKind)
{
  // The rows are written with a point for decimals and a comma for thousands. Under a locale that
  // swaps them, "1.5" would not be a float with a separator in it and the float rows would fail.
  FormatSettings.DecimalSeparator = u'.';
  FormatSettings.ThousandSeparator = u',';
  // Beeps is the count for the whole Typed string, not for one character.
  struct TCase {
    const char* Name;
    TEditorType Kind;
    const char* Start;
    int32_t Caret;
    const char* Typed;
    const char* Result;
    uint32_t Beeps;
  };
  // A dropped character and one that beeps leave the same text, so only the last column tells them
  // apart: a second point in "1.5" gives 0 beeps, a minus inside "12" gives 1.
  const TCase Cases[] = {
      {"plain text takes everything", edNormal, "", 0, "a-1.,", "a-1.,", 0},
      {"numeric: digits", edNumeric, "12", 2, "34", "1234", 0},
      {"numeric: a minus not at the start beeps", edNumeric, "12", 2, "-", "12", 1},
      {"numeric: a minus at the start", edNumeric, "12", 0, "-", "-12", 0},
      {"numeric: a letter beeps", edNumeric, "12", 2, "a", "12", 1},
      {"positive numeric: a minus beeps", edPositiveNumeric, "5", 0, "-", "5", 1},
      {"float: a second separator is dropped", edFloat, "1.5", 3, ".", "1.5", 0},
      {"float: the thousands separator is dropped", edFloat, "1", 1, ",", "1", 0},
      {"float: a letter is dropped", edFloat, "1", 1, "a", "1", 0},
      {"float: a minus at the start", edFloat, "1", 0, "-", "-1", 0},
      {"float: a minus inside beeps", edFloat, "12", 1, "-", "12", 1},
      {"positive float: a minus is dropped", edPositiveFloat, "1", 0, "-", "1", 0},
      {"capital letters", edCapital, "", 0, "ab", "AB", 0},
      {"upper case", edUpperCase, "", 0, "ab", "AB", 0},
      {"lower case", edLowerCase, "", 0, "AB", "ab", 0},
      {"mixed case capitalises each word", edMixedCase, "", 0, "ann lee", "Ann Lee", 0},
      {"valid characters: the list", edValidChars, "", 0, "abz", "ab", 1},
      {"no typing into a kind without text", edComboList, "keep", 4, "z", "keep", 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // With the list "abc", typing "abz" keeps "ab" and beeps once, for the z. The other kinds run
    // with an empty list.
    G->Valid = C.Kind == edValidChars ? QStringLiteral("abc") : String();
    Open(C.Kind, QString::fromUtf8(C.Start), C.Caret);
    // The counter is a running total, so each row compares the difference. It is read after Open,
    // which keeps any beep made by opening out of the count.
    const uint32_t Before = MessageBeepCount();
    Type(QString::fromUtf8(C.Typed));
    EXPECT_EQ(G->Editor()->Text(), QString::fromUtf8(C.Result));
    EXPECT_EQ(MessageBeepCount() - Before, C.Beeps);
    // Closing clears EditMode. Otherwise the next row's kind and text would not be taken over by
    // CanEditShow.
    G->HideInplaceEdit();
  }
}

TEST_F(InplaceEdit, ValidCharactersFromTheSetWhenNoListIsGiven)
{
  // Valid is still empty here, so InValidCharSet decides: x and y get in and q does not.
  Open(edValidChars, String(), 0);
  Type(QStringLiteral("xqy"));
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("xy"));
}

TEST_F(InplaceEdit, TheLengthLimitStopsTypingButNeverCutsTheCell)
{
  // Four characters fill the limit, so a fifth has no room, while Backspace still has to work on a
  // full editor.
  G->Limit = 4;
  Open(edNormal, QStringLiteral("abcd"), 4);
  Type(QStringLiteral("e"));
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("abcd"));
  QTest::keyClick(Keys(), Qt::Key_Backspace);
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("abc"));
  G->HideInplaceEdit();

  // A cell already longer than the limit keeps its whole text.
  Open(edNormal, QStringLiteral("abcdefgh"));
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("abcdefgh"));
  G->HideInplaceEdit();
  // Closing must not shorten the cell either: all eight characters are still there although the
  // limit is 4.
  EXPECT_EQ(G->GetCellEx(1, 1), QStringLiteral("abcdefgh"));
}

TEST_F(InplaceEdit, PasteTakesWhatFitsTheKindAndStoresTheCell)
{
  struct TCase {
    const char* Name;
    TEditorType Kind;
    int32_t Limit;
    const char* Start;
    const char* Clip;
    const char* Result;
    bool Stored; // the grid stored the editor's text at once
  };
  // A refusal by kind and one by length differ in Stored. "-3" in a positive numeric cell is
  // refused, yet the unchanged empty text is stored, while a paste over the limit stores nothing.
  // "abc" onto "xy" would make 2 + 3 = 5 characters, one more than 4.
  const TCase Cases[] = {
      {"numeric takes an integer with a closing line break", edNumeric, 0, "", "42\r\n", "42", true},
      {"numeric refuses a line break inside", edNumeric, 0, "", "4\r\n2", "", true},
      {"positive numeric refuses a minus", edPositiveNumeric, 0, "", "-3", "", true},
      {"float takes a float", edFloat, 0, "", "1.25", "1.25", true},
      {"capital pastes unchanged", edCapital, 0, "", "ab", "ab", true},
      {"upper case pastes upper-cased", edUpperCase, 0, "", "ab", "AB", true},
      {"two characters fit the limit", edNormal, 4, "", "ab", "ab", true},
      {"five do not", edNormal, 4, "", "abcde", "", false},
      {"nor do three onto two", edNormal, 4, "xy", "abc", "xy", false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->Limit = C.Limit;
    // The caret goes to the end, so nothing is selected and the paste adds to the text. With "xy"
    // selected, "abc" would replace it and fit the limit of 4.
    Open(C.Kind, QString::fromUtf8(C.Start), static_cast<int32_t>(strlen(C.Start)));
    SetClipboardAsText(QString::fromUtf8(C.Clip));
    // Opening has already logged its "prop 1,1", which would otherwise stand first and hide the
    // store entry.
    G->Log.clear();
    QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(G->Editor()->Text(), QString::fromUtf8(C.Result));
    // Searching backwards from position 0 can match only there, so this asks whether the first
    // entry begins with "store". The test for an empty log has to come first, since front needs an
    // element.
    const bool Stored = !G->Log.empty() && G->Log.front().rfind("store", 0) == 0;
    EXPECT_EQ(Stored, C.Stored);
    if (C.Stored) {
      EXPECT_EQ(G->GetCellEx(1, 1), QString::fromUtf8(C.Result));
    }
    G->HideInplaceEdit();
  }
}

TEST_F(InplaceEdit, PasteReplacesTheSelectionAndTheGridMayForbidIt)
{
  Open(edNormal, QStringLiteral("hello"));
  G->Editor()->SetSelStart(1);
  // Start 1 and length 3 select "ell" in "hello", so the paste gives h + ELL + o. The pasted part
  // is expected to be selected afterwards.
  G->Editor()->SetSelLength(3);
  SetClipboardAsText(QStringLiteral("ELL"));
  QTest::keyClick(Keys(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("hELLo"));
  EXPECT_EQ(G->Editor()->SelText(), QStringLiteral("ELL"));

  G->AllowClipboard = false;
  // With everything selected, an allowed paste would turn "hELLo" into "ELL", and an allowed copy
  // would put "hELLo" on the clipboard. Both refusals can therefore be seen.
  G->Editor()->SelectAll();
  QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("hELLo"));
  // Copying is refused too: the clipboard keeps what it had.
  QTest::keyClick(Keys(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ClipboardAsText(), QStringLiteral("ELL"));
}

TEST_F(InplaceEdit, LookupCompletesTheTypedTextAndBackspaceDoesNotComplete)
{
  G->LookupOn = true;
  // Both entries begin with "Ap", and the first one in the list wins for "ap". The typed letters
  // keep their case and only the rest is added, so the result is "apple" and not "Apple".
  G->LookupItems()->Add(QStringLiteral("Apple"));
  G->LookupItems()->Add(QStringLiteral("Apricot"));
  Open(edNormal, String(), 0);
  Type(QStringLiteral("ap"));
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("apple"));
  EXPECT_EQ(G->Editor()->SelText(), QStringLiteral("ple"));
  // Backspace removes the selected "ple". If completion ran after it, the text would be "apple"
  // again and the user could never delete the proposal.
  QTest::keyClick(Keys(), Qt::Key_Backspace);
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("ap"));
  // "apr" no longer fits Apple, so Apricot supplies "icot".
  Type(QStringLiteral("r"));
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("apricot"));
  // With the caret at the start nothing was typed: nothing is completed
  // (the text stays as it is).
  G->Editor()->SetText(QStringLiteral("zz"));
  G->Editor()->SetSelStart(0);
  QTest::keyClick(Keys(), Qt::Key_Home);
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("zz"));
}

TEST_F(InplaceEdit, ReturnValidatesAndARefusalKeepsTheEditorWithTheOldText)
{
  Open(edNormal, QStringLiteral("old"));
  // Open without a caret leaves the whole text selected, so "new" replaces "old" instead of being
  // added to it.
  Type(QStringLiteral("new"));
  G->Accept = false;
  QTest::keyClick(Keys(), Qt::Key_Return);
  ASSERT_TRUE(G->Editor()->Visible());
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("old"));
  EXPECT_EQ(G->Editor()->SelText(), QStringLiteral("old")); // all selected to type over
  // The handler was asked once for the one Return.
  EXPECT_EQ(std::count(G->Log.begin(), G->Log.end(), "validate new"), 1);

  // A refusal that leaves a replacement shows the replacement.
  G->Replacement = QStringLiteral("fixed");
  // This relies on the selection left by the refusal: "bad" replaces the whole of "old".
  Type(QStringLiteral("bad"));
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_EQ(G->Editor()->Text(), QStringLiteral("fixed"));

  // With the answer now yes, ValidateCell writes "good" into the cell itself, and the editor
  // closes.
  G->Accept = true;
  Type(QStringLiteral("good"));
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_FALSE(G->Editor()->Visible());
  EXPECT_EQ(G->GetCellEx(1, 1), QStringLiteral("good"));
}

TEST_F(InplaceEdit, EscapePutsTheCellBackAndTabGoesToTheGridAfterValidation)
{
  Open(edNormal, QStringLiteral("before"));
  // Typing changes only the editor's text here. After Escape the cell must hold "before" and the
  // editor must be gone.
  Type(QStringLiteral("after"));
  QTest::keyClick(Keys(), Qt::Key_Escape);
  EXPECT_FALSE(G->Editor()->Visible());
  EXPECT_EQ(G->GetCellEx(1, 1), QStringLiteral("before"));

  // Tabs is the host's answer to ShouldHandleTab and goTabs is the grid's own option. Both are set
  // so that Tab is treated as a move within the grid.
  G->Tabs = true;
  G->SetOptions(G->Options() | GridOptionBit(goTabs));
  Open(edNormal, QStringLiteral("x"));
  // Drops the entry made by opening, so the log holds just what the Tab causes. Validation must
  // come before "hide", since a refusal has to find the editor still open, and the move comes
  // last.
  G->Log.clear();
  Type(QStringLiteral("y"));
  QTest::keyClick(Keys(), Qt::Key_Tab);
  // Hiding gives the grid the focus, which ends the edit.
  EXPECT_EQ(G->Log, (std::vector<std::string>{"validate y", "hide", "done", "tab"}));

  // Refused: the editor stays and the grid's key event hears of the Tab.
  Open(edNormal, QStringLiteral("x"));
  G->Accept = false;
  G->Log.clear();
  Type(QStringLiteral("z"));
  // Shift+Tab goes through the same validation. The refusal ends the sequence there: no "hide",
  // "done" or "tab" follows, and the key is reported as 9.
  QTest::keyClick(Keys(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(G->Editor()->Visible());
  EXPECT_EQ(G->Log, (std::vector<std::string>{"validate z", "grid key 9"}));
}

TEST_F(InplaceEdit, TheGridMayChangeTheEditorOnceItShows)
{
  G->Log.clear();
  Open(edNormal, QStringLiteral("v"));
  // The whole log is compared, so this also shows that opening asks about cell 1,1 exactly once
  // and neither stores nor validates anything.
  EXPECT_EQ(G->Log, (std::vector<std::string>{"prop 1,1"}));
}

// What the editor publishes: its alignment, word wrap and length limit, its
// menu and its change event, besides the key and mouse events of every
// control.
TEST(InplaceEditPublished, ItsPropertiesAndEventsAreInTheList)
{
  EnsureQtApplication();
  for (const char* Name : {"VAlign", "WordWrap", "LengthLimit", "PopupMenu", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                           "OnMouseMove", "OnMouseDown", "OnMouseUp", "OnChange"}) {
    SCOPED_TRACE(Name);
    // The lookup goes by name and gives null for a name that is not published, so renaming or
    // dropping one of these properties fails here under its own trace.
    EXPECT_NE(GetPropInfo(ClassInfoFor<TRurInplaceEdit>(), QString::fromLatin1(Name)), nullptr);
  }
}
