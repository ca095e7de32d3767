// Inserting, removing, moving and swapping rows and columns: where every
// text, record and cell graphic ends up, on a grid with a hidden column, a
// hidden row, a merged range and cell objects.
#include "grid/core/ZurEvoderOzod.h"

#include "Tracked.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/Filter.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TPos {
  int32_t Col = -1, Row = -1;
  bool operator==(const TPos&) const = default;
};

std::ostream& operator<<(std::ostream& S, const TPos& P) { return S << '(' << P.Col << ", " << P.Row << ')'; }

constexpr TPos Nowhere{};

QString Text(int32_t C, int32_t R) { return QStringLiteral("r%1c%2").arg(R).arg(C); }

// 5 columns x 8 rows, one fixed row and column, "r<row>c<col>" in every
// cell; a check box at (1, 3), a red record in column 2 at row 4, a merged
// range of 2 x 2 at (3, 5); then column 2 and row 7 hidden.
std::unique_ptr<TZurEvoderOzod> Fixture()
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(5);
  G->SetRowCount(8);
  for (int32_t R = 0; R < 8; ++R)
    for (int32_t C = 0; C < 5; ++C)
      G->SetCells(C, R, Text(C, R));
  for (int32_t C = 0; C < 5; ++C)
    G->SetColWidths(C, 40 + 10 * C);
  G->CreateCellGraphic(1, 3)->SetCheckBox(true, false, false, haLeft, vaTop);
  G->GetCellProperties(2, 4)->SetBrushColor(clRed);
  G->MergeCells(3, 5, 2, 2);
  G->HideColumn(2);
  G->HideRow(7);
  return G;
}

// Searches the whole cell store, hidden columns included (rows come back
// first).
TPos Find(TZurEvoderOzod& G, const std::function<bool(int32_t, int32_t)>& Match)
{
  for (int32_t R = 0; R < G.RowCount(); ++R)
    for (int32_t C = 0; C < G.AllColCount(); ++C)
      if (Match(C, R))
        return TPos{C, R};
  return Nowhere;
}

TPos TextAt(TZurEvoderOzod& G, const QString& T)
{
  return Find(G, [&](int32_t C, int32_t R) { return G.GetGridCell(C, R) == T; });
}

TPos CheckBoxAt(TZurEvoderOzod& G)
{
  return Find(G, [&](int32_t C, int32_t R) { return G.GetCellType(C, R) == ctCheckBox; });
}

TPos RedAt(TZurEvoderOzod& G)
{
  return Find(G, [&](int32_t C, int32_t R) {
    return G.HasCellProperties(C, R) && G.GetCellProperties(C, R)->BrushColor() == clRed;
  });
}

TPos MergeBaseAt(TZurEvoderOzod& G)
{
  return Find(G, [&](int32_t C, int32_t R) { return G.IsBaseCell(C, R) && G.CellSpan(C, R) == TPoint{1, 1}; });
}

int32_t HiddenColumn(TZurEvoderOzod& G)
{
  for (int32_t C = 0; C < G.AllColCount(); ++C)
    if (G.IsHiddenColumn(C))
      return C;
  return -1;
}

struct TStructureCase {
  const char* Name;
  std::function<void(TZurEvoderOzod&)> Op;
  int32_t ColCount;
  int32_t HiddenCol;
  TPos StoredRowCell; // "r7c0" of the hidden row, once it is back
  TPos HiddenColCell; // "r1c2", the hidden column's cell in row 1
  TPos CheckBox;
  TPos Red;
  TPos MergeBase;
};

} // namespace

