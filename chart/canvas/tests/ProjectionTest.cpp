// The 3D projection: view set-up, integer and floating projection, its
// inverse, rotation switching and the operations built on it.
#include "RecordingCanvas.h"
#include "TestSupport.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// The defaults are the neutral view, so a test case names only what it varies. The designated
// initialisers in the case tables must follow the declaration order of these fields.
struct TView {
  bool Orthogonal = false;
  int32_t OrthoAngle = 45;
  double Rotation = 0, Elevation = 0, Tilt = 0;
  int32_t Perspective = 0, Zoom = 100;
  double HorizOffset = 0, VertOffset = 0;
};

// A canvas set up for one paint of the given view over Rect.
struct TProjected {
  // Every option is set before InitWindow receives the options, and Projection comes last because
  // it builds on the window that InitWindow set up. With the default arguments the view turns and
  // zooms about (100, 50) at depth 50, the middle of Rect and of MaxDepth, and the expected points
  // in the tests below are worked out from that centre.
  TProjected(const TView& V, bool Is3D, const TRect& Rect = TRect{0, 0, 200, 100}, int32_t MaxDepth = 100)
      : Options(nullptr)
  {
    Options.SetOrthogonal(V.Orthogonal);
    Options.SetOrthoAngle(V.OrthoAngle);
    Options.SetRotationFloat(V.Rotation);
    Options.SetElevationFloat(V.Elevation);
    Options.SetTiltFloat(V.Tilt);
    Options.SetPerspective(V.Perspective);
    Options.SetZoom(V.Zoom);
    Options.SetHorizOffsetFloat(V.HorizOffset);
    Options.SetVertOffsetFloat(V.VertOffset);
    Canvas.SetUseBuffer(false);
    // The canvas is handed plain pointers to Device and Options, both members of this same object.
    Canvas.InitWindow(&Device, &Options, clWhite, Is3D, Rect);
    Canvas.Projection(MaxDepth, Rect, Rect);
  }
  // Canvas is declared last and so destroyed first, while the options and the device it was given
  // still exist. Keep this order.
  TView3DOptions Options;
  TCanvas Device;
  TZuzCanvas3D Canvas;
};
} // namespace

// Each case can be checked by hand from the centre (100, 50, 50). Rotation 90 turns depth into x:
// depth 80 is 30 past the middle, so x becomes 100 - 30 = 70. Elevation 90 turns the same 30 into
// y, 50 + 30 = 80. Tilt 90 takes the distances (10, 20) to (-20, 10), giving (80, 60). Zoom 50
// halves the distances (40, 40), giving (120, 70).
TEST(Projection, IntegerProjectionOfViews)
{
  const struct {
    const char* Name;
    TView View;
    bool Is3D;
    TPoint3D In;
    TPoint Want;
  } Cases[] = {
      {"2D ignores offsets", {.HorizOffset = 10}, false, {30, 40, 99}, {30, 40}},
      {"orthogonal 45", {.Orthogonal = true}, true, {100, 50, 10}, {110, 40}},
      {"orthogonal 45 at depth 0", {.Orthogonal = true}, true, {120, 30, 0}, {120, 30}},
      {"orthogonal 135", {.Orthogonal = true, .OrthoAngle = 135}, true, {100, 50, 10}, {90, 40}},
      {"orthogonal 90", {.Orthogonal = true, .OrthoAngle = 90}, true, {100, 50, 10}, {110, 40}},
      {"orthogonal zoom 200", {.Orthogonal = true, .Zoom = 200}, true, {150, 50, 0}, {200, 50}},
      {"orthogonal offsets", {.Orthogonal = true, .HorizOffset = 7, .VertOffset = -3}, true, {100, 50, 0}, {107, 47}},
      {"neutral 3D ignores depth", {}, true, {30, 70, 90}, {30, 70}},
      {"neutral 3D with offset", {.HorizOffset = 7}, true, {30, 70, 0}, {37, 70}},
      {"rotation 90", {.Rotation = 90}, true, {150, 50, 80}, {70, 50}},
      {"elevation 90", {.Elevation = 90}, true, {100, 50, 80}, {100, 80}},
      {"tilt 90", {.Tilt = 90}, true, {110, 70, 0}, {80, 60}},
      {"zoom 50", {.Zoom = 50}, true, {140, 90, 0}, {120, 70}},
  };
  for (const auto& C : Cases) {
    TProjected P(C.View, C.Is3D);
    // The case name is added to the failure message, since all cases share this one line.
    EXPECT_EQ(P.Canvas.Calculate3DPosition(C.In.x, C.In.y, C.In.z), C.Want) << C.Name;
  }
}

