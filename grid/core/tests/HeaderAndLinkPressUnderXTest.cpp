// Presses that select from the fixed cells (the top-left corner, the row
// headers) and a press on a link of a mini-HTML cell that scrolls, with the
// real mouse on a real X display (XSession.h).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Five columns and eight rows, one fixed row and one fixed column.
struct THeaderGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  QWidget* View = nullptr;

  explicit THeaderGrid(const char* Caption)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QString::fromLatin1(Caption));
    Form->SetBounds(120, 120, 460, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 440, 260);
    G->SetColCount(5);
    G->SetRowCount(8);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(24);
    for (int32_t R = 1; R < 8; ++R)
      G->SetCells(1, R, QStringLiteral("r%1").arg(R));
  }
  void Show()
  {
    Form->Show();
    View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  }
  QPoint At(TXUser& User, int32_t X, int32_t Y)
  {
    return User.OnMain([&] { return View->mapToGlobal(QPoint(X, Y)); });
  }
  QPoint Middle(TXUser& User, int32_t C, int32_t R)
  {
    const TRect Cell = User.OnMain([&] { return G->CellRect(C, R); });
    return At(User, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  }
  // On the screen, and far enough in time from the last click for the next
  // not to be a double click.
  bool OnScreen(TXUser& User)
  {
    const bool Shown = User.WaitFor([&] { return XFramed(Form->Handle()); }, "the form on the screen", 20000);
    PauseForASingleClick();
    return Shown;
  }
  static void PauseForASingleClick()
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::doubleClickInterval() + 200));
  }
};

std::string RectText(const TGridRect& R) { return N(R.Left) + "," + N(R.Top) + "-" + N(R.Right) + "," + N(R.Bottom); }

} // namespace

// The corner selects every data cell when the mouse marked it so; a row
// header selects its row unless the row change is refused; with disjunct
// rows Ctrl on a row header marks or unmarks that row alone.
TEST(HeaderPressUnderX, CornerAndRowHeadersSelect)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TClick {
    int32_t Col, Row;
    const char* Held; // "" for none
  };
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod*)> Setup;
    bool RefuseRowChange;
    std::vector<TClick> Clicks;
    std::string Selection;
    std::vector<int32_t> MarkedRows;
    std::vector<std::string> RowChanges;
  };
  const std::vector<TCase> Cases = {
      {"the top-left corner selects every data cell",
       [](TZurEvoderOzod* G) {
         G->MouseActions()->SetAllSelect(true);
         G->SetOptions(G->Options() | GridOptionBit(goRangeSelect));
       },
       false,
       {{0, 0, ""}},
       "1,1-4,7",
       {},
       {}},
      {"a row header selects its row",
       [](TZurEvoderOzod* G) { G->MouseActions()->SetRowSelect(true); },
       false,
       {{0, 4, ""}},
       "1,4-4,4",
       {},
       {"1>4"}},
      {"a refused row change leaves the selection",
       [](TZurEvoderOzod* G) { G->MouseActions()->SetRowSelect(true); },
       true,
       {{0, 4, ""}},
       "1,1-1,1",
       {},
       {"1>4"}},
      {"ctrl on a row header marks that row",
       [](TZurEvoderOzod* G) {
         G->MouseActions()->SetRowSelect(true);
         G->MouseActions()->SetDisjunctRowSelect(true);
       },
       false,
       {{0, 3, "ctrl"}},
       "1,1-1,1",
       {3},
       {}},
      {"ctrl on a marked row header unmarks it",
       [](TZurEvoderOzod* G) {
         G->MouseActions()->SetRowSelect(true);
         G->MouseActions()->SetDisjunctRowSelect(true);
       },
       false,
       {{0, 3, "ctrl"}, {0, 5, "ctrl"}, {0, 3, "ctrl"}},
       "1,1-1,1",
       {5},
       {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    THeaderGrid F("Header presses");
    Case.Setup(F.G);
    std::vector<std::string> RowChanges;
    F.G->OnRowChanging = [&](TObject*, int32_t OldRow, int32_t NewRow, bool& Allow) {
      RowChanges.push_back(N(OldRow) + ">" + N(NewRow));
      Allow = !Case.RefuseRowChange;
    };
    F.Show();
    F.G->FocusCell(1, 1);
    RowChanges.clear();
    RunUserSteps([&](TXUser& User) {
      if (!F.OnScreen(User))
        return;
      for (const TClick& C : Case.Clicks) {
        const QPoint P = F.Middle(User, C.Col, C.Row);
        // The mouse marks what a press on the fixed cells selects.
        User.Move(P - QPoint(3, 0));
        User.Move(P);
        if (*C.Held)
          User.ClickHolding(P, QString::fromLatin1(C.Held));
        else
          User.Click(P);
        THeaderGrid::PauseForASingleClick();
      }
    });
    EXPECT_EQ(RectText(F.G->Selection()), Case.Selection);
    // Rows are marked one by one only in disjunct row selection.
    if (F.G->MouseActions()->DisjunctRowSelect()) {
      std::vector<int32_t> Marked;
      for (int32_t R = 1; R < F.G->RowCount(); ++R)
        if (F.G->RowSelect(R))
          Marked.push_back(R);
      EXPECT_EQ(Marked, Case.MarkedRows);
    }
    EXPECT_EQ(RowChanges, Case.RowChanges);
  }
}

// A cell that scrolls shows its text moved up by the scroll position: a
// press at a point follows the link drawn there, the one a press lower by
// the scroll position follows in the same text unscrolled.
TEST(LinkPressUnderX, APressInAScrolledCellFollowsTheLinkDrawnThere)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  THeaderGrid F("Links in a scrolled cell");
  String Text;
  for (int32_t I = 1; I <= 14; ++I)
    Text += QStringLiteral("%1<a href=\"l%2\">line %2</a>").arg(I > 1 ? QStringLiteral("<br>") : QString()).arg(I);
  constexpr int32_t Scrolled = 90; // pixels
  F.G->SetDefaultColWidth(100);
  F.G->SetRowHeights(1, 60);
  F.G->SetRowHeights(2, 200);
  F.G->SetCells(1, 1, Text);
  F.G->SetCells(1, 2, Text);
  F.G->AddScrollBar(1, 1, false);
  F.G->SetScrollProp(1, 1, TScrollProp{60, 400});
  F.G->SetScrollPosition(1, 1, Scrolled);
  std::vector<std::string> Followed;
  F.G->OnAnchorClick = [&](TObject*, int32_t ARow, int32_t, const String& Anchor, bool& AutoHandle) {
    Followed.push_back(N(ARow) + " " + S(Anchor));
    AutoHandle = false;
  };
  F.Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    const TRect Top = User.OnMain([&] { return F.G->CellRect(1, 1); });
    const TRect Tall = User.OnMain([&] { return F.G->CellRect(1, 2); });
    User.Click(F.At(User, Tall.Left + 12, Tall.Top + 10 + Scrolled));
    THeaderGrid::PauseForASingleClick();
    User.Click(F.At(User, Top.Left + 12, Top.Top + 10));
    User.WaitFor([&] { return Followed.size() == 2; }, "both presses heard");
  });
  ASSERT_EQ(Followed.size(), 2u);
  // The premise: the point lies on a line below the first.
  ASSERT_NE(Followed[0], "2 l1");
  EXPECT_EQ(Followed[1], "1" + Followed[0].substr(1));
}

