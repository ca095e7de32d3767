// Polar, radar and polar bar series: the mapping of (angle, radius)
// through linear and logarithmic axes, the angle labels' texts, places and
// spacing, the rings, clockwise angles, radar spokes and labels, nulls,
// clicks and dragging, over a recording canvas; and golden images.
#include "chart/series/special/PolarSeries.h"

#include "chart/series/special/RoseSeries.h"
#include "chart/series/special/SmithSeries.h"
#include "chart/series/special/SpecialSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisPens.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Graphics.h"
#include "platform/GraphicsTypes.h"
#include "platform/TypInfo.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <numbers>
#include <functional>
#include <type_traits>
#include <vector>

namespace {

// Text in a fixed metric (every character 6 pixels wide, 10 high), and
// the places of text, ellipses and triangles logged with their arguments.
class TPolarCanvas : public TRecordingCanvas {
public:
  int32_t TextHeight(const String&) override { return 10; }
  int32_t TextWidth(const String& St) override { return 6 * int32_t(St.size()); }
  void TextOut3D(int32_t X, int32_t Y, int32_t, const String& Text, bool) override
  {
    Log << QStringLiteral("Text(%1,%2,%3,%4)").arg(X).arg(Y).arg(GetTextAlign()).arg(Text);
  }
  void RotateLabel3D(int32_t X, int32_t Y, int32_t, const String& Text, double Degrees, bool) override
  {
    Log << QStringLiteral("Rotated(%1,%2,%3,%4,%5)").arg(X).arg(Y).arg(GetTextAlign()).arg(Degrees).arg(Text);
  }
  void EllipseWithZ(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t) override
  {
    Rec("EllipseWithZ", {double(X1), double(Y1), double(X2), double(Y2)});
  }
  void TriangleWithZ(const TPoint&, const TPoint&, const TPoint&, int32_t) override { Rec("TriangleWithZ"); }
  // Recorded only: the recorded unclip saves no region, so a real clip
  // here would leave the process-wide clip stack unbalanced.
  void ClipEllipse(const TRect& R, bool Inverted) override
  {
    Rec("ClipEllipse", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(Inverted)});
  }
  // Text laid into a path answers one point: the middle of the text's
  // baseline (the bounds' top); a path made from points logs them.
  std::unique_ptr<TZuzBasePath> CreatePath(const TPointFloatArray& Points, const TPathPointTypes&) override
  {
    if (Points.empty())
      return std::make_unique<TTextPath>(this);
    for (const TPointFloat& P : Points)
      Log << QStringLiteral("CurvedPoint(%1,%2)").arg(std::lround(P.x)).arg(std::lround(P.y));
    return std::make_unique<TFillPath>(this);
  }
  // A path drawn logs the brush and pen it is drawn with.
  class TFillPath : public TRecordingPath {
  public:
    explicit TFillPath(TPolarCanvas* C) : TRecordingPath(C), FCanvas(C) {}
    void Draw(TZuzCanvas*) override
    {
      FCanvas->Log << QStringLiteral("CurvedFill(%1,%2,%3,%4)")
                          .arg(int(FCanvas->Brush()->Style()))
                          .arg(FCanvas->Brush()->Color())
                          .arg(int(FCanvas->Pen()->Style()))
                          .arg(FCanvas->Pen()->Color());
    }

  private:
    TPolarCanvas* FCanvas;
  };
  class TTextPath : public TRecordingPath {
  public:
    explicit TTextPath(TPolarCanvas* C) : TRecordingPath(C), FCanvas(C) {}
    void TextOut(float X, float Y, const String& Text) override
    {
      FMiddle = TPointFloat{X + FCanvas->TextWidth(Text) / 2.0f, Y};
    }
    void GetPoints(TPathPointTypes& Types, TPointFloatArray& Points, TRectF& Bounds) override
    {
      Types = {0};
      Points = {FMiddle};
      Bounds = TRectF{FMiddle.x, FMiddle.y, FMiddle.x, FMiddle.y};
    }

  private:
    TPolarCanvas* FCanvas;
    TPointFloat FMiddle;
  };
  // The texts written, in order.
  QStringList Texts() const
  {
    QStringList R;
    for (const QString& S : Log)
      if (S.startsWith(QStringLiteral("Text(")))
        R << S.section(QLatin1Char(','), 3).chopped(1);
    return R;
  }
};

// A 2D chart of W x H pixels without margins whose radius axis (left)
// spans 0 .. 10; the angle labels hidden unless a test shows them.
struct TPolarChart {
  explicit TPolarChart(int32_t W = 300, int32_t H = 200) : Chart(W, H)
  {
    auto C = std::make_unique<TPolarCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    FixPlainScale(Chart, 0, 10, 0, 10);
  }
  template <class S>
  S* AddSeries()
  {
    auto* Series = Add<S>(Chart);
    Series->Pointer()->SetVisible(false);
    return Series;
  }
  void Draw()
  {
    Canvas->Log.clear();
    Chart.Draw();
  }
  TImageChart Chart;
  TPolarCanvas* Canvas;
};

TPoint Offset(const TCustomPolarSeries* S, int32_t Index)
{
  return TPoint{S->CalcXPos(Index) - S->CircleXCenter(), S->CalcYPos(Index) - S->CircleYCenter()};
}

// A polar series of one point whose angle labels show, all of them, every
// Increment degrees.
TPolarSeries* AddLabelledPolar(TPolarChart& P, double Increment)
{
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  S->SetCircleLabels(true);
  S->AngleLabels()->SetAntiOverlap(false);
  S->SetAngleIncrement(Increment);
  return S;
}

} // namespace

TEST(PolarSeries, PositionsThroughLinearAndLogarithmicAxes)
{
  // R is the value circle's radius in pixels.
  const struct {
    const char* Name;
    double Min, Max;
    bool Log, Inverted;
    double Angle, Value;
    std::function<TPoint(int32_t R)> Expected;
  } Cases[] = {
      {"half at 0", 0, 10, false, false, 0, 5,
       [](int32_t R) {
         return TPoint{int32_t(std::lround(R / 2.0)), 0};
       }},
      {"full at 90", 0, 10, false, false, 90, 10,
       [](int32_t R) {
         return TPoint{0, -R};
       }},
      {"full at 180", 0, 10, false, false, 180, 10,
       [](int32_t R) {
         return TPoint{-R, 0};
       }},
      {"below the minimum", 2, 10, false, false, 45, 1,
       [](int32_t) {
         return TPoint{0, 0};
       }},
      {"inverted", 0, 10, false, true, 270, 10,
       [](int32_t) {
         return TPoint{0, 0};
       }},
      {"inverted minimum", 0, 10, false, true, 270, 0,
       [](int32_t R) {
         return TPoint{0, R};
       }},
      {"degenerate axis", 5, 5, false, false, 0, 5,
       [](int32_t) {
         return TPoint{0, 0};
       }},
      {"log decade", 1, 100, true, false, 0, 10,
       [](int32_t R) {
         return TPoint{int32_t(std::lround(R / 2.0)), 0};
       }},
      {"log at the minimum", 1, 100, true, false, 0, 1,
       [](int32_t) {
         return TPoint{0, 0};
       }},
      {"log of equal logarithms", 0, 1, true, false, 0, 0.5,
       [](int32_t) {
         return TPoint{0, 0};
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPolarChart P;
    auto* S = P.AddSeries<TPolarSeries>();
    for (TChartAxis* A : {P.Chart.LeftAxis(), P.Chart.BottomAxis()}) {
      A->SetLogarithmic(K.Log);
      A->SetMinMax(K.Min, K.Max);
      A->SetInverted(K.Inverted);
    }
    S->AddPolar(K.Angle, K.Value);
    P.Draw();
    ASSERT_GT(S->AxisYRadius, 10);
    EXPECT_EQ(S->AxisXRadius, S->AxisYRadius);
    const TPoint E = K.Expected(S->AxisYRadius), O = Offset(S, 0);
    EXPECT_EQ(O.X, E.X);
    EXPECT_EQ(O.Y, E.Y);
  }
}

TEST(PolarSeries, AddPolarAndClockwiseAngles)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  EXPECT_EQ(S->AddPolar(30, 5), 0);
  S->SetClockWiseLabels(true);
  S->AddPolar(30, 7);
  EXPECT_EQ(S->XValues()->GetValue(0), 5);
  EXPECT_EQ(S->YValues()->GetValue(0), 5);
  EXPECT_EQ(S->RadiusValues()->Name(), QStringLiteral("Radius"));
  // Unfilled by default: the ring is a line.
  EXPECT_EQ(S->Brush()->Style(), bsClear);
  EXPECT_EQ(S->AngleValues()->Name(), QStringLiteral("AngleValues"));
  // Setting clockwise mirrored the first point; the second was stored mirrored.
  EXPECT_EQ(S->AngleValues()->GetValue(0), 330);
  EXPECT_EQ(S->AngleValues()->GetValue(1), 330);
  S->SetClockWiseLabels(true);
  EXPECT_EQ(S->AngleValues()->GetValue(0), 330);
  S->SetClockWiseLabels(false);
  EXPECT_EQ(S->AngleValues()->GetValue(0), 30);
  EXPECT_EQ(S->AngleValues()->GetValue(1), 30);
}

TEST(PolarSeries, NullPointsSitAtTheCentreWithTheirLabel)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(30, 5);
  const int32_t I = S->AddNull(QStringLiteral("gap"));
  ASSERT_EQ(I, 1);
  EXPECT_TRUE(S->IsNull(I));
  EXPECT_EQ(S->XLabel(I), QStringLiteral("gap"));
  EXPECT_EQ(S->XValues()->GetValue(I), 0);
  EXPECT_EQ(S->RadiusValues()->GetValue(I), 0);
  EXPECT_EQ(S->AngleValues()->GetValue(I), 0);
}

