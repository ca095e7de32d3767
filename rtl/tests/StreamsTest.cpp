#include "rtl/tests/FileFixture.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <sys/stat.h>

TEST(MemoryStream, ReadsStopAtTheEnd)
{
  TBytesStream S(QByteArray("abcdef"));
  char Buf[16] = {};
  struct Step {
    int64_t Seek;
    TSeekOrigin Origin;
    int32_t Ask;
    int32_t Got;
    const char* Data;
  };
  const Step Steps[] = {
      {0, soFromBeginning, 4, 4, "abcd"}, {0, soFromCurrent, 4, 2, "ef"},  {0, soFromCurrent, 4, 0, ""},
      {-3, soFromEnd, 10, 3, "def"},      {10, soFromBeginning, 1, 0, ""}, // beyond the end
      {-1, soFromBeginning, 1, 0, ""},                                     // before the start
      {1, soFromBeginning, -5, 0, ""},
  };
  for (const Step& St : Steps) {
    S.Seek(St.Seek, St.Origin);
    std::memset(Buf, 0, sizeof(Buf));
    EXPECT_EQ(S.Read(Buf, St.Ask), St.Got) << St.Seek << "/" << St.Ask;
    EXPECT_STREQ(Buf, St.Data);
  }
  S.SetPosition(5);
  EXPECT_THROW(S.ReadBuffer(Buf, 2), EReadError);
  S.SetPosition(0);
  EXPECT_THROW(S.ReadBuffer(Buf, -1), EReadError);
  try {
    S.ReadBuffer(Buf, 100);
    FAIL() << "no error";
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "Stream read error");
  }
}

TEST(MemoryStream, WritingGrowsAndFillsGapsWithZeros)
{
  TMemoryStream S;
  S.WriteBuffer("ab", 2);
  EXPECT_EQ(S.Size(), 2);
  S.SetPosition(5);
  S.WriteBuffer("z", 1);
  EXPECT_EQ(S.Size(), 6);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(S.Memory()), 6), QByteArray("ab\0\0\0z", 6));
  S.SetPosition(1);
  S.WriteBuffer("XY", 2);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(S.Memory()), 6), QByteArray("aXY\0\0z", 6));
  EXPECT_EQ(S.Position(), 3);

  S.SetSize(2);
  EXPECT_EQ(S.Position(), 2); // clipped to the new end
  S.SetSize(4);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(S.Memory()), 4), QByteArray("aX\0\0", 4));

  // A write that would need more than a stream can address moves nothing.
  EXPECT_EQ(S.Seek(MaxMemoryStreamSize, soFromBeginning), MaxMemoryStreamSize);
  EXPECT_EQ(S.Write("q", 1), 0);
  EXPECT_THROW(S.WriteBuffer("q", 1), EWriteError);
  EXPECT_EQ(S.Size(), 4);
  EXPECT_EQ(S.Seek(1, soFromCurrent), -1);
  EXPECT_THROW(S.SetSize(MaxMemoryStreamSize + 1), EOutOfMemory);
  EXPECT_EQ(S.Size(), 4);
  S.SetPosition(-2);
  EXPECT_EQ(S.Write("q", 1), 0);

  S.Clear();
  EXPECT_EQ(S.Size(), 0);
  EXPECT_EQ(S.Position(), 0);
}

TEST(MemoryStream, CopyFromAndLoadFromStream)
{
  TBytesStream Src(QByteArray("0123456789"));
  TMemoryStream Dst;
  Src.SetPosition(2);
  EXPECT_EQ(Dst.CopyFrom(Src, 3), 3);
  EXPECT_EQ(Src.Position(), 5);
  EXPECT_EQ(Dst.CopyFrom(Src, 0), 10); // 0: everything, from the start
  TBytesStream Check;
  Check.LoadFromStream(Dst);
  EXPECT_EQ(Check.Bytes(), QByteArray("2340123456789"));
  Src.SetPosition(8);
  EXPECT_THROW(Dst.CopyFrom(Src, 5), EReadError);

  TStringStream Text(QString::fromUtf8("€uro"));
  EXPECT_EQ(Text.Size(), 4);
  EXPECT_EQ(Text.DataString(), QString::fromUtf8("€uro"));
}

