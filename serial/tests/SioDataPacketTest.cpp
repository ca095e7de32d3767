// The packet matcher over a port whose dispatcher is the scripted device:
// the test feeds bytes and runs the trigger checks itself, so every delivery
// happens inside Feed, deterministically. Where an event must wait for the
// main thread, a DispatchStep plays the dispatch thread for one step.
#include "serial/SioDataPacket.h"

#include "FakeDispatcher.h"
#include "PortTestSupport.h"
#include "TestClock.h"
#include "platform/Messages.h"
#include "platform/Thread.h"
#include "serial/SioComPort.h"
#include "serial/SioErrors.h"
#include "serial/SioExceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct Delivery {
  TObject* Sender;
  AnsiString Data;
  bool operator==(const Delivery&) const = default;
};

void PrintTo(const Delivery& D, std::ostream* Os)
{
  *Os << "{" << static_cast<const void*>(D.Sender) << ", \"" << D.Data.toStdString() << "\"}";
}

class PacketRig {
public:
  PacketRig() { UseFakeDispatcher(Port, Fake); }
  ~PacketRig()
  {
    Packets.clear();
    // Let released managers go.
    while (PumpOneMessage(true) != 0) {
    }
  }

  TSioDataPacket& Add(TPacketStartCond Start, const AnsiString& StartString, TPacketEndSet End,
                      const AnsiString& EndString, int32_t Size = 0)
  {
    Packets.push_back(std::make_unique<TSioDataPacket>(nullptr));
    TSioDataPacket& P = *Packets.back();
    P.SetName(QStringLiteral("Packet%1").arg(Packets.size()));
    P.SetComPort(&Port);
    P.SetStartCond(Start);
    P.SetStartString(StartString);
    P.SetEndCond(End);
    P.SetEndString(EndString);
    P.SetPacketSize(Size);
    P.OnStringPacket = [this](TObject* Sender, const AnsiString& Data) { Got.push_back({Sender, Data}); };
    P.OnTimeout = [this](TObject* Sender) { TimedOut.push_back(Sender); };
    return P;
  }

  void Open() { Port.SetOpen(true); }
  void Feed(const AnsiString& Bytes)
  {
    Fake->Receive(Bytes);
    for (int I = 0; I < 100000 && Fake->CheckReceiveTriggers(); ++I) {
    }
  }
  // Feeds the lines "<1>", "<2>", ... in blocks of about 4 KB, up to line
  // Last (0: no limit) or until the bytes fed reach Bytes (0: no limit);
  // adds the bytes to Fed and returns the count of lines.
  int32_t FeedNumberedLines(int32_t Last, int64_t Bytes, int64_t& Fed)
  {
    AnsiString Block;
    int32_t N = 0;
    while ((Last == 0 || N < Last) && (Bytes == 0 || Fed + Block.size() < Bytes)) {
      Block += "<" + AnsiString::number(++N) + ">";
      if (Block.size() > 4000) {
        Feed(Block);
        Fed += Block.size();
        Block.clear();
      }
    }
    Feed(Block);
    Fed += Block.size();
    return N;
  }
  void RunTimers()
  {
    for (int I = 0; I < 100 && Fake->CheckTimerTriggers(); ++I) {
    }
  }
  TSioDataPacketManager* Manager() { return PacketManagerList->GetPortManager(&Port); }
  // The data delivered so far, whichever packet it came from.
  std::vector<AnsiString> GotData() const
  {
    std::vector<AnsiString> Data;
    for (const Delivery& D : Got)
      Data.push_back(D.Data);
    return Data;
  }

  TSioComPort Port{nullptr};
  TFakeDispatcher* Fake = nullptr;
  std::vector<std::unique_ptr<TSioDataPacket>> Packets;
  std::vector<Delivery> Got;
  std::vector<TObject*> TimedOut;
};

const TPacketEndSet EndStr = EndBit(ecString);
const TPacketEndSet EndSize = EndBit(ecPacketSize);

// Plays the port's dispatch thread for one step (bytes or timers) whose
// events go to the main thread. The main thread handles no message until
// they are queued (WaitForHandOver), so the test acts while they wait, for
// certain, and only then lets them run (Finish).
class DispatchStep {
public:
  explicit DispatchStep(const std::function<void()>& Step)
      : FThread([this, Step] {
          Step();
          FDone = true;
          WakeMainThread();
        })
  {
  }
  ~DispatchStep() { Finish(); }
  DispatchStep(const DispatchStep&) = delete;
  DispatchStep& operator=(const DispatchStep&) = delete;

  // Waits, without handling a single message, until the step is over on
  // its own thread; false when it did not end within WaitLimitMs.
  bool EndedWithoutTheMainThread()
  {
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitLimitMs);
    while (!FDone) {
      if (std::chrono::steady_clock::now() >= Until)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool Finish()
  {
    if (!FThread.joinable())
      return true;
    // The step is over once the events it handed over have run too.
    const bool Done = PumpUntil([this] { return FDone.load() && !SynchronizePending(); });
    FThread.join();
    return Done;
  }

private:
  std::atomic<bool> FDone{false};
  std::thread FThread;
};

struct TBacklog {
  int32_t Lines = 0; // fed
  int64_t Fed = 0;   // bytes
  int32_t Held = 0;  // bytes held once they were all fed
};

// A packet from "<" to ">" on R, and the numbered lines (see
// FeedNumberedLines) fed while its first delivery waits for the main
// thread, so that they pile up behind it; then every delivery runs (tens of
// thousands through the event loop: as slow as the machine is busy, so
// bounded by their progress, not by a time). False when a step hung.
bool FeedBacklog(PacketRig& R, int32_t Last, int64_t Bytes, TBacklog& B)
{
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  R.Open();
  P.SetEnabled(true);
  {
    DispatchStep Step([&] { B.Lines = R.FeedNumberedLines(Last, Bytes, B.Fed); });
    if (!Step.EndedWithoutTheMainThread())
      return false;
    B.Held = R.Manager()->BytesHeld();
    if (!Step.Finish())
      return false;
  }
  return PumpWhileProgressing([&] { return !R.Manager()->InEvent() && !MessagesWaiting(); },
                              [&] { return static_cast<int64_t>(R.Got.size()); });
}

} // namespace

