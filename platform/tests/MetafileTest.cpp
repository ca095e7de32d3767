#include "platform/Metafile.h"

#include "platform/Clipbrd.h"
#include "platform/GDIPlusGraphics.h"
#include "platform/GDIPlusObjects.h"
#include "platform/PictureDecoder.h"
#include "platform/Region.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/DecodedPicture.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainterPath>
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

namespace {

// 16 x 16 pixels of 8-pixel green and yellow squares.
QImage Checker()
{
  QImage Image(16, 16, QImage::Format_RGB32);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X)
      Image.setPixel(X, Y, ((X / 8 + Y / 8) % 2) ? qRgb(0, 160, 0) : qRgb(255, 255, 0));
  return Image;
}

// 320 x 160: the top half shaded from red to blue (Mode's direction), the
// bottom half filled with the checker texture.
std::unique_ptr<TMetafile> ShadedMetafile(TGPLinearGradientMode Mode)
{
  EnsureQtApplication();
  auto M = std::make_unique<TMetafile>();
  M->SetSize(320, 160);
  {
    TMetafileCanvas C(M.get());
    TGPGraphics G(&C);
    const auto Gradient = TGPBrush::Linear(QRectF(0, 0, 320, 80), 0xFFFF0000, 0xFF0000FF, Mode);
    G.FillRectangle(*Gradient, QRectF(0, 0, 320, 80));
    const auto Texture = TGPBrush::Texture(Checker(), 255);
    G.FillRectangle(*Texture, QRectF(0, 80, 320, 80));
  }
  return M;
}

QString Fills() { return QString::fromLocal8Bit(qgetenv("FATHOMIX_TEST_DATA")) + "/metafile_fills.py"; }

} // namespace

TEST(Metafile, GradientsAreShadedInTheEnhancedForm)
{
  struct Case {
    const char* Name;
    TGPLinearGradientMode Mode;
    bool AlongX;
  };
  const Case Cases[] = {{"left to right", LinearGradientModeHorizontal, true},
                        {"top to bottom", LinearGradientModeVertical, false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("shaded.emf"));
    ShadedMetafile(K.Mode)->SaveToFile(File);
    // Points along the gradient, each at the fraction F of its length.
    const std::vector<double> Fractions{0.05, 0.25, 0.5, 0.75, 0.95};
    QStringList Args{Fills(), QStringLiteral("emf"), File};
    for (double F : Fractions)
      Args << (K.AlongX ? QStringLiteral("%1,40").arg(F * 320) : QStringLiteral("100,%1").arg(F * 80));
    const QStringList Lines = RunTool(QStringLiteral("/usr/bin/python3"), Args).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), qsizetype(Fractions.size()));
    for (size_t I = 0; I < Fractions.size(); ++I) {
      const QStringList V = Lines[qsizetype(I)].split(u' ');
      ASSERT_EQ(V.size(), 5) << Lines[qsizetype(I)].toStdString();
      const double F = Fractions[I];
      EXPECT_NEAR(V[2].toInt(), 255 * (1 - F), 4) << F;
      EXPECT_EQ(V[3].toInt(), 0) << F;
      EXPECT_NEAR(V[4].toInt(), 255 * F, 4) << F;
    }
  }
}

TEST(Metafile, TexturesArePatternsInTheEnhancedForm)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("textured.emf"));
  ShadedMetafile(LinearGradientModeHorizontal)->SaveToFile(File);
  const QString Svg = Dir.filePath(QStringLiteral("textured.svg"));
  RunTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), File, QStringLiteral("-o"), Svg});
  QFile In(Svg);
  ASSERT_TRUE(In.open(QIODevice::ReadOnly));
  const QByteArray Text = In.readAll();
  // The reader turns the pattern brush into an SVG pattern of its picture.
  const qsizetype At = Text.indexOf("data:image/png;base64,");
  ASSERT_GE(At, 0) << "no pattern picture";
  const qsizetype From = At + qsizetype(strlen("data:image/png;base64,"));
  const QImage Pattern = QImage::fromData(QByteArray::fromBase64(Text.mid(From, Text.indexOf('"', From) - From)));
  ASSERT_EQ(Pattern.size(), QSize(16, 16));
  const QImage Want = Checker();
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X)
      ASSERT_EQ(Pattern.pixel(X, Y) & 0xFFFFFFu, Want.pixel(X, Y) & 0xFFFFFFu) << X << "," << Y;
  EXPECT_TRUE(Text.contains("<pattern"));
}

