// Towers: bases and tops alone, on an origin, stacked and stacked to
// 100 %, the first tower series of a chart, clicks, and each style against
// golden pictures.
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/TowerSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"

#include <gtest/gtest.h>

namespace {
TTowerSeries* AddTowers(TCustomAxisPanel& C, double Scale, int N = 3)
{
  auto* T = new TTowerSeries(&C);
  C.AddSeries(T);
  for (int Z = 1; Z <= N; ++Z)
    for (int X = 1; X <= N; ++X)
      T->AddXYZ(X, (X + Z) * Scale, Z);
  return T;
}
} // namespace

TEST(Tower, BasesAndTops)
{
  TSurfaceChart C;
  TTowerSeries* A = AddTowers(C, 1);
  C.Redraw();
  const TChartAxis* V = C.LeftAxis();
  // Alone: from the floor to the value, also below zero.
  EXPECT_EQ(A->GetOriginPos(0), V->IEndPos);
  EXPECT_EQ(A->CalcYPos(4), V->CalcYPosValue(A->YValue(4)));
  A->SetUseOrigin(true);
  A->SetOrigin(2);
  EXPECT_EQ(A->GetOriginPos(0), V->CalcPosValue(2));

  // Stacked: the second series starts on the first.
  A->SetUseOrigin(false);
  A->SetOrigin(0);
  TTowerSeries* B = AddTowers(C, 0.5);
  B->SetStacked(tsStacked);
  EXPECT_EQ(A->Stacked(), tsStacked);
  EXPECT_DOUBLE_EQ(B->PointOrigin(4, false), A->YValue(4));
  EXPECT_DOUBLE_EQ(B->PointOrigin(4, true), A->YValue(4) + B->YValue(4));
  EXPECT_DOUBLE_EQ(B->MaxYValue(), 6 + 3);
  // A new tower series takes its own Stacked value to every tower.
  auto* D = new TTowerSeries(&C);
  D->SetStacked(tsStacked100);
  C.AddSeries(D);
  EXPECT_EQ(A->Stacked(), tsStacked100);
  EXPECT_EQ(B->Stacked(), tsStacked100);
  EXPECT_EQ(B->MaxYValue(), 100);
  C.RemoveSeries(D);
  delete D;

  // Stacked to 100 % where a cell totals 0: no height, at the axis end.
  for (int32_t I = 0; I < A->Count(); ++I) {
    A->YValues()->SetValue(I, 0);
    B->YValues()->SetValue(I, 0);
  }
  C.Redraw();
  EXPECT_EQ(B->CalcYPos(0), V->IEndPos);
  EXPECT_EQ(B->GetOriginPos(0), V->IEndPos);
}

TEST(Tower, OnlyEarlierTowersTakeTheFirstPlace)
{
  TImageTChart C(320, 240);
  auto* Other = new TPoint3DSeries(&C);
  C.AddSeries(Other);
  Other->AddXYZ(1, 1, 1);
  TTowerSeries* A = AddTowers(C, 1);
  TTowerSeries* B = AddTowers(C, 1);
  B->SetStacked(tsStacked);
  C.Draw();
  // Both draw through the first tower series: the other kind before them
  // does not take its place; the second's base is the first's top.
  const int32_t Top = A->CalcYPos(0);
  EXPECT_EQ(B->GetOriginPos(0), C.LeftAxis()->CalcPosValue(A->YValue(0)));
  EXPECT_LT(B->CalcYPos(0), Top);
}

TEST(Tower, StackedTowersOfDifferentGrids)
{
  // The second tower series has a smaller grid: cells it lacks are drawn
  // from the first series alone, without reading past its grid.
  TImageTChart C(320, 240);
  TTowerSeries* A = AddTowers(C, 1, 4);
  TTowerSeries* B = AddTowers(C, 1, 2);
  B->SetStacked(tsStacked);
  EXPECT_NO_THROW(C.Draw());
  EXPECT_EQ(A->NumXValues(), 4);
  EXPECT_EQ(B->NumXValues(), 2);
}

TEST(Tower, ClickedFindsTowers)
{
  TImageTChart C(320, 240);
  C.View3DOptions()->SetOrthogonal(true);
  C.Legend()->SetVisible(false);
  TTowerSeries* A = AddTowers(C, 1);
  A->SetPercentWidth(60);
  C.Draw();
  // The front row, which no other tower hides.
  for (int32_t I : {0, 1, 2}) {
    const int32_t X = C.BottomAxis()->CalcXPosValue(A->XValue(I));
    const int32_t Z = C.DepthAxis()->CalcPosValue(A->GetZValue(I) - 0.3);
    const int32_t Y = (A->CalcYPos(I) + A->GetOriginPos(I)) / 2;
    const TPoint P = C.InternalCanvas()->Calculate3DPosition(X, Y, Z);
    EXPECT_EQ(A->Clicked(P.X, P.Y), I);
  }
  EXPECT_EQ(A->Clicked(2, 2), -1);
}

TEST(Tower, SlantCubeKeepsTheSideCount)
{
  TImageTChart C(200, 150);
  TTowerSeries* A = AddTowers(C, 1);
  A->SetTowerStyle(tsSlantCube);
  const int32_t Before = CylinderSides;
  C.Draw();
  EXPECT_EQ(CylinderSides, Before);
}

TEST(Tower, Goldens)
{
  const TTowerStyle Styles[] = {tsCube, tsRectangle, tsCover, tsCylinder, tsArrow, tsCone, tsPyramid, tsSlantCube};
  const char* Names[] = {"tower_cube",  "tower_rectangle", "tower_cover",   "tower_cylinder",
                         "tower_arrow", "tower_cone",      "tower_pyramid", "tower_slantcube"};
  for (size_t I = 0; I < std::size(Styles); ++I) {
    const TTowerStyle Style = Styles[I];
    CheckChartGoldens(TGoldenChartCase{Names[I], true, 240, 180, [Style](TImageTChart& C) {
                                         C.Legend()->SetVisible(false);
                                         C.View3DOptions()->SetOrthogonal(false);
                                         C.View3DOptions()->SetRotation(340);
                                         C.View3DOptions()->SetElevation(345);
                                         C.View3DOptions()->SetPerspective(20);
                                         TTowerSeries* T = AddTowers(C, 1);
                                         T->SetTowerStyle(Style);
                                         T->SetPercentWidth(70);
                                         T->SetPercentDepth(70);
                                       }});
  }
  CheckChartGoldens(TGoldenChartCase{"tower_stacked", true, 240, 180, [](TImageTChart& C) {
                                       C.Legend()->SetVisible(false);
                                       C.View3DOptions()->SetOrthogonal(false);
                                       C.View3DOptions()->SetRotation(340);
                                       C.View3DOptions()->SetElevation(345);
                                       AddTowers(C, 1);
                                       AddTowers(C, 0.5)->SetStacked(tsStacked);
                                     }});
}
