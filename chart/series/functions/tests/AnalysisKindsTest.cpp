// The gallery entries of the analysis kinds: their order among the
// financial series, captions and pages, their removal, and the previews
// the gallery makes of each function.
#include "chart/series/functions/AnalysisKinds.h"

#include "chart/core/tests/CoreTestSupport.h"

#include "chart/core/ZuzFunction.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/CountCumulative.h"
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/HistogramFunction.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {
// Lists the registry in its own order as "class;caption;page", so that one list comparison checks
// order, texts and duplicates together.
QStringList RegisteredKinds()
{
  QStringList R;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // An entry with a function class is named after it; the series class counts only for the plain
    // series kinds.
    const TClassInfo* C = T->FunctionClass ? T->FunctionClass : T->SeriesClass;
    R << QStringLiteral("%1;%2;%3").arg(C->ClassName(), T->Caption(), *T->GalleryPage);
  }
  return R;
}
} // namespace

// Compares the whole registry after registering, and again after unregistering, so an added, moved
// or renamed kind needs its line in the list here.
TEST(AnalysisKinds, RegisteredInTheOrderOfTheirUnits)
{
  // The registry is shared by the whole program. It is emptied first so that entries left by other
  // tests cannot get into the list, and again at the end for those that follow.
  FreeZuzTypeRegistries();
  RegisterZuzAnalysisKinds();
  // The second call must add nothing; a kind registered twice would show up as an extra line in
  // the comparison.
  RegisterZuzAnalysisKinds();
  const QStringList Expected = {
      "TOBVFunction;On Balance Volume;Financial",
      "TSARFunction;SAR;Financial",
      "TPointFigureSeries;Point & Figure;Financial",
      "TCandleSeries;Candle;Financial",
      "TVolumeSeries;Volume;Financial",
      "TDarvasSeries;Darvas;Financial",
      "TADXFunction;ADX;Financial",
      "TATRFunction;ATR;Financial",
      "TRSIFunction;R.S.I.;Financial",
      "TCompressFunction;Compression;Financial",
      "TMovingAverageFunction;Moving Average;Math",
      "TExpMovAveFunction;Exp.Moving Average;Math",
      "TExpAverageFunction;Exponential Average;Math",
      "TSmoothedMovAvgFunction;Smoothed Moving Average;Math",
      "TMomentumFunction;Momentum;Math",
      "TMomentumDivFunction;Momentum Division;Math",
      "TStdDeviationFunction;Standard Deviation;Stats",
      "TRMSFunction;Root Mean Square;Stats",
      "TSkewnessFunction;Skewness;Stats",
      "TKurtosisFunction;Kurtosis;Stats",
      "TMACDFunction;MACD;Financial",
      "TMoneyFlowFunction;Money Flow;Financial",
      "TRVIFunction;RVI;Financial",
      "TAOFunction;Awesome Oscillator;Financial",
      "TACFunction;Accelerator Decelerator;Financial",
      "TAlligatorFunction;Alligator;Financial",
      "TGatorFunction;Gator Oscillator;Financial",
      "TStochasticFunction;Stochastic;Financial",
      "TBollingerFunction;Bollinger bands;Financial",
      "TCrossPointsFunction;Cross Points;Extended",
      "TPerformanceFunction;Performance;Stats",
      "TVarianceFunction;Variance;Stats",
      "TPerimeterFunction;Perimeter;Extended",
      "TPercentChangeFunction;Percentage Change;Stats",
      "TSlopeFunction;Slope;Stats",
      "THistogramSeries;Histogram;Stats",
      "THorizHistogramSeries;Horizontal Histogram;Stats",
      "TCLVFunction;Close Location Value;Financial",
      "TPVOFunction;Volume Oscillator;Financial",
      "TCCIFunction;Commodity Channel Index;Financial",
      "TCentroidZuzFunction;Centroid;Stats",
      "TCurveFittingFunction;Curve Fitting;Extended",
      "TTrendFunction;Trend;Extended",
      "TExpTrendFunction;Exponential Trend;Extended",
      "TCorrelationFunction;Correlation;Extended",
      "TCountZuzFunction;Count;Standard",
      "TCumulative;Cumulative;Extended",
      "TDownSamplingFunction;Downsampling;Extended",
      "THistogramFunction;Histogram;Extended",
  };
  EXPECT_EQ(RegisteredKinds(), Expected) << RegisteredKinds().join(QLatin1Char('\n')).toStdString();

  UnRegisterZuzAnalysisKinds();
  // Four series kinds stay behind in their old order. The two histogram series go with the
  // functions although they are series kinds as well.
  EXPECT_EQ(RegisteredKinds(),
            (QStringList{"TPointFigureSeries;Point & Figure;Financial", "TCandleSeries;Candle;Financial",
                         "TVolumeSeries;Volume;Financial", "TDarvasSeries;Darvas;Financial"}));
  FreeZuzTypeRegistries();
}

