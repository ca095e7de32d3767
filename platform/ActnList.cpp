/*
 * Runs a command through a chain of handlers and passes property changes on to the clients
 * registered with its action. Execute tries the action list's handler, then the action's own, then
 * a target component, and stops at the first that takes the command. Setters that change a shown
 * property end in Change, which calls the registered procs. An action and its list point at each
 * other, and SetActionList is where both sides are updated together, also when either is
 * destroyed.
 */
#include "platform/ActnList.h"

#include "platform/ImgList.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

#include <algorithm>

// The action classes by name, so that a published action class can name
// its parent; their properties are published by the classes that show them.
namespace {
// The references exist to make PublishClass run during static initialization. That goes top to
// bottom within a file, so a parent published here comes before its child.
[[maybe_unused]] const TClassInfo& BasicActionClass = PublishClass<TBasicAction>("TBasicAction", "TComponent");
[[maybe_unused]] const TClassInfo& ContainedActionClass =
    PublishClass<TContainedAction>("TContainedAction", "TBasicAction");
[[maybe_unused]] const TClassInfo& CustomActionClass = PublishClass<TCustomAction>("TCustomAction", "TContainedAction");
} // namespace

// ---- TBasicAction ----

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() = default;

String TBasicAction::ClassName() const { return QStringLiteral("TBasicAction"); }

bool TBasicAction::Execute()
{
  if (!OnExecute)
    return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update()
{
  if (!OnUpdate)
    return false;
  OnUpdate(this);
  return true;
}

bool TBasicAction::HandlesTarget(TObject*) { return false; }

void TBasicAction::ExecuteTarget(TObject*) {}

namespace {
// Asks a component before the ones it owns: with A owning A1, followed by B, the order is A, A1,
// B. The action itself is passed over along with everything it owns.
TComponent* FindActionTarget(TBasicAction& Action, const TComponent& In)
{
  for (int32_t I = 0; I < In.ComponentCount(); ++I) {
    TComponent* C = In.Components(I);
    if (C == &Action)
      continue;
    if (Action.HandlesTarget(C))
      return C;
    if (TComponent* Inner = FindActionTarget(Action, *C))
      return Inner;
  }
  return nullptr;
}
} // namespace

TComponent* TBasicAction::FindTarget() { return Owner() ? FindActionTarget(*this, *Owner()) : nullptr; }

void TBasicAction::RegisterChanges(const void* Client, TChangeProc Proc)
{
  // Dropping the old entry first keeps one per client; a client that registers again moves to the
  // end and is told last.
  UnRegisterChanges(Client);
  FClients.emplace_back(Client, std::move(Proc));
}

void TBasicAction::UnRegisterChanges(const void* Client)
{
  FClients.erase(
      std::remove_if(FClients.begin(), FClients.end(), [Client](const auto& C) { return C.first == Client; }),
      FClients.end());
}

void TBasicAction::Change()
{
  // A client may unregister while it is told.
  const auto Clients = FClients;
  // The loop walks the copy but looks each client up in the live list, so one removed during the
  // round is skipped. One added during the round waits for the next change.
  for (const auto& C : Clients)
    if (std::any_of(FClients.begin(), FClients.end(), [&](const auto& Now) { return Now.first == C.first; }))
      C.second(this);
}

// ---- TContainedAction ----

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

// Leaves the list so that FActions keeps no pointer to a destroyed action. If the list went first,
// FActionList is already null and nothing happens.
TContainedAction::~TContainedAction() { SetActionList(nullptr); }

String TContainedAction::ClassName() const { return QStringLiteral("TContainedAction"); }

void TContainedAction::SetActionList(TActionList* Value)
{
  // Setting the same list again returns here, so the action keeps its position; a real move
  // appends it at the end.
  if (FActionList == Value)
    return;
  if (FActionList) {
    auto& L = FActionList->FActions;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
  }
  FActionList = Value;
  if (FActionList)
    FActionList->FActions.push_back(this);
}

int32_t TContainedAction::Index() const
{
  if (!FActionList)
    return -1;
  const auto& L = FActionList->FActions;
  return static_cast<int32_t>(std::find(L.begin(), L.end(), this) - L.begin());
}

void TContainedAction::SetCaption(const String& Value)
{
  // The equality test, here and in the other setters, keeps a client that writes the same value
  // back from starting another round of Change.
  if (FCaption == Value)
    return;
  FCaption = Value;
  Change();
}

void TContainedAction::SetChecked(bool Value)
{
  if (FChecked == Value)
    return;
  // Stored before the others are cleared. With A checked and B being checked in group 1, B becomes
  // true, A becomes false and tells its clients, then B tells its own. The nested calls pass false
  // and so skip the group loop.
  FChecked = Value;
  // One checked action per group of a list.
  if (Value && FGroupIndex > 0 && FActionList)
    for (TContainedAction* A : FActionList->FActions)
      if (A != this && A->FGroupIndex == FGroupIndex)
        A->SetChecked(false);
  Change();
}

void TContainedAction::SetEnabled(bool Value)
{
  if (FEnabled == Value)
    return;
  FEnabled = Value;
  Change();
}

void TContainedAction::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  Change();
}

