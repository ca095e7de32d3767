#pragma once
// Row addresses of a bitmap's pixels, for the code that works on pixels in
// place (smooth shadows, picture filters). Every pixel is four bytes: blue,
// green, red and a fourth byte that the canvas keeps at 255; pixel x of a
// row starts at byte PixelBytes * x.
#include <cstdint>
#include <vector>

class TBitmap;

constexpr int32_t PixelBytes = 4;

using TRGBArray = std::vector<uint8_t*>;
using TRGBAArray = std::vector<uint8_t*>;

// Marks the bitmap as 24 bits per pixel (32 with RGBA) and lists its rows;
// an empty bitmap gives an empty list.
void ZuzCalcLines(TRGBArray& Lines, TBitmap* Bitmap, bool RGBA = false);

// Indexes of the device capabilities the canvas asks about, as the system
// numbers them.
constexpr int32_t HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90;

// A capability of the device a bitmap is drawn on: its width and height in
// pixels, its bits per pixel (the pixel format it was given; 32, the
// screen's, for a device bitmap), one colour plane, and the screen's
// pixels per inch. 0 for any other index or no bitmap.
int32_t ZuzGetDeviceCaps(const TBitmap* Bitmap, int32_t Index);

// Bits per pixel times colour planes of the bitmap's device: 32 unless the
// bitmap was marked as 24 bits (or fewer).
int32_t ZuzBitsperPixel(const TBitmap* Bitmap);
