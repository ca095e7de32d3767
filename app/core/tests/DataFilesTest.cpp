#include "app/core/DataFiles.h"

#include "CoreFixture.h"
#include "DataFilesFixture.h"
#include "app/core/CoreData.h"
#include "app/core/DataReplay.h"
#include "app/core/SampleRoad.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/TextFile.h"
#include "rtl/tests/FileFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const TDateTime Morning = EncodeDateTime(2023, 4, 13, 9, 5, 7, 0);
const TDateTime Midnight = EncodeDateTime(2023, 4, 13, 23, 59, 59, 0);

// The golden recording's two samples: the value texts as the sample road
// leaves them, fanned out at the given clock.
void FeedGoldenSamples(TCoreData& Core)
{
  const char* Values[2][3] = {{"10.50", "12.345", "1500.1"}, {"-0.25", "0.000", "1499.9"}};
  const TDateTime When[2] = {Morning, Midnight};
  for (int S = 0; S < 2; ++S) {
    for (int N = 0; N < 3; ++N)
      Core.DataArray[static_cast<size_t>(2 * N + 1)] = QString::fromLatin1(Values[S][N]);
    TTestClock::Value = When[S];
    UpdateData(Core);
  }
}

// The depth tables and bin depths of the golden depth file.
void FillGoldenDepths(TCoreData& Core)
{
  Core.Bins.SetTableDepthArray(1, 1);
  Core.Bins.SetTableDepthArray(2, 2);
  Core.Bins.SetTableDepthArray(6000, 6000);
  const struct {
    int32_t Bin;
    double WP1, WT1, SoundSpeed;
  } Rows[] = {{1, 1.005, -0.0004, 1500.06}, {2, 2, 3.14159, 0}, {6000, 6000.5, 1234.5, 1e20}};
  for (const auto& R : Rows) {
    Core.DepthTables.SetValue(slWP1, R.Bin, R.WP1);
    Core.DepthTables.SetValue(slWT1, R.Bin, R.WT1);
    Core.DepthTables.SetValue(slSoundSpeed, R.Bin, R.SoundSpeed);
  }
}

// The bins of the golden SVA table.
void FillGoldenSVA(TCoreData& Core)
{
  const struct {
    int32_t Bin, Depth;
    double Value;
  } Rows[] = {{1, 1, 0.0123456789012345678}, {2, 2, 0.00001}, {3, 3, -2.5}, {6000, 6000, 123456789012345678.0}};
  for (const auto& R : Rows) {
    Core.Bins.SetTableDepthArray(R.Bin, R.Depth);
    Core.Bins.SetIntSVAArray(R.Bin, R.Value);
  }
}

// A recognisable table to check that a refused load leaves it alone.
void FillSentinelSVA(TCoreData& Core)
{
  for (int32_t Bin = 1; Bin <= TDepthBins::BinCount; ++Bin) {
    Core.Bins.SetTableDepthArray(Bin, 7 * Bin);
    Core.Bins.SetIntSVAArray(Bin, 0.5 * Bin);
  }
}

void ExpectSentinelSVA(const TCoreData& Core)
{
  int32_t Changed = 0;
  for (int32_t Bin = 1; Bin <= TDepthBins::BinCount; ++Bin)
    if (Core.Bins.TableDepthArray(Bin) != 7 * Bin || Core.Bins.IntSVAArray(Bin) != 0.5 * Bin)
      ++Changed;
  EXPECT_EQ(Changed, 0);
}

// An SVA file: the header, then Lines bins "i TAB i/10", then Tail.
QByteArray SVAText(int Lines, const QByteArray& Tail = {})
{
  QByteArray S = "Depth, m\tSVA\r\n";
  for (int I = 1; I <= Lines; ++I)
    S += QByteArray::number(I) + "\t" + QByteArray::number(I / 10.0) + "\r\n";
  return S + Tail;
}

// An SVA file with Text loaded over a table of sentinels (FillSentinelSVA).
struct TSVALoad {
  TSVALoad(const QString& Name, const QByteArray& Text)
  {
    FillSentinelSVA(*Core);
    WriteAll(Name, Text);
    Loaded = Files.FileOpenSVA1Accept(Name);
  }
  std::unique_ptr<TCoreData> Core = MakeCore({0});
  TFakeHost Host{*Core};
  TDataFiles Files{*Core, Host};
  bool Loaded = false;
};

class DataFilesTest : public ::testing::Test {
protected:
  QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
  QTemporaryDir Dir;
  TClockScope Clock{Morning};
};

// ---------------------------------------------------------------------------
// Names

