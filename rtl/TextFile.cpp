/*
 * Keeps Pascal text files on top of POSIX file handles. The free functions forward to
 * TextFileAccess, which holds the logic and works on the state in the TextFile. Written text is
 * turned into Windows-1252 and gathered in FBuffer, then goes out when enough has piled up, on
 * Flush or on closing. Reading fills the same buffer in chunks, with FBufPos marking the next
 * unread byte. Failures are turned into I/O codes and end in Fail, which throws or leaves the code
 * for IOResult; the destructor logs instead.
 */
#include "rtl/TextFile.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

#include <QFile>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> GlobalIOChecks{true};
// Set by Fail and cleared by IOResult. A successful operation does not reset it, so a code stays
// until it is collected or a later failure replaces it.
thread_local int32_t InOutRes = 0;

// A threshold, not a limit: Write appends the whole text first and then sends out everything held.
constexpr qsizetype OutputBufferBytes = 4096;
constexpr qsizetype InputChunkBytes = 64 * 1024;

// What was being tried, because one errno can mean different codes: EIO gives 30 for Read and 29
// otherwise.
enum class Op : uint8_t { Open, Create, Read, Write };

// Platform (Windows) error codes for the failures that have no Pascal code
// of their own, so "I/O error <n>" means the same as on the original system.
constexpr int32_t ErrInvalidHandle = 6;
constexpr int32_t ErrNotEnoughMemory = 8;
constexpr int32_t ErrNotReady = 21;
constexpr int32_t ErrWriteFault = 29;
constexpr int32_t ErrReadFault = 30;
constexpr int32_t ErrGenFailure = 31;
constexpr int32_t ErrSharingViolation = 32;
constexpr int32_t ErrInvalidParameter = 87;
constexpr int32_t ErrFileTooLarge = 223;

// 2 when the file's folder exists (so the file itself is missing), else 3.
int32_t MissingCode(const String& Name)
{
  // A bare name has no folder part and lies in the current folder, so it counts as a missing file.
  const String Dir = ExtractFileDir(Name);
  return Dir.isEmpty() || DirectoryExists(Dir) ? 2 : 3;
}

int32_t CodeOfErrno(int Err, Op Kind, const String& Name)
{
  switch (Err) {
  case ENOENT:
    // Creating does not need the file to exist, so here ENOENT points to the path.
    return Kind == Op::Create ? 3 : MissingCode(Name);
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
    return 3;
  case EMFILE:
  case ENFILE:
    return 4;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
    return 5;
  case ENOSPC:
  case EDQUOT:
    return 101;
  case EFBIG:
    return ErrFileTooLarge;
  case EBADF:
    return ErrInvalidHandle;
  case ENOMEM:
    return ErrNotEnoughMemory;
  case ENXIO:
  case ENODEV:
    return ErrNotReady;
  case EBUSY:
  case ETXTBSY:
    return ErrSharingViolation;
  case EINVAL:
    return ErrInvalidParameter;
  case EIO:
    return Kind == Op::Read ? ErrReadFault : ErrWriteFault;
  default:
    return ErrGenFailure;
  }
}

} // namespace

// The file functions are friends through this one door.
struct TextFileAccess {
  using Mode = TextFile::Mode;

  // The file's own setting wins; the global switch counts while the file has none.
  static bool ChecksOn(const TextFile& F)
  {
    if (F.FChecks == TextFile::Checks::Global)
      return GlobalIOChecks.load();
    return F.FChecks == TextFile::Checks::On;
  }

  // With checks on, the code is cleared before the throw, so IOResult gives 0 after the exception
  // is caught. With checks off this returns normally, and callers have to stop by themselves.
  static void Fail(const TextFile& F, int32_t Code)
  {
    InOutRes = Code;
    if (ChecksOn(F)) {
      InOutRes = 0;
      RaiseInOutError(Code);
    }
  }