TEST(Projection, Perspective)
{
  // A chart rectangle of no width takes width 1: the perspective factor is
  // Perspective / 120 per unit of depth.
  const TRect Narrow{50, 0, 50, 100};
  // The factor here is 12 / 120 = 0.1. Depth 60 lies 10 past the middle depth 50, so the distance
  // from the centre is divided by 1 + 10 * 0.1 = 2: x 60 is 10 from the centre 50 and lands at 55.
  // The y of 50 is on the centre and stays.
  TProjected With(TView{.Perspective = 12}, true, Narrow);
  TProjected Without(TView{.Perspective = 0}, true, Narrow);
  EXPECT_EQ(With.Canvas.Calculate3DPosition(60, 50, 60), Point(55, 50));
  EXPECT_EQ(Without.Canvas.Calculate3DPosition(60, 50, 60), Point(60, 50));
  // Halves go to the even neighbour.
  TProjected Half(TView{.Zoom = 50}, true);
  EXPECT_EQ(Half.Canvas.Calculate3DPosition(105, 55, 0), Point(102, 52));
  EXPECT_EQ(Half.Canvas.Calculate3DPosition(107, 57, 0), Point(104, 54));
}

TEST(Projection, FloatingProjection)
{
  const struct {
    const char* Name;
    TView View;
    bool Is3D;
    TPointFloat In;
    float Z;
    TPointFloat Want;
  } Cases[] = {
      {"2D adds the offset", {.HorizOffset = 10}, false, {30, 40}, 5, {40, 40}},
      {"orthogonal 45", {.Orthogonal = true}, true, {100, 50}, 10, {110, 40}},
      {"rotation 90 unrounded", {.Rotation = 90}, true, {150.5f, 50}, 80.5f, {69.5f, 50}},
      {"zoom 50 unrounded", {.Zoom = 50}, true, {105, 55}, 0, {102.5f, 52.5f}},
  };
  for (const auto& C : Cases) {
    TProjected P(C.View, C.Is3D);
    // A copy is projected because the call overwrites its argument and the table is const.
    TPointFloat Q = C.In;
    P.Canvas.Calculate3DPosition(Q, C.Z);
    EXPECT_NEAR(Q.x, C.Want.x, 1e-3) << C.Name;
    EXPECT_NEAR(Q.y, C.Want.y, 1e-3) << C.Name;
  }
}

// A screen point alone does not determine a chart point, so the inverse is told the depth and
// finds x and y on that plane. The round trip must use the same depth both ways: orthogonal (100,
// 50, 10) goes to (110, 40) and comes back as (100, 50) only when 10 is passed again.
TEST(Projection, InverseProjection)
{
  const struct {
    const char* Name;
    TView View;
    TPoint3D Chart;
  } Cases[] = {
      {"orthogonal", {.Orthogonal = true}, {100, 50, 10}},
      {"orthogonal zoomed", {.Orthogonal = true, .Zoom = 200}, {120, 60, 0}},
      {"neutral 3D", {}, {30, 70, 20}},
  };
  for (const auto& C : Cases) {
    TProjected P(C.View, true);
    const TPoint S = P.Canvas.Calculate3DPosition(C.Chart.x, C.Chart.y, C.Chart.z);
    int32_t X = S.X, Y = S.Y;
    P.Canvas.Calculate2DPosition(X, Y, C.Chart.z);
    EXPECT_EQ(Point(X, Y), Point(C.Chart.x, C.Chart.y)) << C.Name;
  }
  // With a rotated view the inverse divides by the view's terms and does
  // not give the chart point back exactly: elevation 30 maps the screen
  // point of (120, 40, 50), which is (120, 41), to (123, 41).
  TProjected E(TView{.Elevation = 30}, true);
  // Depth 50 is the middle, so only y changes: 50 - 10 * cos 30 = 41.34, rounded to 41.
  EXPECT_EQ(E.Canvas.Calculate3DPosition(120, 40, 50), Point(120, 41));
  int32_t EX = 120, EY = 41;
  E.Canvas.Calculate2DPosition(EX, EY, 50);
  EXPECT_EQ(Point(EX, EY), Point(123, 41));

  // A zero zoom leaves the point alone.
  TProjected Z(TView{.Orthogonal = true, .Zoom = 0}, true);
  int32_t X = 17, Y = 23;
  Z.Canvas.Calculate2DPosition(X, Y, 5);
  EXPECT_EQ(Point(X, Y), Point(17, 23));
}

