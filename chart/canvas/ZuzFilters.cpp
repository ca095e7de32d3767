/*
 * Implements the concrete picture filters, the colour-space conversions they need and the registry
 * through which filter classes are found by name. Static records at the top publish the classes
 * and their properties; InitializeZuzFilters then registers them and installs the gradient
 * rotation hook, and FinalizeZuzFilters clears the hook and the name list. A pixel filter copies
 * its inclusive rectangle, lets BeginApply limit it and list the bitmap's rows, and then rewrites
 * the pixels through those rows. Filters that resize or rearrange the picture build the result in
 * a second bitmap or image first, because the source is still being read while the result is made.
 */
#include "chart/canvas/ZuzFilters.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/CanvasMessages.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzGradient.h"

#include "platform/ClassRegistry.h"
#include "platform/ScrollBar.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// These tables must stay above the class records below. Objects at namespace scope in one source
// file are initialised in order of definition, and PropEnum is handed the tables while the records
// are being built.
const TEnumInfo GrayMethodInfo("TGrayMethod", {"gmSimple", "gmEye", "gmEye2", "gmLight"});
const TEnumInfo ColorMethodInfo("TColorMethod", {"cmHue", "cmLum", "cmSat"});
const TEnumInfo MirrorDirectionInfo("TMirrorDirection", {"mdDown", "mdUp", "mdRight", "mdLeft"});

// Amount and Percent are published by each descendant of the amount filter
// with its own declared defaults.
template <class F>
const TClassInfo& PublishAmount(const char* Name, int32_t AmountDefault, bool PercentDefault)
{
  return PublishClass<F>(Name, "TAmountFilter",
                         {
                             PropInt("Amount", &F::Amount, &F::SetAmount, AmountDefault),
                             PropBool("Percent", &F::Percent, &F::SetPercent, PercentDefault),
                         });
}

// The references are kept because ZuzLibraryFilters hands out their addresses as filter classes. A
// filter that gets a record here still has to be added to that list before InitializeZuzFilters
// registers it.
[[maybe_unused]] const TClassInfo& InvertClass = PublishClass<TInvertFilter>("TInvertFilter", "TZuzFilter");
[[maybe_unused]] const TClassInfo& GrayClass = PublishClass<TGrayScaleFilter>(
    "TGrayScaleFilter", "TZuzFilter",
    {PropEnum("Method", &TGrayScaleFilter::Method, &TGrayScaleFilter::SetMethod, GrayMethodInfo, gmSimple)});
// Published without Amount and Percent, which come from PublishAmount for the descendants. It is
// also left out of ZuzLibraryFilters, as it serves just as a base.
[[maybe_unused]] const TClassInfo& AmountClass = PublishClass<TAmountFilter>("TAmountFilter", "TZuzFilter");
[[maybe_unused]] const TClassInfo& MosaicClass = PublishAmount<TMosaicFilter>("TMosaicFilter", 5, false);
[[maybe_unused]] const TClassInfo& FlipClass = PublishClass<TFlipFilter>("TFlipFilter", "TZuzFilter");
[[maybe_unused]] const TClassInfo& ReverseClass = PublishClass<TReverseFilter>("TReverseFilter", "TZuzFilter");
[[maybe_unused]] const TClassInfo& BrightnessClass = PublishAmount<TBrightnessFilter>("TBrightnessFilter", 5, true);
[[maybe_unused]] const TClassInfo& ContrastClass = PublishAmount<TContrastFilter>("TContrastFilter", 5, true);
[[maybe_unused]] const TClassInfo& ColorClass =
    PublishClass<TColorFilter>("TColorFilter", "TZuzFilter",
                               {
                                   PropInt("Blue", &TColorFilter::Blue, &TColorFilter::SetBlue, 0),
                                   PropInt("Green", &TColorFilter::Green, &TColorFilter::SetGreen, 0),
                                   PropInt("Red", &TColorFilter::Red, &TColorFilter::SetRed, 0),
                               });
[[maybe_unused]] const TClassInfo& ColorReplaceClass = PublishClass<TColorReplaceFilter>(
    "TColorReplaceFilter", "TZuzFilter",
    {
        PropColor("Color", &TColorReplaceFilter::Color, &TColorReplaceFilter::SetColor, clWhite),
        PropInt("FromValue", &TColorReplaceFilter::FromValue, &TColorReplaceFilter::SetFromValue, 0),
        PropEnum("Method", &TColorReplaceFilter::Method, &TColorReplaceFilter::SetMethod, ColorMethodInfo, cmHue),
        PropInt("ToValue", &TColorReplaceFilter::ToValue, &TColorReplaceFilter::SetToValue, 0),
    });
[[maybe_unused]] const TClassInfo& HueLumSatClass = PublishClass<THueLumSatFilter>(
    "THueLumSatFilter", "TZuzFilter",
    {
        PropInt("Hue", &THueLumSatFilter::Hue, &THueLumSatFilter::SetHue, 0),
        PropInt("Luminance", &THueLumSatFilter::Luminance, &THueLumSatFilter::SetLuminance, 0),
        PropInt("Saturation", &THueLumSatFilter::Saturation, &THueLumSatFilter::SetSaturation, 0),
    });
[[maybe_unused]] const TClassInfo& SharpenClass = PublishClass<TSharpenFilter>("TSharpenFilter", "TConvolveFilter");
[[maybe_unused]] const TClassInfo& GammaClass =
    PublishAmount<TGammaCorrectionFilter>("TGammaCorrectionFilter", 70, true);
[[maybe_unused]] const TClassInfo& EmbossClass = PublishClass<TEmbossFilter>("TEmbossFilter", "TConvolveFilter");
[[maybe_unused]] const TClassInfo& SoftenClass = PublishClass<TSoftenFilter>("TSoftenFilter", "TConvolveFilter");
[[maybe_unused]] const TClassInfo& ResizeClass =
    PublishClass<TResizeFilter>("TResizeFilter", "TZuzFilter",
                                {
                                    PropInt("Height", &TResizeFilter::Height, &TResizeFilter::SetHeight, 0),
                                    PropInt("Width", &TResizeFilter::Width, &TResizeFilter::SetWidth, 0),
                                });
// Width and Height are published by the parent class named here, so the record adds just the
// properties that cropping brings.
[[maybe_unused]] const TClassInfo& CropClass =
    PublishClass<TCropFilter>("TCropFilter", "TResizeFilter",
                              {
                                  PropInt("Left", &TCropFilter::Left, &TCropFilter::SetLeft, 0),
                                  PropBool("Smooth", &TCropFilter::Smooth, &TCropFilter::SetSmooth, false),
                                  PropInt("Top", &TCropFilter::Top, &TCropFilter::SetTop, 0),
                              });
[[maybe_unused]] const TClassInfo& RotateClass = PublishClass<TRotateFilter>(
    "TRotateFilter", "TZuzFilter",
    {
        PropFloat("Angle", &TRotateFilter::Angle, &TRotateFilter::SetAngle, 0),
        PropBool("AutoSize", &TRotateFilter::AutoSize, &TRotateFilter::SetAutoSize, true),
        PropColor("BackColor", &TRotateFilter::BackColor, &TRotateFilter::SetBackColor, clWhite),
    });
[[maybe_unused]] const TClassInfo& MirrorClass = PublishClass<TMirrorFilter>(
    "TMirrorFilter", "TZuzFilter",
    {PropEnum("Direction", &TMirrorFilter::Direction, &TMirrorFilter::SetDirection, MirrorDirectionInfo, mdDown)});
[[maybe_unused]] const TClassInfo& TileClass =
    PublishClass<TTileFilter>("TTileFilter", "TZuzFilter",
                              {
                                  PropInt("NumCols", &TTileFilter::NumCols, &TTileFilter::SetNumCols, 3),
                                  PropInt("NumRows", &TTileFilter::NumRows, &TTileFilter::SetNumRows, 3),
                              });
