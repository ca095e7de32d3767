// The gallery's template page with the financial and the XYZ templates:
// the page's order, what each template holds, choosing one on an empty
// chart and on one that holds series, its picture, and its trip through a
// native chart file.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/io/ChartFile.h"
#include "chart/editor/templates/ZuzProTemplate.h"
#include "chart/series/surface/ContourSeries.h"
#include "platform/PageControl.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"
#include "rtl/Streams.h"
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TProTemplateEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    InitializeChartCore();
    InitializeChartEditor();
    InitializeChartFiles();
    InitializeZuzProTemplate();
  }
  void TearDown() override
  {
    FinalizeZuzProTemplate();
    FinalizeChartFiles();
  }
};
const auto* ProTemplateRegistered = ::testing::AddGlobalTestEnvironment(new TProTemplateEnvironment);

constexpr int32_t FinancialTemplate = 4;
constexpr int32_t XYZTemplate = 5;

// One series as a template must hold it: its kind, the position of the
// series it takes its points from (-1: none), its vertical axis, its
// points, its function's kind (empty: none) and its title.
struct TTemplateSeriesRow {
  const char* Kind;
  int32_t Source;
  TVertAxis Axis;
  int32_t Points;
  const char* Function;
  const char* Title;
};

struct TTemplateRow {
  const char* Name;
  int32_t Index; // on the template page
  double LeftEnd;
  double RightStart;
  std::vector<TTemplateSeriesRow> Series;
};

// The moving average makes one point from the 6th candle on: 40 - 6 + 1.
// The surface's 20 sample cells run along X and along Z: 20 x 20 points,
// which the contour takes over.
const TTemplateRow TemplateRows[] = {
    {"Financial",
     FinancialTemplate,
     70,
     70,
     {{"TCandleSeries", -1, aLeftAxis, 40, "", "Candle"},
      {"TVolumeSeries", -1, aRightAxis, 40, "", "Volume"},
      {"TFastLineSeries", 0, aLeftAxis, 35, "TMovingAverageFunction", "Moving\rAverage"}}},
    {"XYZ",
     XYZTemplate,
     100,
     0,
     {{"TContourSeries", 1, aLeftAxis, 400, "", ""}, {"TSurfaceSeries", -1, aLeftAxis, 400, "", ""}}},
};

// A tool that says when it is freed.
class TFreeTellingTool : public TZuzCustomTool {
public:
  TFreeTellingTool(TComponent* AOwner, bool& Freed) : TZuzCustomTool(AOwner), FFreed(Freed) {}
  ~TFreeTellingTool() override { FFreed = true; }

private:
  bool& FFreed;
};

// Checks that Chart holds the template's series and links, and the
// settings of its own that each template sets.
void ExpectTemplateSeries(TCustomChart* Chart, const TTemplateRow& Row)
{
  SCOPED_TRACE(Row.Name);
  ASSERT_EQ(Chart->SeriesCount(), static_cast<int32_t>(Row.Series.size()));
  EXPECT_DOUBLE_EQ(Chart->LeftAxis()->EndPosition(), Row.LeftEnd);
  EXPECT_DOUBLE_EQ(Chart->RightAxis()->StartPosition(), Row.RightStart);
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    SCOPED_TRACE(I);
    const TTemplateSeriesRow& R = Row.Series[static_cast<size_t>(I)];
    TChartSeries* S = Chart->GetSeries(I);
    EXPECT_EQ(S->ClassName(), QString::fromLatin1(R.Kind));
    EXPECT_EQ(S->VertAxis(), R.Axis);
    EXPECT_EQ(S->Count(), R.Points);
    EXPECT_EQ(S->Title(), QString::fromLatin1(R.Title));
    if (R.Source < 0) {
      EXPECT_TRUE(S->DataSources().empty());
    } else {
      ASSERT_EQ(S->DataSources().size(), 1u);
      EXPECT_EQ(S->DataSource(), Chart->GetSeries(R.Source));
    }
    const String Function = S->FunctionType() ? S->FunctionType()->ClassName() : String();
    EXPECT_EQ(Function, QString::fromLatin1(R.Function));
  }
  if (Row.Index == FinancialTemplate) {
    ASSERT_NE(Chart->GetSeries(2)->FunctionType(), nullptr);
    EXPECT_DOUBLE_EQ(Chart->GetSeries(2)->FunctionType()->Period(), 6);
  } else {
    auto* Contour = static_cast<TContourSeries*>(Chart->GetSeries(0));
    EXPECT_DOUBLE_EQ(Contour->YPosition(), Chart->GetSeries(1)->YValues()->MinValue() + 0.1);
    EXPECT_EQ(Contour->Brush()->Style(), bsSolid);
    EXPECT_TRUE(Contour->Filled());
  }
}

