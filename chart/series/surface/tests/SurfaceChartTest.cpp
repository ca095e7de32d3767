// Whole charts of the family drawn by the aliased and the anti-aliased
// canvas and compared with golden pictures: surface styles with sides at
// several rotations, a transparent surface, a flat view, a triangle
// surface, 3D points and bubbles.
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesPointer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives the 3D cases one perspective view, so that they differ in rotation and series but not in
// camera. No case passes an elevation, so changing the default 340 alters every golden drawn
// through here.
void SurfaceView(TImageTChart& C, int32_t Rotation, int32_t Elevation = 340)
{
  C.Legend()->SetVisible(false);
  C.View3DOptions()->SetOrthogonal(false);
  C.View3DOptions()->SetRotation(Rotation);
  C.View3DOptions()->SetElevation(Elevation);
  C.View3DOptions()->SetPerspective(30);
  C.View3DOptions()->SetZoom(70);
  C.SetChart3DPercent(70);
}

// A 12 x 12 grid of a smooth hill and valley.
TSurfaceSeries* AddHill(TImageTChart& C)
{
  // The chart is handed to the constructor and the series is then added to it; callers only borrow
  // the returned pointer to style the series and never delete it.
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  // Rows of Z outside, X inside, so point (X, Z) has index (Z - 1) * 12 + X - 1. Heights stay
  // within 0 to 10: about 9.8 at (5, 1) and 0.07 at (5, 12).
  for (int32_t Z = 1; Z <= 12; ++Z)
    for (int32_t X = 1; X <= 12; ++X)
      S->AddXYZ(X, std::sin(X / 3.0) * std::cos(Z / 4.0) * 5 + 5, Z);
  return S;
}

template <class S>
S* AddKind(TImageTChart& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  return Series;
}

} // namespace

TEST(SurfaceChart, Goldens)
{
  // The number ending a name repeats the rotation given to SurfaceView. The builders capture
  // nothing, so no case depends on another or on their order.
  const TGoldenChartCase Cases[] = {
      {"surface_solid_sides_345", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 345);
         TSurfaceSeries* S = AddHill(C);
         S->SideBrush()->SetStyle(bsSolid);
         S->SideBrush()->SetColor(clSilver);
       }},
      {"surface_solid_sides_200", true, 320, 240,
       [](TImageTChart& C) {
         // The styling of the 345 case seen from behind, where the opposite sides are the near
         // ones.
         SurfaceView(C, 200);
         TSurfaceSeries* S = AddHill(C);
         S->SideBrush()->SetStyle(bsSolid);
         S->SideBrush()->SetColor(clSilver);
       }},
      {"surface_wire_60", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 60);
         AddHill(C)->SetWireFrame(true);
       }},
      {"surface_dots_345", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 345);
         AddHill(C)->SetDotFrame(true);
       }},
      {"surface_smooth_palette_300", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 300);
         TSurfaceSeries* S = AddHill(C);
         S->SetUseColorRange(false);
         S->SetUsePalette(true);
         S->SetPaletteStyle(psStrong);
         S->SetSmoothPalette(true);
         S->Pen()->SetVisible(false);
         // The side brush is left as it starts, clear; visible side lines alone are enough to have
         // the sides drawn.
         S->SideLines()->SetVisible(true);
       }},
      {"surface_transparent_345", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 345);
         TSurfaceSeries* S = AddHill(C);
         S->SetTransparency(50);
         S->SetMidColor(clYellow);
       }},
      {"surface_flat", false, 320, 240,
       [](TImageTChart& C) {
         // The flat case skips SurfaceView, so it has to hide the legend itself.
         C.Legend()->SetVisible(false);
         AddHill(C)->SetMidColor(clLime);
       }},
      {"trisurface_330", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 330);
         auto* S = AddKind<TTriSurfaceSeries>(C);
         // A fixed seed and wrapping 32-bit arithmetic give the same points on every platform.
         // Next drops the low 8 bits, the least random ones, and yields 0.0 to 99.9 in tenths; the
         // first X is 43.8.
         uint32_t Seed = 12345;
         const auto Next = [&Seed] {
           Seed = Seed * 1103515245u + 12345u;
           return static_cast<double>((Seed >> 8) % 1000) / 10;
         };
         for (int32_t I = 0; I < 60; ++I) {
           // X is drawn before Z; calling Next twice among the arguments of AddXYZ would leave
           // their order to the compiler.
           const double X = Next(), Z = Next();
           S->AddXYZ(X, std::sin(X / 20) * std::cos(Z / 25) * 10, Z);
         }
         S->Border()->SetVisible(true);
         S->Border()->SetColor(clBlack);
       }},
      {"points3d_345", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 345);
         auto* S = AddKind<TPoint3DSeries>(C);
         S->BaseLine()->SetVisible(true);
         // The remainders scatter the points without a generator: 5 and 12 share no factor, so all
         // twelve depths differ. Point 3 gets Y 1 and Z 3.
         for (int32_t I = 0; I < 12; ++I)
           S->AddXYZ(I, (I * 7) % 10, (I * 5) % 12);
       }},
      {"bubbles3d_345", true, 320, 240,
       [](TImageTChart& C) {
         SurfaceView(C, 345);
         auto* S = AddKind<TBubble3DSeries>(C);
         S->Pointer()->Gradient()->SetVisible(true);
         // The last argument cycles through 0.5, 0.9 and 1.3, so bubbles of three sizes appear.
         for (int32_t I = 0; I < 8; ++I)
           S->AddBubble(I, (I * 7) % 10, (I * 5) % 12, 0.5 + (I % 3) * 0.4);
       }},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}
