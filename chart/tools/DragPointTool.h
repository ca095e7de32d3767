#pragma once
// Changes a series' data by dragging its points (TDragPointTool): the
// point pressed follows the mouse horizontally, vertically or both, its
// values rewritten from the mouse position in axis units. A series that
// maps pixels itself (IZuzScreenToPoint) converts them.
//
// Published: Active, DragStyle (dsBoth), Series, OnDragPoint, OnEndDrag,
// OnStartDrag. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TDragPointTool;

enum TDragPointStyle : uint8_t { dsX, dsY, dsBoth };

using TDragPointToolEvent = std::function<void(TDragPointTool* Sender, int32_t Index)>;
using TDragPointStartEvent = std::function<void(TDragPointTool* Sender, int32_t Index, bool& Start)>;

class TDragPointTool : public TZuzCustomToolSeries {
public:
  explicit TDragPointTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  TDragPointStyle DragStyle() const { return FDragStyle; }
  void SetDragStyle(TDragPointStyle Value) { FDragStyle = Value; }
  // The point being dragged, -1 when none.
  int32_t Dragging() const { return IDragging; }

  TDragPointToolEvent OnDragPoint;
  TDragPointToolEvent OnEndDrag;
  TDragPointStartEvent OnStartDrag;

protected:
  void LetGoOfWhatIsHeld() override;

private:
  TDragPointStyle FDragStyle = dsBoth;
  int32_t IDragging = -1;
};
