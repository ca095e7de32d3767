/*
 * Carries bytes between a device and its callers through an input and an output ring, and opens,
 * closes and registers the dispatcher owning them. InitPort and InitSocket build the rings, drop
 * old triggers and start the dispatcher last. ExtractData then fills the input ring for the peek
 * and get calls, while PutBlock passes output to WriteCom. While InAvailMessage is set, reads
 * advance GetCount instead of DBufTail. DonePort ends the session, leaving the release of the
 * rings to the dispatch thread when a handler is still running.
 */
#include "serial/SioBaseDispatcher.h"

#include "platform/Messages.h"
#include "platform/Thread.h"
#include "serial/IOQueue.h"
#include "serial/SectionLock.h"
#include "serial/SioErrors.h"
#include "serial/SioTriggerRecords.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace {

// The largest output ring a port may ask for; far beyond any port's OutSize.
constexpr uint32_t MaxOutputRing = 1u << 20;

// The process-wide table of dispatchers; its index is the dispatcher's Handle.
struct PortTable {
  TCriticalSection Lock;
  // A destroyed dispatcher leaves nullptr in its slot until the slot is reused or trimmed, so
  // readers must test each entry.
  std::vector<TSioBaseDispatcher*> List;
};

// The table is built on first use and never deleted, so a dispatcher destroyed during static
// teardown still finds the lock and the list.
PortTable& Ports()
{
  static PortTable* Table = new PortTable; // lives as long as the process
  return *Table;
}

} // namespace

TSioBaseDispatcher::TSioBaseDispatcher(TObject* AOwner)
    : fOwner(AOwner), DataSection(std::make_unique<TCriticalSection>()),
      OutputSection(std::make_unique<TCriticalSection>()), DispSection(std::make_unique<TCriticalSection>()),
      LogSection(std::make_unique<TCriticalSection>()), FQueue(std::make_unique<TIOQueue>()),
      DLoggingQueue(std::make_unique<TIOQueue>()), DataArrived(std::make_unique<TEvent>(false, false))
{
  PortTable& T = Ports();
  TSectionLock L(T.Lock);
  // The first free slot is reused before the list grows. With {A, null, C} a new dispatcher gets
  // Handle 1, and the Handles of A and C stay as they are.
  const auto Free = std::find(T.List.begin(), T.List.end(), nullptr);
  if (Free != T.List.end()) {
    *Free = this;
    fHandle = static_cast<int32_t>(Free - T.List.begin());
  } else {
    T.List.push_back(this);
    fHandle = static_cast<int32_t>(T.List.size() - 1);
  }
  TriggerCounter = 1;
}

TSioBaseDispatcher::~TSioBaseDispatcher()
{
  PortTable& T = Ports();
  TSectionLock L(T.Lock);
  if (fHandle >= 0 && fHandle < static_cast<int32_t>(T.List.size()) && T.List[size_t(fHandle)] == this)
    T.List[size_t(fHandle)] = nullptr;
  // Only empty slots at the end are dropped; erasing one in the middle would shift later entries
  // and break their Handles. Destroying C in {A, null, C} leaves {A}.
  while (!T.List.empty() && T.List.back() == nullptr)
    T.List.pop_back();
}

String TSioBaseDispatcher::ClassName() const { return QStringLiteral("TSioBaseDispatcher"); }

// Runs once; later calls return at the ShutDown test. With ClosePending set, DonePort has already
// run and left only the release, so DonePortPrim is called directly instead of waiting for the
// dispatch thread to do it.
void TSioBaseDispatcher::ShutdownForDestroy()
{
  if (ShutDown)
    return;
  ShutDown = true;
  if (ClosePending)
    DonePortPrim();
  else
    DonePort();
  // Worker threads that still end must not find their dispatcher gone; the
  // pump keeps synchronised handlers they wait on running meanwhile.
  while (ActiveThreads.load() > 0) {
    // When SafeYield returns 0, the loop waits up to 5 ms for a message instead of spinning until
    // the threads have ended.
    if (SafeYield() == 0)
      WaitMessageOrTimeout(5);
  }
}

uint32_t TSioBaseDispatcher::Flags() const { return FFlags.load(); }

