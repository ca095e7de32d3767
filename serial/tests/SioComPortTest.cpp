// The port component, on pseudo-terminals and on the scripted device.
#include "serial/SioComPort.h"

#include "FakeDispatcher.h"
#include "PortTestSupport.h"
#include "platform/Messages.h"
#include "platform/PtyPair.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "serial/SioDataPacket.h"
#include "serial/SioErrors.h"
#include "serial/SioExceptions.h"
#include "serial/SioWin32Dispatcher.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr uint16_t TestCom = 221;

class PtyPort : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pty.IsOpen());
    ShownMessages().clear();
    Port.SetComNumber(TestCom);
    Port.SetPromptForPort(false);
    Port.SetAutoOpen(false);
    Port.OnPortOpen = [this](TObject*) { Events.push_back("open"); };
    Port.OnPortClose = [this](TObject*) { Events.push_back("close"); };
  }

  PtyPair Pty;
  ScopedEnv Env{"FATHOMIX_COM221", Pty.SlavePath()};
  std::vector<std::string> Events; // outlives the port, which closes as it goes
  TSioComPort Port{nullptr};
};

// Binds Packet to Port to deliver the profiling instrument's lines,
// "\n...\r", without their start and end strings.
void MatchProfilingLines(TSioDataPacket& Packet, TSioComPort& Port)
{
  Packet.SetComPort(&Port);
  Packet.SetStartString("\n");
  Packet.SetEndString("\r");
  Packet.SetEndCond(EndBit(ecString));
  Packet.SetIncludeStrings(false);
}

// Opens Port with Packet matching the profiling lines into Lines.
void CollectProfilingLines(TSioDataPacket& Packet, TSioComPort& Port, std::vector<AnsiString>& Lines)
{
  MatchProfilingLines(Packet, Port);
  Packet.OnStringPacket = [&Lines](TObject*, const AnsiString& Data) { Lines.push_back(Data); };
  Port.SetOpen(true);
  Packet.SetEnabled(true);
}

template <class E>
int32_t RaisedCode(const std::function<void()>& F)
{
  try {
    F();
  } catch (const E& Ex) {
    return Ex.ErrorCode();
  }
  return 0;
}

} // namespace

TEST_F(PtyPort, OpensSendsAndCloses)
{
  Port.SetOpen(true);
  ASSERT_TRUE(Port.Open());
  EXPECT_EQ(Port.PortStateValue(), psOpen);
  Port.PutString("#001\r\n");
  Port.PutString(QStringLiteral("caf\u00e9"));
  EXPECT_EQ(Pty.ReadMaster(10, WaitLimitMs), AnsiString("#001\r\ncaf\xe9"));
  Port.FlushOutBuffer();
  Port.SetOpen(false);
  EXPECT_FALSE(Port.Open());
  EXPECT_EQ(Port.PortStateValue(), psClosed);
  EXPECT_EQ(Events, (std::vector<std::string>{"open", "close"}));
  EXPECT_EQ(ShownMessages(), std::vector<String>());
}

TEST_F(PtyPort, OpeningWithoutANumberOrADevice)
{
  TSioComPort NoNumber(nullptr);
  NoNumber.SetPromptForPort(false);
  EXPECT_EQ(RaisedCode<ENoPortSelected>([&] { NoNumber.SetOpen(true); }), ecNoPortSelected);
  EXPECT_FALSE(NoNumber.Open());
  EXPECT_EQ(NoNumber.ActiveDispatcher(), nullptr);

  ScopedEnv Nowhere("FATHOMIX_COM222", QStringLiteral("/nonexistent/tty"));
  TSioComPort Missing(nullptr);
  Missing.SetComNumber(222);
  Missing.SetPromptForPort(false);
  try {
    Missing.SetOpen(true);
    ADD_FAILURE() << "opened a missing device";
  } catch (const EBadId& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("ie_BadId - Specified comport doesn't exist"));
  }
  EXPECT_FALSE(Missing.Open());

  Port.SetOpen(true);
  TSioComPort Other(nullptr);
  Other.SetComNumber(TestCom);
  Other.SetPromptForPort(false);
  try {
    Other.SetOpen(true);
    ADD_FAILURE() << "opened a port in use";
  } catch (const EAlreadyOpen& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("ie_Open - device already open"));
  }
}

TEST_F(PtyPort, ClosedPortCallsFailOrReadDefaults)
{
  Port.SetOutSize(1000);
  EXPECT_EQ(Port.InBuffFree(), 8192);
  EXPECT_EQ(Port.OutBuffFree(), 1000);
  EXPECT_EQ(Port.InBuffUsed(), 0);
  EXPECT_FALSE(Port.CTS());
  EXPECT_EQ(RaisedCode<ECommNotOpen>([&] { Port.PutString("x"); }), ecCommNotOpen);
  Port.SetAutoOpen(true);
  Port.PutString("auto");
  EXPECT_TRUE(Port.Open()) << "AutoOpen opens on first use";
  EXPECT_EQ(Pty.ReadMaster(4, WaitLimitMs), AnsiString("auto"));
}

