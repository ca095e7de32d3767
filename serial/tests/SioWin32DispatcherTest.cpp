// The device dispatcher and its threads on a pseudo-terminal.
#include "serial/SioWin32Dispatcher.h"

#include "PortTestSupport.h"
#include "TestClock.h"
#include "platform/ManualClock.h"
#include "platform/Messages.h"
#include "platform/PtyPair.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "serial/IOQueue.h"
#include "serial/SioErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

const String TestComName = QStringLiteral("\\\\.\\COM211");

class DeviceDispatcher : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.IsOpen());
    ShownMessages().clear();
  }
  int32_t Open() { return D.InitPort(TestComName, 19200, 0, 8, 1, 4096, 4096, 0x03); }

  PtyPair Pty;
  ScopedEnv Env{"FATHOMIX_COM211", Pty.SlavePath()};
  TSioWin32Dispatcher D{nullptr};
};

// Collects what a non-synchronised handler receives on the dispatch thread.
struct Receiver {
  std::mutex M;
  AnsiString Data;
  std::atomic<int32_t> Calls{0};
  std::atomic<bool> OnMainThread{false};
  TSioBaseDispatcher* D = nullptr;
  void Notify(uint32_t Msg, uint32_t W, int32_t)
  {
    ++Calls;
    OnMainThread = IsMainThread();
    if (Msg != TriggerAvailMsg)
      return;
    AnsiString Got(qsizetype(W), '\0');
    if (D->GetBlock(Got.data(), W) == int32_t(W)) {
      std::lock_guard<std::mutex> G(M);
      Data += Got;
    }
  }
  AnsiString Text()
  {
    std::lock_guard<std::mutex> G(M);
    return AnsiString(Data.constData(), Data.size()); // a copy of its own, not a shared one
  }
};

// R gets each byte as it arrives.
void ReceiveEveryByte(TSioBaseDispatcher& D, Receiver& R)
{
  R.D = &D;
  D.ChangeLengthTrigger(1);
  D.RegisterEventTriggerHandler(MethodEvent(&R, &Receiver::Notify));
}

// Waits for every port of the process to settle; false when they did not
// within the bound (a hang).
bool Settles()
{
  return PumpUntil([] { return TSioBaseDispatcher::AllSettled(); });
}

// What the far side has been sent so far, without waiting: a poll lets the
// kernel hand on whatever the port wrote.
AnsiString ReadMasterNow(PtyPair& Pty)
{
  AnsiString Got;
  for (;;) {
    pollfd P{Pty.MasterFd(), POLLIN, 0};
    if (poll(&P, 1, 0) <= 0 || !(P.revents & POLLIN))
      return Got;
    char Buf[4096];
    const ssize_t N = read(Pty.MasterFd(), Buf, sizeof Buf);
    if (N <= 0)
      return Got;
    Got.append(Buf, N);
  }
}

} // namespace

// Settled means done, each time: every byte that came is in the input ring,
// every byte sent is on the line.
TEST_F(DeviceDispatcher, SettledOnlyOnceInputIsTakenInAndOutputHasGone)
{
  ASSERT_EQ(Open(), ecOK);
  for (int I = 0; I < 50; ++I) {
    SCOPED_TRACE(I);
    const AnsiString In = "reply " + QByteArray::number(I) + "\r\n";
    ASSERT_TRUE(Pty.WriteMaster(In));
    ASSERT_TRUE(Settles());
    ASSERT_EQ(D.InBuffUsed(), uint32_t(In.size()));
    D.FlushInBuffer();
    // Blocks in quick succession go through the write thread's ring.
    const AnsiString Out = QByteArray::number(I) + AnsiString(1000, 'x');
    for (int Block = 0; Block < 3; ++Block)
      ASSERT_EQ(D.PutString(Out), ecOK);
    ASSERT_TRUE(Settles());
    ASSERT_EQ(ReadMasterNow(Pty), Out + Out + Out);
  }
}

