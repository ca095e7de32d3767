#pragma once
// Statistics of a source's values, over the whole source (Period 0) or
// per period (function base, ZuzFunction.h). n is the number of values.
//   root mean square    sqrt(sum v^2 / d); 0 for n < 2
//   standard deviation  sqrt((n sum v^2 - (sum v)^2) / d'); 0 for n < 2 or
//                       a negative quantity (rounding)
//   variance            sum (v - mean)^2 / n (always the population form)
//   skewness, kurtosis  sum (v - mean)^p / ((Count - 1) s^p) over the whole
//                       mandatory list, s its sample standard deviation
//                       (p 3 and 4; kurtosis is not reduced by 3); 0 when
//                       s is 0
// Complete picks the population form (d = n, d' = n^2) over the sample
// form (d = n - 1, d' = n (n - 1)); skewness and kurtosis store it without
// using it. Main thread only.
#include "chart/core/ZuzFunction.h"

class TRMSFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String ClassName() const override;
  String GetEditorClass() const override;
  double CalculateValue(const TFunctionValues& Values) override;
  void Assign(TPersistent* Source) override;
  bool Complete() const { return FComplete; }
  void SetComplete(bool Value) { ChangeSetting(FComplete, Value); }

private:
  bool FComplete = false;
};

class TStdDeviationFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String ClassName() const override;
  String GetEditorClass() const override;
  double CalculateValue(const TFunctionValues& Values) override;
  void Assign(TPersistent* Source) override;
  bool Complete() const { return FComplete; }
  void SetComplete(bool Value) { ChangeSetting(FComplete, Value); }

private:
  bool FComplete = false;
};

class TVarianceFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String ClassName() const override;
  double CalculateValue(const TFunctionValues& Values) override;
  // The output on the right axis.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
};

class TSkewnessFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String ClassName() const override;
  String GetEditorClass() const override;
  // The output on the right axis.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  // Distrib(Source, 3), whatever the range.
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  double Distrib(TChartSeries* Series, int32_t Power) const;
  void Assign(TPersistent* Source) override;
  bool Complete() const { return FComplete; }
  void SetComplete(bool Value) { ChangeSetting(FComplete, Value); }

private:
  bool FComplete = false;
};

class TKurtosisFunction : public TSkewnessFunction {
public:
  using TSkewnessFunction::TSkewnessFunction;
  String ClassName() const override;
  // Distrib(Source, 4), whatever the range.
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
};
