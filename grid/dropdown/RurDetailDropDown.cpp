/*
 * Implements a drop-down edit over a collection of captioned items, with an item selector as the
 * list in its window. The collection is the master: each opening refills the list's rows from it,
 * and drawing goes back to the collection by row index. List choices, stepping and the wheel end
 * in SetItemIndex, which writes the caption into the edit and raises OnSelect. Three flags keep
 * the paths apart: FWritingText marks text the control writes itself, FInternalCall marks list
 * moves that leave the window open, and FItemChange carries a completion from Change to KeyUp.
 */
#include "grid/dropdown/RurDetailDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownForm.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

namespace {

[[maybe_unused]] const TClassInfo& DetailItemClass =
    PublishClass<TDetailItem>("TDetailItem", "TCollectionItem",
                              {
                                  PropStr("Caption", &TDetailItem::Caption, &TDetailItem::SetCaption),
                                  PropInt("ImageIndex", &TDetailItem::ImageIndex, &TDetailItem::SetImageIndex, -1),
                                  PropObj("Image", &TDetailItem::Image, &TDetailItem::SetImage),
                                  PropStr("Notes", &TDetailItem::Notes, &TDetailItem::SetNotes),
                                  PropInt("Tag", &TDetailItem::Tag, &TDetailItem::SetTag, 0),
                              });
[[maybe_unused]] const TClassInfo& DetailItemsClass = PublishClass<TDetailItems>("TDetailItems", "TCollection");

const TEnumInfo ImageVAlignInfo("TImageVAlign", {"taAlignTop", "taAlignBottom", "taVerticalCenter"});

using DDD = TRurDetailDropDown;
[[maybe_unused]] const TClassInfo& DetailDropDownClass = PublishClass<DDD>(
    "TRurDetailDropDown", "TRurCustomDropDown",
    {
        PropEnum("ImageVAlign", &DDD::ImageVAlign, &DDD::SetImageVAlign, ImageVAlignInfo, taVerticalCenter),
        PropObj("Items", &DDD::Items, &DDD::SetItems),
        PropInt("ItemIndex", &DDD::ItemIndex, &DDD::SetItemIndex, -1),
        PropInt("ItemHeight", &DDD::ItemHeight, &DDD::SetItemHeight, 22),
        PropEnum("Layout", &DDD::Layout, &DDD::SetLayout, ItemLayoutInfo, ilCaptionRight),
        PropObj("ItemAppearance", &DDD::ItemAppearance, &DDD::SetItemAppearance),
        PropObj("CaptionFont", &DDD::CaptionFont, &DDD::SetCaptionFont),
        PropObj("NotesFont", &DDD::NotesFont, &DDD::SetNotesFont),
        PropEvent("OnSelect", &DDD::OnSelect),
        PropEvent("OnDrawSelectedImage", &DDD::OnDrawSelectedImage),
    });

// Completion carries at most this much of a caption's rest.
constexpr qsizetype DetailCompletionMax = 255;

} // namespace

// ---------------------------------------------------------------------------
// TDetailItem, TDetailItems

TDetailItem::TDetailItem(TCollection* ACollection) : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>())
{
}

TDetailItem::~TDetailItem() = default;

String TDetailItem::ClassName() const { return QStringLiteral("TDetailItem"); }

void TDetailItem::SetCaption(const String& Value)
{
  if (FCaption == Value)
    return;
  FCaption = Value;
  // An item in a collection of another type changes without notifying, since the cast then yields
  // null.
  if (auto* Items = dynamic_cast<TDetailItems*>(Collection()))
    Items->Change();
}

void TDetailItem::SetImageIndex(int32_t Value)
{
  if (FImageIndex == Value)
    return;
  FImageIndex = Value;
  if (auto* Items = dynamic_cast<TDetailItems*>(Collection()))
    Items->Change();
}

// The item keeps its own picture object and only assigns into it; unlike the caption and the image
// index, this does not call Change. The cast is needed because Assign takes a non-const source.
void TDetailItem::SetImage(const TPicture* Value) { FImage->Assign(const_cast<TPicture*>(Value)); }