// Walks the registry instead of a fixed list, so a newly registered function is covered without a
// change here.
TEST(AnalysisKinds, EachFunctionPreviewsOnSampleCandles)
{
  FreeZuzTypeRegistries();
  RegisterZuzAnalysisKinds();
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // Entries without a function class are plain series kinds, which have no function to preview.
    if (!T->FunctionClass)
      continue;
    SCOPED_TRACE(T->FunctionClass->ClassName().toStdString());
    TImageTChart C(240, 160);
    // Seeded again for each kind, so every function sees the same candles whatever ran before it.
    ZuzSeedSampleValues(61);
    auto* Candles = new TCandleSeries(&C);
    // The order matters: the candles come first as the sample data, and the line added after them
    // is the second series that a preview can draw in.
    C.AddSeries(Candles);
    Candles->FillSampleValues(40);
    C.AddSeries(new TFastLineSeries(&C));
    // Built through the class registry, as only the class record is known here. The cast gives
    // null if the registered class is not a function.
    auto* F = dynamic_cast<TZuzFunction*>(T->FunctionClass->CreateComponent(nullptr));
    ASSERT_NE(F, nullptr);
    F->PrepareForGallery(&C);
    // An assertion, not an expectation, because the lines below go through this pointer.
    ASSERT_NE(F->ParentSeries(), nullptr);
    EXPECT_EQ(F->ParentSeries()->ParentChart(), &C);
    EXPECT_GT(F->ParentSeries()->Count(), 0);
    // Nothing is compared after the drawing; the preview only has to get through it.
    C.Draw();
  }
  FreeZuzTypeRegistries();
}

// The financial previews: the oscillators and the compression free the
// sample's second series and draw in a new series of their own kind, CCI
// and RVI draw in that second series as every function does; on the right axis, the
// axes splitting the chart's height where each preview says, and inner
// series share the function series' vertical axis.
TEST(AnalysisKinds, FinancialPreviewsSplitTheAxes)
{
  // A null SeriesClass means the second series is kept and drawn in. A null Inner becomes an empty
  // std::function, which the loop tests before calling.
  const struct {
    const char* Name;
    std::function<TZuzFunction*()> Make;
    const char* SeriesClass; // nullptr: the sample's second series
    double Split;
    std::function<const TChartSeries*(TZuzFunction*)> Inner;
  } Cases[] = {
      {"awesome oscillator", [] { return new TAOFunction(nullptr); }, "TVolumeSeries", 70, nullptr},
      {"accelerator", [] { return new TACFunction(nullptr); }, "TVolumeSeries", 70, nullptr},
      {"gator", [] { return new TGatorFunction(nullptr); }, "TVolumeSeries", 70,
       [](TZuzFunction* F) {
         return reinterpret_cast<const TChartSeries*>(static_cast<TGatorFunction*>(F)->Bottom());
       }},
      {"CCI", [] { return new TCCIFunction(nullptr); }, nullptr, 70, nullptr},
      {"RVI", [] { return new TRVIFunction(nullptr); }, nullptr, 70,
       [](TZuzFunction* F) { return reinterpret_cast<const TChartSeries*>(static_cast<TRVIFunction*>(F)->Signal()); }},
      {"compression", [] { return new TCompressFunction(nullptr); }, "TCandleSeries", 50, nullptr},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(240, 160);
    ZuzSeedSampleValues(61);
    auto* Candles = new TCandleSeries(&C);
    C.AddSeries(Candles);
    Candles->FillSampleValues(40);
    auto* Second = new TFastLineSeries(&C);
    // The name marks the sample's second series, so that its removal can be checked after the
    // object itself is gone.
    Second->SetName(QStringLiteral("SampleSecond"));
    C.AddSeries(Second);
    TZuzFunction* F = K.Make();
    F->PrepareForGallery(&C);
    TChartSeries* S = F->ParentSeries();
    ASSERT_NE(S, nullptr);
    // The candles must keep their first place even when the preview replaces the other series.
    EXPECT_EQ(C.GetSeries(0), Candles);
    if (K.SeriesClass) {
      // By name: the new series may take the freed one's address.
      for (int32_t I = 0; I < C.SeriesCount(); ++I)
        EXPECT_NE(C.GetSeries(I)->Name(), QStringLiteral("SampleSecond"));
      EXPECT_EQ(S->ClassName(), QString::fromLatin1(K.SeriesClass));
      // Made as the editor makes series: named after the chart's others.
      EXPECT_TRUE(S->Name().startsWith(QStringLiteral("Series"))) << S->Name().toStdString();
    } else {
      // Comparing addresses is sound in this branch, as the second series is expected to be still
      // there.
      EXPECT_EQ(S, Second);
    }
    // Asserted first because the next line reads element 0.
    ASSERT_EQ(S->DataSources().size(), 1U);
    EXPECT_EQ(S->DataSources()[0], Candles);
    EXPECT_EQ(S->VertAxis(), aRightAxis);
    // Positions are percentages of the chart's height. With 70 the candles' axis ends at 70 and
    // the function's axis starts there, which leaves it the remaining 30 without overlap.
    EXPECT_EQ(C.LeftAxis()->EndPosition(), K.Split);
    EXPECT_EQ(C.RightAxis()->StartPosition(), K.Split);
    if (K.Inner) {
      // An inner series on another axis would be drawn to a different scale than the main one.
      ASSERT_NE(K.Inner(F), nullptr);
      EXPECT_EQ(K.Inner(F)->VertAxis(), aRightAxis);
    }
  }
}

