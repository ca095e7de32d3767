// Tool pages on a real display, driven through the X server: what a user
// clicks and types reaches the tool through the page's own controls.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/form/ChartEditor.h"
#include "chart/editor/tools/AnnotationDerivedPages.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/tools/AxisScrollBarPage.h"
#include "chart/editor/tools/AxisToolPages.h"
#include "chart/editor/tools/ClusteringFramePages.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/tools/MagnifyToolEditor.h"
#include "chart/editor/tools/tests/ClusteringSample.h"
#include "chart/editor/tools/BandRegionPages.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "chart/editor/tools/StatsFibonacciPages.h"
#include "chart/editor/tools/SeriesToolPages.h"
#include "chart/editor/tools/SubChartPages.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/ZuzScrollBar.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/series/GanttSeries.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ZuzCombo.h"
#include "platform/ListBox.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/canvas/ZuzFilter.h"
#include "platform/ScrollBar.h"
#include "platform/Buttons.h"
#include "platform/Memo.h"
#include "platform/Timer.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

#include <QRadioButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The page of Edited (a tool, or another element with a page) embedded in
// Host, shown, at a place on the screen.
template <class F>
F* OpenUnderX(TEditorHost& Host, TObject* Edited)
{
  RegisterZuzToolEditors();
  Host.Form()->SetBounds(80, 80, 420, 320);
  auto* Page = new F(Host.Form());
  Page->SetAlign(alClient);
  AddFormTo(Page, Host.AddClientPage(), Edited);
  Page->Show();
  return Page;
}

// The page F of a new tool T of C on Axis, readied by Prepare before the
// page opens.
template <class F, class T>
F* OpenAxisToolUnderX(TEditorHost& Host, TEditorChart& C, TChartAxis* Axis,
                      const std::function<void(T*)>& Prepare = nullptr)
{
  auto* Tool = new T(&C);
  Tool->SetParentChart(&C);
  Tool->SetAxis(Axis);
  if (Prepare)
    Prepare(Tool);
  return OpenUnderX<F>(Host, Tool);
}

QPoint PagePoint(const TControl* C, int32_t X, int32_t Y) { return ToQPoint(C->ClientToScreen(TPoint{X, Y})); }

// A check box is clicked on its box, which sits at its left.
QPoint BoxOf(const TControl* C) { return PagePoint(C, 7, C->ClientHeight() / 2); }

bool Framed(const TEditorHost& Host) { return XFramed(Host.Form()->WidgetOrNull()); }

} // namespace

// On the "Snap" tab the user ticks "Snap": the tool snaps and the snap
// style can be chosen; unticked, it cannot.
TEST(ToolPagesUnderX, TickingSnapOpensTheSnapStyle)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TCursorTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(C.Line);
  ASSERT_FALSE(T->Snap());
  TEditorHost Host;
  auto* P = OpenUnderX<TCursorToolEditor>(Host, T);
  P->PageControl1->SetActivePage(P->TabSnap);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(P->CBSnap->Enabled());
      EXPECT_FALSE(P->CBSnapStyle->Enabled());
    });
    User.Click(User.OnMain([&] { return BoxOf(P->CBSnap); }));
    if (!User.WaitFor([&] { return T->Snap(); }, "snapping on"))
      return;
    User.OnMain([&] { EXPECT_TRUE(P->CBSnapStyle->Enabled()); });
    User.Click(User.OnMain([&] { return BoxOf(P->CBSnap); }));
    if (!User.WaitFor([&] { return !T->Snap(); }, "snapping off"))
      return;
    User.OnMain([&] { EXPECT_FALSE(P->CBSnapStyle->Enabled()); });
  });
}

// The user opens the band's "Start" and "End" tabs in turn: each shows its
// edge line's page on that line's "Border" sheet; a click on the edge's
// drag box lets that line be dragged and switches it on, which its
// "Active" box shows; a click on "Active" switches it off again.
TEST(ToolPagesUnderX, TheBandsEdgeTabsOpenOnTheirLinesBorderAndDragSwitchesTheLineOn)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  TEditorHost Host;
  auto* P = OpenAxisToolUnderX<TColorBandToolEditor, TColorBandTool>(Host, C, C.BottomAxis(), [](TColorBandTool* B) {
    B->SetResizeStart(false);
    B->SetResizeEnd(false);
    B->StartLine()->SetActive(false);
    B->EndLine()->SetActive(false);
  });
  auto* Band = static_cast<TColorBandTool*>(P->ColorBandTool);
  struct TEdge {
    const char* Tab;
    TColorLineTool* Line;
    TColorLineToolEditor* TColorBandToolEditor::*Page;
    TCheckBox* Drag;
    TCheckBox* Active;
  };
  const TEdge Edges[] = {
      {"Start", Band->StartLine(), &TColorBandToolEditor::IStart, P->CBStart, P->CBStartActive},
      {"End", Band->EndLine(), &TColorBandToolEditor::IEnd, P->CBEnd, P->CBEndActive},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    for (const TEdge& E : Edges) {
      SCOPED_TRACE(E.Tab);
      User.Click(User.OnMain([&] { return TabPoint(P->PageControl1, QString::fromLatin1(E.Tab)); }));
      const auto OnBorder = [&] {
        TColorLineToolEditor* Edge = P->*E.Page;
        return Edge && Edge->Showing() && Edge->PageControl1->ActivePage() == Edge->TabBorder &&
               Edge->TabBorder->ControlCount() == 1 && Edge->TabBorder->Controls(0)->Showing();
      };
      if (!User.WaitFor(OnBorder, "the edge line's page on its Border sheet"))
        return;
      User.OnMain([&] {
        TColorLineToolEditor* Edge = P->*E.Page;
        EXPECT_EQ(E.Line, Edge->ColorLineTool);
        EXPECT_FALSE(Edge->PanelTop->Visible());
        EXPECT_FALSE(E.Active->Checked());
      });
      User.Click(User.OnMain([&] { return BoxOf(E.Drag); }));
      if (!User.WaitFor([&] { return E.Line->AllowDrag(); }, "the edge line draggable"))
        return;
      User.OnMain([&] {
        EXPECT_TRUE(E.Line->Active());
        EXPECT_TRUE(E.Active->Checked());
      });
      User.Click(User.OnMain([&] { return BoxOf(E.Active); }));
      if (!User.WaitFor([&] { return !E.Line->Active(); }, "the edge line switched off"))
        return;
      User.OnMain([&] { EXPECT_TRUE(E.Line->AllowDrag()); });
    }
  });
}

