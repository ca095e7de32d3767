#pragma once
// What a series needs of a data-source component that feeds one series at
// a time (the loaders of points): when such a component becomes a series'
// source, the series takes it over from the series it fed, open as it was.
#include <cstdint>

class TChartSeries;

class ISeriesDataSource {
public:
  // The series fed; nullptr when none.
  virtual TChartSeries* Series() const = 0;
  // Closes the component and feeds Value from now on.
  virtual void SetSeries(TChartSeries* Value) = 0;
  virtual bool Active() const = 0;
  virtual void SetActive(bool Value) = 0;
  virtual void Close() = 0;

protected:
  ~ISeriesDataSource() = default;
};
