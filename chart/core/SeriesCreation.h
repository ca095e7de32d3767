#pragma once
// Making, copying and replacing chart elements: series and functions with
// names unique among their owner's components, copies of series, tools and
// whole charts (with their links between series rebuilt), a series turned
// into another kind in its place (its data, links, tools and name kept),
// and a series' legend symbol painted on any device canvas (the editor's
// series lists show them). Main thread only.
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <vector>

class TCanvas;
class TChartSeries;
class TClassInfo;
class TComponent;
class TCustomAxisPanel;
class TCustomChart;
class TZuzCustomTool;
class TZuzFunction;

// "Series" and the first number whose name no component of Owner has.
String GetNewSeriesName(TComponent* Owner);
// A function of AClass owned by ASeries' owner, ASeries its parent series,
// named "ZuzFunction" and the first free number.
TZuzFunction* CreateNewZuzFunction(TChartSeries* ASeries, const TClassInfo* AClass);
// A series of AClass in AChart, owned by AOwner (AChart when nullptr, and
// always when AChart owns one of its series already), named by
// GetNewSeriesName, with a function of AFunctionClass when given.
// Raises ChartException for a class that is no series.
TChartSeries* CreateNewSeries(TComponent* AOwner, TCustomAxisPanel* AChart, const TClassInfo* AClass,
                              const TClassInfo* AFunctionClass = nullptr);
// A copy of ASeries (its kind, function kind, settings and data) in the
// same chart with the same owner / in AChart with ASeries' owner / in
// AChart with AOwner.
TChartSeries* CloneChartSeries(TChartSeries* ASeries);
TChartSeries* CloneChartSeries(TChartSeries* ASeries, TCustomAxisPanel* AChart);
TChartSeries* CloneChartSeries(TChartSeries* ASeries, TComponent* AOwner, TCustomAxisPanel* AChart);
// Copies[I] being the clone of Originals[I]: each copy whose original
// takes its data from series takes it from the copies of those instead
// (a source that was not copied is dropped: the copy would otherwise read
// a series of another chart, which may go before it).
void ReadFromClonedSources(const std::vector<TChartSeries*>& Originals, const std::vector<TChartSeries*>& Copies);
// A copy of ATool owned by AOwner, named "ChartTool" and the first free
// number, in no chart yet.
TZuzCustomTool* CloneChartTool(TZuzCustomTool* ATool, TComponent* AOwner);
// Dest becomes a copy of Source: its series freed and tools cleared, the
// chart's settings, a clone of every series in order (with
// ForceManualData each source series counts as holding its own data
// while it is copied), each series taking its data from the copies of
// the series its original took them from, each series on a custom axis
// on Dest's copy of that axis, and a clone of every tool.
void CloneChart(TCustomChart* Dest, TCustomChart* Source, TComponent* AOwner, bool ForceManualData);
// A component that keeps a series of its own choosing (a window feeding its
// lines, a tool's second series) and asked it for free notification:
// AssignSeries tells it which series takes the old one's place, before the
// old one is freed, so that it can keep going with the new one.
class ISeriesReplacedListener {
public:
  virtual void SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries) = 0;

protected:
  ~ISeriesReplacedListener() = default;
};

// NewSeries takes OldSeries' place: its settings and events, the series fed
// by it, the series tools on it, its place in the chart's list, every
// ISeriesReplacedListener that asked OldSeries for free notification, and
// its name. OldSeries is freed and cleared. Nothing when both are the same.
void AssignSeries(TChartSeries*& OldSeries, TChartSeries*& NewSeries);
// ASeries replaced by a series of exactly NewClass (nothing when it is one
// already); returns ASeries, now the new series.
TChartSeries* ChangeSeriesType(TChartSeries*& ASeries, const TClassInfo* NewClass);
// Every series of AChart, by position.
void ChangeAllSeriesType(TCustomChart* AChart, const TClassInfo* NewClass);
// The whole series' legend symbol drawn into R of ACanvas; a series in no
// chart is drawn through a temporary chart and left in none.
void PaintSeriesLegend(TChartSeries* ASeries, TCanvas* ACanvas, const TRect& R);
