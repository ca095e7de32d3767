#pragma once
// The equalizer: gradient-filled bars without outline, like an audio
// level display, with a thin peak marker above each bar holding the
// highest level reached. The markers are a companion point series in the
// same chart, hidden from the legend, the editor and chart files.
// Optionally the peaks fall back: a timer repaints every DegradeInterval
// milliseconds and each drawing lowers every peak by DownStep, never
// below its bar. Changing the number of bars rebuilds the peaks from the
// current values.
//
// Published (default): DegradeHigh (False), DegradeInterval (always
// stored; 500 when made), DownStep (0), HighMarker (read only), and the bar series'. Main thread
// only; the timer fires through the main thread's event loop.
#include "chart/series/BarSeries.h"

class TPointSeries;
class TTimer;

class TEqualizerSeries : public TBarSeries {
public:
  explicit TEqualizerSeries(TComponent* AOwner);
  ~TEqualizerSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // Also: no z-order of its own for the chart; an automatic legend lists
  // values (not while read from a chart file, which carries the chart).
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DoAfterDrawValues() override;
  // The bar preparation, a 2D chart, marker width from bar 0 (when there
  // is one), then the peaks.
  void DoBeforeDrawValues() override;
  bool DrawSeriesForward(int32_t ValueIndex) const override;
  void PrepareForGallery() override;

  // Made on first use.
  TPointSeries* GetHiMarkers();
  TPointSeries* HighMarker() { return GetHiMarkers(); }
  static void HideSeries(TChartSeries* Series);
  // The peaks for the bars' current values (before every drawing).
  void SetHighMarkers();

  bool GetDegradeHigh() const { return FApplyDegradation; }
  void SetDegradeHigh(bool Value);
  int32_t GetDegradeInterval() const { return FDegradeInterval; }
  void SetDegradeInterval(int32_t Value);
  double DownStep() const { return FDownStep; }
  void SetDownStep(double Value) { FDownStep = Value; }
  TTimer* Timer() const { return ITimer; }
  void TimerEvent(TObject* Sender);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TPointSeries* FHiMarkers = nullptr;
  int32_t FDegradeInterval = 500;
  double FDownStep = 0;
  bool FApplyDegradation = false;
  int32_t FLastPointCount = 0;
  // Mutable: the chart asks DrawSeriesForward, a const question, and the
  // answer re-arms the extra redraw.
  mutable bool FHasPainted = false;
  TTimer* ITimer = nullptr;
};
