/*
 * Checks the controls and links that a grid cell's markup can hold by clicking and typing into a
 * shown form, then reading back the cell's text and what the events reported. The fixture builds a
 * fresh form and grid for each test and turns the grid's events and desktop opens into lists of
 * strings. A click on a control goes through a hit test over the cell's markup, which gives the
 * rectangle whose middle is pressed. Values are read from the markup in the cell, so a test sees
 * what was stored and not what an edit box happens to show.
 */
#include "grid/core/ZurEvoderOzod.h"
#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/core/ControlEdit.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/ShellOpen.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QTest>
#include <QWidget>

#include "grid/core/tests/GridTestSupport.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one control tag, so Ctrl("CHECK", "c", "FALSE") gives <CONTROL TYPE="CHECK" ID="c"
// VALUE="FALSE" WIDTH="50">. The three texts are put in by a single arg call, which doesn't scan
// inserted text for further place markers. Nothing is escaped, so a value must not hold a double
// quote.
String Ctrl(const char* Type, const char* ID, const char* Value)
{
  return QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"%2\" VALUE=\"%3\" WIDTH=\"50\">")
      .arg(QLatin1String(Type), QLatin1String(ID), QLatin1String(Value));
}

// Three columns (one fixed) of 160 pixels, five rows; editing on. Nothing
// is opened by the desktop: every open is recorded.
class InlineControls : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    // The handler captures this fixture, so TearDown has to take it away again before the fixture
    // is gone.
    SetShellOpenHandler([this](const String& Target) {
      Opened.push_back(S(Target));
      return true;
    });
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 420, 220);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 400, 200);
    G->SetColCount(3);
    G->SetRowCount(5);
    G->SetDefaultColWidth(160);
    G->SetDefaultRowHeight(30);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    // The events pass the row before the column, but the logs put the column first: "1,2 r2 RADIO
    // TRUE" is column 1, row 2.
    G->OnControlClick = [this](TObject*, int32_t ARow, int32_t ACol, const String& ID, const String& Type,
                               const String& Value) {
      Clicks.push_back(N(ACol) + "," + N(ARow) + " " + S(ID) + " " + S(Type) + " " + S(Value));
    };
    G->OnControlEditDone = [this](TObject*, int32_t ARow, int32_t ACol, const String& ID, const String&,
                                  const String& Value) {
      Done.push_back(N(ACol) + "," + N(ARow) + " " + S(ID) + " " + S(Value));
    };
    Form->Show();
    // Typed keys go to the focused widget, so the window must be active before a test starts. A
    // fatal failure here makes gtest skip the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    PumpInput();
  }
  void TearDown() override
  {
    // The form goes first, taking the grid it owns with it; until then an open would still land in
    // the recorder and not on the desktop.
    Form.reset();
    SetShellOpenHandler(nullptr);
  }

  // The rectangle of control ID in cell (C, R), as the press finds it.
  TRect ControlRect(int32_t C, int32_t R, const String& ID)
  {
    TRect Rect = G->CellRect(C, R);
    Rect.Right -= G->XYOffset().X;
    Rect.Left += G->XYOffset().X + 1;
    Rect.Top += G->XYOffset().Y + 1;
    // The same HTMLDrawEx call that lays out the text is used only to search: the wanted ID goes
    // in through the result record and the control's rectangle comes back in it. The canvas needs
    // the grid's font, or the text before a control would be measured with another one.
    THTMLDrawArgs A;
    A.HitTestOnly = true;
    THTMLDrawResult Hit;
    Hit.HitControlID = ID;
    G->Canvas()->Font()->Assign(G->Font());
    HTMLDrawEx(G->Canvas(), G->Cells(C, R), Rect, A, Hit);
    return Hit.HitControlRect;
  }
  // Takes coordinates relative to the grid and pumps the input afterwards, so that callers can
  // check the outcome at once.
  void Click(int32_t X, int32_t Y)
  {
    QTest::mouseClick(G->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
    PumpInput();
  }
  // Presses the middle of the control; a rectangle from 10 to 60 is hit at 35. The width check
  // catches an ID that wasn't found, but a failed ASSERT leaves only this helper and the calling
  // test goes on.
  void ClickControl(int32_t C, int32_t R, const char* ID)
  {
    const TRect Rect = ControlRect(C, R, QString::fromLatin1(ID));
    ASSERT_GT(Rect.Width(), 0) << "no control " << ID;
    Click((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2);
  }
  String Value(int32_t C, int32_t R, const char* ID)
  {
    String V;
    GetControlValue(G->Cells(C, R), QString::fromLatin1(ID), V);
    return V;
  }

  // The form owns the grid, so G is a plain pointer that is valid only while Form lives.
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  std::vector<std::string> Clicks, Done, Opened;
};

} // namespace

