// Bar series. Layout: slots, widths, stacking origins and bar rectangles
// for each way several bar series share a category, worked out by hand on
// a chart whose axes are fixed so that a value maps to a known pixel; the
// axis extents the bars report; and the settings the bars of a chart
// share. Drawing: what a bar puts on the canvas (thin and empty bars, pen
// darkening, gradients, styles chosen per point, stacked zeros).
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/BarSeries.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Logs rectangles, polygons and lines with the pen and brush they are
// drawn with: "Rect(l,t,r,b) pen RRGGBB brush clear|RRGGBB [gradient SSSSSS-EEEEEE]".
class TBarLogCanvas : public TRecordingCanvas {
public:
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
  {
    Shapes << QStringLiteral("Rect(%1,%2,%3,%4) %5").arg(X0).arg(Y0).arg(X1).arg(Y1).arg(Attributes());
  }
  void Polygon(std::span<const TPoint> P) override
  {
    Shapes << QStringLiteral("Polygon(%1) %2").arg(P.size()).arg(Attributes());
  }
  void LineTo(int32_t X, int32_t Y) override
  {
    Shapes << QStringLiteral("Line(%1,%2-%3,%4) %5").arg(Pen0.X).arg(Pen0.Y).arg(X).arg(Y).arg(Attributes());
    Pen0 = TPoint{X, Y};
  }
  void MoveTo(int32_t X, int32_t Y) override { Pen0 = TPoint{X, Y}; }
  QString Attributes() const
  {
    const auto Hex = [](TColor C) { return QStringLiteral("%1").arg(C & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); };
    QString Result =
        QStringLiteral("pen %1 brush %2")
            .arg(Hex(Pen()->Color()), Brush()->Style() == bsClear ? QStringLiteral("clear") : Hex(Brush()->Color()));
    if (Brush()->Style() != bsClear && Brush()->GradientIfAny() && Brush()->GradientIfAny()->Visible())
      Result += QStringLiteral(" gradient %1-%2")
                    .arg(Hex(Brush()->GradientIfAny()->StartColor()), Hex(Brush()->GradientIfAny()->EndColor()));
    return Result;
  }
  QStringList Shapes;
  TPoint Pen0;
};

// A 2D chart without axes or margins whose chart rectangle is
// (1, 1)-(401, 301): bottom axis 0..10 maps X = 1 + 40 x, left axis
// 0..100 maps Y = 301 - 3 y.
class TBarChart : public TImageChart {
public:
  TBarChart() : TImageChart(402, 302)
  {
    auto C = std::make_unique<TBarLogCanvas>();
    Canvas = C.get();
    SetInternalCanvas(std::move(C));
    FixPlainScale(*this, 0, 10, 0, 100);
  }
  template <class T = TBarSeries>
  T* AddBars(std::initializer_list<double> Values)
  {
    auto* S = new T(this);
    AddSeries(S);
    for (double V : Values)
      S->Add(V);
    return S;
  }
  // The shapes drawn by a fresh paint, without the panel's background.
  QStringList Redraw()
  {
    Canvas->Shapes.clear();
    Draw();
    Canvas->Shapes.removeIf([](const QString& S) { return S.startsWith(QStringLiteral("Rect(0,0,403,303)")); });
    return Canvas->Shapes;
  }
  TBarLogCanvas* Canvas;
};

struct TRectRow {
  int32_t Left, Top, Right, Bottom;
};

TRect ToRect(const TRectRow& R) { return TRect{R.Left, R.Top, R.Right, R.Bottom}; }

} // namespace

// Three series with 3, 5 and 4 points; point 1 of each is 20, -10 and 10.
// The category of point 1 is at X 41; a slot is the series' place in it.
TEST(BarLayout, EachModeWithMixedPointCounts)
{
  struct Case {
    const char* Name;
    TMultiBar Mode;
    std::function<void(TBarSeries*, TBarSeries*, TBarSeries*)> Setup;
    int32_t NumBars, MaxBarPoints, BarSize;
    TRectRow Bars[3];
  };
  const auto None = [](TBarSeries*, TBarSeries*, TBarSeries*) {};
  const Case Cases[] = {
      // Width: 70 % of 400 pixels over 5 + 1 categories, shared by the slots.
      {"over each other", mbNone, None, 1, 6, 48, {{17, 241, 66, 301}, {17, 331, 66, 301}, {17, 271, 66, 301}}},
      {"side by side", mbSide, None, 3, 6, 16, {{17, 241, 34, 301}, {33, 331, 50, 301}, {49, 271, 66, 301}}},
      // The third bar stands on the first (both positive); the negative
      // one hangs from the origin.
      {"stacked", mbStacked, None, 1, 6, 48, {{17, 241, 66, 301}, {17, 331, 66, 301}, {17, 211, 66, 241}}},
      // The stack's absolute total 40 is 100 %.
      {"stacked to 100 %", mbStacked100, None, 1, 6, 48, {{17, 151, 66, 301}, {17, 376, 66, 301}, {17, 76, 66, 151}}},
      {"two stack groups",
       mbStacked,
       [](TBarSeries*, TBarSeries* B, TBarSeries*) { B->SetStackGroup(1); },
       2,
       6,
       24,
       {{17, 241, 42, 301}, {41, 331, 66, 301}, {17, 211, 42, 241}}},
      // Series after series along the axis: 3 then 5 then 4 positions.
      {"one after another",
       mbSideAll,
       None,
       3,
       6,
       16,
       {{33, 241, 50, 301}, {153, 331, 170, 301}, {353, 271, 370, 301}}},
      // Columns at the series' indexes; each point on its own side's sum.
      {"self-stacked", mbSelfStack, None, 3, 3, 76, {{-37, 211, 40, 271}, {3, 331, 80, 301}, {43, 151, 120, 181}}},
      // A fixed odd width stays odd.
      {"fixed width",
       mbSide,
       [](TBarSeries* A, TBarSeries* B, TBarSeries* C) {
         for (TBarSeries* S : {A, B, C})
           S->SetCustomBarWidth(7);
       },
       3,
       6,
       7,
       {{31, 241, 39, 301}, {37, 331, 45, 301}, {45, 271, 53, 301}}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    TBarSeries* A = C.AddBars({10, 20, 30});
    TBarSeries* B = C.AddBars({5, -10, 15, 20, 25});
    TBarSeries* S3 = C.AddBars({40, 10, -5, 10});
    A->SetMultiBar(K.Mode);
    K.Setup(A, B, S3);
    C.Draw();
    TBarSeries* All[3] = {A, B, S3};
    for (int I = 0; I < 3; ++I) {
      SCOPED_TRACE(I);
      EXPECT_EQ(All[I]->MultiBar(), K.Mode);
      EXPECT_EQ(All[I]->INumBars, K.NumBars);
      EXPECT_EQ(All[I]->IMaxBarPoints, K.MaxBarPoints);
      EXPECT_EQ(All[I]->IBarSize, K.BarSize);
      EXPECT_EQ(All[I]->CalcBarBounds(1), ToRect(K.Bars[I]));
    }
  }
}

// The category count is compared with the running count, which already
// holds the side margin of an earlier series: 6 points after 5 leave it at
// 6, 5 after 6 keep the 7.
TEST(BarLayout, TheCategoryCountFollowsTheOrderOfTheSeries)
{
  const struct {
    bool LongFirst;
    int32_t MaxBarPoints, BarSize;
  } Rows[] = {
      {false, 6, 24}, // 70 % of 400 over 6 categories, 2 slots: 23.3, made even
      {true, 7, 20},  // 70 % of 400 over 7 categories, 2 slots
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.LongFirst);
    TBarChart C;
    const std::initializer_list<double> Five{1, 2, 3, 4, 5}, Six{1, 2, 3, 4, 5, 6};
    TBarSeries* A = C.AddBars(R.LongFirst ? Six : Five);
    TBarSeries* B = C.AddBars(R.LongFirst ? Five : Six);
    C.Draw();
    for (TBarSeries* S : {A, B}) {
      EXPECT_EQ(S->IMaxBarPoints, R.MaxBarPoints);
      EXPECT_EQ(S->IBarSize, R.BarSize);
    }
  }
}

