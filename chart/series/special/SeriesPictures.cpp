#include "chart/series/special/SeriesPictures.h"

#include "platform/Bitmap.h"
#include "platform/Resources.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace SeriesPicturesDetail {

QByteArray PngOf(const QImage& Image)
{
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Image.save(&Buffer, "PNG");
  return Bytes;
}

// On white, the colour a transparent drawing leaves out (its corner pixel).
QImage Blank(int W, int H)
{
  QImage I(W, H, QImage::Format_RGB32);
  I.fill(Qt::white);
  return I;
}

// A green banknote with a coin in its middle, 32 x 16.
QByteArray Money()
{
  QImage I = Blank(32, 16);
  QPainter P(&I);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QColor(0, 90, 0));
  P.setBrush(QColor(110, 190, 110));
  P.drawRect(QRectF(0.5, 1.5, 31, 13));
  P.setBrush(QColor(230, 200, 60));
  P.drawEllipse(QRectF(11.5, 3.5, 9, 9));
  P.setPen(QColor(0, 90, 0));
  P.drawLine(QPointF(3, 5), QPointF(8, 5));
  P.drawLine(QPointF(24, 11), QPointF(29, 11));
  return PngOf(I);
}

// A blue ball with a highlight, 16 x 16.
QByteArray DefaultImage()
{
  QImage I = Blank(16, 16);
  QPainter P(&I);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QColor(0, 0, 120));
  P.setBrush(QColor(40, 90, 220));
  P.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(200, 220, 255));
  P.drawEllipse(QRectF(4.5, 4, 4, 3));
  return PngOf(I);
}

// A yellow face: Mouth 1 smiles, -1 frowns, 0 is straight.
QByteArray Face(int Mouth)
{
  QImage I = Blank(16, 16);
  QPainter P(&I);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QColor(120, 80, 0));
  P.setBrush(QColor(255, 220, 40));
  P.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  P.setBrush(QColor(60, 40, 0));
  P.drawEllipse(QRectF(4.5, 4.5, 2, 2));
  P.drawEllipse(QRectF(9.5, 4.5, 2, 2));
  P.setBrush(Qt::NoBrush);
  QPainterPath M;
  M.moveTo(4.5, 10.5 - Mouth);
  M.quadTo(8, 10.5 + 3 * Mouth, 11.5, 10.5 - Mouth);
  P.drawPath(M);
  return PngOf(I);
}

// A hand-shaped pointer: up (green), down (red) or right (grey).
QByteArray Hand(int Direction)
{
  QImage I = Blank(16, 16);
  QPainter P(&I);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor Fill = Direction > 0 ? QColor(40, 170, 60) : Direction < 0 ? QColor(210, 50, 40) : QColor(150, 150, 150);
  P.setPen(Fill.darker(160));
  P.setBrush(Fill);
  QPainterPath H;
  // A pointing finger over a closed fist, drawn pointing up.
  H.addRoundedRect(QRectF(3.5, 8.5, 9, 6.5), 2, 2);
  H.addRoundedRect(QRectF(6.5, 1.5, 3, 8), 1.5, 1.5);
  H.setFillRule(Qt::WindingFill);
  P.translate(8, 8);
  P.rotate(Direction > 0 ? 0 : Direction < 0 ? 180 : 90);
  P.translate(-8, -8);
  P.drawPath(H.simplified());
  return PngOf(I);
}

QByteArray EqualSmile() { return Face(0); }
QByteArray GreaterSmile() { return Face(1); }
QByteArray LowerSmile() { return Face(-1); }
QByteArray EqualHand() { return Hand(0); }
QByteArray GreaterHand() { return Hand(1); }
QByteArray LowerHand() { return Hand(-1); }

const bool PicturesRegistered = [] {
  const struct {
    const char* Name;
    TResourceMaker Make;
  } Pictures[] = {
      {"ZuzMoney", Money},
      {"ZuzDefaultImage", DefaultImage},
      {"ZuzEqualSmile", EqualSmile},
      {"ZuzGreaterSmile", GreaterSmile},
      {"ZuzLowerSmile", LowerSmile},
      {"ZuzEqualHand", EqualHand},
      {"ZuzGreaterHand", GreaterHand},
      {"ZuzLowerHand", LowerHand},
  };
  for (const auto& Picture : Pictures)
    RegisterResource("BITMAP", QString::fromLatin1(Picture.Name), Picture.Make);
  return true;
}();

} // namespace SeriesPicturesDetail

void LoadBitmapFromResourceName(TBitmap* ABitmap, const String& Name)
{
  // The registration above must run before the first picture is asked for,
  // whatever the order in which the units start.
  (void)SeriesPicturesDetail::PicturesRegistered;
  const std::optional<QByteArray> Data = FindResourceData("BITMAP", Name);
  if (!Data)
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(Name));
  TBytesStream S(*Data);
  ABitmap->LoadFromStream(S);
}
