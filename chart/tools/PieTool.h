#pragma once
// Pie slices under the mouse (TPieTool): the slice under the pointer is
// outlined with the tool's pen (ptFocus) or pulled out of the pie by 50
// over 300 ms (ptExplode); when the pointer leaves it, it returns to
// normal. The tool watches its series when that is a pie, else every pie
// series of the chart. A focus outline is drawn over the chart by the one
// paint that follows the focus (a window takes drawings only while it
// paints): any later repaint removes it.
//
// Published: Active, Pen (solid, width 4), Series, Style (ptFocus).
// Main thread only; the explode animation plays on the animation timer.
#include "chart/core/ZuzCustomTool.h"

class TNumberAnimation;
class TPieSeries;
class TZuzAnimate;
class TZuzAnimation;

enum TPieToolStyle : uint8_t { ptFocus, ptExplode };

class TPieTool : public TZuzCustomToolSeries {
public:
  explicit TPieTool(TComponent* AOwner);
  ~TPieTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The pie series and slice under the pixel (exploded slices at their
  // pulled-out place first); nullptr and -1 when none.
  TPieSeries* ClickedPie(int32_t X, int32_t Y, int32_t& Slice) const;
  // Outlines or explodes (Focused) or releases slice Index of Series
  // (nullptr: the tool's series, when it is a pie).
  void FocusSlice(int32_t Index, bool Focused, TPieSeries* Series);
  // The animation of ptExplode (made on first use, with its player).
  TNumberAnimation* Explode();

  TPieSeries* CurrentSeries() const { return ISeries; }
  int32_t CurrentSlice() const { return ISlice; }
  void SetSeries(TChartSeries* Value) override;
  TPieToolStyle Style() const { return FStyle; }
  void SetStyle(TPieToolStyle Value) { FStyle = Value; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ChartEvent(TChartToolEvent AEvent) override;

private:
  void ExplodeSetValue(TZuzAnimation* Animation, double Value);
  void DrawOutline(TPieSeries* S, int32_t Index);

  TPieToolStyle FStyle = ptFocus;
  TNumberAnimation* FExplode = nullptr;
  TPieSeries* ISeries = nullptr;
  int32_t ISlice = -1;
  // The series whose slice the explode animation moves (the current one
  // may change while a release still plays).
  TPieSeries* IAnimated = nullptr;
  // The slice the next paint outlines (nullptr: none).
  TPieSeries* IOutlined = nullptr;
  int32_t IOutlinedSlice = -1;
};
