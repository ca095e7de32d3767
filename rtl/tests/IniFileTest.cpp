/*
 * Exercises the file-backed, in-memory and registry forms of the ini classes against real files in
 * a temporary folder. Most tests put exact bytes on disk, act through an ini object, then compare
 * the values read back or the file's complete bytes. TIniFile is expected to go to the disk at
 * each call, so its tests look at the file straight after a write, while TMemIniFile must leave
 * the disk alone until UpdateFile. Tests on links, modes, a FIFO and a killed child process check
 * how a file is replaced and when it must not be.
 */
#include "rtl/tests/FileFixture.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"

#include "rtl/tests/RtlTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// gtest builds a fresh fixture for each test, so each one starts with an empty folder that goes
// away with Tmp.
class IniFileTest : public ::testing::Test {
protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a path built
  // from a folder that was not made.
  void SetUp() override { ASSERT_TRUE(Tmp.isValid()); }
  QString Path(const char* Name = "FATHOMIX.INI") const { return Tmp.path() + "/" + Name; }
  QTemporaryDir Tmp;
};

// Several tests derive their expected bytes from this text with QByteArray::replace, which changes
// every occurrence. Text such as "Index=2" must therefore stay unique, and "Empty=" must stay the
// last key of its section, followed by a blank line.
const QByteArray Settings = "; Fathomix settings\r\n"
                            "[Display]\r\n"
                            "Index=2\r\n"
                            "  Vendor Key = kept as is  \r\n"
                            "\r\n"
                            "[Quorndeck]\r\n"
                            "; density in kg/m3\r\n"
                            "Local Density=1023.0147\r\n"
                            "Serial No = \"A 17\" \r\n"
                            "Quoted Single='x'\r\n"
                            "Half Quoted=\"x\r\n"
                            "Bad Number=12a\r\n"
                            "Hex=$1F\r\n"
                            "CHex=0x10\r\n"
                            "Empty=\r\n"
                            "\r\n"
                            "[Unknown Section]\r\n"
                            "anything=goes\r\n";

} // namespace

