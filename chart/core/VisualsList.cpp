/*
 * Keeps a block, or an empty slot, for each index and fills empty slots on demand with clones of
 * the template. Ownership decides what may be freed: blocks whose Owner is FElement are deleted by
 * the list, others are only referenced, and Removed forgets them once they go. Without an element
 * nothing is owned or cloned. Slots are emptied before their block is freed, since freeing one can
 * call back into the list.
 */
#include "chart/core/VisualsList.h"

#include "chart/canvas/Geometry.h"
#include "chart/core/CustomChartElement.h"
#include "platform/ClassRegistry.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

std::function<TVisualBlock*(TComponent*, TComponent*, TVisualBlock*)> ZuzVisualBlockChooser;

std::function<bool(TVisualBlock* Block)> TVisualsList::Editor;

TVisualsList::TVisualsList(IVisualsListOwner* ASeries)
    : FSeries(ASeries ? ASeries->VisualsSeries() : nullptr), FElement(ASeries ? ASeries->VisualsElement() : nullptr)
{
}

TVisualsList::~TVisualsList()
{
  Clear();
  if (FTemplate && FElement)
    FTemplate->RemoveFreeNotification(FElement);
}

String TVisualsList::ClassName() const { return QStringLiteral("TVisualsList"); }

bool TVisualsList::Owned(const TVisualBlock* Block) const { return Block && FElement && Block->Owner() == FElement; }

void TVisualsList::Release(TVisualBlock* Block)
{
  if (Owned(Block))
    delete Block;
}

void TVisualsList::Reference(TVisualBlock* Block)
{
  // A block of someone else's could be freed under the list.
  if (Block && FElement && !Owned(Block))
    Block->FreeNotification(FElement);
}

TVisualBlock* TVisualsList::Clone(const TVisualBlock* From) const
{
  if (!From || !From->IsCloneable || !FElement)
    return nullptr;
  // Only the template's own class will do: a registered ancestor would
  // lose what the template draws.
  const TClassInfo* Info = ClassInfoOf(From);
  if (!Info || !Info->CanCreate() || Info->Type() != typeid(*From))
    return nullptr;
  // Created with FElement as owner, which is what makes Owned true and lets Release delete the
  // clone.
  auto* Block = dynamic_cast<TVisualBlock*>(Info->CreateComponent(FElement));
  if (Block)
    Block->Assign(const_cast<TVisualBlock*>(From));
  return Block;
}

TVisualBlock* TVisualsList::StoredVisual(int32_t Index) const
{
  return Index >= 0 && Index < Count() ? FList[static_cast<size_t>(Index)] : nullptr;
}

// Reading can create a block; StoredVisual looks without doing so. With two slots, asking for
// index 5 grows the list to six and leaves 2 to 4 empty.
TVisualBlock* TVisualsList::GetVisual(int32_t Index)
{
  if (Index < 0)
    return nullptr;
  if (TVisualBlock* Block = StoredVisual(Index))
    return Block;
  TVisualBlock* Block = Clone(FTemplate);
  if (Block) {
    if (Index >= Count())
      FList.resize(static_cast<size_t>(Index) + 1, nullptr);
    FList[static_cast<size_t>(Index)] = Block;
  }
  return Block;
}

void TVisualsList::SetVisual(int32_t Index, TVisualBlock* Block)
{
  if (Index < 0)
    return;
  if (Index < Count()) {
    TVisualBlock*& Slot = FList[static_cast<size_t>(Index)];
    // Setting the block already in the slot must not free it.
    if (Slot != Block) {
      TVisualBlock* Old = std::exchange(Slot, nullptr);
      Release(Old);
    }
    Slot = Block;
  } else if (Block) {
    FList.resize(static_cast<size_t>(Index) + 1, nullptr);
    FList[static_cast<size_t>(Index)] = Block;
  }
  Reference(Block);
  if (FElement)
    FElement->Repaint();
}

void TVisualsList::InsertVisual(int32_t Index, TVisualBlock* Block)
{
  // An empty slot put into an empty list would shift nothing, so the list stays empty.
  if (Index < 0 || (!Block && FList.empty()))
    return;
  if (Index >= Count())
    FList.resize(static_cast<size_t>(Index) + 1, nullptr);
  else
    FList.insert(FList.begin() + Index, nullptr);
  FList[static_cast<size_t>(Index)] = Block;
  Reference(Block);
}

void TVisualsList::DeleteVisual(int32_t Index)
{
  if (Index < 0 || Index >= Count())
    return;
  TVisualBlock* Block = FList[static_cast<size_t>(Index)];
  // Erased before the release, so the callback finds no pointer to a dying block.
  FList.erase(FList.begin() + Index);
  Release(Block);
}

void TVisualsList::Exchange(int32_t A, int32_t B)
{
  if (A < 0 || B < 0)
    return;
  // Grows the list so that a block can trade places with a slot past the end: 1 and 4 in a list of
  // two need five slots.
  const int32_t N = std::max(A, B) + 1;
  if (N > Count())
    FList.resize(static_cast<size_t>(N), nullptr);
  std::swap(FList[static_cast<size_t>(A)], FList[static_cast<size_t>(B)]);
}

void TVisualsList::Clear()
{
  // Taken out first: freeing a block notifies the series, which looks here.
  std::vector<TVisualBlock*> Old;
  Old.swap(FList);
  for (TVisualBlock* Block : Old)
    Release(Block);
}

void TVisualsList::Assign(TVisualsList& Source)
{
  if (&Source == this)
    return;
  Clear();
  // GetVisual makes the source clone its missing blocks first. The pointers are then shared, not
  // copied, and indexes still match after a skipped empty slot because InsertVisual pads the gap.
  for (int32_t I = 0; I < Source.Count(); ++I)
    InsertVisual(I, Source.GetVisual(I));
}

void TVisualsList::SetTemplate(TVisualBlock* Value)
{
  if (FTemplate && FElement)
    FTemplate->RemoveFreeNotification(FElement);
  FTemplate = Value;
  if (FTemplate && FElement)
    FTemplate->FreeNotification(FElement);
  // Clones of the old template are outdated; blocks set by hand go too.
  Clear();
}

bool TVisualsList::HasUncloneableTemplate() const { return FTemplate && !FTemplate->IsCloneable; }

void TVisualsList::Edit(int32_t Index)
{
  if (!Editor)
    return;
  // Index -1 stands for the template. An accepted edit drops the blocks so that GetVisual clones
  // them afresh.
  if (Index == -1) {
    if (FTemplate && Editor(FTemplate))
      Clear();
    return;
  }
  if (TVisualBlock* Block = GetVisual(Index); Block && Editor(Block) && FElement)
    FElement->Repaint();
}

void TVisualsList::Removed(TComponent* AComponent)
{
  if (!AComponent)
    return;
  if (AComponent == FTemplate)
    FTemplate = nullptr;
  // Slots are emptied, not erased, so the blocks after them keep their indexes.
  for (TVisualBlock*& Block : FList)
    if (Block == AComponent)
      Block = nullptr;
}
