// The series statistics tool: the lines for a small series, an empty one
// and none, the statistics of random series against values computed here,
// and the function series the editor adds.
#include "ToolsTestSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzFunction.h"
#include "chart/series/LineSeries.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "chart/tools/SeriesStatsTool.h"
#include "platform/ClassRegistry.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Checks the text a TSeriesStatsTool writes about its series, the numbers its accessors return,
// and how it finds and frees the function series that draw from that series. Statistics fills a
// string list, StatLines copies it out, and StatValue reads the number behind a label, so the
// checks go through the formatted text and can be no finer than the series' value format. That
// format and the process-wide FormatSettings both shape the lines, so a test sets them before it
// asks for the lines and puts the global one back afterwards.
QStringList StatLines(TSeriesStatsTool& Tool)
{
  TStringList L;
  Tool.Statistics(&L);
  QStringList Result;
  for (int32_t I = 0; I < L.Count(); ++I)
    Result << L.Strings(I);
  return Result;
}

// The number after the label of the line that starts with Label.
double StatValue(const QStringList& Lines, const QString& Label)
{
  for (const QString& L : Lines)
    if (L.startsWith(Label))
      return L.mid(Label.size()).trimmed().toDouble();
  // ADD_FAILURE records the miss and lets the function go on to return a value, which the ASSERT
  // macros cannot do in a function that is not void.
  ADD_FAILURE() << "no line " << Label.toStdString();
  return 0;
}

} // namespace

TEST(SeriesStats, ASmallSeriesAnEmptyOneAndNone)
{
  TImageTChart C;
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  S->SetValueFormat(QStringLiteral("0.##"));
  TSeriesStatsTool Tool(nullptr);
  // A tool without a series adds no lines at all, while an empty series below still gives the full
  // set with zeros.
  EXPECT_TRUE(StatLines(Tool).isEmpty());
  Tool.SetSeries(S);
  QStringList Empty = StatLines(Tool);
  ASSERT_EQ(Empty.size(), 15);
  EXPECT_EQ(Empty[0], QStringLiteral("Number of values: 0"));
  EXPECT_EQ(Empty[1], QStringLiteral("Maximum value: 0"));
  EXPECT_EQ(Empty[2], QStringLiteral("Minimum value: 0"));
  EXPECT_EQ(Empty[6], QStringLiteral("Average: 0"));
  // Positions count from 0, so 9 is at position 1. The average is 13 / 3 = 4.333, cut to 4.33 by
  // the format; sorted as 1, 3, 9 the median is 3.
  for (const double V : {3.0, 9.0, 1.0})
    S->Add(V);
  const QStringList L = StatLines(Tool);
  const QStringList Head = {"Number of values: 3",
                            "Maximum value: 9 at position 1",
                            "Minimum value: 1 at position 2",
                            "",
                            "Range: 8",
                            "",
                            "Average: 4.33",
                            "Median: 3"};
  EXPECT_EQ(L.mid(0, Head.size()), Head);
  const QStringList Labels = {
      "Mode:", "Std. Deviation:", "Variance:", "Root Mean Square:", "Correlation:", "Skewness:", "Kurtosis:"};
  // The seven labels follow the eight head lines, two of them blank, which makes the 15 lines.
  // Their values are left to the random series below.
  for (int I = 0; I < Labels.size(); ++I)
    EXPECT_TRUE(L[Head.size() + I].startsWith(Labels[I] + QLatin1Char(' '))) << L[Head.size() + I].toStdString();
}

// The values follow the series' format with the process' separators, and
// the lines go after those the list held.
TEST(SeriesStats, ValuesTakeTheSeriesFormatAndTheProcessSeparators)
{
  TImageTChart C;
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  S->SetValueFormat(QStringLiteral("#,##0.###"));
  for (const double V : {1234.5, 2.0, 7.0})
    S->Add(V);
  TSeriesStatsTool Tool(nullptr);
  Tool.SetSeries(S);
  const TFormatSettings Saved = FormatSettings;
  // FormatSettings is shared by the whole process. The guard holds its own copy and restores it on
  // every way out, also when an ASSERT returns early.
  const auto PutBack = qScopeGuard([Saved] { FormatSettings = Saved; });
  struct Case {
    QChar Thousands, Decimal;
    const char *Maximum, *Range;
  };
  const Case Cases[] = {
      {',', '.', "Maximum value: 1,234.5 at position 0", "Range: 1,232.5"},
      {'.', ',', "Maximum value: 1.234,5 at position 0", "Range: 1.232,5"},
  };
  for (const Case& K : Cases) {
    FormatSettings.ThousandSeparator = K.Thousands;
    FormatSettings.DecimalSeparator = K.Decimal;
    TStringList L;
    // The line already held takes index 0, so each statistic sits one place later than in the test
    // above: the maximum at 2, the range (1234.5 - 2 = 1232.5) at 5, and 16 lines in all.
    L.Add(QStringLiteral("kept"));
    Tool.Statistics(&L);
    ASSERT_EQ(L.Count(), 16);
    EXPECT_EQ(L.Strings(0), QStringLiteral("kept"));
    EXPECT_EQ(L.Strings(2), QString::fromLatin1(K.Maximum));
    EXPECT_EQ(L.Strings(3), QStringLiteral("Minimum value: 2 at position 1"));
    EXPECT_EQ(L.Strings(5), QString::fromLatin1(K.Range));
  }
}

