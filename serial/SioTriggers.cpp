// Triggers and notifications of TSioBaseDispatcher: the trigger records and
// their handles, the checks the dispatch thread runs, and the delivery of a
// notification to every registered handler.
#include "serial/SioBaseDispatcher.h"

#include "platform/Application.h"
#include "platform/ManualClock.h"
#include "platform/Messages.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include "serial/SectionLock.h"
#include "serial/SioErrors.h"
#include "serial/SioTriggerRecords.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <type_traits>

namespace {

// The last handle the counter hands out before handles are reused.
constexpr uint32_t TriggerCounterLimit = 4096;
// Compared with the handle itself, not with the counter, so reuse tries the 512 multiples of 8
// from 8 to 4096.
constexpr uint32_t LargestReusedHandle = 4096;
// Applies to each window separately, so several silent windows in one delivery add their waits
// together.
constexpr uint32_t WindowNotifyTimeoutMs = 3000;

// Offers one received byte to a data trigger. Every running candidate
// advances and at most one new candidate starts with this byte, so a match is
// found even when another candidate failed part-way (aab in aaab). A full
// match drops every candidate and ends the step: matches never overlap.
bool MatchString(TCheckIndex& Indexes, uint8_t C, uint32_t Len, const uint8_t* P, bool IgnoreCase)
{
  // The pattern was stored in upper case when the trigger was added, so folding the received byte
  // is enough.
  if (IgnoreCase)
    C = AsciiUpper(C);
  bool Started = false;
  bool Check = true;
  // Pattern aab against aaab: the slots go 1,0,0 after the first a, 2,1,0 after the second and
  // 1,2,0 after the third, where slot 0 fails and restarts. The b then resets slot 0 and completes
  // slot 1.
  for (uint32_t I = 0; I < Len; ++I) {
    if (Check) {
      if (Indexes[I] < Len && P[Indexes[I]] == C) {
        // For a pattern of one byte Len - 1 is 0, so an idle slot matches at once.
        if (Indexes[I] == Len - 1) {
          Indexes.fill(0);
          return true;
        }
        ++Indexes[I];
      } else if (P[0] == C) {
        Indexes[I] = 1;
        Started = true;
      } else {
        Indexes[I] = 0;
      }
    }
    if (Indexes[I] == 1)
      Started = true;
    // Decides whether the next slot needs a look: a running one does, an idle one just when the
    // byte could open a candidate and none has been opened yet.
    if (I + 1 >= Len)
      Check = false;
    else if (Started)
      Check = Indexes[I + 1] != 0;
    else
      Check = Indexes[I + 1] != 0 || P[0] == C;
  }
  return false;
}

void ShowHandlerException(const std::exception& E) { HandleApplicationException(E); }

} // namespace

// ------------------------------------------------------------ handles

uint32_t TSioBaseDispatcher::GetTriggerHandle()
{
  // Handles are multiples of 8, which leaves the low three bits free for the kind of a status
  // trigger. The caller holds DataSection, so the number stays free until its record is in a list.
  if (TriggerCounter < TriggerCounterLimit)
    return TriggerCounter++ * 8;
  // Once the counter is used up, the first multiple of 8 that no list holds is taken. Status
  // handles are compared without their kind bits: a status trigger 42 keeps 40 occupied.
  for (uint32_t H = 8; H <= LargestReusedHandle; H += 8) {
    const bool Used =
        std::any_of(TimerTriggers.begin(), TimerTriggers.end(), [H](const auto& T) { return T->tHandle == H; }) ||
        std::any_of(DataTriggers.begin(), DataTriggers.end(), [H](const auto& T) { return T->tHandle == H; }) ||
        std::any_of(StatusTriggers.begin(), StatusTriggers.end(),
                    [H](const auto& T) { return (T->tHandle & ~7u) == H; });
    if (!Used)
      return H;
  }
  // 0 stands for no handle; the Add methods turn it into ecNoMoreTriggers.
  return 0;
}

uint32_t TSioBaseDispatcher::LenTriggerValue() const { return LenTrigger.load(); }

// A Length of 0 switches the trigger off, since CheckReceiveTriggers tests for a length above 0.
// The wake lets bytes already in the ring be measured against the new length.
int32_t TSioBaseDispatcher::ChangeLengthTrigger(uint32_t Length)
{
  TSectionLock L(*DataSection);
  LenTrigger = Length;
  AddDispatchEntry(dtTriggerDataChange, dstAvailTrigger, Length, nullptr, 0);
  WakeDispatcher();
  return ecOK;
}

// The result carries either the new handle or an error code. The timer gets its time later, from
// SetTimerTrigger.
int32_t TSioBaseDispatcher::AddTimerTrigger()
{
  TSectionLock L(*DataSection);
  const uint32_t H = GetTriggerHandle();
  if (H == 0)
    return ecNoMoreTriggers;
  auto T = std::make_unique<TTimerTrigger>();
  T->tHandle = H;
  T->tValid = true;
  TimerTriggers.push_back(std::move(T));
  AddDispatchEntry(dtTriggerAlloc, dstTimerTrigger, H, nullptr, 0);
  return static_cast<int32_t>(H);
}

