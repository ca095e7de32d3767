/*
 * Paints, hit-tests and drags the stretch between two axis values. StartValue and EndValue are the
 * master copy: their setters push them into the two edge lines through SetLines, and a dragged
 * edge hands its value back through DragLine or EndDragLine. The edges are in no chart's tool
 * list, so the band gives them their chart and axis, passes mouse events on to them and draws them
 * after its fill. Painting and hit testing share BoundsRect and ZPosition. The chart's CancelMouse
 * flag settles who gets the mouse, the edges being asked before the body of the band.
 */
#include "chart/tools/ColorBandTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Published.h"

#include <algorithm>

namespace {

using TCB = TColorBandTool;

// The reference is there for its initialiser, which registers the class. Gradient belongs to the
// brush, and the two line pens belong to the edges, which are written as child components, so none
// of the three is stored a second time.
[[maybe_unused]] const TClassInfo& ColorBandToolClass =
    PublishClass<TCB>("TColorBandTool", "TZuzCustomToolAxis",
                      {
                          PropBool("AllowDrag", &TCB::AllowDrag, &TCB::SetAllowDrag, true),
                          TCB::PublishedAxis(),
                          PropObj("Brush", &TCB::Brush, &TCB::SetBrush),
                          PropColor("Color", &TCB::Color, &TCB::SetColor, clWhite),
                          PropInt("Cursor", &TCB::Cursor, &TCB::SetCursor, 0),
                          PropBool("DrawBehind", &TCB::DrawBehind, &TCB::SetDrawBehind, true),
                          PropBool("DrawBehindAxes", &TCB::DrawBehindAxes, &TCB::SetDrawBehindAxes, false),
                          PropFloat("EndValue", &TCB::EndValue, &TCB::SetEndValue),
                          PropObj("Gradient", &TCB::Gradient, &TCB::SetGradient).Stored(false),
                          PropBool("NoLimitDrag", &TCB::NoLimitDrag, &TCB::SetNoLimitDrag, true),
                          PropObj("Pen", &TCB::Pen, &TCB::SetPen),
                          PropObj("Picture", &TCB::Picture, &TCB::SetPicture).Stored(&TCB::HasPicture),
                          PropBool("ResizeEnd", &TCB::ResizeEnd, &TCB::SetResizeEnd, true),
                          PropBool("ResizeStart", &TCB::ResizeStart, &TCB::SetResizeStart, true),
                          PropFloat("StartValue", &TCB::StartValue, &TCB::SetStartValue),
                          PropInt("Transparency", &TCB::Transparency, &TCB::SetTransparency, 0),
                          PropObj("EndLinePen", &TCB::EndLinePen, &TCB::SetEndLinePen).Stored(false),
                          PropObj("StartLinePen", &TCB::StartLinePen, &TCB::SetStartLinePen).Stored(false),
                          PropEvent("OnClick", &TCB::OnClick),
                          PropEvent("OnDragging", &TCB::OnDragging),
                          PropEvent("OnResized", &TCB::OnResized),
                          PropEvent("OnResizing", &TCB::OnResizing),
                      });

} // namespace

TColorBandTool::TColorBandTool(TComponent* AOwner) : TZuzCustomToolAxis(AOwner)
{
  FEndLine = NewColorLine();
  FStartLine = NewColorLine();
}

TColorBandTool::~TColorBandTool()
{
  // The picture and the edges hold callbacks that capture this band, so they go first, while the
  // band is still whole.
  FPicture.reset();
  FStartLine.reset();
  FEndLine.reset();
}

String TColorBandTool::ClassName() const { return QStringLiteral("TColorBandTool"); }
String TColorBandTool::Description() const { return ZuzMsg_ColorBandTool; }
String TColorBandTool::LongDescription() const { return ZuzMsg_ColorBandDesc; }
String TColorBandTool::GetEditorClass() const { return QStringLiteral("TColorBandToolEditor"); }

std::unique_ptr<TColorLineTool> TColorBandTool::NewColorLine()
{
  // No component owner: the band's unique_ptr is the one owner. DragRepaint makes the band follow
  // an edge during the drag instead of at its release.
  auto L = std::make_unique<TColorLineTool>(nullptr);
  L->SetDragRepaint(true);
  InitColorLine(L.get());
  return L;
}

