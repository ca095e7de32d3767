#pragma once
// Series that plot values round a circle through the chart's axes: the
// polar, radar and polar bar series, and the machinery the other circular
// kinds build on.
//
// Angles are degrees in every value list and property; angle 0 points to
// the right of the centre (plus RotationAngle) and angles grow
// anticlockwise on screen. A radius value maps to a distance from the
// centre through the vertical axis (linear or logarithmic): its minimum
// sits at the centre, its maximum on the value circle (AxisXRadius,
// AxisYRadius pixels: the circle less half the circle pen and, when the
// pointer inflates margins, the pointer's size).
//
// Per paint: the first active series of a class reserves room for the
// angle labels, draws the frame and the background circle, and (with the
// axes behind) the grid, ticks, labels, rings and radius scales; with the
// axes in front, the last series of the class draws them over its values.
//
// Published by the polar and polar bar series (default): AngleIncrement,
// AngleValues, AngleLabels, Brush, CircleBackColor, CircleBrush,
// CircleGradient, CirclePen, CloseCircle (True), DrawStyle (dsSegments),
// Labels, Pen, Pointer, PointerBehind (False), RadiusIncrement,
// RadiusValues, RotationAngle (0), Transparency (0), TreatNulls, and the
// unstored shortcuts CircleLabels, CircleLabelsFont, CircleLabelsInside,
// CircleLabelsRotated, ClockWiseLabels and LabelsMargin. The radar series
// publishes the same less AngleIncrement, AngleValues, CircleBrush,
// CircleLabelsInside, ClockWiseLabels and RotationAngle. Main thread only.
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzScreenToPoint.h"
#include "chart/core/ZuzShape.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/CustomSeries.h"

#include <functional>
#include <memory>

class TSeriesPointer;
class TZuzPen;
class TCustomPolarSeries;

// The points joined by a line, marked by a pointer and optionally filled.
class TCustomCircledSeries : public TCircledSeries {
public:
  explicit TCustomCircledSeries(TComponent* AOwner);
  ~TCustomCircledSeries() override;
  String ClassName() const override;

  void SetParentChart(TCustomAxisPanel* Value) override;
  // CirclePen, ColorEachLine, DrawStyle, Pointer and PointerBehind of
  // another circled series of this family, then the series'; a clear
  // brush makes the pen visible.
  void AssignFormatting(TChartSeries* Source) override;
  // Pointers behind, the lines (per point or all at once), pointers in
  // front; inside one blending pass when the series is transparent.
  void DrawAllValues() override;
  TColor LegendItemColor(int32_t LegendIndex) const override { return CalcValueColor(LegendIndex); }
  // The value circle: the circle less half the circle pen and the
  // pointer's size when it inflates margins.
  void CalcRadius() override;
  // Whether the ring is closed (the last point joined to the first).
  virtual bool ShouldCloseCircle() const { return false; }

  // A null colour with tnIgnore becomes the default (ColorEachPoint) or
  // the series colour.
  TColor CalcValueColor(int32_t ValueIndex) const;
  TSeriesPointerStyle DoGetPointerStyle(int32_t ValueIndex);

  TZuzPen* CirclePen() const { return FCirclePen.get(); }
  void SetCirclePen(TZuzPen* Value);
  bool ColorEachLine() const { return FColorEachLine; }
  void SetColorEachLine(bool Value) { SetBooleanProperty(FColorEachLine, Value); }
  TCustomSeriesDrawStyle DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TCustomSeriesDrawStyle Value);
  TSeriesPointer* Pointer() const { return FPointer.get(); }
  void SetPointer(TSeriesPointer* Value);
  bool PointerBehind() const { return FPointerBehind; }
  void SetPointerBehind(bool Value) { SetBooleanProperty(FPointerBehind, Value); }
  TOnGetPointerStyle OnGetPointerStyle;

  int32_t AxisXRadius = 0;
  int32_t AxisYRadius = 0;

protected:
  // Whether no active series of this class (or a related one) comes
  // before (IsLastOfClass: after) this one in the chart's list.
  bool IsFirstOfClass() const;
  bool IsLastOfClass() const;
  // The chart of a gallery preview: thin 3D, no labels on the right and
  // top axes, a flat view from the front.
  void PrepareCircleGalleryChart();
  void DoDrawPointers(bool Behind);
  // All painted points as one polyline, polygon or smooth curve.
  void DoDrawAll();

private:
  std::unique_ptr<TZuzPen> FCirclePen;
  bool FColorEachLine = true;
  TCustomSeriesDrawStyle FDrawStyle = dsSegments;
  std::unique_ptr<TSeriesPointer> FPointer;
  bool FPointerBehind = false;
};

