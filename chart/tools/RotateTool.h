#pragma once
// Turns a chart into 3D and rotates and elevates it while the user drags
// with a chosen mouse button (TRotateTool): a drag across the whole chart
// width turns it by 90 degrees at normal speed. A wire-frame cube of the
// chart box may follow the drag (drawn with the tool's XOR pen), and the
// spin may go on after the release, slowing down by Inertia.
//
// Published: Active, Button (mbLeft), Cursor (crHandPoint), Inertia (0),
// Inverted (False), Pen (hidden), Speed (50), Style (rsAll), OnRotate.
// Main thread only; the inertia timer fires there.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Controls.h"

#include <memory>

class TTimer;

enum TRotateToolStyles : uint8_t { rsAll, rsRotation, rsElevation };

class TRotateTool : public TZuzCustomTool {
public:
  explicit TRotateTool(TComponent* AOwner);
  ~TRotateTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Button, Inertia, Inverted, Speed and Style (not Cursor), then the
  // element's settings.
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // Adds the angles (degrees) to the chart's elevation and rotation as
  // they are, without wrapping; nothing without a chart.
  void Rotate(double ElevationDegrees, double RotationDegrees);
  // One step (degrees): the view becomes rotated, not orthogonal. With a
  // canvas that rotates fully both angles wrap into 0..360; otherwise the
  // rotation wraps and the elevation stays within 270..360.
  void DoRotation(double RotationDelta, double ElevationDelta);

  TMouseButton Button() const { return FButton; }
  void SetButton(TMouseButton Value) { FButton = Value; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  int32_t Inertia() const { return FInertia; }
  void SetInertia(int32_t Value) { FInertia = Value; }
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value) { FInverted = Value; }
  int32_t Speed() const { return FSpeed; }
  void SetSpeed(int32_t Value) { FSpeed = Value; }
  TRotateToolStyles Style() const { return FStyle; }
  void SetStyle(TRotateToolStyles Value) { FStyle = Value; }
  bool Dragging() const { return IDragging; }
  // The last step (degrees) of the drag, shrinking while the spin goes on.
  double IDifX = 0;
  double IDifY = 0;
  // Created at the first spin after a release.
  TTimer* InertiaTimer() const { return ITimer.get(); }

  TNotifyEvent OnRotate;

private:
  void DoTimer();
  void DrawCubeOutline();

  TMouseButton FButton = mbLeft;
  TCursor FCursor = crHandPoint;
  int32_t FInertia = 0;
  bool FInverted = false;
  int32_t FSpeed = 50;
  TRotateToolStyles FStyle = rsAll;
  bool IDragging = false;
  bool IFirstTime = false;
  bool IOldRepaint = true;
  int32_t IOldX = 0;
  int32_t IOldY = 0;
  TCursor IOldCursor = crDefault;
  std::unique_ptr<TTimer> ITimer;
};
