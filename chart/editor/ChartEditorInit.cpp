#include "chart/editor/ChartEditorInit.h"

#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/ChartAnimationPages.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/SeriesIcons.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/gauges/GaugeKinds.h"
#include "chart/io/BMPExportFormat.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/series/BSpline.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/doublebar/DoubleHorizBarSeries.h"
#include "chart/series/functions/AnalysisKinds.h"
#include "chart/series/map/MapSeries.h"
#include "chart/series/polargrid/PolarContourSeries.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/special/FinancialSeries.h"
#include "chart/series/special/SpecialSeries.h"
#include "chart/series/surface/SurfaceSeriesInit.h"
#include "platform/ClassRegistry.h"

void RegisterZuzEditorForms(); // TextShapeEditor.cpp

void InitializeChartEditor()
{
  static bool Done = false;
  if (Done)
    return;
  Done = true;
  if (!ZuzSeriesTypes().Find(QStringLiteral("TLineSeries")))
    RegisterZuzStandardSeries();
  // The gallery's Functions page offers the basic functions first.
  bool HasFunctions = false;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
    HasFunctions = HasFunctions || ZuzSeriesTypes().Items(I)->FunctionClass != nullptr;
  if (!HasFunctions)
    RegisterZuzBasicFunctions();
  RegisterSmoothing();
  // The indicators, statistics and histograms, with the point and figure,
  // candle, volume and Darvas series in their places among them: the
  // Financial page lists the on-balance volume and SAR first.
  RegisterZuzAnalysisKinds();
  RegisterZuzFinancialSeries();
  RegisterZuzSpecialSeries();
  RegisterDoubleHorizBarSeries();
  RegisterZuzSurfaceSeries();
  RegisterPolarGridSeries();
  RegisterPolarContourSeries();
  RegisterMapSeries();
  RegisterZuzGaugeSeries();
  ZuzLoadHandCursor();
  RegisterZuzEditorForms();
  RegisterClasses({ClassInfoFor<TSeriesAnimationEditor>(), ClassInfoFor<TExpandAnimationEdit>(),
                   ClassInfoFor<TTransformEditor>(), ClassInfoFor<TGDIPlusEditor>()});
  BMPShowFiltersEditor = [](TComponent* Owner, TGraphic* Picture, TFilterItems* Filters) {
    return ShowFiltersEditor(Owner, Picture, Filters);
  };
  InstallGalleryHooks();
  InstallToolsEditorHooks();
  ZuzBitmapEditorStandIn = ZuzSeriesIconBitmap;
}

void FinalizeChartEditor()
{
  FinalizeToolsEditorHooks();
  RemoveGalleryHooks();
  // The bitmap format's "Filters..." button may not open an editor of a
  // library that is shut down.
  BMPShowFiltersEditor = nullptr;
}
