/*
 * Shows a list of captioned pictures or colour boxes as a grid of equal cells from which one can
 * be selected. The outer control is a scroll box that holds the items, the look and the settings;
 * an inner panel, which it creates and owns, lays out the cells, paints them and tracks the hot
 * and the selected index. A changed item notifies its collection, whose handler makes the panel
 * measure and place the cells again and then updates the scroll range. Choices go the other way:
 * the panel changes its index and fires its event, which the outer control passes on as its own.
 * Navigation calls on the outer control move the index in the panel first and scroll the resulting
 * cell into view afterwards.
 */
#include "grid/dropdown/ItemSelector.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownStyleColours.h"

#include "grid/base/rurutil.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

#include <algorithm>

const TEnumInfo ItemLayoutInfo("TItemLayout", {"ilCaptionLeft", "ilCaptionRight", "ilCaptionTop", "ilCaptionBottom"});

namespace {

// The reference is not read afterwards; it exists so that PublishClass runs during static
// initialisation, hence maybe_unused. The same goes for the other class references below.
[[maybe_unused]] const TClassInfo& SelectorItemClass = PublishClass<TSelectorItem>(
    "TSelectorItem", "TCollectionItem",
    {
        PropStr("Caption", &TSelectorItem::Caption, &TSelectorItem::SetCaption),
        PropInt("ImageIndex", &TSelectorItem::ImageIndex, &TSelectorItem::SetImageIndex, -1),
        PropColor("Color", &TSelectorItem::Color, &TSelectorItem::SetColor, clNone),
        PropStr("Hint", &TSelectorItem::Hint, &TSelectorItem::SetHint),
    });
[[maybe_unused]] const TClassInfo& SelectorItemsClass = PublishClass<TSelectorItems>("TSelectorItems", "TCollection");

using IA = TItemAppearance;
[[maybe_unused]] const TClassInfo& ItemAppearanceClass =
    PublishClass<IA>("TItemAppearance", "TPersistent",
                     {
                         PropColor("BorderColor", &IA::BorderColor, &IA::SetBorderColor),
                         PropColor("BorderColorHot", &IA::BorderColorHot, &IA::SetBorderColorHot),
                         PropColor("BorderColorSelected", &IA::BorderColorSelected, &IA::SetBorderColorSelected),
                         PropColor("BorderColorTop", &IA::BorderColorTop, &IA::SetBorderColorTop),
                         PropColor("BorderColorBottom", &IA::BorderColorBottom, &IA::SetBorderColorBottom),
                         PropColor("ColorHot", &IA::ColorHot, &IA::SetColorHot),
                         PropColor("ColorHotTo", &IA::ColorHotTo, &IA::SetColorHotTo),
                         PropColor("ColorMirrorHot", &IA::ColorMirrorHot, &IA::SetColorMirrorHot),
                         PropColor("ColorMirrorHotTo", &IA::ColorMirrorHotTo, &IA::SetColorMirrorHotTo),
                         PropColor("ColorSelected", &IA::ColorSelected, &IA::SetColorSelected),
                         PropColor("ColorSelectedTo", &IA::ColorSelectedTo, &IA::SetColorSelectedTo),
                         PropColor("ColorMirrorSelected", &IA::ColorMirrorSelected, &IA::SetColorMirrorSelected),
                         PropColor("ColorMirrorSelectedTo", &IA::ColorMirrorSelectedTo, &IA::SetColorMirrorSelectedTo),
                         PropColor("ColorHotText", &IA::ColorHotText, &IA::SetColorHotText),
                         PropColor("ColorSelectedText", &IA::ColorSelectedText, &IA::SetColorSelectedText),
                         PropColor("EdgeColor", &IA::EdgeColor, &IA::SetEdgeColor),
                         PropObj("Font", &IA::Font, &IA::SetFont),
                     });

const TEnumInfo SelectorTypeInfo("TSelectorType", {"stImage", "stColor"});

using IS = TRurCustomItemSelector;
[[maybe_unused]] const TClassInfo& ItemSelectorClass =
    PublishClass<IS>("TRurCustomItemSelector", "TWinControl",
                     {
                         PropInt("Columns", &IS::Columns, &IS::SetColumns, 1),
                         PropObj("Items", &IS::Items, &IS::SetItems),
                         PropInt("ItemIndex", &IS::GetItemIndex, &IS::SetItemIndex, -1),
                         PropEnum("SelectorType", &IS::SelectorType, &IS::SetSelectorType, SelectorTypeInfo, stImage),
                         PropEnum("ItemLayout", &IS::ItemLayout, &IS::SetItemLayout, ItemLayoutInfo, ilCaptionRight),
                         PropObj("Images", &IS::Images, &IS::SetImages),
                         PropObj("ItemAppearance", &IS::ItemAppearance, &IS::SetItemAppearance),
                         PropInt("ColorBoxHeight", &IS::ColorBoxHeight, &IS::SetColorBoxHeight, 14),
                         PropInt("ColorBoxWidth", &IS::ColorBoxWidth, &IS::SetColorBoxWidth, 14),
                         PropEvent("OnItemSelect", &IS::OnItemSelect),
                         PropEvent("OnDrawItem", &IS::OnDrawItem),
                         PropEvent("OnItemSize", &IS::OnItemSize),
                     });

// The twelve colours of a selection preset, in the order of TItemAppearance's
// look colours.
struct TItemLookPreset {
  // The key ItemLookPreset searches by. LoadItemLook does not read it, so looks built on the spot
  // can simply say scCustom.
  TSelectionColorStyle Style;
  TColor Hot, HotTo, MirrorHot, MirrorHotTo, Selected, SelectedTo, MirrorSelected, MirrorSelectedTo, Border, BorderTop,
      BorderBottom, Edge;
};

// The first row doubles as the fallback of ItemLookPreset, so it has to stay first. The Vista and
// Windows 7 rows leave their mirror colours at clNone.
constexpr TItemLookPreset ItemLookPresets[] = {
    {scOffice2007, 0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xA6FFFB, 0x04B9F4, 0x15C1FB, 0x68E3F9, 0x8DD7D3, 0xF4FEFF,
     0xCAF8FF, 0xC3D9DF},
    {scWindowsVista, 0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFAEEDE, 0xFAE3B4, clNone, clNone, 0xFDDE99, 0xFDFBF6,
     0xFDF5E7, 0xFCEDCB},
    {scWindows7, 0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xF9D8B9, 0xFBCAA2, clNone, clNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB,
     0xE0C5AE},
};

// Copies the twelve look colours and nothing else: the stored colour style, the hot and selected
// border colours, the text colours and the font keep their values.
void LoadItemLook(TItemAppearance* A, const TItemLookPreset& P)
{
  A->SetColorHot(P.Hot);
  A->SetColorHotTo(P.HotTo);
  A->SetColorMirrorHot(P.MirrorHot);
  A->SetColorMirrorHotTo(P.MirrorHotTo);
  A->SetColorSelected(P.Selected);
  A->SetColorSelectedTo(P.SelectedTo);
  A->SetColorMirrorSelected(P.MirrorSelected);
  A->SetColorMirrorSelectedTo(P.MirrorSelectedTo);
  A->SetBorderColor(P.Border);
  A->SetBorderColorTop(P.BorderTop);
  A->SetBorderColorBottom(P.BorderBottom);
  A->SetEdgeColor(P.Edge);
}

// A style without a row of its own gets the first row, the Office 2007 look, so the result is a
// valid reference for any argument.
const TItemLookPreset& ItemLookPreset(TSelectionColorStyle S)
{
  for (const TItemLookPreset& P : ItemLookPresets)
    if (P.Style == S)
      return P;
  return ItemLookPresets[0];
}

// A picture object without a graphic, or with an empty one, counts as no picture. PictureSize and
// DrawItem both ask here, so the space measured and the picture painted agree.
bool SelectorGraphicShown(const TPicture* P) { return P && P->Graphic() && !P->Graphic()->Empty(); }

// The caption as the search compares it.
String SelectorSearchText(const String& Caption) { return AnsiUpperCase(Trim(HTMLStrip(Caption))); }

} // namespace

