// Renko bricks from closes: which bricks a set of closes gives, where
// they are drawn, the ranges they span, rounding of part bricks, and box
// sizes that would count without end.
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Bottom axis 20 pixels per unit (brick k from 20k - 10 to 20k + 10).
TRenkoSeries* AddCloses(TPixelChart& C, const std::vector<double>& Rows, double BoxSize)
{
  C.BottomAxis()->SetMinMax(C.R.Left / 20.0, C.R.Right / 20.0);
  auto* S = Add<TRenkoSeries>(C);
  for (double Row : Rows)
    S->Add(C.Y(int(Row)));
  S->SetBoxSize(BoxSize);
  return S;
}

} // namespace

TEST(RenkoSeries, BricksOfTheCloses)
{
  // Rows: a close at row 100 is the value Y(100); a brick is 10 rows.
  const struct {
    const char* Name;
    std::vector<double> Rows;
    QStringList Bricks;
    double MaxX;
  } Cases[] = {
      {"10 to 13: three rising bricks",
       {100, 70},
       {"Rectangle(-10,90,10,100)", "Rectangle(10,80,30,90)", "Rectangle(30,70,50,80)"},
       2.5},
      {"10, 13, 10: the fall starts a box back",
       {100, 70, 100},
       {"Rectangle(-10,90,10,100)", "Rectangle(10,80,30,90)", "Rectangle(30,70,50,80)", "Rectangle(50,80,70,90)",
        "Rectangle(70,90,90,100)"},
       4.5},
      {"within half a brick: none", {100, 96, 104}, {}, -0.5},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TRenkoSeries* S = AddCloses(C, K.Rows, 10);
    C.Redraw();
    EXPECT_EQ(DrawnRectangles(C), K.Bricks);
    EXPECT_DOUBLE_EQ(S->MaxXValue(), K.MaxX);
  }
}

TEST(RenkoSeries, RangesAndColours)
{
  TPixelChart C;
  TRenkoSeries* S = AddCloses(C, {100, 70}, 10);
  EXPECT_DOUBLE_EQ(S->MinYValue(), C.Y(100));
  EXPECT_DOUBLE_EQ(S->MaxYValue(), C.Y(70));
  EXPECT_DOUBLE_EQ(S->MinXValue(), -0.5);
  S->CalcFirstLastVisibleIndex();
  EXPECT_EQ(S->FirstValueIndex(), 0);
  EXPECT_EQ(S->LastValueIndex(), 2);
  // No bricks: the closes' own range.
  TPixelChart D;
  TRenkoSeries* T = AddCloses(D, {100, 97, 104}, 10);
  EXPECT_DOUBLE_EQ(T->MinYValue(), D.Y(104));
  EXPECT_DOUBLE_EQ(T->MaxYValue(), D.Y(97));
  EXPECT_EQ(S->CountLegendItems(), 2);
  EXPECT_EQ(S->LegendString(0, ltsPlain), QStringLiteral("Up"));
  EXPECT_EQ(S->LegendItemColor(0), clWhite);
  EXPECT_EQ(S->LegendString(1, ltsPlain), QStringLiteral("Down"));
  EXPECT_EQ(S->LegendItemColor(1), clBlack);
}

TEST(RenkoSeries, PartBricksRoundHalfToEven)
{
  const struct {
    double From, To;
    int32_t Bricks;
  } Cases[] = {{10, 11.5, 2}, {10, 12.5, 2}, {10, 13.5, 4}, {10, 10.5, 0}, {10, 10.6, 1}, {13, 10.5, 2}};
  TPixelChart C;
  auto* S = Add<TRenkoSeries>(C);
  for (const auto& K : Cases)
    EXPECT_EQ(S->CalcNumBricks(K.From, K.To), K.Bricks) << K.From << " to " << K.To;
}

TEST(RenkoSeries, BoxSizesThatCannotBeCounted)
{
  const struct {
    const char* Name;
    double BoxSize;
    int32_t MaxBricks;
  } Cases[] = {
      {"zero", 0, 0},
      {"negative", -1, 0},
      {"tiny against the range", 1e-12, TRenkoSeries::MaxBricks},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TRenkoSeries* S = AddCloses(C, {100, 20, 150, 30}, K.BoxSize);
    EXPECT_LE(S->CalcBricks(false), K.MaxBricks);
    C.Redraw();
    // Every brick counted is drawn.
    EXPECT_EQ(DrawnRectangles(C).size(), S->CalcBricks(false));
  }
}

