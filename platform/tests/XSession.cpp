#include "XSession.h"
#include "platform/HandOver.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Set in the child process a test's body runs in.
constexpr char ChildVariable[] = "FATHOMIX_X_CHILD";

const char* const XTools[] = {"Xvfb", "openbox", "xdotool"};

// Starts Path with Args in a process of its own, its output dropped; with
// Display set it names the X display. The process dies with this one (a
// test program that crashes leaves no server behind). OutFd, when not -1,
// becomes the process' descriptor 3; ErrPath, when set, takes its error
// output. The process id, or -1.
pid_t Spawn(const QString& Path, const QStringList& Args, const QString& Display, int OutFd = -1,
            const QString& ErrPath = QString())
{
  const QByteArray ErrName = QFile::encodeName(ErrPath);
  std::vector<QByteArray> Storage;
  Storage.push_back(QFile::encodeName(Path));
  for (const QString& A : Args)
    Storage.push_back(A.toLocal8Bit());
  std::vector<char*> Argv;
  for (QByteArray& A : Storage)
    Argv.push_back(A.data());
  Argv.push_back(nullptr);
  std::vector<QByteArray> EnvStorage;
  for (char** E = environ; *E; ++E)
    if (Display.isEmpty() || !QByteArray(*E).startsWith("DISPLAY="))
      EnvStorage.emplace_back(*E);
  if (!Display.isEmpty())
    EnvStorage.push_back("DISPLAY=" + Display.toLocal8Bit());
  std::vector<char*> Envp;
  for (QByteArray& E : EnvStorage)
    Envp.push_back(E.data());
  Envp.push_back(nullptr);
  const pid_t Parent = getpid();
  const pid_t Pid = fork();
  if (Pid != 0)
    return Pid;
  // The child: only calls that are safe between fork and exec.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != Parent)
    _exit(127);
  const int Null = open("/dev/null", O_RDWR);
  if (Null >= 0) {
    dup2(Null, 0);
    dup2(Null, 1);
    dup2(Null, 2);
  }
  if (!ErrName.isEmpty()) {
    const int Err = open(ErrName.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (Err >= 0)
      dup2(Err, 2);
  }
  if (OutFd >= 0)
    dup2(OutFd, 3);
  execve(Argv[0], Argv.data(), Envp.data());
  _exit(127);
}

void Stop(pid_t& Pid)
{
  if (Pid <= 0)
    return;
  kill(Pid, SIGTERM);
  for (int I = 0; I < 100; ++I) {
    if (waitpid(Pid, nullptr, WNOHANG) == Pid) {
      Pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(Pid, SIGKILL);
  waitpid(Pid, nullptr, 0);
  Pid = -1;
}

// Runs Program to its end; its exit code (-1 when it did not start or
// finish), its output in Output.
int RunQuiet(const QString& Program, const QStringList& Args, const QString& Display, int TimeoutMs,
             QString* Output = nullptr)
{
  QProcess P;
  if (!Display.isEmpty()) {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("DISPLAY"), Display);
    P.setProcessEnvironment(Env);
  }
  P.start(Program, Args);
  if (!P.waitForStarted(5000))
    return -1;
  if (!P.waitForFinished(TimeoutMs)) {
    P.kill();
    P.waitForFinished(1000);
    return -1;
  }
  if (Output)
    *Output = QString::fromLocal8Bit(P.readAllStandardOutput());
  return P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
}

// The X server and its window manager, shared by the tests of a program.
class TXSession {
public:
  static TXSession& Get()
  {
    static TXSession Session;
    return Session;
  }
  ~TXSession()
  {
    Stop(FManager);
    Stop(FServer);
  }

  // ":N", or empty with the reason in Error.
  QString Display()
  {
    if (!FTried) {
      FTried = true;
      // A server whose window manager never came is given up for a new
      // one, once.
      for (int Attempt = 0; Attempt < 2; ++Attempt) {
        FError = Start();
        if (FError.isEmpty())
          break;
        Stop(FManager);
        Stop(FServer);
        FDisplay.clear();
      }
    }
    return FDisplay;
  }
  QString Error() const { return FError; }

private:
  QString Start()
  {
    const QString Server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString Manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0)
      return QStringLiteral("no pipe for the display number");
    // The server picks a free display and writes its number to descriptor 3.
    FServer = Spawn(Server,
                    {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                    QString(), Pipe[1]);
    close(Pipe[1]);
    QByteArray Number;
    QElapsedTimer Clock;
    Clock.start();
    while (!Number.endsWith('\n') && Clock.elapsed() < 90000) {
      pollfd P{Pipe[0], POLLIN, 0};
      if (poll(&P, 1, 100) <= 0)
        continue;
      char C;
      if (read(Pipe[0], &C, 1) != 1)
        break;
      Number += C;
    }
    close(Pipe[0]);
    if (FServer <= 0 || !Number.endsWith('\n'))
      return QStringLiteral("Xvfb did not report its display");
    FDisplay = QStringLiteral(":") + QString::fromLatin1(Number.trimmed());
    // The window manager is up once it announces its desktops. The bound
    // only guards against one that never comes: on a busy machine openbox
    // has taken longer than 15 s to start. One that gave up (seen on a busy
    // machine, two servers starting side by side) is started again; what it
    // said is kept for the error.
    const QString ManagerLog = FLogDir.isValid() ? FLogDir.filePath(QStringLiteral("openbox.log")) : QString();
    int Starts = 0;
    Clock.restart();
    while (Clock.elapsed() < 60000) {
      if (FManager > 0 && waitpid(FManager, nullptr, WNOHANG) == FManager)
        FManager = -1;
      if (FManager <= 0) {
        if (Starts == 5)
          break;
        ++Starts;
        FManager = Spawn(Manager, {QStringLiteral("--sm-disable")}, FDisplay, -1, ManagerLog);
      }
      if (RunQuiet(QStringLiteral("xdotool"), {QStringLiteral("get_num_desktops")}, FDisplay, 5000) == 0)
        return QString();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    QFile Log(ManagerLog);
    const QString Said = Log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(Log.readAll()).right(600) : QString();
    return QStringLiteral("openbox did not start on %1 (started %2 times; it said: %3)")
        .arg(FDisplay)
        .arg(Starts)
        .arg(Said.trimmed());
  }

  QTemporaryDir FLogDir;
  pid_t FServer = -1;
  pid_t FManager = -1;
  QString FDisplay;
  QString FError;
  bool FTried = false;
};

} // namespace

QString XToolsMissing()
{
  QStringList Missing;
  for (const char* Tool : XTools)
    if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty())
      Missing << QString::fromLatin1(Tool);
  if (Missing.isEmpty())
    return QString();
  return QStringLiteral("needs a real X display: %1 not installed (scripts/test.sh installs it)")
      .arg(Missing.join(QStringLiteral(", ")));
}

bool InXChild() { return qEnvironmentVariableIsSet(ChildVariable); }

QString XDisplayName()
{
  if (InXChild())
    return qEnvironmentVariable("DISPLAY");
  TXSession& Session = TXSession::Get();
  const QString Display = Session.Display();
  if (Display.isEmpty())
    ADD_FAILURE() << "no X display: " << Session.Error().toStdString();
  return Display;
}

bool RunThisTestUnderX()
{
  const QString Display = XDisplayName();
  if (Display.isEmpty())
    return false;
  const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
  const QString Filter =
      QStringLiteral("%1.%2").arg(QString::fromLatin1(Info->test_suite_name()), QString::fromLatin1(Info->name()));
  // The child's settings (a dialog's remembered size and place) start
  // afresh on every run.
  QTemporaryDir Home;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  if (Home.isValid()) {
    Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home.filePath(QStringLiteral("config")));
    Env.insert(QStringLiteral("XDG_DATA_HOME"), Home.filePath(QStringLiteral("data")));
  }
  Env.insert(QStringLiteral("DISPLAY"), Display);
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  Env.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
  QProcess Child;
  Child.setProcessEnvironment(Env);
  Child.setProcessChannelMode(QProcess::MergedChannels);
  Child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QStringLiteral("--gtest_filter=") + Filter});
  if (!Child.waitForStarted(10000)) {
    ADD_FAILURE() << "the test program did not start again on " << Display.toStdString();
    return false;
  }
  const bool Ended = Child.waitForFinished(180000);
  if (!Ended) {
    Child.kill();
    Child.waitForFinished(5000);
  }
  const QByteArray Output = Child.readAll();
  const bool Passed = Ended && Child.exitStatus() == QProcess::NormalExit && Child.exitCode() == 0 &&
                      Output.contains("[  PASSED  ] 1 test.");
  if (!Passed)
    ADD_FAILURE() << (Ended ? "" : "(stopped after 3 minutes) ") << "the run on the X display " << Display.toStdString()
                  << " failed:\n"
                  << Output.toStdString();
  return Passed;
}