// Also run on edges that come from a stream, which arrive without these callbacks. The end of a
// drag uses the internal event, so OnEndDragLine stays free for others.
void TColorBandTool::InitColorLine(TColorLineTool* Line)
{
  Line->OnDragLine = [this](TColorLineTool* S) { DragLine(S); };
  Line->InternalOnEndDragLine = [this](TColorLineTool* S) { EndDragLine(S); };
  Line->Pen()->OnChange = [this](TObject* S) { CanvasChanged(S); };
}

// Copies straight into the fields, so no OnChanged fires for the two values. The edges copy
// themselves, but TColorLineTool::Assign takes over no events: each edge goes on reporting to its
// own band.
void TColorBandTool::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorBandTool*>(Source)) {
    FAllowDrag = S->FAllowDrag;
    FColor = S->FColor;
    FCursor = S->FCursor;
    FDrawBehind = S->FDrawBehind;
    FDrawBehindAxes = S->FDrawBehindAxes;
    FEndValue = S->FEndValue;
    FNoLimitDrag = S->FNoLimitDrag;
    FStartValue = S->FStartValue;
    FTransparency = S->FTransparency;
    FEndLine->Assign(S->FEndLine.get());
    // Passes what the source has; its Picture() getter would make a picture there just by being
    // asked.
    SetPicture(S->FPicture.get());
    FStartLine->Assign(S->FStartLine.get());
  }
  TZuzCustomToolAxis::Assign(Source);
}

void TColorBandTool::Loaded()
{
  TZuzCustomToolAxis::Loaded();
  // ReadState may have put streamed edges in place after the band's values were read, so the
  // values are pushed once more.
  SetLines();
}

// Ends the circle of an edge drag: the line's SetValue does not raise OnDragLine, so pushing a
// value back to the edge it came from does not loop.
void TColorBandTool::SetLines()
{
  FEndLine->SetValue(FEndValue);
  FStartLine->SetValue(FStartValue);
}

// The value and both edges are up to date before OnChanged runs, and an equal value raises
// nothing. Start may lie above End; BoundsRect sorts them.
void TColorBandTool::SetStartValue(double Value)
{
  if (FStartValue == Value)
    return;
  SetDoubleProperty(FStartValue, Value);
  SetLines();
  if (OnChanged)
    OnChanged(this);
}

void TColorBandTool::SetEndValue(double Value)
{
  if (FEndValue == Value)
    return;
  SetDoubleProperty(FEndValue, Value);
  SetLines();
  if (OnChanged)
    OnChanged(this);
}

TZuzGradient* TColorBandTool::Gradient() { return Brush()->Gradient(); }
void TColorBandTool::SetGradient(TZuzGradient* Value) { Brush()->SetGradient(Value); }

// Makes the picture on first use. Code that merely wants to know whether there is one tests
// FPicture, as PaintBand does.
TZuzPicture* TColorBandTool::Picture()
{
  return FPicture.Get([this] { return MakePicture(); });
}

std::unique_ptr<TZuzPicture> TColorBandTool::MakePicture()
{
  auto P = std::make_unique<TZuzPicture>();
  P->OnChange = [this](TObject* S) { CanvasChanged(S); };
  return P;
}

void TColorBandTool::SetPicture(TZuzPicture* Value)
{
  FPicture.Set(Value, [this] { return MakePicture(); });
}

bool TColorBandTool::ResizeEnd() const { return FEndLine->AllowDrag(); }
bool TColorBandTool::ResizeStart() const { return FStartLine->AllowDrag(); }

// Ignored while reading, since the streamed edge brings its own AllowDrag. Turning it on also
// activates the edge, because inactive edges get no mouse events and are not drawn; turning it off
// leaves the edge visible but fixed.
void TColorBandTool::SetResizeEnd(bool Value)
{
  if (ComponentState() & csReading)
    return;
  if (Value)
    FEndLine->SetActive(true);
  FEndLine->SetAllowDrag(Value);
}

void TColorBandTool::SetResizeStart(bool Value)
{
  if (ComponentState() & csReading)
    return;
  if (Value)
    FStartLine->SetActive(true);
  FStartLine->SetAllowDrag(Value);
}

TZuzPen* TColorBandTool::EndLinePen() const { return FEndLine->Pen(); }
void TColorBandTool::SetEndLinePen(TZuzPen* Value) { FEndLine->SetPen(Value); }
TZuzPen* TColorBandTool::StartLinePen() const { return FStartLine->Pen(); }
void TColorBandTool::SetStartLinePen(TZuzPen* Value) { FStartLine->SetPen(Value); }

