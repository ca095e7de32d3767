// The series statistics page (statistic series made once, shown, hidden
// and removed; rows following the tool's series; the report) and the
// Fibonacci page (levels added, removed and reset, the trend line, the
// labels' angle), each embedded as the chart editor embeds it.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzFunction.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/series/functions/CurveFitting.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/editor/tools/StatsFibonacciPages.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class StatsFibonacciPagesTest : public TEditorPagesTest<> {
protected:
  StatsFibonacciPagesTest() : TEditorPagesTest(360, 320) {}
  TSeriesStatsTool* AddStats(TChartSeries* Series)
  {
    auto* T = new TSeriesStatsTool(Chart.get());
    T->SetParentChart(Chart.get());
    T->SetSeries(Series);
    return T;
  }
  // The statistic series of the chart: those fed through a function.
  std::vector<TChartSeries*> StatSeries() const
  {
    std::vector<TChartSeries*> L;
    for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
      if (Chart->GetSeries(I)->FunctionType())
        L.push_back(Chart->GetSeries(I));
    return L;
  }
  static std::vector<bool> Ticks(const TSeriesStatsEditor& Page)
  {
    std::vector<bool> L;
    for (TCheckBox* B : Page.CheckBoxes)
      L.push_back(B->Checked());
    return L;
  }
};

TEST_F(StatsFibonacciPagesTest, StatsWithoutSeriesOffersNothing)
{
  // An average series nobody feeds yet: its source is as empty as the
  // tool's series, which makes it no statistic of the tool.
  auto* Unfed = new TLineSeries(Chart.get());
  Unfed->SetParentChart(Chart.get());
  Unfed->SetFunction(new TAverageZuzFunction(Chart.get()));
  auto* Page = Open<TSeriesStatsEditor>(AddStats(nullptr));
  for (int Row = 0; Row < TSeriesStatsEditor::RowCount; ++Row) {
    EXPECT_FALSE(Page->CheckBoxes[Row]->Enabled()) << Row;
    EXPECT_FALSE(Page->Buttons[Row]->Enabled()) << Row;
  }
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
  Page->PageControl1->ClickTab(1);
  EXPECT_EQ(0, Page->Memo1->Lines()->Count());
}

// The chart holds an average series fed by a series: a tool without a
// series offers nothing of it; given that series, the row is ticked; back
// to "(none)", everything is off again.
TEST_F(StatsFibonacciPagesTest, StatisticsOfAnotherSeriesAreNotTheToolsUntilItTakesThatSeries)
{
  auto* Fed = new TLineSeries(Chart.get());
  Fed->SetParentChart(Chart.get());
  Fed->SetDataSource(Chart->Line);
  Fed->SetFunction(new TAverageZuzFunction(Chart.get()));
  auto* Page = Open<TSeriesStatsEditor>(AddStats(nullptr));
  const auto AllOff = [Page] {
    for (int Row = 0; Row < TSeriesStatsEditor::RowCount; ++Row) {
      SCOPED_TRACE(Row);
      EXPECT_FALSE(Page->CheckBoxes[Row]->Enabled());
      EXPECT_FALSE(Page->CheckBoxes[Row]->Checked());
      EXPECT_FALSE(Page->Buttons[Row]->Enabled());
    }
    EXPECT_FALSE(Page->BRemoveAll->Enabled());
    EXPECT_EQ(0, Page->Memo1->Lines()->Count());
  };
  AllOff();
  ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(Chart->Line));
  EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false}), Ticks(*Page));
  EXPECT_TRUE(Page->Buttons[0]->Enabled());
  EXPECT_TRUE(Page->BRemoveAll->Enabled());
  ChooseItem(Page->CBSeries, 0);
  AllOff();
}

// A statistic series freed elsewhere takes its row's function with it: the
// row lets go of it ("Edit..." off), and the tool's freeing empties every
// row.
TEST_F(StatsFibonacciPagesTest, RowsLetGoOfFreedStatisticsAndOfAFreedTool)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  auto* Page = Open<TSeriesStatsEditor>(T);
  ToggleCheck(Page->CheckBoxes[0]);
  ToggleCheck(Page->CheckBoxes[2]);
  ASSERT_EQ(2u, StatSeries().size());
  TChartSeries* Average = Page->RowFunction(0)->ParentSeries();
  EXPECT_EQ(T->Owner(), Average->Owner());
  EXPECT_EQ(T->Owner(), Page->RowFunction(0)->Owner());
  delete Average;
  EXPECT_EQ(nullptr, Page->RowFunction(0));
  EXPECT_FALSE(Page->CheckBoxes[0]->Checked());
  EXPECT_FALSE(Page->Buttons[0]->Enabled());
  Page->Buttons[0]->Click();
  EXPECT_TRUE(Page->BRemoveAll->Enabled()) << "the low series is still there";

  delete T;
  for (int Row = 0; Row < TSeriesStatsEditor::RowCount; ++Row) {
    SCOPED_TRACE(Row);
    EXPECT_EQ(nullptr, Page->RowFunction(Row));
    EXPECT_FALSE(Page->CheckBoxes[Row]->Enabled());
    EXPECT_FALSE(Page->Buttons[Row]->Enabled());
  }
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
  Page->BRemoveAll->Click();
  EXPECT_EQ(1u, StatSeries().size()) << "the statistic series outlive the tool";
}

