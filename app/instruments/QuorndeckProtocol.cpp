/*
 * Runs the command dialogues of the Quorndeck: break-in with interrogation, set-up, return to run
 * mode and clock setting. A dialogue holds a TDialogue guard, opens the port, then sends commands
 * through the shared engine's Attempt; the packet handlers further down check the reply, store its
 * values and end the wait with a TReply, which Query or SetStep turns into success, another
 * attempt or the end. CommandString has to be set before an attempt, because in RS232 the reply is
 * matched against its echo. Packet 1 is switched off by the break-in and on again by the run
 * dialogue, while packets 2 and 8 listen for the break-in answer, 3 for set-up answers and 4 to 7
 * and 9 for queries.
 */
#include "app/instruments/QuorndeckProtocol.h"

#include "app/core/CoreData.h"
#include "app/core/SetupScreen.h"
#include "platform/Timer.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int32_t QuorndeckSlot = 0;
// The number passed to Timer(); its event is Timer2Timer. Query and SetStep hand it to Attempt,
// and the reply handlers stop it before they end the wait.
constexpr int32_t QuorndeckWatchdogTimer = 2;
// Ticks between break strings: a pause after sending, then the wait.
constexpr int32_t BreakSendTicks = 3;
// One pass of the break-in loop takes 3 + 12 = 15 ticks when the break string was queued, and 12
// when the output buffer had no room for it.
constexpr int32_t BreakWaitTicks = 12;
// Free output bytes needed before a break string is queued.
constexpr int32_t QuorndeckBreakRoom = 9;
// RS485 addresses the scan tries.
constexpr int32_t FirstScanAddress = 1;
// Address 0 lies outside the scan; the set-up uses the form "00:" to switch address mode off.
constexpr int32_t LastScanAddress = 98;
// A reply longer than this is noise, not an answer.
constexpr int32_t QuorndeckMaxReplyLength = 1024;
// Texts stored from a reply (serial number, tare time) end up in the
// settings file and the About box.
constexpr int32_t MaxStoredText = 64;

// One query: what is sent, the texts shown and the packet that takes the reply. Rows are picked by
// the numeric value of TQuery, so their order must follow that enumeration. Packet must also agree
// with the handler that passes the same TQuery to QueryReply, or the reply is not the one awaited
// and is dropped.
struct TQueryForm {
  const char* Command;
  const char* Status;
  const char* Name; // in "ERROR Reading <Name>" and "Received <Received>"
  const char* Received;
  int32_t Packet;
};

// By TQuery.
constexpr TQueryForm QueryForms[] = {
    {"#010", "Getting Tare", "Tare", "Tare", 4},
    {"#034", "Getting Serial No", "Serial No", "Serial No", 5},
    {"#050", "Getting Density / Gravity", "Local Density / Gravity Values", "Density / Gravity", 6},
    {"#053", "Getting RTC Time", "RTC Date / Time", "RTC Date / Time", 7},
    {"#086;47", "Getting Altimeter Type", "Altimeter Type", "Altimeter Type", 9},
};

String L1(const char* Text) { return QString::fromLatin1(Text); }

String ErrorText(const TQueryForm& F) { return QStringLiteral("ERROR Reading ") + L1(F.Name); }

// Text fit to keep: short, and no control characters that would break the
// settings file's lines or the labels.
bool PlainText(const String& S)
{
  // An empty text passes this test, so a caller that needs content has to check for that itself,
  // as the serial number case in QueryReply does.
  if (S.size() > MaxStoredText)
    return false;
  for (const QChar C : S)
    if (C.unicode() < 0x20 || C.unicode() == 0x7F)
      return false;
  return true;
}

// The number before the first ";" and the text after it.
void SplitAtSemicolon(const String& Text, String& Before, String& After)
{
  // Only the first ";" divides: "47;2;2" gives "47" and "2;2". A text without one throws, which
  // QueryReply turns into a refused reply and so into another attempt.
  const qsizetype At = Text.indexOf(QLatin1Char(';'));
  if (At < 0)
    throw EConvertError(QStringLiteral("no \";\" in the reply"));
  Before = Text.left(At);
  After = Text.mid(At + 1);
}

// Rejects infinities and NaN as well as text that is no number, so that neither can reach the
// stored tare, density or gravity. The exception is caught in QueryReply.
double FiniteNumber(const String& Text)
{
  double V = 0;
  if (!TryStrToFloat(Text, V) || !std::isfinite(V))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
  return V;
}

} // namespace

TQuorndeckProtocol::TQuorndeckProtocol(TCommandEngine& Engine) : FEngine(Engine) {}

String TQuorndeckProtocol::AddressModeMessage()
{
  return QStringLiteral("Address Mode has been turned on...\r\n"
                        "Navigate to `Help` -> `Reset Address Mode` to return to RS232.");
}

TSioDataPacket* TQuorndeckProtocol::Packet(int32_t N) { return FEngine.Host().SioDataPacket(N); }

TSioComPort* TQuorndeckProtocol::Port() { return FEngine.Host().QuorndeckPort(); }

// Any setting other than exactly "RS232" counts as an addressed bus. The setting is read anew on
// each call.
bool TQuorndeckProtocol::RS232() const
{
  return FEngine.Host().Core().SerialArray[QuorndeckSlot][SerialMode] == QLatin1String("RS232");
}

void TQuorndeckProtocol::SetRow(int32_t CommandMode, int32_t Busy, int32_t RunMode)
{
  FEngine.Host().SetRowState(SetupRowQuorndeck, CommandMode, Busy, RunMode);
}

// Keeps PortData1 and the grid's Status cell on the same text; write both through here.
void TQuorndeckProtocol::RowStatus(const String& Text)
{
  FEngine.Core().PortData1 = Text;
  FEngine.StatusCell(SetupRowQuorndeck, Text);
}