TEST_F(IniFileTest, ReadsTrimmedUnquotedCaseInsensitively)
{
  WriteBytes(Path(), Settings);
  TIniFile Ini(Path());
  struct Case {
    const char* Section;
    const char* Key;
    QString Expected;
  };
  // Quotes go only as a matching pair: "A 17" and 'x' lose theirs, while the lone quote in Half
  // Quoted stays. A present but empty key gives the empty text, not the default, and a comment
  // line cannot be looked up as a key.
  const Case Cases[] = {
      {"Display", "Index", "2"},
      {"DISPLAY", "index", "2"},
      {"display", "vendor key", "kept as is"},
      {"Quorndeck", "Serial No", "A 17"},
      {"Quorndeck", "Quoted Single", "x"},
      {"Quorndeck", "Half Quoted", "\"x"},
      {"Quorndeck", "Empty", ""},
      {"Quorndeck", "; density in kg/m3", "<default>"},
      {"Quorndeck", "Missing", "<default>"},
      {"Missing", "Index", "<default>"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "<default>"), C.Expected) << C.Section << "/" << C.Key;

  EXPECT_EQ(Ini.ReadInteger("Display", "Index", 1), 2);
  // 12a is refused as a whole and yields the default; it is not read as 12.
  EXPECT_EQ(Ini.ReadInteger("Quorndeck", "Bad Number", 6000), 6000);
  // Both hexadecimal prefixes are understood: $1F is 1*16+15 = 31, and 0x10 is 16.
  EXPECT_EQ(Ini.ReadInteger("Quorndeck", "Hex", 0), 31);
  EXPECT_EQ(Ini.ReadInteger("Quorndeck", "CHex", 0), 16);
  // An empty value is no number, so the default comes back here although ReadString returns the
  // empty text for the same key.
  EXPECT_EQ(Ini.ReadInteger("Quorndeck", "Empty", 7), 7);
  EXPECT_DOUBLE_EQ(Ini.ReadFloat("Quorndeck", "Local Density", 0), 1023.0147);
  EXPECT_DOUBLE_EQ(Ini.ReadFloat("Quorndeck", "Bad Number", -1000.0), -1000.0);
  EXPECT_DOUBLE_EQ(Ini.ReadFloat("Quorndeck", "Missing", 9.8167459), 9.8167459);
  // The stored value is 2, so a nonzero number other than 1 also counts as true.
  EXPECT_TRUE(Ini.ReadBool("Display", "Index", false));
  EXPECT_TRUE(Ini.ReadBool("Display", "Missing", true));
  EXPECT_FALSE(Ini.ReadBool("Quorndeck", "Bad Number", false));
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsNotCreatedByReading)
{
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadString("Display", "Index", "1"), "1");
  EXPECT_FALSE(Ini.SectionExists("Display"));
  TStringList L;
  Ini.ReadSections(L);
  EXPECT_EQ(L.Count(), 0);
  // Deleting what does not exist must not lead to a write, or the check below would find a newly
  // made file.
  Ini.DeleteKey("Display", "Index");
  Ini.EraseSection("Display");
  EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(IniFileTest, WritesKeepEverythingElseByteForByte)
{
  WriteBytes(Path(), Settings);
  TIniFile Ini(Path());
  Ini.WriteInteger("display", "INDEX", 3);          // existing: in place, spelling kept
  Ini.WriteString("Quorndeck", "Serial No", "B 2"); // existing with blanks and quotes
  Ini.WriteString("Quorndeck", "New Key", "v");     // after the last key, before the blank
  Ini.WriteString("Display", "Index", "3");         // unchanged
  QByteArray Expected = Settings;
  Expected.replace("Index=2\r\n", "Index=3\r\n");
  // The changed line is laid out afresh as key=value, so the blanks around the equals sign and the
  // old quotes go with the old value.
  Expected.replace("Serial No = \"A 17\" \r\n", "Serial No=B 2\r\n");
  Expected.replace("Empty=\r\n\r\n", "Empty=\r\nNew Key=v\r\n\r\n");
  EXPECT_EQ(FileBytes(Path()), Expected);
}

