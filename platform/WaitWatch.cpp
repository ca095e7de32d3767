#include "platform/WaitWatch.h"

#include "platform/Controls.h"

namespace {

// Enabled, and every control holding it enabled. Not a control: true.
bool Reachable(const TComponent* Component)
{
  for (const TControl* C = dynamic_cast<const TControl*>(Component); C; C = C->Parent())
    if (!C->Enabled())
      return false;
  return true;
}

} // namespace

TWaitWatch::TWaitWatch(TComponent* AWatched)
    : TComponent(nullptr), FWatched(AWatched), FWasReachable(Reachable(AWatched))
{
  if (FWatched)
    FWatched->FreeNotification(this);
}

TWaitWatch::~TWaitWatch()
{
  if (FWatched)
    FWatched->RemoveFreeNotification(this);
}

bool TWaitWatch::Lost() const
{
  // A control program code clicked while out of the user's reach stays
  // as it was: only one put out of reach during the wait is lost.
  return !FWatched || (FWasReachable && !Reachable(FWatched));
}

void TWaitWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FWatched)
    FWatched = nullptr;
}