// Caption and image index go through their setters, so the collection hears of them if they
// differ; the other fields are written directly and notify nobody. A source of another type is
// left to the base class.
void TDetailItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDetailItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(S->FCaption);
  SetImageIndex(S->FImageIndex);
  FImage->Assign(S->FImage.get());
  FEnabled = S->FEnabled;
  FTag = S->FTag;
  FItemObject = S->FItemObject;
  FNotes = S->FNotes;
}

// The item class given here is what makes the static casts in Add, Insert and Items valid: the
// base collection creates its items from it.
TDetailItems::TDetailItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TDetailItem>()), FMyOwner(AOwner) {}
TDetailItems::~TDetailItems() = default;
String TDetailItems::ClassName() const { return QStringLiteral("TDetailItems"); }
TDetailItem* TDetailItems::Add() { return static_cast<TDetailItem*>(TCollection::Add()); }
TDetailItem* TDetailItems::Insert(int32_t Index) { return static_cast<TDetailItem*>(TCollection::Insert(Index)); }
TDetailItem* TDetailItems::Items(int32_t Index) const { return static_cast<TDetailItem*>(TCollection::Items(Index)); }
void TDetailItems::SetItems(int32_t Index, TDetailItem* Value) { TCollection::SetItems(Index, Value); }
void TDetailItems::Change() { FireNotify(OnChange, this); }

// Compares exactly, case included, and returns the first of equal captions. With "Red", "red",
// "Red", looking for "Red" gives 0 and "RED" gives -1.
int32_t TDetailItems::IndexOf(const String& Text) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Items(I)->Caption() == Text)
      return I;
  return -1;
}

// ---------------------------------------------------------------------------
// TRurDetailDropDown

TRurDetailDropDown::TRurDetailDropDown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FItems(std::make_unique<TDetailItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)), FCaptionFont(std::make_unique<TFont>()),
      FNotesFont(std::make_unique<TFont>())
{
  // Item edits start no work in the picker; the list's rows catch up when BeforeDropDown next
  // refills them.
  FItems->OnChange = [](TObject*) {};
  FCaptionFont->Assign(Font());
  FNotesFont->Assign(Font());
  // The base applied its style before the item appearance existed, so the
  // appearance keeps its own defaults until a style is set again.
  CreateDropDownForm();
  SetEditorEnabled(true);
  SetDropDownEnabled(true);
}

TRurDetailDropDown::~TRurDetailDropDown()
{
  // The list outlives the items by a little: it must not reach them.
  if (FItemSelector) {
    FItemSelector->OnDrawItem = nullptr;
    FItemSelector->OnItemSize = nullptr;
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->OnResize = nullptr;
  }
}

String TRurDetailDropDown::ClassName() const { return QStringLiteral("TRurDetailDropDown"); }

// This setter and the three below assign into objects the picker owns and never swap the pointers,
// so the appearance handed to the list in BeforeDropDown stays valid.
void TRurDetailDropDown::SetItems(TDetailItems* Value) { FItems->Assign(Value); }
void TRurDetailDropDown::SetItemAppearance(TItemAppearance* Value) { FItemAppearance->Assign(Value); }
void TRurDetailDropDown::SetCaptionFont(const TFont* Value) { FCaptionFont->Assign(const_cast<TFont*>(Value)); }
void TRurDetailDropDown::SetNotesFont(const TFont* Value) { FNotesFont->Assign(const_cast<TFont*>(Value)); }

// The control writes the text itself: no completion of it.
void TRurDetailDropDown::WriteText(const String& Value)
{
  // Change tests this flag to tell the control's own text from typing. The guard lowers it even if
  // SetText throws.
  FWritingText = true;
  const auto Done = qScopeGuard([this] { FWritingText = false; });
  SetText(Value);
}

