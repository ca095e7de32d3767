// The extra and custom legend tools: a second legend listing one series'
// values beside the chart's own series legend, nothing without a series; a
// string grid painted inside a rectangle, the grid of another component
// forgotten when that is freed, and an empty grid leaving the rectangle.
#include "ToolsTestSupport.h"

#include "chart/canvas/MadePart.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/RectangleTool.h"
#include "platform/Grids.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/FormText.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

TEST(ExtraLegend, NothingWithoutASeriesAndTheSeriesValuesWithOne)
{
  auto C = ToolGoldenEmptyChart(false, false);
  auto* Bars = new TBarSeries(C.get());
  C->AddSeries(Bars);
  for (const double V : {4.0, 7.0, 2.0})
    Bars->Add(V);
  auto* Tool = new TExtraLegendTool(C.get());
  Tool->SetParentChart(C.get());
  C->Draw();
  EXPECT_EQ(Tool->LegendIfAny(), nullptr);
  const QImage Without = C->Image;

  Tool->SetSeries(Bars);
  Tool->Legend()->SetLeft(60);
  Tool->Legend()->SetTop(20);
  C->Legend()->SetVisible(true);
  C->Legend()->SetLegendStyle(lsSeries);
  C->Draw();
  TChartLegend* L = Tool->Legend();
  EXPECT_TRUE(L->CustomPosition());
  EXPECT_EQ(L->LegendStyle(), lsValues);
  EXPECT_EQ(L->Series(), Bars);
  EXPECT_GT(L->ShapeBounds.Height(), 0);
  EXPECT_NE(C->Image, Without);
  for (const bool GDIPlus : {false, true}) {
    auto G = ToolGoldenEmptyChart(GDIPlus, false);
    auto* S = new TBarSeries(G.get());
    S->SetTitle(QStringLiteral("Casts"));
    G->AddSeries(S);
    for (const double V : {4.0, 7.0, 2.0})
      S->Add(V);
    auto* T = new TExtraLegendTool(G.get());
    T->SetParentChart(G.get());
    T->SetSeries(S);
    T->Legend()->SetLeft(60);
    T->Legend()->SetTop(20);
    G->Draw();
    EXPECT_GOLDEN(G->Image, GDIPlus ? QStringLiteral("extralegend_gdiplus") : QStringLiteral("extralegend_gdi"), 8, 12);
  }
}

