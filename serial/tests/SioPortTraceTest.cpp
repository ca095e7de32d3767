// The port's tracing and logging switches and its string waits.
#include "serial/SioComPort.h"

#include "FakeDispatcher.h"
#include "PortTestSupport.h"
#include "TestClock.h"
#include "platform/PtyPair.h"
#include "serial/SioBaseDispatcher.h"
#include "serial/SioErrors.h"
#include "serial/SioExceptions.h"
#include "serial/SioTicks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A port over the scripted device, its trace and log going to a folder.
class TraceRig : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    // The message list is shared between tests, and one test below counts its entries.
    ShownMessages().clear();
    UseFakeDispatcher(Port, Fake);
    Port.SetTraceName(Dir.filePath(QStringLiteral("port.trc")));
    Port.SetLogName(Dir.filePath(QStringLiteral("port.log")));
    Port.SetTraceHex(false);
    Port.SetLogHex(false);
  }
  AnsiString Trace() const { return ReadWholeFile(Port.TraceName()); }
  void ForgetTrace() { QFile::remove(Port.TraceName()); }

  // Declared before Port and so destroyed after it: a port that closes in its destructor can still
  // write its trace into the folder.
  QTemporaryDir Dir;
  TSioComPort Port{nullptr};
  TFakeDispatcher* Fake = nullptr;
};

} // namespace

TEST_F(TraceRig, ClosedPortStoresOnlyOnOrOff)
{
  // The rows run in order on one port. Most of the off results follow a tlOn row, which shows that
  // the request itself switched the state off, tlClear included, though an open port stays on
  // after it.
  const struct {
    TTraceLogState Set, Stored;
  } Cases[] = {{tlOn, tlOn},      {tlDump, tlOff}, {tlOn, tlOn},     {tlPause, tlOff},
               {tlAppend, tlOff}, {tlOn, tlOn},    {tlClear, tlOff}, {tlAppendAndContinue, tlOff},
               {tlOff, tlOff}};
  for (const auto& C : Cases) {
    Port.SetTracing(C.Set);
    EXPECT_EQ(Port.Tracing(), C.Stored) << int(C.Set);
    Port.SetLogging(C.Set);
    EXPECT_EQ(Port.Logging(), C.Stored) << int(C.Set);
  }
  // Dump and append requests write nothing while the port is closed, as there is no record yet.
  EXPECT_FALSE(QFile::exists(Port.TraceName()));
}

TEST_F(TraceRig, TraceStartedWhileClosedIsWrittenWhenThePortCloses)
{
  Port.SetTracing(tlOn);
  // The size is changed after tracing was requested; on a closed port that leaves the request
  // standing.
  Port.SetTraceSize(500);
  Port.SetOpen(true);
  EXPECT_EQ(Port.Tracing(), tlOn);
  Port.PutString("abc");
  Port.SetOpen(false);
  EXPECT_EQ(Port.Tracing(), tlOff);
  // The record is written on closing without a dump request. A heading precedes the run of sent
  // characters.
  EXPECT_EQ(Trace(), AnsiString("Transmit: \r\nabc"));
}

TEST_F(TraceRig, StateMachineOnAnOpenPort)
{
  // Dump and both appends write the file, and only tlAppendAndContinue leaves tracing on, even
  // from a pause. Setting tlOff drops the record without a file, unlike closing the port. Pausing
  // has an effect only on a running trace.
  const struct {
    TTraceLogState From, Set, After;
    const char* File; // nullptr: no file written
  } Cases[] = {
      {tlOff, tlDump, tlOff, nullptr},
      {tlOn, tlDump, tlOff, "Transmit: \r\nx"},
      {tlPause, tlDump, tlOff, "Transmit: \r\nx"},
      {tlOn, tlAppend, tlOff, "Transmit: \r\nx"},
      {tlOn, tlAppendAndContinue, tlOn, "Transmit: \r\nx"},
      {tlPause, tlAppendAndContinue, tlOn, "Transmit: \r\nx"},
      {tlOn, tlPause, tlPause, nullptr},
      {tlOff, tlPause, tlOff, nullptr},
      {tlPause, tlOn, tlOn, nullptr},
      {tlOn, tlClear, tlOn, nullptr},
      {tlOn, tlOff, tlOff, nullptr},
      {tlPause, tlOff, tlOff, nullptr},
      {tlOff, tlClear, tlOff, nullptr},
  };
  Port.SetOpen(true);
  for (const auto& C : Cases) {
    Port.SetTracing(tlOff);
    // The file must be gone before each case: its existence is what is tested, and an append would
    // add to the text of the case before.
    ForgetTrace();
    if (C.From != tlOff) {
      // A pause can only be reached from a running trace, so each case that does not begin at off
      // passes through tlOn and records one character first.
      Port.SetTracing(tlOn);
      Port.PutString("x");
      Port.SetTracing(C.From);
    }
    ASSERT_EQ(Port.Tracing(), C.From);
    Port.SetTracing(C.Set);
    EXPECT_EQ(Port.Tracing(), C.After) << int(C.From) << " -> " << int(C.Set);
    if (C.File)
      EXPECT_EQ(Trace(), AnsiString(C.File)) << int(C.From) << " -> " << int(C.Set);
    else
      EXPECT_FALSE(QFile::exists(Port.TraceName())) << int(C.From) << " -> " << int(C.Set);
  }
}

