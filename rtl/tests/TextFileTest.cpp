/*
 * Runs the Pascal-style text file routines on real files, pipes and devices, and checks both the
 * raw bytes left on disk and the lines read back. A file goes through AssignFile, then Reset,
 * Rewrite or Append, then reading or writing, then CloseFile, and several tests break that order
 * on purpose. Failures arrive as an EInOutError, which CodeOf turns into a number, or through
 * IOResult once checks are switched off. Written text is buffered, so tests flush or close before
 * they look at the disk or expect a write error.
 */
#include "rtl/tests/FileFixture.h"
#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives 0 when F raises nothing, and Message is then left as it was. Exceptions of other types
// pass through and fail the test.
int32_t CodeOf(const std::function<void()>& F, QString* Message = nullptr)
{
  try {
    F();
  } catch (const EInOutError& E) {
    if (Message)
      *Message = E.Message();
    return E.ErrorCode;
  }
  return 0;
}

// Asks Eof before each Readln, so an empty file gives no lines, while "a" and "a\r\n" both give
// exactly one.
QStringList ReadAll(const QString& Name)
{
  TextFile F;
  AssignFile(F, Name);
  Reset(F);
  QStringList Lines;
  while (!Eof(F)) {
    String S;
    Readln(F, S);
    Lines << S;
  }
  CloseFile(F);
  return Lines;
}

} // namespace

TEST(TextFile, WriteAppendAndReadBack)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Name = Tmp.path() + "/run.btd";
  TextFile F;
  AssignFile(F, Name);
  Rewrite(F);
  Write(F, "Date\tTime");
  Writeln(F, QString::fromUtf8("\t€"));
  // The file is still open, so without the flush the text could still be in the buffer when the
  // bytes are compared.
  Flush(F);
  // The euro sign is stored as the single byte 0x80, its Windows-1252 code, and Writeln ends the
  // line with CR LF.
  EXPECT_EQ(FileBytes(Name), QByteArray("Date\tTime\t\x80\r\n"));
  Append(F); // reopening an open file closes it first
  Writeln(F, "1\t2\t");
  Writeln(F);
  CloseFile(F);
  EXPECT_EQ(FileBytes(Name), QByteArray("Date\tTime\t\x80\r\n1\t2\t\r\n\r\n"));
  EXPECT_EQ(ReadAll(Name), QStringList({QString::fromUtf8("Date\tTime\t€"), "1\t2\t", ""}));
  // The assigned name outlives CloseFile, so no new AssignFile is needed. Rewrite empties the
  // existing file.
  Rewrite(F);
  CloseFile(F);
  EXPECT_EQ(FileBytes(Name), QByteArray());
}

TEST(TextFile, ReadlnAcceptsEveryLineEnd)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  struct Case {
    QByteArray Data;
    QStringList Lines;
  };
  // LF followed by CR counts as two line ends, so "a\n\rb" has an empty line in the middle. A zero
  // byte is an ordinary character and does not end the line.
  const Case Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {QByteArray("x\0y\n", 4), {QString::fromLatin1("x\0y", 3)}},
  };
  for (const Case& C : Cases) {
    const QString Name = Tmp.path() + "/in.txt";
    WriteBytes(Name, C.Data);
    EXPECT_EQ(ReadAll(Name), C.Lines) << C.Data.toStdString();
  }
}

TEST(TextFile, LineEndsAcrossTheReadAheadAndOverlongLines)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Name = Tmp.path() + "/long.txt";
  // A CR LF split over two read-ahead blocks is still one line end, and a
  // line beyond the limit is cut without swallowing the next one.
  const QByteArray First(64 * 1024 - 1, 'a');
  const QByteArray Huge(MaxTextLineBytes + 10, 'b');
  // The 65,535 bytes of First put the CR on the last byte of the first 64 KiB and the LF on the
  // first byte of the next.
  WriteBytes(Name, First + "\r\nsecond\r\n" + Huge + "\nlast");
  TextFile F;
  AssignFile(F, Name);
  Reset(F);
  String S;
  Readln(F, S);
  EXPECT_EQ(S.size(), First.size());
  Readln(F, S);
  EXPECT_EQ(S, "second");
  Readln(F, S);
  EXPECT_EQ(S.size(), MaxTextLineBytes);
  // The ten bytes beyond the limit are dropped up to the line end, so this read starts at "last"
  // and not at leftover "b"s.
  Readln(F, S);
  EXPECT_EQ(S, "last");
  EXPECT_TRUE(Eof(F));
  Readln(F, S); // at the end: an empty line, no error
  EXPECT_EQ(S, "");
  CloseFile(F);
}

