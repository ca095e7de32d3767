#pragma once
// One thin vertical line per point, from a base line to the value: the
// traded volume under a price chart, and the histogram-like output of
// several indicators. The base line is the end of the vertical axis where
// values start (its start when the axis is inverted), or YOrigin with
// UseYOrigin.
//
// Published besides the series' (default): LinePen, UseYOrigin (False),
// YOrigin (0), VolumeValues (the Y list). Main thread only.
#include "chart/series/CustomSeries.h"

class TVolumeSeries : public TCustomSeries {
public:
  explicit TVolumeSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // UseYOrigin and YOrigin of a volume series, then the series'.
  void Assign(TPersistent* Source) override;
  // The series' formatting with the pen shown.
  void AssignFormatting(TChartSeries* Source) override;

  TChartValueList* VolumeValues() const { return YValues(); }
  void SetVolumeValues(TChartValueList* Value) { SetYValues(Value); }
  bool UseYOrigin() const { return FUseYOrigin; }
  void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseYOrigin, Value); }
  double YOrigin() const { return FOrigin; }
  void SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
  // The line pen takes the series colour too.
  void SetSeriesColor(TColor Value) override;

  // The vertical pixel the lines start from.
  int32_t OriginPosition() const;
  // Puts the line pen in AColor on the canvas, unless it is there already
  // (and not Forced).
  void PrepareCanvas(bool Forced, TColor AColor);
  void DrawValue(int32_t ValueIndex) override;
  // With a translucent series or pen colour the lines blend over the chart.
  void DrawAllValues() override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  void PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  // The first visible point whose line passes within the pen's width.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustomSeries::Clicked;
  // Room for half the pen each side.
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;

  // "Normal", "Dotted", "Colors", "Origin".
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;
  int32_t NumSampleValues() const override { return 40; }

private:
  bool FUseYOrigin = false;
  double FOrigin = 0;
  TColor IColor = clNone;
};
