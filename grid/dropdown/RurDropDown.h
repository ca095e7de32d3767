#pragma once
// TRurCustomDropDown: the base of every drop-down edit. A single-line edit
// with a drop-down button at its right edge and a drop-down window that a
// picker fills with its own control. The window text is always prefix +
// value + suffix; Text (GetText) is the value alone, and caret and
// selection are kept inside it. What may be typed depends on EditType;
// refused characters, keys and pastes are dropped silently. Numbers are
// formatted with the process format settings' separators.
//
// A drop-down: OnBeforeDropDown, OnDropDown (may refuse), OnGetDropDownPos,
// the window shows; closing: OnBeforeDropUp, the window hides
// (OnHideDropDown), OnDropUp(Cancelled). Cancelling (Escape, a click
// elsewhere, a cancelling footer button) restores the value of the last
// SetText. The button, F4, Alt+Down and a click on a non-editable edit
// open the window; a click on the button within 250 ms (TimeGetTime) after
// the window closed by a click elsewhere does not re-open it, so the button
// toggles.
//
// Main thread only; a picker overrides the virtual operations below and
// calls the inherited ones first where the base does work.
#include "grid/base/DropDownAppearance.h"
#include "grid/base/LabelPosition.h"
#include "grid/base/RurStyleIF.h"
#include "grid/base/rurutil.h"
#include "grid/dropdown/DropDownStrips.h"
#include "platform/MaskEdit.h"

#include <functional>
#include <memory>

class TBitmap;
class TCustomImageList;
class TCustomLabel;
class TDropDownEditButton;
class TDropDownForm;
class TFont;
class TRurButtonAppearance;
class TItemAppearance;

enum TDropDownEditType : uint8_t {
  etString,
  etNumeric,
  etFloat,
  etUppercase,
  etMixedCase,
  etLowerCase,
  etPassword,
  etMoney,
  etRange,
  etHex,
  etAlphaNumeric,
  etValidChars
};
enum TDropPosition : uint8_t { dpAuto, dpDown, dpUp };
enum TSelectionColorStyle : uint8_t { scCustom, scOffice2007, scWindowsVista, scWindows7 };

using TDropDown = std::function<void(TObject* Sender, bool& acceptdrop)>;
using TGetDropDownPosEvent = std::function<void(TObject* Sender, TPoint& Point)>;
using TDropUp = std::function<void(TObject* Sender, bool Cancelled)>;
using TDropDownButtonItemClick = std::function<void(TObject* Sender, int32_t ButtonIndex)>;
// In a namespace of its own: the string grid's clipboard event has the
// same name and another signature, and the grid drop-down sees both.
namespace RurDropDownEvents {
using TClipboardEvent = std::function<void(TObject* Sender, const String& value, bool& allow)>;
} // namespace RurDropDownEvents

class TRurCustomDropDown : public TCustomMaskEdit, public IZURStyle, public IZURTones {
public:
  explicit TRurCustomDropDown(TComponent* AOwner);
  ~TRurCustomDropDown() override;
  String ClassName() const override;

  // ---- Value and text ----
  // The value: the window text without prefix and suffix.
  String GetText() const override;
  // Validates and formats Value, shows prefix + Value + suffix, remembers it
  // for a cancelled drop-down and clears the modified flag.
  virtual void SetText(const String& Value);
  // Value as the whole window text, unformatted; the remembered value and
  // the modified flag stay.
  void SetTextDirect(const String& Value);
  long double GetFloat() const;
  void SetFloat(double Value);
  void SetInt(int32_t Value);
  bool GetModified() const { return FIsModified; }
  void SetModified(bool Value);

