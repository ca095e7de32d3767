/*
 * Reads the user's Office colour theme from an INI settings file and tells windows when that file
 * changes. The version and theme functions open the file afresh at each call, so they cache
 * nothing. A TThemeNotifier starts a monitor thread that waits on inotify; a change goes by
 * SendMessage first to the notifier's own window, which raises OnOfficeThemeChange, and then to
 * the registered windows. The window list lives in the thread object behind a lock, so registering
 * has no effect without a monitor. The thread must stop before the notifier's window is destroyed.
 */
#include "grid/base/RurStyleIF.h"

#include "platform/DrawControls.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <QMutex>

#include <algorithm>
#include <cmath>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Ordered oldest to newest, because GetOfficeVersion returns the index as the version. Index 0
// (11.0) is not tested there, as 0 already means no version.
const char* const OfficeKeys[] = {
    "Software\\Microsoft\\Office\\11.0\\Common\\General", "Software\\Microsoft\\Office\\12.0\\Common\\General",
    "Software\\Microsoft\\Office\\14.0\\Common\\General", "Software\\Microsoft\\Office\\15.0\\Common\\General",
    "Software\\Microsoft\\Office\\16.0\\Common\\General"};

// Kept so that PublishClass runs during static initialisation; the reference itself is not read.
[[maybe_unused]] const TClassInfo& ThemeNotifierClass = PublishClass<TThemeNotifier>(
    "TThemeNotifier", "TComponent", {PropEvent("OnOfficeThemeChange", &TThemeNotifier::OnOfficeThemeChange)});

QMutex FileLock;
String GOfficeThemeFile;
// Not an owning pointer: the component's owner frees the notifier, and its destructor clears this
// so that ThemeNotifier can make another.
TThemeNotifier* GNotifier = nullptr;

String Key(const char* S) { return QString::fromLatin1(S); }

// A value read as text and taken as a number; absent when the key, the
// value or a number is missing.
bool ReadNumberText(TIniFile& Ini, const char* Section, const char* Ident, int32_t& Value)
{
  if (!Ini.SectionExists(Key(Section)) || !Ini.ValueExists(Key(Section), Key(Ident)))
    return false;
  // Surrounding blanks are dropped, so " 3 " reads as 3. Text that is no number returns false, and
  // GetOfficeTheme then tries the next older key.
  return TryStrToInt(Ini.ReadString(Key(Section), Key(Ident), String()).trimmed(), Value);
}

} // namespace

// ---------------------------------------------------------------- handle list

void THandleList::Insert(int32_t Index, HWND Value)
{
  // Out-of-range positions are pulled to the ends: with 3 entries, 10 appends and -2 inserts at
  // the front.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Value);
}

void THandleList::Delete(int32_t Index)
{
  if (Index >= 0 && Index < Count())
    FItems.erase(FItems.begin() + Index);
}

void THandleList::DeleteValue(HWND Value)
{
  // Removes one entry at most, which is enough for the monitor because Register refuses
  // duplicates.
  const auto It = std::find(FItems.begin(), FItems.end(), Value);
  if (It != FItems.end())
    FItems.erase(It);
}

bool THandleList::HasValue(HWND Value) const { return std::find(FItems.begin(), FItems.end(), Value) != FItems.end(); }

// ---------------------------------------------------------------- environment

bool IsThemedApp() { return IsThemeActive(); }
bool IsVista() { return true; }
bool IsWinXP() { return true; }
int32_t CurrentXPTheme() { return 0; }

String GetMetroFont() { return IsVista() ? QStringLiteral("Segoe UI") : QStringLiteral("Tahoma"); }

TColor DarkenColor(TColor Color, int32_t Percent)
{
  // System colours must be resolved first, as their raw values do not hold the three channels.
  const TColor C = ColorToRGB(Color);
  auto Channel = [Percent](uint8_t V) {
    // 255 darkened by 30 gives 178.5, which rounds to 178. A negative Percent lightens: 200 at -50
    // gives 300, and the clamp brings it to 255 before the cast to a byte.
    const double Scaled = RoundFloat(V * (100 - Percent) / 100.0); // half to even
    return static_cast<uint8_t>(std::clamp(Scaled, 0.0, 255.0));
  };
  return RGBColor(Channel(GetRValue(C)), Channel(GetGValue(C)), Channel(GetBValue(C)));
}

TColor ChangeColor(TColor Color, int32_t Percent) { return DarkenColor(Color, Percent); }

// ---------------------------------------------------------------- Office settings

String OfficeThemeFile()
{
  QMutexLocker Lock(&FileLock);
  return GOfficeThemeFile.isEmpty() ? ProgramConfigFolder() + QStringLiteral("/FATHOMIX.INI") : GOfficeThemeFile;
}

