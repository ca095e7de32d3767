// The classic gauge: angles and labels of its scale, clamping of the
// value, the needle drawn by XOR or by a repaint, hit-testing and the
// scales that have no extent or whose increment is too fine.
#include "chart/gauges/GaugeSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/gauges/tests/GaugeTestSupport.h"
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

// Every setting of the classic gauge comes back from a chart file of
// either kind: values away from what a new gauge starts with, and values
// equal to another class's start (a marker of the pointer's own 4 pixels,
// a turn of 0, no hand distance, black and white swapped). So does the
// chart as the user left it after the gauge had made it a panel meter:
// the gauge read back does not make it one again over the file's tick
// lengths, walls, 3D view and frame.
TEST(GaugeSeries, EverySettingComesBackFromAChartFile)
{
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text" : "binary");
    TImageTChart Read;
    GaugeReadBack(
        [](TImageTChart& Source) {
          auto* G = new TGaugeSeries(&Source);
          G->SetParentChart(&Source);
          G->Center()->SetHorizSize(4);
          G->Center()->SetVertSize(4);
          G->Center()->SetColor(clWhite);
          G->Center()->Gradient()->SetVisible(false);
          G->Center()->Brush()->SetStyle(bsClear);
          G->Center()->SetVisible(false);
          G->EndPoint()->SetHorizSize(4);
          G->EndPoint()->SetVertSize(4);
          G->EndPoint()->SetColor(clBlack);
          G->EndPoint()->SetVisible(true);
          G->EndPoint()->SetStyle(psRectangle);
          G->SetCircled(false);
          G->CircleGradient()->SetVisible(true);
          G->CircleGradient()->SetStartColor(clBlack);
          G->CirclePen()->SetColor(clWhite);
          G->CirclePen()->SetWidth(3);
          G->SetFullRepaint(true);
          G->SetMax(0);
          G->SetMin(-40);
          G->SetMinorDistance(5);
          G->SetDistance(0);
          G->SetStyle(hsTriangle);
          G->SetHandWidth(6);
          G->SetLabelsInside(false);
          G->Pen()->SetColor(clWhite);
          G->Pen()->SetWidth(2);
          G->SetRotationAngle(0);
          G->SetShowInLegend(true);
          G->SetShapeStyle(gsPolygon);
          G->SetAngle(360);
          G->SetValue(-12.5);
          G->Shadow()->SetVisible(true);
          G->Axis()->SetTickLength(5);
          G->Axis()->SetMinorTickLength(3);
          Source.Walls()->SetVisible(true);
          Source.SetView3D(true);
          Source.Frame()->SetVisible(true);
        },
        Read, Text);
    ASSERT_EQ(Read.SeriesCount(), 1);
    auto* G = dynamic_cast<TGaugeSeries*>(Read.GetSeries(0));
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->Center()->HorizSize(), 4);
    EXPECT_EQ(G->Center()->VertSize(), 4);
    EXPECT_EQ(G->Center()->Color(), clWhite);
    EXPECT_FALSE(G->Center()->Gradient()->Visible());
    EXPECT_EQ(G->Center()->Brush()->Style(), bsClear);
    EXPECT_FALSE(G->Center()->Visible());
    EXPECT_EQ(G->EndPoint()->HorizSize(), 4);
    EXPECT_EQ(G->EndPoint()->VertSize(), 4);
    EXPECT_EQ(G->EndPoint()->Color(), clBlack);
    EXPECT_TRUE(G->EndPoint()->Visible());
    EXPECT_EQ(G->EndPoint()->Style(), psRectangle);
    EXPECT_FALSE(G->Circled());
    EXPECT_TRUE(G->CircleGradient()->Visible());
    EXPECT_EQ(G->CircleGradient()->StartColor(), clBlack);
    EXPECT_EQ(G->CirclePen()->Color(), clWhite);
    EXPECT_EQ(G->CirclePen()->Width(), 3);
    EXPECT_TRUE(G->FullRepaint());
    EXPECT_EQ(G->Maximum(), 0);
    EXPECT_EQ(G->Minimum(), -40);
    EXPECT_EQ(G->MinorTickDistance(), 5);
    EXPECT_EQ(G->HandDistance(), 0);
    EXPECT_EQ(G->HandStyle(), hsTriangle);
    EXPECT_EQ(G->HandWidth(), 6);
    EXPECT_FALSE(G->LabelsInside());
    EXPECT_EQ(G->Pen()->Color(), clWhite);
    EXPECT_EQ(G->Pen()->Width(), 2);
    EXPECT_EQ(G->RotationAngle(), 0);
    EXPECT_TRUE(G->ShowInLegend());
    EXPECT_EQ(G->ShapeStyle(), gsPolygon);
    EXPECT_EQ(G->TotalAngle(), 360);
    EXPECT_EQ(G->Count(), 1);
    EXPECT_EQ(G->Value(), -12.5);
    EXPECT_TRUE(G->Shadow()->Visible());
    EXPECT_EQ(G->Axis()->TickLength(), 5);
    EXPECT_EQ(G->Axis()->MinorTickLength(), 3);
    EXPECT_TRUE(Read.Walls()->Visible());
    EXPECT_TRUE(Read.View3D());
    EXPECT_TRUE(Read.Frame()->Visible());
  }
  // A new gauge read back is a new gauge: the starts a chart file leaves
  // out are the constructor's, not the declared defaults of the bases.
  TImageTChart Read;
  GaugeReadBack(
      [](TImageTChart& Source) {
        auto* G = new TGaugeSeries(&Source);
        G->SetParentChart(&Source);
      },
      Read);
  auto* G = dynamic_cast<TGaugeSeries*>(Read.GetSeries(0));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Center()->HorizSize(), 8);
  EXPECT_EQ(G->Center()->Color(), clBlack);
  EXPECT_TRUE(G->Center()->Gradient()->Visible());
  EXPECT_TRUE(G->Center()->Visible());
  EXPECT_EQ(G->EndPoint()->HorizSize(), 3);
  EXPECT_EQ(G->EndPoint()->Color(), clWhite);
  EXPECT_FALSE(G->EndPoint()->Visible());
  EXPECT_TRUE(G->Circled());
  EXPECT_FALSE(G->ShowInLegend());
  EXPECT_FALSE(G->Shadow()->Visible());
  EXPECT_EQ(G->RotationAngle(), 135);
}

