// Golden images on both canvases: the twelve sample shapes flat and in
// 3D, a globe with its graticule and a polygon across the horizon, and
// marks fitted to their polygons.
#include "chart/series/map/MapSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

namespace {

TMapSeries* SampleMap(TImageTChart& C)
{
  auto* S = Add<TMapSeries>(C);
  ZuzSeedSampleValues(65);
  S->FillSampleValues(12);
  return S;
}

TZuzPolygon* Square(TMapSeries* S, double Lon, double Lat, double Side, const char* Text, double Z)
{
  TZuzPolygon* P = S->Shapes()->Add();
  const double Step = Side / 4;
  for (int I = 0; I < 4; ++I)
    P->AddXY(Lon + I * Step, Lat);
  for (int I = 0; I < 4; ++I)
    P->AddXY(Lon + Side, Lat + I * Step);
  for (int I = 0; I < 4; ++I)
    P->AddXY(Lon + Side - I * Step, Lat + Side);
  for (int I = 0; I < 4; ++I)
    P->AddXY(Lon, Lat + Side - I * Step);
  P->SetText(QString::fromLatin1(Text));
  P->SetZ(Z);
  return P;
}

} // namespace

TEST(MapChart, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"map_samples_2d", false, 320, 240, [](TImageTChart& C) { SampleMap(C); }},
      {"map_samples_3d", true, 320, 240, [](TImageTChart& C) { SampleMap(C); }},
      {"map_globe", false, 320, 240,
       [](TImageTChart& C) {
         TMapSeries* S = Add<TMapSeries>(C);
         S->SetRender(rm3D);
         S->RenderOptions()->Rotation()->SetX(20);
         S->RenderOptions()->Rotation()->SetY(30);
         Square(S, 0, 20, 30, "front", 1);
         Square(S, 40, -20, 25, "side", 2);
         // Across the horizon: only its front part shows.
         Square(S, 80, 0, 60, "across", 3);
         // Wholly behind.
         Square(S, 190, -30, 30, "behind", 4);
         C.Legend()->SetVisible(false);
         // The globe spans +-360/pi by +-180/pi axis units.
         C.BottomAxis()->SetMinMax(-120, 120);
         C.LeftAxis()->SetMinMax(-60, 60);
       }},
      {"map_marks", false, 360, 260,
       [](TImageTChart& C) {
         TMapSeries* S = SampleMap(C);
         S->Marks()->SetVisible(true);
         S->Marks()->SetTransparent(true);
         C.Legend()->SetVisible(false);
       }},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}
