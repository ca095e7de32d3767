// Picture bytes to pixels beyond Qt's own readers: TIFF files as Python's
// imaging library writes them and as the frame encoder writes them, read
// through the object layer's image, and damaged or oversized TIFF files
// refused with a reason.
#include "platform/tests/ExternalTool.h"
#include "platform/tests/DecodedPicture.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/tests/FileFixture.h"

#include "platform/FrameEncoder.h"
#include "platform/GDIPlusObjects.h"
#include "platform/PictureDecoder.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

// Each colour model, depth and compression the imaging library writes is
// read as it reads it back: every pixel of the first page.
TEST(PictureDecoder, TiffFilesReadAsTheImagingLibraryReadsThem)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  // Writes one file per case and prints, per case, its name, size and the
  // RGBA values of its first page's pixels, row by row.
  const QString Script = QStringLiteral(R"(
import sys, os
from PIL import Image
out = sys.argv[1]
def picture(mode, seed):
    im = Image.new('RGBA', (7, 5))
    for y in range(5):
        for x in range(7):
            v = (x * 37 + y * 91 + seed * 53) % 256
            a = (255, 0, 128, 10, 200, 1, 77)[(x + 2 * y) % 7]
            im.putpixel((x, y), (v, (v * 7) % 256, 255 - v, a))
    if mode == 'P':
        return im.convert('RGB').quantize(16)
    return im.convert(mode)
cases = [('rgb-none', 'RGB', 'raw', 1), ('rgb-lzw', 'RGB', 'tiff_lzw', 1),
         ('rgb-deflate', 'RGB', 'tiff_adobe_deflate', 1), ('rgb-packbits', 'RGB', 'packbits', 1),
         ('rgba-lzw', 'RGBA', 'tiff_lzw', 1), ('grey', 'L', 'raw', 1), ('palette', 'P', 'packbits', 1),
         ('mono-g4', '1', 'group4', 1), ('rgb-pages', 'RGB', 'tiff_lzw', 3),
         ('grey-alpha', 'LA', 'raw', 1), ('grey-alpha-lzw', 'LA', 'tiff_lzw', 1)]
def show(name, path):
    back = Image.open(path).convert('RGBA')
    print(name, back.size[0], back.size[1], ' '.join('%d,%d,%d,%d' % back.getpixel((x, y))
                                                  for y in range(back.size[1]) for x in range(back.size[0])))
for name, mode, compression, pages in cases:
    path = os.path.join(out, name + '.tif')
    first = picture(mode, 0)
    rest = [picture(mode, k) for k in range(1, pages)]
    first.save(path, compression=compression, save_all=pages > 1, append_images=rest)
    show(name, path)
# Uncompressed RGB in 16 x 16 tiles, the edge tiles padded, written field
# by field (the library writes strips only).
import struct
W, H, T = 97, 61, 16
across, down = (W + T - 1) // T, (H + T - 1) // T
tiles = []
for j in range(down):
    for i in range(across):
        tile = bytearray()
        for y in range(j * T, j * T + T):
            for x in range(i * T, i * T + T):
                tile += bytes(((x * 5) % 256, (y * 7) % 256, (x * y) % 256)) if x < W and y < H else bytes(3)
        tiles.append(bytes(tile))
n = len(tiles)
fields = [(256, 4, 1, W), (257, 4, 1, H), (258, 3, 3, None), (259, 3, 1, 1), (262, 3, 1, 2), (277, 3, 1, 3),
          (284, 3, 1, 1), (322, 3, 1, T), (323, 3, 1, T), (324, 4, n, None), (325, 4, n, None)]
bits_at = 8 + 2 + 12 * len(fields) + 4
offsets_at = bits_at + 8
counts_at = offsets_at + 4 * n
data_at = counts_at + 4 * n
head = bytearray(b'II*\0' + struct.pack('<IH', 8, len(fields)))
for tag, kind, count, value in fields:
    value = {258: bits_at, 324: offsets_at, 325: counts_at}.get(tag, value)
    head += struct.pack('<HHIHH', tag, kind, count, value, 0) if kind == 3 and count == 1 else \
        struct.pack('<HHII', tag, kind, count, value)
head += struct.pack('<I', 0) + struct.pack('<4H', 8, 8, 8, 0)
head += struct.pack('<%dI' % n, *[data_at + k * T * T * 3 for k in range(n)])
head += struct.pack('<%dI' % n, *[T * T * 3] * n)
path = os.path.join(out, 'rgb-tiles.tif')
open(path, 'wb').write(bytes(head) + b''.join(tiles))
show('rgb-tiles', path)
)");
  const QStringList Lines = RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), Script, Dir.path()})
                                .split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(Lines.size(), 12);
  for (const QString& Line : Lines) {
    const QStringList Parts = Line.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(Parts.size(), 3);
    SCOPED_TRACE(Parts[0].toStdString());
    const int W = Parts[1].toInt(), H = Parts[2].toInt();
    ASSERT_EQ(Parts.size(), 3 + W * H);
    const auto Image = ImageOfBytes(FileBytes(Dir.filePath(Parts[0] + QStringLiteral(".tif"))));
    ASSERT_EQ(Image->GetLastStatus(), Ok);
    EXPECT_EQ(Image->GetFormat(), ifTIFF);
    ASSERT_EQ(int(Image->GetWidth()), W);
    ASSERT_EQ(int(Image->GetHeight()), H);
    const QImage Got = Image->Pixels().convertToFormat(QImage::Format_ARGB32);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const QStringList V = Parts[3 + Y * W + X].split(u',');
        const QRgb P = Got.pixel(X, Y);
        const int A = V[3].toInt();
        EXPECT_EQ(qAlpha(P), A) << X << "," << Y;
        // A clear pixel's colour means nothing; a partly clear one may have
        // been multiplied by its alpha on the way, in 8 bits.
        if (A == 0)
          continue;
        const int Slack = A == 255 ? 0 : (255 + A - 1) / A;
        EXPECT_LE(std::abs(qRed(P) - V[0].toInt()), Slack) << X << "," << Y;
        EXPECT_LE(std::abs(qGreen(P) - V[1].toInt()), Slack) << X << "," << Y;
        EXPECT_LE(std::abs(qBlue(P) - V[2].toInt()), Slack) << X << "," << Y;
      }
  }
}