TEST(DataFileNames, DepthFileNameChangesOnlyTheExtension)
{
  const struct {
    const char* Data;
    const char* Depth;
  } Cases[] = {
      {"/data/run.btd", "/data/run.bdd"},
      {"/data/run.1/a.btd", "/data/run.1/a.bdd"},
      {"/data/v2.0.1/run", "/data/v2.0.1/run.bdd"},
      {"/data/a.b.btd", "/data/a.b.bdd"},
      {"run.btd", "run.bdd"},
      // The depth file must never be the recording itself.
      {"/data/run.bdd", "/data/run.bdd.bdd"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(DepthFileName(QString::fromLatin1(C.Data)), QString::fromLatin1(C.Depth)) << C.Data;
}

TEST(DataFileNames, DefaultName)
{
  const struct {
    uint16_t Y, M, D;
    const char* Serial;
    const char* Name;
  } Cases[] = {
      {2023, 4, 13, "0", "2023413_0.btd"},
      {2023, 12, 1, "1234", "2023121_1234.btd"},
      {2024, 1, 10, "../etc/x", "2024110_.._etc_x.btd"},
      {2024, 1, 10, "a\tb\rc", "2024110_a_b_c.btd"},
      {2024, 1, 10, "123456789012345678901234567890123456789", "2024110_12345678901234567890123456789012.btd"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(DefaultDataFileName(C.Y, C.M, C.D, QString::fromLatin1(C.Serial)), QString::fromLatin1(C.Name))
        << C.Serial;
}

TEST_F(DataFilesTest, BeforeExecuteOffersTodaysName)
{
  auto Core = MakeCore({0});
  Core->serial_no = QStringLiteral("57");
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  EXPECT_EQ(Files.FileSaveData1BeforeExecute(), QStringLiteral("2023413_57.btd"));
  EXPECT_EQ(Files.File_Year, 2023);
  EXPECT_EQ(Files.File_Month, 4);
  EXPECT_EQ(Files.File_Day, 13);
}

// ---------------------------------------------------------------------------
// Recording

TEST_F(DataFilesTest, RecordingWritesTheGoldenFiles)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  const QString Name = Path("golden.btd");

  Files.FileSaveData1Accept(Name);
  EXPECT_EQ(Files.Save_Data_Flag(), 1);
  EXPECT_EQ(Host.On(TDataFileAction::Action1), 1);
  EXPECT_EQ(Host.On(TDataFileAction::FileSaveData1), 0);
  EXPECT_EQ(Host.On(TDataFileAction::FileOpen1), 0);
  EXPECT_EQ(Host.On(TDataFileAction::RealTimeDisplay1), 0);
  EXPECT_FALSE(Host.Wait);
  // Both files exist from the start; the depth file stays empty until the
  // recording stops.
  EXPECT_EQ(ReadAll(Path("golden.bdd")), QByteArray());

  FeedGoldenSamples(*Core);
  FillGoldenDepths(*Core);
  EXPECT_TRUE(Files.Action1Execute());

  EXPECT_EQ(ReadAll(Name), ReadAll(TestData("recording.btd")));
  EXPECT_EQ(ReadAll(Path("golden.bdd")), ReadAll(TestData("recording.bdd")));
  EXPECT_EQ(Files.Save_Data_Flag(), 0);
  Host.ExpectIdleActions();
  EXPECT_EQ(Host.Status[0], QStringLiteral("panel 0 before"));

  // No longer recording: a further sample writes nothing.
  UpdateData(*Core);
  EXPECT_EQ(ReadAll(Name), ReadAll(TestData("recording.btd")));
}

TEST_F(DataFilesTest, NoSensorFitted)
{
  auto Core = MakeCore({});
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  Files.FileSaveData1Accept(Path("none.btd"));
  UpdateData(*Core);
  Files.Action1Execute();
  EXPECT_EQ(ReadAll(Path("none.btd")), QByteArray("Date\tTime\r\n13/04/2023\t09:05:07\t\r\n"));
  const QList<QByteArray> Depth = FileLines(Path("none.bdd"));
  ASSERT_EQ(Depth.size(), 6001);
  EXPECT_EQ(Depth[0], QByteArray("Depth, m\r"));
  EXPECT_EQ(Depth[6000], QByteArray("0\t\r"));
}

TEST_F(DataFilesTest, EachLineIsHandedToTheSystemBeforeTheMessagePump)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  const QString Name = Path("pump.btd");
  Files.FileSaveData1Accept(Name);
  // Whatever runs inside the pump (another sample, a stop) finds the line
  // already in the file, however the program ends afterwards.
  std::vector<int> LinesAtPump;
  Core->Hooks.ProcessMessages = [&] { LinesAtPump.push_back(static_cast<int>(FileLines(Name).size())); };
  Files.SaveTimeData();
  Files.SaveTimeData();
  EXPECT_EQ(LinesAtPump, (std::vector<int>{2, 3}));
}

TEST_F(DataFilesTest, KilledMidRecordingLeavesOnlyWholeLines)
{
  const QString Name = Path("killed.btd");
  int Pipe[2];
  ASSERT_EQ(::pipe(Pipe), 0);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    // Records samples through the sample road until killed; one byte on the
    // pipe for every sample whose processing has returned.
    ::close(Pipe[0]);
    auto Core = InstrumentCore();
    TFakeHost Host(*Core);
    TDataFiles Files(*Core, Host);
    try {
      Files.FileSaveData1Accept(Name);
    } catch (...) {
      ::_exit(2);
    }
    for (;;) {
      SioDataPacket1StringPacket(*Core, GoodDataString);
      if (Files.Save_Data_Flag() != 1 || Core->RejectedDataStrings != 0)
        ::_exit(3);
      const char Done = 1;
      if (::write(Pipe[1], &Done, 1) != 1)
        ::_exit(4);
    }
  }
  ::close(Pipe[1]);
  int64_t Processed = 0;
  char Buffer[4096];
  while (Processed < 300) {
    const ssize_t N = ::read(Pipe[0], Buffer, 1);
    if (N <= 0)
      break;
    Processed += N;
  }
  ::kill(Child, SIGKILL);
  int StatusCode = 0;
  ::waitpid(Child, &StatusCode, 0);
  ASSERT_TRUE(WIFSIGNALED(StatusCode)) << "child ended by itself with " << WEXITSTATUS(StatusCode);
  for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Processed += N;
  ::close(Pipe[0]);

  const QByteArray All = ReadAll(Name);
  ASSERT_TRUE(All.endsWith("\r\n")) << "last line cut: " << All.right(40).toStdString();
  const QList<QByteArray> Lines = FileLines(Name);
  ASSERT_GE(Lines.size(), 2);
  EXPECT_TRUE(Lines[0].startsWith("Date\tTime\tS0, u\t"));
  // Every processed sample is in the file; at most one more whose byte had
  // not reached the pipe yet.
  const int64_t Samples = Lines.size() - 1;
  EXPECT_GE(Samples, Processed);
  EXPECT_LE(Samples, Processed + 1);
  int64_t Broken = 0;
  for (qsizetype I = 1; I < Lines.size(); ++I) {
    const QList<QByteArray> Fields = Lines[I].split('\t');
    // Date, time, eleven values, and the "\r" after the final TAB.
    if (Fields.size() != 14 || Fields[13] != "\r" || Fields[3] != "10.500")
      ++Broken;
  }
  EXPECT_EQ(Broken, 0);
}

TEST_F(DataFilesTest, StartingWhereNoFileCanBeMadeRaisesAndRecordsNothing)
{
  WriteAll(Path("plain"), "x");
  const struct {
    QString Name;
    int32_t Code;
  } Cases[] = {
      {Path("plain/run.btd"), 3}, // a folder that is a file
      {Path("gone/run.btd"), 3},  // a folder that does not exist
      {QStringLiteral("/dev/full"), 101},
  };
  for (const auto& C : Cases) {
    auto Core = GoldenCore();
    TFakeHost Host(*Core);
    TDataFiles Files(*Core, Host);
    try {
      Files.FileSaveData1Accept(C.Name);
      ADD_FAILURE() << "no error for " << C.Name.toStdString();
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.ErrorCode, C.Code) << C.Name.toStdString();
      EXPECT_TRUE(E.Message().contains(C.Name)) << E.Message().toStdString();
    }
    EXPECT_EQ(Files.Save_Data_Flag(), 0);
    Host.ExpectIdleActions();
    EXPECT_FALSE(Host.Wait);
    UpdateData(*Core); // nothing to write, nothing raised
  }
}

