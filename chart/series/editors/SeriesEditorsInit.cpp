#include "chart/series/editors/SeriesEditorsInit.h"

#include "chart/series/editors/ArrowSeriesEditor.h"
#include "chart/series/editors/AverageFuncEditor.h"
#include "chart/series/editors/BarSeriesEditor.h"
#include "chart/series/editors/BubbleCloudEditor.h"
#include "chart/series/editors/ContourSeriesEditor.h"
#include "chart/series/editors/ChartShapeEditor.h"
#include "chart/series/editors/CustomFunctionEditor.h"
#include "chart/series/editors/CustomSeriesEditor.h"
#include "chart/series/editors/ExcelSourceEditor.h"
#include "chart/series/editors/GanttBubbleEditors.h"
#include "chart/series/editors/Grid3DSeriesEditor.h"
#include "chart/series/editors/PieSeriesEditor.h"
#include "chart/series/editors/Point3DSeriesEditor.h"
#include "chart/series/editors/SeriesEditorPage.h"
#include "chart/series/editors/SeriesPointerEditor.h"
#include "chart/series/editors/SurfaceSeriesEditors.h"
#include "chart/series/editors/VectorSeriesEditor.h"
#include "chart/series/editors/ZuzFuncEditor.h"
#include "platform/ClassRegistry.h"

void RegisterZuzSeriesEditors()
{
  static bool Done = false;
  if (Done)
    return;
  Done = true;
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
                   ClassInfoFor<TBubbleCloudEditor>()});
  // ---- end of palette, surface, circled and gauge series pages ----
}
