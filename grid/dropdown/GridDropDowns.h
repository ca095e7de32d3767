#pragma once
// The drop-down pickers as the grid's cell editors. Each wrapper is its
// picker adapted to edit a cell: the grid's OnKeyPress fires from inside
// it; Tab, Return, Escape, the page keys, End, Up and Down end the edit
// and move through the grid (Alt+Down opens the picker's window instead);
// Return, Up and Down (and Tab when the grid takes it) validate first, and
// a refused value keeps the editor on the cell with the value the
// validation left; Escape puts the cell's text back; every change fires
// the grid's OnEditChange; losing the focus ends the edit.
//
// UseGridDropDownEditors registers them with the grid's library, which
// lies below this one; a program calls it once before its grids edit.
//
// Main thread only.
#include "grid/dropdown/GridDropDownsUse.h"
#include "grid/dropdown/RurCalculatorDropdown.h"
#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurControlDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"
#include "grid/dropdown/RurMemoDropDown.h"
#include "grid/dropdown/RurMultiColumnDropDown.h"
#include "grid/dropdown/RurTimePickerDropDown.h"
#include "grid/dropdown/RurTrackBarDropDown.h"

class TGridDropDownHost;

// How a member of the family differs from the pattern.
struct TGridDropDownTraits {
  bool KeepsReturnEscape = false; // answers Return and Escape as special keys itself
  bool CaretAtMouse = false;      // a click that starts editing puts the caret there
  bool WritesVirtual = false;     // sets its text back with the picker's formatting
  bool CalculatesOnReturn = false;
  bool CancelsOnEscape = false; // Escape closes the open window without its changes
  bool ColorKeys = false;       // open: only Tab, Return, Escape; closed also Home; only Return validates
};

template <class TPicker> class TGridDropDownWrapper : public TPicker {
public:
  // Raises EInvalidCast "Invalid class typecast" without a grid.
  TGridDropDownWrapper(TComponent* AOwner, TGridDropDownHost* AHost, const TGridDropDownTraits& Traits);
  ~TGridDropDownWrapper() override;
  // The value as the picker gives it.
  virtual String WrapperValue() { return TPicker::GetText(); }
  void Detach() { FGrid = nullptr; }

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  bool CMWantSpecialKey(uint16_t Key) override;
  void DoEnter() override;
  void DoExit() override;
  void Change() override;
  // Consumes the navigation keys while the window is open, without ending
  // the edit (the control picker with WantArrows).
  virtual bool KeepsOpenKeys() const { return false; }
  void SetBack(const String& Value);

  TGridDropDownHost* FGrid;
  TGridDropDownTraits FTraits;
};

class TGridTrackbarDropDown : public TGridDropDownWrapper<TRurTrackBarDropDown> {
public:
  TGridTrackbarDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

class TGridMemoDropDown : public TGridDropDownWrapper<TRurMemoDropDown> {
public:
  TGridMemoDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
  String WrapperValue() override { return GetTextEx(); }
};

class TGridCalculatorDropDown : public TGridDropDownWrapper<TRurCalculatorDropdown> {
public:
  TGridCalculatorDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

class TGridTimepickerDropDown : public TGridDropDownWrapper<TRurTimePickerDropDown> {
public:
  TGridTimepickerDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

class TGridDetailPickerDropDown : public TGridDropDownWrapper<TRurDetailDropDown> {
public:
  TGridDetailPickerDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

class TGridGridDropDown : public TGridDropDownWrapper<TRurMultiColumnDropDown> {
public:
  TGridGridDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

class TGridColorDropDown : public TGridDropDownWrapper<TRurColorPickerDropDown> {
public:
  TGridColorDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
  String WrapperValue() override { return SelectedColorText(); }
};

class TGridImageDropDown : public TGridDropDownWrapper<TRurImagePickerDropDown> {
public:
  TGridImageDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

class TGridControlDropDown : public TGridDropDownWrapper<TRurControlDropDown> {
public:
  TGridControlDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
  bool WantArrows() const { return FWantArrows; }
  void SetWantArrows(bool Value) { FWantArrows = Value; }

protected:
  bool KeepsOpenKeys() const override { return FWantArrows; }

private:
  bool FWantArrows = false;
};