// Gives the text that goes before a command: empty in RS232, the address form otherwise. On an
// address that does not parse it has already reported the failure through Fail, so the caller just
// returns false.
bool TQuorndeckProtocol::SettingsPrefix(AnsiString& Prefix, const String& Dialogue)
{
  Prefix.clear();
  if (RS232())
    return true;
  int32_t Address = 0;
  const String& Text = FEngine.Core().SerialArray[QuorndeckSlot][SerialAddress];
  if (!ParseAddress(Text, Address)) {
    TStepOutcome O;
    O.Reason = QStringLiteral("Invalid Address \"%1\"").arg(Text.left(MaxStoredText));
    Fail(Dialogue, O, nullptr);
    return false;
  }
  Prefix = AddressPrefix(Address);
  return true;
}

// A dialogue that failed: why in panel 0; the row's text, when given, in the
// Status cell; the instrument answered at some point, so the operator may
// set it up, run it or interrupt it again.
void TQuorndeckProtocol::Fail(const String& Dialogue, const TStepOutcome& Outcome, const char* RowText)
{
  FEngine.Status(Dialogue + QStringLiteral(" Failed: ") + Outcome.Reason);
  if (RowText)
    RowStatus(L1(RowText));
  // Command mode and run mode are both set, and busy is cleared, so a failed dialogue does not
  // leave the row marked busy.
  SetRow(1, 0, 1);
}

// Leaves the row's state alone, unlike Fail. The callers set it afterwards to suit themselves: the
// break-in uses 0, 0, 1, set-up and run use 0, 0, 0, and the clock dialogue leaves it as it was.
void TQuorndeckProtocol::NotSent(const String& Dialogue, const String& Reason)
{
  FEngine.Status(Dialogue + QStringLiteral(" Failed: ") + Reason);
  RowStatus(TCommandEngine::NotSentText(Reason));
}

// The detailed reason goes to the status line while the row gets a fixed text. Command mode is
// cleared because no answer was accepted from the instrument.
void TQuorndeckProtocol::NotInterrupted(const String& Status)
{
  FEngine.Status(Status);
  RowStatus(QStringLiteral("Failed To Interrupt"));
  SetRow(0, 0, 1);
}

// The flag is set whether or not a dialogue runs. With one running, the status line and the row
// are left to that dialogue, which would otherwise have its own report overwritten.
void TQuorndeckProtocol::DeviceLost(const String& Why)
{
  FEngine.Core().InstrumentGone = true;
  if (FEngine.Running())
    return;
  FEngine.Status(Why);
  RowStatus(Why);
  SetRow(0, 0, 0);
}

// Opens the port if it is not open and drops what has arrived so far, so that leftovers of
// run-mode data or repeated break-in answers do not end up in front of the next reply. Expects a
// port that is not null; both callers have passed EnsureOpen by then.
void TQuorndeckProtocol::ReopenAndFlush(TSioComPort* P)
{
  FEngine.ProcessMessages();
  P->SetAutoOpen(true);
  P->SetOpen(true);
  FEngine.ProcessMessages();
  TCommandEngine::FlushPort(P);
  FEngine.ProcessMessages();
}

// ---------------------------------------------------------------------------
// Steps

TStepOutcome TQuorndeckProtocol::Query(const AnsiString& Prefix, TQuery Step)
{
  // The enumeration value is the row index into QueryForms.
  const TQueryForm& F = QueryForms[static_cast<int32_t>(Step)];
  TStepOutcome Out;
  FEngine.IndexB = 0;
  // The loop counts with its own N. AttemptCount mirrors it for the engine, and the 6 that
  // QueryReply writes there does not steer this loop; the Good result ends it.
  for (int32_t N = 1; N <= MaxStepAttempts; ++N) {
    FEngine.AttemptCount = N;
    FEngine.CommandString() = Prefix + F.Command + "\r\n";
    // The clock read of Set_Time names the date as well.
    FEngine.Status(Step == TQuery::Clock && FEngine.RunningDialogue() == QLatin1String("Set_Time")
                       ? QStringLiteral("Getting RTC Date / Time")
                       : L1(F.Status));
    const TReply R = FEngine.Attempt(Port(), Packet(F.Packet), FEngine.Host().Timer(QuorndeckWatchdogTimer));
    if (R == TReply::Good) {
      Out.Ok = true;
      return Out;
    }
    // A lost port or a cancelled wait is not retried. Lost is passed on so that the caller can
    // tell it from a query that used up its attempts.
    if (R == TReply::Lost) {
      Out.Lost = true;
      Out.Reason = FEngine.LastReason();
      return Out;
    }
    // Overwritten by each failed attempt, so the reason reported is that of the last one: the
    // handler's own text if the reply was refused, otherwise that none came.
    Out.Reason = R == TReply::Refused && !FEngine.LastReason().isEmpty()
                     ? FEngine.LastReason()
                     : QStringLiteral("No Reply Reading ") + L1(F.Name);
  }
  return Out;
}

TStepOutcome TQuorndeckProtocol::Queries(const AnsiString& Prefix, const TQuery* Steps, int32_t Count)
{
  // Stops at the first query that fails and hands back its outcome; values stored by the queries
  // before it stay. Count must not exceed the length of Steps.
  for (int32_t I = 0; I < Count; ++I) {
    FEngine.IndexA = I + 1;
    const TStepOutcome O = Query(Prefix, Steps[I]);
    if (!O.Ok)
      return O;
  }
  return TStepOutcome{true, false, String()};
}