namespace {
// Records the angles of pie sectors and arcs, and the corners of ellipses.
class TAngleCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::Arc;
  using TRecordingCanvas::Pie;
  void Pie(const TRect&, double Start, double End) override { Rec("PieAngles", {Start, End}); }
  void Arc(int32_t, int32_t, int32_t, int32_t, float Start, float End) override { Rec("ArcAngles", {Start, End}); }
};
} // namespace

// The face is a sector from 180 - the angle of the maximum (a turn added
// when below 0) to 180 - the angle of the minimum, or a whole ellipse for
// the ellipse shape or a full turn, and nothing with a clear brush; the arc
// runs from 180 - the angle of the minimum to 180 - that of the maximum.
// With the defaults the minimum lies at 405 and the maximum at 495.
TEST(GaugeSeries, FaceAndArc)
{
  const struct {
    const char* Name;
    std::function<void(TGaugeSeries&)> Set;
    QStringList Face, Arc;
  } Cases[] = {
      {"sector", [](TGaugeSeries&) {}, {"PieAngles(45,-225)"}, {"ArcAngles(-225,-315)"}},
      {"polygon shape draws the sector too",
       [](TGaugeSeries& G) { G.SetShapeStyle(gsPolygon); },
       {"PieAngles(45,-225)"},
       {"ArcAngles(-225,-315)"}},
      {"ellipse shape",
       [](TGaugeSeries& G) { G.SetShapeStyle(gsEllipse); },
       {"EllipseWithZ()"},
       {"ArcAngles(-225,-315)"}},
      // 0 at 360 - 360 + 135 = 135, 100 at 495.
      {"a full turn", [](TGaugeSeries& G) { G.SetAngle(360); }, {"EllipseWithZ()"}, {"ArcAngles(45,-315)"}},
      {"a start that stays positive",
       [](TGaugeSeries& G) {
         G.SetRotationAngle(0);
         G.SetAngle(180);
       },
       // 0 at 180, 100 at 360.
       {"PieAngles(180,0)"},
       {"ArcAngles(0,-180)"}},
      {"clear brush: no face", [](TGaugeSeries& G) { G.Brush()->SetStyle(bsClear); }, {}, {"ArcAngles(-225,-315)"}},
      {"hidden axis line: no arc",
       [](TGaugeSeries& G) { G.Axis()->Axis()->SetVisible(false); },
       {"PieAngles(45,-225)"},
       {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Canvas = std::make_unique<TAngleCanvas>();
    TAngleCanvas* Rec = Canvas.get();
    TPixelChart C(std::move(Canvas));
    auto* G = Add<TGaugeSeries>(C);
    G->Center()->SetVisible(false);
    K.Set(*G);
    Rec->Log.clear();
    C.Draw();
    QStringList Face = Rec->Calls(QStringLiteral("PieAngles")) + Rec->Calls(QStringLiteral("EllipseWithZ"));
    EXPECT_EQ(Face, K.Face);
    EXPECT_EQ(Rec->Calls(QStringLiteral("ArcAngles")), K.Arc);
  }
}

// The needle straight up (value 50): its tip is pulled in from the face's
// edge by the end point's size, the hand distance and, with labels inside,
// a text height; its base stands half the centre circle's size above the
// centre. The end point sits half its size beyond the tip.
TEST(GaugeSeries, NeedleEnds)
{
  const struct {
    const char* Name;
    std::function<void(TGaugeSeries&)> Set;
    bool LabelsInside;
    int PullIn, BaseLift;
  } Cases[] = {
      // Centre 8 high, pen 1: 2 x 8 + 1 = 17, halved to 8.
      {"defaults without labels", [](TGaugeSeries&) {}, false, 3, 8},
      {"no hand distance", [](TGaugeSeries& G) { G.SetDistance(0); }, false, 0, 8},
      // 2 x 3 + 1.
      {"end point shown", [](TGaugeSeries& G) { G.EndPoint()->SetVisible(true); }, false, 3 + 7, 8},
      {"centre hidden", [](TGaugeSeries& G) { G.Center()->SetVisible(false); }, false, 3, 0},
      {"centre not a circle", [](TGaugeSeries& G) { G.Center()->SetStyle(psRectangle); }, false, 3, 0},
      // 2 x 8, no pen.
      {"centre without pen", [](TGaugeSeries& G) { G.Center()->Pen()->SetVisible(false); }, false, 3, 8},
      {"labels inside", [](TGaugeSeries&) {}, true, 3, 8},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->Axis()->SetLabels(K.LabelsInside);
    K.Set(*G);
    G->SetValue(50);
    C.Draw();
    int PullIn = K.PullIn;
    if (K.LabelsInside) {
      C.Canvas->AssignFont(G->Axis()->LabelsFont());
      PullIn += C.Canvas->TextHeight(QStringLiteral("W"));
    }
    const TPoint Centre(G->CircleXCenter(), G->CircleYCenter());
    TPoint Base, Tip;
    G->CalcLinePoints(Base, Tip);
    EXPECT_EQ(Tip, TPoint(Centre.X, Centre.Y - G->YRadius() + PullIn));
    EXPECT_EQ(Base, TPoint(Centre.X, Centre.Y - K.BaseLift));
  }
  // An end point 4 high without pen (8 pixels) stands 4 beyond the tip.
  TPixelChart C;
  auto* G = Add<TGaugeSeries>(C);
  G->Axis()->SetLabels(false);
  G->Center()->SetVisible(false);
  G->EndPoint()->SetVisible(true);
  G->EndPoint()->SetVertSize(4);
  G->EndPoint()->SetHorizSize(4);
  G->EndPoint()->Pen()->SetVisible(false);
  G->SetValue(50);
  C.Canvas->Log.clear();
  C.Draw();
  TPoint Base, Tip;
  G->CalcLinePoints(Base, Tip);
  const QStringList Ellipses = C.Canvas->Calls(QStringLiteral("Ellipse("));
  ASSERT_EQ(Ellipses.size(), 1);
  const QStringList A = Ellipses[0].section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(','));
  ASSERT_EQ(A.size(), 4);
  EXPECT_NEAR((A[0].toDouble() + A[2].toDouble()) / 2, Tip.X, 0.5);
  EXPECT_NEAR((A[1].toDouble() + A[3].toDouble()) / 2, Tip.Y - 4, 0.5);
}

// A triangle needle is 2 w across its base: w the hand width, else the
// centre's size when the centre shows, else 4.
TEST(GaugeSeries, TriangleNeedleWidth)
{
  const struct {
    const char* Name;
    int HandWidth;
    bool CentreShown;
    double Across;
  } Cases[] = {{"hand width", 6, true, 12}, {"centre size", 0, true, 16}, {"neither", 0, false, 8}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->SetStyle(hsTriangle);
    G->SetHandWidth(K.HandWidth);
    G->Center()->SetVisible(K.CentreShown);
    G->SetValue(50);
    C.Canvas->Log.clear();
    C.Draw();
    const QStringList Polygons = C.Canvas->Calls(QStringLiteral("Polygon("));
    ASSERT_FALSE(Polygons.isEmpty());
    const QStringList P = Polygons.back().section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(','));
    ASSERT_EQ(P.size(), 3);
    const double X0 = P[0].section(QLatin1Char(' '), 0, 0).toDouble(),
                 Y0 = P[0].section(QLatin1Char(' '), 1, 1).toDouble();
    const double X2 = P[2].section(QLatin1Char(' '), 0, 0).toDouble(),
                 Y2 = P[2].section(QLatin1Char(' '), 1, 1).toDouble();
    EXPECT_NEAR(std::hypot(X2 - X0, Y2 - Y0), K.Across, 1);
  }
}

