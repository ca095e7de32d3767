// The Gaussian blur, the rounded-rectangle mask and the premultiplied
// alpha picture of the focus helper.
#include "grid/base/GridAlphaMask.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

TEST(GridAlphaMask, TrimRealAndTrimInt)
{
  struct Case {
    double Value;
    int32_t Trimmed;
  };
  for (const Case& C :
       {Case{255.0, 255}, Case{-0.5, 0}, Case{254.9, 254}, Case{300.0, 255}, Case{0.99, 0}, Case{128.5, 128}}) {
    SCOPED_TRACE(C.Value);
    EXPECT_EQ(TrimReal(0, 255, C.Value), C.Trimmed);
  }
  EXPECT_EQ(TrimInt(0, 9, -3), 0);
  EXPECT_EQ(TrimInt(0, 9, 12), 9);
  EXPECT_EQ(TrimInt(0, 9, 4), 4);
}

TEST(GridAlphaMask, GaussianKernelSizes)
{
  struct Case {
    double Radius;
    // Reach to either side of the centre, not the number of weights: a Size of 8 means weights
    // from -8 to 8, 17 in all.
    int32_t Size;
  };
  for (const Case& C : {Case{3, 8}, Case{2, 5}, Case{1, 2}}) {
    SCOPED_TRACE(C.Radius);
    TKernel K;
    MakeGaussianKernel(K, C.Radius, 255, 1);
    EXPECT_EQ(K.Size, C.Size);
    double Sum = 0;
    for (int32_t I = -K.Size; I <= K.Size; ++I)
      Sum += K.Weight(I);
    // Weights that add up to one keep the brightness of an even area; the tolerance takes up the
    // rounding in the sum.
    EXPECT_NEAR(Sum, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(K.Weight(-1), K.Weight(1));
    EXPECT_GT(K.Weight(0), K.Weight(1));
  }
}

TEST(GridAlphaMask, BlurRejectsOtherFormatsAndKeepsUniformGrey)
{
  EnsureQtApplication();
  TBitmap B32(8, 8);
  B32.SetPixelFormat(pf32bit);
  try {
    GBlur(&B32, 3);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message().toStdString(), "Blur only works for 24-bit bitmaps");
  }

  TBitmap Grey(60, 50);
  Grey.SetPixelFormat(pf24bit);
  Grey.Canvas()->Brush()->SetColor(0x00808080);
  Grey.Canvas()->FillRect(TRect{0, 0, 60, 50});
  GBlur(&Grey, 3);
  const QImage* I = Grey.ImageData();
  int32_t Worst = 0;
  // The border pixels are checked too. There the kernel reaches past the bitmap, and weights lost
  // outside it would darken the grey by more than the one level allowed.
  for (int32_t Y = 0; Y < 50; ++Y)
    for (int32_t X = 0; X < 60; ++X)
      Worst = std::max(Worst, std::abs(qRed(I->pixel(X, Y)) - 0x80));
  EXPECT_LE(Worst, 1);
}

TEST(GridAlphaMask, BlurSpreadsAnEdge)
{
  EnsureQtApplication();
  // A white right half on black: the edge becomes a ramp, the far ends stay.
  TBitmap B(30, 4);
  B.SetPixelFormat(pf24bit);
  B.Canvas()->Brush()->SetColor(clBlack);
  B.Canvas()->FillRect(TRect{0, 0, 30, 4});
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(TRect{15, 0, 30, 4});
  GBlur(&B, 2);
  const QImage* I = B.ImageData();
  // Columns 0 and 29 are each 15 columns from the nearest pixel of the other colour, too far for a
  // blur of radius 2 to change them.
  EXPECT_EQ(qRed(I->pixel(0, 1)), 0);
  EXPECT_EQ(qRed(I->pixel(29, 1)), 255);
  const int32_t Left = qRed(I->pixel(14, 1)), Right = qRed(I->pixel(15, 1));
  // Before the blur, columns 14 and 15 differ by the full 255. These limits leave less than 140
  // between them, and the dark side must still be the darker one.
  EXPECT_GT(Left, 60);
  EXPECT_LT(Right, 200);
  EXPECT_LT(Left, Right);
}

