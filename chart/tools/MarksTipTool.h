#pragma once
// The mark text of the series point under the mouse as a tip
// (TMarksTipTool): the application's hint window, or a text shape drawn on
// the chart, shown when the mouse moves over a point or is pressed on one
// and hidden after a delay or when the mouse is over no point.
//
// Published: Active, Brush (its colour: the hint colour unless clDefault),
// Font (the Format's), Format (hidden text shape), HideDelay (2500),
// MouseAction (mtmMove), MouseDelay (500), Series, Style
// (smsLabelOrValue), SystemHints (True), OnCancelHint, OnGetText.
// Main thread only; the hide timer fires there.
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/tools/ZuzTools.h"

#include <memory>

class ICanvasToolTips;
class TTextShape;
class TTimer;
class TZuzFont;

enum TMarkToolMouseAction : uint8_t { mtmMove, mtmClick };

class TMarksTipTool : public TZuzCustomToolSeries {
public:
  explicit TMarksTipTool(TComponent* AOwner);
  ~TMarksTipTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Format, MouseAction and Style from another marks tip tool, then the
  // series and element.
  void Assign(TPersistent* Source) override;
  // Hides the tip when the tool becomes inactive.
  void SetActive(bool Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The series' chart when a series is set, else the tool's own.
  TCustomAxisPanel* Chart() const;
  // OnCancelHint, then the hint cleared (system hints) or the shape hidden.
  void HideHint();

  TTextShape* Format() const { return FFormat.get(); }
  void SetFormat(TTextShape* Value);
  TZuzFont* Font() const;
  void SetFont(TZuzFont* Value);
  TMarkToolMouseAction MouseAction() const { return FMouseAction; }
  // Hides the tip.
  void SetMouseAction(TMarkToolMouseAction Value);
  TSeriesMarksStyle Style() const { return FStyle; }
  void SetStyle(TSeriesMarksStyle Value) { FStyle = Value; }
  bool SystemHints() const { return FSystemHints; }
  void SetSystemHints(bool Value) { FSystemHints = Value; }
  // The application's hint pauses while SystemHints is on, else the tool's.
  int32_t HideDelay() const;
  void SetHideDelay(int32_t Value);
  int32_t MouseDelay() const;
  void SetMouseDelay(int32_t Value);
  // Created at the first tip drawn as a shape.
  TTimer* HideTimer() const { return ITimer.get(); }

  TMarksTipGetText OnGetText;
  TNotifyEvent OnCancelHint;

private:
  void ShowTip(TChartSeries* S, int32_t Index, int32_t X, int32_t Y);
  // Every visible point of S but the last gets its mark text as a tool tip
  // on a canvas that keeps them.
  void AddToolTips(TChartSeries* S, ICanvasToolTips* Tips);

  std::unique_ptr<TTextShape> FFormat;
  TMarkToolMouseAction FMouseAction = mtmMove;
  TSeriesMarksStyle FStyle = smsLabelOrValue;
  bool FSystemHints = true;
  int32_t FHideDelay = 2500;
  int32_t FMouseDelay = 0;
  std::unique_ptr<TTimer> ITimer;
};
