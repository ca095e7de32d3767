// Candles over a recording canvas whose fixed axes make values pixels:
// up and down, what each style draws, the axis margins from the candles'
// spacing, and which part of a candle a click finds.
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Each test puts a few candles on a TPixelChart, sets a style or option, and compares what the
// canvas logged, or what the series answers, with figures worked out by hand. Rows go in through
// C.Y(), which turns a pixel row into the value drawn there, so a smaller row is a higher price.
// Tests with a table usually build a new chart for each case, so no setting leaks into the next;
// the sub-gallery test keeps one series and resets it instead. Positions, clicks and logs are read
// after a Redraw, which applies the options set before it.
struct TBar {
  double Open, High, Low, Close;
};

// Bars get evenly spaced X values: FirstX 100 and StepX 7 give 100, 107 and 114. Prices are passed
// as open, high, low, close, the order of TBar's fields, so the brace lists in the tests must keep
// that order too.
TCandleSeries* AddCandles(TCustomAxisPanel& C, const std::vector<TBar>& Bars, double FirstX = 0, double StepX = 1)
{
  auto* S = Add<TCandleSeries>(C);
  double X = FirstX;
  for (const TBar& B : Bars) {
    S->AddCandle(X, B.Open, B.High, B.Low, B.Close);
    X += StepX;
  }
  return S;
}

} // namespace

