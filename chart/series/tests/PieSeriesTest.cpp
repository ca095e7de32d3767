// The pie series: slice angles (grouping into the other slice, zero and
// negative values, half pies), exploded slices, concentric rings, the
// angles a 2D donut is drawn with, the slice lists kept in step with the
// points, the legend items of grouped points, mark placement, and the
// circle geometry of circled series.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/LabelsList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/series/PieSeries.h"
#include "chart/canvas/ZuzGradient.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "platform/ObjectText.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// Logs the slices drawn in 2D with their angles (degrees).
class TSliceLogCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::Pie;
  void Pie(const TRect& R, double Start, double End) override
  {
    Slices << QStringLiteral("Pie %1..%2 r%3").arg(Start).arg(End).arg((R.Right - R.Left) / 2);
  }
  void Donut(int32_t, int32_t, int32_t XRadius, int32_t, double Start, double End, double Hole) override
  {
    Slices << QStringLiteral("Donut %1..%2 r%3 hole %4").arg(Start).arg(End).arg(XRadius).arg(Hole);
  }
  QStringList Slices;
};

class TPieChart : public TImageChart {
public:
  TPieChart() : TImageChart(400, 300)
  {
    auto C = std::make_unique<TSliceLogCanvas>();
    Canvas = C.get();
    SetInternalCanvas(std::move(C));
    SetView3D(false);
    SetAxisVisible(false);
  }
  TPieSeries* AddPie(std::vector<double> Values, bool Marks = false)
  {
    auto* S = new TPieSeries(this);
    AddSeries(S);
    S->Marks()->SetVisible(Marks);
    S->Shadow()->SetVisible(false);
    S->Emboss()->SetVisible(false);
    for (double V : Values)
      S->Add(V);
    return S;
  }
  TSliceLogCanvas* Canvas;
};

// "start..end" of each slice in whole degrees.
QStringList AnglesOf(TPieSeries* S)
{
  QStringList Result;
  for (const TPieAngle& A : S->Angles())
    Result
        << QStringLiteral("%1..%2").arg(std::lround(A.StartAngle * 180 / Pi)).arg(std::lround(A.EndAngle * 180 / Pi));
  return Result;
}

// A pie named Name on chart C (named "Chart1"), as a chart file holds it.
TPieSeries* AddNamedPie(TImageTChart& C, const QString& Name)
{
  RegisterZuzPieSeries();
  C.SetName(QStringLiteral("Chart1"));
  auto* S = new TPieSeries(&C);
  S->SetName(Name);
  C.AddSeries(S);
  return S;
}

// Chart C as the text of a chart file.
QString ChartFileText(TCustomChart& C)
{
  TBytesStream Bin, Out;
  WriteComponentToStream(Bin, &C);
  Bin.SetPosition(0);
  ObjectBinaryToText(Bin, Out);
  return QString::fromUtf8(Out.Bytes());
}

} // namespace

TEST(PieSeries, SliceAngles)
{
  struct Case {
    const char* Name;
    std::vector<double> Values;
    std::function<void(TPieSeries*)> Setup;
    QStringList Angles;
    QStringList Labels; // of the points after the paint ("" for none)
  };
  const auto None = [](TPieSeries*) {};
  const Case Cases[] = {
      {"proportional", {10, 20, 70}, None, {"0..36", "36..108", "108..360"}, {"", "", ""}},
      {"negative values count by size", {10, 0, -30}, None, {"0..90", "90..90", "90..360"}, {"", "", ""}},
      // With nothing to share out, the first slice takes the whole pie.
      {"all zero", {0, 0, 0}, None, {"0..360", "360..360", "360..360"}, {"", "", ""}},
      {"half pie", {1, 1}, [](TPieSeries* S) { S->SetAngleSize(180); }, {"0..90", "90..180"}, {"", ""}},
      // 10 % is below 15 %: the point leaves its slice to "Other".
      {"grouped below a percentage",
       {10, 20, 70},
       [](TPieSeries* S) {
         S->OtherSlice()->SetStyle(poBelowPercent);
         S->OtherSlice()->SetValue(15);
       },
       {"0..0", "0..72", "72..324", "324..360"},
       {"", "", "", "Other"}},
      // Exactly at the limit is not below it.
      {"not grouped at the limit",
       {15, 20, 65},
       [](TPieSeries* S) {
         S->OtherSlice()->SetStyle(poBelowPercent);
         S->OtherSlice()->SetValue(15);
       },
       {"0..54", "54..126", "126..360"},
       {"", "", ""}},
      {"grouped below a value, own text",
       {10, 20, 70},
       [](TPieSeries* S) {
         S->OtherSlice()->SetStyle(poBelowValue);
         S->OtherSlice()->SetValue(25);
         S->OtherSlice()->SetText(QStringLiteral("Rest"));
       },
       {"0..0", "0..0", "0..252", "252..360"},
       {"", "", "", "Rest"}},
      {"all zero, nothing grouped",
       {0, 0},
       [](TPieSeries* S) {
         S->OtherSlice()->SetStyle(poBelowValue);
         S->OtherSlice()->SetValue(5);
       },
       {"0..360", "360..360"},
       {"", ""}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPieChart C;
    TPieSeries* S = C.AddPie(K.Values);
    K.Setup(S);
    C.Draw();
    EXPECT_EQ(AnglesOf(S), K.Angles);
    QStringList Labels;
    for (int I = 0; I < S->Count(); ++I)
      Labels << S->XLabel(I);
    EXPECT_EQ(Labels, K.Labels);
  }
}

TEST(PieSeries, OtherSliceExistsOnlyForOnePaint)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({10, 20, 70});
  S->OtherSlice()->SetStyle(poBelowPercent);
  S->OtherSlice()->SetValue(15);
  C.Draw();
  ASSERT_EQ(S->Count(), 4);
  EXPECT_DOUBLE_EQ(S->YValue(3), 10);
  EXPECT_TRUE(S->BelongsToOtherSlice(0));
  // The legend lists the ungrouped points and "Other".
  EXPECT_EQ(S->CountLegendItems(), 3);
  EXPECT_EQ(S->LegendToValueIndex(0), 1);
  EXPECT_EQ(S->LegendToValueIndex(2), 3);
  // The next paint rebuilds it instead of adding a second one.
  S->OtherSlice()->SetValue(25);
  C.Draw();
  ASSERT_EQ(S->Count(), 4);
  EXPECT_DOUBLE_EQ(S->YValue(3), 30);
  S->OtherSlice()->SetStyle(poNone);
  C.Draw();
  EXPECT_EQ(S->Count(), 3);
}

