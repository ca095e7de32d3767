#pragma once
// Whether a mouse position falls in a rectangle: the right and bottom edges
// belong to the next rectangle, as a cell's do to its neighbour.
#include "platform/GraphicsTypes.h"

#include <cstdint>

inline bool PointInRect(const TRect& R, int32_t X, int32_t Y)
{
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

inline bool PointInRect(const TPoint& P, const TRect& R) { return PointInRect(R, P.X, P.Y); }