TEST(BarLayout, HorizontalBarsMirrorTheVerticalOnes)
{
  // Left axis 0..10 (Y = 301 - 30 y) carries the categories, the bottom
  // axis 0..100 (X = 1 + 4 x) the values.
  TBarChart C;
  C.BottomAxis()->SetMinMax(0, 100);
  C.LeftAxis()->SetMinMax(0, 10);
  auto* A = C.AddBars<THorizBarSeries>({10, 20, 30});
  auto* B = C.AddBars<THorizBarSeries>({5, 40, 15});
  C.Draw();
  EXPECT_EQ(A->IBarSize, 26); // 70 % of 300 over 3 + 1 categories, 2 slots
  // Slot 1 is the topmost; a horizontal bar is one pixel less tall than
  // its width.
  EXPECT_EQ(A->CalcBarBounds(1), (TRect{1, 245, 81, 270}));
  EXPECT_EQ(B->CalcBarBounds(1), (TRect{1, 271, 161, 296}));
}

TEST(BarLayout, OffsetsOriginsAndFullWidthBars)
{
  struct Case {
    const char* Name;
    std::function<void(TBarSeries*)> Setup;
    TRectRow Bar1;
  };
  const Case Cases[] = {
      // One series: 70 % of 400 over 4 categories is 70 pixels.
      {"plain", [](TBarSeries*) {}, {6, 241, 77, 301}},
      {"offset half a bar", [](TBarSeries* S) { S->SetOffsetPercent(50); }, {41, 241, 112, 301}},
      {"origin 50", [](TBarSeries* S) { S->SetYOrigin(50); }, {6, 241, 77, 151}},
      {"no origin: from the axis' end", [](TBarSeries* S) { S->SetUseYOrigin(false); }, {6, 241, 77, 301}},
      // Full-width bars of one series reach the next bar, without a pen
      // one pixel further down and right.
      {"full width",
       [](TBarSeries* S) {
         S->SetMultiBar(mbNone);
         S->SetBarWidthPercent(100);
         S->BarPen()->SetVisible(false);
       },
       {-9, 241, 33, 302}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    TBarSeries* S = C.AddBars({10, 20, 30});
    K.Setup(S);
    C.Draw();
    EXPECT_EQ(S->CalcBarBounds(1), ToRect(K.Bar1));
  }
}

TEST(BarLayout, StackedExtentsReportedToTheValueAxis)
{
  struct Case {
    const char* Name;
    TMultiBar Mode;
    std::vector<double> A, B;
    double Min, Max; // of the second series
  };
  const Case Cases[] = {
      {"stacked", mbStacked, {3, 1}, {4, -2}, -2, 7},
      {"side by side keeps its origin in range", mbSide, {3, 1}, {4, 2}, 0, 4},
      {"stacked to 100 %", mbStacked100, {3, 1}, {1, 3}, 0, 100},
      // A category whose stack is all zero adds nothing; a series whose
      // values total below zero tops out at 0.
      {"stacked to 100 % with an empty category", mbStacked100, {0, 1}, {0, -3}, -75, 0},
      {"self-stacked", mbSelfStack, {3, 1}, {4, -2, 5}, -2, 9},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    auto* A = new TBarSeries(&C);
    auto* B = new TBarSeries(&C);
    C.AddSeries({A, B});
    A->SetMultiBar(K.Mode);
    for (double V : K.A)
      A->Add(V);
    for (double V : K.B)
      B->Add(V);
    C.Draw();
    EXPECT_DOUBLE_EQ(B->MinYValue(), K.Min);
    EXPECT_DOUBLE_EQ(B->MaxYValue(), K.Max);
  }
}

TEST(BarLayout, BarsOfOneChartShareTheirLayoutMode)
{
  TBarChart C;
  TBarSeries* A = C.AddBars({1, 2});
  A->SetMultiBar(mbStacked);
  A->SetSideMargins(false);
  // A series joining the chart adopts the layout of the bars there.
  TBarSeries* B = C.AddBars({3, 4});
  EXPECT_EQ(B->MultiBar(), mbStacked);
  EXPECT_FALSE(B->SideMargins());
  // A change on any of them reaches all.
  B->SetMultiBar(mbSelfStack);
  EXPECT_EQ(A->MultiBar(), mbSelfStack);
  EXPECT_FALSE(A->CalcVisiblePoints);
  // Horizontal bars are another class: they keep their own.
  auto* H = C.AddBars<THorizBarSeries>({1});
  EXPECT_EQ(H->MultiBar(), mbSide);
}

// One series drawn in 0080C0 with a black pen: a single bar of 20 at X 0
// is 140 pixels wide (70 % of 400 over 1 + 1 categories) from -69 to 72,
// two bars 94 pixels wide.
TEST(BarDrawing, WhatABarPutsOnTheCanvas)
{
  struct Case {
    const char* Name;
    std::vector<double> Values;
    std::function<void(TBarSeries*)> Setup;
    QStringList Shapes;
  };
  const auto None = [](TBarSeries*) {};
  const Case Cases[] = {
      {"plain", {20}, None, {"Rect(-69,241,72,301) pen 000000 brush 0080C0"}},
      // A bar as high as its origin is a line in the bar colour.
      {"zero height", {0}, None, {"Line(-69,301-72,301) pen 0080C0 brush 0080C0"}},
      // A bar no wider than its pen is its outline in the bar colour.
      {"thinner than the pen",
       {20},
       [](TBarSeries* S) {
         S->BarPen()->SetWidth(3);
         S->SetCustomBarWidth(2);
       },
       {"Rect(1,242,2,300) pen 0080C0 brush clear"}},
      // Each channel of the point colour lowered by 255 - 130.
      {"dark pen", {20}, [](TBarSeries* S) { S->SetDarkPen(130); }, {"Rect(-69,241,72,301) pen 000343 brush 0080C0"}},
      {"dark pen 255 keeps the colour",
       {20},
       [](TBarSeries* S) { S->SetDarkPen(255); },
       {"Rect(-69,241,72,301) pen 0080C0 brush 0080C0"}},
      {"custom style draws nothing", {20}, [](TBarSeries* S) { S->SetBarStyle(bsCustom); }, {}},
      {"style of the point",
       {20, 30},
       [](TBarSeries* S) {
         S->OnGetBarStyle = [](TCustomBarSeries*, int32_t I, TBarStyle& Style) {
           if (I == 1)
             Style = bsPyramid;
         };
       },
       {"Rect(-46,241,49,301) pen 000000 brush 0080C0", "Polygon(3) pen 000000 brush 0080C0"}},
      // Towards the largest value the end colour reaches the bar colour.
      {"gradient relative to the value",
       {20, 40},
       [](TBarSeries* S) {
         S->Gradient()->SetVisible(true);
         S->Gradient()->SetStartColor(clWhite);
         S->SetGradientRelative(true);
       },
       {"Rect(-46,241,49,301) pen 000000 brush 0080C0 gradient FFFFFF-7FBFDF",
        "Rect(-6,181,89,301) pen 000000 brush 0080C0 gradient FFFFFF-0080C0"}},
      // Bars 70 pixels wide: below the origin the colours are exchanged
      // (the lowest value reaches the bar colour), at the origin the end
      // colour is the start colour.
      {"gradient relative below and at the origin",
       {-20, 0, 40},
       [](TBarSeries* S) {
         S->Gradient()->SetVisible(true);
         S->Gradient()->SetStartColor(clWhite);
         S->SetGradientRelative(true);
       },
       {"Rect(-34,361,37,301) pen 000000 brush 0080C0 gradient 0080C0-FFFFFF",
        "Line(6,301-77,301) pen 0080C0 brush 0080C0 gradient FFFFFF-FFFFFF",
        "Rect(46,181,117,301) pen 000000 brush 0080C0 gradient FFFFFF-0080C0"}},
      // A shadow 4 pixels to the right and down, drawn first in its colour
      // with a pen of its colour; it reaches as far down as the bar.
      {"shadow",
       {20},
       [](TBarSeries* S) {
         S->Shadow()->SetSize(4);
         S->Shadow()->SetSmooth(false);
       },
       {"Rect(-65,245,76,301) pen 808080 brush 808080", "Rect(-69,241,72,301) pen 000000 brush 0080C0"}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    auto* S = new TBarSeries(&C);
    C.AddSeries(S);
    S->SetColor(0x0080C0);
    S->Marks()->SetVisible(false);
    for (double V : K.Values)
      S->Add(V);
    K.Setup(S);
    EXPECT_EQ(C.Redraw(), K.Shapes);
  }
}

// A custom bar is left to the application: no shape, no shadow, no lines
// at the ticks; its mark is still drawn.
TEST(BarDrawing, ACustomBarDrawsOnlyItsMark)
{
  TBarChart C;
  C.SetAxisVisible(true); // for the ticks
  TBarSeries* A = C.AddBars({20, 70});
  A->SetColor(0x0080C0);
  A->SetBarStyle(bsCustom);
  A->Shadow()->SetSize(4);
  A->Shadow()->SetSmooth(false);
  A->TickLines()->SetVisible(true);
  A->TickLines()->SetColor(0x00FF00);
  A->Marks()->SetTransparent(true);
  A->Marks()->Arrow()->SetVisible(false);
  C.Canvas->Log.clear();
  const QStringList Shapes = C.Redraw();
  for (const QString& Shape : Shapes) {
    EXPECT_FALSE(Shape.contains(QStringLiteral("brush 808080"))) << Shape.toStdString();
    EXPECT_FALSE(Shape.startsWith(QStringLiteral("Line")) && Shape.contains(QStringLiteral("pen 00FF00")))
        << Shape.toStdString();
    EXPECT_FALSE(Shape.contains(QStringLiteral("brush 0080C0"))) << Shape.toStdString();
  }
  const QStringList Texts = LoggedTexts(C.Canvas->Log);
  EXPECT_TRUE(Texts.contains(QStringLiteral("20"))) << Texts.join(u'|').toStdString();
  EXPECT_TRUE(Texts.contains(QStringLiteral("70")));
  // The same bars drawn as rectangles do show their shadow and tick lines.
  A->SetBarStyle(bsRectangle);
  const QStringList Drawn = C.Redraw();
  const QStringList Rects = Drawn.filter(QRegularExpression(QStringLiteral("^Rect")));
  EXPECT_EQ(Rects.filter(QStringLiteral("brush 808080")).size(), 2);
  EXPECT_EQ(Rects.filter(QStringLiteral("brush 0080C0")).size(), 2);
  EXPECT_FALSE(Drawn.filter(QStringLiteral("pen 00FF00")).isEmpty());
}

TEST(BarDrawing, StackedZeroLeavesNoBarNorShadow)
{
  TBarChart C;
  TBarSeries* A = C.AddBars({0, 10});
  A->SetColor(0x0080C0);
  A->SetMultiBar(mbStacked);
  A->Marks()->SetVisible(false);
  A->Shadow()->SetSize(4);
  A->Shadow()->SetSmooth(false);
  const QStringList Shapes = C.Redraw();
  // The shadow and the bar of the second point only.
  ASSERT_EQ(Shapes.size(), 2);
  EXPECT_TRUE(Shapes[0].endsWith(QStringLiteral("brush 808080")));
  EXPECT_TRUE(Shapes[1].endsWith(QStringLiteral("brush 0080C0")));
}

TEST(BarDrawing, HitTestFollowsBarStyleNotThePointsStyle)
{
  TBarChart C;
  C.BottomAxis()->SetMinMax(-1, 2); // bars 94 pixels wide, 133 apart
  TBarSeries* S = C.AddBars({20, 30});
  S->OnGetBarStyle = [](TCustomBarSeries*, int32_t, TBarStyle& Style) { Style = bsPyramid; };
  C.Draw();
  const TRect R = S->CalcBarBounds(1);
  // A corner of the rectangle, outside the drawn pyramid.
  EXPECT_EQ(S->Clicked(R.Left + 1, R.Top + 1), 1);
  S->SetBarStyle(bsPyramid);
  C.Draw();
  EXPECT_EQ(S->Clicked(R.Left + 1, R.Top + 1), -1);
  EXPECT_EQ(S->Clicked((R.Left + R.Right) / 2, R.Bottom - 2), 1);
  EXPECT_EQ(S->Clicked(R.Right + 20, R.Bottom - 2), -1);
}

// A pyramid bar 5 pixels wide from X -9 (its category at -7): its apex
// is at (2 x -9 + 5) div 2 = -6, so that at one row below the apex -6 is
// inside and -7 outside; the same for a horizontal bar, turned.
TEST(BarDrawing, APyramidsApexIsHalfwayAcrossTheBar)
{
  for (const bool Horizontal : {false, true}) {
    SCOPED_TRACE(Horizontal);
    TBarChart C;
    C.LeftAxis()->SetMinMax(0, 10);   // Y = 301 - 30 y
    C.BottomAxis()->SetMinMax(0, 10); // X = 1 + 40 x
    TCustomBarSeries* S = Horizontal ? static_cast<TCustomBarSeries*>(new THorizBarSeries(&C))
                                     : static_cast<TCustomBarSeries*>(new TBarSeries(&C));
    C.AddSeries(S);
    S->SetCustomBarSize(5);
    S->SetBarStyle(bsPyramid);
    if (Horizontal)
      S->AddXY(1.5, 10.3); // value 1.5 at X 61, category at Y -8
    else
      S->AddXY(-0.2, 1.5); // value 1.5 at Y 256, category at X -7
    C.Draw();
    S->CalcBarWidth(); // the bar lies outside the chart area: not drawn
    const int32_t Across = S->CalcCategoryPos(0);
    ASSERT_EQ(Across, Horizontal ? -10 : -9);
    const int32_t ApexAcross = (2 * Across + 5) / 2;
    const auto At = [&](int32_t A) { return Horizontal ? TPoint{60, A} : TPoint{A, 257}; };
    EXPECT_TRUE(S->InternalClicked(0, At(ApexAcross)));
    EXPECT_FALSE(S->InternalClicked(0, At(ApexAcross - 1)));
  }
}

namespace {
// Notes, for each rectangle, whether the brush fills it with a bitmap.
class TPatternLogCanvas : public TBarLogCanvas {
public:
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
  {
    Patterned.push_back(Brush()->Bitmap() != nullptr);
    TBarLogCanvas::Rectangle(X0, Y0, X1, Y1);
  }
  std::vector<bool> Patterned;
};
} // namespace

TEST(BarDrawing, TheLegendSymbolIsFilledWithTheBarsPicture)
{
  // A chart with a legend, whose symbols the series draws.
  TImageTChart C;
  auto Canvas = std::make_unique<TPatternLogCanvas>();
  TPatternLogCanvas* Log = Canvas.get();
  C.SetInternalCanvas(std::move(Canvas));
  auto* S = new TBarSeries(&C);
  C.AddSeries(S);
  S->Add(10);
  const TRect Symbol{10, 10, 30, 20};
  S->DrawLegendShape(0, Symbol);
  ASSERT_EQ(Log->Patterned.size(), 1u);
  EXPECT_FALSE(Log->Patterned.back());
  TBitmap Picture;
  Picture.SetSize(4, 4);
  S->BarBrush()->Image()->SetGraphic(&Picture);
  S->DrawLegendShape(0, Symbol);
  ASSERT_EQ(Log->Patterned.size(), 2u);
  EXPECT_TRUE(Log->Patterned.back());
  // The brush does not keep it past the symbol.
  EXPECT_EQ(Log->Brush()->Bitmap(), nullptr);
}

TEST(BarDrawing, PatternsCycleThroughSixHatches)
{
  EXPECT_EQ(GetDefaultPattern(0), bsHorizontal);
  EXPECT_EQ(GetDefaultPattern(5), bsDiagCross);
  EXPECT_EQ(GetDefaultPattern(7), bsVertical);
}

// Room on the value axis for a wide pen (width 4: 2 + 2 + 1 pixels) on the
// side(s) of the origin where bars end; marks hidden.
TEST(BarSeries, PublishedNamesAndDefaults)
{
  const struct {
    const char* Name;
    bool HasDefault;
    int64_t Default;
    bool Written;
  } Rows[] = {
      {"AutoBarSize", true, false, true},
      {"AutoMarkPosition", false, 0, false},
      {"BarRound", true, brAtValue, true},
      {"BarStyle", true, bsRectangle, true},
      {"BarWidthPercent", true, 70, true},
      {"BevelSize", true, 1, true},
      {"ConePercent", true, 0, true},
      {"Dark3D", true, true, true},
      {"DarkPen", true, 0, true},
      {"DepthPercent", true, 100, true},
      {"GradientRelative", true, false, true},
      {"MarksLocation", true, mlEnd, true},
      {"MarksOnBar", true, false, true},
      {"MultiBar", true, mbSide, true},
      {"OffsetPercent", true, 0, true},
      {"OnGetBarStyle", false, 0, true},
      {"RoundSize", true, 16, true},
      {"SideMargins", true, true, true},
      {"Sides", true, 32, true},
      {"StackGroup", true, 0, true},
      {"UseYOrigin", true, true, true},
      {"Transparency", true, 0, true},
      {"ColorEachPoint", true, false, true},
  };
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TBarSeries"));
  ASSERT_NE(Info, nullptr);
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    const TPropInfo* P = Info->FindProp(QString::fromLatin1(R.Name));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->HasDefault, R.HasDefault);
    if (R.HasDefault) {
      EXPECT_EQ(P->OrdDefault, R.Default);
    }
    EXPECT_EQ(!P->NeverStored, R.Written);
  }
  for (const char* Name : {"BarBrush", "BarPen", "Emboss", "Gradient", "SelfStack", "Shadow", "TickLines", "YOrigin",
                           "XValues", "YValues", "CustomBarWidth"})
    EXPECT_NE(Info->FindProp(QString::fromLatin1(Name)), nullptr) << Name;
  // The flag read and written is the marks' own.
  TBarSeries S(nullptr);
  S.SetAutoMarkPosition(false);
  EXPECT_FALSE(S.Marks()->Automatic()->Move());
  S.SetAutoMarkPosition(true);
  EXPECT_TRUE(S.Marks()->Automatic()->Move());
}