// The look of the angle labels round a polar series' circle. Setting
// ClockWise mirrors the series' angle values (360 - a).
// Published (default): AntiOverlap (True), ClockWise (False), Curved
// (False), Inside (False), Margin (3), Rotated (False), and the shape's
// Visible, Font, Brush, Pen, Transparent (True).
class TPolarLabels : public TZuzShape {
public:
  explicit TPolarLabels(TCustomPolarSeries* APolar);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  bool AntiOverlap() const { return FAntiOverlap; }
  void SetAntiOverlap(bool Value);
  bool ClockWise() const { return FClockWise; }
  void SetClockWise(bool Value);
  bool Curved() const { return FCurved; }
  void SetCurved(bool Value);
  bool Inside() const { return FInside; }
  void SetInside(bool Value);
  // Distance from the circle in percent of the radius.
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value);
  bool Rotated() const { return FRotated; }
  void SetRotated(bool Value);

private:
  void Changed(bool& Field, bool Value);

  bool FAntiOverlap = true;
  bool FClockWise = false;
  bool FCurved = false;
  bool FInside = false;
  int32_t FMargin = 3;
  bool FRotated = false;
  TCustomPolarSeries* IPolar;
};

using TOnGetPolarLabel = std::function<void(TChartSeries* Sender, double Angle, int32_t Index, String& Text)>;

class TCustomPolarSeries : public TCustomCircledSeries, public IZuzScreenToPoint {
public:
  explicit TCustomPolarSeries(TComponent* AOwner);
  ~TCustomPolarSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void AssignFormatting(TChartSeries* Source) override;
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  void DoBeforeDrawValues() override;
  void DoAfterDrawValues() override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  void DrawValue(int32_t ValueIndex) override;
  void SetSeriesColor(TColor AColor) override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // The point, a segment of the ring, a filled wedge or the closing
  // segment under the pixel; -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  bool DrawValuesForward() const override { return true; }
  bool ShouldCloseCircle() const override { return FCloseCircle; }
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;
  void ScreenToPoint(int32_t X, int32_t Y, int32_t ValueIndex, bool ChangeX, bool ChangeY) override;

  // ---- Geometry ----
  // The pixel of radius Value at Angle (degrees), ARadius pixels for the
  // axis' whole range; the centre for a value below the range, on a
  // degenerate axis, or (logarithmic) at or below the minimum.
  void CalcXYPosition(double Angle, double Value, int32_t ARadius, int32_t& X, int32_t& Y) const;
  void CalcXYPosition(double Angle, double Value, int32_t ARadius, const TChartAxis* Axis, int32_t& X,
                      int32_t& Y) const;
  void CalcXYPos(int32_t ValueIndex, int32_t ARadius, int32_t& X, int32_t& Y) const;
  // The pixel radii of the ring at radius Value (0 on a degenerate axis).
  void CalcXYRadius(double Value, int32_t& XRadius, int32_t& YRadius) const;
  void DrawRing(double Value, int32_t Z);
  // Fills the band between radius values Min and Max with the canvas'
  // pen and brush.
  void DrawZone(double Min, double Max, int32_t Z);
  // An ellipse, or for a radar a polygon of one corner per spoke.
  virtual void DrawPolarCircle(int32_t XRadius, int32_t YRadius, int32_t Z);

  // ---- Grid, ticks, labels, rings and radius scales (PolarAxis.cpp) ----
  void DrawAxis();
  virtual void GetCircleLabel(double Angle, int32_t Index, String& Text);
  // Reserves room for outside angle labels; False when they are hidden
  // or the chart is too narrow for them.
  bool ShouldDrawLabels();

  // ---- Values ----
  virtual TChartValueList* GetAngleValues() const { return XValues(); }
  virtual void SetAngleValues(TChartValueList* Value);
  virtual double GetAngleValue(int32_t Index) const { return GetAngleValues()->GetValue(Index); }
  virtual void SetAngleValue(int32_t Index, double Value);
  TChartValueList* AngleValues() const { return GetAngleValues(); }
  TChartValueList* RadiusValues() const { return YValues(); }
  // The list settings of Value (order, date-time, value source).
  void SetRadiusValues(TChartValueList* Value);
  // The radius list differs from how the series makes it.
  bool IsRadiusValuesStored() const;

  // ---- Settings ----
  // The horizontal axis' desired increment; 10 without a chart or when 0.
  double AngleIncrement() const;
  void SetAngleIncrement(double Value);
  // The vertical axis' desired increment; 0 without a chart.
  double RadiusIncrement() const;
  void SetRadiusIncrement(double Value);
  TPolarLabels* AngleLabels() const { return FAngleLabels.get(); }
  void SetAngleLabels(TPolarLabels* Value);
  bool CloseCircle() const { return FCloseCircle; }
  void SetCloseCircle(bool Value) { SetBooleanProperty(FCloseCircle, Value); }
  bool CircleLabels() const;
  void SetCircleLabels(bool Value);
  TZuzFont* CircleLabelsFont() const;
  void SetCircleLabelsFont(TZuzFont* Value);
  bool CircleLabelsInside() const;
  void SetCircleLabelsInside(bool Value);
  bool CircleLabelsRotated() const;
  void SetCircleLabelsRotated(bool Value);
  bool ClockWiseLabels() const;
  void SetClockWiseLabels(bool Value);
  int32_t LabelsMargin() const;
  void SetLabelsMargin(int32_t Value);
  TOnGetPolarLabel OnGetCircleLabel;