// A click on another break's box ticks that break off, not the break
// selected before the click.
TEST(ToolPagesUnderX, ABreaksBoxClickedActsOnItsOwnBreak)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TAxisBreaksTool(&C);
  T->SetParentChart(&C);
  T->SetAxis(C.BottomAxis());
  T->Breaks()->Add(1, 2);
  T->Breaks()->Add(3, 4);
  TEditorHost Host;
  auto* P = OpenUnderX<TAxisBreaksEditor>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->LBreaks->Showing(); }, "the list on the screen"))
      return;
    ASSERT_EQ(User.OnMain([&] { return P->LBreaks->ItemIndex(); }), 0);
    User.Click(User.OnMain([&] {
      const TRect R = P->LBreaks->ItemRect(1);
      return ToQPoint(P->LBreaks->ClientToScreen(TPoint{R.Left + 8, (R.Top + R.Bottom) / 2}));
    }));
    User.WaitFor([&] { return !P->LBreaks->Checked(1); }, "the second entry unticked");
    User.OnMain([&] {
      EXPECT_FALSE(T->Breaks()->Items(1)->Enabled()) << "the unticked entry's break";
      EXPECT_TRUE(T->Breaks()->Items(0)->Enabled());
      EXPECT_EQ(P->LBreaks->ItemIndex(), 1);
    });
  });
}

// In the breaks list the arrow keys select a break and show its values;
// Space ticks the selected break off.
TEST(ToolPagesUnderX, BreakKeysSelectAndTickTheBreakOfTheRow)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TAxisBreaksTool(&C);
  T->SetParentChart(&C);
  T->SetAxis(C.BottomAxis());
  T->Breaks()->Add(1, 2);
  T->Breaks()->Add(3, 4.5);
  TEditorHost Host;
  auto* P = OpenUnderX<TAxisBreaksEditor>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->LBreaks->Showing(); }, "the list on the screen"))
      return;
    // A click on the first entry's text, away from its box.
    User.Click(User.OnMain([&] {
      const TRect R = P->LBreaks->ItemRect(0);
      return ToQPoint(P->LBreaks->ClientToScreen(TPoint{R.Left + 40, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return P->LBreaks->Focused(); }, "the list focused"))
      return;
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return P->LBreaks->ItemIndex() == 1; }, "the second entry selected"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(QStringLiteral("3"), P->EStart->Text());
      EXPECT_EQ(QStringLiteral("4.5"), P->EEnd->Text());
    });
    User.Key(QStringLiteral("space"));
    User.WaitFor([&] { return !P->LBreaks->Checked(1); }, "the second entry unticked");
    User.OnMain([&] {
      EXPECT_FALSE(T->Breaks()->Items(1)->Enabled());
      EXPECT_TRUE(T->Breaks()->Items(0)->Enabled());
    });
  });
}

// On a date axis the user goes through the first break's date edits (Tab
// out of the start, a click on the second break's row out of the end)
// without typing: both breaks keep their times of day. A date then typed
// into the second break's start is taken when its row is left for the
// first: the second break starts on that day, and keeps its end.
TEST(ToolPagesUnderX, PassingThroughADateBreaksEditsKeepsItsTimes)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  C.Line->XValues()->SetDateTime(true);
  auto* T = new TAxisBreaksTool(&C);
  T->SetParentChart(&C);
  T->SetAxis(C.BottomAxis());
  const TDateTime Quarter = 0.25; // 06:00
  const std::pair<TDateTime, TDateTime> Was[] = {
      {EncodeDate(2026, 1, 1) + Quarter, EncodeDate(2026, 1, 9) + 3 * Quarter},
      {EncodeDate(2026, 3, 1) + Quarter, EncodeDate(2026, 3, 9) + 3 * Quarter},
  };
  for (const auto& [Start, End] : Was)
    T->Breaks()->Add(Start, End);
  const TDateTime Typed = EncodeDate(2026, 3, 5);
  TEditorHost Host;
  auto* P = OpenUnderX<TAxisBreaksEditor>(Host, T);
  const auto Row = [P](int32_t I) {
    const TRect R = P->LBreaks->ItemRect(I);
    return PagePoint(P->LBreaks, R.Left + 40, (R.Top + R.Bottom) / 2);
  };
  const auto Break = [T](int32_t I) {
    return std::pair{T->Breaks()->Items(I)->StartValue(), T->Breaks()->Items(I)->EndValue()};
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->EStart->Showing(); }, "the edits on the screen"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->EStart, 10, P->EStart->ClientHeight() / 2); }));
    if (!User.WaitFor([&] { return P->EStart->Focused(); }, "the start edit focused"))
      return;
    User.Key(QStringLiteral("Tab"));
    if (!User.WaitFor([&] { return P->EEnd->Focused(); }, "the end edit focused"))
      return;
    User.Click(User.OnMain([&] { return Row(1); }));
    if (!User.WaitFor([&] { return P->LBreaks->ItemIndex() == 1; }, "the second break selected"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Break(0), Was[0]);
      EXPECT_EQ(Break(1), Was[1]);
      EXPECT_EQ(P->EStart->Text(), DateToStr(Was[1].first));
    });
    User.Click(User.OnMain([&] { return PagePoint(P->EStart, 10, P->EStart->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(DateToStr(Typed));
    User.Click(User.OnMain([&] { return Row(0); }));
    if (!User.WaitFor([&] { return P->LBreaks->ItemIndex() == 0; }, "the first break selected again"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Break(0), Was[0]);
      EXPECT_EQ(Break(1), std::pair(Typed, Was[1].second));
    });
  });
}

// Right moves a page's track bar by its line size and Page Down by its page
// size, each move written at once: the repaint monitor's interval (10 and
// 250 milliseconds) and the anti-aliased canvas' scale (10 and 200 per
// cent).
TEST(ToolPagesUnderX, TrackBarKeysMoveByTheLineAndPageSizes)
{
  FATHOMIX_UNDER_X();
  // The bar of the page opened on a new element of the chart, and whether
  // that element holds what a bar position gives.
  using TOpened = std::pair<TTrackBar*, std::function<bool(int32_t)>>;
  struct TRow {
    const char* Name;
    std::function<TOpened(TEditorChart&, TEditorHost&)> Open;
    int32_t Start, AfterLine, AfterPage;
  };
  const TRow Rows[] = {
      {"repaint monitor interval",
       [](TEditorChart& C, TEditorHost& Host) {
         auto* T = new TRepaintMonitor(&C);
         T->SetParentChart(&C);
         return TOpened(OpenUnderX<TRepaintMonitorEditor>(Host, T)->TBInterval,
                        [T](int32_t Position) { return T->Interval() == Position; });
       },
       1000, 1010, 1260},
      {"canvas scale",
       [](TEditorChart& C, TEditorHost& Host) {
         auto Made = std::make_unique<TGDIPlusCanvas>();
         TGDIPlusCanvas* Canvas = Made.get();
         C.SetInternalCanvas(std::move(Made));
         return TOpened(OpenUnderX<TGDIPlusEditor>(Host, Canvas)->TBScale,
                        [Canvas](int32_t Position) { return Canvas->Scale() == 1.0f + float(Position) / 100.0f; });
       },
       0, 10, 210},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TEditorChart C;
    TEditorHost Host;
    const auto [Bar, Holds] = R.Open(C, Host);
    ASSERT_EQ(R.Start, Bar->Position());
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return Framed(Host) && Bar->Showing(); }, "the bar on the screen"))
        return;
      User.OnMain([&] { Bar->SetFocus(); });
      if (!User.WaitFor([&] { return Bar->Focused(); }, "the bar focused"))
        return;
      User.Key(QStringLiteral("Right"));
      if (!User.WaitFor([&] { return Bar->Position() != R.Start; }, "the bar moved a line"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(R.AfterLine, Bar->Position());
        EXPECT_TRUE(Holds(R.AfterLine));
      });
      User.Key(QStringLiteral("Next"));
      if (!User.WaitFor([&] { return Bar->Position() != R.AfterLine; }, "the bar moved a page"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(R.AfterPage, Bar->Position());
        EXPECT_TRUE(Holds(R.AfterPage));
      });
    });
  }
}