TEST(Structure, EverythingTravelsWithItsRowOrColumn)
{
  // Positions are cell-store (real column, display row) once every row is
  // back. Unchanged by the fixture: r7c0 (0, 7), r1c2 (2, 1), check box
  // (1, 3), red record (2, 4), merge base (3, 5), hidden column 2.
  const TStructureCase Cases[] = {
      {"InsertRows", [](TZurEvoderOzod& G) { G.InsertRows(2, 2); }, 4, 2, {0, 9}, {2, 1}, {1, 5}, {2, 6}, {3, 7}},
      {"RemoveRows", [](TZurEvoderOzod& G) { G.RemoveRows(2, 1); }, 4, 2, {0, 6}, {2, 1}, {1, 2}, {2, 3}, {3, 4}},
      {"MoveRow", [](TZurEvoderOzod& G) { G.MoveRow(3, 6); }, 4, 2, {0, 7}, {2, 1}, {1, 6}, {2, 3}, {3, 4}},
      {"SwapRows", [](TZurEvoderOzod& G) { G.SwapRows(3, 4); }, 4, 2, {0, 7}, {2, 1}, {1, 4}, {2, 3}, {3, 5}},
      {"MoveRows", [](TZurEvoderOzod& G) { G.MoveRows(2, 5, 2); }, 4, 2, {0, 7}, {2, 1}, {1, 4}, {2, 2}, {3, 5}},
      // Display column 1 is real 1, display 3 real 4.
      {"MoveColumn", [](TZurEvoderOzod& G) { G.MoveColumn(1, 3); }, 4, 1, {0, 7}, {1, 1}, {4, 3}, {1, 4}, {2, 5}},
      {"SwapColumns", [](TZurEvoderOzod& G) { G.SwapColumns(1, 3); }, 4, 2, {0, 7}, {2, 1}, {4, 3}, {2, 4}, {3, 5}},
      // Cell-store column 2 is the hidden one.
      {"InsertCols", [](TZurEvoderOzod& G) { G.InsertCols(2, 1); }, 5, 3, {0, 7}, {3, 1}, {1, 3}, {3, 4}, {4, 5}},
      {"RemoveHiddenCol",
       [](TZurEvoderOzod& G) { G.RemoveCols(2, 1); },
       4,
       -1,
       {0, 7},
       Nowhere,
       {1, 3},
       Nowhere,
       {2, 5}},
      {"RemoveShownCol", [](TZurEvoderOzod& G) { G.RemoveCols(1, 1); }, 3, 1, {0, 7}, {1, 1}, Nowhere, {1, 4}, {2, 5}},
      {"AddColumn", [](TZurEvoderOzod& G) { G.AddColumn(); }, 5, 2, {0, 7}, {2, 1}, {1, 3}, {2, 4}, {3, 5}},
  };
  for (const TStructureCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = Fixture();
    C.Op(*G);
    EXPECT_EQ(G->ColCount(), C.ColCount);
    EXPECT_EQ(HiddenColumn(*G), C.HiddenCol);
    G->UnHideRowsAll();
    EXPECT_EQ(G->NumHiddenRows(), 0);
    EXPECT_EQ(TextAt(*G, QStringLiteral("r7c0")), C.StoredRowCell);
    EXPECT_EQ(TextAt(*G, QStringLiteral("r1c2")), C.HiddenColCell);
    EXPECT_EQ(CheckBoxAt(*G), C.CheckBox);
    EXPECT_EQ(RedAt(*G), C.Red);
    EXPECT_EQ(MergeBaseAt(*G), C.MergeBase);
  }
}

