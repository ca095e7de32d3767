#include "rtl/Files.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

QByteArray Native(const String& Name) { return QFile::encodeName(Name); }

bool StatFollow(const String& Name, struct stat& St)
{
  if (Name.isEmpty())
    return false;
  return ::stat(Native(Name).constData(), &St) == 0;
}

// The command line has no natural limit we could trust, but the kernel
// caps it well below this.
constexpr qsizetype MaxCmdLineBytes = 16 * 1024 * 1024;

QStringList ProcessArguments()
{
  if (QCoreApplication::instance())
    return QCoreApplication::arguments();
  QStringList Result;
  QFile F(QStringLiteral("/proc/self/cmdline"));
  if (!F.open(QIODevice::ReadOnly))
    return Result;
  const QByteArray Raw = F.read(MaxCmdLineBytes);
  qsizetype Start = 0;
  while (Start < Raw.size()) {
    qsizetype End = Raw.indexOf('\0', Start);
    if (End < 0)
      End = Raw.size();
    Result.append(QFile::decodeName(Raw.mid(Start, End - Start)));
    Start = End + 1;
  }
  return Result;
}

String ExecutablePath()
{
  char Buf[4096];
  const ssize_t N = ::readlink("/proc/self/exe", Buf, sizeof(Buf) - 1);
  if (N <= 0)
    return String();
  return QFile::decodeName(QByteArray(Buf, static_cast<qsizetype>(N)));
}

std::mutex CmdLineLock;
std::optional<QStringList> CmdLineOverride;

QStringList CurrentArguments()
{
  {
    std::lock_guard<std::mutex> Lock(CmdLineLock);
    if (CmdLineOverride)
      return *CmdLineOverride;
  }
  QStringList Args = ProcessArguments();
  const String Exe = ExecutablePath();
  if (!Exe.isEmpty()) {
    if (Args.isEmpty())
      Args.append(Exe);
    else
      Args[0] = Exe;
  }
  return Args;
}

// Position of the last '/' or '.' that decides where a file extension starts.
qsizetype ExtensionDot(const String& FileName)
{
  for (qsizetype I = FileName.size() - 1; I >= 0; --I) {
    const QChar C = FileName.at(I);
    if (C == PathDelim)
      return -1;
    if (C == QLatin1Char('.'))
      return I;
  }
  return -1;
}

} // namespace

bool FileExists(const String& FileName)
{
  struct stat St;
  return StatFollow(FileName, St) && !S_ISDIR(St.st_mode);
}

bool DirectoryExists(const String& Directory)
{
  struct stat St;
  return StatFollow(Directory, St) && S_ISDIR(St.st_mode);
}

bool ForceDirectories(const String& Dir)
{
  if (Dir.isEmpty())
    return false;
  const String Full = ExcludeTrailingPathDelimiter(Dir);
  if (Full.isEmpty() || DirectoryExists(Full))
    return true;
  // Walk down from the top so each parent exists before its child is made.
  qsizetype Next = Full.startsWith(PathDelim) ? 1 : 0;
  while (Next <= Full.size()) {
    qsizetype Slash = Full.indexOf(PathDelim, Next);
    if (Slash < 0)
      Slash = Full.size();
    const String Part = Full.left(Slash);
    if (Slash > Next && !DirectoryExists(Part)) {
      if (::mkdir(Native(Part).constData(), 0777) != 0 && !(errno == EEXIST && DirectoryExists(Part)))
        return false;
    }
    Next = Slash + 1;
  }
  return DirectoryExists(Full);
}

bool DeleteFile(const String& FileName)
{
  if (FileName.isEmpty())
    return false;
  return ::unlink(Native(FileName).constData()) == 0;
}

bool RenameFile(const String& OldName, const String& NewName)
{
  if (OldName.isEmpty() || NewName.isEmpty())
    return false;
  const QByteArray From = Native(OldName);
  const QByteArray To = Native(NewName);
  if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, To.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // File systems without the no-replace flag: a small window remains.
  struct stat St;
  if (::lstat(To.constData(), &St) == 0)
    return false;
  return ::rename(From.constData(), To.constData()) == 0;
}

