// RSI, stochastic, MACD and volume oscillator on small sources.
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/series/functions/FunctionSupport.h"

#include <gtest/gtest.h>

TEST(OscillatorFunctions, RSIAndStochasticEdges)
{
  // Each row is open, high, low, close. Every bar closes above its own open and above the last
  // close, so neither RSI style finds a fall.
  const auto Rising = FunctionBars({{1, 2, 1, 2}, {2, 3, 2, 3}, {3, 4, 3, 4}});
  const auto Flat = FunctionBars(std::vector<std::array<double, 4>>(4, {5, 5, 5, 5}));
  auto* Close = WithPeriod<TRSIFunction>(2);
  Close->SetStyle(rsiClose);
  // A window of one close has no earlier close to compare with, yet each of the three bars still
  // gets a value.
  auto* CloseOne = WithPeriod<TRSIFunction>(1);
  CloseOne->SetStyle(rsiClose);
  const struct {
    const char* Name;
    TZuzFunction* F;
    TChartSeries* Source;
    std::vector<double> Expected;
  } Cases[] = {
      {"no falling close: 100", Close, Rising.get(), {100, 100}},
      {"period 1 has no differences: 100", CloseOne, Rising.get(), {100, 100, 100}},
      {"open-close style, no falling bar: 100", WithPeriod<TRSIFunction>(2), Rising.get(), {100, 100}},
      {"stochastic of a window without range: 0", WithPeriod<TStochasticFunction>(2), Flat.get(), {0, 0, 0}},
      {"stochastic at the window's high: 100", WithPeriod<TStochasticFunction>(2), Rising.get(), {100, 100}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(ComputeYs(K.F, K.Source), K.Expected);
  }
  // A plain line source gives the default open-close style no points at all, rather than a row of
  // 100s.
  EXPECT_TRUE(ComputeYs(WithPeriod<TRSIFunction>(2), FunctionLine({1, 2, 3}).get()).empty());
}

TEST(OscillatorFunctions, MACDOfOnePointIsEmptyAndSignalFollows)
{
  const auto One = FunctionLine({5});
  auto* F = new TMACDFunction(nullptr);
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(F, One.get());
  EXPECT_EQ(Out->Count(), 0);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(F->SignalSeries())->Count(), 0);
  // A period below 1 is raised to 1, and the calculation over eight points below runs with it.
  F->SetPeriod2(0.2);
  EXPECT_EQ(F->Period2(), 1);

  const auto Src = FunctionLine({1, 3, 2, 6, 4, 8, 5, 9});
  ReCalculateSource(Out.get(), Src.get());
  ASSERT_EQ(Out->Count(), 8);
  auto* Signal = reinterpret_cast<TChartSeries*>(F->SignalSeries());
  // Both results are copied before the period changes, because the series are refilled in place.
  const std::vector<double> Before = Ys(*Signal);
  const std::vector<double> Line = Ys(*Out);
  // No recalculation is asked for here: the setter itself must refresh the signal, while the line,
  // which does not depend on this period, keeps its values.
  F->SetPeriod3(3);
  EXPECT_EQ(Ys(*Out), Line);
  EXPECT_NE(Ys(*Signal), Before);
  // The histogram is the line less the signal.
  auto* Histo = reinterpret_cast<TChartSeries*>(F->HistogramSeries());
  ASSERT_EQ(Histo->Count(), 8);
  for (int32_t I = 0; I < 8; ++I)
    EXPECT_DOUBLE_EQ(Histo->YValue(I), Out->YValue(I) - Signal->YValue(I));
}

TEST(OscillatorFunctions, VolumeOscillatorWithoutPercentageStillScales)
{
  const auto Src = FunctionLine({10, 20, 30});
  auto* F = new TPVOFunction(nullptr);
  // The averages are 10, 20, 30 and 10, 15, 22.5. Their differences 0, 5, 7.5 are still multiplied
  // by 100, only not divided by an average.
  F->SetPercentage(false);
  F->InternalSetPeriod(1);
  F->SetPeriod2(3);
  // EMA(1) is the value itself; EMA(3) halves the distance each step.
  EXPECT_EQ(ComputeYs(F, Src.get()), (std::vector<double>{0, 500, 750}));
}