// Sends one setting through packet 3, up to MaxStepAttempts times. Build runs before each attempt
// and must leave the full command, line end included, in CommandString; the clock dialogue relies
// on this to send a fresh time on a retry.
TStepOutcome TQuorndeckProtocol::SetStep(const String& Text, const std::function<void()>& Build)
{
  TStepOutcome Out;
  for (int32_t N = 1; N <= MaxStepAttempts; ++N) {
    FEngine.AttemptCount = N;
    Build();
    FEngine.Status(Text);
    // A value above 11 tells the packet 3 handler that a set-up step is waiting. The handler
    // clears it on an answer, and the reset after Attempt covers waits that ended in another way.
    FEngine.IndexB = 12;
    const TReply R = FEngine.Attempt(Port(), Packet(3), FEngine.Host().Timer(QuorndeckWatchdogTimer));
    FEngine.IndexB = 0;
    if (R == TReply::Good) {
      Out.Ok = true;
      return Out;
    }
    if (R == TReply::Lost) {
      Out.Lost = true;
      Out.Reason = FEngine.LastReason();
      return Out;
    }
    Out.Reason = R == TReply::Refused && !FEngine.LastReason().isEmpty() ? FEngine.LastReason()
                                                                         : QStringLiteral("No Reply: ") + Text;
  }
  return Out;
}

// ---------------------------------------------------------------------------
// Break-in

bool TQuorndeckProtocol::BreakIn(int32_t& Address)
{
  // In RS232 the outer loop runs once, for address 0 without a prefix, and Address stays -1. On a
  // bus it tries 1 to 98 in turn and stops at the first unit that answers, so with several units
  // fitted the lowest answering address wins.
  TSioComPort* P = Port();
  const bool Scan = !RS232();
  const int32_t First = Scan ? FirstScanAddress : 0;
  const int32_t Last = Scan ? LastScanAddress : 0;
  Address = -1;
  // Clears the flag on every way out, exceptions included. While it is set, the time-out handlers
  // of packets 2 and 8 switch their packet on again; left set, they would go on doing so after the
  // break-in.
  struct TInProgress {
    bool& Flag;
    explicit TInProgress(bool& F) : Flag(F) { Flag = true; }
    ~TInProgress() { Flag = false; }
  } InProgress(FBreakInProgress);
  for (int32_t A = First; A <= Last; ++A) {
    const AnsiString Break = (Scan ? AddressPrefix(A) : AnsiString()) + "#\r\n";
    FEngine.BreakInFlag = 0;
    FBreakAnswered = false;
    int32_t N = 1;
    // A pass raises N before its wait, so after pass k N is k + 1. A silent address therefore
    // takes BreakAttempts passes: with nine passes of 15 ticks that is 135 ticks, and a scan that
    // finds nobody takes 98 times as long.
    do {
      // Checked on each pass because the port can close or the operator can cancel during the
      // delays. Address is still -1 on this exit.
      if (!TCommandEngine::PortOpen(P) || FEngine.Aborted())
        return false;
      // Without room the string is skipped, but the pass still counts, so a blocked output cannot
      // keep the loop going for ever.
      if (P->OutBuffFree() >= QuorndeckBreakRoom) {
        P->PutString(Break);
        FEngine.Delay(BreakSendTicks);
      }
      ++N;
      FEngine.Delay(BreakWaitTicks);
      // The loop ends itself through the same flag the packet handlers use. That is why
      // FBreakAnswered exists: it alone tells an answer from running out of passes.
      if (N == BreakAttempts + 1)
        FEngine.BreakInFlag = 1;
      // Drops break strings that have not gone out yet, so they do not pile up or reach the line
      // under the next address.
      if (TCommandEngine::PortOpen(P))
        P->FlushOutBuffer();
    } while (FEngine.BreakInFlag != 1);
    // Only an answer that ended the loop before its ninth pass was over
    // counts: one that comes in that pass finds the loop giving up anyway
    // and is taken as none for this address.
    if (FBreakAnswered && N <= BreakAttempts) {
      FEngine.BreakInFlag = 1;
      if (Scan)
        Address = A;
      return true;
    }
  }
  FEngine.BreakInFlag = 0;
  return false;
}

bool TQuorndeckProtocol::Break_In_Quorndeck()
{
  // The guard spans the whole method. If it did not start, nothing has been touched yet, neither
  // the row nor the packets.
  const TCommandEngine::TDialogue Run(FEngine, "Break_In_Quorndeck", QStringLiteral("Quorndeck Interrogation"));
  if (!Run.Started())
    return false;
  const String& Dialogue = Run.Title();
  TCoreData& C = Run.Core();
  FEngine.IndexB = 0;
  SetRow(0, 0, 0);
  FEngine.Status(QStringLiteral("Attempting to Interrupt Quorndeck"));
  FEngine.BreakInFlag = 0;
  bool Answered = false;
  try {
    // Run-mode data must not be taken as measurements while commands are exchanged. AutoEnable
    // goes off too, as it would otherwise switch the packet on again.
    TSioDataPacket* Data = Packet(1);
    if (Data) {
      Data->SetEnabled(false);
      Data->SetAutoEnable(false);
    }
    TSioComPort* P = Port();
    if (P)
      P->SetAutoOpen(true);
    if (String Why; !TCommandEngine::EnsureOpen(P, Why)) {
      NotSent(Dialogue, Why);
      SetRow(0, 0, 1);
      return false;
    }
    // The packets have to be bound to the port before packets 2 and 8 are switched on, since they
    // listen on the port they are bound to.
    for (int32_t N = 2; N <= 9; ++N)
      Packet(N)->SetComPort(P);
    Packet(2)->SetEnabled(true);
    Packet(8)->SetEnabled(true);

    int32_t Address = -1;
    {
      // The block around this ends the listening for break-in answers before the first query goes
      // out, also when BreakIn throws.
      const auto Disarm = ScopeExit([&] {
        Packet(2)->SetEnabled(false);
        Packet(8)->SetEnabled(false);
      });
      Answered = BreakIn(Address);
    }
    if (!Answered) {
      // A cancel is tested first, so it is reported as such even if the port is closed by then.
      NotInterrupted(FEngine.Aborted()             ? QStringLiteral("Cancelled")
                     : TCommandEngine::PortOpen(P) ? QStringLiteral("Instrument Failed To Interrupt")
                                                   : QStringLiteral("Instrument Failed To Interrupt: Port Closed"));
      return false;
    }

    FEngine.Status(QStringLiteral("Interrupted Instrument"));
    ReopenAndFlush(P);
    FEngine.Delay(3);
    // A found address replaces the one in the settings, so that later set-up, run and clock
    // dialogues address the same unit. In RS232 Address is -1, the setting stays as it was and the
    // prefix is empty. This happens before the queries, so the address is kept even if one of them
    // fails.
    if (Address >= 0)
      C.SerialArray[QuorndeckSlot][SerialAddress] = IntToStr(Address);
    const AnsiString Prefix = Address >= 0 ? AddressPrefix(Address) : AnsiString();

    static constexpr TQuery Interrogation[] = {TQuery::Tare, TQuery::SerialNo, TQuery::DensityGravity, TQuery::Clock,
                                               TQuery::Altimeter};
    const TStepOutcome O = Queries(Prefix, Interrogation, 5);
    if (!O.Ok) {
      Fail(Dialogue, O, "Interrogation Failed");
      return false;
    }
    FEngine.Delay(FEngine.CommandDelay);
    FEngine.Status(QStringLiteral("Quorndeck Interrogated"));
    RowStatus(QStringLiteral("Interrupted"));
    SetRow(1, 0, 0);
    FEngine.ProcessMessages();
    return true;
  } catch (const std::exception& E) {
    // Once the instrument answered, it is in command mode and the row must say so; before that,
    // the failure is one of the break-in.
    if (Answered) {
      Fail(Dialogue, TStepOutcome{false, false, ExceptionMessage(E)}, "Interrogation Failed");
    } else {
      NotInterrupted(QStringLiteral("Instrument Failed To Interrupt: ") + ExceptionMessage(E));
    }
    return false;
  }
}

