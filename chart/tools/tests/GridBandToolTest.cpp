// The grid band tool: the strips it paints between an axis' tick
// positions and with which brush, the clear and hatched bands, the axis
// hook it takes and gives back, and its copies.
#include "ToolsTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/tools/GridBandTool.h"

#include <gtest/gtest.h>

namespace {

// The rectangles drawn, with the brush colour each was filled with.
class TBandCanvas : public TRecordingCanvas {
public:
  struct TBand {
    TRect R;
    TColor Color;
    TColor Back;
  };
  using TRecordingCanvas::Rectangle;
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
  {
    Bands.push_back({TRect{X0, Y0, X1, Y1}, Brush()->Color(), Brush()->BackColor()});
    TRecordingCanvas::Rectangle(X0, Y0, X1, Y1);
  }
  // Each blend begun (its rectangle and transparency) and ended, in order
  // with the bands drawn.
  std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
  {
    Log.push_back(QStringLiteral("begin %1 %2 %3 %4 at %5").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).arg(T));
    return nullptr;
  }
  void EndBlending(std::unique_ptr<TZuzBlend>) override { Log.push_back(QStringLiteral("end")); }
  std::vector<TBand> Bands;
  std::vector<String> Log;
};

// A flat chart on a band canvas with a band tool on the left axis, whose
// ticks and ends the cases set directly.
struct TBandChart {
  TImageTChart Chart;
  TBandCanvas* Canvas;
  TGridBandTool* Tool;
  TBandChart()
  {
    auto C = std::make_unique<TBandCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    Chart.SetView3D(false);
    Chart.ChartRect = TRect{30, 10, 300, 230};
    Tool = new TGridBandTool(&Chart);
    Tool->SetAxis(Chart.LeftAxis());
    Tool->Band1()->SetColor(clYellow);
    Tool->Band2()->SetColor(clAqua);
  }
  std::vector<TBandCanvas::TBand> Draw(TChartAxis* A, std::vector<int32_t> Ticks, int32_t S, int32_t E)
  {
    A->Tick = std::move(Ticks);
    A->IStartPos = S;
    A->IEndPos = E;
    Canvas->Bands.clear();
    Tool->DrawGrids(A);
    return Canvas->Bands;
  }
};

} // namespace

TEST(GridBandTool, VerticalBandsAlternateFromTheAxisStartToItsEnd)
{
  TBandChart B;
  // Across: from the chart rectangle's left + 1 to its right (one pixel
  // wider on the right when flat); along: the ticks, the last band one
  // pixel longer.
  const auto Got = B.Draw(B.Chart.LeftAxis(), {50, 100, 150, 200}, 20, 220);
  struct Want {
    int32_t Top, Bottom;
    TColor Color;
  };
  const Want Expected[] = {
      {21, 51, clYellow}, {50, 101, clAqua}, {100, 151, clYellow}, {150, 201, clAqua}, {200, 221, clYellow},
  };
  ASSERT_EQ(Got.size(), std::size(Expected));
  for (size_t I = 0; I < Got.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Got[I].R, (TRect{31, Expected[I].Top, 301, Expected[I].Bottom}));
    EXPECT_EQ(Got[I].Color, Expected[I].Color);
  }
}

