// The chart panel printed, exported as pictures and metafiles, and put on
// the clipboard; the printouts read back by poppler, the metafiles by
// LibreOffice.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/Metafile.h"
#include "platform/Printer.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Streams.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(PanelPrintNumbers, ProportionalMarginsKeepThePanelsShape)
{
  const struct {
    int32_t W, H, PageW, PageH;
    double Ratio;
    TRect Expected;
  } Cases[] = {
      // A wide panel: 15 left and right, (Round((6600 - 3360 x 0.625) x 100 / 6600)) div 2.
      {400, 250, 4800, 6600, 1, {15, 34, 15, 34}},
      // A square one counts as tall: 15 top and bottom, Round(3.75) div 2.
      {300, 300, 4800, 6600, 1, {2, 15, 2, 15}},
      // A tall one on a landscape page.
      {200, 400, 6600, 4800, 1, {37, 15, 37, 15}},
      // Pixels twice as wide as high: the picture takes twice the rows.
      {400, 250, 4800, 6600, 2, {15, 18, 15, 18}},
      // No page to divide by.
      {400, 250, 4800, 0, 1, {15, 0, 15, 0}},
  };
  for (const auto& C : Cases) {
    const TRect M = TCustomZuzPanel::InternalCalcProportionalMargins(C.W, C.H, C.PageW, C.PageH, C.Ratio);
    EXPECT_EQ(M, C.Expected) << C.W << "x" << C.H << " on " << C.PageW << "x" << C.PageH;
  }
}

TEST(PanelPrintNumbers, MarginsRectAndScalingByPrintResolution)
{
  TImageChart Chart(400, 250);
  Chart.PrintMargins = TRect{15, 22, 15, 22};
  EXPECT_EQ(Chart.PrintMarginsRect(4800, 6600), (TRect{720, 1452, 4080, 5148}));
  Chart.PrintMargins = TRect{0, 0, 0, 0};
  EXPECT_EQ(Chart.PrintMarginsRect(4800, 6600), (TRect{0, 0, 4800, 6600}));

  const struct {
    int32_t Resolution;
    int32_t WinW, WinH;
    TRect Scaled;
  } Cases[] = {
      {0, 400, 250, {100, 50, 500, 300}},
      {50, 200, 125, {50, 25, 250, 150}},
      {-100, 800, 500, {200, 100, 1000, 600}},
  };
  for (const auto& C : Cases) {
    Chart.SetPrintResolution(C.Resolution);
    TRect R{400, 400, 2000, 2400}; // 1600 x 2000 printer pixels
    int32_t VW = 0, VH = 0, WW = 0, WH = 0;
    Chart.CalcMetaBounds(R, TRect{0, 0, 400, 250}, VW, VH, WW, WH);
    EXPECT_EQ(VW, 1600);
    EXPECT_EQ(VH, 2000);
    EXPECT_EQ(WW, C.WinW) << C.Resolution;
    EXPECT_EQ(WH, C.WinH) << C.Resolution;
    EXPECT_EQ(R, C.Scaled) << C.Resolution;
  }
}

namespace {

// A chart with texts and lines of its own, printed on the PDF-file printer
// into a private folder.
class PanelPrintTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Old = SetPrinter(std::make_unique<TPrinter>());
    P = Printer();
    P->SetPrinterIndex(int32_t(P->Printers().size()) - 1);
    File = Dir.filePath(QStringLiteral("chart.pdf"));
    P->SetFileName(File);
    Chart.SetName(QStringLiteral("ProfileChart"));
    Chart.SetView3D(false);
    Chart.Title()->SetText(QStringLiteral("Sound velocity"));
    auto* S = Chart.AddSeries(new TQuietSeries(&Chart));
    for (int I = 0; I < 12; ++I)
      S->AddXY(I, 1480 + I * 2);
  }
  void TearDown() override { SetPrinter(std::move(Old)); }

  QTemporaryDir Dir;
  String File;
  TPrinter* P = nullptr;
  std::unique_ptr<TPrinter> Old;
  TImageTChart Chart{400, 250};
};

} // namespace