[[maybe_unused]] const TClassInfo& BevelClass =
    PublishClass<TBevelFilter>("TBevelFilter", "TZuzFilter",
                               {
                                   PropInt("Bright", &TBevelFilter::Bright, &TBevelFilter::SetBright, 64),
                                   PropInt("Size", &TBevelFilter::Size, &TBevelFilter::SetSize, 15),
                               });
[[maybe_unused]] const TClassInfo& EqualizeClass = PublishClass<TEqualizeFilter>("TEqualizeFilter", "TZuzFilter");
[[maybe_unused]] const TClassInfo& ZoomClass =
    PublishClass<TZoomFilter>("TZoomFilter", "TZuzFilter",
                              {
                                  PropFloat("Percent", &TZoomFilter::Percent, &TZoomFilter::SetPercent, 0),
                                  PropBool("Smooth", &TZoomFilter::Smooth, &TZoomFilter::SetSmooth, false),
                              });
[[maybe_unused]] const TClassInfo& SobelClass = PublishClass<TSobelFilter>("TSobelFilter", "TZuzFilter");
[[maybe_unused]] const TClassInfo& SepiaClass = PublishClass<TSepiaFilter>("TSepiaFilter", "TZuzFilter");

// Takes 64 bits so that a byte plus or minus a full 32-bit amount cannot overflow before it is
// limited: 300 gives 255 and -20 gives 0.
inline uint8_t Clamp255(int64_t V) { return static_cast<uint8_t>(std::clamp<int64_t>(V, 0, 255)); }

template <class F>
void ForEachPixel(const TRGBArray& Rows, const TRect& R, F&& Fn)
{
  // Both ends of R are inclusive, and R must already lie inside the bitmap because nothing is
  // checked here. Fn receives the address of the pixel's first byte and changes the pixel in
  // place. A rectangle whose end lies before its start runs no step.
  for (int32_t y = R.Top; y <= R.Bottom; ++y) {
    uint8_t* Row = Rows[static_cast<size_t>(y)];
    for (int32_t x = R.Left; x <= R.Right; ++x)
      Fn(Row + x * PixelBytes);
  }
}

// Pixels lie in memory as blue, green, red, and TRGB is filled in that same order. Swapping the
// bytes here would turn red into blue in the filters that go through RGBToHLS.
inline TRGB PixelRGB(const uint8_t* P) { return TRGB{P[0], P[1], P[2]}; }

// The sides come in as 64-bit values so that their product cannot overflow. 4095 x 4096 (16773120
// pixels) is allowed, while 4096 x 4096 (16777216) is one pixel over the limit and refused.
bool SizeAllowed(int64_t W, int64_t H) { return W >= 1 && H >= 1 && W * H <= MaxFilterPixels; }

// Null until ZuzRegisterFilters first runs and again after FinalizeZuzFilters, so callers of
// ZuzFilterClasses must expect nullptr. The list stays owned here; the pointer handed out must not
// be freed or kept beyond finalization.
std::unique_ptr<TStringList> FilterClassNames;

} // namespace

// --- invert, grey scale -------------------------------------------------------------

String TInvertFilter::ClassName() const { return QStringLiteral("TInvertFilter"); }
String TInvertFilter::Description() const { return ZuzMsg_Invert; }

void TInvertFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  // BeginApply narrows the rectangle it is given, and the parameter is const, so the filter works
  // on a copy. Rows() may be indexed with R only after BeginApply has returned true.
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  // Only the three colour bytes are rewritten. 10 becomes 245, and applying the filter a second
  // time brings the old picture back.
  ForEachPixel(Rows(), R, [](uint8_t* P) {
    P[0] = 255 - P[0];
    P[1] = 255 - P[1];
    P[2] = 255 - P[2];
  });
}

String TGrayScaleFilter::ClassName() const { return QStringLiteral("TGrayScaleFilter"); }
String TGrayScaleFilter::Description() const { return ZuzMsg_GrayScale; }

void TGrayScaleFilter::Assign(TPersistent* Source)
{
  // The Assign methods here share this pattern: own fields are copied when Source is of the same
  // class or a descendant, then the base takes the common part. Assigning a filter of another kind
  // therefore transfers Enabled and Region and leaves the own fields alone, while a source that is
  // no filter raises in the base.
  if (auto* S = dynamic_cast<TGrayScaleFilter*>(Source))
    FMethod = S->FMethod;
  TZuzFilter::Assign(Source);
}

void TGrayScaleFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  // The control is bound by property name, so the string must match the name published at the top
  // of this file.
  Creator->AddCombo(QStringLiteral("Method"));
}

void TGrayScaleFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const TGrayMethod M = FMethod;
  ForEachPixel(Rows(), R, [M](uint8_t* P) {
    const int32_t B = P[0], G = P[1], Rd = P[2];
    int32_t V;
    switch (M) {
    case gmEye:
      // The weights add up to 1, so white stays 255. Green counts most: pure green gives 0.587 *
      // 255 = 149.7, rounded to 150.
      V = static_cast<int32_t>(Round(0.299 * Rd + 0.587 * G + 0.114 * B));
      break;
    case gmEye2:
      // Integer weights: 11 + 16 + 5 = 32, which the shift by 5 divides out again. Changing one
      // weight means keeping that sum, or white no longer stays 255. Pure red gives 2805 >> 5 =
      // 87.
      V = (11 * Rd + 16 * G + 5 * B) >> 5;
      break;
    case gmLight:
      // The middle between the strongest and the weakest channel; pure red gives (255 + 0) >> 1 =
      // 127.
      V = (std::max({Rd, G, B}) + std::min({Rd, G, B})) >> 1;
      break;
    // Serves gmSimple and also catches a method value outside the enumeration, so V is set on
    // every path. Pure red gives 255 / 3 = 85.
    default:
      V = (Rd + G + B) / 3;
      break;
    }
    P[0] = P[1] = P[2] = Clamp255(V);
  });
}

// --- amount filters -------------------------------------------------------------------

TAmountFilter::TAmountFilter(TCollection* ACollection) : TZuzFilter(ACollection)
{
  // Descendants with other starting values set them in their own constructors, which run after
  // this one.
  FPercent = true;
  FAmount = 5;
}

String TAmountFilter::ClassName() const { return QStringLiteral("TAmountFilter"); }

void TAmountFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TAmountFilter*>(Source)) {
    FAmount = S->FAmount;
    FPercent = S->FPercent;
  }
  TZuzFilter::Assign(Source);
}

void TAmountFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  // The scroll range follows the unit: -100 to 100 for a percentage, -255 to 255 for plain channel
  // steps. IOnlyPositive, set in a descendant's constructor, moves the lower end to 0. ResetScroll
  // repeats this choice, so the two must be changed together.
  const int32_t Min = IOnlyPositive ? 0 : (FPercent ? -100 : -255);
  FScrollBar = Creator->AddScroll(QStringLiteral("Amount"), Min, FPercent ? 100 : 255);
  // Toggling Percent changes the unit of Amount, so the callback gives the scroll bar its new
  // range. It captures this filter by pointer, so the filter has to stay alive as long as the
  // check box can fire.
  Creator->AddCheckBox(QStringLiteral("Percent"), ZuzMsg_Percent, [this](TObject* S) { ResetScroll(S); });
}

void TAmountFilter::ResetScroll(TObject*)
{
  // Without a scroll bar there is nothing to adjust. The range alone is changed here; the amount
  // is not converted from one unit to the other.
  if (!FScrollBar)
    return;
  FScrollBar->SetMin(IOnlyPositive ? 0 : (FPercent ? -100 : -255));
  FScrollBar->SetMax(FPercent ? 100 : 255);
}

TMosaicFilter::TMosaicFilter(TCollection* ACollection) : TAmountFilter(ACollection)
{
  FAmount = 8;
  FPercent = false;
  IOnlyPositive = true;
}

String TMosaicFilter::ClassName() const { return QStringLiteral("TMosaicFilter"); }
String TMosaicFilter::Description() const { return ZuzMsg_Mosaic; }

void TMosaicFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  // Besides meaning no mosaic, an amount below 1 has to stop here because the loops below advance
  // by the block size and would not end with a size of 0.
  if (!BeginApply(Bitmap, R) || FAmount < 1)
    return;
  // Held in 64 bits so that adding the size to a coordinate cannot overflow, even for an amount
  // near the 32-bit limit.
  int64_t Size = FAmount;
  // The percentage is taken of the shorter side, measured as last minus first coordinate: for 101
  // x 51 pixels, 10 percent of 50 gives blocks of 5. A result that rounds to 0 is raised to 1 so
  // that the loops still advance.
  if (FPercent)
    Size = std::max<int64_t>(1, PixelRound(std::min(R.Right - R.Left, R.Bottom - R.Top) * double(FAmount) * 0.01));
  const TRGBArray& L = Rows();
  auto Block = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    // The block is summed completely before the second pass writes the average back, so no
    // averaged pixel enters the sum. The callers pass blocks of at least one pixel, which keeps
    // the division below valid.
    int64_t Sum[3] = {0, 0, 0};
    for (int32_t y = Y0; y <= Y1; ++y)
      for (int32_t x = X0; x <= X1; ++x)
        for (int k = 0; k < 3; ++k)
          Sum[k] += L[static_cast<size_t>(y)][x * PixelBytes + k];
    const float Inv = 1.0f / float(int64_t(X1 - X0 + 1) * (Y1 - Y0 + 1));
    uint8_t Avg[3];
    for (int k = 0; k < 3; ++k)
      Avg[k] = Clamp255(Round(double(Sum[k]) * Inv));
    for (int32_t y = Y0; y <= Y1; ++y)
      for (int32_t x = X0; x <= X1; ++x)
        for (int k = 0; k < 3; ++k)
          L[static_cast<size_t>(y)][x * PixelBytes + k] = Avg[k];
  };
  auto RowOfBlocks = [&](int32_t Y0, int32_t Y1) {
    // Full blocks are cut while more than Size columns lie beyond Left, and the last block takes
    // the rest up to and including R.Right. With columns 0 to 19 and size 8 the blocks are 0-7,
    // 8-15 and 16-19; with columns 0 to 16 they are 0-7 and 8-16, so the last one can be one
    // column wider than Size.
    int64_t Left = R.Left;
    while (Left < R.Right - Size) {
      Block(static_cast<int32_t>(Left), Y0, static_cast<int32_t>(Left + Size - 1), Y1);
      Left += Size;
    }
    if (Left < R.Right)
      Block(static_cast<int32_t>(Left), Y0, R.Right, Y1);
  };
  // Rows are divided by the same rule as columns. A rectangle just one pixel wide or high gets no
  // block and keeps its pixels.
  int64_t Top = R.Top;
  while (Top < R.Bottom - Size) {
    RowOfBlocks(static_cast<int32_t>(Top), static_cast<int32_t>(Top + Size - 1));
    Top += Size;
  }
  if (Top < R.Bottom)
    RowOfBlocks(static_cast<int32_t>(Top), R.Bottom);
}

String TBrightnessFilter::ClassName() const { return QStringLiteral("TBrightnessFilter"); }
String TBrightnessFilter::Description() const { return ZuzMsg_Brightness; }
void TBrightnessFilter::PrepareForGallery() { FAmount = 30; }

void TBrightnessFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  // Adding nothing would leave the picture as it is, so the rows are not even listed.
  if (FAmount == 0)
    return;
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  // Only the percentage is held as a Single; the product is taken at full
  // precision, so 30 % is 76.500003 and comes to 77.
  const int64_t D = FPercent ? Round(double(static_cast<float>(FAmount * 0.01)) * 255) : int64_t(FAmount);
  // The same step is added to the three channels and limited. With 30 percent, 100 becomes 177 but
  // 200 stops at 255, so a later negative amount does not restore what was cut off.
  ForEachPixel(Rows(), R, [D](uint8_t* P) {
    for (int k = 0; k < 3; ++k)
      P[k] = Clamp255(P[k] + D);
  });
}

String TContrastFilter::ClassName() const { return QStringLiteral("TContrastFilter"); }
String TContrastFilter::Description() const { return ZuzMsg_Contrast; }
void TContrastFilter::PrepareForGallery() { FAmount = 60; }

void TContrastFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const bool Percent = FPercent;
  const int64_t Amount = FAmount;
  const double A = static_cast<float>(FAmount * 0.01);
  // Channels move away from the middle value 128, or towards it when the amount is negative. As a
  // percentage the strength grows with the channel itself: at 60 percent, 200 has F = 120 and
  // gains 120 * 72 / 256 = 33, giving 233, while 50 has F = 30 and loses 9, giving 41. As a plain
  // amount F is the same for each channel value. The division truncates towards zero.
  ForEachPixel(Rows(), R, [=](uint8_t* P) {
    for (int k = 0; k < 3; ++k) {
      const int64_t C = P[k];
      const int64_t F = Percent ? Round(double(C) * A) : Amount;
      P[k] = Clamp255(C + (F * (C - 128)) / 256);
    }
  });
}

TGammaCorrectionFilter::TGammaCorrectionFilter(TCollection* ACollection) : TAmountFilter(ACollection)
{
  // The base constructor has already chosen a percentage, so 70 stands for a gamma of 0.7. A
  // negative gamma has no use, hence the positive range.
  FAmount = 70;
  IOnlyPositive = true;
}

String TGammaCorrectionFilter::ClassName() const { return QStringLiteral("TGammaCorrectionFilter"); }
String TGammaCorrectionFilter::Description() const { return ZuzMsg_GammaCorrection; }

void TGammaCorrectionFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  // The sign is dropped and the gamma is kept at 0.001 or more, because it becomes a divisor below
  // and an amount of 0 would otherwise divide by zero.
  const double A = std::fabs(double(FAmount));
  const double G = std::max(FPercent ? A * 0.01 : A / 255, 0.001);
  // The curve is worked out once for the 256 channel values, which spares a logarithm and an
  // exponential per pixel. Zero is set by hand since it has no logarithm. A gamma of 1 changes
  // nothing, lower ones darken and higher ones lighten: with 0.7, the value 128 becomes 95.
  uint8_t T[256];
  T[0] = 0;
  for (int i = 1; i < 256; ++i)
    T[i] = Clamp255(Round(std::exp(std::log(i / 255.0) / G) * 255));
  ForEachPixel(Rows(), R, [&T](uint8_t* P) {
    P[0] = T[P[0]];
    P[1] = T[P[1]];
    P[2] = T[P[2]];
  });
}

// --- flip, reverse ---------------------------------------------------------------------

String TFlipFilter::ClassName() const { return QStringLiteral("TFlipFilter"); }
String TFlipFilter::Description() const { return ZuzMsg_Flip; }

void TFlipFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const TRGBArray& L = Rows();
  const size_t Bytes = static_cast<size_t>(R.Right - R.Left + 1) * PixelBytes;
  // Rows are swapped in pairs over half the height; going over the full height would swap them
  // back. R.Top + R.Bottom - y is the partner row: for rows 2 to 6, row 2 changes with 6 and 3
  // with 5, while the middle row 4 stays.
  for (int32_t y = R.Top; y < R.Top + (R.Bottom - R.Top + 1) / 2; ++y)
    std::swap_ranges(L[static_cast<size_t>(y)] + R.Left * PixelBytes,
                     L[static_cast<size_t>(y)] + R.Left * PixelBytes + Bytes,
                     L[static_cast<size_t>(R.Top + R.Bottom - y)] + R.Left * PixelBytes);
}

String TReverseFilter::ClassName() const { return QStringLiteral("TReverseFilter"); }
String TReverseFilter::Description() const { return ZuzMsg_Reverse; }

void TReverseFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const TRGBArray& L = Rows();
  for (int32_t y = R.Top; y <= R.Bottom; ++y) {
    uint8_t* Row = L[static_cast<size_t>(y)];
    // The same pairing as in the flip, along a row: half the columns change places with their
    // partners and the middle one of an odd width stays. Whole pixels are swapped, so the channels
    // inside a pixel keep their order.
    for (int32_t x = R.Left; x < R.Left + (R.Right - R.Left + 1) / 2; ++x)
      std::swap_ranges(Row + x * PixelBytes, Row + (x + 1) * PixelBytes, Row + (R.Left + R.Right - x) * PixelBytes);
  }
}