TEST(PolarSeries, RadiusValuesGrowUpwardsOnTheVerticalScale)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(30, 5);
  P.Draw();
  const TChartAxis* V = S->GetVertAxis();
  ASSERT_EQ(V->Minimum(), 0);
  ASSERT_EQ(V->Maximum(), 10);
  for (double Value : {0.0, 2.0, 7.5, 10.0}) {
    SCOPED_TRACE(Value);
    EXPECT_EQ(S->CalcYPosValue(Value), V->CalcYPosValue(10 - Value));
    EXPECT_NEAR(S->YScreenToValue(S->CalcYPosValue(Value)), Value, 10.0 / V->IAxisSize);
  }
}

TEST(PolarSeries, IncrementsWithoutAChart)
{
  TPolarSeries S(nullptr);
  EXPECT_EQ(S.AngleIncrement(), 10);
  EXPECT_EQ(S.RadiusIncrement(), 0);
  S.SetAngleIncrement(45);
  S.SetRadiusIncrement(2);
  EXPECT_EQ(S.AngleIncrement(), 10);
  EXPECT_EQ(S.RadiusIncrement(), 0);
}

TEST(PolarSeries, PlacedOnAChartInTheDesignerTheChartTurnsFlat)
{
  const struct {
    const char* Name;
    TComponentState State;
    bool View3DAfter;
  } Cases[] = {
      {"placed in the designer", csDesigning, false},
      {"read from a form file in the designer", csDesigning | csLoading, true},
      {"placed by the program", 0, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(200, 200);
    C.SetView3D(true);
    TPolarSeries S(nullptr);
    S.IncludeState(K.State);
    S.SetParentChart(&C);
    EXPECT_EQ(C.View3D(), K.View3DAfter);
    S.ExcludeState(K.State);
    S.SetParentChart(nullptr);
  }
}

TEST(PolarSeries, AngleLabelTexts)
{
  const struct {
    double Angle;
    bool ClockWise;
    const char* Text;
  } Cases[] = {
      {0, false, "0°"},   {360, false, "0°"}, {90, false, "90°"},     {22.5, false, "22.5°"},
      {90, true, "270°"}, {0, true, "0°"},    {44.6, false, "44.6°"}, {270, true, "90°"},
  };
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  for (const auto& K : Cases) {
    S->SetClockWiseLabels(K.ClockWise);
    String Text;
    S->GetCircleLabel(K.Angle, 0, Text);
    EXPECT_EQ(Text, QString::fromUtf8(K.Text)) << K.Angle << " " << K.ClockWise;
  }
}

TEST(PolarSeries, LabelsRoundTheCircle)
{
  TPolarChart P(400, 300);
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  P.Draw();
  const TRect Plain = P.Chart.ChartRect;
  S->SetCircleLabels(true);
  S->AngleLabels()->SetAntiOverlap(false);
  S->SetAngleIncrement(90);
  S->OnGetCircleLabel = [](TChartSeries*, double Angle, int32_t Index, String& Text) {
    if (Angle == 270)
      Text = QStringLiteral("S%1").arg(Index);
  };
  P.Draw();
  EXPECT_EQ(P.Canvas->Texts(),
            (QStringList{QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("S3")}));
  // Outside labels: left-aligned on the right, right-aligned on the left,
  // centred at the top and bottom; the top one sits above the circle.
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
  const int32_t R = S->XRadius(), D = R + int32_t(std::lround(R * 0.03));
  const QStringList Places = P.Canvas->Calls(QStringLiteral("Text("));
  EXPECT_EQ(Places[0], QStringLiteral("Text(%1,%2,%3,0°)").arg(CX + D).arg(CY - 5).arg(TA_LEFT));
  EXPECT_EQ(Places[1], QStringLiteral("Text(%1,%2,%3,90°)").arg(CX).arg(CY - D - 10).arg(TA_CENTER));
  EXPECT_EQ(Places[2], QStringLiteral("Text(%1,%2,%3,180°)").arg(CX - D).arg(CY - 5).arg(TA_RIGHT));
  EXPECT_EQ(Places[3], QStringLiteral("Text(%1,%2,%3,S3)").arg(CX).arg(CY + D).arg(TA_CENTER));
  // The room for the labels: the width of "360" at the sides and a text
  // height plus 2 above and below.
  EXPECT_EQ(P.Chart.ChartRect.Top - Plain.Top, 12);
  EXPECT_EQ(P.Chart.ChartRect.Left - Plain.Left, 18);
  EXPECT_EQ(Plain.Bottom - P.Chart.ChartRect.Bottom, 12);
}

// Inside labels sit a text height (and three blanks' width) inside the
// value circle, pulled in by the margin, aligned towards the centre;
// rotated labels sit outside, moved half a text height along the tangent
// and turned by their angle, those on the left half turned round by 180
// and right-aligned.
TEST(PolarSeries, PlacesOfInsideAndRotatedLabels)
{
  const struct {
    const char* Name;
    bool Inside, Rotated;
  } Cases[] = {{"inside", true, false}, {"rotated", false, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPolarChart P(400, 300);
    auto* S = AddLabelledPolar(P, 90);
    S->AngleLabels()->SetInside(K.Inside);
    S->AngleLabels()->SetRotated(K.Rotated);
    P.Draw();
    const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
    QStringList Expected;
    if (K.Inside) {
      // Radii less three blanks (18) across and a text height (10) up and
      // down, then 3 % of that less.
      const int32_t RX = S->AxisXRadius - 18, RY = S->AxisYRadius - 10;
      const int32_t DX = RX - int32_t(std::lround(RX * 0.03)), DY = RY - int32_t(std::lround(RY * 0.03));
      Expected << QStringLiteral("Text(%1,%2,%3,0°)").arg(CX + DX).arg(CY - 5).arg(TA_RIGHT)
               << QStringLiteral("Text(%1,%2,%3,90°)").arg(CX).arg(CY - DY - 10).arg(TA_CENTER)
               << QStringLiteral("Text(%1,%2,%3,180°)").arg(CX - DX).arg(CY - 5).arg(TA_LEFT)
               << QStringLiteral("Text(%1,%2,%3,270°)").arg(CX).arg(CY + DY).arg(TA_CENTER);
      EXPECT_EQ(P.Canvas->Calls(QStringLiteral("Text(")), Expected);
    } else {
      const int32_t RX = S->XRadius() + S->CirclePen()->HalfWidth();
      const int32_t RY = S->YRadius() + S->CirclePen()->HalfWidth();
      const int32_t DX = RX + int32_t(std::lround(RX * 0.03)), DY = RY + int32_t(std::lround(RY * 0.03));
      Expected << QStringLiteral("Rotated(%1,%2,%3,0,0°)").arg(CX + DX).arg(CY - 5).arg(TA_LEFT)
               << QStringLiteral("Rotated(%1,%2,%3,90,90°)").arg(CX - 5).arg(CY - DY).arg(TA_LEFT)
               << QStringLiteral("Rotated(%1,%2,%3,360,180°)").arg(CX - DX).arg(CY - 5).arg(TA_RIGHT)
               << QStringLiteral("Rotated(%1,%2,%3,270,270°)").arg(CX + 5).arg(CY + DY).arg(TA_LEFT);
      EXPECT_EQ(P.Canvas->Calls(QStringLiteral("Rotated(")), Expected);
      EXPECT_TRUE(P.Canvas->Texts().isEmpty());
    }
  }
}

TEST(PolarSeries, CurvedLabelsLandAtTheirAngles)
{
  TPolarChart P(400, 300);
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  S->SetCircleLabels(true);
  S->AngleLabels()->SetAntiOverlap(false);
  S->AngleLabels()->SetCurved(true);
  S->SetAngleIncrement(90);
  P.Draw();
  EXPECT_TRUE(P.Canvas->Texts().isEmpty());
  const QStringList Points = P.Canvas->Calls(QStringLiteral("CurvedPoint("));
  ASSERT_EQ(Points.size(), 4);
  // The middle of each label's baseline, as far from the centre as it was
  // laid out above (angles 0, 90 and 180: the upper half once reckoned a
  // quarter turn back) or below (270) the circle.
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
  const int32_t Above = CY - (S->CircleRect().Top - 10);
  const int32_t Below = S->CircleRect().Bottom + 2 - CY;
  EXPECT_EQ(Points[0], QStringLiteral("CurvedPoint(%1,%2)").arg(CX + Above).arg(CY));
  EXPECT_EQ(Points[1], QStringLiteral("CurvedPoint(%1,%2)").arg(CX).arg(CY - Above));
  EXPECT_EQ(Points[2], QStringLiteral("CurvedPoint(%1,%2)").arg(CX - Above).arg(CY));
  EXPECT_EQ(Points[3], QStringLiteral("CurvedPoint(%1,%2)").arg(CX).arg(CY + Below));
}

// Curved labels are filled with the labels' font brush in the font's
// colour and outlined with the font's outline pen in its own colour.
TEST(PolarSeries, CurvedLabelsTakeTheFontsBrushAndOutline)
{
  const struct {
    const char* Name;
    TBrushStyle Style;
    bool OutLine;
  } Cases[] = {{"solid, no outline", bsSolid, false}, {"hatched, outlined", bsCross, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPolarChart P(400, 300);
    auto* S = AddLabelledPolar(P, 180);
    S->AngleLabels()->SetCurved(true);
    TZuzFont* F = S->AngleLabels()->Font();
    F->SetColor(clRed);
    F->Brush()->SetStyle(K.Style);
    if (K.OutLine) {
      F->OutLine()->SetVisible(true);
      F->OutLine()->SetColor(clBlue);
    }
    P.Draw();
    // Without an outline the pen's colour does not matter.
    const QString Want =
        K.OutLine ? QStringLiteral("CurvedFill(%1,%2,%3,%4)").arg(int(K.Style)).arg(clRed).arg(int(psSolid)).arg(clBlue)
                  : QStringLiteral("CurvedFill(%1,%2,%3,").arg(int(K.Style)).arg(clRed).arg(int(psClear));
    const QStringList Fills = P.Canvas->Calls(QStringLiteral("CurvedFill("));
    ASSERT_EQ(Fills.size(), 2);
    for (const QString& Fill : Fills)
      EXPECT_TRUE(Fill.startsWith(Want)) << Fill.toStdString() << " against " << Want.toStdString();
  }
}

TEST(PolarSeries, AntiOverlapSkipsLabels)
{
  // The circle 100 pixels high and labels 10 high: v = 10; at 5 degrees
  // m = 36, so every third label is drawn.
  TPolarChart P(200, 126);
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  S->SetCircleLabels(true);
  S->SetAngleIncrement(5);
  P.Draw();
  ASSERT_EQ(S->CircleHeight(), 100);
  const QStringList Texts = P.Canvas->Texts();
  ASSERT_EQ(Texts.size(), 24);
  for (int32_t I = 0; I < Texts.size(); ++I)
    EXPECT_EQ(Texts[I], QStringLiteral("%1°").arg(I * 15));
  S->AngleLabels()->SetAntiOverlap(false);
  P.Draw();
  EXPECT_EQ(P.Canvas->Texts().size(), 72);
}

TEST(PolarSeries, NarrowChartDrawsNoOutsideLabels)
{
  TPolarChart P(50, 200);
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  S->SetCircleLabels(true);
  P.Draw();
  EXPECT_TRUE(P.Canvas->Texts().isEmpty());
  S->SetCircleLabelsInside(true);
  P.Draw();
  EXPECT_FALSE(P.Canvas->Texts().isEmpty());
}

TEST(PolarSeries, GridLinesTicksAndRings)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  S->SetAngleIncrement(90);
  P.Chart.LeftAxis()->SetIncrement(2.5);
  P.Chart.SetAxisVisible(true);
  for (TChartAxis* A : {P.Chart.LeftAxis(), P.Chart.RightAxis(), P.Chart.TopAxis(), P.Chart.BottomAxis()})
    A->SetVisible(false);
  TChartAxis* H = P.Chart.BottomAxis();
  H->SetVisible(true);
  H->SetTickLength(10);
  H->MinorTicks()->SetVisible(false);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
  const QStringList Lines = QStringList(P.Canvas->Log).filter(QRegularExpression(QStringLiteral("^(MoveTo|LineTo)")));
  // Four radial lines from the centre, then four ticks from 90 % of the
  // radius to the circle (the first at 90 degrees).
  QStringList Expected;
  for (const TPoint& End : {TPoint{CX + R, CY}, TPoint{CX, CY - R}, TPoint{CX - R, CY}, TPoint{CX, CY + R}})
    Expected << QStringLiteral("MoveTo(%1,%2)").arg(CX).arg(CY)
             << QStringLiteral("LineTo(%1,%2)").arg(End.X).arg(End.Y);
  const int32_t F = int32_t(std::lround(0.9 * R));
  Expected << QStringLiteral("MoveTo(%1,%2)").arg(CX).arg(CY - F)
           << QStringLiteral("LineTo(%1,%2)").arg(CX).arg(CY - R);
  for (int32_t I = 0; I < Expected.size(); ++I)
    EXPECT_EQ(Lines.value(I), Expected[I]) << I;
  // Rings at 10, 7.5, 5, 2.5 and 0 (labels on the axis take the
  // minimum too): the background circle plus five ellipses, the outermost
  // on the value circle.
  const QStringList Ellipses = P.Canvas->Calls(QStringLiteral("EllipseWithZ("));
  ASSERT_EQ(Ellipses.size(), 6);
  EXPECT_EQ(Ellipses[5], QStringLiteral("EllipseWithZ(%1,%2,%1,%2)").arg(CX).arg(CY));
  EXPECT_EQ(Ellipses[1], QStringLiteral("EllipseWithZ(%1,%2,%3,%4)").arg(CX - R).arg(CY - R).arg(CX + R).arg(CY + R));
  const int32_t Q = int32_t(std::lround(R * 0.25));
  EXPECT_EQ(Ellipses[4], QStringLiteral("EllipseWithZ(%1,%2,%3,%4)").arg(CX - Q).arg(CY - Q).arg(CX + Q).arg(CY + Q));
}

// The radial lines reach past the value circle by the pointer's size when
// the pointer shows and inflates the margins; a grid pen left in its
// default colour draws grey. The chart hears that its axes are drawn.
TEST(PolarSeries, GridRadiusPenAndTheAxesEvent)
{
  class TPenCanvas : public TPolarCanvas {
  public:
    using TCanvas3D::LineTo3D;
    void LineTo3D(int32_t X, int32_t Y, int32_t Z) override
    {
      Log << QStringLiteral("Line(%1,%2,%3)").arg(X).arg(Y).arg(Pen()->Color());
      TPolarCanvas::LineTo3D(X, Y, Z);
    }
  };
  const struct {
    const char* Name;
    bool Pointer, Inflate;
    int32_t Extra;
  } Cases[] = {
      {"no pointer", false, true, 0}, {"pointer not inflating", true, false, 0}, {"inflating pointer", true, true, 6}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageChart Chart(300, 200);
    auto Owned = std::make_unique<TPenCanvas>();
    TPenCanvas* Canvas = Owned.get();
    Chart.SetInternalCanvas(std::move(Owned));
    FixPlainScale(Chart, 0, 10, 0, 10);
    auto* S = Add<TPolarSeries>(Chart);
    S->AddPolar(45, 5);
    S->SetAngleIncrement(90);
    S->Pointer()->SetVisible(K.Pointer);
    S->Pointer()->SetInflateMargins(K.Inflate);
    S->Pointer()->SetHorizSize(6);
    S->Pointer()->SetVertSize(6);
    Chart.SetAxisVisible(true);
    for (TChartAxis* A : {Chart.LeftAxis(), Chart.RightAxis(), Chart.TopAxis()})
      A->SetVisible(false);
    TChartAxis* H = Chart.BottomAxis();
    H->SetVisible(true);
    H->Ticks()->SetVisible(false);
    H->MinorTicks()->SetVisible(false);
    H->Grid()->SetColor(clDefault);
    Chart.OnBeforeDrawAxes = [Canvas](TObject*) { Canvas->Log << QStringLiteral("AxesEvent"); };
    Canvas->Log.clear();
    Chart.Draw();
    // The event comes just before the radial lines.
    const qsizetype FirstLine = Canvas->Log.indexOf(QRegularExpression(QStringLiteral("Line\\(.*")));
    ASSERT_GT(FirstLine, 0) << Canvas->Log.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Canvas->Log.lastIndexOf(QStringLiteral("AxesEvent"), FirstLine), FirstLine - 2)
        << Canvas->Log.mid(0, FirstLine + 1).join(QLatin1Char(' ')).toStdString();
    const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
    const int32_t RX = S->AxisXRadius + K.Extra, RY = S->AxisYRadius + K.Extra;
    const QStringList Lines = Canvas->Log.filter(QStringLiteral("Line("));
    ASSERT_GE(Lines.size(), 4);
    EXPECT_EQ(Lines.mid(0, 4), QStringList({QStringLiteral("Line(%1,%2,%3)").arg(CX + RX).arg(CY).arg(clGray),
                                            QStringLiteral("Line(%1,%2,%3)").arg(CX).arg(CY - RY).arg(clGray),
                                            QStringLiteral("Line(%1,%2,%3)").arg(CX - RX).arg(CY).arg(clGray),
                                            QStringLiteral("Line(%1,%2,%3)").arg(CX).arg(CY + RY).arg(clGray)}));
  }
}

TEST(PolarSeries, TinyAngleIncrementEnds)
{
  for (double Inc : {1e-9, 1e-300}) {
    TPolarChart P;
    auto* S = P.AddSeries<TPolarSeries>();
    S->AddPolar(0, 5);
    S->SetCircleLabels(true);
    S->AngleLabels()->SetAntiOverlap(false);
    S->SetAngleIncrement(Inc);
    P.Chart.BottomAxis()->MinorTicks()->SetVisible(false);
    P.Draw();
    EXPECT_LE(P.Canvas->Texts().size(), 10000) << Inc;
    EXPECT_GT(P.Canvas->Texts().size(), 0) << Inc;
  }
}

TEST(PolarSeries, RingLineBreaksAtNulls)
{
  // Points at 0, 90, (null) 180 and 270 degrees on the value circle.
  const struct {
    TTreatNullsStyle Nulls;
    const char* Segments;
  } Cases[] = {
      // Broken: the null's neighbours are never joined.
      {tnDontPaint, "0-90 270-0"},
      // Bridged over the null.
      {tnSkip, "0-90 90-270 270-0"},
      // Drawn at its value.
      {tnIgnore, "0-90 90-180 180-270 270-0"},
  };
  for (const auto& K : Cases) {
    TPolarChart P;
    P.Chart.BottomAxis()->SetVisible(false);
    auto* S = P.AddSeries<TPolarSeries>();
    S->SetTreatNulls(K.Nulls);
    S->AddPolar(0, 10);
    S->AddPolar(90, 10);
    S->AddNullXY(180, 10);
    S->AddPolar(270, 10);
    P.Draw();
    const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
    const auto At = [&](const QString& Angle) {
      const int32_t A = Angle.toInt();
      const TPoint P = A == 0     ? TPoint{CX + R, CY}
                       : A == 90  ? TPoint{CX, CY - R}
                       : A == 180 ? TPoint{CX - R, CY}
                                  : TPoint{CX, CY + R};
      return QStringLiteral("%1,%2").arg(P.X).arg(P.Y);
    };
    QStringList Expected;
    for (const QString& Seg : QString::fromLatin1(K.Segments).split(QLatin1Char(' ')))
      Expected << At(Seg.section(QLatin1Char('-'), 0, 0)) + QLatin1Char('-') + At(Seg.section(QLatin1Char('-'), 1));
    EXPECT_EQ(LoggedSegments(P.Canvas->Log), Expected) << int(K.Nulls);
  }
}

TEST(PolarSeries, CloseCircleJoinsLastToFirst)
{
  TPolarChart P;
  P.Chart.BottomAxis()->SetVisible(false);
  auto* S = P.AddSeries<TPolarSeries>();
  for (double A : {0.0, 120.0, 240.0})
    S->AddPolar(A, 10);
  P.Draw();
  EXPECT_EQ(LoggedSegments(P.Canvas->Log).size(), 3);
  S->SetCloseCircle(false);
  P.Draw();
  EXPECT_EQ(LoggedSegments(P.Canvas->Log).size(), 2);
}

TEST(PolarSeries, ClickedPointSegmentWedgeAndClosingSegment)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  for (double A : {0.0, 90.0, 180.0})
    S->AddPolar(A, 10);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
  const struct {
    const char* Name;
    bool Filled;
    TPoint At;
    int32_t Expected;
  } Cases[] = {
      {"point", false, {CX - R, CY}, 2},
      {"segment 0-1", false, {CX + R / 2, CY - R / 2}, 0},
      {"segment 1-2", false, {CX - R / 2, CY - R / 2}, 1},
      {"closing segment", false, {CX, CY}, 2},
      {"inside, no brush", false, {CX + R / 4, CY - R / 8}, -1},
      {"wedge", true, {CX + R / 4, CY - R / 8}, 0},
      {"outside", true, {CX + R / 2, CY + R / 2}, -1},
  };
  for (const auto& K : Cases) {
    S->Brush()->SetStyle(K.Filled ? bsSolid : bsClear);
    P.Draw();
    EXPECT_EQ(S->Clicked(K.At.X, K.At.Y), K.Expected) << K.Name;
  }
}

