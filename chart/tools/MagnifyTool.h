#pragma once
// A loupe (TMagnifyTool): the part of the finished chart under its box is
// drawn back into the box enlarged, optionally as a circle, optionally
// following the mouse, with the zoom changed by the mouse wheel. Its
// editor form, "TMagnifyToolEditor", is found by class name.
//
// Published besides the rectangle tool's: Circled (False), FollowMouse
// (False), Percent (50), Smooth (False), WheelZoom (5). Main thread only.
#include "chart/tools/RectangleTool.h"

class TMagnifyTool : public TRectangleTool {
public:
  explicit TMagnifyTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Circled, FollowMouse, Percent, Smooth and WheelZoom from another
  // loupe, then the rectangle tool's.
  void Assign(TPersistent* Source) override;
  // Repaints when it has a chart.
  void SetParentChart(TCustomAxisPanel* Value) override;
  // The loupe instead of the box's text, after the chart is drawn; never
  // into a metafile.
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // A notch over the box changes Percent by WheelZoom within 0.001..100.
  void WheelMouseEvent(TWheelMouseEvent AEvent, int32_t WheelDelta, int32_t X, int32_t Y) override;

  double Percent() const { return FPercent; }
  void SetPercent(double Value) { SetDoubleProperty(FPercent, Value); }
  bool Circled() const { return FCircled; }
  void SetCircled(bool Value) { SetBooleanProperty(FCircled, Value); }
  bool FollowMouse() const { return FFollowMouse; }
  void SetFollowMouse(bool Value) { FFollowMouse = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { SetBooleanProperty(FSmooth, Value); }
  int32_t WheelZoom() const { return FWheelZoom; }
  void SetWheelZoom(int32_t Value) { FWheelZoom = Value; }

private:
  void DrawLoupe();

  double FPercent = 50;
  bool FCircled = false;
  bool FFollowMouse = false;
  bool FSmooth = false;
  int32_t FWheelZoom = 5;
};
