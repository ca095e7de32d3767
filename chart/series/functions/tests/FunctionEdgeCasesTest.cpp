// The edge cases of the functions that the data-set check does not reach:
// short sources, flat bars, null points, period 1, bad settings, and the
// calendar grouping of the compression.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
std::unique_ptr<TFastLineSeries> Line(std::initializer_list<double> Values)
{
  auto S = std::make_unique<TFastLineSeries>(nullptr);
  double X = 0;
  for (double V : Values)
    S->AddXY(X++, V);
  return S;
}

// The function's output over Source (the output series frees F).
std::vector<double> Compute(TZuzFunction* F, TChartSeries* Source)
{
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(F, Source);
  return Ys(*Out);
}

template <class F>
F* WithPeriod(double Period)
{
  auto* Fn = new F(nullptr);
  Fn->InternalSetPeriod(Period);
  return Fn;
}
} // namespace

TEST(MovingFunctions, WindowsAndShortSources)
{
  const auto Src = Line({1, 2, 3, 4});
  const auto Short = Line({5, 6});
  auto* Weighted = WithPeriod<TMovingAverageFunction>(3);
  Weighted->SetWeightedIndex(true);
  EXPECT_EQ(Compute(Weighted, Src.get()), (std::vector<double>{(1 + 4 + 9) / 6.0, (2 + 6 + 12) / 6.0}));
  EXPECT_TRUE(Compute(WithPeriod<TMovingAverageFunction>(3), Short.get()).empty());
  EXPECT_TRUE(Compute(WithPeriod<TMomentumFunction>(3), Short.get()).empty());
  // The exponential moving average of two points keeps the first.
  EXPECT_EQ(Compute(WithPeriod<TExpMovAveFunction>(3), Short.get()), (std::vector<double>{5, 5.5}));
  // Period 1: performance from the first point; change and slope against
  // the point before, 0 for the first.
  EXPECT_EQ(Compute(WithPeriod<TPerformanceFunction>(1), Src.get()), (std::vector<double>{0, 100, 200, 300}));
  EXPECT_EQ(Compute(WithPeriod<TPercentChangeFunction>(1), Src.get()), (std::vector<double>{0, 100, 50, 100 / 3.0}));
  EXPECT_EQ(Compute(WithPeriod<TSlopeFunction>(1), Src.get()), (std::vector<double>{0, 1, 1, 1}));
  // The smoothed average starts at the plain one.
  EXPECT_EQ(Compute(WithPeriod<TSmoothedMovAvgFunction>(2), Src.get()).front(), 1.5);
}

TEST(MovingFunctions, NullPointsLeftOutOfTheWindowOnlyWhenAsked)
{
  const auto Src = Line({2, 100, 4});
  Src->SetNull(1);
  auto* With = WithPeriod<TMovingAverageFunction>(3);
  EXPECT_EQ(Compute(With, Src.get()), (std::vector<double>{106 / 3.0}));
  auto* Without = WithPeriod<TMovingAverageFunction>(3);
  Without->SetIncludeNulls(false);
  EXPECT_EQ(Compute(Without, Src.get()), (std::vector<double>{3}));
  auto* Ema = WithPeriod<TExpMovAveFunction>(3);
  Ema->SetIgnoreNulls(false);
  EXPECT_EQ(Compute(Ema, Src.get()), (std::vector<double>{2, 3}));
}

TEST(MovingFunctions, BadSettingsAreRefused)
{
  const auto Src = Line({1, 2, 3});
  EXPECT_THROW(Compute(WithPeriod<TMovingAverageFunction>(0), Src.get()), EAssertionFailed);
  TExpAverageFunction F(nullptr);
  for (double Bad : {-0.1, 1.5}) {
    EXPECT_ANY_THROW(F.SetWeight(Bad));
    EXPECT_EQ(F.Weight(), 0.2);
  }
}

namespace {
std::unique_ptr<TCandleSeries> Bars(const std::vector<std::array<double, 4>>& OHLC, double FirstDate = 0)
{
  auto S = std::make_unique<TCandleSeries>(nullptr);
  double D = FirstDate;
  for (const auto& B : OHLC)
    S->AddOHLC(D++, B[0], B[1], B[2], B[3]);
  return S;
}
} // namespace

TEST(FinancialFunctions, FlatAndShortSources)
{
  // No movement at all: the DI lines and the ADX are 0, not a division by 0.
  const auto Flat = Bars(std::vector<std::array<double, 4>>(8, {5, 5, 5, 5}));
  auto* Adx = WithPeriod<TADXFunction>(2);
  const std::unique_ptr<TChartSeries> AdxOut = ComputedSeries(Adx, Flat.get());
  EXPECT_EQ(Ys(*AdxOut), std::vector<double>(6, 0));
  EXPECT_EQ(Ys(*reinterpret_cast<TChartSeries*>(Adx->UpLine())), std::vector<double>(6, 0));
  // Too short for twice the period: nothing, also no DI lines.
  auto* Short = WithPeriod<TADXFunction>(5);
  const std::unique_ptr<TChartSeries> ShortOut = ComputedSeries(Short, Flat.get());
  EXPECT_EQ(ShortOut->Count(), 0);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(Short->DownLine())->Count(), 0);
  // ATR with period 1 is each bar's true range.
  const auto Three = Bars({{10, 12, 9, 11}, {11, 14, 10, 13}, {13, 13, 8, 9}});
  EXPECT_EQ(Compute(WithPeriod<TATRFunction>(1), Three.get()), (std::vector<double>{3, 4, 5}));
  // SAR of three bars: one point.
  EXPECT_EQ(Compute(new TSARFunction(nullptr), Three.get()).size(), 1u);
  // RSI with only rises is 100; a stochastic window without range is 0.
  const auto Rising = Bars({{1, 2, 1, 2}, {2, 3, 2, 3}, {3, 4, 3, 4}});
  auto* Rsi = WithPeriod<TRSIFunction>(2);
  Rsi->SetStyle(rsiClose);
  EXPECT_EQ(Compute(Rsi, Rising.get()), (std::vector<double>{100, 100}));
  EXPECT_EQ(Compute(WithPeriod<TStochasticFunction>(2), Flat.get()), std::vector<double>(7, 0));
  // RVI needs a period of 2 or more.
  EXPECT_TRUE(Compute(WithPeriod<TRVIFunction>(1), Three.get()).empty());
}

