#pragma once
// TRurCheckBox: the self-drawn check box of the grid's search footer. A
// click, or Space on its release, toggles it; Return with ReturnIsTab moves
// on as Tab; the caption's accelerator toggles a box that can take the
// focus. The box is the themed check box while visual styles are on
// (DoThemeDrawing), else the classic 13 x 13 one. A transparent box shows
// what its parent paints under it. Main thread only.
#include "platform/Controls.h"
#include "platform/StdCtrls.h"

class TRurCheckBox : public TCustomControl {
public:
  // 98 x 20, caption the class name, no tab stop.
  explicit TRurCheckBox(TComponent* AOwner);
  ~TRurCheckBox() override;
  String ClassName() const override;

  bool Checked() const { return FState == cbChecked; }
  bool GetChecked() const { return Checked(); }
  void SetChecked(bool Value);
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  // Nothing when ReadOnly; otherwise Checked := not Checked (a grayed box
  // becomes checked).
  void Toggle();
  // Box at the right edge when taRightJustify.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout ButtonVertAlign() const { return FButtonVertAlign; }
  void SetButtonVertAlign(TTextLayout Value);
  bool Ellipsis() const { return FEllipsis; }
  void SetEllipsis(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
  // The box stands on its parent: its ground is the parent's colour.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool Down() const { return FDown; }
  bool Hot() const { return FHot; }

  // The box's rectangle in client coordinates.
  TRect BoxRect() const;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void TextChanged() override;
  void EnabledChanged() override;
  void CreateWnd() override;
  uint32_t WMGetDlgCode() override;
  bool CMWantSpecialKey(uint16_t Key) override;

private:
  void BindAccelerator();
  // What the parent paints under the box, onto the canvas.
  void PaintParentGround();
  TCheckBoxState FState = cbUnchecked;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FButtonVertAlign = tlTop;
  bool FEllipsis = false;
  bool FReadOnly = false;
  bool FReturnIsTab = false;
  bool FTransparent = false;
  bool FDown = false;
  bool FHot = false;
  bool FFocused = false;
  bool FMouseDown = false;
};
