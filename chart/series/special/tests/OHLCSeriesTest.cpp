// Price bars: the vertical range over all four prices, adding with and
// without dates, which sources they take, the sample bars, and the
// financial function base's source test and gallery source.
#include "chart/series/special/OHLCSeries.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/FinancialSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/LineSeries.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Null is applied with SetNull after the bar is added, so a null bar still stores its four prices.
struct TPrice {
  double Open, High, Low, Close;
  bool Null;
};
} // namespace

TEST(OHLCSeries, VerticalRangeSpansAllFourPrices)
{
  // Each row gives the bars, the null treatment and the expected range. In the third row the
  // minimum 5 is an open and the maximum 12 is a close, while the highs and lows alone would give
  // 6 to 9.
  const struct {
    const char* Name;
    std::vector<TPrice> Bars;
    TTreatNullsStyle Nulls;
    double Min, Max;
  } Cases[] = {
      {"empty", {}, tnDontPaint, 0, 0},
      {"every point null", {{1, 5, 0, 2, true}, {3, 4, 2, 3, true}}, tnDontPaint, 0, 0},
      {"open and close beyond high and low", {{10, 8, 7, 12, false}, {5, 9, 6, 7, false}}, tnDontPaint, 5, 12},
      {"null points left out", {{10, 11, 9, 10, false}, {1, 50, -3, 2, true}}, tnDontPaint, 9, 11},
      {"null points counted when ignored", {{10, 11, 9, 10, false}, {1, 50, -3, 2, true}}, tnIgnore, -3, 50},
  };
  // Each row gets its own chart and series, so no bars or null settings carry over.
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TOHLCSeries>(C);
    S->SetTreatNulls(K.Nulls);
    for (const TPrice& P : K.Bars) {
      // The current count serves as the date, so dates rise and each bar lands at the end. The
      // returned index is the one to mark null.
      const int32_t I = S->AddOHLC(S->Count(), P.Open, P.High, P.Low, P.Close);
      if (P.Null)
        S->SetNull(I);
    }
    // With tnDontPaint the bar 1, 50, -3, 2 is skipped and 9 to 11 remains; with tnIgnore the same
    // bar widens the range to -3 to 50. When no bar counts, both ends are 0.
    EXPECT_DOUBLE_EQ(S->MinYValue(), K.Min);
    EXPECT_DOUBLE_EQ(S->MaxYValue(), K.Max);
  }
}

TEST(OHLCSeries, ValueListsInTheirOrder)
{
  TPixelChart C;
  auto* S = Add<TOHLCSeries>(C);
  // After the date, the prices stand in the reverse of the order in which AddOHLC takes them. Code
  // that reaches a list by its index depends on this order.
  const char* Names[] = {"Date", "Close", "High", "Low", "Open"};
  // The count must hold before the loop indexes the list, hence the assert.
  ASSERT_EQ(S->ValuesList().Count(), 5);
  for (int I = 0; I < 5; ++I)
    EXPECT_EQ(S->ValuesList()[I]->Name(), QString::fromLatin1(Names[I]));
  EXPECT_TRUE(S->DateValues()->DateTime());
}

TEST(OHLCSeries, AddingOrdersByDateAndKeepsThePricesTogether)
{
  TPixelChart C;
  auto* S = Add<TOHLCSeries>(C);
  // The second bar has the earlier date 0.5, so it is inserted at index 0 and pushes the first bar
  // to index 1. All price lists must shift with the dates: open 1 and close 2 are then found at
  // index 1, high 8 and low 4.5 at index 0.
  EXPECT_EQ(S->AddOHLC(1, 1, 4, 0.5, 2), 0);
  EXPECT_EQ(S->AddOHLC(0.5, 5, 8, 4.5, 6), 0);
  EXPECT_DOUBLE_EQ(S->OpenValues()->GetValue(1), 1);
  EXPECT_DOUBLE_EQ(S->HighValues()->GetValue(0), 8);
  EXPECT_DOUBLE_EQ(S->LowValues()->GetValue(0), 4.5);
  EXPECT_DOUBLE_EQ(S->CloseValues()->GetValue(1), 2);
  // Without a date the position is the count and dates stop being dates.
  EXPECT_EQ(S->AddOHLC(7, 9, 6, 8), 2);
  EXPECT_DOUBLE_EQ(S->DateValues()->GetValue(2), 2);
  EXPECT_FALSE(S->DateValues()->DateTime());
}

TEST(OHLCSeries, ARefusedBarChangesNothing)
{
  TPixelChart C;
  auto* S = Add<TOHLCSeries>(C);
  S->AddOHLC(1, 1, 2, 0, 1);
  // The handler is set after the first bar, so only the second add is refused; -1 reports the
  // refusal.
  S->OnBeforeAdd = [](TChartSeries*) { return false; };
  EXPECT_EQ(S->AddOHLC(2, 1, 2, 0, 1), -1);
  // Every list is checked, because a value left in just one of them would put the lists out of
  // step for all later bars.
  for (int32_t L = 0; L < S->ValuesList().Count(); ++L)
    EXPECT_EQ(S->ValuesList()[L]->Count(), 1) << L;
}

TEST(OHLCSeries, SourcesMustBeOHLC)
{
  TPixelChart C;
  auto* S = Add<TOHLCSeries>(C);
  auto* Line = Add<TLineSeries>(C);
  // A candle series passes as a price source while a line series does not, and the series and the
  // function must agree on both.
  auto* Candle = Add<TCandleSeries>(C);
  EXPECT_FALSE(S->IsValidSourceOf(Line));
  EXPECT_TRUE(S->IsValidSourceOf(Candle));
  TFinancialFunction F(nullptr);
  EXPECT_FALSE(F.IsValidSource(Line));
  EXPECT_TRUE(F.IsValidSource(Candle));
}

