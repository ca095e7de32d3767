#pragma once
// TRurMemoDropDown: an edit whose drop-down holds a multi-line memo. The
// stored text is MemoText; the edit shows its first line (when the text
// cannot be typed, cut to the edit's width and marked with "..." when
// more follows). While open the memo is the live value and the edit
// follows each change; closing stores the memo again, cancelling brings
// back the text from before. Typing into the edit replaces the whole memo
// by the typed line. Main thread only.
#include "grid/dropdown/RurDropDown.h"

#include <memory>

class TMemo;
class TPopupMenu;
class TStringList;

class TRurMemoDropDown : public TRurCustomDropDown {
public:
  explicit TRurMemoDropDown(TComponent* AOwner);
  ~TRurMemoDropDown() override;
  String ClassName() const override;

  // The memo's lines while it exists, else the stored text.
  TStringList* GetMemoText() const;
  void SetMemoText(const TStringList* Value);
  String GetTextEx() const { return GetText(); }
  TPopupMenu* MemoPopup() const { return FMemoPopup; }
  // Cleared when the menu is freed.
  void SetMemoPopup(TPopupMenu* Value);
  TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
  void SetMemoScrollBars(TScrollStyle Value) { FMemoScrollBars = Value; }
  bool MemoReadOnly() const { return FMemoReadOnly; }
  void SetMemoReadOnly(bool Value);
  bool AutoDrop() const { return FAutoDrop; }
  void SetAutoDrop(bool Value) { FAutoDrop = Value; }
  TMemo* Memo() const { return FMemo; }

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoHideDropDown(bool Cancel) override;
  void OnDestroyDropDownForm() override;
  void OnHideDropDown() override;
  void OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift) override;
  void OnDropDownControlKeyPress(char16_t& Key) override;
  void OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift) override;

  TNotifyEvent OnMemoChange;

protected:
  void Change() override;
  void DoEnter() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void MemoChanged(TObject* Sender);
  void OnMemoTextChanged(TObject* Sender);

  TMemo* FMemo = nullptr; // a component of the edit
  std::unique_ptr<TStringList> FMemoText;
  String FLinesBeforeDrop;
  TPopupMenu* FMemoPopup = nullptr;
  TScrollStyle FMemoScrollBars = ssNone;
  bool FMemoReadOnly = false;
  bool FInternalUpdate = false;
  bool FAutoDrop = false;
};
