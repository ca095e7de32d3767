// Smith charts: impedances to screen points and back, the resistance
// circles and reactance arcs, the data line with its nulls and repeated
// points, and which series draws the grid; golden images.
#include "chart/series/special/SmithSeries.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "rtl/FormatSettings.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TSmithCanvas : public TRecordingCanvas {
public:
  void EllipseWithZ(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t) override
  {
    Rec("EllipseWithZ", {double(X1), double(Y1), double(X2), double(Y2)});
  }
  void TextOut3D(int32_t X, int32_t Y, int32_t, const String& Text, bool) override
  {
    Log << QStringLiteral("Text(%1,%2,%3)").arg(X).arg(Y).arg(Text);
  }
};

// A 2D chart of 300 x 200 pixels without margins; the axes (the grid's
// holders) visible only where a test shows them.
struct TSmithChart {
  TSmithChart() : Chart(300, 200)
  {
    auto C = std::make_unique<TSmithCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    FixPlainScale(Chart, 0, 10, 0, 10);
  }
  TSmithSeries* AddSeries()
  {
    auto* S = Add<TSmithSeries>(Chart);
    S->Pointer()->SetVisible(false);
    return S;
  }
  void Draw()
  {
    Canvas->Log.clear();
    Chart.Draw();
  }
  TImageChart Chart;
  TSmithCanvas* Canvas;
};

} // namespace

TEST(SmithSeries, ImpedancesOnTheCircle)
{
  TSmithChart P;
  auto* S = P.AddSeries();
  S->AddPoint(1, 1);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
  ASSERT_GT(R, 10);
  ASSERT_EQ(S->AxisYRadius, R);
  const struct {
    const char* Name;
    double Re, Im;
    TPoint Expected;
  } Cases[] = {
      {"matched load", 1, 0, {CX, CY}},
      {"short", 0, 0, {CX - R, CY}},
      {"pure inductance 1", 0, 1, {CX, CY - R}},
      {"pure capacitance 1", 0, -1, {CX, CY + R}},
      {"r 3", 3, 0, {CX + R / 2, CY}},
      {"1 + j", 1, 1, {CX + int32_t(std::lround(R * 0.2)), CY - int32_t(std::lround(R * 0.4))}},
  };
  for (const auto& K : Cases) {
    TPoint Got;
    S->ZToPos(K.Re, K.Im, Got.X, Got.Y);
    EXPECT_EQ(Got, K.Expected) << K.Name;
  }
}

TEST(SmithSeries, ScreenPointsBackToImpedances)
{
  TSmithChart P;
  auto* S = P.AddSeries();
  S->AddPoint(2, -0.5);
  P.Draw();
  const double Tolerance = 4.0 / S->AxisXRadius;
  double R, X;
  S->PosToZ(S->CalcXPos(0), S->CalcYPos(0), R, X);
  EXPECT_NEAR(R, 2, 10 * Tolerance);
  EXPECT_NEAR(X, -0.5, 3 * Tolerance);
  S->PosToZ(S->CircleXCenter(), S->CircleYCenter(), R, X);
  EXPECT_DOUBLE_EQ(R, 1);
  EXPECT_DOUBLE_EQ(X, 0);
  // Where the circle touches the real axis on the right, z is infinite.
  S->PosToZ(S->CircleXCenter() + S->AxisXRadius, S->CircleYCenter(), R, X);
  EXPECT_TRUE(std::isinf(R));
}