  // The number of spokes of a radar (0: a round background).
  int32_t IMaxValuesCount = 0;
  bool IShouldDrawLabels = false;

protected:
  // Draws the segment (and wedge) from the previous point to (X, Y).
  virtual void InternalDrawValue(int32_t ValueIndex, int32_t X, int32_t Y);
  void LinePrepareCanvas(int32_t ValueIndex);
  void TryFillTriangle(int32_t ValueIndex, int32_t X, int32_t Y);
  void FillTriangle(const TPoint& P0, const TPoint& P1, int32_t Z);
  bool DrawAxesBehind() const;
  void DrawCircle();
  // The segment P-Q of the ring, or with a brush the wedge (centre, P, Q),
  // holds the pixel.
  bool ClickedSegment(const TPoint& Click, const TPoint& P, const TPoint& Q) const;

  int32_t OldX = 0;
  int32_t OldY = 0;

private:
  void DrawXGrid();
  void DrawTicks(TZuzPen* APen, int32_t Count, int32_t Length, double Increment, double Step, int32_t RX, int32_t RY);
  void DrawAngleLabel(int32_t Index, double Angle);
  void CurvedText(const String& Text, double Angle);
  void DrawYGrid();
  void SetPenCanvas(TZuzPen* APen);
  void DrawRadiusScales();

  std::unique_ptr<TPolarLabels> FAngleLabels;
  bool FCloseCircle = true;
};

// Points given as (angle, radius), joined round the circle in insertion
// order. The X list keeps a copy of each radius so the horizontal axis
// spans the radii too; the angles live in "AngleValues".
class TPolarSeries : public TCustomPolarSeries {
public:
  explicit TPolarSeries(TComponent* AOwner);
  String ClassName() const override;

  // Stores 360 - Angle while the labels are clockwise; answers the index.
  virtual int32_t AddPolar(double Angle, double Value, const String& ALabel = String(), TColor AColor = clDefault);
  int32_t AddNull(double AValue) override;
  using TChartSeries::AddNull;
  // A null point at angle 0 of radius 0 carrying ALabel.
  int32_t AddNull(const String& ALabel);
  // A null point at angle X of radius Y.
  int32_t AddNullXY(double X, double Y, const String& ALabel = String()) override;

  void DoBeforeDrawValues() override;
  void DoAfterDrawValues() override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // Radius values grow upwards from the centre on the vertical scale: the
  // pixel of Max + Min - Value.
  int32_t CalcYPosValue(double Value) const override;
  double XScreenToValue(int32_t Pixel) const override;
  double YScreenToValue(int32_t Pixel) const override;
  bool UseAxis() const override { return false; }
  bool CanZoomScroll() const override { return true; }
  double GetxValue(int32_t ValueIndex) const override { return FAngleValues->GetValue(ValueIndex); }
  TChartValueList* GetAngleValues() const override { return FAngleValues; }
  // The list settings of Value (order, date-time, value source); the
  // series keeps its own list, so no outside list can dangle in it.
  void SetAngleValues(TChartValueList* Value) override;
  void SetAngleValue(int32_t Index, double Value) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void ScreenToPoint(int32_t X, int32_t Y, int32_t ValueIndex, bool ChangeX, bool ChangeY) override;

private:
  TChartValueList* FAngleValues = nullptr;
  bool IClipped = false;
};

// One spoke per point at equal angles, the first pointing up; the
// background and rings are polygons and the angle labels are the points'
// labels.
class TRadarSeries : public TCustomPolarSeries {
public:
  explicit TRadarSeries(TComponent* AOwner);
  String ClassName() const override;
  void DoBeforeDrawChart() override;
  double GetxValue(int32_t ValueIndex) const override;
  void GetCircleLabel(double Angle, int32_t Index, String& Text) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;
  int32_t NumSampleValues() const override { return 5; }
};

// Each point a line from the centre; no ring and no wedges.
class TPolarBarSeries : public TPolarSeries {
public:
  explicit TPolarBarSeries(TComponent* AOwner);
  String ClassName() const override;

protected:
  void InternalDrawValue(int32_t ValueIndex, int32_t X, int32_t Y) override;
};

// The polar, radar and polar bar series in the gallery ("Extended").
// Registering again adds nothing.
void RegisterPolarSeries();
void UnRegisterPolarSeries();
