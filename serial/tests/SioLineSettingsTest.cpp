/*
 * Checks how a serial dispatcher turns line settings, flow control, breaks and modem status into
 * calls on its device, with a fake device standing behind it. A test calls the dispatcher, then
 * reads what the fake recorded: DeviceState for the settings written, SetStateCalls for the number
 * of writes, Escapes for the line functions and Sleeps for the waits. In the other direction it
 * plants device answers through Refuse, EscapeResult, ErrorBits, HoldState and the modem fields.
 * The records pile up during a test, so they are cleared just before the step being measured.
 */
#include "FakeDispatcher.h"
#include "serial/SioErrors.h"

#include <gtest/gtest.h>

namespace {

class Line : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Opening writes the settings and drives the lines itself, so the records are emptied
    // afterwards; otherwise a test that expects no writes would count those of the opening.
    ASSERT_EQ(D.Open(), ecOK);
    D.SetStateCalls = 0;
    D.Sleeps.clear();
    D.Escapes.clear();
  }
  TFakeDispatcher D;
};

// The codes looked up in Escapes are 3 and 4 to raise and lower RTS, 5 and 6 for DTR, 8 and 9 to
// start and end a break.
bool Contains(const std::vector<int32_t>& V, int32_t X) { return std::find(V.begin(), V.end(), X) != V.end(); }

} // namespace

TEST_F(Line, OpeningAppliesTheLine)
{
  EXPECT_EQ(D.DeviceState.BaudRate, 19200u);
  EXPECT_EQ(D.DeviceState.ByteSize, 8);
  EXPECT_EQ(D.DeviceState.Parity, 0);
  EXPECT_EQ(D.DeviceState.StopBits, 0);
  EXPECT_EQ(D.DeviceState.Flags & LineFlag::DtrControlMask, LineFlag::DtrEnable);
  EXPECT_EQ(D.DeviceState.Flags & LineFlag::RtsControlMask, LineFlag::RtsEnable);
  EXPECT_EQ(D.LastBaudValue(), 19200);
}

TEST_F(Line, UnchangedSettingsWriteNothing)
{
  EXPECT_EQ(D.SetLine(19200, 0, 8, 1), ecOK);
  // Zero baud, parity 5, 9 data bits and 3 stop bits each mean "leave as it is". The parity and
  // data bit markers lie one above the real ranges, 0 to 4 and 5 to 8.
  EXPECT_EQ(D.SetLine(0, 5, 9, 3), ecOK) << "keep everything";
  EXPECT_EQ(D.ChangeBaud(19200), ecOK);
  EXPECT_EQ(D.SetStateCalls, 0);
  EXPECT_TRUE(D.Sleeps.empty()) << "no drain wait either";
}

TEST_F(Line, ChangeBaudKeepsTheCharacterFormat)
{
  ASSERT_EQ(D.ChangeBaud(9600), ecOK);
  int32_t Baud = 0;
  // Starts at a value GetLine must overwrite, so that the 0 expected below cannot be a leftover.
  uint16_t Parity = 9;
  TDatabits Bits = 0;
  TStopbits Stop = 0;
  ASSERT_EQ(D.GetLine(Baud, Parity, Bits, Stop), ecOK);
  EXPECT_EQ(Baud, 9600);
  EXPECT_EQ(Parity, 0);
  EXPECT_EQ(Bits, 8);
  EXPECT_EQ(Stop, 1);
  EXPECT_EQ(D.SetStateCalls, 1);
}

