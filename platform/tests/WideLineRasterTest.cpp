// Wide anti-aliased segments drawn straight into an image: the band each
// covers, translucent joints blended once, the clip, and the formats it
// leaves to the painter.
#include "platform/WideLineRaster.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace {

QImage White(QImage::Format F = QImage::Format_ARGB32_Premultiplied)
{
  QImage I(40, 30, F);
  I.fill(Qt::white);
  return I;
}

int Red(const QImage& I, int X, int Y) { return qRed(I.pixel(X, Y)); }
int Green(const QImage& I, int X, int Y) { return qGreen(I.pixel(X, Y)); }

} // namespace

TEST(WideLineRaster, ATwoPixelLineCoversTwoRowsOnWholeCoordinates)
{
  QImage I = White();
  const std::vector<QPointF> P{{5, 10}, {30, 10}};
  ASSERT_TRUE(RasterWideSegments(I, P, 2, qRgb(0, 0, 255), I.rect()));
  for (int X = 5; X < 30; ++X) {
    EXPECT_EQ(I.pixel(X, 9), qRgb(0, 0, 255)) << X;
    EXPECT_EQ(I.pixel(X, 10), qRgb(0, 0, 255)) << X;
    EXPECT_EQ(I.pixel(X, 8), qRgb(255, 255, 255)) << X;
    EXPECT_EQ(I.pixel(X, 11), qRgb(255, 255, 255)) << X;
  }
  // Flat ends: nothing beyond the end points.
  EXPECT_EQ(I.pixel(4, 10), qRgb(255, 255, 255));
  EXPECT_EQ(I.pixel(30, 10), qRgb(255, 255, 255));
}

TEST(WideLineRaster, HalfCoveredPixelsAreBlendedByTheirShare)
{
  QImage I = White();
  // Centred on a pixel row: the rows above and below are half covered.
  const std::vector<QPointF> P{{5, 10.5}, {30, 10.5}};
  RasterWideSegments(I, P, 2, qRgb(0, 0, 0), I.rect());
  EXPECT_EQ(Red(I, 12, 10), 0);
  EXPECT_NEAR(Red(I, 12, 9), 128, 2);
  EXPECT_NEAR(Red(I, 12, 11), 128, 2);
}

TEST(WideLineRaster, ATranslucentPolylineIsBlendedOnceAtItsJoints)
{
  QImage I = White();
  const std::vector<QPointF> P{{2, 10}, {12, 10}, {22, 12}, {32, 10}};
  RasterWideSegments(I, P, 2, qRgba(255, 0, 0, 128), I.rect());
  // Along the whole line the green channel shows one layer of the colour,
  // joints included (two layers would go darker).
  for (int X : {11, 12, 13, 21, 22, 23})
    EXPECT_GE(Green(I, X, 10) + Green(I, X, 11) + Green(I, X, 12) + Green(I, X, 9), 2 * 127) << X;
  EXPECT_NEAR(Green(I, 5, 10), 127, 2);
}

TEST(WideLineRaster, TheClipAndTheFormats)
{
  QImage I = White();
  const std::vector<QPointF> P{{0, 10}, {40, 10}};
  RasterWideSegments(I, P, 4, qRgb(0, 0, 0), QRect(10, 0, 10, 30));
  EXPECT_EQ(Red(I, 9, 10), 255);
  EXPECT_EQ(Red(I, 10, 10), 0);
  EXPECT_EQ(Red(I, 19, 10), 0);
  EXPECT_EQ(Red(I, 20, 10), 255);
  // A 32-bit RGB image keeps its alpha byte.
  QImage R = White(QImage::Format_RGB32);
  RasterWideSegments(R, P, 3, qRgba(0, 0, 0, 100), R.rect());
  EXPECT_EQ(qAlpha(reinterpret_cast<const QRgb*>(R.constScanLine(10))[15]), 255);
  // Formats it does not write are left to the painter.
  QImage G(10, 10, QImage::Format_Grayscale8);
  EXPECT_FALSE(RasterWideSegments(G, P, 2, qRgb(0, 0, 0), G.rect()));
}

