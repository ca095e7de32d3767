#pragma once
// Functions over a sliding window of a source's values (the moving
// framework of ZuzFunction.h: one result per point from the Period-th
// on, at the window's last X by default). v[k] is the function's value
// list (the list the output's ValueSource names, else the mandatory one),
// x[k] the source's X.
//
//   moving average     mean of the window; Weighted: weights x[k];
//                      WeightedIndex: weights 1..n from the oldest; a zero
//                      weight sum gives 0. With IncludeNulls off the null
//                      points are left out of the window.
//   exp. moving avg.   e = k v[i] + (1 - k) e, k = 2 / (Period + 1), seeded
//                      with the first point (IgnoreNulls off: the first
//                      non-null one, nulls giving no output)
//   exp. average       (1 - Weight) v[L - 1] + Weight v[L]
//   smoothed mov. avg. first the plain average of the first window, then
//                      (prev (Period - 1) + v[L]) / Period
//   momentum           v[L] - v[F];  momentum division 100 v[L] / v[F]
//   performance        100 (v[L] - v[0]) / v[0]
//   percentage change  100 (v[L] - v[F - 1]) / v[F - 1]
//   slope              (v[L] - v[F - 1]) / (x[L] - x[F - 1])
// A zero divisor gives 0. Every setter stores and recalculates when the
// value changed. Main thread only.
#include "chart/core/ZuzFunction.h"

class TMovingAverageFunction : public TZuzMovingFunction {
public:
  using TZuzMovingFunction::TZuzMovingFunction;
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  // Both raise EAssertionFailed "Period must be bigger than zero." for a
  // Period of 0 or less.
  void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  void Assign(TPersistent* Source) override;

  bool Weighted() const { return FWeighted; }
  void SetWeighted(bool Value) { ChangeSetting(FWeighted, Value); }
  bool WeightedIndex() const { return FWeightedIndex; }
  void SetWeightedIndex(bool Value) { ChangeSetting(FWeightedIndex, Value); }

private:
  bool FWeighted = false;
  bool FWeightedIndex = false;
};

class TExpMovAveFunction : public TZuzFunction {
public:
  explicit TExpMovAveFunction(TComponent* AOwner);
  String ClassName() const override;
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;

  bool IgnoreNulls() const { return FIgnoreNulls; }
  void SetIgnoreNulls(bool Value) { ChangeSetting(FIgnoreNulls, Value); }

private:
  bool FIgnoreNulls = true;
};

class TExpAverageFunction : public TZuzMovingFunction {
public:
  using TZuzMovingFunction::TZuzMovingFunction;
  String ClassName() const override;
  String GetEditorClass() const override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  void Assign(TPersistent* Source) override;

  double Weight() const { return FWeight; }
  // Raises ChartException "ExpAverage Weight must be between 0 and 1"
  // outside 0..1 (the weight is unchanged).
  void SetWeight(double Value);

private:
  double FWeight = 0.2;
};

class TSmoothedMovAvgFunction : public TZuzMovingFunction {
public:
  using TZuzMovingFunction::TZuzMovingFunction;
  String ClassName() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  // Both raise EAssertionFailed "Period must be bigger than zero." for a
  // Period of 0 or less.
  void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;

private:
  double IFirstMovAvg = 0;
};

class TMomentumFunction : public TZuzMovingFunction {
public:
  explicit TMomentumFunction(TComponent* AOwner);
  String ClassName() const override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
};

class TMomentumDivFunction : public TZuzMovingFunction {
public:
  explicit TMomentumDivFunction(TComponent* AOwner);
  String ClassName() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
};

class TPerformanceFunction : public TZuzMovingFunction {
public:
  using TZuzMovingFunction::TZuzMovingFunction;
  String ClassName() const override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
};

class TPercentChangeFunction : public TZuzMovingFunction {
public:
  using TZuzMovingFunction::TZuzMovingFunction;
  String ClassName() const override;
  // Also the vertical axis shows "0%".
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
};

class TSlopeFunction : public TZuzMovingFunction {
public:
  using TZuzMovingFunction::TZuzMovingFunction;
  String ClassName() const override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
};
