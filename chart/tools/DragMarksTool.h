#pragma once
// Moves the marks (value labels) of series with the mouse
// (TDragMarksTool); a moved mark keeps its custom position, which the
// series stores with its data.
//
// Published: Active, Series (nil: every series of the chart),
// OnDraggedMark, OnDraggingMark. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TDragMarksTool;

// Index: the point whose mark is dragged.
using TDragMarkEvent = std::function<void(TDragMarksTool* Sender, int32_t Index, TMouseButton Button, TShiftState Shift,
                                          int32_t X, int32_t Y)>;

class TDragMarksTool : public TZuzCustomToolSeries {
public:
  explicit TDragMarksTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The point whose mark is held, -1 when none.
  int32_t DraggedIndex() const { return Index; }

  TDragMarkEvent OnDraggedMark;
  TDragMarkEvent OnDraggingMark;

protected:
  // A series freed while its mark is held is let go of: the drag ends.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The series and point of the mark under the pixel; visible marks only
  // for hover.
  bool FindMark(int32_t X, int32_t Y, bool OnlyVisible, TChartSeries*& ASeries, int32_t& AIndex);

  int32_t Index = -1;
  TChartSeries* ISeries = nullptr;
  int32_t IOldX = 0;
  int32_t IOldY = 0;
};
