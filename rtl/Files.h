#pragma once
// File-system helpers and file-name arithmetic. Names are POSIX paths with
// '/' as the only delimiter; a backslash is an ordinary character.
#include "rtl/Types.h"
#include <QChar>

#include <QtContainerFwd>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct stat;

constexpr QChar PathDelim{u'/'};

// True for anything that is not a directory, after following symbolic links
// (a dangling link does not exist).
bool FileExists(const String& FileName);
bool DirectoryExists(const String& Directory);
// Creates Dir and every missing folder above it; true when Dir exists
// afterwards. An empty name is false.
bool ForceDirectories(const String& Dir);
// Removes a file (not a directory); true on success.
bool DeleteFile(const String& FileName);
// Renames a file or folder; fails (false) when NewName already exists, as
// the platform the design was written for does, instead of replacing it.
bool RenameFile(const String& OldName, const String& NewName);
// Replaces the file's content as one step: a new file beside it (without a
// name while it is written, where the file system allows), renamed over
// it once complete, so that whoever reads the file, and whatever ends the
// program or fails the write (a full disk), finds the old content or the
// new one, whole. The new file takes the old one's mode and, when the
// process may give it, its owner; where that cannot be kept (or the file
// has further hard links, or the folder is not writable) the file is
// rewritten in place, its room reserved first. A symbolic link is
// followed. False, with errno telling why, when the content could not be
// written; the old file is then as it was. A name that is no regular file
// (a device, a folder) is refused (false).
bool ReplaceFileContent(const String& FileName, const QByteArray& Content);
bool ReplaceFileContent(const QByteArray& NativeName, const QByteArray& Content);
// Writes Content to a device or a pipe by name, as it is (nothing to
// replace there), opened and written as OpenSpecialFileForWriting and
// WriteSpecialFileBytes do. False, with errno telling why, when the
// content could not be written.
bool WriteSpecialFileContent(const QByteArray& NativeName, const QByteArray& Content);
// Opens a device or a pipe by name for writing only, without waiting: a
// pipe that no process reads fails at once (ENXIO) instead of waiting for
// a reader, and a serial line does not wait for its carrier nor becomes
// the process's terminal. The descriptor (close-on-exec) stays
// non-blocking, for WriteSpecialFileBytes; -1, with errno telling why,
// when it cannot be opened.
int OpenSpecialFileForWriting(const QByteArray& NativeName);
// Opens a file by name for writing, with Flags as open(2) takes them
// (O_WRONLY or O_RDWR, O_CREAT, O_TRUNC, O_APPEND; close-on-exec is
// added) and Rights for a file it creates. A pipe (FIFO) is opened as
// OpenSpecialFileForWriting opens it, and Pipe tells so: its writes are
// for WriteSpecialFileBytes. Opened for reading too, a pipe would be its
// own reader: the open would never fail, and what is written would wait
// for no one. A folder is refused (EISDIR). -1, with errno telling why,
// when it cannot be opened.
int OpenFileForWriting(const QByteArray& NativeName, int Flags, uint32_t Rights, bool& Pipe);
// How long a write into a pipe or a device may wait for room while no
// byte moves: a reader that stopped reading must not hold the program for
// ever.
constexpr int SpecialFileStallMs = 30000;
// Writes all Count bytes to Fd, non-blocking as OpenSpecialFileForWriting
// leaves it, waiting for room at most StallMs at a time while nothing
// moves (then ETIMEDOUT). A pipe whose
// reader has gone fails (EPIPE) without the signal that would end the
// program. False, with errno telling why, when not all bytes went out.
bool WriteSpecialFileBytes(int Fd, const void* Data, size_t Count, int StallMs = SpecialFileStallMs);
// Whether ReplaceFileContent could put a file at FileName now, without
// touching it: the name is a regular file or free, and its folder takes new
// files (or the file itself may be written, as it is then rewritten in
// place). False, with errno telling why, otherwise. For a writer that
// must report a place it cannot write to long before it has the content.
bool CanReplaceFile(const String& FileName);
// The file's last modification time as local time; false when it does not
// exist.
bool FileAge(const String& FileName, TDateTime& FileDateTime);

// The whole content of FileName, which must be a regular file (after
// following symbolic links) of at most MaxSize bytes. A FIFO, a device or
// a folder is refused without waiting for a writer and without the side
// effects of opening a device; no more than MaxSize bytes are read, even
// from a file that grows meanwhile. Raises EFOpenError 'Cannot open file
// "<name>". <reason>' when the file cannot be opened, is no regular file
// ("Not a regular file") or is too large ("File too large"), and
// EReadError 'Cannot read file "<name>". <reason>' when reading fails.
// Opened, when given, gets the status of the file that was read (to tell
// later whether it changed). Any thread.
QByteArray ReadRegularFile(const String& FileName, int64_t MaxSize, struct stat* Opened = nullptr);

