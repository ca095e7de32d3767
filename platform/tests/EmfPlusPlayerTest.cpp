// Enhanced metafiles that carry EMF+ records are drawn from them, alpha
// included, as LibreOffice draws the same files: LibreOffice's own dual
// files (its half-clear fills are EMF+ records beside opaque enhanced
// ones) and files of the published record layout with fills, lines,
// paths, transforms, clips, pictures and text. Damaged EMF+ records are
// refused.
#include "platform/tests/DecodedPicture.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/tests/FileFixture.h"

#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Named: the tests are built a batch of sources at a time.
namespace EmfPlusTest {

// Our picture of Bytes over white, as the page LibreOffice draws it on.
QImage OnWhite(const QByteArray& Bytes)
{
  QImage Image;
  QByteArray Format;
  String Error;
  EXPECT_TRUE(DecodePicture(Bytes, Image, Format, Error)) << Error.toStdString();
  QImage Page(Image.size(), QImage::Format_RGB32);
  Page.fill(Qt::white);
  QPainter P(&Page);
  P.drawImage(0, 0, Image);
  return Page;
}

bool Near(QRgb A, QRgb B, int Slack)
{
  return std::abs(qRed(A) - qRed(B)) <= Slack && std::abs(qGreen(A) - qGreen(B)) <= Slack &&
         std::abs(qBlue(A) - qBlue(B)) <= Slack;
}

// ---- EMF+ records by the published layout ----------------------------------------------------

class TPlusRecords {
public:
  TPlusRecords& U16(uint16_t V) { return Put(&V, 2); }
  TPlusRecords& U32(uint32_t V) { return Put(&V, 4); }
  TPlusRecords& F32(float V) { return Put(&V, 4); }
  TPlusRecords& Text(const QString& S)
  {
    for (QChar C : S)
      U16(C.unicode());
    while (FData.size() % 4)
      FData.append('\0');
    return *this;
  }
  TPlusRecords& Bytes(const QByteArray& B)
  {
    FData += B;
    while (FData.size() % 4)
      FData.append('\0');
    return *this;
  }
  // Ends the record of Type with Flags from the values put since the last.
  void End(uint16_t Type, uint16_t Flags)
  {
    QByteArray R;
    const uint32_t Head[] = {uint32_t(Type) | uint32_t(Flags) << 16, uint32_t(12 + FData.size()),
                             uint32_t(FData.size())};
    for (uint32_t V : Head) {
      char T[4];
      qToLittleEndian(V, T);
      R.append(T, 4);
    }
    FRecords << R + FData;
    FData.clear();
  }
  // An enhanced metafile of W x H pixels: each EMF+ record in a comment
  // record of its own.
  QByteArray File(int W, int H) const
  {
    QByteArray Comments;
    for (const QByteArray& R : FRecords) {
      QByteArray C;
      for (uint32_t V : {70u, uint32_t(16 + R.size()), uint32_t(4 + R.size()), 0x2B464D45u}) {
        char T[4];
        qToLittleEndian(V, T);
        C.append(T, 4);
      }
      Comments += C + R;
    }
    return HandMadeEmf(W, H, Comments);
  }

private:
  TPlusRecords& Put(const void* V, int N)
  {
    char T[4];
    std::memcpy(T, V, size_t(N));
    if (N == 2)
      qToLittleEndian(qFromUnaligned<uint16_t>(T), T);
    else
      qToLittleEndian(qFromUnaligned<uint32_t>(T), T);
    FData.append(T, N);
    return *this;
  }
  QByteArray FData;
  QList<QByteArray> FRecords;
};

enum : uint16_t {
  Header = 0x4001,
  EndOfFile = 0x4002,
  Object = 0x4008,
  FillRects = 0x400A,
  DrawLines = 0x400D,
  FillEllipse = 0x400E,
  FillPath = 0x4014,
  DrawImage = 0x401A,
  DrawString = 0x401C,
  ResetWorldTransform = 0x402B,
  TranslateWorldTransform = 0x402D,
  ResetClip = 0x4031,
  SetClipRect = 0x4032,
};
constexpr uint16_t Solid = 0x8000;
constexpr uint32_t Version = 0xDBC01002;

// The EMF+ drawing of 300 x 270 pixels the layout test plays: on grey, a
// half-clear blue box, a half-clear red triangle (a path object with a
// brush object), a half-clear green line 8 wide (a pen object), a
// three-quarter yellow ellipse, an opaque cyan box placed by the world
// transform, a picture of 2 x 2 pixels stretched to 40 x 40, navy band cut
// by a clip, and the text "Depth".
QByteArray LayoutDrawing()
{
  TPlusRecords P;
  P.U32(Version).U32(1).U32(96).U32(96).End(Header, 0);
  const auto Rect = [&P](float X, float Y, float W, float H) { P.F32(X).F32(Y).F32(W).F32(H); };
  P.U32(0xFFC0C0C0).U32(1);
  Rect(0, 0, 300, 270);
  P.End(FillRects, Solid);
  P.U32(0x800000FF).U32(1);
  Rect(20, 20, 100, 60);
  P.End(FillRects, Solid);
  // Brush 0: half-clear red; path 1: a triangle.
  P.U32(Version).U32(0).U32(0x80FF0000).End(Object, 0x0100 | 0);
  P.U32(Version).U32(3).U16(0).U16(0).F32(30).F32(100).F32(130).F32(100).F32(80).F32(140);
  P.Bytes(QByteArray("\x00\x01\x81", 3)).End(Object, 0x0300 | 1);
  P.U32(0).End(FillPath, 1);
  // Pen 2: 8 wide, half-clear green.
  P.U32(Version).U32(0).U32(0).U32(0).F32(8).U32(Version).U32(0).U32(0x8000A000).End(Object, 0x0200 | 2);
  P.U32(2).F32(20).F32(160).F32(280).F32(160).End(DrawLines, 2);
  P.U32(0xC0FFFF00);
  Rect(180, 20, 100, 70);
  P.End(FillEllipse, Solid);
  P.F32(150).F32(100).End(TranslateWorldTransform, 0);
  P.U32(0xFF00FFFF).U32(1);
  Rect(0, 0, 40, 30);
  P.End(FillRects, Solid);
  P.End(ResetWorldTransform, 0);
  // Picture 3: 2 x 2 pixels, a PNG file.
  QImage Four(2, 2, QImage::Format_ARGB32);
  Four.setPixel(0, 0, 0xFFFF0000);
  Four.setPixel(1, 0, 0xFF00C000);
  Four.setPixel(0, 1, 0xFF0000FF);
  Four.setPixel(1, 1, 0xFFFFFFFF);
  QByteArray Png;
  QBuffer Buffer(&Png);
  Buffer.open(QIODevice::WriteOnly);
  Four.save(&Buffer, "PNG");
  P.U32(Version).U32(1).U32(2).U32(2).U32(0).U32(0x0026200A).U32(1).Bytes(Png).End(Object, 0x0500 | 3);
  P.U32(0xFFFFFFFF).U32(2);
  Rect(0, 0, 2, 2);
  Rect(220, 100, 40, 40);
  P.End(DrawImage, 3);
  // A clip keeps the navy band to its left 60 pixels.
  Rect(0, 0, 60, 270);
  P.End(SetClipRect, 0);
  P.U32(0xFF000080).U32(1);
  Rect(0, 235, 300, 20);
  P.End(FillRects, Solid);
  P.End(ResetClip, 0);
  // Font 4: 28 pixels of Liberation Sans.
  P.U32(Version).F32(28).U32(2).U32(0).U32(0).U32(15).Text(QStringLiteral("Liberation Sans")).End(Object, 0x0600 | 4);
  P.U32(0xFF000000).U32(0xFFFFFFFF).U32(5);
  Rect(20, 180, 200, 40);
  P.Text(QStringLiteral("Depth")).End(DrawString, Solid | 4);
  P.End(EndOfFile, 0);
  return P.File(300, 270);
}

} // namespace EmfPlusTest

