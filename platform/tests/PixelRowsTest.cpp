// What the code that works on pixels in place learns of a bitmap's device.
#include "platform/PixelRows.h"

#include "QtTestApp.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

TEST(PixelRows, DeviceCapabilitiesOfABitmap)
{
  EnsureQtApplication();
  TBitmap Device(30, 20);
  TBitmap Rgb(7, 3);
  Rgb.SetPixelFormat(pf24bit);
  const struct {
    const TBitmap* B;
    int32_t Index, Want;
  } Cases[] = {
      {&Device, HORZRES, 30},    {&Device, VERTRES, 20},    {&Device, BITSPIXEL, 32}, {&Device, PLANES, 1},
      {&Device, LOGPIXELSX, 96}, {&Device, LOGPIXELSY, 96}, {&Device, 999, 0},        {&Rgb, BITSPIXEL, 24},
      {&Rgb, HORZRES, 7},        {nullptr, BITSPIXEL, 0},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ZuzGetDeviceCaps(C.B, C.Index), C.Want) << C.Index;
  // Bits per pixel times colour planes.
  EXPECT_EQ(ZuzBitsperPixel(&Device), 32);
  EXPECT_EQ(ZuzBitsperPixel(&Rgb), 24);
}
