// The GDI canvas: clip stack, buffer, shapes with fills, pies, pictures and
// the convex hull.
#include "TestSupport.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "chart/canvas/ClipHistory.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(GdiCanvasClip, NestedClipsFromAnUnclippedCanvas)
{
  TBufferedCanvas B(40, 40);
  TZuzCanvas3D& C = *B.Canvas;
  TCanvas* DC = C.ReferenceCanvas();
  // The history is shared beyond this canvas, so the test compares with the count found at the
  // start instead of with zero.
  const int32_t Saved = ClipHistoryCount();
  C.ClipRectangle(TRect{0, 0, 20, 20});
  EXPECT_EQ(ClipHistoryCount(), Saved); // nothing was in force
  // The second clip narrows the first to their overlap, 10 to 20 both ways: (15, 15) is in both,
  // (5, 5) only in the first and (25, 25) only in the second. The first clip is now saved for the
  // way back.
  C.ClipRectangle(TRect{10, 10, 40, 40});
  EXPECT_EQ(ClipHistoryCount(), Saved + 1);
  EXPECT_TRUE(DC->PtVisible(15, 15));
  EXPECT_FALSE(DC->PtVisible(5, 5));
  EXPECT_FALSE(DC->PtVisible(25, 25));
  C.UnClipRectangle();
  EXPECT_TRUE(DC->PtVisible(5, 5));
  EXPECT_FALSE(DC->PtVisible(25, 25));
  C.UnClipRectangle();
  EXPECT_TRUE(DC->PtVisible(25, 25));
  TRegion R;
  // False means that no clip region is set at all, which differs from a region covering the whole
  // canvas.
  EXPECT_FALSE(DC->GetClipRgn(R));
  EXPECT_EQ(ClipHistoryCount(), Saved);
}

TEST(GdiCanvasClip, ShapesOfClips)
{
  TBufferedCanvas B(60, 60);
  TZuzCanvas3D& C = *B.Canvas;
  TCanvas* DC = C.ReferenceCanvas();
  C.ClipRectangle(TRect{0, 0, 40, 40});
  // The last argument turns the clip inside out, so drawing is kept out of the ellipse. The
  // rectangle clipped before still applies, which is why (50, 50) stays hidden.
  C.ClipEllipse(TRect{10, 10, 30, 30}, true);
  EXPECT_FALSE(DC->PtVisible(20, 20)); // the hole
  EXPECT_TRUE(DC->PtVisible(5, 5));
  EXPECT_FALSE(DC->PtVisible(50, 50));
  // One call undoes one clip, so two are needed here.
  C.UnClipRectangle();
  C.UnClipRectangle();

  const TPoint Triangle[3] = {{0, 0}, {40, 0}, {0, 40}};
  // The triangle covers the points with x + y below 40: (5, 5) lies in the part cut out, (35, 35)
  // beyond it.
  C.ClipPolygon(Triangle, 3, true);
  EXPECT_FALSE(DC->PtVisible(5, 5));
  EXPECT_TRUE(DC->PtVisible(35, 35));
  C.UnClipRectangle();

  // The two extra values round the corners, so (0, 0) falls outside while the middle of the top
  // edge remains.
  C.ClipRectangle(TRect{0, 0, 40, 40}, 20, 20);
  EXPECT_FALSE(DC->PtVisible(0, 0));
  EXPECT_TRUE(DC->PtVisible(20, 1));
  C.UnClipRectangle();

  // A 2D cube clip leaves a pixel off the left, top and bottom only.
  C.ClipCube(TRect{10, 10, 30, 30}, 0, 10);
  // Of the rectangle from 10 to 30, right and bottom exclusive, columns 11 to 29 and rows 11 to 28
  // remain.
  EXPECT_FALSE(DC->PtVisible(10, 20));
  EXPECT_TRUE(DC->PtVisible(11, 11));
  EXPECT_TRUE(DC->PtVisible(29, 28));
  EXPECT_FALSE(DC->PtVisible(29, 29));
  C.UnClipRectangle();
  EXPECT_TRUE(DC->PtVisible(0, 0));
}

