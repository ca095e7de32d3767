// The chart editor component and panel: what Execute hands the editor
// window, the chart's AutoRepaint around it (also when the window fails),
// and the weak chart, series and editor references.
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesList.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/form/ChartEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/doublebar/DoubleHorizBarSeries.h"
#include "chart/editor/series/DoubleHorizBarEditor.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/TreeView.h"
#include "platform/TypInfo.h"
#include "platform/tests/FormText.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "platform/QtConvert.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "rtl/Exceptions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shown editor handed to Look instead of a user while the object lives.
class TShownEditor {
public:
  explicit TShownEditor(std::function<void(TChartEditForm*)> Look) : FOld(ZuzShowChartEditor)
  {
    ZuzShowChartEditor = [this, Look](TChartEditForm* F) {
      ++Shows;
      F->Show();
      Look(F);
    };
  }
  ~TShownEditor() { ZuzShowChartEditor = FOld; }
  int Shows = 0;

private:
  std::function<void(TChartEditForm*)> FOld;
};

class ChartEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    StartChartEditorWithSeriesPages();
    Chart = std::make_unique<TImageTChart>(420, 280);
    Other = std::make_unique<TImageTChart>(420, 280);
    for (TImageTChart* C : {Chart.get(), Other.get()}) {
      auto* S = new TLineSeries(C);
      C->AddSeries(S);
      S->Add(1);
      S->Add(3);
    }
  }
  void TearDown() override { QFile::remove(ZuzEditorOptionsFile()); }
  TChartSeries* SeriesOf(TImageTChart* C) const { return C->SeriesList().Items(0); }

  std::unique_ptr<TImageTChart> Chart;
  std::unique_ptr<TImageTChart> Other;
};

TEST_F(ChartEditorTest, ExecuteWithoutChartShowsNothing)
{
  TShownEditor Shown([](TChartEditForm*) {});
  TChartEditor E(nullptr);
  bool Closed = false;
  E.OnClose = [&](TObject*) { Closed = true; };
  E.Execute();
  EXPECT_EQ(0, Shown.Shows);
  EXPECT_FALSE(Closed);
}