// The user picks a small chart with a click on its entry, then with the
// arrow keys: each time the chart editor and the position numbers are
// those of the entry selected. "Up" clicked on the screen moves that small
// chart one place up, and it stays the one edited there.
TEST(ToolPagesUnderX, TheSmallChartPickedByClickOrKeyIsTheOneEdited)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TSubChartTool(&C);
  T->SetParentChart(&C);
  const char* const Names[] = {"A", "B", "C"};
  for (int32_t I = 0; I < 3; ++I) {
    T->Charts()->AddChart(QString::fromLatin1(Names[I]))->SetName(QString::fromLatin1(Names[I]));
    T->Charts()->Items(I)->Chart()->SetLeft(10 * (I + 1));
  }
  TEditorHost Host;
  auto* P = OpenUnderX<TSubChartEditor>(Host, T);
  // The page edits the small chart named Name, the list selecting it.
  const auto Edits = [&](const char* Name) {
    TSubChart* S = P->CurrentChart();
    return S && P->ChartEditor && P->ChartEditor->Chart() == S->Chart() &&
           S->Chart()->Name() == QString::fromLatin1(Name) && P->UDLeft->Position() == S->Chart()->Left();
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->LBCharts->Showing(); }, "the list on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = P->LBCharts->ItemRect(1);
      return ToQPoint(P->LBCharts->ClientToScreen(TPoint{R.Left + 20, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return P->LBCharts->ItemIndex() == 1 && Edits("B"); }, "B clicked and edited"))
      return;
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return P->LBCharts->ItemIndex() == 2 && Edits("C"); }, "C reached by key and edited"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(30, P->UDLeft->Position());
      EXPECT_FALSE(P->BDown->Enabled());
    });
    User.Click(User.OnMain([&] { return PagePoint(P->BUp, P->BUp->ClientWidth() / 2, P->BUp->ClientHeight() / 2); }));
    if (!User.WaitFor([&] { return P->LBCharts->ItemIndex() == 1; }, "C moved up"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(Edits("C"));
      EXPECT_EQ(QStringLiteral("C"), T->Charts()->Items(1)->Chart()->Name());
      EXPECT_EQ(QStringLiteral("B"), T->Charts()->Items(2)->Chart()->Name());
      EXPECT_TRUE(P->BDown->Enabled());
    });
  });
}

// In the chart editor as it opens, the small chart's check boxes show on
// the tools sheet: a click on each one's caption sets its flag.
TEST(ToolPagesUnderX, TheSmallChartsBoxesTakeClicksInTheEditorAsItOpens)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TSubChartTool(&C);
  T->SetParentChart(&C);
  T->Charts()->AddChart(QStringLiteral("Depth"))->SetName(QStringLiteral("Depth"));
  TSubChart* Item = T->Charts()->Items(0);
  std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, &C));
  Editor->TheTool = T;
  Editor->Show();
  ASSERT_NE(Editor->FTools, nullptr);
  auto* P = dynamic_cast<TSubChartEditor*>(Editor->FTools->IEditor);
  ASSERT_NE(P, nullptr);
  struct TBox {
    TCheckBox* Box;
    std::function<bool()> Set;
  };
  const TBox Boxes[] = {{P->CBAllowDrag, [Item] { return Item->AllowDrag(); }},
                        {P->CBAllowResize, [Item] { return Item->AllowResize(); }}};
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] { return Editor->WidgetOrNull()->windowHandle()->isExposed() && P->CBAllowResize->Showing(); },
            "the boxes on the screen"))
      return;
    for (const TBox& B : Boxes) {
      // On the caption, past the box itself.
      User.Click(User.OnMain([&] { return PagePoint(B.Box, B.Box->ClientWidth() - 12, B.Box->ClientHeight() / 2); }));
      User.WaitFor(B.Set, "the flag set by the click");
    }
  });
}

// Typing a ratio writes nothing; the up-down's arrow takes the typed text,
// and a text that is no number gives 3.
TEST(ToolPagesUnderX, TheDivisionArrowTakesTheTypedRatio)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TScrollPagerTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(C.Line);
  T->SetDivisionRatio(2.5);
  TEditorHost Host;
  auto* P = OpenUnderX<TScrollPagerEditor>(Host, T);
  const auto UpArrow = [P] { return PagePoint(P->udDivision, P->udDivision->ClientWidth() / 2, 4); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->Edit1, 10, P->Edit1->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("lots"));
    if (!User.WaitFor([&] { return P->Edit1->Text() == QStringLiteral("lots"); }, "the typed text"))
      return;
    User.OnMain([&] { EXPECT_EQ(T->DivisionRatio(), 2.5) << "typing alone writes nothing"; });
    User.Click(User.OnMain(UpArrow));
    User.WaitFor([&] { return T->DivisionRatio() == 3; }, "the ratio 3 for a text that is no number");
    User.WaitFor([&] { return P->Edit1->Text() == QStringLiteral("3"); }, "the edit showing the ratio taken");
  });
}

// A line typed into the combo tool's memo is at once one of the tool's
// items and an entry of "Selected:".
TEST(ToolPagesUnderX, ALineTypedIntoTheComboMemoIsAnItemAtOnce)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TZuzCombo(&C);
  T->SetParentChart(&C);
  T->Items()->Add(QStringLiteral("Depth"));
  T->Items()->Add(QStringLiteral("Speed"));
  TEditorHost Host;
  auto* P = OpenUnderX<TComboToolEditor>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->Items->Lines()->Count() == 2; }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->Items, 40, 8); }));
    User.Key(QStringLiteral("ctrl+End"));
    User.Key(QStringLiteral("Return"));
    User.Type(QStringLiteral("Heading"));
    if (!User.WaitFor([&] { return T->Items()->Count() == 3 && T->Items()->Strings(2) == QStringLiteral("Heading"); },
                      "the typed line among the tool's items"))
      return;
    User.OnMain([&] {
      ASSERT_EQ(P->ComboSelected->Items()->Count(), 3);
      EXPECT_EQ(P->ComboSelected->Items()->Strings(2), QStringLiteral("Heading"));
    });
  });
}