void TColorBandTool::SetAxis(TChartAxis* Value)
{
  TZuzCustomToolAxis::SetAxis(Value);
  // While reading, the edges may still be replaced; ReadState gives them the axis at its end.
  if (ComponentState() & csReading)
    return;
  for (TColorLineTool* L : {FStartLine.get(), FEndLine.get()}) {
    L->InternalSetAxis(Value);
    L->SetParentChart(nullptr);
  }
}

void TColorBandTool::ForgetAxis(const TChartAxis* Gone)
{
  TZuzCustomToolAxis::ForgetAxis(Gone);
  for (TColorLineTool* L : {FStartLine.get(), FEndLine.get()})
    L->ForgetAxis(Gone);
}

void TColorBandTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomToolAxis::SetParentChart(Value);
  SetParent(Value);
}

// The edges get Chart(), not Value: with a null Value they fall back to ParentChart() just as the
// band does.
void TColorBandTool::SetParent(TCustomAxisPanel* Value)
{
  IParent = Value;
  FStartLine->SetParent(Chart());
  FEndLine->SetParent(Chart());
}

TCustomAxisPanel* TColorBandTool::Chart() const { return IParent ? IParent : ParentChart(); }

void TColorBandTool::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TZuzCustomToolAxis::GetChildren(Proc, Root);
  // The edges stand on the band's axis. A freed axis is taken from the band
  // alone (its edges are in no chart's list): they follow the band before
  // they are written.
  for (TColorLineTool* L : {FStartLine.get(), FEndLine.get()}) {
    L->InternalSetAxis(Axis());
    Proc(L);
  }
}

// Makes streamed edges components of the band, which is where ReadState looks for them.
TComponent* TColorBandTool::GetChildOwner() { return this; }

void TColorBandTool::AdoptLine(std::unique_ptr<TColorLineTool>& Slot, TColorLineTool* Streamed)
{
  // The band holds its edges itself, not as owned components.
  RemoveComponent(Streamed);
  // An edge already in its slot must not be passed to reset(), which would delete the very line it
  // is to hold. An old edge that ShouldFreeChild refuses is released undeleted, because something
  // else still owns it.
  if (Streamed != Slot.get()) {
    if (ShouldFreeChild(Slot.get()))
      Slot.reset(Streamed);
    else {
      (void)Slot.release();
      Slot.reset(Streamed);
    }
  }
  InitColorLine(Streamed);
  Streamed->SetParent(IParent ? IParent : ParentChart());
  Streamed->InternalSetAxis(Axis());
}

// Tells the edges apart by position alone: GetChildren writes the start line first and the end
// line second. Both pointers are fetched before either is adopted, as AdoptLine removes a
// component and so shifts the index of those after it.
void TColorBandTool::ReadState(TReader* Reader)
{
  TZuzCustomToolAxis::ReadState(Reader);
  TColorLineTool* Start = ComponentCount() > 0 ? dynamic_cast<TColorLineTool*>(Components(0)) : nullptr;
  TColorLineTool* End = ComponentCount() > 1 ? dynamic_cast<TColorLineTool*>(Components(1)) : nullptr;
  if (End)
    AdoptLine(FEndLine, End);
  if (Start)
    AdoptLine(FStartLine, Start);
  for (TColorLineTool* L : {FStartLine.get(), FEndLine.get()})
    L->InternalSetAxis(Axis());
}

int32_t TColorBandTool::ZPosition()
{
  TCustomAxisPanel* C = Chart();
  return FDrawBehind && C ? C->Width3D() : 0;
}

// Clips the band to the axis and sorts the values first, so their order does not matter. On a
// horizontal axis showing 0 to 100 on pixels 50 to 250, Start 80 and End 20 give Left 90 and Right
// 210, or 211 with a visible pen.
TRect TColorBandTool::BoundsRect()
{
  const TChartAxis* A = Axis();
  TCustomAxisPanel* C = Chart();
  if (!A || !C)
    return TRect{};
  double Lo = std::min(FStartValue, FEndValue), Hi = std::max(FStartValue, FEndValue);
  if (Lo > A->Maximum() || Hi < A->Minimum())
    return TRect{};
  // On an inverted axis the higher value has the lower pixel on a horizontal axis, and the reverse
  // on a vertical one; swapping keeps Left below Right and Top above Bottom.
  if (A->Inverted())
    std::swap(Lo, Hi);
  TRect R = C->ChartRect;
  if (A->Horizontal()) {
    R.Left = std::max(A->IStartPos, A->CalcPosValue(Lo));
    R.Right = std::min(A->IEndPos, A->CalcPosValue(Hi));
    if (Pen()->Visible())
      ++R.Right;
  } else {
    R.Top = std::max(A->IStartPos, A->CalcPosValue(Hi));
    R.Bottom = std::min(A->IEndPos, A->CalcPosValue(Lo));
    ++R.Left;
    ++R.Bottom;
    if (!Pen()->Visible()) {
      ++R.Bottom;
      ++R.Right;
    }
  }
  return R;
}