// A zero length is accepted, even with null Data, and yields a handle whose trigger cannot match,
// because CheckReceiveTriggers skips records with tLen 0.
int32_t TSioBaseDispatcher::AddDataTriggerLenPrim(const char* Data, bool IgnoreCase, uint32_t Len)
{
  if (Len > MaxTrigData)
    return ecTriggerTooLong;
  if (!Data && Len > 0)
    return ecBadArgument;
  TSectionLock L(*DataSection);
  const uint32_t H = GetTriggerHandle();
  if (H == 0)
    return ecNoMoreTriggers;
  auto T = std::make_unique<TDataTrigger>();
  T->tHandle = H;
  T->tLen = Len;
  T->tIgnoreCase = IgnoreCase;
  for (uint32_t I = 0; I < Len; ++I) {
    const uint8_t C = static_cast<uint8_t>(Data[I]);
    // Folded once here, so that MatchString has to fold just the incoming byte.
    T->tData[I] = IgnoreCase ? AsciiUpper(C) : C;
  }
  // Logged before the push_back, because T is empty after the move and its data could no longer be
  // read.
  AddDispatchEntry(dtTriggerAlloc, dstDataTrigger, H, T->tData.data(), Len);
  DataTriggers.push_back(std::move(T));
  return static_cast<int32_t>(H);
}

int32_t TSioBaseDispatcher::AddDataTriggerLen(const char* Data, bool IgnoreCase, uint32_t Len)
{
  return AddDataTriggerLenPrim(Data, IgnoreCase, Len);
}

// The pattern ends at its first zero byte; one that contains zero bytes has to go through
// AddDataTriggerLen with an explicit length.
int32_t TSioBaseDispatcher::AddDataTrigger(const char* Data, bool IgnoreCase)
{
  if (!Data)
    return ecBadArgument;
  // Looking one byte past the longest match string is enough to refuse it.
  return AddDataTriggerLenPrim(Data, IgnoreCase, static_cast<uint32_t>(strnlen(Data, MaxTrigData + 1)));
}

int32_t TSioBaseDispatcher::AddStatusTrigger(uint32_t SType)
{
  // The kind is added to the handle below and must fit into its low three bits.
  if (SType > StatusOutSent)
    return ecBadArgument;
  TSectionLock L(*DataSection);
  const uint32_t H = GetTriggerHandle();
  if (H == 0)
    return ecNoMoreTriggers;
  auto T = std::make_unique<TStatusTrigger>();
  // With H = 40 and SType = 2 the handle is 42; clearing the low three bits gives 40 back.
  T->tHandle = H + SType;
  T->tSType = SType;
  const uint8_t Kind = static_cast<uint8_t>(SType);
  AddDispatchEntry(dtTriggerAlloc, dstStatusTrigger, T->tHandle, &Kind, 1);
  // Read before the move below leaves T empty.
  const int32_t Result = static_cast<int32_t>(T->tHandle);
  StatusTriggers.push_back(std::move(T));
  return Result;
}

// On success T tells the kind. Trigger points at the record when it was looked up, and stays null
// when it was deleted, as the record is then freed. A caller that uses the pointer must hold
// DataSection itself, since the lock taken here ends with the call.
int32_t TSioBaseDispatcher::FindTriggerFromHandle(uint32_t TriggerHandle, bool Delete, TTriggerType& T, void*& Trigger)
{
  T = ttNone;
  Trigger = nullptr;
  if (TriggerHandle < 2)
    return ecBadTriggerHandle;
  TSectionLock L(*DataSection);
  // The three lists are searched alike; a data trigger is found by its handle
  // with the low three bits cleared, and a removed status trigger is logged
  // with its kind.
  const auto Search = [&](auto& List, TTriggerType Kind, uint32_t Wanted, TDispatchSubType Disposed) {
    for (auto It = List.begin(); It != List.end(); ++It) {
      if ((*It)->tHandle != Wanted)
        continue;
      T = Kind;
      if (!Delete) {
        // The list keeps ownership; the pointer is good until the record is removed.
        Trigger = It->get();
        return true;
      }
      // The kind is copied out before erase frees the record. The constexpr test is needed because
      // the lambda is instantiated for all three record types and tSType is read from the status
      // record alone.
      uint8_t KindByte = 0;
      if constexpr (std::is_same_v<std::decay_t<decltype(**It)>, TStatusTrigger>)
        KindByte = static_cast<uint8_t>((*It)->tSType);
      List.erase(It);
      AddDispatchEntry(dtTriggerDispose, Disposed, TriggerHandle, Kind == ttStatus ? &KindByte : nullptr,
                       Kind == ttStatus ? 1 : 0);
      return true;
    }
    return false;
  };
  // Data triggers come last because their search ignores the low bits: 42 must first have the
  // chance to name a status trigger before it is taken for data trigger 40.
  if (Search(TimerTriggers, ttTimer, TriggerHandle, dstTimer) ||
      Search(StatusTriggers, ttStatus, TriggerHandle, dstStatusTrigger) ||
      Search(DataTriggers, ttData, TriggerHandle & ~7u, dstData))
    return ecOK;
  return ecBadTriggerHandle;
}

int32_t TSioBaseDispatcher::RemoveTrigger(uint32_t TriggerHandle)
{
  // The length trigger has no record in a list; a length of 0 is its removed state, so removing it
  // twice also succeeds.
  if (TriggerHandle == AvailTriggerHandle) {
    LenTrigger = 0;
    return ecOK;
  }
  TTriggerType T;
  void* Trigger;
  return FindTriggerFromHandle(TriggerHandle, true, T, Trigger);
}