// The hull replaces the points in the array passed in, and the result tells whether there were at
// least three. Two points give false and stay as they were; three come back true in their given
// order. For the square the outline starts at (10, 10), and the order is compared too, not just
// the set of points.
TEST(GdiCanvasHull, ConvexHullOrdersTheOutline)
{
  const struct {
    const char* Name;
    TPointArray In;
    bool Ok;
    TPointArray Out;
  } Cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{10, 10}, {0, 10}, {0, 0}, {10, 0}}},
      {"inner point dropped", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {6, 5}}, true, {{10, 10}, {0, 10}, {0, 0}, {10, 0}}},
      {"three points", {{0, 0}, {5, 9}, {3, 1}}, true, {{0, 0}, {5, 9}, {3, 1}}},
      {"two points", {{0, 0}, {5, 9}}, false, {{0, 0}, {5, 9}}},
      // Both ends of a line stay, whatever order the points come in.
      {"points on one line", {{0, 0}, {5, 0}, {10, 0}, {3, 0}}, true, {{0, 0}, {5, 0}, {10, 0}}},
      {"points on one line, other order", {{3, 0}, {10, 0}, {0, 0}, {5, 0}}, true, {{0, 0}, {5, 0}, {10, 0}}},
      // A point in the middle of the first edge from the pivot is no corner.
      {"point on the first edge",
       {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {10, 5}},
       true,
       {{10, 10}, {0, 10}, {0, 0}, {10, 0}}},
  };
  for (const auto& C : Cases) {
    // A copy, since ConvexHull rewrites its argument.
    TPointArray P = C.In;
    EXPECT_EQ(TZuzCanvas3D::ConvexHull(P), C.Ok) << C.Name;
    EXPECT_EQ(P, C.Out) << C.Name;
  }
}

TEST(GdiCanvasPies, FullTurnsAndSlivers)
{
  {
    TBufferedCanvas B(40, 40);
    B.Canvas->Brush()->SetColor(clRed);
    B.Canvas->Pen()->SetStyle(psClear);
    B.Canvas->Pie(TRect{0, 0, 40, 40}, 0, 360);
    // A disc of radius 20 covers about 1257 pixels; the lower limit leaves room for how the edge
    // is rasterized.
    EXPECT_GT(CountColor(B.Image(), clRed), 1100); // a full disc
    EXPECT_EQ(B.Pixel(1, 1), clWhite);
  }
  {
    // Start and end within one pixel: no slice, a radius line instead.
    TBufferedCanvas B(40, 40);
    B.Canvas->Brush()->SetColor(clRed);
    // Half a degree at radius 20 is an arc of about 0.17 pixel. The pen is left on here, since the
    // black radius line is what the test counts.
    B.Canvas->Pie(TRect{0, 0, 40, 40}, 10, 10.5);
    EXPECT_EQ(CountColor(B.Image(), clRed), 0);
    EXPECT_GT(CountColor(B.Image(), clBlack), 15);
  }
  {
    // A quarter: the upper right.
    TBufferedCanvas B(40, 40);
    B.Canvas->Brush()->SetColor(clRed);
    B.Canvas->Pen()->SetStyle(psClear);
    // Angles run counterclockwise from the right, so 0 to 90 is the quarter with larger x and
    // smaller y, as y grows downwards.
    B.Canvas->Pie(TRect{0, 0, 40, 40}, 0, 90);
    EXPECT_EQ(B.Pixel(28, 12), clRed);
    EXPECT_EQ(B.Pixel(12, 12), clWhite);
    EXPECT_EQ(B.Pixel(28, 28), clWhite);
  }
}

TEST(GdiCanvasPies, Donuts)
{
  {
    // Without a hole the donut is a pie drawn through a path.
    TBufferedCanvas B(40, 40);
    B.Canvas->Brush()->SetColor(clRed);
    B.Canvas->Pen()->SetStyle(psClear);
    B.Canvas->Donut(20, 20, 20, 20, 0, 90, 0);
    EXPECT_EQ(B.Pixel(28, 12), clRed);
    // Right beside the centre: with no hole the slice reaches all the way in.
    EXPECT_EQ(B.Pixel(21, 19), clRed);
    EXPECT_EQ(B.Pixel(12, 28), clWhite);
  }
  {
    TBufferedCanvas B(40, 40);
    B.Canvas->Brush()->SetColor(clRed);
    B.Canvas->Pen()->SetStyle(psClear);
    B.Canvas->Donut(20, 20, 20, 20, 0, 360, 50);
    EXPECT_EQ(B.Pixel(20, 20), clWhite); // the hole
    // The three red points lie 16 pixels from the centre, well inside the ring of radius 20.
    EXPECT_EQ(B.Pixel(20, 4), clRed);
    EXPECT_EQ(B.Pixel(4, 20), clRed);
    EXPECT_EQ(B.Pixel(20, 36), clRed);
  }
  {
    // A thin slice whose ends meet stays a slice.
    TBufferedCanvas B(40, 40);
    B.Canvas->Brush()->SetColor(clRed);
    // Ten degrees at radius 3 span only about 0.52 pixel. Were the joined ends taken for a full
    // turn, a red disc would show.
    B.Canvas->Donut(20, 20, 3, 3, 0, 10, 0);
    EXPECT_EQ(CountColor(B.Image(), clRed), 0);
  }
}

