// The grid's text editor holds the lines of a cell, with a user's real keys
// on a real X display (XSession.h): Ctrl+Return breaks the line of a
// multi-line cell, Return does with LineFeedOnEnter, a long text wraps in a
// word-wrapping grid, and Up and Down walk the lines before they leave the
// cell. A password is typed on one line. F2 opens a cell holding markup
// with its words unless the grid edits with tags, and lays the text out as
// the cell aligns it.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A form whose grid is made again for every case: three columns 160 pixels
// wide and five rows 60 high, one fixed of each, editing on.
struct TLinesForm {
  // The form lives through all cases and owns the current grid; G is replaced by NewGrid and is
  // null until its first call.
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  std::vector<std::string> Log;

  TLinesForm()
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Editor lines"));
    Form->SetBounds(120, 120, 560, 380);
    Form->Show();
  }
  // Gives each case a grid with fresh settings and handlers, so nothing set by one case reaches
  // the next. Deleting the null pointer on the first call does nothing.
  void NewGrid()
  {
    delete G;
    Log.clear();
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(10, 10, 540, 350);
    G->SetColCount(3);
    G->SetRowCount(5);
    G->SetDefaultColWidth(160);
    G->SetDefaultRowHeight(60);
    G->SetWordWrap(false);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    // Records only the Return presses that reach the grid's own key event. Ctrl+Return is logged
    // as "return ctrl", which lets a case tell whether the editor kept the key or passed it on.
    G->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
      if (Key == VK_RETURN)
        Log.push_back(std::string("return") + ((Shift & ssCtrl) ? " ctrl" : ""));
    };
  }
  // Gives null both when the grid has no editor yet and when the editor is of another class.
  TRurInplaceEdit* Editor() const { return dynamic_cast<TRurInplaceEdit*>(G->GetInplaceEditor()); }
  bool Editing() const { return Editor() && Editor()->Visible(); }
  // The line the editor's caret stands on.
  int32_t CaretLine() const { return Editor()->LineFromChar(Editor()->SelStart()); }
};

// Set prepares the new grid before it gets the focus and may be null. Check runs after the last
// key and must be given, for it is called without a test.
struct TLinesCase {
  const char* Name;
  std::function<void(TLinesForm&)> Set;
  int32_t Col, Row;
  std::vector<const char*> Keys; // xdotool key names
  std::function<void(TLinesForm&)> Check;
};

// Plays the cases one after another on a single form: new grid, Set, focus on the cell, keys,
// Check. The keys come from the X server, so everything that touches the grid is passed to OnMain,
// and the steps wait for the result where they depend on it. When a wait fails the remaining cases
// are dropped, as their keys could go to another window.
void PlayLinesCases(const std::vector<TLinesCase>& Cases)
{
  TLinesForm F;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    for (const TLinesCase& C : Cases) {
      SCOPED_TRACE(C.Name);
      // Settings come before the focus, so the cell is entered with the case's options already in
      // force.
      User.OnMain([&] {
        F.NewGrid();
        if (C.Set)
          C.Set(F);
        F.G->SetFocus();
        F.G->FocusCell(C.Col, C.Row);
      });
      if (!User.WaitFor([&] { return F.G->Focused(); }, "the grid focused"))
        return;
      for (const char* K : C.Keys)
        User.Key(QString::fromLatin1(K));
      // A round trip through the server lets what the keys posted run.
      User.Move(User.OnMain([&] { return F.Form->Handle()->mapToGlobal(QPoint(5, 5)); }));
      // An ASSERT that fails inside Check returns from that function only, and the next case still
      // runs.
      User.OnMain([&] { C.Check(F); });
    }
  });
}

const auto MultiLineCells = [](TLinesForm& F) { F.G->SetMultilinecells(true); };

} // namespace

