// Labels of digits laid out without the shaping engine: they must measure
// and draw exactly as the painter's own layout does, in every font the
// charts use, and anything else must be left to the engine.
#include "platform/tests/QtTestApp.h"

#include "platform/DigitText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// One TDigitText and one QFontMetricsF are built from the same font and the same image, so widths
// and pixels are compared for one device resolution.
TEST(DigitText, MeasuresAndDrawsAsThePainterDoes)
{
  EnsureQtApplication();
  const struct {
    const char* Family;
    int Points;
    bool Bold;
  } Fonts[] = {{"Arial", 8, false}, {"Arial", 10, true}, {"Times New Roman", 9, false}, {"Courier New", 8, false}};
  const QString Texts[] = {QStringLiteral("0"),          QStringLiteral("-1,234.567"), QStringLiteral("11:38:05"),
                           QStringLiteral("11/12/2026"), QStringLiteral("1.5e-07"),    QStringLiteral("(12.5 %)"),
                           QStringLiteral("+0.00; 7"),   QStringLiteral("1111 7777")};
  // Here starts as a shared copy of Engine; the first fill detaches it, so the two painters work
  // on separate pixels.
  QImage Engine(200, 40, QImage::Format_ARGB32_Premultiplied), Here = Engine;
  for (const auto& F : Fonts) {
    QFont Font(QString::fromLatin1(F.Family));
    Font.setPointSize(F.Points);
    Font.setBold(F.Bold);
    TDigitText Digits(Font, &Engine);
    const QFontMetricsF Metrics(Font, &Engine);
    for (const QString& T : Texts) {
      SCOPED_TRACE(std::string(F.Family) + " " + std::to_string(F.Points) + ": " + T.toStdString());
      // A refused text ends the test here, since Width and Draw are only asked for texts that
      // Takes accepts.
      ASSERT_TRUE(Digits.Takes(T));
      EXPECT_DOUBLE_EQ(Digits.Width(T), Metrics.horizontalAdvance(T));
      // The second origin lies between pixels in both directions, so rounding must agree as well
      // as the glyphs.
      for (const QPointF Origin : {QPointF(2, 20), QPointF(3.37, 21.6)}) {
        Engine.fill(Qt::white);
        Here.fill(Qt::white);
        {
          QPainter P(&Engine);
          P.setFont(Font);
          P.setPen(QColor(20, 90, 160));
          P.drawText(Origin, T);
        }
        {
          // No font is set on this painter: the font comes from Digits and only the pen from P.
          QPainter P(&Here);
          P.setPen(QColor(20, 90, 160));
          Digits.Draw(P, Origin, T);
        }
        // Image equality compares the pixels, so a single differing shade at a glyph's edge fails.
        EXPECT_TRUE(Engine == Here);
      }
    }
  }
}

TEST(DigitText, LeavesOtherTextsAndDecoratedFontsToTheEngine)
{
  EnsureQtApplication();
  QImage Device(10, 10, QImage::Format_ARGB32_Premultiplied);
  QFont Font(QStringLiteral("Arial"));
  Font.setPointSize(8);
  const TDigitText Digits(Font, &Device);
  // The null string is refused too, and "12 m" falls on its letter alone, as digits with a plain
  // space are taken above.
  for (const QString& T : {QString(), QStringLiteral("Depth"), QStringLiteral("12 m"), QStringLiteral("1\n2"),
                           QStringLiteral("\u00b0C"), QStringLiteral("12\u00a0000")})
    EXPECT_FALSE(Digits.Takes(T)) << T.toStdString();

  Font.setUnderline(true);
  EXPECT_FALSE(TDigitText(Font, &Device).Takes(QStringLiteral("12")));
  // Underline is switched off again so that the next refusal can only come from the letter
  // spacing.
  Font.setUnderline(false);
  Font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  EXPECT_FALSE(TDigitText(Font, &Device).Takes(QStringLiteral("12")));
}
