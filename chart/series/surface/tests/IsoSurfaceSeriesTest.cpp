// The iso-surface: bands between palette thresholds, band lines, cells of
// points with their own colour, the plan view in 2D, flat bands at a
// height, banded side walls, and whole charts against golden pictures.
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace {

// Logs every 3D polygon with its points and brush colour, and every plan
// polygon's brush colour.
class TIsoCanvas : public TSurfaceCanvas {
public:
  struct TPoly {
    std::vector<TPoint3D> P;
    TColor Color;
    bool Clear;
    bool Outlined;
  };
  std::vector<TPoly> Polys;
  int32_t Plans = 0;
  void Polygon3D(std::span<const TPoint3D> P) override
  {
    Polys.push_back(
        TPoly{{P.begin(), P.end()}, Brush()->Color(), Brush()->Style() == bsClear, Pen()->Style() != psClear});
  }
  void Polygon(std::span<const TPoint> P) override
  {
    ++Plans;
    TSurfaceCanvas::Polygon(P);
  }
};

class TIsoChart : public TSurfaceChart {
public:
  TIsoChart() : Iso(UseCanvas<TIsoCanvas>(*this)) {}
  TIsoCanvas* Iso;
};

// A 6 x 6 ridge rising with X, heights 0 .. 10.
TIsoSurfaceSeries* AddRidge(TCustomAxisPanel& C)
{
  auto* S = new TIsoSurfaceSeries(&C);
  C.AddSeries(S);
  for (int Z = 1; Z <= 6; ++Z)
    for (int X = 1; X <= 6; ++X)
      S->AddXYZ(X, (X - 1) * 2.0 + (Z - 1) * 0.3, Z);
  S->ClearPalette();
  for (double V : {0.0, 2.5, 5.0, 7.5, 12.0})
    S->AddPalette(V, V < 1 ? clRed : (V < 3 ? clGreen : (V < 6 ? clBlue : (V < 8 ? clYellow : clAqua))));
  return S;
}

} // namespace

TEST(IsoSurface, Defaults)
{
  TIsoSurfaceSeries S(nullptr);
  EXPECT_FALSE(S.UseColorRange());
  EXPECT_TRUE(S.UsePalette());
  EXPECT_FALSE(S.Pen()->Visible());
  EXPECT_TRUE(S.BandPen()->Visible());
  EXPECT_TRUE(S.Sides()->Levels());
  EXPECT_FALSE(S.Sides()->Pen()->Visible());
  EXPECT_FALSE(S.ShouldDrawFast());
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TIsoSurfaceEditor"));
  // The sides' brush is the surface's side brush, which the surface itself
  // stores.
  EXPECT_EQ(S.Sides()->Brush(), S.SideBrush());
  const TClassInfo* Sides = FindClassInfo(QStringLiteral("TSurfaceSides"));
  ASSERT_NE(Sides, nullptr);
  const TPropInfo* Brush = Sides->FindProp(QStringLiteral("Brush"));
  ASSERT_NE(Brush, nullptr);
  EXPECT_TRUE(Brush->NeverStored);
}

// A chart file keeps the colouring chosen for the bands, whichever way it
// departs from the iso-surface's own (palette on, colour range off).
TEST(IsoSurface, ChartFileKeepsTheColouringChoice)
{
  const struct {
    bool ColorRange, Palette;
  } Cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.ColorRange << " " << K.Palette);
    TImageTChart A;
    auto* S = new TIsoSurfaceSeries(&A);
    S->SetName(QStringLiteral("Iso"));
    A.AddSeries(S);
    S->SetUseColorRange(K.ColorRange);
    S->SetUsePalette(K.Palette);
    TImageTChart B;
    CopyChartThroughFile(A, B);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* R = dynamic_cast<TIsoSurfaceSeries*>(B.GetSeries(0));
    ASSERT_TRUE(R);
    EXPECT_EQ(R->UseColorRange(), K.ColorRange);
    EXPECT_EQ(R->UsePalette(), K.Palette);
  }
}

TEST(IsoSurface, BandsTakeTheUpperThresholdsColour)
{
  TIsoChart C;
  TIsoSurfaceSeries* S = AddRidge(C);
  S->BandPen()->SetVisible(false);
  C.Redraw();
  std::set<TColor> Colors;
  for (const auto& P : C.Iso->Polys) {
    Colors.insert(P.Color);
    ASSERT_GE(P.P.size(), 3u);
    ASSERT_LE(P.P.size(), 5u);
  }
  // Red belongs to the lowest threshold: no band ends there.
  EXPECT_EQ(Colors, (std::set<TColor>{clGreen, clBlue, clYellow, clAqua}));

  // A clNone entry leaves its band empty.
  C.Iso->Polys.clear();
  S->ClearPalette();
  for (double V : {0.0, 5.0, 12.0})
    S->AddPalette(V, V < 1 ? clRed : (V < 6 ? clNone : clAqua));
  C.Redraw();
  for (const auto& P : C.Iso->Polys)
    EXPECT_TRUE(P.Color == clAqua || P.Clear);
}