TEST_F(IniFileTest, NewSectionsGoAtTheEndAfterOneEmptyLine)
{
  struct Case {
    QByteArray Before;
    QByteArray After;
  };
  // A new section always follows exactly one empty line: a missing final line end is added first,
  // and an empty line already there is not doubled. Files with bare LF or CR line ends come out
  // with CRLF throughout, including the lines the write did not concern.
  const Case Cases[] = {
      {"", "[Output 1]\r\nFitted=0\r\n"},
      {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n[Output 1]\r\nFitted=0\r\n"},
      {"[A]\r\nx=1", "[A]\r\nx=1\r\n\r\n[Output 1]\r\nFitted=0\r\n"},
      {"[A]\nx=1\n\n", "[A]\r\nx=1\r\n\r\n[Output 1]\r\nFitted=0\r\n"},
      {"[A]\rx=1\r; end\r", "[A]\r\nx=1\r\n; end\r\n\r\n[Output 1]\r\nFitted=0\r\n"},
  };
  for (const Case& C : Cases) {
    WriteBytes(Path(), C.Before);
    TIniFile Ini(Path());
    Ini.WriteInteger("Output 1", "Fitted", 0);
    EXPECT_EQ(FileBytes(Path()), C.After) << C.Before.toStdString();
  }
  // The file is removed so that the next writes start from nothing and fix the section order
  // themselves.
  QFile::remove(Path());
  TIniFile Ini(Path());
  Ini.WriteString("Serial 0", "Port", "1");
  Ini.WriteString("Serial 0", "Baud", "19200");
  Ini.WriteString("Serial 1", "Port", "2");
  // Serial 1 already follows, so this key has to be inserted at the end of Serial 0, before the
  // empty line, instead of being appended to the file.
  Ini.WriteString("Serial 0", "Mode", "RS232");
  EXPECT_EQ(FileBytes(Path()), "[Serial 0]\r\nPort=1\r\nBaud=19200\r\nMode=RS232\r\n\r\n[Serial 1]\r\nPort=2\r\n");
}

TEST_F(IniFileTest, ValuesRoundTrip)
{
  TIniFile Ini(Path());
  Ini.WriteFloat("Quorndeck", "Local Gravity", 9.8167459);
  Ini.WriteFloat("Quorndeck", "Altimeter Offset", -1000.0);
  Ini.WriteBool("Output 1", "Fitted", true);
  Ini.WriteString("Quorndeck", "Prefix", "%D0074042700");
  Ini.WriteString("Quorndeck", "Padded", "  x  ");
  // A line break inside a value would start a new line of the file, so the text from the break on
  // is dropped; the reads below expect line1 alone.
  Ini.WriteString("Quorndeck", "Multi", "line1\r\nline2");
  Ini.WriteString("Quorndeck", "Euro", QString::fromUtf8("5 €"));
  const TDateTime When = EncodeDate(2007, 1, 1) + EncodeTime(12, 30, 15, 0);
  Ini.WriteDateTime("Quorndeck", "Pressure Tare Time", When);
  Ini.WriteDate("Quorndeck", "Day", When);
  Ini.WriteTime("Quorndeck", "Clock", When);

  // A second object does the reading, so the values must come from the disk and not from anything
  // the writing object holds.
  TIniFile Again(Path());
  EXPECT_DOUBLE_EQ(Again.ReadFloat("Quorndeck", "Local Gravity", 0), 9.8167459);
  EXPECT_EQ(Again.ReadString("Quorndeck", "Altimeter Offset", ""), "-1000");
  EXPECT_EQ(Again.ReadString("Output 1", "Fitted", ""), "1");
  EXPECT_EQ(Again.ReadString("Quorndeck", "Prefix", ""), "%D0074042700");
  EXPECT_EQ(Again.ReadString("Quorndeck", "Padded", ""), "x"); // blanks never survive
  EXPECT_EQ(Again.ReadString("Quorndeck", "Multi", ""), "line1");
  EXPECT_EQ(Again.ReadString("Quorndeck", "Euro", ""), QString::fromUtf8("5 €"));
  EXPECT_EQ(Again.ReadString("Quorndeck", "Pressure Tare Time", ""), "01/01/2007 12:30:15");
  EXPECT_DOUBLE_EQ(Again.ReadDateTime("Quorndeck", "Pressure Tare Time", 0), When);
  EXPECT_DOUBLE_EQ(Again.ReadDate("Quorndeck", "Day", 0), EncodeDate(2007, 1, 1));
  EXPECT_NEAR(Again.ReadTime("Quorndeck", "Clock", 0), EncodeTime(12, 30, 15, 0), 1e-9);
  // The stored text cannot be read as a date, so the default 42.0 is returned.
  EXPECT_DOUBLE_EQ(Again.ReadDate("Quorndeck", "Prefix", 42.0), 42.0);
  // The euro sign is one byte, 0x80, as in Windows-1252; in UTF-8 it would take three.
  EXPECT_TRUE(FileBytes(Path()).contains("Euro=5 \x80\r\n"));
  EXPECT_FALSE(FileBytes(Path()).contains("line2"));
  // A line break in a section name would break the header line in two. Unlike a value, the name is
  // not shortened but refused.
  EXPECT_THROW(Again.WriteString("Bad\nSection", "k", "v"), EIniFileException);
}

TEST_F(IniFileTest, SectionListsAndDeletion)
{
  WriteBytes(Path(), Settings);
  TIniFile Ini(Path());
  TStringList L;
  Ini.ReadSections(L);
  EXPECT_EQ(Items(L), QStringList({"Display", "Quorndeck", "Unknown Section"}));
  // L still holds the section names here. The exact comparison below shows that the call replaces
  // the list's contents instead of adding to them.
  Ini.ReadSection("display", L);
  EXPECT_EQ(Items(L), QStringList({"Index", "Vendor Key"}));
  Ini.ReadSectionValues("Display", L);
  EXPECT_EQ(Items(L), QStringList({"Index=2", "Vendor Key=kept as is"}));
  EXPECT_TRUE(Ini.ValueExists("QUORNDECK", "empty"));
  EXPECT_FALSE(Ini.ValueExists("Quorndeck", "nope"));

  Ini.DeleteKey("Display", "vendor key");
  // The whole block goes: header, comment, keys and the empty line that ended it. One empty line
  // is still left before [Unknown Section], the one that belonged to [Display].
  Ini.EraseSection("quorndeck");
  EXPECT_EQ(FileBytes(Path()),
            "; Fathomix settings\r\n[Display]\r\nIndex=2\r\n\r\n[Unknown Section]\r\nanything=goes\r\n");
  EXPECT_FALSE(Ini.SectionExists("Quorndeck"));
  Ini.DeleteKey("Display", "Index");
  EXPECT_FALSE(Ini.SectionExists("Display")); // a section without keys does not count
  // There is no result to compare; the test passes here if the call does not throw.
  Ini.UpdateFile();
}

TEST_F(IniFileTest, SeesChangesMadeByOthers)
{
  WriteBytes(Path(), "[A]\r\nx=1\r\n");
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadString("A", "x", ""), "1");
  // The same object reads again after the file was replaced behind its back, and must return 22
  // and not the 1 it returned before.
  WriteBytes(Path(), "[A]\r\nx=22\r\ny=3\r\n");
  EXPECT_EQ(Ini.ReadString("A", "x", ""), "22");
  TIniFile Other(Path());
  Other.WriteString("A", "z", "4");
  // Ini last read the file before z was added. Its write must start from the present contents, or
  // z=4 would be lost.
  Ini.WriteString("A", "w", "5");
  EXPECT_EQ(FileBytes(Path()), "[A]\r\nx=22\r\ny=3\r\nz=4\r\nw=5\r\n");
}