// ---------------------------------------------------------------------------
// TSelectorItem

TSelectorItem::TSelectorItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>())
{
}

TSelectorItem::~TSelectorItem() = default;

String TSelectorItem::ClassName() const { return QStringLiteral("TSelectorItem"); }

// Passes a change on to the collection, which ends in a new layout of the panel. An item in no
// collection, or in one of another class, notifies nobody.
void TSelectorItem::ItemChanged()
{
  if (auto* Items = dynamic_cast<TSelectorItems*>(Collection()))
    Items->Change();
}

// An equal value returns early here and in the setters below, because each notification measures
// every caption again and repaints the panel.
void TSelectorItem::SetCaption(const String& Value)
{
  if (FCaption == Value)
    return;
  FCaption = Value;
  ItemChanged();
}

void TSelectorItem::SetImageIndex(int32_t Value)
{
  if (FImageIndex == Value)
    return;
  FImageIndex = Value;
  ItemChanged();
}

void TSelectorItem::SetColor(TColor Value)
{
  if (FColor == Value)
    return;
  FColor = Value;
  ItemChanged();
}

// The picture goes into the item's own TPicture, so FImage stays the same object. The cast is
// needed because Assign takes a non-const source.
void TSelectorItem::SetImage(const TPicture* Value) { FImage->Assign(const_cast<TPicture*>(Value)); }

// A source of another class is left to the base class. The three setters notify one by one, so an
// item whose caption, colour and image index all differ causes three layouts.
void TSelectorItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TSelectorItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(S->FCaption);
  SetColor(S->FColor);
  SetImageIndex(S->FImageIndex);
  FImage->Assign(S->FImage.get());
  FEnabled = S->FEnabled;
  FHint = S->FHint;
}

// ---------------------------------------------------------------------------
// TSelectorItems

TSelectorItems::TSelectorItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TSelectorItem>()), FMyOwner(AOwner) {}
TSelectorItems::~TSelectorItems() = default;
String TSelectorItems::ClassName() const { return QStringLiteral("TSelectorItems"); }
// The unchecked casts in these methods rest on the constructor, which gives the collection
// TSelectorItem as its item class.
TSelectorItem* TSelectorItems::Add() { return static_cast<TSelectorItem*>(TCollection::Add()); }
TSelectorItem* TSelectorItems::Insert(int32_t Index) { return static_cast<TSelectorItem*>(TCollection::Insert(Index)); }
TSelectorItem* TSelectorItems::Items(int32_t Index) const
{
  return static_cast<TSelectorItem*>(TCollection::Items(Index));
}
void TSelectorItems::SetItems(int32_t Index, TSelectorItem* Value) { TCollection::SetItems(Index, Value); }
void TSelectorItems::Change() { FireNotify(OnChange, this); }

// ---------------------------------------------------------------------------
// TItemAppearance

TItemAppearance::TItemAppearance(TPersistent* AOwner) : FOwner(AOwner), FFont(std::make_unique<TFont>())
{
  FFont->SetName(QStringLiteral("Tahoma"));
  // SetColorStyle returns at once for the style already stored, so this loads the colours just
  // when FColorStyle starts out with another value.
  SetColorStyle(scOffice2007);
}

