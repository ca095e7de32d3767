#pragma once
// The cells the file writers save: the grid's save range (fixed cells by
// SaveFixedCells, SaveFixedCols and SaveFixedRows) with, when
// SaveHiddenCells is on, the hidden columns after the shown ones, and the
// store column each saved column reads. Taken once per export; the grid
// must not change shape while it is in use. Main thread only.
#include "rtl/Types.h"

class TZurEvoderOzod;

class TGridSaveRange {
public:
  explicit TGridSaveRange(TZurEvoderOzod& AGrid);

  // The hidden columns saved after the shown ones (0 unless SaveHiddenCells).
  int32_t Hidden;
  // Saved columns and rows, both ends included.
  int32_t FirstCol, LastCol, FirstRow, LastRow;

  // The store column of saved column C.
  int32_t StoreCol(int32_t C) const;
  // The save text (SaveCell) of saved column C in row R.
  String Text(int32_t C, int32_t R) const;

private:
  TZurEvoderOzod& Grid;
  // The row the last text was read from.
  mutable int32_t FRowReached = -1;
};
