// The series band on two crossing lines: the whole band, the stretches
// where one lies below or above the other (cut at the crossing), a second
// series shorter than the first, the band down to a bound, and the band
// drawn over or under the series.
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/SeriesCreation.h"
#include "chart/series/LineSeries.h"
#include "platform/ClassRegistry.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/tests/GoldenImage.h"
#include "chart/canvas/ZuzGradient.h"
#include "FillLogCanvas.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Rising (y = 10 x) and falling (y = 100 - 10 x) lines over x 0..10,
// crossing at x = 5, and a yellow band tool between them.
struct TSeriesBandChart {
  explicit TSeriesBandChart(int32_t FallingPoints = 11)
  {
    C.Legend()->SetVisible(false);
    C.SetView3D(false);
    Rising = new TLineSeries(&C);
    Falling = new TLineSeries(&C);
    C.AddSeries(Rising);
    C.AddSeries(Falling);
    for (int I = 0; I <= 10; ++I)
      Rising->AddXY(I, I * 10);
    for (int I = 0; I < FallingPoints; ++I)
      Falling->AddXY(I, 100 - I * 10);
    C.BottomAxis()->SetMinMax(0, 10);
    C.LeftAxis()->SetMinMax(0, 100);
    T = new TSeriesBandTool(&C);
    T->SetParentChart(&C);
    T->SetSeries(Rising);
    T->SetSeries2(Falling);
    T->Brush()->SetBackColor(clYellow);
    C.Draw();
  }
  // Whether the pixel half-way between the lines at x is yellow.
  bool FilledAt(double X, double Y)
  {
    C.Draw();
    return PixelOf(C.Image, Rising->CalcXPosValue(X), Rising->CalcYPosValue(Y)) == clYellow;
  }
  TImageTChart C{400, 300};
  TLineSeries* Rising = nullptr;
  TLineSeries* Falling = nullptr;
  TSeriesBandTool* T = nullptr;
};

} // namespace

