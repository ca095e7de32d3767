// The classic gauge: angles and labels of its scale, clamping of the
// value, the needle drawn by XOR or by a repaint, hit-testing and the
// scales that have no extent or whose increment is too fine.
#include "chart/gauges/GaugeSeries.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Forms.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A recording canvas that offers XOR drawing and a device canvas, as a
// window's canvas does.
class TXorCanvas : public TRecordingCanvas {
public:
  bool GetSupportsXORMode() override { return true; }
  TCanvas* GetHandle() override { return Device; }
  TCanvas* Device = nullptr;
};

QStringList ClassicLabels(const TPixelChart& C)
{
  QStringList L;
  for (const QString& Call : C.Canvas->Calls(QStringLiteral("TextOut(")))
    L << Call.section(QLatin1Char(','), 2).chopped(1);
  return L;
}

} // namespace

TEST(GaugeSeries, AnglesOfValues)
{
  TPixelChart C;
  auto* G = Add<TGaugeSeries>(C);
  const struct {
    double Min, Max, Total;
    int Rotation;
    double Value, Angle;
  } Cases[] = {
      {0, 100, 90, 135, 0, 405}, {0, 100, 90, 135, 50, 450}, {0, 100, 90, 135, 100, 495},
      {0, 100, 360, 0, 25, 90},  {50, 50, 90, 135, 70, 225},
  };
  for (const auto& K : Cases) {
    G->SetMin(K.Min);
    G->SetMax(K.Max);
    G->SetAngle(K.Total);
    G->SetRotationAngle(K.Rotation);
    EXPECT_FLOAT_EQ(G->AngleOfValue(static_cast<float>(K.Value)), static_cast<float>(K.Angle))
        << K.Min << ".." << K.Max << " value " << K.Value;
  }
}

