#pragma once
// The instrument dialogues against the instrument simulator: real ports and
// data packets on a pseudo-terminal, and a host that records what the
// dialogues showed. No real serial device is ever opened: every COM port is
// mapped to nothing unless a test maps it to the simulator.
//
// Time is a manual clock (TTestTime) that moves only in the dialogues'
// pauses and in the tests' own waits, a tick at a time, and only once
// everything that can happen without time passing has happened: the
// simulators have answered, the ports have taken in and handed on what came,
// the main thread has handled it. The program's tick, packet time-outs and
// watchdog intervals are used as they are, since no real time passes; what a
// test sees does not depend on the machine's speed or load.
#include "app/core/tests/CoreFixture.h"
#include "app/core/tests/PortTestSupport.h"

#include "app/instruments/CommandEngine.h"
#include "app/instruments/InstrumentDialogues.h"
#include "app/core/KirvoStrings.h"
#include "app/core/SetupScreen.h"
#include "platform/Timer.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"
#include "sim/InstrumentSimulator.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

// The program's times: they cost no real time on the manual clock.
constexpr int32_t TestTickMs = 55;
constexpr int32_t TestPacketTimeOut = 91; // ticks
constexpr uint32_t TestTimer2Ms = 15000;
constexpr uint32_t TestTimer3Ms = 10000;
constexpr uint32_t TestTimer4Ms = 3600000; // 240000 in the program; the tests fire it by hand

class TManualClock;

// The tests' time: a manual clock, installed for the life of the object, and
// the simulators it paces. One at a time.
class TTestTime {
public:
  explicit TTestTime(uint32_t StartMs = 0);
  ~TTestTime();
  TTestTime(const TTestTime&) = delete;
  TTestTime& operator=(const TTestTime&) = delete;
  // The one that exists, or nullptr.
  static TTestTime* Current();

  TManualClock& Clock() { return *FClock; }
  // Paces S by the clock (before S starts); Forget before S goes.
  void Pace(sim::InstrumentSimulator& S);
  void Forget(const sim::InstrumentSimulator& S);
  // Lets everything happen that can without time passing: until, in one
  // round, no simulator had anything to do (Step), every port settled
  // (TSioBaseDispatcher::Settled) and the main thread found nothing handed
  // to it. A real-time guard of a minute fails the test loudly instead of
  // hanging; it never decides an outcome.
  void Settle();
  // One tick of Ms, after a Settle (or another Tick): the clock moved on
  // and every port woken to look at its timers, settled (the simulators'
  // reply delays and samples, the packets' time-outs), then the timers due
  // fired, and their effects settled.
  void Tick(uint32_t Ms);
  // Ticks of TickMs until Done holds (looked at after each settled tick),
  // at most MaxTicks; whether it held.
  bool PassUntil(const std::function<bool()>& Done, int32_t MaxTicks = 200, uint32_t TickMs = TestTickMs);

private:
  // Waits until every port settled, serving the main thread's synchronised
  // calls meanwhile (those count as work); false when the guard ran out.
  bool WaitPorts(bool& Worked);
  bool InTime();

  std::unique_ptr<TManualClock> FClock;
  std::vector<sim::InstrumentSimulator*> FSims;
  std::chrono::steady_clock::time_point FGuard;
  bool FStuck = false;
};

// The clock both the logger and the simulator read: 8 December 2026,
// 19:30:35.000.
inline QDateTime TestWallClock() { return QDateTime(QDate(2026, 12, 8), QTime(19, 30, 35)); }
inline TDateTime TestNow() { return EncodeDateTime(2026, 12, 8, 19, 30, 35, 0); }

// The set-up screen as far as the dialogues see it: what they wrote into
// it, for the tests to read back. Edits, panels and rows outside the
// screen's are refused as the screen refuses them.
class TRecordingSetupScreen : public ISetupScreen {
public:
  String Name() const override { return QStringLiteral("MDISetup"); }
  int32_t ScreenNumber() const override { return FScreenNumber; }
  void SetScreenNumber(int32_t Value) override { FScreenNumber = Value; }
  int32_t Top() const override { return 0; }
  int32_t Left() const override { return 0; }
  int32_t Height() const override { return 0; }
  int32_t Width() const override { return 0; }
  void DataUpdate() override {}
  void Close() override {}

  void SetQvNumEditValue(int32_t Edit, double Value) override;
  void SetQvNumEdit8Text(const String&) override {}
  void SetPanelCaption(int32_t Panel, const String& Caption) override;
  void SetComboBox1Text(const String&) override {}
  void SetComboBox2Text(const String&) override {}
  void SetRadioGroup1ItemIndex(int32_t Index) override { FRadioGroup1ItemIndex = Index; }
  void SetStatusCell(int32_t Row, const String& Text) override;

  // The last text of the Status cell of Row, of Panel (1..3); empty when
  // none was written.
  String StatusCell(int32_t Row) const;
  String PanelCaption(int32_t Panel) const;
  // The altimeter choice last written, -1 before any.
  int32_t RadioGroup1ItemIndex() const { return FRadioGroup1ItemIndex; }

private:
  int32_t FScreenNumber = 0;
  int32_t FRadioGroup1ItemIndex = -1;
  std::array<String, SetupRowCount> FStatusTexts;
  std::array<String, 3> FPanelCaptions;
};

