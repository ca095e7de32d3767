#pragma once
// The soft frame of the grid's focus helper: a white rounded rectangle on
// black (DrawRoundRect), blurred with a Gaussian kernel (GBlur), is the
// alpha mask that MergeMask combines with a solid picture into a
// premultiplied 32-bit image for a translucent window.
//
// Pixels of the 24-bit bitmaps the blur works on are blue, green, red
// (PixelRows.h: four bytes each, the fourth kept at 255). Main thread only
// (the bitmaps' canvases are).
#include "platform/Bitmap.h"
#include "platform/Colors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

struct TKernel {
  int32_t Size = 0;                // 0..10: the weights -Size..Size are used
  std::array<float, 21> Weights{}; // index i + 10 holds weight i, i = -10..10
  float Weight(int32_t I) const { return Weights[static_cast<size_t>(I + 10)]; }
};

// Weights exp(-(i / Radius)^2 / 2) normalised to sum 1, cut where the tails
// together weigh less than DataGranularity / (2 * MaxData), normalised
// again.
void MakeGaussianKernel(TKernel& K, double Radius, double MaxData, double DataGranularity);
int32_t TrimInt(int32_t Lower, int32_t Upper, int32_t Value);
// Trunc of Value within the bounds: below Lower gives Lower, Upper or more
// gives Upper.
int32_t TrimReal(int32_t Lower, int32_t Upper, double Value);
// One row of Last + 1 pixels (PixelBytes each), blurred in place through
// Scratch (at least as long).
void BlurRow(uint8_t* Row, int32_t Last, const TKernel& K, uint8_t* Scratch, int32_t Stride = 4);
// Raises Exception "Blur only works for 24-bit bitmaps" for any other
// pixel format. Rows and columns strictly between 20 and the size - 20 are
// copies of row (column) 15: the masks blurred here are uniform there.
void GBlur(TBitmap* Bitmap, double Radius);
// A 24-bit Width x Height bitmap, black, with a white rounded rectangle
// (filled for PenWidth < 1, else an outline PenWidth wide) spanning
// PenWidth / 2 + 2 to size - PenWidth / 2 - 2; blurred when BlurRadius > 0.
void DrawRoundRect(TBitmap* Bitmap, int32_t Width, int32_t Height, double BlurRadius, int32_t CornerSize,
                   int32_t PenWidth);

// A 32-bit picture with premultiplied alpha and a constant opacity.
class TGridAlphaMask : public TBitmap {
public:
  TGridAlphaMask();
  ~TGridAlphaMask() override;
  String ClassName() const override;
  // From another mask: opacity and pixels; from anything else as a bitmap
  // (opaque). The format stays 32-bit either way.
  void Assign(TPersistent* Source) override;
  uint8_t Opacity() const { return FOpacity; }
  void SetOpacity(uint8_t Value) { FOpacity = Value; }
  // Takes Mask's size; alpha = the mask's red, each colour = round(alpha /
  // 255 x the picture's). Nothing unless Picture is 24-bit. Color is not
  // used: the picture holds the colour.
  void MergeMask(TBitmap* Mask, TBitmap* Picture, TColor Color);
  // The premultiplied pixels (ARGB32 premultiplied).
  const QImage& Pixels() const;
  const QImage* DrawnImage() const override;

private:
  std::unique_ptr<QImage> FPixels;
  uint8_t FOpacity = 255;
};