TEST(GaugeSeries, LabelsOfTheScale)
{
  const struct {
    const char* Name;
    double Total, Min, Max, Increment;
    QStringList Labels;
  } Cases[] = {
      {"increment 0: every quarter", 90, 0, 100, 0, {"0", "25", "50", "75", "100"}},
      {"270 degrees draw the last label", 270, 0, 100, 25, {"0", "25", "50", "75", "100"}},
      {"360 leaves the maximum out", 360, 0, 100, 25, {"0", "25", "50", "75"}},
      {"maximum equal to minimum: none", 90, 50, 50, 10, {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->SetMin(K.Min);
    G->SetMax(K.Max);
    G->SetAngle(K.Total);
    G->Axis()->SetIncrement(K.Increment);
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_EQ(ClassicLabels(C), K.Labels);
  }
  // The chart's label event may change each text: sender the axis, no
  // series, the index counting the labels drawn so far.
  {
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    QStringList Calls;
    C.OnGetAxisLabel = [&](TChartAxis* Sender, TChartSeries* Series, int32_t Index, String& Text) {
      Calls << QStringLiteral("%1 %2 %3").arg(Sender == G->Axis()).arg(Series == nullptr).arg(Index);
      Text = QStringLiteral("L%1").arg(Index);
    };
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_EQ(ClassicLabels(C), QStringList({"L0", "L1", "L2", "L3", "L4"}));
    EXPECT_EQ(Calls, QStringList({"1 1 0", "1 1 1", "1 1 2", "1 1 3", "1 1 4"}));
  }
  TPixelChart C;
  auto* G = Add<TGaugeSeries>(C);
  G->SetMax(1e9);
  G->Axis()->SetIncrement(1e-6);
  C.Canvas->Log.clear();
  C.Draw();
  const auto N = ClassicLabels(C).size();
  EXPECT_GE(N, 2) << "the ends stay labelled";
  EXPECT_LT(N, 1000) << "an increment far below a pixel is bounded by the arc";
}

// Minor ticks: n per major interval, one more interval after the last
// whole one when the scale goes on, none past the maximum. Only the minor
// ticks are drawn here, so every line is one of them.
TEST(GaugeSeries, MinorTicksBetweenTheMajorOnes)
{
  const struct {
    double Increment;
    int Count, Lines;
  } Cases[] = {
      {25, 1, 4}, // 12.5, 37.5, 62.5, 87.5
      {30, 1, 3}, // 15, 45, 75; 90 + 15 lies past 100
      {30, 2, 7}, // 10, 20, 40, 50, 70, 80, 100
      {25, 0, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Increment << " / " << K.Count);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    TChartAxis* A = G->Axis();
    A->SetIncrement(K.Increment);
    A->SetMinorTickCount(K.Count);
    A->MinorTicks()->SetVisible(true);
    A->Ticks()->SetVisible(false);
    A->SetLabels(false);
    A->Axis()->SetVisible(false);
    G->Pen()->SetVisible(false);
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_EQ(C.Segments().size(), K.Lines);
  }
}

// An increment made for a long axis (a tenth over 0..100, as a display
// window's value axes have) would print the labels of the short arc over
// each other: neighbouring labels stand at least a label's width apart.
TEST(GaugeSeries, LabelsOfAFineIncrementDoNotOverlap)
{
  for (const double Increment : {0.1, 1.0, 0.0}) {
    SCOPED_TRACE(Increment);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->SetValueFormat(QStringLiteral("###0.00"));
    G->Axis()->SetIncrement(Increment);
    C.Canvas->Log.clear();
    C.Draw();
    const QStringList Calls = C.Canvas->Calls(QStringLiteral("TextOut("));
    ASSERT_GE(Calls.size(), 2);
    EXPECT_EQ(Calls.front().section(QLatin1Char(','), 2).chopped(1), QStringLiteral("0.00"));
    QPointF Last;
    for (int I = 0; I < Calls.size(); ++I) {
      const QString Args = Calls[I].section(QLatin1Char('('), 1);
      const QPointF At(Args.section(QLatin1Char(','), 0, 0).toDouble(),
                       Args.section(QLatin1Char(','), 1, 1).toDouble());
      const String Text = Args.section(QLatin1Char(','), 2).chopped(1);
      if (I > 0) {
        EXPECT_GE(std::hypot(At.x() - Last.x(), At.y() - Last.y()), 0.8 * C.Canvas->TextWidth(Text))
            << Text.toStdString();
      }
      Last = At;
    }
  }
}

// A value beyond the scale pegs the needle at the scale's end.
TEST(GaugeSeries, TheNeedleStopsAtTheEndsOfTheScale)
{
  const struct {
    double Value, Pegged;
  } Cases[] = {{250, 100}, {-40, 0}, {60, 60}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Value);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    C.Draw();
    G->SetValue(K.Pegged);
    C.Draw();
    TPoint WantBase, WantTip;
    G->CalcLinePoints(WantBase, WantTip);
    G->SetValue(K.Value);
    C.Draw();
    TPoint Base, Tip;
    G->CalcLinePoints(Base, Tip);
    EXPECT_EQ(Tip, WantTip);
    EXPECT_EQ(Base, WantBase);
  }
}

// A triangle needle pegged at the scale's end stands across its own line:
// its two base corners lie on either side of the line from base to tip,
// as far from it each.
TEST(GaugeSeries, APeggedTriangleNeedleStaysSymmetric)
{
  for (const double Value : {250.0, -40.0, 60.0}) {
    SCOPED_TRACE(Value);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->SetStyle(hsTriangle);
    G->SetHandWidth(10);
    G->SetValue(Value);
    C.Canvas->Log.clear();
    C.Draw();
    const QStringList Polygons = C.Canvas->Calls(QStringLiteral("Polygon("));
    ASSERT_FALSE(Polygons.isEmpty());
    const QStringList Points = Polygons.back().section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(','));
    ASSERT_EQ(Points.size(), 3);
    const auto At = [&](int I) {
      return QPointF(Points[I].section(QLatin1Char(' '), 0, 0).toDouble(),
                     Points[I].section(QLatin1Char(' '), 1, 1).toDouble());
    };
    const QPointF Left = At(0), Tip = At(1), Right = At(2);
    const QPointF Base = (Left + Right) / 2;
    const QPointF Along = Tip - Base, Across = Right - Left;
    const double Cos =
        QPointF::dotProduct(Along, Across) / (std::hypot(Along.x(), Along.y()) * std::hypot(Across.x(), Across.y()));
    EXPECT_NEAR(Cos, 0, 0.05) << "corners square to the needle";
    EXPECT_NEAR(std::hypot(Across.x(), Across.y()), 20, 1.5) << "10 pixels each side";
  }
}

