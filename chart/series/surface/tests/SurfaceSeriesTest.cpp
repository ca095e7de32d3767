// The surface series: the cell order of every view (plain, outside-in for
// perspective, sorted by depth), the colour of a cell, frames and the
// water fall, the sides, the whole-surface path of a canvas that renders
// surfaces itself, and the hit tests on points and cells.
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzSelected.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

// A surface that logs the cells it is asked to draw.
class TCellLogSurface : public TSurfaceSeries {
public:
  using TSurfaceSeries::TSurfaceSeries;
  void DrawCell(int32_t X, int32_t Z) override
  {
    Cells.emplace_back(X, Z);
    Events << QStringLiteral("cell");
    TSurfaceSeries::DrawCell(X, Z);
  }
  void DrawSidePortion(TFourPoints& P, int32_t Z0, int32_t Z1) override
  {
    ++SidePortions;
    Events << QStringLiteral("side");
    // A column side runs along Z: its first and last corners share X.
    if (P[0].X == P[3].X)
      ColumnSides.push_back({Cells.empty(), P[0].X});
    TSurfaceSeries::DrawSidePortion(P, Z0, Z1);
  }
  std::vector<std::pair<int32_t, int32_t>> Cells;
  int SidePortions = 0;
  // Portions of the left and right sides: drawn before any cell, and the
  // screen X of the column.
  std::vector<std::pair<bool, int32_t>> ColumnSides;
  QStringList Events;
};

// A grid of NX x NZ points at X 1..NX, Z 1..NZ with Y = X + Z.
TCellLogSurface* AddGrid(TSurfaceChart& C, int32_t NX, int32_t NZ)
{
  auto* S = new TCellLogSurface(&C);
  C.AddSeries(S);
  for (int32_t Z = 1; Z <= NZ; ++Z)
    for (int32_t X = 1; X <= NX; ++X)
      S->AddXYZ(X, X + Z, Z);
  return S;
}

using TCells = std::vector<std::pair<int32_t, int32_t>>;

} // namespace