// The legend of the grouped points writes them in its own text style, not
// in the chart legend's.
TEST(PieSeries, TheOtherLegendWritesInItsOwnTextStyle)
{
  TImageTChart C(400, 300);
  auto Log = std::make_unique<TRecordingCanvas>();
  TRecordingCanvas* Canvas = Log.get();
  C.SetInternalCanvas(std::move(Log));
  C.SetView3D(false);
  C.Legend()->SetVisible(false);
  C.Legend()->SetTextStyle(ltsPlain);
  auto* S = new TPieSeries(&C);
  C.AddSeries(S);
  S->Marks()->SetVisible(false);
  S->AddY(7, QStringLiteral("Rock"));
  S->AddY(20, QStringLiteral("Sand"));
  S->AddY(73, QStringLiteral("Mud"));
  S->OtherSlice()->SetStyle(poBelowPercent);
  S->OtherSlice()->SetValue(10);
  S->OtherSlice()->Legend()->SetVisible(true);
  S->OtherSlice()->Legend()->SetTextStyle(ltsValue);
  C.Draw();
  const QStringList Texts = Canvas->Log.filter(QStringLiteral("TextOut("));
  EXPECT_EQ(Texts.filter(QStringLiteral(",7)")).size(), 1) << Texts.join(' ').toStdString();
  EXPECT_TRUE(Texts.filter(QStringLiteral("Rock")).isEmpty()) << Texts.join(' ').toStdString();
}

// A pie written to a chart file after a paint holds its own points, not the
// slice the paint grouped them into.
TEST(PieSeries, TheOtherSliceIsNotWrittenWithThePoints)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({10, 20, 70});
  S->OtherSlice()->SetStyle(poBelowPercent);
  S->OtherSlice()->SetValue(15);
  C.Draw();
  ASSERT_EQ(S->Count(), 4);
  TBytesStream Bytes;
  S->WriteData(Bytes);
  TPieSeries Back(nullptr);
  Bytes.SetPosition(0);
  Back.ReadData(Bytes);
  ASSERT_EQ(Back.Count(), 3);
  for (int32_t I = 0; I < 3; ++I)
    EXPECT_DOUBLE_EQ(Back.YValue(I), S->YValue(I));
}

// Both canvases take the angles of a 2D donut in degrees, as those of a
// pie: slices given in radians would all crowd into the first 6 degrees.
TEST(PieSeries, DonutSlicesDrawnInDegrees)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 3});
  S->SetDonutPercent(50);
  S->SetRotationAngle(90);
  C.Draw();
  const int R = S->XRadius();
  EXPECT_EQ(C.Canvas->Slices, (QStringList{QStringLiteral("Donut 90..180 r%1 hole 50").arg(R),
                                           QStringLiteral("Donut 180..450 r%1 hole 50").arg(R)}));
  // The bevel ring is drawn over each slice with its own hole.
  C.Canvas->Slices.clear();
  S->SetDonutPercent(0);
  S->SetBevelPercent(20);
  C.Draw();
  EXPECT_EQ(
      C.Canvas->Slices,
      (QStringList{QStringLiteral("Pie 90..180 r%1").arg(R), QStringLiteral("Donut 90..180 r%1 hole 80").arg(R),
                   QStringLiteral("Pie 180..450 r%1").arg(R), QStringLiteral("Donut 180..450 r%1 hole 80").arg(R)}));
}

TEST(PieSeries, ConcentricPiesNestAsRings)
{
  TPieChart C;
  std::vector<TPieSeries*> Pies;
  for (int I = 0; I < 3; ++I) {
    Pies.push_back(C.AddPie({1, 1}));
    Pies.back()->SetMultiPie(mpConcentric);
  }
  TPieChart Single;
  TPieSeries* Whole = Single.AddPie({1, 1});
  Single.Draw();
  C.Draw();
  const int Full = Whole->XRadius();
  const double Scale[3] = {0.33, 0.66, 0.99};
  for (int I = 0; I < 3; ++I)
    EXPECT_EQ(Pies[I]->XRadius(), std::lround(Full * Scale[I])) << I;
  // The first is a disc, every later one a ring around the one before.
  const QStringList& L = C.Canvas->Slices;
  ASSERT_EQ(L.size(), 6);
  EXPECT_TRUE(L[0].startsWith(QStringLiteral("Pie")));
  EXPECT_TRUE(
      L[2].endsWith(QStringLiteral("hole %1").arg(std::lround(Pies[0]->XRadius() * 100.0 / Pies[1]->XRadius()))));
  EXPECT_TRUE(
      L[4].endsWith(QStringLiteral("hole %1").arg(std::lround(Pies[1]->XRadius() * 100.0 / Pies[2]->XRadius()))));
  // The hole lasts one paint; the pie's own setting stays.
  EXPECT_EQ(Pies[1]->DonutPercent(), 0);
}