namespace {
// A vertical bar series that keeps where each mark ended up, and its size.
class TMarkLogBars : public TBarSeries {
public:
  using TBarSeries::TBarSeries;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override
  {
    TBarSeries::DrawMark(ValueIndex, Text, Position);
    Placed.push_back(Position);
  }
  std::vector<TSeriesMarkPosition> Placed;
};
} // namespace

// Marks on the bar: O is half the height for an upright mark, else half of
// width less height plus the margin that faces the bar's end (left for 90
// degrees, right for 270); a transparent mark's margins are worked out
// for the occasion (here in pixels: left 3, right 7).
TEST(BarMarks, MarksOnTheBarSitAtItsEndStartOrMiddle)
{
  const struct {
    const char* Name;
    TMarksLocation Location;
    int32_t Angle;
    bool Inverted;
    int32_t Margin; // E
  } Rows[] = {
      {"end, upright", mlEnd, 0, false, 0},        {"end, turned left", mlEnd, 90, false, 3},
      {"end, turned right", mlEnd, 270, false, 7}, {"start, turned left", mlStart, 90, false, 3},
      {"end, inverted axis", mlEnd, 90, true, 3},  {"start, inverted axis", mlStart, 270, true, 7},
      {"middle", mlCenter, 90, false, 0},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TBarChart C;
    auto* S = new TMarkLogBars(&C);
    C.AddSeries(S);
    S->Add(40);
    S->SetMarksOnBar(true);
    S->SetMarksLocation(R.Location);
    TSeriesMarks* M = S->Marks();
    M->SetAngle(R.Angle);
    M->SetTransparent(true);
    M->Margins()->SetUnits(maPixels);
    M->Margins()->SetLeft(3);
    M->Margins()->SetRight(7);
    C.LeftAxis()->SetInverted(R.Inverted);
    C.Draw();
    ASSERT_FALSE(S->Placed.empty());
    const TSeriesMarkPosition& P = S->Placed.back();
    const TRect Bar = S->CalcBarBounds(0);
    int32_t Top;
    if (R.Location == mlCenter)
      Top = Bar.Top + (Bar.Bottom - Bar.Top) / 2 - (R.Angle == 90 || R.Angle == 270 ? P.Width : P.Height) / 2;
    else {
      const int32_t O = R.Angle == 0 ? P.Height / 2 : (P.Width - P.Height) / 2 + R.Margin;
      if (R.Location == mlEnd)
        Top = R.Inverted ? Bar.Top - O - P.Height : Bar.Top + O;
      else
        Top = R.Inverted ? Bar.Bottom + O : Bar.Bottom - O - P.Height;
    }
    EXPECT_EQ(P.LeftTop.Y, Top);
    EXPECT_FALSE(M->Arrow()->Visible());
  }
}

