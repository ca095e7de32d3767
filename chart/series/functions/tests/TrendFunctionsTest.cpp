// SAR, ADX and ATR at their edges.
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/series/functions/FunctionSupport.h"

#include <gtest/gtest.h>

TEST(TrendFunctions, FlatBarsGiveZeroDirectionNotADivisionByZero)
{
  const auto Flat = FunctionBars(std::vector<std::array<double, 4>>(8, {5, 5, 5, 5}));
  auto* Adx = WithPeriod<TADXFunction>(2);
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(Adx, Flat.get());
  EXPECT_EQ(Ys(*Out), std::vector<double>(6, 0));
  EXPECT_EQ(Ys(*reinterpret_cast<TChartSeries*>(Adx->UpLine())), std::vector<double>(6, 0));
  EXPECT_EQ(Ys(*reinterpret_cast<TChartSeries*>(Adx->DownLine())), std::vector<double>(6, 0));
}

TEST(TrendFunctions, ShortSourcesAndPeriods)
{
  const auto Flat = FunctionBars(std::vector<std::array<double, 4>>(8, {5, 5, 5, 5}));
  const auto Three = FunctionBars({{10, 12, 9, 11}, {11, 14, 10, 13}, {13, 13, 8, 9}});
  for (double Period : {5.0, 1.0}) {
    SCOPED_TRACE(Period);
    auto* Adx = WithPeriod<TADXFunction>(Period);
    const std::unique_ptr<TChartSeries> Out = ComputedSeries(Adx, Flat.get());
    EXPECT_EQ(Out->Count(), 0);
    EXPECT_EQ(reinterpret_cast<TChartSeries*>(Adx->DownLine())->Count(), 0);
  }
  EXPECT_EQ(ComputeYs(WithPeriod<TATRFunction>(1), Three.get()), (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(ComputeXs(new TSARFunction(nullptr), Three.get()), (std::vector<double>{2}));
  EXPECT_TRUE(ComputeYs(new TSARFunction(nullptr), FunctionLine({1, 2, 3}).get()).empty());
}

TEST(TrendFunctions, SARCalculatedAgainStartsFromAnEmptyOutput)
{
  const auto Three = FunctionBars({{10, 12, 9, 11}, {11, 14, 10, 13}, {13, 13, 8, 9}});
  const auto Two = FunctionBars({{10, 12, 9, 11}, {11, 14, 10, 13}});
  auto* Sar = new TSARFunction(nullptr);
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(Sar, Three.get());
  ASSERT_EQ(Out->Count(), 1);
  // Called again, the one SAR point is replaced, not repeated; a source
  // too short for any point leaves nothing of the last result.
  Sar->AddPoints(Three.get());
  EXPECT_EQ(Out->Count(), 1);
  Sar->AddPoints(Two.get());
  EXPECT_EQ(Out->Count(), 0);
}

TEST(TrendFunctions, SARReversesAtTheExtremeAndCapsItsStep)
{
  TSARFunction F(nullptr);
  // Rising highs (AF grows, capped), then a fall through the SAR.
  const std::vector<double> High = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 12};
  const std::vector<double> Low = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 5};
  std::vector<double> SAR(High.size());
  F.SetMaxStep(0.06);
  F.CalculateSAR(static_cast<int32_t>(High.size()), 9.5, High, Low, SAR);
  // On the reversal bar the SAR is the finished trend's extreme.
  EXPECT_EQ(SAR.back(), 21);
  // With AF capped at 0.06, each long step is at most 6 % of the distance
  // to the extreme.
  for (size_t I = 3; I + 1 < SAR.size(); ++I)
    EXPECT_LE(SAR[I] - SAR[I - 1], 0.06 * (High[I - 1] - SAR[I - 1]) + 1e-12) << I;
}
