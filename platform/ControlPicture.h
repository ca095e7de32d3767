#pragma once
// A control painted somewhere else than on its own window: onto any canvas,
// as it would show itself, with its top-left corner at (X, Y). Works for
// hidden controls too (a chart paints a grid it keeps out of sight).
// Main thread only.
#include <cstdint>

class TCanvas;
class TWinControl;

void PaintControlTo(TWinControl* Control, TCanvas* Canvas, int32_t X, int32_t Y);
