/*
 * Moves bytes between callers and either an open file descriptor or a growable byte vector, behind
 * one set of virtual Read, Write and Seek calls. The base class builds position, size, exact-count
 * transfers and stream-to-stream copying out of those three. Read and Write may report fewer bytes
 * than asked, and ReadBuffer and WriteBuffer turn a shortfall into an exception. The file stream
 * holds its descriptor from constructor to destructor, while the byte and string streams fill a
 * memory stream and convert its content back.
 */
#include "rtl/Streams.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaiseReadError() { throw EReadError(QStringLiteral("Stream read error")); }
[[noreturn]] void RaiseWriteError() { throw EWriteError(QStringLiteral("Stream write error")); }
// A file that takes no more says which file and why, as its loaders do.
[[noreturn]] void RaiseFileWriteError(const String& FileName, int Why)
{
  throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, SysErrorMessage(Why)));
}

// Upper bound for the buffer in CopyFrom, 61440 bytes: a copy of 100000 bytes passes through it as
// 61440 and then 38560.
constexpr int32_t CopyChunk = 0xF000;

} // namespace

// ---------------------------------------------------------------- TStream

TStream::~TStream() = default;

String TStream::ClassName() const { return QStringLiteral("TStream"); }

int64_t TStream::Position() { return Seek(0, soFromCurrent); }

void TStream::SetPosition(int64_t Pos) { Seek(Pos, soFromBeginning); }

// Learns the length by moving to the end and back, so a caller in the middle of reading carries on
// where it was.
int64_t TStream::Size()
{
  const int64_t Pos = Seek(0, soFromCurrent);
  const int64_t End = Seek(0, soFromEnd);
  Seek(Pos, soFromBeginning);
  return End;
}

void TStream::SetSize(int64_t) {}

void TStream::ReadBuffer(void* Buffer, int32_t Count)
{
  if (Count < 0)
    RaiseReadError();
  // A zero count succeeds without touching the stream. Otherwise a short read is a failure, even
  // though the bytes that did arrive have already been consumed.
  if (Count != 0 && Read(Buffer, Count) != Count)
    RaiseReadError();
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count)
{
  if (Count < 0)
    RaiseWriteError();
  if (Count != 0 && Write(Buffer, Count) != Count)
    RaiseWriteError();
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count)
{
  if (Count <= 0) {
    // Rewinding first makes the copy start at byte 0; the size then replaces Count, and an empty
    // Source skips the loop and returns 0.
    Source.SetPosition(0);
    Count = Source.Size();
  }
  // Kept apart because Count runs down to zero. A short transfer raises inside the loop, so
  // returning this number means all of it was moved.
  const int64_t Result = Count;
  std::vector<uint8_t> Buf(static_cast<size_t>(std::min<int64_t>(Count, CopyChunk)));
  while (Count > 0) {
    const int32_t N = static_cast<int32_t>(std::min<int64_t>(Count, CopyChunk));
    Source.ReadBuffer(Buf.data(), N);
    WriteBuffer(Buf.data(), N);
    Count -= N;
  }
  return Result;
}

// ------------------------------------------------------------ TFileStream

TFileStream::TFileStream(const String& FileName, uint16_t Mode, uint32_t Rights) : FFileName(FileName)
{
  const QByteArray Name = QFile::encodeName(FileName);
  // The mode has to contain the full set of fmCreate bits; the access bits are then ignored, as a
  // created file is opened for reading and writing.
  const bool Create = (Mode & fmCreate) == fmCreate;
  int Flags = O_CLOEXEC;
  if (Create) {
    Flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    // The mask keeps the access bits and drops the share flags: 0x0022 (read-write with
    // fmShareDenyWrite) gives 2. A value of 3 falls to reading only, and Writing below agrees with
    // that.
    switch (Mode & 3) {
    case fmOpenWrite:
      Flags |= O_WRONLY;
      break;
    case fmOpenReadWrite:
      Flags |= O_RDWR;
      break;
    default:
      Flags |= O_RDONLY;
      break;
    }
  }
  const bool Writing = Create || (Mode & 3) == fmOpenWrite || (Mode & 3) == fmOpenReadWrite;
  int Err = 0;
  // An empty name is reported as a missing file without asking the system; FHandle keeps its
  // initial -1, which leads to the raise below.
  if (Name.isEmpty()) {
    Err = ENOENT;
  } else if (Writing) {
    FHandle = OpenFileForWriting(Name, Flags, Rights, FPipe);
    Err = errno;
  } else {
    // A signal can interrupt open before it finishes; that is no failure of the file, so the call
    // is repeated.
    do {
      FHandle = ::open(Name.constData(), Flags, static_cast<mode_t>(Rights & 07777));
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0) {
      Err = errno;
    } else {
      // A folder opens for reading on this platform but is no file.
      struct stat St;
      if (::fstat(FHandle, &St) == 0 && S_ISDIR(St.st_mode)) {
        ::close(FHandle);
        // The -1 sends the folder into the failure branch below. The descriptor has to be closed
        // here, because a constructor that raises does not run its own destructor.
        FHandle = -1;
        Err = EISDIR;
      }
    }
  }
  if (FHandle < 0) {
    const String Reason = SysErrorMessage(Err);
    if (Create)
      throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, Reason));
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, Reason));
  }
}