TEST(DataPacket, PatternsWildcardsAndCase)
{
  const struct {
    const char* Start;
    bool IgnoreCase;
    const char* Input;
    const char* Expected; // nullptr: no delivery
  } Cases[] = {
      {"a?c", false, "abc;", "abc"},      {"a?c", false, "a-c;", "a-c"}, {"a\\?c", false, "abc;", nullptr},
      {"a\\?c", false, "a?c;", "a?c"},    {"ab\\", false, "ab;", "ab"},  {"a\\\\b", false, "a\\b;", "a\\b"},
      {"you", true, "You;", "You"},       {"you", true, "YOU;", "YOU"},  {"you", false, "You;", nullptr},
      {"\xe9t", true, "\xc9t;", nullptr}, // only a to z fold
      {"ab", false, "aab;", "ab"},        // the retry restarts at the second a
      {"aab", false, "aaab;", "aab"},
  };
  for (const auto& C : Cases) {
    PacketRig R;
    TSioDataPacket& P = R.Add(scString, C.Start, EndStr, ";");
    P.SetIgnoreCase(C.IgnoreCase);
    P.SetIncludeStrings(true);
    R.Open();
    P.SetEnabled(true);
    R.Feed(C.Input);
    if (C.Expected) {
      ASSERT_EQ(R.Got.size(), size_t(1)) << C.Start << " on " << C.Input;
      EXPECT_EQ(R.Got[0].Data, AnsiString(C.Expected) + ";") << C.Start;
    } else {
      EXPECT_TRUE(R.Got.empty()) << C.Start << " on " << C.Input;
    }
  }
}

// One packet re-armed with other patterns: each enable matches by the
// strings and case rule it was given last, never by those of an earlier one.
TEST(DataPacket, ANewPatternOrCaseRuleHoldsFromTheNextEnable)
{
  const struct {
    const char* Start;
    bool IgnoreCase;
    const char* End;
    const char* Input;
    const char* Expected; // nullptr: no delivery
  } Steps[] = {
      {"a?c", false, ";", "abc;", "abc;"},  {"x\\?", false, ";", "abc;x?;", "x?;"},
      {"x\\?", false, "!", "x?;!", "x?;!"}, {"you", true, "!", "You;!", "You;!"},
      {"you", false, "!", "You!", nullptr}, {"you", false, "!", "you!", "you!"},
      {"you", true, "!", "YOU!", "YOU!"},   {"y?u", true, "e?d", "Yxu-END", "Yxu-END"},
  };
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "", EndStr, "");
  P.SetIncludeStrings(true);
  P.SetAutoEnable(false);
  R.Open();
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Input);
    P.SetEnabled(false);
    P.SetStartString(S.Start);
    P.SetEndString(S.End);
    P.SetIgnoreCase(S.IgnoreCase);
    P.SetEnabled(true);
    R.Got.clear();
    R.Feed(S.Input);
    if (S.Expected) {
      ASSERT_EQ(R.Got.size(), size_t(1)) << S.Start << " on " << S.Input;
      EXPECT_EQ(R.Got[0].Data, AnsiString(S.Expected)) << S.Start;
    } else {
      EXPECT_TRUE(R.Got.empty()) << S.Start << " on " << S.Input;
    }
  }
}

TEST(DataPacket, EndConditions)
{
  const struct {
    const char* Name;
    TPacketStartCond Start;
    const char* StartString;
    TPacketEndSet End;
    const char* EndString;
    int32_t Size;
    bool Include;
    AnsiString Input;
    std::vector<AnsiString> Expected;
  } Cases[] = {
      {"end string retried over a broken match", scAnyData, "", EndStr, "\r\n>", 0, false, "x\r\r\n>", {"x\r"}},
      {"size counts the start string", scString, "AB", EndSize, "", 10, false, "AB12345678", {"12345678"}},
      {"size with strings", scString, "AB", EndSize, "", 4, true, "xxAB12", {"AB12"}},
      {"start string alone", scString, "GO", 0, "", 0, false, "..GO..", {""}},
      {"start string alone with strings", scString, "GO", 0, "", 0, true, "GO", {"GO"}},
      {"size equal to the start string", scString, "GO", EndSize, "", 2, true, "GO", {"GO"}},
      {"end string or size, size first", scString, "<", EndStr | EndSize, ">", 4, true, "<abcdef>", {"<abc"}},
      {"end string or size, end first", scString, "<", EndStr | EndSize, ">", 10, true, "<ab>", {"<ab>"}},
      {"profiling instrument line",
       scString,
       "\n",
       EndStr,
       "\r",
       0,
       false,
       "\n1500.12\t10.5\r\n1500.3\t10.6\r",
       {"1500.12\t10.5", "1500.3\t10.6"}},
      {"reply with prompt", scAnyData, "", EndStr, "\r\n>", 0, true, "OK\r\n>", {"OK\r\n>"}},
      // Only a size of 0 is refused; one below 1 is reached by every byte.
      {"size below one", scAnyData, "", EndSize, "", -1, true, "ab", {"a", "b"}},
  };
  for (const auto& C : Cases) {
    PacketRig R;
    TSioDataPacket& P = R.Add(C.Start, C.StartString, C.End, C.EndString, C.Size);
    P.SetIncludeStrings(C.Include);
    R.Open();
    P.SetEnabled(true);
    R.Feed(C.Input);
    EXPECT_EQ(R.GotData(), C.Expected) << C.Name;
    EXPECT_TRUE(P.Enabled()) << C.Name << ": AutoEnable enables again";
  }
}