TEST(SurfaceSeries, PlainCellOrderFollowsTheView)
{
  const struct {
    const char* Name;
    int32_t Rotation;
    bool DepthInverted;
    TCells Expected;
    int32_t NextX, NextZ;
  } Cases[] = {
      {"345: rows 3, 2, columns 2, 3 with left neighbours", 345, false, {{2, 3}, {2, 2}, {3, 3}, {3, 2}}, -1, -1},
      {"180, back-faced: rows 1, 2", 180, false, {{2, 1}, {2, 2}, {3, 1}, {3, 2}}, -1, 1},
      {"90: columns 2, 1 with right neighbours", 90, false, {{2, 3}, {2, 2}, {1, 3}, {1, 2}}, 1, -1},
      {"345, depth inverted: back-faced", 345, true, {{2, 1}, {2, 2}, {3, 1}, {3, 2}}, -1, 1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C(K.Rotation);
    C.DepthAxis()->SetInverted(K.DepthInverted);
    TCellLogSurface* S = AddGrid(C, 3, 3);
    S->SetHideCells(false);
    C.Redraw();
    EXPECT_EQ(S->Cells, K.Expected);
    EXPECT_EQ(S->INextXCell, K.NextX);
    EXPECT_EQ(S->INextZCell, K.NextZ);
    EXPECT_EQ(Starting(C.Canvas->Log, QStringLiteral("PlaneFour3D")).size(), 4);
  }
}

TEST(SurfaceSeries, PerspectiveStraightOnDrawsColumnsFromBothEnds)
{
  TSurfaceChart C(0);
  C.View3DOptions()->SetPerspective(15);
  TCellLogSurface* S = AddGrid(C, 5, 2);
  S->SetHideCells(false);
  C.Redraw();
  std::vector<int32_t> Columns;
  for (const auto& [X, Z] : S->Cells)
    Columns.push_back(X);
  // Rotation 0 visits columns 4, 3, 2, 1: first, last, second, third.
  EXPECT_EQ(Columns, (std::vector<int32_t>{4, 1, 3, 2}));
}

TEST(SurfaceSeries, SortedOrderByDepth)
{
  const struct {
    const char* Name;
    int32_t Rotation;
    std::vector<int32_t> Rows;
  } Cases[] = {
      {"345: rows of larger Z first", 345, {3, 3, 2, 2}},
      {"180, back: rows of smaller Z first", 180, {1, 1, 2, 2}},
      {"90: out of range, the plain order", 90, {3, 2, 3, 2}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C(K.Rotation);
    TCellLogSurface* S = AddGrid(C, 3, 3);
    C.Redraw();
    std::vector<int32_t> Rows;
    for (const auto& [X, Z] : S->Cells)
      Rows.push_back(S->ZValues()->GetValue(S->GridIndexAt(X, Z)) > 0 ? Z : 0);
    EXPECT_EQ(Rows, K.Rows);
  }
}

TEST(SurfaceSeries, SortedOrderLeavesOutCellsWithoutFourCorners)
{
  TSurfaceChart C(345);
  TCellLogSurface* S = AddGrid(C, 3, 3);
  S->Delete(4); // the middle point: every cell loses a corner
  C.Redraw();
  EXPECT_TRUE(S->Cells.empty());
  EXPECT_TRUE(Starting(C.Canvas->Log, QStringLiteral("PlaneFour3D")).isEmpty());
}

TEST(SurfaceSeries, CellColours)
{
  TSurfaceChart C(345);
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  S->AddXYZ(1, 0, 1);
  S->AddXYZ(2, 0, 1);
  S->AddXYZ(1, 10, 2);
  S->AddXYZ(2, 10, 2);
  S->SetSmoothPalette(true);
  const QStringList Smooth = Starting(C.Redraw(), QStringLiteral("PlaneFour3D"));
  ASSERT_EQ(Smooth.size(), 1);
  EXPECT_TRUE(Smooth[0].endsWith(QStringLiteral("#%1").arg(S->GetValueColorValue(5), 6, 16, QLatin1Char('0'))))
      << Smooth[0].toStdString();
  S->SetSmoothPalette(false);
  // Rows run 2 to 1: the colour of the corner at the lower column and the
  // higher row, the point (1, 10, 2).
  const QStringList Plain = Starting(C.Redraw(), QStringLiteral("PlaneFour3D"));
  ASSERT_EQ(Plain.size(), 1);
  EXPECT_TRUE(Plain[0].endsWith(QStringLiteral("#%1").arg(S->GetValueColorValue(10), 6, 16, QLatin1Char('0'))));
  S->OnGetColor = [](TChartSeries*, int32_t, TColor& Color) { Color = clNone; };
  EXPECT_TRUE(Starting(C.Redraw(), QStringLiteral("PlaneFour3D")).isEmpty());
  S->SetWireFrame(true);
  EXPECT_TRUE(Starting(C.Redraw(), QStringLiteral("PlaneFour3D")).isEmpty());
}

TEST(SurfaceSeries, FramesSwitchEachOtherOff)
{
  TSurfaceSeries S(nullptr);
  S.Pen()->SetVisible(false);
  S.SetDotFrame(true);
  EXPECT_TRUE(S.Pen()->Visible());
  S.Pen()->SetVisible(false);
  S.SetWireFrame(true);
  EXPECT_TRUE(S.WireFrame());
  EXPECT_FALSE(S.DotFrame());
  EXPECT_TRUE(S.Pen()->Visible());
  S.Pen()->SetVisible(false);
  S.SetWireFrame(false);
  EXPECT_FALSE(S.Pen()->Visible());
  S.SetDotFrame(true);
  EXPECT_FALSE(S.WireFrame());
}

TEST(SurfaceSeries, DotFrameSetsTheCornersAsPixels)
{
  TSurfaceChart C(345);
  TCellLogSurface* S = AddGrid(C, 3, 3);
  S->SetDotFrame(true);
  const QStringList Log = C.Redraw();
  EXPECT_EQ(Starting(Log, QStringLiteral("SetPixel3D")).size(), 16);
  EXPECT_TRUE(Starting(Log, QStringLiteral("PlaneFour3D")).isEmpty());
}

// Each corner in its own colour; the first two at the depth of the cell's
// first corner, the other two at that of its third.
TEST(SurfaceSeries, DotFramePixelsLieAtTheirCornersDepths)
{
  struct TPixelCanvas : TSurfaceCanvas {
    void SetPixel3D(int32_t X, int32_t Y, int32_t Z, TColor Color) override
    {
      Log << QStringLiteral("SetPixel3D(%1,%2,%3) #%4").arg(X).arg(Y).arg(Z).arg(Color, 6, 16, QLatin1Char('0'));
    }
  };
  TSurfaceChart C(345);
  UseCanvas<TPixelCanvas>(C);
  TCellLogSurface* S = AddGrid(C, 2, 2);
  S->SetDotFrame(true);
  const QStringList Log = Starting(C.Redraw(), QStringLiteral("SetPixel3D"));
  // Seen from the front the one cell is (2, 2) with its left and previous
  // neighbours: corners (2, 2), (1, 2), (1, 1), (2, 1), the points 3, 2, 0, 1.
  QStringList Expected;
  for (const int32_t I : {3, 2, 0, 1}) {
    const int32_t Depth = C.DepthAxis()->CalcYPosValue(I >= 2 ? 2 : 1);
    Expected << QStringLiteral("SetPixel3D(%1,%2,%3) #%4")
                    .arg(C.BottomAxis()->CalcXPosValue(S->XValue(I)))
                    .arg(C.LeftAxis()->CalcYPosValue(S->YValue(I)))
                    .arg(Depth)
                    .arg(S->GetValueColor(I), 6, 16, QLatin1Char('0'));
  }
  EXPECT_EQ(Log, Expected);
}

TEST(SurfaceSeries, WaterFallDrawsAProfilePerRow)
{
  for (const int32_t Rotation : {345, 180}) {
    SCOPED_TRACE(Rotation);
    TSurfaceChart C(Rotation);
    TCellLogSurface* S = AddGrid(C, 4, 3);
    S->SetWaterFall(true);
    S->SetHideCells(false);
    const QStringList Log = C.Redraw();
    EXPECT_EQ(S->Cells.size(), 9u);
    // Rows 1 .. 3, each with three segments between its four points.
    EXPECT_EQ(Starting(Log, QStringLiteral("PlaneWithZ")).size(), 9);
    // Sorted, the neighbour rows beyond the grid are looked up safely.
    S->SetHideCells(true);
    S->Cells.clear();
    C.Redraw();
    EXPECT_FALSE(S->Cells.empty());
  }
}

// Logs whether a water-fall curtain is filled with the pen cleared, and
// the pen colour of every 3D line.
class TCurtainCanvas : public TLine3DCanvas {
public:
  void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int32_t Z) override
  {
    TLine3DCanvas::PlaneWithZ(P1, P2, P3, P4, Z);
    Log.last() += Pen()->Style() == psClear ? QStringLiteral(" no pen") : QStringLiteral(" pen");
  }
  using TLine3DCanvas::Polygon;
  void Polygon(std::span<const TPoint> P) override
  {
    TLine3DCanvas::Polygon(P);
    Log.last() += Pen()->Style() == psClear ? QStringLiteral(" no pen") : QStringLiteral(" pen");
  }
  void LineTo3D(int32_t X, int32_t Y, int32_t Z) override
  {
    TLine3DCanvas::LineTo3D(X, Y, Z);
    Log.last() += QStringLiteral(" #%1").arg(Pen()->Color(), 6, 16, QLatin1Char('0'));
  }
};

// Each row's profile runs from the point of the cell's first corner to its
// neighbour's at the row's depth; below it a curtain, filled with the pen
// cleared (see-through: its projection, blended), reaches down to the
// vertical axis' end, and the water lines drop from both points to that
// end. A wire frame has no curtain and draws the profile in the cell's
// colour.
TEST(SurfaceSeries, WaterFallCurtainsProfilesAndLines)
{
  enum TMode { Solid, Wire, SeeThrough };
  for (const TMode Mode : {Solid, Wire, SeeThrough}) {
    SCOPED_TRACE(Mode);
    const bool Wire = Mode == TMode::Wire;
    TSurfaceChart C(345);
    UseCanvas<TCurtainCanvas>(C);
    auto* S = new TSurfaceSeries(&C);
    C.AddSeries(S);
    // Two rows of two columns, X 1 and 4.
    S->SetIrregularGrid(true);
    const double Heights[2][2] = {{2, 3}, {6, 8}};
    for (int32_t Z = 1; Z <= 2; ++Z) {
      S->AddXYZ(1, Heights[Z - 1][0], Z);
      S->AddXYZ(4, Heights[Z - 1][1], Z);
    }
    S->SetWaterFall(true);
    S->SetHideCells(false);
    S->SetWireFrame(Wire);
    S->SetTransparency(Mode == SeeThrough ? 40 : 0);
    S->Pen()->SetColor(clBlue);
    S->WaterLines()->SetColor(clRed);
    C.Redraw();
    const QStringList Log = C.Redraw();
    QStringList Drawn;
    for (const QString& L : Log)
      if (L.startsWith(QStringLiteral("PlaneWithZ")) || L.startsWith(QStringLiteral("Polygon(")) ||
          L.contains(QStringLiteral("To3D(")))
        Drawn << L;

    const TChartAxis* H = C.BottomAxis();
    const TChartAxis* V = C.LeftAxis();
    const int32_t Bottom = V->IEndPos;
    const auto Hex = [](TColor Color) { return QStringLiteral("#%1").arg(Color, 6, 16, QLatin1Char('0')); };
    QStringList Expected;
    // Seen from the front, rows far to near (2, then 1); each cell's first
    // corner is the right column, its neighbour the left one.
    for (const int32_t Z : {2, 1}) {
      const int32_t X0 = H->CalcXPosValue(4), X1 = H->CalcXPosValue(1);
      const int32_t Y0 = V->CalcYPosValue(Heights[Z - 1][1]), Y1 = V->CalcYPosValue(Heights[Z - 1][0]);
      const int32_t Depth = C.DepthAxis()->CalcYPosValue(Z);
      // The cell colour: the corner at the lower column and the higher row.
      const TColor Cell = S->GetValueColorValue(Heights[Z - 1][0]);
      // The recording canvas projects a point to its own X and Y.
      if (Mode == SeeThrough)
        Expected
            << QStringLiteral("Polygon(%1 %2,%3 %4,%3 %5,%1 %5) no pen").arg(X0).arg(Y0).arg(X1).arg(Y1).arg(Bottom);
      else if (!Wire)
        Expected << QStringLiteral("PlaneWithZ(%1,%2 %3,%4 %3,%5 %1,%5 z%6) no pen")
                        .arg(X0)
                        .arg(Y0)
                        .arg(X1)
                        .arg(Y1)
                        .arg(Bottom)
                        .arg(Depth);
      Expected << QStringLiteral("MoveTo3D(%1,%2,%3)").arg(X0).arg(Y0).arg(Depth)
               << QStringLiteral("LineTo3D(%1,%2,%3) %4").arg(X1).arg(Y1).arg(Depth).arg(Hex(Wire ? Cell : clBlue))
               << QStringLiteral("MoveTo3D(%1,%2,%3)").arg(X0).arg(Y0).arg(Depth)
               << QStringLiteral("LineTo3D(%1,%2,%3) %4").arg(X0).arg(Bottom).arg(Depth).arg(Hex(clRed))
               << QStringLiteral("MoveTo3D(%1,%2,%3)").arg(X1).arg(Y1).arg(Depth)
               << QStringLiteral("LineTo3D(%1,%2,%3) %4").arg(X1).arg(Bottom).arg(Depth).arg(Hex(clRed));
    }
    EXPECT_EQ(Drawn, Expected);
    // The dot frame sets the corner pixels alone.
    S->SetDotFrame(true);
    const QStringList Dots = C.Redraw();
    EXPECT_EQ(Starting(Dots, QStringLiteral("SetPixel3D")).size(), 8);
    EXPECT_TRUE(Starting(Dots, QStringLiteral("PlaneWithZ")).isEmpty());
  }
}

TEST(SurfaceSeries, SidesBeforeAndAfterTheCells)
{
  TSurfaceChart C(345);
  TCellLogSurface* S = AddGrid(C, 3, 4);
  C.Redraw();
  EXPECT_EQ(S->SidePortions, 0);
  S->SideBrush()->SetStyle(bsSolid);
  S->Events.clear();
  C.Redraw();
  // Two column sides of three portions, two row sides of two, each drawn
  // once: the far ones before the cells, the near ones after them.
  EXPECT_EQ(S->SidePortions, 10);
  EXPECT_EQ(S->Events.first(), QStringLiteral("side"));
  EXPECT_EQ(S->Events.last(), QStringLiteral("side"));
  EXPECT_EQ(S->Events.count(QStringLiteral("cell")), 6);
  S->SidePortions = 0;
  S->SideBrush()->SetStyle(bsClear);
  S->SideLines()->SetVisible(true);
  C.Redraw();
  EXPECT_EQ(S->SidePortions, 10);
}

// The left and right sides go behind the cells or over them as the
// chart's own side walls do: a side wall that the chart draws first lies
// behind, and so does that side of the surface.
TEST(SurfaceSeries, LeftAndRightSidesInTheWallsPass)
{
  // Views where a side is seen at a slant as well as head on, tilted, with
  // a strong perspective and from above.
  const struct {
    int32_t Rotation, Elevation, Tilt, Perspective;
  } Views[] = {
      {345, 345, 0, 0},   {15, 345, 0, 0}, {200, 345, 0, 0},  {160, 345, 0, 0},  {5, 340, 0, 15},
      {175, 340, 0, 15},  {5, 340, 20, 0}, {10, 340, 20, 15}, {20, 340, 20, 60}, {25, 300, 0, 60},
      {155, 300, 20, 60}, {15, 10, 0, 60}, {60, 270, 0, 15},
  };
  for (const auto& V : Views) {
    SCOPED_TRACE(testing::Message() << "rotation " << V.Rotation << " elevation " << V.Elevation << " tilt " << V.Tilt
                                    << " perspective " << V.Perspective);
    TImageTChart C(300, 200);
    C.SetView3D(true);
    C.SetAxisVisible(false);
    C.View3DOptions()->SetOrthogonal(false);
    C.View3DOptions()->SetPerspective(V.Perspective);
    C.View3DOptions()->SetRotation(V.Rotation);
    C.View3DOptions()->SetElevation(V.Elevation);
    C.View3DOptions()->SetTilt(V.Tilt);
    auto* S = new TCellLogSurface(&C);
    C.AddSeries(S);
    for (int32_t Z = 1; Z <= 4; ++Z)
      for (int32_t X = 1; X <= 3; ++X)
        S->AddXYZ(X, X + Z, Z);
    S->SetHideCells(false);
    S->SideBrush()->SetStyle(bsSolid);
    C.Draw();
    S->Cells.clear();
    S->ColumnSides.clear();
    C.Draw();
    const int32_t Middle = (C.ChartRect.Left + C.ChartRect.Right) / 2;
    // Left drawn first when the left wall is not drawn first; right drawn
    // first when the right wall is not drawn after the series.
    const bool LeftFirst = !C.Walls()->DrawLeftWallFirst();
    const bool RightFirst = !C.Walls()->DrawRightWallAfter();
    int Left = 0, Right = 0;
    for (const auto& [BeforeCells, X] : S->ColumnSides) {
      if (X < Middle) {
        ++Left;
        EXPECT_EQ(BeforeCells, LeftFirst) << "left";
      } else {
        ++Right;
        EXPECT_EQ(BeforeCells, RightFirst) << "right";
      }
    }
    EXPECT_EQ(Left, 3);
    EXPECT_EQ(Right, 3);
  }
}

TEST(SurfaceSeries, ACanvasThatRendersSurfacesGetsTheWholeGrid)
{
  TSurfaceChart C(345);
  C.Canvas->FullRotation = true;
  TCellLogSurface* S = AddGrid(C, 3, 2);
  const QStringList Log = C.Redraw();
  EXPECT_TRUE(S->Cells.empty());
  EXPECT_EQ(Starting(Log, QStringLiteral("Surface3D(0,3,2)")).size(), 1);
  const QStringList Vertices = Starting(Log, QStringLiteral("Vertex("));
  ASSERT_EQ(Vertices.size(), 4);
  const int32_t A = S->GridIndexAt(1, 1), B = S->GridIndexAt(2, 1);
  const QString First = QStringLiteral("Vertex(2,1) %1,").arg(S->CalcXPos(A));
  EXPECT_TRUE(Vertices[0].startsWith(First)) << Vertices[0].toStdString();
  EXPECT_TRUE(Vertices[0].endsWith(QStringLiteral("#%1 #%2")
                                       .arg(S->GetValueColor(A), 6, 16, QLatin1Char('0'))
                                       .arg(S->GetValueColor(B), 6, 16, QLatin1Char('0'))));
  S->SetWireFrame(true);
  EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("Surface3D(1,")).size(), 1);
}

