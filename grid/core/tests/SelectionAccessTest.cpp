// Reading the selection (rectangles, merged cells, footers, the disjunct
// lists), the filter conditions' collection, the filter drop-down list and
// the picture of a selection.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/DropList.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/GraphicControls.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The grid gets no owner and no parent, so the returned pointer alone keeps it alive. Column and
// row counts include the fixed ones; the cases below address cells from (1,1) on.
std::unique_ptr<TZurEvoderOzod> AccessGrid(int32_t Cols, int32_t Rows)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(Cols);
  G->SetRowCount(Rows);
  return G;
}

// Builds "column,row" texts in index order, so a comparison with the result checks the order of
// the selected cells as well as their number.
std::vector<std::string> Listed(TZurEvoderOzod& G)
{
  std::vector<std::string> V;
  const int32_t N = G.SelectedCellsCount();
  for (int32_t I = 0; I < N; ++I)
    V.push_back(std::to_string(G.SelectedCell(I).X) + "," + std::to_string(G.SelectedCell(I).Y));
  return V;
}

} // namespace

namespace {

// The column-1 texts of the rows marked selected, top down.
std::vector<std::string> SelectedRowTextsOf(TZurEvoderOzod& G)
{
  std::vector<std::string> Texts;
  // Walks the grid by row index instead of asking SelectedRow, so the order of selecting plays no
  // part. The text travels with its row, which lets a caller recognise a row after its index has
  // changed.
  for (int32_t R = 0; R < G.RowCount(); ++R)
    if (G.RowSelect(R))
      Texts.push_back(S(G.Cells(1, R)));
  return Texts;
}

} // namespace

