/*
 * Runs registered handlers, each at its own interval, from one background thread. About once a
 * millisecond the thread asks AnyDue and, if there is work, has OnTimer walk the list, on the main
 * thread or on itself. Adding, removing and enabling events lead to CreateTimer or TryToEnable,
 * which start or release the thread. FLock guards the list and the thread pointers; it is let go
 * around handler calls and joins, since either may depend on another thread that wants it. A
 * released thread goes to IRetired and is joined later by ReapThreads.
 */
#include "chart/io/AnimationTimer.h"

#include "chart/core/ZuzServices.h"
#include "platform/Application.h"
#include "rtl/RtlMath.h"
#include "platform/Thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// This mutex and the source below are function-local statics, so they exist from first use, even
// when a static initialiser elsewhere asks for the time.
std::mutex& TickSourceLock()
{
  static std::mutex L;
  return L;
}
std::function<int64_t()>& TickSource()
{
  static std::function<int64_t()> F;
  return F;
}

} // namespace

int64_t AnimateTick()
{
  {
    // The source is called with the lock held, so it cannot be replaced in mid-call. It must not
    // itself call AnimateTick or SetAnimateTickSource, because the mutex is not recursive.
    std::lock_guard<std::mutex> G(TickSourceLock());
    if (TickSource())
      return TickSource()();
  }
  // The monotonic clock counts from boot, so even a long interval has
  // windows behind it and a new event fires on its first pass.
  if (const int64_t PerMs = TicksPerMillisecond(); PerMs > 0)
    return static_cast<int64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) / PerMs;
  return Round(ZuzTickCount());
}

int64_t TicksPerMillisecond()
{
  using P = std::chrono::steady_clock::period;
  // A clock counting nanoseconds gives 1000000000 / 1 / 1000 = 1000000. One with fewer than 1000
  // ticks a second gives 0, and AnimateTick then falls back on ZuzTickCount.
  static const int64_t PerMs = static_cast<int64_t>(P::den / P::num) / 1000;
  return PerMs;
}

void SetAnimateTickSource(std::function<int64_t()> Source)
{
  std::lock_guard<std::mutex> G(TickSourceLock());
  TickSource() = std::move(Source);
}

// ---------------------------------------------------------------- the thread

class TTimerThread : public TThread {
public:
  TTimerThread(TNotifyEvent AProc, std::function<bool()> ADue) : FTimerProc(std::move(AProc)), FDue(std::move(ADue))
  {
    SetName(QStringLiteral("ZuzAnimate"));
    SetPriority(tpIdle);
  }
  String ClassName() const override { return QStringLiteral("TTimerThread"); }
  void Timer() { FTimerProc(this); }
  // Read afresh on each turn of Execute, so a switch takes effect on the next turn. The flag
  // belongs to the thread object: a thread created later starts with true again.
  std::atomic<bool> DoSynchronize{true};

protected:
  void Execute() override
  {
    while (!Terminated()) {
      // A pass with nothing due would wake the main thread for nothing,
      // about a thousand times a second.
      if (DoSynchronize.load()) {
        if (FDue())
          TThread::Synchronize([this] { Timer(); });
      } else
        Timer();
      if (Application && Application->Terminated()) {
        Terminate();
        break;
      }
      // FWakeLock is held for the wait alone. FDue and Timer take the list lock, and ReleaseThread
      // calls Terminate with the list lock held, so keeping this one across them could deadlock.
      std::unique_lock<std::mutex> L(FWakeLock);
      FWake.wait_for(L, std::chrono::milliseconds(1), [this] { return Terminated(); });
    }
  }
  void TerminatedSet() override
  {
    // Taking the lock keeps the notice from falling between the waiter's test of Terminated and
    // its sleep.
    std::lock_guard<std::mutex> L(FWakeLock);
    FWake.notify_all();
  }

private:
  TNotifyEvent FTimerProc;
  std::function<bool()> FDue;
  std::mutex FWakeLock;
  std::condition_variable FWake;
};