// The legend palette's Left as a user types it: the number typed is the
// position (a number beyond the range its end), the arrow keys step by 5
// from it, a text that is no number or a lone "-" leaves the position, and
// the edit shows the up-down's grouped digits.
TEST(ToolPagesUnderX, TheLegendPalettesLeftTakesTypedAndSteppedPositions)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* Surface = new TSurfaceSeries(&C);
  C.AddSeries(Surface);
  auto* T = new TLegendPaletteTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(Surface);
  T->SetPositionUnits(muPixels);
  T->SetLeft(1500);
  TEditorHost Host;
  auto* P = OpenUnderX<TLegendPaletteEditor>(Host, T);
  P->PageControl1->SetActivePage(P->TabPosition);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    User.OnMain([&] { EXPECT_EQ(P->ECustLeft->Text(), QStringLiteral("1,500")); });
    User.Click(User.OnMain([&] { return PagePoint(P->ECustLeft, 10, P->ECustLeft->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("250"));
    if (!User.WaitFor([&] { return T->Left() == 250; }, "the typed 250"))
      return;
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return T->Left() == 255; }, "one step up from the typed number"))
      return;
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("99999"));
    if (!User.WaitFor([&] { return T->Left() == 32000; }, "the range's end for a number beyond it"))
      return;
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return T->Left() == 31995; }, "one step down from the end"))
      return;
    User.OnMain([&] { EXPECT_EQ(P->ECustLeft->Text(), QStringLiteral("31,995")); });
    User.Key(QStringLiteral("ctrl+a"));
    User.Key(QStringLiteral("BackSpace"));
    User.Type(QStringLiteral("x"));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("-"));
    if (!User.WaitFor([&] { return P->ECustLeft->Text() == QStringLiteral("-"); }, "the lone minus"))
      return;
    User.OnMain([&] { EXPECT_EQ(T->Left(), 31995); });
    User.Type(QStringLiteral("40"));
    User.WaitFor([&] { return T->Left() == -40; }, "the typed -40");
  });
}

// On the "Levels" tab the user types a level number, steps with the Down
// key, types a number past the last level and removes the level shown:
// each time the value shown is that of the level the number picks, and
// "Remove" takes that level, leaving the new last one selected.
TEST(ToolPagesUnderX, TypedLevelNumbersAndArrowKeysPickTheFibonacciLevel)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TFibonacciTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(C.Line);
  ASSERT_EQ(3, T->Levels()->Count());
  for (int32_t I = 0; I < 3; ++I)
    T->Levels()->Items(I)->SetValue(10 * (I + 1));
  TEditorHost Host;
  auto* P = OpenUnderX<TFibonacciEditor>(Host, T);
  P->PageControl1->SetActivePage(P->TabLevels);
  const auto Shown = [P](const char* Text) { return P->ELevelValue->Text() == QString::fromLatin1(Text); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->ELevel, 10, P->ELevel->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("2"));
    if (!User.WaitFor([&] { return Shown("30"); }, "level 2's value"))
      return;
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return Shown("20"); }, "level 1's value after Down"))
      return;
    User.OnMain([&] { EXPECT_EQ(T->Levels()->Items(1)->Pen(), P->BLevelPen->GetPen()); });
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("7"));
    if (!User.WaitFor([&] { return Shown("30"); }, "the last level for a number past it"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->BRemoveLevel, 20, 12); }));
    if (!User.WaitFor([&] { return T->Levels()->Count() == 2; }, "one level removed"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(10, T->Levels()->Items(0)->Value());
      EXPECT_EQ(20, T->Levels()->Items(1)->Value());
      EXPECT_EQ(1, P->UDLevel->Position());
      EXPECT_EQ(QStringLiteral("20"), P->ELevelValue->Text());
    });
    // A click on the up-down's lower arrow picks the level before.
    User.Click(
        User.OnMain([&] { return PagePoint(P->UDLevel, P->UDLevel->Width() / 2, P->UDLevel->Height() * 3 / 4); }));
    if (!User.WaitFor([&] { return Shown("10"); }, "level 0's value after the lower arrow"))
      return;
    User.OnMain([&] { EXPECT_EQ(T->Levels()->Items(0)->Pen(), P->BLevelPen->GetPen()); });
  });
}

// The labels' angle steps by five with the arrow keys and goes round: up
// from 360 is 0, down from 0 is 360.
TEST(ToolPagesUnderX, TheFibonacciAngleKeysStepByFiveAndGoRound)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TFibonacciTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(C.Line);
  TEditorHost Host;
  auto* P = OpenUnderX<TFibonacciEditor>(Host, T);
  P->PageControl1->SetActivePage(P->TabLabels);
  const auto Angle = [T](int32_t Wanted) { return T->LabelsAngle() == Wanted; };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->EAngle->Showing(); }, "the angle edit on the screen"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->EAngle, 10, P->EAngle->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("350"));
    if (!User.WaitFor([&] { return Angle(350); }, "the typed 350"))
      return;
    const struct {
      const char* Key;
      int32_t Then;
    } Steps[] = {{"Up", 355}, {"Up", 360}, {"Up", 0}, {"Down", 360}, {"Down", 355}};
    for (const auto& Step : Steps) {
      User.Key(QString::fromLatin1(Step.Key));
      if (!User.WaitFor([&] { return Angle(Step.Then); },
                        QStringLiteral("%1 to %2").arg(QLatin1String(Step.Key)).arg(Step.Then).toStdString().c_str()))
        return;
    }
    User.OnMain([&] { EXPECT_EQ(QStringLiteral("355"), P->EAngle->Text()); });
  });
}

