// Transposing the chart's series: N series of M points become M series of
// N points, shorter series give nulls, only values travel.
#include "ToolsTestSupport.h"

#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

struct TTransposeChart {
  TTransposeChart()
  {
    T = new TTransposeSeriesTool(&C);
    T->SetParentChart(&C);
  }
  // Every point gets a label and the colour red, so that a test can tell whether they travelled
  // with the value.
  TChartSeries* Add(std::initializer_list<double> Values, const TClassInfo* Kind)
  {
    TChartSeries* S = C.AddSeries(Kind);
    for (double V : Values)
      S->Add(V, QStringLiteral("L"), clRed);
    return S;
  }
  TImageTChart C;
  TTransposeSeriesTool* T = nullptr;
};

} // namespace

TEST(TransposeSeries, ThreeSeriesOfTwoFourAndThreePointsBecomeFourOfThree)
{
  TTransposeChart K;
  K.Add({1, 2}, ClassInfoFor<TBarSeries>());
  TChartSeries* Second = K.Add({3, 4, 5, 6}, ClassInfoFor<TLineSeries>());
  K.Add({7, 8, 9}, ClassInfoFor<TLineSeries>());
  // Marks the value 4 as null. The flag should move with it while the value stays readable, hence
  // 4 with true in the second wanted row.
  Second->SetNull(1);
  K.T->Transpose();
  ASSERT_EQ(K.C.SeriesCount(), 4);
  struct Want {
    double Values[3];
    bool Null[3];
  };
  const Want Wants[] = {
      {{1, 3, 7}, {false, false, false}},
      {{2, 4, 8}, {false, true, false}},
      {{0, 5, 9}, {true, false, false}},
      {{0, 6, 0}, {true, false, true}},
  };
  for (int32_t I = 0; I < 4; ++I) {
    SCOPED_TRACE(I);
    TChartSeries* S = K.C.GetSeries(I);
    // All four results are expected to have the class of the first source, although the other two
    // are line series.
    EXPECT_EQ(S->ClassName(), QStringLiteral("TBarSeries"));
    ASSERT_EQ(S->Count(), 3);
    for (int32_t J = 0; J < 3; ++J) {
      EXPECT_EQ(S->YValues()->Value[J], Wants[I].Values[J]) << J;
      EXPECT_EQ(S->IsNull(J), Wants[I].Null[J]) << J;
      // Labels and colours stay behind.
      EXPECT_TRUE(S->XLabel(J).isEmpty());
      EXPECT_NE(S->ValueColor(J), clRed);
    }
  }
}

TEST(TransposeSeries, TwiceGivesTheValuesBackWithoutLabels)
{
  TTransposeChart K;
  K.Add({1, 2}, ClassInfoFor<TLineSeries>());
  K.Add({3, 4}, ClassInfoFor<TLineSeries>());
  K.T->Transpose();
  K.T->Transpose();
  ASSERT_EQ(K.C.SeriesCount(), 2);
  // These two values tell two transpositions from one: after a single one, series 1 would start
  // with 2 and series 0 would end with 3.
  EXPECT_EQ(K.C.GetSeries(1)->YValues()->Value[0], 3);
  EXPECT_EQ(K.C.GetSeries(0)->YValues()->Value[1], 2);
  EXPECT_TRUE(K.C.GetSeries(0)->XLabel(0).isEmpty());
}

TEST(TransposeSeries, AChartWithoutSeriesStaysAsItIs)
{
  TTransposeChart K;
  K.T->Transpose();
  EXPECT_EQ(K.C.SeriesCount(), 0);
}
