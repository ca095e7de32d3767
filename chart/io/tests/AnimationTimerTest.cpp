// The shared animation timer: windows of absolute time per event, one-shot
// events, interval changes, the thread on demand, lazy removal inside a
// pass, and a real thread that fires and is joined when the timer ends.
#include "chart/io/AnimationTimer.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <atomic>
#include <climits>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

// Handlers with an identity of their own, counting their calls.
struct TCounter {
  int Calls = 0;
  std::vector<int64_t> At;
  void Fire(TObject*)
  {
    ++Calls;
    At.push_back(AnimateTick());
  }
  TTimerEventHandler Handler() { return MethodEvent(this, &TCounter::Fire); }
};

TEST(AnimationTimer, EachEventFiresOncePerWindowOfItsInterval)
{
  TAnimationClock Clock(1000);
  TMultiTimer& T = AnimationMultiTimer();
  TCounter A, B;
  T.AddEvent(A.Handler(), nullptr, 16, true);
  T.AddEvent(B.Handler(), nullptr, 40, true);
  // Passes every 3 ms for 400 ms: every window is reached.
  Clock.Run(400, 3);
  for (const auto& [Counter, Interval] : std::vector<std::pair<TCounter*, int64_t>>{{&A, 16}, {&B, 40}}) {
    std::map<int64_t, int> PerWindow;
    for (int64_t At : Counter->At)
      ++PerWindow[At / Interval];
    for (const auto& [Window, N] : PerWindow)
      EXPECT_EQ(N, 1) << "interval " << Interval << " window " << Window;
    // From the first window reached to the last, none is skipped.
    EXPECT_EQ(static_cast<int64_t>(PerWindow.size()), PerWindow.rbegin()->first - PerWindow.begin()->first + 1)
        << "interval " << Interval;
    EXPECT_GE(Counter->Calls, 400 / Interval);
  }
  T.RemoveEvent(A.Handler());
  T.RemoveEvent(B.Handler());
  EXPECT_FALSE(T.HasThread());
}

TEST(AnimationTimer, AOneShotFiresOnceAndStaysListedDisabled)
{
  TAnimationClock Clock;
  TMultiTimer& T = AnimationMultiTimer();
  TCounter A;
  T.AddEvent(A.Handler(), nullptr, 10, false);
  EXPECT_TRUE(T.HasThread());
  Clock.Run(100, 5);
  EXPECT_EQ(A.Calls, 1);
  ASSERT_EQ(T.IndexOfEvent(A.Handler()), 0);
  EXPECT_FALSE(T.EventAt(0).FIsEnabled);
  T.TryToEnable();
  EXPECT_FALSE(T.HasThread());
  // Enabled again inside the window it fired in: the next pass, which the
  // thread must not skip, switches it off without firing it.
  Clock.Set(Clock.Now() - Clock.Now() % 1000 + 10);
  T.ChangeInterval(A.Handler(), 1000);
  T.EnableEvent(A.Handler(), true);
  Clock.Pass();
  ASSERT_EQ(A.Calls, 2);
  ASSERT_FALSE(T.EventAt(0).FIsEnabled);
  T.EnableEvent(A.Handler(), true);
  EXPECT_TRUE(T.AnyDue());
  Clock.Step(5);
  EXPECT_EQ(A.Calls, 2);
  EXPECT_FALSE(T.EventAt(0).FIsEnabled);
  EXPECT_FALSE(T.AnyDue());
  T.RemoveEvent(A.Handler());
  EXPECT_EQ(T.Count(), 0);
}

