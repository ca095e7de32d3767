/*
 * Sends one command at a time to a serial instrument and waits for its answer while messages are
 * still pumped. A TDialogue claims the engine for its lifetime; Attempt then sends the command and
 * polls FReply, which handlers running inside the pauses change through EndWait. Abort reaches the
 * same wait through FAborted. The functions at the end check text and format addresses for command
 * lines, and decide whether a failed step stops its dialogue.
 */
#include "app/instruments/CommandEngine.h"

#include "app/core/SettingsFile.h"
#include "app/core/SetupScreen.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"

#include <QDebug>

namespace {

// How often a reply wait looks at its flags, in ticks.
constexpr int32_t ReplyPollTicks = 3;

} // namespace

IDialogueHost::~IDialogueHost() = default;

TCommandEngine::TCommandEngine(IDialogueHost& Host) : FHost(Host) {}

TCommandEngine::~TCommandEngine() = default;

void TCommandEngine::Abort()
{
  if (!Running())
    return;
  // Stays set until the next dialogue starts, so further attempts in this one end at once as Lost.
  FAborted = true;
  EndWait(TReply::Lost, QStringLiteral("Cancelled"));
}

// FStarted is fixed before FRunning changes, so a nested dialogue sees the engine as taken. Name
// must not be empty, because Running() tests only its text.
TCommandEngine::TDialogue::TDialogue(TCommandEngine& Engine, const char* Name, const String& Title)
    : FEngine(Engine), FStarted(!Engine.Running()), FTitle(Title)
{
  if (!FStarted)
    return;
  FEngine.FRunning = QString::fromLatin1(Name);
  FEngine.FAborted = false;
  FEngine.FHost.SetWaitCursor(true);
}

TCommandEngine::TDialogue::~TDialogue()
{
  // A dialogue that never started must not release the engine or the cursor held by the one that
  // is running.
  if (!FStarted)
    return;
  FEngine.FHost.SetWaitCursor(false);
  FEngine.FRunning.clear();
}

void TCommandEngine::Delay(int32_t Ticks)
{
  // After an abort the pauses are skipped, so the dialogue unwinds without further waiting.
  if (!FAborted)
    FHost.Delay(Ticks);
}

void TCommandEngine::StatusCell(int32_t Row, const String& Text)
{
  for (ISetupScreen* S : FHost.SetupScreens())
    S->SetStatusCell(Row, Text);
}

bool TCommandEngine::PortOpen(TSioCustomComPort* Port) { return Port && Port->Open(); }

bool TCommandEngine::EnsureOpen(TSioCustomComPort* Port, String& Reason)
{
  if (!Port) {
    Reason = QStringLiteral("no port bound");
    return false;
  }
  if (Port->Open())
    return true;
  try {
    Port->SetOpen(true);
  } catch (const std::exception& E) {
    Reason = QStringLiteral("COM%1 cannot be opened: %2").arg(Port->ComNumber()).arg(ExceptionMessage(E));
    return false;
  }
  // SetOpen may return without raising and still leave the port closed, so the state is checked
  // again.
  if (Port->Open())
    return true;
  Reason = QStringLiteral("COM%1 cannot be opened").arg(Port->ComNumber());
  return false;
}

String TCommandEngine::NotSentText(const String& Reason) { return QStringLiteral("Not sent: ") + Reason; }

void TCommandEngine::FlushPort(TSioCustomComPort* Port)
{
  if (!PortOpen(Port))
    return;
  try {
    Port->FlushInBuffer();
    Port->FlushOutBuffer();
  } catch (const std::exception& E) {
    qWarning().noquote() << QStringLiteral("Fathomix: COM%1: flush failed:").arg(Port->ComNumber())
                         << ExceptionMessage(E);
  }
}

