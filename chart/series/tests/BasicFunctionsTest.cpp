// The basic functions: each combination over value sets worked out by hand
// (empty, one value, ties, zero divisors, NaN), then the whole road through
// output series for the kinds with their own calculation (whole-series
// shortcuts with nulls, median and mode gathered sorted, Pareto, y = f(x),
// subset), and the gallery registration in its order.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/BasicFunctions.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The series is both constructed on the panel and listed with AddSeries. Values go in by Y alone,
// so where a test needs particular X values it builds its source with AddXY instead.
TChartSeries* NewSource(TCustomAxisPanel& C, const std::vector<double>& Y)
{
  auto* S = new TChartSeries(&C);
  C.AddSeries(S);
  for (double V : Y)
    S->Add(V);
  return S;
}

// Attaching the source comes last, when the output is already listed and has its function. Callers
// read the results straight after this call, with no recalculation of their own. A null Source
// leaves the output without a data source, as y = f(x) needs.
TChartSeries* NewOutput(TCustomAxisPanel& C, TZuzFunction* F, TChartSeries* Source)
{
  auto* Out = new TChartSeries(&C);
  C.AddSeries(Out);
  Out->SetFunction(F);
  if (Source)
    Out->SetDataSource(Source);
  return Out;
}

// The values gathered in arrival order, as the base gathers them.
double Combine(TZuzFunction& F, const std::vector<double>& In)
{
  TFunctionValues V(In.size());
  for (size_t I = 0; I < In.size(); ++I)
    F.AddValue(V, static_cast<int32_t>(I), In[I]);
  return F.CalculateValue(V);
}

} // namespace

TEST(BasicFunctions, CombinationsWorkedOutByHand)
{
  using TMake = std::function<std::unique_ptr<TZuzFunction>()>;
  // The argument is a typed null pointer that only carries the class into the generic lambda. It
  // is never dereferenced; remove_pointer_t turns its type back into the class to construct.
  const auto Make = [](auto* Tag) -> TMake {
    using T = std::remove_pointer_t<decltype(Tag)>;
    return [] { return std::make_unique<T>(nullptr); };
  };
  const double NaN = std::nan("");
  const struct {
    const char* Name;
    TMake New;
    std::vector<double> Values;
    double Expected;
  } Cases[] = {
      {"add", Make((TAddZuzFunction*)nullptr), {1, 2, 3.5}, 6.5},
      {"add none", Make((TAddZuzFunction*)nullptr), {}, 0},
      {"subtract", Make((TSubtractZuzFunction*)nullptr), {10, 3, 2}, 5},
      {"subtract one", Make((TSubtractZuzFunction*)nullptr), {7}, 7},
      {"multiply", Make((TMultiplyZuzFunction*)nullptr), {2, -3, 0.5}, -3},
      {"multiply none", Make((TMultiplyZuzFunction*)nullptr), {}, 0},
      {"divide skips a zero divisor", Make((TDivideZuzFunction*)nullptr), {10, 0, 5}, 2},
      {"divide a zero", Make((TDivideZuzFunction*)nullptr), {0, 4}, 0},
      {"high", Make((THighZuzFunction*)nullptr), {3, -1, 9, 2}, 9},
      {"high none", Make((THighZuzFunction*)nullptr), {}, 0},
      {"low", Make((TLowZuzFunction*)nullptr), {3, -1, 9, 2}, -1},
      {"average", Make((TAverageZuzFunction*)nullptr), {1, 2, 6}, 3},
      {"average none", Make((TAverageZuzFunction*)nullptr), {}, 0},
      {"median odd", Make((TMedianZuzFunction*)nullptr), {3, 1, 2}, 2},
      {"median even", Make((TMedianZuzFunction*)nullptr), {4, 1, 3, 2}, 2.5},
      {"median one", Make((TMedianZuzFunction*)nullptr), {8}, 8},
      {"median none", Make((TMedianZuzFunction*)nullptr), {}, 0},
      // NaN sorts after every number: the median of the numbers' side.
      {"median with NaN", Make((TMedianZuzFunction*)nullptr), {NaN, 5, 1}, 5},
      {"mode first of equal runs", Make((TModeZuzFunction*)nullptr), {1, 1, 2, 2, 3}, 1},
      {"mode longest run", Make((TModeZuzFunction*)nullptr), {5, 2, 2}, 2},
      {"mode one", Make((TModeZuzFunction*)nullptr), {7}, 7},
      {"mode none", Make((TModeZuzFunction*)nullptr), {}, 0},
      {"mode unsorted arrival", Make((TModeZuzFunction*)nullptr), {3, 9, 3, 1, 9, 3}, 3},
  };
  // Three rows traced: {10, 0, 5} skips the zero and gives 10 / 5 = 2; {4, 1, 3, 2} sorts to 1, 2,
  // 3, 4 and gives (2 + 3) / 2 = 2.5; {3, 9, 3, 1, 9, 3} sorts to 1, 3, 3, 3, 9, 9, where 3 has
  // the longest run.
  for (const auto& K : Cases) {
    auto F = K.New();
    // The comparison is exact, which works because the inputs and results are numbers a double
    // holds without rounding. A row with values such as 0.1 would need a tolerance, and a NaN in
    // Expected could not match, since NaN is unequal to itself.
    EXPECT_EQ(Combine(*F, K.Values), K.Expected) << K.Name;
  }
}