// In the chart editor, whose Close is its default button, a value typed
// into an edit that takes its text on Return and confirmed with Return is
// the tool's, and the editor stays open.
TEST(ToolPagesUnderX, ReturnInAnEditThatTakesItsTextOnReturnKeepsTheChartEditorOpen)
{
  FATHOMIX_UNDER_X();
  RegisterZuzToolEditors();
  const auto Clustering = [](TEditorChart& C, TClusteringMethod M) {
    TClusteringTool* T = AddTwoGroupClustering(C, M);
    T->SetDistance(dmMinkowski);
    return T;
  };
  const auto Breaks = [](TEditorChart& C) {
    auto* T = new TAxisBreaksTool(&C);
    T->SetParentChart(&C);
    T->SetAxis(C.BottomAxis());
    T->Breaks()->Add(2, 5);
    return T;
  };
  const auto ClusterPage = [](TForm* Page) {
    auto* P = dynamic_cast<TClusteringToolEditor*>(Page);
    P->PageControl1->SetActivePage(P->TabCalculate);
    return P;
  };
  const auto BreakOf = [](TZuzCustomTool* T) { return dynamic_cast<TAxisBreaksTool*>(T)->Breaks()->Items(0); };
  const auto ClusterOf = [](TZuzCustomTool* T) { return dynamic_cast<TClusteringTool*>(T); };
  struct TRow {
    const char* Name;
    std::function<TZuzCustomTool*(TEditorChart&)> Make;
    std::function<TEdit*(TForm*)> Edit;
    const char* Text;
    std::function<bool(TZuzCustomTool*)> Holds;
  };
  const TRow Rows[] = {
      {"clusters", [&](TEditorChart& C) { return Clustering(C, cmKMeans); },
       [&](TForm* P) { return ClusterPage(P)->ECount; }, "3",
       [&](TZuzCustomTool* T) { return ClusterOf(T)->KMeans()->NumClusters() == 3; }},
      {"lambda", [&](TEditorChart& C) { return Clustering(C, cmKMeans); },
       [&](TForm* P) { return ClusterPage(P)->ELambda; }, "2.5",
       [&](TZuzCustomTool* T) { return ClusterOf(T)->MinkowskiLambda() == 2.5F; }},
      {"least count", [&](TEditorChart& C) { return Clustering(C, cmQT); },
       [&](TForm* P) { return ClusterPage(P)->EQTMin; }, "4",
       [&](TZuzCustomTool* T) { return ClusterOf(T)->QTClustering()->MinCount() == 4; }},
      {"diameter", [&](TEditorChart& C) { return Clustering(C, cmQT); },
       [&](TForm* P) { return ClusterPage(P)->EQTMax; }, "7.5",
       [&](TZuzCustomTool* T) { return ClusterOf(T)->QTClustering()->MaxDiameter() == 7.5; }},
      {"break start", Breaks, [](TForm* P) { return dynamic_cast<TAxisBreaksEditor*>(P)->EStart; }, "3",
       [&](TZuzCustomTool* T) { return BreakOf(T)->StartValue() == 3; }},
      {"break end", Breaks, [](TForm* P) { return dynamic_cast<TAxisBreaksEditor*>(P)->EEnd; }, "4.5",
       [&](TZuzCustomTool* T) { return BreakOf(T)->EndValue() == 4.5; }},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TEditorChart C;
    TZuzCustomTool* T = R.Make(C);
    std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, &C));
    Editor->TheTool = T;
    Editor->SetBounds(60, 60, 640, 520);
    Editor->Show();
    ASSERT_NE(Editor->FTools, nullptr);
    auto* Page = dynamic_cast<TForm*>(Editor->FTools->IEditor);
    ASSERT_NE(Page, nullptr);
    TEdit* Edit = R.Edit(Page);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return Editor->WidgetOrNull()->windowHandle()->isExposed() && Edit->Showing(); },
                        "the edit on the screen"))
        return;
      User.Click(User.OnMain([&] { return PagePoint(Edit, 10, Edit->ClientHeight() / 2); }));
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QString::fromLatin1(R.Text));
      User.Key(QStringLiteral("Return"));
      User.WaitFor([&] { return R.Holds(T); }, "the typed value taken");
      User.OnMain([&] { EXPECT_TRUE(Editor->Visible()) << "Return closed the editor"; });
    });
  }
}

// The user types a count and clicks "Recalculate" at once, with no Return:
// leaving the edit takes the count, so the clusters listed are that many.
TEST(ToolPagesUnderX, ACountTypedThenRecalculatedGivesThatManyClusters)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  TClusteringTool* T = AddTwoGroupClustering(C);
  TEditorHost Host;
  auto* P = OpenUnderX<TClusteringToolEditor>(Host, T);
  P->PageControl1->SetActivePage(P->TabCalculate);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->ECount->Showing(); }, "the count on the screen"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->ECount, 10, P->ECount->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("3"));
    if (!User.WaitFor([&] { return P->ECount->Text() == QStringLiteral("3"); }, "the typed count"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->Button4, 20, P->Button4->ClientHeight() / 2); }));
    User.WaitFor([&] { return P->LBClusters->Items()->Count() == 3; }, "three clusters listed");
    User.OnMain([&] { EXPECT_EQ(T->KMeans()->NumClusters(), 3); });
  });
}

