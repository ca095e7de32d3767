// MatchStrEx over a million cell texts, against the plain loops a filter
// could be written as: "*ab*" against QString::contains, ">=5&<=10"
// against toDouble with two comparisons. Both sides see the same texts
// and must agree on every answer; the ratios are median times, grid over
// reference, of several rounds. Run on the measuring cores:
//   taskset -c 0,1 build-bench/bench/filter_match_bench [texts] [rounds]
#include "grid/base/rurutil.h"
#include "BenchTiming.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

// Cell texts as a survey table holds them: numbers with a decimal point,
// words and status texts.
std::vector<QString> CellTexts(int32_t N, std::mt19937& Random)
{
  const char* Words[] = {"Unknown", "abacus", "slab", "cable", "OK", "probe", "ab", "tab stop", "baseline"};
  std::uniform_real_distribution<double> Number(0, 20);
  std::vector<QString> V;
  V.reserve(static_cast<size_t>(N));
  for (int32_t I = 0; I < N; ++I)
    V.push_back(Random() % 3 ? QString::number(Number(Random), 'f', 2) : QString::fromLatin1(Words[Random() % 9]));
  return V;
}

struct TBenchCase {
  const char* Name;
  QString Expression;
  std::function<bool(const QString&)> Reference;
};

} // namespace

int main(int argc, char** argv)
{
  const int32_t N = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int32_t Rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  std::mt19937 Random(76);
  const std::vector<QString> Texts = CellTexts(N, Random);
  const TBenchCase Cases[] = {
      {"*ab*", QStringLiteral("*ab*"), [](const QString& S) { return S.contains(QLatin1String("ab")); }},
      {">=5&<=10", QStringLiteral(">=5&<=10"),
       [](const QString& S) {
         bool Ok = false;
         const double V = S.toDouble(&Ok);
         return Ok && V >= 5 && V <= 10;
       }},
  };
  std::printf("%d texts, %d rounds, medians\n", N, Rounds);
  std::printf("%-10s %12s %14s %8s\n", "condition", "MatchStrEx (s)", "reference (s)", "ratio");
  for (const TBenchCase& C : Cases) {
    std::vector<double> Match, Reference;
    std::vector<char> A(Texts.size()), B(Texts.size());
    for (int32_t R = 0; R < Rounds; ++R) {
      auto Start = std::chrono::steady_clock::now();
      for (size_t I = 0; I < Texts.size(); ++I)
        A[I] = MatchStrEx(C.Expression, Texts[I], true);
      Match.push_back(Seconds(Start));
      Start = std::chrono::steady_clock::now();
      for (size_t I = 0; I < Texts.size(); ++I)
        B[I] = C.Reference(Texts[I]);
      Reference.push_back(Seconds(Start));
      if (A != B) {
        std::fprintf(stderr, "%s: the answers differ\n", C.Name);
        return 1;
      }
    }
    const double M = Median(Match), Ref = Median(Reference);
    std::printf("%-10s %12.3f %14.3f %8.2f\n", C.Name, M, Ref, M / Ref);
  }
  return 0;
}
