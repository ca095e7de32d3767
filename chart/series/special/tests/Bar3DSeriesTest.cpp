// Bars on bases of their own: the origin each bar is drawn from, the
// value-axis range the offsets widen (not in stacked modes), and the
// offset a point added without one takes.
#include "chart/series/special/Bar3DSeries.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/LineSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

struct TBarRow {
  double Y, Offset;
};

TBar3DSeries* AddOffsetBars(TPixelChart& C, const std::vector<TBarRow>& Rows)
{
  auto* S = Add<TBar3DSeries>(C);
  for (size_t I = 0; I < Rows.size(); ++I)
    S->AddBar(double(I), Rows[I].Y, Rows[I].Offset);
  return S;
}

} // namespace

TEST(Bar3DSeries, RangesWithOffsets)
{
  const struct {
    const char* Name;
    TMultiBar Mode;
    std::vector<TBarRow> Rows;
    double Min, Max;
  } Cases[] = {
      {"offset above the values", mbSide, {{5, 20}, {8, 2}}, 0, 20},
      // A negative offset lowers the minimum to Y + offset, not to the
      // offset itself.
      {"negative offset", mbSide, {{5, -3}, {8, 2}}, 0, 8},
      {"negative offset below the origin", mbNone, {{2, -10}, {8, 2}}, -8, 8},
      {"two negative offsets", mbSide, {{-4, -3}, {6, -20}}, -14, 6},
      // The bar from 20 down to 5: side by side the offset itself widens
      // the range, stacked only the bars' ends do.
      {"side: the offset widens", mbSide, {{-15, 20}, {3, 0}}, -15, 20},
      {"stacked: the bars' own range", mbStacked, {{-15, 20}, {3, 0}}, -15, 5},
      {"self-stacked: the bars' own range", mbSelfStack, {{-15, 20}, {3, 0}}, -15, 5},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = AddOffsetBars(C, K.Rows);
    S->SetMultiBar(K.Mode);
    EXPECT_DOUBLE_EQ(S->MinYValue(), K.Min);
    EXPECT_DOUBLE_EQ(S->MaxYValue(), K.Max);
  }
}

TEST(Bar3DSeries, BarsStartAtTheirOffsets)
{
  TPixelChart C;
  auto* S = Add<TBar3DSeries>(C);
  S->SetCustomBarWidth(20);
  // Pixel rows: an offset above the value draws the bar downward from it.
  S->AddBar(100, C.Y(50), C.Y(120));
  S->AddBar(200, C.Y(150), C.Y(30));
  C.Redraw();
  EXPECT_DOUBLE_EQ(S->PointOrigin(0, true), C.Y(120));
  EXPECT_EQ(S->GetOriginPos(0), 120);
  EXPECT_EQ(S->GetOriginPos(1), 30);
  const QStringList Bars = C.Canvas->Calls(QStringLiteral("Rectangle("));
  EXPECT_TRUE(Bars.contains(QStringLiteral("Rectangle(90,50,111,120)"))) << Bars.join(' ').toStdString();
  EXPECT_TRUE(Bars.contains(QStringLiteral("Rectangle(190,150,211,30)"))) << Bars.join(' ').toStdString();
  // The mark value of a stacked series below is the bar's top.
  EXPECT_DOUBLE_EQ(S->GetOriginValue(0), C.Y(50) + C.Y(120));
}

TEST(Bar3DSeries, AddXYTakesTheLastOffset)
{
  TPixelChart C;
  auto* S = Add<TBar3DSeries>(C);
  S->AddXY(0, 5);
  S->AddBar(1, 6, 3.5);
  S->AddXY(2, 7);
  EXPECT_DOUBLE_EQ(S->OffsetValues()->GetValue(0), 0);
  EXPECT_DOUBLE_EQ(S->OffsetValues()->GetValue(1), 3.5);
  EXPECT_DOUBLE_EQ(S->OffsetValues()->GetValue(2), 3.5);
  // Deleting keeps the offsets aligned with their points.
  S->Delete(0);
  EXPECT_DOUBLE_EQ(S->OffsetValues()->GetValue(0), 3.5);
  EXPECT_EQ(S->OffsetValues()->Count(), 2);
  EXPECT_EQ(S->OffsetValues()->Name(), QStringLiteral("Offset"));
}

// Sample bars rise 10 above a random integer below the chart's value range
// rounded, an exact half to the even neighbour: a range of 2.5 gives 0 or
// 1, so no bar reaches 12.
TEST(Bar3DSeries, SampleValuesStayBelowTheRoundedRange)
{
  TPixelChart C;
  auto* Line = Add<TLineSeries>(C);
  Line->AddXY(0, 0);
  Line->AddXY(1, 2.5);
  auto* S = Add<TBar3DSeries>(C);
  S->AddSampleValues(300);
  ASSERT_EQ(S->Count(), 300);
  std::set<double> Offsets;
  for (int32_t I = 0; I < S->Count(); ++I) {
    const double Y = S->YValues()->GetValue(I);
    EXPECT_TRUE(Y == 10 || Y == 11) << I << ": " << Y;
    Offsets.insert(S->OffsetValues()->GetValue(I));
  }
  // Each offset is the range over 1 to 5: 2.5, 1.25, 0.833..., 0.625, 0.5.
  EXPECT_EQ(Offsets.size(), 5u);
  for (const double O : Offsets) {
    const double Divisor = 2.5 / O;
    EXPECT_NEAR(Divisor, std::round(Divisor), 1e-9) << O;
    EXPECT_TRUE(Divisor > 0.5 && Divisor < 5.5) << O;
  }
}