TEST(Metafile, TheWindowsFormFillsGradientsAndTexturesWithOneColour)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("shaded.wmf"));
  const auto M = ShadedMetafile(LinearGradientModeHorizontal);
  M->SetEnhanced(false);
  M->SaveToFile(File);
  const QStringList Brushes = RunTool(QStringLiteral("/usr/bin/python3"), {Fills(), QStringLiteral("wmf"), File})
                                  .split(u'\n', Qt::SkipEmptyParts);
  // The gradient's first colour, then the texture's mean: half green
  // (0, 160, 0), half yellow (255, 255, 0).
  ASSERT_EQ(Brushes.size(), 2);
  EXPECT_EQ(Brushes[0], QStringLiteral("255 0 0"));
  const QStringList Mean = Brushes[1].split(u' ');
  ASSERT_EQ(Mean.size(), 3);
  EXPECT_NEAR(Mean[0].toInt(), 127.5, 2);
  EXPECT_NEAR(Mean[1].toInt(), 207.5, 2);
  EXPECT_NEAR(Mean[2].toInt(), 0, 2);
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

// Text drawn turned (a vertical axis title) is written with a font whose
// escapement turns it: read back from the records in both forms, and as
// the enhanced form's reader draws it.
TEST(Metafile, TurnedTextKeepsItsTurnInBothForms)
{
  EnsureQtApplication();
  TMetafile M;
  M.SetSize(200, 200);
  {
    TMetafileCanvas C(&M);
    C.Font()->SetSize(12);
    C.TextOut(100, 20, QStringLiteral("Flat"));
    C.Font()->SetOrientation(900);
    C.TextOut(40, 180, QStringLiteral("Upward"));
    C.Font()->SetOrientation(2700);
    C.TextOut(160, 40, QStringLiteral("Downward"));
    C.Font()->SetOrientation(0);
    C.TextOut(100, 120, QStringLiteral("Level"));
  }
  QTemporaryDir Dir;
  const QString Texts = QString::fromLocal8Bit(qgetenv("FATHOMIX_TEST_DATA")) + "/metafile_texts.py";
  for (const bool Enhanced : {true, false}) {
    SCOPED_TRACE(Enhanced);
    const QString Form = Enhanced ? QStringLiteral("emf") : QStringLiteral("wmf");
    const QString File = Dir.filePath(QStringLiteral("turned.") + Form);
    M.SetEnhanced(Enhanced);
    M.SaveToFile(File);
    EXPECT_EQ(RunTool(QStringLiteral("/usr/bin/python3"), {Texts, Form, File}),
              QStringLiteral("0 Flat\n900 Upward\n2700 Downward\n0 Level\n"));
  }
  const QString Svg = Dir.filePath(QStringLiteral("turned.svg"));
  RunTool(QStringLiteral("emf2svg-conv"),
          {QStringLiteral("-i"), Dir.filePath(QStringLiteral("turned.emf")), QStringLiteral("-o"), Svg});
  QFile In(Svg);
  ASSERT_TRUE(In.open(QIODevice::ReadOnly));
  // How the reader turns each text element: anticlockwise by 90 reads
  // upward, clockwise downward.
  const auto Turn = [](const QByteArray& Text) {
    if (Text.contains("rotate(-90"))
      return QStringLiteral("up");
    if (Text.contains("rotate(90") || Text.contains("rotate(-270"))
      return QStringLiteral("down");
    return QStringLiteral("flat");
  };
  QStringList Turns;
  for (const QByteArray& Text : In.readAll().split('<'))
    if (Text.startsWith("text"))
      Turns << Turn(Text);
  EXPECT_EQ(Turns, QStringList({"flat", "up", "down", "flat"}));
}

