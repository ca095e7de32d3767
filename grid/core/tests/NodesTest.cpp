// Tree nodes and expandable cells: making, contracting and expanding
// (hidden or suppressed, nested, one at a time, all at once), the tree
// queries, child rows, and the node button and expand box under the mouse.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/CellNode.h"
#include "platform/Forms.h"
#include "platform/ScrollBox.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QTest>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Three columns, one fixed row; column 1 of row r holds "r<r>".
std::unique_ptr<TZurEvoderOzod> TreeGrid(int32_t Rows)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(3);
  G->SetRowCount(Rows);
  for (int32_t R = 1; R < Rows; ++R)
    G->SetCells(1, R, QStringLiteral("r%1").arg(R));
  return G;
}

// Column 1 of every shown row, "." for the fixed row.
std::string ShownRows(TZurEvoderOzod& G)
{
  std::string Out;
  for (int32_t R = 1; R < G.RowCount(); ++R)
    Out += (Out.empty() ? "" : " ") + S(G.Cells(1, R)).substr(1);
  return Out;
}

std::string Levels(TZurEvoderOzod& G)
{
  std::string Out;
  for (int32_t R = 1; R < G.RowCount(); ++R)
    Out += std::to_string(G.HasCellProperties(0, R) ? G.GetCellProperties(0, R)->NodeLevel() : 0);
  return Out;
}

TEST(Nodes, MakingANodeSetsLevelsAndCounts)
{
  auto G = TreeGrid(8);
  G->AddNode(2, 0);
  G->AddNode(2, -1);
  EXPECT_FALSE(G->HasNodes());
  EXPECT_FALSE(G->IsNode(2));
  G->AddNode(1, 6);
  G->AddNode(2, 3);
  EXPECT_TRUE(G->HasNodes());
  EXPECT_EQ(Levels(*G), "1222110");
  EXPECT_TRUE(G->IsNode(1));
  EXPECT_FALSE(G->IsNode(3));
  struct Case {
    int32_t Row, Level, Span, SpanType, Parent, Indent;
  };
  const Case Cases[] = {
      {1, 1, 6, 0, 1, 12},   {2, 2, 3, 0, 1, 24},   {3, -1, -1, 2, 2, 24},
      {4, -1, -1, 1, 2, 24}, {6, -1, -1, 1, 1, 12}, {7, -1, -1, 1, -1, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Row);
    EXPECT_EQ(G->GetNodeLevel(C.Row), C.Level);
    EXPECT_EQ(G->GetNodeSpan(C.Row), C.Span);
    EXPECT_EQ(G->GetNodeSpanType(C.Row), C.SpanType);
    EXPECT_EQ(G->GetParentRow(C.Row), C.Parent);
    EXPECT_EQ(G->NodeIndent(C.Row), C.Indent);
  }
  EXPECT_THROW(G->CellNode()->SetNodeColumn(1), Exception);
  EXPECT_EQ(G->CellNode()->NodeColumn(), 0);
  G->RemoveNode(2);
  EXPECT_EQ(Levels(*G), "1111110");
  G->RemoveAllNodes();
  EXPECT_FALSE(G->HasNodes());
  EXPECT_EQ(Levels(*G), "0000000");
  G->CellNode()->SetNodeColumn(1);
  EXPECT_EQ(G->CellNode()->NodeColumn(), 1);
}

