// The legend palette tool: the bands taken from a contour series' levels,
// an empty bar without a palette, turning the bar, its transparency,
// clicks kept from the chart's zoom, the bar as a picture, its titles,
// copies and chart files, and the smooth bands' gradients.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/PointSeries.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/tools/LegendPaletteTool.h"
#include "platform/Printer.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A contour series of five fixed levels on Chart.
TContourSeries* PaletteContour(TCustomAxisPanel& Chart)
{
  auto* S = new TContourSeries(&Chart);
  Chart.AddSeries(S);
  for (int X = 0; X < 5; ++X)
    for (int Z = 0; Z < 5; ++Z)
      S->AddXYZ(X, X * Z, Z);
  S->SetAutomaticLevels(false);
  const TColor Colors[5] = {clNavy, clBlue, clGreen, clYellow, clRed};
  for (int K = 0; K < 5; ++K)
    S->Levels()->AddLevel(K * 4 + 2, Colors[K]);
  return S;
}

} // namespace

TEST(LegendPalette, AContourSeriesGivesOneBandPerLevel)
{
  TImageTChart C;
  TContourSeries* S = PaletteContour(C);
  auto* Tool = new TLegendPaletteTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetSeries(S);
  C.Draw();
  TChartSeries* Bands = Tool->PaletteSeries();
  ASSERT_EQ(Bands->Count(), 5);
  // The first band runs from the axis' end, which is the first level's
  // limit: it has no height. The others fill a quarter each of the bar's
  // inner part, while the contour lines of the same colours are thin.
  for (int K = 1; K < 5; ++K) {
    EXPECT_EQ((*Bands->XValues())[K], K);
    EXPECT_EQ((*Bands->YValues())[K], K * 4 + 2);
    EXPECT_EQ(Bands->ValueColor(K), S->Levels()->Get(K)->Color());
  }
  // Lying down, the limits run along X.
  Tool->SetVertical(false);
  C.Draw();
  EXPECT_EQ((*Bands->XValues())[4], 18);
  EXPECT_EQ((*Bands->YValues())[4], 4);
}

TEST(LegendPalette, WithoutAPaletteTheBarIsEmpty)
{
  TImageTChart C;
  auto* Points = new TPointSeries(&C);
  C.AddSeries(Points);
  Points->AddXY(1, 1);
  auto* Tool = new TLegendPaletteTool(&C);
  Tool->SetParentChart(&C);
  C.Draw();
  EXPECT_EQ(Tool->PaletteSeries()->Count(), 0);
  Tool->SetSeries(Points);
  C.Draw();
  EXPECT_EQ(Tool->PaletteSeries()->Count(), 0);
}

TEST(LegendPalette, TurningTheBarSwapsItsSizeAndAxes)
{
  TLegendPaletteTool Tool(nullptr);
  EXPECT_EQ(Tool.Width(), 100);
  EXPECT_EQ(Tool.Height(), 200);
  EXPECT_TRUE(Tool.PaletteChart()->LeftAxis()->Visible());
  EXPECT_FALSE(Tool.PaletteChart()->BottomAxis()->Visible());
  Tool.SetVertical(false);
  EXPECT_EQ(Tool.Width(), 200);
  EXPECT_EQ(Tool.Height(), 100);
  EXPECT_TRUE(Tool.PaletteChart()->BottomAxis()->Visible());
  EXPECT_TRUE(Tool.PaletteChart()->TopAxis()->Visible());
  EXPECT_FALSE(Tool.PaletteChart()->LeftAxis()->Visible());
  EXPECT_FALSE(Tool.PaletteChart()->RightAxis()->Visible());
  EXPECT_EQ(Tool.Axis(), laBoth);
  Tool.SetAxis(laOther);
  EXPECT_EQ(Tool.Axis(), laOther);
  EXPECT_EQ(Tool.PaletteSeries()->HorizAxis(), aTopAxis);
}

TEST(LegendPalette, TransparencyIsTheBarsMissingBackground)
{
  TLegendPaletteTool Tool(nullptr);
  Tool.SetColor(clYellow);
  EXPECT_FALSE(Tool.Transparent());
  Tool.SetTransparent(true);
  EXPECT_EQ(Tool.Color(), clNone);
  Tool.SetTransparent(false);
  EXPECT_EQ(Tool.Color(), clWhite);
  Tool.SetInverted(true);
  EXPECT_TRUE(Tool.PaletteChart()->BottomAxis()->Inverted());
  EXPECT_TRUE(Tool.Inverted());
}

TEST(LegendPalette, PercentPositionsFollowTheChartSize)
{
  TImageTChart C(400, 300);
  auto* Tool = new TLegendPaletteTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetPositionUnits(muPercent);
  Tool->SetLeft(50);
  Tool->SetTop(5);
  EXPECT_EQ(Tool->BarRect(), (TRect{200, 15, 300, 215}));
}

