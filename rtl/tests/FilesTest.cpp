/*
 * Runs the path, file-system and whole-file read and save routines against real temporary folders,
 * links, pipes and devices, mostly from tables of cases. Tests that need the disk make a temporary
 * folder of their own, but the current folder and the command line belong to the whole process, so
 * a test that changes one puts it back. The save tests hand each way of saving to a helper as a
 * callback, then compare the raised message, the bytes at the name and the folder's listing. Where
 * errno is checked it is read straight after the failing call, before another call can overwrite
 * it.
 */
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"
#include "rtl/tests/FileFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An ASSERT here returns from this helper only, so the calling test runs on after a failed open.
// WriteOnly empties an existing file, and F closes on return, so the bytes are in the file when
// the caller looks.
void Touch(const QString& Name, const QByteArray& Data = "x")
{
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Data);
}

} // namespace

TEST(Files, NameParts)
{
  struct Case {
    QString Name, Path, Dir, File, Ext;
  };
  // The split is at the last slash: Path keeps it, Dir drops it, and only the root stays "/" in
  // both. The dot in "run.1" belongs to a folder and gives no extension, a name that starts with
  // its only dot is all extension, and a backslash is an ordinary character.
  const Case Cases[] = {
      {"/data/run.1/file.btd", "/data/run.1/", "/data/run.1", "file.btd", ".btd"},
      {"/data/run.1/file", "/data/run.1/", "/data/run.1", "file", ""},
      {"/data/run.1/", "/data/run.1/", "/data/run.1", "", ""},
      {"file.tar.gz", "", "", "file.tar.gz", ".gz"},
      {"/file", "/", "/", "file", ""},
      {"/", "/", "/", "", ""},
      {"", "", "", "", ""},
      {"dir/.hidden", "dir/", "dir", ".hidden", ".hidden"},
      {"a\\b.c", "", "", "a\\b.c", ".c"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name.toStdString());
    EXPECT_EQ(ExtractFilePath(C.Name), C.Path);
    EXPECT_EQ(ExtractFileDir(C.Name), C.Dir);
    EXPECT_EQ(ExtractFileName(C.Name), C.File);
    EXPECT_EQ(ExtractFileExt(C.Name), C.Ext);
  }
}

TEST(Files, ChangeFileExtLooksAtTheLastComponentOnly)
{
  struct Case {
    QString Name, Ext, Result;
  };
  // Ext carries its own dot, and an empty one strips the old extension. A lone final dot counts as
  // an extension, so "name." gives "name.x" and not "name..x". For "/data/run.1/file" the only dot
  // is in the folder, so ".bdd" is appended.
  const Case Cases[] = {
      {"/data/run.1/file", ".bdd", "/data/run.1/file.bdd"},
      {"/data/run.1/file.btd", ".bdd", "/data/run.1/file.bdd"},
      {"/data/run.btd", "", "/data/run"},
      {"name.", ".x", "name.x"},
      {"a.b.c", ".d", "a.b.d"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ChangeFileExt(C.Name, C.Ext), C.Result) << C.Name.toStdString();
}

TEST(Files, TrailingDelimiters)
{
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  // An empty folder name turns into the root, so a caller that means "no folder" has to test for
  // empty before adding the delimiter.
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a"), "/a");
  // The root loses its only character here; Include turns the empty result back into "/".
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "");
  EXPECT_EQ(PathDelim, QChar('/'));
}

TEST(Files, ExpandFileNameResolvesAgainstTheCurrentFolder)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  // The current folder is shared by the whole process, so it is kept for putting back at the end.
  const QString Old = QDir::currentPath();
  // The temporary path may itself run through a symbolic link, while the system reports the
  // current folder with links resolved. Without the canonical form the comparisons could fail on
  // such a machine.
  const QString Base = QDir(Tmp.path()).canonicalPath();
  ASSERT_TRUE(QDir::setCurrent(Base));
  EXPECT_EQ(GetCurrentDir(), Base);
  struct Case {
    QString In, Out;
  };
  // The names are resolved as text: "a" does not exist, yet "./a/../b/f" loses it together with
  // the "..". Going above the root stays at the root, doubled slashes collapse, and a trailing
  // slash is kept.
  const Case Cases[] = {
      {"f.txt", Base + "/f.txt"},
      {"./a/../b/f", Base + "/b/f"},
      {"sub/", Base + "/sub/"},
      {"/x/./y/../z", "/x/z"},
      {"/../..", "/"},
      {"//x//y", "/x/y"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ExpandFileName(C.In), C.Out) << C.In.toStdString();
  // Runs before Tmp is destroyed, so that later tests are not left standing in a removed folder.
  QDir::setCurrent(Old);
}

