#include "chart/tools/SurfaceNearestTool.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

namespace {

using TSNT = TSurfaceNearestTool;

[[maybe_unused]] const TClassInfo& SurfaceNearestToolClass =
    PublishClass<TSNT>("TSurfaceNearestTool", "TZuzCustomToolSeries",
                       {
                           PropColor("CellColor", &TSNT::CellColor, &TSNT::SetCellColor, clRed),
                           PropColor("ColumnColor", &TSNT::ColumnColor, &TSNT::SetColumnColor, clGreen),
                           PropColor("RowColor", &TSNT::RowColor, &TSNT::SetRowColor, clBlue),
                           PropObj("Series", &TSNT::Series, &TSNT::SetSeries),
                           PropEvent("OnSelectCell", &TSNT::OnSelectCell),
                       });

} // namespace

TSurfaceNearestTool::TSurfaceNearestTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner) {}

String TSurfaceNearestTool::ClassName() const { return QStringLiteral("TSurfaceNearestTool"); }
String TSurfaceNearestTool::Description() const { return ZuzMsg_SurfaceNearestTool; }
String TSurfaceNearestTool::LongDescription() const { return ZuzMsg_SurfaceNearestDesc; }
String TSurfaceNearestTool::GetEditorClass() const { return QStringLiteral("TSurfaceNearest"); }

void TSurfaceNearestTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(dynamic_cast<TSurfaceSeries*>(Value));
}

// The selected cell is an index into the old series: kept, it would make
// the same cell of the new one look selected already, and the mouse over it
// would change nothing.
void TSurfaceNearestTool::LetGoOfWhatIsHeld() { SelectedCell = -1; }

void TSurfaceNearestTool::GetRowCol(double& Row, double& Col)
{
  Row = -1;
  Col = -1;
  auto* S = dynamic_cast<TSurfaceSeries*>(Series());
  // A cell chosen before points were deleted is no longer there.
  if (!S || SelectedCell < 0 || SelectedCell >= S->Count())
    return;
  const TCellsOrientation O = S->CellsOrientation();
  Row = (*S->XValues())[SelectedCell];
  if (O.IncX == 1)
    Row -= 1;
  Col = (*S->ZValues())[SelectedCell] - 1;
  if (O.IncZ == -1)
    Col += 1;
}

void TSurfaceNearestTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton, TShiftState, int32_t X, int32_t Y)
{
  auto* S = dynamic_cast<TSurfaceSeries*>(Series());
  if (AEvent != cmeMove || !S)
    return;
  const int32_t Cell = S->ClickedCell(X, Y);
  if (Cell == SelectedCell)
    return;
  SelectedCell = Cell;
  TCustomAxisPanel* Chart = ParentChart() ? ParentChart() : S->ParentChart();
  {
    // Each recoloured point would repaint the chart on its own; afterwards
    // the chart repaints on its own again, whatever it did before.
    if (Chart)
      Chart->SetAutoRepaint(false);
    const auto Repaint = qScopeGuard([&] {
      if (Chart)
        Chart->SetAutoRepaint(true);
    });
    if (Cell == -1) {
      for (int32_t I = 0; I < S->Count(); ++I)
        S->SetValueColor(I, clDefault);
    } else {
      double Row = 0, Col = 0;
      GetRowCol(Row, Col);
      Col += 1;
      const TChartValueList& XList = *S->XValues();
      const TChartValueList& ZList = *S->ZValues();
      for (int32_t I = 0; I < S->Count(); ++I) {
        const bool InRow = XList[I] == Row;
        const bool InColumn = ZList[I] == Col;
        S->SetValueColor(I, InRow && InColumn ? FCellColor : InRow ? FRowColor : InColumn ? FColumnColor : clDefault);
      }
    }
  }
  if (Chart)
    Chart->Invalidate();
  if (OnSelectCell)
    OnSelectCell(this);
}