TEST(GridBandTool, HorizontalAndCentredBandsAndTheirLimits)
{
  // Spans along the axis as drawn: left to right - 1 for a horizontal axis
  // (drawn one pixel wider), top to bottom for a vertical one.
  struct Case {
    const char* Name;
    bool Horizontal, Centred;
    std::vector<int32_t> Ticks;
    std::vector<std::pair<int32_t, int32_t>> Spans;
  };
  const Case Cases[] = {
      // A horizontal axis keeps its ticks from the right end down: the
      // first band runs from the first tick to the end - 1.
      {"horizontal", true, false, {250, 200, 150, 100}, {{250, 279}, {200, 250}, {150, 200}, {100, 150}, {60, 100}}},
      // Only the band before the first tick with two ticks.
      {"two ticks", false, false, {50, 100}, {{21, 51}}},
      // Centred: half a step (25) on either side of each tick, the last
      // band cut at the axis end.
      {"vertical centred", false, true, {50, 100, 150, 200}, {{21, 26}, {25, 76}, {75, 126}, {125, 176}, {175, 220}}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBandChart B;
    TChartAxis* A = K.Horizontal ? B.Chart.BottomAxis() : B.Chart.LeftAxis();
    B.Tool->SetAxis(A);
    A->SetGridCentered(K.Centred);
    const auto Got = B.Draw(A, K.Ticks, K.Horizontal ? 60 : 20, K.Horizontal ? 280 : 220);
    std::vector<std::pair<int32_t, int32_t>> Spans;
    for (const auto& G : Got)
      Spans.emplace_back(K.Horizontal ? G.R.Left : G.R.Top, K.Horizontal ? G.R.Right - 1 : G.R.Bottom);
    EXPECT_EQ(Spans, K.Spans);
    if (K.Horizontal && !Got.empty()) {
      EXPECT_EQ(Got[0].R.Top, B.Chart.ChartRect.Top + 1);
      EXPECT_EQ(Got[0].R.Bottom, B.Chart.ChartRect.Bottom);
    }
  }
}

TEST(GridBandTool, ClearBandsLeaveTheirStripsAndHatchesTakeTheBackWall)
{
  TBandChart B;
  B.Tool->Band2()->SetStyle(bsClear);
  auto Got = B.Draw(B.Chart.LeftAxis(), {50, 100, 150, 200}, 20, 220);
  // Band1 still alternates: strips 1, 3 and 5 only.
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[0].R.Top, 21);
  EXPECT_EQ(Got[1].R.Top, 100);
  EXPECT_EQ(Got[2].R.Top, 200);

  B.Chart.BackWall()->SetColor(clTeal);
  B.Tool->Band1()->SetStyle(bsDiagCross);
  Got = B.Draw(B.Chart.LeftAxis(), {50, 100}, 20, 220);
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].Back, clTeal);
  EXPECT_EQ(B.Tool->BandBackColor(B.Tool->Band1()), clTeal);
  B.Tool->Band1()->SetBackColor(clRed);
  EXPECT_EQ(B.Tool->BandBackColor(B.Tool->Band1()), clRed);

  // A new tool's first band (colour clDefault) fills in the wall's colour.
  auto* Fresh = new TGridBandTool(&B.Chart);
  Fresh->SetAxis(B.Chart.BottomAxis());
  EXPECT_EQ(Fresh->Band1()->Color(), clDefault);
  EXPECT_EQ(Fresh->BandColor(Fresh->Band1()), clTeal);
  EXPECT_EQ(Fresh->BandColor(Fresh->Band2()), clWhite);
  B.Canvas->Bands.clear();
  B.Chart.BottomAxis()->Tick = {250, 200};
  B.Chart.BottomAxis()->IEndPos = 280;
  Fresh->DrawGrids(B.Chart.BottomAxis());
  ASSERT_EQ(B.Canvas->Bands.size(), 1u);
  EXPECT_EQ(B.Canvas->Bands[0].Color, clTeal);

  // Nothing when both are clear, when inactive, or with one tick.
  B.Tool->Band1()->SetStyle(bsClear);
  EXPECT_TRUE(B.Draw(B.Chart.LeftAxis(), {50, 100, 150}, 20, 220).empty());
  B.Tool->Band1()->SetStyle(bsSolid);
  B.Tool->SetActive(false);
  EXPECT_TRUE(B.Draw(B.Chart.LeftAxis(), {50, 100, 150}, 20, 220).empty());
  B.Tool->SetActive(true);
  EXPECT_TRUE(B.Draw(B.Chart.LeftAxis(), {50}, 20, 220).empty());
}