TItemAppearance::~TItemAppearance() = default;

String TItemAppearance::ClassName() const { return QStringLiteral("TItemAppearance"); }

void TItemAppearance::SetFont(const TFont* Value) { FFont->Assign(const_cast<TFont*>(Value)); }

// Remembers the style and loads its preset over the current look colours; scCustom keeps them as
// they are. Setting the same style again does nothing, so it does not undo colours changed one by
// one since.
void TItemAppearance::SetColorStyle(TSelectionColorStyle Value)
{
  if (Value == FColorStyle)
    return;
  FColorStyle = Value;
  if (Value != scCustom)
    LoadItemLook(this, ItemLookPreset(Value));
}

void TItemAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TItemAppearance*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  LoadItemLook(this, TItemLookPreset{S->FColorStyle, S->FColorHot, S->FColorHotTo, S->FColorMirrorHot,
                                     S->FColorMirrorHotTo, S->FColorSelected, S->FColorSelectedTo,
                                     S->FColorMirrorSelected, S->FColorMirrorSelectedTo, S->FBorderColor,
                                     S->FBorderColorTop, S->FBorderColorBottom, S->FEdgeColor});
  FFont->Assign(S->FFont.get());
  SetColorStyle(S->FColorStyle);
  // These four colours are not part of a look preset, so LoadItemLook has not touched them and
  // they are copied singly.
  FColorSelectedText = S->FColorSelectedText;
  FColorHotText = S->FColorHotText;
  FBorderColorHot = S->FBorderColorHot;
  FBorderColorSelected = S->FBorderColorSelected;
}

// Gives the items the look that goes with a component style. The colours a preset does not hold
// are reset first, then the branch loads the twelve look colours and, for some styles, sets border
// or font colours. The appearance's own ColorStyle is not changed by this.
void RurDropDown::SetAppearanceStyle(TItemAppearance* A, TZURStyle Style)
{
  if (!A)
    return;
  // Clears what an earlier style may have left. After tsWindows10, for instance, the selected
  // border 0xE4A262 would otherwise remain under tsOffice2007Luna, and DrawItem would use that
  // single frame in place of the preset's border colours.
  if (Style != tsCustom) {
    A->SetBorderColorHot(clNone);
    A->SetBorderColorSelected(clNone);
    A->SetColorSelectedText(0);
    A->SetColorHotText(0);
  }
  A->Font()->SetColor(0);
  switch (Style) {
  case tsCustom:
    break;
  case tsWindowsVista:
    LoadItemLook(A, TItemLookPreset{scCustom, 0xFFFDF9, 0xFFFAF0, clNone, clNone, 0xFEF9F0, 0xFDF0D7, clNone, clNone,
                                    0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB});
    break;
  case tsWindows8:
  case tsWindows10:
    // The clNone for the top border makes DrawItem paint a plain gradient with one frame, whose
    // colours are the two borders set below.
    LoadItemLook(A, TItemLookPreset{scCustom, 0xF7EFE8, 0xF7EFE8, 0xF7EFE8, 0xF7EFE8, 0xF7E0C9, clNone, clNone, clNone,
                                    0xF9CEA4, clNone, clNone, clNone});
    A->SetBorderColorSelected(0xE4A262);
    A->SetBorderColorHot(0xF9CEA4);
    break;
  case tsOffice2016Black:
    LoadItemLook(A, TItemLookPreset{scCustom, 0x6A6A6A, 0x6A6A6A, clNone, clNone, 0x444444, clNone, clNone, clNone,
                                    0x444444, clNone, clNone, clNone});
    A->SetBorderColorSelected(0x444444);
    A->SetBorderColorHot(0x6A6A6A);
    // The font's own colour shows in cells that are neither hot nor selected; for those two states
    // DrawItem replaces it with the text colours.
    A->Font()->SetColor(0xFFFFFF);
    break;
  // The Office 2007 and Windows 7 families have selection looks of their
  // own among the item presets.
  case tsOffice2007Luna:
  case tsOffice2007Obsidian:
  case tsOffice2007Silver:
    LoadItemLook(A, ItemLookPreset(scOffice2007));
    break;
  case tsWindows7:
    LoadItemLook(A, ItemLookPreset(scWindows7));
    break;
  // A style for which ButtonStyleRow gives null keeps the twelve look colours it had; just the
  // reset at the top has taken effect.
  default:
    // Every other style lights its items as it lights its header and
    // footer buttons: a hot item as a hot button, a selected one as a
    // pressed button, each framed in that button's border.
    if (const TButtonStyleRow* Row = ButtonStyleRow(Style)) {
      LoadItemLook(A, TItemLookPreset{scCustom, Row->Hot[0], Row->Hot[1], clNone, clNone, Row->Down[0], Row->Down[1],
                                      clNone, clNone, Row->Down[2], clNone, clNone, clNone});
      A->SetBorderColorHot(Row->Hot[2]);
      A->SetBorderColorSelected(Row->Down[2]);
    }
    break;
  }
}

// ---------------------------------------------------------------------------
// TRurCustomItemSelector

TRurCustomItemSelector::TRurCustomItemSelector(TComponent* AOwner)
    : TScrollBox(AOwner), FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
  // The handler may be set before the panel exists, because UpdateSelectorPanel returns while
  // there is none. The panel is created next and then laid out once.
  FItems->OnChange = [this](TObject*) { UpdateSelectorPanel(); };
  VertScrollBar()->SetTracking(true);
  CreateSelectorPanel();
  UpdateSelectorPanel();
}

