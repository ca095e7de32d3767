/*
 * Rewrites the values of a series point while the mouse drags it. A press asks the assigned series
 * which point is hit and keeps its index in IDragging, moves turn the mouse pixel into values for
 * that point, and the release lets it go. IDragging is -1 while no point is held, and moves and
 * releases then change nothing. Without an assigned series the tool does nothing of its own with
 * the mouse.
 */
#include "chart/tools/DragPointTool.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzScreenToPoint.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

namespace {

const TEnumInfo DragPointStyleInfo("TDragPointStyle", {"dsX", "dsY", "dsBoth"});

using TDPT = TDragPointTool;

[[maybe_unused]] const TClassInfo& DragPointToolClass =
    PublishClass<TDPT>("TDragPointTool", "TZuzCustomToolSeries",
                       {
                           PropEnum("DragStyle", &TDPT::DragStyle, &TDPT::SetDragStyle, DragPointStyleInfo, dsBoth),
                           PropObj("Series", &TDPT::Series, &TDPT::SetSeries),
                           PropEvent("OnDragPoint", &TDPT::OnDragPoint),
                           PropEvent("OnEndDrag", &TDPT::OnEndDrag),
                           PropEvent("OnStartDrag", &TDPT::OnStartDrag),
                       });

// A degenerate range has no pixel to value mapping: widen it first.
double CheckAxisLimits(TChartAxis* Axis, int32_t Pixel)
{
  if (Axis->Maximum() == Axis->Minimum()) {
    // The axis keeps this fixed maximum afterwards; nothing here turns the automatic one back on.
    Axis->SetAutomaticMaximum(false);
    Axis->SetMaximum(Axis->Maximum() + 0.1 * ZuzSmallestIncrement);
  }
  return Axis->CalcPosPoint(Pixel);
}

} // namespace

TDragPointTool::TDragPointTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner) {}

String TDragPointTool::ClassName() const { return QStringLiteral("TDragPointTool"); }
String TDragPointTool::Description() const { return ZuzMsg_DragPoint; }
String TDragPointTool::LongDescription() const { return ZuzMsg_DragPointDesc; }
String TDragPointTool::GetEditorClass() const { return QStringLiteral("TDragPointToolEdit"); }

// The point held belongs to the series: with another series, or none, no
// point is held (a later move must not rewrite a point nobody pressed).
void TDragPointTool::LetGoOfWhatIsHeld() { IDragging = -1; }

void TDragPointTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                     int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TChartSeries* S = Series();
  if (!S)
    return;
  TCustomAxisPanel* Chart = S->ParentChart();
  switch (AEvent) {
  case cmeDown:
    IDragging = S->Clicked(X, Y);
    if (IDragging == -1)
      return;
    if (OnStartDrag) {
      // A handler may set Start to false: the point is then let go and the mouse is not cancelled
      // for the chart, so later moves change nothing.
      bool Start = true;
      OnStartDrag(this, IDragging, Start);
      Chart->SetCancelMouse(Start);
      if (!Start)
        IDragging = -1;
    } else
      Chart->SetCancelMouse(true);
    break;
  case cmeMove: {
    if (IDragging == -1)
      return;
    // dsX gives ChangeX true and ChangeY false, dsY the reverse, and dsBoth sets both.
    const bool ChangeX = FDragStyle != dsY, ChangeY = FDragStyle != dsX;
    if (auto* Own = dynamic_cast<IZuzScreenToPoint*>(S))
      Own->ScreenToPoint(X, Y, IDragging, ChangeX, ChangeY);
    else {
      S->BeginUpdate();
      // Ends the update on every way out of this block, also by an exception, and before
      // OnDragPoint is called.
      const auto End = qScopeGuard([S] { S->EndUpdate(); });
      if (ChangeX)
        S->SetXValue(IDragging, CheckAxisLimits(S->GetHorizAxis(), X));
      if (ChangeY)
        S->SetYValue(IDragging, CheckAxisLimits(S->GetVertAxis(), Y));
    }
    if (OnDragPoint)
      OnDragPoint(this, IDragging);
    break;
  }
  case cmeUp:
    if (IDragging == -1)
      return;
    // IDragging is still set here, so Dragging() gives the point inside the handler.
    if (OnEndDrag)
      OnEndDrag(this, IDragging);
    IDragging = -1;
    break;
  }
}