// The units of one function each: the gallery shows two sample series for
// the count and the cumulative function and one for the down-sampling and
// the histogram; each previews its output on the right axis. The
// down-sampling splits the chart's height in two, fills its source with
// 2000 points and titles both vertical axes with their point counts.
TEST(AnalysisKinds, OneFunctionUnitsPreviewOnTheRightAxis)
{
  FreeZuzTypeRegistries();
  RegisterZuzAnalysisKinds();
  const struct {
    const char* ClassName;
    int32_t GallerySeries;
  } Registered[] = {
      {"TCountZuzFunction", 2}, {"TCumulative", 2}, {"TDownSamplingFunction", 1}, {"THistogramFunction", 1}};
  for (const auto& K : Registered) {
    SCOPED_TRACE(K.ClassName);
    // Stays null when no entry has the class name, which the assertion after the loop reports
    // before the entry is used.
    const TZuzSeriesType* Found = nullptr;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
      if (const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
          T->FunctionClass && T->FunctionClass->ClassName() == QLatin1String(K.ClassName))
        Found = T;
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->NumGallerySeries, K.GallerySeries);
  }
  // The registry is needed only for the check above; the previews below make their functions
  // directly.
  FreeZuzTypeRegistries();

  const struct {
    const char* Name;
    std::function<TZuzFunction*()> Make;
  } Cases[] = {
      {"count", [] { return new TCountZuzFunction(nullptr); }},
      {"cumulative", [] { return new TCumulative(nullptr); }},
      {"histogram", [] { return new THistogramFunction(nullptr); }},
      {"down-sampling", [] { return new TDownSamplingFunction(nullptr); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(240, 160);
    ZuzSeedSampleValues(61);
    auto* Data = new TFastLineSeries(&C);
    C.AddSeries(Data);
    // Only 25 points, so the 2000 expected further down can come only from the down-sampling
    // preview filling the series anew.
    Data->FillSampleValues(25);
    auto* Second = new TFastLineSeries(&C);
    C.AddSeries(Second);
    TZuzFunction* F = K.Make();
    F->PrepareForGallery(&C);
    // These previews keep the sample's second series, unlike those of the oscillators and the
    // compression.
    ASSERT_EQ(F->ParentSeries(), Second);
    EXPECT_EQ(Second->VertAxis(), aRightAxis);
    EXPECT_EQ(Data->VertAxis(), aLeftAxis);
    EXPECT_GT(Second->Count(), 0);
    // Only the down-sampling preview changes the layout and the titles; the other three go to the
    // else branch.
    if (dynamic_cast<TDownSamplingFunction*>(F)) {
      EXPECT_EQ(C.RightAxis()->StartPosition(), 50);
      EXPECT_EQ(C.LeftAxis()->EndPosition(), 50);
      EXPECT_EQ(Data->Count(), 2000);
      EXPECT_EQ(C.LeftAxis()->Title()->Caption(), QStringLiteral("2000 Points"));
      // The result must have fewer points than its source. The title is compared with the actual
      // count, so it has to be written after the function has computed its output.
      EXPECT_LT(Second->Count(), 2000);
      EXPECT_EQ(C.RightAxis()->Title()->Caption(), QString::number(Second->Count()) + QStringLiteral(" Points"));
    } else {
      // The other previews move only the series to the right axis: that axis still starts at 0 and
      // the left one has no title.
      EXPECT_EQ(C.RightAxis()->StartPosition(), 0);
      EXPECT_EQ(C.LeftAxis()->Title()->Caption(), QString());
    }
  }
}
