// The drawing helpers: band counts and colours of gradients, the halves of
// mirrored gradients, gauges and range indicators measured pixel by pixel,
// and a golden image of the helpers side by side.
#include "grid/base/RurStyleIF.h"
#include "grid/base/rurutil.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

struct TImageCanvas {
  TImageCanvas(int32_t W, int32_t H) : Image(W, H, QImage::Format_RGB32)
  {
    EnsureQtApplication();
    Image.fill(Qt::white);
    Canvas.BindImage(&Image);
    Canvas.Font()->SetName(QStringLiteral("Arial"));
  }
  QImage Done()
  {
    Canvas.Release();
    return Image;
  }
  QImage Image;
  TCanvas Canvas;
};

} // namespace

TEST(DrawHelpers, GradientBandsAreLimitedToOnePerPixel)
{
  TImageCanvas C(50, 10);
  DrawGradient(&C.Canvas, clBlack, clWhite, 200, TRect{0, 0, 50, 10}, true);
  const QImage I = C.Done();
  // 49 steps: 50 bands, band x in grey Round(x * 255 / 49).
  for (int32_t X = 0; X < 50; ++X) {
    SCOPED_TRACE(X);
    const int32_t G = static_cast<int32_t>(std::nearbyint(X * 255.0 / 49));
    EXPECT_EQ(PixelOf(I, X, 5), RGBColor(G, G, G));
  }
}

// Band I of N over a stretch of length L (one less than the rectangle's)
// starts at floor(I * L / N), runs floor(L / N + 1) pixels (to the far edge
// at most) and has each channel From + Round(I * (To - From) / N); a band
// paints over the one before. Colours far apart and close together (runs
// of one colour), bands wider than a pixel, more steps than pixels, both
// directions, and a rectangle off the image's origin.
TEST(DrawHelpers, GradientIsEveryBandPaintedInTurn)
{
  struct TCase {
    TColor From, To;
    int32_t Steps;
    TRect R;
    bool Horizontal;
  };
  const TCase Cases[] = {
      {clBlack, clWhite, 64, TRect{0, 0, 40, 21}, false},
      {RGBColor(250, 250, 250), RGBColor(236, 236, 236), 64, TRect{3, 2, 63, 22}, false},
      {RGBColor(10, 200, 30), RGBColor(12, 190, 31), 7, TRect{0, 0, 90, 12}, true},
      {clNavy, clYellow, 5, TRect{4, 1, 60, 40}, false},
      {clWhite, clSilver, 200, TRect{0, 0, 33, 9}, true},
      {clRed, clRed, 16, TRect{2, 2, 30, 30}, false},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Steps << (K.Horizontal ? " across" : " down") << " " << K.R.Width() << "x"
                                    << K.R.Height());
    TImageCanvas C(100, 50);
    DrawGradient(&C.Canvas, K.From, K.To, K.Steps, K.R, K.Horizontal);
    const QImage Drawn = C.Done();
    QImage Expected(100, 50, QImage::Format_RGB32);
    Expected.fill(Qt::white);
    {
      QPainter P(&Expected);
      const int32_t L = (K.Horizontal ? K.R.Width() : K.R.Height()) - 1;
      const int32_t N = std::max(1, std::min(K.Steps, L));
      const int32_t Far = K.Horizontal ? K.R.Right : K.R.Bottom;
      const auto Channel = [&](int32_t From, int32_t To, int32_t I) {
        return From + static_cast<int32_t>(std::nearbyint(I * double(To - From) / N));
      };
      for (int32_t I = 0; I <= N; ++I) {
        const int32_t Start = (K.Horizontal ? K.R.Left : K.R.Top) + I * L / N;
        const int32_t End = std::min(Far, Start + L / N + 1);
        if (End <= Start)
          continue;
        const QColor Colour(Channel(GetRValue(K.From), GetRValue(K.To), I),
                            Channel(GetGValue(K.From), GetGValue(K.To), I),
                            Channel(GetBValue(K.From), GetBValue(K.To), I));
        P.fillRect(K.Horizontal ? QRect(Start, K.R.Top, End - Start, K.R.Height())
                                : QRect(K.R.Left, Start, K.R.Width(), End - Start),
                   Colour);
      }
    }
    EXPECT_TRUE(Drawn == Expected);
  }
}

