/*
 * Keeps a cursor position in axis values (IXValue, IYValue) and derives its pixel, IPoint, from
 * them, so the cursor stays on its values when the axes change. After each chart draw the pixel is
 * recomputed and the cursor painted on top. A mouse move goes the other way: pixel to values,
 * values to the nearest series point when snapping is on, then back to a pixel. Where XOR drawing
 * is possible, a move paints the cursor once at the old pixel to erase it and once at the new one;
 * otherwise the chart repaints. Axis positions are not used before the first after-draw event.
 */
#include "chart/tools/CursorTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Controls.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <limits>

namespace {

// The names stand in the order of the enumerators, here and in the two tables below, so a new
// enumerator needs its name at the same place.
const TEnumInfo CursorStyleInfo("TCursorToolStyle",
                                {"cssHorizontal", "cssVertical", "cssBoth", "cssScope", "cssScopeOnly"});
const TEnumInfo CursorScopeStyleInfo("TScopeCursorStyle",
                                     {"scsRectangle", "scsCircle", "scsDiamond", "scsEmpty", "scsCamera"});
const TEnumInfo CursorSnapStyleInfo("TSnapStyle", {"ssDefault", "ssHorizontal", "ssVertical"});

using TCur = TCursorTool;

// No value equals it, so a stored value is always written.
constexpr double NeverEqual = std::numeric_limits<double>::quiet_NaN();

// AxisAnnotation is not stored as a property because GetChildren hands it out as a child component
// and ReadState picks it up again from there.
[[maybe_unused]] const TClassInfo& CursorToolClass = PublishClass<TCur>(
    "TCursorTool", "TZuzCustomToolSeries",
    {
        PropObj("AxisAnnotation", &TCur::AxisAnnotation, &TCur::SetAxisAnnotation).Stored(false),
        PropInt("ClickTolerance", &TCur::ClickTolerance, &TCur::SetClickTolerance, 3),
        PropBool("FollowMouse", &TCur::FollowMouse, &TCur::SetFollowMouse, false),
        PropBool("FullRepaint", &TCur::FullRepaint, &TCur::SetFullRepaint, false),
        PropInt("HorizSize", &TCur::HorizSize, &TCur::SetHorizSize, 0),
        PropObj("Pen", &TCur::Pen, &TCur::SetPen),
        PropObj("Series", &TCur::Series, &TCur::SetSeries),
        PropInt("ScopeSize", &TCur::ScopeSize, &TCur::SetScopeSize, 4),
        PropEnum("ScopeStyle", &TCur::ScopeStyle, &TCur::SetScopeStyle, CursorScopeStyleInfo, scsRectangle),
        PropBool("Snap", &TCur::Snap, &TCur::SetSnap, false),
        PropEnum("SnapStyle", &TCur::SnapStyle, &TCur::SetSnapStyle, CursorSnapStyleInfo, TSnapStyle::ssDefault),
        PropEnum("Style", &TCur::Style, &TCur::SetStyle, CursorStyleInfo, cssBoth),
        PropBool("UseSeriesZ", &TCur::UseSeriesZ, &TCur::SetUseSeriesZ, false),
        PropInt("VertSize", &TCur::VertSize, &TCur::SetVertSize, 0),
        // A placed cursor writes its values even at 0, or reading would take
        // it for one never placed and move it to the centre of its axes;
        // an unplaced one writes none and is still placed by its first paint.
        PropFloat("XValue", &TCur::XValue, &TCur::SetXValue, NeverEqual).Stored(&TCur::IsXValueStored),
        PropFloat("YValue", &TCur::YValue, &TCur::SetYValue, NeverEqual).Stored(&TCur::IsYValueStored),
        PropEvent("OnChange", &TCur::OnChange),
        PropEvent("OnSnapChange", &TCur::OnSnapChange),
    });

} // namespace

TCursorTool::TCursorTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner) {}

TCursorTool::~TCursorTool() = default;

String TCursorTool::ClassName() const { return QStringLiteral("TCursorTool"); }
String TCursorTool::Description() const { return ZuzMsg_CursorTool; }
String TCursorTool::LongDescription() const { return ZuzMsg_CursorToolDesc; }
String TCursorTool::GetEditorClass() const { return QStringLiteral("TCursorToolEditor"); }