// A dump or an append empties the dispatcher's record, which goes on
// recording; the port's own state says off until it is set on again, which
// starts a fresh record.
TEST_F(TraceRig, ClearEmptiesAndDumpLeavesTheDispatchersRecordRunning)
{
  Port.SetOpen(true);
  Port.SetTracing(tlOn);
  Port.PutString("gone");
  Port.SetTracing(tlClear);
  Port.PutString("kept");
  Port.SetTracing(tlDump);
  EXPECT_EQ(Trace(), AnsiString("Transmit: \r\nkept"));
  EXPECT_EQ(Port.Tracing(), tlOff);
  EXPECT_TRUE(Fake->TracingActive());
  ForgetTrace();
  // Still recorded by the dispatcher, as the port's off state does not stop it. The new start
  // below must throw it away.
  Port.PutString("dropped");
  Port.SetTracing(tlOn);
  Port.PutString("new");
  Port.SetTracing(tlDump);
  EXPECT_EQ(Trace(), AnsiString("Transmit: \r\nnew")) << "setting on again starts an empty record";

  Port.SetLogging(tlOn);
  // The log follows the same rule as the trace: the port says off while the dispatcher goes on
  // logging.
  Port.SetLogging(tlDump);
  EXPECT_EQ(Port.Logging(), tlOff);
  EXPECT_TRUE(Fake->Logging());
  Port.SetLogging(tlOn);
  Port.SetLogging(tlAppend);
  EXPECT_EQ(Port.Logging(), tlOff);
  EXPECT_TRUE(Fake->Logging());
}

TEST_F(TraceRig, SizesAreCappedAndAPausedTraceEndsWithANewSize)
{
  // The size setters cut a value that is too large down to the limit, whereas InitTracing throws
  // and leaves both state and size as they were.
  Port.SetTraceSize(5000000);
  EXPECT_EQ(Port.TraceSize(), 4000000u);
  Port.SetLogSize(20000000);
  EXPECT_EQ(Port.LogSize(), 16000000u);
  Port.SetOpen(true);
  // A trace started for more entries than a trace holds is refused.
  try {
    Port.InitTracing(4000001);
    ADD_FAILURE() << "no exception";
  } catch (const EBadArgument& E) {
    EXPECT_EQ(E.ErrorCode(), -1002);
  }
  EXPECT_EQ(Port.Tracing(), tlOff);
  EXPECT_EQ(Port.TraceSize(), 4000000u);
  Port.InitTracing(50);
  EXPECT_EQ(Port.Tracing(), tlOn);
  EXPECT_EQ(Port.TraceSize(), 50u);
  Port.SetTracing(tlPause);
  // A new size ends a paused trace but restarts a running one, as the next lines show.
  Port.SetTraceSize(100);
  EXPECT_EQ(Port.Tracing(), tlOff);
  Port.SetTracing(tlOn);
  Port.SetTraceSize(3);
  EXPECT_EQ(Port.Tracing(), tlOn) << "a running trace restarts at the new size";
  Port.PutString("abcdef");
  Port.SetTracing(tlDump);
  // With room for 3 entries the oldest are overwritten, so "abcdef" leaves "def". The heading is
  // added on writing and takes no room.
  EXPECT_EQ(Trace(), AnsiString("Transmit: \r\ndef"));
}

TEST_F(TraceRig, LogIsWrittenWhenThePortCloses)
{
  // Logging is requested before the opening and must be carried over to the dispatcher created
  // then.
  Port.SetLogging(tlOn);
  Port.SetOpen(true);
  EXPECT_EQ(Port.Logging(), tlOn);
  Port.AddStringToLog("instrument interrupted");
  Port.SetOpen(false);
  EXPECT_EQ(Port.Logging(), tlOff);
  const AnsiString Log = ReadWholeFile(Port.LogName());
  EXPECT_TRUE(Log.startsWith("TELV v5.00\r\n"));
  EXPECT_TRUE(Log.contains("User                    00000000  instrument interrupted\r\n"));
}

