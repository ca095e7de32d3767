// The chart editor's pages for the chart's own parts (titles, walls,
// paging, panel, 3D, legend, axis, general) embedded by a program outside
// the chart editor outlive the chart: freed under a page, the chart is let
// go and the user may still open every tab and click every control without
// anything of the freed chart being reached (run under valgrind, a page
// that still reaches the chart fails with a read of freed memory).
#include "EditorTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartPageNavigator.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/View3DEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(ChartPagesAlone, AFreedChartIsLetGoWhileThePageIsUsed)
{
  struct TCase {
    const char* Name;
    // The page for Chart (with what it edits in its Tag where it reads it
    // from there).
    std::function<TCustomForm*(TComponent*, TEditorChart*)> Make;
    // The page no longer names the chart or a part of it.
    std::function<bool(TCustomForm*)> LetGo;
  };
  const TCase Cases[] = {
      {"title", [](TComponent* O, TEditorChart* C) { return new TFormZuzTitle(O, C->Title(), C); },
       [](TCustomForm* P) {
         auto* T = static_cast<TFormZuzTitle*>(P);
         return !T->TheChart && !T->TheTitle;
       }},
      {"wall", [](TComponent* O, TEditorChart* C) { return new TFormZuzWall(O, C->LeftWall()); },
       [](TCustomForm* P) { return !static_cast<TFormZuzWall*>(P)->TheWall; }},
      {"paging", [](TComponent* O, TEditorChart* C) { return new TFormZuzPage(O, C); },
       [](TCustomForm* P) { return !static_cast<TFormZuzPage*>(P)->ChartPageNavigator1->Chart(); }},
      {"panel", [](TComponent* O, TEditorChart* C) { return new TFormZuzPanel(O, C); },
       [](TCustomForm* P) { return !static_cast<TFormZuzPanel*>(P)->ThePanel; }},
      {"3D",
       [](TComponent* O, TEditorChart* C) {
         auto* P = new TFormZuz3D(O);
         P->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(C)));
         return P;
       },
       [](TCustomForm* P) { return !static_cast<TFormZuz3D*>(P)->ThePanel && P->Tag() == 0; }},
      {"legend", [](TComponent* O, TEditorChart* C) { return new TFormZuzLegend(O, C->Legend()); },
       [](TCustomForm* P) { return !static_cast<TFormZuzLegend*>(P)->Legend(); }},
      {"axis", [](TComponent* O, TEditorChart* C) { return new TFormZuzAxis(O, C->LeftAxis()); },
       [](TCustomForm* P) { return !static_cast<TFormZuzAxis*>(P)->TheAxis; }},
      {"general", [](TComponent* O, TEditorChart* C) { return new TFormZuzGeneral(O, C); },
       [](TCustomForm* P) { return !static_cast<TFormZuzGeneral*>(P)->TheChart; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Chart = std::make_unique<TEditorChart>();
    TEditorHost Host(560, 420);
    TPanel* Parent = Host.AddClientPage();
    TCustomForm* P = C.Make(Parent, Chart.get());
    P->SetAlign(alClient);
    AddFormTo(P, Parent);
    UseEveryControl(P);

    Chart.reset();
    EXPECT_TRUE(C.LetGo(P));
    UseEveryControl(P);
    P->Hide();
    P->Show();
    UseEveryControl(P);
    delete P;
  }
}
