#pragma once
// Price bars: one point per trading period with a date and four prices.
// TOHLCSeries holds them for the financial kinds that draw them (candles,
// point and figure, Darvas boxes, big candles, equi-volume boxes) and is
// the source every financial indicator reads; TFinancialFunction is the
// base of the indicators that accept only such a source.
//
// Value lists, in the order of the chart file's "Data": the X list named
// "Date" (date-time), the Y list named "Close", then "High", "Low" and
// "Open". The four prices of a point are independent numbers: nothing
// enforces Low <= Open, Close <= High.
//
// Published besides the series' (default): CloseValues, DateValues,
// HighValues, LowValues, OpenValues (the value-list settings).
// Main thread only.
#include "chart/series/CustomSeries.h"
#include "chart/core/ZuzFunction.h"

class TOHLCSeries : public TCustomSeries {
public:
  explicit TOHLCSeries(TComponent* AOwner);
  String ClassName() const override;

  // Stages High, Low and Open and adds the close at ADate (ordered by date);
  // the index of the new point, or -1 when OnBeforeAdd refused it (then no
  // list changes).
  int32_t AddOHLC(TDateTime ADate, double AOpen, double AHigh, double ALow, double AClose,
                  const String& ALabel = String(), TColor AColor = clDefault);
  // The same at Date = the number of points before it; the Date list stops
  // being date-time.
  int32_t AddOHLC(double AOpen, double AHigh, double ALow, double AClose);

  TChartValueList* DateValues() const { return XValues(); }
  void SetDateValues(TChartValueList* Value) { SetXValues(Value); }
  TChartValueList* CloseValues() const { return YValues(); }
  void SetCloseValues(TChartValueList* Value) { SetYValues(Value); }
  TChartValueList* HighValues() const { return FHighValues; }
  void SetHighValues(TChartValueList* Value);
  TChartValueList* LowValues() const { return FLowValues; }
  void SetLowValues(TChartValueList* Value);
  TChartValueList* OpenValues() const { return FOpenValues; }
  void SetOpenValues(TChartValueList* Value);

  // The vertical range spans all four prices of the painted points (0
  // without any).
  double MaxYValue() const override { return CalcMinMaxValue(false); }
  double MinYValue() const override { return CalcMinMaxValue(true); }
  double CalcMinMaxValue(bool IsMin) const override;
  // Only another OHLC series can feed this one.
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // One random bar opening at AOpen within a price range YRange.
  void GetRandomOHLC(double AOpen, double& AClose, double& AHigh, double& ALow, double YRange) const;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 40; }

private:
  TChartValueList* FHighValues;
  TChartValueList* FLowValues;
  TChartValueList* FOpenValues;
};

// The base of the indicator functions whose source must be an OHLC series;
// they compute nothing for another source.
class TFinancialFunction : public TZuzFunction {
public:
  explicit TFinancialFunction(TComponent* AOwner);
  String ClassName() const override;
  // Value is an OHLC series (or a kind derived from one).
  bool IsValidSource(TChartSeries* Value) const override;
  // The candle series: the gallery previews the function on candles.
  const TClassInfo* GallerySource() const override;
  // An inner series of an indicator becomes invisible to the user: out of
  // the legend, the chart file and the editor.
  static void HideSeries(TChartSeries* Series);
};

// The gallery's classes for financial previews: the candle series (the
// source of every financial function) and the volume series (the extra
// series of the on-balance-volume preview). Empty until the candle kinds
// are registered (RegisterCandleSeriesKinds).
extern const TClassInfo* FinancialGalleryCandleClass;
extern const TClassInfo* FinancialGalleryVolumeClass;

// The point and figure series in the gallery ("Point & Figure" on
// Financial); registering again adds nothing. UnRegister takes it out
// again.
void RegisterOHLCSeriesKinds();
void UnRegisterOHLCSeriesKinds();
