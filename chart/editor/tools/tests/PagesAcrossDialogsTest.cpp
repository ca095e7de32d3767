// Every tool and animation page, shown by itself on a fresh object of its
// kind: each button the user reaches on it (colour, pen, gradient and
// brush buttons, "..." and "Edit..." buttons, the list buttons of the
// sub-chart page) is clicked, and while the dialog it opens waits the
// program frees the object the page edits, or its whole chart; the dialog
// then answers as a user accepting it. The page must write nothing into
// what was freed (run under valgrind: a page that does reads or writes
// freed memory here), must not name it as what it edits, and must take
// the user's further steps and another showing.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/tools/ClusteringFramePages.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/tools/MagnifyToolEditor.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "chart/editor/tools/SeriesToolPages.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SelectorTool.h"

#include "chart/canvasctl/EditColor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/form/ChartEditor.h"
#include "chart/editor/ToolsEditor.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// What program code frees while a dialog of the page waits: the object the
// page edits, that object with its page (as the tools editor frees the
// page of a tool that goes), or the whole chart.
enum class TGoesWhileAsked { TheObject, TheObjectAndItsPage, TheChart };

void ClickReachedButton(TControl* C)
{
  if (auto* B = dynamic_cast<TButton*>(C))
    B->Click();
  else if (auto* S = dynamic_cast<TSpeedButton*>(C))
    S->Click();
}

// Each button of each page class of Kinds a user reaches clicked on a
// fresh page, freeing what Goes names while the dialog it opens waits.
// The chart editor embedded for a small chart, the axis page the legend
// palette embeds and the editors of the parts every page shows (pen,
// brush, gradient, filters, font, shadow, picture) have dialogs of their
// own, gone over by the chart editor's and the series pages' tests, with
// what they edit and themselves freed. The number of clicks whose dialog
// waited.
int32_t FreeWhileTheDialogsWait(const std::vector<TKind>& Kinds, TGoesWhileAsked Goes)
{
  int32_t Waited = 0;
  std::set<const TClassInfo*> Seen;
  TDialogWaitButtons Which;
  Which.Skip = [](TControl* C) { return dynamic_cast<TChartEditorPanel*>(C) != nullptr || InASharedPartEditor(C); };
  Which.AlsoAfterUse = false;
  for (const TKind& Kind : Kinds) {
    SCOPED_TRACE(Kind.Name.toStdString());
    const TClassInfo* PageClass = nullptr;
    {
      auto Chart = std::make_unique<TEditorChart>();
      TObject* Edited = Kind.Make(Chart.get());
      PageClass = Edited ? ZuzGetClass(EditorClassOf(Edited)) : nullptr;
    }
    if (!PageClass || !Seen.insert(PageClass).second)
      continue;
    SCOPED_TRACE(PageClass->ClassName().toStdString());
    Waited += ExpectDialogsOutliveWhatTheyEdit(
                  [&Kind, PageClass, Goes](TDialogWaitWorld& W, TPanel* Parent) {
                    W.Chart = std::make_unique<TEditorChart>();
                    TObject* Edited = Kind.Make(W.Chart.get());
                    W.Page = dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent));
                    if (!W.Page)
                      return;
                    AddFormTo(W.Page, Parent, Edited);
                    if (Goes == TGoesWhileAsked::TheObject)
                      W.Free = [Edited](TDialogWaitWorld&) { delete Edited; };
                    else if (Goes == TGoesWhileAsked::TheObjectAndItsPage)
                      W.Free = [Edited](TDialogWaitWorld& World) {
                        delete Edited;
                        delete World.Page;
                        World.Page = nullptr;
                      };
                    else
                      W.Free = [](TDialogWaitWorld& World) { World.Chart.reset(); };
                    // A tool's dialogs may answer into its series or axes.
                    W.OnlyWhatIsFreed = false;
                    W.Check = [Edited](TDialogWaitWorld& World) {
                      EXPECT_NE(reinterpret_cast<intptr_t>(Edited), World.Page->Tag());
                    };
                  },
                  true, Which)
                  .size();
  }
  return Waited;
}

