#pragma once
// Ready-made chart actions for a form's menus and tool bars: copy the
// chart to the clipboard as a bitmap, save it as a native chart file or a
// picture. An action bound to a chart (Chart) acts on that chart only; one
// without a chart acts on the first chart the action's owner holds. The
// action forgets a chart that is freed.
//
// Main thread only.
#include "platform/ActnList.h"

class TCustomChart;

class TCustomChartAction : public TCustomAction {
public:
  explicit TCustomChartAction(TComponent* AOwner);
  ~TCustomChartAction() override;
  String ClassName() const override;

  TCustomChart* Chart() const { return FChart; }
  void SetChart(TCustomChart* Value);

  // Any chart while Chart is nullptr; else Chart alone.
  bool HandlesTarget(TObject* Target) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TCustomChart* FChart = nullptr;
};

// Target as the chart an action acts on; raises EInvalidCast when Target
// is no chart.
TCustomChart& ActionTargetChart(TObject* Target);

class TChartAction : public TCustomChartAction {
public:
  using TCustomChartAction::TCustomChartAction;
  ~TChartAction() override;
  String ClassName() const override;
};

// "&Copy", hint "Copy to Clipboard": the whole chart as a bitmap.
class TChartActionCopy : public TChartAction {
public:
  explicit TChartActionCopy(TComponent* AOwner);
  ~TChartActionCopy() override;
  String ClassName() const override;
  // Raises EInvalidCast when Target is no chart.
  void ExecuteTarget(TObject* Target) override;
};

// "&Save...", hint "Save Chart": SaveChartDialog on the chart.
class TChartActionSave : public TChartAction {
public:
  explicit TChartActionSave(TComponent* AOwner);
  ~TChartActionSave() override;
  String ClassName() const override;
  // Raises EInvalidCast when Target is no chart.
  void ExecuteTarget(TObject* Target) override;
};

// Asks a file name (FilterFileDialogExecute) with the native chart file as
// the first filter entry and every registered picture format after it.
// Entry 1 writes the native file with all series data (the extension
// "zuz" added to a name without one); another entry writes the picture of
// the format that claims it, at the chart's size. Returns the chosen name,
// or the empty text when the user cancels (nothing is written then).
// Failures to write propagate.
String SaveChartDialog(TCustomChart* AChart);
