// Down-sampling by Douglas-Peucker and by groups, against plain versions
// written here from the definitions, and the settings' rules.
#include "chart/series/functions/DownSampling.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/BarSeries.h"
#include "rtl/RtlMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
using TDsPts = std::vector<std::pair<double, double>>;

// Douglas-Peucker as usually written, recursively.
void DsReferenceSplit(const TDsPts& P, double T2, size_t J, size_t K, std::vector<bool>& Keep)
{
  if (K <= J + 1)
    return;
  const double UX = P[K].first - P[J].first, UY = P[K].second - P[J].second, CU = UX * UX + UY * UY;
  double Max = 0;
  size_t At = J;
  for (size_t I = J + 1; I < K; ++I) {
    const double WX = P[I].first - P[J].first, WY = P[I].second - P[J].second, CW = WX * UX + WY * UY;
    double QX = P[J].first, QY = P[J].second;
    if (CW > CU) {
      QX = P[K].first;
      QY = P[K].second;
    } else if (CW > 0) {
      QX += CW / CU * UX;
      QY += CW / CU * UY;
    }
    const double D = (P[I].first - QX) * (P[I].first - QX) + (P[I].second - QY) * (P[I].second - QY);
    if (D > Max) {
      Max = D;
      At = I;
    }
  }
  if (Max > T2) {
    Keep[At] = true;
    DsReferenceSplit(P, T2, J, At, Keep);
    DsReferenceSplit(P, T2, At, K, Keep);
  }
}

TDsPts DsReferenceDouglas(const TDsPts& P, double T)
{
  std::vector<bool> Keep(P.size(), false);
  Keep.front() = Keep.back() = true;
  DsReferenceSplit(P, T * T, 0, P.size() - 1, Keep);
  TDsPts R;
  for (size_t I = 0; I < P.size(); ++I)
    if (Keep[I])
      R.push_back(P[I]);
  return R;
}

// Groups: consecutive points within T in X of the group's first point, or
// of Count points.
TDsPts DsReferenceGroups(const TDsPts& P, TDownSampleMethod M, double T, int64_t Count)
{
  TDsPts R;
  size_t I = 0;
  while (I < P.size()) {
    size_t E = I + 1;
    while (E < P.size() && (Count > 0 ? int64_t(E - I) < Count : std::fabs(P[E].first - P[I].first) < T))
      ++E;
    const auto First = P.begin() + static_cast<std::ptrdiff_t>(I), End = P.begin() + static_cast<std::ptrdiff_t>(E);
    // The first of equal extremes.
    const auto Lo = std::min_element(First, End, [](auto& A, auto& B) { return A.second < B.second; });
    const auto Hi = std::max_element(First, End, [](auto& A, auto& B) { return A.second < B.second; });
    const double Mid = (P[I].first + P[E - 1].first) / 2;
    double Sum = 0;
    for (auto It = First; It != End; ++It)
      Sum += It->second;
    const size_t N = E - I;
    switch (M) {
    case dsMax:
      R.emplace_back(Mid, Hi->second);
      break;
    case dsMin:
      R.emplace_back(Mid, Lo->second);
      break;
    case dsAverage:
      R.emplace_back(Mid, Sum / double(N));
      break;
    case dsMinMax:
      if (N == 1)
        R.push_back(P[I]);
      else {
        R.emplace_back(P[I].first, Lo->second);
        R.emplace_back(P[E - 1].first, Hi->second);
      }
      break;
    default:
      R.push_back(P[I]);
      if (N == 3)
        R.push_back(P[I].second == Lo->second || P[E - 1].second == Lo->second ? *Hi : *Lo);
      else if (N > 3) {
        R.push_back(Lo->first < Hi->first ? *Lo : *Hi);
        R.push_back(Lo->first < Hi->first ? *Hi : *Lo);
      }
      if (N > 1)
        R.push_back(P[E - 1]);
      break;
    }
    I = E;
  }
  return R;
}

TDsPts DsPoints(const TChartSeries& S)
{
  TDsPts R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.emplace_back(S.XValue(I), S.YValue(I));
  return R;
}

std::unique_ptr<TFastLineSeries> DsSource(const TDsPts& P)
{
  auto S = std::make_unique<TFastLineSeries>(nullptr);
  for (const auto& [X, Y] : P)
    S->AddXY(X, Y);
  return S;
}

TDownSamplingFunction* DownSampling(TDownSampleMethod M, double Tolerance, int32_t Displayed = 0)
{
  auto* F = new TDownSamplingFunction(nullptr);
  F->SetDownSampleMethod(M);
  F->SetTolerance(Tolerance);
  F->SetDisplayedPointCount(Displayed);
  return F;
}

