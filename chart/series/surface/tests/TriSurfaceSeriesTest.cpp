// The triangle surface: triangulation before drawing, the far-to-near
// order by view, colours, clicks on triangles, the border, the canvas that
// renders triangles itself, and points that form no triangle.
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"

#include "platform/Application.h"
#include "platform/tests/QtTestApp.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

TTriSurfaceSeries* AddTri(TSurfaceChart& C, const std::vector<std::array<double, 3>>& Points)
{
  auto* S = new TTriSurfaceSeries(&C);
  C.AddSeries(S);
  for (const auto& P : Points)
    S->AddXYZ(P[0], P[1], P[2]);
  return S;
}

// Two triangles side by side in X-Z, the right one deeper.
const std::vector<std::array<double, 3>> TwoTriangles = {{1, 1, 1}, {5, 3, 1}, {3, 5, 5}, {7, 7, 9}};

} // namespace

TEST(TriSurfaceSeries, TwoPointsDrawNothingThreeOneTriangle)
{
  TSurfaceChart C;
  TTriSurfaceSeries* S = AddTri(C, {{1, 1, 1}, {5, 5, 5}});
  EXPECT_TRUE(Starting(C.Redraw(), QStringLiteral("Polygon")).isEmpty());
  EXPECT_EQ(S->Triangulator()->NumTriangles, 0);
  EXPECT_TRUE(S->Active());
  S->AddXYZ(5, 9, 1);
  const QStringList Polygons = Starting(C.Redraw(), QStringLiteral("Polygon"));
  ASSERT_EQ(Polygons.size(), 1);
  ASSERT_EQ(S->Triangles().size(), 1u);
  const int32_t First = S->PointOf(S->Triangulator()->IPT[1]);
  EXPECT_EQ(S->Triangles()[0].Color, S->GetValueColor(First));
}

TEST(TriSurfaceSeries, FarTrianglesFirst)
{
  const struct {
    const char* Name;
    int32_t Rotation;
    bool Orthogonal;
    bool DeeperFirst;
  } Cases[] = {
      {"345: larger depth first", 345, false, true},
      {"180, back-faced: reversed", 180, false, false},
      {"orthogonal 180: not reversed", 180, true, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C(K.Rotation);
    C.View3DOptions()->SetOrthogonal(K.Orthogonal);
    TTriSurfaceSeries* S = AddTri(C, TwoTriangles);
    C.Redraw();
    ASSERT_EQ(S->Triangles().size(), 2u);
    EXPECT_EQ(S->Triangles()[0].Z > S->Triangles()[1].Z, K.DeeperFirst);
  }
}

TEST(TriSurfaceSeries, ClickAnswersTriangleNumbersNearestFirst)
{
  TSurfaceChart C;
  TTriSurfaceSeries* S = AddTri(C, TwoTriangles);
  C.Redraw();
  for (const TTriangle& T : S->Triangles()) {
    const TPoint Mid{(T.P[0].X + T.P[1].X + T.P[2].X) / 3, (T.P[0].Y + T.P[1].Y + T.P[2].Y) / 3};
    EXPECT_EQ(S->Clicked(Mid.X, Mid.Y), T.Index);
  }
  EXPECT_EQ(S->Clicked(-100, -100), -1);
  S->SetHide(false);
  C.Redraw();
  const TTriangle& T = S->Triangles().front();
  EXPECT_EQ(S->Clicked((T.P[0].X + T.P[1].X + T.P[2].X) / 3, (T.P[0].Y + T.P[1].Y + T.P[2].Y) / 3), T.Index);
}

TEST(TriSurfaceSeries, BorderOutlinesTheTriangulation)
{
  TSurfaceChart C;
  TTriSurfaceSeries* S = AddTri(C, {{1, 1, 1}, {9, 1, 1}, {1, 1, 9}, {9, 1, 9}});
  S->Pen()->SetVisible(false);
  EXPECT_TRUE(Starting(C.Redraw(), QStringLiteral("LineTo")).isEmpty());
  S->Border()->SetVisible(true);
  EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("LineTo")).size(), 4);
  EXPECT_EQ(S->Border()->Color(), 0xFFFFFFu);
}

TEST(TriSurfaceSeries, ACanvasThatRendersTrianglesGetsThemAll)
{
  TSurfaceChart C;
  C.Canvas->FullRotation = true;
  TTriSurfaceSeries* S = AddTri(C, TwoTriangles);
  const QStringList Log = C.Redraw();
  EXPECT_EQ(Starting(Log, QStringLiteral("TriSurface(2)")).size(), 1);
  EXPECT_EQ(Starting(Log, QStringLiteral("Triangle3D")).size(), 2);
  EXPECT_TRUE(S->Triangles().empty());
}

