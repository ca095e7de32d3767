// SIGINT, SIGTERM and SIGHUP end the program through the ordered shutdown.
#include "ProgramBinary.h"
#include "MainFormFixture.h"

#include "app/program/TerminationSignals.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether process Pid has a handler installed for Signal: the program is
// ready to be stopped once it has.
bool Catches(qint64 Pid, int Signal)
{
  QFile Status(QStringLiteral("/proc/%1/status").arg(Pid));
  if (!Status.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray& Line : Status.readAll().split('\n'))
    if (Line.startsWith("SigCgt:")) {
      bool Ok = false;
      const qulonglong Mask = Line.mid(7).trimmed().toULongLong(&Ok, 16);
      return Ok && (Mask & (1ull << (Signal - 1))) != 0;
    }
  return false;
}

// The environment of a program started on the settings in Folder, with no
// serial device and no display.
QProcessEnvironment ProgramEnvironment(const String& Home)
{
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home);
  Env.insert(QStringLiteral("XDG_DATA_HOME"), Home);
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (int32_t N = 1; N <= 20; ++N)
    Env.insert(QStringLiteral("FATHOMIX_COM%1").arg(N), QStringLiteral("/nonexistent/fathomix-test-port"));
  return Env;
}

} // namespace

TEST(TerminationSignals, ASignalRunsTheHandlerFromTheEventLoop)
{
  EnsureApplication();
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    TTerminationSignals Signals;
    QList<int> Seen;
    Signals.OnSignal = [&Seen](int S) { Seen.append(S); };
    ASSERT_EQ(::raise(Signal), 0);
    // Nothing runs inside the signal handler itself.
    EXPECT_TRUE(Seen.isEmpty());
    EXPECT_TRUE(PumpUntil([&Seen] { return !Seen.isEmpty(); }));
    EXPECT_EQ(Seen, QList<int>{Signal});
  }
}

TEST(TerminationSignals, SignalsOnceTheWatchHasEndedChangeNothing)
{
  // The program's watch ends before the process does (the main window and
  // its ports are freed after it); a signal then must not end the process
  // with the default action.
  EnsureApplication();
  {
    const TTerminationSignals Signals;
  }
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP})
    ASSERT_EQ(::raise(Signal), 0);

  // A later watch hears only what comes to it.
  TTerminationSignals Signals;
  QList<int> Seen;
  Signals.OnSignal = [&Seen](int S) { Seen.append(S); };
  ASSERT_EQ(::raise(SIGINT), 0);
  EXPECT_TRUE(PumpUntil([&Seen] { return !Seen.isEmpty(); }));
  EXPECT_EQ(Seen, QList<int>{SIGINT});
}

TEST(TerminationSignals, TheProgramStopsCleanlyAndKeepsItsSettings)
{
  EnsureApplication();
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    QTemporaryDir Home;
    ASSERT_TRUE(Home.isValid());
    const String Folder = Home.path() + QStringLiteral("/fathomix");
    ASSERT_TRUE(QDir().mkpath(Folder));
    {
      QFile F(Folder + QStringLiteral("/FATHOMIX.INI"));
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write("[Quorndeck]\r\nLocal Density=1001.5\r\nDeck Crane=aft\r\n[Serial 12]\r\nFitted=1\r\nPort=4\r\n");
    }
    QProcess Program;
    Program.setProcessEnvironment(ProgramEnvironment(Home.path()));
    Program.start(ProgramBinary(), {});
    ASSERT_TRUE(Program.waitForStarted(10000));
    const qint64 Pid = Program.processId();
    ASSERT_TRUE(PumpUntil([Pid, Signal] { return Catches(Pid, Signal); }, 10000));

    ASSERT_EQ(::kill(static_cast<pid_t>(Pid), Signal), 0);
    // Repeated while the program shuts down, as an impatient operator or a
    // supervisor does: they change nothing.
    for (int Repeat = 0; Repeat < 5; ++Repeat)
      ::kill(static_cast<pid_t>(Pid), Repeat % 2 ? SIGINT : SIGTERM);
    ASSERT_TRUE(Program.waitForFinished(20000)) << Signal;
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit) << Signal;
    EXPECT_EQ(Program.exitCode(), 0) << Signal;

    QFile F(Folder + QStringLiteral("/FATHOMIX.INI"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray File = F.readAll();
    EXPECT_TRUE(File.contains("Local Density=1001.5\r\n")) << Signal;
    EXPECT_TRUE(File.contains("Deck Crane=aft\r\n")) << Signal;
    // Written at shutdown: the sections the file lacked.
    EXPECT_TRUE(File.contains("[Serial 19]\r\n")) << Signal;
    // COM4 was missing, so slot 12 ran unfitted, and stays fitted in the file.
    EXPECT_TRUE(File.contains("[Serial 12]\r\nFitted=1\r\n")) << Signal;
  }
}