TEST(BarLayout, ValueAxisRoomWhereBarsEnd)
{
  struct Case {
    const char* Name;
    bool Horizontal, Inverted;
    std::vector<double> Values;
    int32_t AtMinimum, AtMaximum; // bottom and top, or left and right
  };
  const Case Cases[] = {
      {"upwards", false, false, {1, 2}, 0, 5},
      {"both ways", false, false, {-1, 2}, 5, 5},
      {"upwards on an inverted axis", false, true, {1, 2}, 5, 0},
      {"leftwards", true, false, {-1, -2}, 5, 0},
      {"leftwards on an inverted axis", true, true, {-1, -2}, 0, 5},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    TCustomBarSeries* S = K.Horizontal ? static_cast<TCustomBarSeries*>(new THorizBarSeries(&C))
                                       : static_cast<TCustomBarSeries*>(new TBarSeries(&C));
    C.AddSeries(S);
    S->Marks()->SetVisible(false);
    S->BarPen()->SetWidth(4);
    for (double V : K.Values)
      S->Add(V);
    (K.Horizontal ? C.BottomAxis() : C.LeftAxis())->SetInverted(K.Inverted);
    C.Draw();
    int32_t A = 0, B = 0;
    if (K.Horizontal)
      S->CalcHorizMargins(A, B); // left, right
    else
      S->CalcVerticalMargins(B, A); // top, bottom
    EXPECT_EQ(A, K.AtMinimum);
    EXPECT_EQ(B, K.AtMaximum);
  }
}

