#pragma once
// The look of a drop-down window's header and footer strips: colours, a
// border, an image and a mini-HTML caption, and a row of push buttons. The
// drop-down edits own one of each; the grid makes and copies them for its
// own filter drop-down. Only SetVisible (and the footer's caption) tell
// OnChange; other properties are picked up at the next drop-down.
// Button collections tell OnButtonsChanged when a button's caption,
// enabled state or width changes.
#include "platform/Collection.h"
#include "rtl/Object.h"
#include "platform/GraphicsTypes.h"
#include "platform/ModalResult.h"

#include <memory>

class TFont;

namespace RurDropDown {
// Direction of the drop-down unit's two-colour gradients.
enum TGradientDirection : uint8_t { gdHorizontal, gdVertical };
} // namespace RurDropDown

// Which end of a strip its buttons sit at.
enum TButtonAlignment : uint8_t { baLeft, baRight };

class THeaderButton : public TCollectionItem {
public:
  explicit THeaderButton(TCollection* ACollection);
  ~THeaderButton() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value) { FImageIndex = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // 0: sized to caption and image.
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { FHeight = Value; }

private:
  void Touched();
  String FCaption;
  int32_t FImageIndex = -1;
  bool FEnabled = true;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
};

class TFooterButton : public THeaderButton {
public:
  explicit TFooterButton(TCollection* ACollection);
  ~TFooterButton() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  // How a click closes the drop-down window (accept, cancel or not at all).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

private:
  TModalResult FModalResult = mrNone;
};

class THeaderButtons : public TOwnedCollection {
public:
  explicit THeaderButtons(TPersistent* AOwner);
  ~THeaderButtons() override;
  String ClassName() const override;
  THeaderButton* Add();
  THeaderButton* Insert(int32_t Index);
  THeaderButton* Items(int32_t Index) const;
  void SetItems(int32_t Index, THeaderButton* Value);
  // Raises OnChange.
  void Change();
  TNotifyEvent OnChange;
};

class TFooterButtons : public TCollection {
public:
  explicit TFooterButtons(TPersistent* AOwner);
  ~TFooterButtons() override;
  String ClassName() const override;
  TFooterButton* Add();
  TFooterButton* Insert(int32_t Index);
  TFooterButton* Items(int32_t Index) const;
  void SetItems(int32_t Index, TFooterButton* Value);
  void Change();
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override { return FMyOwner; }

private:
  TPersistent* FMyOwner;
};

// What the header and the footer share; Buttons() is the strip's own
// collection class.
class TStripAppearance : public TPersistent {
public:
  ~TStripAppearance() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor Value) { FColorTo = Value; }
  RurDropDown::TGradientDirection GradientDirection() const { return FGradientDirection; }
  void SetGradientDirection(RurDropDown::TGradientDirection Value) { FGradientDirection = Value; }
  // clNone or a width of 0: no border.
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { FBorderColor = Value; }
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value) { FBorderWidth = Value; }
  const String& Caption() const { return FCaption; }
  virtual void SetCaption(const String& Value) { FCaption = Value; }
  TFont* Font() const { return FFont.get(); }
  // Copies the font; tells nobody.
  void SetFont(TFont* Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value) { FImageIndex = Value; }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { FHeight = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TButtonAlignment ButtonAlignment() const { return FButtonAlignment; }
  void SetButtonAlignment(TButtonAlignment Value) { FButtonAlignment = Value; }
  // Only the colours, the font and the gradient direction.
  void AssignColors(TPersistent* Source);
  // Raises OnChange.
  void Changed();
  // The strip's buttons as the common base (every item a THeaderButton).
  virtual TCollection* ButtonCollection() const = 0;

  TNotifyEvent OnChange;
  TNotifyEvent OnButtonsChanged;

protected:
  explicit TStripAppearance(TPersistent* AOwner);
  TPersistent* GetOwner() const override { return FOwner; }
  void ButtonsChanged(TObject* Sender);
  void AssignCommon(const TStripAppearance* Source);

  TPersistent* FOwner;
  TColor FColor = 0xC0C0C0;
  TColor FColorTo = 0xFFFFFF;
  RurDropDown::TGradientDirection FGradientDirection = RurDropDown::gdVertical;
  TColor FBorderColor = 0;
  int32_t FBorderWidth = 1;
  String FCaption;
  std::unique_ptr<TFont> FFont;
  int32_t FImageIndex = -1;
  int32_t FHeight = 22;
  bool FVisible = true;
  TButtonAlignment FButtonAlignment = baRight;
};

class THeaderAppearance : public TStripAppearance {
public:
  // Caption font "Tahoma".
  explicit THeaderAppearance(TPersistent* AOwner);
  ~THeaderAppearance() override;
  String ClassName() const override;
  // From another header appearance; any other source is ignored.
  void Assign(TPersistent* Source) override;

  THeaderButtons* Buttons() const { return FButtons.get(); }
  void SetButtons(THeaderButtons* Value);
  TCollection* ButtonCollection() const override;

private:
  std::unique_ptr<THeaderButtons> FButtons;
};

class TFooterAppearance : public TStripAppearance {
public:
  // Caption in the default font.
  explicit TFooterAppearance(TPersistent* AOwner);
  ~TFooterAppearance() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  // Also tells OnChange.
  void SetCaption(const String& Value) override;

  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value) { FSizeGrip = Value; }
  TFooterButtons* Buttons() const { return FButtons.get(); }
  void SetButtons(TFooterButtons* Value);
  TCollection* ButtonCollection() const override;

private:
  std::unique_ptr<TFooterButtons> FButtons;
  bool FSizeGrip = true;
};
