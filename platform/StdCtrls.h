#pragma once
// The standard controls over the platform's native widgets: edit, combo box,
// button, check box and label. Their input reaches the handlers of
// Controls.h (a native control does its own work for a mouse press first;
// keys reach KeyDown and KeyPress before the control types them).
//
// Events of their own:
//   TEdit      OnChange after every change of Text, by the user or by code.
//   TComboBox  the user choosing an item: OnClick, then OnSelect (OnChange
//              when there is no OnSelect); the user typing in the edit
//              field: OnChange. Setting ItemIndex or Text from code fires
//              nothing. OnDropDown before the list opens, OnCloseUp after.
//   TButton    OnClick for a mouse click, Space, Return while it has the
//              focus or is the Default button, Escape when it is the Cancel
//              button, or Click() from code; its ModalResult goes to the
//              form first.
//   TCheckBox  OnClick whenever Checked or State changes, by the user or by
//              code.
//
//   TComboBox with Style csOwnerDrawFixed or csOwnerDrawVariable: each item
//              of the opened list is drawn by DrawItem (OnDrawItem) on
//              ItemCanvas, in item coordinates; the closed box shows the
//              selected item's text.
//
// Not made: text hints, auto-complete of the combo box, word wrap of
// buttons, label ellipsis.
#include "platform/Controls.h"

#include <functional>

class TStringList;
class TCanvas;
class QImage;
class QPainter;
class QStyleOptionViewItem;

enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// The platform's balloon tip (as the edits show theirs) at a client point
// of Control: Title above Text, Icon 0 none, 1 information, 2 warning, 3
// error. Nothing without a handle or with neither title nor text.
void ShowControlBalloonTip(TWinControl* Control, const TPoint& At, const String& Title, const String& Text,
                           int32_t Icon);

// ---- Edit ------------------------------------------------------------------------

// How an edit turns the letters typed, pasted or set into it.
enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;
  String ClassName() const override;

  // 0: no limit; a longer text is cut.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Letters typed, pasted or set become upper or lower case; setting it
  // turns the text that stands.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  // Value with its letters in the edit's case.
  String InCharCase(const String& Value) const;
  // Where the text stands across the edit's width.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Shown in place of each character when not 0.
  char16_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char16_t Value);
  // Selects all the text when the control takes the focus.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  // Return stays with the edit (its key events and OnKeyPress hear it)
  // instead of clicking the form's default button: for an edit that takes
  // its text on Return. Off unless set; Escape still goes to the form.
  bool WantReturn() const { return FWantReturn; }
  void SetWantReturn(bool Value) { FWantReturn = Value; }
  // The caret and the selection, in characters.
  int32_t SelStart() const;
  void SetSelStart(int32_t Value);
  int32_t SelLength() const;
  void SetSelLength(int32_t Value);
  String SelText() const;
  // Replaces the selection.
  void SetSelText(const String& Value);
  void SelectAll();
  void Clear() { SetText(String()); }
  // A balloon below the edit telling why its text was refused (the
  // platform's edit balloon tip): Title above Text; Icon 0 none, 1
  // information, 2 warning, 3 error. Nothing without a handle or with
  // neither title nor text.
  void ShowBalloonTip(const String& Title, const String& Text, int32_t Icon);
  // Set by every change of the text; cleared by code.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  // The edit takes the height of its font, 8 pixels more for its border,
  // when AutoSize is turned on, its font changes or its widget is made; a
  // height set later stands until then. An edit without border keeps its
  // height. Off unless set: the program's forms give their edits the
  // heights they are laid out with.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);

  // ---- A multi-line edit (MultiLine when its widget is made): a line break
  // is CR LF in Text, and the caret and the selection count it as two
  // characters, as the platform's multi-line edit does.
  bool HasMultiLineWidget() const;
  // The line (0 first; lines wrapped at the edit's width count) of the
  // character at Pos; always 0 in a single-line edit.
  int32_t LineFromChar(int32_t Pos) const;
  // The character position nearest the client point (X, Y); -1 without a
  // widget.
  int32_t CharAtPoint(int32_t X, int32_t Y) const;
  // The text's place: pixels between it and each side of the edit (the
  // platform edit's formatting rectangle).
  void SetTextMargins(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  // The text's horizontal alignment at the top of the edit; a multi-line
  // edit wraps its lines at its width with WordWrap, else scrolls sideways.
  void SetTextLayout(TAlignment Align, bool WordWrap);

  TNotifyEvent OnChange;
  // Run on every change of the text, typed or set, before OnChange: an
  // up-down showing its position here keeps up with what the user types.
  // Empty while nothing is attached.
  void SetBuddyChange(std::function<void()> Value) { FBuddyChange = std::move(Value); }
  // Offered every key pressed in the edit before the edit's own handling; a
  // hook that returns true has taken the key (an up-down stepping on the
  // arrow keys), and the edit neither sees nor reports it.
  void SetBuddyKeyDown(std::function<bool(uint16_t Key, TShiftState Shift)> Value) { FBuddyKeyDown = std::move(Value); }

protected:
  // Asked when the widget is made (RecreateWnd makes it again).
  virtual bool MultiLine() const { return false; }
  virtual void Change();
  // After every SetReadOnly, the value already applied to the window: a
  // control drawing parts of its own can show the new state.
  virtual void ReadOnlyChanged() {}
  void DoEnter() override;
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  bool CMWantSpecialKey(uint16_t Key) override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  String GetText() const override;
  void StoreText(const String& Value) override;
  void ApplyPalette(QWidget* W) override;
  void FontChanged() override;
  // Whether the edit has a border (AutoSize sizes only those).
  virtual bool HasBorder() const { return true; }
  // With AutoSize, the height of the font and the border.
  void AdjustHeight();

private:
  void ApplyCharCase();
  void ApplyAlignment();
  bool FAutoSize = false;
  TEditCharCase FCharCase = ecNormal;
  TAlignment FAlignment = taLeftJustify;
  int32_t FMaxLength = 0;
  int32_t FSelStart = 0;
  int32_t FSelLength = 0;
  char16_t FPasswordChar = 0;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  bool FWantReturn = false;
  bool FModified = false;
  std::function<void()> FBuddyChange;
  std::function<bool(uint16_t, TShiftState)> FBuddyKeyDown;
};

