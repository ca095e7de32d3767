/*
 * Marks the point of one series that lies nearest to the mouse. A mouse move stores the result of
 * GetNearestPoint in Point and the pixel in IMouse, and PaintHint draws from those two fields.
 * ShouldForceRepaint picks the way to the screen: either the chart is repainted and PaintHint runs
 * after the drawing, or PaintHint draws with an XOR pen, where a second call with unchanged fields
 * removes the marker. In the XOR way the fields may therefore change only between an erasing and a
 * drawing call.
 */
#include "chart/tools/NearestTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {

const TEnumInfo NearestStyleInfo("TNearestToolStyle", {"hsNone", "hsCircle", "hsRectangle", "hsDiamond", "hsSeries"});

using TNT = TNearestTool;

// DrawLine is not stored because it has no state of its own: it reads and sets the visibility of
// LinePen, which is published too.
[[maybe_unused]] const TClassInfo& NearestToolClass = PublishClass<TNT>(
    "TNearestTool", "TZuzCustomToolSeries",
    {
        PropObj("Brush", &TNT::Brush, &TNT::SetBrush),
        PropInt("Distance", &TNT::Distance, &TNT::SetDistance, 0),
        PropBool("DrawLine", &TNT::DrawLine, &TNT::SetDrawLine).Stored(false),
        PropBool("FullRepaint", &TNT::FullRepaint, &TNT::SetFullRepaint, true),
        PropBool("Hint", &TNT::Hint, &TNT::SetHint, false),
        PropEnum("HintStyle", &TNT::HintStyle, &TNT::SetHintStyle, ZuzMarksStyleInfo(), smsLabelValue),
        PropObj("LinePen", &TNT::LinePen, &TNT::SetLinePen),
        PropObj("Pen", &TNT::Pen, &TNT::SetPen),
        PropObj("Series", &TNT::Series, &TNT::SetSeries),
        PropInt("Size", &TNT::Size, &TNT::SetSize, 20),
        PropEnum("Style", &TNT::Style, &TNT::SetStyle, NearestStyleInfo, hsCircle),
        PropEvent("OnChange", &TNT::OnChange),
        PropEvent("OnGetHint", &TNT::OnGetHint),
    });

} // namespace

TNearestTool::TNearestTool(TComponent* AOwner)
    : TZuzCustomToolSeries(AOwner), FHintStyle(smsLabelValue), FLinePen(CreateChartPen())
{
  // The clear brush and the white pen are this tool's defaults, not just its
  // start: a user's solid brush or black pen is written and read back.
  Brush()->SetStyle(bsClear);
  Brush()->DefaultStyle = bsClear;
  Pen()->SetStyle(psDot);
  Pen()->InitColor(clWhite);
  Pen()->SetWidth(3);
  Pen()->DefaultWidth = 3;
}

TNearestTool::~TNearestTool() = default;

String TNearestTool::ClassName() const { return QStringLiteral("TNearestTool"); }
String TNearestTool::Description() const { return ZuzMsg_NearestTool; }
String TNearestTool::LongDescription() const { return ZuzMsg_NearestToolDesc; }
String TNearestTool::GetEditorClass() const { return QStringLiteral("TNearestToolEdit"); }

// The line pen is copied by content, so both tools keep their own pen object. Point and IMouse are
// not copied here.
void TNearestTool::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TNearestTool*>(Source)) {
    FDistance = S->FDistance;
    FFullRepaint = S->FFullRepaint;
    FHint = S->FHint;
    FHintStyle = S->FHintStyle;
    FLinePen->Assign(S->FLinePen.get());
    FSize = S->FSize;
    FStyle = S->FStyle;
  }
  TZuzCustomToolSeries::Assign(Source);
}

bool TNearestTool::DrawLine() const { return FLinePen->Visible(); }
void TNearestTool::SetDrawLine(bool Value) { FLinePen->SetVisible(Value); }
void TNearestTool::SetLinePen(TZuzPen* Value) { FLinePen->Assign(Value); }

void TNearestTool::SetStyle(TNearestToolStyle Value)
{
  if (FStyle == Value)
    return;
  FStyle = Value;
  Repaint();
}

// A hit reported by Clicked wins at once, before nulls or MaxDistance are looked at. The scan then
// compares rounded distances strictly: with MaxDistance 10 a point 9.6 pixels away rounds to 10
// and is refused, and of two points at 5.2 and 4.8 pixels, both rounded to 5, the earlier one
// stays.
int32_t TNearestTool::GetNearestPoint(TChartSeries* Series, int32_t X, int32_t Y, bool IncludeNulls,
                                      int32_t MaxDistance)
{
  // A series on no chart has no pixels to be near to.
  TCustomAxisPanel* Chart = Series->ParentChart();
  if (!Chart)
    return -1;
  const int32_t Hit = Series->Clicked(X, Y);
  if (Hit != -1)
    return Hit;
  int32_t Best = 10000, Result = -1, First = 0, Last = 0;
  if (!ZuzGetFirstLastSeries(Series, First, Last))
    return -1;
  const TChartValueList* ZList = ZuzZValueList(Series);
  for (int32_t I = First; I <= Last; ++I) {
    if (!IncludeNulls && Series->IsNull(I))
      continue;
    TPoint P;
    Series->CalcSelectionPos(I, P.X, P.Y);
    // Points with Z values are projected from their own depth and not tested against ChartRect.
    // Without Z values a point outside ChartRect is skipped, while one on its border still counts.
    if (ZList)
      P = Chart->InternalCanvas()->Calculate3DPosition(P, Chart->DepthAxis()->CalcPosValue((*ZList)[I]));
    else if (!(Chart->ChartRect.Left <= P.X && P.X <= Chart->ChartRect.Right && Chart->ChartRect.Top <= P.Y &&
               P.Y <= Chart->ChartRect.Bottom))
      continue;
    const int32_t D = RoundInt32(std::hypot(double(X - P.X), double(Y - P.Y)));
    if ((MaxDistance == 0 || D < MaxDistance) && D < Best) {
      Best = D;
      Result = I;
    }
  }
  return Result;
}

