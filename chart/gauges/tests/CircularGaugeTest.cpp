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
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/gauges/tests/GaugeTestSupport.h"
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
    TImageTChart Read;
    GaugeReadBack(
        [&R](TImageTChart& Source) {
          auto* G = new TCircularGauge(&Source);
          G->SetParentChart(&Source);
          R.Set(G);
        },
        Read);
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

// The embedded gauges are dressed to sit on the dial: on axes of their own,
// without the bands, frame, face and peak marker of a gauge standing alone.
TEST(CircularGauge, EmbeddedGaugesTakeTheDialLook)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  const int32_t AxesBefore = C.CustomAxes()->Count();
  TLinearGauge* L = G->GetLinearGauge();
  EXPECT_EQ(C.CustomAxes()->Count(), AxesBefore + 2) << "one horizontal and one vertical axis of the chart";
  ASSERT_NE(L->CustomHorizAxis(), nullptr);
  ASSERT_NE(L->CustomVertAxis(), nullptr);
  EXPECT_TRUE(L->CustomHorizAxis()->Horizontal());
  EXPECT_FALSE(L->CustomVertAxis()->Horizontal());
  EXPECT_EQ(L->HorizAxis(), aCustomHorizAxis);
  EXPECT_EQ(L->VertAxis(), aCustomVertAxis);
  EXPECT_TRUE(L->Embedded());
  TChartAxis* A = L->Axis();
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A, L->CustomVertAxis()) << "a vertical gauge's scale is its vertical axis";
  EXPECT_FALSE(A->Title()->Visible());
  EXPECT_EQ(A->LabelsFont()->Size(), 7);
  EXPECT_EQ(A->LabelsFont()->Color(), TColor(0x828282)) << "palette entry 16";
  EXPECT_FALSE(L->RedLine()->Visible());
  EXPECT_FALSE(L->GreenLine()->Visible());
  EXPECT_FALSE(L->GetFrame()->Visible());
  EXPECT_TRUE(L->Face()->Transparent());
  EXPECT_FALSE(L->MaxValueIndicator()->Visible());

  TNumericGauge* N = G->GetNumericGauge();
  EXPECT_EQ(C.CustomAxes()->Count(), AxesBefore + 4);
  EXPECT_EQ(N->HorizAxis(), aCustomHorizAxis);
  EXPECT_EQ(N->VertAxis(), aCustomVertAxis);
  ASSERT_EQ(N->Markers()->Count(), 1);
  EXPECT_EQ(N->ValueMarker()->Shape()->Font()->Size(), 12);

  // Placed by the dial: centred below its centre, the numeric read-out
  // W div 8 to each side from H / 2.75 to H / 2.15 below the centre, the
  // vertical linear gauge W div 10 to each side from H / 5 to H / 2.
  C.Draw();
  const TRect& R = G->NewRect();
  const int32_t Cx = (R.Left + R.Right) / 2, Cy = (R.Top + R.Bottom) / 2;
  const int32_t W = R.Width(), H = R.Height();
  EXPECT_EQ(G->CalcNumericGaugeBounds(), TRect(Cx - W / 8, Cy + static_cast<int32_t>(std::lround(H / 2.75)), Cx + W / 8,
                                               Cy + static_cast<int32_t>(std::lround(H / 2.15))));
  EXPECT_EQ(G->CalcLinearGaugeBounds(), TRect(Cx - W / 10, Cy + static_cast<int32_t>(std::lround(H / 5.0)), Cx + W / 10,
                                              Cy + static_cast<int32_t>(std::lround(H * 0.5))));
  L->SetHorizontal(true);
  EXPECT_EQ(G->CalcLinearGaugeBounds(), TRect(Cx - W / 7, Cy + static_cast<int32_t>(std::lround(H / 2.9)), Cx + W / 7,
                                              Cy + static_cast<int32_t>(std::lround(H / 2.15))));
  // Without automatic placing, the gauges keep bounds of their own.
  G->SetAutoPositionNumericGauge(false);
  G->SetAutoValueNumericGauge(false);
  N->CustomBounds = TRect(5, 6, 70, 40);
  G->SetValue(12);
  N->SetValue(3);
  C.Draw();
  EXPECT_EQ(N->CustomBounds, TRect(5, 6, 70, 40));
  EXPECT_EQ(N->Value(), 3);
}