// The "..." buttons that choose a mouse cursor in a dialog, and the
// buttons that load a picture file: the tool (or, on the drag-point page,
// the tool's series) freed by program code while the dialog waits takes
// no cursor and no picture, and the page no longer edits it (run under
// valgrind: a page that still writes what was chosen writes freed memory
// here). These buttons are enabled only with a series of a kind the tool
// needs or a style the table does not set: each is clicked here.
TEST(ToolPagesChoosingInADialog, WhatThePageEditsFreedWhileTheDialogWaits)
{
  struct TCase {
    const char* Name;
    std::function<TObject*(TEditorChart*)> Make; // what the page edits
    std::function<TCustomForm*(TComponent*)> NewPage;
    std::function<TControl*(TCustomForm*)> Button;
    bool SeriesGoes; // else the tool goes
  };
  const auto Tool = [](auto* T, TEditorChart* C) -> TObject* {
    T->SetParentChart(C);
    return T;
  };
  const TCase Cases[] = {
      {"rotate", [&](TEditorChart* C) { return Tool(new TRotateTool(C), C); },
       [](TComponent* O) { return new TRotateToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TRotateToolEditor*>(P)->SpeedButton1; }, false},
      {"selector", [&](TEditorChart* C) { return Tool(new TSelectorTool(C), C); },
       [](TComponent* O) { return new TSelectorToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TSelectorToolEditor*>(P)->SpeedButton1; }, false},
      {"loupe", [&](TEditorChart* C) { return Tool(new TMagnifyTool(C), C); },
       [](TComponent* O) { return new TMagnifyToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TMagnifyToolEditor*>(P)->SpeedButton2; }, false},
      {"colour band", [&](TEditorChart* C) { return Tool(new TColorBandTool(C), C); },
       [](TComponent* O) { return new TColorBandToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TColorBandToolEditor*>(P)->SpeedButton1; }, false},
      {"gantt, drag cursor", [&](TEditorChart* C) { return Tool(new TGanttTool(C), C); },
       [](TComponent* O) { return new TGanttToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TGanttToolEditor*>(P)->SpeedButton1; }, false},
      {"gantt, resize cursor", [&](TEditorChart* C) { return Tool(new TGanttTool(C), C); },
       [](TComponent* O) { return new TGanttToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TGanttToolEditor*>(P)->SpeedButton2; }, false},
      {"drag point, the tool goes",
       [&](TEditorChart* C) {
         auto* T = new TDragPointTool(C);
         T->SetSeries(C->Line);
         return Tool(T, C);
       },
       [](TComponent* O) { return new TDragPointToolEdit(O); },
       [](TCustomForm* P) { return static_cast<TDragPointToolEdit*>(P)->SpeedButton1; }, false},
      {"drag point, its series goes",
       [&](TEditorChart* C) {
         auto* T = new TDragPointTool(C);
         T->SetSeries(C->Line);
         return Tool(T, C);
       },
       [](TComponent* O) { return new TDragPointToolEdit(O); },
       [](TCustomForm* P) { return static_cast<TDragPointToolEdit*>(P)->SpeedButton1; }, true},
      // Picture files, chosen while the tool goes.
      {"frame, browse",
       [&](TEditorChart* C) {
         auto* T = new TFrameTool(C);
         T->SetStyle(0);
         return Tool(T, C);
       },
       [](TComponent* O) { return new TFrameToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TFrameToolEditor*>(P)->BBrowse; }, false},
      {"image, browse", [&](TEditorChart* C) { return Tool(new TChartImageTool(C), C); },
       [](TComponent* O) { return new TChartImageToolEditor(O); },
       [](TCustomForm* P) { return static_cast<TChartImageToolEditor*>(P)->Button1; }, false},
      // The text shape's own page, inside the annotation page: it goes
      // with the tool even when the annotation page stays.
      {"annotation, text cursor", [&](TEditorChart* C) { return Tool(new TAnnotationTool(C), C); },
       [](TComponent* O) { return new TAnnotationToolEdit(O); },
       [](TCustomForm* P) -> TControl* {
         auto* A = static_cast<TAnnotationToolEdit*>(P);
         A->PageControl1Change();
         return A->IShapeEditor ? A->IShapeEditor->SpeedButton1 : nullptr;
       },
       false},
  };
  RegisterEveryPageKind();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Chart = std::make_unique<TEditorChart>();
    TObject* Edited = Case.Make(Chart.get());
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    TCustomForm* Page = Case.NewPage(Parent);
    AddFormTo(Page, Parent, Edited);
    TControl* Button = Case.Button(Page);
    ASSERT_NE(nullptr, Button);
    int32_t Asked = 0;
    {
      TEveryDialogWaits Dialogs(
          [&] {
            if (Case.SeriesGoes) {
              delete Chart->Line;
              Chart->Line = nullptr;
            } else {
              delete Edited;
            }
          },
          true);
      ClickReachedButton(Button);
      QApplication::processEvents();
      Asked = Dialogs.Shown();
    }
    EXPECT_EQ(1, Asked) << "the dialog was shown";
    if (!Case.SeriesGoes) {
      EXPECT_NE(reinterpret_cast<intptr_t>(Edited), Page->Tag());
    }
    UseEveryControl(Page);
    delete Page;
  }
}

