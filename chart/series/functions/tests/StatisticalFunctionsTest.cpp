// The statistics of a small set of values, whole and per period.
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

// Skewness and kurtosis: the sum of (v - mean)^p over (n - 1) s^p, s the
// sample standard deviation, kurtosis not reduced by 3 (expected values
// from numpy: std(ddof=1)); a period does not narrow them, every period
// gives the whole source's value. Over the whole source a line output
// draws the value as a level from the first to the last X (two points).
TEST(StatisticalFunctions, SkewnessAndKurtosisOverTheWholeSource)
{
  const auto Five = FunctionLine({1, 2, 4, 8, 3});
  const auto Six = FunctionLine({1, 2, 4, 8, 3, -5});
  const struct {
    const char* Name;
    TZuzFunction* F;
    TChartSeries* Source;
    double Expected;
    size_t Points;
  } Cases[] = {
      {"skewness", new TSkewnessFunction(nullptr), Five.get(), 0.8031023321595939, 2},
      {"kurtosis", new TKurtosisFunction(nullptr), Five.get(), 2.0042034152749113, 2},
      {"negative skew", new TSkewnessFunction(nullptr), Six.get(), -0.42475287808020035, 2},
      {"kurtosis per two points", WithPeriod<TKurtosisFunction>(2), Six.get(), 2.308585135931319, 3},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const std::vector<double> R = ComputeYs(K.F, K.Source);
    ASSERT_EQ(R.size(), K.Points);
    for (double V : R)
      EXPECT_NEAR(V, K.Expected, 1e-12);
  }
}

// Complete switches a computing series between the sample and the
// population form at once; on skewness it is kept but changes nothing.
TEST(StatisticalFunctions, CompleteRecalculatesTheSeries)
{
  // The chart the sources are in frees them.
  TImageTChart Sources(120, 80);
  TChartSeries* Src = FunctionLine({1, 2, 3}).release();
  TChartSeries* Skewed = FunctionLine({1, 2, 4, 8, 3}).release();
  Sources.AddSeries(Src);
  Sources.AddSeries(Skewed);
  auto* Std = new TStdDeviationFunction(nullptr);
  auto* Rms = new TRMSFunction(nullptr);
  auto* Skew = new TSkewnessFunction(nullptr);
  const struct {
    const char* Name;
    TZuzFunction* F;
    TChartSeries* Source;
    std::function<void()> SetComplete;
    double Before, After;
  } Cases[] = {
      {"standard deviation", Std, Src, [Std] { Std->SetComplete(true); }, 1, std::sqrt(2.0 / 3)},
      {"root mean square", Rms, Src, [Rms] { Rms->SetComplete(true); }, std::sqrt(7.0), std::sqrt(14.0 / 3)},
      {"skewness", Skew, Skewed, [Skew] { Skew->SetComplete(true); }, 0.8031023321595939, 0.8031023321595939},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(120, 80);
    auto* Out = new TFastLineSeries(&C);
    C.AddSeries(Out);
    Out->SetFunction(K.F);
    Out->SetDataSource(K.Source);
    ASSERT_GT(Out->Count(), 0);
    EXPECT_NEAR(Out->YValue(0), K.Before, 1e-12);
    K.SetComplete();
    ASSERT_GT(Out->Count(), 0);
    EXPECT_NEAR(Out->YValue(0), K.After, 1e-12);
  }
}

// In the gallery the variance, skewness and kurtosis draw on the right
// axis beside their source; root mean square and standard deviation keep
// the left one. Each computes from the series before its own.
TEST(StatisticalFunctions, GalleryAxes)
{
  const struct {
    const char* Name;
    std::function<TZuzFunction*()> Make;
    TVertAxis Axis;
  } Cases[] = {
      {"variance", [] { return new TVarianceFunction(nullptr); }, aRightAxis},
      {"skewness", [] { return new TSkewnessFunction(nullptr); }, aRightAxis},
      {"kurtosis", [] { return new TKurtosisFunction(nullptr); }, aRightAxis},
      {"root mean square", [] { return new TRMSFunction(nullptr); }, aLeftAxis},
      {"standard deviation", [] { return new TStdDeviationFunction(nullptr); }, aLeftAxis},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(120, 80);
    auto* Sample = new TFastLineSeries(&C);
    C.AddSeries(Sample);
    Sample->FillSampleValues(10);
    auto* Result = new TFastLineSeries(&C);
    C.AddSeries(Result);
    TZuzFunction* F = K.Make();
    F->PrepareForGallery(&C);
    ASSERT_EQ(F->ParentSeries(), Result);
    EXPECT_EQ(Result->VertAxis(), K.Axis);
    ASSERT_EQ(Result->DataSources().size(), 1U);
    EXPECT_EQ(Result->DataSources()[0], Sample);
    EXPECT_GT(Result->Count(), 0);
  }
}

// Without IncludeNulls the null point's stored value drops out of root
// mean square and variance as it does of the standard deviation: the
// values left are 1, 2, 3.
TEST(StatisticalFunctions, NullPointsLeftOutOfRootMeanSquareAndVariance)
{
  const auto Src = FunctionLine({1, 50, 2, 3});
  Src->SetNull(1);
  auto* Rms = new TRMSFunction(nullptr);
  Rms->SetIncludeNulls(false);
  auto* Variance = new TVarianceFunction(nullptr);
  Variance->SetIncludeNulls(false);
  const struct {
    const char* Name;
    TZuzFunction* F;
    double Expected;
  } Cases[] = {
      {"root mean square", Rms, std::sqrt(7.0)},
      {"variance", Variance, 2.0 / 3},
      {"root mean square with the null", new TRMSFunction(nullptr), std::sqrt((1 + 2500 + 4 + 9) / 3.0)},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const std::vector<double> R = ComputeYs(K.F, Src.get());
    ASSERT_FALSE(R.empty());
    EXPECT_NEAR(R.front(), K.Expected, 1e-12);
  }
}