// Accepts an index into the items, or -1, which empties the text without raising OnSelect. Other
// values are ignored: with three items, 3 and -2 change nothing.
void TRurDetailDropDown::SetItemIndex(int32_t Value)
{
  // Setting the current index again neither rewrites the text, even if it was edited since, nor
  // raises OnSelect. ListItemSelect makes up for the text itself.
  if (Value == FItemIndex)
    return;
  if (Value >= 0 && Value < FItems->Count()) {
    // Stored before the text is written and OnSelect raised, so handlers see the new index and
    // setting it again from one of them ends at the test above.
    FItemIndex = Value;
    WriteText(FItems->Items(Value)->Caption());
    SelectAll();
    Invalidate();
    if (FItemSelector)
      FItemSelector->Invalidate();
    FireNotify(OnSelect, this);
  } else if (Value == -1) {
    FItemIndex = -1;
    WriteText(String());
  }
}

void TRurDetailDropDown::StepItem(TItemStep Step)
{
  const int32_t Target = SteppedItemIndex(FItemIndex, FItems->Count(), Step);
  // A negative target means there is nowhere to step. Passing -1 on would clear the choice instead
  // of keeping it.
  if (Target >= 0)
    SetItemIndex(Target);
}

void TRurDetailDropDown::SelectFirst() { StepItem(isFirst); }
void TRurDetailDropDown::SelectLast() { StepItem(isLast); }
void TRurDetailDropDown::SelectNext() { StepItem(isNext); }
void TRurDetailDropDown::SelectPrevious() { StepItem(isPrevious); }

// ---------------------------------------------------------------------------
// The list

void TRurDetailDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (!FItems)
    return;
  // The list is built once per window; OnDestroyDropDownForm clears the pointer so that a later
  // window gets a new one. OnItemSelect is left unset here, as BeforeDropDown connects it after
  // filling the rows. Colour, layout and the Control link are renewed on every call.
  if (!FItemSelector) {
    FItemSelector = new TRurCustomItemSelector(this);
    FItemSelector->SetParent(FDropDownForm->Body());
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
    FItemSelector->SetDoubleBuffered(true);
    FItemSelector->OnDrawItem = [this](TObject* S, TCanvas* C, TRect& R, int32_t I) { DrawRow(S, C, R, I); };
    FItemSelector->OnItemSize = [this](TObject* S, TPoint& Size) { RowSize(S, Size); };
    FItemSelector->OnResize = [this](TObject*) { LayoutList(); };
  }
  FItemSelector->SetColor(FDropDownColor);
  LayoutList();
  SetControl(FItemSelector);
}

void TRurDetailDropDown::LayoutList()
{
  if (FItemSelector)
    FItemSelector->UpdateSelectorPanel();
}

void TRurDetailDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  TRurCustomItemSelector* L = FItemSelector;
  if (!L)
    return;
  // Detached while the rows are refilled and the index is set: a selection event from that work
  // would reach ListItemSelect, which hides the window that is about to open.
  L->OnItemSelect = nullptr;
  L->SetColumns(1);
  L->SetImages(FImages);
  L->SetItemLayout(FLayout);
  L->SetColor(FDropDownColor);
  L->SetItemAppearance(FItemAppearance.get());
  L->Items()->Clear();
  // Rows are added in item order, so a row's index is also its item's index. DrawRow and
  // ListItemSelect depend on that.
  for (int32_t I = 0; I < FItems->Count(); ++I) {
    const TDetailItem* D = FItems->Items(I);
    TSelectorItem* S = L->Items()->Add();
    S->SetCaption(D->Caption());
    S->SetImage(D->Image());
    S->SetImageIndex(D->ImageIndex());
  }
  LayoutList();
  L->SetItemIndex(FItemIndex);
  L->OnItemSelect = [this](TObject* S) { ListItemSelect(S); };
  // Kept for DoHideDropDown, which goes back to this index on a cancel.
  FOldItemIndex = FItemIndex;
}

void TRurDetailDropDown::DoShowDropDown()
{
  TRurCustomDropDown::DoShowDropDown();
  // Tested after the base has tried to show the window, so focus stays where it is if the window
  // did not open.
  if (FItemSelector && FDropDownForm && FDropDownForm->Visible() && FItemSelector->CanFocus())
    FItemSelector->SetFocus();
}

