#pragma once
// Band and index functions.
//   Bollinger bands  average +/- Deviation standard deviations (population
//                    form) of each window of Round(Period) points, the
//                    average exponential or simple; the upper band is the
//                    function's series, the lower one an inner series. A
//                    period that rounds to 0 gives no bands.
//   CCI              (typical - MA(typical)) / (Constant x mean deviation)
//                    per window, typical = (High + Low + Close) / 3 (the
//                    source's values for a plain series); a window without
//                    deviation gives no point; Constant 0 counts as 1
//   RVI              MA(Period) of (Close - Open) / (High - Low) (0 for a
//                    flat bar), and a signal line MA(4) of the same raw
//                    values in an inner series
// Inner series stay out of legend, editor and chart files. Main thread
// only.
#include "chart/series/special/OHLCSeries.h"

#include <memory>

class TFastLineSeries;
class TMovingAverageFunction;
class TZuzPen;

class TBollingerFunction : public TZuzFunction {
public:
  explicit TBollingerFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void Clear() override;
  void AddPoints(TChartSeries* Source) override;
  // Also the lower band's pen (the upper one is the series' own).
  void Assign(TPersistent* Source) override;

  bool Exponential() const { return FExponential; }
  void SetExponential(bool Value) { ChangeSetting(FExponential, Value); }
  double Deviation() const { return FDeviation; }
  void SetDeviation(double Value) { ChangeSetting(FDeviation, Value); }
  TZuzPen* UpperBandPen() const;
  void SetUpperBandPen(TZuzPen* Value);
  TZuzPen* LowBandPen() const;
  void SetLowBandPen(TZuzPen* Value);
  TChartSeries* LowerBand() const { return IOther; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void AddBand(TChartSeries* Source, TChartSeries* Band, double D);
  bool FExponential = true;
  double FDeviation = 2;
  TChartSeries* IOther = nullptr;
};

class TCCIFunction : public TFinancialFunction {
public:
  explicit TCCIFunction(TComponent* AOwner);
  ~TCCIFunction() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  // Offered price bars, but a plain series gives its values as the
  // typical price.
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;
  double Constant() const { return FConstant; }
  void SetConstant(double Value) { ChangeSetting(FConstant, Value); }

private:
  std::unique_ptr<TChartSeries> FAveSeries;
  double FConstant = 0.015;
  TMovingAverageFunction* FMovAve = nullptr;
  std::unique_ptr<TChartSeries> FTypical;
};

class TRVIFunction : public TFinancialFunction {
public:
  explicit TRVIFunction(TComponent* AOwner);
  ~TRVIFunction() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void Clear() override;
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;
  TFastLineSeries* Signal() const { return ISignal; }
  TZuzPen* SignalPen() const;
  void SetSignalPen(TZuzPen* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TFastLineSeries* ISignal = nullptr;
  std::unique_ptr<TChartSeries> IRaw;
};