// Every data file is bound to its name with the I/O result checked at once:
// an error an earlier file operation left pending on the thread (I/O checks
// off, IOResult never asked) is raised there, naming the data file, rather
// than carried on past it.
TEST_F(DataFilesTest, AnIOErrorLeftPendingIsRaisedWhenADataFileIsBound)
{
  WriteAll(Path("old.sva"), "Depth\tSVA\n");
  WriteAll(Path("old.btd"), "Date\tTime\n");
  const struct {
    const char* What;
    QString Name;
    std::function<void(TDataFiles&, const QString&)> Open;
  } Cases[] = {
      {"recording", Path("run.btd"), [](TDataFiles& F, const QString& N) { F.FileSaveData1Accept(N); }},
      {"SVA save", Path("new.sva"), [](TDataFiles& F, const QString& N) { F.FileSaveSVA1Accept(N); }},
      {"SVA load", Path("old.sva"), [](TDataFiles& F, const QString& N) { F.FileOpenSVA1Accept(N); }},
      {"replay", Path("old.btd"), [](TDataFiles& F, const QString& N) { FileOpen1Accept(F, N); }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    auto Core = GoldenCore();
    TFakeHost Host(*Core);
    TDataFiles Files(*Core, Host);
    // Left pending: a Reset of a missing file with checks off.
    TextFile Earlier;
    SetIOChecks(Earlier, false);
    AssignFile(Earlier, Path("missing.txt"));
    Reset(Earlier);
    try {
      C.Open(Files, C.Name);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.ErrorCode, 2);
      EXPECT_TRUE(E.Message().startsWith(C.Name)) << E.Message().toStdString();
    }
    EXPECT_EQ(IOResult(), 0) << "raised, so no longer pending";
    EXPECT_EQ(Files.Save_Data_Flag(), 0);
  }
  EXPECT_FALSE(QFile::exists(Path("run.btd")));
  EXPECT_FALSE(QFile::exists(Path("new.sva")));
}

