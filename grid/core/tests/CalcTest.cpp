// Column, row and range calculations over numbers, texts, empty, merged,
// hidden, node and summary rows; auto-numbering.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSettings.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Column 1 of display rows 1.. holds Values; one fixed row.
std::unique_ptr<TZurEvoderOzod> CalcGrid(std::initializer_list<const char*> Values)
{
  // The grid has no owner and belongs to the returned pointer alone. It is never shown; the
  // calculations work without a window.
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(4);
  // One row more than there are values, for the fixed row 0. The first value lands in row 1, so a
  // value's row number is its position in the list counted from one.
  G->SetRowCount(static_cast<int32_t>(Values.size()) + 1);
  int32_t R = 1;
  for (const char* V : Values)
    G->SetCells(1, R++, QString::fromUtf8(V));
  return G;
}

using TCalc = std::function<double(TZurEvoderOzod&)>;

struct TCalcCase {
  const char* Name;
  TCalc Calc;
  double Expected;
};

// A failing case is reported by its name and the rest still run. The small tolerance is there
// because averages and roots are not exact in floating point.
void CheckCalcs(TZurEvoderOzod& G, std::initializer_list<TCalcCase> Cases)
{
  for (const TCalcCase& C : Cases)
    EXPECT_NEAR(C.Calc(G), C.Expected, 1e-9) << C.Name;
}

TEST(Calc, ColumnsSkipTextsAndCoveredCells)
{
  // "100" lies under a merge of rows 5-6; the empty cell and "-" read 0,
  // "x" is no number.
  auto G = CalcGrid({"1", "2", "x", "", "4", "100", "-", "8"});
  G->MergeCells(1, 5, 1, 2);
  // A range of -1, -1 takes all eight rows. The sum is 1 + 2 + 0 + 4 + 0 + 8 = 15, with "x"
  // skipped and the covered 100 left out. The distinct texts are 1, 2, x, the empty one, 4, "-"
  // and 8, which makes 7, as the covered cell repeats the 4. From row 5 to 8 the minimum is 0
  // because of the "-".
  CheckCalcs(*G, {
                     {"sum", [](auto& G) { return G.ColumnSum(1, -1, -1); }, 15},
                     // Divided by the 8 rows of the range, not the rows summed.
                     {"avg", [](auto& G) { return G.ColumnAvg(1, -1, -1); }, 15.0 / 8},
                     {"min takes the empty cell's 0", [](auto& G) { return G.ColumnMin(1, -1, -1); }, 0},
                     {"max", [](auto& G) { return G.ColumnMax(1, -1, -1); }, 8},
                     {"min past the merge", [](auto& G) { return G.ColumnMin(1, 5, 8); }, 0},
                     {"max of a range", [](auto& G) { return G.ColumnMax(1, 1, 2); }, 2},
                     // Texts are read merge-aware: the covered cell reads "4".
                     {"distinct", [](auto& G) { return G.ColumnDistinct(1, -1, -1); }, 7},
                     {"count", [](auto& G) { return G.ColumnCount(1, -1, -1); }, 8},
                     {"count of a range", [](auto& G) { return G.ColumnCount(1, 2, 4); }, 3},
                     {"sum of a range", [](auto& G) { return G.ColumnSum(1, 2, 4); }, 2},
                     {"avg of a range without numbers", [](auto& G) { return G.ColumnAvg(1, 3, 4); }, 0},
                     {"empty range", [](auto& G) { return G.ColumnSum(1, 5, 4); }, 0},
                     {"avg of an empty range", [](auto& G) { return G.ColumnAvg(1, 5, 4); }, 0},
                     {"deviation of an empty range", [](auto& G) { return G.ColumnStdDev(1, 5, 4); }, 0},
                     // An empty range leaves the start value, row 5's 4.
                     {"min of an empty range", [](auto& G) { return G.ColumnMin(1, 5, 4); }, 4},
                     {"custom without handler", [](auto& G) { return G.ColumnCustomCalc(1, -1, -1); }, 0},
                 });
}

TEST(Calc, StartValuesAndTheDeviationRaiseOnAText)
{
  auto G = CalcGrid({"x", "1", "y", "3"});
  // Minimum and maximum take their start value from the first cell of the range, so a text there
  // raises: "x" in row 1, "y" in row 3. The deviation also raises on a text further on: rows 2 to
  // 4 begin with 1 but contain "y".
  const std::function<double()> Raising[] = {
      [&] { return G->ColumnMin(1, -1, -1); },  [&] { return G->ColumnMax(1, 1, 4); },
      [&] { return G->ColumnStdDev(1, 2, 4); }, [&] { return G->RowMin(1, 1, 2); },
      [&] { return G->RowMax(3, 1, 1); },
  };
  for (size_t I = 0; I < std::size(Raising); ++I)
    EXPECT_THROW(Raising[I](), ERurGridError) << I;
  // Started from a number, the walk passes "y" by.
  EXPECT_EQ(G->ColumnMin(1, 2, 4), 1);
  EXPECT_EQ(G->ColumnMax(1, 2, 4), 3);
}