// In the left edit of a custom position the arrow keys step the position
// by the up-down's step of 5, each step written into the tool; a width and
// a callout position typed in are written as well, and Alt+O leads into
// the callout's position group.
TEST(ToolPagesUnderX, AnnotationArrowKeysStepTheLeftByFive)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TAnnotationTool(&C);
  T->SetParentChart(&C);
  T->SetPositionUnits(muPixels);
  T->Shape()->SetCustomPosition(true);
  T->SetLeft(100);
  T->SetAutoSize(false);
  T->SetWidth(80);
  TEditorHost Host;
  auto* P = OpenUnderX<TAnnotationToolEdit>(Host, T);
  const auto Into = [P](TEdit* E) { return PagePoint(E, 10, E->ClientHeight() / 2); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    // The first tick opens the "Text" sheet: the user goes on from there.
    if (!User.WaitFor([&] { return !P->Timer1->Enabled(); }, "the first sheet opened"))
      return;
    User.OnMain([&] { P->PageControl1->SetActivePage(P->TabPosition); });
    User.Click(User.OnMain([&] { return Into(P->ECustLeft); }));
    if (!User.WaitFor([&] { return P->ECustLeft->Focused(); }, "the left edit focused"))
      return;
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return T->Left() == 105; }, "left 105 after Up"))
      return;
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return T->Left() == 95; }, "left 95 after two Downs"))
      return;
    User.OnMain([&] { P->PageControl1->SetActivePage(P->TabSize); });
    User.Click(User.OnMain([&] { return Into(P->ECustWidth); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("250"));
    if (!User.WaitFor([&] { return T->Width() == 250; }, "width 250 typed"))
      return;
    User.OnMain([&] { P->PageControl1->SetActivePage(P->TabCallout); });
    User.Click(User.OnMain([&] { return Into(P->EX); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("12"));
    if (!User.WaitFor([&] { return T->Callout()->XPosition() == 12; }, "callout X 12 typed"))
      return;
    // From another edit of the sheet, the position group's accelerator
    // takes the user to its X edit.
    User.Click(User.OnMain([&] { return Into(P->Edit1); }));
    if (!User.WaitFor([&] { return P->Edit1->Focused(); }, "the head size edit focused"))
      return;
    User.Key(QStringLiteral("alt+o"));
    User.WaitFor([&] { return P->EX->Focused(); }, "Alt+O in the callout X edit");
  });
}

// The accelerator of a control's caption (Alt and its underlined letter)
// takes the user into that control, on the annotation page, on the pages
// of the tools that point at series and on those of the axis tools.
TEST(ToolPagesUnderX, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  // Makes a tool on the chart and opens its page in the host.
  using TOpen = std::function<TForm*(TEditorChart & Chart, TEditorHost & Host)>;
  const auto OnLine = [](auto* Tool, TEditorChart& C) {
    Tool->SetParentChart(&C);
    Tool->SetSeries(C.Line);
    return Tool;
  };
  const TOpen Annotation = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    auto* T = new TAnnotationTool(&C);
    T->SetParentChart(&C);
    T->Shape()->SetCustomPosition(true);
    T->SetAutoSize(false);
    return OpenUnderX<TAnnotationToolEdit>(H, T);
  };
  const TOpen Cursor = [OnLine](TEditorChart& C, TEditorHost& H) -> TForm* {
    auto* T = OnLine(new TCursorTool(&C), C);
    T->SetStyle(cssScope);
    return OpenUnderX<TCursorToolEditor>(H, T);
  };
  const TOpen DrawLine = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    auto* T = new TDrawLineTool(&C);
    T->SetParentChart(&C);
    return OpenUnderX<TDrawLineEdit>(H, T);
  };
  const TOpen Nearest = [OnLine](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TNearestToolEdit>(H, OnLine(new TNearestTool(&C), C));
  };
  const TOpen MarksTip = [OnLine](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TMarksTipToolEdit>(H, OnLine(new TMarksTipTool(&C), C));
  };
  const TOpen DragPoint = [OnLine](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TDragPointToolEdit>(H, OnLine(new TDragPointTool(&C), C));
  };
  const TOpen Gantt = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    auto* G = new TGanttSeries(&C);
    C.AddSeries(G);
    auto* T = new TGanttTool(&C);
    T->SetParentChart(&C);
    T->SetSeries(G);
    return OpenUnderX<TGanttToolEditor>(H, T);
  };
  const TOpen AxisArrow = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenAxisToolUnderX<TAxisArrowToolEditor, TAxisArrowTool>(H, C, C.LeftAxis());
  };
  const TOpen GridBand = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenAxisToolUnderX<TGridBandToolEdit, TGridBandTool>(H, C, C.LeftAxis());
  };
  const TOpen Breaks = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenAxisToolUnderX<TAxisBreaksEditor, TAxisBreaksTool>(H, C, C.BottomAxis(),
                                                                  [](TAxisBreaksTool* T) { T->Breaks()->Add(1, 2); });
  };
  const TOpen AxisScroll = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenAxisToolUnderX<TAxisScrollEditor, TAxisScrollTool>(H, C, C.LeftAxis());
  };
  const TOpen ScrollBar = [](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenAxisToolUnderX<TAxisScrollBarEditor, TAxisScrollBarTool>(H, C, C.BottomAxis());
  };
  const TOpen Fibonacci = [OnLine](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TFibonacciEditor>(H, OnLine(new TFibonacciTool(&C), C));
  };
  // A tool of class T on the chart, on no series, with its page.
  const auto OnChart = [](auto* Tool, TEditorChart& C) {
    Tool->SetParentChart(&C);
    return Tool;
  };
  const TOpen Rotate = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TRotateToolEditor>(H, OnChart(new TRotateTool(&C), C));
  };
  const TOpen Selector = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TSelectorToolEditor>(H, OnChart(new TSelectorTool(&C), C));
  };
  const TOpen Combo = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TComboToolEditor>(H, OnChart(new TZuzCombo(&C), C));
  };
  const TOpen Arrow = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TArrowToolEditor>(H, OnChart(new TArrowTool(&C), C));
  };
  const TOpen DataTable = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    auto* T = OnChart(new TDataTableTool(&C), C);
    T->SetAutoPosition(false);
    return OpenUnderX<TDataTableEditor>(H, T);
  };
  const TOpen ToolScrollBar = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TScrollbarEditor>(H, OnChart(new TZuzScrollBar(&C), C));
  };
  const TOpen Pie = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TPieToolEditor>(H, OnChart(new TPieTool(&C), C));
  };
  const TOpen GridTranspose = [OnChart](TEditorChart& C, TEditorHost& H) -> TForm* {
    return OpenUnderX<TGridTransposeToolEdit>(H, OnChart(new TGridTransposeTool(&C), C));
  };
  struct TRow {
    const char* Name;
    TOpen Open;
    // The control on the page that the keys lead into.
    std::function<TWinControl*(TForm* Page)> Control;
    const char* Keys;
  };
  const TRow Rows[] = {
      {"annotation left", Annotation,
       [](TForm* P) -> TWinControl* { return static_cast<TAnnotationToolEdit*>(P)->ECustLeft; }, "alt+e"},
      {"annotation units", Annotation,
       [](TForm* P) -> TWinControl* { return static_cast<TAnnotationToolEdit*>(P)->CBUnits; }, "alt+u"},
      {"annotation height", Annotation,
       [](TForm* P) -> TWinControl* { return static_cast<TAnnotationToolEdit*>(P)->ECustHeight; }, "alt+h"},
      {"annotation arrow distance", Annotation,
       [](TForm* P) -> TWinControl* { return static_cast<TAnnotationToolEdit*>(P)->EArrowDist; }, "alt+d"},
      {"cursor horizontal size", Cursor,
       [](TForm* P) -> TWinControl* { return static_cast<TCursorToolEditor*>(P)->Edit1; }, "alt+h"},
      {"cursor scope style", Cursor,
       [](TForm* P) -> TWinControl* { return static_cast<TCursorToolEditor*>(P)->CBScopeStyle; }, "alt+l"},
      {"cursor click tolerance", Cursor,
       [](TForm* P) -> TWinControl* { return static_cast<TCursorToolEditor*>(P)->EPixels; }, "alt+t"},
      {"draw line mouse button", DrawLine,
       [](TForm* P) -> TWinControl* { return static_cast<TDrawLineEdit*>(P)->CBButton; }, "alt+m"},
      {"nearest size", Nearest, [](TForm* P) -> TWinControl* { return static_cast<TNearestToolEdit*>(P)->Edit1; },
       "alt+i"},
      {"marks tip hide delay", MarksTip,
       [](TForm* P) -> TWinControl* { return static_cast<TMarksTipToolEdit*>(P)->Edit1; }, "alt+h"},
      {"drag point cursor", DragPoint,
       [](TForm* P) -> TWinControl* { return static_cast<TDragPointToolEdit*>(P)->CBCursor; }, "alt+c"},
      {"drag point series", DragPoint,
       [](TForm* P) -> TWinControl* { return static_cast<TDragPointToolEdit*>(P)->CBSeries; }, "alt+s"},
      {"gantt resize cursor", Gantt,
       [](TForm* P) -> TWinControl* { return static_cast<TGanttToolEditor*>(P)->CBCursorResize; }, "alt+u"},
      {"axis tool axis", AxisArrow, [](TForm* P) -> TWinControl* { return static_cast<TAxisToolEditor*>(P)->CBAxis; },
       "alt+a"},
      {"axis arrow length", AxisArrow,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisArrowToolEditor*>(P)->ELength; }, "alt+l"},
      {"axis arrow position", AxisArrow,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisArrowToolEditor*>(P)->CBPos; }, "alt+o"},
      {"axis arrow scroll", AxisArrow,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisArrowToolEditor*>(P)->Edit1; }, "alt+s"},
      {"axis arrow size", AxisArrow,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisArrowToolEditor*>(P)->ESize; }, "alt+z"},
      {"axis arrow head width", AxisArrow,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisArrowToolEditor*>(P)->EWidth; }, "alt+w"},
      {"first grid band transparency", GridBand,
       [](TForm* P) -> TWinControl* { return static_cast<TGridBandToolEdit*>(P)->TBTransp1; }, "alt+t"},
      {"second grid band transparency", GridBand,
       [](TForm* P) -> TWinControl* { return static_cast<TGridBandToolEdit*>(P)->TBTransp2; }, "alt+t"},
      {"breaks gap", Breaks, [](TForm* P) -> TWinControl* { return static_cast<TAxisBreaksEditor*>(P)->TrackBar1; },
       "alt+g"},
      {"break start", Breaks, [](TForm* P) -> TWinControl* { return static_cast<TAxisBreaksEditor*>(P)->EStart; },
       "alt+s"},
      {"break end", Breaks, [](TForm* P) -> TWinControl* { return static_cast<TAxisBreaksEditor*>(P)->EEnd; }, "alt+e"},
      {"axis scroll limit", AxisScroll,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisScrollEditor*>(P)->CBLimit; }, "alt+l"},
      {"axis scroll bar margin", ScrollBar,
       [](TForm* P) -> TWinControl* { return static_cast<TAxisScrollBarEditor*>(P)->EMargin; }, "alt+m"},
      {"fibonacci labels angle", Fibonacci,
       [](TForm* P) -> TWinControl* { return static_cast<TFibonacciEditor*>(P)->EAngle; }, "alt+n"},
      {"fibonacci level group", Fibonacci,
       [](TForm* P) -> TWinControl* { return static_cast<TFibonacciEditor*>(P)->ELevel; }, "alt+l"},
      {"rotate speed", Rotate, [](TForm* P) -> TWinControl* { return static_cast<TRotateToolEditor*>(P)->ESpeed; },
       "alt+e"},
      {"rotate button", Rotate, [](TForm* P) -> TWinControl* { return static_cast<TRotateToolEditor*>(P)->CBButton; },
       "alt+b"},
      {"rotate cursor", Rotate, [](TForm* P) -> TWinControl* { return static_cast<TRotateToolEditor*>(P)->CBCursor; },
       "alt+c"},
      {"grid transpose series", GridTranspose,
       [](TForm* P) -> TWinControl* { return static_cast<TGridTransposeToolEdit*>(P)->CBSeries; }, "alt+g"},
      {"pie style group", Pie, [](TForm* P) -> TWinControl* { return static_cast<TPieToolEditor*>(P)->RGStyle; },
       "alt+s"},
      {"selector cursor", Selector,
       [](TForm* P) -> TWinControl* { return static_cast<TSelectorToolEditor*>(P)->CBCursor; }, "alt+u"},
      {"combo selected", Combo,
       [](TForm* P) -> TWinControl* { return static_cast<TComboToolEditor*>(P)->ComboSelected; }, "alt+s"},
      {"arrow to x", Arrow, [](TForm* P) -> TWinControl* { return static_cast<TArrowToolEditor*>(P)->EToX; }, "alt+o"},
      {"arrow percent body", Arrow,
       [](TForm* P) -> TWinControl* { return static_cast<TArrowToolEditor*>(P)->TBPercent; }, "alt+p"},
      {"data table top", DataTable, [](TForm* P) -> TWinControl* { return static_cast<TDataTableEditor*>(P)->Edit2; },
       "alt+t"},
      {"scroll bar initial delay", ToolScrollBar,
       [](TForm* P) -> TWinControl* { return static_cast<TScrollbarEditor*>(P)->Edit2; }, "alt+i"},
      {"scroll bar thumb bevel", ToolScrollBar,
       [](TForm* P) -> TWinControl* { return static_cast<TScrollbarEditor*>(P)->CBBevel; }, "alt+e"},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TEditorChart C;
    TEditorHost Host;
    TForm* Page = Row.Open(C, Host);
    TWinControl* Target = Row.Control(Page);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
        return;
      // The annotation page opens its "Text" sheet at the first tick; the
      // user goes on from there to the sheet of the control.
      if (auto* A = dynamic_cast<TAnnotationToolEdit*>(Page))
        if (!User.WaitFor([&] { return !A->Timer1->Enabled(); }, "the first sheet opened"))
          return;
      User.KeysIntoControlOnPage(Page, Target, QString::fromLatin1(Row.Keys));
    });
  }
}

