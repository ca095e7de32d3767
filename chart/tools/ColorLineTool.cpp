/*
 * Draws a line across the chart at one axis value and lets the user drag it. CalcValue picks the
 * value by style, DrawnValue may limit it to the axis, and both drawing and hit testing use that
 * result. Each chart drawing makes two passes, one before the series and one after everything,
 * through InternalDrawLine, which sets up the pen, and DrawColorLine. ShouldForceRepaint chooses
 * how a drag shows: by repainting the chart, or by erasing and redrawing just the line with an XOR
 * pen.
 */
#include "chart/tools/ColorLineTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Controls.h"
#include "platform/Published.h"

#include <cmath>

namespace {

const TEnumInfo ColorLineStyleInfo("TColorLineStyle", {"clCustom", "clMaximum", "clCenter", "clMinimum"});

using TCL = TColorLineTool;

// Annotation is not stored as a property because GetChildren writes it as a child component.
[[maybe_unused]] const TClassInfo& ColorLineToolClass =
    PublishClass<TCL>("TColorLineTool", "TZuzCustomToolAxis",
                      {
                          PropObj("Annotation", &TCL::Annotation, &TCL::SetAnnotation).Stored(false),
                          PropBool("AnnotationValue", &TCL::AnnotationValue, &TCL::SetAnnotationValue, false),
                          TCL::PublishedAxis(),
                          PropBool("AllowDrag", &TCL::AllowDrag, &TCL::SetAllowDrag, true),
                          PropInt("ClickTolerance", &TCL::ClickTolerance, &TCL::SetClickTolerance, 3),
                          PropBool("DragRepaint", &TCL::DragRepaint, &TCL::SetDragRepaint, false),
                          PropBool("Draw3D", &TCL::Draw3D, &TCL::SetDraw3D, true),
                          PropBool("DrawBehind", &TCL::DrawBehind, &TCL::SetDrawBehind, false),
                          PropBool("NoLimitDrag", &TCL::NoLimitDrag, &TCL::SetNoLimitDrag, false),
                          PropObj("Pen", &TCL::Pen, &TCL::SetPen),
                          PropEnum("Style", &TCL::Style, &TCL::SetStyle, ColorLineStyleInfo, clCustom),
                          PropFloat("Value", &TCL::Value, &TCL::SetValue),
                          PropEvent("OnBeginDragLine", &TCL::OnBeginDragLine),
                          PropEvent("OnDragLine", &TCL::OnDragLine),
                          PropEvent("OnEndDragLine", &TCL::OnEndDragLine),
                      });

} // namespace

TColorLineTool::TColorLineTool(TComponent* AOwner) : TZuzCustomToolAxis(AOwner) { Pen()->InitEndStyle(esFlat); }

TColorLineTool::~TColorLineTool() = default;

String TColorLineTool::ClassName() const { return QStringLiteral("TColorLineTool"); }
String TColorLineTool::Description() const { return ZuzMsg_ColorLineTool; }
String TColorLineTool::LongDescription() const { return ZuzMsg_ColorLineDesc; }
String TColorLineTool::GetEditorClass() const { return QStringLiteral("TColorLineToolEditor"); }

// Style and value go straight into the fields: SetValue would turn a line that follows the axis
// into a custom one.
void TColorLineTool::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorLineTool*>(Source)) {
    FAllowDrag = S->FAllowDrag;
    SetAnnotation(S->FAnnotation.get());
    FAnnotationValue = S->FAnnotationValue;
    FClickTolerance = S->FClickTolerance;
    FDragRepaint = S->FDragRepaint;
    FDraw3D = S->FDraw3D;
    FDrawBehind = S->FDrawBehind;
    FNoLimitDrag = S->FNoLimitDrag;
    FStyle = S->FStyle;
    FValue = S->FValue;
  }
  TZuzCustomToolAxis::Assign(Source);
}

std::unique_ptr<TAnnotationTool> TColorLineTool::MakeAnnotation()
{
  std::unique_ptr<TAnnotationTool> A(CreateAnnotation(this, Chart()));
  A->Shape()->SetVisible(true);
  return A;
}

TAnnotationTool* TColorLineTool::Annotation()
{
  return FAnnotation.Get([this] { return MakeAnnotation(); });
}

void TColorLineTool::SetAnnotation(TAnnotationTool* Value)
{
  FAnnotation.Set(Value, [this] { return MakeAnnotation(); });
}