TEST(PolarSeries, DraggedPointTakesTheScreenPosition)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 2);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
  // Straight up, at the full radius of the circle.
  S->ScreenToPoint(CX, CY - S->YRadius(), 0, true, true);
  EXPECT_NEAR(S->AngleValues()->GetValue(0), 90, 1e-9);
  EXPECT_NEAR(S->YValues()->GetValue(0), 10, 1e-9);
  EXPECT_NEAR(S->XValues()->GetValue(0), 10, 1e-9);
}

TEST(RadarSeries, SpokesLabelsAndPolygonBackground)
{
  TPolarChart P(400, 300);
  auto* S = P.AddSeries<TRadarSeries>();
  const char* Names[] = {"a", "", "c", "d", "e", "f"};
  for (int32_t I = 0; I < 6; ++I)
    S->Add(I + 1, QString::fromLatin1(Names[I]));
  S->SetCircleLabels(true);
  S->AngleLabels()->SetAntiOverlap(false);
  P.Draw();
  EXPECT_EQ(S->IMaxValuesCount, 6);
  EXPECT_EQ(S->AngleIncrement(), 60);
  EXPECT_EQ(S->RotationAngle(), 90);
  // The background is a hexagon: no ellipse.
  EXPECT_TRUE(P.Canvas->Calls(QStringLiteral("EllipseWithZ")).isEmpty());
  EXPECT_EQ(P.Canvas->Texts(), (QStringList{"a", "1", "c", "d", "e", "f"}));
  // The first spoke points up; point 3 (value 4 of 0..10) sits 180 degrees on.
  EXPECT_EQ(Offset(S, 0).X, 0);
  EXPECT_LT(Offset(S, 0).Y, 0);
  EXPECT_EQ(Offset(S, 3).Y, int32_t(std::lround(S->AxisYRadius * 0.4)));

  S->SetClockWiseLabels(true);
  P.Draw();
  EXPECT_EQ(P.Canvas->Texts(), (QStringList{"f", "e", "d", "c", "1", "a"}));
  EXPECT_EQ(S->GetxValue(5), 0);
  EXPECT_EQ(S->GetxValue(0), 300);
}

