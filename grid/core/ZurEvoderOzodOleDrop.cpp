// The grid as a drop target: its registration for drags over its window
// and the indicators that show where a drag would drop.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridWindows.h"
#include "grid/base/ZogDragDrop.h"
#include "grid/core/GridDropTarget.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"

// Registers the grid's window as a drop target or withdraws it, but not in the designer. An old
// registration is revoked before its target object is freed, and a new target gets its accept
// switches before it is registered, so the first drag finds it ready.
void TZurEvoderOzod::OleDropTargetChanged(bool Value)
{
  if (ComponentState() & csDesigning)
    return;
  if (FOleDropRegistered) {
    zogdd::RevokeDragDrop(Handle());
    FOleDropRegistered = false;
  }
  FGridDropTarget.reset();
  if (!Value)
    return;
  FGridDropTarget = std::make_unique<TGridDropTarget>(this);
  TakeOleAcceptSwitches();
  zogdd::RegisterDragDrop(Handle(), FGridDropTarget.get());
  FOleDropRegistered = true;
}

void TZurEvoderOzod::TakeOleAcceptSwitches()
{
  // The target exists only while dropping is on. Switches changed in the meantime are picked up
  // when OleDropTargetChanged makes the next target.
  if (!FGridDropTarget)
    return;
  FGridDropTarget->SetAcceptFiles(FDragDropSettings->OleAcceptFiles());
  FGridDropTarget->SetAcceptText(FDragDropSettings->OleAcceptText());
  FGridDropTarget->SetAcceptURLs(FDragDropSettings->OleAcceptURLs());
}

TArrowWindow* TZurEvoderOzod::ArwL() { return MoveArrow(arrLeft); }
TArrowWindow* TZurEvoderOzod::ArwD() { return MoveArrow(arrDown); }
TArrowWindow* TZurEvoderOzod::ArwU() { return MoveArrow(arrUp); }
TArrowWindow* TZurEvoderOzod::ArwR() { return MoveArrow(arrRight); }
