// Rich text cells edited in place: the text written back as RTF with its
// font styles, Tab to the next cell, the row growing while typing.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ColumnSize.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QTest>

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RichCells : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(4);
    G->SetRowCount(4);
    G->SetDefaultColWidth(120);
    G->SetDefaultRowHeight(22);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    G->SetCells(1, 1, QStringLiteral("{\\rtf1\\ansi H{\\sub 2}O}"));
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      AEditor = ACol == 1 ? edRichEdit : edNormal;
    };
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpInput();
  }
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpInput();
    KeyToFocus(Qt::Key_F2);
  }
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

TEST_F(RichCells, EditedInPlaceAndWrittenBackAsRtf)
{
  int32_t Moves = 0;
  G->OnRichEditSelectionChange = [&Moves](TObject*) { ++Moves; };
  Edit(1, 1);
  TRurRichEdit* E = G->EditRichEdit();
  ASSERT_TRUE(E->Visible());
  EXPECT_EQ(E->PlainText(), QStringLiteral("H2O"));
  // Selecting with the keyboard tells the grid's handler.
  KeyToFocus(Qt::Key_End);
  const int32_t Before = Moves;
  KeyToFocus(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_GT(Moves, Before);
  E->SetSelection(3, 0);
  TypeToFocus(QStringLiteral("x"));
  // Selecting with the keyboard is reported by the grid.
  std::vector<TObject*> Reported;
  G->OnRichEditSelectionChange = [&](TObject* Sender) { Reported.push_back(Sender); };
  KeyToFocus(Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_FALSE(Reported.empty());
  EXPECT_EQ(Reported.back(), E) << "the rich editor, whose selection moved";
  G->OnRichEditSelectionChange = nullptr;
  E->SetSelection(3, 1);
  E->SelSuperscript();
  G->SetFocus();
  PumpInput();
  EXPECT_FALSE(E->Visible());
  // Raised by the editor, the text is 2 points (4 half points) above the line.
  EXPECT_EQ(G->Cells(1, 1), QStringLiteral("{\\rtf1\\ansi H{\\sub 2}O{\\up4 x}}"));
}

TEST_F(RichCells, FontStylesSurviveOpeningAndClosingTheEditor)
{
  const char* Texts[] = {
      "{\\rtf1\\ansi {\\b Depth} m}",
      "{\\rtf1\\ansi {\\i Sal}{\\ul ini}{\\strike ty} {\\b\\sub 2}}",
  };
  for (const char* T : Texts) {
    SCOPED_TRACE(T);
    G->SetCells(1, 2, QString::fromUtf8(T));
    Edit(1, 2);
    ASSERT_TRUE(G->EditRichEdit()->Visible());
    G->SetFocus();
    PumpInput();
    EXPECT_FALSE(G->EditRichEdit()->Visible());
    EXPECT_EQ(G->Cells(1, 2), QString::fromUtf8(T));
  }
}

TEST_F(RichCells, TabWithGoTabsMovesToTheNextCell)
{
  G->SetOptions(G->Options() | GridOptionBit(goTabs));
  Edit(1, 2);
  ASSERT_TRUE(G->EditRichEdit()->Visible());
  KeyToFocus(Qt::Key_Tab);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_FALSE(G->EditRichEdit()->Visible());
}

TEST_F(RichCells, OnlyTheFocusGoingToTheGridEndsTheEdit)
{
  // Another control taking the focus leaves the editor open with its text;
  // the grid taking it ends the edit.
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(0, 264, 100, 22);
  Edit(1, 2);
  TRurRichEdit* E = G->EditRichEdit();
  ASSERT_TRUE(E->Visible());
  Other->SetFocus();
  PumpInput();
  EXPECT_TRUE(E->Visible());
  E->SetFocus();
  PumpInput();
  G->SetFocus();
  PumpInput();
  EXPECT_FALSE(E->Visible());
}

TEST_F(RichCells, RowGrowsWhileTypingUnlessLocked)
{
  G->SizeWhileTyping()->SetHeight(true);
  Edit(1, 2);
  TRurRichEdit* E = G->EditRichEdit();
  ASSERT_TRUE(E->Visible());
  PumpInput();
  const int32_t Shown = G->RowHeights(2);
  E->Lock();
  E->SetRichText(QStringLiteral("one\ntwo\nthree"));
  PumpInput();
  EXPECT_EQ(G->RowHeights(2), Shown);
  E->Unlock();
  E->SetRichText(QStringLiteral("one\ntwo\nthree\nfour"));
  PumpInput();
  EXPECT_GT(G->RowHeights(2), Shown);
  EXPECT_EQ(G->RowHeights(2), E->ReqHeight() + 10);
}

TEST_F(RichCells, EditorKindAndCaretMovesAreReported)
{
  std::vector<TObject*> Senders;
  G->OnRichEditSelectionChange = [&](TObject* Sender) { Senders.push_back(Sender); };
  EXPECT_EQ(G->CurrentEditor(), edNone);
  Edit(1, 1);
  ASSERT_TRUE(G->EditRichEdit()->Visible());
  EXPECT_EQ(G->CurrentEditor(), edRichEdit);
  Senders.clear();
  G->EditRichEdit()->SetSelection(0, 0);
  PumpInput();
  Senders.clear();
  KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_FALSE(Senders.empty());
  EXPECT_EQ(Senders.front(), G->EditRichEdit());
  G->SetFocus();
  PumpInput();
  EXPECT_EQ(G->CurrentEditor(), edNone);
  // A text cell edits in the plain editor.
  Edit(2, 1);
  EXPECT_EQ(G->CurrentEditor(), edNormal);
}

namespace {

// The state a grid is in from its destructor on.
class TGoingGrid : public TZurEvoderOzod {
public:
  using TZurEvoderOzod::TZurEvoderOzod;
  void MarkGoing() { IncludeState(csDestroying); }
};

} // namespace

TEST(RichText, IntoACellAndNothingWhileTheGridGoes)
{
  EnsureQtApplication();
  TGoingGrid G(nullptr);
  G.SetColCount(4);
  G.SetRowCount(4);
  const String Rtf = QStringLiteral("{\\rtf1\\ansi H{\\sub 2}O}");
  G.SetCells(1, 1, Rtf);
  TRurRichEdit* E = G.GetRichEdit();
  // The converter lets the mouse through to the cells.
  EXPECT_TRUE(E->Handle()->testAttribute(Qt::WA_TransparentForMouseEvents));
  G.CellToRich(1, 1, E);
  EXPECT_EQ(E->PlainText(), QStringLiteral("H2O"));
  G.RichToCell(3, 2, E);
  EXPECT_EQ(G.Cells(3, 2), Rtf);
  EXPECT_EQ(G.RichToString(E), Rtf);
  G.MarkGoing();
  EXPECT_EQ(G.RichToString(E), String());
  EXPECT_EQ(E->RichText(), Rtf); // the editor keeps its text
}

// Without goTabs a Tab is typed into the rich text; the row grows with the
// text only while the cell stays above the grid's bottom.
TEST_F(RichCells, TabIsTextWithoutGoTabsAndTheRowStopsAtTheBottom)
{
  G->SizeWhileTyping()->SetHeight(true);
  Edit(1, 2);
  TRurRichEdit* E = G->EditRichEdit();
  ASSERT_TRUE(E->Visible());
  KeyToFocus(Qt::Key_Tab);
  EXPECT_EQ(G->Col(), 1);
  EXPECT_TRUE(E->Visible());
  EXPECT_TRUE(E->PlainText().contains(u'\t'));
  String Lines;
  for (int I = 0; I < 60; ++I)
    Lines += QStringLiteral("line\n");
  E->SetRichText(Lines);
  PumpInput();
  EXPECT_LT(G->CellRect(1, 2).Top + G->RowHeights(2), G->Height() + 10);
  EXPECT_LT(G->RowHeights(2), E->ReqHeight());
}
