// Error whiskers: their extents on linear and logarithmic axes, cap widths
// per unit, the six directions, the axis ranges and margins they need,
// the stacked-100 start, and clicks on whiskers and bars.
#include "chart/series/special/ErrorBarSeries.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/special/tests/FinancialTestSupport.h"
#include "platform/Colors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One whisker series of bars 20 pixels wide at column 100.
template <class Kind = TErrorSeries>
Kind* AddError(TPixelChart& C, double Y, double Error)
{
  // Y is an axis value, not a row: tests that count in pixels pass C.Y(row), while the logarithmic
  // and stacked tests pass plain values. The width of 20 fixes the bar's bounds at 90 and 110, and
  // the expected caps are worked out from those.
  auto* S = Add<Kind>(C);
  S->SetCustomBarWidth(20);
  S->SetMultiBar(mbNone);
  S->AddErrorBar(100, Y, Error);
  return S;
}

} // namespace

TEST(ErrorSeries, WhiskersInSixDirections)
{
  // Point at column 100, row 100; error 30 pixels; cap 20 wide (100 % of
  // the bar, whose bounds run from 90 to 110).
  const struct {
    TErrorSeriesStyle Style;
    QStringList Lines;
  } Cases[] = {
      {essTop, {"100,100-100,70", "90,70-110,70"}},
      {essBottom, {"100,100-100,130", "90,130-110,130"}},
      {essTopBottom, {"100,100-100,70", "90,70-110,70", "100,100-100,130", "90,130-110,130"}},
      {essLeft, {"100,100-70,100", "70,90-70,110"}},
      {essRight, {"100,100-130,100", "130,90-130,110"}},
      {essLeftRight, {"100,100-70,100", "70,90-70,110", "100,100-130,100", "130,90-130,110"}},
  };
  // Each case gets a fresh chart, and the whole segment list is compared, so the order counts too:
  // a stem comes before its cap, top before bottom and left before right. The style is set after
  // the point is added, so it has to take effect at the redraw.
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    TPixelChart C;
    auto* S = AddError(C, C.Y(100), 30);
    S->SetErrorStyle(K.Style);
    EXPECT_EQ(C.Redraw(), K.Lines);
  }
}

TEST(ErrorSeries, CapWidthPerUnit)
{
  // The bar is 20 wide and the cap is centred on column 100. In percent, 50 gives 10 pixels, 95 to
  // 105, and 0 gives the full bar width just as 100 does. In pixels the bar plays no part: 50
  // reaches 25 to each side, well past the bar.
  const struct {
    int32_t Width;
    TErrorWidthUnits Units;
    const char* Cap;
  } Cases[] = {
      {100, ewuPercent, "90,70-110,70"}, {0, ewuPercent, "90,70-110,70"}, {50, ewuPercent, "95,70-105,70"},
      {50, ewuPixels, "75,70-125,70"},   {6, ewuPixels, "97,70-103,70"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Width);
    TPixelChart C;
    auto* S = AddError(C, C.Y(100), 30);
    S->SetErrorStyle(essTop);
    S->SetErrorWidth(K.Width);
    S->SetErrorWidthUnits(K.Units);
    // Segment 0 is the stem and segment 1 the cap. value() gives an empty string when the index is
    // out of range, so a cap that was not drawn fails the comparison instead of reading past the
    // list.
    EXPECT_EQ(C.Redraw().value(1), QString::fromLatin1(K.Cap));
  }
}

TEST(ErrorSeries, PercentCapWidthRoundsHalvesToEven)
{
  // Every product ends in a half: 50 % of 5 is 2.5 and gives 2, 70 % of 5 is 3.5 and gives 4.
  // Rounding halves up would turn the 2.5 into 3, and truncating would turn the 3.5 into 3, so the
  // cases together rule out both.
  const struct {
    int32_t Percent, BarWidth, Cap;
  } Cases[] = {{50, 5, 2}, {70, 5, 4}, {10, 25, 2}, {30, 5, 2}, {50, 7, 4}};
  // CapWidth is called without a chart or any points. The units are left at their default, which
  // must be percent for these numbers to hold.
  TErrorSeries S(nullptr);
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Percent << "% of " << K.BarWidth);
    S.SetErrorWidth(K.Percent);
    EXPECT_EQ(S.CapWidth(K.BarWidth), K.Cap);
  }
}

