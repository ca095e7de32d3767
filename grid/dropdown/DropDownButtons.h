#pragma once
// The buttons of the drop-down unit: the drop-down button inside every
// drop-down edit (a small window holding a speed button that draws the
// drop-down arrow or a push button face), and the push buttons of the
// drop-down window's header and footer, coloured by one shared
// TRurButtonAppearance. A footer button closes the window by its modal
// result before it reports its click. Main thread only.
#include "grid/base/DropDownAppearance.h"
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/ModalResult.h"

#include <memory>

class TCustomImageList;
class TFont;
class TRurCustomDropDown;
class TDropDownEditButton;
class TTimer;

enum TButtonStyle : uint8_t { bsButton, bsDropDown };

// The speed button inside the drop-down button window.
class TRurDropDownSpeedButton : public TSpeedButton {
public:
  explicit TRurDropDownSpeedButton(TComponent* AOwner);
  ~TRurDropDownSpeedButton() override;
  String ClassName() const override;

  TButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TButtonStyle Value);
  bool Etched() const { return FEtched; }
  void SetEtched(bool Value);
  // The edit has the mouse or the focus (set by the edit).
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value);
  bool Hot() const { return FHot; }
  // Never draw the pressed state.
  void SetUp();

protected:
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  void PaintDropDown();
  void PaintButton();
  TDropDownEditButton* Window() const;

  TButtonStyle FButtonStyle = bsDropDown;
  bool FEtched = false;
  bool FFocused = false;
  bool FHot = false;
  bool FUp = false;
  // Visual styles are never active here: the classic drawing is used.
  bool FIsWinXP = false;
};

// The drop-down button window at the edit's right edge.
class TDropDownEditButton : public TWinControl {
public:
  explicit TDropDownEditButton(TComponent* AOwner);
  ~TDropDownEditButton() override;
  String ClassName() const override;

  TRurDropDownSpeedButton* Button() const { return FButton; }
  // The width the window keeps (the edit sets it from its button width).
  int32_t BWidth() const { return FBWidth; }
  void SetBWidth(int32_t Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  TBitmap* Glyph() const;
  void SetGlyph(const TBitmap* Value);
  int32_t NumGlyphs() const;
  void SetNumGlyphs(int32_t Value);
  String ButtonCaption() const;
  void SetButtonCaption(const String& Value);
  // Sizes the window to BWidth and the inner button to the whole window.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // Custom colours of the arrow button; clNone: classic drawing.
  TColor FButtonColor = clNone;
  TColor FButtonColorHot = clNone;
  TColor FButtonColorDown = clNone;
  TColor FButtonTextColor = clNone;
  TColor FButtonTextColorHot = clNone;
  TColor FButtonTextColorDown = clNone;
  TColor FButtonBorderColor = clNone;

  // A left click of the inner button, raised on its release over it.
  TNotifyEvent OnClick;

  // While the pointer is over the button a press on it gives no window
  // the focus (the windows around it would take it by the click); the
  // focus comes with the release over the button.
  void HoldClickFocus(bool Hold);

protected:
  void EnabledChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Resize() override;

private:
  void BtnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  TRurDropDownSpeedButton* FButton = nullptr; // owned as a child component
  TWinControl* FFocusControl = nullptr;
  int32_t FBWidth = 16;
  struct THeldFocus;
  std::unique_ptr<THeldFocus> FHeldFocus;
};

// Colours of the header and footer buttons. Every colour setter tells
// OnChange when the value differs.
class TRurButtonAppearance : public TPersistent {
public:
  TRurButtonAppearance();
  ~TRurButtonAppearance() override;
  String ClassName() const override;
  // All colours and the gradient direction; not the font.
  void Assign(TPersistent* Source) override;

#define RUR_BUTTON_COLOUR(N)                                                                                           \
  TColor N() const { return F##N; }                                                                                    \
  void Set##N(TColor Value) { SetColour(F##N, Value); }
  RUR_BUTTON_COLOUR(Color)
  RUR_BUTTON_COLOUR(ColorTo)
  RUR_BUTTON_COLOUR(BorderColor)
  RUR_BUTTON_COLOUR(ColorHot)
  RUR_BUTTON_COLOUR(ColorHotTo)
  RUR_BUTTON_COLOUR(BorderColorHot)
  RUR_BUTTON_COLOUR(ColorDown)
  RUR_BUTTON_COLOUR(ColorDownTo)
  RUR_BUTTON_COLOUR(BorderColorDown)
  RUR_BUTTON_COLOUR(ColorChecked)
  RUR_BUTTON_COLOUR(ColorCheckedTo)
  RUR_BUTTON_COLOUR(BorderColorChecked)
  RUR_BUTTON_COLOUR(ColorDisabled)
  RUR_BUTTON_COLOUR(ColorDisabledTo)
  RUR_BUTTON_COLOUR(BorderColorDisabled)
#undef RUR_BUTTON_COLOUR
  RurDropDown::TGradientDirection Gradient() const { return FGradient; }
  void SetGradient(RurDropDown::TGradientDirection Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);

  TNotifyEvent OnChange;

  // The drop-down edit's own appearance carries its style's colours, which
  // may equal a colour's stated default while differing from the colours
  // a new edit starts with: written always, or they would come back as the
  // starting style's.
  void SetStoreAllColours(bool Value) { FStoreAllColours = Value; }
  template <TColor (TRurButtonAppearance::*Get)() const, TColor Default>
  bool ColourStored() const
  {
    return FStoreAllColours || (this->*Get)() != Default;
  }

private:
  void SetColour(TColor& Field, TColor Value);
  bool FStoreAllColours = false;
  TColor FColor = clNone, FColorTo = clNone, FBorderColor = clNone;
  TColor FColorHot = 0xF5F0E1, FColorHotTo = 0xF9D2B2, FBorderColorHot = 0x808080;
  TColor FColorDown = 0xF5D8CA, FColorDownTo = 0xF9BDA0, FBorderColorDown = 0x800000;
  TColor FColorChecked, FColorCheckedTo, FBorderColorChecked = 0xFF0000;
  TColor FColorDisabled = 0xF2F2F2, FColorDisabledTo = clNone, FBorderColorDisabled = 0x808080;
  RurDropDown::TGradientDirection FGradient = RurDropDown::gdVertical;
  std::unique_ptr<TFont> FFont;
};

enum TRurButtonStyle : uint8_t { tasButton, tasCheck };
enum TRurButtonState : uint8_t { absUp, absDisabled, absDown, absDropDown, absExclusive };

// A push button of the header or footer.
class TRurButton : public TCustomControl {
public:
  explicit TRurButton(TComponent* AOwner);
  ~TRurButton() override;
  String ClassName() const override;