TEST(FinancialFunctions, IndicatorsIgnoreSourcesThatAreNoPriceBars)
{
  const auto Src = Line({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_TRUE(Compute(WithPeriod<TADXFunction>(2), Src.get()).empty());
  EXPECT_TRUE(Compute(WithPeriod<TATRFunction>(2), Src.get()).empty());
  EXPECT_TRUE(Compute(WithPeriod<TRSIFunction>(2), Src.get()).empty());
}

TEST(BollingerBands, PeriodsAndDeviations)
{
  const auto Src = Line({1, 3, 2, 5, 4, 6, 5, 8, 7, 9});
  const struct {
    const char* Name;
    double Period, Deviation;
    size_t Points;
  } Cases[] = {
      {"period 10 on 10 points: one band point", 10, 2, 1},
      {"a period that rounds to 0: nothing", 0.3, 2, 0},
      {"deviation 0: the bands are the average", 3, 0, 8},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto* F = WithPeriod<TBollingerFunction>(K.Period);
    F->SetDeviation(K.Deviation);
    F->SetExponential(false);
    const std::unique_ptr<TChartSeries> Upper = ComputedSeries(F, Src.get());
    EXPECT_EQ(static_cast<size_t>(Upper->Count()), K.Points);
    EXPECT_EQ(static_cast<size_t>(F->LowerBand()->Count()), K.Points);
    if (K.Deviation == 0)
      EXPECT_EQ(Ys(*Upper), Ys(*F->LowerBand()));
  }
}

TEST(CompressFunction, CalendarGroupsAndVolumes)
{
  const TDateTime Wednesday = EncodeDate(2025, 1, 1);
  const struct {
    const char* Name;
    TCompressionPeriod Period;
    std::vector<TDateTime> Dates;
    size_t Groups;
  } Cases[] = {
      {"Wednesday to next Tuesday: two weeks", ocWeek,
       {Wednesday, Wednesday + 1, Wednesday + 2, Wednesday + 3, Wednesday + 4, Wednesday + 5, Wednesday + 6}, 2},
      {"a Monday and a Tuesday weeks later: one bar", ocWeek, {Wednesday + 5, Wednesday + 20}, 1},
      {"January and the next January merge", ocMonth, {Wednesday, Wednesday + 366}, 1},
      {"January then February", ocMonth, {Wednesday, Wednesday + 31}, 2},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TFastLineSeries Src(nullptr);
    for (TDateTime D : K.Dates)
      Src.AddXY(D, 1);
    TCandleSeries Dest(nullptr);
    auto* F = new TCompressFunction(nullptr);
    Dest.SetFunction(F);
    F->SetCompress(K.Period);
    ReCalculateSource(&Dest, &Src);
    EXPECT_EQ(static_cast<size_t>(Dest.Count()), K.Groups);
  }
  // Every three points, extremes over the group; a volume series shorter
  // than the prices adds nothing past its end.
  const auto Src = Line({4, 7, 2, 5, 9});
  TCandleSeries Dest(nullptr);
  TVolumeSeries Volume(nullptr), Summed(nullptr);
  Volume.AddXY(0, 10);
  Volume.AddXY(1, 20);
  Volume.AddXY(2, 30);
  Volume.AddXY(3, 40);
  TCompressFunction F(nullptr);
  F.InternalSetPeriod(3);
  F.CompressSeries(Src.get(), &Dest, &Summed, &Volume);
  ASSERT_EQ(Dest.Count(), 2);
  EXPECT_EQ(Dest.OpenValues()->GetValue(0), 4);
  EXPECT_EQ(Dest.HighValues()->GetValue(0), 7);
  EXPECT_EQ(Dest.LowValues()->GetValue(0), 2);
  EXPECT_EQ(Dest.CloseValues()->GetValue(0), 2);
  EXPECT_EQ(Ys(Summed), (std::vector<double>{60, 40}));
}

TEST(OscillatorFunctions, MacdOfOnePointIsEmpty)
{
  const auto Src = Line({5});
  auto* F = new TMACDFunction(nullptr);
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(F, Src.get());
  EXPECT_EQ(Out->Count(), 0);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(F->SignalSeries())->Count(), 0);
  // A period below 1 becomes 1.
  F->SetPeriod2(0.2);
  EXPECT_EQ(F->Period2(), 1);
}
