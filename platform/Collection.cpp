/*
 * Implements an owning, ordered list of items that reports its changes. An item's constructor
 * joins it to the list silently and its destructor takes it out, so deleting an item is enough to
 * remove it. Notify speaks of a single item joining or leaving, while Update reports changed
 * content and is held back between BeginUpdate and EndUpdate. CreateItem places an item before
 * announcing it, and Delete and Clear notify before they free. The last class adds listeners that
 * hear of leaving items, including those freed directly.
 */
#include "platform/Collection.h"

#include "platform/ClassRegistry.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"

#include <algorithm>

// ---------------------------------------------------------------- TCollectionItem

TCollectionItem::TCollectionItem(TCollection* ACollection)
{
  // Joined silently: the collection announces the item once the derived
  // constructor has finished (Add, Insert).
  if (ACollection)
    ACollection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
  if (FCollection)
    FCollection->RemoveItem(this);
}

String TCollectionItem::ClassName() const { return QStringLiteral("TCollectionItem"); }

// The old collection is notified while the item is still in it. Joining the new one appends the
// item and gives it a new ID; with nullptr the item is left without a collection to free it.
void TCollectionItem::SetCollection(TCollection* Value)
{
  if (Value == FCollection)
    return;
  if (FCollection) {
    FCollection->Notify(this, cnExtracting);
    FCollection->RemoveItem(this);
  }
  if (Value) {
    Value->InsertItem(this);
    Value->Announce(this);
  }
}

int32_t TCollectionItem::Index() const
{
  if (!FCollection)
    return -1;
  const auto& L = FCollection->FItems;
  const auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<int32_t>(It - L.begin());
}

void TCollectionItem::SetIndex(int32_t Value)
{
  const int32_t Cur = Index();
  if (Cur < 0)
    return;
  auto& L = FCollection->FItems;
  // Out-of-range values are pulled to the ends. With A, B, C, moving A to 5 gives target 2:
  // erasing leaves B, C and inserting at 2 gives B, C, A.
  const int32_t Target = std::clamp<int32_t>(Value, 0, static_cast<int32_t>(L.size()) - 1);
  if (Target == Cur)
    return;
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Target, this);
  Changed(true);
}

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetDisplayName() const { return ClassName(); }

