#include "platform/Printer.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/MapMode.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A printer of the test's own in place of the program's, on the PDF-file
// printer, writing into a private folder.
class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Old = SetPrinter(std::make_unique<TPrinter>());
    P = Printer();
    P->SetPrinterIndex(int32_t(P->Printers().size()) - 1);
    ASSERT_EQ(P->PrinterName(), TPrinter::PDFPrinterName);
    File = Dir.filePath(QStringLiteral("job.pdf"));
    P->SetFileName(File);
  }
  void TearDown() override { SetPrinter(std::move(Old)); }

  QTemporaryDir Dir;
  String File;
  TPrinter* P = nullptr;
  std::unique_ptr<TPrinter> Old;
};

TEST_F(PrinterTest, WithoutPrintersEveryPageQueryAndJobIsRefused)
{
  P->Printers().clear();
  EXPECT_EQ(P->PrinterIndex(), -1);
  EXPECT_TRUE(P->PrinterName().isEmpty());
  EXPECT_THROW(P->PageWidth(), EPrinter);
  EXPECT_THROW(P->Orientation(), EPrinter);
  EXPECT_THROW(P->BeginDoc(), EPrinter);
  EXPECT_FALSE(P->Printing());
  EXPECT_THROW(P->SetPrinterIndex(0), EPrinter);
}

TEST_F(PrinterTest, ThePdfPrinterListsLastAndTurnsItsPage)
{
  ASSERT_FALSE(P->Printers().empty());
  EXPECT_EQ(P->Printers().back(), TPrinter::PDFPrinterName);
  const int32_t W = P->PageWidth(), H = P->PageHeight();
  EXPECT_GT(H, W) << "A4 portrait";
  EXPECT_EQ(P->PixelsPerInchX(), P->PixelsPerInchY());
  P->SetOrientation(poLandscape);
  EXPECT_EQ(P->Orientation(), poLandscape);
  EXPECT_EQ(P->PageWidth(), H);
  EXPECT_EQ(P->PageHeight(), W);
}

TEST_F(PrinterTest, AJobWritesItsSheetsTitleAndOrientation)
{
  P->SetOrientation(poLandscape);
  P->SetTitle(QStringLiteral("Cast 17 profile"));
  P->BeginDoc();
  EXPECT_TRUE(P->Printing());
  EXPECT_EQ(P->PageNumber(), 1);
  EXPECT_THROW(P->SetOrientation(poPortrait), EPrinter);
  EXPECT_THROW(P->BeginDoc(), EPrinter);
  P->Canvas()->Font()->SetSize(24);
  P->Canvas()->TextOut(300, 300, QStringLiteral("First sheet"));
  P->NewPage();
  EXPECT_EQ(P->PageNumber(), 2);
  P->Canvas()->Font()->SetSize(24);
  P->Canvas()->TextOut(300, 300, QStringLiteral("Second sheet"));
  P->EndDoc();
  EXPECT_FALSE(P->Printing());
  EXPECT_THROW(P->EndDoc(), EPrinter);

  const TPdfInfo Info = ReadPdfInfo(File);
  EXPECT_EQ(Info.Pages, 2);
  EXPECT_EQ(Info.Title, QStringLiteral("Cast 17 profile"));
  EXPECT_GT(Info.WidthPts, Info.HeightPts) << "landscape";
  EXPECT_NEAR(Info.WidthPts, 842, 1);
  EXPECT_TRUE(PdfText(File, 1).contains(QStringLiteral("First sheet")));
  EXPECT_FALSE(PdfText(File, 1).contains(QStringLiteral("Second sheet")));
  EXPECT_TRUE(PdfText(File, 2).contains(QStringLiteral("Second sheet")));
}

TEST_F(PrinterTest, AnAbortedJobLeavesNoFile)
{
  P->BeginDoc();
  P->Canvas()->TextOut(10, 10, QStringLiteral("half"));
  P->Abort();
  EXPECT_FALSE(P->Printing());
  EXPECT_TRUE(P->Aborted());
  EXPECT_FALSE(QFile::exists(File));
  P->Abort(); // nothing when not printing
  EXPECT_THROW(P->Canvas(), EPrinter);
}

TEST_F(PrinterTest, AFileThatCannotBeWrittenStartsNoJobAndIsNamed)
{
  const String Missing = Dir.filePath(QStringLiteral("missing/folder/job.pdf"));
  P->SetFileName(Missing);
  try {
    P->BeginDoc();
    ADD_FAILURE() << "a job started";
  } catch (const EPrinter& E) {
    EXPECT_TRUE(E.Message().contains(Missing)) << E.Message().toStdString();
  }
  EXPECT_FALSE(P->Printing());
}