// LibreOffice's own dual files: the half-clear fills it keeps as EMF+
// records beside opaque enhanced ones are drawn half-clear, as LibreOffice
// draws the drawing.
TEST(EmfPlus, LibreOfficesHalfClearFillsAreDrawnHalfClear)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const QString Drawing = Dir.filePath(QStringLiteral("fills.fodg"));
  WriteBytes(Drawing, R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.graphics">
 <office:styles/>
 <office:automatic-styles>
  <style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm"
   fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="10cm" fo:page-height="8cm"
   style:print-orientation="landscape"/></style:page-layout>
  <style:style style:name="dp1" style:family="drawing-page"><style:drawing-page-properties
   draw:background-size="border" draw:fill="none"/></style:style>
  <style:style style:name="blue" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#0000ff"/></style:style>
  <style:style style:name="red" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#ff0000" draw:opacity="50%"/></style:style>
  <style:style style:name="yellow" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#ffff00" draw:opacity="25%"/></style:style>
 </office:automatic-styles>
 <office:master-styles><style:master-page style:name="Default" style:page-layout-name="PM1"
  draw:style-name="dp1"/></office:master-styles>
 <office:body><office:drawing><draw:page draw:name="p1" draw:master-page-name="Default">
  <draw:rect draw:style-name="blue" svg:x="1cm" svg:y="1cm" svg:width="3cm" svg:height="3cm"/>
  <draw:rect draw:style-name="red" svg:x="2cm" svg:y="2cm" svg:width="5cm" svg:height="3cm"/>
  <draw:ellipse draw:style-name="yellow" svg:x="5cm" svg:y="0.5cm" svg:width="4cm" svg:height="3cm"/>
 </draw:page></office:drawing></office:body>
</office:document>)");
  const QString Emf = ConvertWithLibreOffice(Drawing, QStringLiteral("emf"), Dir.path());
  const QString Png = ConvertWithLibreOffice(Drawing, QStringLiteral("png"), Dir.path());
  ASSERT_FALSE(Emf.isEmpty());
  ASSERT_FALSE(Png.isEmpty());
  const QImage Theirs = QImage(Png).convertToFormat(QImage::Format_RGB32);
  const QImage Ours = EmfPlusTest::OnWhite(FileBytes(Emf));
  ASSERT_GT(Theirs.width(), 300);
  // Both are the 10 x 8 cm page at 96 pixels per inch.
  ASSERT_LE(std::abs(Ours.width() - Theirs.width()), 1);
  ASSERT_LE(std::abs(Ours.height() - Theirs.height()), 1);
  // Blue alone, blue under red, red alone, yellow alone, yellow over red,
  // nothing (in centimetres).
  const QPointF Points[] = {{1.5, 1.5}, {3, 3}, {5, 4.5}, {7, 1}, {5.7, 2.5}, {9, 7}};
  const double PerCm = 96 / 2.54;
  for (const QPointF& At : Points) {
    const QPoint P(int(At.x() * PerCm), int(At.y() * PerCm));
    EXPECT_TRUE(EmfPlusTest::Near(Ours.pixel(P), Theirs.pixel(P), 6))
        << At.x() << "," << At.y() << " cm: " << std::hex << Ours.pixel(P) << " against " << Theirs.pixel(P);
  }
}