namespace {

// 300 x 200 in green; red filled over the whole box of two clips: a
// triangle of the device canvas (a region, as the GDI canvas clips a
// polygon for its gradient bands) and an ellipse of the anti-aliased
// graphics (a path).
std::unique_ptr<TMetafile> ClippedMetafile()
{
  EnsureQtApplication();
  auto M = std::make_unique<TMetafile>();
  M->SetSize(300, 200);
  {
    TMetafileCanvas C(M.get());
    C.Brush()->SetColor(clGreen);
    C.FillRect(TRect{0, 0, 300, 200});
    const TPoint Triangle[] = {{10, 190}, {75, 10}, {140, 190}};
    const TRegion Region = TRegion::FromPolygon(Triangle);
    C.SelectClipRgn(&Region);
    C.Brush()->SetColor(clRed);
    C.FillRect(TRect{0, 0, 150, 200});
    C.SelectClipRgn(nullptr);
    TGPGraphics G(&C);
    QPainterPath Ellipse;
    Ellipse.addEllipse(QRectF(160, 40, 130, 120));
    G.IntersectClip(Ellipse);
    G.FillRectangle(*TGPBrush::Solid(0xFFFF0000), QRectF(150, 0, 150, 200));
    G.ResetClip();
  }
  return M;
}

// Points of that picture and whether they lie inside a clip.
const struct {
  QPoint At;
  bool Inside;
} ClipPoints[] = {{{75, 120}, true},  {{40, 170}, true},   {{110, 170}, true}, {{225, 100}, true},
                  {{180, 100}, true}, {{20, 30}, false},   {{130, 30}, false}, {{20, 120}, false},
                  {{170, 50}, false}, {{280, 150}, false}, {{225, 20}, false}, {{225, 185}, false}};

} // namespace

// What is drawn under a clip of any shape stays inside that shape in both
// forms, as LibreOffice draws the files.
TEST(Metafile, ClipsKeepTheirShapeInBothForms)
{
  const auto M = ClippedMetafile();
  QTemporaryDir Dir;
  // Both forms saved first and converted in one start of LibreOffice.
  const bool Forms[] = {true, false};
  QStringList Files;
  for (const bool Enhanced : Forms) {
    Files << Dir.filePath(Enhanced ? QStringLiteral("enhanced.emf") : QStringLiteral("windows.wmf"));
    M->SetEnhanced(Enhanced);
    M->SaveToFile(Files.constLast());
  }
  const QStringList Pngs = ConvertWithLibreOffice(Files, QStringLiteral("png"), Dir.path());
  for (qsizetype Form = 0; Form < Pngs.size(); ++Form) {
    SCOPED_TRACE(Forms[Form] ? "enhanced" : "Windows");
    const QString& Png = Pngs[Form];
    ASSERT_FALSE(Png.isEmpty());
    const QImage Page = QImage(Png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Page.isNull());
    // The picture is where the page is green or red.
    const auto Green = [](QRgb C) { return qGreen(C) > 100 && qRed(C) < 60 && qBlue(C) < 60; };
    const auto Red = [](QRgb C) { return qRed(C) > 200 && qGreen(C) < 60 && qBlue(C) < 60; };
    QRect Box;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X)
        if (Green(Page.pixel(X, Y)) || Red(Page.pixel(X, Y)))
          Box |= QRect(X, Y, 1, 1);
    ASSERT_GT(Box.width(), 100);
    const double SX = Box.width() / 300.0, SY = Box.height() / 200.0;
    for (const auto& P : ClipPoints) {
      const QRgb C = Page.pixel(Box.left() + int(P.At.x() * SX), Box.top() + int(P.At.y() * SY));
      EXPECT_TRUE(P.Inside ? Red(C) : Green(C))
          << P.At.x() << "," << P.At.y() << (P.Inside ? " inside" : " outside") << ": " << std::hex << C;
    }
  }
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

// ---- reading metafiles back ------------------------------------------------------------------

// Both forms read back as the picture drawn: the clipped fills where
// LibreOffice shows them (ClipsKeepTheirShapeInBothForms).
TEST(Metafile, BothFormsReadBackAsThePictureDrawn)
{
  const auto M = ClippedMetafile();
  for (const bool Enhanced : {true, false}) {
    SCOPED_TRACE(Enhanced ? "enhanced" : "Windows");
    M->SetEnhanced(Enhanced);
    const auto Image = ImageOfBytes(M->Bytes());
    ASSERT_EQ(Image->GetLastStatus(), Ok);
    EXPECT_EQ(Image->GetFormat(), Enhanced ? ifEMF : ifWMF);
    ASSERT_EQ(Image->GetWidth(), 300u);
    ASSERT_EQ(Image->GetHeight(), 200u);
    for (const auto& P : ClipPoints)
      EXPECT_EQ(Image->Pixels().pixel(P.At) & 0xFFFFFFu, P.Inside ? 0xFF0000u : 0x008000u)
          << P.At.x() << "," << P.At.y();
  }
}

