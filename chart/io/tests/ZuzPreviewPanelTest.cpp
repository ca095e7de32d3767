/*
 * Drives a print preview control that paints into an image, and checks its geometry, mouse
 * dragging, panel list, printing and property streaming. The usual path is to list a panel and
 * call Paint, which fills PaperRect and ImageRect; mouse calls then change ImageRect, and the
 * result goes back into the chart's PrintMargins as percentages of the paper. Most of this runs
 * under a fixture that swaps the global printer for one writing a PDF into a temporary folder, so
 * code reaching Printer() inside a test sees that one. The expected pixels are worked out from the
 * paper found at run time, not from fixed numbers.
 */
#include "chart/io/ZuzPreviewPanel.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/ObjectText.h"
#include "platform/Printer.h"
#include "platform/TypInfo.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The preview control drawing into an image.
class TImagePreview : public TZuzPreviewPanel {
public:
  // The image and the control get the same size, so mouse coordinates, PaperRect and ImageRect are
  // pixels of Image. The canvas can be bound only in the body, when both the base class and Image
  // have been constructed.
  TImagePreview(int32_t W = 432, int32_t H = 312) : TZuzPreviewPanel(nullptr), Image(W, H, QImage::Format_RGB32)
  {
    SetBounds(0, 0, W, H);
    Canvas()->BindImage(&Image);
    SetView3D(false);
  }
  // A destructor's body runs before the members are destroyed, so the canvas lets go of Image
  // while the image still exists.
  ~TImagePreview() override { Canvas()->Release(); }
  using TZuzPreviewPanel::Paint;
  // Press, Move and Release stand for one drag and belong in that order: the press stores the zone
  // under the mouse in IDragged, moves act on that zone, and the release sets it back to
  // zuzPrev_None.
  void Press(int32_t X, int32_t Y) { MouseDown(mbLeft, TShiftState(), X, Y); }
  void Move(int32_t X, int32_t Y) { MouseMove(TShiftState(), X, Y); }
  void Release(int32_t X, int32_t Y) { MouseUp(mbLeft, TShiftState(), X, Y); }
  QImage Image;
};

// A chart to preview, with a title and a plain background.
void BuildChart(TImageTChart& C, const String& Title)
{
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  C.Title()->SetCaption(Title);
  auto* S = C.AddSeries(new TQuietSeries(&C));
  // The values run 0, 2, 4, 1, 3, 0, 2, 4: uneven but the same on each run, which the golden
  // images depend on.
  for (int I = 0; I < 8; ++I)
    S->AddXY(I, (I * 7) % 5);
}

// The PDF-file printer (an A4 page), in place of the program's printer.
class PreviewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // SetPrinter hands back the printer it replaces. Old keeps that one alive until TearDown puts
    // it back, so changes a test makes to its own printer, even emptying its list, do not reach
    // the next test.
    Old = SetPrinter(std::make_unique<TPrinter>());
    // The PDF printer is taken as the last entry of the list, hence size minus one.
    Printer()->SetPrinterIndex(int32_t(Printer()->Printers().size()) - 1);
    File = Dir.filePath(QStringLiteral("preview.pdf"));
    Printer()->SetFileName(File);
    BuildChart(Chart, QStringLiteral("Sound velocity"));
    Chart.SetPrintProportional(false);
    // Four different percentages, so that two sides taken for each other would give a wrong
    // rectangle.
    Chart.PrintMargins = TRect{10, 20, 30, 40};
  }
  // Runs before the fixture's members are destroyed, so the test's printer is gone before Dir
  // removes the folder that holds its output file.
  void TearDown() override { SetPrinter(std::move(Old)); }

  QTemporaryDir Dir;
  String File;
  std::unique_ptr<TPrinter> Old;
  TImageTChart Chart;
};

// A canvas that draws in full 3D rotation, which no metafile records.
class TTurningCanvas : public TRecordingCanvas {
public:
  bool GetSupportsFullRotation() override { return true; }
};

String StreamText(TComponent* C)
{
  // Writing leaves Bin at its end, so it is rewound before the conversion reads it. Text needs no
  // rewind because its memory is read directly, with the size given since the buffer is not taken
  // to end in a zero.
  TMemoryStream Bin, Text;
  WriteComponentToStream(Bin, C);
  Bin.SetPosition(0);
  ObjectBinaryToText(Bin, Text);
  return QString::fromUtf8(reinterpret_cast<const char*>(Text.Memory()), static_cast<qsizetype>(Text.Size()));
}

} // namespace

