/*
 * Connects a serial port component to a dispatcher that does the device work: the port keeps the
 * settings and, while open, passes settings and data calls on. InitPort creates the dispatcher,
 * replays the stored settings and then tells the registered users. DonePort closes and, when the
 * dispatcher is still busy, leaves the last step to ComWindowProc, which also turns trigger
 * messages into events. PortState decides whether the dispatcher may be used, FOpen is what the
 * port reports, and Force makes setters act on an unchanged value.
 */
#include "serial/SioComPort.h"

#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Published.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include "serial/PortProbe.h"
#include "serial/SioBaseDispatcher.h"
#include "serial/SioDataPacket.h"
#include "serial/SioErrors.h"
#include "serial/SioExceptions.h"
#include "serial/SioTicks.h"
#include "serial/SioWin32Dispatcher.h"

#include <algorithm>

namespace {

// The longest data trigger text a port passes on (a short string).
constexpr int32_t MaxTriggerText = 255;
// InBuffFree reports this for a closed port. The cast brings the ring size to the 16 bits that
// method returns.
constexpr uint16_t InputRingFree = static_cast<uint16_t>(InputRingSize);

} // namespace

// The port's published properties: TSioComPort publishes what its base
// holds.
struct TComPortPublishing {
  using P = TSioCustomComPort;
  // The enum infos are function statics, so they are built on the first call, before the property
  // list that takes them, and they last until the program ends.
  static const TClassInfo& Declare()
  {
    static const TEnumInfo DeviceLayerInfo("TDeviceLayer", {"dlWin32", "dlWinsock"});
    static const TEnumInfo ParityInfo("TParity", {"pNone", "pOdd", "pEven", "pMark", "pSpace"});
    static const TEnumInfo HWFlowInfo("THWFlowOptions", {"hwfUseDTR", "hwfUseRTS", "hwfRequireDSR", "hwfRequireCTS"});
    static const TEnumInfo SWFlowInfo("TSWFlowOptions", {"swfNone", "swfReceive", "swfTransmit", "swfBoth"});
    static const TEnumInfo TraceLogInfo(
        "TTraceLogState", {"tlOff", "tlOn", "tlDump", "tlAppend", "tlClear", "tlPause", "tlAppendAndContinue"});
    static const TEnumInfo TapiModeInfo("TTapiMode", {"tmNone", "tmAuto", "tmOn", "tmOff"});
    // The base is published without properties. The list below hangs on TSioComPort, though its
    // pointers name members of the base.
    PublishClass<TSioCustomComPort>("TSioCustomComPort", "TSioBaseComponent");
    return PublishClass<TSioComPort>(
        "TSioComPort", "TSioCustomComPort",
        {
            PropEnum("DeviceLayer", &P::DeviceLayer, &P::SetDeviceLayer, DeviceLayerInfo, dlWin32),
            PropInt("ComNumber", &P::ComNumber, &P::SetComNumber, 0),
            PropInt("Baud", &P::Baud, &P::SetBaud, 19200),
            PropBool("PromptForPort", &P::PromptForPort, &P::SetPromptForPort, true),
            PropEnum("Parity", &P::Parity, &P::SetParity, ParityInfo, pNone),
            PropInt("DataBits", &P::DataBits, &P::SetDataBits, 8),
            PropInt("StopBits", &P::StopBits, &P::SetStopBits, 1),
            PropInt("InSize", &P::InSize, &P::SetInSize, 4096),
            PropInt("OutSize", &P::OutSize, &P::SetOutSize, 4096),
            PropBool("AutoOpen", &P::AutoOpen, &P::SetAutoOpen, true),
            PropBool("Open", &P::Open, &P::SetOpen, false),
            PropBool("DTR", &P::DTR, &P::SetDTR, true),
            PropBool("RTS", &P::RTS, &P::SetRTS, true),
            PropSet("HWFlowOptions", &P::HWFlowOptions, &P::SetHWFlowOptions, HWFlowInfo, 0),
            PropEnum("SWFlowOptions", &P::SWFlowOptions, &P::SetSWFlowOptions, SWFlowInfo, swfNone),
            PropInt("XOnChar", &P::XOnChar, &P::SetXOnChar, 17),
            PropInt("XOffChar", &P::XOffChar, &P::SetXOffChar, 19),
            PropInt("BufferFull", &P::BufferFull, &P::SetBufferFull, 0),
            PropInt("BufferResume", &P::BufferResume, &P::SetBufferResume, 0),
            PropEnum("Tracing", &P::Tracing, &P::SetTracing, TraceLogInfo, tlOff),
            PropInt("TraceSize", &P::TraceSize, &P::SetTraceSize, 10000),
            PropStr("TraceName", &P::TraceName, &P::SetTraceName),
            PropBool("TraceHex", &P::TraceHex, &P::SetTraceHex, true),
            PropBool("TraceAllHex", &P::TraceAllHex, &P::SetTraceAllHex, false),
            PropEnum("Logging", &P::Logging, &P::SetLogging, TraceLogInfo, tlOff),
            PropInt("LogSize", &P::LogSize, &P::SetLogSize, 10000),
            PropStr("LogName", &P::LogName, &P::SetLogName),
            PropBool("LogHex", &P::LogHex, &P::SetLogHex, true),
            PropBool("LogAllHex", &P::LogAllHex, &P::SetLogAllHex, false),
            PropBool("UseMSRShadow", &P::UseMSRShadow, &P::SetUseMSRShadow, true),
            PropBool("UseEventWord", &P::UseEventWord, &P::SetUseEventWord, true),
            PropInt("CommNotificationLevel", &P::CommNotificationLevel, &P::SetCommNotificationLevel, 10),
            PropEnum("TapiMode", &P::TapiMode, &P::SetTapiMode, TapiModeInfo, TTapiMode::tmAuto),
            PropBool("RS485Mode", &P::RS485Mode, &P::SetRS485Mode, false),
            PropEvent("OnPortOpen", &P::OnPortOpen),
            PropEvent("OnPortClose", &P::OnPortClose),
            PropEvent("OnTrigger", &P::FOnTrigger),
            PropEvent("OnTriggerAvail", &P::FOnTriggerAvail),
            PropEvent("OnTriggerData", &P::FOnTriggerData),
            PropEvent("OnTriggerStatus", &P::FOnTriggerStatus),
            PropEvent("OnTriggerTimer", &P::FOnTriggerTimer),
            PropEvent("OnTriggerLineError", &P::FOnTriggerLineError),
            PropEvent("OnTriggerModemStatus", &P::FOnTriggerModemStatus),
            PropEvent("OnTriggerOutbuffFree", &P::FOnTriggerOutbuffFree),
            PropEvent("OnTriggerOutbuffUsed", &P::FOnTriggerOutbuffUsed),
            PropEvent("OnTriggerOutSent", &P::FOnTriggerOutSent),
        });
  }
};

namespace {
// The reference exists for its initialiser, which runs Declare while the program's statics are set
// up.
[[maybe_unused]] const TClassInfo& ComPortClass = TComPortPublishing::Declare();
} // namespace

// One party to be told of opens and closes. A nonzero Handle is a window that gets a message; with
// 0 one of the two callbacks is called, and IsEx says which. For a window, IsEx means that it also
// hears of a close that is just beginning.
struct TSioCustomComPort::TUserEntry {
  uint32_t Handle = 0; // 0 for a callback entry
  TPortCallback Callback;
  TPortCallbackEx CallbackEx;
  bool IsEx = false;
};

// ------------------------------------------------------------ life cycle

TSioCustomComPort::TSioCustomComPort(TComponent* AOwner)
    : TSioBaseComponent(AOwner), FTraceName(QStringLiteral("TELV.TRC")), FLogName(QStringLiteral("TELV.LOG"))
{
  // A packet on the same owner without a port takes this one.
  AnnounceToOwner();
}

TSioCustomComPort::~TSioCustomComPort()
{
  // Set before the close, because DonePort runs code of the users. From here on ComWindowProc
  // drops trigger messages and the Deregister methods leave UserList alone.
  Destroying = true;
  if (PortState == psOpen) {
    try {
      // An exception must not leave a destructor, so a failing close goes to the application's
      // handler instead.
      DonePort();
    } catch (const std::exception& E) {
      HandleApplicationException(E);
    }
  }
  // A close still completing: the dispatcher waits for its threads as it goes.
  FDispatcher.reset();
  // The packets bound to this port must not reach it once it is gone.
  if (TSioDataPacketManager* M = PacketManagerList->GetPortManager(this))
    M->PortGone();
  UserList.clear();
  TSioBaseDispatcher::ClearSaveBuffers(SaveTriggerBuffer);
}

String TSioCustomComPort::ClassName() const { return QStringLiteral("TSioCustomComPort"); }

TSioComPort::TSioComPort(TComponent* AOwner) : TSioCustomComPort(AOwner) {}

TSioComPort::~TSioComPort() = default;

String TSioComPort::ClassName() const { return QStringLiteral("TSioComPort"); }

// Passes a dispatcher result through CheckException and hands back what that returns, so one call
// both raises on an error and yields the value: AddTimerTrigger takes it as a handle, SetDTR
// compares it with 0.
int32_t TSioCustomComPort::Check(int32_t Res) const
{
  return CheckException(const_cast<TSioCustomComPort*>(this), Res);
}

