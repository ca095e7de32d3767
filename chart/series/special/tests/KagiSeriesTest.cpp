// Kagi lines from closes: the columns, the levels where the pen turns
// thick or thin and the buy and sell markers there, for the relative and
// the absolute reversal amount.
#include "chart/series/special/KagiSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesPointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Records the pen width with each line and the markers (triangles) drawn.
class TPenWidthCanvas : public TRecordingCanvas {
public:
  // The width goes into the log ahead of the line it belongs to, because Lines keeps the last
  // width it has read and attaches it to the next LineTo entry. Logged after the line, it would be
  // taken for the width of the following one.
  void LineTo(int32_t X, int32_t Y) override
  {
    Log << QStringLiteral("Width(%1)").arg(Pen()->Width());
    TRecordingCanvas::LineTo(X, Y);
  }
};

// "x0,y0-x1,y1/width" of each line, in prices (X in columns).
QStringList Lines(const TPixelChart& C)
{
  // From and Width carry over between log entries: a LineTo ends one line and starts the next at
  // the same place, so a run of lines needs a single MoveTo. A MoveTo at column 0 and price 100, a
  // width of 3 and a LineTo at price 110 give "0,100-0,110/3".
  QStringList R;
  QString From, Width;
  for (const QString& S : C.Canvas->Log) {
    const QString Args = S.mid(S.indexOf(QLatin1Char('(')) + 1).chopped(1);
    const QStringList P = Args.split(QLatin1Char(','));
    // Worked out on call, since a Width entry has one argument and no P[1]. The division by 20
    // undoes the axis scale set in AddCloses: pixel 20 is column 1.
    const auto Price = [&] { return QStringLiteral("%1,%2").arg(P[0].toInt() / 20).arg(C.Y(P[1].toInt())); };
    if (S.startsWith(QStringLiteral("MoveTo(")))
      From = Price();
    else if (S.startsWith(QStringLiteral("Width(")))
      Width = Args;
    else if (S.startsWith(QStringLiteral("LineTo("))) {
      R << From + QLatin1Char('-') + Price() + QLatin1Char('/') + Width;
      From = Price();
    }
  }
  return R;
}

TKagiSeries* AddCloses(TPixelChart& C, const std::vector<double>& Closes)
{
  // Fixes the scale at 20 pixels for a column, with column 0 at pixel 0, so that Lines can turn
  // pixels back into column numbers.
  C.BottomAxis()->SetMinMax(C.R.Left / 20.0, C.R.Right / 20.0);
  auto* S = Add<TKagiSeries>(C);
  for (double V : Closes)
    S->Add(V);
  S->BuySymbol()->SetDraw3D(false);
  S->SellSymbol()->SetDraw3D(false);
  return S;
}

} // namespace