void TSioBaseDispatcher::SetEventBusy(bool Value)
{
  {
    TSectionLock L(*DataSection);
    fEventBusy = Value;
  }
  // Triggers are not checked while busy; they may be due now.
  if (!Value)
    WakeDispatcher();
}

// ------------------------------------------------------------ defaults

void TSioBaseDispatcher::DonePortPrim()
{
  DoDonePortPrim = false;
  // The dispatcher is stopped before the rings are freed, because its threads copy into and out of
  // them.
  if (DispActive)
    StopDispatcher();
  {
    TSectionLock L(*DispSection);
    DBuffer.reset();
    DBufHead = DBufTail = 0;
    DispatchFull = false;
    InAvailMessage = false;
    FlushedInNotice = false;
    GetCount = MaxGetCount = 0;
  }
  {
    TSectionLock L(*OutputSection);
    OBuffer.reset();
    OBufHead = OBufTail = 0;
    OBufFull = false;
  }
}

// With this default ExtractDataLocked gives up before it reaches ReadCom, so a device layer that
// delivers input has to override it.
uint32_t TSioBaseDispatcher::InQueueUsed() { return 0; }

void TSioBaseDispatcher::SetThreadBoost(uint8_t Boost) { ThreadBoost = Boost; }

void TSioBaseDispatcher::SleepMilliseconds(uint32_t Ms) { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }

void TSioBaseDispatcher::Sync(const std::function<void()>& Method) { TThread::Synchronize(Method); }

void TSioBaseDispatcher::SyncNotify(uint32_t Msg, uint32_t Trigger, int32_t LParam, const TSioNotifyEvent& Event)
{
  // Capturing by reference works because Sync returns only after the lambda has run; a queued call
  // would outlive these parameters.
  Sync([&] { Event.Fn(Msg, Trigger, LParam); });
}

// ------------------------------------------------------------ the table

void TSioBaseDispatcher::LockPortList() { Ports().Lock.Enter(); }

void TSioBaseDispatcher::UnlockPortList() { Ports().Lock.Leave(); }

// Takes no lock itself: one released on return would let the dispatcher be destroyed before the
// caller used the pointer. A null result means a Handle out of range or a free slot.
TSioBaseDispatcher* TSioBaseDispatcher::PortListEntry(int32_t Handle)
{
  PortTable& T = Ports();
  if (Handle < 0 || Handle >= static_cast<int32_t>(T.List.size()))
    return nullptr;
  return T.List[size_t(Handle)];
}

// Free slots count as settled, and so does an empty table.
bool TSioBaseDispatcher::AllSettled()
{
  PortTable& T = Ports();
  TSectionLock L(T.Lock);
  return std::all_of(T.List.begin(), T.List.end(), [](TSioBaseDispatcher* D) { return !D || D->Settled(); });
}

void TSioBaseDispatcher::WakeAll()
{
  // Holding the table lock across the loop keeps a dispatcher from leaving the list while it is
  // being woken.
  PortTable& T = Ports();
  TSectionLock L(T.Lock);
  for (TSioBaseDispatcher* D : T.List)
    if (D)
      D->WakeDispatcher();
}

// ------------------------------------------------------------ open and close

int32_t TSioBaseDispatcher::BeginOpen(uint32_t InSize, uint32_t OutSize)
{
  // A second open would leak the first device and start a second set of threads.
  if (CidEx >= 0 || DispActive)
    return ecAlreadyOpen;
  // Both sizes are capped at 1048576, which also keeps InitPort's later casts to int32_t from
  // turning negative. The flags below are reset only after both checks, so a refused open leaves a
  // running port's state alone.
  if (OutSize > MaxOutputRing || InSize > MaxOutputRing)
    return ecBufferTooBig;
  RingFlag = false;
  ModemStatusUnsupported = false;
  fEventBusy = false;
  DeletePending = false;
  ClosePending = false;
  return ecOK;
}