// Parts made on first read take the chart their owner is on then; when the
// owner moves to another chart and the first one is freed, they must be on
// the new chart (a change of one repaints its chart).
TEST(LazyLegendParts, FollowTheirOwnerToAnotherChart)
{
  // What a row gives back: how its owner moves to another chart, and the
  // chart its part is on.
  using TMove = std::function<void(TCustomAxisPanel*)>;
  using TPartChart = std::function<TCustomZuzPanel*()>;
  using TRow = std::pair<TMove, TPartChart>;
  // A series of the given kind on A whose part (made at once) Part reads.
  const auto SeriesRow = [](TChartSeries* S, TCustomAxisPanel* A,
                            std::function<TCustomZuzPanel*(TChartSeries*)> Part) -> TRow {
    S->SetParentChart(A);
    (void)Part(S);
    return {[S](TCustomAxisPanel* B) { S->SetParentChart(B); }, [S, Part] { return Part(S); }};
  };
  const struct {
    const char* Name;
    std::function<TRow(TCustomAxisPanel*)> Make;
  } Cases[] = {
      {"extra legend's title",
       [](TCustomAxisPanel* A) -> TRow {
         auto* T = new TExtraLegendTool(A);
         T->SetParentChart(A);
         (void)T->Legend()->Title();
         return {[T](TCustomAxisPanel* B) { T->SetParentChart(B); },
                 [T] { return T->Legend()->Title()->ParentChart(); }};
       }},
      {"pie's other-slice legend's title",
       [&](TCustomAxisPanel* A) {
         return SeriesRow(new TPieSeries(A), A, [](TChartSeries* S) {
           return static_cast<TPieSeries*>(S)->OtherSlice()->Legend()->Title()->ParentChart();
         });
       }},
      {"series legend",
       [&](TCustomAxisPanel* A) {
         return SeriesRow(new TBarSeries(A), A, [](TChartSeries* S) { return S->Legend()->ParentChart(); });
       }},
      {"marks' symbol",
       [&](TCustomAxisPanel* A) {
         return SeriesRow(new TBarSeries(A), A, [](TChartSeries* S) { return S->Marks()->Symbol()->ParentChart(); });
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = ToolGoldenEmptyChart(false, false);
    auto A = ToolGoldenEmptyChart(false, false);
    auto [Move, PartChart] = C.Make(A.get());
    ASSERT_EQ(PartChart(), A.get());
    Move(B.get());
    EXPECT_EQ(PartChart(), B.get());
    Move(nullptr);
  }
}

TEST(CustomLegend, AGridOfAnotherComponentIsForgottenWhenItGoes)
{
  TCustomLegendTool Tool(nullptr);
  ASSERT_NE(Tool.Grid(), nullptr);
  EXPECT_EQ(Tool.Grid()->Owner(), &Tool);
  EXPECT_EQ(Tool.Grid()->Cells(0, 0), QString());
  auto Other = std::make_unique<TComponent>(nullptr);
  auto* Foreign = new TStringGrid(Other.get());
  const int32_t WithOwnGrid = Tool.ComponentCount();
  Tool.SetGrid(Foreign);
  EXPECT_EQ(Tool.Grid(), Foreign);
  // The tool's own grid is freed when another takes its place.
  EXPECT_EQ(Tool.ComponentCount(), WithOwnGrid - 1);
  Other.reset();
  EXPECT_EQ(Tool.Grid(), nullptr);

  // The other way round: the tool goes first and leaves the grid to its
  // owner, which frees it later without calling the tool back.
  auto Keeper = std::make_unique<TComponent>(nullptr);
  auto* Kept = new TStringGrid(Keeper.get());
  {
    TCustomLegendTool Short(nullptr);
    Short.SetGrid(Kept);
  }
  EXPECT_EQ(Kept->Owner(), Keeper.get());
  Kept->SetCells(0, 0, QStringLiteral("still here"));
  Keeper.reset();
}

TEST(CustomLegend, AnEmptyGridLeavesJustTheRectangle)
{
  const auto Boxed = [](bool Custom) {
    auto C = ToolGoldenEmptyChart(false, false);
    TRectangleTool* R = Custom ? new TCustomLegendTool(C.get()) : new TRectangleTool(C.get());
    R->SetParentChart(C.get());
    R->SetLeft(40);
    R->SetTop(30);
    R->SetWidth(150);
    R->SetHeight(80);
    if (!Custom) {
      TMargins* M = R->Shape()->Margins();
      M->SetLeft(0);
      M->SetTop(0);
      M->SetRight(0);
      M->SetBottom(0);
    }
    C->Draw();
    return C->Image;
  };
  EXPECT_EQ(Boxed(true), Boxed(false));
}

TEST(CustomLegend, AFilledGridInsideItsBoxAsPictures)
{
  for (const bool GDIPlus : {false, true}) {
    auto C = ToolGoldenEmptyChart(GDIPlus, false);
    auto* Tool = new TCustomLegendTool(C.get());
    Tool->SetParentChart(C.get());
    Tool->SetLeft(40);
    Tool->SetTop(30);
    Tool->SetWidth(170);
    Tool->SetHeight(60);
    TStringGrid* G = Tool->Grid();
    G->SetColCount(2);
    G->SetRowCount(2);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(24);
    G->SetCells(0, 0, QStringLiteral("Depth"));
    G->SetCells(1, 0, QStringLiteral("12.5 m"));
    G->SetCells(0, 1, QStringLiteral("Velocity"));
    G->SetCells(1, 1, QStringLiteral("1492 m/s"));
    C->Draw();
    EXPECT_GOLDEN(C->Image, GDIPlus ? QStringLiteral("customlegend_gdiplus") : QStringLiteral("customlegend_gdi"), 8,
                  12);
  }
}

// Published in the order Active, Legend, Series; a legend's own settings,
// custom placement switched off included, come back on the new chart.
TEST(ExtraLegend, ComesBackFromAFormInItsPublishedOrder)
{
  TImageTChart C;
  auto* Bars = new TBarSeries(&C);
  Bars->SetName(QStringLiteral("Casts"));
  C.AddSeries(Bars);
  auto* Tool = new TExtraLegendTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetActive(false);
  Tool->SetSeries(Bars);
  Tool->Legend()->SetLeft(55);
  Tool->Legend()->SetTop(17);
  Tool->Legend()->Font()->SetColor(clRed);
  Tool->Legend()->DividingLines()->SetVisible(true);
  auto* Plain = new TExtraLegendTool(&C);
  Plain->SetParentChart(&C);
  Plain->Legend()->SetCustomPosition(false);

  const std::string Form = TextOf(&C);
  const size_t Own = Form.find("object TExtraLegendTool");
  ASSERT_NE(Own, std::string::npos);
  const size_t Active = Form.find("Active = False", Own);
  const size_t Legend = Form.find("Legend.", Own);
  const size_t Series = Form.find("Series = Casts", Own);
  ASSERT_NE(Series, std::string::npos);
  EXPECT_LT(Active, Legend);
  EXPECT_LT(Legend, Series);

  TImageTChart Back;
  ToolsReadBack(C, Back);
  ASSERT_EQ(Back.Tools().Items().size(), 2u);
  auto* T2 = dynamic_cast<TExtraLegendTool*>(Back.Tools().Items()[0]);
  auto* P2 = dynamic_cast<TExtraLegendTool*>(Back.Tools().Items()[1]);
  ASSERT_NE(T2, nullptr);
  ASSERT_NE(P2, nullptr);
  EXPECT_FALSE(T2->Active());
  ASSERT_NE(T2->Series(), nullptr);
  EXPECT_EQ(T2->Series()->Name(), QStringLiteral("Casts"));
  TChartLegend* L = T2->Legend();
  EXPECT_TRUE(L->CustomPosition());
  EXPECT_EQ(L->GetLeft(), 55);
  EXPECT_EQ(L->GetTop(), 17);
  EXPECT_EQ(L->Font()->Color(), clRed);
  EXPECT_EQ(L->LegendStyle(), lsValues);
  EXPECT_TRUE(L->DividingLines()->Visible());
  EXPECT_EQ(L->ParentChart(), &Back);
  EXPECT_TRUE(P2->Active());
  EXPECT_FALSE(P2->Legend()->CustomPosition());
}

// The extra legend starts listing values; any style the user picks, the
// chart legend's usual automatic one included, comes back from a chart file.
TEST(ExtraLegend, EveryLegendStyleComesBackFromAChartFile)
{
  for (const TLegendStyle Style : {lsAuto, lsSeries, lsValues, lsLastValues}) {
    SCOPED_TRACE(static_cast<int>(Style));
    TImageTChart C;
    auto* Tool = new TExtraLegendTool(&C);
    Tool->SetParentChart(&C);
    Tool->Legend()->SetLegendStyle(Style);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* T2 = ToolsFirstOf<TExtraLegendTool>(Back);
    ASSERT_NE(T2, nullptr);
    EXPECT_EQ(T2->Legend()->LegendStyle(), Style);
  }
  // The chart's own legend still leaves its automatic style out of the file.
  TImageTChart Plain;
  EXPECT_EQ(TextOf(&Plain).find("LegendStyle"), std::string::npos);
}

// The grid is the application's: neither a form nor Assign carries it, while
// the rectangle's settings (margins the constructor zeroed included) do.
TEST(CustomLegend, TheRectangleTravelsAndTheGridStays)
{
  TImageTChart C;
  auto* Tool = new TCustomLegendTool(&C);
  Tool->SetParentChart(&C);
  Tool->SetLeft(33);
  Tool->Shape()->Margins()->SetLeft(7);
  Tool->Grid()->SetColCount(3);
  Tool->Grid()->SetCells(1, 0, QStringLiteral("Depth"));
  EXPECT_EQ(TextOf(&C).find("Depth"), std::string::npos);

  TImageTChart Back;
  ToolsReadBack(C, Back);
  auto* T2 = ToolsFirstOf<TCustomLegendTool>(Back);
  ASSERT_NE(T2, nullptr);
  EXPECT_EQ(T2->Left(), 33);
  EXPECT_EQ(T2->Shape()->Margins()->Left(), 7);
  EXPECT_EQ(T2->Shape()->Margins()->Top(), 0);
  EXPECT_EQ(T2->Grid()->Cells(1, 0), QString());

  TCustomLegendTool Other(nullptr);
  Other.Assign(Tool);
  EXPECT_EQ(Other.Left(), 33);
  EXPECT_EQ(Other.Shape()->Margins()->Left(), 7);
  EXPECT_EQ(Other.Grid()->Owner(), &Other);
  EXPECT_EQ(Other.Grid()->Cells(1, 0), QString());
}

// The box starts with no margins; margins the user gives it, the usual
// text-box ones included, come back from a chart file as they were set.
TEST(CustomLegend, MarginsComeBackFromAChartFileAsSet)
{
  struct TCase {
    int32_t Left, Top, Right, Bottom;
  };
  for (const TCase& K : {TCase{10, 5, 10, 5}, TCase{0, 0, 0, 0}, TCase{10, 0, 3, 5}}) {
    SCOPED_TRACE(testing::Message() << K.Left << ',' << K.Top << ',' << K.Right << ',' << K.Bottom);
    TImageTChart C;
    auto* Tool = new TCustomLegendTool(&C);
    Tool->SetParentChart(&C);
    TMargins* M = Tool->Shape()->Margins();
    M->SetLeft(K.Left);
    M->SetTop(K.Top);
    M->SetRight(K.Right);
    M->SetBottom(K.Bottom);
    TImageTChart Back;
    ToolsReadBack(C, Back);
    auto* T2 = ToolsFirstOf<TCustomLegendTool>(Back);
    ASSERT_NE(T2, nullptr);
    TMargins* B = T2->Shape()->Margins();
    EXPECT_EQ(B->Left(), K.Left);
    EXPECT_EQ(B->Top(), K.Top);
    EXPECT_EQ(B->Right(), K.Right);
    EXPECT_EQ(B->Bottom(), K.Bottom);
  }
}

namespace {

// A custom legend on C whose box stands at 40,30, sized 150 by 80.
TCustomLegendTool* LegendBox(TCustomAxisPanel* C)
{
  auto* Tool = new TCustomLegendTool(C);
  Tool->SetParentChart(C);
  Tool->SetLeft(40);
  Tool->SetTop(30);
  Tool->SetWidth(150);
  Tool->SetHeight(80);
  return Tool;
}

} // namespace

// Blank cells of a grid the application sized, or whose cells it draws
// itself, are its legend: painted inside the margins and the frame's pen,
// which takes half its width off the grid's place on each side.
TEST(CustomLegend, BlankCellsTheApplicationSizedOrDrawsArePainted)
{
  const struct {
    bool PenVisible;
    TMarginUnits Units;
    int32_t MarginLeft, MarginTop, MarginRight, MarginBottom;
    int32_t FirstX, LastX, FirstY, LastY;
  } Cases[] = {
      // Box 40,30 sized 150 by 80. No margins: W 6 gives a grid of 144 by
      // 74 at 40 + 3, 30 + 3; without the pen 150 by 80 at 40, 30.
      {true, maPixels, 0, 0, 0, 0, 43, 186, 33, 106},
      {false, maPixels, 0, 0, 0, 0, 40, 189, 30, 109},
      // Pixel margins 10, 5, 20, 8 and W 6: 114 by 61 at 40 + 10 + 3,
      // 30 + 5 + 3.
      {true, maPixels, 10, 5, 20, 8, 53, 166, 38, 98},
      // 10 % of the size on the left and top: 15 and 8, the grid 135 by 72.
      {false, maPercentSize, 10, 10, 0, 0, 55, 189, 38, 109},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.PenVisible << " margins " << Case.MarginLeft << "," << Case.MarginTop);
    auto C = ToolGoldenEmptyChart(false, false);
    TCustomLegendTool* Tool = LegendBox(C.get());
    Tool->Shape()->Frame()->SetVisible(Case.PenVisible);
    Tool->Shape()->Frame()->SetWidth(6);
    Tool->Shape()->Frame()->SetColor(clBlue);
    TMargins* M = Tool->Shape()->Margins();
    M->SetUnits(Case.Units);
    M->SetLeft(Case.MarginLeft);
    M->SetTop(Case.MarginTop);
    M->SetRight(Case.MarginRight);
    M->SetBottom(Case.MarginBottom);
    TStringGrid* G = Tool->Grid();
    G->SetColCount(2);
    G->SetDefaultColWidth(200);
    G->SetDefaultRowHeight(200);
    G->OnDrawCell = [G](TObject*, int32_t, int32_t, const TRect& R, TGridDrawState) {
      G->Canvas()->Brush()->SetColor(clRed);
      G->Canvas()->FillRect(R);
    };
    C->Draw();
    const auto Red = [&](int X, int Y) { return QColor(C->Image.pixel(X, Y)) == QColor(Qt::red); };
    const int MidX = (Case.FirstX + Case.LastX) / 2;
    const int MidY = (Case.FirstY + Case.LastY) / 2;
    EXPECT_TRUE(Red(Case.FirstX, MidY));
    EXPECT_TRUE(Red(Case.LastX, MidY));
    EXPECT_FALSE(Red(Case.FirstX - 1, MidY));
    EXPECT_FALSE(Red(Case.LastX + 1, MidY));
    EXPECT_TRUE(Red(MidX, Case.FirstY));
    EXPECT_TRUE(Red(MidX, Case.LastY));
    EXPECT_FALSE(Red(MidX, Case.FirstY - 1));
    EXPECT_FALSE(Red(MidX, Case.LastY + 1));
  }

  // Blank cells without a drawing of their own still show the grid's lines.
  const auto Boxed = [](int32_t Cols) {
    auto C = ToolGoldenEmptyChart(false, false);
    TCustomLegendTool* Tool = LegendBox(C.get());
    Tool->Grid()->SetColCount(Cols);
    Tool->Grid()->SetRowCount(2);
    Tool->Grid()->SetDefaultColWidth(40);
    C->Draw();
    return C->Image;
  };
  EXPECT_NE(Boxed(3), Boxed(1));
}

// Writing Legend copies the given legend into the tool's own; writing nil
// gives it the settings a legend made on first use has (custom position,
// listing values), as the chart's other made-on-read parts take.
TEST(ExtraLegend, WritingALegendCopiesItAndNilGivesANewOnesSettings)
{
  TChartLegend Given(nullptr);
  Given.SetLegendStyle(lsSeries);
  Given.Font()->SetColor(clRed);
  TExtraLegendTool Tool(nullptr);
  Tool.SetLegend(&Given);
  EXPECT_EQ(Tool.Legend()->LegendStyle(), lsSeries);
  EXPECT_EQ(Tool.Legend()->Font()->Color(), clRed);

  Tool.Legend()->SetLeft(40);
  Tool.SetLegend(nullptr);
  TChartLegend* L = Tool.LegendIfAny();
  ASSERT_NE(L, nullptr);
  EXPECT_TRUE(L->CustomPosition());
  EXPECT_EQ(L->LegendStyle(), lsValues);
  EXPECT_NE(L->Font()->Color(), clRed);
  TExtraLegendTool Fresh(nullptr);
  EXPECT_TRUE(SameStreamedState(L, Fresh.Legend()));
}

// Drawn after the chart only while the tool is active and its legend is
// visible; a series freed leaves the tool without one, drawing nothing.
TEST(ExtraLegend, DrawnOnlyActiveAndVisible)
{
  const auto Drawn = [](bool Active, bool Visible, bool WithTool) {
    auto C = ToolGoldenEmptyChart(false, false);
    auto* Bars = new TBarSeries(C.get());
    C->AddSeries(Bars);
    for (const double V : {4.0, 7.0, 2.0})
      Bars->Add(V);
    if (WithTool) {
      auto* Tool = new TExtraLegendTool(C.get());
      Tool->SetParentChart(C.get());
      Tool->SetSeries(Bars);
      Tool->SetActive(Active);
      Tool->Legend()->SetVisible(Visible);
    }
    C->Draw();
    return C->Image;
  };
  const QImage Bare = Drawn(false, false, false);
  EXPECT_NE(Drawn(true, true, true), Bare);
  EXPECT_EQ(Drawn(false, true, true), Bare);
  EXPECT_EQ(Drawn(true, false, true), Bare);

  // Its series freed, the tool lists nothing: not the values of the
  // chart's other series either.
  const auto Kept = [](bool WithTool) {
    auto C = ToolGoldenEmptyChart(false, false);
    auto* Kept = new TBarSeries(C.get());
    C->AddSeries(Kept);
    for (const double V : {4.0, 7.0, 2.0})
      Kept->Add(V);
    if (WithTool) {
      auto* Gone = new TBarSeries(C.get());
      C->AddSeries(Gone);
      Gone->Add(5.0);
      auto* Tool = new TExtraLegendTool(C.get());
      Tool->SetParentChart(C.get());
      Tool->SetSeries(Gone);
      C->Draw();
      delete Gone;
      EXPECT_EQ(Tool->Series(), nullptr);
    }
    C->Draw();
    return C->Image;
  };
  EXPECT_EQ(Kept(true), Kept(false));
}

// The grid is painted in the box's colour and font, whatever its own were.
TEST(CustomLegend, TheGridTakesTheBoxsColourAndFont)
{
  auto C = ToolGoldenEmptyChart(false, false);
  TCustomLegendTool* Tool = LegendBox(C.get());
  Tool->Shape()->Frame()->SetVisible(false);
  Tool->Shape()->SetColor(clLime);
  Tool->Shape()->Font()->SetColor(clRed);
  Tool->Shape()->Font()->SetSize(20);
  TStringGrid* G = Tool->Grid();
  G->SetColor(clYellow);
  G->Font()->SetColor(clBlue);
  G->SetDefaultColWidth(140);
  G->SetDefaultRowHeight(70);
  G->SetCells(0, 0, QStringLiteral("MMMM"));
  C->Draw();
  EXPECT_EQ(QColor(C->Image.pixel(40 + 100, 30 + 55)), QColor(Qt::green));
  int32_t Red = 0;
  int32_t Blue = 0;
  for (int32_t Y = 30; Y < 30 + 40; ++Y)
    for (int32_t X = 40; X < 40 + 120; ++X) {
      const QColor P(C->Image.pixel(X, Y));
      Red += P == QColor(Qt::red);
      Blue += P == QColor(Qt::blue);
    }
  EXPECT_GT(Red, 20);
  EXPECT_EQ(Blue, 0);
}
