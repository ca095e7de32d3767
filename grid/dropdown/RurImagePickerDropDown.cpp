/*
 * Keeps a list of image items and the index of the chosen one, and copies the list into an item
 * selector hosted in the drop-down window. The constructor builds the items before the window,
 * because window creation stops short without them. On opening, the base calls BeforeDropDown to
 * prepare the selector and remember the choice, then UpdateDropDownSize to fit the window.
 * Choosing by image index and cancelling both go through SetItemIndex, which repaints and raises
 * the events. Painting reads the chosen item from the list, not from the selector.
 */
#include "grid/dropdown/RurImagePickerDropDown.h"

#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/SelectorListKeys.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace RurImagePicker {

// Nothing here reads the reference; it exists so that its initialiser registers the class during
// static initialisation.
[[maybe_unused]] const TClassInfo& ImageItemClass =
    PublishClass<TImageItem>("TImageItem", "TCollectionItem",
                             {
                                 PropStr("Caption", &TImageItem::Caption, &TImageItem::SetCaption),
                                 PropInt("ImageIndex", &TImageItem::ImageIndex, &TImageItem::SetImageIndex, -1),
                                 PropObj("Image", &TImageItem::Image, &TImageItem::SetImage),
                                 PropStr("Hint", &TImageItem::Hint, &TImageItem::SetHint),
                             });
[[maybe_unused]] const TClassInfo& ImageItemsClass = PublishClass<TImageItems>("TImageItems", "TCollection");

using IMP = TRurImagePickerDropDown;
[[maybe_unused]] const TClassInfo& ImagePickerClass =
    PublishClass<IMP>("TRurImagePickerDropDown", "TRurCustomDropDown",
                      {
                          PropInt("Columns", &IMP::Columns, &IMP::SetColumns, 1),
                          PropObj("Items", &IMP::Items, &IMP::SetItems),
                          // After the items, which it indexes.
                          PropInt("ItemIndex", &IMP::ItemIndex, &IMP::SetItemIndex, -1),
                          PropEnum("Layout", &IMP::Layout, &IMP::SetLayout, ItemLayoutInfo, ilCaptionRight),
                          PropObj("ItemAppearance", &IMP::ItemAppearance, &IMP::SetItemAppearance),
                          PropEvent("OnSelect", &IMP::OnSelect),
                          PropEvent("OnDrawSelectedImage", &IMP::OnDrawSelectedImage),
                          PropEvent("OnDrawItem", &IMP::OnDrawItem),
                      });

constexpr uint32_t ImageSearchClearMs = 500;
// Pixels the window gives the images beyond their panel, each way.
constexpr int32_t SelectorMargin = 4;

} // namespace RurImagePicker

// ---------------------------------------------------------------------------
// TImageItem, TImageItems

TImageItem::TImageItem(TCollection* ACollection) : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>()) {}
TImageItem::~TImageItem() = default;
String TImageItem::ClassName() const { return QStringLiteral("TImageItem"); }

void TImageItem::ItemChanged()
{
  // An item in no collection, or in one of another type, changes silently.
  if (auto* Items = dynamic_cast<TImageItems*>(Collection()))
    Items->Change();
}

void TImageItem::SetCaption(const String& Value)
{
  if (FCaption == Value)
    return;
  FCaption = Value;
  ItemChanged();
}

void TImageItem::SetImageIndex(int32_t Value)
{
  if (FImageIndex == Value)
    return;
  FImageIndex = Value;
  ItemChanged();
}

void TImageItem::SetImage(const TPicture* Value) { FImage->Assign(const_cast<TPicture*>(Value)); }

void TImageItem::Assign(TPersistent* Source)
{
  // Null and foreign sources both end up in the base class. For an image item, the two setters can
  // each raise the collection's OnChange, and they do so before the picture, enabled flag and hint
  // are copied.
  auto* S = dynamic_cast<TImageItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(S->FCaption);
  SetImageIndex(S->FImageIndex);
  FImage->Assign(S->FImage.get());
  FEnabled = S->FEnabled;
  FHint = S->FHint;
}

// The class info makes the base collection create TImageItem objects; the unchecked casts in Add
// and GetItem rely on that.
TImageItems::TImageItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TImageItem>()), FMyOwner(AOwner) {}
TImageItems::~TImageItems() = default;
String TImageItems::ClassName() const { return QStringLiteral("TImageItems"); }
TImageItem* TImageItems::Add() { return static_cast<TImageItem*>(TCollection::Add()); }
TImageItem* TImageItems::GetItem(int32_t Index) const { return static_cast<TImageItem*>(TCollection::Items(Index)); }
void TImageItems::Change() { FireNotify(OnChange, this); }