void TSioCustomComPort::Assign(TPersistent* Source)
{
  auto* Src = dynamic_cast<TSioCustomComPort*>(Source);
  if (!Src) {
    TSioBaseComponent::Assign(Source);
    return;
  }
  UserList.clear();
  // Each entry is copied into an object of its own, so a user who deregisters from one port stays
  // registered at the other.
  for (const auto& E : Src->UserList)
    UserList.push_back(std::make_unique<TUserEntry>(*E));
  // The triggers live in the source's dispatcher, not in the port, so they can be saved from an
  // open source alone. CopyTriggers makes the next InitPort restore them.
  if (Src->IsOpenPort()) {
    Src->FDispatcher->SaveTriggers(SaveTriggerBuffer);
    CopyTriggers = true;
  }
  Force = Src->Force;
  FDeviceLayer = Src->FDeviceLayer;
  FComNumber = Src->FComNumber;
  FBaud = Src->FBaud;
  FParity = Src->FParity;
  FDataBits = Src->FDataBits;
  FStopBits = Src->FStopBits;
  FInSize = Src->FInSize;
  FOutSize = Src->FOutSize;
  FAutoOpen = Src->FAutoOpen;
  FPromptForPort = Src->FPromptForPort;
  FRS485Mode = Src->FRS485Mode;
  FThreadBoost = Src->FThreadBoost;
  FDTR = Src->FDTR;
  FRTS = Src->FRTS;
  FBufferFull = Src->FBufferFull;
  FBufferResume = Src->FBufferResume;
  FHWFlowOptions = Src->FHWFlowOptions;
  FSWFlowOptions = Src->FSWFlowOptions;
  FXOnChar = Src->FXOnChar;
  FXOffChar = Src->FXOffChar;
  FTriggerLength = Src->FTriggerLength;
  // A copy is closed, and a closed port holds only on or off: a paused state
  // would claim a record that does not exist, and switching it on later
  // would then record nothing.
  FTracing = Src->FTracing == tlOn ? tlOn : tlOff;
  FTraceSize = Src->FTraceSize;
  FTraceName = Src->FTraceName;
  FTraceHex = Src->FTraceHex;
  FTraceAllHex = Src->FTraceAllHex;
  FLogging = Src->FLogging == tlOn ? tlOn : tlOff;
  FLogSize = Src->FLogSize;
  FLogName = Src->FLogName;
  FLogHex = Src->FLogHex;
  FLogAllHex = Src->FLogAllHex;
  FOpen = false;
  SetOnTrigger(Src->FOnTrigger);
  SetOnTriggerAvail(Src->FOnTriggerAvail);
  SetOnTriggerData(Src->FOnTriggerData);
  SetOnTriggerStatus(Src->FOnTriggerStatus);
  SetOnTriggerTimer(Src->FOnTriggerTimer);
  OnPortOpen = Src->OnPortOpen;
  OnPortClose = Src->OnPortClose;
  FTapiMode = Src->FTapiMode;
}

void TSioCustomComPort::Loaded()
{
  TSioBaseComponent::Loaded();
  // In the designer Open is a mere setting, and no device is touched.
  if (Designing())
    return;
  if (ForceOpen)
    FOpen = true;
  if (FOpen) {
    ForceOpen = false;
    // Up to here FOpen is just the wish read while loading. It is cleared so that the port does
    // not claim to be open while InitPort is at work; InitPort sets it again on success.
    FOpen = false;
    try {
      InitPort();
    } catch (const std::exception& E) {
      // A device that cannot be opened is reported and leaves the port closed. The exception stops
      // here and does not reach the code that is loading the component.
      FOpen = false;
      HandleApplicationException(E);
    }
  }
}

// ------------------------------------------------------------ open and close

void TSioCustomComPort::SetOpen(bool Value)
{
  // Closing again while a close completes withdraws an open asked for meanwhile.
  if (!Value)
    OpenPending = false;
  // FOpen is already false while a close completes, so an open asked for in that time gets past
  // this test and reaches OpenPending below.
  if (Value == FOpen)
    return;
  if (Designing() || Loading()) {
    // While loading, the other properties may not have been read yet, so the value is noted here
    // and Loaded opens the port.
    FOpen = Value;
    if (Value)
      ForceOpen = true;
    return;
  }
  // There are three cases: close now, open now, or open later. While PortState is still
  // psShuttingDown the old dispatcher exists, so OpenPending leaves it to ComWindowProc to call
  // InitPort after FinishClose.
  if (!Value)
    DonePort();
  else if (PortState != psClosed)
    OpenPending = true;
  else
    InitPort();
}

// Asks for an open at the end of loading, where Loaded reads the flag. With AutoOpen off the
// request is dropped.
void TSioCustomComPort::ForcePortOpen()
{
  if (FAutoOpen)
    ForceOpen = true;
}

// Opens the port on first use when AutoOpen is on, so a PutChar on a closed port opens the device
// first, and a failure of that open reaches the caller. The result is null in the designer, while
// loading, or with AutoOpen off on a closed port.
TSioBaseDispatcher* TSioCustomComPort::GetDispatcher()
{
  if (!FDispatcher && !Designing() && !Loading() && !FOpen && FAutoOpen)
    SetOpen(true);
  return FDispatcher.get();
}

TSioBaseDispatcher* TSioCustomComPort::ValidDispatcher()
{
  TSioBaseDispatcher* D = GetDispatcher();
  // The pointer alone is not enough: during a close the dispatcher still exists while PortState is
  // already psShuttingDown.
  if (!D || PortState != psOpen)
    Check(ecCommNotOpen);
  return D;
}

// Number 0 means that no port is chosen yet. A choice made in the dialog is kept in FComNumber, so
// the next open does not ask again. With PromptForPort off, or a dialog that returns false,
// ENoPortSelected is raised before a dispatcher is created.
void TSioCustomComPort::ValidateComport()
{
  if (FComNumber != 0)
    return;
  uint16_t Chosen = 0;
  if (!FPromptForPort || !ExecuteComSelectDialog(Chosen))
    throw ENoPortSelected(ecNoPortSelected, false);
  FComNumber = Chosen;
}

std::unique_ptr<TSioBaseDispatcher> TSioCustomComPort::ActivateDeviceLayer()
{
  // A custom dispatcher comes before the tests below, so neither the device layer nor the TAPI
  // mode can refuse it.
  if (fCustomDispatcher)
    return fCustomDispatcher(this);
  if (FDeviceLayer != dlWin32)
    throw ENullApi(ecNullApi, false);
  // No telephony layer hands over opened devices on this platform.
  if (FTapiMode == TTapiMode::tmOn)
    throw ENotOpenedByTapi(ecNotOpenedByTapi, false);
  return std::make_unique<TSioWin32Dispatcher>(this);
}

// Hands the device its line settings together with the first state of the control lines: 0x01 and
// 0x02 raise DTR and RTS, 0x10 and 0x20 use them for flow control. With DTR, RTS and hwfUseRTS on,
// Flags is 0x01 + 0x02 + 0x20 = 0x23.
int32_t TSioCustomComPort::InitializePort()
{
  uint32_t Flags = 0;
  if (FDTR)
    Flags |= 0x01;
  if (FRTS)
    Flags |= 0x02;
  if (FHWFlowOptions & HWFlowBit(hwfUseDTR))
    Flags |= 0x10;
  if (FHWFlowOptions & HWFlowBit(hwfUseRTS))
    Flags |= 0x20;
  return FDispatcher->InitPort(MakeComName(FComNumber), FBaud, FParity, FDataBits, FStopBits, FInSize, FOutSize, Flags);
}

// Sends the stored fields to a device that has just been opened. It must run with Force set: each
// setter is given the value its field already holds and would otherwise return at its first test.
void TSioCustomComPort::ApplyStoredSettings()
{
  // Trace and log come first, so they are running while the other settings are sent. With Force
  // set, a stored tlOn goes through Init and starts an empty record.
  SetTracing(FTracing);
  SetLogging(FLogging);
  const THWFlowOptionSet HW = FHWFlowOptions;
  SetHWFlowOptions(HW);
  SetSWFlowOptions(FSWFlowOptions);
  SetXOnChar(FXOnChar);
  SetXOffChar(FXOffChar);
  SetTriggerLength(FTriggerLength);
  SetDTR(FDTR);
  SetRTS(FRTS);
  SetUseEventWord(FUseEventWord);
  SetRS485Mode(FRS485Mode);
  SetThreadBoost(FThreadBoost);
}

void TSioCustomComPort::InitPort()
{
  // With tmOn no number is asked for, since ActivateDeviceLayer then raises unless a custom
  // dispatcher is in place.
  if (FTapiMode != TTapiMode::tmOn)
    ValidateComport();
  FDispatcher = ActivateDeviceLayer();
  FDispatcher->DeviceName = MakeComName(FComNumber);
  try {
    int32_t Res = InitializePort();
    // Three results of the dispatcher are translated into the library's own codes; another nonzero
    // value goes to Check as it is.
    if (Res == -5)
      Res = ecAlreadyOpen;
    else if (Res == -2 || Res == -3)
      Res = ecBadId;
    if (Res != 0)
      Check(Res);
    // This has to come before the settings are applied: InitTracing and InitLogging go through
    // ValidDispatcher, which raises in a state other than psOpen.
    PortState = psOpen;
    FDeviceLost.clear();
    // Handlers assigned while the port was closed have not reached a dispatcher yet, because
    // UpdateHandlerFlag does nothing without an open port.
    UpdateHandlerFlag();
    Force = true;
    ApplyStoredSettings();
    Force = false;
    FOpen = true;
    // The window is registered before the triggers return, so that a restored trigger finds its
    // receiver in place.
    RegisterComPort(true);
    // Set by DonePort or by Assign from an open port. It is cleared first, so one saved set is
    // restored once.
    if (CopyTriggers) {
      CopyTriggers = false;
      FDispatcher->RestoreTriggers(SaveTriggerBuffer);
      // The port's threads already run: bytes waiting in the device at the
      // open may have been examined before these triggers were back.
      FDispatcher->ExamineUnreadInput();
    }
  } catch (...) {
    // A failure at one of the steps above takes the port back to closed, without a dispatcher, so
    // that a later open starts afresh. The caller still gets the exception.
    Force = false;
    FOpen = false;
    PortState = psClosed;
    FDispatcher.reset();
    throw;
  }
  // This stands outside the try block: the device is open by now, and an exception from a user's
  // handler must not throw the dispatcher away.
  PortOpen();
}

