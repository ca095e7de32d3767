/*
 * Runs the program's message loop and gives exceptions and hints one place to end up. A caught
 * exception comes in through HandleApplicationException or RunGuarded; on the main thread it goes
 * to OnException or is shown, while another thread leaves its text in a locked queue and posts a
 * message that makes the main thread show it. Hints go to a window built by the hint class set, or
 * else to Qt's tool tip, and an event filter on the Qt application sends the widgets' own tips the
 * same way. The quit flag is set and never cleared, so one object serves one run.
 */
#include "platform/Application.h"

#include "platform/Messages.h"
#include "platform/QtConvert.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPalette>
#include <QToolTip>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

TApplication* Application = nullptr;

bool IsHeadless()
{
  // The cast also gives null when there is no Qt application at all, so this one test covers a
  // console program and a missing instance.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return true;
  const String Platform = QGuiApplication::platformName();
  return Platform == QLatin1String("offscreen") || Platform.startsWith(QLatin1String("minimal"));
}

namespace {

// Posted to the application's window when another thread left messages to
// show.
constexpr uint32_t CM_SHOWQUEUEDEXCEPTIONS = WM_APP + 0x0100;

// A sentence gets its full stop; a message ending in punctuation keeps it.
String AsShown(String Text)
{
  if (!Text.isEmpty() && Text.back() > QLatin1Char('.'))
    Text += QLatin1Char('.');
  return Text;
}

void WriteLogLine(const String& Title, const String& Text)
{
  // Title "Tool" and text "Disk full." give "Tool: Disk full."; an empty title leaves out the
  // colon too.
  const String Line = (Title.isEmpty() ? Text : Title + QStringLiteral(": ") + Text) + QLatin1Char('\n');
  const QByteArray Utf8 = Line.toUtf8();
  std::fputs(Utf8.constData(), stderr);
  std::fflush(stderr);
}

} // namespace

namespace {

// Takes the controls' tool tips into the application's hint window class
// while one is set: the tip of the widget the mouse rests on shows there,
// and goes when the mouse leaves that widget, presses or types.
class THintClassFilter : public QObject {
public:
  explicit THintClassFilter(std::function<void(const TPoint&, const String&)> Show, std::function<void()> Hide)
      : FShow(std::move(Show)), FHide(std::move(Hide))
  {
  }

protected:
  // Sits on the Qt application, so it sees the events of every object and first sorts out those
  // that are not widgets. Only a tip it has shown itself is swallowed (true); all other events go
  // on to their widget.
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (!Watched->isWidgetType())
      return false;
    auto* W = static_cast<QWidget*>(Watched);
    switch (Event->type()) {
    case QEvent::ToolTip: {
      const String Tip = W->toolTip();
      if (Tip.isEmpty())
        return false;
      // Below the pointer, where Qt puts its own tip.
      const QPoint At = static_cast<QHelpEvent*>(Event)->globalPos() + QPoint(0, 16);
      // This pointer is only compared with later widgets, never followed, so it may outlive the
      // widget it names.
      FTipWidget = W;
      RunGuarded([&] { FShow(TPoint{At.x(), At.y()}, Tip); });
      return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      if (W == FTipWidget) {
        FTipWidget = nullptr;
        RunGuarded([&] { FHide(); });
      }
      return false;
    default:
      return false;
    }
  }

private:
  std::function<void(const TPoint&, const String&)> FShow;
  std::function<void()> FHide;
  QWidget* FTipWidget = nullptr;
};

} // namespace