TEST(BarGallery, APreviewHasSampleBarsInItsOwnLook)
{
  for (const bool Horizontal : {false, true}) {
    TImageTChart C;
    TCustomBarSeries* S = Horizontal ? static_cast<TCustomBarSeries*>(Add<THorizBarSeries>(C)) : Add<TBarSeries>(C);
    S->PrepareForGallery();
    EXPECT_GT(S->Count(), 0) << "a preview without bars is empty";
    EXPECT_FALSE(S->Marks()->Visible());
    EXPECT_EQ(S->BarWidthPercent(), 85);
    EXPECT_EQ(S->BarStyle(), bsRectGradient);
    EXPECT_TRUE(S->Gradient()->Visible());
    EXPECT_EQ(S->MultiBar(), mbNone);
    EXPECT_EQ(S->DarkPen(), 130);
  }
}

// A transparent mark on a horizontal bar keeps its text margin (percent of
// four times the font size: 10 percent are 4 pixels at size 10, 20 percent
// 8) off the bar's end or start; which margin follows the marks' angle.
TEST(BarMarks, TransparentMarksOnHorizontalBarsKeepTheirMarginFromTheEnd)
{
  struct Case {
    const char* Name;
    TMarksLocation Location;
    bool Inverted;
    int32_t Angle;
    int32_t Expected(const TRect& R, int32_t W) const
    {
      const int32_t E = Angle == 0 ? 4 : Angle == 180 ? 8 : 0;
      if (Location == mlEnd)
        return Inverted ? R.Right + E : R.Right - E - W;
      return Inverted ? R.Left - E - W : R.Left + E;
    }
  };
  const Case Cases[] = {
      {"end", mlEnd, false, 0},
      {"end, inverted", mlEnd, true, 0},
      {"start", mlStart, false, 0},
      {"start, inverted", mlStart, true, 0},
      {"end, upside down", mlEnd, false, 180},
      {"end, upright", mlEnd, false, 90},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    auto* S = C.AddBars<THorizBarSeries>({5, 7});
    S->SetMarksOnBar(true);
    S->SetMarksLocation(K.Location);
    TSeriesMarks* M = S->Marks();
    M->SetTransparent(true);
    M->Font()->SetSize(10);
    M->Margins()->SetLeft(10);
    M->Margins()->SetRight(20);
    M->SetAngle(K.Angle);
    C.BottomAxis()->SetInverted(K.Inverted);
    C.Draw();
    TSeriesMarkPosition P;
    P.Width = 30;
    P.Height = 10;
    S->DrawMark(0, QStringLiteral("x"), P);
    EXPECT_EQ(P.LeftTop.X, K.Expected(S->CalcBarBounds(0), P.Width));
  }
}

// Bar samples are values only: one bar per category index, whatever the
// other series of the chart spread along X; only another series of the
// same kind that is itself spread makes them follow the axis range.
TEST(BarGallery, SampleBarsStandOnTheCategoryIndexes)
{
  TImageTChart C;
  auto* H = Add<THorizBarSeries>(C);
  H->AddXY(100, 1);
  H->AddXY(200, 2);
  auto* S = Add<TBarSeries>(C);
  S->FillSampleValues(4);
  ASSERT_EQ(S->Count(), 4);
  for (int32_t I = 0; I < 4; ++I)
    EXPECT_EQ(S->XValue(I), I);
  auto* Spread = Add<TBarSeries>(C);
  Spread->AddXY(100, 1);
  Spread->AddXY(300, 2);
  S->FillSampleValues(4);
  ASSERT_EQ(S->Count(), 4);
  EXPECT_GE(S->XValue(3), 100) << "the samples follow the spread sibling";
}

// The stacked sub-styles need a second series: one of the same kind joins
// a chart that holds one, named afresh and without a title.
TEST(BarGallery, AStackedSubStyleAddsANamedSecondSeries)
{
  for (const bool Horizontal : {false, true}) {
    SCOPED_TRACE(Horizontal);
    TImageTChart C;
    TCustomBarSeries* S = Horizontal ? static_cast<TCustomBarSeries*>(Add<THorizBarSeries>(C)) : Add<TBarSeries>(C);
    S->SetName(QStringLiteral("Series1"));
    S->SetBarWidthPercent(60);
    S->SetSubGallery(S, 5);
    ASSERT_EQ(C.SeriesCount(), 2);
    auto* Other = dynamic_cast<TCustomBarSeries*>(C.GetSeries(1));
    ASSERT_NE(Other, nullptr);
    EXPECT_EQ(Other->ClassName(), S->ClassName());
    EXPECT_FALSE(Other->Name().isEmpty());
    EXPECT_NE(Other->Name(), S->Name());
    EXPECT_TRUE(Other->Title().isEmpty());
    EXPECT_EQ(Other->Count(), 2);
    EXPECT_EQ(Other->BarWidthPercent(), 60);
    EXPECT_EQ(S->MultiBar(), mbStacked);
    EXPECT_EQ(Other->MultiBar(), mbStacked);
  }
}

// On an inverted category axis (X = 401 - 40 x) slot 1 is still the
// leftmost of the category: point 1 sits at X 361, the slots 16 pixels
// wide start 1.5, 0.5 bar widths before it and half a width after it.
TEST(BarLayout, SlotsKeepTheirPixelOrderOnAnInvertedCategoryAxis)
{
  TBarChart C;
  C.BottomAxis()->SetInverted(true);
  TBarSeries* A = C.AddBars({10, 20, 30});
  TBarSeries* B = C.AddBars({5, -10, 15, 20, 25});
  TBarSeries* S3 = C.AddBars({40, 10, -5, 10});
  C.Draw();
  ASSERT_EQ(A->IBarSize, 16);
  EXPECT_EQ(A->CalcXPos(1), 337);
  EXPECT_EQ(B->CalcXPos(1), 353);
  EXPECT_EQ(S3->CalcXPos(1), 369);
}