TEST(SurfaceSeries, ClickedPointsAndCells)
{
  TSurfaceChart C(345);
  TCellLogSurface* S = AddGrid(C, 2, 2);
  EXPECT_EQ(S->Clicked(0, 0), -1);
  C.Redraw();
  S->PrepareCalcPos();
  const TPoint P = C.Canvas->Calculate3DPosition(S->CalcPointPos(3), S->CalcZPos(3));
  const struct {
    int DX, DY;
    int32_t Expected;
  } Cases[] = {{0, 0, 3}, {3, 3, 3}, {-3, -3, 3}, {4, 0, -1}, {0, -4, -1}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.DX << ',' << K.DY);
    EXPECT_EQ(S->Clicked(P.X + K.DX, P.Y + K.DY), K.Expected);
  }
  // Inside the one cell: its first corner in the hit test's order, rows
  // run backwards from the row after the last one drawn: at 345 row 1 with
  // the next row and column 2 with the left one, so the point (2, 1).
  const TPoint A = S->CalcPointPos(0), D = S->CalcPointPos(3);
  const int32_t Cell = S->ClickedCell((A.X + D.X) / 2, (A.Y + D.Y) / 2);
  EXPECT_EQ(Cell, 1);
  EXPECT_EQ(Cell, S->ValueIndex0);
  EXPECT_EQ(S->ClickedCell(-50, -50), -1);
  S->AddXYZ(3, 3, 3);
  EXPECT_EQ(S->Clicked(P.X, P.Y), -1);
  EXPECT_EQ(S->ClickedCell((A.X + D.X) / 2, (A.Y + D.Y) / 2), -1);
}

