// edCustom cells: the grid's editor link (the cell editors drive the
// application's editor through it); the grid's version and the column
// dragged out of a column chooser.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/EditLink.h"

void TZurEvoderOzod::SetEditLink(TEditLink* Value)
{
  FEditLink = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TZurEvoderOzod::LinkToGrid(TEditLink& Link) { Link.SetGrid(this); }

// ---------------------------------------------------------------- version and column drags

int32_t TZurEvoderOzod::GetVersionNr()
{
  constexpr int32_t Major = 8, Minor = 4, Release = 0, Build = 3;
  return (Major << 24) + (Minor << 16) + (Release << 8) + Build;
}

String TZurEvoderOzod::GetVersionString()
{
  const auto V = static_cast<uint32_t>(GetVersionNr());
  return QStringLiteral("%1.%2.%3.%4 Sep, 2018").arg(V >> 24).arg((V >> 16) & 0xFF).arg((V >> 8) & 0xFF).arg(V & 0xFF);
}

void TZurEvoderOzod::BandsChanged(TObject*) { Invalidate(); }

void TZurEvoderOzod::OleColumnDragStart(int32_t ACol, int32_t AIndex, TObject* AList)
{
  FOleDragCol = ACol;
  FOleDragIndex = AIndex;
  FOleDragList = AList;
}