// Copies the fields directly instead of through the setters, so no snapping and no OnChange
// happens halfway through with only some of the settings taken over.
void TCursorTool::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCursorTool*>(Source)) {
    // Reads the source's field, not its AxisAnnotation(), which would create an annotation in the
    // source. A source without one deletes this tool's.
    SetAxisAnnotation(S->FAxisAnnotation);
    FUseChartRect = S->FUseChartRect;
    IXValue = S->IXValue;
    IYValue = S->IYValue;
    FClickTolerance = S->FClickTolerance;
    FFollowMouse = S->FFollowMouse;
    FFullRepaint = S->FFullRepaint;
    FHorizSize = S->FHorizSize;
    FScopeSize = S->FScopeSize;
    FScopeStyle = S->FScopeStyle;
    FSnap = S->FSnap;
    FSnapStyle = S->FSnapStyle;
    FStyle = S->FStyle;
    FUseSeriesZ = S->FUseSeriesZ;
    FVertSize = S->FVertSize;
  }
  TZuzCustomToolSeries::Assign(Source);
}

// Reading has a side effect: it creates the annotation. Code that just wants to know whether there
// is one tests FAxisAnnotation instead.
TAnnotationTool* TCursorTool::AxisAnnotation()
{
  if (!FAxisAnnotation)
    FAxisAnnotation = CreateAnnotation(this, ParentChart());
  return FAxisAnnotation;
}

// Value's settings are assigned into the tool's own annotation and the pointer itself is not kept;
// null deletes the annotation, and a later read makes a new one.
void TCursorTool::SetAxisAnnotation(TAnnotationTool* Value)
{
  if (Value)
    AxisAnnotation()->Assign(Value);
  else {
    delete FAxisAnnotation;
    FAxisAnnotation = nullptr;
  }
}

void TCursorTool::SetParentChart(TCustomAxisPanel* Value)
{
  // The base goes first, as the annotation is then given the chart that ParentChart() returns.
  TZuzCustomToolSeries::SetParentChart(Value);
  if (FAxisAnnotation)
    FAxisAnnotation->InternalSetParent(ParentChart());
  Repaint();
}

void TCursorTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  // The remembered index belonged to the previous series; -1 lets the next snapped move report its
  // point even if the index happens to be equal.
  IOldSnap = -1;
  // While loading, the values read from the stream must not be replaced by those of a nearby
  // point.
  if (Value && !(ComponentState() & csLoading)) {
    SnapToPoint();
    Repaint();
  }
}

void TCursorTool::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TZuzCustomToolSeries::GetChildren(Proc, Root);
  if (FAxisAnnotation)
    Proc(FAxisAnnotation);
}

TComponent* TCursorTool::GetChildOwner() { return this; }

void TCursorTool::ReadState(TReader* Reader)
{
  TZuzCustomToolSeries::ReadState(Reader);
  // The annotation the tool had before reading gives way to the stored one
  // (or to none when none was stored); freeing it first makes the stored
  // one the first component.
  if (ShouldFreeChild(FAxisAnnotation)) {
    delete FAxisAnnotation;
    FAxisAnnotation = nullptr;
  }
  // Only the first component is looked at, which is why the earlier annotation has to be gone by
  // now.
  if (ComponentCount() > 0)
    if (auto* A = dynamic_cast<TAnnotationTool*>(Components(0))) {
      FAxisAnnotation = A;
      A->InternalSetParent(ParentChart());
    }
}

void TCursorTool::SetStyle(TCursorToolStyle Value)
{
  if (FStyle == Value)
    return;
  FStyle = Value;
  // The style decides which of the two values snapping may change. This moves the values only;
  // IPoint follows at the next after-draw.
  SnapToPoint();
  Repaint();
}

void TCursorTool::SetScopeStyle(TScopeCursorStyle Value)
{
  if (FScopeStyle == Value)
    return;
  FScopeStyle = Value;
  Repaint();
}