TEST(Files, ExistenceFollowsLinksAndTellsFoldersFromFiles)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString D = Tmp.path();
  Touch(D + "/f");
  ASSERT_EQ(::symlink((D + "/f").toUtf8().constData(), (D + "/link").toUtf8().constData()), 0);
  // symlink does not check its target, so this link is made although "none" does not exist.
  ASSERT_EQ(::symlink((D + "/none").toUtf8().constData(), (D + "/dangling").toUtf8().constData()), 0);
  EXPECT_TRUE(FileExists(D + "/f"));
  EXPECT_TRUE(FileExists(D + "/link"));
  EXPECT_FALSE(FileExists(D + "/dangling"));
  EXPECT_FALSE(FileExists(D));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(D));
  EXPECT_FALSE(DirectoryExists(D + "/f"));

  EXPECT_TRUE(ForceDirectories(D + "/a/b/c/"));
  EXPECT_TRUE(DirectoryExists(D + "/a/b/c"));
  // A folder that is already there counts as success, so callers need not ask first.
  EXPECT_TRUE(ForceDirectories(D + "/a/b"));
  EXPECT_FALSE(ForceDirectories(D + "/f/sub")); // a file is in the way
  EXPECT_FALSE(ForceDirectories(""));

  // From here on "f" is gone, and "link", which pointed at it, dangles too.
  EXPECT_TRUE(RenameFile(D + "/f", D + "/g"));
  Touch(D + "/h");
  EXPECT_FALSE(RenameFile(D + "/g", D + "/h")); // never replaces
  EXPECT_TRUE(FileExists(D + "/g"));
  EXPECT_TRUE(DeleteFile(D + "/g"));
  EXPECT_FALSE(DeleteFile(D + "/g"));
  // "a" is a folder, and DeleteFile is for files only.
  EXPECT_FALSE(DeleteFile(D + "/a"));
}

TEST(Files, FileAgeIsTheLocalModificationTime)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Name = Tmp.path() + "/f";
  Touch(Name);
  TDateTime Age = 0;
  ASSERT_TRUE(FileAge(Name, Age));
  const QDateTime M = QFileInfo(Name).lastModified();
  uint16_t Y, Mo, Da, H, Mi, S, Ms;
  DecodeDateTime(Age, Y, Mo, Da, H, Mi, S, Ms);
  // A QDateTime built from a date and a time is in local time. Equality with M therefore needs Age
  // to hold local time, and to keep it to the millisecond through the encoding and decoding.
  EXPECT_EQ(QDateTime(QDate(Y, Mo, Da), QTime(H, Mi, S, Ms)), M);
  EXPECT_FALSE(FileAge(Tmp.path(), Age));
  EXPECT_FALSE(FileAge(Tmp.path() + "/none", Age));
}

TEST(Files, CommandLineCanBeReplacedForTests)
{
  // Until it is replaced, parameter 0 is the path of the running test program, which has to exist
  // as a file.
  EXPECT_FALSE(ParamStr(0).isEmpty());
  EXPECT_TRUE(FileExists(ParamStr(0)));
  SetCommandLine({"/opt/fathomix/fathomix", "/SHIP2.INI", "two words"});
  // The count leaves out the program's name: three strings give 2, and the valid indexes run from
  // 0 to 2. Indexes outside that range on either side give an empty string and raise nothing.
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(0), "/opt/fathomix/fathomix");
  EXPECT_EQ(ParamStr(1), "/SHIP2.INI");
  EXPECT_EQ(ParamStr(2), "two words");
  EXPECT_EQ(ParamStr(3), "");
  EXPECT_EQ(ParamStr(-1), "");
  // An empty list brings back the real command line, so the replacement does not leak into later
  // tests.
  SetCommandLine({});
  EXPECT_TRUE(FileExists(ParamStr(0)));
}

