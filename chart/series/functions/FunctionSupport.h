#pragma once
// Steps the indicator functions share: rounding a period, temporary
// series that compute another function from a source, and preparing the
// inner series an indicator draws besides its own (signal lines, bands,
// DI lines). Main thread only.
#include "rtl/Types.h"

#include <memory>

class TChartSeries;
class TCustomAxisPanel;
class TChartValueList;
class TZuzFunction;

// Round(Period) with halves to the even neighbour; 0 for a period that is
// not a usable count (negative, NaN or beyond the int range).
int32_t RoundPeriod(double Period);

// In update mode: Series is cleared and its function adds its points from
// Source (nothing without a function or a source).
void ReCalculateSource(TChartSeries* Series, TChartSeries* Source);

// A series without owner and chart whose points are Function's result
// over Source; the series frees Function.
std::unique_ptr<TChartSeries> ComputedSeries(TZuzFunction* Function, TChartSeries* Source);

// A plain series without owner and chart, for values built point by point.
std::unique_ptr<TChartSeries> ScratchSeries();

// Inner takes Main's chart, vertical axes (and, with HorizAxesToo, its
// horizontal axes), the date-time flag of its X list and its before- and
// after-draw-values events, so a handler that marks or clips around the
// function's line sees the lines drawn beside it. Nothing more when Main
// has no chart.
void PrepareInnerSeries(TChartSeries* Inner, const TChartSeries* Main, bool HorizAxesToo = false);

// The source's list named Name (the mandatory list when Name is empty or
// unknown).
TChartValueList* SourceList(TChartSeries* Source, const String& Name);

// A value list by name, nullptr when the series has none of that name
// (GetYValueList falls back to the mandatory list, which must not pass
// for a missing price list).
TChartValueList* FindValueList(TChartSeries* Series, const String& Name);

// Frees every series of Chart but the first (a gallery preview starts from
// its sample series alone).
void KeepFirstSeriesOnly(TCustomAxisPanel* Chart);
