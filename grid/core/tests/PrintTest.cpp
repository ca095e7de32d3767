// The grid printed to PDF and read back with poppler's tools: pages by
// height and by width, page numbers and totals, repeated fixed rows and
// columns, fit to page, cancelling, forced breaks and selection printing;
// shaded cells and the comment marks of turned cells; the preview drawn
// into an image; the rotated text placement.
#include "grid/core/ZurEvoderOzod.h"

#include "PaintedGrid.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridPrinting.h"
#include "grid/core/PrintSettings.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/MapMode.h"
#include "platform/Printer.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

class GridPrint : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Old = SetPrinter(std::make_unique<TPrinter>());
    P = Printer();
    P->SetPrinterIndex(int32_t(P->Printers().size()) - 1);
    File = Dir.filePath(QStringLiteral("grid.pdf"));
    P->SetFileName(File);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->OnPrintStart = [this](TObject*, int32_t N, int32_t&, int32_t&) { Counted = N; };
  }
  void TearDown() override { SetPrinter(std::move(Old)); }

  // Cols x Rows cells reading "r<row>c<col>", row 0 and column 0 fixed.
  void Fill(int32_t Cols, int32_t Rows, const String& Pad = String())
  {
    Grid->SetColCount(Cols);
    Grid->SetRowCount(Rows);
    for (int32_t R = 0; R < Rows; ++R)
      for (int32_t C = 0; C < Cols; ++C)
        Grid->SetCells(C, R, QStringLiteral("r%1c%2").arg(R).arg(C) + Pad);
  }
  int PdfPages() { return ReadPdfInfo(File).Pages; }
  // The middles of the dark runs along one line of pixels of a page read
  // back at 288 dpi, in points: across the page at pixel row At, or down it
  // at pixel column At; pixels inside Skip (points) do not count.
  static std::vector<double> PageLines(const QImage& Page, bool Across, int At, const QRectF& Skip)
  {
    std::vector<double> Found;
    const int N = Across ? Page.width() : Page.height();
    int Run = -1;
    for (int I = 0; I <= N; ++I) {
      const QPointF Pt = Across ? QPointF(I / 4.0, At / 4.0) : QPointF(At / 4.0, I / 4.0);
      const bool Dark = I < N && !Skip.contains(Pt) && qGray(Across ? Page.pixel(I, At) : Page.pixel(At, I)) < 128;
      if (Dark && Run < 0)
        Run = I;
      if (!Dark && Run >= 0) {
        Found.push_back((Run + I - 1) / 2.0 / 4.0);
        Run = -1;
      }
    }
    return Found;
  }

  QTemporaryDir Dir;
  String File;
  TPrinter* P = nullptr;
  std::unique_ptr<TPrinter> Old;
  std::unique_ptr<TPaintedGrid> Grid;
  int32_t Counted = -1;
};

TEST_F(GridPrint, TallGridPagesByHeightWithNumberAndTotal)
{
  Fill(3, 250);
  TPrintSettings* PS = Grid->PrintSettings();
  PS->SetPageNr(ppBottomCenter);
  PS->SetJobName(QStringLiteral("Line 12 soundings"));
  Grid->Print();
  const int Pages = PdfPages();
  ASSERT_GE(Pages, 3);
  EXPECT_EQ(Counted, Pages) << "the counting run finds the pages printed";
  EXPECT_EQ(ReadPdfInfo(File).Title, QStringLiteral("Line 12 soundings"));
  for (int Page = 1; Page <= Pages; ++Page) {
    const QString Text = PdfText(File, Page);
    EXPECT_TRUE(Text.contains(QStringLiteral("%1/%2").arg(Page).arg(Pages))) << Page << ": " << Text.toStdString();
  }
  EXPECT_TRUE(PdfText(File, 1).contains(QStringLiteral("r0c0")));
  EXPECT_TRUE(PdfText(File, Pages).contains(QStringLiteral("r249c2")));
  EXPECT_FALSE(PdfText(File, 2).contains(QStringLiteral("r0c0"))) << "header rows repeat only when asked";
}

// Each print names its job by its own JobName: an empty one does not keep
// the name of the job before (the printer gives a nameless job its own).
TEST_F(GridPrint, EveryPrintNamesItsJobByItsOwnJobName)
{
  Fill(3, 5);
  Grid->PrintSettings()->SetJobName(QStringLiteral("Line 12 soundings"));
  Grid->Print();
  ASSERT_EQ(ReadPdfInfo(File).Title, QStringLiteral("Line 12 soundings"));
  Grid->PrintSettings()->SetJobName(String());
  Grid->Print();
  EXPECT_NE(ReadPdfInfo(File).Title, QStringLiteral("Line 12 soundings"));
}

TEST_F(GridPrint, TitleDateAndPrefixedNumberOnEveryPage)
{
  Fill(3, 250);
  TPrintSettings* PS = Grid->PrintSettings();
  PS->SetTitle(ppTopCenter);
  PS->TitleLines()->Add(QStringLiteral("Survey HX-4"));
  PS->TitleLines()->Add(QStringLiteral("Harbour approach"));
  PS->SetDate(ppBottomLeft);
  PS->SetDateFormat(QStringLiteral("yyyy"));
  PS->SetPageNr(ppBottomRight);
  PS->SetPagePrefix(QStringLiteral("Sheet"));
  PS->SetPageNumberOffset(10);
  PS->SetMaxPagesOffset(10);
  Grid->Print();
  const int Pages = PdfPages();
  ASSERT_GE(Pages, 3);
  EXPECT_EQ(Counted, Pages) << "the extra title line is counted too";
  const QString Year = QString::number(QDate::currentDate().year());
  for (int Page = 1; Page <= Pages; ++Page) {
    const QString Text = PdfText(File, Page);
    EXPECT_TRUE(Text.contains(QStringLiteral("Survey HX-4"))) << Page;
    EXPECT_TRUE(Text.contains(QStringLiteral("Harbour approach"))) << Page;
    EXPECT_TRUE(Text.contains(Year)) << Page;
    EXPECT_TRUE(Text.contains(QStringLiteral("Sheet %1/%2").arg(Page + 10).arg(Pages + 10))) << Text.toStdString();
  }
}

TEST_F(GridPrint, OnePageHasNoTotal)
{
  Fill(3, 5);
  Grid->PrintSettings()->SetPageNr(ppTopRight);
  Grid->Print();
  ASSERT_EQ(PdfPages(), 1);
  EXPECT_EQ(Counted, 1);
  const QString Text = PdfText(File, 1);
  EXPECT_TRUE(Text.contains(QRegularExpression(QStringLiteral("(^|\\s)1(\\s|$)")))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("1/"))) << Text.toStdString();
}

TEST_F(GridPrint, RepeatedFixedRowsHeadEveryPage)
{
  Fill(3, 250);
  Grid->SetFixedRows(1);
  Grid->PrintSettings()->SetRepeatFixedRows(true);
  Grid->Print();
  const int Pages = PdfPages();
  ASSERT_GE(Pages, 3);
  EXPECT_EQ(Counted, Pages);
  for (int Page = 1; Page <= Pages; ++Page) {
    const QString Text = PdfText(File, Page);
    EXPECT_EQ(Text.count(QStringLiteral("r0c1")), 1) << "page " << Page;
  }
}