  TDropDownEditType EditType() const { return FEditType; }
  void SetEditType(TDropDownEditType Value);
  const String& Prefix() const { return FPrefix; }
  void SetPrefix(const String& Value);
  const String& Suffix() const { return FSuffix; }
  void SetSuffix(const String& Value);
  int16_t Precision() const { return FPrecision; }
  void SetPrecision(int16_t Value);
  int16_t LengthLimit() const { return FLengthLimit; }
  void SetLengthLimit(int16_t Value) { FLengthLimit = Value; }
  bool Signed() const { return FSigned; }
  void SetSigned(bool Value) { FSigned = Value; }
  const String& ValidChars() const { return FValidChars; }
  void SetValidChars(const String& Value) { FValidChars = Value; }
  bool AllowNumericNullValue() const { return FAllowNumericNullValue; }
  void SetAllowNumericNullValue(bool Value) { FAllowNumericNullValue = Value; }
  bool AutoThousandSeparator() const { return FAutoThousandSeparator; }
  void SetAutoThousandSeparator(bool Value) { FAutoThousandSeparator = Value; }
  bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
  void SetExcelStyleDecimalSeparator(bool Value) { FExcelStyleDecimalSeparator = Value; }
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
  bool DefaultHandling() const { return FDefaultHandling; }
  void SetDefaultHandling(bool Value) { FDefaultHandling = Value; }
  bool CanUndo() const { return FCanUndo; }
  void SetCanUndo(bool Value) { FCanUndo = Value; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value);
  void SetImages(TCustomImageList* Value);
  TCustomImageList* Images() const { return FImages; }
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  // ---- Selection (inside the value) ----
  void SelectAll();
  void SelectAfterDecimal();
  void SelectBeforeDecimal();