TEST(DataPacket, InvalidSettingsAreRefusedAndLeaveThePacketOff)
{
  const struct {
    TPacketStartCond Start;
    const char* StartString;
    TPacketEndSet End;
    const char* EndString;
    int32_t Size;
    int32_t Code;
    const char* Text;
  } Cases[] = {
      {scAnyData, "", 0, "", 0, ecNoEndCharCount, "CharCount packets must have an end-condition"},
      {scString, "", EndStr, ">", 0, ecStartStringEmpty, "Start string is empty"},
      {scString, "abc", EndSize, "", 2, ecPacketTooSmall, "Packet size cannot be smaller than start string"},
      {scString, ">", EndStr, "", 0, ecEmptyEndString, "End string is empty"},
      {scAnyData, "", EndSize, "", 0, ecZeroSizePacket, "Packet size cannot be zero"},
  };
  for (const auto& C : Cases) {
    PacketRig R;
    R.Open();
    TSioDataPacket& P = R.Add(C.Start, C.StartString, 0, "", C.Size);
    P.SetEndString(C.EndString);
    P.SetEndCond(C.End);
    try {
      P.SetEnabled(true);
      ADD_FAILURE() << C.Code << " not raised";
    } catch (const EInvalidProperty& E) {
      EXPECT_EQ(E.ErrorCode(), C.Code);
      EXPECT_EQ(E.Message(), QString::fromLatin1(C.Text));
    }
    EXPECT_FALSE(P.Enabled());
    EXPECT_EQ(P.PacketMode(), dpIdle);
  }
  // On a closed port the packet is only marked enabled: the settings are
  // checked when it starts to match, as the port opens. The error is shown
  // then, and the packet is off; the port opens all the same.
  for (const auto& C : Cases) {
    PacketRig R;
    TSioDataPacket& P = R.Add(C.Start, C.StartString, 0, "", C.Size);
    P.SetEndString(C.EndString);
    P.SetEndCond(C.End);
    EXPECT_NO_THROW(P.SetEnabled(true)) << C.Code;
    EXPECT_TRUE(P.Enabled()) << C.Code;
    EXPECT_EQ(P.PacketMode(), dpIdle);
    ShownMessages().clear();
    R.Open();
    EXPECT_TRUE(R.Port.Open()) << C.Code;
    EXPECT_EQ(ShownMessages(), std::vector<String>{QString::fromLatin1(C.Text)}) << C.Code;
    EXPECT_FALSE(P.Enabled()) << C.Code;
    EXPECT_EQ(P.PacketMode(), dpIdle);
  }
}

TEST(DataPacket, FirstToCompleteItsStartTakesTheCapture)
{
  PacketRig R;
  TSioDataPacket& A = R.Add(scString, "#A", EndStr, ";");
  TSioDataPacket& B = R.Add(scString, "#B", EndStr, ";");
  A.SetIncludeStrings(false);
  B.SetIncludeStrings(false);
  R.Open();
  A.SetEnabled(true);
  B.SetEnabled(true);
  // B's start completes first; A's start inside B's data is not seen, and the
  // delivery removes everything up to its end.
  R.Feed("#B1#A2;3;#A4;");
  ASSERT_EQ(R.Got.size(), size_t(2));
  EXPECT_EQ(R.Got[0], (Delivery{&B, "1#A2"}));
  EXPECT_EQ(R.Got[1], (Delivery{&A, "4"}));
}

TEST(DataPacket, AnyDataPacketWaitsWhileAnotherCollects)
{
  PacketRig R;
  TSioDataPacket& S = R.Add(scString, "[", EndStr, "]");
  TSioDataPacket& Any = R.Add(scAnyData, "", EndStr, ">");
  R.Open();
  S.SetEnabled(true);
  Any.SetEnabled(true);
  EXPECT_EQ(Any.PacketMode(), dpCollecting);
  R.Feed("ab>");
  ASSERT_EQ(R.Got.size(), size_t(1));
  EXPECT_EQ(R.Got[0], (Delivery{&Any, "ab>"}));
}

