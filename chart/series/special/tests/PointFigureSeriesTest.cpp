// Point and figure columns of a fixed price set: which symbols stand in
// which column, the column of each source point, the legend, and a box
// too small for the plot drawing no more symbols than it has pixels.
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartLegend.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

namespace {

// Highs and lows (the opens and closes do not matter).
TPointFigureSeries* AddPrices(TPixelChart& C, const std::vector<std::pair<double, double>>& HighLow)
{
  auto* S = Add<TPointFigureSeries>(C);
  // Rising and falling symbols get different shapes so that the log tells them apart by drawing
  // call.
  S->UpSymbol()->SetStyle(psRectangle);
  S->DownSymbol()->SetStyle(psCircle);
  S->UpSymbol()->SetDraw3D(false);
  S->DownSymbol()->SetDraw3D(false);
  // No date is passed, so each bar is placed at its position in the list.
  for (const auto& [H, L] : HighLow)
    S->AddOHLC((H + L) / 2, H, L, (H + L) / 2);
  return S;
}

// "column:value" of each symbol of a kind (its drawing call), in order.
QStringList Symbols(const TPixelChart& C, const QString& Call)
{
  QStringList R;
  // Captures the four corner numbers of the call. They may be negative, since a symbol centred on
  // column 0 reaches left of pixel 0.
  const QRegularExpression E(QStringLiteral("^%1\\((-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)").arg(Call));
  for (const QString& S : C.Canvas->Log) {
    const auto M = E.match(S);
    // A rectangle starting at 0,0 is not counted as a symbol.
    if (!M.hasMatch() || S.startsWith(QStringLiteral("Rectangle(0,0,")))
      continue;
    // The midpoint of the corners is the symbol's centre. Its x pixel is used directly as the
    // column, and its y pixel is turned back into a price.
    const int X = (M.captured(1).toInt() + M.captured(3).toInt()) / 2;
    const int Y = (M.captured(2).toInt() + M.captured(4).toInt()) / 2;
    R << QStringLiteral("%1:%2").arg(X).arg(C.Y(Y));
  }
  return R;
}

const std::vector<std::pair<double, double>> Prices = {{100, 80}, {90, 60},  {80, 70}, {100, 80},
                                                       {120, 90}, {110, 80}, {90, 50}};

} // namespace

TEST(PointFigureSeries, ColumnsOfAFixedPriceSet)
{
  TPixelChart C;
  TPointFigureSeries* S = AddPrices(C, Prices);
  // A reversal needs 3 boxes of 10, or 30. The first column falls to 60; the high of 80 is only 20
  // above that, but 100 starts column 1 one box up at 70. It climbs to 120, and the low of 80 then
  // starts column 2 at 110, which falls to 50.
  S->SetBoxSize(10);
  S->SetReversalAmount(3);
  // The columns are worked out by drawing or CalcMaxColumns; until then the answer is -1, as for
  // an index past the last point.
  EXPECT_EQ(S->GetInversionColumn(0), -1);
  C.Redraw();
  EXPECT_EQ(Symbols(C, QStringLiteral("Ellipse")), (QStringList{"0:80", "0:90", "0:100", "0:60", "0:70", "2:80", "2:90",
                                                                "2:100", "2:110", "2:50", "2:60", "2:70"}));
  EXPECT_EQ(Symbols(C, QStringLiteral("Rectangle")), (QStringList{"1:70", "1:80", "1:90", "1:100", "1:110", "1:120"}));
  const int32_t Columns[] = {0, 0, 0, 1, 1, 2, 2};
  for (int32_t I = 0; I < 7; ++I)
    EXPECT_EQ(S->GetInversionColumn(I), Columns[I]) << I;
  EXPECT_EQ(S->GetInversionColumn(7), -1);
  // The horizontal range counts columns, not the seven source points.
  EXPECT_DOUBLE_EQ(S->MinXValue(), 0);
  EXPECT_DOUBLE_EQ(S->MaxXValue(), 2);
}

TEST(PointFigureSeries, EdgeCases)
{
  {
    SCOPED_TRACE("one point is one falling column from its low to its high");
    TPixelChart C;
    TPointFigureSeries* S = AddPrices(C, {{30, 10}});
    S->SetBoxSize(10);
    C.Redraw();
    EXPECT_EQ(Symbols(C, QStringLiteral("Ellipse")), (QStringList{"0:10", "0:20", "0:30"}));
    EXPECT_DOUBLE_EQ(S->MaxXValue(), 0);
  }
  {
    SCOPED_TRACE("a rise short of the reversal changes nothing");
    TPixelChart C;
    // The highest price, 105, is 25 above the low of 80, two and a half boxes. The reversal amount
    // is left at its default.
    TPointFigureSeries* S = AddPrices(C, {{100, 80}, {105, 85}, {100, 90}});
    S->SetBoxSize(10);
    // This call also assigns the points to their columns, so the next check needs no drawing.
    EXPECT_EQ(S->CalcMaxColumns(false), 1);
    EXPECT_EQ(S->GetInversionColumn(2), 0);
  }
  {
    SCOPED_TRACE("no points, no columns");
    TPixelChart C;
    TPointFigureSeries* S = AddPrices(C, {});
    EXPECT_EQ(S->CalcMaxColumns(false), 0);
    // The maximum is the number of columns minus one, hence -1 for none.
    EXPECT_DOUBLE_EQ(S->MaxXValue(), -1);
  }
  {
    SCOPED_TRACE("a box size of 0 or below keeps the old one");
    TPixelChart C;
    TPointFigureSeries* S = AddPrices(C, {});
    S->SetBoxSize(2.5);
    S->SetBoxSize(0);
    S->SetBoxSize(-1);
    EXPECT_DOUBLE_EQ(S->BoxSize(), 2.5);
  }
}

TEST(PointFigureSeries, ATinyBoxDrawsNoMoreSymbolsThanPixels)
{
  TPixelChart C;
  TPointFigureSeries* S = AddPrices(C, {{150, 50}});
  // A range of 100 in boxes of 1e-9 would mean 1e11 symbols, more than a 32-bit counter can hold,
  // so the drawing has to be limited by pixels.
  S->SetBoxSize(1e-9);
  C.Redraw();
  const QStringList Drawn = Symbols(C, QStringLiteral("Ellipse"));
  EXPECT_LE(Drawn.size(), 101); // rows 50 to 150
  EXPECT_GE(Drawn.size(), 2);
  // Thinning out must keep both ends of the column, the low first and the high last.
  EXPECT_EQ(Drawn.front(), QStringLiteral("0:50"));
  EXPECT_EQ(Drawn.back(), QStringLiteral("0:150"));
}

TEST(PointFigureSeries, TwoLegendItems)
{
  TPixelChart C;
  TPointFigureSeries* S = AddPrices(C, {{30, 10}});
  // The legend lists the two directions rather than the points, so both entries appear although
  // the single point makes only a falling column.
  EXPECT_EQ(S->CountLegendItems(), 2);
  EXPECT_EQ(S->LegendString(0, ltsPlain), QStringLiteral("Up"));
  EXPECT_EQ(S->LegendString(1, ltsPlain), QStringLiteral("Down"));
  EXPECT_EQ(S->LegendItemColor(0), clGreen);
  EXPECT_EQ(S->LegendItemColor(1), clRed);
}