// Terminated is atomic because any thread may set it while the main thread reads it. QueuedLock
// guards Queued, which worker threads fill and the window's handler empties.
struct TApplication::Impl {
  std::atomic<bool> Terminated{false};
  std::unique_ptr<TMessageWindow> Window;
  std::mutex QueuedLock;
  std::vector<String> Queued;
  std::unique_ptr<THintClassFilter> HintFilter;
};

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), D(std::make_unique<Impl>())
{
  if (!IsMainThread())
    throw EThread(QStringLiteral("The application object must be created on the main thread"));
  if (QCoreApplication::instance())
    FTitle = QCoreApplication::applicationName();
  D->Window = std::make_unique<TMessageWindow>([this](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
    if (Msg != CM_SHOWQUEUEDEXCEPTIONS)
      return 0;
    // The texts are taken out under the lock and shown after it is released: a message box runs
    // its own event loop, and a worker reporting meanwhile would otherwise wait until the user
    // closed it. One message empties the whole queue, so if three texts were queued, the two
    // messages still to come find nothing.
    std::vector<String> Texts;
    {
      std::lock_guard<std::mutex> Lock(D->QueuedLock);
      Texts.swap(D->Queued);
    }
    for (const String& Text : Texts) {
      // Only the text crossed the threads, so OnException gets a plain Exception here, not the
      // type that was thrown.
      if (OnException)
        OnException(this, Exception(Text));
      else
        ShowMessageText(AsShown(Text));
    }
    return 0;
  });
  // The first object becomes the global; a further one leaves it alone, and the destructor clears
  // it only for the object it points to.
  if (!Application)
    Application = this;
}

TApplication::~TApplication()
{
  // The forms go first, while the application object still stands: closing
  // their ports pumps messages and may report a worker thread's failure,
  // both through Application.
  IncludeState(csDestroying);
  // The filter's callbacks hold this object, so it goes before the forms: events sent while they
  // close can then no longer ask for a hint window.
  D->HintFilter.reset();
  DestroyComponents();
  if (Application == this)
    Application = nullptr;
  // Messages of other threads that never got to the screen still reach the
  // log.
  std::lock_guard<std::mutex> Lock(D->QueuedLock);
  for (const String& Text : D->Queued)
    WriteLogLine(FTitle, AsShown(Text));
}

String TApplication::ClassName() const { return QStringLiteral("TApplication"); }

void TApplication::Run()
{
  if (Terminated())
    return;
  if (QCoreApplication::instance()) {
    // Connects this layer's message queue to Qt's loop; it has to happen before exec, which does
    // not return until the loop ends.
    AttachQueueToQtLoop();
    QCoreApplication::exec();
  } else {
    for (;;) {
      const uint32_t R = PumpOneMessage(true);
      if (R == WM_QUIT)
        break;
      // Zero means nothing was pending, so the thread sleeps until something arrives instead of
      // spinning.
      if (R == 0)
        WaitMessageOrTimeout(INFINITE);
    }
  }
  // The loop can also end without Terminate, by a quit message or an exit of Qt's loop from
  // elsewhere; the flag must then say so too.
  D->Terminated = true;
}

void TApplication::Terminate()
{
  // The flag goes up before the message is posted, so code woken by the quit message already finds
  // Terminated true.
  D->Terminated = true;
  PostQuitMessageToMainThread(0);
}

bool TApplication::Terminated() const { return D->Terminated.load(); }

void TApplication::ProcessMessages()
{
  if (ProcessPendingMessages())
    D->Terminated = true;
}

void TApplication::HandleException(const std::exception& E)
{
  if (dynamic_cast<const EAbort*>(&E))
    return;
  if (!IsMainThread()) {
    // The exception object lives only as long as the caller's handler, so its text is copied for
    // the main thread.
    const String Text = ExceptionMessage(E);
    // With OnException set, even a headless program queues the text, so that the handler runs on
    // the main thread.
    if (IsHeadless() && !OnException) {
      WriteLogLine(FTitle, AsShown(Text));
      return;
    }
    {
      std::lock_guard<std::mutex> Lock(D->QueuedLock);
      D->Queued.push_back(Text);
    }
    PostMessage(D->Window->Handle(), CM_SHOWQUEUEDEXCEPTIONS, 0, 0);
    return;
  }
  if (!OnException) {
    ShowException(E);
    return;
  }
  // An exception thrown by OnException is shown directly and not passed back to HandleException,
  // which would call the failing handler again.
  try {
    OnException(this, E);
  } catch (const std::exception& Inner) {
    // The handler of last resort must not throw past its callers.
    ShowException(Inner);
  } catch (...) {
    WriteLogLine(FTitle, QStringLiteral("Unknown exception in the application's exception handler"));
  }
}

