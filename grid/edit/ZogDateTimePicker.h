#pragma once
// The date-time pickers' own look: a flat border and drop button painted
// over the platform picker while MetroStyle is on (the grid's colour
// schemes switch it on), border colours for normal and focused states,
// hover tracking over the drop button.
//
// TZogDateTimePicker      the base of the grid's date editor.
// TCustomDateTimePicker   the base of the combined date and time picker and
//                         of its inner time part; adds auto-tab: after a
//                         digit that changed a field, the caret moves to the
//                         next field (and from the last one to the next
//                         control), and the grid's Tab handling between the
//                         date and time parts.
//
// The platform has no visual styles and a new enough common-controls
// version: the themed paths are never taken. Colours hold clNone for "not
// set". Main thread only.
#include "platform/DateTimePicker.h"

#include <memory>

class TMessageWindow;

// The message the pickers post themselves after a digit, registered by name
// ("DTPShiftFocus"); the grid registers the same name.
uint32_t DTPShiftFocusMessage();

// What the two pickers share: fields, painting and tracking; the points
// where they differ are the virtual hooks.
class TFlatDateTimePicker : public TDateTimePicker {
public:
  explicit TFlatDateTimePicker(TComponent* AOwner);
  ~TFlatDateTimePicker() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TBorderStyle Value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  TColor FocusBorderColor() const { return FFocusBorderColor; }
  void SetFocusBorderColor(TColor Value);
  bool MetroStyle() const { return FMetroStyle; }
  void SetMetroStyle(bool Value);
  bool DisabledBorder() const { return FDisabledBorder; }
  void SetDisabledBorder(bool Value);
  bool FocusBorder() const { return FFocusBorder; }
  void SetFocusBorder(bool Value);
  bool IsWinXP() const { return FIsWinXP; }
  void SetIsWinXP(bool Value);
  int32_t ButtonWidth() const { return FButtonWidth; }
  bool ButtonHover() const { return FButtonHover; }
  bool MouseInControl() const { return FMouseInControl; }
  bool HasFocus() const { return FHasFocus; }
  // The flat look is painted now.
  virtual bool GetMetroStyleShowing() const = 0;
  // Runs when the message posted after a digit arrives: the value has
  // taken the digit by then. Nothing here.
  virtual void ShiftFocus() {}

  TColor ButtonColorDown = clNone;
  TColor ButtonBorderColor = clNone;
  TColor ButtonTextColor = clNone;
  TColor ButtonTextColorHot = clNone;
  TColor ButtonColor = clNone;
  TColor ButtonColorHot = clNone;
  TColor ButtonTextColorDown = clNone;

protected:
  bool DoVisualStyles() const;
  bool Is3DBorderButton() const;
  bool Is3DBorderControl() const;
  void DrawBorders(TCanvas* C);
  void DrawControlBorder(TCanvas* C);
  void DrawButtonBorder(TCanvas* C);
  void DrawButton(TCanvas* C);
  void NCPaintProc(TCanvas* C);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void DoEnter() override;
  void DoExit() override;
  // Right moves to the next field, as the platform's picker steps its
  // fields; after a digit, the field after the one typed into.
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  // Remembers the field a digit goes into; ShiftFocus runs once it is in.
  void NoteDigit();
  void PostShiftFocus();
  // Posts the Right key that moves the caret to the next field.
  void PostNextField();

  // ---- Where the two pickers differ.
  virtual bool DrawsBorders() const { return true; }
  virtual int32_t ThemedEraseOffset() const = 0;
  virtual bool FlatFrameInClient() const = 0;
  virtual bool PaintsNonClient() const = 0;
  // The mouse entering and leaving is followed while a form is designed.
  virtual bool TracksMouseWhileDesigned() const { return true; }

  TBorderStyle FBorderStyle = bsNone;
  TColor FBorderColor = clNone;
  bool FIsThemed = true;
  int32_t FButtonWidth;
  bool FButtonHover = false;
  bool FMouseInControl = false;
  // The platform counts as version 6 (see IsVista), so as 5.1 or later.
  bool FIsWinXP = true;
  bool FMetroStyle = false;
  TColor FFocusBorderColor = clNone;
  bool FDisabledBorder = false;
  bool FHasFocus = false;
  bool FFocusBorder = false;
  // The field the last digit went into; -1 for none.
  int32_t FDigitField = -1;

private:
  TColor ParentBrushColor() const;
  std::unique_ptr<TMessageWindow> FShiftWindow;
};

class TZogDateTimePicker : public TFlatDateTimePicker {
public:
  explicit TZogDateTimePicker(TComponent* AOwner);
  ~TZogDateTimePicker() override;
  String ClassName() const override;

  bool GetMetroStyleShowing() const override;
  // "1.0.0.0"; writing it is ignored.
  String Version() const;
  void SetVersion(const String&) {}

protected:
  int32_t ThemedEraseOffset() const override { return 15; }
  bool FlatFrameInClient() const override { return false; }
  bool PaintsNonClient() const override { return !Ctl3D() && FBorderColor != clNone; }
  // The designer has the mouse.
  bool TracksMouseWhileDesigned() const override { return false; }
};

class TCustomDateTimePicker : public TFlatDateTimePicker {
public:
  explicit TCustomDateTimePicker(TComponent* AOwner);
  ~TCustomDateTimePicker() override;
  String ClassName() const override;

  bool GetMetroStyleShowing() const override;
  bool AutoTab() const { return FAutoTab; }
  virtual void SetAutoTab(bool Value);
  bool AutoTabToNext() const { return FAutoTabToNext; }
  virtual void SetAutoTabToNext(bool Value);
  bool GridTabhandling() const { return FGridTabhandling; }
  void SetGridTabhandling(bool Value) { FGridTabhandling = Value; }
  bool IsTimePicker() const { return FIsTimePicker; }
  void SetIsTimePicker(bool Value) { FIsTimePicker = Value; }
  // A plain picker is an inner control (no borders of its own).
  virtual bool IsInnerCtrl() const { return true; }
  // After a digit: moves on as far as the value changed.
  void ShiftFocus() override;
  // Gives the focus to the next control of the form.
  void TabToNext();

protected:
  void KeyPress(char16_t& Key) override;
  uint32_t WMGetDlgCode() override;
  void DoEnter() override;
  bool DrawsBorders() const override { return !IsInnerCtrl(); }
  int32_t ThemedEraseOffset() const override { return 4; }
  bool FlatFrameInClient() const override { return !Ctl3D(); }
  bool PaintsNonClient() const override { return !Ctl3D(); }

  bool FAutoTab = false;
  bool FAutoTabToNext = true;
  uint16_t Fh = 0, Fm = 0, Fs = 0, Fms = 0;
  bool FIsTimePicker = false;
  bool FGridTabhandling = false;
};