// The multi-page TIFF the frame encoder writes (what SaveAdd saves) reads
// back as its first page.
TEST(PictureDecoder, TheEncodersOwnPagesReadBack)
{
  EnsureQtApplication();
  QImage First(6, 4, QImage::Format_ARGB32), Second(3, 3, QImage::Format_ARGB32);
  First.fill(qRgba(200, 30, 10, 255));
  First.setPixel(0, 0, qRgba(0, 0, 0, 0));
  First.setPixel(5, 3, qRgba(0, 0, 255, 255));
  Second.fill(qRgba(0, 255, 0, 255));
  QByteArray Bytes;
  ASSERT_TRUE(EncodeFrames(ffTIFF, {First, Second}, Bytes));
  const auto Image = ImageOfBytes(Bytes);
  ASSERT_EQ(Image->GetLastStatus(), Ok);
  EXPECT_EQ(Image->GetFormat(), ifTIFF);
  ASSERT_EQ(Image->Pixels().size(), QSize(6, 4));
  EXPECT_EQ(qAlpha(Image->Pixels().pixel(0, 0)), 0);
  EXPECT_EQ(Image->Pixels().pixel(2, 2), qRgba(200, 30, 10, 255));
  EXPECT_EQ(Image->Pixels().pixel(5, 3), qRgba(0, 0, 255, 255));
}

namespace {

// A TIFF header and one directory of the given entries (tag, type, count,
// value), the directory at byte 8, then Tail.
QByteArray TiffOf(const std::vector<std::array<uint32_t, 4>>& Entries, const QByteArray& Tail = QByteArray())
{
  QByteArray B("II*\0", 4);
  const auto U16 = [&B](uint16_t V) {
    char T[2];
    qToLittleEndian(V, T);
    B.append(T, 2);
  };
  const auto U32 = [&B](uint32_t V) {
    char T[4];
    qToLittleEndian(V, T);
    B.append(T, 4);
  };
  U32(8);
  U16(uint16_t(Entries.size()));
  for (const auto& E : Entries) {
    U16(uint16_t(E[0]));
    U16(uint16_t(E[1]));
    U32(E[2]);
    if (E[1] == 3) {
      U16(uint16_t(E[3]));
      U16(0);
    } else {
      U32(E[3]);
    }
  }
  U32(0);
  return B + Tail;
}

} // namespace

