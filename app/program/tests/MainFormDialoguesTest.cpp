// The instrument dialogues in the main window, driven from the set-up
// screen's buttons, against the simulated instruments.
#include "MainFormFixture.h"
#include "app/instruments/tests/DialogueFixture.h"
#include "app/program/MainFormDialogues.h"
#include "app/windows/DisplayRefresh.h"
#include "app/windows/MDILast.h"
#include "app/windows/tests/DisplayTestSupport.h"
#include "grid/core/ZurEvoderOzod.h"
#include "app/setup/tests/SetupGridOperator.h"
#include "app/core/ModularInstruments.h"
#include "platform/PtyPair.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"
#include "sim/InstrumentModel.h"
#include "sim/InstrumentSimulator.h"
#include "sim/QuorndeckModel.h"

#include <chrono>
#include <functional>

namespace {

using sim::InstrumentKind;
using sim::LineMode;

QByteArray SlotSection(int N, int Port, const char* Mode, int Packet, int Address = 2)
{
  return QStringLiteral("[Serial %1]\r\nFitted=1\r\nPort=%2\r\nMode=%3\r\nPacket=%4\r\nBaud=9600\r\nAddress=%5\r\n"
                        "Label=S%1\r\nUnits=u\r\n")
      .arg(N)
      .arg(Port)
      .arg(QLatin1String(Mode))
      .arg(Packet)
      .arg(Address)
      .toLatin1();
}

// A modular data packet's time-out (TimeOut) with reception stopped (a
// break-in switched AutoEnable off) and running: the packet listens again
// only while reception runs.
void ExpectListensAgainOnlyWhileReceiving(TSioDataPacket* P, const std::function<void()>& TimeOut)
{
  for (const bool Running : {false, true}) {
    SCOPED_TRACE(Running);
    P->SetEnabled(false);
    P->SetAutoEnable(Running);
    TimeOut();
    EXPECT_EQ(P->Enabled(), Running);
  }
}

class MainFormDialogues : public TMainFormTest {
protected:
  void SetUp() override
  {
    TMainFormTest::SetUp();
    Clock = std::make_unique<TClockScope>(TestNow());
    // Before the window: its timers run on the tests' clock.
    Time = std::make_unique<TTestTime>();
  }
  void TearDown() override
  {
    for (auto& S : Sims)
      S->Stop();
    if (Form)
      QuietPackets([this](int32_t N) { return Form->SioDataPacket(N); });
    TMainFormTest::TearDown();
    for (const auto& S : Sims)
      Time->Forget(*S);
    Sims.clear();
    Time.reset();
    Clock.reset();
  }

  sim::InstrumentSimulator& Sim(InstrumentKind Kind, int32_t Port, LineMode Mode, bool Running)
  {
    Sims.push_back(std::make_unique<sim::InstrumentSimulator>(Kind));
    sim::InstrumentSimulator& S = *Sims.back();
    S.SetMode(Mode);
    S.SetIntervalMs(Running ? 50 : 3600000);
    S.SetRunning(Running);
    S.WithModel([](sim::InstrumentModel& M) { M.SetWallClock([] { return TestWallClock(); }); });
    Time->Pace(S);
    MapComPort(Port, QString::fromStdString(S.SlavePath()));
    S.Start();
    return S;
  }

  // A running profiling instrument whose device is reached through the link
  // at Link, pointed at a new device as a USB adapter plugged in again is.
  sim::InstrumentSimulator& PlugAt(const String& Link)
  {
    Sims.push_back(std::make_unique<sim::InstrumentSimulator>(InstrumentKind::Quorndeck));
    sim::InstrumentSimulator& S = *Sims.back();
    S.SetIntervalMs(50);
    S.WithModel([](sim::InstrumentModel& M) { M.SetWallClock([] { return TestWallClock(); }); });
    // Paced by the tests' clock like the others: a device left to real
    // time answered too late on a busy machine.
    Time->Pace(S);
    QFile::remove(Link);
    EXPECT_TRUE(QFile::link(QString::fromStdString(S.SlavePath()), Link));
    S.Start();
    return S;
  }