// In the loupe's "Mouse Wheel zoom" edit the user types a step, moves it
// with the arrow keys and types one beyond the up-down's range: the loupe
// takes each, the one beyond as the range's end.
TEST(ToolPagesUnderX, TheLoupesWheelZoomTakesTypedAndSteppedValues)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TMagnifyTool(&C);
  T->SetParentChart(&C);
  TEditorHost Host;
  auto* P = OpenUnderX<TMagnifyToolEditor>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host); }, "the page on the screen"))
      return;
    User.OnMain([&] { EXPECT_EQ(P->EWheel->Text(), QStringLiteral("5")); });
    User.Click(User.OnMain([&] { return PagePoint(P->EWheel, 10, P->EWheel->ClientHeight() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("12"));
    if (!User.WaitFor([&] { return T->WheelZoom() == 12; }, "the typed 12"))
      return;
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return T->WheelZoom() == 13; }, "one step up"))
      return;
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return T->WheelZoom() == 11; }, "two steps down"))
      return;
    User.Key(QStringLiteral("ctrl+a"));
    // A lone minus first: xdotool would take "-250" for an option.
    User.Type(QStringLiteral("-"));
    User.Type(QStringLiteral("250"));
    User.WaitFor([&] { return T->WheelZoom() == -100; }, "the range's lower end for a number beyond it");
  });
}

// The arrow keys in a radio group move the choice to the next button, as
// in the group of buttons it stands in for: the marks-tip tool's mouse
// action follows each key.
TEST(ToolPagesUnderX, ArrowKeysInTheMouseActionGroupChooseTheAction)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TMarksTipTool(&C);
  T->SetParentChart(&C);
  ASSERT_EQ(T->MouseAction(), mtmMove);
  TEditorHost Host;
  auto* P = OpenUnderX<TMarksTipToolEdit>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->RGMouseAction->Showing(); }, "the group on the screen"))
      return;
    // The user clicks "Move", the button already chosen.
    User.Click(User.OnMain([&] {
      const auto Buttons = P->RGMouseAction->Handle()->findChildren<QRadioButton*>();
      return Buttons.isEmpty() ? QPoint() : Buttons.first()->mapToGlobal(QPoint(6, Buttons.first()->height() / 2));
    }));
    User.Key(QStringLiteral("Right"));
    if (!User.WaitFor([&] { return T->MouseAction() == mtmClick; }, "the click action"))
      return;
    User.OnMain([&] { EXPECT_EQ(P->RGMouseAction->ItemIndex(), 1); });
    User.Key(QStringLiteral("Left"));
    if (!User.WaitFor([&] { return T->MouseAction() == mtmMove; }, "the move action again"))
      return;
    User.OnMain([&] { EXPECT_EQ(P->RGMouseAction->ItemIndex(), 0); });
  });
}

// Keys in the cursor page's closed style list choose a style as a click
// on it does: the style is written and the scope controls follow it.
TEST(ToolPagesUnderX, KeysInTheClosedStyleListChooseTheCursorStyle)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TCursorTool(&C);
  T->SetParentChart(&C);
  T->SetStyle(cssHorizontal);
  TEditorHost Host;
  auto* P = OpenUnderX<TCursorToolEditor>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->CBStyle->Showing(); }, "the list on the screen"))
      return;
    User.OnMain([&] { P->CBStyle->SetFocus(); });
    if (!User.WaitFor([&] { return P->CBStyle->Focused(); }, "the list focused"))
      return;
    const struct {
      const char* Key;
      TCursorToolStyle Style;
      bool Scope;
    } Steps[] = {{"Down", cssVertical, false},
                 {"End", cssScopeOnly, true},
                 {"Up", cssScope, true},
                 {"Home", cssHorizontal, false}};
    for (const auto& S : Steps) {
      SCOPED_TRACE(S.Key);
      User.Key(QString::fromLatin1(S.Key));
      if (!User.WaitFor([&] { return T->Style() == S.Style; }, S.Key))
        return;
      User.OnMain([&] {
        EXPECT_EQ(P->EScope->Enabled(), S.Scope);
        EXPECT_EQ(P->CBScopeStyle->Enabled(), S.Scope);
      });
    }
  });
}