// Projects the rectangle at the band's depth, so in 3D a band on the back wall is hit where it is
// seen.
bool TColorBandTool::Clicked(int32_t X, int32_t Y)
{
  TCustomAxisPanel* C = Chart();
  if (!C)
    return false;
  TFourPoints P{};
  C->InternalCanvas()->FourPointsFromRect(BoundsRect(), ZPosition(), P);
  return PointInPolygon(TPoint{X, Y}, P, 3);
}

void TColorBandTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolAxis::ChartEvent(AEvent);
  // The three conditions exclude each other, so the band is filled once per drawing.
  // DrawBehindAxes wins over DrawBehind.
  if ((AEvent == cteAfterDraw && !FDrawBehind && !FDrawBehindAxes) ||
      (AEvent == cteBeforeDrawSeries && FDrawBehind && !FDrawBehindAxes) ||
      (AEvent == cteBeforeDrawAxes && FDrawBehindAxes))
    PaintBand();
}

void TColorBandTool::PaintBand()
{
  const TChartAxis* A = Axis();
  TCustomAxisPanel* C = Chart();
  if (!A || !C)
    return;
  TCanvas3D* Canvas = C->InternalCanvas();
  const TRect R = BoundsRect();
  if (R.Right - R.Left > 0 && R.Bottom - R.Top > 0) {
    Canvas->AssignBrush(Brush(), FColor, Brush()->Color());
    Canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    const int32_t Z = ZPosition();
    std::unique_ptr<TZuzBlend> Blend;
    if (FTransparency > 0) {
      // A canvas without alpha needs the screen area to blend, which in 3D is the projected
      // rectangle; one with alpha gets an empty rectangle.
      const TRect BlendRect = Canvas->SupportsAlpha() ? TRect{} : (C->View3D() ? Canvas->RectFromRectZ(R, Z) : R);
      Blend = Canvas->BeginBlending(BlendRect, static_cast<TZuzTransparency>(FTransparency));
    }
    // A valid picture replaces the brush fill. In 2D and orthogonal views it fits an upright
    // screen rectangle; in other 3D views it must be stretched in the plane at depth Z.
    if (FPicture && FPicture->Valid()) {
      if (!C->View3D() || C->View3DOptions()->Orthogonal())
        Canvas->StretchDraw(Canvas->CalcRect3D(R, Z), FPicture->Filtered());
      else
        Canvas->StretchDraw(R, FPicture->Filtered(), Z, cpZ);
    } else {
      TZuzGradient* G = Canvas->Gradient();
      const bool UseGradient = G && G->Visible();
      if (UseGradient) {
        // The gradient spans the whole band, also where the axis clips it.
        const double Lo = std::min(FStartValue, FEndValue), Hi = std::max(FStartValue, FEndValue);
        // With a band from 0 to 100 on an axis showing 50 to 100, the rectangle covers the visible
        // half while the gradient still runs over the whole, so its colours do not shift as the
        // axis scrolls. Min and max are needed because vertical or inverted axes reverse the pixel
        // order.
        const TRect& CR = C->ChartRect;
        const int32_t P0 = A->CalcPosValue(Lo), P1 = A->CalcPosValue(Hi);
        const TRectF Whole =
            A->Horizontal() ? TRectF{float(std::min(P0, P1)), float(CR.Top), float(std::max(P0, P1)), float(CR.Bottom)}
                            : TRectF{float(CR.Left), float(std::min(P0, P1)), float(CR.Right), float(std::max(P0, P1))};
        G->SetCustomTargetRectangle(Whole);
      }
      if (C->View3D())
        Canvas->RectangleWithZ(R, Z);
      else
        Canvas->Rectangle(R);
      if (UseGradient)
        G->SetCustomTargetRectangle(TRectF{});
    }
    // A canvas with alpha blends without a blend object: end it all the same.
    if (FTransparency > 0)
      Canvas->EndBlending(std::move(Blend));
  }
  // Drawn even when the band's rectangle is empty; the line decides for itself whether its value
  // is shown.
  if (FEndLine->Active()) {
    FEndLine->SetValue(FEndValue);
    FEndLine->InternalDrawLine(false);
  }
  if (FStartLine->Active()) {
    FStartLine->SetValue(FStartValue);
    FStartLine->InternalDrawLine(false);
  }
}

