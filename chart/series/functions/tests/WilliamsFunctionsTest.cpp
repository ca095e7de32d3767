// Awesome oscillator, accelerator, alligator and gator on short sources,
// their bar colours and shifts.
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/core/ChartLegend.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Drawn: each oscillator bar in red or green as it fell or rose, the
// alligator's jaw blue, teeth red and lips green.
TEST(WilliamsFunctions, BarsAndLinesDrawnInTheirColours)
{
  // Medians that rise, then fall, then rise again.
  std::vector<std::array<double, 4>> B;
  for (int I = 0; I < 60; ++I) {
    const double M = 50 + 20 * std::sin(I / 6.0);
    B.push_back({M, M + 1, M - 1, M});
  }
  const auto Bars = FunctionBars(B);
  TImageTChart C(400, 250);
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  auto* Out = new TVolumeSeries(&C);
  C.AddSeries(Out);
  Out->SetFunction(new TAOFunction(&C));
  Out->SetDataSource(Bars.get());
  C.Draw();
  ASSERT_GT(Out->Count(), 10);
  int Red = 0, Green = 0;
  for (int32_t I = 0; I < Out->Count(); ++I) {
    const int32_t Top = Out->CalcYPos(I), Zero = Out->CalcYPosValue(0);
    if (std::abs(Top - Zero) < 4)
      continue;
    SCOPED_TRACE(I);
    const TColor Want = Out->ValueColor(I);
    EXPECT_TRUE(Want == clRed || Want == clGreen);
    // The bar's line may fall between two pixels and blend with the
    // background: its hue is what tells.
    const TColor P = PixelOf(C.Image, Out->CalcXPos(I), (Top + Zero) / 2);
    const int R = P & 0xFF, G = (P >> 8) & 0xFF, Bl = (P >> 16) & 0xFF;
    if (Want == clRed)
      EXPECT_TRUE(R > G + 60 && R > Bl + 60) << std::hex << P;
    else
      EXPECT_TRUE(G > R + 40 && G > Bl + 40) << std::hex << P;
    (Want == clRed ? Red : Green)++;
  }
  EXPECT_GT(Red, 0);
  EXPECT_GT(Green, 0);

  TImageTChart L(400, 250);
  L.SetView3D(false);
  L.Legend()->SetVisible(false);
  auto* Jaw = new TFastLineSeries(&L);
  L.AddSeries(Jaw);
  Jaw->SetFunction(new TAlligatorFunction(&L));
  Jaw->SetDataSource(Bars.get());
  L.Draw();
  for (TColor Line : {clBlue, clRed, clGreen}) {
    SCOPED_TRACE(Line);
    EXPECT_GT(CountColor(L.Image, Line), 20);
  }
}

// The alligator's series moved to another chart: its teeth and lips go
// with it, and the first chart freed leaves them drawing in the second.
TEST(WilliamsFunctions, AlligatorLinesFollowTheirSeriesToAnotherChart)
{
  const auto Bars = RisingBars(30);
  auto A = std::make_unique<TImageTChart>(200, 150);
  TImageTChart B(200, 150);
  auto* Jaw = new TFastLineSeries(nullptr);
  A->AddSeries(Jaw);
  auto* F = new TAlligatorFunction(nullptr);
  Jaw->SetFunction(F);
  Jaw->SetDataSource(Bars.get());
  ASSERT_EQ(reinterpret_cast<TChartSeries*>(F->Teeth())->ParentChart(), A.get());
  Jaw->SetParentChart(&B);
  A.reset();
  ASSERT_NE(F->Teeth(), nullptr);
  ASSERT_NE(F->Lips(), nullptr);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(F->Teeth())->ParentChart(), &B);
  EXPECT_EQ(reinterpret_cast<TChartSeries*>(F->Lips())->ParentChart(), &B);
  delete Jaw;
}

// Each calculation hides the alligator's teeth and lips again: a line a
// program put in the legend or the file leaves both at the next change of
// the prices.
TEST(WilliamsFunctions, AlligatorHidesItsLinesAtEachCalculation)
{
  TImageTChart C(200, 150);
  auto* Bars = RisingBars(30).release();
  C.AddSeries(Bars);
  auto* Jaw = new TFastLineSeries(nullptr);
  C.AddSeries(Jaw);
  auto* F = new TAlligatorFunction(nullptr);
  Jaw->SetFunction(F);
  Jaw->SetDataSource(Bars);
  for (TChartSeries* Line : {static_cast<TChartSeries*>(F->Teeth()), static_cast<TChartSeries*>(F->Lips())}) {
    Line->SetShowInLegend(true);
    Line->SetShowInEditor(true);
    Line->DontSerialize = false;
  }
  Bars->AddOHLC(200, 30, 31, 29, 30);
  for (TChartSeries* Line : {static_cast<TChartSeries*>(F->Teeth()), static_cast<TChartSeries*>(F->Lips())}) {
    EXPECT_FALSE(Line->ShowInLegend());
    EXPECT_FALSE(Line->ShowInEditor());
    EXPECT_TRUE(Line->DontSerialize);
  }
}
