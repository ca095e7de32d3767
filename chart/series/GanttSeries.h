#pragma once
// The Gantt series: one horizontal bar per task, from its start to its end
// along the horizontal axis on the row given by its vertical value; a task
// may be joined to the task that follows it (NextTask) by a connecting line
// ending in an arrow head (Callout) at the next task's start. It is a point
// series whose pointer is stretched from start to end.
//
// Published besides the point series' (default): Callout, ColorEachPoint
// (True), ConnectingPen (the line pen), EndValues, NextTask, StartValues
// (the X list). Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/series/PointSeries.h"

#include <memory>

class TMarksCallout;

class TGanttSeries : public TPointSeries {
public:
  // Horizontal, a colour per task, rectangle bars, lines not clickable.
  explicit TGanttSeries(TComponent* AOwner);
  ~TGanttSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // The connecting pen and callout of another Gantt series (a source
  // without callout frees this one's), then the inherited formatting.
  void AssignFormatting(TChartSeries* Source) override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // Every new task starts without a next task (-1), except the tasks a
  // chart file brings with their own.
  int32_t AddXY(double AXValue, double AYValue, const String& ALabel = String(), TColor AColor = clDefault) override;
  using TPointSeries::AddXY;
  int32_t AddGanttColor(double AStart, double AEnd, double AY, const String& AXLabel, TColor AColor);
  int32_t AddGantt(double AStart, double AEnd, double AY, const String& AXLabel = String());

  // The largest of the starts and the ends.
  double MaxXValue() const override;
  // The inherited margins, each grown by the bar's half height.
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  // Within the bar from start to end (both pixels included) and less than
  // the bar's half height from its row.
  bool ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P) override;
  // The mark sits over the middle of the bar.
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  void DrawValue(int32_t ValueIndex) override;
  void ReadData(TStream& Stream) override;
  // A next-task link names a point by its index: when two points change
  // places (a sort by start, as after the sample tasks are in), the links
  // to them change with them, or a connector would join the wrong bars.
  void SwapValueIndex(int32_t A, int32_t B) override;

  // At most min(NumValues, 11..30) tasks over the coming days, each
  // following an earlier one that ends before it starts.
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  // Made on first read: a hidden right-pointing triangle without a line.
  TMarksCallout* Callout();
  TMarksCallout* CalloutIfAny() const { return FCallout.get(); }
  // Copies Value (made when needed); nullptr drops the callout: the series
  // draws and streams as one without, until it is read again.
  void SetCallout(TMarksCallout* Value);
  bool IsCalloutStored() const { return static_cast<bool>(FCallout); }
  TZuzPen* ConnectingPen() const { return Pen(); }
  void SetConnectingPen(TZuzPen* Value) { SetPen(Value); }
  TChartValueList* StartValues() const { return XValues(); }
  void SetStartValues(TChartValueList* Value) { SetXValues(Value); }
  TChartValueList* EndValues() const { return FEndValues; }
  void SetEndValues(TChartValueList* Value);
  TChartValueList* NextTask() const { return FNextTask; }
  void SetNextTask(TChartValueList* Value);

private:
  std::unique_ptr<TMarksCallout> MakeCallout();
  TDroppablePart<TMarksCallout> FCallout;
  TChartValueList* FEndValues;
  TChartValueList* FNextTask;
  bool IReadingData = false;
};

// Registers the Gantt series in the gallery (standard page).
void RegisterZuzGanttSeries();
