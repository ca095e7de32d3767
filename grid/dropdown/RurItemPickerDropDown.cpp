/*
 * Connects a picker's stored item index with the selector component shown in its drop-down window.
 * Stepping and the list's choice both go through the picker's own SetItemIndex, while
 * SetSelectorProperties carries the settings and the current item the other way. FItemSelector may
 * be null and goes back to null when the window is destroyed, so code here tests it before use.
 * CreateKeyTimer has to run before Unhook, which uses the timer without a test.
 */
#include "grid/dropdown/RurItemPickerDropDown.h"

#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/SelectorListKeys.h"

#include "platform/ScrollBox.h"
#include "platform/Timer.h"

TRurItemPickerDropDown::TRurItemPickerDropDown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FItemAppearance(std::make_unique<TItemAppearance>(this))
{
}

TRurItemPickerDropDown::~TRurItemPickerDropDown() = default;

void TRurItemPickerDropDown::SetItemAppearance(TItemAppearance* Value) { FItemAppearance->Assign(Value); }

bool TRurItemPickerDropDown::WindowOpen() const { return FDropDownForm && FDropDownForm->Visible(); }

void TRurItemPickerDropDown::CreateKeyTimer(uint32_t ClearMs)
{
  FKeyTimer = new TTimer(this);
  FKeyTimer->SetEnabled(false);
  FKeyTimer->SetInterval(ClearMs);
  // The handler refers to FCurSearch through this, so it must be gone before the picker's members
  // are; Unhook sees to that.
  FKeyTimer->OnTimer = [this](TObject*) { TSelectorListKeys::ClearSearch(FKeyTimer, FCurSearch); };
}

void TRurItemPickerDropDown::Unhook()
{
  FKeyTimer->SetEnabled(false);
  FKeyTimer->OnTimer = nullptr;
  if (FItemSelector) {
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->OnDrawItem = nullptr;
  }
}

void TRurItemPickerDropDown::OnDestroyDropDownForm()
{
  // The pointer is cleared after the base has taken the window down, so later calls find no
  // selector instead of a dangling one.
  TRurCustomDropDown::OnDestroyDropDownForm();
  FItemSelector = nullptr;
}

// ---------------------------------------------------------------------------
// Stepping

void TRurItemPickerDropDown::StepItem(TItemStep Step)
{
  // A negative result means there is nowhere to step to, and the item stays as it is.
  const int32_t Target = SteppedItemIndex(FItemIndex, ItemCount(), Step);
  if (Target >= 0)
    SetItemIndex(Target);
}

void TRurItemPickerDropDown::SelectFirst() { StepItem(isFirst); }
void TRurItemPickerDropDown::SelectLast() { StepItem(isLast); }
void TRurItemPickerDropDown::SelectNext() { StepItem(isNext); }
void TRurItemPickerDropDown::SelectPrevious() { StepItem(isPrevious); }

// ---------------------------------------------------------------------------
// The selector

void TRurItemPickerDropDown::SetSelectorProperties()
{
  TRurCustomItemSelector* L = FItemSelector;
  if (!L)
    return;
  // Unbound while the list is filled: setting the index below would otherwise count as a choice,
  // run ListItemSelect and close the window.
  L->OnItemSelect = nullptr;
  L->SetColumns(FColumns);
  L->SetImages(FImages);
  L->SetItemLayout(FLayout);
  L->SetColor(FDropDownColor);
  FillSelector(L);
  L->UpdateSelectorPanel();
  // Set after the items are in and the panel is rebuilt, as the index refers to the new items.
  L->SetItemIndex(FItemIndex);
  L->OnItemSelect = [this](TObject*) { ListItemSelect(); };
  L->SetShowHint(ShowHint());
}

void TRurItemPickerDropDown::ListItemSelect()
{
  SetItemIndex(FItemSelector->GetItemIndex());
  if (!FInternalCall)
    DoHideDropDown(false);
}

bool TRurItemPickerDropDown::TakeHotItem()
{
  if (!FItemSelector || FItemSelector->GetItemHot() < 0)
    return false;
  FItemSelector->SetItemIndex(FItemSelector->GetItemHot());
  return true;
}

void TRurItemPickerDropDown::BindDrawItem(const TSelectorDrawItemEvent* Event)
{
  if (*Event)
    FItemSelector->OnDrawItem = [this, Event](TObject*, TCanvas* C, TRect& R, int32_t I) {
      if (*Event)
        (*Event)(this, C, R, I);
    };
  else
    FItemSelector->OnDrawItem = nullptr;
}

TSelectorListKeys TRurItemPickerDropDown::ListKeys(bool Dropped)
{
  if (!Dropped && FItemSelector && FItemIndex < FItemSelector->Items()->Count() &&
      FItemSelector->GetItemIndex() != FItemIndex) {
    // Showing the current item is no choice: the list's selection event
    // stays quiet.
    const TNotifyEvent Bound = FItemSelector->OnItemSelect;
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetItemIndex(FItemIndex);
    FItemSelector->OnItemSelect = Bound;
  }
  // The struct carries pointers and lambdas into this picker, so it must not be kept longer than
  // the picker lives.
  TSelectorListKeys Keys;
  Keys.List = FItemSelector;
  Keys.Count = ItemCount();
  Keys.Columns = FColumns;
  Keys.Dropped = Dropped;
  Keys.EditorEnabled = FEditorEnabled;
  Keys.InternalCall = &FInternalCall;
  Keys.CurSearch = &FCurSearch;
  Keys.KeyTimer = FKeyTimer;
  Keys.ApplySettings = [this] { SetSelectorProperties(); };
  Keys.SelectEnd = [this](bool Last) { Last ? SelectLast() : SelectFirst(); };
  Keys.Step = [this](bool Next) { Next ? SelectNext() : SelectPrevious(); };
  return Keys;
}

void TRurItemPickerDropDown::SizeWindowToSelector(int32_t Margin)
{
  if (!FItemSelector) {
    TRurCustomDropDown::UpdateDropDownSize();
    return;
  }
  TRurCustomItemSelector* L = FItemSelector;
  L->SetAlign(alNone);
  const TPoint Panel = L->GetItemPanelSize();
  if (FDropDownWidth <= 0)
    L->SetWidth(Panel.X + Margin);
  if (FDropDownHeight <= 0)
    L->SetHeight(Panel.Y + Margin);
  // The extent is taken before the base sizes the window by it. A panel of 120 by 80 with a margin
  // of 4 gives 124 by 84 when neither size is set.
  FControlExtent = TPoint{L->Width(), L->Height()};
  TRurCustomDropDown::UpdateDropDownSize();
  if (L->VertScrollBar()->IsScrollBarVisible())
    FDropDownForm->SetWidth(FDropDownForm->Width() + TScrollBox::ScrollBarWidth());
}

// ---------------------------------------------------------------------------
// Looks

void TRurItemPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
  TRurCustomDropDown::SetSelectionColorStyle(Value);
  if (FItemSelector)
    FItemSelector->ItemAppearance()->SetColorStyle(Value);
}

void TRurItemPickerDropDown::SetComponentStyle(TZURStyle AStyle)
{
  TRurCustomDropDown::SetComponentStyle(AStyle);
  if (FItemAppearance)
    RurDropDown::SetAppearanceStyle(FItemAppearance.get(), AStyle);
}
