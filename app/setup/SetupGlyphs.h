#pragma once
// The pictures of the set-up grid's instrument buttons, drawn here for a
// set-up folder without the picture files: Interrupt a pause sign (the
// instrument stops its run and listens), Set a tick (the settings go to the
// instrument), Run a traffic light at green.
#include <cstdint>

class TBitmap;

enum class TSetupGlyph : uint8_t { Interrupt, Set, Run };

// Draws Glyph into Into (Size pixels square) on the button face's colour
// in the bottom-left pixel, which the grid's buttons take as transparent.
void DrawSetupGlyph(TSetupGlyph Glyph, TBitmap& Into, int32_t Size = 32);