// The cases share one grid and run in order: the second turns off the check control that the first
// turned on. Clearing the log before each press lets the size check prove that one press reports
// exactly once.
TEST_F(InlineControls, ClicksOnCheckRadioAndButtonControls)
{
  G->SetCells(1, 1, Ctrl("CHECK", "c", "FALSE"));
  G->SetCells(1, 2, Ctrl("RADIO", "r1", "TRUE") + Ctrl("RADIO", "r2", "FALSE"));
  G->SetCells(1, 3, Ctrl("BUTTON", "b", "Go"));
  struct TCase {
    const char* Name;
    int32_t Col, Row;
    const char* ID;
    const char* Click;                                       // what OnControlClick reports
    std::vector<std::pair<const char*, const char*>> Values; // control, value afterwards
  };
  const std::vector<TCase> Cases = {
      {"a check control turns on", 1, 1, "c", "1,1 c CHECK TRUE", {{"c", "TRUE"}}},
      {"and off again", 1, 1, "c", "1,1 c CHECK FALSE", {{"c", "FALSE"}}},
      {"a radio control takes the choice from the others",
       1,
       2,
       "r2",
       "1,2 r2 RADIO TRUE",
       {{"r1", "FALSE"}, {"r2", "TRUE"}}},
      {"a button control reports its press and keeps its text", 1, 3, "b", "1,3 b BUTTON Go", {{"b", "Go"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Clicks.clear();
    ClickControl(C.Col, C.Row, C.ID);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], C.Click);
    for (const auto& [ID, V] : C.Values)
      EXPECT_EQ(S(Value(C.Col, C.Row, ID)), V) << ID;
  }
  EXPECT_TRUE(Opened.empty());
}

// One edit box serves both typing controls, so the pointer taken for e1 is still used once p is
// open. End puts the caret behind "abc", which makes the typed "de" give "abcde". Tab then passes
// to p, and the check control behind it must keep its value.
TEST_F(InlineControls, EditControlsOpenAnEditBoxWhoseTextGoesBackIntoTheCell)
{
  G->SetCells(1, 1,
              Ctrl("EDIT", "e1", "abc") + QStringLiteral(" ") + Ctrl("PASSWORD", "p", "") + QStringLiteral(" ") +
                  Ctrl("CHECK", "c", "FALSE"));
  ClickControl(1, 1, "e1");
  TControlEdit* E = G->InlineEditControl();
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->Visible());
  EXPECT_TRUE(G->CtrlEditing());
  EXPECT_EQ(S(E->Text()), "abc");
  KeyToFocus(Qt::Key_End);
  TypeToFocus(QStringLiteral("de"));
  // Tab: the value goes back and the next control that takes typing opens.
  KeyToFocus(Qt::Key_Tab);
  EXPECT_EQ(S(Value(1, 1, "e1")), "abcde");
  ASSERT_EQ(Done.size(), 1u);
  EXPECT_EQ(Done[0], "1,1 e1 abcde");
  EXPECT_TRUE(G->CtrlEditing());
  EXPECT_EQ(S(G->CtrlID()), "p");
  EXPECT_EQ(E->PasswordChar(), u'*');
  TypeToFocus(QStringLiteral("xy"));
  // Return: the value goes back and the grid has the focus.
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(S(Value(1, 1, "p")), "xy");
  EXPECT_FALSE(G->CtrlEditing());
  EXPECT_FALSE(E->Visible());
  EXPECT_TRUE(G->Focused());
  // The typed characters reached the control only, never a cell editor.
  EXPECT_EQ(S(Value(1, 1, "c")), "FALSE");
}

