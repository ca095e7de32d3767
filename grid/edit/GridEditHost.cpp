/*
 * Implements focusing the grid and advancing across a row once for all grids, on top of the host's
 * virtual methods.
 */
#include "grid/edit/GridEditHost.h"

#include "grid/base/GridBehaviour.h"
#include "platform/Grids.h"

#include <QScopeGuard>

TGridEditHost::~TGridEditHost() = default;

void TGridEditHost::FocusEditGrid()
{
  TCustomGrid* G = EditGrid();
  if (G->CanFocus())
    G->SetFocus();
}

void TGridEditHost::AdvanceEditAcross(int32_t ACol, int32_t ARow, bool Right, bool KeepInRow)
{
  TNavigation* Nav = Navigation();
  const TAdvanceDirection Saved = Nav->AdvanceDirection();
  if (!KeepInRow || (Saved != adLeftRight && Saved != adLeftRightInRow))
    Nav->SetAdvanceDirection(adLeftRight);
  // Runs on leaving the scope, so the saved direction returns even if AdvanceEdit throws.
  const auto Restore = qScopeGuard([&] { Nav->SetAdvanceDirection(Saved); });
  AdvanceEdit(ACol, ARow, true, false, Right, true, true);
}
