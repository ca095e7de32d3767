#include "platform/Metafile.h"

#include "platform/Clipbrd.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A picture with one of each kind of figure the writer keeps as records.
std::unique_ptr<TMetafile> SampleMetafile()
{
  EnsureQtApplication();
  auto M = std::make_unique<TMetafile>();
  M->SetSize(200, 100);
  {
    TMetafileCanvas C(M.get());
    C.Pen()->SetColor(clBlue);
    C.MoveTo(10, 10);
    C.LineTo(190, 10);
    C.Brush()->SetColor(clRed);
    const TPoint Tri[] = {{20, 30}, {60, 30}, {40, 60}};
    C.Polygon(Tri);
    C.Ellipse(100, 30, 140, 70);
    C.BeginPath();
    C.MoveTo(150, 20);
    C.LineTo(190, 20);
    C.LineTo(170, 50);
    C.CloseFigure();
    C.EndPath();
    C.StrokeAndFillPath();
    C.Font()->SetSize(10);
    C.TextOut(20, 70, QStringLiteral("Depth"));
    TBitmap Pic(4, 4);
    C.Draw(150, 60, &Pic);
  }
  return M;
}

uint32_t U32(const QByteArray& B, qsizetype At) { return qFromLittleEndian<uint32_t>(B.constData() + At); }
uint16_t U16(const QByteArray& B, qsizetype At) { return qFromLittleEndian<uint16_t>(B.constData() + At); }

// The record types of an enhanced metafile in order, each record's size
// checked against the file.
std::vector<uint32_t> EmfRecords(const QByteArray& B)
{
  std::vector<uint32_t> Types;
  qsizetype At = 0;
  while (At + 8 <= B.size()) {
    const uint32_t Type = U32(B, At), Size = U32(B, At + 4);
    EXPECT_EQ(Size % 4, 0u);
    EXPECT_GE(Size, 8u);
    if (Size < 8)
      break;
    Types.push_back(Type);
    At += Size;
  }
  EXPECT_EQ(At, B.size());
  return Types;
}

bool Has(const std::vector<uint32_t>& V, uint32_t X) { return std::find(V.begin(), V.end(), X) != V.end(); }

} // namespace

TEST(Metafile, EnhancedFormHoldsEachFigureAsARecord)
{
  const auto Sample = SampleMetafile();
  const TMetafile& M = *Sample;
  EXPECT_FALSE(M.Empty());
  const QByteArray B = M.Bytes();
  ASSERT_GT(B.size(), 108);
  EXPECT_EQ(U32(B, 0), 1u);                  // header
  EXPECT_EQ(U32(B, 40), 0x464D4520u);        // " EMF"
  EXPECT_EQ(U32(B, 48), uint32_t(B.size())); // bytes
  EXPECT_EQ(int32_t(U32(B, 16)), 199);       // bounds: right, inclusive
  EXPECT_EQ(int32_t(U32(B, 20)), 99);
  const std::vector<uint32_t> T = EmfRecords(B);
  ASSERT_FALSE(T.empty());
  EXPECT_EQ(U32(B, 52), uint32_t(T.size()));
  EXPECT_EQ(T.back(), 14u); // EOF
  EXPECT_TRUE(Has(T, 87)) << "line as a polyline";
  EXPECT_TRUE(Has(T, 86)) << "polygon";
  EXPECT_TRUE(Has(T, 42) || Has(T, 91)) << "ellipse";
  EXPECT_TRUE(Has(T, 84)) << "text";
  EXPECT_TRUE(Has(T, 59) && Has(T, 60) && (Has(T, 62) || Has(T, 63) || Has(T, 64))) << "a path as a path";
  EXPECT_TRUE(Has(T, 81)) << "picture";
  EXPECT_TRUE(Has(T, 38) && Has(T, 39) && Has(T, 82)) << "pen, brush and font objects";
  // The text travels as UTF-16 in its record.
  EXPECT_TRUE(B.contains(QByteArray("D\0e\0p\0t\0h\0", 10)));
}