// Return in an inline edit is the form's first: a default button takes it
// and the edit goes on. Tab with AdvanceAuto goes on to the next cell,
// forward even with Shift held.
TEST_F(InlineControls, ReturnIsTheFormsFirstAndTabAdvancesForward)
{
  auto* OK = new TButton(Form.get());
  OK->SetParent(Form.get());
  OK->SetBounds(300, 190, 60, 24);
  OK->SetDefault(true);
  int32_t Pressed = 0;
  OK->OnClick = [&Pressed](TObject*) { ++Pressed; };
  G->SetCells(1, 2, Ctrl("EDIT", "e1", "abc"));
  G->FocusCell(1, 2);
  ClickControl(1, 2, "e1");
  TControlEdit* E = G->InlineEditControl();
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(G->CtrlEditing());
  // The default button counts the press, and the edit stays open because the key never ended it.
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(Pressed, 1);
  EXPECT_TRUE(G->CtrlEditing());
  EXPECT_TRUE(E->Visible());

  G->Navigation()->SetAdvanceAuto(true);
  // The edit is in column 1 of row 2, so going forward ends in column 2 of the same row, although
  // Shift is held.
  KeyToFocus(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_FALSE(G->CtrlEditing());
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 2);
}

TEST_F(InlineControls, AComboControlIsFilledByTheApplicationAndWritesTheChoice)
{
  // Written out in full because Ctrl has no place for MAXLEN.
  G->SetCells(2, 2, QStringLiteral("<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"red\" WIDTH=\"50\" MAXLEN=\"6\">"));
  // The list comes from this handler when the control is pressed. The cell's value "red" is the
  // first entry, hence the item index 0 once the box is open.
  G->OnControlComboList = [](TObject*, int32_t, int32_t, const String& ID, const String&, const String&,
                             TStringList* Values, bool& Edit, int32_t& DropCount) {
    ASSERT_EQ(S(ID), "k");
    Values->Clear();
    Values->Add(QStringLiteral("red"));
    Values->Add(QStringLiteral("green"));
    Edit = false;
    DropCount = 4;
  };
  int32_t Chosen = -1;
  G->OnControlComboSelect = [&Chosen](TObject*, int32_t, int32_t, int32_t Index, const String&, const String&) {
    Chosen = Index;
  };
  ClickControl(2, 2, "k");
  TControlCombo* C = G->InlineComboControl();
  ASSERT_NE(C, nullptr);
  EXPECT_TRUE(C->Visible());
  EXPECT_EQ(C->ItemIndex(), 0);
  // The control's MAXLEN limits the box; it draws in the platform's visual
  // style, as the grid does.
  EXPECT_EQ(C->MaxLength(), 6);
  EXPECT_TRUE(C->FIsWinXP);
  // The choice is made by direct calls in the order a user would cause them: select index 1,
  // report the selection, leave the box. Only after ControlExit is the cell read, and it then
  // holds "green", the entry at index 1.
  C->SetItemIndex(1);
  G->ControlComboSelect(C);
  EXPECT_EQ(Chosen, 1);
  G->ControlExit(C);
  EXPECT_EQ(S(Value(2, 2, "k")), "green");
  EXPECT_FALSE(C->Visible());
}

