// edCustom cells edited through an editor link with a test link class (an
// edit as its control), inplace and in a popup: which keys stay with the
// control, validation, Escape, Tab, and the popup's place and exit.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/EditLink.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QTest>

#include "platform/tests/FormText.h"
#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Stands in for an application's own editor link. FEdit doubles as the state: it is null until
// CreateEditor has run and again after DestroyEditor, and the accessors below accept either state.
class TTestLink : public TEditLink {
public:
  explicit TTestLink(TComponent* AOwner) : TEditLink(AOwner) {}
  TWinControl* GetEditControl() override { return FEdit; }
  void CreateEditor(TWinControl* AParent) override
  {
    // A second call keeps the control that is there, with its parent and text; only a destroyed
    // control is made anew, under the parent given then.
    if (!FEdit) {
      FEdit = new TEdit(AParent);
      FEdit->SetParent(AParent);
      // Keys pressed in the control reach the base link only through this handler. The WantKey
      // settings, Return, Escape and Tab could not act on the edit without it.
      FEdit->OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
    }
  }
  void DestroyEditor() override
  {
    delete FEdit;
    // Cleared so that Edit() tells whether a control exists and the next CreateEditor builds a new
    // one.
    FEdit = nullptr;
  }
  String GetEditorValue() override { return FEdit ? FEdit->Text() : String(); }
  void SetEditorValue(const String& S) override
  {
    if (FEdit)
      FEdit->SetText(S);
  }
  TEdit* Edit() const { return FEdit; }

private:
  TEdit* FEdit = nullptr;
};

// Puts a 5 by 5 grid on a shown form, with every cell edited through the one test link. Tests that
// need another editor in column 1 replace OnGetEditorType.
class EditLinks : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(5);
    G->SetRowCount(5);
    G->SetDefaultColWidth(90);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    Link = new TTestLink(Form.get());
    // The popup form takes its name from this one: "link1" gives "gridformlink1", which the popup
    // test checks.
    Link->SetName(QStringLiteral("link1"));
    G->SetEditLink(Link);
    Reset();
    G->OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& AEditor) { AEditor = edCustom; };
    G->OnCellValidate = [this](TObject*, int32_t ACol, int32_t ARow, String& Value, bool& Valid) {
      Log.push_back("validate " + N(ACol) + "," + N(ARow) + " " + S(Value));
      // Exactly "bad" is refused; any other text, an empty one included, is accepted.
      Valid = Value != QStringLiteral("bad");
    };
    Form->Show();
    // The tests send keys to whatever holds the focus, so the window must be active before the
    // grid is given it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpInput();
  }
  // Gives each normal cell a text made of its column and row, so that cell (1, 2) holds "c12". Row
  // 0 and column 0 are left as they are.
  void Reset()
  {
    for (int32_t C = 1; C < 5; ++C)
      for (int32_t R = 1; R < 5; ++R)
        G->SetCells(C, R, QStringLiteral("c") + QString::number(C) + QString::number(R));
  }
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { KeyToFocus(K, M); }
  // Opens the editor as a user would, with F2. The cursor move is pumped through first and the log
  // cleared after it, so the log holds only what the edit itself causes.
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpInput();
    Log.clear();
    Key(Qt::Key_F2);
  }
  // False both when the link has no control and when its control is merely hidden.
  bool EditorUp() const { return Link->Edit() && Link->Edit()->Visible(); }

  // Declared before Form and therefore destroyed after it: the validation handler writes here and
  // may still be called while the form and its grid go down.
  TLog Log;
  std::unique_ptr<TForm> Form;
  // The grid and the link are created with the form as their owner; these are plain pointers that
  // the fixture does not delete.
  TZurEvoderOzod* G = nullptr;
  TTestLink* Link = nullptr;
};

} // namespace

