// Draws cubes, cylinders and cones, pyramids and truncated pyramids through
// the GDI canvas in several rotated and elevated views and prints every
// polygon the solids hand to the canvas, for the independent check beside
// it. Output: a line per solid, "<kind> <rotation> <elevation> <variant>",
// then a line per polygon, "poly <brush colour hex> x y ..." (integer
// points) or "polyf x y ..." (floating points). Every view uses the chart
// rectangle (13, 7, 213, 127) and the total depth 77, without perspective.
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "platform/Canvas.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Prints the polygons instead of drawing them.
class TPrintingCanvas : public TZuzCanvas3D {
public:
  void Polygon(std::span<const TPoint> P) override
  {
    std::printf("poly %06x", unsigned(Brush()->Color()));
    for (const TPoint& Q : P)
      std::printf(" %d %d", Q.X, Q.Y);
    std::printf("\n");
  }
  void PolygonFloat(std::span<const TPointFloat> P) override
  {
    std::printf("polyf");
    for (const TPointFloat& Q : P)
      std::printf(" %.6f %.6f", double(Q.x), double(Q.y));
    std::printf("\n");
  }
};

void Solids(TPrintingCanvas& C, double Rotation, double Elevation)
{
  // Variants 0..3: vertical or horizontal, box given in order or reversed.
  for (int Variant = 0; Variant < 4; ++Variant) {
    const bool Vertical = Variant % 2 == 0;
    const TRect Box = Variant >= 2 ? TRect{150, 100, 60, 30} : TRect{60, 30, 150, 100};
    const int32_t Z0 = Variant >= 2 ? 60 : 10, Z1 = Variant >= 2 ? 10 : 60;
    for (const bool Wire : {false, true}) {
      C.Brush()->SetStyle(Wire ? bsClear : bsSolid);
      std::printf("cube %.17g %.17g %d\n", Rotation, Elevation, Variant + 4 * Wire);
      C.Cube(Box.Left, Box.Right, Box.Top, Box.Bottom, Z0, Z1, false, 0);
    }
    C.Brush()->SetStyle(bsSolid);
    for (const int32_t Percent : {100, 0, 50}) {
      std::printf("round %.17g %.17g %d\n", Rotation, Elevation, Variant + 4 * Percent);
      C.Cone(Vertical, Box.Left, Box.Top, Box.Right, Box.Bottom, 10, 60, false, Percent);
    }
    C.Brush()->SetColor(RGBColor(200, 150, 100));
    std::printf("pyramid %.17g %.17g %d\n", Rotation, Elevation, Variant);
    C.Pyramid(Vertical, Box.Left, Box.Top, Box.Right, Box.Bottom, 10, 60, true);
    // Truncated: full, flat (one wall), apex up, no top.
    std::printf("trunc %.17g %.17g %d\n", Rotation, Elevation, Variant);
    const bool Up = Variant == 2;
    const TRectF R{60.5f, Up ? 100.0f : 30.0f, 150.25f, Up ? 30.0f : 100.0f};
    const bool Flat = Variant == 1;
    C.PyramidTrunc(R, Flat ? 35 : 10.5, Flat ? 35 : 60, Flat || Variant == 3 ? 0 : 20.5, 12, true, true);
  }
}

} // namespace

int main(int argc, char** argv)
{
  QGuiApplication App(argc, argv);
  InitializeChartCanvas();
  for (const double Rotation : {0.0, 30.0, 330.0, 200.0, 100.0, 15.5})
    for (const double Elevation : {0.0, 345.0, 20.0, 300.0, 190.0}) {
      TView3DOptions Options(nullptr);
      Options.SetOrthogonal(false);
      Options.SetPerspective(0);
      Options.SetRotationFloat(Rotation);
      Options.SetElevationFloat(Elevation);
      TCanvas Device;
      TPrintingCanvas C;
      C.SetUseBuffer(false);
      const TRect Rect{13, 7, 213, 127};
      C.InitWindow(&Device, &Options, clWhite, true, Rect);
      C.Projection(77, Rect, Rect);
      Solids(C, Rotation, Elevation);
    }
  FinalizeChartCanvas();
  return 0;
}
