// Every financial kind and candle style in complete charts, in 2D and 3D,
// on the aliased and the anti-aliased canvas (golden images); candle bodies
// and volume lines on the pixels of a drawn chart; a mouse press on a
// candle reaching its series.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/special/BigCandleSeries.h"
#include "chart/series/special/DarvasSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Holds a factory instead of a canvas, because SetInternalCanvas takes over a unique_ptr: each
// chart drawn below needs a new canvas of its own. Suffix becomes the last part of the golden
// image's name.
struct TFinancialCanvas {
  const char* Suffix;
  std::function<std::unique_ptr<TCanvas3D>()> Make;
};

const TFinancialCanvas FinancialCanvases[] = {
    {"gdi", [] { return std::make_unique<TZuzCanvas3D>(); }},
    {"gdiplus", [] { return std::make_unique<TGDIPlusCanvas>(); }},
};

// Twelve trading days: open, high, low, close, volume.
constexpr double Days[12][5] = {
    {20, 23, 19, 22, 300},     {22, 24, 21, 21.5, 250},   {21.5, 22, 18, 18.5, 420}, {18.5, 20, 17, 19.5, 380},
    {19.5, 25, 19, 24, 610},   {24, 26, 23, 25.5, 520},   {25.5, 26, 22, 22.5, 330}, {22.5, 23, 20, 21, 290},
    {21, 22.5, 20.5, 21, 200}, {21, 27, 20.5, 26.5, 700}, {26.5, 28, 25, 27.5, 480}, {27.5, 28.5, 24, 24.5, 350},
};

// S can be any series class with a constructor taking the chart and an AddOHLC taking X, open,
// high, low and close. The X values are consecutive, one per day, and the volume column of Days is
// left out.
template <class S>
S* AddDays(TImageTChart& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  for (int I = 0; I < 12; ++I)
    Series->AddOHLC(45000 + I, Days[I][0], Days[I][1], Days[I][2], Days[I][3]);
  return Series;
}

// Returns nothing, so callers that need the series fetch it with GetSeries(0). That holds only
// while the chart passed in has no series yet.
void BuildCandles(TImageTChart& C, TCandleStyle Style)
{
  C.Legend()->SetVisible(false);
  auto* S = AddDays<TCandleSeries>(C);
  S->SetCandleStyle(Style);
  S->SetCandleWidth(8);
  S->SetUpCloseColor(clLime);
  S->SetDownCloseColor(clRed);
}

// Build receives a chart whose canvas and 2D or 3D view are already set, and adds the series and
// its settings. Name is the first part of the golden image's name, so renaming a case makes it
// look for a different image.
const struct TFinancialCase {
  const char* Name;
  std::function<void(TImageTChart&)> Build;
} FinancialCases[] = {
    {"candle_stick", [](TImageTChart& C) { BuildCandles(C, csCandleStick); }},
    {"candle_bar", [](TImageTChart& C) { BuildCandles(C, csCandleBar); }},
    {"candle_openclose", [](TImageTChart& C) { BuildCandles(C, csOpenClose); }},
    {"candle_line", [](TImageTChart& C) { BuildCandles(C, csLine); }},
    {"candle_gradient",
     [](TImageTChart& C) {
       BuildCandles(C, csCandleStick);
       // The cast is unchecked and relies on BuildCandles having just added a TCandleSeries as the
       // chart's first series.
       auto* S = static_cast<TCandleSeries*>(C.GetSeries(0));
       S->UpCloseGradient()->SetVisible(true);
       S->UpCloseGradient()->SetEndColor(clGreen);
       S->SetRemoveGaps(true);
     }},
    {"volume",
     [](TImageTChart& C) {
       C.Legend()->SetVisible(false);
       auto* S = new TVolumeSeries(&C);
       C.AddSeries(S);
       S->SetSeriesColor(clNavy);
       for (int I = 0; I < 12; ++I)
         S->AddXY(I, Days[I][4]);
     }},
    {"pointfigure",
     [](TImageTChart& C) {
       auto* S = AddDays<TPointFigureSeries>(C);
       S->SetBoxSize(1);
       S->SetReversalAmount(2);
     }},
    // The legend, drawn after the translucent boxes, stays opaque.
    {"darvas",
     [](TImageTChart& C) {
       auto* S = AddDays<TDarvasSeries>(C);
       S->SetColorEachPoint(true);
       S->BoxBrush()->SetBackColor(clYellow);
     }},
    {"bigcandle",
     [](TImageTChart& C) {
       C.Legend()->SetVisible(false);
       auto* S = new TBigCandleSeries(&C);
       C.AddSeries(S);
       // The X values here are the plain indices 0, 1 and 2, not dates.
       S->XValues()->SetDateTime(false);
       for (int I = 0; I < 3; ++I)
         S->AddCandle(I, Days[I][0], Days[I][1], Days[I][2], Days[I][3]);
       S->SetValueFormat(QStringLiteral("0.0"));
     }},
    {"equivolume",
     [](TImageTChart& C) {
       C.Legend()->SetVisible(false);
       auto* S = new TEquiVolumeSeries(&C);
       C.AddSeries(S);
       S->XValues()->SetDateTime(false);
       // The volume comes second in this Add, ahead of the four prices, so column 4 of Days is
       // passed before columns 0 to 3.
       for (int I = 0; I < 12; ++I)
         S->Add(I, Days[I][4], Days[I][0], Days[I][1], Days[I][2], Days[I][3]);
       S->Marks()->SetVisible(false);
       S->SetPointGap(2);
     }},
    {"renko",
     [](TImageTChart& C) {
       auto* S = new TRenkoSeries(&C);
       C.AddSeries(S);
       // This kind is fed a single value per day, the close in column 3; the other prices play no
       // part.
       for (int I = 0; I < 12; ++I)
         S->Add(Days[I][3]);
       S->SetBoxSize(1);
     }},
    {"kagi",
     [](TImageTChart& C) {
       auto* S = new TKagiSeries(&C);
       C.AddSeries(S);
       for (int I = 0; I < 12; ++I)
         S->Add(Days[I][3]);
     }},
};

} // namespace