TEST(Files, WriteFileReplacingKeepsTheOldFileUntilTheNewOneIsWhole)
{
  QTemporaryDir Dir;
  const String Name = Dir.filePath(QStringLiteral("out.dat"));
  const auto Content = [&] {
    QFile F(Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<none>");
  };
  WriteFileReplacing(Name, [](TStream& S) { S.WriteBuffer("first", 5); });
  EXPECT_EQ(Content(), QByteArray("first"));
  // A writer that fails half-way: the old content stands, nothing is left
  // beside it.
  EXPECT_THROW(WriteFileReplacing(Name,
                                  [](TStream& S) {
                                    // Three bytes are already handed over when the exception is
                                    // thrown, so there is partial new content to get rid of. The
                                    // writer's own exception has to come through unchanged.
                                    S.WriteBuffer("sec", 3);
                                    throw EWriteError(QStringLiteral("gone"));
                                  }),
               EWriteError);
  EXPECT_EQ(Content(), QByteArray("first"));
  // Hidden files are listed as well, since a leftover with a leading dot would otherwise go
  // unnoticed.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.dat")});
  // Three bytes over five: writing over the old file without cutting it would leave "2ndst".
  WriteFileReplacing(Name, [](TStream& S) { S.WriteBuffer("2nd", 3); });
  EXPECT_EQ(Content(), QByteArray("2nd")) << "a shorter file leaves no tail of the old one";
  // The folder "no" is missing. The writer does nothing, so the exception can only come from
  // creating the file.
  EXPECT_THROW(WriteFileReplacing(Dir.filePath(QStringLiteral("no/out.dat")), [](TStream&) {}), EFCreateError);
}

namespace {

// Everything in Folder, hidden files too, joined by blanks.
std::string FolderEntries(const QString& Folder)
{
  // System is needed for pipes and dangling links, which QDir otherwise leaves out. Entries come
  // sorted by name, so callers can compare with a fixed string.
  return QDir(Folder)
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
      .join(QLatin1Char(' '))
      .toStdString();
}

// Content written a piece at a time; a failure raises, naming the file
// and errno's reason.
void SavePieceByPiece(const QString& Name, const QByteArray& Content)
{
  // When this function throws, F goes out of scope uncommitted, which drops the new content.
  TReplacingFile F;
  bool Ok = F.Open(Name);
  // For 200000 bytes this makes 48 pieces of 4096 and a last one of 3392. The first failure ends
  // the loop, so no later write can replace its errno. Empty content writes nothing and is still
  // committed.
  for (qsizetype At = 0; Ok && At < Content.size(); At += 4096)
    Ok = F.Write(Content.constData() + At, static_cast<size_t>(std::min<qsizetype>(4096, Content.size() - At)));
  // Commit is reached only if every piece was written, so partial content never takes the name.
  if (!Ok || !F.Commit())
    throw EWriteError(Name + QStringLiteral(": ") + SysErrorMessage(errno));
}

} // namespace

// The disk fills up part-way through a save (files may grow to a third of
// the save's size): each way of saving a whole file reports the failure,
// naming the file and the reason, and the old file keeps its bytes, with
// nothing left beside it; a file with a second name (a hard link), which
// is rewritten in place, too.
TEST(Files, SavesThatTheDiskCutsShortKeepTheOldFile)
{
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("saved.txt"));
  const QString Second = Dir.filePath(QStringLiteral("second.txt"));
  // Plain ASCII in CRLF lines, so that the string list, which gets it as text, has to produce the
  // same bytes as the writers that get it raw.
  QByteArray Content;
  for (int I = 0; Content.size() < 300000; ++I)
    Content += "line " + QByteArray::number(I) + "\r\n";
  const QByteArray Old = "the old file\r\n";
  struct TWriter {
    const char* What;
    std::function<void(const QString& Name)> Save;
  };
  const TWriter Writers[] = {
      {"string list",
       [&](const QString& N) {
         TStringList L;
         L.SetText(QString::fromLatin1(Content));
         L.SaveToFile(N, TTextEncoding::Ansi);
       }},
      {"memory stream",
       [&](const QString& N) {
         TMemoryStream M;
         M.WriteBuffer(Content.constData(), static_cast<int32_t>(Content.size()));
         M.SaveToFile(N);
       }},
      {"bytes", [&](const QString& N) { WriteFileReplacing(N, Content); }},
      {"stream writer",
       [&](const QString& N) {
         WriteFileReplacing(N, [&](TStream& S) { S.WriteBuffer(Content.constData(), int32_t(Content.size())); });
       }},
      {"piece by piece", [&](const QString& N) { SavePieceByPiece(N, Content); }},
  };
  // With a second name, putting a new file at Name would leave Second on the old content. This is
  // why the hard-linked round expects both names to change together, or neither.
  for (const bool HardLinked : {false, true}) {
    for (const TWriter& W : Writers) {
      SCOPED_TRACE(std::string(W.What) + (HardLinked ? ", hard-linked file" : ""));
      // Both names go first: link fails if Second exists, and every save must start from the old
      // bytes. The ASSERT inside returns from the lambda only.
      const auto Reset = [&] {
        QFile::remove(Name);
        QFile::remove(Second);
        WriteBytes(Name, Old);
        if (HardLinked) {
          ASSERT_EQ(::link(QFile::encodeName(Name).constData(), QFile::encodeName(Second).constData()), 0);
        }
      };
      Reset();
      // The save without a limit proves that this writer works at all, and its size gives the
      // limit for the cut save below.
      W.Save(Name);
      const QByteArray Whole = FileBytes(Name);
      ASSERT_EQ(Whole, Content);
      if (HardLinked) {
        EXPECT_EQ(FileBytes(Second), Content) << "rewritten in place";
      }

      Reset();
      const TLimitedSave R = RunWithFileSizeLimit(Whole.size() / 3, [&] { W.Save(Name); });
      ASSERT_TRUE(R.Ended) << "the save hung or died";
      EXPECT_TRUE(R.Raised) << "a cut save reported as saved";
      EXPECT_NE(R.Message.find(Name.toStdString()), std::string::npos) << R.Message;
      // EFBIG is the error a write gets when the file would grow past the process's file size
      // limit.
      EXPECT_NE(R.Message.find(std::strerror(EFBIG)), std::string::npos) << R.Message;
      // In the hard-linked round this is the harder promise, because that file is rewritten in
      // place and yet has to end with its old bytes.
      EXPECT_EQ(FileBytes(Name), Old);
      if (HardLinked) {
        EXPECT_EQ(FileBytes(Second), Old);
      }
      // The exact listing also rules out leftover temporary files and safety copies.
      EXPECT_EQ(FolderEntries(Dir.path()), HardLinked ? "saved.txt second.txt" : "saved.txt");
    }
  }
}