  static bool WriteAll(TextFile& F, const char* P, qsizetype Len, int& Err)
  {
    if (F.FPipe) {
      if (WriteSpecialFileBytes(F.FHandle, P, static_cast<size_t>(Len)))
        return true;
      Err = errno;
      return false;
    }
    // write may take part of the bytes: if 4096 of 10000 are accepted, the loop goes on with the
    // remaining 5904. An interrupted call is simply repeated.
    while (Len > 0) {
      const ssize_t N = ::write(F.FHandle, P, static_cast<size_t>(Len));
      if (N < 0) {
        if (errno == EINTR)
          continue;
        Err = errno;
        return false;
      }
      // Without progress the loop would never end, so this counts as a write fault (code 29).
      if (N == 0) {
        Err = EIO;
        return false;
      }
      P += N;
      Len -= N;
    }
    return true;
  }

  // Writes the output buffer; 0 or the I/O code. What could not be written
  // is dropped: the failure has been reported for it.
  static int32_t WriteBuffer(TextFile& F)
  {
    if (F.FBuffer.isEmpty())
      return 0;
    int Err = 0;
    const bool Ok = WriteAll(F, F.FBuffer.constData(), F.FBuffer.size(), Err);
    // Emptied after a failure too: part of the bytes may already be in the file, and another
    // attempt would write them twice.
    F.FBuffer.clear();
    return Ok ? 0 : CodeOfErrno(Err, Op::Write, F.FName);
  }

  // Data written to a file whose name was removed (or whose folder was) is
  // lost to everyone: that is a failed write, not a success.
  static int32_t CheckStillLinked(const TextFile& F)
  {
    struct stat St;
    if (::fstat(F.FHandle, &St) != 0)
      return CodeOfErrno(errno, Op::Write, F.FName);
    // A link count of 0 means no name leads to the file any more. Pipes and devices are exempt.
    if (S_ISREG(St.st_mode) && St.st_nlink == 0)
      return MissingCode(F.FName);
    return 0;
  }

  // Needs an open handle. The first failure decides the code, but the file ends up closed whatever
  // happens. FName and FAssigned stay, so the file can be opened again without AssignFile.
  static int32_t CloseHandle(TextFile& F)
  {
    int32_t Code = 0;
    if (F.FMode == Mode::Output) {
      Code = WriteBuffer(F);
      if (Code == 0)
        Code = CheckStillLinked(F);
    }
    // close stands first in the condition so that the handle is released even when Code already
    // holds a failure. EINTR is not reported, and close is not repeated, since the descriptor
    // number may by then belong to another file.
    if (::close(F.FHandle) != 0 && Code == 0 && errno != EINTR)
      Code = CodeOfErrno(errno, Op::Write, F.FName);
    F.FHandle = -1;
    F.FPipe = false;
    F.FMode = Mode::Closed;
    F.FBuffer.clear();
    F.FBufPos = 0;
    F.FAtEnd = false;
    return Code;
  }

  // Opening an open file closes it first, which writes its buffered output; if that fails, nothing
  // is opened. The mode changes at the very end, so a failed open leaves the file closed.
  static void Open(TextFile& F, Mode NewMode, int Flags, Op Kind)
  {
    if (!F.FAssigned)
      return Fail(F, 102);
    if (F.FMode != Mode::Closed) {
      const int32_t Code = CloseHandle(F);
      if (Code != 0)
        return Fail(F, Code);
    }
    const QByteArray Name = QFile::encodeName(F.FName);
    if (Name.isEmpty())
      return Fail(F, Kind == Op::Create ? 3 : 2);
    int H;
    if (NewMode == Mode::Input) {
      // Read only from a regular file: a FIFO would keep the reader waiting
      // for a writer, and a device may never end. A text file is read as it
      // goes, so its size needs no bound.
      struct stat St;
      switch (OpenRegularFile(F.FName, std::numeric_limits<int64_t>::max(), H, St)) {
      case TRegularOpen::Opened:
        break;
      case TRegularOpen::NotRegular:
        return Fail(F, 5);
      case TRegularOpen::Failed:
        return Fail(F, CodeOfErrno(errno, Kind, F.FName));
      }
    } else {
      H = OpenFileForWriting(Name, Flags, 0666, F.FPipe);
      if (H < 0)
        return Fail(F, CodeOfErrno(errno, Kind, F.FName));
    }
    F.FHandle = H;
    F.FMode = NewMode;
    F.FBuffer.clear();
    F.FBufPos = 0;
    F.FAtEnd = false;
  }