// ---------------------------------------------------------------------------
// TRurImagePickerDropDown

TRurImagePickerDropDown::TRurImagePickerDropDown(TComponent* AOwner)
    : TRurItemPickerDropDown(AOwner), FItems(std::make_unique<TImageItems>(this))
{
  FItems->OnChange = [](TObject*) {};
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetCursor(crArrow);
  CreateKeyTimer(RurImagePicker::ImageSearchClearMs);
  // A virtual call inside a constructor stops at this class, so an override in a derived class
  // does not run here.
  CreateDropDownForm();
}

TRurImagePickerDropDown::~TRurImagePickerDropDown() { Unhook(); }

String TRurImagePickerDropDown::ClassName() const { return QStringLiteral("TRurImagePickerDropDown"); }

void TRurImagePickerDropDown::SetItems(TImageItems* Value) { FItems->Assign(Value); }
int32_t TRurImagePickerDropDown::ItemCount() const { return FItems->Count(); }

void TRurImagePickerDropDown::SetItemIndex(int32_t Value)
{
  // With three items, 3 is ignored, while -1 passes and clears the choice. While the list is still
  // empty every index from 0 up is dropped, so items must be added before one is chosen.
  if (Value == FItemIndex || Value >= FItems->Count())
    return;
  FItemIndex = Value;
  Invalidate();
  FireNotify(OnChange, this);
  FireNotify(OnSelect, this);
}

int32_t TRurImagePickerDropDown::GetImageIndex() const
{
  if (FItemIndex < 0 || FItemIndex >= FItems->Count())
    return -1;
  return FItems->GetItem(FItemIndex)->ImageIndex();
}

void TRurImagePickerDropDown::SetImageIndex(int32_t Value)
{
  // Where several items share an image index, the lowest position wins. Items that were never
  // given one hold -1, so asking for -1 chooses the first of those if there is one.
  for (int32_t I = 0; I < FItems->Count(); ++I)
    if (FItems->GetItem(I)->ImageIndex() == Value) {
      SetItemIndex(I);
      return;
    }
  SetItemIndex(-1);
}

void TRurImagePickerDropDown::AddImagesFromImageList()
{
  if (!FImages)
    return;
  for (int32_t I = 0; I < FImages->Count(); ++I)
    FItems->Add()->SetImageIndex(I);
}

void TRurImagePickerDropDown::AddImagesFromFolder(const String& FolderMask, bool SetCaption)
{
  const QFileInfo Mask(FolderMask);
  const QDir Folder = Mask.dir();
  // Every entry the mask matches, sub-folders included: a folder loads as
  // no picture and stays as an empty item, like any file that is none.
  const QStringList Names = Folder.entryList(
      QStringList{Mask.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const String& Name : Names) {
    TImageItem* Item = FItems->Add();
    try {
      Item->Image()->LoadFromFile(Folder.filePath(Name));
      const TGraphic* G = Item->Image()->Graphic();
      // A load that raises nothing but leaves no usable picture is turned into the same exception
      // as a failed load, so one handler covers both. The caption is set only after this check.
      if (!G || G->Empty())
        throw Exception(QStringLiteral("no picture"));
      if (SetCaption)
        Item->SetCaption(Name);
    } catch (const Exception&) {
      // The item stays, empty, so that the items keep the folder's order;
      // the missing picture is what the user sees.
      Item->Image()->Assign(nullptr);
    }
  }
}

// ---------------------------------------------------------------------------
// The list

void TRurImagePickerDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (!FItems || !FDropDownForm)
    return;
  // Repeated calls keep the one selector and only refresh its colour and panel.
  if (!FItemSelector) {
    FItemSelector = new TRurCustomItemSelector(this);
    FItemSelector->SetParent(FDropDownForm->Body());
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
    FItemSelector->SetDoubleBuffered(true);
  }
  FItemSelector->SetColor(FDropDownColor);
  FItemSelector->UpdateSelectorPanel();
  // Must follow SetBounds: SetControl records the selector's present width and height as the
  // extent of the hosted control.
  SetControl(FItemSelector);
}