TEST(GridAlphaMask, RoundRectFilledAndOutlined)
{
  EnsureQtApplication();
  TBitmap Filled;
  DrawRoundRect(&Filled, 40, 30, 0, 5, 0);
  EXPECT_EQ(Filled.PixelFormat(), pf24bit);
  const QImage* F = Filled.ImageData();
  EXPECT_EQ(qRed(F->pixel(1, 15)), 0);    // outside, by the left edge
  EXPECT_EQ(qRed(F->pixel(3, 15)), 255);  // inside, 2 pixels in
  EXPECT_EQ(qRed(F->pixel(20, 15)), 255); // the middle is filled
  EXPECT_EQ(qRed(F->pixel(0, 0)), 0);     // corner black

  TBitmap Outline;
  // Only the last argument differs from the call above: 0 fills the shape, 4 leaves an outline of
  // that width.
  DrawRoundRect(&Outline, 40, 30, 0, 5, 4);
  const QImage* O = Outline.ImageData();
  EXPECT_EQ(qRed(O->pixel(20, 15)), 0);  // hollow
  EXPECT_EQ(qRed(O->pixel(4, 15)), 255); // on the 4-pixel outline
  EXPECT_EQ(qRed(O->pixel(0, 15)), 0);

  // Blurred, the outline's edge softens into intermediate levels.
  TBitmap Soft;
  DrawRoundRect(&Soft, 40, 30, 3, 5, 4);
  const QImage* S = Soft.ImageData();
  const int32_t Edge = qRed(S->pixel(1, 15));
  EXPECT_GT(Edge, 0);
  EXPECT_LT(Edge, 255);
}

TEST(GridAlphaMask, MergeMaskPremultiplies)
{
  EnsureQtApplication();
  TBitmap Mask(2, 1);
  Mask.SetPixelFormat(pf24bit);
  // The mask's grey level becomes the alpha. A TColor holds red in its lowest byte, so 0x80 is red
  // 128.
  Mask.Canvas()->SetPixel(0, 0, 0x00000080); // red 128
  Mask.Canvas()->SetPixel(1, 0, 0x00000000);
  TBitmap Picture(2, 1);
  Picture.SetPixelFormat(pf24bit);
  Picture.Canvas()->SetPixel(0, 0, static_cast<TColor>(100 | (200 << 8) | (50 << 16)));
  Picture.Canvas()->SetPixel(1, 0, clWhite);
  TGridAlphaMask A;
  A.MergeMask(&Mask, &Picture, 0x00FDD397);
  ASSERT_EQ(A.Width(), 2);
  const QRgb P = A.Pixels().pixel(0, 0);
  EXPECT_EQ(qAlpha(P), 128);
  // Each channel is scaled by alpha / 255 and rounded: 100 gives 50.2, so 50; 200 gives 100.4, so
  // 100; 50 gives 25.1, so 25. The colour passed as third argument leaves no trace in these
  // values.
  EXPECT_EQ(qRed(P), static_cast<int>(std::lround(128 / 255.0 * 100)));
  EXPECT_EQ(qGreen(P), static_cast<int>(std::lround(128 / 255.0 * 200)));
  EXPECT_EQ(qBlue(P), static_cast<int>(std::lround(128 / 255.0 * 50)));
  EXPECT_EQ(qAlpha(A.Pixels().pixel(1, 0)), 0);

  // A picture that is not 24-bit leaves the mask as it was.
  TBitmap Other(3, 3);
  Other.SetPixelFormat(pf32bit);
  A.MergeMask(&Mask, &Other, clNone);
  EXPECT_EQ(A.Width(), 2);

  TGridAlphaMask Copy;
  A.SetOpacity(230);
  Copy.Assign(&A);
  EXPECT_EQ(Copy.Opacity(), 230);
  // P was read before the opacity became 230, so this also shows that the opacity is kept beside
  // the pixels and not multiplied into them.
  EXPECT_EQ(Copy.Pixels().pixel(0, 0), P);
  EXPECT_EQ(Copy.PixelFormat(), pf32bit);
}
