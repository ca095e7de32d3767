// The knob gauge: its square layout and the mouse turning, driven by
// synthetic mouse events broadcast by the chart.
#include "chart/gauges/KnobGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/gauges/tests/GaugeTestSupport.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Controls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

struct TKnobChart : TPixelChart {
  TKnobGauge* Knob = Add<TKnobGauge>(*this);
  void Press(int32_t X, int32_t Y) { BroadcastMouseEvent(meDown, mbLeft, 0, X, Y); }
  void Move(int32_t X, int32_t Y) { BroadcastMouseEvent(meMove, mbLeft, 0, X, Y); }
  void Release(int32_t X, int32_t Y) { BroadcastMouseEvent(meUp, mbLeft, 0, X, Y); }
};

} // namespace

TEST(KnobGauge, SquareLayoutAndGrabArea)
{
  TKnobChart C;
  C.Knob->SetActiveCenter(true);
  C.Press(C.Knob->CenterPoint().X, C.Knob->CenterPoint().Y);
  EXPECT_FALSE(C.Knob->Grabbed()) << "nothing drawn yet: nothing to grab";
  C.Release(0, 0);
  C.Draw();
  const TRect R = C.Knob->OrigRect();
  EXPECT_NEAR(R.Width(), R.Height(), 1) << "a square";
  // Centred in its slot, which gives up 3 pixels at the right.
  EXPECT_NEAR((R.Left + R.Right) / 2, (C.ChartRect.Left + C.ChartRect.Right - 3) / 2, 1) << "centred across";
  EXPECT_EQ(C.Knob->InnerEllipse(), C.Knob->CalcRectangle());
  EXPECT_EQ(C.Knob->InnerEllipse().Width(), 2 * (R.Width() / 4));
}