TEST(RenkoSeries, MoreBricksThanPixelsAreAllDrawn)
{
  // Closes 0, 500, 1 with box 1: 500 rising bricks, then from 499 down to
  // 1 another 498 falling ones, far more than the plot has columns.
  TPixelChart C;
  auto* S = Add<TRenkoSeries>(C);
  S->AddArray({0, 500, 1});
  C.Redraw();
  const QStringList Bricks = DrawnRectangles(C);
  ASSERT_LT(C.R.Right - C.R.Left, 998);
  ASSERT_EQ(Bricks.size(), 998);
  // The last brick stands at the right end of the plot, the first at its
  // left end.
  const auto Edges = [](const QString& Brick) {
    const QStringList N = Brick.section(u'(', 1).chopped(1).split(u',');
    return std::pair{N[0].toInt(), N[2].toInt()};
  };
  EXPECT_EQ(std::min(Edges(Bricks.first()).first, Edges(Bricks.first()).second), S->CalcXPosValue(-0.5));
  EXPECT_EQ(std::max(Edges(Bricks.last()).first, Edges(Bricks.last()).second), S->CalcXPosValue(997.5));
}

namespace {
// Logs each cube's depths and each brick's brush colour.
struct TRenkoBrickCanvas : TRecordingCanvas {
  using TRecordingCanvas::Cube;
  void Cube(int32_t, int32_t, int32_t, int32_t, int32_t Z0, int32_t Z1, bool, int32_t = 0) override
  {
    Log << QStringLiteral("Cube(%1,%2) %3").arg(Z0).arg(Z1).arg(Brush()->Color());
  }
  void RectangleWithZ(const TRect&, int32_t Z) override
  {
    Log << QStringLiteral("RectangleWithZ(%1) %2").arg(Z).arg(Brush()->Color());
  }
};
} // namespace

// In a 3D chart the bricks are cubes from the series' front to its back
// depth, or with Draw3D off flat rectangles at its middle depth; rising
// bricks take the up-swing colour, falling ones the down-swing colour.
TEST(RenkoSeries, BricksIn3DAndTheirColours)
{
  for (const bool Draw3D : {true, false}) {
    SCOPED_TRACE(Draw3D);
    TPixelChart C(std::make_unique<TRenkoBrickCanvas>());
    C.SetView3D(true);
    TRenkoSeries* S = AddCloses(C, {100, 70, 100}, 10);
    S->SetUpSwing(clYellow);
    S->SetDownSwing(clNavy);
    S->SetDraw3D(Draw3D);
    C.Canvas->Log.clear();
    C.Draw();
    const QString Shape = Draw3D ? QStringLiteral("Cube(%1,%2)").arg(S->StartZ).arg(S->EndZ)
                                 : QStringLiteral("RectangleWithZ(%1)").arg(S->MiddleZ);
    const QString Up = Shape + QStringLiteral(" %1").arg(clYellow), Down = Shape + QStringLiteral(" %1").arg(clNavy);
    EXPECT_EQ(C.Canvas->Calls(Draw3D ? QStringLiteral("Cube(") : QStringLiteral("RectangleWithZ(")),
              (QStringList{Up, Up, Up, Down, Down}));
  }
}

// Sample closes lie in [n + 2, 2 (n + 2)) for n samples; the gallery
// shows 5 of them, a new series offers 8.
TEST(RenkoSeries, SampleCloses)
{
  TPixelChart C;
  auto* S = Add<TRenkoSeries>(C);
  EXPECT_EQ(S->NumSampleValues(), 8);
  S->AddSampleValues(12);
  ASSERT_EQ(S->Count(), 12);
  for (int32_t I = 0; I < 12; ++I) {
    EXPECT_GE(S->YValue(I), 14) << I;
    EXPECT_LT(S->YValue(I), 28) << I;
  }
  S->Clear();
  S->PrepareForGallery();
  EXPECT_EQ(S->Count(), 5);
}
