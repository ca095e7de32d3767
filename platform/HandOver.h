#pragma once
// Orderings between threads that Qt's own locks make: a posted event, a
// queued or blocking-queued call. Qt is not built for the thread sanitizer,
// whose checks cannot see those locks and take what one thread wrote before
// the hand-over and the other read after it for a data race (an event made
// on one thread, whose type the receiving thread's event filters read).
//
// An event posted with PostHandedOver is known to the sanitizer as handed
// over from the moment the receiving thread's Qt takes it up, before any
// filter or handler sees it: nothing is asked of the receiver. Elsewhere the
// thread that hands over calls HandOverSent(Token) just before it lets go,
// and the thread that takes over calls HandOverTaken(Token) before it reads
// what it was handed; Token is any address both sides know. Nothing in any
// other build.
//
// Only for an ordering Qt really makes: a mark where none is would hide a
// real race. Any thread.
class QEvent;
class QObject;

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
inline void HandOverSent(const void* Token) { __tsan_release(const_cast<void*>(Token)); }
inline void HandOverTaken(const void* Token) { __tsan_acquire(const_cast<void*>(Token)); }
#else
inline void HandOverSent(const void*) {}
inline void HandOverTaken(const void*) {}
#endif

// Posts Event to Receiver's thread (QCoreApplication::postEvent, which owns
// it from then on), marked as handed over. Any thread.
void PostHandedOver(QObject* Receiver, QEvent* Event);
