// Runs every picture filter, and the smooth resampling the geometric ones
// use, on two fixed pictures and prints the results, for the independent
// check beside it. Output: per case a line "name width height" and a line
// of the pixels' red, green and blue values, row by row.
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFilters.h"
#include "platform/Bitmap.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Pixels from a fixed linear congruential sequence (the checker reads the
// picture from this output, not from the sequence).
std::unique_ptr<TBitmap> Noise(int W, int H, uint32_t Seed)
{
  auto B = std::make_unique<TBitmap>(W, H);
  uint32_t S = Seed;
  // S is captured by reference, so each call continues the sequence; unsigned arithmetic wraps at
  // 2^32 by definition. The top byte (0 to 255) is taken because the low bits of such a sequence
  // repeat after short cycles.
  auto Next = [&S] {
    S = S * 1664525u + 1013904223u;
    return static_cast<int>(S >> 24);
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Declarators are evaluated left to right, so red, green and blue take successive values.
      // Calling Next inside qRgb's argument list would leave that order to the compiler, and the
      // picture could differ between builds.
      const int R = Next(), G = Next(), Bl = Next();
      B->ImageData()->setPixel(x, y, qRgb(R, G, Bl));
    }
  return B;
}

// Every byte value once on each channel, in three different orders.
std::unique_ptr<TBitmap> Ramp()
{
  auto B = std::make_unique<TBitmap>(16, 16);
  // 7 is odd and so shares no factor with 256, which makes i * 7 reach each byte value once. For i
  // = 37 the pixel at (5, 2) gets red 37, green 259 % 256 = 3 and blue 218.
  for (int i = 0; i < 256; ++i)
    B->ImageData()->setPixel(i % 16, i / 16, qRgb(i, (i * 7) % 256, 255 - i));
  return B;
}

// Takes the size from the image as it is now, so the header still matches the pixel line after a
// filter has changed the dimensions. A reader can expect width * height * 3 numbers on that line.
void Print(const char* Name, TBitmap& B)
{
  const QImage& I = *B.ImageData();
  std::printf("%s %d %d\n", Name, I.width(), I.height());
  for (int y = 0; y < I.height(); ++y)
    for (int x = 0; x < I.width(); ++x) {
      const QRgb P = I.pixel(x, y);
      std::printf("%d %d %d ", qRed(P), qGreen(P), qBlue(P));
    }
  std::printf("\n");
}

// Wraps a filter type and its settings into a function the case table can hold. F must be named by
// the caller, since it can't be deduced from a lambda.
template <class F>
std::function<void(TBitmap&)> With(std::function<void(F&)> Set)
{
  // Set is captured by value because the returned function outlives this call. The filter is built
  // anew on each run, so nothing it keeps from the noise picture reaches the ramp.
  return [Set](TBitmap& B) {
    F Filter;
    Set(Filter);
    Filter.Apply(&B);
  };
}

// An empty Set leaves the filter with the settings its constructor gave it, so these cases also
// pin down the defaults.
template <class F>
std::function<void(TBitmap&)> Plain()
{
  return With<F>([](F&) {});
}

} // namespace