TEST(IsoSurface, OwnColourCellsAndFlatBands)
{
  TIsoChart C;
  TIsoSurfaceSeries* S = AddRidge(C);
  // The four corners of the first cell, whichever corner colours it.
  for (int32_t I : {0, 1, 6, 7})
    S->SetValueColor(I, clFuchsia);
  const QStringList Log = C.Redraw();
  bool Found = false;
  for (const QString& L : Starting(Log, QStringLiteral("PlaneFour3D")))
    Found = Found || L.endsWith(QStringLiteral("#ff00ff"));
  EXPECT_TRUE(Found);

  for (int32_t I : {0, 1, 6, 7})
    S->SetValueColor(I, clDefault);
  S->SetUseY(true);
  S->SetYPosition(4);
  C.Iso->Polys.clear();
  C.Redraw();
  const int32_t Y = C.LeftAxis()->CalcYPosValue(4);
  ASSERT_FALSE(C.Iso->Polys.empty());
  for (const auto& P : C.Iso->Polys)
    for (const TPoint3D& Q : P.P)
      EXPECT_EQ(Q.y, Y);
}

TEST(IsoSurface, PlanViewIn2D)
{
  TIsoChart C;
  C.SetView3D(false);
  TIsoSurfaceSeries* S = AddRidge(C);
  EXPECT_EQ(S->MinYValue(), 1);
  EXPECT_EQ(S->MaxYValue(), 6);
  C.Redraw();
  EXPECT_TRUE(C.Iso->Polys.empty());
  EXPECT_GT(C.Iso->Plans, 25);
}

TEST(IsoSurface, SideWallsStayUnderTheEdge)
{
  for (const int32_t Rotation : {345, 300}) {
    TIsoChart C;
    C.View3DOptions()->SetRotation(Rotation);
    TIsoSurfaceSeries* S = AddRidge(C);
    // Steep along Z too, so the walls at the first and last X slope.
    for (int32_t I = 0; I < S->Count(); ++I)
      S->YValues()->SetValue(I, S->YValue(I) * 0.4 + std::fmod(S->GetZValue(I), 3) * 2);
    S->SideBrush()->SetStyle(bsSolid);
    S->BandPen()->SetVisible(false);
    C.Iso->Polys.clear();
    C.Redraw();
    // Walls in depth: all points at one X pixel. Each point lies under the
    // edge between the two surface points on either side of its depth.
    std::vector<std::pair<int32_t, int32_t>> EdgeFirst, EdgeLast; // (depth, y)
    for (int32_t I = 0; I < S->Count(); ++I) {
      const std::pair<int32_t, int32_t> E{S->CalcZPos(I), C.LeftAxis()->CalcYPosValue(S->YValue(I))};
      if (S->XValue(I) == 1)
        EdgeFirst.push_back(E);
      if (S->XValue(I) == 6)
        EdgeLast.push_back(E);
    }
    std::sort(EdgeFirst.begin(), EdgeFirst.end());
    std::sort(EdgeLast.begin(), EdgeLast.end());
    const int32_t XFirst = C.BottomAxis()->CalcXPosValue(1), XLast = C.BottomAxis()->CalcXPosValue(6);
    int32_t Walls = 0;
    for (const auto& P : C.Iso->Polys) {
      const bool AllFirst = std::all_of(P.P.begin(), P.P.end(), [&](const TPoint3D& Q) { return Q.x == XFirst; });
      const bool AllLast = std::all_of(P.P.begin(), P.P.end(), [&](const TPoint3D& Q) { return Q.x == XLast; });
      if (!AllFirst && !AllLast)
        continue;
      ++Walls;
      const auto& Edge = AllFirst ? EdgeFirst : EdgeLast;
      for (const TPoint3D& Q : P.P) {
        auto It = std::lower_bound(Edge.begin(), Edge.end(), std::pair<int32_t, int32_t>{Q.z, INT32_MIN});
        ASSERT_NE(It, Edge.end());
        double EdgeY = It->second;
        if (It->first != Q.z && It != Edge.begin()) {
          const auto& A = *(It - 1);
          EdgeY = A.second + double(It->second - A.second) * (Q.z - A.first) / (It->first - A.first);
        }
        // Depths are whole pixels: on a steep edge half a pixel of depth
        // moves the edge by half the slope.
        double Slope = 0;
        if (It != Edge.begin())
          Slope = std::fabs(double(It->second - (It - 1)->second) / std::max(1, It->first - (It - 1)->first));
        if (It + 1 != Edge.end())
          Slope = std::max(Slope,
                           std::fabs(double((It + 1)->second - It->second) / std::max(1, (It + 1)->first - It->first)));
        EXPECT_GE(Q.y, EdgeY - 1 - Slope / 2) << "rotation " << Rotation << " depth " << Q.z;
      }
    }
    EXPECT_GT(Walls, 5) << Rotation;
  }
}