TEST(DataPacket, UnclaimedBytesAreNotKept)
{
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "$$", EndStr, "\r");
  R.Open();
  P.SetEnabled(true);
  R.Feed("noise without a start");
  EXPECT_EQ(R.Manager()->BytesHeld(), 0);
  // An idle port holds no memory, neither after bytes nobody claimed nor
  // after a delivery.
  EXPECT_EQ(R.Manager()->BufferAllocated(), 0);
  R.Feed("tail $");
  EXPECT_EQ(R.Manager()->BytesHeld(), 6) << "a start begun keeps its bytes";
  EXPECT_GE(R.Manager()->BufferAllocated(), 6);
  R.Feed("$x\r");
  ASSERT_EQ(R.Got.size(), size_t(1));
  EXPECT_EQ(R.Got[0].Data, AnsiString("$$x\r"));
  EXPECT_EQ(R.Manager()->BytesHeld(), 0);
  EXPECT_EQ(R.Manager()->BufferAllocated(), 0);
}

TEST(DataPacket, BothEventsFireOnePacketFirst)
{
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  std::vector<AnsiString> Order;
  P.OnPacket = [&](TObject*, const void* Data, int32_t Size) {
    Order.push_back("packet:" + AnsiString(static_cast<const char*>(Data), Size));
  };
  P.OnStringPacket = [&](TObject*, const AnsiString& Data) {
    Order.push_back("string:" + Data);
    AnsiString Collected;
    P.GetCollectedString(Collected);
    EXPECT_EQ(Collected, Data);
  };
  R.Open();
  P.SetEnabled(true);
  R.Feed("<42>");
  EXPECT_EQ(Order, (std::vector<AnsiString>{"packet:<42>", "string:<42>"}));
  AnsiString Outside = "x";
  P.GetCollectedString(Outside);
  EXPECT_TRUE(Outside.isEmpty()) << "the data is gone once the event returned";
}

TEST(DataPacket, TimeOutEndsACollectionButNotAWaitForTheStart)
{
  TFixedClock Clock(55000);
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  P.SetTimeOut(3);
  AnsiString Left;
  P.OnTimeout = [&](TObject* Sender) {
    R.TimedOut.push_back(Sender);
    P.GetCollectedString(Left);
  };
  R.Open();
  P.SetEnabled(true);
  Clock.Advance(55 * 10);
  R.RunTimers();
  EXPECT_TRUE(R.TimedOut.empty()) << "waiting for the start has no time-out";
  R.Feed("<abc");
  Clock.Advance(55 * 3);
  R.RunTimers();
  EXPECT_TRUE(R.TimedOut.empty());
  Clock.Advance(55);
  R.RunTimers();
  ASSERT_EQ(R.TimedOut.size(), size_t(1));
  EXPECT_EQ(Left, AnsiString("<abc"));
  EXPECT_FALSE(P.Enabled()) << "a time-out does not re-enable, AutoEnable or not";
  EXPECT_EQ(R.Manager()->BytesHeld(), 0) << "flushed on time-out";
  R.Feed("def>");
  EXPECT_TRUE(R.Got.empty());
}

TEST(DataPacket, TimeOutWithoutFlushKeepsTheBytesButOffersThemNoMore)
{
  TFixedClock Clock(55000);
  PacketRig R;
  TSioDataPacket& P = R.Add(scAnyData, "", EndStr, ">");
  P.SetTimeOut(1);
  P.SetFlushOnTimeout(false);
  R.Open();
  P.SetEnabled(true);
  R.Feed("abc");
  Clock.Advance(110);
  R.RunTimers();
  ASSERT_EQ(R.TimedOut.size(), size_t(1));
  EXPECT_EQ(R.Manager()->BytesHeld(), 3);
  P.SetEnabled(true);
  R.Feed("d>");
  ASSERT_EQ(R.Got.size(), size_t(1));
  EXPECT_EQ(R.Got[0].Data, AnsiString("d>"));
}

TEST(DataPacket, TimeOutZeroNeverTimesOut)
{
  TFixedClock Clock(55000);
  PacketRig R;
  TSioDataPacket& P = R.Add(scAnyData, "", EndStr, ">");
  P.SetTimeOut(0);
  R.Open();
  P.SetEnabled(true);
  R.Feed("abc");
  Clock.Advance(55u * 100000);
  R.RunTimers();
  EXPECT_TRUE(R.TimedOut.empty());
  EXPECT_EQ(R.Fake->TimerWaitMs(), INFINITE) << "nothing to wake up for";
}

TEST(DataPacket, EnableTimeoutLimitsTheWholeWait)
{
  TFixedClock Clock(55000);
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  P.SetEnableTimeout(2);
  R.Open();
  R.Fake->InitDispatchLogging(0);
  P.SetEnabled(true);
  Clock.Advance(165);
  R.RunTimers();
  ASSERT_EQ(R.TimedOut.size(), size_t(1));
  EXPECT_FALSE(P.Enabled());
  // The packet serves its own timer with a handler of its own, registered
  // with the port's dispatcher for as long as the timer lives.
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const String Name = Dir.filePath(QStringLiteral("p.log"));
  ASSERT_EQ(R.Fake->DumpDispatchLog(Name, false, false), ecOK);
  const AnsiString Log = ReadWholeFile(Name);
  EXPECT_TRUE(Log.contains("TrgHdAlc  Method")) << Log.toStdString();
  EXPECT_TRUE(Log.contains("TrgHdDsp  Method")) << Log.toStdString();
}

