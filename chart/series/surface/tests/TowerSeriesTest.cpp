// Towers: bases and tops alone, on an origin, stacked and stacked to
// 100 %, the first tower series of a chart, clicks, and each style against
// golden pictures.
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/TowerSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"

#include <QRegularExpression>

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
  A->SetPercWidth(60);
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
                                         T->SetPercWidth(70);
                                         T->SetPercDepth(70);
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

// Tower settings written to a chart file and read back, each as the user
// set it, also a stacking that every tower series of the chart shares.
TEST(Tower, ChartFileKeepsTheSettings)
{
  const struct {
    const char* Name;
    std::function<void(TTowerSeries&)> Change, Check;
  } Cases[] = {
      {"the constructor's settings", [](TTowerSeries&) {},
       [](TTowerSeries& T) {
         EXPECT_EQ(T.TowerStyle(), tsCube);
         EXPECT_EQ(T.Stacked(), TTowerStacked::tsNone);
         EXPECT_EQ(T.PercentWidth(), 100);
         EXPECT_EQ(T.PercentDepth(), 100);
         EXPECT_EQ(T.Origin(), 0);
         EXPECT_FALSE(T.UseOrigin());
         EXPECT_TRUE(T.Dark3D());
         EXPECT_EQ(T.Transparency(), 0);
       }},
      {"every setting changed",
       [](TTowerSeries& T) {
         T.SetTowerStyle(tsVisual);
         T.SetPercWidth(0);
         T.SetPercDepth(35);
         T.SetOrigin(-2.5);
         T.SetUseOrigin(true);
         T.SetDark3D(false);
         T.SetTransparency(40);
       },
       [](TTowerSeries& T) {
         EXPECT_EQ(T.TowerStyle(), tsVisual);
         EXPECT_EQ(T.PercentWidth(), 0);
         EXPECT_EQ(T.PercentDepth(), 35);
         EXPECT_EQ(T.Origin(), -2.5);
         EXPECT_TRUE(T.UseOrigin());
         EXPECT_FALSE(T.Dark3D());
         EXPECT_EQ(T.Transparency(), 40);
       }},
      {"stacked to 100 %", [](TTowerSeries& T) { T.SetStacked(tsStacked100); },
       [](TTowerSeries& T) { EXPECT_EQ(T.Stacked(), tsStacked100); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    TTowerSeries* First = AddTowers(A, 1);
    First->SetName(QStringLiteral("First"));
    TTowerSeries* Second = AddTowers(A, 2);
    Second->SetName(QStringLiteral("Second"));
    K.Change(*First);
    TImageTChart B;
    CopyChartThroughFile(A, B);
    ASSERT_EQ(B.SeriesCount(), 2);
    for (int32_t I = 0; I < 2; ++I) {
      auto* R = dynamic_cast<TTowerSeries*>(B.GetSeries(I));
      ASSERT_TRUE(R);
      EXPECT_EQ(R->Count(), 9);
      EXPECT_EQ(R->Stacked(), First->Stacked()) << I;
    }
    K.Check(*dynamic_cast<TTowerSeries*>(B.GetSeries(0)));
  }
}

// Assign copies the data settings (Origin, Stacked, UseOrigin) and
// AssignFormatting the looks (Dark3D, PercentDepth, PercentWidth,
// TowerStyle); neither copies the other's.
TEST(Tower, CopiesTakeTheirOwnSettings)
{
  TTowerSeries Source(nullptr);
  Source.SetOrigin(3);
  Source.SetStacked(tsStacked);
  Source.SetUseOrigin(true);
  Source.SetDark3D(false);
  Source.SetPercDepth(40);
  Source.SetPercWidth(60);
  Source.SetTowerStyle(tsCone);

  TTowerSeries Data(nullptr);
  Data.Assign(&Source);
  EXPECT_EQ(Data.Origin(), 3);
  EXPECT_EQ(Data.Stacked(), tsStacked);
  EXPECT_TRUE(Data.UseOrigin());

  TTowerSeries Looks(nullptr);
  Looks.AssignFormatting(&Source);
  EXPECT_FALSE(Looks.Dark3D());
  EXPECT_EQ(Looks.PercentDepth(), 40);
  EXPECT_EQ(Looks.PercentWidth(), 60);
  EXPECT_EQ(Looks.TowerStyle(), tsCone);
  EXPECT_EQ(Looks.Origin(), 0);
  EXPECT_EQ(Looks.Stacked(), TTowerStacked::tsNone);
  EXPECT_FALSE(Looks.UseOrigin());
}

namespace {
// Logs every cube as its grid cell (from the middle of its front face)
// and width in pixels.
struct TCubeCanvas : TSurfaceCanvas {
  struct TCube {
    int32_t MidX, MidZ, Width;
  };
  std::vector<TCube> Cubes;
  void Cube(int32_t Left, int32_t Right, int32_t, int32_t, int32_t Z0, int32_t Z1, bool, int32_t = 0) override
  {
    Cubes.push_back(TCube{(Left + Right) / 2, (Z0 + Z1) / 2, std::abs(Right - Left)});
  }
};

struct TCubeChart : TSurfaceChart {
  TCubeChart() : Cubes(UseCanvas<TCubeCanvas>(*this)) {}
  TCubeCanvas* Cubes;
  // The grid cell (x, z) of each cube drawn, in drawing order.
  std::vector<std::pair<int, int>> Cells() const
  {
    std::vector<std::pair<int, int>> R;
    for (const auto& K : Cubes->Cubes) {
      std::pair<int, int> Cell{0, 0};
      for (int G = 1; G <= 3; ++G) {
        if (std::abs(const_cast<TCubeChart*>(this)->BottomAxis()->CalcXPosValue(G) - K.MidX) <= 1)
          Cell.first = G;
        if (std::abs(const_cast<TCubeChart*>(this)->DepthAxis()->CalcPosValue(G) - K.MidZ) <= 1)
          Cell.second = G;
      }
      R.push_back(Cell);
    }
    return R;
  }
};
} // namespace

// The cells are drawn back to front: x outer, z inner, each way by whether
// the grid is seen from behind (depth axis inverted) and whether the values
// go forwards (bottom axis not inverted).
TEST(Tower, CellsAreDrawnBackToFront)
{
  using TCells = std::vector<std::pair<int, int>>;
  const struct {
    bool BackFaced, Forward;
    TCells Order;
  } Cases[] = {
      {false, true, {{1, 3}, {1, 2}, {1, 1}, {2, 3}, {2, 2}, {2, 1}, {3, 3}, {3, 2}, {3, 1}}},
      {false, false, {{3, 3}, {3, 2}, {3, 1}, {2, 3}, {2, 2}, {2, 1}, {1, 3}, {1, 2}, {1, 1}}},
      {true, true, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
      {true, false, {{3, 1}, {3, 2}, {3, 3}, {2, 1}, {2, 2}, {2, 3}, {1, 1}, {1, 2}, {1, 3}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << "back faced " << K.BackFaced << ", forward " << K.Forward);
    TCubeChart C;
    C.DepthAxis()->SetInverted(K.BackFaced);
    C.BottomAxis()->SetInverted(!K.Forward);
    TTowerSeries* T = AddTowers(C, 1);
    C.Redraw();
    ASSERT_EQ(T->BackFaced(), K.BackFaced);
    ASSERT_EQ(T->DrawValuesForward(), K.Forward);
    EXPECT_EQ(C.Cells(), K.Order);
  }
}

// Stacked towers on a plain canvas are drawn together, cell by cell, each
// cell's towers from the lowest on the screen up; on a canvas that renders
// the scene itself each series draws its own towers.
TEST(Tower, StackedTowersAreDrawnTogetherCellByCell)
{
  for (const bool FullRotation : {false, true}) {
    SCOPED_TRACE(FullRotation);
    TCubeChart C;
    C.Cubes->FullRotation = FullRotation;
    AddTowers(C, 1);
    TTowerSeries* B = AddTowers(C, 0.5);
    B->SetPercWidth(50);
    B->SetStacked(tsStacked);
    C.Redraw();
    const int32_t Wide = C.BottomAxis()->CalcXPosValue(1.5) - C.BottomAxis()->CalcXPosValue(0.5);
    std::vector<bool> Got, Expected;
    for (const auto& K : C.Cubes->Cubes)
      Got.push_back(std::abs(K.Width - Wide) <= 1);
    for (int I = 0; I < 18; ++I)
      Expected.push_back(FullRotation ? I < 9 : I % 2 == 0);
    EXPECT_EQ(Got, Expected);
  }
}

// The sub-gallery: its captions in order, and what each entry does to the
// sample series.
TEST(Tower, SubGallery)
{
  TTowerSeries Probe(nullptr);
  QStringList Entries;
  Probe.CreateSubGallery([&](const String& Name) { Entries << Name; });
  EXPECT_EQ(Entries, (QStringList{"Normal", "Color Range", "No Border", "Single Color", "Marks", "Hollow", "Rectangle",
                                  "Cover", "Circle", "Arrow", "Cone", "Pyramid", "Stack"}));

  const struct {
    int32_t Index;
    std::function<bool(TTowerSeries&)> Done;
  } Cases[] = {
      {0, [](TTowerSeries& T) { return T.TowerStyle() == tsCube && T.Pen()->Visible(); }},
      {1, [](TTowerSeries& T) { return T.UseColorRange() && !T.UsePalette(); }},
      {2, [](TTowerSeries& T) { return !T.Pen()->Visible(); }},
      {3, [](TTowerSeries& T) { return !T.UsePalette(); }},
      {4, [](TTowerSeries& T) { return T.Marks()->Visible(); }},
      {5, [](TTowerSeries& T) { return T.Brush()->Style() == bsClear; }},
      {6, [](TTowerSeries& T) { return T.TowerStyle() == tsRectangle; }},
      {7, [](TTowerSeries& T) { return T.TowerStyle() == tsCover; }},
      {8, [](TTowerSeries& T) { return T.TowerStyle() == tsCylinder; }},
      {9, [](TTowerSeries& T) { return T.TowerStyle() == tsArrow; }},
      {10, [](TTowerSeries& T) { return T.TowerStyle() == tsCone; }},
      {11, [](TTowerSeries& T) { return T.TowerStyle() == tsPyramid; }},
      {12,
       [](TTowerSeries& T) {
         if (T.ParentChart()->SeriesCount() != 2 || T.Stacked() != tsStacked)
           return false;
         auto* Second = dynamic_cast<TTowerSeries*>(T.ParentChart()->GetSeries(1));
         return Second && Second->Stacked() == tsStacked && Second->Count() > 0;
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(Entries.value(K.Index).toStdString());
    TImageTChart C;
    auto* T = new TTowerSeries(&C);
    C.AddSeries(T);
    T->PrepareForGallery();
    T->AddSampleValues(T->NumSampleValues());
    T->SetUseColorRange(false);
    T->SetUsePalette(true);
    T->SetSubGallery(T, K.Index);
    EXPECT_TRUE(K.Done(*T));
  }
}

// An empty tower series before stacked towers takes no first place from
// them: the chart never draws it, so it could not draw them, and the next
// tower series draws them all.
TEST(Tower, AnEmptyTowerSeriesLeavesTheStackedOthersDrawn)
{
  TCubeChart C;
  auto* Empty = new TTowerSeries(&C);
  C.AddSeries(Empty);
  AddTowers(C, 1)->SetStacked(tsStacked);
  C.Redraw();
  EXPECT_EQ(C.Cubes->Cubes.size(), 9u);
}

// Where a front tower hides part of a taller one behind it, a click there
// finds the front one: seen from the front, the rows are tried front to
// back.
TEST(Tower, ClickedFindsTheFrontTowerFirst)
{
  TImageTChart C(320, 240);
  C.View3DOptions()->SetOrthogonal(true);
  C.Legend()->SetVisible(false);
  auto* T = new TTowerSeries(&C);
  C.AddSeries(T);
  for (int X = 1; X <= 2; ++X) {
    T->AddXYZ(X, 2, 1);  // front, low
    T->AddXYZ(X, 10, 2); // back, tall
  }
  // On the origin, so that the low towers have a height of their own.
  T->SetUseOrigin(true);
  C.Draw();
  ASSERT_FALSE(T->BackFaced());
  TCanvas3D* Cv = C.InternalCanvas();
  // The front face of each tower of the first column.
  const auto FrontFace = [&](int32_t I) {
    int32_t Y = 0, Z0 = 0, Z1 = 0, Origin = 0;
    TRect R{};
    T->CalcCell(I, Y, R, Z0, Z1, Origin);
    return std::array<TPoint, 4>{Cv->Calculate3DPosition(R.Left, Y, Z0), Cv->Calculate3DPosition(R.Right, Y, Z0),
                                 Cv->Calculate3DPosition(R.Right, Origin, Z0),
                                 Cv->Calculate3DPosition(R.Left, Origin, Z0)};
  };
  const std::array<TPoint, 4> Front = FrontFace(0), Back = FrontFace(1);
  // Near the top right corner of the front tower's front face.
  const TPoint P{Front[1].X - 2, Front[1].Y + 2};
  ASSERT_TRUE(PointInPolygon(P, Front));
  ASSERT_TRUE(PointInPolygon(P, Back)) << "the towers do not overlap there";
  EXPECT_EQ(T->Clicked(P.X, P.Y), 0);
}

namespace {
// Logs each solid a tower style draws with its arguments.
struct TShapeCanvas : TSurfaceCanvas {
  void Add(const char* Name, std::initializer_list<int32_t> A)
  {
    QStringList S;
    for (int32_t V : A)
      S << QString::number(V);
    Log << QStringLiteral("%1(%2)").arg(QString::fromLatin1(Name), S.join(QLatin1Char(',')));
  }
  void Cube(int32_t L, int32_t R, int32_t T, int32_t B, int32_t Z0, int32_t Z1, bool Dark, int32_t Round = 0) override
  {
    Add("Cube", {L, R, T, B, Z0, Z1, Dark, Round});
  }
  void RectangleWithZ(const TRect& R, int32_t Z) override
  {
    Add("RectangleWithZ", {R.Left, R.Top, R.Right, R.Bottom, Z});
  }
  void RectangleY(int32_t L, int32_t T, int32_t R, int32_t Z0, int32_t Z1) override
  {
    Add("RectangleY", {L, T, R, Z0, Z1});
  }
  void Cylinder(bool V, int32_t L, int32_t T, int32_t R, int32_t B, int32_t Z0, int32_t Z1, bool Dark) override
  {
    Add("Cylinder", {V, L, T, R, B, Z0, Z1, Dark, CylinderSides});
  }
  void Arrow(bool F, const TPoint& A, const TPoint& B, int32_t W, int32_t H, int32_t Z0, int32_t Z1, double P) override
  {
    Add("Arrow", {F, A.X, A.Y, B.X, B.Y, W, H, Z0, Z1, int32_t(P)});
  }
  void Cone(bool V, int32_t L, int32_t T, int32_t R, int32_t B, int32_t Z0, int32_t Z1, bool Dark, int32_t P) override
  {
    Add("Cone", {V, L, T, R, B, Z0, Z1, Dark, P});
  }
  void Pyramid(bool V, int32_t L, int32_t T, int32_t R, int32_t B, int32_t Z0, int32_t Z1, bool Dark) override
  {
    Add("Pyramid", {V, L, T, R, B, Z0, Z1, Dark});
  }
};
} // namespace

// Each style's solid, placed from the cell's width and depth percentages
// around the point and from the value down or up to the base: a tower of
// a negative value on an origin of 0 hangs below it, and the cone, the
// pyramid and the arrow point down to the value.
TEST(Tower, EachStyleDrawsItsSolidAroundTheCell)
{
  for (const double Value : {-3.0, 4.0}) {
    TSurfaceChart C;
    TShapeCanvas* Canvas = UseCanvas<TShapeCanvas>(C);
    auto* T = new TTowerSeries(&C);
    C.AddSeries(T);
    T->AddXYZ(2, Value, 3);
    T->SetUseOrigin(true);
    T->SetPercWidth(50);
    T->SetPercDepth(80);
    T->SetDark3D(Value > 0);
    C.Draw();
    const int32_t L = C.BottomAxis()->CalcXPosValue(1.75), R = C.BottomAxis()->CalcXPosValue(2.25);
    const int32_t Y = C.LeftAxis()->CalcYPosValue(Value), O = C.LeftAxis()->CalcPosValue(0);
    const int32_t Z0 = C.DepthAxis()->CalcPosValue(2.6), Z1 = C.DepthAxis()->CalcPosValue(3.4);
    const int32_t Top = std::min(Y, O), Bottom = std::max(Y, O), M = (L + R) / 2, W = R - L, D = Value > 0;
    ASSERT_NE(Y, O);
    const auto Text = [](const char* Name, std::initializer_list<int32_t> A) {
      TShapeCanvas S;
      S.Add(Name, A);
      return S.Log.front();
    };
    const struct {
      TTowerStyle Style;
      QString Expected;
    } Cases[] = {
        {tsCube, Text("Cube", {L, R, Top, Bottom, Z0, Z1, D, 0})},
        {tsRectangle, Text("RectangleWithZ", {L, Top, R, Bottom, (Z0 + Z1) / 2})},
        {tsCover, Text("RectangleY", {L, Y, R, Z0, Z1})},
        {tsCylinder, Text("Cylinder", {1, L, Top, R, Bottom, Z0, Z1, D, 32})},
        {tsSlantCube, Text("Cylinder", {1, L, Top, R, Bottom, Z0, Z1, D, 4})},
        {tsArrow, Text("Arrow", {1, M, O, M, Y, W, W / 2, Z0, Z1, 50})},
        {tsCone, Text("Cone", {1, L, Y, R, O, Z0, Z1, D, 0})},
        {tsPyramid, Text("Pyramid", {1, L, Y, R, O, Z0, Z1, D})},
    };
    for (const auto& K : Cases) {
      SCOPED_TRACE(K.Expected.toStdString());
      T->SetTowerStyle(K.Style);
      Canvas->Log.clear();
      C.Draw();
      const QRegularExpression Solid(
          QStringLiteral("^(Cube|RectangleWithZ|RectangleY|Cylinder|Arrow|Cone|Pyramid)\\("));
      EXPECT_EQ(Canvas->Log.filter(Solid), QStringList{K.Expected});
    }
    EXPECT_EQ(CylinderSides, 32);
  }
}

// The extremes the axes scale to: half a cell beyond the outer X and Z
// values, so the outer towers stand whole; in height the values, widened
// to an origin in use, the stacked tops, or 0 to 100 when stacked to 100 %.
TEST(Tower, AxisExtremes)
{
  const struct {
    const char* Name;
    TTowerStacked Stacked;
    bool UseOrigin;
    double Origin;
    double Min, Max;
  } Cases[] = {
      // Values of the first series (X + Z) * 1 on a 3 x 3 grid: 2 .. 6;
      // the second's, (X + Z) * -0.5: -3 .. -1.
      {"alone", TTowerStacked::tsNone, false, 9, -3, -1},
      {"origin above", TTowerStacked::tsNone, true, 9, -3, 9},
      {"origin below", TTowerStacked::tsNone, true, -7, -7, -1},
      // The second's tops: its own value on the first's, 2 - 1 = 1 .. 6 - 3 = 3.
      {"stacked", tsStacked, false, 0, -3, 3},
      {"stacked to 100", tsStacked100, true, -7, 0, 100},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C;
    AddTowers(C, 1);
    TTowerSeries* T = AddTowers(C, -0.5);
    T->SetStacked(K.Stacked);
    T->SetUseOrigin(K.UseOrigin);
    T->SetOrigin(K.Origin);
    EXPECT_DOUBLE_EQ(T->MinXValue(), 0.5);
    EXPECT_DOUBLE_EQ(T->MaxXValue(), 3.5);
    EXPECT_DOUBLE_EQ(T->MinZValue(), 0.5);
    EXPECT_DOUBLE_EQ(T->MaxZValue(), 3.5);
    EXPECT_DOUBLE_EQ(T->MinYValue(), K.Min);
    EXPECT_DOUBLE_EQ(T->MaxYValue(), K.Max);
  }
}
