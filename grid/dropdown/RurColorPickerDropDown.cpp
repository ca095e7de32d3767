/*
 * Shows one colour in the edit as a box with a text and lets it be chosen from a list, a palette,
 * a cube or a spectrum panel in the drop-down. The colour is held in FSelectedColor; FItemIndex
 * points into FColors, but can be -1 or name another colour when the colour came from elsewhere.
 * BeforeDropDown creates or refreshes the panel of the current style, binds its callback and notes
 * the old colour. The callbacks write back through SetSelectedColor and SetItemIndex, and a
 * cancelled DoHideDropDown restores what was noted. The list panel works on copies of FColors, so
 * CopyColorsToList has to run after the colours change. Stepping with keys and wheel is handled
 * here for the list and the palette.
 */
#include "grid/dropdown/RurColorPickerDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/SelectorListKeys.h"

#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/GraphicsTypes.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "platform/WebColors.h"

#include <QScopeGuard>

#include <algorithm>

namespace RurColorPicker {

// The reference itself is not used; it is there so that PublishClass runs during static
// initialisation.
[[maybe_unused]] const TClassInfo& ColorItemClass =
    PublishClass<TColorItem>("TColorItem", "TCollectionItem",
                             {
                                 PropStr("Caption", &TColorItem::Caption, &TColorItem::SetCaption),
                                 PropColor("Color", &TColorItem::Color, &TColorItem::SetColor, clNone),
                                 PropStr("Hint", &TColorItem::Hint, &TColorItem::SetHint),
                             });
[[maybe_unused]] const TClassInfo& ColorItemsClass = PublishClass<TColorItems>("TColorItems", "TCollection");

const TEnumInfo ColorSelectionStyleInfo("TColorSelectionStyle", {"csList", "csDiscrete", "csColorCube", "csSpectrum"});
const TEnumInfo ColorValueTextInfo("TColorValueText", {"cvtNone", "cvtHex", "cvtWebName", "cvtRGB", "cvtHTML"});

using CP = TRurColorPickerDropDown;
// SetItemIndex ignores an index at or beyond the number of colours, so an ItemIndex of 3 applied
// while Colors is still empty would be lost.
[[maybe_unused]] const TClassInfo& ColorPickerClass = PublishClass<CP>(
    "TRurColorPickerDropDown", "TRurCustomDropDown",
    {
        PropInt("Columns", &CP::Columns, &CP::SetColumns, 1),
        PropObj("Colors", &CP::Colors, &CP::SetColors),
        // After the colours, which it indexes.
        PropInt("ItemIndex", &CP::ItemIndex, &CP::SetItemIndex, -1),
        PropInt("ColorBoxHeight", &CP::ColorBoxHeight, &CP::SetColorBoxHeight, 14),
        PropInt("ColorBoxWidth", &CP::ColorBoxWidth, &CP::SetColorBoxWidth, 14),
        PropColor("ColorBoxBorderColor", &CP::ColorBoxBorderColor, &CP::SetColorBoxBorderColor, 0),
        PropEnum("Layout", &CP::Layout, &CP::SetLayout, ItemLayoutInfo, ilCaptionRight),
        PropObj("ItemAppearance", &CP::ItemAppearance, &CP::SetItemAppearance),
        PropEnum("ColorValueText", &CP::ColorValueText, &CP::SetColorValueText, ColorValueTextInfo, cvtNone),
        PropEnum("ColorSelectionStyle", &CP::ColorSelectionStyle, &CP::SetColorSelectionStyle, ColorSelectionStyleInfo,
                 csList),
        PropBool("ShowText", &CP::ShowText, &CP::SetShowText, true),
        PropEvent("OnSelect", &CP::OnSelect),
        PropEvent("OnDrawSelectedColor", &CP::OnDrawSelectedColor),
        PropEvent("OnDrawColor", &CP::OnDrawColor),
    });

struct TNamedColor {
  const char* Caption;
  TColor Color;
};

// The values hold blue in the high byte and red in the low one: Maroon, a dark red, is 0x000080,
// and Navy, a dark blue, is 0x800000.
constexpr TNamedColor DefaultColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

constexpr uint32_t SearchClearMs = 500;

// "#RRGGBB" of an RGB value held blue first.
String HtmlColorText(TColor RGB)
{
  // Each part is padded to two digits, so 0x008080 gives "#808000" with red first.
  return QStringLiteral("#%1%2%3")
      .arg(GetRValue(RGB), 2, 16, QLatin1Char('0'))
      .arg(GetGValue(RGB), 2, 16, QLatin1Char('0'))
      .arg(GetBValue(RGB), 2, 16, QLatin1Char('0'))
      .toUpper();
}

} // namespace RurColorPicker