// Direction is settled in steps. Relative to open, a close off its open decides at once; a flat
// candle compares its close with the one before, and equal closes take over the earlier candle's
// direction, back to a flat first candle, which is up. Relative to close, the previous close
// decides even against the candle's own body: closes 10, 11, 10 give down, up, down, although the
// second candle opens at 13 and the third at 9. The first has no predecessor and falls back on its
// open, 12 to 10.
TEST(CandleSeries, UpAndDown)
{
  const struct {
    const char* Name;
    TCandleColorStyle Style;
    std::vector<TBar> Bars;
    std::vector<bool> Up;
  } Cases[] = {
      {"close above or below open", cssRelativeToOpen, {{10, 12, 9, 11}, {11, 12, 9, 10}}, {true, false}},
      {"first candle flat is up", cssRelativeToOpen, {{10, 12, 9, 10}}, {true}},
      {"flat candle compares closes",
       cssRelativeToOpen,
       {{10, 12, 9, 11}, {13, 14, 9, 13}, {10, 11, 8, 10}},
       {true, true, false}},
      {"equal closes chain back",
       cssRelativeToOpen,
       {{10, 12, 9, 9}, {11, 12, 8, 9}, {9, 12, 8, 9}, {9, 12, 8, 9}},
       {false, false, false, false}},
      {"equal closes chain back to the first", cssRelativeToOpen, {{9, 12, 8, 9}, {9, 12, 8, 9}}, {true, true}},
      {"relative to close",
       cssRelativeToClose,
       {{12, 13, 9, 10}, {13, 14, 9, 11}, {9, 12, 8, 10}},
       {false, true, false}},
      {"relative to close, flat run",
       cssRelativeToClose,
       {{9, 13, 8, 12}, {12, 13, 9, 12}, {10, 13, 9, 12}},
       {true, true, true}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TCandleSeries* S = AddCandles(C, K.Bars);
    S->SetColorStyle(K.Style);
    S->SetUpCloseColor(clGreen);
    S->SetDownCloseColor(clRed);
    for (size_t I = 0; I < K.Up.size(); ++I) {
      // The gradient and the colour are asked separately for the same index, because both must
      // come to the same direction.
      EXPECT_EQ(S->CalculateGradient(int32_t(I)), K.Up[I] ? S->UpCloseGradient() : S->DownCloseGradient()) << I;
      EXPECT_EQ(S->CalculateColor(int32_t(I)), K.Up[I] ? clGreen : clRed) << I;
    }
  }
}

TEST(CandleSeries, APointsOwnColourWins)
{
  TPixelChart C;
  auto* S = Add<TCandleSeries>(C);
  S->AddCandle(0, 10, 12, 9, 11, QString(), clBlue);
  S->AddCandle(1, 10, 12, 9, 11);
  EXPECT_EQ(S->CalculateColor(0), clBlue);
  // This candle has the same prices as the first but no colour of its own, so it shows the up
  // colour a new series starts with.
  EXPECT_EQ(S->CalculateColor(1), clWhite);
  EXPECT_EQ(S->LegendItemColor(0), clBlue);
}

// The body reaches from column 100 - 2 to 100 + 3, and its rectangle runs from the open row to the
// close row without being sorted, so a rising candle logs 120 before 80. A bar draws its line from
// low to high, then the open tick three pixels to the left and the close tick three to the right.
// The lists are compared whole, so an extra line or a changed order fails as well.
TEST(CandleSeries, DrawingOfEachStyle)
{
  // One candle at column 100: open row 120, close row 80, high 60, low 140
  // (rising: the close is the higher value).
  const struct {
    const char* Name;
    TCandleStyle Style;
    bool OpenTick, CloseTick;
    QStringList Lines;
    QStringList Rectangles;
  } Cases[] = {
      {"stick", csCandleStick, true, true, {"100,60-100,140"}, {"Rectangle(98,120,103,80)"}},
      {"open-close", csOpenClose, true, true, {}, {"Rectangle(98,120,103,80)"}},
      {"bar with both ticks", csCandleBar, true, true, {"100,140-100,60", "100,120-97,120", "100,80-103,80"}, {}},
      {"bar without ticks", csCandleBar, false, false, {"100,140-100,60"}, {}},
      {"bar without open tick", csCandleBar, false, true, {"100,140-100,60", "100,80-103,80"}, {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TCandleSeries>(C);
    S->AddCandle(100, C.Y(120), C.Y(60), C.Y(140), C.Y(80));
    S->SetCandleStyle(K.Style);
    S->SetShowOpenTick(K.OpenTick);
    S->SetShowCloseTick(K.CloseTick);
    EXPECT_EQ(C.Redraw(), K.Lines);
    EXPECT_EQ(DrawnRectangles(C), K.Rectangles);
  }
}

// Open and close both on row 90 would give a body without height, so its second edge goes up to
// 89. With the pen hidden the upper edge rises once more: 89 becomes 88 for the flat candle and 80
// becomes 79 for the normal one, which shows that the second shift applies to bodies of any
// height.
TEST(CandleSeries, FlatAndBorderlessBodiesStayVisible)
{
  TPixelChart C;
  auto* S = Add<TCandleSeries>(C);
  S->AddCandle(100, C.Y(90), C.Y(60), C.Y(140), C.Y(90));
  S->AddCandle(150, C.Y(120), C.Y(60), C.Y(140), C.Y(80));
  C.Redraw();
  // A flat candle is one pixel high.
  EXPECT_EQ(DrawnRectangles(C).value(0), QStringLiteral("Rectangle(98,90,103,89)"));
  S->CandlePen()->SetVisible(false);
  C.Redraw();
  // Without a pen the upper edge moves up one pixel.
  EXPECT_EQ(DrawnRectangles(C), (QStringList{"Rectangle(98,90,103,88)", "Rectangle(148,120,153,79)"}));
}

TEST(CandleSeries, LineStyleSkipsNullsAndFollowsTheCloses)
{
  TPixelChart C;
  auto* S = Add<TCandleSeries>(C);
  S->SetCandleStyle(csLine);
  const double Rows[] = {100, 80, 90, 70, 60};
  for (int I = 0; I < 5; ++I)
    S->AddCandle(50 + 50 * I, C.Y(200), C.Y(10), C.Y(195), C.Y(Rows[I]));
  // Index 2 stands at column 150. Losing it removes both segments that touch it, 100 to 150 and
  // 150 to 200, and the line is not bridged from 100 to 200.
  S->SetNull(2);
  // Neither into nor out of the null point.
  EXPECT_EQ(C.Redraw(), (QStringList{"50,100-100,80", "200,70-250,60"}));
  // The line style hides the pointer and the candle style below brings it back, so switching
  // styles there and back must leave the pointer visible.
  EXPECT_FALSE(S->Pointer()->Visible());
  // As a line, the value range comes from the closes alone, rows 60 to 100, and ignores the far
  // wider highs and lows.
  EXPECT_DOUBLE_EQ(S->MaxYValue(), C.Y(60));
  EXPECT_DOUBLE_EQ(S->MinYValue(), C.Y(100));
  S->SetCandleStyle(csCandleStick);
  EXPECT_TRUE(S->Pointer()->Visible());
  EXPECT_DOUBLE_EQ(S->MaxYValue(), C.Y(10));
  // The open on row 200 lies below the low on row 195 on purpose: the minimum must take in the
  // opens and not just trust the lows.
  EXPECT_DOUBLE_EQ(S->MinYValue(), C.Y(200));
}

TEST(CandleSeries, ANullCandleIsNotAskedForItsPointerStyle)
{
  for (const TCandleStyle Style : {csCandleStick, csCandleBar, csOpenClose, csLine}) {
    SCOPED_TRACE(static_cast<int>(Style));
    TPixelChart C;
    auto* S = AddCandles(C, {{10, 12, 9, 11}, {11, 12, 9, 10}, {10, 12, 9, 11}}, 50, 50);
    S->SetCandleStyle(Style);
    S->SetNull(1);
    // The handler records each index it is asked for, so the comparison catches a call for the
    // null candle, a missing call and a second call for the same candle alike.
    QList<int32_t> Asked;
    S->OnGetPointerStyle = [&Asked](TChartSeries*, int32_t Index) {
      Asked << Index;
      return psRectangle;
    };
    C.Redraw();
    EXPECT_EQ(Asked, (QList<int32_t>{0, 2}));
  }
}

// With gaps the third candle stands at 100 + 2 * 7 = 114. Without them its index takes the place
// of its X, and since the fixed axis maps a value to the same pixel, it lands on column 2 and the
// X range becomes 0 to 2.
TEST(CandleSeries, RemoveGapsPlacesCandlesByIndex)
{
  TPixelChart C;
  auto* S = AddCandles(C, {{10, 12, 9, 11}, {11, 12, 9, 10}, {10, 12, 9, 11}}, 100, 7);
  C.Redraw();
  EXPECT_EQ(S->CalcXPos(2), 114);
  S->SetRemoveGaps(true);
  C.Redraw();
  EXPECT_FALSE(S->CalcVisiblePoints);
  EXPECT_TRUE(S->HasPointLabels());
  EXPECT_EQ(S->CalcXPos(2), 2);
  EXPECT_DOUBLE_EQ(S->MinXValue(), 0);
  EXPECT_DOUBLE_EQ(S->MaxXValue(), 2);
}

TEST(CandleSeries, AddLabelsTheBarWithItsDate)
{
  TPixelChart C;
  auto* S = Add<TCandleSeries>(C);
  S->Add(EncodeDate(2024, 3, 5), 1, 2, 0.5, 1.5);
  S->Add(EncodeDate(2024, 3, 8), 1, 2, 0.5, 1.5);
  // The dates are three days apart, yet the second bar's X is 1: this overload stores the position
  // and keeps the date in the label.
  EXPECT_DOUBLE_EQ(S->XValue(1), 1);
  EXPECT_FALSE(S->XLabel(1).isEmpty());
  EXPECT_NE(S->XLabel(0), S->XLabel(1));
}

TEST(CandleSeries, WithoutGapsTheAxisShowsWhatEachBarCarries)
{
  // Bars added with Add carry their dates as labels (their X is their
  // position); bars added with a date carry it as X. Placed by index,
  // each shows its date under it.
  const struct {
    const char* Name;
    bool DatesAsLabels;
  } Cases[] = {{"dates given to Add", true}, {"dates as the bars' X", false}};
  const TDateTime Dates[] = {EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 8), EncodeDate(2024, 3, 11)};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.SetAxisVisible(true);
    // All texts in the log are compared, so the left axis must be hidden or its price labels would
    // mix with the dates.
    C.LeftAxis()->SetVisible(false);
    C.BottomAxis()->SetAutomatic(true);
    auto* S = Add<TCandleSeries>(C);
    QStringList Expected;
    for (const TDateTime D : Dates) {
      if (K.DatesAsLabels)
        S->Add(D, 1, 2, 0.5, 1.5);
      else
        S->AddCandle(D, 1, 2, 0.5, 1.5);
      String Text;
      // The expected text is built with the format settings in force, so the test does not depend
      // on one regional date format.
      DateTimeToString(Text, FormatSettings.ShortDateFormat, D);
      Expected << Text;
    }
    S->SetRemoveGaps(true);
    C.Redraw();
    EXPECT_EQ(LoggedTexts(C.Canvas->Log), Expected);
  }
}

// The X values 0, 3, 5, 9, 10 are uneven so that the smallest spacing, between the last two,
// differs from the first and from the average. A fixed width counts only when it is not 0 and
// automatic sizing is off; a single candle has no spacing to measure and uses its width, or 4 when
// that is 0.
TEST(CandleSeries, AxisMarginsFromTheSpacing)
{
  const struct {
    const char* Name;
    int32_t Candles;
    bool AutoSize;
    int32_t Width;
    int32_t Expected; // -1: half the smallest spacing
  } Cases[] = {
      {"measured spacing", 5, true, 4, -1},     {"fixed width", 5, false, 6, 6},
      {"width 0 measures", 5, false, 0, -1},    {"one candle takes its width", 1, true, 9, 9},
      {"one candle of width 0", 1, true, 0, 4},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.BottomAxis()->SetAutomatic(true);
    auto* S = Add<TCandleSeries>(C);
    S->SetAutoSize(K.AutoSize);
    S->SetCandleWidth(K.Width);
    // Without margins the spacing measured is the spacing drawn.
    S->Pointer()->SetInflateMargins(false);
    const double Dates[] = {0, 3, 5, 9, 10};
    for (int I = 0; I < K.Candles; ++I)
      S->AddCandle(Dates[I], 10, 12, 9, 11);
    C.Redraw();
    // The start value is larger than any spacing in pixels. With one candle the loop does not run,
    // but those cases give an expected figure and never use it.
    int32_t Gap = 1 << 30;
    for (int I = 1; I < K.Candles; ++I)
      Gap = std::min(Gap, S->CalcXPos(I) - S->CalcXPos(I - 1));
    EXPECT_EQ(S->AxisMarginSize(), K.Expected >= 0 ? K.Expected : Gap / 2);
  }
}

TEST(CandleSeries, MarginsKeepTheOuterCandlesClearOfTheAxisEnds)
{
  TPixelChart C;
  C.BottomAxis()->SetAutomatic(true);
  auto* S = AddCandles(C, {{10, 12, 9, 11}, {11, 12, 9, 10}, {10, 12, 9, 11}});
  C.Redraw();
  const TChartAxis* A = C.BottomAxis();
  // One pixel of slack allows for rounding when values are turned into pixels.
  EXPECT_GE(S->CalcXPos(0) - A->IStartPos, S->AxisMarginSize() - 1);
  EXPECT_GE(A->IEndPos - S->CalcXPos(2), S->AxisMarginSize() - 1);
  EXPECT_GT(S->AxisMarginSize(), 4);
}

// Hits follow what the style draws. Open-close has no wick, so row 70 misses although the high is
// at 60; a bar's row 80 misses at column 97 because the close tick points right. The close line
// runs from (100,80) to (200,110), so at column 150 it passes row 80 + 30 / 2 = 95, and that
// segment belongs to the candle at its end.
TEST(CandleSeries, ClicksFindWicksBodiesTicksAndTheCloseLine)
{
  // Candle 0 at column 100 (open row 120, close 80, high 60, low 140),
  // candle 1 at column 200 (open 90, close 110, high 70, low 130).
  const struct {
    const char* Name;
    TCandleStyle Style;
    int32_t X, Y;
    int32_t Expected;
  } Cases[] = {
      {"upper wick", csCandleStick, 100, 65, 0},
      {"lower wick", csCandleStick, 100, 135, 0},
      {"stick beside the wick", csCandleStick, 102, 65, -1},
      {"body of open-close", csOpenClose, 98, 100, 0},
      {"body's right edge as drawn", csOpenClose, 103, 100, 0},
      {"above the body", csOpenClose, 100, 70, -1},
      {"second body", csOpenClose, 201, 100, 1},
      {"open tick", csCandleBar, 97, 120, 0},
      {"close tick", csCandleBar, 103, 80, 0},
      {"bar's high-low line", csCandleBar, 200, 75, 1},
      {"off the ticks", csCandleBar, 97, 80, -1},
      {"close line (the later candle answers)", csLine, 150, 95, 1},
      {"off the close line", csLine, 150, 130, -1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TCandleSeries>(C);
    S->AddCandle(100, C.Y(120), C.Y(60), C.Y(140), C.Y(80));
    S->AddCandle(200, C.Y(90), C.Y(70), C.Y(130), C.Y(110));
    S->SetCandleStyle(K.Style);
    C.Redraw();
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(CandleSeries, ClicksOnThreeDimensionalCandles)
{
  // In 3D a boxed stick candle is hit on its wicks only, a flat one (no
  // Draw3D) on the whole high-low line as in 2D.
  const struct {
    const char* Name;
    bool Boxed;
    int32_t X, Y;
    int32_t Expected;
  } Cases[] = {
      {"boxed: upper wick", true, 100, 65, 0},
      {"boxed: lower wick", true, 100, 135, 0},
      {"boxed: the body's middle is no wick", true, 100, 100, -1},
      {"flat: the body's middle is on the line", false, 100, 100, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TCandleSeries>(C);
    S->AddCandle(100, C.Y(120), C.Y(60), C.Y(140), C.Y(80));
    S->SetDraw3D(K.Boxed);
    C.SetView3D(true);
    // The ranges are set from the chart rectangle once 3D is on, so that values match pixels
    // again. The asserts below stop the case if they do not, since the click points would then
    // mean nothing.
    C.BottomAxis()->SetMinMax(C.R.Left, C.R.Right);
    C.LeftAxis()->SetMinMax(C.R.Top, C.R.Bottom);
    C.Redraw();
    // The recording canvas projects without depth: pixels stay values.
    ASSERT_EQ(S->CalcXPos(0), 100);
    ASSERT_EQ(S->CalcItem(0).yHigh, 60);
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

namespace {
// Records the depth of each 3D line and flat rectangle.
class TDepthCanvas : public TRecordingCanvas {
public:
  QStringList Depths;
  void VertLine3D(int32_t, int32_t, int32_t, int32_t Z) override { Depths << QStringLiteral("line %1").arg(Z); }
  void HorizLine3D(int32_t, int32_t, int32_t, int32_t Z) override { Depths << QStringLiteral("tick %1").arg(Z); }
  // Logged under the same word as a vertical line, so the expected lists hold whichever of the two
  // calls draws a wick.
  void LineWithZ(int32_t, int32_t, int32_t, int32_t, int32_t Z) override { Depths << QStringLiteral("line %1").arg(Z); }
  void RectangleWithZ(const TRect&, int32_t Z) override { Depths << QStringLiteral("rect %1").arg(Z); }
};
} // namespace

// A boxed stick gives two lines, the wick above and the wick below the box, and the box itself is
// not recorded by this canvas. A flat stick has one line over the full height, then its rectangle.
TEST(CandleSeries, ThreeDimensionalWicksTicksAndFlatBodiesStandAtTheSeriesFront)
{
  // A candle depth of its own sets the boxes' depth around the middle of
  // the series; wicks, bar lines, ticks and flat bodies stay at the
  // series' start depth.
  const struct {
    const char* Name;
    TCandleStyle Style;
    bool Boxed;
    QStringList Drawn;
  } Cases[] = {
      {"boxed stick", csCandleStick, true, {"line 0", "line 0"}},
      {"flat stick", csCandleStick, false, {"line 0", "rect 0"}},
      {"flat open-close", csOpenClose, false, {"rect 0"}},
      {"bar", csCandleBar, true, {"line 0", "tick 0", "tick 0"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Owned = std::make_unique<TDepthCanvas>();
    // The plain pointer is taken before ownership moves into the chart, and stays valid as long as
    // the chart keeps this canvas.
    TDepthCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* S = Add<TCandleSeries>(C);
    S->AddCandle(100, C.Y(120), C.Y(60), C.Y(140), C.Y(80));
    S->SetCandleStyle(K.Style);
    S->SetDraw3D(K.Boxed);
    S->SetCandleDepth(3);
    C.SetView3D(true);
    C.BottomAxis()->SetMinMax(C.R.Left, C.R.Right);
    C.LeftAxis()->SetMinMax(C.R.Top, C.R.Bottom);
    C.Redraw();
    ASSERT_EQ(S->StartZ, 0);
    // If the front of a box of depth 3 fell on the start depth, a wick drawn at the wrong one of
    // the two would still log 0 and the case would prove nothing.
    ASSERT_NE(S->MiddleZ - 3, S->StartZ);
    EXPECT_EQ(Canvas->Depths, K.Drawn);
  }
}

TEST(CandleSeries, GradientFillsTheBodyBeforeItsOutline)
{
  TPixelChart C;
  auto* S = Add<TCandleSeries>(C);
  S->AddCandle(100, C.Y(120), C.Y(60), C.Y(140), C.Y(80));
  S->UpCloseGradient()->SetVisible(true);
  C.Redraw();
  const QStringList& L = C.Canvas->Log;
  // Over the body, top to bottom whichever way the candle runs.
  const int G = int(L.indexOf(QRegularExpression(QStringLiteral("^(GradientFill|FillRect)\\(98,80,103,120.*"))));
  // A missing entry gives -1. The assert on G is needed because -1 would count as coming before
  // the outline; a missing outline fails the last comparison by itself.
  const int R = int(L.indexOf(QStringLiteral("Rectangle(98,120,103,80)")));
  ASSERT_GE(G, 0) << L.join(QLatin1Char('\n')).toStdString();
  EXPECT_LT(G, R);
}

TEST(CandleSeries, TheGallerysThreeDSwitchTurnsTheChartAndRecoloursTheCandles)
{
  TPixelChart C;
  C.SetView3D(false);
  auto* S = AddCandles(C, {{10, 12, 9, 11}});
  for (const bool Is3D : {true, false}) {
    // Both colours are set again on each pass, otherwise the second pass could succeed on what the
    // first one left behind.
    S->SetUpCloseColor(clWhite);
    S->SetDownCloseColor(clRed);
    S->GalleryChanged3D(Is3D);
    EXPECT_EQ(C.View3D(), Is3D);
    EXPECT_EQ(S->DownCloseColor(), C.GetDefaultColor(2));
    EXPECT_EQ(S->UpCloseColor(), C.GetDefaultColor(5));
  }
}

TEST(CandleSeries, EachSubGalleryKindSetsItsWholeLook)
{
  // The series starts as bodies without wicks, ticks off and no outline,
  // so that every kind has to set each of these itself.
  const struct {
    int32_t Index;
    const char* Caption;
    TCandleStyle Style;
    bool OpenTick, CloseTick, Outline;
  } Cases[] = {
      {0, "Normal", csCandleStick, true, true, true},     {1, "Bar", csCandleBar, true, true, true},
      {2, "No Open", csCandleBar, false, true, true},     {3, "No Close", csCandleBar, true, false, true},
      {4, "No Border", csCandleStick, true, true, false}, {5, "Line", csLine, true, true, true},
  };
  TPixelChart C;
  auto* S = Add<TCandleSeries>(C);
  QStringList Captions;
  S->CreateSubGallery([&](const String& Caption) { Captions << Caption; });
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Caption);
    // value() gives an empty string for an index past the end, so a missing caption fails the
    // comparison instead of stopping the test run.
    EXPECT_EQ(Captions.value(K.Index), QString::fromLatin1(K.Caption));
    S->SetCandleStyle(csOpenClose);
    S->SetShowOpenTick(false);
    S->SetShowCloseTick(false);
    S->CandlePen()->SetVisible(false);
    S->SetSubGallery(S, K.Index);
    EXPECT_EQ(static_cast<int>(S->CandleStyle()), static_cast<int>(K.Style));
    EXPECT_EQ(S->ShowOpenTick(), K.OpenTick);
    EXPECT_EQ(S->ShowCloseTick(), K.CloseTick);
    EXPECT_EQ(S->CandlePen()->Visible(), K.Outline);
  }
  // The loop checks just the captions in the table; the count also catches a kind added without a
  // row here.
  EXPECT_EQ(Captions.size(), 6);
}