TEST_F(PreviewTest, ThePaperTakesEightyPercentOfTheLimitingSideCentred)
{
  // For 432x312 the height limits: the paper starts at round(31.2) = 31 and is 312 - round(62.4) =
  // 250 high. For 300x600 the width limits: it starts at 30 and is 240 wide.
  const struct {
    int32_t W, H;
    bool HeightLimits;
  } Cases[] = {{432, 312, true}, {300, 600, false}, {501, 100, true}};
  // The cast comes before the division; two integers would give 0 for a page higher than it is
  // wide.
  const double PageRatio = double(Printer()->PageWidth()) / Printer()->PageHeight();
  for (const auto& C : Cases) {
    TImagePreview P(C.W, C.H);
    P.CalcPaperRectangles();
    const TRect& R = P.PaperRect;
    const int32_t Limit = C.HeightLimits ? C.H : C.W;
    const int32_t Start = C.HeightLimits ? R.Top : R.Left, End = C.HeightLimits ? R.Bottom : R.Right;
    EXPECT_EQ(Start, RoundInt32(Limit / 10.0)) << C.W << "x" << C.H;
    EXPECT_EQ(End - Start, Limit - RoundInt32(Limit / 5.0));
    const int32_t Other = C.HeightLimits ? C.W : C.H;
    const int32_t OStart = C.HeightLimits ? R.Left : R.Top, OEnd = C.HeightLimits ? R.Right : R.Bottom;
    // The gaps before and after the paper may differ by one pixel, since an odd remainder cannot
    // be split evenly.
    EXPECT_LE(std::abs(OStart - (Other - OEnd)), 1) << "centred";
    EXPECT_LE(std::abs((R.Right - R.Left) - (R.Bottom - R.Top) * PageRatio), 1.0) << "the page's shape";
  }
  // The margins come in whole percent of the paper.
  TImagePreview P;
  P.CalcPaperRectangles();
  const TRect& R = P.PaperRect;
  const int32_t PW = R.Right - R.Left, PH = R.Bottom - R.Top;
  // Left and top are added to the paper's edge, right and bottom are taken off the opposite one.
  // The product comes before the division, which drops the fraction: on a paper 177 pixels wide,
  // 10 percent is 1770 / 100 = 17.
  EXPECT_EQ(P.CalcImagePrintMargins(&Chart),
            (TRect{R.Left + 10 * PW / 100, R.Top + 20 * PH / 100, R.Right - 30 * PW / 100, R.Bottom - 40 * PH / 100}));
  // Without a panel there are no margins to read, and 15 percent is used on the four sides.
  EXPECT_EQ(P.CalcImagePrintMargins(nullptr),
            (TRect{R.Left + 15 * PW / 100, R.Top + 15 * PH / 100, R.Right - 15 * PW / 100, R.Bottom - 15 * PH / 100}));
}

TEST_F(PreviewTest, WithoutPrinterThePaperIsTheScreensShape)
{
  Printer()->Printers().clear();
  TImagePreview P;
  EXPECT_EQ(TZuzPreviewPanel::PrinterCount(), 0);
  P.SetOrientation(ppoLandscape); // not forced without a printer
  P.CalcPaperRectangles();
  const TRect& R = P.PaperRect;
  EXPECT_NEAR(double(R.Right - R.Left) / (R.Bottom - R.Top), double(Screen->Width()) / Screen->Height(), 0.02);
}

// A printer that is listed but raises the printer error when asked for its
// page: the screen stands for the page.
TEST_F(PreviewTest, APrinterThatCannotTellItsPageGivesTheScreensShape)
{
  // Two entries make index 1 valid when it is chosen. Removing the last one afterwards leaves the
  // index past the end while the count is still 1, so a check for an empty list does not catch
  // this state.
  Printer()->Printers() = {TPrinter::PDFPrinterName, TPrinter::PDFPrinterName};
  Printer()->SetPrinterIndex(1);
  Printer()->Printers().pop_back(); // the chosen one is gone from the list
  ASSERT_EQ(TZuzPreviewPanel::PrinterCount(), 1);
  ASSERT_THROW(Printer()->PageWidth(), EPrinter);
  TImagePreview P;
  P.SetPanel(&Chart);
  // Paint has to get through the EPrinter raised by the page query and still fill PaperRect.
  P.Paint();
  const TRect& R = P.PaperRect;
  EXPECT_NEAR(double(R.Right - R.Left) / (R.Bottom - R.Top), double(Screen->Width()) / Screen->Height(), 0.02);
  P.Panels().clear();
}

