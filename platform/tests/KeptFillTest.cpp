// Kept gradient fills: whatever the fills before, each gives the painter's
// own pixels, over any background.
#include "platform/KeptFill.h"

#include <QBrush>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRect>
#include <QTransform>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fills an opaque picture whose green depends on Seed at every pixel: at (0, 0) seed 1 gives 254
// and seed 2 gives 253. Backgrounds of two fills therefore differ everywhere.
QImage Patterned(QImage::Format F, int Seed)
{
  QImage I(64, 48, F);
  for (int Y = 0; Y < I.height(); ++Y)
    for (int X = 0; X < I.width(); ++X)
      I.setPixel(X, Y, qRgb((X * 3 + Y * Seed) & 255, 255 - ((X * 5 + Seed) & 255), (Y * 7) & 255));
  return I;
}

// The gradient is fixed to y from 0 to 48 in the painter's coordinates, not to the filled
// rectangle. A rectangle starting at y = 6 begins part of the way through the colours.
QBrush Vertical(QColor From, QColor To)
{
  QLinearGradient G(0, 0, 0, 48);
  G.setColorAt(0, From);
  G.setColorAt(1, To);
  return QBrush(G);
}

// One fill with the painter state it runs under. Each field is something that can change the
// resulting pixels.
struct TFill {
  const char* What;
  QBrush Brush;
  QRectF Rect;
  QTransform Transform;
  std::optional<QRect> Clip; // set on the painter as well; nullopt: a clip path
  QImage::Format Format;
  bool Smooth;
};

} // namespace

TEST(KeptFill, EveryFillGivesThePaintersPixels)
{
  const QBrush Back = Vertical(QColor(0xE0, 0xA8, 0x99), QColor(0x80, 0xFF, 0xFF));
  // Differs from Back by a single step of blue in the end colour, so even the smallest difference
  // must count as another fill.
  const QBrush Other = Vertical(QColor(0xE0, 0xA8, 0x99), QColor(0x80, 0xFF, 0xFE));
  QRadialGradient Round(30, 20, 25);
  Round.setColorAt(0, Qt::yellow);
  Round.setColorAt(1, Qt::darkBlue);
  // Lets the background through more and more towards the bottom, so pixels kept with an older
  // background under them would show.
  const QBrush Translucent = Vertical(QColor(255, 0, 0, 255), QColor(0, 0, 255, 128));
  const QRect All(0, 0, 64, 48);
  const auto RGB = QImage::Format_RGB32;
  const auto ARGB = QImage::Format_ARGB32_Premultiplied;
  // In turn on one thread: a fill like one before it takes the kept
  // pixels, one that differs in any respect must not.
  const TFill Fills[] = {
      {"back", Back, QRectF(0, 0, 64, 48), QTransform(), All, RGB, true},
      {"back again", Back, QRectF(0, 0, 64, 48), QTransform(), All, RGB, true},
      {"another colour", Other, QRectF(0, 0, 64, 48), QTransform(), All, RGB, true},
      {"back once more", Back, QRectF(0, 0, 64, 48), QTransform(), All, RGB, true},
      {"moved rectangle", Back, QRectF(1, 0, 64, 48), QTransform(), All, RGB, true},
      {"smaller rectangle", Back, QRectF(4, 6, 40, 30), QTransform(), All, RGB, true},
      {"moved by the transform", Back, QRectF(0, 0, 40, 30), QTransform::fromTranslate(4, 6), All, RGB, true},
      {"moved again", Back, QRectF(0, 0, 40, 30), QTransform::fromTranslate(5, 6), All, RGB, true},
      {"clipped", Back, QRectF(0, 0, 64, 48), QTransform(), QRect(10, 5, 20, 30), RGB, true},
      {"clipped elsewhere", Back, QRectF(0, 0, 64, 48), QTransform(), QRect(11, 5, 20, 30), RGB, true},
      {"premultiplied", Back, QRectF(0, 0, 64, 48), QTransform(), All, ARGB, true},
      {"not smoothed", Back, QRectF(0, 0, 64, 48), QTransform(), All, RGB, false},
      {"radial", QBrush(Round), QRectF(2, 3, 50, 40), QTransform(), All, RGB, true},
      {"radial again", QBrush(Round), QRectF(2, 3, 50, 40), QTransform(), All, ARGB, true},
      {"between pixels", Back, QRectF(2.5, 3.25, 50, 40), QTransform(), All, RGB, true},
      {"between pixels again", Back, QRectF(2.5, 3.25, 50, 40), QTransform(), All, RGB, true},
      {"scaled", Back, QRectF(0, 0, 32, 24), QTransform::fromScale(2, 2), All, RGB, true},
      {"scaled again", Back, QRectF(0, 0, 32, 24), QTransform::fromScale(2, 2), All, RGB, true},
      {"translucent", Translucent, QRectF(0, 0, 64, 48), QTransform(), All, ARGB, true},
      {"translucent again", Translucent, QRectF(0, 0, 64, 48), QTransform(), All, ARGB, true},
      {"clip path", Back, QRectF(0, 0, 64, 48), QTransform(), std::nullopt, RGB, true},
      {"back at last", Back, QRectF(0, 0, 64, 48), QTransform(), All, RGB, true},
  };
  int Seed = 1;
  for (const TFill& F : Fills) {
    SCOPED_TRACE(F.What);
    // Each fill over a background of its own: kept pixels that still
    // showed the one before would differ.
    const QImage Base = Patterned(F.Format, Seed++);
    QImage Ours = Base, Theirs = Base;
    // Gives both painters the same state. The clip is set before the transform so that it stays in
    // image pixels; after a translation by (4, 6) the clip would move along with the rectangle.
    const auto Prepare = [&](QPainter& P) {
      P.setRenderHint(QPainter::Antialiasing, F.Smooth);
      if (F.Clip) {
        P.setClipRect(*F.Clip);
      } else {
        QPainterPath Path;
        Path.addEllipse(QRectF(4, 4, 50, 36));
        P.setClipPath(Path);
      }
      P.setTransform(F.Transform);
    };
    {
      QPainter P(&Ours);
      Prepare(P);
      // The clip passed here repeats the one set on the painter, and nullopt stands for the
      // ellipse path.
      FillRectKept(P, F.Rect, F.Brush, F.Clip);
    }
    {
      QPainter P(&Theirs);
      Prepare(P);
      P.fillRect(F.Rect, F.Brush);
    }
    // Compares every pixel with no tolerance. Both painters have gone out of scope by now, so
    // their drawing is finished.
    EXPECT_TRUE(Ours == Theirs);
    // Two fills that drew nothing would be equal as well, so the picture must also have changed.
    EXPECT_FALSE(Ours == Base);
  }
}