TEST(FileStream, ModesAndErrors)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Name = Tmp.path() + "/data.bin";
  {
    TFileStream F(Name, fmCreate);
    F.WriteBuffer("hello world", 11);
    EXPECT_EQ(F.Size(), 11);
    F.SetSize(5);
    EXPECT_EQ(F.Position(), 5);
    F.SetPosition(0);
    char Buf[8] = {};
    EXPECT_EQ(F.Read(Buf, 8), 5); // fmCreate also reads
    EXPECT_STREQ(Buf, "hello");
  }
  EXPECT_EQ(FileBytes(Name), "hello");
  {
    TFileStream F(Name, fmOpenReadWrite | fmShareDenyNone);
    F.Seek(0, soFromEnd);
    F.WriteBuffer("!", 1);
  }
  EXPECT_EQ(FileBytes(Name), "hello!");
  {
    TFileStream F(Name, fmOpenRead);
    char Buf[8];
    EXPECT_THROW(F.WriteBuffer("x", 1), EWriteError);
    F.SetPosition(4);
    EXPECT_THROW(F.ReadBuffer(Buf, 3), EReadError);
  }
  TMemoryStream M;
  M.LoadFromFile(Name);
  EXPECT_EQ(M.Size(), 6);
  M.SaveToFile(Name + ".copy");
  EXPECT_EQ(FileBytes(Name + ".copy"), "hello!");

  struct Case {
    QString Name;
    uint16_t Mode;
    QString Message;
  };
  const Case Cases[] = {
      {Tmp.path() + "/missing", fmOpenRead,
       "Cannot open file \"" + Tmp.path() + "/missing\". No such file or directory"},
      {Tmp.path() + "/no/dir", fmCreate, "Cannot create file \"" + Tmp.path() + "/no/dir\". No such file or directory"},
      {Tmp.path(), fmOpenRead, "Cannot open file \"" + Tmp.path() + "\". Is a directory"},
  };
  for (const Case& C : Cases) {
    try {
      TFileStream F(C.Name, C.Mode);
      ADD_FAILURE() << "opened " << C.Name.toStdString();
    } catch (const EFCreateError& E) {
      EXPECT_EQ(C.Mode, fmCreate);
      EXPECT_EQ(QString::fromUtf8(E.what()), C.Message);
    } catch (const EFOpenError& E) {
      EXPECT_NE(C.Mode, fmCreate);
      EXPECT_EQ(QString::fromUtf8(E.what()), C.Message);
    }
  }
}