void TColorLineTool::SetAnnotationValue(bool Value)
{
  // Draw2DLine writes the value into the text only while this is on, so turning it off must clear
  // the last value shown.
  SetBooleanProperty(FAnnotationValue, Value);
  if (!FAnnotationValue)
    Annotation()->SetText(String());
}

void TColorLineTool::SetDragRepaint(bool Value)
{
  FDragRepaint = Value;
  if (Value)
    Repaint();
}

void TColorLineTool::SetStyle(TColorLineStyle Value)
{
  if (FStyle == Value)
    return;
  FStyle = Value;
  Repaint();
}

// While reading, the style is kept, or a stored Value would undo a stored Style.
void TColorLineTool::SetValue(double AValue)
{
  // Through the setter: a line that followed the axis moves, and is drawn
  // anew, also when its stored value stays the same.
  if (!(ComponentState() & csReading))
    SetStyle(clCustom);
  // In an XOR drag ChartMouseEvent redraws the line itself, so the value is stored without asking
  // for a repaint. This also covers an OnDragLine handler that sets the value.
  if (IDragging && !ShouldForceRepaint())
    FValue = AValue;
  else
    SetDoubleProperty(FValue, AValue);
}

void TColorLineTool::SetParent(TCustomAxisPanel* Value)
{
  IParent = Value;
  if (FAnnotation.Object())
    FAnnotation.Object()->InternalSetParent(Chart());
}

void TColorLineTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomToolAxis::SetParentChart(Value);
  if (FAnnotation.Object())
    FAnnotation.Object()->InternalSetParent(ParentChart());
  Repaint();
}

// The internal event comes first, so a tool that owns the line, such as the colour band, has taken
// over the value before the user's handler runs.
void TColorLineTool::DoEndDragLine()
{
  if (InternalOnEndDragLine)
    InternalOnEndDragLine(this);
  if (OnEndDragLine)
    OnEndDragLine(this);
}

void TColorLineTool::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TZuzCustomToolAxis::GetChildren(Proc, Root);
  if (FAnnotation)
    Proc(FAnnotation.get());
}

TComponent* TColorLineTool::GetChildOwner() { return this; }

void TColorLineTool::ReadState(TReader* Reader)
{
  TZuzCustomToolAxis::ReadState(Reader);
  // The annotation the line had comes first among its components; the
  // stream's, when one was stored, is the first annotation after it.
  TAnnotationTool* Streamed = nullptr;
  for (int32_t I = 0; I < ComponentCount() && !Streamed; ++I)
    if (auto* A = dynamic_cast<TAnnotationTool*>(Components(I)); A && A != FAnnotation.Object())
      Streamed = A;
  if (Streamed) {
    std::unique_ptr<TAnnotationTool> Old = FAnnotation.Adopt(std::unique_ptr<TAnnotationTool>(Streamed));
    // One still loading or inherited is left to its owner.
    if (!ShouldFreeChild(Old.get()))
      (void)Old.release();
    // Gives the adopted annotation the line's chart.
    SetParent(IParent);
  } else if (FAnnotation && ShouldFreeChild(FAnnotation.get()))
    // None stored: the line goes on as one that never made its annotation.
    SetAnnotation(nullptr);
}

// Styles other than clCustom are worked out at each call and so follow a scrolled axis; for 10 to
// 30, clCenter gives 20. They need an axis, which callers check first. FValue keeps its stored
// number meanwhile.
double TColorLineTool::CalcValue() const
{
  switch (FStyle) {
  case clMaximum:
    return Axis()->Maximum();
  case clMinimum:
    return Axis()->Minimum();
  case clCenter:
    return (Axis()->Maximum() + Axis()->Minimum()) * 0.5;
  default:
    return FValue;
  }
}

// Compares pixels, not values, so inverted and vertical axes need no case of their own. On an axis
// over pixels 50 to 250, a value at pixel 300 becomes the value at 250; one inside comes back
// unrounded. Needs an axis.
double TColorLineTool::LimitValue(double AValue) const
{
  const TChartAxis* A = Axis();
  const int32_t P = A->CalcPosValue(AValue);
  // The start pixel is the lower one on either axis.
  if (P < A->IStartPos)
    return A->CalcPosPoint(A->IStartPos);
  if (P > A->IEndPos)
    return A->CalcPosPoint(A->IEndPos);
  return AValue;
}