TEST_F(PtyPort, BaudIsStoredWhileClosedAndAppliedWhenOpen)
{
  Port.SetBaud(4800);
  EXPECT_EQ(Port.ActiveDispatcher(), nullptr);
  Port.SetOpen(true);
  int32_t Baud = 0;
  uint16_t Parity;
  TDatabits Bits;
  TStopbits Stop;
  Port.ActiveDispatcher()->GetLine(Baud, Parity, Bits, Stop);
  EXPECT_EQ(Baud, 4800);
  Port.SetBaud(9600);
  Port.ActiveDispatcher()->GetLine(Baud, Parity, Bits, Stop);
  EXPECT_EQ(Baud, 9600);
  Port.SetParity(pEven);
  Port.SetDataBits(7);
  Port.ActiveDispatcher()->GetLine(Baud, Parity, Bits, Stop);
  EXPECT_EQ(Parity, pEven);
  EXPECT_EQ(Bits, 7);
}

TEST_F(PtyPort, RefusedFlowControlRaisesAndTheSettingStays)
{
  Port.SetOpen(true);
  // Minus the system error 87 is a run-time I/O error with the system's text.
  try {
    Port.SetHWFlowOptions(HWFlowBit(hwfUseDTR));
    ADD_FAILURE() << "DTR handshake was accepted";
  } catch (const EInOutError& E) {
    EXPECT_EQ(E.ErrorCode, 87);
    EXPECT_EQ(E.Message(), QStringLiteral("The parameter is incorrect."));
  }
  Port.SetHWFlowOptions(HWFlowBit(hwfUseRTS) | HWFlowBit(hwfRequireCTS));
  EXPECT_EQ(Port.FlowState(), fcOn);
}

TEST_F(PtyPort, TriggerEventsRunOnTheMainThread)
{
  AnsiString Got;
  std::vector<uint16_t> DataHandles;
  Port.SetOnTriggerAvail([&](TObject* CP, uint16_t Count) {
    EXPECT_EQ(CP, &Port);
    EXPECT_TRUE(IsMainThread());
    AnsiString Bytes(Count, '\0');
    Port.GetBlock(Bytes.data(), Count);
    Got += Bytes;
  });
  Port.SetOnTriggerData([&](TObject*, uint16_t Handle) { DataHandles.push_back(Handle); });
  Port.SetOpen(true);
  const uint16_t End = Port.AddDataTrigger("END", true);
  ASSERT_TRUE(Pty.WriteMaster("abc end"));
  ASSERT_TRUE(PumpUntil([&] { return Got == "abc end" && !DataHandles.empty(); }));
  EXPECT_EQ(DataHandles, std::vector<uint16_t>{End});

  // Triggers live on across a close and the next open.
  Port.SetOpen(false);
  Port.SetOpen(true);
  DataHandles.clear();
  Got.clear();
  ASSERT_TRUE(Pty.WriteMaster("END"));
  ASSERT_TRUE(PumpUntil([&] { return !DataHandles.empty(); }));
  EXPECT_EQ(DataHandles, std::vector<uint16_t>{End});
}

TEST_F(PtyPort, TriggersBroughtBackAtAnOpenMatchTheBytesThatCameFirst)
{
  // The instrument sends while the port is closed; at the next open its
  // threads read those bytes at once, while the port is still bringing back
  // its triggers. The string must be matched all the same, every time.
  std::vector<uint16_t> DataHandles;
  Port.SetOnTriggerData([&](TObject*, uint16_t Handle) { DataHandles.push_back(Handle); });
  Port.SetOpen(true);
  const uint16_t End = Port.AddDataTrigger("END", true);
  for (size_t Round = 1; Round <= 20; ++Round) {
    Port.SetOpen(false);
    ASSERT_TRUE(Pty.WriteMaster("x END"));
    Port.SetOpen(true);
    ASSERT_TRUE(PumpUntil([&] { return DataHandles.size() >= Round; })) << "round " << Round;
    EXPECT_EQ(DataHandles, std::vector<uint16_t>(Round, End));
  }
}

TEST_F(PtyPort, TimerTriggerEvent)
{
  std::vector<uint16_t> Fired;
  Port.SetOnTriggerTimer([&](TObject*, uint16_t Handle) { Fired.push_back(Handle); });
  Port.SetOpen(true);
  const uint16_t T = Port.AddTimerTrigger();
  Port.SetTimerTrigger(T, 1, true);
  ASSERT_TRUE(PumpUntil([&] { return !Fired.empty(); }));
  EXPECT_EQ(Fired, std::vector<uint16_t>{T});
}

TEST_F(PtyPort, OutputSentStatusTrigger)
{
  int32_t Sent = 0;
  Port.SetOnTriggerOutSent([&](TObject*) { ++Sent; });
  Port.SetOpen(true);
  const uint16_t S = Port.AddStatusTrigger(StatusOutSent);
  Port.SetStatusTrigger(S, 0, true);
  Port.PutString("x");
  ASSERT_TRUE(PumpUntil([&] { return Sent == 1; }));
}