// A memory stream or a string list filled from a named file: a FIFO without
// a writer, an endless device and a file past the bound are refused at
// once, naming the file, and what was loaded before stays.
TEST(WholeFileLoads, OnlyARegularFileOfBoundedSizeIsRead)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Fifo = Tmp.path() + "/fifo";
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const QString Huge = Tmp.path() + "/huge";
  MakeSparseFile(Huge, MaxMemoryStreamSize + 1);
  const QString Plain = Tmp.path() + "/plain.txt";
  WriteBytes(Plain, "new\r\n");
  struct Loader {
    const char* What;
    // Loads Name into something that holds "keep"; what it holds after.
    std::function<QByteArray(const QString& Name)> Load;
  };
  const Loader Loaders[] = {
      {"memory stream",
       [](const QString& Name) {
         TBytesStream M(QByteArray("keep"));
         try {
           M.LoadFromFile(Name);
         } catch (const EFOpenError& E) {
           EXPECT_TRUE(E.Message().contains(Name)) << E.Message().toStdString();
         }
         return QByteArray(reinterpret_cast<const char*>(M.Memory()), static_cast<qsizetype>(M.Size()));
       }},
      {"string list",
       [](const QString& Name) {
         TStringList L;
         L.Add("keep");
         try {
           L.LoadFromFile(Name);
         } catch (const EFOpenError& E) {
           EXPECT_TRUE(E.Message().contains(Name)) << E.Message().toStdString();
         }
         return L.Text().toLatin1();
       }},
  };
  const QString Refused[] = {Fifo, "/dev/zero", Huge, Tmp.path() + "/missing"};
  for (const Loader& L : Loaders) {
    for (const QString& Name : Refused) {
      SCOPED_TRACE(std::string(L.What) + " from " + Name.toStdString());
      const auto Start = std::chrono::steady_clock::now();
      EXPECT_TRUE(L.Load(Name).startsWith("keep"));
      EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
    }
    EXPECT_TRUE(L.Load(Plain).startsWith("new")) << L.What;
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

TEST(FileStream, FullDiskIsAWriteError)
{
  TFileStream F("/dev/full", fmOpenWrite);
  EXPECT_THROW(F.WriteBuffer("x", 1), EWriteError);
}

namespace {

// "<class>: <message>" of what a save raised, "" when it raised nothing.
std::string RaisedText(const std::exception_ptr& Raised)
{
  if (!Raised)
    return {};
  try {
    std::rethrow_exception(Raised);
  } catch (const EFCreateError& E) {
    return "EFCreateError: " + E.Message().toStdString();
  } catch (const EFOpenError& E) {
    return "EFOpenError: " + E.Message().toStdString();
  } catch (const EWriteError& E) {
    return "EWriteError: " + E.Message().toStdString();
  } catch (const std::exception& E) {
    return std::string("other: ") + E.what();
  }
}

} // namespace

// Saving into a regular file, a device, a folder or a pipe (FIFO): a pipe
// that no process reads is an error at once (the content is not reported
// saved, and the save does not wait for ever for a reader), a pipe with a
// reader gets the whole content, and a reader that goes away mid-way is a
// write error, not the end of the program. Each save is bounded: one that
// hangs is freed and fails.
TEST(FileStream, SavesIntoPipesAndDevicesEndAndTellWhatHappened)
{
  QTemporaryDir Tmp;
  ASSERT_TRUE(Tmp.isValid());
  const QString Fifo = Tmp.path() + "/fifo";
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  const QString Plain = Tmp.path() + "/plain.txt";
  QByteArray Long;
  for (int I = 0; Long.size() < 1024 * 1024; ++I)
    Long += "line " + QByteArray::number(I) + "\r\n";
  const QByteArray Contents[] = {"short\r\n", Long};

  struct Saver {
    const char* What;
    const char* Verb;         // of the message a name that cannot be written gives
    const char* WriteFailure; // the start of the message of a write that fails
    std::function<void(const QString& Name, const QByteArray& Content)> Save;
  };
  const Saver Savers[] = {
      {"file stream created", "create", "EWriteError: Cannot write file",
       [](const QString& Name, const QByteArray& Content) {
         TFileStream F(Name, fmCreate);
         F.WriteBuffer(Content.constData(), static_cast<int32_t>(Content.size()));
       }},
      {"file stream opened for writing", "open", "EWriteError: Cannot write file",
       [](const QString& Name, const QByteArray& Content) {
         TFileStream F(Name, fmOpenWrite);
         F.WriteBuffer(Content.constData(), static_cast<int32_t>(Content.size()));
       }},
      // Saved whole or not at all: every failure is the save's.
      {"string list", "create", "EFCreateError: Cannot create file",
       [](const QString& Name, const QByteArray& Content) {
         TStringList L;
         L.SetText(QString::fromLatin1(Content));
         L.SaveToFile(Name, TTextEncoding::Ansi);
       }},
  };
  const std::string NoReader = std::strerror(ENXIO);
  enum class TOutcome : uint8_t { Saved, Refused, WriteFails };
  struct Target {
    const char* What;
    QString Name;
    TPipeReader Reader;
    bool LongOnly;
    TOutcome Outcome;
    std::string Reason; // of a refusal or a failed write, after the file's name
  };
  const Target Targets[] = {
      {"regular file", Plain, TPipeReader::None, false, TOutcome::Saved, ""},
      {"FIFO without reader", Fifo, TPipeReader::None, false, TOutcome::Refused, NoReader},
      {"FIFO with a reader", Fifo, TPipeReader::ReadsAll, false, TOutcome::Saved, ""},
      // Only a long content is still being written when the reader goes.
      {"FIFO whose reader goes away", Fifo, TPipeReader::GoesAway, true, TOutcome::WriteFails, std::strerror(EPIPE)},
      {"null device", "/dev/null", TPipeReader::None, false, TOutcome::Saved, ""},
      {"full device", "/dev/full", TPipeReader::None, false, TOutcome::WriteFails, std::strerror(ENOSPC)},
      {"folder", Tmp.path(), TPipeReader::None, false, TOutcome::Refused, std::strerror(EISDIR)},
  };
  for (const Saver& S : Savers) {
    for (const Target& T : Targets) {
      for (const QByteArray& Content : Contents) {
        if (T.LongOnly && Content.size() < 1000)
          continue;
        SCOPED_TRACE(std::string(S.What) + " into " + T.What + ", " + std::to_string(Content.size()) + " bytes");
        WriteBytes(Plain, "");
        const TBoundedSave R = RunBoundedSave(T.Name, T.Reader, [&] { S.Save(T.Name, Content); });
        EXPECT_FALSE(R.Rescued) << "the save hung";
        std::string Want;
        if (T.Outcome == TOutcome::WriteFails) {
          Want = std::string(S.WriteFailure) + " \"" + T.Name.toStdString() + "\". " + T.Reason;
        } else if (T.Outcome == TOutcome::Refused) {
          const bool Create = std::strcmp(S.Verb, "create") == 0;
          Want = std::string(Create ? "EFCreateError" : "EFOpenError") + ": Cannot " + S.Verb + " file \"" +
                 T.Name.toStdString() + "\". " + T.Reason;
        }
        EXPECT_EQ(RaisedText(R.Raised), Want);
        if (T.Reader == TPipeReader::ReadsAll) {
          EXPECT_EQ(R.Received, Content);
        }
        if (T.Name == Plain) {
          EXPECT_EQ(FileBytes(Plain), Content);
        }
      }
    }
  }
}
