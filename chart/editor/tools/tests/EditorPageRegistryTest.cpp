// Every registered tool, animation tool, series and function kind, made on a chart
// with sample data, finds the page its editor name resolves to (letter
// case ignored; none for an empty name), and embedding and freeing that
// page leaves the chart's stream as it was. Kinds whose pages are still to
// be built are listed here; building one removes it from the list.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/View3DEditor.h"
#include "platform/PageControl.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "rtl/StringList.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "chart/tools/ZuzTools.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Page names an element gives but no unit of the library builds: the
// editor shows the element's common settings only.
const QSet<QString>& UnbuiltEditorPages()
{
  static const QSet<QString> Names = {"TRotate3DAnimEditor", "TSeriesAnimToolEditor"};
  return Names;
}

class EditorPageRegistryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    StartChartEditorWithSeriesPages();
    RegisterZuzToolsUnits();
    RegisterZuzToolEditors();
    RegisterZuzAnimationUnits();
  }

  // The page Element names opened and closed on Chart as the editor does.
  void OpenAndClose(TEditorChart& Chart, TComponent* Element, const String& Name, const char* Kind)
  {
    SCOPED_TRACE(
        (QString::fromLatin1(Kind) + QStringLiteral(" ") + Element->ClassName() + QStringLiteral(" -> ") + Name)
            .toStdString());
    const TClassInfo* C = ZuzGetClass(Name);
    if (Name.isEmpty()) {
      EXPECT_EQ(nullptr, C);
      return;
    }
    // A different letter case finds the same page.
    EXPECT_EQ(C, ZuzGetClass(Name.toLower()));
    if (UnbuiltEditorPages().contains(Name)) {
      EXPECT_EQ(nullptr, C) << "built: take it off the unbuilt list";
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
    // The equi-volume page shows the series' volume pointer on a tab of its
    // own, which makes it: made, it draws, and a chart file keeps it.
    // Every other page leaves the chart as it found it.
    const String Changed = ChangedLines(StreamText(Before), StreamText(Chart.Stream()));
    if (Element->ClassName() == QStringLiteral("TEquiVolumeSeries")) {
      for (const String& Line : Changed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(Line.contains(QStringLiteral("VolumePointer"))) << Line.toStdString();
    } else {
      EXPECT_EQ(String(), Changed);
    }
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

TEST_F(EditorPageRegistryTest, EveryAnimationKindOpensItsPage)
{
  const TStringList* Names = ZuzAnimationClasses();
  ASSERT_NE(nullptr, Names);
  int32_t Opened = 0;
  for (int32_t I = 0; I < Names->Count(); ++I) {
    const TClassInfo* K = ZuzGetClass(Names->Strings(I));
    ASSERT_NE(nullptr, K) << Names->Strings(I).toStdString();
    if (!K->CanCreate())
      continue;
    TEditorChart Chart;
    // Held by an animation tool of the chart, so that its settings are in
    // the chart's stream.
    auto* Tool = new TZuzAnimationTool(&Chart);
    Tool->SetParentChart(&Chart);
    auto* A = dynamic_cast<TZuzAnimation*>(K->CreateComponent(&Chart));
    ASSERT_NE(nullptr, A) << Names->Strings(I).toStdString();
    Tool->GetAnimations().Add(A);
    if (auto* CA = dynamic_cast<TCustomAnimationChart*>(A)) {
      CA->SetChart(&Chart);
      CA->SetSeries(Chart.Line);
    }
    if (UnbuiltEditorPages().contains(A->EditorClass())) {
      EXPECT_EQ(nullptr, ZuzGetClass(A->EditorClass()));
      continue;
    }
    OpenAndClose(Chart, A, A->EditorClass(), "animation");
    ++Opened;
  }
  EXPECT_GT(Opened, 0);
}

TEST_F(EditorPageRegistryTest, AGDIPlusCanvasOpensItsPageFromThe3DPage)
{
  TEditorChart Chart;
  auto Made = std::make_unique<TGDIPlusCanvas>();
  TGDIPlusCanvas* Canvas = Made.get();
  Chart.SetInternalCanvas(std::move(Made));
  const TClassInfo* C = ZuzGetClass(Canvas->EditorClass().toUpper());
  ASSERT_NE(nullptr, C);
  const QByteArray Before = Chart.Stream();
  TEditorHost Host(480, 360);
  TPanel* Parent = Host.AddClientPage();
  auto* Page3D = new TFormZuz3D(Parent);
  AddFormTo(Page3D, Parent, &Chart);
  Page3D->PageControl1->ClickTab(Page3D->TabRender->TabIndex());
  int32_t Pages = 0;
  for (int32_t I = 0; I < Page3D->PanelRender->ControlCount(); ++I) {
    auto* F = dynamic_cast<TForm*>(Page3D->PanelRender->Controls(I));
    if (F && F->ClassName() == C->ClassName()) {
      ++Pages;
      EXPECT_EQ(reinterpret_cast<intptr_t>(static_cast<TObject*>(Canvas)), F->Tag());
    }
  }
  EXPECT_EQ(1, Pages);
  delete Page3D;
  EXPECT_EQ(Before, Chart.Stream());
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
    // A source of the kind the function computes from (a price series for
    // the financial ones), the line otherwise.
    TChartSeries* Source = Chart.Line;
    if (const TClassInfo* G = F->GallerySource(); G && G->CanCreate()) {
      Source = dynamic_cast<TChartSeries*>(G->CreateComponent(&Chart));
      ASSERT_NE(nullptr, Source);
      Source->SetParentChart(&Chart);
      Source->FillSampleValues(8);
    }
    S->SetDataSource(Source);
    OpenAndClose(Chart, F, F->GetEditorClass(), "function");
    ++Functions;
  }
  EXPECT_GT(Functions, 0);
}

} // namespace