// The begin and end calls nest. After two begins and one end rotation is still off, so (150, 50,
// 80) stays at (150, 50); the second end brings back the rotated point taken at the start.
TEST(Projection, FrontPlaneDisablesRotationUntilTheLastEnd)
{
  TProjected P(TView{.Rotation = 90}, true);
  const TPoint Rotated = P.Canvas.Calculate3DPosition(150, 50, 80);
  P.Canvas.FrontPlaneBegin();
  P.Canvas.FrontPlaneBegin();
  P.Canvas.FrontPlaneEnd();
  EXPECT_EQ(P.Canvas.Calculate3DPosition(150, 50, 80), Point(150, 50));
  P.Canvas.FrontPlaneEnd();
  EXPECT_EQ(P.Canvas.Calculate3DPosition(150, 50, 80), Rotated);

  // The orthogonal projection stays while rotation is off.
  TProjected O(TView{.Orthogonal = true}, true);
  O.Canvas.FrontPlaneBegin();
  EXPECT_EQ(O.Canvas.Calculate3DPosition(100, 50, 10), Point(110, 40));
  O.Canvas.FrontPlaneEnd();
}

// Angles on the circle are in degrees with 90 at the top; the last argument, when true, mirrors
// this to the bottom. The view is rotated by 90 on purpose: projecting depth 0 would move every x
// to 100 + 50 = 150, so x 50 at the top shows that depth 0 bypasses the projection.
TEST(Projection, PointsOnCirclesAndSpirals)
{
  TProjected P(TView{.Rotation = 90}, true);
  const TRect R{0, 0, 100, 50};
  const TPointFloat Top = P.Canvas.PointFromCircle(R, 90);
  EXPECT_NEAR(Top.x, 50, 1e-4);
  EXPECT_NEAR(Top.y, 0, 1e-4);
  const TPointFloat Bottom = P.Canvas.PointFromCircle(R, 90, 0, true);
  EXPECT_NEAR(Bottom.y, 50, 1e-4);
  // A depth other than 0 goes through the projection.
  const TPointFloat Deep = P.Canvas.PointFromCircle(R, 0, 80);
  EXPECT_NEAR(Deep.x, 70, 1e-3);
  // Both spiral points lie 25 from the centre (50, 25) of R, and here 90 degrees points down, not
  // up as on the circle.
  EXPECT_EQ(P.Canvas.PointFromSpiral(R, 0, 0), Point(75, 25));
  EXPECT_EQ(P.Canvas.PointFromSpiral(R, 90, 0), Point(50, 50));
}

// The seven points run round the arrow, with the tip at index 4. The width 20 puts the head's
// corners 10 either side of the line, and 50 percent of that puts the shaft's edges at 5.
TEST(Projection, ArrowPointsInDepth)
{
  TProjected Flat(TView{}, false);
  // The head length of 500 is more than the line's 100, so it is cut to the whole line and the
  // head starts at x 0.
  EXPECT_EQ(Flat.Canvas.GetArrowPoints(50, Point(0, 0), Point(100, 0), 20, 500, 0),
            (TPointArray{{0, 5}, {0, -5}, {0, -5}, {0, -10}, {100, 0}, {0, 10}, {0, 5}}));
  TProjected Ortho(TView{.Orthogonal = true}, true);
  const TPointArray P = Ortho.Canvas.GetArrowPoints(50, Point(0, 0), Point(100, 0), 20, 10, 10);
  ASSERT_EQ(P.size(), 7u);
  // Depth 10 in the orthogonal view moves each point 10 right and 10 up, so the tip (100, 0)
  // becomes (110, -10) and the first point (0, 5) becomes (10, -5).
  EXPECT_EQ(P[4], Point(110, -10));
  EXPECT_EQ(P[0], Point(10, -5));
  // An arrow whose ends coincide has no direction, and no points are returned.
  EXPECT_TRUE(Ortho.Canvas.GetArrowPoints(50, Point(4, 4), Point(4, 4), 20, 10, 10).empty());
}