TEST_F(DataFilesTest, AWriteFailureMidRecordingStopsItWithAStatusText)
{
  enum class TBreak { FolderRemoved, DiskFull };
  for (const TBreak How : {TBreak::FolderRemoved, TBreak::DiskFull}) {
    const QString Folder = Path(How == TBreak::FolderRemoved ? "removed" : "full");
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString Name = Folder + QStringLiteral("/run.btd");
    auto Core = GoldenCore();
    TFakeHost Host(*Core);
    TDataFiles Files(*Core, Host);
    int WindowUpdates = 0;
    Core->Hooks.UpdateWindows = [&] { ++WindowUpdates; };
    Files.FileSaveData1Accept(Name);
    UpdateData(*Core);

    if (How == TBreak::FolderRemoved) {
      ASSERT_TRUE(QDir(Folder).removeRecursively());
    } else {
      // The file moves aside and the name now leads to a device that is
      // always full.
      ASSERT_TRUE(QFile::rename(Name, Name + QStringLiteral(".old")));
      ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Name));
    }
    UpdateData(*Core);
    UpdateData(*Core);

    EXPECT_EQ(Files.Save_Data_Flag(), 0);
    Host.ExpectIdleActions();
    EXPECT_TRUE(Host.Status[0].startsWith(QStringLiteral("Recording stopped: ") + Name))
        << Host.Status[0].toStdString();
    // The rest of the fan-out goes on.
    EXPECT_EQ(WindowUpdates, 3);
    if (How == TBreak::DiskFull) {
      EXPECT_TRUE(Host.Status[0].contains(QStringLiteral("Disk full"))) << Host.Status[0].toStdString();
      // The depth file lies elsewhere and is still written.
      EXPECT_EQ(FileLines(Folder + QStringLiteral("/run.bdd")).size(), 6001);
    } else {
      EXPECT_TRUE(Host.Status[0].contains(QStringLiteral("Depth file not written"))) << Host.Status[0].toStdString();
    }
  }
}

// A recording that never stops (a crash, a kill) still leaves the depth
// tables of its last minute behind.
TEST_F(DataFilesTest, ARecordingRewritesItsDepthFileEveryMinute)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  const QString Depth = Path("minute.bdd");
  Files.FileSaveData1Accept(Path("minute.btd"));
  Core->Bins.SetTableDepthArray(1, 1);
  Core->DepthTables.SetValue(slWP1, 1, 2.5);

  // The pressure column of bin 1 in the depth file, or what is there.
  const auto Bin1 = [&]() -> QByteArray {
    const QList<QByteArray> Lines = FileLines(Depth);
    return Lines.size() == 6001 ? Lines[1].split('\t').value(1) : QByteArray::number(Lines.size()) + " lines";
  };
  const struct {
    int Seconds;
    double Value; // put into bin 1 before the sample
    const char* InFile;
  } Steps[] = {
      {59, 2.5, "0 lines"}, // not a minute yet
      {60, 3.0, "3.00"},    // a minute: the tables as they stand
      {119, 4.0, "3.00"},   // the next one is a minute later
      {120, 5.0, "5.00"},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Seconds);
    Core->DepthTables.SetValue(slWP1, 1, S.Value);
    TTestClock::Value = IncSecond(Morning, S.Seconds);
    UpdateData(*Core);
    EXPECT_EQ(Bin1(), QByteArray(S.InFile));
  }

  // A depth file that can no longer be written costs the recording nothing.
  ASSERT_TRUE(QFile::remove(Depth));
  ASSERT_TRUE(QDir().mkdir(Depth));
  TTestClock::Value = IncSecond(Morning, 180);
  UpdateData(*Core);
  EXPECT_EQ(Files.Save_Data_Flag(), 1);
  EXPECT_TRUE(Host.Status[0].startsWith(QStringLiteral("Depth file not written: ") + Depth))
      << Host.Status[0].toStdString();
  EXPECT_EQ(FileLines(Path("minute.btd")).size(), 1 + 5);
}

