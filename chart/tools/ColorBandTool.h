#pragma once
// The stretch of the chart between two values of an axis filled with a
// brush, gradient or picture, optionally transparent (TColorBandTool): a
// vertical band for a horizontal axis, a horizontal band for a vertical
// one, painted behind the series (default), behind the axes or over
// everything. The user drags the whole band, or either edge: each edge is
// a colour line the band owns and keeps at StartValue and EndValue.
//
// Published: Active, AllowDrag (True), Brush, Color (clWhite), Cursor (0:
// crHandPoint while AllowDrag), DrawBehind (True), DrawBehindAxes (False),
// EndValue, Gradient, NoLimitDrag (True), Pen, Picture, ResizeEnd,
// ResizeStart, StartValue, Transparency (0), EndLinePen, StartLinePen,
// OnClick, OnDragging, OnResized, OnResizing; the axis as the axis tool
// base stores it; the edges as child components. Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/core/ZuzCustomTool.h"
#include "platform/Controls.h"

#include <memory>

class TColorLineTool;
class TZuzGradient;
class TZuzPicture;

using TColorBandMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;

class TColorBandTool : public TZuzCustomToolAxis {
public:
  explicit TColorBandTool(TComponent* AOwner);
  ~TColorBandTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void SetAxis(TChartAxis* Value) override;
  // Its edges stand on its axis: they let go of it with the band.
  void ForgetAxis(const TChartAxis* Gone) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;
  void ReadState(TReader* Reader) override;

  // The chart drawn on without entering its tool list; the edges follow.
  void SetParent(TCustomAxisPanel* Value);
  TCustomAxisPanel* Chart() const;
  // The band's pixels: empty without an axis or outside the axis range.
  TRect BoundsRect();
  // The pixel lies inside the band at its depth.
  bool Clicked(int32_t X, int32_t Y);
  // The band's depth: the chart's back wall when DrawBehind.
  int32_t ZPosition();
  void PaintBand();

  TColorLineTool* StartLine() const { return FStartLine.get(); }
  TColorLineTool* EndLine() const { return FEndLine.get(); }

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { SetColorProperty(FColor, Value); }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  bool DrawBehind() const { return FDrawBehind; }
  void SetDrawBehind(bool Value) { SetBooleanProperty(FDrawBehind, Value); }
  bool DrawBehindAxes() const { return FDrawBehindAxes; }
  void SetDrawBehindAxes(bool Value) { SetBooleanProperty(FDrawBehindAxes, Value); }
  double EndValue() const { return FEndValue; }
  void SetEndValue(double Value);
  double StartValue() const { return FStartValue; }
  void SetStartValue(double Value);
  TZuzGradient* Gradient();
  void SetGradient(TZuzGradient* Value);
  bool NoLimitDrag() const { return FNoLimitDrag; }
  void SetNoLimitDrag(bool Value) { FNoLimitDrag = Value; }
  TZuzPicture* Picture();
  TZuzPicture* PictureIfAny() const { return FPicture.get(); }
  // Written only once made: a file read makes it through the getter.
  bool HasPicture() const { return static_cast<bool>(FPicture); }
  void SetPicture(TZuzPicture* Value);
  bool ResizeEnd() const;
  void SetResizeEnd(bool Value);
  bool ResizeStart() const;
  void SetResizeStart(bool Value);
  int32_t Transparency() const { return FTransparency; }
  void SetTransparency(int32_t Value) { SetIntegerProperty(FTransparency, Value); }
  TZuzPen* EndLinePen() const;
  void SetEndLinePen(TZuzPen* Value);
  TZuzPen* StartLinePen() const;
  void SetStartLinePen(TZuzPen* Value);

  TColorBandMouseEvent OnClick;
  TNotifyEvent OnDragging;
  TNotifyEvent OnResized;
  TNotifyEvent OnResizing;
  TNotifyEvent OnChanged;

private:
  std::unique_ptr<TColorLineTool> NewColorLine();
  void InitColorLine(TColorLineTool* Line);
  void SetLines();
  void DragLine(TColorLineTool* Sender);
  void EndDragLine(TColorLineTool* Sender);
  void AdoptLine(std::unique_ptr<TColorLineTool>& Slot, TColorLineTool* Streamed);
  double AxisValueAt(int32_t X, int32_t Y) const;

  std::unique_ptr<TColorLineTool> FEndLine;
  std::unique_ptr<TColorLineTool> FStartLine;
  std::unique_ptr<TZuzPicture> MakePicture();
  TDroppablePart<TZuzPicture> FPicture;
  bool FAllowDrag = true;
  TColor FColor = clWhite;
  TCursor FCursor = 0;
  bool FDrawBehind = true;
  bool FDrawBehindAxes = false;
  double FEndValue = 0;
  double FStartValue = 0;
  bool FNoLimitDrag = true;
  int32_t FTransparency = 0;
  bool IDragging = false;
  bool IDragged = false;
  double IOld = 0;
  TCustomAxisPanel* IParent = nullptr;
};
