// Clearing, trimming, colouring, merging and splitting by range, and the
// queries over cells.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Range operations on a grid are checked by their effects: each test fills a few cells, records or
// nodes in a grid made here without a parent, runs clearing, trimming, colouring, merging or
// lookup, and reads the cells back. Hiding a column splits the numbering in two: selections and
// ClearRect count the shown columns, while GetGridCell and HasCellProperties are asked by real
// column, which is how the tests look inside hidden ones. Setup therefore fills cells before
// hiding anything, while both numberings still agree.
std::unique_ptr<TZurEvoderOzod> Grid(int32_t Cols, int32_t Rows)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(Cols);
  G->SetRowCount(Rows);
  return G;
}

} // namespace

TEST(Range, ClearRowsEmptiesTextsRecordsAndCellObjectsOfHiddenColumnsToo)
{
  // Texts go in both cases; only the fate of the records differs. With text only, the checkbox in
  // (2, 5) still reports ctCheckBox, otherwise the cell falls back to ctEmpty.
  struct Case {
    const char* Name;
    bool TextOnly;
    bool RecordsStay;
  };
  for (const Case& C : {Case{"all", false, false}, Case{"text only", true, true}}) {
    SCOPED_TRACE(C.Name);
    auto G = Grid(4, 8);
    for (int32_t Col = 0; Col < 4; ++Col)
      G->SetCells(Col, 5, QStringLiteral("x"));
    G->GetCellProperties(1, 5)->SetBrushColor(clRed);
    G->CreateCellGraphic(2, 5)->SetCheckBox(true, false, false, haLeft, vaTop);
    G->GetCellProperties(3, 5)->SetBrushColor(clBlue);
    G->SetCells(1, 6, QStringLiteral("next row"));
    G->HideColumn(3);
    G->SetClearTextOnly(C.TextOnly);
    // The second argument is a count, not an end row, so row 6 must keep its text.
    G->ClearRows(5, 1);
    for (int32_t Col = 0; Col < 4; ++Col)
      EXPECT_TRUE(G->GetGridCell(Col, 5).isEmpty());
    EXPECT_EQ(G->HasCellProperties(1, 5), C.RecordsStay);
    EXPECT_EQ(G->HasCellProperties(3, 5), C.RecordsStay); // the hidden column's
    EXPECT_EQ(G->GetCellType(2, 5), C.RecordsStay ? ctCheckBox : ctEmpty);
    EXPECT_EQ(G->GetGridCell(1, 6).toStdString(), "next row");
  }
}

TEST(Range, ClearingEverythingReportsNoRecordsLeftOnlyWhenNoneAre)
{
  auto G = Grid(4, 4);
  G->GetCellProperties(1, 1)->SetBrushColor(clRed);
  G->GetCellProperties(3, 2)->SetBrushColor(clRed);
  G->HideColumn(3);
  // The shown columns only: the hidden column's record is still there.
  G->ClearRect(0, 0, G->ColCount() - 1, G->RowCount() - 1);
  // HasCellProps answers for the whole grid, so one record in a hidden column has to keep it true.
  // Were it reset after any clear that covers the shown area, the colour at (3, 2) would go
  // unnoticed.
  EXPECT_TRUE(G->HasCellProps());
  EXPECT_TRUE(G->HasCellProperties(3, 2));
  G->Clear();
  EXPECT_FALSE(G->HasCellProps());
  EXPECT_FALSE(G->HasCellProperties(3, 2));
}

TEST(Range, ClearingAnnouncesTheChangedCells)
{
  auto G = Grid(4, 6);
  std::vector<TRect> Seen;
  G->OnCellsChanged = [&](TObject*, const TRect& R) { Seen.push_back(R); };
  G->ClearRows(2, 2);
  // One call gives one announcement for the whole block, not one for each row. The assertion stops
  // the test here because Seen[0] is read next.
  ASSERT_EQ(Seen.size(), 1u);
  // The rectangle holds inclusive corners as left, top, right, bottom: two rows from row 2 end at
  // row 3, and four columns end at column 3.
  EXPECT_EQ(Seen[0], (TRect{0, 2, 3, 3}));
  G->ClearRect(3, 3, 2, 3); // reversed: nothing
  // A count of zero is an empty range too, so Seen still holds just the entry from the first
  // clear.
  G->ClearRows(1, 0);
  EXPECT_EQ(Seen.size(), 1u);
}

