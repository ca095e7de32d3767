// The grid's spin, combo, check-box and button editors as the keyboard
// drives them: what reaches the cell, where the current cell goes, which
// events fire. The set-up screen's two kinds (an address spin of 1..98 and
// choice-only port lists) are the first cases.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/EditLink.h"
#include "grid/edit/GridCheckBox.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridDatePicker.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridSpin.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Column 1 spins 1..98 (the set-up screen's addresses), column 2 is a
// choice-only port list, column 3 an editable combo, column 4 a check box
// editor, column 5 a button editor. Column 0 and row 0 are fixed.
class CellEditors : public ::testing::Test {
protected:
  // Builds a new form and grid, shows them and gives the grid the focus. KeySequencesInEachEditor
  // also calls this by hand for each of its cases, so everything here must work when repeated:
  // assigning Form drops the previous form, and G is pointed at the new grid.
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    // The form is passed as owner and set as parent, and the fixture itself never deletes G.
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(6);
    G->SetRowCount(6);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    // Column 1 holds ten times the row number, 10 to 50. The expected values further down rest on
    // this: row 2 starts at 20 and row 4 at 40.
    for (int32_t R = 1; R < 6; ++R) {
      G->SetCells(1, R, QString::number(R * 10));
      G->SetCells(2, R, QStringLiteral("COM1"));
      G->SetCells(3, R, QStringLiteral("9600"));
      G->SetCells(4, R, G->CheckFalse());
      G->SetCells(5, R, QStringLiteral("go"));
    }
    // The array is indexed by the column itself, so its six entries must keep step with
    // SetColCount(6). A further column needs an entry here as well, or the read runs past the end.
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      const TEditorType Kinds[] = {edNormal, edSpinEdit, edComboList, edComboEdit, edCheckBox, edButton};
      AEditor = Kinds[ACol];
    };
    // Sets up whichever editor the column uses. Columns 2 and 3 share the one combo, and this runs
    // again for later edits, so the list is emptied before it is filled; otherwise the items would
    // pile up.
    G->OnGetEditorProp = [this](TObject*, int32_t ACol, int32_t, TEditLink*) {
      if (ACol == 1) {
        G->EditSpin()->SetMinValue(1);
        G->EditSpin()->SetMaxValue(98);
        G->EditSpin()->SetIncrement(1);
      }
      if (ACol == 2 || ACol == 3) {
        G->ClearComboString();
        for (const char* Item : {"COM1", "COM2", "COM3"})
          G->AddComboString(QString::fromLatin1(Item));
      }
    };
    // Event lines have the form "spin 1,2 21 up": column, row, the new value and the direction.
    // The tests compare these strings exactly, so a change of wording here must be made in the
    // expected events too.
    G->OnSpinClick = [this](TObject*, int32_t ACol, int32_t ARow, int32_t AValue, bool UpDown) {
      Log.push_back("spin " + N(ACol) + "," + N(ARow) + " " + N(AValue) + (UpDown ? " up" : " down"));
    };
    // Index is the item's place in the list, or -1 for a text that is no item, as in "combo 3,2 -1
    // 192".
    G->OnComboChange = [this](TObject*, int32_t ACol, int32_t ARow, int32_t Index, const String& Text) {
      Log.push_back("combo " + N(ACol) + "," + N(ARow) + " " + N(Index) + " " + S(Text));
    };
    // Logs the value as it came in and then replaces it through the reference. For cell (5, 3) the
    // log reads "go" while the cell ends up with "went".
    G->OnEllipsClick = [this](TObject*, int32_t ACol, int32_t ARow, String& Value) {
      Log.push_back("ellips " + N(ACol) + "," + N(ARow) + " " + S(Value));
      Value = QStringLiteral("went");
    };
    G->OnButtonClick = [this](TObject*, int32_t ACol, int32_t ARow) {
      Log.push_back("button " + N(ACol) + "," + N(ARow));
    };
    Form->Show();
    // Keys are sent to whatever has the focus, so the window must be active before the grid is
    // focused. If it never becomes active, SetUp ends here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    Pump();
  }

  static void Pump() { PumpInput(); }
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { KeyToFocus(K, M); }
  void Type(const char* Text) { TypeToFocus(QString::fromLatin1(Text)); }
  // Opens the editor of a cell with F2. The log is cleared between the move and the key: events
  // raised by moving there are dropped, while those raised by opening the editor are kept, which
  // ThePropertyRequestCarriesTheGridsEditLink depends on.
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    Pump();
    Log.clear();
    Key(Qt::Key_F2);
  }

  // The part of the combo's text that is selected. After a completion this is the part that was
  // not typed: "anana" when "b" became "banana".
  std::string Selected() const
  {
    const TGridCombo* C = G->EditCombo();
    return S(C->Text().mid(C->SelStart(), C->SelLength()));
  }

  std::unique_ptr<TForm> Form;
  // Valid only as long as the current Form; a pointer taken from it before SetUp runs again must
  // not be used afterwards.
  TZurEvoderOzod* G = nullptr;
  TLog Log;
};

