#pragma once
// Trend indicators of an OHLC source: parabolic stop-and-reverse (SAR),
// the average directional index (ADX) with its +DI and -DI lines, and the
// average true range (ATR). Each computes its whole output at once; they
// produce nothing for another source.
//
// True range TR[i] = max(High - Low, |High - Close[i-1]|, |Low - Close[i-1]|).
// ADX: Wilder sums of TR, +DM and -DM from the Period-th bar on give the DI
// lines 100 sDM / sTR; DX = 100 |+DI - -DI| / (+DI + -DI); the ADX is the
// mean of the first Period - 1 DX values, then smoothed. Where the
// smoothed true range is 0 (no price movement) the DI lines, and so DX,
// are 0. With Period 14 the DI lines start at the 15th bar and the ADX at
// the 27th. ATR: the mean TR of the first Period bars, then
// ((Period - 1) atr + TR) / Period. Main thread only.
#include "chart/series/special/OHLCSeries.h"

#include <vector>

class TFastLineSeries;
class TZuzPen;

class TSARFunction : public TFinancialFunction {
public:
  explicit TSARFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;
  // SAR[0..Count-1] from the highs and lows; Initial is SAR[0]. Needs at
  // least 2 points (fewer leave SAR as it is).
  void CalculateSAR(int32_t Count, double Initial, const std::vector<double>& High, const std::vector<double>& Low,
                    std::vector<double>& SAR) const;

  double AccelerationFactor() const { return FAF; }
  void SetAccelerationFactor(double Value) { ChangeSetting(FAF, Value); }
  double MaxStep() const { return FMS; }
  void SetMaxStep(double Value) { ChangeSetting(FMS, Value); }

private:
  double FAF = 0.02;
  double FMS = 0.2;
};

class TADXFunction : public TFinancialFunction {
public:
  explicit TADXFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // Split axes, both DI lines on the right axis.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
  // The pens of the DI lines too.
  void Assign(TPersistent* Source) override;

  TFastLineSeries* DownLine() const { return IDMDown; }
  TFastLineSeries* UpLine() const { return IDMUp; }
  TZuzPen* DownLinePen() const;
  void SetDownLinePen(TZuzPen* Value);
  TZuzPen* UpLinePen() const;
  void SetUpLinePen(TZuzPen* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TFastLineSeries* IDMDown = nullptr;
  TFastLineSeries* IDMUp = nullptr;
};

class TATRFunction : public TFinancialFunction {
public:
  explicit TATRFunction(TComponent* AOwner);
  String ClassName() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
};
