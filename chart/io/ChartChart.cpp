/*
 * Publishes two chart classes that add nothing to TChart but their own class names;
 * InitializeChartFiles later registers both through their class info.
 */
#include "chart/io/ChartChart.h"

#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& ChartChartClass = PublishClass<TChartChart>("TChartChart", "TChart");
// The second name repeats the C++ base class, here TChartChart rather than TChart.
[[maybe_unused]] const TClassInfo& ODBCChartClass = PublishClass<TODBCChart>("TODBCChart", "TChartChart");
} // namespace

TChartChart::TChartChart(TComponent* AOwner) : TChart(AOwner) {}

String TChartChart::ClassName() const { return QStringLiteral("TChartChart"); }

TODBCChart::TODBCChart(TComponent* AOwner) : TChartChart(AOwner) {}

String TODBCChart::ClassName() const { return QStringLiteral("TODBCChart"); }
