#include "grid/core/ZurEvoderOzod.h"
#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/RurCheckBox.h"
#include "grid/base/RurGridButton.h"
#include "grid/core/SearchPanel.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "grid/core/tests/GridTestSupport.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Four columns (one fixed), eight rows (one fixed); "ant" stands in three
// normal cells: (1,2), (3,4) and (2,6), in reading order column by column
// (1,2), (2,6), (3,4).
class SearchFooterFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 400, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 380, 280);
    G->SetColCount(4);
    G->SetRowCount(8);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(22);
    for (auto* F : {G->Font(), G->FixedFont()})
      F->SetName(QStringLiteral("Arial"));
    for (int32_t R = 1; R < 8; ++R)
      for (int32_t C = 1; C < 4; ++C)
        G->SetCells(C, R, QStringLiteral("c%1r%2").arg(C).arg(R));
    G->SetCells(1, 2, QStringLiteral("an ant"));
    G->SetCells(3, 4, QStringLiteral("giant"));
    G->SetCells(2, 6, QStringLiteral("ANTS"));
    G->SearchFooter()->SetShowResults(true);
    G->SearchFooter()->SetVisible(true);
    // Told once the panel's window stands with its controls laid out.
    G->OnCreatedSearchFooter = [this](TObject* Sender) {
      CreatedBy.push_back(Sender == G && Panel() && Panel()->Edit()->Left() == 25);
    };
    G->OnSearchFooterSearchEnd = [this](TObject*, bool& ContinueFromStart) {
      ++Ends;
      ContinueFromStart = Continue;
    };
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    PumpInput();
  }
  void TearDown() override { Form.reset(); }

  TSearchPanel* Panel() const { return G->SearchPanel(); }
  void TypeInFooter(const QString& Text)
  {
    Panel()->Edit()->SetText(Text);
    PumpInput();
  }
  std::string Label() const { return S(Panel()->ResultLabel()->Caption()); }
  std::string Cell() const { return "(" + N(G->Col()) + "," + N(G->Row()) + ")"; }

  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  int32_t Ends = 0;
  bool Continue = true;
  std::vector<bool> CreatedBy;
};

} // namespace

TEST_F(SearchFooterFixture, ThePanelShowsAtTheBottomWithItsControls)
{
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->Visible());
  EXPECT_EQ(CreatedBy, std::vector<bool>{true});
  EXPECT_EQ(Panel()->Height(), 32);
  // The panel stands on the grid's bottom edge and the client area ends
  // where it begins.
  EXPECT_EQ(Panel()->Top() + Panel()->Height(), G->Height());
  EXPECT_EQ(G->ClientRect().Bottom, G->Height() - 32);
  EXPECT_TRUE(Panel()->ResultLabel()->Visible());
  G->SearchFooter()->SetShowFindPrev(false);
  EXPECT_FALSE(Panel()->BackwardButton()->Visible());
  G->SearchFooter()->SetVisible(false);
  EXPECT_FALSE(Panel()->Visible());
  EXPECT_EQ(Panel()->Height(), 0);
  EXPECT_EQ(G->ClientRect().Bottom, G->Height());
}

// Columns wider than the grid bring the horizontal scroll bar: the client
// area ends above the panel, which stands on the bar.
TEST_F(SearchFooterFixture, TheClientAreaLeavesOutThePanelAndTheScrollBarUnderIt)
{
  G->SetDefaultColWidth(150);
  const int32_t Bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  EXPECT_EQ(G->ClientRect().Bottom, G->Height() - 32 - Bar);
  EXPECT_EQ(G->ClientRect().Right, G->Width());
}

// Rows removed under the search footer: the panel is painted again there
// and then, not when the event loop next gets to it.
TEST_F(SearchFooterFixture, RemovingRowsRepaintsThePanelAtOnce)
{
  PumpInput();
  TPaintedArea Painted(Panel()->Handle());
  G->RemoveRows(3, 2);
  EXPECT_GT(Painted.Pixels, 0);
  EXPECT_EQ(G->RowCount(), 6);
}