class TEdit : public TCustomEdit {
public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;
  String ClassName() const override;
};

// ---- Combo box ---------------------------------------------------------------------

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// The state of an owner-drawn item (bits).
using TOwnerDrawState = uint16_t;
constexpr TOwnerDrawState odSelected = 1u << 0;
constexpr TOwnerDrawState odFocused = 1u << 4;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int32_t Index, const TRect& Rect, TOwnerDrawState State)>;

// How a list control paints one owner-drawn item into Image: a canvas in
// Control's font and colours (the highlight colours when selected), held in
// ItemCanvas while Draw runs with the item's rectangle (top-left 0, 0).
void PaintOwnerDrawnItem(TWinControl* Control, QImage& Image, TOwnerDrawState State, TCanvas*& ItemCanvas,
                         const std::function<void(const TRect& Rect)>& Draw);
// A Qt item view's row drawn by its owner: Paint fills Image (the row's
// size) for the row's state, and the picture goes to the view.
void PaintOwnerDrawnRow(QPainter* Painter, const QStyleOptionViewItem& Option,
                        const std::function<void(QImage& Image, TOwnerDrawState State)>& Paint);
// The plain look of an owner-drawn item without a handler: filled, and the
// item's text at (2, 1); Index outside Items draws no text.
void DrawPlainItem(TCanvas* Canvas, const TRect& Rect, const TStringList* Items, int32_t Index);

class TCustomComboBox : public TWinControl {
public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;
  String ClassName() const override;