TEST_F(DataFilesTest, ChangedSensorsStopTheRecordingBeforeTheColumnsShift)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  const QString Name = Path("changed.btd");
  Files.FileSaveData1Accept(Name);
  UpdateData(*Core);

  // A reload that keeps the sensors (a user display load) changes nothing.
  Core->RebuildFromSlots(Core->SerialArray);
  UpdateData(*Core);
  EXPECT_EQ(Files.Save_Data_Flag(), 1);

  Array2D Slots = Core->SerialArray;
  Slots[3][SerialFitted] = QStringLiteral("1");
  Core->RebuildFromSlots(Slots);
  UpdateData(*Core);

  EXPECT_EQ(Files.Save_Data_Flag(), 0);
  Host.ExpectIdleActions();
  EXPECT_EQ(Host.Status[0], QStringLiteral("Recording stopped: the fitted sensors changed; ") + Name +
                                QStringLiteral(" keeps the samples before the change"));
  const QList<QByteArray> Lines = FileLines(Name);
  ASSERT_EQ(Lines.size(), 3);
  EXPECT_EQ(Lines[2].count('\t'), 5);
}

TEST_F(DataFilesTest, ClosingTheProgramWhileRecordingWritesTheDepthFile)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  Files.FileSaveData1Accept(Path("golden.btd"));
  FeedGoldenSamples(*Core);
  FillGoldenDepths(*Core);

  EXPECT_TRUE(Files.CloseDataFiles());

  EXPECT_EQ(ReadAll(Path("golden.btd")), ReadAll(TestData("recording.btd")));
  EXPECT_EQ(ReadAll(Path("golden.bdd")), ReadAll(TestData("recording.bdd")));
  EXPECT_EQ(Files.Save_Data_Flag(), 0);
  // Without a recording there is nothing to close and nothing fails.
  auto Other = GoldenCore();
  TFakeHost OtherHost(*Other);
  TDataFiles Idle(*Other, OtherHost);
  EXPECT_TRUE(Idle.CloseDataFiles());
}

TEST_F(DataFilesTest, ANewRecordingFinishesTheRunningOne)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  Files.FileSaveData1Accept(Path("first.btd"));
  UpdateData(*Core);
  Files.FileSaveData1Accept(Path("second.btd"));
  UpdateData(*Core);
  UpdateData(*Core);

  EXPECT_EQ(FileLines(Path("first.btd")).size(), 2);
  EXPECT_EQ(FileLines(Path("first.bdd")).size(), 6001);
  EXPECT_EQ(FileLines(Path("second.btd")).size(), 3);
  EXPECT_EQ(Host.On(TDataFileAction::Action1), 1);
  EXPECT_EQ(Files.Save_Data_Flag(), 1);
}

TEST_F(DataFilesTest, StopWithoutRecordingDoesNothing)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  EXPECT_TRUE(Files.Action1Execute());
  EXPECT_TRUE(Host.Enabled.empty());
}

// ---------------------------------------------------------------------------
// The files as other programs read them

// Python's csv module, tab dialect, reads each file in the Windows ANSI code
// page; for each file the rows it sees and whether every line ends CR LF.
const char* const TabFileReader = R"(
import csv, json, sys
out = {}
for name in sys.argv[1:]:
    raw = open(name, 'rb').read()
    lines = raw.split(b'\n')
    crlf = lines[-1] == b'' and all(l.endswith(b'\r') and b'\r' not in l[:-1] for l in lines[:-1])
    with open(name, newline='', encoding='cp1252') as f:
        out[name] = {'crlf': crlf, 'rows': list(csv.reader(f, dialect='excel-tab'))}
print(json.dumps(out))
)";

struct TReadFile {
  bool CrLf = false;
  std::vector<QStringList> Rows;
};

std::map<QString, TReadFile> ReadAsTabSeparated(const QStringList& Names)
{
  QProcess Python;
  Python.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral("-c"), QString::fromUtf8(TabFileReader)} + Names);
  std::map<QString, TReadFile> Files;
  if (!Python.waitForFinished(60000) || Python.exitCode() != 0) {
    ADD_FAILURE() << "python3: " << Python.readAllStandardError().toStdString();
    return Files;
  }
  const QJsonObject All = QJsonDocument::fromJson(Python.readAllStandardOutput()).object();
  for (const QString& Name : Names) {
    const QJsonObject F = All.value(Name).toObject();
    TReadFile& R = Files[Name];
    R.CrLf = F.value(QStringLiteral("crlf")).toBool();
    for (const QJsonValue Row : F.value(QStringLiteral("rows")).toArray())
      R.Rows.push_back(Row.toVariant().toStringList());
  }
  return Files;
}

