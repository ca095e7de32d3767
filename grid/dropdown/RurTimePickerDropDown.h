#pragma once
// TRurTimePickerDropDown: a time edit ("hh:mm:ss", or "hh:mm" without
// seconds, joined by the time separator) whose drop-down shows the
// analogue clock, optionally above a time field. Up and Down step the
// field under the caret, wrapping round; the clock and the time field set
// the time while the window is open; closing keeps the clock's time,
// cancelling brings back the text and the time from before. The edit mask
// takes two digits per field (the first of the hour optional) and keeps the
// separators; typed text that is no time of day is replaced by the current
// time when the focus leaves the edit. A typed time past the day (the fields
// admit 99:99:99) raises the encoding error and the last valid time stands;
// a text that is no time raises the conversion error where it is read as a
// time (DoExit, the drop-down). Main thread only.
#include "grid/dropdown/RurDropDown.h"
#include "grid/dropdown/RurWatch.h"

#include <memory>

class TDateTimePicker;
class TPanel;

class TRurTimePickerDropDown : public TRurCustomDropDown {
public:
  explicit TRurTimePickerDropDown(TComponent* AOwner);
  ~TRurTimePickerDropDown() override;
  String ClassName() const override;

  TDateTime Time() const { return FTime; }
  // Writes the text; raises no event.
  void SetTime(TDateTime Value);
  // One component of the time (out of range or unchanged: nothing), then
  // OnTimeChange.
  void SetHour(int32_t Value);
  void SetMinute(int32_t Value);
  void SetSecond(int32_t Value);
  bool ShowSeconds() const { return FShowSeconds; }
  void SetShowSeconds(bool Value);
  bool ShowTimePicker() const { return FShowTimePicker; }
  void SetShowTimePicker(bool Value) { FShowTimePicker = Value; }
  TWatchAppearance* WatchAppearance() const { return FWatchAppearance.get(); }
  void SetWatchAppearance(TWatchAppearance* Value);
  TWatchSettings* WatchSettings() const { return FWatchSettings.get(); }
  void SetWatchSettings(TWatchSettings* Value);
  bool ShowWatchAMPM() const { return FShowWatchAMPM; }
  void SetShowWatchAMPM(bool Value) { FShowWatchAMPM = Value; }
  bool ShowWatchNumbers() const { return FShowWatchNumbers; }
  void SetShowWatchNumbers(bool Value) { FShowWatchNumbers = Value; }
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value) { FAnimation = Value; }
  int32_t AnimationFactor() const { return FAnimationFactor; }
  void SetAnimationFactor(int32_t Value) { FAnimationFactor = Value; }
  int32_t Resolution() const { return FResolution; }
  // Values above 30 are ignored.
  void SetResolutions(int32_t Value);
  bool IsResolutionStored() const { return FResolution <= 30; }
  TRurWatch* Watch() const { return FRurWatch; }
  TDateTimePicker* TimeField() const { return FDateTimePicker; }
  String GetFormattedTimeString(int32_t H, int32_t M, int32_t S) const;

  // A text installs the edit mask first, an empty text removes it.
  void SetText(const String& Value) override;
  // Empty while the mask holds no digit.
  String GetText() const override;
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoHideDropDown(bool Cancel) override;
  void OnHideDropDown() override;
  void OnDestroyDropDownForm() override;
  void SetComponentStyle(TZURStyle AStyle) override;
  void OnDropDownFormKeyDown(uint16_t& Key, TShiftState Shift) override;
  void OnDropDownFormKeyUp(uint16_t& Key, TShiftState Shift) override;
  void OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift) override;
  void OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift) override;
  // The edit's key-down and change handling and its exit; public for the
  // grid's editor.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void Change() override;
  void DoExit() override;
  // As the focus leaves the edit: Validate.
  void ValidateEdit() override;

  TNotifyEvent OnTimeChange;

private:
  void OnRurWatchChange(TObject* Sender);
  void OnDateTimePickerChange(TObject* Sender);
  // The text as a time of day: midnight for an empty text; one that is no
  // time raises the conversion error.
  TDateTime TextTime() const;
  bool IsValidText(const String& S) const;
  // Writes the text internally (no change handling); with Yes through the
  // control's own setter, which puts the mask as the text needs it.
  enum class TMaskFollows { No, Yes };
  void WriteInternal(const String& S, TMaskFollows Mask = TMaskFollows::No);
  // The mask of the time text, with or without seconds, or none; set
  // internally (no change handling).
  void InitEditMask();
  void SetMaskInternal(const String& Mask);
  // The masked edit's check as the focus leaves the edit: a text that is no
  // time becomes the current time in the run-time's time format.
  void Validate();
  bool WindowKeyPassed(uint16_t Key, TShiftState Shift) const;

  TDateTime FTime = 0;
  bool FShowSeconds = true;
  TRurWatch* FRurWatch = nullptr;             // a component of the edit
  TPanel* FPanelCtrl = nullptr;               // a component of the edit
  TDateTimePicker* FDateTimePicker = nullptr; // a component of the edit
  bool FShowTimePicker = false;
  std::unique_ptr<TWatchAppearance> FWatchAppearance;
  std::unique_ptr<TWatchSettings> FWatchSettings;
  bool FShowWatchAMPM = true;
  bool FShowWatchNumbers = true;
  bool FAnimation = true;
  int32_t FAnimationFactor = 10;
  int32_t FResolution = 0;
  bool FInternalCall = false;
};