// The width comes from the fixed drop-down width if there is one, else from the window, else from
// the edit. With a width of 200, no visible scroll bar and an item height of 22, a row is 200 - 2
// - 4 = 194 by 22.
void TRurDetailDropDown::RowSize(TObject*, TPoint& ASize)
{
  int32_t W = FDropDownWidth > 0 ? FDropDownWidth : FDropDownForm ? FDropDownForm->Width() : Width();
  if (FItemSelector && FItemSelector->VertScrollBar()->IsScrollBarVisible())
    W -= TScrollBox::ScrollBarWidth();
  constexpr int32_t SystemBorder = 1;
  ASize = TPoint{W - 2 * SystemBorder - 4, FItemHeight};
}

void TRurDetailDropDown::UpdateDropDownSize()
{
  if (FItemSelector) {
    // Alignment is switched off first, because an aligned control would have its bounds set by its
    // parent. With neither size fixed, a 180 pixel wide edit gives a list extent of 180 by 100.
    // The extent has to be stored before the base call below.
    FItemSelector->SetAlign(alNone);
    if (FDropDownWidth <= 0)
      FItemSelector->SetBounds(FItemSelector->Left(), FItemSelector->Top(), Width(), FItemSelector->Height());
    if (FDropDownHeight <= 0)
      FItemSelector->SetBounds(FItemSelector->Left(), FItemSelector->Top(), FItemSelector->Width(), 100);
    FControlExtent = TPoint{FItemSelector->Width(), FItemSelector->Height()};
  }
  TRurCustomDropDown::UpdateDropDownSize();
}

// RowSize derives the row width from the window, so the rows are laid out again while the window
// is being sized.
void TRurDetailDropDown::OnDropDownSizing() { LayoutList(); }

void TRurDetailDropDown::DrawRow(TObject*, TCanvas* Canvas, TRect& Cell, int32_t Index)
{
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, Cell);
    return;
  }
  // The items may have shrunk since the rows were filled, so a row can point past the end of the
  // collection.
  if (Index < 0 || Index >= FItems->Count())
    return;
  const TDetailItem* Item = FItems->Items(Index);
  TRect R = Cell;
  // Gives the distance from the top of the cell to the image. For a 16 pixel image in a 22 pixel
  // cell it is 0 at the top, 6 at the bottom and 3 when centred.
  const auto Offset = [this, &R](int32_t ImageHeight) {
    switch (FImageVAlign) {
    case taAlignTop:
      return 0;
    case taAlignBottom:
      return R.Height() - ImageHeight;
    case taVerticalCenter:
      break;
    }
    return (R.Height() - ImageHeight) / 2;
  };
  const TGraphic* G = Item->Image()->Graphic();
  // The item's own picture wins; the image list is used only when that picture is missing or
  // empty.
  if (!G || G->Empty()) {
    if (FImages && Item->ImageIndex() >= 0) {
      const int32_t W = FImages->Width();
      const int32_t X = Item->Caption().isEmpty() ? R.Left + (R.Width() - W) / 2 : R.Left + 2;
      FImages->Draw(Canvas, X, R.Top + Offset(FImages->Height()), Item->ImageIndex(), true);
      // Moves the text past the image. With the cell at 0 and a 16 pixel image drawn at 2, the
      // left edge becomes 20 and the caption starts at 24 after the margin added below.
      R.Left += W + 4;
    }
  } else {
    const int32_t W = Item->Image()->Width();
    const int32_t X = Item->Caption().isEmpty() ? R.Left + (R.Width() - W) / 2 : R.Left + 2;
    // A bitmap is keyed by its own bottom-left colour, whatever fixed
    // colour it carried.
    if (auto* B = dynamic_cast<TBitmap*>(Item->Image()->Graphic())) {
      B->SetTransparentMode(tmAuto);
      B->SetTransparent(true);
    }
    Canvas->Draw(X, R.Top + Offset(Item->Image()->Height()), Item->Image()->Graphic());
    R.Left += W + 4;
  }
  const int32_t Hot = FItemSelector ? FItemSelector->GetItemHot() : -1;
  const auto RowColour = [&](TFont* F) {
    Canvas->Font()->Assign(F);
    if (Index == Hot)
      Canvas->Font()->SetColor(FItemAppearance->ColorHotText());
    // Comes after the hot test so that the selected colour wins on a row that is both. Assigning
    // the font first removes the colour left by the previous row.
    if (Index == FItemIndex)
      Canvas->Font()->SetColor(FItemAppearance->ColorSelectedText());
  };
  RowColour(FCaptionFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  const int32_t WasMode = Canvas->SetBkMode(TRANSPARENT);
  // Restores the background mode on both ways out, including the early return for an item without
  // notes.
  const auto Restore = qScopeGuard([Canvas, WasMode] { Canvas->SetBkMode(WasMode); });
  R.Left += 4;
  R.Right -= 4;
  R.Top += 2;
  Canvas->TextOut(R.Left, R.Top, RurDropDown::GetTextOfSize(Canvas, Item->Caption(), R.Width(), true));
  if (Item->Notes().isEmpty())
    return;
  // Measured while the caption font is still on the canvas, so the notes start one caption line
  // lower. Selecting the notes font first would give the wrong distance.
  R.Top += RurDropDown::GetTextSize(Canvas, QStringLiteral("gh")).Y;
  RowColour(FNotesFont.get());
  RurDropDown::DrawHTMLEX(Canvas, Item->Notes(), R, FImages, true, 0);
}