TEST_F(Line, SettingsReachTheDevice)
{
  // DevStop is the device's code: 0 for one stop bit, 1 for one and a half, 2 for two. GetLine has
  // no value for one and a half and reads it back as 2, even where one stop bit was asked for with
  // 5 data bits. The value above 2 is tried with 4, since 3 means "keep".
  const struct {
    int32_t Baud;
    uint32_t Parity;
    TDatabits Bits;
    TStopbits Stop;
    uint8_t DevParity, DevBits, DevStop;
    TStopbits ReadStop;
  } Cases[] = {
      {4800, 2, 7, 2, 2, 7, 2, 2},
      {9600, 1, 8, 1, 1, 8, 0, 1},
      // Below 1 counts as 1, above 2 as 2.
      {9600, 4, 6, 0, 4, 6, 0, 1},
      {9600, 0, 8, 4, 0, 8, 2, 2},
      // 5 data bits: one and a half.
      {9600, 0, 5, 2, 0, 5, 1, 2},
      {9600, 3, 5, 1, 3, 5, 1, 2},
  };
  for (const auto& C : Cases) {
    ASSERT_EQ(D.SetLine(C.Baud, C.Parity, C.Bits, C.Stop), ecOK);
    EXPECT_EQ(D.DeviceState.BaudRate, uint32_t(C.Baud));
    EXPECT_EQ(D.DeviceState.Parity, C.DevParity);
    EXPECT_EQ(D.DeviceState.ByteSize, C.DevBits);
    EXPECT_EQ(D.DeviceState.StopBits, C.DevStop) << C.Bits << " " << C.Stop;
    int32_t Baud;
    uint16_t Parity;
    TDatabits Bits;
    TStopbits Stop;
    D.GetLine(Baud, Parity, Bits, Stop);
    EXPECT_EQ(Stop, C.ReadStop);
  }
}

TEST_F(Line, ArgumentsOutsideTheirTypesAreRefused)
{
  // The values sit just outside what SetLine takes: 6 is past the parity marker 5, and 4 and 10
  // enclose the data bits 5 to 8 and their marker 9. The refusal comes before any write to the
  // device.
  EXPECT_EQ(D.SetLine(-1, 0, 8, 1), ecBadArgument);
  EXPECT_EQ(D.SetLine(9600, 6, 8, 1), ecBadArgument);
  EXPECT_EQ(D.SetLine(9600, 0, 4, 1), ecBadArgument);
  EXPECT_EQ(D.SetLine(9600, 0, 10, 1), ecBadArgument);
  EXPECT_EQ(D.SetStateCalls, 0);
}

TEST_F(Line, RefusedSettingsReportTheDevicesResult)
{
  // Refuse sees the settings about to be written, and a result other than 0 rejects them. That
  // result must reach the caller unchanged, and the remembered baud rate must move only once the
  // device has accepted.
  D.Refuse = [](const TDCB& B) { return B.BaudRate == 12345 ? -87 : 0; };
  EXPECT_EQ(D.ChangeBaud(12345), -87);
  EXPECT_EQ(D.DeviceState.BaudRate, 19200u) << "the device kept its line";
  EXPECT_EQ(D.LastBaudValue(), 19200);
}

TEST_F(Line, WaitTxSentWaitsForTheDrainAndEighteenCharacters)
{
  ASSERT_EQ(D.ChangeBaud(9600), ecOK);
  D.Sleeps.clear();
  D.WaitTxSent();
  // A character of 8 data bits takes 10 bits with its start and stop bit, so 18 characters are 180
  // bits, or 18.75 ms at 9600 baud, rounded up to 19.
  EXPECT_EQ(D.Sleeps, std::vector<uint32_t>{19});
  // Pending output is polled every 2 ms until it has gone (here: never, so
  // the wait gives up after 5000 polls).
  D.PutString("abc");
  D.Sleeps.clear();
  D.WaitTxSent();
  // 5000 polls of 2 ms, then the one wait of 19 ms for the characters, which is made even after
  // the polling gave up.
  ASSERT_EQ(D.Sleeps.size(), size_t(5001));
  EXPECT_EQ(D.Sleeps.front(), 2u);
  EXPECT_EQ(D.Sleeps.back(), 19u);
}