TEST_F(IniFileTest, LongValuesAreCut)
{
  // The value must be longer than MaxIniValueLength for the cut to happen. The key after it shows
  // that the surplus is skipped to the end of its line and does not disturb the next one.
  WriteBytes(Path(), "[A]\r\nlong=" + QByteArray(100000, 'v') + "\r\nnext=1\r\n");
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadString("A", "long", "").size(), TIniFile::MaxIniValueLength);
  EXPECT_EQ(Ini.ReadString("A", "next", ""), "1");
}

TEST_F(IniFileTest, FailedWritesRaiseAndLeaveTheFileAlone)
{
  // Only the file may be missing, not its folder: writing does not create the folder but raises an
  // error naming the full path.
  TIniFile NoFolder(Tmp.path() + "/missing/FATHOMIX.INI");
  try {
    NoFolder.WriteString("A", "x", "1");
    FAIL() << "no error";
  } catch (const EIniFileException& E) {
    EXPECT_EQ(QString::fromUtf8(E.what()), "Unable to write to " + Tmp.path() + "/missing/FATHOMIX.INI");
  }
  EXPECT_EQ(NoFolder.ReadString("A", "x", "default"), "default");

  // A file this process cannot read must not be replaced by one holding
  // only the key being written.
  if (::geteuid() != 0) {
    WriteBytes(Path(), "[A]\r\nsecret=1\r\n");
    // Mode 0200 lets the owner write but not read, so opening for writing alone would succeed. The
    // root user is left out above because permission bits do not stop it from reading.
    ASSERT_EQ(::chmod(Path().toUtf8().constData(), 0200), 0);
    TIniFile Unreadable(Path());
    EXPECT_EQ(Unreadable.ReadString("A", "secret", "d"), "d");
    EXPECT_THROW(Unreadable.WriteString("A", "x", "1"), EIniFileException);
    ::chmod(Path().toUtf8().constData(), 0600);
    // The mode was set back first, as the test itself has to read the file.
    EXPECT_EQ(FileBytes(Path()), "[A]\r\nsecret=1\r\n");
  }
  // Likewise a file too large to be a settings file.
  const QString Big = Path("big.ini");
  {
    // The inner block closes the file before TIniFile opens it.
    QFile F(Big);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("[A]\r\nx=1\r\n");
    // One byte over the limit. The key x stands at the very start, so getting the default for it
    // shows that not even the beginning is used.
    ASSERT_TRUE(F.resize(TIniFile::MaxIniFileSize + 1));
  }
  TIniFile Huge(Big);
  EXPECT_EQ(Huge.ReadString("A", "x", "d"), "d");
  EXPECT_THROW(Huge.WriteString("A", "x", "2"), EIniFileException);
  EXPECT_EQ(QFileInfo(Big).size(), TIniFile::MaxIniFileSize + 1);
}