TEST_F(PanelPrintTest, PrintIsOneJobInTheMarginsAndRestoresOrientation)
{
  Chart.PrintLandscape();
  EXPECT_EQ(P->Orientation(), poPortrait) << "orientation restored";
  EXPECT_TRUE(Chart.AutoRepaint());
  EXPECT_FALSE(Chart.Printing());
  const TPdfInfo Info = ReadPdfInfo(File);
  EXPECT_EQ(Info.Pages, 1);
  EXPECT_EQ(Info.Title, QStringLiteral("ProfileChart"));
  EXPECT_GT(Info.WidthPts, Info.HeightPts);
  EXPECT_TRUE(PdfText(File, 1).contains(QStringLiteral("Sound velocity")));
  // A wide panel on a landscape page: 15 % left and right.
  EXPECT_EQ(Chart.PrintMargins.Left, 15);
  EXPECT_EQ(Chart.PrintMargins.Right, 15);
}

TEST_F(PanelPrintTest, ThePrintedPageMatchesThePicture)
{
  Chart.Print(); // proportional margins: the picture's shape on paper
  const std::unique_ptr<TBitmap> Picture = Chart.ZuzCreateBitmap(clWhite, Chart.GetRectangle(), pfDevice, 0);
  // The page rendered so that the chart's part is about the picture's
  // size, cut out and brought to it exactly: the same figures, within the
  // blur of two scalings and the printer's own text rendering.
  const double PageInches = double(P->PageWidth()) / P->PixelsPerInchX();
  const double ChartShare = 1.0 - (Chart.PrintMargins.Left + Chart.PrintMargins.Right) / 100.0;
  const QImage Page = PdfPageImage(File, 1, int(std::lround(400 / (PageInches * ChartShare))));
  ASSERT_FALSE(Page.isNull());
  const TRect Part = Chart.PrintMarginsRect(Page.width(), Page.height());
  const QImage Printed = Page.copy(QRect(QPoint(Part.Left, Part.Top), QPoint(Part.Right - 1, Part.Bottom - 1)))
                             .scaled(400, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
  const QImage Shown = Picture->ImageData()->convertToFormat(QImage::Format_RGB32);
  // A pixel matches when the picture has its colour within four pixels of
  // its place: the page and the picture round edges and text widths
  // differently, which moves the layout by a few pixels.
  const auto Diff = [](QRgb A, QRgb B) {
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
  };
  int Far = 0;
  double Sum = 0;
  for (int Y = 0; Y < 250; ++Y)
    for (int X = 0; X < 400; ++X) {
      int D = 255;
      for (int DY = -4; DY <= 4; ++DY)
        for (int DX = -4; DX <= 4; ++DX)
          if (Shown.valid(X + DX, Y + DY))
            D = std::min(D, Diff(Printed.pixel(X, Y), Shown.pixel(X + DX, Y + DY)));
      Sum += D;
      Far += D > 96;
    }
  EXPECT_LT(Sum / (400 * 250), 6.0) << "mean difference per pixel";
  EXPECT_LT(Far, 400 * 250 / 100) << "pixels far off";
}

// Whatever rectangle of the page a chart is stretched onto, in either
// orientation, its texts keep the proportions of their font: the title's
// word is as wide against its height as on a rectangle of the panel's own
// shape, and as high as the rectangle's vertical scale makes the font.
TEST_F(PanelPrintTest, PrintedTextsKeepTheirProportionsOnAnyRectangle)
{
  struct TShape {
    double Aspect = 0;         // width over height
    double HeightPerScale = 0; // points per printer pixel of a panel pixel's height
  };
  const auto Title = [&](double VerticalScale) {
    for (const TPdfWord& W : PdfWords(File, 1))
      if (W.Text == QStringLiteral("velocity"))
        return TShape{W.Box.width() / W.Box.height(), W.Box.height() / VerticalScale};
    ADD_FAILURE() << "no title on the page";
    return TShape{};
  };
  const auto PrintOn = [&](const TRect& R) {
    P->BeginDoc();
    Chart.PrintPartialCanvas(P->Canvas(), R);
    P->EndDoc();
    return (R.Bottom - R.Top) / 250.0;
  };
  const auto PrintIn = [&](TPrinterOrientation O) {
    O == poPortrait ? Chart.PrintPortrait() : Chart.PrintLandscape();
    const TPrinterOrientation Old = P->Orientation();
    P->SetOrientation(O);
    const TRect R = Chart.ChartPrintRect();
    P->SetOrientation(Old);
    return (R.Bottom - R.Top) / 250.0;
  };
  const struct {
    const char* Name;
    std::function<double()> Print; // the rectangle's printer pixels per panel pixel down
  } Cases[] = {
      {"portrait", [&] { return PrintIn(poPortrait); }},
      {"landscape", [&] { return PrintIn(poLandscape); }},
      {"twice as high",
       [&] {
         return PrintOn(TRect{0, 0, 4000, 5000});
       }},
      {"half as high",
       [&] {
         return PrintOn(TRect{0, 0, 4000, 1250});
       }},
  };
  const struct {
    const char* Name;
    std::function<std::unique_ptr<TCanvas3D>()> Make;
  } Canvases[] = {
      {"gdi", [] { return std::make_unique<TZuzCanvas3D>(); }},
      {"gdiplus", [] { return std::make_unique<TGDIPlusCanvas>(); }},
  };
  for (const auto& C : Canvases) {
    SCOPED_TRACE(C.Name);
    Chart.SetInternalCanvas(C.Make());
    // The panel's own shape: ten printer pixels to a panel pixel both ways.
    const TShape Own = Title(PrintOn(TRect{0, 0, 4000, 2500}));
    for (const auto& K : Cases) {
      const TShape Printed = Title(K.Print());
      EXPECT_NEAR(Printed.Aspect / Own.Aspect, 1, 0.01) << K.Name;
      EXPECT_NEAR(Printed.HeightPerScale / Own.HeightPerScale, 1, 0.01) << K.Name;
    }
  }
}

TEST_F(PanelPrintTest, PrintPagesPutsEachPageOnItsSheet)
{
  Chart.SetPointsPerPage(4); // 12 points: 3 pages
  Chart.SetPage(2);
  Chart.PrintPages(0, 0);
  EXPECT_EQ(Chart.GetPage(), 2) << "the current page comes back";
  EXPECT_EQ(ReadPdfInfo(File).Pages, 3);

  Chart.PrintPages(2, 3);
  EXPECT_EQ(ReadPdfInfo(File).Pages, 2);
}

TEST_F(PanelPrintTest, AFailedJobIsAbortedAndThePanelRestored)
{
  Chart.OnBeforePrint = [](TCustomZuzPanel*, TCanvas*, const TRect&) { throw EAbort(QStringLiteral("no paper")); };
  EXPECT_THROW(Chart.Print(), EAbort);
  EXPECT_FALSE(P->Printing());
  EXPECT_TRUE(P->Aborted());
  EXPECT_FALSE(QFile::exists(File));
  EXPECT_TRUE(Chart.AutoRepaint());
  EXPECT_FALSE(Chart.Printing());
  EXPECT_FALSE(Chart.IsPrinterCanvas);
}

TEST_F(PanelPrintTest, WithoutPrinterProportionalMarginsUseTheScreen)
{
  P->Printers().clear();
  const TRect M = Chart.CalcProportionalMargins();
  EXPECT_EQ(M, TCustomZuzPanel::InternalCalcProportionalMargins(400, 250, Screen->Width(), Screen->Height(), 1));
  EXPECT_THROW(Chart.Print(), EPrinter);
}

TEST_F(PanelPrintTest, PicturesFollowBackColourTransparencyAndResolution)
{
  const TRect R = Chart.GetRectangle();
  const std::unique_ptr<TBitmap> Plain = Chart.ZuzCreateBitmap(clWhite, R, pfDevice, 0);
  EXPECT_EQ(Plain->Width(), 400);
  EXPECT_EQ(Plain->Height(), 250);
  EXPECT_FALSE(Plain->Transparent());

  for (const TColor Back : {clNone, TColor(0xFF000000u)}) {
    const std::unique_ptr<TBitmap> T = Chart.ZuzCreateBitmap(Back, R, pfDevice, 0);
    EXPECT_TRUE(T->Transparent());
    EXPECT_EQ(T->TransparentMode(), tmFixed);
    EXPECT_EQ(T->TransparentColor(), Back);
  }

  const std::unique_ptr<TBitmap> Fine = Chart.ZuzCreateBitmap(clWhite, R, pfDevice, 300);
  TMemoryStream S;
  Fine->SaveToStream(S);
  ASSERT_GT(S.Size(), 46);
  EXPECT_EQ(qFromLittleEndian<int32_t>(S.Memory() + 38), 11811) << "300 dpi in pixels per metre";

  // The chart's own picture is unchanged by drawing it elsewhere.
  EXPECT_TRUE(Chart.BufferedDisplay());
  EXPECT_TRUE(Chart.AutoRepaint());
  EXPECT_EQ(Chart.ZuzCreateMetafile(true, TRect{})->Width(), 1);
}

// A panel that draws nothing of its own shows what the picture was filled
// with: the file's picture is left white, the clipboard's takes the panel's
// colour first.
TEST(PanelPictures, BackColourOfFileAndClipboardPictures)
{
  TImageChart Needed; // the chart library and the GUI application
  TCustomZuzPanel Panel(nullptr);
  Panel.SetBounds(0, 0, 60, 40);
  Panel.SetColor(clRed);
  QTemporaryDir Dir;
  const String Bmp = Dir.filePath(QStringLiteral("plain.bmp"));
  Panel.SaveToBitmapFile(Bmp);
  const QImage File(Bmp);
  ASSERT_EQ(File.size(), QSize(60, 40));
  EXPECT_EQ(CountColor(File, clWhite), 60 * 40);
  Panel.CopyToClipboardBitmap();
  const QImage Clip = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
  ASSERT_EQ(Clip.size(), QSize(60, 40));
  EXPECT_EQ(CountColor(Clip, clRed), 60 * 40);

  TPicture Picture;
  Picture.Assign(&Panel);
  EXPECT_EQ(Picture.Width(), 60);
  EXPECT_EQ(Picture.Height(), 40);
}

TEST_F(PanelPrintTest, BitmapFileAndClipboardPicture)
{
  const String Bmp = Dir.filePath(QStringLiteral("chart.bmp"));
  Chart.SaveToBitmapFile(Bmp);
  QImage Read(Bmp);
  ASSERT_FALSE(Read.isNull());
  EXPECT_EQ(Read.size(), QSize(400, 250));
  EXPECT_THROW(Chart.SaveToBitmapFile(Dir.filePath(QStringLiteral("no/chart.bmp"))), EFCreateError);

  Chart.CopyToClipboardBitmap();
  const QMimeData* D = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(qvariant_cast<QImage>(D->imageData()).size(), QSize(400, 250));
  Chart.CopyToClipboardMetafile(true);
  D = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(D->hasFormat(QStringLiteral("image/x-emf")));
}

TEST_F(PanelPrintTest, LibreOfficeReadsTheMetafilesTextsAndLines)
{
  const String Emf = Dir.filePath(QStringLiteral("chart.emf"));
  const String Wmf = Dir.filePath(QStringLiteral("chartw.wmf"));
  Chart.SaveToMetafileEnh(Emf);
  Chart.SaveToMetafile(Wmf);
  for (const String& F : {Emf, Wmf}) {
    const QString Svg = ConvertWithLibreOffice(F, QStringLiteral("svg"), Dir.path());
    if (Svg.isEmpty())
      continue;
    QFile In(Svg);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(In.readAll());
    EXPECT_TRUE(Text.contains(QStringLiteral("Sound velocity")) ||
                (Text.contains(QStringLiteral("Sound")) && Text.contains(QStringLiteral("velocity"))))
        << F.toStdString();
    EXPECT_GT(Text.count(QStringLiteral("<path")), 10) << F.toStdString();
  }
}
