// Joined bars: where each join starts and ends by bar style, joins across
// skipped points, no join to the previous drawing pass, the join pen's
// formatting.
#include "chart/series/special/BarJoinSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/tests/GoldenImage.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Bars 20 pixels wide at columns 50, 100, 150 up to rows 80, 40, 60
// (bounds 40 to 62, 90 to 112, 140 to 162).
template <class Kind = TBarJoinSeries>
Kind* AddJoinedBars(TPixelChart& C)
{
  auto* S = Add<Kind>(C);
  S->SetCustomBarWidth(20);
  S->SetMultiBar(mbNone);
  S->BarPen()->SetVisible(false);
  S->AddXY(50, C.Y(80));
  S->AddXY(100, C.Y(40));
  S->AddXY(150, C.Y(60));
  return S;
}

// The lines a join series draws beyond those of the same plain bars.
QStringList JoinLines(TBarStyle Style, const std::function<void(TBarJoinSeries*)>& Change = nullptr,
                      bool Inverted = false)
{
  TPixelChart Plain;
  Plain.BottomAxis()->SetInverted(Inverted);
  AddJoinedBars<TBarSeries>(Plain)->SetBarStyle(Style);
  const QStringList Bars = Plain.Redraw();
  TPixelChart C;
  C.BottomAxis()->SetInverted(Inverted);
  auto* S = AddJoinedBars(C);
  S->SetBarStyle(Style);
  if (Change)
    Change(S);
  QStringList Result = C.Redraw();
  for (const QString& L : Bars)
    Result.removeOne(L);
  return Result;
}

} // namespace

