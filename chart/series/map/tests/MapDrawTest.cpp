// Polygons on screen: duplicate pixels dropped, the drawing call for each
// view and mode, tiny and hidden polygons, null values, the globe losing
// what lies behind the horizon (flat and in a 3D view), entity names, and
// clicks inside, outside and on the far side of the globe.
#include "chart/series/map/MapSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/map/tests/MapTestSupport.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace {

// Records the pen and brush style each polygon was filled with.
class TStyleCanvas : public TEntityLogCanvas {
public:
  void Polygon(std::span<const TPoint> P) override
  {
    TRecordingCanvas::Polygon(P);
    Styles << QStringLiteral("%1/%2").arg(Pen()->Style() == psClear ? "nopen" : "pen",
                                          Brush()->Style() == bsClear ? "nofill" : "fill");
  }
  void PolygonWithZ(std::span<const TPoint> P, int32_t) override
  {
    Log << QStringLiteral("PolygonWithZ(%1)").arg(P.size());
  }
  void Polyline(std::span<const TPoint> P, int32_t) override
  {
    Log << QStringLiteral("PolylineWithZ(%1)").arg(P.size());
  }
  void Polygon3DConcave(std::span<const TPoint3D> P, bool) override
  {
    Log << QStringLiteral("Polygon3DConcave(%1)").arg(P.size());
  }
  QStringList Styles;
};

struct TStyleChart : TMapChart {
  TStyleChart()
  {
    auto C = std::make_unique<TStyleCanvas>();
    Styles = C.get();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
  }
  TStyleCanvas* Styles;
};

// Puts a canvas of kind C under the chart and returns it.
template <class C, class... A>
C* UseCanvas(TMapChart& G, A&&... Args)
{
  auto Canvas = std::make_unique<C>(std::forward<A>(Args)...);
  C* Result = Canvas.get();
  G.Canvas = Result;
  G.Chart.SetInternalCanvas(std::move(Canvas));
  return Result;
}

// The pixel of a value on the series' axes.
TPoint Pixel(const TMapSeries& S, double X, double Y) { return TPoint{S.CalcXPosValue(X), S.CalcYPosValue(Y)}; }

// A globe chart: the axes span the whole globe.
struct TGlobeChart : TStyleChart {
  TGlobeChart()
  {
    FixPlainScale(Chart, -120, 120, -60, 60);
    Map->SetRender(rm3D);
  }
  // A square of the given corner and side in degrees.
  TZuzPolygon* Square(double Lon, double Lat, double Side)
  {
    return AddShape({{Lon, Lat}, {Lon + Side, Lat}, {Lon + Side, Lat + Side}, {Lon, Lat + Side}}, QStringLiteral("sq"),
                    1);
  }
};

} // namespace

TEST(MapDraw, ScreenPointsDropRepeatedPixels)
{
  TStyleChart G;
  TZuzPolygon* P = G.AddShape({{10, 10}, {10.2, 10.1}, {50, 10}, {50, 50}, {10, 50}}, QStringLiteral("a"), 1);
  TZuzPolygon* Dot = G.AddShape({{150, 150}, {150.02, 150}, {150.04, 150.02}}, QStringLiteral("b"), 2);
  G.Redraw();
  EXPECT_EQ(P->GetPoints().size(), 4u);
  EXPECT_EQ(P->GetPoints()[0], Pixel(*G.Map, 10, 10));
  EXPECT_EQ(P->GetPoints()[3], Pixel(*G.Map, 10, 50));
  // A polygon shrunk to one pixel still has it; it shows through the
  // pointer, not as a polygon.
  EXPECT_EQ(Dot->GetPoints().size(), 1u);
  EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Polygon(")).size(), 1);
}

TEST(MapDraw, CallsPerViewAndMode)
{
  const struct {
    bool View3D, Closed;
    TMapRenderMode Mode;
    const char* Call;
  } Cases[] = {
      {false, true, rmDefault, "Polygon("},    {false, false, rmDefault, "Polyline("},
      {true, true, rmDefault, "PolygonWithZ"}, {true, true, rm2D, "PolygonWithZ"},
      {true, false, rm2D, "PolylineWithZ"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.View3D << K.Closed << int(K.Mode));
    TStyleChart G;
    TZuzPolygon* P = G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("a"), 1);
    P->SetClosed(K.Closed);
    G.Map->SetRender(K.Mode);
    G.Chart.SetView3D(K.View3D);
    QStringList Log = G.Redraw();
    // What the chart draws before its series (frame, walls) is not the map.
    Log = Log.mid(Log.indexOf(QStringLiteral("ClipCube()")) + 1);
    const QStringList Shapes = Log.filter(QRegularExpression(QStringLiteral("^(Polygon|Polyline)")));
    ASSERT_EQ(Shapes.size(), 1) << Log.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(Shapes.front().startsWith(QLatin1String(K.Call))) << Shapes.front().toStdString();
  }
}

