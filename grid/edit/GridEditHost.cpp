#include "grid/edit/GridEditHost.h"

#include "platform/Grids.h"

TGridEditHost::~TGridEditHost() = default;

void TGridEditHost::FocusEditGrid()
{
  TCustomGrid* G = EditGrid();
  if (G->CanFocus())
    G->SetFocus();
}
