// The circular gauge and its hands: angles of the scale for several total
// and rotation angles, range clamping, hand tips and tails, the ticks of
// full and partial dials, and the embedded gauges.
#include "chart/gauges/CircularGauge.h"

#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The screen direction of a scale angle: 0 left, 90 up, 180 right.
TPoint Direction(double Theta, const TPoint& Center, double R)
{
  return TCircularGauge::CalcPoint(Theta * std::numbers::pi / 180, Center, R, R);
}

} // namespace

TEST(CircularGauge, ScaleAngles)
{
  const struct {
    const char* Name;
    double Total, Rotation, Value, Angle;
  } Cases[] = {
      {"300: the minimum 60 below the left horizontal", 300, 0, 0, -60},
      {"300: the middle straight up", 300, 0, 50, 90},
      {"300: the maximum at 5 o'clock", 300, 0, 100, 240},
      {"360: starting at the bottom", 360, 0, 0, -90},
      {"360: a quarter at the left", 360, 0, 25, 0},
      {"a rotation turns the scale clockwise", 300, 30, 50, 120},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->SetTotalAngle(K.Total);
    G->SetRotAngle(K.Rotation);
    C.Draw();
    EXPECT_DOUBLE_EQ(G->ValueToAngle(K.Value - G->Minimum()), K.Angle);
    EXPECT_DOUBLE_EQ(G->CalcValue(K.Value), K.Angle + 90);
  }
  const TPoint O{100, 100};
  EXPECT_EQ(Direction(0, O, 10), TPoint(90, 100)) << "left";
  EXPECT_EQ(Direction(90, O, 10), TPoint(100, 90)) << "up";
  EXPECT_EQ(Direction(180, O, 10), TPoint(110, 100)) << "right";
}

TEST(CircularGauge, TotalAngleAndMinimum)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  G->SetTotalAngle(400);
  EXPECT_EQ(G->TotalAngle(), 360);
  G->SetTotalAngle(-10);
  EXPECT_EQ(G->TotalAngle(), 0);
  G->SetValue(20);
  int Changes = 0;
  G->OnChange = [&](TObject*) { ++Changes; };
  G->SetMinimum(50);
  EXPECT_EQ(G->Value(), 50) << "raising the minimum lifts the value";
  EXPECT_EQ(Changes, 1);
}

TEST(CircularGauge, RangesClampedToTheScale)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  G->RedLine()->SetStartValue(90);
  G->RedLine()->SetEndValue(120);
  G->GreenLine()->SetStartValue(60);
  G->GreenLine()->SetEndValue(40);
  C.Canvas->Log.clear();
  C.Draw();
  EXPECT_EQ(G->RedLine()->EndValue(), 100) << "kept after drawing";
  EXPECT_EQ(G->RedLine()->StartValue(), 90);
  // 90..100 spans 30 degrees: 30 outer and 30 inner points; the reversed
  // green range draws nothing.
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("PolygonFloat(")), QStringList{QStringLiteral("PolygonFloat(60)")});
}

TEST(CircularGauge, HandTipsAndTails)
{
  const struct {
    const char* Name;
    double Value;
    int Offset, Distance;
    TSeriesPointerStyle Style;
    size_t Points;
  } Cases[] = {
      {"needle straight up", 50, 80, 25, psRectangle, 5},
      {"needle at the minimum", 0, 80, 25, psRectangle, 5},
      {"triangle", 50, 60, 30, psTriangle, 3},
      {"offset 0: the tip is the centre", 70, 0, 25, psTriangle, 3},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    TGaugeHand* H = G->Hand();
    H->SetOffset(K.Offset);
    H->SetDistance(K.Distance);
    H->SetStyle(K.Style);
    G->SetValue(K.Value);
    C.Draw();
    const double Theta = G->ValueToAngle(K.Value);
    const TPoint Tip = G->CappedPoint(Theta, K.Offset);
    const std::vector<TPoint> P = H->Outline(Theta, G->Center(), Tip, G->CalcDistance(K.Distance), 0, 0);
    ASSERT_EQ(P.size(), K.Points);
    const TPoint Expected = K.Offset < 1 ? G->Center() : Direction(Theta, G->Center(), G->CalcDistance(K.Offset));
    EXPECT_NEAR(P[K.Points == 5 ? 3 : 2].X, Expected.X, 1);
    EXPECT_NEAR(P[K.Points == 5 ? 3 : 2].Y, Expected.Y, 1);
    // The tail's root lies Distance percent behind the centre; the two
    // root corners straddle it by the half width.
    const TPoint Root{(P[0].X + P[1].X) / 2, (P[0].Y + P[1].Y) / 2};
    const double Tail = std::hypot(Root.X - G->Center().X, Root.Y - G->Center().Y);
    EXPECT_NEAR(Tail, G->CalcDistance(K.Distance), 1.5);
    EXPECT_NEAR(std::hypot(P[0].X - P[1].X, P[0].Y - P[1].Y), 2 * H->HorizSize(), 1.5);
    if (K.Offset < 1) {
      EXPECT_GT(Root.Y, G->Center().Y) << "with no hand the tail hangs below the centre";
      EXPECT_EQ(Root.X, G->Center().X);
    }
  }
}

