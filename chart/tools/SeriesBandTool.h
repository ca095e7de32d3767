#pragma once
// The area between two series filled with a brush (TSeriesBandTool), or
// between one series and a fixed value (BoundValue) when there is no
// second series. With a condition only the stretches where the first
// series lies below (bcLower) or above (bcHigher) the second are filled,
// each cut exactly where the lines cross; the condition compares points
// of the same index, and the band ends at the last index both series
// have. Stairs series give stepped edges. The band is painted just before
// the first of the two series is drawn (default) or just after the last,
// at their depth in 3D.
//
// Published: Active, BoundValue (0), Brush (fill: its BackColor, white),
// Condition (bcAll), DrawBehindSeries (True), Gradient, Pen (hidden),
// Series, Series2, Transparency (0). Main thread only.
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzCustomTool.h"
#include "platform/GraphicsTypes.h"

#include <vector>

class TZuzGradient;

enum TBandCondition : uint8_t { bcAll, bcLower, bcHigher };

class TSeriesBandTool : public TZuzCustomToolSeries, public ISeriesReplacedListener {
public:
  explicit TSeriesBandTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // BoundValue, Condition, DrawBehindSeries, Series2 and Transparency,
  // then the series tool's settings.
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override;
  void SetSeries(TChartSeries* Value) override;

  // Paints the band now (the chart's drawing calls it at its place).
  virtual void DrawBandTool();

  double BoundValue() const { return FBoundValue; }
  void SetBoundValue(double Value) { SetDoubleProperty(FBoundValue, Value); }
  TBandCondition Condition() const { return FCondition; }
  void SetCondition(TBandCondition Value);
  bool DrawBehindSeries() const { return FDrawBehindSeries; }
  void SetDrawBehindSeries(bool Value) { SetBooleanProperty(FDrawBehindSeries, Value); }
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  TChartSeries* Series2() const { return FSeries2; }
  virtual void SetSeries2(TChartSeries* Value);
  int32_t Transparency() const { return FTransparency; }
  void SetTransparency(int32_t Value) { SetIntegerProperty(FTransparency, Value); }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A second series changed to another kind stays the band's edge.
  void SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries) override;

private:
  void TryToPaint(TChartSeries* S);
  void AddPoint(TChartSeries* S, bool Stairs, int32_t Index, bool Forward);
  bool TryAddCrossPoint(int32_t Index, bool Stairs1, bool Stairs2);
  void DrawPolygon();

  double FBoundValue = 0;
  TBandCondition FCondition = bcAll;
  bool FDrawBehindSeries = true;
  TChartSeries* FSeries2 = nullptr;
  int32_t FTransparency = 0;
  bool ISerie1Drawed = false;
  bool ISerie2Drawed = false;
  bool IPaintedBand = false;
  // The polygon being gathered and its depth.
  std::vector<TPoint> IPoints;
  int32_t IZ = 0;
};