// The kind check is what makes the callers' casts from void* valid. They hold DataSection around
// both the call and the use of the pointer.
void* TSioBaseDispatcher::TriggerOfKind(uint32_t TriggerHandle, TTriggerType Kind)
{
  TTriggerType T;
  void* P;
  if (FindTriggerFromHandle(TriggerHandle, false, T, P) != ecOK || T != Kind)
    return nullptr;
  return P;
}

int32_t TSioBaseDispatcher::SetTimerTrigger(uint32_t TriggerHandle, int32_t Ticks, bool Activate)
{
  bool Wake = false;
  {
    // TriggerOfKind takes DataSection again further down, so the section has to allow nested entry
    // by the same thread.
    TSectionLock L(*DataSection);
    auto* Timer = static_cast<TTimerTrigger*>(TriggerOfKind(TriggerHandle, ttTimer));
    if (!Timer)
      return ecBadTriggerHandle;
    if (Activate) {
      // Ticks of 0 restarts the timer with the duration it was last given.
      if (Ticks != 0)
        Timer->tTicks = Ticks;
      NewTimer(Timer->tET, Timer->tTicks);
      AddDispatchEntry(dtTriggerDataChange, dstTimerTrigger, TriggerHandle, &Ticks, sizeof Ticks);
      // The dispatch thread may be asleep for longer than this timer runs; it is woken just when
      // its planned wait would end too late.
      Wake = SoonerThanPlanned(Timer->tET);
    } else {
      static const char Deactivated[] = "Deactivated";
      AddDispatchEntry(dtTriggerDataChange, dstTimerTrigger, TriggerHandle, Deactivated, sizeof Deactivated - 1);
    }
    Timer->tActive = Activate;
  }
  // Woken outside the lock: it is the first thing the dispatch thread takes.
  if (Wake)
    WakeDispatcher();
  return ecOK;
}

int32_t TSioBaseDispatcher::ExtendTimer(uint32_t TriggerHandle, int32_t Ticks)
{
  bool Wake = false;
  {
    TSectionLock L(*DataSection);
    auto* Timer = static_cast<TTimerTrigger*>(TriggerOfKind(TriggerHandle, ttTimer));
    if (!Timer)
      return ecBadTriggerHandle;
    // The extension counts from the old expiry, not from now, and a negative value brings the
    // expiry forward. tTicks keeps its value, so a later restart with 0 ticks uses the unextended
    // duration.
    Timer->tET.ExpireTicks += Ticks;
    AddDispatchEntry(dtTriggerDataChange, dstTimerTrigger, TriggerHandle, &Ticks, sizeof Ticks);
    // An inactive timer cannot fire, so moving its expiry is no reason to wake the thread.
    Wake = Timer->tActive && SoonerThanPlanned(Timer->tET);
  }
  if (Wake)
    WakeDispatcher();
  return ecOK;
}

int32_t TSioBaseDispatcher::TimerTicksRemaining(uint32_t TriggerHandle, int32_t& TicksRemaining)
{
  // Set first, so that the caller reads 0 when the handle is refused.
  TicksRemaining = 0;
  TSectionLock L(*DataSection);
  const auto* Timer = static_cast<TTimerTrigger*>(TriggerOfKind(TriggerHandle, ttTimer));
  if (!Timer)
    return ecBadTriggerHandle;
  // tActive is not consulted: for a stopped timer this is computed from the expiry it last had.
  TicksRemaining = RemainingTime(Timer->tET);
  return ecOK;
}

int32_t TSioBaseDispatcher::SetStatusTrigger(uint32_t TriggerHandle, uint32_t Value, bool Activate)
{
  TSectionLock L(*DataSection);
  auto* S = static_cast<TStatusTrigger*>(TriggerOfKind(TriggerHandle, ttStatus));
  if (!S)
    return ecBadTriggerHandle;
  if (Activate) {
    switch (S->tSType) {
    case StatusModem:
      // The high byte holds the watched bits, the low byte their present state. Value 0x30 with
      // ModemStatus 0x10 gives 0x3010; when ModemStatus becomes 0x30, StatusConditionHolds finds
      // bit 0x20 changed and the trigger fires.
      S->tValue = static_cast<uint16_t>(((Value & 0xFF) << 8) | (Value & ModemStatus & 0xFF));
      break;
    case StatusLine: {
      // The caller's bits 1, 2, 4 and 8 are translated into LineError flags, so 5 selects Overrun
      // and Frame. Higher bits are ignored.
      uint16_t Bits = 0;
      if (Value & 1)
        Bits |= LineError::Overrun;
      if (Value & 2)
        Bits |= LineError::RxParity;
      if (Value & 4)
        Bits |= LineError::Frame;
      if (Value & 8)
        Bits |= LineError::Break;
      S->tValue = Bits;
      break;
    }
    case StatusOutFree:
    case StatusOutUsed:
      // The threshold is held in 16 bits, so it can be at most 65535.
      S->tValue = static_cast<uint16_t>(Value);
      break;
    // StatusOutSent needs no value; its condition is the OutSentPending flag.
    default:
      break;
    }
  }
  // StatusHit is left as it is. A trigger that has fired and is activated again stays quiet until
  // ResetStatusHits clears the hit.
  S->tSActive = Activate;
  if (Activate) {
    uint8_t Bytes[4];
    std::memcpy(Bytes, &S->tValue, 2);
    Bytes[2] = S->tSActive ? 1 : 0;
    Bytes[3] = S->StatusHit ? 1 : 0;
    AddDispatchEntry(dtTriggerDataChange, dstStatusTrigger, TriggerHandle, Bytes, sizeof Bytes);
  }
  // The condition may already hold, and the dispatch thread should test it now instead of at its
  // next wake-up.
  WakeDispatcher();
  return ecOK;
}

