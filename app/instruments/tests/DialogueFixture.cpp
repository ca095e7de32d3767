/*
 * Runs the instrument dialogues on port, packet and timer objects like the main window's, with
 * simulators at the far end of the line. The fixture's StartSim maps a simulator to a COM port,
 * and MakeHost builds the recording host and ties its timers and packets to the dialogues. When a
 * dialogue pauses, the host's Delay goes through PumpTicks to the current TTestTime, which moves
 * the manual clock a tick and then settles simulators, ports and main thread before going on. A
 * test therefore needs its TTestTime alive throughout, and Reset must take the parts down before
 * that object goes.
 */
#include "DialogueFixture.h"

#include "app/core/ModularInstruments.h"
#include "app/core/SampleRoad.h"
#include "platform/ManualClock.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include "serial/SioBaseDispatcher.h"
#include "sim/InstrumentModel.h"

#include <thread>

namespace {

// Set by the constructor and cleared by the destructor of TTestTime. PumpTicks and QuietPackets
// use it without a check, so they may be called only while one exists.
TTestTime* gTestTime = nullptr;

// How long a settle may take in real time before the test is failed as hung.
constexpr auto SettleGuard = std::chrono::seconds(60);

// What differs between the packets; the settings they share are made in the host's constructor.
// TimeOut is in ticks.
struct TPacketForm {
  TPacketStartCond StartCond;
  const char* StartString;
  const char* EndString;
  int32_t TimeOut;
};

// The main window's packets, with the tests' time-outs.
constexpr int32_t T = TestPacketTimeOut;
// Packet N is entry N - 1, so the order of the lines matters. With T at 91 ticks of 55 ms a packet
// waits 5005 ms; packet 9 waits 273 ticks, or 15015 ms.
constexpr TPacketForm PacketForms[18] = {
    {scString, "\n", "\r", T},                        // 1
    {scString, "You", "\r\n>", T},                    // 2
    {scAnyData, "", "\r\n>", T},                      // 3
    {scAnyData, "", "\r\n>", T},                      // 4
    {scAnyData, "", "\r\n>", T},                      // 5
    {scAnyData, "", "\r\n>", T},                      // 6
    {scAnyData, "", "\r\n>", T},                      // 7
    {scAnyData, "", ">", T},                          // 8
    {scAnyData, "", "\r\n>", 3 * T},                  // 9
    {scString, ">", "\r\n", T},                       // 10
    {scString, "", "\r\n", T},                        // 11
    {scAnyData, "", ">", 2 * T},                      // 12
    {scString, "kirvo units fitted\r\n", "\r\n>", T}, // 13
    {scString, "\r\n", "\r\n>", T},                   // 14
    {scString, "\r\n", "\r\n>", T},                   // 15
    {scString, ">", "\r\n", T},                       // 16
    {scString, ">", "\r\n", T},                       // 17
    {scString, ">", "\r\n", T},                       // 18
};

} // namespace

// Only the edit's number is checked; the value is dropped, so a test cannot read it back.
void TRecordingSetupScreen::SetQvNumEditValue(int32_t Edit, double)
{
  if (Edit < 1 || Edit > 7)
    throw ERangeError(QStringLiteral("QvNumEdit%1 is not one of QvNumEdit1..QvNumEdit7").arg(Edit));
}

void TRecordingSetupScreen::SetPanelCaption(int32_t Panel, const String& Caption)
{
  // The check comes before the cast below: panel 0 would otherwise become a huge index. Panel 3 is
  // kept at index 2.
  if (Panel < 1 || Panel > 3)
    throw ERangeError(QStringLiteral("Set-up panel %1 outside 1..3").arg(Panel));
  FPanelCaptions[static_cast<size_t>(Panel - 1)] = Caption;
}

void TRecordingSetupScreen::SetStatusCell(int32_t Row, const String& Text)
{
  if (Row < 0 || Row >= SetupRowCount)
    throw ERangeError(QStringLiteral("Set-up grid row %1 outside 0..%2").arg(Row).arg(SetupRowCount - 1));
  FStatusTexts[static_cast<size_t>(Row)] = Text;
}