TEST(KnobGauge, TurningWithTheMouse)
{
  struct TMove {
    int Dx, Dy; // from the centre
  };
  const struct {
    const char* Name;
    bool ActiveCenter;
    bool PressInside;
    double Start;
    std::vector<TMove> Moves;
    std::vector<double> Values;
  } Cases[] = {
      // The first move is compared with (-1, -1): up and right of the
      // centre it always turns clockwise, down and left anticlockwise.
      {"clockwise up to the maximum, one step beyond first",
       true,
       true,
       199,
       {{20, -20}, {25, -15}, {30, -10}},
       {201, 200, 200}},
      {"anticlockwise", true, true, 5, {{20, -20}, {15, -25}, {10, -30}}, {7, 5, 3}},
      {"at the minimum an anticlockwise step stays", true, true, 0, {{20, -20}, {15, -25}, {10, -30}}, {2, 0, 0}},
      {"below and left of the centre", true, true, 100, {{-20, 20}, {-25, 15}, {-30, 10}}, {98, 100, 102}},
      {"along one axis only: nothing", true, true, 100, {{20, -20}, {20, -10}, {25, -20}}, {102, 102, 102}},
      {"a press outside the centre grabs nothing", true, false, 100, {{20, -20}, {25, -15}}, {100, 100}},
      {"ActiveCenter off: nothing", false, true, 100, {{20, -20}, {25, -15}}, {100, 100}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TKnobChart C;
    C.Knob->SetMaximum(200);
    C.Knob->SetValue(K.Start);
    C.Knob->SetActiveCenter(K.ActiveCenter);
    C.Draw();
    const TPoint O = C.Knob->CenterPoint();
    Screen->SetCursor(crDefault);
    if (K.PressInside)
      C.Press(O.X + 2, O.Y + 2);
    else
      C.Press(C.Knob->OrigRect().Left + 1, C.Knob->OrigRect().Top + 1);
    EXPECT_EQ(Screen->Cursor(), K.ActiveCenter && K.PressInside ? crHandPoint : crDefault);
    for (size_t I = 0; I < K.Moves.size(); ++I) {
      C.Move(O.X + K.Moves[I].Dx, O.Y + K.Moves[I].Dy);
      EXPECT_NEAR(C.Knob->Value(), K.Values[I], 1e-9) << "move " << I;
    }
    C.Release(O.X, O.Y);
    EXPECT_FALSE(C.Knob->Grabbed());
    EXPECT_EQ(Screen->Cursor(), crDefault) << "the cursor comes back";
  }
}

TEST(KnobGauge, AssignCopiesTheKnobsOwnSettings)
{
  TKnobChart C;
  C.Knob->SetActiveCenter(true);
  C.Knob->SetAxisInside(true);
  C.Knob->HighLight()->SetMidColor(0x123456);
  C.Knob->HighLight()->SetVisible(false);
  auto* Copy = Add<TKnobGauge>(C);
  Copy->Assign(C.Knob);
  EXPECT_TRUE(Copy->ActiveCenter());
  EXPECT_TRUE(Copy->AxisInside());
  EXPECT_EQ(Copy->HighLight()->MidColor(), TColor(0x123456));
  EXPECT_FALSE(Copy->HighLight()->Visible());
}

// A second press on the knob while the hand cursor shows keeps the cursor
// remembered from before the first: the release brings that one back.
TEST(KnobGauge, ASecondPressKeepsTheCursorToRestore)
{
  TKnobChart C;
  C.Knob->SetActiveCenter(true);
  C.Draw();
  const TPoint O = C.Knob->CenterPoint();
  Screen->SetCursor(crCross);
  C.Press(O.X, O.Y);
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
  C.Press(O.X + 1, O.Y + 1);
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
  C.Release(O.X, O.Y);
  EXPECT_EQ(Screen->Cursor(), crCross);
  Screen->SetCursor(crDefault);
}

namespace {
// Keeps the points of every floating-point polygon drawn.
class TPolygonCanvas : public TRecordingCanvas {
public:
  void PolygonFloat(std::span<const TPointFloat> P) override
  {
    TRecordingCanvas::PolygonFloat(P);
    Polygons.emplace_back(P.begin(), P.end());
  }
  std::vector<std::vector<TPointFloat>> Polygons;
};

struct TOpenKnob : TKnobGauge {
  using TKnobGauge::DrawHighLight;
  using TKnobGauge::TKnobGauge;
};
} // namespace

// The highlight crescents on the rectangle (100, 50)-(160, 90): the outer
// arc degree by degree, then the inner arc back on the grown and moved
// ellipse (halves rounded to even: a move of 0.5 pixel is none). Expected
// points from an outside computation of the stated steps.
TEST(KnobGauge, HighLightCrescents)
{
  auto Canvas = std::make_unique<TPolygonCanvas>();
  TPolygonCanvas* Rec = Canvas.get();
  TPixelChart C(std::move(Canvas));
  auto* K = Add<TOpenKnob>(C);
  K->HighLight()->SetMidColor(0x123456);
  const struct {
    int32_t A, B;
    bool Shifted;
    size_t Count;
    TPointFloat First, LastOuter, FirstInner, Last;
  } Cases[] = {
      {90, 180, false, 142, {130, 50}, {100, 70}, {101.26152672f, 66.44949642f}, {123.67424463f, 51.50768448f}},
      {270, 360, true, 142, {130, 90}, {160, 70}, {158.73847328f, 73.55050358f}, {136.32575537f, 88.49231552f}},
      // Too narrow for an inner arc: the outer one alone.
      {0, 30, false, 31, {160, 70}, {155.98076211f, 60}, {0, 0}, {155.98076211f, 60}},
  };
  for (const auto& T : Cases) {
    SCOPED_TRACE(T.A);
    Rec->Polygons.clear();
    K->DrawHighLight(TRect(100, 50, 160, 90), T.A, T.B, T.Shifted);
    ASSERT_EQ(Rec->Polygons.size(), 1u);
    const std::vector<TPointFloat>& P = Rec->Polygons[0];
    ASSERT_EQ(P.size(), T.Count);
    const size_t Outer = static_cast<size_t>(T.B - T.A);
    const auto Near = [](TPointFloat Got, TPointFloat Want) {
      EXPECT_NEAR(Got.x, Want.x, 1e-3);
      EXPECT_NEAR(Got.y, Want.y, 1e-3);
    };
    Near(P.front(), T.First);
    Near(P[Outer], T.LastOuter);
    if (T.Count > Outer + 1)
      Near(P[Outer + 1], T.FirstInner);
    Near(P.back(), T.Last);
    EXPECT_EQ(Rec->GetGradient()->MidColor(), TColor(0x123456)) << "painted with the highlight gradient";
  }
  Rec->Polygons.clear();
  K->DrawHighLight(TRect(100, 50, 160, 90), 10, 5, false);
  EXPECT_TRUE(Rec->Polygons.empty()) << "no degrees: nothing drawn";
}

// A new knob: the short flat triangular hand, the palette's colours on the
// hand, centre and ranges (whose middle and end are then cleared), no
// frame or end point, and the highlight from the centre's colour through
// $FDF5E6, left to right.
TEST(KnobGauge, NewKnob)
{
  TKnobChart C;
  TKnobGauge* K = C.Knob;
  TGaugeHand* H = K->GetHand();
  EXPECT_EQ(H->Distance(), 0);
  EXPECT_EQ(H->Offset(), 100);
  EXPECT_EQ(H->Style(), psTriangle);
  EXPECT_EQ(H->Shadow()->Transparency(), 50);
  EXPECT_EQ(H->Shadow()->Size(), 1);
  EXPECT_FALSE(H->Gradient()->Visible());
  EXPECT_EQ(H->Pen()->Color(), TColor(0x488BAB));
  EXPECT_EQ(H->Color(), TColor(0x8ED5FF));
  EXPECT_EQ(K->CenterCap()->Color(), TColor(0x8A5C09));
  EXPECT_FALSE(K->CenterCap()->Gradient()->Visible());
  EXPECT_EQ(K->CenterCap()->Size(), 50);
  const struct {
    TGaugePointerRange* Range;
    TGradientDirection Direction;
    TColor Start;
  } Lines[] = {{K->GetGreenLine(), gdRightLeft, 0x1EC81E}, {K->GetRedLine(), gdLeftRight, 0x282864}};
  for (const auto& L : Lines) {
    EXPECT_EQ(L.Range->Gradient()->Direction(), L.Direction);
    EXPECT_EQ(L.Range->Gradient()->StartColor(), L.Start);
    EXPECT_EQ(L.Range->Gradient()->MidColor(), clNone);
    EXPECT_EQ(L.Range->Gradient()->EndColor(), clNone);
    EXPECT_EQ(L.Range->Pen()->Style(), psClear);
    EXPECT_FALSE(L.Range->Spiralled());
  }
  EXPECT_FALSE(K->GetFrame()->Visible());
  EXPECT_FALSE(K->EndPoint()->Visible());
  EXPECT_TRUE(K->HighLight()->Visible());
  EXPECT_EQ(K->HighLight()->StartColor(), TColor(0x8A5C09));
  EXPECT_EQ(K->HighLight()->EndColor(), TColor(0x8A5C09));
  EXPECT_EQ(K->HighLight()->MidColor(), TColor(0xFDF5E6));
  EXPECT_EQ(K->HighLight()->Direction(), gdLeftRight);
  EXPECT_FALSE(K->ShowInLegend());
  EXPECT_FALSE(K->ActiveCenter());
  EXPECT_FALSE(K->AxisInside());
  EXPECT_EQ(K->GetEditorClass(), QStringLiteral("TKnobGaugeEditor"));
}

// As drawn: the centre a quarter of the square each way, the hand a fifth
// across, the ranges as thick as the room the ticks take outside the face
// (1 + the minor tick length + the tick length, less 1), the same on the
// first drawing as on the next; labels in 12 points; the gallery sample's
// hand on the centre and grey labels.
TEST(KnobGauge, SizedAsDrawn)
{
  TKnobChart C;
  TKnobGauge* K = C.Knob;
  TChartAxis* A = K->Axis();
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->LabelsFont()->Size(), 12);
  ASSERT_TRUE(A->MinorTicks()->Visible());
  ASSERT_TRUE(A->Ticks()->Visible());
  K->Ticks()->SetVertSize(10);
  K->MinorTicks()->SetVertSize(3);
  const int32_t Gap = 1 + 3 + 10;
  for (int32_t Drawing = 1; Drawing <= 2; ++Drawing) {
    SCOPED_TRACE(Drawing);
    C.Draw();
    const TRect R = K->OrigRect();
    ASSERT_GT(R.Width(), 40);
    EXPECT_EQ(K->CenterCap()->HorizSize(), R.Width() / 4);
    EXPECT_EQ(K->CenterCap()->VertSize(), R.Height() / 4);
    EXPECT_EQ(K->GetHand()->HorizSize(), R.Width() / 5);
    EXPECT_EQ(K->GetGreenLine()->VertSize(), Gap - 1);
    EXPECT_EQ(K->GetRedLine()->VertSize(), Gap - 1);
  }

  K->GetHand()->SetDistance(30);
  K->PrepareForGallery();
  EXPECT_EQ(K->GetHand()->Distance(), 0);
  EXPECT_EQ(A->LabelsFont()->Color(), TColor(0x808080));
}

