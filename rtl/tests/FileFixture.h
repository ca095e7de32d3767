#pragma once
// Whole-file reads and writes for tests that compare files byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline QByteArray FileBytes(const QString& Name)
{
  QFile F(Name);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& Name, const QByteArray& Data)
{
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Data);
}

// A file of Size bytes that takes no room on the disk (sparse): for a
// loader that must refuse a file past its bound without reading it.
inline void MakeSparseFile(const QString& Name, int64_t Size)
{
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  ASSERT_TRUE(F.resize(Size));
}

// A FIFO at a path, for code that must refuse a settings or data file that
// is not a regular file. A reader that opens it anyway blocks until a
// writer comes; should one still be blocked after a generous while, a
// writer opens and closes the far end and says so (BlockedAReader), so that
// the test fails on its checks instead of hanging.
class TFifo {
public:
  explicit TFifo(const QString& Path) : FPath(QFile::encodeName(Path))
  {
    Made = ::mkfifo(FPath.constData(), 0600) == 0;
    FRelease = std::thread([this] {
      std::unique_lock<std::mutex> Lock(FLock);
      if (FDone.wait_for(Lock, std::chrono::seconds(10), [this] { return FStop; }))
        return;
      // Fails (ENXIO) unless a reader is waiting.
      const int Fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK);
      if (Fd >= 0) {
        FBlocked = true;
        ::close(Fd);
      }
    });
  }
  ~TFifo()
  {
    {
      const std::lock_guard<std::mutex> Lock(FLock);
      FStop = true;
    }
    FDone.notify_all();
    FRelease.join();
  }
  TFifo(const TFifo&) = delete;
  TFifo& operator=(const TFifo&) = delete;

  bool Made = false;
  // Whether a reader had to be let go.
  bool BlockedAReader() const { return FBlocked; }

private:
  std::atomic<bool> FBlocked{false};
  QByteArray FPath;
  std::mutex FLock;
  std::condition_variable FDone;
  bool FStop = false;
  std::thread FRelease;
};

// What the far end of a FIFO does while a save writes into it.
enum class TPipeReader : uint8_t {
  None,     // no process reads it
  ReadsAll, // reads everything until the save is over
  GoesAway, // reads a little, then closes its end
};

struct TBoundedSave {
  std::exception_ptr Raised; // what the save raised, if anything
  QByteArray Received;       // what the reader got
  bool Rescued = false;      // the save hung until the test drained the pipe
};

// Runs Save (which writes to Path) on the calling thread, with Reader at
// Path's far end when Path is a FIFO. A save still running after a
// generous while is freed by a reader that drains the pipe until it ends,
// and says so (Rescued): a save that would hang fails its test instead of
// blocking it.
inline TBoundedSave RunBoundedSave(const QString& Path, TPipeReader Reader, const std::function<void()>& Save)
{
  const QByteArray Native = QFile::encodeName(Path);
  TBoundedSave Result;
  std::mutex Lock;
  std::condition_variable Ended;
  bool Done = false;
  const auto Over = [&] {
    const std::lock_guard<std::mutex> Hold(Lock);
    return Done;
  };
  // Reads (without waiting) into Into until the save is over and nothing
  // more comes, or until Into holds Enough bytes.
  const auto Drain = [&Over](int Fd, QByteArray& Into, qsizetype Enough) {
    char Buffer[4096];
    for (;;) {
      const bool Finished = Over();
      const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
      if (N > 0) {
        Into.append(Buffer, N);
        if (Into.size() >= Enough)
          return;
      } else if (Finished) {
        return;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  };
  // Opened before the save starts, so that the save finds its reader.
  const int ReaderFd = Reader == TPipeReader::None ? -1 : ::open(Native.constData(), O_RDONLY | O_NONBLOCK);
  EXPECT_TRUE(Reader == TPipeReader::None || ReaderFd >= 0) << Path.toStdString();
  std::thread Far;
  if (ReaderFd >= 0)
    Far = std::thread([&] {
      Drain(ReaderFd, Result.Received, Reader == TPipeReader::GoesAway ? 1 : std::numeric_limits<qsizetype>::max());
      ::close(ReaderFd);
    });
  std::thread Watch([&] {
    {
      std::unique_lock<std::mutex> Hold(Lock);
      if (Ended.wait_for(Hold, std::chrono::seconds(20), [&] { return Done; }))
        return;
    }
    Result.Rescued = true;
    const int Fd = ::open(Native.constData(), O_RDONLY | O_NONBLOCK);
    if (Fd >= 0) {
      QByteArray Spilled;
      Drain(Fd, Spilled, std::numeric_limits<qsizetype>::max());
      ::close(Fd);
    }
  });
  try {
    Save();
  } catch (...) {
    Result.Raised = std::current_exception();
  }
  {
    const std::lock_guard<std::mutex> Hold(Lock);
    Done = true;
  }
  Ended.notify_all();
  Watch.join();
  if (Far.joinable())
    Far.join();
  return Result;
}

// What a save did in a process whose files could grow to no more than a
// limit, as when the disk fills up part-way through the save.
struct TLimitedSave {
  bool Ended = false;  // the save came back (returned or raised) in time
  bool Raised = false; // it raised
  std::string Message; // what() of what it raised
};

// Runs Save in a child process whose files may grow to at most Limit bytes;
// the signal that would end it there is ignored, so that the write that
// passes the limit fails (EFBIG) and the save has to report it. The child
// is bounded in time: one that hangs is killed and its save counts as not
// ended. Save must not use the test's assertions (the child's are lost).
inline TLimitedSave RunWithFileSizeLimit(int64_t Limit, const std::function<void()>& Save)
{
  TLimitedSave Result;
  int Report[2];
  if (::pipe2(Report, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
    return Result;
  }
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Report[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit Files{};
    ::getrlimit(RLIMIT_FSIZE, &Files);
    Files.rlim_cur = static_cast<rlim_t>(Limit);
    std::string Said = "ended";
    if (::setrlimit(RLIMIT_FSIZE, &Files) != 0) {
      Said = "no limit";
    } else {
      try {
        Save();
      } catch (const std::exception& E) {
        Said = std::string("raised ") + E.what();
      } catch (...) {
        Said = "raised something that is no exception";
      }
    }
    // A pipe is no file: the limit does not hold for it.
    const ssize_t Written = ::write(Report[1], Said.data(), Said.size());
    ::_exit(Written == static_cast<ssize_t>(Said.size()) ? 0 : 1);
  }
  ::close(Report[1]);
  if (Child < 0) {
    ::close(Report[0]);
    ADD_FAILURE() << "no child";
    return Result;
  }
  std::string Said;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const auto Left =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
    pollfd In{Report[0], POLLIN, 0};
    if (Left.count() <= 0 || ::poll(&In, 1, static_cast<int>(Left.count())) == 0) {
      ::kill(Child, SIGKILL);
      break;
    }
    char Buffer[512];
    const ssize_t N = ::read(Report[0], Buffer, sizeof Buffer);
    if (N > 0)
      Said.append(Buffer, static_cast<size_t>(N));
    else if (N == 0 || errno != EINTR)
      break;
  }
  ::close(Report[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == 0 && Said != "no limit") {
    Result.Ended = true;
    Result.Raised = Said.rfind("raised ", 0) == 0;
    if (Result.Raised)
      Result.Message = Said.substr(7);
  }
  return Result;
}
