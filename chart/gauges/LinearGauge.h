#pragma once
// The linear gauge: the value on a straight scale, horizontal (default) or
// vertical. The scale area is 80 % of the gauge's length, centred, as
// thick as the ticks are long; the value is a bar growing from the scale's
// start, the ranges are strips beside the scale (under it, or right of a
// vertical one), and a peak marker (MaxValueIndicator) stands at the
// highest value set, which starts at 100 and never falls.
//
// Labels run from Minimum at the left, or from Maximum at the top. An
// increment so small that its ticks would fall closer than a pixel apart
// is widened to one tick per pixel; on values so large that the increment
// is lost in their rounding, the ticks stop after the first. With Maximum
// equal to Minimum the scale draws no ticks, labels, ranges or bar, and the
// peak marker sits at the scale's start. While the borrowed axis has been hidden from the
// start the scale area is never measured: no ranges, bar or peak marker.
//
// Published (default): those of the scale gauge base (Horizontal True,
// MinorTickDistance 0), Face, Frame, Value, Hand (the value bar, stored
// here), MaxValueIndicator, UseValueColorPalette (False), ValueArea
// (transparent). Main thread only.
#include "chart/gauges/CustomGaugeMinMax.h"

#include <memory>

class TLinearGauge : public TCustomGaugeMinMax {
public:
  explicit TLinearGauge(TComponent* AOwner);
  ~TLinearGauge() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // Horizontal, UseValueColorPalette, peak marker, value area; then the
  // scale gauge's.
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  // Index 0 horizontal, 1 vertical.
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void DrawAllValues() override;
  // A value above the peak raises the peak.
  void SetValue(double AValue) override;
  void PrepareForGallery() override;
  // The chart's horizontal axis, or its vertical one for a vertical gauge.
  TChartAxis* Axis() const override;

  bool Embedded() const { return IInternalUse; }
  void SetEmbedded(bool Value) { IInternalUse = Value; }
  TGaugeSeriesPointer* MaxValueIndicator() const { return FMaxIndicator.get(); }
  void SetMaxIndicator(TGaugeSeriesPointer* Value);
  bool UseValueColorPalette() const { return FUseValuePalette; }
  void SetUseValuePalette(bool Value);
  TZuzShape* ValueArea() const { return FValueArea.get(); }
  void SetValueArea(TZuzShape* Value);
  double MaxValue() const { return IMaxValue; }
  // The scale area of the last drawing pass.
  const TRect& AxisRect() const { return IAxisRect; }
  // The pixel offset of V from the scale's start (0 for an empty range).
  int32_t ValuePixels(double V) const;

protected:
  void SetValues() override;
  void DrawAxis() override;
  void DrawColorLine(TGaugePointerRange* Range) override;
  void DrawHand() override;

private:
  int32_t AxisLength() const;

  std::unique_ptr<TGaugeSeriesPointer> FMaxIndicator;
  bool FUseValuePalette = false;
  std::unique_ptr<TZuzShape> FValueArea;
  double IMaxValue = 0;
  TRect IAxisRect;
};
