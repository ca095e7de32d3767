#include "platform/ManualClock.h"

#include "QtTestApp.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Timers whose firings are written down as "name@ms".
class ClockRig {
public:
  ClockRig() { EnsureQtApplication(); }
  TTimer& Add(const std::string& Name, uint32_t Interval)
  {
    Timers.push_back(std::make_unique<TTimer>(nullptr));
    TTimer& T = *Timers.back();
    T.SetEnabled(false);
    T.SetInterval(Interval);
    T.OnTimer = [this, Name](TObject*) { Fired.push_back(Name + "@" + std::to_string(Clock.Now())); };
    return T;
  }
  TManualClock Clock{1000};
  std::vector<std::unique_ptr<TTimer>> Timers;
  std::vector<std::string> Fired;
};

using Firings = std::vector<std::string>;

} // namespace

TEST(ManualClock, TimeGetTimeReadsItWhileItIsInstalled)
{
  {
    TManualClock Clock(0xFFFFFFF0u);
    EXPECT_EQ(TManualClock::Installed(), &Clock);
    EXPECT_EQ(TimeGetTime(), 0xFFFFFFF0u);
    Clock.MoveOn(0x20);
    EXPECT_EQ(TimeGetTime(), 0x10u) << "wraps as the millisecond clock does";
    EXPECT_THROW(TManualClock Second(0), EInvalidOperation);
    EXPECT_EQ(TManualClock::Installed(), &Clock);
  }
  EXPECT_EQ(TManualClock::Installed(), nullptr);
  const uint32_t Real = TimeGetTime();
  EXPECT_NE(Real, 0x10u);
}

// Timers fire only when the clock is moved past their due time, earliest
// first, those due together in the order they were armed; a periodic timer
// keeps its cadence from its due time.
TEST(ManualClock, TimersFireInDueOrderWhenTheClockPasses)
{
  ClockRig R;
  TTimer& Slow = R.Add("slow", 30);
  TTimer& First = R.Add("first", 10);
  TTimer& Second = R.Add("second", 10);
  Slow.SetEnabled(true);
  Second.SetEnabled(true);
  First.SetEnabled(true);
  R.Clock.MoveOn(10);
  EXPECT_TRUE(R.Fired.empty()) << "moving the clock fires nothing by itself";
  EXPECT_EQ(First.RemainingTime(), 0);
  R.Clock.FireDueTimers();
  EXPECT_EQ(R.Fired, (Firings{"second@1010", "first@1010"}));
  EXPECT_EQ(First.RemainingTime(), 10);

  R.Fired.clear();
  R.Clock.Advance(25);
  // The clock stands at 1035 while the timers due since then fire: at 1020
  // the short ones, at 1030 the slow one armed before they were re-armed.
  EXPECT_EQ(R.Fired, (Firings{"second@1035", "first@1035", "slow@1035", "second@1035", "first@1035"}));
  EXPECT_EQ(First.RemainingTime(), 5);
  EXPECT_EQ(Slow.RemainingTime(), 25);
}

TEST(ManualClock, EnablingAndTheIntervalRestartTheTimer)
{
  ClockRig R;
  TTimer& T = R.Add("t", 100);
  EXPECT_EQ(T.RemainingTime(), -1);
  T.SetEnabled(true);
  R.Clock.Advance(60);
  EXPECT_EQ(T.RemainingTime(), 40);
  T.SetEnabled(true); // running already: starts afresh
  EXPECT_EQ(T.RemainingTime(), 100);
  R.Clock.Advance(60);
  T.SetInterval(100); // unchanged: keeps counting
  EXPECT_EQ(T.RemainingTime(), 40);
  T.SetInterval(50); // changed: starts afresh
  EXPECT_EQ(T.RemainingTime(), 50);
  R.Clock.Advance(49);
  EXPECT_TRUE(R.Fired.empty());
  R.Clock.Advance(1);
  EXPECT_EQ(R.Fired, (Firings{"t@1170"}));
  T.SetInterval(0);
  EXPECT_EQ(T.RemainingTime(), -1);
  T.SetInterval(20);
  T.SetEnabled(false);
  EXPECT_EQ(T.RemainingTime(), -1);
  R.Clock.Advance(1000);
  EXPECT_EQ(R.Fired.size(), 1u);
}

// What a handler does with its own timer holds: stopped, re-armed from the
// moment it fired, or freed.
TEST(ManualClock, AHandlerMayStopReArmOrFreeItsTimer)
{
  ClockRig R;
  TTimer& Stops = R.Add("stops", 10);
  Stops.OnTimer = [&](TObject*) {
    R.Fired.push_back("stops");
    Stops.SetEnabled(false);
  };
  TTimer& ReArms = R.Add("rearms", 10);
  ReArms.OnTimer = [&](TObject*) {
    R.Fired.push_back("rearms@" + std::to_string(R.Clock.Now()));
    ReArms.SetInterval(ReArms.Interval() + 10);
  };
  auto* Doomed = new TTimer(nullptr);
  Doomed->SetInterval(10);
  Doomed->OnTimer = [&](TObject*) {
    R.Fired.push_back("freed");
    delete Doomed;
  };
  Stops.SetEnabled(true);
  ReArms.SetEnabled(true);
  R.Clock.Advance(15);
  EXPECT_EQ(R.Fired, (Firings{"freed", "stops", "rearms@1015"}));
  R.Clock.Advance(100);
  EXPECT_EQ(R.Fired, (Firings{"freed", "stops", "rearms@1015", "rearms@1115"}));
  EXPECT_FALSE(Stops.Enabled());
  EXPECT_EQ(ReArms.RemainingTime(), 30);
}

// A handler that waits on the clock itself (a dialogue's pause) is not
// entered again by its own timer, while others fire.
TEST(ManualClock, AHandlerThatMovesTheClockIsNotReentered)
{
  ClockRig R;
  TTimer& Waits = R.Add("waits", 10);
  R.Add("other", 10).SetEnabled(true);
  int32_t Depth = 0, Deepest = 0;
  Waits.OnTimer = [&](TObject*) {
    Deepest = std::max(Deepest, ++Depth);
    for (int I = 0; I < 5; ++I)
      R.Clock.Advance(10);
    --Depth;
  };
  Waits.SetEnabled(true);
  R.Clock.Advance(10);
  EXPECT_EQ(Deepest, 1);
  EXPECT_EQ(R.Fired.size(), 6u) << "the other timer fired meanwhile";
  EXPECT_EQ(Waits.RemainingTime(), 10) << "an interval after its handler returned";
}