  // The window started on the settings, with the dialogues' pauses on the
  // tests' clock.
  TMainForm& StartOn(const QByteArray& Settings)
  {
    WriteSettings(Settings);
    TMainForm& F = Start();
    F.Dialogues().DelayHook = [](int32_t Ticks) { PumpTicks(Ticks); };
    return F;
  }

  std::vector<std::unique_ptr<sim::InstrumentSimulator>> Sims;
  std::unique_ptr<TClockScope> Clock;
  std::unique_ptr<TTestTime> Time;
};

TEST_F(MainFormDialogues, ProfilingInstrumentFromTheSetupScreen)
{
  sim::InstrumentSimulator& S = Sim(InstrumentKind::Quorndeck, 2, LineMode::RS232, true);
  S.WithModel([](sim::InstrumentModel& M) { M.SetClockOffsetMs(5000); });
  TMainForm& F = StartOn(SlotSection(0, 2, "RS232", 1));
  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  EXPECT_FALSE(Screen->BitBtn1->Enabled());

  Screen->ZurEvoderOzod1ButtonClick(nullptr, SetupColumnInterrupt, SetupRowQuorndeck);

  EXPECT_EQ(SqueezeBreaks(S.Received(), "#\r\n"), "#\r\n#010\r\n#034\r\n#050\r\n#053\r\n#086;47\r\n");
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Quorndeck Interrogated"));
  EXPECT_EQ(F.StatusText(1), QStringLiteral("47;0;0"));
  EXPECT_EQ(Screen->StatusCell(SetupRowQuorndeck), QStringLiteral("Interrupted"));
  EXPECT_EQ(F.RowStates[SetupRowQuorndeck].CommandMode, 1);
  EXPECT_EQ(F.RowStates[SetupRowQuorndeck].RunMode, 0);
  EXPECT_TRUE(Screen->BitBtn1->Enabled());
  // The instrument's clock on the set-up screen: PC time plus its offset.
  EXPECT_EQ(F.Instrument_Clock_Offset, 5000);
  F.Timer1Timer();
  EXPECT_EQ(Screen->PanelCaption(1), QStringLiteral("08/12/2026 19:30:40"));

  S.ClearReceived();
  Screen->BitBtn1Click();
  EXPECT_EQ(S.Received(), "#052;08;12;26;19;30;35\r\n#053\r\n");
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Clock Set-Up Complete"));
  EXPECT_EQ(F.Instrument_Clock_Offset, 0);

  S.ClearReceived();
  Screen->ZurEvoderOzod1ButtonClick(nullptr, SetupColumnRun, SetupRowQuorndeck);
  EXPECT_EQ(S.Received(), "#028\r\n");
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Quorndeck Running"));
  EXPECT_FALSE(Screen->BitBtn1->Visible()) << "no clock setting once the instrument runs";
  EXPECT_EQ(F.RowStates[SetupRowQuorndeck].RunMode, 1);
  // The data strings flow again.
  EXPECT_TRUE(Time->PassUntil([this] { return Core().PortData1.contains(QLatin1Char('\t')); }));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainFormDialogues, ModularInstrumentFromTheSetupScreenAndItsData)
{
  sim::InstrumentSimulator& S = Sim(InstrumentKind::Qyr, 3, LineMode::RS485, true);
  S.SetUnits({2, 3});
  TMainForm& F = StartOn(SlotSection(12, 3, "RS485", 10));
  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  const int32_t Row = ModularSetupRow(1);

  Screen->ZurEvoderOzod1ButtonClick(nullptr, SetupColumnInterrupt, Row);
  EXPECT_EQ(F.StatusText(0), QStringLiteral("QYR Interrogated"));
  EXPECT_EQ(Core().PortData3, QStringLiteral("QYR Interrupted"));
  EXPECT_TRUE(F.Timer4->Enabled());
  EXPECT_FALSE(F.SioDataPacket(10)->Enabled());

  // The keep-alive of the interrupted instrument.
  S.ClearReceived();
  F.Timer4Timer();
  EXPECT_TRUE(Time->PassUntil([&] { return S.Received().contains("99:##\r\n"); }));

  S.ClearReceived();
  Screen->ZurEvoderOzod1ButtonClick(nullptr, SetupColumnRun, Row);
  const AnsiString Break = "99:##\r\n";
  EXPECT_EQ(SqueezeBreaks(S.Received(), Break),
            Break + "99:#107;1000\r\n99:#108\r\n00:#003;HOLD;1;1;60;NONE;1\r\n02:#004\r\n03:#004\r\n99:#028\r\n");
  EXPECT_EQ(F.StatusText(0), QStringLiteral("QYR in Run Mode"));
  EXPECT_FALSE(F.Timer4->Enabled());
  EXPECT_EQ(F.RowStates[static_cast<size_t>(Row)].RunMode, 1);
  // Unit 2's addressed lines reach QYR 1 through the window's data packet.
  EXPECT_TRUE(Time->PassUntil([this] { return Core().PortData3.startsWith(QLatin1String("30.1")); }))
      << Core().PortData3.toStdString();
  EXPECT_TRUE(Core().Value(Core().QYR1Index).startsWith(QLatin1String("30.1")));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Closing the window while a dialogue waits for its instrument ends the
// dialogue at its next pause.
TEST_F(MainFormDialogues, ClosingEndsARunningDialogue)
{
  sim::InstrumentSimulator& S = Sim(InstrumentKind::Quorndeck, 2, LineMode::RS232, true);
  S.SetReplyFault(sim::ReplyFault::Silent);
  TMainForm& F = StartOn(SlotSection(0, 2, "RS232", 1));
  int32_t Pauses = 0;
  auto Shortened = F.Dialogues().DelayHook;
  F.Dialogues().DelayHook = [&](int32_t Ticks) {
    if (++Pauses == 4)
      F.CloseApplication();
    Shortened(Ticks);
  };
  EXPECT_FALSE(F.Break_In_Quorndeck());
  EXPECT_LT(S.Received().count("#\r\n"), 9);
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Cancelled"));
  EXPECT_FALSE(F.Dialogues().Dialogues().Engine.Running());
}

// A modular packet's time-out that reaches the window after a break-in
// stopped reception leaves the packet off: listening again, it would take the
// dialogue's replies for data lines. While reception runs, the packet
// listens again after a time-out.
TEST_F(MainFormDialogues, LateTimeOutLeavesAStoppedModularPacketOff)
{
  PtyPair Instrument;
  ASSERT_TRUE(Instrument.IsOpen());
  MapComPort(4, Instrument.SlavePath());
  TMainForm& F = StartOn(SlotSection(12, 4, "RS232", 10));
  TSioDataPacket* P = F.SioDataPacket(10);
  ASSERT_TRUE(P->Enabled());
  ASSERT_TRUE(P->AutoEnable());
  ExpectListensAgainOnlyWhileReceiving(P, [P] { P->OnTimeout(P); });
}

// Each modular data packet's time-out handler, by its name: while reception
// runs the packet listens again; once a break-in stopped it, it stays off.
TEST_F(MainFormDialogues, EachModularPacketListensAgainAfterItsTimeOut)
{
  struct TCase {
    int32_t Slot;
    int32_t Port;
    int32_t Packet;
    void (TMainForm::*Timeout)();
  };
  const TCase Cases[] = {
      {11, 4, 11, &TMainForm::SioDataPacket11Timeout}, {12, 5, 10, &TMainForm::SioDataPacket10Timeout},
      {13, 6, 16, &TMainForm::SioDataPacket16Timeout}, {14, 7, 17, &TMainForm::SioDataPacket17Timeout},
      {15, 8, 18, &TMainForm::SioDataPacket18Timeout},
  };
  std::vector<std::unique_ptr<PtyPair>> Devices;
  QByteArray Settings;
  for (const TCase& C : Cases) {
    Devices.push_back(std::make_unique<PtyPair>());
    ASSERT_TRUE(Devices.back()->IsOpen());
    MapComPort(C.Port, Devices.back()->SlavePath());
    Settings += SlotSection(C.Slot, C.Port, "RS232", C.Packet);
  }
  TMainForm& F = StartOn(Settings);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Packet);
    TSioDataPacket* P = F.SioDataPacket(C.Packet);
    ASSERT_TRUE(P->Enabled());
    ASSERT_TRUE(P->AutoEnable());
    ExpectListensAgainOnlyWhileReceiving(P, [&F, &C] { (F.*C.Timeout)(); });
  }
}