  // Reads ahead; false at the end of the file or after a failure.
  static bool Fill(TextFile& F)
  {
    if (F.FBufPos < F.FBuffer.size())
      return true;
    // Stays set until the file is closed or opened again, so nothing is read after the end or
    // after a failure.
    if (F.FAtEnd)
      return false;
    F.FBuffer.resize(InputChunkBytes);
    F.FBufPos = 0;
    ssize_t N;
    do {
      N = ::read(F.FHandle, F.FBuffer.data(), static_cast<size_t>(InputChunkBytes));
    } while (N < 0 && errno == EINTR);
    if (N <= 0) {
      // Saved at once, since the calls below may change errno.
      const int Err = errno;
      F.FBuffer.clear();
      // Set before Fail, which may throw. With checks off, a loop that waits for Eof therefore
      // also ends after a read error.
      F.FAtEnd = true;
      if (N < 0)
        Fail(F, CodeOfErrno(Err, Op::Read, F.FName));
      return false;
    }
    F.FBuffer.resize(N);
    return true;
  }

  // Code 104 when open for output, 103 when assigned but closed, 102 when never assigned.
  // CheckOutput mirrors this with 105.
  static bool CheckInput(TextFile& F)
  {
    if (F.FMode == Mode::Input)
      return true;
    Fail(F, F.FMode == Mode::Output ? 104 : (F.FAssigned ? 103 : 102));
    return false;
  }

  static bool CheckOutput(TextFile& F)
  {
    if (F.FMode == Mode::Output)
      return true;
    Fail(F, F.FMode == Mode::Input ? 105 : (F.FAssigned ? 103 : 102));
    return false;
  }

  // A null S skips the line. For "ab", CR, LF, "cd" the scan stops at offset 2, "ab" is taken, CR
  // and LF are consumed and FBufPos becomes 4, the start of "cd".
  static void Readln(TextFile& F, String* S)
  {
    if (S)
      S->clear();
    if (!CheckInput(F))
      return;
    AnsiString Line;
    while (Fill(F)) {
      const char* Data = F.FBuffer.constData();
      const qsizetype Size = F.FBuffer.size();
      qsizetype End = F.FBufPos;
      while (End < Size && Data[End] != '\r' && Data[End] != '\n')
        ++End;
      // Once Line is full, Room is 0 and nothing more is added, but FBufPos still advances, so the
      // next call starts at the next line.
      const qsizetype Room = MaxTextLineBytes - Line.size();
      if (S && Room > 0)
        Line.append(Data + F.FBufPos, qMin(End - F.FBufPos, Room));
      F.FBufPos = End;
      // The chunk ended inside the line; the next Fill fetches more. If there is none, the loop
      // ends and the last line needs no terminator.
      if (End == Size)
        continue;
      const char Terminator = Data[End];
      ++F.FBufPos;
      // When CR is the last byte of a chunk, Fill loads the next one to see whether an LF belongs
      // to it. Without that, the LF would show up as an extra empty line.
      if (Terminator == '\r' && Fill(F) && F.FBuffer.at(F.FBufPos) == '\n')
        ++F.FBufPos;
      break;
    }
    if (S)
      *S = FromAnsi(Line);
  }

  // May read from the file to find out. A file not open for input counts as ended, so with checks
  // off a reading loop stops.
  static bool Eof(TextFile& F)
  {
    if (!CheckInput(F))
      return true;
    return !Fill(F);
  }

  // A failed write can surface in a later call than the one that supplied the text, because the
  // bytes wait in the buffer until then.
  static void Write(TextFile& F, const String& S, bool NewLine)
  {
    if (!CheckOutput(F))
      return;
    F.FBuffer.append(ToAnsi(S));
    if (NewLine)
      F.FBuffer.append("\r\n", 2);
    if (F.FBuffer.size() >= OutputBufferBytes) {
      const int32_t Code = WriteBuffer(F);
      if (Code != 0)
        Fail(F, Code);
    }
  }

  static void Flush(TextFile& F)
  {
    // Nothing is waiting to be written in a file open for input, so this is no error.
    if (F.FMode == Mode::Input)
      return;
    if (!CheckOutput(F))
      return;
    int32_t Code = WriteBuffer(F);
    if (Code == 0)
      Code = CheckStillLinked(F);
    if (Code != 0)
      Fail(F, Code);
  }