// The counter starts over, so the next trigger gets handle 8 again. A handle kept from before this
// call may then name a different trigger.
void TSioBaseDispatcher::RemoveAllTriggers()
{
  TSectionLock L(*DataSection);
  LenTrigger = 0;
  TimerTriggers.clear();
  DataTriggers.clear();
  StatusTriggers.clear();
  TriggerCounter = 1;
}

// The records are copied by value with their handles and current state, so the save does not
// depend on the live lists. Whatever Save held before is dropped.
void TSioBaseDispatcher::SaveTriggers(TTriggerSave& Save)
{
  TSectionLock L(*DataSection);
  ClearSaveBuffers(Save);
  Save.tsLenTrigger = LenTrigger;
  for (const auto& T : TimerTriggers)
    Save.tsTimerTriggers.push_back(*T);
  for (const auto& T : DataTriggers)
    Save.tsDataTriggers.push_back(*T);
  for (const auto& T : StatusTriggers)
    Save.tsStatusTriggers.push_back(*T);
}

// Replaces the current triggers instead of adding to them. The records come back under their saved
// handles, so handles the callers still hold work again.
void TSioBaseDispatcher::RestoreTriggers(const TTriggerSave& Save)
{
  TSectionLock L(*DataSection);
  LenTrigger = Save.tsLenTrigger;
  TimerTriggers.clear();
  DataTriggers.clear();
  StatusTriggers.clear();
  for (const auto& T : Save.tsTimerTriggers)
    TimerTriggers.push_back(std::make_unique<TTimerTrigger>(T));
  for (const auto& T : Save.tsDataTriggers)
    DataTriggers.push_back(std::make_unique<TDataTrigger>(T));
  for (const auto& T : Save.tsStatusTriggers)
    StatusTriggers.push_back(std::make_unique<TStatusTrigger>(T));
  // The restored handles stay taken: later adds must not hand them out again.
  uint32_t Highest = 0;
  for (const auto& T : TimerTriggers)
    Highest = std::max(Highest, T->tHandle >> 3);
  for (const auto& T : DataTriggers)
    Highest = std::max(Highest, T->tHandle >> 3);
  for (const auto& T : StatusTriggers)
    Highest = std::max(Highest, T->tHandle >> 3);
  // The counter is raised, not lowered. If the highest restored handle is 42, Highest is 5, the
  // counter becomes 6 and the next handle is 48. At the limit GetTriggerHandle goes over to
  // searching for free handles.
  if (TriggerCounter <= Highest)
    TriggerCounter = std::min(Highest + 1, TriggerCounterLimit);
  // A restored timer may expire before the wait now planned ends.
  WakeDispatcher();
}

// Makes the next receive check begin at the ring's tail, so bytes that were examined but not yet
// read are offered to the data triggers again.
void TSioBaseDispatcher::ExamineUnreadInput()
{
  // Set here, taken by the dispatch thread at the start of a pass: a pass
  // already under way would otherwise put its own position back after it.
  ExamineFromTail = true;
  WakeDispatcher();
}

void TSioBaseDispatcher::ClearSaveBuffers(TTriggerSave& Save)
{
  Save.tsLenTrigger = 0;
  Save.tsTimerTriggers.clear();
  Save.tsDataTriggers.clear();
  Save.tsStatusTriggers.clear();
}

// ------------------------------------------------------------ handlers

int32_t TSioBaseDispatcher::RegisterWndTriggerHandler(uint32_t HW)
{
  if (HW == 0)
    return ecBadArgument;
  TSectionLock L(*DataSection);
  auto H = std::make_unique<TWndTriggerHandler>();
  H->thWnd = HW;
  // Order matters: HandlerNeedLocked counts one window as the port's own. A window registered
  // twice gets two records and is notified twice.
  WndTriggerHandlers.push_back(std::move(H));
  HandlerServiceNeeded = true;
  AddDispatchEntry(dtTriggerHandlerAlloc, dstWndHandler, HW, nullptr, 0);
  return ecOK;
}

int32_t TSioBaseDispatcher::RegisterProcTriggerHandler(TSioNotifyProc NP)
{
  if (!NP)
    return ecBadArgument;
  TSectionLock L(*DataSection);
  auto H = std::make_unique<TProcTriggerHandler>();
  H->thNotify = NP;
  ProcTriggerHandlers.push_back(std::move(H));
  HandlerServiceNeeded = true;
  AddDispatchEntry(dtTriggerHandlerAlloc, dstProcHandler, 0, nullptr, 0);
  return ecOK;
}

// Sync selects how SendNotify calls the handler: through SyncNotify, or directly on the delivering
// thread. NP needs a callable Fn, while its Method is what deregistering compares.
int32_t TSioBaseDispatcher::RegisterMethodHandler(const TSioNotifyEvent& NP, bool Sync)
{
  if (!NP.Fn)
    return ecBadArgument;
  TSectionLock L(*DataSection);
  auto H = std::make_unique<TEventTriggerHandler>();
  H->thNotify = NP;
  H->thSync = Sync;
  EventTriggerHandlers.push_back(std::move(H));
  HandlerServiceNeeded = true;
  AddDispatchEntry(dtTriggerHandlerAlloc, dstEventHandler, Sync ? 1 : 0, nullptr, 0);
  return ecOK;
}

