#pragma once
// The histogram function: counts the source's values into NumBins bins of
// equal width between the smallest and the largest value and writes one
// point per bin into its output: X the bin centre, Y the count (with
// Cumulative, the count of this bin and all before it). A value's bin is
// its scaled position truncated (hdsTruncate) or rounded, halves to even
// (hdsRound); positions at or past the last bin (the largest value's, for
// one) count in the last bin. Null points are counted only with
// IncludeNulls, but their values always widen the range. When every value
// is equal the range is widened around it by about half the bins each
// way. Main thread only.
#include "chart/core/ZuzFunction.h"

#include <vector>

enum TDataStyle : uint8_t { hdsTruncate, hdsRound };

class THistogramFunction : public TZuzFunction {
public:
  explicit THistogramFunction(TComponent* AOwner);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  // The output on the right axis.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;

  bool Cumulative() const { return FCumulative; }
  void SetCumulative(bool Value) { ChangeSetting(FCumulative, Value); }
  int32_t NumBins() const { return FNumBins; }
  // Values below 1 become 1.
  void SetNumBins(int32_t Value);
  // The histogram's own switch: whether null points are counted.
  bool IncludeNulls() const { return FIncludeNulls; }
  void SetIncludeNulls(bool Value) { ChangeSetting(FIncludeNulls, Value); }
  TDataStyle DataStyle() const { return FDataStyle; }
  void SetDataStyle(TDataStyle Value) { ChangeSetting(FDataStyle, Value); }

private:
  bool FCumulative = false;
  int32_t FNumBins = 20;
  bool FIncludeNulls = true;
  TDataStyle FDataStyle = hdsTruncate;
};

// Counts Values into NumBins bins over Min..Max: Centers and Counts get
// NumBins entries. False, with both left empty, for fewer than one bin.
// Values outside Min..Max: below are dropped, above count in the last bin;
// NaN values are dropped.
bool Histogram(const std::vector<double>& Values, std::vector<double>& Centers, std::vector<double>& Counts, double Min,
               double Max, int32_t NumBins, TDataStyle DataStyle);
