// The four marks of a big candle: their texts and where they stand
// round the candle.
#include "chart/series/special/BigCandleSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/SeriesMarks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <vector>

namespace {
// The positions of each text drawn, by text, in drawing order.
std::map<QString, std::vector<QPoint>> Texts(const TPixelChart& C)
{
  std::map<QString, std::vector<QPoint>> R;
  const QRegularExpression E(QStringLiteral("^TextOut\\((-?\\d+),(-?\\d+),(.*)\\)$"));
  for (const QString& S : C.Canvas->Log)
    if (const auto M = E.match(S); M.hasMatch())
      R[M.captured(3)].push_back(QPoint(M.captured(1).toInt(), M.captured(2).toInt()));
  return R;
}
} // namespace

TEST(BigCandleSeries, FourMarksRoundTheCandle)
{
  const struct {
    const char* Name;
    int32_t HorizGap;
    double OpenRow, CloseRow;
  } Cases[] = {
      {"rising candle", 20, 120, 80},
      {"open equals close: level on both sides", 20, 100, 100},
      {"no horizontal gap", 0, 120, 80},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TBigCandleSeries>(C);
    S->SetHorizGap(K.HorizGap);
    S->SetValueFormat(QStringLiteral("0"));
    S->Marks()->Frame()->SetVisible(false);
    // Open, high, low and close at rows OpenRow, 40, 170 and CloseRow.
    S->AddCandle(150, C.Y(int(K.OpenRow)), C.Y(40), C.Y(170), C.Y(int(K.CloseRow)));
    S->OnGetMarkText = [](TChartSeries*, int32_t, String& Text) { Text = QStringLiteral("ignored"); };
    C.Redraw();
    const auto T = Texts(C);
    const auto Name = [&](int Row) { return QString::number(int(C.Y(Row))); };
    ASSERT_TRUE(T.count(Name(int(K.OpenRow))) && T.count(Name(40)) && T.count(Name(170)))
        << C.Canvas->Log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(T.count(QStringLiteral("ignored")), 0u);
    // The open mark is drawn first, the close mark second.
    const QPoint Open = T.at(Name(int(K.OpenRow))).front(), Close = T.at(Name(int(K.CloseRow))).back();
    const QPoint High = T.at(Name(40)).front(), Low = T.at(Name(170)).front();
    // Open left, close, high and low right of the candle, all four apart
    // by the same horizontal distance from the mark's own place.
    EXPECT_LT(Open.x(), Close.x());
    EXPECT_EQ(Close.x(), High.x());
    EXPECT_EQ(High.x(), Low.x());
    EXPECT_EQ((Close.x() - Open.x()) % 2, 0);
    EXPECT_GE(Close.x() - Open.x(), 2 * K.HorizGap);
    EXPECT_LT(High.y(), 40);
    EXPECT_GT(Low.y(), 150);
    // The open and close marks are centred on their prices' rows.
    EXPECT_EQ(Open.y() - Close.y(), int(K.OpenRow - K.CloseRow));
  }
}
