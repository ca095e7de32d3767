#pragma once
// The scale window (form "MDIScale", the main window's "Scale Display"):
// the latest value of each chosen pressure item as a pointer on one
// vertical scale, "Depth, m", that grows downward from 0 to 250. The
// pointers stand side by side, ascending by item, each named under the
// plot and labelled with its value. Only items whose name holds "dBar" can
// be chosen. No history: every sample redraws all pointers. Without a
// pointer the scale holds its 0 to 250 (the wheel scrolls it only while
// pointers stand on it).
//
// A value that is no number ends that sample's update with an error after
// the pointers added so far; the next sample draws them all again.
#include "app/windows/DisplayWindow.h"
#include "chart/core/SeriesCreation.h"

class TChart;
class TChartActionCopy;
class TChartActionEdit;
class TChartActionSave;
class TChartSeries;

class TMDIScale : public TDisplayWindow, public ISeriesReplacedListener {
public:
  explicit TMDIScale(IDisplayHost& Host);
  ~TMDIScale() override;
  String ClassName() const override;

  bool ItemSelectable(const String& SensorName) const override;

  TChart* Chart1 = nullptr;
  // The pointers, or the series that took their place when the chart
  // editor changed its kind.
  TChartSeries* Series1 = nullptr;
  TChartActionEdit* ChartActionEdit1 = nullptr;
  TChartActionCopy* ChartActionCopy1 = nullptr;
  TChartActionSave* ChartActionSave1 = nullptr;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries) override;
  void ApplySamples() override;
  void ContentSetup() override;
};
