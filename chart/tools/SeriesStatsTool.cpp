/*
 * Computes figures for the tool's series on request and finds or frees the function series fed
 * from it. Apart from the mean, which comes from the value list's total, the figures go through
 * one helper that builds a function object, runs it over the series and drops it, so no result is
 * kept between calls. Statistics puts these figures together as text. The lookups walk the parent
 * chart and pick series by two tests: they have a function, and their data source is the tool's
 * series.
 */
#include "chart/tools/SeriesStatsTool.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/StatisticalFunctions.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <memory>
#include <vector>

namespace {

// Nothing here reads this reference; it exists so that its initialiser runs and registers the
// class, hence maybe_unused.
[[maybe_unused]] const TClassInfo& SeriesStatsToolClass = PublishClass<TSeriesStatsTool>(
    "TSeriesStatsTool", "TZuzCustomToolSeries",
    {
        PropBool("Active", &TSeriesStatsTool::Active, &TSeriesStatsTool::SetActive, true),
        PropObj("Series", &TSeriesStatsTool::Series, &TSeriesStatsTool::SetSeries),
    });

// The whole series through a function object of its own, freed after use.
template <class F>
double SeriesStatsOf(TChartSeries* S)
{
  // Built without an owner, so the unique_ptr frees it, also when Calculate throws.
  const auto Function = std::make_unique<F>(nullptr);
  return Function->Calculate(S, -1, -1);
}

} // namespace

String TSeriesStatsTool::ClassName() const { return QStringLiteral("TSeriesStatsTool"); }
String TSeriesStatsTool::Description() const { return ZuzMsg_Statistics; }
String TSeriesStatsTool::LongDescription() const { return ZuzMsg_StatsToolDesc; }
String TSeriesStatsTool::GetEditorClass() const { return QStringLiteral("TSeriesStatsEditor"); }

double TSeriesStatsTool::Mean() const
{
  TChartSeries* S = Series();
  // The count check also guards the division below. Values 2, 4 and 9 give 15 / 3 = 5.
  if (!S || S->Count() == 0)
    return 0;
  return S->MandatoryValueList->Total() / S->Count();
}

// Only a missing series gives 0 here; an empty one is still handed to the function.
double TSeriesStatsTool::StdDeviation() const { return Series() ? SeriesStatsOf<TStdDeviationFunction>(Series()) : 0; }

double TSeriesStatsTool::Skewness() const { return Series() ? SeriesStatsOf<TSkewnessFunction>(Series()) : 0; }

double TSeriesStatsTool::Kurtosis() const { return Series() ? SeriesStatsOf<TKurtosisFunction>(Series()) : 0; }

// Lines are appended and the list isn't cleared, so a caller who wants just this report must pass
// an empty list.
void TSeriesStatsTool::Statistics(TStringList* Lines)
{
  TChartSeries* S = Series();
  if (!S)
    return;
  TChartValueList* V = S->MandatoryValueList;
  const String& Format = S->ValueFormat();
  const auto F = [&](double Value) { return FormatFloat(Format, Value); };
  // Looks the value up again to name its place, counted from 0: for 3, 8, 5 the maximum 8 gets "
  // at position 1". A negative index adds no text.
  const auto At = [&](double Value) {
    const int32_t Index = V->Locate(Value);
    return Index < 0 ? String() : QStringLiteral(" at position ") + QString::number(Index);
  };
  // An empty series has no extremes, so they and the range print as 0 and the positions are left
  // out.
  const bool Empty = S->Count() == 0;
  const double Max = Empty ? 0 : V->MaxValue(), Min = Empty ? 0 : V->MinValue();
  Lines->Add(QStringLiteral("Number of values: ") + QString::number(S->Count()));
  Lines->Add(QStringLiteral("Maximum value: ") + F(Max) + (Empty ? String() : At(Max)));
  Lines->Add(QStringLiteral("Minimum value: ") + F(Min) + (Empty ? String() : At(Min)));
  Lines->Add(String());
  Lines->Add(QStringLiteral("Range: ") + F(Empty ? 0 : V->Range()));
  Lines->Add(String());
  Lines->Add(QStringLiteral("Average: ") + F(Mean()));
  struct TStatLine {
    const char* Label;
    double (*Value)(TChartSeries*);
  };
  // The rows print in this order. Each pairs a label with an instance of the helper, so another
  // statistic made by a function class needs just one more row; labels are read as Latin-1.
  static const TStatLine StatLines[] = {
      {"Median:", &SeriesStatsOf<TMedianZuzFunction>},
      {"Mode:", &SeriesStatsOf<TModeZuzFunction>},
      {"Std. Deviation:", &SeriesStatsOf<TStdDeviationFunction>},
      {"Variance:", &SeriesStatsOf<TVarianceFunction>},
      {"Root Mean Square:", &SeriesStatsOf<TRMSFunction>},
      {"Correlation:", &SeriesStatsOf<TCorrelationFunction>},
  };
  for (const TStatLine& L : StatLines)
    Lines->Add(QString::fromLatin1(L.Label) + QLatin1Char(' ') + F(L.Value(S)));
  Lines->Add(QStringLiteral("Skewness: ") + F(Skewness()));
  Lines->Add(QStringLiteral("Kurtosis: ") + F(Kurtosis()));
}

TZuzFunction* TSeriesStatsTool::GetStatFunction(const TClassInfo* FunctionClass) const
{
  TCustomAxisPanel* C = ParentChart();
  // Without a series of its own the tool has no statistics; a function
  // series nobody feeds yet must not pass for one.
  if (!C || !Series())
    return nullptr;
  for (int32_t I = 0; I < C->SeriesCount(); ++I) {
    TChartSeries* S = C->GetSeries(I);
    TZuzFunction* F = S->FunctionType();
    if (!F || S->DataSource() != Series())
      continue;
    // A function without class information can't be matched and is passed over.
    const TClassInfo* Info = ClassInfoOf(F);
    if (Info && Info->InheritsFrom(FunctionClass))
      return F;
  }
  return nullptr;
}

void TSeriesStatsTool::FreeStatsSeries()
{
  TCustomAxisPanel* C = ParentChart();
  if (!C || !Series())
    return;
  // Collected first and deleted afterwards, because a deletion during the walk could shift the
  // chart's list: with F1 and F2 at 1 and 2, freeing F1 would move F2 to 1 while the loop goes on
  // at 2.
  std::vector<TChartSeries*> Gone;
  for (int32_t I = 0; I < C->SeriesCount(); ++I)
    if (TChartSeries* S = C->GetSeries(I); S->FunctionType() && S->DataSource() == Series())
      Gone.push_back(S);
  for (TChartSeries* S : Gone)
    delete S;
}
