#pragma once
// TRurDateTimePicker: a date, a time, or a date and a time in one control.
// For dkDateTime a second picker for the time of day (the time part) sits
// inside the control at its right end; the value read back joins the date
// of the date part with the time of the time part.
//
// Besides: a caption label beside the control (LabelCaption, placed by
// LabelPosition and LabelMargin), a null date shown with NullDateFormat
// (entering the control shows today; leaving it unchanged brings the null
// date back), time limits MinTime..MaxTime (inactive while equal), and
// auto-tab from field to field while digits are typed. A typed string
// (the platform's free-text entry) that does not convert is refused and
// the value kept, unless OnUserInput takes it.
//
// Main thread only.
#include "grid/base/LabelPosition.h"
#include "grid/edit/ZogDateTimePicker.h"

class TFont;
class TLabel;

enum TRurDateTimeKind : uint8_t { dkDate, dkTime, dkDateTime };

using TUserInputEvent =
    std::function<void(TObject* Sender, const String& UserString, TDateTime& DateAndTime, bool& AllowChange)>;

class TRurDateTimePicker : public TCustomDateTimePicker {
public:
  explicit TRurDateTimePicker(TComponent* AOwner);
  ~TRurDateTimePicker() override;
  String ClassName() const override;

  bool IsInnerCtrl() const override { return false; }
  // The label follows the picker to its parent and its place.
  void SetParent(TWinControl* AParent) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void ShiftFocus() override;
  void SetAutoTab(bool Value) override;
  void SetAutoTabToNext(bool Value) override;
  void SetBorderStyle(TBorderStyle Value) override;
  void Loaded() override;
  // TabStop, passed on to the time part.
  void SetTabStopEx(bool Value);

  TRurDateTimeKind Kind() const { return FKind; }
  void SetKind(TRurDateTimeKind Value);
  // The time part; nullptr unless the kind is dkDateTime.
  TCustomDateTimePicker* TimePicker() const { return FTimePicker; }

  // ---- The value.
  TDateTime GetDateTimeEx();
  virtual void SetDateTimeEx(TDateTime Value);
  TDateTime GetDateEx() { return static_cast<double>(static_cast<int64_t>(GetDateTimeEx())); }
  // Keeps the time of day.
  void SetDateEx(TDateTime Value);
  TDateTime GetTimeEx() const;
  // Only while the date part is not 0.
  void SetTimeEx(TDateTime Value);
  String GetFormatEx() const { return Format(); }
  void SetFormatEx(const String& Value);
  const String& TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(const String& Value);

  // ---- Null date and time limits.
  const String& NullDateFormat() const { return FNullDateFormat; }
  void SetNullDateFormat(const String& Value);
  TDateTime NullDateDate() const { return FNullDateDate; }
  void SetNullDateDate(TDateTime Value);
  bool NullDateIsToday() const { return FNullDateIsToday; }
  void SetNullDateIsToday(bool Value) { FNullDateIsToday = Value; }
  TDateTime MinTime() const { return FMinTime; }
  void SetMinTime(TDateTime Value) { FMinTime = Value; }
  TDateTime MaxTime() const { return FMaxTime; }
  void SetMaxTime(TDateTime Value) { FMaxTime = Value; }

  // ---- The label.
  String LabelCaption() const;
  void SetLabelCaption(const String& Value);
  TLabel* Label() const { return FLabel; }
  TFont* LabelFont() const { return FLabelFont.get(); }
  void SetLabelFont(const TFont* Value);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition Value);
  int32_t LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int32_t Value);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool Value);
  bool FocusLabel() const { return FFocusLabel; }
  void SetFocusLabel(bool Value) { FFocusLabel = Value; }
  bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool Value);
  void UpdateLabel();
  void UpdateLabelPos();

  // "1.3.2.2"; writing it is ignored.
  String Version() const;
  void SetVersion(const String&) {}

  TNotifyEvent OnTimeChange;
  TNotifyEvent OnCheckClick;
  TNotifyEvent OnLabelClick;
  TNotifyEvent OnLabelDblClick;
  TUserInputEvent OnUserInput;

protected:
  void KeyPress(char16_t& Key) override;
  // With grid tab handling: Tab in the date part goes to the time part,
  // Shift+Tab in the time part back to the date part.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void Change() override;
  void DoEnter() override;
  void DoExit() override;
  void UserString(const String& S, TDateTime& Value, bool& Valid) override;
  void CheckChanged() override;
  void CheckSet() override;
  void EnabledChanged() override;
  void VisibleChanged() override;
  void CreateWnd() override;
  void Paint() override;
  void FontChanged() override;
  void ColorChanged() override;
  void ChangeScale(int32_t M, int32_t D, bool IsDpiChange) override;

  virtual void DoCheckClicked();
  virtual void TimePickerChanged();
  // A click in the time part is a click on the picker.
  virtual void TimePickerClicked();
  virtual void TimePickerKeyPress(char16_t& Key);
  // The time part lost the focus.
  virtual void TimePickerExit();
  void SetDateTimeInt(TDateTime Value);
  void CheckAndActivateFormat();
  void ResetToOriginalDateFormat();
  void CreateTimePicker();
  void UpdateTimePicker();

private:
  void OnTimePickerChanged();
  void CreateLabel();
  void LabelFontChange();
  // The time of day of V, clamped into the time limits.
  TDateTime ClampTime(TDateTime V) const;

  TRurDateTimeKind FKind = dkDateTime;
  String FTimeFormat;
  uint16_t Fy = 0, FmDate = 0, Fd = 0;
  TLabel* FLabel = nullptr; // owned as a component
  std::unique_ptr<TFont> FLabelFont;
  TLabelPosition FLabelPosition = lpLeftTop;
  int32_t FLabelMargin = 4;
  bool FLabelTransparent = false;
  bool FFocusLabel = false;
  // ParentFont as it stood when loading finished: the label then shows the
  // picker's font.
  bool FParentFnt = false;
  // The picker sets the label font's height itself (scaling).
  bool FLblUpdate = false;
  // The label font's height as designed, before scaling.
  int32_t FLblFntHeight = 0;
  bool FLabelAlwaysEnabled = false;
  bool FIgnoreTimePickerCheck = false;
  bool FFirstRun = true;
  bool FNullDateIsToday = false;
  String FNullDateFormat;
  TDateTime FNullDateDate = 0;
  String FOriginalFormat;
  bool FInternalChangedFlag = false;
  bool FOldCheck = true;
  TDateTime FMaxTime = 0;
  TDateTime FMinTime = 0;
  TCustomDateTimePicker* FTimePicker = nullptr; // owned as a component
  bool FClamping = false;
};