int32_t TSioBaseDispatcher::MakeRings(uint32_t InSize, uint32_t OutSize)
{
  // Both rings are allocated before either is installed, so a failed allocation leaves the present
  // ones untouched. The input ring has InputRingSize bytes whatever InSize asks for; InSize is
  // merely kept in InQue for BufferSizes.
  std::unique_ptr<char[]> In(new (std::nothrow) char[InputRingSize]());
  // With OutSize 0 the buffer exists but has no room: PutBlock then answers
  // ecOutputBufferTooSmall, not ecCommNotOpen.
  std::unique_ptr<char[]> Out(new (std::nothrow) char[std::max<uint32_t>(OutSize, 1)]());
  if (!In || !Out)
    return ecOutOfMemory;
  {
    TSectionLock L(*DispSection);
    DBuffer = std::move(In);
    DBufHead = DBufTail = 0;
    DispatchFull = false;
    GetCount = MaxGetCount = 0;
    InAvailMessage = false;
    FlushedInNotice = false;
  }
  {
    TSectionLock L(*OutputSection);
    OBuffer = std::move(Out);
    OBufHead = OBufTail = 0;
    OBufFull = false;
    OutQue = OutSize;
  }
  InQue = InSize;
  LastError = 0;
  OutSentPending = false;
  fDispatcherWindow = 0;
  TSectionLock L(*DataSection);
  RS485Mode = false;
  BaseAddress = 0;
  return ecOK;
}

// Both open paths call this before StartWorking, so the dispatch thread never starts with triggers
// left from an earlier session.
void TSioBaseDispatcher::ForgetTriggers()
{
  LastTailData = 0;
  RemoveAllTriggers();
  NotifyTail = 0;
  ResetStatusHits();
}

void TSioBaseDispatcher::StartWorking()
{
  AbortTracing();
  TimeBase = SioTimeGetTime();
  AbortDispatchLogging();
  {
    TSectionLock L(*DataSection);
    DLoggingMax = 0;
  }
  // Starting comes last, since the threads may use the rings, the time base and the log state as
  // soon as they run.
  StartDispatcher();
}

int32_t TSioBaseDispatcher::InitPort(const String& AComName, int32_t Baud, uint32_t Parity, TDatabits DataBits,
                                     TStopbits StopBits, uint32_t InSize, uint32_t OutSize, uint32_t FlowOpts)
{
  const int32_t Begun = BeginOpen(InSize, OutSize);
  // Returned without Fail: on ecAlreadyOpen its DonePort would close the port that is in use.
  if (Begun != ecOK)
    return Begun;

  const auto Fail = [this](int32_t Code) {
    DonePort();
    return Code;
  };

  const int32_t Cid = OpenCom(AComName, InSize, OutSize);
  if (Cid < 0) {
    if (Cid == ecOutOfMemory)
      return Fail(ecOutOfMemory);
    // The error is read before Fail, whose cleanup could replace it. Error 5 comes back as -5; an
    // error of 0 would look like success, so GenFailure takes its place.
    const uint32_t Err = SerialLastError();
    return Fail(Err != 0 ? -static_cast<int32_t>(Err) : -static_cast<int32_t>(SysErr::GenFailure));
  }
  // From here on Fail also flushes and closes the device, because DonePort does so only when CidEx
  // is not negative.
  CidEx = Cid;
  const int32_t Buffers = SetCommBuffers(int32_t(InSize), int32_t(OutSize));
  if (Buffers < 0)
    return Fail(Buffers);
  const int32_t Rings = MakeRings(InSize, OutSize);
  if (Rings != ecOK)
    return Fail(Rings);
  {
    TSectionLock L(*DataSection);
    if (GetComState(DCB) < 0)
      return Fail(-static_cast<int32_t>(SysErr::GenFailure));
  }

  // For each line one bit selects automatic control and another gives the fixed level when it is
  // off. FlowOpts 0x21 raises DTR (0x01 without 0x10) and leaves RTS automatic (0x20), so SetRts
  // is not called.
  if (FlowOpts & 0x10) {
    DTRAuto = true;
  } else {
    DTRAuto = false;
    SetDtr((FlowOpts & 0x01) != 0);
  }
  if (FlowOpts & 0x20) {
    RTSAuto = true;
  } else {
    RTSAuto = false;
    SetRts((FlowOpts & 0x02) != 0);
  }

  ForgetTriggers();
  {
    TSectionLock L(*DataSection);
    ModemStatus = 0;
  }
  GetModemStatusPrim(0xF0);
  LastBaud = 115200;

  // A line the device cannot run would garble every byte: the open fails.
  const int32_t Line = SetLine(Baud, Parity, DataBits, StopBits);
  if (Line < 0)
    return Fail(Line);

  RefreshStatus();
  StartWorking();
  return ecOK;
}