// ---------------------------------------------------------------------------
// TColorItem, TColorItems

TColorItem::TColorItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
TColorItem::~TColorItem() = default;
String TColorItem::ClassName() const { return QStringLiteral("TColorItem"); }

// The cast gives null for an item that has no collection or sits in one of another class; its
// change is then not reported.
void TColorItem::ItemChanged()
{
  if (auto* Items = dynamic_cast<TColorItems*>(Collection()))
    Items->Change();
}

// Setting the caption it already has reports no change; SetColor works the same way.
void TColorItem::SetCaption(const String& Value)
{
  if (FCaption == Value)
    return;
  FCaption = Value;
  ItemChanged();
}

void TColorItem::SetColor(TColor Value)
{
  if (FColor == Value)
    return;
  FColor = Value;
  ItemChanged();
}

// Caption and colour go through their setters, so the collection hears of each that differs. The
// enabled flag and the hint are copied straight into the fields and report nothing. A source of
// another class is left to the base.
void TColorItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TColorItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(S->FCaption);
  SetColor(S->FColor);
  FEnabled = S->FEnabled;
  FHint = S->FHint;
}

// The collection is told to create TColorItem objects, which is what the static casts in Add and
// Items rely on.
TColorItems::TColorItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TColorItem>()), FMyOwner(AOwner) {}
TColorItems::~TColorItems() = default;
String TColorItems::ClassName() const { return QStringLiteral("TColorItems"); }
TColorItem* TColorItems::Add() { return static_cast<TColorItem*>(TCollection::Add()); }
TColorItem* TColorItems::Items(int32_t Index) const { return static_cast<TColorItem*>(TCollection::Items(Index)); }
void TColorItems::Change() { FireNotify(OnChange, this); }

// ---------------------------------------------------------------------------
// TRurColorPickerDropDown

TRurColorPickerDropDown::TRurColorPickerDropDown(TComponent* AOwner)
    : TRurItemPickerDropDown(AOwner), FColors(std::make_unique<TColorItems>(this))
{
  FColors->OnChange = [](TObject*) {};
  const TComponent* O = Owner();
  // True for a control put on a form in the designer, false while its owner is being read in.
  // Loaded and CreateWnd fill in the default colours on this flag, so a stored list being read is
  // not replaced by them.
  FDesignTime = (ComponentState() & csDesigning) && !(O && (O->ComponentState() & (csReading | csLoading)));
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetDropDownHeight(200);
  FDropDownHeader->SetVisible(false);
  FDropDownFooter->SetVisible(false);
  SetCursor(crArrow);
  CreateKeyTimer(RurColorPicker::SearchClearMs);
  // A virtual call from the base constructor cannot reach this class's override, so the window and
  // its panel are made here, once FColors exists.
  CreateDropDownForm();
}

TRurColorPickerDropDown::~TRurColorPickerDropDown()
{
  // Set before anything else: OnDestroyDropDownForm then returns at once, and the panel pointers
  // used below are left alone.
  FDestroying = true;
  Unhook();
  // The panels outlive the colours by a little: they must not reach them.
  if (FColorSelector)
    FColorSelector->OnItemSelect = nullptr;
  if (FColorCubePanel)
    FColorCubePanel->OnSelect = nullptr;
  if (FSpectrumPanel)
    FSpectrumPanel->OnSelect = nullptr;
}

