/*
 * Reads pixels out of Qt images for the drawing tests and compares a picture with a stored PNG.
 * Images to be compared are first brought to 32-bit RGB, so their source format and alpha play no
 * part. CompareGolden reports through its string: empty is a pass, text is the failure message
 * EXPECT_GOLDEN prints. Two environment variables steer it, one naming the data directory, the
 * other switching from comparing to writing.
 */
#include "platform/tests/GoldenImage.h"

#include "platform/Colors.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// X and Y must lie inside the image. Going through RGBColor gives a TColor that can be compared
// with colour constants; alpha is dropped.
TColor PixelOf(const QImage& Image, int32_t X, int32_t Y)
{
  const QRgb P = Image.pixel(X, Y);
  return RGBColor(qRed(P), qGreen(P), qBlue(P));
}

std::pair<QImage, QImage> ShownAndFresh(QWidget* Window, QRect Part)
{
  if (Part.isEmpty())
    Part = Window->rect();
  // Braced initialisers run left to right, so the screen is read before grab() renders the widget
  // anew.
  return {QGuiApplication::primaryScreen()
              ->grabWindow(Window->winId())
              .toImage()
              .convertToFormat(QImage::Format_RGB32)
              .copy(Part),
          Window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(Part)};
}

int32_t CountColor(const QImage& Image, TColor C, const TRect& R)
{
  // Right and Bottom are exclusive. A rectangle passed in is not clipped, so it has to fit the
  // image.
  const TRect Area = R.IsEmpty() ? TRect{0, 0, Image.width(), Image.height()} : R;
  int32_t N = 0;
  for (int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (int32_t x = Area.Left; x < Area.Right; ++x)
      if (PixelOf(Image, x, y) == (C & 0xFFFFFF))
        ++N;
  return N;
}

int32_t CountColouredPixels(const QImage& Image)
{
  int32_t N = 0;
  for (int32_t y = 0; y < Image.height(); ++y)
    for (int32_t x = 0; x < Image.width(); ++x) {
      const QRgb P = Image.pixel(x, y);
      // A pixel adds 1 at most: (120, 122, 120) still passes as grey, (120, 123, 120) counts.
      N += std::abs(qRed(P) - qGreen(P)) > 2 || std::abs(qGreen(P) - qBlue(P)) > 2 ? 1 : 0;
    }
  return N;
}

QString CompareGolden(const QImage& Image, const QString& Name, int Tolerance, int MaxDiffPixels)
{
  const char* Dir = std::getenv("FATHOMIX_TEST_DATA");
  if (!Dir)
    return QStringLiteral("FATHOMIX_TEST_DATA is not set");
  const QString Path = QDir(QString::fromLocal8Bit(Dir)).filePath(Name + QStringLiteral(".png"));
  const QImage Got = Image.convertToFormat(QImage::Format_RGB32);
  const char* Regen = std::getenv("FATHOMIX_REGENERATE_GOLDEN");
  // Only the exact value "1" regenerates. This path returns success without comparing anything.
  if (Regen && QByteArray(Regen) == "1") {
    if (!Got.save(Path, "PNG"))
      return QStringLiteral("cannot write ") + Path;
    return QString();
  }
  QImage Want;
  if (!Want.load(Path))
    return QStringLiteral("no golden image ") + Path + QStringLiteral(" (run with FATHOMIX_REGENERATE_GOLDEN=1)");
  Want = Want.convertToFormat(QImage::Format_RGB32);
  // The loop below uses Got's size to index both images, so unequal sizes must end here.
  if (Want.size() != Got.size())
    return QStringLiteral("size %1x%2, golden %3x%4")
        .arg(Got.width())
        .arg(Got.height())
        .arg(Want.width())
        .arg(Want.height());
  int Diff = 0;
  QString First;
  for (int y = 0; y < Got.height(); ++y)
    for (int x = 0; x < Got.width(); ++x) {
      const QRgb A = Got.pixel(x, y), B = Want.pixel(x, y);
      // The limit itself passes: with a tolerance of 8, a channel off by 8 is accepted and one off
      // by 9 makes the pixel differ.
      if (std::abs(qRed(A) - qRed(B)) > Tolerance || std::abs(qGreen(A) - qGreen(B)) > Tolerance ||
          std::abs(qBlue(A) - qBlue(B)) > Tolerance) {
        if (Diff == 0)
          First = QStringLiteral("first at (%1, %2): %3 instead of %4")
                      .arg(x)
                      .arg(y)
                      .arg(A & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                      .arg(B & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        ++Diff;
      }
    }
  if (Diff > MaxDiffPixels) {
    Got.save(QDir::temp().filePath(Name + QStringLiteral("-actual.png")), "PNG");
    return QStringLiteral("%1 pixels differ (allowed %2); %3; actual written to %4")
        .arg(Diff)
        .arg(MaxDiffPixels)
        .arg(First)
        .arg(QDir::temp().filePath(Name + QStringLiteral("-actual.png")));
  }
  return QString();
}
