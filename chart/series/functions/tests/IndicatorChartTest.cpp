// Golden pictures of a candle chart with each indicator, on both
// canvases, and the inner series of the indicators kept out of sight.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/core/ChartLegend.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// 48 trading days from a fixed generator, and their volumes.
TCandleSeries* AddBars(TCustomAxisPanel& C, TVolumeSeries** Volume = nullptr)
{
  auto* S = Add<TCandleSeries>(C);
  S->SetCandleWidth(2);
  S->SetUpCloseColor(clLime);
  TVolumeSeries* V = nullptr;
  // The volume series is made just for a caller that passes somewhere to put its pointer;
  // otherwise V stays null and the loop below skips the volumes.
  if (Volume) {
    V = Add<TVolumeSeries>(C);
    // Inactive, so the volumes feed the functions without being drawn over the candles themselves.
    V->SetActive(false);
    *Volume = V;
  }
  // The generator relies on uint32_t wrapping around, which C++ defines, so the bars come out the
  // same on every platform. The golden pictures depend on this sequence: one more or one fewer
  // call of Next shifts all later values.
  uint32_t Seed = 61;
  const auto Next = [&Seed] {
    Seed = Seed * 1664525u + 1013904223u;
    // The upper 16 bits over 65536 give a number from 0 up to, but not including, 1.
    return double(Seed >> 16) / 65536.0;
  };
  double Open = 50;
  for (int I = 0; I < 48; ++I) {
    // The close moves by -2.88 to just under 3.12 from the open. Taking 0.48 instead of 0.5 leaves
    // a mean rise of about 0.12 a bar, so the prices drift slowly upwards.
    const double Close = Open + (Next() - 0.48) * 6;
    // High and Low are pushed outwards from the body, so they enclose Open and Close whatever is
    // drawn. High takes its number before Low, as declarators are initialised in order.
    const double High = std::max(Open, Close) + Next() * 2, Low = std::min(Open, Close) - Next() * 2;
    S->AddOHLC(45000 + I, Open, High, Low, Close);
    // The volume uses up one extra number per bar, so a chart without volumes has other prices
    // from the second bar's open on.
    if (V)
      V->AddXY(45000 + I, 1000 + Next() * 4000);
    // The next bar opens with a gap of up to half a unit on either side of this close.
    Open = Close + (Next() - 0.5);
  }
  return S;
}

// One row of the golden picture table. Name serves both as the trace text and as the name handed
// to the golden check, so renaming a row also changes which picture it is compared with.
struct TIndicatorCase {
  const char* Name;
  // The indicator's own chart panel below the prices.
  bool Oscillator;
  // Adds the series that shows the result; its class decides whether the values appear as a line,
  // dots, bars or candles.
  std::function<TChartSeries*(TCustomAxisPanel&)> Output;
  // Gets the volume series for the functions that need one; the makers from Plain ignore it.
  std::function<TZuzFunction*(TVolumeSeries*)> Make;
  // The volume series is the source, not the prices.
  bool OfVolume = false;
};

template <class F>
std::function<TZuzFunction*(TVolumeSeries*)> Plain(double Period = -1)
{
  // Period is captured by value because the maker is stored in a table and runs long after this
  // call has returned.
  return [Period](TVolumeSeries*) {
    auto* Fn = new F(nullptr);
    // A negative period means that the function keeps the one it was constructed with; 0 is a real
    // setting and is passed on.
    if (Period >= 0)
      Fn->InternalSetPeriod(Period);
    return static_cast<TZuzFunction*>(Fn);
  };
}

// For functions that read two series: the prices come through the data source of the output, the
// volumes through SetVolume. The volume series must therefore exist before the maker runs.
template <class F>
std::function<TZuzFunction*(TVolumeSeries*)> WithVolume()
{
  return [](TVolumeSeries* V) {
    auto* Fn = new F(nullptr);
    Fn->SetVolume(V);
    return static_cast<TZuzFunction*>(Fn);
  };
}

// Delays creating the series until a case has its chart, since the tables are filled at program
// start when there is none.
template <class S>
std::function<TChartSeries*(TCustomAxisPanel&)> Out()
{
  return [](TCustomAxisPanel& C) -> TChartSeries* { return Add<S>(C); };
}