  // ---- Drop-down window ----
  void ShowDropDown();
  void HideDropDown(bool CancelChanges);
  bool DroppedDown() const { return FDroppedDown; }
  TDropDownForm* DropDownForm() const { return FDropDownForm; }
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  void ResetDropSize();
  TPoint GetDropDownSize() const;
  int32_t DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int32_t Value);
  int32_t DropDownHeight() const { return FDropDownHeight; }
  void SetDropDownHeight(int32_t Value);
  TDropPosition DropPosition() const { return FDropPosition; }
  void SetDropPosition(TDropPosition Value) { FDropPosition = Value; }
  TColor DropDownColor() const { return FDropDownColor; }
  void SetDropDownColor(TColor Value) { FDropDownColor = Value; }
  TColor DropDownColorTo() const { return FDropDownColorTo; }
  void SetDropDownColorTo(TColor Value) { FDropDownColorTo = Value; }
  RurDropDown::TGradientDirection DropDownGradient() const { return FDropDownGradient; }
  void SetDropDownGradient(RurDropDown::TGradientDirection Value) { FDropDownGradient = Value; }
  TColor DropDownBorderColor() const { return FDropDownBorderColor; }
  void SetDropDownBorderColor(TColor Value) { FDropDownBorderColor = Value; }
  int32_t DropDownBorderWidth() const { return FDropDownBorderWidth; }
  void SetDropDownBorderWidth(int32_t Value) { FDropDownBorderWidth = Value; }
  bool DropDownShadow() const { return FDropDownShadow; }
  void SetDropDownShadow(bool Value) { FDropDownShadow = Value; }
  bool DropDownSizeable() const { return FDropDownSizeable; }
  void SetDropDownSizeable(bool Value) { FDropDownSizeable = Value; }
  bool DropDownEnabled() const { return FDropDownEnabled; }
  void SetDropDownEnabled(bool Value);
  int32_t DropDownButtonWidth() const { return FButtonWidth; }
  void SetDropDownButtonWidth(int32_t Value);
  const String& DropDownButtonHint() const { return FButtonHint; }
  void SetDropDownButtonHint(const String& Value);
  TBitmap* DropDownButtonGlyph() const;
  void SetDropDownButtonGlyph(const TBitmap* Value);
  String DropDownButtonCaption() const;
  void SetDropDownButtonCaption(const String& Value);
  TDropDownEditButton* Button() const { return FButton; }
  THeaderAppearance* DropDownHeader() const { return FDropDownHeader.get(); }
  void SetDropDownHeader(THeaderAppearance* Value);
  TFooterAppearance* DropDownFooter() const { return FDropDownFooter.get(); }
  void SetDropDownFooter(TFooterAppearance* Value);
  TRurButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
  void SetButtonAppearance(TRurButtonAppearance* Value);

  // ---- Look ----
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  TColor FocusBorderColor() const { return FFocusBorderColor; }
  void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; }
  bool DisabledBorder() const { return FDisabledBorder; }
  void SetDisabledBorder(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool FocusDraw() const { return FFocusDraw; }
  void SetFocusDraw(bool Value) { FFocusDraw = Value; }
  const String& EmptyText() const { return FEmptyText; }
  void SetEmptyText(const String& Value);
  TFontStyles EmptyTextStyle() const { return FEmptyTextStyle; }
  void SetEmptyTextStyle(TFontStyles Value);
  bool EmptyTextFocused() const { return FEmptyTextFocused; }
  void SetEmptyTextFocused(bool Value) { FEmptyTextFocused = Value; }
  // The value (Text): read and written as SetText does.
  String Value() const { return GetText(); }
  void SetValue(const String& Value) { SetText(Value); }
  void SetVersion(const String&) {}
  TRect GetEditRect() const { return FEditRect; }
  int32_t GetMinHeight() const;
  String LabelCaption() const;
  void SetLabelCaption(const String& Value);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition Value);
  int32_t LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int32_t Value);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool Value);
  bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool Value) { FLabelAlwaysEnabled = Value; }
  TFont* LabelFont() const { return FLabelFont.get(); }
  void SetLabelFont(TFont* Value);
  TCustomLabel* EditLabel() const { return FLabel; }
  String Version() const;

  // ---- Styles ----
  void SetComponentStyle(TZURStyle AStyle) override;
  TZURStyle GetComponentStyle() const { return FZURStyle; }
  void SetColorTones(const TColorTones& ATones) override;
  TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
  virtual void SetSelectionColorStyle(TSelectionColorStyle Value);
  TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor Value);
  TColor SelectionColorTo() const { return FSelectionColorTo; }
  void SetSelectionColorTo(TColor Value) { FSelectionColorTo = Value; }
  virtual void DrawSelectionBackground(TCanvas* Canvas, const TRect& R, TColor Color, TGradientPart Part);
  virtual void DrawGradientBackground(TCanvas* Canvas, TColor FromColor, TColor ToColor, int32_t Steps, const TRect& R,
                                      RurDropDown::TGradientDirection Direction);
  // An item appearance of the item selector in the colours of Style;
  // nothing for nullptr.
  void SetAppearanceStyle(TItemAppearance* Appearance, TZURStyle Style);

  // Writes and reads "SelectionColorStyle" and "ZIDStyle" (ordinals) into
  // their fields, without side effects; out-of-range values are ignored.
  void DefineProperties(TFiler* Filer) override;
  // After streaming: layout, button and label follow the loaded values.
  void Loaded() override;
  // Copies another drop-down edit's settings; other sources are ignored.
  void Assign(TPersistent* Source) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetParent(TWinControl* AParent) override;
  // The label's font follows the screen's resolution from the height it
  // was given.
  void ChangeScale(int32_t M, int32_t D, bool IsDpiChange) override;

  // ---- Virtual operations a picker overrides ----
  virtual void LabelClick(TObject* Sender);
  virtual void LabelDblClick(TObject* Sender);
  virtual int32_t GetVersionNr() const { return 0x0104050A; }
  virtual void CreateDropDownForm();
  virtual void CreateDropDownButton();
  virtual void UpdateDropDownButton();
  virtual void BeforeDropDown();
  virtual void AdaptDropDownSize(int32_t& Height);
  virtual void AfterDropDown();
  virtual void DoShowDropDown();
  virtual void SetCenterControl();
  virtual void UpdateDropDownSize();
  virtual void DoHideDropDown(bool Cancel);
  virtual void OnHideDropDown();
  virtual void OnDestroyDropDownForm() {}
  virtual void OnDropDownFormMouseWheelDown(TShiftState Shift, const TPoint& MousePos, bool& Handled);
  virtual void OnDropDownFormMouseWheelUp(TShiftState Shift, const TPoint& MousePos, bool& Handled);
  virtual void OnDropDownFormKeyPress(char16_t& Key);
  virtual void OnDropDownFormKeyDown(uint16_t& Key, TShiftState Shift);
  virtual void OnDropDownFormKeyUp(uint16_t& Key, TShiftState Shift);
  virtual void OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift);
  virtual void OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift);
  virtual void OnDropDownControlKeyPress(char16_t& Key);
  virtual void OnDropDownSizing() {}
  virtual void HandleMouseWheelDown() {}
  virtual void HandleMouseWheelUp() {}
  virtual void DrawBackGround();
  virtual void PaintEdit();
  virtual int32_t GetMinValue() const { return 0; }
  virtual void SetEditRect();
  virtual void ResizeControl();

  // ---- Events ----
  TNotifyEvent OnBeforeDropDown;
  TDropDown OnDropDown;
  TGetDropDownPosEvent OnGetDropDownPos;
  TNotifyEvent OnBeforeDropUp;
  TDropUp OnDropUp;
  TDropDownButtonItemClick OnDropDownHeaderButtonClick;
  TDropDownButtonItemClick OnDropDownFooterButtonClick;
  TDrawBackGroundEvent OnDrawHeader;
  TDrawBackGroundEvent OnDrawFooter;
  TGetTextEvent OnGetHeaderText;
  TGetTextEvent OnGetFooterText;
  RurDropDownEvents::TClipboardEvent OnClipboardCopy;
  RurDropDownEvents::TClipboardEvent OnClipboardCut;
  RurDropDownEvents::TClipboardEvent OnClipboardPaste;
  TNotifyEvent OnLabelClick;
  TNotifyEvent OnLabelDblClick;