String TRurColorPickerDropDown::ClassName() const { return QStringLiteral("TRurColorPickerDropDown"); }

void TRurColorPickerDropDown::SetColors(TColorItems* Value) { FColors->Assign(Value); }
int32_t TRurColorPickerDropDown::ItemCount() const { return FColors->Count(); }

void TRurColorPickerDropDown::AddDefaultColors()
{
  // Replaces the present colours, so a second call does not double them. The list panel is not
  // refreshed here; Loaded and CreateWnd call CopyColorsToList afterwards.
  FColors->Clear();
  for (const RurColorPicker::TNamedColor& N : RurColorPicker::DefaultColors) {
    TColorItem* I = FColors->Add();
    I->SetCaption(QString::fromLatin1(N.Caption));
    I->SetColor(N.Color);
  }
}

// Calls nest: after two BeginUpdate calls the first EndUpdate only counts down and the second
// copies the colours to the list panel.
void TRurColorPickerDropDown::BeginUpdate() { ++FUpdateCount; }

void TRurColorPickerDropDown::EndUpdate()
{
  // A surplus EndUpdate is ignored. Were the count to go to -1, the next pair would run from 0
  // back to -1 and never reach the copy.
  if (FUpdateCount <= 0)
    return;
  if (--FUpdateCount == 0)
    CopyColorsToList();
}

void TRurColorPickerDropDown::CopyColorsToList()
{
  // The selector exists only once the list panel has been created; until then there is nothing to
  // fill, and FillSelector copies the colours later.
  if (!FItemSelector)
    return;
  TSelectorItems* L = FItemSelector->Items();
  L->Clear();
  for (int32_t I = 0; I < FColors->Count(); ++I) {
    const TColorItem* C = FColors->Items(I);
    TSelectorItem* S = L->Add();
    S->SetCaption(C->Caption());
    S->SetColor(C->Color());
    S->SetHint(C->Hint());
  }
}

// Generates setters for properties the edit is painted from: a changed value is stored and the
// edit repainted. The box width and height reach the list panel separately, in FillSelector.
#define COLOR_PICKER_REPAINTING_SETTER(Type, Name, Field)                                                              \
  void TRurColorPickerDropDown::Set##Name(Type Value)                                                                  \
  {                                                                                                                    \
    if (Field == Value)                                                                                                \
      return;                                                                                                          \
    Field = Value;                                                                                                     \
    Invalidate();                                                                                                      \
  }
COLOR_PICKER_REPAINTING_SETTER(TColorValueText, ColorValueText, FColorValueText)
COLOR_PICKER_REPAINTING_SETTER(bool, ShowText, FShowText)
COLOR_PICKER_REPAINTING_SETTER(int32_t, ColorBoxWidth, FColorBoxWidth)
COLOR_PICKER_REPAINTING_SETTER(int32_t, ColorBoxHeight, FColorBoxHeight)
COLOR_PICKER_REPAINTING_SETTER(TColor, ColorBoxBorderColor, FColorBoxBorderColor)
#undef COLOR_PICKER_REPAINTING_SETTER

void TRurColorPickerDropDown::SetSelectedColor(TColor Value)
{
  if (Value == FSelectedColor)
    return;
  // System colours are resolved; no colour has no RGB value and stays what
  // it is (its low bytes would read as white).
  FSelectedColor = Value == clNone ? clNone : ColorToRGB(Value);
  for (int32_t I = 0; I < FColors->Count(); ++I)
    if (ColorToRGB(FColors->Items(I)->Color()) == FSelectedColor) {
      // The first match wins when two items have the same colour. SetItemIndex also stores the
      // item's own Color, which may be an unresolved system colour, and fires OnSelect. Without a
      // match the index stays and OnSelect does not fire.
      SetItemIndex(I);
      break;
    }
  Invalidate();
}

