#pragma once
// The classic gauge: one value as a needle on a circular face, like a
// panel meter. The scale runs from Minimum to Maximum over TotalAngle
// degrees turned by RotationAngle; its ticks, minor ticks, labels and arc
// line take their visibility, lengths, pens and font from the series'
// vertical axis. The face is a sector or a full circle in the circle brush.
//
// Angles: a gives the point (centre.X - rx cos a, centre.Y - ry sin a), so
// 0 points left, 90 up, 180 right (clockwise on screen). With the defaults
// (TotalAngle 90, RotationAngle 135) the minimum lies at 405 (upper left),
// the middle at 450 (up) and the maximum at 495 (upper right). With
// Maximum equal to Minimum every value lies at RotationAngle + 90 and no
// ticks or labels are drawn; an increment so fine that its ticks would
// fall closer than a pixel apart along the arc is widened to one per pixel.
//
// A value change on a canvas with XOR support and FullRepaint off draws
// the old needle again in XOR (erasing it) and the new one, without a
// repaint of the chart.
//
// The value is point 0; a series cleared of its points gets a point of 0
// back when its value is read (or set).
//
// Published (default): Center, Circled (True), CircleGradient, CirclePen,
// EndPoint, FullRepaint (False), HandDistance (3), HandStyle (hsLine),
// HandWidth (0), LabelsInside (True), Maximum (100), Minimum (0),
// MinorTickDistance (0), Pen (the needle), RotationAngle (135),
// ShapeStyle (gsSlice), ShowInLegend (False), TotalAngle (90), Value (0).
// Main thread only.
#include "chart/series/CircledSeries.h"

#include <memory>

class TSeriesPointer;
class TZuzPen;

enum TGaugeShapeStyle : uint8_t { gsSlice, gsEllipse, gsPolygon };
enum THandStyle : uint8_t { hsLine, hsTriangle };

class TGaugeSeries : public TCircledSeries {
public:
  explicit TGaugeSeries(TComponent* AOwner);
  ~TGaugeSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  // Joining a chart, or being switched on in a chart it has not made so
  // yet, makes the chart a panel meter (CustomizeChart); not while the
  // gauge is read from a chart file, which carries the chart as it was.
  void SetActive(bool Value) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void AssignFormatting(TChartSeries* Source) override;
  void DoBeforeDrawValues() override;
  void DrawAllValues() override;
  void NotifyNewValue(TChartSeries* Sender, int32_t ValueIndex) override;
  double MaxYValue() const override { return FMax; }
  double MinYValue() const override { return FMin; }
  // 0 on the needle (within its pen's width + 1 pixels), else -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCircledSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 1; }
  void PrepareForGallery() override;
  void GalleryChanged3D(bool Is3D) override;

  // Adds point 0 (value 0) to an emptied series first.
  double Value();
  // Nothing for the current value; else the needle moves (XOR or repaint)
  // and OnChange fires.
  void SetValue(double X);
  TChartAxis* Axis() const { return GetVertAxis(); }

  // Degrees, not reduced into 0..360.
  float AngleOfValue(float V) const;
  static TPoint CalcPoint(double Angle /* radians */, const TPoint& Center, double XRadius, double YRadius);
  // 0 for a hidden marker, else twice its vertical size plus its pen.
  static int32_t SizePointer(const TSeriesPointer* Marker);
  void CalcLinePoints(TPoint& Base, TPoint& Tip) const;
  void DrawValueLine();
  bool ShouldDoXor() const;
  // Walls, 3D view and frame off; axis tick lengths 14 and 6.
  void CustomizeChart();

  TSeriesPointer* Center() const { return FCenter.get(); }
  void SetCenter(TSeriesPointer* Value);
  TSeriesPointer* EndPoint() const { return FEndPoint.get(); }
  void SetEndPoint(TSeriesPointer* Value);
  TZuzPen* CirclePen() const { return FCirclePen.get(); }
  void SetCirclePen(TZuzPen* Value);
  double TotalAngle() const { return FAngle; }
  void SetAngle(double Value);
  double Maximum() const { return FMax; }
  void SetMax(double Value);
  double Minimum() const { return FMin; }
  void SetMin(double Value);
  int32_t HandDistance() const { return FDistance; }
  void SetDistance(int32_t Value);
  int32_t MinorTickDistance() const { return FMinorDistance; }
  void SetMinorDistance(int32_t Value);
  int32_t HandWidth() const { return FHandWidth; }
  void SetHandWidth(int32_t Value);
  THandStyle HandStyle() const { return FStyle; }
  void SetStyle(THandStyle Value);
  TGaugeShapeStyle ShapeStyle() const { return FShapeStyle; }
  void SetShapeStyle(TGaugeShapeStyle Value);
  bool LabelsInside() const { return FLabelsInside; }
  void SetLabelsInside(bool Value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value);
  const TPoint& FaceCenter() const { return ICenter; }

  TNotifyEvent OnChange;

private:
  template <class T>
  void SetGaugeField(T& Field, T Value);
  TCanvas3D* ChartCanvas() const;
  // Not while the gauge is being read: the chart file carries the chart.
  bool MayCustomizeChart() const;
  // The value where the needle stands: pegged at the scale's ends.
  double ShownValue() const;

  double FAngle = 90;
  std::unique_ptr<TSeriesPointer> FCenter;
  std::unique_ptr<TZuzPen> FCirclePen;
  int32_t FDistance = 3;
  std::unique_ptr<TSeriesPointer> FEndPoint;
  bool FFullRepaint = false;
  int32_t FHandWidth = 0;
  bool FLabelsInside = true;
  double FMax = 100;
  double FMin = 0;
  int32_t FMinorDistance = 0;
  TGaugeShapeStyle FShapeStyle = gsSlice;
  THandStyle FStyle = hsLine;
  TPoint ICenter;
  TCustomAxisPanel* ILastModifiedChart = nullptr;
};
