/*
 * Implements the header and footer strips of a drop-down: their colours, caption, font and
 * buttons, and the notices sent when these change. A button setter that changes a value calls
 * Touched, which passes the news to the button's collection; the collection's OnChange leads to
 * the strip's ButtonsChanged and from there to OnButtonsChanged. Changes of the strip itself go
 * through Changed to OnChange instead. Both strips share a base class, but each owns its own kind
 * of button collection. The Assign methods write most fields directly, so the order of their few
 * notifying setters decides what a listener sees.
 */
#include "grid/base/DropDownAppearance.h"

#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/Published.h"

namespace {

const TEnumInfo DropDownGradientInfo("TGradientDirection", {"gdHorizontal", "gdVertical"});
const TEnumInfo ButtonAlignmentInfo("TButtonAlignment", {"baLeft", "baRight"});

using HBI = THeaderButton;
[[maybe_unused]] const TClassInfo& HeaderButtonClass =
    PublishClass<HBI>("THeaderButton", "TCollectionItem",
                      {
                          PropStr("Caption", &HBI::Caption, &HBI::SetCaption),
                          PropInt("ImageIndex", &HBI::ImageIndex, &HBI::SetImageIndex, -1),
                          PropBool("Enabled", &HBI::Enabled, &HBI::SetEnabled, true),
                          PropInt("Width", &HBI::Width, &HBI::SetWidth, 0),
                          PropInt("Height", &HBI::Height, &HBI::SetHeight, 0),
                      });
using FBI = TFooterButton;
// Only ModalResult is listed here; the caption, image, state and size properties belong to the
// parent class THeaderButton.
[[maybe_unused]] const TClassInfo& FooterButtonClass =
    PublishClass<FBI>("TFooterButton", "THeaderButton",
                      {
                          PropInt("ModalResult", &FBI::ModalResult, &FBI::SetModalResult, 0),
                      });
[[maybe_unused]] const TClassInfo& HeaderButtonsClass =
    PublishClass<THeaderButtons>("THeaderButtons", "TOwnedCollection");
// The parent differs from that of THeaderButtons: this collection derives from TCollection
// directly and keeps its owner itself.
[[maybe_unused]] const TClassInfo& FooterButtonsClass = PublishClass<TFooterButtons>("TFooterButtons", "TCollection");

using HA = THeaderAppearance;
[[maybe_unused]] const TClassInfo& HeaderAppearanceClass = PublishClass<HA>(
    "THeaderAppearance", "TPersistent",
    {
        PropColor("Color", &HA::Color, &HA::SetColor, 0xC0C0C0),
        PropColor("ColorTo", &HA::ColorTo, &HA::SetColorTo, 0xFFFFFF),
        PropEnum("GradientDirection", &HA::GradientDirection, &HA::SetGradientDirection, DropDownGradientInfo,
                 RurDropDown::gdVertical),
        PropColor("BorderColor", &HA::BorderColor, &HA::SetBorderColor, 0),
        PropInt("BorderWidth", &HA::BorderWidth, &HA::SetBorderWidth, 1),
        PropStr("Caption", &HA::Caption, &HA::SetCaption),
        PropObj("Font", &HA::Font, &HA::SetFont),
        PropInt("ImageIndex", &HA::ImageIndex, &HA::SetImageIndex, -1),
        PropInt("Height", &HA::Height, &HA::SetHeight, 22),
        PropBool("Visible", &HA::Visible, &HA::SetVisible, true),
        PropObj("Buttons", &HA::Buttons, &HA::SetButtons),
        PropEnum("ButtonAlignment", &HA::ButtonAlignment, &HA::SetButtonAlignment, ButtonAlignmentInfo, baRight),
    });
using FA = TFooterAppearance;
[[maybe_unused]] const TClassInfo& FooterAppearanceClass = PublishClass<FA>(
    "TFooterAppearance", "TPersistent",
    {
        PropColor("Color", &FA::Color, &FA::SetColor, 0xC0C0C0),
        PropColor("ColorTo", &FA::ColorTo, &FA::SetColorTo, 0xFFFFFF),
        PropEnum("GradientDirection", &FA::GradientDirection, &FA::SetGradientDirection, DropDownGradientInfo,
                 RurDropDown::gdVertical),
        PropColor("BorderColor", &FA::BorderColor, &FA::SetBorderColor, 0),
        PropInt("BorderWidth", &FA::BorderWidth, &FA::SetBorderWidth, 1),
        PropStr("Caption", &FA::Caption, &FA::SetCaption),
        PropObj("Font", &FA::Font, &FA::SetFont),
        PropInt("ImageIndex", &FA::ImageIndex, &FA::SetImageIndex, -1),
        PropInt("Height", &FA::Height, &FA::SetHeight, 22),
        PropBool("Visible", &FA::Visible, &FA::SetVisible, true),
        PropObj("Buttons", &FA::Buttons, &FA::SetButtons),
        PropEnum("ButtonAlignment", &FA::ButtonAlignment, &FA::SetButtonAlignment, ButtonAlignmentInfo, baRight),
        PropBool("SizeGrip", &FA::SizeGrip, &FA::SetSizeGrip, true),
    });

} // namespace