int32_t TSioBaseDispatcher::RegisterEventTriggerHandler(const TSioNotifyEvent& NP)
{
  return RegisterMethodHandler(NP, false);
}

int32_t TSioBaseDispatcher::RegisterSyncEventTriggerHandler(const TSioNotifyEvent& NP)
{
  return RegisterMethodHandler(NP, true);
}

namespace {

// Removes the first live record that Matches: marked while a notification
// is being delivered (the delivery walks the list without the lock), else
// freed at once. False when none matched.
template <class List, class Pred>
bool RemoveHandler(List& Handlers, bool Busy, std::atomic<bool>& DeletePending, Pred Matches)
{
  for (auto It = Handlers.begin(); It != Handlers.end(); ++It) {
    // Marked records are passed over, so when a handler was registered twice, a second removal
    // during the same delivery marks the second record.
    if ((*It)->thDeleted || !Matches(**It))
      continue;
    if (Busy) {
      (*It)->thDeleted = true;
      // Tells SendNotify to sweep the marked records when its delivery ends.
      DeletePending = true;
    } else {
      // Invalidates It, which is why the loop is left right after.
      Handlers.erase(It);
    }
    return true;
  }
  return false;
}

} // namespace

int32_t TSioBaseDispatcher::DeregisterWndTriggerHandler(uint32_t HW)
{
  TSectionLock L(*DataSection);
  if (RemoveHandler(WndTriggerHandlers, fEventBusy, DeletePending,
                    [HW](const TWndTriggerHandler& H) { return H.thWnd == HW; }))
    AddDispatchEntry(dtTriggerHandlerDispose, dstWndHandler, HW, nullptr, 0);
  else
    UpdateHandlerFlags(fuKeepPort);
  return ecOK;
}

int32_t TSioBaseDispatcher::DeregisterProcTriggerHandler(TSioNotifyProc NP)
{
  TSectionLock L(*DataSection);
  if (RemoveHandler(ProcTriggerHandlers, fEventBusy, DeletePending,
                    [NP](const TProcTriggerHandler& H) { return H.thNotify == NP; }))
    AddDispatchEntry(dtTriggerHandlerDispose, dstProcHandler, 0, nullptr, 0);
  else
    UpdateHandlerFlags(fuKeepPort);
  return ecOK;
}

int32_t TSioBaseDispatcher::DeregisterEventTriggerHandler(const TMethod& NP)
{
  TSectionLock L(*DataSection);
  // The object is compared as well as the method: two packets of one port
  // register the same method, and removing one must not remove the other's.
  if (RemoveHandler(EventTriggerHandlers, fEventBusy, DeletePending,
                    [&NP](const TEventTriggerHandler& H) { return H.thNotify.Method == NP; }))
    AddDispatchEntry(dtTriggerHandlerDispose, dstEventHandler, 0, nullptr, 0);
  else
    UpdateHandlerFlags(fuKeepPort);
  return ecOK;
}

bool TSioBaseDispatcher::HandlerNeedLocked() const
{
  // Records that are marked but not yet freed do not count. The caller holds DataSection.
  const auto Live = [](const auto& List) {
    return std::count_if(List.begin(), List.end(), [](const auto& H) { return !H->thDeleted; });
  };
  // The first window handler is the port's own notification window.
  return Live(WndTriggerHandlers) > 1 || Live(ProcTriggerHandlers) > 0 || Live(EventTriggerHandlers) > 0;
}

// HandlerServiceNeeded is the gate at the top of SendNotify. The port's own handler keeps it open
// by itself; once that is disabled, it stays open for as long as another live handler is
// registered.
void TSioBaseDispatcher::UpdateHandlerFlags(TApHandlerFlagUpdate FlagUpdate)
{
  TSectionLock L(*DataSection);
  const bool Need = HandlerNeedLocked();
  switch (FlagUpdate) {
  case fuKeepPort:
    HandlerServiceNeeded = Need || PortHandlerInstalled;
    break;
  case fuEnablePort:
    PortHandlerInstalled = true;
    HandlerServiceNeeded = true;
    break;
  case fuDisablePort:
    PortHandlerInstalled = false;
    HandlerServiceNeeded = Need;
    break;
  }
}

// WasOn returns the previous state so that the caller can put it back. While the flag is on, the
// Deregister methods mark records instead of freeing them; turning it off here does not free the
// marked ones.
void TSioBaseDispatcher::SetEventBusy(bool& WasOn, bool SetOn)
{
  {
    TSectionLock L(*DataSection);
    WasOn = fEventBusy;
    fEventBusy = SetOn;
  }
  if (!SetOn)
    WakeDispatcher();
}

// The caller holds DataSection, and no delivery may be walking the lists. Going backwards keeps
// the indexes still to be visited valid after an erase.
void TSioBaseDispatcher::FreeDeletedHandlers()
{
  const auto Sweep = [](auto& List) {
    for (size_t I = List.size(); I-- > 0;)
      if (List[I]->thDeleted)
        List.erase(List.begin() + static_cast<std::ptrdiff_t>(I));
  };
  Sweep(WndTriggerHandlers);
  Sweep(ProcTriggerHandlers);
  Sweep(EventTriggerHandlers);
}