TEST(Structure, HiddenCellsOfAStoredRowStayWithTheirColumn)
{
  // The hidden row's cells follow column changes as the shown rows' do.
  struct Case {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Op;
    TPos Cell; // "r7c4"
  };
  const Case Cases[] = {
      {"MoveColumn", [](TZurEvoderOzod& G) { G.MoveColumn(3, 1); }, {1, 7}},
      {"SwapColumns", [](TZurEvoderOzod& G) { G.SwapColumns(1, 3); }, {1, 7}},
      {"InsertCols", [](TZurEvoderOzod& G) { G.InsertCols(0, 2); }, {6, 7}},
      {"RemoveCols", [](TZurEvoderOzod& G) { G.RemoveCols(1, 2); }, {2, 7}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = Fixture();
    C.Op(*G);
    G->UnHideRowsAll();
    EXPECT_EQ(TextAt(*G, QStringLiteral("r7c4")), C.Cell);
  }
}

TEST(Structure, RemovedRowsTakeTheirRecordsButNotTheUsersObjects)
{
  auto G = Fixture();
  bool Freed = false;
  auto* Mine = new TTracked(&Freed);
  G->SetObjectEx(4, 3, Mine);
  G->RemoveRows(3, 1);
  EXPECT_EQ(CheckBoxAt(*G), Nowhere);
  EXPECT_FALSE(Freed);
  delete Mine;

  // With OwnsObjects the grid frees them on clearing.
  auto H = Fixture();
  H->SetOwnsObjects(true);
  H->SetObjectEx(4, 3, new TTracked(&Freed));
  H->ClearRows(3, 1);
  EXPECT_TRUE(Freed);
}

TEST(Structure, RemovingShownRowsAroundAHiddenOneKeepsItBetweenTheSameRows)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(2);
  G->SetRowCount(8);
  for (int32_t R = 0; R < 8; ++R)
    G->SetCells(0, R, Text(0, R));
  G->HideRow(3);
  G->HideRow(6);
  // Display rows 2 and 3 are real rows 2 and 4: one before and one after
  // the hidden row 3.
  G->RemoveRows(2, 2);
  G->UnHideRowsAll();
  std::string Order;
  for (int32_t R = 0; R < G->RowCount(); ++R)
    Order += G->Cells(0, R).toStdString().substr(1, 1);
  EXPECT_EQ(Order, "013567");
}

TEST(Structure, MoveRowsByBlocks)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(2);
  G->SetRowCount(8);
  for (int32_t R = 0; R < 8; ++R) {
    G->SetCells(0, R, Text(0, R));
    G->SetCells(1, R, Text(1, R));
  }
  G->SetRowHeights(2, 40);
  G->HideColumn(1);
  G->MoveRows(2, 6, 2);
  EXPECT_EQ(G->Cells(1, 4).toStdString(), "r2c1"); // the hidden cell came along
  std::string Order;
  for (int32_t R = 0; R < 8; ++R)
    Order += G->Cells(0, R).toStdString().substr(1, 1);
  EXPECT_EQ(Order, "01452367");
  EXPECT_EQ(G->RowHeights(4), G->DefaultRowHeight()); // moved rows take the default
  G->MoveRows(2, 2, 3);                               // nothing to do
  G->MoveRows(2, 4, 0);
  EXPECT_EQ(G->Cells(0, 2).toStdString(), "r4c0");
}

TEST(Structure, SwappingFreesNothingEvenWhenTheGridOwnsObjects)
{
  auto G = Fixture();
  G->SetOwnsObjects(true);
  bool Freed = false;
  G->SetObjectEx(1, 4, new TTracked(&Freed));
  G->SwapRows(3, 4);
  EXPECT_FALSE(Freed);
  EXPECT_EQ(CheckBoxAt(*G), (TPos{1, 4}));
  EXPECT_NE(G->GetObjectEx(1, 3), nullptr);
  G->SwapColumns(1, 2);
  EXPECT_FALSE(Freed);
}

TEST(Structure, WidthsFollowTheirDisplayColumns)
{
  auto G = Fixture(); // display widths 40, 50, 70, 80 (real 2 hidden, 60)
  G->MoveColumn(1, 3);
  EXPECT_EQ(G->ColWidths(3), 50);
  EXPECT_EQ(G->ColWidths(1), 70);
  G->SwapColumns(0, 3);
  EXPECT_EQ(G->ColWidths(0), 50);
  EXPECT_EQ(G->ColWidths(3), 40);
  G->UnHideColumnsAll();
  EXPECT_EQ(G->ColWidths(1), 60); // the hidden column kept its width
}

TEST(Structure, AppendedRowsAreBlankAndHaveNoRecords)
{
  auto G = Fixture();
  G->SetCells(0, 7, QStringLiteral("beyond")); // a cell beyond the count after hiding
  const int32_t Before = G->RowCount();
  G->AddRow();
  EXPECT_EQ(G->RowCount(), Before + 1);
  for (int32_t C = 0; C < G->AllColCount(); ++C) {
    EXPECT_TRUE(G->GetGridCell(C, Before).isEmpty());
    EXPECT_FALSE(G->HasCellProperties(C, Before));
  }
}