// Rows marked one by one stay marked while the button is held on one of
// them (the press may become a drag that carries them all); released
// without a drag, the press leaves the pressed row alone marked.
TEST(HeaderPressUnderX, APressOnMarkedRowsKeepsThemUntilTheRelease)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  THeaderGrid F("Marked rows");
  F.G->MouseActions()->SetDisjunctRowSelect(true);
  F.G->DragDropSettings()->SetOleDropSource(true);
  F.Show();
  F.G->SetRowSelect(2, true);
  F.G->SetRowSelect(4, true);
  auto Marked = [&] {
    std::vector<int32_t> Rows;
    for (int32_t R = 1; R < F.G->RowCount(); ++R)
      if (F.G->RowSelect(R))
        Rows.push_back(R);
    return Rows;
  };
  std::vector<int32_t> Held, Released;
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    User.Press(F.Middle(User, 2, 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Held = User.OnMain(Marked);
    User.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Released = User.OnMain(Marked);
  });
  EXPECT_EQ(Held, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(Released, (std::vector<int32_t>{4}));
}

// Fixed cells drawn as buttons click on their release; on a node row only
// a press on the node's glyph is the node's instead.
TEST(HeaderPressUnderX, FixedCellsAsButtonsOnNodeRows)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* Name;
    int32_t Col, Row;
    bool OnGlyph;
    std::vector<std::string> Clicked;
  };
  const std::vector<TCase> Cases = {
      {"a row header of a plain row", 1, 6, false, {"1,6"}},
      {"the second fixed column of a node row", 1, 3, false, {"1,3"}},
      {"the node glyph", 0, 3, true, {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    THeaderGrid F("Fixed buttons");
    F.G->SetFixedCols(2);
    F.G->SetFixedAsButtons(true);
    F.G->MouseActions()->SetPreciseNodeClick(true);
    F.G->AddNode(3, 2);
    std::vector<std::string> Clicked;
    F.G->OnButtonClick = [&](TObject*, int32_t ACol, int32_t ARow) { Clicked.push_back(N(ACol) + "," + N(ARow)); };
    F.Show();
    RunUserSteps([&](TXUser& User) {
      if (!F.OnScreen(User))
        return;
      const TRect Cell = User.OnMain([&] { return F.G->CellRect(Case.Col, Case.Row); });
      // The glyph stands at the left of the node column; the middle of a
      // cell is clear of it.
      int32_t X = (Cell.Left + Cell.Right) / 2;
      if (Case.OnGlyph)
        for (X = Cell.Left + 1; X < Cell.Right && !User.OnMain([&] { return F.G->InNodeRect(Case.Row, X); }); ++X) {
        }
      EXPECT_LT(X, Cell.Right) << "the glyph found";
      User.Click(F.At(User, X, (Cell.Top + Cell.Bottom) / 2));
      THeaderGrid::PauseForASingleClick();
    });
    EXPECT_EQ(Clicked, Case.Clicked);
  }
}