TEST_F(GridPrint, WideGridPrintsColumnPagesWithRowAndColumnPageNumbers)
{
  Fill(16, 110, QStringLiteral(" wide sounding value"));
  Grid->SetFixedCols(1);
  TPrintSettings* PS = Grid->PrintSettings();
  PS->SetPageNr(ppBottomRight);
  PS->SetRepeatFixedCols(true);
  Grid->Print();
  const int Pages = PdfPages();
  EXPECT_EQ(Counted, Pages);
  ASSERT_GE(Pages, 4);
  const QString First = PdfText(File, 1);
  EXPECT_TRUE(First.contains(QStringLiteral("1-1"))) << First.toStdString();
  EXPECT_TRUE(PdfText(File, 2).contains(QStringLiteral("2-1")));
  // The first page of the second column page: find it by its number.
  int SecondColumnPage = 0;
  for (int Page = 1; Page <= Pages && !SecondColumnPage; ++Page)
    if (PdfText(File, Page).contains(QStringLiteral("1-2")))
      SecondColumnPage = Page;
  ASSERT_GT(SecondColumnPage, 2);
  const QString Second = PdfText(File, SecondColumnPage);
  EXPECT_TRUE(Second.contains(QStringLiteral("r0c0"))) << "fixed column repeated";
  EXPECT_FALSE(Second.contains(QStringLiteral("r0c1 "))) << "first column page's columns left behind";
  EXPECT_FALSE(First.contains(QStringLiteral("r0c15")));
}

TEST_F(GridPrint, FitToPageShrinksOrWidensAsAsked)
{
  Fill(3, 4);
  TPrintSettings* PS = Grid->PrintSettings();
  PS->SetLeftSize(100);
  PS->SetRightSize(100);
  struct Case {
    TFitToPage Fit;
    bool Full;
  };
  const Case Cases[] = {{fpNever, false}, {fpShrink, false}, {fpGrow, true}, {fpAlways, true}};
  for (const Case& C : Cases) {
    PS->SetFitToPage(C.Fit);
    int32_t Width = 0, PageW = 0;
    Grid->OnPrintPage = [&](TObject*, TCanvas*, int32_t, int32_t XSize, int32_t) {
      Width = Grid->PrintPageWidth();
      PageW = XSize;
    };
    TBitmap B(800, 1100);
    Grid->PrintPreview(B.Canvas(), TRect{0, 0, 800, 1100});
    ASSERT_GT(PageW, 0);
    if (C.Full) {
      EXPECT_NEAR(Width, PageW - 200, 10) << int(C.Fit);
    } else {
      EXPECT_LT(Width, PageW / 2) << int(C.Fit);
    }
  }
}

TEST_F(GridPrint, StartEventCancelsAndNewPageEventBreaks)
{
  Fill(3, 10);
  Grid->OnPrintStart = [](TObject*, int32_t, int32_t&, int32_t& To) { To = 0; };
  Grid->Print();
  EXPECT_FALSE(QFile::exists(File)) << "a cancelled print starts no job";

  Grid->OnPrintStart = [this](TObject*, int32_t N, int32_t&, int32_t&) { Counted = N; };
  Grid->OnPrintNewPage = [](TObject*, int32_t ARow, bool& NewPage) { NewPage = ARow == 4 || ARow == 10; };
  Grid->Print();
  EXPECT_EQ(Counted, 2) << "a break after the last row makes no empty page";
  ASSERT_EQ(PdfPages(), 2);
  EXPECT_TRUE(PdfText(File, 1).contains(QStringLiteral("r3c0")));
  EXPECT_FALSE(PdfText(File, 1).contains(QStringLiteral("r4c0")));
  EXPECT_TRUE(PdfText(File, 2).contains(QStringLiteral("r4c0")));
}

TEST_F(GridPrint, FastPrintPrintsEveryPageWithoutAnInventedTotal)
{
  Fill(3, 250);
  Grid->PrintSettings()->SetPageNr(ppBottomLeft);
  Grid->SetFastPrint(true);
  Grid->Print();
  const int Pages = PdfPages();
  ASSERT_GE(Pages, 3);
  EXPECT_TRUE(PdfText(File, Pages).contains(QStringLiteral("r249c2"))) << "the print does not stop early";
  for (int Page = 1; Page <= Pages; ++Page)
    EXPECT_FALSE(PdfText(File, Page).contains(QStringLiteral("2147483647"))) << Page;
}

// A turned cell prints its text, and a turned password cell its password
// characters.
TEST_F(GridPrint, TurnedCellsPrintTheirTextOrTheirPasswordCharacters)
{
  for (const bool Password : {false, true}) {
    SCOPED_TRACE(Password);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetColWidths(1, 100);
    Grid->SetRowHeights(1, 100);
    Grid->AddRotated(1, 1, 90, QStringLiteral("sonar"));
    Grid->OnIsPasswordCell = [Password](TObject*, int32_t ARow, int32_t ACol, bool& Is) {
      Is = Password && ARow == 1 && ACol == 1;
    };
    Grid->Print();
    const QString Text = PdfText(File, 1);
    EXPECT_EQ(Text.contains(QStringLiteral("sonar")), !Password) << Text.toStdString();
  }
}

// The application draws a printed cell in device pixels, as on screen: a
// square of 100 of them is 100 / dpi inch on paper (72 / dpi points a
// pixel; the page read back at 72 dpi, a point a pixel), and the cell it is
// given is the cell's width on the page.
TEST_F(GridPrint, TheCellDrawingEventDrawsInDevicePixels)
{
  Fill(3, 3);
  Grid->SetColWidths(1, 150);
  Grid->PrintSettings()->SetBorders(pbNoborder);
  int32_t Dpi = 0;
  TRect Cell{};
  Grid->OnCustomCellDraw = [&](TObject*, TCanvas* Canvas, int32_t ACol, int32_t ARow, TGridDrawState, const TRect& R,
                               bool Printing) {
    if (!Printing || ACol != 1 || ARow != 1)
      return;
    Dpi = CanvasDpiX(Canvas);
    Cell = R;
    Canvas->Brush()->SetColor(clRed);
    Canvas->FillRect(TRect{R.Left, R.Top, R.Left + 100, R.Top + 100});
  };
  Grid->Print();
  ASSERT_GT(Dpi, 0);
  const QImage Page = PdfPageImage(File, 1, 72);
  int Left = Page.width(), Right = -1;
  for (int Y = 0; Y < Page.height(); ++Y)
    for (int X = 0; X < Page.width(); ++X) {
      const QRgb P = Page.pixel(X, Y);
      if (qRed(P) > 200 && qGreen(P) < 80 && qBlue(P) < 80) {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
      }
    }
  ASSERT_GE(Right, 0);
  EXPECT_NEAR(Right - Left + 1, 100 * 72.0 / Dpi, 1.5);
  // The word of the next column starts right of the cell handed over.
  double Next = 0;
  for (const TPdfWord& W : PdfWords(File, 1))
    if (W.Text == QStringLiteral("r1c2"))
      Next = W.Box.left();
  EXPECT_NEAR(Left + Cell.Width() * 72.0 / Dpi, Next, 3);
}