TEST(SmithSeries, GridCirclesAndLabels)
{
  TSmithChart P;
  P.Chart.SetAxisVisible(true);
  P.Chart.LeftAxis()->SetVisible(false);
  auto* S = P.AddSeries();
  S->AddPoint(1, 0);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->AxisXRadius;
  const int32_t Right = S->CircleRect().Right;
  QStringList Ellipses = P.Canvas->Calls(QStringLiteral("EllipseWithZ("));
  // The chart's circle, then the resistance circles r = 0, 0.2, 0.5, 1,
  // 2, 5 and 10, each touching the circle's right edge.
  ASSERT_EQ(Ellipses.size(), 8);
  const double Rs[] = {0, 0.2, 0.5, 1, 2, 5, 10};
  for (int32_t I = 0; I < 7; ++I) {
    const int32_t B = int32_t(std::nearbyint(R / (Rs[I] + 1)));
    EXPECT_EQ(Ellipses[I + 1],
              QStringLiteral("EllipseWithZ(%1,%2,%3,%4)").arg(Right - 2 * B).arg(CY - B).arg(Right).arg(CY + B))
        << Rs[I];
  }
  QStringList Texts = P.Canvas->Calls(QStringLiteral("Text("));
  ASSERT_EQ(Texts.size(), 7);
  EXPECT_EQ(Texts[3], QStringLiteral("Text(%1,%2,1)").arg(CX).arg(CY));
  EXPECT_EQ(Texts[1], QStringLiteral("Text(%1,%2,0.2)").arg(CX + R - 2 * int32_t(std::nearbyint(R / 1.2))).arg(CY));
  EXPECT_TRUE(P.Canvas->Calls(QStringLiteral("Arc")).isEmpty());

  // The reactance arcs (vertical axis): the diameter and an upper and
  // lower arc for each other value, labelled x and -x.
  P.Chart.LeftAxis()->SetVisible(true);
  P.Chart.BottomAxis()->SetVisible(false);
  S->SetImagSymbol(QStringLiteral("j"));
  P.Draw();
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("Arc")).size(), 22);
  Texts = P.Canvas->Calls(QStringLiteral("Text("));
  ASSERT_EQ(Texts.size(), 23);
  EXPECT_TRUE(Texts[0].endsWith(QStringLiteral(",0j)")));
  EXPECT_TRUE(Texts[1].endsWith(QStringLiteral(",0.1j)")));
  EXPECT_TRUE(Texts[2].endsWith(QStringLiteral(",-0.1j)")));
  // Each label stands at its point, moved up by the text height where the
  // angle round the centre (in degrees, times 57.29577) lies in (0, 180):
  // "0j" left of the circle and "1j" at its top both sit above their
  // points, "-1j" at the bottom stays on its point.
  P.Canvas->AssignFont(S->CLabelsFont());
  const int32_t TH = P.Canvas->TextHeight(QStringLiteral("W"));
  const int32_t YR = S->YRadius();
  const struct {
    QString Text;
    int32_t X, Y;
  } Labels[] = {
      {QStringLiteral("0j"), S->CircleRect().Left, CY - TH},
      {QStringLiteral("1j"), CX, CY - YR - TH},
      {QStringLiteral("-1j"), CX, CY + YR},
  };
  for (const auto& K : Labels)
    EXPECT_TRUE(Texts.contains(QStringLiteral("Text(%1,%2,%3)").arg(K.X).arg(K.Y).arg(K.Text)))
        << K.Text.toStdString() << " in " << Texts.join(QLatin1Char(' ')).toStdString();

  // Axes hidden, or in front of the series: no grid, only the circle.
  P.Chart.SetAxisVisible(false);
  P.Draw();
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("EllipseWithZ(")).size(), 1);
  EXPECT_TRUE(P.Canvas->Calls(QStringLiteral("Arc")).isEmpty());
  P.Chart.SetAxisVisible(true);
  P.Chart.Axes().SetBehind(false);
  P.Draw();
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("EllipseWithZ(")).size(), 1);
}

TEST(SmithSeries, OnlyTheFirstSeriesDrawsTheCircle)
{
  TSmithChart P;
  auto* A = P.AddSeries();
  auto* B = P.AddSeries();
  A->AddPoint(1, 0);
  B->AddPoint(1, 1);
  P.Draw();
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("EllipseWithZ(")).size(), 1);
  EXPECT_EQ(A->CircleRect(), B->CircleRect());
}

TEST(SmithSeries, DataLineNullsAndRepeatedPoints)
{
  const struct {
    TTreatNullsStyle Nulls;
    int32_t Segments;
  } Cases[] = {{tnSkip, 1}, {tnDontPaint, 2}, {tnIgnore, 3}};
  for (const auto& K : Cases) {
    TSmithChart P;
    auto* S = P.AddSeries();
    S->SetTreatNulls(K.Nulls);
    S->AddPoint(0, 0);
    S->AddPoint(0, 0);
    S->AddPoint(1, 0);
    S->AddNullXY(1, 1);
    S->AddPoint(0, 1);
    P.Draw();
    // The repeated first point adds no zero-length segment; a skipped null
    // splits the line, others are passed over or drawn.
    EXPECT_EQ(LoggedSegments(P.Canvas->Log).size(), K.Segments) << int(K.Nulls);
  }
}

TEST(SmithSeries, ClickedOnlyOnPointers)
{
  TSmithChart P;
  auto* S = P.AddSeries();
  S->AddPoint(1, 0);
  S->AddPoint(0, 1);
  P.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter();
  EXPECT_EQ(S->Clicked(CX, CY), -1);
  S->Pointer()->SetVisible(true);
  P.Draw();
  EXPECT_EQ(S->Clicked(CX + 1, CY - 1), 0);
  EXPECT_EQ(S->Clicked(CX, CY - S->AxisYRadius + 2), 1);
  // On the line between them, away from both points.
  EXPECT_EQ(S->Clicked(CX, CY - S->AxisYRadius / 2), -1);
}