// ---------------------------------------------------------------------------
// Set-up

bool TQuorndeckProtocol::Set_Quorndeck()
{
  const TCommandEngine::TDialogue Run(FEngine, "Set_Quorndeck", QStringLiteral("Quorndeck Set-Up"));
  if (!Run.Started())
    return false;
  const String& Dialogue = Run.Title();
  TCoreData& C = Run.Core();
  FEngine.IndexA = 1;
  FEngine.IndexB = 0;
  // Marks the row busy. The exits below each set the row's state again, through Fail or SetRow.
  SetRow(1, 1, 0);
  try {
    AnsiString Prefix;
    if (!SettingsPrefix(Prefix, Dialogue))
      return false;
    // The settings are checked before the port is opened, so that a bad value ends the dialogue
    // before a part of the set-up has been sent. The first bad one found is reported, and a
    // non-empty Reason is the sign that there was one.
    TStepOutcome Invalid;
    if (!IsDecimalText(C.Output_Frequency, 2))
      Invalid.Reason = QStringLiteral("Invalid Output Frequency \"%1\"").arg(C.Output_Frequency.left(MaxStoredText));
    else if (C.Altimeter_Flag < 0 || C.Altimeter_Flag >= AltimeterTypeCount)
      Invalid.Reason = QStringLiteral("Invalid Altimeter Type %1").arg(C.Altimeter_Flag);
    else if (!std::isfinite(C.Local_Density) || !std::isfinite(C.Local_Gravity))
      Invalid.Reason = QStringLiteral("Invalid Density / Gravity");
    if (!Invalid.Reason.isEmpty()) {
      Fail(Dialogue, Invalid, "Setup Failed");
      return false;
    }
    TSioComPort* P = Port();
    if (String Why; !TCommandEngine::EnsureOpen(P, Why)) {
      NotSent(Dialogue, Why);
      // As after the device went: every button offered, each opens anew.
      SetRow(0, 0, 0);
      return false;
    }
    for (int32_t N = 2; N <= 9; ++N)
      Packet(N)->SetComPort(P);

    // The set-up's steps; IndexA is a step's place, from 1. A command that
    // comes out empty sends the step before's command once more instead: the
    // instrument takes it as it did before, and its answer changes nothing.
    struct TSetupStep {
      // A step runs in the order Before, Command, the attempts, Taken. Command is called once per
      // step and its text is reused for the retries. Taken is skipped for a step whose command
      // came out empty.
      String Status;
      std::function<AnsiString()> Command;
      TStepFailure Failure = TStepFailure::EndsDialogue;
      // Before the command goes: why the dialogue ends, or nothing.
      std::function<String()> Before = nullptr;
      // Once the instrument took the command.
      std::function<void()> Taken = nullptr;
    };
    // The command text is built when the table is built. The lambdas for address mode and tare are
    // evaluated when their step is reached, which the tare needs because its Before supplies the
    // pressure.
    const auto Fixed = [](const AnsiString& Command) { return [Command] { return Command; }; };
    const String ModeOff = QStringLiteral("Setting Address Mode to OFF");
    const String& Tare = C.SerialArray[QuorndeckSlot][SerialTare];
    const bool Taring = Tare == QLatin1String("1") || Tare == QLatin1String("2");
    // The atmospheric pressure the tare is taken at: the live reading when
    // an atmospheric instrument is fitted (without one there is no reading,
    // and the data string applies no correction).
    double Atmospheric = 0;
    // The order matters: address mode goes off first, in both forms, then on again for a bus, and
    // only then come the commands that carry Prefix, which a unit on a bus needs address mode for.
    const TSetupStep Steps[] = {
        // The instrument leaves address mode on whichever of the two it
        // hears: the plain command in RS232, the one to address 00 in RS485.
        {.Status = ModeOff, .Command = Fixed("#005;OFF"), .Failure = TStepFailure::Ignored},
        {.Status = ModeOff, .Command = Fixed("00:#005;OFF"), .Failure = TStepFailure::EndsUnlessPreviousTook},
        // Address mode on only on a bus; in RS232 the step is an empty one.
        {.Status = QStringLiteral("Setting Address Mode to ON"),
         .Command = [this] { return RS232() ? AnsiString() : AnsiString("#005;ON"); },
         .Before =
             [&] {
               if (!RS232())
                 Run.Host().ShowMessage(AddressModeMessage());
               return String();
             }},
        {.Status = QStringLiteral("Setting Density / Gravity"),
         .Command =
             Fixed(Prefix + "#049;" + ToAnsi(FloatToStr(C.Local_Density)) + ";" + ToAnsi(FloatToStr(C.Local_Gravity)))},
        {.Status = QStringLiteral("Setting Altimeter Type"),
         .Command = Fixed(Prefix + "#085;47;" + QByteArray::number(C.Altimeter_Flag) + ";" +
                          QByteArray::number(C.Altimeter_Flag))},
        {.Status = QStringLiteral("Setting Output Frequency"),
         .Command = Fixed(Prefix + "#003;CONT;" + ToAnsi(C.Output_Frequency) + ";10;60;NONE;2")},
        {.Status = QStringLiteral("Setting Tare"),
         .Command =
             [&] {
               // Tare "1" sends "#009;21" and "2" sends "#009;USER;0", both behind the prefix.
               // Other settings give an empty command, so the output frequency command goes out
               // once more in its place.
               if (!Taring)
                 return AnsiString();
               return Prefix + (Tare == QLatin1String("1") ? "#009;21" : "#009;USER;0");
             },
         .Before =
             [&] {
               // Only tare "1" with an AP1Index other than 0 reads a live value, and one that is
               // not a number ends the dialogue before the tare is sent. For tare "2", or with
               // index 0, Atmospheric keeps its 0 and Taken stores that.
               if (Tare == QLatin1String("1") && C.AP1Index != 0 && !TryStrToFloat(C.Value(C.AP1Index), Atmospheric))
                 return QStringLiteral("ERROR Setting Tare: atmospheric pressure unknown");
               return String();
             },
         // Only a tare the instrument took moves the pressure's reference.
         .Taken = [&] { C.Atmos_Pressure_On_Tare = Atmospheric; }},
    };
    // Held without the line end. The first two steps are never empty, so there is a command to
    // repeat by the time an empty step is reached.
    AnsiString LastCommand;
    bool PreviousOk = false;
    for (size_t I = 0; I < std::size(Steps); ++I) {
      const TSetupStep& S = Steps[I];
      FEngine.IndexA = static_cast<int32_t>(I) + 1;
      const String Refused = S.Before ? S.Before() : String();
      // A non-empty text from Before is a refusal. The steps before it have already been taken by
      // the instrument and are not undone.
      if (!Refused.isEmpty()) {
        Fail(Dialogue, TStepOutcome{false, false, Refused}, "Setup Failed");
        return false;
      }
      const AnsiString Command = S.Command();
      if (Command.isEmpty()) {
        // In RS232 the address mode step lands here and repeats "00:#005;OFF". There is one
        // attempt and no retry; a refusal or a time-out is passed over, and just a lost wait ends
        // the dialogue.
        FEngine.CommandString() = LastCommand + "\r\n";
        FEngine.Status(S.Status);
        FEngine.IndexB = 12;
        const TReply R = FEngine.Attempt(Port(), Packet(3), Run.Host().Timer(QuorndeckWatchdogTimer));
        FEngine.IndexB = 0;
        if (R == TReply::Lost) {
          Fail(Dialogue, TStepOutcome{false, true, FEngine.LastReason()}, "Setup Failed");
          return false;
        }
        // Skips the lines below, so an empty step changes neither LastCommand nor PreviousOk.
        continue;
      }
      LastCommand = Command;
      const TStepOutcome O = SetStep(S.Status, [this, Command] { FEngine.CommandString() = Command + "\r\n"; });
      // PreviousOk must still hold the outcome of the step before when this is worked out, so it
      // is updated afterwards. The second "OFF" depends on it: its failure counts differently when
      // the first was taken. Lost ends the dialogue whatever the step's Failure says.
      const bool Ends = O.Lost || (!O.Ok && FailureEndsDialogue(S.Failure, PreviousOk));
      PreviousOk = O.Ok;
      if (Ends) {
        Fail(Dialogue, O, "Setup Failed");
        return false;
      }
      if (O.Ok && S.Taken)
        S.Taken();
    }
    // Comes after the last step and before the read-back, which replaces density, gravity,
    // altimeter type and tare in the core data with what the instrument reports. A failed
    // read-back does not undo the write.
    Run.Host().WriteIniFile();
    // The set phase sends its last command once more after the instrument
    // took it, as the logger always has: the instrument takes it as before,
    // and its answer changes nothing.
    FEngine.Status(Steps[std::size(Steps) - 1].Status);
    // CommandString still holds the command of the last step, so nothing is rebuilt here. IndexB
    // is 0 this time, so the handler leaves AttemptCount alone.
    if (FEngine.Attempt(Port(), Packet(3), Run.Host().Timer(QuorndeckWatchdogTimer)) == TReply::Lost) {
      Fail(Dialogue, TStepOutcome{false, true, FEngine.LastReason()}, "Setup Failed");
      return false;
    }

    // The replies go through QueryReply and so refresh the core data and the set-up screens as
    // well as confirming that the instrument answers.
    static constexpr TQuery ReadBack[] = {TQuery::SerialNo, TQuery::DensityGravity, TQuery::Clock, TQuery::Altimeter,
                                          TQuery::Tare};
    FEngine.IndexB = 0;
    const TStepOutcome O = Queries(Prefix, ReadBack, 5);
    if (!O.Ok) {
      Fail(Dialogue, O, "Setup Failed");
      return false;
    }
    FEngine.Delay(FEngine.CommandDelay);
    FEngine.Status(QStringLiteral("Quorndeck Set-Up Complete"));
    RowStatus(QStringLiteral("Setup Complete"));
    SetRow(1, 0, 0);
    FEngine.ProcessMessages();
    return true;
  } catch (const std::exception& E) {
    Fail(Dialogue, TStepOutcome{false, false, ExceptionMessage(E)}, "Setup Failed");
    return false;
  }
}

