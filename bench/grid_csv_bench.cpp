// Cost of the grid's CSV export and import, each against a reference timed
// in the same run; three runs of each, reported as min, median and max.
//
// 1. Load against a plain reader: a file of 1,000,000 cells (100,000 rows
//    of 10 fields; every tenth field quoted and spread over two lines) is
//    loaded with LoadFromCSV; the plain reader splits the same file into
//    strings (one pass over the decoded text, quotes and doubled quotes
//    honoured). Reported only.
// 2. Export against Python's csv.writer: a grid of 100,000 x 10 mixed cells
//    (numbers, texts with quotes, separators, line breaks, blanks, empty
//    cells) is saved with SaveToCSV (UTF-8); Python (Debian's python3)
//    writes the same cells with csv.writer to a UTF-8 file, timed inside
//    Python around writerows alone. Goal: the median ratio at most 1.0.
//    Each save's page faults (getrusage) against the file's pages: a save
//    touches no more fresh memory than its file's size. Goal: at most the
//    file's bytes / 4096 faults in every save.
// 3. The first load in a process: a fresh process of this program loads the
//    export of step 2 twice; the first load's page faults are printed
//    beside the file's pages, to keep the cell store's size in sight.
//    Reported only.
// Exits non-zero when a goal is missed or Python cannot be run.
// Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/grid_csv_bench [rows]
#include "BenchTiming.h"

#include "grid/core/ZurEvoderOzod.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int32_t CsvBenchCols = 10;
constexpr int CsvBenchRuns = 3;
constexpr double ExportGoal = 1.0;

QByteArray MakeCsv(int32_t Rows)
{
  QByteArray Out;
  Out.reserve(static_cast<qsizetype>(Rows) * CsvBenchCols * 12);
  int64_t Cell = 0;
  for (int32_t R = 0; R < Rows; ++R) {
    for (int32_t C = 0; C < CsvBenchCols; ++C, ++Cell) {
      if (C > 0)
        Out += ',';
      if (Cell % 10 == 7)
        Out += "\"note " + QByteArray::number(Cell) + "\r\nsecond \"\"line\"\"\"";
      else
        Out += QByteArray::number(Cell * 37 % 100003) + ".25";
    }
    Out += "\r\n";
  }
  return Out;
}

// The reference reader: the file's fields as strings, nothing more.
std::vector<QString> PlainSplit(const QString& Text)
{
  std::vector<QString> Fields;
  Fields.reserve(static_cast<size_t>(Text.size() / 8));
  QString Field;
  bool Quoted = false;
  const qsizetype N = Text.size();
  for (qsizetype I = 0; I < N; ++I) {
    const QChar Ch = Text[I];
    if (Quoted) {
      if (Ch == u'"') {
        if (I + 1 < N && Text[I + 1] == u'"') {
          Field += u'"';
          ++I;
        } else {
          Quoted = false;
        }
      } else {
        Field += Ch;
      }
    } else if (Ch == u'"') {
      Quoted = true;
    } else if (Ch == u',') {
      Fields.push_back(Field);
      Field.clear();
    } else if (Ch == u'\r') {
      Fields.push_back(Field);
      Field.clear();
      if (I + 1 < N && Text[I + 1] == u'\n')
        ++I;
    } else {
      Field += Ch;
    }
  }
  return Fields;
}

// The mixed cells of the export: one kind per column, varied by row.
QString MixedCell(int32_t R, int32_t C)
{
  const QString N = QString::number(R);
  switch (C) {
  case 0:
    return N;
  case 1:
    return QString::number(R * 0.37 - 500.0, 'f', 2);
  case 2:
    return QStringLiteral("station ") + N;
  case 3:
    return QStringLiteral("depth, ") + N + QStringLiteral(" m");
  case 4:
    return QStringLiteral("say \"") + N + QStringLiteral("\" twice");
  case 5:
    return R % 3 == 0 ? QString() : QStringLiteral("x") + N;
  case 6:
    return QStringLiteral("line one ") + N + QStringLiteral("\r\nline two");
  case 7:
    return QStringLiteral("a;b|c ") + N;
  case 8:
    return QStringLiteral("Temp (\u00b0C) ") + N;
  default:
    return QStringLiteral("2024-05-") + QString::number(1 + R % 28) + QStringLiteral(" 12:00:00");
  }
}

struct TSpread {
  double Min, Median, Max;
};

TSpread SpreadOf(std::vector<double> V)
{
  std::sort(V.begin(), V.end());
  return {V.front(), Median(V), V.back()};
}

// A[i] / B[i] for each run.
std::vector<double> RatiosOf(const std::vector<double>& A, const std::vector<double>& B)
{
  std::vector<double> R;
  for (size_t I = 0; I < A.size() && I < B.size(); ++I)
    R.push_back(A[I] / B[I]);
  return R;
}

