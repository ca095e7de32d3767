// The four marks of a big candle: their texts and where they stand
// round the candle.
#include "chart/series/special/BigCandleSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/SeriesMarks.h"
#include "chart/canvas/ZuzBlend.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <utility>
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

namespace {
// Keeps the size of the mark rectangle the marks layer worked out.
class TSizedBigCandle : public TBigCandleSeries {
public:
  using TBigCandleSeries::TBigCandleSeries;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override
  {
    W = Position.Width;
    H = Position.Height;
    TBigCandleSeries::DrawMark(ValueIndex, Text, Position);
  }
  int32_t W = -1, H = -1;
};
} // namespace

// Where the four marks stand, from the mark rectangle's width W and height
// H: open and close W div 2 + HorizGap left and right of the mark's own
// place, centred on their rows; the high mark's top VertGap + H above the
// high's row, the low mark's bottom VertGap below the low's row.
TEST(BigCandleSeries, MarkPlacesFromTheGaps)
{
  for (const auto& [HorizGap, VertGap] : {std::pair{13, 9}, std::pair{0, 0}, std::pair{31, 2}}) {
    SCOPED_TRACE(testing::Message() << HorizGap << " " << VertGap);
    TPixelChart C;
    auto* S = Add<TSizedBigCandle>(C);
    S->SetHorizGap(HorizGap);
    S->SetVertGap(VertGap);
    S->SetValueFormat(QStringLiteral("0"));
    S->Marks()->Frame()->SetVisible(false);
    // Open, high, low and close at rows 120, 40, 170 and 80: prices of
    // as many digits, so the four texts are as wide.
    S->AddCandle(150, C.Y(120), C.Y(40), C.Y(170), C.Y(80));
    C.Redraw();
    ASSERT_GT(S->W, 0);
    ASSERT_GT(S->H, 0);
    const auto T = Texts(C);
    const auto At = [&](int Row) {
      const auto It = T.find(QString::number(int(C.Y(Row))));
      EXPECT_NE(It, T.end()) << Row;
      return It == T.end() ? QPoint() : It->second.front();
    };
    const QPoint Open = At(120), High = At(40), Low = At(170), Close = At(80);
    const int32_t DX = S->W / 2 + HorizGap, DY = S->H + VertGap;
    EXPECT_EQ(Close.x() - Open.x(), 2 * DX);
    EXPECT_EQ(High.x(), Close.x());
    EXPECT_EQ(Low.x(), Close.x());
    // Tops: open 120 - H div 2, close 80 - H div 2, high 40 - DY, low
    // 170 + DY - H; the texts sit alike in their rectangles.
    EXPECT_EQ(Open.y() - Close.y(), 40);
    EXPECT_EQ(High.y() - Close.y(), (40 - DY) - (80 - S->H / 2));
    EXPECT_EQ(Low.y() - Close.y(), (170 + DY - S->H) - (80 - S->H / 2));
  }
}

// Only the marks move round the candle: their arrows stay where the marks
// layer put them for the point, at the candle, with the callout length of
// 0 the series starts with. No line leaves the candle's column.
TEST(BigCandleSeries, ArrowsStayAtTheCandle)
{
  TPixelChart C;
  auto* S = Add<TBigCandleSeries>(C);
  S->Marks()->Arrow()->SetVisible(true);
  S->AddCandle(150, C.Y(120), C.Y(40), C.Y(170), C.Y(80));
  const QStringList Lines = C.Redraw();
  // The wick and at least one arrow per mark.
  ASSERT_GE(Lines.size(), 5) << Lines.join(QLatin1Char(' ')).toStdString();
  for (const QString& L : Lines) {
    const QStringList Ends = L.split(QLatin1Char('-'));
    EXPECT_TRUE(Ends[0].startsWith(QStringLiteral("150,")) && Ends[1].startsWith(QStringLiteral("150,")))
        << L.toStdString();
  }
}