// ---------------------------------------------------------------------------
// Run and clock

bool TQuorndeckProtocol::Run_Quorndeck()
{
  const TCommandEngine::TDialogue Run(FEngine, "Run_Quorndeck", QStringLiteral("Quorndeck Run"));
  if (!Run.Started())
    return false;
  const String& Dialogue = Run.Title();
  SetRow(0, 0, 0);
  try {
    AnsiString Prefix;
    if (!SettingsPrefix(Prefix, Dialogue))
      return false;
    TSioComPort* P = Port();
    if (P)
      P->SetAutoOpen(true);
    // Has to succeed before ReopenAndFlush and PutString, which use P without a further check.
    if (String Why; !TCommandEngine::EnsureOpen(P, Why)) {
      NotSent(Dialogue, Why);
      // As after the device went: every button offered, each opens anew.
      SetRow(0, 0, 0);
      return false;
    }
    ReopenAndFlush(P);
    FEngine.Delay(FEngine.CommandDelay);

    // This command bypasses Attempt: no reply is awaited and nothing is retried, so it is shown by
    // hand. A true result means that the command was sent, not that the instrument confirmed it.
    FEngine.CommandString() = Prefix + "#028\r\n";
    FEngine.Status(QStringLiteral("Setting into Run Mode"));
    FEngine.ShowCommand(Trim(FromAnsi(FEngine.CommandString())));
    P->PutString(FEngine.CommandString());
    FEngine.Delay(FEngine.CommandDelay);
    // The delay gives time for a cancel or the loss of the device to show, and this check keeps
    // the row from being marked as running in that case.
    if (FEngine.Aborted()) {
      Fail(Dialogue, TStepOutcome{false, true, QStringLiteral("Cancelled")}, nullptr);
      return false;
    }

    FEngine.Status(QStringLiteral("Quorndeck Running"));
    RowStatus(QStringLiteral("Waiting"));
    SetRow(0, 0, 1);
    // Switched on after the command and its delay, so that the echo of the command is not read as
    // data. With AutoEnable the packet arms itself again after each match.
    if (TSioDataPacket* Data = Packet(1)) {
      Data->SetEnabled(true);
      Data->SetAutoEnable(true);
    }
    FEngine.ProcessMessages();
    return true;
  } catch (const std::exception& E) {
    Fail(Dialogue, TStepOutcome{false, false, ExceptionMessage(E)}, nullptr);
    return false;
  }
}

