#pragma once
// Whole-file reads and writes for tests that compare files byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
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
