// The circular gauge and its hands: angles of the scale for several total
// and rotation angles, range clamping, hand tips and tails, the ticks of
// full and partial dials, and the embedded gauges.
#include "chart/gauges/CircularGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ZuzShape.h"
#include "chart/io/ChartFile.h"
#include "chart/series/CircledSeries.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// A value the user sets comes back from a chart file as set, also where it
// equals the declared default of the property's class but not what the
// dial's constructor gives it.
TEST(CircularGauge, SettingsSurviveAChartFile)
{
  const struct {
    const char* Name;
    std::function<void(TCircularGauge*)> Set;
    std::function<void(TCircularGauge*)> Check;
  } Rows[] = {
      {"centre cap without gradient, shadow or hidden pen, square, small",
       [](TCircularGauge* G) {
         G->CenterCap()->Gradient()->SetVisible(false);
         G->CenterCap()->Shadow()->SetVisible(false);
         G->CenterCap()->Pen()->Show();
         G->CenterCap()->SetStyle(psRectangle);
         G->CenterCap()->SetSize(4);
       },
       [](TCircularGauge* G) {
         EXPECT_FALSE(G->CenterCap()->Gradient()->Visible());
         EXPECT_FALSE(G->CenterCap()->Shadow()->Visible());
         EXPECT_TRUE(G->CenterCap()->Pen()->Visible());
         EXPECT_EQ(G->CenterCap()->Style(), psRectangle);
         EXPECT_EQ(G->CenterCap()->HorizSize(), 4);
         EXPECT_EQ(G->CenterCap()->VertSize(), 4);
         EXPECT_EQ(G->CenterCap()->GaugeStyle(), gpCenter);
       }},
      {"end point square and black",
       [](TCircularGauge* G) {
         G->EndPoint()->SetStyle(psRectangle);
         G->EndPoint()->SetColor(clBlack);
       },
       [](TCircularGauge* G) {
         EXPECT_EQ(G->EndPoint()->Style(), psRectangle);
         EXPECT_EQ(G->EndPoint()->Color(), clBlack);
       }},
      {"hand with the class's own tail, colour and no shadow",
       [](TCircularGauge* G) {
         G->Hand()->SetDistance(30);
         G->Hand()->SetColor(clBlack);
         G->Hand()->SetTransparency(0);
         G->Hand()->Shadow()->SetVisible(false);
         G->Hand()->Gradient()->SetVisible(false);
         G->Hand()->Pen()->Show();
         G->Hand()->SetOffset(60);
       },
       [](TCircularGauge* G) {
         ASSERT_EQ(G->Hands()->Count(), 1);
         EXPECT_EQ(G->Hand()->Distance(), 30);
         EXPECT_EQ(G->Hand()->Color(), clBlack);
         EXPECT_EQ(G->Hand()->Transparency(), 0);
         EXPECT_FALSE(G->Hand()->Shadow()->Visible());
         EXPECT_FALSE(G->Hand()->Gradient()->Visible());
         EXPECT_TRUE(G->Hand()->Pen()->Visible());
         EXPECT_EQ(G->GetHandOffset(), 60);
       }},
      {"three hands at their own values",
       [](TCircularGauge* G) {
         G->Hands()->Add(20);
         G->Hands()->Add(40)->Format()->SetStyle(psTriangle);
       },
       [](TCircularGauge* G) {
         ASSERT_EQ(G->Hands()->Count(), 3);
         EXPECT_EQ(G->Hands()->Get(1)->Value(), 20);
         EXPECT_EQ(G->Hands()->Get(2)->Value(), 40);
         EXPECT_EQ(G->Hands()->Get(2)->Format()->Style(), psTriangle);
       }},
      {"frame of the base width with a plain outer ring, half shown",
       [](TCircularGauge* G) {
         G->GetFrame()->SetWidth(10);
         G->GetFrame()->OuterBrush()->Gradient()->SetStartColor(clBlack);
         G->GetFrame()->MiddleBrush()->Gradient()->SetMidColor(clBlack);
         G->SetDisplayTotalAngle(180);
         G->SetDisplayRotationAngle(90);
       },
       [](TCircularGauge* G) {
         EXPECT_EQ(G->GetFrame()->Width(), 10);
         EXPECT_EQ(G->GetFrame()->OuterBrush()->Gradient()->StartColor(), clBlack);
         EXPECT_EQ(G->GetFrame()->MiddleBrush()->Gradient()->MidColor(), clBlack);
         EXPECT_EQ(G->GetDisplayTotalAngle(), 180);
         EXPECT_EQ(G->GetDisplayRotationAngle(), 90);
       }},
      {"rectangular face, outlined ranges",
       [](TCircularGauge* G) {
         G->Face()->SetShapeStyle(fosRectangle);
         G->GreenLine()->Pen()->Show();
         G->RedLine()->Pen()->Show();
       },
       [](TCircularGauge* G) {
         EXPECT_EQ(G->Face()->ShapeStyle(), fosRectangle);
         EXPECT_TRUE(G->GreenLine()->Pen()->Visible());
         EXPECT_TRUE(G->RedLine()->Pen()->Visible());
       }},
      {"the dial's own settings switched off",
       [](TCircularGauge* G) {
         G->SetMinorDist(0);
         G->SetCircled(false);
         G->SetLabelsInside(false);
         G->SetRotateLabels(false);
         G->SetTotalAngle(0);
         G->SetRotAngle(-45);
         G->SetFillToSemicircle(false);
         G->SetAutoPositionLinearGauge(false);
         G->SetAutoPositionNumericGauge(false);
         G->SetAutoValueLinearGauge(false);
         G->SetAutoValueNumericGauge(false);
       },
       [](TCircularGauge* G) {
         EXPECT_EQ(G->MinorTickDistance(), 0);
         EXPECT_FALSE(G->Circled());
         EXPECT_FALSE(G->LabelsInside());
         EXPECT_FALSE(G->RotateLabels());
         EXPECT_EQ(G->TotalAngle(), 0);
         EXPECT_EQ(G->RotationAngle(), -45);
         EXPECT_FALSE(G->FillToSemiCircle());
         EXPECT_FALSE(G->AutoPositionLinearGauge());
         EXPECT_FALSE(G->AutoPositionNumericGauge());
         EXPECT_FALSE(G->AutoValueLinearGauge());
         EXPECT_FALSE(G->AutoValueNumericGauge());
       }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TBytesStream File;
    {
      TImageTChart Source;
      auto* G = new TCircularGauge(&Source);
      G->SetParentChart(&Source);
      R.Set(G);
      SaveChartToStream(&Source, File);
    }
    File.SetPosition(0);
    TImageTChart Read;
    LoadChartFromStream(&Read, File);
    ASSERT_EQ(Read.SeriesCount(), 1);
    auto* G = dynamic_cast<TCircularGauge*>(Read.GetSeries(0));
    ASSERT_NE(G, nullptr);
    R.Check(G);
  }
}

// Assign copies the dial's own settings, the hands and the embedded
// gauges, and leaves FillToSemiCircle alone.
TEST(CircularGauge, AssignCopiesTheDial)
{
  TPixelChart C;
  auto* S = Add<TCircularGauge>(C);
  S->CenterCap()->SetSize(7);
  S->EndPoint()->SetColor(0x00FF00);
  S->SetCircled(false);
  S->Hands()->Add(30);
  S->Hand()->SetOffset(55);
  S->SetLabelsInside(false);
  S->SetRotateLabels(false);
  S->SetRotAngle(20);
  S->SetTotalAngle(200);
  S->SetAutoPositionLinearGauge(false);
  S->SetAutoPositionNumericGauge(false);
  S->SetAutoValueLinearGauge(false);
  S->SetAutoValueNumericGauge(false);
  S->SetFillToSemicircle(false);
  S->GetNumericGauge()->ValueMarker()->Shape()->Font()->SetSize(20);
  S->SetMaximum(250);

  auto* D = Add<TCircularGauge>(C);
  D->GetLinearGauge();
  const int32_t SeriesBefore = C.SeriesCount();
  D->Assign(S);
  EXPECT_EQ(D->CenterCap()->HorizSize(), 7);
  EXPECT_EQ(D->EndPoint()->Color(), TColor(0x00FF00));
  EXPECT_FALSE(D->Circled());
  ASSERT_EQ(D->Hands()->Count(), 2);
  EXPECT_EQ(D->Hands()->Get(1)->Value(), 30);
  EXPECT_EQ(D->GetHandOffset(), 55);
  EXPECT_FALSE(D->LabelsInside());
  EXPECT_FALSE(D->RotateLabels());
  EXPECT_EQ(D->RotationAngle(), 20);
  EXPECT_EQ(D->TotalAngle(), 200);
  EXPECT_FALSE(D->AutoPositionLinearGauge());
  EXPECT_FALSE(D->AutoPositionNumericGauge());
  EXPECT_FALSE(D->AutoValueLinearGauge());
  EXPECT_FALSE(D->AutoValueNumericGauge());
  EXPECT_TRUE(D->FillToSemiCircle()) << "copied by no operation";
  EXPECT_EQ(D->Maximum(), 250) << "the scale base's settings follow";
  ASSERT_NE(D->NumericGaugeIfAny(), nullptr) << "the source's numeric gauge is copied";
  EXPECT_EQ(D->NumericGaugeIfAny()->ValueMarker()->Shape()->Font()->Size(), 20);
  EXPECT_EQ(D->LinearGaugeIfAny(), nullptr) << "the source has no linear gauge: freed";
  EXPECT_EQ(C.SeriesCount(), SeriesBefore) << "one numeric gauge added, one linear gauge gone";
  EXPECT_TRUE(D->GetFrame()->Circled()) << "the frame is made round again";

  // A source that never made its hands still gives its one hand at 0.
  TCircularGauge Bare(nullptr);
  D->Assign(&Bare);
  EXPECT_EQ(D->Hands()->Count(), 1);
  EXPECT_EQ(D->GetHandOffset(), 80);
}