// The width from the category count: with AutoBarSize the axis' own scale
// (count x length / (2 + max - min)) stands for the length; a page of
// points stands for the count, plus the side margin; odd widths are
// made even.
TEST(BarLayout, WidthFromTheAxisScaleOrFromAPage)
{
  struct Case {
    const char* Name;
    TMultiBar Mode;
    bool AutoSize;
    int32_t PerPage;
    int32_t MaxBarPoints, BarSize;
  };
  const Case Cases[] = {
      // 0.7 x 400 / 6 = 46.7.
      {"plain", mbSide, false, 0, 6, 48},
      // A = 6 x 400 / 12 = 200; 0.7 x 200 / 6 = 23.3.
      {"axis scale", mbSide, true, 0, 6, 24},
      // Two points a page and the margin: 0.7 x 400 / 3 = 93.3.
      {"a page", mbSide, false, 2, 3, 94},
      // One column, as wide as 0.8 of its share: 0.8 x 0.7 x 400 / 3.
      {"self-stacked, a page", mbSelfStack, false, 2, 3, 76},
      {"self-stacked, no pages", mbSelfStack, false, 0, 1, 224},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    TBarSeries* S = C.AddBars({1, 2, 3, 4, 5});
    S->SetMultiBar(K.Mode);
    S->SetAutoBarSize(K.AutoSize);
    C.Pages()->SetPointsPerPage(K.PerPage);
    C.Draw();
    EXPECT_EQ(S->IMaxBarPoints, K.MaxBarPoints);
    EXPECT_EQ(S->IBarSize, K.BarSize);
  }
}

// Depth: the bars of one class share the first one's depth slot unless
// they stand over each other (mbNone); DepthPercent takes
// (100 - percent) x depth x 0.005 off each end.
TEST(BarLayout, DepthSlotAndDepthPercent)
{
  for (const TMultiBar Mode : {mbNone, mbSide, mbStacked, mbSideAll}) {
    SCOPED_TRACE(int(Mode));
    TImageTChart C;
    auto* A = Add<TBarSeries>(C);
    auto* B = Add<TBarSeries>(C);
    A->Add(1);
    B->Add(2);
    A->SetMultiBar(Mode);
    C.Draw();
    EXPECT_EQ(B->ZOrderValue() == A->ZOrderValue(), Mode != mbNone);
    EXPECT_EQ(A->MoreSameZOrder(), Mode == mbSide || Mode == mbStacked);
  }
  TImageTChart C;
  auto* A = Add<TBarSeries>(C);
  A->Add(1);
  A->SetDepth(100);
  A->SetDepthPercent(0); // the whole depth
  C.Draw();
  const int32_t Z0 = A->StartZ, Z1 = A->EndZ, Mid = A->MiddleZ;
  ASSERT_EQ(Z1 - Z0, 100);
  A->SetDepthPercent(40);
  C.Draw();
  const int32_t D = 30; // 60 x 100 x 0.005
  EXPECT_EQ(A->StartZ, Z0 + D);
  EXPECT_EQ(A->EndZ, Z1 - D);
  EXPECT_EQ(A->MiddleZ, Mid);
}

// The order the series of a stack are drawn in at one point: at or above
// the origin after the stack group's last entry, below it before the
// group's first, a new group or a series of another kind at the end;
// hidden series and series without the point are left out.
TEST(BarOrder, StackedSeriesAtOnePoint)
{
  TBarChart C;
  TBarSeries* A = C.AddBars({3});
  TBarSeries* B = C.AddBars({-2});
  TBarSeries* G1 = C.AddBars({4});
  TBarSeries* D = C.AddBars({5});
  TBarSeries* Hidden = C.AddBars({1});
  TBarSeries* Short = C.AddBars({});
  A->SetMultiBar(mbStacked);
  G1->SetStackGroup(1);
  Hidden->SetActive(false);
  (void)B, (void)D, (void)Short;
  EXPECT_EQ(A->SortDrawSeries(0, C.SeriesCount(), 0), (std::vector<int32_t>{1, 0, 3, 2}));
  A->SetMultiBar(mbSide);
  EXPECT_TRUE(A->SortDrawSeries(0, C.SeriesCount(), 0).empty());
}

// A self-stacked column is drawn from the origin outwards: the points
// below it backwards, then those at or above it; on an inverted category
// axis the other way round.
TEST(BarOrder, SelfStackedPoints)
{
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted);
    TBarChart C;
    TBarSeries* A = C.AddBars({3, -1, 2, -4, 0});
    A->SetMultiBar(mbSelfStack);
    C.BottomAxis()->SetInverted(Inverted);
    const std::vector<int32_t> Expected =
        Inverted ? std::vector<int32_t>{4, 2, 0, 1, 3} : std::vector<int32_t>{3, 1, 0, 2, 4};
    EXPECT_EQ(A->DoSortSelfStacked(0, 4, true), Expected);
    EXPECT_EQ(A->SortDrawPoints(0, 4), Expected);
    A->SetMultiBar(mbSide);
    EXPECT_TRUE(A->SortDrawPoints(0, 4).empty());
  }
}

