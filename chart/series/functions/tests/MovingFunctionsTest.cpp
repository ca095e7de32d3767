// The moving-window functions on short sources, null points, period 1 and
// bad settings (their values on a long data set are checked against pandas
// by the check beside the library).
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(MovingFunctions, WindowsAndShortSources)
{
  const auto Src = FunctionLine({1, 2, 3, 4});
  // Two points cannot fill a window of three, so the plain average and the momentum give nothing.
  // The exponential one starts at 5 and, with weight 2 / (3 + 1), goes on to 5 + 0.5 * 1 = 5.5.
  const auto Short = FunctionLine({5, 6});
  // Weights 1, 2, 3 grow towards the newest point and are divided by their sum 6. Four points hold
  // two full windows, hence two results.
  auto* Weighted = WithPeriod<TMovingAverageFunction>(3);
  Weighted->SetWeightedIndex(true);
  EXPECT_EQ(ComputeYs(Weighted, Src.get()), (std::vector<double>{(1 + 4 + 9) / 6.0, (2 + 6 + 12) / 6.0}));
  EXPECT_TRUE(ComputeYs(WithPeriod<TMovingAverageFunction>(3), Short.get()).empty());
  EXPECT_TRUE(ComputeYs(WithPeriod<TMomentumFunction>(3), Short.get()).empty());
  // The exponential moving average of two points keeps the first.
  EXPECT_EQ(ComputeYs(WithPeriod<TExpMovAveFunction>(3), Short.get()), (std::vector<double>{5, 5.5}));
  // The smoothed average starts at the plain one.
  EXPECT_EQ(ComputeYs(WithPeriod<TSmoothedMovAvgFunction>(2), Src.get()).front(), 1.5);
}

TEST(MovingFunctions, PeriodOneComparesWithTheFirstOrThePreviousPoint)
{
  const auto Src = FunctionLine({1, 2, 3, 4});
  // The exponential average mixes each point with the raw point before it, not with the last
  // result: with weight 0.2 the third value is 0.2 * 3 + 0.8 * 2 = 2.2.
  const struct {
    const char* Name;
    TZuzFunction* F;
    std::vector<double> Expected;
  } Cases[] = {
      {"performance from the first point", WithPeriod<TPerformanceFunction>(1), {0, 100, 200, 300}},
      {"percentage change from the point before", WithPeriod<TPercentChangeFunction>(1), {0, 100, 50, 100 / 3.0}},
      {"slope from the point before", WithPeriod<TSlopeFunction>(1), {0, 1, 1, 1}},
      {"exponential average of the last two", WithPeriod<TExpAverageFunction>(1), {1, 1.2, 2.2, 3.2}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const std::vector<double> R = ComputeYs(K.F, Src.get());
    // Stops on a wrong count, as the loop below uses one index for both lists.
    ASSERT_EQ(R.size(), K.Expected.size());
    for (size_t I = 0; I < R.size(); ++I)
      EXPECT_NEAR(R[I], K.Expected[I], 1e-12) << I;
  }
}

TEST(MovingFunctions, ZeroDivisorsGiveZero)
{
  // In the momentum windows (0, 2) and (0, 4) the divisor is zero; (2, 0) gives a true zero.
  // Performance divides by the first point, so all four of its results are zero.
  const auto Src = FunctionLine({0, 2, 0, 4});
  EXPECT_EQ(ComputeYs(WithPeriod<TMomentumDivFunction>(2), Src.get()), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(ComputeYs(WithPeriod<TPerformanceFunction>(1), Src.get()), (std::vector<double>{0, 0, 0, 0}));
  auto* ByX = WithPeriod<TMovingAverageFunction>(2);
  ByX->SetWeighted(true);
  // The first window's X weights 0 and 1: 2; weights sum 0 never occurs
  // later.
  EXPECT_EQ(ComputeYs(ByX, Src.get()).front(), 2);
}

TEST(MovingFunctions, NullPointsLeftOutOfTheWindowOnlyWhenAsked)
{
  const auto Src = FunctionLine({2, 100, 4});
  // The null point keeps its value 100: counted in, the mean is 106 / 3; left out, it is (2 + 4) /
  // 2 = 3.
  Src->SetNull(1);
  EXPECT_EQ(ComputeYs(WithPeriod<TMovingAverageFunction>(3), Src.get()), (std::vector<double>{106 / 3.0}));
  auto* Without = WithPeriod<TMovingAverageFunction>(3);
  Without->SetIncludeNulls(false);
  EXPECT_EQ(ComputeYs(Without, Src.get()), (std::vector<double>{3}));
  auto* Ema = WithPeriod<TExpMovAveFunction>(3);
  // With the flag off the null point is skipped, giving 2 and then 2 + 0.5 * (4 - 2) = 3. By
  // default all three points give a result.
  Ema->SetIgnoreNulls(false);
  EXPECT_EQ(ComputeYs(Ema, Src.get()), (std::vector<double>{2, 3}));
  EXPECT_EQ(ComputeXs(WithPeriod<TExpMovAveFunction>(3), Src.get()).size(), 3u);
}

TEST(MovingFunctions, BadSettingsAreRefused)
{
  const auto Src = FunctionLine({1, 2, 3});
  EXPECT_THROW(ComputeYs(WithPeriod<TMovingAverageFunction>(0), Src.get()), EAssertionFailed);
  EXPECT_THROW(ComputeYs(WithPeriod<TSmoothedMovAvgFunction>(0), Src.get()), EAssertionFailed);
  TExpAverageFunction F(nullptr);
  // One value below 0 and one above 1; a refused weight must leave the default 0.2 in place.
  for (double Bad : {-0.1, 1.5}) {
    EXPECT_ANY_THROW(F.SetWeight(Bad));
    EXPECT_EQ(F.Weight(), 0.2);
  }
}
