#pragma once
// The calculator keypad: TCustomButtonPanel draws its keys itself with a
// glossy look, tracks the key under the mouse (hot) and the key held down,
// and reports a click that starts and ends on the same enabled key as the
// key's index (OnButtonClick). In its calculator form it makes and lays
// out the 28 keys of a pocket calculator; what a key means is its Tag,
// read by the owner. Main thread only.
#include "grid/dropdown/RurDropDown.h"

#include "platform/Collection.h"
#include "platform/Controls.h"

#include <functional>
#include <memory>

class TCustomImageList;
class TFont;
class TPicture;
class TRurCustomDropDown;
class TWinControl;

enum TItemLayout : uint8_t { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };
enum TButtonPanelType : uint8_t { plCalculator, plCustom };

using TCalculatorButtonClickEvent = std::function<void(TObject* Sender, int32_t Index)>;

class TCalcButtonItem : public TCollectionItem {
public:
  explicit TCalcButtonItem(TCollection* ACollection);
  ~TCalcButtonItem() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value) { FImageIndex = Value; }
  TPicture* Image() const { return FImage.get(); }
  void SetImage(const TPicture* Value);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value) { FTag = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Special() const { return FSpecial; }
  void SetSpecial(bool Value) { FSpecial = Value; }
  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  // The key rectangle in panel client coordinates; (-1, -1, -1, -1) until
  // the keys are laid out.
  TRect Rect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetRect(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);

private:
  String FCaption;
  TColor FCaptionColor = 0xFFFFFF;
  int32_t FImageIndex = -1;
  std::unique_ptr<TPicture> FImage;
  int32_t FTag = 0;
  bool FEnabled = true;
  bool FSpecial = false;
  String FName;
  int32_t FLeft = -1, FTop = -1, FWidth = 0, FHeight = 0;
};

class TCalcButtonItems : public TCollection {
public:
  explicit TCalcButtonItems(TPersistent* AOwner);
  ~TCalcButtonItems() override;
  String ClassName() const override;
  TCalcButtonItem* Add();
  TCalcButtonItem* Insert(int32_t Index);
  TCalcButtonItem* Items(int32_t Index) const;
  void SetItems(int32_t Index, TCalcButtonItem* Value);

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

// The key colours per state. Colour setters (but ShineColor's) raise
// OnChange on a change.
class TButtonAppearance : public TPersistent {
public:
  TButtonAppearance();
  ~TButtonAppearance() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

#define CALC_KEY_COLOUR(N)                                                                                             \
  TColor N() const { return F##N; }                                                                                    \
  void Set##N(TColor Value) { SetColour(F##N, Value); }
  CALC_KEY_COLOUR(Color)
  CALC_KEY_COLOUR(ColorTo)
  CALC_KEY_COLOUR(ColorHot)
  CALC_KEY_COLOUR(ColorHotTo)
  CALC_KEY_COLOUR(ColorDown)
  CALC_KEY_COLOUR(ColorDownTo)
  CALC_KEY_COLOUR(ColorChecked)
  CALC_KEY_COLOUR(ColorCheckedTo)
  CALC_KEY_COLOUR(ColorDisabled)
  CALC_KEY_COLOUR(ColorDisabledTo)
  CALC_KEY_COLOUR(BorderColor)
  CALC_KEY_COLOUR(BorderColorHot)
  CALC_KEY_COLOUR(BorderColorDown)
  CALC_KEY_COLOUR(BorderColorChecked)
  CALC_KEY_COLOUR(TextColor)
  CALC_KEY_COLOUR(SpecialTextColor)
#undef CALC_KEY_COLOUR
  TColor ShineColor() const { return FShineColor; }
  void SetShineColor(TColor Value) { FShineColor = Value; }
  TColor GlowColorHot() const { return FGlowColorHot; }
  void SetGlowColorHot(TColor Value) { FGlowColorHot = Value; }
  TColor GlowColorDown() const { return FGlowColorDown; }
  void SetGlowColorDown(TColor Value) { FGlowColorDown = Value; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value);

  TNotifyEvent OnChange;

private:
  void SetColour(TColor& Field, TColor Value);
  TColor FColor = 0x9A915F, FColorTo = 0xB0A170;
  TColor FColorHot = 0x9F6F1C, FColorHotTo = 0xD5C244;
  TColor FColorDown = 0x4B2F08, FColorDownTo = 0xADB514;
  TColor FColorChecked, FColorCheckedTo, FColorDisabled, FColorDisabledTo;
  TColor FBorderColor = 0, FBorderColorHot = 0, FBorderColorDown = 0, FBorderColorChecked = 0xFF0000;
  TColor FGlowColorHot = 0xD5C244, FGlowColorDown = 0xD5C244;
  TColor FShineColor = 0xFFFFFF;
  TColor FTextColor = 0, FSpecialTextColor = 0x000080;
  std::unique_ptr<TFont> FFont;
};

class TCustomButtonPanel : public TCustomControl {
public:
  explicit TCustomButtonPanel(TComponent* AOwner);
  ~TCustomButtonPanel() override;
  String ClassName() const override;

