// The statistical, oscillator, trend and volume indicator settings kept
// through a chart file and through a clone of the series: each set once to
// a value of its own and once to a value that is another setting's default
// (0, False, black).
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/core/SeriesCreation.h"

#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/BandFunctions.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/series/functions/TrendFunctions.h"
#include "chart/series/functions/VolumeFunctions.h"
#include "chart/series/functions/WilliamsFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// Stores the chart as a component, in memory. The file test calls it on the first chart and on the
// one read back, and compares the bytes.
QByteArray WriteIndicatorChart(TCustomChart& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

// A chart with price bars "Bars" and volumes "Volume", and one line series
// "Out" that the test adds.
struct TIndicatorChart {
  // Passed as owner to the series and functions made for it, so the raw pointers below are valid
  // only as long as this chart lives.
  TImageTChart Chart;
  TCandleSeries* Bars;
  TVolumeSeries* Volume;
  // Null until AddIndicator creates it.
  TFastLineSeries* Out = nullptr;

  // The order of the AddSeries calls matters: Bars becomes series 0 and Volume series 1, so the
  // line added later is series 2, and the file test looks them up by these numbers.
  TIndicatorChart()
  {
    Bars = new TCandleSeries(&Chart);
    // Component streaming stores a reference to another component by its name, so the data source
    // and the volume series need names to be found again after reading.
    Bars->SetName(QStringLiteral("Bars"));
    Chart.AddSeries(Bars);
    Volume = new TVolumeSeries(&Chart);
    Volume->SetName(QStringLiteral("Volume"));
    Chart.AddSeries(Volume);
    for (int32_t I = 0; I < 40; ++I) {
      // The closes run through the eleven values from 45 to 55 in a scattered order and then
      // repeat: bar 0 gives 45, bar 1 gives 37 % 11 = 4 and so 49, bar 2 gives 74 % 11 = 8 and so
      // 53.
      const double C = 50 + (I * 37 % 11) - 5;
      // The open is the close less 1, the close or the close plus 1 in turn, which stays inside
      // the range from C - 3 to C + 2. All the prices are whole numbers and so exact as doubles.
      Bars->AddOHLC(45000 + I, C - 1 + (I % 3), C + 2, C - 3, C);
      // Volumes lie between 100 and 196: bar 1 has 153, bar 2 has 100 + 106 % 97 = 109. As 97 is
      // prime, no two of the 40 bars share a volume.
      Volume->AddXY(45000 + I, 100 + (I * 53) % 97);
    }
  }
};
} // namespace

// Each case sets the settings on a new function, and checks them on the
// function read back from the chart file.
struct TIndicatorSettingsCase {
  const char* Name;
  // Gets the owner for the new function and the volume series of the same chart.
  std::function<TZuzFunction*(TComponent*, TVolumeSeries*)> Make;
  // The volume series passed here belongs to the chart of the function under check, so after
  // reading it is the new chart's series and not the one given to Make.
  std::function<void(TZuzFunction*, TVolumeSeries*)> Check;
};

// Checks the class as well as casting. It uses EXPECT_TRUE because the ASSERT macros return
// without a value and cannot stand in a function that returns one.
template <class F>
F* As(TZuzFunction* Fn)
{
  auto* R = dynamic_cast<F*>(Fn);
  EXPECT_TRUE(R);
  return R;
}

