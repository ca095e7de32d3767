// The canvas on an image: rectangles whose numbers reach the ends of the
// integer range (a stray size from markup or a file) draw what lies on the
// device and measure without wrapping round.
#include "platform/tests/GoldenImage.h"
#include "platform/tests/DrawingPage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t Most = std::numeric_limits<int32_t>::max();
constexpr int32_t Least = std::numeric_limits<int32_t>::min();

int32_t Inked(const QImage& I, const TRect& R)
{
  return (R.Right - R.Left) * (R.Bottom - R.Top) - CountColor(I, clWhite, R);
}

} // namespace

TEST(Canvas, FillsRectanglesReachingTheEndsOfTheIntegerRange)
{
  const struct {
    const char* Name;
    TRect R;
    TRect Filled; // on the 100 x 50 image
  } Cases[] = {
      {"whole width", TRect{Least, 10, Most, 20}, TRect{0, 10, 100, 20}},
      {"whole height", TRect{30, Least, 40, Most}, TRect{30, 0, 40, 50}},
      {"from far left", TRect{Least, 0, 20, 50}, TRect{0, 0, 20, 50}},
      {"to far right", TRect{80, 5, Most, 15}, TRect{80, 5, 100, 15}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDrawingPage P(100, 50);
    P.Canvas.Brush()->SetColor(clRed);
    P.Canvas.FillRect(C.R);
    const QImage I = P.Done();
    const int32_t Area = (C.Filled.Right - C.Filled.Left) * (C.Filled.Bottom - C.Filled.Top);
    EXPECT_EQ(CountColor(I, clRed, C.Filled), Area);
    EXPECT_EQ(CountColor(I, clRed), Area);
  }
}

TEST(Canvas, DrawsAndMeasuresTextInRectanglesReachingTheEndsOfTheIntegerRange)
{
  // Right-aligned at x = 100 of a rectangle from the far left: the text ends
  // at the rectangle's right edge, as it would from x = 0.
  for (const int32_t Left : {0, -1000000, Least}) {
    SCOPED_TRACE(Left);
    TDrawingPage P(200, 30);
    P.Canvas.Brush()->SetStyle(bsClear);
    TRect R{Left, 0, 100, 30};
    P.Canvas.DrawText(QStringLiteral("Wm"), R, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const QImage I = P.Done();
    EXPECT_GT(Inked(I, TRect{80, 0, 100, 30}), 0);
    EXPECT_EQ(Inked(I, TRect{0, 0, 60, 30}), 0);
    EXPECT_EQ(Inked(I, TRect{101, 0, 200, 30}), 0);
  }
  // Measured at the far right and bottom: the size stays the text's own,
  // cut where the integer range ends.
  TDrawingPage P(10, 10);
  TRect Near{0, 0, 0, 0};
  P.Canvas.DrawText(QStringLiteral("Wm"), Near, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ASSERT_GT(Near.Right, 0);
  TRect Far{Most - 5, Most - 5, Most, Most};
  P.Canvas.DrawText(QStringLiteral("Wm"), Far, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Far.Left, Most - 5);
  EXPECT_EQ(Far.Right, Most);
  EXPECT_EQ(Far.Bottom, Most);
  TRect Low{Least, Least, 0, 0};
  P.Canvas.DrawText(QStringLiteral("Wm"), Low, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(Low.Right - Low.Left, Near.Right);
  EXPECT_EQ(Low.Bottom - Low.Top, Near.Bottom);
}