TEST(MapDraw, TinyHiddenAndNullPolygons)
{
  TStyleChart G;
  G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("big"), 1);
  G.AddShape({{100, 10}, {101, 10}, {101, 50}}, QStringLiteral("thin"), 2);
  TZuzPolygon* Flat = G.AddShape({{150, 10}, {190, 10}, {190, 10.4}}, QStringLiteral("flat"), 3);
  G.AddShape({{200, 10}, {240, 10}, {240, 50}}, QStringLiteral("null"), 4);
  G.Map->SetNull(3);
  G.Redraw();
  // Polygons two pixels wide get no outline; null values no fill.
  EXPECT_EQ(G.Styles->Styles, (QStringList{QStringLiteral("pen/fill"), QStringLiteral("nopen/fill"),
                                           QStringLiteral("pen/fill"), QStringLiteral("pen/nofill")}));
  EXPECT_TRUE(Flat->Visible());
  G.Map->MinSize = 2;
  G.Map->FreeCached();
  EXPECT_FALSE(Flat->Visible());
  G.Styles->Styles.clear();
  G.Redraw();
  EXPECT_EQ(G.Styles->Styles.size(), 3);
}

TEST(MapDraw, ClippedToTheAxes)
{
  TStyleChart G;
  FixPlainScale(G.Chart, 100, 200, 0, 100);
  TZuzPolygon* Left = G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("left"), 1);
  TZuzPolygon* Touching = G.AddShape({{60, 10}, {100, 10}, {100, 50}}, QStringLiteral("touch"), 2);
  G.Chart.BottomAxis()->SetMinMax(100, 200);
  // Visibility is worked out in a drawing pass, over the axes laid out.
  G.Redraw();
  EXPECT_FALSE(Left->Visible());
  EXPECT_TRUE(Touching->Visible());
  G.Chart.SetClipPoints(false);
  G.Map->FreeCached();
  EXPECT_TRUE(Left->Visible());
}

// The axis rectangle of the clipping test is the axes' range as drawn: an
// axis offset that widens it shows a polygon lying in the widened part.
TEST(MapDraw, ClippedToTheRangeAsDrawn)
{
  TStyleChart G;
  FixPlainScale(G.Chart, 100, 200, 0, 100);
  G.Chart.BottomAxis()->SetMinimumOffset(80);
  TZuzPolygon* Near = G.AddShape({{85, 10}, {95, 10}, {95, 50}}, QStringLiteral("near"), 1);
  TZuzPolygon* Far = G.AddShape({{10, 10}, {20, 10}, {20, 50}}, QStringLiteral("far"), 2);
  G.Redraw();
  const TChartAxis* B = G.Chart.BottomAxis();
  // The offset widens the range below 85 but not below 20.
  ASSERT_LT(B->IMinimum, 85);
  ASSERT_GT(B->IMinimum, 20);
  EXPECT_EQ(B->Minimum(), 100);
  EXPECT_TRUE(Near->Visible());
  EXPECT_FALSE(Far->Visible());
}

namespace {
// Records the canvas pen and brush at each filled polygon.
class TFormatCanvas : public TStyleCanvas {
public:
  void Polygon(std::span<const TPoint> P) override
  {
    TStyleCanvas::Polygon(P);
    Formats << QStringLiteral("pen %1 w%2 brush %3 back %4 style %5")
                   .arg(Pen()->Color(), 0, 16)
                   .arg(Pen()->Width())
                   .arg(Brush()->Color(), 0, 16)
                   .arg(Brush()->BackColor(), 0, 16)
                   .arg(int(Brush()->Style()));
  }
  QStringList Formats;
};
} // namespace