// Whether the series fed by others follow their sources in Chart: new
// source data reach them (so they are linked to Chart's own series, not
// to the template's).
void ExpectLinksFollow(TCustomChart* Chart, const TTemplateRow& Row)
{
  SCOPED_TRACE(Row.Name);
  if (Row.Index == FinancialTemplate) {
    Chart->GetSeries(0)->FillSampleValues(20);
    EXPECT_EQ(Chart->GetSeries(2)->Count(), 20 - 6 + 1);
  } else {
    Chart->GetSeries(1)->FillSampleValues(10);
    EXPECT_EQ(Chart->GetSeries(0)->Count(), 10 * 10);
  }
}

// The template page's charts built afresh from a fixed sample seed.
void ShowTemplates(TZuzGallery* G)
{
  ZuzSeedSampleValues(75);
  G->TabTypes->SetActivePage(G->TabTemplates);
  G->TabTypesChange();
}

// The gallery opened for adding to Chart, answered by choosing the
// template at Index; the answer of the entry point (no series for a
// template).
TChartSeries* ChooseTemplate(TCustomChart* Chart, int32_t Index)
{
  TGalleryAnswer Choose([Index](TZuzGallery* G) {
    ShowTemplates(G);
    if (Index >= G->Templates->ChartCount())
      return mrCancel;
    G->Templates->SelectChart(G->Templates->Chart(Index));
    return mrOk;
  });
  int32_t SubIndex = 0;
  return CreateNewSeriesGallery(nullptr, nullptr, Chart, true, false, SubIndex);
}

TEST(ZuzProTemplateTest, PageShowsTheStandardTemplatesThenFinancialAndXYZ)
{
  auto Titles = [] {
    std::vector<String> Result;
    TEditorChart Chart;
    TGalleryAnswer Look([&](TZuzGallery* G) {
      ShowTemplates(G);
      for (TGalleryChart* C : G->Templates->Charts())
        Result.push_back(C->Title()->Caption());
      return mrCancel;
    });
    int32_t SubIndex = 0;
    CreateNewSeriesGallery(nullptr, nullptr, &Chart, true, false, SubIndex);
    return Result;
  };
  const std::vector<String> Standard = {QStringLiteral("Stacked Bars"), QStringLiteral("Line and Point"),
                                        QStringLiteral("Concentric Donuts"), QStringLiteral("Pareto")};
  std::vector<String> All = Standard;
  All.push_back(QStringLiteral("Financial Stocks"));
  All.push_back(QStringLiteral("XYZ Data"));
  EXPECT_EQ(Titles(), All);

  // Without the unit the gallery builds the standard templates only.
  FinalizeZuzProTemplate();
  EXPECT_EQ(Titles(), Standard);
  InitializeZuzProTemplate();
  EXPECT_EQ(Titles(), All);
}

