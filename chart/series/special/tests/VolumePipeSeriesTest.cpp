// The volume pipe: pieces of equal area, the straight pipe whose pieces
// grow linearly, the stored-back cone percentage, null points that have
// no piece while marks and clicks find the others' own, the hidden
// vertical axis, and whole charts against golden pictures in 2D and 3D.
#include "chart/series/special/VolumePipeSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesMarks.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
double PipePieceArea(const TFourPoints& P)
{
  // Right edge P[0]..P[1], left edge P[2]..P[3]: a trapezium.
  return 0.5 * ((P[0].Y - P[1].Y) + (P[3].Y - P[2].Y)) * (P[0].X - P[3].X);
}
} // namespace

TEST(VolumePipeSeries, PiecesShareTheArea)
{
  TPixelChart C;
  auto* S = Add<TVolumePipeSeries>(C);
  S->Add(10);
  S->Add(10);
  C.Redraw();
  const TFourPoints* A = S->PieceOf(0);
  const TFourPoints* B = S->PieceOf(1);
  ASSERT_TRUE(A && B);
  const double Whole = PipePieceArea(*A) + PipePieceArea(*B);
  EXPECT_NEAR(PipePieceArea(*A), Whole / 2, Whole * 0.01);
  // The pipe narrows to the right, so the boundary lies left of the middle.
  const TFourPoints Outline = S->GetBoundingRectangle();
  EXPECT_LT((*A)[0].X, (Outline[0].X + Outline[1].X) / 2);
  EXPECT_EQ((*B)[0].X, Outline[1].X);
  EXPECT_FALSE(C.LeftAxis()->Visible());
  EXPECT_FALSE(S->UseAxis());
}

namespace {
// Logs, with each polygon, the brush colour and the canvas gradient's end
// colour it is filled with.
struct TPieceColourCanvas : TRecordingCanvas {
  void Polygon(std::span<const TPoint> P) override
  {
    Log << QStringLiteral("Fill(%1,%2)").arg(Brush()->Color()).arg(Gradient()->EndColor());
    TRecordingCanvas::Polygon(P);
  }
};
} // namespace

// Values 40, 25, 20, 10 and 5 in the 298 x 198 chart rectangle (1, 1) -
// (299, 199), cone 30 percent: the outline (3, 3), (297, 31), (297, 169),
// (3, 197) and each piece's trapezium as worked out with numpy from the
// boundary formula (its quadratic's smaller root, rounded half to even).
// Each piece is filled in its point's colour, the gradient ending in it.
TEST(VolumePipeSeries, PiecesOfFiveValues)
{
  TPixelChart C(std::make_unique<TPieceColourCanvas>());
  auto* S = Add<TVolumePipeSeries>(C);
  for (double V : {40.0, 25.0, 20.0, 10.0, 5.0})
    S->Add(V);
  S->SetValueColor(1, clRed);
  C.Redraw();
  ASSERT_EQ(C.ChartRect, (TRect{1, 1, 299, 199}));
  const TFourPoints O = S->GetBoundingRectangle();
  EXPECT_EQ(O, (TFourPoints{TPoint{3, 3}, TPoint{297, 31}, TPoint{297, 169}, TPoint{3, 197}}));
  const TFourPoints Pieces[] = {
      {TPoint{109, 187}, TPoint{109, 13}, TPoint{3, 3}, TPoint{3, 197}},
      {TPoint{182, 180}, TPoint{182, 20}, TPoint{109, 13}, TPoint{109, 187}},
      {TPoint{246, 174}, TPoint{246, 26}, TPoint{182, 20}, TPoint{182, 180}},
      {TPoint{280, 171}, TPoint{280, 29}, TPoint{246, 26}, TPoint{246, 174}},
      {TPoint{297, 169}, TPoint{297, 31}, TPoint{280, 29}, TPoint{280, 171}},
  };
  QStringList Fills;
  for (int32_t I = 0; I < 5; ++I) {
    SCOPED_TRACE(I);
    ASSERT_NE(S->PieceOf(I), nullptr);
    EXPECT_EQ(*S->PieceOf(I), Pieces[I]);
    Fills << QStringLiteral("Fill(%1,%1)").arg(S->GetValueColor(I));
  }
  EXPECT_EQ(Fills[1], QStringLiteral("Fill(%1,%1)").arg(clRed));
  const QStringList Log = C.Canvas->Log;
  QStringList Got;
  for (const QString& L : Log)
    if (L.startsWith(QStringLiteral("Fill(")))
      Got << L;
  EXPECT_EQ(Got, Fills);
}