// The tool's series freed by the program while the page shows: the page is
// then as for a tool without a series (no box to tick, no "Edit...", no
// "Remove All", no report), also shown again; a tick the program makes
// anyway leaves "Edit..." off, as there is no function to edit. Given
// another series, the rows are offered again.
TEST_F(StatsFibonacciPagesTest, TheToolsSeriesFreedLeavesThePageAsWithoutASeries)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  auto* Page = Open<TSeriesStatsEditor>(T);
  ToggleCheck(Page->CheckBoxes[0]);
  ASSERT_TRUE(Page->Buttons[0]->Enabled());
  delete Chart->Line;
  Chart->Line = nullptr;
  ASSERT_EQ(nullptr, T->Series());
  const auto AsWithoutASeries = [&](const char* When) {
    SCOPED_TRACE(When);
    for (int Row = 0; Row < TSeriesStatsEditor::RowCount; ++Row) {
      SCOPED_TRACE(Row);
      EXPECT_FALSE(Page->CheckBoxes[Row]->Enabled());
      EXPECT_FALSE(Page->CheckBoxes[Row]->Checked());
      EXPECT_FALSE(Page->Buttons[Row]->Enabled());
      EXPECT_EQ(nullptr, Page->RowFunction(Row));
    }
    EXPECT_FALSE(Page->BRemoveAll->Enabled());
    Page->PageControl1->ClickTab(1);
    EXPECT_EQ(0, Page->Memo1->Lines()->Count());
    Page->PageControl1->ClickTab(0);
  };
  AsWithoutASeries("freed");
  const size_t Made = StatSeries().size();
  ToggleCheck(Page->CheckBoxes[1]);
  EXPECT_FALSE(Page->Buttons[1]->Enabled());
  EXPECT_EQ(nullptr, Page->RowFunction(1));
  EXPECT_EQ(Made, StatSeries().size());
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
  Page->Hide();
  Page->Show();
  AsWithoutASeries("shown again");
  ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(Chart->Bar));
  ASSERT_EQ(Chart->Bar, T->Series());
  for (int Row = 0; Row < TSeriesStatsEditor::RowCount; ++Row)
    EXPECT_TRUE(Page->CheckBoxes[Row]->Enabled()) << Row;
}

// "Remove All" is on exactly while some "Edit..." is: a statistic series
// only hidden (its row unticked) does not keep it on.
TEST_F(StatsFibonacciPagesTest, RemoveAllIsOnExactlyWhileSomeEditIs)
{
  auto* Page = Open<TSeriesStatsEditor>(AddStats(Chart->Line));
  const struct {
    int Row; // the row whose box is clicked
    bool RemoveAll;
  } Steps[] = {{0, true}, {3, true}, {0, true}, {3, false}, {3, true}};
  for (const auto& S : Steps) {
    ToggleCheck(Page->CheckBoxes[S.Row]);
    const bool AnyEdit =
        std::any_of(Page->Buttons.begin(), Page->Buttons.end(), [](TButton* B) { return B->Enabled(); });
    EXPECT_EQ(S.RemoveAll, AnyEdit) << "row " << S.Row;
    EXPECT_EQ(S.RemoveAll, Page->BRemoveAll->Enabled()) << "row " << S.Row;
  }
  ASSERT_EQ(2u, StatSeries().size());
  // Shown again with only a hidden statistic: still off.
  ToggleCheck(Page->CheckBoxes[3]);
  Page->Hide();
  Page->Show();
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
  EXPECT_EQ(2u, StatSeries().size());
}

TEST_F(StatsFibonacciPagesTest, RowsAreCaptionedInOrderAndEachButtonKnowsItsBox)
{
  auto* Page = Open<TSeriesStatsEditor>(AddStats(Chart->Line));
  const struct {
    TCheckBox* Box;
    TButton* Button;
    const char* Caption;
  } Rows[] = {{Page->CheckBox1, Page->Button1, "&Average"}, {Page->CheckBox2, Page->Button2, "&Trend"},
              {Page->CheckBox3, Page->Button3, "&Low"},     {Page->CheckBox4, Page->Button4, "&High"},
              {Page->CheckBox5, Page->Button5, "&Median"},  {Page->CheckBox6, Page->Button6, "&Curve fitting"}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Caption);
    ASSERT_NE(nullptr, R.Box);
    ASSERT_NE(nullptr, R.Button);
    EXPECT_EQ(QString::fromLatin1(R.Caption), R.Box->Caption());
    EXPECT_EQ(QStringLiteral("Edit..."), R.Button->Caption());
    EXPECT_EQ(reinterpret_cast<intptr_t>(R.Box), R.Button->Tag());
    EXPECT_TRUE(R.Box->Enabled());
    EXPECT_FALSE(R.Button->Enabled());
  }
  EXPECT_EQ(QStringLiteral("&Remove All"), Page->BRemoveAll->Caption());
  EXPECT_EQ(Page->TabStats, Page->PageControl1->ActivePage());
  EXPECT_EQ((QStringList{"Stats", "Info"}), TabCaptions(Page->PageControl1));
}

