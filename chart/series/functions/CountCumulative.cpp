/*
 * Turns source series into counts and running totals. Both classes are published at start-up;
 * Calculate answers for a range of one source and CalculateMany for one index across several. The
 * count keeps no state, while the running total reads its previous result back from the output
 * series, so points have to be computed in ascending order.
 */
#include "chart/series/functions/CountCumulative.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& CountClass = PublishClass<TCountZuzFunction>("TCountZuzFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& CumulativeClass = PublishClass<TCumulative>("TCumulative", "TZuzFunction");
} // namespace

String TCountZuzFunction::ClassName() const { return QStringLiteral("TCountZuzFunction"); }

void TCountZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  if (Chart->SeriesCount() > 1)
    Chart->GetSeries(1)->SetVertAxis(aRightAxis);
}

double TCountZuzFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  // FirstIndex -1 stands for the whole source; otherwise both ends count, so 2..5 gives 4.
  if (FirstIndex == -1)
    return ValueList(Source)->Count();
  return LastIndex - FirstIndex + 1;
}

double TCountZuzFunction::CalculateMany(const std::vector<TChartSeries*>& Sources, int32_t ValueIndex)
{
  int32_t N = 0;
  for (TChartSeries* S : Sources)
    if (ValueList(S)->Count() > ValueIndex)
      ++N;
  return N;
}

TCumulative::TCumulative(TComponent* AOwner) : TZuzFunction(AOwner) { InternalSetPeriod(1); }

String TCumulative::ClassName() const { return QStringLiteral("TCumulative"); }

void TCumulative::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  if (ParentSeries())
    ParentSeries()->SetVertAxis(aRightAxis);
}

double TCumulative::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t)
{
  const TChartValueList* Done = ParentSeries() ? ParentSeries()->MandatoryValueList : nullptr;
  // The last output value is the total so far: source values 3, 4, 5 give 3, 7, 12. Index 0 starts
  // from 0 whatever the output holds.
  const double Previous = FirstIndex >= 1 && Done && Done->Count() > 0 ? Done->Last() : 0;
  if (FirstIndex < 0)
    return Previous;
  return ValueList(Source)->Value[static_cast<size_t>(FirstIndex)] + Previous;
}

double TCumulative::CalculateMany(const std::vector<TChartSeries*>& Sources, int32_t ValueIndex)
{
  const TChartValueList* Done = ParentSeries() ? ParentSeries()->MandatoryValueList : nullptr;
  double Sum = 0;
  // Count() >= ValueIndex guarantees that the element at ValueIndex - 1 exists.
  if (ValueIndex > 0 && Done && Done->Count() >= ValueIndex)
    Sum = Done->Value[static_cast<size_t>(ValueIndex - 1)];
  for (TChartSeries* S : Sources) {
    const TChartValueList* L = ValueList(S);
    // Sources may differ in length; one that has ended adds nothing and the total carries on.
    if (L->Count() > ValueIndex)
      Sum += L->Value[static_cast<size_t>(ValueIndex)];
  }
  return Sum;
}