TEST_F(PtyPort, CloseFromItsOwnHandlerAndOpenAgainAtOnce)
{
  int32_t Calls = 0;
  TSioBaseDispatcher* First = nullptr;
  Port.SetOnTriggerAvail([&](TObject*, uint16_t) {
    ++Calls;
    Port.SetOpen(false); // inside the dispatcher's notification
    EXPECT_FALSE(Port.Open());
    Port.SetOpen(true); // waits for the close to complete
  });
  Port.SetOpen(true);
  First = Port.ActiveDispatcher();
  ASSERT_TRUE(Pty.WriteMaster("x"));
  ASSERT_TRUE(PumpUntil([&] { return Calls == 1 && Port.Open(); }));
  EXPECT_EQ(Events, (std::vector<std::string>{"open", "close", "open"}));
  EXPECT_EQ(Port.PortStateValue(), psOpen);
  EXPECT_NE(Port.ActiveDispatcher(), nullptr);
  Port.PutString("again");
  EXPECT_EQ(Pty.ReadMaster(5, WaitLimitMs), AnsiString("again"));
  (void)First;
}

TEST_F(PtyPort, AVanishedDeviceClosesThePortAndTellsTheUser)
{
  // What a user of the port hears as it closes: why, when the device went.
  std::vector<String> Why;
  Port.OnPortClose = [&](TObject*) {
    Events.push_back("close");
    Why.push_back(Port.DeviceLost());
  };
  Port.SetOpen(true);
  Port.SetOpen(false);
  Port.SetOpen(true);
  auto* D = dynamic_cast<TSioWin32Dispatcher*>(Port.ActiveDispatcher());
  ASSERT_NE(D, nullptr);
  Pty.CloseMaster();
  // Before the main thread has heard of it, bytes sent on the dead port are
  // refused, never taken and lost.
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitLimitMs);
  while (!D->Failed() && std::chrono::steady_clock::now() < Until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(D->Failed());
  EXPECT_THROW(Port.PutString("lost?"), ESIOException);
  ASSERT_TRUE(PumpUntil([&] { return !Port.Open() && Port.PortStateValue() == psClosed; }));
  EXPECT_EQ(Events, (std::vector<std::string>{"open", "close", "open", "close"}));
  ASSERT_TRUE(PumpUntil([] { return !ShownMessages().empty(); }));
  // The error is shown in the library's words; the reason the port keeps
  // for its users names the port.
  EXPECT_EQ(ShownMessages(), std::vector<String>{QStringLiteral("Device read error")});
  EXPECT_EQ(Why, (std::vector<String>{String(), QStringLiteral("COM221: Device read error")}))
      << "a close asked for has no reason";
  EXPECT_EQ(Port.DeviceLost(), QStringLiteral("COM221: Device read error"));
  EXPECT_EQ(Port.ActiveDispatcher(), nullptr);
}

TEST_F(PtyPort, AFailingTriggerHandlerOfAPortOnAnotherThreadIsReported)
{
  // A port opened by a worker thread runs its trigger events on that
  // thread; what its handler raises must reach the user as on the main
  // thread, not vanish.
  std::atomic<bool> Ran{false};
  std::thread Worker([&] {
    TSioComPort Own(nullptr);
    Own.SetComNumber(TestCom);
    Own.SetPromptForPort(false);
    Own.SetAutoOpen(false);
    Own.SetOnTriggerAvail([&](TObject*, uint16_t Count) {
      AnsiString Bytes(Count, '\0');
      Own.GetBlock(Bytes.data(), Count);
      Ran = true;
      throw EInvalidOperation(QStringLiteral("handler failed on its worker"));
    });
    Own.SetOpen(true);
    ASSERT_TRUE(Pty.WriteMaster("x"));
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitLimitMs);
    while (!Ran && std::chrono::steady_clock::now() < Until)
      if (PumpOneMessage() == 0)
        WaitMessageOrTimeout(5);
    Own.SetOpen(false);
  });
  Worker.join();
  ASSERT_TRUE(Ran);
  ASSERT_TRUE(PumpUntil([] { return !ShownMessages().empty(); }));
  EXPECT_EQ(ShownMessages(), std::vector<String>{QStringLiteral("handler failed on its worker")});
}

TEST_F(PtyPort, ChangingTheNumberOfAnOpenPortReopensIt)
{
  PtyPair Second;
  ScopedEnv Env2("FATHOMIX_COM223", Second.SlavePath());
  Port.SetOpen(true);
  const uint16_t T = Port.AddDataTrigger("!", false);
  std::vector<uint16_t> Seen;
  Port.SetOnTriggerData([&](TObject*, uint16_t H) { Seen.push_back(H); });
  Port.SetComNumber(223);
  EXPECT_TRUE(Port.Open());
  ASSERT_TRUE(Second.WriteMaster("!"));
  ASSERT_TRUE(PumpUntil([&] { return !Seen.empty(); }));
  EXPECT_EQ(Seen, std::vector<uint16_t>{T});
  Port.SetOpen(false); // before its device goes with the test
}