TEST_F(PreviewTest, ZonesNearTheImagesEdgesAndCorners)
{
  TImagePreview P;
  // The rectangle is set by hand; the zone test needs neither a panel nor a Paint.
  P.ImageRect = TRect{100, 80, 300, 200};
  // An edge reaches four pixels to either side: x = 96 and 104 still count as left, while 95 is
  // outside and 105 is already the picture. Where two edges meet the corner wins. The left zone is
  // not cut off at the picture's height: (100, 20) lies 60 pixels above it and is still
  // zuzPrev_Left.
  const struct {
    int32_t X, Y;
    ZuzPreviewZones Zone;
  } Cases[] = {
      {100, 80, zuzPrev_LeftTop},  {104, 84, zuzPrev_LeftTop},      {96, 200, zuzPrev_LeftBottom},
      {300, 80, zuzPrev_RightTop}, {303, 203, zuzPrev_RightBottom}, {100, 140, zuzPrev_Left},
      {95, 140, zuzPrev_None},     {105, 140, zuzPrev_Image},       {100, 20, zuzPrev_Left},
      {300, 140, zuzPrev_Right},   {200, 80, zuzPrev_Top},          {200, 204, zuzPrev_Bottom},
      {200, 140, zuzPrev_Image},   {50, 140, zuzPrev_None},         {200, 205, zuzPrev_None},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(P.WhereIsCursor(C.X, C.Y), C.Zone) << C.X << "," << C.Y;

  // The two switches are independent: without resizing, edges and corners give no zone rather than
  // falling back to the picture, and without moving, the edges still work.
  P.SetAllowResize(false);
  EXPECT_EQ(P.WhereIsCursor(100, 140), zuzPrev_None);
  EXPECT_EQ(P.WhereIsCursor(100, 80), zuzPrev_None);
  EXPECT_EQ(P.WhereIsCursor(200, 140), zuzPrev_Image);
  P.SetAllowResize(true);
  P.SetAllowMove(false);
  EXPECT_EQ(P.WhereIsCursor(200, 140), zuzPrev_None);
  EXPECT_EQ(P.WhereIsCursor(300, 140), zuzPrev_Right);
}

TEST_F(PreviewTest, DraggingTurnsEdgesIntoWholePercentMargins)
{
  TImagePreview P;
  P.SetPanel(&Chart);
  // Proportional printing is turned on here so that the drag can be seen to turn it off; otherwise
  // the margins set by the mouse would not be the ones in force.
  Chart.SetPrintProportional(true);
  P.Paint();
  const TRect Paper = P.PaperRect;
  const TRect Start = P.ImageRect;
  int Changes = 0;
  TRect Told;
  bool Disabled = false;
  P.OnChangeMargins = [&](TObject*, bool DisableProportional, const TRect& M) {
    ++Changes;
    Disabled = DisableProportional;
    Told = M;
  };
  const int32_t PW = Paper.Right - Paper.Left, PH = Paper.Bottom - Paper.Top;
  // The inverse of CalcImagePrintMargins, from pixels to whole percent with the fraction dropped:
  // a left edge 20 pixels into a paper 177 wide gives 2000 / 177 = 11. Right and bottom are
  // measured inwards from the paper's far edges.
  const auto Margins = [&](const TRect& R) {
    return TRect{(R.Left - Paper.Left) * 100 / PW, (R.Top - Paper.Top) * 100 / PH, (Paper.Right - R.Right) * 100 / PW,
                 (Paper.Bottom - R.Bottom) * 100 / PH};
  };

  // Left edge: follows the mouse, stops one pixel short of the right edge.
  P.Press(Start.Left, (Start.Top + Start.Bottom) / 2);
  EXPECT_EQ(P.IDragged, zuzPrev_Left);
  P.Move(Start.Left + 20, 0 + Paper.Top + 5);
  EXPECT_EQ(P.ImageRect.Left, Start.Left + 20);
  EXPECT_FALSE(Chart.PrintProportional());
  EXPECT_EQ(Chart.PrintMargins, Margins(P.ImageRect));
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Disabled);
  EXPECT_EQ(Told, Chart.PrintMargins);
  P.Move(Start.Right - 1, Paper.Top + 5);
  EXPECT_EQ(P.ImageRect.Left, Start.Right - 1);
  P.Move(Start.Right, Paper.Top + 5);
  EXPECT_EQ(P.ImageRect.Left, Start.Right - 1) << "a point at the right edge is refused";
  P.Move(Paper.Left - 1, Paper.Top + 5);
  EXPECT_EQ(P.ImageRect.Left, Start.Right - 1) << "outside the paper nothing happens";
  // The rectangle changed in two of these four moves, yet the handler was called three times, so a
  // call does not prove that the margins differ from the last ones told.
  EXPECT_EQ(Changes, 3);
  // The release ends the drag even though the point (0, 0) is outside the paper.
  P.Release(0, 0);
  EXPECT_EQ(P.IDragged, zuzPrev_None);

  // A corner moves both its edges or neither.
  Chart.PrintMargins = TRect{10, 20, 30, 40};
  // Painting again derives ImageRect from the margins just set; until then it still holds the
  // result of the last drag.
  P.Paint();
  const TRect R0 = P.ImageRect;
  P.Press(R0.Right, R0.Bottom);
  EXPECT_EQ(P.IDragged, zuzPrev_RightBottom);
  P.Move(R0.Right + 10, R0.Top); // the bottom may not cross the top
  EXPECT_EQ(P.ImageRect, R0);
  P.Move(R0.Right + 10, R0.Bottom + 10);
  EXPECT_EQ(P.ImageRect, (TRect{R0.Left, R0.Top, R0.Right + 10, R0.Bottom + 10}));
  P.Release(0, 0);
}