TEST_F(ChartEditorTest, ExecuteHandsItsSettingsToTheEditor)
{
  struct Case {
    const char* Name;
    int32_t Width, Height;
    bool KeepsOwnSize;
  };
  const Case Cases[] = {{"both sizes", 500, 380, false}, {"height 0", 500, 0, true}, {"width 0", 0, 380, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TChartEditor E(nullptr);
    E.SetChart(Chart.get());
    E.SetSeries(SeriesOf(Chart.get()));
    E.SetTitle(QStringLiteral("Edit me"));
    E.SetOptions(EditorOption(ceAdd) | EditorOption(ceTitle));
    E.SetHideTabs(EditorTab(cetAxis));
    E.SetDefaultTab(cetLegend);
    // The tree widens the window by its own width when shown.
    E.SetTreeView(C.KeepsOwnSize);
    E.SetWidth(C.Width);
    E.SetHeight(C.Height);
    E.SetHighLightTabs(true);
    // The window's own default is to keep its place: the component's False
    // must reach it.
    E.SetRememberPosition(false);
    E.SetGalleryHeight(210);
    E.SetGalleryWidth(320);
    TChartEditForm* Seen = nullptr;
    E.OnShow = [&](TObject* F) { Seen = dynamic_cast<TChartEditForm*>(F); };
    TShownEditor Shown([&](TChartEditForm* F) {
      EXPECT_EQ(Seen, F);
      EXPECT_EQ(QStringLiteral("Edit me"), F->Caption());
      EXPECT_EQ(E.Options(), F->EditorOptions);
      EXPECT_TRUE(F->IsHidden(cetAxis));
      EXPECT_EQ(int32_t(cetLegend), F->TheActivePageIndex);
      EXPECT_EQ(SeriesOf(Chart.get()), F->TheEditSeries);
      EXPECT_EQ(C.KeepsOwnSize, F->TreeMode());
      EXPECT_EQ(C.KeepsOwnSize, F->RememberSize);
      EXPECT_TRUE(F->HighLightTabs);
      EXPECT_FALSE(F->RememberPosition);
      EXPECT_EQ(210, F->RememberedGalleryHeight());
      EXPECT_EQ(320, F->RememberedGalleryWidth());
      if (!C.KeepsOwnSize) {
        EXPECT_EQ(C.Width, F->Width());
        EXPECT_EQ(C.Height, F->Height());
      }
    });
    bool Closed = false;
    // The chart's mouse is cancelled only once the editor is closed.
    Chart->SetCancelMouse(false);
    bool CancelledWhenClosing = true;
    E.OnClose = [&](TObject* F) {
      Closed = F == Seen;
      CancelledWhenClosing = Chart->CancelMouse();
    };
    E.Execute();
    EXPECT_EQ(1, Shown.Shows);
    EXPECT_TRUE(Closed);
    EXPECT_FALSE(CancelledWhenClosing);
    EXPECT_TRUE(Chart->CancelMouse());
  }
}

TEST_F(ChartEditorTest, ExecuteScalesTheEditorToTheResolutionAsked)
{
  struct TSeen {
    int32_t ClientWidth = 0, ClientHeight = 0, BottomHeight = 0, FontHeight = 0, PixelsPerInch = 0;
    int32_t Width = 0, Height = 0;
  };
  const auto Run = [&](int32_t Pixels, int32_t Width, int32_t Height) {
    // No size remembered from an earlier run stands in the way.
    QFile::remove(ZuzEditorOptionsFile());
    TChartEditor E(nullptr);
    E.SetChart(Chart.get());
    E.SetPixelsPerInch(Pixels);
    E.SetWidth(Width);
    E.SetHeight(Height);
    TSeen Seen;
    TShownEditor Shown([&](TChartEditForm* F) {
      Seen = {F->ClientWidth(), F->ClientHeight(), F->PanBottom->Height(), F->Font()->Height(), F->PixelsPerInch(),
              F->Width(),       F->Height()};
    });
    E.Execute();
    return Seen;
  };
  const TSeen Own = Run(0, 0, 0);
  ASSERT_EQ(96, Own.PixelsPerInch);
  ASSERT_GT(Own.ClientWidth, 0);
  // The form's own resolution, or none asked: nothing is scaled.
  for (const int32_t Pixels : {0, 96}) {
    SCOPED_TRACE(Pixels);
    const TSeen Same = Run(Pixels, 0, 0);
    EXPECT_EQ(Own.ClientWidth, Same.ClientWidth);
    EXPECT_EQ(Own.BottomHeight, Same.BottomHeight);
    EXPECT_EQ(96, Same.PixelsPerInch);
  }
  // 120 over the form's 96: everything grows by a quarter.
  const auto Quarter = [](int32_t V) { return static_cast<int32_t>(std::lround(V * 1.25)); };
  const TSeen Scaled = Run(120, 0, 0);
  EXPECT_EQ(120, Scaled.PixelsPerInch);
  EXPECT_EQ(Quarter(Own.ClientWidth), Scaled.ClientWidth);
  EXPECT_EQ(Quarter(Own.ClientHeight), Scaled.ClientHeight);
  EXPECT_EQ(Quarter(Own.BottomHeight), Scaled.BottomHeight);
  EXPECT_EQ(Quarter(Own.FontHeight), Scaled.FontHeight);
  // A window size given as well is the size the window gets.
  const TSeen Sized = Run(120, 500, 380);
  EXPECT_EQ(120, Sized.PixelsPerInch);
  EXPECT_EQ(500, Sized.Width);
  EXPECT_EQ(380, Sized.Height);
  EXPECT_EQ(Quarter(Own.BottomHeight), Sized.BottomHeight);
}

TEST_F(ChartEditorTest, AutoRepaintIsOffWhileOpenAndComesBackAfterAFailure)
{
  for (const bool Fails : {false, true}) {
    SCOPED_TRACE(Fails ? "failing editor" : "closed editor");
    TChartEditor E(nullptr);
    E.SetChart(Chart.get());
    E.SetAutoRepaint(false);
    bool RepaintWhileOpen = true;
    TShownEditor Shown([&](TChartEditForm*) {
      RepaintWhileOpen = Chart->AutoRepaint();
      if (Fails)
        throw Exception(QStringLiteral("editor failed"));
    });
    bool Closed = false;
    E.OnClose = [&](TObject*) { Closed = true; };
    if (Fails) {
      EXPECT_THROW(E.Execute(), Exception);
    } else {
      E.Execute();
    }
    EXPECT_FALSE(RepaintWhileOpen);
    EXPECT_TRUE(Chart->AutoRepaint());
    EXPECT_TRUE(Closed);
  }
}

// The program frees the chart while its editor is open: the component
// forgets it and, after the editor closes, neither restores its repainting
// nor marks its mouse release on it.
TEST_F(ChartEditorTest, ChartFreedWhileTheEditorIsOpenIsNotTouchedAfterwards)
{
  for (const bool AutoRepaint : {true, false}) {
    SCOPED_TRACE(AutoRepaint ? "repainting" : "not repainting");
    auto* Freed = new TImageTChart(420, 280);
    auto* S = new TLineSeries(Freed);
    Freed->AddSeries(S);
    S->Add(2);
    TChartEditor E(nullptr);
    E.SetChart(Freed);
    E.SetSeries(S);
    E.SetAutoRepaint(AutoRepaint);
    TShownEditor Shown([&](TChartEditForm*) { delete Freed; });
    bool Closed = false;
    E.OnClose = [&](TObject*) { Closed = true; };
    E.Execute();
    EXPECT_EQ(1, Shown.Shows);
    EXPECT_TRUE(Closed);
    EXPECT_EQ(nullptr, E.Chart());
    EXPECT_EQ(nullptr, E.Series());
  }
}

// The editor component freed by program code (the form holding it
// closing) while its editor is open: it is not told the editor closed nor
// read again, and the chart it froze gets its repainting back (run under
// valgrind: a component that goes on reads its freed self).
TEST_F(ChartEditorTest, TheComponentFreedWhileItsEditorIsOpenIsNotTouchedAfterwards)
{
  for (const bool AutoRepaint : {true, false}) {
    SCOPED_TRACE(AutoRepaint ? "repainting" : "not repainting");
    auto Owner = std::make_unique<TForm>(nullptr);
    auto* E = new TChartEditor(Owner.get());
    E->SetChart(Chart.get());
    E->SetAutoRepaint(AutoRepaint);
    bool Closed = false;
    E->OnClose = [&](TObject*) { Closed = true; };
    TShownEditor Shown([&](TChartEditForm*) { Owner.reset(); });
    E->Execute();
    EXPECT_EQ(1, Shown.Shows);
    EXPECT_FALSE(Closed);
    EXPECT_TRUE(Chart->AutoRepaint());
  }
}

// The program's OnShow handler frees the chart, or the component itself
// (the form holding it closing): nothing is left to edit or to take the
// settings from, so no editor is shown; the form is still handed to OnClose
// while the component lives, and freed. (Run under valgrind: going on reads
// the freed chart and component.)
TEST_F(ChartEditorTest, AnOnShowThatFreesTheChartOrTheComponentShowsNoEditor)
{
  struct TCase {
    const char* Name;
    bool FreesComponent;
  };
  const TCase Cases[] = {{"chart freed", false}, {"component freed", true}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Freed = std::make_unique<TImageTChart>(420, 280);
    auto Owner = std::make_unique<TForm>(nullptr);
    auto* E = new TChartEditor(Owner.get());
    E->SetChart(Freed.get());
    E->SetAutoRepaint(false);
    E->SetWidth(500);
    E->SetHeight(400);
    int Closed = 0;
    E->OnClose = [&Closed](TObject* F) { Closed += dynamic_cast<TChartEditForm*>(F) != nullptr; };
    E->OnShow = [&](TObject*) {
      if (Case.FreesComponent)
        Owner.reset();
      else
        Freed.reset();
    };
    TShownEditor Shown([](TChartEditForm*) {});
    E->Execute();
    EXPECT_EQ(0, Shown.Shows);
    EXPECT_EQ(Case.FreesComponent ? 0 : 1, Closed);
    if (Case.FreesComponent) {
      EXPECT_TRUE(Freed->AutoRepaint()) << "the chart is not left frozen";
    } else {
      EXPECT_EQ(nullptr, E->Chart());
    }
  }
}

// Another chart set while the editor is open frees nothing: the chart the
// editor opened on, frozen while it ran, gets its repainting back.
TEST_F(ChartEditorTest, AnotherChartSetWhileTheEditorIsOpenLeavesTheFirstRepainting)
{
  TChartEditor E(nullptr);
  E.SetChart(Chart.get());
  E.SetAutoRepaint(false);
  bool FrozenWhileOpen = false;
  TShownEditor Shown([&](TChartEditForm*) {
    FrozenWhileOpen = !Chart->AutoRepaint();
    E.SetChart(Other.get());
  });
  E.Execute();
  EXPECT_TRUE(FrozenWhileOpen);
  EXPECT_TRUE(Chart->AutoRepaint());
  EXPECT_EQ(Other.get(), E.Chart());
}

TEST_F(ChartEditorTest, SeriesAndChartFollowEachOther)
{
  TChartEditor E(nullptr);
  E.SetChart(Chart.get());
  E.SetSeries(SeriesOf(Other.get()));
  EXPECT_EQ(Other.get(), E.Chart());
  E.SetChart(Chart.get());
  EXPECT_EQ(nullptr, E.Series());
  E.SetSeries(SeriesOf(Chart.get()));
  Chart.reset();
  EXPECT_EQ(nullptr, E.Chart());
  EXPECT_EQ(nullptr, E.Series());
}

TEST_F(ChartEditorTest, FreedSeriesIsForgotten)
{
  TChartEditor E(nullptr);
  E.SetSeries(SeriesOf(Chart.get()));
  delete SeriesOf(Chart.get());
  EXPECT_EQ(nullptr, E.Series());
}

TEST_F(ChartEditorTest, PanelEmbedsTheEditorAndForgetsFreedObjects)
{
  auto Panel = std::make_unique<TChartEditorPanel>(nullptr);
  ASSERT_NE(nullptr, Panel->Editor());
  EXPECT_EQ(409, Panel->Width());
  EXPECT_EQ(291, Panel->Height());
  EXPECT_FALSE(Panel->Editor()->PanBottom->Visible());
  Panel->SetSeries(SeriesOf(Other.get()));
  EXPECT_EQ(Other.get(), Panel->Chart());
  EXPECT_EQ(Other.get(), Panel->Editor()->TheChart);
  auto E = std::make_unique<TChartEditor>(nullptr);
  E->SetOptions(EditorOption(ceAdd));
  Panel->SetChartEditor(E.get());
  EXPECT_EQ(E->Options(), Panel->Editor()->EditorOptions);
  E.reset();
  EXPECT_EQ(nullptr, Panel->ChartEditor());
  Other.reset();
  EXPECT_EQ(nullptr, Panel->Series());
  EXPECT_EQ(nullptr, Panel->Chart());
}

TEST_F(ChartEditorTest, PanelJumpsToThePartUnderThePoint)
{
  TChartEditorPanel Panel(nullptr);
  Panel.SetChart(Chart.get());
  Panel.Editor()->Show();
  Chart->Paint();
  // A corner of the panel outside the plot: the chart's panel page.
  Panel.SelectPart(TPoint{2, 2});
  EXPECT_EQ(Panel.Editor()->TabChart, Panel.Editor()->MainPage->ActivePage());
  EXPECT_EQ(Panel.Editor()->TabPanel, Panel.Editor()->SubPage->ActivePage());
}

// A chart part under the point selects its own node in the embedded
// editor: the title object, the legend sheet, the series, the axis.
TEST_F(ChartEditorTest, PanelSelectsTheNodeOfThePartUnderThePoint)
{
  TChartSeries* S = SeriesOf(Chart.get());
  for (int I = 0; I < 8; ++I)
    S->Add(I % 3);
  Chart->Title()->SetVisible(true);
  Chart->Title()->SetCaption(QStringLiteral("Depth"));
  Chart->Legend()->SetVisible(true);
  TEditorHost Host(600, 480);
  auto* Panel = new TChartEditorPanel(Host.Form());
  Panel->SetAlign(alClient);
  Panel->SetParent(Host.AddClientPage());
  Panel->SetChart(Chart.get());
  Chart->Paint();
  TChartEditForm* F = Panel->Editor();
  F->Tree->SetVisible(true);
  const auto Centre = [](const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; };
  // The first point along the chart's middle row, from its left edge,
  // that the chart reports as its left axis.
  TPoint OnAxis{-1, -1};
  for (int32_t X = 0; X < Chart->Width() && OnAxis.X < 0; ++X) {
    TChartClickedPart Part;
    Chart->CalcClickedPart(TPoint{X, Chart->Height() / 2}, Part);
    if (Part.Part == cpAxis && Part.AAxis == Chart->LeftAxis())
      OnAxis = TPoint{X, Chart->Height() / 2};
  }
  ASSERT_GE(OnAxis.X, 0);
  struct TRow {
    const char* Name;
    TPoint At;
    TObject* Selected;
  };
  const TRow Rows[] = {
      {"title", Centre(Chart->Title()->GetShapeBounds()), Chart->Title()},
      {"legend", Centre(Chart->Legend()->GetRectLegend()), F->TabLegend},
      {"series", TPoint{S->CalcXPos(3), S->CalcYPos(3)}, S},
      {"left axis", OnAxis, Chart->LeftAxis()},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    F->Tree->SetSelected(nullptr);
    Panel->SelectPart(R.At);
    ASSERT_NE(nullptr, F->Tree->Selected());
    EXPECT_EQ(R.Selected, F->Tree->Selected()->Data());
  }
}

// The panel set on a series opens the embedded editor on it: the edited
// series, and its node selected in the editor's tree.
TEST_F(ChartEditorTest, PanelSetOnASeriesSelectsItsNode)
{
  auto* Second = new TLineSeries(Chart.get());
  Chart->AddSeries(Second);
  TEditorHost Host(600, 480);
  auto* Panel = new TChartEditorPanel(Host.Form());
  Panel->SetAlign(alClient);
  Panel->SetParent(Host.AddClientPage());
  Panel->SetChart(Chart.get());
  TChartEditForm* F = Panel->Editor();
  F->Tree->SetVisible(true);
  F->Tree->SetSelected(nullptr);
  Panel->SetSeries(Second);
  EXPECT_EQ(Second, F->TheEditSeries);
  ASSERT_NE(nullptr, F->Tree->Selected());
  EXPECT_EQ(static_cast<TObject*>(Second), F->Tree->Selected()->Data());
}

// An embedded editor is shown before it knows its chart (or its options):
// what is set afterwards takes effect, and a tab hidden on the way takes
// its content with it.
TEST_F(ChartEditorTest, PanelTakesWhatIsSetAfterItIsShown)
{
  struct TCase {
    const char* Name;
    bool TreeMode;
    TChartEditorHiddenTabs Hidden;
    std::function<void(TChartEditorPanel&)> Change;
    std::function<void(TChartEditForm&)> Check;
  };
  const auto SetChart = [this](TChartEditorPanel& P) { P.SetChart(Chart.get()); };
  const std::vector<TCase> Cases = {
      {"the series list gets the chart's series", false, 0, SetChart,
       [](TChartEditForm& E) {
         EXPECT_EQ(1, E.LBSeries->Count());
         EXPECT_EQ(0, E.LBSeries->ItemIndex());
         EXPECT_TRUE(E.BAddSeries->Enabled());
       }},
      {"the hidden series list gives way to the next sheet", false, EditorTab(cetMain), SetChart,
       [this](TChartEditForm& E) {
         EXPECT_FALSE(E.TabSeriesList->TabVisible());
         EXPECT_FALSE(E.TabSeriesList->Visible());
         ASSERT_EQ(E.TabGeneral, E.SubPage->ActivePage());
         EXPECT_TRUE(E.TabGeneral->Visible());
         auto* General = dynamic_cast<TFormZuzGeneral*>(E.SheetPage(E.TabGeneral));
         ASSERT_NE(nullptr, General);
         EXPECT_EQ(static_cast<TCustomChart*>(Chart.get()), General->TheChart);
       }},
      {"no chart sheet left: the chart tab gives way too", false,
       EditorTab(cetMain) | EditorTab(cetGeneral) | EditorTab(cetAxis) | EditorTab(cetTitles) | EditorTab(cetLegend) |
           EditorTab(cetPanel) | EditorTab(cetPaging) | EditorTab(cetWalls) | EditorTab(cet3D),
       SetChart,
       [](TChartEditForm& E) {
         EXPECT_FALSE(E.TabChart->TabVisible());
         EXPECT_FALSE(E.TabChart->Visible());
         EXPECT_EQ(E.TabSeries, E.MainPage->ActivePage());
         EXPECT_TRUE(E.TabSeries->Visible());
       }},
      {"the tree lists the chart's objects", true, 0, SetChart,
       [this](TChartEditForm& E) {
         ASSERT_NE(nullptr, E.TreeNodeSeries);
         ASSERT_EQ(1, E.TreeNodeSeries->Count());
         EXPECT_EQ(static_cast<TObject*>(SeriesOf(Chart.get())), E.TreeNodeSeries->Item(0)->Data());
       }},
      {"another chart: the open page edits it", false, EditorTab(cetMain),
       [this](TChartEditorPanel& P) {
         P.SetChart(Chart.get());
         P.SetChart(Other.get());
       },
       [this](TChartEditForm& E) {
         auto* General = dynamic_cast<TFormZuzGeneral*>(E.SheetPage(E.TabGeneral));
         ASSERT_NE(nullptr, General);
         EXPECT_EQ(static_cast<TCustomChart*>(Other.get()), General->TheChart);
         EXPECT_EQ(static_cast<TCustomChart*>(Other.get()), E.LBSeries->Chart());
       }},
      {"the options of an editor component", false, 0,
       [this](TChartEditorPanel& P) {
         P.SetChart(Chart.get());
         TChartEditor Options(nullptr);
         Options.SetOptions(EditorOption(ceDelete));
         P.SetChartEditor(&Options);
         P.SetChartEditor(nullptr);
       },
       [](TChartEditForm& E) {
         EXPECT_FALSE(E.BAddSeries->Enabled());
         EXPECT_TRUE(E.BDeleteSeries->Enabled());
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorHost Host(480, 360);
    auto* Panel = new TChartEditorPanel(Host.Form());
    ASSERT_NE(nullptr, Panel->Editor());
    Panel->Editor()->Tree->SetVisible(C.TreeMode);
    Panel->Editor()->TheHiddenTabs = C.Hidden;
    Panel->SetAlign(alClient);
    Panel->SetParent(Host.AddClientPage());
    ASSERT_TRUE(Panel->Editor()->Showing());
    C.Change(*Panel);
    C.Check(*Panel->Editor());
  }
}

TEST_F(ChartEditorTest, DoubleBarPageEditsItsInnerChartInAPanel)
{
  InstallChartEditorPanelHooks();
  auto* S = new TDoubleHorizBarSeries(Chart.get());
  Chart->AddSeries(S);
  S->AddSampleValues(5);
  TEditorHost Host(480, 360);
  auto* Page = new TDoubleHorizBarEditor(Host.Form());
  AddFormTo(Page, Host.AddClientPage(), S);
  Page->PageControl1->ClickTab(Page->TabLeftChart->TabIndex());
  auto* Panel = dynamic_cast<TChartEditorPanel*>(Page->LeftChartEditor);
  ASSERT_NE(nullptr, Panel);
  EXPECT_EQ(Page->TabLeftChart, Panel->Parent());
  EXPECT_EQ(static_cast<TCustomChart*>(S->LeftChart()), Panel->Chart());
  ASSERT_NE(nullptr, Panel->Editor());
  // The inner chart's series are the page's: no tree, no main tab.
  EXPECT_FALSE(Panel->Editor()->Tree->Visible());
  EXPECT_EQ(EditorTab(cetMain), Panel->Editor()->TheHiddenTabs);
  EXPECT_FALSE(Panel->Editor()->TabSeriesList->TabVisible());
  EXPECT_EQ(Panel->Editor()->TabGeneral, Panel->Editor()->SubPage->ActivePage());
  // The panel goes with the page and lets go of the inner chart.
  delete Page;
  EXPECT_EQ(S, Chart->GetSeries(1));
}

// The embedded editor shows whenever the panel does, also when it is a
// parent of the panel that is shown again.
TEST_F(ChartEditorTest, PanelShowsItsEditorWhenItShowsThroughItsParent)
{
  TEditorHost Host(500, 400);
  TPanel* Parent = Host.AddClientPage();
  auto* Panel = new TChartEditorPanel(Parent);
  Panel->SetParent(Parent);
  Panel->SetChart(Chart.get());
  const std::function<void()> ShowAgain[] = {[&] {
                                               Parent->SetVisible(false);
                                               Parent->SetVisible(true);
                                             },
                                             [&] {
                                               Panel->SetVisible(false);
                                               Panel->SetVisible(true);
                                             }};
  for (const auto& Show : ShowAgain) {
    Panel->Editor()->SetVisible(false);
    Show();
    EXPECT_TRUE(Panel->Editor()->Visible());
    EXPECT_TRUE(Panel->Editor()->Showing());
  }
}

} // namespace

TEST_F(ChartEditorTest, PublishedSettingsAndTheirDefaults)
{
  TChartEditor E(nullptr);
  TChartEditorPanel Panel(nullptr);
  // A fresh component writes none of its settings: each holds its default.
  const auto HoldsDefault = [](TPersistent* Obj, const char* Name) {
    const TPropInfo* Prop = GetPropInfo(Obj, QString::fromLatin1(Name));
    EXPECT_NE(Prop, nullptr) << Name << " is not published";
    return Prop && (!IsStoredProp(Obj, Prop) || IsDefaultPropValue(Obj, Prop));
  };
  for (const char* Name :
       {"AutoRepaint", "DefaultTab", "HideTabs", "HighLightTabs", "Options", "PixelsPerInch", "RememberPosition",
        "TreeView", "GalleryHeight", "GalleryWidth", "Height", "Width", "Title", "Chart", "Series"})
    EXPECT_TRUE(HoldsDefault(&E, Name)) << Name;
  for (const char* Name : {"OnClose", "OnShow", "OnChangeSeriesOrder"})
    EXPECT_NE(GetPropInfo(&E, QString::fromLatin1(Name)), nullptr) << Name;
  for (const char* Name :
       {"Chart", "ChartEditor", "Series", "BevelOuter", "Align", "Anchors", "Locked", "Visible", "Enabled", "PopupMenu",
        "DragCursor", "DragKind", "DragMode", "DockSite", "UseDockManager", "Hint", "ShowHint", "ParentShowHint"})
    EXPECT_TRUE(HoldsDefault(&Panel, Name)) << Name;
  for (const char* Name : {"Constraints", "OnClick",       "OnDblClick",   "OnMouseDown",    "OnMouseMove",
                           "OnMouseUp",   "OnMouseEnter",  "OnMouseLeave", "OnContextPopup", "OnKeyDown",
                           "OnKeyPress",  "OnKeyUp",       "OnDragDrop",   "OnDragOver",     "OnStartDrag",
                           "OnEndDrag",   "OnStartDock",   "OnEndDock",    "OnDockOver",     "OnDockDrop",
                           "OnUnDock",    "OnGetSiteInfo", "OnResize",     "OnCanResize",    "OnConstrainedResize"})
    EXPECT_NE(GetPropInfo(&Panel, QString::fromLatin1(Name)), nullptr) << Name;
  // Each setting that leaves its default is written.
  struct TRow {
    const char* Name;
    std::function<void()> Change;
  };
  const TRow Rows[] = {
      {"AutoRepaint", [&] { E.SetAutoRepaint(false); }},
      {"DefaultTab", [&] { E.SetDefaultTab(cetLegend); }},
      {"HideTabs", [&] { E.SetHideTabs(EditorTab(cetAxis)); }},
      {"Options", [&] { E.SetOptions(EditorOption(ceAdd)); }},
      {"TreeView", [&] { E.SetTreeView(true); }},
      {"Width", [&] { E.SetWidth(500); }},
  };
  for (const TRow& Row : Rows) {
    Row.Change();
    EXPECT_FALSE(HoldsDefault(&E, Row.Name)) << Row.Name;
  }
  // The options' default is every option but series groups.
  const TPropInfo* Options = GetPropInfo(&E, QStringLiteral("Options"));
  ASSERT_NE(Options, nullptr);
  E.SetOptions(0xFFF & ~(1u << 7));
  EXPECT_TRUE(IsDefaultPropValue(&E, Options));
  Panel.SetBevelOuter(bvRaised);
  EXPECT_FALSE(HoldsDefault(&Panel, "BevelOuter"));
  Panel.SetLocked(true);
  EXPECT_FALSE(HoldsDefault(&Panel, "Locked"));
  Panel.SetDragKind(dkDock);
  EXPECT_FALSE(HoldsDefault(&Panel, "DragKind"));
}

TEST_F(ChartEditorTest, AFormKeepsItsEditorComponentAndThePanelsReferenceToIt)
{
  // The editor component has no parent: the form itself must write it, and
  // the panel that names it must find it when the form is read back.
  std::string Text;
  {
    TForm Saved(nullptr);
    Saved.SetName(QStringLiteral("Form1"));
    auto* C = new TChart(&Saved);
    C->SetName(QStringLiteral("Chart1"));
    C->SetParent(&Saved);
    auto* L = new TLineSeries(&Saved);
    L->SetName(QStringLiteral("Series1"));
    C->AddSeries(L);
    auto* E = new TChartEditor(&Saved);
    E->SetName(QStringLiteral("ChartEditor1"));
    E->SetChart(C);
    E->SetSeries(L);
    E->SetTitle(QStringLiteral("Edit"));
    E->SetOptions(EditorOption(ceAdd) | EditorOption(ceGroups));
    E->SetHideTabs(EditorTab(cetAxis) | EditorTab(cetPrintPreview));
    auto* P = new TChartEditorPanel(&Saved);
    P->SetName(QStringLiteral("Panel1"));
    P->SetParent(&Saved);
    P->SetChart(C);
    P->SetChartEditor(E);
    Text = TextOf(&Saved);
  }
  // Every component once: the series inside its chart only.
  const std::vector<std::string> Expected{"Form1", "ChartEditor1", "Chart1", "Series1", "Panel1"};
  EXPECT_EQ(ObjectNames(Text), Expected) << Text;

  TForm Loaded(nullptr);
  ASSERT_NO_THROW(ReadText(Text, &Loaded)) << Text;
  auto* E = dynamic_cast<TChartEditor*>(Loaded.FindComponent(QStringLiteral("ChartEditor1")));
  auto* C = dynamic_cast<TChart*>(Loaded.FindComponent(QStringLiteral("Chart1")));
  auto* L = dynamic_cast<TChartSeries*>(Loaded.FindComponent(QStringLiteral("Series1")));
  auto* P = dynamic_cast<TChartEditorPanel*>(Loaded.FindComponent(QStringLiteral("Panel1")));
  ASSERT_NE(nullptr, E);
  ASSERT_NE(nullptr, C);
  ASSERT_NE(nullptr, L);
  ASSERT_NE(nullptr, P);
  EXPECT_EQ(static_cast<TCustomChart*>(C), E->Chart());
  EXPECT_EQ(L, E->Series());
  EXPECT_EQ(QStringLiteral("Edit"), E->Title());
  EXPECT_EQ(EditorOption(ceAdd) | EditorOption(ceGroups), E->Options());
  EXPECT_EQ(EditorTab(cetAxis) | EditorTab(cetPrintPreview), E->HideTabs());
  EXPECT_EQ(E, P->ChartEditor());
  EXPECT_EQ(static_cast<TCustomChart*>(C), P->Chart());
  ASSERT_NE(nullptr, P->Editor());
  EXPECT_EQ(E->Options(), P->Editor()->EditorOptions);
  EXPECT_EQ(1, C->SeriesCount());
}

// Every setting away from its default, and values that are another
// setting's default (no options at all, no bevel), come back from a form
// as they were saved; a fresh panel has its own size and bevel.
TEST_F(ChartEditorTest, EverySettingSurvivesAFormSavedAndRead)
{
  std::string Text;
  {
    TForm Saved(nullptr);
    Saved.SetName(QStringLiteral("Form1"));
    auto* E = new TChartEditor(&Saved);
    E->SetName(QStringLiteral("ChartEditor1"));
    E->SetAutoRepaint(false);
    E->SetDefaultTab(cetPrintPreview);
    E->SetHighLightTabs(true);
    E->SetOptions(0);
    E->SetPixelsPerInch(120);
    E->SetRememberPosition(true);
    E->SetTreeView(true);
    E->SetGalleryHeight(77);
    E->SetGalleryWidth(88);
    E->SetHeight(400);
    E->SetWidth(500);
    auto* P = new TChartEditorPanel(&Saved);
    P->SetName(QStringLiteral("Panel1"));
    P->SetParent(&Saved);
    P->SetBevelOuter(bvNone);
    P->SetWidth(100);
    P->SetLocked(true);
    P->SetDragKind(dkDock);
    Text = TextOf(&Saved);
  }
  TForm Loaded(nullptr);
  ASSERT_NO_THROW(ReadText(Text, &Loaded)) << Text;
  auto* E = dynamic_cast<TChartEditor*>(Loaded.FindComponent(QStringLiteral("ChartEditor1")));
  auto* P = dynamic_cast<TChartEditorPanel*>(Loaded.FindComponent(QStringLiteral("Panel1")));
  ASSERT_NE(nullptr, E);
  ASSERT_NE(nullptr, P);
  EXPECT_FALSE(E->AutoRepaint());
  EXPECT_EQ(cetPrintPreview, E->DefaultTab());
  EXPECT_TRUE(E->HighLightTabs());
  EXPECT_EQ(0u, E->Options());
  EXPECT_EQ(120, E->PixelsPerInch());
  EXPECT_TRUE(E->RememberPosition());
  EXPECT_TRUE(E->TreeView());
  EXPECT_EQ(77, E->GalleryHeight());
  EXPECT_EQ(88, E->GalleryWidth());
  EXPECT_EQ(400, E->Height());
  EXPECT_EQ(500, E->Width());
  EXPECT_EQ(bvNone, P->BevelOuter());
  EXPECT_EQ(100, P->Width());
  EXPECT_EQ(291, P->Height());
  EXPECT_TRUE(P->Locked());
  EXPECT_EQ(dkDock, P->DragKind());
  TChartEditorPanel Fresh(nullptr);
  EXPECT_EQ(bvLowered, Fresh.BevelOuter());
}

// The panel jumps to the part of the chart under the real mouse pointer,
// wherever the chart stands on the screen.
TEST_F(ChartEditorTest, PanelSelectsThePartUnderTheMousePointerUnderX)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Chart under the mouse"));
  Form.SetBounds(40, 40, 1100, 520);
  auto* C = new TChart(&Form);
  C->SetParent(&Form);
  C->SetBounds(0, 0, 500, 400);
  C->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C->SetView3D(false);
  auto* S = new TLineSeries(&Form);
  C->AddSeries(S);
  for (int I = 0; I < 8; ++I)
    S->Add(I % 3);
  C->Title()->SetVisible(true);
  C->Title()->SetCaption(QStringLiteral("Depth"));
  C->Legend()->SetVisible(true);
  auto* Panel = new TChartEditorPanel(&Form);
  Panel->SetParent(&Form);
  Panel->SetBounds(510, 0, 580, 500);
  Panel->SetChart(C);
  Form.Show();
  TChartEditForm* F = Panel->Editor();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()) && C->ChartRect.Width() > 100; }, "the chart drawn"))
      return;
    User.OnMain([&] { F->Tree->SetVisible(true); });
    const auto Centre = [](const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; };
    struct TRow {
      const char* Name;
      TPoint At;
      TObject* Selected;
    };
    const std::vector<TRow> Rows = User.OnMain([&] {
      return std::vector<TRow>{
          {"title", Centre(C->Title()->GetShapeBounds()), C->Title()},
          {"legend", Centre(C->Legend()->GetRectLegend()), F->TabLegend},
          {"series", TPoint{S->CalcXPos(3), S->CalcYPos(3)}, S},
      };
    });
    for (const TRow& R : Rows) {
      SCOPED_TRACE(R.Name);
      User.Move(User.OnMain([&] { return ToQPoint(C->ClientToScreen(R.At)); }));
      User.OnMain([&] {
        F->Tree->SetSelected(nullptr);
        Panel->SelectUnderMouse();
        ASSERT_NE(nullptr, F->Tree->Selected());
        EXPECT_EQ(R.Selected, F->Tree->Selected()->Data());
      });
    }
  });
}