// A running monitor keeps the path it was built with, so set the name before the notifier is made
// if changes to that file are to be reported.
void SetOfficeThemeFile(const String& FileName)
{
  QMutexLocker Lock(&FileLock);
  GOfficeThemeFile = FileName;
}

int32_t GetOfficeVersion()
{
  TIniFile Ini(OfficeThemeFile());
  int32_t Version = 0;
  // Later hits overwrite earlier ones, so the newest wins: with 12.0 and 15.0 present the result
  // is 3.
  for (int32_t I = 1; I < 5; ++I)
    if (Ini.SectionExists(Key(OfficeKeys[I])))
      Version = I;
  return Version;
}

TOfficeTheme GetOfficeTheme()
{
  TIniFile Ini(OfficeThemeFile());
  int32_t V = 0;
  // A number that is found ends the search even when it maps to no theme: UI Theme=4 under 16.0
  // gives ot2003Blue, whatever 15.0 holds.
  if (ReadNumberText(Ini, "Software\\Microsoft\\Office\\16.0\\Common", "UI Theme", V))
    return V == 0 || V == 3 ? ot2016White : V == 2 ? ot2016Black : V == 5 ? ot2016Gray : ot2003Blue;
  if (ReadNumberText(Ini, "Software\\Microsoft\\Office\\15.0\\Common", "UI Theme", V))
    return V == 0 ? ot2013White : V == 1 ? ot2013Silver : V == 2 ? ot2013Gray : ot2003Blue;
  if (ReadNumberText(Ini, "Software\\Microsoft\\Office\\14.0\\Common", "Theme", V))
    return V == 1 ? ot2010Blue : V == 2 ? ot2010Silver : V == 3 ? ot2010Black : ot2003Blue;
  if (ReadNumberText(Ini, "Software\\Microsoft\\Office\\12.0\\Common", "Theme", V))
    return V == 1 ? ot2007Blue : V == 2 ? ot2007Silver : V == 3 ? ot2007Black : ot2003Blue;
  switch (CurrentXPTheme()) {
  case 1:
    return ot2003Blue;
  case 2:
    return ot2003Olive;
  case 3:
    return ot2003Silver;
  default:
    return ot2003Classic;
  }
}

// ---------------------------------------------------------------- monitor thread

// Watches the settings file (through its folder, as editors replace files)
// and sends the change message to the notifier window and the registered
// windows. Stop wakes it through an event descriptor.
class TRegMonitorThread : public TThread {
public:
  // The watch is armed here, before the thread runs, so that no change
  // made after the notifier exists can be missed.
  TRegMonitorThread(HWND Wnd, String FileName, String Key)
      : FWnd(Wnd), FFileName(std::move(FileName)), FKey(std::move(Key))
  {
    FWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Non-blocking, so that the read loop in Execute ends once the queue is drained instead of
    // hanging there.
    FWatch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // If either call fails, FWatchId stays negative and Execute throws on entry.
    if (FWatch >= 0)
      FWatchId = inotify_add_watch(FWatch, ExtractFileDir(FFileName).toLocal8Bit().constData(),
                                   IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE);
    SetName(QStringLiteral("Office theme"));
  }
  ~TRegMonitorThread() override
  {
    if (FWake >= 0)
      close(FWake);
    if (FWatch >= 0)
      close(FWatch);
  }

  void Stop()
  {
    // The flag is set before the wake-up, so the thread finds Terminated true when poll returns.
    // The wait matters because the destructor closes the descriptors that the thread polls.
    Terminate();
    const uint64_t One = 1;
    if (FWake >= 0 && write(FWake, &One, sizeof One) < 0) {
      // The descriptor cannot fail a write of one count; nothing to do.
    }
    if (Started())
      WaitFor();
  }