TEST_F(StatsFibonacciPagesTest, EachRowMakesOneHiddenSeriesOfItsFunction)
{
  for (int Row = 0; Row < TSeriesStatsEditor::RowCount; ++Row) {
    SCOPED_TRACE(Row);
    Chart = std::make_unique<TEditorChart>();
    TSeriesStatsTool* T = AddStats(Chart->Line);
    auto* Page = Open<TSeriesStatsEditor>(T);
    ToggleCheck(Page->CheckBoxes[Row]);
    const std::vector<TChartSeries*> Made = StatSeries();
    ASSERT_EQ(1u, Made.size());
    TChartSeries* S = Made[0];
    EXPECT_NE(nullptr, dynamic_cast<TLineSeries*>(S));
    EXPECT_FALSE(S->ShowInEditor());
    EXPECT_EQ(Chart->Line, S->DataSource());
    EXPECT_TRUE(ClassInfoOf(S->FunctionType())->InheritsFrom(TSeriesStatsEditor::RowFunctionClass(Row)));
    EXPECT_EQ(reinterpret_cast<intptr_t>(S->FunctionType()), Page->CheckBoxes[Row]->Tag());
    EXPECT_TRUE(Page->Buttons[Row]->Enabled());
    EXPECT_TRUE(Page->BRemoveAll->Enabled());
    // Untick hides it, tick shows the same series again.
    ToggleCheck(Page->CheckBoxes[Row]);
    EXPECT_FALSE(S->Active());
    EXPECT_FALSE(Page->Buttons[Row]->Enabled());
    ToggleCheck(Page->CheckBoxes[Row]);
    EXPECT_TRUE(S->Active());
    EXPECT_EQ(Made, StatSeries());
    delete Page;
    Host = std::make_unique<TEditorHost>(360, 320);
  }
}

// The statistic series takes the class of the tool's series, whichever it
// is: a bar series' average is a bar series.
TEST_F(StatsFibonacciPagesTest, TheStatisticSeriesIsOfTheToolsSeriesClass)
{
  struct TCase {
    const char* Name;
    TChartSeries* Source;
    const char* ClassName;
  };
  const TCase Cases[] = {{"line", Chart->Line, "TLineSeries"}, {"bar", Chart->Bar, "TBarSeries"}};
  auto* Page = Open<TSeriesStatsEditor>(AddStats(nullptr));
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(K.Source));
    ToggleCheck(Page->CheckBoxes[0]);
    TZuzFunction* F = Page->RowFunction(0);
    ASSERT_NE(nullptr, F);
    ASSERT_NE(nullptr, F->ParentSeries());
    EXPECT_EQ(QString::fromLatin1(K.ClassName), F->ParentSeries()->ClassName());
    EXPECT_EQ(K.Source, F->ParentSeries()->DataSource());
    EXPECT_EQ(static_cast<TCustomAxisPanel*>(Chart.get()), F->ParentSeries()->ParentChart());
  }
  Page->PageControl1->ClickTab(1);
  EXPECT_EQ(alClient, Page->Memo1->Align());
  EXPECT_EQ(ssBoth, Page->Memo1->ScrollBars());
}

// Statistic series outlive the page and the chart file: the page shown on
// the tool read back finds each row's series again, ticked while it shows,
// and ticking a hidden one shows that series rather than making another.
TEST_F(StatsFibonacciPagesTest, StatisticSeriesReadBackFromAChartFileAreFoundAgain)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  auto* Page = Open<TSeriesStatsEditor>(T);
  ToggleCheck(Page->CheckBoxes[0]);
  ToggleCheck(Page->CheckBoxes[1]);
  ToggleCheck(Page->CheckBoxes[1]);
  delete Page;
  const std::unique_ptr<TEditorChart> Read = Chart->ReadBack();
  ASSERT_EQ(1, Read->Tools().Count());
  auto* Back = dynamic_cast<TSeriesStatsTool*>(Read->Tools().Items(0));
  ASSERT_NE(nullptr, Back);
  const int32_t Series = Read->SeriesCount();
  auto* Shown = new TSeriesStatsEditor(Host->Form());
  EmbedEditorPage(*Host, Shown, Back);
  EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false}), Ticks(*Shown));
  ASSERT_NE(nullptr, Shown->RowFunction(1));
  EXPECT_FALSE(Shown->RowFunction(1)->ParentSeries()->ShowInEditor());
  ToggleCheck(Shown->CheckBoxes[1]);
  EXPECT_TRUE(Shown->RowFunction(1)->ParentSeries()->Active());
  EXPECT_EQ(Series, Read->SeriesCount());
  delete Shown;
}

