#include "platform/HandOver.h"

#include <QCoreApplication>
#include <QEvent>

#if defined(__SANITIZE_THREAD__)
namespace {

// Every event Qt delivers comes through here first, on the receiving
// thread: an event posted by PostHandedOver is taken over before the
// application's event filters read it. An event nobody marked costs a look.
bool EventTakenOver(void** Data)
{
  HandOverTaken(Data[1]);
  return false;
}

const bool EventHookRegistered = QInternal::registerCallback(QInternal::EventNotifyCallback, EventTakenOver);

} // namespace
#endif

void PostHandedOver(QObject* Receiver, QEvent* Event)
{
  // Marked before the post: once posted, the event may be handled and freed
  // before postEvent returns here.
  HandOverSent(Event);
  QCoreApplication::postEvent(Receiver, Event);
}