// ---------------------------------------------------------------- the timer

TMultiTimer::TMultiTimer() = default;

// The records are cleared only after the join, because a last pass may still be inside one of
// their handlers.
TMultiTimer::~TMultiTimer()
{
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    if (IThreadTimer)
      ReleaseThread();
  }
  ReapThreads(true);
  std::lock_guard<std::recursive_mutex> G(FLock);
  IList.clear();
  IRemoved.clear();
}

String TMultiTimer::ClassName() const { return QStringLiteral("TMultiTimer"); }

// Compares Method alone, so handlers with equal Method count as one event whatever their Fn. The
// result holds only while the list is unchanged, which is why callers take the recursive lock
// first.
int32_t TMultiTimer::IndexOfEvent(const TTimerEventHandler& AEvent) const
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  for (size_t I = 0; I < IList.size(); ++I)
    if (IList[I] && IList[I]->FMethod.Method == AEvent.Method)
      return static_cast<int32_t>(I);
  return -1;
}

// A caller that ignores the result disposes of the record, as RemoveEvent and CompactLocked do.
std::unique_ptr<TTimerEvent> TMultiTimer::Delete(int32_t Index)
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  if (Index < 0 || Index >= static_cast<int32_t>(IList.size()))
    return nullptr;
  std::unique_ptr<TTimerEvent> E = std::move(IList[static_cast<size_t>(Index)]);
  IList.erase(IList.begin() + Index);
  return E;
}

int32_t TMultiTimer::Count() const
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  return static_cast<int32_t>(IList.size());
}

TTimerEvent TMultiTimer::EventAt(int32_t Index) const
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  if (Index < 0 || Index >= static_cast<int32_t>(IList.size()) || !IList[Index]) {
    TTimerEvent Empty;
    Empty.FInterval = 0;
    return Empty;
  }
  return *IList[Index];
}

void TMultiTimer::AddEvent(const TTimerEventHandler& AEvent, const TTimerEnabledQuery& AEnabled, uint32_t Interval,
                           bool DoRepeat, TObject* ASource, const String& Data)
{
  bool Enabled;
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    if (IndexOfEvent(AEvent) != -1)
      return;
    auto E = std::make_unique<TTimerEvent>();
    E->FMethod = AEvent;
    E->FRepeat = DoRepeat;
    E->FData = Data;
    E->FInterval = Interval == 0 ? 1 : Interval;
    E->FSource = ASource;
    if (AEnabled) {
      E->FEnabled = AEnabled;
      // The query runs under the lock and sees a record whose method, interval, data and source
      // are already filled in.
      E->FIsEnabled = AEnabled(*E);
    } else
      E->FIsEnabled = true;
    E->FOldTick = 0;
    Enabled = E->FIsEnabled;
    IList.push_back(std::move(E));
  }
  // Called after the lock is let go, because CreateTimer starts by joining finished threads.
  if (Enabled)
    CreateTimer();
}

void TMultiTimer::RemoveEvent(const TTimerEventHandler& AEvent)
{
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    const int32_t I = IndexOfEvent(AEvent);
    if (I == -1)
      return;
    // The pass may be inside this very handler, so the record is parked in IRemoved instead of
    // destroyed. The empty slot stays so that the running loop's indexes still fit.
    if (IInPass > 0) {
      IRemoved.push_back(std::move(IList[I]));
      IAnyNil = true;
      return;
    }
    Delete(I);
  }
  TryToEnable();
}

void TMultiTimer::RemoveEventLazy(const TTimerEventHandler& AEvent)
{
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    const int32_t I = IndexOfEvent(AEvent);
    if (I == -1)
      return;
    IRemoved.push_back(std::move(IList[I]));
    IAnyNil = true;
    if (IInPass > 0)
      return; // the running pass compacts when it ends
    // Outside a pass no pass may come to compact (the thread may be gone
    // or about to be): compact now and release a thread nobody needs.
    CompactLocked();
  }
  TryToEnable();
}

