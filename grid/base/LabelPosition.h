#pragma once
// Where an edit control of the grid library places its attached label,
// relative to itself. The combo box knows the first thirteen; the
// drop-down edits all fifteen.
#include <cstdint>

class TEnumInfo;
struct TPoint;
struct TRect;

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

// The names forms write for a label position.
extern const TEnumInfo LabelPositionInfo;

// The top-left corner of a LabelW x LabelH label at Position beside a
// control occupying Bounds, Margin pixels away from it. A label left of the
// control keeps TextW pixels clear of it; a label centred on the control's
// height leaves out the bottom Inset pixels (a border the control draws).
TPoint LabelPlace(TLabelPosition Position, const TRect& Bounds, int32_t LabelW, int32_t LabelH, int32_t TextW,
                  int32_t Margin, int32_t Inset = 0);