// The items are destroyed after this body. Without the handler, a notification they send while
// going down cannot reach a control that is already partly destroyed.
TRurCustomItemSelector::~TRurCustomItemSelector() { FItems->OnChange = nullptr; }

String TRurCustomItemSelector::ClassName() const { return QStringLiteral("TRurCustomItemSelector"); }

// The panel requires its owner to be a TRurCustomItemSelector and checks that by a cast. The cast
// succeeds because the call comes from the constructor's body, when this object already has that
// type. A second call changes nothing.
void TRurCustomItemSelector::CreateSelectorPanel()
{
  if (FItemSelectorPanel)
    return;
  FItemSelectorPanel = new TCustomItemSelector(this);
  FItemSelectorPanel->SetParent(this);
  FItemSelectorPanel->OnItemSelect = [this](TObject* S) { OnPanelItemSelect(S); };
}

// Fires the event with the outer control as sender, so a handler does not meet the inner panel.
void TRurCustomItemSelector::OnPanelItemSelect(TObject*) { FireNotify(OnItemSelect, this); }

void TRurCustomItemSelector::SetItems(TSelectorItems* Value) { FItems->Assign(Value); }

void TRurCustomItemSelector::SetSelectorType(TSelectorType Value)
{
  if (FSelectorType == Value)
    return;
  FSelectorType = Value;
  UpdateSelectorPanel();
}

void TRurCustomItemSelector::SetColumns(int32_t Value)
{
  // Less than one column is ignored, since the layout puts at least one cell in each row.
  if (Value < 1 || Value == FColumns)
    return;
  FColumns = Value;
  UpdateSelectorPanel();
}

void TRurCustomItemSelector::SetColorBoxWidth(int32_t Value)
{
  if (Value == FColorBoxWidth)
    return;
  FColorBoxWidth = Value;
  UpdateSelectorPanel();
}

void TRurCustomItemSelector::SetColorBoxHeight(int32_t Value)
{
  if (Value == FColorBoxHeight)
    return;
  FColorBoxHeight = Value;
  UpdateSelectorPanel();
}

// Moves the free notification from the old list to the new one. Notification relies on it to clear
// FImages when the list is destroyed first, which would otherwise leave a dangling pointer.
void TRurCustomItemSelector::SetImages(TCustomImageList* Value)
{
  if (Value == FImages)
    return;
  if (FImages)
    FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value)
    Value->FreeNotification(this);
  UpdateSelectorPanel();
}

// Forgets the image list or the panel when either is removed. The other methods test the panel
// pointer for null, so they do nothing or return a default once it is gone.
void TRurCustomItemSelector::Notification(TComponent* AComponent, TOperation Operation)
{
  TScrollBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages && !(ComponentState() & csDestroying))
    FImages = nullptr;
  if (Operation == opRemove && AComponent == FItemSelectorPanel)
    FItemSelectorPanel = nullptr;
}

void TRurCustomItemSelector::SetItemAppearance(TItemAppearance* Value) { FItemAppearance->Assign(Value); }

int32_t TRurCustomItemSelector::GetItemIndex() const
{
  return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1;
}

void TRurCustomItemSelector::SetItemIndex(int32_t Value)
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->SetItemIndex(Value);
  // Scrolls to the index the panel holds now, not to Value, because the panel may refuse it. With
  // five items and item 2 selected, setting 9 changes nothing and brings item 2 into view.
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

int32_t TRurCustomItemSelector::GetItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

// The panel decides whether the selection moves; the scroll afterwards uses the index that
// results, and an index of -1 is ignored there. The three methods below work the same way.
void TRurCustomItemSelector::SelectFirst()
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->SelectFirst();
  ScrollItemInView(GetItemIndex());
}

void TRurCustomItemSelector::SelectLast()
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->SelectLast();
  ScrollItemInView(GetItemIndex());
}

void TRurCustomItemSelector::SelectNext()
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->SelectNext();
  ScrollItemInView(GetItemIndex());
}

void TRurCustomItemSelector::SelectPrevious()
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->SelectPrevious();
  ScrollItemInView(GetItemIndex());
}

// Moves the highlight and scrolls to it. The selection stays where it is and OnItemSelect is not
// fired.
void TRurCustomItemSelector::HotNext()
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->HotNext();
  ScrollItemInView(GetItemHot());
}

void TRurCustomItemSelector::HotPrevious()
{
  if (!FItemSelectorPanel)
    return;
  FItemSelectorPanel->HotPrevious();
  ScrollItemInView(GetItemHot());
}

bool TRurCustomItemSelector::LookupItem(const String& Text)
{
  return FItemSelectorPanel && FItemSelectorPanel->LookupItem(Text);
}

// Moves the vertical bar just far enough to show the cell with its margin. An invalid index, or a
// box whose vertical bar is hidden, needs no scrolling.
void TRurCustomItemSelector::ScrollItemInView(int32_t Index)
{
  if (!FItemSelectorPanel || Index < 0 || Index >= FItems->Count() || !VertScrollBar()->IsScrollBarVisible())
    return;
  TControlScrollBar* Bar = VertScrollBar();
  const TRect Cell = FItemSelectorPanel->GetItemRect(Index);
  // The panel's Top already counts what is scrolled away; the bar's margin
  // keeps that much of the neighbouring cells in sight.
  const int32_t Top = FItemSelectorPanel->Top() + Cell.Top - Bar->Margin();
  int32_t Bottom = FItemSelectorPanel->Top() + Cell.Bottom + Bar->Margin();
  const int32_t ClientHeight = ClientRect().Height();
  if (Top < 0) {
    // Top is negative here, so the position falls. With the panel at -60, a cell starting at 20
    // and a margin of 4, Top is -44 and the position goes from 60 to 16; the cell then starts 4
    // pixels below the edge.
    Bar->SetPosition(Bar->Position() + Top);
  } else if (Bottom > ClientHeight) {
    // A cell higher than the window cannot show whole, so its top wins. With Top 30, Bottom 150
    // and a client height of 100, Bottom becomes 130 and the bar moves by 30, exactly to the top.
    if (Bottom - Top > ClientHeight)
      Bottom = Top + ClientHeight;
    Bar->SetPosition(Bar->Position() + Bottom - ClientHeight);
  }
}