// Plays each row of the table against a fresh grid: open the cell, send the steps, then compare
// the current cell, the edited cell's text and the complete list of events.
TEST_F(CellEditors, KeySequencesInEachEditor)
{
  // One step is either typed text or a single key. When Typed is set, K and M are ignored, which
  // is why the typing steps carry Key_unknown.
  struct TStep {
    Qt::Key K = Qt::Key_unknown;
    const char* Typed = nullptr;
    Qt::KeyboardModifiers M = Qt::NoModifier;
  };
  // ToCol and ToRow say where the current cell ends up, whereas Cell is read at Col, Row. The two
  // differ when a key leaves the cell: Down without ComboGetUpDown ends in row 3, but the text
  // checked is that of row 2. Set may be null.
  struct TCase {
    const char* Name;
    int32_t Col, Row;
    std::function<void(TZurEvoderOzod&)> Set;
    std::vector<TStep> Steps;
    int32_t ToCol, ToRow;
    const char* Cell; // the edited cell afterwards
    TLog Events;
  };
  // Ctrl+A selects the editor's whole text, so that what is typed next replaces it instead of
  // being added to it.
  auto AllText = TStep{Qt::Key_A, nullptr, Qt::ControlModifier};
  // The spin cases start from the cell's number: 20 with two Ups gives 21 and 22, one event each.
  // Typed values raise no spin event and are brought into 1..98 on Return, so 150 becomes 98 and 0
  // becomes 1. In the lists COM1 is item 0, so Down reports 1 and End reports 2. In the editable
  // combo each typed character reports a change, hence three events for "192".
  const std::vector<TCase> Cases = {
      {"typed beyond the spin's maximum, Return stores the maximum",
       1,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "150"}, {Qt::Key_Return}},
       1,
       2,
       "98",
       {}},
      {"typed below the minimum, the minimum",
       1,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "0"}, {Qt::Key_Return}},
       1,
       2,
       "1",
       {}},
      {"equal limits clamp nothing",
       1,
       2,
       [](TZurEvoderOzod& Grid) {
         // Takes the place of the fixture's handler, so the limits 1 and 98 are never set for this
         // case. With both limits at 5 no range applies, and 150 is stored as typed.
         Grid.OnGetEditorProp = [&Grid](TObject*, int32_t, int32_t, TEditLink*) {
           Grid.EditSpin()->SetMinValue(5);
           Grid.EditSpin()->SetMaxValue(5);
         };
       },
       {AllText, {Qt::Key_unknown, "150"}, {Qt::Key_Return}},
       1,
       2,
       "150",
       {}},
      {"Up steps the value and stays in the cell; Return leaves it",
       1,
       2,
       nullptr,
       {{Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Return}},
       1,
       2,
       "22",
       {"spin 1,2 21 up", "spin 1,2 22 up"}},
      {"Home goes to the maximum, End to the minimum",
       1,
       3,
       nullptr,
       {{Qt::Key_Home}, {Qt::Key_End}, {Qt::Key_Return}},
       1,
       3,
       "1",
       {"spin 1,3 98 up", "spin 1,3 1 down"}},
      {"Escape puts the text from before the edit back",
       1,
       4,
       nullptr,
       {{Qt::Key_Up}, {Qt::Key_Escape}},
       1,
       4,
       "40",
       {"spin 1,4 41 up"}},
      {"Down in a closed port list picks the next port",
       2,
       2,
       nullptr,
       {{Qt::Key_Down}, {Qt::Key_Return}},
       2,
       2,
       "COM2",
       {"combo 2,2 1 COM2"}},
      {"without ComboGetUpDown, Down leaves the port list for the next row",
       2,
       2,
       [](TZurEvoderOzod& Grid) { Grid.Navigation()->SetComboGetUpDown(false); },
       {{Qt::Key_Down}},
       2,
       3,
       "COM1",
       {}},
      {"a port chosen by typing is reported and written on Return",
       2,
       2,
       nullptr,
       {{Qt::Key_End}, {Qt::Key_Return}},
       2,
       2,
       "COM3",
       {"combo 2,2 2 COM3"}},
      {"Escape in a port list restores the cell",
       2,
       3,
       nullptr,
       {{Qt::Key_End}, {Qt::Key_Escape}},
       2,
       3,
       "COM1",
       {"combo 2,3 2 COM3"}},
      {"Escape in a choice-only combo keeps a text that is none of its items",
       2,
       4,
       [](TZurEvoderOzod& Grid) { Grid.SetCells(2, 4, QStringLiteral("USB0")); },
       {{Qt::Key_Escape}},
       2,
       4,
       "USB0",
       {"combo 2,4 0 COM1"}},
      {"an editable combo takes typed text",
       3,
       2,
       nullptr,
       {AllText, {Qt::Key_unknown, "192"}, {Qt::Key_Return}},
       3,
       2,
       "192",
       {"combo 3,2 -1 1", "combo 3,2 -1 19", "combo 3,2 -1 192"}},
      {"a check box toggled with Space and left with Down writes its state",
       4,
       2,
       nullptr,
       {{Qt::Key_Space}, {Qt::Key_Down}},
       4,
       3,
       "true",
       {}},
      {"a check box left with Escape writes nothing new", 4, 2, nullptr, {{Qt::Key_Escape}}, 4, 2, "false", {}},
      {"Escape on a button cell restores the cell", 5, 2, nullptr, {{Qt::Key_Escape}}, 5, 2, "go", {}},
      {"Space on a button asks OnEllipsClick and writes its answer",
       5,
       3,
       nullptr,
       {{Qt::Key_Space}},
       5,
       3,
       "went",
       {"ellips 5,3 go", "button 5,3"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The framework calls SetUp once per test, not per case, so the pair is called by hand. It
    // gives every case its own form, grid, handlers and cell texts, and no case sees what an
    // earlier one changed.
    TearDown();
    SetUp();
    G->SetCheckTrue(QStringLiteral("true"));
    G->SetCheckFalse(QStringLiteral("false"));
    // SetUp filled this column with the check text in force at that time. The cells are written
    // again so that they match the text just set.
    for (int32_t R = 1; R < 6; ++R)
      G->SetCells(4, R, QStringLiteral("false"));
    // Runs after SetUp and before the editor opens, so a handler or cell text it replaces is
    // already in place when F2 is sent.
    if (C.Set)
      C.Set(*G);
    Edit(C.Col, C.Row);
    for (const TStep& St : C.Steps) {
      if (St.Typed)
        Type(St.Typed);
      else
        Key(St.K, St.M);
    }
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    EXPECT_EQ(S(G->Cells(C.Col, C.Row)), C.Cell);
    // Compares the whole log, so an extra, missing or reordered event fails the case, and an empty
    // list means that nothing may fire.
    EXPECT_EQ(Log, C.Events);
  }
}