// The recording canvas ignores depth, so the log shows which 2D calls each shape ends in. The
// ellipse is a filled polygon of 180 points, a polyline once the brush is clear, and nothing once
// the pen is clear too, which is why three calls leave two entries.
TEST(Projection, ShapesBuiltOnTheProjection)
{
  TRecordingCanvas C;
  C.Diamond(0, 0, 10, 20, 4, 8);
  C.RotatedEllipse(0, 0, 10, 10, 0, 30);
  C.Brush()->SetStyle(bsClear);
  C.RotatedEllipse(0, 0, 10, 10, 0, 30);
  C.Pen()->SetStyle(psClear);
  C.RotatedEllipse(0, 0, 10, 10, 0, 30);
  C.RoundRect(TRect{1, 2, 3, 4}, 5, 6, 7, 8);
  C.LineWithZ(1, 2, 3, 4, 5);
  EXPECT_EQ(C.Log, QStringList({"Polygon(5 0,10 10,5 20,0 10)", "PolygonFloat(180)", "PolylineFloat(180)",
                                "RoundRect(1,2,3,4,5,6)", "MoveTo(1,2)", "LineTo(3,4)"}));
}

// The samples at 15 and 25 are the middles of the 10 x 10 squares, away from their edges, and
// those at 5 and 35 lie outside the picture.
TEST(Projection, PicturesAreLaidOnAPlanePixelByPixel)
{
  // A 2 x 2 picture over (10, 10)-(30, 30) of a 2D paint: each pixel a
  // 10 x 10 square of its own colour, without an outline.
  TBitmap Tile(2, 2);
  const QRgb Pixels[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)}, {qRgb(0, 0, 255), qRgb(10, 20, 30)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      Tile.ImageData()->setPixel(x, y, Pixels[y][x]);
  TBufferedCanvas B(40, 40);
  B.Canvas->Pen()->SetColor(clBlack);
  B.Canvas->StretchDraw(TRect{10, 10, 30, 30}, &Tile, 0, cpZ);
  // The black pen set above would have outlined every square. StretchDraw clears the pen and
  // leaves it so, and callers that draw lines afterwards must set its style again.
  EXPECT_EQ(B.Canvas->Pen()->Style(), psClear);
  EXPECT_EQ(B.Pixel(15, 15), clRed);
  EXPECT_EQ(B.Pixel(25, 15), clLime);
  EXPECT_EQ(B.Pixel(15, 25), clBlue);
  EXPECT_EQ(B.Pixel(25, 25), RGBColor(10, 20, 30));
  EXPECT_EQ(B.Pixel(5, 5), clWhite);
  EXPECT_EQ(B.Pixel(35, 35), clWhite);

  // A picture without pixels draws nothing, and the pen is left clear as by
  // any picture.
  for (const bool Nil : {false, true}) {
    TRecordingCanvas C;
    TBitmap Empty;
    C.StretchDraw(TRect{0, 0, 4, 4}, Nil ? nullptr : &Empty, 0, cpZ);
    EXPECT_TRUE(C.Log.isEmpty());
    EXPECT_EQ(C.Pen()->Style(), psClear) << Nil;
  }
}

// AssignFont3D scales the font size by the zoom unless the text zoom is ztNo: size 8 at 200
// percent is 16, or stays 8. A ZoomFloat of 0 in the table means that only the whole zoom is set.
TEST(Projection, Fonts3DFollowTheZoom)
{
  const struct {
    TCanvasZoomText ZoomText;
    int32_t Zoom;
    float Want;
    double ZoomFloat = 0;
  } Cases[] = {{ztManual, 200, 16},
               {ztNo, 200, 8},
               {ztManual, 100, 8},
               // The published zoom, rounded, scales the font: 150.4 % is 150 %.
               {ztManual, 150, 12, 150.4},
               {ztManual, 100, 8, 100.3}};
  for (const auto& C : Cases) {
    TProjected P(TView{.Zoom = C.Zoom}, true);
    if (C.ZoomFloat != 0)
      P.Options.SetZoomFloat(C.ZoomFloat);
    P.Options.SetZoomText(C.ZoomText);
    // The constructor of TProjected ran InitWindow before these options changed, so it is run
    // again with the new values.
    P.Canvas.InitWindow(&P.Device, &P.Options, clWhite, true, TRect{0, 0, 200, 100});
    TZuzFont F;
    F.SetSize(8);
    P.Canvas.AssignFont3D(&F);
    EXPECT_FLOAT_EQ(P.Canvas.Font()->SizeFloat(), C.Want) << int(C.ZoomText) << " " << C.Zoom;
  }
}