TEST_F(SearchFooterFixture, TypingFindsAndCountsAndFindNextWrapsAround)
{
  std::vector<std::string> Actions;
  G->OnSearchFooterAction = [&Actions](TObject*, const String& Value, int32_t ACol, int32_t ARow, TSearchAction A) {
    Actions.push_back(S(Value) + " " + N(ACol) + "," + N(ARow) + " " + N(A));
  };
  TypeInFooter(QStringLiteral("ant"));
  EXPECT_EQ(Cell(), "(1,2)");
  EXPECT_EQ(Label(), "(1 of 3)");
  EXPECT_EQ(G->SearchFooter()->ResultTot, 3);
  ASSERT_FALSE(Actions.empty());
  EXPECT_EQ(Actions.back(), "ant 1,2 0");

  struct TStep {
    bool Forward;
    const char* Cell;
    const char* Label;
    int32_t Ends;
  };
  const std::vector<TStep> Steps = {
      {true, "(2,6)", "(2 of 3)", 0},  {true, "(3,4)", "(3 of 3)", 0},
      {true, "(1,2)", "(1 of 3)", 1},  // the end: wraps to the first
      {false, "(3,4)", "(3 of 3)", 2}, // before the first: wraps to the last
      {false, "(2,6)", "(2 of 3)", 2},
  };
  for (const TStep& St : Steps) {
    SCOPED_TRACE(St.Cell);
    if (St.Forward)
      G->SearchForward(nullptr);
    else
      G->SearchBackward(nullptr);
    EXPECT_EQ(Cell(), St.Cell);
    EXPECT_EQ(Label(), St.Label);
    EXPECT_EQ(Ends, St.Ends);
  }
  EXPECT_EQ(Actions.back(), "ant 2,6 1");
}

TEST_F(SearchFooterFixture, AnEndHandlerThatRefusesStopsTheSearch)
{
  Continue = false;
  TypeInFooter(QStringLiteral("giant"));
  EXPECT_EQ(Cell(), "(3,4)");
  G->SearchForward(nullptr);
  EXPECT_EQ(Ends, 1);
  EXPECT_EQ(G->SearchCell().X, -1);
  EXPECT_EQ(Cell(), "(3,4)");
}

TEST_F(SearchFooterFixture, NothingFoundColoursTheEditAndEmptiesTheLabel)
{
  TypeInFooter(QStringLiteral("zebra"));
  EXPECT_EQ(Panel()->Edit()->Color(), G->SearchFooter()->SearchErrorColor());
  EXPECT_EQ(Label(), "");
  EXPECT_EQ(G->SearchFooter()->ResultPos, -1);
  TypeInFooter(QStringLiteral("ant"));
  EXPECT_EQ(Panel()->Edit()->Color(), clWindow);
}

TEST_F(SearchFooterFixture, ASearchColumnIsWalkedTopToBottomWhateverTheDirection)
{
  G->SearchFooter()->SetSearchColumn(3);
  G->SearchFooter()->SetSearchDirection(sdLeftRight);
  G->SetCells(3, 6, QStringLiteral("pants"));
  G->SearchFooter()->SetShowResults(false);
  TypeInFooter(QStringLiteral("ant"));
  EXPECT_EQ(Cell(), "(3,4)");
  G->SearchForward(nullptr);
  EXPECT_EQ(Cell(), "(3,6)");
}

