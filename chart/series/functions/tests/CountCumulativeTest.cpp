// Counts and running totals over one source, per period and over several
// sources.
#include "chart/series/functions/CountCumulative.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Sources must not be empty, because the calculation is started with front(). Each source is
// registered first, so F can read them all during that one run.
std::vector<double> OverSources(TZuzFunction* F, const std::vector<TChartSeries*>& Sources)
{
  auto Out = ScratchSeries();
  Out->SetFunction(F);
  for (TChartSeries* S : Sources)
    Out->InternalAddDataSource(S);
  ReCalculateSource(Out.get(), Sources.front());
  return Ys(*Out);
}
} // namespace

TEST(CountCumulative, OneSource)
{
  const auto Four = FunctionLine({1, 2, 3, 4});
  const auto Seven = FunctionLine({5, 1, 4, 4, 2, 8, 0});
  // One null falls in each full period of three (points 0-2 and 3-5), so skipping nulls would give
  // 2 and 2 instead of the expected 3 and 3. Point 6 fills no period and gets no count.
  Seven->SetNull(1);
  Seven->SetNull(4);
  auto* CountNoNulls = WithPeriod<TCountZuzFunction>(3);
  CountNoNulls->SetIncludeNulls(false);
  const struct {
    const char* Name;
    TZuzFunction* F;
    TChartSeries* Source;
    std::vector<double> Expected;
  } Cases[] = {
      {"running total", new TCumulative(nullptr), Four.get(), {1, 3, 6, 10}},
      {"period 2: first value of each", WithPeriod<TCumulative>(2), Four.get(), {1, 4}},
      // A line output takes a whole-source result as a level line.
      {"period 0: one result of 0", WithPeriod<TCumulative>(0), Four.get(), {0, 0}},
      {"count", new TCountZuzFunction(nullptr), Seven.get(), {7, 7}},
      {"count per period of 3, nulls or not", CountNoNulls, Seven.get(), {3, 3}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(ComputeYs(K.F, K.Source), K.Expected);
  }
  EXPECT_EQ(ComputeXs(new TCumulative(nullptr), Four.get()), (std::vector<double>{0, 1, 2, 3}));
}

TEST(CountCumulative, SeveralSources)
{
  const auto A = FunctionLine({1, 2, 3});
  const auto B = FunctionLine({10, 20});
  // Values are summed by index: 1 + 10, then + 2 + 20, then + 3 alone, since the second source has
  // ended.
  EXPECT_EQ(OverSources(new TCumulative(nullptr), {A.get(), B.get()}), (std::vector<double>{11, 33, 36}));

  const auto Five = FunctionLine({1, 1, 1, 1, 1});
  const auto Three = FunctionLine({1, 1, 1});
  const auto Eight = FunctionLine({1, 1, 1, 1, 1, 1, 1, 1});
  TCountZuzFunction Count(nullptr);
  // Index 4 exists in the sources of five and eight points but not in the one of three.
  EXPECT_EQ(Count.CalculateMany({Five.get(), Three.get(), Eight.get()}, 4), 2);
  // The output runs to the end of the longest source, even though that one is last in the list.
  EXPECT_EQ(OverSources(new TCountZuzFunction(nullptr), {Five.get(), Three.get(), Eight.get()}),
            (std::vector<double>{3, 3, 3, 2, 2, 1, 1, 1}));
}