// Under a manual clock the dispatch thread does not look at its timers in
// real time: a timer trigger fires once the clock has moved past it and
// the ports were woken.
TEST_F(DeviceDispatcher, UnderAManualClockTimersFireWhenTheClockMovedAndThePortsAreWoken)
{
  TManualClock Clock(55000);
  ASSERT_EQ(Open(), ecOK);
  Receiver R;
  R.D = &D;
  D.RegisterEventTriggerHandler(MethodEvent(&R, &Receiver::Notify));
  const int32_t Timer = D.AddTimerTrigger();
  ASSERT_GT(Timer, 0);
  ASSERT_EQ(D.SetTimerTrigger(uint32_t(Timer), 2, true), ecOK);
  for (const uint32_t Step : {55u, 55u}) {
    Clock.MoveOn(Step);
    TSioBaseDispatcher::WakeAll();
    ASSERT_TRUE(Settles());
    EXPECT_EQ(R.Calls, 0) << "not before the tick after its two";
  }
  Clock.MoveOn(55);
  TSioBaseDispatcher::WakeAll();
  ASSERT_TRUE(Settles());
  EXPECT_EQ(R.Calls, 1);
  D.DonePort();
}

TEST_F(DeviceDispatcher, BytesFromTheFarSideReachAHandler)
{
  ASSERT_EQ(Open(), ecOK);
  EXPECT_TRUE(D.Active());
  Receiver R;
  ReceiveEveryByte(D, R);
  ASSERT_TRUE(Pty.WriteMaster("hello"));
  ASSERT_TRUE(PumpUntil([&] { return R.Text() == "hello"; }));
  EXPECT_FALSE(R.OnMainThread) << "method handlers run in the dispatch thread";
  EXPECT_EQ(D.InBuffUsed(), 0u);
}

TEST_F(DeviceDispatcher, ManyBytesArriveInOrder)
{
  ASSERT_EQ(Open(), ecOK);
  Receiver R;
  ReceiveEveryByte(D, R);
  AnsiString All;
  for (int I = 0; I < 20000; ++I)
    All.append(char('a' + I % 26));
  ASSERT_TRUE(Pty.WriteMaster(All));
  ASSERT_TRUE(PumpUntil([&] { return R.Text().size() >= All.size(); }));
  EXPECT_EQ(R.Text(), All);
}

TEST_F(DeviceDispatcher, InputNobodyTakesIsHeldUntilTakenAndKeepsItsOrder)
{
  // More than the input ring and the queue behind it hold together: the
  // ring fills, the queue fills, the device keeps the rest, and each reader
  // making room lets more in. A piece lost, read twice or put out of order
  // shows in the bytes (their pattern does not repeat every 256).
  ASSERT_EQ(Open(), ecOK);
  constexpr int32_t Total = 8192 + TSioWin32Dispatcher::MaxQueuedBytes + 30000;
  AnsiString All;
  for (int32_t I = 0; I < Total; ++I)
    All.append(char(I % 251));
  // The far side writes as the pseudo-terminal takes the bytes, and gives up
  // after a while rather than hang the test should they never be taken.
  fcntl(Pty.MasterFd(), F_SETFL, fcntl(Pty.MasterFd(), F_GETFL) | O_NONBLOCK);
  auto Writer = std::async(std::launch::async, [&] {
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4 * WaitLimitMs);
    qsizetype Done = 0;
    while (Done < All.size() && std::chrono::steady_clock::now() < Until) {
      pollfd P = {Pty.MasterFd(), POLLOUT, 0};
      if (poll(&P, 1, 50) <= 0)
        continue;
      const ssize_t N = write(Pty.MasterFd(), All.constData() + Done, size_t(All.size() - Done));
      if (N > 0)
        Done += N;
    }
    return Done;
  });
  ASSERT_TRUE(PumpUntil([&] { return D.InBuffFree() == 0; }));
  AnsiString Got;
  ASSERT_TRUE(PumpUntil([&] {
    // Small takes, so that the ring is full again and again.
    const uint32_t N = std::min<uint32_t>(D.InBuffUsed(), 3000);
    if (N > 0) {
      AnsiString Part(qsizetype(N), '\0');
      EXPECT_EQ(D.GetBlock(Part.data(), N), int32_t(N));
      Got += Part;
    }
    return Got.size() >= All.size();
  }));
  EXPECT_EQ(Writer.get(), All.size());
  EXPECT_EQ(Got.size(), All.size());
  EXPECT_TRUE(Got == All) << "the bytes differ from the sent ones";
  EXPECT_EQ(D.InBuffUsed(), 0u);
}

