// Projects a grid of chart points through the GDI canvas's projection in
// several views (perspective, tilt, orthogonal, 2D) and prints the screen
// points, the floating projection of nearby points and the inverse of the
// screen points, for the independent check beside it. Output, per view:
//   "view <orthogonal> <ortho angle> <rotation> <elevation> <tilt>
//    <perspective> <zoom> <horizontal offset> <vertical offset> <3D>"
// then a line per point: "x y z X Y fx fy ix iy" with (X, Y) the integer
// projection of (x, y, z), (fx, fy) the floating projection of
// (x + 0.25, y - 0.5) at z + 0.75 and (ix, iy) the inverse of (X, Y) at z.
// Every view uses the chart rectangle (13, 7, 213, 127), the total depth 77
// and the rotation centre offset (3.4, -2.6, 5.5).
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "platform/Canvas.h"

#include <QGuiApplication>

#include <cstdio>
#include <utility>

int main(int argc, char** argv)
{
  QGuiApplication App(argc, argv);
  InitializeChartCanvas();
  const struct {
    bool Orthogonal;
    int OrthoAngle;
    double Rotation, Elevation, Tilt;
    int Perspective, Zoom;
    double HorizOffset, VertOffset;
    bool Is3D;
  } Views[] = {
      {false, 45, 330, 345, 0, 15, 100, 0, 0, true}, {false, 45, 20.5, 310.25, 17.4, 40, 130, 7.6, -3.5, true},
      {false, 45, 345, 345, 35, 0, 80, 0, 0, true},  {false, 45, 100, 200, 300.6, 100, 60, 0, 0, true},
      {true, 45, 0, 0, 0, 0, 100, 2, 3, true},       {true, 135, 0, 0, 0, 0, 150, 0, 0, true},
      {true, 70, 0, 0, 0, 0, 90, 0, 0, true},        {false, 45, 330, 345, 0, 15, 100, 5, 5, false},
  };
  for (const auto& V : Views) {
    TView3DOptions Options(nullptr);
    // The angles and offsets unrounded, as a dragged or scrolled view has them.
    const std::pair<void (TView3DOptions::*)(double), double> Unrounded[] = {
        {&TView3DOptions::SetRotationFloat, V.Rotation},
        {&TView3DOptions::SetElevationFloat, V.Elevation},
        {&TView3DOptions::SetTiltFloat, V.Tilt},
        {&TView3DOptions::SetHorizOffsetFloat, V.HorizOffset},
        {&TView3DOptions::SetVertOffsetFloat, V.VertOffset},
    };
    for (const auto& [Set, Value] : Unrounded)
      (Options.*Set)(Value);
    Options.SetOrthogonal(V.Orthogonal);
    Options.SetOrthoAngle(V.OrthoAngle);
    Options.SetPerspective(V.Perspective);
    Options.SetZoom(V.Zoom);
    TCanvas Device;
    TZuzCanvas3D C;
    C.SetUseBuffer(false);
    const TRect Rect{13, 7, 213, 127};
    C.InitWindow(&Device, &Options, clWhite, V.Is3D, Rect);
    C.RotationCenter = TPoint3DFloat{3.4f, -2.6f, 5.5f};
    C.Projection(77, Rect, Rect);
    std::printf("view %d %d %.17g %.17g %.17g %d %d %.17g %.17g %d\n", V.Orthogonal, V.OrthoAngle, V.Rotation,
                V.Elevation, V.Tilt, V.Perspective, V.Zoom, V.HorizOffset, V.VertOffset, V.Is3D);
    for (int x = -40; x <= 260; x += 37)
      for (int y = -30; y <= 160; y += 41)
        for (int z = -20; z <= 120; z += 29) {
          const TPoint P = C.Calculate3DPosition(x, y, z);
          TPointFloat Q{float(x) + 0.25f, float(y) - 0.5f};
          C.Calculate3DPosition(Q, float(z) + 0.75f);
          int32_t IX = P.X, IY = P.Y;
          C.Calculate2DPosition(IX, IY, z);
          std::printf("%d %d %d %d %d %.9g %.9g %d %d\n", x, y, z, P.X, P.Y, double(Q.x), double(Q.y), IX, IY);
        }
  }
  FinalizeChartCanvas();
  return 0;
}