TEST_F(PreviewTest, MovingThePictureStopsAtTheLeftAndNarrowsAtTheRight)
{
  TImagePreview P;
  P.SetPanel(&Chart);
  P.Paint();
  const TRect Paper = P.PaperRect;
  const TRect Start = P.ImageRect;
  const int32_t W = Start.Right - Start.Left, H = Start.Bottom - Start.Top;
  // Twenty pixels inside is well past the four-pixel band of the edges, so the press takes hold of
  // the picture and not of a corner.
  const int32_t X0 = Start.Left + 20, Y0 = Start.Top + 20;
  P.Press(X0, Y0);
  ASSERT_EQ(P.IDragged, zuzPrev_Image);
  P.Move(X0 + 5, Y0 + 3);
  EXPECT_EQ(P.ImageRect, (TRect{Start.Left + 5, Start.Top + 3, Start.Right + 5, Start.Bottom + 3}));
  P.Move(Paper.Left, Y0); // far to the left: stops at the paper's edge, width kept
  EXPECT_EQ(P.ImageRect.Left, Paper.Left);
  EXPECT_EQ(P.ImageRect.Right - P.ImageRect.Left, W);
  P.Move(Paper.Right, Y0); // far to the right: narrows against the edge
  EXPECT_EQ(P.ImageRect.Right, Paper.Right);
  EXPECT_LT(P.ImageRect.Right - P.ImageRect.Left, W);
  EXPECT_EQ(P.ImageRect.Bottom - P.ImageRect.Top, H);
  // The picture touches the paper's right edge, so the distance turned into a percentage is 0.
  EXPECT_EQ(Chart.PrintMargins.Right, 0);
  P.Release(0, 0);

  P.SetAllowMove(false);
  Chart.PrintMargins = TRect{10, 20, 30, 40};
  P.Paint();
  P.Press(P.ImageRect.Left + 20, P.ImageRect.Top + 20);
  EXPECT_EQ(P.IDragged, zuzPrev_None) << "no move without AllowMove";
}