TEST(Calc, PlainCases)
{
  auto A = CalcGrid({"1", "2", "x", ""});
  CheckCalcs(*A, {{"sum", [](auto& G) { return G.ColumnSum(1, -1, -1); }, 3},
                  {"avg over every row", [](auto& G) { return G.ColumnAvg(1, -1, -1); }, 0.75}});
  // The mean is 40 / 8 = 5 and the squared differences add up to 32. Divided by all 8 values that
  // is 4, whose root is 2; dividing by 7 would give about 2.14.
  auto B = CalcGrid({"2", "4", "4", "4", "5", "5", "7", "9"});
  CheckCalcs(*B, {{"population deviation", [](auto& G) { return G.ColumnStdDev(1, -1, -1); }, 2}});
  // "a" and "A" count as one text, and the empty cell counts as a text of its own, hence 3.
  auto C = CalcGrid({"a", "A", "b", ""});
  CheckCalcs(*C, {{"distinct", [](auto& G) { return G.ColumnDistinct(1, -1, -1); }, 3}});
  C->OnColumnCalc = [](TObject*, int32_t ACol, int32_t From, int32_t To, double& Res) {
    Res = ACol * 100 + From * 10 + To;
  };
  // The handler receives the range as the caller gave it, with -1 not turned into a row: 2 * 100 -
  // 10 + 3 = 193.
  CheckCalcs(*C, {{"custom", [](auto& G) { return G.ColumnCustomCalc(2, -1, 3); }, 193}});
}

TEST(Calc, HiddenRowsCountOnlyForTheFooterRange)
{
  // The last row is the floating footer's.
  auto G = CalcGrid({"1", "2", "3", "4", ""});
  G->HideRow(2);
  // Hiding row 2 takes its 2 out of the sum: 1 + 3 + 4 = 8.
  EXPECT_EQ(G->ColumnSum(1, -1, -1), 8);
  // The footer's range reaches past the last display row with data.
  G->FloatingFooter()->SetVisible(true);
  // With the footer showing, a range up to the last row takes in the hidden row as well: 1 + 2 + 3
  // + 4 = 10.
  EXPECT_EQ(G->ColumnSum(1, 1, G->RowCount() - 1), 10);
  EXPECT_EQ(G->ColumnMax(1, 1, G->RowCount() - 1), 4);
  // The deviation is taken over the same real rows 1 .. 4, not over the
  // display rows up to the footer row and its label.
  G->SetCells(1, G->RowCount() - 1, "Total");
  // The mean of 1 to 4 is 2.5 and the squared differences add up to 5, so the variance is 5 / 4 =
  // 1.25. Reading the label would raise, since the deviation accepts no text.
  EXPECT_NEAR(G->ColumnStdDev(1, 1, G->RowCount() - 1), std::sqrt(1.25), 1e-9);
}

TEST(Calc, NodeAndSummaryRowsCountOnlyWhenNotGrouped)
{
  auto G = CalcGrid({"10", "1", "2", "20"});
  // The node goes on row 1, which holds 10, and the summary on row 4, which holds 20. Ungrouped
  // they are ordinary values and the sum is 33; once the grid is marked as grouped, only 1 + 2
  // remain.
  G->AddNode(1, 3);
  G->AddSummary(4);
  EXPECT_EQ(G->ColumnSum(1, -1, -1), 33);
  G->MarkGroupedOn(2);
  EXPECT_EQ(G->ColumnSum(1, -1, -1), 3);
  // The average still divides by the four rows of the range.
  EXPECT_EQ(G->ColumnAvg(1, -1, -1), 0.75);
}