void TRurColorPickerDropDown::SetItemIndex(int32_t Value)
{
  // An index past the end is ignored altogether: no change, no repaint, no OnSelect.
  if (Value >= FColors->Count())
    return;
  FItemIndex = Value;
  // A negative index drops the link to the list but keeps the colour. The palette, cube and
  // spectrum choices depend on this when they pass -1 after setting their colour.
  if (Value >= 0)
    FSelectedColor = FColors->Items(Value)->Color();
  Invalidate();
  // Fires even when the index is the one already set, so a handler can be called without a change.
  FireNotify(OnSelect, this);
}

String TRurColorPickerDropDown::GetSelectedColorText()
{
  // Both sides are compared as RGB, since FSelectedColor may hold a system colour taken from a
  // list item.
  const TColor RGB = ColorToRGB(FSelectedColor);
  // A colour set that no list colour has leaves the index where it was: the
  // caption there names another colour.
  if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors->Count() &&
      ColorToRGB(FColors->Items(FItemIndex)->Color()) == RGB)
    return FColors->Items(FItemIndex)->Caption();
  // Reached in the styles other than the list, and in the list when the indexed item has a
  // different colour.
  switch (FColorValueText) {
  case cvtNone:
    return String();
  case cvtHex:
    // The digits follow the stored order with blue first: pure red reads "0000FF" here, but
    // "#FF0000" under cvtHTML.
    return QStringLiteral("%1").arg(FSelectedColor, 6, 16, QLatin1Char('0')).toUpper();
  case cvtWebName: {
    String Name;
    // A colour without a web name falls back to its "#RRGGBB" form, so the text is not left empty.
    if (WebColorName(RGB, Name))
      return QStringLiteral("clWeb") + Name;
    return RurColorPicker::HtmlColorText(RGB);
  }
  case cvtRGB:
    return QStringLiteral("Red:%1,Green:%2,Blue:%3").arg(GetRValue(RGB)).arg(GetGValue(RGB)).arg(GetBValue(RGB));
  case cvtHTML:
    return RurColorPicker::HtmlColorText(RGB);
  }
  return String();
}

// ---------------------------------------------------------------------------
// Start-up

void TRurColorPickerDropDown::Loaded()
{
  TRurCustomDropDown::Loaded();
  // The defaults go in before the copy, so the list panel receives them too.
  if (FDesignTime)
    AddDefaultColors();
  CopyColorsToList();
  SetSelectorProperties();
}

void TRurColorPickerDropDown::CreateWnd()
{
  TRurCustomDropDown::CreateWnd();
  if (FDesignTime && FColors && FColors->Count() == 0) {
    // Cleared before filling, so that a list emptied later stays empty if the window handle is
    // created again.
    FDesignTime = false;
    AddDefaultColors();
    CopyColorsToList();
  }
}

// ---------------------------------------------------------------------------
// The panels

void TRurColorPickerDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (!FColors || !FDropDownForm)
    return;
  // Only the current style's panel is made here; another one is created by SetUpPanel when its
  // style is first used.
  switch (FColorSelectionStyle) {
  case csList:
    CreateItemListPanel();
    break;
  case csDiscrete:
    CreateColorSelectorPanel();
    break;
  case csColorCube:
    CreateColorCubePanel();
    break;
  case csSpectrum:
    CreateSpectrumPanel();
    break;
  }
}