// Closes in a fixed order: the records go to their files, the extended users hear of the close,
// the triggers are saved, and then the device goes. All of this needs the dispatcher, which is
// freed last. On a port that is not open it does nothing.
void TSioCustomComPort::DonePort()
{
  if (PortState != psOpen)
    return;
  // An active trace or log goes to its file; a file that cannot be written
  // is reported but does not keep the port from closing.
  try {
    // Without a running or paused trace this has no effect. A dump leaves the state at tlOff, so
    // the next open starts no trace by itself; SetComNumber puts the old state back for that
    // reason.
    SetTracing(tlDump);
  } catch (const std::exception& E) {
    FTracing = tlOff;
    HandleApplicationException(E);
  }
  try {
    SetLogging(tlDump);
  } catch (const std::exception& E) {
    FLogging = tlOff;
    HandleApplicationException(E);
  }
  // From here ValidDispatcher refuses the dispatcher to callers, while this method goes on using
  // it directly.
  PortState = psShuttingDown;
  PortClosing();
  // The saved set must be taken before the dispatcher closes. CopyTriggers tells the next InitPort
  // to bring it back.
  FDispatcher->SaveTriggers(SaveTriggerBuffer);
  CopyTriggers = true;
  FDispatcher->DonePort();
  // The port says it is closed from here on, also while a close from inside
  // one of its handlers is still completing; an open asked for meanwhile
  // waits for that (OpenPending).
  FOpen = false;
  // A dispatcher whose threads still run, as when one of its handlers sets Open to false, cannot
  // be freed here. The message carries its handle in the upper half of LParam: handle 3 travels as
  // 0x00030000, and ComWindowProc shifts it down to 3 again.
  if (FDispatcher->EventBusy() || FDispatcher->Active()) {
    PostMessage(ComWindow(), PortClosingMsg, 0, intptr_t(uint32_t(FDispatcher->Handle()) << 16));
    SafeYield();
  } else {
    FinishClose();
  }
  // The closed notice goes out in both cases, so after a postponed close a user can get it while
  // PortState is still psShuttingDown. An open asked for at that point becomes an OpenPending.
  PortClose();
}

// Adds the losses of finished openings to those of the current device. With 5 counted before and 3
// on the open device the result is 8; FinishClose then moves the 3 into FInputLost, so the total
// is still 8 after the close.
int64_t TSioCustomComPort::InputLost()
{
  TSioBaseDispatcher* D = ActiveDispatcher();
  return FInputLost.load() + (D ? static_cast<int64_t>(D->DeviceInputLost()) : 0);
}

void TSioCustomComPort::CountInputLost(int64_t Bytes)
{
  // Zero and negative counts are ignored, so a call here cannot lower the total.
  if (Bytes > 0)
    FInputLost += Bytes;
}

void TSioCustomComPort::FinishClose()
{
  // Deregistering needs the dispatcher, so this comes before the reset below.
  RegisterComPort(false);
  // The device's own count ends with its opening.
  if (FDispatcher)
    FInputLost += static_cast<int64_t>(FDispatcher->DeviceInputLost());
  FDispatcher.reset();
  PortState = psClosed;
  FOpen = false;
}

uint32_t TSioCustomComPort::ComWindow() const { return fComWindow ? fComWindow->Handle() : 0; }

void TSioCustomComPort::RegisterComPort(bool Enabling)
{
  // One window serves the port for its whole life: a close that completes
  // inside the window's own message must not free the window under it.
  if (!fComWindow)
    fComWindow = std::make_unique<TMessageWindow>(
        [this](uint32_t Msg, uintptr_t WParam, intptr_t LParam) { return ComWindowProc(Msg, WParam, LParam); });
  // The window is made even without a dispatcher; there is just nothing to register it with.
  if (!FDispatcher)
    return;
  if (Enabling) {
    FDispatcher->RegisterWndTriggerHandler(fComWindow->Handle());
    // The trigger handler is common to all dispatchers, but SetDispatcherWindow belongs to
    // TSioWin32Dispatcher, so a custom dispatcher of another class does without it.
    if (auto* W = dynamic_cast<TSioWin32Dispatcher*>(FDispatcher.get()))
      W->SetDispatcherWindow(fComWindow->Handle());
  } else {
    FDispatcher->DeregisterWndTriggerHandler(fComWindow->Handle());
  }
}

// Receives what the dispatcher and DonePort send to the port's window and answers 0 in all cases.
// A message can outlive the dispatcher it speaks of, so it is matched against the present one
// before it has an effect.
intptr_t TSioCustomComPort::ComWindowProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam)
{
  // This test relies on the trigger messages being numbered as one range that starts with
  // TriggerAvailMsg and ends with TriggerStatusMsg.
  const bool Trigger = Msg >= TriggerAvailMsg && Msg <= TriggerStatusMsg;
  if (!Trigger && Msg != PortClosingMsg && Msg != PortFailedMsg)
    return 0;
  // A port being destroyed runs no more trigger events: a notification still
  // on its way would reach handlers whose objects may be gone.
  if (Trigger && Destroying)
    return 0;
  TSioBaseDispatcher* D = nullptr;
  TSioBaseDispatcher::LockPortList();
  // The upper half of LParam is the handle of the dispatcher that the message is about. By now its
  // list entry may be empty or belong to another port, so both the owner and the pointer are
  // compared, under the lock that guards the list.
  D = TSioBaseDispatcher::PortListEntry(int32_t((uint32_t(LParam) >> 16) & 0xFFFF));
  const bool Ours = D && D->Owner() == this && D == FDispatcher.get();
  TSioBaseDispatcher::UnlockPortList();
  if (!Ours)
    return 0;
  try {
    if (Msg == PortClosingMsg) {
      // A closing message matters while a close is waiting to complete; in another state there is
      // nothing to finish.
      if (PortState != psShuttingDown)
        return 0;
      // Only the threads are waited for: a busy mark (PrepareWait) may stay
      // set for good on a dispatcher whose threads have ended.
      if (D->Active()) {
        // The dispatch thread is still finishing the handler that closed us;
        // a short wait keeps the re-posting from spinning.
        WaitMessageOrTimeout(1);
        // LParam goes along unchanged, so the next round checks for the same dispatcher.
        PostMessage(ComWindow(), PortClosingMsg, 0, LParam);
        return 0;
      }
      // This frees the dispatcher, so D must not be used after it.
      FinishClose();
      if (OpenPending) {
        // Cleared before the open, which may raise: a failed attempt must not leave a request
        // behind for a later close.
        OpenPending = false;
        InitPort();
      }
      return 0;
    }
    if (Msg == PortFailedMsg) {
      // A port that is already closing needs no second close and keeps the reason it has.
      if (PortState == psOpen) {
        // The users told of the close below ask why it closed. The error
        // shown does not say which of the program's ports went; the reason
        // kept for them does.
        const auto* W = dynamic_cast<const TSioWin32Dispatcher*>(D);
        // The failure text comes from TSioWin32Dispatcher. Without one, port 3 reports COM3: Port
        // Closed. InitPort clears the reason at the next successful open.
        const String Shown = W ? W->FailureMessage() : String();
        FDeviceLost =
            QStringLiteral("COM%1: ").arg(ComNumber()) + (Shown.isEmpty() ? QStringLiteral("Port Closed") : Shown);
        DonePort();
      }
      return 0;
    }
    const uint16_t Handle = static_cast<uint16_t>(WParam);
    // WParam holds the trigger's handle, except for TriggerAvailMsg, where it holds the count. In
    // that case Handle and Data are the same number, and TriggerAvail below gets its count from
    // Handle.
    const uint16_t Data = Msg == TriggerAvailMsg ? static_cast<uint16_t>(WParam) : static_cast<uint16_t>(LParam);
    // The general event comes before the specific one. The this-> is needed because the local bool
    // Trigger hides the method of that name.
    this->Trigger(static_cast<uint16_t>(Msg), Handle, Data);
    switch (Msg) {
    case TriggerAvailMsg:
      TriggerAvail(Handle);
      break;
    case TriggerDataMsg:
      TriggerData(Handle);
      break;
    case TriggerTimerMsg:
      TriggerTimer(Handle);
      break;
    case TriggerStatusMsg:
      TriggerStatus(Handle);
      // A status trigger raises OnTriggerStatus first and then the event of its class. The first
      // handler may have closed the port; LineError and LineBreak test for that and then give 0
      // and false.
      switch (TSioBaseDispatcher::ClassifyStatusTrigger(Handle)) {
      case StatusModem:
        TriggerModemStatus();
        break;
      case StatusLine:
        TriggerLineError(LineError(), LineBreak());
        break;
      case StatusOutFree:
        TriggerOutbuffFree();
        break;
      case StatusOutUsed:
        TriggerOutbuffUsed();
        break;
      case StatusOutSent:
        TriggerOutSent();
        break;
      default:
        break;
      }
      break;
    default:
      break;
    }
  } catch (const std::exception& E) {
    // From a port served by another thread the application hands the
    // message to the main thread.
    HandleApplicationException(E);
  }
  return 0;
}

