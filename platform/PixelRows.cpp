#include "platform/PixelRows.h"
#include "platform/Bitmap.h"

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
  for (int32_t y = 0; y < Image->height(); ++y)
    Lines[static_cast<size_t>(y)] = Image->scanLine(y);
}

int32_t ZuzBitsperPixel(const TBitmap* Bitmap) { return Bitmap ? PixelFormatBits(Bitmap->PixelFormat()) : 0; }