// A refused value must leave the editor open on its cell with the old text back, and a valid value
// entered after that must still be accepted.
TEST_F(CellEditors, ARefusedSpinValueKeepsTheEditorOnItsCell)
{
  // Refuses "13" alone; the old text "20" and the later "14" both pass.
  G->OnCellValidate = [](TObject*, int32_t, int32_t, String& Value, bool& Valid) { Valid = Value != "13"; };
  Edit(1, 2);
  Key(Qt::Key_A, Qt::ControlModifier);
  Type("13");
  Key(Qt::Key_Return);
  EXPECT_TRUE(G->EditSpin()->Visible());
  EXPECT_EQ(G->Row(), 2);
  // The cell's text is shown again with the caret at its end.
  EXPECT_EQ(S(G->EditSpin()->Text()), "20");
  // Two Backspaces remove the two characters of "20", which works only because the caret stands
  // behind them.
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  Type("14");
  EXPECT_EQ(S(G->EditSpin()->Text()), "14");
  Key(Qt::Key_Return);
  EXPECT_FALSE(G->EditSpin()->Visible());
  EXPECT_EQ(S(G->Cells(1, 2)), "14");
}

// First checks that opening the list finds the cell's text among the items, then that typing is
// completed both from the combo's items and from the grid's own lookup items.
TEST_F(CellEditors, TheComboShowsTheCellsItemAndCompletesFromItsItems)
{
  G->SetCells(2, 3, QStringLiteral("COM2"));
  Edit(2, 3);
  ASSERT_TRUE(G->EditCombo()->Visible());
  EXPECT_EQ(G->EditCombo()->ItemIndex(), 1);
  Key(Qt::Key_Escape);

  G->SetLookup(true);
  G->OnGetEditorProp = [this](TObject*, int32_t, int32_t, TEditLink*) {
    G->ClearComboString();
    G->AddComboString(QStringLiteral("Apple"));
    G->AddComboString(QStringLiteral("Apricot"));
  };
  // Banana is a lookup item but not an item of the combo. It can complete the text, yet ItemIndex
  // stays -1.
  G->LookupItems()->Add(QStringLiteral("Banana"));
  Edit(3, 2);
  Key(Qt::Key_A, Qt::ControlModifier);
  Type("b");
  EXPECT_EQ(S(G->EditCombo()->Text()), "banana");
  EXPECT_EQ(Selected(), "anana");
  EXPECT_EQ(G->EditCombo()->ItemIndex(), -1);
  Key(Qt::Key_A, Qt::ControlModifier);
  // Both Apple and Apricot begin with "ap"; the first in the list is taken, item 0. The typed
  // letters keep their case, so the text reads "apple", with "ple" selected.
  Type("ap");
  EXPECT_EQ(S(G->EditCombo()->Text()), "apple");
  EXPECT_EQ(Selected(), "ple");
  EXPECT_EQ(G->EditCombo()->ItemIndex(), 0);
  // Nothing before the caret completes nothing.
  Key(Qt::Key_Home);
  EXPECT_EQ(S(G->EditCombo()->Text()), "apple");
}

