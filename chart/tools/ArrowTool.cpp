#include "chart/tools/ArrowTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QtCore/qscopeguard.h>

#include <cmath>
#include <numbers>

namespace {

[[maybe_unused]] const TClassInfo& PointXYClass =
    PublishClass<TPointXY>("TPointXY", "TPersistent",
                           {
                               PropInt("X", &TPointXY::X, &TPointXY::SetX, 0),
                               PropInt("Y", &TPointXY::Y, &TPointXY::SetY, 0),
                           });

[[maybe_unused]] const TClassInfo& ArrowToolClass = PublishClass<TArrowTool>(
    "TArrowTool", "TZuzCustomTool",
    {
        PropFloat("Angle", &TArrowTool::Angle, &TArrowTool::SetAngle),
        PropObj("Brush", &TArrowTool::Brush, &TArrowTool::SetBrush),
        PropBool("Draw2D", &TArrowTool::Draw2D, &TArrowTool::SetDraw2D, false),
        PropBool("Filled", &TArrowTool::Filled, &TArrowTool::SetFilled, true),
        PropObj("FromPoint", &TArrowTool::FromPoint, &TArrowTool::SetFromPoint),
        PropObj("Gradient", &TArrowTool::Gradient, &TArrowTool::SetGradient),
        PropInt("Height", &TArrowTool::Height, &TArrowTool::SetHeight, 20),
        // The chart a designer shows for the arrow; a chart file places the
        // tool by where it is written, so the reference is never stored.
        PropObj("ParentChart", &TArrowTool::ParentChart, &TArrowTool::SetParentChart).Stored(false),
        PropObj("Pen", &TArrowTool::Pen, &TArrowTool::SetPen),
        PropFloat("Percent", &TArrowTool::Percent, &TArrowTool::SetPercent, 25),
        PropBool("RotateGradient", &TArrowTool::RotateGradient, &TArrowTool::SetRotateGradient, true),
        PropObj("ToPoint", &TArrowTool::ToPoint, &TArrowTool::SetToPoint),
        PropInt("Transparency", &TArrowTool::Transparency, &TArrowTool::SetTransparency, 0),
        PropInt("Width", &TArrowTool::Width, &TArrowTool::SetWidth, 20),
        PropInt("Z", &TArrowTool::Z, &TArrowTool::SetZ, 0),
    });

TPoint ArrowRotatePoint(const TPoint& P, const TPoint& C, double Angle /* degrees */)
{
  const double A = Angle * std::numbers::pi / 180.0;
  const double Dx = P.X - C.X, Dy = P.Y - C.Y;
  return TPoint{C.X + static_cast<int32_t>(RoundFloat(Dx * std::cos(A) + Dy * std::sin(A))),
                C.Y + static_cast<int32_t>(RoundFloat(-Dx * std::sin(A) + Dy * std::cos(A)))};
}

} // namespace

// ---------------------------------------------------------------------------
// TPointXY

String TPointXY::ClassName() const { return QStringLiteral("TPointXY"); }

void TPointXY::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TPointXY*>(Source)) {
    Point = P->Point;
    if (IOwner)
      IOwner->Repaint();
    return;
  }
  TPersistent::Assign(Source);
}

void TPointXY::SetX(int32_t Value)
{
  if (IOwner)
    IOwner->SetIntegerProperty(Point.X, Value);
  else
    Point.X = Value;
}

void TPointXY::SetY(int32_t Value)
{
  if (IOwner)
    IOwner->SetIntegerProperty(Point.Y, Value);
  else
    Point.Y = Value;
}

// ---------------------------------------------------------------------------
// TArrowTool

TArrowTool::TArrowTool(TComponent* AOwner) : TZuzCustomTool(AOwner)
{
  FFromPoint = std::make_unique<TPointXY>(this);
  FToPoint = std::make_unique<TPointXY>(this);
  // A tool dropped on a form in the designer shows an arrow at once.
  if ((ComponentState() & csDesigning) && (!AOwner || !(AOwner->ComponentState() & csLoading))) {
    FFromPoint->Point = TPoint{100, 50};
    FToPoint->Point = TPoint{200, 100};
  }
}

TArrowTool::~TArrowTool()
{
  FToPoint.reset();
  FFromPoint.reset();
}

