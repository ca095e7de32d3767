// Right presses and double clicks on the grid as a user makes them, and the
// mouse leaving it: what each selects, sizes or opens, and which events
// fire in which order.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/GridSettings.h"
#include "grid/core/GridTransEdit.h"
#include "grid/core/RurGridPopup.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QTest>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TClickLog = std::vector<std::string>;

// One mouse action, aimed at a cell by column and row and then at a point DX, DY pixels from that
// cell's top left corner. The offset may run past the cell: with 70-pixel columns, DX = 90 on
// column 5 lands 20 pixels beyond the last column.
struct TClickAct {
  enum TKind { Right, Double, Left } Kind;
  int32_t Col, Row;
  int32_t DX = 10, DY = 10;
  Qt::KeyboardModifiers M = Qt::NoModifier;
};

// Six columns of 70 pixels and seven rows, one fixed row and one fixed
// column, in a window wider than the columns; data cell (c, r) reads "c3".
class RightAndDouble : public ::testing::Test {
public:
  // Runs before each test and again for every table entry, so it must restore all that a case can
  // change. Assigning a new form destroys the previous one, and AllowSizing goes back to true here
  // because the fixture object itself is reused between entries.
  void SetUp() override
  {
    EnsureQtApplication();
    AllowSizing = true;
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    // The raw pointer is never deleted here; the form is passed in as the owner. It is valid only
    // until the next SetUp replaces the form.
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    // 540 pixels against 6 * 70 = 420 pixels of columns leaves an empty strip on the right, which
    // the cases about pressing past the last column need.
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(6);
    G->SetRowCount(7);
    G->SetDefaultColWidth(70);
    G->SetDefaultRowHeight(26);
    // Editing is on for every case, while column sizing is left alone so that the cases that need
    // it switch it on themselves.
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t C = 0; C < 6; ++C)
      G->SetCells(C, 0, QStringLiteral("H%1").arg(C));
    // The letter is counted from 'a' at column 0, so the first data column starts with b and cell
    // (3, 4) reads "d4".
    for (int32_t R = 1; R < 7; ++R)
      for (int32_t C = 1; C < 6; ++C)
        G->SetCells(C, R, QString(QChar(u'a' + C)) + QString::number(R));
    // The handlers get the row before the column, the reverse of TClickAct. A press on Col 3, Row
    // 4 is therefore logged as "4,3".
    G->OnClickCell = [this](TObject*, int32_t ARow, int32_t ACol) {
      Log.push_back("click " + N(ARow) + "," + N(ACol));
    };
    G->OnDblClickCell = [this](TObject*, int32_t ARow, int32_t ACol) {
      Log.push_back("double " + N(ARow) + "," + N(ACol));
    };
    G->OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
    G->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int32_t, int32_t) {
      Log.push_back(B == mbLeft ? "down left" : B == mbRight ? "down right" : "down other");
    };
    // Allow carries the answer back to the grid. A case refuses the sizing by clearing
    // AllowSizing, and the question is logged either way.
    G->OnColumnSize = [this](TObject*, int32_t ACol, bool& Allow) {
      Log.push_back("size " + N(ACol));
      Allow = AllowSizing;
    };
    G->OnEndColumnSize = [this](TObject*, int32_t ACol) { Log.push_back("sized " + N(ACol)); };
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    // A known starting cell: cases whose press must not move the current cell expect to find it
    // still at 1,1.
    G->FocusCell(1, 1);
    PumpInput();
    // Showing and focusing may already have fired handlers, and those entries are no part of a
    // test.
    Log.clear();
  }
  // Kept out of SetUp because the mere presence of this handler changes the outcome: without it, a
  // selecting right press goes on as a left click.
  void LogRightClicks()
  {
    G->OnRightClickCell = [this](TObject*, int32_t ARow, int32_t ACol) {
      Log.push_back("right " + N(ARow) + "," + N(ACol));
    };
  }
  // The cells are drawn and clicked in the scroll area's viewport, so the simulated mouse events
  // go there and not to the outer widget.
  QWidget* View() const { return qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }
  void Do(const TClickAct& A)
  {
    // The rectangle is read at the moment of the action, so widths changed by an earlier action
    // are taken into account.
    const TRect R = G->CellRect(A.Col, A.Row);
    const QPoint P(R.Left + A.DX, R.Top + A.DY);
    switch (A.Kind) {
    case TClickAct::Right:
      QTest::mouseClick(View(), Qt::RightButton, A.M, P);
      break;
    case TClickAct::Left:
      QTest::mouseClick(View(), Qt::LeftButton, A.M, P);
      break;
    // A full click, then the double-click event, then a release of its own. That last release
    // matters, since sorting is tied to it.
    case TClickAct::Double:
      QTest::mouseClick(View(), Qt::LeftButton, A.M, P);
      QTest::mouseDClick(View(), Qt::LeftButton, A.M, P);
      QTest::mouseRelease(View(), Qt::LeftButton, A.M, P);
      break;
    }
    PumpInput();
  }
  // Starts at 1 to skip the fixed header row and returns the rows in ascending order, so the
  // expected lists must be written in ascending order too.
  std::vector<int32_t> SelectedRows()
  {
    std::vector<int32_t> V;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      if (G->RowSelect(R))
        V.push_back(R);
    return V;
  }

  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TClickLog Log;
  bool AllowSizing = true;
};