// A cell merged over a column that goes to the next column page keeps its
// right border where its columns end while that lies on the page; only a
// border beyond the page's width is cut back to the page's last column.
// Widths from the screen (NoAutoSize): (pixels + 4) x 254 / 96 tenths of a
// millimetre, plus 20 of column spacing: 285, 549 and 1078.
TEST_F(GridPrint, AMergedCellsBorderIsCutOnlyBeyondThePage)
{
  Fill(3, 3);
  Grid->SetColWidths(0, 96);
  Grid->SetColWidths(1, 196);
  Grid->SetColWidths(2, 396);
  Grid->MergeCells(1, 1, 2, 1);
  TPrintSettings* PS = Grid->PrintSettings();
  PS->SetNoAutoSize(true);
  PS->SetCentered(false);
  PS->SetRightSize(600);
  int32_t PageW = 0;
  Grid->OnPrintPage = [&](TObject*, TCanvas*, int32_t, int32_t XSize, int32_t) { PageW = XSize; };
  Grid->Print();
  const int32_t End = 285 + 549 + 1078;
  ASSERT_LT(PageW - 600, End) << "the second column goes to the next column page";
  ASSERT_LE(End, PageW) << "the merged cell ends on the page";
  double RowY = 0;
  for (const TPdfWord& W : PdfWords(File, 1))
    if (W.Text == QStringLiteral("r1c0"))
      RowY = (W.Box.top() + W.Box.bottom()) / 2;
  ASSERT_GT(RowY, 0);
  const QImage Page = PdfPageImage(File, 1, 288);
  const int Y = int(std::lround(RowY * 4));
  // The table's left border stands at the page's printable left edge.
  int Left = 0;
  while (Left < Page.width() && qGray(Page.pixel(Left, Y)) >= 128)
    ++Left;
  const int X = Left + int(std::lround(End * 288 / 254.0));
  int Dark = 0;
  for (int DX = -4; DX <= 4; ++DX)
    Dark += qGray(Page.pixel(X + DX, Y)) < 128 ? 1 : 0;
  EXPECT_GT(Dark, 0) << "no border at the merged cell's end";
}

// A hyperlink shown short (URLShow without URLFull) prints without its
// protocol; shown in full, with it.
TEST_F(GridPrint, AShortHyperlinkPrintsWithoutItsProtocol)
{
  for (const bool Full : {false, true}) {
    SCOPED_TRACE(Full);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Fill(3, 3);
    Grid->SetColWidths(1, 200);
    Grid->SetCells(1, 1, QStringLiteral("http://survey.example.org/line12"));
    Grid->SetURLShow(true);
    Grid->SetURLFull(Full);
    Grid->Print();
    const QString Text = PdfText(File, 1);
    EXPECT_TRUE(Text.contains(QStringLiteral("survey.example.org/line12"))) << Text.toStdString();
    EXPECT_EQ(Text.contains(QStringLiteral("http://")), Full) << Text.toStdString();
  }
}

// A cell turned by an angle other than 90 degrees prints its first line
// only; at 90 degrees every line prints, side by side.
TEST_F(GridPrint, ATurnedCellPrintsItsFirstLineUnlessTurnedUpright)
{
  struct Case {
    int16_t Angle;
    bool AllLines;
  };
  for (const Case& C : {Case{45, false}, Case{90, true}}) {
    SCOPED_TRACE(C.Angle);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetColWidths(1, 120);
    Grid->SetRowHeights(1, 120);
    Grid->SetMultilinecells(true);
    // Turned text comes back from the page in pieces: each line is told
    // by a letter of its own.
    Grid->AddRotated(1, 1, C.Angle, QStringLiteral("QQQ\r\nXXX\r\nZZZ"));
    Grid->Print();
    const QString Text = PdfText(File, 1);
    EXPECT_EQ(Text.count(u'Q'), 3) << Text.toStdString();
    EXPECT_EQ(Text.count(u'X'), C.AllLines ? 3 : 0) << Text.toStdString();
    EXPECT_EQ(Text.count(u'Z'), C.AllLines ? 3 : 0) << Text.toStdString();
  }
}

// A turned cell printed: its text rises left to right as on the screen;
// with PrinterDriverFix the print follows a driver that turns no landscape
// page (its turn is not 270), so the text turns the other way and falls
// left to right.
TEST_F(GridPrint, PrinterDriverFixTurnsTurnedTextTheOtherWay)
{
  struct Case {
    bool Fix;
    bool Rises;
  };
  for (const Case& C : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(C.Fix);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetColWidths(1, 120);
    Grid->SetRowHeights(1, 120);
    Grid->AddRotated(1, 1, 45, QStringLiteral("MMMMMMMM"));
    Grid->PrintSettings()->SetBorders(pbNoborder);
    Grid->SetPrinterDriverFix(C.Fix);
    Grid->Print();
    const QImage Page = PdfPageImage(File, 1, 96);
    // The slope of the ink: the covariance of x and y over the dark pixels
    // (y grows downward, so rising text has a negative one).
    double N = 0, SX = 0, SY = 0, SXY = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X) {
        const QRgb P = Page.pixel(X, Y);
        if (qRed(P) < 100 && qGreen(P) < 100 && qBlue(P) < 100) {
          ++N;
          SX += X;
          SY += Y;
          SXY += double(X) * Y;
        }
      }
    ASSERT_GT(N, 20);
    const double Cov = SXY / N - (SX / N) * (SY / N);
    EXPECT_EQ(Cov < 0, C.Rises) << Cov;
  }
}

TEST_F(GridPrint, SelectedRowsAndPasswordsPrintAsAsked)
{
  Fill(3, 8);
  Grid->MouseActions()->SetDisjunctRowSelect(true);
  Grid->SetRowSelect(2, true);
  Grid->SetRowSelect(5, true);
  Grid->OnIsPasswordCell = [](TObject*, int32_t ARow, int32_t ACol, bool& Is) { Is = ARow == 5 && ACol == 1; };
  Grid->PrintSelectedRows();
  const QString Text = PdfText(File, 1);
  EXPECT_TRUE(Text.contains(QStringLiteral("r2c1")));
  EXPECT_TRUE(Text.contains(QStringLiteral("r5c2")));
  EXPECT_FALSE(Text.contains(QStringLiteral("r5c1"))) << "a password prints as its characters";
  EXPECT_FALSE(Text.contains(QStringLiteral("r3c0")));
  EXPECT_FALSE(Text.contains(QStringLiteral("r0c0")));
}

TEST_F(GridPrint, MarkupAndWrappedCellsPrintTheirText)
{
  Fill(3, 4);
  Grid->SetCells(1, 1, QStringLiteral("<b>Echo</b> <i>sounder</i>"));
  Grid->SetCells(2, 2, QStringLiteral("first line\nsecond line"));
  Grid->SetMultilinecells(true);
  Grid->Print();
  const QString Text = PdfText(File, 1);
  EXPECT_TRUE(Text.contains(QStringLiteral("Echo sounder"))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("<b>")));
  EXPECT_TRUE(Text.contains(QStringLiteral("first line")));
  EXPECT_TRUE(Text.contains(QStringLiteral("second line")));
}

TEST_F(GridPrint, RichTextCellsPrintTheirTextNotTheirCode)
{
  Fill(3, 4);
  QTextDocument Doc;
  Doc.setHtml(QStringLiteral("<b>Depth</b> sounding<br>second line"));
  Grid->SetCells(1, 2, RichTextToRtf(Doc));
  Grid->SetColWidths(1, 160);
  Grid->Print();
  const QString Text = PdfText(File, 1);
  EXPECT_TRUE(Text.contains(QStringLiteral("Depth sounding"))) << Text.toStdString();
  EXPECT_TRUE(Text.contains(QStringLiteral("second line"))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("rtf"))) << Text.toStdString();
  EXPECT_TRUE(Text.contains(QStringLiteral("r3c1")));
}

