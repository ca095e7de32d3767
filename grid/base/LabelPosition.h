#pragma once
// Where an edit control of the grid library places its attached label,
// relative to itself. The combo box knows the first thirteen; the
// drop-down edits all fifteen.
#include <cstdint>

class TControl;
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

// Text height of "0" in a Size-point font at PixelsPerInch.
int32_t FontHeightAtDpi(int32_t PixelsPerInch, int32_t Size);
// Pixels per inch of the monitor the form of Control is on; 0 when
// Control has no form.
int32_t FormPixelsPerInch(const TControl* Control);
// How much a label font designed at 96 pixels per inch grows where Control
// is shown: 1 at 96 pixels per inch; else the ratio of a 9-point font's
// height at the resolution of the monitor its form is on (the primary
// screen's horizontal one without a form, or with a form not Scaled) to
// its height at 96.
float CalculateDPIScale(const TControl* Control);
