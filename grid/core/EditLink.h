#pragma once
// TEditLink: how a grid drives an editor the application supplies for its
// edCustom cells. The application derives from it and overrides the
// operations that create, place, fill, read and free its control; it
// attaches EditKeyDown to the control's key-down event (and EditExit to its
// exit event) so that navigation keys, validation and focus changes behave
// as with the grid's own editors.
//
// An inplace link puts its control over the cell; a popup link puts it on a
// borderless stay-on-top form near the cell (PopupLeft, PopupTop of -1: at
// the cell), made on the first popup show and kept. Deactivating the popup
// form writes the value and ends the edit.
//
// Keys: Tab, Return, Escape, the page keys, End and the arrows end the
// edit, unless the link wants them (WantKey...). Tab, Return, Up and Down
// validate first: a refused value keeps the editor open with the cell's
// text. Escape puts the text from before the edit back. Only the edited
// cell is written.
//
// Main thread only.
#include "platform/Component.h"
#include "platform/GraphicsTypes.h"
#include "platform/VirtualKeys.h"

#include <memory>

class QObject;
class TFont;
class TForm;
class TWinControl;
class TZurEvoderOzod;

enum TEditStyle : uint8_t { esInplace, esPopup };

class TEditLink : public TComponent {
public:
  explicit TEditLink(TComponent* AOwner);
  ~TEditLink() override;
  String ClassName() const override;

  // ---- What a descendant overrides.
  virtual void EditKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  virtual TWinControl* GetEditControl() { return nullptr; }
  virtual void CreateEditor(TWinControl* AParent) { (void)AParent; }
  virtual void DestroyEditor() {}
  virtual void SetFocus(bool Value);
  // Moves the control to R, less the grid's line width.
  virtual void SetRect(const TRect& R);
  virtual void SetVisible(bool Value);
  virtual void SetProperties() {}
  virtual void SetCellProps(TColor AColor, TFont* AFont)
  {
    (void)AColor;
    (void)AFont;
  }
  virtual String GetEditorValue() { return String(); }
  virtual void SetEditorValue(const String& S) { (void)S; }

  // ---- What the link offers.
  // Writes the editor's value into the current cell, ends the editing and
  // gives the control back its own key handling.
  void HideEditor();
  // The control's exit handler.
  void EditExit(TObject* Sender);
  // The popup form's deactivation handler.
  void FormExit(TObject* Sender);
  String GetCellValue();
  void SetCellValue(const String& S);
  // The popup form for a popup link, else the grid.
  TWinControl* GetParent();
  void RestoreWinProc();

  // ---- Settings.
  TZurEvoderOzod* Grid() const { return FOwner; }
  void SetGrid(TZurEvoderOzod* Value) { FOwner = Value; }
  bool WantKeyLeftRight() const { return FWantKeyLeftRight; }
  void SetWantKeyLeftRight(bool Value) { FWantKeyLeftRight = Value; }
  bool WantKeyUpDown() const { return FWantKeyUpDown; }
  void SetWantKeyUpDown(bool Value) { FWantKeyUpDown = Value; }
  bool WantKeyHomeEnd() const { return FWantKeyHomeEnd; }
  void SetWantKeyHomeEnd(bool Value) { FWantKeyHomeEnd = Value; }
  bool WantKeyPriorNext() const { return FWantKeyPriorNext; }
  void SetWantKeyPriorNext(bool Value) { FWantKeyPriorNext = Value; }
  bool WantKeyReturn() const { return FWantKeyReturn; }
  void SetWantKeyReturn(bool Value) { FWantKeyReturn = Value; }
  bool WantKeyEscape() const { return FWantKeyEscape; }
  void SetWantKeyEscape(bool Value) { FWantKeyEscape = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantHTML() const { return FWantHTML; }
  void SetWantHTML(bool Value) { FWantHTML = Value; }
  bool KeepFocus() const { return FKeepFocus; }
  void SetKeepFocus(bool Value) { FKeepFocus = Value; }
  TEditStyle EditStyle() const { return FEditStyle; }
  void SetEditStyle(TEditStyle Value) { FEditStyle = Value; }
  int32_t PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(int32_t Value) { FPopupWidth = Value; }
  int32_t PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(int32_t Value) { FPopupHeight = Value; }
  int32_t PopupLeft() const { return FPopupLeft; }
  void SetPopupLeft(int32_t Value) { FPopupLeft = Value; }
  int32_t PopupTop() const { return FPopupTop; }
  void SetPopupTop(int32_t Value) { FPopupTop = Value; }
  bool AutoPopupWidth() const { return FAutoPopupWidth; }
  void SetAutoPopupWidth(bool Value) { FAutoPopupWidth = Value; }
  int32_t LinkTag() const { return FTag; }
  void SetLinkTag(int32_t Value) { FTag = Value; }
  // (real column, row) being edited; set by the grid.
  TPoint EditCell() const { return FEditCell; }
  void SetEditCell(TPoint Value) { FEditCell = Value; }
  TForm* PopupForm() const { return FPopupForm; }
  // The popup form, made on first use and kept.
  TForm* MakePopupForm();
  bool SubClassed() const { return FSubClassed; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TEditLinkKeys;
  // The link moves the focus to the grid itself: the popup's deactivation
  // only writes the value.
  void ForcedExitToGrid();

  TZurEvoderOzod* FOwner = nullptr;
  bool FWantKeyLeftRight = false;
  bool FWantKeyUpDown = false;
  bool FWantKeyHomeEnd = false;
  bool FWantKeyPriorNext = false;
  bool FWantKeyReturn = false;
  bool FWantKeyEscape = false;
  TEditStyle FEditStyle = esInplace;
  TForm* FPopupForm = nullptr; // owned as a component
  int32_t FPopupWidth = 0;
  int32_t FPopupHeight = 0;
  bool FForcedExit = false;
  TPoint FEditCell{-1, -1};
  int32_t FTag = 0;
  bool FAutoPopupWidth = false;
  int32_t FPopupLeft = -1;
  int32_t FPopupTop = -1;
  bool FSubClassed = false;
  bool FWantReturns = false;
  bool FWantTabs = false;
  bool FWantHTML = false;
  bool FKeepFocus = false;
  // Routes the control's Tab to EditKeyDown while the grid takes Tab
  // (the stand-in for the control's window procedure routed through the
  // grid); nullptr while not routed.
  QObject* FKeyRoute = nullptr;
};
