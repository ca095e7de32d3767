#pragma once
// One straight line across the chart at a value of its axis
// (TColorLineTool): vertical for a horizontal axis, horizontal for a
// vertical one. The value is fixed (Value) or follows the axis' maximum,
// centre or minimum; the user drags the line with the left button, and an
// optional annotation on the line shows its value. A line outside the
// axis range is drawn and dragged at the nearest axis end while Value
// keeps what was set, so zooming back shows it where it was.
//
// Published: Active, Annotation (made on first read), AnnotationValue
// (False), AllowDrag (True), ClickTolerance (3), DragRepaint (False),
// Draw3D (True), DrawBehind (False), NoLimitDrag (False), Pen (end style
// esFlat), Style (clCustom), Value (0), OnBeginDragLine, OnDragLine,
// OnEndDragLine; the axis as the axis tool base stores it.
// Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/core/ZuzCustomTool.h"

class TAnnotationTool;
class TColorLineTool;

enum TColorLineStyle : uint8_t { clCustom, clMaximum, clCenter, clMinimum };

using TColorLineToolOnDrag = std::function<void(TColorLineTool* Sender)>;

class TColorLineTool : public TZuzCustomToolAxis {
public:
  explicit TColorLineTool(TComponent* AOwner);
  ~TColorLineTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;
  void ReadState(TReader* Reader) override;

  // The chart drawn on without entering its tool list (a band's edges).
  virtual void SetParent(TCustomAxisPanel* Value);
  // The chart given by SetParent, else the parent chart.
  TCustomAxisPanel* Chart() const { return IParent ? IParent : ParentChart(); }

  // The value the line stands at now.
  double CalcValue() const;
  // AValue pulled to the axis value at the axis' start or end pixel when
  // its pixel lies beyond them.
  double LimitValue(double AValue) const;
  bool Clicked(int32_t X, int32_t Y);
  // Draws the line for the before-series (Behind) or after-draw pass with
  // the tool's pen, or the XOR pen while XOR dragging is possible.
  void InternalDrawLine(bool Behind);

  TAnnotationTool* Annotation();
  TAnnotationTool* AnnotationIfAny() const { return FAnnotation.get(); }
  void SetAnnotation(TAnnotationTool* Value);
  bool AnnotationValue() const { return FAnnotationValue; }
  void SetAnnotationValue(bool Value);
  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  int32_t ClickTolerance() const { return FClickTolerance; }
  void SetClickTolerance(int32_t Value) { FClickTolerance = Value; }
  bool DragRepaint() const { return FDragRepaint; }
  void SetDragRepaint(bool Value);
  bool Draw3D() const { return FDraw3D; }
  void SetDraw3D(bool Value) { SetBooleanProperty(FDraw3D, Value); }
  bool DrawBehind() const { return FDrawBehind; }
  void SetDrawBehind(bool Value) { SetBooleanProperty(FDrawBehind, Value); }
  bool NoLimitDrag() const { return FNoLimitDrag; }
  void SetNoLimitDrag(bool Value) { FNoLimitDrag = Value; }
  TColorLineStyle Style() const { return FStyle; }
  void SetStyle(TColorLineStyle Value);
  double Value() const { return FValue; }
  void SetValue(double AValue);
  bool Dragging() const { return IDragging; }
  // A marker pressed elsewhere (the scroll pager's) starts or ends a drag.
  void SetDragging(bool Value) { IDragging = Value; }

  TColorLineToolOnDrag OnBeginDragLine;
  TColorLineToolOnDrag OnDragLine;
  TColorLineToolOnDrag OnEndDragLine;
  // Called before OnEndDragLine (an owning band).
  TColorLineToolOnDrag InternalOnEndDragLine;
  // Draw even when the value's pixel lies outside the axis.
  bool ShowOutsideAxis = false;

protected:
  virtual void DoEndDragLine();

private:
  std::unique_ptr<TAnnotationTool> MakeAnnotation();
  bool ShouldForceRepaint();
  void DrawColorLine(bool Behind);
  void Draw2DLine(int32_t P, const TRect& R);
  // The value drawn and dragged: CalcValue, clamped into the axis when the
  // line may be dragged without leaving it.
  double DrawnValue() const;

  // Owned by the line as its component too; a dropped one stays until the
  // line goes, as an editor page may show it.
  TDroppablePart<TAnnotationTool> FAnnotation;
  bool FAnnotationValue = false;
  bool FAllowDrag = true;
  int32_t FClickTolerance = 3;
  bool FDragRepaint = false;
  bool FDraw3D = true;
  bool FDrawBehind = false;
  bool FNoLimitDrag = false;
  TColorLineStyle FStyle = clCustom;
  double FValue = 0;
  TCustomAxisPanel* IParent = nullptr;
  bool IDragging = false;
};
