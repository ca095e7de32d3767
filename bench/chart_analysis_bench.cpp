// Cost of down-sampling, the histogram and polynomial fitting on one
// million points, each through its chart function against a plain loop
// doing the same work on bare arrays in the same run: Douglas-Peucker
// (tolerance 2), min-max-first-last (1000 points wanted), a histogram of
// 100 bins and a degree-5 least-squares fit (6 coefficients, extended
// precision). Prints the best of several rounds, the ratio function /
// loop, whether both agree, and the peak resident memory after each case.
#include "chart/core/ZuzConst.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/HistogramFunction.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds one fixed series of points, then runs a chart function and a hand-written loop over it
// for each case and sets their times and results side by side. The loops take bare arrays and
// return X/Y pairs; the function's output series is turned into the same pairs, so one comparison
// serves all cases. Both sides must be given matching parameters, or the point counts or values
// differ and the case prints DIFFERENT. The source series is built once and shared by all rounds,
// while each round gets a new output series and function.
constexpr int Points = 1000000;
constexpr int Rounds = 3;

using TClock = std::chrono::steady_clock;
using TPairs = std::vector<std::pair<double, double>>;

double Millis(TClock::time_point A, TClock::time_point B)
{
  return std::chrono::duration<double, std::milli>(B - A).count();
}

// The kernel's resident peak of this process so far, KiB.
long PeakSoFarKiB()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return U.ru_maxrss;
}

// Marks in Keep the points between J and K that must survive, by recursion on index ranges. T2 is
// the squared tolerance, so no square root is needed. J and K themselves are not marked here; the
// caller or the outer call has done that.
void DouglasSplit(const std::vector<double>& X, const std::vector<double>& Y, double T2, size_t J, size_t K,
                  std::vector<char>& Keep)
{
  if (K <= J + 1)
    return;
  const double UX = X[K] - X[J], UY = Y[K] - Y[J], CU = UX * UX + UY * UY;
  double Max = 0;
  size_t At = J;
  for (size_t I = J + 1; I < K; ++I) {
    const double WX = X[I] - X[J], WY = Y[I] - Y[J], CW = WX * UX + WY * UY;
    double QX = X[J], QY = Y[J];
    // CW / CU is where the point projects onto the segment, from 0 at J to 1 at K. Outside that
    // range the nearer end is used, so this is the distance to the segment and not to its endless
    // line. The division is reached only with 0 < CW <= CU, so a segment of zero length never
    // divides by zero.
    if (CW > CU) {
      QX = X[K];
      QY = Y[K];
    } else if (CW > 0) {
      QX += CW / CU * UX;
      QY += CW / CU * UY;
    }
    const double D = (X[I] - QX) * (X[I] - QX) + (Y[I] - QY) * (Y[I] - QY);
    if (D > Max) {
      Max = D;
      At = I;
    }
  }
  // Max exceeds T2 only if some inner point was chosen, so At lies strictly between J and K and
  // both halves are shorter, which ends the recursion.
  if (Max > T2) {
    Keep[At] = 1;
    DouglasSplit(X, Y, T2, J, At, Keep);
    DouglasSplit(X, Y, T2, At, K, Keep);
  }
}

TPairs DouglasLoop(const std::vector<double>& X, const std::vector<double>& Y, double T)
{
  std::vector<char> Keep(X.size(), 0);
  // Needs at least one point: front() and size() - 1 have no meaning on an empty array.
  Keep.front() = Keep.back() = 1;
  DouglasSplit(X, Y, T * T, 0, X.size() - 1, Keep);
  TPairs R;
  for (size_t I = 0; I < X.size(); ++I)
    if (Keep[I])
      R.emplace_back(X[I], Y[I]);
  return R;
}

// Gives four pairs for each group of Group points, in index order: first, the earlier extreme, the
// later extreme, last. A point that fills two roles is repeated, so a million points in groups of
// 1000 always give 4000 pairs.
TPairs MinMaxFirstLastLoop(const std::vector<double>& X, const std::vector<double>& Y, size_t Group)
{
  TPairs R;
  for (size_t I = 0; I < X.size(); I += Group) {
    const size_t E = std::min(X.size(), I + Group);
    size_t Lo = I, Hi = I;
    for (size_t K = I + 1; K < E; ++K) {
      if (Y[K] < Y[Lo])
        Lo = K;
      if (Y[K] > Y[Hi])
        Hi = K;
    }
    R.emplace_back(X[I], Y[I]);
    R.emplace_back(X[std::min(Lo, Hi)], Y[std::min(Lo, Hi)]);
    R.emplace_back(X[std::max(Lo, Hi)], Y[std::max(Lo, Hi)]);
    R.emplace_back(X[E - 1], Y[E - 1]);
  }
  return R;
}

TPairs HistogramLoop(const std::vector<double>& Y, int Bins)
{
  const auto [MinIt, MaxIt] = std::minmax_element(Y.begin(), Y.end());
  const double Min = *MinIt, W = *MaxIt - Min;
  std::vector<double> Count(static_cast<size_t>(Bins), 0);
  // The maximum would land one past the end, hence the clamp: with Min 0, W 50 and 100 bins, the
  // value 50 gives index 100 and is counted in bin 99. Y must hold at least two different values,
  // or W is zero.
  for (double V : Y)
    ++Count[std::min(static_cast<size_t>((V - Min) * Bins / W), static_cast<size_t>(Bins - 1))];
  TPairs R;
  for (int B = 0; B < Bins; ++B)
    R.emplace_back(Min + W / Bins * (B + 0.5), Count[static_cast<size_t>(B)]);
  return R;
}

