#pragma once
// The position graph window (form "MDIPosGraph", the main window's
// "Position Graph Display"): the depth ("Depth", red) and the total depth
// ("Total Depth", green) against date and time, depth growing downward. It
// has no item choice and plots from the first sample after it is shown;
// each line holds at most Maximum_View_Points + 1 points.
//
// The lines read the value-table entries of the depth and total-depth
// slots (BathyDepthIndex, TotalDepthIndex) with their own stamps; a line
// whose slot is not fitted stays empty, and a reading that is no number
// adds a point of value 0 at its time.
//
// Main thread only.
#include "app/windows/ChartWindow.h"

class TMDIPosGraph : public TChartWindow {
public:
  explicit TMDIPosGraph(IDisplayHost& Host);
  ~TMDIPosGraph() override;
  String ClassName() const override;

  // The depth and total-depth lines, or the series that took their places
  // when the chart editor changed their kinds.
  TChartSeries* Series1 = nullptr;
  TChartSeries* Series2 = nullptr;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries) override;
  void RecordSample() override;
  void ApplySamples() override;
  void FormShow() override;
};