// --- colour ------------------------------------------------------------------------------

String TColorFilter::ClassName() const { return QStringLiteral("TColorFilter"); }
String TColorFilter::Description() const { return ZuzMsg_Color; }

void TColorFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorFilter*>(Source)) {
    FRed = S->FRed;
    FGreen = S->FGreen;
    FBlue = S->FBlue;
  }
  TZuzFilter::Assign(Source);
}

void TColorFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddScroll(QStringLiteral("Red"), -255, 255);
  Creator->AddScroll(QStringLiteral("Green"), -255, 255);
  Creator->AddScroll(QStringLiteral("Blue"), -255, 255);
}

void TColorFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  // The values default to 0, so a freshly added filter ends here without touching the bitmap.
  if (FRed == 0 && FGreen == 0 && FBlue == 0)
    return;
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const int64_t Rd = FRed, G = FGreen, B = FBlue;
  ForEachPixel(Rows(), R, [=](uint8_t* P) {
    // The locals are 64-bit copies, so adding a large 32-bit value to a byte cannot overflow
    // before Clamp255 limits it.
    if (B != 0)
      P[0] = Clamp255(P[0] + B);
    if (G != 0)
      P[1] = Clamp255(P[1] + G);
    if (Rd != 0)
      P[2] = Clamp255(P[2] + Rd);
  });
}

String TColorReplaceFilter::ClassName() const { return QStringLiteral("TColorReplaceFilter"); }
String TColorReplaceFilter::Description() const { return ZuzMsg_ColorReplacer; }

void TColorReplaceFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorReplaceFilter*>(Source)) {
    FColor = S->FColor;
    FFromValue = S->FFromValue;
    FMethod = S->FMethod;
    FToValue = S->FToValue;
  }
  TZuzFilter::Assign(Source);
}

void TColorReplaceFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddCombo(QStringLiteral("Method"));
  Creator->AddScroll(QStringLiteral("FromValue"), 0, 255);
  Creator->AddScroll(QStringLiteral("ToValue"), 0, 255);
  Creator->AddColor(QStringLiteral("Color"), ZuzMsg_Color);
}

void TColorReplaceFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const uint8_t NR = GetRValue(FColor), NG = GetGValue(FColor), NB = GetBValue(FColor);
  const TColorMethod M = FMethod;
  const int32_t From = FFromValue, To = FToValue;
  ForEachPixel(Rows(), R, [=](uint8_t* P) {
    uint16_t H, L, S;
    RGBToHLS(PixelRGB(P), H, L, S);
    // The tested value is on the scale of RGBToHLS, which runs to about 240 although the editor's
    // scroll bars reach 255. Grey pixels, black and white included, have no hue and report 160, so
    // with cmHue a range that contains 160 replaces them too.
    const int32_t V = M == cmHue ? H : (M == cmLum ? L : S);
    // Both ends belong to the range; when FromValue is greater than ToValue no pixel matches.
    if (From <= V && V <= To) {
      P[0] = NB;
      P[1] = NG;
      P[2] = NR;
    }
  });
}

String THueLumSatFilter::ClassName() const { return QStringLiteral("THueLumSatFilter"); }
String THueLumSatFilter::Description() const { return ZuzMsg_HueLumSat; }

void THueLumSatFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<THueLumSatFilter*>(Source)) {
    FHue = S->FHue;
    FLuminance = S->FLuminance;
    FSaturation = S->FSaturation;
  }
  TZuzFilter::Assign(Source);
}

void THueLumSatFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddScroll(QStringLiteral("Hue"), -255, 255);
  Creator->AddScroll(QStringLiteral("Luminance"), -255, 255);
  Creator->AddScroll(QStringLiteral("Saturation"), -255, 255);
}

void THueLumSatFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  // More than a shortcut: converting to hue, luminance and saturation and back rounds, so running
  // the loop with nothing to change would still shift some colours slightly.
  if (FHue == 0 && FLuminance == 0 && FSaturation == 0)
    return;
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const int64_t DH = FHue, DL = FLuminance, DS = FSaturation;
  ForEachPixel(Rows(), R, [=](uint8_t* P) {
    uint16_t H, L, S;
    RGBToHLS(PixelRGB(P), H, L, S);
    // The sums are limited to 0..255 and not wrapped round the colour circle: a hue of 40 shifted
    // by -100 becomes 0, not 180. A component whose shift is 0 keeps its converted value.
    if (DH != 0)
      H = Clamp255(H + DH);
    if (DL != 0)
      L = Clamp255(L + DL);
    if (DS != 0)
      S = Clamp255(S + DS);
    TRGB Out;
    HLSToRGB(H, L, S, Out);
    P[0] = Out.Blue;
    P[1] = Out.Green;
    P[2] = Out.Red;
  });
}

String TSepiaFilter::ClassName() const { return QStringLiteral("TSepiaFilter"); }
String TSepiaFilter::Description() const { return ZuzMsg_Sepia; }

void TSepiaFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  ForEachPixel(Rows(), R, [](uint8_t* P) {
    // The three channels are read before one is written, because each result depends on all of
    // them. The red and green weights add up to more than 1, so bright pixels are limited: white
    // becomes red 255, green 255, blue 239, which is the yellowish tint.
    const double B = P[0], G = P[1], Rd = P[2];
    P[2] = Clamp255(Round(0.393 * Rd + 0.769 * G + 0.189 * B));
    P[1] = Clamp255(Round(0.349 * Rd + 0.686 * G + 0.168 * B));
    P[0] = Clamp255(Round(0.272 * Rd + 0.534 * G + 0.131 * B));
  });
}

// --- convolutions ------------------------------------------------------------------------

TSharpenFilter::TSharpenFilter(TCollection* ACollection) : TConvolveFilter(ACollection)
{
  // The eight neighbours take away 1 in total and the centre adds 2, so the weights sum to 1: an
  // evenly coloured area keeps its colour while differences from the neighbours are strengthened.
  Weights = {-0.125f, -0.125f, -0.125f, -0.125f, 2.0f, -0.125f, -0.125f, -0.125f, -0.125f};
}
String TSharpenFilter::ClassName() const { return QStringLiteral("TSharpenFilter"); }
String TSharpenFilter::Description() const { return ZuzMsg_Sharpen; }

TEmbossFilter::TEmbossFilter(TCollection* ACollection) : TConvolveFilter(ACollection)
{
  Weights = {0, -1, 0, -1, 1, 1, 0, -1, 0};
}
String TEmbossFilter::ClassName() const { return QStringLiteral("TEmbossFilter"); }
String TEmbossFilter::Description() const { return ZuzMsg_Emboss; }

TSoftenFilter::TSoftenFilter(TCollection* ACollection) : TConvolveFilter(ACollection)
{
  // Equal weights for the pixel and its right, lower and lower-right neighbours make the result
  // the mean of a 2 x 2 block.
  Weights = {0, 0, 0, 0, 1, 1, 0, 1, 1};
}
String TSoftenFilter::ClassName() const { return QStringLiteral("TSoftenFilter"); }
String TSoftenFilter::Description() const { return ZuzMsg_AntiAlias; }

// --- resize, crop, zoom --------------------------------------------------------------------

std::unique_ptr<TBitmap> SmoothBitmap(TBitmap* Bitmap, int32_t Width, int32_t Height)
{
  // A missing bitmap or a refused size gives nullptr, so callers must test the result before using
  // it. Otherwise the caller owns a new bitmap and the source is left alone.
  if (!Bitmap || !SizeAllowed(Width, Height))
    return nullptr;
  auto B = std::make_unique<TBitmap>(Width, Height);
  SmoothStretch(Bitmap, B.get());
  return B;
}

String TResizeFilter::ClassName() const { return QStringLiteral("TResizeFilter"); }
String TResizeFilter::Description() const { return ZuzMsg_Resize; }

