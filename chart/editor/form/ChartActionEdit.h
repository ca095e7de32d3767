#pragma once
// The chart action that opens the chart editor on its chart: "&Edit...",
// hint "Edit Chart". The editor is modal, owned by nobody, and freed when
// it closes; every change made in it stays. Main thread only.
#include "chart/io/ChartActions.h"

class TChartActionEdit : public TChartAction {
public:
  explicit TChartActionEdit(TComponent* AOwner);
  ~TChartActionEdit() override;
  String ClassName() const override;
  // EditChart on the chart; raises EInvalidCast when Target is no chart.
  void ExecuteTarget(TObject* Target) override;
};