// Both tests walk this list. Each row's Check runs on the function as made, and then again on the
// one read from the file or on the one in the clone.
std::vector<TIndicatorSettingsCase> IndicatorSettingsCases()
{
  return {
      {"root mean square, population",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TRMSFunction(O);
         F->SetComplete(true);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_TRUE(As<TRMSFunction>(F)->Complete()); }},
      {"standard deviation, population",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TStdDeviationFunction(O);
         F->SetComplete(true);
         // This setting belongs to the base class, as the check through the plain TZuzFunction
         // pointer shows, and must be kept beside the class's own flag.
         F->SetIncludeNulls(false);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_TRUE(As<TStdDeviationFunction>(F)->Complete());
         EXPECT_FALSE(F->IncludeNulls());
       }},
      {"kurtosis keeps the complete flag",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TKurtosisFunction(O);
         F->SetComplete(true);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_TRUE(As<TKurtosisFunction>(F)->Complete()); }},
      {"RSI of closes",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TRSIFunction(O);
         F->SetStyle(rsiClose);
         F->SetPeriod(7);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_EQ(As<TRSIFunction>(F)->Style(), rsiClose);
         EXPECT_EQ(F->Period(), 7);
       }},
      {"MACD periods and pens",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TMACDFunction(O);
         // Three different periods, so that two of them exchanged in storage would be noticed.
         F->SetPeriod(20);
         F->SetPeriod2(5);
         F->SetPeriod3(4);
         // One pen changes its width and the other its style, which shows that the two pens are
         // stored apart from each other.
         F->MACDExpPen()->SetWidth(3);
         F->HistogramPen()->SetStyle(psDash);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* M = As<TMACDFunction>(F);
         EXPECT_EQ(M->Period(), 20);
         EXPECT_EQ(M->Period2(), 5);
         EXPECT_EQ(M->Period3(), 4);
         EXPECT_EQ(M->MACDExpPen()->Width(), 3);
         EXPECT_EQ(M->HistogramPen()->Style(), psDash);
       }},
      {"MACD signal pen in black",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TMACDFunction(O);
         // clBlack is the number 0 and the usual default of a pen. It has to be written all the
         // same wherever the function's pen starts in another colour.
         F->MACDExpPen()->SetColor(clBlack);
         F->HistogramPen()->SetColor(clBlack);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* M = As<TMACDFunction>(F);
         EXPECT_EQ(M->MACDExpPen()->Color(), clBlack);
         EXPECT_EQ(M->HistogramPen()->Color(), clBlack);
       }},
      {"volume oscillator without percentage",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TPVOFunction(O);
         F->SetPercentage(false);
         F->SetPeriod2(9);
         F->SetPeriod(4);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* P = As<TPVOFunction>(F);
         EXPECT_FALSE(P->Percentage());
         EXPECT_EQ(P->Period2(), 9);
         EXPECT_EQ(P->Period(), 4);
       }},
      {"SAR with a zero acceleration factor",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TSARFunction(O);
         // Zero must come back as a setting and not be taken for a missing value. The step limit
         // beside it is not zero, so the two cannot be mistaken for each other.
         F->SetAccelerationFactor(0);
         F->SetMaxStep(0.5);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_EQ(As<TSARFunction>(F)->AccelerationFactor(), 0);
         EXPECT_EQ(As<TSARFunction>(F)->MaxStep(), 0.5);
       }},
      {"SAR with a zero step limit",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TSARFunction(O);
         F->SetAccelerationFactor(0.07);
         // The reverse of the case before: here the limit is zero and the factor is not.
         F->SetMaxStep(0);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         // 0.07 has no exact binary form, so a test for plain equality passes only if the stored
         // number comes back without any rounding.
         EXPECT_EQ(As<TSARFunction>(F)->AccelerationFactor(), 0.07);
         EXPECT_EQ(As<TSARFunction>(F)->MaxStep(), 0);
       }},
      {"ADX lines in black and wide",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TADXFunction(O);
         F->SetPeriod(6);
         F->DownLinePen()->SetColor(clBlack);
         F->UpLinePen()->SetWidth(4);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* A = As<TADXFunction>(F);
         EXPECT_EQ(A->Period(), 6);
         EXPECT_EQ(A->DownLinePen()->Color(), clBlack);
         EXPECT_EQ(A->UpLinePen()->Width(), 4);
         // The up line's colour was never set. It must still be green, so neither its new width
         // nor the other pen's black may disturb it.
         EXPECT_EQ(A->UpLinePen()->Color(), clGreen);
       }},
      {"ATR period",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TATRFunction(O);
         F->SetPeriod(3);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_EQ(F->Period(), 3); }},
      {"on-balance volume",
       [](TComponent* O, TVolumeSeries* V) {
         auto* F = new TOBVFunction(O);
         // A reference to another series, not a value: after reading, it must lead to the volume
         // series of the new chart.
         F->SetVolume(V);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries* V) { EXPECT_EQ(As<TOBVFunction>(F)->Volume(), V); }},
      {"close location value, not accumulated",
       [](TComponent* O, TVolumeSeries* V) {
         auto* F = new TCLVFunction(O);
         // Accumulate starts as True in this class, so False has to be written to the file.
         F->SetAccumulate(false);
         F->SetVolume(V);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries* V) {
         EXPECT_FALSE(As<TCLVFunction>(F)->Accumulate());
         EXPECT_EQ(As<TCLVFunction>(F)->Volume(), V);
       }},
      {"money flow as a histogram in black and blue",
       [](TComponent* O, TVolumeSeries* V) {
         auto* F = new TMoneyFlowFunction(O);
         F->SetVolume(V);
         F->SetPeriod(9);
         F->SetCMFStyle(cmfHistogram);
         // The down colour is the black one here; a later case makes the up colour black and
         // leaves this one alone.
         F->SetDownColor(clBlack);
         F->SetUpColor(clBlue);
         F->AreaPen()->SetWidth(2);
         F->HistogramPen()->SetStyle(psDot);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries* V) {
         auto* M = As<TMoneyFlowFunction>(F);
         EXPECT_EQ(M->Volume(), V);
         EXPECT_EQ(M->Period(), 9);
         EXPECT_EQ(M->CMFStyle(), cmfHistogram);
         EXPECT_EQ(M->DownColor(), clBlack);
         EXPECT_EQ(M->UpColor(), clBlue);
         EXPECT_EQ(M->AreaPen()->Width(), 2);
         EXPECT_EQ(M->HistogramPen()->Style(), psDot);
         // Not set by this case. It must stay at False, the default of this class, although the
         // close location value starts with True.
         EXPECT_FALSE(M->Accumulate());
       }},
      {"money flow with the up colour black",
       [](TComponent* O, TVolumeSeries* V) {
         auto* F = new TMoneyFlowFunction(O);
         F->SetVolume(V);
         F->SetUpColor(clBlack);
         F->SetCMFStyle(cmfArea);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* M = As<TMoneyFlowFunction>(F);
         EXPECT_EQ(M->UpColor(), clBlack);
         // Left at its default, so a black up colour must not carry over to it.
         EXPECT_EQ(M->DownColor(), clRed);
         EXPECT_EQ(M->CMFStyle(), cmfArea);
       }},
      {"money flow accumulating (the default of the close location value)",
       [](TComponent* O, TVolumeSeries* V) {
         auto* F = new TMoneyFlowFunction(O);
         F->SetVolume(V);
         // True would be lost if the writer left it out as the default of the close location
         // value, because money flow itself starts with False.
         F->SetAccumulate(true);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_TRUE(As<TMoneyFlowFunction>(F)->Accumulate()); }},
      {"ADX with period 0 (the default of other functions)",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TADXFunction(O);
         // With a period below 2 the ADX has no points, so the value comparisons of both tests
         // match empty lists here and it is Check that proves the case.
         F->SetPeriod(0);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_EQ(F->Period(), 0); }},
      {"volume oscillator with both periods 0",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TPVOFunction(O);
         F->SetPeriod2(0);
         F->SetPeriod(0);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_EQ(As<TPVOFunction>(F)->Period2(), 0);
         EXPECT_EQ(F->Period(), 0);
       }},
      {"MACD with period and signal period 0",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TMACDFunction(O);
         // The second period is left at its default, between two others that are zero.
         F->SetPeriod3(0);
         F->SetPeriod(0);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_EQ(As<TMACDFunction>(F)->Period3(), 0);
         EXPECT_EQ(F->Period(), 0);
       }},
      {"Bollinger simple average, wider bands",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TBollingerFunction(O);
         F->SetExponential(false);
         F->SetDeviation(3.5);
         F->SetPeriod(6);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* B = As<TBollingerFunction>(F);
         EXPECT_FALSE(B->Exponential());
         EXPECT_EQ(B->Deviation(), 3.5);
         EXPECT_EQ(F->Period(), 6);
       }},
      {"Bollinger deviation 0",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TBollingerFunction(O);
         F->SetDeviation(0);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* B = As<TBollingerFunction>(F);
         EXPECT_EQ(B->Deviation(), 0);
         // Exponential was not touched, so a deviation of 0 must leave it at True.
         EXPECT_TRUE(B->Exponential());
       }},
      {"CCI constant",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TCCIFunction(O);
         F->SetConstant(0.03);
         F->SetPeriod(9);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_EQ(As<TCCIFunction>(F)->Constant(), 0.03);
         EXPECT_EQ(F->Period(), 9);
       }},
      {"CCI constant 0",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TCCIFunction(O);
         // The constant is a divisor in the usual CCI formula. The tests compare the computed
         // values for equality, which a NaN would fail, as it never equals itself.
         F->SetConstant(0);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_EQ(As<TCCIFunction>(F)->Constant(), 0); }},
      {"RVI period and signal pen",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TRVIFunction(O);
         F->SetPeriod(6);
         F->SignalPen()->SetWidth(2);
         // Width and colour are changed on the same pen, so both have to be stored.
         F->SignalPen()->SetColor(clBlack);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* R = As<TRVIFunction>(F);
         EXPECT_EQ(F->Period(), 6);
         EXPECT_EQ(R->SignalPen()->Width(), 2);
         EXPECT_EQ(R->SignalPen()->Color(), clBlack);
       }},
      {"alligator teeth and lips pens",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TAlligatorFunction(O);
         F->TeethPen()->SetWidth(4);
         F->TeethPen()->SetStyle(psDot);
         F->LipsPen()->SetColor(clBlack);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* A = As<TAlligatorFunction>(F);
         EXPECT_EQ(A->TeethPen()->Width(), 4);
         EXPECT_EQ(A->TeethPen()->Style(), psDot);
         EXPECT_EQ(A->LipsPen()->Color(), clBlack);
       }},
      {"alligator pens hidden, as a file stores them",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TAlligatorFunction(O);
         F->TeethPen()->SetVisible(false);
         F->LipsPen()->SetVisible(false);
         // A hidden pen must keep its other settings too, so that it looks as before when shown
         // again.
         F->LipsPen()->SetWidth(3);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         auto* A = As<TAlligatorFunction>(F);
         EXPECT_FALSE(A->TeethPen()->Visible());
         EXPECT_FALSE(A->LipsPen()->Visible());
         EXPECT_EQ(A->LipsPen()->Width(), 3);
       }},
      {"compression by twelve hours",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TCompressFunction(O);
         F->SetCompress(ocTwelveHour);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) { EXPECT_EQ(As<TCompressFunction>(F)->Compress(), ocTwelveHour); }},
      {"compression by day, the first of the periods",
       [](TComponent* O, TVolumeSeries*) {
         auto* F = new TCompressFunction(O);
         // As the first value of its enumeration this one is 0, which must not be taken for a
         // setting never made.
         F->SetCompress(ocDay);
         F->SetPeriod(3);
         return F;
       },
       [](TZuzFunction* F, TVolumeSeries*) {
         EXPECT_EQ(As<TCompressFunction>(F)->Compress(), ocDay);
         EXPECT_EQ(F->Period(), 3);
       }},
  };
}