  TRurButtonAppearance* Appearance() const { return FAppearance; }
  void SetAppearance(TRurButtonAppearance* Value);
  TRurButtonStyle Style() const { return FStyle; }
  void SetStyle(TRurButtonStyle Value) { FStyle = Value; }
  TRurButtonState State() const { return FState; }
  // The mouse is over the button, as far as the button has heard.
  bool MouseInControl() const { return FMouseInControl; }
  bool Hot() const { return FHot; }
  bool Down() const { return FDown; }
  // While loading only remembered; Loaded applies it.
  void SetDown(bool Value);
  void Loaded() override;
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value) { FGroupIndex = Value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  void SetRurDropDown(TRurCustomDropDown* Value) { FRurDropDown = Value; }
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value) { FTag = Value; }
  // Sizes the button to its caption and image (plus 8 by 4 pixels).
  void SetAutoSizeEx();
  // Closes the drop-down by the modal result, then reports the click
  // (unless a key ran it).
  void Click() override;

  TNotifyEvent OnButtonMouseEnter;
  TNotifyEvent OnButtonMouseLeave;

protected:
  void Paint() override;
  virtual void DrawButton(TCanvas* ACanvas);
  // A left press has begun, before the pressed look; nothing here.
  virtual void ButtonDown() {}
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void TextChanged() override;
  void CreateWnd() override;

private:
  void GroupPressed(TRurButton* Sender);
  // Tells the button whether the mouse is over it now: an enter when it
  // is, a leave otherwise.
  void UpdateTracking();
  // The mouse may leave without the button hearing of it (a window
  // opening over it, a capture elsewhere): the timer looks until it is out.
  void UnHotTimerTick();
  // The caption's accelerator clicks an enabled button (with its event).
  void BindAccelerator();

  TRurButtonAppearance* FAppearance = nullptr;
  TRurButtonStyle FStyle = tasButton;
  TRurButtonState FState = absUp;
  bool FDown = false;
  bool FInitialDown = false;
  int32_t FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FMouseInControl = false;
  bool FMouseDownInControl = false;
  bool FHot = false;
  bool FDragging = false;
  std::unique_ptr<TTimer> FUnHotTimer;
  TCustomImageList* FImages = nullptr;
  int32_t FImageIndex = -1;
  TModalResult FModalResult = mrNone;
  TRurCustomDropDown* FRurDropDown = nullptr;
  bool FInternalClick = false;
  int32_t FTag = 0;
};
