/*
 * Puts the class information of the editor pages for series, gauges, functions and shapes into the
 * class registry. The single routine hands RegisterClasses one batch after another, and a flag
 * inside it lets the work run once per program run. The registry is the link to the rest of the
 * editor: code that holds only a class name, as the marks page does with a child's GetEditorClass,
 * asks ZuzGetClass for the entry and creates the form from it. The routine must therefore have run
 * before such a lookup, since a page that is not registered cannot be found by name.
 */
#include "chart/editor/series/SeriesEditorsInit.h"

#include "chart/editor/series/ArrowSeriesEditor.h"
#include "chart/editor/series/AverageFuncEditor.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/BubbleCloudEditor.h"
#include "chart/editor/series/CalendarSeriesEditor.h"
#include "chart/editor/series/CandleEditor.h"
#include "chart/editor/series/CircularGaugeEditor.h"
#include "chart/editor/series/ColorGridEditor.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/ChartShapeEditor.h"
#include "chart/editor/series/CustomFunctionEditor.h"
#include "chart/editor/series/CustomSeriesEditor.h"
#include "chart/editor/series/DoubleHorizBarEditor.h"
#include "chart/editor/series/ErrorPointSeriesEditor.h"
#include "chart/editor/series/ExcelSourceEditor.h"
#include "chart/editor/series/FinancialFuncEditors.h"
#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/editor/series/GanttBubbleEditors.h"
#include "chart/editor/series/GaugeSeriesEditor.h"
#include "chart/editor/series/GaugeSeriesEditors.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/HistogramPyramidEditors.h"
#include "chart/editor/series/ImageBarSeriesEditor.h"
#include "chart/editor/series/MapSeriesEditor.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/PipeFunnelEditors.h"
#include "chart/editor/series/Point3DSeriesEditor.h"
#include "chart/editor/series/PolarFamilyEditors.h"
#include "chart/editor/series/PolarSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/SmithSeriesEdit.h"
#include "chart/editor/series/SpecialSeriesEditors.h"
#include "chart/editor/series/StatisticFuncEditors.h"
#include "chart/editor/series/SurfaceSeriesEditors.h"
#include "chart/editor/series/TagCloudEditor.h"
#include "chart/editor/series/TernarySeriesEditor.h"
#include "chart/editor/series/TowerSeriesEditor.h"
#include "chart/editor/series/VectorSeriesEditor.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "platform/ClassRegistry.h"