TEST(PieSeries, ExplodeBiggestKeepsTheSliceInside)
{
  TPieChart Plain;
  TPieSeries* P = Plain.AddPie({5, 9, 9});
  Plain.Draw();
  TPieChart C;
  TPieSeries* S = C.AddPie({5, 9, 9});
  S->SetExplodeBiggest(30);
  C.Draw();
  // The first of the equal biggest slices moves out.
  EXPECT_EQ(S->ExplodedSlice().Get(1), 30);
  EXPECT_EQ(S->ExplodedSlice().Get(2), 0);
  int32_t DX = 0, DY = 0;
  S->CalcExplodedOffset(1, DX, DY);
  EXPECT_LT(DX, 0); // its middle is left of the centre (at 180 degrees)
  // The circle shrinks by half the offset at each side.
  EXPECT_GE(S->CircleRect().Left, P->CircleRect().Left + std::abs(DX) / 2);
  EXPECT_LE(S->CircleRect().Right, P->CircleRect().Right - std::abs(DX) / 2);
}

TEST(PieSeries, SliceListsFollowThePoints)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 2, 3, 4});
  S->ExplodedSlice().Put(1, 10);
  S->ExplodedSlice().Put(2, 20);
  S->ExplodedSlice().Put(3, 30);
  EXPECT_EQ(S->ExplodedSlice().Get(7), 0); // past the end
  S->Delete(2);
  EXPECT_EQ(S->ExplodedSlice().Get(1), 10);
  EXPECT_EQ(S->ExplodedSlice().Get(2), 30);
  // Sorting the values takes the explode percents along.
  S->YValues()->SetOrder(loDescending);
  C.Draw();
  EXPECT_DOUBLE_EQ(S->YValue(0), 4);
  EXPECT_EQ(S->ExplodedSlice().Get(0), 30);
  EXPECT_EQ(S->ExplodedSlice().Get(1), 10);
  EXPECT_EQ(S->ExplodedSlice().Get(2), 0);
}

TEST(PieSeries, MarksAroundThePie)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1}, true);
  // A whole pie's mark stands right of the centre.
  std::vector<TSeriesMarkPosition> Seen;
  S->Marks()->SetVisible(true);
  C.Draw();
  const TSeriesMarkPosition* P = S->Marks()->Positions().Get(0);
  ASSERT_NE(P, nullptr);
  EXPECT_GT(P->LeftTop.X, S->CircleXCenter());
  // Zero slices have no mark unless asked for.
  TPieChart Z;
  TPieSeries* T = Z.AddPie({0, 5}, true);
  Z.Draw();
  EXPECT_EQ(T->Marks()->Positions().Get(0), nullptr);
  T->PieMarks()->SetEmptySlice(true);
  Z.Draw();
  EXPECT_NE(T->Marks()->Positions().Get(0), nullptr);
}

TEST(PieSeries, MarkQuadrantsAndRotatedText)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1});
  struct Row {
    double Degrees;
    TTailEdge Edge;
    TTailAlign Align;
  };
  const Row Rows[] = {{10, tteLeft, ttaFar},   {50, tteBottom, ttaNear}, {100, tteBottom, ttaFar},
                      {150, tteRight, ttaFar}, {200, tteRight, ttaNear}, {250, tteTop, ttaFar},
                      {300, tteTop, ttaNear},  {330, tteLeft, ttaNear}};
  for (const Row& R : Rows) {
    TTailAlign Align = ttaCenter;
    EXPECT_EQ(S->GetMarkQuadrant(Align, R.Degrees * Pi / 180), R.Edge) << R.Degrees;
    EXPECT_EQ(Align, R.Align) << R.Degrees;
  }
}

TEST(CircledSeries, CircleGeometry)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 1});
  C.Draw();
  // Circled: the longer side is trimmed so that both radii are equal.
  EXPECT_EQ(S->XRadius(), S->YRadius());
  const int CX = S->CircleXCenter(), CY = S->CircleYCenter();
  EXPECT_DOUBLE_EQ(S->PointToAngle(CX, CY - 10), Pi / 2);
  EXPECT_DOUBLE_EQ(S->PointToAngle(CX - 10, CY), Pi);
  S->SetRotationAngle(90);
  EXPECT_NEAR(S->PointToAngle(CX, CY - 10), 0, 1e-12);
  int32_t X, Y;
  S->AngleToPos(0, 10, 10, X, Y);
  EXPECT_EQ(X, CX); // turned a quarter: 3 o'clock becomes 12
  EXPECT_EQ(Y, CY - 10);
  // A negative rotation stays negative.
  S->SetRotationAngle(-390);
  EXPECT_EQ(S->RotationAngle(), -30);
  // Custom radii are shared by the pies of a chart; Circled clears them.
  TPieSeries* Other = C.AddPie({1});
  S->SetCustomXRadius(40);
  EXPECT_EQ(Other->CustomXRadius(), 40);
  S->SetCircled(false);
  EXPECT_EQ(Other->CustomXRadius(), 0);
  EXPECT_FALSE(Other->Circled());
}