// Seen from behind (rotation 180) the hit test's rows start from the last
// one: row 2 with the previous row, column 2 with the left one, so the
// cell's first corner is the point (2, 2).
TEST(SurfaceSeries, ClickedCellFromBehind)
{
  TSurfaceChart C(180);
  TCellLogSurface* S = AddGrid(C, 2, 2);
  C.Redraw();
  S->PrepareCalcPos();
  TFourPoints P;
  S->INextXCell = -1;
  S->INextZCell = -1;
  ASSERT_TRUE(S->FourGridIndex(2, 2));
  S->PointsTo2D(S->CalcZPos(S->ValueIndex0), S->CalcZPos(S->ValueIndex2), P);
  const TPoint Centre{(P[0].X + P[1].X + P[2].X + P[3].X) / 4, (P[0].Y + P[1].Y + P[2].Y + P[3].Y) / 4};
  EXPECT_EQ(S->ClickedCell(Centre.X, Centre.Y), 3);
  EXPECT_EQ(S->INextZCell, -1);
}

TEST(SurfaceSeries, GallerySample)
{
  TSurfaceChart C(345);
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  S->PrepareForGallery();
  EXPECT_EQ(S->Count(), 100);
  QStringList Entries;
  S->CreateSubGallery([&](const String& Name) { Entries << Name; });
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Normal"), QStringLiteral("Color Range"), QStringLiteral("Wireframe"),
                                  QStringLiteral("Dot Frame"), QStringLiteral("Sides"), QStringLiteral("No Border")}));
  S->SetSubGallery(S, 4);
  EXPECT_EQ(S->SideBrush()->Style(), bsSolid);
}