// Uses ParentChart() unchecked, so callers must have tested it first.
bool TNearestTool::ShouldForceRepaint() { return FFullRepaint || !ParentChart()->InternalCanvas()->SupportsXORMode(); }

void TNearestTool::PaintHint()
{
  TChartSeries* S = Series();
  TCustomAxisPanel* Chart = ParentChart();
  // A series taken off its chart keeps the tool but has no pixels.
  if (!S || !Chart || !S->ParentChart() || !S->Active() || Point == -1 || Point >= S->Count())
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  const bool Forced = ShouldForceRepaint();
  if (Forced)
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
  else
    ZuzPrepareXorPen(Chart, Pen());
  TPoint P;
  S->CalcSelectionPos(Point, P.X, P.Y);
  const TChartValueList* ZList = ZuzZValueList(S);
  const int32_t Z = ZList ? Chart->DepthAxis()->CalcPosValue((*ZList)[Point]) : S->StartZ;
  const bool Is3D = Chart->View3D();
  if (FStyle != hsNone) {
    // Size is half the marker's width: with 20, a point at (100, 50) gives a box from 80 to 120
    // across and 30 to 70 down.
    const TRect R{P.X - FSize, P.Y - FSize, P.X + FSize, P.Y + FSize};
    C->AssignBrush(Brush(), clBlack, Brush()->Color());
    C->SetBackMode(cbmTransparent);
    switch (FStyle) {
    case hsCircle:
      if (Is3D)
        C->EllipseWithZ(R, Z);
      else
        C->Ellipse(R);
      break;
    case hsRectangle:
      if (Is3D)
        C->RectangleWithZ(R, Z);
      else
        C->Rectangle(R);
      break;
    case hsDiamond:
      C->Diamond(R, Z, Z);
      break;
    case hsSeries: {
      // The series' own pen takes this tool's settings for one DrawValue and then gets its old
      // ones back from the copy.
      TZuzPen Old;
      Old.Assign(S->Pen());
      S->Pen()->Assign(Pen());
      S->DrawValue(Point);
      S->Pen()->Assign(&Old);
      break;
    }
    default:
      break;
    }
  }
  if (DrawLine()) {
    if (Forced)
      C->AssignVisiblePenColor(FLinePen.get(), FLinePen->Color());
    else
      ZuzPrepareXorPen(Chart, FLinePen.get());
    // The mouse is a screen pixel: only the point's end lies at its depth.
    C->MoveTo(IMouse.X, IMouse.Y);
    if (Is3D)
      C->LineTo3D(P.X, P.Y, Z);
    else
      C->LineTo(P.X, P.Y);
  }
  // XOR mode must not stay on the canvas pen, or later drawing would be combined with the pixels
  // below it.
  if (!Forced)
    C->Pen()->SetMode(pmCopy);
}

void TNearestTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                   int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  if (AEvent != cmeMove || !Series() || !ParentChart())
    return;
  const bool Forced = ShouldForceRepaint();
  // In XOR mode this call removes the old marker, so it has to come before Point and IMouse
  // change; the call after them draws the new one.
  if (!Forced)
    PaintHint();
  Point = GetNearestPoint(Series(), X, Y, FDistance);
  IMouse = TPoint{X, Y};
  if (!Forced)
    PaintHint();
  // Fires on every move that gets this far, even when Point is the same as before.
  if (OnChange)
    OnChange(this);
  if (Forced)
    Repaint();
  if (FHint) {
    if (Point == -1)
      InternalCancelHint(ParentChart());
    else
      InternalShowHint(Series(), Point, FHintStyle, Series()->Marks()->Font(), Brush()->Color(), nullptr, OnGetHint,
                       TPoint{X, Y});
  }
}

void TNearestTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  if (AEvent == cteAfterDraw)
    PaintHint();
  else if (AEvent == cteMouseLeave && Point != -1 && ParentChart()) {
    // Erasing needs the old Point, so Point is reset after it. With a forced repaint, PaintHint
    // later finds -1 and draws nothing.
    const bool Forced = ShouldForceRepaint();
    if (!Forced)
      PaintHint();
    Point = -1;
    if (Forced)
      Repaint();
  }
}