// The number of whole cells the box has room for, which can exceed the number of items. The first
// cell speaks for all, because the layout gives every cell the same size.
int32_t TRurCustomItemSelector::GetVisibleItemCount() const
{
  if (!FItemSelectorPanel || FItems->Count() == 0)
    return 0;
  // A cell of no height (an item-size handler may give one) fits nowhere.
  const int32_t CellHeight = FItemSelectorPanel->GetItemRect(0).Height();
  if (CellHeight <= 0)
    return 0;
  // A fixed 20 pixels are set aside for the horizontal bar while it shows;
  // a box lower than that holds no whole cell.
  const int32_t Available = std::max(0, HorzScrollBar()->IsScrollBarVisible() ? Height() - 20 : Height());
  // Whole rows times columns: a height of 150 with the horizontal bar showing leaves 130, which
  // holds 3 rows of 40, so 3 columns give 9.
  return Available / CellHeight * FColumns;
}

// The panel's full extent, including what is scrolled away. The size given without a panel equals
// the one the panel takes when it has no items.
TPoint TRurCustomItemSelector::GetItemPanelSize() const
{
  if (!FItemSelectorPanel)
    return TPoint{100, 50};
  return TPoint{FItemSelectorPanel->Width(), FItemSelectorPanel->Height()};
}

void TRurCustomItemSelector::UpdateSelectorPanel()
{
  if (!FItemSelectorPanel)
    return;
  // The cells are placed and the panel resized first, because the range computed next depends on
  // the panel's size.
  FItemSelectorPanel->UpdateRectAndSize();
  // The scroll bar follows the panel's new extent at once.
  UpdateRange();
}

// ---------------------------------------------------------------------------
// TCustomItemSelector

TCustomItemSelector::TCustomItemSelector(TComponent* AOwner) : TCustomControl(AOwner)
{
  // The panel reads its items and settings from this owner throughout, mostly without testing the
  // pointer, so any other owner is refused here.
  FRurItemSelector = dynamic_cast<TRurCustomItemSelector*>(AOwner);
  if (!FRurItemSelector)
    throw Exception(QStringLiteral("Invalid parent"));
  SetParentColor(true);
  // Paint fills the whole background before it draws the cells; buffering keeps that intermediate
  // state off the screen.
  SetDoubleBuffered(true);
}

TCustomItemSelector::~TCustomItemSelector() = default;

String TCustomItemSelector::ClassName() const { return QStringLiteral("TCustomItemSelector"); }

TSelectorItems* TCustomItemSelector::GetItems() const { return FRurItemSelector->Items(); }

// An index out of range counts as disabled, so callers can pass the -1 of ItemAtPos straight in.
bool TCustomItemSelector::ItemEnabled(int32_t Index) const
{
  return Index >= 0 && Index < GetItems()->Count() && GetItems()->Items(Index)->Enabled();
}

TRect TCustomItemSelector::GetInnerRect() const
{
  const TRect C = ClientRect();
  return TRect{C.Left + FOffSetX, C.Top + FOffSetY, C.Right - FOffSetX, C.Bottom - FOffSetY};
}

// The rectangle of -1 values stands for no cell; InvalidateItem recognises it and skips the
// repaint.
TRect TCustomItemSelector::GetItemRect(int32_t Index) const
{
  if (Index < 0 || Index >= GetItems()->Count())
    return TRect{-1, -1, -1, -1};
  return GetItems()->Items(Index)->ItemRect();
}

int32_t TCustomItemSelector::ItemAtPos(int32_t X, int32_t Y) const
{
  for (int32_t I = 0; I < GetItems()->Count(); ++I) {
    const TRect R = GetItems()->Items(I)->ItemRect();
    // The right and bottom edges are exclusive, so adjoining cells do not overlap: with cells from
    // 0 to 50 and from 50 to 100, x = 50 belongs to the second.
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
      return I;
  }
  return -1;
}

// The space an item's picture takes. In colour mode it is the box, whatever pictures the item has;
// otherwise the item's own picture goes before the image list. DrawItem chooses in the same order,
// so both must change together.
TPoint TCustomItemSelector::PictureSize(const TSelectorItem* Item) const
{
  if (FRurItemSelector->SelectorType() == stColor)
    return TPoint{FRurItemSelector->ColorBoxWidth(), FRurItemSelector->ColorBoxHeight()};
  if (SelectorGraphicShown(Item->Image()))
    return TPoint{Item->Image()->Width(), Item->Image()->Height()};
  if (FRurItemSelector->Images() && Item->ImageIndex() >= 0)
    return TPoint{FRurItemSelector->Images()->Width(), FRurItemSelector->Images()->Height()};
  return TPoint{0, 0};
}