TEST_F(DeviceDispatcher, ThreadsAreNamedAfterThePortAndTheirRole)
{
  // The dispatch thread reads the device itself: there is no reader of its own.
  const std::vector<String> Roles = {QStringLiteral("COM211 dispatch"), QStringLiteral("COM211 status"),
                                     QStringLiteral("COM211 write")};
  const auto Ours = [] {
    std::vector<String> Names;
    for (const String& N : ThreadNames())
      if (N.startsWith(QLatin1String("COM211 ")))
        Names.push_back(N);
    return Names;
  };
  // The threads of an earlier test's port may still be on their way out.
  ASSERT_TRUE(PumpUntil([&] { return Ours().empty(); }));
  ASSERT_EQ(Open(), ecOK);
  EXPECT_EQ(Ours(), Roles);
  D.DonePort();
  // A thread lets go of the port before it has quite ended.
  EXPECT_TRUE(PumpUntil([&] { return Ours().empty(); }));
}

TEST_F(DeviceDispatcher, OutputReachesTheFarSide)
{
  ASSERT_EQ(Open(), ecOK);
  ASSERT_EQ(D.PutString("#010;1\r\n"), ecOK);
  EXPECT_EQ(Pty.ReadMaster(8, WaitLimitMs), AnsiString("#010;1\r\n"));
  ASSERT_TRUE(PumpUntil([&] { return D.OutBuffUsed() == 0; }));
}

TEST_F(DeviceDispatcher, EveryTelegramGoesThroughTheWriteThread)
{
  // The caller only queues its bytes in the output ring: the write thread
  // hands them to the device, outside the ring's lock, however quiet the
  // port was before. A telegram written by the caller itself would leave the
  // write thread asleep.
  struct Case {
    const char* Name;
    uint32_t GapMs; // between two telegrams, on the library's clock
  };
  const Case Cases[] = {{"now and then", 50}, {"back to back", 0}};
  ASSERT_EQ(Open(), ecOK);
  TFixedClock Clock(1000);
  const String Writer = QStringLiteral("COM211 write");
  for (const Case& C : Cases) {
    // One writer of that name: an earlier test's may still be on its way out.
    ASSERT_TRUE(PumpUntil([&] { return ThreadSleeps(Writer) >= 0; }));
    const int64_t Before = ThreadSleeps(Writer);
    constexpr int Telegrams = 40;
    for (int I = 0; I < Telegrams; ++I) {
      Clock.Advance(C.GapMs);
      const AnsiString T = "$DEPTH," + AnsiString::number(I) + "\r\n";
      ASSERT_EQ(D.PutString(T), ecOK);
      ASSERT_EQ(Pty.ReadMaster(int32_t(T.size()), WaitLimitMs), T) << C.Name;
    }
    // Each telegram is on the line before the next is queued, so nearly
    // each one wakes the writer; on a busy machine the writer may still be
    // gathering when the next comes and take both at once.
    EXPECT_GE(ThreadSleeps(Writer) - Before, Telegrams / 2) << C.Name << ": they go through the writer";
    EXPECT_TRUE(PumpUntil([&] { return D.OutBuffUsed() == 0; }));
    Clock.Advance(1000);
  }
}