TEST_F(RightAndDouble, RightPresses)
{
  // Set prepares a fresh fixture before the log is cleared, Acts are then played in order, ToCol
  // and ToRow name the current cell afterwards, and Events must match the whole log exactly. Set
  // and Check may be null.
  struct TCase {
    const char* Name;
    std::function<void(RightAndDouble&)> Set;
    std::vector<TClickAct> Acts;
    int32_t ToCol, ToRow;
    TClickLog Events;
    std::function<void(RightAndDouble&)> Check;
  };
  auto SelectOnRight = [](RightAndDouble& F) { F.G->MouseActions()->SetSelectOnRightClick(true); };
  // Leaves rows 2 and 3 selected as the starting point. The grid's SetRowSelect marks a single
  // row; the method of the same name on MouseActions() switches a mode.
  auto DisjunctRows = [](RightAndDouble& F) {
    F.G->MouseActions()->SetSelectOnRightClick(true);
    F.G->MouseActions()->SetDisjunctRowSelect(true);
    F.G->SetRowSelect(2, true);
    F.G->SetRowSelect(3, true);
  };
  const std::vector<TCase> Cases = {
      {"without select-on-right-click only the cell is reported",
       [](RightAndDouble& F) { F.LogRightClicks(); },
       {{TClickAct::Right, 3, 4}},
       1,
       1,
       {"down right", "right 4,3"},
       nullptr},
      {"a right press on a row header selects that row as a left press would",
       [](RightAndDouble& F) {
         // The press lands in fixed column 0, yet the cell that becomes current and is reported is
         // in column 1. The right-click handler is installed to show that it stays silent here.
         F.G->MouseActions()->SetSelectOnRightClick(true);
         F.G->MouseActions()->SetRowSelect(true);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 0, 5}},
       1,
       5,
       {"down right", "down left", "click 5,1"},
       nullptr},
      {"without a right-click handler the press is a left click",
       SelectOnRight,
       {{TClickAct::Right, 3, 4}},
       3,
       4,
       {"down right", "down left"},
       nullptr},
      {"with a right-click handler the cell only becomes current",
       [SelectOnRight](RightAndDouble& F) {
         // The same press as in the case before, but the handler now receives "right 4,3" and no
         // "down left" follows.
         SelectOnRight(F);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 3, 4}},
       3,
       4,
       {"down right", "right 4,3"},
       nullptr},
      {"a press right of the last column is reported with column -1",
       [SelectOnRight](RightAndDouble& F) {
         // The row is still resolved to 6 although no column lies under the mouse, and the current
         // cell does not move.
         SelectOnRight(F);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 5, 6, 90, 10}},
       1,
       1,
       {"down right", "right 6,-1"},
       nullptr},
      {"a fixed cell is not selected by a right press",
       [SelectOnRight](RightAndDouble& F) {
         // Row 0 is fixed, so the current cell stays at 1,1 while the handler is still told about
         // the press.
         SelectOnRight(F);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 3, 0}},
       1,
       1,
       {"down right", "right 0,3"},
       nullptr},
      {"inside a multi-row selection with a menu the rows stay",
       [DisjunctRows](RightAndDouble& F) {
         DisjunctRows(F);
         auto* Menu = new TPopupMenu(F.Form.get());
         // Keeps the menu from opening by itself during the press; the case only needs one to be
         // assigned.
         Menu->SetAutoPopup(false);
         F.G->SetPopupMenu(Menu);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 2, 3}},
       2,
       3,
       {"down right", "right 3,2"},
       [](RightAndDouble& F) {
         EXPECT_EQ(F.SelectedRows(), (std::vector<int32_t>{2, 3}));
       }},
      {"outside a multi-row selection with a menu the rows collapse to the clicked one",
       [DisjunctRows](RightAndDouble& F) {
         // Row 5 is not among the selected rows 2 and 3, so the selection shrinks to {5}; a press
         // on row 3 would have kept both.
         DisjunctRows(F);
         auto* Menu = new TPopupMenu(F.Form.get());
         Menu->SetAutoPopup(false);
         F.G->SetPopupMenu(Menu);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 2, 5}},
       2,
       5,
       {"down right", "right 5,2"},
       [](RightAndDouble& F) { EXPECT_EQ(F.SelectedRows(), (std::vector<int32_t>{5})); }},
      {"without a menu a right press selects only its row",
       [DisjunctRows](RightAndDouble& F) {
         // The same press on selected row 3 that keeps both rows when a menu is assigned; without
         // the menu only {3} remains.
         DisjunctRows(F);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 2, 3}},
       2,
       3,
       {"down right", "right 3,2"},
       [](RightAndDouble& F) { EXPECT_EQ(F.SelectedRows(), (std::vector<int32_t>{3})); }},
      {"Ctrl toggles a disjunct row and keeps the others",
       [DisjunctRows](RightAndDouble& F) {
         // Starting from {2, 3}, the press on row 5 gives {2, 3, 5} and the press on row 2 takes
         // that row out again, leaving {3, 5}. The current cell follows to row 2 even though it is
         // now deselected.
         DisjunctRows(F);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 2, 5, 10, 10, Qt::ControlModifier}, {TClickAct::Right, 2, 2, 10, 10, Qt::ControlModifier}},
       2,
       2,
       {"down right", "right 5,2", "down right", "right 2,2"},
       [](RightAndDouble& F) {
         EXPECT_EQ(F.SelectedRows(), (std::vector<int32_t>{3, 5}));
       }},
      {"Shift with hotmail row selection selects the rows up to the press",
       [SelectOnRight](RightAndDouble& F) {
         // The range runs from the current row 1 to the pressed row 4, and the current cell stays
         // behind. The press is reported as a cell click in column 1 and the right-click handler
         // is not called.
         SelectOnRight(F);
         F.G->MouseActions()->SetHotmailRowSelect(true);
         F.LogRightClicks();
       },
       {{TClickAct::Right, 3, 4, 10, 10, Qt::ShiftModifier}},
       1,
       1,
       {"down right", "click 4,1"},
       [](RightAndDouble& F) {
         EXPECT_EQ(F.SelectedRows(), (std::vector<int32_t>{1, 2, 3, 4}));
       }},
      {"a URL cell opens its editor instead of being followed",
       [](RightAndDouble& F) {
         // Select-on-right-click is not set here, yet the URL cell still becomes current.
         F.G->SetURLShow(true);
         F.G->SetURLEdit(true);
         F.G->SetCells(4, 5, QStringLiteral("http://example.org/depth"));
       },
       {{TClickAct::Right, 4, 5}},
       4,
       5,
       {"down right"},
       [](RightAndDouble& F) {
         ASSERT_NE(F.G->GetInplaceEditor(), nullptr);
         EXPECT_TRUE(F.G->GetInplaceEditor()->Visible());
         EXPECT_EQ(S(F.G->GetInplaceEditor()->Text()), "http://example.org/depth");
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Rebuilds the form and grid for each entry, so selections, options and widths from one case
    // cannot leak into the next.
    TearDown();
    SetUp();
    if (C.Set)
      C.Set(*this);
    // Set may itself fire handlers; only what the acts cause is compared.
    Log.clear();
    for (const TClickAct& A : C.Acts)
      Do(A);
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    EXPECT_EQ(Log, C.Events);
    if (C.Check)
      C.Check(*this);
  }
}