  // The list's items, with their objects (not owned by the list). Changing
  // them shows at once; the selected index stays when it still exists.
  TStringList* Items() const { return FItems.get(); }
  void SetItems(const TStringList* Value);
  // -1: none selected.
  int32_t ItemIndex() const;
  void SetItemIndex(int32_t Value);
  // csDropDown: an edit field with a list; csDropDownList: a list only,
  // whose Text is the selected item's.
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  int32_t DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int32_t Value);
  // The characters the edit field takes at most (0: any); a list-only box
  // has no edit field to limit.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t Value);
  bool Sorted() const;
  void SetSorted(bool Value);
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // Height of each item of the list, pixels; 0 (at creation) leaves the
  // platform's. Values below 1 are ignored.
  int32_t ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int32_t Value);
  // Width of the opened list: the control's width unless set above 0.
  int32_t DropDownWidth() const { return FDropDownWidth > 0 ? FDropDownWidth : Width(); }
  void SetDropDownWidth(int32_t Value) { FDropDownWidth = Value; }
  void Clear();
  // A balloon telling why the text was refused, as TCustomEdit's.
  void ShowBalloonTip(const String& Title, const String& Text, int32_t Icon);

  // The canvas an owner-drawn item is drawn on; only during DrawItem.
  TCanvas* ItemCanvas() const { return FItemCanvas; }
  // Draws item Index into an image of Size (what the opened list shows);
  // also for tests, which look at the picture an item gets.
  void PaintItem(int32_t Index, QImage& Image, TOwnerDrawState State);

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;

protected:
  // Owner draw: fires OnDrawItem; without one, the item's text.
  virtual void DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State);
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  String GetText() const override;
  void StoreText(const String& Value) override;
  void ApplyPalette(QWidget* W) override;

private:
  struct Impl;
  void ItemsChanged(TObject* Sender);
  void FillWidget();

  std::unique_ptr<Impl> C;
  std::unique_ptr<TStringList> FItems;
  TCanvas* FItemCanvas = nullptr;
  String FEdit; // the edit field's text while there is no widget
  int32_t FItemIndex = -1;
  int32_t FDropDownCount = 8;
  int32_t FItemHeight = 0;
  int32_t FDropDownWidth = 0;
  int32_t FMaxLength = 0;
  TComboBoxStyle FStyle = csDropDown;
};

class TComboBox : public TCustomComboBox {
public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;
  String ClassName() const override;
};

// ---- Buttons ------------------------------------------------------------------------

class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;
  String ClassName() const override;

  // Return clicks it wherever the focus is in its form (unless the focused
  // control wants Return or is another button).
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  // Escape clicks it.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  // Given to the form by a click (ending ShowModal when not mrNone).
  int32_t ModalResult() const { return FModalResult; }
  void SetModalResult(int32_t Value) { FModalResult = Value; }

  // The click: the form's ModalResult, then OnClick (or the action).
  void Click() override;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void StoreText(const String& Value) override;
  void ApplyPalette(QWidget* W) override;

private:
  int32_t FModalResult = 0;
  bool FDefault = false;
  bool FCancel = false;
};

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TWinControl {
public:
  explicit TCustomCheckBox(TComponent* AOwner);
  ~TCustomCheckBox() override;
  String ClassName() const override;

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  // The user's clicks pass through cbGrayed too.
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);
  // The text right of the box (taRightJustify, default) or left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void StoreText(const String& Value) override;
  void ApplyPalette(QWidget* W) override;

private:
  void UserToggled();
  TCheckBoxState FState = cbUnchecked;
  TAlignment FAlignment = taRightJustify;
  bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
public:
  explicit TCheckBox(TComponent* AOwner);
  ~TCheckBox() override;
  String ClassName() const override;
};

// ---- Label -----------------------------------------------------------------------------

class TCustomLabel : public TControl {
public:
  explicit TCustomLabel(TComponent* AOwner);
  ~TCustomLabel() override;
  String ClassName() const override;
  // The caption as the user reads it: with ShowAccelChar, the accelerator
  // marks gone and "&&" a single '&'.
  String ShownText() const;

  // The label takes the size of its text (only its height with WordWrap)
  // whenever the text or the font changes.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Without a fill of its own the parent shows through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // "&" underlines the next letter (and "&&" shows one "&").
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // The control the accelerator letter focuses; not owned.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void StoreText(const String& Value) override;
  void TextChanged() override;
  void FontChanged() override;
  void ApplyPalette(QWidget* W) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void AdjustBounds();

private:
  void ApplyLabel();
  // The text handed to the Qt label.
  String DisplayText() const;

  TWinControl* FFocusControl = nullptr;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
public:
  explicit TLabel(TComponent* AOwner);
  ~TLabel() override;
  String ClassName() const override;
};