// ------------------------------------------------------------ delivery

bool TSioBaseDispatcher::SendNotify(uint32_t Msg, uint32_t Trigger, uint32_t Data)
{
  // With nobody to tell, the notification counts as delivered and the ring's tail stays where it
  // is.
  if (!HandlerServiceNeeded)
    return true;
  {
    TSectionLock L(*DataSection);
    // Must be on before the first list is walked, so that a removal from inside a handler leaves
    // the records in place.
    fEventBusy = true;
  }
  const bool Avail = Msg == TriggerAvailMsg;
  {
    TSectionLock L(*DispSection);
    MaxGetCount = 0;
    // While this is set, the ring's tail stays put and consumption is tracked in GetCount. The
    // tail moves once, after the last handler.
    InAvailMessage = Avail || Msg == TriggerDataMsg;
  }
  // The port handle goes into the high 16 bits and Data into the low 16: handle 3 with Data 5
  // gives 0x30005. Larger Data is cut to its low 16 bits.
  const int32_t LParam = static_cast<int32_t>((static_cast<uint32_t>(fHandle) << 16) + (Data & 0xFFFF));
  bool Stopped = false;

  // After each handler: a close from inside it ends the delivery; otherwise
  // the most any handler consumed is what the tail moves by.
  const auto AfterHandler = [&]() {
    if (ClosePending) {
      Stopped = true;
      return;
    }
    TSectionLock L(*DispSection);
    MaxGetCount = std::max(MaxGetCount, GetCount);
  };
  // Each handler starts counting from zero, so what one has taken does not shorten the input for
  // the next.
  const auto ResetCount = [&]() {
    TSectionLock L(*DispSection);
    GetCount = 0;
  };
  // The lists are walked by index without holding DataSection while a
  // handler runs; removals meanwhile are deferred (thDeleted), and a copy of
  // the handler is called, so appends cannot pull a record from under it.
  const auto Guarded = [](const std::function<void()>& Call) {
    try {
      Call();
    } catch (const std::exception& E) {
      // One faulty handler must not take the port's dispatch thread down.
      ShowHandlerException(E);
    } catch (...) {
      ShowHandlerException(Exception(QStringLiteral("Unknown exception in a trigger handler")));
    }
  };

  // Event handlers are served first, then procedures, then windows. The size is read again at each
  // step, so a handler added during the delivery is reached too.
  for (size_t I = 0; !Stopped; ++I) {
    TSioNotifyEvent Handler;
    bool Sync = false;
    {
      TSectionLock L(*DataSection);
      if (I >= EventTriggerHandlers.size())
        break;
      if (EventTriggerHandlers[I]->thDeleted)
        continue;
      Handler = EventTriggerHandlers[I]->thNotify;
      Sync = EventTriggerHandlers[I]->thSync;
    }
    ResetCount();
    if (Sync)
      Guarded([&] { SyncNotify(Msg, Trigger, LParam, Handler); });
    else
      Guarded([&] { Handler.Fn(Msg, Trigger, LParam); });
    AfterHandler();
  }
  for (size_t I = 0; !Stopped; ++I) {
    TSioNotifyProc Proc = nullptr;
    {
      TSectionLock L(*DataSection);
      if (I >= ProcTriggerHandlers.size())
        break;
      if (ProcTriggerHandlers[I]->thDeleted || !ProcTriggerHandlers[I]->thNotify)
        continue;
      Proc = ProcTriggerHandlers[I]->thNotify;
    }
    ResetCount();
    Guarded([&] { Proc(Msg, Trigger, LParam); });
    AfterHandler();
  }
  bool Windows;
  {
    TSectionLock L(*DataSection);
    // A single window is the port's own, which is served just when PortHandlerInstalled says so.
    // Marked records may be counted here; the loop below skips them.
    Windows = WndTriggerHandlers.size() >= 2 || PortHandlerInstalled;
  }
  // A window's message is served on the main thread ahead of the calls
  // this thread has handed over there (a packet's events): it waits for
  // them, so that the events arrive in the order they happened.
  if (Windows && !Stopped)
    TThread::WaitQueued();
  for (size_t I = 0; Windows && !Stopped; ++I) {
    uint32_t Wnd = 0;
    {
      TSectionLock L(*DataSection);
      if (I >= WndTriggerHandlers.size())
        break;
      if (WndTriggerHandlers[I]->thDeleted)
        continue;
      Wnd = WndTriggerHandlers[I]->thWnd;
    }
    ResetCount();
    intptr_t Reply = 0;
    // A window that does not answer in time is given up for this notification.
    SendMessageTimeout(Wnd, Msg, Trigger, LParam, WindowNotifyTimeoutMs, &Reply);
    AfterHandler();
  }

  bool Result = !Stopped;
  {
    TSectionLock L(*DispSection);
    if (InAvailMessage) {
      InAvailMessage = false;
      if (!Stopped && DBuffer) {
        // Two handlers that took 4 and 6 bytes move the tail by 6. In a ring of 100 with the tail
        // at 98, that puts it at 4.
        const uint32_t Moved = std::min(MaxGetCount, InRingCount());
        DBufTail = (DBufTail + Moved) % InputRingSize;
        // Space exists again just when bytes were really taken.
        if (Moved > 0)
          DispatchFull = false;
        // For TriggerAvailMsg, Trigger is the number of bytes announced; false tells the caller
        // that the handlers took a different number.
        if (Avail && Moved != Trigger)
          Result = false;
      }
    }
  }
  {
    TSectionLock L(*DataSection);
    // Cleared under the same lock as the sweep. Otherwise a removal in between could mark a record
    // just after the sweep had passed.
    fEventBusy = false;
    if (DeletePending) {
      FreeDeletedHandlers();
      DeletePending = false;
      // With the marked records gone, the last handler's removal can now close the gate.
      UpdateHandlerFlags(fuKeepPort);
    }
  }
  if (!Stopped) {
    TSectionLock L(*DispSection);
    GetCount = 0;
  }
  return Result;
}