TEST(WideLineRaster, ADenseLineLooksAsItsSegmentsDrawnOneByOne)
{
  // Many points to a pixel column (row), as a long series drawn into a
  // narrow chart: up and down the column, then on to the next one. One
  // call must leave the pixels that the segments drawn one at a time leave,
  // extremes included, whatever the pen's width.
  std::vector<QPointF> Columns, Rows;
  uint32_t Seed = 7;
  for (int C = 4; C < 36; C += 3)
    for (int K = 0; K < 9; ++K) {
      Seed = Seed * 1664525u + 1013904223u;
      const int V = 4 + static_cast<int>((Seed >> 16) % 22);
      Columns.emplace_back(C, V);
      Rows.emplace_back(V, C * 25 / 40);
    }
  for (const auto* Points : {&Columns, &Rows})
    for (const double Width : {2.0, 3.0, 4.0}) {
      SCOPED_TRACE(testing::Message() << (Points == &Columns ? "columns" : "rows") << ", width " << Width);
      QImage One = White(), Each = White();
      RasterWideSegments(One, *Points, Width, qRgb(200, 0, 0), One.rect());
      for (size_t I = 1; I < Points->size(); ++I)
        RasterWideSegments(Each, std::span<const QPointF>(Points->data() + I - 1, 2), Width, qRgb(200, 0, 0),
                           Each.rect());
      EXPECT_TRUE(One == Each);
    }
  // The first column is painted from its lowest to its highest point.
  double Low = Columns[0].y(), High = Low;
  for (int K = 1; K < 9; ++K) {
    Low = std::min(Low, Columns[size_t(K)].y());
    High = std::max(High, Columns[size_t(K)].y());
  }
  ASSERT_LT(Low, High);
  QImage I = White();
  RasterWideSegments(I, Columns, 2, qRgb(200, 0, 0), I.rect());
  for (int X : {3, 4})
    for (int Y = int(Low); Y < int(High); ++Y)
      EXPECT_GE(Red(I, X, Y), 195) << X << ", " << Y; // a segment leaving the column may blend over it
}

TEST(WideLineRaster, AThinLineAlongARowOrColumnAsThePainterDrawsIt)
{
  // Against the painter's own anti-aliased stroke of a one-pixel pen:
  // rows and columns, either way, every cap, opaque and translucent
  // colours, both formats, lines that leave the image or the clip.
  struct TLine {
    QPointF A, B;
  };
  const TLine Lines[] = {{{5, 12}, {70, 12}},  {{70, 20}, {5, 20}},  {{33, 2}, {33, 45}},  {{40, 45}, {40, 3}},
                         {{0, 0}, {80, 0}},    {{-5, 47}, {90, 47}}, {{79, -3}, {79, 60}}, {{10, 30}, {11, 30}},
                         {{60, 33}, {60, 34}}, {{20, 40}, {66, 40}}};
  const QRect Clips[] = {QRect(0, 0, 80, 48), QRect(12, 8, 30, 30)};
  const QRgb Colors[] = {qRgb(200, 30, 90), qRgba(20, 220, 140, 150), qRgba(255, 255, 255, 40)};
  const Qt::PenCapStyle Caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
  for (const QImage::Format F : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const QRect& Clip : Clips)
      for (const QRgb Color : Colors)
        for (const Qt::PenCapStyle Cap : Caps)
          for (const TLine& L : Lines) {
            SCOPED_TRACE(testing::Message() << "format " << F << ", clip " << Clip.x() << ", colour " << std::hex
                                            << Color << std::dec << ", cap " << Cap << ", line " << L.A.x() << ","
                                            << L.A.y() << " " << L.B.x() << "," << L.B.y());
            QImage Base(80, 48, F);
            for (int Y = 0; Y < Base.height(); ++Y)
              for (int X = 0; X < Base.width(); ++X)
                Base.setPixel(X, Y, qRgb((X * 3 + Y) & 255, 255 - ((X * 5) & 255), (Y * 7) & 255));
            QImage Ours = Base, Theirs = Base;
            ASSERT_TRUE(RasterThinAxisLine(Ours, L.A, L.B, Cap != Qt::FlatCap, Color, Clip));
            {
              QPainter P(&Theirs);
              P.setRenderHint(QPainter::Antialiasing);
              P.setClipRect(Clip);
              QPen Pen(QColor::fromRgba(Color), 1);
              Pen.setCapStyle(Cap);
              P.setPen(Pen);
              P.drawLine(QLineF(L.A, L.B));
            }
            EXPECT_TRUE(Ours == Theirs);
          }
  // Slants, single points and coordinates between pixels are left to the
  // painter.
  QImage I = White();
  EXPECT_FALSE(RasterThinAxisLine(I, {1, 1}, {9, 2}, false, qRgb(0, 0, 0), I.rect()));
  EXPECT_FALSE(RasterThinAxisLine(I, {4, 4}, {4, 4}, true, qRgb(0, 0, 0), I.rect()));
  EXPECT_FALSE(RasterThinAxisLine(I, {1, 1.5}, {9, 1.5}, false, qRgb(0, 0, 0), I.rect()));
  EXPECT_TRUE(I == White());
}