// The application chooses the item as the editor is set up (in
// OnGetEditorProp); a cell text that is none of the items leaves the choice.
TEST_F(CellEditors, TheItemChosenWhileTheComboIsSetUpIsShown)
{
  struct TCase {
    const char* Name;
    int32_t Col;
    std::function<void()> Choose;
    int32_t Index;
    const char* Text;
  };
  const TCase Cases[] = {
      {"choice-only list, chosen by index", 2, [this] { G->SetComboSelection(2); }, 2, "COM3"},
      {"editable combo, chosen by text", 3, [this] { G->SetComboSelectionString(QStringLiteral("COM2")); }, 1, "COM2"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // COM9 is in neither list, so the cell's own text cannot pick an item and the choice made in
    // the handler is what shows.
    G->SetCells(C.Col, 4, QStringLiteral("COM9"));
    G->OnGetEditorProp = [&](TObject*, int32_t, int32_t, TEditLink*) {
      G->ClearComboString();
      for (const char* Item : {"COM1", "COM2", "COM3"})
        G->AddComboString(QString::fromLatin1(Item));
      // Must follow the loop that adds the items: index 2 and the text COM2 can only be found once
      // the list is filled.
      C.Choose();
    };
    Edit(C.Col, 4);
    ASSERT_TRUE(G->EditCombo()->Visible());
    EXPECT_EQ(G->EditCombo()->ItemIndex(), C.Index);
    EXPECT_EQ(S(G->EditCombo()->Text()), C.Text);
    Key(Qt::Key_Escape);
  }
}

TEST_F(CellEditors, TheEditorsAreTheGridsOwnAndAreNotStoredAsItsChildren)
{
  TGridSpin* Spin = G->EditSpin();
  EXPECT_EQ(G->EditSpin(), Spin);
  EXPECT_FALSE(Spin->Enabled());
  EXPECT_FALSE(Spin->Visible());
  // The editor's own default. The fixture's limit of 98 is set only when a cell asks for its
  // editor's properties, and no cell has been opened yet.
  EXPECT_EQ(Spin->MaxValue(), 100);
  EXPECT_EQ(G->EditCombo()->ButtonWidth(), 16);
  EXPECT_EQ(G->GetCellEditorControl(), nullptr);
  Edit(1, 2);
  EXPECT_EQ(G->GetCellEditorControl(), Spin);
  // Counted while the spin editor is open on cell (1, 2), so even an editor in use must not be
  // listed.
  int32_t Children = 0;
  G->GetChildren([&](TComponent*) { ++Children; }, G);
  EXPECT_EQ(Children, 0);
}

// The combo, check-box and button editors are made with the grid: its
// children, disabled and hidden until a cell needs them; the button's
// click is the grid's button click on the current cell.
TEST_F(CellEditors, TheComboCheckAndButtonEditorsAreMadeWithTheGrid)
{
  struct Case {
    const char* Name;
    TWinControl* Editor;
  };
  for (const Case& C :
       {Case{"combo", G->EditCombo()}, Case{"check", G->EditCheck()}, Case{"button", G->GridButton()}}) {
    SCOPED_TRACE(C.Name);
    ASSERT_NE(C.Editor, nullptr);
    EXPECT_EQ(C.Editor->Parent(), G);
    EXPECT_FALSE(C.Editor->Enabled());
    EXPECT_FALSE(C.Editor->Visible());
  }
  // No editor is opened here: the click takes its cell from the grid's current one. Clearing the
  // log after the move leaves only what the click itself raises.
  G->FocusCell(3, 4);
  Log.clear();
  G->GridButton()->Click();
  EXPECT_EQ(Log, (TLog{"button 3,4"}));
}

} // namespace