TEST(Nodes, ContractingHidesTheSpanAndExpandingBringsItBack)
{
  auto G = TreeGrid(9);
  G->AddNode(1, 6); // rows 1-6
  G->AddNode(2, 3); // rows 2-4, inside
  G->AddNode(7, 1); // a node of one row
  G->SetRowHeights(3, 40);
  G->ContractNode(2);
  EXPECT_EQ(ShownRows(*G), "1 2 5 6 7 8");
  EXPECT_TRUE(G->GetNodeState(2));
  EXPECT_TRUE(G->GetCellProperties(0, 2)->MergeCollaps());
  // A parent under a contracted sibling is still found.
  EXPECT_EQ(G->GetParentRow(3), 1);

  G->ContractNode(1);
  EXPECT_EQ(ShownRows(*G), "1 7 8");
  G->ExpandNode(1);
  EXPECT_EQ(ShownRows(*G), "1 2 3 4 5 6 7 8");
  EXPECT_FALSE(G->GetNodeState(2)); // came back expanded with the outer node
  EXPECT_EQ(G->RowHeights(3), 40);
  EXPECT_EQ(Levels(*G), "12221110");

  G->ContractNode(7);
  EXPECT_EQ(G->RowCount(), 9);
  EXPECT_TRUE(G->GetNodeState(7));
  G->ToggleNode(7);
  EXPECT_FALSE(G->GetNodeState(7));
  G->SetNodeState(1, true);
  EXPECT_EQ(ShownRows(*G), "1 7 8");
  G->SetNodeState(1, false);
  EXPECT_EQ(ShownRows(*G), "1 2 3 4 5 6 7 8");
}

TEST(Nodes, SpanZeroReachesToTheNextNode)
{
  for (const TGridFilterType Type : {ftHide, ftSuppress}) {
    SCOPED_TRACE(Type);
    auto G = TreeGrid(8);
    G->SetFilterType(Type);
    G->AddNode(1, 1);
    G->AddNode(4, 1);
    G->SetNodeSpan(1, 0);
    G->ContractNode(1);
    if (Type == ftHide) {
      EXPECT_EQ(ShownRows(*G), "1 4 5 6 7");
    } else {
      EXPECT_EQ(G->RowCount(), 8);
      EXPECT_EQ(G->RowHeights(2), 0);
      EXPECT_EQ(G->RowHeights(3), 0);
      EXPECT_GT(G->RowHeights(4), 0);
    }
    G->ExpandNode(1);
    EXPECT_EQ(ShownRows(*G), "1 2 3 4 5 6 7");
    EXPECT_GT(G->RowHeights(2), 0);
  }
}

TEST(Nodes, SuppressedRowsKeepTheirPlaces)
{
  auto G = TreeGrid(8);
  G->SetFilterType(ftSuppress);
  G->AddNode(1, 5);
  G->AddNode(2, 2);
  G->ContractNode(2);
  G->ContractNode(1);
  EXPECT_EQ(G->RowCount(), 8);
  for (int32_t R = 2; R <= 5; ++R)
    EXPECT_EQ(G->RowHeights(R), 0) << R;
  G->ExpandNode(1);
  for (int32_t R = 2; R <= 5; ++R)
    EXPECT_GT(G->RowHeights(R), 0) << R;
  EXPECT_FALSE(G->GetNodeState(2));
}

TEST(Nodes, OpeningSuppressedRowsLeavesContractedNodesShut)
{
  auto G = TreeGrid(9);
  G->SetFilterType(ftSuppress);
  G->SetRowHeights(3, 30);
  G->SetRowHeights(6, 35);
  G->AddNode(1, 3); // rows 1 .. 3
  G->ContractNode(1);
  G->SuppressRow(6);
  G->SuppressRow(7);
  G->UnSuppressAllOpenRows();
  EXPECT_EQ(G->RowHeights(2), 0);
  EXPECT_EQ(G->RowHeights(3), 0);
  EXPECT_EQ(G->RowHeights(6), 35);
  EXPECT_GT(G->RowHeights(7), 0);
  // The remembered sizes are kept for the rows still out of view.
  G->UnSuppressRow(3);
  EXPECT_EQ(G->RowHeights(3), 30);
}