// The decorative frame is written to a chart file only once it exists,
// with its own visibility (hidden by default), and the series that owned
// it in older files is read and ignored.
TEST(CircledSeries, TheFrameTravelsInTheChartFileOnlyWhenItExists)
{
  TImageTChart C;
  TPieSeries* S = AddNamedPie(C, QStringLiteral("Pie1"));
  const QRegularExpression OwnFrame(QStringLiteral("^\\s*Frame\\."), QRegularExpression::MultilineOption);
  EXPECT_FALSE(ChartFileText(C).contains(OwnFrame)) << ChartFileText(C).toStdString();
  EXPECT_FALSE(S->HasFrame());
  S->Frame()->SetVisible(true);
  S->Frame()->SetWidth(8);
  S->Frame()->Brush()->SetColor(0x123456);
  QString Written = ChartFileText(C);
  EXPECT_TRUE(Written.contains(QStringLiteral("Frame.Visible = True"))) << Written.toStdString();
  EXPECT_TRUE(Written.contains(QStringLiteral("Frame.Width = 8"))) << Written.toStdString();
  EXPECT_TRUE(Written.contains(QStringLiteral("Frame.Brush.Color = "))) << Written.toStdString();
  // An older file also names the frame's series.
  Written.replace(QStringLiteral("Frame.Width = 8"), QStringLiteral("Frame.ParentSeries = Pie1\n    Frame.Width = 8"));
  TBytesStream In(Written.toUtf8()), Bin;
  ObjectTextToBinary(In, Bin);
  Bin.SetPosition(0);
  TImageTChart Back;
  ReadComponentFromStream(Bin, &Back);
  ASSERT_EQ(Back.SeriesCount(), 1);
  auto* P = dynamic_cast<TPieSeries*>(Back.GetSeries(0));
  ASSERT_NE(P, nullptr);
  ASSERT_TRUE(P->HasFrame());
  EXPECT_TRUE(P->Frame()->Visible());
  EXPECT_EQ(P->Frame()->Width(), 8);
  EXPECT_EQ(P->Frame()->Brush()->Color(), 0x123456);
}

// Ring widths that do not add up to 100 are taken in proportion: 10, 10
// and 10 are a third each of the frame's width (30 percent of the smaller
// side, 100: 30 pixels). A drawn frame stands where the circle's shadow
// fell, for good.
TEST(CircledSeries, ACircularFrameRescalesItsRingsAndReplacesTheShadow)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 2});
  S->Shadow()->SetVisible(true);
  auto* F = dynamic_cast<TCircularFrame*>(S->Frame());
  ASSERT_NE(F, nullptr);
  F->SetVisible(true);
  F->SetWidth(30);
  F->FrameElementWidths = {10, 10, 10};
  C.Canvas->Log.clear();
  F->Draw(TRect{0, 0, 200, 100});
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Ellipse")),
            QStringList({QStringLiteral("Ellipse(0,0,200,100)"), QStringLiteral("Ellipse(10,10,190,90)"),
                         QStringLiteral("Ellipse(20,20,180,80)")}));
  C.Draw();
  EXPECT_FALSE(S->Shadow()->Visible());
  F->SetVisible(false);
  C.Draw();
  EXPECT_FALSE(S->Shadow()->Visible());
}

TEST(CircledSeries, TinyChartRectangleGivesTheSmallestCircle)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1});
  S->SetCircled(false);
  C.SetCustomChartRect(true);
  C.SetChartRect(TRect{10, 10, 13, 13});
  C.Draw();
  EXPECT_EQ(S->CircleWidth(), 4);
  EXPECT_EQ(S->CircleHeight(), 4);
}

// Turned marks never stand upside down: the angle of each mark, as the
// canvas is asked to turn its text.
TEST(PieSeries, RotatedMarks)
{
  struct Case {
    const char* Name;
    TRotateStyle Style;
    std::vector<double> Values;
    QStringList Angles;
  };
  const Case Cases[] = {
      // Middles at 45 and 225 degrees: the second turns by half a turn.
      {"radial", rsRadial, {1, 3}, {"45", "45"}},
      // Middles at 135 and 315.
      {"radial, left half", rsRadial, {3, 1}, {"315", "315"}},
      // Along the rim: 135 and 315, the first turned by half a turn.
      {"along the rim", rsTangencial, {1, 3}, {"315", "315"}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPieChart C;
    TPieSeries* S = C.AddPie(K.Values, true);
    S->PieMarks()->SetRotated(true);
    S->PieMarks()->SetRotateStyle(K.Style);
    C.Canvas->Log.clear();
    C.Draw();
    QStringList Angles;
    for (const QString& L : C.Canvas->Calls(QStringLiteral("RotateLabel")))
      Angles << L.section(QLatin1Char(','), 2).chopped(1);
    EXPECT_EQ(Angles, K.Angles);
    EXPECT_EQ(S->Marks()->Angle(), 0); // put back after each mark
  }
}

TEST(PieSeries, MarksInsideTheSlices)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 1}, true);
  S->PieMarks()->SetInsideSlice(true);
  ASSERT_TRUE(S->Marks()->Arrow()->Visible());
  C.Draw();
  // Centred half way out along the slice's middle, without an arrow that
  // outlives the mark.
  const TSeriesMarkPosition* P = S->Marks()->Positions().Get(0);
  ASSERT_NE(P, nullptr);
  int32_t X, Y;
  S->AngleToPos(Pi / 2, S->XRadius() * 0.5, S->YRadius() * 0.5, X, Y);
  EXPECT_EQ(P->LeftTop.X, X - P->Width / 2);
  EXPECT_EQ(P->LeftTop.Y, Y - P->Height / 2);
  EXPECT_TRUE(S->Marks()->Arrow()->Visible());
  // Inside marks take no room: the pie fills the chart's height.
  EXPECT_EQ(S->CircleHeight(), C.ChartRect.Bottom - C.ChartRect.Top - (C.ChartRect.Bottom - C.ChartRect.Top) % 2);
}
// Small neighbouring slices on both sides of the pie: each mark moves clear
// of the one before it, the way the slices run.
// Two thin slices side by side: the second mark moves off the first by
// the difference of their tops, upwards in the upper half of the pie and
// downwards in the lower half; what still overlaps is then left to the
// marks' own rule, which puts the mark beyond the previous one.
TEST(PieSeries, AMarkMovesByTheDifferenceOfTheTopsOfItsNeighbour)
{
  const struct {
    const char* Half;
    int32_t Rotation;
    bool Upper;
  } Cases[] = {{"upper", 15, true}, {"lower", 315, false}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Half);
    TPieChart C;
    TPieSeries* S = C.AddPie({1.5, 1.5, 97}, true);
    S->SetRotationAngle(K.Rotation);
    TSeriesMarks* M = S->Marks();
    // Where the slices put their marks, before any moving.
    M->Automatic()->SetMove(false);
    C.Draw();
    ASSERT_NE(M->Positions().Get(0), nullptr);
    ASSERT_NE(M->Positions().Get(1), nullptr);
    const TSeriesMarkPosition Q0 = *M->Positions().Get(0), Q1 = *M->Positions().Get(1);
    const TRect R0 = M->TotalBounds(0, Q0), R1 = M->TotalBounds(1, Q1);
    TRect Both;
    ASSERT_TRUE(ZuzRectIntersects(Both, R0, R1));
    ASSERT_EQ(R1.Top < S->CircleYCenter(), K.Upper);

    M->Automatic()->SetMove(true);
    C.Draw();
    ASSERT_NE(M->Positions().Get(1), nullptr);
    const TSeriesMarkPosition P0 = *M->Positions().Get(0), P1 = *M->Positions().Get(1);
    EXPECT_EQ(P0.LeftTop, Q0.LeftTop);
    const int32_t Shift = K.Upper ? R1.Top - R0.Top : R0.Top - R1.Top;
    const TRect Shifted{R1.Left, R1.Top + Shift, R1.Right, R1.Bottom + Shift};
    if (!ZuzRectIntersects(Both, R0, Shifted))
      EXPECT_EQ(P1.LeftTop.Y - Q1.LeftTop.Y, Shift);
    else if (Shifted.Top < R0.Top)
      EXPECT_EQ(M->TotalBounds(1, P1).Bottom, R0.Top);
    else
      EXPECT_EQ(M->TotalBounds(1, P1).Top, R0.Bottom);
    EXPECT_EQ(P1.LeftTop.X, Q1.LeftTop.X);
  }
}