TEST_F(GridPrint, AMarkupTitlePrintsAsMarkupOnEveryCountedPage)
{
  Fill(3, 250);
  TPrintSettings* PS = Grid->PrintSettings();
  PS->SetTitle(ppTopCenter);
  PS->TitleLines()->Add(QStringLiteral("<b>Survey</b> HX-4 "));
  PS->TitleLines()->Add(QStringLiteral("<font size=\"14\">Harbour approach</font>"));
  PS->SetPageNr(ppBottomRight);
  Grid->Print();
  const int Pages = PdfPages();
  ASSERT_GE(Pages, 3);
  EXPECT_EQ(Counted, Pages);
  for (int Page = 1; Page <= Pages; ++Page) {
    const QString Text = PdfText(File, Page);
    EXPECT_TRUE(Text.contains(QStringLiteral("Survey HX-4 Harbour approach"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(u'<')) << Text.toStdString();
  }
}

// The widest run of pure red pixels in any row of the page.
int PrintRedRun(const QImage& Page)
{
  int Best = 0;
  for (int Y = 0; Y < Page.height(); ++Y) {
    int Run = 0;
    for (int X = 0; X < Page.width(); ++X) {
      const QRgb P = Page.pixel(X, Y);
      Run = qRed(P) > 200 && qGreen(P) < 60 && qBlue(P) < 60 ? Run + 1 : 0;
      Best = std::max(Best, Run);
    }
  }
  return Best;
}

TEST_F(GridPrint, CellPicturesKeepTheirScreenSizeOnPaper)
{
  // 96 pixels of the screen are an inch on paper: 96 pixels of a page read
  // back at 96 dpi, whatever the printer's resolution.
  TBitmap Bmp;
  Bmp.SetSize(96, 20);
  Bmp.Canvas()->Brush()->SetColor(clRed);
  Bmp.Canvas()->FillRect(TRect{0, 0, 96, 20});
  TPicture Pic;
  Pic.SetGraphic(&Bmp);
  const struct {
    const char* Name;
    std::function<void()> Place;
  } Cases[] = {
      {"bitmap", [&] { Grid->AddBitmap(1, 1, &Bmp, false, haLeft, vaTop); }},
      {"picture", [&] { Grid->AddPicture(1, 1, &Pic, false, noStretch, 0, haLeft, vaTop); }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Fill(3, 3);
    Grid->SetColWidths(1, 130);
    Grid->SetRowHeights(1, 30);
    C.Place();
    Grid->PrintSettings()->SetPrintGraphics(true);
    Grid->Print();
    const int Run = PrintRedRun(PdfPageImage(File, 1, 96));
    EXPECT_NEAR(Run, 96, 3);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
  }
}

// A picture placed above the text pushes the text below it, one placed
// under the text ends the text above it (the text aligned towards the
// picture, so that it would otherwise sit on it). Page read back at 72 dpi:
// pixels are points, as poppler's word boxes are.
TEST_F(GridPrint, TextMakesRoomForAPictureAboveOrUnderIt)
{
  TBitmap Bmp;
  Bmp.SetSize(40, 40);
  Bmp.Canvas()->Brush()->SetColor(clRed);
  Bmp.Canvas()->FillRect(TRect{0, 0, 40, 40});
  for (const TCellVAlign Place : {vaAboveText, vaUnderText}) {
    SCOPED_TRACE(int(Place));
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Fill(3, 3);
    Grid->SetCells(1, 1, QStringLiteral("SONAR"));
    Grid->SetColWidths(1, 130);
    Grid->SetRowHeights(1, 60);
    Grid->AddBitmap(1, 1, &Bmp, false, haCenter, Place);
    Grid->OnGetAlignment = [Place](TObject*, int32_t ARow, int32_t ACol, TAlignment&, TVAlignment& V) {
      if (ARow == 1 && ACol == 1)
        V = Place == vaAboveText ? vtaTop : vtaBottom;
    };
    Grid->PrintSettings()->SetPrintGraphics(true);
    Grid->PrintSettings()->SetBorders(pbNoborder);
    Grid->Print();
    const QImage Page = PdfPageImage(File, 1, 72);
    int RedTop = Page.height(), RedBottom = -1;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X) {
        const QRgb P = Page.pixel(X, Y);
        if (qRed(P) > 200 && qGreen(P) < 60 && qBlue(P) < 60) {
          RedTop = std::min(RedTop, Y);
          RedBottom = std::max(RedBottom, Y);
        }
      }
    ASSERT_GE(RedBottom, 0);
    QRectF Word;
    for (const TPdfWord& W : PdfWords(File, 1))
      if (W.Text == QStringLiteral("SONAR"))
        Word = W.Box;
    ASSERT_FALSE(Word.isNull());
    if (Place == vaAboveText)
      EXPECT_GE(Word.top(), RedBottom - 1) << Word.top() << " " << RedTop << ".." << RedBottom;
    else
      EXPECT_LE(Word.bottom(), RedTop + 1) << Word.bottom() << " " << RedTop << ".." << RedBottom;
  }
}

// A line of text aligned to the bottom of its cell ends where the cell's
// rectangle ends (a merged cell's over all its rows), not the top gap above
// it. The big font makes that gap several points high; the page is read
// back at 288 dpi, four pixels a point.
TEST_F(GridPrint, ABottomAlignedLineEndsAtItsCellsBottomBorder)
{
  for (const bool Merged : {false, true}) {
    SCOPED_TRACE(Merged);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->Font()->SetSize(40);
    Fill(3, 4);
    Grid->SetCells(1, 1, QStringLiteral("SONAR"));
    Grid->SetCells(1, 2, Merged ? String() : QStringLiteral("x"));
    if (Merged)
      Grid->MergeCells(1, 1, 1, 2);
    Grid->OnGetAlignment = [](TObject*, int32_t ARow, int32_t ACol, TAlignment&, TVAlignment& V) {
      if (ARow == 1 && ACol == 1)
        V = vtaBottom;
    };
    Grid->Print();
    QRectF Word;
    for (const TPdfWord& W : PdfWords(File, 1))
      if (W.Text == QStringLiteral("SONAR"))
        Word = W.Box;
    ASSERT_FALSE(Word.isNull());
    // The cell's bottom border: the first dark line across the word's
    // column below the word's top.
    const QImage Page = PdfPageImage(File, 1, 288);
    const int X0 = int(Word.left() * 4), X1 = int(Word.right() * 4);
    int Border = -1;
    for (int Y = int(Word.top() * 4); Y < Page.height() && Border < 0; ++Y) {
      int Dark = 0;
      for (int X = X0; X <= X1; ++X)
        Dark += qGray(Page.pixel(X, Y)) < 128 ? 1 : 0;
      if (Dark == X1 - X0 + 1)
        Border = Y;
    }
    ASSERT_GE(Border, 0);
    EXPECT_NEAR(Word.bottom(), Border / 4.0, 0.5) << "word " << Word.top() << ".." << Word.bottom();
  }
}

// A node prints as a square 2 mm (20 tenths of a millimetre) wide in the
// node colour with a horizontal bar, and a vertical bar too when it is
// contracted. Page read back at 288 dpi: 2 mm are 22.7 pixels.
TEST_F(GridPrint, ANodePrintsAsASquareWithItsBars)
{
  for (const bool Contract : {false, true}) {
    SCOPED_TRACE(Contract);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Fill(3, 6);
    Grid->SetFixedCols(0);
    Grid->SetColWidths(0, 60);
    Grid->CellNode()->SetNodeColor(clRed);
    Grid->AddNode(1, 3);
    if (Contract)
      Grid->ContractNode(1);
    for (int32_t C = 0; C < 3; ++C)
      Grid->SetCells(C, 1, String());
    Grid->PrintSettings()->SetPrintGraphics(true);
    Grid->PrintSettings()->SetBorders(pbNoborder);
    Grid->Print();
    const QImage Page = PdfPageImage(File, 1, 288);
    int Left = Page.width(), Right = -1, Top = Page.height(), Bottom = -1;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X) {
        const QRgb P = Page.pixel(X, Y);
        if (qRed(P) > 200 && qGreen(P) < 80 && qBlue(P) < 80) {
          Left = std::min(Left, X);
          Right = std::max(Right, X);
          Top = std::min(Top, Y);
          Bottom = std::max(Bottom, Y);
        }
      }
    ASSERT_GE(Right, 0);
    const double Side = 20 / 254.0 * 288;
    EXPECT_NEAR(Right - Left, Side, 3);
    EXPECT_NEAR(Bottom - Top, Side, 3);
    // The middle column between the square's top and bottom edges: red only
    // where a vertical bar crosses it.
    const int Mid = (Left + Right) / 2, MidY = (Top + Bottom) / 2;
    int Red = 0;
    for (int Y = Top + 5; Y < MidY - 2; ++Y) {
      const QRgb P = Page.pixel(Mid, Y);
      Red += qRed(P) > 200 && qGreen(P) < 80 ? 1 : 0;
    }
    EXPECT_EQ(Red > 0, Contract) << Red;
  }
}

// A line that may end in an ellipsis (EnhTextSize with NoAutoSize) prints
// shifted by the grid's XYOffset; the same line without it is not. An
// offset of 50 tenths of a millimetre is 14.17 points.
TEST_F(GridPrint, AnEllipsisLineIsShiftedByTheTextOffset)
{
  double Left[2] = {0, 0};
  for (const bool Enh : {false, true}) {
    SCOPED_TRACE(Enh);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Fill(3, 3);
    Grid->SetCells(1, 1, QStringLiteral("SONAR"));
    Grid->SetXYOffset(TPoint{50, 0});
    Grid->SetEnhTextSize(Enh);
    Grid->PrintSettings()->SetNoAutoSize(true);
    Grid->Print();
    for (const TPdfWord& W : PdfWords(File, 1))
      if (W.Text == QStringLiteral("SONAR"))
        Left[Enh] = W.Box.left();
    ASSERT_GT(Left[Enh], 0);
  }
  EXPECT_NEAR(Left[1] - Left[0], 50 * 72 / 254.0, 0.5);
}

// A cell shaded from red down to blue: the printed page, read back, holds
// red at the top of the cell, blue at its bottom and a blend between.
TEST_F(GridPrint, AShadedCellPrintsItsGradient)
{
  Fill(3, 3);
  Grid->SetCells(1, 1, String());
  Grid->SetRowHeights(1, 60);
  Grid->SetColors(1, 1, clRed);
  Grid->SetColorsTo(1, 1, clBlue);
  Grid->PrintSettings()->SetNoAutoSizeRow(true);
  Grid->Print();
  const QImage Page = PdfPageImage(File, 1, 96);
  // Per pixel row of the page: the mean red and blue of its strongly
  // coloured pixels (neither grey, white, black nor green).
  struct TBand {
    int Y, Red, Blue;
  };
  std::vector<TBand> Bands;
  for (int Y = 0; Y < Page.height(); ++Y) {
    long Red = 0, Blue = 0, N = 0;
    for (int X = 0; X < Page.width(); ++X) {
      const QRgb P = Page.pixel(X, Y);
      if (std::max(qRed(P), qBlue(P)) - qGreen(P) > 150) {
        Red += qRed(P);
        Blue += qBlue(P);
        ++N;
      }
    }
    if (N > 20)
      Bands.push_back({Y, int(Red / N), int(Blue / N)});
  }
  ASSERT_GE(Bands.size(), 40u) << "the shaded cell is about 60 pixels high";
  const TBand Top = Bands[1], Bottom = Bands[Bands.size() - 2], Middle = Bands[Bands.size() / 2];
  EXPECT_GT(Top.Red, 200);
  EXPECT_LT(Top.Blue, 60);
  EXPECT_GT(Bottom.Blue, 200);
  EXPECT_LT(Bottom.Red, 60);
  EXPECT_GT(Middle.Red, 60);
  EXPECT_GT(Middle.Blue, 60);
  EXPECT_LT(Middle.Red, 200);
  EXPECT_LT(Middle.Blue, 200);
}

// A picture prints flattened on the cell's shading: where it is
// transparent, the shading runs from the cell colour at the picture's top
// to the second colour at its bottom, whatever part of the cell it covers.
TEST_F(GridPrint, APicturesTransparentPartsPrintTheShadingOverItsOwnHeight)
{
  Grid->SetColCount(3);
  Grid->SetRowCount(3);
  Grid->SetColWidths(1, 130);
  Grid->SetRowHeights(1, 120);
  Grid->SetColors(1, 1, clRed);
  Grid->SetColorsTo(1, 1, clBlue);
  // A black frame two pixels wide round a transparent inside.
  TBitmap Bmp;
  Bmp.SetSize(40, 40);
  Bmp.Canvas()->Brush()->SetColor(clBlack);
  Bmp.Canvas()->FillRect(TRect{0, 0, 40, 40});
  Bmp.Canvas()->Brush()->SetColor(clLime);
  Bmp.Canvas()->FillRect(TRect{2, 2, 38, 38});
  Bmp.SetTransparentColor(clLime);
  Bmp.SetTransparent(true);
  TPicture Pic;
  Pic.SetGraphic(&Bmp);
  Grid->AddPicture(1, 1, &Pic, false, noStretch, 0, haLeft, vaTop);
  Grid->PrintSettings()->SetBorders(pbNoborder);
  Grid->PrintSettings()->SetNoAutoSizeRow(true);
  Grid->PrintSettings()->SetPrintGraphics(true);
  Grid->Print();
  const QImage Page = PdfPageImage(File, 1, 96);
  // The frame is the only dark mark on the page.
  QRect Frame;
  for (int Y = 0; Y < Page.height(); ++Y)
    for (int X = 0; X < Page.width(); ++X)
      if (const QRgb P = Page.pixel(X, Y); std::max({qRed(P), qGreen(P), qBlue(P)}) < 60)
        Frame |= QRect(X, Y, 1, 1);
  ASSERT_NEAR(Frame.width(), 40, 3);
  ASSERT_NEAR(Frame.height(), 40, 3);
  const int Mid = Frame.center().x();
  const QRgb Top = Page.pixel(Mid, Frame.top() + 4), Bottom = Page.pixel(Mid, Frame.bottom() - 4);
  // The printed column is only a little wider than the picture.
  const QRgb Beside = Page.pixel(Frame.right() + 6, Frame.bottom() - 4);
  EXPECT_GT(qRed(Top), 200);
  EXPECT_LT(qBlue(Top), 60);
  EXPECT_GT(qBlue(Bottom), 190);
  EXPECT_LT(qRed(Bottom), 70);
  EXPECT_LT(qGreen(Bottom), 60) << "no trace of the transparent colour";
  // Beside the picture the cell's own shading is only a third of the way
  // down.
  EXPECT_GT(qRed(Beside), 120);
  EXPECT_LT(qBlue(Beside), 130);
}

// A turned cell carries a comment: its marker prints as any cell's does,
// with PrintGraphics and PrintComments, and the turned text prints once
// whether the cell's graphic prints or not.
TEST_F(GridPrint, ATurnedCellPrintsItsCommentMarker)
{
  struct TCase {
    bool Graphics, Comments;
    bool Marker;
  };
  const TCase Cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  int TextPixels = -1;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "graphics " << C.Graphics << " comments " << C.Comments);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Fill(3, 3);
    Grid->SetColWidths(1, 80);
    Grid->SetRowHeights(1, 80);
    Grid->AddRotated(1, 1, 45, QStringLiteral("turned"));
    Grid->AddComment(1, 1, QStringLiteral("checked at the dock"));
    Grid->PrintSettings()->SetPrintGraphics(C.Graphics);
    Grid->PrintSettings()->SetPrintComments(C.Comments);
    Grid->Print();
    const QImage Page = PdfPageImage(File, 1, 300);
    int Red = 0, Dark = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X) {
        const QRgb P = Page.pixel(X, Y);
        Red += qRed(P) > 200 && qGreen(P) < 80 && qBlue(P) < 80;
        Dark += qRed(P) < 100 && qGreen(P) < 100 && qBlue(P) < 100;
      }
    EXPECT_EQ(Red > 0, C.Marker) << Red;
    // Text and lines: a second drawing of the turned text would darken more.
    if (TextPixels < 0)
      TextPixels = Dark;
    EXPECT_NEAR(Dark, TextPixels, TextPixels / 100);
  }
}

