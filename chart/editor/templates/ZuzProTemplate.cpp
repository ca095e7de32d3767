#include "chart/editor/templates/ZuzProTemplate.h"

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
// The candles' pane (left axis) takes the top 70 percent of the height,
// the volume's pane (right axis) the rest below it.
constexpr double FinancialPaneSplit = 70;
constexpr int32_t XYZSampleSize = 20; // grid cells along X and along Z
// The contour's plane just above the surface's lowest point, so that in 3D
// it does not lie in the same plane as the surface's lowest cells.
constexpr double XYZContourLift = 0.1;

} // namespace

void TZuzProTemplate::Add()
{
  TZuzTemplate::Add();

  TGalleryChart* Financial = NewTemplate(ZuzMsg_TemplateFinancialStocks);
  auto* Candle = AddTemplateSeries(Financial, new TCandleSeries(Owner), FinancialSamplePoints);
  auto* Volume = AddTemplateSeries(Financial, new TVolumeSeries(Owner), FinancialSamplePoints);
  auto* Average = AddTemplateSeries(Financial, new TFastLineSeries(Owner), 0);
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
  auto* Contour = static_cast<TContourSeries*>(AddTemplateSeries(XYZ, new TContourSeries(Owner), 0));
  auto* Surface = AddTemplateSeries(XYZ, new TSurfaceSeries(Owner), XYZSampleSize);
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