namespace {

// What the last look at a window saw, for a wait that ends in vain: a
// failure on another machine then says whether the window never showed, was
// never framed or never stood still.
QString& LastWindowState()
{
  static QString State;
  return State;
}

bool ShownAndStill(const QWidget* Widget, bool Framed)
{
  const QWidget* Top = Widget->window();
  const QWindow* Handle = Top->windowHandle();
  if (!(Widget->isVisible() && Handle && Handle->isExposed())) {
    LastWindowState() = !Widget->isVisible() ? QStringLiteral("not visible")
                        : !Handle            ? QStringLiteral("no native window")
                                             : QStringLiteral("not exposed");
    return false;
  }
  // The window manager may still place the window after framing it; on a
  // busy machine a click aimed by the place before was lost. The window
  // counts as framed once it has stood still a while.
  static const QWidget* Watched = nullptr;
  static QRect Place;
  static QElapsedTimer Still;
  const QRect Now = Top->frameGeometry();
  const bool HasFrame = Now != Top->geometry();
  LastWindowState() = QStringLiteral("%1 at %2,%3 %4x%5")
                          .arg(HasFrame ? QStringLiteral("framed") : QStringLiteral("no frame known"))
                          .arg(Now.x())
                          .arg(Now.y())
                          .arg(Now.width())
                          .arg(Now.height());
  if (Watched != Top || Place != Now || !Still.isValid()) {
    Watched = Top;
    Place = Now;
    Still.start();
    return false;
  }
  // Qt learns the frame from the window manager's properties and has been
  // seen to miss them on a busy machine: an exposed window that has stood
  // still for seconds has been placed, frame or none.
  return Still.elapsed() >= (HasFrame || !Framed ? 300 : 3000);
}

} // namespace