void TRurColorPickerDropDown::CreateItemListPanel()
{
  // This runs at each drop-down in the list style through SetUpPanel: an existing selector is
  // kept, while its type, bounds and colour are set anew, which brings in a changed
  // FDropDownColor.
  if (!FItemSelector) {
    FItemSelector = new TRurCustomItemSelector(this);
    FItemSelector->SetParent(FDropDownForm->Body());
    FItemSelector->SetDoubleBuffered(true);
  }
  FItemSelector->SetSelectorType(stColor);
  FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
  FItemSelector->SetColor(FDropDownColor);
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

void TRurColorPickerDropDown::CreateColorSelectorPanel()
{
  if (!FColorSelector) {
    FColorSelector = new TCustomColorSelector(this);
    FColorSelector->SetParent(FDropDownForm->Body());
    // Filled once, at creation; later drop-downs reuse the same boxes.
    FColorSelector->CreateDefaultColors();
  }
  FColorSelector->SetLeft(0);
  FColorSelector->SetTop(0);
  FColorSelector->SetColor(FDropDownColor);
  FColorSelector->UpdateRectAndSize();
  SetControl(FColorSelector);
}

void TRurColorPickerDropDown::CreateColorCubePanel()
{
  if (!FColorCubePanel) {
    FColorCubePanel = new TRurColorCubePanel(this);
    FColorCubePanel->SetParent(FDropDownForm->Body());
  }
  FColorCubePanel->SetLeft(0);
  FColorCubePanel->SetTop(0);
  FColorCubePanel->SetColor(FDropDownColor);
  SetControl(FColorCubePanel);
}

void TRurColorPickerDropDown::CreateSpectrumPanel()
{
  if (!FSpectrumPanel) {
    FSpectrumPanel = new TRurColorSpectrumPanel(this);
    FSpectrumPanel->SetParent(FDropDownForm->Body());
  }
  FSpectrumPanel->SetLeft(0);
  FSpectrumPanel->SetTop(0);
  FSpectrumPanel->SetColor(FDropDownColor);
  SetControl(FSpectrumPanel);
}

void TRurColorPickerDropDown::OnDestroyDropDownForm()
{
  // In the destructor the pointers must stay as they are and the base handling is skipped.
  if (FDestroying)
    return;
  TRurItemPickerDropDown::OnDestroyDropDownForm();
  // A null pointer is what makes the Create methods build a new panel for the next window; a kept
  // one would be taken for a panel that still exists.
  FColorSelector = nullptr;
  FColorCubePanel = nullptr;
  FSpectrumPanel = nullptr;
}

void TRurColorPickerDropDown::HideOtherPanels(TControl* Shown)
{
  // The panels share the window's body as parent, and those of earlier styles stay there after a
  // style change, so they have to be hidden. Panels not created yet are null and skipped.
  TControl* const Panels[] = {FItemSelector, FColorSelector, FColorCubePanel, FSpectrumPanel};
  for (TControl* P : Panels)
    if (P && P != Shown)
      P->SetVisible(false);
}

void TRurColorPickerDropDown::FillSelector(TRurCustomItemSelector* L)
{
  // This fills FItemSelector whatever L is, so L has to be that same selector.
  CopyColorsToList();
  L->SetColorBoxHeight(FColorBoxHeight);
  L->SetColorBoxWidth(FColorBoxWidth);
  L->SetItemAppearance(FItemAppearance.get());
}

void TRurColorPickerDropDown::SetUpPanel(TColorSelectionStyle Style)
{
  // The cases keep one order: create or refresh the panel, hide the others, hand over the current
  // state, bind the callback, show. The list case ends without a Show call, which
  // SetColorSelectionStyle makes up for.
  switch (Style) {
  case csList:
    CreateItemListPanel();
    HideOtherPanels(FItemSelector);
    SetSelectorProperties();
    BindDrawItem(&OnDrawColor);
    // The index a cancel returns to; the colour belonging to it is noted by the callers in
    // FOldSelectedColor.
    FOldItemIndex = FItemIndex;
    break;
  case csDiscrete:
    CreateColorSelectorPanel();
    HideOtherPanels(FColorSelector);
    // Showing the current colour is no choice of the user's.
    FColorSelector->OnItemSelect = nullptr;
    FColorSelector->SetSelectedColor(FSelectedColor);
    FColorSelector->UpdateRectAndSize();
    // Bound after the colour is in, because DiscreteItemSelect sets the item index to -1 and
    // closes the window.
    FColorSelector->OnItemSelect = [this](TObject* S) { DiscreteItemSelect(S); };
    FColorSelector->SetItemColorStyle(FSelectionColorStyle);
    FColorSelector->Show();
    break;
  case csColorCube:
    CreateColorCubePanel();
    HideOtherPanels(FColorCubePanel);
    FColorCubePanel->SetSelectedColor(FSelectedColor);
    FColorCubePanel->Initialize();
    FColorCubePanel->SetItemsPosition();
    FColorCubePanel->OnSelect = [this](TObject*) { PanelSelect(FColorCubePanel->SelectedColor()); };
    FColorCubePanel->Show();
    break;
  case csSpectrum:
    CreateSpectrumPanel();
    HideOtherPanels(FSpectrumPanel);
    FSpectrumPanel->SetSelectedColor(FSelectedColor);
    FSpectrumPanel->SetItemsPosition();
    FSpectrumPanel->OnSelect = [this](TObject*) { PanelSelect(FSpectrumPanel->SelectedColor()); };
    FSpectrumPanel->Show();
    break;
  }
}

void TRurColorPickerDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (FDropDownForm)
    SetUpPanel(FColorSelectionStyle);
  // DoHideDropDown compares against this on a cancel, so it must be taken before the user can move
  // the colour.
  FOldSelectedColor = FSelectedColor;
}

void TRurColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value)
{
  if (Value == FColorSelectionStyle)
    return;
  FColorSelectionStyle = Value;
  ResetDropSize();
  // In the designer, or without a window, only the style is stored; the panel follows at the next
  // drop-down. Otherwise FControl still is the old style's panel here, and its alignment is
  // released before SetUpPanel puts another in its place.
  if (!(ComponentState() & csDesigning) && FDropDownForm) {
    if (Value != csList && FControl)
      FControl->SetAlign(alNone);
    SetUpPanel(Value);
    // HideOtherPanels may have hidden the list under an earlier style, so it is made visible again
    // here.
    if (Value == csList)
      FItemSelector->SetVisible(true);
    FOldSelectedColor = FSelectedColor;
    if (FControl)
      FControl->SetAlign(alNone);
    // Runs with the alignment off: an alClient control takes its size from the window, so the
    // window would be fitted to its own old size instead of to the panel.
    UpdateDropDownSize();
    if (FControl)
      FControl->SetAlign(alClient);
    FDropDownForm->Invalidate();
  }
  FOldSelectedColor = FSelectedColor;
}

void TRurColorPickerDropDown::UpdateDropDownSize()
{
  if (!FDropDownForm)
    return;
  if (FColorSelectionStyle == csList) {
    SizeWindowToSelector(0);
    return;
  }
  // A missing or hidden control counts as 0 by 0, and the window then takes the width of the edit.
  const bool Shown = FControl && FControl->Visible();
  const int32_t ControlW = Shown ? FControl->Width() : 0, ControlH = Shown ? FControl->Height() : 0;
  const int32_t W = Shown ? ControlW + 2 * FDropDownBorderWidth : Width();
  // A panel of 120 by 90 with a border of 1 gives a window of 122 by 92; a visible header of 20
  // makes that 112 high.
  int32_t H = 2 * FDropDownBorderWidth + ControlH;
  if (FDropDownHeader->Visible())
    H += FDropDownHeader->Height();
  if (FDropDownFooter->Visible())
    H += FDropDownFooter->Height();
  FControlExtent = TPoint{ControlW, ControlH};
  FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), W, H);
}

// ---------------------------------------------------------------------------
// Choosing and cancelling

void TRurColorPickerDropDown::DiscreteItemSelect(TObject*)
{
  SetSelectedColor(FColorSelector->SelectedColor());
  // SetSelectedColor fires OnSelect only when a list colour matches; this call also announces a
  // palette colour that is not in FColors.
  SetItemIndex(-1);
  // WMKeyDown and WheelStep set the flag while they step through the palette, so a step changes
  // the colour without closing the window as a click does.
  if (!FInternalCall)
    DoHideDropDown(false);
}

