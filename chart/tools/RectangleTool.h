#pragma once
// A half-transparent annotation box at a custom position that the user
// moves by dragging its inside and resizes by dragging its edges and
// corners, with cursors that show what a press would do
// (TRectangleTool). It also hands out the chart picture under the box.
// The repaint monitor, the magnifier and the custom legend build on it.
//
// Published besides the annotation's: AllowDrag (True), AllowResize
// (True), OnDragging, OnDragged, OnResizing, OnResized; AutoSize defaults
// to False, Cursor to crHandPoint. Main thread only.
#include "chart/tools/AnnotationTool.h"

#include <memory>

class TBitmap;

class TRectangleTool : public TAnnotationTool {
public:
  explicit TRectangleTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  // AllowDrag and AllowResize, then the annotation's settings.
  void Assign(TPersistent* Source) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The edge under the pixel: 0 left, 1 top, 2 right, 3 bottom, 4
  // left-top, 5 left-bottom, 6 right-top, 7 right-bottom; -1 elsewhere
  // (also outside the box). An edge is up to 3 pixels away.
  int32_t ClickedEdge(int32_t X, int32_t Y);
  // A new picture (the caller owns it) of the box's size holding the chart
  // under the box. ChartOnly draws the chart afresh without the tool (the
  // tool is active again afterwards, also when drawing fails); otherwise
  // the picture comes from the window's buffered image (blank with a
  // canvas that has none).
  std::unique_ptr<TBitmap> Bitmap(bool ChartOnly);
  // A resize is in progress.
  bool GetResizing() const { return IEdge != -1; }
  bool Dragging() const { return IDrag; }

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }

  TNotifyEvent OnDragging;
  TNotifyEvent OnDragged;
  TNotifyEvent OnResizing;
  TNotifyEvent OnResized;

private:
  // Moves the box's left-top corner to the chart pixel (L, T).
  void PlaceCorner(int32_t L, int32_t T);
  bool SetCursorFor(int32_t X, int32_t Y);

  bool FAllowDrag = true;
  bool FAllowResize = true;
  // Pointer minus the corner or edge being dragged.
  TPoint P{0, 0};
  bool IDrag = false;
  int32_t IEdge = -1;
};