TEST(ErrorSeries, ExtentsOnALogarithmicAxis)
{
  // Value 10, error 5: the pixel span of 5 .. 10 is the longer one. The
  // upward whisker takes the span below the value, the downward one the
  // span above it; an inverted axis exchanges the two.
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted ? "inverted" : "upright");
    TPixelChart C;
    C.LeftAxis()->SetLogarithmic(true);
    // Three decades on the axis. From 5 to 10 is log10(2), about 0.30 of a decade, and from 10 to
    // 15 about 0.18, so equal errors give clearly unequal spans.
    C.LeftAxis()->SetMinMax(1, 1000);
    C.LeftAxis()->SetInverted(Inverted);
    auto* S = AddError(C, 10, 5);
    C.Redraw();
    const int32_t Y = S->CalcYPosValue(10);
    // Inverting the axis turns the sign of these differences round, hence the absolute values.
    // Below and Above refer to values, not to screen directions.
    const int32_t Below = std::abs(S->CalcYPosValue(5) - Y), Above = std::abs(Y - S->CalcYPosValue(15));
    // Guards the test itself: if the two spans were nearly equal, exchanging them would go
    // unnoticed in the segments below.
    EXPECT_GT(Below, Above + 5);
    const int32_t Up = Inverted ? Above : Below, Down = Inverted ? Below : Above;
    // Rows grow downwards, so the upper end is Y - Up. One arg() call fills both %1 marks of a
    // cap, which lies on a single row.
    EXPECT_EQ(C.Segments(), QStringList({QStringLiteral("100,%1-100,%2").arg(Y).arg(Y - Up),
                                         QStringLiteral("90,%1-110,%1").arg(Y - Up),
                                         QStringLiteral("100,%1-100,%2").arg(Y).arg(Y + Down),
                                         QStringLiteral("90,%1-110,%1").arg(Y + Down)}));
  }
}

TEST(ErrorSeries, ZeroErrorsAndHiddenPens)
{
  TPixelChart C;
  auto* S = AddError(C, C.Y(100), 0);
  // With an error of zero neither the stem nor the cap is drawn, rather than a stem of no length
  // with a cap on the point.
  EXPECT_TRUE(C.Redraw().isEmpty());
  // A negative error is kept positive.
  S->AddErrorBar(150, C.Y(100), -10);
  EXPECT_DOUBLE_EQ(S->GetErrorValue(1), 10);
  // All four segments belong to the second point, a stem and a cap each way, since the first point
  // still has an error of zero.
  EXPECT_EQ(C.Redraw().size(), 4);
  // The bar kind keeps its bars when the whiskers are hidden.
  TPixelChart D;
  auto* B = AddError<TErrorBarSeries>(D, D.Y(60), 20);
  B->ErrorPen()->SetVisible(false);
  D.Redraw();
  EXPECT_TRUE(D.Segments().isEmpty());
  EXPECT_EQ(D.Canvas->Calls(QStringLiteral("Rectangle(")).size(), 2);
}