// The open of ReadRegularFile for readers that take a file piece by piece
// (text files, a video read frame by frame): the same names are refused
// in the same way, without waiting. Opened: Fd is open for reading
// (close-on-exec; the caller closes it) and St holds its status. Failed:
// errno tells why (EISDIR for a folder, EFBIG when larger than MaxSize).
// NotRegular: a FIFO, a device or a socket. Fd is -1 unless Opened.
enum class TRegularOpen : uint8_t { Opened, Failed, NotRegular };
TRegularOpen OpenRegularFile(const String& FileName, int64_t MaxSize, int& Fd, struct stat& St);

// "/data/run.1/file.btd": path "/data/run.1/", dir "/data/run.1",
// name "file.btd", extension ".btd". The extension is taken from the last
// path component only, so a "." in a folder name never counts.
String ExtractFilePath(const String& FileName);
String ExtractFileDir(const String& FileName);
String ExtractFileName(const String& FileName);
String ExtractFileExt(const String& FileName);
String ChangeFileExt(const String& FileName, const String& Extension);
String IncludeTrailingPathDelimiter(const String& S);
String ExcludeTrailingPathDelimiter(const String& S);
// Absolute form of FileName against the current folder, with "." and ".."
// resolved textually (symbolic links are not followed); a trailing '/'
// is kept.
String ExpandFileName(const String& FileName);
String GetCurrentDir();

// The program's set-up folder, without a trailing '/':
// $XDG_CONFIG_HOME/fathomix, or ~/.config/fathomix when XDG_CONFIG_HOME is
// unset or not an absolute path (as the XDG rules have it). Its settings
// files stand in for the platform registry.
String ProgramConfigFolder();

// The operating system's text for an errno value.
String SysErrorMessage(int32_t ErrorCode);

// Command line: ParamStr(0) is the program's path, ParamStr(1) ..
// ParamStr(ParamCount()) its arguments; out of range gives "". Taken from
// the application object when one exists, else from the process.
int32_t ParamCount();
String ParamStr(int32_t Index);
// Replaces the command line (first entry = program) for tests; an empty
// list returns to the process's own.
void SetCommandLine(const QStringList& Args);

class TStream;
// Saves Content as the whole of FileName, the way every save of a file
// goes: a regular file (or a free name) is replaced as ReplaceFileContent
// replaces it, so that a failed save (a full disk) leaves the old file as
// it was and nothing beside it; a device or a pipe, which has no content
// to keep, is written as WriteSpecialFileContent writes it (a pipe that
// no process reads fails at once). Raises EFCreateError 'Cannot create
// file "<name>". <reason>' when the content could not be saved.
void WriteFileReplacing(const String& FileName, const QByteArray& Content);
// The same, with the content written by Write into a stream in memory
// first; exceptions of Write propagate, and FileName is then untouched.
void WriteFileReplacing(const String& FileName, const std::function<void(TStream& Stream)>& Write);

// A save whose content is written piece by piece, for a writer that
// cannot hold the whole of it first (a video written frame by frame) or
// must learn that the file can be made before it makes the content. The
// new content goes into a new file beside FileName (without a name while
// it is written, where the file system allows), which Commit puts in
// FileName's place as ReplaceFileContent does, keeping the old file's
// mode and owner; where the file must be rewritten in place instead (it
// has further hard links, its folder takes no new files, its owner cannot
// be kept) the content gathers in a file of the temporary folder and
// Commit copies it over the old content, its room reserved first. A
// device or a pipe is opened as OpenSpecialFileForWriting opens it (a
// pipe that no process reads fails at once) and written as it is.
// Dropped without a Commit that succeeded, it leaves FileName as it was
// and nothing behind it. One thread at a time.
class TReplacingFile {
public:
  TReplacingFile();
  // Discards what was not committed.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Starts the new content of FileName (a symbolic link is followed).
  // False, with errno telling why, when that cannot be: a folder
  // (EISDIR), a missing folder, a pipe nobody reads (ENXIO).
  bool Open(const String& FileName);
  bool IsOpen() const;
  // Whether FileName is a device or a pipe, written as it is: such a file
  // can only be written from start to end (WriteAt and Resize refuse it).
  bool Special() const;
  // Count bytes after those written by Write before. False, with errno
  // telling why, when not all could be written.
  bool Write(const void* Data, size_t Count);
  // Count bytes at Offset of the new content. False, with errno (ESPIPE
  // for a device or a pipe).
  bool WriteAt(int64_t Offset, const void* Data, size_t Count);
  // Cuts or extends the new content to Size bytes. False, with errno.
  bool Resize(int64_t Size);
  // Puts the new content in FileName's place and closes it. False, with
  // errno telling why, when it could not: FileName is then as it was.
  bool Commit();
  // Drops the new content; FileName stays as it was.
  void Discard();

private:
  struct TState;
  std::unique_ptr<TState> F;
};