// The usual key row is a letter that starts the edit, Ctrl+Return, a second letter and a Return
// that stores the text. The cell then holds "a\r\nb" where the break is allowed and "ab" where it
// is not.
TEST(InplaceEditLinesUnderX, ReturnKeysBreakTheLineWhereTheSettingsSaySo)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  PlayLinesCases({
      {"Ctrl+Return breaks the line of a multi-line cell",
       MultiLineCells,
       1,
       1,
       {"a", "ctrl+Return", "b", "Return"},
       [](TLinesForm& F) {
         EXPECT_EQ(S(F.G->Cells(1, 1)), "a\r\nb");
         // The closing Return may or may not be heard by the grid. What must not appear is "return
         // ctrl", since the editor used that key for the line break.
         EXPECT_TRUE(F.Log.empty() || F.Log == std::vector<std::string>{"return"});
       }},
      {"and of a word-wrapping grid",
       [](TLinesForm& F) { F.G->SetWordWrap(true); },
       1,
       1,
       {"a", "ctrl+Return", "b", "Return"},
       [](TLinesForm& F) { EXPECT_EQ(S(F.G->Cells(1, 1)), "a\r\nb"); }},
      {"without either the grid hears Ctrl+Return and the cell gets no break",
       nullptr,
       1,
       1,
       {"a", "ctrl+Return", "b", "Return"},
       [](TLinesForm& F) {
         EXPECT_EQ(S(F.G->Cells(1, 1)), "ab");
         ASSERT_FALSE(F.Log.empty());
         // Ctrl+Return is the first Return pressed, so it has to be the first entry; what the
         // closing Return adds doesn't matter.
         EXPECT_EQ(F.Log.front(), "return ctrl");
       }},
      {"nor with AllowCtrlEnter off",
       [](TLinesForm& F) {
         // Multi-line cells are on, so the missing break can only come from AllowCtrlEnter.
         F.G->SetMultilinecells(true);
         F.G->Navigation()->SetAllowCtrlEnter(false);
       },
       1,
       1,
       {"a", "ctrl+Return", "b", "Return"},
       [](TLinesForm& F) {
         EXPECT_EQ(S(F.G->Cells(1, 1)), "ab");
         ASSERT_FALSE(F.Log.empty());
         EXPECT_EQ(F.Log.front(), "return ctrl");
       }},
      {"Return breaks the line with LineFeedOnEnter; Down on the last line stores and leaves",
       [](TLinesForm& F) { F.G->Navigation()->SetLineFeedOnEnter(true); },
       1,
       1,
       {"c", "Return", "d", "Down"},
       [](TLinesForm& F) {
         // Down on the second and last line does two things: the text is stored in row 1 and the
         // cursor goes to row 2.
         EXPECT_EQ(S(F.G->Cells(1, 1)), "c\r\nd");
         EXPECT_EQ(F.G->Row(), 2);
       }},
      {"a password is typed on one line",
       [](TLinesForm& F) {
         // Multi-line cells are on here to show that the password editor ignores them: Ctrl+Return
         // between the letters leaves "pq".
         F.G->SetMultilinecells(true);
         F.G->OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& AEditor) { AEditor = edPassword; };
       },
       1,
       1,
       {"p", "ctrl+Return", "q", "Return"},
       [](TLinesForm& F) { EXPECT_EQ(S(F.G->Cells(1, 1)), "pq"); }},
      {"and shown with the grid's password character",
       [](TLinesForm& F) {
         F.G->OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& AEditor) { AEditor = edPassword; };
       },
       1,
       1,
       {"p", "q"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         // No Return was pressed, so the editor is still open and its widget can be examined. A
         // password needs the single-line widget, whose displayText is the masked text, while
         // Text() still gives the typed letters.
         auto* W = qobject_cast<QLineEdit*>(F.Editor()->Handle());
         ASSERT_NE(W, nullptr);
         EXPECT_EQ(W->displayText(), QString(2, QChar(F.G->PasswordChar())));
         EXPECT_EQ(S(F.Editor()->Text()), "pq");
       }},
      {"an edit after an arrow key is stored in the cell the key reached",
       nullptr,
       1,
       1,
       {"p", "Return", "Right", "a", "Return"},
       [](TLinesForm& F) {
         // Return stores "p" and leaves the cursor in place, so Right goes from column 1 to column
         // 2 and the next letter starts an edit there.
         EXPECT_EQ(S(F.G->Cells(1, 1)), "p");
         EXPECT_EQ(S(F.G->Cells(2, 1)), "a");
       }},
      {"the same editor goes from a password cell to a multi-line one",
       [](TLinesForm& F) {
         F.G->SetMultilinecells(true);
         // Only column 1 is changed; for other columns the editor type stays as the grid passed it
         // in.
         F.G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
           if (ACol == 1)
             AEditor = edPassword;
         };
       },
       1,
       1,
       {"p", "Return", "Right", "a", "ctrl+Return", "b", "Return"},
       [](TLinesForm& F) {
         EXPECT_EQ(S(F.G->Cells(1, 1)), "p");
         EXPECT_EQ(S(F.G->Cells(2, 1)), "a\r\nb");
       }},
  });
}

