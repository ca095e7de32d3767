/*
 * Draws the editor's small bitmaps in code instead of reading them from image files. The patterns,
 * arrows, clone glyph and palette glyphs are registered under resource names during static
 * initialisation, each with a function that draws the picture and returns it as BMP bytes. The
 * loaders further down then fetch patterns and arrows by those names. Textures take another path:
 * they have no resource name, and are drawn on first request and kept in a static array.
 */
#include "chart/editor/EditorResources.h"

#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Resources.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>
#include <cmath>

namespace {

// The tiles of the pattern bitmaps, rows top to bottom, 'X' black ink.
const std::array<std::vector<const char*>, 12> PatternTiles = {{
    {".X", "XX"},
    {"X.", ".X"},
    {"..", ".X"},
    {"....", ".X..", "....", "...X"},
    {"X...", "....", "....", "...."},
    {"...X.....X.....X", "..X.X...X.X...X.", ".X...X.X...X.X..", "X.....X.....X..."},
    {".X.."},
    {".", "X", ".", "."},
    {"..X.", "...X", "X...", ".X.."},
    {".X..", "X...", "...X", "..X."},
    {".X..", "XXXX", ".X..", ".X.."},
    {".X..", "X.X.", "...X", "X.X."},
}};

QByteArray BmpOf(const QImage& Image)
{
  QByteArray Bytes;
  QBuffer B(&Bytes);
  B.open(QIODevice::WriteOnly);
  Image.save(&B, "BMP");
  return Bytes;
}

// Index is zero-based and unchecked, so it must lie within PatternTiles. Each tile's width and
// height divide 16, so the finished bitmap itself repeats without a seam. For Index 0, pixel (3,
// 2) reads row 2 % 2 = 0, column 3 % 2 = 1, which is 'X' and so black.
QByteArray PatternBmp(int32_t Index)
{
  const auto& Tile = PatternTiles[static_cast<size_t>(Index)];
  // A mono image stores colour table indices, so setPixel below takes 0 for black and 1 for white,
  // not a colour.
  QImage Image(16, 16, QImage::Format_Mono);
  Image.setColor(0, qRgb(0, 0, 0));
  Image.setColor(1, qRgb(255, 255, 255));
  const int32_t TH = static_cast<int32_t>(Tile.size());
  for (int32_t Y = 0; Y < 16; ++Y) {
    const char* Row = Tile[static_cast<size_t>(Y % TH)];
    const int32_t TW = static_cast<int32_t>(std::strlen(Row));
    for (int32_t X = 0; X < 16; ++X)
      Image.setPixel(X, Y, Row[X % TW] == 'X' ? 0 : 1);
  }
  return BmpOf(Image);
}

// A solid triangle centred on column 4, its rows 1, 3, 5 and 7 pixels wide from the tip. Up fills
// rows 2 to 5 downwards; down fills rows 6 to 3 upwards.
QByteArray ArrowBmp(bool Up)
{
  QImage Image(9, 9, QImage::Format_RGB32);
  Image.fill(qRgb(192, 192, 192));
  for (int32_t Row = 0; Row < 4; ++Row)
    for (int32_t X = 4 - Row; X <= 4 + Row; ++X)
      Image.setPixel(X, Up ? 2 + Row : 6 - Row, qRgb(0, 0, 0));
  return BmpOf(Image);
}

// Two overlapping sheets: the copy a clone button makes.
QByteArray CloneBmp()
{
  QImage Image(16, 16, QImage::Format_RGB32);
  Image.fill(qRgb(192, 192, 192));
  // The order matters: the sheet at 5 is drawn second and covers the lower right part of the one
  // at 1.
  for (const int32_t Corner : {1, 5}) {
    for (int32_t Y = Corner; Y < Corner + 10; ++Y)
      for (int32_t X = Corner; X < Corner + 9; ++X) {
        const bool Edge = Y == Corner || Y == Corner + 9 || X == Corner || X == Corner + 8;
        Image.setPixel(X, Y, Edge ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      }
  }
  return BmpOf(Image);
}

// The glyphs of the palette file buttons, on the button face: an open
// folder (load), a diskette (save), and a sheet with the red, yellow and
// green band a new palette starts from (new).
QByteArray PaletteFileBmp(char Kind)
{
  QImage Image(16, 16, QImage::Format_RGB32);
  Image.fill(qRgb(192, 192, 192));
  QPainter P(&Image);
  P.setPen(QColor(0, 0, 0));
  switch (Kind) {
  case 'L':
    P.setBrush(QColor(240, 200, 80));
    // With a pen set, drawRect covers one pixel more than the given width and height; the fillRect
    // calls below have no outline and cover exactly their size.
    P.drawRect(1, 3, 5, 2);
    P.drawRect(1, 5, 13, 8);
    break;
  case 'S':
    P.setBrush(QColor(40, 60, 140));
    P.drawRect(1, 1, 13, 13);
    P.setBrush(QColor(255, 255, 255));
    P.drawRect(4, 1, 7, 5);
    P.setBrush(QColor(160, 160, 160));
    P.drawRect(5, 10, 5, 4);
    break;
  default:
    P.setBrush(QColor(255, 255, 255));
    P.drawRect(2, 1, 11, 13);
    P.fillRect(4, 6, 3, 5, QColor(255, 0, 0));
    P.fillRect(7, 6, 2, 5, QColor(255, 255, 0));
    P.fillRect(9, 6, 3, 5, QColor(0, 128, 0));
    break;
  }
  P.end();
  return BmpOf(Image);
}

// A repeatable pseudo-random sequence for the textures.
struct TSeeded {
  uint32_t State;
  int32_t Next(int32_t Range)
  {
    // The unsigned arithmetic wraps at 32 bits, which the sequence relies on.
    State = State * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so eight are dropped. The result runs from
    // 0 to Range - 1, and Range must be above zero.
    return static_cast<int32_t>((State >> 8) % static_cast<uint32_t>(Range));
  }
};

struct TTextureSpec {
  int32_t Width;
  int32_t Height;
  QRgb Base;
  int32_t Grain;
};

// Sizes of the eleven textures, with a base colour and a grain each.
const TTextureSpec TextureSpecs[ZuzTextureCount] = {
    {16, 16, qRgb(160, 164, 170), 30},  {43, 56, qRgb(150, 96, 52), 40},     {16, 16, qRgb(128, 124, 118), 50},
    {32, 32, qRgb(150, 190, 235), 60},  {32, 32, qRgb(70, 150, 50), 50},     {32, 32, qRgb(230, 110, 20), 70},
    {32, 32, qRgb(240, 244, 250), 20},  {83, 78, qRgb(40, 40, 44), 24},      {90, 90, qRgb(30, 32, 36), 30},
    {128, 85, qRgb(236, 228, 210), 16}, {159, 358, qRgb(200, 170, 150), 40},
};

// The seed depends on Index alone, so a texture looks the same on every run. Pixels draw from one
// sequence row by row; changing the loop order changes the picture.
QImage TextureImage(int32_t Index)
{
  const TTextureSpec& S = TextureSpecs[Index];
  QImage Image(S.Width, S.Height, QImage::Format_RGB32);
  TSeeded R{static_cast<uint32_t>(Index + 1) * 7919u};
  for (int32_t Y = 0; Y < S.Height; ++Y)
    for (int32_t X = 0; X < S.Width; ++X) {
      // Centres the noise on the base colour: a Grain of 30 gives -15 to 14. The same D goes to
      // red, green and blue, so mainly the brightness varies.
      int32_t D = R.Next(S.Grain) - S.Grain / 2;
      // Wood and carbon show lines across the grain.
      if (Index == 1)
        D += static_cast<int32_t>(18 * std::sin((X + 3 * std::sin(Y * 0.2)) * 0.9));
      else if (Index == 7 || Index == 8)
        D += ((X / 4 + Y / 4) % 2) ? 12 : -12;
      const QColor C(S.Base);
      Image.setPixel(
          X, Y,
          qRgb(std::clamp(C.red() + D, 0, 255), std::clamp(C.green() + D, 0, 255), std::clamp(C.blue() + D, 0, 255)));
    }
  return Image;
}

// Carries the index as a template argument, giving each pattern a function without parameters that
// can be registered by address.
template <int32_t I>
QByteArray MakePattern()
{
  return PatternBmp(I);
}

// Names count from 1 while tiles count from 0: I = 0 registers ZuzBrush1, I = 11 ZuzBrush12. The
// return value exists so that a constant's initialiser can make the call.
template <size_t... I>
bool RegisterPatterns(std::index_sequence<I...>)
{
  (RegisterResource(RT_BITMAP, QStringLiteral("ZuzBrush%1").arg(I + 1), &MakePattern<static_cast<int32_t>(I)>), ...);
  return true;
}

// The 12 here must match the size of PatternTiles.
[[maybe_unused]] const bool PatternsRegistered = RegisterPatterns(std::make_index_sequence<12>{});
[[maybe_unused]] const bool ArrowUpRegistered =
    RegisterResource(RT_BITMAP, QStringLiteral("ZuzArrowUp"), [] { return ArrowBmp(true); });
[[maybe_unused]] const bool ArrowDownRegistered =
    RegisterResource(RT_BITMAP, QStringLiteral("ZuzArrowDown"), [] { return ArrowBmp(false); });
[[maybe_unused]] const bool CloneRegistered = RegisterResource(RT_BITMAP, QStringLiteral("ZuzClone"), &CloneBmp);
[[maybe_unused]] const bool PaletteFileRegistered =
    RegisterResource(RT_BITMAP, QStringLiteral("ZuzPaletteLoad"), [] { return PaletteFileBmp('L'); }) &&
    RegisterResource(RT_BITMAP, QStringLiteral("ZuzPaletteSave"), [] { return PaletteFileBmp('S'); }) &&
    RegisterResource(RT_BITMAP, QStringLiteral("ZuzPaletteNew"), [] { return PaletteFileBmp('N'); });

} // namespace

// Index is zero-based, as in PatternTiles. White becomes the transparent colour, leaving the black
// ink.
void GetZuzBrush(int32_t Index, TBitmap* ABitmap)
{
  ZuzLoadBitmap(ABitmap, QStringLiteral("ZuzBrush%1").arg(Index + 1));
  ABitmap->SetPixelFormat(pf1bit);
  ABitmap->SetTransparentMode(tmFixed);
  ABitmap->SetTransparentColor(clWhite);
}

void ZuzLoadArrowBitmaps(TBitmap* Up, TBitmap* Down)
{
  ZuzLoadBitmap(Up, QStringLiteral("ZuzArrowUp"));
  ZuzLoadBitmap(Down, QStringLiteral("ZuzArrowDown"));
}

void GetZuzTexture(int32_t Index, TBitmap* ABitmap)
{
  // An index out of range gets the last texture: -1 and 11 both become 10.
  if (Index < 0 || Index >= ZuzTextureCount)
    Index = ZuzTextureCount - 1;
  // Every brush page lists all the textures as it opens: each is drawn
  // once and shared (an image copies on write).
  static QImage Made[ZuzTextureCount];
  // A null image marks a texture not drawn yet.
  if (Made[Index].isNull())
    Made[Index] = TextureImage(Index);
  ABitmap->SetImage(Made[Index]);
  ABitmap->SetPixelFormat(Index == ZuzTextureCount - 1 ? pf8bit : pf24bit);
}
