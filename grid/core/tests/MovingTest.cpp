// Moved columns and rows take along what the grid keeps per column and row:
// widths and heights, hidden columns and rows, the sort column and index
// list, the current column; synchronised grids move once each.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Cell (c, r) holds "<letter of r><c>"; column c is 40 + c pixels wide.
std::unique_ptr<TZurEvoderOzod> MovingGrid(int32_t Cols, int32_t Rows)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(Cols);
  G->SetRowCount(Rows);
  for (int32_t C = 0; C < Cols; ++C)
    G->SetColWidths(C, 40 + C);
  for (int32_t R = 0; R < Rows; ++R)
    for (int32_t C = 0; C < Cols; ++C)
      G->SetCells(C, R, QString(QChar(u'a' + R)) + QString::number(C));
  return G;
}

// The texts row R shows (cells are kept by real column).
std::string RowText(TZurEvoderOzod& G, int32_t R)
{
  std::string T;
  for (int32_t C = 0; C < G.ColCount(); ++C)
    T += (C ? " " : "") + S(G.Cells(G.RemapCol(C), R));
  return T;
}

} // namespace

TEST(Moving, TheSortColumnFollowsTheMovedColumn)
{
  struct TCase {
    int32_t From, To, Sort, Expected;
  };
  const std::vector<TCase> Cases = {
      {2, 5, 5, 4}, {2, 5, 2, 5}, {2, 5, 6, 6}, {2, 5, 3, 2}, {5, 2, 2, 3}, {5, 2, 5, 2}, {5, 2, 1, 1}, {5, 2, 4, 5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(N(C.From) + "->" + N(C.To) + " sort " + N(C.Sort));
    auto G = MovingGrid(8, 3);
    G->SortSettings()->SetColumn(C.Sort);
    G->MoveColumn(C.From, C.To);
    EXPECT_EQ(G->SortSettings()->Column(), C.Expected);
  }
}

TEST(Moving, IndexSortEntriesKeepTheirDirection)
{
  auto G = MovingGrid(8, 3);
  G->SortSettings()->SetIndexShow(true);
  G->SortIndexes()->AddIndex(3, false);
  G->SortIndexes()->AddIndex(6, true);
  G->SortIndexes()->AddIndex(1, false);
  G->MoveColumn(2, 5);
  EXPECT_EQ(G->SortIndexes()->SortColumns(0), 2);
  EXPECT_FALSE(G->SortIndexes()->SortDirections(0));
  EXPECT_EQ(G->SortIndexes()->SortColumns(1), 6);
  EXPECT_TRUE(G->SortIndexes()->SortDirections(1));
  EXPECT_EQ(G->SortIndexes()->SortColumns(2), 1);
  EXPECT_FALSE(G->SortIndexes()->SortDirections(2));
  // Without the index list shown it stays as it was.
  G->SortSettings()->SetIndexShow(false);
  G->MoveColumn(1, 4);
  EXPECT_EQ(G->SortIndexes()->SortColumns(2), 1);
}

TEST(Moving, WidthsTextsAndTheCurrentColumnMoveWithTheColumn)
{
  for (const bool Enh : {true, false}) {
    SCOPED_TRACE(Enh ? "enhanced moving" : "plain moving");
    auto G = MovingGrid(6, 4);
    G->SetEnhRowColMove(Enh);
    G->SetCol(2);
    G->MoveColumn(2, 4);
    EXPECT_EQ(RowText(*G, 1), "b0 b1 b3 b4 b2 b5");
    EXPECT_EQ(Widths(*G), (std::vector<int32_t>{40, 41, 43, 44, 42, 45}));
    EXPECT_EQ(G->Col(), 4);
    EXPECT_EQ(G->EnhRowColMove(), Enh);
    G->SetCol(3);
    G->MoveColumn(4, 1); // the current column is pushed one on
    EXPECT_EQ(G->Col(), 4);
    EXPECT_EQ(RowText(*G, 1), "b0 b2 b1 b3 b4 b5");
  }
}

TEST(Moving, HandlersSeeTheOldSortColumnAndTheMovedHeights)
{
  auto G = MovingGrid(6, 6);
  G->SortSettings()->SetColumn(2);
  int32_t SortSeen = -1;
  G->OnColumnMoved = [&](TObject*, int32_t, int32_t) { SortSeen = G->SortSettings()->Column(); };
  G->MoveColumn(2, 4);
  EXPECT_EQ(SortSeen, 2);
  EXPECT_EQ(G->SortSettings()->Column(), 4);

  G->SetRowHeights(1, 50);
  std::vector<int32_t> Seen;
  G->OnRowMoved = [&](TObject*, int32_t From, int32_t To) { Seen = {From, To, G->RowHeights(3), G->RowHeights(1)}; };
  G->MoveRow(1, 3);
  EXPECT_EQ(Seen, (std::vector<int32_t>{1, 3, 50, G->DefaultRowHeight()}));
  EXPECT_EQ(S(G->Cells(0, 3)), "b0");
}

TEST(Moving, NoRowMovesOntoAFooterInTheLastRow)
{
  auto G = MovingGrid(4, 6);
  G->FloatingFooter()->SetVisible(true);
  int32_t Events = 0;
  G->OnRowMoved = [&](TObject*, int32_t, int32_t) { ++Events; };
  G->MoveRow(2, 5);
  EXPECT_EQ(Events, 0);
  for (int32_t R = 0; R < 6; ++R)
    EXPECT_EQ(S(G->Cells(0, R)), std::string(1, char('a' + R)) + "0");
  // Another row is a move as any.
  G->MoveRow(2, 4);
  EXPECT_EQ(Events, 1);
  EXPECT_EQ(S(G->Cells(0, 4)), "c0");
  // A footer that previews columns does not take the last row.
  G->FloatingFooter()->SetFooterStyle(fsColumnPreview);
  G->MoveRow(1, 5);
  EXPECT_EQ(Events, 2);
  EXPECT_EQ(S(G->Cells(0, 5)), "b0");
}

TEST(Moving, HiddenColumnsAndRowsStayAlignedWhenShownAgain)
{
  auto G = MovingGrid(7, 6);
  G->HideColumn(2);
  G->HideRow(3);
  G->SortSettings()->SetColumn(5);
  std::vector<int32_t> Event;
  G->OnColumnMoved = [&](TObject*, int32_t From, int32_t To) { Event = {From, To}; };
  // Display 1 is real 1, display 4 is real 5.
  G->MoveColumn(1, 4);
  EXPECT_EQ(Event, (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(G->SortSettings()->Column(), 4);
  EXPECT_EQ(RowText(*G, 1), "b0 b3 b4 b5 b1 b6");
  G->UnHideRow(3);
  G->UnHideColumnsAll();
  EXPECT_EQ(G->ColCount(), 7);
  for (int32_t R = 0; R < 6; ++R) {
    SCOPED_TRACE(R);
    const std::string L(1, char('a' + R));
    EXPECT_EQ(RowText(*G, R), L + "0 " + L + "2 " + L + "3 " + L + "4 " + L + "5 " + L + "1 " + L + "6");
  }
  // The hidden column kept its width, the moved one took its own along.
  EXPECT_EQ(G->ColWidths(1), 42);
  EXPECT_EQ(G->ColWidths(5), 41);
}

TEST(Moving, SynchronisedGridsMoveOnceEach)
{
  auto A = MovingGrid(6, 3);
  auto B = MovingGrid(6, 3);
  A->SyncGrid()->SetGrid(B.get());
  B->SyncGrid()->SetGrid(A.get());
  for (auto* G : {A.get(), B.get()}) {
    G->SyncGrid()->SetMoveColumn(true);
    G->SyncGrid()->SetMoveRow(true);
  }
  int32_t MovesA = 0, MovesB = 0;
  A->OnColumnMoved = [&](TObject*, int32_t, int32_t) { ++MovesA; };
  B->OnColumnMoved = [&](TObject*, int32_t, int32_t) { ++MovesB; };
  A->MoveColumn(1, 3);
  EXPECT_EQ(MovesA, 1);
  EXPECT_EQ(MovesB, 1);
  EXPECT_EQ(RowText(*A, 1), "b0 b2 b3 b1 b4 b5");
  EXPECT_EQ(RowText(*B, 1), RowText(*A, 1));
  B->MoveColumn(0, 5);
  EXPECT_EQ(MovesA, 2);
  EXPECT_EQ(MovesB, 2);
  EXPECT_EQ(RowText(*A, 1), RowText(*B, 1));
  B->MoveRow(0, 2);
  EXPECT_EQ(S(A->Cells(1, 2)), "a3");
  EXPECT_EQ(S(B->Cells(1, 2)), "a3");
  // Without the switch the other grid stays.
  A->SyncGrid()->SetMoveRow(false);
  A->MoveRow(2, 0);
  EXPECT_EQ(S(A->Cells(1, 0)), "a3");
  EXPECT_EQ(S(B->Cells(1, 2)), "a3");
  A->SyncGrid()->SetGrid(nullptr);
  B->SyncGrid()->SetGrid(nullptr);
}

// A row move takes the heights along only in enhanced moving and leaves the
// current row where it was, wherever the moved row came from or went to.
TEST(Moving, ARowMoveLeavesTheCurrentRowAndMovesHeightsOnlyWhenEnhanced)
{
  struct TCase {
    const char* What;
    bool Enh;
    int32_t Current, From, To;
    int32_t TallAfter; // where the 50-pixel row (row From before) stands
  };
  const TCase Cases[] = {
      {"enhanced, the current row moved down", true, 1, 1, 3, 3},
      {"enhanced, a row moved over the current row", true, 2, 1, 3, 3},
      {"enhanced, moved up onto the current row", true, 2, 4, 2, 2},
      {"plain, the current row moved down", false, 1, 1, 3, 1},
      {"plain, moved up onto the current row", false, 2, 4, 2, 4},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    auto G = MovingGrid(4, 6);
    G->SetEnhRowColMove(C.Enh);
    G->SetRowHeights(C.From, 50);
    G->SetRow(C.Current);
    G->MoveRow(C.From, C.To);
    EXPECT_EQ(G->Row(), C.Current);
    EXPECT_EQ(G->RowHeights(C.TallAfter), 50);
    EXPECT_EQ(S(G->Cells(0, C.To)), std::string(1, char('a' + C.From)) + "0");
  }
}
