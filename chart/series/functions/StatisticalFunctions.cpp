/*
 * Reduces lists of source values to single statistics. Root mean square, standard deviation and
 * variance work on the value list handed to CalculateValue, while skewness and kurtosis override
 * Calculate, ignore its range and pass the whole series to Distrib with a different power.
 * Standard deviation and Distrib share one helper, so a change to it alters three results. Nothing
 * is kept between calls except the Complete setting.
 */
#include "chart/series/functions/StatisticalFunctions.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"

#include <cmath>

namespace {
using RMS = TRMSFunction;
// Initialising these references runs the registrations at program start. The published default for
// Complete repeats the field initialiser in the header, so the two must change together.
[[maybe_unused]] const TClassInfo& RMSClass =
    PublishClass<RMS>("TRMSFunction", "TZuzFunction", {PropBool("Complete", &RMS::Complete, &RMS::SetComplete, false)});
using StdDev = TStdDeviationFunction;
[[maybe_unused]] const TClassInfo& StdDevClass = PublishClass<StdDev>(
    "TStdDeviationFunction", "TZuzFunction", {PropBool("Complete", &StdDev::Complete, &StdDev::SetComplete, false)});
[[maybe_unused]] const TClassInfo& VarianceClass = PublishClass<TVarianceFunction>("TVarianceFunction", "TZuzFunction");
using Skew = TSkewnessFunction;
[[maybe_unused]] const TClassInfo& SkewnessClass = PublishClass<Skew>(
    "TSkewnessFunction", "TZuzFunction", {PropBool("Complete", &Skew::Complete, &Skew::SetComplete, false)});
[[maybe_unused]] const TClassInfo& KurtosisClass =
    PublishClass<TKurtosisFunction>("TKurtosisFunction", "TSkewnessFunction");

void StatisticsOnRightAxis(TZuzFunction* F, TCustomAxisPanel* Chart)
{
  // The qualified call bypasses virtual dispatch. The overrides call this helper, so a virtual
  // call would come straight back here and recurse without end.
  F->TZuzFunction::PrepareForGallery(Chart);
  if (F->ParentSeries())
    F->ParentSeries()->SetVertAxis(aRightAxis);
}

// Needs one pass, since the mean is never formed. For 1, 2, 3, 4 the sums are 10 and 30, so the
// numerator is 4 * 30 - 10 * 10 = 20. The sample form gives sqrt(20 / 12) = 1.29, the population
// form sqrt(20 / 16) = 1.12.
double SampleOrPopulationStdDev(const TFunctionValues& Values, bool Complete)
{
  const double N = static_cast<double>(Values.size());
  // With one value the sample divisor N * (N - 1) would be 0.
  if (Values.size() <= 1)
    return 0;
  double Sum = 0, Squares = 0;
  for (double V : Values) {
    Sum += V;
    Squares += V * V;
  }
  const double Q = (N * Squares - Sum * Sum) / (Complete ? N * N : N * (N - 1));
  return Q < 0 ? 0 : std::sqrt(Q);
}
} // namespace

String TRMSFunction::ClassName() const { return QStringLiteral("TRMSFunction"); }

String TRMSFunction::GetEditorClass() const { return QStringLiteral("TRMSFuncEditor"); }

void TRMSFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  // A source of another class leaves the setting as it is. The field is written directly, so
  // ChangeSetting does not run here.
  if (auto* S = dynamic_cast<TRMSFunction*>(Source))
    FComplete = S->FComplete;
}

double TRMSFunction::CalculateValue(const TFunctionValues& Values)
{
  if (Values.size() < 2)
    return 0;
  double Squares = 0;
  for (double V : Values)
    Squares += V * V;
  const double N = static_cast<double>(Values.size());
  return std::sqrt(Squares / (FComplete ? N : N - 1));
}

String TStdDeviationFunction::ClassName() const { return QStringLiteral("TStdDeviationFunction"); }

String TStdDeviationFunction::GetEditorClass() const { return QStringLiteral("TRMSFuncEditor"); }

void TStdDeviationFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<TStdDeviationFunction*>(Source))
    FComplete = S->FComplete;
}

double TStdDeviationFunction::CalculateValue(const TFunctionValues& Values)
{
  return SampleOrPopulationStdDev(Values, FComplete);
}

String TVarianceFunction::ClassName() const { return QStringLiteral("TVarianceFunction"); }

void TVarianceFunction::PrepareForGallery(TCustomAxisPanel* Chart) { StatisticsOnRightAxis(this, Chart); }

// The first pass finds the mean, the second sums the squared deviations from it: 2, 4, 6 have mean
// 4 and give 8 / 3 = 2.67.
double TVarianceFunction::CalculateValue(const TFunctionValues& Values)
{
  if (Values.empty())
    return 0;
  double Sum = 0;
  for (double V : Values)
    Sum += V;
  const double Mean = Sum / static_cast<double>(Values.size());
  double Squares = 0;
  for (double V : Values)
    Squares += (V - Mean) * (V - Mean);
  return Squares / static_cast<double>(Values.size());
}

String TSkewnessFunction::ClassName() const { return QStringLiteral("TSkewnessFunction"); }

String TSkewnessFunction::GetEditorClass() const { return QStringLiteral("TRMSFuncEditor"); }

void TSkewnessFunction::PrepareForGallery(TCustomAxisPanel* Chart) { StatisticsOnRightAxis(this, Chart); }

void TSkewnessFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<TSkewnessFunction*>(Source))
    FComplete = S->FComplete;
}

double TSkewnessFunction::Calculate(TChartSeries* Source, int32_t, int32_t) { return Distrib(Source, 3); }

// For 0, 0, 3 the mean is 1 and S is sqrt(3). Power 3 gives 6 / (2 * 5.196) = 0.577, and power 4
// gives 18 / (2 * 9) = 1.
double TSkewnessFunction::Distrib(TChartSeries* Series, int32_t Power) const
{
  // Always the whole mandatory list, nulls included.
  TChartValueList* List = Series->MandatoryValueList;
  const TChartValues& Values = List->Value;
  const int32_t Count = Series->Count();
  const TFunctionValues All(Values.begin(), Values.begin() + Count);
  const double S = SampleOrPopulationStdDev(All, false);
  const double D = (Count - 1) * std::pow(S, Power);
  // Catches an empty series, a single point and equal values, which all have S = 0, before the
  // division.
  if (D == 0)
    return 0;
  // The mean comes from the list's Total rather than from the copy, so both must cover the same
  // points for the deviations to be centred.
  const double Mean = Count > 0 ? List->Total() / Count : 0;
  double Sum = 0;
  for (double V : All)
    Sum += std::pow(V - Mean, Power);
  return Sum / D;
}

String TKurtosisFunction::ClassName() const { return QStringLiteral("TKurtosisFunction"); }

double TKurtosisFunction::Calculate(TChartSeries* Source, int32_t, int32_t) { return Distrib(Source, 4); }
