#include "platform/WaitWatch.h"

#include "platform/Controls.h"

TWaitWatch::TWaitWatch(TControl* AControl) : TComponent(nullptr), FControl(AControl)
{
  if (FControl)
    FControl->FreeNotification(this);
}

TWaitWatch::~TWaitWatch()
{
  if (FControl)
    FControl->RemoveFreeNotification(this);
}

bool TWaitWatch::Lost() const
{
  if (!FControl)
    return true;
  for (const TControl* C = FControl; C; C = C->Parent())
    if (!C->Enabled())
      return true;
  return false;
}

void TWaitWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FControl)
    FControl = nullptr;
}