// One size for all cells, large enough for the biggest picture and the biggest caption, even if
// they belong to different items. An OnItemSize handler replaces the measuring entirely, and its
// result is used unchecked.
TPoint TCustomItemSelector::GetItemSize()
{
  if (FRurItemSelector->OnItemSize) {
    TPoint S{0, 0};
    FRurItemSelector->OnItemSize(this, S);
    return S;
  }
  TPoint Pic = FRurItemSelector->SelectorType() == stColor
                   ? TPoint{FRurItemSelector->ColorBoxWidth(), FRurItemSelector->ColorBoxHeight()}
                   : TPoint{0, 0};
  TPoint Text{0, 0};
  // Text is measured on a bitmap's canvas with the items' font, so the layout does not depend on a
  // paint being under way.
  TBitmap Measure;
  TCanvas* C = Measure.Canvas();
  C->Font()->Assign(FRurItemSelector->ItemAppearance()->Font());
  for (int32_t I = 0; I < GetItems()->Count(); ++I) {
    const TSelectorItem* Item = GetItems()->Items(I);
    if (FRurItemSelector->SelectorType() == stImage) {
      const TPoint P = PictureSize(Item);
      Pic.X = std::max(Pic.X, P.X);
      Pic.Y = std::max(Pic.Y, P.Y);
    }
    const TPoint T =
        RurDropDown::DrawHTMLEX(C, Item->Caption(), TRect{0, 0, 1000, 500}, FRurItemSelector->Images(), false, 0);
    Text.X = std::max(Text.X, T.X);
    Text.Y = std::max(Text.Y, T.Y);
  }
  // Captions get four pixels more than their measured width; a cell without any caption text gets
  // none.
  if (Text.X > 0)
    Text.X += 4;
  const TItemLayout L = FRurItemSelector->ItemLayout();
  // Side by side, widths add up and the larger height counts. With offsets and gap of 4, a 16x16
  // picture and text measured 40x13, the width is 8 + 16 + 4 + 44 = 72 and the height 8 + 16 = 24.
  if (L == ilCaptionLeft || L == ilCaptionRight) {
    int32_t W = 2 * FItemOffSetX;
    if (Pic.X > 0)
      W += Pic.X;
    if (Pic.X > 0 && Text.X > 0)
      W += FCaptionGap;
    if (Text.X > 0)
      W += Text.X;
    return TPoint{W, 2 * FItemOffSetY + std::max(Pic.Y, Text.Y)};
  }
  // Stacked, heights add up and the larger width counts. The same example gives a height of 8 + 16
  // + 4 + 13 = 41 and a width of 8 + 44 = 52. The gap is added just when both parts are present.
  int32_t H = 2 * FItemOffSetY;
  if (Pic.Y > 0)
    H += Pic.Y;
  if (Pic.Y > 0 && Text.Y >= 1)
    H += FCaptionGap;
  if (Text.Y >= 1)
    H += Text.Y;
  return TPoint{2 * FItemOffSetX + std::max(Pic.X, Text.X), H};
}

// Places the cells row by row and sizes the panel around them. Five items in two columns with
// cells of 50x20 and an offset of 2 start at x 2 and 52 and at y 2, 22 and 42; the panel becomes
// 52 + 50 + 2 = 104 wide and 42 + 20 + 2 = 64 high.
void TCustomItemSelector::UpdateRectAndSize()
{
  TSelectorItems* Items = GetItems();
  if (Items->Count() == 0) {
    SetBounds(Left(), Top(), 100, 50);
    return;
  }
  // The cells may move away from under the pointer, so the highlight is dropped; the Invalidate at
  // the end repaints everything anyway.
  FItemHot = -1;
  const TPoint Cell = GetItemSize();
  const TRect R = GetInnerRect();
  int32_t X = R.Left, Y = R.Top, Column = 0, Widest = 0;
  for (int32_t I = 0; I < Items->Count(); ++I) {
    Items->Items(I)->SetItemRect(TRect{X, Y, X + Cell.X, Y + Cell.Y});
    ++Column;
    // Stops before stepping on, so that Y stays on the last row in use. Otherwise four items in
    // two columns would leave an empty third row below them.
    if (I == Items->Count() - 1)
      break;
    if (Column < FRurItemSelector->Columns()) {
      X += Cell.X;
    } else {
      Widest = std::max(Widest, X);
      X = R.Left;
      Y += Cell.Y;
      Column = 0;
    }
  }
  // Takes in the last row, which the loop leaves before comparing; for a single row this is the
  // only comparison made.
  Widest = std::max(Widest, X);
  SetBounds(Left(), Top(), Widest + Cell.X + R.Left, Y + Cell.Y + R.Top);
  Invalidate();
}

void TCustomItemSelector::InvalidateItem(int32_t Index)
{
  const TRect R = GetItemRect(Index);
  if (R.Left >= 0 || R.Right >= 0)
    InvalidateRect(R);
}

// Selects an item, or clears the selection for a negative value, which fires no event. Choosing
// the item already selected passes through and is announced again, so a second click on it reaches
// the handler.
void TCustomItemSelector::SetItemIndex(int32_t Value)
{
  // An index past the items would be stored and announced as a choice
  // nobody can draw or read back.
  if (Value >= GetItems()->Count() || (Value >= 0 && !ItemEnabled(Value)))
    return;
  if (FItemIndex >= 0 && Value != FItemIndex) {
    const int32_t Old = FItemIndex;
    // The old index is dropped before its cell is invalidated, so a repaint already finds that
    // cell unselected.
    FItemIndex = -1;
    InvalidateItem(Old);
  }
  FItemIndex = Value;
  if (Value < 0)
    return;
  InvalidateItem(Value);
  FireNotify(OnItemSelect, this);
}

// Moves the highlight without any event. A disabled item is refused and the earlier highlight
// stays; a caller that wants it gone passes -1, as MouseMove does.
void TCustomItemSelector::SetItemHot(int32_t Value)
{
  if (Value == FItemHot || (Value >= 0 && Value < GetItems()->Count() && !ItemEnabled(Value)))
    return;
  if (FItemHot >= 0) {
    const int32_t Old = FItemHot;
    FItemHot = -1;
    InvalidateItem(Old);
  }
  FItemHot = Value;
  InvalidateItem(Value);
}