TEST(TriSurfaceSeries, PointsThatFormNoTriangleDeactivateTheSeriesWithoutEndingThePaint)
{
  EnsureQtApplication();
  TApplication App(nullptr);
  std::vector<std::string> Told;
  App.OnException = [&](TObject*, const std::exception& E) { Told.push_back(E.what()); };
  TSurfaceChart C;
  TTriSurfaceSeries* S = AddTri(C, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {5, 1, 5}});
  const std::vector<double> Before = {S->XValue(0), S->XValue(3)};
  EXPECT_NO_THROW(C.Redraw());
  // The user is told why the series went off, once the paint is over.
  EXPECT_TRUE(Told.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(Told, (std::vector<std::string>{"Similar XYZ points. Cannot calculate triangles."}));
  EXPECT_FALSE(S->Active());
  EXPECT_EQ(S->Count(), 4);
  EXPECT_EQ((std::vector<double>{S->XValue(0), S->XValue(3)}), Before);
  S->SetActive(true);
  S->IDirtyTriangles = true;
  try {
    S->Triangulate();
    FAIL() << "no exception";
  } catch (const ETriSurfaceException& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Similar XYZ points. Cannot calculate triangles."));
  }
}

TEST(TriSurfaceSeries, CoincidingPointsLeaveTheValuesAlone)
{
  TSurfaceChart C;
  TTriSurfaceSeries* S = AddTri(C, {{1, 1, 1}, {9, 2, 1}, {1, 3, 1}, {1, 4, 9}, {9, 5, 9}});
  C.Redraw();
  EXPECT_EQ(S->Triangulator()->NumTriangles, 2);
  EXPECT_DOUBLE_EQ(S->YValue(2), 3);
  EXPECT_DOUBLE_EQ(S->XValue(2), 1);
  for (int32_t I = 1; I <= 3 * S->Triangulator()->NumTriangles; ++I) {
    const int32_t P = S->PointOf(S->Triangulator()->IPT[size_t(I)]);
    EXPECT_TRUE(P >= 0 && P < S->Count());
  }
}

// A canvas that renders the triangles itself is told, with each triangle's
// corners, the points they are: the value index, also where a coinciding
// point was dropped and a number stands for another point.
TEST(TriSurfaceSeries, TheCanvasIsToldWhichPointEachCornerIs)
{
  TSurfaceChart C;
  TTriSurfaceSeries* S = AddTri(C, {{1, 1, 1}, {9, 2, 1}, {9, 6, 1}, {1, 4, 9}, {9, 5, 9}});
  C.Redraw();
  ASSERT_EQ(S->Triangulator()->NumTriangles, 2);
  std::set<int32_t> Corners;
  for (int32_t T = 1; T <= 2; ++T) {
    TTrianglePoints3D P;
    TTriangleColors3D Colors;
    TTriangleIndexes Indexes{-1, -1, -1};
    S->CalcTriPoints(T, P, Colors, Indexes);
    for (size_t K = 0; K < 3; ++K) {
      const int32_t I = Indexes[K];
      ASSERT_TRUE(I >= 0 && I < S->Count()) << I;
      Corners.insert(I);
      const TPoint3D Expected{S->CalcXPos(I), S->CalcYPos(I), S->CalcZPos(I)};
      EXPECT_EQ(P[K], Expected) << "triangle " << T << " corner " << K;
      EXPECT_EQ(Colors[K], S->GetValueColor(I));
    }
  }
  // Point 2 lies where point 1 does: one of the two is no corner.
  EXPECT_EQ(Corners.size(), 4u);
  EXPECT_EQ(Corners.count(1) + Corners.count(2), 1u);
}

TEST(TriSurfaceSeries, SamplesAndGallery)
{
  TTriSurfaceSeries S(nullptr);
  EXPECT_EQ(S.AddSampleValues(2), 2);
  EXPECT_EQ(S.Count(), 3);
  EXPECT_EQ(S.NumSampleValues(), 15);
  QStringList Entries;
  S.CreateSubGallery([&](const String& N) { Entries << N; });
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Normal"), QStringLiteral("Color Range"), QStringLiteral("Wireframe"),
                                  QStringLiteral("No Line"), QStringLiteral("Border")}));
  S.SetSubGallery(&S, 4);
  EXPECT_TRUE(S.Border()->Visible());
  S.SetSubGallery(&S, 2);
  EXPECT_EQ(S.Brush()->Style(), bsClear);
}