// ------------------------------------------------------------ users

void TSioCustomComPort::NotifyUsers(uint32_t WindowMsg, bool ExtendedWindowsOnly, bool CallPlain, bool Opening,
                                    TSioCallbackType Kind)
{
  // Walked from the last entry; a user may deregister itself meanwhile.
  for (size_t I = UserList.size(); I-- > 0;) {
    // More than one entry may have gone since the last step, so the index is checked against the
    // present size.
    if (I >= UserList.size())
      continue;
    // Works on a copy, because a callback that deregisters itself destroys its entry in the list
    // while the call is still running.
    const TUserEntry E = *UserList[I];
    // Extended entries, windows and callbacks alike, get each notice. Plain windows are left out
    // when ExtendedWindowsOnly is set, and plain callbacks unless CallPlain is.
    if (E.Handle != 0) {
      if (!ExtendedWindowsOnly || E.IsEx)
        SendMessage(E.Handle, WindowMsg, 0, 0);
    } else if (E.IsEx) {
      if (E.CallbackEx.Fn)
        E.CallbackEx.Fn(this, Kind);
    } else if (CallPlain && E.Callback.Fn) {
      E.Callback.Fn(this, Opening);
    }
  }
}

void TSioCustomComPort::PortOpen()
{
  // The registered users come before the program's own OnPortOpen, so that handler finds them
  // already set up.
  NotifyUsers(PortOpenMsg, false, true, true, ctOpen);
  if (OnPortOpen)
    OnPortOpen(this);
}

// Plain users are left out here and hear of the close from PortClose. The dispatcher still exists
// at this point, though ValidDispatcher no longer gives it out.
void TSioCustomComPort::PortClosing() { NotifyUsers(PortClosingMsg, true, false, false, ctClosing); }

void TSioCustomComPort::PortClose()
{
  // Plain callbacks learn the direction from one flag: PortOpen passes true, this call false.
  NotifyUsers(PortClosedMsg, false, true, false, ctClosed);
  if (OnPortClose)
    OnPortClose(this);
}

// Nothing looks for duplicates: a window registered twice is told twice, and one DeregisterUser
// removes both entries.
void TSioCustomComPort::RegisterUser(uint32_t H)
{
  auto E = std::make_unique<TUserEntry>();
  E->Handle = H;
  UserList.push_back(std::move(E));
}

void TSioCustomComPort::RegisterUserEx(uint32_t H)
{
  auto E = std::make_unique<TUserEntry>();
  E->Handle = H;
  // Adds the closing notice to those a plain window gets.
  E->IsEx = true;
  UserList.push_back(std::move(E));
}

// Handle stays 0, which is what marks the entry as a callback for NotifyUsers.
void TSioCustomComPort::RegisterUserCallback(const TPortCallback& CallBack)
{
  auto E = std::make_unique<TUserEntry>();
  E->Callback = CallBack;
  UserList.push_back(std::move(E));
}

void TSioCustomComPort::RegisterUserCallbackEx(const TPortCallbackEx& CallBackEx)
{
  auto E = std::make_unique<TUserEntry>();
  E->CallbackEx = CallBackEx;
  E->IsEx = true;
  UserList.push_back(std::move(E));
}

void TSioCustomComPort::DeregisterUser(uint32_t H)
{
  if (Destroying)
    return;
  // Plain and extended windows both keep their handle in the same field, so this one method serves
  // both kinds of registration.
  std::erase_if(UserList, [H](const auto& E) { return E->Handle == H; });
}

void TSioCustomComPort::DeregisterUserCallback(const TMethod& CallBack)
{
  if (Destroying)
    return;
  // By the method alone, whatever object it is bound to.
  std::erase_if(UserList,
                [&](const auto& E) { return E->Handle == 0 && !E->IsEx && E->Callback.Method.SameCode(CallBack); });
}

void TSioCustomComPort::DeregisterUserCallbackEx(const TMethod& CallBackEx)
{
  if (Destroying)
    return;
  // The test of IsEx keeps a plain registration of the same method in the list.
  std::erase_if(UserList,
                [&](const auto& E) { return E->Handle == 0 && E->IsEx && E->CallbackEx.Method.SameCode(CallBackEx); });
}

// ------------------------------------------------------------ properties

void TSioCustomComPort::SetDeviceLayer(TDeviceLayer Value)
{
  // FDeviceLayers is a set of permitted layers, one bit for each enum value: value 1 is tested
  // with 1 << 1 = 2. A layer outside the set, or a change on a port that is not closed, is ignored
  // without an error.
  if (PortState != psClosed || !(FDeviceLayers & (1u << Value)))
    return;
  if (Value != FDeviceLayer) {
    FDeviceLayer = Value;
    DeviceLayerChanged();
  }
}

// Moves an open port to another device by closing and opening it. Called from inside one of the
// port's handlers, the close may still be completing; SetOpen(true) then leaves an OpenPending,
// and the new number is used once the old dispatcher has gone.
void TSioCustomComPort::SetComNumber(uint16_t Value)
{
  if (Value == FComNumber)
    return;
  const bool WasOpen = IsOpenPort();
  // Read before the close, because DonePort dumps both records and leaves their states at tlOff. A
  // closed port takes back tlOn alone, so a paused record is not resumed on the new device.
  const TTraceLogState OldTracing = FTracing;
  const TTraceLogState OldLogging = FLogging;
  // The close saves the triggers and the open brings them back before its
  // users hear of it. Putting them back again once the port is open would
  // take away what those users set up at the open (a packet manager's
  // timer), so that is left to the open alone.
  if (WasOpen)
    SetOpen(false);
  FComNumber = Value;
  if (WasOpen) {
    // Set back before the open, which starts them: the trace and log of the
    // new device then hold everything from its first moment on.
    SetTracing(OldTracing);
    SetLogging(OldLogging);
    SetOpen(true);
  }
}

void TSioCustomComPort::SetBaud(int32_t Value)
{
  if (Value == FBaud && !Force)
    return;
  // Stored before the device is asked, so after a refusal has raised, the field still holds the
  // new value. SetLine takes the four line settings together; the setters for parity, data bits
  // and stop bits work the same way.
  FBaud = Value;
  if (IsOpenPort())
    Check(FDispatcher->SetLine(FBaud, FParity, FDataBits, FStopBits));
}

void TSioCustomComPort::SetParity(TParity Value)
{
  if (Value == FParity && !Force)
    return;
  FParity = Value;
  if (IsOpenPort())
    Check(FDispatcher->SetLine(FBaud, FParity, FDataBits, FStopBits));
}

void TSioCustomComPort::SetDataBits(uint16_t Value)
{
  if (Value == FDataBits && !Force)
    return;
  FDataBits = Value;
  if (IsOpenPort())
    Check(FDispatcher->SetLine(FBaud, FParity, FDataBits, FStopBits));
}

void TSioCustomComPort::SetStopBits(uint16_t Value)
{
  if (Value == FStopBits && !Force)
    return;
  FStopBits = Value;
  if (IsOpenPort())
    Check(FDispatcher->SetLine(FBaud, FParity, FDataBits, FStopBits));
}

void TSioCustomComPort::SetInSize(uint16_t Value)
{
  if (Value == FInSize && !Force)
    return;
  FInSize = Value;
  // SetCommBuffers takes both sizes, so the one that did not change is passed along from its
  // field.
  if (IsOpenPort())
    FDispatcher->SetCommBuffers(FInSize, FOutSize);
}

void TSioCustomComPort::SetOutSize(uint16_t Value)
{
  if (Value == FOutSize && !Force)
    return;
  FOutSize = Value;
  if (IsOpenPort())
    FDispatcher->SetCommBuffers(FInSize, FOutSize);
}

void TSioCustomComPort::SetDTR(bool Value)
{
  if (Value == FDTR && !Force)
    return;
  // Without a device the value is just kept. InitializePort turns it into a start flag, and
  // ApplyStoredSettings sends it again.
  if (!IsOpenPort()) {
    FDTR = Value;
    return;
  }
  // Under flow control (result 1) the line is not ours to set.
  if (Check(FDispatcher->SetDtr(Value)) == 0)
    FDTR = Value;
}

void TSioCustomComPort::SetRTS(bool Value)
{
  if (Value == FRTS && !Force)
    return;
  if (!IsOpenPort()) {
    FRTS = Value;
    return;
  }
  // As with DTR, the field follows on result 0 alone, so the property does not claim a level that
  // the device did not take.
  if (Check(FDispatcher->SetRts(Value)) == 0)
    FRTS = Value;
}