// The face of a partly shown dial is an arc closed into a slice.
TEST(CircularGauge, PartialFaceIsAPath)
{
  const struct {
    const char* Name;
    int32_t Total, Rotation;
    bool Path;
  } Cases[] = {
      {"half disc", 180, 0, true},
      {"half disc turned", 180, 30, true},
      {"whole disc is the ellipse", 360, 30, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->Face()->SetVisible(true);
    G->SetDisplayTotalAngle(K.Total);
    G->SetDisplayRotationAngle(K.Rotation);
    C.Canvas->Log.clear();
    C.Draw();
    const TRect& R = G->NewRect();
    const QStringList Arcs = C.Canvas->Calls(QStringLiteral("Path.ArcTo("));
    if (K.Path) {
      EXPECT_EQ(Arcs, QStringList{QStringLiteral("Path.ArcTo(%1,%2,%3,%4,%5,%6)")
                                      .arg(R.Left)
                                      .arg(R.Top)
                                      .arg(R.Width())
                                      .arg(R.Height())
                                      .arg(K.Rotation + 135)
                                      .arg(K.Total)});
      EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Path.Close(")).size(), 1);
      EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Path.Draw(")).size(), 1);
    } else {
      EXPECT_TRUE(Arcs.isEmpty());
    }
    const QString FaceEllipse =
        QStringLiteral("Ellipse(%1,%2,%3,%4)").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom);
    EXPECT_EQ(C.Canvas->Log.contains(FaceEllipse), !K.Path);
  }
}

// Two round gauges in a chart wider than high lie side by side, each a
// circle in its slot.
TEST(CircularGauge, CircledGaugesLieSideBySide)
{
  TPixelChart C;
  ASSERT_GT(C.Width(), C.Height());
  auto* G = Add<TCircularGauge>(C);
  auto* H = Add<TCircularGauge>(C);
  C.Draw();
  const TRect& A = G->OrigRect();
  const TRect& B = H->OrigRect();
  EXPECT_NEAR(A.Width(), A.Height(), 1);
  EXPECT_NEAR(B.Width(), B.Height(), 1);
  EXPECT_LE(A.Right, B.Left) << "left of the other";
  EXPECT_EQ(A.Top, B.Top);
  EXPECT_GT(A.Width(), C.Width() / 3) << "each fills its half";
}

// A new dial: the scale from 0 at 7 o'clock to 100 at 5 o'clock, a label at
// every computed step turned along the dial inside the ticks, minor ticks
// as dots MinorTickDistance (3) pixels inside the rim.
TEST(CircularGauge, NewDialScale)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  C.Canvas->Log.clear();
  C.Draw();
  const TPoint O = G->Center();
  const int32_t Rim = G->XRadius() - (G->Axis()->Axis()->Width() / 2 + 1);
  // Labels: each turned by 90 − θ, θ running from −60 at 0 to 240 at 100.
  const QStringList Labels = C.Canvas->Calls(QStringLiteral("RotateLabel("));
  ASSERT_GE(Labels.size(), 3);
  const double Step = 300.0 / (Labels.size() - 1);
  for (int I = 0; I < Labels.size(); ++I) {
    const QStringList Args = Labels[I].section('(', 1).chopped(1).split(',');
    ASSERT_EQ(Args.size(), 3);
    EXPECT_NEAR(Args[2].toDouble(), 150 - I * Step, 1e-9) << Labels[I].toStdString();
    // Inside the ticks: nearer the centre than the tick's inner end.
    const double Dist = std::hypot(Args[0].toInt() - O.X, Args[1].toInt() - O.Y);
    EXPECT_LT(Dist, Rim - G->Ticks()->VertSize()) << Labels[I].toStdString();
  }
  // Minor ticks: dots of the minor ticks' size, centred 3 pixels inside
  // the rim.
  const QStringList Dots = C.Canvas->Calls(QStringLiteral("Ellipse("));
  int Minor = 0;
  for (const QString& D : Dots) {
    const QStringList Args = D.section('(', 1).chopped(1).split(',');
    const int L = Args[0].toInt(), T = Args[1].toInt(), R = Args[2].toInt(), B = Args[3].toInt();
    if (R - L != 2 || B - T != 2)
      continue;
    ++Minor;
    EXPECT_NEAR(std::hypot((L + R) / 2 - O.X, (T + B) / 2 - O.Y), Rim - 3, 1) << D.toStdString();
  }
  EXPECT_EQ(Minor, (Labels.size() - 1) * G->Axis()->MinorTickCount());
}

// The outline of a hand pointing straight up from (100, 100) to (100, 40),
// its tail root 20 pixels below the centre, half width 5: the needle is 10
// wide at the root and 6 wide 12 pixels before the tip; a triangle has the
// two root corners and the tip; a shift moves every point.
TEST(CircularGauge, HandOutline)
{
  const struct {
    const char* Name;
    TSeriesPointerStyle Style;
    int32_t Dx, Dy;
    std::vector<TPoint> Points;
  } Cases[] = {
      {"needle", psRectangle, 0, 0, {{95, 120}, {105, 120}, {103, 52}, {100, 40}, {97, 52}}},
      {"needle's shadow", psRectangle, 5, 4, {{100, 124}, {110, 124}, {108, 56}, {105, 44}, {102, 56}}},
      {"triangle", psTriangle, 0, 0, {{95, 120}, {105, 120}, {100, 40}}},
  };
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  TGaugeHand* H = G->Hand();
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    H->SetStyle(K.Style);
    EXPECT_EQ(H->Outline(90, TPoint(100, 100), TPoint(100, 40), 20, K.Dx, K.Dy), K.Points);
  }
  // The arrow is the canvas' arrow from the tail's root to the tip: head
  // at half the length, twice the half width wide, as long as the hand's
  // vertical size.
  H->SetStyle(psArrow);
  H->SetVertSize(9);
  const TPointArray Arrow =
      static_cast<TZuzCanvas*>(C.InternalCanvas())->GetArrowPoints(50, TPoint(100, 120), TPoint(100, 40), 10, 9);
  EXPECT_EQ(H->Outline(90, TPoint(100, 100), TPoint(100, 40), 20, 0, 0),
            std::vector<TPoint>(Arrow.begin(), Arrow.end()));
}