bool XFramed(const QWidget* Widget) { return ShownAndStill(Widget, true); }

bool XPlaced(const QWidget* Widget) { return ShownAndStill(Widget, false); }

QString RunXTool(const QString& Program, const QStringList& Args, int TimeoutMs)
{
  QString Output;
  const int Code = RunQuiet(Program, Args, XDisplayName(), TimeoutMs, &Output);
  if (Code != 0) {
    ADD_FAILURE() << Program.toStdString() << " " << Args.join(QLatin1Char(' ')).toStdString() << " ended with "
                  << Code;
    return QString();
  }
  return Output;
}

namespace {

void RunOnMain(const std::function<void()>& Fn)
{
  try {
    Fn();
  } catch (const std::exception& E) {
    ADD_FAILURE() << "on the main thread: " << E.what();
  }
}

// Shared by the waiting steps' thread and the event: the steps' thread may
// see Ran and leave before the main thread has finished waking it, and a
// condition variable in the waiter's frame would then be woken after that
// frame is gone, writing into whatever the steps' thread has put there since.
struct TMainCallState {
  std::mutex M;
  std::condition_variable Done;
  bool Ran = false;
};

QEvent::Type MainCallType()
{
  static const auto Type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return Type;
}

// A call of the steps' thread, run on the main thread.
class TMainCall : public QEvent {
public:
  TMainCall(const std::function<void()>& Fn, std::shared_ptr<TMainCallState> State)
      : QEvent(MainCallType()), FFn(Fn), FState(std::move(State))
  {
  }
  void Run()
  {
    RunOnMain(FFn);
    {
      const std::lock_guard Lock(FState->M);
      FState->Ran = true;
    }
    FState->Done.notify_all();
  }

private:
  // The caller's, valid until Ran is set.
  const std::function<void()>& FFn;
  const std::shared_ptr<TMainCallState> FState;
};

class TMainCalls : public QObject {
protected:
  void customEvent(QEvent* Event) override
  {
    if (Event->type() == MainCallType())
      static_cast<TMainCall*>(Event)->Run();
  }
};

} // namespace

// ---------------------------------------------------------------------------
// TXUser

