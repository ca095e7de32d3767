#pragma once
// Scrolls an axis while the user presses on the axis itself (its line and
// labels) and drags along it (TAxisScrollTool); axes of the same
// orientation that share a series with it scroll along.
//
// Published: Active, Axis (none: every axis), Limit (slNone),
// ScrollInverted (False). Main thread only.
#include "chart/core/ZuzCustomTool.h"

enum TAxisScrollLimit : uint8_t { slNone, slMinimum, slMaximum, slBoth };

class TAxisScrollTool : public TZuzCustomToolAxis {
public:
  using TZuzCustomToolAxis::TZuzCustomToolAxis;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Limit and ScrollInverted, then the axis tool's settings.
  void Assign(TPersistent* Source) override;
  // nullptr only clears the axis (the tool stays in its chart).
  void SetAxis(TChartAxis* Value) override;
  // The axis being dragged too: a drag on a freed axis ends.
  void ForgetAxis(const TChartAxis* Gone) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The axis under the pixel this tool reacts to; nullptr when none.
  TChartAxis* AxisClicked(int32_t X, int32_t Y) const;

  TAxisScrollLimit Limit() const { return FLimit; }
  void SetLimit(TAxisScrollLimit Value) { FLimit = Value; }
  bool ScrollInverted() const { return FScrollInverted; }
  void SetScrollInverted(bool Value) { FScrollInverted = Value; }
  TChartAxis* GetAxis() const { return Axis(); }
  void SetAxisProperty(TChartAxis* Value) { SetAxis(Value); }

  int32_t OldX = 0;
  int32_t OldY = 0;
  // The axis being dragged.
  TChartAxis* InAxis = nullptr;

private:
  // Scrolls one axis by Delta pixels, unless OnAllowScroll refuses.
  void DoAxisScroll(TChartAxis* AAxis, int32_t Delta);

  TAxisScrollLimit FLimit = slNone;
  bool FScrollInverted = false;
};