TEST(Range, ClearAllReachesEveryCellTheGridEverHad)
{
  auto G = Grid(6, 10);
  G->SetCells(5, 9, QStringLiteral("far"));
  G->GetCellProperties(5, 9)->SetBrushColor(clRed);
  // Shrinking to 3 by 4 leaves (5, 9) outside the bounds while ClearAll runs. A clear that went by
  // the current counts would miss it, and the old text and colour would come back once the grid
  // grows again.
  G->SetColCount(3);
  G->SetRowCount(4);
  G->HideColumn(1);
  G->HideRow(2);
  G->ClearAll();
  EXPECT_EQ(G->NumHiddenColumns(), 0);
  EXPECT_EQ(G->NumHiddenRows(), 0);
  // Growing back to the first size makes (5, 9) addressable again, which is what shows whether
  // anything survived.
  G->SetColCount(6);
  G->SetRowCount(10);
  EXPECT_TRUE(G->GetGridCell(5, 9).isEmpty());
  EXPECT_FALSE(G->HasCellProperties(5, 9));
}

TEST(Range, SelectionIsClearedThroughItsDisplayColumns)
{
  auto G = Grid(5, 5);
  for (int32_t C = 0; C < 5; ++C)
    G->SetCells(C, 2, QString::number(C));
  // Each text is its real column number. With column 1 hidden, display columns 0 to 3 stand for
  // real 0, 2, 3 and 4, so "1" and "4" must be the neighbours that survive.
  G->HideColumn(1);
  G->SetSelection(TGridRect{1, 2, 2, 2}); // display 1, 2 = real 2, 3
  G->ClearSelection();
  EXPECT_EQ(G->GetGridCell(1, 2).toStdString(), "1");
  EXPECT_TRUE(G->GetGridCell(2, 2).isEmpty());
  EXPECT_TRUE(G->GetGridCell(3, 2).isEmpty());
  EXPECT_EQ(G->GetGridCell(4, 2).toStdString(), "4");
  // The flag for including hidden cells must be off once the selection is cleared.
  EXPECT_FALSE(G->SaveHiddenCells());
}