bool TQuorndeckProtocol::Set_Time()
{
  const TCommandEngine::TDialogue Run(FEngine, "Set_Time", QStringLiteral("Clock Set-Up"));
  if (!Run.Started())
    return false;
  const String& Dialogue = Run.Title();
  TCoreData& C = Run.Core();
  FEngine.IndexA = 1;
  FEngine.IndexB = 0;
  // Reports in the status line and leaves the row and its cell alone, since setting the clock does
  // not change the mode shown there. It returns false so that a caller can end with it directly.
  const auto Failed = [&](const TStepOutcome& O) {
    FEngine.Status(Dialogue + QStringLiteral(" Failed: ") + O.Reason);
    return false;
  };
  try {
    AnsiString Prefix;
    // Parsed here and not through SettingsPrefix, which would report by way of Fail and change the
    // row's state.
    if (!RS232()) {
      int32_t Address = 0;
      if (!ParseAddress(C.SerialArray[QuorndeckSlot][SerialAddress], Address))
        return Failed(TStepOutcome{false, false, QStringLiteral("Invalid Address")});
      Prefix = AddressPrefix(Address);
    }
    TSioComPort* P = Port();
    if (String Why; !TCommandEngine::EnsureOpen(P, Why)) {
      NotSent(Dialogue, Why);
      return false;
    }
    for (int32_t N = 2; N <= 9; ++N)
      Packet(N)->SetComPort(P);
    // Every attempt sends the time of that attempt.
    const TStepOutcome Written = SetStep(QStringLiteral("Setting Time"), [this, Prefix, &C] {
      // One reading serves both the host's copy and the command, so the two cannot differ. At
      // 14:07:09 the last three fields sent are 14;07;09.
      const TDateTime T = Now();
      FEngine.Host().SetRtcDateTime(T);
      FEngine.CommandString() =
          Prefix + "#052;" + ToAnsi(FormatDateTime(QStringLiteral("dd;mm;yy;hh;nn;ss"), T, C.Locale_Format)) + "\r\n";
    });
    if (!Written.Ok)
      return Failed(Written);
    FEngine.IndexA = 1;
    FEngine.IndexB = 0;
    // Reading the clock back also works out the offset between the instrument's clock and the
    // computer's, so it follows the write and uses the new time.
    const TStepOutcome Read = Query(Prefix, TQuery::Clock);
    if (!Read.Ok)
      return Failed(Read);
    FEngine.Delay(FEngine.CommandDelay);
    FEngine.Status(QStringLiteral("Clock Set-Up Complete"));
    return true;
  } catch (const std::exception& E) {
    return Failed(TStepOutcome{false, false, ExceptionMessage(E)});
  }
}

// ---------------------------------------------------------------------------
// Replies

void TQuorndeckProtocol::SioDataPacket2Packet()
{
  // Ends the break-in loop at the end of its present pass and marks the end as a real answer.
  // Packet 8 does the same, so either form of answer will do.
  FEngine.BreakInFlag = 1;
  FBreakAnswered = true;
}

