/*
 * Gives indicator functions what they need to run another function over a source and to dress the
 * extra series they draw. ComputedSeries is the main path: it makes a scratch series, hands it the
 * function and lets ReCalculateSource fill it. The list lookups tell a missing list (nullptr) from
 * one replaced by the mandatory list.
 */
#include "chart/series/functions/FunctionSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzFunction.h"
#include "chart/series/FastLineSeries.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <cmath>

int32_t RoundPeriod(double Period)
{
  // 2.5 gives 2 and 3.5 gives 4. The range is tested before the cast, which is undefined for a
  // double that does not fit; NaN fails both comparisons and ends as 0.
  const double R = RoundFloat(Period);
  return R >= 0 && R <= 2147483647.0 ? static_cast<int32_t>(R) : 0;
}

void ReCalculateSource(TChartSeries* Series, TChartSeries* Source)
{
  Series->BeginUpdate();
  // Ends the update on every way out, an exception from AddPoints included.
  const auto End = qScopeGuard([Series] { Series->EndUpdate(); });
  Series->Clear();
  if (TZuzFunction* F = Series->FunctionType(); F && Source) {
    Series->XValues()->SetDateTime(Source->XValues()->DateTime());
    F->AddPoints(Source);
  }
}

std::unique_ptr<TChartSeries> ScratchSeries() { return std::make_unique<TFastLineSeries>(nullptr); }

std::unique_ptr<TChartSeries> ComputedSeries(TZuzFunction* Function, TChartSeries* Source)
{
  std::unique_ptr<TChartSeries> S = ScratchSeries();
  // Has to come before the recalculation, which asks the series for its function.
  S->SetFunction(Function);
  ReCalculateSource(S.get(), Source);
  return S;
}

void PrepareInnerSeries(TChartSeries* Inner, const TChartSeries* Main, bool HorizAxesToo)
{
  if (!Main->ParentChart())
    return;
  Inner->SetParentChart(Main->ParentChart());
  Inner->SetCustomVertAxis(Main->CustomVertAxis());
  Inner->SetVertAxis(Main->VertAxis());
  if (HorizAxesToo) {
    Inner->SetCustomHorizAxis(Main->CustomHorizAxis());
    Inner->SetHorizAxis(Main->HorizAxis());
  }
  Inner->XValues()->SetDateTime(Main->XValues()->DateTime());
  Inner->BeforeDrawValues = Main->BeforeDrawValues;
  Inner->AfterDrawValues = Main->AfterDrawValues;
}

TChartValueList* FindValueList(TChartSeries* Series, const String& Name)
{
  for (int32_t I = 0; I < Series->ValuesList().Count(); ++I)
    if (Series->ValuesList()[I]->Name() == Name)
      return Series->ValuesList()[I];
  return nullptr;
}

TChartValueList* SourceList(TChartSeries* Source, const String& Name)
{
  if (Name.isEmpty())
    return Source->MandatoryValueList;
  TChartValueList* L = FindValueList(Source, Name);
  return L ? L : Source->MandatoryValueList;
}

void KeepFirstSeriesOnly(TCustomAxisPanel* Chart)
{
  // Each deletion moves the next series down to index 1, so the loop relies on a series leaving
  // the chart's list when it is freed.
  while (Chart->SeriesCount() > 1)
    delete Chart->GetSeries(1);
}