void TColorBandTool::DragLine(TColorLineTool* Sender)
{
  // A line without DragRepaint is left alone until EndDragLine, so each drag takes the value over
  // by one of the two routes, while OnResizing fires on both.
  if (Sender->DragRepaint()) {
    if (Sender == FStartLine.get())
      SetStartValue(Sender->Value());
    else
      SetEndValue(Sender->Value());
  }
  if (OnResizing)
    OnResizing(this);
}

void TColorBandTool::EndDragLine(TColorLineTool* Sender)
{
  if (!Sender->DragRepaint()) {
    if (Sender == FStartLine.get())
      SetStartValue(Sender->Value());
    else
      SetEndValue(Sender->Value());
  }
  if (OnResized)
    OnResized(this);
}

// Needs an axis; ChartMouseEvent has returned already when there is none.
double TColorBandTool::AxisValueAt(int32_t X, int32_t Y) const
{
  return Axis()->CalcPosPoint(Axis()->Horizontal() ? X : Y);
}

void TColorBandTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                     int32_t Y)
{
  TZuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* C = Chart();
  if (!C || !Axis())
    return;
  if (FStartLine->Active())
    FStartLine->ChartMouseEvent(AEvent, Button, Shift, X, Y);
  // Where both edges lie under the pointer, the start line has set CancelMouse by now and the end
  // line is left out.
  if (FEndLine->Active() && !C->CancelMouse())
    FEndLine->ChartMouseEvent(AEvent, Button, Shift, X, Y);
  switch (AEvent) {
  case cmeDown:
    IDragged = false;
    if (FAllowDrag && !C->CancelMouse() && Clicked(X, Y)) {
      IDragging = true;
      // Keeps the distance from Start to the pointer in axis units. With Start 10 and End 30
      // grabbed at 15 it is 5; moving to 25 gives Start 20 and End 40.
      IOld = AxisValueAt(X, Y) - FStartValue;
      C->SetCancelMouse(true);
    }
    break;
  case cmeMove:
    if (IDragging && !C->CancelMouse()) {
      // The width is taken before SetStartValue changes it, so the band moves without being
      // resized.
      const double W = FEndValue - FStartValue;
      double S = AxisValueAt(X, Y) - IOld;
      if (!FNoLimitDrag) {
        S = FStartLine->LimitValue(S);
        const double E = FEndLine->LimitValue(S + W);
        // Stops the band at the far end with its width kept: 20 wide on an axis to 100, a Start of
        // 90 would end at 110, so Start becomes 80.
        if (S + W > E)
          S = E - W;
      }
      SetStartValue(S);
      SetEndValue(FStartValue + W);
    } else if (!IDragging && (FAllowDrag || FCursor != 0) && !C->CancelMouse() && Clicked(X, Y)) {
      C->SetCursor(FCursor == 0 && FAllowDrag ? crHandPoint : FCursor);
      auto* E = dynamic_cast<TCustomZuzPanelExtended*>(C);
      // While the chart pans or zooms, the move is left for that to handle.
      const bool Busy = C->Panning()->Active() || (E && E->Zoom()->Active());
      if (!Busy)
        C->SetCancelMouse(true);
    }
    // An edge drag is a drag too: its release is no click on the band.
    if (FStartLine->Dragging() || FEndLine->Dragging())
      IDragged = true;
    if (IDragging) {
      IDragged = true;
      C->SetCancelMouse(true);
      if (OnDragging)
        OnDragging(this);
    }
    break;
  case cmeUp:
    IDragging = false;
    // A click is a release without a drag since the button went down. IDragged is noted during the
    // move because the edges have already ended their own drag when this runs.
    if (!IDragged && OnClick && Clicked(X, Y))
      OnClick(this, Button, Shift, X, Y);
    IDragged = false;
    break;
  }
}
