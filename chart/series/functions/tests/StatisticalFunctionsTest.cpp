// The statistics of a small set of values, whole and per period.
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StatisticalFunctions, ValuesOneTwoThree)
{
  const auto Src = FunctionLine({1, 2, 3});
  const auto One = FunctionLine({5});
  auto* Population = new TStdDeviationFunction(nullptr);
  Population->SetComplete(true);
  const struct {
    const char* Name;
    TZuzFunction* F;
    TChartSeries* Source;
    double Expected;
  } Cases[] = {
      {"sample standard deviation", new TStdDeviationFunction(nullptr), Src.get(), 1},
      {"population standard deviation", Population, Src.get(), std::sqrt(2.0 / 3)},
      {"variance (population)", new TVarianceFunction(nullptr), Src.get(), 2.0 / 3},
      {"root mean square (sample)", new TRMSFunction(nullptr), Src.get(), std::sqrt(7.0)},
      {"one value: no deviation", new TStdDeviationFunction(nullptr), One.get(), 0},
      {"one value: no root mean square", new TRMSFunction(nullptr), One.get(), 0},
      {"one value: no variance", new TVarianceFunction(nullptr), One.get(), 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const std::vector<double> R = ComputeYs(K.F, K.Source);
    ASSERT_FALSE(R.empty());
    EXPECT_NEAR(R.front(), K.Expected, 1e-12);
  }
}

TEST(StatisticalFunctions, ConstantSeriesHasNoSkewnessOrKurtosis)
{
  const auto Flat = FunctionLine({4, 4, 4, 4});
  EXPECT_EQ(ComputeYs(new TSkewnessFunction(nullptr), Flat.get()).front(), 0);
  EXPECT_EQ(ComputeYs(new TKurtosisFunction(nullptr), Flat.get()).front(), 0);
}

TEST(StatisticalFunctions, NullPointsLeaveOnlyTheWindowedStatistics)
{
  const auto Src = FunctionLine({1, 50, 2, 3});
  Src->SetNull(1);
  auto* Std = new TStdDeviationFunction(nullptr);
  Std->SetIncludeNulls(false);
  EXPECT_EQ(ComputeYs(Std, Src.get()).front(), 1);
  auto* Skew = new TSkewnessFunction(nullptr);
  Skew->SetIncludeNulls(false);
  auto* SkewAll = new TSkewnessFunction(nullptr);
  // Skewness reads the whole list, the null point's value too.
  EXPECT_EQ(ComputeYs(Skew, Src.get()), ComputeYs(SkewAll, Src.get()));
  EXPECT_GT(ComputeYs(new TSkewnessFunction(nullptr), Src.get()).front(), 0);
}