TEST(ErrorSeries, AxisRanges)
{
  // The points are 5 and 15 with an error of 3, so a full range is 5 - 3 = 2 to 15 + 3 = 18. A
  // one-sided style widens only one end, the top style on an inverted axis widens neither, and a
  // sideways style leaves the Y range alone.
  const struct {
    const char* Name;
    TErrorSeriesStyle Style;
    bool Inverted;
    double Min, Max;
  } Cases[] = {
      {"top and bottom", essTopBottom, false, 2, 18},          {"top", essTop, false, 5, 18},
      {"top on an inverted axis", essTop, true, 5, 15},        {"bottom", essBottom, false, 2, 15},
      {"top and bottom, inverted", essTopBottom, true, 2, 18}, {"left", essLeft, false, 5, 15},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.LeftAxis()->SetInverted(K.Inverted);
    auto* S = Add<TErrorSeries>(C);
    S->AddErrorBar(0, 5, 3);
    S->AddErrorBar(1, 15, 3);
    S->SetErrorStyle(K.Style);
    EXPECT_DOUBLE_EQ(S->MinYValue(), K.Min);
    EXPECT_DOUBLE_EQ(S->MaxYValue(), K.Max);
  }
  TPixelChart C;
  auto* Empty = Add<TErrorSeries>(C);
  EXPECT_DOUBLE_EQ(Empty->MaxYValue(), 0);
  // With bars: each point's far end, below zero downwards.
  auto* B = Add<TErrorBarSeries>(C);
  B->AddErrorBar(0, 5, 3);
  B->AddErrorBar(1, -4, 2);
  // 5 + 3 for the maximum and -4 - 2 for the minimum: the error is counted away from zero, so a
  // negative bar lowers the minimum.
  EXPECT_DOUBLE_EQ(B->MaxYValue(), 8);
  EXPECT_DOUBLE_EQ(B->MinYValue(), -6);
}

TEST(ErrorSeries, MarginsFitThePen)
{
  TPixelChart C;
  auto* S = AddError(C, C.Y(100), 10);
  S->ErrorPen()->SetWidth(7);
  const struct {
    TErrorSeriesStyle Style;
    bool Left, Right, Top, Bottom;
  } Cases[] = {
      {essLeft, true, false, false, false},     {essRight, false, true, false, false},
      {essLeftRight, true, true, false, false}, {essTop, false, false, true, false},
      {essBottom, false, false, false, true},   {essTopBottom, false, false, true, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    S->SetErrorStyle(K.Style);
    // Keeps the series' side margins out of L and R, so that what is measured comes from the
    // whiskers.
    S->SetSideMargins(false);
    int32_t L = 0, R = 0, T = 0, B = 0;
    S->CalcHorizMargins(L, R);
    S->CalcVerticalMargins(T, B);
    // Each comparison works both ways: a side with a whisker needs at least the pen's width of 7,
    // and a side without one must stay below it, though not necessarily at zero.
    EXPECT_EQ(L >= 7, K.Left);
    EXPECT_EQ(R >= 7, K.Right);
    EXPECT_EQ(T >= 7, K.Top);
    EXPECT_EQ(B >= 7, K.Bottom);
  }
}

TEST(ErrorSeries, StackedHundredStartsAtTheTop)
{
  TPixelChart C;
  // With the axis running to 200, the row of 100 differs both from the row of the raw value 40 and
  // from the end of the axis, so a stem starting at either of those would fail.
  C.LeftAxis()->SetMinMax(0, 200);
  auto* S = AddError<TErrorBarSeries>(C, 40, 10);
  S->SetMultiBar(mbStacked100);
  const QStringList Lines = C.Redraw();
  // Stops here on an empty list, because the next line reads Lines[0].
  ASSERT_FALSE(Lines.isEmpty());
  EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("100,%1-").arg(S->CalcYPosValue(100)))) << Lines[0].toStdString();
}