TEST_F(DeviceDispatcher, OutputTheDeviceCannotTakeWaitsInOrderInTheRing)
{
  // Nobody reads the far side: the device fills up, a block is split between
  // the device and the ring, later ones queue behind it until the ring has
  // no room. Every block accepted reaches the far side once it reads, in
  // order, whole.
  ASSERT_EQ(Open(), ecOK);
  AnsiString Accepted;
  bool Refused = false;
  for (int I = 0; I < 100000 && !Refused; ++I) {
    const AnsiString Block = AnsiString::number(I) + ':' + AnsiString(10 + I % 50, char('a' + I % 26)) + "\r\n";
    const int32_t R = D.PutString(Block);
    Refused = R == ecOutputBufferTooSmall;
    if (!Refused) {
      ASSERT_EQ(R, ecOK);
      Accepted += Block;
    }
  }
  ASSERT_TRUE(Refused) << "the ring never filled";
  AnsiString Far;
  while (Far.size() < Accepted.size()) {
    const AnsiString Got = Pty.ReadMaster(int32_t(Accepted.size() - Far.size()), WaitLimitMs);
    if (Got.isEmpty())
      break;
    Far += Got;
  }
  EXPECT_EQ(Far.size(), Accepted.size());
  EXPECT_TRUE(Far == Accepted);
  ASSERT_TRUE(PumpUntil([&] { return D.OutBuffUsed() == 0; }));
}

// A status trigger on the output is looked at whenever the output ring
// changes, a flush included. Under a manual clock the dispatch thread has no
// idle look at all, so only the change itself can make the trigger fire.
TEST_F(DeviceDispatcher, FlushingTheOutputFiresTheOutputStatusTrigger)
{
  TManualClock Clock(55000);
  ASSERT_EQ(Open(), ecOK);
  std::atomic<int32_t> Fired{0};
  std::atomic<uint32_t> Count{~0u};
  struct Handler {
    std::atomic<int32_t>* Fired;
    std::atomic<uint32_t>* Count;
    void Notify(uint32_t Msg, uint32_t, int32_t L)
    {
      if (Msg == TriggerStatusMsg) {
        *Count = uint32_t(L) & 0xFFFF;
        ++*Fired;
      }
    }
  } H{&Fired, &Count};
  D.RegisterEventTriggerHandler(MethodEvent(&H, &Handler::Notify));
  // Nobody reads the far side: blocks are offered until the device is full
  // and the ring behind it too, which the write thread then cannot drain.
  // While the device still has room the writer drains the ring, and the
  // trigger fires before the flush: then the device is filled further.
  const int32_t Drained = D.AddStatusTrigger(StatusOutUsed);
  ASSERT_GT(Drained, 0);
  bool Stuck = false;
  for (int Attempt = 0; Attempt < 50 && !Stuck; ++Attempt) {
    while (D.PutString(AnsiString(100, 'x')) == ecOK) {
    }
    Fired = 0;
    ASSERT_EQ(D.SetStatusTrigger(uint32_t(Drained), 0, true), ecOK);
    PumpUntil([&] { return Fired.load() > 0; }, 200);
    Stuck = Fired == 0 && D.OutBuffUsed() > 0;
  }
  ASSERT_TRUE(Stuck) << "the device never filled";
  EXPECT_NE(D.FlushOutBuffer(), 0);
  EXPECT_TRUE(PumpUntil([&] { return Fired.load() > 0; }, 3000)) << "the flush emptied the ring";
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(Count, 0u) << "the notification carries the output count";
  D.DonePort();
}

TEST_F(DeviceDispatcher, BlocksQueuedFasterThanTheyAreWrittenAllArriveInOrder)
{
  ASSERT_EQ(Open(), ecOK);
  // The write thread takes the ring in gulps while the blocks come in one
  // after another, pausing between its writes, woken early when the ring
  // fills up; a block refused for want of room is offered again. Every
  // byte must come out once, in order, the last block too.
  AnsiString Far;
  std::atomic<qsizetype> Expected{-1};
  std::thread Reader([&] {
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((Expected < 0 || Far.size() < Expected) && std::chrono::steady_clock::now() < Until)
      Far += Pty.ReadMaster(65536, 20);
  });
  AnsiString All;
  for (int I = 0; I < 3000; ++I) {
    const AnsiString Block = AnsiString::number(I) + ':' + AnsiString(I % 150, char('a' + I % 26)) + "\r\n";
    if (!PumpUntil([&] { return D.PutString(Block) == ecOK; })) {
      ADD_FAILURE() << "block " << I << " never found room";
      break;
    }
    All += Block;
  }
  EXPECT_EQ(D.PutString("end"), ecOK);
  All += "end";
  Expected = All.size();
  Reader.join();
  ASSERT_EQ(Far.size(), All.size());
  EXPECT_TRUE(Far == All) << "first difference at "
                          << std::mismatch(Far.begin(), Far.end(), All.begin()).first - Far.begin();
}