// The knob's centre is what a press grabs, with or without the gloss on
// it: a knob whose highlight is hidden still turns.
TEST(KnobGauge, TurnsWithoutItsHighLight)
{
  TKnobChart C;
  C.Knob->SetMaximum(200);
  C.Knob->SetValue(100);
  C.Knob->SetActiveCenter(true);
  C.Knob->HighLight()->SetVisible(false);
  C.Draw();
  EXPECT_EQ(C.Knob->InnerEllipse(), C.Knob->CalcRectangle());
  const TPoint O = C.Knob->CenterPoint();
  C.Press(O.X + 2, O.Y + 2);
  EXPECT_TRUE(C.Knob->Grabbed());
  C.Move(O.X + 20, O.Y - 20);
  EXPECT_NEAR(C.Knob->Value(), 102, 1e-9);
  C.Release(O.X, O.Y);
  Screen->SetCursor(crDefault);
}

// The knob's hand starts with a shadow 1 pixel wide: any size the user gives
// it, a plain shadow's 3 pixels included, comes back from a chart file.
TEST(KnobGauge, AHandShadowSizeComesBackAsSet)
{
  for (const int32_t Size : {3, 0, 5, 1}) {
    SCOPED_TRACE(Size);
    TImageTChart Read;
    GaugeReadBack(
        [Size](TImageTChart& Source) {
          auto* G = new TKnobGauge(&Source);
          G->SetParentChart(&Source);
          ASSERT_EQ(G->GetHand()->Shadow()->HorizSize(), 1);
          G->GetHand()->Shadow()->SetSize(Size);
        },
        Read);
    ASSERT_EQ(Read.SeriesCount(), 1);
    auto* G = dynamic_cast<TKnobGauge*>(Read.GetSeries(0));
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->GetHand()->Shadow()->HorizSize(), Size);
    EXPECT_EQ(G->GetHand()->Shadow()->VertSize(), Size);
  }
}