// The printed comment marker: a red triangle whose two sides are 8 screen
// pixels on paper (8 x 254 / 96 = 21 tenths of a millimetre, 24.8 pixels at
// 300 dots per inch, so about 307 pixels of red), whatever the comment's
// own colour.
TEST_F(GridPrint, TheCommentMarkerIsARedTriangleOfEightScreenPixels)
{
  Fill(3, 3);
  Grid->AddColorComment(1, 1, QStringLiteral("checked at the dock"), clBlue);
  Grid->PrintSettings()->SetPrintGraphics(true);
  Grid->Print();
  const QImage Page = PdfPageImage(File, 1, 300);
  int Red = 0, Blue = 0;
  for (int Y = 0; Y < Page.height(); ++Y)
    for (int X = 0; X < Page.width(); ++X) {
      const QRgb P = Page.pixel(X, Y);
      Red += qRed(P) > 200 && qGreen(P) < 80 && qBlue(P) < 80;
      Blue += qBlue(P) > 200 && qGreen(P) < 80 && qRed(P) < 80;
    }
  EXPECT_NEAR(Red, 307, 60);
  EXPECT_EQ(Blue, 0);
}

TEST_F(GridPrint, PreviewDrawsThePageAskedFor)
{
  Fill(3, 250);
  Grid->PrintSettings()->SetPageNr(ppBottomCenter);
  QImage Pages[2];
  for (int Page = 1; Page <= 2; ++Page) {
    TBitmap B(400, 560);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect{0, 0, 400, 560});
    Grid->SetPreviewPage(Page);
    Grid->PrintPreview(B.Canvas(), TRect{0, 0, 400, 560});
    B.Canvas()->Release();
    Pages[Page - 1] = B.ImageData()->copy();
  }
  EXPECT_GT(Counted, 1);
  EXPECT_NE(Pages[0], Pages[1]);
  EXPECT_GOLDEN(Pages[0], QStringLiteral("print_preview_page1"), 8, 40);
  EXPECT_GOLDEN(Pages[1], QStringLiteral("print_preview_page2"), 8, 40);
}