bool FileAge(const String& FileName, TDateTime& FileDateTime)
{
  struct stat St;
  if (!StatFollow(FileName, St) || S_ISDIR(St.st_mode))
    return false;
  const time_t Secs = St.st_mtim.tv_sec;
  struct tm Local;
  if (!::localtime_r(&Secs, &Local))
    return false;
  TDateTime D = 0;
  TDateTime T = 0;
  const int32_t MSec = static_cast<int32_t>(St.st_mtim.tv_nsec / 1000000);
  if (!TryEncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, D) ||
      !TryEncodeTime(Local.tm_hour, Local.tm_min, Local.tm_sec > 59 ? 59 : Local.tm_sec, MSec, T))
    return false;
  FileDateTime = D + T;
  return true;
}

String ExtractFilePath(const String& FileName) { return FileName.left(FileName.lastIndexOf(PathDelim) + 1); }

String ExtractFileDir(const String& FileName)
{
  qsizetype I = FileName.lastIndexOf(PathDelim);
  if (I < 0)
    return String();
  // Keep the root's own delimiter, and a run of delimiters stays whole.
  if (I > 0 && FileName.at(I - 1) != PathDelim)
    return FileName.left(I);
  return FileName.left(I + 1);
}

String ExtractFileName(const String& FileName) { return FileName.mid(FileName.lastIndexOf(PathDelim) + 1); }

String ExtractFileExt(const String& FileName)
{
  const qsizetype Dot = ExtensionDot(FileName);
  return Dot < 0 ? String() : FileName.mid(Dot);
}

String ChangeFileExt(const String& FileName, const String& Extension)
{
  const qsizetype Dot = ExtensionDot(FileName);
  return (Dot < 0 ? FileName : FileName.left(Dot)) + Extension;
}

String IncludeTrailingPathDelimiter(const String& S)
{
  if (S.endsWith(PathDelim))
    return S;
  return S + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& S)
{
  if (S.endsWith(PathDelim))
    return S.left(S.size() - 1);
  return S;
}

String ProgramConfigFolder()
{
  const auto Env = [](const char* Name) {
    const char* V = std::getenv(Name);
    return V ? QString::fromLocal8Bit(V) : String();
  };
  String Base = Env("XDG_CONFIG_HOME");
  if (Base.isEmpty() || !QDir::isAbsolutePath(Base)) {
    const String Home = Env("HOME");
    Base = (Home.isEmpty() ? QDir::homePath() : Home) + QStringLiteral("/.config");
  }
  return ExcludeTrailingPathDelimiter(Base) + QStringLiteral("/fathomix");
}

String ExpandFileName(const String& FileName)
{
  if (FileName.isEmpty())
    return String();
  const String Full =
      FileName.startsWith(PathDelim) ? FileName : IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName;
  const QStringList Parts = Full.split(PathDelim, Qt::SkipEmptyParts);
  QStringList Kept;
  for (const String& P : Parts) {
    if (P == QLatin1String("."))
      continue;
    if (P == QLatin1String("..")) {
      if (!Kept.isEmpty())
        Kept.removeLast();
      continue;
    }
    Kept.append(P);
  }
  const String Result = PathDelim + Kept.join(PathDelim);
  return FileName.endsWith(PathDelim) ? IncludeTrailingPathDelimiter(Result) : Result;
}

String GetCurrentDir()
{
  std::vector<char> Buf(4096);
  while (::getcwd(Buf.data(), Buf.size()) == nullptr) {
    if (errno != ERANGE || Buf.size() >= (1u << 20))
      return String();
    Buf.resize(Buf.size() * 2);
  }
  return QFile::decodeName(QByteArray(Buf.data()));
}

String SysErrorMessage(int32_t ErrorCode) { return QString::fromStdString(std::generic_category().message(ErrorCode)); }

int32_t ParamCount()
{
  const qsizetype N = CurrentArguments().size();
  return N > 0 ? static_cast<int32_t>(N - 1) : 0;
}