void TApplication::ShowException(const std::exception& E) { ShowMessageText(AsShown(ExceptionMessage(E))); }

void TApplication::ShowMessageText(const String& Text)
{
  // Widgets may be used on the main thread only, so another thread's text goes to the log even in
  // a GUI session.
  if (IsHeadless() || !IsMainThread())
    WriteLogLine(FTitle, Text);
  else
    QMessageBox::critical(nullptr, FTitle, Text);
}

void HandleApplicationException(const std::exception& E)
{
  if (Application) {
    Application->HandleException(E);
    return;
  }
  // Without an application object the rule for EAbort has to be applied here again, since
  // HandleException is not there to do it.
  if (dynamic_cast<const EAbort*>(&E))
    return;
  WriteLogLine(QCoreApplication::instance() ? QCoreApplication::applicationName() : String(),
               AsShown(ExceptionMessage(E)));
}

// Used around callbacks that Qt calls, since an exception must not travel through Qt's event loop.
// An EAbort thrown by Handler ends it quietly.
void RunGuarded(const std::function<void()>& Handler)
{
  try {
    Handler();
  } catch (const std::exception& E) {
    HandleApplicationException(E);
  }
}

void TApplication::SetHintColor(TColor Value)
{
  FHintColor = Value;
  // Tool tip palettes belong to QApplication; without one the colour is only remembered.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  QPalette P = QToolTip::palette();
  P.setColor(QPalette::ToolTipBase, ToQColor(Value));
  QToolTip::setPalette(P);
}

void TApplication::ActivateHint(const TPoint& ScreenPos, const String& Text)
{
  if (FHintClass.Make) {
    ShowInHintWindow(ScreenPos, Text);
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QToolTip::showText(ToQPoint(ScreenPos), Text);
}

void TApplication::CancelHint()
{
  if (FHintClass.Make) {
    HideHintWindow();
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QToolTip::hideText();
}

void TApplication::SetHintWindowClass(const THintWindowClass& Value)
{
  // The old window goes while its own class is still set, as the new class's Show and Hide know
  // nothing of it. The field is cleared before the delete, so Notification has nothing left to
  // match.
  if (FHintWindow) {
    TComponent* Old = FHintWindow;
    FHintWindow = nullptr;
    delete Old;
  }
  FHintClass = Value;
  D->HintFilter.reset();
  if (!FHintClass.Make || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  D->HintFilter = std::make_unique<THintClassFilter>(
      [this](const TPoint& P, const String& Text) { ShowInHintWindow(P, Text); }, [this] { HideHintWindow(); });
  QCoreApplication::instance()->installEventFilter(D->HintFilter.get());
}

void TApplication::ShowInHintWindow(const TPoint& ScreenPos, const String& Text)
{
  // The window is made for the first hint and then reused. If Make gives nullptr the hint is
  // dropped, and the next one tries again.
  if (!FHintWindow) {
    FHintWindow = FHintClass.Make(this);
    if (!FHintWindow)
      return;
    // Asks to be told when the window is freed by someone else; Notification then clears the
    // pointer, and the next hint makes a new window.
    FHintWindow->FreeNotification(this);
  }
  if (FHintClass.Show)
    FHintClass.Show(FHintWindow, ScreenPos, Text);
}

void TApplication::HideHintWindow()
{
  if (FHintWindow && FHintClass.Hide)
    FHintClass.Hide(FHintWindow);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FHintWindow)
    FHintWindow = nullptr;
}