TEST(SurfaceSeries, HoveredPointIsMarkedInTheHoverShape)
{
  TSurfaceChart C(345);
  TCellLogSurface* S = AddGrid(C, 3, 3);
  EXPECT_TRUE(Starting(C.Redraw(), QStringLiteral("EllipseWithZ")).isEmpty());
  S->Selected()->Hover()->SetVisible(true);
  S->Selected()->SetHoverIndex(4);
  EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("EllipseWithZ")).size(), 1);
  S->Selected()->Hover()->SetShapeStyle(fosRectangle);
  const QStringList Log = C.Redraw();
  EXPECT_TRUE(Starting(Log, QStringLiteral("EllipseWithZ")).isEmpty());
  S->PrepareCalcPos();
  const TPoint P = S->CalcPointPos(4);
  EXPECT_EQ(Starting(Log, QStringLiteral("RectangleWithZ")),
            QStringList{QStringLiteral("RectangleWithZ(%1,%2,%3,%4,%5)")
                            .arg(P.X - 4)
                            .arg(P.Y - 4)
                            .arg(P.X + 4)
                            .arg(P.Y + 4)
                            .arg(S->CalcZPos(4))});
}

TEST(SurfaceSeries, StartsAndCopies)
{
  TSurfaceSeries S(nullptr);
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TSurfaceSeriesEditor"));
  EXPECT_EQ(S.INextXCell, -1);
  EXPECT_EQ(S.INextZCell, -1);
  EXPECT_TRUE(S.HideCells());
  EXPECT_EQ(S.SideBrush()->Style(), bsClear);
  EXPECT_FALSE(S.SideLines()->Visible());
  EXPECT_TRUE(S.WaterLines()->Visible());
  EXPECT_FALSE(S.Selected()->Hover()->Visible());
  EXPECT_EQ(S.Selected()->Hover()->ShapeStyle(), fosEllipse);
  EXPECT_FALSE(S.MoreSameZOrder());

  TSurfaceSeries Source(nullptr);
  Source.SetDotFrame(true);
  Source.SideBrush()->SetStyle(bsSolid);
  Source.SideLines()->SetVisible(true);
  Source.SetSmoothPalette(true);
  Source.WaterLines()->SetVisible(false);
  Source.SetHideCells(false);
  Source.SetFastBrush(true);
  // Formatting: the frames, sides, smoothing and water lines; not the cell
  // sorting nor the fast brush.
  TSurfaceSeries Formatted(nullptr);
  Formatted.AssignFormatting(&Source);
  EXPECT_TRUE(Formatted.DotFrame());
  EXPECT_EQ(Formatted.SideBrush()->Style(), bsSolid);
  EXPECT_TRUE(Formatted.SideLines()->Visible());
  EXPECT_TRUE(Formatted.SmoothPalette());
  EXPECT_FALSE(Formatted.WaterLines()->Visible());
  EXPECT_TRUE(Formatted.HideCells());
  EXPECT_FALSE(Formatted.FastBrush());
  // Assign: the cell sorting, and the water-fall mode switched off.
  TSurfaceSeries Assigned(nullptr);
  Assigned.SetWaterFall(true);
  Assigned.Assign(&Source);
  EXPECT_FALSE(Assigned.HideCells());
  EXPECT_FALSE(Assigned.WaterFall());
}

