#pragma once
// The grid's drop source: what a drag of cells or of a column out of the
// grid shows while it runs (the header button or the floating copy of the
// cells follows the mouse) and the last copy or move effect a target
// answered. Main thread only.
#include "grid/base/ZogDragDrop.h"

class TZurEvoderOzod;

class TGridDropSource : public zogdd::TZOGDropSource {
public:
  // The grid knows its drag runs while the source lives: a column it
  // drops on itself is its own.
  explicit TGridDropSource(TZurEvoderOzod* Grid);
  ~TGridDropSource() override;
  TZurEvoderOzod* Grid() const { return FGrid; }
  // The last copy (1) or move (2) effect the drag saw; 0 before any.
  int32_t LastEffect() const { return FLastEffect; }

protected:
  // The floating copy of the cells goes away with the drag's end.
  void DragDropStop() override;
  // Keeps copy and move; other effects leave LastEffect as it was.
  void CurrentEffect(int32_t Effect) override;
  void QueryDrag() override;

private:
  TZurEvoderOzod* FGrid;
  int32_t FLastEffect = 0;
};