TEST(BasicFunctions, SortedGatheringKeepsEqualValuesInArrivalOrder)
{
  TMedianZuzFunction F(nullptr);
  TFunctionValues V(6);
  // Expected order after gathering: -0, 0, 1, 1, 3, NaN. The two zeros compare equal yet differ in
  // their sign bit, so they can show which of two equal values arrived first.
  const double In[] = {3, -0.0, 1, 0.0, std::nan(""), 1};
  for (int I = 0; I < 6; ++I)
    F.AddValue(V, I, In[I]);
  // This holds for either zero, so the order of the pair rests on the sign checks that follow.
  EXPECT_EQ(V[0], 0);
  EXPECT_TRUE(std::signbit(V[0])); // -0 arrived before +0
  EXPECT_FALSE(std::signbit(V[1]));
  EXPECT_EQ(V[2], 1);
  EXPECT_EQ(V[3], 1);
  EXPECT_EQ(V[4], 3);
  EXPECT_TRUE(std::isnan(V[5]));
}

TEST(BasicFunctions, WholeSeriesResultsAndPeriodsThroughOutputSeries)
{
  const struct {
    const char* Name;
    std::function<TZuzFunction*(TComponent*)> New;
    // Period 0 gives one result over all points. With period 2, {1, 4, 3, 2, 9} gives 4 and 3, and
    // the 9 left over in an unfinished period yields no point.
    double Period;
    bool NullAtIndex1;
    // With the middle value of {2, 10, 6} null, including nulls gives (2 + 10 + 6) / 3 = 6, and
    // leaving them out gives (2 + 6) / 2 = 4.
    bool IncludeNulls;
    std::vector<double> Y;
    // Pareto works on absolute shares: {50, -30, 20} totals 100, so the running percentages are
    // 50, 80, 100. A total of zero gives zeros, not the NaN of 0 / 0.
    std::vector<double> Expected;
  } Cases[] = {
      // Over all points: one result; with nulls included the list's own
      // statistics, the null counting with its stored value.
      {"average of all with a null",
       [](TComponent* O) { return new TAverageZuzFunction(O); },
       0,
       true,
       true,
       {2, 10, 6},
       {6}},
      {"average of all without nulls",
       [](TComponent* O) { return new TAverageZuzFunction(O); },
       0,
       true,
       false,
       {2, 10, 6},
       {4}},
      {"high of all", [](TComponent* O) { return new THighZuzFunction(O); }, 0, false, true, {2, 10, 6}, {10}},
      {"low without the null", [](TComponent* O) { return new TLowZuzFunction(O); }, 0, true, false, {2, -10, 6}, {2}},
      {"average of an empty source", [](TComponent* O) { return new TAverageZuzFunction(O); }, 0, false, true, {}, {}},
      {"high by periods of 2",
       [](TComponent* O) { return new THighZuzFunction(O); },
       2,
       false,
       true,
       {1, 4, 3, 2, 9},
       {4, 3}},
      {"median by periods of 3",
       [](TComponent* O) { return new TMedianZuzFunction(O); },
       3,
       false,
       true,
       {9, 1, 5, 2, 8, 4},
       {5, 4}},
      {"mode of all", [](TComponent* O) { return new TModeZuzFunction(O); }, 0, false, true, {4, 2, 4, 2, 2}, {2}},
      {"Pareto", [](TComponent* O) { return new TParetoZuzFunction(O); }, 1, false, true, {50, -30, 20}, {50, 80, 100}},
      {"Pareto of zeros", [](TComponent* O) { return new TParetoZuzFunction(O); }, 1, false, true, {0, 0}, {0, 0}},
  };
  for (const auto& K : Cases) {
    TImageChart C;
    TChartSeries* Source = NewSource(C, K.Y);
    if (K.NullAtIndex1)
      Source->SetNull(1);
    TZuzFunction* F = K.New(&C);
    // Null, period and null handling are all set before the output is attached, so the calculation
    // made on attaching already works with them.
    F->InternalSetPeriod(K.Period);
    F->SetIncludeNulls(K.IncludeNulls);
    TChartSeries* Out = NewOutput(C, F, Source);
    std::vector<double> Got;
    for (int32_t I = 0; I < Out->Count(); ++I)
      Got.push_back(Out->YValue(I));
    EXPECT_EQ(Got, K.Expected) << K.Name;
  }
}

