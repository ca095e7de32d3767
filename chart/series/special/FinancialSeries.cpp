/*
 * Runs the six financial registration functions one after another, so that a program needs a
 * single call; a further financial kind would get its own call here.
 */
#include "chart/series/special/FinancialSeries.h"

#include "chart/series/special/BigCandleSeries.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/OHLCSeries.h"
#include "chart/series/special/RenkoSeries.h"

void RegisterZuzFinancialSeries()
{
  RegisterOHLCSeriesKinds();
  RegisterCandleSeriesKinds();
  RegisterBigCandleSeries();
  RegisterEquiVolumeSeries();
  RegisterRenkoSeries();
  RegisterKagiSeries();
}