TEST(VolumePipeSeries, StraightPipeGrowsLinearly)
{
  TPixelChart C;
  auto* S = Add<TVolumePipeSeries>(C);
  // A cone of 2 percent on a 200 pixel chart: both ends equally high.
  S->SetConePercent(2);
  for (double V : {1.0, 1.0, 2.0})
    S->Add(V);
  C.Redraw();
  const TFourPoints O = S->GetBoundingRectangle();
  ASSERT_EQ(O[3].Y - O[0].Y, O[2].Y - O[1].Y);
  const int32_t W = O[1].X - O[0].X;
  EXPECT_NEAR((*S->PieceOf(0))[0].X - O[0].X, W / 4, 1);
  EXPECT_NEAR((*S->PieceOf(1))[0].X - O[0].X, W / 2, 1);
  EXPECT_EQ((*S->PieceOf(2))[0].X, O[1].X);
}

TEST(VolumePipeSeries, ConePercentAndOutline)
{
  TPixelChart C;
  auto* S = Add<TVolumePipeSeries>(C);
  S->SetConePercent(0);
  TFourPoints O = S->GetBoundingRectangle();
  const TRect R = C.ChartRect;
  EXPECT_EQ(O[0], (TPoint{R.Left + 2, R.Top + 2}));
  EXPECT_EQ(O[1], (TPoint{R.Right - 2, R.Top}));
  EXPECT_EQ(O[2], (TPoint{R.Right - 2, R.Bottom}));
  EXPECT_EQ(O[3], (TPoint{R.Left + 2, R.Bottom - 2}));
  S->SetConePercent(200);
  S->LinesPen()->SetVisible(true);
  C.Redraw();
  EXPECT_EQ(S->ConePercent(), 100);
  // Empty: only the outline.
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon")).size(), 1);
}

TEST(VolumePipeSeries, NullPointsHaveNoPiece)
{
  TPixelChart C;
  auto* S = Add<TVolumePipeSeries>(C);
  S->Add(10);
  S->AddNull(0.0);
  S->Add(10);
  C.Redraw();
  EXPECT_EQ(S->PieceOf(1), nullptr);
  const TFourPoints* P = S->PieceOf(2);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ((*P)[3].X, (*S->PieceOf(0))[0].X);
  const TPoint Inside{((*P)[0].X + (*P)[3].X) / 2, ((*P)[0].Y + (*P)[1].Y) / 2};
  EXPECT_EQ(S->Clicked(Inside.X, Inside.Y), 2);
  const TFourPoints* F = S->PieceOf(0);
  EXPECT_EQ(S->Clicked(((*F)[0].X + (*F)[3].X) / 2, ((*F)[0].Y + (*F)[1].Y) / 2), 0);
  EXPECT_EQ(S->Clicked(C.ChartRect.Left, C.ChartRect.Top), -1);
}

