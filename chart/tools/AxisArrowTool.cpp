#include "chart/tools/AxisArrowTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Controls.h"
#include "platform/Published.h"

#include <algorithm>
#include <cstdlib>

namespace {

const TEnumInfo AxisArrowPositionInfo("TAxisArrowToolPosition", {"aaStart", "aaEnd", "aaBoth"});

using TAAT = TAxisArrowTool;

[[maybe_unused]] const TClassInfo& AxisArrowToolClass =
    PublishClass<TAAT>("TAxisArrowTool", "TZuzCustomToolAxis",
                       {
                           PropEnum("Position", &TAAT::Position, &TAAT::SetPosition, AxisArrowPositionInfo, aaBoth),
                           TAAT::PublishedAxis(),
                           PropObj("Brush", &TAAT::Brush, &TAAT::SetBrush),
                           PropInt("HeadWidth", &TAAT::HeadWidth, &TAAT::SetHeadWidth, 8),
                           PropInt("Length", &TAAT::Length, &TAAT::SetLength, 16),
                           PropObj("Pen", &TAAT::Pen, &TAAT::SetPen),
                           PropBool("ScrollInverted", &TAAT::ScrollInverted, &TAAT::SetScrollInverted, false),
                           PropInt("ScrollPercent", &TAAT::ScrollPercent, &TAAT::SetScrollPercent, 10),
                           PropInt("SizePercent", &TAAT::SizePercent, &TAAT::SetSizePercent, 50),
                           PropEvent("OnClick", &TAAT::OnClick),
                       });

} // namespace

TAxisArrowTool::TAxisArrowTool(TComponent* AOwner) : TZuzCustomToolAxis(AOwner) {}

String TAxisArrowTool::ClassName() const { return QStringLiteral("TAxisArrowTool"); }
String TAxisArrowTool::Description() const { return ZuzMsg_AxisArrowTool; }
String TAxisArrowTool::LongDescription() const { return ZuzMsg_AxisArrowDesc; }
String TAxisArrowTool::GetEditorClass() const { return QStringLiteral("TAxisArrowToolEditor"); }

void TAxisArrowTool::SetPosition(TAxisArrowToolPosition Value)
{
  if (FPosition == Value)
    return;
  FPosition = Value;
  Repaint();
}

void TAxisArrowTool::DrawArrow(int32_t Pos, int32_t L, int32_t Z)
{
  const TChartAxis* A = Axis();
  const TPoint From = A->Horizontal() ? TPoint{Pos + L, A->PosAxis()} : TPoint{A->PosAxis(), Pos + L};
  const TPoint To = A->Horizontal() ? TPoint{Pos, A->PosAxis()} : TPoint{A->PosAxis(), Pos};
  ParentChart()->InternalCanvas()->Arrow(true, From, To, FHeadWidth, FHeadWidth, Z - 5, Z + 5, FSizePercent);
}

void TAxisArrowTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolAxis::ChartEvent(AEvent);
  TCustomAxisPanel* Chart = ParentChart();
  if (AEvent != cteAfterDraw || !Axis() || !Chart)
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  C->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  const int32_t Z = Chart->View3D() && Axis()->OtherSide() ? Chart->Width3D() : 0;
  if (FPosition != aaEnd)
    DrawArrow(Axis()->IStartPos, FLength, Z);
  if (FPosition != aaStart)
    DrawArrow(Axis()->IEndPos, -FLength, Z);
}

int32_t TAxisArrowTool::ClickedArrow(int32_t X, int32_t Y) const
{
  const TChartAxis* A = Axis();
  const int32_t Across = A->Horizontal() ? Y : X, Along = A->Horizontal() ? X : Y;
  const int32_t T = std::max(FHeadWidth / 2, 3);
  if (std::abs(Across - A->PosAxis()) >= T)
    return -1;
  if (FPosition != aaEnd && A->IStartPos < Along && Along < A->IStartPos + FLength)
    return 0;
  if (FPosition != aaStart && A->IEndPos - FLength < Along && Along < A->IEndPos)
    return 1;
  return -1;
}

void TAxisArrowTool::DoScroll(double Offset)
{
  TChartAxis* A = Axis();
  auto* Chart = dynamic_cast<TCustomChart*>(ParentChart());
  bool Allow = true;
  if (Chart && Chart->OnAllowScroll) {
    double NewMin = A->Minimum() + Offset, NewMax = A->Maximum() + Offset;
    Chart->OnAllowScroll(A, NewMin, NewMax, Allow);
  }
  if (!Allow)
    return;
  A->Scroll(Offset, false);
  TChartAxis* Other = nullptr;
  if (AnySeriesBothAxis(A, Other))
    Other->Scroll(Offset, false);
  if (Chart && Chart->OnScroll)
    Chart->OnScroll(Chart);
}

void TAxisArrowTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                     int32_t Y)
{
  TZuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Axis() || !Axis()->Visible() || !Chart)
    return;
  if (AEvent == cmeMove) {
    if (ClickedArrow(X, Y) != -1) {
      Chart->SetCursor(crHandPoint);
      Chart->SetCancelMouse(true);
    }
  } else if (AEvent == cmeDown && FScrollPercent != 0) {
    const int32_t A = ClickedArrow(X, Y);
    double D = (Axis()->Maximum() - Axis()->Minimum()) * FScrollPercent / 100.0;
    if (FScrollInverted)
      D = -D;
    if (A == 0)
      DoScroll(D);
    else if (A == 1)
      DoScroll(-D);
    if (A == 0 || A == 1)
      Chart->SetCancelMouse(true);
    if (A != -1 && OnClick)
      OnClick(this, A == 0);
  }
}
