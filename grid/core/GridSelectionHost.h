#pragma once
// IGridSelectionHost: what the reading of a grid's selection (TGridSelection,
// GridSelection.h) needs from its grid. The grid implements it, privately,
// and hands itself to the part it makes; the grid's own members of the same
// names implement most operations.
//
// Columns are display columns, rows display rows. Main thread only.
#include "platform/GridTypes.h"

#include <cstdint>
#include <vector>

class TBaseGrid;
class TIntList;
class TMouseActions;

class IGridSelectionHost {
public:
  // The grid as its base grid: its selection rectangle, cursor, sizes,
  // merged ranges and painting, for the members the grid does not redefine.
  virtual TBaseGrid& SelectionGrid() = 0;
  // Which of the disjunct selections are on.
  virtual TMouseActions* MouseActions() const = 0;
  // The fixed rows and columns as the grid counts them (at least one while
  // FixedRowAlways or FixedColAlways), and the footer rows.
  virtual int32_t FixedRows() const = 0;
  virtual int32_t FixedCols() const = 0;
  virtual int32_t FixedFooters() const = 0;
  virtual bool FloatingFooterVisible() const = 0;
  // The selection is parked and paints nothing.
  virtual bool IsSelectionHidden() const = 0;

  // ---- The disjunct selections, which the mouse and the keys also pick -----------
  // The cells picked one by one, in the order picked, and where a cell
  // stands among them (-1: not picked).
  virtual std::vector<TGridCoord>& SelectedCellList() = 0;
  virtual int32_t SelectedCellIndex(int32_t ACol, int32_t ARow) const = 0;
  // The rows picked one by one, in the order picked; the count of columns.
  virtual TIntList* SelectedRows() const = 0;
  virtual int32_t ColSelectCount() = 0;

protected:
  ~IGridSelectionHost() = default;
};