TEST(InplaceEditLinesUnderX, UpAndDownWalkTheLinesBeforeLeavingTheCell)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto ThreeLines = [](TLinesForm& F) {
    F.G->SetMultilinecells(true);
    F.G->Navigation()->SetEditSelectAll(false); // the caret starts at the text's end
    F.G->SetCells(1, 2, QStringLiteral("one\r\ntwo\r\nthree"));
  };
  PlayLinesCases({
      {"Up twice stays in the cell, on its first line",
       ThreeLines,
       1,
       2,
       {"F2", "Up", "Up"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         EXPECT_EQ(F.G->Row(), 2);
         EXPECT_EQ(F.CaretLine(), 0);
       }},
      {"a third Up leaves it",
       ThreeLines,
       1,
       2,
       {"F2", "Up", "Up", "Up"},
       [](TLinesForm& F) {
         EXPECT_EQ(F.G->Row(), 1);
         EXPECT_EQ(S(F.G->Cells(1, 2)), "one\r\ntwo\r\nthree");
       }},
      {"Down on the last line leaves at once",
       ThreeLines,
       1,
       2,
       {"F2", "Down"},
       [](TLinesForm& F) { EXPECT_EQ(F.G->Row(), 3); }},
      {"Down walks back to the last line first",
       ThreeLines,
       1,
       2,
       {"F2", "Up", "Up", "Down"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         EXPECT_EQ(F.G->Row(), 2);
         EXPECT_EQ(F.CaretLine(), 1);
       }},
      {"a long text wraps in a word-wrapping grid, and Up walks its wrapped lines",
       [](TLinesForm& F) { F.G->SetWordWrap(true); },
       1,
       2,
       {"a",     "l", "p", "h", "a", "space", "b",     "e", "t", "a", "space", "g", "a", "m", "m", "a",
        "space", "d", "e", "l", "t", "a",     "space", "e", "p", "s", "i",     "l", "o", "n", "Up"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         EXPECT_EQ(F.G->Row(), 2);
         const TRurInplaceEdit* E = F.Editor();
         // The line of the text's end is above 0 only if the text was wrapped, as it has no break
         // of its own. The final Up moved within those lines, which is why the row is still 2 and
         // the editor still open.
         EXPECT_GT(E->LineFromChar(static_cast<int32_t>(E->Text().size())), 0);
         // Wrapping breaks no line of the text itself.
         EXPECT_EQ(S(E->Text()), "alpha beta gamma delta epsilon");
       }},
      // Down leaving the last row appends one row, whether the editor
      // opens again on it or not: the key's release must not add another.
      {"Down from the last row's editor appends one row",
       [](TLinesForm& F) { F.G->Navigation()->SetAppendOnArrowDown(true); },
       1,
       4,
       {"x", "Down"},
       [](TLinesForm& F) {
         // The grid starts with rows 0 to 4, so one appended row makes 6 and puts the cursor on
         // row 5. A second append on the key's release would give 7.
         EXPECT_EQ(F.G->RowCount(), 6);
         EXPECT_EQ(F.G->Row(), 5);
         EXPECT_EQ(S(F.G->Cells(1, 4)), "x");
       }},
      {"and one with AlwaysEdit",
       [](TLinesForm& F) {
         F.G->Navigation()->SetAppendOnArrowDown(true);
         // Here the editor may open again on the new row while the key is still down, which is the
         // other way a second row could appear.
         F.G->Navigation()->SetAlwaysEdit(true);
       },
       1,
       4,
       {"x", "Down"},
       [](TLinesForm& F) {
         EXPECT_EQ(F.G->RowCount(), 6);
         EXPECT_EQ(F.G->Row(), 5);
         EXPECT_EQ(S(F.G->Cells(1, 4)), "x");
       }},
  });
}

// Compares what the editor shows with what the cell holds: for "<b>bold</b> text" the editor gets
// "bold text", and the markup itself stays in the cell while nothing is stored.
TEST(InplaceEditLinesUnderX, F2OpensAMarkupCellWithItsWordsUnlessTagsAreWanted)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Markup = [](TLinesForm& F) { F.G->SetCells(1, 1, QStringLiteral("<b>bold</b> text")); };
  PlayLinesCases({
      {"the words only",
       Markup,
       1,
       1,
       {"F2"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         EXPECT_EQ(S(F.Editor()->Text()), "bold text");
       }},
      {"Escape leaves the cell as it was",
       Markup,
       1,
       1,
       {"F2", "Escape"},
       [](TLinesForm& F) {
         EXPECT_FALSE(F.Editing());
         // The editor held the bare words, so storing them on Escape would have lost the tags.
         EXPECT_EQ(S(F.G->Cells(1, 1)), "<b>bold</b> text");
       }},
      {"with EditWithTags the tags are edited too",
       [](TLinesForm& F) {
         F.G->SetCells(1, 1, QStringLiteral("<b>bold</b> text"));
         F.G->SetEditWithTags(true);
       },
       1,
       1,
       {"F2"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         EXPECT_EQ(S(F.Editor()->Text()), "<b>bold</b> text");
       }},
      {"a text with brackets but no tags is edited whole",
       [](TLinesForm& F) { F.G->SetCells(1, 1, QStringLiteral("<5 m and >2 m")); },
       1,
       1,
       {"F2"},
       [](TLinesForm& F) {
         ASSERT_TRUE(F.Editing());
         // The brackets here enclose no tag, and taking "<5 m and >" for one would leave only "2
         // m".
         EXPECT_EQ(S(F.Editor()->Text()), "<5 m and >2 m");
       }},
  });
}