void TCustomItemSelector::SelectFirst()
{
  if (GetItems()->Count() > 0)
    SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
  if (GetItems()->Count() > 0)
    SetItemIndex(GetItems()->Count() - 1);
}

// Starts at item 0 when nothing is selected and stops at the last item without wrapping.
// SetItemIndex refuses a disabled neighbour, and the selection then stays where it is.
void TCustomItemSelector::SelectNext()
{
  const int32_t N = GetItems()->Count();
  if (N == 0)
    return;
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex < N - 1)
    SetItemIndex(FItemIndex + 1);
}

void TCustomItemSelector::SelectPrevious()
{
  if (GetItems()->Count() == 0)
    return;
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex > 0)
    SetItemIndex(FItemIndex - 1);
}

void TCustomItemSelector::HotNext()
{
  const int32_t N = GetItems()->Count();
  if (N == 0)
    return;
  if (FItemHot < 0)
    SetItemHot(0);
  else if (FItemHot < N - 1)
    SetItemHot(FItemHot + 1);
}

// With nothing highlighted, this starts at item 0 just as HotNext does, not at the last item.
void TCustomItemSelector::HotPrevious()
{
  if (GetItems()->Count() == 0)
    return;
  if (FItemHot < 0)
    SetItemHot(0);
  else if (FItemHot > 0)
    SetItemHot(FItemHot - 1);
}

// Selects the next item whose caption begins with Text. Captions are compared trimmed, upper-cased
// and without HTML tags, so Text must come upper-cased. For Apple, Bear, Banana with Bear
// selected, "B" selects Banana, and a second "B" wraps round to Bear.
bool TCustomItemSelector::LookupItem(const String& Text)
{
  const int32_t N = GetItems()->Count();
  if (N == 0)
    return false;
  const int32_t Start = FItemIndex >= 0 ? FItemIndex : 0;
  // The selected item is skipped so that a repeated search moves on to the next match.
  for (int32_t I = Start; I < N; ++I)
    if (SelectorSearchText(GetItems()->Items(I)->Caption()).startsWith(Text) && I != FItemIndex) {
      SetItemIndex(I);
      return true;
    }
  // The second pass covers the whole list, the selected item included, so a single match beyond
  // item 0 is found again and gives true. From a start of 0 the first loop has already seen
  // everything.
  if (Start > 0)
    for (int32_t I = 0; I < N; ++I)
      if (SelectorSearchText(GetItems()->Items(I)->Caption()).startsWith(Text)) {
        SetItemIndex(I);
        return true;
      }
  return false;
}

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const int32_t I = ItemAtPos(X, Y);
  // A click on a disabled cell or beside the cells leaves the selection alone. The mouse button is
  // not looked at.
  if (ItemEnabled(I))
    SetItemIndex(I);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseMove(Shift, X, Y);
  const int32_t I = ItemAtPos(X, Y);
  // Work is done just when the pointer meets a cell other than the hot one, or leaves the cells
  // while one is hot.
  if (I >= 0 && I != FItemHot) {
    SetItemHot(ItemEnabled(I) ? I : -1);
    SetHint(GetItems()->Items(I)->Hint());
    // The hint on show belongs to the cell just left, so it is taken down.
    if (Application)
      Application->CancelHint();
  } else if (I < 0 && FItemHot >= 0) {
    SetItemHot(-1);
  }
}

void TCustomItemSelector::MouseLeave()
{
  TCustomControl::MouseLeave();
  SetItemHot(-1);
}

void TCustomItemSelector::Paint()
{
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  // The margins around the cells and the free places of a short last row are covered by no cell,
  // so the whole area is filled first.
  C->FillRect(ClientRect());
  DrawItems(C);
}

void TCustomItemSelector::DrawItems(TCanvas* ACanvas)
{
  for (int32_t I = 0; I < GetItems()->Count(); ++I)
    DrawItem(I, ACanvas);
}