TEST(BasicFunctions, YOfXComputesItsPointsWithoutASource)
{
  TImageChart C;
  auto* F = new TCustomZuzFunction(&C);
  EXPECT_EQ(F->NumPoints(), 100);
  EXPECT_EQ(F->Period(), 1);
  auto* Out = NewOutput(C, F, nullptr);
  // This point serves as a marker: any clearing or recalculation of the output would show in the
  // next check.
  Out->AddXY(9, 9);
  // Unassigned handler: the points stay.
  F->AddPoints(nullptr);
  EXPECT_EQ(PointsOf(Out), (TPoints{{9, 9}}));
  std::vector<int32_t> Indexes;
  // Indexes is captured by reference and gains one entry per call, so it records both the order
  // and the number of calculations.
  F->OnCalculate = [&](TCustomZuzFunction* Sender, double X, double& Y) {
    Indexes.push_back(Sender->ValueIndex);
    Y = X * X;
  };
  // The three setters are bracketed so that they lead to a single calculation. Recalculating after
  // each one would leave more entries in Indexes than the 0, 1, 2 expected below.
  F->BeginUpdate();
  F->SetStartX(1);
  F->SetPeriod(0.5);
  F->SetNumPoints(3);
  F->EndUpdate();
  // X starts at 1 and grows by the period: 1, 1.5, 2, squared to 1, 2.25, 4.
  EXPECT_EQ(PointsOf(Out), (TPoints{{1, 1}, {1.5, 2.25}, {2, 4}}));
  EXPECT_EQ(Indexes, (std::vector<int32_t>{0, 1, 2}));
  // ValueIndex has a meaning only while the handler runs; afterwards it is back at -1.
  EXPECT_EQ(F->ValueIndex, -1);
  // A handler that leaves Y keeps the previous one.
  F->OnCalculate = [](TCustomZuzFunction* Sender, double, double& Y) {
    if (Sender->ValueIndex == 0)
      Y = 7;
  };
  F->ReCalculate();
  EXPECT_EQ(PointsOf(Out), (TPoints{{1, 7}, {1.5, 7}, {2, 7}}));
  // Outside an update block a setter takes effect at once, and zero points empties the output.
  F->SetNumPoints(0);
  EXPECT_EQ(Out->Count(), 0);
}

TEST(BasicFunctions, SubsetCopiesThePointsInItsRange)
{
  TImageChart C;
  auto* Source = new TChartSeries(&C);
  C.AddSeries(Source);
  // X starts at 1 so that it differs from the point index. The range 2 to 4 picks the Ys 20, 30,
  // 40 by X; taken as indexes it would pick 30, 40, 50.
  for (int X = 1; X <= 5; ++X)
    Source->AddXY(X, X * 10);
  auto* F = new TSubsetZuzFunction(&C);
  EXPECT_FALSE(F->CanUsePeriod);
  TChartSeries* Out = NewOutput(C, F, Source);
  F->SetStartValue(2);
  F->SetEndValue(4);
  EXPECT_EQ(PointsOf(Out), (TPoints{{2, 20}, {3, 30}, {4, 40}}));
  // The start now lies above the end of 4. Such a range is empty, and the earlier points must not
  // linger in the output.
  F->SetStartValue(4.5);
  EXPECT_EQ(Out->Count(), 0);
}

TEST(BasicFunctions, RegisteredOnTheStandardPageInOrder)
{
  RegisterZuzBasicFunctions();
  // The table holds the addresses of the message strings, so entries are matched by identity and
  // not by their text.
  const String* Expected[] = {&ZuzMsg_FunctionAdd,     &ZuzMsg_FunctionSubtract, &ZuzMsg_FunctionMultiply,
                              &ZuzMsg_FunctionDivide,  &ZuzMsg_FunctionHigh,     &ZuzMsg_FunctionLow,
                              &ZuzMsg_FunctionAverage, &ZuzMsg_FunctionCustom,   &ZuzMsg_FunctionMedian,
                              &ZuzMsg_FunctionMode,    &ZuzMsg_FunctionSubset,   &ZuzMsg_FunctionPareto};
  std::vector<const String*> Got;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // Entries with a series class are left out, as are other pages. Any further function
    // registered on the standard page would join the list and has to be added to Expected in its
    // place.
    if (T->FunctionClass && !T->SeriesClass && T->GalleryPage == &ZuzMsg_GalleryStandard) {
      EXPECT_EQ(T->NumGallerySeries, 2);
      Got.push_back(T->Description);
    }
  }
  EXPECT_EQ(Got, std::vector<const String*>(std::begin(Expected), std::end(Expected)));
  // Found by name for chart files.
  EXPECT_NE(GetClass(QStringLiteral("TMedianZuzFunction")), nullptr);
}