// Unlike the setter, reading a row outside the grid does not throw. It gives the same empty text
// as a row never written.
String TRecordingSetupScreen::StatusCell(int32_t Row) const
{
  return Row < 0 || Row >= SetupRowCount ? String() : FStatusTexts[static_cast<size_t>(Row)];
}

String TRecordingSetupScreen::PanelCaption(int32_t Panel) const
{
  return Panel < 1 || Panel > 3 ? String() : FPanelCaptions[static_cast<size_t>(Panel - 1)];
}

// Ports, packets and timers are created with FRoot as owner, and the arrays keep plain pointers to
// them that are good only while FRoot lives. Everything numbered from 1 outside is stored from
// index 0.
TTestDialogueHost::TTestDialogueHost(std::unique_ptr<TCoreData> Core)
    : FCore(std::move(Core)), FRoot(std::make_unique<TComponent>(nullptr))
{
  Screen = std::make_unique<TRecordingSetupScreen>();
  for (int32_t N = 1; N <= 20; ++N) {
    auto* P = new TSioComPort(FRoot.get());
    P->SetComNumber(static_cast<uint16_t>(N));
    P->SetAutoOpen(false);
    P->SetPromptForPort(false);
    P->SetTapiMode(TTapiMode::tmOff);
    FPorts[static_cast<size_t>(N - 1)] = P;
  }
  for (int32_t N = 1; N <= 18; ++N) {
    const TPacketForm& F = PacketForms[N - 1];
    auto* P = new TSioDataPacket(FRoot.get());
    // Every packet starts disabled, so none collects data before a dialogue or a test enables it.
    P->SetEnabled(false);
    P->SetAutoEnable(false);
    P->SetIncludeStrings(false);
    P->SetEndCond(EndBit(ecString));
    P->SetStartCond(F.StartCond);
    P->SetStartString(AnsiString(F.StartString));
    P->SetEndString(AnsiString(F.EndString));
    P->SetTimeOut(F.TimeOut);
    FPackets[static_cast<size_t>(N - 1)] = P;
  }
  const uint32_t Intervals[] = {1000, TestTimer2Ms, TestTimer3Ms, TestTimer4Ms, 1000};
  for (size_t I = 0; I < FTimers.size(); ++I) {
    auto* Tm = new TTimer(FRoot.get());
    Tm->SetEnabled(false);
    Tm->SetInterval(Intervals[I]);
    FTimers[I] = Tm;
  }
}

TTestDialogueHost::~TTestDialogueHost()
{
  // Timers and packets go before the ports they use.
  FRoot.reset();
}

TSioComPort* TTestDialogueHost::SioComPort(int32_t N)
{
  // Numbers outside 1..20 give nullptr instead of reading past the array.
  return N >= 1 && N <= 20 ? FPorts[static_cast<size_t>(N - 1)] : nullptr;
}

TSioDataPacket* TTestDialogueHost::SioDataPacket(int32_t N)
{
  return N >= 1 && N <= 18 ? FPackets[static_cast<size_t>(N - 1)] : nullptr;
}

TTimer* TTestDialogueHost::Timer(int32_t N) { return N >= 1 && N <= 5 ? FTimers[static_cast<size_t>(N - 1)] : nullptr; }

void TTestDialogueHost::SetRowState(int32_t Row, int32_t CommandMode, int32_t Busy, int32_t RunMode)
{
  // at() refuses a bad row by throwing, a negative one too, as the cast makes it huge.
  Rows.at(static_cast<size_t>(Row)) = {CommandMode, Busy, RunMode};
}

void TTestDialogueHost::SetInstrumentClock(const TInstrumentClock& C)
{
  Clock = C;
  ClockSet = true;
}

// Each text is appended, so the whole sequence can be checked and not just the last one. Texts for
// panels other than 0 and 1 are dropped.
void TTestDialogueHost::SetStatusText(int32_t Panel, const String& Text)
{
  if (Panel == 0)
    Panel0.push_back(Text);
  else if (Panel == 1)
    Panel1.push_back(Text);
}

