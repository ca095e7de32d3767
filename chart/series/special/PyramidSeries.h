#pragma once
// A pyramid of the series' values: the first value the base section, each
// further value the section above it, the apex at the total. Each section
// is a truncated pyramid whose width (and depth in 3D) shrinks linearly
// with the height reached. Several pyramid series stand side by side, one
// per series index on the horizontal axis.
//
// Published besides the series' (default): Brush, ColorEachPoint (True),
// Pen, SizePercent (50). Main thread only.
#include "chart/core/ChartSeries.h"

class TPyramidSeries : public TChartSeries {
public:
  explicit TPyramidSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // SizePercent of a pyramid source, then the series'.
  void Assign(TPersistent* Source) override;

  // The sum of the values 0 .. ValueIndex.
  double AcumUpTo(int32_t ValueIndex) const;
  // Section ValueIndex in pixels: the bottom's depth inset, the rectangle
  // (bottom width, full height), the top's half depth and half width.
  void CalcSector(int32_t ValueIndex, double& BottomInset, TRectF& R, double& TopHalfDepth, double& TopHalfWidth) const;

  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  // No depth slot of its own.
  void CalcZOrder() override;
  // Shares the nearest slot the chart has.
  void CalcDepthPositions() override;
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  bool DrawSeriesAscending() const override;
  bool DrawValuesForward() const override;
  bool InvertedLegend() const override;
  bool MoreSameZOrder() const override { return false; }
  double MaxXValue() const override;
  double MinXValue() const override;
  double MaxYValue() const override;
  double MinYValue() const override { return 0; }
  int32_t CalcXPos(int32_t ValueIndex) const override;
  // The first drawn section whose rectangle holds the pixel; -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;

  int32_t SizePercent() const { return FSize; }
  void SetSize(int32_t Value) { SetIntegerProperty(FSize, Value); }

private:
  bool VertInverted() const;

  int32_t FSize = 50;
};

// The pyramid in the gallery ("Extended", two series); registering again
// adds nothing.
void RegisterPyramidSeries();
void UnRegisterPyramidSeries();