// A field's number, as Python's float reads it.
double FieldNumber(const QString& Field)
{
  bool Ok = false;
  const double V = Field.toDouble(&Ok);
  EXPECT_TRUE(Ok) << Field.toStdString();
  return V;
}

// The time-series, depth and SVA files are TAB-separated lines ending CR LF:
// the header names the fitted sensors, a sample line ends with a TAB (an
// empty last field), every depth line lists the bin depth and each fitted
// slot's table in slot order followed by a TAB, and both tables have 6000
// bin lines after their header.
TEST_F(DataFilesTest, OtherProgramsReadTheFilesAsTabSeparatedLines)
{
  auto Core = GoldenCore();
  // The SVA table's bin depths are the depth file's too.
  FillGoldenSVA(*Core);
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  const QString SVA = Path("cast.sva");
  Files.FileSaveSVA1Accept(SVA);
  const QString Time = Path("cast.btd");
  const QString Depth = Path("cast.bdd");
  Files.FileSaveData1Accept(Time);
  FeedGoldenSamples(*Core);
  FillGoldenDepths(*Core);
  ASSERT_TRUE(Files.Action1Execute());

  std::map<QString, TReadFile> Read = ReadAsTabSeparated({Time, Depth, SVA});
  for (const QString& Name : {Time, Depth, SVA})
    EXPECT_TRUE(Read[Name].CrLf) << Name.toStdString();

  const QString Temperature = QStringLiteral("Temp\u00e9rature, \u00b0C");
  const std::vector<QStringList> Samples = {
      {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("S1, u"), Temperature, QStringLiteral("S5, u")},
      {QStringLiteral("13/04/2023"), QStringLiteral("09:05:07"), QStringLiteral("10.50"), QStringLiteral("12.345"),
       QStringLiteral("1500.1"), QString()},
      {QStringLiteral("13/04/2023"), QStringLiteral("23:59:59"), QStringLiteral("-0.25"), QStringLiteral("0.000"),
       QStringLiteral("1499.9"), QString()},
  };
  EXPECT_EQ(Read[Time].Rows, Samples);

  const std::vector<QStringList>& DepthRows = Read[Depth].Rows;
  ASSERT_EQ(DepthRows.size(), 6001u);
  EXPECT_EQ(DepthRows[0],
            (QStringList{QStringLiteral("Depth, m"), QStringLiteral("S1, u"), Temperature, QStringLiteral("S5, u")}));
  struct TBin {
    int Bin;
    double Depth, WP1, WT1, SoundSpeed;
  };
  // Each within half a unit of its mask's last place ("0.00", "##0.000",
  // "0.0"); bins never reached are 0.
  const TBin Bins[] = {{1, 1, 1.005, -0.0004, 1500.06}, {2, 2, 2, 3.14159, 0}, {3, 3, 0, 0, 0}, {5999, 0, 0, 0, 0}};
  for (const TBin& B : Bins) {
    SCOPED_TRACE(B.Bin);
    const QStringList& Row = DepthRows[static_cast<size_t>(B.Bin)];
    ASSERT_EQ(Row.size(), 5);
    EXPECT_EQ(Row[0], QString::number(static_cast<int>(B.Depth)));
    EXPECT_NEAR(FieldNumber(Row[1]), B.WP1, 0.005 + 1e-9);
    EXPECT_NEAR(FieldNumber(Row[2]), B.WT1, 0.0005 + 1e-9);
    EXPECT_NEAR(FieldNumber(Row[3]), B.SoundSpeed, 0.05 + 1e-9);
    EXPECT_EQ(Row[4], QString());
  }
  EXPECT_EQ(DepthRows[6000][0], QStringLiteral("6000"));

  const std::vector<QStringList>& SVARows = Read[SVA].Rows;
  ASSERT_EQ(SVARows.size(), 6001u);
  EXPECT_EQ(SVARows[0], (QStringList{QStringLiteral("Depth, m"), QStringLiteral("SVA")}));
  const struct {
    int Bin, Depth;
    double Value;
  } Table[] = {
      {1, 1, 0.0123456789012345678}, {2, 2, 0.00001}, {3, 3, -2.5}, {4, 0, 0}, {6000, 6000, 123456789012345678.0}};
  for (const auto& T : Table) {
    SCOPED_TRACE(T.Bin);
    const QStringList& Row = SVARows[static_cast<size_t>(T.Bin)];
    ASSERT_EQ(Row.size(), 2);
    EXPECT_EQ(Row[0], QString::number(T.Depth));
    // Fifteen significant digits.
    EXPECT_NEAR(FieldNumber(Row[1]), T.Value, std::fabs(T.Value) * 1e-14);
  }
}