void TCursorTool::SetXValue(double Value)
{
  // Set before the comparison: giving 0 to a new cursor changes nothing, yet it must count as
  // placed, or the first paint would move it to the centre.
  IValidXPoint = true;
  if (IXValue == Value)
    return;
  IXValue = Value;
  // The value no longer comes from a snapped point, so the next snap counts as a change.
  IOldSnap = -1;
  DoChange();
}

void TCursorTool::SetYValue(double Value)
{
  IValidYPoint = true;
  if (IYValue == Value)
    return;
  IYValue = Value;
  IOldSnap = -1;
  DoChange();
}

// Pixels come first because OnChange receives IPoint. The index passed is -1, as a value set from
// code is not tied to a series point.
void TCursorTool::DoChange()
{
  CalcScreenPositions();
  Changed(-1);
  Repaint();
}

void TCursorTool::Changed(int32_t ValueIndex)
{
  if (OnChange)
    OnChange(this, IPoint.X, IPoint.Y, IXValue, IYValue, Series(), ValueIndex);
}

// Limits both drawing and mouse hits. Without a series, or with FUseChartRect, it is the chart's
// rectangle, else the span of the series' two axes; OnGetAxisRect has the last word.
TRect TCursorTool::GetAxisRect()
{
  TRect R;
  if (FUseChartRect || !Series())
    R = ParentChart()->ChartRect;
  else {
    const TChartAxis* H = GetHorizAxis();
    const TChartAxis* V = GetVertAxis();
    R = TRect{H->IStartPos, V->IStartPos, H->IEndPos, V->IEndPos};
  }
  if (OnGetAxisRect)
    OnGetAxisRect(this, R);
  return R;
}

// With Extend, a nonzero size replaces that pair of sides by a span around the pixel: FHorizSize
// 20 at X 100 gives 80 to 120, whatever R holds. A size of 0 keeps the sides of R.
TRect TCursorTool::MouseRectangle(const TRect& R, int32_t X, int32_t Y, bool Extend) const
{
  TRect R2 = R;
  if (Extend) {
    if (FHorizSize != 0) {
      R2.Left = X - FHorizSize;
      R2.Right = X + FHorizSize;
    }
    if (FVertSize != 0) {
      R2.Top = Y - FVertSize;
      R2.Bottom = Y + FVertSize;
    }
  }
  return R2;
}

bool TCursorTool::InMouseRectangle(int32_t X, int32_t Y, bool Extend)
{
  // Converts the mouse pixel to the plane the cursor is drawn in. X and Y are local copies, so
  // callers that need the converted pixel convert it themselves.
  if (FUseSeriesZ)
    ParentChart()->InternalCanvas()->Calculate2DPosition(X, Y, Z());
  const TRect R2 = MouseRectangle(GetAxisRect(), X, Y, Extend);
  return R2.Left <= X && X <= R2.Right && R2.Top <= Y && Y <= R2.Bottom;
}

// With FUseSeriesZ the depth comes from the series: its start without snapping, the snapped
// point's own depth when the series has Z values, else its middle. The snapping here can also
// change IXValue and IYValue, so calling this is not a pure read.
int32_t TCursorTool::Z()
{
  if (FUseSeriesZ && Series()) {
    if (!FSnap)
      return Series()->StartZ;
    if (TChartValueList* ZList = ZuzZValueList(Series())) {
      const int32_t Index = SnapToPoint();
      if (Index != -1)
        return ParentChart()->DepthAxis()->CalcPosValue((*ZList)[Index]);
    }
    return Series()->MiddleZ;
  }
  return static_cast<int32_t>(RoundFloat(CustomZ));
}

// A dragged horizontal line changes just the Y value and a dragged vertical one just the X value.
// With ccBoth, or with ccNone as when following the mouse, both change.
void TCursorTool::CalcValuePositions(int32_t X, int32_t Y)
{
  if (FUseSeriesZ)
    ParentChart()->InternalCanvas()->Calculate2DPosition(X, Y, Z());
  if (IDragging != ccVertical)
    IYValue = GetVertAxis()->CalcPosPoint(Y);
  if (IDragging != ccHorizontal)
    IXValue = GetHorizAxis()->CalcPosPoint(X);
}

