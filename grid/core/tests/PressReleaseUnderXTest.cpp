// What a press and its release do together, with the real mouse on a real
// X display (XSession.h): expand buttons that work on their release, node
// glyphs and the node column beside them, a group header that takes in its
// rows, a column edge dragged out of the grid, and a click on a row of a
// disjunct row selection.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/GridSettings.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TPressGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  QWidget* View = nullptr;

  explicit TPressGrid(const char* Caption, int32_t Cols = 4, int32_t Rows = 9)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QString::fromLatin1(Caption));
    Form->SetBounds(120, 120, 420, 320);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 400, 280);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetDefaultColWidth(80);
    for (int32_t R = 1; R < Rows; ++R)
      G->SetCells(1, R, QStringLiteral("r%1").arg(R));
  }
  void Show()
  {
    Form->Show();
    View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  }
  // A point of the grid's view on the screen.
  QPoint At(TXUser& User, int32_t X, int32_t Y)
  {
    return User.OnMain([&] { return View->mapToGlobal(QPoint(X, Y)); });
  }
  // Each click of an expand button, as "c,r open" or "c,r shut".
  void HearExpandClicks(std::vector<std::string>& Heard)
  {
    G->OnExpandClick = [&Heard](TObject*, int32_t C, int32_t R, bool Open) {
      Heard.push_back(N(C) + "," + N(R) + (Open ? " open" : " shut"));
    };
  }
  // The middle of the expand button of cell (C, R) on the screen.
  QPoint ExpandMiddle(TXUser& User, int32_t C, int32_t R)
  {
    const TRect Box = User.OnMain([&] { return G->ExpandRect(C, R); });
    return At(User, (Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
  }
  QPoint Middle(TXUser& User, int32_t C, int32_t R)
  {
    const TRect Cell = User.OnMain([&] { return G->CellRect(C, R); });
    return At(User, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  }
  // On the screen, and long enough after the last click (of an earlier
  // case, maybe on the same spot) for the next not to be a double click.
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

} // namespace

// An expand button is pushed by the press and opens (or shuts) its row on
// the release over it; a release away from it changes nothing.
TEST(PressReleaseUnderX, AnExpandButtonWorksOnTheReleaseOverIt)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* Name;
    bool ReleaseOver;
    std::vector<std::string> Heard;
    int32_t Height;
  };
  const TCase Cases[] = {
      {"released over it", true, {"2,3 open"}, 60},
      {"dragged off and released", false, {}, 22},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPressGrid S("Expand button");
    S.G->SetRowHeights(3, 22);
    S.G->AddExpand(2, 3, 60);
    std::vector<std::string> Heard;
    S.HearExpandClicks(Heard);
    S.Show();
    RunUserSteps([&](TXUser& User) {
      if (!S.OnScreen(User))
        return;
      const QPoint On = S.ExpandMiddle(User, 2, 3);
      const QPoint Away = S.Middle(User, 1, 6);
      User.Drag(On, {On + QPoint(0, 3)}, Case.ReleaseOver ? On : Away);
      User.WaitFor([&] { return User.OnMain([&] { return !S.G->GetCellGraphic(2, 3)->CellBoolean(); }); },
                   "the button drawn up again");
    });
    EXPECT_EQ(Heard, Case.Heard);
    EXPECT_EQ(S.G->RowHeights(3), Case.Height);
  }
}

// A press on the current cell of a grid that drags its selection out is
// told to OnMouseDown before the cell's rating or expand button sees it;
// without goEditing that report is all the press does, so the expand
// button stays shut.
TEST(PressReleaseUnderX, ADraggableSelectionTakesThePressBeforeARatingOrAnExpandButton)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* Name;
    bool Rating; // else an expand button
    bool Editing;
    std::vector<std::string> Heard;
    int32_t Height;
  };
  const TCase Cases[] = {
      {"a rating, in an editing grid", true, true, {"down", "rate 2"}, 22},
      {"an expand button, editing off", false, false, {"down", "cell 2,3"}, 22},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPressGrid S("Draggable selection");
    S.G->SetRowHeights(3, 22);
    if (Case.Rating)
      S.G->AddRating(2, 3, 5, clYellow, clSilver);
    else
      S.G->AddExpand(2, 3, 60);
    if (Case.Editing)
      S.G->SetOptions(S.G->Options() | GridOptionBit(goEditing));
    S.G->DragDropSettings()->SetOleDropSource(true);
    S.G->FocusCell(2, 3);
    std::vector<std::string> Heard;
    S.G->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Heard.push_back("down"); };
    S.G->OnClickCell = [&](TObject*, int32_t R, int32_t C) { Heard.push_back("cell " + N(C) + "," + N(R)); };
    S.G->OnRatingChange = [&](TObject*, int32_t, int32_t, double& NewRate, bool&) {
      Heard.push_back("rate " + N(static_cast<int32_t>(NewRate)));
    };
    S.HearExpandClicks(Heard);
    S.Show();
    RunUserSteps([&](TXUser& User) {
      if (!S.OnScreen(User))
        return;
      // 40 pixels into a rating are 4 half points: a rating of 2.
      const TRect Cell = User.OnMain([&] { return S.G->CellRect(2, 3); });
      const QPoint P =
          Case.Rating ? S.At(User, Cell.Left + 40, (Cell.Top + Cell.Bottom) / 2) : S.ExpandMiddle(User, 2, 3);
      User.Click(P);
      User.WaitFor([&] { return User.OnMain([&] { return !Heard.empty(); }); }, "the press heard");
      // A round trip through the server lets the release run.
      User.Move(P + QPoint(0, 1));
    });
    EXPECT_EQ(Heard, Case.Heard);
    EXPECT_EQ(S.G->RowHeights(3), Case.Height);
  }
}