void TResizeFilter::PrepareForGallery()
{
  FWidth = 50;
  FHeight = 50;
}

void TResizeFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TResizeFilter*>(Source)) {
    FWidth = S->FWidth;
    FHeight = S->FHeight;
  }
  TZuzFilter::Assign(Source);
}

void TResizeFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  // The limits apply to each side alone; SizeAllowed still refuses a large product, so 10000 x
  // 10000 leaves the picture unchanged. A 0 in either field turns the filter off.
  Creator->AddInteger(QStringLiteral("Width"), ZuzMsg_Width, 0, 10000);
  Creator->AddInteger(QStringLiteral("Height"), ZuzMsg_Height, 0, 10000);
}

// Works on the whole bitmap and ignores the rectangle, since the bitmap itself takes on the new
// size. The image is replaced only after the stretched copy is complete, so a refused size leaves
// the picture as it was.
void TResizeFilter::Apply(TBitmap* Bitmap, const TRect&)
{
  if (!Bitmap || FWidth < 1 || FHeight < 1)
    return;
  std::unique_ptr<TBitmap> Temp = SmoothBitmap(Bitmap, FWidth, FHeight);
  if (!Temp)
    return;
  Bitmap->SetImage(*Temp->ImageData());
}

String TCropFilter::ClassName() const { return QStringLiteral("TCropFilter"); }
String TCropFilter::Description() const { return ZuzMsg_Crop; }

void TCropFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCropFilter*>(Source)) {
    FLeft = S->FLeft;
    FTop = S->FTop;
    FSmooth = S->FSmooth;
  }
  TResizeFilter::Assign(Source);
}

void TCropFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TResizeFilter::CreateEditor(Creator, AChanged);
  Creator->AddInteger(QStringLiteral("Left"), ZuzMsg_Left, 0, 10000);
  Creator->AddInteger(QStringLiteral("Top"), ZuzMsg_Top, 0, 10000);
  Creator->AddCheckBox(QStringLiteral("Smooth"), ZuzMsg_Smooth, {});
}

void TCropFilter::Apply(TBitmap* Bitmap, const TRect&)
{
  if (!Bitmap || Bitmap->Empty() || FWidth <= 0 || FHeight <= 0 || !SizeAllowed(FWidth, FHeight))
    return;
  // The source rectangle's far corner is (Left + Width - 1, Top + Height -
  // 1) taken as exclusive, so Width - 1 columns stretch over Width. Pixels
  // named outside the bitmap stay white instead of being read.
  TBitmap Temp(FWidth, FHeight);
  // These are 64-bit so that the products in the loops cannot overflow. With Left 10 and Width 4,
  // SW is 3 and the steps x * 3 / 4 are 0, 0, 1, 2, so the source columns are 10, 10, 11 and 12.
  const int64_t SW = int64_t(FWidth) - 1, SH = int64_t(FHeight) - 1;
  if (SW > 0 && SH > 0) {
    const QImage* Src = Bitmap->ImageData();
    QImage* Dst = Temp.ImageData();
    for (int32_t y = 0; y < FHeight; ++y) {
      const int64_t SY = int64_t(FTop) + y * SH / FHeight;
      // A target row whose source row lies outside the bitmap is skipped whole; the columns are
      // tested one by one below. A negative Left or Top therefore gives a white margin.
      if (SY < 0 || SY >= Src->height())
        continue;
      const auto* SL = reinterpret_cast<const uint32_t*>(Src->constScanLine(static_cast<int>(SY)));
      auto* DL = reinterpret_cast<uint32_t*>(Dst->scanLine(y));
      for (int32_t x = 0; x < FWidth; ++x) {
        const int64_t SX = int64_t(FLeft) + x * SW / FWidth;
        if (SX >= 0 && SX < Src->width())
          DL[x] = SL[SX];
      }
    }
  }
  // The cut-out is stretched back over the bitmap, which keeps its own size: unlike the resize
  // filter, cropping enlarges the chosen part to fill the old area. Temp is separate, so the
  // bitmap can be overwritten while it is read.
  if (FSmooth)
    SmoothStretch(&Temp, Bitmap);
  else
    Bitmap->Canvas()->StretchDraw(TRect{0, 0, Bitmap->Width(), Bitmap->Height()}, &Temp);
}

TZoomFilter::TZoomFilter(TCollection* ACollection) : TZuzFilter(ACollection) { FPercent = 10; }
String TZoomFilter::ClassName() const { return QStringLiteral("TZoomFilter"); }
String TZoomFilter::Description() const { return ZuzMsg_Zoom; }
void TZoomFilter::PrepareForGallery() { FPercent = 60; }

void TZoomFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TZoomFilter*>(Source)) {
    FPercent = S->FPercent;
    FSmooth = S->FSmooth;
  }
  TZuzFilter::Assign(Source);
}

void TZoomFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddScroll(QStringLiteral("Percent"), 0, 100);
  Creator->AddCheckBox(QStringLiteral("Smooth"), ZuzMsg_Smooth, {});
}

void TZoomFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  // This filter goes through canvases and the crop filter and does not need the row list, so it
  // limits the rectangle directly and leaves BeginApply out.
  if (!ClipToBitmap(R, Bitmap))
    return;
  const int32_t W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1;
  // Half the percentage is cut from each side, hence the factor 0.005: a width of 200 at 10
  // percent loses 10 columns left and right, and 180 remain.
  const int64_t DX = PixelRound(W * FPercent * 0.005), DY = PixelRound(H * FPercent * 0.005);
  TCropFilter Crop;
  // Limited to between one pixel and the full size: 100 percent would leave a width of 0, which
  // the crop filter treats as nothing to do, and a negative percentage would ask for more than the
  // rectangle holds.
  Crop.SetWidth(static_cast<int32_t>(std::clamp<int64_t>(W - 2 * DX, 1, W)));
  Crop.SetHeight(static_cast<int32_t>(std::clamp<int64_t>(H - 2 * DY, 1, H)));
  Crop.SetSmooth(FSmooth);
  // A huge percentage can produce offsets beyond 32 bits; they are limited before the narrowing so
  // that they cannot wrap round to a position inside the bitmap.
  auto Offset = [](int64_t V) { return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); };
  // When the rectangle covers the whole bitmap, the crop can work on it directly without a copy.
  if (Bitmap->Width() == W && Bitmap->Height() == H) {
    Crop.SetLeft(Offset(R.Left + DX));
    Crop.SetTop(Offset(R.Top + DY));
    Crop.Apply(Bitmap);
    return;
  }
  // The crop filter stretches over a whole bitmap, so a region is copied out, zoomed by itself and
  // drawn back in place. R is inclusive while CopyRect takes exclusive ends, hence the + 1. The
  // offsets count from the copy's corner and leave out R.Left and R.Top.
  TBitmap Part(W, H);
  Part.Canvas()->CopyRect(TRect{0, 0, W, H}, Bitmap->Canvas(), TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1});
  Crop.SetLeft(Offset(DX));
  Crop.SetTop(Offset(DY));
  Crop.Apply(&Part);
  Bitmap->Canvas()->Draw(R.Left, R.Top, &Part);
}

// --- rotate, mirror, tile -----------------------------------------------------------------

String TRotateFilter::ClassName() const { return QStringLiteral("TRotateFilter"); }
String TRotateFilter::Description() const { return ZuzMsg_Rotate; }
void TRotateFilter::PrepareForGallery() { FAngle = 45; }

void TRotateFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TRotateFilter*>(Source)) {
    FAngle = S->FAngle;
    FAutoSize = S->FAutoSize;
    FBackColor = S->FBackColor;
  }
  TZuzFilter::Assign(Source);
}

void TRotateFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddScroll(QStringLiteral("Angle"), 0, 360);
  Creator->AddColor(QStringLiteral("BackColor"), ZuzMsg_Back);
  Creator->AddCheckBox(QStringLiteral("AutoSize"), ZuzMsg_Autosize, {});
}

void TRotateFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  // BeginApply is needed for the listed rows and the check for an empty bitmap; the rotation
  // itself takes in the whole bitmap, not R.
  if (!BeginApply(Bitmap, R))
    return;
  // Whole turns come off the angle itself; an angle no number can reduce
  // (infinite, not a number) counts as no turn.
  if (!std::isfinite(FAngle))
    FAngle = 0;
  // The reduced angle is stored in the filter. 450 becomes 90 and takes the exact quarter-turn
  // path. 720 leaves 0 and is kept as 360, which runs through the general path with sine 0 and
  // cosine 1 and copies each pixel onto itself.
  if (FAngle > 360) {
    FAngle = std::fmod(FAngle, 360.0);
    if (FAngle == 0)
      FAngle = 360;
  }
  // A half turn is a flip followed by a reverse. Both work in place, so no second bitmap is needed
  // and no pixel is lost to rounding.
  if (FAngle == 180) {
    TFlipFilter Flip;
    Flip.Apply(Bitmap);
    TReverseFilter Reverse;
    Reverse.Apply(Bitmap);
    return;
  }
  if (FAngle == 0)
    return;
  const int32_t W = Bitmap->Width(), H = Bitmap->Height();
  const bool Quarter = FAngle == 90 || FAngle == 270;
  // The angle and its sine and cosine are held as Singles; the sums built
  // from them are taken at full precision.
  const float Theta = static_cast<float>((360 - FAngle) * 3.14159265358979323846 / 180);
  const double S = static_cast<float>(std::sin(double(Theta))), C = static_cast<float>(std::cos(double(Theta)));
  int64_t NW = W, NH = H;
  // A quarter turn swaps the sides whether or not AutoSize is set. For other angles without
  // AutoSize the result keeps the old size and corners that turn outside it are cut off.
  if (Quarter) {
    NW = H;
    NH = W;
  } else if (FAutoSize) {
    const double FW = W, FH = H;
    // The bounding box needs the absolute parts of sine and cosine added together. When both have
    // the same sign the plain sum does that; otherwise one term is subtracted. A 100 x 50 bitmap
    // at 45 degrees has sine -0.707 and cosine 0.707, so both sides become 70.7 + 35.4 = 106.
    if (S * C > 0) {
      NW = std::llabs(PixelRound(FW * C + FH * S));
      NH = std::llabs(PixelRound(FW * S + FH * C));
    } else {
      NW = std::llabs(PixelRound(FW * C - FH * S));
      NH = std::llabs(PixelRound(FW * S - FH * C));
    }
    NW = std::max<int64_t>(1, NW);
    NH = std::max<int64_t>(1, NH);
  }
  // The size is tested before the bitmap is created; a result over the limit leaves the picture
  // unrotated.
  if (!SizeAllowed(NW, NH))
    return;
  TBitmap New(static_cast<int32_t>(NW), static_cast<int32_t>(NH));
  if (W > 1 && H > 1) {
    // Target pixels without a source pixel keep what is put in here. White needs no filling
    // because a new bitmap already starts white.
    if (FBackColor == clNone) {
      New.SetTransparent(true);
    } else if (ColorToRGB(FBackColor) != clWhite) {
      New.Canvas()->Brush()->SetColor(ColorToRGB(FBackColor));
      New.Canvas()->FillRect(TRect{0, 0, New.Width(), New.Height()});
      New.Canvas()->Release();
    }
  }
  // A plain filter used just to list the new bitmap's rows. Its name hides the method Rows, which
  // is why the source rows are fetched through this.
  TZuzFilter Rows;
  Rows.CalcLines(&New);
  const TRGBArray& Old = this->Rows();
  const TRGBArray& Dst = Rows.Rows();
  auto Copy = [&](int32_t DX, int32_t DY, int32_t SX, int32_t SY) {
    // Copies one pixel without checking, so callers must keep both coordinate pairs inside their
    // bitmaps.
    std::copy_n(Old[static_cast<size_t>(SY)] + SX * PixelBytes, PixelBytes,
                Dst[static_cast<size_t>(DY)] + DX * PixelBytes);
  };
  // A clockwise quarter turn: the source's top left pixel lands in the top right corner, column H
  // - 1 of row 0. For 270 degrees it lands bottom left, in row W - 1. Whole coordinates are moved,
  // so no pixel is lost or doubled.
  if (FAngle == 90) {
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        Copy(H - 1 - y, x, x, y);
  } else if (FAngle == 270) {
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        Copy(y, W - 1 - x, x, y);
  } else {
    // Runs over the target and looks up the nearest source pixel for each place, because going
    // from source to target would leave holes. The angle was taken as 360 minus FAngle for this
    // backward mapping. The two centres are matched, and a place whose source falls outside keeps
    // the background.
    for (int32_t y = 0; y < NH; ++y)
      for (int32_t x = 0; x < NW; ++x) {
        const double DX = double(x - NW / 2), DY = double(y - NH / 2);
        const int64_t SX = PixelRound(DX * C - DY * S + W / 2);
        const int64_t SY = PixelRound(DX * S + DY * C + H / 2);
        if (SX >= 0 && SX < W && SY >= 0 && SY < H)
          Copy(x, y, static_cast<int32_t>(SX), static_cast<int32_t>(SY));
      }
  }
  // Has to come last: the listed source rows belong to Bitmap and were read until here.
  Bitmap->Assign(&New);
}

// The filter doubles the whole bitmap in one direction, so it cannot be limited to a region.
TMirrorFilter::TMirrorFilter(TCollection* ACollection) : TZuzFilter(ACollection) { AllowRegion = false; }
String TMirrorFilter::ClassName() const { return QStringLiteral("TMirrorFilter"); }
String TMirrorFilter::Description() const { return ZuzMsg_Mirror; }

void TMirrorFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TMirrorFilter*>(Source))
    FDirection = S->FDirection;
  TZuzFilter::Assign(Source);
}

void TMirrorFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddCombo(QStringLiteral("Direction"));
}

void TMirrorFilter::Apply(TBitmap* Bitmap, const TRect&)
{
  if (!Bitmap || Bitmap->Empty())
    return;
  const int32_t W = Bitmap->Width(), H = Bitmap->Height();
  const bool Vertical = FDirection == mdDown || FDirection == mdUp;
  // The doubled side is computed in 64 bits for this test. Once it has passed, the 32-bit products
  // used for the new image below cannot overflow.
  if (!SizeAllowed(Vertical ? W : 2 * int64_t(W), Vertical ? 2 * int64_t(H) : H))
    return;
  // Both source images are held apart from Bitmap, so its image can be replaced at the end without
  // disturbing them.
  const QImage Plain = *Bitmap->ImageData();
  const QImage Mirrored = Plain.mirrored(!Vertical, Vertical);
  QImage Both(Vertical ? W : 2 * W, Vertical ? 2 * H : H, QImage::Format_RGB32);
  // Copies a part row by row as 32-bit pixels with its top left corner at (X, Y). The part must
  // fit into Both at that place; nothing is tested here.
  auto Place = [&Both](const QImage& Part, int32_t X, int32_t Y) {
    for (int32_t y = 0; y < Part.height(); ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(Part.constScanLine(y)), Part.width(),
                  reinterpret_cast<uint32_t*>(Both.scanLine(Y + y)) + X);
  };
  // The direction names the side on which the reflection is added. A 100 x 50 picture with mdDown
  // becomes 100 x 100, with the original in rows 0 to 49 and its mirror image from row 50, so the
  // two meet along the original's bottom edge.
  switch (FDirection) {
  case mdDown:
    Place(Plain, 0, 0);
    Place(Mirrored, 0, H);
    break;
  case mdUp:
    Place(Mirrored, 0, 0);
    Place(Plain, 0, H);
    break;
  case mdRight:
    Place(Plain, 0, 0);
    Place(Mirrored, W, 0);
    break;
  case mdLeft:
    Place(Mirrored, 0, 0);
    Place(Plain, W, 0);
    break;
  }
  Bitmap->SetImage(Both);
}

