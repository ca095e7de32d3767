#include "chart/canvas/ZuzCursor.h"

#include "platform/Cursors.h"
#include "platform/Resources.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <optional>

namespace {

const char* const RT_CURSOR = "CURSOR";

void PutLE16(QByteArray& D, uint16_t V)
{
  char B[2];
  qToLittleEndian(V, B);
  D.append(B, 2);
}

void PutLE32(QByteArray& D, uint32_t V)
{
  char B[4];
  qToLittleEndian(V, B);
  D.append(B, 4);
}

// The hand: a pointing finger over a closed hand, black outline, white
// inside, 32 x 32 with its hot spot at the finger tip (9, 1).
QByteArray HandCursorFile()
{
  QImage Hand(32, 32, QImage::Format_ARGB32);
  Hand.fill(Qt::transparent);
  {
    QPainter P(&Hand);
    P.setPen(QPen(Qt::black, 1));
    P.setBrush(Qt::white);
    P.drawRoundedRect(QRectF(7.5, 0.5, 4, 14), 2, 2);
    P.drawRoundedRect(QRectF(4.5, 11.5, 17, 14), 4, 4);
    P.drawLine(12, 12, 12, 16);
    P.drawLine(16, 12, 16, 16);
  }
  QByteArray Dib;
  PutLE32(Dib, 40);
  PutLE32(Dib, 32);
  PutLE32(Dib, 64);
  PutLE16(Dib, 1);
  PutLE16(Dib, 32);
  for (int I = 0; I < 6; ++I)
    PutLE32(Dib, 0);
  for (int Y = 31; Y >= 0; --Y)
    for (int X = 0; X < 32; ++X)
      PutLE32(Dib, Hand.pixel(X, Y));
  for (int Y = 31; Y >= 0; --Y) {
    uint32_t Mask = 0;
    for (int X = 0; X < 32; ++X)
      if (qAlpha(Hand.pixel(X, Y)) == 0)
        Mask |= 1u << (31 - X);
    char B[4];
    qToBigEndian(Mask, B);
    Dib.append(B, 4);
  }
  QByteArray D;
  PutLE16(D, 0);
  PutLE16(D, 2);
  PutLE16(D, 1);
  D.append(char(32)).append(char(32)).append(char(0)).append(char(0));
  PutLE16(D, 9);
  PutLE16(D, 1);
  PutLE32(D, static_cast<uint32_t>(Dib.size()));
  PutLE32(D, 22);
  return D + Dib;
}

[[maybe_unused]] const bool HandRegistered =
    RegisterResource(RT_CURSOR, QStringLiteral("ZUZ_CURSOR_HAND"), &HandCursorFile);

} // namespace

void ZuzLoadHandCursor()
{
  if (const std::optional<QByteArray> Data = FindResourceData(RT_CURSOR, QStringLiteral("ZUZ_CURSOR_HAND")))
    if (const std::optional<QCursor> C = CursorFromData(*Data))
      SetScreenCursor(crZuzHand, *C);
}