// Solves the normal equations for N coefficients, lowest power first, and evaluates the polynomial
// at every X. N may be at most 6, the size of the fixed arrays. Subtracting the minima keeps the
// powers smaller; YMin is added back at the end.
TPairs FitLoop(const std::vector<double>& X, const std::vector<double>& Y, int N)
{
  const double XMin = *std::min_element(X.begin(), X.end()), YMin = *std::min_element(Y.begin(), Y.end());
  long double A[6][6] = {}, B[6] = {};
  for (size_t P = 0; P < X.size(); ++P) {
    long double Pw[6];
    Pw[0] = 1;
    for (int K = 1; K < N; ++K)
      Pw[K] = Pw[K - 1] * (X[P] - XMin);
    for (int I = 0; I < N; ++I) {
      for (int J = 0; J < N; ++J)
        A[I][J] += Pw[I] * Pw[J];
      B[I] += Pw[I] * (Y[P] - YMin);
    }
  }
  for (int I = 0; I < N; ++I)
    for (int R = I + 1; R < N; ++R) {
      const long double C = A[R][I] / A[I][I];
      for (int D = I; D < N; ++D)
        A[R][D] -= C * A[I][D];
      B[R] -= C * B[I];
    }
  long double S[6];
  for (int J = N - 1; J >= 0; --J) {
    long double T = B[J];
    for (int L = J + 1; L < N; ++L)
      T -= A[J][L] * S[L];
    S[J] = T / A[J][J];
  }
  TPairs R;
  for (size_t P = 0; P < X.size(); ++P) {
    long double V = 0, Pw = 1;
    for (int K = 0; K < N; ++K) {
      V += S[K] * Pw;
      Pw *= X[P] - XMin;
    }
    R.emplace_back(X[P], static_cast<double>(V + YMin));
  }
  return R;
}

TPairs PairsOf(const TChartSeries& S)
{
  TPairs R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.emplace_back(S.XValue(I), S.YValue(I));
  return R;
}

// X must match exactly; the margin for Y grows with its size. With Tolerance 1e-9 and an expected
// value of 99, a difference of 1e-7 is allowed; Tolerance 0 demands equal values.
bool Agree(const TPairs& A, const TPairs& B, double Tolerance)
{
  if (A.size() != B.size())
    return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (A[I].first != B[I].first || std::fabs(A[I].second - B[I].second) > Tolerance * (1 + std::fabs(B[I].second)))
      return false;
  return true;
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  ZuzSetConstants();
  std::vector<double> X(Points), Y(Points);
  uint32_t Seed = 62;
  double Walk = 0;
  for (int I = 0; I < Points; ++I) {
    // Unsigned arithmetic wraps, so the fixed seed yields the same walk in every run. The upper 16
    // bits give steps from -0.5 up to just below 0.5.
    Seed = Seed * 1664525u + 1013904223u;
    Walk += double(Seed >> 16) / 65536.0 - 0.5;
    X[static_cast<size_t>(I)] = I;
    Y[static_cast<size_t>(I)] = Walk + 40 * std::sin(I / 50000.0);
  }
  auto Source = std::make_unique<TFastLineSeries>(nullptr);
  Source->AddArray(X, Y);
  std::printf("source of %d points: peak resident %ld KiB\n", Points, PeakSoFarKiB());

  const struct {
    const char* Name;
    std::function<TZuzFunction*()> Make;
    std::function<TPairs()> Loop;
    double Tolerance;
  } Cases[] = {
      {"Douglas-Peucker, tolerance 2",
       [] {
         auto* F = new TDownSamplingFunction(nullptr);
         F->SetTolerance(2);
         return F;
       },
       [&] { return DouglasLoop(X, Y, 2); }, 0},
      {"min-max-first-last, 1000",
       [] {
         auto* F = new TDownSamplingFunction(nullptr);
         F->SetDownSampleMethod(dsMinMaxFirstLast);
         // Four points per group: 4000 corresponds to the loop's 1000 groups of 1000.
         F->SetDisplayedPointCount(4000);
         return F;
       },
       [&] { return MinMaxFirstLastLoop(X, Y, 1000); }, 0},
      {"histogram, 100 bins",
       [] {
         auto* F = new THistogramFunction(nullptr);
         F->SetNumBins(100);
         return F;
       },
       [&] { return HistogramLoop(Y, 100); }, 0},
      {"degree-5 fit",
       [] {
         auto* F = new TCurveFittingFunction(nullptr);
         // Six here counts coefficients, as N does in FitLoop, so the highest power is 5.
         F->SetPolyDegree(6);
         return F;
       },
       [&] { return FitLoop(X, Y, 6); }, 1e-9},
  };
  for (const auto& K : Cases) {
    double BestF = 1e300, BestL = 1e300;
    TPairs GotF, GotL;
    for (int R = 0; R < Rounds; ++R) {
      auto Out = std::make_unique<TFastLineSeries>(nullptr);
      Out->SetFunction(K.Make());
      const auto T0 = TClock::now();
      ReCalculateSource(Out.get(), Source.get());
      const auto T1 = TClock::now();
      GotL = K.Loop();
      const auto T2 = TClock::now();
      BestF = std::min(BestF, Millis(T0, T1));
      BestL = std::min(BestL, Millis(T1, T2));
      // Copied after T2, so reading the series back counts in neither time. The loop's time does
      // include building its vector of pairs.
      GotF = PairsOf(*Out);
    }
    // The peak covers the whole process and never falls, so a case shows in it only by the rise
    // over the line before, and that rise includes the loop's and the comparison's arrays.
    std::printf("%-30s function %9.1f ms  loop %9.1f ms  ratio %5.2f  %s  %zu points  peak %ld KiB\n", K.Name, BestF,
                BestL, BestF / BestL, Agree(GotF, GotL, K.Tolerance) ? "same" : "DIFFERENT", GotF.size(),
                PeakSoFarKiB());
  }
  return 0;
}