TEST(KagiSeries, ColumnsLevelsAndSwitches)
{
  // The level is the price at which the previous column began, 100 in these cases. From 110 down
  // to 90 the second column crosses it and comes as two lines, 110 to 100 with width 3 and 100 to
  // 90 with width 1. A line such as "0,110-1,110/3" is the step across to the new column. With
  // 0.03 a fall from 110 to 108 is too small to reverse, a fall to 104 is enough.
  const struct {
    const char* Name;
    std::vector<double> Closes;
    bool Absolute;
    double Amount;
    QStringList Lines;
    int32_t Columns;
  } Cases[] = {
      {"a reversal above the level stays thick",
       {100, 110, 104},
       false,
       0.03,
       {"0,100-0,110/3", "0,110-1,110/3", "1,110-1,104/3"},
       2},
      {"a small move back changes nothing", {100, 110, 108}, false, 0.03, {"0,100-0,110/3"}, 1},
      {"the price keeps its direction", {100, 110, 120}, false, 0.03, {"0,100-0,110/3", "0,110-0,120/3"}, 1},
      {"falling below the level turns thin",
       {100, 110, 90},
       false,
       0.03,
       {"0,100-0,110/3", "0,110-1,110/3", "1,110-1,100/3", "1,100-1,90/1"},
       2},
      {"rising above the level turns thick",
       {100, 90, 120},
       false,
       0.03,
       {"0,100-0,90/1", "0,90-1,90/1", "1,90-1,100/1", "1,100-1,120/3"},
       2},
      {"absolute amount: 5 is not enough", {100, 110, 105}, true, 5, {"0,100-0,110/3"}, 1},
      {"absolute amount: more than 5 reverses",
       {100, 110, 104},
       true,
       5,
       {"0,100-0,110/3", "0,110-1,110/3", "1,110-1,104/3"},
       2},
      {"all closes equal: nothing", {100, 100, 100}, false, 0.03, {}, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C(std::make_unique<TPenWidthCanvas>());
    TKagiSeries* S = AddCloses(C, K.Closes);
    // False reads the amount as a fraction of the price, true as a price difference that has to be
    // exceeded: with an amount of 5, 105 after 110 stays in the column and 104 opens a new one.
    S->SetAbsoluteReversal(K.Absolute);
    S->SetReversalAmount(K.Amount);
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_EQ(Lines(C), K.Lines);
    EXPECT_EQ(S->CalcSegments(false), K.Columns);
    // Columns are numbered from 0, so the highest X is one less than their count, and -1 when
    // equal closes give no column.
    EXPECT_DOUBLE_EQ(S->MaxXValue(), K.Columns - 1);
  }
}

TEST(KagiSeries, BuyAndSellMarkersAtTheLevels)
{
  const struct {
    const char* Name;
    std::vector<double> Closes;
    bool Buy, Sell;
    int32_t Markers;
  } Cases[] = {
      {"thin to thick: buy", {100, 90, 120}, true, true, 1},
      {"thin to thick, buy hidden", {100, 90, 120}, false, true, 0},
      {"thick to thin: sell", {100, 110, 90}, true, true, 1},
      {"thick to thin, sell hidden", {100, 110, 90}, true, false, 0},
      {"no switch, no marker", {100, 110, 104}, true, true, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TKagiSeries* S = AddCloses(C, K.Closes);
    S->BuySymbol()->SetVisible(K.Buy);
    S->SellSymbol()->SetVisible(K.Sell);
    C.Redraw();
    EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")).size(), K.Markers);
  }
}

TEST(KagiSeries, DefaultsAndLegend)
{
  TPixelChart C;
  auto* S = Add<TKagiSeries>(C);
  EXPECT_DOUBLE_EQ(S->ReversalAmount(), 0.03);
  EXPECT_DOUBLE_EQ(S->BasePrice(), 0);
  S->Add(42);
  // Without points the base price is 0; the first close becomes the base.
  EXPECT_DOUBLE_EQ(S->BasePrice(), 42);
  EXPECT_EQ(S->CountLegendItems(), 2);
  EXPECT_EQ(S->LegendString(0, ltsPlain), QStringLiteral("Up"));
  EXPECT_EQ(S->LegendItemColor(0), S->UpSwing()->Color());
  EXPECT_EQ(S->LegendString(1, ltsPlain), QStringLiteral("Down"));
  EXPECT_EQ(S->LegendItemColor(1), clRed);
  EXPECT_EQ(S->UpSwing()->Width(), 3);
  EXPECT_EQ(S->BuySymbol()->Style(), psTriangle);
  EXPECT_EQ(S->SellSymbol()->Style(), psDownTriangle);
}

namespace {
// Logs each polygon's bounding-box centre with the brush colour.
struct TKagiMarkerCanvas : TRecordingCanvas {
  void Polygon(std::span<const TPoint> P) override
  {
    // Starts from the first corner, so the span must not be empty. The middle of the box is used
    // because the mean of a triangle's corners lies off centre: rows 0, 10 and 10 have a mean of
    // about 6 but a middle of 5.
    int32_t L = P[0].X, R = P[0].X, T = P[0].Y, B = P[0].Y;
    for (const TPoint& Q : P) {
      L = std::min(L, Q.X);
      R = std::max(R, Q.X);
      T = std::min(T, Q.Y);
      B = std::max(B, Q.Y);
    }
    Markers << QStringLiteral("%1,%2 %3").arg((L + R) / 2).arg((T + B) / 2).arg(Brush()->Color());
    TRecordingCanvas::Polygon(P);
  }
  QStringList Markers;
};
} // namespace

// The buy marker stands where a thin line turns thick, the sell marker
// where a thick one turns thin: on the new column at the level the
// previous column began, each in its own colour.
TEST(KagiSeries, MarkersStandAtTheLevelInTheirColours)
{
  const struct {
    const char* Name;
    std::vector<double> Closes;
    bool Buy;
  } Cases[] = {{"buy", {100, 90, 120}, true}, {"sell", {100, 110, 90}, false}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Owned = std::make_unique<TKagiMarkerCanvas>();
    TKagiMarkerCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    TKagiSeries* S = AddCloses(C, K.Closes);
    S->BuySymbol()->SetColor(clAqua);
    S->SellSymbol()->SetColor(clFuchsia);
    C.Redraw();
    // A list of one, so a second marker would fail too. Both price runs start at 100, which makes
    // that the level, and turn once, which puts the marker on column 1.
    EXPECT_EQ(Canvas->Markers, QStringList{QStringLiteral("%1,%2 %3")
                                               .arg(S->CalcXPosValue(1))
                                               .arg(S->CalcYPosValue(100))
                                               .arg(K.Buy ? clAqua : clFuchsia)});
  }
}