String TTileFilter::ClassName() const { return QStringLiteral("TTileFilter"); }
String TTileFilter::Description() const { return ZuzMsg_Tile; }

void TTileFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TTileFilter*>(Source)) {
    FNumCols = S->FNumCols;
    FNumRows = S->FNumRows;
  }
  TZuzFilter::Assign(Source);
}

void TTileFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddInteger(QStringLiteral("NumCols"), ZuzMsg_Columns, 1, 1000);
  Creator->AddInteger(QStringLiteral("NumRows"), ZuzMsg_Rows, 1, 1000);
}

void TTileFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  // Counts below 1 are corrected in the filter itself, before they serve as divisors.
  FNumCols = std::max(FNumCols, 1);
  FNumRows = std::max(FNumRows, 1);
  TRect R = AR;
  if (!ClipToBitmap(R, Bitmap))
    return;
  // R is inclusive, so the difference is one less than the width. For a whole bitmap 300 wide and
  // 3 columns a tile is 299 / 3 = 99 wide, and the last three columns keep their old pixels. More
  // tiles than pixels would give a size of 0, and the picture is then left alone.
  const int32_t TW = (R.Right - R.Left) / FNumCols, TH = (R.Bottom - R.Top) / FNumRows;
  if (TW < 1 || TH < 1)
    return;
  // The reduced copy is finished before drawing starts, because the tiles overwrite the bitmap it
  // is made from.
  std::unique_ptr<TBitmap> Small = SmoothBitmap(Bitmap, TW, TH);
  if (!Small)
    return;
  TCanvas* C = Bitmap->Canvas();
  for (int32_t Row = 0; Row < FNumRows; ++Row)
    for (int32_t Col = 0; Col < FNumCols; ++Col)
      C->Draw(TW * Col, TH * Row, Small.get());
  C->Release();
}

// --- bevel, equalize, sobel ----------------------------------------------------------------

String TBevelFilter::ClassName() const { return QStringLiteral("TBevelFilter"); }
String TBevelFilter::Description() const { return ZuzMsg_Bevel; }

void TBevelFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TBevelFilter*>(Source)) {
    FBright = S->FBright;
    FSize = S->FSize;
  }
  TZuzFilter::Assign(Source);
}

void TBevelFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  Creator->AddScroll(QStringLiteral("Bright"), 1, 255);
  Creator->AddScroll(QStringLiteral("Size"), 1, 1000);
}

void TBevelFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const TRGBArray& L = Rows();
  const int64_t B = FBright;
  auto Lighten = [&](int32_t x, int32_t y) {
    uint8_t* P = L[static_cast<size_t>(y)] + x * PixelBytes;
    for (int k = 0; k < 3; ++k)
      P[k] = Clamp255(P[k] + B);
  };
  auto Darken = [&](int32_t x, int32_t y) {
    uint8_t* P = L[static_cast<size_t>(y)] + x * PixelBytes;
    for (int k = 0; k < 3; ++k)
      P[k] = Clamp255(P[k] - B);
  };
  // The bevel is built from frames one pixel thick, going inwards. Half the height limits the
  // horizontal runs and half the width the vertical ones, so opposite sides do not cross.
  const int32_t HalfH = (R.Bottom - R.Top) / 2, HalfW = (R.Right - R.Left) / 2;
  // Bands beyond the middle of the rectangle change nothing, whatever the
  // size asks for.
  const int32_t Bands = std::min(FSize, std::max(HalfH, HalfW));
  // Frame k lies k pixels inside the rectangle; its top and left are lightened, its bottom and
  // right darkened. The vertical runs start one row lower than the top run so that the upper
  // corners are not lightened twice. A size of 0 or less gives no frames.
  for (int32_t k = 0; k < Bands; ++k) {
    if (k < HalfH)
      for (int32_t x = R.Left + k; x <= R.Right - k; ++x) {
        Lighten(x, R.Top + k);
        Darken(x, R.Bottom - k);
      }
    if (k < HalfW)
      for (int32_t y = R.Top + k + 1; y <= R.Bottom - k; ++y) {
        Lighten(R.Left + k, y);
        Darken(R.Right - k, y);
      }
  }
}

String TEqualizeFilter::ClassName() const { return QStringLiteral("TEqualizeFilter"); }
String TEqualizeFilter::Description() const { return ZuzMsg_Equalize; }

void TEqualizeFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  // The outermost rows and columns are neither measured nor changed. A rectangle less than three
  // pixels wide or high has no interior and is left alone.
  const TRect In{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  if (In.Left > In.Right || In.Top > In.Bottom)
    return;
  // Start values are the wrong way round on purpose, so that the first pixel replaces both.
  int32_t Min[3] = {255, 255, 255}, Max[3] = {0, 0, 0};
  ForEachPixel(Rows(), In, [&](uint8_t* P) {
    for (int k = 0; k < 3; ++k) {
      Min[k] = std::min<int32_t>(Min[k], P[k]);
      Max[k] = std::max<int32_t>(Max[k], P[k]);
    }
  });
  // When the three channels already reach from 0 to 255, the stretch would change nothing.
  bool Full = true;
  for (int k = 0; k < 3; ++k)
    Full = Full && Min[k] == 0 && Max[k] == 255;
  if (Full)
    return;
  float Factor[3];
  // Each channel is stretched by itself, which can shift colours. With values from 50 to 200 the
  // factor is 255 / 150 = 1.7, so 100 becomes 50 * 1.7 = 85. A channel with a single value has no
  // range to divide by; its factor 0 sets it to 0.
  for (int k = 0; k < 3; ++k)
    Factor[k] = Max[k] == Min[k] ? 0.0f : 255.0f / float(Max[k] - Min[k]);
  ForEachPixel(Rows(), In, [&](uint8_t* P) {
    for (int k = 0; k < 3; ++k)
      P[k] = Clamp255(Round(double(P[k] - Min[k]) * Factor[k]));
  });
}

String TSobelFilter::ClassName() const { return QStringLiteral("TSobelFilter"); }
String TSobelFilter::Description() const { return ZuzMsg_Sobel; }

void TSobelFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const int32_t W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1;
  if (W < 3 || H < 3)
    return;
  // The grey values need a plane of their own because the second loop overwrites pixels whose
  // neighbours are still to be worked out. The plane's outer frame stays 0, and the bitmap's
  // border pixels in R are not changed.
  std::vector<int32_t> Grey(static_cast<size_t>(W) * H, 0);
  // Translates bitmap coordinates into the plane, which starts at R's corner. It returns a
  // reference, so the first loop writes through it and the second one reads.
  auto G = [&](int32_t x, int32_t y) -> int32_t& { return Grey[static_cast<size_t>(y - R.Top) * W + (x - R.Left)]; };
  const TRGBArray& L = Rows();
  for (int32_t y = R.Top + 1; y < R.Bottom; ++y)
    for (int32_t x = R.Left + 1; x < R.Right; ++x) {
      const uint8_t* P = L[static_cast<size_t>(y)] + x * PixelBytes;
      G(x, y) = (P[0] + P[1] + P[2]) / 3;
    }
  for (int32_t y = R.Top + 1; y < R.Bottom; ++y)
    for (int32_t x = R.Left + 1; x < R.Right; ++x) {
      // GX compares the columns left and right of the pixel, GY the rows above and below, with the
      // nearest neighbour counted twice. An even area gives 0 for both.
      const int32_t GX =
          (G(x - 1, y - 1) - G(x + 1, y - 1)) + 2 * (G(x - 1, y) - G(x + 1, y)) + (G(x - 1, y + 1) - G(x + 1, y + 1));
      const int32_t GY =
          (G(x - 1, y - 1) - G(x - 1, y + 1)) + 2 * (G(x, y - 1) - G(x, y + 1)) + (G(x + 1, y - 1) - G(x + 1, y + 1));
      // The absolute sum stands in for the length of the gradient and is limited to 255. A
      // vertical edge between grey 0 and 50 gives 4 * 50 = 200; one between 0 and 100 would give
      // 400 and becomes 255.
      const uint8_t V = static_cast<uint8_t>(std::min(255, std::abs(GX) + std::abs(GY)));
      uint8_t* P = L[static_cast<size_t>(y)] + x * PixelBytes;
      P[0] = P[1] = P[2] = V;
    }
}