// Whatever the operator types goes out as the address, as typed: three
// characters and letters too, and nothing is asked again.
TEST_F(MainFormDialogues, ResetAddressModeSendsAnyAddressAsTyped)
{
  PtyPair Instrument;
  ASSERT_TRUE(Instrument.IsOpen());
  MapComPort(2, Instrument.SlavePath());
  TMainForm& F = StartOn(SlotSection(0, 2, "RS485", 1));
  for (const char* Typed : {"123", "A7"}) {
    SCOPED_TRACE(Typed);
    int32_t Asked = 0;
    F.InputQuery = [&Asked, Typed](const String&, const String&, String& Value) {
      Value = QString::fromLatin1(Typed);
      return ++Asked == 1;
    };
    F.AddressMode1Click();
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(ReadUntil(Instrument, "\r\n"), AnsiString(Typed) + ":#005;OFF\r\n");
  }
}

// The operator's whole road on the set-up screen: a slot chosen onto the
// instrument's port and line mode and fitted, the screen back a second
// later, the frequency chosen under the grid, then Interrupt, the altimeter
// and the tare choice that opens after it, Set Up and Run pressed in the grid:
// the instrument receives what the dialogues send.
TEST_F(MainFormDialogues, AnInstrumentFittedAndStartedFromTheSetupGrid)
{
  sim::InstrumentSimulator& S = Sim(InstrumentKind::Quorndeck, 2, LineMode::RS232, true);
  S.WithModel([](sim::InstrumentModel& M) { static_cast<sim::QuorndeckModel&>(M).SetAltimeterType(2); });
  Pty(5);
  TMainForm& F = StartOn("[Serial 0]\r\nFitted=0\r\nPort=5\r\nMode=RS485\r\nPacket=1\r\nBaud=9600\r\n"
                         "Address=2\r\nLabel=S0\r\nUnits=u\r\n");
  ASSERT_NE(SetupScreen(), nullptr);
  {
    TSetupGridOperator Hand(*SetupScreen());
    EXPECT_EQ(Hand.Cell(3, SetupRowQuorndeck), QStringLiteral("COM5"));
    ASSERT_TRUE(Hand.CanEdit(3, SetupRowQuorndeck, false));
    EXPECT_TRUE(Hand.ChooseInCombo(3, SetupRowQuorndeck, QStringLiteral("COM2")));
    EXPECT_TRUE(Hand.ChooseRadio(1, SetupRowQuorndeck, 0));
    EXPECT_EQ(Core().SerialArray[0][SerialPort], QStringLiteral("2"));
    EXPECT_EQ(Core().SerialArray[0][SerialMode], QStringLiteral("RS232"));
    EXPECT_FALSE(F.SioComPort(2)->Open()) << "not bound before it is fitted";
    EXPECT_TRUE(Hand.ToggleCheck(0, SetupRowQuorndeck));
  }
  EXPECT_EQ(SetupScreen(), nullptr);
  EXPECT_TRUE(Core().SlotFitted(0));
  EXPECT_EQ(F.QuorndeckPort, F.SioComPort(2));
  ASSERT_TRUE(F.Timer5->Enabled());
  F.Timer5Timer();
  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  TSetupGridOperator Hand(*Screen);
  EXPECT_TRUE(Hand.Checked(0, SetupRowQuorndeck));
  EXPECT_EQ(Hand.Cell(3, SetupRowQuorndeck), QStringLiteral("COM2"));
  EXPECT_FALSE(Hand.CanEdit(3, SetupRowQuorndeck, true)) << "a fitted instrument's port is locked";
  EXPECT_FALSE(Hand.CanEdit(8, SetupRowQuorndeck, true)) << "no tare before an interrupt";

  Screen->RadioGroup7->SetItemIndex(2);
  Screen->RadioGroup7Click();

  ASSERT_TRUE(Hand.CanEdit(SetupColumnInterrupt, SetupRowQuorndeck, false));
  Hand.Press(SetupColumnInterrupt, SetupRowQuorndeck);
  EXPECT_EQ(SqueezeBreaks(S.Received(), "#\r\n"), "#\r\n#010\r\n#034\r\n#050\r\n#053\r\n#086;47\r\n");
  EXPECT_EQ(Screen->StatusCell(SetupRowQuorndeck), QStringLiteral("Interrupted"));
  EXPECT_TRUE(Screen->BitBtn1->Enabled());

  // The interrogation put the instrument's altimeter type into the setting
  // and the screen's choice; the operator chooses another.
  EXPECT_EQ(Screen->RadioGroup1->ItemIndex(), 2);
  EXPECT_EQ(Core().Altimeter_Flag, 2);
  Screen->RadioGroup1->SetItemIndex(1);
  Screen->RadioGroup1Click();

  ASSERT_TRUE(Hand.CanEdit(8, SetupRowQuorndeck, false));
  EXPECT_TRUE(Hand.ChooseRadio(8, SetupRowQuorndeck, 2));
  ASSERT_TRUE(Hand.CanEdit(SetupColumnSet, SetupRowQuorndeck, false));
  S.ClearReceived();
  Hand.Press(SetupColumnSet, SetupRowQuorndeck);
  EXPECT_EQ(S.Received(),
            "#005;OFF\r\n00:#005;OFF\r\n00:#005;OFF\r\n#049;1023.0147;9.8167459\r\n#085;47;1;1\r\n"
            "#003;CONT;4;10;60;NONE;2\r\n#009;USER;0\r\n#009;USER;0\r\n#034\r\n#050\r\n#053\r\n#086;47\r\n"
            "#010\r\n")
      << S.Received().constData();
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Quorndeck Set-Up Complete"));

  ASSERT_TRUE(Hand.CanEdit(SetupColumnRun, SetupRowQuorndeck, false));
  S.ClearReceived();
  Hand.Press(SetupColumnRun, SetupRowQuorndeck);
  EXPECT_EQ(S.Received(), "#028\r\n");
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Quorndeck Running"));
  EXPECT_FALSE(Screen->BitBtn1->Visible()) << "no clock setting once the instrument runs";
  EXPECT_FALSE(Hand.CanEdit(SetupColumnSet, SetupRowQuorndeck, true)) << "locked until the next interrupt";
  EXPECT_FALSE(Hand.CanEdit(SetupColumnRun, SetupRowQuorndeck, true));
  EXPECT_TRUE(Time->PassUntil([this] { return Core().PortData1.contains(QLatin1Char('\t')); }));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// A pressure module alone on COM1, fitted from the set-up screen on a
// settings file that names no data packet: interrupted, set up and run
// from the grid, its data reach the sensor's value.
TEST_F(MainFormDialogues, APressureModuleAloneOnCom1FromFittingToItsData)
{
  sim::InstrumentSimulator& S = Sim(InstrumentKind::Qyr, 1, LineMode::RS232, true);
  TMainForm& F = StartOn("[Serial 0]\r\nFitted=0\r\n[Serial 12]\r\nFitted=0\r\nPort=1\r\nMode=RS232\r\nBaud=9600\r\n"
                         "Label=QYR 1\r\nUnits=dBar\r\n");
  const int32_t Row = ModularSetupRow(1);
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_TRUE(TSetupGridOperator(*SetupScreen()).ToggleCheck(0, Row));
  ASSERT_TRUE(Core().SlotFitted(slQYR1));
  F.Timer5Timer();
  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  TSetupGridOperator Hand(*Screen);

  Hand.Press(SetupColumnInterrupt, Row);
  EXPECT_EQ(Screen->StatusCell(Row), QStringLiteral("QYR Interrupted")) << F.StatusText(0).toStdString();
  EXPECT_EQ(SqueezeBreaks(S.Received(), "#\r\n"), "#\r\n");

  S.ClearReceived();
  Hand.Press(SetupColumnSet, Row);
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Module Setup Completed"));
  EXPECT_EQ(Screen->StatusCell(Row), QStringLiteral("Setup Complete"));
  EXPECT_TRUE(S.Received().contains("#059;9600\r\n")) << S.Received().constData();

  S.ClearReceived();
  Hand.Press(SetupColumnRun, Row);
  EXPECT_EQ(F.StatusText(0), QStringLiteral("QYR in Run Mode"));
  EXPECT_TRUE(Time->PassUntil([this] { return Core().Value(Core().QYR1Index).startsWith(QLatin1String("30.1")); }))
      << Core().PortData3.toStdString();
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// A device that disappears: the user is told which port, a command that
// cannot be sent says so in the row's status, and the port opens again when
// the device comes back or the row is fitted anew, without a restart.
TEST_F(MainFormDialogues, AVanishedDeviceIsNamedAndItsPortOpensAgain)
{
  // The device through a link, pointed at a new one as a USB adapter comes
  // back.
  QTemporaryDir Links;
  ASSERT_TRUE(Links.isValid());
  const String Link = Links.filePath(QStringLiteral("com2"));
  const auto Plug = [&]() -> sim::InstrumentSimulator& { return PlugAt(Link); };
  Plug();
  MapComPort(2, Link);
  TMainForm& F = StartOn(SlotSection(0, 2, "RS232", 1));
  ASSERT_TRUE(Time->PassUntil([this] { return Core().PortData1.contains(QLatin1Char('\t')); }));

  Sims.back()->HangUp();
  ASSERT_TRUE(Time->PassUntil([&] { return !F.SioComPort(2)->Open() && !Errors.isEmpty(); }));
  // The error is shown in the serial library's words; the row names the port.
  EXPECT_EQ(Errors, QStringList{QStringLiteral("Device read error")});

  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  for (const int32_t Column : {SetupColumnInterrupt, SetupColumnSet, SetupColumnRun}) {
    SCOPED_TRACE(Column);
    Screen->SetStatusCell(SetupRowQuorndeck, String());
    TSetupGridOperator(*Screen).Press(Column, SetupRowQuorndeck);
    EXPECT_TRUE(Screen->StatusCell(SetupRowQuorndeck).contains(QStringLiteral("COM2")))
        << Screen->StatusCell(SetupRowQuorndeck).toStdString();
  }

  // The device back: the next command opens the port.
  Plug();
  TSetupGridOperator(*Screen).Press(SetupColumnInterrupt, SetupRowQuorndeck);
  EXPECT_EQ(Screen->StatusCell(SetupRowQuorndeck), QStringLiteral("Interrupted"));
  TSetupGridOperator(*Screen).Press(SetupColumnRun, SetupRowQuorndeck);
  EXPECT_TRUE(Time->PassUntil([this] { return Core().PortData1.contains(QLatin1Char('\t')); }));

  // Gone again, back again, and the row fitted anew: bound and receiving.
  Sims.back()->HangUp();
  ASSERT_TRUE(Time->PassUntil([&] { return !F.SioComPort(2)->Open(); }));
  Plug();
  for (const bool Fitted : {false, true}) {
    ASSERT_NE(SetupScreen(), nullptr);
    EXPECT_TRUE(TSetupGridOperator(*SetupScreen()).ToggleCheck(0, SetupRowQuorndeck));
    ASSERT_EQ(Core().SlotFitted(0), Fitted);
    F.Timer5Timer();
  }
  EXPECT_TRUE(F.SioComPort(2)->Open());
  Core().PortData1.clear();
  EXPECT_TRUE(Time->PassUntil([this] { return Core().PortData1.contains(QLatin1Char('\t')); }));
}

} // namespace

namespace {

// A device pulled from a running profiling instrument: the loss stands
// where the instrument's state is shown (status bar, Status cell), the
// instrument is no longer called running, the last values are no longer
// judged as the water now, and Run alone opens the port again once the
// device is back.
TEST_F(MainFormDialogues, APulledInstrumentIsShownLostAndRunAloneBringsItBack)
{
  QTemporaryDir Links;
  ASSERT_TRUE(Links.isValid());
  const String Link = Links.filePath(QStringLiteral("com1"));
  PlugAt(Link);
  MapComPort(1, Link);
  // The instrument's items fitted, salinity among them, and a layout with
  // the latest-values table.
  QFile Example(QString::fromLocal8Bit(std::getenv("FATHOMIX_EXAMPLES")) + QStringLiteral("/profiling-instrument.ini"));
  ASSERT_TRUE(Example.open(QIODevice::ReadOnly)) << Example.fileName().toStdString();
  TMainForm& F = StartOn(Example.readAll());
  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  const std::vector<TMDILast*> Lasts = ChildrenOf<TMDILast>(F);
  ASSERT_EQ(Lasts.size(), 1u);
  TZurEvoderOzod& Table = *Lasts.front()->ZurEvoderOzod1;
  ASSERT_GT(Table.RowCount(), 2);
  // The quality marks as the table shows them, after the windows' refresh.
  const auto Marks = [&] {
    TDisplayRefresh::Instance().Flush();
    QStringList M;
    for (int32_t R = 1; R < Table.RowCount(); ++R)
      M << Table.Cells(4, R);
    return M;
  };
  const QStringList Good(Table.RowCount() - 1, QStringLiteral("0"));
  const QStringList NoMark(Table.RowCount() - 1, QString());
  const auto Running = [&] {
    return Time->PassUntil([&] { return Core().PortData1.contains(QLatin1Char('\t')) && Marks() == Good; });
  };

  TSetupGridOperator(*Screen).Press(SetupColumnRun, SetupRowQuorndeck);
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Quorndeck Running"));
  ASSERT_TRUE(Running()) << Marks().join(QLatin1Char(',')).toStdString();

  Sims.back()->HangUp();
  ASSERT_TRUE(Time->PassUntil([&] { return !F.SioComPort(1)->Open() && !Errors.isEmpty(); }));
  const String Lost = QStringLiteral("COM1: Device read error");
  EXPECT_EQ(Errors, QStringList{QStringLiteral("Device read error")});
  EXPECT_EQ(F.StatusText(0), Lost);
  Screen->DataUpdate();
  EXPECT_EQ(Screen->StatusCell(SetupRowQuorndeck), Lost);
  EXPECT_EQ(Marks(), NoMark);
  // Run is offered: the grid itself would take a press on it.
  EXPECT_TRUE(Screen->ZurEvoderOzod1->IsEditableInt(SetupColumnRun, SetupRowQuorndeck));
  // A set-up screen opened now says so too.
  Screen->Close();
  Application->ProcessMessages();
  ASSERT_EQ(SetupScreen(), nullptr);
  F.OpenSetup1Execute();
  Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  EXPECT_EQ(Screen->StatusCell(SetupRowQuorndeck), Lost);

  // Run while the device is away says so, and is offered again.
  TSetupGridOperator(*Screen).Press(SetupColumnRun, SetupRowQuorndeck);
  EXPECT_TRUE(Screen->StatusCell(SetupRowQuorndeck).contains(QStringLiteral("COM1")))
      << Screen->StatusCell(SetupRowQuorndeck).toStdString();
  EXPECT_TRUE(Screen->ZurEvoderOzod1->IsEditableInt(SetupColumnRun, SetupRowQuorndeck));

  // The device back, and Run alone.
  sim::InstrumentSimulator& Back = PlugAt(Link);
  TSetupGridOperator(*Screen).Press(SetupColumnRun, SetupRowQuorndeck);
  EXPECT_TRUE(F.SioComPort(1)->Open());
  EXPECT_TRUE(Time->PassUntil([&] { return Back.Received().contains("#028\r\n"); })) << Back.Received().constData();
  EXPECT_EQ(F.StatusText(0), QStringLiteral("Quorndeck Running"));
  Core().PortData1.clear();
  EXPECT_TRUE(Running()) << Marks().join(QLatin1Char(',')).toStdString();
}

} // namespace