void TQuorndeckProtocol::SioDataPacket8Packet()
{
  FEngine.BreakInFlag = 1;
  FBreakAnswered = true;
}

// During the scan the break-in packets keep listening after a time-out.
void TQuorndeckProtocol::SioDataPacket2Timeout()
{
  TSioDataPacket* P = Packet(2);
  TCommandEngine::FlushPort(P->ComPort());
  // After the break-in the packet stays off, so a late time-out cannot start it listening in the
  // middle of a query.
  if (FBreakInProgress)
    P->SetEnabled(true);
}

void TQuorndeckProtocol::SioDataPacket8Timeout()
{
  TSioDataPacket* P = Packet(8);
  TCommandEngine::FlushPort(P->ComPort());
  if (FBreakInProgress)
    P->SetEnabled(true);
}

void TQuorndeckProtocol::SioDataPacket3StringPacket(const AnsiString& Data)
{
  // A reply that comes when packet 3 is not the one awaited is dropped, so it cannot end the wait
  // of another step.
  if (!FEngine.Awaiting(Packet(3)))
    return;
  String Text;
  // The reply was not for this attempt. The wait goes on with the watchdog still running, so
  // EndWait must not be called here.
  if (!TakeReply(3, Data, Text))
    return;
  TTimer* Watchdog = FEngine.Host().Timer(QuorndeckWatchdogTimer);
  // The word is looked for anywhere in the reply. SetStep takes a refusal as a failed attempt and
  // sends the command again while attempts are left.
  if (Text.contains(QLatin1String("ERROR"))) {
    FEngine.Status(QStringLiteral("ERROR Setting Parameter"));
    Watchdog->SetEnabled(false);
    FEngine.IndexB = 0;
    FEngine.EndWait(TReply::Refused, QStringLiteral("ERROR Setting Parameter"));
    return;
  }
  Watchdog->SetEnabled(false);
  // True for the waits that SetStep and the empty steps start with IndexB at 12; the closing
  // repeat of the set-up comes with 0 and skips this.
  if (FEngine.IndexB > 11) {
    FEngine.IndexB = 0;
    FEngine.AttemptCount = 6;
  }
  FEngine.Status(QStringLiteral("Parameter Set"));
  FEngine.EndWait(TReply::Good);
}

void TQuorndeckProtocol::SioDataPacket3Timeout()
{
  // Stops the packet and the watchdog and clears the port before the wait is ended, so that the
  // next attempt does not start with remains of this one.
  TSioDataPacket* P = Packet(3);
  if (!FEngine.Awaiting(P))
    return;
  P->SetEnabled(false);
  FEngine.Host().Timer(QuorndeckWatchdogTimer)->SetEnabled(false);
  FEngine.IndexB = 0;
  TCommandEngine::FlushPort(P->ComPort());
  FEngine.EndWait(TReply::TimedOut);
}

// The same for the query packets, whose number the caller gives. It leaves IndexB alone, as
// queries run with it at 0.
void TQuorndeckProtocol::QueryTimeout(int32_t PacketNumber)
{
  TSioDataPacket* P = Packet(PacketNumber);
  if (!FEngine.Awaiting(P))
    return;
  P->SetEnabled(false);
  FEngine.Host().Timer(QuorndeckWatchdogTimer)->SetEnabled(false);
  TCommandEngine::FlushPort(P->ComPort());
  FEngine.EndWait(TReply::TimedOut);
}

void TQuorndeckProtocol::Timer2Timer()
{
  // Fires once for each time it is started: it switches itself off, then clears the port.
  FEngine.Host().Timer(QuorndeckWatchdogTimer)->SetEnabled(false);
  TCommandEngine::FlushPort(Port());
}

bool TQuorndeckProtocol::TakeReply(int32_t PacketNumber, const AnsiString& Data, String& Text)
{
  // Strips the echo and says whether the reply belongs to the present command. On a bus no echo is
  // looked for and the whole text is passed on. On false the packet is listening again and the
  // caller must return without ending the wait.
  Text = FromAnsi(Data);
  if (!RS232())
    return true;
  // In RS232 the reply follows the echo of its own command. A reply without
  // that echo belongs to an earlier attempt that had given up waiting; the
  // packet listens on for this attempt's reply.
  const qsizetype Lf = Text.indexOf(QLatin1Char('\n'));
  // With the command "#034\r\n" and the data "#034\r\n12345\r\n" the line feed is at 5; the text
  // before it trims to "#034" and matches, and removing 6 characters leaves "12345\r\n". Trimming
  // both sides makes the line ends irrelevant.
  if (Lf < 0 || Trim(Text.left(Lf)) != Trim(FromAnsi(FEngine.CommandString()))) {
    Packet(PacketNumber)->SetEnabled(true);
    return false;
  }
  Text.remove(0, Lf + 1);
  return true;
}