TEST(RadarSeries, NoPointsKeepTheIncrement)
{
  TPolarChart P;
  auto* S = P.AddSeries<TRadarSeries>();
  S->SetAngleIncrement(45);
  P.Draw();
  EXPECT_EQ(S->AngleIncrement(), 45);
  EXPECT_EQ(S->IMaxValuesCount, 0);
}

TEST(PolarBarSeries, SpokesFromTheCentre)
{
  TPolarChart P;
  P.Chart.BottomAxis()->SetVisible(false);
  auto* S = P.AddSeries<TPolarBarSeries>();
  S->AddPolar(0, 10);
  S->AddNullXY(90, 10);
  S->AddPolar(180, 5);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
  EXPECT_EQ(
      LoggedSegments(P.Canvas->Log),
      (QStringList{QStringLiteral("%1,%2-%3,%4").arg(CX).arg(CY).arg(CX + R).arg(CY),
                   QStringLiteral("%1,%2-%3,%4").arg(CX).arg(CY).arg(CX - int32_t(std::lround(R / 2.0))).arg(CY)}));
}

TEST(PolarSeries, Goldens)
{
  const auto Polar = [](TImageTChart& C, int32_t SubStyle) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TPolarSeries>(C);
    S->SetSeriesColor(clBlue);
    const double Values[] = {6, 8, 5, 9, 4, 7, 8, 6, 3, 7, 5, 8};
    for (int32_t I = 0; I < 12; ++I)
      S->AddPolar(I * 30, Values[I]);
    C.LeftAxis()->SetMinMax(0, 10);
    C.BottomAxis()->SetMinMax(0, 10);
    S->SetAngleIncrement(30);
    S->SetCircleLabels(true);
    S->SetSubGallery(S, SubStyle);
  };
  const auto Radar = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TRadarSeries>(C);
    S->SetSeriesColor(clRed);
    S->Brush()->SetStyle(bsSolid);
    S->SetTransparency(50);
    const char* Names[] = {"Depth", "Speed", "Salinity", "Heading", "Pitch"};
    const double Values[] = {7, 4, 9, 5, 6};
    for (int32_t I = 0; I < 5; ++I)
      S->Add(Values[I], QString::fromLatin1(Names[I]));
    C.LeftAxis()->SetMinMax(0, 10);
    S->SetCircleLabels(true);
  };
  const auto PolarBar = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TPolarBarSeries>(C);
    S->SetSeriesColor(clGreen);
    S->Pen()->SetWidth(3);
    for (int32_t I = 0; I < 16; ++I)
      S->AddPolar(I * 22.5, 3 + (I * 7) % 8);
    C.LeftAxis()->SetMinMax(0, 10);
    C.BottomAxis()->SetMinMax(0, 10);
    S->SetCircleLabels(true);
    S->AngleLabels()->SetRotated(true);
  };
  const TGoldenChartCase Cases[] = {
      {"polar_2d", false, 320, 260, [&](TImageTChart& C) { Polar(C, 0); }},
      {"polar_filled_2d", false, 320, 260, [&](TImageTChart& C) { Polar(C, 3); }},
      {"polar_3d", true, 320, 260, [&](TImageTChart& C) { Polar(C, 0); }},
      {"polar_curved_2d", false, 320, 260,
       [&](TImageTChart& C) {
         Polar(C, 0);
         auto* S = static_cast<TPolarSeries*>(C.GetSeries(0));
         S->AngleLabels()->SetCurved(true);
         S->SetAngleIncrement(45);
       }},
      {"radar_2d", false, 320, 260, Radar},
      {"polarbar_2d", false, 320, 260, PolarBar},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

TEST(PolarSeries, SubGalleryGoldens)
{
  // Normal, No Point, No Line, Filled, Labels, No Border, No Circle.
  static const char* const Names[] = {"polar_sub0", "polar_sub1", "polar_sub2", "polar_sub3",
                                      "polar_sub4", "polar_sub5", "polar_sub6"};
  for (int32_t Style = 0; Style < 7; ++Style)
    CheckChartGoldens({Names[Style], false, 200, 180, [Style](TImageTChart& C) {
                         C.Legend()->SetVisible(false);
                         auto* S = Add<TPolarSeries>(C);
                         S->SetSeriesColor(clBlue);
                         for (int32_t I = 0; I < 8; ++I)
                           S->AddPolar(I * 45, 3 + (I * 5) % 7);
                         C.LeftAxis()->SetMinMax(0, 10);
                         C.BottomAxis()->SetMinMax(0, 10);
                         S->SetAngleIncrement(45);
                         S->SetSubGallery(S, Style);
                       }});
}

TEST(PolarSeries, ChartFileRoundTrip)
{
  RegisterZuzSpecialSeries();
  TImageTChart A;
  auto* Polar = AddNamed<TPolarSeries>(A, "Polar");
  Polar->SetCloseCircle(false);
  Polar->SetDrawStyle(dsAll);
  Polar->AngleLabels()->SetRotated(true);
  Polar->AngleLabels()->SetMargin(7);
  Polar->AngleValues()->SetOrder(loNone);
  Polar->RadiusValues()->SetDateTime(true);
  Polar->AddPolar(30, 5);
  Polar->AddPolar(200, 8);
  auto* Radar = AddNamed<TRadarSeries>(A, "Radar");
  Radar->Add(4, QStringLiteral("Depth"));
  auto* Bar = AddNamed<TPolarBarSeries>(A, "Bar");
  Bar->CirclePen()->SetWidth(3);
  Bar->AddPolar(90, 2);
  auto* Wind = AddNamed<TWindRoseSeries>(A, "Wind");
  Wind->SetMirrorLabels(true);
  auto* Rose = AddNamed<TRoseSeries>(A, "Rose");
  Rose->SetMultiRose(mrStacked);
  Rose->AddPolar(0, 1);
  auto* Smith = AddNamed<TSmithSeries>(A, "Smith");
  Smith->SetImagSymbol(QStringLiteral("j"));
  Smith->AddPoint(2, -0.5);
  auto* Clock = AddNamed<TClockSeries>(A, "Clock");
  Clock->SetTime(EncodeTime(15, 30, 0, 0));
  Clock->SetStyle(cssDecimal);
  Clock->Hours()->SetSize(40);

  const QByteArray First = WriteChart(A);
  TImageTChart B;
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  EXPECT_EQ(WriteChart(B), First);
  ASSERT_EQ(B.SeriesCount(), 7);
  auto* P = dynamic_cast<TPolarSeries*>(B.GetSeries(0));
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->CloseCircle());
  EXPECT_EQ(P->DrawStyle(), dsAll);
  EXPECT_TRUE(P->AngleLabels()->Rotated());
  EXPECT_EQ(P->AngleLabels()->Margin(), 7);
  ASSERT_EQ(P->Count(), 2);
  EXPECT_EQ(P->AngleValues()->GetValue(1), 200);
  EXPECT_EQ(P->AngleValues()->Order(), loNone);
  EXPECT_TRUE(P->RadiusValues()->DateTime());
  EXPECT_EQ(dynamic_cast<TPolarSeries*>(B.GetSeries(2))->AngleValues()->Order(), loAscending);
  EXPECT_EQ(P->RadiusValues()->GetValue(1), 8);
  EXPECT_NE(dynamic_cast<TRadarSeries*>(B.GetSeries(1)), nullptr);
  EXPECT_EQ(dynamic_cast<TPolarBarSeries*>(B.GetSeries(2))->CirclePen()->Width(), 3);
  EXPECT_TRUE(dynamic_cast<TWindRoseSeries*>(B.GetSeries(3))->MirrorLabels());
  EXPECT_EQ(dynamic_cast<TRoseSeries*>(B.GetSeries(4))->MultiRose(), mrStacked);
  EXPECT_EQ(dynamic_cast<TSmithSeries*>(B.GetSeries(5))->ImagSymbol(), QStringLiteral("j"));
  auto* C = dynamic_cast<TClockSeries*>(B.GetSeries(6));
  ASSERT_NE(C, nullptr);
  EXPECT_TRUE(C->CustomTime());
  EXPECT_EQ(C->ClockTime(), EncodeTime(15, 30, 0, 0));
  EXPECT_EQ(C->Style(), cssDecimal);
  EXPECT_EQ(C->Hours()->Size(), 40);
}

