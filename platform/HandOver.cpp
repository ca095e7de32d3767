#include "platform/HandOver.h"

#include <QCoreApplication>
#include <QEvent>

void PostHandedOver(QObject* Receiver, QEvent* Event)
{
  // Marked before the post: once posted, the event may be handled and freed
  // before postEvent returns here.
  HandOverSent(Event);
  QCoreApplication::postEvent(Receiver, Event);
}