// Gradients and textures play back as the records give them (read by the
// published layouts), and lines, figures and text land where drawn.
TEST(Metafile, ShadesTexturesFiguresAndTextPlayBack)
{
  QTemporaryDir Dir;
  const auto Shaded = ShadedMetafile(LinearGradientModeHorizontal);
  // The enhanced form: the colours its gradient triangles give, and the
  // texture laid from the picture's corner.
  {
    const QString File = Dir.filePath(QStringLiteral("shaded.emf"));
    Shaded->SaveToFile(File);
    QStringList Args{Fills(), QStringLiteral("emf"), File};
    const int Xs[] = {10, 80, 161, 240, 310};
    for (int X : Xs)
      Args << QStringLiteral("%1.5,40.5").arg(X);
    const QStringList Lines = RunTool(QStringLiteral("/usr/bin/python3"), Args).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Lines.size(), 5);
    const auto Image = ImageOfBytes(Shaded->Bytes());
    ASSERT_EQ(Image->GetLastStatus(), Ok);
    for (int I = 0; I < 5; ++I) {
      const QStringList V = Lines[I].split(u' ');
      ASSERT_EQ(V.size(), 5) << Lines[I].toStdString();
      const QRgb P = Image->Pixels().pixel(Xs[I], 40);
      EXPECT_NEAR(qRed(P), V[2].toInt(), 3) << Xs[I];
      EXPECT_NEAR(qGreen(P), V[3].toInt(), 3) << Xs[I];
      EXPECT_NEAR(qBlue(P), V[4].toInt(), 3) << Xs[I];
    }
    const QImage Tile = Checker();
    for (int Y = 84; Y < 160; Y += 8)
      for (int X = 4; X < 320; X += 8)
        ASSERT_EQ(Image->Pixels().pixel(X, Y) & 0xFFFFFFu, Tile.pixel(X % 16, Y % 16) & 0xFFFFFFu) << X << "," << Y;
  }
  // The Windows form: the one colour of each of its brushes.
  {
    Shaded->SetEnhanced(false);
    const QString File = Dir.filePath(QStringLiteral("shaded.wmf"));
    Shaded->SaveToFile(File);
    const QStringList Brushes = RunTool(QStringLiteral("/usr/bin/python3"), {Fills(), QStringLiteral("wmf"), File})
                                    .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Brushes.size(), 2);
    const auto Image = ImageOfBytes(Shaded->Bytes());
    ASSERT_EQ(Image->GetLastStatus(), Ok);
    for (const auto& [At, Brush] : {std::pair{QPoint(100, 40), 0}, std::pair{QPoint(100, 120), 1}}) {
      const QStringList V = Brushes[Brush].split(u' ');
      EXPECT_EQ(Image->Pixels().pixel(At) & 0xFFFFFFu,
                uint32_t(qRgb(V[0].toInt(), V[1].toInt(), V[2].toInt())) & 0xFFFFFFu)
          << Brush;
    }
  }
  // Lines, a polygon, an ellipse, a path and text.
  const auto Sample = SampleMetafile();
  for (const bool Enhanced : {true, false}) {
    SCOPED_TRACE(Enhanced ? "enhanced" : "Windows");
    Sample->SetEnhanced(Enhanced);
    const auto Image = ImageOfBytes(Sample->Bytes());
    ASSERT_EQ(Image->GetLastStatus(), Ok);
    const QImage& I = Image->Pixels();
    EXPECT_EQ(I.pixel(100, 10) & 0xFFFFFFu, 0x0000FFu) << "the blue line";
    EXPECT_EQ(I.pixel(40, 40) & 0xFFFFFFu, 0xFF0000u) << "the red triangle";
    EXPECT_EQ(I.pixel(120, 50) & 0xFFFFFFu, 0xFF0000u) << "the red ellipse";
    EXPECT_EQ(I.pixel(170, 30) & 0xFFFFFFu, 0xFF0000u) << "the red path";
    EXPECT_EQ(qAlpha(I.pixel(80, 50)), 0) << "nothing drawn here";
    // The text "Depth" in black, 10 points high, from (20, 70).
    int Dark = 0;
    for (int Y = 70; Y < 90; ++Y)
      for (int X = 20; X < 70; ++X)
        Dark += qAlpha(I.pixel(X, Y)) > 128 && qGray(I.pixel(X, Y)) < 100;
    EXPECT_GT(Dark, 30) << "the text";
    int Elsewhere = 0;
    for (int Y = 70; Y < 90; ++Y)
      for (int X = 80; X < 140; ++X)
        Elsewhere += qAlpha(I.pixel(X, Y)) > 0;
    EXPECT_EQ(Elsewhere, 0);
  }
}