TFileStream::~TFileStream()
{
  if (FHandle >= 0)
    ::close(FHandle);
}

String TFileStream::ClassName() const { return QStringLiteral("TFileStream"); }

int32_t TFileStream::Read(void* Buffer, int32_t Count)
{
  if (Count <= 0 || !Buffer)
    return 0;
  auto* P = static_cast<char*>(Buffer);
  int32_t Done = 0;
  // One read may deliver less than asked before the end of the data, so it is repeated until Count
  // bytes have arrived or it returns 0.
  while (Done < Count) {
    const ssize_t N = ::read(FHandle, P + Done, static_cast<size_t>(Count - Done));
    if (N < 0) {
      if (errno == EINTR)
        continue;
      RaiseReadError();
    }
    if (N == 0)
      break;
    Done += static_cast<int32_t>(N);
  }
  return Done;
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count)
{
  if (Count <= 0 || !Buffer)
    return 0;
  // A pipe write is all or nothing for the caller: either the full Count is returned or the
  // failure raises.
  if (FPipe) {
    if (!WriteSpecialFileBytes(FHandle, Buffer, static_cast<size_t>(Count)))
      RaiseFileWriteError(FFileName, errno);
    return Count;
  }
  const auto* P = static_cast<const char*>(Buffer);
  int32_t Done = 0;
  while (Done < Count) {
    const ssize_t N = ::write(FHandle, P + Done, static_cast<size_t>(Count - Done));
    if (N < 0) {
      if (errno == EINTR)
        continue;
      RaiseFileWriteError(FFileName, errno);
    }
    // No progress and no error: stop instead of looping forever. The short count makes WriteBuffer
    // raise.
    if (N == 0)
      break;
    Done += static_cast<int32_t>(N);
  }
  return Done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
  int Whence = SEEK_SET;
  switch (Origin) {
  case soFromBeginning:
    Whence = SEEK_SET;
    break;
  case soFromCurrent:
    Whence = SEEK_CUR;
    break;
  case soFromEnd:
    Whence = SEEK_END;
    break;
  default:
    return -1;
  }
  // A file that cannot seek, such as a pipe, gives -1 here and does not raise.
  const off_t R = ::lseek(FHandle, static_cast<off_t>(Offset), Whence);
  return R < 0 ? -1 : static_cast<int64_t>(R);
}

int64_t TFileStream::Size()
{
  // Asking the descriptor leaves the position alone; seeking to the end and back is only the
  // fallback.
  struct stat St;
  if (::fstat(FHandle, &St) != 0)
    return TStream::Size();
  return static_cast<int64_t>(St.st_size);
}

void TFileStream::SetSize(int64_t NewSize)
{
  if (NewSize < 0)
    RaiseFileWriteError(FFileName, EINVAL);
  if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
    RaiseFileWriteError(FFileName, errno);
  // ftruncate does not move the file position. After cutting a file to 40 bytes with the position
  // at 100, the next write would leave a gap, so the position is brought back to 40.
  if (Position() > NewSize)
    Seek(0, soFromEnd);
}

// ---------------------------------------------------------- TMemoryStream

TMemoryStream::TMemoryStream() = default;

TMemoryStream::~TMemoryStream() = default;

String TMemoryStream::ClassName() const { return QStringLiteral("TMemoryStream"); }