TEST_F(InlineControls, LinksGoToTheirCellOrTheDesktopOnlyWhenTheyAreWebOrMail)
{
  struct TCase {
    const char* Name;
    const char* Href;
    bool Handle; // OnAnchorClick leaves AutoHandle on
    int32_t ToCol, ToRow;
    const char* Opened; // what the desktop was asked to open, "" for nothing
  };
  const std::vector<TCase> Cases = {
      {"a cell link moves the cursor", "CELL://R3C2", true, 2, 3, ""},
      {"in any letter case", "cell://r4c1", true, 1, 4, ""},
      {"a cell outside the grid does nothing", "CELL://R40C9", true, 1, 1, ""},
      {"a web address opens", "http://example.org/a", true, 1, 1, "http://example.org/a"},
      {"so does a mail address", "mailto:someone@example.org", true, 1, 1, "mailto:someone@example.org"},
      {"a local program never opens", "file:///usr/bin/xterm", true, 1, 1, ""},
      {"nor a plain path", "/usr/bin/xterm", true, 1, 1, ""},
      {"a handler may keep even a web address to itself", "http://example.org/b", false, 1, 1, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Opened.clear();
    std::string Seen;
    // Set anew for each case because it captures that case's locals by reference.
    G->OnAnchorClick = [&Seen, &C](TObject*, int32_t, int32_t, const String& Anchor, bool& AutoHandle) {
      Seen = S(Anchor);
      AutoHandle = C.Handle;
    };
    G->SetCells(1, 1, QStringLiteral("<a href=\"%1\">link text here</a>").arg(QLatin1String(C.Href)));
    // Puts the cursor back on the link's cell, since an earlier case may have moved it.
    G->FocusCell(1, 1);
    const TRect R = G->CellRect(1, 1);
    Click(R.Left + 20, R.Top + G->XYOffset().Y + 8);
    // The handler hears of every link, including those that are then not opened.
    EXPECT_EQ(Seen, C.Href);
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    EXPECT_EQ(Opened.empty() ? std::string() : Opened[0], C.Opened);
  }
}

TEST_F(InlineControls, WithoutEditingAControlOnlyReportsTheClickAsAnAnchor)
{
  G->SetOptions(G->Options() & ~GridOptionBit(goEditing));
  G->SetCells(1, 1, Ctrl("CHECK", "c", "FALSE"));
  int32_t Anchors = 0;
  G->OnAnchorClick = [&Anchors](TObject*, int32_t, int32_t, const String&, bool&) { ++Anchors; };
  // The hit test works on the markup alone, so the control is still found with editing off.
  ClickControl(1, 1, "c");
  EXPECT_EQ(Anchors, 1);
  EXPECT_TRUE(Clicks.empty());
  EXPECT_EQ(S(Value(1, 1, "c")), "FALSE");
  EXPECT_TRUE(Opened.empty());
}

// A press on a link follows it whatever the application says of the cell's
// editing; a press on an inline control asks OnCanEditCell once, for the
// pressed cell, and a refusal makes the control a plain anchor.
TEST_F(InlineControls, OnlyAnInlineControlAsksWhetherThePressedCellMayBeEdited)
{
  struct TCase {
    const char* Name;
    String Text;
    const char* ID; // the control pressed; nullptr: the link
    bool Allow;     // OnCanEditCell's answer
    std::vector<std::string> Asked;
    const char* CheckValue; // after the press, for the check control
    int32_t Anchors;
  };
  const String Link = QStringLiteral("<a href=\"http://example.org/\">link text here</a>");
  const std::vector<TCase> Cases = {
      {"a link is followed without asking", Link, nullptr, false, {}, nullptr, 1},
      {"a control asks for the shown cell", Ctrl("CHECK", "c", "FALSE"), "c", true, {"1,1"}, "TRUE", 0},
      {"a refused control is an anchor", Ctrl("CHECK", "c", "FALSE"), "c", false, {"1,1"}, "FALSE", 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetCells(1, 1, C.Text);
    G->FocusCell(1, 1);
    std::vector<std::string> Asked;
    G->OnCanEditCell = [&Asked, &C](TObject*, int32_t ARow, int32_t ACol, bool& CanEdit) {
      Asked.push_back(N(ACol) + "," + N(ARow));
      CanEdit = C.Allow;
    };
    int32_t Anchors = 0;
    G->OnAnchorClick = [&Anchors](TObject*, int32_t, int32_t, const String&, bool&) { ++Anchors; };
    if (C.ID) {
      ClickControl(1, 1, C.ID);
    } else {
      const TRect R = G->CellRect(1, 1);
      Click(R.Left + 20, R.Top + G->XYOffset().Y + 8);
    }
    // Comparing the whole list also fails when the question is asked twice or for another cell.
    EXPECT_EQ(Asked, C.Asked);
    EXPECT_EQ(Anchors, C.Anchors);
    if (C.CheckValue) {
      String V;
      GetControlValue(G->Cells(1, 1), QStringLiteral("c"), V);
      EXPECT_EQ(S(V), C.CheckValue);
    }
    // The handler refers to this round's Asked, and the next round changes and focuses the cell
    // before it installs its own.
    G->OnCanEditCell = nullptr;
  }
}