TEST_F(Line, DtrAndRtsUnderFlowControlAreNotSetByHand)
{
  ASSERT_EQ(D.HWFlowOptions(3000, 500, 2 | 8), ecOK);
  // The device wants the free space left when input must stop, not the fill level: 4096 - 3000 =
  // 1096. The resume level is passed on as it is.
  EXPECT_EQ(D.DeviceState.XoffLim, 1096);
  EXPECT_EQ(D.DeviceState.XonLim, 500);
  EXPECT_EQ(D.DeviceState.Flags & LineFlag::RtsControlMask, LineFlag::RtsHandshake);
  EXPECT_TRUE(D.DeviceState.Flags & LineFlag::OutxCtsFlow);
  D.Escapes.clear();
  // The result 1 says the driver owns RTS and nothing was sent. DTR is not part of this set-up, so
  // it still goes out by hand with result 0.
  EXPECT_EQ(D.SetRts(false), 1);
  EXPECT_FALSE(Contains(D.Escapes, 4));
  EXPECT_EQ(D.SetDtr(false), 0);
  EXPECT_TRUE(Contains(D.Escapes, 6));
  EXPECT_EQ(D.HWFlowState(), 2);
  D.HoldState.CtsHold = true;
  EXPECT_EQ(D.HWFlowState(), 4);
}

TEST_F(Line, FlowThresholdsAreChecked)
{
  // 5000 is more than the 4096 byte input buffer, and a resume level of 3001 lies above the stop
  // level of 3000.
  EXPECT_EQ(D.HWFlowOptions(5000, 500, 2), ecBadArgument);
  EXPECT_EQ(D.HWFlowOptions(3000, 3001, 2), ecBadArgument);
  EXPECT_EQ(D.SWFlowEnable(5000, 0, 3), ecBadArgument);
  EXPECT_EQ(D.SetStateCalls, 0);
}

TEST_F(Line, RefusedFlowControlLeavesDtrAndRtsToTheUser)
{
  D.Refuse = [](const TDCB& B) { return (B.Flags & LineFlag::DtrControlMask) == LineFlag::DtrHandshake ? -87 : 0; };
  EXPECT_EQ(D.HWFlowOptions(3000, 500, 1), -87);
  D.Escapes.clear();
  // Ownership of DTR must follow what the device accepted, not what was asked; otherwise this call
  // would return 1 and leave the line alone.
  EXPECT_EQ(D.SetDtr(false), 0) << "the device has no DTR handshake, so DTR is still set by hand";
  EXPECT_TRUE(Contains(D.Escapes, 6));
}

TEST_F(Line, SoftwareFlowControl)
{
  ASSERT_EQ(D.SWFlowEnable(3072, 1024, 3), ecOK);
  EXPECT_TRUE(D.DeviceState.Flags & LineFlag::InX);
  EXPECT_TRUE(D.DeviceState.Flags & LineFlag::OutX);
  // Free space again, 4096 - 3072 = 1024, which here happens to equal the resume level.
  EXPECT_EQ(D.DeviceState.XoffLim, 1024);
  EXPECT_EQ(D.DeviceState.XonLim, 1024);
  EXPECT_EQ(D.SWFlowState(), 2);
  D.HoldState.XoffHold = true;
  // The state tells who is held: 2 for nobody, 6 for our sending, 7 when we have stopped the far
  // side, 8 for both.
  EXPECT_EQ(D.SWFlowState(), 6);
  D.HoldState.XoffSent = true;
  EXPECT_EQ(D.SWFlowState(), 8);
  D.HoldState.XoffHold = false;
  EXPECT_EQ(D.SWFlowState(), 7);
  ASSERT_EQ(D.SWFlowChars('A', 'B'), ecOK);
  uint32_t HW = 9, SW = 9, Full = 0, Resume = 0;
  char On = 0, Off = 0;
  ASSERT_EQ(D.GetFlowOptions(HW, SW, Full, Resume, On, Off), 0);
  EXPECT_EQ(HW, 0u);
  EXPECT_EQ(SW, 3u);
  // Reads back the fill level as it was given, not the free space written to the device.
  EXPECT_EQ(Full, 3072u);
  EXPECT_EQ(Resume, 1024u);
  EXPECT_EQ(On, 'A');
  EXPECT_EQ(Off, 'B');
  ASSERT_EQ(D.SWFlowDisable(), ecOK);
  EXPECT_EQ(D.SWFlowState(), 1);
  EXPECT_EQ(D.HWFlowState(), 1);
}

