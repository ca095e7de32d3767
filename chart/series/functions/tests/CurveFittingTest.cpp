// Least squares in extended precision, the fitted curve over its two
// ranges, and the trend, exponential trend and correlation functions.
#include "chart/series/functions/CurveFitting.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/ZuzPoly.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PointSeries.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Suits sources with the default X order. A test that needs points kept in the order given builds
// its own series, because the order has to be set to loNone before the points are added.
std::unique_ptr<TFastLineSeries> PointsXY(const std::vector<std::pair<double, double>>& P)
{
  auto S = std::make_unique<TFastLineSeries>(nullptr);
  for (const auto& [X, Y] : P)
    S->AddXY(X, Y);
  return S;
}

std::vector<std::pair<double, double>> Points(const TChartSeries& S)
{
  std::vector<std::pair<double, double>> R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.emplace_back(S.XValue(I), S.YValue(I));
  return R;
}

// The output series is destroyed as soon as its points are copied. A test that queries the
// function after the calculation keeps the result of ComputedSeries instead.
std::vector<std::pair<double, double>> Computed(TZuzFunction* F, TChartSeries* Source)
{
  return Points(*ComputedSeries(F, Source));
}

// X to 1e-12, Y to 1e-9.
void ExpectPointsNear(const std::vector<std::pair<double, double>>& Got,
                      const std::vector<std::pair<double, double>>& Expected)
{
  // The fatal check leaves this helper before the loop can index past the shorter list; the
  // calling test itself goes on.
  ASSERT_EQ(Got.size(), Expected.size());
  for (size_t I = 0; I < Got.size(); ++I) {
    EXPECT_NEAR(Got[I].first, Expected[I].first, 1e-12) << I;
    EXPECT_NEAR(Got[I].second, Expected[I].second, 1e-9) << I;
  }
}

// Degree is the number of coefficients, not the highest power: 2 fits a line, 3 a parabola. Setup
// runs before the function is attached to a series, so its settings are in place for the first
// calculation.
TCurveFittingFunction* Fitting(int32_t Degree, const std::function<void(TCurveFittingFunction*)>& Setup = {})
{
  auto* F = new TCurveFittingFunction(nullptr);
  F->SetPolyDegree(Degree);
  if (Setup)
    Setup(F);
  return F;
}
} // namespace

TEST(PolyFitting, SmallSystems)
{
  TDegreeVector A{};
  // The points lie on y = 2x - 1. The answer holds the constant first (-1), then the slope (2),
  // and evaluating it at x = 4 gives 7.
  PolyFitting(3, 2, {1, 2, 3}, {1, 3, 5}, A);
  EXPECT_NEAR(static_cast<double>(A[0]), -1, 1e-15);
  EXPECT_NEAR(static_cast<double>(A[1]), 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(CalcFitting(2, A, 4)), 7, 1e-15);

  // One coefficient: the mean.
  PolyFitting(4, 1, {0, 5, 9, 11}, {2, 4, 7, 11}, A);
  // (2 + 4 + 7 + 11) / 4 = 6; the X values have no influence when only the constant is fitted.
  EXPECT_NEAR(static_cast<double>(A[0]), 6, 1e-15);

  TDegreeVector P{};
  // The fill value shows how far FKT writes: with one term it sets the zeroth power, 1, and leaves
  // the next entry at 9.
  P.fill(9);
  FKT(1, 3, P);
  EXPECT_EQ(P[0], 1);
  EXPECT_EQ(P[1], 9);
  // With no terms the sum is 0, although A[0] still holds the mean from above.
  EXPECT_EQ(CalcFitting(0, A, 2), 0);
}

