// Grouping: header and summary rows, the grouping column taken out and put
// back, the second level, group calculations and merged header rows.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellNode.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"

#include "grid/core/tests/GridTestSupport.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Columns: 0 fixed, 1 Id, 2 Kind, 3 Site, 4 Value, 5 Note; a caption row,
// Rows data rows, a footer row.
std::unique_ptr<TZurEvoderOzod> GroupGrid(std::initializer_list<std::vector<const char*>> Rows)
{
  EnsureQtApplication(); // the grid's fonts need it, whichever test runs first
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(6);
  G->SetRowCount(static_cast<int32_t>(Rows.size()) + 2);
  G->SetFixedFooters(1);
  const char* Captions[] = {"", "Id", "Kind", "Site", "Value", "Note"};
  for (int32_t C = 0; C < 6; ++C) {
    G->SetCells(C, 0, Captions[C]);
    G->SetColWidths(C, 40 + 5 * C);
  }
  int32_t R = 1;
  for (const auto& Row : Rows) {
    for (int32_t C = 0; C < static_cast<int32_t>(Row.size()); ++C)
      G->SetCells(C + 1, R, QString::fromUtf8(Row[C]));
    ++R;
  }
  G->SetCells(2, R, "KF");
  G->SetCells(4, R, "sum");
  G->SortSettings()->SetAutoSortForGrouping(false);
  return G;
}

// Every text, merge and width of the grid (hidden columns included).
std::string Snapshot(TZurEvoderOzod& G)
{
  std::string Out = "cols " + N(G.ColCount()) + " rows " + N(G.RowCount()) + "\n";
  for (int32_t C = 0; C < G.AllColCount(); ++C)
    Out += N(G.AllColWidths(C)) + " ";
  Out += "\n";
  for (int32_t R = 0; R < G.RowCount(); ++R) {
    for (int32_t C = 0; C < G.AllColCount(); ++C) {
      const TPoint Span = G.CellSpan(C, R);
      Out += S(G.GetGridCell(C, R)) + (Span.X || Span.Y ? "[" + N(Span.X) + "x" + N(Span.Y) + "]" : "") + "|";
    }
    Out += "\n";
  }
  return Out;
}

// Column 1 of the rows below the caption, with h for node rows and s for
// summary rows.
std::string Outline(TZurEvoderOzod& G, int32_t Col = 1)
{
  std::string Out;
  for (int32_t R = 1; R < G.RowCount() - G.FixedFooters(); ++R) {
    if (!Out.empty())
      Out += " ";
    Out += G.IsNode(R) ? "h:" : G.IsSummary(R) ? "s:" : "";
    Out += S(G.Cells(Col, R));
  }
  return Out;
}

TEST(Grouping, HeaderAndSummaryRows)
{
  auto G = GroupGrid({{"1", "A", "s1", "10"}, {"2", "A", "s2", "20"}, {"3", "B", "s1", "30"}, {"4", "B", "s1", "40"}});
  G->Grouping()->SetSummary(true);
  G->Group(2);
  EXPECT_EQ(G->ColCount(), 5);
  EXPECT_EQ(G->GroupColumn(), 2);
  EXPECT_EQ(Outline(*G), "h:A 1 2 s: h:B 3 4 s:");
  EXPECT_EQ(G->GetNodeSpan(1), 3);
  EXPECT_EQ(G->GetNodeSpan(5), 3);
  EXPECT_EQ(Outline(*G, 3), "h: 10 20 s: h: 30 40 s:");

  G->GroupSum(3);
  G->ContractNode(G->RealRowIndex(5));
  G->GroupCount(2); // the contracted group is left as it is
  EXPECT_EQ(Outline(*G, 3), "h: 10 20 s:30.00 h: s:70.00");
  EXPECT_EQ(Outline(*G, 2), "h: s1 s2 s:2 h: s:");
  G->ExpandAll();
  G->GroupAvg(3);
  EXPECT_EQ(Outline(*G, 3), "h: 10 20 s:15.00 h: 30 40 s:35.00");
  G->OnGroupCalc = [](TObject*, int32_t, int32_t From, int32_t To, double& Res) { Res = From * 10 + To; };
  G->GroupCustomCalc(3);
  EXPECT_EQ(Outline(*G, 3), "h: 10 20 s:23.00 h: 30 40 s:67.00");
}