TEST_F(PreviewTest, ThePanelListAndItsFirstPanelsDestruction)
{
  TImagePreview P;
  // On the heap, so that it can be freed while it is still listed.
  auto* A = new TImageTChart;
  TImageTChart B, C;
  P.SetPanel(A);
  P.Panels().push_back(&B);
  EXPECT_EQ(P.Panel(), A);
  // The list goes from A, B to B, C: the replaced panel's place is not reused, so the panel just
  // set is not the one Panel() returns when others are listed.
  P.SetPanel(&C); // the first leaves, the new one goes to the end
  ASSERT_EQ(P.Panels().size(), 2u);
  EXPECT_EQ(P.Panels()[0], &B);
  EXPECT_EQ(P.Panels()[1], &C);
  P.SetPanel(&P);
  EXPECT_EQ(P.Panels().size(), 2u) << "not itself";
  P.Panels().clear();
  P.SetPanel(A);
  delete A;
  EXPECT_EQ(P.Panel(), nullptr) << "the first panel is forgotten when freed";

  TImageTChart Flat;
  Flat.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  P.SetPanel(&Flat);
  EXPECT_FALSE(P.AsBitmap()) << "a canvas that does not rotate fully keeps the metafile";

  // A panel that rotates fully turns the bitmap on, whether it is assigned
  // or comes first because the first one was freed.
  TImageTChart Turning;
  Turning.SetInternalCanvas(std::make_unique<TTurningCanvas>());
  P.SetPanel(&Turning);
  EXPECT_TRUE(P.AsBitmap());
  // Reset by hand, so that a later true can come only from the change of the first panel.
  P.SetAsBitmap(false);
  P.Panels().clear();
  auto* First = new TImageTChart;
  P.SetPanel(First);
  // Added behind First, the turning panel has no effect on AsBitmap yet; that follows the panel in
  // first place.
  P.Panels().push_back(&Turning);
  EXPECT_FALSE(P.AsBitmap());
  delete First;
  ASSERT_EQ(P.Panel(), &Turning);
  EXPECT_TRUE(P.AsBitmap()) << "the panel that comes first rotates fully";
  // Turning is declared after P and so is destroyed before it; the list is emptied while its
  // pointer is still good.
  P.Panels().clear();
}

TEST_F(PreviewTest, PrintPutsEveryPanelOnOnePage)
{
  TImagePreview P;
  P.Print(); // nothing listed: no job
  EXPECT_FALSE(QFile::exists(File));

  TImageTChart Second;
  BuildChart(Second, QStringLiteral("Temperature"));
  Second.SetPrintProportional(false);
  // The first chart covers 20 to 60 percent of the page's height, this one 65 to 90, so the two do
  // not overlap on the shared page.
  Second.PrintMargins = TRect{10, 65, 10, 10};
  Chart.SetName(QStringLiteral("VelocityChart"));
  P.SetPanel(&Chart);
  P.Panels().push_back(&Second);
  int AfterDraw = 0;
  // Called once for the page and not once for each panel, and before the document is closed, so a
  // handler can still draw on the page.
  P.OnAfterDraw = [&](TObject*) {
    ++AfterDraw;
    EXPECT_TRUE(Printer()->Printing()) << "the document is still open";
  };
  P.Print();
  EXPECT_EQ(AfterDraw, 1);
  const TPdfInfo Info = ReadPdfInfo(File);
  EXPECT_EQ(Info.Pages, 1);
  // With no Title set, the job is named after the first panel; further down an explicit Title
  // takes precedence over that name.
  EXPECT_EQ(Info.Title, QStringLiteral("VelocityChart"));
  const QString Text = PdfText(File, 1);
  EXPECT_TRUE(Text.contains(QStringLiteral("Sound velocity")));
  EXPECT_TRUE(Text.contains(QStringLiteral("Temperature")));

  P.SetTitle(QStringLiteral("Both charts"));
  P.SetAsBitmap(true);
  P.SetOrientation(ppoLandscape);
  P.Print();
  const TPdfInfo Landscape = ReadPdfInfo(File);
  EXPECT_EQ(Landscape.Title, QStringLiteral("Both charts"));
  EXPECT_GT(Landscape.WidthPts, Landscape.HeightPts);
}