void TMultiTimer::EnableEvent(const TTimerEventHandler& AEvent, bool Enable)
{
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    const int32_t I = IndexOfEvent(AEvent);
    if (I == -1)
      return;
    IList[I]->FIsEnabled = Enable;
  }
  TryToEnable();
}

void TMultiTimer::ChangeInterval(const TTimerEventHandler& AEvent, uint32_t Interval)
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  const int32_t I = IndexOfEvent(AEvent);
  if (I == -1)
    return;
  IList[I]->FInterval = Interval == 0 ? 1 : Interval;
  // A window number means nothing at another length: at time 10000 a 10 ms event is at window
  // 1000, and with 100 ms it would stay silent until window 1001, at time 100100.
  IList[I]->FOldTick = 0;
}

// An event counts here only if its flag is set and its query, if it has one, agrees now. OnTimer
// and AnyDue look at the flag alone.
void TMultiTimer::TryToEnable()
{
  bool Needed = false;
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    for (const auto& E : IList)
      if (E && E->FIsEnabled && (!E->FEnabled || E->FEnabled(*E))) {
        Needed = true;
        break;
      }
    if (!Needed) {
      if (IThreadTimer)
        ReleaseThread();
      return;
    }
  }
  CreateTimer();
}

void TMultiTimer::CreateTimer()
{
  ReapThreads(false);
  std::lock_guard<std::recursive_mutex> G(FLock);
  if (IThreadTimer)
    return;
  IOwnedThread =
      std::make_unique<TTimerThread>([this](TObject* Sender) { OnTimer(Sender); }, [this] { return AnyDue(); });
  IThreadTimer = IOwnedThread.get();
  if (!FManualPasses)
    IThreadTimer->Start();
}

// Needs FLock held and a thread present. Once IThreadTimer is null, a pass that has not begun
// returns at once, and CreateTimer may make a successor while this thread winds down.
void TMultiTimer::ReleaseThread()
{
  // The thread may be waiting for the main thread to run its pass, and this
  // may be that pass: ask it to end and join it later, never here.
  IThreadTimer->Terminate();
  IThreadTimer = nullptr;
  IRetired.push_back(std::move(IOwnedThread));
}

// With Wait false only threads that have finished or never started are collected; with Wait true
// IRetired is emptied. The thread objects are destroyed with Done, after their join.
void TMultiTimer::ReapThreads(bool Wait)
{
  std::vector<std::unique_ptr<TTimerThread>> Done;
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    for (auto It = IRetired.begin(); It != IRetired.end();) {
      if (Wait || !(*It)->Started() || (*It)->Finished()) {
        Done.push_back(std::move(*It));
        It = IRetired.erase(It);
      } else
        ++It;
    }
  }
  // Joined without the lock: a pass on its way takes it. On the main
  // thread WaitFor serves the pass the thread may be waiting to hand over.
  for (auto& T : Done)
    if (T->Started())
      T->WaitFor();
}

bool TMultiTimer::HasThread() const
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  return IThreadTimer != nullptr;
}

bool TMultiTimer::DoSynchronize() const
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  return IThreadTimer ? IThreadTimer->DoSynchronize.load() : true;
}

void TMultiTimer::SetDoSynchronize(bool Value)
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  if (IThreadTimer)
    IThreadTimer->DoSynchronize = Value;
}

bool TMultiTimer::ThreadTerminating() const
{
  std::lock_guard<std::recursive_mutex> G(FLock);
  return IThreadTimer && IThreadTimer->Terminated();
}

// Makes no new thread; the next CreateTimer does so in the new mode. It waits for the old thread,
// so it must not be called from a handler of that thread's pass.
void TMultiTimer::SetManualPasses(bool Value)
{
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    if (IThreadTimer)
      ReleaseThread();
    FManualPasses = Value;
  }
  ReapThreads(true);
}

