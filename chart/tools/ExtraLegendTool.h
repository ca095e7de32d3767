#pragma once
// A second chart legend that lists the values of one series, at a place of
// its own (TExtraLegendTool); drawn after everything else.
//
// Published: Active, Legend, Series. Main thread only.
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TChartLegend;

class TExtraLegendTool : public TZuzCustomToolSeries {
public:
  using TZuzCustomToolSeries::TZuzCustomToolSeries;
  ~TExtraLegendTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void SetSeries(TChartSeries* Value) override;

  // Made on first use: custom position, listing values.
  TChartLegend* Legend();
  TChartLegend* LegendIfAny() const { return FLegend.get(); }
  // Copies Value into the tool's own legend; nil gives it a new legend's
  // settings.
  void SetLegend(TChartLegend* Value);

private:
  std::unique_ptr<TChartLegend> MakeLegend() const;
  std::unique_ptr<TChartLegend> FLegend;
};
