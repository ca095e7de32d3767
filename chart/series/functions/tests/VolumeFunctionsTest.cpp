// On-balance volume, close location value and money flow with volume
// series of other lengths.
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/series/functions/FunctionSupport.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(VolumeFunctions, OnBalanceVolumeStopsAtTheShorterSeries)
{
  const auto Bars = FunctionBars({{1, 2, 1, 2}, {2, 2, 1, 1}, {1, 1, 1, 1}, {1, 3, 1, 3}});
  const auto Volume = FunctionLine({10, 20, 30});
  auto* F = new TOBVFunction(nullptr);
  F->SetVolume(Volume.get());
  // The direction against the bar's own open; Close = Open subtracts.
  EXPECT_EQ(ComputeYs(F, Bars.get()), (std::vector<double>{10, -10, -40}));
  auto* None = new TOBVFunction(nullptr);
  EXPECT_TRUE(ComputeYs(None, Bars.get()).empty());
}

TEST(VolumeFunctions, CloseLocationValues)
{
  const auto Bars = FunctionBars({{1, 4, 0, 4}, {2, 2, 2, 2}, {3, 4, 0, 0}});
  const auto Volume = FunctionLine({10, 20});
  auto* Plain = new TCLVFunction(nullptr);
  Plain->SetAccumulate(false);
  EXPECT_EQ(ComputeYs(Plain, Bars.get()), (std::vector<double>{1, 1, -1}));
  auto* Weighted = new TCLVFunction(nullptr);
  Weighted->SetVolume(Volume.get());
  // Accumulated; the third bar has no volume.
  EXPECT_EQ(ComputeYs(Weighted, Bars.get()), (std::vector<double>{10, 30, 29}));
  // A source without prices leaves the output as it was.
  EXPECT_TRUE(ComputeYs(new TCLVFunction(nullptr), FunctionLine({1, 2}).get()).empty());
}

TEST(VolumeFunctions, MoneyFlowNeedsVolumeAndPriceBars)
{
  const auto Line = FunctionLine({1, 2});
  const auto Volume = FunctionLine({10, 20});
  EXPECT_TRUE(ComputeYs(new TMoneyFlowFunction(nullptr), Line.get()).empty());
  auto* F = new TMoneyFlowFunction(nullptr);
  F->SetVolume(Volume.get());
  EXPECT_THROW(ComputeYs(F, Line.get()), EInvalidCast);
}

TEST(VolumeFunctions, AFreedVolumeSeriesIsForgotten)
{
  auto Volume = FunctionLine({10, 20});
  TOBVFunction F(nullptr);
  F.SetVolume(Volume.get());
  Volume.reset();
  EXPECT_EQ(F.Volume(), nullptr);
}