TEST_F(SearchFooterFixture, TheAcceleratorsRunOnlyWhileTheButtonCanBePressed)
{
  G->SearchFooter()->SetFindNextCaption(QStringLiteral("Find &next"));
  G->SearchFooter()->SetFindPrevCaption(QStringLiteral("Find &previous"));
  // Nothing typed: the buttons are disabled.
  char16_t Key = u'n';
  G->WMChar(Key, ssAlt);
  EXPECT_EQ(Cell(), "(1,1)");
  TypeInFooter(QStringLiteral("ant"));
  EXPECT_EQ(Cell(), "(1,2)");
  Key = u'n';
  G->WMChar(Key, ssAlt);
  EXPECT_EQ(Cell(), "(2,6)");
  Key = u'p';
  G->WMChar(Key, ssAlt);
  EXPECT_EQ(Cell(), "(1,2)");
  G->SearchFooter()->SetVisible(false);
  EXPECT_FALSE(G->CMDialogChar(u'n'));
  EXPECT_EQ(Cell(), "(1,2)");
}

TEST_F(SearchFooterFixture, HighlightedMatchesArePainted)
{
  G->SetCells(1, 5, QStringLiteral("<b>ant</b>hill"));
  TypeInFooter(QStringLiteral("ant"));
  Panel()->HiliteButton()->SetDown(true);
  ASSERT_TRUE(Panel()->HiliteButton()->Down());
  G->SearchHighLight(nullptr);
  G->FocusCell(1, 7);
  PumpInput();
  const QImage Shot = G->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("grid_search_highlight"), 24, 60);
}

TEST_F(SearchFooterFixture, CtrlFGivesTheSearchEditTheFocus)
{
  G->SetFocus();
  PumpInput();
  ASSERT_TRUE(G->Focused());
  KeyToFocus(Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Panel()->Edit()->Focused());
  // Typing there searches.
  TypeToFocus(QStringLiteral("gia"));
  EXPECT_EQ(Cell(), "(3,4)");
}

// The find-next, find-previous and highlight buttons take their look from the
// grid's control style each time the footer's settings are applied: the XP
// look for the XP and theme styles, none for the classic style, flat for the
// flat style; theme adaptation makes them flat whatever the style.
TEST_F(SearchFooterFixture, TheButtonsTakeTheirLookFromTheControlStyle)
{
  struct TCase {
    const char* Name;
    TGridControlStyle Style;
    bool ThemeAdapt;
    bool XP, Flat;
  };
  // Each row starts from the look the row before left: the styles that do
  // not speak of the XP look leave it as it was.
  const std::vector<TCase> Cases = {
      {"classic", csClassic, false, false, false},
      {"XP", csWinXP, false, true, false},
      {"flat", csFlat, false, true, true},
      {"Borland leaves it", csBorland, false, true, true},
      {"classic again", csClassic, false, false, false},
      {"theme", csTheme, false, true, false},
      {"classic, adapting", csClassic, true, false, true},
      {"XP, adapting", csWinXP, true, false, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->ControlLook()->SetControlStyle(C.Style);
    G->SearchFooter()->SetAutoThemeAdapt(C.ThemeAdapt);
    G->SearchFooter()->SetColor(C.ThemeAdapt ? clAqua : clYellow); // applies the settings
    for (TRurGridButton* B : {Panel()->ForwardButton(), Panel()->BackwardButton(), Panel()->HiliteButton()}) {
      EXPECT_EQ(B->AutoXPStyle(), C.XP);
      EXPECT_EQ(B->Flat(), C.Flat);
    }
  }
}

// Columns wider than the grid bring the horizontal scroll bar: the panel
// stands on it, not under it, and goes back down when the bar goes.
TEST_F(SearchFooterFixture, ThePanelStandsOnTheHorizontalScrollBar)
{
  G->SetScrollProportional(true);
  const int32_t Bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  struct TCase {
    const char* What;
    int32_t Width; // of column 2
    int32_t Top;
  };
  const TCase Cases[] = {
      {"columns wider than the grid", 400, G->Height() - Bar - 32},
      {"columns within the grid again", 80, G->Height() - 32},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    G->SetColWidths(2, C.Width);
    G->Repaint();
    PumpInput();
    EXPECT_EQ(Panel()->Top(), C.Top);
  }
}