TEST(Structure, RemovalByCheckBoxAndDuplicates)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(3);
  G->SetRowCount(6);
  const char* Texts[] = {"head", "abc", "ABC", "abc", "x", "abc"};
  for (int32_t R = 0; R < 6; ++R)
    G->SetCells(1, R, QString::fromLatin1(Texts[R]));
  auto Remaining = [&] {
    std::string S;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      S += G->Cells(1, R).toStdString() + ' ';
    return S;
  };
  G->RemoveDuplicates(1, true);
  EXPECT_EQ(Remaining(), "abc ABC x ");
  G->RemoveDuplicates(1, false);
  EXPECT_EQ(Remaining(), "abc x ");

  for (int32_t R = 1; R < G->RowCount(); ++R)
    G->CreateCellGraphic(2, R)->SetCheckBox(R == 2, false, false, haLeft, vaTop);
  G->RemoveCheckedRows(2, true);
  EXPECT_EQ(Remaining(), "abc ");
}

// Rows and columns removed or hidden by what is selected: with the
// disjunct selections the marked rows and columns, otherwise the
// selection's rectangle. Rows 3, 4 and 6 are marked, or the selection
// spans rows 3 and 4; columns 1 and 3 are marked, or columns 1 to 3 are
// selected. Column 0 names the rows, row 0 the columns.
TEST(Structure, RemovingAndHidingBySelection)
{
  struct TCase {
    const char* Name;
    bool Disjunct, Persistent;
    std::function<void(TZurEvoderOzod&)> Op;
    const char* Rows;    // the shown normal rows
    const char* Columns; // the shown normal columns
    int32_t Marks;       // row and column marks left; -1: not looked at
  };
  const auto Remove = [](TZurEvoderOzod& G) { G.RemoveSelectedRows(); };
  const auto RemoveOthers = [](TZurEvoderOzod& G) { G.RemoveUnSelectedRows(); };
  const auto RemoveCols = [](TZurEvoderOzod& G) { G.RemoveSelectedCols(); };
  const auto RemoveOtherCols = [](TZurEvoderOzod& G) { G.RemoveUnSelectedCols(); };
  const auto Hide = [](TZurEvoderOzod& G) { G.HideSelectedRows(); };
  const auto HideOthers = [](TZurEvoderOzod& G) { G.HideUnSelectedRows(); };
  const char* AllRows = "r1 r2 r3 r4 r5 r6 r7 r8";
  const char* AllCols = "c1 c2 c3 c4";
  const std::vector<TCase> Cases = {
      {"marked rows removed run by run", true, false, Remove, "r1 r2 r5 r7 r8", AllCols, 2},
      {"the selection's rows removed", false, false, Remove, "r1 r2 r5 r6 r7 r8", AllCols, -1},
      {"unmarked rows removed", true, false, RemoveOthers, "r3 r4 r6", AllCols, 2},
      {"unmarked rows removed, the rest marked where marks persist", true, true, RemoveOthers, "r3 r4 r6", AllCols, 5},
      {"marked rows hidden", true, false, Hide, "r1 r2 r5 r7 r8", AllCols, -1},
      {"unmarked rows hidden", true, false, HideOthers, "r3 r4 r6", AllCols, -1},
      {"rows outside the selection hidden", false, false, HideOthers, "r3 r4", AllCols, -1},
      {"marked columns removed", true, false, RemoveCols, AllRows, "c2 c4", 3},
      {"unmarked columns removed, their marks cleared", true, false, RemoveOtherCols, AllRows, "c1 c3", 3},
      {"columns outside the selection removed", false, false, RemoveOtherCols, AllRows, "c1 c2 c3", -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(5);
    G->SetRowCount(9);
    for (int32_t R = 1; R < 9; ++R)
      G->SetCells(0, R, QStringLiteral("r%1").arg(R));
    for (int32_t Col = 1; Col < 5; ++Col)
      G->SetCells(Col, 0, QStringLiteral("c%1").arg(Col));
    G->MouseActions()->SetDisjunctRowSelect(C.Disjunct);
    G->MouseActions()->SetDisjunctColSelect(C.Disjunct);
    G->MouseActions()->SetRowSelectPersistent(C.Persistent);
    if (C.Disjunct) {
      for (const int32_t R : {3, 4, 6})
        G->SetRowSelect(R, true);
      for (const int32_t Col : {1, 3})
        G->SetColSelect(Col, true);
    } else {
      G->SetSelection(TGridRect{1, 3, 3, 4});
    }
    C.Op(*G);
    std::string Rows, Columns;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      Rows += (Rows.empty() ? "" : " ") + G->Cells(0, R).toStdString();
    for (int32_t Col = 1; Col < G->ColCount(); ++Col)
      Columns += (Columns.empty() ? "" : " ") + G->Cells(G->RealColIndex(Col), 0).toStdString();
    EXPECT_EQ(Rows, C.Rows);
    EXPECT_EQ(Columns, C.Columns);
    if (C.Marks >= 0) {
      // Row marks are cleared by the row operations and column marks by
      // the column ones; the other kind stays.
      int32_t Marks = 0;
      for (int32_t R = 1; R < G->RowCount(); ++R)
        Marks += G->RowSelect(C.Persistent ? G->RealRowIndex(R) : R) ? 1 : 0;
      for (int32_t Col = 1; Col < G->ColCount(); ++Col)
        Marks += G->ColSelect(Col) ? 1 : 0;
      EXPECT_EQ(Marks, C.Marks);
    }
  }
}

// A row without a check box reads as unchecked: it goes with the unchecked
// rows. The row check boxes of column 0 are the rows' selection.
TEST(Structure, RemovalByCheckBoxKinds)
{
  auto Grid = [] {
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(3);
    G->SetRowCount(6);
    for (int32_t R = 1; R < 6; ++R)
      G->SetCells(1, R, QStringLiteral("r%1").arg(R));
    return G;
  };
  auto Remaining = [](TZurEvoderOzod& G) {
    std::string S;
    for (int32_t R = 1; R < G.RowCount(); ++R)
      S += G.Cells(1, R).toStdString() + ' ';
    return S;
  };
  {
    auto G = Grid();
    G->AddCheckBox(2, 2, false, false);
    G->AddCheckBox(2, 4, true, false);
    G->RemoveCheckedRows(2, false);
    EXPECT_EQ(Remaining(*G), "r4 ");
  }
  {
    auto G = Grid();
    G->MouseActions()->SetHotmailRowSelect(true);
    G->SetRowSelect(2, true);
    G->SetRowSelect(5, true);
    G->RemoveCheckedRows(0, true);
    EXPECT_EQ(Remaining(*G), "r1 r3 r4 ");
  }
}

// Rows taken out of a grid with nodes take the controls placed on them
// along and leave the cursor in the first normal column.
TEST(Structure, RowsTakenOutOfATree)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(4);
  G->SetRowCount(8);
  auto* Gone = new TEdit(G.get());
  auto* Stays = new TEdit(G.get());
  G->SetCellControls(2, 4, Gone);
  G->SetCellControls(2, 5, Stays);
  Gone->SetVisible(true);
  Stays->SetVisible(true);
  G->AddNode(2, 5);
  G->FocusCell(3, 6);
  G->RemoveRowsInternal(4, 1);
  EXPECT_FALSE(Gone->Visible());
  EXPECT_TRUE(Stays->Visible());
  EXPECT_EQ(G->Col(), 1);
}