// A host that keeps one page for the tools of a kind points it at another
// tool while the cursor chooser waits: the cursor chosen was for the tool
// asked about, and the tool shown by then keeps its own.
TEST(ToolPagesChoosingInADialog, ThePageShownForAnotherToolWhileTheChooserWaits)
{
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart*)> Make;
    std::function<TCustomForm*(TComponent*)> NewPage;
    std::function<TControl*(TCustomForm*)> Button;
    TCursor (*Cursor)(TZuzCustomTool*);
    void (*SetCursor)(TZuzCustomTool*, TCursor);
  };
  const TCase Cases[] = {
      {"rotate", [](TEditorChart* C) -> TZuzCustomTool* { return new TRotateTool(C); },
       [](TComponent* O) -> TCustomForm* { return new TRotateToolEditor(O); },
       [](TCustomForm* P) -> TControl* { return static_cast<TRotateToolEditor*>(P)->SpeedButton1; },
       [](TZuzCustomTool* T) { return static_cast<TRotateTool*>(T)->Cursor(); },
       [](TZuzCustomTool* T, TCursor C) { static_cast<TRotateTool*>(T)->SetCursor(C); }},
      {"selector", [](TEditorChart* C) -> TZuzCustomTool* { return new TSelectorTool(C); },
       [](TComponent* O) -> TCustomForm* { return new TSelectorToolEditor(O); },
       [](TCustomForm* P) -> TControl* { return static_cast<TSelectorToolEditor*>(P)->SpeedButton1; },
       [](TZuzCustomTool* T) { return static_cast<TSelectorTool*>(T)->Cursor(); },
       [](TZuzCustomTool* T, TCursor C) { static_cast<TSelectorTool*>(T)->SetCursor(C); }},
  };
  RegisterEveryPageKind();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Chart = std::make_unique<TEditorChart>();
    TZuzCustomTool* Asked = Case.Make(Chart.get());
    TZuzCustomTool* Other = Case.Make(Chart.get());
    Asked->SetParentChart(Chart.get());
    Other->SetParentChart(Chart.get());
    Case.SetCursor(Asked, crCross);
    Case.SetCursor(Other, crHourGlass);
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    TCustomForm* Page = Case.NewPage(Parent);
    AddFormTo(Page, Parent, Asked);
    int32_t Shown = 0;
    {
      TEveryDialogWaits Dialogs([&] { ShowPageAgainFor(Page, Other); }, true);
      ClickReachedButton(Case.Button(Page));
      QApplication::processEvents();
      Shown = Dialogs.Shown();
    }
    EXPECT_EQ(1, Shown) << "the chooser was shown";
    EXPECT_EQ(crHourGlass, Case.Cursor(Other));
    EXPECT_EQ(crCross, Case.Cursor(Asked));
    delete Page;
  }
}