TEST(PolarSeries, CircleAndLineSettingsComeBackFromAChartFile)
{
  RegisterZuzSpecialSeries();
  TImageTChart A;
  auto* Polar = AddNamed<TPolarSeries>(A, "Polar");
  auto* Radar = AddNamed<TRadarSeries>(A, "Radar");
  for (TCustomPolarSeries* S : {static_cast<TCustomPolarSeries*>(Polar), static_cast<TCustomPolarSeries*>(Radar)}) {
    S->Pen()->SetColor(clRed);
    S->Pen()->SetWidth(3);
    S->Brush()->SetColor(clYellow);
    S->Brush()->SetStyle(bsSolid);
    S->SetCircleBackColor(clSilver);
    S->CircleGradient()->SetVisible(true);
    S->CircleGradient()->SetEndColor(clNavy);
    // Through the shortcut: AngleLabels carries it.
    S->SetLabelsMargin(9);
  }
  Polar->SetRotationAngle(45);
  Polar->SetCircleLabelsInside(true);
  const QByteArray First = WriteChart(A);
  TImageTChart B;
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  ASSERT_EQ(B.SeriesCount(), 2);
  for (int32_t I = 0; I < 2; ++I) {
    auto* S = dynamic_cast<TCustomPolarSeries*>(B.GetSeries(I));
    ASSERT_NE(S, nullptr);
    SCOPED_TRACE(S->ClassName().toStdString());
    EXPECT_EQ(S->Pen()->Color(), clRed);
    EXPECT_EQ(S->Pen()->Width(), 3);
    EXPECT_EQ(S->Brush()->Color(), clYellow);
    EXPECT_EQ(S->Brush()->Style(), bsSolid);
    EXPECT_EQ(S->CircleBackColor(), clSilver);
    EXPECT_TRUE(S->CircleGradient()->Visible());
    EXPECT_EQ(S->CircleGradient()->EndColor(), clNavy);
    EXPECT_EQ(S->LabelsMargin(), 9);
  }
  EXPECT_EQ(dynamic_cast<TPolarSeries*>(B.GetSeries(0))->RotationAngle(), 45);
  EXPECT_TRUE(dynamic_cast<TPolarSeries*>(B.GetSeries(0))->CircleLabelsInside());
  // The radar's angles come from its points and its rotation is fixed:
  // it publishes none of the polar series' angle settings.
  for (const char* Name : {"AngleValues", "CircleBrush", "CircleLabelsInside", "ClockWiseLabels", "RotationAngle"}) {
    EXPECT_NE(GetPropInfo(ClassInfoFor<TPolarSeries>(), QString::fromLatin1(Name)), nullptr) << Name;
    EXPECT_EQ(GetPropInfo(ClassInfoFor<TRadarSeries>(), QString::fromLatin1(Name)), nullptr) << Name;
  }
}

TEST(PolarSeries, BackImageInsideTheCircle)
{
  TPolarChart P;
  auto* S = P.AddSeries<TPolarSeries>();
  S->AddPolar(0, 5);
  TBitmap Picture;
  Picture.SetSize(20, 20);
  P.Chart.BackImage()->SetGraphic(&Picture);
  P.Chart.BackImage()->SetInside(true);
  P.Chart.SetClipPoints(false);
  P.Draw();
  const TRect& C = S->CircleRect();
  // Clipped to the circle shifted a pixel right and down, then unclipped
  // before the circle itself is drawn.
  const QString Clip =
      QStringLiteral("ClipEllipse(%1,%2,%3,%4,0)").arg(C.Left + 1).arg(C.Top + 1).arg(C.Right + 1).arg(C.Bottom + 1);
  const int32_t At = int32_t(P.Canvas->Log.indexOf(Clip));
  ASSERT_GE(At, 0) << P.Canvas->Log.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(P.Canvas->Log.mid(At).filter(QStringLiteral("UnClipRectangle")).size(), 1);
  // A tilted 3D view shows no image in the circle.
  P.Chart.SetView3D(true);
  P.Chart.View3DOptions()->SetOrthogonal(false);
  P.Draw();
  EXPECT_TRUE(P.Canvas->Calls(QStringLiteral("ClipEllipse")).isEmpty());
}

