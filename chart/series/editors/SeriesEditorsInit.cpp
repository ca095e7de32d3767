/*
 * Hands the class information of the editor forms to the class registry, so that a page can be
 * found from a class name alone. One guarded function does the work: a static flag lets the first
 * call through, and five RegisterClasses calls follow, grouped by kind of page. The grouping is
 * for the reader, as the lists are all passed on in the same way. The long list of includes is
 * there because ClassInfoFor takes the form class as its template argument, so the class has to be
 * known here.
 */
#include "chart/series/editors/SeriesEditorsInit.h"

#include "chart/series/editors/ArrowSeriesEditor.h"
#include "chart/series/editors/AverageFuncEditor.h"
#include "chart/series/editors/BarSeriesEditor.h"
#include "chart/series/editors/BubbleCloudEditor.h"
#include "chart/series/editors/CalendarSeriesEditor.h"
#include "chart/series/editors/CandleEditor.h"
#include "chart/series/editors/CircularGaugeEditor.h"
#include "chart/series/editors/ColorGridEditor.h"
#include "chart/series/editors/ContourSeriesEditor.h"
#include "chart/series/editors/ChartShapeEditor.h"
#include "chart/series/editors/CustomFunctionEditor.h"
#include "chart/series/editors/CustomSeriesEditor.h"
#include "chart/series/editors/DoubleHorizBarEditor.h"
#include "chart/series/editors/ErrorPointSeriesEditor.h"
#include "chart/series/editors/ExcelSourceEditor.h"
#include "chart/series/editors/FinancialFuncEditors.h"
#include "chart/series/editors/FinancialSeriesEditors.h"
#include "chart/series/editors/GanttBubbleEditors.h"
#include "chart/series/editors/GaugeSeriesEditor.h"
#include "chart/series/editors/GaugeSeriesEditors.h"
#include "chart/series/editors/Grid3DSeriesEditor.h"
#include "chart/series/editors/HistogramPyramidEditors.h"
#include "chart/series/editors/ImageBarSeriesEditor.h"
#include "chart/series/editors/MapSeriesEditor.h"
#include "chart/series/editors/OrgSeriesEditor.h"
#include "chart/series/editors/PieSeriesEditor.h"
#include "chart/series/editors/PipeFunnelEditors.h"
#include "chart/series/editors/Point3DSeriesEditor.h"
#include "chart/series/editors/PolarFamilyEditors.h"
#include "chart/series/editors/PolarSeriesEditor.h"
#include "chart/series/editors/SeriesEditorPage.h"
#include "chart/series/editors/SeriesPointerEditor.h"
#include "chart/series/editors/SmithSeriesEdit.h"
#include "chart/series/editors/SpecialSeriesEditors.h"
#include "chart/series/editors/StatisticFuncEditors.h"
#include "chart/series/editors/SurfaceSeriesEditors.h"
#include "chart/series/editors/TagCloudEditor.h"
#include "chart/series/editors/TernarySeriesEditor.h"
#include "chart/series/editors/TowerSeriesEditor.h"
#include "chart/series/editors/VectorSeriesEditor.h"
#include "chart/series/editors/VolumeSeriesEditor.h"
#include "chart/series/editors/ZuzFuncEditor.h"
#include "platform/ClassRegistry.h"