// Inside the tools editor a page goes with its tool: the tools editor frees
// the page of a tool freed by program code. The tool freed while the
// page's cursor chooser or picture file dialog waits takes the page
// along, and the page's
// handler, back from the wait, reads and writes nothing of the freed page
// (run under valgrind: a handler that asks the page for its tool reads
// freed memory here). The tools editor goes on without the tool.
TEST(ToolPagesChoosingInADialog, ThePageTheToolsEditorFreesWithItsTool)
{
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart*)> Make;
    std::function<TControl*(TForm*)> Button;
  };
  const TCase Cases[] = {
      {"rotate", [](TEditorChart* C) -> TZuzCustomTool* { return new TRotateTool(C); },
       [](TForm* P) -> TControl* { return dynamic_cast<TRotateToolEditor&>(*P).SpeedButton1; }},
      {"selector", [](TEditorChart* C) -> TZuzCustomTool* { return new TSelectorTool(C); },
       [](TForm* P) -> TControl* { return dynamic_cast<TSelectorToolEditor&>(*P).SpeedButton1; }},
      {"colour band", [](TEditorChart* C) -> TZuzCustomTool* { return new TColorBandTool(C); },
       [](TForm* P) -> TControl* { return dynamic_cast<TColorBandToolEditor&>(*P).SpeedButton1; }},
      {"gantt, drag cursor", [](TEditorChart* C) -> TZuzCustomTool* { return new TGanttTool(C); },
       [](TForm* P) -> TControl* { return dynamic_cast<TGanttToolEditor&>(*P).SpeedButton1; }},
      {"gantt, resize cursor", [](TEditorChart* C) -> TZuzCustomTool* { return new TGanttTool(C); },
       [](TForm* P) -> TControl* { return dynamic_cast<TGanttToolEditor&>(*P).SpeedButton2; }},
      {"drag point",
       [](TEditorChart* C) -> TZuzCustomTool* {
         auto* T = new TDragPointTool(C);
         T->SetSeries(C->Line);
         return T;
       },
       [](TForm* P) -> TControl* { return dynamic_cast<TDragPointToolEdit&>(*P).SpeedButton1; }},
      {"image, browse", [](TEditorChart* C) -> TZuzCustomTool* { return new TChartImageTool(C); },
       [](TForm* P) -> TControl* { return dynamic_cast<TChartImageToolEditor&>(*P).Button1; }},
      // "Browse" is offered for a frame drawn from a picture only.
      {"frame, browse",
       [](TEditorChart* C) -> TZuzCustomTool* {
         auto* T = new TFrameTool(C);
         T->SetStyle(0);
         return T;
       },
       [](TForm* P) -> TControl* { return dynamic_cast<TFrameToolEditor&>(*P).BBrowse; }},
      // The text shape's page inside the annotation page is built once the
      // annotation page has shown its shape tab.
      {"annotation, text cursor", [](TEditorChart* C) -> TZuzCustomTool* { return new TAnnotationTool(C); },
       [](TForm* P) -> TControl* {
         auto& A = dynamic_cast<TAnnotationToolEdit&>(*P);
         A.PageControl1Change();
         return A.IShapeEditor ? A.IShapeEditor->SpeedButton1 : nullptr;
       }},
  };
  RegisterEveryPageKind();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Chart = std::make_unique<TEditorChart>();
    TZuzCustomTool* Tool = Case.Make(Chart.get());
    Tool->SetParentChart(Chart.get());
    TEditorHost Host(560, 440);
    TPanel* Parent = Host.AddClientPage();
    auto* Tools = new TFormZuzTools(Parent);
    Tools->SetAlign(alClient);
    AddFormTo(Tools, Parent, &Chart->Tools());
    Tools->LBTools->SetItemIndex(Tools->LBTools->Items()->IndexOfObject(Tool));
    Tools->LBToolsClick();
    ASSERT_NE(Tools->IEditor, nullptr);
    const int32_t Listed = Tools->LBTools->Count();
    TControl* Button = Case.Button(Tools->IEditor);
    ASSERT_NE(Button, nullptr);
    int32_t Asked = 0;
    {
      TEveryDialogWaits Dialogs([&] { delete Tool; }, true);
      ClickReachedButton(Button);
      QApplication::processEvents();
      Asked = Dialogs.Shown();
    }
    EXPECT_EQ(1, Asked) << "the dialog was shown";
    EXPECT_EQ(Tools->IEditor, nullptr);
    EXPECT_EQ(Tools->LBTools->Count(), Listed - 1);
  }
}

// The animation pages open no dialog: the tool pages only.
class PagesAcrossDialogs : public testing::TestWithParam<TGoesWhileAsked> {};

TEST_P(PagesAcrossDialogs, WhatThePageEditsFreedWhileADialogWaits)
{
  EXPECT_GT(FreeWhileTheDialogsWait(ToolKinds(), GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, PagesAcrossDialogs,
                         testing::Values(TGoesWhileAsked::TheObject, TGoesWhileAsked::TheObjectAndItsPage,
                                         TGoesWhileAsked::TheChart),
                         [](const auto& Info) {
                           switch (Info.param) {
                           case TGoesWhileAsked::TheObject:
                             return std::string("TheToolFreed");
                           case TGoesWhileAsked::TheObjectAndItsPage:
                             return std::string("TheToolFreedWithItsPage");
                           default:
                             return std::string("TheChartFreed");
                           }
                         });

} // namespace