int32_t TMemoryStream::Read(void* Buffer, int32_t Count)
{
  const int64_t Size = static_cast<int64_t>(FData.size());
  if (Count <= 0 || !Buffer || FPosition < 0 || FPosition >= Size)
    return 0;
  // Near the end only the remainder is given: with 10 bytes stored and the position at 8, a
  // request for 5 returns 2.
  const int32_t N = static_cast<int32_t>(std::min<int64_t>(Count, Size - FPosition));
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
  FPosition += N;
  return N;
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count)
{
  if (Count <= 0 || !Buffer || FPosition < 0)
    return 0;
  const int64_t End = FPosition + Count;
  // A write that would pass the limit is refused whole, leaving content and position unchanged;
  // WriteBuffer reports the 0 as EWriteError.
  if (End > MaxMemoryStreamSize)
    return 0;
  if (End > static_cast<int64_t>(FData.size())) {
    try {
      // New elements are zero, which fills the gap: with 4 bytes stored and the position at 10,
      // writing 2 bytes gives a size of 12 with zeros at 4 to 9.
      FData.resize(static_cast<size_t>(End));
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = End;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
  int64_t Base = 0;
  switch (Origin) {
  case soFromBeginning:
    Base = 0;
    break;
  case soFromCurrent:
    Base = FPosition;
    break;
  case soFromEnd:
    Base = static_cast<int64_t>(FData.size());
    break;
  default:
    return -1;
  }
  // Positions are kept within what a stream may address; a negative one is
  // allowed (reads and writes there move nothing) as the classic stream does.
  const int64_t Target = Base + Offset;
  if (Target > MaxMemoryStreamSize || Target < -MaxMemoryStreamSize)
    return -1;
  FPosition = Target;
  return FPosition;
}

int64_t TMemoryStream::Size() { return static_cast<int64_t>(FData.size()); }

void TMemoryStream::SetSize(int64_t NewSize)
{
  if (NewSize < 0 || NewSize > MaxMemoryStreamSize)
    throw EOutOfMemory(QStringLiteral("Out of memory while expanding memory stream"));
  try {
    FData.resize(static_cast<size_t>(NewSize));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(QStringLiteral("Out of memory while expanding memory stream"));
  }
  // A shrunk stream must not keep its position beyond the new end, or the next write would grow it
  // again with zeros between.
  if (FPosition > NewSize)
    FPosition = NewSize;
}

void TMemoryStream::Clear()
{
  FData.clear();
  // clear alone keeps the storage reserved; this asks for it to be given back.
  FData.shrink_to_fit();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream)
{
  Stream.SetPosition(0);
  const int64_t Count = Stream.Size();
  // Raises for a source above the limit before any content is replaced, and so also keeps the
  // 32-bit cast below in range.
  SetSize(Count);
  FPosition = 0;
  if (Count > 0)
    Stream.ReadBuffer(FData.data(), static_cast<int32_t>(Count));
}

void TMemoryStream::SaveToStream(TStream& Stream)
{
  // Writes the content from its first byte whatever FPosition is, and does not move FPosition. It
  // lands at the current position of Stream.
  if (!FData.empty())
    Stream.WriteBuffer(FData.data(), static_cast<int32_t>(FData.size()));
}

void TMemoryStream::LoadFromFile(const String& FileName)
{
  // The file is read completely before SetSize touches the old content, so a failed read changes
  // nothing.
  const QByteArray Bytes = ReadRegularFile(FileName, MaxMemoryStreamSize);
  SetSize(Bytes.size());
  FPosition = 0;
  if (!Bytes.isEmpty())
    std::memcpy(FData.data(), Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

void TMemoryStream::SaveToFile(const String& FileName)
{
  // fromRawData wraps the stored bytes without copying them, so FData must not change until the
  // call returns.
  WriteFileReplacing(FileName, QByteArray::fromRawData(reinterpret_cast<const char*>(FData.data()),
                                                       static_cast<qsizetype>(FData.size())));
}

// ----------------------------------------------------- TBytesStream etc.

TBytesStream::TBytesStream(const QByteArray& Bytes)
{
  // Filling the storage directly, not through Write, leaves the position at 0, so the first Read
  // starts at the first byte.
  SetSize(Bytes.size());
  if (!Bytes.isEmpty())
    std::memcpy(Memory(), Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

String TBytesStream::ClassName() const { return QStringLiteral("TBytesStream"); }

QByteArray TBytesStream::Bytes() const
{
  // Returns its own copy of the whole content, independent of the position and of later writes.
  return QByteArray(reinterpret_cast<const char*>(Memory()), static_cast<qsizetype>(StoredSize()));
}

TStringStream::TStringStream(const String& Text)
{
  // The stream is sized by the converted bytes, not by the characters in Text.
  const AnsiString Bytes = ToAnsi(Text);
  SetSize(Bytes.size());
  if (!Bytes.isEmpty())
    std::memcpy(Memory(), Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

String TStringStream::ClassName() const { return QStringLiteral("TStringStream"); }

String TStringStream::DataString() const
{
  return FromAnsi(AnsiString(reinterpret_cast<const char*>(Memory()), static_cast<qsizetype>(StoredSize())));
}
