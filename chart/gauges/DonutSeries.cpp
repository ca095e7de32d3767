/*
 * Publishes the donut series and keeps its hole percentage, which starts at 50 and is above zero
 * again after a format has been copied.
 */
#include "chart/gauges/DonutSeries.h"

#include "platform/ClassRegistry.h"
#include "platform/Published.h"

namespace {
using DS = TDonutSeries;
[[maybe_unused]] const TClassInfo& DonutSeriesClass = PublishClass<DS>(
    "TDonutSeries", "TPieSeries", {PropInt("DonutPercent", &DS::DonutPercent, &DS::SetDonutPercent, 50)});
} // namespace

TDonutSeries::TDonutSeries(TComponent* AOwner) : TPieSeries(AOwner) { SetDonutPercent(50); }

String TDonutSeries::ClassName() const { return QStringLiteral("TDonutSeries"); }

String TDonutSeries::GetEditorClass() const { return QStringLiteral("TDonutSeriesEditor"); }

void TDonutSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TDonutSeries*>(Source))
    SetDonutPercent(S->DonutPercent());
  TPieSeries::AssignFormatting(Source);
  // The check comes last, as a hole of 0 may come with the copied donut.
  if (DonutPercent() <= 0)
    SetDonutPercent(50);
}