void PrintRow(const char* Name, const TSpread& S, const char* Unit)
{
  std::printf("  %-34s %9.3f %9.3f %9.3f %s\n", Name, S.Min, S.Median, S.Max, Unit);
}

// Python writes the rows of Json (an array of arrays of strings) Runs
// times with csv.writer; the seconds of each, or an empty list.
std::vector<double> PythonWriteSeconds(const QString& Json, const QString& Out)
{
  QProcess Py;
  Py.start(QStringLiteral("/usr/bin/python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys, time\n"
                           "rows = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                           "for _ in range(int(sys.argv[3])):\n"
                           "    t = time.perf_counter()\n"
                           "    with open(sys.argv[2], 'w', newline='', encoding='utf-8-sig') as f:\n"
                           "        csv.writer(f).writerows(rows)\n"
                           "    print(time.perf_counter() - t, flush=True)\n"),
            Json, Out, QString::number(CsvBenchRuns)});
  std::vector<double> Times;
  if (!Py.waitForFinished(600000) || Py.exitCode() != 0) {
    std::fprintf(stderr, "python3 failed: %s\n", Py.readAllStandardError().constData());
    return Times;
  }
  for (const QByteArray& Line : Py.readAllStandardOutput().split('\n'))
    if (!Line.trimmed().isEmpty())
      Times.push_back(Line.toDouble());
  return Times;
}

// Processor time of the calling thread, in seconds, its page faults
// included: two loads in one process are compared on the work each costs,
// which the other processes of a busy machine do not change.
double ThreadSeconds()
{
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// Page faults of this process so far (minor and major).
int64_t PageFaults()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return static_cast<int64_t>(U.ru_minflt) + static_cast<int64_t>(U.ru_majflt);
}