void TCursorTool::CalcScreenPositions()
{
  // Before the first after-draw event the axes have no pixel positions to convert with.
  if (!IAxisValid || !ParentChart())
    return;
  if (IValidXPoint)
    IPoint.X = GetHorizAxis()->CalcPosValue(IXValue);
  if (IValidYPoint)
    IPoint.Y = GetVertAxis()->CalcPosValue(IYValue);
  if (IValidXPoint && IValidYPoint)
    return;
  // First placement: a coordinate never set starts at the axis centre, or at pixel 0 when the
  // mouse will position it.
  if (!IValidXPoint) {
    IPoint.X = FFollowMouse ? 0 : GetHorizAxis()->ICenterPos;
    IValidXPoint = true;
  }
  if (!IValidYPoint) {
    IPoint.Y = FFollowMouse ? 0 : GetVertAxis()->ICenterPos;
    IValidYPoint = true;
  }
  CalcValuePositions(IPoint.X, IPoint.Y);
  const int32_t Index = SnapToPoint();
  // Snapping may have moved the values, so the pixels are computed again. Both flags are true by
  // now, so this inner call returns early and the recursion ends after one level.
  CalcScreenPositions();
  Changed(Index);
}

// Distances are in axis values, not pixels, and only points from First to Last count. A
// single-line style compares one coordinate unless FSnapStyle overrides it. Y value 10 against
// points 7, 12 and 8 gives 3, 2 and 2: the second wins, as a tie keeps the earlier point.
// Difference is -1 when there is no point.
int32_t TCursorTool::NearestPoint(TCursorToolStyle AStyle, double& Difference)
{
  Difference = -1;
  int32_t Result = -1;
  int32_t First = 0, Last = 0;
  if (!ZuzGetFirstLastSeries(Series(), First, Last))
    return -1;
  const TChartValueList* Xs = Series()->XValues();
  const TChartValueList* Ys = Series()->YValues();
  const TChartValueList* ZList = ZuzZValueList(Series());
  const TChartValueList* Vs = ZList ? ZList : Ys;
  for (int32_t I = First; I <= Last; ++I) {
    double D;
    const TSnapStyle S = FSnapStyle;
    if (S == TSnapStyle::ssHorizontal || (S == TSnapStyle::ssDefault && AStyle == cssHorizontal))
      D = std::fabs(IYValue - (*Ys)[I]);
    else if (S == TSnapStyle::ssVertical || (S == TSnapStyle::ssDefault && AStyle == cssVertical))
      D = std::fabs(IXValue - (*Xs)[I]);
    else
      D = std::hypot(IXValue - (*Xs)[I], IYValue - (*Vs)[I]);
    if (Difference == -1 || D < Difference) {
      Difference = D;
      Result = I;
    }
  }
  return Result;
}

// Changes just the values the style shows: a horizontal line takes the point's Y and keeps its X.
// IPoint is left alone, so a caller that needs the pixel runs CalcScreenPositions afterwards.
int32_t TCursorTool::SnapToPoint()
{
  double Difference = 0;
  const int32_t Index = Series() && FSnap ? NearestPoint(FStyle, Difference) : -1;
  if (Index != -1) {
    if (FStyle != cssVertical)
      IYValue = (*Series()->YValues())[Index];
    if (FStyle != cssHorizontal)
      IXValue = (*Series()->XValues())[Index];
  }
  return Index;
}

// True when the old cursor can't be erased by drawing it again in XOR mode; a visible annotation
// rules that out, since its text isn't drawn with the XOR pen.
bool TCursorTool::ShouldForceRepaint()
{
  return FFullRepaint || !ParentChart()->InternalCanvas()->SupportsXORMode() || IsVisible(FAxisAnnotation);
}

void TCursorTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  if (AEvent != cteAfterDraw)
    return;
  // The axes have been laid out by this draw, so values can be converted to pixels from now on.
  IAxisValid = true;
  CalcScreenPositions();
  RedrawCursor();
}