// The gauge makes its chart a flat panel meter when it joins it or is
// switched on in a chart it has not made so yet; the gallery sample is
// small and repaints whole.
TEST(GaugeSeries, ChartMadeAPanelMeter)
{
  TImageTChart C;
  C.SetView3D(true);
  C.Walls()->SetVisible(true);
  C.Frame()->SetVisible(true);
  auto* G = new TGaugeSeries(&C);
  G->SetParentChart(&C);
  EXPECT_FALSE(C.View3D());
  EXPECT_FALSE(C.Walls()->Visible());
  EXPECT_FALSE(C.Frame()->Visible());
  EXPECT_EQ(G->Axis()->TickLength(), 14);
  EXPECT_EQ(G->Axis()->MinorTickLength(), 6);
  // Switched on in this chart the first time: made a meter again.
  G->Axis()->SetTickLength(5);
  G->SetActive(false);
  G->SetActive(true);
  EXPECT_EQ(G->Axis()->TickLength(), 14);
  // Already made by this gauge's switching on: left as the user set it.
  G->Axis()->SetTickLength(5);
  G->SetActive(false);
  G->SetActive(true);
  EXPECT_EQ(G->Axis()->TickLength(), 5);

  G->PrepareForGallery();
  EXPECT_EQ(G->Axis()->MinorTickCount(), 1);
  EXPECT_EQ(G->Axis()->TickLength(), 4);
  EXPECT_EQ(G->Axis()->MinorTickLength(), 2);
  EXPECT_EQ(G->HandDistance(), 3);
  EXPECT_EQ(G->Center()->HorizSize(), 2);
  EXPECT_EQ(G->Center()->VertSize(), 2);
  EXPECT_TRUE(G->FullRepaint());
  EXPECT_EQ(G->Pen()->Color(), TColor(0xFF0000));
  EXPECT_TRUE(G->Frame()->Visible());
  C.SetView3D(true);
  G->SetCircled(false);
  G->GalleryChanged3D(true);
  EXPECT_FALSE(C.View3D());
  EXPECT_TRUE(G->Circled());
  EXPECT_EQ(G->GetEditorClass(), QStringLiteral("TGaugeSeriesEditor"));
}