TEST(ErrorSeries, ClicksOnWhiskersAndBars)
{
  TPixelChart C;
  auto* S = AddError(C, C.Y(100), 30);
  S->SetErrorStyle(essTopBottom);
  S->AddErrorBar(200, C.Y(50), 10);
  C.Draw();
  // The first whisker spans rows 70 to 130 with caps from 90 to 110, the second rows 40 to 60
  // around column 200. A click one pixel off still counts, as at 101 beside the stem and 111 past
  // the cap's end, but 113 at row 100 is too far from the stem and away from both caps.
  const struct {
    int32_t X, Y, Index;
  } Cases[] = {
      {101, 85, 0}, {100, 71, 0}, {95, 70, 0},   {111, 130, 0}, {113, 100, -1},
      {201, 45, 1}, {201, 60, 1}, {230, 50, -1}, {40, 40, -1},
  };
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Index) << K.X << "," << K.Y;
  TPixelChart D;
  auto* B = AddError<TErrorBarSeries>(D, D.Y(60), 20);
  D.Draw();
  // Inside the bar, and on its whisker above it.
  EXPECT_EQ(B->Clicked(100, 150), 0);
  // Row 50 lies above the bar's top at row 60 and within the error of 20, so only the whisker can
  // answer.
  EXPECT_EQ(B->Clicked(101, 50), 0);
  EXPECT_EQ(B->Clicked(150, 150), -1);
}

namespace {

// One setting away from its default, made on a series and looked for in
// its copies.
template <class Kind>
struct TErrorSetting {
  const char* Name;
  // Runs once, on the original series, after its colour and points are set, so it can override
  // them.
  std::function<void(Kind*)> Set;
  // Runs on the original and then on each copy, so it should only read the series.
  std::function<void(Kind*)> Check;
};

template <class Kind>
void ExpectSettingsSurvive(const std::vector<TErrorSetting<Kind>>& Settings)
{
  for (const auto& Setting : Settings) {
    SCOPED_TRACE(Kind(nullptr).ClassName().toStdString() + ": " + Setting.Name);
    TImageTChart A;
    auto* Series = AddNamed<Kind>(A, "Series");
    // Red is the colour the pen settings check for afterwards. It is set before Setting.Set, which
    // lets the black series setting replace it.
    Series->SetSeriesColor(clRed);
    Series->AddErrorBar(1, 4, 0.5);
    Series->AddErrorBar(2, 6, -1.5);
    Setting.Set(Series);
    // Checking the original first tells a setter that did not take from a copy that lost the
    // value.
    Setting.Check(Series);
    ExpectCopiesKeep(Series, A, [&](TChartSeries* Copy) {
      auto* S = dynamic_cast<Kind*>(Copy);
      // Inside the lambda a failed ASSERT leaves only this callback, before the null pointer is
      // used.
      ASSERT_NE(S, nullptr);
      Setting.Check(S);
      ASSERT_EQ(S->Count(), 2);
      EXPECT_EQ(S->YValues()->GetValue(1), 6);
      EXPECT_EQ(S->GetErrorValue(0), 0.5);
      EXPECT_EQ(S->GetErrorValue(1), 1.5);
    });
  }
}

template <class Kind>
std::vector<TErrorSetting<Kind>> CommonErrorSettings()
{
  return {
      {"ErrorWidth 0, in pixels",
       [](Kind* S) {
         S->SetErrorWidth(0);
         S->SetErrorWidthUnits(ewuPixels);
       },
       [](Kind* S) {
         // The stored 0 must come back as 0, even though in percent it draws like 100.
         EXPECT_EQ(S->ErrorWidth(), 0);
         EXPECT_EQ(S->ErrorWidthUnits(), ewuPixels);
       }},
      {"ErrorPen 3 wide, dotted, hidden",
       [](Kind* S) {
         S->ErrorPen()->SetWidth(3);
         S->ErrorPen()->SetStyle(psDot);
         S->ErrorPen()->SetVisible(false);
       },
       [](Kind* S) {
         EXPECT_EQ(S->ErrorPen()->Width(), 3);
         EXPECT_EQ(S->ErrorPen()->Style(), psDot);
         EXPECT_FALSE(S->ErrorPen()->Visible());
       }},
      {"ErrorValues date-time", [](Kind* S) { S->ErrorValues()->SetDateTime(true); },
       [](Kind* S) { EXPECT_TRUE(S->ErrorValues()->DateTime()); }},
  };
}

} // namespace