// The buffer can be reused only while it is not dirty. Painting alone leaves it dirty; ShowImage
// copies it to the destination and clears the mark, after which both RenderToBitmap and
// ReDrawBitmap work until Invalidate sets it again.
TEST(GdiCanvasBuffer, ShowRedrawAndRender)
{
  TBufferedCanvas B(30, 20);
  TZuzCanvas3D& C = *B.Canvas;
  C.Brush()->SetColor(clBlue);
  C.FillRect(TRect{0, 0, 30, 20});
  TBitmap Out;
  EXPECT_FALSE(C.RenderToBitmap(&Out, TRect{0, 0, 30, 20})); // not shown yet
  EXPECT_FALSE(C.ReDrawBitmap());
  C.ShowImage(B.DestCanvas.get(), B.DestCanvas.get(), TRect{0, 0, 30, 20});
  EXPECT_FALSE(C.Dirty());
  EXPECT_EQ(PixelOf(B.Dest, 10, 10), clBlue);
  // The rectangle must match the buffer's size: one column less is refused.
  EXPECT_FALSE(C.RenderToBitmap(&Out, TRect{0, 0, 29, 20}));
  EXPECT_TRUE(C.RenderToBitmap(&Out, TRect{0, 0, 30, 20}));
  EXPECT_EQ(PixelOf(*Out.ImageData(), 3, 3), clBlue);

  // Wiped so that blue can only come back from the buffer, as nothing is painted again.
  B.Dest.fill(Qt::white);
  EXPECT_TRUE(C.ReDrawBitmap()); // onto the canvas the paint ended on
  EXPECT_EQ(PixelOf(B.Dest, 10, 10), clBlue);
  C.Invalidate();
  EXPECT_FALSE(C.ReDrawBitmap());

  try {
    // A missing destination makes the transfer fail. The text between the checked start and end is
    // left open.
    C.TransferBitmap(0, 0, nullptr);
    FAIL() << "no exception";
  } catch (const EAssertionFailed& E) {
    EXPECT_TRUE(E.Message().startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(E.Message().endsWith(QStringLiteral(" transferring internal Bitmap using BitBlt")));
  }

  // Turning the buffer off drops the bitmap, so nothing is left to redraw from and the canvas
  // counts as dirty.
  C.SetUseBuffer(false);
  EXPECT_EQ(C.Bitmap(), nullptr);
  EXPECT_TRUE(C.Dirty());
}

TEST(GdiCanvasBuffer, MonochromeMarksDirtyAndRepaints)
{
  struct TPanel : IRepaintTarget {
    int N = 0;
    void Invalidate() override { ++N; }
  } Panel;
  TView3DOptions Options(&Panel);
  TCanvas Dest;
  TZuzCanvas3D C;
  // The repaint reaches the panel through the view options, so they have to be given here.
  C.InitWindow(&Dest, &Options, clWhite, false, TRect{0, 0, 4, 4});
  C.SetMonochrome(true);
  EXPECT_TRUE(C.Dirty());
  EXPECT_EQ(Panel.N, 1);
  // Setting the same value again must not repaint.
  C.SetMonochrome(true);
  EXPECT_EQ(Panel.N, 1);
}

TEST(GdiCanvasPixels, SetPixel3DWithThinAndWidePens)
{
  TBufferedCanvas B(20, 20);
  // With the thin default pen the pixel takes the colour passed in.
  B.Canvas->SetPixel3D(5, 5, 0, clRed);
  EXPECT_EQ(B.Pixel(5, 5), clRed);
  B.Canvas->Pen()->SetWidth(3);
  B.Canvas->Pen()->SetColor(clBlue);
  // With a pen of width 3 a dot is drawn in the pen's colour and the colour passed in is not used,
  // so the only red pixel is still the one at (5, 5).
  B.Canvas->SetPixel3D(12, 12, 0, clRed);
  EXPECT_EQ(B.Pixel(12, 12), clBlue);
  EXPECT_GE(CountColor(B.Image(), clBlue), 4);
  EXPECT_EQ(CountColor(B.Image(), clRed), 1);
  EXPECT_EQ(B.Canvas->GetPixel3D(5, 5, 0), clRed);
}

TEST(GdiCanvasFills, GradientAndPictureFillsThenTheOutline)
{
  TBufferedCanvas B(40, 40);
  TZuzCanvas3D& C = *B.Canvas;
  // Both ends have the same colour, so any point of the fill can be compared exactly.
  C.Gradient()->SetStartColor(clRed);
  C.Gradient()->SetEndColor(clRed);
  C.Gradient()->SetVisible(true);
  C.Ellipse(0, 0, 40, 40);
  EXPECT_EQ(B.Pixel(20, 20), clRed);
  EXPECT_EQ(B.Pixel(2, 2), clWhite);  // outside the ellipse
  EXPECT_EQ(B.Pixel(20, 0), clBlack); // the outline

  C.Gradient()->SetVisible(false);
  C.Brush()->SetColor(clLime);
  C.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(B.Pixel(5, 5), clLime); // the plain brush again

  TBitmap Picture(2, 2);
  Picture.Canvas()->Brush()->SetColor(clBlue);
  Picture.Canvas()->FillRect(TRect{0, 0, 2, 2});
  C.Brush()->Image()->SetGraphic(&Picture);
  // The slanted side runs along x + y = 59: (24, 24) adds up to 48 and is filled, (36, 36) to 72
  // and is not.
  const TPoint Triangle[3] = {{20, 20}, {39, 20}, {20, 39}};
  C.Polygon(Triangle);
  EXPECT_EQ(B.Pixel(24, 24), clBlue);
  EXPECT_EQ(B.Pixel(36, 36), clWhite);

  // Only a gradient puts the device brush back after a rectangle; after a
  // picture it stays clear, as after a polygon, until the canvas brush
  // changes.
  TCanvas* Device = C.ReferenceCanvas();
  for (const bool Round : {false, true}) {
    // Each round goes from picture to no picture to gradient, and this order matters: taking the
    // picture away is the change that makes the device brush solid again, so the gradient then
    // starts from a solid brush.
    C.Brush()->Image()->SetGraphic(&Picture);
    Round ? C.RoundRect(0, 0, 10, 10, 4, 4) : C.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(B.Pixel(5, 5), clBlue);
    EXPECT_EQ(Device->Brush()->Style(), bsClear) << Round;
    C.Brush()->Image()->SetGraphic(nullptr);
    EXPECT_EQ(Device->Brush()->Style(), bsSolid) << Round;
    C.Gradient()->SetVisible(true);
    Round ? C.RoundRect(0, 0, 10, 10, 4, 4) : C.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(B.Pixel(5, 5), clRed);
    EXPECT_EQ(Device->Brush()->Style(), bsSolid) << Round;
    C.Gradient()->SetVisible(false);
  }
}

TEST(GdiCanvasPictures, StretchQualitiesAndTransparency)
{
  TBitmap Checker(2, 2);
  QImage* I = Checker.ImageData();
  I->setPixel(0, 0, qRgb(0, 0, 0));
  I->setPixel(1, 1, qRgb(0, 0, 0));
  I->setPixel(1, 0, qRgb(255, 255, 255));
  I->setPixel(0, 1, qRgb(255, 255, 255));

  TBufferedCanvas Low(20, 20);
  Low.Canvas->SetStretchDrawQuality(sqLow);
  Low.Canvas->StretchDraw(TRect{0, 0, 20, 20}, &Checker);
  // Without smoothing each source pixel becomes a block of 10 x 10, and two black ones make 200.
  EXPECT_EQ(CountColor(Low.Image(), clBlack), 200);

  TBufferedCanvas High(20, 20);
  High.Canvas->StretchDraw(TRect{0, 0, 20, 20}, &Checker);
  // A new canvas smooths by default, so some of the 400 pixels must be neither pure black nor pure
  // white.
  const int32_t Pure = CountColor(High.Image(), clBlack) + CountColor(High.Image(), clWhite);
  EXPECT_LT(Pure, 400); // smoothed in between
  EXPECT_EQ(High.Pixel(0, 0), clBlack);

  TBitmap Keyed(4, 4);
  Keyed.Canvas()->Brush()->SetColor(clRed);
  Keyed.Canvas()->FillRect(TRect{0, 0, 2, 4});
  Keyed.Canvas()->Brush()->SetColor(clLime);
  Keyed.Canvas()->FillRect(TRect{2, 0, 4, 4}); // bottom-left is red: the key
  Keyed.SetTransparent(true);
  TBufferedCanvas T(10, 10);
  T.Canvas->Brush()->SetColor(clBlue);
  T.Canvas->FillRect(TRect{0, 0, 10, 10});
  // Drawn at (2, 2), the bitmap's red left half lets the blue through, while (5, 5) shows its
  // pixel (3, 3), which is lime.
  T.Canvas->Draw(2, 2, &Keyed);
  EXPECT_EQ(T.Pixel(2, 2), clBlue);
  EXPECT_EQ(T.Pixel(5, 5), clLime);
}

TEST(GdiCanvasShapes, EllipseWithZIn2DCoversTheLastColumn)
{
  TBufferedCanvas B(20, 20);
  // Without an outline, red in column 9 can only come from the fill itself.
  B.Canvas->Pen()->SetStyle(psClear);
  B.Canvas->Brush()->SetColor(clRed);
  B.Canvas->EllipseWithZ(0, 0, 10, 10, 0);
  EXPECT_EQ(B.Pixel(9, 5), clRed);
  EXPECT_EQ(B.Pixel(11, 5), clWhite);
}
