/*
 * Converts colours and fonts between this layer's types and Qt's, and writes a text colour into a
 * palette.
 */
#include "platform/QtConvert.h"

#include "platform/FontFamilies.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

QColor ToQColor(TColor C)
{
  // Resolved to plain RGB first: the channel macros only pick bytes out of the value, and a system
  // colour constant holds no channels.
  const TColor R = ColorToRGB(C);
  return QColor(GetRValue(R), GetGValue(R), GetBValue(R));
}

TColor FromQColor(const QColor& C) { return RGBColor(C.red(), C.green(), C.blue()); }

QFont ToQFont(const TLogFont& LogFont)
{
  QFont F(FontFamilyFor(LogFont.FaceName));
  int32_t Px = LogFont.Height < 0 ? -LogFont.Height : LogFont.Height;
  // Height 0 names no size and takes 16 pixels, since setPixelSize needs a size above 0.
  if (Px == 0)
    Px = 16;
  F.setPixelSize(Px);
  if (LogFont.Height > 0) {
    // A positive height is the cell height: scale the character height so
    // that ascent and descent together make it.
    QFontMetrics M(F);
    const int Cell = M.ascent() + M.descent();
    // Example: height 20 in a font that measures 24 at 20 pixels gives 20 * 20 / 24, rounded to 17
    // pixels, whose cell is about 20.
    if (Cell > 0)
      F.setPixelSize(std::max(1, static_cast<int>(std::lround(double(Px) * Px / Cell))));
  }
  // Weights fall into two classes: 600 and above is bold, the rest normal.
  F.setWeight(LogFont.Weight >= 600 ? QFont::Bold : QFont::Normal);
  F.setItalic(LogFont.Italic);
  F.setUnderline(LogFont.Underline);
  F.setStrikeOut(LogFont.StrikeOut);
  F.setKerning(false);
  if (LogFont.Quality == NONANTIALIASED_QUALITY)
    F.setStyleStrategy(QFont::NoAntialias);
  else if (LogFont.Quality == ANTIALIASED_QUALITY || LogFont.Quality == CLEARTYPE_QUALITY)
    F.setStyleStrategy(QFont::PreferAntialias);
  return F;
}

QFont ToQFont(const TFont& F) { return ToQFont(TLogFont::FromFont(F)); }

TFontStyles FontStylesOf(const QFont& F)
{
  TFontStyles Style = 0;
  if (F.bold())
    Style |= FontStyleBit(fsBold);
  if (F.italic())
    Style |= FontStyleBit(fsItalic);
  if (F.underline())
    Style |= FontStyleBit(fsUnderline);
  if (F.strikeOut())
    Style |= FontStyleBit(fsStrikeOut);
  return Style;
}

void SetEnabledTextColor(QPalette& P, QPalette::ColorRole Role, TColor C)
{
  const QColor Q = ToQColor(C);
  P.setColor(QPalette::Active, Role, Q);
  P.setColor(QPalette::Inactive, Role, Q);
}
