#include "platform/WaitWatch.h"

#include "platform/Controls.h"

TWaitWatch::TWaitWatch(TComponent* AWatched) : TComponent(nullptr), FWatched(AWatched)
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
  if (!FWatched)
    return true;
  for (const TControl* C = dynamic_cast<const TControl*>(FWatched); C; C = C->Parent())
    if (!C->Enabled())
      return true;
  return false;
}

void TWaitWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FWatched)
    FWatched = nullptr;
}