TEST(DrawHelpers, GradientWithoutOneColourIsSolid)
{
  for (const auto& [From, To, Expected] : {std::tuple{clNone, clRed, clRed}, std::tuple{clBlue, clNone, clBlue}}) {
    TImageCanvas C(20, 20);
    DrawGradient(&C.Canvas, From, To, 10, TRect{0, 0, 20, 20}, false);
    const QImage I = C.Done();
    EXPECT_EQ(CountColor(I, Expected), 400);
  }
}

TEST(DrawHelpers, MirroredGradientFillsTwoHalves)
{
  TImageCanvas C(10, 40);
  DrawVistaGradient(&C.Canvas, TRect{0, 0, 10, 40}, clRed, clRed, clBlue, clBlue, true, clNone, false, true);
  const QImage I = C.Done();
  EXPECT_EQ(CountColor(I, clRed, TRect{0, 0, 10, 20}), 200);
  EXPECT_EQ(CountColor(I, clBlue, TRect{0, 20, 10, 40}), 200);
}

TEST(DrawHelpers, GaugeLevelsAndBlocks)
{
  TGaugeSettings S;
  S.Level0Color = clLime;
  S.Level1Color = clYellow;
  S.Level2Color = clFuchsia;
  S.Level3Color = clRed;
  S.BackgroundColor = clWhite;
  S.ShowGradient = false;
  struct Case {
    int32_t Position;
    TColor Level;
  };
  for (const Case& L : {Case{50, clLime}, Case{80, clYellow}, Case{99, clFuchsia}, Case{100, clRed}}) {
    SCOPED_TRACE(L.Position);
    TImageCanvas C(102, 12);
    DrawGauge(&C.Canvas, TRect{0, 0, 102, 12}, L.Position, S);
    const QImage I = C.Done();
    EXPECT_EQ(PixelOf(I, 3, 6), L.Level);
  }
  // Blocks on an inner extent of 100 at 50 %: five of 7 pixels, then one of 4.
  S.CompletionSmooth = false;
  TImageCanvas C(102, 12);
  DrawGauge(&C.Canvas, TRect{0, 0, 102, 12}, 50, S);
  const QImage I = C.Done();
  std::vector<int32_t> Runs;
  int32_t Run = 0;
  for (int32_t X = 0; X < 102; ++X) {
    if (PixelOf(I, X, 6) == clLime)
      ++Run;
    else if (Run > 0) {
      Runs.push_back(Run);
      Run = 0;
    }
  }
  EXPECT_EQ(Runs, (std::vector<int32_t>{7, 7, 7, 7, 7, 4}));

  // Stacked on an inner extent of 98 at 95 %, levels at 70 and 90: each
  // segment is its own span rounded, Round(68.6) = 69, Round(19.6) = 20 and
  // Round(4.9) = 5 pixels, one after the other from one pixel inside.
  S.Stacked = true;
  S.Level1Perc = 70;
  S.Level2Perc = 90;
  TImageCanvas K(100, 12);
  DrawGauge(&K.Canvas, TRect{0, 0, 100, 12}, 95, S);
  const QImage J = K.Done();
  std::vector<std::pair<TColor, int32_t>> Segments;
  for (int32_t X = 1; X < 99; ++X) {
    const TColor P = PixelOf(J, X, 6);
    if (Segments.empty() || Segments.back().first != P)
      Segments.emplace_back(P, 0);
    ++Segments.back().second;
  }
  EXPECT_EQ(Segments,
            (std::vector<std::pair<TColor, int32_t>>{{clLime, 69}, {clYellow, 20}, {clRed, 5}, {clWhite, 4}}));
}

// The corners of a selection band: three pixels inside each outer corner
// point in C8 (round it off), the point in C9, only at the ends drawn.
TEST(DrawHelpers, SelectionCornersAreRoundedByThreePixels)
{
  for (const int32_t Part : {int32_t(gpFull), int32_t(gpLeft), int32_t(gpRight), 3}) {
    SCOPED_TRACE(Part);
    TImageCanvas C(40, 20);
    // Working rectangle 2..29 x 2..15 (right less 1, bottom less 2).
    DrawSelectionGradient(&C.Canvas, clSilver, clNone, clNone, clNone, clGreen, clGreen, clBlue, clRed, clYellow,
                          TRect{2, 2, 30, 18}, Part);
    const QImage I = C.Done();
    const bool Left = Part == gpFull || Part == gpLeft, Right = Part == gpFull || Part == gpRight;
    for (const auto& [X, Y, DX, DY, Drawn] : {std::tuple{2, 2, 1, 1, Left}, std::tuple{2, 16, 1, -1, Left},
                                              std::tuple{29, 2, -1, 1, Right}, std::tuple{29, 16, -1, -1, Right}}) {
      SCOPED_TRACE(testing::Message() << X << "," << Y);
      EXPECT_EQ(PixelOf(I, X, Y) == clYellow, Drawn);
      EXPECT_EQ(PixelOf(I, X + DX, Y) == clRed, Drawn);
      EXPECT_EQ(PixelOf(I, X, Y + DY) == clRed, Drawn);
      EXPECT_EQ(PixelOf(I, X + DX, Y + DY) == clRed, Drawn);
    }
  }
}