TEST_F(IniFileTest, AFileThatIsNoRegularFileReadsAsUnreadable)
{
  // Opening a FIFO for reading would wait for a writer for ever.
  const TFifo Fifo(Path());
  ASSERT_TRUE(Fifo.Made);
  TIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadString("A", "x", "d"), "d");
  EXPECT_FALSE(Ini.SectionExists("A"));
  // The default alone would not tell this case from a missing key; Unreadable does.
  EXPECT_TRUE(Ini.Unreadable());
  EXPECT_THROW(Ini.WriteString("A", "x", "1"), EIniFileException);
  struct stat St;
  ASSERT_EQ(::stat(Path().toUtf8().constData(), &St), 0);
  // The failed write must not have put a regular file in place of the FIFO.
  EXPECT_TRUE(S_ISFIFO(St.st_mode));
  EXPECT_FALSE(Fifo.BlockedAReader());

  // A regular file, and one that is missing, are readable.
  WriteBytes(Path("plain.ini"), "[A]\r\nx=1\r\n");
  EXPECT_FALSE(TIniFile(Path("plain.ini")).Unreadable());
  // With a missing file there is nothing that a write could destroy, so it does not count as
  // unreadable.
  EXPECT_FALSE(TIniFile(Path("missing.ini")).Unreadable());
}

TEST_F(IniFileTest, HardLinkedFileIsRewrittenInPlace)
{
  WriteBytes(Path("a.ini"), "[A]\r\nx=1\r\n; long trailing comment that the rewrite makes shorter\r\n");
  // Both names now share one file. Replacing a.ini by renaming a new file over it would part them
  // and leave b.ini with the old contents.
  ASSERT_EQ(::link(Path("a.ini").toUtf8().constData(), Path("b.ini").toUtf8().constData()), 0);
  TIniFile Ini(Path("a.ini"));
  Ini.WriteString("A", "x", "22");
  Ini.WriteString("A", "y", "3");
  const QByteArray Expected = "[A]\r\nx=22\r\ny=3\r\n; long trailing comment that the rewrite makes shorter\r\n";
  EXPECT_EQ(FileBytes(Path("a.ini")), Expected);
  EXPECT_EQ(FileBytes(Path("b.ini")), Expected);
  // The file now gets shorter, so an in-place rewrite has to cut it to its new length; otherwise
  // the tail of the old comment would remain at the end.
  Ini.DeleteKey("A", "y");
  Ini.DeleteKey("A", "x");
  EXPECT_EQ(FileBytes(Path("b.ini")), "[A]\r\n; long trailing comment that the rewrite makes shorter\r\n");
}