TEST(Metafile, WindowsFormIsPlaceableWithAValidHeader)
{
  const auto Sample = SampleMetafile();
  TMetafile& M = *Sample;
  M.SetEnhanced(false);
  const QByteArray B = M.Bytes();
  ASSERT_GT(B.size(), 40);
  EXPECT_EQ(U32(B, 0), 0x9AC6CDD7u);
  EXPECT_EQ(int16_t(U16(B, 10)), 200); // bounding box right
  EXPECT_EQ(int16_t(U16(B, 12)), 100);
  uint16_t Sum = 0;
  for (int I = 0; I < 20; I += 2)
    Sum ^= U16(B, I);
  EXPECT_EQ(U16(B, 20), Sum) << "checksum";
  // The standard header follows: its size in words covers the rest.
  EXPECT_EQ(U16(B, 22), 1);
  EXPECT_EQ(U16(B, 24), 9);
  EXPECT_EQ(qsizetype(U32(B, 28)) * 2, B.size() - 22);
  std::vector<uint16_t> Functions;
  qsizetype At = 22 + 18;
  uint32_t Largest = 0;
  while (At + 6 <= B.size()) {
    const uint32_t Words = U32(B, At);
    ASSERT_GE(Words, 3u);
    Largest = std::max(Largest, Words);
    Functions.push_back(U16(B, At + 4));
    At += qsizetype(Words) * 2;
  }
  EXPECT_EQ(At, B.size());
  EXPECT_EQ(U32(B, 22 + 12), Largest) << "largest record";
  ASSERT_FALSE(Functions.empty());
  EXPECT_EQ(Functions.back(), 0) << "end record";
  for (uint16_t F : {0x0325, 0x0324, 0x0418, 0x0A32, 0x0F43})
    EXPECT_NE(std::find(Functions.begin(), Functions.end(), F), Functions.end()) << std::hex << F;
  EXPECT_TRUE(B.contains("Depth"));
}

TEST(Metafile, AnEmptyRecordingIsOnePixelAndItsImageIsDrawn)
{
  EnsureQtApplication();
  TMetafile M;
  {
    TMetafileCanvas C(&M);
  }
  EXPECT_EQ(M.Width(), 1);
  EXPECT_EQ(M.Height(), 1);
  const auto Sample = SampleMetafile();
  const TMetafile& S = *Sample;
  const QImage* I = S.DrawnImage();
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->size(), QSize(200, 100));
  EXPECT_EQ(QColor(I->pixel(40, 45)).rgb() & 0xFFFFFF, 0xFF0000u) << "the red triangle";
}

TEST(Metafile, SaveToFileKeepsAnOldFileWhenTheFolderIsMissing)
{
  const auto Sample = SampleMetafile();
  const TMetafile& M = *Sample;
  QTemporaryDir Dir;
  const String Good = Dir.filePath(QStringLiteral("a.emf"));
  M.SaveToFile(Good);
  QFile F(Good);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), M.Bytes());
  EXPECT_THROW(M.SaveToFile(Dir.filePath(QStringLiteral("none/a.emf"))), EFCreateError);
}

TEST(Clipboard, AMetafileGoesWithItsBytesBesideItsImage)
{
  const auto Sample = SampleMetafile();
  TMetafile& M = *Sample;
  for (const bool Enhanced : {true, false}) {
    M.SetEnhanced(Enhanced);
    SetClipboardGraphic(&M);
    const QMimeData* D = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(D, nullptr);
    EXPECT_TRUE(D->hasImage());
    const QString Mime = Enhanced ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf");
    EXPECT_EQ(D->data(Mime), M.Bytes()) << Mime.toStdString();
  }
  TBitmap B(3, 2);
  SetClipboardGraphic(&B);
  const QMimeData* D = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(D->hasImage());
  EXPECT_FALSE(D->hasFormat(QStringLiteral("image/x-emf")));
}