// Rows or columns selected one by one are emptied whole; otherwise the
// selection's rectangle.
TEST(Range, DisjunctSelectionsAreClearedWhole)
{
  struct Case {
    bool Rows, Cols;
    std::vector<std::string> Row2, Row3; // columns 0..4 afterwards
  };
  // Texts are column then row, so "23" sits in column 2, row 3. In the first case row 2 goes and
  // row 3 stays whole; in the second, columns 1 and 3 go while "23" stays although the rectangle
  // covers it. Only the last case empties the rectangle, cells (2, 3) and (3, 3).
  const Case Cases[] = {
      {true, false, {"", "", "", "", ""}, {"03", "13", "23", "33", "43"}},
      {false, true, {"02", "", "22", "", "42"}, {"03", "", "23", "", "43"}},
      {false, false, {"02", "12", "22", "32", "42"}, {"03", "13", "", "", "43"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Rows << C.Cols);
    auto G = Grid(5, 5);
    for (int32_t R = 0; R < 5; ++R)
      for (int32_t Col = 0; Col < 5; ++Col)
        G->SetCells(Col, R, QString::number(Col) + QString::number(R));
    G->MouseActions()->SetDisjunctRowSelect(C.Rows);
    G->MouseActions()->SetDisjunctColSelect(C.Cols);
    if (C.Rows)
      G->SetRowSelect(2, true);
    if (C.Cols) {
      G->SetColSelect(1, true);
      G->SetColSelect(3, true);
    }
    // Set in every case, after the single rows or columns are chosen, to show that those choices
    // outlast it and take precedence over it.
    G->SetSelection(TGridRect{2, 3, 3, 3});
    G->ClearSelection();
    std::vector<std::string> Row2, Row3;
    for (int32_t Col = 0; Col < 5; ++Col) {
      Row2.push_back(G->GetGridCell(Col, 2).toStdString());
      Row3.push_back(G->GetGridCell(Col, 3).toStdString());
    }
    EXPECT_EQ(Row2, C.Row2);
    EXPECT_EQ(Row3, C.Row3);
  }
}

TEST(Range, TrimmingRemovesBlanksAndControlCharacters)
{
  auto G = Grid(3, 3);
  G->SetCells(1, 1, QStringLiteral("  a b \t"));
  G->SetCells(2, 1, QStringLiteral("\r\nx"));
  G->SetCells(1, 2, QStringLiteral(" keep "));
  // Only the ends are trimmed, so the blank inside "a b" stays. Row 2 is untouched until
  // TrimColumn reaches it.
  G->TrimRow(1);
  EXPECT_EQ(G->Cells(1, 1).toStdString(), "a b");
  EXPECT_EQ(G->Cells(2, 1).toStdString(), "x");
  EXPECT_EQ(G->Cells(1, 2).toStdString(), " keep ");
  G->TrimColumn(1);
  EXPECT_EQ(G->Cells(1, 2).toStdString(), "keep");
}

TEST(Range, TakingTheColourAwayKeepsRecordsInUse)
{
  auto G = Grid(5, 5);
  G->CreateCellGraphic(1, 1)->SetCheckBox(true, false, false, haLeft, vaTop);
  G->GetCellProperties(1, 1)->SetBrushColor(clRed);
  G->GetCellProperties(2, 1)->SetFontStyle(FontStyleBit(fsBold));
  G->GetCellProperties(2, 1)->SetBrushColor(clRed);
  // The arguments are column, row, width and height, so the range covers columns 3 to 4 and rows 1
  // to 2. CellSpan counts the extra cells beyond the base, hence (1, 1) for a 2 by 2 range.
  G->MergeCells(3, 1, 2, 2);
  G->ColorRect(1, 1, 4, 2, clYellow);
  EXPECT_EQ(G->GetCellProperties(4, 2)->BrushColor(), clYellow);

  // The rectangle takes in the checkbox, the bold font and the merged range. Removing a record
  // merely because its colour became clNone would lose all three.
  G->ColorRect(0, 0, 4, 2, clNone);
  EXPECT_EQ(G->GetCellType(1, 1), ctCheckBox);
  EXPECT_EQ(G->GetCellProperties(1, 1)->BrushColor(), clNone);
  EXPECT_EQ(G->GetCellProperties(2, 1)->FontStyle(), FontStyleBit(fsBold));
  EXPECT_EQ(G->CellSpan(3, 1), (TPoint{1, 1}));
  // Written through the cell colour property, no colour too.
  EXPECT_TRUE(G->HasCellProperties(0, 0));
  EXPECT_EQ(G->Colors(0, 0), clNone);
}

TEST(Range, MergingRunsOfEqualTexts)
{
  auto G = Grid(5, 6); // one fixed row and column
  const char* Down[] = {"h", "a", "a", "b", "b", "b"};
  for (int32_t R = 0; R < 6; ++R)
    G->SetCells(1, R, QString::fromLatin1(Down[R]));
  // Rows 1 and 2 hold "a" and rows 3 to 5 hold "b", so the spans are one and two extra rows.
  G->MergeColumnCells(1, true);
  EXPECT_EQ(G->CellSpan(1, 1), (TPoint{0, 1}));
  EXPECT_EQ(G->CellSpan(1, 3), (TPoint{0, 2}));
  EXPECT_FALSE(G->IsMergedCell(1, 0)); // the fixed row is left out
  G->SplitColumnCells(1);
  EXPECT_FALSE(G->IsMergedCell(1, 1));
  EXPECT_FALSE(G->IsMergedCell(1, 4));

  const char* Along[] = {"h", "a", "b", "b"};
  auto H = Grid(4, 3);
  for (int32_t C = 0; C < 4; ++C)
    H->SetCells(C, 1, QString::fromLatin1(Along[C]));
  H->MergeRowCells(1, true);
  EXPECT_EQ(H->CellSpan(1, 1), (TPoint{0, 0})); // a range of its own
  // Columns 2 and 3 both hold "b"; the right one resolves to the left one as its base, which spans
  // one extra column.
  EXPECT_EQ(H->BaseCell(3, 1), (TPoint{2, 1}));
  EXPECT_EQ(H->CellSpan(2, 1), (TPoint{1, 0}));
  H->SplitAllCells();
  EXPECT_FALSE(H->IsMergedCell(2, 1));
  EXPECT_FALSE(H->IsMergedCell(3, 1));
}

TEST(Range, MergingTwoColumnsJoinsAndRemovesTheSecond)
{
  auto G = Grid(4, 3);
  G->SetCells(1, 1, QStringLiteral("x"));
  G->SetCells(1, 2, QStringLiteral("y"));
  G->SetCells(2, 2, QStringLiteral("z"));
  G->SetCells(3, 1, QStringLiteral("last"));
  // The separator goes in only where there is something to join: row 1 has no second text and
  // stays "x" with no trailing blank, while row 2 becomes "y z". Column 3 then moves down to
  // column 2.
  G->MergeCols(1, 2, QStringLiteral(" "));
  EXPECT_EQ(G->ColCount(), 3);
  EXPECT_EQ(G->Cells(1, 1).toStdString(), "x");
  EXPECT_EQ(G->Cells(1, 2).toStdString(), "y z");
  EXPECT_EQ(G->Cells(2, 1).toStdString(), "last");
}

TEST(Range, FindingCellsAndTheUsedArea)
{
  auto G = Grid(5, 8);
  EXPECT_EQ(G->GetUsedCells(), (TRect{0, 0, 0, 0}));
  G->SetCells(3, 5, QStringLiteral("Abc"));
  EXPECT_EQ(G->GetUsedCells(), (TRect{3, 5, 3, 5}));
  G->SetCells(1, 6, QStringLiteral("Abc"));
  G->SetCells(4, 2, QStringLiteral("abc"));
  // The area is the bounding box of (3, 5), (1, 6) and (4, 2), giving columns 1 to 4 and rows 2 to
  // 6.
  EXPECT_EQ(G->GetUsedCells(), (TRect{1, 2, 4, 6}));

  // Values no cell can have, so that a failed search is seen to leave the caller's variable alone.
  // The search respects case: "ABC" matches neither "Abc" nor "abc".
  int32_t C = -7, R = -7;
  EXPECT_FALSE(G->IsCell(QStringLiteral("ABC"), C, R));
  EXPECT_EQ(C, -7);
  EXPECT_TRUE(G->IsCell(QStringLiteral("Abc"), C, R));
  EXPECT_EQ((TPoint{C, R}), (TPoint{3, 5})); // topmost first, then leftmost
  G->SetCells(2, 2, QStringLiteral("|\\0041"));
  EXPECT_TRUE(G->IsWideCell(2, 2));
  EXPECT_FALSE(G->IsWideCell(4, 2));
}

TEST(Range, SaveRangeFollowsTheFixedCellSettings)
{
  auto G = Grid(6, 9);
  G->SetFixedRightCols(1);
  G->SetFixedFooters(2);
  // Of 6 columns, one is fixed at each side, leaving 1 to 4; of 9 rows, one is fixed on top and
  // two are footers, leaving 1 to 6. Each count is end minus start plus one. Saving fixed cells
  // widens both directions even with the other two settings off.
  struct Case {
    bool Cells, Cols, Rows;
    int32_t StartCol, EndCol, ColCount, StartRow, EndRow, RowCount;
  };
  for (const Case& C : {Case{true, false, false, 0, 5, 6, 0, 8, 9}, Case{false, false, false, 1, 4, 4, 1, 6, 6},
                        Case{false, true, false, 0, 5, 6, 1, 6, 6}, Case{false, false, true, 1, 4, 4, 0, 8, 9}}) {
    // One grid serves all the cases, so all three settings are written each time and none carries
    // over.
    G->SetSaveFixedCells(C.Cells);
    G->SetSaveFixedCols(C.Cols);
    G->SetSaveFixedRows(C.Rows);
    EXPECT_EQ(G->GetSaveStartCol(), C.StartCol);
    EXPECT_EQ(G->GetSaveEndCol(), C.EndCol);
    EXPECT_EQ(G->GetSaveColCount(), C.ColCount);
    EXPECT_EQ(G->GetSaveStartRow(), C.StartRow);
    EXPECT_EQ(G->GetSaveEndRow(), C.EndRow);
    EXPECT_EQ(G->GetSaveRowCount(), C.RowCount);
  }
}

// Clearing the grid takes the nodes with it and empties the rows a
// contracted node had put away; clearing the normal cells takes the nodes
// only when the node column is a normal one. The type-ahead text goes with
// the whole grid.
TEST(Range, ClearingTakesTheNodesAndTheRowsTheyHid)
{
  struct Case {
    const char* Name;
    int32_t FixedCols;
    void (TZurEvoderOzod::*Clear)();
    bool NodesGo, SearchTextGoes;
  };
  const Case Cases[] = {
      {"Clear", 1, &TZurEvoderOzod::Clear, true, true},
      {"ClearAll", 1, &TZurEvoderOzod::ClearAll, true, true},
      {"ClearNormalCells without fixed columns", 0, &TZurEvoderOzod::ClearNormalCells, true, false},
      {"ClearNormalCells with a fixed column", 1, &TZurEvoderOzod::ClearNormalCells, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = Grid(3, 7);
    G->SetFixedCols(C.FixedCols);
    for (int32_t R = 1; R < 7; ++R)
      G->SetCells(1, R, QString::number(R));
    G->AddNode(1, 3);
    // The node at row 1 spans three rows; contracting it puts away rows 2 and 3, which takes the
    // row count from 7 to 5.
    G->ContractNode(1);
    ASSERT_EQ(G->RowCount(), 5);
    G->SetSearchInc(QStringLiteral("de"));
    G->SetClearTextOnly(true); // the node records would stay otherwise
    (G.get()->*C.Clear)();
    EXPECT_EQ(G->HasNodes(), !C.NodesGo);
    EXPECT_EQ(G->SearchInc().isEmpty(), C.SearchTextGoes);
    if (C.NodesGo) {
      EXPECT_FALSE(G->IsNode(1));
    }
    if (C.Clear != &TZurEvoderOzod::ClearNormalCells) {
      // The rows put away must be back and counted before their texts are read, or the loop below
      // would not reach old rows 2 and 3.
      ASSERT_EQ(G->RowCount(), 7);
      for (int32_t R = 1; R < 7; ++R)
        EXPECT_EQ(G->GetCellsEx(1, R).toStdString(), "") << R;
    }
  }
}
