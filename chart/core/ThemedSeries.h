#pragma once
// A series kind that only carries formatting: a theme chart holds one as
// the template for the series kinds it has no template of its own for
// (TCustomAxisPanel::ApplyThemeSeries). It draws like a plain series.
#include "chart/core/ChartSeries.h"

class TThemedSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  String ClassName() const override;
};