void TTestDialogueHost::ProcessMessages() { Application->ProcessMessages(); }

void TTestDialogueHost::Delay(int32_t Ticks)
{
  // The hook runs before the pause is recorded and before time moves, so PausesOf called from it
  // does not yet count the present pause.
  if (OnDelay)
    OnDelay(Ticks);
  Pauses.push_back(Ticks);
  PumpTicks(Ticks);
}

// ---------------------------------------------------------------------------
// The tests' time

TTestTime::TTestTime(uint32_t StartMs) : FClock(std::make_unique<TManualClock>(StartMs)) { gTestTime = this; }

TTestTime::~TTestTime() { gTestTime = nullptr; }

TTestTime* TTestTime::Current() { return gTestTime; }

void TTestTime::Pace(sim::InstrumentSimulator& S)
{
  // The simulator keeps this plain pointer to the clock, and FSims keeps the simulator's address.
  // Simulators must therefore be stopped and forgotten before this object is destroyed, as Reset
  // does before TearDown frees Time.
  TManualClock* C = FClock.get();
  S.SetPaced([C] { return int64_t(C->Now()); });
  FSims.push_back(&S);
}

void TTestTime::Forget(const sim::InstrumentSimulator& S)
{
  FSims.erase(std::remove(FSims.begin(), FSims.end(), &S), FSims.end());
}

// Measured in real time, since the manual clock stands still while settling. Once the guard has
// run out FStuck stays set, so the failure is reported once and later calls return false at once.
bool TTestTime::InTime()
{
  if (FStuck)
    return false;
  if (std::chrono::steady_clock::now() < FGuard)
    return true;
  FStuck = true;
  ADD_FAILURE() << "the simulators, ports and main thread did not settle within "
                << std::chrono::duration_cast<std::chrono::seconds>(SettleGuard).count() << " s";
  return false;
}

