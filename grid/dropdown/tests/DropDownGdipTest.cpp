// The clock's drawing routines on a plain bitmap: rectangular and rounded
// paths, the point-in-ellipse test, pictures with and without a colour key,
// and text laid out in a rectangle.
#include "grid/base/GDIPicture.h"
#include "grid/base/RurGDIP.h"
#include "grid/dropdown/DropDownGdip.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace DropDownGdip;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

// A white bitmap of W x H to draw on.
std::unique_ptr<TBitmap> WhiteBitmap(int32_t W, int32_t H)
{
  EnsureQtApplication();
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  B->Canvas()->Brush()->SetColor(White);
  B->Canvas()->FillRect(TRect{0, 0, W, H});
  return B;
}

TColor PixelAt(TBitmap& B, int32_t X, int32_t Y) { return B.Canvas()->Pixel(X, Y) & 0xFFFFFF; }

// A 20 x 20 picture: its left half red, its right half blue.
std::unique_ptr<TBitmap> RedBluePicture()
{
  auto P = std::make_unique<TBitmap>();
  P->SetSize(20, 20);
  P->Canvas()->Brush()->SetColor(Red);
  P->Canvas()->FillRect(TRect{0, 0, 10, 20});
  P->Canvas()->Brush()->SetColor(Blue);
  P->Canvas()->FillRect(TRect{10, 0, 20, 20});
  return P;
}

// The same picture kept as PNG file bytes.
std::unique_ptr<TGDIPPicture> RedBluePng()
{
  QImage I(20, 20, QImage::Format_RGB32);
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 20; ++X)
      I.setPixel(X, Y, X < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  I.save(&Buffer, "PNG");
  TMemoryStream S;
  S.Write(Bytes.constData(), int32_t(Bytes.size()));
  S.SetPosition(0);
  auto P = std::make_unique<TGDIPPicture>();
  P->LoadFromStream(S);
  return P;
}

// The darkest pixel's colour inside R.
TColor DarkestIn(TBitmap& B, const TRect& R)
{
  TColor Best = White;
  int Lowest = 3 * 255 + 1;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) {
      const TColor C = PixelAt(B, X, Y);
      const int Sum = int(C & 0xFF) + int((C >> 8) & 0xFF) + int((C >> 16) & 0xFF);
      if (Sum < Lowest) {
        Lowest = Sum;
        Best = C;
      }
    }
  return Best;
}

bool AnyPainted(TBitmap& B) { return DarkestIn(B, TRect{0, 0, B.Width(), B.Height()}) != White; }

} // namespace

// A rectangular path fills its whole rectangle; the rounded one leaves
// each corner clear outside its quarter circle and keeps its straight
// edges.
TEST(DropDownGdip, RectangleAndRoundedPathsFillTheirShapes)
{
  auto Square = WhiteBitmap(80, 60);
  {
    TGPGraphics G(Square->Canvas());
    const TGPSolidBrush B(MakeColor(255, 0, 0, 0));
    const auto Path = CreateGDIPRectangle(10, 10, 60, 40);
    G.FillPath(&B, Path.get());
  }
  EXPECT_EQ(PixelAt(*Square, 10, 10), 0u) << "top-left corner";
  EXPECT_EQ(PixelAt(*Square, 69, 49), 0u) << "bottom-right corner";
  EXPECT_EQ(PixelAt(*Square, 70, 50), White) << "outside";

  auto Round = WhiteBitmap(80, 60);
  {
    TGPGraphics G(Round->Canvas());
    const TGPSolidBrush B(MakeColor(255, 0, 0, 0));
    FillRoundRect(&G, &B, 10, 10, 60, 40, 10);
  }
  struct {
    int32_t X, Y;
    bool Painted;
    const char* Where;
  } const Cases[] = {
      {10, 10, false, "top-left corner"},
      {69, 10, false, "top-right corner"},
      {10, 49, false, "bottom-left corner"},
      {69, 49, false, "bottom-right corner"},
      {40, 10, true, "middle of the top edge"},
      {10, 30, true, "middle of the left edge"},
      {69, 30, true, "middle of the right edge"},
      {40, 49, true, "middle of the bottom edge"},
      {40, 30, true, "centre"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Where);
    EXPECT_EQ(PixelAt(*Round, C.X, C.Y) == 0u, C.Painted);
  }

  // The path is one closed figure whose bounds are the rectangle.
  const auto Path = CreateRoundRectangle(10, 10, 60, 40, 10);
  TGPRectF Bounds{};
  Path->GetBounds(Bounds);
  EXPECT_FLOAT_EQ(Bounds.X, 10);
  EXPECT_FLOAT_EQ(Bounds.Y, 10);
  EXPECT_FLOAT_EQ(Bounds.Width, 60);
  EXPECT_FLOAT_EQ(Bounds.Height, 40);
  const int32_t N = Path->GetPointCount();
  ASSERT_GT(N, 0);
  std::vector<uint8_t> Types(size_t(N), 0);
  Path->GetPathTypes(Types.data(), N);
  EXPECT_NE(Types.back() & 0x80, 0) << "the figure is closed";
}