// Rows opened again around contracted nodes: with suppression the node's
// own rows (to the next node for a span of 0) stay shut; with hiding they
// have left the grid, and the rows after the node row are others.
TEST(Nodes, OpeningSuppressedRowsAroundContractedNodes)
{
  struct TCase {
    const char* Name;
    TGridFilterType Mode;
    int32_t Node, Span;
    std::vector<int32_t> Suppressed; // display rows suppressed after contracting
    std::vector<int32_t> Open, Shut; // display rows open and shut afterwards
  };
  const std::vector<TCase> Cases = {
      {"hidden rows: the row after the node row opens", ftHide, 2, 3, {3}, {3}, {}},
      {"hidden rows: a suppressed node row stays shut", ftHide, 2, 3, {2, 3, 4}, {3, 4}, {2}},
      {"suppressed rows: a span of 0 reaches the next node", ftSuppress, 2, 0, {6}, {5, 6}, {3, 4}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = TreeGrid(9);
    G->SetFilterType(C.Mode);
    G->AddNode(C.Node, C.Span == 0 ? 1 : C.Span);
    if (C.Span == 0) {
      G->SetNodeSpan(C.Node, 0);
      G->AddNode(5, 2);
    }
    G->ContractNode(C.Node);
    for (const int32_t R : C.Suppressed)
      G->SuppressRow(R);
    G->UnSuppressAllOpenRows();
    for (const int32_t R : C.Open)
      EXPECT_GT(G->RowHeights(R), 0) << R;
    for (const int32_t R : C.Shut)
      EXPECT_EQ(G->RowHeights(R), 0) << R;
  }
}

TEST(Nodes, ExpandOneAndAllAtOnce)
{
  auto G = TreeGrid(10);
  G->AddNode(1, 3);
  G->AddNode(4, 3);
  G->AddNode(7, 3);
  G->ContractAll();
  EXPECT_EQ(ShownRows(*G), "1 4 7");
  G->CellNode()->SetExpandOne(true);
  G->ExpandNode(4);
  EXPECT_EQ(ShownRows(*G), "1 4 5 6 7");
  G->ExpandNode(1);
  EXPECT_EQ(ShownRows(*G), "1 2 3 4 7");
  G->ExpandAll();
  EXPECT_EQ(ShownRows(*G), "1 2 3 4 5 6 7 8 9");
  for (const int32_t R : {1, 4, 7})
    EXPECT_FALSE(G->GetNodeState(R)) << R;
}

// With ExpandOne, expanding a node first shuts every open node, the node
// itself among them when it is open: its open inner node goes out of view
// with it, is passed over, and comes back open.
TEST(Nodes, ExpandOneOnAnOpenNodeKeepsItsInnerNodesOpen)
{
  EnsureQtApplication();
  auto G = TreeGrid(10);
  G->AddNode(1, 6); // rows 1-6
  G->AddNode(2, 3); // rows 2-4, inside
  G->AddNode(7, 2); // rows 7-8
  G->CellNode()->SetExpandOne(true);
  G->ExpandNode(1);
  EXPECT_EQ(ShownRows(*G), "1 2 3 4 5 6 7 9");
  EXPECT_FALSE(G->GetNodeState(1));
  EXPECT_FALSE(G->GetNodeState(2));
  EXPECT_TRUE(G->GetNodeState(7));
}

// Taking a row out under the nodes lowers the largest row count the grid
// has had by one, on top of what the removal itself does: the row removal
// lowers it too, the internal removal under a node does not.
TEST(Nodes, RowsTakenOutUnderNodesLowerTheLargestRowCount)
{
  EnsureQtApplication();
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Remove;
    int32_t Largest;
  };
  const TCase Cases[] = {{"normal row", [](TZurEvoderOzod& G) { G.RemoveNormalRow(5); }, 10},
                         {"child row", [](TZurEvoderOzod& G) { G.RemoveChildRow(3); }, 11}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = TreeGrid(12);
    G->AddNode(2, 4);
    G->SetRowCount(9);
    ASSERT_EQ(G->MaxRowCount(), 12);
    C.Remove(*G);
    EXPECT_EQ(G->RowCount(), 8);
    EXPECT_EQ(G->MaxRowCount(), C.Largest);
  }
}

