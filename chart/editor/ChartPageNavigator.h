#pragma once
// A navigator bar that pages a chart whose points are split into pages:
// first, prior, next and last page, enabled by the current page; it
// follows the chart's page changes and data changes, and prints a range
// of pages (without asking when there is one page). Main thread only.
#include "chart/editor/ZuzNavigator.h"

class TCustomAxisPanel;

class TChartPageNavigator : public TCustomZuzNavigator {
public:
  explicit TChartPageNavigator(TComponent* AOwner);
  ~TChartPageNavigator() override;
  String ClassName() const override;

  TCustomAxisPanel* Chart() const;
  void SetChart(TCustomAxisPanel* Value);
  // Only an axis panel is taken; anything else leaves the bar without one.
  void SetPanel(TCustomZuzPanel* Value) override;
  void BtnClick(TZuzNavigateBtn Index) override;
  void EnableButtons() override;
  int32_t PageCount() override;
  void Print() override;

protected:
  void DoZuzEvent(TZuzEvent* Event) override;
};
