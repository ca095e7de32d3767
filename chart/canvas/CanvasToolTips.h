#pragma once
// What a canvas that exports a chart (to a page with live elements, say)
// may offer besides drawing: it keeps a tool tip per named element, to show
// when the reader points at it. The chart canvases of this library offer
// none; a chart element asks the canvas for it (TZuzCanvas::ToolTips) and
// draws as usual when the answer is nullptr.
#include "rtl/Types.h"

class ICanvasToolTips {
public:
  virtual ~ICanvasToolTips() = default;
  // Element names the drawn element the tip belongs to; Text is the tip.
  virtual void AddToolTip(const String& Element, const String& Text) = 0;
};