// The child's part of step 3: two loads of File, the processor seconds of
// each and the first one's page faults printed.
int FirstAndSecondLoad(const QString& File)
{
  double Took[2];
  int64_t Faults[2];
  for (int I = 0; I < 2; ++I) {
    TZurEvoderOzod G(nullptr);
    const int64_t F0 = PageFaults();
    const double Start = ThreadSeconds();
    G.LoadFromCSV(File);
    Took[I] = ThreadSeconds() - Start;
    Faults[I] = PageFaults() - F0;
  }
  std::printf("%.6f %.6f %lld\n", Took[0], Took[1], static_cast<long long>(Faults[0]));
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  QApplication App(argc, argv);
  if (argc > 2 && QByteArray(argv[1]) == "--two-loads")
    return FirstAndSecondLoad(QString::fromLocal8Bit(argv[2]));
  const int32_t Rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir Dir;
  const QString In = Dir.filePath(QStringLiteral("in.csv"));
  {
    QFile F(In);
    if (!F.open(QIODevice::WriteOnly) || F.write(MakeCsv(Rows)) < 0)
      return 1;
  }

  // 1. Load against the plain reader.
  std::vector<double> Loads, Plains;
  for (int I = 0; I < CsvBenchRuns; ++I) {
    {
      const auto Start = std::chrono::steady_clock::now();
      QFile F(In);
      if (!F.open(QIODevice::ReadOnly))
        return 1;
      const std::vector<QString> Fields = PlainSplit(QString::fromLatin1(F.readAll()));
      Plains.push_back(Seconds(Start));
      if (static_cast<int64_t>(Fields.size()) != static_cast<int64_t>(Rows) * CsvBenchCols) {
        std::fprintf(stderr, "plain reader found %zu fields\n", Fields.size());
        return 1;
      }
    }
    TZurEvoderOzod G(nullptr);
    const auto Start = std::chrono::steady_clock::now();
    G.LoadFromCSV(In);
    Loads.push_back(Seconds(Start));
    if (G.RowCount() != Rows || G.ColCount() != CsvBenchCols || !G.Cells(7, 0).contains(u'\n')) {
      std::fprintf(stderr, "grid holds %d x %d cells\n", G.ColCount(), G.RowCount());
      return 1;
    }
  }
  const std::vector<double> LoadRatios = RatiosOf(Loads, Plains);

  // 2. Export against Python's csv.writer.
  TZurEvoderOzod G(nullptr);
  G.SetColCount(CsvBenchCols);
  G.SetRowCount(Rows);
  QJsonArray Json;
  for (int32_t R = 0; R < Rows; ++R) {
    QJsonArray Row;
    for (int32_t C = 0; C < CsvBenchCols; ++C) {
      const QString Text = MixedCell(R, C);
      G.SetCells(C, R, Text);
      Row.append(Text);
    }
    Json.append(Row);
  }
  const QString JsonFile = Dir.filePath(QStringLiteral("cells.json"));
  {
    QFile F(JsonFile);
    if (!F.open(QIODevice::WriteOnly) || F.write(QJsonDocument(Json).toJson(QJsonDocument::Compact)) < 0)
      return 1;
  }
  const QString Out = Dir.filePath(QStringLiteral("out.csv"));
  std::vector<double> Saves, SaveFaults;
  for (int I = 0; I < CsvBenchRuns; ++I) {
    const int64_t F0 = PageFaults();
    const auto Start = std::chrono::steady_clock::now();
    G.SaveToCSV(Out);
    Saves.push_back(Seconds(Start));
    SaveFaults.push_back(static_cast<double>(PageFaults() - F0));
  }
  // The same cells saved as ANSI (the file is smaller: the goal is its own).
  const QString OutAnsi = Dir.filePath(QStringLiteral("out-ansi.csv"));
  std::vector<double> AnsiFaults;
  for (int I = 0; I < CsvBenchRuns; ++I) {
    const int64_t F0 = PageFaults();
    G.SaveToCSV(OutAnsi, false);
    AnsiFaults.push_back(static_cast<double>(PageFaults() - F0));
  }
  const double AnsiPages = static_cast<double>(QFileInfo(OutAnsi).size()) / 4096.0;
  const double FilePages = static_cast<double>(QFileInfo(Out).size()) / 4096.0;
  const std::vector<double> Python = PythonWriteSeconds(JsonFile, Dir.filePath(QStringLiteral("python.csv")));
  if (Python.size() != static_cast<size_t>(CsvBenchRuns))
    return 1;
  const std::vector<double> SaveRatios = RatiosOf(Saves, Python);
  // The export is lossless: it loads back into the same cells.
  {
    TZurEvoderOzod Back(nullptr);
    Back.LoadFromCSV(Out);
    for (const int32_t R : {0, 1, Rows / 2, Rows - 1})
      for (int32_t C = 0; C < CsvBenchCols; ++C)
        if (Back.Cells(C, R) != G.Cells(C, R)) {
          std::fprintf(stderr, "cell %d,%d does not come back\n", C, R);
          return 1;
        }
  }

  // 3. The first load in a process against the second.
  std::vector<double> Firsts, Later, FirstRatios, FirstFaults;
  for (int I = 0; I < CsvBenchRuns; ++I) {
    QProcess Child;
    Child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--two-loads"), Out});
    if (!Child.waitForFinished(600000) || Child.exitCode() != 0) {
      std::fprintf(stderr, "the loading process failed: %s\n", Child.readAllStandardError().constData());
      return 1;
    }
    const QList<QByteArray> Two = Child.readAllStandardOutput().trimmed().split(' ');
    if (Two.size() != 3)
      return 1;
    Firsts.push_back(Two[0].toDouble());
    Later.push_back(Two[1].toDouble());
    FirstFaults.push_back(Two[2].toDouble());
    FirstRatios.push_back(Firsts.back() / Later.back());
  }

  std::printf("%d rows x %d columns, %d runs            %9s %9s %9s\n", Rows, CsvBenchCols, CsvBenchRuns, "min",
              "median", "max");
  PrintRow("plain split", SpreadOf(Plains), "s");
  PrintRow("grid load", SpreadOf(Loads), "s");
  PrintRow("load / plain split", SpreadOf(LoadRatios), "");
  PrintRow("grid export (mixed cells)", SpreadOf(Saves), "s");
  PrintRow("Python csv.writer", SpreadOf(Python), "s");
  PrintRow("export / csv.writer", SpreadOf(SaveRatios), "(goal: median <= 1.0)");
  PrintRow("page faults per save", SpreadOf(SaveFaults), "");
  std::printf("  %-34s %9.0f (goal: every save's faults at most this)\n", "file pages (bytes / 4096)", FilePages);
  PrintRow("page faults per ANSI save", SpreadOf(AnsiFaults), "");
  std::printf("  %-34s %9.0f (goal: every save's faults at most this)\n", "ANSI file pages", AnsiPages);
  PrintRow("first load in a process", SpreadOf(Firsts), "s (processor)");
  PrintRow("second load", SpreadOf(Later), "s (processor)");
  PrintRow("first / second load", SpreadOf(FirstRatios), "");
  PrintRow("first load's page faults", SpreadOf(FirstFaults), "");
  std::printf("  %-34s %9.0f\n", "file pages", FilePages);
  const bool ExportMet = SpreadOf(SaveRatios).Median <= ExportGoal;
  const bool FaultsMet = SpreadOf(SaveFaults).Max <= FilePages && SpreadOf(AnsiFaults).Max <= AnsiPages;
  if (!ExportMet)
    std::printf("goal missed: export / csv.writer\n");
  if (!FaultsMet)
    std::printf("goal missed: page faults per save\n");
  return ExportMet && FaultsMet ? 0 : 1;
}
