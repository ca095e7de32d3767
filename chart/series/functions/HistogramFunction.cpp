/*
 * Sorts the values of a source series into equal bins and writes one point per bin into the output
 * series. AddPoints collects the values, leaves the counting to Histogram, sums the counts up when
 * asked and then fills the output's lists directly. Histogram knows nothing of series, so it can
 * be used on plain vectors.
 */
#include "chart/series/functions/HistogramFunction.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
const TEnumInfo DataStyleInfo("TDataStyle", {"hdsTruncate", "hdsRound"});
using HF = THistogramFunction;
[[maybe_unused]] const TClassInfo& HistogramFunctionClass =
    PublishClass<HF>("THistogramFunction", "TZuzFunction",
                     {
                         PropBool("Cumulative", &HF::Cumulative, &HF::SetCumulative, false),
                         PropInt("NumBins", &HF::NumBins, &HF::SetNumBins, 20),
                         PropBool("IncludeNulls", &HF::IncludeNulls, &HF::SetIncludeNulls, true),
                         PropEnum("DataStyle", &HF::DataStyle, &HF::SetDataStyle, DataStyleInfo, hdsTruncate),
                     });
} // namespace

bool Histogram(const std::vector<double>& Values, std::vector<double>& Centers, std::vector<double>& Counts, double Min,
               double Max, int32_t NumBins, TDataStyle DataStyle)
{
  Centers.clear();
  Counts.clear();
  // With no bin the overflow would land before the first one.
  if (NumBins < 1)
    return false;
  // A double, so that N / 2 below keeps its half for an odd number of bins.
  const double N = NumBins;
  // Widening avoids a division by a zero width. For 20 bins and all values 7 the range becomes
  // -3.5 to 17.5, and position 20 / 21 * 10.5 = 10 puts every value in bin 10.
  if (Min == Max) {
    Min -= std::floor(N / 2) + 0.5;
    Max += std::ceil(N / 2) + 0.5;
  }
  const double W = Max - Min;
  Centers.resize(static_cast<size_t>(NumBins));
  Counts.assign(static_cast<size_t>(NumBins), 0);
  // From 0 to 10 with 5 bins the centres are 1, 3, 5, 7 and 9.
  for (int32_t I = 0; I < NumBins; ++I)
    Centers[static_cast<size_t>(I)] = Min + (W / N) * (I + 0.5);
  double Overflow = 0;
  for (double V : Values) {
    // In that range of 0 to 10 with 5 bins, the value 3 has position 1.5: truncated it counts in
    // bin 1, rounded in bin 2. The value 10 has position 5, one past the last index, and so goes
    // to the overflow.
    const double P = (N / W) * (V - Min);
    if (std::isnan(P))
      continue;
    // Positions beyond the bins never reach Round or Trunc, which take
    // only what fits in 64 bits.
    if (P >= N + 1) {
      ++Overflow;
      continue;
    }
    if (P <= -1)
      continue;
    const int64_t Index = DataStyle == hdsRound ? Round(P) : Trunc(P);
    if (Index >= NumBins)
      ++Overflow;
    else if (Index >= 0)
      ++Counts[static_cast<size_t>(Index)];
  }
  // Added once the loop is done; the check for at least one bin above makes back() valid.
  Counts.back() += Overflow;
  return true;
}

THistogramFunction::THistogramFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  CanUsePeriod = false;
  SingleSource = true;
  InternalSetPeriod(1);
}

String THistogramFunction::ClassName() const { return QStringLiteral("THistogramFunction"); }

void THistogramFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<THistogramFunction*>(Source)) {
    FCumulative = S->FCumulative;
    FNumBins = S->FNumBins;
    FIncludeNulls = S->FIncludeNulls;
    FDataStyle = S->FDataStyle;
  }
}

// The lower limit of 1 is what keeps Histogram from failing when AddPoints calls it.
void THistogramFunction::SetNumBins(int32_t Value) { ChangeSetting(FNumBins, std::max(Value, 1)); }

void THistogramFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  // Counts and source values differ in scale, so the output gets an axis of its own.
  if (ParentSeries())
    ParentSeries()->SetVertAxis(aRightAxis);
}

void THistogramFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (!Source || !Out || Source->Count() == 0)
    return;
  Out->Clear();
  TChartValueList* List = Source->MandatoryValueList;
  std::vector<double> Values;
  Values.reserve(static_cast<size_t>(List->Count()));
  for (int32_t I = 0; I < List->Count(); ++I)
    if (FIncludeNulls || !Source->IsNull(I))
      Values.push_back(List->Value[static_cast<size_t>(I)]);
  std::vector<double> Centers, Counts;
  if (!Histogram(Values, Centers, Counts, List->MinValue(), List->MaxValue(), FNumBins, FDataStyle))
    return;
  // Counts 2, 3, 1 become 2, 5, 6; the last bin then holds the number of all values counted.
  if (FCumulative)
    for (size_t I = 1; I < Counts.size(); ++I)
      Counts[I] += Counts[I - 1];
  // Straight into the lists, as one change: a bin per point, no labels or
  // colours. Every list of the output takes the bin count, so that lists
  // of a kind with more than X and Y stay in step.
  for (int32_t L = 0; L < Out->ValuesList().Count(); ++L) {
    TChartValueList* V = Out->ValuesList()[L];
    // The storage may be longer than the count, so it is grown when too short and otherwise left
    // as it is.
    if (V->Value.size() < static_cast<size_t>(FNumBins))
      V->Value.resize(static_cast<size_t>(FNumBins));
    V->SetCount(FNumBins);
  }
  // Going by the mandatory list instead of X and Y puts the counts on the value axis of a
  // horizontal output too.
  TChartValueList* X = Out->NotMandatoryValueList;
  TChartValueList* Y = Out->MandatoryValueList;
  for (int32_t I = 0; I < FNumBins; ++I) {
    X->Value[static_cast<size_t>(I)] = Centers[static_cast<size_t>(I)];
    Y->Value[static_cast<size_t>(I)] = Counts[static_cast<size_t>(I)];
  }
  // The writes above went past the lists' own methods, so each list has to be told that its values
  // changed.
  for (int32_t L = 0; L < Out->ValuesList().Count(); ++L)
    Out->ValuesList()[L]->SetModified(true);
}