int32_t TSioBaseDispatcher::InitSocket(uint32_t InSize, uint32_t OutSize)
{
  // No device to open and no line to set: the device layer behind the
  // dispatcher brings its own connection.
  const int32_t Begun = BeginOpen(InSize, OutSize);
  if (Begun != ecOK)
    return Begun;
  const int32_t Rings = MakeRings(InSize, OutSize);
  if (Rings != ecOK) {
    // No device handle is set on this path; while CidEx stays negative, DonePort skips the flushes
    // and CloseCom.
    DonePort();
    return Rings;
  }
  ForgetTriggers();
  StartWorking();
  return ecOK;
}

int32_t TSioBaseDispatcher::SetCommBuffers(int32_t InSize, int32_t OutSize)
{
  if (InSize < 0 || OutSize < 0)
    return ecBadArgument;
  if (!SetupCom(InSize, OutSize)) {
    const uint32_t Err = SerialLastError();
    return Err != 0 ? -static_cast<int32_t>(Err) : -static_cast<int32_t>(SysErr::GenFailure);
  }
  return ecOK;
}

void TSioBaseDispatcher::DonePort()
{
  // The device is closed even while a handler runs. Only the release of the rings waits, as that
  // handler may still be reading from them.
  if (CidEx >= 0) {
    FlushOutBuffer();
    FlushInBuffer();
    CloseCom();
  }
  if (fEventBusy) {
    // A handler is running: the delivery ends after it and the dispatch
    // thread releases the port itself.
    ClosePending = true;
    WakeDispatcher();
  } else {
    DonePortPrim();
  }
}

// ------------------------------------------------------------ input ring

uint32_t TSioBaseDispatcher::BuffCount(uint32_t Head, uint32_t Tail, bool Full)
{
  // Equal indexes mean either empty or completely full, and only the flag tells which. Otherwise
  // the count may wrap: Head 10 and Tail 8190 give 10 + 8192 - 8190 = 12.
  if (Head == Tail)
    return Full ? InputRingSize : 0;
  if (Head > Tail)
    return Head - Tail;
  return Head + InputRingSize - Tail;
}

uint32_t TSioBaseDispatcher::InRingCount() const { return BuffCount(DBufHead, DBufTail, DispatchFull); }

int32_t TSioBaseDispatcher::PeekCharPrim(char& C, uint32_t Count)
{
  if (!DBuffer)
    return ecCommNotOpen;
  if (Count == 0 || InRingCount() < Count)
    return ecBufferIsEmpty;
  // Count is 1-based from the tail. With the tail at 8190, Count 4 reads index 8193 % 8192 = 1.
  C = DBuffer[(DBufTail + Count - 1) % InputRingSize];
  return ecOK;
}

// Copies Len bytes starting Offset past the tail, in two pieces when they cross the ring's end,
// and moves no index itself. Tail 8190, Offset 0 and Len 5 copy 2 bytes from the end and 3 from
// the start, giving NewTail 3. The caller decides whether to adopt NewTail, which means nothing
// after an error.
int32_t TSioBaseDispatcher::PeekBlockPrim(char* Block, uint32_t Offset, uint32_t Len, uint32_t& NewTail)
{
  if (!DBuffer)
    return ecCommNotOpen;
  NewTail = (DBufTail + Offset % InputRingSize) % InputRingSize;
  // The sum is taken in 64 bits so that a huge Len cannot wrap round and pass for a small request.
  if (uint64_t(InRingCount()) < uint64_t(Offset) + Len)
    return ecBufferIsEmpty;
  const uint32_t First = std::min(Len, InputRingSize - NewTail);
  std::memcpy(Block, DBuffer.get() + NewTail, First);
  if (Len > First)
    std::memcpy(Block + First, DBuffer.get(), Len - First);
  NewTail = (NewTail + Len) % InputRingSize;
  return static_cast<int32_t>(Len);
}