// A packet bound to the port times out on the new device as on the old one:
// the triggers carried across the reopen do not take away the timer its
// manager set up when the port opened again.
TEST_F(PtyPort, ChangingTheNumberKeepsThePacketsTimeOut)
{
  PtyPair Second;
  ScopedEnv Env2("FATHOMIX_COM223", Second.SlavePath());
  TSioDataPacket Packet(nullptr);
  Packet.SetComPort(&Port);
  Packet.SetStartString("<");
  Packet.SetEndString(">");
  Packet.SetEndCond(EndBit(ecString));
  Packet.SetTimeOut(2);
  int32_t TimedOut = 0;
  Packet.OnTimeout = [&](TObject*) { ++TimedOut; };
  Port.SetOpen(true);
  // A trigger of the port's own user, carried across with the others.
  const uint16_t UserTrigger = Port.AddDataTrigger("!", false);
  std::vector<uint16_t> Seen;
  Port.SetOnTriggerData([&](TObject*, uint16_t H) { Seen.push_back(H); });
  Packet.SetEnabled(true);
  Port.SetComNumber(223);
  ASSERT_TRUE(Port.Open());
  ASSERT_TRUE(Second.WriteMaster("!<no end"));
  EXPECT_TRUE(PumpUntil([&] { return TimedOut == 1; }));
  EXPECT_EQ(Seen, std::vector<uint16_t>{UserTrigger});
  EXPECT_EQ(ShownMessages(), std::vector<String>());
  Port.SetOpen(false);
}

// A port made a copy of another takes over its users, the packets' manager
// among them; opening and closing the copy must leave the packets of the
// port they belong to matching.
TEST_F(PtyPort, ClosingACopyOfThePortLeavesThePortsPacketsMatching)
{
  PtyPair Second;
  ScopedEnv Env2("FATHOMIX_COM223", Second.SlavePath());
  TSioDataPacket Packet(nullptr);
  std::vector<AnsiString> Lines;
  CollectProfilingLines(Packet, Port, Lines);
  TSioComPort Copy(nullptr);
  Copy.Assign(&Port);
  Copy.SetComNumber(223);
  Copy.SetOpen(true);
  ASSERT_TRUE(Copy.Open());
  Copy.SetOpen(false);
  ASSERT_TRUE(Pty.WriteMaster("\n1500.1\r"));
  EXPECT_TRUE(PumpUntil([&] { return !Lines.empty(); }));
  EXPECT_EQ(Lines, std::vector<AnsiString>{"1500.1"});
  EXPECT_TRUE(Packet.Enabled());
  // The manager goes with its last packet; the copy still lists it and
  // opens and closes without reaching it.
  const int32_t Managers = PacketManagerList->Count();
  Packet.SetComPort(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return PacketManagerList->Count() == Managers - 1; }));
  Copy.SetOpen(true);
  Copy.SetOpen(false);
  EXPECT_EQ(ShownMessages(), std::vector<String>());
  Port.SetOpen(false);
}

TEST_F(PtyPort, ChangingTheNumberKeepsTheLogFromTheNewDevicesFirstMoment)
{
  // The log is switched back on before the port opens on its new device, so
  // it holds what the open itself did: the port's window taking the
  // device's notifications.
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  PtyPair Second;
  ScopedEnv Env2("FATHOMIX_COM223", Second.SlavePath());
  Port.SetLogName(Dir.filePath(QStringLiteral("port.log")));
  Port.SetOpen(true);
  Port.SetLogging(tlOn);
  Port.SetComNumber(223);
  ASSERT_TRUE(Port.Open());
  EXPECT_EQ(Port.Logging(), tlOn);
  Port.SetLogging(tlDump);
  const AnsiString Log = ReadWholeFile(Port.LogName());
  EXPECT_TRUE(Log.contains("TrgHdAlc  Window")) << Log.toStdString();
  Port.SetOpen(false);
}

TEST_F(PtyPort, ProfilingInstrumentLineArrivesAsOneStringPacket)
{
  TSioDataPacket Packet(nullptr);
  MatchProfilingLines(Packet, Port);
  Packet.SetTimeOut(91);
  std::vector<AnsiString> Lines;
  Packet.OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    EXPECT_EQ(Sender, &Packet);
    EXPECT_TRUE(IsMainThread());
    Lines.push_back(Data);
  };
  Port.SetOpen(true);
  Packet.SetEnabled(true);
  const AnsiString Line = "1500.123\t10.25\t8.456\t12.5\t42.123";
  ASSERT_TRUE(Pty.WriteMaster("\n" + Line + "\r"));
  ASSERT_TRUE(PumpUntil([&] { return !Lines.empty(); }));
  EXPECT_EQ(Lines, std::vector<AnsiString>{Line});
  // Split across writes, it is still one packet.
  ASSERT_TRUE(Pty.WriteMaster("\n15"));
  ASSERT_TRUE(Pty.WriteMaster("01.5\t"));
  ASSERT_TRUE(Pty.WriteMaster("9\r"));
  ASSERT_TRUE(PumpUntil([&] { return Lines.size() == 2; }));
  EXPECT_EQ(Lines.back(), AnsiString("1501.5\t9"));
}