void TRurImagePickerDropDown::FillSelector(TRurCustomItemSelector* L)
{
  L->SetItemAppearance(FItemAppearance.get());
  // Rebuilding from empty keeps each selector row at the same position as its item in FItems.
  L->Items()->Clear();
  for (int32_t I = 0; I < FItems->Count(); ++I) {
    const TImageItem* Item = FItems->GetItem(I);
    TSelectorItem* S = L->Items()->Add();
    S->SetCaption(Item->Caption());
    S->SetImage(Item->Image());
    S->SetImageIndex(Item->ImageIndex());
    S->SetHint(Item->Hint());
  }
}

void TRurImagePickerDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  SetSelectorProperties();
  if (FItemSelector)
    BindDrawItem(&OnDrawItem);
  // Read after the base has raised OnBeforeDropDown, so a choice made by that handler is the one a
  // cancel returns to.
  FOldItemIndex = FItemIndex;
}

void TRurImagePickerDropDown::UpdateDropDownSize()
{
  if (!FDropDownForm) {
    TRurCustomDropDown::UpdateDropDownSize();
    return;
  }
  SizeWindowToSelector(RurImagePicker::SelectorMargin);
}

void TRurImagePickerDropDown::DoHideDropDown(bool Cancel)
{
  // Without this check, cancelling a closed window would bring back the index saved at an earlier
  // opening.
  if (!WindowOpen())
    return;
  TRurCustomDropDown::DoHideDropDown(Cancel);
  // Opened at item 2 and moved to 5, a cancel returns to 2 and raises OnChange and OnSelect again;
  // an unchanged index raises neither. OnDropUp has already run by then, so its handler still sees
  // 5.
  if (Cancel && FItemSelector)
    SetItemIndex(FOldItemIndex);
}

// ---------------------------------------------------------------------------
// Keys and wheel

void TRurImagePickerDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // The base takes Key by reference and may change it, so the original is kept for the tests
  // below. The hot item is likewise taken before the base sees Return.
  const uint16_t Pressed = Key;
  const bool Handled = Enabled() && WindowOpen() && Pressed == VK_RETURN && TakeHotItem();
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  if (!Enabled() || (Shift & ssAlt))
    return;
  if (Pressed == VK_RETURN) {
    // Return that took no hot item, as with the window closed, confirms the present choice by
    // raising OnSelect alone.
    if (!Handled)
      FireNotify(OnSelect, this);
    return;
  }
  // The window state is asked again because the base call may have changed it.
  ListKeys(WindowOpen()).HandleKey(Pressed, Shift & ssCtrl);
}

void TRurImagePickerDropDown::WheelStep(bool Down)
{
  if (!Enabled() || ReadOnly() || !FItemSelector)
    return;
  if (WindowOpen()) {
    // An open window moves only the selector's hot item here; the closed control steps the choice
    // itself.
    Down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
    return;
  }
  // The list is filled by the first drop-down; until then there is nothing
  // to step through. After it the control steps from its own choice, which
  // code may have moved since the list last saw it.
  if (FItemSelector->Items()->Count() == 0)
    return;
  Down ? SelectNext() : SelectPrevious();
}

void TRurImagePickerDropDown::HandleMouseWheelDown() { WheelStep(true); }
void TRurImagePickerDropDown::HandleMouseWheelUp() { WheelStep(false); }

// ---------------------------------------------------------------------------
// Looks

void TRurImagePickerDropDown::Paint()
{
  TRurCustomDropDown::Paint();
  PaintImage();
}

void TRurImagePickerDropDown::PaintImage()
{
  TCanvas* C = Canvas();
  const TRect R = FEditRect;
  if (OnDrawSelectedImage) {
    // A handler replaces the drawing below entirely and is called even when nothing is chosen.
    OnDrawSelectedImage(this, C, R);
    return;
  }
  // Items can be removed without FItemIndex following, so the upper bound is checked on each
  // paint.
  if (FItemIndex < 0 || FItemIndex >= FItems->Count())
    return;
  const TImageItem* Item = FItems->GetItem(FItemIndex);
  const TGraphic* G = Item->Image()->Graphic();
  if (G && !G->Empty()) {
    const int32_t W = Item->Image()->Width(), H = Item->Image()->Height();
    // Half the spare space goes on each side: a 40 pixel image in a 100 pixel area starts 30 in. A
    // 120 pixel one starts at -10, overhanging both sides equally, as it is not scaled.
    C->Draw(R.Left + (R.Width() - W) / 2, R.Top + (R.Height() - H) / 2, Item->Image()->Graphic());
  } else if (FImages && Item->ImageIndex() >= 0) {
    FImages->Draw(C, R.Left + (R.Width() - FImages->Width()) / 2, R.Top + (R.Height() - FImages->Height()) / 2,
                  Item->ImageIndex(), true);
  }
}