TEST(Grouping, WithoutSummaryRowsTheHeadersTakeTheResults)
{
  auto G = GroupGrid({{"1", "A", "", "10"}, {"2", "A", "", "20"}, {"3", "B", "", "5"}});
  G->Group(2);
  EXPECT_EQ(Outline(*G), "h:A 1 2 h:B 3");
  G->GroupSum(3);
  EXPECT_EQ(Outline(*G, 3), "h:30.00 10 20 h:5.00 5");
  G->GroupMax(3);
  EXPECT_EQ(Outline(*G, 3), "h:20.00 10 20 h:5.00 5");
  G->GroupDistinct(3);
  EXPECT_EQ(Outline(*G, 3), "h:2.00 10 20 h:1.00 5");
}

// Grouping takes a column out before the stretched one, which moves left
// and comes back with the column; with ExpandOne only the first group is
// open; the cursor goes to the first normal row.
TEST(Grouping, TheStretchColumnTheFirstGroupAndTheCursor)
{
  auto G = GroupGrid({{"1", "A", "", ""}, {"2", "A", "", ""}, {"3", "B", "", ""}, {"4", "C", "", ""}});
  G->ColumnSize()->SetStretchColumn(4);
  G->CellNode()->SetExpandOne(true);
  G->FocusCell(3, 4);
  G->Group(2);
  EXPECT_EQ(G->ColumnSize()->StretchColumn(), 3);
  EXPECT_EQ(Outline(*G), "h:A 1 2 h:B h:C");
  EXPECT_EQ(G->Row(), 1);
  G->UnGroup();
  EXPECT_EQ(G->ColumnSize()->StretchColumn(), 4);
  EXPECT_TRUE(G->CellNode()->ExpandOne());
}

TEST(Grouping, SortsFirstWhenAsked)
{
  auto G = GroupGrid({{"1", "B", "", ""}, {"2", "A", "", ""}, {"3", "B", "", ""}});
  G->SortSettings()->SetAutoSortForGrouping(true);
  G->Group(2);
  EXPECT_EQ(Outline(*G), "h:A 2 h:B 1 3");
}

TEST(Grouping, NothingForFixedColumnsOrColumnZero)
{
  auto G = GroupGrid({{"1", "A", "", ""}});
  G->SetFixedCols(1);
  const std::string Before = Snapshot(*G);
  G->Group(0);
  G->SetGroupColumn(0);
  G->UnGroup();
  EXPECT_EQ(Snapshot(*G), Before);
  G->SetGroupColumn(2);
  EXPECT_EQ(G->GroupColumn(), 2);
  G->SetGroupColumn(-1);
  EXPECT_EQ(Snapshot(*G), Before);
}

// Both groupings on a grid with a hidden column and a merged cell give
// back every text, width, caption, footer and merge.
TEST(Grouping, BothLevelsComeBackWhole)
{
  for (const bool Summary : {false, true}) {
    for (const bool Merge : {false, true}) {
      SCOPED_TRACE(std::string(Summary ? "summary " : "") + (Merge ? "merged headers" : ""));
      auto G = GroupGrid({{"1", "A", "s1", "10", "n1"},
                          {"2", "A", "s1", "20", "n2"},
                          {"3", "A", "s2", "30", "n3"},
                          {"4", "B", "s2", "40", "n4"},
                          {"5", "B", "s2", "50", "n5"}});
      G->MergeCells(4, 2, 2, 1);
      G->HideColumn(1);
      G->Grouping()->SetSummary(Summary);
      G->Grouping()->SetMergeHeader(Merge);
      G->Grouping()->SetMergeSummary(Merge);
      const std::string Before = Snapshot(*G);

      G->Group(1); // display column 1 is Kind
      EXPECT_EQ(G->AllColCount(), 5);
      EXPECT_EQ(Outline(*G, 2), Summary ? "h:A s1 s1 s2 s: h:B s2 s2 s:" : "h:A s1 s1 s2 h:B s2 s2");
      G->SubGroup(2); // Site, second level
      EXPECT_EQ(Outline(*G, 3),
                Summary ? "h: h:s1 10 20 h:s2 30 s: h: h:s2 40 50 s:" : "h: h:s1 10 20 h:s2 30 h: h:s2 40 50");
      if (!Merge) {
        // The first level's groups, into their summary rows or headers (a
        // merged header or summary row would take the result in its
        // merged cell, over the group's value).
        G->GroupSum(3);
        EXPECT_EQ(Outline(*G, 3), Summary ? "h: h:s1 10 20 h:s2 30 s:60.00 h: h:s2 40 50 s:90.00"
                                          : "h:60.00 h:s1 10 20 h:s2 30 h:90.00 h:s2 40 50");
      } else if (Summary) {
        EXPECT_EQ(G->CellSpan(2, 7).X, 2);
        EXPECT_EQ(G->CellSpan(2, 12).X, 2); // the last group's summary row too
      }
      EXPECT_EQ(G->GetNodeLevel(2), 2);
      G->ContractAll();
      G->SubUnGroup(2);
      EXPECT_EQ(Outline(*G, 2), Summary ? "h:A s1 s1 s2 s: h:B s2 s2 s:" : "h:A s1 s1 s2 h:B s2 s2");
      G->UnGroup();
      EXPECT_EQ(G->GroupColumn(), -1);
      EXPECT_FALSE(G->HasNodes());
      EXPECT_EQ(Snapshot(*G), Before);
    }
  }
}