TEST_F(RightAndDouble, DoubleClicks)
{
  struct TCase {
    const char* Name;
    std::function<void(RightAndDouble&)> Set;
    TClickAct Act;
    TClickLog Events; // after the first click of the pair
    std::function<void(RightAndDouble&)> Check;
  };
  // Each text is one long word, wider than a 70-pixel column, so fitting the column to it must
  // widen it. Columns 2 and 3 both get one, so sizing the wrong neighbour would show.
  auto Sizing = [](RightAndDouble& F) {
    F.G->SetOptions(F.G->Options() | GridOptionBit(goColSizing));
    F.G->SetCells(2, 3, QStringLiteral("averyveryverylongsingleword"));
    F.G->SetCells(3, 3, QStringLiteral("anotherverylongsingleword"));
  };
  const std::vector<TCase> Cases = {
      {"a data cell reports itself and opens its editor",
       nullptr,
       {TClickAct::Double, 3, 3},
       {"dblclick", "down left", "double 3,3"},
       [](RightAndDouble& F) {
         ASSERT_NE(F.G->GetInplaceEditor(), nullptr);
         EXPECT_TRUE(F.G->GetInplaceEditor()->Visible());
       }},
      // Every press in a header row asks the owner about the column whose
      // cell lies 6 pixels to its left, the second press of a pair too.
      {"the right border of a header sizes its column",
       Sizing,
       {TClickAct::Double, 2, 0, 68, 10},
       {"size 2", "sized 2", "dblclick", "down left", "size 2"},
       [](RightAndDouble& F) { EXPECT_GT(F.G->ColWidths(2), 70); }},
      {"the left border of a header sizes the column before it",
       Sizing,
       {TClickAct::Double, 3, 0, 1, 10},
       {"size 2", "sized 2", "dblclick", "down left", "size 2"},
       [](RightAndDouble& F) {
         // One pixel into column 3, less the 6 pixels, is 5 pixels inside column 2; that is the
         // column asked about and widened, while column 3 keeps its 70.
         EXPECT_GT(F.G->ColWidths(2), 70);
         EXPECT_EQ(F.G->ColWidths(3), 70);
       }},
      {"past a suppressed column the left border sizes the one before it",
       [Sizing](RightAndDouble& F) {
         // Column 3 shrinks to width 0, so column 4 begins where column 2 ends and its left border
         // belongs to column 2.
         Sizing(F);
         F.G->SuppressColumn(3);
       },
       {TClickAct::Double, 4, 0, 1, 10},
       {"size 2", "sized 2", "dblclick", "down left", "size 2"},
       [](RightAndDouble& F) {
         EXPECT_GT(F.G->ColWidths(2), 70);
         EXPECT_EQ(F.G->ColWidths(3), 0);
       }},
      {"a refused sizing leaves the width",
       [Sizing](RightAndDouble& F) {
         // After the refusal "sized 2" is missing, but the second press still asks its own
         // question, hence "size 2" twice.
         Sizing(F);
         F.AllowSizing = false;
       },
       {TClickAct::Double, 2, 0, 68, 10},
       {"size 2", "dblclick", "down left", "size 2"},
       [](RightAndDouble& F) { EXPECT_EQ(F.G->ColWidths(2), 70); }},
      {"right of the last column counts as its header's right border",
       [](RightAndDouble& F) {
         // The press is 72 - 70 = 2 pixels past the last column and in data row 4. Being outside
         // the header row, it asks about sizing only once.
         F.G->SetOptions(F.G->Options() | GridOptionBit(goColSizing));
         F.G->SetCells(5, 2, QStringLiteral("thelastcolumnsverylongtext"));
       },
       {TClickAct::Double, 5, 4, 72, 10},
       {"size 5", "sized 5", "dblclick", "down left"},
       [](RightAndDouble& F) { EXPECT_GT(F.G->ColWidths(5), 70); }},
      {"without column sizing a header border is a plain double click",
       nullptr,
       {TClickAct::Double, 2, 0, 68, 10},
       {"dblclick", "down left", "size 2", "double 0,2"},
       [](RightAndDouble& F) { EXPECT_EQ(F.G->ColWidths(2), 70); }},
      {"a cell button swallows the double click",
       [](RightAndDouble& F) { F.G->AddButton(2, 4, 40, 20, QStringLiteral("Go"), haLeft, vaTop); },
       {TClickAct::Double, 2, 4, 10, 10},
       {},
       nullptr},
      {"a header cell opens its editor with fixed-row editing on double clicks",
       [](RightAndDouble& F) { F.G->MouseActions()->SetFixedRowsEdit(fceDblClick); },
       {TClickAct::Double, 3, 0, 20, 10},
       {"dblclick", "down left", "size 3", "double 0,3"},
       [](RightAndDouble& F) {
         // The header text is edited through EditTrans(), not through the in-place editor that
         // data cells use.
         ASSERT_TRUE(F.G->EditTrans()->Visible());
         EXPECT_EQ(S(F.G->EditTrans()->Text()), "H3");
       }},
      {"a node row toggles with node toggling on double clicks",
       [](RightAndDouble& F) {
         // The span of 3 includes the node's own row, so closing it hides two rows and the count
         // drops from 7 to 5.
         F.G->AddNode(2, 3);
         F.G->MouseActions()->SetToggleNodeOnDblClick(true);
       },
       {TClickAct::Double, 3, 2},
       {},
       [](RightAndDouble& F) {
         EXPECT_TRUE(F.G->GetNodeState(2));
         EXPECT_EQ(F.G->RowCount(), 5);
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    if (C.Set)
      C.Set(*this);
    // The first click of the pair is a plain click; what the second adds is
    // the case.
    const TRect R = G->CellRect(C.Act.Col, C.Act.Row);
    // Worked out once and used for both clicks, so the second lands on the same point whatever the
    // first one changed.
    const QPoint P(R.Left + C.Act.DX, R.Top + C.Act.DY);
    QTest::mouseClick(View(), Qt::LeftButton, C.Act.M, P);
    PumpInput();
    // This clearing between the two clicks is why the loop does not use Do, which plays the pair
    // in one go.
    Log.clear();
    QTest::mouseDClick(View(), Qt::LeftButton, C.Act.M, P);
    QTest::mouseRelease(View(), Qt::LeftButton, C.Act.M, P);
    PumpInput();
    EXPECT_EQ(Log, C.Events);
    if (C.Check)
      C.Check(*this);
  }
}

TEST_F(RightAndDouble, TheReleaseOfASizingDoubleClickDoesNotSort)
{
  G->SortSettings()->SetShow(true);
  G->SetOptions(G->Options() | GridOptionBit(goColSizing));
  G->SetCells(2, 3, QStringLiteral("averyveryverylongsingleword"));
  Do({TClickAct::Double, 2, 0, 68, 10});
  EXPECT_GT(G->ColWidths(2), 70);
  // -1 means that no column is sorted: neither of the pair's two releases on the border may count
  // as a header click.
  EXPECT_EQ(G->SortSettings()->Column(), -1);
  // A double click inside the header is no sizing: its release sorts.
  Do({TClickAct::Double, 3, 0, 30, 10});
  // 30 pixels in is well away from both borders of the header. Only the column is checked, not the
  // sort direction.
  EXPECT_EQ(G->SortSettings()->Column(), 3);
}

// A tool bar that records what the grid asks of it.
class TRecordingToolBar : public TRurGridPopup {
public:
  TRecordingToolBar() : TRurGridPopup(nullptr) {}
  // Lets the test decide whether the mouse is over the bar, whatever point the grid passes in and
  // wherever the real cursor is.
  bool MouseInPopup(const TPoint&) override { return Over; }
  bool Over = false;
};

TEST_F(RightAndDouble, LeavingHidesTheToolBarUnlessTheMouseWentOntoIt)
{
  TRecordingToolBar Bar;
  G->SetPopupToolBar(&Bar);
  for (const bool Over : {false, true}) {
    SCOPED_TRACE(Over ? "onto the tool bar" : "elsewhere");
    // Shown anew in each round, because the first round is expected to hide it.
    Bar.Show(TPoint{});
    Bar.Over = Over;
    QEvent Leave(QEvent::Leave);
    // Both the viewport and the grid's outer widget get the event. sendEvent delivers it at once,
    // so the result can be checked without pumping.
    QApplication::sendEvent(View(), &Leave);
    QApplication::sendEvent(G->Handle(), &Leave);
    EXPECT_EQ(Bar.Visible(), Over);
  }
  // The bar lives on the stack and the grid outlives this function, so the grid must let go of it
  // before it is destroyed.
  G->SetPopupToolBar(nullptr);
}

} // namespace
