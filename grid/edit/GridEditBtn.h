#pragma once
// The grid's edit-with-button and unit editors.
//
// TGridEditBtn serves edEditBtn, edNumericEditBtn, edFloatEditBtn and
// edMaskEditBtn cells; TGridUnitEditBtn serves edUnitEditBtn,
// edNumericUnitEditBtn and edFloatUnitEditBtn cells, holding the number and
// its unit apart. One of each per grid, made with the grid and reused.
//
// Tab, Return, Escape, the page keys, Up and Down leave the editor: the
// text is validated first (Escape puts the text from before the edit back);
// a refused value keeps the editor on the cell with the text the
// validation left. Characters are filtered by the cell's kind: the integer
// filter takes digits and one leading "-", the float filter besides one
// decimal separator; refused characters beep. The button (or F4) fires the
// grid's OnEllipsClick, whose text replaces the editor's. The edit-button
// editor also completes typed text from the grid's lookup list, pastes
// through the grid's clipboard events and walks out at the ends of the
// text with Navigation.CursorWalkEditor.
//
// Main thread only.
#include "grid/edit/ZogEditBtn.h"

class TGridEditHost;

// The two number filters of the button editors, on the text and selection
// the character would go into. Beep: refused with the warning sound
// (otherwise dropped silently); Pass: hand the character on.
struct TEditBtnCharCheck {
  bool Pass = false;
  bool Beep = false;
};
TEditBtnCharCheck IntegerEditBtnChar(char16_t Ch, const String& Text, int32_t SelStart);
// CtrlDown: a character that is no part of a number still passes (the
// clipboard keys).
TEditBtnCharCheck FloatEditBtnChar(char16_t Ch, const String& Text, int32_t SelStart, int32_t SelLength, bool CtrlDown);

class TGridEditBtn : public TZogEditBtn {
public:
  // AOwner is the grid (a control); AHost the same grid as its editors see
  // it. Raises EInvalidCast "Invalid class typecast" without a host.
  TGridEditBtn(TComponent* AOwner, TGridEditHost* AHost);
  ~TGridEditBtn() override;
  String ClassName() const override;

  // The grid's OnEllipsClick with the text; its answer becomes the text.
  void ExtClick(TObject* Sender);
  // Lookup completion after a key release.
  void DoChange();
  bool StopEditAfterClick() const { return FStopEditAfterClick; }
  void SetStopEditAfterClick(bool Value) { FStopEditAfterClick = Value; }
  // Makes the editor's window again (its text stays).
  void ReCreate() { RecreateWnd(); }
  // The grid is going: nothing is called back from now on.
  void Detach();

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void WMPaste() override;
  bool CMWantSpecialKey(uint16_t Key) override;
  void DoEnter() override;
  void DoExit() override;
  void DblClick() override;
  void Change() override;

private:
  // Right (or Left) at the end (start) of the text leaves the editor.
  void WalkOut(uint16_t& Key, bool Right);
  void TabOut(TShiftState Shift);

  bool WorkMode = true;
  int32_t FSelKeyDown = 0;
  TGridEditHost* FGrid;
  bool FStopEditAfterClick = false;
};

class TGridUnitEditBtn : public TZogUnitEditBtn {
public:
  TGridUnitEditBtn(TComponent* AOwner, TGridEditHost* AHost);
  ~TGridUnitEditBtn() override;
  String ClassName() const override;

  // Bound to OnClickBtn: the button (or F4) runs it before the unit menu.
  void ExtClick(TObject* Sender);
  // Makes the editor's window again (its text and unit stay).
  void ReCreate() { RecreateWnd(); }
  void Detach();

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMChar(char16_t& Key, TShiftState Shift) override;
  bool CMWantSpecialKey(uint16_t Key) override;
  void DoExit() override;

private:
  TGridEditHost* FGrid;
};
