// Pictures by file kind: a picture loaded by file name is read by the kind
// registered for its extension (any case), other files as bitmaps; a file
// that does not read leaves the picture as it was. Stretch-drawing hands
// the rectangle to the picture, which draws itself into it. A failed save
// keeps the old file and says why.
#include "platform/Bitmap.h"

#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/GraphicExtension.h"
#include "platform/Metafile.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/tests/FileFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

namespace {

// A picture kind whose file is its colour as text; it draws itself as a
// filled rectangle and records where it was asked to draw.
class TSwatch : public TGraphic {
public:
  bool Empty() const override { return false; }
  int32_t Width() const override { return 4; }
  int32_t Height() const override { return 4; }
  const QImage* DrawnImage() const override { return nullptr; }
  std::unique_ptr<TGraphic> Clone() const override
  {
    auto C = std::make_unique<TSwatch>();
    C->Color = Color;
    return C;
  }
  void Draw(TCanvas& ACanvas, const TRect& Rect) const override
  {
    DrawnInto = Rect;
    ACanvas.Brush()->SetColor(Color);
    ACanvas.FillRect(Rect);
  }
  void LoadFromStream(TStream& Stream) override
  {
    QByteArray Text(static_cast<qsizetype>(Stream.Size()), '\0');
    Stream.ReadBuffer(Text.data(), static_cast<int32_t>(Text.size()));
    bool Ok = false;
    Color = static_cast<TColor>(Text.trimmed().toUInt(&Ok, 16));
    if (!Ok)
      throw EInvalidGraphic(QStringLiteral("not a swatch"));
  }
  TColor Color = clBlack;
  mutable TRect DrawnInto;
};

void WriteFile(const String& Name, const QByteArray& Bytes)
{
  TFileStream F(Name, fmCreate);
  F.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
}

} // namespace

TEST(Picture, AFileIsReadByTheKindItsExtensionNames)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  TPicture::RegisterFileFormat(QStringLiteral(".SWT"), QStringLiteral("Swatch"),
                               [] { return std::unique_ptr<TGraphic>(std::make_unique<TSwatch>()); });
  EXPECT_EQ(TPicture::FileFormatDescription(QStringLiteral("swt")), QStringLiteral("Swatch"));
  const String Swatch = Dir.filePath(QStringLiteral("red.Swt"));
  WriteFile(Swatch, "0000FF");
  TBitmap Blue(3, 2);
  Blue.Canvas()->Brush()->SetColor(clBlue);
  Blue.Canvas()->FillRect(TRect{0, 0, 3, 2});
  const String Png = Dir.filePath(QStringLiteral("blue.png"));
  Blue.ImageData()->save(Png);

  TPicture P;
  int Changes = 0;
  P.OnChange = [&Changes](TObject*) { ++Changes; };
  P.LoadFromFile(Swatch);
  auto* S = dynamic_cast<TSwatch*>(P.Graphic());
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->Color, clRed);
  EXPECT_EQ(Changes, 1);

  // A file of the kind that does not read leaves the picture as it was.
  const String Bad = Dir.filePath(QStringLiteral("bad.swt"));
  WriteFile(Bad, "no colour");
  EXPECT_THROW(P.LoadFromFile(Bad), EInvalidGraphic);
  EXPECT_EQ(P.Graphic(), S);
  EXPECT_EQ(Changes, 1);

  P.LoadFromFile(Png);
  ASSERT_NE(dynamic_cast<TBitmap*>(P.Graphic()), nullptr);
  EXPECT_EQ(P.Width(), 3);

  // Without the registration the kind is unknown: the file is no bitmap.
  TPicture::UnregisterFileFormat(QStringLiteral("swt"));
  EXPECT_EQ(TPicture::FileFormatDescription(QStringLiteral("swt")), String());
  EXPECT_THROW(P.LoadFromFile(Swatch), EInvalidGraphic);
}

