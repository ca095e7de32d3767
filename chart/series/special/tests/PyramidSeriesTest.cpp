// The pyramid: the sections of 50, 30 and 20, values that total 0, clicks
// on sections, two pyramids side by side, and whole charts against golden
// pictures in 2D and 3D.
#include "chart/series/special/PyramidSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

namespace {
// Logs each section's height and which of its faces it closes.
struct TCoverCanvas : TRecordingCanvas {
  void PyramidTrunc(const TRectF& R, double StartZ, double EndZ, double TruncX, double TruncZ, bool TopCover,
                    bool BottomCover) override
  {
    Sections.push_back(QStringLiteral("%1-%2 %3%4")
                           .arg(R.Bottom)
                           .arg(R.Top)
                           .arg(TopCover ? QStringLiteral("top ") : QString())
                           .arg(BottomCover ? QStringLiteral("bottom") : QString())
                           .trimmed());
    TRecordingCanvas::PyramidTrunc(R, StartZ, EndZ, TruncX, TruncZ, TopCover, BottomCover);
  }
  QStringList Sections;
};

TPyramidSeries* AddPyramid(TPixelChart& C, std::initializer_list<double> Values)
{
  C.BottomAxis()->SetMinMax(-0.5, 0.5);
  C.LeftAxis()->SetMinMax(0, 100);
  auto* S = Add<TPyramidSeries>(C);
  for (double V : Values)
    S->Add(V);
  return S;
}
} // namespace

TEST(PyramidSeries, SectionsOfFiftyThirtyTwenty)
{
  TPixelChart C;
  TPyramidSeries* S = AddPyramid(C, {50, 30, 20});
  C.Redraw();
  const double Unit = S->CalcXPosValue(0.5) - S->CalcXPosValue(-0.5);
  const double Half = Unit * 0.25, Centre = S->CalcXPosValue(0);
  const struct {
    double From, To, Bottom, Top; // heights in values, widths in parts of the base
  } Cases[] = {{0, 50, 1, 0.5}, {50, 80, 0.5, 0.2}, {80, 100, 0.2, 0}};
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const auto& K = Cases[I];
    double Inset = 0, TopDepth = 0, TopWidth = 0;
    TRectF R;
    S->CalcSector(I, Inset, R, TopDepth, TopWidth);
    EXPECT_NEAR(R.Left, Centre - K.Bottom * Half, 0.01);
    EXPECT_NEAR(R.Right, Centre + K.Bottom * Half, 0.01);
    EXPECT_NEAR(TopWidth, K.Top * Half, 0.01);
    EXPECT_EQ(R.Bottom, S->CalcYPosValue(K.From));
    EXPECT_EQ(R.Top, S->CalcYPosValue(K.To));
    EXPECT_DOUBLE_EQ(S->AcumUpTo(I), K.To);
  }
  EXPECT_DOUBLE_EQ(S->MaxYValue(), 100);
  EXPECT_DOUBLE_EQ(S->MinXValue(), -0.5);
  // Clicks find the section under the pixel.
  EXPECT_EQ(S->Clicked(int32_t(Centre), S->CalcYPosValue(25)), 0);
  EXPECT_EQ(S->Clicked(int32_t(Centre), S->CalcYPosValue(65)), 1);
  EXPECT_EQ(S->Clicked(int32_t(Centre), S->CalcYPosValue(95)), 2);
  EXPECT_EQ(S->Clicked(int32_t(Centre - 0.6 * Half), S->CalcYPosValue(65)), -1);
}