// The samples (12, 2), (38, 28) and (11, 1) lie within the hexagon's bounding rectangle but past
// its slanted edges, so clipping to that rectangle alone would fail. For (12, 2) the edge from
// (10, 10) to (20, 0) is x + y = 20, and 14 falls short of it.
TEST(Projection, ClipCubeKeepsTheProjectedBoxOutline)
{
  // Orthogonal at 45 degrees a depth z moves a point z right and z up, so
  // the box over (10, 10)-(30, 30) from depth 0 to 10 covers the hexagon
  // (10, 30), (10, 10), (20, 0), (40, 0), (40, 20), (30, 30).
  TView3DOptions Options(nullptr);
  TDirectCanvas D(50, 40, &Options, true);
  TZuzCanvas3D& C = *D.Canvas;
  C.Pen()->SetStyle(psClear);
  C.Brush()->SetColor(clRed);
  C.ClipCube(TRect{10, 10, 30, 30}, 0, 10);
  C.FillRect(TRect{0, 0, 50, 40});
  C.UnClipRectangle();
  const QImage& Dest = D.Image();
  const struct {
    int32_t X, Y;
    bool Inside;
  } Cases[] = {{20, 20, true},  {35, 5, true},  {15, 25, true},  {38, 18, true},  {12, 2, false},
               {38, 28, false}, {5, 20, false}, {45, 10, false}, {20, 35, false}, {11, 1, false}};
  for (const auto& P : Cases)
    EXPECT_EQ(PixelOf(Dest, P.X, P.Y) == clRed, P.Inside) << P.X << "," << P.Y;
}

// TriSurface fetches each triangle through the callback, with indexes that start at 1, and a count
// of 0 asks for none. The flat fill uses the first of the three colours; the lime and yellow given
// for the other corners must not show.
TEST(Projection, TriSurfaceDrawsEachTriangleInItsFirstColour)
{
  TBufferedCanvas B(40, 20);
  TZuzCanvas3D& C = *B.Canvas;
  C.Pen()->SetStyle(psClear);
  std::vector<int32_t> Asked;
  const TCanvasTrianglePoints Points = [&](int32_t Index, TTrianglePoints3D& P, TTriangleColors3D& Colors,
                                           TTriangleIndexes&) {
    Asked.push_back(Index);
    const int32_t X = (Index - 1) * 20;
    P = TTrianglePoints3D{{{X, 0, 0}, {X + 19, 0, 0}, {X, 19, 0}}};
    Colors = TTriangleColors3D{Index == 1 ? clRed : clBlue, clLime, clYellow};
  };
  std::unique_ptr<TZuzCachedObject> Cache;
  C.TriSurface(0, false, false, nullptr, 0, Points, Cache);
  EXPECT_TRUE(Asked.empty());
  C.TriSurface(2, false, false, nullptr, 0, Points, Cache);
  EXPECT_EQ(Asked, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(B.Pixel(3, 3), clRed);
  EXPECT_EQ(B.Pixel(23, 3), clBlue);
  // The point (16, 16) is in the bounding square of the first triangle but beyond its long edge x
  // + y = 19, so it keeps the background.
  EXPECT_EQ(B.Pixel(16, 16), clWhite);
  EXPECT_EQ(Cache, nullptr);

  // With a blend each triangle is mixed with what lay under its own bounds:
  // half of the white background shows through the green.
  TBufferedCanvas T(40, 20);
  T.Canvas->Pen()->SetStyle(psClear);
  // The blend starts with an empty rectangle, as the bounds come from each triangle while it is
  // drawn.
  TZuzBlend Blend(T.Canvas.get(), TRect{});
  const TCanvasTrianglePoints Green = [](int32_t, TTrianglePoints3D& P, TTriangleColors3D& Colors, TTriangleIndexes&) {
    P = TTrianglePoints3D{{{0, 0, 0}, {19, 0, 0}, {0, 19, 0}}};
    Colors = TTriangleColors3D{0x008000, 0, 0};
  };
  T.Canvas->TriSurface(1, false, false, &Blend, 50, Green, Cache);
  const TColor Mixed = T.Pixel(3, 3);
  // At 50 percent, white over green 128 gives red and blue 255 / 2 = 127.5 and green (255 + 128) /
  // 2 = 191.5. The tolerance of 1 allows rounding either way.
  EXPECT_NEAR(GetRValue(Mixed), 128, 1);
  EXPECT_NEAR(GetGValue(Mixed), 192, 1);
  EXPECT_NEAR(GetBValue(Mixed), 128, 1);
  EXPECT_GE(GetRValue(T.Pixel(16, 16)), 254); // white mixed with white
  EXPECT_EQ(T.Pixel(30, 5), clWhite);         // beyond the triangle's bounds
}