  static void Close(TextFile& F)
  {
    if (F.FMode == Mode::Closed)
      return Fail(F, F.FAssigned ? 103 : 102);
    const int32_t Code = CloseHandle(F);
    if (Code != 0)
      Fail(F, Code);
  }

  // Runs in the destructor, where an exception would end the program, so it goes around Fail and
  // logs the loss. IOResult does not see the code.
  static void Destroy(TextFile& F)
  {
    if (F.FMode == Mode::Closed)
      return;
    const int32_t Code = CloseHandle(F);
    if (Code != 0)
      qWarning("Text file \"%s\" lost its unwritten data on release: %s", qUtf8Printable(F.FName),
               qUtf8Printable(InOutErrorMessage(Code)));
  }

  // An open file is closed under its old name first. If that fails with checks on, the exception
  // leaves the old name in place; with checks off the new name is still taken.
  static void Assign(TextFile& F, const String& Name)
  {
    if (F.FMode != Mode::Closed) {
      const int32_t Code = CloseHandle(F);
      if (Code != 0)
        Fail(F, Code);
    }
    F.FName = Name;
    F.FAssigned = true;
  }

  static void SetChecks(TextFile& F, bool On) { F.FChecks = On ? TextFile::Checks::On : TextFile::Checks::Off; }
};

TextFile::TextFile() = default;

TextFile::~TextFile() { TextFileAccess::Destroy(*this); }

void AssignFile(TextFile& F, const String& FileName) { TextFileAccess::Assign(F, FileName); }

void Rewrite(TextFile& F)
{
  TextFileAccess::Open(F, TextFileAccess::Mode::Output, O_WRONLY | O_CREAT | O_TRUNC, Op::Create);
}

// Without O_CREAT a missing file fails instead of being created. O_APPEND puts each write at the
// current end, even if another process has made the file longer.
void Append(TextFile& F) { TextFileAccess::Open(F, TextFileAccess::Mode::Output, O_WRONLY | O_APPEND, Op::Open); }

void Reset(TextFile& F) { TextFileAccess::Open(F, TextFileAccess::Mode::Input, O_RDONLY, Op::Open); }

void Readln(TextFile& F, String& S) { TextFileAccess::Readln(F, &S); }

void Readln(TextFile& F) { TextFileAccess::Readln(F, nullptr); }

bool Eof(TextFile& F) { return TextFileAccess::Eof(F); }

void Write(TextFile& F, const String& S) { TextFileAccess::Write(F, S, false); }

void Writeln(TextFile& F, const String& S) { TextFileAccess::Write(F, S, true); }

void Writeln(TextFile& F) { TextFileAccess::Write(F, String(), true); }

void Flush(TextFile& F) { TextFileAccess::Flush(F); }

void CloseFile(TextFile& F) { TextFileAccess::Close(F); }

int32_t IOResult()
{
  const int32_t Code = InOutRes;
  InOutRes = 0;
  return Code;
}

void SetIOChecks(bool On) { GlobalIOChecks.store(On); }

void SetIOChecks(TextFile& F, bool On) { TextFileAccess::SetChecks(F, On); }

String InOutErrorMessage(int32_t Code)
{
  switch (Code) {
  case 2:
    return QStringLiteral("File not found");
  case 3:
    return QStringLiteral("Invalid filename");
  case 4:
    return QStringLiteral("Too many open files");
  case 5:
    return QStringLiteral("File access denied");
  case 100:
    return QStringLiteral("Read beyond end of file");
  case 101:
    return QStringLiteral("Disk full");
  case 102:
    return QStringLiteral("File not assigned");
  case 103:
    return QStringLiteral("File not open");
  case 104:
    return QStringLiteral("File not open for input");
  case 105:
    return QStringLiteral("File not open for output");
  case 106:
    return QStringLiteral("Invalid numeric input");
  // Platform codes end here, for example 32 as "I/O error 32".
  default:
    return QStringLiteral("I/O error %1").arg(Code);
  }
}

void RaiseInOutError(int32_t Code) { throw EInOutError(InOutErrorMessage(Code), Code); }