String TCollectionItem::GetNamePath() const
{
  if (!FCollection)
    return ClassName();
  return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

// Passes the item itself for a change of its own, or nullptr when the whole list is affected, as
// after a move. During an update nothing is passed on; EndUpdate reports the whole collection
// instead.
void TCollectionItem::Changed(bool AllItems)
{
  if (FCollection && FCollection->FUpdateCount == 0 && !FCollection->FDestroying)
    FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

// ---------------------------------------------------------------- TCollection

TCollection::TCollection(const TClassInfo* AItemClass) : FItemClass(AItemClass) {}

TCollection::~TCollection()
{
  // Set before the items go, so that RemoveItem does not call Changed on a collection being torn
  // down. Each delete shrinks FItems through the item's destructor, which is what ends the loop.
  FDestroying = true;
  while (!FItems.empty())
    delete FItems.back();
}

String TCollection::ClassName() const { return QStringLiteral("TCollection"); }

void TCollection::InsertItem(TCollectionItem* Item)
{
  FItems.push_back(Item);
  Item->FCollection = this;
  // IDs count up and are not reused after a removal, so an ID keeps naming the same item while
  // indexes shift.
  Item->FID = FNextID++;
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
  FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
  Item->FCollection = nullptr;
  if (!FDestroying)
    Changed();
}

void TCollection::Announce(TCollectionItem* Item)
{
  Notify(Item, cnAdded);
  Changed();
}

// Without an item class, Add and Insert end in the first error. Otherwise the class must be
// FItemClass or inherit from it.
TCollectionItem* TCollection::CreateItem(const TClassInfo* AClass, int32_t Index)
{
  if (!AClass)
    throw EFilerError(QStringLiteral("Cannot create collection item"));
  if (FItemClass && !AClass->InheritsFrom(FItemClass))
    throw EFilerError(QStringLiteral("Cannot create %1").arg(AClass->ClassName()));
  TCollectionItem* Item = AClass->CreateItem(this);
  // The constructor has already appended the item, so Count() includes it. Inserting at 1 into
  // three items makes four; the last is popped and put back at 1. A negative index, or one at or
  // past the end, leaves it last.
  if (Index >= 0 && Index < Count() - 1) {
    FItems.pop_back();
    FItems.insert(FItems.begin() + Index, Item);
  }
  Announce(Item);
  return Item;
}

TCollectionItem* TCollection::Add() { return CreateItem(FItemClass, -1); }

TCollectionItem* TCollection::Insert(int32_t Index) { return CreateItem(FItemClass, Index); }

TCollectionItem* TCollection::Items(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

// Copies Value's content into the item already there; the item keeps its identity, place and ID.
void TCollection::SetItems(int32_t Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

void TCollection::Delete(int32_t Index)
{
  TCollectionItem* Item = Items(Index);
  // Told before the delete, while the item is whole and still has its index.
  Notify(Item, cnDeleting);
  delete Item;
}

void TCollection::Clear()
{
  if (FItems.empty())
    return;
  BeginUpdate();
  // Runs on an exception too, so the update count stays balanced. Clearing many items thus ends in
  // one Update, or none yet if an outer update is open.
  const auto Updating = ScopeExit([&] { EndUpdate(); });
  while (!FItems.empty()) {
    TCollectionItem* Item = FItems.back();
    Notify(Item, cnDeleting);
    delete Item;
  }
}

TCollectionItem* TCollection::FindItemID(int32_t ID) const
{
  for (TCollectionItem* Item : FItems)
    if (Item->FID == ID)
      return Item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

// Calls nest: inside an outer BeginUpdate the count is still above zero and Changed does nothing.
void TCollection::EndUpdate()
{
  if (FUpdateCount > 0)
    --FUpdateCount;
  Changed();
}

void TCollection::Changed()
{
  if (FUpdateCount == 0 && !FDestroying)
    Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Assign(TPersistent* Source)
{
  auto* Src = dynamic_cast<TCollection*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  // Needed because Clear would free the very items about to be copied.
  if (Src == this)
    return;
  BeginUpdate();
  const auto Updating = ScopeExit([&] { EndUpdate(); });
  Clear();
  // Makes new items of this collection's own item class and copies content into them, so the
  // source keeps its items and the copies get fresh IDs.
  for (TCollectionItem* Item : Src->FItems)
    Add()->Assign(Item);
}

// A collection does not know its property's name, so it searches the owner's published class
// properties for the one that returns this object. Empty without an owner or a match.
String TCollection::PropName() const
{
  const TPersistent* O = GetOwner();
  if (!O)
    return String();
  for (const TPropInfo* P : GetPropList(O))
    if (P->Kind == tkClass && GetObjectProp(O, P) == this)
      return P->Name;
  return String();
}

String TCollection::GetNamePath() const
{
  const TPersistent* O = GetOwner();
  if (O) {
    const String OwnerPath = O->GetNamePath();
    const String Prop = PropName();
    // Both parts are needed for a path such as Owner.Prop, to which an item adds its index as in
    // Owner.Prop[2]; otherwise the class name stands in.
    if (!OwnerPath.isEmpty() && !Prop.isEmpty())
      return OwnerPath + QLatin1Char('.') + Prop;
  }
  return ClassName();
}

// ---------------------------------------------------------------- TOwnedCollection

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, const TClassInfo* AItemClass)
    : TCollection(AItemClass), FOwner(AOwner)
{
}

String TOwnedCollection::ClassName() const { return QStringLiteral("TOwnedCollection"); }

TLeaveTellingCollection::TLeaveTellingCollection(TPersistent* AOwner, const TClassInfo* AItemClass)
    : TOwnedCollection(AOwner, AItemClass)
{
}

// The items are freed by the base class, which no longer reaches this
// class's Notify: the listeners hear of them all here, while they are whole.
TLeaveTellingCollection::~TLeaveTellingCollection() { FLeaveListeners.Tell(nullptr); }

void TLeaveTellingCollection::AddLeaveListener(const void* Key, std::function<void(TCollectionItem*)> Listener)
{
  FLeaveListeners.Add(Key, std::move(Listener));
}

void TLeaveTellingCollection::RemoveLeaveListener(const void* Key) { FLeaveListeners.Remove(Key); }

void TLeaveTellingCollection::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
  // Remembers the item so that ItemFreed, reached during the delete that follows, does not tell
  // the listeners a second time.
  if (Action == cnDeleting)
    FToldDeleting = Item;
  if (Action == cnDeleting || Action == cnExtracting)
    FLeaveListeners.Tell(Item);
  TOwnedCollection::Notify(Item, Action);
}

// Covers items deleted directly, without Delete or Clear. It must run while the item still belongs
// to its collection, so before the TCollectionItem destructor detaches it.
void TLeaveTellingCollection::ItemFreed(TCollectionItem* Item)
{
  // A collection being freed is no leave-telling one any more by now.
  auto* Items = dynamic_cast<TLeaveTellingCollection*>(Item->Collection());
  if (!Items)
    return;
  if (Items->FToldDeleting != Item)
    Items->FLeaveListeners.Tell(Item);
  // Forgotten at once, since a later item could be allocated at the same address and would then be
  // taken for one already told.
  Items->FToldDeleting = nullptr;
}
