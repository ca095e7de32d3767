// The chart editor's pages for the chart's own parts (titles, walls,
// paging, panel, 3D, legend, axis, general) embedded by a program outside
// the chart editor outlive the chart: freed under a page, the chart is let
// go and the user may still open every tab and click every control without
// anything of the freed chart being reached (run under valgrind, a page
// that still reaches the chart fails with a read of freed memory).
#include "EditorTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartPageNavigator.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ExportDialog.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/PrintPreviewDialog.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/View3DEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cctype>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// The pages whose own buttons open a dialog (a colour, a font, the
// filters, a picture file, an item's font, an axis' increment, limit or
// format, a question, the print range), the dialog waiting while program
// code frees what the page edits: the chart, the custom axis or sub-axis
// the axis page shows, the series the legend is of; or the chart and the
// page with it, as the chart editor frees its pages with its chart.
// Whether the dialog is then answered OK or Cancel, nothing freed is read
// or written (run under valgrind) and no other object takes the answer.
namespace {
using TMakeChartPage = std::function<TCustomForm*(TComponent*, TEditorChart*)>;
using TFreeWhileWaiting = std::function<void(TDialogWaitWorld&)>;
struct TChartPageKind {
  const char* Name;
  TMakeChartPage Make;
  // The buttons of these forms are clicked: the page's own (the editors
  // embedded in it are tried on their own), or every button when the
  // page has none of its own, its editors being what it shows.
  QStringList Owners;
  // The page reads the chart from its Tag, given with the page as the
  // chart editor gives it.
  bool Tagged = false;
};
struct TChartPageWait {
  TChartPageKind Page;
  // What is freed, and how.
  const char* Freed;
  TFreeWhileWaiting Free;
  // The dialog's answer: OK, else Cancel.
  bool Ok;
  std::string Row() const { return std::string(Page.Name) + ", " + Freed + " freed, " + (Ok ? "OK" : "Cancel"); }
};

// The pages whose own buttons open a dialog (a colour, a font, the
// filters, a picture file, an item's font, an axis' increment, limit or
// format, a question, the print range), each with what program code frees
// while the dialog waits: the chart, the custom axis or sub-axis the axis
// page shows, the series the legend is of; or the chart and the page with
// it, as the chart editor frees its pages with its chart.
std::vector<TChartPageWait> ChartPageWaits()
{
  const TFreeWhileWaiting ChartFreed = [](TDialogWaitWorld& W) { W.Chart.reset(); };
  const TFreeWhileWaiting ChartAndPageFreed = [](TDialogWaitWorld& W) {
    W.Chart.reset();
    delete W.Page;
    W.Page = nullptr;
  };
  const auto AxisPage = [](TChartAxis* (*Pick)(TEditorChart*)) -> TMakeChartPage {
    return [Pick](TComponent* O, TEditorChart* C) { return new TFormZuzAxis(O, Pick(C)); };
  };
  const TChartPageKind Pages[] = {
      {"panel", [](TComponent* O, TEditorChart* C) { return new TFormZuzPanel(O, C); }, {"TFormZuzPanel"}},
      {"legend", [](TComponent* O, TEditorChart* C) { return new TFormZuzLegend(O, C->Legend()); }, {"TFormZuzLegend"}},
      {"left axis", AxisPage([](TEditorChart* C) { return C->LeftAxis(); }), {"TFormZuzAxis"}},
      {"title", [](TComponent* O, TEditorChart* C) { return new TFormZuzTitle(O, C->Title(), C); }, {}},
      {"left wall", [](TComponent* O, TEditorChart* C) { return new TFormZuzWall(O, C->LeftWall()); }, {}},
      {"general", [](TComponent* O, TEditorChart* C) { return new TFormZuzGeneral(O, C); }, {"TFormZuzGeneral"}},
      {"export",
       [](TComponent* O, TEditorChart*) -> TCustomForm* { return new TZuzExportForm(O); },
       {"TZuzExportForm"},
       true},
      {"print preview",
       [](TComponent* O, TEditorChart*) -> TCustomForm* { return new TChartPreview(O); },
       {"TChartPreview"},
       true},
  };
  std::vector<TChartPageWait> Cases;
  for (const TChartPageKind& P : Pages)
    for (bool WithPage : {false, true})
      for (bool Ok : {true, false})
        Cases.push_back(
            {P, WithPage ? "the chart and the page" : "the chart", WithPage ? ChartAndPageFreed : ChartFreed, Ok});
  Cases.push_back({{"custom axis", AxisPage([](TEditorChart* C) { return TChartAxis::Create(C); }), {"TFormZuzAxis"}},
                   "the axis",
                   [](TDialogWaitWorld& W) { delete W.Chart->Axes().Get(6); },
                   true});
  return Cases;
}
} // namespace

