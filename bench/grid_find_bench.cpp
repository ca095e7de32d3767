// Cost of the grid's FindAll against a plain loop over the same texts: a
// grid of 1,000,000 rows by 4 columns of words (eight lower-case letters),
// searched for a text that stands in no cell, so every cell is examined.
// The reference runs QString::contains without case over a vector of the
// same texts, so the ratio is what the grid adds: the walk over its range,
// reading each cell's display text and the per-cell hook. Medians of the
// rounds.
// Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/grid_find_bench [rows [rounds]]
#include "grid/core/ZurEvoderOzod.h"
#include "BenchTiming.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

int main(int argc, char** argv)
{
  QApplication App(argc, argv);
  const int32_t N = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
  const int32_t Rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int32_t Cols = 4;
  std::mt19937 Random(2024);
  std::uniform_int_distribution<int32_t> D(0, 25);
  std::vector<String> Texts;
  Texts.reserve(static_cast<size_t>(N) * Cols);
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(Cols + 1);
  G->SetRowCount(N + 1);
  for (int32_t R = 1; R <= N; ++R)
    for (int32_t C = 1; C <= Cols; ++C) {
      String W(8, u'a');
      for (QChar& Ch : W)
        Ch = QChar(u'a' + D(Random));
      G->SetCells(C, R, W);
      Texts.push_back(W);
    }
  // Digits never stand in a word: the text is absent everywhere.
  const String Absent = QStringLiteral("Q7z");
  std::vector<double> GridTimes, RefTimes;
  for (int32_t I = 0; I < Rounds; ++I) {
    int32_t Found = -1;
    auto Start = std::chrono::steady_clock::now();
    const TPoint At = G->FindAll(Absent, 0, Found);
    GridTimes.push_back(Seconds(Start));
    if (At.X != -1 || Found != 0) {
      std::fprintf(stderr, "found %d cells\n", Found);
      return 1;
    }
    int64_t Hits = 0;
    Start = std::chrono::steady_clock::now();
    for (const String& T : Texts)
      Hits += T.contains(Absent, Qt::CaseInsensitive) ? 1 : 0;
    RefTimes.push_back(Seconds(Start));
    if (Hits != 0)
      return 1;
  }
  const double Grid = Median(GridTimes), Ref = Median(RefTimes);
  std::printf("%d rows x %d columns, %d rounds, medians\n", N, Cols, Rounds);
  std::printf("%12s %16s %8s\n", "FindAll (s)", "contains (s)", "ratio");
  std::printf("%12.3f %16.3f %8.2f\n", Grid, Ref, Grid / Ref);
  return 0;
}
