/*
 * Checks the timers that count ticks of 55 ms, the waits built on them, and a few small helpers
 * and version properties that go with them. The timer tests replace the clock with a fixed one,
 * arm a timer, move the clock and ask for the expiry and the time left, also across the wrap of
 * the 32-bit millisecond count. The wait tests use real time and this thread's message queue,
 * which they empty first and last so that no message or pending quit leaks from one test into the
 * next.
 */
#include "serial/SioTicks.h"

#include "TestClock.h"
#include "platform/Messages.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"
#include "platform/ClassRegistry.h"
#include "platform/TypInfo.h"
#include "serial/SioBaseComponent.h"
#include "serial/SioBaseWinControl.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

constexpr uint32_t NearWrap = 0xFFFFFFFFu - 30; // tick 78090313

// One timer armed at ArmAt and looked at once at CheckAt. Both are clock readings in milliseconds,
// while Ticks and Remaining count ticks.
struct TimerCase {
  const char* Name;
  uint32_t ArmAt;
  int32_t Ticks;
  uint32_t CheckAt;
  bool Expired;
  int32_t Remaining;
};

// A timer has expired once more ticks have passed than it was given, so it never runs short when
// armed late in a tick. Armed at 550 ms (tick 10) for 3 ticks, it has 0 left at 715 ms (tick 13)
// but expires only at 770 ms (tick 14). Across the wrap, 100 ms is tick 1 and lies 3 ticks after
// tick 78090313, which leaves 2 of 5.
const TimerCase TimerCases[] = {
    {"0 ticks, same tick", 550, 0, 604, false, 0},
    {"0 ticks, next tick", 550, 0, 605, true, 0},
    {"3 ticks, one tick in", 550, 3, 605, false, 2},
    {"3 ticks, three ticks in", 550, 3, 715, false, 0},
    {"3 ticks, four ticks in", 550, 3, 770, true, 0},
    {"negative ticks", 550, -5, 550, true, 0},
    {"before the clock wraps", NearWrap, 5, 0xFFFFFFFFu, false, 4},
    {"three ticks after the wrap", NearWrap, 5, 100, false, 2},
    {"seven ticks after the wrap", NearWrap, 5, 300, true, 0},
    {"longest timer across the wrap, early", NearWrap, MaxTicks, 1000000, false, 39026974},
    {"longest timer across the wrap, run out", NearWrap, MaxTicks, 0x80000000u, true, 0},
};

// Counts the messages a window handles.
struct CountingWindow {
  int32_t Handled = 0;
  // The callback captures this, so the object has to stay where it was built while messages can
  // reach it.
  TMessageWindow Window{[this](uint32_t, uintptr_t, intptr_t) -> intptr_t {
    ++Handled;
    return 0;
  }};
};

// Takes every queued message and a pending quit message off this thread's queue.
void EmptyQueue()
{
  // PumpOneMessage returns 0 once nothing is left. The argument true makes it take a pending quit
  // as well, which would otherwise end the next test's wait.
  while (PumpOneMessage(true) != 0) {
  }
}

} // namespace

TEST(TickTimers, ExpiryAndRemainingTime)
{
  for (const TimerCase& C : TimerCases) {
    // Arming reads the clock, so the fixed clock has to be in place before NewTimer and moved only
    // after it.
    TFixedClock Clock(C.ArmAt);
    EventTimer ET;
    NewTimer(ET, C.Ticks);
    Clock.Set(C.CheckAt);
    EXPECT_EQ(TimerExpired(ET), C.Expired) << C.Name;
    EXPECT_EQ(RemainingTime(ET), C.Remaining) << C.Name;
  }
}

TEST(TickTimers, ArmingIsCappedAtMaxTicks)
{
  TFixedClock Clock(1000);
  EventTimer ET;
  NewTimer(ET, MaxTicks + 100);
  // At 1000 ms the timer starts in tick 18, far from the wrap, so the plain difference is the
  // length. The second timer asks for exactly the cap, 39045157, and gets it uncut.
  EXPECT_EQ(ET.ExpireTicks - ET.StartTicks, MaxTicks);
  NewTimer(ET, 39045157);
  EXPECT_EQ(ET.ExpireTicks - ET.StartTicks, 39045157);
}