TEST(SmithSeries, SampleValuesAndGridPens)
{
  TSmithChart P;
  auto* S = P.AddSeries();
  S->AddSampleValues(4);
  ASSERT_EQ(S->Count(), 4);
  const double Rs[] = {0, 1.625, 3.25, 4.875};
  for (int32_t I = 0; I < 4; ++I) {
    EXPECT_DOUBLE_EQ(S->ResistanceValues()->GetValue(I), Rs[I]);
    const double X = S->ReactanceValues()->GetValue(I);
    EXPECT_TRUE(X >= 0.95 - 1e-12 && X <= 0.95 + 0.25 * I + 1e-12) << X;
  }
  EXPECT_EQ(S->ResistanceValues()->Name(), QStringLiteral("Resistance"));
  EXPECT_EQ(S->ReactanceValues()->Name(), QStringLiteral("Reactance"));

  TZuzPen Red;
  Red.SetColor(clRed);
  Red.SetWidth(3);
  S->SetCCirclePen(&Red);
  EXPECT_EQ(S->CCirclePen()->Color(), clRed);
  EXPECT_EQ(P.Chart.LeftAxis()->Grid()->Width(), 3);
  EXPECT_EQ(S->RCirclePen(), P.Chart.BottomAxis()->Grid());
  TSmithSeries Loose(nullptr);
  EXPECT_TRUE(Loose.CLabels());
  EXPECT_EQ(Loose.CCirclePen(), Loose.Pen());
}

TEST(SmithSeries, Goldens)
{
  const auto Build = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TSmithSeries>(C);
    S->SetSeriesColor(clRed);
    S->Pen()->SetWidth(2);
    const double Points[][2] = {{0.2, 0.5}, {0.5, 1}, {1, 1.2}, {2, 0.8}, {2, -0.5}, {1, -1}, {0.4, -0.6}};
    for (const auto& Z : Points)
      S->AddPoint(Z[0], Z[1]);
  };
  const TGoldenChartCase Cases[] = {
      {"smith_2d", false, 320, 280, Build},
      {"smith_3d", true, 320, 280, Build},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

// The first Smith series makes room for the reactance labels: a text
// height and 2 pixels above and below, the width of "360" at the sides
// (the chart here is wider than high, so the circle loses the height's
// share); and half the circle pen's width all round.
TEST(SmithSeries, RoomForLabelsAndTheCirclePen)
{
  const auto Radius = [](bool Labels, int PenWidth, int* TextHeight) {
    TSmithChart P;
    auto* S = P.AddSeries();
    S->SetCLabels(Labels);
    S->CirclePen()->SetWidth(PenWidth);
    S->AddPoint(1, 0);
    P.Draw();
    *TextHeight = P.Canvas->TextHeight(QStringLiteral("W"));
    return S->YRadius();
  };
  int H = 0;
  const int Plain = Radius(false, 1, &H);
  EXPECT_EQ(Radius(false, 9, &H), Plain - 4);
  EXPECT_EQ(Radius(true, 1, &H), Plain - (H + 2));
}

// The gallery sample: a flat-looking 3D view (5 percent, not orthogonal,
// elevation 360, zoom 90) without labels on the right and top axes.
TEST(SmithSeries, GallerySample)
{
  TSmithChart P;
  auto* S = P.AddSeries();
  S->PrepareForGallery();
  EXPECT_EQ(P.Chart.Chart3DPercent(), 5);
  EXPECT_FALSE(P.Chart.RightAxis()->Labels());
  EXPECT_FALSE(P.Chart.TopAxis()->Labels());
  EXPECT_FALSE(P.Chart.View3DOptions()->Orthogonal());
  EXPECT_EQ(P.Chart.View3DOptions()->Elevation(), 360);
  EXPECT_EQ(P.Chart.View3DOptions()->Zoom(), 90);
  EXPECT_EQ(S->GetEditorClass(), QStringLiteral("TSmithSeriesEdit"));
}

// Grid labels follow the system's number format: a decimal comma where
// the locale has one, and the reactance labels end in the imaginary
// symbol.
TEST(SmithSeries, GridLabelsInTheSystemsNumberFormat)
{
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  FormatSettings.DecimalSeparator = QLatin1Char(',');
  TSmithChart P;
  P.Chart.SetAxisVisible(true);
  auto* S = P.AddSeries();
  S->AddPoint(1, 0);
  P.Draw();
  const QStringList Texts = P.Canvas->Calls(QStringLiteral("Text("));
  EXPECT_EQ(Texts.filter(QRegularExpression(QStringLiteral(",0,2\\)$"))).size(), 1) << Texts.join(' ').toStdString();
  EXPECT_EQ(Texts.filter(QRegularExpression(QStringLiteral(",-0,3i\\)$"))).size(), 1) << Texts.join(' ').toStdString();
  EXPECT_EQ(S->GetXCircleLabel(1.5), QStringLiteral("1,5i"));
}