TEST(Grouping, MergedHeadersSplitAndMergeAgain)
{
  auto G = GroupGrid({{"1", "A", "", ""}, {"2", "B", "", ""}});
  G->Grouping()->SetMergeHeader(true);
  G->Grouping()->SetHeaderColor(clYellow);
  G->Group(2);
  EXPECT_EQ(G->CellSpan(1, 1).X, 3);
  EXPECT_EQ(G->Colors(1, 1), clYellow);
  G->GroupSplit();
  EXPECT_EQ(G->CellSpan(1, 1).X, 0);
  G->GroupMerge();
  EXPECT_EQ(G->CellSpan(1, 1).X, 3);
  EXPECT_EQ(G->CellSpan(1, 2).X, 0);
}

} // namespace

// A column moved to the front of a grouped grid with merged headers: the
// header rows stay merged over the same columns and their captions stay in
// the first normal column, while the data rows take the moved column.
TEST(Grouping, MovingAColumnToTheFrontKeepsTheHeadersWhole)
{
  auto G = GroupGrid({{"1", "A", "s1", "10"}, {"2", "B", "s2", "20"}});
  G->Grouping()->SetMergeHeader(true);
  G->Group(2); // columns now: 1 Id, 2 Site, 3 Value, 4 Note
  const TPoint Span = G->CellSpan(1, 1);
  ASSERT_GT(Span.X, 0);
  G->MoveColumn(3, 1); // Value to the front
  EXPECT_EQ(Outline(*G, 1), "h:A 10 h:B 20");
  EXPECT_EQ(Outline(*G, 2), "h: 1 h: 2");
  EXPECT_EQ(Outline(*G, 3), "h: s1 h: s2");
  for (int32_t R : {1, 3})
    for (int32_t C = 1; C <= 4; ++C) {
      SCOPED_TRACE(std::to_string(C) + "," + std::to_string(R));
      EXPECT_EQ(G->BaseCell(C, R), (TPoint{1, R}));
      EXPECT_EQ(G->CellSpan(C, R), Span);
    }
}

// The per-group sum, average, minimum, maximum and count also give a shown
// floating footer the column's calculation; the other group calculations
// and a hidden footer leave it alone.
TEST(Grouping, GroupCalculationsSetTheShownFootersColumn)
{
  struct Case {
    void (TZurEvoderOzod::*Calc)(int32_t);
    bool Shown;
    TColumnCalcType Footer;
  };
  const Case Cases[] = {
      {&TZurEvoderOzod::GroupSum, true, acSUM},     {&TZurEvoderOzod::GroupAvg, true, acAVG},
      {&TZurEvoderOzod::GroupMin, true, acMIN},     {&TZurEvoderOzod::GroupMax, true, acMAX},
      {&TZurEvoderOzod::GroupCount, true, acCOUNT}, {&TZurEvoderOzod::GroupDistinct, true, acNONE},
      {&TZurEvoderOzod::GroupStdDev, true, acNONE}, {&TZurEvoderOzod::GroupSum, false, acNONE},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Footer) * 10 + C.Shown);
    auto G = GroupGrid({{"1", "A", "s1", "10"}, {"2", "B", "s2", "20"}});
    G->Group(2);
    G->FloatingFooter()->SetVisible(C.Shown);
    (G.get()->*C.Calc)(3);
    EXPECT_EQ(G->FloatingFooter()->ColumnCalc(3), C.Footer);
  }
}