TEST_F(StatsFibonacciPagesTest, StatsRowsFollowTheToolsSeries)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  auto* Page = Open<TSeriesStatsEditor>(T);
  ToggleCheck(Page->CheckBoxes[0]);
  ToggleCheck(Page->CheckBoxes[3]);
  delete Page;
  // Shown again: exactly the rows made before are ticked.
  Page = Open<TSeriesStatsEditor>(T);
  EXPECT_EQ((std::vector<bool>{true, false, false, true, false, false}), Ticks(*Page));
  // Another series has none of them.
  ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(Chart->Bar));
  EXPECT_EQ(Chart->Bar, T->Series());
  EXPECT_EQ((std::vector<bool>(6, false)), Ticks(*Page));
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
  EXPECT_GT(Page->Memo1->Lines()->Count(), 0);
  // A hidden row shows unticked when the page opens again.
  ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(Chart->Line));
  ToggleCheck(Page->CheckBoxes[0]);
  delete Page;
  Page = Open<TSeriesStatsEditor>(T);
  EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false}), Ticks(*Page));
  EXPECT_TRUE(Page->BRemoveAll->Enabled());
}

TEST_F(StatsFibonacciPagesTest, RemoveAllFreesEverySeriesFedByTheTool)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  // A series fed through a function no row offers.
  auto* Other = new TLineSeries(Chart.get());
  Other->SetParentChart(Chart.get());
  Other->SetDataSource(Chart->Line);
  Other->SetFunction(new TAddZuzFunction(Chart.get()));
  auto* Page = Open<TSeriesStatsEditor>(T);
  ToggleCheck(Page->CheckBoxes[1]);
  ToggleCheck(Page->CheckBoxes[5]);
  ToggleCheck(Page->CheckBoxes[5]);
  ASSERT_EQ(3u, StatSeries().size());
  Page->BRemoveAll->Click();
  EXPECT_TRUE(StatSeries().empty());
  EXPECT_EQ((std::vector<bool>(6, false)), Ticks(*Page));
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
  EXPECT_FALSE(Page->Buttons[1]->Enabled());
  EXPECT_EQ(2, Chart->SeriesCount());
}

TEST_F(StatsFibonacciPagesTest, EditOpensTheRowsStatisticSeries)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  auto* Page = Open<TSeriesStatsEditor>(T);
  ToggleCheck(Page->CheckBoxes[4]);
  ASSERT_EQ(1u, StatSeries().size());
  TChartSeries* Median = StatSeries()[0];
  TChartSeries* Shown = nullptr;
  QTimer::singleShot(0, [&Shown] {
    auto* Dialog = dynamic_cast<TFormZuzSeries*>(TWinControl::FindControl(QApplication::activeModalWidget()));
    if (!Dialog) {
      ADD_FAILURE() << "no series dialog shown";
      return;
    }
    Shown = Dialog->TheSeries;
    Dialog->SetModalResult(mrOk);
  });
  Page->Buttons[4]->Click();
  EXPECT_EQ(Median, Shown);
}

TEST_F(StatsFibonacciPagesTest, StatsInfoShowsTheToolsReport)
{
  TSeriesStatsTool* T = AddStats(Chart->Line);
  auto* Page = Open<TSeriesStatsEditor>(T);
  EXPECT_EQ(Page->TabStats, Page->PageControl1->ActivePage());
  Page->PageControl1->ClickTab(1);
  TStringList Expected;
  T->Statistics(&Expected);
  ASSERT_GT(Expected.Count(), 0);
  EXPECT_EQ(Expected.Text(), Page->Memo1->Lines()->Text());
  EXPECT_TRUE(Page->Memo1->ReadOnly());
}

// Shown again for another statistics tool, the page shows that tool's
// rows and, with "Info" on show, that tool's report.
TEST_F(StatsFibonacciPagesTest, ShownForAnotherToolItShowsThatToolsRowsAndReport)
{
  Chart->Bar->Clear();
  for (const double V : {3.0, 9.0, 4.0})
    Chart->Bar->Add(V);
  TSeriesStatsTool* First = AddStats(Chart->Line);
  TSeriesStatsTool* Second = AddStats(Chart->Bar);
  auto* Page = Open<TSeriesStatsEditor>(First);
  ToggleCheck(Page->CheckBoxes[2]);
  ASSERT_TRUE(Page->CheckBoxes[2]->Checked());
  Page->PageControl1->ClickTab(Page->TabInfo->TabIndex());
  ShowPageAgainFor(Page, Second);
  TStringList Expected;
  Second->Statistics(&Expected);
  ASSERT_NE(Expected.Text(), [First] {
    TStringList L;
    First->Statistics(&L);
    return L.Text();
  }());
  EXPECT_EQ(Expected.Text(), Page->Memo1->Lines()->Text());
  EXPECT_EQ(std::vector<bool>(TSeriesStatsEditor::RowCount, false), Ticks(*Page));
  EXPECT_FALSE(Page->BRemoveAll->Enabled());
}