// Without a file name the job goes into the documents folder, made when a
// fresh account has none yet.
TEST_F(PrinterTest, WithoutAFileNameTheJobGoesIntoTheDocumentsFolderMadeWhenMissing)
{
  const QByteArray OldHome = qgetenv("HOME"), OldConfig = qgetenv("XDG_CONFIG_HOME");
  const auto Restore = qScopeGuard([&] {
    qputenv("HOME", OldHome);
    qputenv("XDG_CONFIG_HOME", OldConfig);
  });
  const String Home = Dir.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(Home));
  qputenv("HOME", Home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (Home + QStringLiteral("/.config")).toLocal8Bit());
  ASSERT_FALSE(QFileInfo::exists(Home + QStringLiteral("/Documents")));
  P->SetFileName(String());
  P->SetTitle(QStringLiteral("Cast 18"));
  P->BeginDoc();
  P->Canvas()->TextOut(300, 300, QStringLiteral("Fresh account"));
  P->EndDoc();
  const String Written = Home + QStringLiteral("/Documents/Cast 18.pdf");
  ASSERT_TRUE(QFileInfo::exists(Written));
  EXPECT_TRUE(PdfText(Written, 1).contains(QStringLiteral("Fresh account")));
}

} // namespace

// The anisotropic mapping stretches each axis by its own factor: a
// window of 100 x 50 units on a viewport of 400 x 100 pixels makes a unit
// 4 pixels wide and 2 high.
TEST(MapMode, AnisotropicWindowOntoViewport)
{
  EnsureQtApplication();
  TBitmap B(400, 200);
  TCanvas* C = B.Canvas();
  EXPECT_EQ(GetMapMode(C), MM_TEXT);
  EXPECT_EQ(SetMapMode(C, MM_ANISOTROPIC), MM_TEXT);
  SetWindowOrgEx(C, 0, 0);
  SetWindowExtEx(C, 100, 50);
  SetViewportExtEx(C, 400, 100);
  SetViewportOrgEx(C, 0, 0);
  C->Brush()->SetColor(clRed);
  C->FillRect(TRect{10, 10, 20, 20}); // pixels 40..80 across, 20..40 down
  C->Release();
  const QImage& I = *B.ImageData();
  EXPECT_EQ(PixelOf(I, 60, 30), clRed);
  EXPECT_EQ(PixelOf(I, 15, 15), clWhite);
  EXPECT_EQ(PixelOf(I, 60, 50), clWhite);
  EXPECT_EQ(CountColor(I, clRed), 40 * 20);
}

// Under a mapping that stretches across twice as much as down, as a chart
// stretched onto a wide rectangle of a page, a text's glyphs keep the
// shape of the font: the ink grows by the vertical factor both ways, turned
// or not, and the text measures half as wide in logical units.
TEST(MapMode, TextKeepsItsProportionsUnderAnAnisotropicMapping)
{
  EnsureQtApplication();
  const String Text = QStringLiteral("Depth 12 m");
  // The box of the pixels that are not white.
  const auto Ink = [](const QImage& I) {
    QRect R;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X)
        if ((I.pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF)
          R |= QRect(X, Y, 1, 1);
    return R;
  };
  const struct {
    const char* Name;
    int32_t Orientation; // tenths of a degree
    std::function<void(TCanvas&)> Draw;
  } Cases[] = {
      {"TextOut", 0, [&](TCanvas& C) { C.TextOut(10, 20, Text); }},
      {"turned TextOut", 900, [&](TCanvas& C) { C.TextOut(20, 180, Text); }},
      {"DrawText", 0,
       [&](TCanvas& C) {
         TRect R{10, 20, 190, 60};
         C.DrawText(Text, R, DT_SINGLELINE | DT_NOPREFIX);
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const auto Prepare = [&](TCanvas& C) {
      C.Font()->SetName(QStringLiteral("Arial"));
      C.Font()->SetHeight(-20);
      C.Font()->SetOrientation(K.Orientation);
      C.Brush()->SetStyle(bsClear);
    };
    TBitmap Plain(200, 200);
    Prepare(*Plain.Canvas());
    const int32_t PlainWidth = Plain.Canvas()->TextWidth(Text);
    K.Draw(*Plain.Canvas());
    Plain.Canvas()->Release();

    // 4 device pixels a unit across, 2 down.
    TBitmap Mapped(800, 400);
    TCanvas* C = Mapped.Canvas();
    Prepare(*C);
    SetMapMode(C, MM_ANISOTROPIC);
    SetWindowExtEx(C, 200, 200);
    SetViewportExtEx(C, 800, 400);
    EXPECT_NEAR(C->TextWidth(Text), PlainWidth / 2.0, 1);
    TRect Need{0, 0, 0, 0};
    C->DrawText(Text, Need, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_NEAR(Need.Right, PlainWidth / 2.0, 1);
    K.Draw(*C);
    C->Release();

    const QRect Small = Ink(*Plain.ImageData()), Large = Ink(*Mapped.ImageData());
    ASSERT_FALSE(Small.isEmpty());
    EXPECT_NEAR(Large.width(), 2 * Small.width(), 3);
    EXPECT_NEAR(Large.height(), 2 * Small.height(), 3);
  }
}