TEST_F(TraceRig, AnUnwritableTraceDoesNotKeepThePortOpen)
{
  // The folder "missing" does not exist, so the file cannot be created. Closing must finish all
  // the same and report the loss once.
  Port.SetTraceName(Dir.filePath(QStringLiteral("missing/port.trc")));
  Port.SetOpen(true);
  Port.SetTracing(tlOn);
  Port.PutString("x");
  Port.SetOpen(false);
  EXPECT_FALSE(Port.Open());
  EXPECT_EQ(Port.Tracing(), tlOff);
  ASSERT_EQ(ShownMessages().size(), size_t(1)) << "the lost trace is reported";
}

TEST_F(TraceRig, CheckForStringStepByStep)
{
  Port.SetOpen(true);
  // The caller keeps the index between steps. A mismatch restarts at the first character and tries
  // the current one there: "ab" on "aab" falls back to 1 at the second a and completes on b. After
  // a hit the index starts over, so "xOKOK" hits twice. An empty string never completes.
  const struct {
    const char* S;
    bool IgnoreCase;
    const char* Input;
    const char* Hits; // '1' where the step completes S
  } Cases[] = {
      {"OK", false, "xOKOK", "00101"}, {"ok", true, "OKoK", "0101"},
      {"ok", false, "OK", "00"},       {"aab", false, "aaab", "0000"}, // a plain restart: the overlap is missed
      {"ab", false, "aab", "001"},     {"", false, "ab", "00"},
  };
  for (const auto& C : Cases) {
    uint8_t Index = 0;
    String Got;
    for (const char* P = C.Input; *P; ++P)
      Got += Port.CheckForString(Index, *P, C.S, C.IgnoreCase) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(Got, QString::fromLatin1(C.Hits)) << C.S << " on " << C.Input;
  }
  uint8_t Stale = 200;
  EXPECT_FALSE(Port.CheckForString(Stale, 'x', "xy", false));
  // 200 is beyond "xy", so matching begins at 0, and the x then moves it to 1.
  EXPECT_EQ(Stale, 1) << "an index beyond the string starts over";
}

// The wait's time is looked at after every character, not only when the
// line pauses: each character here costs its handler a tick, and the string
// sought comes only after 200 others.
TEST_F(TraceRig, AWaitEndsWhenItsTimeIsUpWhileCharactersKeepComing)
{
  Port.SetOpen(true);
  // The time stands still except when the handler advances it, so the number of characters seen
  // measures the wait exactly.
  TFixedClock Clock(20000 * TickMilliseconds);
  int32_t Seen = 0;
  Port.OnWaitChar = [&](TObject*, char) {
    ++Seen;
    Clock.Advance(TickMilliseconds);
  };
  for (bool Yield : {false, true}) {
    // Clears what the wait before left unread, including its "OK".
    Port.FlushInBuffer();
    Seen = 0;
    Fake->Receive(AnsiString(200, 'x') + "OK");
    EXPECT_FALSE(Port.WaitForString("OK", 3, Yield, false)) << Yield;
    EXPECT_GE(Seen, 3) << Yield;
    // Three ticks are used up after three or four characters. A wait that looked at the time only
    // in a pause would read all 202 and find the string.
    EXPECT_LE(Seen, 4) << Yield;

    Port.FlushInBuffer();
    Seen = 0;
    Fake->Receive(AnsiString(200, 'x') + "OK");
    EXPECT_EQ(Port.WaitForMultiString("ERROR|OK", 3, Yield, false, '|'), 0) << Yield;
    EXPECT_LE(Seen, 4) << Yield;
  }
}

TEST(PortWaits, EmptyStringReturnsAtOnceWithoutThePort)
{
  TSioComPort P(nullptr);
  // With automatic opening off, the result cannot depend on a port being opened on the way.
  P.SetAutoOpen(false);
  EXPECT_TRUE(P.WaitForString(AnsiString(), 100, true, false));
  EXPECT_FALSE(P.Open());
}

namespace {

// Runs the port on the slave end of a real pseudo terminal, while the test plays the far device on
// the master end.
class PtyWaits : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.IsOpen());
    Port.SetComNumber(231);
    Port.SetPromptForPort(false);
    Port.SetAutoOpen(false);
    Port.SetOpen(true);
  }
  PtyPair Pty;
  // Ties port number 231, chosen in SetUp, to the slave's path. It needs Pty built first, and Port
  // comes last so that it is destroyed before both.
  ScopedEnv Env{"FATHOMIX_COM231", Pty.SlavePath()};
  TSioComPort Port{nullptr};
};

} // namespace

