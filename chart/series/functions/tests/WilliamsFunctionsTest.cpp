// Awesome oscillator, accelerator, alligator and gator on short sources,
// their bar colours and shifts.
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/special/VolumeSeries.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
std::unique_ptr<TCandleSeries> RisingBars(int Count)
{
  std::vector<std::array<double, 4>> B;
  for (int I = 0; I < Count; ++I)
    B.push_back({double(I), I + 1.0 + (I % 3), double(I) - (I % 2), I + 0.5});
  return FunctionBars(B, 100);
}
} // namespace

TEST(WilliamsFunctions, OscillatorsNeedThirtyFourBars)
{
  EXPECT_TRUE(ComputeYs(new TAOFunction(nullptr), RisingBars(33).get()).empty());
  EXPECT_EQ(ComputeXs(new TAOFunction(nullptr), RisingBars(34).get()), (std::vector<double>{133}));
  EXPECT_TRUE(ComputeYs(new TACFunction(nullptr), RisingBars(33).get()).empty());
  EXPECT_TRUE(ComputeYs(new TGatorFunction(nullptr), RisingBars(12).get()).empty());
}

TEST(WilliamsFunctions, SecondBarDecidesTheColourOfBoth)
{
  // Medians rise steadily: the oscillator grows, so both first bars are
  // green; a fall afterwards is red.
  std::vector<std::array<double, 4>> B;
  for (int I = 0; I < 36; ++I)
    B.push_back({1, 2.0 + I * I * 0.01, 1.0 + I * I * 0.01, 1});
  B.push_back({1, 2, 1, 1});
  const auto Bars = FunctionBars(B);
  auto* F = new TAOFunction(nullptr);
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(F, Bars.get());
  ASSERT_EQ(Out->Count(), 4);
  EXPECT_EQ(Out->ValueColor(0), clGreen);
  EXPECT_EQ(Out->ValueColor(1), clGreen);
  EXPECT_EQ(Out->ValueColor(3), clRed);
}

TEST(WilliamsFunctions, AlligatorShiftsInXUnitsAndTakesPlainValues)
{
  TFastLineSeries Src(nullptr);
  for (int I = 0; I < 13; ++I)
    Src.AddXY(45000 + I * 7, I);
  auto* F = new TAlligatorFunction(nullptr);
  const std::unique_ptr<TChartSeries> Jaw = ComputedSeries(F, &Src);
  ASSERT_EQ(Jaw->Count(), 1);
  // The first window's mean, 8 X units (days) after the 13th point.
  EXPECT_EQ(Jaw->XValue(0), 45000 + 12 * 7 + 8);
  EXPECT_EQ(Jaw->YValue(0), 6);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(F->Lips())->XValue(0), 45000 + 4 * 7 + 3);
  EXPECT_EQ(Jaw->SeriesColor(), clBlue);
}

// The oscillators draw green volume bars standing on zero, the gator's
// lower bars too; the alligator's teeth are red and its lips green.
TEST(WilliamsFunctions, SeriesLooks)
{
  const auto Bars = RisingBars(40);
  const struct {
    const char* Name;
    std::function<TZuzFunction*()> Make;
  } Cases[] = {
      {"awesome", [] { return new TAOFunction(nullptr); }},
      {"accelerator", [] { return new TACFunction(nullptr); }},
      {"gator", [] { return new TGatorFunction(nullptr); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TVolumeSeries Out(nullptr);
    Out.SetSeriesColor(clBlue);
    Out.SetYOrigin(5);
    TZuzFunction* F = K.Make();
    Out.SetFunction(F);
    ReCalculateSource(&Out, Bars.get());
    ASSERT_GT(Out.Count(), 0);
    EXPECT_EQ(Out.SeriesColor(), clGreen);
    EXPECT_TRUE(Out.UseYOrigin());
    EXPECT_EQ(Out.YOrigin(), 0);
    if (auto* G = dynamic_cast<TGatorFunction*>(F)) {
      ASSERT_GT(G->Bottom()->Count(), 0);
      EXPECT_EQ(G->Bottom()->SeriesColor(), clGreen);
      EXPECT_TRUE(G->Bottom()->UseYOrigin());
      EXPECT_EQ(G->Bottom()->YOrigin(), 0);
    }
  }
  TAlligatorFunction A(nullptr);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(A.Teeth())->SeriesColor(), clRed);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(A.Lips())->SeriesColor(), clGreen);
}
