/*
 * Builds line and candle series without a chart as function input, runs a function over them and
 * returns the computed X or Y values. The computed series is freed inside each compute call, so
 * callers receive copies. A function object serves for one such call, because the series takes it
 * over. A whole chart can also be written to bytes in memory for comparison.
 */
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/series/functions/FunctionSupport.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

std::unique_ptr<TFastLineSeries> FunctionLine(std::initializer_list<double> Values)
{
  auto S = std::make_unique<TFastLineSeries>(nullptr);
  double X = 0;
  for (double V : Values)
    S->AddXY(X++, V);
  return S;
}

std::unique_ptr<TCandleSeries> FunctionBars(const std::vector<std::array<double, 4>>& OHLC, double FirstDate)
{
  auto S = std::make_unique<TCandleSeries>(nullptr);
  double D = FirstDate;
  for (const auto& B : OHLC)
    S->AddOHLC(D++, B[0], B[1], B[2], B[3]);
  return S;
}

std::vector<double> ComputeYs(TZuzFunction* F, TChartSeries* Source)
{
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(F, Source);
  return Ys(*Out);
}

std::vector<double> ComputeXs(TZuzFunction* F, TChartSeries* Source)
{
  const std::unique_ptr<TChartSeries> Out = ComputedSeries(F, Source);
  std::vector<double> R;
  for (int32_t I = 0; I < Out->Count(); ++I)
    R.push_back(Out->XValue(I));
  return R;
}

QByteArray WriteFunctionChart(TCustomChart& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}