TEST(WideLineRaster, AnEvenWideOpaqueLineAlongARowOrColumnAsThePainterDrawsIt)
{
  // Against the painter's own anti-aliased stroke of a pen with flat ends:
  // rows and columns, either way, widths of 2 and 4, both formats, lines
  // that leave the image or the clip.
  struct TLine {
    QPointF A, B;
  };
  const TLine Lines[] = {{{5, 12}, {70, 12}}, {{70, 20}, {5, 20}},  {{33, 2}, {33, 45}},  {{40, 45}, {40, 3}},
                         {{0, 0}, {80, 0}},   {{-5, 47}, {90, 47}}, {{79, -3}, {79, 60}}, {{10, 30}, {11, 30}}};
  const QRect Clips[] = {QRect(0, 0, 80, 48), QRect(12, 8, 30, 30)};
  for (const QImage::Format F : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const QRect& Clip : Clips)
      for (const double Width : {2.0, 4.0})
        for (const TLine& L : Lines) {
          SCOPED_TRACE(testing::Message() << "format " << F << ", clip " << Clip.x() << ", width " << Width << ", line "
                                          << L.A.x() << "," << L.A.y() << " " << L.B.x() << "," << L.B.y());
          QImage Base(80, 48, F);
          for (int Y = 0; Y < Base.height(); ++Y)
            for (int X = 0; X < Base.width(); ++X)
              Base.setPixel(X, Y, qRgb((X * 3 + Y) & 255, 255 - ((X * 5) & 255), (Y * 7) & 255));
          QImage Ours = Base, Theirs = Base;
          const QRgb Color = qRgb(200, 30, 90);
          ASSERT_TRUE(RasterWideAxisLine(Ours, L.A, L.B, Width, Color, Clip));
          {
            QPainter P(&Theirs);
            P.setRenderHint(QPainter::Antialiasing);
            P.setClipRect(Clip);
            QPen Pen(QColor::fromRgba(Color), Width);
            Pen.setCapStyle(Qt::FlatCap);
            P.setPen(Pen);
            P.drawLine(QLineF(L.A, L.B));
          }
          EXPECT_TRUE(Ours == Theirs);
        }
  // What does not cover its pixels whole is left to the painter: slants,
  // single points, coordinates between pixels, odd or broken widths,
  // translucent colours.
  struct TOther {
    const char* What;
    QPointF A, B;
    double Width;
    QRgb Color;
  };
  const TOther Others[] = {
      {"slant", {1, 1}, {9, 2}, 2, qRgb(0, 0, 0)},
      {"point", {4, 4}, {4, 4}, 2, qRgb(0, 0, 0)},
      {"between pixels", {1, 1.5}, {9, 1.5}, 2, qRgb(0, 0, 0)},
      {"odd width", {1, 5}, {9, 5}, 3, qRgb(0, 0, 0)},
      {"broken width", {1, 5}, {9, 5}, 2.5, qRgb(0, 0, 0)},
      {"one pixel", {1, 5}, {9, 5}, 1, qRgb(0, 0, 0)},
      {"translucent", {1, 5}, {9, 5}, 2, qRgba(0, 0, 0, 128)},
  };
  for (const TOther& O : Others) {
    QImage I = White();
    EXPECT_FALSE(RasterWideAxisLine(I, O.A, O.B, O.Width, O.Color, I.rect())) << O.What;
    EXPECT_TRUE(I == White()) << O.What;
  }
}

