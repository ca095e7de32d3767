#pragma once
// What the series lists (SeriesList.h) need of the chart that keeps them;
// the chart passes itself, so the lists depend on these few members and not
// on the chart's declarations. A header of its own, so that the chart can
// implement it without the lists' declarations.
#include <cstdint>

class TCustomAxisPanel;
class TCustomChartSeries;
class TPersistent;

class ISeriesListOwner {
public:
  // The chart itself, as the lists hand it out (Owner, Chart).
  virtual TCustomAxisPanel* ListChart() = 0;
  // The chart as the owner of its series groups.
  virtual TPersistent* GroupsOwner() = 0;
  // The series' position in the chart's list; -1.
  virtual int32_t IndexOfSeries(const TCustomChartSeries* Series) const = 0;

protected:
  ~ISeriesListOwner() = default;
};