TEST(CircularGauge, NewDialDefaults)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  TGaugeHand* H = G->Hand();
  EXPECT_EQ(G->Hands()->Count(), 1);
  EXPECT_EQ(H->Color(), TColor(0x0000FF));
  EXPECT_EQ(H->Transparency(), 70);
  EXPECT_TRUE(H->Shadow()->Visible());
  EXPECT_EQ(H->Offset(), 80);
  EXPECT_EQ(H->Distance(), 25);
  EXPECT_EQ(G->GreenLine()->EndValue(), 70);
  EXPECT_EQ(G->RedLine()->StartValue(), 80);
  EXPECT_EQ(G->MinorTickDistance(), 3);
  G->Hands()->Clear();
  EXPECT_EQ(G->Hand()->Value(), 0) << "reading Hand makes one again";
  EXPECT_EQ(G->Hands()->Count(), 1);
}

TEST(CircularGauge, TicksOfFullAndPartialDials)
{
  const struct {
    const char* Name;
    double Total, Min, Max, Increment;
    int Labels;
  } Cases[] = {
      {"300 degrees: both ends labelled", 300, 0, 100, 10, 11},
      {"359 degrees: both ends labelled", 359, 0, 100, 10, 11},
      {"360: the maximum would cover the minimum", 360, 0, 100, 10, 10},
      {"maximum equal to minimum: no ticks", 300, 50, 50, 10, 0},
      {"an increment far below a pixel", 300, 0, 1e9, 1e-6, -1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->SetTotalAngle(K.Total);
    G->SetMinimum(K.Min);
    G->SetMaximum(K.Max);
    G->Axis()->SetIncrement(K.Increment);
    G->SetRotateLabels(false);
    C.Canvas->Log.clear();
    C.Draw();
    const auto Labels = C.Canvas->Calls(QStringLiteral("TextOut(")).size();
    if (K.Labels >= 0) {
      EXPECT_EQ(Labels, K.Labels);
    } else {
      EXPECT_GT(Labels, 10);
      EXPECT_LT(Labels, 2000) << "bounded by the arc's pixels";
    }
  }
}

TEST(CircularGauge, EmbeddedGauges)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  G->SetValue(33);
  TNumericGauge* N = G->GetNumericGauge();
  EXPECT_EQ(C.SeriesCount(), 2) << "an inactive numeric series of the chart";
  EXPECT_FALSE(N->Active());
  EXPECT_TRUE(N->Embedded());
  EXPECT_EQ(N->Markers()->Count(), 1) << "only the value figure";
  TLinearGauge* L = G->GetLinearGauge();
  EXPECT_FALSE(L->Horizontal());
  EXPECT_EQ(C.SeriesCount(), 3);
  N->SetActive(true);
  L->SetActive(true);
  C.Draw();
  EXPECT_EQ(N->Value(), 33) << "follows the dial";
  EXPECT_EQ(L->Value(), 33);
  EXPECT_EQ(N->OrigRect(), G->CalcNumericGaugeBounds());
  EXPECT_NEAR(G->OrigRect().Width(), G->OrigRect().Height(), 1) << "alone in the layout, made round";
  G->SetNumericGauge(nullptr);
  EXPECT_EQ(C.SeriesCount(), 2) << "nil frees it";
  delete L;
  EXPECT_EQ(G->LinearGaugeIfAny(), nullptr) << "a gauge freed elsewhere is forgotten";
  C.Draw();
}

TEST(CircularGauge, MarkSitsTwoMarkHeightsBelowTheCentre)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  G->SetValue(40);
  G->Marks()->SetVisible(true);
  C.Draw();
  const TSeriesMarkPosition* P = G->Marks()->Positions().Get(0);
  ASSERT_NE(P, nullptr);
  ASSERT_GT(P->Width, 0);
  ASSERT_GT(P->Height, 0);
  const TRect& R = G->OrigRect();
  EXPECT_EQ(P->LeftTop.X, (R.Left + R.Right) / 2 - P->Width / 2);
  EXPECT_EQ(P->LeftTop.Y, (R.Top + R.Bottom) / 2 + P->Height * 2);
}
