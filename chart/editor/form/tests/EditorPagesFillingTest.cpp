// Opening the chart editor's pages writes nothing into the chart: neither
// the first time each sheet (and each tab inside its page) is shown, nor
// when it is shown again after program code gave the chart values the
// page's controls cannot hold as they are (a range would clamp them, a
// text would round them).
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/LineSeries.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/PageControl.h"
#include "platform/tests/QtTestApp.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What one case visits: a sheet of the chart's own pages, the series page
// of one series of the list, or the tools and data sheets. Each is shown
// first, then again after the chart took values its controls cannot hold;
// the cases are apart so that they spread over the test's shards.
struct TVisit {
  enum TKind { ChartSheet, SeriesPage, ToolsAndData } Kind;
  int32_t Index;
  const char* Name;
};

class EditorPagesFillingTest : public ::testing::TestWithParam<TVisit> {
protected:
  void SetUp() override
  {
    StartChartEditorWithSeriesPages();
    Chart = std::make_unique<TEditorChart>();
    // Beside the chart's line and bar: a series of each other kind whose
    // page the editor shows on its series sheet.
    TChartSeries* More[] = {new TAreaSeries(Chart.get()), new TFastLineSeries(Chart.get()),
                            new TPieSeries(Chart.get())};
    int32_t N = 3;
    for (TChartSeries* S : More) {
      S->SetName(QStringLiteral("Series%1").arg(N++));
      Chart->AddSeries(S);
      for (double V : {4.0, 2.0, 5.0})
        S->Add(V);
    }
  }
  void TearDown() override
  {
    Editor.reset();
    Chart.reset();
    QFile::remove(ZuzEditorOptionsFile());
  }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TChartEditForm> Editor;
};

TEST_P(EditorPagesFillingTest, ShowingEverySheetAndTabWritesNothingAlsoWhenShownAgainOnValuesTheControlsCannotHold)
{
  const TVisit Visit = GetParam();
  MakeLazyParts(Chart.get());
  ASSERT_EQ(Chart->SeriesCount(), 5);
  Editor.reset(GetChartEditClass(nullptr, Chart.get()));
  Editor->Tree->SetVisible(false);
  Editor->Show();
  TChartEditForm& F = *Editor;
  // The sheets of the chart editor's own pages; the series sheet shows the
  // series page of the series chosen in the list.
  TTabSheet* const Sheets[] = {F.TabGeneral, F.TabAxis,  F.TabTitle, F.TabLegend,    F.TabPanel,
                               F.TabPaging,  F.TabWalls, F.Tab3D,    F.TabSeriesList};
  // What the chart stores, as the text of its stream.
  using TState = String;
  const auto State = [&] { return StreamText(Chart->Stream()); };
  const auto Expect = [&](TState& Before, const std::string& Where) {
    TState Now = State();
    EXPECT_EQ(ChangedLines(Before, Now).toStdString(), "") << Where;
    Before = std::move(Now);
  };
  const auto VisitSheet = [&](TTabSheet* Sheet, const std::string& When) {
    F.MainPage->ClickTab(F.TabChart->TabIndex());
    TState Before = State();
    const std::string Where = When + ": " + Sheet->Caption().toStdString();
    F.SubPage->ClickTab(Sheet->TabIndex());
    Expect(Before, Where);
    if (TForm* Page = F.SheetPage(Sheet))
      ClickEveryTab(Page, [&](const String& Path) { Expect(Before, Where + Path.toStdString()); });
  };
  const auto VisitSeries = [&](int32_t Row, const std::string& When) {
    TChartSeries* S = Chart->GetSeries(Row);
    F.MainPage->ClickTab(F.TabChart->TabIndex());
    F.SubPage->ClickTab(F.TabSeriesList->TabIndex());
    F.LBSeries->ClearSelection();
    F.LBSeries->SetItemIndex(Row);
    F.LBSeries->SetSelected(Row, true);
    TState Before = State();
    const std::string Where = When + ": series page of " + S->Name().toStdString();
    F.MainPage->ClickTab(F.TabSeries->TabIndex());
    Expect(Before, Where);
    ClickEveryTab(F.TabSeries, [&](const String& Path) { Expect(Before, Where + Path.toStdString()); });
  };
  const auto VisitToolsAndData = [&](const std::string& When) {
    for (TTabSheet* Sheet : {F.TabTools, F.TabData}) {
      if (!Sheet->TabVisible())
        continue;
      TState Before = State();
      F.MainPage->ClickTab(Sheet->TabIndex());
      Expect(Before, When + ": " + Sheet->Caption().toStdString());
    }
  };
  const auto Go = [&](const std::string& When) {
    switch (Visit.Kind) {
    case TVisit::ChartSheet:
      VisitSheet(Sheets[Visit.Index], When);
      break;
    case TVisit::SeriesPage:
      VisitSeries(Visit.Index, When);
      break;
    case TVisit::ToolsAndData:
      VisitToolsAndData(When);
      break;
    }
    F.MainPage->ClickTab(F.TabChart->TabIndex());
    F.SubPage->ClickTab(F.TabSeriesList->TabIndex());
  };
  Go("first show");
  ASSERT_GT(StretchPublishedNumbers(Chart.get()), 0);
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    ASSERT_GT(StretchPublishedNumbers(Chart->GetSeries(I)), 0);
  // What drawing does to such values (paging moves the legend's first
  // item) is the chart's own, done before the pages are shown again.
  Chart->Render();
  Go("shown again");
}

INSTANTIATE_TEST_SUITE_P(
    Every, EditorPagesFillingTest,
    ::testing::Values(TVisit{TVisit::ChartSheet, 0, "General"}, TVisit{TVisit::ChartSheet, 1, "Axis"},
                      TVisit{TVisit::ChartSheet, 2, "Titles"}, TVisit{TVisit::ChartSheet, 3, "Legend"},
                      TVisit{TVisit::ChartSheet, 4, "Panel"}, TVisit{TVisit::ChartSheet, 5, "Paging"},
                      TVisit{TVisit::ChartSheet, 6, "Walls"}, TVisit{TVisit::ChartSheet, 7, "ThreeD"},
                      TVisit{TVisit::ChartSheet, 8, "SeriesList"}, TVisit{TVisit::SeriesPage, 0, "LineSeries"},
                      TVisit{TVisit::SeriesPage, 1, "BarSeries"}, TVisit{TVisit::SeriesPage, 2, "AreaSeries"},
                      TVisit{TVisit::SeriesPage, 3, "FastLineSeries"}, TVisit{TVisit::SeriesPage, 4, "PieSeries"},
                      TVisit{TVisit::ToolsAndData, 0, "ToolsAndData"}),
    [](const ::testing::TestParamInfo<TVisit>& Info) { return std::string(Info.param.Name); });

} // namespace