TEST_F(DeviceDispatcher, ASecondStartIsRefused)
{
  ASSERT_EQ(Open(), ecOK);
  try {
    D.StartDispatcher();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Dispatcher already started."));
  }
  EXPECT_TRUE(D.Active());
  ASSERT_EQ(D.PutString("still"), ecOK);
  EXPECT_EQ(Pty.ReadMaster(5, WaitLimitMs), AnsiString("still"));
}

TEST_F(DeviceDispatcher, OpeningFailures)
{
  TSioWin32Dispatcher Missing(nullptr);
  ScopedEnv Nowhere("FATHOMIX_COM212", QStringLiteral("/nonexistent/tty"));
  EXPECT_EQ(Missing.InitPort(QStringLiteral("\\\\.\\COM212"), 19200, 0, 8, 1, 4096, 4096, 3), -2);
  EXPECT_FALSE(Missing.Active());
  ASSERT_EQ(Open(), ecOK);
  TSioWin32Dispatcher Second(nullptr);
  EXPECT_EQ(Second.InitPort(TestComName, 19200, 0, 8, 1, 4096, 4096, 3), -5) << "held by the first";
}

TEST_F(DeviceDispatcher, LineSettingsOnTheDevice)
{
  ASSERT_EQ(Open(), ecOK);
  ASSERT_EQ(D.ChangeBaud(9600), ecOK);
  int32_t Baud = 0;
  uint16_t Parity = 9;
  TDatabits Bits = 0;
  TStopbits Stop = 0;
  ASSERT_EQ(D.GetLine(Baud, Parity, Bits, Stop), ecOK);
  EXPECT_EQ(Baud, 9600);
  EXPECT_EQ(Parity, 0);
  EXPECT_EQ(Bits, 8);
  EXPECT_EQ(Stop, 1);
  ASSERT_EQ(D.SetLine(4800, 2, 5, 2), ecOK);
  ASSERT_EQ(D.GetLine(Baud, Parity, Bits, Stop), ecOK);
  EXPECT_EQ(Baud, 4800);
  EXPECT_EQ(Parity, 2);
  EXPECT_EQ(Bits, 5);
  EXPECT_EQ(Stop, 2) << "one and a half stop bits read back as two";
  EXPECT_EQ(D.SetDtr(false), ecOK);
  EXPECT_EQ(D.SetRts(false), ecOK);
}

TEST_F(DeviceDispatcher, ReceivedBytesAreFilteredAsTheDeviceBlockAsks)
{
  ASSERT_EQ(Open(), ecOK);
  Receiver R;
  ReceiveEveryByte(D, R);
  TDCB B;
  ASSERT_EQ(D.GetComState(B), 0);
  B.Flags |= LineFlag::Null | LineFlag::ErrorChar | LineFlag::AbortOnError;
  B.ErrorChar = '?';
  ASSERT_EQ(D.SetCommStateFix(B), 0) << D.LastRefusal().toStdString();

  // Errors are marked now, so the driver doubles each FF; the reader gets
  // one, and no null.
  const AnsiString Sent("\0a\377\000b\377", 6);
  ASSERT_TRUE(Pty.WriteMaster(Sent));
  ASSERT_TRUE(PumpUntil([&] { return R.Text().size() >= 4; }));
  EXPECT_EQ(R.Text(), AnsiString("a\377b\377"));

  // Changing the line ends null stripping; the rest stays.
  ASSERT_EQ(D.ChangeBaud(9600), ecOK);
  ASSERT_EQ(D.GetComState(B), 0);
  EXPECT_EQ(B.Flags & (LineFlag::Null | LineFlag::ErrorChar | LineFlag::AbortOnError),
            LineFlag::ErrorChar | LineFlag::AbortOnError);
  ASSERT_TRUE(Pty.WriteMaster(Sent));
  ASSERT_TRUE(PumpUntil([&] { return R.Text().size() >= 4 + Sent.size(); }));
  EXPECT_EQ(R.Text(), AnsiString("a\377b\377") + Sent);
  EXPECT_EQ(D.GetLineError(), 0) << "no line error came";
  D.DonePort();
}