// Each row opens the editor on cell (1, 2), replaces its text, sends one key, and then compares
// the cursor, two cells and the editor's state. Cell (2, 2) is watched to catch a value written
// into the neighbour.
TEST_F(EditLinks, InplaceKeys)
{
  struct TCase {
    const char* Name;
    // Runs after the settings are back at their defaults; nullptr leaves them there.
    std::function<void(TTestLink&, TZurEvoderOzod&)> Set;
    const char* Typed; // replaces the text; nullptr: kept
    Qt::Key K;
    Qt::KeyboardModifiers M;
    int32_t ToCol, ToRow;
    const char* Cell; // the edited cell (1, 2) afterwards
    const char* Next; // the cell (2, 2) afterwards
    // Whether an editor is up after the key, on whichever cell the cursor then stands.
    bool Open;
  };
  const Qt::KeyboardModifiers No = Qt::NoModifier;
  const std::vector<TCase> Cases = {
      {"Return stores and stays", nullptr, "new", Qt::Key_Return, No, 1, 2, "new", "c22", false},
      {"Escape puts the old text back", nullptr, "new", Qt::Key_Escape, No, 1, 2, "c12", "c22", false},
      {"Down stores and moves down", nullptr, "new", Qt::Key_Down, No, 1, 3, "new", "c22", false},
      {"Up and Down stay with a control that wants them",
       [](TTestLink& L, TZurEvoderOzod&) { L.SetWantKeyUpDown(true); }, "new", Qt::Key_Down, No, 1, 2, "c12", "c22",
       true},
      {"Home never ends the edit", nullptr, "new", Qt::Key_Home, No, 1, 2, "c12", "c22", true},
      {"End ends it", nullptr, "new", Qt::Key_End, No, 1, 2, "new", "c22", false},
      {"End stays with WantKeyHomeEnd", [](TTestLink& L, TZurEvoderOzod&) { L.SetWantKeyHomeEnd(true); }, "new",
       Qt::Key_End, No, 1, 2, "c12", "c22", true},
      {"a refused value keeps the editor open on the cell", nullptr, "bad", Qt::Key_Return, No, 1, 2, "c12", "c22",
       true},
      {"Tab writes the edited cell only and opens the next",
       [](TTestLink&, TZurEvoderOzod& Grid) {
         // Tab moves between cells only with goTabs among the options, so this case switches it
         // on; the loop takes it out again before the next case.
         Grid.SetOptions(Grid.Options() | GridOptionBit(goTabs));
         Grid.Navigation()->SetTabToNextAtEnd(true);
       },
       "new", Qt::Key_Tab, No, 2, 2, "new", "c22", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // All cases share one grid and one link, so whatever an earlier case switched on has to be
    // undone here.
    Link->SetWantKeyUpDown(false);
    Link->SetWantKeyHomeEnd(false);
    G->SetOptions(G->Options() & ~GridOptionBit(goTabs));
    G->Navigation()->SetTabToNextAtEnd(false);
    // A std::function made from nullptr is empty, and calling it would throw.
    if (C.Set)
      C.Set(*Link, *G);
    Edit(1, 2);
    ASSERT_TRUE(EditorUp());
    EXPECT_EQ(S(Link->Edit()->Text()), "c12");
    if (C.Typed)
      Link->Edit()->SetText(QString::fromLatin1(C.Typed));
    Key(C.K, C.M);
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    EXPECT_EQ(S(G->Cells(1, 2)), C.Cell);
    EXPECT_EQ(S(G->Cells(2, 2)), C.Next);
    EXPECT_EQ(EditorUp(), C.Open);
    if (C.Open) {
      // An open editor shows one of three texts: "c22" when Tab has moved it to the next cell,
      // "c12" when "bad" was refused and the old text came back, and otherwise the typed text,
      // still unwritten.
      EXPECT_EQ(S(Link->Edit()->Text()), C.ToCol == 2                               ? "c22"
                                         : C.Typed && std::string(C.Typed) == "bad" ? "c12"
                                                                                    : C.Typed);
    }
    // An editor left open by this case is given up before Reset, so that the next case starts from
    // a closed editor and fresh texts.
    if (EditorUp())
      Key(Qt::Key_Escape);
    G->SetFocus();
    PumpInput();
    Reset();
  }
}

TEST_F(EditLinks, PopupOpensAtTheCellAndWritesWhenLeft)
{
  Link->SetEditStyle(esPopup);
  Link->SetAutoPopupWidth(true);
  Link->SetPopupHeight(60);
  Edit(2, 3);
  TForm* F = Link->PopupForm();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Name(), QStringLiteral("gridformlink1"));
  const TRect R = G->CellRect(2, 3);
  // CellRect is relative to the grid while the popup is a window of its own, so the cell's corner
  // is converted to screen coordinates before the comparison.
  const TPoint At = G->ClientToScreen(TPoint{R.Left, R.Top});
  EXPECT_EQ(F->Left(), At.X);
  EXPECT_EQ(F->Top(), At.Y);
  EXPECT_EQ(F->Width(), R.Width());
  ASSERT_NE(Link->Edit(), nullptr);
  EXPECT_EQ(Link->Edit()->Parent(), F);
  EXPECT_EQ(S(Link->Edit()->Text()), "c23");

  // Deactivating the popup (a click elsewhere) writes the value and hides it.
  Link->Edit()->SetText(QStringLiteral("popped"));
  // Called directly in place of a real deactivation. The main form is activated afterwards,
  // because the second edit below needs the keyboard back in the grid.
  Link->FormExit(F);
  PumpInput();
  Form->Handle()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  EXPECT_EQ(S(G->Cells(2, 3)), "popped");
  EXPECT_FALSE(F->Visible());
  // Leaving the popup destroys the control but not the form: F is used again for the second edit,
  // which gets a new control.
  EXPECT_EQ(Link->Edit(), nullptr);

  // A fixed place, and Return in the popup's control.
  Link->SetPopupLeft(5);
  // With both coordinates set, the popup opens there and no longer at its cell.
  Link->SetPopupTop(7);
  Edit(3, 1);
  EXPECT_EQ(F->Left(), 5);
  EXPECT_EQ(F->Top(), 7);
  ASSERT_NE(Link->Edit(), nullptr);
  Link->Edit()->SetText(QStringLiteral("typed"));
  Key(Qt::Key_Return);
  EXPECT_EQ(S(G->Cells(3, 1)), "typed");
  EXPECT_FALSE(F->Visible());
}