TEST(TextFile, ErrorsCarryPascalCodesAndMessages)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Dir = Tmp.path();
  WriteBytes(Dir + "/exists.txt", "x\r\n");
  // Each file is put into one state before the table runs: never assigned, open for reading, open
  // for writing, or assigned but not open. The calls below then each meet exactly one error.
  TextFile Unassigned;
  TextFile In;
  AssignFile(In, Dir + "/exists.txt");
  Reset(In);
  TextFile Out;
  AssignFile(Out, Dir + "/out.txt");
  Rewrite(Out);
  TextFile Closed;
  AssignFile(Closed, Dir + "/exists.txt");
  TextFile Missing;
  AssignFile(Missing, Dir + "/missing.txt");
  TextFile NoDir;
  AssignFile(NoDir, Dir + "/nodir/file.txt");
  TextFile Folder;
  AssignFile(Folder, Dir);
  // Opening a FIFO for reading normally waits until a writer appears, so Reset has to refuse it
  // rather than block.
  const TFifo Pipe(Dir + "/fifo");
  ASSERT_TRUE(Pipe.Made);
  TextFile Fifo;
  AssignFile(Fifo, Dir + "/fifo");
  TextFile Device;
  AssignFile(Device, "/dev/zero");
  String S;

  struct Case {
    const char* What;
    std::function<void()> Call;
    int32_t Code;
    QString Message;
  };
  // A missing file in an existing folder is code 2, a missing folder on the way is code 3. Codes
  // 102 to 105 concern the state of the file variable and not the disk.
  const Case Cases[] = {
      {"append missing", [&] { Append(Missing); }, 2, "File not found"},
      {"reset missing", [&] { Reset(Missing); }, 2, "File not found"},
      {"append in missing folder", [&] { Append(NoDir); }, 3, "Invalid filename"},
      {"rewrite in missing folder", [&] { Rewrite(NoDir); }, 3, "Invalid filename"},
      {"rewrite a folder", [&] { Rewrite(Folder); }, 5, "File access denied"},
      {"reset a folder", [&] { Reset(Folder); }, 5, "File access denied"},
      {"reset a FIFO without writer", [&] { Reset(Fifo); }, 5, "File access denied"},
      {"reset an endless device", [&] { Reset(Device); }, 5, "File access denied"},
      {"reset unassigned", [&] { Reset(Unassigned); }, 102, "File not assigned"},
      {"read closed", [&] { Readln(Closed, S); }, 103, "File not open"},
      {"close closed", [&] { CloseFile(Closed); }, 103, "File not open"},
      {"eof closed", [&] { (void)Eof(Closed); }, 103, "File not open"},
      {"read output", [&] { Readln(Out, S); }, 104, "File not open for input"},
      {"eof output", [&] { (void)Eof(Out); }, 104, "File not open for input"},
      {"write input", [&] { Writeln(In, "x"); }, 105, "File not open for output"},
  };
  for (const Case& C : Cases) {
    QString Message;
    EXPECT_EQ(CodeOf(C.Call, &Message), C.Code) << C.What;
    EXPECT_EQ(Message, C.Message) << C.What;
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
  EXPECT_FALSE(QFile::exists(Dir + "/missing.txt")); // Append never creates
  // A code without a text of its own falls back to its number.
  EXPECT_EQ(InOutErrorMessage(29), "I/O error 29");
  // Both are still open here: a call in the wrong direction does not close the file, or these
  // would raise 103.
  CloseFile(In);
  CloseFile(Out);
}

TEST(TextFile, EofOnEmptyFile)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Name = Tmp.path() + "/empty.txt";
  WriteBytes(Name, QByteArray());
  TextFile F;
  AssignFile(F, Name);
  Reset(F);
  EXPECT_TRUE(Eof(F));
  CloseFile(F);
}

TEST(TextFile, FullDiskRaisesDiskFull)
{
  TextFile F;
  // On Linux this device opens normally and fails every write with "no space left", so errors show
  // only when the buffer is written out.
  AssignFile(F, "/dev/full");
  Rewrite(F);
  Writeln(F, "sample");
  EXPECT_EQ(CodeOf([&] { Flush(F); }), 101);
  // A long write fills the buffer and fails on the spot.
  EXPECT_EQ(CodeOf([&] { Writeln(F, QString(8192, 'x')); }), 101);
  // A short line is accepted into the buffer even after the failures, which leaves CloseFile
  // something to write and fail on.
  Writeln(F, "tail");
  QString Message;
  EXPECT_EQ(CodeOf([&] { CloseFile(F); }, &Message), 101);
  EXPECT_EQ(Message, "Disk full");
  // CloseFile closes the file even when its last write raises.
  EXPECT_FALSE(F.IsOpen());
}