namespace {

// One setting of a polar-family series: how it is set away from the
// constructor's value, and what a copy must show. Several values equal
// another field's default (black, 0, False) on purpose: a writer that
// compares against the wrong default drops them.
struct TPolarSetting {
  const char* Name;
  bool PolarOnly; // the radar does not publish it
  std::function<void(TCustomPolarSeries*)> Set;
  std::function<void(TCustomPolarSeries*)> Check;
};

TPolarSeries* AsPolar(TCustomPolarSeries* S) { return dynamic_cast<TPolarSeries*>(S); }

const std::vector<TPolarSetting>& PolarSettings()
{
  static const std::vector<TPolarSetting> Table{
      {"CirclePen red, wide, dashed", false,
       [](auto* S) {
         S->CirclePen()->SetColor(clRed);
         S->CirclePen()->SetWidth(4);
         S->CirclePen()->SetStyle(psDash);
       },
       [](auto* S) {
         EXPECT_EQ(S->CirclePen()->Color(), clRed);
         EXPECT_EQ(S->CirclePen()->Width(), 4);
         EXPECT_EQ(S->CirclePen()->Style(), psDash);
       }},
      {"CirclePen hidden", false, [](auto* S) { S->CirclePen()->SetVisible(false); },
       [](auto* S) { EXPECT_FALSE(S->CirclePen()->Visible()); }},
      {"ColorEachLine off", false, [](auto* S) { S->SetColorEachLine(false); },
       [](auto* S) { EXPECT_FALSE(S->ColorEachLine()); }},
      {"DrawStyle curve", false, [](auto* S) { S->SetDrawStyle(dsCurve); },
       [](auto* S) { EXPECT_EQ(S->DrawStyle(), dsCurve); }},
      {"DrawStyle all", false, [](auto* S) { S->SetDrawStyle(dsAll); },
       [](auto* S) { EXPECT_EQ(S->DrawStyle(), dsAll); }},
      {"Pointer hidden, small, black", false,
       [](auto* S) {
         S->Pointer()->SetVisible(false);
         S->Pointer()->SetHorizSize(2);
         S->Pointer()->SetColor(clBlack);
       },
       [](auto* S) {
         EXPECT_FALSE(S->Pointer()->Visible());
         EXPECT_EQ(S->Pointer()->HorizSize(), 2);
         EXPECT_EQ(S->Pointer()->Color(), clBlack);
       }},
      {"PointerBehind", false, [](auto* S) { S->SetPointerBehind(true); },
       [](auto* S) { EXPECT_TRUE(S->PointerBehind()); }},
      {"CloseCircle off", false, [](auto* S) { S->SetCloseCircle(false); },
       [](auto* S) { EXPECT_FALSE(S->CloseCircle()); }},
      {"CircleBackColor black", false, [](auto* S) { S->SetCircleBackColor(clBlack); },
       [](auto* S) { EXPECT_EQ(S->CircleBackColor(), clBlack); }},
      {"CircleGradient shown, black to navy", false,
       [](auto* S) {
         S->CircleGradient()->SetVisible(true);
         S->CircleGradient()->SetStartColor(clBlack);
         S->CircleGradient()->SetEndColor(clNavy);
       },
       [](auto* S) {
         EXPECT_TRUE(S->CircleGradient()->Visible());
         EXPECT_EQ(S->CircleGradient()->StartColor(), clBlack);
         EXPECT_EQ(S->CircleGradient()->EndColor(), clNavy);
       }},
      {"Brush solid black", false,
       [](auto* S) {
         S->Brush()->SetStyle(bsSolid);
         S->Brush()->SetColor(clBlack);
       },
       [](auto* S) {
         EXPECT_EQ(S->Brush()->Style(), bsSolid);
         EXPECT_EQ(S->Brush()->Color(), clBlack);
       }},
      {"Pen black, 0 wide", false,
       [](auto* S) {
         S->Pen()->SetColor(clBlack);
         S->Pen()->SetWidth(0);
       },
       [](auto* S) {
         EXPECT_EQ(S->Pen()->Color(), clBlack);
         EXPECT_EQ(S->Pen()->Width(), 0);
       }},
      // With a clear brush a copy shows its pen again (see below).
      {"Pen hidden under a solid brush", false,
       [](auto* S) {
         S->Brush()->SetStyle(bsSolid);
         S->Pen()->SetVisible(false);
       },
       [](auto* S) { EXPECT_FALSE(S->Pen()->Visible()); }},
      {"Transparency", false, [](auto* S) { S->SetTransparency(40); },
       [](auto* S) { EXPECT_EQ(S->Transparency(), 40); }},
      {"TreatNulls ignore", false, [](auto* S) { S->SetTreatNulls(tnIgnore); },
       [](auto* S) { EXPECT_EQ(S->TreatNulls(), tnIgnore); }},
      {"TreatNulls skip", false, [](auto* S) { S->SetTreatNulls(tnSkip); },
       [](auto* S) { EXPECT_EQ(S->TreatNulls(), tnSkip); }},
      {"RadiusIncrement", false, [](auto* S) { S->SetRadiusIncrement(2.5); },
       [](auto* S) { EXPECT_EQ(S->RadiusIncrement(), 2.5); }},
      {"RadiusValues date-time", false, [](auto* S) { S->RadiusValues()->SetDateTime(true); },
       [](auto* S) { EXPECT_TRUE(S->RadiusValues()->DateTime()); }},
      {"AngleLabels shown, curved, inside, rotated, margin 0, no anti-overlap", false,
       [](auto* S) {
         S->AngleLabels()->SetVisible(true);
         S->AngleLabels()->SetCurved(true);
         S->AngleLabels()->SetInside(true);
         S->AngleLabels()->SetRotated(true);
         S->AngleLabels()->SetMargin(0);
         S->AngleLabels()->SetAntiOverlap(false);
         S->AngleLabels()->Font()->SetColor(clBlack);
       },
       [](auto* S) {
         EXPECT_TRUE(S->CircleLabels());
         EXPECT_TRUE(S->AngleLabels()->Curved());
         EXPECT_TRUE(S->CircleLabelsInside());
         EXPECT_TRUE(S->CircleLabelsRotated());
         EXPECT_EQ(S->LabelsMargin(), 0);
         EXPECT_FALSE(S->AngleLabels()->AntiOverlap());
         EXPECT_EQ(S->CircleLabelsFont()->Color(), clBlack);
       }},
      {"AngleLabels opaque", false, [](auto* S) { S->AngleLabels()->SetTransparent(false); },
       [](auto* S) { EXPECT_FALSE(S->AngleLabels()->Transparent()); }},
      {"ColorEachPoint", false, [](auto* S) { S->SetColorEachPoint(true); },
       [](auto* S) { EXPECT_TRUE(S->ColorEachPoint()); }},
      {"AngleIncrement", true, [](auto* S) { S->SetAngleIncrement(15); },
       [](auto* S) { EXPECT_EQ(S->AngleIncrement(), 15); }},
      {"RotationAngle", true, [](auto* S) { S->SetRotationAngle(270); },
       [](auto* S) { EXPECT_EQ(S->RotationAngle(), 270); }},
      {"CircleBrush cross", true, [](auto* S) { S->CircleBrush()->SetStyle(bsCross); },
       [](auto* S) { EXPECT_EQ(S->CircleBrush()->Style(), bsCross); }},
      {"AngleValues descending", true, [](auto* S) { AsPolar(S)->AngleValues()->SetOrder(loDescending); },
       [](auto* S) { EXPECT_EQ(S->AngleValues()->Order(), loDescending); }},
      // The angles stored while the labels were clockwise are mirrored
      // already: reading the flag back must not mirror them again.
      {"ClockWiseLabels with a point added after", true,
       [](auto* S) {
         S->SetClockWiseLabels(true);
         AsPolar(S)->AddPolar(30, 5);
       },
       [](auto* S) {
         EXPECT_TRUE(S->ClockWiseLabels());
         ASSERT_EQ(S->Count(), 3);
         EXPECT_EQ(S->AngleValues()->GetValue(2), 330);
       }},
  };
  return Table;
}

// Two points, the second labelled, so every copy shows its data came along.
void AddTwoPoints(TCustomPolarSeries* S)
{
  if (auto* P = AsPolar(S)) {
    P->AddPolar(45, 3);
    P->AddPolar(120, 7, QStringLiteral("Reef"));
  } else {
    S->Add(3);
    S->Add(7, QStringLiteral("Reef"));
  }
}

void ExpectTwoPoints(TCustomPolarSeries* S)
{
  ASSERT_GE(S->Count(), 2);
  EXPECT_EQ(S->RadiusValues()->GetValue(0), 3);
  EXPECT_EQ(S->RadiusValues()->GetValue(1), 7);
  EXPECT_EQ(S->Labels()->GetLabel(1), QStringLiteral("Reef"));
  if (AsPolar(S)) {
    EXPECT_EQ(S->AngleValues()->GetValue(0), S->ClockWiseLabels() ? 315 : 45);
    EXPECT_EQ(S->AngleValues()->GetValue(1), S->ClockWiseLabels() ? 240 : 120);
  }
}

template <class S>
void ExpectEverySettingSurvives()
{
  RegisterZuzSpecialSeries();
  for (const TPolarSetting& Setting : PolarSettings()) {
    if (Setting.PolarOnly && !std::is_base_of_v<TPolarSeries, S>)
      continue;
    SCOPED_TRACE(S(nullptr).ClassName().toStdString() + ": " + Setting.Name);
    TImageTChart A;
    auto* Series = AddNamed<S>(A, "Series");
    AddTwoPoints(Series);
    Setting.Set(Series);
    Setting.Check(Series);

    auto* Clone = dynamic_cast<TCustomPolarSeries*>(CloneChartSeries(Series));
    ASSERT_NE(Clone, nullptr);
    {
      SCOPED_TRACE("clone");
      Setting.Check(Clone);
      ExpectTwoPoints(Clone);
    }
    delete Clone;

    const QByteArray File = WriteChart(A);
    TImageTChart B;
    TBytesStream In(File);
    ReadComponentFromStream(In, &B);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* Read = dynamic_cast<S*>(B.GetSeries(0));
    ASSERT_NE(Read, nullptr);
    SCOPED_TRACE("chart file");
    Setting.Check(Read);
    ExpectTwoPoints(Read);
  }
}

} // namespace