// Each polygon is filled in its value's colour through the map's brush,
// which lends the fill its alpha when it has a colour of its own, or
// through its own brush (always when that holds a picture); outlined by
// the map's pen or its own.
TEST(MapDraw, PenAndBrushOfEachPolygon)
{
  const struct {
    const char* Name;
    std::function<void(TMapSeries*, TZuzPolygon*)> Set;
    const char* Format;
  } Cases[] = {
      {"the map's brush and pen", [](TMapSeries*, TZuzPolygon*) {}, "pen ff0000 w2 brush ff back 20000000 style 0"},
      {"the map's brush colour lends its alpha",
       [](TMapSeries* M, TZuzPolygon*) { M->Brush()->SetColor(static_cast<TColor>(0x40123456)); },
       "pen ff0000 w2 brush 400000ff back 40123456 style 0"},
      {"own brush and pen",
       [](TMapSeries*, TZuzPolygon* P) {
         P->SetParentBrush(false);
         P->Brush()->SetStyle(bsDiagCross);
         P->Brush()->SetColor(clLime);
         P->SetParentPen(false);
         P->Pen()->SetColor(clYellow);
         P->Pen()->SetWidth(3);
       },
       "pen ffff w3 brush ff back ff00 style 7"},
      {"own brush with a picture",
       [](TMapSeries*, TZuzPolygon* P) {
         static TBitmap Picture;
         Picture.SetSize(4, 4);
         P->Brush()->SetColor(clLime);
         P->Brush()->Image()->SetGraphic(&Picture);
       },
       "pen ff0000 w2 brush ff back ff00 style 0"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TMapChart G;
    TFormatCanvas* Log = UseCanvas<TFormatCanvas>(G);
    TZuzPolygon* P = G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("a"), 1);
    P->SetColor(clRed);
    G.Map->Brush()->SetStyle(bsSolid);
    G.Map->Pen()->SetColor(clBlue);
    G.Map->Pen()->SetWidth(2);
    K.Set(G.Map, P);
    G.Redraw();
    EXPECT_EQ(Log->Formats, QStringList{QString::fromLatin1(K.Format)});
  }
}

namespace {
// Notes each blending pass; depth z moves a point z pixels right and up,
// so that a rectangle worked out at a depth shows it.
class TDepthBlendCanvas : public TBlendStepsCanvas {
public:
  using TBlendStepsCanvas::Calculate3DPosition;
  TPoint Calculate3DPosition(int32_t x, int32_t y, int32_t z) override { return TPoint{x + z, y - z}; }
  void SetSupportsAlpha(bool Value) { FSupportsAlpha = Value; }
};
} // namespace

// A see-through polygon is drawn inside one blending pass over its screen
// bounds; in a 3D view over those bounds at the polygon's depth; on a
// canvas that blends by itself over no rectangle at all. An opaque one
// blends nothing.
TEST(MapDraw, BlendingOfSeeThroughPolygons)
{
  const struct {
    const char* Name;
    bool View3D, Alpha;
    uint8_t Transparency;
  } Cases[] = {
      {"2D view", false, false, 40},
      {"3D view", true, false, 40},
      {"canvas with alpha", false, true, 40},
      {"opaque", false, false, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TMapChart G;
    TDepthBlendCanvas* Log = UseCanvas<TDepthBlendCanvas>(G);
    Log->SetSupportsAlpha(K.Alpha);
    G.Chart.SetView3D(K.View3D);
    TZuzPolygon* P = G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("a"), 1);
    P->SetTransparency(K.Transparency);
    G.Map->SetRender(rm2D);
    G.Redraw();
    QStringList Expected;
    if (K.Transparency > 0) {
      // Bounds of the three corners' pixels, right and bottom one past.
      const TPoint A = Pixel(*G.Map, 10, 50), B = Pixel(*G.Map, 50, 10);
      const int32_t Z = K.View3D ? G.Map->MiddleZ : 0;
      if (K.View3D) {
        ASSERT_NE(Z, 0);
      }
      TRect R{A.X + Z, A.Y - Z, B.X + Z + 1, B.Y - Z + 1};
      if (K.Alpha)
        R = TRect{};
      Expected << QStringLiteral("begin %1,%2,%3,%4 40").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom)
               << QStringLiteral("end");
    }
    EXPECT_EQ(Log->Steps, Expected);
  }
}