// Where a quadrilateral's triangles and border are drawn: A (1, 1), B (9, 1),
// C (1, 9), D (9, 6) in X-Z split along A-D (SciPy's Delaunay triangulation
// gives A B D and A D C); each triangle is filled as the projection of its
// three points at their own depths, the one reaching deeper (A D C, to Z 9)
// first at rotation 345; the border runs round A B D C with each end at its
// own point's depth.
TEST(TriSurfaceSeries, TrianglesAndBorderLieAtTheirPointsDepths)
{
  TSurfaceChart C;
  TLine3DCanvas* Canvas = UseCanvas<TLine3DCanvas>(C);
  const std::vector<std::array<double, 3>> Points = {{1, 2, 1}, {9, 4, 1}, {1, 6, 9}, {9, 8, 6}};
  TTriSurfaceSeries* S = AddTri(C, Points);
  S->Border()->SetVisible(true);
  C.Redraw();
  // A point's screen position and depth, and its projection.
  const auto At = [&](size_t I) {
    return std::array<int32_t, 3>{C.BottomAxis()->CalcXPosValue(Points[I][0]),
                                  C.LeftAxis()->CalcYPosValue(Points[I][1]),
                                  C.DepthAxis()->CalcYPosValue(Points[I][2])};
  };
  const auto Projected = [&](size_t I) {
    const auto P = At(I);
    const TPoint Q = Canvas->Calculate3DPosition(P[0], P[1], P[2]);
    return QStringLiteral("%1 %2").arg(Q.X).arg(Q.Y);
  };
  // The polygons as sets of projected corners, in drawing order.
  std::vector<std::set<QString>> Filled;
  for (const QString& L : Starting(Canvas->Log, QStringLiteral("Polygon("))) {
    const QStringList Corners = L.mid(8, L.size() - 9).split(QLatin1Char(','));
    Filled.emplace_back(Corners.begin(), Corners.end());
  }
  const std::vector<std::set<QString>> Expected = {{Projected(0), Projected(3), Projected(2)},
                                                   {Projected(0), Projected(1), Projected(3)}};
  EXPECT_EQ(Filled, Expected);

  // Border segments, each as its two ends in either order.
  const auto End = [&](size_t I) {
    const auto P = At(I);
    return QStringLiteral("%1,%2,%3").arg(P[0]).arg(P[1]).arg(P[2]);
  };
  std::set<std::set<QString>> Border;
  const QStringList Log = Canvas->Log;
  for (int I = 0; I + 1 < Log.size(); ++I)
    if (Log[I].startsWith(QLatin1String("MoveTo3D(")) && Log[I + 1].startsWith(QLatin1String("LineTo3D(")))
      Border.insert({Log[I].mid(9, Log[I].size() - 10), Log[I + 1].mid(9, Log[I + 1].size() - 10)});
  EXPECT_EQ(Border,
            (std::set<std::set<QString>>{{End(0), End(1)}, {End(1), End(3)}, {End(3), End(2)}, {End(2), End(0)}}));
}

// Sample points lie on the surface the gallery shows: with u = 0.01 x and
// w = 0.01 z, Y = 3(1 - u)^2 e^(-u^2 - (w + 1)^2) - 10 (0.2u - u^3 - w^5)
// e^(-u^2 - w^2) - (1/3) e^(-(u + 1)^2 - w^2), at whole x and z from -500
// to 499. The formula below is checked against NumPy in single precision.
TEST(TriSurfaceSeries, SamplePointsLieOnTheGallerySurface)
{
  const auto Surface = [](double X, double Z) {
    const double U = 0.01 * X, W = 0.01 * Z;
    return 3 * (1 - U) * (1 - U) * std::exp(-U * U - (W + 1) * (W + 1)) -
           10 * (0.2 * U - U * U * U - std::pow(W, 5)) * std::exp(-U * U - W * W) -
           std::exp(-(U + 1) * (U + 1) - W * W) / 3;
  };
  const struct {
    double X, Z, Y;
  } NumPy[] = {{0, 0, 0.9810118394692925}, {37, -120, -4.203915235682669}, {-80, 60, -0.8361037238862487}};
  for (const auto& K : NumPy)
    EXPECT_NEAR(Surface(K.X, K.Z), K.Y, 1e-5) << K.X << ',' << K.Z;

  TTriSurfaceSeries S(nullptr);
  S.AddSampleValues(40);
  ASSERT_EQ(S.Count(), 40);
  std::set<double> Xs;
  for (int32_t I = 0; I < S.Count(); ++I) {
    const double X = S.XValue(I), Z = S.GetZValue(I);
    SCOPED_TRACE(testing::Message() << X << ',' << Z);
    EXPECT_EQ(X, std::round(X));
    EXPECT_EQ(Z, std::round(Z));
    EXPECT_GE(std::min(X, Z), -500);
    EXPECT_LE(std::max(X, Z), 499);
    EXPECT_NEAR(S.YValue(I), Surface(X, Z), 1e-5);
    Xs.insert(X);
  }
  // Scattered, not one repeated point.
  EXPECT_GT(Xs.size(), 20u);
}

// A copy takes the triangulator's refinement and the hidden-triangle
// sorting; a copy of the formatting takes the border.
TEST(TriSurfaceSeries, CopiesTakeTheirOwnLists)
{
  TTriSurfaceSeries Source(nullptr);
  Source.Triangulator()->ImprovedTriangles = false;
  Source.SetHide(false);
  Source.Border()->SetVisible(true);
  Source.Border()->SetColor(clRed);
  TTriSurfaceSeries Copy(nullptr);
  Copy.Assign(&Source);
  EXPECT_FALSE(Copy.Triangulator()->ImprovedTriangles);
  EXPECT_FALSE(Copy.HideTriangles());
  TTriSurfaceSeries Formatted(nullptr);
  Formatted.AssignFormatting(&Source);
  EXPECT_TRUE(Formatted.Border()->Visible());
  EXPECT_EQ(Formatted.Border()->Color(), clRed);
  EXPECT_TRUE(Formatted.HideTriangles());
  EXPECT_TRUE(Formatted.Triangulator()->ImprovedTriangles);
}