protected:
  // ---- Input (the edit window's messages) ----
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  bool CMWantSpecialKey(uint16_t Key) override;
  uint32_t WMGetDlgCode() override;
  void WMCut() override;
  void WMCopy() override;
  void WMPaste() override;
  void DoEnter() override;
  void DoExit() override;
  void WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void WMLButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Change() override;
  void Resize() override;
  void Paint() override;
  void EnabledChanged() override;
  void ReadOnlyChanged() override;
  void VisibleChanged() override;
  void FontChanged() override;
  void CreateWnd() override;
  void CursorChanged() override;
  // The layout follows the frame's look.
  void Ctl3DChanged() override;
  void BevelChanged() override;
  void BorderStyleChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A press inside the selection is held back until the release.
  bool WidgetEvent(QObject* Watched, QEvent* Event) override;

  // ---- Helpers of the text model ----
  int32_t ValueStart() const { return static_cast<int32_t>(FPrefix.size()); }
  int32_t ValueEnd() const { return ValueStart() + static_cast<int32_t>(GetText().size()); }
  int32_t DecimalPos() const;
  int32_t FixedLength(const String& S) const;
  bool AllowMin(char16_t Ch) const;
  void AutoSeparators();
  // Opens the window from the button or a press (honours the 250 ms guard).
  void MouseButtonDown();
  // Redraws the frame and the non-editable look.
  void DrawBorders();
  void UpdateLabel();
  bool IsWinXP() const { return FIsWinXP; }
  bool Designing() const { return ComponentState() & csDesigning; }

  TDropDownEditType FEditType = etString;
  String FPrefix;
  String FSuffix;
  int16_t FPrecision = 0;
  int16_t FLengthLimit = 0;
  bool FSigned = false;
  String FValidChars;
  bool FAllowNumericNullValue = false;
  bool FAutoThousandSeparator = true;
  bool FExcelStyleDecimalSeparator = false;
  bool FReturnIsTab = false;
  bool FDefaultHandling = true;
  bool FCanUndo = true;
  bool FEditorEnabled = true;
  String FOldText;
  bool FIsModified = false;
  bool FBlockChange = false;
  bool FBlockCopy = false;
  bool FButtonDown = false;
  TRect FEditRect{};

  int32_t FDropDownWidth = 0;
  int32_t FDropDownHeight = 0;
  int32_t FUserDropDownWidth = -1;
  int32_t FUserDropDownHeight = -1;
  TDropPosition FDropPosition = dpAuto;
  TColor FDropDownColor = clWhite;
  TColor FDropDownColorTo = clNone;
  RurDropDown::TGradientDirection FDropDownGradient = RurDropDown::gdHorizontal;
  TColor FDropDownBorderColor = 0;
  int32_t FDropDownBorderWidth = 1;
  bool FDropDownShadow = true;
  bool FForceShadow = false;
  bool FDropDownSizeable = true;
  bool FDropDownEnabled = true;
  bool FDroppedDown = false;
  bool FDoShowBusy = false;
  int32_t FButtonWidth = 17;
  String FButtonHint;

  TColor FBorderColor = clNone;
  TColor FFocusBorderColor = clNone;
  bool FDisabledBorder = true;
  bool FFlat = false;
  bool FEtched = false;
  bool FFocusDraw = true;
  bool FMouseInControl = false;
  bool FIsWinXP = true;
  bool FIsThemed = false;
  TColor FSelectionColor = clNone;
  TColor FSelectionColorTo = clNone;
  TSelectionColorStyle FSelectionColorStyle = scOffice2007;
  TZURStyle FZURStyle = tsOffice2007Luna;
  String FEmptyText;
  TFontStyles FEmptyTextStyle = 0;
  bool FEmptyTextFocused = false;
  int32_t FLabelMargin = 4;
  TLabelPosition FLabelPosition = lpLeftTop;
  bool FLabelAlwaysEnabled = false;
  bool FLabelTransparent = false;
  bool FLblUpdate = false;
  int32_t FLblFntHeight = 0;
  bool FParentFnt = false;

  TDropDownEditButton* FButton = nullptr; // child component of the edit
  TDropDownForm* FDropDownForm = nullptr; // a component of the edit, freed first
  std::unique_ptr<THeaderAppearance> FDropDownHeader;
  std::unique_ptr<TFooterAppearance> FDropDownFooter;
  std::unique_ptr<TRurButtonAppearance> FButtonAppearance;
  std::unique_ptr<TFont> FLabelFont;
  TCustomLabel* FLabel = nullptr; // owned as a component of the edit
  TControl* FControl = nullptr;
  // The hosted control's own size, taken before the window's alignment
  // makes it fill the window.
  TPoint FControlExtent{};
  TCustomImageList* FImages = nullptr;
  TWinControl* FFocusControl = nullptr;

