#include "platform/tests/XSession.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Set in the child's environment: the test runs on the display named by
// DISPLAY.
constexpr const char* ChildFlag = "FATHOMIX_UNDER_X";

bool InChild() { return std::getenv(ChildFlag) != nullptr; }

pid_t Spawn(const std::vector<std::string>& Argv, const std::vector<std::string>& ExtraEnv)
{
  std::vector<char*> Args;
  for (const std::string& A : Argv)
    Args.push_back(const_cast<char*>(A.c_str()));
  Args.push_back(nullptr);
  std::vector<std::string> EnvText;
  for (char** E = environ; *E; ++E)
    EnvText.emplace_back(*E);
  for (const std::string& E : ExtraEnv)
    EnvText.push_back(E);
  std::vector<char*> Env;
  for (const std::string& E : EnvText)
    Env.push_back(const_cast<char*>(E.c_str()));
  Env.push_back(nullptr);
  // Their chatter ("no menu file") is no part of the test's output.
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t Pid = -1;
  const int Failed = posix_spawnp(&Pid, Args[0], &Actions, nullptr, Args.data(), Env.data());
  posix_spawn_file_actions_destroy(&Actions);
  return Failed == 0 ? Pid : -1;
}

void Stop(pid_t& Pid)
{
  if (Pid <= 0)
    return;
  kill(Pid, SIGTERM);
  int Status = 0;
  while (waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
  }
  Pid = -1;
}

// The X server and window manager of the test program, started on first
// use and stopped when the program ends.
class TXServer {
public:
  ~TXServer()
  {
    Stop(FManager);
    Stop(FServer);
  }

  // Empty after adding a test failure.
  QString Display()
  {
    if (FTried)
      return FDisplay;
    FTried = true;
    int Pipe[2];
    if (pipe(Pipe) != 0) {
      ADD_FAILURE() << "no pipe for the X server";
      return {};
    }
    // The server writes the number of the display it chose (a free one)
    // into the pipe once it accepts connections.
    FServer = Spawn({"Xvfb", "-displayfd", std::to_string(Pipe[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp"},
                    {});
    close(Pipe[1]);
    if (FServer <= 0) {
      close(Pipe[0]);
      ADD_FAILURE() << "Xvfb is not installed (package xvfb)";
      return {};
    }
    QByteArray Number;
    pollfd P{Pipe[0], POLLIN, 0};
    QElapsedTimer Clock;
    Clock.start();
    while (!Number.endsWith('\n') && Clock.elapsed() < 20000) {
      if (poll(&P, 1, 200) > 0) {
        char C = 0;
        if (read(Pipe[0], &C, 1) != 1)
          break;
        Number.append(C);
      }
    }
    close(Pipe[0]);
    if (!Number.endsWith('\n')) {
      ADD_FAILURE() << "Xvfb gave no display number";
      return {};
    }
    const QString Display = QStringLiteral(":") + QString::fromLatin1(Number.trimmed());
    FManager = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + Display.toStdString()});
    if (FManager <= 0) {
      ADD_FAILURE() << "openbox is not installed (package openbox)";
      return {};
    }
    // Windows mapped before the manager runs would stay unframed.
    Clock.restart();
    for (;;) {
      QProcess Prop;
      Prop.start(QStringLiteral("xprop"),
                 {QStringLiteral("-display"), Display, QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      if (!Prop.waitForStarted()) {
        ADD_FAILURE() << "xprop is not installed (package x11-utils)";
        return {};
      }
      Prop.waitForFinished();
      if (Prop.readAllStandardOutput().contains("window id"))
        break;
      if (Clock.elapsed() > 20000) {
        ADD_FAILURE() << "openbox did not start on " << Display.toStdString();
        return {};
      }
      QThread::msleep(50);
    }
    FDisplay = Display;
    return FDisplay;
  }

private:
  pid_t FServer = -1;
  pid_t FManager = -1;
  bool FTried = false;
  QString FDisplay;
};

TXServer& Server()
{
  static TXServer S;
  return S;
}

QString OwnPath()
{
  char Buf[4096];
  const ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
  return N > 0 ? QString::fromLocal8Bit(Buf, N) : QString();
}

} // namespace

bool RanUnderX()
{
  if (InChild())
    return false;
  const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString Name = QString::fromLatin1(Test->test_suite_name()) + u'.' + QString::fromLatin1(Test->name());
  const QString Display = Server().Display();
  if (Display.isEmpty())
    return true;
  QProcess Child;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert(QStringLiteral("DISPLAY"), Display);
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  Env.insert(QString::fromLatin1(ChildFlag), QStringLiteral("1"));
  Child.setProcessEnvironment(Env);
  Child.setProcessChannelMode(QProcess::MergedChannels);
  Child.start(OwnPath(), {QStringLiteral("--gtest_filter=") + Name});
  if (!Child.waitForFinished(180000)) {
    Child.kill();
    Child.waitForFinished();
    ADD_FAILURE() << Name.toStdString() << " did not finish under X:\n" << Child.readAll().toStdString();
    return true;
  }
  const QByteArray Output = Child.readAll();
  // A child that ran nothing (a wrong name, a skip) is no pass.
  const QByteArray Passed = "[       OK ] " + Name.toLatin1();
  if (Child.exitStatus() != QProcess::NormalExit || Child.exitCode() != 0 || !Output.contains(Passed))
    ADD_FAILURE() << Name.toStdString() << " failed under X:\n" << Output.toStdString();
  return true;
}

void XDoTool(const QStringList& Args)
{
  QProcess P;
  P.setProcessChannelMode(QProcess::MergedChannels);
  P.start(QStringLiteral("xdotool"), Args);
  if (!P.waitForStarted()) {
    ADD_FAILURE() << "xdotool is not installed (package xdotool)";
    return;
  }
  if (!P.waitForFinished(20000) || P.exitCode() != 0)
    ADD_FAILURE() << "xdotool " << Args.join(u' ').toStdString() << " failed: " << P.readAll().toStdString();
}

void XMove(QWidget* Widget, QPoint Local)
{
  const QPoint G = Widget->mapToGlobal(Local);
  XDoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(G.x()), QString::number(G.y())});
}

void XClick(QWidget* Widget, QPoint Local, int Button)
{
  XMove(Widget, Local);
  XDoTool({QStringLiteral("click"), QString::number(Button)});
}

void XKey(const char* Key) { XDoTool({QStringLiteral("key"), QString::fromLatin1(Key)}); }

bool XExposed(QWidget* Widget)
{
  QWidget* Top = Widget->window();
  const QWindow* Handle = Top->windowHandle();
  return Widget->isVisible() && Handle && Handle->isExposed() && Top->frameGeometry() != Top->geometry();
}