TEST(PieSeries, SampleValuesAreLabelledSlices)
{
  const QStringList Labels = {"Cars", "Phones", "Tables", "Monitors", "Lamps", "Keyboards", "Bikes", "Chairs"};
  const struct {
    const char* Name;
    std::function<void(TPieSeries*)> Fill;
    int32_t Count;
  } Cases[] = {
      {"the pie's own number", [](TPieSeries* S) { S->FillSampleValues(); }, 8},
      {"more than the labels", [](TPieSeries* S) { S->FillSampleValues(10); }, 10},
      {"the gallery's", [](TPieSeries* S) { S->PrepareForGallery(); }, 8},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPieChart C;
    TPieSeries* S = C.AddPie({});
    K.Fill(S);
    ASSERT_EQ(S->Count(), K.Count);
    for (int32_t I = 0; I < S->Count(); ++I) {
      EXPECT_EQ(S->XLabel(I), Labels[I % 8]) << I;
      EXPECT_GE(S->YValue(I), 1) << I;
      EXPECT_LE(S->YValue(I), 1000) << I;
      EXPECT_EQ(S->InternalColor(I), clDefault) << I;
    }
  }
  // The gallery's look.
  TPieChart C;
  TPieSeries* S = C.AddPie({});
  S->PrepareForGallery();
  EXPECT_EQ(C.Chart3DPercent(), 75);
  EXPECT_EQ(S->Marks()->Callout()->Length(), 0);
  EXPECT_EQ(S->Marks()->DrawEvery(), 1);
  EXPECT_TRUE(S->CircleGradient()->Visible());
  EXPECT_FALSE(C.View3DOptions()->Orthogonal());
  EXPECT_EQ(C.View3DOptions()->Rotation(), 0);
  EXPECT_EQ(C.View3DOptions()->Elevation(), 305);
  EXPECT_TRUE(S->ColorEachPoint());
}

// The pie's own published names: the bevel percent is written when set,
// the values and the marks' automatic placement never (the values travel
// in the series' data, the placement with the marks).
TEST(PieSeries, PublishedNamesAndWhatAChartFileHolds)
{
  TImageTChart C;
  TPieSeries* S = AddNamedPie(C, QStringLiteral("Pie1"));
  S->Add(3);
  for (const char* Name : {"AutoMarkPosition", "BevelPercent", "PieValues"})
    EXPECT_NE(GetPropInfo(S, QString::fromLatin1(Name)), nullptr) << Name;
  S->SetBevelPercent(20);
  S->SetAutoMarkPosition(!S->AutoMarkPosition());
  const QString Text = ChartFileText(C);
  EXPECT_TRUE(Text.contains(QStringLiteral("BevelPercent = 20"))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("PieValues"))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("AutoMarkPosition"))) << Text.toStdString();
}

// The biggest slice takes the explode percent, and gives it back when the
// setting returns to 0; the first of equal maxima is the biggest.
TEST(PieSeries, ExplodeBiggestCanBeUndone)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({5, 9, 9});
  S->SetExplodeBiggest(30);
  EXPECT_EQ(S->ExplodedSlice().Get(1), 30);
  EXPECT_EQ(S->ExplodedSlice().Get(2), 0);
  S->SetExplodeBiggest(0);
  EXPECT_EQ(S->ExplodedSlice().Get(1), 0);
}