TEST(LegendPalette, ClicksInsideTheBarDoNotZoomTheChart)
{
  TToolFormChart F;
  auto* Tool = new TLegendPaletteTool(F.Form.get());
  Tool->SetParentChart(F.Chart);
  Tool->SetLeft(300);
  Tool->SetTop(40);
  F.Paint();
  F.Drag(QPoint(310, 60), QPoint(380, 200));
  EXPECT_EQ(F.Zooms, 0);
  F.Drag(QPoint(100, 60), QPoint(200, 200));
  EXPECT_EQ(F.Zooms, 1);
}

// A bar placed in percent of the chart keeps the clicks where it is drawn,
// not where its numbers would put it in pixels.
TEST(LegendPalette, ClicksInsideABarPlacedInPercentDoNotZoomTheChart)
{
  TToolFormChart F;
  auto* Tool = new TLegendPaletteTool(F.Form.get());
  Tool->SetParentChart(F.Chart);
  Tool->SetPositionUnits(muPercent);
  Tool->SetLeft(60);
  Tool->SetTop(10);
  Tool->SetWidth(80);
  Tool->SetHeight(120);
  F.Paint();
  const TRect Bar = Tool->BarRect();
  ASSERT_GT(Bar.Left, 60 + 80) << "the drawn bar lies clear of the pixel reading";
  F.Drag(QPoint(Bar.Left + 10, Bar.Top + 10), QPoint(Bar.Left + 70, Bar.Bottom + 60));
  EXPECT_EQ(F.Zooms, 0);
  F.Drag(QPoint(70, 30), QPoint(170, 200));
  EXPECT_EQ(F.Zooms, 1);
}

TEST(LegendPalette, ABarOfContourLevelsAsPictures)
{
  for (const bool GDIPlus : {false, true}) {
    auto C = ToolGoldenEmptyChart(GDIPlus, false);
    TContourSeries* S = PaletteContour(*C);
    auto* Tool = new TLegendPaletteTool(C.get());
    Tool->SetParentChart(C.get());
    Tool->SetSeries(S);
    Tool->SetLeft(200);
    Tool->SetHeight(180);
    Tool->Pointer()->SetValue(9);
    C->Draw();
    EXPECT_GOLDEN(C->Image, GDIPlus ? QStringLiteral("legendpalette_gdiplus") : QStringLiteral("legendpalette_gdi"), 8,
                  12);
  }
}

// On paper the bar keeps its place on the chart: the chart is drawn in its
// own pixels stretched onto the page, and the bar with it.
TEST(LegendPalette, ThePrintedBarKeepsItsPlaceOnTheChart)
{
  TImageTChart C(400, 300);
  C.SetView3D(false);
  TContourSeries* S = PaletteContour(C);
  auto* Tool = new TLegendPaletteTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetSeries(S);
  Tool->SetLeft(260);
  Tool->SetTop(40); // the bar: 260 .. 360 across, 40 .. 240 down

  QTemporaryDir Dir;
  std::unique_ptr<TPrinter> Old = SetPrinter(std::make_unique<TPrinter>());
  const auto Back = qScopeGuard([&] { SetPrinter(std::move(Old)); });
  TPrinter* P = Printer();
  P->SetPrinterIndex(int32_t(P->Printers().size()) - 1);
  const String File = Dir.filePath(QStringLiteral("chart.pdf"));
  P->SetFileName(File);
  C.Print();

  const QImage Page = PdfPageImage(File, 1, 100);
  ASSERT_FALSE(Page.isNull());
  // The chart's rectangle of the page, and the bar's part of it.
  const TRect Part = C.PrintMarginsRect(Page.width(), Page.height());
  const double SX = (Part.Right - Part.Left) / 400.0, SY = (Part.Bottom - Part.Top) / 300.0;
  const QRect Bar(QPoint(Part.Left + int(260 * SX), Part.Top + int(40 * SY)),
                  QPoint(Part.Left + int(360 * SX), Part.Top + int(240 * SY)));
  // The first band runs from the axis' end, which is the first level's
  // limit: it has no height. The others fill a quarter each of the bar's
  // inner part, while the contour lines of the same colours are thin.
  for (int K = 1; K < 5; ++K) {
    const TColor Band = S->Levels()->Get(K)->Color();
    int Inside = 0, Outside = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X)
        if (PixelOf(Page, X, Y) == Band)
          ++(Bar.contains(X, Y) ? Inside : Outside);
    EXPECT_GT(Inside, Bar.width() * Bar.height() / 40) << "band " << K;
    EXPECT_LT(Outside, Inside / 4) << "band " << K;
  }
}