// A click on a node glyph is a click on the cell as well; with
// MoveRowOnNodeClick the node's row becomes the current one.
TEST(PressReleaseUnderX, ANodeGlyphClickIsReportedAndMayMoveTheRow)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    bool Move;
    int32_t NodeRow; // another place each time: two quick clicks on one spot would be a double click
  };
  for (const TCase& Case : {TCase{false, 4}, TCase{true, 6}}) {
    SCOPED_TRACE(Case.Move ? "moving the row" : "keeping the row");
    TPressGrid S("Node glyph");
    S.G->AddNode(Case.NodeRow, 2);
    S.G->MouseActions()->SetMoveRowOnNodeClick(Case.Move);
    std::vector<std::string> Heard;
    S.G->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Heard.push_back("down"); };
    S.G->OnClickCell = [&](TObject*, int32_t R, int32_t C) { Heard.push_back("cell " + N(C) + "," + N(R)); };
    S.G->OnContractNode = [&](TObject*, int32_t R, int32_t) { Heard.push_back("contract " + N(R)); };
    S.Show();
    RunUserSteps([&](TXUser& User) {
      if (!S.OnScreen(User))
        return;
      const TRect Glyph = User.OnMain([&] { return S.G->CellRect(0, Case.NodeRow); });
      User.Click(S.At(User, Glyph.Left + 8, (Glyph.Top + Glyph.Bottom) / 2));
      User.WaitFor([&] { return User.OnMain([&] { return S.G->GetNodeState(Case.NodeRow); }); }, "the node shut");
    });
    const std::string Row = N(Case.NodeRow);
    EXPECT_EQ(Heard, (std::vector<std::string>{"down", "cell 0," + Row, "contract " + Row}));
    EXPECT_EQ(S.G->Row(), Case.Move ? Case.NodeRow : 1);
  }
}

// In a grid with nodes a press on the node column away from a glyph only
// reports itself: it does not pick the row up for a move, as the same press
// does in a grid without nodes.
TEST(PressReleaseUnderX, TheNodeColumnAwayFromAGlyphOnlyReportsThePress)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* What;
    bool Nodes;
    bool Moving; // the press picked the row up
  };
  const TCase Cases[] = {
      {"a grid with nodes", true, false},
      {"a grid without nodes", false, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TPressGrid S("Node column");
    S.G->SetFixedCols(1);
    if (Case.Nodes)
      S.G->AddNode(2, 3);
    S.G->SetOptions(S.G->Options() | GridOptionBit(goRowMoving));
    std::vector<std::string> Heard;
    S.G->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Heard.push_back("down"); };
    S.G->OnClickCell = [&](TObject*, int32_t R, int32_t C) { Heard.push_back("cell " + N(C) + "," + N(R)); };
    S.Show();
    RunUserSteps([&](TXUser& User) {
      if (!S.OnScreen(User))
        return;
      // Row 6 is no node row: its node column shows no glyph.
      const TRect Cell = User.OnMain([&] { return S.G->CellRect(0, 6); });
      const QPoint P = S.At(User, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
      User.Press(P);
      User.Move(P + QPoint(1, 0));
      EXPECT_EQ(User.OnMain([&] { return S.G->GridState() == gsRowMoving; }), Case.Moving);
      User.Release();
    });
    if (Case.Nodes) {
      EXPECT_EQ(Heard, (std::vector<std::string>{"down", "cell 0,6"}));
      EXPECT_EQ(S.G->Row(), 1);
    }
  }
}