// The grid's own text editor, once made, is given the popup's value when
// the popup form is deactivated, as well as the cell.
TEST_F(EditLinks, PopupExitHandsTheValueToTheGridsOwnEditor)
{
  // Column 1 uses the grid's text editor and the other columns the link, so that one test can have
  // both kinds.
  G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
    AEditor = ACol == 1 ? edNormal : edCustom;
  };
  // This first edit exists only to have the grid create its own editor; Escape then leaves "c12"
  // in the cell.
  Edit(1, 2);
  ASSERT_NE(G->InplaceEditor(), nullptr);
  Key(Qt::Key_Escape);
  Link->SetEditStyle(esPopup);
  Edit(2, 3);
  TForm* F = Link->PopupForm();
  ASSERT_NE(F, nullptr);
  ASSERT_NE(Link->Edit(), nullptr);
  Link->Edit()->SetText(QStringLiteral("from popup"));
  Link->FormExit(F);
  PumpInput();
  EXPECT_EQ(S(G->InplaceEditor()->Text()), "from popup");
  EXPECT_EQ(S(G->Cells(2, 3)), "from popup");
  // The grid's editor was last open on this cell. It receives the popup's text, but that text must
  // not end up here.
  EXPECT_EQ(S(G->Cells(1, 2)), "c12");
}

TEST(GridVersion, NumberAndText)
{
  EXPECT_EQ(TZurEvoderOzod::GetVersionNr(), 0x08040003);
  EXPECT_EQ(TZurEvoderOzod::GetVersionNr(), 134479875);
  EXPECT_EQ(TZurEvoderOzod::GetVersionString(), QStringLiteral("8.4.0.3 Sep, 2018"));
}

TEST_F(EditLinks, KeepFocusLeavesTheGridsEntryToTheLink)
{
  int Entered = 0;
  G->OnEnter = [&Entered](TObject*) { ++Entered; };
  for (const bool Keep : {true, false}) {
    SCOPED_TRACE(Keep);
    Link->SetKeepFocus(Keep);
    Edit(2, 2);
    ASSERT_TRUE(EditorUp());
    // Opening the editor may itself move the focus, so counting starts only now.
    Entered = 0;
    // The link's control hands the focus to the grid while its editor is up.
    G->SetFocus();
    PumpInput();
    // With KeepFocus the grid's OnEnter stays silent while the link's editor is up; without it,
    // the same step fires the event once.
    EXPECT_EQ(Entered, Keep ? 0 : 1);
    Key(Qt::Key_Escape);
    G->SetFocus();
    PumpInput();
  }
}