TEST_F(Line, LineErrorsByPriority)
{
  D.ErrorBits = LineError::Frame | LineError::Break;
  D.RefreshStatus();
  // Frame outranks break, and reporting it leaves the break alone. Reporting the break as 9 does
  // not use it up either; CheckLineBreak does.
  EXPECT_EQ(D.GetLineError(), 4);
  EXPECT_EQ(D.GetLineError(), 9) << "break stays pending";
  EXPECT_TRUE(D.CheckLineBreak());
  EXPECT_FALSE(D.CheckLineBreak());
  EXPECT_EQ(D.GetLineError(), 0);
  const struct {
    uint32_t Bits;
    int32_t Error;
  } Cases[] = {
      {LineError::RxOver | LineError::Frame, 1}, {LineError::Overrun, 2}, {LineError::RxParity | LineError::Frame, 3}};
  for (const auto& C : Cases) {
    D.ErrorBits = C.Bits;
    D.RefreshStatus();
    EXPECT_EQ(D.GetLineError(), C.Error) << C.Bits;
    EXPECT_EQ(D.GetLineError(), 0) << "all error bits cleared by the report";
  }
}

TEST_F(Line, ModemLineChangesAreReportedOnce)
{
  D.ModemLines = 0;
  // Takes the low lines as the starting point, so that only the rise below counts as a change.
  D.GetModemStatus();
  D.ModemLines = ModemLine::Cts | ModemLine::Rlsd;
  D.MapEventsToMS(CommEvent::Cts);
  EXPECT_TRUE(D.CheckDeltaCTS());
  EXPECT_FALSE(D.CheckDeltaCTS());
  // The event named CTS alone, yet the DCD change is found too, and asking about CTS has not used
  // it up.
  EXPECT_TRUE(D.CheckDeltaDCD());
  EXPECT_TRUE(D.CheckDCD());
  EXPECT_FALSE(D.CheckDeltaDCD());
  EXPECT_TRUE(D.CheckCTS());
  EXPECT_FALSE(D.CheckDSR());
  EXPECT_FALSE(D.CheckDeltaDSR());
  EXPECT_EQ(D.GetModemStatus(), ModemLine::Cts | ModemLine::Rlsd);
}

TEST_F(Line, ADeviceWithoutModemLinesIsAskedOnceAndReadsAllLow)
{
  struct Case {
    const char* Name;
    int32_t Result;     // what the device answers
    // 6 is one ask at the opening plus five passes.
    int32_t CallsAfter; // asks by the end: 1 when remembered
    uint8_t LinesShown; // the lines' state bits afterwards
  };
  const Case Cases[] = {
      {"lines", 0, 6, ModemLine::Cts | ModemLine::Dsr},
      {"no modem lines", -static_cast<int32_t>(SysErr::NotSupported), 1, 0},
      // A failing read is asked again each time and keeps the lines last seen.
      {"read failure", -static_cast<int32_t>(SysErr::GenFailure), 6, 0},
  };
  for (const Case& C : Cases) {
    D.ModemStatusResult = C.Result;
    D.ModemLines = ModemLine::Cts | ModemLine::Dsr;
    D.ModemStatusCalls = 0;
    // The fixture has already opened the port, so it is closed before each case. The lines start
    // low again on opening: the first case ends with CTS and DSR high, yet the next two expect 0.
    D.DonePort();
    ASSERT_EQ(D.Open(), ecOK) << C.Name;
    // The open itself asks once; then the dispatch thread on every pass.
    for (int Pass = 0; Pass < 5; ++Pass)
      D.GetModemStatusPrim(0xFF);
    EXPECT_EQ(D.ModemStatusCalls, C.CallsAfter) << C.Name;
    EXPECT_EQ(D.GetModemStatus() & 0xF0, C.LinesShown) << C.Name;
    D.DonePort();
    // A device opened anew is asked again.
    D.ModemStatusCalls = 0;
    ASSERT_EQ(D.Open(), ecOK) << C.Name;
    EXPECT_EQ(D.ModemStatusCalls, 1) << C.Name;
  }
}