// A failure while the page is drawn aborts the job (no file is left),
// ends it, comes out to the caller and leaves the normal cursor.
TEST_F(PreviewTest, APrintThatFailsAbortsTheJobAndRestoresTheCursor)
{
  TImagePreview P;
  P.SetPanel(&Chart);
  TCursor During = crDefault;
  // OnAfterDraw runs inside the open job, so throwing from it stands for a failure in the middle
  // of printing. The cursor is noted first, because it is back to normal by the time Print has
  // thrown.
  P.OnAfterDraw = [&](TObject*) {
    During = Screen->Cursor();
    throw EAbort(QStringLiteral("out of paper"));
  };
  EXPECT_THROW(P.Print(), EAbort);
  EXPECT_EQ(During, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(Printer()->Aborted());
  EXPECT_FALSE(QFile::exists(File));
  P.Panels().clear();
}

TEST_F(PreviewTest, GoldenPreviews)
{
  const struct {
    const char* Name;
    bool AsBitmap;
    bool WithChart;
  } Cases[] = {{"preview_empty", false, false}, {"preview_metafile", false, true}, {"preview_bitmap", true, true}};
  for (const auto& C : Cases) {
    TImagePreview P;
    P.SetColor(0xE0E0E0);
    if (C.WithChart)
      P.SetPanel(&Chart);
    // Set after the panel, since assigning a panel can itself turn the bitmap on; in this order
    // the case's own value is the one that holds.
    P.SetAsBitmap(C.AsBitmap);
    P.Paint();
    EXPECT_GOLDEN(P.Image, QString::fromLatin1(C.Name), 24, 150);
  }
}

// The control's own settings are published with the defaults it is made
// with, so that a form keeps what differs and a property editor finds them
// by name.
TEST(PreviewPublished, TheControlsSettingsStreamByNameWithTheirDefaults)
{
  TZuzPreviewPanel P(nullptr);
  const struct {
    const char* Name;
    int64_t Default;
  } Ordinals[] = {{"AllowResize", 1}, {"AllowMove", 1},        {"AsBitmap", 0},  {"DragImage", 0},
                  {"Orientation", 0}, {"PaperColor", clWhite}, {"ShowImage", 1}, {"SmoothBitmap", 1}};
  // The declared default and the value of a fresh control must agree. A value equal to the
  // declared default is not written, so if the constructor set something else, reading the form
  // back would give that instead.
  for (const auto& K : Ordinals) {
    const TPropInfo* Info = GetPropInfo(&P, QString::fromLatin1(K.Name));
    ASSERT_NE(Info, nullptr) << K.Name;
    EXPECT_TRUE(Info->HasDefault) << K.Name;
    EXPECT_EQ(Info->OrdDefault, K.Default) << K.Name;
    EXPECT_EQ(GetOrdProp(&P, Info), K.Default) << K.Name;
  }
  for (const char* Name : {"Margins", "Panel", "PaperShadow", "Title", "OnChangeMargins", "OnGetPaperRect", "Gradient",
                           "BackImage", "OnAfterDraw"})
    EXPECT_NE(GetPropInfo(&P, QString::fromLatin1(Name)), nullptr) << Name;
  // Nothing at its default is written; the margin pen's small dots are
  // its default too.
  const String Fresh = StreamText(&P);
  // The trailing dots match the properties inside the pen and the shadow, which are streamed under
  // dotted names.
  for (const char* Name : {"AllowResize", "AllowMove", "AsBitmap", "DragImage", "Orientation", "PaperColor",
                           "ShowImage", "SmoothBitmap", "Title", "Margins.", "PaperShadow."})
    EXPECT_FALSE(Fresh.contains(QString::fromLatin1(Name))) << Name << "\n" << Fresh.toStdString();

  P.SetAllowMove(false);
  P.SetDragImage(true);
  P.SetOrientation(ppoLandscape);
  P.SetPaperColor(0x00E0F0);
  P.SetTitle(QStringLiteral("Cast 12"));
  P.Margins()->SetStyle(psSolid);
  P.SetShadowSize(7);
  const String Changed = StreamText(&P);
  for (const char* Line : {"AllowMove = False", "DragImage = True", "Orientation = ppoLandscape", "Title = 'Cast 12'",
                           "Margins.Style = psSolid", "PaperShadow.HorizSize = 7"})
    EXPECT_TRUE(Changed.contains(QString::fromLatin1(Line))) << Line << "\n" << Changed.toStdString();
  TMemoryStream Bin;
  WriteComponentToStream(Bin, &P);
  Bin.SetPosition(0);
  // A second control made with the defaults, so the changed values checked below can have come
  // only from the stream.
  TZuzPreviewPanel Read(nullptr);
  ReadComponentFromStream(Bin, &Read);
  EXPECT_FALSE(Read.AllowMove());
  EXPECT_TRUE(Read.DragImage());
  EXPECT_EQ(Read.Orientation(), ppoLandscape);
  EXPECT_EQ(Read.PaperColor(), TColor(0x00E0F0));
  EXPECT_EQ(Read.Title(), QStringLiteral("Cast 12"));
  EXPECT_EQ(Read.Margins()->Style(), psSolid);
  // Not among the changed values, so it comes from the new control's default; reading psSolid into
  // the pen must not clear it.
  EXPECT_TRUE(Read.Margins()->SmallDots());
  EXPECT_EQ(Read.ShadowSize(), 7);
}