// ------------------------------------------------------------ checks

uint32_t TSioBaseDispatcher::CharCount(uint32_t Pos, uint32_t MatchLen) const
{
  // Bytes from the tail through Pos, less the match, less what the current
  // delivery has taken.
  const uint32_t Through = (Pos + InputRingSize - DBufTail) % InputRingSize + 1;
  // In a ring of 100 with the tail at 95 and Pos at 4, Through is 10. A match of 3 leaves 7, and 2
  // bytes already taken leave 5. Both subtractions stop at 0. The caller holds DispSection, which
  // keeps the tail and GetCount steady.
  uint32_t Before = Through > MatchLen ? Through - MatchLen : 0;
  if (InAvailMessage)
    Before = Before > GetCount ? Before - GetCount : 0;
  return Before;
}

// Offers the bytes not yet examined to the data triggers and stops at the first byte that
// completes a match. The input ahead of the match is announced first, then the match. Without a
// match the length trigger is tested against everything buffered. The result is that of the last
// notification sent.
bool TSioBaseDispatcher::CheckReceiveTriggers()
{
  uint32_t Head;
  uint32_t Pos;
  {
    TSectionLock L(*DispSection);
    if (!DBuffer)
      return false;
    // Bytes that arrive after this point are left for the next pass.
    Head = DBufHead;
    if (ExamineFromTail.exchange(false))
      LastTailData = DBufTail;
    // Bytes the readers took before they were examined are gone: start at
    // the tail then, never outside what the ring holds.
    const uint32_t Offset = (LastTailData + InputRingSize - DBufTail) % InputRingSize;
    // In a ring of 100, a tail moved on to 15 with LastTailData at 10 gives an offset of 95, more
    // than the ring holds, so the examination starts again at the tail.
    if (Offset > InRingCount())
      LastTailData = DBufTail;
    Pos = LastTailData % InputRingSize;
  }

  struct Fired {
    uint32_t Handle;
    uint32_t Len;
  };
  // Handles and lengths are copied out, so the notifications can run without DataSection and a
  // handler may remove the very trigger that fired.
  std::vector<Fired> Matched;
  uint32_t MatchLen = 0;
  {
    TSectionLock L(*DataSection);
    while (Pos != Head) {
      const uint8_t C = static_cast<uint8_t>(DBuffer[Pos]);
      bool Any = false;
      for (auto& T : DataTriggers) {
        if (T->tLen == 0)
          continue;
        if (MatchString(T->tChkIndex, C, T->tLen, T->tData.data(), T->tIgnoreCase))
          T->tMatched = true;
        if (T->tMatched) {
          Any = true;
          // The longest match decides how many bytes CharCount leaves out of the announcement
          // ahead of it.
          MatchLen = std::max(MatchLen, T->tLen);
        }
      }
      if (Any) {
        // Several triggers may end on the same byte; they are reported with the latest added
        // first.
        for (auto It = DataTriggers.rbegin(); It != DataTriggers.rend(); ++It) {
          if (!(*It)->tMatched)
            continue;
          (*It)->tMatched = false;
          Matched.push_back({(*It)->tHandle, (*It)->tLen});
        }
        // Pos stays on the last byte of the match; CharCount and the restart position below rely
        // on that.
        break;
      }
      Pos = (Pos + 1) % InputRingSize;
    }
  }

  if (!Matched.empty()) {
    bool Result = false;
    const uint32_t Len = LenTrigger;
    // NotifyTail is the position last announced, so the same position is not announced twice.
    if (Len > 0 && Pos != NotifyTail) {
      uint32_t Before;
      {
        TSectionLock L(*DispSection);
        Before = CharCount(Pos, MatchLen);
      }
      // With helloOK in the ring, a trigger on OK and a length of 1, Before is 7 - 2 = 5: the five
      // bytes of hello are announced ahead of the data trigger.
      if (Before >= Len) {
        AddDispatchEntry(dtTrigger, dstAvail, Before, nullptr, 0);
        Result = SendNotify(TriggerAvailMsg, Before, 0);
        LastTailData = NotifyTail = Pos;
      }
    }
    for (const Fired& F : Matched) {
      AddDispatchEntry(dtTrigger, dstData, F.Handle, nullptr, 0);
      Result = SendNotify(TriggerDataMsg, F.Handle, F.Len);
      if (ClosePending)
        break;
    }
    // The next pass resumes behind the match; bytes after it have not been offered to any trigger
    // yet.
    LastTailData = (Pos + 1) % InputRingSize;
    return Result;
  }

  LastTailData = Pos;
  const uint32_t Available = InBuffUsed();
  const uint32_t Len = LenTrigger;
  if (Len > 0 && Pos != NotifyTail && Available >= Len) {
    AddDispatchEntry(dtTrigger, dstAvail, Available, nullptr, 0);
    // Bytes the handlers leave unread are not announced again by this test until the examined
    // position has moved.
    NotifyTail = Pos;
    return SendNotify(TriggerAvailMsg, Available, 0);
  }
  return false;
}