TEST_F(PtyPort, ClosingFromAPacketEventCompletes)
{
  TSioDataPacket Packet(nullptr);
  Packet.SetComPort(&Port);
  Packet.SetStartCond(scAnyData);
  Packet.SetEndString(">");
  Packet.SetEndCond(EndBit(ecString));
  bool Delivered = false;
  Packet.OnStringPacket = [&](TObject*, const AnsiString&) {
    Delivered = true;
    Port.SetOpen(false);
  };
  Port.SetOpen(true);
  Packet.SetEnabled(true);
  ASSERT_TRUE(Pty.WriteMaster("reply>"));
  ASSERT_TRUE(PumpUntil([&] { return Delivered && Port.PortStateValue() == psClosed; }));
  EXPECT_TRUE(Packet.Enabled());
  EXPECT_EQ(Packet.PacketMode(), dpIdle);
  EXPECT_EQ(ShownMessages(), std::vector<String>());
}

// The dispatch thread switches a matched packet off and on again while the
// main thread may ask whether it is on, with nothing else between them.
TEST_F(PtyPort, APacketReadsOffWhileItsEventWaitsForTheMainThreadAndOnOnceItRan)
{
  TSioDataPacket Packet(nullptr);
  std::vector<AnsiString> Lines;
  CollectProfilingLines(Packet, Port, Lines);
  ASSERT_TRUE(Pty.WriteMaster("\n1500.5\t9\r"));
  // No message is handled here, so the event cannot have run yet.
  const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool SeenOff = false;
  while (!SeenOff && std::chrono::steady_clock::now() < Until) {
    SeenOff = !Packet.Enabled();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(SeenOff);
  EXPECT_TRUE(Lines.empty());
  ASSERT_TRUE(PumpUntil([&] { return !Lines.empty(); }));
  EXPECT_EQ(Lines, std::vector<AnsiString>{"1500.5\t9"});
  EXPECT_TRUE(PumpUntil([&] { return Packet.Enabled(); })) << "AutoEnable switches it on again";
}

TEST_F(PtyPort, WaitForStringReportsOnlyItsOwnPacket)
{
  TSioDataPacket Packet(nullptr);
  Packet.SetComPort(&Port);
  Packet.SetStartString("<");
  Packet.SetEndString(">");
  Packet.SetEndCond(EndBit(ecString));
  Packet.SetEnableTimeout(9); // each wait ends after half a second
  Port.SetOpen(true);
  Packet.SetEnabled(true);
  ASSERT_TRUE(Pty.WriteMaster("<first>"));
  AnsiString Data;
  EXPECT_TRUE(Packet.WaitForString(Data));
  EXPECT_EQ(Data, AnsiString("<first>"));
  // Nothing more arrives: the second wait must not report the first packet.
  Data = "unchanged";
  EXPECT_FALSE(Packet.WaitForString(Data));
  EXPECT_EQ(Data, AnsiString("unchanged"));
}

TEST_F(PtyPort, PacketsCanBeChangedWhileBytesFlow)
{
  TSioDataPacket Packet(nullptr);
  std::vector<AnsiString> Lines;
  CollectProfilingLines(Packet, Port, Lines);
  std::atomic<bool> Done{false};
  std::thread Far([&] {
    for (int I = 0; I < 400; ++I)
      Pty.WriteMaster("\nline " + QByteArray::number(I) + "\r");
    Done = true;
  });
  // The main thread rebinds the matcher while the dispatch thread matches.
  for (int I = 0; !Done.load() || I < 50; ++I) {
    Packet.SetEnabled(I % 3 != 0);
    Packet.SetEndString(I % 2 ? "\r" : "\r");
    Packet.SetStartString("\n");
    PumpUntil([] { return false; }, 1);
  }
  Far.join();
  Packet.SetEnabled(true);
  ASSERT_TRUE(Pty.WriteMaster("\nlast\r"));
  ASSERT_TRUE(PumpUntil([&] { return !Lines.empty() && Lines.back() == "last"; }));
  for (const AnsiString& L : Lines)
    EXPECT_TRUE(L.startsWith("line ") || L == "last") << L.constData();
}

TEST(ComPortSettings, FlowThresholdsFollowTheInputSize)
{
  TSioComPort P(nullptr);
  P.SetHWFlowOptions(HWFlowBit(hwfUseRTS));
  EXPECT_EQ(P.BufferFull(), 3686);
  EXPECT_EQ(P.BufferResume(), 409);
  TSioComPort Q(nullptr);
  Q.SetSWFlowOptions(swfBoth);
  EXPECT_EQ(Q.BufferFull(), 3072);
  EXPECT_EQ(Q.BufferResume(), 1024);
  // Above the input size a threshold is cut, and with flow control on it is
  // brought back within the input size.
  Q.SetBufferFull(5000);
  EXPECT_EQ(Q.BufferFull(), 3072);
  Q.SetBufferResume(4600);
  EXPECT_EQ(Q.BufferResume(), 307);
  TSioComPort NoFlow(nullptr);
  NoFlow.SetBufferFull(5000);
  EXPECT_EQ(NoFlow.BufferFull(), 4500) << "without flow control only cut to 90 per cent";
}

TEST(ComPortSettings, RS485TakesRTSAwayFromFlowControl)
{
  TSioComPort P(nullptr);
  P.SetHWFlowOptions(HWFlowBit(hwfUseRTS) | HWFlowBit(hwfRequireCTS) | HWFlowBit(hwfUseDTR));
  P.SetRS485Mode(true);
  EXPECT_EQ(P.HWFlowOptions(), HWFlowBit(hwfUseDTR));
  EXPECT_FALSE(P.RTS());
  P.SetHWFlowOptions(HWFlowBit(hwfUseRTS));
  EXPECT_FALSE(P.RS485Mode());
}

// On an open port the flow options that take RTS or CTS end RS485 operation
// in the dispatcher too, not only in the property: a dispatcher left in
// RS485 mode keeps driving the transmitter with RTS by itself.
TEST(ComPortSettings, FlowControlOnRTSEndsRS485InTheOpenPortsDispatcher)
{
  const struct {
    const char* Name;
    THWFlowOptionSet Options;
    bool RS485After;
  } Cases[] = {
      {"use RTS", HWFlowBit(hwfUseRTS), false},
      {"require CTS", HWFlowBit(hwfRequireCTS), false},
      {"use DTR", HWFlowBit(hwfUseDTR), true},
  };
  for (const auto& C : Cases) {
    TSioComPort P(nullptr);
    TFakeDispatcher* Fake = nullptr;
    UseFakeDispatcher(P, Fake);
    P.SetOpen(true);
    ASSERT_TRUE(P.Open()) << C.Name;
    P.SetRS485Mode(true);
    ASSERT_TRUE(Fake->RS485ModeValue()) << C.Name;
    P.SetHWFlowOptions(C.Options);
    EXPECT_EQ(P.RS485Mode(), C.RS485After) << C.Name;
    EXPECT_EQ(Fake->RS485ModeValue(), C.RS485After) << C.Name;
    P.SetOpen(false);
  }
}

TEST(ComPortSettings, DefaultsAndAssign)
{
  TSioComPort P(nullptr);
  EXPECT_EQ(P.Baud(), 19200);
  EXPECT_EQ(P.DataBits(), 8);
  EXPECT_EQ(P.StopBits(), 1);
  EXPECT_EQ(P.Parity(), pNone);
  EXPECT_EQ(P.InSize(), 4096);
  EXPECT_EQ(P.OutSize(), 4096);
  EXPECT_TRUE(P.DTR());
  EXPECT_TRUE(P.RTS());
  EXPECT_TRUE(P.AutoOpen());
  EXPECT_TRUE(P.PromptForPort());
  EXPECT_EQ(P.TapiMode(), TTapiMode::tmAuto);
  EXPECT_EQ(P.TriggerLength(), 1);
  EXPECT_TRUE(P.UseMSRShadow());
  P.SetUseMSRShadow(false);
  EXPECT_TRUE(P.UseMSRShadow());
  P.SetComNumber(7);
  P.SetBaud(9600);
  P.SetParity(pOdd);
  TSioComPort Q(nullptr);
  Q.Assign(&P);
  EXPECT_EQ(Q.ComNumber(), 7);
  EXPECT_EQ(Q.Baud(), 9600);
  EXPECT_EQ(Q.Parity(), pOdd);
  EXPECT_FALSE(Q.Open());
}

// Assign takes over what the source holds: every setting of its list, its
// users, the triggers of an open source (back at this port's next open),
// five of the trigger events and the open and close events; the other
// events stay this port's own, and the copy is not open.
TEST(ComPortSettings, AssignCopiesTheListedSettingsUsersAndTriggers)
{
  std::vector<uint32_t> Seen;
  TMessageWindow User([&](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
    Seen.push_back(Msg);
    return 0;
  });
  // The trace and log are written to their files when the ports close.
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const String TraceFile = Dir.filePath(QStringLiteral("a.trc"));
  const String LogFile = Dir.filePath(QStringLiteral("b.log"));
  TSioComPort Src(nullptr);
  TFakeDispatcher* SrcFake = nullptr;
  UseFakeDispatcher(Src, SrcFake);
  Src.SetComNumber(9);
  Src.SetBaud(4800);
  Src.SetParity(pEven);
  Src.SetDataBits(7);
  Src.SetStopBits(2);
  Src.SetInSize(2048);
  Src.SetOutSize(1024);
  Src.SetThreadBoost(TApThreadBoost::tbPlusOne);
  Src.SetDTR(false);
  Src.SetHWFlowOptions(HWFlowBit(hwfUseDTR));
  Src.SetSWFlowOptions(swfReceive);
  Src.SetBufferFull(1500);
  Src.SetBufferResume(300);
  Src.SetRS485Mode(true);
  Src.SetXOnChar('A');
  Src.SetXOffChar('B');
  Src.SetTraceSize(500);
  Src.SetTraceName(TraceFile);
  Src.SetTraceHex(false);
  Src.SetTraceAllHex(true);
  Src.SetTracing(tlOn);
  Src.SetLogSize(600);
  Src.SetLogName(LogFile);
  Src.SetLogHex(false);
  Src.SetLogAllHex(true);
  Src.SetLogging(tlOn);
  Src.SetTriggerLength(3);
  Src.SetTapiMode(TTapiMode::tmOff);
  const auto Handle = [](TObject*, uint16_t) {};
  Src.SetOnTrigger([](TObject*, uint16_t, uint16_t, uint16_t) {});
  Src.SetOnTriggerAvail(Handle);
  Src.SetOnTriggerData(Handle);
  Src.SetOnTriggerStatus(Handle);
  Src.SetOnTriggerTimer(Handle);
  Src.SetOnTriggerLineError([](TObject*, uint16_t, bool) {});
  Src.SetOnTriggerModemStatus([](TObject*) {});
  Src.SetOnTriggerOutSent([](TObject*) {});
  Src.OnWaitChar = [](TObject*, char) {};
  Src.OnPortOpen = [](TObject*) {};
  Src.OnPortClose = [](TObject*) {};
  Src.RegisterUserEx(User.Handle());
  Src.SetOpen(true);
  ASSERT_TRUE(Src.Open());
  const uint16_t Trig = Src.AddDataTrigger("xyz", false);

  TSioComPort Q(nullptr);
  TFakeDispatcher* QFake = nullptr;
  UseFakeDispatcher(Q, QFake);
  Q.Assign(&Src);
  const struct {
    const char* Name;
    int64_t Got, Want;
  } Fields[] = {
      {"ComNumber", Q.ComNumber(), 9},
      {"Baud", Q.Baud(), 4800},
      {"Parity", Q.Parity(), pEven},
      {"DataBits", Q.DataBits(), 7},
      {"StopBits", Q.StopBits(), 2},
      {"InSize", Q.InSize(), 2048},
      {"OutSize", Q.OutSize(), 1024},
      {"AutoOpen", Q.AutoOpen(), false},
      {"PromptForPort", Q.PromptForPort(), false},
      {"RS485Mode", Q.RS485Mode(), true},
      {"ThreadBoost", Q.ThreadBoost(), TApThreadBoost::tbPlusOne},
      {"DTR", Q.DTR(), false},
      {"RTS", Q.RTS(), false},
      {"BufferFull", Q.BufferFull(), 1500},
      {"BufferResume", Q.BufferResume(), 300},
      {"HWFlowOptions", Q.HWFlowOptions(), HWFlowBit(hwfUseDTR)},
      {"SWFlowOptions", Q.SWFlowOptions(), swfReceive},
      {"XOnChar", Q.XOnChar(), 'A'},
      {"XOffChar", Q.XOffChar(), 'B'},
      {"Tracing", Q.Tracing(), tlOn},
      {"TraceSize", Q.TraceSize(), 500},
      {"TraceHex", Q.TraceHex(), false},
      {"TraceAllHex", Q.TraceAllHex(), true},
      {"Logging", Q.Logging(), tlOn},
      {"LogSize", Q.LogSize(), 600},
      {"LogHex", Q.LogHex(), false},
      {"LogAllHex", Q.LogAllHex(), true},
      {"TriggerLength", Q.TriggerLength(), 3},
      {"TapiMode", Q.TapiMode(), TTapiMode::tmOff},
      {"Open", Q.Open(), false},
      {"OnTrigger", bool(Q.OnTrigger()), true},
      {"OnTriggerAvail", bool(Q.OnTriggerAvail()), true},
      {"OnTriggerData", bool(Q.OnTriggerData()), true},
      {"OnTriggerStatus", bool(Q.OnTriggerStatus()), true},
      {"OnTriggerTimer", bool(Q.OnTriggerTimer()), true},
      {"OnPortOpen", bool(Q.OnPortOpen), true},
      {"OnPortClose", bool(Q.OnPortClose), true},
      {"OnTriggerLineError", bool(Q.OnTriggerLineError()), false},
      {"OnTriggerModemStatus", bool(Q.OnTriggerModemStatus()), false},
      {"OnTriggerOutSent", bool(Q.OnTriggerOutSent()), false},
      {"OnWaitChar", bool(Q.OnWaitChar), false},
  };
  for (const auto& F : Fields)
    EXPECT_EQ(F.Got, F.Want) << F.Name;
  EXPECT_EQ(Q.TraceName(), TraceFile);
  EXPECT_EQ(Q.LogName(), LogFile);

  Src.SetOpen(false);
  Seen.clear();
  Q.SetOpen(true);
  ASSERT_TRUE(Q.Open());
  EXPECT_EQ(Seen, std::vector<uint32_t>{PortOpenMsg}) << "the source's user is told of this port's open";
  TTriggerType Kind = ttNone;
  void* Found = nullptr;
  EXPECT_EQ(Q.ActiveDispatcher()->FindTriggerFromHandle(Trig, false, Kind, Found), ecOK)
      << "the open source's trigger comes back at this port's open";
  EXPECT_EQ(Kind, ttData);
  Q.SetOpen(false);
}

// A copy is closed, and a closed port holds its trace and log only on or
// off: a source's paused trace is copied off, so that switching the copy's
// trace on once it is open records one.
TEST(ComPortSettings, AssignTakesAPausedTraceAsOff)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const struct {
    TTraceLogState Held, Copied;
  } Cases[] = {{tlOff, tlOff}, {tlOn, tlOn}, {tlPause, tlOff}};
  for (const auto& C : Cases) {
    TSioComPort Src(nullptr);
    TFakeDispatcher* Fake = nullptr;
    UseFakeDispatcher(Src, Fake);
    Src.SetTraceName(Dir.filePath(QStringLiteral("s.trc")));
    Src.SetLogName(Dir.filePath(QStringLiteral("s.log")));
    Src.SetComNumber(9);
    Src.SetOpen(true);
    ASSERT_TRUE(Src.Open());
    Src.SetTracing(tlOn);
    Src.SetLogging(tlOn);
    Src.SetTracing(C.Held);
    Src.SetLogging(C.Held);
    TSioComPort Q(nullptr);
    TFakeDispatcher* QFake = nullptr;
    UseFakeDispatcher(Q, QFake);
    Q.Assign(&Src);
    Src.SetOpen(false);
    EXPECT_EQ(Q.Tracing(), C.Copied) << int(C.Held);
    EXPECT_EQ(Q.Logging(), C.Copied) << int(C.Held);
    const String Trace = Dir.filePath(QStringLiteral("q%1.trc").arg(int(C.Held)));
    Q.SetTraceName(Trace);
    Q.SetLogName(Dir.filePath(QStringLiteral("q.log")));
    Q.SetOpen(true);
    ASSERT_TRUE(Q.Open());
    Q.SetTracing(tlOn);
    Q.PutString("ab");
    Q.SetOpen(false);
    EXPECT_EQ(ReadWholeFile(Trace), AnsiString("Transmit: \r\nab")) << int(C.Held);
  }
}