TEST(DataPacket, PacketEnabledWhileClosedMatchesOnceThePortOpens)
{
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  P.SetEnabled(true);
  EXPECT_TRUE(P.Enabled());
  EXPECT_EQ(P.PacketMode(), dpIdle);
  R.Open();
  EXPECT_EQ(P.PacketMode(), dpWaitStart);
  R.Feed("<1>");
  EXPECT_EQ(R.Got.size(), size_t(1));
  R.Port.SetOpen(false);
  EXPECT_TRUE(P.Enabled()) << "closing keeps Enabled";
  EXPECT_EQ(P.PacketMode(), dpIdle);
  R.Open();
  R.Feed("<2>");
  ASSERT_EQ(R.Got.size(), size_t(2));
  EXPECT_EQ(R.Got[1].Data, AnsiString("<2>"));
}

TEST(DataPacket, HandlersMayChangePacketsDuringTheirEvent)
{
  PacketRig R;
  TSioDataPacket& First = R.Add(scString, "1:", EndStr, ";");
  TSioDataPacket& Second = R.Add(scString, "2:", EndStr, ";");
  First.SetAutoEnable(false);
  First.OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    R.Got.push_back({Sender, Data});
    Second.SetEnabled(true); // takes effect when the event is over
    Second.SetEndString("!");
  };
  R.Open();
  First.SetEnabled(true);
  R.Feed("1:a;2:b;2:c!");
  ASSERT_EQ(R.Got.size(), size_t(2));
  EXPECT_EQ(R.Got[1], (Delivery{&Second, "2:b;2:c!"}));
  EXPECT_FALSE(First.Enabled());
}

// An enable inside an event waits for the event's end, and so does the
// check of its settings: the handler goes on, and at the end the error is
// shown and the packet is off.
TEST(DataPacket, AnEnableInsideAnEventIsCheckedWhenTheEventEnds)
{
  PacketRig R;
  TSioDataPacket& First = R.Add(scString, "1:", EndStr, ";");
  TSioDataPacket& Second = R.Add(scString, "", EndStr, ";"); // no start string
  First.SetAutoEnable(false);
  bool OnInHandler = false;
  First.OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    R.Got.push_back({Sender, Data});
    Second.SetEnabled(true);
    OnInHandler = Second.Enabled();
  };
  R.Open();
  First.SetEnabled(true);
  ShownMessages().clear();
  R.Feed("1:a;");
  ASSERT_EQ(R.Got.size(), size_t(1));
  EXPECT_TRUE(OnInHandler);
  EXPECT_EQ(ShownMessages(), std::vector<String>{QStringLiteral("Start string is empty")});
  EXPECT_FALSE(Second.Enabled());
  EXPECT_EQ(Second.PacketMode(), dpIdle);
}

TEST(DataPacket, AFailingHandlerStillCompletesTheDelivery)
{
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  P.OnStringPacket = [](TObject*, const AnsiString&) { throw Exception(QStringLiteral("handler failed")); };
  R.Open();
  P.SetEnabled(true);
  R.Feed("<a>");
  EXPECT_EQ(R.Manager()->BytesHeld(), 0);
  EXPECT_TRUE(P.Enabled());
  int Count = 0;
  P.OnStringPacket = [&](TObject*, const AnsiString&) { ++Count; };
  R.Feed("<b>");
  EXPECT_EQ(Count, 1);
}

TEST(DataPacket, PacketsShareOneManagerPerPortAndMoveBetweenPorts)
{
  PacketRig R1, R2;
  TSioDataPacket& A = R1.Add(scString, "<", EndStr, ">");
  TSioDataPacket& B = R1.Add(scString, "[", EndStr, "]");
  EXPECT_EQ(A.InternalManager(), B.InternalManager());
  EXPECT_EQ(A.InternalManager()->PacketCount(), 2);
  A.SetComPort(&R2.Port);
  EXPECT_EQ(A.InternalManager(), R2.Manager());
  EXPECT_EQ(B.InternalManager()->PacketCount(), 1);
  R2.Open();
  A.SetEnabled(true);
  R2.Feed("<moved>");
  ASSERT_EQ(R1.Got.size(), size_t(1)) << "the event goes where the packet was set up";
  EXPECT_EQ(R1.Got[0].Data, AnsiString("<moved>"));
}

// A packet taken off its port by its own event handler still belongs to the
// manager until the event is over; one moved to another port belongs to the
// new one at once, and one freed right after leaves nothing behind.
TEST(DataPacket, APacketTakenOffItsPortInItsEventKeepsItsManagerUntilTheEnd)
{
  enum class TThen { Stay, Move, Free };
  for (const TThen Then : {TThen::Stay, TThen::Move, TThen::Free}) {
    SCOPED_TRACE(static_cast<int>(Then));
    PacketRig R, Other;
    R.Add(scString, "[", EndStr, "]");
    TSioDataPacket* P = &R.Add(scString, "<", EndStr, ">");
    TSioDataPacketManager* const Mgr = R.Manager();
    TSioDataPacketManager* During = nullptr;
    P->OnStringPacket = [&](TObject*, const AnsiString&) {
      P->SetComPort(Then == TThen::Move ? &Other.Port : nullptr);
      During = P->InternalManager();
      if (Then == TThen::Free) {
        R.Packets.back().reset();
        P = nullptr;
      }
    };
    R.Open();
    P->SetEnabled(true);
    R.Feed("<a>");
    EXPECT_EQ(During, Then == TThen::Move ? Other.Manager() : Mgr);
    if (P) {
      EXPECT_EQ(P->InternalManager(), Then == TThen::Move ? Other.Manager() : nullptr);
    }
    EXPECT_EQ(Mgr->PacketCount(), 1);
    EXPECT_FALSE(Mgr->InEvent());
    // The manager goes on with the packet it has left.
    R.Packets.front()->SetEnabled(true);
    R.Feed("[b]");
    ASSERT_FALSE(R.Got.empty());
    EXPECT_EQ(R.Got.back().Data, AnsiString("[b]"));
  }
}