void TRurColorPickerDropDown::PanelSelect(TColor Color)
{
  // Same order as in DiscreteItemSelect, since SetSelectedColor may set an index that the -1 then
  // clears. There is no FInternalCall test here: a choice in the cube or the spectrum closes the
  // window.
  SetSelectedColor(Color);
  SetItemIndex(-1);
  DoHideDropDown(false);
}

void TRurColorPickerDropDown::DoHideDropDown(bool Cancel)
{
  // A cancel with the window closed must end here, or it would put the colour noted at the last
  // drop-down over one set since.
  if (!WindowOpen())
    return;
  TRurCustomDropDown::DoHideDropDown(Cancel);
  if (!Cancel)
    return;
  // Restoring an index of 0 or more brings the item's colour back with it. An old index of -1
  // leaves the colour alone, and the comparison below restores it.
  if (FColorSelectionStyle == csList && FItemSelector)
    SetItemIndex(FOldItemIndex);
  else if (FColorSelectionStyle == csDiscrete && FColorSelector)
    FColorSelector->SetSelectedColor(FOldSelectedColor);
  // The keys moved the colour while the window was open; an old colour
  // that no list item or palette box has comes back here.
  if (FSelectedColor != FOldSelectedColor) {
    // Written to the field directly: going through SetSelectedColor could move the index just
    // restored and fire OnSelect.
    FSelectedColor = FOldSelectedColor;
    Invalidate();
  }
}

// ---------------------------------------------------------------------------
// Keys, wheel and search

void TRurColorPickerDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // The base receives Key by reference and may change it, so the tests below use this copy.
  const uint16_t Pressed = Key;
  const bool Open = WindowOpen();
  bool Handled = false;
  // The hot item has to be taken before the base call, which may close the window on Return.
  // Handled remembers that a choice was made, so the same Return does not fire OnSelect again
  // below.
  if (Enabled() && Open && Pressed == VK_RETURN) {
    if (FColorSelectionStyle == csList && TakeHotItem()) {
      Handled = true;
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
      FColorSelector->SetItemIndex(FColorSelector->ItemHot());
      Handled = true;
    }
  }
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  const bool Alt = Shift & ssAlt, Ctrl = Shift & ssCtrl;
  if (!Enabled() || Alt)
    return;
  // The window may have closed in the base's handling (Return, Escape).
  const bool Dropped = WindowOpen();
  if (FColorSelectionStyle == csList && FItemSelector) {
    if (Pressed == VK_RETURN) {
      // Return without a hot item, or in the closed edit, confirms the colour as it stands.
      if (!Handled)
        FireNotify(OnSelect, this);
    } else {
      TSelectorListKeys Keys = ListKeys(Dropped);
      // The search's choice is taken even when it found nothing new.
      Keys.AfterSearch = [this] { SetItemIndex(FItemSelector->GetItemIndex()); };
      Keys.HandleKey(Pressed, Ctrl);
    }
  }
  if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    {
      // Keeps DiscreteItemSelect from closing the window at each arrow key. The guard clears the
      // flag at the end of this block, so it is off again when OnSelect fires for Return.
      FInternalCall = true;
      const auto Done = qScopeGuard([this] { FInternalCall = false; });
      SyncPaletteSelection();
      FColorSelector->HandleKey(Pressed, FEditorEnabled, Dropped);
    }
    if (Pressed == VK_RETURN && !Handled)
      FireNotify(OnSelect, this);
  }
}