// In XOR mode a second call at the same position takes the cursor off again, so calls must come in
// pairs around a move.
void TCursorTool::RedrawCursor()
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  const bool AnnotationVisible = IsVisible(FAxisAnnotation);
  TCanvas3D* C = Chart->InternalCanvas();
  // A filled brush would paint the inside of the scope over the chart.
  C->Brush()->SetStyle(bsClear);
  if (Chart->Monochrome())
    C->Pen()->SetColor(0xC0C0C0);
  else if (ShouldForceRepaint())
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
  else
    ZuzPrepareXorPen(Chart, Pen());
  DrawCursorLines(Chart->View3D(), IPoint.X, IPoint.Y);
  if (AnnotationVisible)
    DrawAnnotation();
  // Later drawing on the same canvas must not inherit the XOR mode.
  C->Pen()->SetMode(pmCopy);
}

void TCursorTool::DrawCursorLines(bool Is3D, int32_t X, int32_t Y)
{
  if (FStyle == cssScopeOnly) {
    if (FScopeStyle != scsEmpty)
      DrawScope(Is3D, X, Y);
    return;
  }
  TCanvas3D* C = ParentChart()->InternalCanvas();
  const TRect R = GetAxisRect();
  // R decides whether a line shows at all, R2 how long it is: a line whose position leaves the
  // axes disappears, however short it is.
  const TRect R2 = MouseRectangle(R, X, Y, true);
  const int32_t Depth = Is3D ? Z() : 0;
  const auto Horiz = [&] {
    if (R.Top <= Y && Y <= R.Bottom) {
      if (Is3D)
        C->HorizLine3D(R2.Left, R2.Right, Y, Depth);
      else
        C->DoHorizLine(R2.Left, R2.Right, Y);
    }
  };
  const auto Vert = [&] {
    if (R.Left <= X && X <= R.Right) {
      if (Is3D)
        C->VertLine3D(X, R2.Top, R2.Bottom, Depth);
      else
        C->DoVertLine(X, R2.Top, R2.Bottom);
    }
  };
  switch (FStyle) {
  case cssHorizontal:
    Horiz();
    break;
  case cssVertical:
    Vert();
    break;
  // The scope is drawn first, then both lines through it as for cssBoth.
  case cssScope:
    if (FScopeStyle != scsEmpty)
      DrawScope(Is3D, X, Y);
    [[fallthrough]];
  default:
    Horiz();
    Vert();
  }
}

void TCursorTool::DrawScope(bool Is3D, int32_t X, int32_t Y)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  // FScopeSize is half the side: 4 at pixel (100, 50) gives 96 to 104 across and 46 to 54 down.
  const TRect S{X - FScopeSize, Y - FScopeSize, X + FScopeSize, Y + FScopeSize};
  const int32_t Depth = Is3D ? Z() : 0;
  const auto HLine = [&](int32_t X0, int32_t X1, int32_t AtY) {
    if (Is3D)
      C->HorizLine3D(X0, X1, AtY, Depth);
    else
      C->DoHorizLine(X0, X1, AtY);
  };
  const auto VLine = [&](int32_t AtX, int32_t Y0, int32_t Y1) {
    if (Is3D)
      C->VertLine3D(AtX, Y0, Y1, Depth);
    else
      C->DoVertLine(AtX, Y0, Y1);
  };
  const auto Rect = [&](const TRect& R) {
    if (Is3D)
      C->RectangleWithZ(R, Depth);
    else
      C->Rectangle(R);
  };
  // Here the sizes widen the outer frame, and the cross inside keeps to the scope's square.
  if (FScopeStyle == scsCamera) {
    Rect(TRect{S.Left - FHorizSize, S.Top - FVertSize, S.Right + FHorizSize, S.Bottom + FVertSize});
    HLine(S.Left, S.Right, Y);
    VLine(X, S.Top, S.Bottom);
    return;
  }
  // In the other styles the sizes are the lengths of four arms running outwards from the scope's
  // edges.
  HLine(S.Left - FHorizSize, S.Left, Y);
  HLine(S.Right, S.Right + FHorizSize, Y);
  VLine(X, S.Top - FVertSize, S.Top);
  VLine(X, S.Bottom, S.Bottom + FVertSize);
  switch (FScopeStyle) {
  case scsRectangle:
    Rect(S);
    break;
  case scsCircle:
    if (Is3D)
      C->EllipseWithZ(S, Depth);
    else
      C->Ellipse(S);
    break;
  case scsDiamond:
    C->Diamond(S, Depth, Depth);
    break;
  default:
    break;
  }
}

