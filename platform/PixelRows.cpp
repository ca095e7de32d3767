/*
 * Gives direct access to a bitmap's rows and answers device capability queries from the bitmap's
 * own properties.
 */
#include "platform/PixelRows.h"
#include "platform/Bitmap.h"
#include "platform/Graphics.h"

#include <QImage>

void ZuzCalcLines(TRGBArray& Lines, TBitmap* Bitmap, bool RGBA)
{
  Lines.clear();
  if (!Bitmap)
    return;
  Bitmap->SetPixelFormat(RGBA ? pf32bit : pf24bit);
  if (Bitmap->Empty())
    return;
  QImage* Image = Bitmap->ImageData();
  Lines.resize(static_cast<size_t>(Image->height()));
  // The non-const scanLine detaches shared pixels, so writes reach this image alone. The addresses
  // go stale once the image is reallocated or freed.
  for (int32_t y = 0; y < Image->height(); ++y)
    Lines[static_cast<size_t>(y)] = Image->scanLine(y);
}

int32_t ZuzGetDeviceCaps(const TBitmap* Bitmap, int32_t Index)
{
  if (!Bitmap)
    return 0;
  switch (Index) {
  case HORZRES:
    return Bitmap->Width();
  case VERTRES:
    return Bitmap->Height();
  case BITSPIXEL:
    return PixelFormatBits(Bitmap->PixelFormat());
  case PLANES:
    return 1;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return ScreenPixelsPerInch;
  default:
    return 0;
  }
}

int32_t ZuzBitsperPixel(const TBitmap* Bitmap)
{
  // PLANES is 1 for a bitmap, so this is its depth; without one it is 0 x 0.
  return ZuzGetDeviceCaps(Bitmap, BITSPIXEL) * ZuzGetDeviceCaps(Bitmap, PLANES);
}