// A hidden hand is not drawn, but the end-point marker still stands at 95
// percent of the radius (less the tick length) in its direction.
TEST(CircularGauge, HiddenHandKeepsItsEndPoint)
{
  for (const bool Visible : {true, false}) {
    SCOPED_TRACE(Visible ? "visible hand" : "hidden hand");
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->Hand()->SetVisible(Visible);
    G->Hand()->Shadow()->SetVisible(false);
    G->SetValue(50); // straight up
    C.Canvas->Log.clear();
    C.Draw();
    const TPoint O = G->Center();
    const double R = std::min(G->XRadius(), G->YRadius()) - G->Ticks()->VertSize();
    const int32_t D = static_cast<int32_t>(std::lround(0.95 * R));
    const int32_t S = G->EndPoint()->HorizSize();
    const QString Marker =
        QStringLiteral("Ellipse(%1,%2,%3,%4)").arg(O.X - S).arg(O.Y - D - S).arg(O.X + S).arg(O.Y - D + S);
    EXPECT_TRUE(C.Canvas->Log.contains(Marker)) << Marker.toStdString();
    const QStringList Polygons = C.Canvas->Calls(QStringLiteral("Polygon("));
    const int32_t Tip = O.Y - static_cast<int32_t>(std::lround(0.8 * R));
    const QString TipText = QStringLiteral("%1 %2").arg(O.X).arg(Tip);
    EXPECT_EQ(std::count_if(Polygons.begin(), Polygons.end(), [&](const QString& P) { return P.contains(TipText); }),
              Visible ? 1 : 0);
  }
}