// The listings and the counts are checked apart because they follow different rules: SelectedCell
// and SelectedRow go by the plain rectangle, while SelectedColCount and SelectedRowCount also take
// merged spans, fixed footers and a hidden selection into account.
TEST(SelectionAccess, RectanglesMergedCellsAndFooters)
{
  struct TCase {
    const char* Name;
    // Runs on the new grid before the selection is set; null means the grid needs no preparation.
    std::function<void(TZurEvoderOzod&)> Set;
    // Left, top, right, bottom, with both ends included: {2, 3, 4, 4} is columns 2 to 4 by rows 3
    // to 4, six cells.
    TGridRect Sel;
    std::vector<std::string> Cells; // column by column
    // The expected counts, which need not equal the lengths of the lists. With two fixed footers
    // in ten rows, rows 8 and 9 are footers, so selecting rows 6 to 9 counts 2 rows while four are
    // still listed.
    int32_t Cols, Rows;
    std::vector<int32_t> RowList; // SelectedRow(0...) up to the first -1
  };
  // In the merged cases the span shows up in the counts only. The cell at (2,2) spanning 3 by 2 is
  // listed once but counts 3 columns and 2 rows; the one at (4,2), two columns wide, stretches
  // columns 2 to 4 to a count of 4, with the row count staying at 1.
  const std::vector<TCase> Cases = {
      {"three columns and two rows", nullptr, {2, 3, 4, 4}, {"2,3", "2,4", "3,3", "3,4", "4,3", "4,4"}, 3, 2, {3, 4}},
      {"a single cell is the current cell", nullptr, {3, 5, 3, 5}, {"3,5"}, 1, 1, {5}},
      {"corners given bottom up", nullptr, {2, 7, 2, 5}, {"2,5", "2,6", "2,7"}, 1, 3, {5, 6, 7}},
      {"a merged cell counts its span",
       [](TZurEvoderOzod& G) { G.MergeCells(2, 2, 3, 2); },
       {2, 2, 2, 2},
       {"2,2"},
       3,
       2,
       {2}},
      {"a merged cell at the far corner adds its span",
       [](TZurEvoderOzod& G) { G.MergeCells(4, 2, 2, 3); },
       {2, 2, 4, 2},
       {"2,2", "3,2", "4,2"},
       4,
       1,
       {2}},
      {"fixed footer rows are cut off",
       [](TZurEvoderOzod& G) { G.SetFixedFooters(2); },
       {1, 6, 1, 9},
       {"1,6", "1,7", "1,8", "1,9"},
       1,
       2,
       {6, 7, 8, 9}},
      {"a hidden selection counts no rows",
       [](TZurEvoderOzod& G) { G.HideSelection(); },
       {1, 2, 1, 4},
       {"1,2", "1,3", "1,4"},
       1,
       0,
       {2, 3, 4}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new grid for each case, so that merges, footers and the hidden state don't carry over into
    // the next one.
    auto G = AccessGrid(7, 10);
    if (C.Set)
      C.Set(*G);
    // Comes after the preparation, so the hidden case also shows that setting a selection doesn't
    // bring a hidden one back: its row count is still expected to be 0.
    G->SetSelection(C.Sel);
    EXPECT_EQ(Listed(*G), C.Cells);
    EXPECT_EQ(G->SelectedColCount(), C.Cols);
    EXPECT_EQ(G->SelectedRowCount(), C.Rows);
    std::vector<int32_t> Rows;
    // The bound of 20 lies above the ten rows of the grid, so an accessor that never answered -1
    // would give a wrong list instead of an endless loop.
    for (int32_t I = 0; G->SelectedRow(I) != -1 && I < 20; ++I)
      Rows.push_back(G->SelectedRow(I));
    EXPECT_EQ(Rows, C.RowList);
    const TGridCoord First = G->SelectedCell(0);
    EXPECT_TRUE(G->SelectedCells(First.X, First.Y));
    // Cell (6,1) lies outside the selection and the merged span in each of the cases.
    EXPECT_FALSE(G->SelectedCells(6, 1));
  }
}

TEST(SelectionAccess, DisjunctCellsRowsAndColumns)
{
  auto G = AccessGrid(6, 8);
  // The disjunct modes are tried one at a time, each switched off before the next is switched on,
  // since they change what the same accessors read.
  G->MouseActions()->SetDisjunctCellSelect(true);
  G->SetSelectedCells(2, 3, true);
  G->SetSelectedCells(4, 1, true);
  G->SetSelectedCells(2, 3, true); // already there
  EXPECT_EQ(Listed(*G), (std::vector<std::string>{"2,3", "4,1"}));
  EXPECT_TRUE(G->SelectedCells(4, 1));
  EXPECT_FALSE(G->SelectedCells(3, 2));
  G->SetSelectedCells(2, 3, false);
  EXPECT_EQ(Listed(*G), (std::vector<std::string>{"4,1"}));
  G->ClearSelectedCells();
  EXPECT_EQ(G->SelectedCellsCount(), 0);
  // With the list empty, the rectangle is back on the single cell (1,1), yet SelectedCell(0)
  // answers (-1,-1): in this mode the current cell doesn't stand in for a selected one.
  EXPECT_EQ(G->Selection(), (TGridRect{1, 1, 1, 1}));
  EXPECT_EQ(G->SelectedCell(0), (TGridCoord{-1, -1}));

  G->MouseActions()->SetDisjunctCellSelect(false);
  G->MouseActions()->SetDisjunctRowSelect(true);
  G->SetRowSelect(5, true);
  G->SetRowSelect(2, true);
  EXPECT_EQ(G->SelectedRowCount(), 2);
  // Rows come back in the order they were selected, 5 before 2, not from the top down; an index
  // past the last one gives -1.
  EXPECT_EQ(G->SelectedRow(0), 5);
  EXPECT_EQ(G->SelectedRow(1), 2);
  EXPECT_EQ(G->SelectedRow(2), -1);

  G->MouseActions()->SetDisjunctRowSelect(false);
  G->MouseActions()->SetDisjunctColSelect(true);
  G->SetColSelect(1, true);
  G->SetColSelect(3, true);
  G->SetColSelect(4, true);
  EXPECT_EQ(G->SelectedColCount(), 3);
}

// Rows inserted or removed above selected rows leave the same rows
// selected: the marks move with their rows, and a removed row's mark goes.
// (The current row, 1, is selected and stays where it is.)
TEST(SelectionAccess, SelectedRowsStayWithTheirRowsWhenRowsComeAndGo)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Change;
    std::vector<std::string> Selected; // the texts of column 1 of the selected rows
    std::vector<int32_t> Listed;       // SelectedRow(0...), in the order selected
  };
  // Marks start on rows 6, 3 and 1. Two rows inserted at 2 push them to 8, 5 and 1; removing three
  // rows from 2 takes row 3 with its mark and brings 6 down to 3, leaving 3 and 1.
  const std::vector<TCase> Cases = {
      {"two rows inserted above", [](TZurEvoderOzod& G) { G.InsertRows(2, 2); }, {"r1", "r3", "r6"}, {8, 5, 1}},
      {"a row inserted between", [](TZurEvoderOzod& G) { G.InsertRows(4, 1); }, {"r1", "r3", "r6"}, {7, 3, 1}},
      {"rows inserted below all", [](TZurEvoderOzod& G) { G.InsertRows(9, 2); }, {"r1", "r3", "r6"}, {6, 3, 1}},
      {"a row removed above", [](TZurEvoderOzod& G) { G.RemoveRows(2, 1); }, {"r1", "r3", "r6"}, {5, 2, 1}},
      {"a selected row removed", [](TZurEvoderOzod& G) { G.RemoveRows(3, 1); }, {"r1", "r6"}, {5, 1}},
      {"rows removed across one", [](TZurEvoderOzod& G) { G.RemoveRows(2, 3); }, {"r1", "r6"}, {3, 1}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = AccessGrid(3, 10);
    G->MouseActions()->SetDisjunctRowSelect(true);
    // Written before the change, so each text keeps the row's old number: "r6" still names that
    // row when it has moved to index 8.
    for (int32_t R = 0; R < G->RowCount(); ++R)
      G->SetCells(1, R, QStringLiteral("r") + QString::number(R));
    // Selected from the bottom up on purpose: the order of selecting then differs from the order
    // in the grid, and the two expectations below can't pass for the same reason.
    for (const int32_t R : {6, 3, 1})
      G->SetRowSelect(R, true);
    C.Change(*G);
    EXPECT_EQ(SelectedRowTextsOf(*G), C.Selected);
    std::vector<int32_t> Listed;
    // Has no upper bound of its own; it ends because SelectedRow turns negative past the last
    // selected row.
    for (int32_t I = 0; G->SelectedRow(I) >= 0; ++I)
      Listed.push_back(G->SelectedRow(I));
    EXPECT_EQ(Listed, C.Listed);
  }
}