TEST_F(Line, BreakHoldsTheLineForTheTicks)
{
  D.SendBreak(0, false);
  EXPECT_EQ(D.Escapes, (std::vector<int32_t>{8, 9}));
  D.Escapes.clear();
  D.SetBreak(true);
  D.SetBreak(false);
  EXPECT_EQ(D.Escapes, (std::vector<int32_t>{8, 9}));
}

// In RS485 mode the transmitter is switched with RTS: line changes leave RTS
// alone, the next hardware flow set-up hands it to the driver's toggle
// whatever was asked, and a break raises it around the break, lowering it
// afterwards only when nothing waits to be sent.
TEST_F(Line, RS485LeavesRTSToTheTransmitter)
{
  D.SetRS485Mode(true);
  ASSERT_EQ(D.ChangeBaud(9600), ecOK);
  EXPECT_TRUE(Contains(D.Escapes, 5)) << "DTR is still put back";
  EXPECT_FALSE(Contains(D.Escapes, 3) || Contains(D.Escapes, 4)) << "RTS is not set by hand";
  ASSERT_EQ(D.HWFlowOptions(3000, 500, 2), ecOK);
  EXPECT_EQ(D.DeviceState.Flags & LineFlag::RtsControlMask, LineFlag::RtsToggle);
  EXPECT_EQ(D.SetRts(true), 1);
  const struct {
    const char* Name;
    // The rows must stay in this order, since the fake never sends what is queued and "abc" would
    // still be pending in a later case.
    AnsiString Pending;
    std::vector<int32_t> Escapes;
  } Breaks[] = {
      {"nothing to send", "", {3, 8, 9, 4}},
      {"output pending", "abc", {3, 8, 9}},
  };
  for (const auto& B : Breaks) {
    if (!B.Pending.isEmpty()) {
      ASSERT_EQ(D.PutString(B.Pending), ecOK);
    }
    D.Escapes.clear();
    D.SendBreak(0, false);
    EXPECT_EQ(D.Escapes, B.Escapes) << B.Name;
    D.Escapes.clear();
    D.SetBreak(true);
    D.SetBreak(false);
    EXPECT_EQ(D.Escapes, B.Escapes) << B.Name;
  }
}

TEST_F(Line, FailingLineFunctionIsReported)
{
  D.EscapeResult = -1;
  // A failing line function comes back as ecBadArgument, unlike refused settings, which return the
  // device's own result.
  EXPECT_EQ(D.SetDtr(true), ecBadArgument);
  EXPECT_EQ(D.SetModem(true, true), ecBadArgument);
}

// A refused DTR or RTS change still records the level asked for: the next
// flow-control set-up drives the line to it.
TEST_F(Line, RefusedDtrAndRtsLevelsAreStillKept)
{
  D.EscapeResult = -1;
  EXPECT_EQ(D.SetDtr(false), ecBadArgument);
  EXPECT_EQ(D.SetRts(false), ecBadArgument);
  D.EscapeResult = 0;
  ASSERT_EQ(D.HWFlowOptions(3000, 500, 0), ecOK);
  // Zero is the disabled setting. The opening had enabled both lines, so it can only come from the
  // two refused calls.
  EXPECT_EQ(D.DeviceState.Flags & LineFlag::DtrControlMask, 0u);
  EXPECT_EQ(D.DeviceState.Flags & LineFlag::RtsControlMask, 0u);
}

TEST(ActualBaud, TranslatesLegacyRateCodes)
{
  // Only known codes are translated. Gaps such as 0xFF19 and 0xFF28, and plain rates such as 9600,
  // come back unchanged.
  const struct {
    int32_t Code, Rate;
  } Cases[] = {{0xFEFF, 115200}, {0xFF10, 110},    {0xFF16, 9600},  {0xFF18, 19200},
               {0xFF19, 0xFF19}, {0xFF1B, 38400},  {0xFF1F, 56000}, {0xFF23, 128000},
               {0xFF27, 256000}, {0xFF28, 0xFF28}, {9600, 9600},    {0, 0}};
  for (const auto& C : Cases)
    EXPECT_EQ(TSioBaseDispatcher::ActualBaud(C.Code), C.Rate) << std::hex << C.Code;
}