TEST(AnimationTimer, DeleteTakesOneSlotOutAndHandsItsRecordBack)
{
  TAnimationClock Clock;
  TMultiTimer& T = AnimationMultiTimer();
  TCounter A, B, C;
  T.AddEvent(A.Handler(), nullptr, 10, true);
  T.AddEvent(B.Handler(), nullptr, 20, true);
  T.AddEvent(C.Handler(), nullptr, 30, true);
  std::unique_ptr<TTimerEvent> Taken = T.Delete(1);
  ASSERT_NE(Taken, nullptr);
  EXPECT_EQ(Taken->FInterval, 20u) << "the record is handed back, not disposed of";
  EXPECT_EQ(T.Count(), 2);
  EXPECT_EQ(T.IndexOfEvent(A.Handler()), 0);
  EXPECT_EQ(T.IndexOfEvent(C.Handler()), 1) << "the later slot moved down";
  EXPECT_EQ(T.Delete(2), nullptr);
  EXPECT_EQ(T.Delete(-1), nullptr);
  EXPECT_EQ(T.Count(), 2);
  T.RemoveEvent(A.Handler());
  T.RemoveEvent(C.Handler());
}

TEST(AnimationTimer, AChangedIntervalFiresOnTheNextPassThenPerNewWindow)
{
  TAnimationClock Clock(1000);
  TMultiTimer& T = AnimationMultiTimer();
  TCounter A;
  T.AddEvent(A.Handler(), nullptr, 1000, true);
  EXPECT_TRUE(T.AnyDue());
  Clock.Step(1);
  EXPECT_EQ(A.Calls, 1);
  // Nothing due: the thread does not wake the main thread for a pass.
  EXPECT_FALSE(T.AnyDue());
  Clock.Step(1);
  EXPECT_EQ(A.Calls, 1);
  T.ChangeInterval(A.Handler(), 10);
  Clock.Pass();
  EXPECT_EQ(A.Calls, 2);
  Clock.Pass();
  EXPECT_EQ(A.Calls, 2);
  Clock.Set(1020);
  Clock.Pass();
  EXPECT_EQ(A.Calls, 3);
  // An interval of 0 would divide by zero: it is taken as 1.
  T.ChangeInterval(A.Handler(), 0);
  EXPECT_EQ(T.EventAt(0).FInterval, 1u);
  T.RemoveEvent(A.Handler());
}

// The real tick is the system's monotonic clock since boot, so an event
// whose interval is longer than the program has run still fires on its
// first pass.
TEST(AnimationTimer, TheTickCountsFromBootSoALongIntervalFiresAtOnce)
{
  const auto BootMs = [] {
    timespec Ts{};
    clock_gettime(CLOCK_MONOTONIC, &Ts);
    return static_cast<int64_t>(Ts.tv_sec) * 1000 + Ts.tv_nsec / 1000000;
  };
  const int64_t Before = BootMs();
  const int64_t Tick = AnimateTick();
  const int64_t After = BootMs();
  EXPECT_GE(Tick, Before);
  EXPECT_LE(Tick, After);
  // The monotonic counter runs in nanoseconds (timespec), 10^9 a second.
  EXPECT_EQ(TicksPerMillisecond(), 1000000);

  TMultiTimer& T = AnimationMultiTimer();
  T.SetManualPasses(true);
  TCounter A;
  // Half the time since boot: at least two windows have gone by.
  const auto Long = static_cast<uint32_t>(std::min<int64_t>(After / 2, INT32_MAX));
  T.AddEvent(A.Handler(), nullptr, Long, true);
  T.RunPass();
  EXPECT_EQ(A.Calls, 1);
  T.ChangeInterval(A.Handler(), Long);
  T.RunPass();
  EXPECT_EQ(A.Calls, 2);
  T.RemoveEvent(A.Handler());
  T.SetManualPasses(false);
}

