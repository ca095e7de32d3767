#include "platform/WaitWatch.h"

#include "platform/Controls.h"

namespace {

// Enabled, and every control holding it enabled. Not a control: true.
bool Reachable(const TPersistent* Object)
{
  for (const TControl* C = dynamic_cast<const TControl*>(Object); C; C = C->Parent())
    if (!C->Enabled())
      return false;
  return true;
}

// The first of the watches on objects that are no component. The list is
// short (the forms up at the time) and empty nearly always: every
// persistent object's destructor looks at it. A plain pointer, so that
// objects freed after the thread's own clean-up still find it.
thread_local TWaitWatch* PersistentWatches = nullptr;

} // namespace

TWaitWatch::TWaitWatch(TPersistent* AWatched)
    : TComponent(nullptr), FWatched(AWatched), FIsComponent(dynamic_cast<TComponent*>(AWatched) != nullptr),
      FWasReachable(Reachable(AWatched))
{
  if (!FWatched)
    return;
  if (FIsComponent) {
    static_cast<TComponent*>(FWatched)->FreeNotification(this);
    return;
  }
  FNext = PersistentWatches;
  if (FNext)
    FNext->FPrev = this;
  PersistentWatches = this;
}

TWaitWatch::~TWaitWatch()
{
  if (!FWatched)
    return;
  if (FIsComponent)
    static_cast<TComponent*>(FWatched)->RemoveFreeNotification(this);
  else
    Unlink();
}

void TWaitWatch::Unlink()
{
  (FPrev ? FPrev->FNext : PersistentWatches) = FNext;
  if (FNext)
    FNext->FPrev = FPrev;
  FPrev = FNext = nullptr;
}

bool TWaitWatch::Lost() const
{
  // A control program code clicked while out of the user's reach stays
  // as it was: only one put out of reach during the wait is lost.
  return !FWatched || (FWasReachable && !Reachable(FWatched));
}

void TWaitWatch::WatchedFreed()
{
  FWatched = nullptr;
  // A copy: the handler may free this watch, and with it OnFreed.
  const TNotifyEvent Handler = OnFreed;
  if (Handler)
    Handler(this);
}

void TWaitWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FIsComponent && AComponent && AComponent == FWatched)
    WatchedFreed();
}

void TellWaitWatchesFreed(const TPersistent* Object)
{
  // From the start again after each one told: its handler may have freed
  // or made other watches. One told is out of the list first.
  for (;;) {
    TWaitWatch* W = PersistentWatches;
    while (W && W->FWatched != Object)
      W = W->FNext;
    if (!W)
      return;
    W->Unlink();
    W->WatchedFreed();
  }
}

void WatchEditedObject(std::unique_ptr<TWaitWatch>& Watch, TPersistent* Edited, const std::function<void()>& LetGo)
{
  if (Watch && Watch->Watched() == Edited && Edited)
    return;
  Watch.reset();
  if (!Edited)
    return;
  Watch = std::make_unique<TWaitWatch>(Edited);
  Watch->OnFreed = [LetGo](TObject*) { LetGo(); };
}