// A null point leaves its height empty: in 3D the section below it closes
// its top and the one above it its bottom; flat, only the bottoms of the
// first section and of the one after the gap are closed.
TEST(PyramidSeries, ANullLeavesAGapClosedOnEitherSide)
{
  // Sections in values, from bottom to top: the null's 10 stays between
  // 50 and 60.
  const struct {
    bool In3D;
    std::vector<std::tuple<double, double, QString>> Sections;
  } Cases[] = {
      {true, {{0, 50, "top bottom"}, {60, 80, "bottom"}, {80, 110, ""}}},
      {false, {{0, 50, "bottom"}, {60, 80, "bottom"}, {80, 110, ""}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.In3D);
    auto Owned = std::make_unique<TCoverCanvas>();
    TCoverCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    C.SetView3D(K.In3D);
    C.LeftAxis()->SetMinMax(0, 110);
    auto* S = Add<TPyramidSeries>(C);
    for (double V : {50.0, 10.0, 20.0, 30.0})
      S->Add(V);
    S->SetNull(1);
    C.Redraw();
    QStringList Expected;
    for (const auto& [From, To, Covers] : K.Sections)
      Expected
          << QStringLiteral("%1-%2 %3").arg(S->CalcYPosValue(From)).arg(S->CalcYPosValue(To)).arg(Covers).trimmed();
    EXPECT_EQ(Canvas->Sections, Expected);
  }
}

TEST(PyramidSeries, ValuesTotallingZeroDrawNothing)
{
  TPixelChart C;
  TPyramidSeries* S = AddPyramid(C, {0, 0});
  C.Redraw();
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Polygon")).isEmpty());
  EXPECT_EQ(S->Clicked(S->CalcXPos(0), S->CalcYPosValue(0)), -1);
  S->Add(5);
  C.Redraw();
  EXPECT_FALSE(C.Canvas->Calls(QStringLiteral("Polygon")).isEmpty());
}

TEST(PyramidSeries, SideBySide)
{
  TPixelChart C;
  C.BottomAxis()->SetMinMax(-0.5, 1.5);
  auto* A = Add<TPyramidSeries>(C);
  auto* B = Add<TPyramidSeries>(C);
  A->Add(10);
  B->Add(10);
  EXPECT_EQ(A->CalcXPos(0), A->CalcXPosValue(0));
  EXPECT_EQ(B->CalcXPos(0), B->CalcXPosValue(1));
  EXPECT_DOUBLE_EQ(B->MinXValue(), 0.5);
  EXPECT_DOUBLE_EQ(B->MaxXValue(), 1.5);
}

TEST(PyramidSeries, InvertedAxisTurnsTheOrder)
{
  TPixelChart C;
  TPyramidSeries* S = AddPyramid(C, {50, 30, 20});
  EXPECT_TRUE(S->DrawValuesForward());
  EXPECT_TRUE(S->InvertedLegend());
  EXPECT_FALSE(S->DrawSeriesAscending());
  C.LeftAxis()->SetInverted(true);
  EXPECT_FALSE(S->DrawValuesForward());
  EXPECT_FALSE(S->InvertedLegend());
  EXPECT_TRUE(S->DrawSeriesAscending());
}

TEST(PyramidSeries, Goldens)
{
  EnsureQtApplication();
  for (bool In3D : {false, true}) {
    CheckChartGoldens({In3D ? "pyramid_3d" : "pyramid_2d", In3D, 320, 260, [](TImageTChart& C) {
                         C.Legend()->SetVisible(false);
                         auto* S = Add<TPyramidSeries>(C);
                         for (double V : {50.0, 30.0, 20.0, 12.0})
                           S->Add(V);
                       }});
  }
}

TEST(PyramidSeries, StandsInsideTheChartsDepth)
{
  // Taking no depth slot of its own must not put the pyramid in front of
  // the chart's front plane: alone, or beside another pyramid, it fills
  // the one depth the chart has.
  TPixelChart C;
  C.SetView3D(true);
  auto* A = Add<TPyramidSeries>(C);
  auto* B = Add<TPyramidSeries>(C);
  A->Add(10);
  B->Add(10);
  C.Redraw();
  for (const TPyramidSeries* S : {A, B}) {
    EXPECT_EQ(S->StartZ, 0);
    EXPECT_EQ(S->EndZ, C.Width3D());
  }
  // Beside series that take slots of their own it shares one of theirs,
  // on either direction of the depth axis.
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted);
    TPixelChart D;
    D.SetView3D(true);
    D.DepthAxis()->SetInverted(Inverted);
    auto* Bar = Add<TBarSeries>(D);
    auto* Line = Add<TLineSeries>(D);
    auto* P = Add<TPyramidSeries>(D);
    Bar->Add(5);
    Line->Add(5);
    P->Add(10);
    D.Redraw();
    ASSERT_GT(D.Width3D(), 0);
    EXPECT_GE(P->StartZ, 0);
    EXPECT_LE(P->EndZ, D.Width3D());
    EXPECT_TRUE(P->StartZ == Bar->StartZ || P->StartZ == Line->StartZ);
  }
}