// The corner of a turned text's rectangle (0, 0, 100, 50) for extents
// e1..e4 = 10, 20, 30, 40, by quadrant and alignment.
TEST(GridPrintText, PositionTextPlacesTheCornerByQuadrant)
{
  struct Case {
    int32_t Angle;
    TAlignment H;
    TVAlignment V;
    int32_t Left, Top;
  };
  const Case Cases[] = {
      {45, taLeftJustify, vtaTop, 0, 20},        {45, taRightJustify, vtaBottom, 30, 40},
      {45, taCenter, vtaCenter, 15, 30},         {135, taLeftJustify, vtaTop, 40, 30},
      {135, taRightJustify, vtaBottom, 70, 50},  {200, taLeftJustify, vtaTop, 70, 10},
      {200, taRightJustify, vtaBottom, 100, 30}, {300, taLeftJustify, vtaTop, 30, 0},
      {300, taRightJustify, vtaBottom, 60, 20},  {300, taCenter, vtaCenter, 45, 10},
  };
  for (const Case& C : Cases) {
    TRect R{0, 0, 100, 50};
    TZurEvoderOzod::PositionText(R, C.H, C.V, 10, 20, 30, 40, C.Angle);
    EXPECT_EQ(R.Left, C.Left) << C.Angle << " " << int(C.H);
    EXPECT_EQ(R.Top, C.Top) << C.Angle << " " << int(C.V);
  }
}

TEST(GridPrintText, FontHeightsInTenthsOfAMillimetre)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  EXPECT_EQ(G.MapFontHeight(72), -254);
  EXPECT_EQ(G.MapFontHeight(10), -35);
  EXPECT_EQ(TZurEvoderOzod::MapFontSize(254), 72);
  G.SetXYOffset(TPoint{3, 4});
  EXPECT_EQ(G.XOffsetSize(), 6);
  G.SetXYOffsetTopLeftOnly(true);
  EXPECT_EQ(G.YOffsetSize(), 4);
}

// A mini-HTML cell measures as its rendered block less the gap of one
// eighth of a "gh" line the layout keeps above every text (the gap in
// screen pixels, scaled to tenths of a millimetre); the row then adds its
// eighth as any row does.
TEST(GridPrintText, AMarkupCellMeasuresItsRenderedHeightLessTheTopGap)
{
  EnsureQtApplication();
  const String Texts[] = {QStringLiteral("<b>depth</b> 12.5"),
                          QStringLiteral("<font size=\"14\">sound</font><br>speed")};
  for (const String& Text : Texts) {
    SCOPED_TRACE(Text.toStdString());
    TZurEvoderOzod G(nullptr);
    G.SetColCount(2);
    G.SetRowCount(2);
    G.SetCells(1, 1, Text);
    int32_t Seen = -1;
    G.OnPrintSetRowHeight = [&](TObject*, int32_t Row, int32_t& Height) {
      if (Row == 1)
        Seen = Height;
    };
    TBitmap Page(300, 200);
    G.PrintDrawRect(Page.Canvas(), TRect{0, 0, 300, 200}, TGridRect{1, 1, 1, 1});
    Page.Canvas()->Release();

    const double K = 254.0 / 96;
    TBitmap M(8, 8);
    M.Canvas()->Font()->Assign(G.Font());
    const int32_t S = M.Canvas()->TextHeight(QStringLiteral("gh")) / 8;
    M.Canvas()->Font()->SetHeight(G.MapFontHeight(G.Font()->Size()));
    THTMLDrawArgs Args;
    Args.MeasureOnly = true;
    Args.Printing = true;
    Args.ScaleFactor = K;
    THTMLDrawResult Out;
    HTMLDrawEx(M.Canvas(), Text, TRect{0, 0, 65535, 65535}, Args, Out);
    M.Canvas()->Release();
    ASSERT_GT(Out.ExtentY, 0);
    const int32_t Height = Out.ExtentY - int32_t(std::nearbyint(S * K));
    EXPECT_EQ(Seen, Height + Height / 8) << "rendered " << Out.ExtentY << ", gap " << S;
  }
}

} // namespace