TEST(ErrorSeries, EverySettingSurvivesAChartFileAndAClone)
{
  auto Settings = CommonErrorSettings<TErrorSeries>();
  Settings.push_back({"ErrorStyle essLeft", [](TErrorSeries* S) { S->SetErrorStyle(essLeft); },
                      [](TErrorSeries* S) { EXPECT_EQ(S->ErrorStyle(), essLeft); }});
  // The whiskers follow the series colour; a pen set apart from it, black
  // included, keeps its own.
  for (const TColor Pen : {clBlack, clBlue})
    Settings.push_back({Pen == clBlack ? "ErrorPen black under a red series" : "ErrorPen blue under a red series",
                        [Pen](TErrorSeries* S) { S->ErrorPen()->SetColor(Pen); },
                        [Pen](TErrorSeries* S) {
                          EXPECT_EQ(S->ErrorPen()->Color(), Pen);
                          // Colouring the pen through ErrorPen() leaves the series colour alone.
                          // SetErrorPen on a whisker series does not, as GalleryAndPenColours
                          // shows.
                          EXPECT_EQ(S->SeriesColor(), clRed);
                        }});
  Settings.push_back({"series black", [](TErrorSeries* S) { S->SetSeriesColor(clBlack); },
                      [](TErrorSeries* S) {
                        EXPECT_EQ(S->SeriesColor(), clBlack);
                        EXPECT_EQ(S->ErrorPen()->Color(), clBlack);
                      }});
  ExpectSettingsSurvive(Settings);
}

TEST(ErrorBarSeries, EverySettingSurvivesAChartFileAndAClone)
{
  auto Settings = CommonErrorSettings<TErrorBarSeries>();
  for (const TErrorSeriesStyle Style : {essBottom, essTopBottom})
    Settings.push_back({Style == essBottom ? "ErrorStyle essBottom" : "ErrorStyle essTopBottom",
                        [Style](TErrorBarSeries* S) { S->SetErrorStyle(Style); },
                        [Style](TErrorBarSeries* S) { EXPECT_EQ(S->ErrorStyle(), Style); }});
  // The bar keeps the series colour and the whiskers their own.
  Settings.push_back({"ErrorPen black",
                      [](TErrorBarSeries* S) {
                        // Passing through white makes the black a real change, whatever colour the
                        // pen had before.
                        S->ErrorPen()->SetColor(clWhite);
                        S->ErrorPen()->SetColor(clBlack);
                      },
                      [](TErrorBarSeries* S) {
                        EXPECT_EQ(S->ErrorPen()->Color(), clBlack);
                        EXPECT_EQ(S->SeriesColor(), clRed);
                      }});
  ExpectSettingsSurvive(Settings);
}

