// The extra and custom legend tools: a second legend listing one series'
// values beside the chart's own series legend, nothing without a series; a
// string grid painted inside a rectangle, the grid of another component
// forgotten when that is freed, and an empty grid leaving the rectangle.
#include "ToolsTestSupport.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/RectangleTool.h"
#include "platform/Grids.h"
#include "platform/tests/GoldenImage.h"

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
  struct Case {
    const char* Name;
    // Puts an owner on chart A, makes the part, and gives the mover and the
    // part's chart back.
    std::function<std::pair<std::function<void(TCustomAxisPanel*)>, std::function<TCustomZuzPanel*()>>(
        TCustomAxisPanel* A)>
        Make;
  };
  const Case Cases[] = {
      {"extra legend's title",
       [](TCustomAxisPanel* A) {
         auto* T = new TExtraLegendTool(A);
         T->SetParentChart(A);
         (void)T->Legend()->Title();
         return std::make_pair(
             std::function<void(TCustomAxisPanel*)>([T](TCustomAxisPanel* B) { T->SetParentChart(B); }),
             std::function<TCustomZuzPanel*()>([T] { return T->Legend()->Title()->ParentChart(); }));
       }},
      {"pie's other-slice legend's title",
       [](TCustomAxisPanel* A) {
         auto* P = new TPieSeries(A);
         P->SetParentChart(A);
         (void)P->OtherSlice()->Legend()->Title();
         return std::make_pair(
             std::function<void(TCustomAxisPanel*)>([P](TCustomAxisPanel* B) { P->SetParentChart(B); }),
             std::function<TCustomZuzPanel*()>([P] { return P->OtherSlice()->Legend()->Title()->ParentChart(); }));
       }},
      {"series legend",
       [](TCustomAxisPanel* A) {
         auto* S = new TBarSeries(A);
         S->SetParentChart(A);
         (void)S->Legend();
         return std::make_pair(
             std::function<void(TCustomAxisPanel*)>([S](TCustomAxisPanel* B) { S->SetParentChart(B); }),
             std::function<TCustomZuzPanel*()>([S] { return S->Legend()->ParentChart(); }));
       }},
      {"marks' symbol",
       [](TCustomAxisPanel* A) {
         auto* S = new TBarSeries(A);
         S->SetParentChart(A);
         (void)S->Marks()->Symbol();
         return std::make_pair(
             std::function<void(TCustomAxisPanel*)>([S](TCustomAxisPanel* B) { S->SetParentChart(B); }),
             std::function<TCustomZuzPanel*()>([S] { return S->Marks()->Symbol()->ParentChart(); }));
       }},
  };
  for (const Case& C : Cases) {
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
  Tool.SetGrid(Foreign);
  EXPECT_EQ(Tool.Grid(), Foreign);
  Other.reset();
  EXPECT_EQ(Tool.Grid(), nullptr);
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