const TIndicatorCase IndicatorCases[] = {
    {"ind_moving_average", false, Out<TFastLineSeries>(), Plain<TMovingAverageFunction>(10)},
    {"ind_exp_moving_average", false, Out<TFastLineSeries>(), Plain<TExpMovAveFunction>(10)},
    {"ind_exp_average", false, Out<TFastLineSeries>(), Plain<TExpAverageFunction>()},
    {"ind_smoothed_average", false, Out<TFastLineSeries>(), Plain<TSmoothedMovAvgFunction>(10)},
    {"ind_momentum", true, Out<TFastLineSeries>(), Plain<TMomentumFunction>(5)},
    {"ind_momentum_division", true, Out<TFastLineSeries>(), Plain<TMomentumDivFunction>(5)},
    {"ind_performance", true, Out<TFastLineSeries>(), Plain<TPerformanceFunction>()},
    {"ind_percent_change", true, Out<TFastLineSeries>(), Plain<TPercentChangeFunction>()},
    {"ind_slope", true, Out<TFastLineSeries>(), Plain<TSlopeFunction>()},
    {"ind_rms", true, Out<TFastLineSeries>(), Plain<TRMSFunction>(6)},
    {"ind_std_deviation", true, Out<TFastLineSeries>(), Plain<TStdDeviationFunction>(6)},
    {"ind_variance", true, Out<TFastLineSeries>(), Plain<TVarianceFunction>(6)},
    {"ind_skewness", true, Out<TFastLineSeries>(), Plain<TSkewnessFunction>()},
    {"ind_kurtosis", true, Out<TFastLineSeries>(), Plain<TKurtosisFunction>()},
    {"ind_rsi", true, Out<TFastLineSeries>(), Plain<TRSIFunction>(14)},
    {"ind_stochastic", true, Out<TFastLineSeries>(), Plain<TStochasticFunction>(14)},
    {"ind_macd", true, Out<TFastLineSeries>(), Plain<TMACDFunction>()},
    {"ind_volume_oscillator", true, Out<TFastLineSeries>(), Plain<TPVOFunction>(), true},
    {"ind_sar", false, Out<TPointSeries>(), Plain<TSARFunction>()},
    {"ind_adx", true, Out<TFastLineSeries>(), Plain<TADXFunction>(7)},
    {"ind_atr", true, Out<TFastLineSeries>(), Plain<TATRFunction>()},
    {"ind_obv", true, Out<TFastLineSeries>(), WithVolume<TOBVFunction>()},
    {"ind_clv", true, Out<TFastLineSeries>(), WithVolume<TCLVFunction>()},
    {"ind_money_flow", true, Out<TFastLineSeries>(), WithVolume<TMoneyFlowFunction>()},
    {"ind_money_flow_histogram", true, Out<TFastLineSeries>(),
     [](TVolumeSeries* V) {
       auto* F = new TMoneyFlowFunction(nullptr);
       F->SetVolume(V);
       // Here the style is chosen before the function has an output series; the inner series cases
       // further down choose it after the calculation instead.
       F->SetCMFStyle(cmfHistogram);
       return static_cast<TZuzFunction*>(F);
     }},
    {"ind_awesome", true, Out<TVolumeSeries>(), Plain<TAOFunction>()},
    {"ind_accelerator", true, Out<TVolumeSeries>(), Plain<TACFunction>()},
    {"ind_alligator", false, Out<TFastLineSeries>(), Plain<TAlligatorFunction>()},
    {"ind_gator", true, Out<TVolumeSeries>(), Plain<TGatorFunction>()},
    {"ind_bollinger", false, Out<TFastLineSeries>(), Plain<TBollingerFunction>()},
    {"ind_cci", true, Out<TFastLineSeries>(), Plain<TCCIFunction>()},
    {"ind_rvi", true, Out<TFastLineSeries>(), Plain<TRVIFunction>(6)},
    {"ind_compress", true, Out<TCandleSeries>(), Plain<TCompressFunction>(4)},
};

// The steps build on each other: bars and volumes first, then the output, then the function with
// its settings, and the data source last, so that the function computes with everything in place.
void BuildIndicator(TImageTChart& C, const TIndicatorCase& K)
{
  C.Legend()->SetVisible(false);
  TVolumeSeries* Volume = nullptr;
  TCandleSeries* Prices = AddBars(C, &Volume);
  TChartSeries* Output = K.Output(C);
  Output->SetSeriesColor(clYellow);
  TZuzFunction* F = K.Make(Volume);
  Output->SetFunction(F);
  // Before the first calculation: the inner series take the axes of the
  // output as it is then.
  if (K.Oscillator)
    F->SplitAxes();
  // Of the cases above, SAR alone uses a point series. With 48 bars in a picture 240 pixels wide a
  // bar has at most 5 pixels, so the dots are made small.
  if (auto* Dots = dynamic_cast<TPointSeries*>(Output)) {
    Dots->Pointer()->SetHorizSize(1);
    Dots->Pointer()->SetVertSize(1);
  }
  // One branch is cast to the base class because the two pointer types have no common type of
  // their own; the other then converts by itself.
  Output->SetDataSource(K.OfVolume ? static_cast<TChartSeries*>(Volume) : Prices);
}
} // namespace

