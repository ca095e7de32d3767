#pragma once
// Measures how the chart repaints (TRepaintMonitor): frames per second with
// the total frame count, milliseconds per repaint, or memory in use, shown
// as the box's text and, optionally, as a small history line drawn inside
// the box. Times come from the multimedia clock (ZuzTickCount), memory
// from the allocator's statistics.
//
// Published besides the rectangle tool's: Interval (1000), Mode
// (rmFrames), ShowChart (True). Main thread only.
#include "chart/tools/RectangleTool.h"

#include <memory>

class TBitmap;
class TChart;

enum TRepaintMonitorMode : uint8_t { rmFrames, rmMsec, rmMemory, rmTotalMemory };

class TRepaintMonitor : public TRectangleTool {
public:
  explicit TRepaintMonitor(TComponent* AOwner);
  ~TRepaintMonitor() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // After the box is drawn with the previous text: counts the frame,
  // updates the text and history once an Interval has passed, and draws
  // the history picture.
  void ChartEvent(TChartToolEvent AEvent) override;

  int32_t Interval() const { return FInterval; }
  void SetInterval(int32_t Value) { FInterval = Value; }
  TRepaintMonitorMode Mode() const { return FMode; }
  // On change: the text afresh, the history cleared, repaint.
  void SetMode(TRepaintMonitorMode Value);
  // The inner chart exists and is visible.
  bool ShowChart() const;
  // True: the history shows and the box is 70 x 50 pixels; False: only
  // the text, in an auto-sized box.
  void SetShowChart(bool Value);

  // The hidden chart of the history (created on first need).
  TChart* GetChart();
  // The value of the mode; the text becomes FMonitorText.
  int64_t CalcText();
  const String& MonitorText() const { return FMonitorText; }
  int32_t TotalFrames() const { return FTotalFrames; }
  // The history picture drawn in the box; nullptr before the first one.
  TBitmap* HistoryBitmap() const { return IBitmap.get(); }

  // Allocated bytes when the monitor was made: the base of rmMemory.
  uint32_t IMemory = 0;

protected:
  String GetText() override;

private:
  void RebuildPicture(const TRect& Inner);

  int32_t FInterval = 1000;
  TRepaintMonitorMode FMode = rmFrames;
  std::unique_ptr<TChart> FChart;
  int32_t FTotalFrames = 0;
  int32_t FMonitor = 0;
  double FMonitorTime = 0;
  String FMonitorText;
  std::unique_ptr<TBitmap> IBitmap;
  double ILastMsec = 0;
  double ILastSecond = 0;
  int32_t IMsec = 0;
  int32_t ILastMonitor = 0;
};