TEST(ComPortUsers, NotificationsAndRemoval)
{
  // The users outlive the port, which tells them it closes as it goes.
  std::vector<std::string> Log;
  TMessageWindow Plain([&](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
    Log.push_back("plain " + std::to_string(Msg - PortOpenMsg));
    return 0;
  });
  TMessageWindow Ex([&](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
    Log.push_back("ex " + std::to_string(Msg - PortOpenMsg));
    return 0;
  });
  struct User {
    std::vector<std::string>* Log;
    void Changed(TObject*, bool Opening) { Log->push_back(Opening ? "cb open" : "cb closed"); }
    void ChangedEx(TObject*, TSioCallbackType T) { Log->push_back("cbex " + std::to_string(T)); }
  } U{&Log}, Other{&Log};
  TSioComPort P(nullptr);
  P.SetComNumber(1);
  P.SetPromptForPort(false);
  P.SetAutoOpen(false);
  P.SetCustomDispatcher([](TObject* Owner) { return std::make_unique<TFakeDispatcher>(Owner); });
  P.RegisterUser(Plain.Handle());
  P.RegisterUser(Plain.Handle());
  P.RegisterUserEx(Ex.Handle());
  P.RegisterUserCallback(MethodEvent(&U, &User::Changed));
  P.RegisterUserCallbackEx(MethodEvent(&U, &User::ChangedEx));
  P.OnPortOpen = [&](TObject*) { Log.push_back("OnPortOpen"); };
  P.SetOpen(true);
  P.SetOpen(false);
  // Last registered first; PortOpenMsg + 0, PortClosedMsg + 1, PortClosingMsg + 2.
  EXPECT_EQ(Log, (std::vector<std::string>{"cbex 0", "cb open", "ex 0", "plain 0", "plain 0", "OnPortOpen", "cbex 1",
                                           "ex 2", "cbex 2", "cb closed", "ex 1", "plain 1", "plain 1"}));
  Log.clear();
  P.DeregisterUser(Plain.Handle());
  // A callback is removed by its method, whatever object the method is
  // bound to: Other's method takes U's entries with it.
  P.DeregisterUserCallback(MethodOf(&Other, &User::Changed));
  P.SetOpen(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"cbex 0", "ex 0", "OnPortOpen"}));
  Log.clear();
  P.SetOpen(false);
  P.DeregisterUserCallbackEx(MethodOf(&Other, &User::ChangedEx));
  Log.clear();
  P.SetOpen(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"ex 0", "OnPortOpen"}));
}

TEST(ComPortSearch, FindsTheFirstPortDepthFirst)
{
  TComponent Root(nullptr);
  auto* Holder = new TComponent(&Root);
  auto* Inner = new TSioComPort(Holder);
  auto* Later = new TSioComPort(&Root);
  EXPECT_EQ(SearchComPort(&Root), Inner);
  EXPECT_EQ(SearchComPort(Holder), Inner);
  delete Inner;
  EXPECT_EQ(SearchComPort(&Root), Later);
  EXPECT_EQ(SearchComPort(nullptr), nullptr);
}
