#pragma once
// Selecting chart parts with the mouse (TSelectorTool): an annotation, the
// legend, a title, an axis or its title, a series, its marks, the back wall
// or the chart itself. The selection shows small square handles; the
// legend, titles and annotations can be dragged (a drag starts after the
// mouse moved more than 2 pixels), and with AllowResizeChart the chart
// control is resized by its bottom-right corner (within 8 pixels).
// Hiding the selected series clears the selection, freeing it deselects it
// (the series part stays, with no series); a selected annotation or axis
// freed by the program is let go of too.
//
// Published: AllowDrag (True), AllowResizeChart (False), Brush, Cursor
// (crHandPoint; 0 switches the hover cursor off), HandleSize (3), Pen,
// OnDragged, OnDragging, OnResized, OnResizing, OnSelected. Main thread
// only.
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzEvent.h"

class TAnnotationTool;
class TChartTitle;
class TChartWall;
class TZuzCustomShapePosition;

class TSelectorTool : public TZuzCustomTool, public IZuzEventListener {
public:
  explicit TSelectorTool(TComponent* AOwner);
  ~TSelectorTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void ZuzEvent(TZuzEvent* Event) override;
  void ForgetAxis(const TChartAxis* Gone) override;

  // The selection.
  const TChartClickedPart& Part() const { return FPart; }
  TChartSeries* Series() const { return FPart.ASeries; }
  void SetSeries(TChartSeries* Value);
  TAnnotationTool* Annotation() const { return FAnnotation; }
  void SetAnnotation(TAnnotationTool* Value);
  TChartWall* Wall() const { return FWall; }
  void SetWall(TChartWall* Value);
  TZuzCustomShapePosition* Shape() const { return FShape; }
  TPersistent* GetSelection() const;
  TChartTitle* SelectedTitle() const;
  // Empties the selection and tells (OnSelected) when anything was selected.
  void ClearSelection();
  // Empties it silently.
  void EmptySelection();
  void StopDragging();
  // Within 8 pixels of the chart's bottom-right corner.
  bool ClickedCorner(int32_t X, int32_t Y) const;
  // Selects what lies under (X, Y) and starts a drag of a movable shape.
  void GuessClick(int32_t X, int32_t Y);
  // Selects a part of the chart as a click on it would (the legend, a
  // title, the back wall, a series or an axis).
  void SelectPart(const TChartClickedPart& Value);

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  bool AllowResizeChart() const { return FAllowResizeChart; }
  void SetAllowResizeChart(bool Value) { FAllowResizeChart = Value; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  bool DrawHandles() const { return FDrawHandles; }
  void SetDrawHandles(bool Value) { FDrawHandles = Value; }
  int32_t HandleSize() const { return FHandleSize; }
  void SetHandleSize(int32_t Value) { SetIntegerProperty(FHandleSize, Value); }
  bool Dragging() const { return IDragging; }
  bool Dragged() const { return IDragged; }
  bool ResizingChart() const { return IResizingChart; }

  TNotifyEvent OnDragged;
  TNotifyEvent OnDragging;
  TNotifyEvent OnResized;
  TNotifyEvent OnResizing;
  TNotifyEvent OnSelected;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void DoSelected();

private:
  TCustomChart* Chart() const;
  // Takes Value as the selection (after EmptySelection), with the shape or
  // wall it stands for.
  void TakePart(const TChartClickedPart& Value);
  // Value (may be nil) as the selected series, without the test for the
  // same selection.
  void SelectSeries(TChartSeries* Value);
  void TakeAnnotation(TAnnotationTool* Value);
  void DrawHandle(const TRect& R);
  void DoDrawHandles();
  void DrawSeriesHandles(bool Marks);
  void DoDragShape(int32_t X, int32_t Y);
  void GuessCursor(int32_t X, int32_t Y);
  TAnnotationTool* AnnotationAt(int32_t X, int32_t Y) const;
  void Fire(const TNotifyEvent& Event);

  bool FAllowDrag = true;
  bool FAllowResizeChart = false;
  TCursor FCursor = -21;
  int32_t FHandleSize = 3;
  TAnnotationTool* FAnnotation = nullptr;
  bool FDrawHandles = true;
  TZuzCustomShapePosition* FShape = nullptr;
  TChartWall* FWall = nullptr;
  bool IDragging = false;
  bool IDragged = false;
  TPoint IDif;
  bool IResizingChart = false;
  bool IResized = false;
  TChartClickedPart FPart;
  TCustomAxisPanel* IListening = nullptr;
};