void TSioCustomComPort::SetHWFlowOptions(THWFlowOptionSet Value)
{
  if (Value == FHWFlowOptions && !Force)
    return;
  uint32_t Bits = 0;
  if (Value & HWFlowBit(hwfUseDTR))
    Bits |= 1;
  if (Value & HWFlowBit(hwfUseRTS))
    Bits |= 2;
  if (Value & HWFlowBit(hwfRequireDSR))
    Bits |= 4;
  if (Value & HWFlowBit(hwfRequireCTS))
    Bits |= 8;
  // Flow control needs both thresholds, so one that is 0 or out of range gets a value here, with
  // the fraction cut off. An InSize of 4096 gives 0.9 * 4096 = 3686 for full and 0.1 * 4096 = 409
  // for resume. Values within range are kept.
  if (Bits != 0) {
    if (FBufferFull == 0 || FBufferFull > FInSize)
      FBufferFull = static_cast<uint16_t>(FInSize * 0.9);
    if (FBufferResume == 0 || FBufferResume > FBufferFull)
      FBufferResume = static_cast<uint16_t>(FInSize * 0.1);
  }
  if (IsOpenPort())
    Check(FDispatcher->HWFlowOptions(FBufferFull, FBufferResume, Bits));
  // Stored after the Check, so options that the device refuses leave the old ones in the field.
  FHWFlowOptions = Value;
  // Through the property, so that an open port's dispatcher leaves RS485
  // operation as well.
  if (Value & (HWFlowBit(hwfUseRTS) | HWFlowBit(hwfRequireCTS)))
    SetRS485Mode(false);
}

void TSioCustomComPort::SetSWFlowOptions(TSWFlowOptions Value)
{
  if (Value == FSWFlowOptions && !Force)
    return;
  // The dispatcher takes two direction bits, 1 for transmit and 2 for receive, so both directions
  // make 3.
  uint32_t Bits = 0;
  switch (Value) {
  case swfReceive:
    Bits = 2;
    break;
  case swfTransmit:
    Bits = 1;
    break;
  case swfBoth:
    Bits = 3;
    break;
  default:
    break;
  }
  // The rule is the one for hardware flow control with other shares: an InSize of 4096 gives 3072
  // and 1024. Since a threshold within range is kept, the kind of flow control that is turned on
  // first decides the values for both.
  if (Bits != 0) {
    if (FBufferFull == 0 || FBufferFull > FInSize)
      FBufferFull = static_cast<uint16_t>(FInSize * 0.75);
    if (FBufferResume == 0 || FBufferResume > FBufferFull)
      FBufferResume = static_cast<uint16_t>(FInSize * 0.25);
  }
  if (IsOpenPort()) {
    if (Bits != 0)
      Check(FDispatcher->SWFlowEnable(FBufferFull, FBufferResume, Bits));
    else
      Check(FDispatcher->SWFlowDisable());
  }
  FSWFlowOptions = Value;
}

void TSioCustomComPort::SetXOnChar(char Value)
{
  if (Value == FXOnChar && !Force)
    return;
  FXOnChar = Value;
  // SWFlowChars takes both characters, so each of the two setters sends the other's field along.
  if (IsOpenPort())
    Check(FDispatcher->SWFlowChars(FXOnChar, FXOffChar));
}

void TSioCustomComPort::SetXOffChar(char Value)
{
  if (Value == FXOffChar && !Force)
    return;
  FXOffChar = Value;
  if (IsOpenPort())
    Check(FDispatcher->SWFlowChars(FXOnChar, FXOffChar));
}

void TSioCustomComPort::SetBufferFull(uint16_t Value)
{
  if (Value == FBufferFull && !Force)
    return;
  FBufferFull = Value > FInSize ? static_cast<uint16_t>(Value * 0.9) : Value;
  // Flow control on brings the thresholds back within the input size.
  const bool OldForce = Force;
  // The options handed back below are the current ones. Without Force both setters would return at
  // once, and an open port's device would not hear of the new threshold.
  Force = true;
  SetHWFlowOptions(FHWFlowOptions);
  SetSWFlowOptions(FSWFlowOptions);
  Force = OldForce;
}

void TSioCustomComPort::SetBufferResume(uint16_t Value)
{
  if (Value == FBufferResume && !Force)
    return;
  // Resume may not lie above full: with a BufferFull of 3000, a value of 3500 becomes 300. While
  // BufferFull is 0 the result is 0 too, and turning flow control on then supplies both.
  FBufferResume = Value > FBufferFull ? static_cast<uint16_t>(FBufferFull * 0.1) : Value;
  const bool OldForce = Force;
  Force = true;
  SetHWFlowOptions(FHWFlowOptions);
  SetSWFlowOptions(FSWFlowOptions);
  Force = OldForce;
}

void TSioCustomComPort::SetUseMSRShadow(bool) {}

void TSioCustomComPort::SetUseEventWord(bool Value)
{
  if (Value == FUseEventWord && !Force)
    return;
  FUseEventWord = Value;
  if (IsOpenPort()) {
    if (Value)
      FDispatcher->OptionsOn(4);
    else
      FDispatcher->OptionsOff(4);
  }
}

// RS485 operation and flow control by RTS or CTS exclude each other. Turning it on clears both
// bits here, and SetHWFlowOptions with either bit set calls back with false, so the later choice
// wins.
void TSioCustomComPort::SetRS485Mode(bool Value)
{
  if (Value == FRS485Mode && !Force)
    return;
  FRS485Mode = Value;
  if (IsOpenPort())
    FDispatcher->SetRS485Mode(Value);
  if (Value) {
    // The transmitter is switched with RTS, so RTS cannot also be flow control.
    FHWFlowOptions &= THWFlowOptionSet(~(HWFlowBit(hwfUseRTS) | HWFlowBit(hwfRequireCTS)));
    SetRTS(false);
  }
}

uint16_t TSioCustomComPort::BaseAddress() { return IsOpenPort() ? FDispatcher->GetBaseAddress() : 0; }

void TSioCustomComPort::SetBaseAddress(uint16_t Value)
{
  if (IsOpenPort())
    FDispatcher->SetBaseAddress(Value);
}

void TSioCustomComPort::SetThreadBoost(TApThreadBoost Value)
{
  if (Value == FThreadBoost && !Force)
    return;
  FThreadBoost = Value;
  if (IsOpenPort())
    FDispatcher->SetThreadBoost(static_cast<uint8_t>(Value));
}

// A closed port just keeps the length; ApplyStoredSettings hands it to the dispatcher at the next
// open.
void TSioCustomComPort::SetTriggerLength(uint16_t Value)
{
  if (Value == FTriggerLength && !Force)
    return;
  FTriggerLength = Value;
  if (IsOpenPort())
    FDispatcher->ChangeLengthTrigger(Value);
}

TFlowControlState TSioCustomComPort::FlowState()
{
  if (ShuttingDown())
    return fcOff;
  TSioBaseDispatcher* D = ValidDispatcher();
  // The dispatcher numbers its states one higher than TFlowControlState, hence the - 1. Hardware
  // flow control is asked first, and software flow control when that one is off.
  int32_t State = D->HWFlowState() - 1;
  if (State == fcOff)
    State = D->SWFlowState() - 1;
  // A result outside the enum becomes its nearest end, so the cast cannot yield a value without a
  // name.
  return static_cast<TFlowControlState>(std::clamp<int32_t>(State, fcOff, fcXBothHold));
}

// ------------------------------------------------------------ line state

uint8_t TSioCustomComPort::ModemStatus()
{
  if (ShuttingDown())
    return 0;
  // Unlike the tests of single lines below, this goes through ValidDispatcher, so it can open a
  // closed port or raise.
  return ValidDispatcher()->GetModemStatus();
}

// These tests ask a port that is already open and answer false for a closed one; they do not open
// it.
bool TSioCustomComPort::DSR() { return IsOpenPort() && FDispatcher->CheckDSR(); }
bool TSioCustomComPort::CTS() { return IsOpenPort() && FDispatcher->CheckCTS(); }
bool TSioCustomComPort::RI() { return IsOpenPort() && FDispatcher->CheckRI(); }
bool TSioCustomComPort::DCD() { return IsOpenPort() && FDispatcher->CheckDCD(); }
bool TSioCustomComPort::DeltaDSR() { return IsOpenPort() && FDispatcher->CheckDeltaDSR(); }
bool TSioCustomComPort::DeltaCTS() { return IsOpenPort() && FDispatcher->CheckDeltaCTS(); }
bool TSioCustomComPort::DeltaRI() { return IsOpenPort() && FDispatcher->CheckDeltaRI(); }
bool TSioCustomComPort::DeltaDCD() { return IsOpenPort() && FDispatcher->CheckDeltaDCD(); }

uint16_t TSioCustomComPort::LineError()
{
  if (!IsOpenPort())
    return 0;
  return static_cast<uint16_t>(Check(FDispatcher->GetLineError()));
}

bool TSioCustomComPort::LineBreak() { return IsOpenPort() && FDispatcher->CheckLineBreak(); }

uint16_t TSioCustomComPort::InBuffUsed() { return IsOpenPort() ? static_cast<uint16_t>(FDispatcher->InBuffUsed()) : 0; }

uint16_t TSioCustomComPort::InBuffFree()
{
  return IsOpenPort() ? static_cast<uint16_t>(FDispatcher->InBuffFree()) : InputRingFree;
}

uint16_t TSioCustomComPort::OutBuffUsed()
{
  return IsOpenPort() ? static_cast<uint16_t>(FDispatcher->OutBuffUsed()) : 0;
}

uint16_t TSioCustomComPort::OutBuffFree()
{
  // A closed port gives the configured output size, whereas InBuffFree gives the size of the input
  // ring, which does not follow InSize.
  return IsOpenPort() ? static_cast<uint16_t>(FDispatcher->OutBuffFree()) : FOutSize;
}