TEST_F(CellEditors, ARefusedEntryShowsTheBalloonOnTheEditorInUse)
{
  G->SetInvalidEntryTitle(QStringLiteral("Port"));
  G->SetInvalidEntryText(QStringLiteral("Not on this machine"));
  // Refuses every value, so whether a balloon appears depends on the editor alone.
  G->OnCellValidate = [](TObject*, int32_t, int32_t, String&, bool& Valid) { Valid = false; };
  struct TCase {
    int32_t Col;
    bool Balloon;
  };
  const TCase Cases[] = {
      {3, true},  // a combo with an edit part
      {2, false}, // a pick-only list: nothing to point at
      {1, true},  // the spin editor
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE("column " + N(Case.Col));
    // The tooltip is shared by the whole application, so one left by the previous case would make
    // the pick-only list seem to show a balloon.
    QToolTip::hideText();
    Pump();
    Edit(Case.Col, 2);
    G->SetEditing(true);
    EXPECT_FALSE(G->ValidateCell(QStringLiteral("COM9")));
    EXPECT_EQ(QToolTip::isVisible(), Case.Balloon);
    if (Case.Balloon) {
      EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Port")));
      EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Not on this machine")));
    }
    Key(Qt::Key_Escape);
  }
  QToolTip::hideText();
}