void TContainedAction::SetHint(const String& Value)
{
  if (FHint == Value)
    return;
  FHint = Value;
  Change();
}

void TContainedAction::SetShortCut(TShortCut Value)
{
  if (FShortCut == Value)
    return;
  FShortCut = Value;
  Change();
}

void TContainedAction::SetGroupIndex(int32_t Value)
{
  if (FGroupIndex == Value)
    return;
  FGroupIndex = Value;
  // A checked action that joins a group wins: it stays checked and the others there are cleared.
  if (FChecked && Value > 0 && FActionList)
    for (TContainedAction* A : FActionList->FActions)
      if (A != this && A->FGroupIndex == Value)
        A->SetChecked(false);
}

void TContainedAction::SetHelpContext(int32_t Value)
{
  if (FHelpContext == Value)
    return;
  FHelpContext = Value;
  Change();
}

void TContainedAction::SetImageIndex(int32_t Value)
{
  if (FImageIndex == Value)
    return;
  FImageIndex = Value;
  Change();
}

bool TContainedAction::DoHint(String& HintStr)
{
  // Starts true, so a handler that only edits the text leaves the hint showing.
  bool CanShow = true;
  if (OnHint)
    OnHint(HintStr, CanShow);
  return CanShow;
}

bool TContainedAction::Execute()
{
  // Must come before the FEnabled test, since the update handlers may change it.
  Update();
  if (!FEnabled)
    return false;
  // Toggles before any handler runs, so handlers see the new state. The toggle stays even if
  // nothing takes the command and the result is false.
  if (FAutoCheck)
    SetChecked(!FChecked);
  if (FActionList && FActionList->ExecuteAction(this))
    return true;
  // The qualified call runs just the base step; a plain Execute would come back to this override.
  if (TBasicAction::Execute())
    return true;
  TComponent* Target = FindTarget();
  if (!Target)
    return false;
  ExecuteTarget(Target);
  return true;
}

bool TContainedAction::Update()
{
  // When the list's handler reports the update as handled, the action's own OnUpdate is not run.
  if (FActionList && FActionList->UpdateAction(this))
    return true;
  return TBasicAction::Update();
}

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}
TCustomAction::~TCustomAction() = default;
String TCustomAction::ClassName() const { return QStringLiteral("TCustomAction"); }

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
TAction::~TAction() = default;
String TAction::ClassName() const { return QStringLiteral("TAction"); }

// ---- TActionList ----

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {}

TActionList::~TActionList()
{
  // Each call erases the action from FActions, which is what ends the loop.
  while (!FActions.empty())
    FActions.back()->SetActionList(nullptr);
}

String TActionList::ClassName() const { return QStringLiteral("TActionList"); }

TContainedAction* TActionList::Actions(int32_t Index) const
{
  if (Index < 0 || Index >= ActionCount())
    RaiseListIndexError(Index);
  return FActions[static_cast<size_t>(Index)];
}

bool TActionList::ExecuteAction(TBasicAction* Action)
{
  // Starts false, so a list handler that leaves it alone lets the action's own handling go on.
  bool Handled = false;
  if (OnExecute)
    OnExecute(Action, Handled);
  return Handled;
}

bool TActionList::UpdateAction(TBasicAction* Action)
{
  bool Handled = false;
  if (OnUpdate)
    OnUpdate(Action, Handled);
  return Handled;
}

void TActionList::UpdateActions()
{
  // Walks a copy because update handlers may move actions in or out of the list.
  for (TContainedAction* A : std::vector<TContainedAction*>(FActions))
    A->Update();
}

void TActionList::SetImages(TCustomImageList* Value)
{
  if (SetReference(FImages, Value))
    ImagesChanged();
}

void TActionList::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    // Cleared before the clients are told, so one that reads Images meanwhile gets null, not the
    // list being removed.
    FImages = nullptr;
    ImagesChanged();
  }
}

void TActionList::ImagesChanged()
{
  for (TContainedAction* A : std::vector<TContainedAction*>(FActions))
    A->Change();
}