// An emptied gauge gets its point back when its value is read, so that
// setting the value it reads changes nothing.
TEST(GaugeSeries, AnEmptiedGaugeGetsItsPointBackOnReading)
{
  const struct {
    const char* Name;
    std::function<void(TGaugeSeries&)> Act;
    double Value;
    int Changes;
  } Cases[] = {
      {"read", [](TGaugeSeries& G) { EXPECT_EQ(G.Value(), 0); }, 0, 0},
      {"set to 0, the value it reads", [](TGaugeSeries& G) { G.SetValue(0); }, 0, 0},
      {"set to 5", [](TGaugeSeries& G) { G.SetValue(5); }, 5, 1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->SetValue(30);
    G->Clear();
    ASSERT_EQ(G->Count(), 0);
    int Changes = 0;
    G->OnChange = [&](TObject*) { ++Changes; };
    K.Act(*G);
    EXPECT_EQ(G->Count(), 1);
    EXPECT_EQ(G->YValue(0), K.Value);
    EXPECT_EQ(Changes, K.Changes);
  }
}

// Assign brings the range and the repaint mode; AssignFormatting the
// look of face, needle and markers. Each field is set on the source to a
// value other than the copy's, so a field left out shows.
TEST(GaugeSeries, CopiesTheFieldsOfEachCopy)
{
  TPixelChart C;
  auto* Source = Add<TGaugeSeries>(C);
  Source->SetFullRepaint(true);
  Source->SetMax(400);
  Source->SetMin(-100);
  Source->SetAngle(270);
  Source->Center()->SetHorizSize(11);
  Source->CirclePen()->SetWidth(5);
  Source->SetDistance(9);
  Source->EndPoint()->SetVisible(true);
  Source->SetHandWidth(7);
  Source->SetLabelsInside(false);
  Source->SetMinorDistance(4);
  Source->SetStyle(hsTriangle);
  Source->SetShapeStyle(gsEllipse);

  auto* Whole = Add<TGaugeSeries>(C);
  Whole->Assign(Source);
  EXPECT_TRUE(Whole->FullRepaint());
  EXPECT_EQ(Whole->Maximum(), 400);
  EXPECT_EQ(Whole->Minimum(), -100);

  auto* Look = Add<TGaugeSeries>(C);
  Look->AssignFormatting(Source);
  EXPECT_EQ(Look->TotalAngle(), 270);
  EXPECT_EQ(Look->Center()->HorizSize(), 11);
  EXPECT_EQ(Look->CirclePen()->Width(), 5);
  EXPECT_EQ(Look->HandDistance(), 9);
  EXPECT_TRUE(Look->EndPoint()->Visible());
  EXPECT_EQ(Look->HandWidth(), 7);
  EXPECT_FALSE(Look->LabelsInside());
  EXPECT_EQ(Look->MinorTickDistance(), 4);
  EXPECT_EQ(Look->HandStyle(), hsTriangle);
  EXPECT_EQ(Look->ShapeStyle(), gsEllipse);
  EXPECT_EQ(Look->Maximum(), 100) << "the range is not part of the look";
  EXPECT_FALSE(Look->FullRepaint());
}

TEST(GaugeSeries, ValueClampingAndChange)
{
  TPixelChart C;
  auto* G = Add<TGaugeSeries>(C);
  int Changes = 0;
  G->OnChange = [&](TObject*) { ++Changes; };
  G->SetValue(120);
  G->SetValue(120);
  EXPECT_EQ(Changes, 1) << "the same value twice fires once";
  G->SetMax(80);
  EXPECT_EQ(G->Value(), 80);
  G->SetMin(90);
  EXPECT_EQ(G->Value(), 90);
  G->Clear();
  EXPECT_EQ(G->Value(), 0) << "a cleared gauge reads 0";
  G->SetValue(95);
  EXPECT_EQ(G->Count(), 1);
  G->SetMin(0);
  G->SetMax(100);
  for (int I = 0; I < 5; ++I) {
    G->AddSampleValues(7);
    EXPECT_EQ(G->Count(), 1);
    EXPECT_GE(G->Value(), G->Minimum());
    EXPECT_LE(G->Value(), G->Maximum());
  }
}

TEST(GaugeSeries, NeedleByXorOrRepaint)
{
  for (bool FullRepaint : {false, true}) {
    SCOPED_TRACE(FullRepaint ? "full repaint" : "xor");
    TForm Form(nullptr); // outlives the chart it holds
    auto Canvas = std::make_unique<TXorCanvas>();
    TXorCanvas* X = Canvas.get();
    TPixelChart C(std::move(Canvas));
    X->Device = C.ReferenceCanvas();
    C.SetParent(&Form);
    Form.Show();
    auto* G = Add<TGaugeSeries>(C);
    G->SetFullRepaint(FullRepaint);
    ASSERT_TRUE(C.Showing());
    G->SetValue(30);
    C.Draw();
    int Repaints = 0;
    C.OnInvalidate = [&] { ++Repaints; };
    X->Log.clear();
    G->SetValue(70);
    const auto Needles = X->Calls(QStringLiteral("Line(")).size() + X->Calls(QStringLiteral("LineTo(")).size();
    if (FullRepaint) {
      EXPECT_EQ(Needles, 0);
      EXPECT_GT(Repaints, 0);
    } else {
      EXPECT_EQ(Needles, 2) << X->Log.join(' ').toStdString();
      EXPECT_EQ(Repaints, 0);
    }
  }
}

TEST(GaugeSeries, ClickedOnTheNeedle)
{
  TPixelChart C;
  auto* G = Add<TGaugeSeries>(C);
  G->SetValue(50); // straight up
  C.Draw();
  TPoint Base, Tip;
  G->CalcLinePoints(Base, Tip);
  ASSERT_EQ(Base.X, Tip.X);
  const int Mid = (Base.Y + Tip.Y) / 2;
  const int W = G->Pen()->Width() + 1;
  EXPECT_EQ(G->Clicked(Base.X, Mid), 0);
  EXPECT_EQ(G->Clicked(Base.X + W, Mid), 0);
  EXPECT_EQ(G->Clicked(Base.X + W + 2, Mid), -1);
}