TEST_F(IniFileTest, RewriteKeepsModeAndFollowsLinks)
{
  WriteBytes(Path("real.ini"), "[A]\r\nx=1\r\n");
  ASSERT_EQ(::chmod(Path("real.ini").toUtf8().constData(), 0640), 0);
  ASSERT_EQ(::symlink(Path("real.ini").toUtf8().constData(), Path("link.ini").toUtf8().constData()), 0);
  TIniFile Ini(Path("link.ini"));
  Ini.WriteString("A", "x", "2");
  struct stat St;
  // lstat looks at the link itself, where stat would follow it. The link must still be one after
  // the write, with the new bytes and the old mode on its target.
  ASSERT_EQ(::lstat(Path("link.ini").toUtf8().constData(), &St), 0);
  EXPECT_TRUE(S_ISLNK(St.st_mode));
  ASSERT_EQ(::stat(Path("real.ini").toUtf8().constData(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  EXPECT_EQ(FileBytes(Path("real.ini")), "[A]\r\nx=2\r\n");
  EXPECT_EQ(QDir(Tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2); // no temp left
}

// ---------------------------------------------------------------- in memory and registry forms

TEST_F(IniFileTest, InMemoryFormWritesOnlyOnUpdateFile)
{
  WriteBytes(Path(), Settings);
  TMemIniFile Ini(Path());
  EXPECT_EQ(Ini.ReadInteger("Display", "Index", 0), 2);
  Ini.WriteInteger("Display", "Index", 7);
  Ini.WriteString("Time Scroll", "Col0", "44");
  EXPECT_EQ(Ini.ReadInteger("Display", "Index", 0), 7);
  EXPECT_EQ(FileBytes(Path()), Settings); // nothing on disk yet

  // Read once: what another writer puts there later is not seen.
  TIniFile Other(Path());
  Other.WriteString("Display", "Added", "x");
  EXPECT_EQ(Ini.ReadString("Display", "Added", "none"), "none");

  Ini.UpdateFile(); // the whole memory copy goes back, the other write lost
  QByteArray Expected = Settings;
  Expected.replace("Index=2", "Index=7");
  Expected += "\r\n[Time Scroll]\r\nCol0=44\r\n";
  EXPECT_EQ(FileBytes(Path()), Expected);
}

TEST_F(IniFileTest, InMemoryFormCreatesAMissingFileOnUpdateFileEvenUnchanged)
{
  {
    TMemIniFile Ini(Path("new.ini"));
    // The key is missing and nothing is ever set, so the UpdateFile below has no change to write,
    // yet it must still create the file, empty.
    EXPECT_EQ(Ini.ReadInteger("S", "K", 5), 5);
    EXPECT_FALSE(QFileInfo::exists(Path("new.ini")));
    Ini.UpdateFile();
  }
  EXPECT_TRUE(QFileInfo::exists(Path("new.ini")));
  EXPECT_EQ(FileBytes(Path("new.ini")), QByteArray());

  // Destroying without UpdateFile drops the changes.
  {
    TMemIniFile Ini(Path("new.ini"));
    Ini.WriteInteger("S", "K", 1);
  }
  EXPECT_EQ(FileBytes(Path("new.ini")), QByteArray());
}

TEST_F(IniFileTest, AWriterKilledPartWayLeavesTheOldFileAndNothingElse)
{
  // Hidden and system entries are listed too, so a temporary file left behind would show up
  // whatever its name.
  const auto Entries = [this] {
    return QDir(Tmp.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(QLatin1Char(' '))
        .toStdString();
  };
  WriteBytes(Path(), Settings);
  // The writer is ended by the system as its file passes a size limit:
  // killed part-way through the new file, at a point that does not depend
  // on timing.
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  // The child leaves through _exit on each path, so it never runs the fixture's destructor, which
  // would remove the folder the parent still needs. It makes no gtest checks, as their results
  // would be lost with it.
  if (Child == 0) {
    // The default action of SIGXFSZ dumps core, so core files are turned off.
    const rlimit NoCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &NoCore);
    // The 200 entries of 100 characters make over 20000 bytes, so the 4096-byte limit is passed
    // well inside the write. The signal is set to its default action because, if ignored, the
    // write would return an error instead.
    const rlimit Limit{4096, 4096};
    ::signal(SIGXFSZ, SIG_DFL);
    TMemIniFile Ini(Path());
    Ini.WriteString("Display", "Index", "3");
    for (int I = 0; I < 200; ++I)
      Ini.WriteString("Log", QStringLiteral("Entry %1").arg(I), QString(100, QLatin1Char('x')));
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    try {
      Ini.UpdateFile();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  // Exit codes 0 and 2 from the child both mean that it was not killed part-way, and fail the test
  // here.
  ASSERT_TRUE(WIFSIGNALED(Status)) << Status;
  EXPECT_EQ(WTERMSIG(Status), SIGXFSZ);
  EXPECT_EQ(FileBytes(Path()), Settings);
  EXPECT_EQ(Entries(), "FATHOMIX.INI");

  // Left alone, the same write replaces the file whole.
  TMemIniFile Ini(Path());
  // The child changed its own copy of memory, so this object starts from the untouched file.
  Ini.WriteString("Display", "Index", "3");
  Ini.UpdateFile();
  QByteArray Expected = Settings;
  Expected.replace("Index=2", "Index=3");
  EXPECT_EQ(FileBytes(Path()), Expected);
  EXPECT_EQ(Entries(), "FATHOMIX.INI");
}

TEST_F(IniFileTest, InMemoryFormFailsOnUpdateFileAndKeepsItsChanges)
{
  TMemIniFile Ini(Tmp.path() + "/no/such/folder/x.ini");
  Ini.WriteInteger("S", "K", 3);
  EXPECT_THROW(Ini.UpdateFile(), EIniFileException);
  // The failed UpdateFile must not discard what is held in memory, so a caller can still read it
  // or try again.
  EXPECT_EQ(Ini.ReadInteger("S", "K", 0), 3);
}

TEST_F(IniFileTest, RegistryFormKeepsKeysApartInTheConfigFolder)
{
  const QByteArray OldXdg = qgetenv("XDG_CONFIG_HOME");
  // The variable must be set before the first registry call. It belongs to the whole process, so
  // the guard puts the old value back however the test ends.
  qputenv("XDG_CONFIG_HOME", Tmp.path().toLocal8Bit());
  const auto Restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", OldXdg); });

  const QString File = Tmp.path() + "/fathomix/Registry.ini";
  EXPECT_EQ(RegistryIniFileName(), File);
  {
    // A's root ends in a backslash, while Again below names the same root without one; both must
    // reach the same values.
    TRegistryIniFile A("Software\\Fathomix\\Grid\\");
    TRegistryIniFile B("Software\\Fathomix\\Other");
    EXPECT_EQ(A.ReadInteger("Sizes", "Col0", -1), -1);
    A.WriteInteger("Sizes", "Col0", 44); // on disk at once, folder made
    // Same section and key as the write through A, under another root. Each root must keep its own
    // value, 44 and 90.
    B.WriteInteger("Sizes", "Col0", 90);
    EXPECT_TRUE(QFileInfo::exists(File));
    TStringList Sections;
    A.ReadSections(Sections);
    // Section names come back without the root in front, and the section under the other root is
    // not listed.
    EXPECT_EQ(Items(Sections), QStringList{"Sizes"});
  }
  TRegistryIniFile Again("Software\\Fathomix\\Grid");
  EXPECT_EQ(Again.ReadInteger("Sizes", "Col0", -1), 44);
  EXPECT_TRUE(FileBytes(File).contains("[Software\\Fathomix\\Other\\Sizes]\r\nCol0=90"));
}
