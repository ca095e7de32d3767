#include "grid/core/RurGridPopup.h"

#include "grid/core/ZurEvoderOzod.h"

TRurGridPopup::TRurGridPopup(TComponent* AOwner) : TComponent(AOwner) {}

TRurGridPopup::~TRurGridPopup() = default;

String TRurGridPopup::ClassName() const { return QStringLiteral("TRurGridPopup"); }

// The grid names this pop-up too, and the two share one free-notification
// link: it is only ever added here, never taken away, so that neither side
// loses its notice when the other lets go.
void TRurGridPopup::SetGrid(TZurEvoderOzod* Value)
{
  FGrid = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TRurGridPopup::Show(const TPoint&) { FVisible = true; }

void TRurGridPopup::Hide() { FVisible = false; }

void TRurGridPopup::Notification(TComponent* AComponent, TOperation Operation)
{
  if (Operation == opRemove && AComponent == FGrid)
    FGrid = nullptr;
  TComponent::Notification(AComponent, Operation);
}
