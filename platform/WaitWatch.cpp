#include "platform/WaitWatch.h"

#include "platform/Controls.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Enabled, and every control holding it enabled. Not a control: true.
bool Reachable(const TPersistent* Object)
{
  for (const TControl* C = dynamic_cast<const TControl*>(Object); C; C = C->Parent())
    if (!C->Enabled())
      return false;
  return true;
}

// The watches on objects that are no component, by the object watched,
// oldest first. Every persistent object's destructor looks here, and a
// page full of pen, brush and font editors keeps hundreds of watches up
// while thousands of objects are freed: a look-up by object, not a walk.
// Made with the first watch and freed with the last, a plain pointer, so
// that objects freed after the thread's own clean-up still find it (null).
using TWatchesByObject = std::unordered_map<const TPersistent*, std::vector<TWaitWatch*>>;
thread_local TWatchesByObject* PersistentWatches = nullptr;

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
  if (!PersistentWatches)
    PersistentWatches = new TWatchesByObject;
  (*PersistentWatches)[FWatched].push_back(this);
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
  if (!PersistentWatches)
    return;
  const auto It = PersistentWatches->find(FWatched);
  if (It == PersistentWatches->end())
    return;
  auto& Watches = It->second;
  Watches.erase(std::remove(Watches.begin(), Watches.end(), this), Watches.end());
  if (!Watches.empty())
    return;
  PersistentWatches->erase(It);
  if (PersistentWatches->empty()) {
    delete PersistentWatches;
    PersistentWatches = nullptr;
  }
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
  // Looked up again after each one told, newest first: its handler may
  // have freed or made other watches. One told is out of the list first.
  for (;;) {
    if (!PersistentWatches)
      return;
    const auto It = PersistentWatches->find(Object);
    if (It == PersistentWatches->end())
      return;
    TWaitWatch* W = It->second.back();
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