// A random walk with uneven X steps, the same on every run.
TDsPts DsWalk(int32_t N, uint32_t Seed)
{
  TDsPts P;
  double X = 0, Y = 0;
  for (int32_t I = 0; I < N; ++I) {
    Seed = Seed * 1664525u + 1013904223u;
    X += 0.2 + double(Seed >> 24) / 128.0;
    Seed = Seed * 1664525u + 1013904223u;
    Y += double(Seed >> 16) / 65536.0 * 10 - 5;
    P.emplace_back(X, Y);
  }
  return P;
}
} // namespace

TEST(DownSampling, DouglasPeuckerAgainstTheRecursiveForm)
{
  for (uint32_t Seed : {1u, 7u, 62u}) {
    const TDsPts P = DsWalk(700, Seed);
    for (double T : {0.0, 0.5, 3.0, 12.0, 1e9}) {
      SCOPED_TRACE(testing::Message() << "seed " << Seed << ", tolerance " << T);
      const auto Src = DsSource(P);
      auto Out = ComputedSeries(DownSampling(dsDouglas, T), Src.get());
      EXPECT_EQ(DsPoints(*Out), DsReferenceDouglas(P, T));
    }
  }
}

TEST(DownSampling, GroupsAgainstThePlainForm)
{
  const TDsPts P = DsWalk(997, 5);
  const TDownSampleMethod Methods[] = {dsMax, dsMin, dsAverage, dsMinMax, dsMinMaxFirstLast};
  for (TDownSampleMethod M : Methods) {
    for (double T : {0.0, 1.0, 4.5, 30.0}) {
      SCOPED_TRACE(testing::Message() << "method " << int(M) << ", tolerance " << T);
      const auto Src = DsSource(P);
      const TDsPts Got = DsPoints(*ComputedSeries(DownSampling(M, T), Src.get()));
      const TDsPts Want = DsReferenceGroups(P, M, T, 0);
      ASSERT_EQ(Got.size(), Want.size());
      for (size_t I = 0; I < Got.size(); ++I) {
        EXPECT_EQ(Got[I].first, Want[I].first) << I;
        EXPECT_NEAR(Got[I].second, Want[I].second, 1e-9) << I;
      }
    }
    for (int32_t Displayed : {10, 100, 333, 2000}) {
      SCOPED_TRACE(testing::Message() << "method " << int(M) << ", displayed " << Displayed);
      const auto Src = DsSource(P);
      const TDsPts Got = DsPoints(*ComputedSeries(DownSampling(M, 1, Displayed), Src.get()));
      const TDsPts Want = DsReferenceGroups(P, M, 0, Round(4.0 * 997 / Displayed));
      ASSERT_EQ(Got.size(), Want.size());
      for (size_t I = 0; I < Got.size(); ++I) {
        EXPECT_EQ(Got[I].first, Want[I].first) << I;
        EXPECT_NEAR(Got[I].second, Want[I].second, 1e-9) << I;
      }
    }
  }
}

