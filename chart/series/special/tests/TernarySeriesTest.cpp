// The ternary series: where shares land in the triangle, the divisions and
// labels of its side axes, legend and mark texts, clicks that must find
// the point drawn there, the switch to 2D and to per-point colours, and
// whole charts against golden pictures.
#include "chart/series/special/TernarySeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// A ternary series on a plain recording chart, without vertex titles so
// that the triangle fills the chart rectangle.
TTernarySeries* AddTernary(TPixelChart& C)
{
  auto* S = Add<TTernarySeries>(C);
  S->VertexTitle()->SetVisible(false);
  return S;
}

} // namespace

TEST(TernarySeries, SharesLandInTheTriangle)
{
  TPixelChart C;
  TTernarySeries* S = AddTernary(C);
  S->AddXYZ(1, 1, 1);
  C.Redraw();
  // The triangle stands on the shorter side of the 300 x 200 rectangle.
  const TRect R = C.ChartRect;
  const int32_t Side = std::min(R.Right - R.Left, R.Bottom - R.Top);
  EXPECT_EQ(S->VertexB.X - S->VertexC.X, Side);
  EXPECT_EQ(S->VertexC.Y - S->VertexA.Y, int32_t(std::nearbyint(Side / 2 * 1.7320508076)));
  EXPECT_EQ(S->VertexA.X, C.ChartXCenter());
  const int32_t Third = int32_t(std::nearbyint((S->VertexC.Y - S->VertexA.Y) / 3.0));
  const TPoint Centre{S->VertexA.X, S->VertexC.Y - Third};
  const struct {
    double A, B, C;
    TPoint Expected;
  } Cases[] = {
      {0, 0, 0, S->VertexC},
      {100, 0, 0, S->VertexA},
      {0, 100, 0, S->VertexB},
      {0, 0, 100, S->VertexC},
      {1, 1, 1, Centre},
      {33.3, 33.3, 33.3, Centre},
      {0.5, 0.5, 0, TPoint{(S->VertexA.X + S->VertexB.X) / 2, (S->VertexA.Y + S->VertexB.Y) / 2}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.A << " " << K.B << " " << K.C);
    const TPoint P = S->CalcPointFromValues(K.A, K.B, K.C);
    EXPECT_NEAR(P.X, K.Expected.X, 1);
    EXPECT_NEAR(P.Y, K.Expected.Y, 1);
  }
  // The series' own positions are those of its values.
  EXPECT_EQ(S->CalcXPos(0), Centre.X);
  EXPECT_EQ(S->CalcYPos(0), Centre.Y);
}

TEST(TernarySeries, Normalising)
{
  TTernarySeries S(nullptr);
  const struct {
    double A, B, C, Coeff, EA;
  } Cases[] = {{0, 0, 0, 0, 0}, {50, 30, 20, 1, 50}, {1, 1, 2, 25, 25}, {2, 0, 0, 50, 100}};
  for (const auto& K : Cases) {
    double A = K.A, B = K.B, Cv = K.C;
    S.HomogeniseValues(A, B, Cv);
    EXPECT_DOUBLE_EQ(S.PercentCoeff(), K.Coeff);
    EXPECT_DOUBLE_EQ(A, K.EA);
    EXPECT_DOUBLE_EQ(A + B + Cv, K.A + K.B + K.C == 0 ? 0 : 100);
  }
}

TEST(TernarySeries, Divisions)
{
  const struct {
    double Increment;
    int32_t N;
  } Cases[] = {{0, 10},   {25, 4}, {30, 10}, {50, 2},   {4, 25},      {100, 10},  {200, 10},
               {-20, 10}, {7, 10}, {1, 100}, {0.5, 10}, {1e-300, 10}, {1e300, 10}};
  for (const auto& K : Cases) {
    EXPECT_EQ(TTernarySeries::DivisionCount(K.Increment), K.N) << K.Increment;
  }
  // The sides' division points follow the bottom axis' increment.
  TPixelChart C;
  C.SetAxisVisible(true);
  TTernarySeries* S = AddTernary(C);
  S->AddXYZ(1, 2, 3);
  C.BottomAxis()->SetIncrement(25);
  C.Redraw();
  ASSERT_EQ(S->BottomPoints().size(), 3u);
  EXPECT_EQ(S->LeftPoints().size(), 3u);
  // Index 0 of the bottom side lies nearest the bottom-right corner.
  EXPECT_GT(S->BottomPoints()[0].X, S->BottomPoints()[2].X);
  EXPECT_EQ(S->BottomPoints()[1].X, (S->VertexB.X + S->VertexC.X) / 2);
  // Index 0 of the left side lies nearest the top.
  EXPECT_LT(S->LeftPoints()[0].Y, S->LeftPoints()[2].Y);
}

