// Computes the statistical, oscillator, trend, volume, band, Williams and
// compression indicators over the cases of a file and prints
// "case,line,x,y" lines, for the independent check beside it. One case
// per line:
//   NAME CLASS key=value ... | x,o,h,l,c,null;... | volume;volume;...
// Statistics read a line series of the closes (null marks a null point);
// the volume oscillator reads the volume series; the others read price
// bars (the closes as a line with Plain=1), and the volume functions take
// the volume series when it has values. Oscillator bars also print their
// colours ("..._color" lines, the colour as y); a compression prints its
// bars' four prices.
#include "chart/core/ChartValueList.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/check/DumpInput.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {
// Every line starts with the case name and the line name, which together tell the reader which
// curve a point belongs to.
void Print(const QString& Case, const char* Line, const TChartSeries* S)
{
  // An inner series that does not exist just leaves its lines out; the case still counts as run.
  if (!S)
    return;
  for (int32_t I = 0; I < S->Count(); ++I)
    std::printf("%s,%s,%.17g,%.17g\n", qPrintable(Case), Line, S->XValue(I), S->YValue(I));
}

// Prints the colour as a decimal integer in the place of y. There is no null check as in Print, so
// callers pass only series that exist.
void PrintColors(const QString& Case, const char* Line, const TChartSeries* S)
{
  for (int32_t I = 0; I < S->Count(); ++I)
    std::printf("%s,%s,%.17g,%d\n", qPrintable(Case), Line, S->XValue(I), static_cast<int>(S->ValueColor(I)));
}

// X comes from the series and the value from L at the same index, so the list must be as long as
// the series.
void PrintList(const QString& Case, const char* Line, const TChartSeries* S, const TChartValueList* L)
{
  for (int32_t I = 0; I < S->Count(); ++I)
    std::printf("%s,%s,%.17g,%.17g\n", qPrintable(Case), Line, S->XValue(I), L->GetValue(I));
}

using TSettings = QHash<QString, QString>;

// Default stands in only for a missing key. A key whose text is no number gives 0: "Period=abc"
// reads as 0, not as Default.
double Num(const TSettings& K, const char* Key, double Default)
{
  const auto It = K.find(QString::fromLatin1(Key));
  return It == K.end() ? Default : It->toDouble();
}

// Lets NewFunction leave a setter uncalled when the key is missing, so that the class keeps its
// own default.
bool Has(const TSettings& K, const char* Key) { return K.contains(QString::fromLatin1(Key)); }

