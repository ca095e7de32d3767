/*
 * Turns mouse events into changes of a Gantt bar's start and end values. A press picks a bar and
 * the part of it that is held, each move adds the pointer's shift since the previous step, and the
 * release lets go. FBar carries the state between events: at -1 a move only adjusts the cursor,
 * otherwise it edits that bar.
 */
#include "chart/tools/GanttTool.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/GanttSeries.h"
#include "platform/Published.h"

#include <cstdlib>

namespace {

[[maybe_unused]] const TClassInfo& GanttToolClass = PublishClass<TGanttTool>(
    "TGanttTool", "TZuzCustomToolSeries",
    {
        PropBool("AllowDrag", &TGanttTool::AllowDrag, &TGanttTool::SetAllowDrag, true),
        PropBool("AllowResize", &TGanttTool::AllowResize, &TGanttTool::SetAllowResize, true),
        PropInt("CursorDrag", &TGanttTool::CursorDrag, &TGanttTool::SetCursorDrag, crHandPoint),
        PropInt("CursorResize", &TGanttTool::CursorResize, &TGanttTool::SetCursorResize, crSizeWE),
        PropInt("MinPixels", &TGanttTool::MinPixels, &TGanttTool::SetMinPixels, 5),
        PropObj("Series", &TGanttTool::Series, &TGanttTool::SetSeries),
        PropEvent("OnDragBar", &TGanttTool::OnDragBar),
        PropEvent("OnResizeBar", &TGanttTool::OnResizeBar),
    });

} // namespace

TGanttTool::TGanttTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner) {}

String TGanttTool::ClassName() const { return QStringLiteral("TGanttTool"); }
String TGanttTool::Description() const { return ZuzMsg_GanttTool; }
String TGanttTool::LongDescription() const { return ZuzMsg_GanttToolDesc; }
String TGanttTool::GetEditorClass() const { return QStringLiteral("TGanttToolEditor"); }

// The bar held is an index into the series: with another series, or none,
// no bar is held (a later move must not shift a bar nobody pressed).
void TGanttTool::LetGoOfWhatIsHeld() { FBar = -1; }

TGanttSeries* TGanttTool::Gantt() const { return dynamic_cast<TGanttSeries*>(Series()); }

int32_t TGanttTool::ClickedEdge(int32_t X, int32_t Y, TGanttToolBarPart& Part) const
{
  TGanttSeries* G = Gantt();
  if (!G)
    return -1;
  // Half the bar height on either side of the row, limits included: a height of 20 at row 100
  // accepts Y from 90 to 110.
  const int32_t H = G->Pointer()->VertSize() / 2;
  for (int32_t I = 0; I < G->Count(); ++I) {
    const int32_t Row = G->CalcYPos(I);
    if (Y < Row - H || Y > Row + H)
      continue;
    const int32_t S = G->CalcXPosValue(G->StartValues()->Value[I]);
    const int32_t E = G->CalcXPosValue(G->EndValues()->Value[I]);
    // The distance must be strictly smaller: with 5 and an edge at 50, X from 46 to 54 counts. The
    // start is tested first, so on a very short bar it wins where both edges are in reach. Part is
    // left unset when nothing is found.
    if (std::abs(X - S) < FMinPixels) {
      Part = pbStart;
      return I;
    }
    if (std::abs(X - E) < FMinPixels) {
      Part = pbEnd;
      return I;
    }
  }
  return -1;
}

void TGanttTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TGanttSeries* G = Gantt();
  if (!G || !ParentChart())
    return;
  TChartAxis* HorizAxis = G->GetHorizAxis();
  switch (AEvent) {
  case cmeDown: {
    FBar = -1;
    // Kept in axis units, not pixels, so that the shift can be added straight to the bar's values.
    FXOriginal = HorizAxis->CalcPosPoint(X);
    if (FAllowResize)
      FBar = ClickedEdge(X, Y, FBarPart);
    // The whole bar is tried only when no edge was caught, since a point near an edge may also lie
    // on the bar.
    if (FBar == -1 && FAllowDrag) {
      FBar = G->Clicked(X, Y);
      if (FBar != -1)
        FBarPart = pbAll;
    }
    break;
  }
  case cmeMove:
    if (FBar == -1) {
      TGanttToolBarPart Part;
      if (FAllowResize && ClickedEdge(X, Y, Part) != -1) {
        ParentChart()->SetCursor(FCursorResize);
        ParentChart()->SetCancelMouse(true);
      }
      if (FAllowDrag && G->Clicked(X, Y) != -1) {
        ParentChart()->SetCursor(FCursorDrag);
        ParentChart()->SetCancelMouse(true);
      }
    } else if (FBar < G->Count()) {
      // Shift since the last step: from 10 to 12.5 gives 2.5, and a bar from 20 to 30 held as a
      // whole becomes 22.5 to 32.5.
      const double D = HorizAxis->CalcPosPoint(X) - FXOriginal;
      // Written straight into the lists, as a drag step is no data edit.
      double& Start = G->StartValues()->Value[FBar];
      double& End = G->EndValues()->Value[FBar];
      switch (FBarPart) {
      case pbStart:
        Start += D;
        // The moving edge stops at the fixed one: a start of 29 moved by 3 passes the end at 30
        // and is set to 30, a bar of zero length.
        if (End < Start)
          Start = End;
        break;
      case pbAll:
        Start += D;
        End += D;
        break;
      case pbEnd:
        End += D;
        if (Start > End)
          End = Start;
        break;
      }
      // Writing into the lists directly bypasses their bookkeeping, so the statistics are renewed
      // before handlers and repaint use them.
      G->StartValues()->RecalcStats();
      G->EndValues()->RecalcStats();
      if (FBarPart == pbAll) {
        if (OnDragBar)
          OnDragBar(this, FBar);
      } else if (OnResizeBar)
        OnResizeBar(this, FBar, FBarPart);
      // Worked out again after the events, so that if a handler changed the axis scale the next
      // step starts from the value now under the pointer.
      FXOriginal = HorizAxis->CalcPosPoint(X);
      G->Repaint();
    }
    break;
  case cmeUp:
    FBar = -1;
    break;
  }
}