bool TSioBaseDispatcher::CharReady()
{
  TSectionLock L(*DispSection);
  if (!DBuffer)
    return false;
  // During a delivery the next byte lies GetCount past the tail. In a full ring with GetCount 0
  // that position equals the head, so the second test is what reports data; at GetCount 8192 both
  // tests fail.
  if (InAvailMessage)
    return !FlushedInNotice &&
           ((DBufTail + GetCount) % InputRingSize != DBufHead || (DispatchFull && GetCount < InputRingSize));
  return DBufHead != DBufTail || DispatchFull;
}

int32_t TSioBaseDispatcher::PeekChar(char& C, uint32_t Count)
{
  // Count 0 would name the byte before the oldest one, which is not stored.
  // A Count beyond the ring is only more than is stored.
  if (Count == 0)
    return ecBadArgument;
  TSectionLock L(*DispSection);
  if (InAvailMessage && FlushedInNotice)
    return ecBufferIsEmpty;
  // Added in 64 bits and capped one above the ring size: GetCount 1 with Count 0xFFFFFFFF would
  // otherwise wrap to 0, while 8193 simply exceeds what can be stored.
  if (InAvailMessage)
    return PeekCharPrim(C, std::min<uint64_t>(uint64_t(GetCount) + Count, InputRingSize + 1));
  return PeekCharPrim(C, Count);
}

int32_t TSioBaseDispatcher::GetChar(char& C)
{
  int32_t Result;
  bool WasFull;
  {
    TSectionLock L(*DispSection);
    WasFull = DispatchFull;
    if (InAvailMessage && FlushedInNotice) {
      Result = ecBufferIsEmpty;
    } else if (InAvailMessage) {
      // PeekCharPrim counts from 1, so GetCount goes up before the call and back down if no byte
      // was there.
      ++GetCount;
      Result = PeekCharPrim(C, GetCount);
      if (Result != ecOK)
        --GetCount;
    } else {
      Result = PeekCharPrim(C, 1);
      if (Result == ecOK) {
        DBufTail = (DBufTail + 1) % InputRingSize;
        // One byte taken means the ring is no longer full. Were the flag left set, equal indexes
        // would later read as 8192 bytes instead of none.
        DispatchFull = false;
      }
    }
  }
  if (Result == ecOK && TracingOn)
    AddTraceEntry('R', C);
  // The dispatch thread stops reading while the ring is full.
  if (Result == ecOK && WasFull)
    WakeDispatcher();
  return Result;
}

int32_t TSioBaseDispatcher::PeekBlock(void* Block, uint32_t Len)
{
  if (Len == 0)
    return 0;
  if (!Block)
    return ecBadArgument;
  TSectionLock L(*DispSection);
  if (InAvailMessage && FlushedInNotice)
    return ecBufferIsEmpty;
  uint32_t NewTail = 0;
  return PeekBlockPrim(static_cast<char*>(Block), InAvailMessage ? GetCount : 0, Len, NewTail);
}

int32_t TSioBaseDispatcher::GetBlock(void* Block, uint32_t Len)
{
  if (Len == 0)
    return 0;
  if (!Block)
    return ecBadArgument;
  int32_t Result;
  bool WasFull;
  {
    TSectionLock L(*DispSection);
    WasFull = DispatchFull;
    uint32_t NewTail = 0;
    if (InAvailMessage && FlushedInNotice) {
      Result = ecBufferIsEmpty;
    } else if (InAvailMessage) {
      // NewTail is dropped here: during a delivery only GetCount moves, and the tail waits for the
      // delivery to end.
      Result = PeekBlockPrim(static_cast<char*>(Block), GetCount, Len, NewTail);
      if (Result > 0)
        GetCount += Len;
    } else {
      Result = PeekBlockPrim(static_cast<char*>(Block), 0, Len, NewTail);
      if (Result > 0) {
        DBufTail = NewTail;
        DispatchFull = false;
      }
    }
  }
  if (Result > 0 && TracingOn)
    TraceBytes('R', static_cast<const char*>(Block), Len);
  if (Result > 0 && WasFull)
    WakeDispatcher();
  return Result;
}

