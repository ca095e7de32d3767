#pragma once
// Scroll bars in the looks of the common controls' flat scroll bars, for
// the grid's own bars. Standard: the platform style's bar. Flat: a track
// in the bar's background colour, the arrow buttons and the thumb as flat
// button-face boxes with a one-pixel shadow outline and no bevel. Encarta:
// flat, with the button or thumb under the mouse raised (light top and
// left edges, dark bottom and right ones) and a pressed one sunk. The flat
// looks take a width of their own: the vertical bar's width, the
// horizontal bar's height. Where the parts lie is the platform style's, so
// that what is drawn is what the mouse hits.
//
// Main thread only.
#include "platform/GraphicsTypes.h"

#include <cstdint>

class QScrollBar;
class QWidget;

enum TScrollBarLook : uint8_t { sblStandard, sblFlat, sblEncarta };

// A bar that can take the looks (standard until told otherwise).
QScrollBar* NewLookScrollBar(bool Vertical, QWidget* Parent);
// Back: the track's colour (clNone: the system's scroll bar colour);
// Width in pixels (0 or less: the standard width). A bar that was not made
// by NewLookScrollBar is left as it is.
void SetScrollBarLook(QScrollBar* Bar, TScrollBarLook Look, TColor Back, int32_t Width);