TEST(IndicatorChart, GoldenImagesOfACandleChartWithEachIndicator)
{
  for (const TIndicatorCase& K : IndicatorCases) {
    SCOPED_TRACE(K.Name);
    // The builder holds K by reference, which works because the rows live in a static table.
    CheckChartGoldens({K.Name, false, 240, 160, [&K](TImageTChart& C) { BuildIndicator(C, K); }});
  }
}

namespace {
using TInner = std::vector<TChartSeries*>;

// Converts a getter's own series type to the common base implicitly, so it compiles just for a
// pointer whose class really derives from TChartSeries.
TChartSeries* AsSeries(TChartSeries* S) { return S; }

// Each indicator that draws lines of its own beside its output, and those
// lines.
struct TInnerSeriesCase {
  const char* Name;
  std::function<TZuzFunction*(TVolumeSeries*)> Make;
  std::function<TInner(TZuzFunction*)> Inner;
};

// Each Inner casts without a run-time check to the class that the Make of the same row creates, so
// the two must be changed together.
const TInnerSeriesCase InnerSeriesCases[] = {
    {"MACD signal and histogram", Plain<TMACDFunction>(),
     [](TZuzFunction* F) {
       auto* M = static_cast<TMACDFunction*>(F);
       return TInner{AsSeries(M->SignalSeries()), AsSeries(M->HistogramSeries())};
     }},
    {"ADX direction lines", Plain<TADXFunction>(7),
     [](TZuzFunction* F) {
       auto* A = static_cast<TADXFunction*>(F);
       return TInner{AsSeries(A->UpLine()), AsSeries(A->DownLine())};
     }},
    {"alligator teeth and lips", Plain<TAlligatorFunction>(),
     [](TZuzFunction* F) {
       auto* A = static_cast<TAlligatorFunction*>(F);
       return TInner{AsSeries(A->Teeth()), AsSeries(A->Lips())};
     }},
    {"gator bottom", Plain<TGatorFunction>(),
     [](TZuzFunction* F) { return TInner{AsSeries(static_cast<TGatorFunction*>(F)->Bottom())}; }},
    {"Bollinger lower band", Plain<TBollingerFunction>(),
     [](TZuzFunction* F) { return TInner{static_cast<TBollingerFunction*>(F)->LowerBand()}; }},
    {"RVI signal", Plain<TRVIFunction>(),
     [](TZuzFunction* F) { return TInner{AsSeries(static_cast<TRVIFunction*>(F)->Signal())}; }},
    {"money flow histogram", WithVolume<TMoneyFlowFunction>(),
     [](TZuzFunction* F) {
       auto* M = static_cast<TMoneyFlowFunction*>(F);
       // Switches the style on a function that has already computed, so the histogram series has
       // to be filled by the switch or before it.
       M->SetCMFStyle(cmfHistogram);
       return TInner{AsSeries(M->HistogramStyleSeries())};
     }},
};

// A new F computing a line series Out from the bars Prices of chart C.
template <class F>
F* LineOfBars(TImageTChart& C, TCandleSeries*& Prices, TFastLineSeries*& Out)
{
  Prices = AddBars(C);
  Out = Add<TFastLineSeries>(C);
  auto* Fn = new F(nullptr);
  Out->SetFunction(Fn);
  // The source comes last, when the function is already attached. The tests read the results
  // straight away, without painting.
  Out->SetDataSource(Prices);
  return Fn;
}

// The function of K computed on chart C from its bars into a line series
// (Prepare sees that line first); answers the function's own lines.
TInner InnerLinesOn(TImageTChart& C, const TInnerSeriesCase& K,
                    const std::function<void(TChartSeries*)>& Prepare = nullptr)
{
  TVolumeSeries* Volume = nullptr;
  TCandleSeries* Prices = AddBars(C, &Volume);
  auto* Out = Add<TFastLineSeries>(C);
  // Runs before the function is even made, so no inner series can exist yet and each one is
  // created after the output's events are set.
  if (Prepare)
    Prepare(Out);
  TZuzFunction* F = K.Make(Volume);
  Out->SetFunction(F);
  Out->SetDataSource(Prices);
  return K.Inner(F);
}
} // namespace

TEST(IndicatorChart, InnerSeriesStayOutOfLegendEditorAndFile)
{
  for (const auto& K : InnerSeriesCases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(240, 160);
    for (TChartSeries* Inner : InnerLinesOn(C, K)) {
      ASSERT_NE(Inner, nullptr);
      EXPECT_EQ(Inner->ParentChart(), &C);
      // Nothing has been painted here, so the points must come from the calculation alone.
      EXPECT_GT(Inner->Count(), 0);
      EXPECT_FALSE(Inner->ShowInLegend());
      EXPECT_FALSE(Inner->ShowInEditor());
      // The function creates its lines again when it computes, so lines stored in a chart file
      // would turn up a second time after reading.
      EXPECT_TRUE(Inner->DontSerialize);
    }
  }
}

