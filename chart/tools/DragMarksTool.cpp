/*
 * Lets the user drag a series mark to a new place with the mouse. A press looks up the mark under
 * the pixel and keeps its series and index; moves then shift that mark's stored position by the
 * distance since the last move, and the release ends the drag. Index is the drag state: at -1
 * nothing is held, and a move only looks for a mark to show the hand cursor over.
 */
#include "chart/tools/DragMarksTool.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Controls.h"
#include "platform/Published.h"

namespace {

using TDMT = TDragMarksTool;

[[maybe_unused]] const TClassInfo& DragMarksToolClass =
    PublishClass<TDMT>("TDragMarksTool", "TZuzCustomToolSeries",
                       {
                           PropObj("Series", &TDMT::Series, &TDMT::SetSeries),
                           PropEvent("OnDraggedMark", &TDMT::OnDraggedMark),
                           PropEvent("OnDraggingMark", &TDMT::OnDraggingMark),
                       });

} // namespace

TDragMarksTool::TDragMarksTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner) {}

String TDragMarksTool::ClassName() const { return QStringLiteral("TDragMarksTool"); }
String TDragMarksTool::Description() const { return ZuzMsg_DragMarksTool; }
String TDragMarksTool::LongDescription() const { return ZuzMsg_DragMarksDesc; }
String TDragMarksTool::GetEditorClass() const { return QStringLiteral("TDragMarksToolEditor"); }

bool TDragMarksTool::FindMark(int32_t X, int32_t Y, bool OnlyVisible, TChartSeries*& ASeries, int32_t& AIndex)
{
  // Writes ASeries and AIndex only on a hit, so a press that misses leaves the tool's fields as
  // they were.
  const auto Try = [&](TChartSeries* S) {
    if (!S->Active() || (OnlyVisible && !S->Marks()->Visible()))
      return false;
    const int32_t I = S->Marks()->Clicked(X, Y);
    if (I == -1)
      return false;
    ASeries = S;
    AIndex = I;
    return true;
  };
  if (Series())
    return Try(Series());
  TCustomAxisPanel* Chart = ParentChart();
  // Runs from the last series to the first, so the later series wins where marks overlap.
  for (int32_t I = Chart->SeriesCount() - 1; I >= 0; --I)
    if (Try(Chart->GetSeries(I)))
      return true;
  return false;
}

void TDragMarksTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomToolSeries::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == ISeries) {
    // Both are reset together: a move uses ISeries whenever Index is not -1.
    ISeries = nullptr;
    Index = -1;
  }
}

void TDragMarksTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                     int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  switch (AEvent) {
  case cmeDown:
    if (FindMark(X, Y, false, ISeries, Index)) {
      ISeries->FreeNotification(this);
      IOldX = X;
      IOldY = Y;
      Chart->SetCancelMouse(true);
    }
    break;
  case cmeMove:
    if (Index == -1) {
      TChartSeries* S = nullptr;
      int32_t I = -1;
      if (FindMark(X, Y, true, S, I)) {
        Chart->SetCursor(crHandPoint);
        Chart->SetCancelMouse(true);
      }
    } else {
      TSeriesMarksPositions& Positions = ISeries->Marks()->Positions();
      TSeriesMarkPosition* P = Index < Positions.Count() ? Positions.Get(Index) : nullptr;
      if (!P)
        return;
      P->Custom = true;
      P->ArrowFix = true;
      // Only the step since the last move counts: pressed at (100, 50), a move to (104, 47)
      // offsets by (4, -3) and a further one to (106, 47) by (2, 0).
      P->Offset(TPoint{X - IOldX, Y - IOldY});
      IOldX = X;
      IOldY = Y;
      Chart->SetCancelMouse(true);
      Repaint();
      if (OnDraggingMark)
        OnDraggingMark(this, Index, Button, Shift, X, Y);
    }
    break;
  case cmeUp:
    // Called before Index is reset, so DraggedIndex() still gives the point inside the handler.
    if (Index != -1 && OnDraggedMark)
      OnDraggedMark(this, Index, Button, Shift, X, Y);
    Index = -1;
    break;
  }
}
