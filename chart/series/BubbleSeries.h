#pragma once
// The bubble series: each point a circle (the pointer, psCircle by
// default) whose radius is a third value of the point in axis units,
// turned into pixels through the vertical axis. TCustomBubbleSeries holds
// the radius list and sizes the pointer per point; TBubbleSeries adds the
// choice of true circles (Squared) or ellipses that follow the horizontal
// scale, axis ranges and margins with room for the bubbles, sample data
// and the legend symbol.
//
// Published: RadiusValues; TBubbleSeries besides (default) ColorEachPoint
// (True) and Squared (True). Main thread only.
#include "chart/series/PointSeries.h"

class TCustomBubbleSeries : public TPointSeries {
public:
  explicit TCustomBubbleSeries(TComponent* AOwner);
  String ClassName() const override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // Returns the new bubble's index.
  int32_t AddBubble(double AX, double AY, double ARadius, const String& AXLabel = String(), TColor AColor = clDefault);
  // The point's radius in pixels of the vertical axis.
  virtual float CalcPointerSize(int32_t ValueIndex) const;
  // Both half-sizes (and SizeFloat) become the point's radius in pixels,
  // without repainting.
  void PreparePointer(int32_t ValueIndex) override;
  void DrawValue(int32_t ValueIndex) override;
  // The pointer sized for that point; its sizes are kept as they were.
  bool ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P) override;

  TChartValueList* RadiusValues() const { return FRadiusValues; }
  void SetRadiusValues(TChartValueList* Value);

protected:
  // The pointer's sizes around a per-point sizing.
  struct TPointerSizes {
    int32_t HorizSize = 0, VertSize = 0;
    float SizeFloat = 0;
  };
  TPointerSizes SavePointer() const;
  void RestorePointer(const TPointerSizes& Sizes);
  // The largest radius; 0 without points.
  double MaxRadius() const;

private:
  TChartValueList* FRadiusValues;
};

class TBubbleSeries : public TCustomBubbleSeries {
public:
  // Squared, a colour per point; the user cannot size the pointer.
  explicit TBubbleSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // Squared of another bubble series, then the inherited formatting.
  void AssignFormatting(TChartSeries* Source) override;

  // Not Squared: the horizontal half-size is the radius through the
  // horizontal axis.
  void PreparePointer(int32_t ValueIndex) override;
  // By the bubble's full size.
  bool IsPointInChartRect(int32_t ValueIndex) const override;
  // Y plus (minus) the radius counts.
  double MaxYValue() const override;
  double MinYValue() const override;
  // The radius when the pointer is drawn in 3D.
  double MaxZValue() const override;
  double MinZValue() const override;
  // Room at automatic ends of the horizontal axis for the first and last
  // bubble.
  void RecalcAxisMargins(TChartAxis* Axis, TRect& Margins) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  TZuzGradient* GetGradient() const override;

  int32_t NumSampleValues() const override { return 8; }
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  bool Squared() const { return FSquared; }
  void SetSquared(bool Value);

private:
  bool FSquared = true;
};

// Registers the bubble series in the gallery (standard page).
void RegisterZuzBubbleSeries();