  TCalcButtonItems* Buttons() const { return FButtons.get(); }
  void SetButtons(TCalcButtonItems* Value);
  TButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
  void SetButtonAppearance(TButtonAppearance* Value);
  TItemLayout ButtonLayout() const { return FButtonLayout; }
  void SetButtonLayout(TItemLayout Value) { FButtonLayout = Value; }
  TButtonPanelType ButtonPanelType() const { return FButtonPanelType; }
  void SetButtonPanelType(TButtonPanelType Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TRurCustomDropDown* RurDropDown() const { return FRurDropDown; }
  void SetRurDropDown(TRurCustomDropDown* Value) { FRurDropDown = Value; }
  TWinControl* Edit() const { return FEdit; }
  void SetEdit(TWinControl* Value);
  TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
  void SetItemColorStyle(TSelectionColorStyle Value) { FItemColorStyle = Value; }
  int32_t ButtonHot() const { return FButtonHot; }
  int32_t ButtonDown() const { return FButtonDown; }
  void SetButtonHot(int32_t Index);
  void SetButtonDown(int32_t Index);

  // (-1, -1, -1, -1) for an index out of range.
  TRect GetButtonRect(int32_t Index) const;
  // The first key holding the point (right and bottom edges excluded), -1.
  int32_t ButtonAtPos(int32_t X, int32_t Y) const;

  virtual void DrawButton(int32_t Index, TCanvas* ACanvas);
  virtual TRect GetInnerRect() const;
  virtual TPoint GetMaxButtonSize();
  virtual void ClearButtons();
  virtual void ReInitialize();
  // Adds the 28 calculator keys to an empty calculator panel; then lays
  // the keys out.
  virtual void Initialize();
  virtual void ArrangeButtons();
  virtual void InvalidateButton(int32_t Index);
  virtual void ButtonClick(int32_t Index);

  void Loaded() override;

  TCalculatorButtonClickEvent OnButtonClick;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseLeave() override;

private:
  bool KeyEnabled(int32_t Index) const;
  TPoint KeyImageSize(const TCalcButtonItem* Item) const;

  std::unique_ptr<TCalcButtonItems> FButtons;
  std::unique_ptr<TButtonAppearance> FButtonAppearance;
  TItemLayout FButtonLayout = ilCaptionRight;
  TButtonPanelType FButtonPanelType = plCalculator;
  int32_t FButtonHot = -1;
  int32_t FButtonDown = -1;
  int32_t FOffSetX = 8, FOffSetY = 8;
  int32_t FButtonOffSetX = 4, FButtonOffSetY = 4;
  int32_t FCaptionGap = 0;
  TCustomImageList* FImages = nullptr;
  TRurCustomDropDown* FRurDropDown = nullptr;
  TWinControl* FEdit = nullptr;
  TSelectionColorStyle FItemColorStyle = scOffice2007;
};

namespace RurDropDown {
// The glossy key background: lower half a gradient, upper half solid with
// a fading shine, white and inner lines, the border and, unless Glow is
// clNone, a glow of 8 pixels round the key.
void DrawButtonBackground(TCanvas* Canvas, const TRect& R, TColor Border, TColor Shine, TColor Glow, TColor Color,
                          TColor ColorTo, TColor InnerLine);
} // namespace RurDropDown
