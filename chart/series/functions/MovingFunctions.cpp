/*
 * Turns a source series into averages, differences, ratios and slopes, and publishes the function
 * classes with their settings. Apart from TExpMovAveFunction, the classes plug into the moving
 * framework by supplying Calculate, which receives the first and last index of a window and
 * returns one number. TExpMovAveFunction replaces AddPoints and walks the source itself, carrying
 * its running average from point to point. The smoothed average also needs its previous result but
 * reads it back from the output series, so its seed must be ready before the walk and results must
 * be appended in source order.
 */
#include "chart/series/functions/MovingFunctions.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/functions/FunctionSupport.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace {
using MovAve = TMovingAverageFunction;
// Initialising these references is what registers the classes; nothing reads the names, hence
// maybe_unused. The last argument of each property repeats the field's initial value in the
// header, so a changed default has to be changed in both places.
[[maybe_unused]] const TClassInfo& MovingAverageClass =
    PublishClass<MovAve>("TMovingAverageFunction", "TZuzMovingFunction",
                         {
                             PropBool("Weighted", &MovAve::Weighted, &MovAve::SetWeighted, false),
                             PropBool("WeightedIndex", &MovAve::WeightedIndex, &MovAve::SetWeightedIndex, false),
                         });
using ExpMovAve = TExpMovAveFunction;
[[maybe_unused]] const TClassInfo& ExpMovAveClass =
    PublishClass<ExpMovAve>("TExpMovAveFunction", "TZuzFunction",
                            {PropBool("IgnoreNulls", &ExpMovAve::IgnoreNulls, &ExpMovAve::SetIgnoreNulls, true)});
using ExpAverage = TExpAverageFunction;
[[maybe_unused]] const TClassInfo& ExpAverageClass =
    PublishClass<ExpAverage>("TExpAverageFunction", "TZuzMovingFunction",
                             {PropFloat("Weight", &ExpAverage::Weight, &ExpAverage::SetWeight, 0.2)});
[[maybe_unused]] const TClassInfo& SmoothedClass =
    PublishClass<TSmoothedMovAvgFunction>("TSmoothedMovAvgFunction", "TZuzMovingFunction");
[[maybe_unused]] const TClassInfo& MomentumClass =
    PublishClass<TMomentumFunction>("TMomentumFunction", "TZuzMovingFunction");
[[maybe_unused]] const TClassInfo& MomentumDivClass =
    PublishClass<TMomentumDivFunction>("TMomentumDivFunction", "TZuzMovingFunction");
[[maybe_unused]] const TClassInfo& PerformanceClass =
    PublishClass<TPerformanceFunction>("TPerformanceFunction", "TZuzMovingFunction");
[[maybe_unused]] const TClassInfo& PercentChangeClass =
    PublishClass<TPercentChangeFunction>("TPercentChangeFunction", "TZuzMovingFunction");
[[maybe_unused]] const TClassInfo& SlopeClass = PublishClass<TSlopeFunction>("TSlopeFunction", "TZuzMovingFunction");

// Zero and negative periods raise; fractional ones such as 0.5 pass.
void CheckMovingPeriod(double Period)
{
  if (Period <= 0)
    throw EAssertionFailed(QStringLiteral("Period must be bigger than zero."));
}

// F = -1 stands for the whole source.
void WholeSourceRange(const TChartSeries* Source, int32_t& F, int32_t& L)
{
  if (F == -1) {
    F = 0;
    // An empty source gives the range 0..-1. Callers must cope with that, by a loop that does not
    // run or by testing L < 0.
    L = Source->Count() - 1;
  }
}

double ValueAt(const TChartValueList* List, int32_t Index) { return List->Value[static_cast<size_t>(Index)]; }
} // namespace

// ---- Moving average

String TMovingAverageFunction::ClassName() const { return QStringLiteral("TMovingAverageFunction"); }

String TMovingAverageFunction::GetEditorClass() const { return QStringLiteral("TMovAveFuncEditor"); }

void TMovingAverageFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  SetPeriod(10);
}

void TMovingAverageFunction::Assign(TPersistent* Source)
{
  TZuzMovingFunction::Assign(Source);
  // A source of another class contributes only what the base class copies. The fields are written
  // directly instead of through the setters, so nothing is recalculated here.
  if (auto* S = dynamic_cast<TMovingAverageFunction*>(Source)) {
    FWeighted = S->FWeighted;
    FWeightedIndex = S->FWeightedIndex;
  }
}

void TMovingAverageFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
  CheckMovingPeriod(Period());
  TZuzMovingFunction::DoCalculation(Source, NotMandatorySource);
}

double TMovingAverageFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  CheckMovingPeriod(Period());
  // The -1 marker must be resolved before the clamping below, which would otherwise turn it into 0
  // and leave L as passed.
  WholeSourceRange(Source, F, L);
  F = std::max(F, 0);
  L = std::min(L, Source->Count() - 1);
  const TChartValueList* V = ValueList(Source);
  const TChartValueList* X = Source->NotMandatoryValueList;
  const bool Nulls = IncludeNulls();
  double Sum = 0, Weights = 0;
  int32_t N = 0;
  for (int32_t K = F; K <= L; ++K) {
    if (!Nulls && Source->IsNull(K))
      continue;
    // Weighted wins when both flags are set. The index weight counts positions, so a skipped null
    // still uses up its number. With WeightedIndex, values 2, 4, 6 give (1*2 + 2*4 + 3*6) / 6 =
    // 4.67; with a null in the middle, (1*2 + 3*6) / 4 = 5.
    const double W = FWeighted ? ValueAt(X, K) : (FWeightedIndex ? K - F + 1 : 1);
    Sum += ValueAt(V, K) * W;
    Weights += W;
    ++N;
  }
  if (FWeighted || FWeightedIndex)
    return Weights == 0 ? 0 : Sum / Weights;
  // With no point left in the window Sum is still 0, so the result is 0 and not a division by
  // zero.
  return N == 0 ? Sum : Sum / N;
}

// ---- Exponential moving average

TExpMovAveFunction::TExpMovAveFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  InternalSetPeriod(10);
  CanUsePeriod = false;
  SingleSource = true;
}

String TExpMovAveFunction::ClassName() const { return QStringLiteral("TExpMovAveFunction"); }

void TExpMovAveFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<TExpMovAveFunction*>(Source))
    FIgnoreNulls = S->FIgnoreNulls;
}

void TExpMovAveFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Source || !Out)
    return;
  Out->Clear();
  const int32_t N = Source->Count();
  // The output is already cleared here, so a bad period or a source of fewer than two points
  // leaves it empty.
  if (Period() <= 0 || N < 2)
    return;
  // Period 3 gives K = 0.5: values 4, 8, 6 produce 4, then 0.5*8 + 0.5*4 = 6, then 0.5*6 + 0.5*6 =
  // 6.
  const double K = 2 / (Period() + 1);
  const TChartValueList* V = ValueList(Source);
  const TChartValueList* X = Source->NotMandatoryValueList;
  int32_t First = 0;
  // With FIgnoreNulls set, nulls are not tested at all and count with their stored values.
  // Otherwise leading nulls are passed over, stopping at the last point at the latest, so First
  // stays a valid index even when every point is null.
  if (!FIgnoreNulls)
    while (First < N - 1 && Source->IsNull(First))
      ++First;
  double E = ValueAt(V, First);
  Out->AddXY(ValueAt(X, First), E);
  for (int32_t I = First + 1; I < N; ++I) {
    // A skipped null leaves E untouched; the next real point continues from the last average.
    if (!FIgnoreNulls && Source->IsNull(I))
      continue;
    E = K * ValueAt(V, I) + (1 - K) * E;
    Out->AddXY(ValueAt(X, I), E);
  }
}

// ---- Exponential average

String TExpAverageFunction::ClassName() const { return QStringLiteral("TExpAverageFunction"); }

String TExpAverageFunction::GetEditorClass() const { return QStringLiteral("TExpAveFuncEditor"); }

void TExpAverageFunction::Assign(TPersistent* Source)
{
  TZuzMovingFunction::Assign(Source);
  if (auto* S = dynamic_cast<TExpAverageFunction*>(Source))
    FWeight = S->FWeight;
}

void TExpAverageFunction::SetWeight(double Value)
{
  // Tested before storing, so a rejected weight changes nothing.
  if (Value < 0 || Value > 1)
    throw ChartException(ZuzMsg_ExpAverageWeight);
  ChangeSetting(FWeight, Value);
}

double TExpAverageFunction::Calculate(TChartSeries* Source, int32_t, int32_t L)
{
  const TChartValueList* V = ValueList(Source);
  // Point 0 has no predecessor and is returned as it is.
  if (L <= 0)
    return L == 0 ? ValueAt(V, 0) : 0;
  // Blends two neighbouring source values and does not feed back earlier results. With weight 0.2,
  // values 10 and 20 give 0.8*10 + 0.2*20 = 12.
  return (1 - FWeight) * ValueAt(V, L - 1) + FWeight * ValueAt(V, L);
}

// ---- Smoothed moving average

String TSmoothedMovAvgFunction::ClassName() const { return QStringLiteral("TSmoothedMovAvgFunction"); }

void TSmoothedMovAvgFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  SetPeriod(10);
}

void TSmoothedMovAvgFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
  CheckMovingPeriod(Period());
  {
    // The seed is the first result of a plain moving average with the same period and null
    // handling, or 0 if that yields no point. It must be stored before the base class starts
    // calling Calculate, which returns it for the first window.
    auto* Average = new TMovingAverageFunction(nullptr);
    Average->InternalSetPeriod(Period());
    Average->SetIncludeNulls(IncludeNulls());
    const std::unique_ptr<TChartSeries> First = ComputedSeries(Average, Source);
    IFirstMovAvg = First->Count() > 0 ? First->YValue(0) : 0;
  }
  TZuzMovingFunction::DoCalculation(Source, NotMandatorySource);
}

double TSmoothedMovAvgFunction::Calculate(TChartSeries* Source, int32_t F, int32_t)
{
  CheckMovingPeriod(Period());
  const TChartSeries* Out = ParentSeries();
  if (F <= 0 || !Out || Out->Count() == 0)
    return IFirstMovAvg;
  // Relies on the output's last point being the result for the previous window. Calling this out
  // of order, or without appending each result, would break the chain.
  const double Prev = Out->YValues()->Last();
  const int32_t Newest = std::min(F + RoundPeriod(Period()) - 1, Source->Count() - 1);
  // One period's share of the old average is swapped for the newest value: with period 3, previous
  // 10 and new value 16, (30 - 10 + 16) / 3 = 12.
  return (Prev * Period() - Prev + ValueAt(ValueList(Source), Newest)) / Period();
}

// ---- Momentum and its ratio

TMomentumFunction::TMomentumFunction(TComponent* AOwner) : TZuzMovingFunction(AOwner) { InternalSetPeriod(2); }

String TMomentumFunction::ClassName() const { return QStringLiteral("TMomentumFunction"); }

// With the constructor's period of 2 the window holds two neighbouring points, so values 7 and 10
// give 3.
double TMomentumFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  WholeSourceRange(Source, F, L);
  if (F < 0 || L < 0)
    return 0;
  const TChartValueList* V = ValueList(Source);
  return ValueAt(V, L) - ValueAt(V, F);
}

TMomentumDivFunction::TMomentumDivFunction(TComponent* AOwner) : TZuzMovingFunction(AOwner) { InternalSetPeriod(2); }

String TMomentumDivFunction::ClassName() const { return QStringLiteral("TMomentumDivFunction"); }

void TMomentumDivFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  SplitAxes();
}

double TMomentumDivFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  WholeSourceRange(Source, F, L);
  if (F < 0 || L < 0)
    return 0;
  const TChartValueList* V = ValueList(Source);
  const double First = ValueAt(V, F);
  // 100 means unchanged: 40 followed by 50 gives 125.
  return First != 0 ? ValueAt(V, L) * 100 / First : 0;
}

// ---- Performance, percentage change and slope

String TPerformanceFunction::ClassName() const { return QStringLiteral("TPerformanceFunction"); }

double TPerformanceFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  // The base is point 0 whatever the window, so F matters only as the whole-source marker.
  // Starting at 50, a value of 60 gives 20.
  if (F == -1)
    L = Source->Count() - 1;
  if (L < 0 || L >= Source->Count())
    return 0;
  const TChartValueList* V = ValueList(Source);
  const double First = ValueAt(V, 0);
  return First != 0 ? (ValueAt(V, L) - First) * 100 / First : 0;
}

String TPercentChangeFunction::ClassName() const { return QStringLiteral("TPercentChangeFunction"); }

void TPercentChangeFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  SplitAxes();
  // Looked up after SplitAxes, so the format goes to the axis the series has by then.
  if (TChartSeries* S = ParentSeries(); S && S->GetVertAxis())
    S->GetVertAxis()->SetAxisValuesFormat(QStringLiteral("0%"));
}

double TPercentChangeFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  // The calculation needs the point before the window, so the first window and the whole-source
  // marker -1 both give 0.
  if (F <= 0 || L >= Source->Count())
    return 0;
  const TChartValueList* V = ValueList(Source);
  // For the window 3..4 this compares point 4 with point 2, a span of two steps.
  const double Prev = ValueAt(V, F - 1);
  return Prev != 0 ? (ValueAt(V, L) - Prev) * 100 / Prev : 0;
}

String TSlopeFunction::ClassName() const { return QStringLiteral("TSlopeFunction"); }

double TSlopeFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  if (F <= 0 || L >= Source->Count())
    return 0;
  const TChartValueList* V = ValueList(Source);
  const TChartValueList* X = Source->NotMandatoryValueList;
  // Both differences run from the point before the window to its end. Values going from 4 to 10
  // while X goes from 1 to 3 give a slope of 3; equal X values give 0.
  const double DX = ValueAt(X, L) - ValueAt(X, F - 1);
  return DX != 0 ? (ValueAt(V, L) - ValueAt(V, F - 1)) / DX : 0;
}