// The main window as far as the dialogues see it.
class TTestDialogueHost : public IDialogueHost {
public:
  explicit TTestDialogueHost(std::unique_ptr<TCoreData> Core);
  ~TTestDialogueHost() override;

  TCoreData& Core() override { return *FCore; }
  TSioComPort* SioComPort(int32_t N) override;
  TSioDataPacket* SioDataPacket(int32_t N) override;
  TSioComPort* QuorndeckPort() override { return FQuorndeckPort; }
  TTimer* Timer(int32_t N) override;
  AnsiString& CommandString() override { return FCommandString; }
  void SetRowState(int32_t Row, int32_t CommandMode, int32_t Busy, int32_t RunMode) override;
  void SetInstrumentClock(const TInstrumentClock& Clock) override;
  void SetRtcDateTime(TDateTime Value) override { RtcDateTimes.push_back(Value); }
  void SetStatusText(int32_t Panel, const String& Text) override;
  std::vector<ISetupScreen*> SetupScreens() override { return {Screen.get()}; }
  void WriteIniFile() override { ++IniWrites; }
  void SetWaitCursor(bool Wait) override { CursorDepth += Wait ? 1 : -1; }
  void ShowMessage(const String& Text) override { Messages.push_back(Text); }
  void ProcessMessages() override;
  void Delay(int32_t Ticks) override;

  TSioComPort* FQuorndeckPort = nullptr;
  AnsiString FCommandString;
  std::vector<String> Panel0;
  std::vector<String> Panel1;
  std::array<std::array<int32_t, 3>, SetupRowCount> Rows{};
  bool ClockSet = false;
  TInstrumentClock Clock;
  // Every rtc_date_time the clock's write phase set, in order.
  std::vector<TDateTime> RtcDateTimes;
  int32_t IniWrites = 0;
  int32_t CursorDepth = 0;
  std::vector<String> Messages;
  std::unique_ptr<TRecordingSetupScreen> Screen;
  // Called at the start of every pause: tests act in the middle of a
  // dialogue from here.
  std::function<void(int32_t Ticks)> OnDelay;
  // Every pause, in ticks, in order.
  std::vector<int32_t> Pauses;
  int32_t PausesOf(int32_t Ticks) const
  {
    return static_cast<int32_t>(std::count(Pauses.begin(), Pauses.end(), Ticks));
  }

private:
  std::unique_ptr<TCoreData> FCore;
  std::unique_ptr<TComponent> FRoot;
  std::array<TSioComPort*, 20> FPorts{};
  std::array<TSioDataPacket*, 18> FPackets{};
  std::array<TTimer*, 5> FTimers{};
};

// Whether Bytes is Unit repeated 1 to Max times (the number of tries shows
// in the pauses).
bool RepeatsOf(const AnsiString& Bytes, const AnsiString& Unit, int32_t Max);

// Ticks ticks of TickMs on the tests' time (a TTestTime must exist).
void PumpTicks(int32_t Ticks, int32_t TickMs = TestTickMs);
// Stops every data packet and lets deliveries under way finish (settled on
// the tests' time), so the packets can be freed.
void QuietPackets(const std::function<TSioDataPacket*(int32_t N)>& Packet);

// Bytes received with runs of the same break string squeezed to one.
AnsiString SqueezeBreaks(const AnsiString& Bytes, const AnsiString& Break);

// A core with slots of the given numbers fitted; Edit changes the slot
// table before it is built.
std::unique_ptr<TCoreData> MakeDialogueCore(const std::vector<int32_t>& Fitted,
                                            const std::function<void(Array2D&)>& Edit = {});

class TDialogueTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Ends the host, the dialogues and the simulators (between the cases of
  // a table).
  void Reset();

  // A host on Core, its dialogues connected, the timers bound.
  void MakeHost(std::unique_ptr<TCoreData> Core);
  // A simulator of Kind on COM Port, in Mode, not streaming unless Running.
  sim::InstrumentSimulator& StartSim(sim::InstrumentKind Kind, int32_t Port, sim::LineMode Mode, bool Running);

  TCoreData& Core() { return Host->Core(); }
  // Ticks until Done holds, at most MaxTicks (see TTestTime::PassUntil).
  bool PassUntil(const std::function<bool()>& Done, int32_t MaxTicks = 200) { return Time->PassUntil(Done, MaxTicks); }
  const String& LastStatus() const { return Host->Panel0.back(); }
  std::array<int32_t, 3> Row(int32_t R) const { return Host->Rows[static_cast<size_t>(R)]; }
  // Whether Texts appear in panel 0 in this order (others between them).
  ::testing::AssertionResult ShownInOrder(std::initializer_list<const char*> Texts) const;

  std::unique_ptr<TTestDialogueHost> Host;
  std::unique_ptr<TInstrumentDialogues> Dialogues;
  std::vector<std::unique_ptr<sim::InstrumentSimulator>> Sims;
  std::unique_ptr<TClockScope> Clock;
  std::unique_ptr<TTestTime> Time;
};
