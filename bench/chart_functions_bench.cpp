// Cost of the analysis functions on a long source: the moving average
// (period 100), the exponential moving average (period 10) and the
// standard deviation by period (100 points a period) over one million
// points, each against a plain loop computing the same values in the same
// run. Prints the best of several rounds of each, the ratio function /
// loop, and whether both gave the same values.
#include "chart/core/ZuzConst.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/functions/StatisticalFunctions.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Points = 1000000;
constexpr int Rounds = 3;

using TClock = std::chrono::steady_clock;

double Millis(TClock::time_point A, TClock::time_point B)
{
  return std::chrono::duration<double, std::milli>(B - A).count();
}

std::vector<double> MovingAverageLoop(const std::vector<double>& V, int P)
{
  std::vector<double> R;
  // The first average needs a full window, so the result holds V.size() - P + 1 values: 999,901
  // for a million points and P = 100. P must be at least 1, since 0 would wrap the unsigned start
  // index.
  for (size_t I = static_cast<size_t>(P) - 1; I < V.size(); ++I) {
    double S = 0;
    // Each window is summed afresh, P additions per value, so no rounding error carries over from
    // one window to the next.
    for (size_t K = I + 1 - static_cast<size_t>(P); K <= I; ++K)
      S += V[K];
    R.push_back(S / P);
  }
  return R;
}

std::vector<double> ExpMovAveLoop(const std::vector<double>& V, double P)
{
  // P is a double, so the division keeps its fraction: a period of 10 gives K = 2 / 11, about
  // 0.18.
  const double K = 2 / (P + 1);
  // The first value seeds the recurrence, so V must not be empty.
  std::vector<double> R{V[0]};
  for (size_t I = 1; I < V.size(); ++I)
    R.push_back(K * V[I] + (1 - K) * R.back());
  return R;
}

std::vector<double> StdDevLoop(const std::vector<double>& V, int P)
{
  std::vector<double> R;
  // Periods do not overlap and an incomplete last one is dropped; a million points by 100 give
  // 10,000 values.
  for (size_t F = 0; F + static_cast<size_t>(P) <= V.size(); F += static_cast<size_t>(P)) {
    double S = 0, Q = 0;
    for (size_t K = F; K < F + static_cast<size_t>(P); ++K) {
      S += V[K];
      Q += V[K] * V[K];
    }
    // Sample variance from the two sums: 1, 2, 3 give S = 6, Q = 14 and (3 * 14 - 36) / (3 * 2) =
    // 1. P = 1 would divide by zero.
    const double X = (P * Q - S * S) / (static_cast<double>(P) * (P - 1));
    // Rounding can leave a nearly constant period slightly below zero, where sqrt would return
    // NaN.
    R.push_back(X < 0 ? 0 : std::sqrt(X));
  }
  return R;
}

struct TCase {
  const char* Name;
  std::function<TZuzFunction*()> Make;
  std::function<std::vector<double>(const std::vector<double>&)> Loop;
};

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  ZuzSetConstants();
  TFastLineSeries Source(nullptr);
  std::vector<double> Values(Points);
  uint32_t Seed = 4711;
  for (int I = 0; I < Points; ++I) {
    // Unsigned arithmetic wraps, so each run gets the same sequence. The top 12 bits, 0 to 4095,
    // put the values in 1480 up to just below 1481.
    Seed = Seed * 1664525u + 1013904223u;
    Values[static_cast<size_t>(I)] = 1480.0 + double(Seed >> 20) / 4096.0;
  }
  for (int I = 0; I < Points; ++I)
    Source.AddXY(I, Values[static_cast<size_t>(I)]);

  // Both sides of a case must use the same period. The exponential case sets none on its function,
  // so the loop's 10 has to match the function's initial period.
  const TCase Cases[] = {
      {"moving average (100)",
       [] {
         auto* F = new TMovingAverageFunction(nullptr);
         F->InternalSetPeriod(100);
         return F;
       },
       [](const std::vector<double>& V) { return MovingAverageLoop(V, 100); }},
      {"exp. moving average (10)", [] { return new TExpMovAveFunction(nullptr); },
       [](const std::vector<double>& V) { return ExpMovAveLoop(V, 10); }},
      {"standard deviation by 100",
       [] {
         auto* F = new TStdDeviationFunction(nullptr);
         F->InternalSetPeriod(100);
         return F;
       },
       [](const std::vector<double>& V) { return StdDevLoop(V, 100); }},
  };
  for (const TCase& K : Cases) {
    double BestF = 1e300, BestL = 1e300;
    bool Same = true;
    for (int R = 0; R < Rounds; ++R) {
      // The function's time includes creating it and its output series, as the loop's includes
      // growing its vector.
      const auto T0 = TClock::now();
      const std::unique_ptr<TChartSeries> Out = ComputedSeries(K.Make(), &Source);
      const auto T1 = TClock::now();
      const std::vector<double> Loop = K.Loop(Values);
      const auto T2 = TClock::now();
      BestF = std::min(BestF, Millis(T0, T1));
      BestL = std::min(BestL, Millis(T1, T2));
      // Counts are compared first, so the value check cannot read past a shorter output. Once
      // false, Same stays false for the remaining rounds.
      Same = Same && static_cast<size_t>(Out->Count()) == Loop.size();
      for (size_t I = 0; Same && I < Loop.size(); ++I)
        Same = std::fabs(Out->YValue(static_cast<int32_t>(I)) - Loop[I]) <= 1e-9 * std::fabs(Loop[I]);
    }
    std::printf("%-28s function %9.1f ms  loop %9.1f ms  ratio %5.2f  %s\n", K.Name, BestF, BestL, BestF / BestL,
                Same ? "same values" : "VALUES DIFFER");
  }
  // A mismatch shows only in the printed text; the exit code stays zero.
  return 0;
}