TEST(BarJoinSeries, JoinEndsPerBarStyle)
{
  const struct {
    TBarStyle Style;
    QStringList Joins;
  } Cases[] = {
      {bsRectangle, {"62,80-90,40", "112,40-140,60"}}, {bsRectGradient, {"62,80-90,40", "112,40-140,60"}},
      {bsCilinder, {"62,80-90,40", "112,40-140,60"}},  {bsPyramid, {"51,80-101,40", "101,40-151,60"}},
      {bsEllipse, {"51,80-101,40", "101,40-151,60"}},  {bsArrow, {"51,80-101,40", "101,40-151,60"}},
      {bsCone, {"51,80-101,40", "101,40-151,60"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    EXPECT_EQ(JoinLines(K.Style), K.Joins);
  }
}

// An inverted bottom axis puts the first bar at the right (bounds 240 to
// 262 up to row 80, 190 to 212 up to 40, 140 to 162 up to 60), and the
// bars are drawn last to first, left to right: each join still runs
// between the two bars' facing top corners, from the bar drawn now back
// to the one before, whatever the style.
TEST(BarJoinSeries, JoinsMeetFacingEdgesOnAnInvertedAxis)
{
  for (const TBarStyle Style : {bsRectangle, bsCone, bsPyramid}) {
    SCOPED_TRACE(int(Style));
    EXPECT_EQ(JoinLines(Style, nullptr, true), QStringList({"190,40-162,60", "240,80-212,40"}));
  }
}

TEST(BarJoinSeries, JoinsBridgeSkippedPointsAndStartAfresh)
{
  // A null point between: the join runs from the first bar to the third.
  EXPECT_EQ(JoinLines(bsRectangle, [](TBarJoinSeries* S) { S->SetNull(1); }), QStringList({"62,80-140,60"}));
  // A zero in a stack draws no bar: the join runs across it too.
  EXPECT_EQ(JoinLines(bsRectangle,
                      [](TBarJoinSeries* S) {
                        S->SetMultiBar(mbStacked);
                        S->SetYValue(1, 0);
                        // Its mark's callout is no join.
                        S->Marks()->SetVisible(false);
                      }),
            QStringList({"62,80-140,60"}));
  // One bar: no join.
  EXPECT_EQ(JoinLines(bsRectangle,
                      [](TBarJoinSeries* S) {
                        S->Delete(1);
                        S->Delete(1);
                      }),
            QStringList());
  // Every repaint starts without a join to the last bar of the one before.
  TPixelChart C;
  AddJoinedBars(C);
  const QStringList First = C.Redraw();
  EXPECT_EQ(C.Redraw(), First);
}

TEST(BarJoinSeries, JoinPenFormatting)
{
  TPixelChart C;
  auto* From = AddJoinedBars(C);
  EXPECT_TRUE(From->JoinPen()->Visible());
  EXPECT_EQ(From->JoinPen()->Color(), clBlack);
  EXPECT_EQ(From->JoinPen()->Width(), 1);
  From->JoinPen()->SetColor(clRed);
  From->JoinPen()->SetWidth(3);
  TBarJoinSeries To(nullptr);
  To.Assign(From);
  EXPECT_EQ(To.JoinPen()->Color(), clRed);
  EXPECT_EQ(To.JoinPen()->Width(), 3);
  // From a plain bar series the join pen stays.
  TBarSeries Plain(nullptr);
  To.Assign(&Plain);
  EXPECT_EQ(To.JoinPen()->Color(), clRed);
  EXPECT_EQ(To.GetEditorClass(), QStringLiteral("TBarJoinEditor"));
  EXPECT_EQ(To.NumSampleValues(), 3);
}

// On a 3D chart the join lies at the series' middle depth, not at its
// front where the bars' faces are.
TEST(BarJoinSeries, In3DTheJoinLiesAtTheMiddleDepth)
{
  TPixelChart C(std::make_unique<TLineDepthCanvas>());
  C.SetView3D(true);
  auto* S = AddJoinedBars(C);
  S->Marks()->SetVisible(false);
  C.Redraw();
  QStringList Joins;
  for (const QString& L : C.Canvas->Log)
    if (L.startsWith(QLatin1String("MoveTo3D(")) || L.startsWith(QLatin1String("LineTo3D(")))
      Joins << L;
  ASSERT_LT(S->StartZ, S->MiddleZ);
  const int32_t Z = S->MiddleZ;
  EXPECT_EQ(Joins,
            QStringList({QStringLiteral("MoveTo3D(62,80,%1)").arg(Z), QStringLiteral("LineTo3D(90,40,%1)").arg(Z),
                         QStringLiteral("MoveTo3D(112,40,%1)").arg(Z), QStringLiteral("LineTo3D(140,60,%1)").arg(Z)}));
}

// The gallery preview: the bar series' own preview, then two bars joined
// by a blue line of width 2.
TEST(BarJoinSeries, GalleryPreviewJoinsTwoBarsInBlue)
{
  TPixelChart C;
  auto* S = Add<TBarJoinSeries>(C);
  S->PrepareForGallery();
  EXPECT_EQ(S->Count(), 2);
  EXPECT_EQ(S->JoinPen()->Color(), clBlue);
  EXPECT_EQ(S->JoinPen()->Width(), 2);
  EXPECT_EQ(S->BarWidthPercent(), 85);
  EXPECT_EQ(S->BarStyle(), bsRectGradient);
}

// Seen from behind (an orthogonal view past 90 degrees) the bars are drawn
// last to first on a plain axis: the join runs from the bar drawn now, at
// its top right corner, back to the top left corner of the one drawn
// before, whatever the style (no middles here), at the middle depth.
TEST(BarJoinSeries, SeenFromBehindTheJoinRunsBackToTheBarBefore)
{
  for (const TBarStyle Style : {bsRectangle, bsCone, bsPyramid}) {
    SCOPED_TRACE(int(Style));
    TPixelChart C(std::make_unique<TLineDepthCanvas>());
    C.SetView3D(true);
    C.View3DOptions()->SetOrthogonal(true);
    C.View3DOptions()->SetOrthoAngle(135);
    auto* S = AddJoinedBars(C);
    S->SetBarStyle(Style);
    S->Marks()->SetVisible(false);
    C.Redraw();
    ASSERT_FALSE(S->DrawValuesForward());
    QStringList Joins;
    for (const QString& L : C.Canvas->Log)
      if (L.startsWith(QLatin1String("MoveTo3D(")) || L.startsWith(QLatin1String("LineTo3D(")))
        Joins << L;
    const int32_t Z = S->MiddleZ;
    EXPECT_EQ(Joins,
              QStringList({QStringLiteral("MoveTo3D(112,40,%1)").arg(Z), QStringLiteral("LineTo3D(140,60,%1)").arg(Z),
                           QStringLiteral("MoveTo3D(62,80,%1)").arg(Z), QStringLiteral("LineTo3D(90,40,%1)").arg(Z)}))
        << Joins.join(' ').toStdString();
  }
}

// What the user sees with the join pen hidden is the plain bar series'
// picture; shown, the join's own colour appears, and a monochrome canvas
// draws it black (no trace of its colour).
TEST(BarJoinSeries, HiddenJoinPenLeavesThePlainBarsPicture)
{
  constexpr TColor JoinRed = 0x0000FF;
  const auto Picture = [](bool Join, bool Visible, bool Mono) {
    TImageTChart C(300, 200);
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    TBarSeries* S = Join ? new TBarJoinSeries(&C) : new TBarSeries(&C);
    C.AddSeries(S);
    S->Marks()->SetVisible(false);
    S->SetSeriesColor(0x00C000);
    S->AddXY(0, 5);
    S->AddXY(1, 9);
    S->AddXY(2, 3);
    if (auto* J = dynamic_cast<TBarJoinSeries*>(S)) {
      J->JoinPen()->SetColor(JoinRed);
      J->JoinPen()->SetWidth(3);
      J->JoinPen()->SetVisible(Visible);
    }
    C.InternalCanvas()->SetMonochrome(Mono);
    C.Image.fill(Qt::white);
    C.Draw();
    return C.Image.copy();
  };
  const QImage Plain = Picture(false, true, false);
  EXPECT_EQ(Picture(true, false, false), Plain);
  EXPECT_GT(CountColor(Picture(true, true, false), JoinRed), 0);
  EXPECT_EQ(CountColor(Picture(true, true, true), JoinRed), 0);
}