// The side lines outline the wall bands that lie wholly under the surface
// edge; bands cut along the sloping edge are filled without a line. Once
// a band border has been drawn across the wall, no band is outlined.
TEST(IsoSurface, SideLinesOutlineTheWallBandsUnderTheEdge)
{
  const struct {
    const char* Name;
    bool BorderLines;
  } Cases[] = {{"side lines only", false}, {"with band border lines", true}};
  std::vector<int32_t> Counts;
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TIsoChart C;
    TIsoSurfaceSeries* S = AddRidge(C);
    S->SideBrush()->SetStyle(bsSolid);
    S->SideLines()->SetVisible(true);
    S->Sides()->Pen()->SetVisible(K.BorderLines);
    S->BandPen()->SetVisible(false);
    C.Iso->Polys.clear();
    C.Redraw();
    int32_t Outlined = 0, Cut = 0;
    for (const auto& P : C.Iso->Polys) {
      std::set<int32_t> Heights;
      for (const TPoint3D& Q : P.P)
        Heights.insert(Q.y);
      // Cell bands lie on the surface: only walls have vertical edges,
      // two points at one place on the screen but at two heights.
      bool Wall = false;
      for (const TPoint3D& A : P.P)
        for (const TPoint3D& B : P.P)
          Wall = Wall || (A.x == B.x && A.z == B.z && A.y != B.y);
      if (!Wall)
        continue;
      if (P.Outlined) {
        ++Outlined;
        // A band under the edge: flat at its top and bottom.
        EXPECT_EQ(Heights.size(), 2u);
      } else if (Heights.size() > 2) {
        ++Cut;
      }
    }
    EXPECT_GT(Cut, 0);
    // With border lines, the first is drawn along the floor of the first
    // wall piece, after its first band: the walls go in two passes (behind
    // and in front of the cells), each starting with the side lines' pen,
    // so at most the first band of each pass is outlined.
    if (K.BorderLines) {
      EXPECT_LE(Outlined, 2);
    } else {
      EXPECT_GT(Outlined, 0);
    }
    Counts.push_back(Outlined);
  }
  // A border line drawn across a wall piece ends the outlining there.
  EXPECT_LT(Counts[1], Counts[0]);
}

TEST(IsoSurface, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"isosurface_sides_345", true, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         C.View3DOptions()->SetOrthogonal(false);
         C.View3DOptions()->SetRotation(345);
         C.View3DOptions()->SetElevation(340);
         C.View3DOptions()->SetPerspective(30);
         C.View3DOptions()->SetZoom(70);
         auto* S = new TIsoSurfaceSeries(&C);
         C.AddSeries(S);
         for (int Z = 1; Z <= 12; ++Z)
           for (int X = 1; X <= 12; ++X)
             S->AddXYZ(X, std::sin(X / 3.0) * std::cos(Z / 4.0) * 5 + 5, Z);
         S->SideBrush()->SetStyle(bsSolid);
         S->Sides()->Pen()->SetVisible(true);
       }},
      {"isosurface_2d", false, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         auto* S = new TIsoSurfaceSeries(&C);
         C.AddSeries(S);
         for (int Z = 1; Z <= 12; ++Z)
           for (int X = 1; X <= 12; ++X)
             S->AddXYZ(X, std::sin(X / 3.0) * std::cos(Z / 4.0) * 5 + 5, Z);
         S->SetPaletteSteps(6);
         S->CreateDefaultPalette();
       }},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}

