/*
 * Gathers the registration of the special series kinds in a single function that calls each unit's
 * own register function in turn.
 */
#include "chart/series/special/SpecialSeries.h"

#include "chart/series/special/Bar3DSeries.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BezierSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/CalendarSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/ImagePointSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/PolarSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "chart/series/special/RoseSeries.h"
#include "chart/series/special/SmithSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/special/VolumePipeSeries.h"

// Nothing here runs by itself at start-up: the kinds are registered when a caller invokes this
// function. A new unit needs both its include above and its call here.
void RegisterZuzSpecialSeries()
{
  // The sequence of calls is the gallery order promised in the header, so moving a line changes
  // what the user sees, and the list in the header has to be changed with it.
  RegisterMyPointSeries();
  RegisterBar3DSeries();
  RegisterImageBarSeries();
  RegisterImagePointSeries();
  RegisterBezierSeries();
  RegisterBoxPlotSeries();
  RegisterErrorBarSeries();
  RegisterHighLowLineSeries();
  RegisterCalendarSeries();
  RegisterErrorPointSeries();
  RegisterPolarSeries();
  RegisterRoseSeries();
  RegisterSmithSeries();
  RegisterTernarySeries();
  RegisterOrgSeries();
  RegisterTreeMapSeries();
  RegisterTagCloudSeries();
  RegisterPyramidSeries();
  RegisterVolumePipeSeries();
  RegisterFunnelSeries();
}