  void Register(HWND Handle)
  {
    QMutexLocker Lock(&FListLock);
    if (!FWinList.HasValue(Handle))
      FWinList.Add(Handle);
  }
  void UnRegister(HWND Handle)
  {
    QMutexLocker Lock(&FListLock);
    FWinList.DeleteValue(Handle);
  }
  std::vector<HWND> Windows() const
  {
    QMutexLocker Lock(&FListLock);
    std::vector<HWND> Copy;
    for (int32_t I = 0; I < FWinList.Count(); ++I)
      Copy.push_back(FWinList[I]);
    return Copy;
  }

protected:
  void Execute() override
  {
    const int Watch = FWatch;
    // A key that cannot be watched ends the thread with the reason; no
    // change is ever reported then.
    if (Watch < 0 || FWatchId < 0)
      throw Exception(QStringLiteral("Unable to open registry key ") + FKey);
    const QByteArray Name = ExtractFileName(FFileName).toLocal8Bit();
    while (!Terminated()) {
      pollfd Fds[2] = {{Watch, POLLIN, 0}, {FWake, POLLIN, 0}};
      if (poll(Fds, 2, -1) < 0)
        continue;
      if (Terminated())
        break;
      // All queued events are drained before anything is sent, so a burst of writes to the file
      // leads to one round of messages.
      bool Changed = false;
      alignas(inotify_event) char Buffer[4096];
      ssize_t N;
      while ((N = read(Watch, Buffer, sizeof Buffer)) > 0)
        for (char* P = Buffer; P < Buffer + N;) {
          const auto* E = reinterpret_cast<const inotify_event*>(P);
          if (E->len > 0 && Name == E->name)
            Changed = true;
          // Events vary in length: a 16-byte header with len 16 moves P on by 32 bytes.
          P += sizeof(inotify_event) + E->len;
        }
      if (!Changed || Terminated())
        continue;
      // Receivers get the address of this local string. It stays valid only because SendMessage
      // returns after the message is handled, so they must copy the path to keep it.
      const String Path = FFileName;
      const auto LParam = reinterpret_cast<intptr_t>(&Path);
      if (FWnd)
        SendMessage(FWnd, WM_OFFICETHEMECHANGED, 0, LParam);
      // A copy: a window may unregister itself while it is told.
      for (HWND W : Windows())
        SendMessage(W, WM_OFFICETHEMECHANGED, 0, LParam);
    }
  }

private:
  HWND FWnd;
  String FFileName;
  String FKey;
  int FWake = -1;
  int FWatch = -1;
  int FWatchId = -1;
  mutable QMutex FListLock;
  THandleList FWinList;
};

// ---------------------------------------------------------------- notifier

TThemeNotifier::TThemeNotifier(TComponent* AOwner) : TComponent(AOwner)
{
  if (ComponentState() & csDesigning)
    return;
  const int32_t Version = GetOfficeVersion();
  if (Version < 1)
    return;
  // Starts at 12.0, so version 1 maps to index 0 and version 4 to "16.0".
  static const char* const Keys[] = {"12.0", "14.0", "15.0", "16.0"};
  // Made before the monitor, which needs its handle at construction.
  FNotifier = std::make_unique<TThemeNotifierWindow>();
  FNotifier->OnOfficeThemeChange = [this](TObject*) { OfficeThemeChanged(); };
  FMonitor = std::make_unique<TRegMonitorThread>(
      FNotifier->Handle(), OfficeThemeFile(),
      QStringLiteral("Software\\Microsoft\\Office\\%1\\Common").arg(QLatin1String(Keys[Version - 1])));
  FMonitor->Start();
}

TThemeNotifier::~TThemeNotifier()
{
  // The thread sends to FNotifier's window, so it has to end while that window still exists.
  if (FMonitor)
    FMonitor->Stop();
  FMonitor.reset();
  if (GNotifier == this)
    GNotifier = nullptr;
}

String TThemeNotifier::ClassName() const { return QStringLiteral("TThemeNotifier"); }

TThemeNotifierWindow::TThemeNotifierWindow()
    : FWindow(std::make_unique<TMessageWindow>([this](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
        // FWindow is declared after OnOfficeThemeChange and so is destroyed first; the callback
        // outlives the window that calls it.
        if (Msg == WM_OFFICETHEMECHANGED && OnOfficeThemeChange)
          OnOfficeThemeChange(this);
        return 0;
      }))
{
}

TThemeNotifierWindow::~TThemeNotifierWindow() = default;
String TThemeNotifierWindow::ClassName() const { return QStringLiteral("TThemeNotifierWindow"); }
HWND TThemeNotifierWindow::Handle() const { return FWindow->Handle(); }

HWND TThemeNotifier::NotifierWindow() const { return FNotifier ? FNotifier->Handle() : 0; }

void TThemeNotifier::RegisterWindow(HWND Handle)
{
  if (FMonitor)
    FMonitor->Register(Handle);
}

void TThemeNotifier::UnRegisterWindow(HWND Handle)
{
  if (FMonitor)
    FMonitor->UnRegister(Handle);
}

std::vector<HWND> TThemeNotifier::Windows() const { return FMonitor ? FMonitor->Windows() : std::vector<HWND>(); }

void TThemeNotifier::OfficeThemeChanged()
{
  if (OnOfficeThemeChange)
    OnOfficeThemeChange(this);
}

// AOwner counts only when the notifier is created; later calls return the existing one and ignore
// it.
TThemeNotifier* ThemeNotifier(TComponent* AOwner)
{
  if (!GNotifier) {
    // The main form, once its window exists, keeps the notifier for the
    // program's life.
    TCustomForm* Main = ApplicationMainForm();
    GNotifier = new TThemeNotifier(Main && Main->HandleAllocated() ? Main : AOwner);
  }
  return GNotifier;
}
