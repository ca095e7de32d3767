#pragma once
// Counting and running totals; the function base walks the source (whole,
// per period, or several sources point by point) and adds the results.
//   count       the number of values of the range (nulls included), or
//               over several sources, how many hold the point index
//   cumulative  per source point (its default period is 1) the point's
//               value plus the previous output value; over several
//               sources the running total of the per-index sums. Of a
//               longer period only its first value counts; over the whole
//               source (Period 0) the result is 0
// Main thread only.
#include "chart/core/ZuzFunction.h"

class TCountZuzFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String ClassName() const override;
  // The gallery's second series on the right axis.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  double CalculateMany(const std::vector<TChartSeries*>& SourceSeries, int32_t ValueIndex) override;
};

class TCumulative : public TZuzFunction {
public:
  explicit TCumulative(TComponent* AOwner);
  String ClassName() const override;
  // The output on the right axis.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  double CalculateMany(const std::vector<TChartSeries*>& SourceSeries, int32_t ValueIndex) override;
};