TEST(BasicFunctions, GalleryPreviewsSetUpTheirCharts)
{
  {
    // The subset takes the middle half: round(10 x 0.25) = 2 (half to
    // even), round(10 x 0.75) = 8.
    TImageChart C;
    TChartSeries* Source = NewSource(C, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    auto* Out = new TChartSeries(&C);
    C.AddSeries(Out);
    auto* F = new TSubsetZuzFunction(&C);
    // The output has neither function nor source yet; preparing the gallery finds the two series
    // on the chart and links them.
    F->PrepareForGallery(&C);
    EXPECT_EQ(Out->FunctionType(), F);
    EXPECT_EQ(Out->DataSource(), Source);
    EXPECT_EQ(F->StartValue(), 2);
    EXPECT_EQ(F->EndValue(), 8);
    // Both ends count: X from 2 to 8 makes 7 points.
    EXPECT_EQ(Out->Count(), 7);
  }
  {
    TImageChart C;
    // The returned pointer is dropped because preparing the preview puts a series of another class
    // in its place. The source is fetched again from the panel afterwards.
    NewSource(C, {20, 50, 30});
    auto* Out = new TChartSeries(&C);
    C.AddSeries(Out);
    auto* F = new TParetoZuzFunction(&C);
    F->PrepareForGallery(&C);
    // The source became bars, still feeding the output.
    TChartSeries* Source = C.GetSeries(0);
    EXPECT_EQ(Source->ClassName(), QStringLiteral("TBarSeries"));
    EXPECT_EQ(Out->DataSource(), Source);
    // The bars are sorted downwards, {20, 50, 30} becoming 50, 30, 20, so the running percentages
    // climb as 50, 80, 100.
    EXPECT_EQ(Source->YValue(0), 50);
    EXPECT_EQ(Source->YValue(2), 20);
    EXPECT_EQ(Out->VertAxis(), aRightAxis);
    EXPECT_EQ(C.RightAxis()->AxisValuesFormat(), QStringLiteral("0%"));
    std::vector<double> Got;
    for (int32_t I = 0; I < Out->Count(); ++I)
      Got.push_back(Out->YValue(I));
    EXPECT_EQ(Got, (std::vector<double>{50, 80, 100}));
  }
  {
    TImageChart C;
    NewSource(C, {1, 2});
    auto* Out = new TChartSeries(&C);
    C.AddSeries(Out);
    (new TMultiplyZuzFunction(&C))->PrepareForGallery(&C);
    EXPECT_EQ(Out->VertAxis(), aRightAxis);
    EXPECT_EQ(C.RightAxis()->AxisValuesFormat(), QStringLiteral("1E+1"));
  }
  {
    // y = f(x) draws (sin x + cos x)^2 over 360 degrees, under its formula
    // as the chart's title, instead of the source.
    TImageTChart C;
    TChartSeries* First = NewSource(C, {1, 2});
    auto* Out = new TChartSeries(&C);
    C.AddSeries(Out);
    auto* F = new TCustomZuzFunction(&C);
    F->PrepareForGallery(&C);
    EXPECT_FALSE(C.Legend()->Visible());
    EXPECT_EQ(C.Title()->Caption(), QStringLiteral("y = Sqr(Sin(x) + Cos(x))"));
    EXPECT_EQ(C.LeftAxis()->Title()->Caption(), QStringLiteral("Y"));
    EXPECT_EQ(C.LeftAxis()->Title()->Angle(), 0);
    EXPECT_EQ(C.BottomAxis()->Title()->Caption(), QStringLiteral("X"));
    // The source stays on the chart and is only switched off.
    EXPECT_FALSE(First->Active());
    // This must stop the test on failure, as the loop below reads points up to index 225.
    ASSERT_EQ(Out->Count(), 360);
    // sin 45 + cos 45 = sqrt 2; sin 135 + cos 135 = 0; sin 90 + cos 90 = 1.
    const std::pair<int, double> Expected[] = {{0, 1}, {45, 2}, {90, 1}, {135, 0}, {225, 2}};
    // X serves as both index and expected X value, since the points start at 0 and step by one
    // degree. At 225 sine and cosine are both -sqrt 2 / 2, and their sum squared is 2.
    for (const auto& [X, Y] : Expected) {
      EXPECT_EQ(Out->XValue(X), X);
      // Sine and cosine of converted degrees carry rounding errors, so Y gets a tolerance while X
      // is compared exactly.
      EXPECT_NEAR(Out->YValue(X), Y, 1e-12) << X;
    }
  }
}