// Fires at most one timer per call, the first expired one in list order; others wait for a further
// call.
bool TSioBaseDispatcher::CheckTimerTriggers()
{
  uint32_t Handle = 0;
  {
    TSectionLock L(*DataSection);
    for (auto& T : TimerTriggers) {
      if (T->tActive && TimerExpired(T->tET)) {
        // Switched off before the notification, so a timer fires once per activation and a handler
        // that restarts it is not overruled afterwards.
        T->tActive = false;
        Handle = T->tHandle;
        break;
      }
    }
  }
  if (Handle == 0)
    return false;
  AddDispatchEntry(dtTrigger, dstTimer, Handle, nullptr, 0);
  return SendNotify(TriggerTimerMsg, Handle, 0);
}

bool TSioBaseDispatcher::StatusConditionHolds(const TStatusTrigger& T, uint32_t& Data, uint32_t OutFree,
                                              uint32_t OutUsed)
{
  Data = 0;
  switch (T.tSType) {
  case StatusModem:
    // The exclusive or finds the bits that differ from the state stored at activation; the high
    // byte then keeps the watched ones.
    return (((T.tValue & 0xFF) ^ ModemStatus) & (T.tValue >> 8)) != 0;
  case StatusLine:
    return (LastError.load() & T.tValue) != 0;
  case StatusOutFree:
    Data = OutFree;
    return OutFree >= T.tValue;
  case StatusOutUsed:
    Data = OutUsed;
    return OutUsed <= T.tValue;
  case StatusOutSent:
    // Testing the flag also consumes it, so with two active triggers of this kind one completed
    // transmission fires the first of them.
    return OutSentPending.exchange(false);
  default:
    return false;
  }
}

bool TSioBaseDispatcher::CheckStatusTriggers()
{
  bool NeedCounts = false;
  {
    TSectionLock L(*DataSection);
    for (const auto& T : StatusTriggers)
      if (T->tSActive && !T->StatusHit && (T->tSType == StatusOutFree || T->tSType == StatusOutUsed))
        NeedCounts = true;
  }
  // The output counts ask the device, which is done outside DataSection.
  uint32_t OutUsed = 0;
  uint32_t OutFree = 0;
  if (NeedCounts) {
    OutUsed = OutBuffUsed();
    // Stops at 0 if the device reports more than OutQue.
    OutFree = OutQue > OutUsed ? OutQue - OutUsed : 0;
  }
  uint32_t Handle = 0;
  uint32_t Data = 0;
  {
    TSectionLock L(*DataSection);
    for (auto& T : StatusTriggers) {
      if (!T->tSActive || T->StatusHit)
        continue;
      if (!StatusConditionHolds(*T, Data, OutFree, OutUsed))
        continue;
      T->tSActive = false;
      // The hit outlasts a new activation, so the trigger cannot fire again before
      // ResetStatusHits.
      T->StatusHit = true;
      GlobalStatHit = true;
      Handle = T->tHandle;
      break;
    }
  }
  if (Handle == 0)
    return false;
  AddDispatchEntry(dtTrigger, dstStatus, Handle, nullptr, 0);
  // For the two output kinds Data is the count that met the threshold; for the others it is 0.
  return SendNotify(TriggerStatusMsg, Handle, Data);
}

void TSioBaseDispatcher::ResetStatusHits()
{
  TSectionLock L(*DataSection);
  for (auto& T : StatusTriggers)
    T->StatusHit = false;
  GlobalStatHit = false;
}

// Gives the time the dispatch thread may sleep, in milliseconds. With Longest at 500 and active
// timers due in 120 and 800, the result is 120.
uint32_t TSioBaseDispatcher::TimerWaitMs(bool IgnoreTimers, uint32_t Longest)
{
  TSectionLock L(*DataSection);
  uint32_t Wait = INFINITE;
  if (!IgnoreTimers) {
    // A manual clock moves only when its test moves it, which then wakes
    // this thread (WakeAll): a wait in real time would look at a clock that
    // has not moved, and in passes the test cannot see.
    const bool Manual = TManualClock::Installed() != nullptr;
    Wait = Manual ? INFINITE : Longest;
    for (const auto& T : TimerTriggers)
      if (T->tActive) {
        const uint32_t Left = RemainingMilliseconds(T->tET);
        // Under a manual clock an expired timer still cuts the wait to 0; one with time left does
        // not shorten it.
        if (!Manual || Left == 0)
          Wait = std::min(Wait, Left);
      }
  }
  // Start and length of the wait are kept under DataSection for SoonerThanPlanned, which the timer
  // methods call with that lock held.
  PlannedWaitFrom = SioTimeGetTime();
  PlannedWait = Wait;
  return Wait;
}

bool TSioBaseDispatcher::SoonerThanPlanned(const EventTimer& ET) const
{
  if (PlannedWait == INFINITE)
    return true;
  // With 500 planned and 200 passed, 300 are left: a timer due in 250 calls for a wake-up, one due
  // in 400 does not.
  const uint32_t Passed = SioTimeGetTime() - PlannedWaitFrom;
  const uint32_t Left = PlannedWait > Passed ? PlannedWait - Passed : 0;
  return RemainingMilliseconds(ET) < Left;
}
