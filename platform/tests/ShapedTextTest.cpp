// Texts drawn from their kept layouts must come out exactly as the
// painter's own drawText draws them, also after another font, text or
// colour was drawn from the same keeper.
#include "platform/tests/QtTestApp.h"

#include "platform/ShapedText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

// How the painter is set up besides its pen.
// (Under a turn or a stretch the glyph runs land a subpixel apart from
// drawText's at some origins: the keeper is not used there.)
struct TPainterSet {
  bool Smooth = true;
  Qt::LayoutDirection Direction = Qt::LayoutDirectionAuto;
  QTransform World;
  void On(QPainter& P) const
  {
    P.setRenderHint(QPainter::TextAntialiasing, Smooth);
    P.setLayoutDirection(Direction);
    P.setWorldTransform(World);
  }
};

QImage ByThePainter(const QSize& Size, const QFont& Font, const QColor& Ink, const QPointF& Origin, const QString& T,
                    const TPainterSet& Set = {})
{
  QImage I(Size, QImage::Format_RGB32);
  I.fill(QColor(200, 230, 250));
  QPainter P(&I);
  Set.On(P);
  P.setFont(Font);
  P.setPen(Ink);
  P.drawText(Origin, T);
  return I;
}

QImage FromKept(TShapedText& Kept, const QSize& Size, const QColor& Ink, const QPointF& Origin, const QString& T,
                const TPainterSet& Set = {})
{
  QImage I(Size, QImage::Format_RGB32);
  I.fill(QColor(200, 230, 250));
  QPainter P(&I);
  Set.On(P);
  P.setPen(Ink);
  Kept.Draw(P, Origin, T);
  return I;
}

} // namespace

TEST(ShapedText, DrawsAsThePainterDoes)
{
  EnsureQtApplication();
  const struct {
    const char* Family;
    int Points;
    bool Bold, Italic;
  } Fonts[] = {{"Arial", 8, false, false},
               {"Arial", 10, true, false},
               {"Times New Roman", 9, false, true},
               {"Courier New", 8, false, false}};
  // Legend entries and titles, kerned pairs, ligatures, accents and a sign
  // that no Latin font has (drawn from a fallback font).
  const QString Texts[] = {QStringLiteral("Item 1, m"),         QStringLiteral("DATE / TIME"),
                           QStringLiteral("AVTo Wa yA"),        QStringLiteral("office fifty fl"),
                           QStringLiteral("Température °C µS"), QStringLiteral("Sound velocity, m/s"),
                           QStringLiteral("x \u2192 \u221e"),   QStringLiteral(" lead and trail ")};
  const QSize Size(260, 40);
  const QColor Ink(20, 90, 160);
  const TPainterSet Sets[] = {{true, Qt::LayoutDirectionAuto, {}},
                              {false, Qt::LeftToRight, {}},
                              {true, Qt::LayoutDirectionAuto, QTransform::fromTranslate(10.5, 0.25)}};
  for (const auto& F : Fonts) {
    QFont Font(QString::fromLatin1(F.Family));
    Font.setPointSize(F.Points);
    Font.setBold(F.Bold);
    Font.setItalic(F.Italic);
    const QImage Device(Size, QImage::Format_RGB32);
    TShapedText Kept(Font, &Device);
    for (const QString& T : Texts) {
      SCOPED_TRACE(std::string(F.Family) + " " + std::to_string(F.Points) + ": " + T.toStdString());
      ASSERT_TRUE(TShapedText::Takes(T));
      // The second draw of each origin comes from the kept layout.
      for (int Again = 0; Again < 2; ++Again)
        for (const QPointF Origin : {QPointF(2, 20), QPointF(3.37, 21.6), QPointF(5.5, 24.5)})
          for (const TPainterSet& Set : Sets)
            EXPECT_TRUE(FromKept(Kept, Size, Ink, Origin, T, Set) == ByThePainter(Size, Font, Ink, Origin, T, Set))
                << Origin.x() << "," << Origin.y() << (Set.Smooth ? " smooth" : " aliased") << " direction "
                << Set.Direction << " transform type " << Set.World.type();
    }
  }
}

// The kept layouts must not stand in for another font's, another text's or
// another colour's pixels.
TEST(ShapedText, AChangedFontTextOrColourDrawsItsOwnPixels)
{
  EnsureQtApplication();
  const QSize Size(200, 40);
  const QImage Device(Size, QImage::Format_RGB32);
  const QPointF Origin(4.25, 24);
  QFont Small(QStringLiteral("Arial"));
  Small.setPointSize(8);
  QFont Large = Small;
  Large.setPointSize(11);
  TShapedText KeptSmall(Small, &Device), KeptLarge(Large, &Device);
  const QString T = QStringLiteral("Item 7, u");
  const QColor Red(200, 20, 20), Blue(20, 20, 200);

  const QImage First = FromKept(KeptSmall, Size, Red, Origin, T);
  ASSERT_TRUE(First == ByThePainter(Size, Small, Red, Origin, T));
  const struct {
    const char* What;
    QImage Drawn, Expected;
  } Cases[] = {
      {"font size", FromKept(KeptLarge, Size, Red, Origin, T), ByThePainter(Size, Large, Red, Origin, T)},
      {"text", FromKept(KeptSmall, Size, Red, Origin, QStringLiteral("Item 8, u")),
       ByThePainter(Size, Small, Red, Origin, QStringLiteral("Item 8, u"))},
      {"colour", FromKept(KeptSmall, Size, Blue, Origin, T), ByThePainter(Size, Small, Blue, Origin, T)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_FALSE(C.Drawn == First);
    EXPECT_TRUE(C.Drawn == C.Expected);
  }
}

TEST(ShapedText, KeepsOneLineTextsOnlyAndABoundedNumberOfThem)
{
  EnsureQtApplication();
  for (const QString& T :
       {QString(), QStringLiteral("a\nb"), QStringLiteral("a\tb"), QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
        QStringLiteral("12 \u0661\u0662"), QStringLiteral("a\u202eb"), QStringLiteral("x\u0001")})
    EXPECT_FALSE(TShapedText::Takes(T)) << T.toStdString();

  const QImage Device(40, 20, QImage::Format_RGB32);
  TShapedText Kept(QFont(QStringLiteral("Arial")), &Device);
  QImage Into(40, 20, QImage::Format_RGB32);
  QPainter P(&Into);
  for (qsizetype I = 0; I <= TShapedText::MaxKept; ++I)
    Kept.Draw(P, QPointF(1, 15), QString::number(I));
  EXPECT_LE(Kept.Kept(), TShapedText::MaxKept);
  EXPECT_GE(Kept.Kept(), 1);
}
