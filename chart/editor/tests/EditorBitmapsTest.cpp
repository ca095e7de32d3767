// The editor's bitmaps found by name: the first of two names that is
// there, and a kind's icon by its class or else its parent class.
#include "chart/editor/EditorResources.h"

#include "chart/series/LineSeries.h"
#include "platform/Bitmap.h"
#include "platform/Resources.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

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
