#pragma once
// Price oscillators of the financial gallery.
//
// RSI (OHLC sources only), over each window of Period points, the sums
// divided by the window's size n (plain means, no smoothing from window
// to window):
//   rsiOpenClose  up sums the closes of bars with Open <= Close, down the
//                 closes of bars with Open > Close
//   rsiClose      up sums the rises, down the falls between consecutive
//                 closes
//   100 when down is 0, else 100 - 100 / (|up / down| + 1)
// Stochastic %K: 100 (v - lo) / (hi - lo) over the window's "Low" and
// "High" lists, v the value list at the window's end; 0 when hi = lo.
// MACD: EMA(Period2, 12) - EMA(Period, 26) of the source's mandatory
// values, a signal line EMA(Period3, 9) of the MACD line and a histogram
// of MACD - signal (both inner series, hidden from legend, editor and
// chart files).
// Volume oscillator: 100 (e1 - e2) / e1 with Percentage (e2 itself when e1
// is 0), else 100 (e1 - e2), e1 = EMA(Period, 12), e2 = EMA(Period2, 26).
// Main thread only.
#include "chart/core/ZuzFunction.h"

#include <memory>
#include <vector>

class TFastLineSeries;
class TVolumeSeries;
class TZuzPen;

enum TRSIStyle : uint8_t { rsiOpenClose, rsiClose };

class TRSIFunction : public TZuzMovingFunction {
public:
  explicit TRSIFunction(TComponent* AOwner);
  String ClassName() const override;
  const TClassInfo* GallerySource() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  bool IsValidSource(TChartSeries* Value) const override;
  // Nothing for a source that is not an OHLC series.
  void AddPoints(TChartSeries* Source) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  void Assign(TPersistent* Source) override;

  TRSIStyle Style() const { return FStyle; }
  void SetStyle(TRSIStyle Value) { ChangeSetting(FStyle, Value); }

private:
  TRSIStyle FStyle = rsiOpenClose;
};

class TStochasticFunction : public TZuzMovingFunction {
public:
  explicit TStochasticFunction(TComponent* AOwner);
  String ClassName() const override;
  const TClassInfo* GallerySource() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
  double Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex) override;
  // Per source point, the numerator v - lo and denominator hi - lo of the
  // last calculation (0 before the first full window).
  const std::vector<double>& Nums() const { return FNums; }
  const std::vector<double>& Dens() const { return FDens; }

private:
  std::vector<double> FNums;
  std::vector<double> FDens;
};

class TMACDFunction : public TZuzMovingFunction {
public:
  explicit TMACDFunction(TComponent* AOwner);
  ~TMACDFunction() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void Clear() override;
  void AddPoints(TChartSeries* Source) override;
  // The periods and the pens of the signal line and the histogram too.
  void Assign(TPersistent* Source) override;

  double Period2() const;
  // Below 1 becomes 1.
  void SetPeriod2(double Value);
  int32_t Period3() const;
  // Recomputes the signal line (and the histogram that follows it).
  void SetPeriod3(int32_t Value);
  TZuzPen* MACDPen() const;
  void SetMACDPen(TZuzPen* Value);
  TZuzPen* MACDExpPen() const;
  void SetMACDExpPen(TZuzPen* Value);
  TZuzPen* HistogramPen() const;
  void SetHistogramPen(TZuzPen* Value);
  // The signal line and the histogram (nullptr once a chart freed them).
  TFastLineSeries* SignalSeries() const { return IOther; }
  TVolumeSeries* HistogramSeries() const { return IHisto; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void RefillSignal();
  TVolumeSeries* IHisto = nullptr;
  TFastLineSeries* IOther = nullptr;
  std::unique_ptr<TChartSeries> ISeries1;
  std::unique_ptr<TChartSeries> ISeries2;
  class TExpMovAveFunction* IMoving1 = nullptr;
  class TExpMovAveFunction* IMoving2 = nullptr;
};

class TPVOFunction : public TZuzFunction {
public:
  explicit TPVOFunction(TComponent* AOwner);
  ~TPVOFunction() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;

  bool Percentage() const { return FPercent; }
  // Always recalculates.
  void SetPercentage(bool Value);
  int32_t Period2() const;
  void SetPeriod2(int32_t Value);

private:
  std::unique_ptr<TChartSeries> FExpSeries1;
  std::unique_ptr<TChartSeries> FExpSeries2;
  class TExpMovAveFunction* FExpMovAve1 = nullptr;
  class TExpMovAveFunction* FExpMovAve2 = nullptr;
  bool FPercent = true;
};
