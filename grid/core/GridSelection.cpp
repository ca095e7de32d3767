// Reading what is selected (GridSelection.h): the rectangle, or the cells,
// rows and columns picked one by one.
#include "grid/core/GridSelection.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"

#include <algorithm>
#include <cstdlib>

// The host is asked for its base grid once, here, and both references are kept, so the host and
// that grid must outlive this object.
TGridSelection::TGridSelection(IGridSelectionHost& AHost) : H(AHost), G(AHost.SelectionGrid()) {}

// In rectangle mode counting also refills the cell list. SelectedCell reads only that list, so
// call this first when enumerating by index, and again after the rectangle changes.
int32_t TGridSelection::SelectedCellsCount()
{
  std::vector<TGridCoord>& Cells = H.SelectedCellList();
  if (H.MouseActions()->DisjunctCellSelect())
    return static_cast<int32_t>(Cells.size());
  Cells.clear();
  const TGridRect S = G.Selection();
  // A one-cell rectangle reports the cursor cell. Otherwise cells go in column by column: columns
  // 2 to 3 and rows 1 to 2 give (2,1), (2,2), (3,1), (3,2).
  if (S.Left == S.Right && S.Top == S.Bottom) {
    Cells.push_back(TGridCoord{G.Col(), G.Row()});
  } else {
    // Each cell of the rectangle comes once: no look-up for one already in.
    for (int32_t C = std::min(S.Left, S.Right); C <= std::max(S.Left, S.Right); ++C)
      for (int32_t R = std::min(S.Top, S.Bottom); R <= std::max(S.Top, S.Bottom); ++R)
        Cells.push_back(TGridCoord{C, R});
  }
  return static_cast<int32_t>(Cells.size());
}

TGridCoord TGridSelection::SelectedCell(int32_t Index) const
{
  const std::vector<TGridCoord>& Cells = H.SelectedCellList();
  if (Index < 0 || Index >= static_cast<int32_t>(Cells.size()))
    return TGridCoord{-1, -1};
  return Cells[static_cast<size_t>(Index)];
}

bool TGridSelection::SelectedCells(int32_t ACol, int32_t ARow) const
{
  if (H.MouseActions()->DisjunctCellSelect())
    return H.SelectedCellIndex(ACol, ARow) >= 0;
  // Tested against the current rectangle, because the list holds only what the last count put
  // there. Min and max accept corners in either order.
  const TGridRect S = G.Selection();
  return ACol >= std::min(S.Left, S.Right) && ACol <= std::max(S.Left, S.Right) && ARow >= std::min(S.Top, S.Bottom) &&
         ARow <= std::max(S.Top, S.Bottom);
}

void TGridSelection::SetSelectedCells(int32_t ACol, int32_t ARow, bool Value)
{
  std::vector<TGridCoord>& Cells = H.SelectedCellList();
  // Adding a cell already listed or removing an absent one changes nothing and repaints nothing.
  const int32_t I = H.SelectedCellIndex(ACol, ARow);
  if (Value && I < 0) {
    Cells.push_back(TGridCoord{ACol, ARow});
    G.RepaintCell(ACol, ARow);
  } else if (!Value && I >= 0) {
    Cells.erase(Cells.begin() + I);
    G.RepaintCell(ACol, ARow);
  }
}

void TGridSelection::ClearSelectedCells()
{
  std::vector<TGridCoord>& Cells = H.SelectedCellList();
  // Shrinks the rectangle to the first cell past the fixed columns and rows.
  G.SetSelection(TGridRect{H.FixedCols(), H.FixedRows(), H.FixedCols(), H.FixedRows()});
  Cells.clear();
  G.Invalidate();
}

int32_t TGridSelection::SelectedColCount()
{
  if (H.MouseActions()->DisjunctColSelect())
    return H.ColSelectCount();
  const TGridRect S = G.Selection();
  // CellSpan holds the columns beyond the first: Left 2, span 2 and Right 3 give 3 columns, not 2.
  if (G.IsMergedCell(S.Left, S.Top) && S.Right < S.Left + G.CellSpan(S.Left, S.Top).X)
    return G.CellSpan(S.Left, S.Top).X + 1;
  if (G.IsMergedCell(S.Right, S.Top))
    return std::abs(S.Left - S.Right) + G.CellSpan(S.Right, S.Top).X + 1;
  return std::abs(S.Left - S.Right) + 1;
}

int32_t TGridSelection::SelectedRowCount()
{
  if (H.MouseActions()->DisjunctRowSelect())
    return H.SelectedRows()->Count();
  if (H.IsSelectionHidden())
    return 0;
  // A copy, so the footer cut leaves the grid's selection alone. With 10 rows and 1 footer row,
  // Bottom 9 becomes 8.
  TGridRect S = G.Selection();
  // Fixed footer rows are not data a selection can hold.
  if (H.FixedFooters() > 0 && !H.FloatingFooterVisible() && S.Bottom > G.RowCount() - H.FixedFooters() - 1)
    S.Bottom = G.RowCount() - H.FixedFooters() - 1;
  if (G.IsMergedCell(S.Left, S.Top) && S.Bottom < S.Top + G.CellSpan(S.Left, S.Top).Y)
    return G.CellSpan(S.Left, S.Top).Y + 1;
  if (G.IsMergedCell(S.Left, S.Bottom))
    return std::abs(S.Top - S.Bottom) + G.CellSpan(S.Left, S.Bottom).Y + 1;
  return std::abs(S.Top - S.Bottom) + 1;
}

int32_t TGridSelection::SelectedRow(int32_t Index)
{
  if (H.MouseActions()->DisjunctRowSelect())
    return Index >= 0 && Index < H.SelectedRows()->Count() ? H.SelectedRows()->GetInteger(Index) : -1;
  const TGridRect S = G.Selection();
  // For rows 3 to 5, Index 2 gives 5 and Index 3 gives -1.
  const int32_t R = std::min(S.Top, S.Bottom) + Index;
  return Index >= 0 && R <= std::max(S.Top, S.Bottom) ? R : -1;
}