// Room around the face: half the axis line's width on every side, and a
// text height more for labels outside.
TEST(GaugeSeries, RoomAroundTheFace)
{
  const auto Radius = [](int AxisWidth, bool LabelsOutside, int* TextHeight) {
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->Axis()->Axis()->SetWidth(AxisWidth);
    G->Axis()->SetLabels(true);
    G->SetLabelsInside(!LabelsOutside);
    C.Draw();
    C.Canvas->AssignFont(G->Axis()->LabelsFont());
    *TextHeight = C.Canvas->TextHeight(QStringLiteral("W"));
    return G->YRadius();
  };
  int H = 0;
  const int Plain = Radius(1, false, &H);
  EXPECT_EQ(Radius(11, false, &H), Plain - 5);
  EXPECT_EQ(Radius(11, true, &H), Plain - 5 - H);
}

// A point added to the gauge (a data source, a chart file's data) becomes
// its value: the needle moves and the change event fires.
TEST(GaugeSeries, AnAddedPointBecomesTheValue)
{
  TPixelChart C;
  auto* G = Add<TGaugeSeries>(C);
  int Changes = 0;
  G->OnChange = [&](TObject*) { ++Changes; };
  G->Add(42);
  EXPECT_EQ(G->Value(), 42);
  EXPECT_EQ(Changes, 1);
}