// Registers the pages in five batches, grouped by kind for the reader only; they all go to the
// same registry, and nothing here depends on which batch a class stands in. No form is created at
// this point: only class information is handed over, and a page is made later, when the editor
// asks for it. A new page needs both its header among the includes and its ClassInfoFor entry in
// one of the lists.
void RegisterZuzSeriesEditors()
{
  // The flag lives inside the function and keeps its value between calls, so the first call finds
  // it false and later ones find it true. It is a plain bool without a lock, which is why calls
  // must not come from several threads at once.
  static bool Done = false;
  if (Done)
    return;
  // Set before the first batch rather than after the last, so a call that arrives while
  // registration is still running returns at once and does not hand over the same classes a second
  // time.
  Done = true;
  // ClassInfoFor is a template that takes the type itself, not its name as text. A renamed or
  // removed class therefore stops the build here, where a string would fail only when the page is
  // looked up. It also means that each type must be declared by one of the headers above. This
  // batch holds the general pages: shape, pointer, line, bar, area, pie, Gantt, bubble and the
  // function editor forms.
  RegisterClasses(
      {ClassInfoFor<TChartShapeEditor>(), ClassInfoFor<TArrowSeriesEditor>(), ClassInfoFor<TZuzFuncEditor>(),
       ClassInfoFor<TBaseFunctionEditor>(), ClassInfoFor<TZuzFunctionEditor>(), ClassInfoFor<TCustomFunctionEditor>(),
       ClassInfoFor<TAverageFuncEditor>(), ClassInfoFor<TFormZuzSeries>(), ClassInfoFor<TSeriesPointerEditor>(),
       ClassInfoFor<TCustomSeriesEditor>(), ClassInfoFor<TFastLineSeriesEditor>(), ClassInfoFor<TBarSeriesEditor>(),
       ClassInfoFor<TStackBarSeriesEditor>(), ClassInfoFor<TAreaSeriesEditor>(), ClassInfoFor<TPieSeriesEditor>(),
       ClassInfoFor<TCircledSeriesEditor>(), ClassInfoFor<TGanttSeriesEditor>(), ClassInfoFor<TBubbleSeriesEditor>(),
       ClassInfoFor<TExcelSourceForm>()});
  // ---- palette, surface, circled and gauge series pages ----
  RegisterClasses({ClassInfoFor<TGrid3DSeriesEditor>(),       ClassInfoFor<TContourSeriesEditor>(),
                   ClassInfoFor<TSurfaceSeriesEditor>(),      ClassInfoFor<TWaterFallEditor>(),
                   ClassInfoFor<TIsoSurfaceEditor>(),         ClassInfoFor<TTriSurfaceSeriesEditor>(),
                   ClassInfoFor<TPoint3DSeriesEditor>(),      ClassInfoFor<TVectorSeriesEditor>(),
                   ClassInfoFor<TBubbleCloudEditor>(),        ClassInfoFor<TColorGridEditor>(),
                   ClassInfoFor<TTowerSeriesEditor>(),        ClassInfoFor<TPolarSeriesEditor>(),
                   ClassInfoFor<TPolarGridEditor>(),          ClassInfoFor<TClockEditor>(),
                   ClassInfoFor<TWindRoseEditor>(),           ClassInfoFor<TRoseSeriesEditor>(),
                   ClassInfoFor<TPolarContourSeriesEditor>(), ClassInfoFor<TSmithSeriesEdit>(),
                   ClassInfoFor<TNumericGaugeEditor>(),       ClassInfoFor<TLinearGaugeEditor>(),
                   ClassInfoFor<TCircularGaugeEditor>(),      ClassInfoFor<TKnobGaugeEditor>(),
                   ClassInfoFor<TGaugeSeriesEditor>()});
  // ---- end of palette, surface, circled and gauge series pages ----
  // Financial and special series pages.
  RegisterClasses({ClassInfoFor<TCandleEditor>(),
                   ClassInfoFor<TPointFigureEditor>(),
                   ClassInfoFor<TKagiSeriesEditor>(),
                   ClassInfoFor<TRenkoSeriesEditor>(),
                   ClassInfoFor<TEquiVolumeEditor>(),
                   ClassInfoFor<THighLowEditor>(),
                   ClassInfoFor<THighLowLineEditor>(),
                   ClassInfoFor<TVolumeSeriesEditor>(),
                   ClassInfoFor<TErrorSeriesEditor>(),
                   ClassInfoFor<TBarJoinEditor>(),
                   ClassInfoFor<TLinePointEditor>(),
                   ClassInfoFor<TBoxSeriesEditor>(),
                   ClassInfoFor<TErrorPointSeriesEditor>(),
                   ClassInfoFor<TErrorPoint3DSeriesEditor>(),
                   ClassInfoFor<TEqualizerSeriesEditor>(),
                   ClassInfoFor<TDonutSeriesEditor>(),
                   ClassInfoFor<TActivityGaugeSeriesEditor>(),
                   ClassInfoFor<TImageBarSeriesEditor>(),
                   ClassInfoFor<TVolumePipeSeriesEditor>(),
                   ClassInfoFor<TFunnelSeriesEditor>(),
                   ClassInfoFor<THistogramSeriesEditor>(),
                   ClassInfoFor<TPyramidSeriesEditor>()});
  // Function option pages.
  RegisterClasses({ClassInfoFor<TADXFuncEditor>(), ClassInfoFor<TMovAveFuncEditor>(), ClassInfoFor<TSmoothFuncEditor>(),
                   ClassInfoFor<TCompressFuncEditor>(), ClassInfoFor<TMACDFuncEditor>(), ClassInfoFor<TCLVFuncEditor>(),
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
