/*
 * Plays the device beneath the dispatcher from memory. Received bytes wait in Incoming until
 * ReadCom hands them over; written bytes gather in the out ring until Drain takes them or a flush
 * drops them. StartDispatcher sets a flag and starts no thread, so the test's own calls move the
 * data. Other device calls answer from fields the test sets or note that they were made.
 */
#include "FakeDispatcher.h"

#include "platform/SyncObjs.h"
#include "serial/SioComPort.h"

#include <algorithm>
#include <cstring>

TFakeDispatcher::TFakeDispatcher(TObject* AOwner) : TSioBaseDispatcher(AOwner) { DeviceState.BaudRate = 9600; }

// Called here because virtual calls from the base destructor would no longer reach this class's
// overrides.
TFakeDispatcher::~TFakeDispatcher() { ShutdownForDestroy(); }

int32_t TFakeDispatcher::Open(uint32_t InSize, uint32_t OutSize)
{
  return InitPort(QStringLiteral("COM1"), 19200, 0, 8, 1, InSize, OutSize, 0x03);
}

void TFakeDispatcher::Receive(const AnsiString& Bytes)
{
  Incoming += Bytes;
  // Stops early when ExtractData reports false or the input buffer is full; the rest stays in
  // Incoming, and a later Receive, even of no bytes, goes on with it.
  while (!Incoming.isEmpty() && ExtractData()) {
    if (InBuffFree() == 0)
      break;
  }
}

AnsiString TFakeDispatcher::Drain()
{
  OutputSection->Enter();
  const AnsiString Out = TakeOutRing();
  OutputSection->Leave();
  return Out;
}

int32_t TFakeDispatcher::EscapeComFunction(int32_t Func)
{
  Escapes.push_back(Func);
  return EscapeResult;
}

int32_t TFakeDispatcher::FlushCom(int32_t Queue)
{
  if (Queue == 0) {
    OutputSection->Enter();
    EmptyOutRing();
    OutputSection->Leave();
  } else {
    // Drops what the device still holds; bytes ReadCom has already handed over are not touched.
    Incoming.clear();
  }
  return 1;
}

int32_t TFakeDispatcher::GetComError(TComStat& Stat)
{
  Stat = HoldState;
  Stat.OutQue = OutBufUsed();
  // Reading clears the errors: with ErrorBits at 2, one call returns 2 and the next 0.
  const uint32_t E = ErrorBits;
  ErrorBits = 0;
  return static_cast<int32_t>(E);
}

uint32_t TFakeDispatcher::GetComEventMask(int32_t) { return 0; }

int32_t TFakeDispatcher::GetComState(TDCB& ADCB)
{
  ADCB = DeviceState;
  return 0;
}

int32_t TFakeDispatcher::ReadCom(char* Buf, int32_t Size)
{
  const int32_t N = std::min<int32_t>(Size, static_cast<int32_t>(Incoming.size()));
  std::memcpy(Buf, Incoming.constData(), size_t(N));
  Incoming.remove(0, N);
  return N;
}

int32_t TFakeDispatcher::SetComState(TDCB& ADCB)
{
  ++SetStateCalls;
  if (Refuse) {
    const int32_t R = Refuse(ADCB);
    // A refused block still counts in SetStateCalls but leaves DeviceState as it was.
    if (R != 0)
      return R;
  }
  DeviceState = ADCB;
  return 0;
}

int32_t TFakeDispatcher::WriteCom(const char* Buf, int32_t Size)
{
  ++WriteCalls;
  CopyIntoOutRing(Buf, uint32_t(Size));
  return Size;
}

bool TFakeDispatcher::WaitComEvent(uint32_t& EvtMask)
{
  EvtMask = 0;
  return true;
}

bool TFakeDispatcher::SetupCom(int32_t, int32_t) { return true; }

void TFakeDispatcher::StartDispatcher() { DispActive = true; }

void TFakeDispatcher::StopDispatcher() { DispActive = false; }

uint32_t TFakeDispatcher::OutBufUsed()
{
  OutputSection->Enter();
  const uint32_t N = OutRingFill();
  OutputSection->Leave();
  return N;
}

uint32_t TFakeDispatcher::InQueueUsed()
{
  const uint32_t Waiting = static_cast<uint32_t>(Incoming.size());
  // With 10 bytes waiting, a ReportedWaiting of 4 gives 4; with 3 waiting it gives 3.
  return ReportedWaiting != 0 ? std::min(Waiting, ReportedWaiting) : Waiting;
}

int32_t TFakeDispatcher::OpenCom(const String&, uint32_t, uint32_t)
{
  // Checked first, so it wins over OpenError; it is told by the result alone, while the other
  // failure also leaves its code as the last serial error.
  if (OpenOutOfMemory)
    return -8;
  if (OpenError != 0) {
    SetSerialLastError(OpenError);
    return -1;
  }
  return 3;
}

int32_t TFakeDispatcher::CloseCom()
{
  CidEx = -1;
  return 0;
}

bool TFakeDispatcher::CheckPort(const String&) { return true; }

int32_t TFakeDispatcher::ProcessCommunications() { return 0; }

int32_t TFakeDispatcher::GetModemStatusWord(uint32_t& Status)
{
  ++ModemStatusCalls;
  // A failed query reports no lines, whatever ModemLines holds.
  Status = ModemStatusResult < 0 ? 0 : ModemLines;
  return ModemStatusResult;
}

// Notes the wait without waiting, so tests lose no time.
void TFakeDispatcher::SleepMilliseconds(uint32_t Ms) { Sleeps.push_back(Ms); }

uint32_t TFakeDispatcher::StatusInCount()
{
  DataSection->Enter();
  const uint32_t N = ComStatus.InQue;
  DataSection->Leave();
  return N;
}

void UseFakeDispatcher(TSioCustomComPort& Port, TFakeDispatcher*& Fake)
{
  Port.SetComNumber(1);
  Port.SetPromptForPort(false);
  Port.SetAutoOpen(false);
  Port.SetCustomDispatcher([&Fake](TObject* Owner) {
    auto D = std::make_unique<TFakeDispatcher>(Owner);
    // Taken before the move empties D. Fake is captured by reference, so the caller's pointer must
    // live as long as the port may call this; it does not own the dispatcher.
    Fake = D.get();
    return std::unique_ptr<TSioBaseDispatcher>(std::move(D));
  });
}