// Grid lines and ticks of two divisions (increment 50) at the middle of
// each side: the bottom grid runs to the left side's middle, the right
// grid to the right side's, the left grid level across; every tick points
// into the triangle. The middles are worked out here from the corners.
TEST(TernarySeries, GridAndTicksAtTheSidesMiddles)
{
  TPixelChart C;
  C.SetAxisVisible(true);
  TTernarySeries* S = AddTernary(C);
  S->AddXYZ(1, 2, 3);
  C.BottomAxis()->SetIncrement(50);
  for (TChartAxis* A : {C.BottomAxis(), C.LeftAxis(), C.RightAxis()}) {
    A->SetLabels(false);
    A->Axis()->SetVisible(false);
    A->SetTickLength(10);
  }
  const QStringList Lines = C.Redraw();
  const TPoint Top = S->VertexA, Left = S->VertexC, Right = S->VertexB;
  // Half way along a side, as the integer steps of the side points go.
  const auto Middle = [](const TPoint& From, const TPoint& To) {
    const int32_t Dx = std::abs(To.X - From.X), Dy = std::abs(To.Y - From.Y);
    const int32_t Gy = To.X < From.X && To.Y < From.Y ? Dy - Dy * 50 / 100 : Dy * 50 / 100;
    return TPoint{std::min(From.X, To.X) + Dx - Dx * 50 / 100, std::min(From.Y, To.Y) + Gy};
  };
  const TPoint B{int32_t(std::nearbyint(0.5 * (Right.X - Left.X) + Left.X)), Left.Y};
  const TPoint L = Middle(Left, Top), R = Middle(Right, Top);
  ASSERT_EQ(S->BottomPoints(), std::vector<TPoint>{B});
  ASSERT_EQ(S->LeftPoints(), std::vector<TPoint>{L});
  ASSERT_EQ(S->RightPoints(), std::vector<TPoint>{R});
  // The tick's slant: 10 pixels at 60 degrees.
  const int32_t Tx = 5, Ty = 9;
  const auto Seg = [](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    return QStringLiteral("%1,%2-%3,%4").arg(X0).arg(Y0).arg(X1).arg(Y1);
  };
  const QStringList Expected = {
      // Grid: bottom, right, left.
      Seg(B.X, B.Y, L.X, L.Y),
      Seg(B.X, B.Y, R.X, R.Y),
      Seg(L.X, L.Y, R.X, L.Y),
      // Ticks: bottom, left, right.
      Seg(B.X, B.Y, B.X + Tx, B.Y - Ty),
      Seg(B.X, B.Y, B.X - Tx, B.Y - Ty),
      Seg(L.X, L.Y, L.X + Tx, L.Y + Ty),
      Seg(L.X, L.Y, L.X + 10, L.Y),
      Seg(R.X, L.Y, R.X - Tx, R.Y + Ty),
      Seg(R.X, L.Y, R.X - 10, L.Y),
  };
  EXPECT_EQ(Lines, Expected);
}