// Written a piece at a time, anywhere in it, the new content is nowhere to
// be seen until committed: then it stands at the name whole, in the old
// file's mode, behind the same symbolic link. Dropped, it leaves the old
// file and nothing else.
TEST(Files, AFileWrittenPieceByPieceTakesItsPlaceOnlyWhenCommitted)
{
  QTemporaryDir Dir;
  const QString Real = Dir.filePath(QStringLiteral("real.dat"));
  const QString Link = Dir.filePath(QStringLiteral("link.dat"));
  const QString Fresh = Dir.filePath(QStringLiteral("fresh.dat"));
  WriteBytes(Real, "old content");
  ASSERT_EQ(::chmod(QFile::encodeName(Real).constData(), 0640), 0);
  // The target is relative, so it is looked up in the link's own folder.
  ASSERT_EQ(::symlink("real.dat", QFile::encodeName(Link).constData()), 0);

  // The dropped round goes first because it leaves Real unchanged; after a commit the "old
  // content" checks would no longer hold.
  for (const bool Dropped : {true, false}) {
    SCOPED_TRACE(Dropped ? "dropped" : "committed");
    TReplacingFile F;
    ASSERT_TRUE(F.Open(Link));
    EXPECT_FALSE(F.Special());
    ASSERT_TRUE(F.Write("header..", 8));
    ASSERT_TRUE(F.Write("body", 4));
    // "header.." and "body" make 12 bytes. Writing "!!" at 6 replaces the two dots and moves
    // nothing, giving "header!!body", and Resize to 14 adds two zero bytes.
    ASSERT_TRUE(F.WriteAt(6, "!!", 2));
    ASSERT_TRUE(F.Resize(14));
    EXPECT_EQ(FileBytes(Real), QByteArray("old content"));
    if (Dropped) {
      F.Discard();
      EXPECT_FALSE(F.IsOpen());
      EXPECT_EQ(FileBytes(Real), QByteArray("old content"));
    } else {
      ASSERT_TRUE(F.Commit());
      EXPECT_FALSE(F.IsOpen());
      // The length is spelled out because a plain literal would end at the first zero byte.
      EXPECT_EQ(FileBytes(Real), QByteArray("header!!body\0\0", 14));
    }
    // F is still in scope, so Discard and Commit themselves must have cleaned up, not the
    // destructor.
    EXPECT_EQ(FolderEntries(Dir.path()), "link.dat real.dat");
  }
  EXPECT_TRUE(QFileInfo(Link).isSymLink());
  struct stat St {};
  ASSERT_EQ(::stat(QFile::encodeName(Real).constData(), &St), 0);
  // The mask strips the file type bits. Under the common umask 022 a new file would get 0644, so
  // 0640 shows that the old mode was carried over.
  EXPECT_EQ(St.st_mode & 07777, 0640u);

  // A new name: nothing there until the commit; gone again when dropped
  // with the writer.
  {
    // This block ends with neither Commit nor Discard, which leaves the cleaning up to the
    // destructor.
    TReplacingFile F;
    ASSERT_TRUE(F.Open(Fresh));
    ASSERT_TRUE(F.Write("new", 3));
    EXPECT_FALSE(QFile::exists(Fresh));
  }
  EXPECT_EQ(FolderEntries(Dir.path()), "link.dat real.dat");
  TReplacingFile F;
  ASSERT_TRUE(F.Open(Fresh));
  ASSERT_TRUE(F.Write("new", 3));
  ASSERT_TRUE(F.Commit());
  EXPECT_EQ(FileBytes(Fresh), QByteArray("new"));
  EXPECT_FALSE(F.Commit()) << "committed twice";
}