namespace {

// Page 1 of the grid drawn into a white image by PrintDraw.
QImage DrawnPage(TZurEvoderOzod& G, int32_t W, int32_t H)
{
  TBitmap B(W, H);
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(TRect{0, 0, W, H});
  G.PrintDraw(B.Canvas(), TRect{0, 0, W, H});
  B.Canvas()->Release();
  return B.ImageData()->copy();
}

} // namespace

// A bitmap transferred into a rectangle twice its size, onto a picture
// striped in known colours: copied, or combined with what lies there by the
// raster operation asked for (colours worked out channel by channel).
TEST(GridPrintGraphics, BitmapsPrintByTheirRasterOperation)
{
  EnsureQtApplication();
  struct Case {
    const char* Name;
    uint32_t Rop;
    QRgb Expected[4];
  };
  // Source: red, blue. Destination: green, white, black, gray 0x808080.
  const Case Cases[] = {
      {"copy", 0x00CC0020, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
      {"exclusive or", 0x00660046, {0xFFFF00, 0x00FFFF, 0x0000FF, 0x80807F}},
      {"and", 0x008800C6, {0x000000, 0xFF0000, 0x000000, 0x000080}},
      {"or", 0x00EE0086, {0xFFFF00, 0xFFFFFF, 0x0000FF, 0x8080FF}},
      {"inverted source", 0x00330008, {0x00FFFF, 0x00FFFF, 0xFFFF00, 0xFFFF00}},
  };
  TBitmap Source;
  Source.SetSize(2, 1);
  Source.ImageData()->setPixel(0, 0, qRgb(0xFF, 0, 0));
  Source.ImageData()->setPixel(1, 0, qRgb(0, 0, 0xFF));
  const QRgb Under[4] = {qRgb(0, 0xFF, 0), qRgb(0xFF, 0xFF, 0xFF), qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80)};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBitmap Page(4, 1);
    for (int X = 0; X < 4; ++X)
      Page.ImageData()->setPixel(X, 0, Under[X]);
    if (C.Rop == 0x00CC0020)
      ZogPrintBitmap(Page.Canvas(), TRect{0, 0, 4, 1}, &Source);
    else
      PrintBitmapRop(Page.Canvas(), TRect{0, 0, 4, 1}, &Source, C.Rop);
    Page.Canvas()->Release();
    for (int X = 0; X < 4; ++X)
      EXPECT_EQ(Page.ImageData()->pixel(X, 0) & 0xFFFFFF, C.Expected[X]) << X;
  }
}

TEST(GridPrintGraphics, CheckBoxesPrintOnlyWithPrintGraphics)
{
  EnsureQtApplication();
  TPaintedGrid Plain(200, 100), Boxed(200, 100);
  for (TPaintedGrid* G : {&Plain, &Boxed}) {
    G->SetColCount(3);
    G->SetRowCount(3);
    G->SetCells(1, 1, QStringLiteral("pump"));
    G->SetCells(2, 1, QStringLiteral("on"));
  }
  Boxed.AddCheckBox(1, 1, cbChecked);
  const QImage NoGraphics = DrawnPage(Boxed, 300, 200);
  EXPECT_EQ(NoGraphics, DrawnPage(Plain, 300, 200)) << "without PrintGraphics only the text prints";
  Boxed.PrintSettings()->SetPrintGraphics(true);
  const QImage WithGraphics = DrawnPage(Boxed, 300, 200);
  EXPECT_NE(WithGraphics, NoGraphics);
  EXPECT_GT(CountColor(WithGraphics, clBlack), CountColor(NoGraphics, clBlack));
}

TEST(GridPrintGraphics, AMergedCellPrintsAcrossItsColumnsWithoutTheInnerBorder)
{
  EnsureQtApplication();
  TPaintedGrid Split(200, 100), Merged(200, 100);
  for (TPaintedGrid* G : {&Split, &Merged}) {
    G->SetColCount(3);
    G->SetRowCount(4);
    G->SetCells(2, 0, QStringLiteral("depth"));
    G->SetCells(2, 3, QStringLiteral("12.5"));
  }
  // Two normal cells: a fixed cell's shading would spread over the merge.
  Merged.MergeCells(1, 1, 2, 1);
  const QImage A = DrawnPage(Split, 300, 200), B = DrawnPage(Merged, 300, 200);
  // What differs is one vertical stretch of border: the line between the
  // two merged cells.
  int32_t MinX = INT32_MAX, MaxX = -1, Count = 0;
  for (int32_t Y = 0; Y < A.height(); ++Y)
    for (int32_t X = 0; X < A.width(); ++X)
      if (A.pixel(X, Y) != B.pixel(X, Y)) {
        EXPECT_EQ(PixelOf(B, X, Y), clWhite) << X << "," << Y;
        MinX = std::min(MinX, X);
        MaxX = std::max(MaxX, X);
        ++Count;
      }
  EXPECT_GT(Count, 3);
  EXPECT_LE(MaxX - MinX, 1) << "one line";
}

// BorderColor colours the cells' own borders; the frame around the table is
// drawn with the page's black pen.
// A turned cell drawn by PrintDraw into a picture prints its text there as
// on paper (the page's tenths of a millimetre reach beyond the picture's
// pixel count).
TEST(GridPrintGraphics, ATurnedCellDrawnIntoAPicturePrintsItsText)
{
  EnsureQtApplication();
  TPaintedGrid Turned(200, 100), Plain(200, 100);
  for (TPaintedGrid* G : {&Turned, &Plain}) {
    G->SetColCount(2);
    G->SetRowCount(2);
    G->SetColWidths(1, 120);
    G->SetRowHeights(1, 120);
    G->PrintSettings()->SetBorders(pbNoborder);
  }
  Turned.AddRotated(1, 1, 45, QStringLiteral("MMMMMMMM"));
  const QImage Page = DrawnPage(Turned, 400, 400);
  int Dark = 0;
  for (int Y = 0; Y < Page.height(); ++Y)
    for (int X = 0; X < Page.width(); ++X) {
      const QRgb P = Page.pixel(X, Y);
      Dark += qRed(P) < 100 && qGreen(P) < 100 && qBlue(P) < 100;
    }
  EXPECT_GT(Dark, 20) << "the text's ink";
  EXPECT_NE(Page, DrawnPage(Plain, 400, 400));
}