// The user moving a series down in the editor's list: the component's
// order event hears which list and which two series were swapped.
TEST_F(ChartEditorTest, SeriesSwappedInTheEditorReachTheOrderEvent)
{
  auto* Second = new TLineSeries(Chart.get());
  Chart->AddSeries(Second);
  TChartSeries* First = SeriesOf(Chart.get());
  TChartEditor E(nullptr);
  E.SetChart(Chart.get());
  std::vector<TCustomChartSeries*> Swapped;
  TChartListBox* From = nullptr;
  E.OnChangeSeriesOrder = [&](TChartListBox* L, TCustomChartSeries* A, TCustomChartSeries* B) {
    From = L;
    Swapped = {A, B};
  };
  TChartListBox* List = nullptr;
  TShownEditor Shown([&](TChartEditForm* F) {
    List = F->LBSeries;
    F->LBSeries->SelectItem(0);
    F->BMoveDown->Click();
  });
  E.Execute();
  ASSERT_NE(nullptr, List);
  EXPECT_EQ(List, From);
  EXPECT_EQ((std::vector<TCustomChartSeries*>{First, Second}), Swapped);
  EXPECT_EQ(Second, SeriesOf(Chart.get()));
}

namespace {

// A chart that counts the repaints it lets through.
class TRepaintCountedChart : public TImageTChart {
public:
  using TImageTChart::TImageTChart;
  void Invalidate() override
  {
    if (AutoRepaint())
      ++Repaints;
    TImageTChart::Invalidate();
  }
  int Repaints = 0;
};

} // namespace

// Changes made while the editor is open repaint the chart at once, unless
// the component turns repainting off: then none does, and closing the
// editor repaints it once.
TEST_F(ChartEditorTest, ChartRepaintsOnceWhenTheEditorClosesWithoutAutoRepaint)
{
  for (const bool Auto : {false, true}) {
    SCOPED_TRACE(Auto ? "repainting" : "not repainting");
    TRepaintCountedChart C(300, 200);
    auto* S = new TLineSeries(&C);
    C.AddSeries(S);
    S->Add(1);
    TChartEditor E(nullptr);
    E.SetChart(&C);
    E.SetAutoRepaint(Auto);
    int WhileOpen = -1;
    TShownEditor Shown([&](TChartEditForm*) {
      C.Repaints = 0;
      S->Add(5);
      S->SetSeriesColor(clRed);
      WhileOpen = C.Repaints;
      C.Repaints = 0;
    });
    E.Execute();
    if (Auto) {
      EXPECT_GT(WhileOpen, 0);
      EXPECT_EQ(0, C.Repaints);
    } else {
      EXPECT_EQ(0, WhileOpen);
      EXPECT_EQ(1, C.Repaints);
    }
  }
}
