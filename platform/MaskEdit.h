#pragma once
// The masked edit: a single-line edit whose own reactions to keys, typed
// characters and the clipboard are reachable as steps a derived control can
// run at the point where the platform's edit would run them (the edit
// window's default message handling). The edit mask itself is never set in
// the edit mask (EditMask) is laid over the platform edit's own input mask.
//
// Keys (on top of Controls.h):
//   WMKeyDown   routes Shift+Delete, Ctrl+Insert and Shift+Insert to WMCut,
//               WMCopy and WMPaste; every other key runs DefaultKeyDown.
//   WMChar      runs DefaultChar.
//   DefaultKeyDown  the handlers (KeyDown, OnKeyDown), then the edit's own
//               caret movement and Delete, at once; the key is used up.
//   DefaultChar the handlers (KeyPress, OnKeyPress), then the edit types the
//               character at once: Backspace deletes, Ctrl+C, Ctrl+V and
//               Ctrl+X run WMCopy, WMPaste and WMCut, Ctrl+A selects all,
//               other control characters type nothing; the character is
//               used up.
// The edit's own context menu and drops are off, so that every clipboard
// change passes through WMCut and WMPaste.
//
// Frame: with BorderStyle bsSingle the edit draws the sunken two-pixel edge
// of the platform's edit window around its client area (without Ctl3D a
// flat one-pixel line in the window-frame colour), and the bevel
// (BevelKind) inside that edge; client coordinates
// (the formatting rectangle, CharFromPos) start inside that frame, while
// Paint draws on the whole window (its frame included), after the edit has
// drawn its text.
#include "platform/StdCtrls.h"

#include <vector>

// An edit mask in the platform edit's terms: the input mask, which of its
// places are literals, whether Text keeps them, the blank character.
struct TEditMaskForm {
  String InputMask;
  std::vector<bool> Literal;
  bool SaveLiterals = true;
  char16_t Blank = u'_';
};
TEditMaskForm EditMaskForm(const String& Mask);
// The text shown for a mask (blanks in empty places) as Text gives it:
// blanks dropped, literals dropped unless saved.
String MaskedTextOf(const String& Shown, const TEditMaskForm& Form);

class TCustomMaskEdit : public TCustomEdit {
public:
  explicit TCustomMaskEdit(TComponent* AOwner);
  ~TCustomMaskEdit() override;
  String ClassName() const override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Width of the frame on each side: with a border 2 (the sunken edge) or,
  // without Ctl3D, 1 (a flat line); else 0.
  int32_t FrameWidth() const { return FBorderStyle == bsNone ? 0 : Ctl3D() ? 2 : 1; }
  // Where the client area starts on each side (Left, Top, Right, Bottom):
  // the frame and, inside it, the bevel.
  TRect FrameInsets() const;
  // The formatting rectangle: the text is laid out inside it (in client
  // coordinates), without repainting (the edit message EM_SETRECTNP).
  void SetFormattingRect(const TRect& R);
  TRect FormattingRect() const;
  // The character position nearest to the client point (EM_CHARFROMPOS).
  int32_t CharFromPos(int32_t X, int32_t Y) const;
  // The whole text of the edit window, whatever a derived control calls its
  // Text.
  String WindowText() const { return TCustomEdit::GetText(); }
  // Selects from Anchor to Caret (Caret may lie before Anchor).
  void SetSelection(int32_t Anchor, int32_t Caret);
  // The edit takes no typing of its own and shows no caret; the ReadOnly
  // property is not changed.
  void SetNativeReadOnly(bool Value);
  // "mask;save literals;blank": the mask in the framework's letters (0 a
  // digit, 9 an optional digit, # a digit or sign, L a letter, l an optional
  // letter, A a letter or digit, a optional, C any character, c optional,
  // > upper case, < lower case, <> as typed, \ the next is literal, _ a
  // space, ! ignored, anything else literal); save literals "0" leaves the
  // literals out of Text; blank: the character shown in empty places
  // ("_"). Empty: no mask.
  String EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value);
  String GetText() const override;
  // The check of the masked text as the focus leaves the edit, before
  // DoExit (not at design time); the base checks nothing.
  virtual void ValidateEdit() {}

protected:
  void CMExit() override;
  // The clipboard operations as the edit does them: cut and paste only when
  // not ReadOnly; paste takes the clipboard's first line.
  virtual void WMCut();
  virtual void WMCopy();
  virtual void WMPaste();
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void DefaultKeyDown(uint16_t& Key, TShiftState Shift);
  void DefaultChar(char16_t& Key, TShiftState Shift);
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  // Draws the frame; derived controls draw over the text after it.
  void Paint() override;
  // The frame's width follows: the text's place and the height too.
  void Ctl3DChanged() override;
  // The bevel takes its room from the text.
  void BevelChanged() override;
  // After SetBorderStyle has placed the text anew (as a new edit window
  // would).
  virtual void BorderStyleChanged() {}
  bool HasBorder() const override { return FBorderStyle != bsNone; }

private:
  void ApplyFormattingRect();
  void ApplyEditMask();
  String FEditMask;
  // The mask read once, for every Text that follows.
  TEditMaskForm FMaskForm;
  TBorderStyle FBorderStyle = bsSingle;
  TRect FFormattingRect{-1, -1, -1, -1};
  bool FNativeReadOnly = false;
};

// Posts a key press (Up false) or release of the virtual key to the
// control's window, handled once the events waiting now are done (a posted
// key message). Nothing without a handle.
void PostKeyMessage(TWinControl* Target, uint16_t Key, bool Up);
