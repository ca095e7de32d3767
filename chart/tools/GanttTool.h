#pragma once
// Editing a Gantt series with the mouse (TGanttTool): drag a whole bar
// along the horizontal axis (start and end move together), or grab the
// start or end edge of a bar (closer than MinPixels) and move only that
// edge; a bar never gets a negative length. The tool acts only when its
// series is a Gantt series.
//
// Published: Active, AllowDrag (True), AllowResize (True), CursorDrag
// (crHandPoint), CursorResize (crSizeWE), MinPixels (5), Series,
// OnDragBar, OnResizeBar. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Controls.h"

class TGanttSeries;
class TGanttTool;

enum TGanttToolBarPart : uint8_t { pbStart, pbAll, pbEnd };

using TGanttDragEvent = std::function<void(TGanttTool* Sender, int32_t GanttBar)>;
using TGanttResizeEvent = std::function<void(TGanttTool* Sender, int32_t GanttBar, TGanttToolBarPart BarPart)>;

class TGanttTool : public TZuzCustomToolSeries {
public:
  explicit TGanttTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The series when it is a Gantt series, else nullptr.
  TGanttSeries* Gantt() const;
  // The first bar (in index order) whose start or end edge lies under the
  // pixel, with the edge in Part; -1 when none.
  int32_t ClickedEdge(int32_t X, int32_t Y, TGanttToolBarPart& Part) const;
  // The bar being dragged, -1 when none.
  int32_t Bar() const { return FBar; }
  TGanttToolBarPart BarPart() const { return FBarPart; }

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  TCursor CursorDrag() const { return FCursorDrag; }
  void SetCursorDrag(TCursor Value) { FCursorDrag = Value; }
  TCursor CursorResize() const { return FCursorResize; }
  void SetCursorResize(TCursor Value) { FCursorResize = Value; }
  int32_t MinPixels() const { return FMinPixels; }
  void SetMinPixels(int32_t Value) { FMinPixels = Value; }

  TGanttDragEvent OnDragBar;
  TGanttResizeEvent OnResizeBar;

protected:
  void LetGoOfWhatIsHeld() override;

private:
  bool FAllowDrag = true;
  bool FAllowResize = true;
  TCursor FCursorDrag = crHandPoint;
  TCursor FCursorResize = crSizeWE;
  int32_t FMinPixels = 5;
  int32_t FBar = -1;
  TGanttToolBarPart FBarPart = pbAll;
  // Horizontal axis value of the pointer at the last step.
  double FXOriginal = 0;
};