TEST(TextFile, WritingToARemovedFileIsNoSuccess)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Dir = Tmp.path() + "/day";
  ASSERT_TRUE(QDir().mkpath(Dir));
  TextFile F;
  AssignFile(F, Dir + "/run.btd");
  Rewrite(F);
  Writeln(F, "header");
  Flush(F);
  ASSERT_TRUE(QDir(Dir).removeRecursively());
  // On Linux an open file can still be written after its name is gone, so the system reports no
  // error by itself. Flush must notice the loss and raise 3, or the samples would vanish silently.
  Writeln(F, "sample");
  EXPECT_EQ(CodeOf([&] { Flush(F); }), 3);
  EXPECT_EQ(CodeOf([&] { Append(F); }), 3);
}

TEST(TextFile, FlushedLinesSurviveAKilledProcess)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Name = Tmp.path() + "/killed.btd";
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    TextFile F;
    AssignFile(F, Name);
    Rewrite(F);
    Writeln(F, "flushed");
    Flush(F);
    // SIGKILL runs no destructors or exit handlers, so this line is lost with the buffer, and only
    // what Flush handed to the system remains.
    Writeln(F, "buffered only");
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFSIGNALED(Status));
  EXPECT_EQ(FileBytes(Name), QByteArray("flushed\r\n"));
}

TEST(TextFile, UncheckedModeReportsThroughIOResult)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  // IOResult takes no file, so a code left over from earlier would be mistaken for this test's
  // own.
  EXPECT_EQ(IOResult(), 0);
  TextFile F;
  AssignFile(F, Tmp.path() + "/missing.txt");
  SetIOChecks(F, false);
  Reset(F);
  EXPECT_EQ(IOResult(), 2);
  EXPECT_EQ(IOResult(), 0); // cleared by reading it

  TextFile G;
  AssignFile(G, Tmp.path() + "/missing.txt");
  // This switch names no file and still covers G: the failed Append raises nothing and leaves 2
  // for IOResult.
  SetIOChecks(false);
  Append(G);
  SetIOChecks(true);
  EXPECT_EQ(IOResult(), 2);
  EXPECT_EQ(CodeOf([&] { Append(G); }), 2); // checks on again
  SetIOChecks(F, true);
  EXPECT_EQ(CodeOf([&] { Reset(F); }), 2);
  EXPECT_EQ(IOResult(), 0); // a raised error is not left behind
}

// A text file written into a pipe (FIFO): one that no process reads fails
// at once (device not ready) instead of waiting for a reader, and one with
// a reader gets every line, more than the pipe holds at a time. Each run is
// bounded: one that hangs is freed and fails.
TEST(TextFile, WritingIntoAPipeNeedsAReaderAndNeverWaitsForOne)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Fifo = Tmp.path() + "/fifo";
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  // The 20,000 lines come to 268,890 bytes, well above the 64 KiB a Linux pipe holds by default,
  // so the writer must cope with a full pipe.
  QByteArray Want;
  for (int I = 0; I < 20000; ++I)
    Want += "sample " + QByteArray::number(I) + "\r\n";
  struct Case {
    const char* What;
    void (*Open)(TextFile&);
    TPipeReader Reader;
    int32_t Code;
  };
  const Case Cases[] = {
      {"rewrite without reader", Rewrite, TPipeReader::None, 21},
      {"append without reader", Append, TPipeReader::None, 21},
      {"rewrite with a reader", Rewrite, TPipeReader::ReadsAll, 0},
      {"append with a reader", Append, TPipeReader::ReadsAll, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // Starts at -1 so that a run that never finishes cannot pass for the success code 0.
    int32_t Code = -1;
    const TBoundedSave R = RunBoundedSave(Fifo, C.Reader, [&] {
      Code = CodeOf([&] {
        TextFile F;
        AssignFile(F, Fifo);
        C.Open(F);
        for (int I = 0; I < 20000; ++I)
          Writeln(F, "sample " + QString::number(I));
        CloseFile(F);
      });
    });
    EXPECT_FALSE(R.Rescued) << "the write hung";
    EXPECT_EQ(Code, C.Code);
    EXPECT_EQ(R.Received, C.Code == 0 ? Want : QByteArray());
  }
}