// ---------------------------------------------------------------------------
// SVA tables

TEST_F(DataFilesTest, SVATableSavesToTheGoldenFileAndLoadsBack)
{
  auto Core = MakeCore({0});
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  FillGoldenSVA(*Core);
  const QString Name = Path("table.sva");

  Files.FileSaveSVA1Accept(Name);
  EXPECT_EQ(ReadAll(Name), ReadAll(TestData("table.sva")));
  EXPECT_EQ(Files.HeaderString, QStringLiteral("Depth, m\tSVA"));
  EXPECT_EQ(Host.On(TDataFileAction::FileSaveSVA1), 1);
  EXPECT_FALSE(Host.Wait);

  auto Other = MakeCore({0});
  TFakeHost OtherHost(*Other);
  TDataFiles OtherFiles(*Other, OtherHost);
  FillSentinelSVA(*Other);
  EXPECT_TRUE(OtherFiles.FileOpenSVA1Accept(TestData("table.sva")));
  EXPECT_EQ(OtherHost.Status[0], QStringLiteral("SVA File Loaded"));
  EXPECT_EQ(OtherHost.Status[1], TestData("table.sva"));
  EXPECT_EQ(OtherHost.On(TDataFileAction::FileOpenSVA1), 1);
  const struct {
    int32_t Bin, Depth;
    double Value;
  } Expected[] = {{1, 1, 0.0123456789012346},       {2, 2, 1e-5}, {3, 3, -2.5}, {4, 0, 0}, {5999, 0, 0},
                  {6000, 6000, 1.23456789012346e17}};
  for (const auto& E : Expected) {
    EXPECT_EQ(Other->Bins.TableDepthArray(E.Bin), E.Depth) << E.Bin;
    EXPECT_EQ(Other->Bins.IntSVAArray(E.Bin), E.Value) << E.Bin;
  }
  // The running sum follows the loaded table.
  EXPECT_EQ(Other->Bins.IntSVASum(3), 0.0123456789012346 + 1e-5 - 2.5);
}

