#pragma once
// Where an edit control of the grid library places its attached label,
// relative to itself. The combo box knows the first thirteen; the
// drop-down edits all fifteen.
#include <cstdint>

enum TLabelPosition : uint8_t {
  lpLeftTop,
  lpLeftCenter,
  lpLeftBottom,
  lpTopLeft,
  lpBottomLeft,
  lpLeftTopLeft,
  lpLeftCenterLeft,
  lpLeftBottomLeft,
  lpTopCenter,
  lpBottomCenter,
  lpRightTop,
  lpRightCenter,
  lpRighBottom,
  lpTopRight,
  lpBottomRight
};