namespace {

// The offset of the first record of Type in an enhanced (Windows: false)
// metafile; -1 when there is none.
qsizetype RecordAt(const QByteArray& B, bool Enhanced, uint32_t Type)
{
  qsizetype At = Enhanced ? 0 : 22 + 18;
  while (At + 8 <= B.size()) {
    if (Enhanced) {
      if (U32(B, At) == Type)
        return At;
      At += qsizetype(U32(B, At + 4));
    } else {
      if (U16(B, At + 4) == Type)
        return At;
      At += qsizetype(U32(B, At)) * 2;
    }
  }
  return -1;
}

QByteArray Patched(QByteArray B, qsizetype At, uint32_t Value)
{
  if (At >= 0 && At + 4 <= B.size())
    qToLittleEndian(Value, B.data() + At);
  return B;
}

} // namespace

// Damaged metafiles, and ones that would draw without end, give a reason
// and no picture; the image reports an unknown format. The hand-made file
// of the same layout is read.
TEST(Metafile, DamagedOrEndlessMetafilesAreRefused)
{
  const auto Sample = SampleMetafile();
  const QByteArray Emf = Sample->Bytes();
  Sample->SetEnhanced(false);
  const QByteArray Wmf = Sample->Bytes();
  ASSERT_GE(RecordAt(Emf, true, 86), 0);
  ASSERT_GE(RecordAt(Emf, true, 84), 0);
  ASSERT_GE(RecordAt(Emf, true, 81), 0);
  ASSERT_GE(RecordAt(Wmf, false, 0x0324), 0);
  // A 1000 x 1000 picture clipped to nothing, then covered 300 times:
  // nothing shows, but every figure counts.
  QByteArray Covers = EmfRecord(30, {0, 0, 0, 0});
  for (int I = 0; I < 300; ++I)
    Covers += EmfRecord(43, {0, 0, 1000, 1000});
  QByteArray Saves;
  for (int I = 0; I < 10001; ++I)
    Saves += EmfRecord(33, {});
  // Five million points in one polygon, each inside the picture.
  const uint32_t Many = 5000000;
  QByteArray Crowd = EmfRecord(86, {0, 0, 9, 9, Many});
  Crowd.append(QByteArray(qsizetype(Many) * 4, '\x01'));
  qToLittleEndian<uint32_t>(uint32_t(Crowd.size()), Crowd.data() + 4);
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"enhanced, cut in half", Emf.left(Emf.size() / 2)},
      {"enhanced, without its end record", Emf.left(Emf.size() - 20)},
      {"a record of no size", Patched(Emf, 108 + 4, 0)},
      {"a record past the end", Patched(Emf, 108 + 4, 0x7FFFFFF0)},
      {"a frame a billion pixels wide", Patched(Emf, 32, 0x7FFFFFFF)},
      {"four billion points", Patched(Emf, RecordAt(Emf, true, 86) + 24, 0xFFFFFFFF)},
      {"two billion characters", Patched(Emf, RecordAt(Emf, true, 84) + 44, 0x7FFFFFFF)},
      {"a picture larger than its pixels", Patched(Emf, RecordAt(Emf, true, 81) + 80 + 4, 30000)},
      {"covered too often", HandMadeEmf(1000, 1000, Covers)},
      {"states saved too deep", HandMadeEmf(10, 10, Saves)},
      {"too many points", HandMadeEmf(10, 10, Crowd)},
      {"Windows, cut in half", Wmf.left(Wmf.size() / 2)},
      {"a Windows record of no size", Patched(Wmf, 22 + 18, 0)},
      // The count word raised, the first point's word after it kept.
      {"a polygon longer than its record",
       Patched(Wmf, RecordAt(Wmf, false, 0x0324) + 6,
               0x7FFFu | uint32_t(U16(Wmf, RecordAt(Wmf, false, 0x0324) + 8)) << 16)},
      {"no size", Patched(Wmf, 10, 0)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    ExpectRefusedPicture(C.Bytes);
  }
  // A black rectangle (the stock black brush) on a hand-made file.
  QImage Image;
  QByteArray Format;
  String Error;
  const QByteArray Good = HandMadeEmf(40, 30, EmfRecord(37, {0x80000004}) + EmfRecord(43, {10, 5, 30, 25}));
  ASSERT_TRUE(DecodePicture(Good, Image, Format, Error)) << Error.toStdString();
  EXPECT_EQ(Format, QByteArray("emf"));
  EXPECT_EQ(Image.size(), QSize(40, 30));
  EXPECT_EQ(Image.pixel(20, 15), qRgb(0, 0, 0));
  EXPECT_EQ(qAlpha(Image.pixel(5, 5)), 0);
}
