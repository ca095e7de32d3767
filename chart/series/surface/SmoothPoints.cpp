/*
 * Turns a polyline into a denser one by loading its points into a B-spline and sampling that at
 * even steps. Both public calculations share one template; the integer one converts to doubles
 * first and rounds at the end. The setters go through the linked series when there is one.
 */
#include "chart/series/surface/SmoothPoints.h"

#include "chart/core/ChartSeries.h"
#include "chart/series/BSpline.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using SmoothPub = TSmoothPoints;
[[maybe_unused]] const TClassInfo& SmoothPointsClass =
    PublishClass<SmoothPub>("TSmoothPoints", "TPersistent",
                            {
                                PropBool("Active", &SmoothPub::Active, &SmoothPub::SetActive, false),
                                PropBool("Interpolate", &SmoothPub::Interpolate, &SmoothPub::SetInterpolate, false),
                            });

// The spline's points at F + 1 even parameters, F its fragment count.
template <class TOut, class TIn, class TMake>
void SmoothThroughSpline(const std::vector<TIn>& P, int32_t High, bool Interpolate, int32_t Factor,
                         std::vector<TOut>& Result, TMake Make)
{
  const auto N = static_cast<int32_t>(P.size());
  // High is an inclusive index, cut to the last point: 5 with three points becomes 2. An empty
  // input makes it -1 and gives an empty result.
  High = std::min(High, N - 1);
  if (High < 1) {
    Result.assign(P.begin(), P.begin() + std::max(0, High + 1));
    return;
  }
  TBSpline S;
  for (int32_t I = 0; I <= High; ++I) {
    S.AddPoint(P[static_cast<size_t>(I)].x, P[static_cast<size_t>(I)].y);
    S.SetKnuckle(I + 1, false);
  }
  S.SetInterpolated(Interpolate);
  // Five points with Factor 4 ask for 20 fragments. The count is then read back from the spline
  // and held at 1 or more, as it divides below.
  S.SetFragments((High + 1) * std::max(1, Factor));
  const int32_t F = std::max(1, S.Fragments());
  Result.resize(static_cast<size_t>(F) + 1);
  // Runs to F inclusive so that both ends, parameters 0 and 1, are sampled; F = 20 gives 21
  // points, K = 5 falls at 0.25.
  for (int32_t K = 0; K <= F; ++K) {
    const TVertex V = S.Value(static_cast<double>(K) / F);
    Result[static_cast<size_t>(K)] = Make(V);
  }
}
} // namespace

TSmoothPoints::TSmoothPoints(TChartSeries* Parent) : ISeries(Parent) {}

String TSmoothPoints::ClassName() const { return QStringLiteral("TSmoothPoints"); }

void TSmoothPoints::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TSmoothPoints*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // Written directly rather than through SetActive, so this assignment does not notify ISeries.
  FActive = S->FActive;
}

void TSmoothPoints::SetActive(bool Value)
{
  if (ISeries)
    ISeries->SetBooleanProperty(FActive, Value);
  else
    FActive = Value;
}

void TSmoothPoints::SetInterpolate(bool Value)
{
  if (ISeries)
    ISeries->SetBooleanProperty(FInterpolate, Value);
  else
    FInterpolate = Value;
}

void TSmoothPoints::Calculate(const std::vector<TPoint>& P, int32_t High, std::vector<TPoint>& Result) const
{
  // The template reads lower-case x and y, which TPoint lacks. Doubles also keep fractions until
  // the single rounding at the end.
  struct TXY {
    double x, y;
  };
  std::vector<TXY> In;
  In.reserve(P.size());
  for (const TPoint& Q : P)
    In.push_back(TXY{double(Q.X), double(Q.Y)});
  std::vector<TXY> Out;
  SmoothThroughSpline(In, High, FInterpolate, Factor, Out, [](const TVertex& V) { return TXY{V.X, V.Y}; });
  Result.resize(Out.size());
  for (size_t I = 0; I < Out.size(); ++I)
    Result[I] = TPoint{static_cast<int32_t>(RoundFloat(Out[I].x)), static_cast<int32_t>(RoundFloat(Out[I].y))};
}

void TSmoothPoints::CalculateFloat(const std::vector<TPointFloat>& P, int32_t High,
                                   std::vector<TPointFloat>& Result) const
{
  // Result must be a different vector from P: for a short line the template assigns Result from
  // P's own iterators.
  SmoothThroughSpline(P, High, FInterpolate, Factor, Result, [](const TVertex& V) {
    return TPointFloat{static_cast<float>(V.X), static_cast<float>(V.Y)};
  });
}