TEST(TickTimers, RemainingMillisecondsReachesTheExpiry)
{
  TFixedClock Clock(560); // 5 ms into tick 10
  EventTimer ET;
  NewTimer(ET, 2);
  // Expiry comes at tick 13, which starts at 715 ms.
  EXPECT_EQ(RemainingMilliseconds(ET), 715u - 560u);
  Clock.Set(715);
  EXPECT_TRUE(TimerExpired(ET));
  EXPECT_EQ(RemainingMilliseconds(ET), 0u);
}

TEST(DelayTicks, NothingToWaitForReturnsAtOnceWithoutPumping)
{
  EmptyQueue();
  CountingWindow W;
  PostMessage(W.Window.Handle(), WM_USER, 0, 0);
  // The second argument asks for yielding, yet a wait of zero or fewer ticks returns before it
  // looks at the queue, so the posted message stays unhandled.
  EXPECT_EQ(DelayTicks(0, 1), 0);
  EXPECT_EQ(DelayTicks(-3, 1), 0);
  EXPECT_EQ(W.Handled, 0);
  EmptyQueue();
}

TEST(DelayTicks, WithoutYieldWaitsTheTicksAndLeavesTheQueueAlone)
{
  EmptyQueue();
  CountingWindow W;
  PostMessage(W.Window.Handle(), WM_USER, 0, 0);
  // Across the wrap of the millisecond clock.
  TShiftedClock Clock(0xFFFFFFFFu - 60);
  const int32_t Start = SioTicksNow();
  EXPECT_EQ(DelayTicks(2, 0), 0);
  const int32_t End = SioTicksNow();
  // If the tick count wrapped during the wait, End is the smaller number and TickWrap has to be
  // added before subtracting.
  const int32_t Elapsed = End >= Start ? End - Start : End + TickWrap - Start;
  EXPECT_GE(Elapsed, 3) << "returns only once the first tick after the two has begun";
  EXPECT_EQ(W.Handled, 0);
  // A pumped message is reported as the low 16 bits of its window handle above the low 16 bits of
  // its number.
  EXPECT_EQ(PumpOneMessage(), (W.Window.Handle() & 0xFFFF) << 16 | WM_USER) << "the message is still queued";
  EmptyQueue();
}

TEST(DelayTicks, WithYieldHandlesMessagesWhileWaiting)
{
  EmptyQueue();
  CountingWindow W;
  for (int I = 0; I < 3; ++I)
    PostMessage(W.Window.Handle(), WM_USER, 0, 0);
  // Handled messages do not show in the result: 0 means that the wait ran its full time.
  EXPECT_EQ(DelayTicks(1, 1), 0);
  EXPECT_EQ(W.Handled, 3);
}

TEST(DelayTicks, QuitMessageEndsTheWaitAndStaysQueued)
{
  EmptyQueue();
  PostQuitMessage(0);
  // 1000 ticks are 55 seconds, so the test would visibly hang if the quit did not end the wait.
  EXPECT_EQ(DelayTicks(1000, 1), int32_t(WM_QUIT));
  EXPECT_EQ(SafeYield(), WM_QUIT) << "the thread's own loop must still see the quit message";
  EmptyQueue();
}

