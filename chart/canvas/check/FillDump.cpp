// Fills rectangles with the GDI canvas's gradient styles and multiplies
// blurred shapes into backgrounds (the smooth shadow), then prints the
// pixels, for the independent check beside it. Output, per case:
//   "gradient <direction> <width> <height> <balance>" and a line with the
//   pixels (hex RRGGBB) of the rectangle and a 2-pixel margin, row by row;
//   "shadow <left> <top> <radius> <blur>" and three lines: the shape, the
//   background before and the background after, as "B G R" bytes;
//   "radial <left> <top> <right> <bottom> <balance> <radial x> <radial y>"
//   and a line per fill the radial blend asks for: "F" (rectangle) or "E"
//   (ellipse), its four coordinates and the brush colour (hex TColor).
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzShadow.h"
#include "platform/Bitmap.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

void PrintHex(const QImage& I)
{
  for (int y = 0; y < I.height(); ++y)
    for (int x = 0; x < I.width(); ++x)
      std::printf("%06x ", unsigned(I.pixel(x, y) & 0xFFFFFFu));
  std::printf("\n");
}

void PrintBytes(const QImage& I)
{
  for (int y = 0; y < I.height(); ++y)
    for (int x = 0; x < I.width(); ++x) {
      const QRgb P = I.pixel(x, y);
      std::printf("%d %d %d ", qBlue(P), qGreen(P), qRed(P));
    }
  std::printf("\n");
}

void Gradients()
{
  const int Sizes[][2] = {{37, 23}, {23, 37}, {16, 16}, {300, 3}, {3, 300}, {1, 5}, {5, 1}, {2, 9}, {9, 2}};
  for (int D = gdTopBottom; D <= gdDiagonalDown; ++D) {
    if (D == gdRadial)
      continue;
    for (const auto& S : Sizes)
      for (const int Balance : {50, 30, 80}) {
        // A white buffer of the rectangle's size with a 2-pixel margin.
        TZuzCanvas3D C;
        const TRect Buffer{0, 0, S[0] + 4, S[1] + 4};
        C.InitWindow(nullptr, nullptr, clWhite, false, Buffer);
        C.ResetState();
        C.FillRect(Buffer);
        C.GradientFill(TRect{2, 2, 2 + S[0], 2 + S[1]}, RGBColor(10, 200, 30), RGBColor(250, 20, 140),
                       TGradientDirection(D), Balance);
        std::printf("gradient %d %d %d %d\n", D, S[0], S[1], Balance);
        PrintHex(*C.BufferImage());
      }
  }
}

void Shadows()
{
  const struct {
    int Left, Top, Radius;
    float Blur;
  } Cases[] = {{5, 7, 2, 0}, {3, 2, 4, 0}, {4, 4, 4, -100}, {6, 1, 3, 35}, {20, 16, 4, 0}, {0, 0, 0, 0}};
  for (const auto& C : Cases) {
    TBitmap Shape(12, 10);
    Shape.ImageData()->fill(qRgb(255, 255, 255));
    for (int y = 2; y < 8; ++y)
      for (int x = 3; x < 10; ++x)
        Shape.ImageData()->setPixel(x, y, qRgb(192, 128 + x, 64 + y * 3));
    TBitmap Back(30, 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 30; ++x)
        Back.ImageData()->setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * 13 + 200) % 256));
    std::printf("shadow %d %d %d %g\n", C.Left, C.Top, C.Radius, double(C.Blur));
    PrintBytes(*Shape.ImageData());
    PrintBytes(*Back.ImageData());
    ZuzShadowSmooth(&Shape, &Back, C.Left, C.Top, Shape.Width(), Shape.Height(), C.Radius, C.Blur, nullptr, false);
    PrintBytes(*Back.ImageData());
  }
}

// Prints the fills of a radial blend instead of drawing them (no device, so
// each colour goes through the canvas brush).
class TRadialLog : public TZuzCanvas3D {
public:
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override { Print("E", TRect{X1, Y1, X2, Y2}); }
  void FillRect(const TRect& R) override { Print("F", R); }

private:
  void Print(const char* Kind, const TRect& R)
  {
    std::printf("%s %d %d %d %d %06x\n", Kind, R.Left, R.Top, R.Right, R.Bottom, unsigned(Brush()->Color()));
  }
};

void Radials()
{
  const struct {
    TRect R;
    int Balance, RadialX, RadialY;
  } Cases[] = {{{5, 7, 42, 30}, 50, 0, 0},
               {{40, 30, 3, 2}, 30, 2, -3},
               {{0, 0, 300, 120}, 75, 0, 0},
               {{0, 0, 10, 10}, 50, -1, -1},
               {{0, 0, 1000, 1000}, 50, 0, 0}};
  for (const auto& C : Cases) {
    std::printf("radial %d %d %d %d %d %d %d\n", C.R.Left, C.R.Top, C.R.Right, C.R.Bottom, C.Balance, C.RadialX,
                C.RadialY);
    TRadialLog Log;
    TZuzGradient G;
    G.SetStartColor(RGBColor(10, 200, 30));
    G.SetEndColor(RGBColor(250, 20, 140));
    G.SetBalance(C.Balance);
    G.SetRadialX(C.RadialX);
    G.SetRadialY(C.RadialY);
    G.DrawRadial(&Log, C.R);
  }
}

} // namespace

int main(int argc, char** argv)
{
  QGuiApplication App(argc, argv);
  InitializeChartCanvas();
  Gradients();
  Shadows();
  Radials();
  FinalizeChartCanvas();
  return 0;
}