class TFibonacciPageCase : public StatsFibonacciPagesTest {
protected:
  TFibonacciTool* AddFibonacci()
  {
    auto* T = new TFibonacciTool(Chart.get());
    T->SetParentChart(Chart.get());
    T->SetSeries(Chart->Line);
    return T;
  }
};

// Opened with no tool: the style list holds the drawing styles in the
// order of the tool's kinds, the first chosen; the level group and
// "Remove" are off, having no level to show.
TEST_F(TFibonacciPageCase, OpenedWithNoToolItShowsItsDesign)
{
  auto* Page = Open<TFibonacciEditor>(nullptr);
  EXPECT_EQ((QStringList{"Arcs", "Fans", "Retracement"}), ItemsOf(Page->CBStyle->Items()));
  EXPECT_EQ(0, Page->CBStyle->ItemIndex());
  EXPECT_FALSE(Page->GBLevels->Enabled());
  EXPECT_FALSE(Page->BRemoveLevel->Enabled());
  EXPECT_EQ(Page->TabTrend, Page->PageControl1->ActivePage());
  EXPECT_EQ((QStringList{"Trendline", "Levels", "Labels"}), TabCaptions(Page->PageControl1));
}

TEST_F(TFibonacciPageCase, ControlsWriteTheirProperties)
{
  const TEditorRow<TFibonacciEditor, TFibonacciTool> Rows[] = {
      {"style", [](auto& P) { ChooseItem(P.CBStyle, 2); }, [](auto& T) { return T.DrawStyle() == fsRetracement; }},
      {"start X", [](auto& P) { TypeIntoEdit(P.EXStart, QStringLiteral("2.5")); },
       [](auto& T) { return T.StartX() == 2.5; }},
      {"start Y", [](auto& P) { TypeIntoEdit(P.EYStart, QStringLiteral("-4")); },
       [](auto& T) { return T.StartY() == -4; }},
      {"end X", [](auto& P) { TypeIntoEdit(P.EXEnd, QStringLiteral("7")); }, [](auto& T) { return T.EndX() == 7; }},
      {"end Y not a number", [](auto& P) { TypeIntoEdit(P.EYEnd, QStringLiteral("n/a")); },
       [](auto& T) { return T.EndY() == 9; }},
      {"labels", [](auto& P) { ToggleCheck(P.CBLabels); }, [](auto& T) { return !T.ShowLabels(); }},
      {"angle", [](auto& P) { TypeIntoEdit(P.EAngle, QStringLiteral("45")); },
       [](auto& T) { return T.LabelsAngle() == 45; }},
      {"level value", [](auto& P) { TypeIntoEdit(P.ELevelValue, QStringLiteral("0.75")); },
       [](auto& T) { return T.Levels()->Items(0)->Value() == 0.75; }},
      {"level value not a number", [](auto& P) { TypeIntoEdit(P.ELevelValue, QStringLiteral("?")); },
       [](auto& T) { return T.Levels()->Items(0)->Value() == 0.125; }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TFibonacciTool* T = AddFibonacci();
    T->SetShowLabels(true);
    T->SetEndY(9);
    T->Levels()->Items(0)->SetValue(0.125);
    auto* Page = Open<TFibonacciEditor>(T);
    EXPECT_EQ(QStringLiteral("9"), Page->EYEnd->Text());
    EXPECT_EQ(T->TrendPen(), Page->BTrendPen->GetPen());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*T));
    delete Page;
    delete T;
  }
}