TXUser::TXUser(QString Display, QObject* MainCalls) : FDisplay(std::move(Display)), FMainCalls(MainCalls) {}

void TXUser::Call(const std::function<void()>& Fn)
{
  if (QThread::currentThread() == qApp->thread()) {
    RunOnMain(Fn);
    return;
  }
  // The steps' thread waits on a lock of its own, which orders what either
  // side wrote for the other to read.
  const auto State = std::make_shared<TMainCallState>();
  PostHandedOver(FMainCalls, new TMainCall(Fn, State));
  std::unique_lock Lock(State->M);
  State->Done.wait(Lock, [&] { return State->Ran; });
}

void TXUser::XDoTool(const QStringList& Args)
{
  if (RunQuiet(QStringLiteral("xdotool"), Args, FDisplay, 10000) != 0)
    ADD_FAILURE() << "xdotool " << Args.join(QLatin1Char(' ')).toStdString() << " failed";
}

void TXUser::Move(QPoint P) { XDoTool({QStringLiteral("mousemove"), QString::number(P.x()), QString::number(P.y())}); }

namespace {

// The window among the root's children that holds Window: the frame the
// window manager put it in, or the window itself when it has none.
xcb_window_t TopLevelOf(xcb_connection_t* Connection, xcb_window_t Window)
{
  for (int Depth = 0; Window && Depth < 16; ++Depth) {
    xcb_query_tree_reply_t* Tree = xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr);
    if (!Tree)
      return 0;
    const xcb_window_t Parent = Tree->parent;
    const xcb_window_t Root = Tree->root;
    free(Tree);
    if (Parent == Root)
      return Window;
    Window = Parent;
  }
  return 0;
}

// Whether the server has the pointer at P over the window the program
// shows there. The questions go to the server, so what the program asked
// of it before (a dialog unmapped, a window raised) is done by then; the
// window manager, a client of its own, may still be taking a closed
// dialog's frame away. Main thread.
bool PointerOverTheWindowShownAt(QPoint P)
{
  const auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
  QWidget* Top = QApplication::topLevelAt(P);
  if (!Connection || !Top)
    return true; // aimed at nothing of this program's
  const xcb_window_t Ours = TopLevelOf(Connection, static_cast<xcb_window_t>(Top->winId()));
  const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
  xcb_query_pointer_reply_t* Pointer =
      xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Screen->root), nullptr);
  if (!Pointer)
    return true;
  const bool Over = Pointer->root_x == P.x() && Pointer->root_y == P.y() && Pointer->child == Ours;
  free(Pointer);
  return Over;
}

} // namespace

bool XHasInputFocus(const QWidget* Widget)
{
  const auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
  if (!Connection || !Widget || !Widget->window()->windowHandle())
    return false;
  xcb_get_input_focus_reply_t* Focus = xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr);
  if (!Focus)
    return false;
  const xcb_window_t Focused = Focus->focus;
  free(Focus);
  const auto Ours = static_cast<xcb_window_t>(Widget->window()->winId());
  return Focused == Ours || (Focused > 1 && TopLevelOf(Connection, Focused) == TopLevelOf(Connection, Ours));
}

void TXUser::PointAt(QPoint P)
{
  Move(P);
  // A click the moment a dialog closes went to the dialog's window, still
  // on the screen; one the moment a window shows could reach the place it
  // held before the window manager moved it. After a while the click goes
  // anyway: what it then does is the test's to judge.
  QElapsedTimer Clock;
  Clock.start();
  while (!OnMain([&] { return PointerOverTheWindowShownAt(P); }) && Clock.elapsed() < 5000)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

void TXUser::Click(QPoint P, int Button)
{
  PointAt(P);
  XDoTool({QStringLiteral("click"), QString::number(Button)});
}

void TXUser::ClickHolding(QPoint P, const QString& Keys, int Button)
{
  PointAt(P);
  XDoTool({QStringLiteral("keydown"), Keys, QStringLiteral("click"), QString::number(Button), QStringLiteral("keyup"),
           Keys});
}

void TXUser::DoubleClick(QPoint P)
{
  PointAt(P);
  XDoTool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
           QStringLiteral("80"), QStringLiteral("1")});
}