// Paints one cell in three steps: the background for its state, then either the OnDrawItem handler
// or the picture and caption, placed by the item layout.
void TCustomItemSelector::DrawItem(int32_t Index, TCanvas* ACanvas)
{
  if (Index < 0 || Index >= GetItems()->Count() || !ACanvas || !FRurItemSelector)
    return;
  const TSelectorItem* Item = GetItems()->Items(Index);
  TRect Cell = Item->ItemRect();
  if (Cell.Left < 0 && Cell.Right < 0)
    return;
  const TItemAppearance* A = FRurItemSelector->ItemAppearance();
  TColor Border = A->BorderColor(), Top = A->BorderColorTop(), Bottom = A->BorderColorBottom(), Edge = A->EdgeColor();
  TColor From = clNone, To = clNone, MFrom = clNone, MTo = clNone;
  const bool Hot = Index == FItemHot, Selected = Index == FItemIndex;
  // Collects the colours of one state. A single border colour replaces the frame and clears the
  // top, bottom and edge colours, which leads to the plain gradient below.
  const auto Look = [&](TColor F, TColor T, TColor MF, TColor MT, TColor Single) {
    From = F;
    To = T;
    MFrom = MF;
    MTo = MT;
    if (Single != clNone) {
      Border = Single;
      Top = Bottom = Edge = clNone;
    }
  };
  if (Hot)
    Look(A->ColorHot(), A->ColorHotTo(), A->ColorMirrorHot(), A->ColorMirrorHotTo(), A->BorderColorHot());
  // Runs after the hot look, so a cell that is both hot and selected gets the selected gradient.
  if (Selected)
    Look(A->ColorSelected(), A->ColorSelectedTo(), A->ColorMirrorSelected(), A->ColorMirrorSelectedTo(),
         A->BorderColorSelected());
  if (!Hot && !Selected) {
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(Color());
    ACanvas->FillRect(Cell);
  } else if (Top == clNone) {
    // Without a top border colour the look has one frame, so a simple vertical gradient does; the
    // mirror colours are not used on this path.
    RurDropDown::DrawGradientBackGround(ACanvas, Cell, From, To, Border, 1, RurDropDown::gdVertical);
  } else {
    DrawSelectionGradient(ACanvas, From, To, MFrom, MTo, Top, Bottom, Border, Edge, Color(), Cell, gpFull);
  }
  // The background is already painted when the handler runs, and the handler draws all the content
  // itself.
  if (FRurItemSelector->OnDrawItem) {
    FRurItemSelector->OnDrawItem(this, ACanvas, Cell, Index);
    return;
  }
  const TPoint Pic = PictureSize(Item);
  TRect C{Cell.Left + FItemOffSetX, Cell.Top + FItemOffSetY, Cell.Right - FItemOffSetX, Cell.Bottom - FItemOffSetY};
  TRect T = C;
  ACanvas->Font()->Assign(A->Font());
  if (Hot)
    ACanvas->Font()->SetColor(A->ColorHotText());
  if (Selected)
    ACanvas->Font()->SetColor(A->ColorSelectedText());
  // Read before anything else changes the brush. In a cell neither hot nor selected that is the
  // panel's colour, so an item without a colour shows just the outline of its box.
  const TColor BoxColor = Item->Color() != clNone ? Item->Color() : ACanvas->Brush()->Color();
  const bool ColourBox = FRurItemSelector->SelectorType() == stColor;
  const bool OwnGraphic = !ColourBox && SelectorGraphicShown(Item->Image());
  TCustomImageList* Images = FRurItemSelector->Images();
  const bool ListImage = !ColourBox && !OwnGraphic && Images && Item->ImageIndex() >= 0;
  const bool HasPicture = ColourBox || OwnGraphic || ListImage;
  // Draws nothing for an item without a picture, so the layouts below can call it in any case.
  const auto DrawPicture = [&](int32_t X, int32_t Y) {
    if (ColourBox) {
      ACanvas->Pen()->SetColor(clBlack);
      ACanvas->Brush()->SetStyle(bsSolid);
      ACanvas->Brush()->SetColor(BoxColor);
      ACanvas->Rectangle(X, Y, X + Pic.X, Y + Pic.Y);
    } else if (OwnGraphic) {
      ACanvas->Draw(X, Y, Item->Image()->Graphic());
    } else if (ListImage) {
      Images->Draw(ACanvas, X, Y, Item->ImageIndex(), Item->Enabled());
    }
  };
  const String& Cap = Item->Caption();
  const auto DrawCaption = [&](TRect R, bool Centre) {
    ACanvas->Brush()->SetStyle(bsClear);
    if (Centre) {
      // The first call just measures. A caption 12 high in a space of 30 moves down by 9; one that
      // is too high starts at the top. The size returned by the drawing call lets the layouts
      // place the picture.
      const TPoint S = RurDropDown::DrawHTMLEX(ACanvas, Cap, R, Images, false, 0);
      if (S.Y < R.Height())
        R.Top += (R.Height() - S.Y) / 2;
    }
    return RurDropDown::DrawHTMLEX(ACanvas, Cap, R, Images, true, 0);
  };
  const int32_t VCentre = C.Top + (C.Height() - Pic.Y) / 2;
  switch (FRurItemSelector->ItemLayout()) {
  case ilCaptionLeft:
    if (!Cap.isEmpty()) {
      // Keeps the picture's width free at the right. The picture then follows the caption's drawn
      // width plus the gap, so it is not aligned from cell to cell.
      T.Right -= Pic.X;
      const TPoint S = DrawCaption(T, true);
      C.Left = T.Left + S.X + FCaptionGap;
    }
    DrawPicture(C.Left, ColourBox ? C.Top : VCentre);
    break;
  case ilCaptionRight:
    DrawPicture(C.Left, ColourBox ? C.Top : VCentre);
    // Without a picture the caption starts at the left edge of the content, with no gap before it.
    if (HasPicture)
      T.Left = C.Left + Pic.X + FCaptionGap;
    if (!Cap.isEmpty())
      DrawCaption(T, true);
    break;
  case ilCaptionTop:
    if (!Cap.isEmpty()) {
      // The caption must leave the picture's height free below it; the picture is then put under
      // the caption's actual height and centred across the cell.
      T.Bottom -= Pic.Y;
      const TPoint S = DrawCaption(T, false);
      C.Top = T.Top + S.Y + FCaptionGap;
    } else {
      C.Top += (C.Height() - Pic.Y) / 2;
    }
    C.Left += (C.Width() - Pic.X) / 2;
    DrawPicture(C.Left, C.Top);
    break;
  case ilCaptionBottom:
    // The picture is centred vertically when it stands alone; with a caption it stays at the top
    // and the caption goes below it.
    if (Cap.isEmpty())
      C.Top += (C.Height() - Pic.Y) / 2;
    C.Left += (C.Width() - Pic.X) / 2;
    DrawPicture(C.Left, C.Top);
    if (HasPicture)
      T.Top = C.Top + Pic.Y + FCaptionGap;
    if (!Cap.isEmpty())
      DrawCaption(T, false);
    break;
  }
}
