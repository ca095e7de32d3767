// The editor's bitmaps found by name: the first of two names that is
// there, and a kind's icon by its class or else its parent class.
#include "chart/editor/EditorResources.h"
#include "chart/editor/SeriesIcons.h"

#include "chart/series/LineSeries.h"
#include "chart/tools/RepaintMonitor.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Resources.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// A BMP file of a W x H picture.
QByteArray BmpOf(int W, int H)
{
  QImage Img(W, H, QImage::Format_RGB32);
  Img.fill(Qt::red);
  QByteArray Bytes;
  QBuffer B(&Bytes);
  B.open(QIODevice::WriteOnly);
  Img.save(&B, "BMP");
  return Bytes;
}

// Resources present only for one test.
class TTestResourceBitmaps {
public:
  ~TTestResourceBitmaps()
  {
    for (const String& N : FNames)
      UnregisterResource(RT_BITMAP, N);
  }
  void Add(const String& Name, const QByteArray& Data)
  {
    RegisterResource(RT_BITMAP, Name, Data);
    FNames << Name;
  }

private:
  QStringList FNames;
};

// A bitmap that shows whether a load left it alone.
struct TKeptBitmap {
  TKeptBitmap() { B.SetSize(1, 1); }
  int Width() const { return B.Width(); }
  TBitmap B;
};
} // namespace

TEST(EditorBitmaps, TheFirstNameThatIsThereIsLoaded)
{
  TTestResourceBitmaps Bitmaps;
  Bitmaps.Add(QStringLiteral("FathomTestFirst"), BmpOf(5, 4));
  Bitmaps.Add(QStringLiteral("FathomTestSecond"), BmpOf(7, 4));
  Bitmaps.Add(QStringLiteral("FathomTestDamaged"), QByteArray("BM not a picture"));
  const struct {
    const char *Name1, *Name2;
    bool Loaded;
    int Width;
  } Cases[] = {
      {"FathomTestFirst", "FathomTestSecond", true, 5},
      {"FathomTestMissing", "FathomTestSecond", true, 7},
      {"FathomTestMissing", "FathomTestAbsent", false, 1},
      // A damaged first bitmap is no reason to take the second one.
      {"FathomTestDamaged", "FathomTestSecond", false, 1},
      {"FathomTestMissing", "FathomTestDamaged", false, 1},
  };
  for (const auto& C : Cases) {
    TKeptBitmap P;
    EXPECT_EQ(ZuzLoadBitmap(&P.B, QString::fromLatin1(C.Name1), QString::fromLatin1(C.Name2)), C.Loaded)
        << C.Name1 << " " << C.Name2;
    EXPECT_EQ(P.Width(), C.Width) << C.Name1 << " " << C.Name2;
  }
}

TEST(EditorBitmaps, AKindsIconIsItsClassesOrElseItsParentsBitmap)
{
  TLineSeries Line(nullptr);
  const String Own = Line.ClassName();
  const String Parent = QStringLiteral("TCustomSeries");
  ASSERT_FALSE(FindResourceData(RT_BITMAP, Own));
  ASSERT_FALSE(FindResourceData(RT_BITMAP, Parent));
  TTestResourceBitmaps Bitmaps;
  {
    TKeptBitmap P;
    EXPECT_FALSE(ZuzGetBitmapEditor(&Line, &P.B));
    EXPECT_EQ(P.Width(), 1);
  }
  Bitmaps.Add(Parent, BmpOf(6, 6));
  {
    TKeptBitmap P;
    EXPECT_TRUE(ZuzGetBitmapEditor(&Line, &P.B));
    EXPECT_EQ(P.Width(), 6);
  }
  Bitmaps.Add(Own, BmpOf(9, 6));
  {
    TKeptBitmap P;
    EXPECT_TRUE(ZuzGetBitmapEditor(&Line, &P.B));
    EXPECT_EQ(P.Width(), 9);
  }
}

// An element's icon goes where it is asked for: its class's bitmap for any
// element, a series kind's own picture where its class has none, and
// nothing for a tool without one.
TEST(EditorBitmaps, AnElementsIconIsDrawnAtItsPlace)
{
  TLineSeries Line(nullptr);
  TRepaintMonitor Tool(nullptr);
  for (const TPersistent* E : {static_cast<const TPersistent*>(&Line), static_cast<const TPersistent*>(&Tool)}) {
    const TClassInfo* Info = ClassInfoOf(E);
    ASSERT_NE(Info, nullptr);
    ASSERT_FALSE(FindResourceData(RT_BITMAP, E->ClassName()));
    ASSERT_FALSE(FindResourceData(RT_BITMAP, Info->ClassParent()->ClassName()));
  }
  // The colours of a white 40 x 40 bitmap after the icon was drawn at
  // (10, 12).
  using TDrawn = std::vector<std::vector<TColor>>;
  const auto Draw = [](const TPersistent* E) {
    TBitmap Target(40, 40);
    Target.Canvas()->Brush()->SetColor(clWhite);
    Target.Canvas()->FillRect(TRect{0, 0, 40, 40});
    ZuzDrawBitmapEditor(Target.Canvas(), E, 10, 12);
    TDrawn D(40, std::vector<TColor>(40));
    for (int32_t X = 0; X < 40; ++X)
      for (int32_t Y = 0; Y < 40; ++Y)
        D[X][Y] = Target.Canvas()->Pixel(X, Y);
    return D;
  };
  // Whether every pixel inside the W x H rectangle at (10, 12) satisfies
  // Inside and every other one is white.
  const auto Only = [](const TDrawn& D, int32_t W, int32_t H, const std::function<bool(TColor)>& Inside) {
    bool AnyInk = false;
    for (int32_t X = 0; X < 40; ++X)
      for (int32_t Y = 0; Y < 40; ++Y) {
        const bool In = X >= 10 && X < 10 + W && Y >= 12 && Y < 12 + H;
        if (In ? !Inside(D[X][Y]) : D[X][Y] != clWhite)
          return false;
        AnyInk = AnyInk || D[X][Y] != clWhite;
      }
    return AnyInk;
  };
  const auto IsRed = [](TColor C) { return C == clRed; };
  const auto Anything = [](TColor) { return true; };

  const TDrawn White(40, std::vector<TColor>(40, clWhite));
  EXPECT_EQ(Draw(&Tool), White);
  EXPECT_EQ(Draw(nullptr), White);
  // The kind's picture: ink inside its 24 x 24 square only, not red.
  const TDrawn Kind = Draw(&Line);
  EXPECT_TRUE(Only(Kind, 24, 24, Anything));
  EXPECT_FALSE(Only(Kind, 6, 5, IsRed));

  TTestResourceBitmaps Bitmaps;
  Bitmaps.Add(Tool.ClassName(), BmpOf(6, 5));
  Bitmaps.Add(Line.ClassName(), BmpOf(6, 5));
  EXPECT_TRUE(Only(Draw(&Tool), 6, 5, IsRed));
  EXPECT_TRUE(Only(Draw(&Line), 6, 5, IsRed));
}