TEST(SurfaceSeries, SubGalleryEntries)
{
  const struct {
    int32_t Index;
    bool Wire, Dot, SolidSides, Pen;
  } Cases[] = {
      {2, true, false, false, true},
      {3, false, true, false, true},
      {4, false, false, true, true},
      {5, false, false, false, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Index);
    TSurfaceSeries S(nullptr);
    S.SetSubGallery(&S, K.Index);
    EXPECT_EQ(S.WireFrame(), K.Wire);
    EXPECT_EQ(S.DotFrame(), K.Dot);
    EXPECT_EQ(S.SideBrush()->Style() == bsSolid, K.SolidSides);
    EXPECT_EQ(S.Pen()->Visible(), K.Pen);
  }
}

namespace {

// Logs the screen point and depth of every pixel set in 3D, and every 3D
// line.
class TPixelCanvas : public TLine3DCanvas {
public:
  void SetPixel3D(int32_t X, int32_t Y, int32_t Z, TColor) override
  {
    Log << QStringLiteral("Pixel(%1,%2 z%3)").arg(X).arg(Y).arg(Z);
  }
};

} // namespace

// One cell of a 2 x 2 grid (Y = 2X + Z) in each view: its corners in the
// order first corner, X neighbour, diagonal, Z neighbour, the first two at
// the depth of the first corner's row and the last two at that of the
// neighbour row, projected so when the surface is transparent; the dot
// frame puts the corners at the same depths, and a water-fall profile's
// curtain, line and water lines hang from the row down to the vertical
// axis' end at the row's depth.
TEST(SurfaceSeries, CellCornersLieAtTheirOwnRowsDepth)
{
  const struct {
    const char* Name;
    int32_t Rotation;
    // Grid positions (X, Z) of corners 0 .. 3.
    std::pair<int32_t, int32_t> Corners[4];
  } Cases[] = {
      {"345: left and previous row", 345, {{2, 2}, {1, 2}, {1, 1}, {2, 1}}},
      {"180, back-faced: left and next row", 180, {{2, 1}, {1, 1}, {1, 2}, {2, 2}}},
      {"90: right and previous row", 90, {{1, 2}, {2, 2}, {2, 1}, {1, 1}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C(K.Rotation);
    TPixelCanvas* Canvas = UseCanvas<TPixelCanvas>(C);
    auto* S = new TSurfaceSeries(&C);
    C.AddSeries(S);
    for (int32_t Z = 1; Z <= 2; ++Z)
      for (int32_t X = 1; X <= 2; ++X)
        S->AddXYZ(X, 2 * X + Z, Z);
    S->SetHideCells(false);
    C.Redraw();
    const auto PX = [&](int32_t X) { return C.BottomAxis()->CalcXPosValue(X); };
    const auto PY = [&](int32_t X, int32_t Z) { return C.LeftAxis()->CalcYPosValue(2 * X + Z); };
    const auto PZ = [&](int32_t Z) { return C.DepthAxis()->CalcYPosValue(Z); };
    const auto& Q = K.Corners;
    QString Plane = QStringLiteral("PlaneFour3D(");
    for (int I = 0; I < 4; ++I)
      Plane += QStringLiteral("%1,%2%3").arg(PX(Q[I].first)).arg(PY(Q[I].first, Q[I].second)).arg(I < 3 ? " " : "");
    Plane += QStringLiteral(" z%1-%2)").arg(PZ(Q[0].second)).arg(PZ(Q[2].second));
    const QStringList Planes = Starting(Canvas->Log, QStringLiteral("PlaneFour3D"));
    ASSERT_EQ(Planes.size(), 1);
    EXPECT_TRUE(Planes[0].startsWith(Plane)) << Planes[0].toStdString() << " / " << Plane.toStdString();

    // Transparent, the same corners are projected and filled as a polygon.
    S->SetTransparency(40);
    C.Redraw();
    QStringList Corners;
    for (int I = 0; I < 4; ++I) {
      const TPoint P =
          Canvas->Calculate3DPosition(PX(Q[I].first), PY(Q[I].first, Q[I].second), PZ(Q[I < 2 ? 0 : 2].second));
      Corners << QStringLiteral("%1 %2").arg(P.X).arg(P.Y);
    }
    EXPECT_EQ(Starting(Canvas->Log, QStringLiteral("Polygon(")),
              QStringList{QStringLiteral("Polygon(%1)").arg(Corners.join(QLatin1Char(',')))});
    S->SetTransparency(0);

    S->SetDotFrame(true);
    C.Redraw();
    QStringList Pixels;
    for (int I = 0; I < 4; ++I)
      Pixels << QStringLiteral("Pixel(%1,%2 z%3)")
                    .arg(PX(Q[I].first))
                    .arg(PY(Q[I].first, Q[I].second))
                    .arg(PZ(Q[I < 2 ? 0 : 2].second));
    EXPECT_EQ(Starting(Canvas->Log, QStringLiteral("Pixel")), Pixels);

    S->SetDotFrame(false);
    S->SetWaterFall(true);
    S->Pen()->SetVisible(false);
    S->WaterLines()->SetVisible(false);
    C.Redraw();
    const int32_t Bottom = C.LeftAxis()->IEndPos;
    QStringList Curtains;
    // Every row, from the first corner of the cell order to its X
    // neighbour, in the order the rows are visited.
    for (const int32_t Z : K.Rotation == 180 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{2, 1})
      Curtains << QStringLiteral("PlaneWithZ(%1,%2 %3,%4 %3,%5 %1,%5 z%6)")
                      .arg(PX(Q[0].first))
                      .arg(PY(Q[0].first, Z))
                      .arg(PX(Q[1].first))
                      .arg(PY(Q[1].first, Z))
                      .arg(Bottom)
                      .arg(PZ(Z));
    EXPECT_EQ(Starting(Canvas->Log, QStringLiteral("PlaneWithZ")), Curtains);

    // The profile along the row and the water lines down from both its
    // ends, all at the row's depth; transparent, the curtain is the
    // projection of the same four corners.
    S->Pen()->SetVisible(true);
    S->WaterLines()->SetVisible(true);
    S->SetTransparency(40);
    C.Redraw();
    QStringList Lines, Fills;
    for (const int32_t Z : K.Rotation == 180 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{2, 1}) {
      const auto End = [&](int32_t X, int32_t Y) { return QStringLiteral("%1,%2,%3").arg(X).arg(Y).arg(PZ(Z)); };
      const int32_t X0 = PX(Q[0].first), Y0 = PY(Q[0].first, Z), X1 = PX(Q[1].first), Y1 = PY(Q[1].first, Z);
      Lines << End(X0, Y0) + QLatin1Char('-') + End(X1, Y1) << End(X0, Y0) + QLatin1Char('-') + End(X0, Bottom)
            << End(X1, Y1) + QLatin1Char('-') + End(X1, Bottom);
      QStringList Corners;
      for (const auto& [X, Y] : {std::pair{X0, Y0}, std::pair{X1, Y1}, std::pair{X1, Bottom}, std::pair{X0, Bottom}}) {
        const TPoint P = Canvas->Calculate3DPosition(X, Y, PZ(Z));
        Corners << QStringLiteral("%1 %2").arg(P.X).arg(P.Y);
      }
      Fills << QStringLiteral("Polygon(%1)").arg(Corners.join(QLatin1Char(',')));
    }
    QStringList Drawn;
    const QStringList Log = Canvas->Log;
    for (int I = 0; I + 1 < Log.size(); ++I)
      if (Log[I].startsWith(QLatin1String("MoveTo3D(")) && Log[I + 1].startsWith(QLatin1String("LineTo3D(")))
        Drawn << Log[I].mid(9, Log[I].size() - 10) + QLatin1Char('-') + Log[I + 1].mid(9, Log[I + 1].size() - 10);
    EXPECT_EQ(Drawn, Lines);
    EXPECT_EQ(Starting(Log, QStringLiteral("Polygon(")), Fills);
  }
}

// A transparent surface on a canvas that does not blend by itself: each
// cell's polygon is drawn with the blend rectangle set to that cell.
TEST(SurfaceSeries, TransparentCellsEachSetTheBlendRectangle)
{
  struct TBlendCanvas : TSurfaceCanvas {
    using TCanvas3D::Polygon;
    TZuzBlend* Blend = nullptr;
    std::vector<std::pair<std::vector<TPoint>, TRect>> Cells;
    std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
    {
      auto B = TSurfaceCanvas::BeginBlending(R, T);
      Blend = B.get();
      return B;
    }
    void Polygon(std::span<const TPoint> P) override
    {
      Cells.emplace_back(std::vector<TPoint>(P.begin(), P.end()), Blend ? Blend->Rectangle() : TRect{});
    }
  };
  TSurfaceChart C;
  TBlendCanvas* Canvas = UseCanvas<TBlendCanvas>(C);
  TCellLogSurface* S = AddGrid(C, 3, 3);
  S->SetTransparency(40);
  C.Redraw();
  ASSERT_NE(Canvas->Blend, nullptr);
  ASSERT_EQ(Canvas->Cells.size(), 4u);
  std::set<std::pair<int32_t, int32_t>> Corners;
  for (const auto& [P, R] : Canvas->Cells) {
    int32_t Left = P[0].X, Right = P[0].X, Top = P[0].Y, Bottom = P[0].Y;
    for (const TPoint& Q : P) {
      Left = std::min(Left, Q.X);
      Right = std::max(Right, Q.X);
      Top = std::min(Top, Q.Y);
      Bottom = std::max(Bottom, Q.Y);
    }
    EXPECT_EQ(R.Left, Left);
    EXPECT_EQ(R.Top, Top);
    // Right and bottom edges held, inside or just past the rectangle.
    EXPECT_TRUE(R.Right == Right || R.Right == Right + 1) << R.Right << " " << Right;
    EXPECT_TRUE(R.Bottom == Bottom || R.Bottom == Bottom + 1) << R.Bottom << " " << Bottom;
    Corners.emplace(R.Left, R.Top);
  }
  EXPECT_EQ(Corners.size(), 4u);
}

// The heights a surface-rendering canvas gets are not rounded: measured up
// from the vertical axis' end by (Y - minimum) times its pixels per unit,
// or down from its start when the axis is inverted. Dots go as dots.
TEST(SurfaceSeries, ACanvasThatRendersSurfacesGetsUnroundedHeights)
{
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted ? "inverted" : "upright");
    TSurfaceChart C(345);
    C.Canvas->FullRotation = true;
    C.LeftAxis()->SetInverted(Inverted);
    auto* S = new TSurfaceSeries(&C);
    C.AddSeries(S);
    S->AddXYZ(1, 1.37, 1);
    S->AddXYZ(2, 6.11, 1);
    S->AddXYZ(1, 2.5, 2);
    S->AddXYZ(2, 8.93, 2);
    const QStringList Vertices = Starting(C.Redraw(), QStringLiteral("Vertex(2,1) "));
    ASSERT_EQ(Vertices.size(), 1);
    const TChartAxis* A = C.LeftAxis();
    const double PerUnit = double(A->IEndPos - A->IStartPos) / 10; // the axis runs 0 .. 10
    const auto Height = [&](double Y) { return Inverted ? A->IStartPos + Y * PerUnit : A->IEndPos - Y * PerUnit; };
    // "Vertex(2,1) x0,y0,z0-x1,y1,z1 ..."
    const QStringList Ends = Vertices[0].section(u' ', 1, 1).split(u'-');
    ASSERT_EQ(Ends.size(), 2);
    EXPECT_NEAR(Ends[0].section(u',', 1, 1).toDouble(), Height(1.37), 2e-3);
    EXPECT_NEAR(Ends[1].section(u',', 1, 1).toDouble(), Height(6.11), 2e-3);
    S->SetDotFrame(true);
    EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("Surface3D(2,")).size(), 1);
  }
}

