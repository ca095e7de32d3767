// Cost of the grid's CSV import and export against a plain reader: a file
// of 1,000,000 cells (100,000 rows of 10 fields; every tenth field quoted
// and spread over two lines) is loaded into a grid with LoadFromCSV and
// saved again with SaveToCSV; the plain reader splits the same file into
// strings (one pass over the decoded text, quotes and doubled quotes
// honoured, line breaks inside quotes kept). Medians of the rounds; the
// ratio is the grid's load over the plain split.
// Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/grid_csv_bench [rows [rounds]]
#include "grid/core/ZurEvoderOzod.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t CsvBenchCols = 10;

double CsvBenchSeconds(const std::chrono::steady_clock::time_point& Start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double CsvBenchMedian(std::vector<double> V)
{
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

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

// The reference: the file's fields as strings, nothing more.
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

} // namespace

int main(int argc, char** argv)
{
  QApplication App(argc, argv);
  const int32_t Rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int32_t Rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  QTemporaryDir Dir;
  const QString In = Dir.path() + QStringLiteral("/in.csv"), Out = Dir.path() + QStringLiteral("/out.csv");
  {
    QFile F(In);
    if (!F.open(QIODevice::WriteOnly) || F.write(MakeCsv(Rows)) < 0)
      return 1;
  }
  std::vector<double> Loads, Saves, Plains;
  for (int32_t I = 0; I < Rounds; ++I) {
    {
      auto Start = std::chrono::steady_clock::now();
      QFile F(In);
      if (!F.open(QIODevice::ReadOnly))
        return 1;
      const std::vector<QString> Fields = PlainSplit(QString::fromLatin1(F.readAll()));
      Plains.push_back(CsvBenchSeconds(Start));
      if (static_cast<int64_t>(Fields.size()) != static_cast<int64_t>(Rows) * CsvBenchCols) {
        std::fprintf(stderr, "plain reader found %zu fields\n", Fields.size());
        return 1;
      }
    }
    TZurEvoderOzod G(nullptr);
    auto Start = std::chrono::steady_clock::now();
    G.LoadFromCSV(In);
    Loads.push_back(CsvBenchSeconds(Start));
    if (G.RowCount() != Rows || G.ColCount() != CsvBenchCols || !G.Cells(7, 0).contains(u'\n')) {
      std::fprintf(stderr, "grid holds %d x %d cells\n", G.ColCount(), G.RowCount());
      return 1;
    }
    G.SetMultilinecells(true);
    Start = std::chrono::steady_clock::now();
    G.SaveToCSV(Out, false);
    Saves.push_back(CsvBenchSeconds(Start));
  }
  const double Load = CsvBenchMedian(Loads), Save = CsvBenchMedian(Saves), Plain = CsvBenchMedian(Plains);
  std::printf("%d cells (%d rows), %d rounds, medians\n", Rows * CsvBenchCols, Rows, Rounds);
  std::printf("%-14s %10s\n", "", "seconds");
  std::printf("%-14s %10.3f\n", "plain split", Plain);
  std::printf("%-14s %10.3f\n", "grid load", Load);
  std::printf("%-14s %10.3f\n", "grid save", Save);
  std::printf("load / plain   %10.2f\n", Load / Plain);
  return 0;
}