// Each setting a knob starts with apart from the circular gauge, put back
// to the circular gauge's own start, and the knob's own settings away from
// theirs, come back from a chart file of either kind.
TEST(KnobGauge, SettingsBackAtTheCircularGaugesStartComeBack)
{
  TImageTChart Plain;
  auto* Round = new TCircularGauge(&Plain);
  Round->SetParentChart(&Plain);
  TGaugeHand* RoundHand = Round->GetHand();
  TGaugePointerRange* RoundGreen = Round->GetGreenLine();
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text" : "binary");
    TImageTChart Read;
    GaugeReadBack(
        [&](TImageTChart& Source) {
          auto* K = new TKnobGauge(&Source);
          K->SetParentChart(&Source);
          TGaugeHand* H = K->GetHand();
          H->SetDistance(RoundHand->Distance());
          H->SetOffset(RoundHand->Offset());
          H->SetStyle(RoundHand->Style());
          H->Shadow()->SetTransparency(RoundHand->Shadow()->Transparency());
          H->Gradient()->SetVisible(RoundHand->Gradient()->Visible());
          for (TGaugePointerRange* R : {K->GetGreenLine(), K->GetRedLine()}) {
            R->Gradient()->SetMidColor(RoundGreen->Gradient()->MidColor());
            R->Gradient()->SetEndColor(RoundGreen->Gradient()->EndColor());
            R->Pen()->SetStyle(RoundGreen->Pen()->Style());
            R->SetSpiralled(RoundGreen->Spiralled());
          }
          K->GetFrame()->SetVisible(Round->GetFrame()->Visible());
          K->EndPoint()->SetVisible(Round->EndPoint()->Visible());
          K->CenterCap()->SetSize(Round->CenterCap()->Size());
          // What the knob's palette paints, back at the circular gauge's.
          K->CenterCap()->SetColor(Round->CenterCap()->Color());
          K->CenterCap()->Gradient()->SetVisible(Round->CenterCap()->Gradient()->Visible());
          H->Pen()->SetColor(RoundHand->Pen()->Color());
          H->SetColor(RoundHand->Color());
          K->GetGreenLine()->Gradient()->SetDirection(RoundGreen->Gradient()->Direction());
          K->GetGreenLine()->Gradient()->SetStartColor(RoundGreen->Gradient()->StartColor());
          K->SetActiveCenter(true);
          K->SetAxisInside(true);
          K->HighLight()->SetVisible(false);
          K->HighLight()->SetDirection(gdTopBottom);
          K->HighLight()->SetMidColor(clWhite);
          K->HighLight()->SetStartColor(clBlack);
          K->HighLight()->SetEndColor(clWhite);
        },
        Read, Text);
    ASSERT_EQ(Read.SeriesCount(), 1);
    auto* K = dynamic_cast<TKnobGauge*>(Read.GetSeries(0));
    ASSERT_NE(K, nullptr);
    TGaugeHand* H = K->GetHand();
    EXPECT_EQ(H->Distance(), RoundHand->Distance());
    EXPECT_EQ(H->Offset(), RoundHand->Offset());
    EXPECT_EQ(H->Style(), RoundHand->Style());
    EXPECT_EQ(H->Shadow()->Transparency(), RoundHand->Shadow()->Transparency());
    EXPECT_EQ(H->Gradient()->Visible(), RoundHand->Gradient()->Visible());
    for (TGaugePointerRange* R : {K->GetGreenLine(), K->GetRedLine()}) {
      EXPECT_EQ(R->Gradient()->MidColor(), RoundGreen->Gradient()->MidColor());
      EXPECT_EQ(R->Gradient()->EndColor(), RoundGreen->Gradient()->EndColor());
      EXPECT_EQ(R->Pen()->Style(), RoundGreen->Pen()->Style());
      EXPECT_EQ(R->Spiralled(), RoundGreen->Spiralled());
    }
    EXPECT_EQ(K->GetFrame()->Visible(), Round->GetFrame()->Visible());
    EXPECT_EQ(K->EndPoint()->Visible(), Round->EndPoint()->Visible());
    EXPECT_EQ(K->CenterCap()->Size(), Round->CenterCap()->Size());
    EXPECT_EQ(K->CenterCap()->Color(), Round->CenterCap()->Color());
    EXPECT_EQ(K->CenterCap()->Gradient()->Visible(), Round->CenterCap()->Gradient()->Visible());
    EXPECT_EQ(H->Pen()->Color(), RoundHand->Pen()->Color());
    EXPECT_EQ(H->Color(), RoundHand->Color());
    EXPECT_EQ(K->GetGreenLine()->Gradient()->Direction(), RoundGreen->Gradient()->Direction());
    EXPECT_EQ(K->GetGreenLine()->Gradient()->StartColor(), RoundGreen->Gradient()->StartColor());
    EXPECT_TRUE(K->ActiveCenter());
    EXPECT_TRUE(K->AxisInside());
    EXPECT_FALSE(K->HighLight()->Visible());
    EXPECT_EQ(K->HighLight()->Direction(), gdTopBottom);
    EXPECT_EQ(K->HighLight()->MidColor(), clWhite);
    EXPECT_EQ(K->HighLight()->StartColor(), clBlack);
    EXPECT_EQ(K->HighLight()->EndColor(), clWhite);
  }
}