// ---- Buttons ----

THeaderButton::THeaderButton(TCollection* ACollection) : TCollectionItem(ACollection) {}
THeaderButton::~THeaderButton() = default;
String THeaderButton::ClassName() const { return QStringLiteral("THeaderButton"); }

void THeaderButton::Assign(TPersistent* Source)
{
  // A footer button passes this cast as well, since it derives from THeaderButton. Other sources
  // are left to the base class.
  auto* S = dynamic_cast<THeaderButton*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The fields are written directly and Touched is not called, so copying a button does not notify
  // the collection through the setters.
  FCaption = S->FCaption;
  FImageIndex = S->FImageIndex;
  FEnabled = S->FEnabled;
  FWidth = S->FWidth;
  FHeight = S->FHeight;
}

void THeaderButton::Touched()
{
  // The two collection classes share no base that has Change, so each is tried in turn. A button
  // in neither kind, or in no collection, notifies nobody.
  if (auto* H = dynamic_cast<THeaderButtons*>(Collection()))
    H->Change();
  else if (auto* F = dynamic_cast<TFooterButtons*>(Collection()))
    F->Change();
}

void THeaderButton::SetCaption(const String& Value)
{
  // Setting the value a button already has stays silent; the same holds for SetEnabled and
  // SetWidth.
  if (FCaption == Value)
    return;
  FCaption = Value;
  Touched();
}

void THeaderButton::SetEnabled(bool Value)
{
  if (FEnabled == Value)
    return;
  FEnabled = Value;
  Touched();
}

void THeaderButton::SetWidth(int32_t Value)
{
  if (FWidth == Value)
    return;
  FWidth = Value;
  Touched();
}

TFooterButton::TFooterButton(TCollection* ACollection) : THeaderButton(ACollection) {}
TFooterButton::~TFooterButton() = default;
String TFooterButton::ClassName() const { return QStringLiteral("TFooterButton"); }

void TFooterButton::Assign(TPersistent* Source)
{
  // The shared fields are copied first. A plain THeaderButton as source therefore gives its
  // caption, image, state and size, and leaves ModalResult as it was.
  THeaderButton::Assign(Source);
  if (auto* S = dynamic_cast<TFooterButton*>(Source))
    FModalResult = S->FModalResult;
}

// The class passed here is the one the collection creates its items from. The static casts in Add,
// Insert and Items rely on it, so a change of item class must be made in both places.
THeaderButtons::THeaderButtons(TPersistent* AOwner) : TOwnedCollection(AOwner, ClassInfoFor<THeaderButton>()) {}
THeaderButtons::~THeaderButtons() = default;
String THeaderButtons::ClassName() const { return QStringLiteral("THeaderButtons"); }
THeaderButton* THeaderButtons::Add() { return static_cast<THeaderButton*>(TCollection::Add()); }
THeaderButton* THeaderButtons::Insert(int32_t Index) { return static_cast<THeaderButton*>(TCollection::Insert(Index)); }
THeaderButton* THeaderButtons::Items(int32_t Index) const
{
  return static_cast<THeaderButton*>(TCollection::Items(Index));
}
void THeaderButtons::SetItems(int32_t Index, THeaderButton* Value) { TCollection::SetItems(Index, Value); }
void THeaderButtons::Change()
{
  if (OnChange)
    OnChange(this);
}

// TCollection is given no owner here, so the owner is kept in FMyOwner.
TFooterButtons::TFooterButtons(TPersistent* AOwner) : TCollection(ClassInfoFor<TFooterButton>()), FMyOwner(AOwner) {}
TFooterButtons::~TFooterButtons() = default;
String TFooterButtons::ClassName() const { return QStringLiteral("TFooterButtons"); }
TFooterButton* TFooterButtons::Add() { return static_cast<TFooterButton*>(TCollection::Add()); }
TFooterButton* TFooterButtons::Insert(int32_t Index) { return static_cast<TFooterButton*>(TCollection::Insert(Index)); }
TFooterButton* TFooterButtons::Items(int32_t Index) const
{
  return static_cast<TFooterButton*>(TCollection::Items(Index));
}
void TFooterButtons::SetItems(int32_t Index, TFooterButton* Value) { TCollection::SetItems(Index, Value); }
void TFooterButtons::Change()
{
  if (OnChange)
    OnChange(this);
}

// ---- Appearances ----

TStripAppearance::TStripAppearance(TPersistent* AOwner) : FOwner(AOwner), FFont(std::make_unique<TFont>()) {}
TStripAppearance::~TStripAppearance() = default;

// Copies the settings of Value into the strip's own font and does not keep the pointer, so the
// caller keeps its font. Changed is not called here.
void TStripAppearance::SetFont(TFont* Value) { FFont->Assign(Value); }

void TStripAppearance::SetVisible(bool Value)
{
  // Only a real change is told. The Assign methods use this setter too, so copying a strip with
  // the same visibility sends no notice from this step.
  if (FVisible == Value)
    return;
  FVisible = Value;
  Changed();
}