// Where a label stands, one label (the value's) drawn at a time. Outside
// labels sit a text height beyond the face; inside ones at the tick's
// inner end, moved across by half their width times the cosine. Below the
// centre (180 < a < 360, a brought into 0..360 only for inside labels) a
// label moves up by the text height times the sine.
TEST(GaugeSeries, PlacesOfTheLabels)
{
  constexpr double Rad = 3.14159265358979323846 / 180;
  const struct {
    const char* Name;
    bool Inside;
    int Rotation;
    double Total, Value;
    double Angle; // degrees, as the needle's
    bool MovedUp;
  } Cases[] = {
      // The minimum lies at 360 - TotalAngle + RotationAngle.
      {"inside, upper left", true, 135, 90, 0, 405, false},
      {"inside, upper right", true, 225, 90, 100, 495, false},
      {"outside, upper left", false, 135, 90, 0, 405, false},
      {"inside, straight down", true, 270, 360, 75, 270, true},
      {"outside, straight down", false, 270, 360, 75, 270, true},
      // 585 is below the centre too, but outside labels keep it unreduced.
      {"outside, past a turn", false, 315, 90, 25, 585, false},
      {"inside, past a turn", true, 315, 90, 25, 585, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TGaugeSeries>(C);
    G->SetLabelsInside(K.Inside);
    G->SetRotationAngle(K.Rotation);
    G->SetAngle(K.Total);
    G->Axis()->SetIncrement(1000); // the minimum's label alone ...
    G->SetMin(K.Value);            // ... is the value's
    G->SetMax(K.Value + 1);
    ASSERT_FLOAT_EQ(G->AngleOfValue(static_cast<float>(K.Value)), static_cast<float>(K.Angle));
    C.Canvas->Log.clear();
    C.Draw();
    const QStringList Texts = C.Canvas->Calls(QStringLiteral("TextOut("));
    ASSERT_EQ(Texts.size(), 1);
    const QStringList A = Texts[0].section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(','));
    C.Canvas->AssignFont(G->Axis()->LabelsFont());
    const double H = C.Canvas->TextHeight(QStringLiteral("W"));
    const double W = C.Canvas->TextWidth(A[2]);
    const double T = K.Angle * Rad;
    const double Cx = G->CircleXCenter(), Cy = G->CircleYCenter();
    const double Grow = K.Inside ? -G->Axis()->TickLength() : H;
    double X = Cx - std::round((G->XRadius() + Grow) * std::cos(T));
    double Y = Cy - std::round((G->YRadius() + Grow) * std::sin(T));
    if (K.Inside)
      X += std::round(W * 0.5 * std::cos(T));
    if (K.MovedUp)
      Y += std::round(H * std::sin(T));
    EXPECT_EQ(A[0].toInt(), static_cast<int>(X));
    EXPECT_EQ(A[1].toInt(), static_cast<int>(Y));
  }
}

// The centre and end markers start black and white: the series colour
// (clDefault) a user gives them instead comes back from a chart file.
TEST(GaugeSeries, MarkersInTheSeriesColourComeBack)
{
  TImageTChart Read;
  GaugeReadBack(
      [](TImageTChart& Source) {
        auto* G = new TGaugeSeries(&Source);
        G->SetParentChart(&Source);
        G->Center()->SetColor(clDefault);
        G->EndPoint()->SetColor(clDefault);
      },
      Read);
  auto* G = dynamic_cast<TGaugeSeries*>(Read.GetSeries(0));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Center()->Color(), clDefault);
  EXPECT_EQ(G->EndPoint()->Color(), clDefault);
}