TEST(DataPacket, RunawayCollectionIsBounded)
{
  PacketRig R;
  TSioDataPacket& P = R.Add(scAnyData, "", EndStr, "\x01\x02");
  P.SetTimeOut(0);
  R.Open();
  P.SetEnabled(true);
  const AnsiString Block(4096, 'x');
  for (int I = 0; I < 80; ++I)
    R.Feed(Block);
  EXPECT_LE(R.Manager()->BytesHeld(), TSioDataPacketManager::MaxHeldBytes);
  EXPECT_EQ(R.TimedOut.size(), size_t(1));
}

// Lines that come while a delivery waits for the main thread are held for
// it, up to a limit; what must go beyond it is counted in the port's
// InputLost, to the byte, and what is delivered afterwards is whole.
TEST(DataPacket, HeldBytesDroppedForWantOfRoomAreCountedToTheByte)
{
  PacketRig R;
  TBacklog B;
  // Lines of 3 to 8 bytes, so that the cut falls anywhere in one.
  ASSERT_TRUE(FeedBacklog(R, 120000, 0, B));
  EXPECT_LE(B.Held, TSioDataPacketManager::MaxHeldBytes);
  const int64_t Fed = B.Fed;
  int64_t Delivered = 0;
  int32_t Last = 0;
  for (const AnsiString& D : R.GotData()) {
    ASSERT_TRUE(D.startsWith('<') && D.endsWith('>')) << D.toStdString();
    const int32_t N = D.mid(1, D.size() - 2).toInt();
    ASSERT_GT(N, Last) << D.toStdString();
    Last = N;
    Delivered += D.size();
  }
  EXPECT_GT(R.Port.InputLost(), 0);
  EXPECT_EQ(R.Port.InputLost(), Fed - Delivered);
  EXPECT_EQ(R.Manager()->BytesHeld(), 0);
}

// A backlog that built up while a delivery waited for the main thread is
// worked off line by line. Taking each line off its front must not move the
// rest of it down again: that costs the square of the backlog, seconds of
// the main thread for a few hundred kilobytes of short lines.
TEST(DataPacket, BacklogIsWorkedOffWithoutMovingItPerLine)
{
  PacketRig R;
  TBacklog B;
  // Held whole: the backlog stays below the limit beyond which bytes go.
  ASSERT_TRUE(FeedBacklog(R, 0, TSioDataPacketManager::MaxHeldBytes - 16 * 1024, B));
  EXPECT_GT(B.Held, TSioDataPacketManager::MaxHeldBytes / 2);
  const int64_t Fed = B.Fed;
  ASSERT_EQ(R.Got.size(), size_t(B.Lines));
  EXPECT_EQ(R.Got.back().Data, "<" + AnsiString::number(B.Lines) + ">");
  EXPECT_EQ(R.Port.InputLost(), 0);
  // Making room in place moves no more than has been taken off the front
  // since; growing 8192 bytes at a time moves what is held at each step, at
  // most MaxHeldBytes (plus the front already taken) for each of those
  // steps. Moving the rest down per line would cost the lines times the
  // backlog: gigabytes.
  const int64_t Steps = 2 * TSioDataPacketManager::MaxHeldBytes / 8192 + 1;
  EXPECT_LE(R.Manager()->BytesMoved(), 2 * Fed + Steps * 2 * TSioDataPacketManager::MaxHeldBytes);
}

// The buffer grows 8192 bytes at a time, whenever the bytes held with those
// just announced reach its size: it is the smallest multiple of 8192 above
// the bytes held while nothing has been taken off it.
TEST(DataPacket, TheBufferGrows8192BytesAtATime)
{
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "$", EndStr, "\r");
  R.Open();
  P.SetEnabled(true);
  const struct {
    int32_t Fed; // bytes after those before
    int32_t Held;
    int32_t Allocated;
  } Cases[] = {{1, 1, 8192},         {5, 6, 8192},         {8186, 8192, 16384},
               {8192, 16384, 24576}, {3616, 20000, 24576}, {4576, 24576, 32768}};
  for (const auto& C : Cases) {
    if (C.Held == 1)
      R.Feed("$");
    for (int32_t Left = C.Held == 1 ? 0 : C.Fed; Left > 0; Left -= 4096)
      R.Feed(AnsiString(std::min(Left, 4096), 'x'));
    ASSERT_EQ(R.Manager()->BytesHeld(), C.Held);
    EXPECT_EQ(R.Manager()->BufferAllocated(), C.Allocated) << C.Held;
  }
}

TEST(DataPacket, BytesHeldForAStartNeverCompletedAreCountedWhenDropped)
{
  PacketRig R;
  R.Add(scString, "AB", EndStr, ">");
  R.Open();
  R.Packets.front()->SetEnabled(true);
  // Every "A" may begin the start string: everything is held.
  const AnsiString Block(4000, 'A');
  for (int I = 0; I < 80; ++I)
    R.Feed(Block);
  EXPECT_GT(R.Port.InputLost(), 0);
  EXPECT_EQ(R.Port.InputLost() + R.Manager()->BytesHeld(), 80 * 4000);
}

