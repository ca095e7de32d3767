// The binning rules of the histogram function and its settings.
#include "chart/series/functions/HistogramFunction.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include <gtest/gtest.h>

TEST(HistogramFunction, Binning)
{
  const struct {
    const char* Name;
    std::vector<double> Values;
    int32_t Bins;
    TDataStyle Style;
    std::vector<double> Counts;
  } Cases[] = {
      // Bins 0.9 wide; 9 sits exactly at position 10 and overflows into
      // the last bin.
      {"0 to 9 in 10 bins", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, hdsTruncate, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      // The range becomes -7.5 .. 13.5: position 10 of 20.
      {"equal values", {3, 3, 3, 3, 3}, 20, hdsTruncate, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Positions 0, 1.6, 2.5, 3.6, 4: the upper half of a bin moves up
      // (2.5 rounds to 2, halves to even), 4 rounds to the bin past the
      // last and lands in it.
      {"rounding", {0, 4, 6.25, 9, 10}, 4, hdsRound, {1, 0, 2, 2}},
      {"truncation of the same", {0, 4, 6.25, 9, 10}, 4, hdsTruncate, {1, 1, 1, 2}},
      {"one bin holds all", {5, -2, 8}, 1, hdsTruncate, {3}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    double Min = K.Values.front(), Max = Min;
    for (double V : K.Values) {
      Min = std::min(Min, V);
      Max = std::max(Max, V);
    }
    std::vector<double> Centers, Counts;
    ASSERT_TRUE(Histogram(K.Values, Centers, Counts, Min, Max, K.Bins, K.Style));
    EXPECT_EQ(Counts, K.Counts);
  }
}

TEST(HistogramFunction, NoBinIsRefused)
{
  std::vector<double> Centers{1}, Counts{1};
  for (int32_t Bins : {0, -3}) {
    EXPECT_FALSE(Histogram({1, 2, 3}, Centers, Counts, 1, 3, Bins, hdsTruncate));
    EXPECT_TRUE(Counts.empty());
    EXPECT_TRUE(Centers.empty());
  }
}

TEST(HistogramFunction, Output)
{
  const auto Src = FunctionLine({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  auto* F = new THistogramFunction(nullptr);
  F->SetNumBins(3);
  auto Out = ScratchSeries();
  Out->SetFunction(F);
  ReCalculateSource(Out.get(), Src.get());
  // Three bins of width 3 over 0 .. 9: centres 1.5, 4.5, 7.5.
  EXPECT_EQ(Ys(*Out), (std::vector<double>{3, 3, 4}));
  ASSERT_EQ(Out->Count(), 3);
  EXPECT_EQ(Out->XValue(0), 1.5);
  EXPECT_EQ(Out->XValue(2), 7.5);

  F->SetCumulative(true);
  ReCalculateSource(Out.get(), Src.get());
  EXPECT_EQ(Ys(*Out), (std::vector<double>{3, 6, 10}));

  F->SetCumulative(false);
  F->SetNumBins(0);
  EXPECT_EQ(F->NumBins(), 1);
  ReCalculateSource(Out.get(), Src.get());
  EXPECT_EQ(Ys(*Out), (std::vector<double>{10}));
}

TEST(HistogramFunction, CumulativeCounts)
{
  // Counts 2, 0, 3 over three bins of 0 .. 9.
  const auto Src = FunctionLine({0, 1, 7, 8, 9});
  auto* F = new THistogramFunction(nullptr);
  F->SetNumBins(3);
  F->SetCumulative(true);
  EXPECT_EQ(ComputeYs(F, Src.get()), (std::vector<double>{2, 2, 5}));
}

TEST(HistogramFunction, NullsWidenTheRangeButAreCountedOnlyWhenIncluded)
{
  const auto Src = FunctionLine({0, 1, 2, 3, 20});
  Src->SetNull(4);
  auto* Without = new THistogramFunction(nullptr);
  Without->SetNumBins(2);
  Without->SetIncludeNulls(false);
  auto* With = new THistogramFunction(nullptr);
  With->SetNumBins(2);
  // The range is 0 .. 20 either way.
  EXPECT_EQ(ComputeYs(Without, Src.get()), (std::vector<double>{4, 0}));
  EXPECT_EQ(ComputeYs(With, Src.get()), (std::vector<double>{4, 1}));
  EXPECT_EQ(ComputeXs(new THistogramFunction(nullptr), Src.get()).size(), 20u);
}

TEST(HistogramFunction, EmptySourceLeavesTheOutput)
{
  const auto Empty = FunctionLine({});
  auto Out = ScratchSeries();
  auto* F = new THistogramFunction(nullptr);
  Out->SetFunction(F);
  Out->AddXY(1, 1);
  F->AddPoints(Empty.get());
  EXPECT_EQ(Out->Count(), 1);
}
