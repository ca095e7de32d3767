#include "chart/io/templates/ZuzProTemplate.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SurfaceSeries.h"

namespace {

constexpr int32_t FinancialSamplePoints = 40;
constexpr double FinancialMovingPeriod = 6;
// The price pane takes the lower part of the left axis' side up to here,
// the volume pane the rest of the right axis' side (percent).
constexpr double FinancialPaneSplit = 70;
constexpr int32_t XYZSampleSize = 20; // grid cells along X and along Z
// The contour's plane just above the surface's lowest point, so that in 3D
// it does not lie in the same plane as the surface's lowest cells.
constexpr double XYZContourLift = 0.1;

template <class TSeries>
TSeries* AddTemplateSeries(TGalleryChart* Chart, TComponent* Owner, int32_t SamplePoints)
{
  auto* S = new TSeries(Owner);
  Chart->AddSeries(S);
  if (SamplePoints > 0)
    S->FillSampleValues(SamplePoints);
  return S;
}

} // namespace

void TZuzProTemplate::Add()
{
  TZuzTemplate::Add();

  TGalleryChart* Financial = NewTemplate(ZuzMsg_TemplateFinancialStocks);
  auto* Candle = AddTemplateSeries<TCandleSeries>(Financial, Owner, FinancialSamplePoints);
  auto* Volume = AddTemplateSeries<TVolumeSeries>(Financial, Owner, FinancialSamplePoints);
  auto* Average = AddTemplateSeries<TFastLineSeries>(Financial, Owner, 0);
  Average->SetDataSource(Candle);
  Financial->LeftAxis()->SetEndPosition(FinancialPaneSplit);
  auto* Moving = new TMovingAverageFunction(Owner);
  Moving->SetPeriod(FinancialMovingPeriod);
  Average->SetFunction(Moving);
  Volume->SetVertAxis(aRightAxis);
  Financial->RightAxis()->SetStartPosition(FinancialPaneSplit);
  Candle->SetTitle(ZuzMsg_GalleryCandle);
  Volume->SetTitle(ZuzMsg_GalleryVolume);
  Average->SetTitle(ZuzMsg_FunctionMovingAverage);

  TGalleryChart* XYZ = NewTemplate(ZuzMsg_TemplateXYZData);
  auto* Contour = AddTemplateSeries<TContourSeries>(XYZ, Owner, 0);
  auto* Surface = AddTemplateSeries<TSurfaceSeries>(XYZ, Owner, XYZSampleSize);
  Contour->SetDataSource(Surface);
  Contour->SetYPosition(Surface->MandatoryValueList->MinValue() + XYZContourLift);
  Contour->Brush()->SetStyle(bsSolid);
}

void InitializeZuzProTemplate()
{
  ZuzGalleryTemplateClass = [] { return std::unique_ptr<TZuzTemplate>(new TZuzProTemplate); };
}

void FinalizeZuzProTemplate()
{
  ZuzGalleryTemplateClass = [] { return std::make_unique<TZuzTemplate>(); };
}
