// The canvas on an image: rectangles whose numbers reach the ends of the
// integer range (a stray size from markup or a file) draw what lies on the
// device and measure without wrapping round.
#include "platform/tests/GoldenImage.h"
#include "platform/tests/DrawingPage.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr int32_t Most = std::numeric_limits<int32_t>::max();
constexpr int32_t Least = std::numeric_limits<int32_t>::min();

int32_t Inked(const QImage& I, const TRect& R)
{
  return (R.Right - R.Left) * (R.Bottom - R.Top) - CountColor(I, clWhite, R);
}

} // namespace

TEST(Canvas, FillsRectanglesReachingTheEndsOfTheIntegerRange)
{
  const struct {
    const char* Name;
    TRect R;
    TRect Filled; // on the 100 x 50 image
  } Cases[] = {
      {"whole width", TRect{Least, 10, Most, 20}, TRect{0, 10, 100, 20}},
      {"whole height", TRect{30, Least, 40, Most}, TRect{30, 0, 40, 50}},
      {"from far left", TRect{Least, 0, 20, 50}, TRect{0, 0, 20, 50}},
      {"to far right", TRect{80, 5, Most, 15}, TRect{80, 5, 100, 15}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDrawingPage P(100, 50);
    P.Canvas.Brush()->SetColor(clRed);
    P.Canvas.FillRect(C.R);
    const QImage I = P.Done();
    const int32_t Area = (C.Filled.Right - C.Filled.Left) * (C.Filled.Bottom - C.Filled.Top);
    EXPECT_EQ(CountColor(I, clRed, C.Filled), Area);
    EXPECT_EQ(CountColor(I, clRed), Area);
  }
}

TEST(Canvas, DrawsAndMeasuresTextInRectanglesReachingTheEndsOfTheIntegerRange)
{
  // Right-aligned at x = 100 of a rectangle from the far left: the text ends
  // at the rectangle's right edge, as it would from x = 0.
  for (const int32_t Left : {0, -1000000, Least}) {
    SCOPED_TRACE(Left);
    TDrawingPage P(200, 30);
    P.Canvas.Brush()->SetStyle(bsClear);
    TRect R{Left, 0, 100, 30};
    P.Canvas.DrawText(QStringLiteral("Wm"), R, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const QImage I = P.Done();
    EXPECT_GT(Inked(I, TRect{80, 0, 100, 30}), 0);
    EXPECT_EQ(Inked(I, TRect{0, 0, 60, 30}), 0);
    EXPECT_EQ(Inked(I, TRect{101, 0, 200, 30}), 0);
  }
  // Measured at the far right and bottom: the size stays the text's own,
  // cut where the integer range ends.
  TDrawingPage P(10, 10);
  TRect Near{0, 0, 0, 0};
  P.Canvas.DrawText(QStringLiteral("Wm"), Near, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ASSERT_GT(Near.Right, 0);
  TRect Far{Most - 5, Most - 5, Most, Most};
  P.Canvas.DrawText(QStringLiteral("Wm"), Far, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Far.Left, Most - 5);
  EXPECT_EQ(Far.Right, Most);
  EXPECT_EQ(Far.Bottom, Most);
  TRect Low{Least, Least, 0, 0};
  P.Canvas.DrawText(QStringLiteral("Wm"), Low, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Low.Right - Low.Left, Near.Right);
  EXPECT_EQ(Low.Bottom - Low.Top, Near.Bottom);
}

// A line drawn with the canvas sets the pixels the painter's own line of
// the same pen sets (a thin pen leaves out the line's last pixel, whichever
// way the line runs), whatever the painter it draws through does: clip,
// raster operation, shift, scale, smoothing.
TEST(Canvas, DrawsLinesAsThePainterDrawsThem)
{
  struct TLine {
    int X0, Y0, X1, Y1;
  };
  const TLine Lines[] = {{2, 5, 30, 5},  {30, 6, 2, 6},   {7, 1, 7, 28},    {8, 28, 8, 1},   {-10, 9, 50, 9},
                         {9, -5, 9, 60}, {3, 12, 4, 12},  {4, 13, 3, 13},   {1, 1, 28, 27},  {28, 2, 3, 20},
                         {0, 0, 0, 31},  {31, 31, 0, 31}, {20, 40, 20, 45}, {-5, -5, -1, -5}};
  struct TMode {
    const char* Name;
    std::function<void(TCanvas&)> Canvas;
    // The painter the canvas draws through (also the reference's).
    std::function<void(QPainter&)> Painter;
  };
  const TMode Modes[] = {
      {"plain", [](TCanvas&) {}, [](QPainter&) {}},
      {"clipped",
       [](TCanvas& C) {
         const TRegion R = TRegion::FromRect(TRect{4, 3, 20, 25});
         C.SelectClipRgn(&R);
       },
       [](QPainter&) {}},
      {"xor", [](TCanvas& C) { C.Pen()->SetMode(pmXor); }, [](QPainter&) {}},
      {"shifted", [](TCanvas&) {}, [](QPainter& P) { P.translate(3, -2); }},
      {"shifted by half a pixel", [](TCanvas&) {}, [](QPainter& P) { P.translate(0.5, 0.5); }},
      {"scaled", [](TCanvas&) {}, [](QPainter& P) { P.scale(2, 1.5); }},
      {"mapped by its window", [](TCanvas&) {}, [](QPainter& P) { P.setWindow(0, 0, 16, 20); }},
      {"smoothed", [](TCanvas&) {}, [](QPainter& P) { P.setRenderHint(QPainter::Antialiasing); }},
  };
  const QColor Back(240, 250, 230), Ink(200, 30, 40);
  for (const bool Premultiplied : {true, false})
    for (const TMode& M : Modes)
      for (const TLine& L : Lines) {
        SCOPED_TRACE(testing::Message() << M.Name << " " << L.X0 << "," << L.Y0 << " to " << L.X1 << "," << L.Y1
                                        << (Premultiplied ? " premultiplied" : " rgb32"));
        const QImage::Format F = Premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        QImage Drawn(32, 32, F), Reference(32, 32, F);
        Drawn.fill(Back);
        Reference.fill(Back);
        {
          QPainter P(&Drawn);
          M.Painter(P);
          TCanvas C;
          C.AttachPainter(&P, 32, 32);
          C.Pen()->SetColor(RGBColor(Ink.red(), Ink.green(), Ink.blue()));
          C.Pen()->SetWidth(1);
          M.Canvas(C);
          C.MoveTo(L.X0, L.Y0);
          C.LineTo(L.X1, L.Y1);
          C.Release();
        }
        {
          QPainter P(&Reference);
          M.Painter(P);
          if (std::string(M.Name) == "clipped")
            P.setClipRect(QRect(4, 3, 16, 22));
          if (std::string(M.Name) == "xor")
            P.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
          P.setPen(QPen(Ink, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
          P.drawLine(L.X0, L.Y0, L.X1, L.Y1);
        }
        EXPECT_TRUE(Drawn == Reference);
      }
}