namespace {
// Logs each section's front and back depth and its top's half-depth.
struct TPyramidDepthCanvas : TRecordingCanvas {
  void PyramidTrunc(const TRectF& R, double StartZ, double EndZ, double TruncX, double TruncZ, bool TopCover,
                    bool BottomCover) override
  {
    Depths.push_back({StartZ, EndZ, TruncZ});
    TRecordingCanvas::PyramidTrunc(R, StartZ, EndZ, TruncX, TruncZ, TopCover, BottomCover);
  }
  std::vector<std::array<double, 3>> Depths;
};
} // namespace

// In 3D a section's bottom is inset at both depths by (100 - Pb) D / 200
// and its top is Pt D / 200 deep each way, Pb and Pt the percentages of
// the height above its bottom and top (D the series' depth): for 50, 30
// and 20, bottoms at 100, 50 and 20 percent, tops at 50, 20 and 0. The
// pyramid keeps 20 pixels each side, its legend symbol is a triangle on
// the symbol's base, and each mark stands at its section's top.
TEST(PyramidSeries, DepthsMarginsLegendAndMarks)
{
  auto Owned = std::make_unique<TPyramidDepthCanvas>();
  TPyramidDepthCanvas* Canvas = Owned.get();
  TPixelChart C(std::move(Owned));
  C.SetView3D(true);
  TPyramidSeries* S = AddPyramid(C, {50, 30, 20});
  C.Redraw();
  const double D = S->EndZ - S->StartZ;
  ASSERT_GT(D, 0);
  const double Pb[] = {100, 50, 20}, Pt[] = {50, 20, 0};
  ASSERT_EQ(Canvas->Depths.size(), 3U);
  for (size_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const double Inset = (100 - Pb[I]) * D * 0.005;
    EXPECT_NEAR(Canvas->Depths[I][0], S->StartZ + Inset, 1e-3);
    EXPECT_NEAR(Canvas->Depths[I][1], S->EndZ - Inset, 1e-3);
    EXPECT_NEAR(Canvas->Depths[I][2], Pt[I] * D * 0.005, 1e-3);
  }

  int32_t L = 0, R = 0;
  S->CalcHorizMargins(L, R);
  EXPECT_EQ(L, 20);
  EXPECT_EQ(R, 20);

  C.Canvas->Log.clear();
  S->DrawLegendShape(0, TRect{10, 20, 31, 40});
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")), QStringList{QStringLiteral("Polygon(10 40,20 20,31 40)")});

  TSeriesMarkPosition P;
  P.LeftTop = TPoint{5, 7};
  P.Width = 30;
  P.Height = 12;
  C.Canvas->Log.clear();
  S->Marks()->SetVisible(true);
  S->DrawMark(1, QStringLiteral("30"), P);
  EXPECT_EQ(P.LeftTop.Y, S->CalcYPosValue(80));
}

namespace {
// An alpha canvas listing the blending passes and, between them, each
// section drawn with whether it closes its bottom.
struct TPyramidBlendCanvas : TBlendStepsCanvas {
  explicit TPyramidBlendCanvas(bool Alpha) { FSupportsAlpha = Alpha; }
  void PyramidTrunc(const TRectF&, double, double, double, double, bool, bool BottomCover) override
  {
    Steps << (BottomCover ? QStringLiteral("closed") : QStringLiteral("open"));
  }
};
} // namespace

// A see-through pyramid in 3D is drawn in one blending pass on a canvas
// that blends, and every section closes its bottom so the faces behind
// show; an opaque one closes only the first, and a canvas without alpha
// draws without a pass.
TEST(PyramidSeries, SeeThroughSectionsBlendAndCloseTheirBottoms)
{
  const struct {
    bool Alpha;
    TZuzTransparency Transparency;
    QStringList Steps;
  } Cases[] = {
      {true, 0, {"closed", "open", "open"}},
      {true, 40, {"begin 0,0,0,0 40", "closed", "closed", "closed", "end"}},
      {false, 40, {"closed", "closed", "closed"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Alpha << " " << int(K.Transparency));
    auto Owned = std::make_unique<TPyramidBlendCanvas>(K.Alpha);
    TPyramidBlendCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    C.SetView3D(true);
    TPyramidSeries* S = AddPyramid(C, {50, 30, 20});
    S->SetTransparency(K.Transparency);
    Canvas->Steps.clear();
    C.Redraw();
    EXPECT_EQ(Canvas->Steps, K.Steps);
  }
}