// A lying bar comes back from a chart file with the size it was given,
// whichever of its width and height equals a default and is left out of
// the file.
TEST(LegendPalette, ALyingBarComesBackWithItsSize)
{
  const struct {
    int32_t Width, Height;
  } Sizes[] = {{100, 50}, {300, 200}, {240, 100}, {100, 200}};
  for (const auto& Size : Sizes) {
    TImageTChart C;
    auto* T = new TLegendPaletteTool(&C);
    T->SetParentChart(&C);
    T->SetVertical(false);
    T->SetWidth(Size.Width);
    T->SetHeight(Size.Height);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* B = ToolsFirstOf<TLegendPaletteTool>(Back);
    ASSERT_NE(B, nullptr);
    EXPECT_FALSE(B->Vertical());
    EXPECT_EQ(B->Width(), Size.Width) << Size.Width << " x " << Size.Height;
    EXPECT_EQ(B->Height(), Size.Height) << Size.Width << " x " << Size.Height;
  }
}

// The bar is a chart of its own: a title given to it shows above the bands.
TEST(LegendPalette, ATitleGivenToTheBarShows)
{
  TImageTChart C;
  auto* Tool = new TLegendPaletteTool(&C);
  Tool->SetParentChart(&C);
  C.Draw();
  const int32_t Before = Tool->PaletteChart()->ChartRect.Top;
  Tool->Title()->SetCaption(QStringLiteral("Depth"));
  C.Draw();
  EXPECT_TRUE(Tool->Title()->Visible());
  EXPECT_GT(Tool->PaletteChart()->ChartRect.Top, Before);
}

// Every published value other than its default comes back from a chart
// file, and a transparent bar stays transparent.
TEST(LegendPalette, EveryPublishedValueSurvivesAChartFile)
{
  TImageTChart C;
  TContourSeries* S = PaletteContour(C);
  S->SetName(QStringLiteral("Contour1"));
  auto* T = new TLegendPaletteTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(S);
  T->SetActive(false);
  T->SetAxis(laOther);
  T->SetColor(clYellow);
  T->SetInverted(true);
  T->SetLeft(33);
  T->SetTop(44);
  T->SetWidth(55);
  T->SetHeight(66);
  T->SetPositionUnits(muPercent);
  T->SetSmooth(true);
  T->Pen()->SetColor(clRed);
  T->Title()->SetCaption(QStringLiteral("Depth"));
  T->Foot()->SetCaption(QStringLiteral("metres"));
  T->SubTitle()->SetCaption(QStringLiteral("survey"));
  T->SubFoot()->SetCaption(QStringLiteral("north"));
  T->Border()->SetVisible(true);
  T->Border()->SetColor(clBlue);
  T->Gradient()->SetVisible(true);
  T->Gradient()->SetStartColor(clRed);
  T->Shadow()->SetSize(6);
  T->Emboss()->SetSize(4);
  TImageTChart Back;
  ToolsReadBack(C, Back);
  auto* B = ToolsFirstOf<TLegendPaletteTool>(Back);
  ASSERT_NE(B, nullptr);
  EXPECT_FALSE(B->Active());
  EXPECT_EQ(B->Axis(), laOther);
  EXPECT_EQ(B->Color(), clYellow);
  EXPECT_TRUE(B->Inverted());
  EXPECT_EQ(B->Left(), 33);
  EXPECT_EQ(B->Top(), 44);
  EXPECT_EQ(B->Width(), 55);
  EXPECT_EQ(B->Height(), 66);
  EXPECT_EQ(B->PositionUnits(), muPercent);
  EXPECT_TRUE(B->Smooth());
  EXPECT_EQ(B->Pen()->Color(), clRed);
  EXPECT_EQ(B->Title()->Caption(), QStringLiteral("Depth"));
  EXPECT_EQ(B->Foot()->Caption(), QStringLiteral("metres"));
  EXPECT_EQ(B->SubTitle()->Caption(), QStringLiteral("survey"));
  EXPECT_EQ(B->SubFoot()->Caption(), QStringLiteral("north"));
  EXPECT_TRUE(B->Border()->Visible());
  EXPECT_EQ(B->Border()->Color(), clBlue);
  EXPECT_TRUE(B->Gradient()->Visible());
  EXPECT_EQ(B->Gradient()->StartColor(), clRed);
  EXPECT_EQ(B->Shadow()->Size(), 6);
  EXPECT_EQ(B->Emboss()->Size(), 4);
  ASSERT_NE(B->Series(), nullptr);
  EXPECT_EQ(B->Series()->Name(), QStringLiteral("Contour1"));

  T->SetTransparent(true);
  TImageTChart Clear;
  ToolsReadBack(C, Clear);
  EXPECT_TRUE(ToolsFirstOf<TLegendPaletteTool>(Clear)->Transparent());
}