int32_t TSioCustomComPort::LastWinError()
{
  // GetDispatcher is used rather than ValidDispatcher, so a port without a dispatcher gives 0
  // instead of raising. With AutoOpen on, even this question can open the port.
  TSioBaseDispatcher* D = GetDispatcher();
  return D ? D->LastWinError() : 0;
}

// ------------------------------------------------------------ forwarding

void TSioCustomComPort::PutChar(char C)
{
  // The pattern of the calls below: during a close they do nothing, otherwise ValidDispatcher
  // finds or opens the device, or raises, and Check raises what the device reports.
  if (!ShuttingDown())
    Check(ValidDispatcher()->PutChar(C));
}

void TSioCustomComPort::PutString(const AnsiString& S)
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->PutBlock(S.constData(), static_cast<uint32_t>(S.size())));
}

void TSioCustomComPort::PutString(const String& S) { PutString(ToAnsi(S)); }

// Failures come as exceptions, so the result is 0 whether or not something was sent.
int32_t TSioCustomComPort::PutBlock(const void* Block, uint16_t Len)
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->PutBlock(Block, Len));
  return 0;
}

bool TSioCustomComPort::CharReady()
{
  if (ShuttingDown())
    return false;
  return ValidDispatcher()->CharReady();
}

char TSioCustomComPort::PeekChar(uint16_t Count)
{
  if (ShuttingDown())
    return 0;
  char C = 0;
  // A nonzero result that Check lets pass leaves no usable character, so the caller gets 0, which
  // looks the same as a received zero byte. GetChar does likewise.
  if (Check(ValidDispatcher()->PeekChar(C, Count)) != 0)
    C = 0;
  return C;
}

char TSioCustomComPort::GetChar()
{
  if (ShuttingDown())
    return 0;
  char C = 0;
  if (Check(ValidDispatcher()->GetChar(C)) != 0)
    C = 0;
  return C;
}

void TSioCustomComPort::PeekBlock(void* Block, uint16_t Len)
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->PeekBlock(Block, Len));
}

void TSioCustomComPort::GetBlock(void* Block, uint16_t Len)
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->GetBlock(Block, Len));
}

void TSioCustomComPort::FlushInBuffer()
{
  if (ShuttingDown())
    return;
  const int32_t Result = ValidDispatcher()->FlushInBuffer();
  // The packets keep bytes of their own, taken from the ring before the
  // flush: a reply half collected then must not be completed by the bytes
  // that follow (nor one completed then be delivered after the flush). The
  // ring is emptied even when the device refused, so they drop theirs too.
  if (TSioDataPacketManager* M = PacketManagerList->GetPortManager(this))
    M->InputFlushed();
  // Checked last, because Check may raise and the packets would then keep their bytes. A negative
  // result of any size becomes ecDeviceRead.
  Check(Result < 0 ? ecDeviceRead : 0);
}

void TSioCustomComPort::FlushOutBuffer()
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->FlushOutBuffer() < 0 ? ecDeviceWrite : 0);
}

void TSioCustomComPort::SendBreak(uint16_t Ticks, bool Yield)
{
  if (!ShuttingDown())
    ValidDispatcher()->SendBreak(Ticks, Yield);
}

void TSioCustomComPort::SetBreak(bool BreakOn)
{
  if (!ShuttingDown())
    ValidDispatcher()->SetBreak(BreakOn);
}

void TSioCustomComPort::ProcessCommunications()
{
  if (!ShuttingDown())
    ValidDispatcher()->ProcessCommunications();
}

uint16_t TSioCustomComPort::AddDataTrigger(const AnsiString& Data, bool IgnoreCase)
{
  if (ShuttingDown())
    return 0;
  // A text of 300 bytes is registered with its first 255, and its trigger answers to those.
  const AnsiString Text = Data.left(MaxTriggerText);
  return static_cast<uint16_t>(
      Check(ValidDispatcher()->AddDataTriggerLen(Text.constData(), IgnoreCase, static_cast<uint32_t>(Text.size()))));
}

uint16_t TSioCustomComPort::AddTimerTrigger()
{
  if (ShuttingDown())
    return 0;
  return static_cast<uint16_t>(Check(ValidDispatcher()->AddTimerTrigger()));
}

uint16_t TSioCustomComPort::AddStatusTrigger(uint16_t SType)
{
  if (ShuttingDown())
    return 0;
  return static_cast<uint16_t>(Check(ValidDispatcher()->AddStatusTrigger(SType)));
}

void TSioCustomComPort::SetTimerTrigger(uint16_t Handle, int32_t Ticks, bool Activate)
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->SetTimerTrigger(Handle, Ticks, Activate));
}

void TSioCustomComPort::SetStatusTrigger(uint16_t Handle, uint16_t Value, bool Activate)
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->SetStatusTrigger(Handle, Value, Activate));
}

void TSioCustomComPort::RemoveTrigger(uint16_t Handle)
{
  // Does not go through ValidDispatcher, so removing a trigger from a closed port neither opens it
  // nor raises.
  if (IsOpenPort())
    Check(FDispatcher->RemoveTrigger(Handle));
}

void TSioCustomComPort::RemoveAllTriggers()
{
  if (!IsOpenPort())
    return;
  FDispatcher->RemoveAllTriggers();
  // The length trigger went with the others. If the field kept its value, the next open would
  // bring the trigger back, and setting the same length again would be skipped as no change.
  FTriggerLength = 0;
}

void TSioCustomComPort::AddStringToLog(const AnsiString& S)
{
  if (!ShuttingDown())
    ValidDispatcher()->AddStringToLog(S);
}

// ------------------------------------------------------------ trigger events

void TSioCustomComPort::UpdateHandlerFlag()
{
  // Handlers may be set on a closed port; InitPort calls this method again once there is a
  // dispatcher to tell.
  if (!IsOpenPort())
    return;
  // A new trigger event has to be added here as well. Otherwise a port whose one handler is for
  // that event would be reported as having none.
  const bool Any = FOnTrigger || FOnTriggerAvail || FOnTriggerData || FOnTriggerStatus || FOnTriggerTimer ||
                   FOnTriggerLineError || FOnTriggerModemStatus || FOnTriggerOutbuffFree || FOnTriggerOutbuffUsed ||
                   FOnTriggerOutSent;
  FDispatcher->UpdateHandlerFlags(Any ? fuEnablePort : fuDisablePort);
}

