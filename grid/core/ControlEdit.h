#pragma once
// The edit box and the combo box the grid shows over an inline form control
// of a cell's mini-HTML text ("EDIT", "PASSWORD", "MASK" and "COMBO"
// controls). Made once with the grid, hidden; the grid places, fills and
// shows them (TZurEvoderOzod::ControlEnter) and writes their value back
// when they go (ControlExit).
//
// Keys, while the parent is the grid: Return ends the edit and gives the
// grid the focus (unless the form takes it for its default button); Tab
// ends it and moves to the next inline control of the cell, or with
// Navigation.AdvanceAuto to the next cell (Shift or not). Main thread only.
#include "grid/edit/ZogComboBox.h"
#include "platform/MaskEdit.h"

class TZurEvoderOzod;

class TControlEdit : public TCustomMaskEdit {
public:
  explicit TControlEdit(TComponent* AOwner);
  ~TControlEdit() override;
  String ClassName() const override;
  // The mask of a "MASK" control (its PROP attribute), kept for the
  // application; typing is not checked against it.
  String EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value) { FEditMask = Value; }

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  bool CMWantSpecialKey(uint16_t Key) override;

private:
  String FEditMask;
};

class TControlCombo : public TZogComboBox {
public:
  explicit TControlCombo(TComponent* AOwner);
  ~TControlCombo() override;
  String ClassName() const override;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  bool CMWantSpecialKey(uint16_t Key) override;
};

// The grid an inline control editor works for: its parent, when that is a
// grid; nullptr otherwise.
TZurEvoderOzod* ControlEditGrid(TWinControl* Editor);
// What Return and Tab in an inline control editor do (Key cleared when
// taken).
void ControlEditKey(TWinControl* Editor, uint16_t& Key, TShiftState Shift);
