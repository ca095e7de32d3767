// Computes every function of the library on a fixed OHLC and volume data
// set and prints "name,x,y" lines, for the independent check beside it.
#include "chart/core/ChartValueList.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/check/DumpInput.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Prints one line per point in index order; %.17g gives enough digits for the reader to get back
// the same double. Run uses it for the output series and the Extra callbacks for inner series. S
// must not be null.
void Print(const char* Name, const TChartSeries* S)
{
  for (int32_t I = 0; I < S->Count(); ++I)
    std::printf("%s,%.17g,%.17g\n", Name, S->XValue(I), S->YValue(I));
}

// Takes X from S and the value from L at the same index, so L must hold at least S->Count()
// values. This is how prices other than YValue get out of a candle series.
void PrintList(const char* Name, const TChartSeries* S, const TChartValueList* L)
{
  for (int32_t I = 0; I < S->Count(); ++I)
    std::printf("%s,%.17g,%.17g\n", Name, S->XValue(I), L->GetValue(I));
}

// Runs F over Source into a new line series, prints it, and lets Extra
// print the function's inner series.
template <class F>
void Run(const char* Name, TChartSeries* Source, const std::function<void(F*)>& Setup = {},
         const std::function<void(F*)>& Extra = {})
{
  // Out lives until Run returns, so Extra can still reach the function and its inner series after
  // the calculation.
  auto Out = std::make_unique<TFastLineSeries>(nullptr);
  auto* Fn = new F(nullptr);
  Out->SetFunction(Fn);
  // Settings must be in place before the recalculation below, since the values printed are the
  // ones it leaves in Out.
  if (Setup)
    Setup(Fn);
  ReCalculateSource(Out.get(), Source);
  Print(Name, Out.get());
  // Inner series are printed last, after the calculation, so their lines follow those of the main
  // series.
  if (Extra)
    Extra(Fn);
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  QFile File;
  // This also sets the library's texts, so it stays ahead of the first series made below. Exit
  // code 2 covers both a missing argument and an unreadable file.
  if (!OpenDumpInput(argc, argv, "ohlcv.csv", File))
    return 2;
  TCandleSeries Candles(nullptr);
  TVolumeSeries Volume(nullptr);
  QTextStream In(&File);
  // The first line is dropped as a column header; a file without one would lose its first bar.
  In.readLine();
  while (!In.atEnd()) {
    const QStringList F = In.readLine().split(QLatin1Char(','));
    // A blank line splits into one empty field and is skipped here, as is any row short of six
    // columns.
    if (F.size() < 6)
      continue;
    const double D = F[0].toDouble();
    Candles.AddOHLC(D, F[1].toDouble(), F[2].toDouble(), F[3].toDouble(), F[4].toDouble());
    Volume.AddXY(D, F[5].toDouble());
  }
  TChartSeries* S = &Candles;
  using Opt = std::function<void(TZuzFunction*)>;
  (void)sizeof(Opt);

  // The lambdas take auto*, so each is compiled for the concrete class named in Run and can call
  // setters that TZuzFunction itself need not have.
  Run<TMovingAverageFunction>("ma10", S, [](auto* F) { F->SetPeriod(10); });
  Run<TMovingAverageFunction>("ma_wi5", S, [](auto* F) {
    F->SetPeriod(5);
    F->SetWeightedIndex(true);
  });
  Run<TMovingAverageFunction>("ma_wx5", S, [](auto* F) {
    F->SetPeriod(5);
    F->SetWeighted(true);
  });
  // Nothing here sets the 10 of the name; without a Setup the run shows the class's own defaults,
  // so a changed default changes these lines.
  Run<TExpMovAveFunction>("ema10", S);
  Run<TExpAverageFunction>("expavg", S, [](auto* F) { F->SetWeight(0.3); });
  Run<TSmoothedMovAvgFunction>("smma10", S, [](auto* F) { F->SetPeriod(10); });
  Run<TMomentumFunction>("mom5", S, [](auto* F) { F->SetPeriod(5); });
  Run<TMomentumDivFunction>("momdiv5", S, [](auto* F) { F->SetPeriod(5); });
  Run<TPerformanceFunction>("perf", S);
  Run<TPercentChangeFunction>("pct", S);
  Run<TSlopeFunction>("slope", S);
  Run<TRMSFunction>("rms5", S, [](auto* F) { F->SetPeriod(5); });
  Run<TStdDeviationFunction>("std5", S, [](auto* F) { F->SetPeriod(5); });
  // Differs from std5 only in the Complete flag, so the two outputs can be compared point by
  // point.
  Run<TStdDeviationFunction>("stdp5", S, [](auto* F) {
    F->SetPeriod(5);
    F->SetComplete(true);
  });
  Run<TVarianceFunction>("var5", S, [](auto* F) { F->SetPeriod(5); });
  Run<TSkewnessFunction>("skew", S);
  Run<TKurtosisFunction>("kurt", S);
  Run<TRSIFunction>("rsi_oc", S, [](auto* F) { F->SetPeriod(14); });
  Run<TRSIFunction>("rsi_c", S, [](auto* F) {
    F->SetPeriod(14);
    F->SetStyle(rsiClose);
  });
  Run<TStochasticFunction>("stoch14", S, [](auto* F) { F->SetPeriod(14); });
  // The empty braces make an empty Setup, which Run skips, and put the lambda in the Extra
  // position.
  Run<TMACDFunction>("macd", S, {}, [](auto* F) {
    Print("macd_signal", reinterpret_cast<const TChartSeries*>(F->SignalSeries()));
    Print("macd_hist", reinterpret_cast<const TChartSeries*>(F->HistogramSeries()));
  });
  // The one run here whose source is the volume series instead of the candles.
  Run<TPVOFunction>("pvo", &Volume);
  Run<TSARFunction>("sar", S);
  Run<TADXFunction>("adx", S, {}, [](auto* F) {
    Print("di_up", reinterpret_cast<const TChartSeries*>(F->UpLine()));
    Print("di_down", reinterpret_cast<const TChartSeries*>(F->DownLine()));
  });
  Run<TATRFunction>("atr14", S);
  // Volume is a local of main and outlives each Run, so handing its address to the function holds
  // for the whole calculation.
  Run<TOBVFunction>("obv", S, [&](auto* F) { F->SetVolume(&Volume); });
  Run<TCLVFunction>("clv_acc", S, [&](auto* F) { F->SetVolume(&Volume); });
  // Unlike clv_acc, this run gets no volume series and has accumulation turned off.
  Run<TCLVFunction>("clv", S, [](auto* F) { F->SetAccumulate(false); });
  Run<TMoneyFlowFunction>("mf21", S, [&](auto* F) { F->SetVolume(&Volume); });
  Run<TAOFunction>("ao", S);
  Run<TACFunction>("ac", S);
  Run<TAlligatorFunction>("jaw", S, {}, [](auto* F) {
    Print("teeth", reinterpret_cast<const TChartSeries*>(F->Teeth()));
    Print("lips", reinterpret_cast<const TChartSeries*>(F->Lips()));
  });
  Run<TGatorFunction>("gator_up", S, {},
                      [](auto* F) { Print("gator_down", reinterpret_cast<const TChartSeries*>(F->Bottom())); });
  Run<TBollingerFunction>("boll_up", S, {}, [](auto* F) { Print("boll_low", F->LowerBand()); });
  Run<TBollingerFunction>(
      "bolls_up", S, [](auto* F) { F->SetExponential(false); }, [](auto* F) { Print("bolls_low", F->LowerBand()); });
  Run<TCCIFunction>("cci20", S);
  Run<TRVIFunction>("rvi", S, {},
                    [](auto* F) { Print("rvi_signal", reinterpret_cast<const TChartSeries*>(F->Signal())); });
  {
    // Run always computes into a line series, so the compression is set up by hand with a candle
    // output, whose four price lists can then be printed.
    TCandleSeries Bars(nullptr);
    auto* F = new TCompressFunction(nullptr);
    Bars.SetFunction(F);
    F->SetPeriod(5);
    ReCalculateSource(&Bars, S);
    PrintList("cmp_open", &Bars, Bars.OpenValues());
    PrintList("cmp_high", &Bars, Bars.HighValues());
    PrintList("cmp_low", &Bars, Bars.LowValues());
    PrintList("cmp_close", &Bars, Bars.CloseValues());
  }
  return 0;
}
