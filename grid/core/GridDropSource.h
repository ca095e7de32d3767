#pragma once
// The grid's drop source: what a drag of cells or of a column out of the
// grid tells the grid while it runs. For now the grid only needs the drag's
// end and its answers, which the base keeps.
#include "grid/base/ZogDragDrop.h"

class TZurEvoderOzod;

class TGridDropSource : public zogdd::TZOGDropSource {
public:
  explicit TGridDropSource(TZurEvoderOzod* Grid) : FGrid(Grid) {}
  TZurEvoderOzod* Grid() const { return FGrid; }

private:
  TZurEvoderOzod* FGrid;
};