TEST(ZuzProTemplateTest, TemplateChartsHoldTheirSeriesAndLinks)
{
  TEditorChart Chart;
  TGalleryAnswer Look([](TZuzGallery* G) {
    ShowTemplates(G);
    for (const TTemplateRow& Row : TemplateRows) {
      EXPECT_LT(Row.Index, G->Templates->ChartCount());
      if (Row.Index < G->Templates->ChartCount()) {
        ExpectTemplateSeries(G->Templates->Chart(Row.Index), Row);
      }
    }
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, &Chart, true, false, SubIndex);
}

// Choosing a template frees the chart's series and takes its tools out,
// and gives it the template's series, while the chart keeps its title,
// legend visibility, 3D and depth.
TEST(ZuzProTemplateTest, ChoosingReplacesTheChartsSeries)
{
  for (const TTemplateRow& Row : TemplateRows) {
    for (const bool Empty : {true, false}) {
      SCOPED_TRACE(Empty ? "empty chart" : "chart with series and a tool");
      TEditorChart Chart;
      bool ToolFreed = false;
      if (Empty) {
        Chart.FreeAllSeries();
      } else {
        (new TFreeTellingTool(&Chart, ToolFreed))->SetParentChart(&Chart);
      }
      Chart.Title()->SetCaption(QStringLiteral("Survey 12"));
      Chart.Legend()->SetVisible(false);
      Chart.SetView3D(false);
      Chart.SetChart3DPercent(40);
      EXPECT_EQ(ChooseTemplate(&Chart, Row.Index), nullptr);
      ExpectTemplateSeries(&Chart, Row);
      EXPECT_EQ(Chart.Tools().Count(), 0);
      EXPECT_EQ(ToolFreed, !Empty);
      EXPECT_EQ(Chart.Chart3DPercent(), 40);
      for (int32_t I = 0; I < Chart.SeriesCount(); ++I) {
        EXPECT_EQ(Chart.GetSeries(I)->ParentChart(), &Chart);
      }
      EXPECT_EQ(Chart.Title()->Caption(), QStringLiteral("Survey 12"));
      EXPECT_FALSE(Chart.Legend()->Visible());
      EXPECT_FALSE(Chart.View3D());
      // The dialog, with its template charts, is gone by now.
      ExpectLinksFollow(&Chart, Row);
    }
  }
}

TEST(ZuzProTemplateTest, GoldenTemplateCharts)
{
  const struct {
    int32_t Index;
    const char* Golden;
  } Pictures[] = {{FinancialTemplate, "template_financial"}, {XYZTemplate, "template_xyz"}};
  // The financial template's sample days start today: the pictures are of
  // the day they were drawn, whatever day the test runs.
  SetNowFunction([] { return EncodeDate(2026, 12, 12) + 0.5; });
  const auto SystemClock = qScopeGuard([] { SetNowFunction(nullptr); });
  for (const auto& P : Pictures) {
    SCOPED_TRACE(P.Golden);
    TEditorChart Chart;
    ASSERT_EQ(ChooseTemplate(&Chart, P.Index), nullptr);
    ASSERT_GT(Chart.SeriesCount(), 0);
    EXPECT_GOLDEN(Chart.Render(), QString::fromLatin1(P.Golden), 24, 40);
  }
}

TEST(ZuzProTemplateTest, ChartFileKeepsSeriesAndLinks)
{
  for (const TTemplateRow& Row : TemplateRows) {
    SCOPED_TRACE(Row.Name);
    TEditorChart Chart;
    ASSERT_EQ(ChooseTemplate(&Chart, Row.Index), nullptr);
    TBytesStream File;
    SaveChartToStream(&Chart, File, true, false);
    File.SetPosition(0);
    // Loaded over a chart of other series, which the file replaces.
    TEditorChart Loaded;
    LoadChartFromStream(&Loaded, File);
    ExpectTemplateSeries(&Loaded, Row);
    EXPECT_EQ(Loaded.Render(), Chart.Render());
    ExpectLinksFollow(&Loaded, Row);
  }
}

} // namespace