// A line that can be dragged within limits is held at the edge of the axis when its value scrolls
// out; otherwise the value stays outside, where DrawColorLine normally skips it.
double TColorLineTool::DrawnValue() const
{
  const double V = CalcValue();
  return FAllowDrag && !FNoLimitDrag ? LimitValue(V) : V;
}

bool TColorLineTool::Clicked(int32_t X, int32_t Y)
{
  TCustomAxisPanel* C = Chart();
  if (!C || !Axis())
    return false;
  const bool Horizontal = Axis()->Horizontal();
  const int32_t Along = Horizontal ? X : Y, Across = Horizontal ? Y : X;
  const int32_t P = Axis()->CalcPosValue(DrawnValue());
  const TRect& R = C->ChartRect;
  const bool Inside = Horizontal ? (R.Top <= Across && Across <= R.Bottom) : (R.Left <= Across && Across <= R.Right);
  // The comparison is strict: a tolerance of 3 accepts up to 2 pixels on either side, and 0
  // accepts none.
  return std::abs(Along - P) < FClickTolerance && Inside;
}

// The XOR way needs a canvas that can do it and no visible annotation, since the label has to move
// along with the line.
bool TColorLineTool::ShouldForceRepaint()
{
  TCustomAxisPanel* C = Chart();
  return FDragRepaint || (C && !C->InternalCanvas()->SupportsXORMode()) || IsVisible(FAnnotation.get());
}

void TColorLineTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolAxis::ChartEvent(AEvent);
  if (!Axis())
    return;
  if (AEvent == cteBeforeDrawSeries)
    InternalDrawLine(true);
  else if (AEvent == cteAfterDraw)
    InternalDrawLine(false);
}

void TColorLineTool::InternalDrawLine(bool Behind)
{
  TCustomAxisPanel* C = Chart();
  if (!C || !Axis())
    return;
  TCanvas3D* Canvas = C->InternalCanvas();
  Canvas->SetBackMode(cbmTransparent);
  // A line that may later be erased with XOR has to be drawn with XOR as well; drawing it the same
  // way again then restores what was beneath.
  const bool Xor = !ShouldForceRepaint();
  if (Xor)
    ZuzPrepareXorPen(C, Pen());
  else
    Canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
  DrawColorLine(Behind);
  // The canvas pen is shared, so its mode must not stay XOR for later drawing.
  if (Xor)
    Canvas->Pen()->SetMode(pmCopy);
}

// Leaves the pen to its callers, because a drag needs the XOR one. The two passes draw different
// segments, so calling both again with an XOR pen erases exactly what both drew.
void TColorLineTool::DrawColorLine(bool Behind)
{
  TCustomAxisPanel* C = Chart();
  TCanvas3D* Canvas = C->InternalCanvas();
  const TChartAxis* A = Axis();
  const int32_t P = A->CalcPosValue(DrawnValue());
  if (!ShowOutsideAxis && (P < A->IStartPos || P > A->IEndPos))
    return;
  const TRect R = C->ChartRect;
  const int32_t W = C->Width3D();
  const bool Horizontal = A->Horizontal();
  // In 3D this pass draws the line on the back wall and the piece along the floor or left side
  // that joins it to the front. In 2D it draws something only with DrawBehind, and the front pass
  // then leaves the line out.
  if (Behind) {
    if (C->View3D()) {
      if (Horizontal) {
        if (FDraw3D)
          Canvas->ZLine3D(P, R.Bottom, 0, W);
        if (FDrawBehind || FDraw3D)
          Canvas->VertLine3D(P, R.Top, R.Bottom, W);
      } else {
        if (FDraw3D)
          Canvas->ZLine3D(R.Left, P, 0, W);
        if (FDrawBehind || FDraw3D)
          Canvas->HorizLine3D(R.Left, R.Right, P, W);
      }
    } else if (FDrawBehind)
      Draw2DLine(P, R);
    return;
  }
  if (C->View3D() && FDraw3D) {
    if (Horizontal)
      Canvas->ZLine3D(P, R.Top, 0, W);
    else
      Canvas->ZLine3D(R.Right, P, 0, W);
  }
  if (!FDrawBehind)
    Draw2DLine(P, R);
}