// The current row is put back after rows go; the row marks stay as they
// were: the row that is current afterwards is not picked for the user.
// (Rows 3 and 6 are selected; the current row, a row of its own, is not.)
TEST(SelectionAccess, RemovingRowsLeavesTheOtherRowsMarksAsTheyWere)
{
  struct TCase {
    const char* Name;
    int32_t Current;
    std::function<void(TZurEvoderOzod&)> Change;
    std::vector<std::string> Selected; // the texts of column 1 of the selected rows
  };
  // None of the removals touches row 3 or 6, so the expected texts are the same throughout. What
  // varies is how the current row is affected: it shifts up, as from 9 to 7 when rows 4 and 5 go,
  // or is itself removed and another row becomes current.
  const std::vector<TCase> Cases = {
      {"a row removed above the current one", 8, [](TZurEvoderOzod& G) { G.RemoveRows(2, 1); }, {"r3", "r6"}},
      {"the current last row removed", 9, [](TZurEvoderOzod& G) { G.RemoveRows(9, 1); }, {"r3", "r6"}},
      {"rows removed, the current one pushed up", 9, [](TZurEvoderOzod& G) { G.RemoveRows(4, 2); }, {"r3", "r6"}},
      {"the current row removed", 5, [](TZurEvoderOzod& G) { G.RemoveRows(5, 1); }, {"r3", "r6"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = AccessGrid(3, 10);
    G->MouseActions()->SetDisjunctRowSelect(true);
    for (int32_t R = 0; R < G->RowCount(); ++R)
      G->SetCells(1, R, QStringLiteral("r") + QString::number(R));
    G->SetRow(C.Current);
    // Must follow SetRow, so that a mark made by moving the current row is gone before 3 and 6 are
    // marked.
    G->ClearRowSelect();
    for (const int32_t R : {3, 6})
      G->SetRowSelect(R, true);
    C.Change(*G);
    EXPECT_EQ(SelectedRowTextsOf(*G), C.Selected);
    // The text scan stops at the last row of the grid, so the number of marks is compared as well.
    EXPECT_EQ(G->RowSelectCount(), static_cast<int32_t>(C.Selected.size()));
  }
}

// Columns inserted, removed, moved or swapped leave the same columns
// selected: the marks follow their columns, a removed column's mark goes,
// and a hidden column has no mark to move. Columns 1, 3 and 6 are
// selected; the texts of row 0 name the columns.
TEST(SelectionAccess, SelectedColumnsStayWithTheirColumns)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Change;
    std::vector<std::string> Selected; // the texts of row 0 of the selected columns, left to right
    // The default of -1 leaves all columns shown.
    int32_t Hidden = -1;               // a column hidden before the columns are selected
  };
  // Expected texts are in display order after the change. Moving column 6 to 2 gives c0, c1, c6,
  // c2, c3 and so on, hence c1, c6, c3. The hidden cases also fix the numbering: with c2 hidden,
  // display column 2 is c3, but RemoveCols(2, 1) must keep c3, so its index counts hidden columns
  // too.
  const std::vector<TCase> Cases = {
      {"two columns inserted before", [](TZurEvoderOzod& G) { G.InsertCols(2, 2); }, {"c1", "c3", "c6"}},
      {"a column inserted between", [](TZurEvoderOzod& G) { G.InsertCols(4, 1); }, {"c1", "c3", "c6"}},
      {"a column added at the end", [](TZurEvoderOzod& G) { G.AddColumn(); }, {"c1", "c3", "c6"}},
      {"a column removed before", [](TZurEvoderOzod& G) { G.RemoveCols(2, 1); }, {"c1", "c3", "c6"}},
      {"a selected column removed", [](TZurEvoderOzod& G) { G.RemoveCols(3, 1); }, {"c1", "c6"}},
      {"columns removed across one", [](TZurEvoderOzod& G) { G.RemoveCols(2, 3); }, {"c1", "c6"}},
      {"a selected column moved left", [](TZurEvoderOzod& G) { G.MoveColumn(6, 2); }, {"c1", "c6", "c3"}},
      {"a selected column moved right", [](TZurEvoderOzod& G) { G.MoveColumn(1, 7); }, {"c3", "c6", "c1"}},
      {"a column moved across selected ones", [](TZurEvoderOzod& G) { G.MoveColumn(7, 0); }, {"c1", "c3", "c6"}},
      {"a selected column swapped", [](TZurEvoderOzod& G) { G.SwapColumns(3, 5); }, {"c1", "c3", "c6"}},
      {"a hidden column removed", [](TZurEvoderOzod& G) { G.RemoveCols(2, 1); }, {"c1", "c3", "c6"}, 2},
      {"a column inserted at a hidden one", [](TZurEvoderOzod& G) { G.InsertCols(2, 1); }, {"c1", "c3", "c6"}, 2},
      {"a shown column removed past a hidden one",
       [](TZurEvoderOzod& G) { G.RemoveCols(4, 1); },
       {"c1", "c3", "c6"},
       2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = AccessGrid(10, 4);
    G->MouseActions()->SetDisjunctColSelect(true);
    for (int32_t Col = 0; Col < G->ColCount(); ++Col)
      G->SetCells(Col, 0, QStringLiteral("c") + QString::number(Col));
    // Hidden only after the texts are written, while display and real column numbers still agree.
    if (C.Hidden >= 0)
      G->HideColumn(C.Hidden);
    // By display column: the shown columns c1, c3 and c6.
    for (int32_t Col = 0; Col < G->ColCount(); ++Col) {
      // Marks go by display column and texts by real column, so RemapCol translates between them.
      // With column 2 hidden, c3 stands at display column 2 and c6 at 5; picking by text finds
      // them with or without a hidden column.
      const String T = G->Cells(G->RemapCol(Col), 0);
      if (T == QStringLiteral("c1") || T == QStringLiteral("c3") || T == QStringLiteral("c6"))
        G->SetColSelect(Col, true);
    }
    C.Change(*G);
    std::vector<std::string> Selected;
    for (int32_t Col = 0; Col < G->ColCount(); ++Col)
      if (G->ColSelect(Col))
        Selected.push_back(S(G->Cells(G->RemapCol(Col), 0)));
    EXPECT_EQ(Selected, C.Selected);
    EXPECT_EQ(G->ColSelectCount(), static_cast<int32_t>(C.Selected.size()));
  }
}

// Rows past 65535 are cells of their own, not of the row 65536 above.
TEST(SelectionAccess, FarRowsDoNotAliasOtherCells)
{
  // More rows than 16 bits can number. A row number cut to 16 bits would turn 70000 into 4464,
  // which is the cell checked to be unselected.
  auto G = AccessGrid(4, 70010);
  G->MouseActions()->SetDisjunctCellSelect(true);
  G->SetSelectedCells(2, 70000, true);
  EXPECT_TRUE(G->SelectedCells(2, 70000));
  EXPECT_FALSE(G->SelectedCells(2, 70000 - 65536));
  EXPECT_TRUE(G->IsSelected(2, 70000));
  EXPECT_FALSE(G->IsSelected(2, 70000 - 65536));
  EXPECT_EQ(G->SelectedCell(0), (TGridCoord{2, 70000}));
  // Straddles the 16-bit limit: cut short, rows 65536 and 65537 would become 0 and 1, the two
  // cells checked last. The earlier mark at (2,70000) is no longer in the list either.
  G->SelectCells(1, 65535, 1, 65537);
  EXPECT_EQ(Listed(*G), (std::vector<std::string>{"1,65535", "1,65536", "1,65537"}));
  EXPECT_FALSE(G->IsSelected(1, 0));
  EXPECT_FALSE(G->IsSelected(1, 1));
}

TEST(SelectionAccess, FilterConditionsCollection)
{
  auto G = AccessGrid(6, 4);
  TFilter* F = G->Filter();
  // Asking for a column without a condition creates one; asking again returns the same object. The
  // first condition gets foNONE, having none before it to combine with, and the next one foAND.
  TFilterData* Four = F->GetColFilter(4);
  EXPECT_EQ(F->Count(), 1);
  EXPECT_EQ(Four->Column(), 4);
  EXPECT_EQ(Four->Operation(), foNONE);
  EXPECT_EQ(F->GetColFilter(4), Four);
  EXPECT_EQ(F->GetColFilter(2)->Operation(), foAND);
  // An inserted condition starts with foSHORT, unlike those made by GetColFilter, and is found at
  // the end of the collection although index 0 was passed.
  TFilterData* Inserted = F->Insert(0);
  EXPECT_EQ(F->Items(F->Count() - 1), Inserted);
  EXPECT_EQ(Inserted->Operation(), foSHORT);
  EXPECT_TRUE(Inserted->CaseSensitive());
  EXPECT_TRUE(Inserted->Enabled());
}

namespace {

// A shown grid with one header row; column 2 holds a few survey line
// names.
class FilterDropDownTest : public ::testing::Test {
public:
  void SetUp() override
  {
    // Qt needs its application object before the first widget is created.
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 420, 300);
    // The form owns the grid, so G is a plain pointer that stays valid only as long as Form; no
    // separate clean-up is needed.
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 400, 260);
    G->SetColCount(5);
    G->SetRowCount(6);
    G->SetDefaultColWidth(75);
    G->SetFilterDropDownAuto(true);
    // One text for each row below the header, so the number of entries must match the row count.
    // The repeats let the drop-down lists show that a value is offered once.
    const char* Lines[] = {"L1 north", "L2", "L1 north", "L3", "L2"};
    for (int32_t R = 1; R < 6; ++R)
      G->SetCells(2, R, QString::fromLatin1(Lines[R - 1]));
    Form->Show();
  }
  // Takes the common base class so that it can read both the plain list and the check list.
  std::vector<std::string> Items(TCustomListBox* L)
  {
    std::vector<std::string> V;
    for (int32_t I = 0; I < L->Items()->Count(); ++I)
      V.push_back(S(L->Items()->Strings(I)));
    return V;
  }
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

TEST_F(FilterDropDownTest, PlainListUnderItsHeaderWithTheColumnsValues)
{
  G->FilterDropDown()->SetAutoSize(true);
  G->ShowFilterDropDown(2);
  TDropList* L = G->DropList();
  ASSERT_TRUE(L->Visible());
  EXPECT_EQ(L->Parent(), G);
  EXPECT_EQ(G->FilterColumn(), 2);
  EXPECT_EQ(Items(L), (std::vector<std::string>{"(All)", "L1 north", "L2", "L3"}));
  // No filter is set on the column, so the entry for all values is the chosen one.
  EXPECT_EQ(L->ItemIndex(), 0);
  const TRect Header = G->CellRect(2, 0);
  EXPECT_EQ(L->Top(), Header.Top + 16);
  EXPECT_EQ(L->Left(), Header.Right - 16);
  // Four entries: "(All)" and the three distinct values among the five rows.
  EXPECT_EQ(L->Height(), 4 * L->ItemHeight() + 4);
}

TEST_F(FilterDropDownTest, EntriesWithATabShowTheirDisplayText)
{
  // ShowFilterDropDownInt offers the list as filled here, even though SetUp asked for automatic
  // values. The part before the tab is shown, and the condition after it stays out of the visible
  // text.
  G->FilterList()->Clear();
  G->FilterList()->Add(QStringLiteral("Deep\t>100"));
  G->FilterList()->Add(QStringLiteral("Shallow\t<10"));
  G->ShowFilterDropDownInt(1, 0);
  EXPECT_EQ(Items(G->DropList()), (std::vector<std::string>{"Deep", "Shallow"}));
  // The fixed size of the settings, unless the column's width is asked for.
  EXPECT_EQ(G->DropList()->Width(), 150);
  EXPECT_EQ(G->DropList()->Height(), 150);
  G->FilterDropDown()->SetColumnWidth(true);
  // Shown again so that the list is laid out under the changed setting; it then starts at the
  // header's left edge instead of near its right one.
  G->ShowFilterDropDownInt(1, 0);
  EXPECT_EQ(G->DropList()->Left(), G->CellRect(1, 0).Left);
  EXPECT_EQ(G->DropList()->Width(), G->ColWidths(1));
}

// Five columns of 75 put the last header's right edge near 375. Starting 16 before it, as under
// column 2, a list 150 wide would reach past 500 in a grid 400 wide, so it is moved left.
TEST_F(FilterDropDownTest, AListStickingOutOnTheRightEndsAtTheHeadersRightEdge)
{
  G->ShowFilterDropDown(4);
  const TRect Header = G->CellRect(4, 0);
  EXPECT_EQ(G->DropList()->Left(), Header.Right - 150);
  EXPECT_EQ(G->DropList()->Left() + G->DropList()->Width(), Header.Right);
}

TEST_F(FilterDropDownTest, CheckListChecksTheColumnsConditionsAndTheApplicationMayRefuse)
{
  G->SetFilterDropDownCheck(true);
  TFilterData* F = G->Filter()->GetColFilter(2);
  // The condition's values are separated by bars, and each one found in the list is checked:
  // entries 0 and 2, but not "L2". The check list has no "(All)" entry.
  F->SetFriendlyName(QStringLiteral("L1 north|L3"));
  G->ShowFilterDropDown(2);
  TDropCheckList* L = G->DropCheckList();
  ASSERT_TRUE(L->Visible());
  EXPECT_FALSE(G->DropList()->Visible());
  EXPECT_EQ(Items(L), (std::vector<std::string>{"L1 north", "L2", "L3"}));
  EXPECT_TRUE(L->Checked(0));
  EXPECT_FALSE(L->Checked(1));
  EXPECT_TRUE(L->Checked(2));

  // Hidden first, so that its being invisible at the end is due to the refusal.
  L->Hide();
  std::vector<int32_t> Asked;
  // The handler refers to a local variable, so no drop-down may be shown on this grid once the
  // test body has returned.
  G->OnFilterShow = [&](TObject*, int32_t ACol, bool& Allow) {
    Asked.push_back(ACol);
    Allow = false;
  };
  G->ShowFilterDropDown(3);
  EXPECT_EQ(Asked, (std::vector<int32_t>{3}));
  EXPECT_FALSE(L->Visible());
}

TEST_F(FilterDropDownTest, SelectionPictureShowsTheCellsInAFormOfTheirSize)
{
  G->SetCells(1, 1, QStringLiteral("x"));
  // The caller receives a form that is not yet shown and has to delete it, as is done at the end
  // for both pictures.
  TNoActiveForm* P = G->SelectionToForm(TGridRect{1, 1, 2, 2});
  ASSERT_NE(P, nullptr);
  const TRect A = G->CellRect(1, 1), B = G->CellRect(2, 2);
  EXPECT_EQ(P->ClientWidth(), B.Right - A.Left + 1);
  EXPECT_EQ(P->ClientHeight(), B.Bottom - A.Top + 1);
  EXPECT_EQ(P->FormStyle(), fsStayOnTop);
  // Out of 255, so the picture is about three quarters opaque.
  EXPECT_EQ(P->AlphaBlendValue(), 192);
  EXPECT_FALSE(P->Visible());
  ASSERT_EQ(P->ControlCount(), 1);
  auto* Image = dynamic_cast<TImage*>(P->Controls(0));
  ASSERT_NE(Image, nullptr);
  EXPECT_EQ(Image->Picture()->Width(), P->ClientWidth());
  // Corners given the other way round make the same picture.
  TNoActiveForm* Q = G->SelectionToForm(TGridRect{2, 2, 1, 1});
  EXPECT_EQ(Q->ClientWidth(), P->ClientWidth());
  delete Q;
  delete P;
}