TEST(TerminationSignals, AStopAskedForWhileTheProgramStartsWaitsForTheOrderlyExit)
{
  // The program is held early in its start (before the display, the fonts
  // and the main window are up) by a font configuration that is a pipe: it
  // reads on once the test writes it. A stop asked for while it is held is
  // kept and carried out once the program runs.
  EnsureApplication();
  QTemporaryDir Home;
  ASSERT_TRUE(Home.isValid());
  ASSERT_TRUE(QDir().mkpath(Home.path() + QStringLiteral("/fathomix")));
  const QByteArray Gate = QFile::encodeName(Home.path() + QStringLiteral("/fonts.conf"));
  ASSERT_EQ(::mkfifo(Gate.constData(), 0600), 0);
  // The test holds the pipe open for writing from the start: the program's
  // open never waits for a writer, only its read waits for the text. A
  // writer opened only at the release could miss a program that resolved
  // the path just before it was replaced, which would then wait on a pipe
  // no one writes any more.
  const int Writer = ::open(Gate.constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(Writer, 0);
  const QByteArray Fonts = "<?xml version=\"1.0\"?>\n<fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf"
                           "</include></fontconfig>\n";
  QProcessEnvironment Env = ProgramEnvironment(Home.path());
  Env.insert(QStringLiteral("FONTCONFIG_FILE"), QString::fromLocal8Bit(Gate));
  QProcess Program;
  Program.setProcessEnvironment(Env);
  Program.start(ProgramBinary(), {});
  ASSERT_TRUE(Program.waitForStarted(10000));
  const qint64 Pid = Program.processId();
  // Lets the program read on: a file of the same text in the pipe's place
  // for any later reading, then the text into the pipe for a reader already
  // there, which sees its end once the test's end is closed.
  bool Released = false;
  const auto Release = [&] {
    if (std::exchange(Released, true))
      return;
    const QByteArray Plain = Gate + ".plain";
    QFile File(QString::fromLocal8Bit(Plain));
    if (File.open(QIODevice::WriteOnly))
      File.write(Fonts);
    File.close();
    ::rename(Plain.constData(), Gate.constData());
    [[maybe_unused]] const ssize_t Written = ::write(Writer, Fonts.constData(), static_cast<size_t>(Fonts.size()));
    ::close(Writer);
  };
  // Held at the gate with its handlers in place.
  ASSERT_TRUE(PumpUntil([Pid] { return Catches(Pid, SIGTERM); }, 10000));
  ASSERT_EQ(::kill(static_cast<pid_t>(Pid), SIGTERM), 0);
  Release();
  ASSERT_TRUE(Program.waitForFinished(20000));
  EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Program.exitCode(), 0);
  // The orderly exit wrote the settings.
  QFile F(Home.path() + QStringLiteral("/fathomix/FATHOMIX.INI"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_TRUE(F.readAll().contains("[Serial 19]\r\n"));
}
