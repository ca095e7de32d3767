#pragma once
// A scroll bar beside an axis (TAxisScrollBarTool): the data range of the
// axis' series is divided into Max (1000) units; the thumb shows the
// axis' visible range within it, paging and dragging the thumb scroll the
// axis, dragging a thumb end zooms it. A series bound to both axes of the
// orientation moves the paired axis too. While active the tool keeps
// Size + Margin pixels free beside the axis.
//
// Published besides the scroll bar's: AllowResize (True), Margin (5); the
// axis as "AxisID" (its index in the chart's axes). Main thread only.
#include "chart/tools/ZuzScrollBar.h"

class TChartAxis;

class TAxisScrollBarTool : public TZuzScrollBar {
public:
  explicit TAxisScrollBarTool(TComponent* AOwner);
  ~TAxisScrollBarTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void DefineProperties(TFiler* Filer) override;
  // Axis and Margin, then the scroll bar's settings.
  void Assign(TPersistent* Source) override;
  void SetActive(bool Value) override;
  // Without an axis the tool takes the new chart's bottom axis.
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  // The bar on a freed axis stays in its chart, without an axis: it is not
  // drawn and scrolls nothing.
  void ForgetAxis(const TChartAxis* Gone) override;

  int32_t CurrentCount() override;
  void InflateThumbLength(bool AtEnd, double Delta) override;
  void SetPosition(int32_t Value) override;
  void SetSize(int32_t Value) override;
  bool ShouldDraw(TRect& ARect) override;

  TChartAxis* Axis() const { return FAxis; }
  void SetAxis(TChartAxis* Value);
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value);
  // The position taken from the axis' visible range.
  void Reposition();
  // Range: Axis' visible span; DMin, DMax: the data range of its chart's
  // series on it. False without an axis on a chart.
  static bool GetAxisLimits(TChartAxis* Axis, double& Range, double& DMin, double& DMax);

private:
  bool GetAxisLimits(double& Range, double& DMin, double& DMax) { return GetAxisLimits(FAxis, Range, DMin, DMax); }
  void ApplyMinMax(double NewMin, double NewMax);
  void PrepareMargin();
  // The axis gives back its room unless another bar still uses it.
  void ReleaseAxis();

  TChartAxis* FAxis = nullptr;
  int32_t FMargin = 5;
};