TEST(DelayTicks, MessagesArrivingDuringTheWaitAreHandledAndAQuitEndsIt)
{
  // What another thread posts during the wait is handled in it: a window
  // message, and a quit that ends it long before its 55 seconds are up.
  ASSERT_TRUE(IsMainThread());
  EmptyQueue();
  CountingWindow W;
  const HWND Wnd = W.Window.Handle();
  // The thread gets a copy of the handle and does not touch the window object. The pauses let the
  // wait begin first, so the messages arrive while it is running.
  std::thread Poster([Wnd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessage(Wnd, WM_USER, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostQuitMessageToMainThread(0);
  });
  const auto Start = std::chrono::steady_clock::now();
  const int32_t Result = DelayTicks(1000, 1);
  const auto Waited = std::chrono::steady_clock::now() - Start;
  // Joined before the checks, so that no failure can leave a running thread behind.
  Poster.join();
  EXPECT_EQ(Result, int32_t(WM_QUIT));
  EXPECT_EQ(W.Handled, 1);
  EXPECT_LT(Waited, std::chrono::seconds(10));
  EXPECT_EQ(SafeYield(), WM_QUIT) << "the quit message stays queued";
  EmptyQueue();
}

TEST(SafeYield, CodeNamesWindowAndMessage)
{
  EmptyQueue();
  CountingWindow W;
  EXPECT_EQ(SafeYield(), 0u);
  // The number is wider than 16 bits, so only 0x2345 of 0x12345 appears in the code.
  PostMessage(W.Window.Handle(), 0x12345, 0, 0);
  EXPECT_EQ(SafeYield(), (W.Window.Handle() & 0xFFFF) << 16 | 0x2345);
  EXPECT_EQ(W.Handled, 1);
}

TEST(TickUnitHelpers, FlagIsSet)
{
  const struct {
    uint32_t Flags, Mask;
    bool Set;
  } Cases[] = {
      {0x0, 0x0, false}, {0x5, 0x4, true}, {0x5, 0x2, false}, {0x5, 0x6, true}, {0xFFFFFFFF, 0x80000000, true}};
  for (const auto& C : Cases)
    EXPECT_EQ(FlagIsSet(C.Flags, C.Mask), C.Set) << C.Flags << " " << C.Mask;
}

TEST(TickUnitHelpers, ExistFileZFollowsLinks)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const String File = Dir.filePath(QStringLiteral("data.btd"));
  const String Link = Dir.filePath(QStringLiteral("link"));
  const String Dangling = Dir.filePath(QStringLiteral("dangling"));
  EXPECT_FALSE(ExistFileZ(File));
  TextFile F;
  AssignFile(F, File);
  Rewrite(F);
  CloseFile(F);
  ASSERT_EQ(symlink(File.toLocal8Bit().constData(), Link.toLocal8Bit().constData()), 0);
  // The link itself exists but its target does not. The answer is about the target, so this one
  // counts as missing.
  ASSERT_EQ(symlink("missing", Dangling.toLocal8Bit().constData()), 0);
  EXPECT_TRUE(ExistFileZ(File));
  EXPECT_TRUE(ExistFileZ(Link));
  EXPECT_FALSE(ExistFileZ(Dangling));
}

TEST(TickUnitHelpers, AssignFileRaisesAPendingIOErrorAssignLeavesIt)
{
  QTemporaryDir Dir;
  const String Missing = Dir.filePath(QStringLiteral("missing.btd"));
  // With checks off a failed file operation leaves its error pending for IOResult instead of
  // raising it, which is the state both calls below need.
  SetIOChecks(false);
  TextFile F;
  AssignFile(F, Missing);
  Reset(F); // fails with 2, left pending
  TextFile G;
  try {
    Sio::AssignFile(G, Missing);
    ADD_FAILURE() << "no exception";
  } catch (const EInOutError& E) {
    EXPECT_EQ(E.ErrorCode, 2);
  }
  // Failing again brings back a pending error, since the first one was used up by the exception.
  Reset(F);
  Sio::Assign(G, Missing);
  EXPECT_EQ(IOResult(), 2);
  // The switch is not tied to a scope, so the test turns the checks on again itself, after the
  // last pending error has been collected.
  SetIOChecks(true);
  EXPECT_EQ(G.FileName(), Missing);
}

TEST(SioBaseComponent, VersionCannotBeChanged)
{
  TSioBaseComponent C(nullptr);
  EXPECT_EQ(C.Version(), QStringLiteral("v5.00"));
  // The setter accepts any text and drops it. It is there so that the property counts as writable.
  C.SetVersion(QStringLiteral("v9.99"));
  EXPECT_EQ(C.Version(), QStringLiteral("v5.00"));
}

// The property lists offer the version text of both bases (the components'
// and the window controls'), read-write, and no form stream holds it.
TEST(SioBaseComponent, BothBasesPublishTheVersionWithoutStoringIt)
{
  const struct {
    const char* Name;
    const TClassInfo* Info;
  } Cases[] = {{"component", ClassInfoFor<TSioBaseComponent>()},
               {"window control", ClassInfoFor<TSioBaseWinControl>()}};
  for (const auto& C : Cases) {
    // The null checks are asserts because the lines after them follow the pointers.
    ASSERT_NE(C.Info, nullptr) << C.Name;
    const TPropInfo* P = GetPropInfo(C.Info, QStringLiteral("Version"));
    ASSERT_NE(P, nullptr) << C.Name;
    EXPECT_TRUE(P->IsString()) << C.Name;
    EXPECT_TRUE(P->IsWritable()) << C.Name;
    EXPECT_TRUE(P->NeverStored) << C.Name;
  }
}