// The function named Class with the case's settings; nullptr for an
// unknown name.
TZuzFunction* NewFunction(const QString& Class, const TSettings& K, TChartSeries* Volume)
{
  // Each branch that has settings uses a pointer R of the concrete type to reach its setters, then
  // stores it in F. If no name matches, F stays null and RunCase reports the case as bad.
  TZuzFunction* F = nullptr;
  if (Class == QLatin1String("RMS")) {
    auto* R = new TRMSFunction(nullptr);
    R->SetComplete(Num(K, "Complete", 0) != 0);
    F = R;
  } else if (Class == QLatin1String("StdDev")) {
    auto* R = new TStdDeviationFunction(nullptr);
    R->SetComplete(Num(K, "Complete", 0) != 0);
    F = R;
  } else if (Class == QLatin1String("Variance"))
    F = new TVarianceFunction(nullptr);
  else if (Class == QLatin1String("Skewness"))
    F = new TSkewnessFunction(nullptr);
  else if (Class == QLatin1String("Kurtosis"))
    F = new TKurtosisFunction(nullptr);
  else if (Class == QLatin1String("RSI")) {
    auto* R = new TRSIFunction(nullptr);
    // Any non-zero Close selects closing prices only; a missing key or 0 selects open and close.
    R->SetStyle(Num(K, "Close", 0) != 0 ? rsiClose : rsiOpenClose);
    F = R;
  } else if (Class == QLatin1String("Stochastic"))
    F = new TStochasticFunction(nullptr);
  else if (Class == QLatin1String("MACD")) {
    auto* R = new TMACDFunction(nullptr);
    // Set only when the key is there, so the fallbacks 12 and 9 passed to Num are never used.
    if (Has(K, "Period2"))
      R->SetPeriod2(Num(K, "Period2", 12));
    if (Has(K, "Period3"))
      R->SetPeriod3(static_cast<int32_t>(Num(K, "Period3", 9)));
    F = R;
  } else if (Class == QLatin1String("PVO")) {
    auto* R = new TPVOFunction(nullptr);
    // Unlike the periods, this is written for every PVO case: a missing key means true, whatever
    // the class's own default is.
    R->SetPercentage(Num(K, "Percentage", 1) != 0);
    if (Has(K, "Period2"))
      R->SetPeriod2(static_cast<int32_t>(Num(K, "Period2", 26)));
    F = R;
  } else if (Class == QLatin1String("SAR")) {
    auto* R = new TSARFunction(nullptr);
    // Both values are written for every SAR case, so a case without AF and MS runs with 0.02 and
    // 0.2 from here.
    R->SetAccelerationFactor(Num(K, "AF", 0.02));
    R->SetMaxStep(Num(K, "MS", 0.2));
    F = R;
  } else if (Class == QLatin1String("ADX"))
    F = new TADXFunction(nullptr);
  else if (Class == QLatin1String("ATR"))
    F = new TATRFunction(nullptr);
  else if (Class == QLatin1String("OBV")) {
    auto* R = new TOBVFunction(nullptr);
    // Volume is null when the case lists no volumes.
    R->SetVolume(Volume);
    F = R;
  } else if (Class == QLatin1String("CLV") || Class == QLatin1String("MoneyFlow")) {
    // The conditional compiles only because one of the two classes derives from the other; R has
    // their common type, through which both settings below are reached.
    auto* R = Class == QLatin1String("CLV") ? new TCLVFunction(nullptr) : new TMoneyFlowFunction(nullptr);
    if (Has(K, "Accumulate"))
      R->SetAccumulate(Num(K, "Accumulate", 1) != 0);
    R->SetVolume(Volume);
    F = R;
  } else if (Class == QLatin1String("AO"))
    F = new TAOFunction(nullptr);
  else if (Class == QLatin1String("AC"))
    F = new TACFunction(nullptr);
  else if (Class == QLatin1String("Alligator"))
    F = new TAlligatorFunction(nullptr);
  else if (Class == QLatin1String("Gator"))
    F = new TGatorFunction(nullptr);
  else if (Class == QLatin1String("Bollinger")) {
    auto* R = new TBollingerFunction(nullptr);
    // Written even when the keys are missing, so a plain Bollinger case is exponential with a
    // deviation of 2.
    R->SetExponential(Num(K, "Exponential", 1) != 0);
    R->SetDeviation(Num(K, "Deviation", 2));
    F = R;
  } else if (Class == QLatin1String("CCI")) {
    auto* R = new TCCIFunction(nullptr);
    R->SetConstant(Num(K, "Constant", 0.015));
    F = R;
  } else if (Class == QLatin1String("RVI"))
    F = new TRVIFunction(nullptr);
  else if (Class == QLatin1String("Compress")) {
    auto* R = new TCompressFunction(nullptr);
    // The file gives the enumerator as its number; without the key the case compresses by week.
    R->SetCompress(static_cast<TCompressionPeriod>(Num(K, "Compress", ocWeek)));
    F = R;
  }
  // Keys shared by all classes come last and only when given. A case without Period therefore runs
  // with the period the class starts with.
  if (F) {
    if (Has(K, "Period"))
      F->InternalSetPeriod(Num(K, "Period", 0));
    if (Has(K, "IncludeNulls"))
      F->SetIncludeNulls(Num(K, "IncludeNulls", 1) != 0);
  }
  return F;
}