// After the near row side, a solid vertical line runs from the surface's
// point at the last column of that row down to the base, at that point's
// depth. Hidden side lines draw no line: the pen the user hid stays hidden.
TEST(SurfaceSeries, NearSideEndsWithASolidCornerLine)
{
  struct TCornerCanvas : TSurfaceCanvas {
    std::vector<std::array<int32_t, 4>> Lines;
    std::vector<TPenStyle> Styles;
    void VertLine3D(int32_t X, int32_t Top, int32_t Bottom, int32_t Z) override
    {
      Lines.push_back({X, Top, Bottom, Z});
      Styles.push_back(Pen()->Style());
    }
  };
  for (const bool LinesShown : {false, true}) {
    SCOPED_TRACE(LinesShown ? "side lines shown" : "side lines hidden");
    TSurfaceChart C(345);
    TCornerCanvas* Canvas = UseCanvas<TCornerCanvas>(C);
    TCellLogSurface* S = AddGrid(C, 3, 3);
    S->SideBrush()->SetStyle(bsSolid);
    S->SideLines()->SetVisible(LinesShown);
    S->SideLines()->SetStyle(psDash);
    C.Redraw();
    if (!LinesShown) {
      EXPECT_TRUE(Canvas->Lines.empty());
      continue;
    }
    const int32_t Corner = S->GridIndexAt(3, 1); // last column, near row
    const std::array<int32_t, 4> Want{S->CalcXPos(Corner), S->CalcYPos(Corner),
                                      C.LeftAxis()->CalcYPosValue(S->MinYValue()), S->CalcZPos(Corner)};
    ASSERT_EQ(Canvas->Lines.size(), 1u);
    EXPECT_EQ(Canvas->Lines[0], Want);
    EXPECT_EQ(Canvas->Styles[0], psSolid);
  }
}