TEST(MapDraw, GlobeLosesWhatLiesBehind)
{
  TGlobeChart G;
  TZuzPolygon* Front = G.Square(-10, -10, 20);
  TZuzPolygon* Behind = G.Square(170, -10, 20);
  // A band from longitude 50 to 130: the vertices beyond 90 are behind.
  TZuzPolygon* Across = G.AddShape({{50, 0}, {75, 0}, {110, 0}, {130, 0}, {130, 10}, {110, 10}, {75, 10}, {50, 10}},
                                   QStringLiteral("x"), 2);
  G.Redraw();
  EXPECT_EQ(Front->GetPoints().size(), 4u);
  EXPECT_GE(Front->ZFar, 0);
  EXPECT_LT(Behind->ZFar, 0);
  EXPECT_EQ(Across->ZFar, 0);
  const std::vector<TPoint>& P = Across->GetPoints();
  ASSERT_EQ(P.size(), 4u);
  TMapRenderOptions* O = G.Map->RenderOptions();
  float Z = 0;
  EXPECT_EQ(P[1], O->CalcPoint(75.0, 0.0, Z));
  EXPECT_EQ(P[2], O->CalcPoint(75.0, 10.0, Z));
  // Disc, graticule, then only the two polygons that show.
  EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Ellipse")).size(), 1);
  EXPECT_EQ(G.Styles->Styles.size(), 2);
  EXPECT_FALSE(G.Map->CanDrawMark(1));
  EXPECT_TRUE(G.Map->CanDrawMark(0));
  // Turning the globe brings the back one round.
  G.Map->RenderOptions()->Rotation()->SetX(180);
  G.Redraw();
  EXPECT_GE(Behind->ZFar, 0);
  EXPECT_LT(Front->ZFar, 0);
}

namespace {
// Logs the concave fill too; may be one that cannot fill concave polygons.
class TGlobeCallsCanvas : public TStyleCanvas {
public:
  explicit TGlobeCallsCanvas(bool Concave) { FSupportsConcave = Concave; }
  using TStyleCanvas::PolygonConcave;
  void PolygonConcave(std::span<const TPoint> P) override { Log << QStringLiteral("PolygonConcave(%1)").arg(P.size()); }
};
} // namespace

