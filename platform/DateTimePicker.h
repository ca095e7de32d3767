#pragma once
// The date-time picker: a field showing a date or a time of day that the
// user steps section by section with the arrow keys or types into.
// OnChange after every change of the value by the user or by code; code
// that fills the field detaches it first where it must not run.
#include "platform/Controls.h"
#include "rtl/DateTime.h"

enum TDateTimeKind : uint8_t { dtkDate, dtkTime };
// dmComboBox: a drop button opens a month calendar; dmUpDown: none.
enum TDTDateMode : uint8_t { dmComboBox, dmUpDown };

class TDateTimePicker : public TWinControl {
public:
  // 186 x 21, a date field showing today.
  explicit TDateTimePicker(TComponent* AOwner);
  ~TDateTimePicker() override;
  String ClassName() const override;

  TDateTimeKind Kind() const { return FKind; }
  void SetKind(TDateTimeKind Value);
  TDateTime DateTime() const { return FDateTime; }
  void SetDateTime(TDateTime Value);
  // The time of day alone; the date part stays.
  TDateTime Time() const;
  void SetTime(TDateTime Value);
  // Sections in the framework's notation ("HH:mm:ss", "dd/MM/yyyy"); empty
  // for the default of the kind.
  const String& Format() const { return FFormat; }
  void SetFormat(const String& Value);

  TDTDateMode DateMode() const { return FDateMode; }
  void SetDateMode(TDTDateMode Value);
  // Bounds of the value; 0 for none.
  TDateTime MinDate() const { return FMinDate; }
  void SetMinDate(TDateTime Value);
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime Value);
  // A check box left of the field: unchecked, the picker holds no date.
  bool ShowCheckbox() const { return FShowCheckbox; }
  void SetShowCheckbox(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // The month calendar is open.
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool Value);
  // The month calendar's styles: week numbers down its side, today's date
  // marked within it, and a line under the month naming today's date.
  // Taken at once and whenever the calendar is made.
  void SetCalendarStyles(bool WeekNumbers, bool MarkToday, bool ShowToday = false);
  // The fields (sections) of the display format: the one the caret is in,
  // and moving the caret into another (clamped).
  int32_t FieldIndex() const;
  void SetFieldIndex(int32_t Value);
  int32_t FieldCount() const;
  // The text as shown.
  String DisplayText() const;
  // The user typed S as a whole into the field (the platform's free-text
  // entry): UserString decides; an accepted value is taken, with OnChange.
  // False when refused (the value stays).
  bool EnterUserString(const String& S);

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

protected:
  virtual void Change();
  // Converts a typed string; Valid false refuses it. The base takes what
  // converts with the short date and long time formats.
  virtual void UserString(const String& S, TDateTime& Value, bool& Valid);
  // The check box was clicked.
  virtual void CheckChanged();
  // Code set Checked.
  virtual void CheckSet() {}
  virtual void DropDown();
  virtual void CloseUp();
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  void Resize() override;

private:
  void ApplyField();
  void ApplyCheckbox();
  void ApplyCalendarStyles();
  TDateTimeKind FKind = dtkDate;
  TDTDateMode FDateMode = dmComboBox;
  TDateTime FDateTime = 0;
  TDateTime FMinDate = 0;
  TDateTime FMaxDate = 0;
  String FFormat;
  bool FApplying = false;
  bool FShowCheckbox = false;
  bool FChecked = true;
  bool FDroppedDown = false;
  bool FWeekNumbers = false;
  bool FMarkToday = true;
  bool FShowToday = false;
};