uint32_t TSioBaseDispatcher::InBuffUsed()
{
  TSectionLock L(*DispSection);
  const uint32_t Stored = InRingCount();
  if (InAvailMessage && FlushedInNotice)
    return 0;
  if (InAvailMessage)
    return Stored > GetCount ? Stored - GetCount : 0;
  return Stored;
}

uint32_t TSioBaseDispatcher::InBuffFree()
{
  TSectionLock L(*DispSection);
  const uint32_t Free = InputRingSize - InRingCount();
  if (InAvailMessage && FlushedInNotice)
    return InputRingSize;
  // Bytes already read in this delivery count as free although the tail has not passed them: 100
  // stored with GetCount 40 gives 8092 + 40 = 8132.
  if (InAvailMessage)
    return std::min(InputRingSize, Free + GetCount);
  return Free;
}

int32_t TSioBaseDispatcher::FlushInBuffer()
{
  const int32_t Result = FlushCom(1);
  {
    TSectionLock L(*DispSection);
    if (InAvailMessage) {
      // The delivery moves the tail past everything when it ends; until then
      // a handler still to run (a packet manager waiting for its lock, say)
      // must not be handed the bytes from before the flush.
      MaxGetCount = InRingCount();
      FlushedInNotice = true;
    } else {
      DBufTail = DBufHead;
      GetCount = 0;
    }
    // Cleared only after InRingCount was taken above: a full ring has equal indexes and would have
    // counted as 0.
    DispatchFull = false;
  }
  {
    TSectionLock L(*DataSection);
    for (auto& T : DataTriggers)
      T->tChkIndex.fill(0);
  }
  WakeDispatcher();
  return Result;
}

bool TSioBaseDispatcher::ExtractData()
{
  // The count of bytes waiting goes into the line status as its input
  // count; that status is DataSection's, taken once DispSection is left.
  bool Counted = false;
  uint32_t Avail = 0;
  const bool Result = [&] {
    TSectionLock L(*DispSection);
    return ExtractDataLocked(Counted, Avail);
  }();
  if (Counted) {
    TSectionLock L(*DataSection);
    ComStatus.InQue = Avail;
  }
  return Result;
}

// Returns true for a full ring without asking the device, leaving Counted false so that
// ExtractData keeps the previous input count.
bool TSioBaseDispatcher::ExtractDataLocked(bool& Counted, uint32_t& Avail)
{
  if (!DBuffer)
    return false;
  if (DBufHead == DBufTail && DispatchFull) {
    static const char Full[] = "Dispatch buffer full.";
    if (DLoggingOn)
      AddDispatchEntry(dtDispatch, dstStatus, 0, Full, sizeof Full - 1);
    return true;
  }
  Avail = InQueueUsed();
  Counted = true;
  if (Avail == 0)
    return false;

  const uint32_t Free = InputRingSize - InRingCount();
  // First is the unbroken room from the head, up to the tail or the ring's end; Second is what
  // must continue at index 0. Head 8000, tail 100 and 500 bytes waiting give Free 292, First 192
  // and Second 100, after which the head meets the tail and the ring is full.
  const uint32_t First = DBufTail > DBufHead ? DBufTail - DBufHead : InputRingSize - DBufHead;
  const uint32_t Total = std::min(Avail, Free);
  uint32_t Second = Total > First ? Total - First : 0;

  const auto ReadInto = [this](uint32_t Want) -> uint32_t {
    int32_t Got = ReadCom(DBuffer.get() + DBufHead, static_cast<int32_t>(Want));
    if (Got < 0) {
      Got = 0;
      GetComEventMask(-1);
    }
    // A device layer that claims more than was asked must not move the head
    // past what was written.
    const uint32_t N = std::min<uint32_t>(static_cast<uint32_t>(Got), Want);
    if (DLoggingOn)
      AddDispatchEntry(dtDispatch, dstReadCom, N, N ? DBuffer.get() + DBufHead : nullptr, N);
    return N;
  };

  uint32_t Read = 0;
  if (First > 0) {
    // The first read asks for all the room up to the ring's end: a device
    // layer that counts only its first queued piece as waiting still hands
    // over everything it holds in this one pass.
    const uint32_t Got = ReadInto(First);
    Read += Got;
    DBufHead += Got;
    // A short first read leaves a gap before the ring's end, so continuing at index 0 would break
    // the byte order.
    if (Got < First)
      Second = 0;
    if (DBufHead >= InputRingSize)
      DBufHead = 0;
    // Tested only after bytes came in, since an empty ring also has its head at its tail and would
    // be marked full.
    if (Got > 0)
      DispatchFull = DBufHead == DBufTail;
  }
  if (Second > 0) {
    const uint32_t Got = ReadInto(Second);
    Read += Got;
    DBufHead = (DBufHead + Got) % InputRingSize;
    if (Got > 0)
      DispatchFull = DBufHead == DBufTail;
  }
  if (Read > 0)
    FlushedInNotice = false;
  if (Read > 0 && DataWaiter) {
    DataArrived->SetEvent();
    WakeMainThread();
  }
  return true;
}