TEST_F(PtyWaits, StringAlreadyReceived)
{
  AnsiString Seen;
  Port.OnWaitChar = [&](TObject*, char C) { Seen.append(C); };
  ASSERT_TRUE(Pty.WriteMaster("xxOKyy"));
  EXPECT_TRUE(Port.WaitForString("ok", 91, false, true));
  // The wait consumes characters up to the end of the match and no further, handing each to
  // OnWaitChar, the unmatched ones too.
  EXPECT_EQ(Seen, AnsiString("xxOK"));
  // The wait's busy mark goes; the notification of the bytes left over,
  // which the wait's end lets the dispatcher send, may hold one a moment.
  EXPECT_TRUE(PumpUntil([&] { return !Port.ActiveDispatcher()->EventBusy(); }));
  EXPECT_TRUE(Port.WaitForString("yy", 91, true, false)) << "the rest is still there";
}

TEST_F(PtyWaits, StringArrivingDuringTheWait)
{
  for (bool Yield : {false, true}) {
    std::thread Far([this] {
      // The delay lets the wait begin before the text arrives.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      Pty.WriteMaster("...\r\n>");
    });
    // EXPECT is used because an ASSERT would leave the test with Far still joinable, and
    // destroying such a thread ends the program.
    EXPECT_TRUE(Port.WaitForString("\r\n>", 91, Yield, false)) << Yield;
    Far.join();
  }
}

TEST_F(PtyWaits, TimeRunsOut)
{
  ASSERT_TRUE(Pty.WriteMaster("nothing useful"));
  EXPECT_FALSE(Port.WaitForString("never", 2, true, false));
  // A time of 0 fails without waiting for input, and a list of strings reports running out of time
  // as 0.
  EXPECT_FALSE(Port.WaitForString("never", 0, false, false));
  EXPECT_EQ(Port.WaitForMultiString("a|b", 1, false, false, '|'), 0);
}

TEST_F(PtyWaits, FirstOfSeveralStrings)
{
  // Found is the place in the list, counted from 1. In "ERROK" the broken start of ERROR does no
  // harm to OK. When "AB" and "B" complete on the same character, the earlier entry wins. Empty
  // entries never match but keep their place, so x in "|x" is 2.
  const struct {
    const char* List;
    const char* Input;
    int32_t Found;
  } Cases[] = {
      {"OK|ERROR|BUSY", "xxBUSY", 3},
      {"OK|ERROR|BUSY", "ERROK", 1},
      {"AB|B", "AB", 1},
      {"ok|", "OK", 1},
      {"|x", "x", 2},
  };
  for (const auto& C : Cases) {
    Port.FlushInBuffer();
    ASSERT_TRUE(Pty.WriteMaster(C.Input));
    EXPECT_EQ(Port.WaitForMultiString(C.List, 36, false, true, '|'), C.Found) << C.List << " on " << C.Input;
  }
  // Any byte separates, the zero byte too.
  Port.FlushInBuffer();
  ASSERT_TRUE(Pty.WriteMaster("ERR"));
  // The length is given because the text would otherwise end at the zero byte: 2 + 1 + 3 = 6.
  EXPECT_EQ(Port.WaitForMultiString(AnsiString("OK\0ERR", 6), 36, false, false, '\0'), 2);
}

TEST_F(PtyWaits, PreparedWaitKeepsTheReplyFromTheTriggers)
{
  int32_t TriggerEvents = 0;
  Port.SetOnTriggerData([&](TObject*, uint16_t) { ++TriggerEvents; });
  Port.AddDataTrigger("OK", false);
  // Must come before the command is sent, or a quick reply could reach the trigger before the wait
  // begins.
  Port.PrepareWait();
  EXPECT_TRUE(Port.ActiveDispatcher()->EventBusy());
  Port.PutString("#005\r\n");
  ASSERT_TRUE(Pty.WriteMaster("OK\r\n>"));
  EXPECT_TRUE(Port.WaitForString("OK", 91, true, false));
  // It was not busy before PrepareWait, so the mark goes (a notification of
  // the bytes left over may hold it for a moment).
  EXPECT_TRUE(PumpUntil([&] { return !Port.ActiveDispatcher()->EventBusy(); }));
  // The condition is never true, so this only gives a late trigger event the time to show up
  // before the count is checked.
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(TriggerEvents, 0) << "the reply went to the wait, not to the trigger";
}

TEST_F(PtyWaits, APortPreparedForAWaitStillClosesAndOpensAgain)
{
  Port.PrepareWait();
  Port.SetOpen(false);
  EXPECT_FALSE(Port.Open());
  // Open() already says false while the closing may still be under way, so the test waits for
  // psClosed before opening again.
  ASSERT_TRUE(PumpUntil([&] { return Port.PortStateValue() == psClosed; }));
  Port.SetOpen(true);
  ASSERT_TRUE(Port.Open());
  EXPECT_FALSE(Port.ActiveDispatcher()->EventBusy()) << "the mark went with the old dispatcher";
  ASSERT_TRUE(Pty.WriteMaster("OK"));
  EXPECT_TRUE(Port.WaitForString("OK", 91, false, false));
}