TEST(WideLineRaster, AThinOutlineAlongRowsAndColumnsAsThePainterStrokesIt)
{
  // Against the painter's own anti-aliased stroke, over a background of
  // every colour: rectangles small and large, the two halves of a bevel,
  // polylines that turn both ways, come back on themselves or run in
  // steps a pixel or two apart; the pens frames and bevels use and other
  // caps and joins; both formats; shapes that leave the image or the clip.
  struct TShape {
    const char* What;
    bool Rectangle;
    std::vector<QPointF> Points;
    bool Taken = true; // false: left to the painter (sides that overlap)
  };
  const TShape Shapes[] = {
      {"rectangle", true, {{5, 6}, {60, 40}}},
      {"small rectangle", true, {{10, 10}, {12, 11}}},
      {"one-pixel rectangle", true, {{20, 20}, {21, 21}}},
      {"rectangle past the image", true, {{-4, 3}, {90, 52}}},
      {"bevel's top and left", false, {{0, 47}, {0, 0}, {79, 0}}},
      {"bevel's bottom and right", false, {{79, 0}, {79, 47}, {-1, 47}}},
      {"inner bevel", false, {{4, 40}, {4, 4}, {70, 4}}},
      {"steps", false, {{3, 3}, {20, 3}, {20, 4}, {40, 4}, {40, 6}, {60, 6}, {60, 30}}},
      {"turning back", false, {{10, 20}, {50, 20}, {30, 20}, {30, 35}}, false},
      {"zigzag", false, {{8, 40}, {8, 10}, {11, 10}, {11, 40}, {13, 40}, {13, 12}}},
      {"a single row", false, {{2, 30}, {70, 30}}},
  };
  const auto Pen = [](Qt::PenCapStyle Cap, Qt::PenJoinStyle Join) {
    QPen P(QColor(30, 200, 90), 1);
    P.setCapStyle(Cap);
    P.setJoinStyle(Join);
    P.setMiterLimit(10);
    return P;
  };
  const QPen Pens[] = {Pen(Qt::SquareCap, Qt::SvgMiterJoin), Pen(Qt::FlatCap, Qt::SvgMiterJoin),
                       Pen(Qt::RoundCap, Qt::RoundJoin), Pen(Qt::FlatCap, Qt::BevelJoin)};
  const QRect Clips[] = {QRect(0, 0, 80, 48), QRect(7, 5, 41, 30)};
  for (const QImage::Format F : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const QRect& Clip : Clips)
      for (size_t K = 0; K < std::size(Pens); ++K)
        for (const TShape& S : Shapes) {
          SCOPED_TRACE(testing::Message() << S.What << ", pen " << K << ", format " << F << ", clip " << Clip.x());
          QImage Base(80, 48, F);
          for (int Y = 0; Y < Base.height(); ++Y)
            for (int X = 0; X < Base.width(); ++X)
              Base.setPixel(X, Y, qRgb((X * 3 + Y) & 255, 255 - ((X * 5) & 255), (Y * 7) & 255));
          QImage Ours = Base, Theirs = Base;
          ASSERT_EQ(RasterThinOutline(Ours, S.Points, S.Rectangle, Pens[K], Clip), S.Taken);
          if (!S.Taken) {
            EXPECT_TRUE(Ours == Base);
            continue;
          }
          {
            QPainter P(&Theirs);
            P.setRenderHint(QPainter::Antialiasing);
            P.setClipRect(Clip);
            P.setPen(Pens[K]);
            P.setBrush(Qt::NoBrush);
            if (S.Rectangle)
              P.drawRect(QRectF(S.Points[0], S.Points[1]));
            else
              P.drawPolyline(S.Points.data(), static_cast<int>(S.Points.size()));
          }
          EXPECT_TRUE(Ours == Theirs);
        }
  // What does not lie on whole pixels along rows and columns, or a pen
  // other than a plain opaque one pixel wide, is left to the painter.
  const QPen Plain = Pens[0];
  QPen Wide = Plain, Translucent = Plain, Dashed = Plain;
  Wide.setWidth(2);
  Translucent.setColor(QColor(30, 200, 90, 128));
  Dashed.setStyle(Qt::DashLine);
  struct TOther {
    const char* What;
    bool Rectangle;
    std::vector<QPointF> Points;
    QPen Pen;
  };
  const TOther Others[] = {
      {"slant", false, {{1, 1}, {9, 2}}, Plain},
      {"between pixels", false, {{1, 1.5}, {9, 1.5}}, Plain},
      {"rectangle between pixels", true, {{1.5, 1}, {9, 5}}, Plain},
      {"empty rectangle", true, {{4, 4}, {4, 9}}, Plain},
      {"wide pen", true, {{1, 1}, {9, 5}}, Wide},
      {"translucent pen", true, {{1, 1}, {9, 5}}, Translucent},
      {"dashed pen", false, {{1, 5}, {30, 5}}, Dashed},
  };
  for (const TOther& O : Others) {
    QImage I = White();
    EXPECT_FALSE(RasterThinOutline(I, O.Points, O.Rectangle, O.Pen, I.rect())) << O.What;
    EXPECT_TRUE(I == White()) << O.What;
  }
}