TEST(Calc, RowsAndRectangles)
{
  auto G = CalcGrid({"1", "2"});
  G->SetCells(0, 1, "x");
  G->SetCells(2, 1, "");
  G->SetCells(3, 1, "3");
  // Row 1 now reads "x", 1, empty, 3. The sum skips the text and gives 4, while the average still
  // divides by all four columns and gives 1. The minimum of the empty range 3 to 2 is its start
  // value, the 3 in column 3.
  CheckCalcs(*G, {{"row sum", [](auto& G) { return G.RowSum(1, 0, 3); }, 4},
                  {"row avg over every column", [](auto& G) { return G.RowAvg(1, 0, 3); }, 1},
                  {"row min takes the empty cell's 0", [](auto& G) { return G.RowMin(1, 1, 3); }, 0},
                  {"row max", [](auto& G) { return G.RowMax(1, 1, 3); }, 3},
                  {"row min of an empty range", [](auto& G) { return G.RowMin(1, 3, 2); }, 3},
                  {"row avg of an empty range", [](auto& G) { return G.RowAvg(1, 3, 2); }, 0},
                  {"empty row range", [](auto& G) { return G.RowSum(1, 3, 2); }, 0}});
  G->SetCells(2, 1, "3");
  G->SetCells(2, 2, "4");
  CheckCalcs(*G, {{"rect avg",
                   [](auto& G) {
                     // The corners are given in reverse order and still cover the same four cells,
                     // 1, 3, 2 and 4, whose average is 10 / 4 = 2.5.
                     return G.RectAvg(TGridRect{2, 2, 1, 1});
                   },
                   2.5},
                  {"rect sum",
                   [](auto& G) {
                     return G.RectSum(TGridRect{1, 1, 2, 2});
                   },
                   10},
                  {"rect min",
                   [](auto& G) {
                     return G.RectMin(TGridRect{1, 1, 2, 2});
                   },
                   1},
                  {"rect max",
                   [](auto& G) {
                     return G.RectMax(TGridRect{1, 1, 2, 2});
                   },
                   4}});
  G->SetSelection(TGridRect{1, 1, 2, 2});
  EXPECT_EQ(G->SelectionSum(), 10);
  // This rectangle reaches column 0 and its "x". A rectangle sum raises on a text, unlike the row
  // sum above, which passed the same cell by.
  EXPECT_THROW(G->RectSum(TGridRect{0, 1, 2, 2}), ERurGridError);
}

TEST(Calc, ProgressIsAnnounced)
{
  // Overriding the virtual notification records each call in order, so the whole sequence can be
  // compared at the end.
  struct TProgressGrid : TZurEvoderOzod {
    TProgressGrid() : TZurEvoderOzod(nullptr) {}
    std::vector<std::pair<int, int32_t>> Seen;
    void ExportNotification(TGridExportState State, int32_t ARow) override { Seen.emplace_back(State, ARow); }
  } G;
  G.SetColCount(2);
  G.SetRowCount(4);
  G.SetCells(1, 1, "1");
  G.SetCells(1, 2, "x");
  G.SetCells(1, 3, "2");
  // The result is not needed; the call is made for its notifications. They begin with the first
  // row, name each row once and close with -1 in place of a row.
  G.ColumnSum(1, -1, -1);
  // Every used row is announced, also the one whose text is no number.
  const std::vector<std::pair<int, int32_t>> Expected = {
      {esExportStart, 1}, {esExportNextRow, 1}, {esExportNextRow, 2}, {esExportNextRow, 3}, {esExportDone, -1}};
  EXPECT_EQ(G.Seen, Expected);
}

TEST(Calc, AutoNumbering)
{
  struct Case {
    TSortDirection Direction;
    int32_t Start, Offset;
    const char* Column; // rows 1..5
  };
  // The offset is added to each number, so 1 becomes 11. The start leaves out the lowest numbers
  // instead of shifting the count: with 2, ascending leaves rows 1 and 2 empty and goes on with 3,
  // while descending runs from 5 to 3 and leaves the last two rows empty. A dot stands for an
  // empty cell.
  const Case Cases[] = {
      {sdAscending, 0, 0, "1 2 3 4 5"}, {sdDescending, 0, 0, "5 4 3 2 1"}, {sdAscending, 0, 10, "11 12 13 14 15"},
      {sdAscending, 2, 0, ". . 3 4 5"}, {sdDescending, 2, 0, "5 4 3 . ."},
  };
  for (const Case& C : Cases) {
    // Each case gets a new grid, because cells left unnumbered must be empty and not hold numbers
    // from the case before.
    auto G = CalcGrid({"", "", "", "", ""});
    G->SetAutoNumberDirection(C.Direction);
    G->SetAutoNumberStart(C.Start);
    G->SetAutoNumberOffset(C.Offset);
    G->AutoNumberCol(1);
    std::string Got;
    for (int32_t R = 1; R <= 5; ++R)
      Got += (R > 1 ? " " : "") + (G->Cells(1, R).isEmpty() ? std::string(".") : S(G->Cells(1, R)));
    EXPECT_EQ(Got, C.Column) << C.Direction << " " << C.Start << " " << C.Offset;
  }
  auto G = CalcGrid({""});
  G->SetColCount(5);
  G->SetFixedCols(1);
  G->SetAutoNumberDirection(sdDescending);
  G->AutoNumberRow(1);
  // Four columns follow the fixed one, so descending numbers run from 4 in column 1 to 1 in column
  // 4. The two texts are joined, not added.
  EXPECT_EQ(S(G->Cells(1, 1)) + S(G->Cells(4, 1)), "41");
}

} // namespace
