#pragma once
// A scroll bar on the chart legend (TLegendScrollBar): it scrolls the
// legend items or, on a paged chart, the pages. While active and shown it
// widens the legend by Size + 1 pixels to make room for itself.
//
// Published: the scroll bar's. Main thread only.
#include "chart/tools/ZuzScrollBar.h"

class TCustomChartLegend;

class TLegendScrollBar : public TZuzScrollBar {
public:
  explicit TLegendScrollBar(TComponent* AOwner);
  // Releases the legend's size calculation first.
  ~TLegendScrollBar() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  int32_t CurrentCount() override;
  int32_t DeltaMain() override;
  int32_t GetPosition() override;
  // The legend's first item, or the page; no OnSetPosition.
  void SetPosition(int32_t Value) override;
  bool ShouldDraw(TRect& ARect) override;
  int32_t TotalCount() override;

  // The legend as last seen by ShouldDraw.
  TCustomChartLegend* L = nullptr;

private:
  bool HasPaging() const;
  void Hook(TCustomAxisPanel* Chart);
  void Unhook();
  TCustomChartLegend* IHooked = nullptr;
};