int main(int argc, char** argv)
{
  // The last argument 0 keeps a platform already chosen in the environment. This has to precede
  // QGuiApplication, which reads the variable when constructed; offscreen lets the program run
  // without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication App(argc, argv);
  InitializeChartCanvas();

  // Each name becomes part of an output label, such as "noise:invert", so renaming a case changes
  // what the checker reads. In the amount cases, p marks a percentage, a an absolute amount, and m
  // a negative one.
  const struct {
    const char* Name;
    std::function<void(TBitmap&)> Run;
  } Cases[] = {
      {"invert", Plain<TInvertFilter>()},
      {"grey_simple", With<TGrayScaleFilter>([](auto& F) { F.SetMethod(gmSimple); })},
      {"grey_eye", With<TGrayScaleFilter>([](auto& F) { F.SetMethod(gmEye); })},
      {"grey_eye2", With<TGrayScaleFilter>([](auto& F) { F.SetMethod(gmEye2); })},
      {"grey_light", With<TGrayScaleFilter>([](auto& F) { F.SetMethod(gmLight); })},
      {"bright_p5", Plain<TBrightnessFilter>()},
      {"bright_p30", With<TBrightnessFilter>([](auto& F) { F.SetAmount(30); })},
      {"bright_pm10", With<TBrightnessFilter>([](auto& F) { F.SetAmount(-10); })},
      {"bright_a40", With<TBrightnessFilter>([](auto& F) {
         F.SetAmount(40);
         F.SetPercent(false);
       })},
      {"contrast_p5", Plain<TContrastFilter>()},
      {"contrast_p60", With<TContrastFilter>([](auto& F) { F.SetAmount(60); })},
      {"contrast_pm30", With<TContrastFilter>([](auto& F) { F.SetAmount(-30); })},
      {"contrast_a64", With<TContrastFilter>([](auto& F) {
         F.SetAmount(64);
         F.SetPercent(false);
       })},
      {"contrast_am64", With<TContrastFilter>([](auto& F) {
         F.SetAmount(-64);
         F.SetPercent(false);
       })},
      {"color", With<TColorFilter>([](auto& F) {
         // One positive, one negative and one zero amount, so a mix-up between channels can show.
         F.SetRed(70);
         F.SetGreen(-40);
         F.SetBlue(0);
       })},
      {"replace_hue", Plain<TColorReplaceFilter>()},
      {"replace_hue_band", With<TColorReplaceFilter>([](auto& F) {
         F.SetFromValue(30);
         F.SetToValue(90);
         F.SetColor(0x00336699);
       })},
      {"replace_lum", With<TColorReplaceFilter>([](auto& F) {
         F.SetMethod(cmLum);
         F.SetFromValue(100);
         F.SetToValue(160);
         F.SetColor(0x00102030);
       })},
      {"replace_sat", With<TColorReplaceFilter>([](auto& F) {
         F.SetMethod(cmSat);
         F.SetFromValue(0);
         F.SetToValue(120);
         F.SetColor(0x00FF00FF);
       })},
      {"hls_hue", With<THueLumSatFilter>([](auto& F) { F.SetHue(30); })},
      {"hls_all", With<THueLumSatFilter>([](auto& F) {
         F.SetHue(-50);
         F.SetLuminance(20);
         F.SetSaturation(-40);
       })},
      {"hls_lum", With<THueLumSatFilter>([](auto& F) { F.SetLuminance(-30); })},
      {"gamma_p70", Plain<TGammaCorrectionFilter>()},
      {"gamma_a200", With<TGammaCorrectionFilter>([](auto& F) {
         F.SetAmount(200);
         F.SetPercent(false);
       })},
      {"sepia", Plain<TSepiaFilter>()},
      {"mosaic_a4", With<TMosaicFilter>([](auto& F) { F.SetAmount(4); })},
      {"mosaic_p30", With<TMosaicFilter>([](auto& F) {
         F.SetAmount(30);
         F.SetPercent(true);
       })},
      {"flip", Plain<TFlipFilter>()},
      {"reverse", Plain<TReverseFilter>()},
      {"flip_region", With<TFlipFilter>([](auto& F) {
         // The region ends at column 7 and row 9, inside both the 23 by 17 and the 16 by 16
         // picture.
         F.Region()->SetLeft(2);
         F.Region()->SetTop(3);
         F.Region()->SetWidth(5);
         F.Region()->SetHeight(6);
       })},
      {"blur", Plain<TBlurFilter>()},
      {"blur_a2s3", With<TBlurFilter>([](auto& F) {
         F.SetAmount(2);
         F.SetSteps(3);
       })},
      {"blur_a0", With<TBlurFilter>([](auto& F) { F.SetAmount(0); })},
      {"blur_region", With<TBlurFilter>([](auto& F) {
         F.SetAmount(5);
         F.Region()->SetLeft(3);
         F.Region()->SetTop(2);
         F.Region()->SetWidth(9);
         F.Region()->SetHeight(7);
       })},
      {"sharpen", Plain<TSharpenFilter>()},
      {"emboss", Plain<TEmbossFilter>()},
      {"soften", Plain<TSoftenFilter>()},
      {"bevel", With<TBevelFilter>([](auto& F) {
         F.SetSize(3);
         F.SetBright(64);
       })},
      {"equalize", Plain<TEqualizeFilter>()},
      {"sobel", Plain<TSobelFilter>()},
      {"rotate_90", With<TRotateFilter>([](auto& F) { F.SetAngle(90); })},
      {"rotate_270", With<TRotateFilter>([](auto& F) { F.SetAngle(270); })},
      {"rotate_180", With<TRotateFilter>([](auto& F) { F.SetAngle(180); })},
      {"rotate_30", With<TRotateFilter>([](auto& F) {
         F.SetAngle(30);
         F.SetBackColor(0x00204060);
       })},
      {"rotate_135", With<TRotateFilter>([](auto& F) {
         F.SetAngle(135);
         F.SetBackColor(0x00204060);
       })},
      {"rotate_30_fixed", With<TRotateFilter>([](auto& F) {
         F.SetAngle(30);
         F.SetAutoSize(false);
       })},
      {"rotate_m90", With<TRotateFilter>([](auto& F) { F.SetAngle(-90); })},
      {"mirror_down", With<TMirrorFilter>([](auto& F) { F.SetDirection(mdDown); })},
      {"mirror_up", With<TMirrorFilter>([](auto& F) { F.SetDirection(mdUp); })},
      {"mirror_right", With<TMirrorFilter>([](auto& F) { F.SetDirection(mdRight); })},
      {"mirror_left", With<TMirrorFilter>([](auto& F) { F.SetDirection(mdLeft); })},
      {"resize_up", With<TResizeFilter>([](auto& F) {
         // Larger than both pictures in both directions; the next case is smaller than both.
         F.SetWidth(41);
         F.SetHeight(30);
       })},
      {"resize_down", With<TResizeFilter>([](auto& F) {
         F.SetWidth(9);
         F.SetHeight(7);
       })},
      {"tile", Plain<TTileFilter>()},
      {"crop_smooth", With<TCropFilter>([](auto& F) {
         F.SetLeft(3);
         F.SetTop(2);
         F.SetWidth(8);
         F.SetHeight(6);
         F.SetSmooth(true);
       })},
      {"stretch_fast",
       [](TBitmap& B) {
         // Calls the resampling directly, without a filter. 31 by 5 widens and flattens both
         // pictures, and the result must go back into B, the bitmap the loop prints.
         TBitmap Dst(31, 5);
         SmoothStretch(&B, &Dst, ssBestPerformance);
         B.Assign(&Dst);
       }},
  };
  for (const auto& C : Cases) {
    for (const bool UseRamp : {false, true}) {
      // Run changes the bitmap in place, so each case gets a new one; the fixed seed makes the
      // noise identical every time, and results don't depend on case order. The noise is not
      // square, which exposes swapped width and height that the square ramp would hide.
      auto B = UseRamp ? Ramp() : Noise(23, 17, 12345);
      const std::string In = std::string(UseRamp ? "ramp" : "noise");
      // Static, so the flags last across iterations: each input is printed once, in the first case
      // and before Run alters it. The bool index picks 0 for noise and 1 for ramp.
      static bool Printed[2] = {false, false};
      if (!Printed[UseRamp]) {
        Print((In + ":input").c_str(), *B);
        Printed[UseRamp] = true;
      }
      C.Run(*B);
      Print((In + ":" + C.Name).c_str(), *B);
    }
  }
  // Runs while App still exists and after the loop has released its last bitmap.
  FinalizeChartCanvas();
  return 0;
}
