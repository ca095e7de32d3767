#pragma once
// The memo: a multi-line plain-text edit. Lines gives the text line by
// line; Text is the whole text with the lines joined by CR LF. OnChange
// after every change of the text, by the user or by code.
#include "platform/Controls.h"

#include <memory>

class TStringList;

class TMemo : public TWinControl {
public:
  // 185 x 89, word wrap on, no scroll bars.
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  String ClassName() const override;

  // The lines; changing them changes the text (and fires OnChange).
  TStringList* Lines() const { return FLines.get(); }
  void SetLines(const TStringList* Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // The most characters the user may type or paste (a line break counts
  // two, CR LF); 0 for no limit. Text set by code is not cut.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t Value) { FMaxLength = Value > 0 ? Value : 0; }
  // bsSingle draws the sunken frame; bsNone none.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Tab types a tab character instead of moving the focus; off by default.
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  // The selection, in characters of Text.
  int32_t SelStart() const;
  int32_t SelLength() const;
  void SetSelStart(int32_t Value);
  void SetSelLength(int32_t Value);
  String SelText() const;
  void SelectAll();
  void Clear();

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  uint32_t WMGetDlgCode() override;
  // Return breaks the line here, as a user typing into a memo expects; it
  // does not press the form's default button.
  bool CMWantSpecialKey(uint16_t Key) override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  String GetText() const override;
  void StoreText(const String& Value) override;
  // A bevel (any kind) takes the place of the sunken frame.
  void BevelChanged() override;
  void Paint() override;

private:
  void LinesChanged();
  // Characters of the text as selections count them (a line break is one
  // character in the widget).
  int32_t TextLength() const;
  std::unique_ptr<TStringList> FLines;
  int32_t FSelStart = 0;
  int32_t FSelLength = 0;
  TScrollStyle FScrollBars = ssNone;
  bool FReadOnly = false;
  bool FWordWrap = true;
  bool FSyncing = false;
  bool FWantTabs = false;
  int32_t FMaxLength = 0;
  TBorderStyle FBorderStyle = bsSingle;
};