TEST(GridBandTool, TheAxisHookFollowsTheToolAndItsCopies)
{
  TImageTChart C;
  auto* Tool = new TGridBandTool(&C);
  Tool->SetAxis(C.LeftAxis());
  EXPECT_TRUE(static_cast<bool>(C.LeftAxis()->OnDrawGrids));
  EXPECT_EQ(C.Tools().IndexOf(Tool), 0);
  // Another axis: the first one draws its grid plain again.
  Tool->SetAxis(C.BottomAxis());
  EXPECT_FALSE(static_cast<bool>(C.LeftAxis()->OnDrawGrids));
  EXPECT_TRUE(static_cast<bool>(C.BottomAxis()->OnDrawGrids));

  // A copy into another chart bands the axis of the same place there.
  Tool->Band1()->SetTransparency(40);
  Tool->SetStartPos(30);
  Tool->SetEndPos(90);
  TImageTChart Other;
  auto* Copy = new TGridBandTool(&Other);
  Copy->Assign(Tool);
  Copy->SetParentChart(&Other);
  EXPECT_EQ(Copy->Axis(), Other.BottomAxis());
  EXPECT_TRUE(static_cast<bool>(Other.BottomAxis()->OnDrawGrids));
  EXPECT_EQ(Copy->Band1()->Transparency(), 40);
  // The span across the axis is the user's too: a copy without it would
  // band the whole chart.
  EXPECT_EQ(Copy->StartPos(), 30);
  EXPECT_EQ(Copy->EndPos(), 90);
  EXPECT_TRUE(static_cast<bool>(C.BottomAxis()->OnDrawGrids));

  delete Tool;
  EXPECT_FALSE(static_cast<bool>(C.BottomAxis()->OnDrawGrids));

  // A second tool on the same axis takes the hook; the first one leaving
  // does not take it from the second.
  auto* First = new TGridBandTool(&C);
  First->SetAxis(C.LeftAxis());
  auto* Second = new TGridBandTool(&C);
  Second->SetAxis(C.LeftAxis());
  delete First;
  ASSERT_TRUE(static_cast<bool>(C.LeftAxis()->OnDrawGrids));
  Second->SetActive(false);
  C.LeftAxis()->OnDrawGrids(C.LeftAxis());
  delete Second;
  EXPECT_FALSE(static_cast<bool>(C.LeftAxis()->OnDrawGrids));
}

// Every row of the first- and last-band rules, worked by hand: which span
// each band takes along the axis and with which brush (Y: Band1, Q: Band2).
// A switch with no band between shows as two bands of the same brush.
TEST(GridBandTool, EachFirstAndLastBandRuleTakesItsSpanAndBrush)
{
  constexpr TColor Y = clYellow, Q = clAqua;
  struct Span {
    int32_t A, B;
    TColor Color;
    bool operator==(const Span&) const = default;
  };
  struct Case {
    const char* Name;
    bool Horizontal, Centred;
    std::vector<int32_t> Ticks;
    std::vector<Span> Want;
  };
  // Horizontal axis: S 60, E 280, ticks from the right end down, so h is
  // negative (half a step, cut towards zero). Vertical: S 20, E 220.
  const Case Cases[] = {
      {"horizontal centred, first tick near the end, odd step",
       true,
       true,
       {250, 205, 150, 100},
       {{223, 277, Y}, {277, 279, Q}, {177, 232, Q}, {127, 177, Y}, {73, 127, Q}, {61, 73, Y}}},
      {"horizontal centred, first tick's half step past the end",
       true,
       true,
       {260, 210, 160, 110},
       {{235, 279, Q}, {185, 235, Y}, {135, 185, Q}, {85, 135, Y}, {61, 85, Q}}},
      {"horizontal centred, last tick's half step before the start",
       true,
       true,
       {250, 200, 150, 80},
       {{225, 275, Y}, {275, 279, Q}, {175, 225, Q}, {105, 175, Y}, {61, 105, Q}}},
      {"horizontal, first tick at the end",
       true,
       false,
       {280, 230, 180, 130},
       {{230, 280, Y}, {180, 230, Q}, {130, 180, Y}, {60, 130, Q}}},
      {"horizontal, last tick at the start",
       true,
       false,
       {250, 200, 150, 60},
       {{250, 279, Y}, {200, 250, Q}, {150, 200, Y}, {60, 150, Q}}},
      {"vertical centred, room before the first tick",
       false,
       true,
       {50, 100, 150, 200},
       {{21, 25, Y}, {25, 75, Q}, {75, 125, Y}, {125, 175, Q}, {175, 219, Y}}},
      {"vertical centred, first tick near the start",
       false,
       true,
       {40, 90, 140, 190},
       {{21, 65, Y}, {65, 115, Q}, {115, 165, Y}, {165, 215, Q}, {215, 219, Y}}},
      {"vertical centred, an inner band starting before the axis",
       false,
       true,
       {0, 30, 80, 130},
       {{21, 25, Y}, {21, 55, Q}, {55, 105, Y}, {105, 155, Q}, {155, 219, Y}}},
      {"vertical, first tick at the start",
       false,
       false,
       {20, 70, 120, 170},
       {{20, 70, Y}, {70, 120, Q}, {120, 170, Y}, {170, 220, Q}}},
      {"vertical, last tick at the end",
       false,
       false,
       {50, 100, 150, 220},
       {{21, 50, Y}, {50, 100, Q}, {100, 150, Y}, {150, 220, Q}}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBandChart B;
    TChartAxis* A = K.Horizontal ? B.Chart.BottomAxis() : B.Chart.LeftAxis();
    B.Tool->SetAxis(A);
    A->SetGridCentered(K.Centred);
    std::vector<Span> Got;
    for (const auto& G : B.Draw(A, K.Ticks, K.Horizontal ? 60 : 20, K.Horizontal ? 280 : 220))
      Got.push_back(K.Horizontal ? Span{G.R.Left, G.R.Right - 1, G.Color} : Span{G.R.Top, G.R.Bottom - 1, G.Color});
    EXPECT_EQ(Got, K.Want);
  }
}

// A partly transparent band is drawn inside a blend over its own
// rectangle; StartPos and EndPos replace the chart rectangle across the
// axis.
TEST(GridBandTool, ATransparentBandIsBlendedOverItsSpan)
{
  TBandChart B;
  B.Tool->Band1()->SetTransparency(40);
  B.Tool->SetStartPos(40);
  B.Tool->SetEndPos(90);
  B.Canvas->Log.clear();
  const auto Got = B.Draw(B.Chart.LeftAxis(), {50, 100}, 20, 220);
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].R, (TRect{40, 21, 91, 51}));
  EXPECT_EQ(B.Canvas->Log, (std::vector<String>{QStringLiteral("begin 40 21 90 51 at 40"), QStringLiteral("end")}));
}