// The outline of the rounded path draws its edges and not its corners.
TEST(DropDownGdip, RoundedOutlineSkipsTheCorners)
{
  auto B = WhiteBitmap(80, 60);
  {
    TGPGraphics G(B->Canvas());
    const TGPPen P(MakeColor(255, 0, 0, 0), 2);
    DrawRoundRect(&G, &P, 10, 10, 60, 40, 10);
  }
  EXPECT_NE(PixelAt(*B, 40, 10), White) << "top edge";
  EXPECT_EQ(PixelAt(*B, 40, 30), White) << "inside is not filled";
  EXPECT_EQ(PixelAt(*B, 11, 11), White) << "corner cut off";
}

TEST(DropDownGdip, PointInTheInscribedEllipse)
{
  const TRect R{0, 0, 100, 50};
  struct {
    TPoint P;
    bool Inside;
  } const Cases[] = {
      {{50, 25}, true},  {{80, 40}, true},   {{10, 25}, true},  {{50, 2}, true},   {{2, 2}, false},
      {{95, 45}, false}, {{100, 25}, false}, {{50, 50}, false}, {{-1, 25}, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.P.X << "," << C.P.Y);
    EXPECT_EQ(PtInEllipse(C.P, R), C.Inside);
  }
  EXPECT_FALSE(PtInEllipse(TPoint{0, 0}, TRect{0, 0, 0, 0})) << "an empty rectangle holds nothing";
}

// Untransparent pictures and PNG pictures keep their own size at the
// rectangle's top-left; a transparent one leaves its top-left colour clear
// and is stretched only when asked.
TEST(DropDownGdip, PicturesAtTheirSizeOrStretchedWithAColourKey)
{
  const auto Bmp = RedBluePicture();
  const auto Png = RedBluePng();
  ASSERT_FALSE(Png->Empty());
  const TRect R{10, 10, 90, 50};
  struct {
    const char* Name;
    const TGraphic* Graphic;
    bool Transparent, Stretch;
    TColor AtLeft, AtRight, Beyond;
  } const Cases[] = {
      // pixel (12, 20): the picture's left half; (25, 20): its right half
      // at its own size; (80, 20): only a stretched picture reaches it.
      {"bitmap, not transparent", Bmp.get(), false, true, Red, Blue, White},
      {"bitmap, transparent, stretched", Bmp.get(), true, true, White, White, Blue},
      {"bitmap, transparent, own size", Bmp.get(), true, false, White, Blue, White},
      {"PNG, transparent, stretch asked", Png.get(), true, true, Red, Blue, White},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = WhiteBitmap(100, 60);
    DrawGDIPImage(nullptr, B->Canvas(), R, C.Transparent, C.Stretch, C.Graphic);
    EXPECT_EQ(PixelAt(*B, 12, 20), C.AtLeft);
    EXPECT_EQ(PixelAt(*B, 25, 20), C.AtRight);
    EXPECT_EQ(PixelAt(*B, 80, 20), C.Beyond);
  }
  const TBitmap Empty;
  auto B = WhiteBitmap(100, 60);
  DrawGDIPImage(nullptr, B->Canvas(), R, true, true, &Empty);
  DrawGDIPImage(nullptr, B->Canvas(), R, true, true, nullptr);
  EXPECT_FALSE(AnyPainted(*B)) << "an empty picture draws nothing";
}