// Star points: outer radii are halves in whole pixels, inner radii sixths
// of the size. On 64 x 64 the inner point at 180 degrees lies
// Round(64 / 6) = 11 below the centre (at 10 with a whole-pixel sixth), in
// the notch between the two lower arms.
TEST(DrawHelpers, StarInnerPointsLieASixthFromTheCentre)
{
  TImageCanvas C(70, 70);
  DrawShape(&C.Canvas, 0, 0, 64, 64, csStar, clYellow, clBlue);
  const QImage I = C.Done();
  EXPECT_EQ(PixelOf(I, 32, 43), clBlue);
}

TEST(DrawHelpers, RangeIndicatorClampsToItsRange)
{
  TImageCanvas C(104, 20);
  DrawRangeIndicator(&C.Canvas, TRect{0, 0, 104, 20}, -30, 10, false, clRed, clGreen);
  const QImage I = C.Done();
  // The whole left half from the inner left edge to the centre.
  EXPECT_EQ(CountColor(I, clRed, TRect{2, 10, 52, 11}), 50);
  EXPECT_EQ(CountColor(I, clRed, TRect{52, 10, 102, 11}), 0);
}

// The zigzag starts 3 pixels below the line at Top + Offset and swings
// between that line and 3 pixels below it (a 2-pixel pen adds a pixel on
// either side), from the error's first character past its last.
TEST(DrawHelpers, ErrorLinesZigzagUnderTheLineAtTheOffset)
{
  TImageCanvas C(200, 60);
  const String Text = QStringLiteral("sounding");
  const TRect R{10, 5, 190, 40};
  const int32_t Offset = 20, Line = R.Top + Offset;
  DrawErrorLines(nullptr, &C.Canvas, Text, R, Offset, 2, 3);
  const int32_t StartX = R.Left + C.Canvas.TextWidth(Text.left(2));
  const int32_t EndX = R.Left + C.Canvas.TextWidth(Text.left(5));
  const QImage I = C.Done();
  int32_t Top = 60, Bottom = -1, Leftmost = 200, Rightmost = -1;
  for (int32_t Y = 0; Y < 60; ++Y)
    for (int32_t X = 0; X < 200; ++X)
      if (PixelOf(I, X, Y) == clRed) {
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
        Leftmost = std::min(Leftmost, X);
        Rightmost = std::max(Rightmost, X);
      }
  EXPECT_GE(Top, Line - 1);
  EXPECT_LE(Top, Line + 1);
  EXPECT_GE(Bottom, Line + 2);
  EXPECT_LE(Bottom, Line + 4);
  EXPECT_LE(std::abs(Leftmost - StartX), 1);
  EXPECT_GT(Rightmost, EndX);
}

// The bar's text: the rounded position and "%" without a format; with one,
// an integer format takes Round(Round(position) / divider) (half to even)
// and any other format position / divider. Both halves of the bar are
// white and the text black, so the bar is its text on white, centred.
TEST(DrawHelpers, ProgressBarWritesItsFormattedValue)
{
  struct TCase {
    const char* Format;
    double Position, Divider;
    const char* Text;
  };
  const TCase Cases[] = {
      {"", 40.4, 1, "40%"},
      {"%d items", 7.6, 1, "8 items"},
      {"%.1f", 7.6, 1, "7.6"},
      {"%d", 7.4, 2, "4"},
      {"%.2f", 7.5, 2, "3.75"},
      {"%3d", 9, 0, "  9"},
      {"%.1f kHz", 123, 10, "12.3 kHz"},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Format);
    const TRect R{6, 4, 146, 28};
    TImageCanvas Drawn(150, 32);
    Drawn.Canvas.Font()->SetColor(clBlack);
    DrawProgressLin(&Drawn.Canvas, R, clWhite, clBlack, clWhite, clBlack, K.Position, 0, 0, 0, 10, K.Divider,
                    QString::fromLatin1(K.Format), clNone, false);
    TImageCanvas Expected(150, 32);
    Expected.Canvas.Font()->SetColor(clBlack);
    const String Text = QString::fromLatin1(K.Text);
    const TPoint Size = Expected.Canvas.TextExtent(Text);
    Expected.Canvas.SetBkMode(TRANSPARENT);
    Expected.Canvas.TextOut(R.Left + (R.Width() - Size.X) / 2, R.Top + (R.Height() - Size.Y) / 2, Text);
    EXPECT_TRUE(Drawn.Done() == Expected.Done());
  }
}