// The gallery's styles: "Light" clears the face, "Flat" also hides the
// frame, "Facts" clears the face and paints the inner ring with a radial
// orange gradient.
TEST(CircularGauge, GalleryStyles)
{
  TPixelChart C;
  auto* Probe = Add<TCircularGauge>(C);
  QStringList Captions;
  Probe->CreateSubGallery([&](const String& Caption) { Captions << Caption; });
  EXPECT_EQ(Captions, (QStringList{QStringLiteral("Normal"), QStringLiteral("Light"), QStringLiteral("Flat"),
                                   QStringLiteral("Facts")}));
  const struct {
    int32_t Index;
    bool FaceTransparent, FrameVisible, Facts;
  } Cases[] = {{0, false, true, false}, {1, true, true, false}, {2, true, false, false}, {3, true, true, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Index);
    auto* G = Add<TCircularGauge>(C);
    G->SetSubGallery(G, K.Index);
    EXPECT_EQ(G->Face()->Transparent(), K.FaceTransparent);
    EXPECT_EQ(G->GetFrame()->Visible(), K.FrameVisible);
    TZuzGradient* Inner = G->GetFrame()->InnerBrush()->Gradient();
    if (K.Facts) {
      EXPECT_EQ(Inner->StartColor(), TColor(0x0062C4));
      EXPECT_EQ(Inner->MidColor(), TColor(0xFFFFFF));
      EXPECT_EQ(Inner->EndColor(), TColor(0x006AD5));
      EXPECT_EQ(Inner->Balance(), 4);
      EXPECT_TRUE(Inner->Visible());
      EXPECT_EQ(Inner->Direction(), gdRadial);
    } else {
      EXPECT_EQ(Inner->StartColor(), TColor(0x404040)) << "the new dial's inner ring";
      EXPECT_EQ(Inner->EndColor(), TColor(0x808080));
    }
  }
}

// A palette colours every hand: pen entry 12, gradient end, middle and
// start entries 13, 14 and 15.
TEST(CircularGauge, PaletteColoursTheHands)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  G->Hands()->Add(10);
  TColorArray Colors(24);
  for (int32_t I = 0; I < 24; ++I)
    Colors[I] = TColor(0x010101 * I);
  G->SetGaugePalette(Colors);
  for (int32_t I = 0; I < G->Hands()->Count(); ++I) {
    SCOPED_TRACE(I);
    TGaugeHand* H = G->Hands()->Get(I)->Format();
    EXPECT_EQ(H->Pen()->Color(), TColor(0x0C0C0C));
    EXPECT_EQ(H->Gradient()->EndColor(), TColor(0x0D0D0D));
    EXPECT_EQ(H->Gradient()->MidColor(), TColor(0x0E0E0E));
    EXPECT_EQ(H->Gradient()->StartColor(), TColor(0x0F0F0F));
  }
}

// On a chart in 3D the dial and its switched-on embedded gauges each draw
// whole, in their turn: sharing a depth with the embedded gauges must not
// make the chart draw them point by point as one group.
TEST(CircularGauge, EmbeddedGaugesShowOnA3DChart)
{
  TImageTChart C;
  ASSERT_TRUE(C.View3D());
  auto* G = new TCircularGauge(&C);
  G->SetParentChart(&C);
  G->SetValue(25);
  TNumericGauge* N = G->GetNumericGauge();
  TLinearGauge* L = G->GetLinearGauge();
  N->SetActive(true);
  L->SetActive(true);
  C.Draw();
  EXPECT_GT(G->OrigRect().Width(), C.Width() / 3) << "the dial is drawn, alone in the layout";
  EXPECT_GT(N->OrigRect().Width(), 0);
  EXPECT_GT(L->OrigRect().Height(), 0);
  EXPECT_EQ(N->OrigRect(), G->CalcNumericGaugeBounds());
  EXPECT_EQ(L->OrigRect(), G->CalcLinearGaugeBounds());
  EXPECT_EQ(N->Value(), 25);
}