TEST(IndicatorChart, InnerSeriesFireTheDrawValuesEventsOfTheFunctionsSeries)
{
  for (const auto& K : InnerSeriesCases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(240, 160);
    std::vector<TObject*> Before, After;
    const TInner Lines = InnerLinesOn(C, K, [&](TChartSeries* Out) {
      Out->BeforeDrawValues = [&Before](TObject* Sender) { Before.push_back(Sender); };
      Out->AfterDrawValues = [&After](TObject* Sender) { After.push_back(Sender); };
    });
    C.Paint();
    // The output's handlers record every sender. A count of 0 would mean that the inner line did
    // not pass the event on, 2 that it did so twice; entries for the output itself are not
    // counted.
    for (TChartSeries* Inner : Lines) {
      ASSERT_NE(Inner, nullptr);
      EXPECT_EQ(std::count(Before.begin(), Before.end(), Inner), 1);
      EXPECT_EQ(std::count(After.begin(), After.end(), Inner), 1);
    }
  }
}

TEST(IndicatorChart, AFunctionForgetsAnInnerSeriesTheChartFreed)
{
  TImageTChart C(240, 160);
  TCandleSeries* Prices = nullptr;
  TFastLineSeries* Out = nullptr;
  auto* F = LineOfBars<TMACDFunction>(C, Prices, Out);
  // Deleting the series directly stands for the chart freeing it. The getter must then answer null
  // instead of the old pointer.
  delete F->SignalSeries();
  EXPECT_EQ(F->SignalSeries(), nullptr);
  // A new bar makes the function compute again without its signal line. Its X lies after the last
  // one, 45047, so the bar goes to the end and both counts must be 49.
  Prices->AddOHLC(45100, 50, 52, 49, 51);
  EXPECT_EQ(Out->Count(), Prices->Count());
}

TEST(IndicatorChart, MoneyFlowStylesSwitchTheSeriesShown)
{
  TImageTChart C(240, 160);
  TVolumeSeries* Volume = nullptr;
  TCandleSeries* Prices = AddBars(C, &Volume);
  auto* Out = Add<TFastLineSeries>(C);
  auto* F = new TMoneyFlowFunction(nullptr);
  Out->SetFunction(F);
  F->SetVolume(Volume);
  Out->SetDataSource(Prices);
  // The line style comes last, so the test also covers going back to the output after each of the
  // other series has been shown.
  const struct {
    TCMFStyle Style;
    TChartSeries* Shown;
  } Cases[] = {
      {cmfHistogram, F->HistogramStyleSeries()},
      {cmfVolume, F->VolumeStyleSeries()},
      {cmfArea, F->AreaStyleSeries()},
      {cmfLine, Out},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    F->SetCMFStyle(K.Style);
    // All four series are checked for each style: the chosen one must be active and the other
    // three not.
    for (TChartSeries* S :
         {static_cast<TChartSeries*>(Out), static_cast<TChartSeries*>(F->HistogramStyleSeries()),
          static_cast<TChartSeries*>(F->VolumeStyleSeries()), static_cast<TChartSeries*>(F->AreaStyleSeries())})
      EXPECT_EQ(S->Active(), S == K.Shown);
    // The other styles show the output's values point by point, so equal counts let one index
    // serve both. Values below zero are red; zero itself counts as green.
    if (K.Shown != Out) {
      ASSERT_EQ(K.Shown->Count(), Out->Count());
      for (int32_t I = 0; I < Out->Count(); ++I)
        EXPECT_EQ(K.Shown->ValueColor(I), Out->YValue(I) < 0 ? clRed : clGreen);
    }
  }
}

TEST(IndicatorChart, ADXWithAPeriodBelowTwoLeavesNoDirectionLines)
{
  TImageTChart C(240, 160);
  TCandleSeries* Prices = nullptr;
  TFastLineSeries* Out = nullptr;
  auto* F = LineOfBars<TADXFunction>(C, Prices, Out);
  // Reads the counts afresh on each call, in the order output, up line, down line.
  const auto Counts = [&] {
    return std::vector<int32_t>{Out->Count(), reinterpret_cast<TChartSeries*>(F->UpLine())->Count(),
                                reinterpret_cast<TChartSeries*>(F->DownLine())->Count()};
  };
  // 48 bars: the DI lines from the 15th, the ADX from the 27th.
  ASSERT_EQ(Counts(), (std::vector<int32_t>{22, 34, 34}));
  // The fractional 1.5 shows that everything below 2 counts as too short, not just 0 and 1.
  for (double Period : {1.0, 0.0, 1.5}) {
    SCOPED_TRACE(Period);
    F->SetPeriod(Period);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0}));
    // Going back to 14 fills the lines again, so the next short period has points to clear and its
    // zeros cannot be left over from the one before.
    F->SetPeriod(14);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{22, 34, 34}));
  }
}