// Saving into what is no regular file, and into places that take no file:
// a pipe that no process reads is refused at once, one with a reader gets
// the whole content, a device is written as it is (a full one fails with
// its reason), and every failure names the file and the reason.
TEST(Files, SavesIntoDevicesPipesAndPlacesThatTakeNoFileTellTheNameAndTheReason)
{
  QTemporaryDir Dir;
  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  // More than a Linux pipe holds by default (65536 bytes), so the save into the pipe can finish
  // only while the reader is draining it.
  const QByteArray Content(200000, 'c');
  struct TTarget {
    QString Name;
    TPipeReader Reader;
    int Errno; // 0: saved
  };
  // ENXIO is what a non-blocking open for writing gets from a pipe without a reader; a blocking
  // open would wait for one.
  const TTarget Targets[] = {
      {Fifo, TPipeReader::None, ENXIO},
      {Fifo, TPipeReader::ReadsAll, 0},
      {QStringLiteral("/dev/null"), TPipeReader::None, 0},
      {QStringLiteral("/dev/full"), TPipeReader::None, ENOSPC},
      {Dir.path(), TPipeReader::None, EISDIR},
      {Dir.filePath(QStringLiteral("no/file.dat")), TPipeReader::None, ENOENT},
  };
  struct TWay {
    const char* What;
    std::function<void(const QString& Name)> Save;
    const char* Message; // with the name and the reason
  };
  const TWay Ways[] = {
      {"whole", [&](const QString& N) { WriteFileReplacing(N, Content); }, "Cannot create file \"%1\". %2"},
      {"piece by piece", [&](const QString& N) { SavePieceByPiece(N, Content); }, "%1: %2"},
  };
  for (const TWay& W : Ways) {
    for (const TTarget& T : Targets) {
      SCOPED_TRACE(std::string(W.What) + " into " + T.Name.toStdString() +
                   (T.Reader == TPipeReader::None ? "" : ", read"));
      const TBoundedSave R = RunBoundedSave(T.Name, T.Reader, [&] { W.Save(T.Name); });
      EXPECT_FALSE(R.Rescued) << "the save hung";
      // Stays empty when nothing was raised, which is what the rows with Errno 0 expect.
      String Raised;
      try {
        // The exception comes back as a pointer and is thrown again here to get at its message.
        // One that is no Exception passes the catch and fails the test.
        if (R.Raised)
          std::rethrow_exception(R.Raised);
      } catch (const Exception& E) {
        Raised = E.Message();
      }
      EXPECT_EQ(Raised.toStdString(),
                T.Errno == 0 ? std::string()
                             : QString::fromLatin1(W.Message).arg(T.Name, SysErrorMessage(T.Errno)).toStdString());
      if (T.Reader == TPipeReader::ReadsAll) {
        EXPECT_EQ(R.Received, Content);
      }
    }
  }
  // A device or a pipe is written from its start to its end only.
  TReplacingFile F;
  ASSERT_TRUE(F.Open(QStringLiteral("/dev/null")));
  EXPECT_TRUE(F.Special());
  EXPECT_FALSE(F.WriteAt(0, "x", 1));
  EXPECT_EQ(errno, ESPIPE);
  EXPECT_FALSE(F.Resize(0));
  // The refused WriteAt and Resize must not spoil the writer: plain writing and the commit still
  // work.
  EXPECT_TRUE(F.Write("x", 1));
  EXPECT_TRUE(F.Commit());
}

