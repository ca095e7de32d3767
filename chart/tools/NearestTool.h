#pragma once
// Marks the point of its series nearest to the mouse (TNearestTool): a
// circle, rectangle or diamond around it, or the point redrawn with the
// tool's pen, and a line from the mouse to it; optionally the point's mark
// text as a hint. GetNearestPoint is the chart library's search for the
// point nearest to a pixel.
//
// Published: Active, Brush (clear), Distance (0 = any), DrawLine (True),
// FullRepaint (True), Hint (False), HintStyle (smsLabelValue), LinePen,
// Pen (dotted, white, width 3), Series, Size (20), Style (hsCircle),
// OnChange, OnGetHint. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "chart/tools/ZuzTools.h"

#include <memory>

enum TNearestToolStyle : uint8_t { hsNone, hsCircle, hsRectangle, hsDiamond, hsSeries };

class TNearestTool : public TZuzCustomToolSeries {
public:
  explicit TNearestTool(TComponent* AOwner);
  ~TNearestTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The series' own hit, else the visible point nearest (rounded pixels)
  // to (X, Y) closer than MaxDistance (0: any) and 10000; ties keep the
  // lower index; -1 when none.
  static int32_t GetNearestPoint(TChartSeries* Series, int32_t X, int32_t Y, bool IncludeNulls, int32_t MaxDistance);
  static int32_t GetNearestPoint(TChartSeries* Series, int32_t X, int32_t Y, int32_t MaxDistance)
  {
    return GetNearestPoint(Series, X, Y, false, MaxDistance);
  }
  // Draws the marker (with the XOR pen unless FullRepaint).
  void PaintHint();

  int32_t Distance() const { return FDistance; }
  void SetDistance(int32_t Value) { FDistance = Value; }
  bool DrawLine() const;
  void SetDrawLine(bool Value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }
  bool Hint() const { return FHint; }
  void SetHint(bool Value) { FHint = Value; }
  TSeriesMarksStyle HintStyle() const { return FHintStyle; }
  void SetHintStyle(TSeriesMarksStyle Value) { FHintStyle = Value; }
  TZuzPen* LinePen() const { return FLinePen.get(); }
  void SetLinePen(TZuzPen* Value);
  int32_t Size() const { return FSize; }
  void SetSize(int32_t Value) { SetIntegerProperty(FSize, Value); }
  TNearestToolStyle Style() const { return FStyle; }
  void SetStyle(TNearestToolStyle Value);

  // The nearest point, -1 when none.
  int32_t Point = -1;
  TNotifyEvent OnChange;
  TMarksTipGetText OnGetHint;

private:
  bool ShouldForceRepaint();

  int32_t FDistance = 0;
  bool FFullRepaint = true;
  bool FHint = false;
  TSeriesMarksStyle FHintStyle;
  std::unique_ptr<TZuzPen> FLinePen;
  int32_t FSize = 20;
  TNearestToolStyle FStyle = hsCircle;
  TPoint IMouse;
};
