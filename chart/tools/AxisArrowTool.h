#pragma once
// Arrow heads at the start and/or end of an axis (TAxisArrowTool); a click
// on one scrolls the axis (and the axis paired with it by a series bound
// to both) by a percentage of its range.
//
// Published: Active, Position (aaBoth), Axis, Brush, HeadWidth (8), Length
// (16), Pen, ScrollInverted (False), ScrollPercent (10), SizePercent (50),
// OnClick. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TAxisArrowTool;

enum TAxisArrowToolPosition : uint8_t { aaStart, aaEnd, aaBoth };

using TAxisArrowClickEvent = std::function<void(TAxisArrowTool* Sender, bool AtStart)>;

class TAxisArrowTool : public TZuzCustomToolAxis {
public:
  explicit TAxisArrowTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // 0 the start arrow, 1 the end arrow, -1 none.
  int32_t ClickedArrow(int32_t X, int32_t Y) const;

  int32_t HeadWidth() const { return FHeadWidth; }
  void SetHeadWidth(int32_t Value) { SetIntegerProperty(FHeadWidth, Value); }
  int32_t Length() const { return FLength; }
  void SetLength(int32_t Value) { SetIntegerProperty(FLength, Value); }
  TAxisArrowToolPosition Position() const { return FPosition; }
  void SetPosition(TAxisArrowToolPosition Value);
  bool ScrollInverted() const { return FScrollInverted; }
  void SetScrollInverted(bool Value) { FScrollInverted = Value; }
  int32_t ScrollPercent() const { return FScrollPercent; }
  void SetScrollPercent(int32_t Value) { FScrollPercent = Value; }
  int32_t SizePercent() const { return FSizePercent; }
  void SetSizePercent(int32_t Value) { SetIntegerProperty(FSizePercent, Value); }
  TChartAxis* GetAxis() const { return Axis(); }
  void SetAxisProperty(TChartAxis* Value) { SetAxis(Value); }

  TAxisArrowClickEvent OnClick;

private:
  void DrawArrow(int32_t Pos, int32_t L, int32_t Z);
  void DoScroll(double Offset);

  int32_t FHeadWidth = 8;
  int32_t FLength = 16;
  TAxisArrowToolPosition FPosition = aaBoth;
  bool FScrollInverted = false;
  int32_t FScrollPercent = 10;
  int32_t FSizePercent = 50;
};