TEST_F(DeviceDispatcher, WhatTheDeviceCannotDoIsRefusedWithMinusTheSystemError)
{
  ASSERT_EQ(Open(), ecOK);
  const struct {
    const char* Name;
    uint32_t Options;
  } Cases[] = {{"DTR handshake", 1}, {"RTS handshake without CTS flow", 2}, {"DSR output flow", 4}};
  for (const auto& C : Cases) {
    // ERROR_INVALID_PARAMETER, 87.
    EXPECT_EQ(D.HWFlowOptions(3000, 500, C.Options), -87) << C.Name;
    EXPECT_FALSE(D.LastRefusal().isEmpty()) << C.Name;
    EXPECT_EQ(D.SetDtr(true), ecOK) << C.Name << ": DTR is still set by hand";
  }
  EXPECT_EQ(D.HWFlowOptions(3000, 500, 2 | 8), ecOK) << "RTS/CTS together is what the platform has";
  D.SetRS485Mode(true);
  EXPECT_EQ(D.HWFlowOptions(0, 0, 0), -87) << "a pseudo-terminal cannot toggle RTS";
}

TEST_F(DeviceDispatcher, FlushOutBufferReturnsAfterTheWriterAnswered)
{
  ASSERT_EQ(Open(), ecOK);
  // The far side reads nothing, so the output backs up: the writer blocks in
  // the device and the ring fills behind it.
  const AnsiString Block(1000, 'x');
  ASSERT_TRUE(PumpUntil([&] { return D.PutString(Block) == ecOutputBufferTooSmall; }));
  EXPECT_GT(D.FlushOutBuffer(), 0);
  EXPECT_EQ(D.OutBuffUsed(), 0u);
  ASSERT_EQ(D.PutString("after"), ecOK);
  const AnsiString Seen = Pty.ReadMaster(64000, 300);
  EXPECT_TRUE(Seen.endsWith("after")) << "the writer goes on after a flush";
}

TEST_F(DeviceDispatcher, CheckPortWithAndWithoutThePrefix)
{
  EXPECT_TRUE(D.CheckPort(TestComName));
  EXPECT_TRUE(D.CheckPort(QStringLiteral("COM211")));
  ScopedEnv Nowhere("FATHOMIX_COM213", QStringLiteral("/nonexistent/tty"));
  EXPECT_FALSE(D.CheckPort(QStringLiteral("COM213")));
  EXPECT_FALSE(D.CheckPort(QStringLiteral("LPT1")));
}

TEST_F(DeviceDispatcher, CloseFromAHandlerInTheDispatchThread)
{
  ASSERT_EQ(Open(), ecOK);
  std::atomic<bool> Closed{false};
  std::atomic<int32_t> LateSend{1};
  struct Closer {
    TSioWin32Dispatcher* D;
    std::atomic<bool>* Closed;
    std::atomic<int32_t>* LateSend;
    void Notify(uint32_t, uint32_t, int32_t)
    {
      D->DonePort();
      // The threads are ending but the port is not yet released: no writer
      // is left to send these bytes.
      if (!*Closed)
        *LateSend = D->PutString("late");
      *Closed = true;
    }
  } C{&D, &Closed, &LateSend};
  D.ChangeLengthTrigger(1);
  D.RegisterEventTriggerHandler(MethodEvent(&C, &Closer::Notify));
  ASSERT_TRUE(Pty.WriteMaster("x"));
  ASSERT_TRUE(PumpUntil([&] { return Closed.load() && !D.Active(); }));
  EXPECT_EQ(LateSend.load(), ecPutBlockFail) << "bytes no writer will send are not reported as sent";
  EXPECT_EQ(D.ComHandle(), -1);
  EXPECT_EQ(D.PutString("x"), ecCommNotOpen) << "released by the dispatch thread itself";
  EXPECT_TRUE(ShownMessages().empty());
  // The port opens again on the same object.
  ASSERT_EQ(Open(), ecOK);
  EXPECT_TRUE(D.Active());
}