void TColorLineTool::Draw2DLine(int32_t P, const TRect& R)
{
  TCustomAxisPanel* C = Chart();
  TCanvas3D* Canvas = C->InternalCanvas();
  const bool Horizontal = Axis()->Horizontal();
  // The text is set before the bounds are asked for, as the label's size depends on it. It shows
  // the value before any limiting.
  if (FAnnotationValue)
    Annotation()->SetText(Axis()->LabelValue(CalcValue()));
  if (IsVisible(FAnnotation.get()) && !FAnnotation->Text().isEmpty()) {
    const TRect B = FAnnotation->GetBoundsParent(C);
    const int32_t Wd = B.Width(), H2 = B.Height() / 2;
    int32_t L;
    const TAlignment Align = FAnnotation->Shape()->Alignment();
    // For a vertical line, alignment is relative to the line: at pixel 200 a label 60 wide starts
    // at 200, 140 or 170 for left, right or centre. For a horizontal line it is relative to the
    // chart.
    if (Horizontal)
      L = Align == taLeftJustify ? P : (Align == taRightJustify ? P - Wd : P - Wd / 2);
    else
      L = Align == taLeftJustify ? R.Left + 4
                                 : (Align == taRightJustify ? R.Right - Wd - 4 : R.Left + (C->ChartWidth() - Wd) / 2);
    // The line is drawn in two pieces that leave a gap for the label. From 20 to 220 with a label
    // 30 high, the middle is 120 and the pieces run from 20 to 105 and from 135 to 220.
    if (Horizontal) {
      const int32_t M = (R.Top + R.Bottom) / 2;
      Canvas->VertLine3D(P, R.Top, M - H2, 0);
      Canvas->VertLine3D(P, M + H2, R.Bottom, 0);
      FAnnotation->SetTop(M - H2);
    } else {
      Canvas->HorizLine3D(R.Left, L, P, 0);
      Canvas->HorizLine3D(L + Wd, R.Right, P, 0);
      FAnnotation->SetTop(P - H2);
    }
    FAnnotation->SetLeft(L);
    FAnnotation->DoDrawText(C);
    return;
  }
  if (Horizontal)
    Canvas->VertLine3D(P, R.Top, R.Bottom, 0);
  else
    Canvas->HorizLine3D(R.Left, R.Right, P, 0);
}

void TColorLineTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                     int32_t Y)
{
  TZuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* C = Chart();
  if (!FAllowDrag || !Axis() || !C)
    return;
  switch (AEvent) {
  case cmeDown:
    if (Button != mbLeft)
      return;
    IDragging = Clicked(X, Y);
    // Also set to false on a miss; the colour band reads this flag to decide whether the other
    // edge and its own body may take the press.
    C->SetCancelMouse(IDragging);
    if (IDragging && OnBeginDragLine)
      OnBeginDragLine(this);
    break;
  case cmeMove:
    if (IDragging) {
      double V = Axis()->CalcPosPoint(Axis()->Horizontal() ? X : Y);
      if (!FNoLimitDrag)
        V = LimitValue(V);
      const bool Xor = !ShouldForceRepaint();
      bool Redraw = false;
      if (!Xor)
        SetValue(V);
      else if (DrawnValue() != V) {
        // The old line must be erased before the value changes, or the second drawing would hit
        // another place and leave it standing. The style becomes custom because CalcValue would
        // otherwise ignore FValue.
        ZuzPrepareXorPen(C, Pen());
        DrawColorLine(true);
        DrawColorLine(false);
        FStyle = clCustom;
        FValue = V;
        Redraw = true;
      }
      C->SetCancelMouse(true);
      if (OnDragLine)
        OnDragLine(this);
      // Drawn after the handler, so a value it has set is the one shown.
      if (Redraw) {
        ZuzPrepareXorPen(C, Pen());
        DrawColorLine(true);
        DrawColorLine(false);
        C->InternalCanvas()->Pen()->SetMode(pmCopy);
      }
    } else if (Clicked(X, Y)) {
      // A horizontal axis has a vertical line, which moves sideways.
      C->SetCursor(Axis()->Horizontal() ? crHSplit : crVSplit);
      C->SetCancelMouse(true);
    }
    break;
  case cmeUp:
    if (IDragging) {
      // Without DragRepaint the drag may have touched just the line's own pixels, so the chart is
      // painted in full at the end.
      if (!FDragRepaint)
        Repaint();
      DoEndDragLine();
      // Cleared last: handlers of the end event still find the line dragging.
      IDragging = false;
    }
    break;
  }
}