TEST(SeriesBand, ConditionsFillOnlyWhereOneLineIsBelowTheOther)
{
  struct Case {
    const char* Name;
    TBandCondition Condition;
    bool Left, NearCrossing, Right;
  };
  const Case Cases[] = {
      {"all", bcAll, true, false, true},
      {"rising below falling", bcLower, true, false, false},
      {"rising above falling", bcHigher, false, false, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSeriesBandChart B;
    B.T->SetCondition(K.Condition);
    EXPECT_EQ(B.FilledAt(2, 50), K.Left);
    EXPECT_EQ(B.FilledAt(8, 50), K.Right);
    // Just past the crossing on the wrong side nothing is filled: the
    // segment ends at the crossing itself.
    EXPECT_EQ(B.FilledAt(5.5, 50), K.Condition != bcLower);
    EXPECT_EQ(B.FilledAt(4.5, 50), K.Condition != bcHigher);
    EXPECT_FALSE(B.FilledAt(2, 95));
  }
}

TEST(SeriesBand, AShorterSecondSeriesEndsTheConditionalBandAtItsLastPoint)
{
  TSeriesBandChart B(7);
  B.T->SetCondition(bcHigher);
  EXPECT_TRUE(B.FilledAt(5.8, 50));
  EXPECT_FALSE(B.FilledAt(8, 50));
  EXPECT_FALSE(B.FilledAt(9, 70));
}

TEST(SeriesBand, OneSeriesIsFilledDownToTheBound)
{
  TSeriesBandChart B;
  B.T->SetSeries2(nullptr);
  EXPECT_TRUE(B.FilledAt(8, 10));
  EXPECT_FALSE(B.FilledAt(2, 50));
  B.T->SetBoundValue(60);
  EXPECT_TRUE(B.FilledAt(2, 50));
  EXPECT_FALSE(B.FilledAt(8, 10));
}

TEST(SeriesBand, FreeingTheSecondSeriesClosesTheBandAtTheBound)
{
  TSeriesBandChart B;
  delete B.Falling;
  EXPECT_EQ(B.T->Series2(), nullptr);
  EXPECT_TRUE(B.FilledAt(8, 10));
}

TEST(SeriesBand, EitherSeriesChangedToAnotherKindStaysAnEdgeOfTheBand)
{
  for (const bool Second : {false, true}) {
    TSeriesBandChart B;
    TChartSeries* S = Second ? static_cast<TChartSeries*>(B.Falling) : B.Rising;
    ChangeSeriesType(S, FindClassInfo(QStringLiteral("TPointSeries")));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(Second ? B.T->Series2() : B.T->Series(), S) << Second;
    // Only a band between the two lines fills half-way between them on the
    // left, where a band down to the bound of 0 would not reach.
    B.C.Draw();
    EXPECT_EQ(PixelOf(B.C.Image, S->CalcXPosValue(2), S->CalcYPosValue(50)), clYellow) << Second;
  }
}

TEST(SeriesBand, PaintedUnderOrOverTheSeries)
{
  TSeriesBandChart B;
  B.Rising->SetColor(clRed);
  B.Falling->SetColor(clRed);
  B.Rising->Pen()->SetWidth(5);
  // On the wide rising line at x = 2, a pixel inside the band: the
  // line's colour while the band lies behind, the band's once it is
  // painted after the series.
  const auto OnLine = [&B] {
    B.C.Draw();
    return PixelOf(B.C.Image, B.Rising->CalcXPosValue(2), B.Rising->CalcYPosValue(20) - 2);
  };
  EXPECT_NE(OnLine(), clYellow);
  B.T->SetDrawBehindSeries(false);
  EXPECT_EQ(OnLine(), clYellow);
}

TEST(SeriesBand, StairsGiveAStep)
{
  TSeriesBandChart B;
  B.T->SetSeries2(nullptr);
  B.Rising->SetStairs(true);
  // Between x = 2 and 3 the stairs stay at 20: nothing above it.
  EXPECT_TRUE(B.FilledAt(2.8, 15));
  EXPECT_FALSE(B.FilledAt(2.8, 26));
}

// The band's outline starts hidden; a chart file keeps it shown or hidden
// as the user left it.
TEST(SeriesBand, TheOutlineComesBackFromAChartFileShownOrHidden)
{
  for (const bool Shown : {false, true}) {
    SCOPED_TRACE(Shown);
    TImageTChart C;
    auto* T = new TSeriesBandTool(&C);
    T->SetParentChart(&C);
    EXPECT_FALSE(T->Pen()->Visible());
    T->Pen()->SetVisible(Shown);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* T2 = ToolsFirstOf<TSeriesBandTool>(Back);
    ASSERT_NE(T2, nullptr);
    EXPECT_EQ(T2->Pen()->Visible(), Shown);
  }
}

// The band's brush starts white on a back colour of white, where the
// chart brush starts at the default colour on no back colour: either
// start, set by the user, comes back from a stream and a chart file
// (binary and text).
TEST(SeriesBand, BrushColoursComeBackFromAChartFileAsSet)
{
  struct Case {
    const char* Name;
    TColor Color, BackColor;
  };
  const Case Cases[] = {
      {"as the band starts", clWhite, clWhite}, {"the chart brush's default colour", clDefault, clWhite},
      {"no back colour", clWhite, clNone},      {"both as the chart brush starts", clDefault, clNone},
      {"other colours", clRed, clBlue},
  };
  const char* const Ways[] = {" (stream)", " (binary file)", " (text file)"};
  for (const Case& K : Cases) {
    for (int Way = 0; Way < 3; ++Way) {
      SCOPED_TRACE(std::string(K.Name) + Ways[Way]);
      TImageTChart C;
      auto* T = new TSeriesBandTool(&C);
      T->SetParentChart(&C);
      T->Brush()->SetColor(K.Color);
      T->Brush()->SetBackColor(K.BackColor);
      TImageTChart Back;
      ToolsReadBackBy(Way, C, Back);
      auto* T2 = ToolsFirstOf<TSeriesBandTool>(Back);
      ASSERT_NE(T2, nullptr);
      EXPECT_EQ(T2->Brush()->Color(), K.Color);
      EXPECT_EQ(T2->Brush()->BackColor(), K.BackColor);
    }
  }
}

namespace {

// A band tool that notes the series events it hears and its paintings.
class TNotedBand : public TSeriesBandTool {
public:
  using TSeriesBandTool::TSeriesBandTool;
  void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override
  {
    if (AEvent == cteBeforeDrawSeries)
      Notes << QStringLiteral("before ") + ASeries->Name();
    else if (AEvent == cteAfterDrawSeries)
      Notes << QStringLiteral("after ") + ASeries->Name();
    TSeriesBandTool::SeriesEvent(AEvent, ASeries);
  }
  void DrawBandTool() override { Notes << QStringLiteral("band"); }
  QStringList Notes;
};

} // namespace

// Behind the series the band comes just before the first of its two
// series the chart draws, in front of them just after the last, whichever
// of them is the first series of the tool.
TEST(SeriesBand, PaintedNextToTheFirstOrLastOfItsTwoSeriesInTheChartsOrder)
{
  struct Case {
    const char* Name;
    int First, Second; // indexes of A, B, C; -1: none
    bool Behind;
    const char* After; // the event the band follows
  };
  const Case Cases[] = {
      {"behind, second series drawn first", 2, 0, true, "before A"},
      {"in front, second series drawn first", 2, 0, false, "after C"},
      {"behind, in the chart's order", 0, 1, true, "before A"},
      {"in front, in the chart's order", 0, 1, false, "after B"},
      {"behind, no second series", 2, -1, true, "before C"},
      {"in front, no second series", 2, -1, false, "after C"},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    TLineSeries* S[3];
    for (int I = 0; I < 3; ++I) {
      S[I] = new TLineSeries(&C);
      S[I]->SetName(QString(QChar('A' + I)));
      C.AddSeries(S[I]);
      for (int X = 0; X < 5; ++X)
        S[I]->AddXY(X, X + I);
    }
    auto* T = new TNotedBand(&C);
    T->SetParentChart(&C);
    T->SetSeries(S[K.First]);
    T->SetSeries2(K.Second < 0 ? nullptr : S[K.Second]);
    T->SetDrawBehindSeries(K.Behind);
    C.Draw();
    T->Notes.clear();
    C.Draw();
    ASSERT_EQ(T->Notes.count(QStringLiteral("band")), 1) << T->Notes.join(", ").toStdString();
    const qsizetype At = T->Notes.indexOf(QStringLiteral("band"));
    ASSERT_GT(At, 0);
    EXPECT_EQ(T->Notes[At - 1].toStdString(), K.After) << T->Notes.join(", ").toStdString();
  }
}

// Without a condition each series gives its whole visible range: the
// rising line over x 0..10 and back along a falling line of x 0..6 only,
// whose last point (6, 40) closes the band to (10, 100).
TEST(SeriesBand, WithoutAConditionEachSeriesGivesItsOwnRange)
{
  TSeriesBandChart B(7);
  // At x = 8 the band lies between the closing edge (y 70) and the
  // rising line (y 80).
  EXPECT_TRUE(B.FilledAt(8, 75));
  EXPECT_FALSE(B.FilledAt(8, 65));
  EXPECT_FALSE(B.FilledAt(8, 85));
  EXPECT_TRUE(B.FilledAt(2, 50));
}

namespace {

// Two line series on a flat chart of x 0..4, y 0..100, with a band
// between them, drawn on the recording canvas: the polygons of one
// drawing of the band, as the canvas notes them.
struct TRecordedBand {
  TRecordedBand()
  {
    C.Legend()->SetVisible(false);
    C.SetView3D(false);
    S = new TLineSeries(&C);
    S2 = new TLineSeries(&C);
    C.AddSeries({S, S2});
    C.BottomAxis()->SetMinMax(0, 4);
    C.LeftAxis()->SetMinMax(0, 100);
    T = new TSeriesBandTool(&C);
    T->SetParentChart(&C);
    T->SetSeries(S);
    T->SetSeries2(S2);
    auto Owned = std::make_unique<TRecordingCanvas>();
    R = Owned.get();
    C.SetInternalCanvas(std::move(Owned));
  }
  QStringList Polygons()
  {
    C.Draw();
    R->Log.clear();
    T->DrawBandTool();
    return R->Calls(QStringLiteral("Polygon"));
  }
  // A polygon through the pixels of (x, y) values, as the last drawing
  // placed them.
  QString Polygon(std::initializer_list<std::pair<double, double>> Values) const
  {
    QStringList L;
    for (const auto& [X, Y] : Values)
      L << QStringLiteral("%1 %2").arg(S->CalcXPosValue(X)).arg(S->CalcYPosValue(Y));
    return QStringLiteral("Polygon(%1)").arg(L.join(','));
  }
  TImageTChart C{400, 300};
  TLineSeries* S = nullptr;
  TLineSeries* S2 = nullptr;
  TSeriesBandTool* T = nullptr;
  TRecordingCanvas* R = nullptr;
};

} // namespace

// Stairs under a condition: the first series steps 10, 10, 60, 60, 10
// over x 0..4 against a flat 50. Below the flat line at x 0..1: the
// forward points come with their stair corners, no crossing is found on
// the flat stair from 1 to 2, so the step at x = 2 is added before the
// way back along the flat line. At x = 4 the condition holds again after
// a stair at 60 that meets nothing: the step is added by the crossing
// search and again as the point itself, then back to the flat line.
TEST(SeriesBand, StairsUnderAConditionStepWhereNoCrossingIsFound)
{
  TRecordedBand B;
  const double Steps[] = {10, 10, 60, 60, 10};
  for (int I = 0; I <= 4; ++I) {
    B.S->AddXY(I, Steps[I]);
    B.S2->AddXY(I, 50);
  }
  B.S->SetStairs(true);
  B.T->SetCondition(bcLower);
  const QStringList Got = B.Polygons();
  const QStringList Want = {
      B.Polygon({{0, 10}, {0, 10}, {1, 10}, {1, 10}, {2, 10}, {2, 60}, {2, 50}, {1, 50}, {0, 50}}),
      B.Polygon({{4, 60}, {4, 10}, {4, 60}, {4, 10}, {4, 50}}),
  };
  EXPECT_EQ(Got, Want);
}

// One drawing of the band: blended over the chart's rectangle shrunk by a
// pixel on every side (nothing on a canvas with alpha), the back colour
// filling over the brush colour, the pen in its own colour, clipped to
// that rectangle; the polygon, then the clip goes and the blending ends.
TEST(SeriesBand, OneDrawingBlendsFillsAndClipsInTurn)
{
  for (const bool Alpha : {false, true}) {
    SCOPED_TRACE(Alpha);
    TSeriesBandChart B;
    B.C.SetClipPoints(true);
    B.T->SetTransparency(30);
    B.T->Brush()->SetColor(clRed);
    B.T->Brush()->SetBackColor(clBlue);
    B.T->Pen()->SetVisible(true);
    B.T->Pen()->SetColor(clLime);
    auto Owned = std::make_unique<TFillLogCanvas>(Alpha);
    TFillLogCanvas* L = Owned.get();
    B.C.SetInternalCanvas(std::move(Owned));
    B.C.Draw();
    L->Log.clear();
    B.T->DrawBandTool();
    const TRect& R = B.C.ChartRect;
    const std::initializer_list<double> Shrunk = {double(R.Left + 1), double(R.Top + 1), double(R.Right - 1),
                                                  double(R.Bottom - 1)};
    // A call as the canvas notes it.
    TRecordingCanvas Notes;
    const auto Call = [&Notes](const char* Name, std::initializer_list<double> Args) {
      Notes.Rec(Name, Args);
      return Notes.Log.takeLast();
    };
    const QStringList Want = {
        Alpha ? Call("BeginBlending", {0, 0, 0, 0, 30})
              : Call("BeginBlending", {R.Left + 1., R.Top + 1., R.Right - 1., R.Bottom - 1., 30}),
        Call("Brush", {double(clBlue), double(clRed)}),
        Call("Pen", {double(clLime)}),
        Call("ClipRectangle", Shrunk),
        Call("Polygon", {22, double(psSolid)}),
        Call("UnClipRectangle", {}),
        Call("EndBlending", {}),
    };
    EXPECT_EQ(L->Log, Want);
  }
}

// Whatever the points gathered, the polygon is drawn: two series of one
// point each give the two points, which the band's pen joins.
TEST(SeriesBand, TwoSeriesOfOnePointEachGiveATwoPointPolygon)
{
  TRecordedBand B;
  B.S->AddXY(2, 20);
  B.S2->AddXY(2, 60);
  B.T->Pen()->SetVisible(true);
  const QStringList Got = B.Polygons();
  EXPECT_EQ(Got, QStringList{B.Polygon({{2, 20}, {2, 60}})});
}

// A copy and a chart file keep every setting of the band; the copy hears
// when its second series is freed.
TEST(SeriesBand, ACopyAndAChartFileKeepEverySetting)
{
  TImageTChart C;
  auto* S = new TLineSeries(&C);
  auto* S2 = new TLineSeries(&C);
  S->SetName(QStringLiteral("First"));
  S2->SetName(QStringLiteral("Second"));
  C.AddSeries({S, S2});
  auto* T = new TSeriesBandTool(&C);
  T->SetParentChart(&C);
  T->SetActive(false);
  T->SetBoundValue(3.5);
  T->Brush()->SetColor(clRed);
  T->Brush()->SetBackColor(clNavy);
  T->SetCondition(bcHigher);
  T->SetDrawBehindSeries(false);
  T->Gradient()->SetVisible(true);
  T->Pen()->SetVisible(true);
  T->SetSeries(S);
  T->SetSeries2(S2);
  T->SetTransparency(40);
  const auto Check = [](TSeriesBandTool* U, TChartSeries* First, TChartSeries* Second) {
    ASSERT_NE(U, nullptr);
    EXPECT_FALSE(U->Active());
    EXPECT_EQ(U->BoundValue(), 3.5);
    EXPECT_EQ(U->Brush()->Color(), clRed);
    EXPECT_EQ(U->Brush()->BackColor(), clNavy);
    EXPECT_EQ(U->Condition(), bcHigher);
    EXPECT_FALSE(U->DrawBehindSeries());
    EXPECT_TRUE(U->Gradient()->Visible());
    EXPECT_TRUE(U->Pen()->Visible());
    EXPECT_EQ(U->Series(), First);
    EXPECT_EQ(U->Series2(), Second);
    EXPECT_EQ(U->Transparency(), 40);
  };
  {
    SCOPED_TRACE("file");
    TImageTChart Back;
    ToolsReadBack(C, Back);
    Check(ToolsFirstOf<TSeriesBandTool>(Back), Back.GetSeries(0), Back.GetSeries(1));
  }
  SCOPED_TRACE("copy");
  TSeriesBandTool Copy(nullptr);
  Copy.Assign(T);
  Check(&Copy, S, S2);
  delete S2;
  EXPECT_EQ(Copy.Series2(), nullptr);
}

// In 3D the band lies at the depth of the deeper of its two series,
// whichever of them is the first; alone, at its series' own depth.
TEST(SeriesBand, In3DTheBandLiesAtTheDeeperSeries)
{
  TSeriesBandChart B;
  B.C.SetView3D(true);
  auto Owned = std::make_unique<TDepthLogCanvas>();
  TDepthLogCanvas* L = Owned.get();
  B.C.SetInternalCanvas(std::move(Owned));
  B.C.Draw();
  // The first series of the chart stands behind the second.
  TChartSeries* Back = B.Rising;
  TChartSeries* Front = B.Falling;
  ASSERT_GT(Back->StartZ, Front->StartZ);
  struct Case {
    const char* Name;
    TChartSeries *First, *Second;
    int32_t Z;
  };
  const Case Cases[] = {
      {"front first", Front, Back, Back->StartZ},
      {"back first", Back, Front, Back->StartZ},
      {"front alone", Front, nullptr, Front->StartZ},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    B.T->SetSeries(K.First);
    B.T->SetSeries2(K.Second);
    B.C.Draw();
    L->Log.clear();
    B.T->DrawBandTool();
    const QStringList Drawn = L->Calls(QStringLiteral("Polygon"));
    ASSERT_EQ(Drawn.size(), 1);
    EXPECT_TRUE(Drawn[0].startsWith(QStringLiteral("PolygonWithZ(")) &&
                Drawn[0].endsWith(QStringLiteral(",%1)").arg(K.Z)))
        << Drawn[0].toStdString();
  }
}