TEST_F(DeviceDispatcher, CloseFromASynchronisedHandler)
{
  ASSERT_EQ(Open(), ecOK);
  bool Closed = false;
  struct Closer {
    TSioWin32Dispatcher* D;
    bool* Closed;
    void Notify(uint32_t, uint32_t, int32_t)
    {
      EXPECT_TRUE(IsMainThread());
      D->DonePort();
      *Closed = true;
    }
  } C{&D, &Closed};
  D.ChangeLengthTrigger(1);
  D.RegisterSyncEventTriggerHandler(MethodEvent(&C, &Closer::Notify));
  ASSERT_TRUE(Pty.WriteMaster("x"));
  ASSERT_TRUE(PumpUntil([&] { return Closed && !D.Active(); }));
  EXPECT_EQ(D.ComHandle(), -1);
}

TEST_F(DeviceDispatcher, AVanishedDeviceEndsTheThreadsAndSaysSoOnce)
{
  ASSERT_EQ(Open(), ecOK);
  int32_t Failures = 0;
  TMessageWindow W([&](uint32_t Msg, uintptr_t, intptr_t LParam) -> intptr_t {
    if (Msg == PortFailedMsg && (LParam >> 16) == D.Handle())
      ++Failures;
    return 0;
  });
  D.SetDispatcherWindow(W.Handle());
  Pty.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return Failures == 1 && !D.Active(); }));
  EXPECT_TRUE(D.Failed());
  EXPECT_EQ(D.LastWinError(), int32_t(SysErr::BadCommand));
  ASSERT_TRUE(PumpUntil([] { return !ShownMessages().empty(); }));
  EXPECT_EQ(ShownMessages(), std::vector<String>{QStringLiteral("Device read error")});
  EXPECT_EQ(D.FailureMessage(), QStringLiteral("Device read error"));
  EXPECT_EQ(D.PutString("x"), ecCommNotOpen);
}

// Once the far side has gone the device takes no line change: DTR and RTS are
// reported as not set rather than as set.
TEST_F(DeviceDispatcher, LineChangesAfterTheFarSideWentAreRefused)
{
  ASSERT_EQ(Open(), ecOK);
  ASSERT_EQ(D.EscapeComFunction(5), 0) << "taken while the far side is there";
  Pty.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return !D.Active(); }));
  const struct {
    const char* Name;
    int32_t Func;
  } Cases[] = {{"SETRTS", 3}, {"CLRRTS", 4}, {"SETDTR", 5}, {"CLRDTR", 6}};
  for (const auto& C : Cases)
    EXPECT_EQ(D.EscapeComFunction(C.Func), -6) << C.Name << ": ERROR_INVALID_HANDLE, 6";
  EXPECT_EQ(D.SetDtr(true), ecBadArgument);
  EXPECT_EQ(D.SetRts(true), ecBadArgument);
}

TEST(IOQueue, ClearKeepsTheBufferInUse)
{
  TIOQueue Q;
  auto Make = [](int32_t Size) { return std::make_unique<TDataBuffer>(Size); };
  Q.Push(Make(10));
  Q.Push(Make(20));
  Q.Push(std::make_unique<TStatusBuffer>(0x8));
  EXPECT_EQ(Q.BytesQueued(), 30);
  TIOBuffer* First = Q.Peek();
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Q.Peek(), nullptr) << "the first buffer is already in use";
  Q.Clear();
  EXPECT_EQ(Q.Count(), 1);
  EXPECT_EQ(Q.BytesQueued(), 10);
  auto Popped = Q.Pop();
  EXPECT_EQ(Popped.get(), First);
  EXPECT_EQ(Q.Count(), 0);
  EXPECT_EQ(Q.BytesQueued(), 0);
  Q.WaitForSignal(0); // the pushes' wake-up
  EXPECT_FALSE(Q.WaitForBuffer(0));
  Q.Signal();
  EXPECT_TRUE(Q.WaitForBuffer(0));
}