// The drawing call of a globe polygon: in a 3D view its points with their
// depths, concave or not; flat, a concave fill and an outline on a canvas
// that cannot fill concave polygons at once.
TEST(MapDraw, GlobeCallsPerViewAndShape)
{
  const struct {
    const char* Name;
    bool View3D, CanvasConcave, LShape;
    QStringList Calls;
  } Cases[] = {
      {"3D view, concave", true, true, true, {QStringLiteral("Polygon3DConcave(6)")}},
      {"3D view, convex", true, true, false, {QStringLiteral("Polygon3D(")}},
      {"flat, concave canvas", false, true, true, {QStringLiteral("Polygon(")}},
      {"flat, convex-only canvas",
       false,
       false,
       true,
       {QStringLiteral("PolygonConcave(6)"), QStringLiteral("Polyline(")}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TGlobeChart G;
    TGlobeCallsCanvas* Log = UseCanvas<TGlobeCallsCanvas>(G, K.CanvasConcave);
    // Each polygon drawn inside an entity of its name.
    Log->SupportsID = true;
    G.Chart.SetView3D(K.View3D);
    if (K.LShape)
      G.AddShape({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}, QStringLiteral("L"), 1);
    else
      G.Square(-10, -10, 20);
    G.Redraw();
    const QStringList Inside = Log->Inside(K.LShape ? QStringLiteral("L") : QStringLiteral("sq"));
    QStringList Calls;
    for (const QString& L : Inside)
      for (const QString& Want : K.Calls)
        if (L.startsWith(Want))
          Calls << Want;
    EXPECT_EQ(Calls, K.Calls) << Inside.join(QLatin1Char(' ')).toStdString();
  }
}

TEST(MapDraw, GlobeSkipsVerticesWithoutAPosition)
{
  TGlobeChart G;
  TZuzPolygon* P =
      G.AddShape({{0, 0}, {std::nan(""), 5}, {20, 0}, {20, 20}, {0, 1e300 * 1e300}}, QStringLiteral("n"), 1);
  G.Redraw();
  EXPECT_EQ(P->GetPoints().size(), 3u);
  EXPECT_GE(P->ZFar, 0);
}

TEST(MapDraw, GlobeInA3DViewDrawsItsScreenPointsWithDepth)
{
  TGlobeChart G;
  G.Chart.SetView3D(true);
  TZuzPolygon* Front = G.Square(-10, -10, 20);
  TZuzPolygon* Across = G.AddShape({{50, 0}, {75, 0}, {110, 0}, {110, 10}, {75, 10}, {50, 10}}, QStringLiteral("x"), 2);
  G.Redraw();
  EXPECT_EQ(G.Canvas->Calls(QStringLiteral("Polygon3D")).size(), 2);
  for (TZuzPolygon* P : {Front, Across}) {
    const std::vector<TPoint>& S = P->GetPoints();
    const std::vector<TPoint3D>& D = P->Points3D();
    ASSERT_EQ(S.size(), D.size());
    for (size_t I = 0; I < S.size(); ++I) {
      EXPECT_EQ(D[I].x, S[I].X);
      EXPECT_EQ(D[I].y, S[I].Y);
      EXPECT_LE(D[I].z, G.Map->MiddleZ);
    }
  }
  // The centre of the view lies nearer than the horizon.
  EXPECT_LT(Front->Points3D()[0].z, Across->Points3D()[0].z + 1);
}

TEST(MapDraw, EntitiesAreNamed)
{
  TStyleChart G;
  G.Canvas->SupportsID = true;
  G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("Spain"), 1);
  for (int I = 0; I < 3; ++I)
    G.AddShape({{10, 10}, {50, 10}, {50, 50}}, String(), 1);
  const QStringList Log = G.Redraw();
  EXPECT_TRUE(Log.contains(QStringLiteral("Begin Spain")));
  EXPECT_TRUE(Log.contains(QStringLiteral("Begin Item 3")));
}

// A polygon with a transform opens its entity on any canvas, the
// transform turning about the centre of the polygon's screen bounds.
TEST(MapDraw, TransformAboutTheCentre)
{
  TStyleChart G;
  TZuzPolygon* P = G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("Spain"), 1);
  P->Transform = std::make_unique<TZuzTransform>();
  const QStringList Log = G.Redraw();
  EXPECT_TRUE(Log.contains(QStringLiteral("Begin Spain")));
  // Bounds: left and top at the corner pixels, right and bottom one past.
  const TPoint A = Pixel(*G.Map, 10, 50), B = Pixel(*G.Map, 50, 10);
  EXPECT_EQ(P->Transform->Origin.X, (A.X + B.X + 1) * 0.5f);
  EXPECT_EQ(P->Transform->Origin.Y, (A.Y + B.Y + 1) * 0.5f);
}