// --- colour space ---------------------------------------------------------------------------

void RGBToHLS(const TRGB& RGB, uint16_t& H, uint16_t& L, uint16_t& S)
{
  // The results are on a scale of about 0 to 240, with red at hue 0, green at 80 and blue at 160.
  // Red 220, green 100, blue 60 has Max 220, Min 60 and D 160, which gives H 10, L 132 and S 167.
  const float R = RGB.Red, G = RGB.Green, B = RGB.Blue;
  const float Max = std::max({R, G, B}), Min = std::min({R, G, B});
  float FL = ((Max + Min) * 240 + 255) / 510;
  // Greys leave early because D would be 0 and is a divisor below. The fixed hue 160 has no
  // meaning for them; HLSToRGB ignores the hue when the saturation is 0.
  if (Max == Min) {
    H = 160;
    S = 0;
    L = static_cast<uint16_t>(Round(FL));
    return;
  }
  const float D = Max - Min;
  float FS;
  // Neither divisor can be 0 here: Max is greater than Min, so their sum is above 0 and below 510.
  if (FL <= 120)
    FS = (D * 240 + (Max + Min) / 2) / (Max + Min);
  else
    FS = (D * 240 + (510 - Max - Min) / 2) / (510 - Max - Min);
  const float RD = ((Max - R) * 40 + D / 2) / D;
  const float GD = ((Max - G) * 40 + D / 2) / D;
  const float BD = ((Max - B) * 40 + D / 2) / D;
  float FH;
  // The strongest channel chooses the third of the circle and the other two give the distance from
  // it. Between red and blue the result can drop below 0, so it is brought back onto the circle
  // afterwards.
  if (R == Max)
    FH = BD - GD;
  else if (G == Max)
    FH = 80 + RD - BD;
  else
    FH = 160 + GD - RD;
  if (FH < 0)
    FH += 240;
  if (FH > 240)
    FH -= 240;
  H = static_cast<uint16_t>(Round(FH));
  L = static_cast<uint16_t>(Round(FL));
  S = static_cast<uint16_t>(Round(FS));
}

void ColorToHLS(TColor Color, uint16_t& H, uint16_t& L, uint16_t& S)
{
  RGBToHLS(TRGB{GetBValue(Color), GetGValue(Color), GetRValue(Color)}, H, L, S);
}

void HLSToRGB(uint16_t H, uint16_t L, uint16_t S, TRGB& RGB)
{
  // Without saturation the three channels are equal and the hue does not matter. A luminance above
  // 240, which the hue filter can pass in, is limited to white.
  if (S == 0) {
    const uint8_t V = Clamp255(std::min<int64_t>(255, Round(double(L) * 255 / 240)));
    RGB = TRGB{V, V, V};
    return;
  }
  // The two bounds are held as Singles; the sums built from them are taken
  // at full precision.
  const double FL = L, FS = S;
  // M2 is the level of the strongest channel and M1 that of the weakest, both still on the 240
  // scale. Channel picks a level between them by hue.
  const double M2 = static_cast<float>(FL <= 120 ? (FL * (240 + FS) + 120) / 240 : FL + FS - (FL * FS + 120) / 240);
  const double M1 = static_cast<float>(2 * FL - M2);
  // Maps a position on the hue circle to a level: a rise over 0..40, the upper level up to 120, a
  // fall until 160, then the lower level. Red is looked up 80 ahead and blue 80 behind. H 10, L
  // 132, S 167 gives M2 206.65 and M1 57.35 and comes back as red 220, green 101, blue 61, so a
  // round trip from 220, 100, 60 is not exact.
  auto Channel = [M1, M2](double h) {
    if (h < 0)
      h += 240;
    if (h > 240)
      h -= 240;
    double V;
    if (h < 40)
      V = M1 + (h * (M2 - M1) + 20) / 40;
    else if (h < 120)
      V = M2;
    else if (h < 160)
      V = M1 + ((M2 - M1) * (160 - h) + 20) / 40;
    else
      V = M1;
    const int64_t IV = Round(V);
    return Clamp255(std::min<int64_t>(255, Round((double(IV) * 255 + 120) / 240)));
  };
  RGB.Red = Channel(double(H) + 80);
  RGB.Green = Channel(double(H));
  RGB.Blue = Channel(double(H) - 80);
}

TColor HLSToColor(uint16_t H, uint16_t L, uint16_t S)
{
  TRGB C;
  HLSToRGB(H, L, S, C);
  return RGBColor(C.Red, C.Green, C.Blue);
}

// --- registry and hook ------------------------------------------------------------------------

TStringList* ZuzFilterClasses() { return FilterClassNames.get(); }

void ZuzRegisterFilters(std::span<const TFilterClass> Filters)
{
  ZuzActivateGroup();
  if (!FilterClassNames)
    FilterClassNames = std::make_unique<TStringList>();
  for (TFilterClass C : Filters) {
    // A null entry or a class name already listed is skipped, so registering the same filters
    // twice does no harm and keeps the order of the first time.
    if (!C || FilterClassNames->IndexOf(C->ClassName()) >= 0)
      continue;
    FilterClassNames->Add(C->ClassName());
    RegisterClass(C);
  }
}

void ZuzUnRegisterFilters(std::span<const TFilterClass> Filters)
{
  ZuzActivateGroup();
  if (!FilterClassNames)
    return;
  for (TFilterClass C : Filters) {
    if (!C)
      continue;
    // A class missing from the list is still passed to UnRegisterClass. The list object stays,
    // possibly empty, until finalization.
    const int32_t I = FilterClassNames->IndexOf(C->ClassName());
    if (I >= 0)
      FilterClassNames->Delete(I);
    UnRegisterClass(C);
  }
}

std::vector<TFilterClass> ZuzLibraryFilters()
{
  // The order here is the order in which InitializeZuzFilters adds the names. The blur filter has
  // no record in this file, so its class is looked up by type.
  return {&InvertClass,
          &GrayClass,
          &MosaicClass,
          &FlipClass,
          &ReverseClass,
          &BrightnessClass,
          &ContrastClass,
          &ColorClass,
          &ColorReplaceClass,
          &HueLumSatClass,
          ClassInfoFor<TBlurFilter>(),
          &SharpenClass,
          &GammaClass,
          &EmbossClass,
          &SoftenClass,
          &CropClass,
          &ResizeClass,
          &RotateClass,
          &MirrorClass,
          &TileClass,
          &BevelClass,
          &EqualizeClass,
          &ZoomClass,
          &SobelClass,
          &SepiaClass};
}

void RotateGradient(TCustomZuzGradient* Gradient, TBitmap* Bitmap)
{
  if (!Gradient || !Bitmap || Bitmap->Empty())
    return;
  // The cap on source pixels is tested before the rotation; Apply tests the size of the result as
  // well.
  if (int64_t(Bitmap->Width()) * Bitmap->Height() > 16777215)
    return;
  // A temporary filter does the work, so the angle Apply reduces is its own and the gradient's
  // angle stays as set.
  TRotateFilter Rotate;
  Rotate.SetAngle(Gradient->Angle());
  Rotate.Apply(Bitmap);
}

void InitializeZuzFilters()
{
  ZuzActivateGroup();
  // Held in a named vector because ZuzRegisterFilters takes a span, which does not own the classes
  // it walks through.
  const std::vector<TFilterClass> Library = ZuzLibraryFilters();
  ZuzRegisterFilters(Library);
  ZuzGradientRotateHook = RotateGradient;
}

void FinalizeZuzFilters()
{
  // The hook is cleared so that no gradient calls back in here afterwards. Freeing the list makes
  // pointers obtained from ZuzFilterClasses invalid; the classes themselves are not unregistered
  // by this call.
  ZuzGradientRotateHook = nullptr;
  FilterClassNames.reset();
}
