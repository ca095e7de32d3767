// Calendar and point-count grouping of the compression.
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/special/VolumeSeries.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

TEST(CompressFunction, CalendarGroups)
{
  const TDateTime Wednesday = EncodeDate(2025, 1, 1);
  const struct {
    const char* Name;
    TCompressionPeriod Period;
    std::vector<TDateTime> Dates;
    size_t Groups;
  } Cases[] = {
      {"Wednesday to next Tuesday: two weeks",
       ocWeek,
       {Wednesday, Wednesday + 1, Wednesday + 2, Wednesday + 3, Wednesday + 4, Wednesday + 5, Wednesday + 6},
       2},
      {"a Monday and a Tuesday weeks later: one bar", ocWeek, {Wednesday + 5, Wednesday + 20}, 1},
      {"January and the next January merge", ocMonth, {Wednesday, Wednesday + 366}, 1},
      {"January then February", ocMonth, {Wednesday, Wednesday + 31}, 2},
      {"days", ocDay, {Wednesday, Wednesday + 0.5, Wednesday + 1}, 2},
      {"quarters", ocQuarter, {Wednesday, Wednesday + 40, Wednesday + 100}, 2},
      {"hours", ocHour, {Wednesday, Wednesday + 1 / 48.0, Wednesday + 1 / 24.0}, 2},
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
}

TEST(CompressFunction, PointGroupsAndAShortVolumeSeries)
{
  const auto Src = FunctionLine({4, 7, 2, 5, 9});
  TCandleSeries Dest(nullptr);
  TVolumeSeries Volume(nullptr), Summed(nullptr);
  for (double V : {10.0, 20.0, 30.0, 40.0})
    Volume.AddXY(Volume.Count(), V);
  TCompressFunction F(nullptr);
  F.InternalSetPeriod(3);
  F.CompressSeries(Src.get(), &Dest, &Summed, &Volume);
  ASSERT_EQ(Dest.Count(), 2);
  // A line source gives bars of its values: open of the first, close of
  // the last, extremes over the group.
  EXPECT_EQ(Dest.OpenValues()->GetValue(0), 4);
  EXPECT_EQ(Dest.HighValues()->GetValue(0), 7);
  EXPECT_EQ(Dest.LowValues()->GetValue(0), 2);
  EXPECT_EQ(Dest.CloseValues()->GetValue(0), 2);
  EXPECT_EQ(Dest.DateValues()->GetValue(1), 4);
  // The fifth point has no volume.
  EXPECT_EQ(Ys(Summed), (std::vector<double>{60, 40}));
}

TEST(CompressFunction, DateHandlerAndAnOutputThatIsNoPriceSeries)
{
  const auto Src = FunctionLine({1, 2, 3, 4});
  TCandleSeries Dest(nullptr);
  auto* F = new TCompressFunction(nullptr);
  Dest.SetFunction(F);
  F->SetCompress(ocYear);
  // Every point its own year: four bars.
  F->OnGetDate = [](TCompressFunction*, TChartSeries*, int32_t I, TDateTime& D) { D = EncodeDate(2000 + I, 1, 1); };
  ReCalculateSource(&Dest, Src.get());
  EXPECT_EQ(Dest.Count(), 4);
  EXPECT_TRUE(ComputeYs(new TCompressFunction(nullptr), Src.get()).empty());
}