// A dial carrying its embedded gauges comes back from a chart file with
// them still embedded: they follow its value and take no slot of their
// own, so the dial keeps the whole area.
TEST(CircularGauge, EmbeddedGaugesSurviveAChartFile)
{
  TRect Dial;
  TImageTChart Read;
  GaugeReadBack(
      [&Dial](TImageTChart& Source) {
        auto* First = new TCircularGauge(&Source);
        First->SetParentChart(&Source);
        auto* G = new TCircularGauge(&Source);
        G->SetParentChart(&Source);
        G->GetNumericGauge()->SetActive(true);
        G->GetLinearGauge()->SetActive(true);
        First->SetActive(false);
        Source.Draw();
        Dial = G->OrigRect();
      },
      Read);
  ASSERT_EQ(Read.SeriesCount(), 4);
  auto* G = dynamic_cast<TCircularGauge*>(Read.GetSeries(1));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(dynamic_cast<TCircularGauge*>(Read.GetSeries(0))->NumericGaugeIfAny(), nullptr);
  TNumericGauge* N = G->NumericGaugeIfAny();
  TLinearGauge* L = G->LinearGaugeIfAny();
  ASSERT_NE(N, nullptr);
  ASSERT_NE(L, nullptr);
  EXPECT_TRUE(N->Embedded());
  EXPECT_TRUE(L->Embedded());
  EXPECT_TRUE(N->Active());
  G->SetValue(42);
  Read.Draw();
  EXPECT_EQ(G->OrigRect(), Dial) << "no slot taken by the embedded gauges";
  EXPECT_EQ(N->Value(), 42);
  EXPECT_EQ(L->Value(), 42);
  EXPECT_EQ(N->OrigRect(), G->CalcNumericGaugeBounds());
  delete N;
  EXPECT_EQ(G->NumericGaugeIfAny(), nullptr) << "still told when it goes";
}

// Where the label of the scale's middle (straight up) goes, for labels
// turned along the dial or upright, inside or outside the ticks: inside
// lies a quarter (turned) or half (upright) text height inside the ticks'
// inner end; outside, a text height (turned) or half of one (upright)
// beyond the rim; an upright label is lifted by half a text height.
TEST(CircularGauge, LabelPlaces)
{
  const struct {
    const char* Name;
    bool Rotate, Inside;
  } Cases[] = {
      {"turned, inside", true, true},
      {"turned, outside", true, false},
      {"upright, inside", false, true},
      {"upright, outside", false, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->SetRotateLabels(K.Rotate);
    G->SetLabelsInside(K.Inside);
    G->Axis()->SetIncrement(50);
    C.Canvas->Log.clear();
    C.Draw();
    C.Canvas->AssignFont(G->Axis()->LabelsFont());
    const int32_t Lh = C.Canvas->TextHeight(QStringLiteral("W"));
    ASSERT_GT(Lh, 0);
    const double Rim = G->YRadius() - (G->Axis()->Axis()->Width() / 2 + 1);
    const double Inner = Rim - G->Ticks()->VertSize();
    const TPoint O = G->Center();
    double R;
    if (K.Rotate)
      R = K.Inside ? Inner - Lh * 0.25 : Rim + Lh;
    else
      R = K.Inside ? Inner - Lh * 0.5 : Rim + Lh * 0.5;
    int32_t Y = O.Y - static_cast<int32_t>(std::lround(R));
    if (K.Rotate) {
      EXPECT_TRUE(C.Canvas->Log.contains(QStringLiteral("RotateLabel(%1,%2,0)").arg(O.X).arg(Y)));
    } else {
      Y -= Lh / 2;
      EXPECT_TRUE(C.Canvas->Log.contains(QStringLiteral("TextOut(%1,%2,50)").arg(O.X).arg(Y)));
    }
  }
}

// The centre cap's shading turns with the value: its gradient angle is
// the value's scale angle plus 180.
TEST(CircularGauge, CentreCapShadingTurnsWithTheValue)
{
  const struct {
    double Value;
    int32_t Angle;
  } Cases[] = {{0, 120}, {40, 240}, {50, 270}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Value);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->SetValue(K.Value);
    C.Draw();
    EXPECT_EQ(G->CenterCap()->Gradient()->Angle(), K.Angle);
  }
}