TEST(PolarSeries, EverySettingSurvivesAChartFileAndAClone)
{
  ExpectEverySettingSurvives<TPolarSeries>();
  ExpectEverySettingSurvives<TRadarSeries>();
  ExpectEverySettingSurvives<TPolarBarSeries>();
}

// The radar computes its angle increment from its point count before every
// drawing: the polar kinds let the user choose it, the radar does not offer it.
TEST(PolarSeries, OnlyKindsWithChosenAnglesPublishTheAngleIncrement)
{
  for (const TClassInfo* C :
       {ClassInfoFor<TPolarSeries>(), ClassInfoFor<TPolarBarSeries>(), ClassInfoFor<TWindRoseSeries>()})
    EXPECT_NE(GetPropInfo(C, QStringLiteral("AngleIncrement")), nullptr) << C->ClassName().toStdString();
  EXPECT_EQ(GetPropInfo(ClassInfoFor<TRadarSeries>(), QStringLiteral("AngleIncrement")), nullptr);
}

// A copied series without a fill would show nothing but its pointers when
// its pen is hidden: copying the formatting shows the pen again.
TEST(PolarSeries, CopiedFormattingWithAClearBrushShowsThePen)
{
  TImageTChart C;
  auto* Source = AddNamed<TPolarSeries>(C, "Source");
  auto* Target = AddNamed<TPolarSeries>(C, "Target");
  Source->Pen()->SetVisible(false);
  Target->AssignFormatting(Source);
  EXPECT_TRUE(Target->Pen()->Visible());
  Source->Brush()->SetStyle(bsSolid);
  Target->AssignFormatting(Source);
  EXPECT_FALSE(Target->Pen()->Visible());
}

namespace {

// A flat chart drawn with the plain canvas (no smoothing, so a pixel is
// either painted or not), no axes and no radial grid, both value axes
// 0 .. 10, the circle's background white on a grey panel.
struct TPolarPixels {
  TPolarPixels() : Chart(300, 300)
  {
    Chart.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    FixPlainScale(Chart, 0, 10, 0, 10);
    Chart.SetColor(clGray);
    Chart.BottomAxis()->Grid()->SetVisible(false);
    Chart.LeftAxis()->Grid()->SetVisible(false);
  }
  template <class S>
  S* AddSeries()
  {
    auto* Series = Add<S>(Chart);
    Series->Pointer()->SetVisible(false);
    Series->SetCircleBackColor(clWhite);
    return Series;
  }
  // The colour drawn at the pixel at distance R (in parts of the value
  // radius) and angle A (degrees, anticlockwise from the right) from the
  // centre of S's circle.
  QRgb At(const TCustomPolarSeries* S, double R, double A)
  {
    const double T = A * std::numbers::pi / 180;
    return Chart.Image.pixel(S->CircleXCenter() + int(std::lround(R * S->AxisXRadius * std::cos(T))),
                             S->CircleYCenter() - int(std::lround(R * S->AxisYRadius * std::sin(T))));
  }
  TImageChart Chart;
};

bool Is(QRgb P, TColor C) { return qRed(P) == GetRValue(C) && qGreen(P) == GetGValue(C) && qBlue(P) == GetBValue(C); }

} // namespace

// Spokes of a polar bar series end at their radius and a null point has
// none; a filled polar series fills the wedges towards the centre in the
// series colour (not the brush's); a radar's background is a polygon with
// one corner per spoke, the first pointing up.
TEST(PolarSeries, PixelsOfSpokesWedgesAndTheRadarBackground)
{
  {
    SCOPED_TRACE("polar bar");
    TPolarPixels P;
    auto* S = P.AddSeries<TPolarBarSeries>();
    S->Pen()->SetColor(clRed);
    S->Pen()->SetWidth(3);
    S->AddPolar(0, 10);
    S->AddPolar(90, 5);
    S->AddNullXY(180, 10);
    P.Chart.Draw();
    ASSERT_GT(S->AxisXRadius, 60);
    EXPECT_TRUE(Is(P.At(S, 0.5, 0), clRed));
    EXPECT_TRUE(Is(P.At(S, 0.9, 0), clRed));
    EXPECT_TRUE(Is(P.At(S, 0.3, 90), clRed));
    EXPECT_TRUE(Is(P.At(S, 0.75, 90), clWhite)) << "the spoke of radius 5 ends half way";
    EXPECT_TRUE(Is(P.At(S, 0.5, 180), clWhite)) << "a null point draws no spoke";
    EXPECT_TRUE(Is(P.At(S, 0.5, 45), clWhite)) << "no ring line joins the spokes";
  }
  {
    SCOPED_TRACE("filled polar");
    TPolarPixels P;
    auto* S = P.AddSeries<TPolarSeries>();
    S->SetSeriesColor(clBlue);
    S->Brush()->SetStyle(bsSolid);
    S->Brush()->SetColor(clYellow);
    S->Pen()->SetVisible(false);
    S->AddPolar(90, 10);
    S->AddPolar(210, 10);
    S->AddPolar(330, 10);
    P.Chart.Draw();
    ASSERT_GT(S->AxisXRadius, 60);
    // The triangle's edge opposite the top corner lies at half the radius
    // below the centre.
    EXPECT_TRUE(Is(P.At(S, 0.6, 90), clBlue));
    EXPECT_TRUE(Is(P.At(S, 0.4, 270), clBlue));
    EXPECT_TRUE(Is(P.At(S, 0.4, 150), clBlue)) << "the closing wedge is filled too";
    EXPECT_TRUE(Is(P.At(S, 0.7, 270), clWhite));
  }
  {
    SCOPED_TRACE("radar");
    TPolarPixels P;
    auto* S = P.AddSeries<TRadarSeries>();
    S->SetCircleBackColor(clLime);
    S->Pen()->SetVisible(false);
    for (double V : {4, 6, 8, 2})
      S->Add(V);
    P.Chart.Draw();
    ASSERT_GT(S->AxisXRadius, 60);
    const double Full = double(S->XRadius()) / S->AxisXRadius;
    // Four spokes: a square standing on a corner, whose sides cross the
    // diagonals at 1 / sqrt 2 of its corners' radius.
    EXPECT_TRUE(Is(P.At(S, 0.6 * Full, 45), clLime));
    EXPECT_TRUE(Is(P.At(S, 0.9 * Full, 90), clLime));
    EXPECT_FALSE(Is(P.At(S, 0.85 * Full, 45), clLime)) << "a round background would reach here";
    EXPECT_FALSE(Is(P.At(S, 0.85 * Full, 225), clLime));
  }
}