TEST(DataPacket, StepsAreWrittenToThePortsDispatchLog)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  PacketRig R;
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  R.Open();
  // The log is written out when the port closes; never into the working folder.
  R.Port.SetLogName(Dir.filePath(QStringLiteral("port.log")));
  R.Port.SetLogging(tlOn);
  P.SetEnabled(true);
  R.Feed("x<ab>");
  ASSERT_EQ(R.Got.size(), size_t(1));
  const String Name = Dir.filePath(QStringLiteral("p.log"));
  ASSERT_EQ(R.Fake->DumpDispatchLog(Name, false, false), ecOK);
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  std::vector<AnsiString> Steps;
  for (const QByteArray& Line : F.readAll().split('\n'))
    if (Line.mid(10, 8) == "Packet  ")
      Steps.push_back(Line.mid(20).trimmed());
  const char* const Enabled[] = {"Enable        00000000  Packet:Packet1", "StartStr      00000000  <",
                                 "Waiting       00000000  Packet:Packet1", "EndStr        00000000  >"};
  std::vector<AnsiString> Expected(std::begin(Enabled), std::end(Enabled));
  Expected.insert(Expected.end(), {"Collecting    00000000  Packet:Packet1", "Idle          00000000  Packet:Packet1",
                                   "Disable       00000000  Packet:Packet1", "StringPacket  00000000  <ab>"});
  // AutoEnable: enabled afresh when the event is over.
  Expected.insert(Expected.end(), std::begin(Enabled), std::end(Enabled));
  EXPECT_EQ(Steps, Expected);
}

// A dialogue flushes the port's input before it sends a command: whatever a
// packet collected before the flush must not become part of the reply.
TEST(DataPacket, FlushDropsWhatThePacketCollected)
{
  const struct {
    const char* Name;
    TPacketStartCond Start;
    const char* StartString;
    TPacketEndSet End;
    const char* EndString;
    int32_t Size;
    AnsiString Before, After;
    std::vector<AnsiString> Expected;
  } Cases[] = {
      {"half a reply collected", scString, "<", EndStr, ">", 0, "<stale", "tail><fresh>", {"<fresh>"}},
      {"start string half seen", scString, "$$", EndStr, "\r", 0, "$", "$x\r$$y\r", {"$$y\r"}},
      {"any data collected", scAnyData, "", EndStr, "\r\n>", 0, "stale", "OK\r\n>", {"OK\r\n>"}},
      {"bytes counted", scString, "#", EndSize, "", 4, "#ab", "cd#efg", {"#efg"}},
  };
  for (const auto& C : Cases) {
    PacketRig R;
    TSioDataPacket& P = R.Add(C.Start, C.StartString, C.End, C.EndString, C.Size);
    R.Open();
    P.SetEnabled(true);
    R.Feed(C.Before);
    R.Port.FlushInBuffer();
    EXPECT_EQ(R.Manager()->BytesHeld(), 0) << C.Name;
    EXPECT_TRUE(P.Enabled()) << C.Name << ": the packet goes on waiting";
    R.Feed(C.After);
    EXPECT_EQ(R.GotData(), C.Expected) << C.Name;
  }
}

TEST(DataPacket, FlushReleasesTheCaptureOfAStaleReply)
{
  PacketRig R;
  TSioDataPacket& Reply = R.Add(scString, "<", EndStr, ">");
  TSioDataPacket& Other = R.Add(scString, "[", EndStr, "]");
  R.Open();
  Reply.SetEnabled(true);
  Other.SetEnabled(true);
  R.Feed("<stale");
  ASSERT_EQ(Reply.PacketMode(), dpCollecting);
  R.Port.FlushInBuffer();
  EXPECT_EQ(Reply.PacketMode(), dpWaitStart);
  R.Feed("[b]<a>");
  EXPECT_EQ(R.Got, (std::vector<Delivery>{{&Other, "[b]"}, {&Reply, "<a>"}}));
}

// A handler that flushes the port also drops the bytes that came in the same
// block after its packet's end.
TEST(DataPacket, FlushFromAHandlerDropsTheRestOfTheBlock)
{
  PacketRig R;
  TSioDataPacket& First = R.Add(scString, "<", EndStr, ">");
  TSioDataPacket& Second = R.Add(scString, "[", EndStr, "]");
  First.OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    R.Got.push_back({Sender, Data});
    R.Port.FlushInBuffer();
  };
  R.Open();
  First.SetEnabled(true);
  Second.SetEnabled(true);
  R.Feed("<a>[old]");
  EXPECT_EQ(R.Got, (std::vector<Delivery>{{&First, "<a>"}}));
  EXPECT_EQ(R.Manager()->BytesHeld(), 0);
  R.Feed("[new]<b>");
  EXPECT_EQ(R.Got, (std::vector<Delivery>{{&First, "<a>"}, {&Second, "[new]"}, {&First, "<b>"}}));
}