void TRurDetailDropDown::ListItemSelect(TObject*)
{
  const int32_t I = FItemSelector->GetItemIndex();
  SetItemIndex(I);
  // Choosing the row that is already current makes SetItemIndex return early, so the caption is
  // written here as well. That replaces whatever had been typed over it.
  if (I >= 0 && I < FItems->Count()) {
    WriteText(FItems->Items(I)->Caption());
    SelectAll();
  }
  if (!FInternalCall)
    DoHideDropDown(false);
}

// The list goes with the window.
void TRurDetailDropDown::OnDestroyDropDownForm()
{
  TRurCustomDropDown::OnDestroyDropDownForm();
  // The other methods test this pointer before using the list, and CreateDropDownForm builds a new
  // one when it is null.
  FItemSelector = nullptr;
}

void TRurDetailDropDown::DoHideDropDown(bool Cancel)
{
  TRurCustomDropDown::DoHideDropDown(Cancel);
  // The return goes through SetItemIndex, so OnSelect is raised once more if the choice had moved
  // while the window was open.
  if (Cancel && FOldItemIndex != -1)
    SetItemIndex(FOldItemIndex);
}

void TRurDetailDropDown::WheelStep(int32_t Delta)
{
  const bool Open = FDropDownForm && FDropDownForm->Visible() && FItemSelector;
  // With the window closed the wheel steps through the items directly; with it open it moves the
  // list's selection, and the item follows through ListItemSelect.
  if (!Open) {
    if (Delta > 0)
      SelectNext();
    else
      SelectPrevious();
    return;
  }
  const int32_t Current = FItemSelector->GetItemIndex();
  // Without a current row either direction starts at row 0. With five rows, a step down from row 4
  // gives 5, which the range test drops, so the wheel does not wrap round.
  const int32_t Target = Current < 0 ? 0 : Current + Delta;
  if (Target >= 0 && Target < FItemSelector->Items()->Count()) {
    // Moving the list's selection can run ListItemSelect, which would close the window at the
    // first wheel step without this flag.
    FInternalCall = true;
    const auto Done = qScopeGuard([this] { FInternalCall = false; });
    FItemSelector->SetItemIndex(Target);
    FItemSelector->ScrollItemInView(Target);
  }
  Invalidate();
}

void TRurDetailDropDown::HandleMouseWheelDown() { WheelStep(1); }
void TRurDetailDropDown::HandleMouseWheelUp() { WheelStep(-1); }

void TRurDetailDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
  TRurCustomDropDown::SetSelectionColorStyle(Value);
  if (FItemSelector)
    FItemSelector->ItemAppearance()->SetColorStyle(Value);
}

void TRurDetailDropDown::SetComponentStyle(TZURStyle AStyle)
{
  TRurCustomDropDown::SetComponentStyle(AStyle);
  if (FItemAppearance)
    RurDropDown::SetAppearanceStyle(FItemAppearance.get(), AStyle);
}

