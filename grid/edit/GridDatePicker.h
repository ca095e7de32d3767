#pragma once
// The grid's date editors.
//
// TGridDatePicker serves edDateEdit, edDateEditUpDown and edTimeEdit cells:
// Up and Down step the field; Tab, Return, Escape, the page keys and End
// leave the editor (Escape reloads the cell's text first; Return and Tab
// validate, a refused value keeps the editor open). After a digit that
// changed a field the caret moves to the next field, unless the field is
// the last of the format.
// TGridDateTimePicker serves edDateTimeEdit cells: Tab in the date part goes
// to the time part; Tab in the time part and Shift+Tab in the date part
// store the date and time and move to the next (previous) cell; Escape puts
// the value the editor was opened with back; Return advances.
//
// Main thread only.
#include "grid/edit/RurDateTimePicker.h"

class TGridEditHost;

class TGridDatePicker : public TZogDateTimePicker {
public:
  // Raises EInvalidCast "Invalid class typecast" without a host.
  TGridDatePicker(TComponent* AOwner, TGridEditHost* AHost);
  ~TGridDatePicker() override;
  String ClassName() const override;

  void ShiftFocus() override;
  // Sets the value from a cell text: a time for a time picker, a date
  // otherwise; a text that does not convert gives now.
  void SetCellText(const String& Value);
  bool Weeknumbers() const { return FWeekNumbers; }
  void SetWeeknumbers(bool Value) { FWeekNumbers = Value; }
  bool ShowToday() const { return FShowToday; }
  void SetShowToday(bool Value) { FShowToday = Value; }
  bool ShowTodayCircle() const { return FShowTodayCircle; }
  void SetShowTodayCircle(bool Value) { FShowTodayCircle = Value; }
  bool OldDropped() const { return FOldDropped; }
  // Makes the picker's window again (its value stays).
  void ReCreate() { RecreateWnd(); }
  void Detach();

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  bool CMWantSpecialKey(uint16_t Key) override;
  void DoExit() override;
  void DropDown() override;
  void CloseUp() override;
  void Paint() override;

private:
  uint16_t Fy = 0, Fm = 0, Fd = 0;
  uint16_t Fth = 0, Ftm = 0, Fts = 0, Ftms = 0;
  bool FOldDropped = false;
  bool FWeekNumbers = false;
  bool FShowToday = true;
  bool FShowTodayCircle = true;
  TGridEditHost* FGrid;
};

class TGridDateTimePicker : public TRurDateTimePicker {
public:
  TGridDateTimePicker(TComponent* AOwner, TGridEditHost* AHost);
  ~TGridDateTimePicker() override;
  String ClassName() const override;

  // -1: as wide as the cell; otherwise at least this wide.
  int32_t MinimumWidth() const { return FMinimumWidth; }
  void SetMinimumWidth(int32_t Value) { FMinimumWidth = Value; }
  void Detach();

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void DoExit() override;
  void TimePickerExit() override;

private:
  // The focus went outside the picker and its time part.
  bool FocusLeft() const;
  int32_t FMinimumWidth = -1;
  TGridEditHost* FGrid;
};
