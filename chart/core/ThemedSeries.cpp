/*
 * Registers the class under TChartSeries without adding any properties, and returns its class
 * name.
 */
#include "chart/core/ThemedSeries.h"

#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& ThemedSeriesClass = PublishClass<TThemedSeries>("TThemedSeries", "TChartSeries");
} // namespace

String TThemedSeries::ClassName() const { return QStringLiteral("TThemedSeries"); }
