/*
 * Calls the program's wait for a non-null chart.
 */
#include "chart/core/ChartDrawnElsewhere.h"

std::function<void(TCustomAxisPanel* Chart)> ZuzWaitChartDrawn;

void WaitChartDrawnElsewhere(TCustomAxisPanel* Chart)
{
  if (Chart && ZuzWaitChartDrawn)
    ZuzWaitChartDrawn(Chart);
}