// Text in a rectangle: aligned across it at its top, drawn only when
// asked, grey when not enabled; its bounding rectangle comes back.
TEST(DropDownGdip, TextAlignedInItsRectangle)
{
  TFont Font;
  Font.SetName(QStringLiteral("DejaVu Sans"));
  Font.SetSize(12);
  Font.SetColor(Red);
  const TRect R{10, 5, 190, 45};
  const String Text = QStringLiteral("WWW");

  struct {
    TAlignment Align;
    const char* Name;
  } const Aligns[] = {{taLeftJustify, "left"}, {taRightJustify, "right"}, {taCenter, "centre"}};
  for (const TAntiAlias Rendering : {aaAntiAlias, aaClearType, aaNone}) {
    for (const auto& A : Aligns) {
      SCOPED_TRACE(testing::Message() << A.Name << " rendering " << int(Rendering));
      auto B = WhiteBitmap(200, 50);
      const TRect Box = DrawGDIPText(B->Canvas(), nullptr, A.Align, Rendering, true, true, &Font, Text, R);
      ASSERT_GT(Box.Width(), 10);
      ASSERT_GT(Box.Height(), 5);
      EXPECT_LT(Box.Width(), R.Width() / 2);
      EXPECT_NEAR(Box.Top, R.Top, 1) << "at the top";
      if (A.Align == taLeftJustify)
        EXPECT_NEAR(Box.Left, R.Left, 4);
      else if (A.Align == taRightJustify)
        EXPECT_NEAR(Box.Right, R.Right, 4);
      else
        EXPECT_NEAR((Box.Left + Box.Right) / 2.0, (R.Left + R.Right) / 2.0, 2);
      // The ink lies in the box and is in the font's colour.
      const TColor Ink = DarkestIn(*B, Box);
      EXPECT_GT(Ink & 0xFF, 0x80u) << "reddish ink";
      EXPECT_LT((Ink >> 16) & 0xFF, 0x80u);
      const TRect Outside = A.Align == taLeftJustify ? TRect{Box.Right + 2, 0, 200, 50} : TRect{0, 0, Box.Left - 2, 50};
      EXPECT_EQ(DarkestIn(*B, Outside), White) << "no ink beside the box";
    }
  }

  // Measured, not drawn.
  auto Measured = WhiteBitmap(200, 50);
  const TRect Box = DrawGDIPText(Measured->Canvas(), nullptr, taCenter, aaAntiAlias, false, true, &Font, Text, R);
  EXPECT_GT(Box.Width(), 10);
  EXPECT_FALSE(AnyPainted(*Measured));

  // Not enabled: grey, whatever the font's colour.
  for (const TAntiAlias Rendering : {aaAntiAlias, aaNone}) {
    SCOPED_TRACE(int(Rendering));
    auto Grey = WhiteBitmap(200, 50);
    DrawGDIPText(Grey->Canvas(), nullptr, taLeftJustify, Rendering, true, false, &Font, Text, R);
    const TColor Ink = DarkestIn(*Grey, TRect{0, 0, 200, 50});
    EXPECT_NE(Ink, White);
    EXPECT_EQ(Ink & 0xFF, (Ink >> 8) & 0xFF) << "red equals green";
    EXPECT_EQ(Ink & 0xFF, (Ink >> 16) & 0xFF) << "red equals blue";
    EXPECT_GE(Ink & 0xFF, 0x70u) << "grey, not black";
  }

  // Without a canvas and a surface there is nothing to measure on.
  EXPECT_EQ(DrawGDIPText(nullptr, nullptr, taCenter, aaAntiAlias, true, true, &Font, Text, R), TRect{});
}

// A family that is not installed is drawn in the fall-back family: the
// text still shows, at the width the fall-back gives it.
TEST(DropDownGdip, TextOfAMissingFamilyFallsBack)
{
  TFont Missing;
  Missing.SetName(QStringLiteral("No Such Family Here"));
  Missing.SetSize(12);
  Missing.SetColor(0);
  TFont Arial;
  Arial.Assign(&Missing);
  Arial.SetName(QStringLiteral("Arial"));
  const TRect R{0, 0, 200, 40};
  auto A = WhiteBitmap(200, 40);
  auto B = WhiteBitmap(200, 40);
  const TRect BoxMissing = DrawGDIPText(A->Canvas(), nullptr, taLeftJustify, aaAntiAlias, true, true, &Missing,
                                        QStringLiteral("Fallback"), R);
  const TRect BoxArial =
      DrawGDIPText(B->Canvas(), nullptr, taLeftJustify, aaAntiAlias, true, true, &Arial, QStringLiteral("Fallback"), R);
  EXPECT_TRUE(AnyPainted(*A));
  EXPECT_EQ(BoxMissing, BoxArial);
}

// Hot-key prefixes are shown: the "&" marks the next letter and is not
// drawn itself.
TEST(DropDownGdip, TextShowsHotKeyPrefixes)
{
  TFont Font;
  Font.SetName(QStringLiteral("DejaVu Sans"));
  Font.SetSize(12);
  const TRect R{0, 0, 300, 40};
  auto B = WhiteBitmap(300, 40);
  const TRect WithPrefix =
      DrawGDIPText(B->Canvas(), nullptr, taLeftJustify, aaAntiAlias, false, true, &Font, QStringLiteral("&Menu"), R);
  const TRect Plain =
      DrawGDIPText(B->Canvas(), nullptr, taLeftJustify, aaAntiAlias, false, true, &Font, QStringLiteral("Menu"), R);
  EXPECT_NEAR(WithPrefix.Width(), Plain.Width(), 1);
}