TEST(DrawHelpers, ColourArithmetic)
{
  EXPECT_EQ(DarkenColor(RGBColor(200, 101, 3)), RGBColor(100, 50, 1));
  EXPECT_EQ(ChangeColorPerc(RGBColor(200, 100, 0), -10), RGBColor(180, 90, 0));
  EXPECT_EQ(GradientAt(clBlack, clWhite, 0, 100, 50), RGBColor(128, 128, 128));
  EXPECT_EQ(GradientAt(clRed, clNone, 0, 100, 50), clRed);
}

TEST(DrawHelpers, GoldenHelpers)
{
  TImageCanvas C(300, 170);
  TCanvas* K = &C.Canvas;
  DrawGradient(K, clWhite, clNavy, 64, TRect{4, 4, 104, 24}, true);
  DrawVistaGradient(K, TRect{108, 4, 208, 24}, 0x00FDF8F1, 0x00FCEFD5, 0x00FDDE99, 0x00FCEDCB, true, clGray, false,
                    true);
  DrawSelectionGradient(K, 0x00D7FFFD, 0x0058D4FC, 0x0058D4FC, 0x00B3F1FC, 0x00F4FEFF, 0x00CAF8FF, 0x008DD7D3,
                        0x00C3D9DF, clWhite, TRect{212, 4, 296, 28}, gpFull);
  DrawProgressLin(K, TRect{4, 32, 144, 52}, clTeal, clWhite, clWhite, clBlack, 40, 0, 0, 0, 100, 1, String(), clGray,
                  false);
  DrawProgressLin(K, TRect{150, 32, 296, 52}, clTeal, clWhite, clWhite, clBlack, 7.6, 0, 0, 0, 10, 1,
                  QStringLiteral("%d items"), clGray, false);
  TGaugeSettings S;
  S.Level0Color = 0x0000FF00;
  S.Level0ColorTo = 0x00E1FFE1;
  S.Level1Color = 0x0000FFFF;
  S.Level1ColorTo = 0x00CAFFFF;
  S.Level2Color = 0x0053A9FF;
  S.Level2ColorTo = 0x00A8D3FF;
  S.Level3Color = 0x000000FF;
  S.Level3ColorTo = 0x00CACAFF;
  S.BackgroundColor = clWhite;
  S.ShowBorder = true;
  S.BorderColor = clBlack;
  S.ShowGradient = true;
  S.ShowPercentage = true;
  S.Font = K->Font();
  S.FontColor = clBlack;
  DrawGauge(K, TRect{4, 58, 144, 76}, 80, S);
  S.Stacked = true;
  DrawGauge(K, TRect{150, 58, 296, 76}, 95, S);
  DrawProgressPie(K, TRect{4, 82, 24, 102}, clRed, 30, false);
  DrawRangeIndicator(K, TRect{30, 82, 130, 102}, 4, 10, true, clRed, clGreen);
  int32_t X = 136;
  for (TCellShape Shape : {csCircle, csTriangleUp, csDiamond, csStar, csArrowRight, csRoundRect, csHalfStar}) {
    DrawShape(K, X, 82, 20, 20, Shape, clYellow, clBlack);
    X += 23;
  }
  const TColorTones Tones{};
  DrawButton(K, TRect{4, 110, 84, 134}, cdsClassic, csNormal, Tones, false, QStringLiteral("Run"));
  DrawButton(K, TRect{88, 110, 168, 134}, cdsFlat, csDown, Tones, false, QStringLiteral("Set"));
  DrawComboButton(K, TRect{172, 110, 232, 130}, cdsClassic, csNormal, Tones, 1.0);
  DrawSpinButtons(K, TRect{236, 110, 296, 130}, cdsClassic, csNormal, Tones);
  DrawTriangle(K, 10, 145, clBlack);
  K->Font()->SetColor(clBlack);
  K->TextOut(20, 140, QStringLiteral("error"));
  DrawErrorLines(nullptr, K, QStringLiteral("error"), TRect{20, 140, 120, 156}, 10, 1, 3);
  EXPECT_GOLDEN(C.Done(), QStringLiteral("draw_helpers"), 16, 60);
}