// The number edits of the series-tool pages as a user works them: a typed
// number reaches the tool, the Up key steps it by the up-down's step (50
// for the marks-tip delays), and a number past the range gives its end.
TEST(ToolPagesUnderX, SeriesToolNumbersStepAndStopAtTheirRange)
{
  FATHOMIX_UNDER_X();
  struct TNumberEdit {
    TEdit* Edit;
    std::function<int32_t()> Value;
  };
  const struct {
    const char* Name;
    std::function<TNumberEdit(TEditorHost&, TEditorChart&)> Open;
    int32_t Step, Max;
  } Cases[] = {
      {"marks tip delay",
       [](TEditorHost& Host, TEditorChart& C) {
         auto* T = new TMarksTipTool(&C);
         T->SetParentChart(&C);
         auto* P = OpenUnderX<TMarksTipToolEdit>(Host, T);
         return TNumberEdit{P->EDelay, [T] { return T->MouseDelay(); }};
       },
       50, 32000},
      {"marks tip hide delay",
       [](TEditorHost& Host, TEditorChart& C) {
         auto* T = new TMarksTipTool(&C);
         T->SetParentChart(&C);
         auto* P = OpenUnderX<TMarksTipToolEdit>(Host, T);
         return TNumberEdit{P->Edit1, [T] { return T->HideDelay(); }};
       },
       50, 32000},
      {"nearest size",
       [](TEditorHost& Host, TEditorChart& C) {
         auto* T = new TNearestTool(&C);
         T->SetParentChart(&C);
         auto* P = OpenUnderX<TNearestToolEdit>(Host, T);
         return TNumberEdit{P->Edit1, [T] { return T->Size(); }};
       },
       1, 200},
      {"cursor scope size",
       [](TEditorHost& Host, TEditorChart& C) {
         auto* T = new TCursorTool(&C);
         T->SetParentChart(&C);
         T->SetStyle(cssScope);
         auto* P = OpenUnderX<TCursorToolEditor>(Host, T);
         return TNumberEdit{P->EScope, [T] { return T->ScopeSize(); }};
       },
       1, 1000},
      {"gantt resize tolerance",
       [](TEditorHost& Host, TEditorChart& C) {
         auto* T = new TGanttTool(&C);
         T->SetParentChart(&C);
         auto* P = OpenUnderX<TGanttToolEditor>(Host, T);
         return TNumberEdit{P->Edit1, [T] { return T->MinPixels(); }};
       },
       1, 100},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEditorChart C;
    TEditorHost Host;
    const TNumberEdit N = Case.Open(Host, C);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return Framed(Host) && N.Edit->Showing(); }, "the edit on the screen"))
        return;
      User.Click(User.OnMain([&] { return PagePoint(N.Edit, 10, N.Edit->ClientHeight() / 2); }));
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QStringLiteral("20"));
      if (!User.WaitFor([&] { return N.Value() == 20; }, "the typed 20"))
        return;
      User.Key(QStringLiteral("Up"));
      if (!User.WaitFor([&] { return N.Value() == 20 + Case.Step; }, "one step up"))
        return;
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QStringLiteral("99999"));
      User.WaitFor([&] { return N.Value() == Case.Max; }, "the range's end");
    });
  }
}

// On the frame page's "Color" tab the user ticks "Change color": the frame
// gets its colour filter and the bars come on; a click on the red bar's
// left arrow lowers the filter's red by one step and its label says so;
// unticked, the bars go off and the filter stays, switched off.
TEST(ToolPagesUnderX, ChangeColorTickedByClickDrivesTheFramesColourFilter)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TFrameTool(&C);
  T->SetParentChart(&C);
  TEditorHost Host;
  auto* P = OpenUnderX<TFrameToolEditor>(Host, T);
  P->PageControl1->SetActivePage(P->TabColor);
  const auto Filter = [P]() -> TColorFilter* { return P->ColorFilter(); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->CBChangeColor->Showing(); }, "the colour tab on the screen"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(nullptr, Filter());
      EXPECT_FALSE(P->SBRed->Enabled());
    });
    User.Click(User.OnMain([&] { return BoxOf(P->CBChangeColor); }));
    if (!User.WaitFor([&] { return Filter() && Filter()->Enabled() && P->SBRed->Enabled(); }, "the filter made, on"))
      return;
    User.Click(User.OnMain([&] { return PagePoint(P->SBRed, 6, P->SBRed->ClientHeight() / 2); }));
    if (!User.WaitFor([&] { return Filter()->Red() == -1; }, "red one step down"))
      return;
    User.OnMain([&] { EXPECT_EQ(QStringLiteral("-1"), P->LRed->Caption()); });
    User.Click(User.OnMain([&] { return BoxOf(P->CBChangeColor); }));
    if (!User.WaitFor([&] { return !P->SBRed->Enabled(); }, "the bars off"))
      return;
    User.OnMain([&] {
      ASSERT_NE(nullptr, Filter());
      EXPECT_FALSE(Filter()->Enabled());
      EXPECT_EQ(-1, Filter()->Red());
    });
  });
}

// On the statistics page the user ticks "&Average": a hidden statistic
// series appears and its "Edit..." and "&Remove All" come on; "&Remove
// All" clicked frees it and turns the row off again.
TEST(ToolPagesUnderX, AStatisticTickedAndRemovedByClicks)
{
  FATHOMIX_UNDER_X();
  TEditorChart C;
  auto* T = new TSeriesStatsTool(&C);
  T->SetParentChart(&C);
  T->SetSeries(C.Line);
  const int32_t Before = C.SeriesCount();
  TEditorHost Host;
  auto* P = OpenUnderX<TSeriesStatsEditor>(Host, T);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Framed(Host) && P->CheckBox1->Showing(); }, "the rows on the screen"))
      return;
    User.Click(User.OnMain([&] { return BoxOf(P->CheckBox1); }));
    if (!User.WaitFor([&] { return C.SeriesCount() == Before + 1; }, "the average series made"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(P->CheckBox1->Checked());
      EXPECT_TRUE(P->Button1->Enabled());
      EXPECT_TRUE(P->BRemoveAll->Enabled());
      EXPECT_FALSE(C.GetSeries(Before)->ShowInEditor());
    });
    User.Click(User.OnMain([&] { return PagePoint(P->BRemoveAll, 20, 10); }));
    if (!User.WaitFor([&] { return C.SeriesCount() == Before; }, "the average series freed"))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(P->CheckBox1->Checked());
      EXPECT_FALSE(P->Button1->Enabled());
      EXPECT_FALSE(P->BRemoveAll->Enabled());
    });
  });
}