TEST_F(DataFilesTest, AMalformedSVAFileLeavesTheTablesAndSaysWhy)
{
  const QByteArray Huge(2 * 1024 * 1024, '7');
  const QByteArray HugeReason = "line 4: SVA value '" + QByteArray(24, '7') + "...' is not a number";
  const struct {
    const char* What;
    QByteArray Text;
    const char* Reason;
  } Cases[] = {
      {"empty", "", "the file is empty"},
      {"header only", SVAText(0), "the file ends after 0 of 6000 bins"},
      {"short", SVAText(5999), "the file ends after 5999 of 6000 bins"},
      {"no TAB", SVAText(6000).replace("\r\n10\t1\r\n", "\r\n10 1\r\n"), "line 11 has no TAB"},
      {"depth not a number", SVAText(2, "a3\t0.3\r\n"), "line 4: depth 'a3' is not a whole number"},
      {"depth not whole", SVAText(2, "3.5\t0.3\r\n"), "line 4: depth '3.5' is not a whole number"},
      {"value not a number", SVAText(2, "3\tabc\r\n"), "line 4: SVA value 'abc' is not a number"},
      {"decimal comma", SVAText(2, "3\t0,3\r\n"), "line 4: SVA value '0,3' is not a number"},
      {"extra field", SVAText(2, "3\t0.3\t9\r\n"), "line 4: SVA value '0.3\t9' is not a number"},
      {"infinite", SVAText(2, "3\tINF\r\n"), "line 4: SVA value 'INF' is not a number"},
      {"too large to sum", SVAText(2, "3\t1e305\r\n"), "line 4: SVA value '1e305' is out of range"},
      {"huge value", SVAText(2, "3\t" + Huge + "\r\n"), HugeReason.constData()},
      // Cut at the longest line a text file hands out, which drops the TAB.
      {"huge depth", SVAText(2, Huge + "\t1\r\n"), "line 4 has no TAB"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TSVALoad Load(Path("bad.sva"), C.Text);
    const auto& Core = Load.Core;
    const TFakeHost& Host = Load.Host;
    EXPECT_FALSE(Load.Loaded);
    EXPECT_TRUE(Host.Status[0].startsWith(QStringLiteral("Invalid Data Format: ") + QString::fromLatin1(C.Reason)))
        << Host.Status[0].toStdString();
    ExpectSentinelSVA(*Core);
    EXPECT_EQ(Host.On(TDataFileAction::FileOpenSVA1), 1);
  }
}

TEST_F(DataFilesTest, AnSVAFileWithTrailingBlankLinesLoads)
{
  auto Core = MakeCore({0});
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  const QString Name = Path("blank.sva");
  WriteAll(Name, SVAText(6000, "\r\n \r\n"));
  EXPECT_TRUE(Files.FileOpenSVA1Accept(Name));
  EXPECT_EQ(Core->Bins.TableDepthArray(6000), 6000);
  EXPECT_EQ(Core->Bins.IntSVAArray(6000), 600.0);
}

// The table is its first 6000 bin lines: whatever follows them is not read,
// not even when it would not convert.
TEST_F(DataFilesTest, AnSVAFileIsReadUpToItsLastBin)
{
  const struct {
    const char* What;
    QByteArray Tail;
  } Cases[] = {
      {"a further bin", "6001\t1\r\n"},
      {"text after blank lines", "\r\n\r\nx\r\n"},
      {"many lines of text", QByteArray("no table\r\n").repeated(100)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    TSVALoad Load(Path("long.sva"), SVAText(6000, C.Tail));
    const auto& Core = Load.Core;
    const TFakeHost& Host = Load.Host;
    EXPECT_TRUE(Load.Loaded);
    EXPECT_EQ(Host.Status[0], QStringLiteral("SVA File Loaded"));
    for (const int32_t Bin : {1, 5999, 6000}) {
      EXPECT_EQ(Core->Bins.TableDepthArray(Bin), Bin);
      EXPECT_EQ(Core->Bins.IntSVAArray(Bin), Bin / 10.0);
    }
    EXPECT_EQ(Host.On(TDataFileAction::FileOpenSVA1), 1);
  }
}

TEST_F(DataFilesTest, SVAFileErrorsRaiseNamingTheFile)
{
  auto Core = MakeCore({0});
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  FillSentinelSVA(*Core);
  const TFifo Pipe(Path("fifo.sva"));
  ASSERT_TRUE(Pipe.Made);
  // What is no regular file is refused at once: a FIFO would wait for a
  // writer, a device might never end.
  struct {
    QString Name;
    int32_t Code;
  } const Cases[] = {{Path("missing.sva"), 2}, {Path("fifo.sva"), 5}, {QStringLiteral("/dev/zero"), 5}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name.toStdString());
    try {
      Files.FileOpenSVA1Accept(C.Name);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.ErrorCode, C.Code);
      EXPECT_TRUE(E.Message().startsWith(C.Name)) << E.Message().toStdString();
    }
    ExpectSentinelSVA(*Core);
    EXPECT_EQ(Host.On(TDataFileAction::FileOpenSVA1), 1);
  }
  EXPECT_FALSE(Pipe.BlockedAReader());

  try {
    Files.FileSaveSVA1Accept(QStringLiteral("/dev/full"));
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& E) {
    EXPECT_EQ(E.ErrorCode, 101);
    EXPECT_TRUE(E.Message().startsWith(QStringLiteral("/dev/full"))) << E.Message().toStdString();
  }
  EXPECT_EQ(Host.On(TDataFileAction::FileSaveSVA1), 1);
  EXPECT_FALSE(Host.Wait);
}

} // namespace

namespace {

// An SVA table saved over a file of the running recording would be cut by
// the next sample line or replaced by the depth tables at the stop.
TEST_F(DataFilesTest, AnSVATableIsNotSavedOverTheRecording)
{
  auto Core = GoldenCore();
  TFakeHost Host(*Core);
  TDataFiles Files(*Core, Host);
  Files.FileSaveData1Accept(Path("run.btd"));
  UpdateData(*Core);
  const QByteArray Recorded = ReadAll(Path("run.btd"));
  for (const char* Name : {"run.btd", "run.bdd"}) {
    SCOPED_TRACE(Name);
    // Also when named another way.
    const QString Other = Dir.path() + QStringLiteral("/./") + QString::fromLatin1(Name);
    try {
      Files.FileSaveSVA1Accept(Other);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
      EXPECT_EQ(E.ErrorCode, 5);
      EXPECT_TRUE(E.Message().startsWith(Other)) << E.Message().toStdString();
    }
  }
  EXPECT_EQ(ReadAll(Path("run.btd")), Recorded);
  EXPECT_EQ(ReadAll(Path("run.bdd")), QByteArray());
  EXPECT_EQ(Files.Save_Data_Flag(), 1);
  // Beside the recording it is saved as ever.
  Files.FileSaveSVA1Accept(Path("run.sva"));
  EXPECT_EQ(FileLines(Path("run.sva")).size(), 6001);
}

} // namespace
