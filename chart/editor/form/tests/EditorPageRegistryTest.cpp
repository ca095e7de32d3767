// Every registered tool, animation tool, series and function kind, made on a chart
// with sample data, finds the page its editor name resolves to (letter
// case ignored; none for an empty name), and embedding and freeing that
// page leaves the chart's stream as it was. Kinds whose pages are still to
// be built are listed here; building one removes it from the list.
#include "chart/canvas/ZuzFilter.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/io/AnimationTools.h"
#include "chart/series/LineSeries.h"
#include "chart/series/editors/SeriesEditorsInit.h"
#include "chart/tools/ZuzTools.h"
#include "chart/tools/editors/ToolEditorsInit.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Page names later work builds; an element naming one gets no page yet.
const QSet<QString>& PendingEditorPages()
{
  static const QSet<QString> Names = {
      "TADXFuncEditor", "TAlligatorFuncEditor", "TArrowToolEditor", "TAxisArrowToolEditor", "TAxisBreaksEditor",
      "TAxisScrollBarEditor", "TAxisScrollEditor", "TBollingerFuncEditor", "TCCIFuncEditor", "TCLVFuncEditor",
      "TChartImageToolEditor", "TClusteringToolEditor", "TColorGridEditor",
      "TComboToolEditor", "TCompressFuncEditor", "TCursorToolEditor", "TCurveFittingEditor", "TDataTableEditor",
      "TDownSamplingEditor", "TDragMarksToolEditor", "TDragPointToolEdit", "TDrawLineEdit",
      "TExpAveFuncEditor", "TExtraLegendEditor", "TFibonacciEditor", "TFrameToolEditor", "TGanttToolEditor",
      "TGridBandToolEdit", "TLegendPaletteEditor", "TMACDFuncEditor", "TMagnifyToolEditor",
      "TMarksTipToolEdit", "TMoneyFlowFuncEditor", "TMovAveFuncEditor", "TNearestToolEdit", "TOBVFuncEditor",
      "TPVOFuncEditor", "TPieToolEditor", "TPolarContourSeriesEditor", "TPolarGridEditor",
      "TPolarSeriesEditor", "TRMSFuncEditor", "TRVIFuncEditor", "TRoseSeriesEditor", "TRotateToolEditor",
      "TSARFuncEditor", "TScrollBarEditor", "TScrollPagerEditor", "TSelectorToolEditor", "TSeriesAnimToolEditor",
      "TSeriesBandToolEdit", "TSeriesRegionEditor", "TSeriesStatsEditor", "TSmithSeriesEdit", "TSubChartEditor",
      "TSubsetFuncEditor", "TTowerSeriesEditor",
      "TTransposeSeriesToolEdit", "TWindRoseEditor",
  };
  return Names;
}

class EditorPageRegistryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    InitializeChartCore();
    InitializeChartEditor();
    RegisterZuzSeriesEditors();
    RegisterZuzToolsUnits();
    RegisterZuzToolEditors();
    RegisterZuzAnimationUnits();
  }

  // The page Element names opened and closed on Chart as the editor does.
  void OpenAndClose(TEditorChart& Chart, TComponent* Element, const String& Name, const char* Kind)
  {
    SCOPED_TRACE((QString::fromLatin1(Kind) + QStringLiteral(" ") + Element->ClassName() + QStringLiteral(" -> ") + Name)
                     .toStdString());
    const TClassInfo* C = ZuzGetClass(Name);
    if (Name.isEmpty()) {
      EXPECT_EQ(nullptr, C);
      return;
    }
    // A different letter case finds the same page.
    EXPECT_EQ(C, ZuzGetClass(Name.toLower()));
    if (PendingEditorPages().contains(Name)) {
      EXPECT_EQ(nullptr, C) << "built: remove it from the pending list";
      return;
    }
    ASSERT_NE(nullptr, C) << "no page registered";
    const QByteArray Before = Chart.Stream();
    TEditorHost Host(480, 360);
    auto* Page = dynamic_cast<TForm*>(C->CreateComponent(Host.Form()));
    ASSERT_NE(nullptr, Page);
    Page->SetAlign(alClient);
    AddFormTo(Page, Host.AddClientPage(), static_cast<TObject*>(Element));
    for (int I = 0; I < 5; ++I)
      QCoreApplication::processEvents();
    delete Page;
    EXPECT_EQ(Before, Chart.Stream());
  }
};

TEST_F(EditorPageRegistryTest, EveryToolKindOpensItsPage)
{
  for (TZuzToolTypes* List : {&ZuzToolTypes(), &ZuzAnimationTypes()}) {
    for (int32_t I = 0; I < List->Count(); ++I) {
      TEditorChart Chart;
      TComponent* Made = List->Items(I)->CreateComponent(&Chart);
      auto* Tool = dynamic_cast<TZuzCustomTool*>(Made);
      ASSERT_NE(nullptr, Tool);
      Tool->SetParentChart(&Chart);
      if (auto* S = dynamic_cast<TZuzCustomToolSeries*>(Tool))
        S->SetSeries(Chart.Line);
      OpenAndClose(Chart, Tool, Tool->GetEditorClass(), "tool");
    }
  }
}

TEST_F(EditorPageRegistryTest, EverySeriesKindOpensItsPage)
{
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->FunctionClass || !T->SeriesClass || !T->SeriesClass->CanCreate())
      continue;
    TEditorChart Chart;
    auto* S = dynamic_cast<TChartSeries*>(T->SeriesClass->CreateComponent(&Chart));
    ASSERT_NE(nullptr, S);
    S->SetParentChart(&Chart);
    S->FillSampleValues(8);
    OpenAndClose(Chart, S, S->GetEditorClass(), "series");
  }
}

TEST_F(EditorPageRegistryTest, EveryFunctionKindOpensItsPage)
{
  int32_t Functions = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (!T->FunctionClass || !T->FunctionClass->CanCreate())
      continue;
    TEditorChart Chart;
    // The gallery's series kind for the function, a line when it names none.
    auto* S = T->SeriesClass && T->SeriesClass->CanCreate()
                  ? dynamic_cast<TChartSeries*>(T->SeriesClass->CreateComponent(&Chart))
                  : new TLineSeries(&Chart);
    ASSERT_NE(nullptr, S);
    S->SetParentChart(&Chart);
    auto* F = dynamic_cast<TZuzFunction*>(T->FunctionClass->CreateComponent(&Chart));
    ASSERT_NE(nullptr, F);
    S->SetFunction(F);
    S->SetDataSource(Chart.Line);
    OpenAndClose(Chart, F, F->GetEditorClass(), "function");
    ++Functions;
  }
  EXPECT_GT(Functions, 0);
}

} // namespace
