#pragma once
// The pictures the editor forms carry as resources of the program: the
// twelve pattern bitmaps "ZuzBrush1" .. "ZuzBrush12" (16 x 16, one bit per
// pixel, black ink on white, each a repeating tile), the arrows of the
// list move buttons "ZuzArrowUp" and "ZuzArrowDown", the palette file
// buttons "ZuzPaletteLoad", "ZuzPaletteSave" and "ZuzPaletteNew", and the eleven
// textures of the brush dialog, by index (0 "Metal" .. 10 "Me"). They are
// drawn here from their tiles and from seeded patterns, so that every run
// makes the same pixels.
#include "chart/core/ZuzServices.h"
#include "rtl/Types.h"

#include <cstdint>

class TBitmap;

// Pattern bitmap Index + 1 ("ZuzBrush" + number), transparent mode fixed
// with white as its transparent colour.
void GetZuzBrush(int32_t Index, TBitmap* ABitmap);
void ZuzLoadArrowBitmaps(TBitmap* Up, TBitmap* Down);

constexpr int32_t ZuzTextureCount = 11;
// Texture Index (0 to 10; any other index gives the last one).
void GetZuzTexture(int32_t Index, TBitmap* ABitmap);