private:
  // The hosted control's key events are bound to this edit (at a
  // drop-down) until the control leaves the window or the edit goes.
  bool FControlKeysBound = false;
  void UnbindControlKeys();
  friend class TDropDownForm;
  friend class TDropDownBody;
  void DropDownButtonClick(TObject* Sender);
  bool FHasDeActivated = false;
  void OnHeaderAppearanceChanged(TObject* Sender);
  void OnFooterAppearanceChanged(TObject* Sender);
  void CreateLabel();
  void ApplyWindowStyleColours(TZURStyle AStyle);
  void ApplyButtonStyleColours(TZURStyle AStyle);
  void PassChar(char16_t& Key, TShiftState Shift);
  void PaintBorders(TCanvas* C);
  bool Is3DBorderControl() const;
  bool Is3DBorderButton() const;
  bool FPainting = false;
  void SetWindowText(const String& S);
  void SetValueText(const String& Value) { SetWindowText(FPrefix + Value + FSuffix); }
  void KeepSelectionInValue();
  // The pointer over the edit: the text cursor while the value can be
  // typed, otherwise the control's Cursor.
  void ApplyPointer();
  void ToggleSign(bool HoldPrecision);
  bool ScanDistance(const String& Value, int32_t Caret) const;
  bool ScanPrecision(const String& Value, int32_t Caret) const;
};

// Publishes TRurCustomDropDown without code of its own.
class TRurDropDown : public TRurCustomDropDown {
public:
  explicit TRurDropDown(TComponent* AOwner);
  ~TRurDropDown() override;
  String ClassName() const override;
};

namespace RurDropDown {
// What a text looks like as a number (empty: string).
enum TValueKind : uint8_t { vkNumeric, vkFloat, vkString, vkHex };
TValueKind IsType(const String& S);
// The value with thousand separators removed, as the format settings read
// it; 0 for a text that does not convert.
long double EStrToFloat(const String& S);
String StripThousandSep(const String& S);
// Hexadecimal digits summed in 32-bit unsigned arithmetic (wrapping); other
// characters count as 0.
uint32_t HexToInt(const String& S);
// The value truncated towards zero and held within the 64-bit range:
// beyond it (or infinite) the nearest end, 0 for NaN.
int64_t ClampToInt64(long double Value);
} // namespace RurDropDown