TEST(Nodes, ChildRowsGrowAndShrinkTheirNodes)
{
  auto G = TreeGrid(8);
  G->AddNode(1, 5);        // rows 1-5
  G->AddNode(2, 2);        // rows 2-3
  G->InsertChildRow(2, 0); // a row right under the inner node
  EXPECT_EQ(G->GetNodeSpan(2), 3);
  EXPECT_EQ(G->GetSubNodeCount(2), 1);
  EXPECT_EQ(G->GetNodeSpan(1), 6);
  EXPECT_EQ(G->GetSubNodeCount(1), 1);
  EXPECT_EQ(S(G->Cells(1, 3)), "r2"); // the node row's texts moved down
  EXPECT_EQ(S(G->Cells(1, 2)), "");
  EXPECT_EQ(G->GetNodeLevel(2), 2);
  EXPECT_EQ(G->GetCellProperties(0, 3)->NodeLevel(), 2);

  G->RemoveChildRow(3);
  EXPECT_EQ(G->GetNodeSpan(2), 2);
  EXPECT_EQ(G->GetNodeSpan(1), 5);
  EXPECT_EQ(G->RowCount(), 8);
  EXPECT_EQ(S(G->Cells(1, 3)), "r3");
}

TEST(Nodes, NodeColumnAndHotmailRowSelect)
{
  auto G = TreeGrid(5);
  G->AddNode(1, 2);
  G->MouseActions()->SetHotmailRowSelect(true);
  // Column 0 then reads as the row check box: no row is a node.
  for (int32_t R = 0; R < 5; ++R)
    EXPECT_FALSE(G->IsNode(R)) << R;
}

// Contracting and expanding a node, one at a time or all at once,
// recalculates the floating footer, also when no row comes or goes.
TEST(Nodes, OpeningAndClosingRecalculatesTheFooter)
{
  auto G = TreeGrid(7); // rows 1-5 hold values, row 6 is the footer row
  G->FloatingFooter()->SetVisible(true);
  G->FloatingFooter()->SetColumnCalc(2, acCOUNT);
  G->AddNode(2, 1); // a node of its own row only: nothing hides
  const std::function<void()> Steps[] = {[&] { G->ContractNode(2); }, [&] { G->ExpandNode(2); },
                                         [&] { G->ContractAll(); }, [&] { G->ExpandAll(); }};
  for (size_t I = 0; I < std::size(Steps); ++I) {
    SCOPED_TRACE(I);
    G->SetCells(2, 6, QStringLiteral("stale"));
    Steps[I]();
    EXPECT_EQ(G->Cells(2, 6).toStdString(), "5");
  }
}

TEST(Nodes, PreciseNodeButtonHit)
{
  auto G = TreeGrid(5);
  G->AddNode(1, 2);
  const int32_t Left = G->CellRect(0, 1).Left;
  for (int32_t X = 0; X < 20; ++X)
    EXPECT_EQ(G->InNodeRect(1, Left + X), X >= 5 && X <= 15) << X;
  G->MouseActions()->SetPreciseNodeClick(false);
  EXPECT_TRUE(G->InNodeRect(1, Left + 40));
}

// Right to left the button is found from the grid's right edge: level 1,
// indent 12 and the XP button's 4 pixels give Width - 18 <= x < Width, and
// a shown vertical scroll bar moves x by its width.
TEST(Nodes, PreciseNodeButtonHitRightToLeft)
{
  EnsureQtApplication();
  auto G = TreeGrid(5);
  G->SetBounds(0, 0, 200, 300);
  G->AddNode(1, 2);
  G->SetBiDiMode(bdRightToLeft);
  const int32_t W = G->Width(), Left = G->CellRect(0, 1).Left;
  ASSERT_EQ(G->VisibleRowCount(), G->RowCount() - G->FixedRows());
  for (int32_t X = W - 30; X < W + 5; ++X)
    EXPECT_EQ(G->InNodeRect(1, Left + X), X >= W - 18 && X < W) << X;

  G->SetRowCount(60);
  ASSERT_LT(G->VisibleRowCount(), G->RowCount() - G->FixedRows());
  const int32_t Bar = TScrollBox::ScrollBarWidth();
  ASSERT_GT(Bar, 0);
  for (int32_t X = W - 30 - Bar; X < W + 5; ++X)
    EXPECT_EQ(G->InNodeRect(1, Left + X), X + Bar >= W - 18 && X + Bar < W) << X;
}