// The dispatch thread hands a packet's events to the main thread and goes on
// without waiting for them; the bytes that come meanwhile are matched only
// when the event has ended, with the packets as its handler left them.
TEST(DataPacket, TheDispatchThreadDoesNotWaitForTheEvents)
{
  PacketRig R;
  TSioDataPacket& Command = R.Add(scString, "<", EndStr, ">");
  TSioDataPacket& Reply = R.Add(scString, "[", EndStr, "]");
  Command.OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    R.Got.push_back({Sender, Data});
    Reply.SetEnabled(true);
  };
  R.Open();
  Command.SetEnabled(true);
  {
    DispatchStep First([&] { R.Feed("<a>"); });
    ASSERT_TRUE(First.EndedWithoutTheMainThread());
    DispatchStep Second([&] { R.Feed("[b]"); });
    ASSERT_TRUE(Second.EndedWithoutTheMainThread());
    EXPECT_TRUE(R.Got.empty()) << "nothing runs before the main thread handles its messages";
    EXPECT_TRUE(R.Manager()->InEvent());
    ASSERT_TRUE(First.Finish());
    ASSERT_TRUE(Second.Finish());
  }
  EXPECT_EQ(R.Got, (std::vector<Delivery>{{&Command, "<a>"}, {&Reply, "[b]"}}));
  EXPECT_FALSE(R.Manager()->InEvent());
  EXPECT_EQ(R.Manager()->BytesHeld(), 0);
}

// A delivery or time-out whose events wait for the main thread when the main
// thread disables the packet or flushes the port: the events are dropped,
// and the packet is left as that call says.
TEST(DataPacket, EventsWaitingForTheMainThreadAndWhatOvertakesThem)
{
  enum class Then { Nothing, Disable, DisableEnable, Flush, FlushEnable };
  const struct {
    const char* Name;
    bool TimeOut; // else a delivery
    bool AutoEnable;
    Then Act;
    bool EnabledAfter;
    std::vector<AnsiString> Expected; // after "<2>" followed
  } Cases[] = {
      {"delivery left alone", false, true, Then::Nothing, true, {"<1>", "<2>"}},
      {"delivery, disabled", false, true, Then::Disable, false, {}},
      {"delivery, disabled and enabled", false, false, Then::DisableEnable, true, {"<2>"}},
      {"delivery, flushed", false, false, Then::Flush, true, {"<2>"}},
      {"delivery, flushed and enabled", false, false, Then::FlushEnable, true, {"<2>"}},
      {"time-out left alone", true, true, Then::Nothing, false, {"time-out"}},
      {"time-out, disabled", true, true, Then::Disable, false, {}},
      {"time-out, flushed", true, false, Then::Flush, true, {"<2>"}},
  };
  for (const auto& C : Cases) {
    TFixedClock Clock(55000);
    PacketRig R;
    TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
    P.SetTimeOut(1);
    P.SetAutoEnable(C.AutoEnable);
    R.Open();
    P.SetEnabled(true);
    {
      if (C.TimeOut) {
        R.Feed("<1");
        Clock.Advance(110);
      }
      DispatchStep Step([&] {
        if (C.TimeOut)
          R.RunTimers();
        else
          R.Feed("<1>");
      });
      ASSERT_TRUE(WaitForHandOver()) << C.Name;
      switch (C.Act) {
      case Then::Nothing:
        break;
      case Then::Disable:
        P.SetEnabled(false);
        break;
      case Then::DisableEnable:
        P.SetEnabled(false);
        P.SetEnabled(true);
        break;
      case Then::Flush:
        R.Port.FlushInBuffer();
        break;
      case Then::FlushEnable:
        R.Port.FlushInBuffer();
        P.SetEnabled(true);
        break;
      }
      ASSERT_TRUE(Step.Finish()) << C.Name;
    }
    EXPECT_EQ(P.Enabled(), C.EnabledAfter) << C.Name;
    R.Feed("<2>");
    std::vector<AnsiString> Events = R.GotData();
    Events.insert(Events.end(), R.TimedOut.size(), "time-out");
    EXPECT_EQ(Events, C.Expected) << C.Name;
  }
}

// A packet follows the ports around it: a port that joins the packet's owner
// while the packet has none becomes its port (a packet that has one keeps
// it), and a port that goes leaves the packet without one.
TEST(DataPacket, APacketTakesAPortThatJoinsItsOwnerAndLetsGoOfOneThatGoes)
{
  TComponent Form(nullptr);
  auto* Packet = new TSioDataPacket(&Form);
  ASSERT_EQ(Packet->ComPort(), nullptr);
  auto* First = new TSioComPort(&Form);
  EXPECT_EQ(Packet->ComPort(), First);
  EXPECT_NE(Packet->InternalManager(), nullptr);
  auto* Second = new TSioComPort(&Form);
  EXPECT_EQ(Packet->ComPort(), First) << "the packet has a port already";
  delete First;
  EXPECT_EQ(Packet->ComPort(), nullptr);
  EXPECT_EQ(Packet->InternalManager(), nullptr);
  delete Second;
  delete Packet;
  while (PumpOneMessage(true) != 0) {
  }
}

// A packet enabled while it is being loaded waits for the end of loading:
// Loaded starts the match, on a port that is open by then.
TEST(DataPacket, AnEnableDuringLoadingWaitsForLoaded)
{
  PacketRig R;
  R.Open();
  TSioDataPacket& P = R.Add(scString, "<", EndStr, ">");
  P.IncludeState(csLoading);
  P.SetEnabled(true);
  EXPECT_TRUE(P.Enabled());
  EXPECT_EQ(P.PacketMode(), dpIdle) << "no matching while loading";
  R.Feed("<early>");
  EXPECT_TRUE(R.Got.empty());
  P.Loaded();
  EXPECT_EQ(P.PacketMode(), dpWaitStart);
  R.Feed("<late>");
  EXPECT_EQ(R.GotData(), std::vector<AnsiString>{"<late>"});
}