void TStripAppearance::Changed()
{
  if (OnChange)
    OnChange(this);
}

// The collection that sent the notice is dropped and the strip passes itself on, so a listener
// learns which strip changed, not which button.
void TStripAppearance::ButtonsChanged(TObject*)
{
  if (OnButtonsChanged)
    OnButtonsChanged(this);
}

void TStripAppearance::AssignColors(TPersistent* Source)
{
  auto* S = dynamic_cast<TStripAppearance*>(Source);
  // The types must match exactly: a header takes no colours from a footer, although both derive
  // from this class. A null source fails the cast and is ignored too.
  if (!S || typeid(*S) != typeid(*this))
    return;
  // Caption, sizes, image, visibility and buttons stay as they are, and OnChange is not called
  // from here.
  FColorTo = S->FColorTo;
  FColor = S->FColor;
  FBorderColor = S->FBorderColor;
  FFont->Assign(S->FFont.get());
  FGradientDirection = S->FGradientDirection;
}

// S must not be null; THeaderAppearance::Assign calls this only after its cast has succeeded.
void TStripAppearance::AssignCommon(const TStripAppearance* S)
{
  FColorTo = S->FColorTo;
  FColor = S->FColor;
  FBorderColor = S->FBorderColor;
  SetCaption(S->FCaption);
  FFont->Assign(S->FFont.get());
  FImageIndex = S->FImageIndex;
  FBorderWidth = S->FBorderWidth;
  FGradientDirection = S->FGradientDirection;
  FHeight = S->FHeight;
  // When the visibility differs this calls OnChange. By then the colours, font, image, border
  // width and height are the new ones, while the button alignment and the buttons are still the
  // old ones.
  SetVisible(S->FVisible);
  FButtonAlignment = S->FButtonAlignment;
  // The derived class supplies the collection, so this code serves a strip whatever kind of
  // buttons it holds.
  ButtonCollection()->Assign(S->ButtonCollection());
}

// The button collection gets AOwner as its owner, not this strip, although the strip holds it and
// frees it.
THeaderAppearance::THeaderAppearance(TPersistent* AOwner)
    : TStripAppearance(AOwner), FButtons(std::make_unique<THeaderButtons>(AOwner))
{
  FFont->SetName(QStringLiteral("Tahoma"));
  // Capturing this works because the strip holds the collection in a unique_ptr, and the handler
  // goes away with it.
  FButtons->OnChange = [this](TObject* Sender) { ButtonsChanged(Sender); };
}

THeaderAppearance::~THeaderAppearance() = default;
String THeaderAppearance::ClassName() const { return QStringLiteral("THeaderAppearance"); }

void THeaderAppearance::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<THeaderAppearance*>(Source))
    AssignCommon(S);
}

// Copies the buttons into the existing collection instead of replacing it, so the OnChange handler
// set in the constructor stays connected.
void THeaderAppearance::SetButtons(THeaderButtons* Value) { FButtons->Assign(Value); }
TCollection* THeaderAppearance::ButtonCollection() const { return FButtons.get(); }

TFooterAppearance::TFooterAppearance(TPersistent* AOwner)
    : TStripAppearance(AOwner), FButtons(std::make_unique<TFooterButtons>(AOwner))
{
  FButtons->OnChange = [this](TObject* Sender) { ButtonsChanged(Sender); };
}

TFooterAppearance::~TFooterAppearance() = default;
String TFooterAppearance::ClassName() const { return QStringLiteral("TFooterAppearance"); }

void TFooterAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TFooterAppearance*>(Source);
  if (!S)
    return;
  // The footer's own order: its caption setter tells OnChange, and what
  // is copied by then (colours, font) is what a listener sees.
  FBorderColor = S->FBorderColor;
  FColor = S->FColor;
  FColorTo = S->FColorTo;
  FGradientDirection = S->FGradientDirection;
  FFont->Assign(S->FFont.get());
  // Calls OnChange even when the caption is the same. The size grip, border width, height, image,
  // visibility, button alignment and buttons still have their old values at this point.
  SetCaption(S->FCaption);
  FSizeGrip = S->FSizeGrip;
  FBorderWidth = S->FBorderWidth;
  FHeight = S->FHeight;
  FImageIndex = S->FImageIndex;
  // May send a second notice: copying a hidden footer onto a visible one calls OnChange once for
  // the caption and once here. The button alignment and the buttons follow after both.
  SetVisible(S->FVisible);
  FButtonAlignment = S->FButtonAlignment;
  FButtons->Assign(S->FButtons.get());
}

void TFooterAppearance::SetCaption(const String& Value)
{
  // There is no test for an equal value, unlike in SetVisible, so each call notifies. Assign
  // counts on this call coming after the colours and the font.
  FCaption = Value;
  Changed();
}

void TFooterAppearance::SetButtons(TFooterButtons* Value) { FButtons->Assign(Value); }
TCollection* TFooterAppearance::ButtonCollection() const { return FButtons.get(); }