// The scale line, whole or in coloured pieces, lies under the ticks: each
// arc runs from the place of one end's value to the other's, also on a
// turned scale. Directions are compared as screen angles.
TEST(CircularGauge, ScaleLineLiesUnderTheTicks)
{
  const auto ScreenAngle = [](double Dx, double Dy) { return std::atan2(Dy, Dx) * 180 / std::numbers::pi; };
  // The screen angle of the scale angle θ: the direction (−cos θ, −sin θ).
  const auto Expected = [&](double Theta) {
    const double T = Theta * std::numbers::pi / 180;
    return ScreenAngle(-std::cos(T), -std::sin(T));
  };
  const auto Near = [](double A, double B) { return std::abs(std::remainder(A - B, 360.0)) < 1.5; };
  const struct {
    const char* Name;
    double Rotation, Start, End; // Start == End: no pieces, the whole line
  } Cases[] = {
      {"whole line", 0, 0, 0},
      {"whole line turned", 30, 0, 0},
      {"piece 0..50", 0, 0, 50},
      {"piece 20..90 turned", 30, 20, 90},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TCircularGauge>(C);
    G->SetRotAngle(K.Rotation);
    const bool Pieces = K.Start != K.End;
    if (Pieces)
      G->AxisRanges()->Add(K.Start, K.End, 0x0000FF);
    C.Canvas->Log.clear();
    C.Draw();
    const QStringList Arcs = C.Canvas->Calls(QStringLiteral("Arc("));
    ASSERT_EQ(Arcs.size(), 1);
    const QStringList A = Arcs[0].section('(', 1).chopped(1).split(',');
    ASSERT_EQ(A.size(), 8);
    const double Cx = (A[0].toDouble() + A[2].toDouble()) / 2, Cy = (A[1].toDouble() + A[3].toDouble()) / 2;
    const double From = ScreenAngle(A[4].toDouble() - Cx, A[5].toDouble() - Cy);
    const double To = ScreenAngle(A[6].toDouble() - Cx, A[7].toDouble() - Cy);
    // The arc runs counterclockwise on the screen: from the higher value
    // to the lower one.
    const double High = Pieces ? K.End : 100, Low = Pieces ? K.Start : 0;
    const double Start = K.Rotation - 60; // θ of the minimum
    EXPECT_TRUE(Near(From, Expected(Start + High * 3))) << From << " vs " << Expected(Start + High * 3);
    EXPECT_TRUE(Near(To, Expected(Start + Low * 3))) << To << " vs " << Expected(Start + Low * 3);
  }
}

// The scale's title sits centred on a line 0.4 of the radius left of the
// dial's centre, level with it.
TEST(CircularGauge, TitleLeftOfTheCentre)
{
  TPixelChart C;
  auto* G = Add<TCircularGauge>(C);
  G->Axis()->Title()->SetVisible(true);
  G->Axis()->Title()->SetCaption(QStringLiteral("knots"));
  C.Draw();
  const TRect& B = G->Axis()->Title()->ShapeBounds;
  ASSERT_GT(B.Width(), 0);
  const double Xr = G->XRadius() - (G->Axis()->Axis()->Width() / 2 + 1);
  const TRect& O = G->OrigRect();
  EXPECT_NEAR((B.Left + B.Right) / 2.0, (O.Left + O.Right) / 2 - 0.4 * Xr, 1.5);
  EXPECT_NEAR((B.Top + B.Bottom) / 2.0, (O.Top + O.Bottom) / 2, 1.5);
}