// Damaged and oversized TIFF files give a reason and no picture, and the
// image reports an unknown format; nothing of their claimed size is made.
TEST(PictureDecoder, DamagedOrHugeTiffIsRefused)
{
  EnsureQtApplication();
  QImage Page(40, 30, QImage::Format_ARGB32);
  Page.fill(qRgba(10, 20, 30, 255));
  QByteArray Good;
  ASSERT_TRUE(EncodeFrames(ffTIFF, {Page}, Good));
  // 8-bit grey, one strip at byte 200.
  const auto Grey = [](uint32_t W, uint32_t H, uint32_t StripBytes) {
    return TiffOf({{256, 4, 1, W},
                   {257, 4, 1, H},
                   {258, 3, 1, 8},
                   {259, 3, 1, 1},
                   {262, 3, 1, 1},
                   {273, 4, 1, 200},
                   {277, 3, 1, 1},
                   {278, 4, 1, H},
                   {279, 4, 1, StripBytes}},
                  QByteArray(200 + 64, '\x7f'));
  };
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"cut in its pixels", Good.left(Good.size() / 2)},
      {"cut in its header", Good.left(6)},
      {"a directory past the end", QByteArray("II*\0\xff\xff\xff\x7f", 8)},
      {"40000 x 40000 pixels", Grey(40000, 40000, 64)},
      {"70000 pixels wide", Grey(70000, 1, 64)},
      {"no width", Grey(0, 8, 64)},
      {"a strip past the end", Grey(8, 8, 64).left(180)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectRefusedPicture(C.Bytes);
  }
  // The small one of the same make is read.
  QImage Image;
  QByteArray Format;
  String Error;
  ASSERT_TRUE(DecodePicture(Grey(8, 8, 64), Image, Format, Error)) << Error.toStdString();
  EXPECT_EQ(Format, QByteArray("tiff"));
  EXPECT_EQ(Image.pixel(3, 3), qRgb(0x7f, 0x7f, 0x7f));
}
// Metafiles of another program (LibreOffice's Draw, from an SVG drawing:
// its mapping modes, comment records, fonts, and the rounded rectangle it
// writes as a path of lines and curves) read as the drawing.
TEST(PictureDecoder, AnotherProgramsMetafilesReadAsTheDrawing)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const QString Svg = Dir.filePath(QStringLiteral("shapes.svg"));
  {
    QFile F(Svg);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">
<rect x="0" y="0" width="400" height="300" fill="#0000ff"/>
<rect x="50" y="50" width="100" height="80" fill="#ff0000"/>
<circle cx="280" cy="180" r="60" fill="#00ff00"/>
<rect x="180" y="20" width="150" height="70" rx="25" fill="#ff00ff"/>
<text x="40" y="250" font-family="Arial" font-size="30" fill="#ffff00">Fathom</text>
</svg>)");
  }
  const struct {
    QPoint At;
    QRgb Colour;
  } Points[] = {{{100, 90}, qRgb(255, 0, 0)},   {{280, 180}, qRgb(0, 255, 0)},  {{350, 30}, qRgb(0, 0, 255)},
                {{20, 150}, qRgb(0, 0, 255)},   {{390, 290}, qRgb(0, 0, 255)},  {{255, 55}, qRgb(255, 0, 255)},
                {{192, 55}, qRgb(255, 0, 255)}, {{255, 32}, qRgb(255, 0, 255)}, {{318, 55}, qRgb(255, 0, 255)},
                {{255, 78}, qRgb(255, 0, 255)}};
  for (const QString& Form : {QStringLiteral("emf"), QStringLiteral("wmf")}) {
    SCOPED_TRACE(Form.toStdString());
    const QString File = ConvertWithLibreOffice(Svg, Form, Dir.path());
    ASSERT_FALSE(File.isEmpty());
    QImage Image;
    QByteArray Format;
    String Error;
    ASSERT_TRUE(DecodePicture(FileBytes(File), Image, Format, Error)) << Error.toStdString();
    EXPECT_EQ(Format, Form.toLatin1());
    // The program lays the drawing on a page of its own size; the points
    // are taken in proportion.
    ASSERT_GT(Image.width(), 200);
    ASSERT_GT(Image.height(), 150);
    const double SX = Image.width() / 400.0, SY = Image.height() / 300.0;
    for (const auto& P : Points)
      EXPECT_EQ(Image.pixel(int(P.At.x() * SX), int(P.At.y() * SY)), P.Colour) << P.At.x() << "," << P.At.y();
    int Yellow = 0;
    for (int Y = int(220 * SY); Y < int(255 * SY); ++Y)
      for (int X = int(40 * SX); X < int(160 * SX); ++X)
        Yellow += qRed(Image.pixel(X, Y)) > 200 && qGreen(Image.pixel(X, Y)) > 200 && qBlue(Image.pixel(X, Y)) < 100;
    EXPECT_GT(Yellow, 100) << "the text";
  }
}