// Only the left button turns the knob: a press, drag and release with
// another button grab nothing, change nothing and leave the cursor.
TEST(KnobGauge, OtherButtonsTurnNothing)
{
  for (const TMouseButton Button : {mbRight, mbMiddle}) {
    TKnobChart C;
    C.Knob->SetActiveCenter(true);
    C.Knob->SetValue(50);
    C.Draw();
    const TPoint O = C.Knob->CenterPoint();
    Screen->SetCursor(crCross);
    C.BroadcastMouseEvent(meDown, Button, 0, O.X, O.Y);
    EXPECT_FALSE(C.Knob->Grabbed());
    EXPECT_EQ(Screen->Cursor(), crCross);
    C.BroadcastMouseEvent(meMove, Button, 0, O.X + 20, O.Y - 20);
    C.BroadcastMouseEvent(meMove, Button, 0, O.X + 25, O.Y - 15);
    EXPECT_EQ(C.Knob->Value(), 50);
    C.BroadcastMouseEvent(meUp, Button, 0, O.X, O.Y);
    EXPECT_EQ(Screen->Cursor(), crCross);
  }
  Screen->SetCursor(crDefault);
}

// Unless AxisInside, the face gives up the ticks' room (1 + minor tick
// length + tick length) on every side, and the scale's arc is drawn on
// that smaller rectangle too.
TEST(KnobGauge, FaceAndScaleInsideTheTicksRoom)
{
  struct TDrawn {
    double Left, Top, Right, Bottom; // the face's extent
    QStringList Arc;                 // the scale's arc: its rectangle first
  };
  const auto Draw = [](bool AxisInside) {
    auto Owned = std::make_unique<TPolygonCanvas>();
    TPolygonCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* K = Add<TKnobGauge>(C);
    K->Ticks()->SetVertSize(10);
    K->MinorTicks()->SetVertSize(3);
    K->SetAxisInside(AxisInside);
    Canvas->Polygons.clear();
    Canvas->Log.clear();
    C.Draw();
    TDrawn D{1e9, 1e9, -1e9, -1e9, {}};
    if (!Canvas->Polygons.empty())
      for (const TPointFloat& P : Canvas->Polygons.front()) {
        D.Left = std::min<double>(D.Left, P.x);
        D.Top = std::min<double>(D.Top, P.y);
        D.Right = std::max<double>(D.Right, P.x);
        D.Bottom = std::max<double>(D.Bottom, P.y);
      }
    const QStringList Arcs = Canvas->Calls(QStringLiteral("Arc("));
    if (!Arcs.isEmpty())
      D.Arc = Arcs.front().section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(','));
    return D;
  };
  const TDrawn In = Draw(true), Out = Draw(false);
  // The face is an ellipse of many points: its extent follows its
  // rectangle to within the rounding of those points.
  const double Gap = 1 + 3 + 10;
  EXPECT_NEAR(Out.Left, In.Left + Gap, 2.5);
  EXPECT_NEAR(Out.Top, In.Top + Gap, 2.5);
  EXPECT_NEAR(Out.Right, In.Right - Gap, 2.5);
  EXPECT_NEAR(Out.Bottom, In.Bottom - Gap, 2.5);
  ASSERT_GE(In.Arc.size(), 4);
  ASSERT_GE(Out.Arc.size(), 4);
  for (int I = 0; I < 4; ++I)
    EXPECT_EQ(Out.Arc[I].toInt(), In.Arc[I].toInt() + (I < 2 ? Gap : -Gap)) << I;
}