TEST(Nodes, ExpandableCellsSwitchHeights)
{
  auto G = TreeGrid(4);
  G->SetRowHeights(2, 20);
  G->AddExpand(1, 2, 60);
  EXPECT_TRUE(G->HasExpand(1, 2));
  EXPECT_FALSE(G->GetExpandState(1, 2));
  EXPECT_TRUE(G->ToggleExpand(1, 2));
  EXPECT_FALSE(G->ToggleExpand(1, 2));
  EXPECT_EQ(G->GetExpandHeight(1, 2, true), 60);
  EXPECT_EQ(G->GetExpandHeight(1, 2, false), 20);
  EXPECT_EQ(G->GetExpandHeight(2, 2, true), G->DefaultRowHeight());
  const TRect Cell = G->CellRect(1, 2), Box = G->ExpandRect(1, 2);
  EXPECT_EQ(Box.Left, Cell.Right - 13);
  EXPECT_EQ(Box.Bottom, Cell.Top + 13);
  G->RemoveExpand(1, 2);
  EXPECT_FALSE(G->HasExpand(1, 2));
  EXPECT_EQ(G->ExpandRect(1, 2).Width(), 0);
}

// The node button and the expand box under the mouse of a shown grid.
TEST(Nodes, ClicksOpenAndCloseNodesAndExpandableRows)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(30, 30, 420, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 260);
  G->SetColCount(3);
  G->SetRowCount(8);
  for (int32_t R = 1; R < 8; ++R)
    G->SetCells(1, R, QStringLiteral("r%1").arg(R));
  G->AddNode(1, 3);
  G->SetRowHeights(6, 22);
  G->AddExpand(2, 6, 50);
  std::vector<std::string> Log;
  bool Allow = true;
  G->OnBeforeContractNode = [&](TObject*, int32_t R, int32_t Real, bool& A) {
    Log.push_back("before contract " + N(R) + "," + N(Real));
    A = Allow;
  };
  G->OnContractNode = [&](TObject*, int32_t R, int32_t Real) { Log.push_back("contract " + N(R) + "," + N(Real)); };
  G->OnExpandNode = [&](TObject*, int32_t R, int32_t Real) { Log.push_back("expand " + N(R) + "," + N(Real)); };
  G->OnExpandClick = [&](TObject*, int32_t C, int32_t R, bool E) {
    Log.push_back("expand cell " + N(C) + "," + N(R) + (E ? " open" : " closed"));
  };
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Handle()));
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  auto ClickAt = [&](int32_t X, int32_t Y) {
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
    PumpInput();
  };
  const TRect Node = G->CellRect(0, 1);
  const int32_t NodeY = (Node.Top + Node.Bottom) / 2;
  Allow = false;
  ClickAt(Node.Left + 8, NodeY);
  EXPECT_FALSE(G->GetNodeState(1));
  Allow = true;
  ClickAt(Node.Left + 8, NodeY);
  EXPECT_TRUE(G->GetNodeState(1));
  EXPECT_EQ(G->RowCount(), 6);
  ClickAt(Node.Left + 8, NodeY);
  EXPECT_EQ(G->RowCount(), 8);
  const TRect Box = G->ExpandRect(2, 6);
  ClickAt(Box.Left + 5, Box.Top + 5);
  EXPECT_EQ(G->RowHeights(6), 50);
  ClickAt(G->ExpandRect(2, 6).Left + 5, G->ExpandRect(2, 6).Top + 5);
  EXPECT_EQ(G->RowHeights(6), 22);
  const std::vector<std::string> Expected = {"before contract 1,1", "before contract 1,1",  "contract 1,1",
                                             "expand 1,1",          "expand cell 2,6 open", "expand cell 2,6 closed"};
  EXPECT_EQ(Log, Expected);
}

} // namespace