// With no normal row left beside the kept fixed row the selection is parked
// past the last cell; a row added brings it back.
TEST(Structure, RemovingEveryNormalRowParksTheSelection)
{
  const std::vector<std::pair<const char*, std::function<void(TZurEvoderOzod&)>>> Removals = {
      {"RemoveRows", [](TZurEvoderOzod& G) { G.RemoveRows(1, 5); }},
      {"RemoveRowsInternal", [](TZurEvoderOzod& G) { G.RemoveRowsInternal(1, 5); }},
  };
  for (const auto& [Name, Remove] : Removals) {
    SCOPED_TRACE(Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(3);
    G->SetRowCount(6);
    G->SetFixedRowAlways(true);
    G->FocusCell(1, 3);
    Remove(*G);
    EXPECT_EQ(G->RowCount(), 1);
    EXPECT_TRUE(G->IsSelectionHidden());
    EXPECT_FALSE(G->IsSelected(1, 0));
    G->AddRow();
    EXPECT_FALSE(G->IsSelectionHidden());
    EXPECT_EQ(G->Row(), 1);
  }
}

// Taking the current last normal row away: the inner removal (which also
// hides rows) asks OnRowChanging first and keeps every row when refused;
// RemoveRows does not ask.
TEST(Structure, OnlyTheInnerRemovalAsksBeforeTakingTheLastRowAway)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Remove;
    std::vector<std::pair<int32_t, int32_t>> Asked; // (old row, new row)
    int32_t Rows;                                   // RowCount afterwards
  };
  const std::vector<TCase> Cases = {
      {"RemoveRowsInternal", [](TZurEvoderOzod& G) { G.RemoveRowsInternal(5, 1); }, {{5, 4}}, 6},
      {"RemoveRows", [](TZurEvoderOzod& G) { G.RemoveRows(5, 1); }, {}, 5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(3);
    G->SetRowCount(6);
    for (int32_t R = 1; R < 6; ++R)
      G->SetCells(1, R, Text(1, R));
    G->FocusCell(1, 5);
    std::vector<std::pair<int32_t, int32_t>> Asked;
    G->OnRowChanging = [&](TObject*, int32_t OldRow, int32_t NewRow, bool& Allow) {
      Asked.emplace_back(OldRow, NewRow);
      Allow = false;
    };
    C.Remove(*G);
    EXPECT_EQ(Asked, C.Asked);
    EXPECT_EQ(G->RowCount(), C.Rows);
    EXPECT_EQ(G->Cells(1, 4), Text(1, 4));
  }
}

