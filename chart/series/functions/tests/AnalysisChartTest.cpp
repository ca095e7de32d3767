// Golden pictures of a fitted curve, a trend line and a histogram over
// the same scattered points, on both canvases.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/HistogramFunction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// 60 points round a wave, with a fixed generator's noise.
TPointSeries* AddScatter(TCustomAxisPanel& C)
{
  auto* S = Add<TPointSeries>(C);
  S->SetSeriesColor(clSilver);
  S->Pointer()->SetSize(2);
  // The golden pictures depend on this seed, the two constants and the number of points. The
  // unsigned product wraps at 32 bits, so the sequence is the same on every platform.
  uint32_t Seed = 62;
  for (int32_t I = 0; I < 60; ++I) {
    Seed = Seed * 1664525u + 1013904223u;
    // The top 16 bits, 0 to 65535, become -0.5 to just under 0.5, so the noise moves a point by at
    // most 7.
    const double Noise = double(Seed >> 16) / 65536.0 - 0.5;
    S->AddXY(I, 50 + 30 * std::sin(I / 12.0) + I * 0.4 + 14 * Noise);
  }
  return S;
}

// Makes Output the red result of an F computed over Source. The function is returned with its
// source already attached, and callers make their settings on it afterwards.
template <class F>
F* AddComputed(TCustomAxisPanel& C, TChartSeries* Output, TChartSeries* Source)
{
  (void)C;
  auto* Fn = new F(nullptr);
  Output->SetSeriesColor(clRed);
  Output->SetFunction(Fn);
  Output->SetDataSource(Source);
  return Fn;
}
} // namespace

TEST(AnalysisChart, GoldenImagesOfAFitATrendAndAHistogram)
{
  const TGoldenChartCase Cases[] = {
      {"fit_curve", false, 240, 160,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         TPointSeries* Src = AddScatter(C);
         auto* Line = Add<TLineSeries>(C);
         auto* F = AddComputed<TCurveFittingFunction>(C, Line, Src);
         // The argument counts coefficients, as FittingDump uses it, so 4 asks for a cubic.
         F->SetPolyDegree(4);
         F->SetFactor(3);
       }},
      {"trend_line", false, 240, 160,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         TPointSeries* Src = AddScatter(C);
         AddComputed<TTrendFunction>(C, Add<TLineSeries>(C), Src);
       }},
      {"histogram_function", false, 240, 160,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         TPointSeries* Src = AddScatter(C);
         // Hides the scatter, leaving only the bars in the picture; the points still serve as the
         // histogram's source.
         Src->SetActive(false);
         auto* Bars = Add<TBarSeries>(C);
         Bars->Marks()->SetVisible(false);
         auto* H = AddComputed<THistogramFunction>(C, Bars, Src);
         H->SetNumBins(12);
       }},
  };
  for (const TGoldenChartCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    CheckChartGoldens(K);
  }
}