// The concentric gallery style nests a second pie, named afresh, without a
// title, with as many sample slices as the first has.
TEST(PieSeries, TheConcentricGalleryStyleAddsANamedRing)
{
  TImageTChart C;
  TPieSeries* S = AddNamedPie(C, QStringLiteral("Series1"));
  for (double V : {1.0, 2.0, 3.0, 4.0, 5.0})
    S->Add(V);
  S->SetSubGallery(S, 8);
  ASSERT_EQ(C.SeriesCount(), 2);
  auto* Other = dynamic_cast<TPieSeries*>(C.GetSeries(1));
  ASSERT_NE(Other, nullptr);
  EXPECT_FALSE(Other->Name().isEmpty());
  EXPECT_NE(Other->Name(), S->Name());
  EXPECT_TRUE(Other->Title().isEmpty());
  EXPECT_EQ(Other->Count(), 5);
  EXPECT_EQ(Other->MultiPie(), mpConcentric);
  EXPECT_EQ(S->MultiPie(), mpConcentric);
  EXPECT_FALSE(Other->Marks()->Visible());
  // Sample slices carry the sample labels.
  EXPECT_EQ(Other->Labels()->GetLabel(0), ZuzMsg_PieSample1);
}

// The gallery's 3D switch leaves a pie seen from the front, tilted back
// (not orthogonal, rotation 0, elevation 305).
TEST(PieSeries, TheGalleryThreeDSwitchKeepsThePieUpright)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 2});
  TView3DOptions* V = C.View3DOptions();
  V->SetOrthogonal(true);
  V->SetRotation(345);
  V->SetElevation(340);
  S->GalleryChanged3D(true);
  EXPECT_TRUE(C.View3D());
  EXPECT_FALSE(V->Orthogonal());
  EXPECT_EQ(V->Rotation(), 0);
  EXPECT_EQ(V->Elevation(), 305);
}

// Several pies share the chart area in a grid of Round(sqrt(N)) columns
// and Round(sqrt(N) + 0.5) rows, each in nine tenths of its cell: two pies
// stand one above the other, nine in three columns of four rows.
TEST(PieSeries, SeveralPiesShareTheChartAreaInAGrid)
{
  for (const int N : {2, 9}) {
    SCOPED_TRACE(N);
    TPieChart C;
    std::vector<TPieSeries*> Pies;
    for (int I = 0; I < N; ++I) {
      Pies.push_back(C.AddPie({1, 2}));
      Pies.back()->SetCircled(false);
    }
    C.Draw();
    const TRect Area = C.ChartRect; // given back after each pie
    const int Columns = N == 2 ? 1 : 3, Rows = N == 2 ? 2 : 4;
    const int CW = (Area.Right - Area.Left) / Columns, RH = (Area.Bottom - Area.Top) / Rows;
    for (int P = 0; P < N; ++P) {
      SCOPED_TRACE(P);
      TRect R;
      R.Left = Area.Left + (P % Columns) * CW;
      R.Right = R.Left + static_cast<int>(std::lrint(CW * 0.9));
      R.Top = Area.Top + (P / Columns) * RH;
      R.Bottom = R.Top + static_cast<int>(std::lrint(RH * 0.9));
      // An odd side loses its last pixel.
      R.Right -= (R.Right - R.Left) % 2;
      R.Bottom -= (R.Bottom - R.Top) % 2;
      EXPECT_EQ(Pies[P]->CircleRect(), R);
    }
    // A pie of another layout takes the whole area.
    Pies[0]->SetMultiPie(mpDisabled);
    C.Draw();
    EXPECT_EQ(Pies[0]->CircleWidth(), (Area.Right - Area.Left) - (Area.Right - Area.Left) % 2);
  }
}

// The hole of a donut is no slice; the ring around it is.
TEST(PieSeries, AClickInTheHoleOfADonutHitsNothing)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 3});
  S->SetDonutPercent(50);
  C.Draw();
  const int32_t CX = S->CircleXCenter(), CY = S->CircleYCenter(), R = S->XRadius();
  EXPECT_EQ(S->Clicked(CX, CY), -1);
  EXPECT_EQ(S->Clicked(CX + 1, CY - R / 4), -1);
  // Slice 0 spans 0..90 degrees, slice 1 the rest.
  const int32_t D = static_cast<int32_t>(R * 0.75 / std::sqrt(2.0));
  EXPECT_EQ(S->Clicked(CX + D, CY - D), 0);
  EXPECT_EQ(S->Clicked(CX - D, CY + D), 1);
  EXPECT_EQ(S->Clicked(CX + R + 5, CY), -1);
  S->SetDonutPercent(0);
  C.Draw();
  EXPECT_EQ(S->Clicked(CX + 2, CY - 2), 0);
}

// Back to front: by the distance of the slice's ends (a twentieth in) from
// the top of the pie. Slices 0..60, 60..180 and 180..360 degrees are 33,
// 24 and 99 degrees away.
TEST(PieSeries, SlicesAreSortedFromTheBackOfThePie)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 2, 3});
  C.Draw();
  EXPECT_EQ(S->CalcSortedSlices(), (std::vector<int32_t>{1, 0, 2}));
  // Turned a quarter: 90..150, 150..270, 270..450 are 3, 84 and 9 away.
  S->SetRotationAngle(90);
  C.Draw();
  EXPECT_EQ(S->CalcSortedSlices(), (std::vector<int32_t>{0, 2, 1}));
}

// Exchanging two points pads the slice lists to the points first.
TEST(PieSeries, AnExchangeOfPointsTakesTheSliceListsAlong)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 2, 3, 4});
  S->ExplodedSlice().Put(0, 25);
  S->SwapValueIndex(0, 3);
  EXPECT_EQ(S->ExplodedSlice().Count(), 4);
  EXPECT_EQ(S->ExplodedSlice().Get(3), 25);
  EXPECT_EQ(S->ExplodedSlice().Get(0), 0);
  EXPECT_DOUBLE_EQ(S->YValue(0), 4);
  // An empty list stays empty.
  S->SwapValueIndex(1, 2);
  EXPECT_EQ(S->SliceHeight().Count(), 0);
}