TEST_F(TFibonacciPageCase, LevelsAddRemoveAndReset)
{
  TFibonacciTool* T = AddFibonacci();
  const int32_t Defaults = T->Levels()->Count();
  ASSERT_GT(Defaults, 2);
  T->Levels()->Clear();
  auto* Page = Open<TFibonacciEditor>(T);
  // No levels: nothing to select or remove.
  EXPECT_FALSE(Page->GBLevels->Enabled());
  EXPECT_FALSE(Page->BRemoveLevel->Enabled());
  Page->Button1->Click();
  EXPECT_EQ(1, T->Levels()->Count());
  EXPECT_TRUE(Page->GBLevels->Enabled());
  EXPECT_TRUE(Page->BRemoveLevel->Enabled());
  EXPECT_EQ(0, Page->UDLevel->Position());
  EXPECT_EQ(T->Levels()->Items(0)->Pen(), Page->BLevelPen->GetPen());
  Page->Button1->Click();
  Page->Button1->Click();
  EXPECT_EQ(2, Page->UDLevel->Position());
  // Removing the last of three selects the new last.
  TypeIntoEdit(Page->ELevelValue, QStringLiteral("3"));
  Page->BRemoveLevel->Click();
  EXPECT_EQ(2, T->Levels()->Count());
  EXPECT_EQ(1, Page->UDLevel->Position());
  EXPECT_EQ(1, Page->UDLevel->Max());
  EXPECT_EQ(T->Levels()->Items(1)->Pen(), Page->BLevelPen->GetPen());
  TypeIntoEdit(Page->ELevelValue, QStringLiteral("1.5"));
  EXPECT_EQ(1.5, T->Levels()->Items(1)->Value());
  // Reset: the tool's defaults, level 0 selected.
  Page->Button3->Click();
  EXPECT_EQ(Defaults, T->Levels()->Count());
  EXPECT_EQ(0, Page->UDLevel->Position());
  EXPECT_EQ(FloatToStr(T->Levels()->Items(0)->Value()), Page->ELevelValue->Text());
  // Removing every level disables the group again.
  while (Page->BRemoveLevel->Enabled())
    Page->BRemoveLevel->Click();
  EXPECT_EQ(0, T->Levels()->Count());
  EXPECT_FALSE(Page->GBLevels->Enabled());
}

TEST_F(TFibonacciPageCase, SelectingALevelShowsItsValue)
{
  TFibonacciTool* T = AddFibonacci();
  T->Levels()->Items(2)->SetValue(0.625);
  auto* Page = Open<TFibonacciEditor>(T);
  EXPECT_EQ(FloatToStr(T->Levels()->Items(0)->Value()), Page->ELevelValue->Text());
  Page->UDLevel->ClickButton(btNext);
  Page->UDLevel->ClickButton(btNext);
  EXPECT_EQ(QStringLiteral("0.625"), Page->ELevelValue->Text());
  EXPECT_EQ(T->Levels()->Items(2)->Pen(), Page->BLevelPen->GetPen());
}

// A level number typed into the index edit picks that level for the value,
// its pen and "Remove", as the arrows do.
TEST_F(TFibonacciPageCase, ATypedLevelNumberPicksThatLevel)
{
  TFibonacciTool* T = AddFibonacci();
  for (int32_t I = 0; I < 3; ++I)
    T->Levels()->Items(I)->SetValue(10 * (I + 1));
  auto* Page = Open<TFibonacciEditor>(T);
  TypeIntoEdit(Page->ELevel, QStringLiteral("2"));
  EXPECT_EQ(QStringLiteral("30"), Page->ELevelValue->Text());
  EXPECT_EQ(T->Levels()->Items(2)->Pen(), Page->BLevelPen->GetPen());
  TypeIntoEdit(Page->ELevelValue, QStringLiteral("99"));
  EXPECT_EQ(99, T->Levels()->Items(2)->Value());
  EXPECT_EQ(10, T->Levels()->Items(0)->Value());
  const int32_t Before = T->Levels()->Count();
  TypeIntoEdit(Page->ELevel, QStringLiteral("1"));
  Page->BRemoveLevel->Click();
  ASSERT_EQ(Before - 1, T->Levels()->Count());
  EXPECT_EQ(10, T->Levels()->Items(0)->Value());
  EXPECT_EQ(99, T->Levels()->Items(1)->Value());
}

// With a decimal comma the trend points and level values are shown and
// read with the comma.
TEST_F(TFibonacciPageCase, FloatsFollowTheLocalesDecimalSeparator)
{
  TFibonacciTool* T = AddFibonacci();
  T->SetStartX(1.5);
  T->Levels()->Items(0)->SetValue(0.375);
  const TFormatSettings Was = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  auto* Page = Open<TFibonacciEditor>(T);
  const QString Shown[] = {Page->EXStart->Text(), Page->ELevelValue->Text()};
  TypeIntoEdit(Page->EXStart, QStringLiteral("2,25"));
  TypeIntoEdit(Page->ELevelValue, QStringLiteral("0,75"));
  FormatSettings = Was;
  EXPECT_EQ(QStringLiteral("1,5"), Shown[0]);
  EXPECT_EQ(QStringLiteral("0,375"), Shown[1]);
  EXPECT_EQ(2.25, T->StartX());
  EXPECT_EQ(0.75, T->Levels()->Items(0)->Value());
}

TEST_F(TFibonacciPageCase, AngleWrapsAround)
{
  TFibonacciTool* T = AddFibonacci();
  T->SetLabelsAngle(355);
  auto* Page = Open<TFibonacciEditor>(T);
  Page->UDAngle->ClickButton(btNext);
  EXPECT_EQ(360, T->LabelsAngle());
  Page->UDAngle->ClickButton(btNext);
  EXPECT_EQ(0, Page->UDAngle->Position());
  EXPECT_EQ(0, T->LabelsAngle());
}