// The file forms of one graphic's class: those registered for that very
// class, in the order of registration, each as "description (*.ext)"; the
// first is the class's own extension. A bitmap has its own; a class nothing
// is registered for has none.
TEST(Picture, TheFileFormsOfAGraphicsClassAreTheOnesRegisteredForIt)
{
  EnsureQtApplication();
  const auto NewSwatch = [] { return std::unique_ptr<TGraphic>(std::make_unique<TSwatch>()); };
  TPicture::RegisterFileFormat(QStringLiteral("swt"), QStringLiteral("Swatch"), NewSwatch);
  TPicture::RegisterFileFormat(QStringLiteral("SWC"), QStringLiteral("Swatch cards"), NewSwatch);
  TSwatch Swatch;
  TBitmap Bitmap(3, 2);
  TMetafile Metafile;
  struct Row {
    const char* Name;
    const TGraphic* Graphic;
    const char* Filter;
    const char* Extension;
  };
  const Row Rows[] = {
      {"two forms", &Swatch, "Swatch (*.swt)|*.swt|Swatch cards (*.swc)|*.swc", "swt"},
      {"bitmap", &Bitmap, "Bitmaps (*.bmp)|*.bmp", "bmp"},
      {"metafile", &Metafile, "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf", "emf"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    EXPECT_EQ(GraphicFilter(*R.Graphic), QString::fromLatin1(R.Filter));
    EXPECT_EQ(GraphicDefaultExtension(*R.Graphic), QString::fromLatin1(R.Extension));
  }
  TPicture::UnregisterFileFormat(QStringLiteral("swt"));
  TPicture::UnregisterFileFormat(QStringLiteral("swc"));
  EXPECT_EQ(GraphicFilter(Swatch), String());
  EXPECT_EQ(GraphicDefaultExtension(Swatch), String());
}

// Metafiles of another program (LibreOffice's Draw) are read by name, in
// either form and whatever the case of their extension, as metafiles that
// draw the drawing and keep the file as it was; the picture dialog offers
// them. A damaged one leaves the picture as it was.
TEST(Picture, MetafilesAreReadByNameAndOffered)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const QString Svg = Dir.filePath(QStringLiteral("plan.svg"));
  WriteFile(Svg, R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
<rect x="0" y="0" width="300" height="200" fill="#0000ff"/>
<rect x="60" y="50" width="120" height="90" fill="#ffff00"/>
</svg>)");
  const String Filter = GraphicFilter();
  EXPECT_TRUE(Filter.contains(QStringLiteral("*.emf"))) << Filter.toStdString();
  EXPECT_TRUE(Filter.contains(QStringLiteral("*.wmf"))) << Filter.toStdString();
  for (const QString& Form : {QStringLiteral("emf"), QStringLiteral("wmf")}) {
    SCOPED_TRACE(Form.toStdString());
    const QString Made = ConvertWithLibreOffice(Svg, Form, Dir.path());
    ASSERT_FALSE(Made.isEmpty());
    const QByteArray Bytes = ReadRegularFile(Made, 1 << 20);
    const String File = Dir.filePath(QStringLiteral("Plan.") + Form.toUpper());
    ASSERT_TRUE(QFile::copy(Made, File));
    TPicture P;
    P.LoadFromFile(File);
    auto* M = dynamic_cast<TMetafile*>(P.Graphic());
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->Enhanced(), Form == QStringLiteral("emf"));
    EXPECT_EQ(M->Bytes(), Bytes);
    ASSERT_GT(M->Width(), 150);
    ASSERT_GT(M->Height(), 100);
    const QImage* I = M->DrawnImage();
    ASSERT_NE(I, nullptr);
    // The program lays the drawing on a page of its own: points are taken
    // in proportion.
    const double SX = I->width() / 300.0, SY = I->height() / 200.0;
    EXPECT_EQ(I->pixel(int(120 * SX), int(95 * SY)), qRgb(255, 255, 0));
    EXPECT_EQ(I->pixel(int(30 * SX), int(100 * SY)), qRgb(0, 0, 255));
    EXPECT_EQ(I->pixel(int(250 * SX), int(170 * SY)), qRgb(0, 0, 255));

    const String Cut = Dir.filePath(QStringLiteral("cut.") + Form);
    {
      TFileStream F(Cut, fmCreate);
      F.WriteBuffer(Bytes.constData(), int32_t(Bytes.size() / 2));
    }
    EXPECT_THROW(P.LoadFromFile(Cut), EInvalidGraphic);
    EXPECT_EQ(P.Graphic(), M);
  }
}

TEST(Picture, StretchDrawingHandsThePictureTheRectangle)
{
  EnsureQtApplication();
  TSwatch S;
  S.Color = clLime;
  TBitmap Target(20, 10);
  Target.Canvas()->StretchDraw(TRect{2, 3, 12, 8}, &S);
  EXPECT_EQ(S.DrawnInto, (TRect{2, 3, 12, 8}));
  const QImage& I = *Target.ImageData();
  EXPECT_EQ(QColor(I.pixel(2, 3)), QColor(Qt::green));
  EXPECT_EQ(QColor(I.pixel(11, 7)), QColor(Qt::green));
  EXPECT_EQ(QColor(I.pixel(12, 8)), QColor(Qt::white));

  // A bitmap draws its pixels stretched, as before.
  TBitmap Red(2, 2);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect(TRect{0, 0, 2, 2});
  Target.Canvas()->StretchDraw(TRect{0, 0, 20, 10}, &Red);
  EXPECT_EQ(QColor(Target.ImageData()->pixel(19, 9)), QColor(Qt::red));
}