// Joining an axis' chart does not take that chart's theme template (whose
// copy would replace the bands), and the chart keeps its theme.
TEST(GridBandTool, JoiningAThemedChartKeepsTheBands)
{
  TImageTChart C;
  auto Theme = std::make_unique<TImageTChart>();
  TImageTChart* T = Theme.get();
  auto* Template = new TGridBandTool(T);
  Template->SetAxis(T->LeftAxis());
  Template->Band1()->SetColor(clRed);
  C.SetTheme(std::move(Theme));
  auto* Tool = new TGridBandTool(&C);
  Tool->Band1()->SetColor(clYellow);
  Tool->SetAxis(C.BottomAxis());
  EXPECT_EQ(Tool->Band1()->Color(), clYellow);
  EXPECT_EQ(C.Tools().IndexOf(Tool), 0);
  EXPECT_EQ(C.Theme(), T);
  EXPECT_TRUE(static_cast<bool>(C.BottomAxis()->OnDrawGrids));
}

// Each band and each span setting asks the chart to paint again when it
// changes, and not when it is given its own value again.
TEST(GridBandTool, ChangedSettingsRepaintTheChart)
{
  struct Case {
    const char* Name;
    std::function<void(TGridBandTool*)> Change;
    std::function<void(TGridBandTool*)> Same;
  };
  const Case Cases[] = {
      {"first band colour", [](TGridBandTool* T) { T->Band1()->SetColor(clRed); },
       [](TGridBandTool* T) { T->Band1()->SetColor(T->Band1()->Color()); }},
      {"second band style", [](TGridBandTool* T) { T->Band2()->SetStyle(bsCross); },
       [](TGridBandTool* T) { T->Band2()->SetStyle(T->Band2()->Style()); }},
      {"first band transparency", [](TGridBandTool* T) { T->Band1()->SetTransparency(35); },
       [](TGridBandTool* T) { T->Band1()->SetTransparency(T->Band1()->Transparency()); }},
      {"second band transparency", [](TGridBandTool* T) { T->Band2()->SetTransparency(100); },
       [](TGridBandTool* T) { T->Band2()->SetTransparency(T->Band2()->Transparency()); }},
      {"second band back colour", [](TGridBandTool* T) { T->Band2()->SetBackColor(clNavy); },
       [](TGridBandTool* T) { T->Band2()->SetBackColor(T->Band2()->BackColor()); }},
      {"start", [](TGridBandTool* T) { T->SetStartPos(15); }, [](TGridBandTool* T) { T->SetStartPos(T->StartPos()); }},
      {"end", [](TGridBandTool* T) { T->SetEndPos(90); }, [](TGridBandTool* T) { T->SetEndPos(T->EndPos()); }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPaintAskedChart C;
    auto* Tool = new TGridBandTool(&C);
    Tool->SetAxis(C.LeftAxis());
    C.Draw();
    C.Asked = 0;
    K.Same(Tool);
    EXPECT_EQ(C.Asked, 0);
    K.Change(Tool);
    EXPECT_GT(C.Asked, 0);
  }
}