// Each case a test of its own, so that the table runs in shares beside
// the rest. Whether the dialog is answered OK or Cancel, nothing freed is
// read or written (run under valgrind) and no other object takes the
// answer.
class ChartPagesAcrossDialogs : public testing::TestWithParam<std::size_t> {};

TEST_P(ChartPagesAcrossDialogs, WhatADialogEditsFreedWhileItWaitsIsLetGo)
{
  const TChartPageWait C = ChartPageWaits()[GetParam()];
  SCOPED_TRACE(C.Row());
  const QStringList Waited = ExpectDialogsOutliveWhatTheyEdit(
      [&C](TDialogWaitWorld& W, TPanel* Parent) {
        W.Chart = std::make_unique<TEditorChart>();
        W.Free = C.Free;
        W.Page = C.Page.Make(Parent, W.Chart.get());
        W.Page->SetAlign(alClient);
        if (C.Page.Tagged)
          AddFormTo(W.Page, Parent, W.Chart.get());
        else
          AddFormTo(W.Page, Parent);
      },
      C.Ok, {C.Page.Owners});
  EXPECT_FALSE(Waited.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ChartPagesAlone, ChartPagesAcrossDialogs,
                         testing::Range<std::size_t>(0, ChartPageWaits().size()), [](const auto& Info) {
                           std::string Name = ChartPageWaits()[Info.param].Row();
                           for (char& Ch : Name)
                             if (!std::isalnum(static_cast<unsigned char>(Ch)))
                               Ch = '_';
                           return Name;
                         });

// The paging page of Chart, embedded in a page of Host.
static TFormZuzPage* PagingPageOn(TEditorHost& Host, TEditorChart* Chart)
{
  TPanel* Parent = Host.AddClientPage();
  auto* P = new TFormZuzPage(Parent, Chart);
  AddFormTo(P, Parent);
  return P;
}

// The paging page's navigator asks for the range of pages to print: a
// chart freed meanwhile is let go and not printed.
TEST(ChartPagesAlone, AChartFreedWhileItsPrintRangeIsAskedIsNotPrinted)
{
  auto Chart = std::make_unique<TEditorChart>();
  Chart->Pages()->SetPointsPerPage(2);
  ASSERT_GE(Chart->NumPages(), 2);
  TEditorHost Host(560, 420);
  auto* P = PagingPageOn(Host, Chart.get());
  const auto Old = PrintRangeDialogExecute;
  const auto Restore = qScopeGuard([&] { PrintRangeDialogExecute = Old; });
  int Asked = 0;
  PrintRangeDialogExecute = [&](TComponent*, int32_t, int32_t, int32_t&, int32_t&) {
    ++Asked;
    Chart.reset();
    return true;
  };
  P->ChartPageNavigator1->Print();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(P->ChartPageNavigator1->Chart(), nullptr);
  UseEveryControl(P);
  delete P;
}

// The paging page freed by program code (the editor closing), its
// navigator with it, while the navigator asks for the range of pages to
// print: the chart lives on and the freed bar is not read again (run
// under valgrind).
TEST(ChartPagesAlone, ThePagingPageFreedWhileItsPrintRangeIsAskedGoesNoFurther)
{
  auto Chart = std::make_unique<TEditorChart>();
  Chart->Pages()->SetPointsPerPage(2);
  ASSERT_GE(Chart->NumPages(), 2);
  TEditorHost Host(560, 420);
  auto* P = PagingPageOn(Host, Chart.get());
  TChartPageNavigator* Bar = P->ChartPageNavigator1;
  EXPECT_EQ(DialogsShownWhile([&] { Bar->Print(); },
                              [&P] {
                                delete P;
                                P = nullptr;
                              }),
            1);
  EXPECT_EQ(P, nullptr);
}