// ---------------------------------------------------------------------------
// Typing

void TRurDetailDropDown::Change()
{
  // Text set by the control is still reported through the base, but must not be completed again.
  if (FWritingText) {
    TRurCustomDropDown::Change();
    return;
  }
  // Drops a completion left from an earlier edit, so that KeyUp acts only on one found for the
  // present text.
  FItemChange = false;
  TRurCustomDropDown::Change();
  if (!FWorkMode || (ComponentState() & csDesigning) || !FItems)
    return;
  const String Text = GetText();
  SetModified(!Text.isEmpty());
  // Turns the edit's caret into an offset within the value: with the value starting at 3 and the
  // caret at 5, two characters count as typed. The clamp covers a caret outside the value.
  const int32_t Caret = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(Text.size()));
  const String Typed = Text.left(Caret);
  const String Key = FMatchCase ? Typed : AnsiUpperCase(Typed);
  if (!Key.isEmpty()) {
    for (int32_t I = 0; I < FItems->Count(); ++I) {
      const String& Caption = FItems->Items(I)->Caption();
      // The first item that begins with the typed part wins, so item order decides between
      // captions with the same start. Both sides are upper-cased unless FMatchCase is set.
      if (!(FMatchCase ? Caption : AnsiUpperCase(Caption)).startsWith(Key))
        continue;
      // Keeps the letters as they were typed and adds the rest of the caption: "gr" against
      // "Green" becomes "green".
      const String Completed = Text.left(Key.size()) + Caption.mid(Key.size()).left(DetailCompletionMax);
      FItemIndex = I;
      FItemIdx = I;
      FItemSel = static_cast<int32_t>(Key.size());
      FItemChange = true;
      {
        FWritingText = true;
        const auto Done = qScopeGuard([this] { FWritingText = false; });
        SetTextDirect(Completed);
      }
      // Selects the added rest so that the next letter replaces it. For "gr" completed to "green"
      // the two positions are 5 and 2 past the start of the value.
      SetSelection(ValueStart() + static_cast<int32_t>(Completed.size()), ValueStart() + FItemSel);
      return;
    }
  }
  // Nothing matches, so the text behind the caret is cut off: "grxeen" with the caret after the x
  // becomes "grx". When the caret is already at the end there is nothing to cut.
  if (!Typed.isEmpty() && Typed != Text) {
    {
      FWritingText = true;
      const auto Done = qScopeGuard([this] { FWritingText = false; });
      SetTextDirect(Typed);
    }
    SetSelection(ValueStart() + Caret, ValueStart() + Caret);
  }
}

void TRurDetailDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Without items there is nothing to complete or look up, and the control behaves as the base
  // edit.
  if (FItems->Count() == 0) {
    TRurCustomDropDown::KeyDown(Key, Shift);
    return;
  }
  if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) {
    // Switches completion off for these keys; otherwise Change would put back the very letters
    // that Backspace or Delete had just removed. The next other key, except Return, switches it on
    // again.
    FWorkMode = false;
  } else if (Key == VK_RETURN) {
    // Return takes an item only when the whole text equals its caption, case included, whatever
    // FMatchCase says.
    const int32_t I = FItems->IndexOf(GetText());
    if (I >= 0) {
      WriteText(FItems->Items(I)->Caption());
      SetItemIndex(I);
      Change();
    }
  } else {
    FWorkMode = true;
  }
  TRurCustomDropDown::KeyDown(Key, Shift);
  // Done after the base has handled Escape, so the index follows the text the base left in the
  // edit. Key is passed by reference, so this is skipped if the base changed it.
  if (Key == VK_ESCAPE) {
    const int32_t I = FItems->IndexOf(GetText());
    if (I >= 0)
      SetItemIndex(I);
  }
}

void TRurDetailDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
  TRurCustomDropDown::KeyUp(Key, Shift);
  // The flag is lowered once handled, so releasing further keys does not repeat this for the same
  // completion.
  if (FItemChange) {
    SetItemIndex(FItemIdx);
    FItemChange = false;
  }
}