// A whisker alone takes its point's colour; beside a bar it keeps the
// pen's, and the bar takes the point's.
TEST(ErrorSeries, PixelsOfWhiskersAndBars)
{
  TImageChart C(300, 300);
  UseWhitePixelCanvas(C);
  auto* Errors = Add<TErrorSeries>(C);
  Errors->SetSeriesColor(clRed);
  auto* Bars = Add<TErrorBarSeries>(C);
  Bars->ErrorPen()->SetColor(clNavy);
  // The casts give both pointers the common base type, without which the braced list has no single
  // element type.
  for (TCustomErrorSeries* S : {static_cast<TCustomErrorSeries*>(Errors), static_cast<TCustomErrorSeries*>(Bars)}) {
    S->SetCustomBarWidth(20);
    S->SetMultiBar(mbNone);
    S->ErrorPen()->SetWidth(3);
  }
  // Value 150 with an error of 50 reaches from 100 to 200, so 175 and 125 below sample the middle
  // of the upper and the lower half.
  Errors->AddErrorBar(50, 150, 50);
  Errors->AddErrorBar(100, 150, 50, QString(), clGreen);
  Bars->AddErrorBar(200, 150, 50, QString(), clGreen);
  C.Draw();
  const auto At = [&](const TCustomErrorSeries* S, double X, double Y) { return DrawnColor(C, S, X, Y); };
  EXPECT_EQ(At(Errors, 50, 175), clRed) << "a point in the series colour";
  EXPECT_EQ(At(Errors, 50, 125), clRed);
  EXPECT_EQ(At(Errors, 100, 175), clGreen) << "a point of its own colour";
  EXPECT_EQ(At(Errors, 100, 125), clGreen);
  // Left of the stem and below the whisker's lower end at 100: a bar from 90 to 110 would cover
  // this spot.
  EXPECT_EQ(At(Errors, 95, 75), clWhite) << "no bar under a whisker alone";
  EXPECT_EQ(At(Bars, 200, 175), clNavy) << "the whisker over a bar";
  EXPECT_EQ(At(Bars, 195, 75), clGreen) << "the bar";
  // The whisker ends at 150 + 50 = 200, so 210 must still show the background.
  EXPECT_EQ(At(Bars, 200, 210), clWhite) << "above the whisker";
}

// The legend symbol: the whisker centred in the rectangle, the cap as wide
// as the rectangle, each half one pixel short of half its height.
TEST(ErrorSeries, LegendSymbol)
{
  // The rectangle's centre is 20,30 and half its height is 10, less one pixel 9: the ends fall on
  // rows 21 and 39, or sideways on columns 11 and 29. The caps run the full side, 10 to 30 or 20
  // to 40.
  const struct {
    TErrorSeriesStyle Style;
    QStringList Lines;
  } Cases[] = {
      {essTopBottom, {"20,30-20,21", "10,21-30,21", "20,30-20,39", "10,39-30,39"}},
      {essLeftRight, {"20,30-11,30", "11,20-11,40", "20,30-29,30", "29,20-29,40"}},
      {essBottom, {"20,30-20,39", "10,39-30,39"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    TPixelChart C;
    auto* S = Add<TErrorSeries>(C);
    S->SetErrorStyle(K.Style);
    // Drops what was logged earlier, so that the segments are those of the symbol alone. The
    // series has no points, and -1 names none.
    C.Canvas->Log.clear();
    S->DrawLegendShape(-1, TRect{10, 20, 30, 40});
    EXPECT_EQ(C.Segments(), K.Lines);
  }
}

// The gallery preview's colours, and the pen set as a whole: a whisker
// alone gives its colour to the series.
TEST(ErrorSeries, GalleryAndPenColours)
{
  TPixelChart C;
  auto* Errors = Add<TErrorSeries>(C);
  Errors->PrepareForGallery();
  EXPECT_EQ(Errors->SeriesColor(), clBlue);
  EXPECT_EQ(Errors->ErrorPen()->Color(), clBlue);
  EXPECT_EQ(Errors->ErrorPen()->Width(), 1);
  auto* Bars = Add<TErrorBarSeries>(C);
  Bars->PrepareForGallery();
  EXPECT_EQ(Bars->SeriesColor(), clBlue);
  EXPECT_EQ(Bars->ErrorPen()->Color(), clRed);
  EXPECT_EQ(Bars->ErrorPen()->Width(), 2);

  TZuzPen Pen(nullptr);
  Pen.SetColor(clTeal);
  Errors->SetErrorPen(&Pen);
  Bars->SetErrorPen(&Pen);
  // The same pen goes to both series: the whisker series turns teal with it, while the bars stay
  // blue from the gallery and only their whiskers change.
  EXPECT_EQ(Errors->SeriesColor(), clTeal);
  EXPECT_EQ(Bars->SeriesColor(), clBlue);
  EXPECT_EQ(Bars->ErrorPen()->Color(), clTeal);
}