// The published layout's figures, lines, paths, transforms, clips, picture
// and text are drawn as LibreOffice draws the same file.
TEST(EmfPlus, TheRecordsAreDrawnAsLibreOfficeDrawsThem)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const QByteArray Bytes = EmfPlusTest::LayoutDrawing();
  const QString File = Dir.filePath(QStringLiteral("layout.emf"));
  WriteBytes(File, Bytes);
  const QString Png = ConvertWithLibreOffice(File, QStringLiteral("png"), Dir.path());
  ASSERT_FALSE(Png.isEmpty());
  const QImage Page = QImage(Png).convertToFormat(QImage::Format_RGB32);
  // LibreOffice lays the picture on a page of its own: the grey ground
  // shows where.
  QRect Box;
  for (int Y = 0; Y < Page.height(); ++Y)
    for (int X = 0; X < Page.width(); ++X)
      if (Page.pixel(X, Y) != qRgb(255, 255, 255))
        Box |= QRect(X, Y, 1, 1);
  ASSERT_GT(Box.width(), 150);
  const double SX = Box.width() / 300.0, SY = Box.height() / 270.0;
  const auto Theirs = [&](QPoint P) {
    return Page.pixel(Box.left() + int((P.x() + 0.5) * SX), Box.top() + int((P.y() + 0.5) * SY));
  };
  const QImage Ours = EmfPlusTest::OnWhite(Bytes);
  ASSERT_EQ(Ours.size(), QSize(300, 270));
  const struct {
    const char* What;
    QPoint At;
  } Points[] = {{"grey ground", {150, 210}},
                {"half-clear blue", {40, 40}},
                {"half-clear red over blue", {90, 90}},
                {"half-clear red", {80, 120}},
                {"half-clear green line", {200, 160}},
                {"yellow ellipse", {230, 55}},
                {"cyan box moved by the world", {170, 115}},
                {"picture: red", {230, 110}},
                {"picture: green", {250, 110}},
                {"picture: blue", {230, 130}},
                {"picture: white", {250, 130}},
                {"navy inside the clip", {30, 245}},
                {"grey outside the clip", {100, 245}}};
  for (const auto& P : Points)
    EXPECT_TRUE(EmfPlusTest::Near(Ours.pixel(P.At), Theirs(P.At), 8))
        << P.What << ": " << std::hex << Ours.pixel(P.At) << " against " << Theirs(P.At);
  // The text: dark pixels where the word stands, about as many as theirs.
  int Mine = 0, Their = 0;
  for (int Y = 180; Y < 220; ++Y)
    for (int X = 20; X < 220; ++X) {
      Mine += qGray(Ours.pixel(X, Y)) < 80;
      Their += qGray(Theirs(QPoint(X, Y))) < 80;
    }
  EXPECT_GT(Their, 150);
  EXPECT_GT(Mine, Their / 2);
  EXPECT_LT(Mine, Their * 2);
}

