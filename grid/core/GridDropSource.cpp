/*
 * Ties a running drag to its grid. The source registers itself in the grid's FActiveDropSource,
 * which the drop target reads to tell the grid's own drag from another's, and moves the drag
 * picture along with the mouse.
 */
#include "grid/core/GridDropSource.h"

#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Controls.h"

TGridDropSource::TGridDropSource(TZurEvoderOzod* Grid) : FGrid(Grid) { FGrid->FActiveDropSource = this; }

TGridDropSource::~TGridDropSource()
{
  // Another source may hold the slot by now; its registration must survive this one's end.
  if (FGrid->FActiveDropSource == this)
    FGrid->FActiveDropSource = nullptr;
}

void TGridDropSource::DragDropStop()
{
  TZOGDropSource::DragDropStop();
  if (FGrid->DragDropSettings()->ShowCells() && FGrid->MoveForm())
    FGrid->MoveForm()->Hide();
}

void TGridDropSource::CurrentEffect(int32_t Effect)
{
  if (Effect == zogdd::DROPEFFECT_COPY || Effect == zogdd::DROPEFFECT_MOVE)
    FLastEffect = Effect;
}

void TGridDropSource::QueryDrag()
{
  const TPoint Cursor = MouseCursorPos();
  if (!FGrid->DragDropSettings()->ShowCells()) {
    // The button is a child of the grid: its place is in client terms.
    THeaderDragButton* B = FGrid->MoveButton();
    const TPoint P = FGrid->ScreenToClient(Cursor);
    // Raised by its own height, the button ends at the pointer.
    B->SetBounds(P.X, P.Y - B->Height(), B->Width(), B->Height());
  } else if (TNoActiveForm* F = FGrid->MoveForm()) {
    F->SetBounds(FGrid->DragPictureLeft(Cursor.X + 4), Cursor.Y + 4, F->Width(), F->Height());
  }
}