String ParamStr(int32_t Index)
{
  const QStringList Args = CurrentArguments();
  if (Index < 0 || Index >= Args.size())
    return String();
  return Args.at(Index);
}

void SetCommandLine(const QStringList& Args)
{
  std::lock_guard<std::mutex> Lock(CmdLineLock);
  if (Args.isEmpty())
    CmdLineOverride.reset();
  else
    CmdLineOverride = Args;
}

namespace {

bool WriteAll(int Fd, const char* P, size_t Left, off_t Offset, bool Positioned)
{
  while (Left > 0) {
    const ssize_t N = Positioned ? ::pwrite(Fd, P, Left, Offset) : ::write(Fd, P, Left);
    if (N < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (N == 0) {
      errno = EIO;
      return false;
    }
    P += N;
    Left -= static_cast<size_t>(N);
    Offset += N;
  }
  return true;
}

bool WriteAll(int Fd, const QByteArray& Data, off_t Offset, bool Positioned)
{
  return WriteAll(Fd, Data.constData(), static_cast<size_t>(Data.size()), Offset, Positioned);
}

// Copies the first Size bytes of From to the start of To.
bool CopyContent(int From, int To, off_t Size)
{
  std::vector<char> Buffer(static_cast<size_t>(std::min<off_t>(Size, off_t(1) << 20)));
  for (off_t Done = 0; Done < Size;) {
    const ssize_t N =
        ::pread(From, Buffer.data(), static_cast<size_t>(std::min<off_t>(Size - Done, off_t(Buffer.size()))), Done);
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0) {
      if (N == 0)
        errno = EIO;
      return false;
    }
    if (!WriteAll(To, Buffer.data(), static_cast<size_t>(N), Done, true))
      return false;
    Done += N;
  }
  return true;
}

// Closes Fd; false, with errno, when what was written may not have
// reached the file.
bool CloseWritten(int Fd) { return ::close(Fd) == 0 || errno == EINTR; }

// Closes Fd without changing errno, which tells why it is dropped.
void CloseQuietly(int Fd)
{
  const int Why = errno;
  ::close(Fd);
  errno = Why;
}

QByteArray DirOf(const QByteArray& Path)
{
  const qsizetype Slash = Path.lastIndexOf('/');
  if (Slash < 0)
    return QByteArray(".");
  if (Slash == 0)
    return QByteArray("/");
  return Path.left(Slash);
}

// Rewrites the file in place, Size bytes put there by Put (given the
// file's descriptor), without ever leaving it cut short: the room is
// reserved first, so a full disk fails before the old content is touched.
bool RewriteInPlace(const QByteArray& Path, off_t Size, off_t OldSize, const std::function<bool(int Fd)>& Put)
{
  const int Fd = ::open(Path.constData(), O_WRONLY | O_CLOEXEC);
  if (Fd < 0)
    return false;
  bool Ok = true;
  if (Size > OldSize) {
    const int R = ::posix_fallocate(Fd, 0, Size);
    Ok = R == 0 || R == EOPNOTSUPP || R == EINVAL;
    if (!Ok)
      errno = R;
  }
  Ok = Ok && Put(Fd) && ::ftruncate(Fd, Size) == 0;
  if (!CloseWritten(Fd))
    Ok = false;
  return Ok;
}

bool RewriteInPlace(const QByteArray& Path, const QByteArray& Content, off_t OldSize)
{
  return RewriteInPlace(Path, static_cast<off_t>(Content.size()), OldSize,
                        [&Content](int Fd) { return WriteAll(Fd, Content, 0, true); });
}

std::atomic<uint32_t> TempCounter{0};

// A name in Dir for a new file of ours, hidden and made of Base. Made
// unpredictable: no one can lay a file or a link in its way beforehand,
// which the exclusive create refuses anyway.
QByteArray UnpredictableName(const QByteArray& Dir, const QByteArray& Base)
{
  return Dir + "/." + Base + ".tmp" + QByteArray::number(::getpid()) + "." +
         QByteArray::number(TempCounter.fetch_add(1)) + "." +
         QByteArray::number(QRandomGenerator::system()->generate(), 36);
}

// The name of the new file of a replacement of Target, beside it.
QByteArray TempNameBeside(const QByteArray& Target)
{
  const qsizetype Slash = Target.lastIndexOf('/');
  return UnpredictableName(DirOf(Target), Slash < 0 ? Target : Target.mid(Slash + 1));
}

// The new file of a replacement, in Dir. Made without a name where the file
// system allows it (and MayBeUnnamed), so that a process killed while
// writing it leaves nothing behind; Unnamed then says it still needs its
// name. Otherwise it is made under Temp. Access is O_WRONLY or O_RDWR. -1
// with errno set when neither can be made.
int OpenNewFile(const QByteArray& Dir, const QByteArray& Temp, bool MayBeUnnamed, bool& Unnamed, int Access = O_WRONLY)
{
  int Fd = -1;
  Unnamed = false;
  if (MayBeUnnamed) {
    do {
      Fd = ::open(Dir.constData(), O_TMPFILE | Access | O_CLOEXEC, 0666);
    } while (Fd < 0 && errno == EINTR);
    Unnamed = Fd >= 0;
    if (Fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
      return Fd;
  }
  do {
    Fd = ::open(Temp.constData(), Access | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (Fd < 0 && errno == EINTR);
  return Fd;
}

// Gives an unnamed new file the name Temp, once it is complete.
bool NameNewFile(int Fd, const QByteArray& Temp)
{
  if (::linkat(Fd, "", AT_FDCWD, Temp.constData(), AT_EMPTY_PATH) == 0)
    return true;
  // Without the right to name a file by its descriptor: by its name in
  // /proc, which any process may use for its own files.
  const QByteArray Self = "/proc/self/fd/" + QByteArray::number(Fd);
  return ::linkat(AT_FDCWD, Self.constData(), AT_FDCWD, Temp.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the new file the old one's owner, where that differs and the
// process may; false when it could not.
bool KeepOwner(int Fd, const struct stat& Old)
{
  struct stat Fresh;
  if (::fstat(Fd, &Fresh) == 0 && (Fresh.st_uid != Old.st_uid || Fresh.st_gid != Old.st_gid))
    return ::fchown(Fd, Old.st_uid, Old.st_gid) == 0;
  return true;
}

// The file a replacement of Name writes: Name, or the file a symbolic link
// there points to; Old and Exists tell what is there now. False, with
// errno, when that is no regular file.
bool ReplacementTarget(const QByteArray& Name, QByteArray& Target, struct stat& Old, bool& Exists)
{
  Target = Name;
  struct stat Link;
  if (::lstat(Name.constData(), &Link) == 0 && S_ISLNK(Link.st_mode)) {
    if (char* Real = ::realpath(Name.constData(), nullptr)) {
      Target = QByteArray(Real);
      std::free(Real);
    }
  }
  Old = {};
  Exists = ::stat(Target.constData(), &Old) == 0;
  if (Exists && !S_ISREG(Old.st_mode)) {
    errno = S_ISDIR(Old.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  return true;
}

// Whether Name is a device or a pipe (after following symbolic links):
// a save writes it as it is, having no content to keep.
bool IsSpecialFile(const QByteArray& Name)
{
  struct stat St;
  return ::stat(Name.constData(), &St) == 0 && !S_ISREG(St.st_mode) && !S_ISDIR(St.st_mode);
}

// Replaces the file's content as one step: a new file beside it, renamed
// over it, so that whoever reads the file, and whatever ends the program,
// finds the old content or the new one, whole. The new file takes the old
// one's mode and, when the process may give it, its owner; where that
// cannot be kept (or the file has further hard links, or the folder is not
// writable) the file is rewritten in place.
bool ReplaceFile(const QByteArray& Name, const QByteArray& Content, bool MayBeUnnamed)
{
  QByteArray Target;
  struct stat Old {};
  bool Exists = false;
  if (!ReplacementTarget(Name, Target, Old, Exists))
    return false;
  if (Exists && Old.st_nlink > 1)
    return RewriteInPlace(Target, Content, Old.st_size);

  const QByteArray Temp = TempNameBeside(Target);
  bool Unnamed = false;
  const int Fd = OpenNewFile(DirOf(Target), Temp, MayBeUnnamed, Unnamed);
  if (Fd < 0) {
    if (Exists && (errno == EACCES || errno == EPERM))
      return RewriteInPlace(Target, Content, Old.st_size);
    return false;
  }
  const bool KeepsOwner = !Exists || KeepOwner(Fd, Old);
  bool Ok = KeepsOwner && (!Exists || ::fchmod(Fd, Old.st_mode & 07777) == 0) && WriteAll(Fd, Content, 0, false);
  const bool Named = !Unnamed || (Ok && NameNewFile(Fd, Temp));
  if (!CloseWritten(Fd))
    Ok = false;
  if (Ok && Named && ::rename(Temp.constData(), Target.constData()) == 0)
    return true;
  if (Ok && !Named)
    return ReplaceFile(Name, Content, false);
  // The caller is told why the write failed, not why the clean-up did.
  const int Why = errno;
  if (Named)
    ::unlink(Temp.constData());
  if (!KeepsOwner)
    return RewriteInPlace(Target, Content, Old.st_size);
  errno = Why;
  return false;
}

} // namespace

bool ReplaceFileContent(const QByteArray& NativeName, const QByteArray& Content)
{
  return ReplaceFile(NativeName, Content, true);
}

bool ReplaceFileContent(const String& FileName, const QByteArray& Content)
{
  return ReplaceFileContent(QFile::encodeName(FileName), Content);
}

bool WriteSpecialFileContent(const QByteArray& NativeName, const QByteArray& Content)
{
  const int Fd = OpenSpecialFileForWriting(NativeName);
  if (Fd < 0)
    return false;
  const bool Ok = WriteSpecialFileBytes(Fd, Content.constData(), static_cast<size_t>(Content.size()));
  const int Why = errno;
  if (::close(Fd) != 0 && errno != EINTR && Ok)
    return false;
  errno = Why;
  return Ok;
}

int OpenSpecialFileForWriting(const QByteArray& NativeName)
{
  // Write-only: a pipe opened for reading too has its own reader, so the
  // open would never fail and what is written would wait for no one.
  int Fd;
  do
    Fd = ::open(NativeName.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  while (Fd < 0 && errno == EINTR);
  return Fd;
}

int OpenFileForWriting(const QByteArray& NativeName, int Flags, uint32_t Rights, bool& Pipe)
{
  // The name is looked at first, so that a pipe is never opened for
  // reading; one that changes its kind meanwhile is opened once more.
  for (int Attempt = 0; Attempt < 3; ++Attempt) {
    struct stat St;
    Pipe = ::stat(NativeName.constData(), &St) == 0 && S_ISFIFO(St.st_mode);
    int Fd;
    if (Pipe) {
      Fd = OpenSpecialFileForWriting(NativeName);
    } else {
      do
        Fd = ::open(NativeName.constData(), Flags | O_CLOEXEC, static_cast<mode_t>(Rights & 07777));
      while (Fd < 0 && errno == EINTR);
    }
    if (Fd < 0 || ::fstat(Fd, &St) != 0)
      return Fd;
    if (S_ISFIFO(St.st_mode) == Pipe && !S_ISDIR(St.st_mode))
      return Fd;
    ::close(Fd);
    if (S_ISDIR(St.st_mode)) {
      errno = EISDIR;
      return -1;
    }
  }
  errno = EAGAIN;
  return -1;
}

bool WriteSpecialFileBytes(int Fd, const void* Data, size_t Count, int StallMs)
{
  // The signal a write into a pipe without reader raises is held back in
  // this thread, and taken away if this write raised it; EPIPE tells the
  // same without ending the program.
  sigset_t PipeSignal, Previous, Pending;
  sigemptyset(&PipeSignal);
  sigaddset(&PipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &PipeSignal, &Previous);
  const bool WasPending = ::sigpending(&Pending) == 0 && sigismember(&Pending, SIGPIPE) == 1;
  const auto* P = static_cast<const char*>(Data);
  size_t Left = Count;
  bool Ok = true;
  using Clock = std::chrono::steady_clock;
  auto Deadline = Clock::now() + std::chrono::milliseconds(StallMs);
  while (Left > 0) {
    const ssize_t N = ::write(Fd, P, Left);
    if (N > 0) {
      P += N;
      Left -= static_cast<size_t>(N);
      Deadline = Clock::now() + std::chrono::milliseconds(StallMs);
      continue;
    }
    if (N == 0) {
      errno = EIO;
      Ok = false;
      break;
    }
    if (errno == EINTR)
      continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      Ok = false;
      break;
    }
    // Full: wait for the reader to make room, as long as the bound allows.
    const int64_t Wait = std::chrono::ceil<std::chrono::milliseconds>(Deadline - Clock::now()).count();
    struct pollfd Room {
      Fd, POLLOUT, 0
    };
    const int R = Wait > 0 ? ::poll(&Room, 1, static_cast<int>(std::min<int64_t>(Wait, INT_MAX))) : 0;
    if (R == 0) {
      errno = ETIMEDOUT;
      Ok = false;
      break;
    }
    if (R < 0 && errno != EINTR) {
      Ok = false;
      break;
    }
  }
  const int Why = errno;
  if (!Ok && Why == EPIPE && !WasPending) {
    const struct timespec Now {
    };
    while (::sigtimedwait(&PipeSignal, nullptr, &Now) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
  errno = Why;
  return Ok;
}

bool CanReplaceFile(const String& FileName)
{
  const QByteArray Name = Native(FileName);
  if (Name.isEmpty()) {
    errno = ENOENT;
    return false;
  }
  QByteArray Target;
  struct stat Old {};
  bool Exists = false;
  if (!ReplacementTarget(Name, Target, Old, Exists))
    return false;
  if (::access(DirOf(Target).constData(), W_OK | X_OK) == 0)
    return true;
  return Exists && ::access(Target.constData(), W_OK) == 0;
}

void WriteFileReplacing(const String& FileName, const QByteArray& Content)
{
  const QByteArray Name = Native(FileName);
  bool Ok = false;
  if (Name.isEmpty())
    errno = ENOENT;
  else
    Ok = IsSpecialFile(Name) ? WriteSpecialFileContent(Name, Content) : ReplaceFileContent(Name, Content);
  if (!Ok)
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, SysErrorMessage(errno)));
}

void WriteFileReplacing(const String& FileName, const std::function<void(TStream& Stream)>& Write)
{
  TMemoryStream Content;
  Write(Content);
  WriteFileReplacing(FileName, QByteArray::fromRawData(reinterpret_cast<const char*>(Content.Memory()),
                                                       static_cast<qsizetype>(Content.Size())));
}

// ---------------------------------------------------------- TReplacingFile

struct TReplacingFile::TState {
  enum class TMode : uint8_t {
    Beside,  // a new file beside the target, renamed over it
    InPlace, // a scratch file, copied over the target's content
    Special, // the device or pipe itself
  };
  TMode Mode = TMode::Beside;
  int Fd = -1;
  QByteArray Target;
  // Beside: the new file's name, which an unnamed one gets on Commit.
  QByteArray Temp;
  bool Unnamed = false;
  // Whether a file of ours stands under Temp.
  bool TempMade = false;
  struct stat Old {};
  bool Exists = false;

  TState() = default;
  TState(const TState&) = delete;
  TState& operator=(const TState&) = delete;
  ~TState() { Drop(); }

  // Whether the new content of S (if any) can be written at or cut to
  // Position; errno tells why not.
  static bool Reaches(const TState* S, int64_t Position)
  {
    if (S && Position >= 0 && S->Mode != TMode::Special)
      return true;
    errno = !S ? EBADF : Position < 0 ? EINVAL : ESPIPE;
    return false;
  }

  // Closes the new content without putting it in place.
  void Drop()
  {
    if (Fd >= 0)
      CloseQuietly(std::exchange(Fd, -1));
    if (std::exchange(TempMade, false)) {
      const int Why = errno;
      ::unlink(Temp.constData());
      errno = Why;
    }
  }

  // The new file beside the target. False when the target must be
  // rewritten in place instead (Aside), or, with errno, when neither can
  // be.
  bool OpenBeside(bool& Aside)
  {
    Temp = TempNameBeside(Target);
    Fd = OpenNewFile(DirOf(Target), Temp, true, Unnamed, O_RDWR);
    if (Fd < 0) {
      Aside = Exists && (errno == EACCES || errno == EPERM);
      return false;
    }
    TempMade = !Unnamed;
    if (!Exists)
      return true;
    if (!KeepOwner(Fd, Old)) {
      Drop();
      Aside = true;
      return false;
    }
    if (::fchmod(Fd, Old.st_mode & 07777) != 0) {
      Drop();
      return false;
    }
    return true;
  }

  // The scratch file of a rewrite in place, in the temporary folder: it
  // has no name, or loses it at once, so nothing stays of it.
  bool OpenAside()
  {
    // The old file is written over by Commit: it must take writes now.
    if (::access(Target.constData(), W_OK) != 0)
      return false;
    Mode = TMode::InPlace;
    const QByteArray Dir = QFile::encodeName(QDir::tempPath());
    const QByteArray Scratch = UnpredictableName(Dir, "fathomix-save");
    bool NoName = false;
    Fd = OpenNewFile(Dir, Scratch, true, NoName, O_RDWR);
    if (Fd >= 0 && !NoName)
      ::unlink(Scratch.constData());
    return Fd >= 0;
  }

  // Beside, an unnamed new file that cannot be named: its content goes
  // into a named one.
  bool MoveToNamedFile()
  {
    struct stat New;
    bool NoName = false;
    const int Named = OpenNewFile(DirOf(Target), Temp, false, NoName);
    TempMade = Named >= 0;
    const bool Ok = Named >= 0 && ::fstat(Fd, &New) == 0 &&
                    (!Exists || (KeepOwner(Named, Old) && ::fchmod(Named, Old.st_mode & 07777) == 0)) &&
                    CopyContent(Fd, Named, New.st_size);
    CloseQuietly(Fd);
    Fd = Named;
    return Ok;
  }

  bool Commit()
  {
    switch (Mode) {
    case TMode::Special:
      return CloseWritten(std::exchange(Fd, -1));
    case TMode::InPlace: {
      struct stat New;
      const bool Ok = ::fstat(Fd, &New) == 0 && RewriteInPlace(Target, New.st_size, Old.st_size, [this, &New](int To) {
                        return CopyContent(Fd, To, New.st_size);
                      });
      CloseQuietly(std::exchange(Fd, -1));
      return Ok;
    }
    case TMode::Beside:
      break;
    }
    if (Unnamed) {
      TempMade = NameNewFile(Fd, Temp);
      if (!TempMade && !MoveToNamedFile())
        return false;
    }
    if (!CloseWritten(std::exchange(Fd, -1)) || ::rename(Temp.constData(), Target.constData()) != 0)
      return false;
    TempMade = false;
    return true;
  }
};

TReplacingFile::TReplacingFile() = default;

TReplacingFile::~TReplacingFile() = default;

bool TReplacingFile::Open(const String& FileName)
{
  Discard();
  const QByteArray Name = Native(FileName);
  if (Name.isEmpty()) {
    errno = ENOENT;
    return false;
  }
  auto S = std::make_unique<TState>();
  if (IsSpecialFile(Name)) {
    S->Mode = TState::TMode::Special;
    S->Fd = OpenSpecialFileForWriting(Name);
  } else if (ReplacementTarget(Name, S->Target, S->Old, S->Exists)) {
    bool Aside = S->Exists && S->Old.st_nlink > 1;
    const bool Beside = !Aside && S->OpenBeside(Aside);
    if (!Beside && Aside)
      S->OpenAside();
  }
  if (S->Fd < 0)
    return false;
  F = std::move(S);
  return true;
}

bool TReplacingFile::IsOpen() const { return F != nullptr; }

bool TReplacingFile::Special() const { return F && F->Mode == TState::TMode::Special; }

bool TReplacingFile::Write(const void* Data, size_t Count)
{
  if (!F) {
    errno = EBADF;
    return false;
  }
  if (F->Mode == TState::TMode::Special)
    return WriteSpecialFileBytes(F->Fd, Data, Count);
  return WriteAll(F->Fd, static_cast<const char*>(Data), Count, 0, false);
}

bool TReplacingFile::WriteAt(int64_t Offset, const void* Data, size_t Count)
{
  return TState::Reaches(F.get(), Offset) &&
         WriteAll(F->Fd, static_cast<const char*>(Data), Count, static_cast<off_t>(Offset), true);
}

bool TReplacingFile::Resize(int64_t Size)
{
  return TState::Reaches(F.get(), Size) && ::ftruncate(F->Fd, static_cast<off_t>(Size)) == 0;
}

bool TReplacingFile::Commit()
{
  if (!F) {
    errno = EBADF;
    return false;
  }
  // Closed whatever comes of it; what was not put in place goes with it.
  const std::unique_ptr<TState> S = std::move(F);
  return S->Commit();
}

void TReplacingFile::Discard() { F.reset(); }

TRegularOpen OpenRegularFile(const String& FileName, int64_t MaxSize, int& Fd, struct stat& St)
{
  Fd = -1;
  const QByteArray Name = Native(FileName);
  if (Name.isEmpty()) {
    errno = ENOENT;
    return TRegularOpen::Failed;
  }
  const auto Refused = [&St]() -> std::optional<TRegularOpen> {
    if (S_ISDIR(St.st_mode)) {
      errno = EISDIR;
      return TRegularOpen::Failed;
    }
    if (!S_ISREG(St.st_mode))
      return TRegularOpen::NotRegular;
    return std::nullopt;
  };
  // Looked at before it is opened: opening a FIFO for reading waits for a
  // writer, and opening a serial device raises its modem lines.
  if (::stat(Name.constData(), &St) != 0)
    return TRegularOpen::Failed;
  if (const auto R = Refused())
    return *R;
  // O_NONBLOCK: something else may have been put at the name since. It
  // changes nothing for a regular file.
  int Opened;
  do
    Opened = ::open(Name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  while (Opened < 0 && errno == EINTR);
  if (Opened < 0)
    return TRegularOpen::Failed;
  auto Close = qScopeGuard([Opened] {
    const int Why = errno;
    ::close(Opened);
    errno = Why;
  });
  if (::fstat(Opened, &St) != 0)
    return TRegularOpen::Failed;
  if (const auto R = Refused())
    return *R;
  if (St.st_size > MaxSize) {
    errno = EFBIG;
    return TRegularOpen::Failed;
  }
  Close.dismiss();
  Fd = Opened;
  return TRegularOpen::Opened;
}

QByteArray ReadRegularFile(const String& FileName, int64_t MaxSize, struct stat* Opened)
{
  const auto Refuse = [&](const String& Reason) {
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, Reason));
  };
  struct stat St {};
  int Fd = -1;
  switch (OpenRegularFile(FileName, MaxSize, Fd, St)) {
  case TRegularOpen::Opened:
    break;
  case TRegularOpen::NotRegular:
    Refuse(QStringLiteral("Not a regular file"));
    break;
  case TRegularOpen::Failed:
    Refuse(SysErrorMessage(errno));
    break;
  }
  const auto Close = ScopeExit([Fd] { ::close(Fd); });
  QByteArray Data;
  // Files of the kernel's own report a size of 0 and still hold text.
  Data.reserve(static_cast<qsizetype>(St.st_size) + 1);
  char Buf[65536];
  for (;;) {
    const ssize_t N = ::read(Fd, Buf, sizeof(Buf));
    if (N < 0) {
      if (errno == EINTR)
        continue;
      throw EReadError(QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, SysErrorMessage(errno)));
    }
    if (N == 0)
      break;
    if (Data.size() + N > MaxSize)
      Refuse(SysErrorMessage(EFBIG));
    Data.append(Buf, N);
  }
  if (Opened)
    *Opened = St;
  return Data;
}