TEST(TernarySeries, AxisLabelsInBothScales)
{
  const struct {
    double Increment;
    TTernaryAxisScale Scale;
    QStringList Inner;
  } Cases[] = {
      {0, tlasPercent, {"10", "20", "30", "40", "50", "60", "70", "80", "90"}},
      {0, tlasUnit, {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}},
      {25, tlasPercent, {"25", "50", "75"}},
      {4, tlasUnit, {"0.0", "0.1", "0.1", "0.2", "0.2", "0.2", "0.3", "0.3", "0.4", "0.4", "0.4", "0.5",
                     "0.5", "0.6", "0.6", "0.6", "0.7", "0.7", "0.8", "0.8", "0.8", "0.9", "0.9", "1.0"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Increment << " " << int(K.Scale));
    TPixelChart C;
    C.SetAxisVisible(true);
    TTernarySeries* S = AddTernary(C);
    S->AddXYZ(1, 2, 3);
    S->SetRotateLabels(false);
    S->SetAxisScale(K.Scale);
    C.RightAxis()->SetLabels(false);
    C.LeftAxis()->SetLabels(false);
    C.BottomAxis()->SetLabelsOnAxis(false);
    C.BottomAxis()->SetIncrement(K.Increment);
    C.Redraw();
    QStringList Texts = LoggedTexts(C.Canvas->Log);
    // The bottom side counts up from its right-hand end.
    EXPECT_EQ(Texts.mid(Texts.size() - K.Inner.size()), K.Inner);
  }
}

TEST(TernarySeries, AxisLabelEventSeesTheBottomAxis)
{
  TPixelChart C;
  C.SetAxisVisible(true);
  TTernarySeries* S = AddTernary(C);
  S->AddXYZ(1, 2, 3);
  C.BottomAxis()->SetIncrement(50);
  int32_t Ours = 0;
  C.OnGetAxisLabel = [&](TChartAxis* Sender, TChartSeries* Series, int32_t, String& Text) {
    if (Text == QStringLiteral("0.5") && !Series) {
      EXPECT_EQ(Sender, C.BottomAxis());
      ++Ours;
      Text = QStringLiteral("half");
    }
  };
  S->SetRotateLabels(false);
  S->SetAxisScale(tlasUnit);
  C.Redraw();
  // One inner label on each of the three sides.
  EXPECT_EQ(Ours, 3);
  EXPECT_EQ(LoggedTexts(C.Canvas->Log).count(QStringLiteral("half")), 3);
}

TEST(TernarySeries, HiddenAxesStillShowVertexTitles)
{
  TPixelChart C;
  auto* S = Add<TTernarySeries>(C);
  S->AddXYZ(1, 2, 3);
  C.Redraw();
  EXPECT_TRUE(S->BottomPoints().empty());
  const QStringList Texts = LoggedTexts(C.Canvas->Log);
  for (const char* T : {"A", "B", "C"}) {
    EXPECT_TRUE(Texts.contains(QString::fromLatin1(T))) << T << " in " << Texts.join(u'|').toStdString();
  }
}

TEST(TernarySeries, VertexTitlesTakeTheirRoom)
{
  TPixelChart C;
  auto* S = Add<TTernarySeries>(C);
  S->AddXYZ(1, 2, 3);
  int32_t Top = 0, Bottom = 0;
  S->CalcVerticalMargins(Top, Bottom);
  const int32_t Line = C.Canvas->TextHeight(QStringLiteral("W"));
  EXPECT_EQ(Top, Line);
  EXPECT_EQ(Bottom, Line);
  TStringList Two, One;
  Two.Add(QStringLiteral("Sand"));
  Two.Add(QStringLiteral("fraction"));
  One.Add(QStringLiteral("Silt"));
  S->SetVertexTitles({&One, &Two, &One});
  Top = Bottom = 0;
  S->CalcVerticalMargins(Top, Bottom);
  EXPECT_EQ(Top, Line);
  EXPECT_EQ(Bottom, 2 * Line);
  C.Redraw();
  const int32_t Height = S->VertexC.Y - S->VertexA.Y;
  const QStringList Texts = LoggedTexts(C.Canvas->Log);
  EXPECT_TRUE(Texts.contains(QStringLiteral("fraction")));
  // Without titles the triangle grows into their room.
  S->VertexTitle()->SetVisible(false);
  C.Redraw();
  EXPECT_GT(S->VertexC.Y - S->VertexA.Y, Height);
}

// The vertex titles stand centred over the top corner, from the bottom
// right corner rightwards and ending at the bottom left corner, lowered
// by the bottom margin while the bottom labels stand on the axis.
TEST(TernarySeries, VertexTitlesAtTheirCorners)
{
  for (const bool OnAxis : {true, false}) {
    SCOPED_TRACE(OnAxis);
    TPixelChart C;
    auto* S = Add<TTernarySeries>(C);
    S->AddXYZ(1, 2, 3);
    C.BottomAxis()->SetLabelsOnAxis(OnAxis);
    C.RightAxis()->SetLabelsOnAxis(false);
    TStringList A, B, Cc;
    A.Add(QStringLiteral("Sand"));
    B.Add(QStringLiteral("Silt"));
    Cc.Add(QStringLiteral("Clay"));
    S->SetVertexTitles({&A, &B, &Cc});
    C.Redraw();
    int32_t Top = 0, Bottom = 0;
    S->CalcVerticalMargins(Top, Bottom);
    C.Canvas->AssignFont(S->VertexTitle()->Font());
    const int32_t Lower = OnAxis ? Bottom : 0;
    // The last title drawn is C's.
    EXPECT_EQ(S->VertexTitle()->ShapeBounds.Left, S->VertexC.X - C.Canvas->TextWidth(QStringLiteral("Clay")));
    EXPECT_EQ(S->VertexTitle()->ShapeBounds.Top, S->VertexC.Y + Lower);
  }
}

TEST(TernarySeries, LegendTexts)
{
  TPixelChart C;
  TTernarySeries* S = AddTernary(C);
  S->SetPercentFormat(QStringLiteral("0.#"));
  S->AddBubbleXYZWeight(20, 30, 50, 5, 2, QStringLiteral("P"));
  S->AddBubbleXYZWeight(60, 10, 30, 7, 4, QStringLiteral("Q"));
  const QString Sep(ZuzLegendColumnSeparator);
  const QString V = QStringLiteral("20 30 50"), P = QStringLiteral("25 75 62.5");
  const struct {
    TLegendTextStyle Style;
    TTernaryLegendStyle Ternary;
    QString Expected;
  } Cases[] = {
      {ltsPlain, tlsWeight, "P"},
      {ltsLeftValue, tlsValues, V + Sep + "P"},
      {ltsRightValue, tlsValuesBubble, "P" + Sep + V + " 5"},
      {ltsLeftPercent, tlsValuesBubbleWeight, P + Sep + "P 5 2"},
      {ltsRightPercent, tlsBubble, "5"},
      {ltsXAndPercent, tlsBubbleWeight, "5 2"},
      {ltsPercent, tlsValues, P},
      {ltsXAndValue, tlsValues, V},
      {ltsXAndText, tlsValues, V + Sep + "P"},
      {ltsXAndValueAndText, tlsWeight, "2"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Expected.toStdString());
    S->SetTernaryLegendStyle(K.Ternary);
    EXPECT_EQ(S->LegendString(0, K.Style), K.Expected);
  }
  // The palette on with each point in its own colour: the legend still
  // lists the points; with one colour for all it lists palette entries.
  S->SetUsePalette(true);
  EXPECT_EQ(S->CountLegendItems(), 2);
  EXPECT_EQ(S->LegendString(1, ltsPlain), QStringLiteral("Q"));
  S->SetColorEachPoint(false);
  EXPECT_EQ(S->CountLegendItems(), S->PaletteSteps());
  EXPECT_NO_THROW(S->LegendString(S->PaletteSteps() - 1, ltsPlain));
  // Without weights the percentages are the whole.
  TTernarySeries* W = AddTernary(C);
  W->SetPercentFormat(QStringLiteral("0.#"));
  W->AddXYZ(20, 30, 50, QStringLiteral("R"), clDefault);
  EXPECT_EQ(W->LegendString(0, ltsPercent), QStringLiteral("100"));
}

TEST(TernarySeries, MarkTexts)
{
  TPixelChart C;
  TTernarySeries* S = AddTernary(C);
  S->AddBubbleXYZWeight(20, 30, 50, 5, 2, QStringLiteral("P"));
  const String Short = S->GetMarkText(0);
  S->SetTernaryMarkStyle(zidLong);
  EXPECT_EQ(S->GetMarkText(0), Short + " 5 2");
  S->SetTernaryMarkStyle(zidLongLabelled);
  EXPECT_EQ(S->GetMarkText(0), Short + ZuzTextLineBreak + ZuzMsg_ValuesBubbleRadius + " 5" + ZuzTextLineBreak +
                                   ZuzMsg_ValuesWeighting + " 2");
  // A handler of the user's own replaces the radius and weight.
  S->OnGetMarkText = [](TChartSeries*, int32_t, String&) {};
  EXPECT_EQ(S->GetMarkText(0), Short);
}

TEST(TernarySeries, ClicksFindThePointDrawnThere)
{
  TPixelChart C;
  TTernarySeries* S = AddTernary(C);
  S->Pointer()->SetHorizSize(4);
  S->Pointer()->SetVertSize(4);
  S->AddXYZ(100, 0, 0, QStringLiteral("top"), clRed);
  S->AddXYZ(0, 100, 0, QStringLiteral("hidden"), clNone);
  S->AddXYZ(0, 0, 100, QStringLiteral("left"), clBlue);
  C.Redraw();
  // The point without colour is not drawn, and the one after it still
  // answers at its own place.
  EXPECT_EQ(S->Clicked(S->VertexA.X, S->VertexA.Y), 0);
  EXPECT_EQ(S->Clicked(S->VertexB.X, S->VertexB.Y), -1);
  EXPECT_EQ(S->Clicked(S->VertexC.X + 2, S->VertexC.Y - 1), 2);
  EXPECT_EQ(S->Clicked((S->VertexB.X + S->VertexC.X) / 2, S->VertexC.Y - 30), -1);
  // Bubbles are hit within their own radius.
  S->SetTernaryStyle(tsBubble);
  S->RadiusValues()->SetValue(2, 20);
  C.Redraw();
  EXPECT_EQ(S->Clicked(S->VertexC.X + 10, S->VertexC.Y - 10), 2);
  EXPECT_EQ(S->Clicked(S->VertexC.X + 10, S->VertexC.Y - 30), -1);
  int32_t Reported = -1;
  S->OnClickPointer = [&](TTernarySeries*, int32_t ValueIndex, int32_t, int32_t) { Reported = ValueIndex; };
  EXPECT_TRUE(S->RaiseClicked());
  S->MouseDown(0, true, mbLeft, {}, S->VertexA.X, S->VertexA.Y);
  EXPECT_EQ(Reported, 0);
}

TEST(TernarySeries, DrawsFlatAndWithoutWeightsByPointColours)
{
  TPixelChart C;
  C.SetView3D(true);
  TTernarySeries* S = AddTernary(C);
  S->AddXYZ(1, 2, 3);
  S->AddXYZ(3, 2, 1);
  S->SetUsePalette(true);
  C.Redraw();
  EXPECT_FALSE(C.View3D());
  EXPECT_FALSE(S->UseColorRange());
  EXPECT_FALSE(S->UsePalette());
  EXPECT_TRUE(S->ColorEachPoint());
  EXPECT_FALSE(S->UseAxis());
  // With weights the palette colours by them.
  TPixelChart D;
  TTernarySeries* W = AddTernary(D);
  W->SetColorEachPoint(false);
  W->AddBubbleXYZWeight(1, 2, 3, 5, 10);
  W->AddBubbleXYZWeight(3, 2, 1, 5, 20);
  D.Redraw();
  EXPECT_TRUE(W->UseColorRange());
  EXPECT_EQ(W->GetValueColor(0), W->EndColor());
  EXPECT_EQ(W->GetValueColor(1), W->StartColor());
  EXPECT_EQ(W->CountLegendItems(), 2);
}

// Placed on a chart in the designer the series turns the chart flat at
// once; placed by the program, the chart turns flat only when drawn.
TEST(TernarySeries, PlacedInTheDesignerTheChartTurnsFlat)
{
  for (const bool Designing : {true, false}) {
    SCOPED_TRACE(Designing);
    TImageTChart C(200, 200);
    C.SetView3D(true);
    TTernarySeries S(nullptr);
    if (Designing)
      S.IncludeState(csDesigning);
    S.SetParentChart(&C);
    EXPECT_EQ(C.View3D(), !Designing);
    S.ExcludeState(csDesigning);
    S.SetParentChart(nullptr);
  }
}

TEST(TernarySeries, Goldens)
{
  EnsureQtApplication();
  ZuzSeedSampleValues(7);
  CheckChartGoldens({"ternary_2d", false, 360, 300, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TTernarySeries>(C);
                       S->AddSampleValues(12);
                     }});
  ZuzSeedSampleValues(7);
  CheckChartGoldens({"ternary_bubble_3d", true, 360, 300, [](TImageTChart& C) {
                       C.Legend()->SetVisible(false);
                       auto* S = Add<TTernarySeries>(C);
                       S->SetTernaryStyle(tsBubble);
                       S->SetAxisScale(tlasUnit);
                       S->AddSampleValues(8);
                     }});
}

