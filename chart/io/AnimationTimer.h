#pragma once
// The one timer every animation player shares: a list of registered events,
// each with its own interval in milliseconds, and one background thread at
// idle priority that makes a pass about once per millisecond. A pass fires
// every enabled event whose window (absolute time div interval) has moved on
// since it last fired, so an event fires at most once per window of its
// interval whatever the pass rate. The thread exists only while at least one
// event is enabled.
//
// By default a pass is handed to the main thread (a blocking queued call)
// and every handler runs there; a player may switch DoSynchronize off, and
// then passes run on the timer thread. The list is guarded either way, and
// a handler may remove its own or another event during a pass: the removal
// is then lazy (the slot is emptied and the list compacted at the end of
// the pass).
//
// Threads: register, enable, disable and remove events from the main
// thread, or from a handler.
#include "platform/Events.h"
#include "rtl/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TTimerThread;
struct TTimerEvent;

using TTimerEventHandler = TMethodEvent<void(TObject*)>;
using TTimerEnabledQuery = std::function<bool(const TTimerEvent& Event)>;

// Milliseconds of the monotonic clock (its counter div TicksPerMillisecond;
// the multimedia millisecond time, rounded, when the counter has no
// frequency); only differences mean anything.
int64_t AnimateTick();
// The monotonic counter's frequency div 1000, read once; 0 when it has none.
int64_t TicksPerMillisecond();
// Replaces the clock of AnimateTick (tests); an empty function brings the
// monotonic clock back. Any thread may read the clock while it is set.
void SetAnimateTickSource(std::function<int64_t()> Source);

struct TTimerEvent {
  TTimerEventHandler FMethod;
  TTimerEnabledQuery FEnabled;
  bool FIsEnabled = true;
  // False: the event is switched off once it has fired; it stays listed.
  bool FRepeat = true;
  String FData;
  // The last window the event fired in; 0 at registration and after an
  // interval change, so it fires on the next pass.
  int64_t FOldTick = 0;
  uint32_t FInterval = 1; // ms, at least 1
  TObject* FSource = nullptr;
};

class TMultiTimer : public TObject {
public:
  TMultiTimer();
  // Stops and joins the thread first (it may be waiting for the main thread
  // to run a pass, which it does meanwhile), then disposes of the events.
  ~TMultiTimer() override;
  String ClassName() const override;

  // Nothing when the event is listed already (the first registration
  // stands). An interval of 0 is taken as 1.
  void AddEvent(const TTimerEventHandler& AEvent, const TTimerEnabledQuery& AEnabled, uint32_t Interval, bool DoRepeat,
                TObject* ASource = nullptr, const String& Data = String());
  // Disposes of the event and compacts the list, then TryToEnable; inside a
  // pass the removal is lazy.
  void RemoveEvent(const TTimerEventHandler& AEvent);
  // The removal a player's stop uses, safe while a pass may be running: the
  // slot is emptied and the running pass compacts; outside a pass at once.
  void RemoveEventLazy(const TTimerEventHandler& AEvent);
  void EnableEvent(const TTimerEventHandler& AEvent, bool Enable);
  // The event fires on the next pass, then once per window of the new
  // length. An interval of 0 is taken as 1.
  void ChangeInterval(const TTimerEventHandler& AEvent, uint32_t Interval);
  int32_t IndexOfEvent(const TTimerEventHandler& AEvent) const;
  // Takes slot Index out of the list, the later slots moving down by one,
  // and hands its record back undisposed (nullptr for an empty slot or an
  // index out of range).
  std::unique_ptr<TTimerEvent> Delete(int32_t Index);
  int32_t Count() const;
  // A copy of slot Index (nullopt-like: FInterval 0 for an empty slot).
  TTimerEvent EventAt(int32_t Index) const;
  // Starts the thread when an event is enabled, releases it otherwise.
  void TryToEnable();
  void CreateTimer();
  // One pass; nothing when there is no thread (a pass already on its way
  // while the thread was being released).
  void OnTimer(TObject* Sender);

  // A pass would do something: some enabled event's window has moved on,
  // an enabled one-shot is to be switched off, or the list needs compacting.
  bool AnyDue() const;
  bool HasThread() const;
  // Whether passes are handed to the main thread; nothing without thread.
  bool DoSynchronize() const;
  void SetDoSynchronize(bool Value);
  // The thread exists and was asked to end (a waiting play stops waiting).
  bool ThreadTerminating() const;

  // Tests drive the passes themselves: CreateTimer then makes a thread
  // object that never runs, and RunPass makes one pass with it.
  void SetManualPasses(bool Value);
  bool ManualPasses() const { return FManualPasses; }
  void RunPass();

private:
  void ReleaseThread();
  void ReapThreads(bool Wait);
  void CompactLocked();

  mutable std::recursive_mutex FLock;
  std::vector<std::unique_ptr<TTimerEvent>> IList;
  // Records removed during a pass, disposed of when it compacts.
  std::vector<std::unique_ptr<TTimerEvent>> IRemoved;
  bool IAnyNil = false;
  int32_t IInPass = 0;
  TTimerThread* IThreadTimer = nullptr;
  // Released threads finishing their last pass; joined when they are done.
  std::vector<std::unique_ptr<TTimerThread>> IRetired;
  std::unique_ptr<TTimerThread> IOwnedThread;
  bool FManualPasses = false;
};

// The shared timer, created on first use and destroyed at program end (or
// by FinalizeAnimationTimer, which tests and the program's shutdown call).
TMultiTimer& AnimationMultiTimer();
void FinalizeAnimationTimer();