TEST(AnimationTimer, TheThreadExistsOnlyWhileAnEventIsEnabled)
{
  TAnimationClock Clock;
  TMultiTimer& T = AnimationMultiTimer();
  TCounter A, B;
  bool Answer = false;
  T.AddEvent(
      A.Handler(), [&Answer](const TTimerEvent&) { return Answer; }, 10, true);
  EXPECT_FALSE(T.EventAt(0).FIsEnabled) << "the query answered False at registration";
  EXPECT_FALSE(T.HasThread());
  T.AddEvent(B.Handler(), nullptr, 10, true);
  EXPECT_TRUE(T.HasThread());
  // A second registration changes nothing.
  T.AddEvent(B.Handler(), nullptr, 99, false);
  EXPECT_EQ(T.Count(), 2);
  EXPECT_EQ(T.EventAt(1).FInterval, 10u);
  EXPECT_TRUE(T.EventAt(1).FRepeat);
  T.EnableEvent(B.Handler(), false);
  EXPECT_FALSE(T.HasThread());
  // A pass already on its way when the thread went does nothing.
  Clock.Step(50);
  EXPECT_EQ(B.Calls, 0);
  T.EnableEvent(B.Handler(), true);
  EXPECT_TRUE(T.HasThread());
  Clock.Step(50);
  EXPECT_EQ(B.Calls, 1);
  T.RemoveEvent(A.Handler());
  T.RemoveEvent(B.Handler());
  EXPECT_FALSE(T.HasThread());
}

TEST(AnimationTimer, AHandlerRemovingItselfIsTakenOutAtTheEndOfThePass)
{
  TAnimationClock Clock;
  TMultiTimer& T = AnimationMultiTimer();
  TCounter After;
  struct TSelfRemover {
    int Calls = 0;
    TTimerEventHandler H;
    void Fire(TObject*)
    {
      ++Calls;
      AnimationMultiTimer().RemoveEvent(H);
      EXPECT_EQ(AnimationMultiTimer().Count(), 2) << "compacted only when the pass ends";
    }
  } Remover;
  Remover.H = MethodEvent(&Remover, &TSelfRemover::Fire);
  T.AddEvent(Remover.H, nullptr, 5, true);
  T.AddEvent(After.Handler(), nullptr, 5, true);
  Clock.Step(10);
  EXPECT_EQ(Remover.Calls, 1);
  EXPECT_EQ(After.Calls, 1) << "the slot after the emptied one still fires";
  EXPECT_EQ(T.Count(), 1);
  EXPECT_EQ(T.IndexOfEvent(After.Handler()), 0);
  T.RemoveEvent(After.Handler());
}

TEST(AnimationTimer, AnExceptionFromAHandlerDoesNotEndThePass)
{
  TAnimationClock Clock;
  TMultiTimer& T = AnimationMultiTimer();
  struct TThrower {
    void Fire(TObject*) { throw std::runtime_error("frame failed"); }
  } Thrower;
  TCounter After;
  T.AddEvent(MethodEvent(&Thrower, &TThrower::Fire), nullptr, 5, true);
  T.AddEvent(After.Handler(), nullptr, 5, true);
  testing::internal::CaptureStderr();
  Clock.Step(10);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(After.Calls, 1);
  T.RemoveEvent(MethodEvent(&Thrower, &TThrower::Fire));
  T.RemoveEvent(After.Handler());
}

// The real thread: passes handed to the main thread, and on their own
// thread; the timer ends (joining its thread) while an event still runs.
TEST(AnimationTimer, TheRealThreadFiresAndIsJoinedWhenTheTimerEnds)
{
  for (bool Synchronised : {true, false}) {
    auto Timer = std::make_unique<TMultiTimer>();
    std::atomic<int> Calls{0};
    std::atomic<bool> OnMain{false};
    struct TProbe {
      std::atomic<int>* Calls;
      std::atomic<bool>* OnMain;
      void Fire(TObject*)
      {
        OnMain->store(IsMainThread());
        ++*Calls;
      }
    } Probe{&Calls, &OnMain};
    Timer->AddEvent(MethodEvent(&Probe, &TProbe::Fire), nullptr, 1, true);
    Timer->SetDoSynchronize(Synchronised);
    // The main thread serves the handed-over passes where it pumps.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          CheckSynchronize();
          return Calls.load() >= 3;
        },
        20000));
    EXPECT_EQ(OnMain.load(), Synchronised);
    Timer.reset(); // joins the thread; a pass it was handing over runs and finds no thread
  }
}

} // namespace