// Common path of the query replies: length, echo, "ERROR", then the value itself. Each failure
// ends the wait as Refused, with a text that Query reports if it was the last attempt; a reply
// without its echo leaves the wait running.
void TQuorndeckProtocol::QueryReply(int32_t PacketNumber, TQuery Step, const AnsiString& Data)
{
  TSioDataPacket* P = Packet(PacketNumber);
  if (!FEngine.Awaiting(P))
    return;
  const TQueryForm& F = QueryForms[static_cast<int32_t>(Step)];
  TTimer* Watchdog = FEngine.Host().Timer(QuorndeckWatchdogTimer);
  const String Bad = QStringLiteral("Bad Reply Reading ") + L1(F.Name);
  // Tested before the text is converted or searched. A reply of exactly 1024 bytes still passes.
  if (Data.size() > QuorndeckMaxReplyLength) {
    Watchdog->SetEnabled(false);
    TCommandEngine::FlushPort(P->ComPort());
    FEngine.EndWait(TReply::Refused, Bad);
    return;
  }
  String Text;
  if (!TakeReply(PacketNumber, Data, Text))
    return;
  if (Text.contains(QLatin1String("ERROR"))) {
    FEngine.Status(ErrorText(F));
    Watchdog->SetEnabled(false);
    FEngine.EndWait(TReply::Refused, ErrorText(F));
    return;
  }
  Watchdog->SetEnabled(false);
  FEngine.Status(QStringLiteral("Received ") + L1(F.Received));
  const String Trimmed = Trim(Text);
  FEngine.ShowCommand(Trimmed);

  IDialogueHost& H = FEngine.Host();
  TCoreData& C = H.Core();
  // The moment of the reply, for the clock's offset.
  TInstrumentClock Clock;
  // Read before parsing, so the time spent on it does not enter the clock offset.
  Clock.now_time = Now();
  Clock.now_time_stamp = DateTimeToTimeStamp(Clock.now_time);
  Clock.now_milliseconds = TimeStampToMSecs(Clock.now_time_stamp);
  try {
    switch (Step) {
    case TQuery::Tare: {
      String Value, Time;
      SplitAtSemicolon(Trimmed, Value, Time);
      // The value and the time are both checked before either is stored, so a bad reply leaves the
      // old tare whole. Density and gravity are handled in the same way.
      const double Tare = FiniteNumber(Value);
      if (!PlainText(Time))
        throw EConvertError(QStringLiteral("tare time unreadable"));
      C.Pressure_Tare = Tare;
      C.pressure_tare_time = Time;
      for (ISetupScreen* S : H.SetupScreens()) {
        S->SetPanelCaption(2, FloatToStr(C.Pressure_Tare));
        S->SetPanelCaption(3, C.pressure_tare_time);
      }
      break;
    }
    case TQuery::SerialNo:
      // The empty test is needed because PlainText accepts an empty text.
      if (Trimmed.isEmpty() || !PlainText(Trimmed))
        throw EConvertError(QStringLiteral("serial number unreadable"));
      C.serial_no = Trimmed;
      break;
    case TQuery::DensityGravity: {
      String D, G;
      SplitAtSemicolon(Trimmed, D, G);
      const double Density = FiniteNumber(D);
      const double Gravity = FiniteNumber(G);
      C.Local_Density = Density;
      C.Local_Gravity = Gravity;
      for (ISetupScreen* S : H.SetupScreens()) {
        S->SetQvNumEditValue(1, Density);
        S->SetQvNumEditValue(2, Gravity);
      }
      break;
    }
    case TQuery::Clock:
      // Text that is no date and time in Locale_Format throws and is handled below as a bad reply,
      // before the offset is touched.
      Clock.rtc_date_time = StrToDateTime(Trimmed, C.Locale_Format);
      Clock.rtc_time_stamp = DateTimeToTimeStamp(Clock.rtc_date_time);
      Clock.rtc_milliseconds = TimeStampToMSecs(Clock.rtc_time_stamp);
      // In milliseconds, positive when the instrument is ahead: its 12:00:05 against the
      // computer's 12:00:00 gives 5000.
      Clock.Instrument_Clock_Offset = Clock.rtc_milliseconds - Clock.now_milliseconds;
      H.SetInstrumentClock(Clock);
      break;
    case TQuery::Altimeter: {
      String Head, Rest;
      SplitAtSemicolon(Trimmed, Head, Rest);
      const qsizetype End = Rest.indexOf(QLatin1Char(';'));
      int32_t Type = -1;
      // The type is the second field. For "47;2;2" Rest is "2;2", End is 1 and Type becomes 2; if
      // no further ";" follows, the whole rest is taken. The range check keeps Altimeter_Flag
      // within what Set_Quorndeck accepts.
      if (!TryStrToInt(End < 0 ? Rest : Rest.left(End), Type) || Type < 0 || Type >= AltimeterTypeCount) {
        // A type the logger does not know: asked again, within the step's
        // attempts.
        FEngine.Status(ErrorText(F));
        FEngine.EndWait(TReply::Refused, ErrorText(F));
        return;
      }
      // The instrument's type becomes the setting and the screen's choice,
      // so that Set sends back what the instrument has.
      C.Altimeter_Flag = Type;
      for (ISetupScreen* S : H.SetupScreens())
        S->SetRadioGroup1ItemIndex(Type);
      break;
    }
    }
  } catch (const std::exception&) {
    // Reached when a value could not be read. The watchdog is already off, so ending the wait here
    // is what lets Query go on to its next attempt.
    TCommandEngine::FlushPort(P->ComPort());
    FEngine.EndWait(TReply::Refused, Bad);
    return;
  }
  FEngine.AttemptCount = 6;
  // Comes after the values are stored, so the dialogue finds them in place when its wait returns.
  FEngine.EndWait(TReply::Good);
}

// The packet number and the TQuery given here and in the handlers below must match the rows of
// QueryForms: Query arms the packet named there, and QueryReply ignores one that is not awaited.
void TQuorndeckProtocol::SioDataPacket4StringPacket(const AnsiString& Data) { QueryReply(4, TQuery::Tare, Data); }
void TQuorndeckProtocol::SioDataPacket5StringPacket(const AnsiString& Data) { QueryReply(5, TQuery::SerialNo, Data); }
void TQuorndeckProtocol::SioDataPacket6StringPacket(const AnsiString& Data)
{
  QueryReply(6, TQuery::DensityGravity, Data);
}
void TQuorndeckProtocol::SioDataPacket7StringPacket(const AnsiString& Data) { QueryReply(7, TQuery::Clock, Data); }
void TQuorndeckProtocol::SioDataPacket9StringPacket(const AnsiString& Data) { QueryReply(9, TQuery::Altimeter, Data); }
