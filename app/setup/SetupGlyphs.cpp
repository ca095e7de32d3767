/*
 * Paints one of three button pictures into an off-screen image and hands that image to the
 * caller's bitmap. DrawSetupGlyph fills the background, sets smoothing and scale, then picks one
 * helper by glyph. The helpers set their own pen and brush, so none depends on earlier painter
 * state.
 */
#include "app/setup/SetupGlyphs.h"

#include "platform/Bitmap.h"
#include "platform/Colors.h"
#include "platform/QtConvert.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn on a 32-unit square, scaled to the size asked for.
void DrawInterrupt(QPainter& P)
{
  P.setPen(QPen(QColor(120, 70, 0), 1.5));
  P.setBrush(QColor(250, 176, 30));
  P.drawEllipse(QRectF(2.5, 2.5, 27, 27));
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(60, 40, 10));
  P.drawRoundedRect(QRectF(10, 9, 4.5, 14), 1, 1);
  P.drawRoundedRect(QRectF(17.5, 9, 4.5, 14), 1, 1);
}

void DrawSet(QPainter& P)
{
  QPainterPath Tick;
  Tick.moveTo(5, 17);
  Tick.lineTo(13, 25);
  Tick.lineTo(27, 8);
  P.setBrush(Qt::NoBrush);
  P.setPen(QPen(QColor(20, 90, 20), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.drawPath(Tick);
  // The same path again, narrower: the dark stroke below stays visible as a rim of (7 - 4) / 2 =
  // 1.5 units.
  P.setPen(QPen(QColor(60, 190, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  P.drawPath(Tick);
}

void DrawRun(QPainter& P)
{
  P.setPen(QPen(QColor(20, 20, 20), 1));
  P.setBrush(QColor(55, 55, 60));
  P.drawRoundedRect(QRectF(9.5, 1.5, 13, 29), 3, 3);
  const struct {
    double Y;
    QColor Colour;
  } Lamps[] = {{3.5, QColor(90, 30, 30)}, {12, QColor(90, 75, 20)}, {20.5, QColor(40, 230, 60)}};
  P.setPen(Qt::NoPen);
  for (const auto& L : Lamps) {
    P.setBrush(L.Colour);
    P.drawEllipse(QRectF(12, L.Y, 8, 8));
  }
}

} // namespace

void DrawSetupGlyph(TSetupGlyph Glyph, TBitmap& Into, int32_t Size)
{
  QImage Image(Size, Size, QImage::Format_RGB32);
  Image.fill(ToQColor(clBtnFace));
  {
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    // Dividing by 32.0 keeps the fraction: a Size of 16 scales by 0.5, where whole-number division
    // would give 0.
    P.scale(Size / 32.0, Size / 32.0);
    switch (Glyph) {
    case TSetupGlyph::Interrupt:
      DrawInterrupt(P);
      break;
    case TSetupGlyph::Set:
      DrawSet(P);
      break;
    case TSetupGlyph::Run:
      DrawRun(P);
      break;
    }
  }
  Into.SetImage(Image);
}