// Worked is only ever raised here, never cleared, so a caller can pass the same flag to several
// waits and learn whether any of them ran a synchronised call.
bool TTestTime::WaitPorts(bool& Worked)
{
  while (!TSioBaseDispatcher::AllSettled()) {
    if (!InTime())
      return false;
    // A dispatch thread may wait for a synchronised call of the main thread.
    if (SynchronizePending())
      Worked = CheckSynchronize() || Worked;
    else
      std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return true;
}

void TTestTime::Settle()
{
  // Failed already: the test runs to its end without waiting again.
  if (FStuck)
    return;
  FGuard = std::chrono::steady_clock::now() + SettleGuard;
  for (;;) {
    bool Worked = false;
    // What the main thread sent reaches the line before the simulators look.
    if (!WaitPorts(Worked))
      return;
    bool Acted = false;
    for (sim::InstrumentSimulator* S : FSims) {
      bool A = false;
      // All simulators share what is left of the one guard; it is cut off at 0 so that a guard
      // just passed does not give Step a negative wait.
      const auto Left =
          std::chrono::duration_cast<std::chrono::milliseconds>(FGuard - std::chrono::steady_clock::now());
      if (!S->Step(static_cast<int>(std::max<int64_t>(0, Left.count())), A)) {
        FStuck = true;
        ADD_FAILURE() << "a simulator did not catch up";
        return;
      }
      Acted = Acted || A;
    }
    if (!WaitPorts(Worked))
      return;
    // The main thread: what the ports and the simulators handed over.
    for (;;) {
      // Both sources are served on every pass, and the loop ends only when neither had anything.
      // WM_QUIT counts as nothing to do, or it could keep the loop going.
      const bool Ran = CheckSynchronize();
      const uint32_t Pumped = PumpOneMessage();
      if (!Ran && (Pumped == 0 || Pumped == WM_QUIT))
        break;
      Worked = true;
      if (!InTime())
        return;
    }
    // Work in any part can cause work in another, so only a fully idle round ends the settling. If
    // a simulator answers in round one, at least a second round is needed to find everything
    // quiet.
    if (!Acted && !Worked)
      return;
    if (!InTime())
      return;
  }
}

// The order decides ties: replies and packet time-outs due at the new time are handled before the
// timers fire. With 55 ms ticks a 15000 ms timer comes due on tick 273 (15015 ms), as 272 ticks
// make only 14960 ms.
void TTestTime::Tick(uint32_t Ms)
{
  FClock->MoveOn(Ms);
  TSioBaseDispatcher::WakeAll();
  Settle();
  FClock->FireDueTimers();
  Settle();
}

// Done is looked at before the first tick and after the last: with MaxTicks 200 that is up to 201
// looks and 200 ticks, or 11000 ms at 55 ms. MaxTicks 0 settles and looks once without moving
// time.
bool TTestTime::PassUntil(const std::function<bool()>& Done, int32_t MaxTicks, uint32_t TickMs)
{
  Settle();
  for (int32_t N = 0;; ++N) {
    if (Done())
      return true;
    if (N == MaxTicks || FStuck)
      return false;
    Tick(TickMs);
  }
}

// Edit works on the slot table before the rebuild, so its changes reach the core. The tare is
// copied by hand afterwards, and the reset flag is back at 0 before the test gets the core.
std::unique_ptr<TCoreData> MakeDialogueCore(const std::vector<int32_t>& Fitted,
                                            const std::function<void(Array2D&)>& Edit)
{
  auto Core = std::make_unique<TCoreData>();
  Array2D Slots = TestSlots(*Core, Fitted);
  if (Edit)
    Edit(Slots);
  Core->Reset_Data_Flag = 1;
  Core->RebuildFromSlots(Slots);
  // A settings load does not read SerialTare.
  for (int32_t N = 0; N < SlotCount; ++N)
    Core->SerialArray[static_cast<size_t>(N)][SerialTare] = Slots[static_cast<size_t>(N)][SerialTare];
  Core->Reset_Data_Flag = 0;
  return Core;
}

void TDialogueTest::SetUp()
{
  EnsureApplication();
  UnmapAllComPorts();
  Clock = std::make_unique<TClockScope>(TestNow());
  Time = std::make_unique<TTestTime>();
}

void TDialogueTest::TearDown()
{
  // Reset settles and forgets the simulators through Time, so it has to come before Time is freed.
  Reset();
  Time.reset();
  Clock.reset();
}

void TDialogueTest::Reset()
{
  // Quiet lines first: a packet is freed only once no delivery of its is
  // under way, and a delivery waits for the main thread to take it.
  for (auto& S : Sims)
    S->Stop();
  if (Host)
    QuietPackets([this](int32_t N) { return Host->SioDataPacket(N); });
  // The dialogues were built on a reference to the host, so they go first. The simulators are
  // forgotten before Sims is cleared, because TTestTime holds their plain addresses.
  Dialogues.reset();
  Host.reset();
  for (const auto& S : Sims)
    Time->Forget(*S);
  Sims.clear();
  UnmapAllComPorts();
}

void QuietPackets(const std::function<TSioDataPacket*(int32_t N)>& Packet)
{
  for (int32_t N = 1; N <= 18; ++N)
    if (TSioDataPacket* P = Packet(N)) {
      P->SetAutoEnable(false);
      P->SetEnabled(false);
    }
  TTestTime::Current()->Settle();
}

void PumpTicks(int32_t Ticks, int32_t TickMs)
{
  TTestTime* T = TTestTime::Current();
  // Settles even for 0 ticks, so what was just sent is handled before the first tick moves the
  // clock.
  T->Settle();
  for (int32_t N = 0; N < Ticks; ++N)
    T->Tick(static_cast<uint32_t>(TickMs));
}

// The timer and packet handlers capture plain pointers to the dialogues and the core. Call Reset
// before making another host in the same test.
void TDialogueTest::MakeHost(std::unique_ptr<TCoreData> Core)
{
  Host = std::make_unique<TTestDialogueHost>(std::move(Core));
  Dialogues = std::make_unique<TInstrumentDialogues>(*Host);
  Dialogues->ConnectPackets();
  TInstrumentDialogues* D = Dialogues.get();
  Host->Timer(2)->OnTimer = [D](TObject*) { D->Quorndeck.Timer2Timer(); };
  Host->Timer(3)->OnTimer = [D](TObject*) { D->Kirvo.Timer3Timer(); };
  Host->Timer(4)->OnTimer = [D](TObject*) { D->Kirvo.Timer4Timer(); };
  TCoreData* C = &Host->Core();
  using THandler = bool (*)(TCoreData&, const AnsiString&);
  const std::pair<int32_t, THandler> Modular[] = {{10, SioDataPacket10StringPacket},
                                                  {11, SioDataPacket11StringPacket},
                                                  {16, SioDataPacket16StringPacket},
                                                  {17, SioDataPacket17StringPacket},
                                                  {18, SioDataPacket18StringPacket}};
  for (const auto& [N, Handler] : Modular) {
    TSioDataPacket* P = Host->SioDataPacket(N);
    // A handler that returns false has its port flushed. The port is asked of the packet at
    // delivery, so it is the one the packet is on then. Handle copies Handler because a structured
    // binding cannot be captured directly here.
    P->OnStringPacket = [C, P, Handle = Handler](TObject*, const AnsiString& Data) {
      if (!Handle(*C, Data))
        TCommandEngine::FlushPort(P->ComPort());
    };
  }
  Host->SioDataPacket(1)->OnStringPacket = [C](TObject*, const AnsiString& Data) {
    SioDataPacket1StringPacket(*C, Data);
  };
}

// Mode, interval, wall clock, pacing and port mapping are all set before Start. The returned
// reference stays good when more simulators are added, as each is held by its own pointer, but it
// ends with Reset.
sim::InstrumentSimulator& TDialogueTest::StartSim(sim::InstrumentKind Kind, int32_t Port, sim::LineMode Mode,
                                                  bool Running)
{
  Sims.push_back(std::make_unique<sim::InstrumentSimulator>(Kind));
  sim::InstrumentSimulator& S = *Sims.back();
  S.SetMode(Mode);
  // A simulator that is not running gets an interval of an hour, some 65455 ticks of 55 ms, far
  // beyond a usual wait.
  S.SetIntervalMs(Running ? 100 : 3600000);
  S.SetRunning(Running);
  S.WithModel([](sim::InstrumentModel& M) { M.SetWallClock([] { return TestWallClock(); }); });
  Time->Pace(S);
  MapComPort(Port, QString::fromStdString(S.SlavePath()));
  S.Start();
  return S;
}

::testing::AssertionResult TDialogueTest::ShownInOrder(std::initializer_list<const char*> Texts) const
{
  // At only moves forward, so each wanted text needs an entry of its own. With A, B, A shown, the
  // list A, A passes and B, B fails.
  size_t At = 0;
  for (const char* T : Texts) {
    const String Want = QString::fromLatin1(T);
    while (At < Host->Panel0.size() && Host->Panel0[At] != Want)
      ++At;
    if (At == Host->Panel0.size()) {
      QStringList Shown;
      for (const String& S : Host->Panel0)
        Shown << S;
      return ::testing::AssertionFailure()
             << "\"" << T << "\" not shown in order; shown:\n  " << Shown.join(QStringLiteral("\n  ")).toStdString();
    }
    ++At;
  }
  return ::testing::AssertionSuccess();
}

bool RepeatsOf(const AnsiString& Bytes, const AnsiString& Unit, int32_t Max)
{
  // The empty check also guards the remainder against division by zero. For the unit "ab",
  // "ababab" gives N = 3: true for Max 3, false for Max 2; "aba" fails on its length.
  if (Unit.isEmpty() || Bytes.isEmpty() || Bytes.size() % Unit.size() != 0)
    return false;
  const qsizetype N = Bytes.size() / Unit.size();
  return N <= Max && Bytes == Unit.repeated(N);
}

AnsiString SqueezeBreaks(const AnsiString& Bytes, const AnsiString& Break)
{
  AnsiString Out = Bytes;
  const AnsiString Twice = Break + Break;
  // One pass only halves a run, so it repeats: four breaks become two, then one. Break must not be
  // empty, as the loop ends only when no doubled break is found.
  while (Out.contains(Twice))
    Out.replace(Twice, Break);
  return Out;
}