// Parses one case, computes it and prints its lines. Every return of false comes before the first
// print, so a rejected case leaves nothing on the standard output.
bool RunCase(const QString& Text)
{
  const QStringList Parts = Text.split(QLatin1Char('|'));
  // Both bars are required even when there are no volumes: "a ATR | 1,2,3,1,2,0 |" still splits
  // into three parts, the last one empty.
  if (Parts.size() != 3)
    return false;
  const QStringList Head = Parts[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (Head.size() < 2)
    return false;
  TSettings K;
  // The first two words are the name and the class. A word without exactly one equals sign is
  // ignored, and a repeated key keeps its last value.
  for (qsizetype I = 2; I < Head.size(); ++I) {
    const QStringList KV = Head[I].split(QLatin1Char('='));
    if (KV.size() == 2)
      K.insert(KV[0], KV[1]);
  }
  const QString Name = Head[0], Class = Head[1];
  TCandleSeries Bars(nullptr);
  TFastLineSeries Closes(nullptr);
  TVolumeSeries Volume(nullptr);
  for (const QString& Bar : Parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList V = Bar.trimmed().split(QLatin1Char(','));
    // One bar with a missing or extra field rejects the whole case, so the null flag must be
    // written even when it is 0.
    if (V.size() != 6)
      return false;
    Bars.AddOHLC(V[0].toDouble(), V[1].toDouble(), V[2].toDouble(), V[3].toDouble(), V[4].toDouble());
    // The closes are kept as a second series beside the bars. Only this one takes the null flag;
    // the bars hold the point either way.
    const int32_t I = Closes.AddXY(V[0].toDouble(), V[4].toDouble());
    if (V[5].toInt() != 0)
      Closes.SetNull(I);
  }
  double X = 0;
  for (const QString& Vol : Parts[2].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // A volume takes the X of the bar at its position, or the position itself once the bars run
    // out. With bars at 10, 11 and 12, four volumes land at 10, 11, 12 and 3.
    Volume.AddXY(Bars.Count() > X ? Bars.XValue(static_cast<int32_t>(X)) : X, Vol.toDouble());
    X += 1;
  }
  // These five classes read the closes, which is also the series where null points show.
  const bool Statistic = Class == QLatin1String("RMS") || Class == QLatin1String("StdDev") ||
                         Class == QLatin1String("Variance") || Class == QLatin1String("Skewness") ||
                         Class == QLatin1String("Kurtosis");
  TChartSeries* Source = Statistic ? static_cast<TChartSeries*>(&Closes) : static_cast<TChartSeries*>(&Bars);
  if (Class == QLatin1String("PVO"))
    Source = &Volume;
  // Tested last, so Plain=1 overrides both choices above, even for PVO.
  if (Num(K, "Plain", 0) != 0)
    Source = &Closes;
  // An empty volume part is passed on as null instead of as an empty series, which lets a case run
  // its function without volumes.
  TZuzFunction* F = NewFunction(Class, K, Volume.Count() > 0 ? &Volume : nullptr);
  if (!F)
    return false;
  // The oscillators draw in a volume series, the compression in candles.
  TFastLineSeries Line(nullptr);
  // All three possible outputs are made, but only the one chosen below is used. Declared after the
  // sources, they are destroyed before them.
  TVolumeSeries Bars2(nullptr);
  TCandleSeries Candles(nullptr);
  const bool Oscillator =
      Class == QLatin1String("AO") || Class == QLatin1String("AC") || Class == QLatin1String("Gator");
  TChartSeries& Out = Oscillator                           ? static_cast<TChartSeries&>(Bars2)
                      : Class == QLatin1String("Compress") ? static_cast<TChartSeries&>(Candles)
                                                           : static_cast<TChartSeries&>(Line);
  // F is still read after the calculation, so Out has to stay alive until the last inner series is
  // printed.
  Out.SetFunction(F);
  ReCalculateSource(&Out, Source);
  Print(Name, "main", &Out);
  if (Oscillator)
    PrintColors(Name, "main_color", &Out);
  // The tests go by the object's real type, not the name in the file, and are independent: a class
  // derived from one of these would print its base's lines too.
  if (auto* A = dynamic_cast<TAlligatorFunction*>(F)) {
    Print(Name, "teeth", reinterpret_cast<const TChartSeries*>(A->Teeth()));
    Print(Name, "lips", reinterpret_cast<const TChartSeries*>(A->Lips()));
  }
  if (auto* G = dynamic_cast<TGatorFunction*>(F)) {
    Print(Name, "bottom", reinterpret_cast<const TChartSeries*>(G->Bottom()));
    PrintColors(Name, "bottom_color", reinterpret_cast<const TChartSeries*>(G->Bottom()));
  }
  if (auto* B = dynamic_cast<TBollingerFunction*>(F))
    Print(Name, "lower", B->LowerBand());
  if (auto* R = dynamic_cast<TRVIFunction*>(F))
    Print(Name, "signal", reinterpret_cast<const TChartSeries*>(R->Signal()));
  // The main lines have already given the candles' YValue; these add the three lists that Y does
  // not come with.
  if (dynamic_cast<TCompressFunction*>(F)) {
    PrintList(Name, "open", &Candles, Candles.OpenValues());
    PrintList(Name, "high", &Candles, Candles.HighValues());
    PrintList(Name, "low", &Candles, Candles.LowValues());
  }
  if (auto* M = dynamic_cast<TMACDFunction*>(F)) {
    Print(Name, "signal", reinterpret_cast<const TChartSeries*>(M->SignalSeries()));
    Print(Name, "hist", reinterpret_cast<const TChartSeries*>(M->HistogramSeries()));
  }
  if (auto* A = dynamic_cast<TADXFunction*>(F)) {
    Print(Name, "di_up", reinterpret_cast<const TChartSeries*>(A->UpLine()));
    Print(Name, "di_down", reinterpret_cast<const TChartSeries*>(A->DownLine()));
  }
  // Closes every completed case, so a case that yielded no points can be told from one that was
  // rejected.
  std::printf("%s,end,0,0\n", qPrintable(Name));
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  QFile File;
  if (!OpenDumpInput(argc, argv, "cases.txt", File))
    return 2;
  QTextStream In(&File);
  // A bad case does not stop the run: the later ones are still computed, and the exit code turns
  // to 2 at the end.
  int Status = 0;
  while (!In.atEnd()) {
    const QString Line = In.readLine().trimmed();
    // Blank lines separate cases and do not count as bad ones.
    if (Line.isEmpty())
      continue;
    if (!RunCase(Line)) {
      // Goes to the error stream, so the standard output holds nothing but data lines; 60
      // characters are enough to show the name.
      std::fprintf(stderr, "bad case: %s\n", qPrintable(Line.left(60)));
      Status = 2;
    }
  }
  return Status;
}
