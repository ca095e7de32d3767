#include "grid/core/GridSaveRange.h"

#include "grid/core/ZurEvoderOzod.h"
#include "platform/StringGridCells.h"

TGridSaveRange::TGridSaveRange(TZurEvoderOzod& AGrid)
    : Hidden(AGrid.SaveHiddenCells() ? AGrid.NumHiddenColumns() : 0), FirstCol(AGrid.GetSaveStartCol()),
      LastCol(AGrid.GetSaveEndCol() + Hidden), FirstRow(AGrid.GetSaveStartRow()), LastRow(AGrid.GetSaveEndRow()),
      Grid(AGrid)
{
}

int32_t TGridSaveRange::StoreCol(int32_t C) const { return Grid.SaveHiddenCells() ? C : Grid.RealColIndex(C); }

String TGridSaveRange::Text(int32_t C, int32_t R) const
{
  // The writers read row after row: the rows just ahead are fetched as
  // each one begins, so that the cells are in the cache when read.
  if (R != FRowReached) {
    FRowReached = R;
    Grid.CellStore().Prefetch(R);
  }
  return Grid.SaveCell(StoreCol(C), R);
}