// Percent positions are rounded to the nearest pixel, halves to the even
// one; the size stays in pixels.
TEST(LegendPalette, PercentPositionsRoundHalvesToEven)
{
  const struct {
    int32_t ChartWidth, ChartHeight, Left, Top, X, Y;
  } Cases[] = {{401, 300, 50, 10, 200, 30}, {403, 30, 50, 5, 202, 2}, {50, 70, 3, 5, 2, 4}};
  for (const auto& K : Cases) {
    TImageTChart C(K.ChartWidth, K.ChartHeight);
    auto* Tool = new TLegendPaletteTool(&C);
    Tool->SetParentChart(&C);
    Tool->SetPositionUnits(muPercent);
    Tool->SetLeft(K.Left);
    Tool->SetTop(K.Top);
    EXPECT_EQ(Tool->BarRect(), (TRect{K.X, K.Y, K.X + 100, K.Y + 200})) << K.ChartWidth << " x " << K.ChartHeight;
  }
}

// A copy takes the place, size, bar, marker (its value too), smoothness,
// inversion and orientation; turning the copy swaps the size it took.
TEST(LegendPalette, ACopyTakesTheBarAndItsMarker)
{
  TLegendPaletteTool Source(nullptr), Copy(nullptr);
  EXPECT_EQ(Source.PointerIfAny(), nullptr);
  EXPECT_EQ(Source.Pointer()->Size(), 8);
  EXPECT_EQ(Source.Pointer()->Style(), psDonut);
  EXPECT_EQ(Source.Pointer()->Value(), 0);
  Source.SetLeft(1);
  Source.SetTop(2);
  Source.SetWidth(300);
  Source.SetHeight(50);
  Source.SetSmooth(true);
  Source.SetInverted(true);
  Source.SetVertical(false); // 50 wide, 300 high
  Source.Pointer()->SetValue(7);
  Source.Pointer()->SetSize(5);
  Source.Title()->SetCaption(QStringLiteral("Depth"));
  Source.SetActive(false);
  Copy.Assign(&Source);
  EXPECT_EQ(Copy.Left(), 1);
  EXPECT_EQ(Copy.Top(), 2);
  EXPECT_EQ(Copy.Width(), 300);
  EXPECT_EQ(Copy.Height(), 50);
  EXPECT_TRUE(Copy.Smooth());
  EXPECT_TRUE(Copy.Inverted());
  EXPECT_FALSE(Copy.Vertical());
  ASSERT_NE(Copy.PointerIfAny(), nullptr);
  EXPECT_EQ(Copy.PointerIfAny()->Value(), 7);
  EXPECT_EQ(Copy.PointerIfAny()->Size(), 5);
  EXPECT_EQ(Copy.Title()->Caption(), QStringLiteral("Depth"));
  EXPECT_FALSE(Copy.Active());
}

// Smooth bands run from the colour below (the previous entry's) to their
// own, top to bottom on an upright bar and right to left on a lying one,
// the other way round when the bar is inverted.
TEST(LegendPalette, SmoothBandsFadeFromThePreviousColour)
{
  const struct {
    bool Vertical, Inverted;
    TGradientDirection Direction;
  } Cases[] = {
      {true, false, gdTopBottom}, {true, true, gdBottomTop}, {false, false, gdRightLeft}, {false, true, gdLeftRight}};
  for (const auto& K : Cases) {
    TImageTChart C;
    TContourSeries* S = PaletteContour(C);
    auto* Tool = new TLegendPaletteTool(&C);
    Tool->SetParentChart(&C);
    Tool->SetSeries(S);
    Tool->SetSmooth(true);
    Tool->SetVertical(K.Vertical);
    Tool->SetInverted(K.Inverted);
    auto Recording = std::make_unique<TRecordingCanvas>();
    TRecordingCanvas* R = Recording.get();
    Tool->PaletteChart()->SetInternalCanvas(std::move(Recording));
    C.Draw();
    // The bands as (from colour, to colour, direction), in any order: an
    // inverted axis draws its points the other way.
    QStringList Fills;
    for (const QString& F : R->Calls(QStringLiteral("GradientFill")))
      Fills << F.section(',', 4, 6);
    QStringList Expected;
    for (int I = 0; I < 5; ++I)
      Expected << QStringLiteral("%1,%2,%3")
                      .arg(S->Levels()->Get(std::max(I - 1, 0))->Color())
                      .arg(S->Levels()->Get(I)->Color())
                      .arg(int(K.Direction));
    Fills.sort();
    Expected.sort();
    EXPECT_EQ(Fills, Expected) << K.Vertical << K.Inverted;
  }
}