// The pipe starts below the tallest mark text (its line count times the
// height of one line); the marks stand at the chart rectangle's top,
// centred over their own pieces.
TEST(VolumePipeSeries, MarksStandAboveTheirPieces)
{
  TPixelChart C;
  auto* S = Add<TVolumePipeSeries>(C);
  for (double V : {30.0, 10.0, 20.0})
    S->Add(V);
  int32_t Lines = 1;
  S->OnGetMarkText = [&Lines](TChartSeries*, int32_t ValueIndex, String& Text) {
    Text = QStringLiteral("m");
    if (ValueIndex == 2)
      for (int32_t I = 1; I < Lines; ++I)
        Text += ZuzTextLineBreak + QStringLiteral("m");
  };
  const auto Drop = [&] {
    C.Redraw();
    return S->GetBoundingRectangle()[0].Y - (C.ChartRect.Top + 2);
  };
  EXPECT_EQ(Drop(), 0);
  S->Marks()->SetVisible(true);
  const int32_t Line = Drop();
  EXPECT_GT(Line, 0);
  Lines = 3;
  EXPECT_EQ(Drop(), 3 * Line);
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const TFourPoints* P = S->PieceOf(I);
    const TSeriesMarkPosition* M = S->Marks()->Positions().Get(I);
    ASSERT_TRUE(P && M);
    EXPECT_EQ(M->LeftTop.Y, C.ChartRect.Top);
    EXPECT_EQ(M->LeftTop.X + M->Width / 2, ((*P)[0].X + (*P)[2].X) / 2);
  }
}

// In 3D each piece is a horizontal cone from its left to its right end,
// narrowing by the ratio of its end heights, and the depth shrinks with
// the pipe: half the depth's share of each piece's width comes off both
// the front and the back.
TEST(VolumePipeSeries, ConesNarrowInDepthAlongThePipe)
{
  TPixelChart C;
  C.SetView3D(true);
  auto* S = Add<TVolumePipeSeries>(C);
  for (double V : {30.0, 10.0, 20.0})
    S->Add(V);
  C.Redraw();
  const QStringList Cones = C.Canvas->Calls(QStringLiteral("Cone("));
  ASSERT_EQ(Cones.size(), 3);
  ASSERT_LT(S->StartZ, S->EndZ);
  const TFourPoints O = S->GetBoundingRectangle();
  const double W = O[1].X - O[0].X;
  int32_t Z0 = S->StartZ, Z1 = S->EndZ;
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const TFourPoints& P = *S->PieceOf(I);
    const int32_t Percent = int32_t(std::nearbyint(double(P[0].Y - P[1].Y) / (P[3].Y - P[2].Y) * 100));
    EXPECT_EQ(Cones[I], QStringLiteral("Cone(0,%1,%2,%3,%4,%5,%6,1,%7)")
                            .arg(P[2].X)
                            .arg(P[2].Y)
                            .arg(P[0].X)
                            .arg(P[3].Y)
                            .arg(Z0)
                            .arg(Z1)
                            .arg(Percent));
    const int32_t Shrink = int32_t(std::nearbyint((S->EndZ - S->StartZ) * (P[0].X - P[2].X) / W / 2));
    Z0 += Shrink;
    Z1 -= Shrink;
  }
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Polygon(")).isEmpty());
}

// The gallery's values: 1 to 1000, labelled in turn with the five sample
// names, in the series' colour.
TEST(VolumePipeSeries, SampleValues)
{
  TVolumePipeSeries S(nullptr);
  S.FillSampleValues(7);
  ASSERT_EQ(S.Count(), 7);
  const QStringList Names = {"Cars", "Phones", "Tables", "Monitors", "Lamps", "Cars", "Phones"};
  for (int32_t I = 0; I < 7; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(S.XLabel(I), Names[I]);
    EXPECT_GE(S.YValue(I), 1);
    EXPECT_LE(S.YValue(I), 1000);
    EXPECT_EQ(S.YValue(I), std::floor(S.YValue(I)));
    EXPECT_EQ(S.InternalColor(I), clDefault);
  }
}

TEST(VolumePipeSeries, Goldens)
{
  EnsureQtApplication();
  for (bool In3D : {false, true}) {
    CheckChartGoldens({In3D ? "volumepipe_3d" : "volumepipe_2d", In3D, 360, 240, [](TImageTChart& C) {
                         C.Legend()->SetVisible(false);
                         auto* S = Add<TVolumePipeSeries>(C);
                         for (double V : {40.0, 25.0, 20.0, 10.0, 5.0})
                           S->Add(V);
                         S->LinesPen()->SetVisible(true);
                       }});
  }
}