// To add a page, include its header and put its ClassInfoFor entry in the list of its kind. The
// entry carries no name string; TBaseFunctionEditor, for one, gives its name and its parent,
// TForm, to PublishClass in its own source file. The name matters, because a function asks for its
// page by class name: the page opened for a TADXFunction must report the ClassName that the
// function's GetEditorClass returns. One page may serve several functions, as TRMSFuncEditor does
// for TRMSFunction and TStdDeviationFunction, so a new function need not bring a new entry.
void RegisterZuzSeriesEditors()
{
  // Lives for the whole program and starts false. The first call finds false, sets it and
  // registers the five lists; a second call finds true and returns before it touches the registry.
  // It is a plain bool with no lock, so the calls have to come from one thread.
  static bool Done = false;
  if (Done)
    return;
  // Set before the registrations rather than after them, so a call that came in while they run
  // would return at once instead of starting the lists again.
  Done = true;
  // This list holds the data-source page, TZuzFuncEditor, as well as pages that open inside it.
  // TBaseFunctionEditor is registered in its own right, beside the pages for particular functions;
  // its SetFunction and ApplyFormChanges are empty, so opened by itself it shows no function
  // settings and writes none.
  RegisterClasses(
      {ClassInfoFor<TChartShapeEditor>(), ClassInfoFor<TArrowSeriesEditor>(), ClassInfoFor<TZuzFuncEditor>(),
       ClassInfoFor<TBaseFunctionEditor>(), ClassInfoFor<TZuzFunctionEditor>(), ClassInfoFor<TCustomFunctionEditor>(),
       ClassInfoFor<TAverageFuncEditor>(), ClassInfoFor<TFormZuzSeries>(), ClassInfoFor<TSeriesPointerEditor>(),
       ClassInfoFor<TCustomSeriesEditor>(), ClassInfoFor<TFastLineSeriesEditor>(), ClassInfoFor<TBarSeriesEditor>(),
       ClassInfoFor<TStackBarSeriesEditor>(), ClassInfoFor<TAreaSeriesEditor>(),
       ClassInfoFor<TPieSeriesEditor>(), ClassInfoFor<TCircledSeriesEditor>(),
       ClassInfoFor<TGanttSeriesEditor>(), ClassInfoFor<TBubbleSeriesEditor>(), ClassInfoFor<TExcelSourceForm>()});
  // ---- palette, surface, circled and gauge series pages ----
  RegisterClasses({ClassInfoFor<TGrid3DSeriesEditor>(), ClassInfoFor<TContourSeriesEditor>(),
                   ClassInfoFor<TSurfaceSeriesEditor>(), ClassInfoFor<TWaterFallEditor>(),
                   ClassInfoFor<TIsoSurfaceEditor>(), ClassInfoFor<TTriSurfaceSeriesEditor>(),
                   ClassInfoFor<TPoint3DSeriesEditor>(), ClassInfoFor<TVectorSeriesEditor>(),
                   ClassInfoFor<TBubbleCloudEditor>(), ClassInfoFor<TColorGridEditor>(),
                   ClassInfoFor<TTowerSeriesEditor>(), ClassInfoFor<TPolarSeriesEditor>(),
                   ClassInfoFor<TPolarGridEditor>(), ClassInfoFor<TClockEditor>(), ClassInfoFor<TWindRoseEditor>(),
                   ClassInfoFor<TRoseSeriesEditor>(), ClassInfoFor<TPolarContourSeriesEditor>(),
                   ClassInfoFor<TSmithSeriesEdit>(), ClassInfoFor<TNumericGaugeEditor>(),
                   ClassInfoFor<TLinearGaugeEditor>(), ClassInfoFor<TCircularGaugeEditor>(),
                   ClassInfoFor<TKnobGaugeEditor>(), ClassInfoFor<TGaugeSeriesEditor>()});
  // ---- end of palette, surface, circled and gauge series pages ----
  // Financial and special series pages.
  RegisterClasses({ClassInfoFor<TCandleEditor>(), ClassInfoFor<TPointFigureEditor>(), ClassInfoFor<TKagiSeriesEditor>(),
                   ClassInfoFor<TRenkoSeriesEditor>(), ClassInfoFor<TEquiVolumeEditor>(), ClassInfoFor<THighLowEditor>(),
                   ClassInfoFor<THighLowLineEditor>(), ClassInfoFor<TVolumeSeriesEditor>(), ClassInfoFor<TErrorSeriesEditor>(),
                   ClassInfoFor<TBarJoinEditor>(), ClassInfoFor<TLinePointEditor>(), ClassInfoFor<TBoxSeriesEditor>(),
                   ClassInfoFor<TErrorPointSeriesEditor>(), ClassInfoFor<TErrorPoint3DSeriesEditor>(),
                   ClassInfoFor<TEqualizerSeriesEditor>(), ClassInfoFor<TDonutSeriesEditor>(),
                   ClassInfoFor<TActivityGaugeSeriesEditor>(), ClassInfoFor<TImageBarSeriesEditor>(),
                   ClassInfoFor<TVolumePipeSeriesEditor>(), ClassInfoFor<TFunnelSeriesEditor>(),
                   ClassInfoFor<THistogramSeriesEditor>(), ClassInfoFor<TPyramidSeriesEditor>()});
  // Function option pages.
  RegisterClasses({ClassInfoFor<TADXFuncEditor>(), ClassInfoFor<TMovAveFuncEditor>(),
                   ClassInfoFor<TSmoothFuncEditor>(), ClassInfoFor<TCompressFuncEditor>(),
                   ClassInfoFor<TMACDFuncEditor>(), ClassInfoFor<TCLVFuncEditor>(),
                   ClassInfoFor<TMoneyFlowFuncEditor>(), ClassInfoFor<TRVIFuncEditor>(),
                   ClassInfoFor<TAlligatorFuncEditor>(), ClassInfoFor<TBollingerFuncEditor>(),
                   ClassInfoFor<TRMSFuncEditor>(), ClassInfoFor<TExpAveFuncEditor>(), ClassInfoFor<TOBVFuncEditor>(),
                   ClassInfoFor<TCCIFuncEditor>(), ClassInfoFor<TPVOFuncEditor>(), ClassInfoFor<TSubsetFuncEditor>(),
                   ClassInfoFor<TSARFuncEditor>(), ClassInfoFor<TCurveFittingEditor>(),
                   ClassInfoFor<TDownSamplingEditor>()});
  // Tag cloud, ternary, calendar, organisation chart, tree map, map and double bar pages.
  RegisterClasses({ClassInfoFor<TTagCloudEditor>(), ClassInfoFor<TTernarySeriesEditor>(),
                   ClassInfoFor<TCalendarSeriesEditor>(), ClassInfoFor<TOrgSeriesEditor>(),
                   ClassInfoFor<TTreeMapSeriesEditor>(), ClassInfoFor<TMapSeriesEditor>(),
                   ClassInfoFor<TDoubleHorizBarEditor>()});
}