TEST(GridPrintGraphics, TheFrameIsBlackWhateverTheCellBorderColour)
{
  EnsureQtApplication();
  struct Case {
    TPrintBorders Borders;
    bool RedCellBorders;
  };
  for (const Case& C : {Case{pbAround, false}, Case{pbSingle, true}}) {
    SCOPED_TRACE(int(C.Borders));
    TPaintedGrid Red(200, 100), Black(200, 100);
    for (TPaintedGrid* G : {&Red, &Black}) {
      G->SetColCount(3);
      G->SetRowCount(3);
      G->SetCells(1, 1, QStringLiteral("12.5"));
      G->PrintSettings()->SetBorders(C.Borders);
    }
    Red.PrintSettings()->SetBorderColor(clRed);
    const QImage RedPage = DrawnPage(Red, 300, 200);
    if (C.RedCellBorders) {
      EXPECT_GT(CountColor(RedPage, clRed), 0);
      continue;
    }
    EXPECT_EQ(CountColor(RedPage, clRed), 0);
    EXPECT_TRUE(RedPage == DrawnPage(Black, 300, 200));
  }
}

// Where a text turned upright lands in its cell. The rectangle it is placed
// in runs from half a "g" above the cell's top to half a "g" below its
// bottom (a merged cell's last row), the cell's full width; the text is
// placed by its width and the printed line height: 9/8 of the text height.
// Upright text reads upward, so its start is its lower end: top aligned, it
// ends at the rectangle's top; bottom aligned, it starts at its bottom;
// centred, its middle is the cell's. Right aligned, it stands one line
// height left of the right edge; centred, half the rest from the left.
// Measures from the page: the borders from a 288-dpi picture, the words'
// boxes from poppler, half a "g" from the width of a printed "g", the text
// height from the height of a printed "gh"; points throughout.
TEST_F(GridPrint, AnUprightTextIsPlacedByItsPrintedLineHeight)
{
  struct Case {
    TAlignment H;
    TVAlignment V;
    bool Merged;
  };
  const Case Cases[] = {
      {taLeftJustify, vtaTop, false},
      {taRightJustify, vtaBottom, false},
      {taCenter, vtaCenter, false},
      {taRightJustify, vtaBottom, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << int(C.H) << " " << int(C.V) << " " << C.Merged);
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->Font()->SetSize(20);
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->SetColWidths(1, 160);
    Grid->SetRowHeights(1, 150);
    Grid->SetRowHeights(2, 60);
    Grid->SetCells(2, 2, QStringLiteral("g"));
    Grid->SetCells(2, 3, QStringLiteral("gh"));
    Grid->AddRotated(1, 1, 90, QStringLiteral("SONAR"));
    // The screen's column widths: room to tell the alignments apart.
    Grid->PrintSettings()->SetNoAutoSize(true);
    if (C.Merged)
      Grid->MergeCells(1, 1, 1, 2);
    Grid->OnGetAlignment = [C](TObject*, int32_t ARow, int32_t ACol, TAlignment& H, TVAlignment& V) {
      if (ARow == 1 && ACol == 1) {
        H = C.H;
        V = C.V;
      }
    };
    Grid->Print();
    QRectF Word, G, Gh;
    for (const TPdfWord& W : PdfWords(File, 1)) {
      if (W.Text == QStringLiteral("g"))
        G = W.Box;
      else if (W.Text == QStringLiteral("gh"))
        Gh = W.Box;
      else
        Word = Word.united(W.Box);
    }
    ASSERT_FALSE(Word.isNull());
    ASSERT_FALSE(G.isNull());
    ASSERT_FALSE(Gh.isNull());
    // The table's lines down the last column right of "gh", and across the
    // last row outside the word "gh" (cells never merged).
    const QImage Page = PdfPageImage(File, 1, 288);
    const std::vector<double> Rows = PageLines(Page, false, int((Gh.right() + 3) * 4), QRectF());
    const std::vector<double> Cols = PageLines(Page, true, int(Gh.center().y() * 4), Gh);
    ASSERT_EQ(Rows.size(), 5u);
    ASSERT_EQ(Cols.size(), 4u);
    // A merged cell's rectangle reaches its rows at the printed row's height.
    const double Top = Rows[1], Bottom = Top + (Rows[2] - Rows[1]) * (C.Merged ? 2 : 1);
    const double Left = Cols[1], Right = Cols[2];
    const double HalfG = G.width() / 2, Lh = Gh.height() * 9 / 8;
    const double RunTop = Top - HalfG, RunBottom = Bottom + HalfG;
    if (C.V == vtaTop)
      EXPECT_NEAR(Word.top(), RunTop, 0.6);
    else if (C.V == vtaBottom)
      EXPECT_NEAR(Word.bottom(), RunBottom, 0.6);
    else
      EXPECT_NEAR((Word.top() + Word.bottom()) / 2, (RunTop + RunBottom) / 2, 0.6);
    // Across the text, poppler's box starts at the font's ascent as the
    // PDF gives it, a little off the one the text was placed with.
    if (C.H == taLeftJustify)
      EXPECT_NEAR(Word.left(), Left, 1.0);
    else if (C.H == taRightJustify)
      EXPECT_NEAR(Word.left(), Right - Lh, 1.0);
    else
      EXPECT_NEAR(Word.left(), Left + (Right - Left - Lh) / 2, 1.0);
  }
}

// Upright text with several lines prints them side by side, each one text
// height further right, and the block stays inside its cell whatever the
// cell's alignment: the lines after the first do not run past a
// right-aligned or centred cell's edge. The text height is that of a
// printed "gh", the cell's sides from a 288-dpi picture.
TEST_F(GridPrint, AnUprightCellsLinesStandSideBySideInsideIt)
{
  for (const TAlignment H : {taLeftJustify, taCenter, taRightJustify}) {
    SCOPED_TRACE(int(H));
    Grid = std::make_unique<TPaintedGrid>(400, 300);
    Grid->Font()->SetSize(20);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetColWidths(1, 160);
    Grid->SetRowHeights(1, 150);
    Grid->SetMultilinecells(true);
    Grid->SetCells(2, 2, QStringLiteral("gh"));
    Grid->AddRotated(1, 1, 90, QStringLiteral("QQQ\r\nXXX\r\nZZZ"));
    Grid->PrintSettings()->SetNoAutoSize(true);
    Grid->OnGetAlignment = [H](TObject*, int32_t ARow, int32_t ACol, TAlignment& A, TVAlignment&) {
      if (ARow == 1 && ACol == 1)
        A = H;
    };
    Grid->Print();
    QRectF Line[3], Gh;
    for (const TPdfWord& W : PdfWords(File, 1)) {
      if (W.Text == QStringLiteral("gh"))
        Gh = W.Box;
      for (int I = 0; I < 3; ++I)
        if (!W.Text.isEmpty() && W.Text.count(QStringLiteral("QXZ")[I]) == W.Text.size())
          Line[I] = Line[I].united(W.Box);
    }
    ASSERT_FALSE(Gh.isNull());
    const QImage Page = PdfPageImage(File, 1, 288);
    const std::vector<double> Cols = PageLines(Page, true, int(Gh.center().y() * 4), Gh);
    ASSERT_EQ(Cols.size(), 4u);
    for (int I = 0; I < 3; ++I) {
      SCOPED_TRACE(I);
      ASSERT_FALSE(Line[I].isNull());
      EXPECT_GE(Line[I].left(), Cols[1] - 0.5);
      EXPECT_LE(Line[I].right(), Cols[2] + 0.5);
      if (I > 0) {
        EXPECT_NEAR(Line[I].left() - Line[I - 1].left(), Gh.height(), 0.5);
      }
    }
  }
}
