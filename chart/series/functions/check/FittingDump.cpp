// Fits, trends, correlations and histograms of fixed point sets, printed
// with the points they were computed from, for the numpy check beside it.
// Lines: "set,<name>,<kind>,<parameter>", then "pt,x,y" for every source
// point, then the results: "coef,k,value" (coefficient k of the fit of
// x - min x to y - min y), "out,x,y" (the output series) or
// "error,<message>".
#include "chart/core/ZuzConst.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/HistogramFunction.h"
#include "rtl/Exceptions.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
struct TPoints {
  std::vector<double> X, Y;
};

// A fixed generator: the same noise on every run and every machine.
class TNoise {
public:
  double Next()
  {
    FSeed = FSeed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(FSeed >> 11) / 9007199254740992.0 - 0.5;
  }

private:
  uint64_t FSeed = 62;
};

std::unique_ptr<TFastLineSeries> SourceOf(const TPoints& P)
{
  auto S = std::make_unique<TFastLineSeries>(nullptr);
  for (size_t I = 0; I < P.X.size(); ++I)
    S->AddXY(P.X[I], P.Y[I]);
  return S;
}

void PrintSet(const char* Name, const char* Kind, int32_t Parameter, const TPoints& P)
{
  std::printf("set,%s,%s,%d\n", Name, Kind, Parameter);
  for (size_t I = 0; I < P.X.size(); ++I)
    std::printf("pt,%.17g,%.17g\n", P.X[I], P.Y[I]);
}

void PrintOut(const TChartSeries& Out)
{
  for (int32_t I = 0; I < Out.Count(); ++I)
    std::printf("out,%.17g,%.17g\n", Out.XValue(I), Out.YValue(I));
}

// Fits Coefficients coefficients to P and prints them and the curve.
void Fit(const char* Name, int32_t Coefficients, const TPoints& P)
{
  PrintSet(Name, "fit", Coefficients, P);
  const auto Src = SourceOf(P);
  auto Out = std::make_unique<TFastLineSeries>(nullptr);
  auto* F = new TCurveFittingFunction(nullptr);
  F->SetPolyDegree(Coefficients);
  Out->SetFunction(F);
  try {
    ReCalculateSource(Out.get(), Src.get());
  } catch (const Exception& E) {
    std::printf("error,%s\n", E.Message().toUtf8().constData());
    return;
  }
  for (int32_t K = 1; K <= Coefficients; ++K)
    std::printf("coef,%d,%.17g\n", K, F->AnswerVector(K));
  PrintOut(*Out);
}

template <class F>
void Run(const char* Name, const char* Kind, const TPoints& P, const std::function<void(F*)>& Setup = {})
{
  PrintSet(Name, Kind, 0, P);
  const auto Src = SourceOf(P);
  auto Out = std::make_unique<TFastLineSeries>(nullptr);
  auto* Fn = new F(nullptr);
  if (Setup)
    Setup(Fn);
  Out->SetFunction(Fn);
  ReCalculateSource(Out.get(), Src.get());
  PrintOut(*Out);
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  ZuzSetConstants();
  TNoise Noise;
  const auto Make = [&](int32_t N, double X0, double DX, const std::function<double(double)>& Y, double Spread) {
    TPoints P;
    for (int32_t I = 0; I < N; ++I) {
      const double X = X0 + I * DX;
      P.X.push_back(X);
      P.Y.push_back(Y(X) + Spread * Noise.Next());
    }
    return P;
  };
  // Exact polynomials of every degree: the fit must give them back.
  for (int32_t Degree = 1; Degree <= 6; ++Degree) {
    const auto Poly = [Degree](double X) {
      double S = 0, Power = 1;
      for (int32_t K = 0; K <= Degree; ++K) {
        S += (K % 2 ? -0.5 : 1.25) * (K + 1) * Power;
        Power *= X / 10;
      }
      return S;
    };
    const std::string Name = "exact" + std::to_string(Degree);
    Fit(Name.c_str(), Degree + 1, Make(40, -3, 0.37, Poly, 0));
  }
  // Noisy data, near 0 and far from it (a date axis, days from 1899).
  for (int32_t Degree = 1; Degree <= 6; ++Degree) {
    const auto Wave = [](double X) { return 20 * std::sin(X / 7) + X * 0.3; };
    const std::string Near = "noisy" + std::to_string(Degree);
    Fit(Near.c_str(), Degree + 1, Make(200, 0, 0.25, Wave, 6));
    const std::string Far = "far" + std::to_string(Degree);
    const auto Dated = [](double X) { return 100 + 15 * std::sin((X - 45000) / 9); };
    Fit(Far.c_str(), Degree + 1, Make(150, 45000, 0.25, Dated, 4));
  }
  // Three distinct X for five coefficients.
  TPoints Few;
  for (int32_t I = 0; I < 12; ++I) {
    Few.X.push_back(I % 3);
    Few.Y.push_back(I);
  }
  Fit("fewx", 5, Few);

  const TPoints Line = Make(
      120, 10, 0.5, [](double X) { return 3 - 0.8 * X; }, 9);
  Run<TTrendFunction>("trend", "trend", Line);
  Run<TCorrelationFunction>("correlation", "correlation", Line);
  const TPoints Growth = Make(
      60, 0, 0.2, [](double X) { return 5 * std::exp(0.3 * X); }, 0);
  TPoints Noisy = Growth;
  for (double& Y : Noisy.Y)
    Y *= 1 + 0.1 * Noise.Next();
  Run<TExpTrendFunction>("exptrend", "exptrend", Noisy);

  // Values that never fall on a bin edge (they are not multiples of the
  // bin width from the minimum), for numpy's own edges to agree.
  TPoints Values;
  for (int32_t I = 0; I < 500; ++I) {
    Values.X.push_back(I);
    Values.Y.push_back(50 + 30 * Noise.Next() + 10 * Noise.Next());
  }
  for (int32_t Bins : {1, 7, 20, 33}) {
    const std::string Name = "histogram" + std::to_string(Bins);
    PrintSet(Name.c_str(), "histogram", Bins, Values);
    const auto Src = SourceOf(Values);
    auto Out = std::make_unique<TFastLineSeries>(nullptr);
    auto* H = new THistogramFunction(nullptr);
    H->SetNumBins(Bins);
    Out->SetFunction(H);
    ReCalculateSource(Out.get(), Src.get());
    PrintOut(*Out);
  }
  return 0;
}
