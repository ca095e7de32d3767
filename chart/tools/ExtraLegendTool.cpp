/*
 * Draws a second legend for the tool's series once the chart has finished its own drawing. The
 * legend is made lazily by MakeLegend, whether a caller asks for it or the first after-draw event
 * needs it, and the tool owns it from then on. Parent changes are passed on to a legend that
 * exists.
 */
#include "chart/tools/ExtraLegendTool.h"

#include "chart/canvas/MadePart.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

namespace {

[[maybe_unused]] const TClassInfo& ExtraLegendToolClass = PublishClass<TExtraLegendTool>(
    "TExtraLegendTool", "TZuzCustomToolSeries",
    {
        PropBool("Active", &TExtraLegendTool::Active, &TExtraLegendTool::SetActive, true),
        PropObj("Legend", &TExtraLegendTool::Legend, &TExtraLegendTool::SetLegend),
        PropObj("Series", &TExtraLegendTool::Series, &TExtraLegendTool::SetSeries),
    });

} // namespace

TExtraLegendTool::~TExtraLegendTool() = default;

String TExtraLegendTool::ClassName() const { return QStringLiteral("TExtraLegendTool"); }
String TExtraLegendTool::Description() const { return ZuzMsg_ExtraLegendTool; }
String TExtraLegendTool::LongDescription() const { return ZuzMsg_ExtraLegendDesc; }
String TExtraLegendTool::GetEditorClass() const { return QStringLiteral("TExtraLegendEditor"); }

std::unique_ptr<TChartLegend> TExtraLegendTool::MakeLegend() const
{
  auto L = std::make_unique<TChartLegend>(ParentChart());
  L->DefaultCustom = true;
  L->SetCustomPosition(true);
  L->SetLegendStyle(lsValues);
  return L;
}

TChartLegend* TExtraLegendTool::Legend()
{
  if (!FLegend)
    FLegend = MakeLegend();
  return FLegend.get();
}

void TExtraLegendTool::SetLegend(TChartLegend* Value)
{
  // Assigning the tool's own legend to itself changes nothing; a null goes on to AssignMadePart.
  if (Value && Value == FLegend.get())
    return;
  AssignMadePart(FLegend, Value, [this] { return MakeLegend(); });
}

void TExtraLegendTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomToolSeries::SetParentChart(Value);
  // A legend not made yet needs nothing here, as MakeLegend gives it the parent of that moment.
  if (FLegend)
    FLegend->SetParent(Value);
}

void TExtraLegendTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  Repaint();
}

void TExtraLegendTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  if (AEvent != cteAfterDraw || !ParentChart() || !Series())
    return;
  TChartLegend* L = Legend();
  // The series is handed over at every drawing, so SetSeries needs no more than a repaint.
  L->SetSeries(Series());
  if (L->Visible()) {
    L->CalcRect();
    L->DrawLegend();
  }
}
