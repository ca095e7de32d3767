#pragma once
// The region between a series' line and a horizontal origin line filled
// with a brush (TSeriesRegionTool): the origin is a fixed value (never
// beyond the vertical axis' end) or the bottom of the vertical axis;
// without AutoBounds only the stretch between LowerBound and UpperBound
// is filled, its ends interpolated on the line. Painted just before its
// series (default) or just after it, at the series' depth in 3D, with an
// optional outline along the line (Pen) and along the closing part
// (OriginPen).
//
// Published: AutoBounds (True), DrawBehindSeries (True), Gradient,
// LowerBound (0), Origin (0), OriginPen (hidden), UpperBound (0),
// UseOrigin (True), Active, Brush, Color (clWhite: the brush's back
// colour, the fill), Pen, Series, Transparency (0). Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"

#include <memory>
#include <vector>

class TZuzGradient;
class TZuzHiddenPen;

class TSeriesRegionTool : public TZuzCustomToolSeries {
public:
  explicit TSeriesRegionTool(TComponent* AOwner);
  ~TSeriesRegionTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override;
  void SetSeries(TChartSeries* Value) override;

  virtual void DrawRegion();
  // The first index whose X is at least Value (Count when none); Y the
  // line's value there, interpolated between that point and the one
  // before.
  int32_t IntersectionPoint(double Value, double& Y) const;
  // The polygon of the last DrawRegion: the series part, then the right
  // end, the two origin corners and the left end.
  const std::vector<TPoint>& Polygon() const { return IPolygon; }

  bool AutoBounds() const { return FAutoBounds; }
  void SetAutoBounds(bool Value) { SetBooleanProperty(FAutoBounds, Value); }
  TColor Color() const;
  void SetColor(TColor Value);
  bool DrawBehindSeries() const { return FDrawBehindSeries; }
  void SetDrawBehindSeries(bool Value) { SetBooleanProperty(FDrawBehindSeries, Value); }
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  double LowerBound() const { return FLowerBound; }
  void SetLowerBound(double Value) { SetDoubleProperty(FLowerBound, Value); }
  double Origin() const { return FOrigin; }
  void SetOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
  TZuzHiddenPen* OriginPen() const { return FOriginPen.get(); }
  void SetOriginPen(TZuzHiddenPen* Value);
  int32_t Transparency() const { return FTransparency; }
  void SetTransparency(int32_t Value) { SetIntegerProperty(FTransparency, Value); }
  double UpperBound() const { return FUpperBound; }
  void SetUpperBound(double Value) { SetDoubleProperty(FUpperBound, Value); }
  bool UseOrigin() const { return FUseOrigin; }
  void SetUseOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }

private:
  bool FAutoBounds = true;
  bool FDrawBehindSeries = true;
  double FLowerBound = 0;
  double FOrigin = 0;
  std::unique_ptr<TZuzHiddenPen> FOriginPen;
  int32_t FTransparency = 0;
  double FUpperBound = 0;
  bool FUseOrigin = true;
  std::vector<TPoint> IPolygon;
};