void TSioBaseDispatcher::SetDataWaiter(bool On)
{
  DataWaiter = On;
  if (On)
    WakeDispatcher(); // bytes may be waiting for a pass
}

bool TSioBaseDispatcher::WaitDataArrived(uint32_t Ms) { return DataArrived->WaitFor(Ms) == wrSignaled; }

// ------------------------------------------------------------ output ring

uint32_t TSioBaseDispatcher::OutRingFill() const
{
  if (OBufFull)
    return OutQue;
  if (OBufHead > OBufTail)
    return OBufHead - OBufTail;
  // The head has wrapped behind the tail: with OutQue 100, head 10 and tail 90 the fill is 10 +
  // 100 - 90 = 20.
  if (OBufHead < OBufTail)
    return OBufHead + OutQue - OBufTail;
  return 0;
}

void TSioBaseDispatcher::CopyIntoOutRing(const char* Buf, uint32_t Len)
{
  if (!OBuffer || OutQue == 0 || Len == 0)
    return;
  // Anything beyond the free room is dropped without notice, so the caller has to check the room
  // first, as PutBlock does.
  Len = std::min(Len, OutQue - OutRingFill());
  const uint32_t First = std::min(Len, OutQue - OBufHead);
  std::memcpy(OBuffer.get() + OBufHead, Buf, First);
  if (Len > First)
    std::memcpy(OBuffer.get(), Buf + First, Len - First);
  OBufHead = (OBufHead + Len) % OutQue;
  // Meeting the tail after adding bytes means full; without the flag OutRingFill would report 0.
  if (Len > 0 && OBufHead == OBufTail)
    OBufFull = true;
}

AnsiString TSioBaseDispatcher::TakeOutRing()
{
  AnsiString Out;
  const uint32_t N = OutRingFill();
  if (N > 0 && OBuffer) {
    Out.resize(static_cast<qsizetype>(N));
    const uint32_t First = std::min(N, OutQue - OBufTail);
    std::memcpy(Out.data(), OBuffer.get() + OBufTail, First);
    if (N > First)
      std::memcpy(Out.data() + First, OBuffer.get(), N - First);
  }
  EmptyOutRing();
  return Out;
}

void TSioBaseDispatcher::EmptyOutRing()
{
  OBufHead = OBufTail = 0;
  OBufFull = false;
}

int32_t TSioBaseDispatcher::PutChar(char C) { return PutBlock(&C, 1); }

int32_t TSioBaseDispatcher::PutString(const AnsiString& S)
{
  return PutBlock(S.constData(), static_cast<uint32_t>(S.size()));
}