// This and the setters below refresh the dispatcher's flag after the change, so the first handler
// set, or the last one cleared, takes effect at once on an open port.
void TSioCustomComPort::SetOnTrigger(TTriggerEvent Value)
{
  FOnTrigger = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerAvail(TTriggerAvailEvent Value)
{
  FOnTriggerAvail = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerData(TTriggerDataEvent Value)
{
  FOnTriggerData = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerStatus(TTriggerStatusEvent Value)
{
  FOnTriggerStatus = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerTimer(TTriggerTimerEvent Value)
{
  FOnTriggerTimer = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerLineError(TTriggerLineErrorEvent Value)
{
  FOnTriggerLineError = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerModemStatus(TNotifyEvent Value)
{
  FOnTriggerModemStatus = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerOutbuffFree(TNotifyEvent Value)
{
  FOnTriggerOutbuffFree = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerOutbuffUsed(TNotifyEvent Value)
{
  FOnTriggerOutbuffUsed = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::SetOnTriggerOutSent(TNotifyEvent Value)
{
  FOnTriggerOutSent = std::move(Value);
  UpdateHandlerFlag();
}

void TSioCustomComPort::Trigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data)
{
  if (FOnTrigger)
    FOnTrigger(this, Msg, TriggerHandle, Data);
}

void TSioCustomComPort::TriggerAvail(uint16_t Count)
{
  if (FOnTriggerAvail)
    FOnTriggerAvail(this, Count);
}

void TSioCustomComPort::TriggerData(uint16_t TriggerHandle)
{
  if (FOnTriggerData)
    FOnTriggerData(this, TriggerHandle);
}

void TSioCustomComPort::TriggerStatus(uint16_t TriggerHandle)
{
  if (FOnTriggerStatus)
    FOnTriggerStatus(this, TriggerHandle);
}

void TSioCustomComPort::TriggerTimer(uint16_t TriggerHandle)
{
  if (FOnTriggerTimer)
    FOnTriggerTimer(this, TriggerHandle);
}

void TSioCustomComPort::TriggerLineError(uint16_t Error, bool LineBreak)
{
  if (FOnTriggerLineError)
    FOnTriggerLineError(this, Error, LineBreak);
}

void TSioCustomComPort::TriggerModemStatus()
{
  if (FOnTriggerModemStatus)
    FOnTriggerModemStatus(this);
}

void TSioCustomComPort::TriggerOutbuffFree()
{
  if (FOnTriggerOutbuffFree)
    FOnTriggerOutbuffFree(this);
}

void TSioCustomComPort::TriggerOutbuffUsed()
{
  if (FOnTriggerOutbuffUsed)
    FOnTriggerOutbuffUsed(this);
}

void TSioCustomComPort::TriggerOutSent()
{
  if (FOnTriggerOutSent)
    FOnTriggerOutSent(this);
}

// WaitForStrings calls this for each character it takes from the input, matching or not. Since a
// wait uses up what it reads, this is how a program gets to see those characters.
void TSioCustomComPort::WaitChar(char C)
{
  if (OnWaitChar)
    OnWaitChar(this, C);
}

// ------------------------------------------------------------ tracing and logging

namespace {

constexpr uint32_t MaxTraceSize = 4000000;
constexpr uint32_t MaxLogSize = 16000000;
constexpr int32_t MaxFileName = 255;
constexpr int32_t MaxWaitStrings = 127;
constexpr int32_t MaxCheckedString = 255;

// A paused record still holds its contents and can be dumped, appended, cleared or aborted, so it
// counts as running.
bool Running(TTraceLogState S) { return S == tlOn || S == tlPause; }

// Folds a to z alone, by 32: 'a' is 97 and becomes 65, 'A'. Accented letters and other bytes are
// compared as they are.
char Fold(char C, bool IgnoreCase) { return (IgnoreCase && C >= 'a' && C <= 'z') ? char(C - 32) : C; }

// A wait that yields lets the application's messages run, also where no
// application object runs the loop.
void PumpMessagesOnce()
{
  if (Application)
    Application->ProcessMessages();
  else
    ProcessPendingMessages();
}

} // namespace

// Member pointers for one kind of record, so that SetRecordState and SetRecordSize serve both
// trace and log. The tables below fill the fields by position, and Clear, Abort, Start and Stop
// share one type: two of them swapped would still compile.
struct TSioCustomComPort::TRecordSwitch {
  TTraceLogState TSioCustomComPort::*State;
  uint32_t TSioCustomComPort::*Size;
  uint32_t MaxSize;
  String TSioCustomComPort::*Name;
  bool TSioCustomComPort::*Hex;
  void (TSioCustomComPort::*Init)(uint32_t);
  void (TSioCustomComPort::*Dump)(const String&, bool);
  void (TSioCustomComPort::*Append)(const String&, bool, TTraceLogState);
  void (TSioCustomComPort::*Clear)();
  void (TSioCustomComPort::*Abort)();
  void (TSioCustomComPort::*Start)();
  void (TSioCustomComPort::*Stop)();
};

const TSioCustomComPort::TRecordSwitch TSioCustomComPort::TraceSwitch = {
    &TSioCustomComPort::FTracing,     &TSioCustomComPort::FTraceSize,   MaxTraceSize,
    &TSioCustomComPort::FTraceName,   &TSioCustomComPort::FTraceHex,    &TSioCustomComPort::InitTracing,
    &TSioCustomComPort::DumpTrace,    &TSioCustomComPort::AppendTrace,  &TSioCustomComPort::ClearTracing,
    &TSioCustomComPort::AbortTracing, &TSioCustomComPort::StartTracing, &TSioCustomComPort::StopTracing};

const TSioCustomComPort::TRecordSwitch TSioCustomComPort::LogSwitch = {
    &TSioCustomComPort::FLogging,     &TSioCustomComPort::FLogSize,     MaxLogSize,
    &TSioCustomComPort::FLogName,     &TSioCustomComPort::FLogHex,      &TSioCustomComPort::InitLogging,
    &TSioCustomComPort::DumpLog,      &TSioCustomComPort::AppendLog,    &TSioCustomComPort::ClearLogging,
    &TSioCustomComPort::AbortLogging, &TSioCustomComPort::StartLogging, &TSioCustomComPort::StopLogging};

// Carries out one assignment to Tracing or Logging. The value is either a state to hold or a
// command such as tlDump; on an open port a command is not stored, and the methods called here set
// the state that results.
void TSioCustomComPort::SetRecordState(const TRecordSwitch& R, TTraceLogState Value)
{
  TTraceLogState& State = this->*R.State;
  if (Value == State && !Force)
    return;
  if (!IsOpenPort()) {
    // Only on and off last; the commands mean nothing without a record.
    State = Value == tlOn ? tlOn : tlOff;
    return;
  }
  // The state at entry is kept apart, because the calls below change the field behind the
  // reference.
  const TTraceLogState C = State;
  switch (Value) {
  case tlOff:
    if (Running(C))
      (this->*R.Abort)();
    break;
  case tlOn:
    // A paused record goes on with its contents. From another state, including tlOn under Force, a
    // new one begins at the configured size.
    if (C == tlPause)
      (this->*R.Start)();
    else
      (this->*R.Init)(this->*R.Size);
    break;
  case tlDump:
    // Start turns a paused record on again before it is written; Dump then leaves the state at
    // tlOff. Without a record nothing is written.
    if (Running(C)) {
      (this->*R.Start)();
      (this->*R.Dump)(this->*R.Name, this->*R.Hex);
    }
    break;
  case tlAppend:
  case tlAppendAndContinue:
    // The two commands differ in the state they leave: tlAppend ends the record,
    // tlAppendAndContinue keeps it on.
    if (Running(C)) {
      (this->*R.Start)();
      (this->*R.Append)(this->*R.Name, this->*R.Hex, Value == tlAppend ? tlOff : tlOn);
    }
    break;
  case tlClear:
    // Clearing leaves the state alone, so a paused record stays paused.
    if (Running(C))
      (this->*R.Clear)();
    break;
  case tlPause:
    // Pausing works from tlOn alone, so tlPause implies that there is a record to resume.
    if (C == tlOn)
      (this->*R.Stop)();
    break;
  }
}

void TSioCustomComPort::SetRecordSize(const TRecordSwitch& R, uint32_t Value)
{
  Value = std::min(Value, R.MaxSize);
  if (Value == this->*R.Size)
    return;
  // Stored before the restart, since Init takes the size from this field.
  this->*R.Size = Value;
  // A running record starts again, empty, at the new size; a paused one ends.
  const TTraceLogState Was = this->*R.State;
  if (IsOpenPort() && Running(Was)) {
    (this->*R.Abort)();
    // Abort has set the state to tlOff. From there tlOn reaches Init with the new size, while
    // tlPause finds nothing to pause and leaves the record off.
    SetRecordState(R, Was);
  }
}

void TSioCustomComPort::SetTracing(TTraceLogState Value) { SetRecordState(TraceSwitch, Value); }

void TSioCustomComPort::SetTraceSize(uint32_t Value) { SetRecordSize(TraceSwitch, Value); }

void TSioCustomComPort::SetTraceName(const String& Value) { FTraceName = Value.left(MaxFileName); }

void TSioCustomComPort::SetLogging(TTraceLogState Value) { SetRecordState(LogSwitch, Value); }

void TSioCustomComPort::SetLogSize(uint32_t Value) { SetRecordSize(LogSwitch, Value); }

void TSioCustomComPort::SetLogName(const String& Value) { FLogName = Value.left(MaxFileName); }

void TSioCustomComPort::InitTracing(uint32_t NumEntries)
{
  if (ShuttingDown())
    return;
  // A count beyond what a trace can hold is refused by the dispatcher and
  // raised, not cut down unseen; one it takes becomes the trace's size.
  Check(ValidDispatcher()->InitTracing(NumEntries != 0 ? NumEntries : FTraceSize));
  // Stored after the Check, so a count that was refused does not replace the old size. A count of
  // 0 means the configured size.
  if (NumEntries != 0)
    FTraceSize = NumEntries;
  FTracing = tlOn;
}

void TSioCustomComPort::DumpTrace(const String& FName, bool InHex)
{
  if (ShuttingDown())
    return;
  TSioBaseDispatcher* D = ValidDispatcher();
  // Set before the file is written, so a write that raises still leaves the trace off.
  // ValidDispatcher comes earlier, so a port that cannot be used raises with the state unchanged.
  FTracing = tlOff;
  // The dispatcher empties its ring and traces on; the port's state says
  // off, and a later "on" starts a fresh trace.
  Check(D->DumpTrace(FName.left(MaxFileName), InHex, FTraceAllHex));
}

void TSioCustomComPort::AppendTrace(const String& FName, bool InHex, TTraceLogState NewState)
{
  if (ShuttingDown())
    return;
  TSioBaseDispatcher* D = ValidDispatcher();
  // The new state holds even if the file cannot be written.
  FTracing = NewState;
  Check(D->AppendTrace(FName.left(MaxFileName), InHex, FTraceAllHex));
}

void TSioCustomComPort::ClearTracing()
{
  if (!ShuttingDown())
    Check(ValidDispatcher()->ClearTracing());
}

// Can be called directly as well as through SetRecordState, so it sets the state itself, as do the
// start and stop methods.
void TSioCustomComPort::AbortTracing()
{
  if (ShuttingDown())
    return;
  ValidDispatcher()->AbortTracing();
  FTracing = tlOff;
}

void TSioCustomComPort::StartTracing()
{
  if (ShuttingDown())
    return;
  ValidDispatcher()->StartTracing();
  FTracing = tlOn;
}

void TSioCustomComPort::StopTracing()
{
  if (ShuttingDown())
    return;
  ValidDispatcher()->StopTracing();
  FTracing = tlPause;
}

void TSioCustomComPort::AddTraceEntry(char CurEntry, char CurCh)
{
  if (!ShuttingDown())
    ValidDispatcher()->AddTraceEntry(CurEntry, CurCh);
}

void TSioCustomComPort::InitLogging(uint32_t Size)
{
  if (ShuttingDown())
    return;
  // Unlike a trace size, one above the limit is cut to MaxLogSize without an error; 0 keeps the
  // configured size.
  if (Size != 0)
    FLogSize = std::min(Size, MaxLogSize);
  ValidDispatcher()->InitDispatchLogging(FLogSize);
  FLogging = tlOn;
}

void TSioCustomComPort::DumpLog(const String& FName, bool InHex)
{
  if (ShuttingDown())
    return;
  TSioBaseDispatcher* D = ValidDispatcher();
  // As in DumpTrace, the state changes before a write that may raise.
  FLogging = tlOff;
  Check(D->DumpDispatchLog(FName.left(MaxFileName), InHex, FLogAllHex));
}

void TSioCustomComPort::AppendLog(const String& FName, bool InHex, TTraceLogState NewState)
{
  if (ShuttingDown())
    return;
  TSioBaseDispatcher* D = ValidDispatcher();
  FLogging = NewState;
  Check(D->AppendDispatchLog(FName.left(MaxFileName), InHex, FLogAllHex));
}

void TSioCustomComPort::ClearLogging()
{
  if (!ShuttingDown())
    ValidDispatcher()->ClearDispatchLogging();
}

void TSioCustomComPort::AbortLogging()
{
  if (ShuttingDown())
    return;
  ValidDispatcher()->AbortDispatchLogging();
  FLogging = tlOff;
}

void TSioCustomComPort::StartLogging()
{
  if (ShuttingDown())
    return;
  ValidDispatcher()->StartDispatchLogging();
  FLogging = tlOn;
}

void TSioCustomComPort::StopLogging()
{
  if (ShuttingDown())
    return;
  ValidDispatcher()->StopDispatchLogging();
  FLogging = tlPause;
}

// ------------------------------------------------------------ string waits

void TSioCustomComPort::PrepareWait()
{
  if (ShuttingDown())
    return;
  TSioBaseDispatcher* D = ValidDispatcher();
  // Marks the dispatcher busy ahead of the wait itself and remembers the earlier mark in
  // BusyBeforeWait. EndWait needs that, because the wait that follows finds the mark already set
  // by this call.
  WaitPrepped = true;
  D->SetEventBusy(BusyBeforeWait, true);
}

void TSioCustomComPort::EndWait(bool WasBusy)
{
  // The busy mark is cleared if nobody had set it before the wait. After PrepareWait its own
  // remembered value decides, since WasBusy is then true through PrepareWait alone. A mark that
  // was there earlier stays for the one who set it.
  const bool Clear = WaitPrepped ? !BusyBeforeWait : !WasBusy;
  if (IsOpenPort()) {
    if (Clear)
      FDispatcher->SetEventBusy(false);
    FDispatcher->SetDataWaiter(false);
  }
  WaitPrepped = false;
  BusyBeforeWait = false;
}

void TSioCustomComPort::WaitForData(uint32_t Ms, bool Yield)
{
  if (!Yield) {
    // Without yielding no messages are pumped here; the wait ends when data arrives or the time is
    // up.
    FDispatcher->WaitDataArrived(Ms);
    return;
  }
  PumpMessagesOnce();
  // The messages just handled may have closed the port and freed the dispatcher, so this test must
  // come before its next use. The caller's loop then looks at the port and the input again.
  if (!IsOpenPort() || FDispatcher->CharReady())
    return;
  // On the main thread arriving bytes wake the message wait; another thread
  // waits for the bytes alone.
  if (IsMainThread())
    WaitMessageOrTimeout(Ms);
  else
    FDispatcher->WaitDataArrived(Ms);
}

bool TSioCustomComPort::WaitForString(const AnsiString& S, int32_t Timeout, bool Yield, bool IgnoreCase)
{
  // An empty text and a port that is closing give true at once, and so does an ending application
  // below. A true result therefore does not prove that the text arrived.
  if (S.isEmpty() || ShuttingDown())
    return true;
  // The list has one string, so a match is number 1; 0 means that the time ran out or the port was
  // closed.
  const int32_t Count = WaitForStrings({S}, Timeout, Yield, IgnoreCase);
  if (Application && Application->Terminated())
    return true;
  return Count == 1;
}

int32_t TSioCustomComPort::WaitForMultiString(const AnsiString& S, int32_t Timeout, bool Yield, bool IgnoreCase,
                                              char SepChar)
{
  if (ShuttingDown())
    return 0;
  // The strings, at most 127; the last one runs to the end of S, and a
  // separator at the very end closes the list.
  std::vector<AnsiString> List;
  qsizetype Start = 0;
  // With | as separator, OK|ERROR gives two strings, and a result of 2 means ERROR. For OK| the
  // start moves to 3, the size of S, and the loop ends with one string.
  while (Start < S.size()) {
    const qsizetype Sep = S.indexOf(SepChar, Start);
    // With 126 strings in the list the next one takes the whole rest of S, separators included.
    if (Sep < 0 || int32_t(List.size()) == MaxWaitStrings - 1) {
      List.push_back(S.mid(Start));
      break;
    }
    // Two separators in a row add an empty string. It cannot match but keeps its number, so in
    // OK||ERROR the last one is 3.
    List.push_back(S.mid(Start, Sep - Start));
    Start = Sep + 1;
  }
  return WaitForStrings(List, Timeout, Yield, IgnoreCase);
}

// Reads characters until one string of the list is complete and returns its number, counted from
// 1. The result is 0 for an empty list, when the time is up, when the port closes, or when the
// application ends. Characters read on the way are gone from the input.
int32_t TSioCustomComPort::WaitForStrings(const std::vector<AnsiString>& List, int32_t Timeout, bool Yield,
                                          bool IgnoreCase)
{
  if (List.empty())
    return 0;
  // Kept for the whole wait: if FDispatcher differs from it later, the port was closed and opened
  // again meanwhile.
  TSioBaseDispatcher* D = ValidDispatcher();
  bool WasBusy = false;
  D->SetEventBusy(WasBusy, true);
  D->SetDataWaiter(true);
  EventTimer ET;
  NewTimer(ET, Timeout);
  // For each string, the number of its leading characters matched so far. All strings advance side
  // by side on the same input.
  std::vector<int32_t> Matched(List.size(), 0);
  int32_t Result = 0;
  for (;;) {
    if (Application && Application->Terminated())
      break;
    // Messages handled while waiting may have closed the port; its busy
    // mark went with its dispatcher.
    if (!IsOpenPort() || FDispatcher.get() != D) {
      // EndWait is passed over on purpose, since it would clear marks on a dispatcher this wait
      // never set them on. Just the port's own wait fields are put back.
      WaitPrepped = false;
      BusyBeforeWait = false;
      return 0;
    }
    bool Took = false;
    if (D->CharReady()) {
      char C = 0;
      const int32_t Got = D->GetChar(C);
      // Another reader may take the character between CharReady and GetChar. An empty buffer
      // therefore counts as nothing received, not as an error.
      if (Got != ecBufferIsEmpty) {
        Check(Got);
        Took = true;
        // The handler may close the port and free the dispatcher, so D must not be used between
        // here and the test at the top of the loop.
        WaitChar(C);
        const char F = Fold(C, IgnoreCase);
        // When one character completes two strings, the earlier one in the list wins, because the
        // loop stops at the first result.
        for (size_t I = 0; I < List.size() && Result == 0; ++I) {
          const AnsiString& W = List[I];
          if (W.isEmpty())
            continue;
          if (F == Fold(W[Matched[I]], IgnoreCase)) {
            if (++Matched[I] == W.size())
              Result = int32_t(I) + 1;
          } else {
            // A character that breaks a match may itself begin the string, so the count goes to 1
            // rather than 0. For AB and the input AAB the counts are 1, 1 and 2, and the last is a
            // match.
            Matched[I] = F == Fold(W[0], IgnoreCase) ? 1 : 0;
          }
        }
        if (Result != 0)
          break;
      }
    }
    // The time is looked at after every character too: a line that never
    // pauses (or a slow OnWaitChar) must not carry the wait past its end.
    if (TimerExpired(ET))
      break;
    // Waiting happens only when nothing was read, so input already there is worked off without a
    // pause. With Yield the messages still run between two characters.
    if (!Took) {
      WaitForData(RemainingMilliseconds(ET), Yield);
    } else if (Yield) {
      PumpMessagesOnce();
    }
  }
  EndWait(WasBusy);
  return Result;
}

// Matches a string one character per call. The caller keeps Index, the number of characters
// matched so far, and starts it at 0. The result is true for the character that completes the
// string, and Index is then 0 again, ready for the next match.
bool TSioCustomComPort::CheckForString(uint8_t& Index, char C, const AnsiString& S, bool IgnoreCase)
{
  if (ShuttingDown() || S.isEmpty())
    return false;
  // The count fits a byte: longer strings are matched on their first 255.
  const AnsiString W = S.left(MaxCheckedString);
  // An Index left from a longer string would point past the end of this one, so matching starts
  // over.
  if (Index >= W.size())
    Index = 0;
  const char F = Fold(C, IgnoreCase);
  if (F == Fold(W[Index], IgnoreCase)) {
    // With at most 255 characters the count reaches 255 and still fits its byte; a length of 256
    // could never be equalled.
    if (++Index == W.size()) {
      Index = 0;
      return true;
    }
    return false;
  }
  // The character may begin the string anew: for OK and the input OOK, Index goes to 1, stays at
  // 1, and the K gives true.
  Index = F == Fold(W[0], IgnoreCase) ? 1 : 0;
  return false;
}

// ------------------------------------------------------------ search

TSioCustomComPort* SearchComPort(TComponent* C)
{
  if (!C)
    return nullptr;
  // Searches depth first, in component order: a port owned by the first child is found before a
  // port that is the second child. C itself is not tested, and without a port below it the result
  // is null.
  for (int32_t I = 0; I < C->ComponentCount(); ++I) {
    TComponent* Child = C->Components(I);
    if (auto* Port = dynamic_cast<TSioCustomComPort*>(Child))
      return Port;
    if (TSioCustomComPort* Found = SearchComPort(Child))
      return Found;
  }
  return nullptr;
}