// On a chart of pages a pie shows the slices of the current page; with
// the other slice active, all of them.
TEST(PieSeries, APageOfSlices)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 1, 1, 3});
  C.Pages()->SetPointsPerPage(2);
  C.Pages()->SetCurrent(2);
  C.Draw();
  EXPECT_EQ(S->FirstValueIndex(), 2);
  EXPECT_EQ(S->LastValueIndex(), 3);
  EXPECT_EQ(AnglesOf(S), (QStringList{"0..0", "0..0", "0..90", "90..360"}));
  S->OtherSlice()->SetStyle(poBelowValue);
  S->OtherSlice()->SetValue(0.5);
  C.Draw();
  EXPECT_EQ(S->FirstValueIndex(), 0);
  EXPECT_EQ(S->LastValueIndex(), 3);
}

// On a canvas that cannot turn freely an active pie shows itself from its
// own angle (not orthogonal, rotation 360, elevation 315, no perspective
// or tilt); the chart's own view comes back when the pie leaves.
TEST(PieSeries, APieImposesItsViewWhileItIsOnTheChart)
{
  TImageTChart C;
  ASSERT_FALSE(C.InternalCanvas()->SupportsFullRotation());
  TView3DOptions* V = C.View3DOptions();
  V->SetOrthogonal(true);
  V->SetRotation(345);
  V->SetElevation(340);
  V->SetPerspective(15);
  V->SetTilt(5);
  auto* S = new TPieSeries(&C);
  C.AddSeries(S);
  EXPECT_FALSE(V->Orthogonal());
  EXPECT_EQ(V->Rotation(), 360);
  EXPECT_EQ(V->Elevation(), 315);
  EXPECT_EQ(V->Perspective(), 0);
  EXPECT_EQ(V->Tilt(), 0);
  S->SetActive(false);
  EXPECT_TRUE(V->Orthogonal());
  EXPECT_EQ(V->Rotation(), 345);
  S->SetActive(true);
  EXPECT_EQ(V->Rotation(), 360);
  S->SetParentChart(nullptr);
  EXPECT_EQ(V->Rotation(), 345);
  EXPECT_EQ(V->Elevation(), 340);
  EXPECT_EQ(V->Perspective(), 15);
  EXPECT_EQ(V->Tilt(), 5);
  delete S;
}

// A leg: the arrow ends 10 pixels right of where it starts, so a leg of 20
// bends at the arrow's start and the mark moves 20 pixels further out.
// VertCenter aims the arrow at the middle of the mark's side.
TEST(PieSeries, AMarksLegAndItsVerticalCentre)
{
  for (const bool Centre : {false, true}) {
    SCOPED_TRACE(Centre);
    TPieChart C;
    TPieSeries* S = C.AddPie({1}, true);
    S->Marks()->Callout()->SetLength(10);
    S->Marks()->Callout()->SetDistance(0);
    S->PieMarks()->SetLegSize(20);
    S->PieMarks()->SetVertCenter(Centre);
    C.Draw();
    const TSeriesMarkPosition* P = S->Marks()->Positions().Get(0);
    ASSERT_NE(P, nullptr);
    const int32_t Start = S->CircleXCenter() + S->XRadius(), CY = S->CircleYCenter();
    EXPECT_EQ(P->ArrowFrom.X, Start);
    EXPECT_TRUE(P->HasMid);
    EXPECT_EQ(P->MidPoint.X, Start);
    EXPECT_EQ(P->ArrowTo.X, Start + 30);
    EXPECT_EQ(P->LeftTop.X, Start + 30);
    // At 3 o'clock the arrow's end is at the centre's height: the mark
    // stands above it, and VertCenter moves the end up by half its height.
    EXPECT_EQ(P->LeftTop.Y, CY - P->Height);
    EXPECT_EQ(P->ArrowTo.Y, Centre ? CY - P->Height / 2 : CY);
    EXPECT_EQ(P->MidPoint.Y, P->ArrowTo.Y);
  }
}

// The tail's tip, Margin pixels off (X, Y) towards the mark's side.
TEST(PieSeries, TheTailTipKeepsItsMarginTowardsTheMark)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1});
  C.Draw();
  const struct {
    TTailAlign Align;
    TTailEdge Edge;
    int32_t DX, DY;
  } Rows[] = {
      {ttaNear, tteBottom, 3, -3}, {ttaFar, tteLeft, 3, -3}, {ttaFar, tteBottom, -3, -3}, {ttaFar, tteRight, -3, -3},
      {ttaNear, tteRight, -3, 3},  {ttaFar, tteTop, -3, 3},  {ttaNear, tteLeft, 3, 3},    {ttaNear, tteTop, 3, 3},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(testing::Message() << int(R.Align) << " " << int(R.Edge));
    EXPECT_EQ(S->GetTailEnd(100, 50, R.Align, R.Edge, 0, 3), (TPoint{100 + R.DX, 50 + R.DY}));
  }
}

// The tail is turned for each mark and set back afterwards.
TEST(PieSeries, TheTailIsSetBackAfterTheMarks)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 1, 1}, true);
  TMarksTail* T = S->Marks()->Tail();
  T->SetVisible(true);
  T->SetEdge(tteTop);
  T->SetAlign(ttaCenter);
  T->SetCustomPointPos(TPoint{7, 8});
  C.Draw();
  EXPECT_EQ(T->Edge(), tteTop);
  EXPECT_EQ(T->Align(), ttaCenter);
  EXPECT_EQ(T->CustomPointPos(), (TPoint{7, 8}));
  EXPECT_TRUE(T->CustomPoint());
}