// The case's function computing from the bars into the series "Out".
TZuzFunction* AddIndicator(TIndicatorChart& A, const TIndicatorSettingsCase& K)
{
  // The function gets its settings before it is attached, and the data source is set last, so the
  // first calculation already uses them.
  TZuzFunction* Made = K.Make(&A.Chart, A.Volume);
  // The function is a component of its own and needs a name so that the series can refer to it in
  // the file.
  Made->SetName(QStringLiteral("OutFunction"));
  A.Out = new TFastLineSeries(&A.Chart);
  A.Out->SetName(QStringLiteral("Out"));
  A.Chart.AddSeries(A.Out);
  A.Out->SetFunction(Made);
  A.Out->SetDataSource(A.Bars);
  // The settings as made.
  K.Check(Made, A.Volume);
  return Made;
}

TEST(IndicatorSettings, SurviveAChartFile)
{
  for (const auto& K : IndicatorSettingsCases()) {
    SCOPED_TRACE(K.Name);
    // A new chart for every case, so that inner series left by one indicator cannot shift the
    // series numbers of the next.
    TIndicatorChart A;
    TZuzFunction* Made = AddIndicator(A, K);
    const QByteArray First = WriteIndicatorChart(A.Chart);
    TImageTChart B;
    TBytesStream In(First);
    ReadComponentFromStream(In, &B);
    // The indicators' inner series join the chart as they compute, after
    // the three series of the file.
    ASSERT_GE(B.SeriesCount(), 3);
    // The steps below rely on this position, so a different order ends the test here.
    ASSERT_EQ(B.GetSeries(2)->Name(), QStringLiteral("Out"));
    TZuzFunction* Read = B.GetSeries(2)->FunctionType();
    ASSERT_TRUE(Read);
    // Check casts to the expected class but would also accept a descendant; the class name must
    // match exactly.
    EXPECT_EQ(Read->ClassName(), Made->ClassName());
    K.Check(Read, dynamic_cast<TVolumeSeries*>(B.GetSeries(1)));
    // Writing the chart read must give the same bytes. This also covers settings that Check does
    // not look at, and shows that inner series added while computing stay out of the file.
    EXPECT_EQ(WriteIndicatorChart(B), First);
    // The chart read computes what the first one did.
    EXPECT_EQ(Ys(*B.GetSeries(2)), Ys(*A.Out));
  }
}

TEST(IndicatorSettings, SurviveACloneOfTheSeries)
{
  for (const auto& K : IndicatorSettingsCases()) {
    SCOPED_TRACE(K.Name);
    TIndicatorChart A;
    AddIndicator(A, K);
    // The copy gets its own function, while the series that the function refers to stay those of
    // the same chart.
    TChartSeries* Copy = CloneChartSeries(A.Out);
    ASSERT_TRUE(Copy);
    ASSERT_TRUE(Copy->FunctionType());
    // The first chart's volume series is passed on purpose: a clone shares it and does not copy
    // it.
    K.Check(Copy->FunctionType(), A.Volume);
    EXPECT_EQ(Ys(*Copy), Ys(*A.Out));
  }
}