String TArrowTool::ClassName() const { return QStringLiteral("TArrowTool"); }
String TArrowTool::Description() const { return ZuzMsg_ToolArrow; }
String TArrowTool::LongDescription() const { return ZuzMsg_ToolArrowDesc; }
String TArrowTool::GetEditorClass() const { return QStringLiteral("TArrowToolEditor"); }

TZuzGradient* TArrowTool::Gradient() const { return Brush()->Gradient(); }
void TArrowTool::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }

void TArrowTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TArrowTool*>(Source)) {
    FAngle = T->FAngle;
    FDraw2D = T->FDraw2D;
    FFilled = T->FFilled;
    FFromPoint->Point = T->FFromPoint->Point;
    SetGradient(T->Gradient());
    FHeight = T->FHeight;
    FPercent = T->FPercent;
    FRotateGradient = T->FRotateGradient;
    FToPoint->Point = T->FToPoint->Point;
    FTransparency = T->FTransparency;
    FWidth = T->FWidth;
    FZ = T->FZ;
  }
  TZuzCustomTool::Assign(Source);
}

void TArrowTool::CalcPoints(TPoint& P0, TPoint& P1) const
{
  P0 = FFromPoint->Point;
  P1 = FToPoint->Point;
  if (FAngle != 0) {
    const TPoint C{(P0.X + P1.X) / 2, (P0.Y + P1.Y) / 2};
    P0 = ArrowRotatePoint(P0, C, FAngle);
    P1 = ArrowRotatePoint(P1, C, FAngle);
  }
}

bool TArrowTool::Clicked(int32_t X, int32_t Y)
{
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return false;
  TPoint P0, P1;
  CalcPoints(P0, P1);
  const TPointArray Outline =
      C->InternalCanvas()->TZuzCanvas::GetArrowPoints(static_cast<float>(FPercent), P0, P1, FWidth, FHeight);
  const TPoint P{X, Y};
  if (FFilled)
    return PointInPolygon(P, Outline, static_cast<int32_t>(Outline.size()) - 1);
  if (PointInLine(P, P0, P1, 3))
    return true;
  return Outline.size() >= 7 && (PointInLine(P, P1, Outline[5], 3) || PointInLine(P, P1, Outline[3], 3));
}

void TArrowTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  CalcPoints(IP0, IP1);
  if (AEvent == cteAfterDraw && Active() && ParentChart())
    DrawArrow();
}

void TArrowTool::DrawArrow()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  C->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
  TZuzGradient* G = C->Gradient();
  int32_t OldAngle = 0;
  const bool TurnGradient = FRotateGradient && G && G->Visible() && FAngle != 0;
  if (TurnGradient) {
    OldAngle = G->Angle();
    G->SetAngle(OldAngle - static_cast<int32_t>(RoundFloat(FAngle)));
  }
  const auto RestoreGradient = qScopeGuard([&] {
    if (TurnGradient)
      G->SetAngle(OldAngle);
  });
  const bool Flat = FDraw2D || !Chart->View3D();
  const float Pct = static_cast<float>(FPercent);
  const TPointArray Outline = Flat ? C->TZuzCanvas::GetArrowPoints(Pct, IP0, IP1, FWidth, FHeight)
                                   : C->GetArrowPoints(Pct, IP0, IP1, FWidth, FHeight, FZ);
  std::unique_ptr<TZuzBlend> Blend;
  if (FTransparency > 0) {
    TRect B = PolygonBounds(Outline);
    B.Right += 1;
    B.Bottom += 1;
    Blend = C->BeginBlending(C->SupportsAlpha() ? TRect{} : B, static_cast<TZuzTransparency>(FTransparency));
  }
  if (Flat)
    C->TZuzCanvas::Arrow(FFilled, FPercent, IP0, IP1, FWidth, FHeight);
  else
    C->Arrow(FFilled, IP0, IP1, FWidth, FHeight, FZ - 5, FZ + 5, FPercent);
  if (FTransparency > 0)
    C->EndBlending(std::move(Blend));
  if (FSelected) {
    const TColor Handle = Chart->Color() == clBlack ? TColor(0xC0C0C0) : clBlack;
    if (G)
      G->SetVisible(false);
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Handle);
    for (const TPoint& P : {IP0, IP1}) {
      const TRect R{P.X - 3, P.Y - 3, P.X + 4, P.Y + 4};
      if (Flat)
        C->Rectangle(R);
      else
        C->RectangleWithZ(R, 0);
    }
  }
}
