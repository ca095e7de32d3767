// Darvas boxes of rising, breaking and unfinished price data, their
// pixels, their drawing over the candles and clicks on them.
#include "chart/series/special/DarvasSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
TDarvasSeries* AddHighLow(TPixelChart& C, const std::vector<std::pair<double, double>>& HighLow, double FirstX = 20,
                          double StepX = 30)
{
  auto* S = Add<TDarvasSeries>(C);
  double X = FirstX;
  for (const auto& [H, L] : HighLow) {
    S->AddCandle(X, (H + L) / 2, H, L, (H + L) / 2);
    X += StepX;
  }
  return S;
}

// Highs and lows in rows at columns 20, 50 ... 200: a box from the first
// point (top at the second, bottom at the fourth) broken upwards by the
// last, which starts a box of its own.
TDarvasSeries* AddBrokenBox(TPixelChart& C)
{
  return AddHighLow(C, {{C.Y(100), C.Y(140)},
                        {C.Y(80), C.Y(130)},
                        {C.Y(90), C.Y(120)},
                        {C.Y(95), C.Y(150)},
                        {C.Y(92), C.Y(135)},
                        {C.Y(93), C.Y(138)},
                        {C.Y(60), C.Y(70)}});
}

QString Box(const TRect& R) { return QStringLiteral("%1,%2,%3,%4").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom); }
} // namespace

TEST(DarvasSeries, BoxesOfRisingBreakingAndUnfinishedData)
{
  const struct {
    const char* Name;
    std::vector<std::pair<double, double>> HighLow;
    QStringList Boxes; // first point, top point, last point, bottom point
  } Cases[] = {
      {"no points, no boxes", {}, {}},
      {"steadily rising: one box over all", {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}, {"0,4,4,4"}},
      {"a confirmed box broken upwards",
       {{10, 8}, {12, 9}, {11, 9.5}, {10.5, 9}, {10.8, 9.6}, {11.5, 9.8}, {13, 12}},
       {"0,1,6,3", "6,6,6,6"}},
      {"a box broken downwards",
       {{12, 9}, {11, 9.5}, {10.5, 9}, {10.8, 9.6}, {11.5, 9.8}, {11, 8}, {10, 7}},
       {"0,0,5,2", "5,5,6,5"}},
      {"unfinished at the end", {{10, 5}, {9, 4}, {8, 3}, {7, 2}}, {"0,0,3,3"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TDarvasSeries* S = AddHighLow(C, K.HighLow);
    S->CalculateBoxes();
    QStringList Got;
    for (const TRect& R : S->Boxes())
      Got << Box(R);
    EXPECT_EQ(Got, K.Boxes);
    EXPECT_EQ(S->NumBoxes(), K.Boxes.size());
  }
}

TEST(DarvasSeries, BoxesInPixelsDrawnOverTheCandles)
{
  TPixelChart C;
  TDarvasSeries* S = AddBrokenBox(C);
  S->SetBoxTransparency(0);
  C.Redraw();
  ASSERT_EQ(S->NumBoxes(), 2);
  // From the first point's column to the breaking point's, from the top's
  // high to the bottom's low.
  EXPECT_EQ(Box(S->BoxesRect()[0]), QStringLiteral("20,80,200,150"));
  EXPECT_EQ(Box(S->BoxesRect()[1]), QStringLiteral("200,60,200,70"));
  const QStringList& L = C.Canvas->Log;
  const int BoxAt = int(L.indexOf(QStringLiteral("Rectangle(20,80,200,150)")));
  ASSERT_GE(BoxAt, 0);
  // Every candle body comes before the boxes.
  for (int I = BoxAt + 1; I < L.size(); ++I)
    EXPECT_FALSE(L[I].startsWith(QStringLiteral("Rectangle(")) && L[I] != QStringLiteral("Rectangle(200,60,200,70)"))
        << L[I].toStdString();
}

TEST(DarvasSeries, ClickedBox)
{
  TPixelChart C;
  TDarvasSeries* S = AddBrokenBox(C);
  C.Redraw();
  ASSERT_EQ(S->NumBoxes(), 2);
  const struct {
    int32_t X, Y, Expected;
  } Cases[] = {{100, 100, 0}, {20, 80, 0}, {200, 150, 0}, {200, 65, 1}, {10, 100, -1}, {100, 60, -1}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->ClickedBox(K.X, K.Y), K.Expected) << K.X << "," << K.Y;
}