TReply TCommandEngine::Attempt(TSioCustomComPort* Port, TSioDataPacket* Packet, TTimer* Watchdog)
{
  // Must come before the checks below, since EndWait ignores a result unless the wait is still
  // open.
  FReply = TReply::Awaiting;
  FLastReason.clear();
  if (FAborted) {
    EndWait(TReply::Lost, QStringLiteral("Cancelled"));
    return FReply;
  }
  if (!PortOpen(Port)) {
    EndWait(TReply::Lost, QStringLiteral("Port Closed"));
    return FReply;
  }
  if (!Watchdog)
    throw EArgumentException(QStringLiteral("A reply wait needs its watchdog timer"));

  FAwaited = Packet;
  try {
    // Whatever came in since the last reply (a keep-alive's prompt, a reply
    // that came too late) must not pass for this command's reply.
    Port->FlushInBuffer();
    // Watchdog and packet are armed before the send, so a fast reply finds its packet enabled.
    Watchdog->SetEnabled(true);
    if (Packet)
      Packet->SetEnabled(true);
    ShowCommand(Trim(FromAnsi(CommandString())));
    Port->PutString(CommandString());
    if (Packet) {
      // A handler that calls EndWait ends this loop through FReply. The EndWait calls after it
      // then change nothing, so a Good reply is not overwritten by TimedOut.
      while (FReply == TReply::Awaiting && !FAborted && PortOpen(Port) && Watchdog->Enabled())
        Delay(ReplyPollTicks);
      if (FAborted)
        EndWait(TReply::Lost, QStringLiteral("Cancelled"));
      else if (!PortOpen(Port))
        EndWait(TReply::Lost, QStringLiteral("Port Closed"));
      else
        EndWait(TReply::TimedOut);
    } else {
      EndWait(TReply::Good);
    }
  } catch (const std::exception& E) {
    FlushPort(Port);
    EndWait(PortOpen(Port) ? TReply::Refused : TReply::Lost, ExceptionMessage(E));
  }
  // Cleared before the closing pause, which pumps messages: a late delivery then fails Awaiting().
  FAwaited = nullptr;
  Watchdog->SetEnabled(false);
  if (Packet && Packet->Enabled()) {
    try {
      Packet->SetEnabled(false);
    } catch (const std::exception& E) {
      qWarning().noquote() << QStringLiteral("Fathomix: packet not disabled:") << ExceptionMessage(E);
    }
  }
  Delay(CommandDelay);
  return FReply;
}

bool TCommandEngine::Awaiting(const TSioDataPacket* Packet) const
{
  return Packet && FAwaited == Packet && FReply == TReply::Awaiting;
}

void TCommandEngine::EndWait(TReply Reply, const String& Reason)
{
  // The first result wins; later ones, with their reasons, are dropped.
  if (FReply != TReply::Awaiting)
    return;
  FReply = Reply;
  FLastReason = Reason;
}

// ---------------------------------------------------------------------------
// Validation

bool IsDecimalText(const String& Text, int32_t MaxDigits)
{
  if (Text.isEmpty() || Text.size() > MaxDigits)
    return false;
  // Signs, spaces and non-ASCII digits fail here too.
  for (const QChar C : Text)
    if (C < QLatin1Char('0') || C > QLatin1Char('9'))
      return false;
  return true;
}

bool ParseAddress(const String& Text, int32_t& Address)
{
  if (!IsDecimalText(Text, 2))
    return false;
  Address = StrToInt(Text);
  return true;
}

bool ValidInstrumentAddress(const String& Text, int32_t& Address)
{
  int32_t A = 0;
  // "7" and "07" both give 7, while "0" and "99" are refused. Address is written only on success.
  if (!ParseAddress(Text, A) || A < 1 || A > 98)
    return false;
  Address = A;
  return true;
}

bool ValidBaudRate(const String& Text, int32_t& Baud)
{
  // Seven digits reach at most 9999999, which fits int32_t, so the range check sees the true
  // value.
  if (!IsDecimalText(Text, 7))
    return false;
  const int32_t B = StrToInt(Text);
  if (B < MinBaud || B > MaxBaud)
    return false;
  Baud = B;
  return true;
}

// Pads to two digits: 7 gives "07:" and 12 gives "12:".
AnsiString AddressPrefix(int32_t Address) { return QByteArray::number(Address).rightJustified(2, '0') + ':'; }

bool FailureEndsDialogue(TStepFailure Failure, bool PreviousOk)
{
  switch (Failure) {
  case TStepFailure::Ignored:
    return false;
  case TStepFailure::EndsUnlessPreviousTook:
    // With two alternative commands, a refused second one is harmless if the first was taken.
    return !PreviousOk;
  case TStepFailure::EndsDialogue:
    break;
  }
  return true;
}