TEST(SeriesStats, RandomSeriesAgainstTheTextbookFormulas)
{
  // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
  std::mt19937 Random(68);
  std::uniform_real_distribution<double> Value(-50, 150);
  // Odd and even lengths reach both ways of taking the median.
  for (const int N : {5, 17, 200}) {
    SCOPED_TRACE(N);
    TImageTChart C;
    auto* S = new TLineSeries(&C);
    C.AddSeries(S);
    S->SetValueFormat(QStringLiteral("0.0000000"));
    std::vector<double> Y;
    for (int I = 0; I < N; ++I) {
      // Three decimals fit whole into the seven the format prints, which is why the range read
      // from the text can be held to 1e-9.
      Y.push_back(std::round(Value(Random) * 1000) / 1000);
      S->AddXY(I, Y.back());
    }
    TSeriesStatsTool Tool(nullptr);
    Tool.SetSeries(S);
    const QStringList L = StatLines(Tool);
    double Sum = 0, Sum2 = 0;
    for (const double V : Y) {
      Sum += V;
      Sum2 += V * V;
    }
    const double Mean = Sum / N;
    double M2 = 0, M3 = 0, M4 = 0, SXY = 0, SXX = 0;
    // X runs from 0 to N - 1. Dividing by 2.0 keeps the half: for 200 points the mean is 99.5, not
    // 99.
    const double MeanX = (N - 1) / 2.0;
    for (int I = 0; I < N; ++I) {
      const double D = Y[I] - Mean;
      M2 += D * D;
      M3 += D * D * D;
      M4 += D * D * D * D;
      SXY += (I - MeanX) * D;
      SXX += (I - MeanX) * (I - MeanX);
    }
    // The deviation divides by N - 1 but the variance line by N, so one is not the square of the
    // other. For 1, 3, 9 the squared differences sum to 34.67, giving a deviation of 4.163 and a
    // variance of 11.56.
    const double SampleSd = std::sqrt(M2 / (N - 1));
    std::vector<double> Sorted = Y;
    std::sort(Sorted.begin(), Sorted.end());
    const double Median = N % 2 ? Sorted[N / 2] : (Sorted[N / 2 - 1] + Sorted[N / 2]) / 2;
    EXPECT_NEAR(StatValue(L, "Average:"), Mean, 1e-6);
    EXPECT_NEAR(Tool.Mean(), Mean, 1e-9);
    EXPECT_NEAR(StatValue(L, "Median:"), Median, 1e-6);
    EXPECT_NEAR(StatValue(L, "Std. Deviation:"), SampleSd, 1e-6);
    EXPECT_NEAR(Tool.StdDeviation(), SampleSd, 1e-9);
    EXPECT_NEAR(StatValue(L, "Variance:"), M2 / N, 1e-5);
    EXPECT_NEAR(StatValue(L, "Root Mean Square:"), std::sqrt(Sum2 / (N - 1)), 1e-6);
    EXPECT_NEAR(StatValue(L, "Correlation:"), SXY / std::sqrt(SXX * M2), 1e-6);
    // Skewness and kurtosis also divide by N - 1 and use the sample deviation; kurtosis is not
    // reduced by 3.
    EXPECT_NEAR(Tool.Skewness(), M3 / ((N - 1) * std::pow(SampleSd, 3)), 1e-9);
    EXPECT_NEAR(Tool.Kurtosis(), M4 / ((N - 1) * std::pow(SampleSd, 4)), 1e-9);
    EXPECT_NEAR(StatValue(L, "Range:"), Sorted.back() - Sorted.front(), 1e-9);
  }
}

TEST(SeriesStats, TheFunctionSeriesOfTheToolsSeriesAreFoundAndFreed)
{
  TImageTChart C;
  auto* Data = new TLineSeries(&C);
  C.AddSeries(Data);
  for (int I = 0; I < 6; ++I)
    Data->Add(I * I);
  auto* Other = new TLineSeries(&C);
  C.AddSeries(Other);
  auto* Shown = new TLineSeries(&C);
  C.AddSeries(Shown);
  Shown->SetFunction(new TVarianceFunction(&C));
  // The data source ties a function series to the tool's series. Elsewhere has a function too, but
  // it draws from Other and must be left alone.
  Shown->SetDataSource(Data);
  auto* Elsewhere = new TLineSeries(&C);
  C.AddSeries(Elsewhere);
  Elsewhere->SetFunction(new TRMSFunction(&C));
  Elsewhere->SetDataSource(Other);
  auto* Tool = new TSeriesStatsTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetSeries(Data);
  EXPECT_EQ(Tool->GetStatFunction(ClassInfoFor<TVarianceFunction>()), Shown->FunctionType());
  // A base class finds its descendants as well, so asking for TZuzFunction gives the variance
  // function.
  EXPECT_EQ(Tool->GetStatFunction(ClassInfoFor<TZuzFunction>()), Shown->FunctionType());
  EXPECT_EQ(Tool->GetStatFunction(ClassInfoFor<TRMSFunction>()), nullptr);
  // Frees Shown, which must not be used after this. Elsewhere then moves from index 3 to 2, and
  // Data and Other stay.
  Tool->FreeStatsSeries();
  EXPECT_EQ(C.SeriesCount(), 3);
  EXPECT_EQ(C.GetSeries(2), Elsewhere);
}
