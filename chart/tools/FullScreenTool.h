#pragma once
// Two small tools. TClipSeriesTool keeps one series from painting outside
// the rectangle of its own axes. TFullScreenTool moves the whole chart
// onto a borderless form covering the desktop while it is active, and
// puts it back when deactivated, when the release key goes up on that
// form or when that form is closed.
//
// Published: TClipSeriesTool: Active, Series. TFullScreenTool: Active
// (False), ReleaseKey (27, Escape), OnReset. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Controls.h"

class TCustomForm;
class TForm;

class TClipSeriesTool : public TZuzCustomToolSeries {
public:
  using TZuzCustomToolSeries::TZuzCustomToolSeries;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override;
};

class TFullScreenTool : public TZuzCustomTool {
public:
  explicit TFullScreenTool(TComponent* AOwner);
  // Leaves full screen first.
  ~TFullScreenTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  // Enters (True) or leaves (False) full screen, unless the tool is being
  // designed or has no chart.
  void SetActive(bool Value) override;
  // The chart's former parent freed while the chart is away: the chart
  // then comes back to no parent.
  void Notification(TComponent* AComponent, TOperation Operation) override;

  uint16_t ReleaseKey() const { return FKey; }
  void SetReleaseKey(uint16_t Value) { FKey = Value; }
  int32_t ReleaseKeyInt() const { return FKey; }
  void SetReleaseKeyInt(int32_t Value) { FKey = static_cast<uint16_t>(Value); }
  // The full-screen form while the chart lies on it; nullptr otherwise.
  TCustomForm* FullScreenForm() const;

  TNotifyEvent OnReset;

private:
  void EnterFullScreen();
  void LeaveFullScreen();
  void FormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  uint16_t FKey = 27;
  TAlign OldAlign = alNone;
  TWinControl* OldParent = nullptr;
  TRect OldRChart;
  bool IFreeForm = true;
};