// A link's settings are written with its form: the keys it keeps, its
// popup's style, place and size and its own tag; those at their defaults
// are left out, and reading the form gives them back.
TEST(EditLinkForm, SettingsTravelWithTheForm)
{
  TEditLink Out(nullptr);
  Out.SetName(QStringLiteral("link1"));
  Out.SetWantKeyUpDown(true);
  Out.SetWantKeyEscape(true);
  Out.SetEditStyle(esPopup);
  Out.SetPopupLeft(10);
  Out.SetPopupWidth(120);
  Out.SetAutoPopupWidth(true);
  Out.SetLinkTag(7);
  const std::string Text = TextOf(&Out);
  // LinkTag is stored under the name "Tag", so its line reads "Tag = 7".
  for (const char* Line : {"WantKeyUpDown = True", "WantKeyEscape = True", "EditStyle = esPopup", "PopupLeft = 10",
                           "PopupWidth = 120", "AutoPopupWidth = True", "Tag = 7"})
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
  for (const char* Left : {"PopupTop", "PopupHeight", "WantKeyReturn", "WantKeyLeftRight"})
    EXPECT_EQ(Text.find(Left), std::string::npos) << Left << "\n" << Text;

  TEditLink In(nullptr);
  ReadText(Text, &In);
  EXPECT_TRUE(In.WantKeyUpDown());
  EXPECT_TRUE(In.WantKeyEscape());
  EXPECT_FALSE(In.WantKeyReturn());
  EXPECT_EQ(In.EditStyle(), esPopup);
  EXPECT_EQ(In.PopupLeft(), 10);
  // PopupTop was never set and so is missing from the text; the new link keeps its default of -1.
  EXPECT_EQ(In.PopupTop(), -1);
  EXPECT_EQ(In.PopupWidth(), 120);
  EXPECT_TRUE(In.AutoPopupWidth());
  EXPECT_EQ(In.LinkTag(), 7);
}

// A popup left by its deactivation tells the grid that the focus moves at
// its own bidding; from then on a rich cell editor losing the focus is no
// exit of its own: it tells no one (what the grid does on entry is the
// grid's).
TEST_F(EditLinks, AfterAPopupExitTheRichEditorIgnoresLosingTheFocus)
{
  G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
    AEditor = ACol == 1 ? edRichEdit : edCustom;
  };
  Link->SetEditStyle(esPopup);
  Edit(2, 3);
  ASSERT_NE(Link->PopupForm(), nullptr);
  ASSERT_NE(Link->Edit(), nullptr);
  Link->FormExit(Link->PopupForm());
  PumpInput();
  Form->Handle()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));

  Edit(1, 2);
  TRurRichEdit* E = G->EditRichEdit();
  ASSERT_TRUE(E->Visible());
  int32_t Exits = 0;
  // Attached once the editor is open, so that only exits from here on are counted.
  E->OnExit = [&Exits](TObject*) { ++Exits; };
  E->SetFocus();
  PumpInput();
  ASSERT_TRUE(E->Visible());
  // Without the focus in the editor there would be nothing to lose, and a count of 0 would prove
  // nothing.
  ASSERT_TRUE(E->Focused());
  G->SetFocus();
  PumpInput();
  EXPECT_EQ(Exits, 0);
}

// The control is placed at the rectangle, less the grid's line width.
TEST_F(EditLinks, SetRectLeavesTheGridLineFree)
{
  for (const int32_t Line : {1, 3}) {
    SCOPED_TRACE(Line);
    G->SetGridLineWidth(Line);
    Edit(2, 3);
    ASSERT_TRUE(EditorUp());
    // The rectangle is 100 wide and 25 high. A line width of 1 leaves a control of 99 by 24, a
    // width of 3 one of 97 by 22; the left and top edges do not move.
    Link->SetRect(TRect{10, 20, 110, 45});
    EXPECT_EQ(Link->Edit()->Left(), 10);
    EXPECT_EQ(Link->Edit()->Top(), 20);
    EXPECT_EQ(Link->Edit()->Width(), 100 - Line);
    EXPECT_EQ(Link->Edit()->Height(), 25 - Line);
    Key(Qt::Key_Escape);
  }
}
