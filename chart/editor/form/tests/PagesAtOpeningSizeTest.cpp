// The gauge, financial and function pages as the chart editor shows them
// when it opens, at its opening size: every control of a page, on every
// sheet the user opens, is in sight, none cut by a sheet's bottom or right
// edge. (The user may enlarge the editor, but a control the opening size
// hides looks missing.)
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/series/BaseFunctionEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/KnobGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/series/LineSeries.h"
#include "chart/series/special/BigCandleSeries.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/DarvasSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/HighLowSeries.h"
#include "chart/series/special/KagiSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The chart editor opened at its opening size on S.
std::unique_ptr<TChartEditForm> EditorOpenedOn(TEditorChart& Chart, TChartSeries* S)
{
  std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, &Chart));
  Editor->TheEditSeries = S;
  Editor->Show();
  QTest::qWait(10);
  return Editor;
}

template <class T>
TChartSeries* SampleSeries(TEditorChart& Chart)
{
  auto* S = new T(&Chart);
  S->SetName(QStringLiteral("Edited"));
  Chart.AddSeries(S);
  S->FillSampleValues(6);
  return S;
}

struct TKindCase {
  const char* Name;
  TChartSeries* (*Make)(TEditorChart&);
};

TEST(PagesAtOpeningSize, GaugeAndFinancialPagesShowEveryControl)
{
  StartChartEditorWithSeriesPages();
  const TKindCase Cases[] = {
      {"numeric gauge", SampleSeries<TNumericGauge>},
      {"linear gauge", SampleSeries<TLinearGauge>},
      {"circular gauge", SampleSeries<TCircularGauge>},
      {"clock gauge", SampleSeries<TClockGauge>},
      {"knob gauge", SampleSeries<TKnobGauge>},
      {"candle", SampleSeries<TCandleSeries>},
      {"Darvas", SampleSeries<TDarvasSeries>},
      {"big candle", SampleSeries<TBigCandleSeries>},
      {"volume", SampleSeries<TVolumeSeries>},
      {"point and figure", SampleSeries<TPointFigureSeries>},
      {"Kagi", SampleSeries<TKagiSeries>},
      {"Renko", SampleSeries<TRenkoSeries>},
      {"equi-volume", SampleSeries<TEquiVolumeSeries>},
      {"high-low", SampleSeries<THighLowSeries>},
      {"high-low line", SampleSeries<THighLowLineSeries>},
  };
  for (const TKindCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart Chart;
    TChartSeries* S = Case.Make(Chart);
    std::unique_ptr<TChartEditForm> Editor = EditorOpenedOn(Chart, S);
    TFormZuzSeries* Series = Editor->TheFormSeries;
    ASSERT_NE(Series, nullptr);
    Series->PageSeries->ClickTab(Series->TheTabSheet->TabIndex());
    ASSERT_EQ(Series->PageSeries->ActivePage(), Series->TheTabSheet);
    ASSERT_GT(Series->TheTabSheet->ControlCount(), 0);
    auto* Page = dynamic_cast<TForm*>(Series->TheTabSheet->Controls(0));
    ASSERT_NE(Page, nullptr);
    const QStringList Found = OutOfSightOnEverySheet(Editor.get(), Page);
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  }
}

// Each function kind with a page of its own, on a line series fed by a
// candle series, its page on the options tab of the data source sheet.
TEST(PagesAtOpeningSize, FunctionPagesShowEveryControl)
{
  StartChartEditorWithSeriesPages();
  int32_t Pages = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* Type = ZuzSeriesTypes().Items(I);
    if (!Type->FunctionClass || !Type->FunctionClass->CanCreate())
      continue;
    TEditorChart Chart;
    TChartSeries* Prices = SampleSeries<TCandleSeries>(Chart);
    auto* F = dynamic_cast<TZuzFunction*>(Type->FunctionClass->CreateComponent(&Chart));
    ASSERT_NE(F, nullptr);
    SCOPED_TRACE(F->ClassName().toStdString());
    if (F->GetEditorClass().isEmpty() || !ZuzGetClass(F->GetEditorClass())) {
      delete F;
      continue;
    }
    auto* Result = new TLineSeries(&Chart);
    Result->SetName(QStringLiteral("Result"));
    Chart.AddSeries(Result);
    Result->SetFunction(F);
    Result->SetDataSource(Prices);
    std::unique_ptr<TChartEditForm> Editor = EditorOpenedOn(Chart, Result);
    TFormZuzSeries* Series = Editor->TheFormSeries;
    ASSERT_NE(Series, nullptr);
    Series->PageSeries->ClickTab(Series->TabDataSource->TabIndex());
    // The sheet lays itself out again on a timer's tick, which builds the
    // function editor anew.
    QTest::qWait(20);
    auto* Functions = dynamic_cast<TZuzFuncEditor*>(Series->DataSourceStyle);
    ASSERT_NE(Functions, nullptr);
    Functions->PageControl1->ClickTab(Functions->TabOptions->TabIndex());
    auto* Page = dynamic_cast<TBaseFunctionEditor*>(Functions->IOptions);
    ASSERT_NE(Page, nullptr);
    ++Pages;
    const QStringList Found = OutOfSightOnEverySheet(Editor.get(), Page);
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_GE(Pages, 19);
}

} // namespace