// Rotated outside labels reserve the width of "360" above and below as
// well as at the sides; inside labels reserve nothing.
TEST(PolarSeries, RoomForTheAngleLabels)
{
  const struct {
    const char* Name;
    bool Inside, Rotated;
    int32_t Side, TopBottom;
  } Cases[] = {
      {"plain outside", false, false, 18, 12},
      {"rotated outside", false, true, 18, 18},
      {"inside", true, false, 0, 0},
      {"rotated inside", true, true, 0, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPolarChart P(400, 300);
    auto* S = P.AddSeries<TPolarSeries>();
    S->AddPolar(0, 5);
    P.Draw();
    const TRect Plain = P.Chart.ChartRect;
    S->SetCircleLabels(true);
    S->AngleLabels()->SetInside(K.Inside);
    S->AngleLabels()->SetRotated(K.Rotated);
    P.Draw();
    const TRect& R = P.Chart.ChartRect;
    EXPECT_EQ(R.Left - Plain.Left, K.Side);
    EXPECT_EQ(Plain.Right - R.Right, K.Side);
    EXPECT_EQ(R.Top - Plain.Top, K.TopBottom);
    EXPECT_EQ(Plain.Bottom - R.Bottom, K.TopBottom);
  }
}

// A label that is not transparent has its box drawn first: a tenth of the
// text height beside the text, a 25th above and below, each with half the
// frame pen's width when the frame shows.
TEST(PolarSeries, BoxesOfOpaqueAngleLabels)
{
  const struct {
    const char* Name;
    bool Frame;
    int32_t FrameWidth;
    int32_t Beside, Above;
  } Cases[] = {
      {"no frame", false, 4, 1, 0},
      {"frame 4 wide", true, 4, 3, 2},
      {"frame 3 wide", true, 3, 2, 1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPolarChart P(400, 300);
    auto* S = P.AddSeries<TPolarSeries>();
    S->AddPolar(0, 5);
    S->SetCircleLabels(true);
    S->AngleLabels()->SetAntiOverlap(false);
    S->AngleLabels()->SetTransparent(false);
    S->AngleLabels()->Pen()->SetVisible(K.Frame);
    S->AngleLabels()->Pen()->SetWidth(K.FrameWidth);
    S->SetAngleIncrement(90);
    P.Draw();
    // The label at 0 degrees is left-aligned, at 90 centred, at 180
    // right-aligned; each character is 6 pixels wide.
    const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
    const int32_t D = S->XRadius() + int32_t(std::lround(S->XRadius() * 0.03));
    const QStringList Boxes = P.Canvas->Calls(QStringLiteral("Rectangle("));
    const auto Box = [&](int32_t L, int32_t T, int32_t R, int32_t B) {
      return QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(L).arg(T).arg(R).arg(B);
    };
    const int32_t H = K.Beside, V = K.Above;
    EXPECT_TRUE(Boxes.contains(Box(CX + D - H, CY - 5 - V, CX + D + 12 + H, CY + 5 + V)));
    EXPECT_TRUE(Boxes.contains(Box(CX - 9 - H, CY - D - 10 - V, CX + 9 + H, CY - D + V)));
    EXPECT_TRUE(Boxes.contains(Box(CX - D - 24 - H, CY - 5 - V, CX - D + H, CY + 5 + V)));
  }
}

// Rings: the first at the rounded-down multiple of the increment at or
// below the maximum (or the maximum itself), then down by the increment
// to the minimum; labels on the axis take both ends, otherwise neither.
TEST(PolarSeries, RingValues)
{
  const struct {
    const char* Name;
    double Min, Max, Increment;
    bool OnAxis, RoundFirst;
    std::vector<double> Rings;
  } Cases[] = {
      {"on the axis", 0, 10, 2.5, true, true, {10, 7.5, 5, 2.5, 0}},
      {"off the axis", 0, 10, 2.5, false, true, {7.5, 5, 2.5}},
      {"maximum between rings", 0, 9, 2.5, true, true, {7.5, 5, 2.5, 0}},
      {"first ring at the maximum", 0, 9, 2.5, true, false, {9, 6.5, 4, 1.5}},
      {"raised minimum, off the axis", 1, 9, 2, false, true, {8, 6, 4, 2}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPolarChart P;
    auto* S = P.AddSeries<TPolarSeries>();
    S->AddPolar(0, 5);
    P.Chart.SetAxisVisible(true);
    for (TChartAxis* A : {P.Chart.LeftAxis(), P.Chart.RightAxis(), P.Chart.TopAxis(), P.Chart.BottomAxis()})
      A->SetVisible(false);
    TChartAxis* V = P.Chart.LeftAxis();
    V->SetMinMax(K.Min, K.Max);
    V->SetIncrement(K.Increment);
    V->SetLabelsOnAxis(K.OnAxis);
    V->SetRoundFirstLabel(K.RoundFirst);
    P.Draw();
    ASSERT_EQ(V->CalcIncrement(), K.Increment);
    QStringList Expected;
    // The background circle comes first.
    Expected << P.Canvas->Calls(QStringLiteral("EllipseWithZ(")).value(0);
    for (double Value : K.Rings) {
      int32_t RX, RY;
      S->CalcXYRadius(Value, RX, RY);
      const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
      Expected << QStringLiteral("EllipseWithZ(%1,%2,%3,%4)").arg(CX - RX).arg(CY - RY).arg(CX + RX).arg(CY + RY);
    }
    EXPECT_EQ(P.Canvas->Calls(QStringLiteral("EllipseWithZ(")), Expected);
  }
}

// The chart's axes drawn as radius scales from the centre: up (right
// axis), down (left), left (top) and right (bottom); a radar draws only the
// upward one. The right axis takes the vertical axis' logarithmic flag; the
// left and top ones are inverted only while they are drawn.
TEST(PolarSeries, RadiusScalesFromTheCentre)
{
  const auto Probe = [](auto* S, TPolarChart& P, bool Radar) {
    for (double V : {3.0, 6.0, 9.0, 4.0})
      Radar ? (void)S->Add(V) : (void)dynamic_cast<TPolarSeries*>(static_cast<TChartSeries*>(S))->AddPolar(V * 20, V);
    P.Chart.SetAxisVisible(true);
    TChartAxis* H = P.Chart.BottomAxis();
    H->Grid()->SetVisible(false);
    H->Ticks()->SetVisible(false);
    H->MinorTicks()->SetVisible(false);
    P.Chart.LeftAxis()->Grid()->SetVisible(false);
    P.Chart.LeftAxis()->SetLogarithmic(false);
    P.Chart.RightAxis()->SetLogarithmic(true);
    P.Draw();
    const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), RX = S->AxisXRadius, RY = S->AxisYRadius;
    const QStringList Lines = LoggedSegments(P.Canvas->Log);
    // Either way round; an axis line may lie one pixel beside its
    // position, as the chart's own axes do.
    const auto Has = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
      const bool Vertical = X0 == X1;
      for (int32_t D = -1; D <= 1; ++D) {
        const int32_t DX = Vertical ? D : 0, DY = Vertical ? 0 : D;
        const QString A = QStringLiteral("%1,%2-%3,%4").arg(X0 + DX).arg(Y0 + DY).arg(X1 + DX).arg(Y1 + DY);
        const QString B = QStringLiteral("%1,%2-%3,%4").arg(X1 + DX).arg(Y1 + DY).arg(X0 + DX).arg(Y0 + DY);
        if (Lines.contains(A) || Lines.contains(B))
          return true;
      }
      return false;
    };
    EXPECT_TRUE(Has(CX, CY - RY, CX, CY)) << "right axis up from the centre";
    EXPECT_EQ(Has(CX, CY, CX, CY + RY), !Radar) << "left axis down";
    EXPECT_EQ(Has(CX - RX, CY, CX, CY), !Radar) << "top axis to the left";
    EXPECT_EQ(Has(CX, CY, CX + RX, CY), !Radar) << "bottom axis to the right";
    EXPECT_FALSE(P.Chart.RightAxis()->Logarithmic());
    EXPECT_FALSE(P.Chart.LeftAxis()->Inverted());
    EXPECT_FALSE(P.Chart.TopAxis()->Inverted());
  };
  {
    SCOPED_TRACE("polar");
    TPolarChart P;
    Probe(P.AddSeries<TPolarSeries>(), P, false);
  }
  {
    SCOPED_TRACE("radar");
    TPolarChart P;
    Probe(P.AddSeries<TRadarSeries>(), P, true);
  }
}

// Minor ticks between the ticks, inc / (n + 1) apart, from the minor tick
// length's share of the radius to the circle; a radar has none.
TEST(PolarSeries, MinorTicks)
{
  for (const bool Radar : {false, true}) {
    SCOPED_TRACE(Radar ? "radar" : "polar");
    TPolarChart P;
    TCustomPolarSeries* S = Radar ? static_cast<TCustomPolarSeries*>(P.AddSeries<TRadarSeries>())
                                  : static_cast<TCustomPolarSeries*>(P.AddSeries<TPolarSeries>());
    for (int32_t I = 0; I < 4; ++I)
      S->Add(5);
    if (!Radar)
      dynamic_cast<TPolarSeries*>(S)->SetAngleIncrement(90);
    TChartAxis* H = P.Chart.BottomAxis();
    H->Grid()->SetVisible(false);
    H->Ticks()->SetVisible(false);
    H->MinorTicks()->SetVisible(true);
    H->SetMinorTickCount(2);
    H->SetMinorTickLength(20);
    P.Draw();
    const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
    // Both kinds have four spokes a quarter turn apart: minor ticks would
    // lie at the same places.
    QStringList Ticks;
    for (int32_t K = 1; K <= 11; ++K) {
      if (K % 3 == 0)
        continue;
      const double T = K * 30 * std::numbers::pi / 180;
      Ticks << QStringLiteral("%1,%2-%3,%4")
                   .arg(CX + std::lround(0.8 * R * std::cos(T)))
                   .arg(CY - std::lround(0.8 * R * std::sin(T)))
                   .arg(CX + std::lround(R * std::cos(T)))
                   .arg(CY - std::lround(R * std::sin(T)));
    }
    const QStringList Lines = LoggedSegments(P.Canvas->Log);
    for (const QString& Tick : Ticks)
      EXPECT_EQ(Lines.contains(Tick), !Radar) << Tick.toStdString();
  }
}
