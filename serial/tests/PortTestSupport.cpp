/*
 * Gives the tests their waiting, message collecting and thread inspection. The waits that pump run
 * the main thread's messages one at a time between looks at a condition, and they first call
 * ShownMessages, which creates the application object whose exception handler fills the list of
 * shown messages. The hand-over wait only sleeps, so queued work stays queued. Thread names and
 * sleep counts come from one walk over /proc/self/task.
 */
#include "PortTestSupport.h"

#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Thread.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>

ScopedEnv::ScopedEnv(const char* Name, const String& Value) : FName(Name)
{
  // The old value is copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* Old = getenv(Name)) {
    FHad = true;
    FOld = Old;
  }
  setenv(Name, Value.toLocal8Bit().constData(), 1);
}

ScopedEnv::~ScopedEnv()
{
  // A variable that was unset before is removed again, not left behind as an empty string.
  if (FHad)
    setenv(FName.c_str(), FOld.c_str(), 1);
  else
    unsetenv(FName.c_str());
}

std::vector<String>& ShownMessages()
{
  static std::vector<String> Messages;
  // The static initialiser runs on the first call only, and the object is never deleted. The
  // handler needs no capture because Messages is static too.
  static TApplication* App = [] {
    auto* A = new TApplication(nullptr);
    A->OnException = [](TObject*, const std::exception& E) { Messages.push_back(QString::fromUtf8(E.what())); };
    return A;
  }();
  (void)App;
  return Messages;
}

bool PumpUntil(const std::function<bool()>& Done, uint32_t LimitMs)
{
  ShownMessages(); // the application object takes the messages of other threads
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
  while (!Done()) {
    // Done is asked once more at the limit, as it may have come true since the loop's own check.
    if (std::chrono::steady_clock::now() >= Until)
      return Done();
    // It sleeps only when the queue was empty, and for 5 ms at most, so a condition that another
    // thread sets without posting a message is still noticed.
    if (PumpOneMessage() == 0)
      WaitMessageOrTimeout(5);
  }
  return true;
}

bool PumpWhileProgressing(const std::function<bool()>& Done, const std::function<int64_t()>& Progress, uint32_t LimitMs)
{
  // Each step forward grants a fresh LimitMs: with 5000, work that advances every 4 seconds may
  // run for minutes.
  for (;;) {
    const int64_t Before = Progress();
    if (PumpUntil([&] { return Done() || Progress() != Before; }, LimitMs) && Done())
      return true;
    if (Progress() == Before)
      return Done();
  }
}

bool WaitForHandOver()
{
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitLimitMs);
  while (!SynchronizePending()) {
    if (std::chrono::steady_clock::now() >= Until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

AnsiString ReadWholeFile(const String& Name)
{
  QFile F(Name);
  if (!F.open(QIODevice::ReadOnly))
    return "<missing>";
  return F.readAll();
}

namespace {

// Calls Each with the folder of every thread of this process and its name.
void ForEachThread(const std::function<void(const QString& Folder, const String& Name)>& Each)
{
  const QDir Tasks(QStringLiteral("/proc/self/task"));
  for (const QString& Tid : Tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile Comm(Tasks.filePath(Tid) + QStringLiteral("/comm"));
    // A thread can end between the listing and this open; it is then skipped.
    if (Comm.open(QIODevice::ReadOnly))
      Each(Tasks.filePath(Tid), QString::fromUtf8(Comm.readAll()).trimmed());
  }
}

} // namespace

std::vector<String> ThreadNames()
{
  std::vector<String> Names;
  ForEachThread([&](const QString&, const String& Name) { Names.push_back(Name); });
  std::sort(Names.begin(), Names.end());
  return Names;
}

int64_t ThreadSleeps(const String& Name)
{
  int64_t Sleeps = -1;
  int32_t Found = 0;
  ForEachThread([&](const QString& Folder, const String& Thread) {
    // Found counts matching names only; a second match is counted but not read, which is enough to
    // make the result -1.
    if (Thread != Name || ++Found > 1)
      return;
    QFile Status(Folder + QStringLiteral("/status"));
    if (!Status.open(QIODevice::ReadOnly))
      return;
    // The prefix is 24 characters long, and testing the line's start keeps out the
    // nonvoluntary_ctxt_switches line.
    for (const QByteArray& Line : Status.readAll().split('\n'))
      if (Line.startsWith("voluntary_ctxt_switches:"))
        Sleeps = Line.mid(24).trimmed().toLongLong();
  });
  return Found == 1 ? Sleeps : -1;
}