// The room check and WriteCom share one hold of OutputSection, so no other writer can take the
// room in between. Logging, tracing and the wake-ups follow after the lock is left and cover only
// the bytes accepted.
int32_t TSioBaseDispatcher::PutBlock(const void* Block, uint32_t Len)
{
  if (Len == 0)
    return ecOK;
  if (!Block)
    return ecBadArgument;
  int32_t Result = ecOK;
  int32_t Sent = 0;
  uint32_t Waiting = 0;
  {
    TSectionLock L(*OutputSection);
    if (!OBuffer)
      return ecCommNotOpen;
    const uint32_t Used = OutBufUsed();
    const uint32_t Room = OutQue > Used ? OutQue - Used : 0;
    if (Room < Len)
      return ecOutputBufferTooSmall;
    Sent = WriteCom(static_cast<const char*>(Block), static_cast<int32_t>(Len));
    if (Sent <= 0) {
      // A negative result is turned into its size: -3 for a 10-byte block still logs and traces 3
      // bytes, while the caller gets ecPutBlockFail.
      Sent = Sent < 0 ? -Sent : 0;
      Result = ecPutBlockFail;
      TComStat Stat;
      LastError = static_cast<uint32_t>(GetComError(Stat));
    }
    OutSentPending = true;
    // What the device did not take at once waits in the ring for the writer.
    Waiting = OutRingFill();
  }
  if (Sent > 0 && Waiting > 0)
    OutputQueued(Waiting);
  const uint32_t Count = std::min<uint32_t>(static_cast<uint32_t>(Sent), Len);
  if (DLoggingOn)
    AddDispatchEntry(dtDispatch, dstWriteCom, Count, Count ? Block : nullptr, Count);
  if (TracingOn)
    TraceBytes('T', static_cast<const char*>(Block), Count);
  // A status trigger on the output may be waiting for this.
  if (HasStatusTriggers())
    WakeDispatcher();
  return Result;
}

bool TSioBaseDispatcher::HasStatusTriggers()
{
  TSectionLock L(*DataSection);
  return !StatusTriggers.empty();
}

uint32_t TSioBaseDispatcher::OutBuffUsed()
{
  uint32_t Used = 0;
  const int32_t Errors = OutputStatus(Used);
  // Asking the device clears its error bits, so the low five are added to LastError; otherwise a
  // mere size query would lose them.
  LastError |= static_cast<uint32_t>(Errors) & 0x1F;
  return Used;
}

int32_t TSioBaseDispatcher::OutputStatus(uint32_t& OutUsed)
{
  TComStat Stat;
  const int32_t Errors = GetComError(Stat);
  {
    TSectionLock L(*DataSection);
    // This replaces the whole record, including the input count ExtractData stored there.
    ComStatus = Stat;
  }
  OutUsed = Stat.OutQue;
  return Errors;
}

uint32_t TSioBaseDispatcher::OutBuffFree()
{
  const uint32_t Used = OutBuffUsed();
  return OutQue > Used ? OutQue - Used : 0;
}

int32_t TSioBaseDispatcher::FlushOutBuffer() { return FlushCom(0); }

void TSioBaseDispatcher::BufferSizes(uint32_t& InSize, uint32_t& OutSize) const
{
  InSize = InQue;
  OutSize = OutQue;
}

// ------------------------------------------------------------ user slots

int32_t TSioBaseDispatcher::SetDataPointer(void* P, uint32_t Index)
{
  // Slots are numbered from 1, so Index 3 is DataPointers[2]. Only the pointer is kept; the
  // dispatcher never frees what it points to.
  if (Index < 1 || Index > 3)
    return ecBadArgument;
  DataPointers[Index - 1] = P;
  return ecOK;
}

int32_t TSioBaseDispatcher::GetDataPointer(void*& P, uint32_t Index) const
{
  if (Index < 1 || Index > 3)
    return ecBadArgument;
  P = DataPointers[Index - 1];
  return ecOK;
}

void TSioBaseDispatcher::OptionsOn(uint32_t Options)
{
  TSectionLock L(*DataSection);
  FFlags |= Options;
}

void TSioBaseDispatcher::OptionsOff(uint32_t Options)
{
  TSectionLock L(*DataSection);
  FFlags &= ~Options;
}

// True only when all the bits asked for are set: flags 0x05 with Options 0x03 leave 0x01 and give
// false. Options 0 gives true.
bool TSioBaseDispatcher::OptionsAreOn(uint32_t Options) const { return (FFlags.load() & Options) == Options; }