TEST(DownSampling, Cases)
{
  TDsPts Straight, Ramp, Zigzag;
  for (int32_t I = 0; I < 1000; ++I)
    Straight.emplace_back(I, 3 + 0.5 * I);
  for (int32_t I = 0; I < 100; ++I)
    Ramp.emplace_back(I, I % 10);
  for (int32_t I = 0; I < 9; ++I)
    Zigzag.emplace_back(I, I % 2 ? 1e-6 : 0);
  const struct {
    const char* Name;
    TDownSamplingFunction* F;
    TDsPts Source;
    size_t Count;
    TDsPts Head;
  } Cases[] = {
      {"a straight line: its ends", DownSampling(dsDouglas, 1), Straight, 2, {{0, 3}, {999, 502.5}}},
      {"tolerance 0 keeps every point off the chord", DownSampling(dsDouglas, 0), Zigzag, 9, {}},
      {"maximum per 10 in X", DownSampling(dsMax, 10), Ramp, 10, {{4.5, 9}, {14.5, 9}, {24.5, 9}}},
      {"groups of 40 of 1000 for 100 wanted",
       DownSampling(dsMinMaxFirstLast, 1, 100),
       Straight,
       100,
       // The minimum is the first point, the maximum the last.
       {{0, 3}, {0, 3}, {39, 22.5}, {39, 22.5}, {40, 23}}},
      {"one point", DownSampling(dsDouglas, 1), {{4, 2}}, 1, {{4, 2}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const auto Src = DsSource(K.Source);
    auto Out = ScratchSeries();
    Out->SetFunction(K.F);
    ReCalculateSource(Out.get(), Src.get());
    const TDsPts Got = DsPoints(*Out);
    EXPECT_EQ(Got.size(), K.Count);
    EXPECT_EQ(K.F->ReducedSize, static_cast<int32_t>(K.Count));
    for (size_t I = 0; I < K.Head.size() && I < Got.size(); ++I) {
      EXPECT_EQ(Got[I], K.Head[I]) << I;
    }
  }
}

TEST(DownSampling, ExtremesInXOrder)
{
  // The maximum before the minimum in the group.
  const auto Src = DsSource({{0, 5}, {1, 9}, {2, 4}, {3, 1}, {4, 6}});
  EXPECT_EQ(DsPoints(*ComputedSeries(DownSampling(dsMinMaxFirstLast, 100), Src.get())),
            (TDsPts{{0, 5}, {1, 9}, {3, 1}, {4, 6}}));
  EXPECT_EQ(DsPoints(*ComputedSeries(DownSampling(dsMinMax, 100), Src.get())), (TDsPts{{0, 1}, {4, 9}}));
}

TEST(DownSampling, NullAwareMethod)
{
  auto Src = DsSource({{0, 0}, {1, 4}, {2, 2}, {3, 7}, {4, 1}, {5, 3}, {6, 0}, {7, 5}});
  Src->SetNull(0);
  Src->SetNull(6);
  auto Out = ScratchSeries();
  auto* F = DownSampling(dsMinMaxFirstLastNull, 1, 8);
  Out->SetFunction(F);
  ReCalculateSource(Out.get(), Src.get());
  // Groups of 4 points. The first starts with a null of the default null
  // value 0, which keeps its place with the null colour; its minimum is
  // that point and its maximum its last, so neither repeats. In the
  // second the null is the minimum.
  ASSERT_EQ(DsPoints(*Out), (TDsPts{{0, 0}, {3, 7}, {4, 1}, {6, 0}, {7, 5}}));
  const TColor Expected[] = {clNone, Out->SeriesColor(), Out->SeriesColor(), clNone, Out->SeriesColor()};
  for (int32_t I = 0; I < 5; ++I) {
    EXPECT_EQ(Out->ValueColor(I), Expected[I]) << I;
  }
}

TEST(DownSampling, Settings)
{
  auto* F = new TDownSamplingFunction(nullptr);
  EXPECT_EQ(F->Tolerance(), 1.0);
  EXPECT_EQ(F->DownSampleMethod(), dsDouglas);
  F->SetTolerance(-4);
  EXPECT_EQ(F->Tolerance(), 0);
  const auto Src = DsSource({{0, 0}, {1, 5}, {2, 0}, {3, 5}});
  auto Out = ScratchSeries();
  Out->SetFunction(F);
  ReCalculateSource(Out.get(), Src.get());
  EXPECT_EQ(Out->Count(), 4);
  // No recalculation until the next refresh.
  F->SetDownSampleMethod(dsDouglas);
  F->SetDisplayedPointCount(1);
  EXPECT_EQ(Out->Count(), 4);
  ReCalculateSource(Out.get(), Src.get());
  // 4 points for 1 wanted: a tolerance of 16, far above the zigzag.
  EXPECT_EQ(Out->Count(), 2);
}

TEST(DownSampling, HorizontalSourceComesBackExchanged)
{
  auto Src = std::make_unique<THorizBarSeries>(nullptr);
  Src->AddXY(7, 0);
  Src->AddXY(8, 1);
  Src->AddXY(9, 2);
  auto Out = ComputedSeries(DownSampling(dsDouglas, 0.1), Src.get());
  ASSERT_EQ(Out->Count(), 2);
  // The line's X list holds what was the source's Y.
  EXPECT_EQ(DsPoints(*Out), (TDsPts{{0, 7}, {2, 9}}));
  // Orientations differ: the output's Y list is the sorted one.
  EXPECT_EQ(Out->NotMandatoryValueList->Order(), loNone);
  EXPECT_EQ(Out->MandatoryValueList->Order(), loAscending);
  // Alike: its X list.
  const auto Line = DsSource({{0, 1}, {1, 2}});
  auto Same = ComputedSeries(DownSampling(dsDouglas, 0.1), Line.get());
  EXPECT_EQ(Same->NotMandatoryValueList->Order(), loAscending);
  EXPECT_EQ(Same->MandatoryValueList->Order(), loNone);
}

TEST(DownSampling, EverySplitPeelingOnePoint)
{
  // A sawtooth whose teeth grow: the point farthest from any chord from
  // the start is the one before the chord's end, so the stretches nest as
  // deep as there are points (a recursion would need a call per point).
  const int32_t N = 10000;
  std::vector<double> X(N), Y(N), OX(N), OY(N);
  for (int32_t I = 0; I < N; ++I) {
    X[static_cast<size_t>(I)] = I;
    Y[static_cast<size_t>(I)] = (I % 2 ? -1.0 : 1.0) * double(I) * double(I);
  }
  EXPECT_EQ(PolySimplify2D(0.5, X.data(), Y.data(), N, OX.data(), OY.data()), N);
  EXPECT_EQ(OX, X);
  EXPECT_EQ(OY, Y);
}

// The null-marking method's group rules straight from the reduction: by
// point count, the second null of a group ends what the group takes in
// (the rest only lengthens it), so neither the 9 nor the last point of the
// group is seen; the same points by the plain first-min-max-last method
// keep all four. A one-point group (by X distance) keeps its point, in the
// null colour when it holds the default null value; two and three points
// stand as they are, the extreme between them the maximum when an end is
// the minimum.
TEST(DownSampling, NullMarkingGroups)
{
  const TColor Series = 0x123456;
  const struct {
    const char* Name;
    TDownSampleMethod Method;
    double Tolerance;
    bool ByPointCount;
    TDsPts Points;
    std::vector<int32_t> Nulls;
    TDsPts Expected;
    std::vector<TColor> Colors;
  } Cases[] = {
      {"second null ends the group's extremes",
       dsMinMaxFirstLastNull,
       5,
       true,
       {{0, 5}, {1, 0}, {2, 0}, {3, 9}, {4, 1}},
       {1, 2},
       {{0, 5}, {1, 0}},
       {Series, clNone}},
      {"the same without null marking",
       dsMinMaxFirstLast,
       5,
       true,
       {{0, 5}, {1, 0}, {2, 0}, {3, 9}, {4, 1}},
       {1, 2},
       {{0, 5}, {1, 0}, {3, 9}, {4, 1}},
       {Series, Series, Series, Series}},
      {"one-point groups",
       dsMinMaxFirstLastNull,
       1,
       false,
       {{0, 0}, {10, 3}, {20, 0}},
       {0},
       {{0, 0}, {10, 3}, {20, 0}},
       {clNone, Series, clNone}},
      {"two and three points",
       dsMinMaxFirstLastNull,
       2.5,
       false,
       {{0, 4}, {1, 6}, {10, 1}, {11, 8}, {12, 3}},
       {},
       {{0, 4}, {1, 6}, {10, 1}, {11, 8}, {12, 3}},
       {Series, Series, Series, Series, Series}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const auto N = static_cast<int32_t>(K.Points.size());
    std::vector<double> X, Y, OX(K.Points.size()), OY(K.Points.size());
    std::vector<TColor> OC(K.Points.size());
    for (const auto& [PX, PY] : K.Points) {
      X.push_back(PX);
      Y.push_back(PY);
    }
    std::vector<bool> IsNull(K.Points.size(), false);
    for (int32_t I : K.Nulls)
      IsNull[static_cast<size_t>(I)] = true;
    const int32_t Got = ReduceGroups(K.Method, K.Tolerance, K.ByPointCount, 0, N, X.data(), Y.data(), IsNull, 0,
                                     OX.data(), OY.data(), OC.data(), Series, N);
    ASSERT_EQ(Got, static_cast<int32_t>(K.Expected.size()));
    for (size_t I = 0; I < K.Expected.size(); ++I) {
      EXPECT_EQ(std::make_pair(OX[I], OY[I]), K.Expected[I]) << I;
      EXPECT_EQ(OC[I], K.Colors[I]) << I;
    }
  }
}

// One split on a stretch inside the points: only points of the stretch
// beyond the tolerance are marked, nothing outside it. On the chord from
// (1, 0) to (5, 0) the farthest point is (2, 3) (squared distance 9, not
// above 9). Within 2..5 both (3, 0) and (4, -1) lie at squared distance 2
// of the chord (2, 3)-(5, 0) (the latter from its end), and the first of
// equal distances wins; past it (4, -1) lies at exactly 1 from (3, 0)-(5, 0).
TEST(DownSampling, SplitOfOneStretch)
{
  const std::vector<double> X{0, 1, 2, 3, 4, 5, 6}, Y{50, 0, 3, 0, -1, 0, -50};
  const struct {
    double Tolerance2;
    std::vector<bool> Marked;
  } Cases[] = {
      {4, {false, false, true, false, false, false, false}},
      {1, {false, false, true, true, false, false, false}},
      {9, {false, false, false, false, false, false, false}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Tolerance2);
    std::vector<bool> Marked(X.size(), false);
    Simplify2D(K.Tolerance2, X.data(), Y.data(), Marked, 1, 5);
    EXPECT_EQ(Marked, K.Marked);
  }
}
