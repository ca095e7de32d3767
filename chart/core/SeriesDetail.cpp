/*
 * Turns a set of detail series into the points of one master series, one point for each detail
 * series. The master's values are written in place: a full recalculation first adds the points
 * that are missing, then fills them one by one, while the indexed form refreshes a single point.
 * Both bracket the work with the master's update calls and end with a repaint. The free functions
 * at the end scan a series' points and stop at the first one that gives the answer.
 */
#include "chart/core/SeriesDetail.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/LabelsList.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"

#include <QScopeGuard>

#include <algorithm>

TSeriesDetail::TSeriesDetail(TChartSeries* AParent) : IParent(AParent) {}

TSeriesDetail::~TSeriesDetail() { FreeSeries(0, Count()); }

void TSeriesDetail::FreeSeries(int32_t Start, int32_t Quantity)
{
  // The sum is made in 64 bits, so a huge Quantity cannot overflow; with 5 series, Start 3 and
  // Quantity 10 the end is 5 and two series go.
  const int32_t End = static_cast<int32_t>(std::min<int64_t>(Count(), int64_t(Start) + Quantity));
  if (Start < 0 || Start >= End)
    return;
  const std::vector<TChartSeries*> Gone(FItems.begin() + Start, FItems.begin() + End);
  FItems.erase(FItems.begin() + Start, FItems.begin() + End);
  // Out of the list already: a freed series no longer feeds a point.
  for (TChartSeries* S : Gone) {
    S->ParentSeries = nullptr;
    delete S;
  }
}

String TSeriesDetail::ClassName() const { return QStringLiteral("TSeriesDetail"); }

TChartSeries* TSeriesDetail::CreateNew(TChartSeries* Master)
{
  const TClassInfo* Kind = ClassInfoOf(Master);
  // A master without class information, or whose kind does not make a series, gets a plain
  // TChartSeries.
  TChartSeries* S = Kind ? dynamic_cast<TChartSeries*>(Kind->CreateComponent(Master)) : nullptr;
  if (!S)
    S = new TChartSeries(Master);
  S->ManualData = true;
  S->ParentSeries = Master;
  Add(S);
  return S;
}

double TSeriesDetail::Calculate(const TChartValueList* List) const
{
  const int32_t N = List->Count();
  if (N == 0)
    return 0;
  // The array may be longer than the list's count, so only the first N values are used: 2, 4 and 9
  // give sum 15 and average 5.
  const TChartValues& V = List->Value;
  switch (FAggregate) {
  case daCount:
    return N;
  case daMin:
    return *std::min_element(V.begin(), V.begin() + N);
  case daMax:
    return *std::max_element(V.begin(), V.begin() + N);
  case daSum:
  case daAverage: {
    double Sum = 0;
    for (int32_t I = 0; I < N; ++I)
      Sum += V[static_cast<size_t>(I)];
    return FAggregate == daSum ? Sum : Sum / N;
  }
  }
  return 0;
}

void TSeriesDetail::ReCalculate()
{
  IParent->BeginUpdate();
  const auto End = qScopeGuard([this] {
    IParent->EndUpdate();
    IParent->Repaint();
  });
  // A master with 2 points and 4 detail series gets points 2 and 3 here, at value 0 until the loop
  // below fills them; points it already has keep their labels.
  while (IParent->Count() < Count())
    IParent->Add(0, Items(IParent->Count())->Title());
  for (int32_t I = 0; I < Count(); ++I)
    SetPoint(I);
}

void TSeriesDetail::ReCalculate(int32_t Index)
{
  // A point the master does not have (yet) waits for the full ReCalculate.
  if (Index < 0 || Index >= Count() || Index >= IParent->Count())
    return;
  IParent->BeginUpdate();
  const auto End = qScopeGuard([this] {
    IParent->EndUpdate();
    IParent->Repaint();
  });
  SetPoint(Index);
}

void TSeriesDetail::SetPoint(int32_t Index)
{
  IParent->MandatoryValueList->Value[static_cast<size_t>(Index)] = Calculate(Items(Index)->MandatoryValueList);
  // The value was written straight into the array, so the list must be told that it changed.
  IParent->MandatoryValueList->SetModified(true);
}

void TSeriesDetail::SetAggregate(TDetailAggregate Value)
{
  if (FAggregate == Value)
    return;
  FAggregate = Value;
  ReCalculate();
}

bool HasNoMandatoryValues(const TChartSeries* Series)
{
  const int32_t N = Series->Count();
  if (!Series->IUseNotMandatory || N == 0)
    return false;
  const TChartValueList* L = Series->NotMandatoryValueList;
  for (int32_t I = 0; I < N; ++I)
    if (L->Value[static_cast<size_t>(I)] != I)
      return true;
  return false;
}

bool HasColors(const TChartSeries* Series)
{
  const int32_t M = Series->Count();
  const TColor Own = Series->SeriesColor();
  for (int32_t I = 0; I < M; ++I) {
    const TColor C = Series->InternalColor(I);
    if (C != clDefault && C != Own)
      return true;
  }
  return false;
}

bool HasLabels(const TChartSeries* Series)
{
  const TLabelsList* L = Series->Labels();
  const int32_t M = std::min(Series->Count(), L->Count());
  for (int32_t I = 0; I < M; ++I)
    if (!L->GetLabel(I).isEmpty())
      return true;
  return false;
}

void ShowMessageUser(const String& Text) { ShowErrorMessageExecute(QString(), Text.left(1023)); }
