// A chart file round trip of the fitting, down-sampling and histogram
// settings: written, read into a new chart and written again, byte for
// byte, with the settings read back.
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/CountCumulative.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/HistogramFunction.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {
template <class F>
F* AddFunctionSeries(TImageTChart& C, const char* Name, TChartSeries* Source)
{
  auto* S = new TFastLineSeries(&C);
  S->SetName(QString::fromLatin1(Name));
  C.AddSeries(S);
  auto* Fn = new F(&C);
  Fn->SetName(QString::fromLatin1(Name) + QStringLiteral("Function"));
  S->SetFunction(Fn);
  S->SetDataSource(Source);
  return Fn;
}
} // namespace

TEST(AnalysisStream, SettingsSurviveAChartFile)
{
  TImageTChart A;
  auto* Src = new TFastLineSeries(&A);
  Src->SetName(QStringLiteral("Source"));
  A.AddSeries(Src);
  for (int32_t I = 0; I < 12; ++I)
    Src->AddXY(I, (I * 7) % 5);
  auto* Fit = AddFunctionSeries<TCurveFittingFunction>(A, "Fit", Src);
  Fit->SetPolyDegree(3);
  Fit->SetFactor(2);
  Fit->SetFirstPoint(1);
  Fit->SetLastCalcPoint(9);
  AddFunctionSeries<TDownSamplingFunction>(A, "Plain", Src);
  auto* Down = AddFunctionSeries<TDownSamplingFunction>(A, "Down", Src);
  Down->SetDownSampleMethod(dsMinMax);
  Down->SetTolerance(2.5);
  Down->SetDisplayedPointCount(6);
  auto* Hist = AddFunctionSeries<THistogramFunction>(A, "Hist", Src);
  Hist->SetNumBins(7);
  Hist->SetCumulative(true);
  Hist->SetIncludeNulls(false);
  Hist->SetDataStyle(hdsRound);

  const QByteArray First = WriteFunctionChart(A);
  TImageTChart B;
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  EXPECT_EQ(WriteFunctionChart(B), First);
  ASSERT_EQ(B.SeriesCount(), 5);
  auto* Fit2 = dynamic_cast<TCurveFittingFunction*>(B.GetSeries(1)->FunctionType());
  ASSERT_TRUE(Fit2);
  EXPECT_EQ(Fit2->PolyDegree(), 3);
  EXPECT_EQ(Fit2->Factor(), 2);
  EXPECT_EQ(Fit2->FirstPoint(), 1);
  EXPECT_EQ(Fit2->LastCalcPoint(), 9);
  EXPECT_EQ(Fit2->LastPoint(), -1);
  // The constructor's tolerance differs from the declared default, so it
  // is written and read back.
  auto* Plain = dynamic_cast<TDownSamplingFunction*>(B.GetSeries(2)->FunctionType());
  ASSERT_TRUE(Plain);
  EXPECT_EQ(Plain->Tolerance(), 1.0);
  auto* Down2 = dynamic_cast<TDownSamplingFunction*>(B.GetSeries(3)->FunctionType());
  ASSERT_TRUE(Down2);
  EXPECT_EQ(Down2->DownSampleMethod(), dsMinMax);
  EXPECT_EQ(Down2->Tolerance(), 2.5);
  EXPECT_EQ(Down2->DisplayedPointCount(), 6);
  auto* Hist2 = dynamic_cast<THistogramFunction*>(B.GetSeries(4)->FunctionType());
  ASSERT_TRUE(Hist2);
  EXPECT_EQ(Hist2->NumBins(), 7);
  EXPECT_TRUE(Hist2->Cumulative());
  EXPECT_FALSE(Hist2->IncludeNulls());
  EXPECT_EQ(Hist2->DataStyle(), hdsRound);
  // The read chart computes like the first.
  EXPECT_EQ(Ys(*B.GetSeries(4)), Ys(*A.GetSeries(4)));
  EXPECT_EQ(Ys(*B.GetSeries(1)), Ys(*A.GetSeries(1)));
}

// The curve fitting's published settings with their declared defaults;
// the trend and correlation functions publish none of their own.
TEST(AnalysisStream, PublishedListOfTheCurveFitting)
{
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TCurveFittingFunction"));
  ASSERT_NE(Info, nullptr);
  const struct {
    const char* Name;
    int64_t Default;
  } Props[] = {{"Factor", 1},     {"FirstCalcPoint", -1}, {"FirstPoint", -1},           {"LastCalcPoint", -1},
               {"LastPoint", -1}, {"PolyDegree", 5},      {"TypeFitting", cfPolynomial}};
  for (const auto& K : Props) {
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(K.Name));
    ASSERT_NE(P, nullptr) << K.Name;
    EXPECT_TRUE(P->HasDefault) << K.Name;
    EXPECT_EQ(P->OrdDefault, K.Default) << K.Name;
  }
  const TClassInfo* Base = FindClassInfo(QStringLiteral("TZuzFunction"));
  ASSERT_NE(Base, nullptr);
  for (const char* Name : {"TTrendFunction", "TExpTrendFunction", "TCorrelationFunction"}) {
    const TClassInfo* C = FindClassInfo(QString::fromLatin1(Name));
    ASSERT_NE(C, nullptr) << Name;
    EXPECT_EQ(C->AllProps().size(), Base->AllProps().size()) << Name;
  }
}

// Values equal to a declared default but away from what the constructor
// sets (a tolerance of 0, the cumulative function's Period 0) come back,
// through the binary and the text form of a chart file.
TEST(AnalysisStream, ValuesAtTheDeclaredDefaultsSurviveBothFileKinds)
{
  TImageTChart A;
  auto* Src = new TFastLineSeries(&A);
  Src->SetName(QStringLiteral("Source"));
  A.AddSeries(Src);
  for (int32_t I = 0; I < 6; ++I)
    Src->AddXY(I, I % 3);
  AddFunctionSeries<TDownSamplingFunction>(A, "Zero", Src)->SetTolerance(0);
  AddFunctionSeries<TCumulative>(A, "Whole", Src)->SetPeriod(0);
  AddFunctionSeries<TCumulative>(A, "Running", Src);
  const QByteArray Binary = WriteFunctionChart(A);
  for (bool ThroughText : {false, true}) {
    SCOPED_TRACE(ThroughText ? "text" : "binary");
    TImageTChart B;
    TBytesStream In(ThroughText ? ChartBytesThroughText(Binary) : Binary);
    ReadComponentFromStream(In, &B);
    ASSERT_EQ(B.SeriesCount(), 4);
    auto* Zero = dynamic_cast<TDownSamplingFunction*>(B.GetSeries(1)->FunctionType());
    ASSERT_TRUE(Zero);
    EXPECT_EQ(Zero->Tolerance(), 0);
    auto* Whole = dynamic_cast<TCumulative*>(B.GetSeries(2)->FunctionType());
    ASSERT_TRUE(Whole);
    EXPECT_EQ(Whole->Period(), 0);
    auto* Running = dynamic_cast<TCumulative*>(B.GetSeries(3)->FunctionType());
    ASSERT_TRUE(Running);
    EXPECT_EQ(Running->Period(), 1);
    EXPECT_EQ(Ys(*B.GetSeries(3)), (std::vector<double>{0, 1, 3, 3, 4, 6}));
  }
}