// Which way series and points are walked in 3D: side-all and self-stacked
// bars turn the base answer once for each of an inverted category axis,
// an inverted depth axis and a rotation inside 0..90 or 180..270.
TEST(BarOrder, SeriesAscendingAndValuesForward)
{
  struct Case {
    const char* Name;
    TMultiBar Mode;
    bool CategoryInverted, DepthInverted;
    int32_t Rotation;
    int Turns;
  };
  const Case Cases[] = {
      {"side by side", mbSide, true, true, 45, 0},
      {"side-all, category inverted", mbSideAll, true, false, 0, 1},
      {"side-all, both inverted", mbSideAll, true, true, 0, 2},
      {"self-stacked, turned 45", mbSelfStack, false, false, 45, 1},
      {"self-stacked, turned 90", mbSelfStack, false, false, 90, 0},
      {"self-stacked, turned 200 and depth inverted", mbSelfStack, false, true, 200, 2},
      {"self-stacked, turned 180", mbSelfStack, false, false, 180, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    C.SetView3D(false); // the base answer does not turn with the rotation
    auto* A = Add<TBarSeries>(C);
    A->Add(1);
    A->SetMultiBar(K.Mode);
    C.View3DOptions()->SetRotation(K.Rotation);
    C.BottomAxis()->SetInverted(K.CategoryInverted);
    C.DepthAxis()->SetInverted(K.DepthInverted);
    const bool Base = !K.DepthInverted;
    EXPECT_EQ(A->DrawSeriesAscending(), K.Turns % 2 == 0 ? Base : !Base);
  }
  TImageTChart C;
  auto* A = Add<TBarSeries>(C);
  A->Add(1);
  A->SetMultiBar(mbSelfStack);
  EXPECT_TRUE(A->DrawValuesForward());
  C.LeftAxis()->SetInverted(true);
  EXPECT_FALSE(A->DrawValuesForward());
}

// The range of points drawn: every point of a self-stacked column; on a
// page of one point that point; else the points inside the axis range
// widened by the bars that reach into the chart area, then by the points
// sharing the last one's X value.
TEST(BarLayout, PointsDrawnAroundTheVisibleRange)
{
  {
    TBarChart C;
    TBarSeries* S = C.AddBars({1, 2, 3});
    C.Pages()->SetPointsPerPage(1);
    C.Pages()->SetCurrent(2);
    S->CalcFirstLastVisibleIndex();
    EXPECT_EQ(S->FirstValueIndex(), 1);
    EXPECT_EQ(S->LastValueIndex(), 1);
    S->SetMultiBar(mbSelfStack);
    S->CalcFirstLastVisibleIndex();
    EXPECT_EQ(S->FirstValueIndex(), 0);
    EXPECT_EQ(S->LastValueIndex(), 2);
  }
  // Bars 48 pixels wide standing on -50 (below the chart area): the bars
  // at -0.4 (X -15) and 10.4 (X 417) reach into the area; so does the one
  // at 10.55 (X 423), but the bar of -20 before it stays below the area
  // and is drawn only for sharing its X value with the one at 10.4.
  {
    TBarChart C;
    auto* S = new TBarSeries(&C);
    C.AddSeries(S);
    S->SetYOrigin(-50);
    for (const auto& [X, Y] : {std::pair{-0.4, 50.0}, {5, 50}, {10.4, 50}, {10.4, -20}, {10.55, 50}})
      S->AddXY(X, Y);
    C.Draw();
    ASSERT_EQ(S->IBarSize, 48);
    S->CalcFirstLastVisibleIndex();
    EXPECT_EQ(S->FirstValueIndex(), 0);
    EXPECT_EQ(S->LastValueIndex(), 3);
  }
  // Bars hanging from 150 (above the area) down to 50 reach into it too.
  TBarChart C;
  auto* S = new TBarSeries(&C);
  C.AddSeries(S);
  S->SetYOrigin(150);
  for (const double X : {-0.4, 5.0, 10.4})
    S->AddXY(X, 50);
  C.Draw();
  S->CalcFirstLastVisibleIndex();
  EXPECT_EQ(S->FirstValueIndex(), 0);
  EXPECT_EQ(S->LastValueIndex(), 2);
}

// Assign takes the layout (style, mode, origin, self-stack, stack group);
// AssignFormatting the look, without AutoBarSize, Sides and BarStyle.
TEST(BarSeries, AssignAndAssignFormattingCopyTheirOwnLists)
{
  TBarSeries Source(nullptr);
  Source.SetBarStyle(bsPyramid);
  Source.SetMultiBar(mbStacked);
  Source.SetYOrigin(5);
  Source.SelfStack()->SetUsePosition(true);
  Source.SelfStack()->SetPosition(3);
  Source.SetStackGroup(2);
  Source.SetUseYOrigin(false);
  Source.SetBarWidthPercent(50);
  Source.SetBarRound(brBothEnds);
  Source.SetBevelSize(3);
  Source.SetConePercent(20);
  Source.SetCustomBarWidth(9);
  Source.SetDark3D(false);
  Source.SetDarkPen(40);
  Source.SetDepthPercent(60);
  Source.Emboss()->SetSize(5);
  Source.SetGradientRelative(true);
  Source.SetMarksLocation(mlCenter);
  Source.SetMarksOnBar(true);
  Source.SetOffsetPercent(10);
  Source.SetRoundSize(8);
  Source.Shadow()->SetSize(6);
  Source.SetSideMargins(false);
  Source.TickLines()->SetVisible(true);
  Source.SetAutoBarSize(true);
  Source.SetSides(7);

  TBarSeries Look(nullptr);
  Look.AssignFormatting(&Source);
  EXPECT_EQ(Look.BarWidthPercent(), 50);
  EXPECT_EQ(Look.BarRound(), brBothEnds);
  EXPECT_EQ(Look.BevelSize(), 3);
  EXPECT_EQ(Look.ConePercent(), 20);
  EXPECT_EQ(Look.CustomBarWidth(), 9);
  EXPECT_FALSE(Look.Dark3D());
  EXPECT_EQ(Look.DarkPen(), 40);
  EXPECT_EQ(Look.DepthPercent(), 60);
  EXPECT_EQ(Look.Emboss()->Size(), 5);
  EXPECT_TRUE(Look.GradientRelative());
  EXPECT_EQ(Look.MarksLocation(), mlCenter);
  EXPECT_TRUE(Look.MarksOnBar());
  EXPECT_EQ(Look.OffsetPercent(), 10);
  EXPECT_EQ(Look.RoundSize(), 8);
  EXPECT_EQ(Look.Shadow()->Size(), 6);
  EXPECT_FALSE(Look.SideMargins());
  EXPECT_TRUE(Look.TickLines()->Visible());
  EXPECT_FALSE(Look.AutoBarSize());
  EXPECT_EQ(Look.Sides(), 32);
  EXPECT_EQ(Look.BarStyle(), bsRectangle);
  EXPECT_EQ(Look.MultiBar(), mbSide);
  EXPECT_EQ(Look.StackGroup(), 0);

  TBarSeries Layout(nullptr);
  Layout.Assign(&Source);
  EXPECT_EQ(Layout.BarStyle(), bsPyramid);
  EXPECT_EQ(Layout.MultiBar(), mbStacked);
  EXPECT_EQ(Layout.YOrigin(), 5);
  EXPECT_TRUE(Layout.SelfStack()->UsePosition());
  EXPECT_EQ(Layout.SelfStack()->Position(), 3);
  EXPECT_EQ(Layout.StackGroup(), 2);
  EXPECT_FALSE(Layout.UseYOrigin());
}

// SideMargins is handed to the chart's other bars even when this series
// already had the value; a series joining a chart takes the layout of the
// first bars and nothing else.
TEST(BarLayout, SideMarginsReachTheOtherBarsEveryTime)
{
  TBarChart C;
  TBarSeries* A = C.AddBars({1});
  TBarSeries* B = C.AddBars({2});
  TBarSeries Plain(nullptr);
  Plain.SetSideMargins(false);
  B->AssignFormatting(&Plain); // copied without reaching A
  ASSERT_FALSE(B->SideMargins());
  ASSERT_TRUE(A->SideMargins());
  A->SetSideMargins(true);
  EXPECT_TRUE(B->SideMargins());

  A->SetMultiBar(mbSelfStack);
  ASSERT_FALSE(A->CalcVisiblePoints);
  TBarSeries* Joining = C.AddBars({3});
  EXPECT_EQ(Joining->MultiBar(), mbSelfStack);
  EXPECT_TRUE(Joining->CalcVisiblePoints);
}

// Bar rectangles of both kinds. Vertical: three bars 10, 20, 30 at X 1,
// 41, 81 (Y = 301 - 3 y); full-width bars are 100 pixels (1.0 x 400 / 4)
// and reach the next bar. Horizontal: bottom axis 0..100 (X = 1 + 4 x),
// left axis 0..10 (Y = 301 - 30 y), bars 54 pixels tall (70 x 0.01 x 300
// / 4 is a hair above 52.5 in floating point: 53, made even), or 76 at
// full width (75 made even).
TEST(BarKinds, BarRectanglesOfBothKinds)
{
  struct Case {
    const char* Name;
    bool Horizontal;
    std::function<void(TBarChart&, TCustomBarSeries*)> Setup;
    int32_t Index;
    TRectRow Bar;
  };
  const auto FullWidth = [](TBarChart&, TCustomBarSeries* S) {
    S->SetMultiBar(mbNone);
    S->SetBarWidthPercent(100);
  };
  const auto NoPen = [](TBarChart&, TCustomBarSeries* S) { S->BarPen()->SetVisible(false); };
  const Case Cases[] = {
      {"full width reaches the next bar", false, FullWidth, 0, {-49, 271, -8, 301}},
      // Pen width 1: the last bar is IBarSize + 1 - 0 wide.
      {"full width, the last bar", false, FullWidth, 2, {31, 211, 132, 301}},
      {"full width, wide pen",
       false,
       [&](TBarChart& C, TCustomBarSeries* S) {
         FullWidth(C, S);
         S->BarPen()->SetWidth(3);
       },
       2,
       {31, 211, 131, 301}},
      {"full width, inverted axis",
       false,
       [&](TBarChart& C, TCustomBarSeries* S) {
         FullWidth(C, S);
         C.BottomAxis()->SetInverted(true);
       },
       1,
       {311, 241, 351, 301}},
      {"full width, inverted axis, the first bar",
       false,
       [&](TBarChart& C, TCustomBarSeries* S) {
         FullWidth(C, S);
         C.BottomAxis()->SetInverted(true);
       },
       0,
       {351, 271, 452, 301}},
      {"full width side by side keeps its width",
       false,
       [](TBarChart&, TCustomBarSeries* S) { S->SetBarWidthPercent(100); },
       0,
       {-49, 271, 52, 301}},
      {"no pen: one pixel wider and longer", false, NoPen, 1, {6, 241, 78, 302}},
      {"horizontal", true, [](TBarChart&, TCustomBarSeries*) {}, 1, {1, 244, 81, 297}},
      {"horizontal, no pen", true, NoPen, 1, {1, 244, 82, 298}},
      {"horizontal full width reaches the previous bar", true, FullWidth, 1, {1, 233, 81, 263}},
      {"horizontal full width, the first bar", true, FullWidth, 0, {1, 263, 41, 338}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBarChart C;
    TCustomBarSeries* S;
    if (K.Horizontal) {
      C.BottomAxis()->SetMinMax(0, 100);
      C.LeftAxis()->SetMinMax(0, 10);
      S = C.AddBars<THorizBarSeries>({10, 20, 30});
    } else
      S = C.AddBars({10, 20, 30});
    K.Setup(C, S);
    C.Draw();
    EXPECT_EQ(S->CalcBarBounds(K.Index), ToRect(K.Bar));
  }
}

// Which way the series at one point are walked, by mode and kind, on a
// flat chart (whose rotation is not inverted).
TEST(BarKinds, DrawingDirectionAtOnePoint)
{
  struct Case {
    bool Horizontal;
    TMultiBar Mode;
    bool Inverted; // the value axis
    double Value;
    bool Forward;
  };
  const Case Cases[] = {
      {false, mbNone, true, 1, true},         {false, mbSide, true, 1, true},
      {false, mbStacked, false, 1, true},     {false, mbStacked100, true, 1, false},
      {false, mbSelfStack, false, -1, false}, {false, mbSelfStack, true, -1, true},
      {false, mbSelfStack, false, 0, true},   {true, mbNone, true, 1, true},
      {true, mbSide, false, 1, false},        {true, mbSideAll, false, 1, false},
      {true, mbStacked, true, 1, false},      {true, mbStacked, false, 1, true},
      {true, mbSelfStack, false, -1, false},  {true, mbSelfStack, true, -1, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Horizontal << " " << int(K.Mode) << " " << K.Inverted << " " << K.Value);
    TBarChart C;
    TCustomBarSeries* S =
        K.Horizontal ? static_cast<TCustomBarSeries*>(C.AddBars<THorizBarSeries>({K.Value})) : C.AddBars({K.Value});
    S->SetMultiBar(K.Mode);
    (K.Horizontal ? C.BottomAxis() : C.LeftAxis())->SetInverted(K.Inverted);
    EXPECT_EQ(S->DrawSeriesForward(0), K.Forward);
  }
}

// Each kind's value lists, their names and order, and the gradient's way.
TEST(BarKinds, ValueListsAndGradientDirection)
{
  TBarSeries V(nullptr);
  EXPECT_EQ(V.YValues()->Name(), QStringLiteral("Bar"));
  EXPECT_EQ(V.XValues()->Name(), QStringLiteral("X"));
  EXPECT_EQ(V.Gradient()->Direction(), gdTopBottom);
  THorizBarSeries H(nullptr);
  EXPECT_EQ(H.XValues()->Name(), QStringLiteral("Bar"));
  EXPECT_EQ(H.YValues()->Name(), QStringLiteral("Y"));
  EXPECT_EQ(H.XValues()->Order(), loNone);
  EXPECT_EQ(H.YValues()->Order(), loAscending);
  EXPECT_EQ(H.Gradient()->Direction(), gdLeftRight);
  EXPECT_EQ(V.GetEditorClass(), QStringLiteral("TBarSeriesEditor"));
}

// The sub-styles offered, in order, and the sample count of a bar series
// beside another one with points.
TEST(BarGallery, SubStylesAndSampleCount)
{
  TBarSeries S(nullptr);
  QStringList Names;
  S.CreateSubGallery([&](const String& Name) { Names << Name; });
  EXPECT_EQ(Names, (QStringList{ZuzMsg_Normal, ZuzMsg_Colors, ZuzMsg_Pyramid, ZuzMsg_Ellipse, ZuzMsg_InvPyramid,
                                ZuzMsg_Stack, ZuzMsg_Stack100, ZuzMsg_SelfStack, ZuzMsg_Sides, ZuzMsg_SideAll}));
  TImageTChart C;
  auto* A = Add<TBarSeries>(C);
  EXPECT_EQ(A->NumSampleValues(), 6);
  auto* Line = Add<THorizBarSeries>(C);
  for (double V : {1, 2, 3})
    Line->Add(V);
  EXPECT_EQ(A->NumSampleValues(), 3);
}

// Horizontal bars seen from the other side (a rotation strictly between 0
// and 180) walk self-stacked points, and side-all or self-stacked series,
// the other way round; the legend lists them last to first unless the
// vertical axis is inverted; the selection mark sits mid-bar.
TEST(BarKinds, HorizontalBarsTurnWithTheRotation)
{
  struct Case {
    TMultiBar Mode;
    int32_t Rotation;
    bool ValuesForward, SeriesAscending;
  };
  const Case Cases[] = {
      {mbSelfStack, 0, true, true},  {mbSelfStack, 100, false, false},
      {mbSide, 100, true, true},     {mbSideAll, 45, true, true}, // turned by both the base rule (0..90) and its own
      {mbSideAll, 100, true, false}, {mbSideAll, 180, true, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << int(K.Mode) << " " << K.Rotation);
    TImageTChart C;
    C.SetView3D(false);
    auto* S = Add<THorizBarSeries>(C);
    S->Add(1);
    S->SetMultiBar(K.Mode);
    C.View3DOptions()->SetRotation(K.Rotation);
    EXPECT_EQ(S->DrawValuesForward(), K.ValuesForward);
    EXPECT_EQ(S->DrawSeriesAscending(), K.SeriesAscending);
  }
  TBarChart C;
  auto* H = C.AddBars<THorizBarSeries>({10, 20});
  EXPECT_TRUE(H->InvertedLegend());
  C.LeftAxis()->SetInverted(true);
  EXPECT_FALSE(H->InvertedLegend());
  C.LeftAxis()->SetInverted(false);
  C.Draw();
  int32_t X = 0, Y = 0;
  H->CalcSelectionPos(1, X, Y);
  int32_t X0 = 0, Y0 = 0;
  H->TChartSeries::CalcSelectionPos(1, X0, Y0);
  EXPECT_EQ(Y, Y0 + H->IBarSize / 2);
  EXPECT_EQ(X, X0);
}