TEST(BitmapFileForm, DepthAndResolutionGoOutAndComeBack)
{
  EnsureQtApplication();
  const struct {
    TPixelFormat Format;
    bool Mono;
    int Bits;
    TPixelFormat Read;
  } Cases[] = {{pfDevice, false, 32, pf32bit}, {pf1bit, false, 1, pf1bit},    {pf4bit, false, 4, pf4bit},
               {pf8bit, false, 8, pf8bit},     {pf15bit, false, 16, pf15bit}, {pf16bit, false, 16, pf16bit},
               {pf24bit, false, 24, pf24bit},  {pf32bit, false, 32, pf32bit}, {pf24bit, true, 1, pf1bit}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Bits);
    TBitmap B(5, 3);
    B.Canvas()->Brush()->SetColor(clRed);
    B.Canvas()->FillRect(TRect{0, 0, 2, 3});
    B.SetPixelFormat(C.Format);
    B.SetMonochrome(C.Mono);
    B.SetPelsPerMeter(11811, 3780);
    TMemoryStream S;
    B.SaveToStream(S);
    const auto* P = static_cast<const uint8_t*>(S.Memory());
    ASSERT_GE(S.Size(), 54);
    EXPECT_EQ(P[28] | P[29] << 8, C.Bits);
    S.SetPosition(0);
    TBitmap R;
    R.LoadFromStream(S);
    EXPECT_EQ(R.Width(), 5);
    EXPECT_EQ(R.PixelFormat(), C.Read);
    EXPECT_EQ(R.Monochrome(), C.Bits == 1);
    EXPECT_EQ(R.PelsPerMeterX(), 11811);
    EXPECT_EQ(R.PelsPerMeterY(), 3780);
    // Red stays red to the depth's precision (5 bits a channel at 15 and
    // 16 bits); one bit makes it ink. White stays white.
    const auto Near = [](QRgb A, QRgb B) {
      return std::abs(qRed(A) - qRed(B)) <= 7 && std::abs(qGreen(A) - qGreen(B)) <= 7 &&
             std::abs(qBlue(A) - qBlue(B)) <= 7;
    };
    EXPECT_TRUE(Near(R.ImageData()->pixel(0, 1), C.Bits == 1 ? 0x000000u : 0xFF0000u))
        << std::hex << R.ImageData()->pixel(0, 1);
    EXPECT_TRUE(Near(R.ImageData()->pixel(4, 1), 0xFFFFFFu)) << std::hex << R.ImageData()->pixel(4, 1);
  }
}

// A picture saved to a file: a save the disk cuts short (files may grow to
// a third of it) keeps the old file, and every failure, into a place that
// cannot take the file too, names the file and says why; a pipe that no
// process reads is refused at once.
TEST(PictureFiles, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("picture"));
  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  const QByteArray Old = "the old picture";
  TBitmap Bitmap(120, 80);
  Bitmap.Canvas()->Brush()->SetColor(clRed);
  Bitmap.Canvas()->FillRect(TRect{0, 0, 60, 80});
  TMetafile Metafile;
  Metafile.SetSize(120, 80);
  {
    TMetafileCanvas C(&Metafile);
    C.Brush()->SetColor(clBlue);
    for (int32_t I = 0; I < 40; ++I)
      C.Ellipse(I, I, I + 40, I + 30);
  }
  const std::pair<const char*, const TGraphic*> Pictures[] = {{"bitmap", &Bitmap}, {"metafile", &Metafile}};
  const struct {
    QString Target;
    int Errno;
  } Places[] = {
      {QStringLiteral("/dev/full"), ENOSPC},
      {Fifo, ENXIO},
      {Dir.path(), EISDIR},
      {Dir.filePath(QStringLiteral("no/picture")), ENOENT},
  };
  const auto Message = [](const QString& File, int Errno) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(File, QString::fromLocal8Bit(std::strerror(Errno)));
  };
  for (const auto& [What, Picture] : Pictures) {
    SCOPED_TRACE(What);
    TMemoryStream Whole;
    Picture->SaveToStream(Whole);
    WriteBytes(Name, Old);
    const TLimitedSave Cut = RunWithFileSizeLimit(Whole.Size() / 3, [&] { Picture->SaveToFile(Name); });
    ASSERT_TRUE(Cut.Ended) << "the save hung or died";
    EXPECT_TRUE(Cut.Raised) << "a cut picture reported as saved";
    EXPECT_EQ(Cut.Message, Message(Name, EFBIG).toStdString());
    EXPECT_EQ(FileBytes(Name), Old);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture")});

    for (const auto& P : Places) {
      SCOPED_TRACE(P.Target.toStdString());
      String Raised;
      const TBoundedSave R = RunBoundedSave(P.Target, TPipeReader::None, [&] {
        try {
          Picture->SaveToFile(P.Target);
        } catch (const EFCreateError& E) {
          Raised = E.Message();
        }
      });
      EXPECT_FALSE(R.Rescued) << "the save hung";
      EXPECT_EQ(Raised.toStdString(), Message(P.Target, P.Errno).toStdString());
    }
  }
}