// The pie's published names with their defaults, the inherited ones
// included.
TEST(PieSeries, PublishedNamesAndDefaults)
{
  const struct {
    const char* Name;
    int64_t Default;
  } Rows[] = {
      {"Active", true},
      {"AngleSize", 360},
      {"BevelPercent", 0},
      {"CircleBackColor", clDefault},
      {"ColorEachPoint", true},
      {"Dark3D", true},
      {"DarkPen", 0},
      {"EdgeStyle", int(TEdgeStyle::edNone)},
      {"ExplodeBiggest", 0},
      {"GradientBright", 0},
      {"MultiPie", mpAutomatic},
      {"RotationAngle", 0},
      {"Transparency", 0},
      {"UsePatterns", false},
      {"Circled", true},
      {"CustomXRadius", 0},
      {"CustomYRadius", 0},
      {"UniqueCustomRadius", true},
  };
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TPieSeries"));
  ASSERT_NE(Info, nullptr);
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(R.Name));
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(P->HasDefault);
    EXPECT_EQ(P->OrdDefault, R.Default);
  }
  for (const char* Name : {"Bevel", "Gradient", "OtherSlice", "PieMarks", "PiePen", "Frame", "Emboss", "Shadow"})
    EXPECT_NE(Info->FindProp(QString::fromLatin1(Name)), nullptr) << Name;
  TPieSeries S(nullptr);
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TPieSeriesEditor"));
  EXPECT_EQ(S.YValues()->Name(), QStringLiteral("Pie"));
  EXPECT_TRUE(S.XValues()->Name().isEmpty());
  EXPECT_EQ(S.Marks()->Callout()->Length(), 8);
  EXPECT_EQ(S.CircleGradient()->StartColor(), clWhite);
  EXPECT_EQ(S.CircleGradient()->Direction(), gdRadial);
  EXPECT_EQ(S.OtherSlice()->Text(), QStringLiteral("Other"));
}

namespace {
// A plain circled series, whose circle follows the marks of its siblings.
class TRingSeries : public TCircledSeries {
public:
  using TCircledSeries::TCircledSeries;
  String ClassName() const override { return QStringLiteral("TRingSeries"); }
};
} // namespace

// A circled series whose marks take no room adopts the circle of the first
// series of its class with visible marks; when that is itself (its marks
// drawn inside), it keeps its own circle.
TEST(CircledSeries, ASeriesWhoseMarksTakeNoRoomFollowsTheFirstWithMarks)
{
  const struct {
    const char* Name;
    bool FirstMarks;
    bool FollowsSecond;
  } Cases[] = {{"marks hidden", false, true}, {"marks kept inside", true, false}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPieChart C;
    auto* A = new TRingSeries(&C);
    auto* B = new TRingSeries(&C);
    C.AddSeries({A, B});
    for (TRingSeries* S : {A, B}) {
      S->SetCircled(false);
      S->Add(5, QStringLiteral("Mud"));
    }
    A->Marks()->SetVisible(K.FirstMarks);
    A->IAdjustCircleForMarks = false;
    B->Marks()->SetVisible(true);
    C.Draw();
    const int32_t Whole = (C.ChartRect.Right - C.ChartRect.Left) - (C.ChartRect.Right - C.ChartRect.Left) % 2;
    ASSERT_LT(B->CircleWidth(), Whole);
    EXPECT_EQ(A->CircleWidth(), K.FollowsSecond ? B->CircleWidth() : Whole);
  }
}

// A plain framed border draws its shadow under its bands; the gradient
// rings of a circular frame are drawn alone.
TEST(CircledSeries, OnlyThePlainFrameDrawsItsShadow)
{
  TPieChart C;
  for (const bool Circular : {false, true}) {
    SCOPED_TRACE(Circular);
    std::unique_ptr<TFramedBorder> F =
        Circular ? std::make_unique<TCircularFrame>(&C) : std::make_unique<TFramedBorder>(&C);
    F->SetCircled(true);
    F->Shadow()->SetVisible(true);
    F->Shadow()->SetSize(5);
    F->Shadow()->SetSmooth(false);
    C.Canvas->Log.clear();
    F->Draw(TRect{0, 0, 200, 100});
    // The shadow is the ellipse moved 5 pixels right and down.
    const QStringList Ellipses = C.Canvas->Calls(QStringLiteral("Ellipse"));
    EXPECT_EQ(Ellipses.contains(QStringLiteral("Ellipse(5,5,205,105)")), !Circular)
        << Ellipses.join(u'|').toStdString();
    // Three rings, or the shadow, three bands and the frame's own fill.
    EXPECT_EQ(Ellipses.size(), Circular ? 3 : 5);
  }
}

// A pie's slices are put in the order of its values when it paints, not
// when the order is checked.
TEST(PieSeries, SlicesAreOrderedAtThePaint)
{
  TPieChart C;
  TPieSeries* S = C.AddPie({1, 3, 2});
  S->YValues()->SetOrder(loDescending);
  S->XValues()->SetOrder(loNone);
  S->CheckOrder();
  EXPECT_EQ(S->XValues()->Order(), loAscending);
  EXPECT_DOUBLE_EQ(S->YValue(0), 1);
  EXPECT_DOUBLE_EQ(S->YValue(1), 3);
  C.Draw();
  EXPECT_DOUBLE_EQ(S->YValue(0), 3);
  EXPECT_DOUBLE_EQ(S->YValue(1), 2);
  EXPECT_DOUBLE_EQ(S->YValue(2), 1);
}
