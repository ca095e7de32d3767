#pragma once
// What a canvas that exports a chart (to a page with live elements, say)
// may offer besides drawing: it draws a hyperlink itself, as a link its
// reader can follow. The chart canvases of this library offer none; a chart
// element asks the canvas for it (TZuzCanvas::Hyperlinks) and draws as
// usual when the answer is nullptr.
#include "rtl/Types.h"

#include <cstdint>

class ICanvasHyperlinks {
public:
  virtual ~ICanvasHyperlinks() = default;
  // Draws Text as a link to URL with its left-top corner at (Left, Top)
  // (pixels), in the canvas's current font; Hint is what the reader sees
  // while pointing at it.
  virtual void AddHyperlink(int32_t Left, int32_t Top, const String& Hint, const String& URL, const String& Text) = 0;
};