TEST(InplaceEditLinesUnderX, F2OpensTheEditorAlignedAsItsCell)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  // The horizontal alignment the editor lays its text out with.
  const auto Shown = [](TRurInplaceEdit* E) -> Qt::Alignment {
    // The editor may be either of two widgets. The multi-line one keeps its alignment in the
    // document's default text option, the single-line one in a property. Masking off the vertical
    // flags lets the result be compared with a plain AlignLeft, AlignHCenter or AlignRight.
    if (auto* L = qobject_cast<QPlainTextEdit*>(E->Handle()))
      return L->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
    if (auto* L = qobject_cast<QLineEdit*>(E->Handle()))
      return L->alignment() & Qt::AlignHorizontal_Mask;
    // An unknown widget gives no flags, which equals none of the expected alignments and fails the
    // case.
    return {};
  };
  struct TAlignCase {
    const char* Name;
    TAlignment Cell;
    TEditorType Kind;
    Qt::Alignment Editor;
  };
  const TAlignCase Aligns[] = {
      {"a left-aligned cell", taLeftJustify, edNormal, Qt::AlignLeft},
      {"a centred cell", taCenter, edNormal, Qt::AlignHCenter},
      {"a right-aligned cell", taRightJustify, edNormal, Qt::AlignRight},
      {"a centred password", taCenter, edPassword, Qt::AlignHCenter},
  };
  // The cases are made from the table and played after the loop has ended, so their functions hold
  // a copy of the row and not a reference to the loop variable.
  std::vector<TLinesCase> Cases;
  for (const TAlignCase& A : Aligns)
    Cases.push_back(
        {A.Name,
         [A](TLinesForm& F) {
           F.G->SetCells(1, 1, QStringLiteral("12.5"));
           // The alignment is given through the event and not as a grid setting, so the editor
           // must ask for the cell's alignment as the event answers it.
           F.G->OnGetAlignment = [A](TObject*, int32_t, int32_t, TAlignment& HAlign, TVAlignment&) { HAlign = A.Cell; };
           F.G->OnGetEditorType = [A](TObject*, int32_t, int32_t, TEditorType& AEditor) { AEditor = A.Kind; };
         },
         1,
         1,
         {"F2"},
         [A, Shown](TLinesForm& F) {
           ASSERT_TRUE(F.Editing());
           EXPECT_EQ(Shown(F.Editor()), A.Editor);
           // VAlign says whether the text stands at the right.
           EXPECT_EQ(F.Editor()->VAlign(), A.Cell == taRightJustify);
         }});
  PlayLinesCases(Cases);
}

// Ctrl+A selects the editor's whole text, with the left Alt held too; with
// the right one held it does not, for right Alt and Ctrl together are AltGr
// on many layouts.
TEST(InplaceEditLinesUnderX, CtrlASelectsAllUnlessTheRightAltIsHeld)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  const auto Word = [](TLinesForm& F) {
    F.G->Navigation()->SetEditSelectAll(false); // the caret starts at the text's end
    F.G->SetCells(1, 1, QStringLiteral("hello"));
  };
  struct TSelection {
    const char* Name;
    const char* Chord;
    int32_t SelLength;
  };
  // The selected length is 5 for the whole of "hello" and 0 when the chord has no effect.
  const TSelection Selections[] = {
      {"Ctrl+A alone selects the text", "ctrl+a", 5},
      {"with the left Alt held too", "Alt_L+ctrl+a", 5},
      {"with the right Alt held nothing is selected", "Alt_R+ctrl+a", 0},
  };
  std::vector<TLinesCase> Cases;
  // Home drops the caret to the start with nothing selected, so any selection found afterwards
  // comes from the chord.
  for (const TSelection& Sel : Selections)
    Cases.push_back({Sel.Name, Word, 1, 1, {"F2", "Home", Sel.Chord}, [Sel](TLinesForm& F) {
                       ASSERT_TRUE(F.Editing());
                       // The text is checked as well, because a chord that isn't taken as a
                       // command could otherwise type an "a" into it.
                       EXPECT_EQ(S(F.Editor()->Text()), "hello");
                       EXPECT_EQ(F.Editor()->SelLength(), Sel.SelLength);
                     }});
  PlayLinesCases(Cases);
}