// With NodeAllExpandContract the glyph of a header node shuts every node,
// and the next click opens them all again.
TEST(PressReleaseUnderX, AHeaderNodeOpensAndShutsEveryNode)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPressGrid S("Header node", 4, 10);
  S.G->AddNode(1, 3);
  S.G->AddNode(5, 3);
  S.G->AddNode(0, 1);
  S.G->MouseActions()->SetNodeAllExpandContract(true);
  S.Show();
  std::vector<std::string> States;
  const auto Note = [&] {
    States.push_back(std::string(S.G->GetNodeState(S.G->DisplRowIndex(1)) ? "shut" : "open") + "/" +
                     (S.G->GetNodeState(S.G->DisplRowIndex(5)) ? "shut" : "open"));
  };
  RunUserSteps([&](TXUser& User) {
    if (!S.OnScreen(User))
      return;
    const TRect Glyph = User.OnMain([&] { return S.G->CellRect(0, 0); });
    const QPoint On = S.At(User, Glyph.Left + 8, (Glyph.Top + Glyph.Bottom) / 2);
    User.Click(On);
    User.WaitFor([&] { return User.OnMain([&] { return S.G->RowCount() == 6; }); }, "both nodes shut");
    User.OnMain(Note);
    TPressGrid::PauseForASingleClick();
    User.Click(On);
    User.WaitFor([&] { return User.OnMain([&] { return S.G->RowCount() == 10; }); }, "both nodes open");
    User.OnMain(Note);
  });
  EXPECT_EQ(States, (std::vector<std::string>{"shut/shut", "open/open"}));
}

// With AutoSelectGroup a click on an open group's header row (outside its
// glyph) selects the rows of its group.
TEST(PressReleaseUnderX, AClickOnAGroupHeaderSelectsItsGroup)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* Name;
    bool AutoSelect;
    TGridRect Selected;
  };
  const TCase Cases[] = {
      {"automatic group selection", true, TGridRect{1, 2, 3, 5}},
      {"plain click", false, TGridRect{2, 2, 2, 2}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPressGrid S("Group header");
    S.G->AddNode(2, 4);
    S.G->Grouping()->SetAutoSelectGroup(Case.AutoSelect);
    S.Show();
    RunUserSteps([&](TXUser& User) {
      if (!S.OnScreen(User))
        return;
      User.Click(S.Middle(User, 2, 2));
      User.WaitFor([&] { return User.OnMain([&] { return S.G->Selection().Top == 2; }); }, "the header row selected");
    });
    const TGridRect Sel = S.G->Selection();
    EXPECT_EQ((std::vector<int32_t>{Sel.Left, Sel.Top, Sel.Right, Sel.Bottom}),
              (std::vector<int32_t>{Case.Selected.Left, Case.Selected.Top, Case.Selected.Right, Case.Selected.Bottom}));
  }
}

// A column edge dragged with the mouse takes its new width when released
// inside the grid; released past the grid's right edge the sizing is
// dropped and the column keeps its width.
TEST(PressReleaseUnderX, AColumnEdgeReleasedPastTheGridKeepsItsWidth)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  struct TCase {
    const char* Name;
    int32_t ReleaseX; // in the grid's view
    int32_t Width;
  };
  const TCase Cases[] = {
      {"released inside", 300, -1}, // the edge goes where the mouse took it
      {"released past the right edge", 430, 80},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPressGrid S("Column edge");
    S.G->SetOptions(S.G->Options() | GridOptionBit(goColSizing));
    S.Show();
    RunUserSteps([&](TXUser& User) {
      if (!S.OnScreen(User))
        return;
      const TRect Header = User.OnMain([&] { return S.G->CellRect(1, 0); });
      const QPoint Edge = S.At(User, Header.Right - 1, Header.Top + 6);
      const QPoint To = S.At(User, Case.ReleaseX, Header.Top + 6);
      User.Move(Edge);
      User.Drag(Edge, {Edge + QPoint(20, 0), To - QPoint(10, 0)}, To);
      User.WaitFor([&] { return User.OnMain([&] { return S.G->GridState() == gsNormal; }); }, "the sizing over");
    });
    const TRect Header = S.G->CellRect(1, 0);
    // The press was one pixel inside the edge: the edge ends one pixel
    // right of the release.
    const int32_t Taken = Case.ReleaseX + 1 - Header.Left;
    EXPECT_EQ(S.G->ColWidths(1), Case.Width < 0 ? Taken : Case.Width);
  }
}

// With disjunct row selection and the grid as a drag source, a plain click
// on one of the selected rows leaves that row alone selected.
TEST(PressReleaseUnderX, APlainClickOnASelectedRowKeepsThatRowSelected)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPressGrid S("Disjunct rows");
  S.G->MouseActions()->SetDisjunctRowSelect(true);
  S.G->DragDropSettings()->SetOleDropSource(true);
  S.G->SetRowSelect(3, true);
  S.G->SetRowSelect(5, true);
  S.Show();
  RunUserSteps([&](TXUser& User) {
    if (!S.OnScreen(User))
      return;
    User.Click(S.Middle(User, 2, 3));
    User.WaitFor([&] { return User.OnMain([&] { return !S.G->RowSelect(5); }); }, "the other row let go");
  });
  std::vector<int32_t> Selected;
  for (int32_t R = 1; R < S.G->RowCount(); ++R)
    if (S.G->RowSelect(R))
      Selected.push_back(R);
  EXPECT_EQ(Selected, (std::vector<int32_t>{3}));
}
