#pragma once
// One arrow drawn on the chart between two pixel points (TArrowTool),
// optionally turned about its middle by Angle degrees (counter-clockwise
// on screen), filled (a shaft and a head) or outlined, flat or in 3D at a
// depth, with brush, gradient and transparency. It offers a hit test and
// a selected state with two end handles.
//
// Published: Active, Angle (0), Brush, Draw2D (False), Filled (True),
// FromPoint, Gradient, Height (20), Pen, Percent (25), RotateGradient
// (True), ToPoint, Transparency (0), Width (20), Z (0). Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/GraphicsTypes.h"

#include <memory>

class TZuzGradient;
class TCustomChartElement;

// One pixel point of a chart element; a change repaints the element's
// chart.
class TPointXY : public TPersistent {
public:
  explicit TPointXY(TCustomChartElement* AOwner) : IOwner(AOwner) {}
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  int32_t X() const { return Point.X; }
  void SetX(int32_t Value);
  int32_t Y() const { return Point.Y; }
  void SetY(int32_t Value);

  TPoint Point{0, 0};
  TCustomChartElement* IOwner;
};

class TArrowTool : public TZuzCustomTool {
public:
  explicit TArrowTool(TComponent* AOwner);
  ~TArrowTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;

  // The tail and tip, turned by Angle about their middle.
  void CalcPoints(TPoint& P0, TPoint& P1) const;
  // Filled: inside the arrow's outline; outlined: within 3 pixels of the
  // centre line or of either head edge.
  bool Clicked(int32_t X, int32_t Y);

  double Angle() const { return FAngle; }
  void SetAngle(double Value) { SetDoubleProperty(FAngle, Value); }
  bool Draw2D() const { return FDraw2D; }
  void SetDraw2D(bool Value) { SetBooleanProperty(FDraw2D, Value); }
  bool Filled() const { return FFilled; }
  void SetFilled(bool Value) { SetBooleanProperty(FFilled, Value); }
  TPointXY* FromPoint() const { return FFromPoint.get(); }
  void SetFromPoint(TPointXY* Value) { FFromPoint->Assign(Value); }
  TPointXY* ToPoint() const { return FToPoint.get(); }
  void SetToPoint(TPointXY* Value) { FToPoint->Assign(Value); }
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { SetIntegerProperty(FHeight, Value); }
  double Percent() const { return FPercent; }
  void SetPercent(double Value) { SetDoubleProperty(FPercent, Value); }
  bool RotateGradient() const { return FRotateGradient; }
  void SetRotateGradient(bool Value) { SetBooleanProperty(FRotateGradient, Value); }
  int32_t Transparency() const { return FTransparency; }
  void SetTransparency(int32_t Value) { SetIntegerProperty(FTransparency, Value); }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { SetIntegerProperty(FWidth, Value); }
  int32_t Z() const { return FZ; }
  void SetZ(int32_t Value) { SetIntegerProperty(FZ, Value); }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { SetBooleanProperty(FSelected, Value); }

private:
  void DrawArrow();

  double FAngle = 0;
  bool FDraw2D = false;
  bool FFilled = true;
  std::unique_ptr<TPointXY> FFromPoint;
  std::unique_ptr<TPointXY> FToPoint;
  int32_t FHeight = 20;
  double FPercent = 25;
  bool FRotateGradient = true;
  int32_t FTransparency = 0;
  int32_t FWidth = 20;
  int32_t FZ = 0;
  bool FSelected = false;
  TPoint IP0{0, 0}, IP1{0, 0};
};
