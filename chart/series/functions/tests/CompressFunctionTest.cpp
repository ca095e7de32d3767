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

// A bar carries the label and date of its group's last point; the date
// handler's date is used for grouping and for a bar's first date, which
// only a one-point group keeps. The summed volume sits at the X of its
// group's last volume point.
TEST(CompressFunction, LabelsDatesAndVolumePlaces)
{
  const auto Src = FunctionBars({{1, 4, 1, 2}, {2, 5, 2, 3}, {3, 6, 0, 5}, {5, 7, 3, 4}, {4, 8, 4, 6}}, 10);
  const char* Labels[] = {"a", "b", "c", "d", "e"};
  for (int32_t I = 0; I < 5; ++I)
    Src->SetXLabel(I, QString::fromLatin1(Labels[I]));
  TVolumeSeries Volume(nullptr), Summed(nullptr);
  for (double V : {10.0, 20.0, 30.0, 40.0, 50.0})
    Volume.AddXY(10.5 + Volume.Count(), V);
  TCandleSeries Dest(nullptr);
  TCompressFunction F(nullptr);
  F.SetCompress(ocYear);
  // Points 0-2 fall in one year, 3 alone in the next, 4 in a third.
  const int Years[] = {2001, 2001, 2001, 2002, 2003};
  F.OnGetDate = [&](TCompressFunction*, TChartSeries*, int32_t I, TDateTime& D) {
    D = EncodeDate(static_cast<uint16_t>(Years[I]), 6, 1);
  };
  F.CompressSeries(Src.get(), &Dest, &Summed, &Volume);
  ASSERT_EQ(Dest.Count(), 3);
  EXPECT_EQ(Dest.XLabel(0), QStringLiteral("c"));
  EXPECT_EQ(Dest.XLabel(1), QStringLiteral("d"));
  EXPECT_EQ(Dest.XLabel(2), QStringLiteral("e"));
  // The merged bar ends at its last point's own X; the single ones keep
  // the handler's dates.
  EXPECT_EQ(Dest.DateValues()->GetValue(0), 12);
  EXPECT_EQ(Dest.DateValues()->GetValue(1), EncodeDate(2002, 6, 1));
  EXPECT_EQ(Dest.DateValues()->GetValue(2), EncodeDate(2003, 6, 1));
  EXPECT_EQ(Dest.OpenValues()->GetValue(0), 1);
  EXPECT_EQ(Dest.HighValues()->GetValue(0), 6);
  EXPECT_EQ(Dest.LowValues()->GetValue(0), 0);
  EXPECT_EQ(Dest.CloseValues()->GetValue(0), 5);
  EXPECT_EQ(Ys(Summed), (std::vector<double>{60, 40, 50}));
  // A new volume bar starts at the price point's X, a merged one moves to
  // the volume point's X.
  EXPECT_EQ(Xs(Summed), (std::vector<double>{12.5, 13, 14}));
}

// Each calendar key of the date and time: three points whose keys are
// a, b, b give two bars; a key taken from a larger unit would merge the
// first two, one from a smaller unit would split the last two. Times are
// built as a logger does, minutes as fractions of a day.
TEST(CompressFunction, EveryCalendarKey)
{
  const TDateTime Day = EncodeDate(2025, 3, 10);
  const auto At = [Day](double H, double M, double S = 0) { return Day + (H * 3600 + M * 60 + S) / 86400; };
  const struct {
    const char* Name;
    TCompressionPeriod Period;
    TDateTime A, B, C;
  } Cases[] = {
      {"two months", ocBiMonth, EncodeDate(2025, 2, 27), EncodeDate(2025, 3, 1), EncodeDate(2025, 4, 30)},
      {"year", ocYear, EncodeDate(2024, 12, 31), EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)},
      {"second", ocSecond, At(10, 0, 0.5), At(10, 0, 1), At(10, 0, 1.75)},
      {"ten seconds", ocTenSecond, At(10, 0, 9), At(10, 0, 10), At(10, 0, 19)},
      {"minute: the hour is not part of the key", ocMinute, At(10, 0, 59), At(10, 1), At(11, 1, 30)},
      {"two minutes", ocTwoMinutes, At(10, 1), At(10, 2), At(10, 3)},
      {"five minutes", ocFiveMinutes, At(10, 4), At(10, 5), At(10, 9)},
      {"ten minutes", ocTenMinutes, At(10, 9), At(10, 10), At(10, 19)},
      {"fifteen minutes", ocFifteenMinutes, At(10, 14), At(10, 15), At(10, 29)},
      {"twenty minutes", ocTwentyMinutes, At(10, 19), At(10, 20), At(10, 39)},
      {"half hour", ocHalfHour, At(10, 29), At(10, 30), At(10, 59)},
      {"two hours", ocTwoHours, At(1, 59), At(2, 0), At(3, 59)},
      {"three hours", ocThreeHour, At(2, 59), At(3, 0), At(5, 59)},
      {"six hours", ocSixHour, At(5, 59), At(6, 0), At(11, 59)},
      {"twelve hours", ocTwelveHour, At(11, 59), At(12, 0), At(23, 59)},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TFastLineSeries Src(nullptr);
    Src.AddXY(K.A, 5);
    Src.AddXY(K.B, 7);
    Src.AddXY(K.C, 6);
    TCandleSeries Dest(nullptr);
    TCompressFunction F(nullptr);
    F.SetCompress(K.Period);
    F.CompressSeries(&Src, &Dest);
    ASSERT_EQ(Dest.Count(), 2);
    EXPECT_EQ(Dest.CloseValues()->GetValue(0), 5);
    EXPECT_EQ(Dest.OpenValues()->GetValue(1), 7);
    EXPECT_EQ(Dest.CloseValues()->GetValue(1), 6);
  }
}
