// The B-spline, the smoothing function and the basic functions over fixed
// point sets, printed with the points they were computed from, for the
// numpy and scipy check beside it. Lines: "set,<kind>,<name>,<parameter>",
// then "src,k,x,y" for every point of source k, then the results: "val,t,x,y"
// (a spline's curve point at t) or "out,x,y" (the output series).
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/BSpline.h"
#include "chart/series/BasicFunctions.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {
using TPoints = std::vector<TVertex>;

void PrintSource(int K, const TPoints& P)
{
  for (const TVertex& V : P)
    std::printf("src,%d,%.17g,%.17g\n", K, V.X, V.Y);
}

void PrintOut(const TChartSeries& Out)
{
  for (int32_t I = 0; I < Out.Count(); ++I)
    std::printf("out,%.17g,%.17g\n", Out.XValue(I), Out.YValue(I));
}

void Spline(const char* Name, const TPoints& P, bool Interpolated)
{
  std::printf("set,spline,%s,%d\n", Name, Interpolated ? 1 : 0);
  PrintSource(0, P);
  TBSpline S(P, static_cast<int32_t>(P.size()) - 1);
  S.SetInterpolated(Interpolated);
  const int Steps = 97;
  for (int A = 0; A <= Steps; ++A) {
    const double T = static_cast<double>(A) / Steps;
    const TVertex V = S.Value(T);
    std::printf("val,%.17g,%.17g,%.17g\n", T, V.X, V.Y);
  }
}

// One series per point set, and an output series of F over them.
void Function(const char* Kind, const char* Name, int32_t Parameter, const std::vector<TPoints>& Sources,
              const std::function<TZuzFunction*(TComponent*)>& Make, double Period)
{
  std::printf("set,%s,%s,%d\n", Kind, Name, Parameter);
  TComponent Owner(nullptr);
  std::vector<TChartSeries*> Series;
  for (size_t K = 0; K < Sources.size(); ++K) {
    PrintSource(static_cast<int>(K), Sources[K]);
    auto* S = new TChartSeries(&Owner);
    for (const TVertex& V : Sources[K])
      S->AddXY(V.X, V.Y);
    Series.push_back(S);
  }
  auto* Out = new TChartSeries(&Owner);
  TZuzFunction* F = Make(&Owner);
  F->SetPeriod(Period);
  Out->SetFunction(F);
  for (TChartSeries* S : Series)
    Out->InternalSetDataSource(S, false);
  // No chart to refill the output: the function recomputes it at once.
  F->AddPoints(Series[0]);
  PrintOut(*Out);
}

template <class F>
std::function<TZuzFunction*(TComponent*)> Maker()
{
  return [](TComponent* Owner) { return new F(Owner); };
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  ZuzSetConstants();
  // The standard fixes this generator's sequence: the same numbers on
  // every run and every machine.
  std::mt19937_64 Generator(5107);
  const auto Noise = [&] { return static_cast<double>(Generator() >> 11) / 9007199254740992.0 - 0.5; };
  const auto Wave = [&](int N, double X0, double DX, double Spread) {
    TPoints P;
    for (int I = 0; I < N; ++I) {
      const double X = X0 + I * DX;
      P.push_back(TVertex{X, 50 * std::sin(X / 3) + Spread * Noise()});
    }
    return P;
  };
  // Small integers: many ties, zeros and negative values.
  const auto Ties = [&](int N) {
    TPoints P;
    for (int I = 0; I < N; ++I)
      P.push_back(TVertex{double(I), std::round(Noise() * 8)});
    return P;
  };

  // Curves: two and three points, smooth and rough data, points that go
  // back in X, and a date-like X far from 0.
  Spline("two", {{0, 0}, {4, 2}}, false);
  Spline("two", {{0, 0}, {4, 2}}, true);
  Spline("three", {{0, 0}, {1, 1}, {2, 0}}, false);
  Spline("three", {{0, 0}, {1, 1}, {2, 0}}, true);
  Spline("loop", {{0, 0}, {3, 1}, {1, 4}, {-2, 2}, {0, -1}, {5, 5}}, false);
  Spline("loop", {{0, 0}, {3, 1}, {1, 4}, {-2, 2}, {0, -1}, {5, 5}}, true);
  for (bool I : {false, true}) {
    Spline("wave", Wave(40, 0, 0.5, 0), I);
    Spline("noisy", Wave(120, 0, 0.25, 30), I);
    Spline("dated", Wave(60, 45000, 0.01, 5), I);
  }

  // Smoothing: the output samples the spline through the source's points
  // at Fragments + 1 even steps of t.
  for (int Factor : {1, 4, 7})
    for (bool I : {false, true})
      Function(
          I ? "smooth1" : "smooth0", "wave", Factor, {Wave(25, 2, 0.7, 10)},
          [Factor, I](TComponent* Owner) {
            auto* F = new TSmoothingFunction(Owner);
            F->SetFactor(Factor);
            F->SetInterpolate(I);
            return F;
          },
          1);
  Function("smooth1", "capped", 4, {Wave(200, 0, 1, 10)}, Maker<TSmoothingFunction>(), 1);

  // Combinations over one source in periods of 1, 5 and 7 points, and over
  // all of it (period 0).
  const TPoints One = Ties(70);
  const TPoints Smooth = Wave(70, 0, 1, 20);
  for (int Period : {0, 1, 5, 7}) {
    for (const auto& [Name, Data] : {std::pair<const char*, const TPoints*>{"ties", &One}, {"wave", &Smooth}}) {
      Function("high", Name, Period, {*Data}, Maker<THighZuzFunction>(), Period);
      Function("low", Name, Period, {*Data}, Maker<TLowZuzFunction>(), Period);
      Function("average", Name, Period, {*Data}, Maker<TAverageZuzFunction>(), Period);
      Function("median", Name, Period, {*Data}, Maker<TMedianZuzFunction>(), Period);
      Function("mode", Name, Period, {*Data}, Maker<TModeZuzFunction>(), Period);
      Function("add", Name, Period, {*Data}, Maker<TAddZuzFunction>(), Period);
    }
  }
  // Point by point over three sources (zeros among the divisors).
  const std::vector<TPoints> Three = {Ties(30), Ties(30), Ties(30)};
  Function("add", "three", 0, Three, Maker<TAddZuzFunction>(), 0);
  Function("subtract", "three", 0, Three, Maker<TSubtractZuzFunction>(), 0);
  Function("multiply", "three", 0, Three, Maker<TMultiplyZuzFunction>(), 0);
  Function("divide", "three", 0, Three, Maker<TDivideZuzFunction>(), 0);
  Function("high", "three", 0, Three, Maker<THighZuzFunction>(), 0);
  Function("low", "three", 0, Three, Maker<TLowZuzFunction>(), 0);
  Function("average", "three", 0, Three, Maker<TAverageZuzFunction>(), 0);
  Function("median", "three", 0, Three, Maker<TMedianZuzFunction>(), 0);
  Function("mode", "three", 0, Three, Maker<TModeZuzFunction>(), 0);
  // Cumulative shares.
  Function("pareto", "ties", 1, {One}, Maker<TParetoZuzFunction>(), 1);
  Function("pareto", "wave", 1, {Smooth}, Maker<TParetoZuzFunction>(), 1);
  return 0;
}
