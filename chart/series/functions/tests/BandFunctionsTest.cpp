// Bollinger bands, commodity channel index and relative vigour index at
// their edges.
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/core/SeriesCreation.h"
#include "chart/series/LineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

TEST(BollingerBands, PeriodsAndDeviations)
{
  const auto Src = FunctionLine({1, 3, 2, 5, 4, 6, 5, 8, 7, 9});
  const struct {
    const char* Name;
    double Period, Deviation;
    std::vector<double> Xs;
  } Cases[] = {
      {"period 10 on 10 points: one band point at the 10th X", 10, 2, {9}},
      {"a period that rounds to 0: nothing", 0.3, 2, {}},
      {"deviation 0: the bands are the average", 8, 0, {7, 8, 9}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    for (bool Exponential : {false, true}) {
      auto* F = WithPeriod<TBollingerFunction>(K.Period);
      F->SetDeviation(K.Deviation);
      F->SetExponential(Exponential);
      const std::unique_ptr<TChartSeries> Upper = ComputedSeries(F, Src.get());
      EXPECT_EQ(Xs(*Upper), K.Xs);
      EXPECT_EQ(Xs(*F->LowerBand()), K.Xs);
      if (K.Deviation == 0) {
        EXPECT_EQ(Ys(*Upper), Ys(*F->LowerBand()));
      } else if (!K.Xs.empty()) {
        EXPECT_GT(Upper->YValue(0), F->LowerBand()->YValue(0));
      }
    }
  }
}

TEST(CCIFunction, NoDeviationNoPointAndConstantZeroCountsAsOne)
{
  const auto Flat = FunctionLine({3, 3, 3, 3});
  EXPECT_TRUE(ComputeYs(WithPeriod<TCCIFunction>(2), Flat.get()).empty());
  const auto Src = FunctionLine({1, 3, 2, 6});
  auto* Zero = WithPeriod<TCCIFunction>(2);
  Zero->SetConstant(0);
  // Window (1, 3): mean 2, mean deviation 1: (3 - 2) / 1.
  EXPECT_EQ(ComputeYs(Zero, Src.get()), (std::vector<double>{1, -1, 1}));
  auto* Default = WithPeriod<TCCIFunction>(2);
  EXPECT_NEAR(ComputeYs(Default, Src.get()).front(), 1 / 0.015, 1e-9);
}

TEST(RVIFunction, PeriodOneNothingAndFlatBarsZero)
{
  const auto Bars = FunctionBars({{1, 3, 1, 3}, {2, 2, 2, 2}, {3, 4, 2, 2}, {2, 4, 2, 4}});
  EXPECT_TRUE(ComputeYs(WithPeriod<TRVIFunction>(1), Bars.get()).empty());
  auto* F = WithPeriod<TRVIFunction>(2);
  // Raw values 1, 0 (flat), -0.5, 1; their 2-point means.
  EXPECT_EQ(ComputeYs(F, Bars.get()), (std::vector<double>{0.5, -0.25, 0.25}));
  auto* G = WithPeriod<TRVIFunction>(2);
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(G, Bars.get());
  EXPECT_EQ(Ys(*reinterpret_cast<TChartSeries*>(G->Signal())), (std::vector<double>{0.375}));
}

// The lower band follows the upper one's colour, and its pen when both are
// lines of one class; a band of another class keeps its own pen, through
// a clone of the series too.
TEST(BollingerBands, LowerBandTakesTheColourAndPenOfTheUpperOne)
{
  TImageTChart Chart;
  auto* Src = new TFastLineSeries(&Chart);
  Chart.AddSeries(Src);
  for (double V : {1, 3, 2, 5, 4, 6, 5, 8, 7, 9, 4, 2})
    Src->Add(V);

  auto* Same = new TFastLineSeries(&Chart);
  Chart.AddSeries(Same);
  auto* F = new TBollingerFunction(&Chart);
  F->LowBandPen()->SetWidth(5);
  Same->SetSeriesColor(clMaroon);
  Same->Pen()->SetWidth(3);
  Same->Pen()->SetStyle(psDot);
  Same->SetFunction(F);
  Same->SetDataSource(Src);
  ASSERT_GT(F->LowerBand()->Count(), 0);
  EXPECT_EQ(F->LowerBand()->SeriesColor(), clMaroon);
  EXPECT_EQ(F->LowBandPen()->Width(), 3);
  EXPECT_EQ(F->LowBandPen()->Style(), psDot);

  auto* Other = new TLineSeries(&Chart);
  Chart.AddSeries(Other);
  auto* G = new TBollingerFunction(&Chart);
  G->LowBandPen()->SetWidth(4);
  G->LowBandPen()->SetStyle(psDash);
  Other->Pen()->SetWidth(2);
  Other->SetFunction(G);
  Other->SetDataSource(Src);
  ASSERT_GT(G->LowerBand()->Count(), 0);
  EXPECT_EQ(G->LowBandPen()->Width(), 4);
  TChartSeries* Copy = CloneChartSeries(Other);
  auto* H = dynamic_cast<TBollingerFunction*>(Copy->FunctionType());
  ASSERT_TRUE(H);
  EXPECT_EQ(H->LowBandPen()->Width(), 4);
  EXPECT_EQ(H->LowBandPen()->Style(), psDash);
}

// With the series' ValueSource naming a price list, the average and the
// deviation both read that list: the bands of the highs of price bars are
// those of a line through the same highs.
TEST(BollingerBands, ValueSourceNamesTheListMeasured)
{
  const auto Bars = FunctionBars(
      {{5, 9, 4, 6}, {6, 8, 5, 7}, {7, 12, 6, 6}, {6, 10, 5, 9}, {9, 11, 8, 8}, {8, 15, 7, 14}, {14, 14, 10, 11}});
  const auto Highs = FunctionLine({9, 8, 12, 10, 11, 15, 14});
  for (bool Exponential : {true, false}) {
    SCOPED_TRACE(Exponential ? "exponential" : "simple");
    TFastLineSeries FromBars(nullptr), FromLine(nullptr);
    auto* F = WithPeriod<TBollingerFunction>(3);
    auto* G = WithPeriod<TBollingerFunction>(3);
    F->SetExponential(Exponential);
    G->SetExponential(Exponential);
    FromBars.MandatoryValueList->SetValueSource(QStringLiteral("High"));
    FromBars.SetFunction(F);
    FromLine.SetFunction(G);
    ReCalculateSource(&FromBars, Bars.get());
    ReCalculateSource(&FromLine, Highs.get());
    ASSERT_EQ(FromLine.Count(), 5);
    EXPECT_EQ(Ys(FromBars), Ys(FromLine));
    EXPECT_EQ(Ys(*F->LowerBand()), Ys(*G->LowerBand()));
  }
}

// The constant is written to a chart file only when it is not 0.015.
TEST(CCIFunction, ConstantStoredOnlyWhenNotTheDefault)
{
  for (double Constant : {0.015, 0.0, 0.02}) {
    SCOPED_TRACE(Constant);
    TImageTChart Chart;
    auto* S = new TFastLineSeries(&Chart);
    S->SetName(QStringLiteral("Index"));
    Chart.AddSeries(S);
    auto* F = new TCCIFunction(&Chart);
    F->SetName(QStringLiteral("IndexFunction"));
    F->SetConstant(Constant);
    S->SetFunction(F);
    TBytesStream Out;
    WriteComponentToStream(Out, &Chart);
    EXPECT_EQ(Out.Bytes().contains("Constant"), Constant != 0.015);
  }
}