void TRurColorPickerDropDown::WheelStep(bool Down)
{
  if (!Enabled() || ReadOnly())
    return;
  const bool Open = WindowOpen();
  // Covers the palette steps below, which may arrive in DiscreteItemSelect.
  FInternalCall = true;
  const auto Done = qScopeGuard([this] { FInternalCall = false; });
  if (FColorSelectionStyle == csList && FItemSelector) {
    // Closed, the list's own selection is only refreshed at the next
    // drop-down; stepping from it would skip back to a stale colour.
    if (Open)
      Down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
    else
      Down ? SelectNext() : SelectPrevious();
  } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    // Open, the wheel moves only the hot box and the choice is left for Return or a click; closed,
    // it changes the selection directly.
    if (Open) {
      Down ? FColorSelector->HotNext() : FColorSelector->HotPrevious();
    } else {
      SyncPaletteSelection();
      Down ? FColorSelector->SelectNext() : FColorSelector->SelectPrevious();
    }
  }
}

void TRurColorPickerDropDown::SyncPaletteSelection()
{
  // The palette shows the control's colour only from the last drop-down on;
  // a colour set since then would make a closed step start from the old box.
  if (!FColorSelector || WindowOpen())
    return;
  // The handler is taken off while the palette catches up: bringing it in line is no choice, and
  // DiscreteItemSelect would clear the item index and fire OnSelect. Whatever was bound is put
  // back afterwards.
  const TNotifyEvent Bound = FColorSelector->OnItemSelect;
  FColorSelector->OnItemSelect = nullptr;
  FColorSelector->SetSelectedColor(FSelectedColor);
  FColorSelector->OnItemSelect = Bound;
}

void TRurColorPickerDropDown::HandleMouseWheelDown() { WheelStep(true); }
void TRurColorPickerDropDown::HandleMouseWheelUp() { WheelStep(false); }

// ---------------------------------------------------------------------------
// Looks

void TRurColorPickerDropDown::Paint()
{
  TRurCustomDropDown::Paint();
  PaintContent();
}

void TRurColorPickerDropDown::PaintContent()
{
  TCanvas* C = Canvas();
  // The drop-down button's strip is left out: a width of 145 with a button of 17 and a height of
  // 22 gives 1, 1, 126, 20.
  const TRect R{1, 1, Width() - DropDownButtonWidth() - 2, Height() - 2};
  // A handler replaces the whole content, including the focus bar and the text, and is also called
  // when there is no colour.
  if (OnDrawSelectedColor) {
    OnDrawSelectedColor(this, C, R);
    return;
  }
  if (FSelectedColor == clNone)
    return;
  const bool Focus = Focused();
  // The bar marks the focus only when the edit takes no typing.
  if (!FEditorEnabled && Focus) {
    C->Pen()->SetColor(clHighlight);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clHighlight);
    C->Rectangle(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
  }
  // With a height of 22 and a box of 14 by 14, the top is 1 + (22 - 14) / 2 = 5, and the box runs
  // from 5, 5 to 19, 19.
  const TRect Box{R.Left + 4, R.Top + (Height() - FColorBoxHeight) / 2, R.Left + 4 + FColorBoxWidth,
                  R.Top + (Height() - FColorBoxHeight) / 2 + FColorBoxHeight};
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(FColorBoxBorderColor);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FSelectedColor);
  C->Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
  if (!FShowText)
    return;
  C->Font()->Assign(Font());
  if (!FEditorEnabled && Focus)
    C->Font()->SetColor(clHighlightText);
  const String Text = GetSelectedColorText();
  TRect T{Box.Right + 4, R.Top, R.Right, R.Bottom};
  C->Brush()->SetColor(Focus ? clHighlight : Color());
  // Only a closing tag marks the text as HTML, so a caption such as "a < b" is still drawn as
  // plain text.
  if (Text.contains(QStringLiteral("</"))) {
    RurDropDown::DrawHTMLEX(C, Text, T, nullptr, true, 0);
    return;
  }
  // DT_NOPREFIX keeps an "&" in a caption visible instead of underlining the next letter, and a
  // text too long for the field ends in an ellipsis.
  C->DrawText(Text, T, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