TEST(OHLCSeries, SampleBarsHaveTheirShape)
{
  // The seed is set before filling so that each run checks the same bars.
  ZuzSeedSampleValues(7);
  TPixelChart C;
  auto* S = Add<TOHLCSeries>(C);
  S->FillSampleValues();
  // 40 is the number of bars FillSampleValues adds when called without a count.
  ASSERT_EQ(S->Count(), 40);
  for (int32_t I = 0; I < S->Count(); ++I) {
    const double O = S->OpenValues()->GetValue(I), H = S->HighValues()->GetValue(I), L = S->LowValues()->GetValue(I),
                 Cl = S->CloseValues()->GetValue(I);
    EXPECT_GE(H, std::max(O, Cl)) << I;
    EXPECT_LE(L, std::min(O, Cl)) << I;
    if (I > 0) {
      EXPECT_GT(S->DateValues()->GetValue(I), S->DateValues()->GetValue(I - 1));
    }
  }
}

TEST(OHLCSeries, SampleBarsFollowTheirSteps)
{
  // Without other series the price range is 1000 from 0: the first open
  // is a whole number 0 .. 999; each close moves Random(Round(1000 / 25))
  // - 1000 / 50, i.e. -20 .. 19, from its open; high and low lie a spread
  // of 3 x Round(|close - open| / 10) (halves to even: a move of 5 gives
  // no spread, 15 gives 6) plus Random(Round(1000 / 400)) = 0 or 1 beyond
  // the body; the next open is the close plus -5 .. 4; one day apart.
  for (const uint32_t Seed : {1u, 7u, 99u}) {
    SCOPED_TRACE(Seed);
    ZuzSeedSampleValues(Seed);
    // The series belongs to no chart, so no other series can influence the price range.
    TOHLCSeries S(nullptr);
    S.FillSampleValues(300);
    ASSERT_EQ(S.Count(), 300);
    const double FirstOpen = S.OpenValues()->GetValue(0);
    EXPECT_EQ(FirstOpen, std::floor(FirstOpen));
    EXPECT_GE(FirstOpen, 0);
    EXPECT_LE(FirstOpen, 999);
    for (int32_t I = 0; I < S.Count(); ++I) {
      const double O = S.OpenValues()->GetValue(I), H = S.HighValues()->GetValue(I), L = S.LowValues()->GetValue(I),
                   Cl = S.CloseValues()->GetValue(I);
      const double Move = Cl - O;
      EXPECT_GE(Move, -20) << I;
      EXPECT_LE(Move, 19) << I;
      // A bar from 500 to 515 has 15 / 10 = 1.5, rounded to 2, so the spread is 6: its high is 521
      // or 522 and its low 494 or 493.
      const double Spread = 3 * std::nearbyint(std::abs(Move) / 10);
      const double Above = H - std::max(O, Cl) - Spread, Below = std::min(O, Cl) - L - Spread;
      // Exact comparison works because the first open and all steps are whole numbers, which
      // doubles of this size hold without error.
      EXPECT_TRUE(Above == 0 || Above == 1) << I << ": " << Above;
      EXPECT_TRUE(Below == 0 || Below == 1) << I << ": " << Below;
      if (I > 0) {
        // The first bar has no previous close, so gaps and day steps are checked from the second
        // bar on.
        const double Gap = O - S.CloseValues()->GetValue(I - 1);
        EXPECT_GE(Gap, -5) << I;
        EXPECT_LE(Gap, 4) << I;
        EXPECT_DOUBLE_EQ(S.DateValues()->GetValue(I) - S.DateValues()->GetValue(I - 1), 1) << I;
      }
    }
  }
}

TEST(OHLCSeries, HiddenSeriesLeaveLegendFileAndEditor)
{
  TPixelChart C;
  auto* S = Add<TOHLCSeries>(C);
  TFinancialFunction::HideSeries(S);
  EXPECT_FALSE(S->ShowInLegend());
  EXPECT_TRUE(S->DontSerialize);
  EXPECT_FALSE(S->ShowInEditor());
}

TEST(OHLCSeries, FinancialKindsInTheGallery)
{
  // Registering a second time must leave the gallery rows as they are after one call.
  RegisterZuzFinancialSeries();
  RegisterZuzFinancialSeries();
  ExpectGalleryRows({
      {"TPointFigureSeries", "Point & Figure", "Financial", 1},
      {"TCandleSeries", "Candle", "Financial", 1},
      {"TVolumeSeries", "Volume", "Financial", 1},
      {"TDarvasSeries", "Darvas", "Financial", 1},
      {"TBigCandleSeries", "Big Candle", "Other", 1},
      {"TEquiVolumeSeries", "EquiVolume", "Financial", 1},
      {"TRenkoSeries", "Renko", "Financial", 1},
      {"TKagiSeries", "Kagi", "Financial", 1},
  });
  EXPECT_EQ(FinancialGalleryCandleClass, ClassInfoFor<TCandleSeries>());
  // The volume class is compared by name, so the test needs no volume series type.
  EXPECT_EQ(FinancialGalleryVolumeClass->ClassName(), QStringLiteral("TVolumeSeries"));
  TFinancialFunction F(nullptr);
  EXPECT_EQ(F.GallerySource(), ClassInfoFor<TCandleSeries>());
}