// Levels taken away by the program while the page shows one of them: the
// page shows the up-down's position among the levels that stay (lowered to
// the new last level), the pen button never keeps the pen of a level gone,
// and with no level left the level group and "Remove" are off.
TEST_F(TFibonacciPageCase, LevelsTakenAwayElsewhereAreNotShown)
{
  struct TCase {
    const char* Name;
    int32_t Selected;
    std::function<void(TFibonacciTool&)> TakeAway;
    int32_t Position; // -1: no level left
    const char* Value;
  };
  std::unique_ptr<TCollectionItem> Moved; // a level taken out is its taker's
  const TCase Cases[] = {
      {"clear", 1, [](TFibonacciTool& T) { T.Levels()->Clear(); }, -1, ""},
      {"delete the selected last", 2, [](TFibonacciTool& T) { T.Levels()->Delete(2); }, 1, "20"},
      {"delete one before the selected", 1, [](TFibonacciTool& T) { T.Levels()->Delete(0); }, 1, "30"},
      {"delete one after the selected", 0, [](TFibonacciTool& T) { T.Levels()->Delete(2); }, 0, "10"},
      {"taken out of the levels", 2,
       [&Moved](TFibonacciTool& T) {
         Moved.reset(T.Levels()->Items(1));
         Moved->SetCollection(nullptr);
       },
       1, "30"},
      {"a tool without levels assigned", 0,
       [](TFibonacciTool& T) {
         TFibonacciTool Other(nullptr);
         Other.Levels()->Clear();
         T.Assign(&Other);
       },
       -1, ""},
      {"no levels set", 1,
       [](TFibonacciTool& T) {
         TFibonacciTool Other(nullptr);
         Other.Levels()->Clear();
         T.SetLevels(Other.Levels());
       },
       -1, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFibonacciTool* T = AddFibonacci();
    ASSERT_EQ(3, T->Levels()->Count());
    for (int32_t I = 0; I < 3; ++I)
      T->Levels()->Items(I)->SetValue(10 * (I + 1));
    auto* Page = Open<TFibonacciEditor>(T);
    Page->PageControl1->SetActivePage(Page->TabLevels);
    TypeIntoEdit(Page->ELevel, QString::number(C.Selected));
    ASSERT_EQ(T->Levels()->Items(C.Selected)->Pen(), Page->BLevelPen->GetPen());
    C.TakeAway(*T);
    const int32_t Left = T->Levels()->Count();
    EXPECT_EQ(C.Position >= 0, Page->GBLevels->Enabled());
    EXPECT_EQ(C.Position >= 0, Page->BRemoveLevel->Enabled());
    EXPECT_EQ(QString::fromLatin1(C.Value), Page->ELevelValue->Text());
    if (C.Position < 0) {
      EXPECT_EQ(0, Left);
      EXPECT_EQ(nullptr, Page->BLevelPen->GetPen());
    } else {
      ASSERT_EQ(2, Left);
      EXPECT_EQ(C.Position, Page->UDLevel->Position());
      EXPECT_EQ(Left - 1, Page->UDLevel->Max());
      EXPECT_EQ(T->Levels()->Items(C.Position)->Pen(), Page->BLevelPen->GetPen());
    }
    // Drawn again: the button reads only a pen that is still there.
    Page->BLevelPen->Invalidate();
    QApplication::processEvents();
    delete Page;
    Moved.reset();
    delete T;
  }
}

// Levels replaced by the program with others (another tool's assigned, a
// level set given): once the program is done the page shows the new
// levels, not a level group left off as for a tool without levels. The
// up-down went down with the levels leaving (its position is always a live
// level): the first new level is shown.
TEST_F(TFibonacciPageCase, LevelsReplacedElsewhereAreShownOnceReplaced)
{
  struct TCase {
    const char* Name;
    std::function<void(TFibonacciTool&, TFibonacciTool&)> Replace;
  };
  const TCase Cases[] = {
      {"another tool assigned", [](TFibonacciTool& T, TFibonacciTool& Other) { T.Assign(&Other); }},
      {"a level set given", [](TFibonacciTool& T, TFibonacciTool& Other) { T.SetLevels(Other.Levels()); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFibonacciTool* T = AddFibonacci();
    auto* Page = Open<TFibonacciEditor>(T);
    Page->PageControl1->SetActivePage(Page->TabLevels);
    TypeIntoEdit(Page->ELevel, QStringLiteral("1"));
    TFibonacciTool Other(nullptr);
    Other.Levels()->Clear();
    for (const double Value : {7.0, 8.0, 9.0, 11.0}) {
      auto* Level = static_cast<TFibonacciItem*>(Other.Levels()->Add());
      Level->SetValue(Value);
    }
    C.Replace(*T, Other);
    QApplication::processEvents();
    ASSERT_EQ(4, T->Levels()->Count());
    EXPECT_TRUE(Page->GBLevels->Enabled());
    EXPECT_TRUE(Page->BRemoveLevel->Enabled());
    EXPECT_EQ(3, Page->UDLevel->Max());
    EXPECT_EQ(0, Page->UDLevel->Position());
    EXPECT_EQ(QStringLiteral("7"), Page->ELevelValue->Text());
    EXPECT_EQ(T->Levels()->Items(0)->Pen(), Page->BLevelPen->GetPen());
    delete Page;
    delete T;
  }
}

// A tool freed while its page lives is forgotten: the pen buttons let go
// of its pens, the level group is off, and every control then writes
// nothing.
TEST_F(TFibonacciPageCase, AToolFreedWhileThePageLivesIsForgotten)
{
  TFibonacciTool* T = AddFibonacci();
  auto* Page = Open<TFibonacciEditor>(T);
  ASSERT_NE(nullptr, Page->BLevelPen->GetPen());
  delete T;
  EXPECT_EQ(nullptr, Page->Fibonacci);
  EXPECT_EQ(nullptr, Page->Tool);
  EXPECT_EQ(0, Page->Tag());
  EXPECT_EQ(nullptr, Page->BTrendPen->GetPen());
  EXPECT_EQ(nullptr, Page->BLevelPen->GetPen());
  EXPECT_FALSE(Page->GBLevels->Enabled());
  EXPECT_FALSE(Page->BRemoveLevel->Enabled());
  const QByteArray Without = Chart->Stream();
  ChooseItem(Page->CBStyle, 1);
  for (TEdit* E :
       {Page->EXStart, Page->EYStart, Page->EXEnd, Page->EYEnd, Page->ELevel, Page->ELevelValue, Page->EAngle})
    TypeIntoEdit(E, QStringLiteral("1"));
  ToggleCheck(Page->CBLabels);
  for (TButton* B : {Page->Button1, Page->BRemoveLevel, Page->Button3, Page->Button2})
    B->Click();
  Page->UDLevel->ClickButton(btNext);
  EXPECT_FALSE(Page->GBLevels->Enabled());
  EXPECT_EQ(Without, Chart->Stream());
}

// The pen and font dialogs of the page edit parts of the tool while they
// wait. The program frees the tool meanwhile, and the user goes on working
// in the dialog: the dialog no longer edits the freed part, and the user's
// steps write nothing (run under valgrind: a dialog that still holds the
// part writes freed memory here).
TEST_F(TFibonacciPageCase, ItsDialogsLetGoOfTheToolFreedWhileTheyWait)
{
  struct TCase {
    const char* Name;
    std::function<const void*(TFibonacciTool&)> Part;
    std::function<void(TFibonacciEditor&)> Click;
    // What the dialog edits now.
    std::function<const void*(TForm*)> Edits;
    std::function<void(TForm*)> UserSteps;
  };
  const auto PenEdited = [](TForm* D) -> const void* {
    auto* E = dynamic_cast<TPenDialog*>(D);
    return E ? E->ThePen : nullptr;
  };
  const auto PenSteps = [](TForm* D) {
    auto* E = dynamic_cast<TPenDialog*>(D);
    ASSERT_NE(nullptr, E);
    E->TBSize->SetPosition(7);
    ToggleCheck(E->CBVisible);
  };
  const TCase Cases[] = {
      {"trend pen", [](TFibonacciTool& T) -> const void* { return T.TrendPen(); },
       [](TFibonacciEditor& P) { P.BTrendPen->Click(); }, PenEdited, PenSteps},
      {"level pen", [](TFibonacciTool& T) -> const void* { return T.Levels()->Items(0)->Pen(); },
       [](TFibonacciEditor& P) { P.BLevelPen->Click(); }, PenEdited, PenSteps},
      {"labels font", [](TFibonacciTool& T) -> const void* { return T.LabelsFont(); },
       [](TFibonacciEditor& P) { P.Button2->Click(); },
       [](TForm* D) -> const void* {
         auto* E = dynamic_cast<TZuzFontEditor*>(D);
         return E ? E->TheFont : nullptr;
       },
       [](TForm* D) {
         auto* E = dynamic_cast<TZuzFontEditor*>(D);
         ASSERT_NE(nullptr, E);
         ToggleCheck(E->CBBold);
         E->TBSize->SetPosition(30);
       }},
  };
  const auto Saved = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Saved; });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFibonacciTool* T = AddFibonacci();
    auto* Page = Open<TFibonacciEditor>(T);
    const void* Part = C.Part(*T);
    int Waits = 0;
    ZuzShowModalDialog = [&](TForm* D) {
      ++Waits;
      D->Show();
      EXPECT_EQ(Part, C.Edits(D));
      delete T;
      T = nullptr;
      if (C.Edits(D) == Part)
        ADD_FAILURE() << "the dialog still edits the freed tool's part";
      else
        C.UserSteps(D);
      D->Hide();
      return mrOk;
    };
    C.Click(*Page);
    ZuzShowModalDialog = Saved;
    EXPECT_EQ(1, Waits);
    EXPECT_EQ(nullptr, Page->Fibonacci);
    delete Page;
    delete T;
  }
}

} // namespace