// Pictures held as raw pixels, in each of GDI+'s pixel layouts, are drawn
// at their own size pixel for pixel as the layout stores them: two pixels,
// rows padded to four bytes, palettes first.
TEST(EmfPlus, RawPixelsAreDrawnAsStored)
{
  EnsureQtApplication();
  const struct {
    const char* Name;
    uint32_t Format;
    std::vector<uint32_t> Words; // palette (flags, count, colours), then the row
    QRgb Left, Right;
  } Cases[] = {
      {"32-bit with alpha", 0x0026200A, {0x80FF0000u, 0xFF00FF00u}, qRgba(255, 0, 0, 128), qRgb(0, 255, 0)},
      {"32-bit with alpha multiplied in",
       0x000E200B,
       {0x80800000u, 0x40004040u},
       qRgba(255, 0, 0, 128),
       qRgba(0, 255, 255, 64)},
      {"32-bit without alpha", 0x00022009, {0x00123456u, 0x00ABCDEFu}, qRgb(0x12, 0x34, 0x56), qRgb(0xAB, 0xCD, 0xEF)},
      // Blue, green, red byte by byte.
      {"24-bit", 0x00021808, {0x56ABCDEFu, 0x00001234u}, qRgb(0xAB, 0xCD, 0xEF), qRgb(0x12, 0x34, 0x56)},
      {"16-bit, 5-6-5", 0x00021006, {0x07E0F800u}, qRgb(255, 0, 0), qRgb(0, 255, 0)},
      {"16-bit, 5-5-5", 0x00021005, {0x001F7C00u}, qRgb(255, 0, 0), qRgb(0, 0, 255)},
      {"8-bit palette",
       0x00030803,
       {0u, 2u, 0xFF112233u, 0xFF445566u, 0x00000100u},
       qRgb(0x11, 0x22, 0x33),
       qRgb(0x44, 0x55, 0x66)},
      {"1-bit palette",
       0x00030101,
       {0u, 2u, 0xFF000000u, 0xFFFFFFFFu, 0x00000040u},
       qRgb(0, 0, 0),
       qRgb(255, 255, 255)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const int Bits = int((C.Format >> 8) & 0xFF);
    EmfPlusTest::TPlusRecords P;
    P.U32(EmfPlusTest::Version).U32(1).U32(96).U32(96).End(EmfPlusTest::Header, 0);
    P.U32(EmfPlusTest::Version).U32(1).U32(2).U32(1).U32(uint32_t((2 * Bits + 31) / 32 * 4)).U32(C.Format).U32(0);
    for (uint32_t W : C.Words)
      P.U32(W);
    P.End(EmfPlusTest::Object, 0x0500);
    P.U32(0xFFFFFFFF).U32(2).F32(0).F32(0).F32(2).F32(1).F32(3).F32(2).F32(2).F32(1).End(EmfPlusTest::DrawImage, 0);
    P.End(EmfPlusTest::EndOfFile, 0);
    QImage Image;
    QByteArray Format;
    String Error;
    ASSERT_TRUE(DecodePicture(P.File(8, 4), Image, Format, Error)) << Error.toStdString();
    for (const auto& [At, Want] : {std::pair{QPoint(3, 2), C.Left}, std::pair{QPoint(4, 2), C.Right}}) {
      const QRgb Got = Image.pixel(At);
      EXPECT_EQ(qAlpha(Got), qAlpha(Want)) << At.x();
      EXPECT_TRUE(EmfPlusTest::Near(Got, Want, qAlpha(Want) == 255 ? 0 : 2))
          << At.x() << ": " << std::hex << Got << " against " << Want;
    }
    EXPECT_EQ(qAlpha(Image.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(Image.pixel(5, 2)), 0);
  }
}

// EMF+ records that reach past their comment or their own size are
// refused like any damaged record.
TEST(EmfPlus, DamagedRecordsAreRefused)
{
  EnsureQtApplication();
  const QByteArray Good = EmfPlusTest::LayoutDrawing();
  // The first comment's EMF+ record: its size, then its data size.
  const qsizetype First = 108 + 16;
  const auto Patched = [&Good](qsizetype At, uint32_t Value) {
    QByteArray B = Good;
    qToLittleEndian(Value, B.data() + At);
    return B;
  };
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {{"a record past its comment", Patched(First + 4, 4096)},
               {"data past its record", Patched(First + 8, 1000)},
               {"a record of no size", Patched(First + 4, 0)}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectRefusedPicture(C.Bytes);
  }
  QImage Image;
  QByteArray Format;
  String Error;
  EXPECT_TRUE(DecodePicture(Good, Image, Format, Error)) << Error.toStdString();
}