TEST(MapDraw, Clicks)
{
  TStyleChart G;
  G.AddShape({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, QStringLiteral("a"), 1);
  G.AddShape({{30, 30}, {90, 30}, {90, 90}, {30, 90}}, QStringLiteral("b"), 2);
  TZuzPolygon* Line = G.AddShape({{200, 10}, {250, 10}, {250, 60}}, QStringLiteral("open"), 3);
  Line->SetClosed(false);
  G.AddShape({{300, 100}}, QStringLiteral("dot"), 4);
  G.Map->SetPointSize(10);
  G.Redraw();
  const struct {
    double X, Y;
    int32_t Hit;
  } Cases[] = {
      {20, 20, 0}, {40, 40, 1}, {80, 80, 1}, {5, 5, -1}, {240, 20, 2}, {300, 100, 3}, {320, 100, -1},
  };
  for (const auto& K : Cases) {
    const TPoint P = Pixel(*G.Map, K.X, K.Y);
    EXPECT_EQ(G.Map->Clicked(P.X, P.Y), K.Hit) << K.X << "," << K.Y;
  }
  G.Map->Polygon(1)->Points()->SetActive(false);
  const TPoint P = Pixel(*G.Map, 40, 40);
  EXPECT_EQ(G.Map->Clicked(P.X, P.Y), 0);
}

namespace {
// Depth z moves a point z pixels right and up, and back.
class TDepthClickCanvas : public TStyleCanvas {
public:
  using TStyleCanvas::Calculate3DPosition;
  TPoint Calculate3DPosition(int32_t x, int32_t y, int32_t z) override { return TPoint{x + z, y - z}; }
  void Calculate2DPosition(int32_t& x, int32_t& y, int32_t z) override
  {
    x -= z;
    y += z;
  }
};
} // namespace

// In a 3D view a click is taken back to the polygon's own depth before the
// test: a click where the polygon shows hits it, one where it would lie
// without depth does not.
TEST(MapDraw, ClicksInA3DView)
{
  TMapChart G;
  UseCanvas<TDepthClickCanvas>(G);
  G.Chart.SetView3D(true);
  G.AddShape({{100, 100}, {110, 100}, {110, 110}, {100, 110}}, QStringLiteral("a"), 1);
  G.Redraw();
  const int32_t Z = G.Map->CalcZPos(0);
  ASSERT_GT(std::abs(Z), 6);
  const TPoint P = Pixel(*G.Map, 105, 105);
  EXPECT_EQ(G.Map->Clicked(P.X + Z, P.Y - Z), 0);
  EXPECT_EQ(G.Map->Clicked(P.X, P.Y), -1);
}

TEST(MapDraw, ClicksOnTheGlobe)
{
  TGlobeChart G;
  G.Square(-10, -10, 20);
  G.Square(170, -10, 20);
  G.Redraw();
  TMapRenderOptions* O = G.Map->RenderOptions();
  float Z = 0;
  const TPoint Centre = O->CalcPoint(0.0, 0.0, Z);
  EXPECT_EQ(G.Map->Clicked(Centre.X, Centre.Y), 0);
  // The far square projects onto the same place but cannot be hit there.
  const TPoint Far = O->CalcPoint(180.0, 0.0, Z);
  EXPECT_LT(Z, 0);
  G.Map->Polygon(0)->Points()->SetActive(false);
  G.Redraw();
  EXPECT_EQ(G.Map->Clicked(Far.X, Far.Y), -1);
  const TPoint Outside = O->CalcPoint(60.0, 40.0, Z);
  EXPECT_EQ(G.Map->Clicked(Outside.X, Outside.Y), -1);
}

TEST(MapDraw, ShadowUnderAndHoverOver)
{
  TStyleChart G;
  TZuzPolygon* A = G.AddShape({{10, 10}, {50, 10}, {50, 50}}, QStringLiteral("a"), 1);
  G.AddShape({{100, 10}, {150, 10}, {150, 50}}, QStringLiteral("b"), 2);
  G.Map->Shadow()->SetVisible(true);
  G.Map->Shadow()->SetSmooth(false);
  G.Map->Shadow()->SetHorizSize(4);
  G.Map->Shadow()->SetVertSize(4);
  QStringList Log = G.Redraw();
  const QStringList Polygons = Log.filter(QStringLiteral("Polygon("));
  ASSERT_EQ(Polygons.size(), 4);
  // Both shadows first, moved by the shadow's size, then the polygons.
  const TPoint P0 = A->GetPoints()[0];
  EXPECT_TRUE(Polygons[0].startsWith(QStringLiteral("Polygon(%1 %2,").arg(P0.X + 4).arg(P0.Y + 4)))
      << Polygons[0].toStdString();
  EXPECT_TRUE(Polygons[2].startsWith(QStringLiteral("Polygon(%1 %2,").arg(P0.X).arg(P0.Y)))
      << Polygons[2].toStdString();
  // The hovered polygon is drawn once more on top, outlined by the hover pen.
  G.Map->Shadow()->SetVisible(false);
  G.Map->Selected()->Hover()->SetVisible(true);
  G.Map->Selected()->SetHoverIndex(0);
  G.Styles->Styles.clear();
  Log = G.Redraw();
  EXPECT_EQ(Log.filter(QStringLiteral("Polygon(")).size(), 3);
  EXPECT_TRUE(
      Log.filter(QStringLiteral("Polygon(")).back().startsWith(QStringLiteral("Polygon(%1 %2,").arg(P0.X).arg(P0.Y)));
}

namespace {
// A canvas that cannot fill concave polygons and has no triangulation of
// its own.
class TConvexOnlyCanvas : public TStyleCanvas {
public:
  TConvexOnlyCanvas() { FSupportsConcave = false; }
};

// One that cuts a polygon into the fan of triangles from its first vertex
// and logs each corner the triangles are filled with.
class TFanCanvas : public TConvexOnlyCanvas {
public:
  TPointFloatArray Tessellate(std::span<const double> X, std::span<const double> Y) override
  {
    TPointFloatArray R;
    for (size_t I = 1; I + 1 < X.size(); ++I)
      for (const size_t K : {size_t(0), I, I + 1})
        R.push_back(TPointFloat{float(X[K]), float(Y[K])});
    return R;
  }
  void Triangles(std::span<const TPoint3D> P, bool, std::unique_ptr<TZuzCachedObject>&) override
  {
    for (const TPoint3D& Q : P)
      Corners << QStringLiteral("%1,%2,%3").arg(Q.x).arg(Q.y).arg(Q.z);
  }
  QStringList Corners;
};
} // namespace

// The triangles of a concave polygon on such a canvas: its vertices'
// pixels, at depth 0 flat and at the map's middle depth in a 3D view; the
// outline drawn over them.
TEST(MapDraw, TrianglesOfAConcavePolygon)
{
  for (const bool View3D : {false, true}) {
    SCOPED_TRACE(View3D);
    TStyleChart G;
    TFanCanvas* Log = UseCanvas<TFanCanvas>(G);
    Log->SupportsID = true;
    G.Chart.SetView3D(View3D);
    G.Map->SetRender(rm2D);
    // An arrow head: (20, 20) pulled into the square.
    const std::pair<double, double> V[] = {{10, 10}, {50, 10}, {20, 20}, {10, 50}};
    G.AddShape({V[0], V[1], V[2], V[3]}, QStringLiteral("A"), 1);
    G.Redraw();
    const int32_t Z = View3D ? G.Map->MiddleZ : 0;
    QStringList Expected;
    for (const int K : {0, 1, 2, 0, 2, 3}) {
      const TPoint P = Pixel(*G.Map, V[K].first, V[K].second);
      Expected << QStringLiteral("%1,%2,%3").arg(P.X).arg(P.Y).arg(Z);
    }
    EXPECT_EQ(Log->Corners, Expected);
    const QStringList Inside = Log->Inside(QStringLiteral("A"));
    ASSERT_EQ(Inside.size(), 1);
    EXPECT_TRUE(Inside.front().startsWith(View3D ? QStringLiteral("PolylineWithZ(4)") : QStringLiteral("Polyline(")))
        << Inside.front().toStdString();
  }
}

TEST(MapDraw, ConcaveOnACanvasThatCannotFillThem)
{
  TStyleChart G;
  UseCanvas<TConvexOnlyCanvas>(G);
  // An L shape and a triangle.
  G.AddShape({{10, 10}, {60, 10}, {60, 20}, {20, 20}, {20, 60}, {10, 60}}, QStringLiteral("L"), 1);
  G.AddShape({{100, 10}, {150, 10}, {150, 60}}, QStringLiteral("T"), 2);
  QStringList Log = G.Redraw();
  Log = Log.mid(Log.indexOf(QStringLiteral("ClipCube()")) + 1);
  // Nothing to fill the L with: only its outline; the triangle is filled.
  EXPECT_EQ(Log.filter(QStringLiteral("Polygon(")).size(), 1);
  EXPECT_EQ(Log.filter(QStringLiteral("Polyline(")).size(), 1);

  // The shadow of the L is its triangles too, moved by a transform; only
  // the triangle's shadow is a polygon.
  G.Map->Shadow()->SetVisible(true);
  G.Map->Shadow()->SetSmooth(false);
  G.Map->Shadow()->SetHorizSize(4);
  G.Map->Shadow()->SetVertSize(4);
  Log = G.Redraw();
  Log = Log.mid(Log.indexOf(QStringLiteral("ClipCube()")) + 1);
  EXPECT_EQ(Log.filter(QStringLiteral("Polygon(")).size(), 2) << Log.join(u'\n').toStdString();
}