void TXUser::Drag(QPoint From, const std::vector<QPoint>& Via, QPoint To, int Button)
{
  PointAt(From);
  QStringList Args{QStringLiteral("mousedown"), QString::number(Button)};
  // A pause at each place, so that the window sees every move as its own.
  for (const QPoint& P : Via)
    Args << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove") << QString::number(P.x())
         << QString::number(P.y());
  Args << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove") << QString::number(To.x())
       << QString::number(To.y()) << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup")
       << QString::number(Button);
  XDoTool(Args);
}

void TXUser::Press(QPoint P, int Button)
{
  PointAt(P);
  XDoTool({QStringLiteral("mousedown"), QString::number(Button)});
}

void TXUser::Release(int Button) { XDoTool({QStringLiteral("mouseup"), QString::number(Button)}); }

void TXUser::Key(const QString& Keys) { XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), Keys}); }

void TXUser::Type(const QString& Text)
{
  XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), Text});
}

bool TXUser::WaitFor(const std::function<bool()>& Condition, const char* What, int TimeoutMs)
{
  QElapsedTimer Clock;
  Clock.start();
  OnMain([] { LastWindowState().clear(); });
  for (;;) {
    if (OnMain([&] { return Condition(); }))
      return true;
    if (Clock.elapsed() > TimeoutMs) {
      const QString Window = OnMain([] { return LastWindowState(); });
      ADD_FAILURE() << "waited " << TimeoutMs << " ms in vain for: " << What
                    << (Window.isEmpty() ? std::string() : " (the window last seen: " + Window.toStdString() + ")");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

bool TXUser::KeysOnActiveWindow(QPoint Corner, QWidget* Page, const std::function<bool()>& TargetFocused,
                                const QString& Keys)
{
  Click(Corner);
  OnMain([&] { Page->setFocus(); });
  if (!WaitFor([&] { return !TargetFocused() && Page->window()->isActiveWindow(); }, "the window active"))
    return false;
  Key(Keys);
  return WaitFor(TargetFocused, "the control focused");
}

bool TXUser::KeysIntoControlOnPage(TWinControl* Page, TWinControl* Target, const QString& Keys)
{
  const QPoint Corner = OnMain([&] {
    for (TWinControl* W = Target->Parent(); W; W = W->Parent())
      if (auto* Sheet = dynamic_cast<TTabSheet*>(W))
        Sheet->PageControl()->SetActivePage(Sheet);
    return ToQPoint(Page->ClientToScreen(TPoint{Page->ClientWidth() - 3, Page->ClientHeight() - 3}));
  });
  return KeysOnActiveWindow(
      Corner, Page->Handle(), [Target] { return Target->Focused(); }, Keys);
}

QStringList TXUser::FindWindows(const QString& Pattern)
{
  QString Output;
  // No match is an exit code of 1 and no output.
  RunQuiet(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), Pattern}, FDisplay, 10000,
           &Output);
  return Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TXUser::Screenshot(const QString& Path)
{
  OnMain([&] {
    if (QScreen* S = QGuiApplication::primaryScreen())
      S->grabWindow(0).save(Path, "PNG");
  });
}

void RunUserSteps(const std::function<void(TXUser&)>& Steps)
{
  QEventLoop Loop;
  TMainCalls Calls;
  std::thread Thread([&] {
    TXUser User(XDisplayName(), &Calls);
    try {
      Steps(User);
    } catch (const std::exception& E) {
      ADD_FAILURE() << "a step threw: " << E.what();
    }
    if (testing::Test::HasFailure()) {
      const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
      const QString Path = QDir::temp().filePath(
          QStringLiteral("%1.%2.png")
              .arg(QString::fromLatin1(Info->test_suite_name()), QString::fromLatin1(Info->name())));
      User.Screenshot(Path);
      std::printf("the screen at the failure: %s\n", qPrintable(Path));
    }
    // What the steps left open goes, so that the main loop can end: the
    // menus first, then the modal windows from the top.
    for (int I = 0; I < 20; ++I) {
      const bool Closed = User.OnMain([] {
        if (QWidget* Popup = QApplication::activePopupWidget())
          return Popup->close();
        if (QWidget* Modal = QApplication::activeModalWidget())
          return Modal->close();
        return false;
      });
      if (!Closed)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    QMetaObject::invokeMethod(
        &Loop, [&Loop] { Loop.quit(); }, Qt::QueuedConnection);
  });
  Loop.exec();
  Thread.join();
}