// A horizontal cursor shows its Y value beside the vertical axis; the other styles show the X
// value at the horizontal axis.
void TCursorTool::DrawAnnotation()
{
  TAnnotationTool* A = FAxisAnnotation;
  const bool Horizontal = FStyle == cssHorizontal;
  TChartAxis* Axis = Horizontal ? GetVertAxis() : GetHorizAxis();
  // The text is set before the bounds are read, as they depend on it. With bounds 40 by 16, a
  // horizontal cursor at Y 100 and P 60, the annotation's top is 92 and its left 20.
  A->SetText(Axis->LabelValue(Horizontal ? IYValue : IXValue));
  const TRect B = A->GetBoundsParent(ParentChart());
  const int32_t W = B.Width(), H = B.Height();
  int32_t P = Axis->PosAxis();
  if (Axis->Axis()->Visible())
    P += Axis->Axis()->Width();
  if (Horizontal) {
    A->SetTop(IPoint.Y - H / 2);
    A->SetLeft(P - W);
  } else {
    A->SetLeft(IPoint.X - W / 2);
    A->SetTop(P);
  }
  A->DoDrawText(ParentChart());
}

TCursorClicked TCursorTool::Clicked(int32_t X, int32_t Y)
{
  if (!ParentChart() || !InMouseRectangle(X, Y, true))
    return ccNone;
  const TPoint P = IPoint;
  if (FUseSeriesZ)
    ParentChart()->InternalCanvas()->Calculate2DPosition(X, Y, Z());
  const int32_t Dx = std::abs(X - P.X), Dy = std::abs(Y - P.Y), T = FClickTolerance;
  // The crossing is tested first, because a pixel near it is also near each line. With tolerance
  // 3, offsets of 2 and 3 give ccBoth, while 10 across and 3 down gives ccHorizontal. A lone scope
  // can be grabbed only at its centre.
  if ((FStyle == cssBoth || FStyle == cssScope || FStyle == cssScopeOnly) && Dy <= T && Dx <= T)
    return ccBoth;
  if (FStyle != cssVertical && FStyle != cssScopeOnly && Dy <= T)
    return ccHorizontal;
  if (FStyle != cssHorizontal && FStyle != cssScopeOnly && Dx <= T)
    return ccVertical;
  return ccNone;
}

void TCursorTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  switch (AEvent) {
  case cmeDown:
    // A cursor that follows the mouse needs no drag, so the press is left to others.
    if (FFollowMouse)
      return;
    IDragging = Clicked(X, Y);
    if (IDragging != ccNone)
      Chart->SetCancelMouse(true);
    break;
  case cmeUp:
    IDragging = ccNone;
    break;
  case cmeMove:
    // Tested against the unextended rectangle, so a drag that leaves the axes stops the cursor at
    // its last position inside.
    if ((IDragging != ccNone || FFollowMouse) && InMouseRectangle(X, Y, false)) {
      // Decided once, so that erasing and redrawing use the same method.
      const bool Xor = !ShouldForceRepaint();
      // Erases the cursor at its old pixel, which has to happen before the lines below change
      // IPoint.
      if (Xor)
        RedrawCursor();
      CalcValuePositions(X, Y);
      const int32_t Index = SnapToPoint();
      CalcScreenPositions();
      if (Xor)
        RedrawCursor();
      else
        Repaint();
      Changed(Index);
      // Reported only when the index differs from the last move's, including when it becomes -1
      // because there is no point to snap to.
      if (OnSnapChange && Index != IOldSnap)
        OnSnapChange(this, IPoint.X, IPoint.Y, IXValue, IYValue, Series(), Index);
      IOldSnap = Index;
    } else {
      // Shows what a press would grab: a horizontal line moves up and down, hence the vertical
      // split cursor.
      const TCursorClicked Part = Clicked(X, Y);
      if (Part == ccHorizontal)
        Chart->SetCursor(crVSplit);
      else if (Part == ccVertical)
        Chart->SetCursor(crHSplit);
      else if (Part == ccBoth)
        Chart->SetCursor(crSizeAll);
      Chart->SetCancelMouse(Part != ccNone);
    }
    break;
  }
}