// The pointer events are published: a form names its handlers through
// them, and a handler set that way is the one the series calls.
TEST(TernarySeries, PointerEventsArePublished)
{
  TPixelChart C;
  TTernarySeries* S = AddTernary(C);
  S->AddXYZ(100, 0, 0);
  const TPropInfo* Click = GetPropInfo(S, QStringLiteral("OnClickPointer"));
  const TPropInfo* Style = GetPropInfo(S, QStringLiteral("OnGetPointerStyle"));
  ASSERT_NE(Click, nullptr);
  ASSERT_NE(Style, nullptr);
  EXPECT_EQ(Click->Kind, tkMethod);
  EXPECT_EQ(Style->Kind, tkMethod);
  int32_t Reported = -1;
  SetMethodProp(S, Click,
                TSeriesClickPointer3DEvent<TTernarySeries>(
                    [&](TTernarySeries*, int32_t ValueIndex, int32_t, int32_t) { Reported = ValueIndex; }));
  SetMethodProp(S, Style, TOnGetPointerStyle([](TChartSeries*, int32_t) { return psDiamond; }));
  S->MouseDown(0, true, mbLeft, {}, 0, 0);
  EXPECT_EQ(Reported, 0);
  ASSERT_TRUE(S->OnGetPointerStyle);
  EXPECT_EQ(S->OnGetPointerStyle(S, 0), psDiamond);
}
