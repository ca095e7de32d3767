/*
 * Hands the class information of the tool editor forms to the class registry in six batches,
 * guarded by a function-local flag so that the work happens in the first call alone. The batches
 * run one after another and share no data besides the registry. Including each form's header is
 * what lets ClassInfoFor name the type here, so a new editor needs both its include and an entry
 * in one of the lists.
 */
#include "chart/tools/editors/ToolEditorsInit.h"

#include "chart/tools/editors/AnnotationDerivedPages.h"
#include "chart/tools/editors/AntiAliasEditor.h"
#include "chart/tools/editors/AxisToolPages.h"
#include "chart/tools/editors/AxisScrollBarPage.h"
#include "chart/tools/editors/BandRegionPages.h"
#include "chart/tools/editors/ClusteringFramePages.h"
#include "chart/tools/editors/ColorLineBandEditors.h"
#include "chart/tools/editors/FaderEditor.h"
#include "chart/tools/editors/LightToolEditor.h"
#include "chart/tools/editors/MagnifyToolEditor.h"
#include "chart/tools/editors/PlainToolPages.h"
#include "chart/tools/editors/SeriesToolPages.h"
#include "chart/tools/editors/StatsFibonacciPages.h"
#include "chart/tools/editors/SubChartPages.h"
#include "chart/tools/editors/Text3DEditor.h"
#include "chart/tools/editors/VideoPlayerEditor.h"
#include "chart/tools/editors/VideoToolEditor.h"
#include "platform/ClassRegistry.h"

void RegisterZuzToolEditors()
{
  // The flag lives for the whole process and has no lock, which fits the main-thread rule of the
  // declaration. Nothing here resets it, so classes taken out of the registry later would not come
  // back through this function.
  static bool Done = false;
  if (Done)
    return;
  // Set before the first batch: a nested call returns at once, and if a batch throws, the next
  // call does not retry the remaining ones.
  Done = true;
  RegisterClasses({ClassInfoFor<TSeriesToolEditor>(), ClassInfoFor<TAxisToolEditor>(),
                   ClassInfoFor<TAnnotationToolEdit>(), ClassInfoFor<TPageNumToolEdit>(),
                   ClassInfoFor<TCustomLegendToolEditor>(), ClassInfoFor<TBannerEditor>(),
                   ClassInfoFor<TLinkToolEditor>(), ClassInfoFor<TRepaintMonitorEditor>(),
                   ClassInfoFor<TColorLineToolEditor>(), ClassInfoFor<TColorBandToolEditor>()});
  RegisterClasses({ClassInfoFor<TAxisArrowToolEditor>(), ClassInfoFor<TGridBandToolEdit>(),
                   ClassInfoFor<TAxisBreaksEditor>(), ClassInfoFor<TAxisScrollEditor>()});
  RegisterClasses({ClassInfoFor<TLightToolEditor>(), ClassInfoFor<TAntiAliasEditor>(), ClassInfoFor<TVideoToolEditor>(),
                   ClassInfoFor<TVideoPlayerEditor>(), ClassInfoFor<TFaderEditor>(), ClassInfoFor<TText3DEditor>()});
  RegisterClasses({ClassInfoFor<TCursorToolEditor>(), ClassInfoFor<TDrawLineEdit>(), ClassInfoFor<TNearestToolEdit>(),
                   ClassInfoFor<TMarksTipToolEdit>(), ClassInfoFor<TDragMarksToolEditor>(),
                   ClassInfoFor<TDragPointToolEdit>(), ClassInfoFor<TGanttToolEditor>(),
                   ClassInfoFor<TChartImageToolEditor>(), ClassInfoFor<TSeriesBandToolEdit>(),
                   ClassInfoFor<TSeriesRegionEditor>(), ClassInfoFor<TExtraLegendEditor>(),
                   ClassInfoFor<TLegendPaletteEditor>(), ClassInfoFor<TSurfaceNearest>()});
  RegisterClasses({ClassInfoFor<TRotateToolEditor>(), ClassInfoFor<TGridTransposeToolEdit>(),
                   ClassInfoFor<TTransposeSeriesToolEdit>(), ClassInfoFor<TPieToolEditor>(),
                   ClassInfoFor<TSelectorToolEditor>(), ClassInfoFor<TComboToolEditor>(),
                   ClassInfoFor<TArrowToolEditor>(), ClassInfoFor<TDataTableEditor>(), ClassInfoFor<TScrollbarEditor>(),
                   ClassInfoFor<TMagnifyToolEditor>()});
  // Last batch: once it returns, all 50 classes (10, 4, 6, 13, 10 and 7) have been passed on.
  RegisterClasses({ClassInfoFor<TSeriesStatsEditor>(), ClassInfoFor<TFibonacciEditor>(),
                   ClassInfoFor<TClusteringToolEditor>(), ClassInfoFor<TFrameToolEditor>(),
                   ClassInfoFor<TSubChartEditor>(), ClassInfoFor<TScrollPagerEditor>(),
                   ClassInfoFor<TAxisScrollBarEditor>()});
}