// The bands keep their palette colours whether the surface sets the device
// context's brush colour directly (FastBrush) or the canvas brush, also
// where the cells are outlined over the bands (the series pen visible),
// which changes the canvas brush between cells.
TEST(IsoSurface, FastBrushKeepsTheBandColours)
{
  const struct {
    const char* Name;
    bool Fast, Outline;
  } Cases[] = {{"canvas brush", false, false},
               {"canvas brush, outlined", false, true},
               {"fast brush", true, false},
               {"fast brush, outlined", true, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(320, 240);
    // The plain canvas: the smoothing one has no device brush to set.
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    auto* S = new TIsoSurfaceSeries(&C);
    C.AddSeries(S);
    // Heights rise with X only: the bands are upright strips in the plan.
    for (int Z = 1; Z <= 4; ++Z)
      for (int X = 1; X <= 5; ++X)
        S->AddXYZ(X, (X - 1) * 10.0, Z);
    S->ClearPalette();
    S->AddPalette(0, clBlack);
    S->AddPalette(20, clRed);
    S->AddPalette(40, clBlue);
    S->BandPen()->SetVisible(false);
    S->SetFastBrush(K.Fast);
    S->Pen()->SetVisible(K.Outline);
    C.Draw();
    // The middle of each band, halfway between two grid lines up the plan.
    const int32_t Y = C.LeftAxis()->CalcYPosValue(2.5);
    const struct {
      double X;
      TColor Color;
    } Bands[] = {{1.5, clRed}, {2.5, clRed}, {3.5, clBlue}, {4.5, clBlue}};
    for (const auto& B : Bands) {
      const QColor Got = C.Image.pixelColor(C.BottomAxis()->CalcXPosValue(B.X), Y);
      EXPECT_EQ(Got, QColor(B.Color & 0xFF, (B.Color >> 8) & 0xFF, (B.Color >> 16) & 0xFF)) << "X " << B.X;
    }
  }
}

// Iso-surface settings written to a chart file and read back, each as the
// user set it, also where the constructor starts from another value than
// the declared default (the series pen starts hidden).
TEST(IsoSurface, ChartFileKeepsTheSettings)
{
  using TIso = TIsoSurfaceSeries;
  const struct {
    const char* Name;
    std::function<void(TIso&)> Change, Check;
  } Cases[] = {
      {"the constructor's settings", [](TIso&) {},
       [](TIso& S) {
         EXPECT_FALSE(S.Pen()->Visible());
         EXPECT_TRUE(S.BandPen()->Visible());
         EXPECT_TRUE(S.Sides()->Levels());
         EXPECT_FALSE(S.Sides()->Pen()->Visible());
         EXPECT_FALSE(S.UseYPosition());
         EXPECT_EQ(S.YPosition(), 0);
       }},
      {"outlined cells, no band lines",
       [](TIso& S) {
         S.Pen()->SetVisible(true);
         S.BandPen()->SetVisible(false);
       },
       [](TIso& S) {
         EXPECT_TRUE(S.Pen()->Visible());
         EXPECT_FALSE(S.BandPen()->Visible());
       }},
      {"side options",
       [](TIso& S) {
         S.Sides()->SetLevels(false);
         S.Sides()->Pen()->SetVisible(true);
         S.Sides()->Pen()->SetColor(clRed);
         S.Sides()->Brush()->SetStyle(bsSolid);
       },
       [](TIso& S) {
         EXPECT_FALSE(S.Sides()->Levels());
         EXPECT_TRUE(S.Sides()->Pen()->Visible());
         EXPECT_EQ(S.Sides()->Pen()->Color(), clRed);
         EXPECT_EQ(S.SideBrush()->Style(), bsSolid);
       }},
      {"flat bands",
       [](TIso& S) {
         S.SetUseY(true);
         S.SetYPosition(-3.5);
         S.BandPen()->SetColor(clBlue);
       },
       [](TIso& S) {
         EXPECT_TRUE(S.UseYPosition());
         EXPECT_EQ(S.YPosition(), -3.5);
         EXPECT_EQ(S.BandPen()->Color(), clBlue);
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    auto* S = new TIso(&A);
    S->SetName(QStringLiteral("Iso"));
    A.AddSeries(S);
    K.Change(*S);
    TImageTChart B;
    CopyChartThroughFile(A, B);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* R = dynamic_cast<TIso*>(B.GetSeries(0));
    ASSERT_TRUE(R);
    K.Check(*R);
  }
}

// With transparency on a canvas that does not blend by itself, each cell's
// blend rectangle holds every pixel of the bands drawn in that cell, its
// right and bottom corners included, flat at YPosition or on the surface
// (as far as they lie on the canvas).
TEST(IsoSurface, BlendRectangleHoldsTheCellsBands)
{
  struct TBlendCanvas : TIsoCanvas {
    TZuzBlend* Blend = nullptr;
    std::vector<TRect> Rects; // the blend rectangle at each band polygon
    std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
    {
      auto B = TIsoCanvas::BeginBlending(R, T);
      Blend = B.get();
      return B;
    }
    void Polygon3D(std::span<const TPoint3D> P) override
    {
      TIsoCanvas::Polygon3D(P);
      Rects.push_back(Blend ? Blend->Rectangle() : TRect{});
    }
  };
  for (const bool Flat : {false, true}) {
    SCOPED_TRACE(Flat ? "flat" : "on the surface");
    TSurfaceChart C;
    TBlendCanvas* Canvas = UseCanvas<TBlendCanvas>(C);
    TIsoSurfaceSeries* S = AddRidge(C);
    S->BandPen()->SetVisible(false);
    S->SetTransparency(50);
    S->SetUseY(Flat);
    S->SetYPosition(3);
    C.Redraw();
    ASSERT_FALSE(Canvas->Polys.empty());
    ASSERT_EQ(Canvas->Rects.size(), Canvas->Polys.size());
    for (size_t I = 0; I < Canvas->Polys.size(); ++I) {
      const TRect& R = Canvas->Rects[I];
      for (const TPoint3D& Q : Canvas->Polys[I].P) {
        // The blend keeps to the canvas: so do the points looked at.
        const TRect& B = Canvas->Bounds();
        TPoint P = Canvas->Calculate3DPosition(Q.x, Q.y, Q.z);
        P.X = std::clamp(P.X, B.Left, B.Right - 1);
        P.Y = std::clamp(P.Y, B.Top, B.Bottom - 1);
        EXPECT_TRUE(P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom)
            << "polygon " << I << " point " << P.X << "," << P.Y << " rectangle " << R.Left << "," << R.Top << " - "
            << R.Right << "," << R.Bottom;
      }
    }
  }
}

// The cell outlines: none with the series pen hidden (its default), one
// clear quad over the bands of every cell with it visible, and nothing at
// all, outlines included, when the series draws with an empty palette (a
// chart drawing rebuilds an empty palette first, so the series is drawn
// by itself here).
TEST(IsoSurface, CellOutlinesOverTheBands)
{
  const struct {
    const char* Name;
    bool PenVisible, EmptyPalette;
    int32_t Outlines;
  } Cases[] = {
      {"pen hidden", false, false, 0},
      {"pen visible", true, false, 25},
      {"empty palette", true, true, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TIsoChart C;
    TIsoSurfaceSeries* S = AddRidge(C);
    S->Pen()->SetVisible(K.PenVisible);
    C.Redraw();
    if (K.EmptyPalette)
      S->ClearPalette();
    C.Iso->Polys.clear();
    C.Iso->Log.clear();
    S->DrawAllValues();
    const QStringList Outlines = Starting(C.Iso->Log, QStringLiteral("PlaneFour3D"));
    EXPECT_EQ(Outlines.size(), K.Outlines);
    EXPECT_EQ(C.Iso->Polys.empty(), K.EmptyPalette);
  }
}

// Assign copies where the bands lie (UseYPosition, YPosition) and
// AssignFormatting how they look (band pen, side options); neither copies
// the other's.
TEST(IsoSurface, CopiesTakeTheirOwnSettings)
{
  TIsoSurfaceSeries Source(nullptr);
  Source.SetUseY(true);
  Source.SetYPosition(6);
  Source.BandPen()->SetColor(clRed);
  Source.BandPen()->SetVisible(false);
  Source.Sides()->SetLevels(false);
  Source.Sides()->Pen()->SetVisible(true);

  TIsoSurfaceSeries Data(nullptr);
  Data.Assign(&Source);
  EXPECT_TRUE(Data.UseYPosition());
  EXPECT_EQ(Data.YPosition(), 6);

  TIsoSurfaceSeries Looks(nullptr);
  Looks.AssignFormatting(&Source);
  EXPECT_EQ(Looks.BandPen()->Color(), clRed);
  EXPECT_FALSE(Looks.BandPen()->Visible());
  EXPECT_FALSE(Looks.Sides()->Levels());
  EXPECT_TRUE(Looks.Sides()->Pen()->Visible());
  EXPECT_FALSE(Looks.UseYPosition());
  EXPECT_EQ(Looks.YPosition(), 0);
}

// The band lines of a 3D chart run at the height of their threshold on
// the surface, or all at YPosition with UseYPosition.
TEST(IsoSurface, BandLinesLieAtTheirLevelOrFlat)
{
  struct TLineCanvas : TIsoCanvas {
    std::set<int32_t> Heights;
    using TIsoCanvas::LineTo3D;
    using TIsoCanvas::MoveTo3D;
    void MoveTo3D(int32_t X, int32_t Y, int32_t Z) override
    {
      Heights.insert(Y);
      TIsoCanvas::MoveTo3D(X, Y, Z);
    }
    void LineTo3D(int32_t X, int32_t Y, int32_t Z) override
    {
      Heights.insert(Y);
      TIsoCanvas::LineTo3D(X, Y, Z);
    }
  };
  for (const bool Flat : {false, true}) {
    SCOPED_TRACE(Flat ? "flat" : "on the surface");
    TSurfaceChart C;
    TLineCanvas* Lines = UseCanvas<TLineCanvas>(C);
    TIsoSurfaceSeries* S = AddRidge(C);
    S->SetUseY(Flat);
    S->SetYPosition(3);
    C.Redraw();
    std::set<int32_t> Expected;
    if (Flat)
      Expected.insert(C.LeftAxis()->CalcYPosValue(3));
    else
      // The ridge spans 0 .. 11.5: the thresholds that cross it (0 only
      // touches its lowest corner, 12 lies above it).
      for (double V : {2.5, 5.0, 7.5})
        Expected.insert(C.LeftAxis()->CalcYPosValue(V));
    EXPECT_EQ(Lines->Heights, Expected);
  }
}

// The side pen draws the band borders across the walls: one line just
// above each band's lower border, which is the wall's floor for the first
// band and a threshold that crosses the wall under its edge for the others.
TEST(IsoSurface, SideBorderLinesLieAtTheThresholds)
{
  struct TLineCanvas : TIsoCanvas {
    std::set<int32_t> Heights;
    using TIsoCanvas::LineTo3D;
    using TIsoCanvas::MoveTo3D;
    void MoveTo3D(int32_t X, int32_t Y, int32_t Z) override
    {
      Heights.insert(Y);
      TIsoCanvas::MoveTo3D(X, Y, Z);
    }
    void LineTo3D(int32_t X, int32_t Y, int32_t Z) override
    {
      Heights.insert(Y);
      TIsoCanvas::LineTo3D(X, Y, Z);
    }
  };
  TSurfaceChart C;
  TLineCanvas* Lines = UseCanvas<TLineCanvas>(C);
  TIsoSurfaceSeries* S = AddRidge(C);
  S->SideBrush()->SetStyle(bsSolid);
  S->Sides()->Pen()->SetVisible(true);
  S->BandPen()->SetVisible(false);
  C.Redraw();
  // The ridge spans 0 .. 11.5 and its walls stand on 0: threshold 0 lies
  // on the floor, 12 above every edge.
  std::set<int32_t> Expected;
  for (double V : {0.0, 2.5, 5.0, 7.5})
    Expected.insert(C.LeftAxis()->CalcYPosValue(V) - 1);
  EXPECT_EQ(Lines->Heights, Expected);
}

// Seen from above in a 2D chart, X across and Z up the vertical axis: one
// cell rising from 0 on its left edge to 10 on its right is cut at the
// threshold 5 into two plan bands, each in its upper threshold's colour,
// and the band line runs up the cut, moved one pixel up and left unless
// the canvas needs no alignment shift.
TEST(IsoSurface, PlanBandsAndLinesIn2D)
{
  struct TPlanCanvas : TSurfaceCanvas {
    std::map<TColor, std::vector<std::vector<TPoint>>> Plans;
    std::vector<std::pair<TPoint, TPoint>> Lines;
    using TSurfaceCanvas::Line;
    void Polygon(std::span<const TPoint> P) override { Plans[Brush()->Color()].emplace_back(P.begin(), P.end()); }
    void Line(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override { Lines.push_back({{X0, Y0}, {X1, Y1}}); }
  };
  for (const bool NoFixAlign : {false, true}) {
    SCOPED_TRACE(NoFixAlign);
    TSurfaceChart C;
    C.SetView3D(false);
    TPlanCanvas* Canvas = UseCanvas<TPlanCanvas>(C);
    Canvas->INoFixAlign = NoFixAlign;
    auto* S = new TIsoSurfaceSeries(&C);
    C.AddSeries(S);
    for (int Z = 1; Z <= 2; ++Z)
      for (int X = 1; X <= 2; ++X)
        S->AddXYZ(X, X == 1 ? 0 : 10, Z);
    S->ClearPalette();
    S->AddPalette(0, clRed);
    S->AddPalette(5, clLime);
    S->AddPalette(10, clBlue);
    C.Draw();
    // The vertical axis spans the Z values; the cut lies at X 1.5. Each
    // band is the plan rectangle between its X edges, in pieces.
    const TChartAxis *H = C.BottomAxis(), *V = C.LeftAxis();
    const int32_t Left = H->CalcXPosValue(1), Cut = H->CalcXPosValue(1.5), Right = H->CalcXPosValue(2);
    const int32_t Top = V->CalcYPosValue(2), Bottom = V->CalcYPosValue(1);
    const struct {
      TColor Colour;
      int32_t X0, X1;
    } Bands[] = {{clLime, Left, Cut}, {clBlue, Cut, Right}};
    EXPECT_EQ(Canvas->Plans.size(), 2u);
    for (const auto& B : Bands) {
      SCOPED_TRACE(B.Colour);
      double Area = 0;
      for (const auto& P : Canvas->Plans[B.Colour]) {
        double Twice = 0;
        for (size_t I = 0; I < P.size(); ++I) {
          const TPoint &A = P[I], &Q = P[(I + 1) % P.size()];
          EXPECT_TRUE(A.X >= B.X0 && A.X <= B.X1 && A.Y >= Top && A.Y <= Bottom) << A.X << "," << A.Y;
          Twice += double(A.X) * Q.Y - double(Q.X) * A.Y;
        }
        Area += std::fabs(Twice) / 2;
      }
      EXPECT_DOUBLE_EQ(Area, double(B.X1 - B.X0) * (Bottom - Top));
    }
    // The line of threshold 5 up the cut, in pieces, from the cell's lower
    // edge to its upper one.
    const int32_t Shift = NoFixAlign ? 0 : 1;
    int32_t Low = INT32_MAX, High = INT32_MIN;
    for (const auto& [A, B] : Canvas->Lines) {
      if (A.X != Cut - Shift || B.X != Cut - Shift)
        continue;
      Low = std::min({Low, A.Y, B.Y});
      High = std::max({High, A.Y, B.Y});
    }
    EXPECT_EQ(Low, Top - Shift);
    EXPECT_EQ(High, Bottom - Shift);
  }
}

// A gallery sample draws fast: the axes compute fast, the brush is set
// through the device context and the band lines are hidden.
TEST(IsoSurface, GallerySampleDrawsFast)
{
  TSurfaceChart C;
  auto* S = new TIsoSurfaceSeries(&C);
  C.AddSeries(S);
  ASSERT_FALSE(C.Axes().FastCalc());
  S->PrepareForGallery();
  EXPECT_TRUE(C.Axes().FastCalc());
  EXPECT_TRUE(S->FastBrush());
  EXPECT_FALSE(S->BandPen()->Visible());
}

// The side walls take the band colours of the palette, each band the
// colour of the threshold above it (the walls stand on 0, the first
// threshold, so its colour has no band), or without Levels the side
// brush's background colour throughout.
TEST(IsoSurface, SideWallsBandedOrPlain)
{
  for (const bool Levels : {true, false}) {
    SCOPED_TRACE(Levels);
    TIsoChart C;
    TIsoSurfaceSeries* S = AddRidge(C);
    S->SideBrush()->SetStyle(bsSolid);
    S->SideBrush()->SetBackColor(clFuchsia);
    S->Sides()->SetLevels(Levels);
    S->BandPen()->SetVisible(false);
    C.Iso->Polys.clear();
    C.Redraw();
    std::set<TColor> Walls;
    for (const auto& P : C.Iso->Polys) {
      bool Wall = false;
      for (const TPoint3D& A : P.P)
        for (const TPoint3D& B : P.P)
          Wall = Wall || (A.x == B.x && A.z == B.z && A.y != B.y);
      if (Wall)
        Walls.insert(P.Color);
    }
    if (Levels)
      EXPECT_EQ(Walls, (std::set<TColor>{clGreen, clBlue, clYellow, clAqua}));
    else
      EXPECT_EQ(Walls, std::set<TColor>{clFuchsia});
  }
}

// A wall whose edge slopes from 4 up to 10 over a floor at 0: the lines lie
// just above the floor and the thresholds 2.5, 5 and 7.5, each across the
// wall as far as the edge, 7.5 included although the band above it runs
// out at the top of the edge; none lies where the edge starts to slope.
TEST(IsoSurface, SideBorderLinesOnASlopingEdge)
{
  TSurfaceChart C;
  UseCanvas<TLine3DCanvas>(C);
  auto* S = new TIsoSurfaceSeries(&C);
  C.AddSeries(S);
  S->AddXYZ(1, 4, 1);
  S->AddXYZ(2, 10, 1);
  S->AddXYZ(1, 0, 2);
  S->AddXYZ(2, 0, 2);
  S->ClearPalette();
  for (double V : {0.0, 2.5, 5.0, 7.5, 12.0})
    S->AddPalette(V, clGreen);
  S->SideBrush()->SetStyle(bsSolid);
  S->Sides()->Pen()->SetVisible(true);
  S->BandPen()->SetVisible(false);
  C.Redraw();
  // The front wall lies at the depth of the first row; its lines have both
  // ends there, where the walls in depth run from one row to the other.
  const int32_t Front = S->CalcZPos(0);
  std::map<int32_t, std::pair<int32_t, int32_t>> Drawn; // height: the two ends across
  TPoint From{};
  for (const QString& L : C.Canvas->Log) {
    const bool Move = L.startsWith(QStringLiteral("MoveTo3D(")), To = L.startsWith(QStringLiteral("LineTo3D("));
    if (!Move && !To)
      continue;
    const QStringList N = L.mid(9).chopped(1).split(QLatin1Char(','));
    const int32_t X = N[0].toInt(), Y = N[1].toInt(), Z = N[2].toInt();
    if (Z != Front) {
      From = TPoint{INT32_MIN, 0};
      continue;
    }
    if (Move)
      From = TPoint{X, Y};
    else if (From.X != INT32_MIN && From.Y == Y)
      Drawn[Y] = {std::min(From.X, X), std::max(From.X, X)};
  }
  // The edge runs from (x of 1, y of 4) up to (x of 2, y of 10) on the
  // screen: above 4 the wall spans from the edge to the high end.
  const TChartAxis *H = C.BottomAxis(), *V = C.LeftAxis();
  const int32_t XLow = H->CalcXPosValue(1), XHigh = H->CalcXPosValue(2);
  const int32_t YLow = V->CalcYPosValue(4), YHigh = V->CalcYPosValue(10);
  ASSERT_LT(XLow, XHigh);
  const auto EdgeX = [&](int32_t Y) { return XLow + double(XHigh - XLow) * (YLow - Y) / (YLow - YHigh); };
  std::set<int32_t> Heights;
  for (double T : {0.0, 2.5, 5.0, 7.5}) {
    SCOPED_TRACE(T);
    const int32_t Y = V->CalcYPosValue(T);
    Heights.insert(Y - 1);
    ASSERT_TRUE(Drawn.count(Y - 1));
    const auto [Left, Right] = Drawn[Y - 1];
    EXPECT_NEAR(Left, T < 4 ? XLow : EdgeX(Y), 1);
    EXPECT_EQ(Right, XHigh);
  }
  std::set<int32_t> All;
  for (const auto& [Y, Ends] : Drawn)
    All.insert(Y);
  EXPECT_EQ(All, Heights);
}

// Seen from the front, a wall of four bands under a level edge shows a
// line in the side pen's colour just above each band's lower border, the
// floor included, all the way across: the band filled next does not cover
// it. The middle of each band shows the band's colour.
TEST(IsoSurface, SideBorderLinesShowOnTheWall)
{
  TImageTChart C(400, 300);
  // The plain canvas: no smoothing blurs the one-pixel lines.
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C.Legend()->SetVisible(false);
  auto* S = new TIsoSurfaceSeries(&C);
  C.AddSeries(S);
  // Level at 10 along the front row, falling away behind it to 0.
  for (int Z = 1; Z <= 3; ++Z)
    for (int X = 1; X <= 4; ++X)
      S->AddXYZ(X, Z == 1 ? 10 : (Z == 2 ? 6 : 0), Z);
  S->ClearPalette();
  S->AddPalette(0, clBlack);
  S->AddPalette(2.5, clGreen);
  S->AddPalette(5, clBlue);
  S->AddPalette(7.5, clYellow);
  S->AddPalette(12, clAqua);
  S->SideBrush()->SetStyle(bsSolid);
  S->Sides()->Pen()->SetVisible(true);
  S->Sides()->Pen()->SetColor(clRed);
  S->BandPen()->SetVisible(false);
  C.Draw();
  TCanvas3D* Canvas = C.InternalCanvas();
  const int32_t Front = S->CalcZPos(0);
  const auto Pixel = [&](double X, int32_t Y) {
    const TPoint P = Canvas->Calculate3DPosition(C.BottomAxis()->CalcXPosValue(X), Y, Front);
    const QColor Q = C.Image.pixelColor(P.X, P.Y);
    return TColor(Q.red() | Q.green() << 8 | Q.blue() << 16);
  };
  const struct {
    double Middle;
    TColor Colour;
  } Bands[] = {{1.25, clGreen}, {3.75, clBlue}, {6.25, clYellow}, {8.75, clAqua}};
  for (const auto& B : Bands)
    for (double X : {1.2, 2.5, 3.8})
      EXPECT_EQ(Pixel(X, C.LeftAxis()->CalcYPosValue(B.Middle)), B.Colour) << B.Middle << " at " << X;
  for (double T : {0.0, 2.5, 5.0, 7.5})
    for (double X : {1.2, 2.5, 3.8})
      EXPECT_EQ(Pixel(X, C.LeftAxis()->CalcYPosValue(T) - 1), clRed) << "line " << T << " at " << X;
}