// Where cells overlap on screen the hit test answers the nearest one: from
// the front (345) the first row, from behind (180) the last.
TEST(SurfaceSeries, ClickedCellTakesTheNearestOfOverlappingCells)
{
  const struct {
    int32_t Rotation, Expected;
  } Cases[] = {{345, 1}, {180, 5}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Rotation);
    TSurfaceChart C(K.Rotation);
    auto* S = new TSurfaceSeries(&C);
    C.AddSeries(S);
    // Heights 0, 4, 2 by row: the cells of rows 1-2 and 2-3 share the band
    // from 2 to 4.
    for (const auto& [Z, Y] : {std::pair{1, 0.0}, std::pair{2, 4.0}, std::pair{3, 2.0}})
      for (const int32_t X : {1, 2})
        S->AddXYZ(X, Y, Z);
    C.Redraw();
    const int32_t X = (C.BottomAxis()->CalcXPosValue(1) + C.BottomAxis()->CalcXPosValue(2)) / 2;
    EXPECT_EQ(S->ClickedCell(X, C.LeftAxis()->CalcYPosValue(3)), K.Expected);
  }
}

// In a perspective view the hit tests look at where points and cells are
// drawn, not at their unprojected positions.
TEST(SurfaceSeries, HitTestsFollowTheProjection)
{
  TImageTChart C(300, 200);
  C.SetView3D(true);
  C.SetAxisVisible(false);
  C.View3DOptions()->SetOrthogonal(false);
  C.View3DOptions()->SetPerspective(30);
  C.View3DOptions()->SetRotation(330);
  C.View3DOptions()->SetElevation(320);
  auto* S = new TSurfaceSeries(&C);
  C.AddSeries(S);
  for (int32_t Z = 1; Z <= 3; ++Z)
    for (int32_t X = 1; X <= 3; ++X)
      S->AddXYZ(X, X + Z, Z);
  C.Draw();
  TCanvas3D* Canvas = C.InternalCanvas();
  S->PrepareCalcPos();
  // The far right corner (3, 3): projected well away from where it lies
  // unprojected.
  const TPoint Flat = S->CalcPointPos(8);
  const TPoint Drawn = Canvas->Calculate3DPosition(Flat, S->CalcZPos(8));
  ASSERT_GT(std::abs(Drawn.X - Flat.X) + std::abs(Drawn.Y - Flat.Y), 8);
  EXPECT_EQ(S->Clicked(Drawn.X, Drawn.Y), 8);
  EXPECT_NE(S->Clicked(Flat.X, Flat.Y), 8);
  // The middle of the drawn cell between the points (2, 2) and (3, 3).
  const TPoint A = Canvas->Calculate3DPosition(S->CalcPointPos(4), S->CalcZPos(4));
  const TPoint B = Drawn;
  const TPoint D = Canvas->Calculate3DPosition(S->CalcPointPos(7), S->CalcZPos(7));
  const TPoint E = Canvas->Calculate3DPosition(S->CalcPointPos(5), S->CalcZPos(5));
  // Seen from the front, columns run with their left neighbours and the
  // hit test's rows with the next one: the cell's first corner is (3, 2).
  EXPECT_EQ(S->ClickedCell((A.X + B.X + D.X + E.X) / 4, (A.Y + B.Y + D.Y + E.Y) / 4), 5);
}