// Twelve cases, two views and two canvases give 48 images, each from a chart built afresh so that
// no setting carries over from one to the next.
TEST(FinancialChart, GoldenImagesOfEachKindAndStyle)
{
  for (const TFinancialCase& K : FinancialCases)
    for (bool In3D : {false, true})
      for (const TFinancialCanvas& Kind : FinancialCanvases) {
        // For example, the first case in 3D on the first canvas gives "candle_stick_3d_gdi".
        const QString Name = QStringLiteral("%1_%2_%3")
                                 .arg(QString::fromLatin1(K.Name), In3D ? QStringLiteral("3d") : QStringLiteral("2d"),
                                      QString::fromLatin1(Kind.Suffix));
        SCOPED_TRACE(Name.toStdString());
        TImageTChart Chart(320, 200);
        Chart.SetInternalCanvas(Kind.Make());
        Chart.SetView3D(In3D);
        K.Build(Chart);
        // Gives every pixel a known value before drawing, so the comparison cannot depend on what
        // the image held earlier.
        Chart.Image.fill(Qt::black);
        Chart.Draw();
        EXPECT_GOLDEN(Chart.Image, Name, 8, 60);
      }
}

namespace {
// Reaches the chart's protected mouse handler.
class TPressChart : public TImageTChart {
public:
  TPressChart() : TImageTChart(320, 200) {}
  using TImageTChart::MouseDown;
  using TImageTChart::MouseUp;
};
} // namespace

// Drawing comes first because the press position is computed from the axis scales of the drawn
// chart. Day 4 opens at 19.5 and closes at 24, so 21.5 lies inside its body, while the
// neighbouring days (17 to 20 and 23 to 26) do not reach that price.
TEST(FinancialChart, PressOnACandleReachesItsSeries)
{
  TPressChart C;
  C.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  C.SetView3D(false);
  BuildCandles(C, csOpenClose);
  auto* S = static_cast<TCandleSeries*>(C.GetSeries(0));
  C.Draw();
  // No point has index -1, so the value still being there at the end means that the handler was
  // not called.
  int32_t Clicked = -1;
  S->OnClick = [&Clicked](TChartSeries*, int32_t I, TMouseButton, TShiftState, int32_t, int32_t) { Clicked = I; };
  const int32_t X = S->CalcXPos(4), Y = S->GetVertAxis()->CalcYPosValue(21.5);
  C.MouseDown(mbLeft, 0, X, Y);
  C.MouseUp(mbLeft, 0, X, Y);
  EXPECT_EQ(Clicked, 4);
}