void TMultiTimer::RunPass()
{
  TTimerThread* T;
  {
    std::lock_guard<std::recursive_mutex> G(FLock);
    T = IThreadTimer;
  }
  OnTimer(T);
}

// The window test must stay the same as in OnTimer, or passes would be skipped or made for
// nothing.
bool TMultiTimer::AnyDue() const
{
  const int64_t Now = AnimateTick();
  std::lock_guard<std::recursive_mutex> G(FLock);
  if (IAnyNil)
    return true; // the pass compacts the list
  for (const auto& E : IList)
    if (E && E->FIsEnabled &&
        (!E->FRepeat || E->FOldTick < static_cast<int64_t>(static_cast<uint64_t>(Now) / E->FInterval)))
      return true;
  return false;
}

// Needs FLock held and no pass running. Going backwards, each Delete shifts only slots already
// looked at.
void TMultiTimer::CompactLocked()
{
  for (int32_t I = static_cast<int32_t>(IList.size()) - 1; I >= 0; --I)
    if (!IList[static_cast<size_t>(I)])
      Delete(I);
  IRemoved.clear();
  IAnyNil = false;
}

void TMultiTimer::OnTimer(TObject* Sender)
{
  (void)Sender;
  std::unique_lock<std::recursive_mutex> L(FLock);
  if (!IThreadTimer)
    return;
  const int64_t Now = AnimateTick();
  ++IInPass;
  // Fixed at the start, so an event added by a handler waits for the next pass. The second loop
  // test covers a list that got shorter meanwhile.
  const size_t N = IList.size();
  for (size_t I = 0; I < N && I < IList.size(); ++I) {
    TTimerEvent* E = IList[I].get();
    if (!E || !E->FIsEnabled)
      continue;
    // At time 1234 an interval of 100 gives window 12, which lasts until 1299; at 1300 it is 13
    // and the event fires again. If the next pass comes only at 1650, it fires once for window 16,
    // and the missed windows are not made up.
    const int64_t Window = static_cast<int64_t>(static_cast<uint64_t>(Now) / E->FInterval);
    if (E->FOldTick < Window) {
      // Stored before the call, so that a ChangeInterval made by the handler, which sets 0, is not
      // overwritten.
      E->FOldTick = Window;
      // Removals during the pass are lazy, so the record outlives the call;
      // the lock is let go so that the main thread can change the list
      // while a handler on the timer thread hands work over to it.
      L.unlock();
      try {
        E->FMethod.Fn(nullptr);
      } catch (const std::exception& Ex) {
        // A std::exception ends just this handler; the pass goes on with the next event.
        HandleApplicationException(Ex);
      }
      L.lock();
    }
    // Looked up again through the slot, since the handler may have emptied it.
    if (IList[I] && !IList[I]->FRepeat)
      IList[I]->FIsEnabled = false;
  }
  --IInPass;
  // Passes can nest when a handler sets off another. Only the outermost compacts, as the outer
  // loops still rely on their indexes.
  if (IAnyNil && IInPass == 0) {
    CompactLocked();
    L.unlock();
    TryToEnable();
  }
}

// ---------------------------------------------------------------- the shared instance

namespace {
std::unique_ptr<TMultiTimer>& SharedTimer()
{
  static std::unique_ptr<TMultiTimer> T;
  return T;
}
} // namespace

TMultiTimer& AnimationMultiTimer()
{
  // No lock guards the creation, so first calls must not race each other.
  auto& T = SharedTimer();
  if (!T)
    T = std::make_unique<TMultiTimer>();
  return *T;
}

// References handed out earlier are dead after this; a later AnimationMultiTimer call makes a
// fresh timer.
void FinalizeAnimationTimer() { SharedTimer().reset(); }