TEST(PolyFitting, SingularSystemRaisesAndKeepsTheAnswer)
{
  // Each case leaves the normal equations without a unique solution. For two points at X 2 the
  // matrix is (2, 4; 4, 8) with determinant 0; three distinct X values support at most three
  // coefficients however often they repeat; with no point the single matrix entry is 0.
  const struct {
    const char* Name;
    TFitPoints X, Y;
    int32_t N;
  } Cases[] = {
      {"two points, one X", {2, 2}, {1, 5}, 2},
      {"three distinct X for five coefficients", {0, 1, 2, 0, 1, 2, 0}, {1, 2, 3, 4, 5, 6, 7}, 5},
      {"no point", {}, {}, 1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TDegreeVector A{};
    // The marker value shows that the caller's vector is not overwritten when the fit is refused.
    A.fill(42);
    try {
      PolyFitting(static_cast<int32_t>(K.X.size()), K.N, K.X, K.Y, A);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Cannot process fitting"));
    }
    EXPECT_EQ(A[0], 42);
  }
}

// Far from 0 the normal equations are ill-conditioned but their pivots
// stay large: no scaling and no refusal, a result with what accuracy
// remains (here the line through the points to a few digits).
TEST(PolyFitting, IllConditionedButRegularSystemsFit)
{
  // The third coefficient is one more than a line needs, which makes the equations worse
  // conditioned. The check evaluates the curve between the points, near y = 2000008, rather than
  // comparing coefficients, which may be far off while the curve still fits.
  TFitPoints X, Y;
  for (int32_t I = 0; I < 6; ++I) {
    X.push_back(1e6L + I);
    Y.push_back(3 + 2 * X.back());
  }
  TDegreeVector A{};
  EXPECT_NO_THROW(PolyFitting(6, 3, X, Y, A));
  EXPECT_NEAR(static_cast<double>(CalcFitting(3, A, 1e6L + 2.5L)), 3 + 2 * (1e6 + 2.5), 1e-2);
}

TEST(PolyFitting, DeterminantTakesTheSignOfTheRowSwaps)
{
  // The equations are S1 = 3 and 2 * S0 = 4, so the solution is (2, 3). The zero in the top left
  // corner forces a row swap; the pivots 2 and 1 then multiply to 2, and the swap turns the
  // determinant to -2.
  TDegreeMatrix M{};
  M[0][1] = 1;
  M[1][0] = 2;
  TDegreeVector B{};
  B[0] = 3;
  B[1] = 4;
  TDegreeVector S{};
  EXPECT_EQ(GaussianFitting(2, M, B, S, 1e-15L), -2);
  EXPECT_EQ(S[0], 2);
  EXPECT_EQ(S[1], 3);
}

TEST(CurveFitting, OutputRanges)
{
  // X equals the point index here, so a display range of 1 to 3 can be read directly in the
  // expected X values.
  const auto Five = PointsXY({{0, 3}, {1, -1}, {2, 4}, {3, 8}, {4, 2}});
  // A parabola goes exactly through these points. A line over all three has slope 36 / 18 = 2
  // through the mean point (3, 6), hence 0, 6, 12 when the calculation range is cut to the source.
  // With factor 3 the two intervals give 2 * 3 + 1 = 7 points.
  const auto Three = PointsXY({{0, 1}, {3, 4}, {6, 13}});
  using TPts = std::vector<std::pair<double, double>>;
  const struct {
    const char* Name;
    TCurveFittingFunction* F;
    TChartSeries* Source;
    TPts Expected;
  } Cases[] = {
      // Five points and five coefficients: through every point.
      {"exact fit", Fitting(5), Five.get(), {{0, 3}, {1, -1}, {2, 4}, {3, 8}, {4, 2}}},
      {"three points per interval",
       Fitting(3, [](auto* F) { F->SetFactor(3); }),
       Three.get(),
       // y = 1 + x^2 / 3
       {{0, 1}, {1, 4.0 / 3}, {2, 7.0 / 3}, {3, 4}, {4, 19.0 / 3}, {5, 28.0 / 3}, {6, 13}}},
      {"factor 0 is 1", Fitting(3, [](auto* F) { F->SetFactor(0); }), Three.get(), {{0, 1}, {3, 4}, {6, 13}}},
      {"calculation range past the source is cut",
       Fitting(2, [](auto* F) { F->SetLastCalcPoint(99); }),
       Three.get(),
       {{0, 0}, {3, 6}, {6, 12}}},
      // A least-squares line through the first two points only.
      {"calculation range", Fitting(2, [](auto* F) { F->SetLastCalcPoint(1); }), Three.get(), {{0, 1}, {3, 4}, {6, 7}}},
      {"display range",
       Fitting(5,
               [](auto* F) {
                 // The display range limits only what is drawn. The fit still uses all five
                 // points, which is why the shown values match the source exactly; three points
                 // would be too few for five coefficients.
                 F->SetFirstPoint(1);
                 F->SetLastPoint(3);
               }),
       Five.get(),
       {{1, -1}, {2, 4}, {3, 8}}},
      // The display range past the source stops at its last point instead
      // of reading beyond it.
      {"display range past the source is cut",
       Fitting(5, [](auto* F) { F->SetLastPoint(50); }),
       Five.get(),
       {{0, 3}, {1, -1}, {2, 4}, {3, 8}, {4, 2}}},
      {"fewer points than coefficients: nothing", Fitting(6), Five.get(), {}},
      {"empty calculation range: nothing",
       Fitting(2,
               [](auto* F) {
                 // A first point behind the last one selects nothing, and the result is an empty
                 // output rather than an exception.
                 F->SetFirstCalcPoint(4);
                 F->SetLastCalcPoint(2);
               }),
       Five.get(),
       {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    ExpectPointsNear(Computed(K.F, K.Source), K.Expected);
  }
}

TEST(CurveFitting, SettingsAndCoefficients)
{
  auto* F = new TCurveFittingFunction(nullptr);
  EXPECT_EQ(F->PolyDegree(), 5);
  EXPECT_EQ(F->Factor(), 1);
  EXPECT_EQ(F->GetEditorClass(), QStringLiteral("TCurveFittingEditor"));
  // The values lie just outside both ends of 1 to 20, plus a negative one. The old degree must
  // survive, so the setter has to check before it stores.
  for (int32_t Bad : {0, 21, -3}) {
    try {
      F->SetPolyDegree(Bad);
      ADD_FAILURE() << Bad;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Polynomial degree must be between 1 and 20"));
    }
    EXPECT_EQ(F->PolyDegree(), 5);
  }
  F->SetPolyDegree(2);
  const auto Src = PointsXY({{10, 21}, {11, 23}, {12, 25}});
  // The result is held in a variable so that the output series stays alive while the function is
  // queried below.
  auto Out = ComputedSeries(F, Src.get());
  // Relative to the smallest X and the smallest Y: y - 21 = 2 (x - 10).
  EXPECT_NEAR(F->AnswerVector(1), 0, 1e-12);
  EXPECT_NEAR(F->AnswerVector(2), 2, 1e-12);
  // The offsets are added back and X may lie beyond the source: 21 + 2 * (20 - 10) = 41.
  EXPECT_NEAR(F->GetCurveYValue(Src.get(), 20), 41, 1e-12);
  // The index starts at 1 and its upper limit follows the degree, so with two coefficients 3 is
  // already out of range.
  for (int32_t Bad : {0, 3}) {
    try {
      F->AnswerVector(Bad);
      ADD_FAILURE() << Bad;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Answer Vector index must be between 1 and 2"));
    }
  }
}

TEST(CurveFitting, SingularFitLeavesTheOutputEmpty)
{
  // Five points satisfy the count needed for the default five coefficients, but they have only two
  // distinct X values. The fit is therefore attempted and fails, unlike a source with too few
  // points, which gives an empty output without an exception.
  const auto Src = PointsXY({{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}});
  auto Out = ScratchSeries();
  // A point from before the calculation, to show that a failed fit does not leave old data on
  // display.
  Out->AddXY(7, 7);
  Out->SetFunction(new TCurveFittingFunction(nullptr));
  EXPECT_THROW(ReCalculateSource(Out.get(), Src.get()), Exception);
  EXPECT_EQ(Out->Count(), 0);
}

TEST(CurveFitting, HorizontalOutputTakesFittedValueThenX)
{
  const auto Src = PointsXY({{0, 1}, {1, 3}, {2, 5}});
  auto Out = std::make_unique<THorizBarSeries>(nullptr);
  Out->SetFunction(Fitting(2));
  ReCalculateSource(Out.get(), Src.get());
  ASSERT_EQ(Out->Count(), 3);
  for (int32_t I = 0; I < 3; ++I) {
    // The fitted line is y = 2x + 1, so the bars' lengths are 1, 3, 5. X is passed on unchanged
    // and can be compared exactly, while the fitted value needs a tolerance.
    EXPECT_NEAR(Out->XValue(I), 1 + 2 * I, 1e-12);
    EXPECT_EQ(Out->YValue(I), I);
  }
}

TEST(TrendFunctions, Lines)
{
  using TPts = std::vector<std::pair<double, double>>;
  const auto Rising = PointsXY({{0, 1}, {1, 3}, {2, 5}});
  const auto OneX = PointsXY({{4, 1}, {4, 3}, {4, 8}});
  const auto Single = PointsXY({{2, 5}});
  // The values are 3 * 2^x, which an exponential curve meets exactly, so its two end points are 3
  // and 24.
  const auto Doubling = PointsXY({{0, 3}, {1, 6}, {2, 12}, {3, 24}});
  // Two points determine each period's line, so the segments end on the source points themselves.
  const auto Periods = PointsXY({{0, 0}, {1, 1}, {2, 5}, {3, 3}});
  auto Unordered = std::make_unique<TFastLineSeries>(nullptr);
  // Set before the points go in, so that they keep the order of adding. The first point then has
  // the largest X and the last the smallest, and a trend drawn from first to last would run
  // backwards.
  Unordered->XValues()->SetOrder(loNone);
  for (const auto& [X, Y] : TPts{{5, 10}, {1, 2}, {3, 6}, {0, 0}})
    Unordered->AddXY(X, Y);
  const struct {
    const char* Name;
    TZuzFunction* F;
    TChartSeries* Source;
    TPts Expected;
  } Cases[] = {
      {"trend", new TTrendFunction(nullptr), Rising.get(), {{0, 1}, {2, 5}}},
      {"one X: the line y = x there", new TTrendFunction(nullptr), OneX.get(), {{4, 4}, {4, 4}}},
      {"one point: no trend", new TTrendFunction(nullptr), Single.get(), {}},
      {"exponential trend through doubling values", new TExpTrendFunction(nullptr), Doubling.get(), {{0, 3}, {3, 24}}},
      {"unordered X: smallest to largest X", new TTrendFunction(nullptr), Unordered.get(), {{0, 0}, {5, 10}}},
      // Per period of two points: one segment each.
      {"periods", WithPeriod<TTrendFunction>(2), Periods.get(), {{0, 0}, {1, 1}, {2, 5}, {3, 3}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    ExpectPointsNear(Computed(K.F, K.Source), K.Expected);
  }
}

TEST(TrendFunctions, ExponentialTrendCountsZeroLikeANegativeValue)
{
  const auto WithZero = PointsXY({{0, 2}, {1, 0}, {2, 8}, {3, 16}});
  const auto WithNegative = PointsXY({{0, 2}, {1, -5}, {2, 8}, {3, 16}});
  const auto WithOne = PointsXY({{0, 2}, {1, 1}, {2, 8}, {3, 16}});
  const auto Zero = Computed(new TExpTrendFunction(nullptr), WithZero.get());
  const auto Negative = Computed(new TExpTrendFunction(nullptr), WithNegative.get());
  // ln 1 = 0 too: the same sums as a value counted as 0.
  const auto One = Computed(new TExpTrendFunction(nullptr), WithOne.get());
  ASSERT_EQ(Zero.size(), 2u);
  // The logarithm of 0 is minus infinity; had it entered the sums, the ends of the trend would not
  // be finite.
  EXPECT_TRUE(std::isfinite(Zero[0].second) && std::isfinite(Zero[1].second));
  EXPECT_GT(Zero[0].second, 0);
  // Exact comparison is right here: a value counted as 0 leads to the same sums, not merely to
  // close ones.
  EXPECT_EQ(Zero, Negative);
  EXPECT_EQ(Zero, One);
}

TEST(TrendFunctions, Correlation)
{
  // Without spread in X or Y, or with one point, the quotient would be 0 / 0, and the function
  // answers 1. For the alternating values the products of the deviations sum to 2 and the squares
  // to 42 and 2, giving 2 / sqrt(84), about 0.22.
  const struct {
    const char* Name;
    std::vector<std::pair<double, double>> Points;
    double Expected;
  } Cases[] = {
      {"rising", {{0, 1}, {1, 2}, {2, 3}}, 1},
      {"falling", {{0, 3}, {1, 2}, {2, 1}}, -1},
      {"no spread in Y", {{0, 2}, {1, 2}, {2, 2}}, 1},
      {"no spread in X", {{1, 0}, {1, 5}, {1, 2}}, 1},
      {"one point", {{1, 4}}, 1},
      {"alternating", {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}}, 2 / std::sqrt(84.0)},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const auto Src = PointsXY(K.Points);
    // A point output takes the coefficient as one point ...
    auto Dot = std::make_unique<TPointSeries>(nullptr);
    Dot->SetFunction(new TCorrelationFunction(nullptr));
    ReCalculateSource(Dot.get(), Src.get());
    ASSERT_EQ(Dot->Count(), 1);
    EXPECT_NEAR(Dot->YValue(0), K.Expected, 1e-12);
    // ... a line output as a level line across the X range.
    const auto Line = Computed(new TCorrelationFunction(nullptr), Src.get());
    // Two points are expected even when all X are equal; both then lie at the same X.
    ASSERT_EQ(Line.size(), 2u);
    EXPECT_EQ(Line[0].first, Src->XValues()->MinValue());
    EXPECT_EQ(Line[1].first, Src->XValues()->MaxValue());
    EXPECT_NEAR(Line[0].second, K.Expected, 1e-12);
    EXPECT_NEAR(Line[1].second, K.Expected, 1e-12);
  }
}

// Each setting recalculates the output when it changes and only then.
TEST(CurveFitting, ASettingRecalculatesOnlyWhenItChanges)
{
  // Counts the fits that reach the output.
  class TCountingFit : public TCurveFittingFunction {
  public:
    using TCurveFittingFunction::TCurveFittingFunction;
    // Counts and then runs the real fit, so the output is filled as usual.
    void AddFittedPoints(TChartSeries* Source) override
    {
      ++Fits;
      TCurveFittingFunction::AddFittedPoints(Source);
    }
    int Fits = 0;
  };
  // The range cases use 0 and 4, the ends of the five source points. They select the same points
  // as the default -1, so the recalculation has to come from the changed setting, not from a
  // different result.
  const struct {
    const char* Name;
    std::function<void(TCurveFittingFunction*)> Set;
    bool Recalculates;
  } Cases[] = {
      {"same degree", [](auto* F) { F->SetPolyDegree(2); }, false},
      {"same factor", [](auto* F) { F->SetFactor(1); }, false},
      {"factor 0, which is the 1 it has", [](auto* F) { F->SetFactor(0); }, false},
      {"same first calculation point", [](auto* F) { F->SetFirstCalcPoint(-1); }, false},
      {"same last display point", [](auto* F) { F->SetLastPoint(-1); }, false},
      {"same kind of fitting", [](auto* F) { F->SetTypeFitting(cfPolynomial); }, false},
      {"another degree", [](auto* F) { F->SetPolyDegree(3); }, true},
      {"another factor", [](auto* F) { F->SetFactor(2); }, true},
      {"first calculation point", [](auto* F) { F->SetFirstCalcPoint(0); }, true},
      {"last calculation point", [](auto* F) { F->SetLastCalcPoint(4); }, true},
      {"first display point", [](auto* F) { F->SetFirstPoint(0); }, true},
      {"last display point", [](auto* F) { F->SetLastPoint(4); }, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto* Src = new TFastLineSeries(&C);
    C.AddSeries(Src);
    for (int32_t I = 0; I < 5; ++I)
      Src->AddXY(I, 2 * I + 1);
    auto* Out = new TFastLineSeries(&C);
    C.AddSeries(Out);
    auto* F = new TCountingFit(&C);
    // Set before the function is connected, so the case that sets degree 2 again changes nothing.
    F->SetPolyDegree(2);
    Out->SetFunction(F);
    Out->SetDataSource(Src);
    ASSERT_EQ(Out->Count(), 5);
    // Connecting the function and the source may take more than one fit; only the fits after this
    // point are counted.
    const int Before = F->Fits;
    ASSERT_GT(Before, 0);
    K.Set(F);
    EXPECT_EQ(F->Fits - Before, K.Recalculates ? 1 : 0);
  }
}

TEST(TrendFunctions, OutputsOfPeriodsAndOrientation)
{
  // Unordered X with a period of two points: each period's line runs from
  // the smallest to the largest X of the whole source.
  auto Unordered = std::make_unique<TFastLineSeries>(nullptr);
  Unordered->XValues()->SetOrder(loNone);
  for (const auto& [X, Y] : std::vector<std::pair<double, double>>{{5, 10}, {1, 2}, {3, 3}, {0, 0}})
    Unordered->AddXY(X, Y);
  auto Periods = Computed(WithPeriod<TTrendFunction>(2), Unordered.get());
  // Two points share each X, so sorting by X and then Y makes the comparison independent of the
  // order in which the periods are written.
  std::sort(Periods.begin(), Periods.end());
  // y = 2x and y = x, each at X 0 and 5.
  ExpectPointsNear(Periods, {{0, 0}, {0, 0}, {5, 5}, {5, 10}});

  // A horizontal output takes (value, X) pairs of the trend and of the
  // correlation's level line.
  const auto Rising = PointsXY({{0, 1}, {1, 3}, {2, 5}});
  for (const bool Correlation : {false, true}) {
    SCOPED_TRACE(Correlation ? "correlation" : "trend");
    auto Out = std::make_unique<THorizBarSeries>(nullptr);
    // Makes the bar series take the correlation as a level line of two points; with single points
    // allowed, the coefficient could arrive as one.
    Out->AllowSinglePoint = false;
    if (Correlation)
      Out->SetFunction(new TCorrelationFunction(nullptr));
    else
      Out->SetFunction(new TTrendFunction(nullptr));
    ReCalculateSource(Out.get(), Rising.get());
    ASSERT_EQ(Out->Count(), 2);
    // The trend y = 2x + 1 at X 0 and 2; the correlation 1 at both.
    EXPECT_NEAR(Out->XValue(0), 1, 1e-12);
    EXPECT_NEAR(Out->XValue(1), Correlation ? 1 : 5, 1e-12);
    EXPECT_EQ(Out->YValue(0), 0);
    EXPECT_EQ(Out->YValue(1), 2);
  }
}

// The correlation's gallery preview reads on the right axis, fixed at -1
// to 1.
TEST(TrendFunctions, CorrelationPreviewOnTheRightAxis)
{
  TImageTChart C;
  auto* Out = new TFastLineSeries(&C);
  C.AddSeries(Out);
  auto* F = new TCorrelationFunction(&C);
  // The function has to be attached before the preview is prepared, since it reaches the series it
  // moves to the right axis through that link.
  Out->SetFunction(F);
  F->PrepareForGallery(&C);
  EXPECT_EQ(Out->VertAxis(), aRightAxis);
  // An automatic axis would take its range from the data and not keep the fixed limits.
  EXPECT_FALSE(C.RightAxis()->Automatic());
  EXPECT_EQ(C.RightAxis()->Minimum(), -1);
  EXPECT_EQ(C.RightAxis()->Maximum(), 1);
}
