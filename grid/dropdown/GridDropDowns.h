#pragma once
// The drop-down pickers of this library as the grid's cell editors, each
// its picker in the pattern of GridDropDownWrapper.h.
//
// UseGridDropDownEditors registers them with the grid's library, which
// lies below this one; a program calls it once before its grids edit.
//
// Main thread only.
#include "grid/dropdown/GridDropDownWrapper.h"
#include "grid/dropdown/GridDropDownsUse.h"
#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurControlDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"
#include "grid/dropdown/RurMemoDropDown.h"
#include "grid/dropdown/RurMultiColumnDropDown.h"
#include "grid/dropdown/RurTimePickerDropDown.h"
#include "grid/dropdown/RurTrackBarDropDown.h"

class TGridTrackbarDropDown : public TGridDropDownWrapper<TRurTrackBarDropDown> {
public:
  TGridTrackbarDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
};

// A cell's lines are the memo's, joined by CR LF; the edit shows the first.
class TGridMemoDropDown : public TGridDropDownWrapper<TRurMemoDropDown> {
public:
  TGridMemoDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
  String WrapperValue() override;
  void LoadCellText(const String& Value)
  {
    FLoadedText = Value;
    SetBack(Value);
  }

protected:
  void SetBack(const String& Value) override;
  void Change() override;
  // The cell follows the memo while typing, so the cell no longer holds
  // what Escape must restore: the text the edit began with does.
  String EscapeText() override { return FLoadedText; }

private:
  String FLoadedText;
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
