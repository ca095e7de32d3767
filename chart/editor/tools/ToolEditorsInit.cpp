/*
 * Enters the form classes of the tool editors in the class registry, so that a form can be found
 * later by the class name a tool gives for it. One function does the work in several lists, behind
 * a flag that lets the lists be registered once per run. No form is created here, as the registry
 * is handed class descriptions alone.
 */
#include "chart/editor/tools/ToolEditorsInit.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/editor/tools/AnnotationDerivedPages.h"
#include "chart/editor/tools/AntiAliasEditor.h"
#include "chart/editor/tools/AxisToolPages.h"
#include "chart/editor/tools/AxisScrollBarPage.h"
#include "chart/editor/tools/BandRegionPages.h"
#include "chart/editor/tools/ClusteringFramePages.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/tools/FaderEditor.h"
#include "chart/editor/tools/LightToolEditor.h"
#include "chart/editor/tools/MagnifyToolEditor.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "chart/editor/tools/SeriesToolPages.h"
#include "chart/editor/tools/StatsFibonacciPages.h"
#include "chart/editor/tools/SubChartPages.h"
#include "chart/editor/tools/Text3DEditor.h"
#include "chart/editor/tools/VideoPlayerEditor.h"
#include "chart/editor/tools/VideoToolEditor.h"
#include "platform/ClassRegistry.h"

void RegisterZuzToolEditors()
{
  // A plain flag without a lock: it holds its value between calls, and the rule that calls come
  // from the main thread keeps two of them from both finding it false.
  static bool Done = false;
  if (Done)
    return;
  // Set before the lists are registered, so a call arriving while they are being worked through
  // returns at once.
  Done = true;
  // A new page needs its header included above and an entry in one of these lists; without the
  // entry its class is not registered here.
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
  // The combo tool's page asks for the control class group before it is
  // registered (a no-op here, where every class is in one group).
  ZuzActivateGroup();
  // TComboToolEditor has to stay in a list below the group call; moved to an earlier list it would
  // be registered before the group is asked for.
  RegisterClasses({ClassInfoFor<TRotateToolEditor>(), ClassInfoFor<TGridTransposeToolEdit>(),
                   ClassInfoFor<TTransposeSeriesToolEdit>(), ClassInfoFor<TPieToolEditor>(),
                   ClassInfoFor<TSelectorToolEditor>(), ClassInfoFor<TComboToolEditor>(),
                   ClassInfoFor<TArrowToolEditor>(), ClassInfoFor<TDataTableEditor>(), ClassInfoFor<TScrollbarEditor>(),
                   ClassInfoFor<TMagnifyToolEditor>()});
  RegisterClasses({ClassInfoFor<TSeriesStatsEditor>(), ClassInfoFor<TFibonacciEditor>(),
                   ClassInfoFor<TClusteringToolEditor>(), ClassInfoFor<TFrameToolEditor>(),
                   ClassInfoFor<TSubChartEditor>(), ClassInfoFor<TScrollPagerEditor>(),
                   ClassInfoFor<TAxisScrollBarEditor>()});
}
