/*
 * Blurs 24-bit bitmaps and combines a mask with a picture into premultiplied 32-bit pixels.
 * DrawRoundRect paints a white shape on black and can soften it with GBlur, which runs one kernel
 * along the rows and then down the columns through BlurRow. MergeMask reads such a bitmap as alpha
 * for another picture's colours. The result lives in FPixels, apart from the base bitmap, and
 * DrawnImage prefers it.
 */
#include "grid/base/GridAlphaMask.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PixelRows.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <QImage>

#include <algorithm>
#include <cmath>

// Fills weights for offsets -10 to 10, stored at 0 to 20, and scales them to a sum of 1. Radius
// must not be 0, since the centre weight would then be 0 / 0.
void MakeGaussianKernel(TKernel& K, double Radius, double MaxData, double DataGranularity)
{
  double Sum = 0;
  for (int32_t I = -10; I <= 10; ++I) {
    const double W = std::exp(-(I / Radius) * (I / Radius) / 2);
    K.Weights[static_cast<size_t>(I + 10)] = static_cast<float>(W);
    Sum += W;
  }
  for (float& W : K.Weights)
    W = static_cast<float>(W / Sum);
  // Drop the tails that cannot change a pixel by a whole level.
  const double Bound = DataGranularity / (2 * MaxData);
  // With 255 and 1 the bound is 1/510, about 0.00196. At Radius 1 the outer pairs add up to less
  // than that until offset 3 is taken in, which leaves a size of 2. The size never falls below 1.
  K.Size = 10;
  double Tails = 0;
  while (Tails < Bound && K.Size > 1) {
    Tails += 2 * K.Weight(K.Size);
    --K.Size;
  }
  // The remaining weights are scaled again, as without the dropped tails they would sum to less
  // than 1 and darken the picture.
  Sum = 0;
  for (int32_t I = -K.Size; I <= K.Size; ++I)
    Sum += K.Weight(I);
  for (int32_t I = -K.Size; I <= K.Size; ++I)
    K.Weights[static_cast<size_t>(I + 10)] = static_cast<float>(K.Weight(I) / Sum);
  // The centre takes the rounding rest of the float weights, so that they
  // sum to at least 1: a uniform area truncated after each pass would
  // otherwise lose a level per pass.
  float& Centre = K.Weights[10];
  for (;;) {
    double Total = 0;
    for (int32_t I = -K.Size; I <= K.Size; ++I)
      Total += K.Weight(I);
    if (Total >= 1.0)
      break;
    // The smallest step a float can take, so the sum ends barely above 1. With a sum just under 1,
    // an even area of 200 would come out as 199.99 and be cut to 199.
    Centre = std::nextafter(Centre, 2.0f);
  }
}

int32_t TrimInt(int32_t Lower, int32_t Upper, int32_t Value) { return std::clamp(Value, Lower, Upper); }

// The limits are tested before the cast, so a value too large for an integer is never converted.
// Fractions are cut, not rounded: 254.9 gives 254.
int32_t TrimReal(int32_t Lower, int32_t Upper, double Value)
{
  if (Value >= Upper)
    return Upper;
  if (Value <= Lower)
    return Lower;
  return static_cast<int32_t>(std::trunc(Value));
}

// Last is the index of the last pixel, not the count, and Scratch must hold (Last + 1) * Stride
// bytes. Results are gathered there because later pixels still need the unblurred neighbours in
// Row.
void BlurRow(uint8_t* Row, int32_t Last, const TKernel& K, uint8_t* Scratch, int32_t Stride)
{
  for (int32_t J = 0; J <= Last; ++J) {
    double B = 0, G = 0, R = 0;
    for (int32_t I = -K.Size; I <= K.Size; ++I) {
      // Beyond the ends the edge pixel is repeated: with a size of 2, pixel 0 is made from pixels
      // 2, 1, 0, 0 and 0.
      const int32_t N = TrimInt(0, Last, J - I);
      const uint8_t* P = Row + static_cast<ptrdiff_t>(N) * Stride;
      const double W = K.Weight(I);
      B += W * P[0];
      G += W * P[1];
      R += W * P[2];
    }
    uint8_t* O = Scratch + static_cast<ptrdiff_t>(J) * Stride;
    O[0] = static_cast<uint8_t>(TrimReal(0, 255, B));
    O[1] = static_cast<uint8_t>(TrimReal(0, 255, G));
    O[2] = static_cast<uint8_t>(TrimReal(0, 255, R));
    // A fourth byte is carried over unblurred.
    if (Stride > 3)
      O[3] = Row[static_cast<ptrdiff_t>(J) * Stride + 3];
  }
  std::copy(Scratch, Scratch + static_cast<ptrdiff_t>(Last + 1) * Stride, Row);
}