TEST(FinancialChart, CandleBodiesAndVolumeLinesOnThePixels)
{
  // Aliased canvas, 2D. A body of width 7 has 7 div 2 = 3 pixels left of
  // the candle's column and 7 - 3 = 4 right of it; its outline's right
  // edge is one pixel further (the rectangle ends at x + 4 + 1, exclusive).
  // Rising candles are filled with the up colour, falling ones with the
  // down colour.
  TImageTChart C(320, 200);
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  auto* S = new TCandleSeries(&C);
  C.AddSeries(S);
  S->SetCandleStyle(csOpenClose);
  S->SetCandleWidth(7);
  S->SetUpCloseColor(clLime);
  S->SetDownCloseColor(clRed);
  S->CandlePen()->SetColor(clBlack);
  S->AddCandle(1, 10, 20, 5, 18);
  S->AddCandle(2, 18, 20, 5, 8);
  auto* V = new TVolumeSeries(&C);
  C.AddSeries(V);
  // With its own axis, the volume of 30 does not stretch the price scale of the candles. Its X of
  // 1.5 puts the line halfway between the candles at 1 and 2, clear of both bodies.
  V->SetVertAxis(aRightAxis);
  V->AddXY(1.5, 30);
  V->SetSeriesColor(clBlue);
  C.RightAxis()->SetMinMax(0, 100);
  // White is neither the outline's black nor the line's blue, so a pixel left undrawn cannot be
  // mistaken for either.
  C.Image.fill(Qt::white);
  C.Draw();
  const QRgb Outline = qRgb(0, 0, 0);
  // Index is the position in the series, not the X value: point 0 rises from 10 to 18 and expects
  // the up colour, point 1 falls from 18 to 8 and expects the down colour.
  const struct {
    int32_t Index;
    QRgb Fill;
  } Bodies[] = {{0, qRgb(0, 255, 0)}, {1, qRgb(255, 0, 0)}};
  for (const auto& B : Bodies) {
    SCOPED_TRACE(B.Index);
    // The price 13 lies within both bodies, 10 to 18 and 8 to 18, so one height serves for both
    // and the row stays away from their top and bottom edges.
    const int32_t X = S->CalcXPos(B.Index), Y = S->GetVertAxis()->CalcYPosValue(13);
    // The mask drops the alpha byte of the QRgb, leaving only red, green and blue to compare. The
    // columns just outside, X - 4 and X + 5, show that the outline is no wider than one pixel.
    EXPECT_NE(C.Image.pixel(X - 4, Y) & 0xFFFFFF, Outline & 0xFFFFFF);
    EXPECT_EQ(C.Image.pixel(X - 3, Y) & 0xFFFFFF, Outline & 0xFFFFFF);
    // Between the outline columns X - 3 and X + 4 lie six filled ones. Column 0 is among them, so
    // a wick drawn over the body in another colour would fail here.
    for (int32_t DX = -2; DX <= 3; ++DX)
      EXPECT_EQ(C.Image.pixel(X + DX, Y) & 0xFFFFFF, B.Fill & 0xFFFFFF) << DX;
    EXPECT_EQ(C.Image.pixel(X + 4, Y) & 0xFFFFFF, Outline & 0xFFFFFF);
    EXPECT_NE(C.Image.pixel(X + 5, Y) & 0xFFFFFF, Outline & 0xFFFFFF);
  }
  // The volume line runs from the bottom of its axis up to its value, in
  // the series colour, one pixel wide.
  const int32_t X = V->CalcXPos(0), Top = V->CalcYPos(0), Bottom = V->OriginPosition();
  ASSERT_EQ(Bottom, C.RightAxis()->IEndPos);
  // Pixel rows grow downwards, so the top has the smaller number. More than ten rows of length
  // keep the three rows sampled below distinct and inside the line.
  ASSERT_LT(Top, Bottom - 10);
  const QRgb Blue = qRgb(0, 0, 255) & 0xFFFFFF;
  // The samples stay one row inside each end, so they do not depend on whether the end pixels
  // themselves are painted.
  for (const int32_t Y : {Top + 1, (Top + Bottom) / 2, Bottom - 1}) {
    EXPECT_EQ(C.Image.pixel(X, Y) & 0xFFFFFF, Blue) << Y;
    EXPECT_NE(C.Image.pixel(X - 1, Y) & 0xFFFFFF, Blue) << Y;
    EXPECT_NE(C.Image.pixel(X + 1, Y) & 0xFFFFFF, Blue) << Y;
  }
  // Looks two rows above the value, which allows the line's end to be off by one pixel but no
  // more.
  EXPECT_NE(C.Image.pixel(X, Top - 2) & 0xFFFFFF, Blue);
}