// Each editor that the grid re-makes before it shows it comes back with a
// new window holding what it held: the button editors their text (and
// unit), the date editor its date, the rich editor its formatted text.
TEST_F(CellEditors, EditorsMadeAgainKeepWhatTheyHold)
{
  // The pointers are fetched once and used again after ReCreate, because only the window is
  // replaced and the editor object stays the same.
  TGridEditBtn* Btn = G->EditBtn();
  TGridUnitEditBtn* Unit = G->UnitEditBtn();
  TGridDatePicker* Date = G->EditDate();
  TRurRichEdit* Rich = G->EditRichEdit();
  Btn->SetText(QStringLiteral("text 1"));
  Unit->Units()->Add(QStringLiteral("mm"));
  Unit->SetTextAndUnit(QStringLiteral("12mm"));
  Date->SetDateTime(EncodeDate(2024, 2, 29));
  Rich->SetRichText(QStringLiteral("{\\rtf1 plain {\\b bold}}"));
  // The expected value is what the editor gives back, not the literal passed in, since the two
  // need not be written alike. The check for "bold" makes sure that the text really arrived before
  // it is compared.
  const String RichBefore = Rich->RichText();
  ASSERT_TRUE(Rich->PlainText().contains(QStringLiteral("bold")));

  struct TCase {
    const char* What;
    TWinControl* Editor;
    std::function<void()> ReCreate;
    std::function<std::string()> Held;
    std::string Expected;
  };
  const std::vector<TCase> Cases = {
      {"button editor", Btn, [Btn] { Btn->ReCreate(); }, [Btn] { return S(Btn->Text()); }, "text 1"},
      {"unit editor", Unit, [Unit] { Unit->ReCreate(); }, [Unit] { return S(Unit->GetTextAndUnit()); }, "12mm"},
      {"date editor", Date, [Date] { Date->ReCreate(); }, [Date] { return S(DateToStr(Date->DateTime())); },
       S(DateToStr(EncodeDate(2024, 2, 29)))},
      {"rich editor", Rich, [Rich] { Rich->ReCreate(); }, [Rich] { return S(Rich->RichText()); }, S(RichBefore)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const QWidget* Before = C.Editor->Handle();
    C.ReCreate();
    ASSERT_TRUE(C.Editor->HandleAllocated());
    EXPECT_NE(C.Editor->Handle(), Before);
    EXPECT_EQ(C.Held(), C.Expected);
  }
}

// Every special editor that asks for its properties hands the application
// the grid's editor link (kept for the application's editors, unused by
// these); the grid's own notification follows with the same cell. The
// check box asks nothing.
TEST_F(CellEditors, ThePropertyRequestCarriesTheGridsEditLink)
{
  auto* Link = new TEditLink(Form.get());
  G->SetEditLink(Link);
  // The fixture's handler is kept as a copy and called from the new one, so that the spin limits
  // and combo items are still set. Calling through G->OnGetEditorProp there would make the handler
  // call itself.
  const auto Old = G->OnGetEditorProp;
  G->OnGetEditorProp = [&, Old](TObject* Sender, int32_t ACol, int32_t ARow, TEditLink* AEditLink) {
    Log.push_back("prop " + N(ACol) + "," + N(ARow) + (AEditLink == Link ? " link" : " no link"));
    Old(Sender, ACol, ARow, AEditLink);
  };
  G->FonGetEditorPropInt = [&](TObject* Sender, int32_t ACol, int32_t ARow) {
    Log.push_back("internal " + N(ACol) + "," + N(ARow) + (Sender == G ? "" : " other"));
  };
  struct TCase {
    int32_t Col;
    TLog Events;
  };
  for (const TCase& C :
       {TCase{1, {"prop 1,2 link", "internal 1,2"}}, TCase{2, {"prop 2,2 link", "internal 2,2"}},
        TCase{3, {"prop 3,2 link", "internal 3,2"}}, TCase{4, {}}, TCase{5, {"prop 5,2 link", "internal 5,2"}}}) {
    SCOPED_TRACE(C.Col);
    Edit(C.Col, 2);
    // Exact equality also shows that opening an editor asks once only, with the application's
    // handler before the internal one. For column 4 the log must stay empty.
    EXPECT_EQ(Log, C.Events);
    Key(Qt::Key_Escape);
    // Puts the editor away and returns the focus to the grid, so that the next F2 goes to the grid
    // and not to the editor just used.
    G->HideInplaceEdit();
    G->SetFocus();
    Pump();
  }
}