void GBlur(TBitmap* Bitmap, double Radius)
{
  if (!Bitmap || Bitmap->PixelFormat() != pf24bit)
    throw Exception(QStringLiteral("Blur only works for 24-bit bitmaps"));
  TKernel K;
  MakeGaussianKernel(K, Radius, 255, 1);
  TRGBArray Lines;
  ZuzCalcLines(Lines, Bitmap);
  const auto H = static_cast<int32_t>(Lines.size());
  if (H == 0)
    return;
  const int32_t W = Bitmap->Width();
  const size_t RowBytes = static_cast<size_t>(W) * PixelBytes;
  // One buffer serves both passes, so it is sized for the longer of a row and a column.
  std::vector<uint8_t> Scratch(std::max(RowBytes, static_cast<size_t>(H) * PixelBytes));
  for (int32_t Y = 0; Y < H; ++Y) {
    // Middle rows are copied from row 15, already blurred as rows run top down; at a height of 100
    // these are rows 21 to 79. This fits only pictures whose middle rows are alike, such as a
    // frame with small corners.
    if (Y > 20 && Y < H - 20)
      std::copy(Lines[15], Lines[15] + RowBytes, Lines[static_cast<size_t>(Y)]);
    else
      BlurRow(Lines[static_cast<size_t>(Y)], W - 1, K, Scratch.data());
  }
  std::vector<uint8_t> Column(static_cast<size_t>(H) * PixelBytes);
  for (int32_t X = 0; X < W; ++X) {
    const size_t Off = static_cast<size_t>(X) * PixelBytes;
    // The same shortcut across: column 15 has been through both passes by now, so its pixels are
    // final.
    if (X > 20 && X < W - 20) {
      for (int32_t Y = 0; Y < H; ++Y)
        std::copy_n(Lines[static_cast<size_t>(Y)] + 15 * PixelBytes, PixelBytes, Lines[static_cast<size_t>(Y)] + Off);
      continue;
    }
    // A column's pixels lie a whole row apart, so they are gathered into one strip for BlurRow and
    // then put back.
    for (int32_t Y = 0; Y < H; ++Y)
      std::copy_n(Lines[static_cast<size_t>(Y)] + Off, PixelBytes, Column.data() + static_cast<size_t>(Y) * PixelBytes);
    BlurRow(Column.data(), H - 1, K, Scratch.data());
    for (int32_t Y = 0; Y < H; ++Y)
      std::copy_n(Column.data() + static_cast<size_t>(Y) * PixelBytes, PixelBytes, Lines[static_cast<size_t>(Y)] + Off);
  }
  Bitmap->Changed();
}

void DrawRoundRect(TBitmap* Bitmap, int32_t Width, int32_t Height, double BlurRadius, int32_t CornerSize,
                   int32_t PenWidth)
{
  Bitmap->SetPixelFormat(pf24bit);
  Bitmap->SetSize(Width, Height);
  TCanvas* C = Bitmap->Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBlack);
  C->FillRect(TRect{0, 0, Width, Height});
  // The pen is centred on the outline, so half its width plus 2 pixels keeps the stroke inside the
  // bitmap: a width of 5 gives an inset of 4.
  const int32_t Lo = PenWidth / 2 + 2;
  // Without a pen width the shape is filled white; otherwise only its outline is drawn and the
  // inside stays black.
  if (PenWidth < 1) {
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetColor(clWhite);
  } else {
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(clWhite);
    C->Pen()->SetWidth(PenWidth);
    C->Brush()->SetStyle(bsClear);
  }
  C->RoundRect(Lo, Lo, Width - Lo, Height - Lo, CornerSize, CornerSize);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Brush()->SetStyle(bsSolid);
  if (BlurRadius > 0)
    GBlur(Bitmap, BlurRadius);
}

// ---------------------------------------------------------------- TGridAlphaMask

TGridAlphaMask::TGridAlphaMask() : FPixels(std::make_unique<QImage>()) { SetPixelFormat(pf32bit); }

TGridAlphaMask::~TGridAlphaMask() = default;

String TGridAlphaMask::ClassName() const { return QStringLiteral("TGridAlphaMask"); }

void TGridAlphaMask::Assign(TPersistent* Source)
{
  if (auto* M = dynamic_cast<TGridAlphaMask*>(Source)) {
    FOpacity = M->FOpacity;
    *FPixels = M->FPixels->copy();
    SetSize(FPixels->width(), FPixels->height());
  } else {
    TBitmap::Assign(Source);
    // The base version is named outright, because this class's own DrawnImage could return the old
    // FPixels.
    const QImage* Drawn = TBitmap::DrawnImage();
    *FPixels = Drawn ? Drawn->convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
  }
  SetPixelFormat(pf32bit);
  Changed();
}

void TGridAlphaMask::MergeMask(TBitmap* Mask, TBitmap* Picture, TColor)
{
  if (!Mask || !Picture || Picture->PixelFormat() != pf24bit || Picture->Empty())
    return;
  const int32_t W = Picture->Width(), H = Picture->Height();
  SetSize(W, H);
  SetPixelFormat(pf32bit);
  *FPixels = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
  // A new QImage of a given size has undefined contents until it is filled.
  FPixels->fill(0);
  const QImage* M = Mask->ImageData();
  const QImage* P = Picture->ImageData();
  for (int32_t Y = 0; Y < H; ++Y) {
    auto* Out = reinterpret_cast<QRgb*>(FPixels->scanLine(Y));
    for (int32_t X = 0; X < W; ++X) {
      // The mask's red channel serves as alpha. Where the mask is smaller than the picture, the
      // pixels beyond it become fully transparent.
      const int32_t A = M && X < M->width() && Y < M->height() ? qRed(M->pixel(X, Y)) : 0;
      const QRgb C = P->pixel(X, Y);
      // The premultiplied format needs colours already scaled by alpha, and writing to the scan
      // line converts nothing: a colour value of 200 at alpha 128 is stored as 100.
      const auto Scale = [A](int32_t V) { return RoundInt32(A / 255.0 * V); };
      Out[X] = qRgba(Scale(qRed(C)), Scale(qGreen(C)), Scale(qBlue(C)), A);
    }
  }
  Changed();
}

const QImage& TGridAlphaMask::Pixels() const { return *FPixels; }

// FPixels is null until something is assigned or merged; until then the base bitmap is what gets
// drawn.
const QImage* TGridAlphaMask::DrawnImage() const { return FPixels->isNull() ? TBitmap::DrawnImage() : FPixels.get(); }
