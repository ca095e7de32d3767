#pragma once
// Pixel helpers and the golden-image comparison the drawing tests share.
#include "platform/GraphicsTypes.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <utility>

class QWidget;

// Pixels of Image equal to C (RGB only) inside the rectangle (whole image
// when empty).
int32_t CountColor(const QImage& Image, TColor C, const TRect& R = TRect{});
TColor PixelOf(const QImage& Image, int32_t X, int32_t Y);
// Pixels whose channels differ by more than 2 from one another: what is not
// grey (a grey-scale picture has none).
int32_t CountColouredPixels(const QImage& Image);

// What the window last flushed (the offscreen screen hands that back) and
// what a fresh paint of it shows, both cut to Part (window coordinates;
// empty: the whole window). Equal once every paint asked for has reached
// the screen.
std::pair<QImage, QImage> ShownAndFresh(QWidget* Window, QRect Part = QRect());

// Compares Image with tests/data/<Name>.png: passes when at most
// MaxDiffPixels pixels differ by more than Tolerance in any channel. With
// FATHOMIX_REGENERATE_GOLDEN=1 in the environment the file is written
// instead. Returns an empty string on success, else what differs.
QString CompareGolden(const QImage& Image, const QString& Name, int Tolerance = 8, int MaxDiffPixels = 0);
#define EXPECT_GOLDEN(...)                                                                                             \
  do {                                                                                                                 \
    const QString GoldenMessage = CompareGolden(__VA_ARGS__);                                                          \
    EXPECT_TRUE(GoldenMessage.isEmpty()) << GoldenMessage.toStdString();                                               \
  } while (false)
