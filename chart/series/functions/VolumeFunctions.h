#pragma once
// Indicators that combine an OHLC source with a series of traded volumes
// (any series; its mandatory values are read by point index).
//   on-balance volume    starts at volume 0; then adds the bar's volume
//                        when Close > Open, subtracts it otherwise; stops
//                        at the shorter of the two series
//   close location value ((C - L) - (H - C)) / (H - L), 1 for a flat bar,
//                        times the volume when there is one; accumulated
//                        from point to point with Accumulate
//   money flow           over the last Period + 1 points: the sum of the
//                        close location values times volume divided by the
//                        sum of the volumes; drawn as a line or, by
//                        CMFStyle, through an inner volume, area or
//                        histogram series coloured UpColor / DownColor
// Main thread only.
#include "chart/series/special/OHLCSeries.h"

class TAreaSeries;
class THistogramSeries;
class TVolumeSeries;
class TZuzPen;

enum TCMFStyle : uint8_t { cmfLine, cmfArea, cmfVolume, cmfHistogram };

class TOBVFunction : public TFinancialFunction {
public:
  explicit TOBVFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
  // The same volume series too.
  void Assign(TPersistent* Source) override;
  TChartSeries* Volume() const { return FVolume; }
  void SetVolume(TChartSeries* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TChartSeries* FVolume = nullptr;
};

class TCLVFunction : public TFinancialFunction {
public:
  explicit TCLVFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
  // The same volume series too.
  void Assign(TPersistent* Source) override;
  bool Accumulate() const { return FAccumulate; }
  void SetAccumulate(bool Value) { ChangeSetting(FAccumulate, Value); }
  TChartSeries* Volume() const { return FVolume; }
  void SetVolume(TChartSeries* Value);
  // The close location value of bar Index of an OHLC series, times the
  // volume of that index when Volume has one.
  double CLV(const TOHLCSeries* Source, int32_t Index) const;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool FAccumulate = true;
  TChartSeries* FVolume = nullptr;
};

class TMoneyFlowFunction : public TCLVFunction {
public:
  explicit TMoneyFlowFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void Clear() override;
  // Nothing without a Volume series; raises EInvalidCast for a source that
  // is not an OHLC series.
  void AddPoints(TChartSeries* Source) override;
  // The style, colours and the pens of the area and histogram too.
  void Assign(TPersistent* Source) override;

  TCMFStyle CMFStyle() const { return FCMFStyle; }
  void SetCMFStyle(TCMFStyle Value) { ChangeSetting(FCMFStyle, Value); }
  TColor DownColor() const { return FDownColor; }
  void SetDownColor(TColor Value) { ChangeSetting(FDownColor, Value); }
  TColor UpColor() const { return FUpColor; }
  void SetUpColor(TColor Value) { ChangeSetting(FUpColor, Value); }
  TZuzPen* AreaPen() const;
  void SetAreaPen(TZuzPen* Value);
  TZuzPen* HistogramPen() const;
  void SetHistogramPen(TZuzPen* Value);
  // The inner series of the three drawing styles.
  TVolumeSeries* VolumeStyleSeries() const { return IVolume; }
  TAreaSeries* AreaStyleSeries() const { return IArea; }
  THistogramSeries* HistogramStyleSeries() const { return IHistogram; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TCMFStyle FCMFStyle = cmfLine;
  TColor FDownColor = clRed;
  TColor FUpColor = clGreen;
  TVolumeSeries* IVolume = nullptr;
  TAreaSeries* IArea = nullptr;
  THistogramSeries* IHistogram = nullptr;
};
