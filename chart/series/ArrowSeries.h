#pragma once
// The arrow series: one arrow per point, from the point itself (StartX,
// StartY) to its end (EndX, EndY) in axis values. The head's size comes
// from the pointer (ArrowWidth, ArrowHeight in pixels), the shaft is
// ArrowPercent of the head's width; the pointer's pen draws it and, when
// filled (Fill2D or a 3D chart), its brush fills it.
//
// Published besides the point series' (default): ArrowHeight, ArrowWidth
// (not stored: they travel with the pointer), ArrowPercent (50), EndXValues,
// EndYValues, Fill2D (False), StartXValues, StartYValues. Main thread only.
#include "chart/series/PointSeries.h"

class TArrowSeries : public TPointSeries {
public:
  explicit TArrowSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // ArrowPercent and Fill2D of another arrow series, then the inherited.
  void AssignFormatting(TChartSeries* Source) override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;
  // No pointer-style variants in the sub-gallery.
  bool CanDoExtra() const override { return false; }

  // Returns the new arrow's index.
  int32_t AddArrow(double X0, double Y0, double X1, double Y1, const String& ALabel = String(),
                   TColor AColor = clDefault);

  // Both ends of every arrow lie inside automatic axes.
  double MaxXValue() const override;
  double MinXValue() const override;
  double MaxYValue() const override;
  double MinYValue() const override;

  // The arrow's two ends in pixels.
  void GetArrowPoints(int32_t ValueIndex, TPoint& FromPoint, TPoint& ToPoint) const;
  void DrawValue(int32_t ValueIndex) override;
  // The first arrow (in point order) under the pixel: inside its outline
  // in 3D; in 2D within 3 pixels of its shaft or of one of the head's two
  // edges. -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TPointSeries::Clicked;

  // NumValues random arrows inside the current axis ranges.
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  int32_t ArrowHeight() const;
  void SetArrowHeight(int32_t Value);
  int32_t ArrowWidth() const;
  void SetArrowWidth(int32_t Value);
  int32_t ArrowPercent() const { return FPercent; }
  void SetArrowPercent(int32_t Value);
  bool Fill2D() const { return FFill2D; }
  void SetFill2D(bool Value);
  TChartValueList* StartXValues() const { return XValues(); }
  void SetStartXValues(TChartValueList* Value) { SetXValues(Value); }
  TChartValueList* StartYValues() const { return YValues(); }
  void SetStartYValues(TChartValueList* Value) { SetYValues(Value); }
  TChartValueList* EndXValues() const { return FEndXValues; }
  void SetEndXValues(TChartValueList* Value);
  TChartValueList* EndYValues() const { return FEndYValues; }
  void SetEndYValues(TChartValueList* Value);

private:
  // The outline of the arrow at the series' middle depth; empty for an
  // arrow without length.
  TPointArray OutlinePoints(int32_t ValueIndex, TPoint& FromPoint, TPoint& ToPoint) const;

  TChartValueList* FEndXValues;
  TChartValueList* FEndYValues;
  bool FFill2D = false;
  int32_t FPercent = 50;
};

// Registers the arrow series in the gallery (extended page).
void RegisterZuzArrowSeries();