// Rows leaving the display without their real indexes changing (hidden into
// the store, moved) take the marks of the rows kept by display row along;
// a moved row comes back unmarked. Persistent marks are kept by real row.
TEST(Structure, RowMarksFollowRowsTakenFromTheDisplay)
{
  struct TCase {
    const char* Name;
    bool Persistent;
    std::vector<int32_t> Marked; // display rows marked before
    std::function<void(TZurEvoderOzod&)> Op;
    const char* MarkedAfter; // texts of the rows marked afterwards
  };
  const auto HideRow2 = [](TZurEvoderOzod& G) { G.HideRowsEx(2, 2); };
  const std::vector<TCase> Cases = {
      {"hidden into the store", false, {3, 5}, HideRow2, "r3 r5"},
      {"hidden into the store, persistent marks", true, {3, 5}, HideRow2, "r3 r5"},
      {"a block moved down", false, {2, 5, 7}, [](TZurEvoderOzod& G) { G.MoveRows(2, 6, 2); }, "r5 r7"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(2);
    G->SetRowCount(8);
    for (int32_t R = 0; R < 8; ++R)
      G->SetCells(0, R, Text(0, R).left(2));
    G->MouseActions()->SetDisjunctRowSelect(true);
    G->MouseActions()->SetRowSelectPersistent(C.Persistent);
    for (const int32_t R : C.Marked)
      G->SetRowSelect(R, true);
    C.Op(*G);
    std::string Marked;
    for (int32_t R = G->FixedRows(); R < G->RowCount(); ++R)
      if (G->RowSelect(C.Persistent ? G->RealRowIndex(R) : R))
        Marked += (Marked.empty() ? "" : " ") + G->Cells(0, R).toStdString();
    EXPECT_EQ(Marked, C.MarkedAfter);
  }
}

// RemoveRows selects the current cell again before the rows go, so that
// OnSelectCell sees it (a grid on a form: a grid without a parent selects
// without asking).
TEST(Structure, RemovingRowsSelectsTheCurrentCellAgain)
{
  struct TCase {
    const char* Name;
    int32_t From, Count;
  };
  const std::vector<TCase> Cases = {
      {"rows below the current one", 5, 2},
      {"the current row among them", 2, 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EnsureQtApplication();
    TForm Form(nullptr);
    auto* G = new TZurEvoderOzod(&Form);
    G->SetParent(&Form);
    G->SetColCount(4);
    G->SetRowCount(8);
    G->FocusCell(2, 3);
    std::vector<TPos> Asked;
    G->OnSelectCell = [&](TObject*, int32_t ACol, int32_t ARow, bool&) { Asked.push_back(TPos{ACol, ARow}); };
    G->RemoveRows(C.From, C.Count);
    EXPECT_EQ(Asked, (std::vector<TPos>{TPos{2, 3}}));
    EXPECT_EQ(G->RowCount(), 8 - C.Count);
  }
}

// With a filter active the rows go from the unfiltered grid: two rows from
// the real row behind the shown one, a filtered-out row among them; the
// filter then applies again.
TEST(Structure, RemovingRowsUnderAFilterTakesConsecutiveRealRows)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(2);
  G->SetRowCount(7);
  const char* Texts[] = {"head", "a1", "b2", "a3", "a4", "b5", "a6"};
  for (int32_t R = 0; R < 7; ++R)
    G->SetCells(1, R, QString::fromLatin1(Texts[R]));
  TFilterData* F = G->Filter()->Add();
  F->SetColumn(1);
  F->SetCondition(QStringLiteral("a*"));
  G->SetFilterActive(true);
  const auto Shown = [&] {
    std::string S;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      S += (S.empty() ? "" : " ") + G->Cells(1, R).toStdString();
    return S;
  };
  ASSERT_EQ(Shown(), "a1 a3 a4 a6");
  G->RemoveRows(1, 2);
  EXPECT_TRUE(G->FilterActive());
  EXPECT_EQ(Shown(), "a3 a4 a6");
  G->SetFilterActive(false);
  EXPECT_EQ(Shown(), "a3 a4 b5 a6");
}

// A shrunk count leaves the texts and records of the rows past it in the
// store. Removing rows empties the rows from the old count to RCount rows
// past it, so a count raised again shows none of them there; a row
// further out keeps its text.
TEST(Structure, RemovingRowsEmptiesTheRowsJustPastTheOldCount)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(3);
  G->SetRowCount(10);
  for (int32_t R = 0; R < 10; ++R)
    G->SetCells(1, R, Text(1, R).left(2));
  G->GetCellProperties(2, 7)->SetBrushColor(clRed);
  G->SetRowCount(6);
  G->RemoveRows(2, 2);
  ASSERT_EQ(G->RowCount(), 4);
  G->SetRowCount(10);
  std::string Column;
  for (int32_t R = 0; R < 10; ++R)
    Column += (R ? " " : "") + (G->Cells(1, R).isEmpty() ? std::string(".") : G->Cells(1, R).toStdString());
  EXPECT_EQ(Column, "r0 r1 r4 r5 . . . . . r9");
  EXPECT_FALSE(G->HasCellProperties(2, 7));
}

// Removing every column leaves the one blank column the framework keeps,
// whether the columns go at once or by selection.
TEST(Structure, RemovingEveryColumnLeavesOneBlankColumn)
{
  const std::vector<std::pair<const char*, std::function<void(TZurEvoderOzod&)>>> Removals = {
      {"RemoveCols", [](TZurEvoderOzod& G) { G.RemoveCols(0, 4); }},
      {"RemoveUnSelectedCols",
       [](TZurEvoderOzod& G) {
         G.MouseActions()->SetDisjunctColSelect(true);
         G.RemoveUnSelectedCols();
       }},
  };
  for (const auto& [Name, Remove] : Removals) {
    SCOPED_TRACE(Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(4);
    G->SetRowCount(3);
    G->SetFixedCols(0);
    for (int32_t R = 0; R < 3; ++R)
      for (int32_t C = 0; C < 4; ++C)
        G->SetCells(C, R, Text(C, R));
    Remove(*G);
    EXPECT_EQ(G->ColCount(), 1);
    for (int32_t R = 0; R < 3; ++R)
      EXPECT_TRUE(G->Cells(0, R).isEmpty()) << R;
  }
}