// Asked before the content exists: what ReplaceFileContent would refuse,
// and nothing is made or changed by asking.
TEST(Files, CanReplaceFileAsksWithoutTouching)
{
  QTemporaryDir Dir;
  const String Old = Dir.filePath(QStringLiteral("old.dat"));
  ASSERT_TRUE(ReplaceFileContent(Old, QByteArray("kept")));
  const struct {
    String Name;
    bool Can;
    int Errno;
  } Cases[] = {{Old, true, 0},
               {Dir.filePath(QStringLiteral("new.dat")), true, 0},
               {Dir.filePath(QStringLiteral("no/new.dat")), false, ENOENT},
               {Dir.path(), false, EISDIR},
               {String(), false, ENOENT}};
  for (const auto& C : Cases) {
    // Cleared for each row, so that a value left by an earlier one cannot pass for this row's
    // reason.
    errno = 0;
    EXPECT_EQ(CanReplaceFile(C.Name), C.Can) << C.Name.toStdString();
    if (!C.Can) {
      EXPECT_EQ(errno, C.Errno) << C.Name.toStdString();
    }
  }
  // "new.dat" was answered with yes but must not have been created, and the old file must still
  // hold its bytes.
  QFile F(Old);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), QByteArray("kept"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.dat")});
}

TEST(Files, ReadRegularFileRefusesWhatIsNoFileAndWhatIsTooLarge)
{
  QTemporaryDir Dir;
  const QString Small = Dir.filePath(QStringLiteral("small.txt"));
  const QString Link = Dir.filePath(QStringLiteral("link.txt"));
  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  Touch(Small, QByteArray("0123456789"));
  ASSERT_TRUE(QFile::link(Small, Link));
  TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  struct Case {
    const char* Name;
    QString File;
    int64_t Max;
    const char* Content; // nullptr: refused
    const char* Reason;
  };
  // Max is inclusive: ten bytes pass with 10 and are refused with 9. An ordinary open of the FIFO
  // would wait for a writer, and reading /dev/zero would never reach an end.
  const Case Cases[] = {
      {"a regular file", Small, 10, "0123456789", ""},
      {"through a link", Link, 100, "0123456789", ""},
      {"one byte too many", Small, 9, nullptr, "File too large"},
      {"a FIFO without writer", Fifo, 100, nullptr, "Not a regular file"},
      {"an endless device", QStringLiteral("/dev/zero"), 100, nullptr, "Not a regular file"},
      {"a folder", Dir.path(), 100, nullptr, "Is a directory"},
      {"missing", Dir.filePath(QStringLiteral("none")), 100, nullptr, "No such file"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Start = std::chrono::steady_clock::now();
    try {
      const QByteArray Got = ReadRegularFile(C.File, C.Max);
      // Has to be fatal: the next line would otherwise build a string from a null pointer.
      ASSERT_NE(C.Content, nullptr) << "read " << Got.size() << " bytes";
      EXPECT_EQ(Got.toStdString(), C.Content);
    } catch (const Exception& E) {
      EXPECT_EQ(C.Content, nullptr) << E.Message().toStdString();
      EXPECT_TRUE(E.Message().contains(QString::fromLatin1(C.Reason))) << E.Message().toStdString();
      EXPECT_TRUE(E.Message().contains(C.File)) << E.Message().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
  // The kernel's reports have no size and still have content.
  EXPECT_TRUE(ReadRegularFile(QStringLiteral("/proc/self/status"), 1 << 20).contains("Pid:"));
}

TEST(Files, ReadRegularFileRefusesWhatIsNoRegularFileWithoutWaiting)
{
  QTemporaryDir Dir;
  const QString Plain = Dir.filePath(QStringLiteral("plain.bin"));
  // The length keeps the zero byte and what follows it; without it the content would end after
  // "abc".
  Touch(Plain, QByteArray("abc\0def", 7));
  const QString Link = Dir.filePath(QStringLiteral("link.bin"));
  ASSERT_EQ(::symlink(QFile::encodeName(Plain).constData(), QFile::encodeName(Link).constData()), 0);
  EXPECT_EQ(ReadRegularFile(Plain, 7), QByteArray("abc\0def", 7));
  EXPECT_EQ(ReadRegularFile(Link, 100), QByteArray("abc\0def", 7)) << "a link is followed";
  Touch(Dir.filePath(QStringLiteral("empty")), QByteArray());
  // An empty file fits a limit of zero.
  EXPECT_EQ(ReadRegularFile(Dir.filePath(QStringLiteral("empty")), 0), QByteArray());

  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  struct Case {
    QString Name;
    int64_t MaxSize;
    const char* Reason;
  } Cases[] = {
      {Fifo, 100, "Not a regular file"},
      {QStringLiteral("/dev/zero"), 100, "Not a regular file"},
      {QStringLiteral("/dev/null"), 100, "Not a regular file"},
      {Dir.path(), 100, "Is a directory"},
      {Dir.filePath(QStringLiteral("missing")), 100, "No such file or directory"},
      {QString(), 100, "No such file or directory"},
      {Plain, 6, "File too large"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name.toStdString());
    try {
      ReadRegularFile(C.Name, C.MaxSize);
      // Reached only if the read raised nothing. An exception other than EFOpenError passes the
      // catch and fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const EFOpenError& E) {
      // Both values go into one arg call, so a percent sign in the name is not taken for a
      // placeholder.
      EXPECT_EQ(E.Message(), QStringLiteral("Cannot open file \"%1\". %2").arg(C.Name, QLatin1String(C.Reason)));
    }
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

// A pipe that takes nothing more: a reader that stopped reading ends the
// write after the stall bound (not never), and a reader that has gone ends
// it with EPIPE, the process living on (its signal taken away, not left
// pending). Each write is freed after a generous while should it hang.
TEST(Files, WritingIntoAPipeThatTakesNothingEndsWithTheReason)
{
  // One MiB is far more than a pipe holds by default, so the write fills the pipe and then has to
  // wait for a reader.
  const QByteArray Content(1024 * 1024, 'x');
  struct Case {
    const char* What;
    bool ReaderGone;
    int Errno;
  };
  const Case Cases[] = {
      {"reader that stopped reading", false, ETIMEDOUT},
      {"reader gone", true, EPIPE},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    int Ends[2];
    // Non-blocking ends make a full pipe return an error instead of holding the writing thread in
    // the kernel, so a stall can be noticed.
    ASSERT_EQ(::pipe2(Ends, O_CLOEXEC | O_NONBLOCK), 0);
    if (C.ReaderGone) {
      ::close(Ends[0]);
      // Marks the end as closed. A second close could hit an unrelated descriptor that was given
      // the same number.
      Ends[0] = -1;
    }
    // The write runs in a thread of its own so that this one can time it.
    auto Writing = std::async(std::launch::async, [&] {
      const bool Ok = WriteSpecialFileBytes(Ends[1], Content.constData(), static_cast<size_t>(Content.size()), 100);
      // errno belongs to the thread, so it is copied here, and before sigpending can change it.
      const int Why = errno;
      // Left pending where it is held back would strike whoever lets it on.
      sigset_t Pending;
      // A SIGPIPE from a write goes to the thread that wrote, so the question has to be asked in
      // this thread.
      EXPECT_EQ(::sigpending(&Pending), 0);
      EXPECT_EQ(sigismember(&Pending, SIGPIPE), 0);
      return std::make_pair(Ok, Why);
    });
    const bool Hung = Writing.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
    // Closing the last read end makes a stuck write fail with EPIPE. Without it the get below
    // would wait for ever.
    if (Hung && Ends[0] >= 0) {
      ::close(Ends[0]);
      Ends[0] = -1;
    }
    // Waits for the thread to end, so the write end is no longer in use when it is closed below.
    const auto [Ok, Why] = Writing.get();
    EXPECT_FALSE(Hung);
    EXPECT_FALSE(Ok);
    EXPECT_EQ(Why, C.Errno) << std::strerror(Why);
    if (Ends[0] >= 0)
      ::close(Ends[0]);
    ::close(Ends[1]);
  }
}
