// The chart editor over a graph window fed by the cast: "&Edit..." on the
// window's "Chart" menu opens it on the window's chart; samples keep
// reaching the lines while it is open, each line its own item's values also
// after the editor reorders and deletes lines; a maximum typed on the Axis
// page reaches the axis and the next picture, and stays after closing.
#include "CastFixture.h"

#include "app/windows/ChartPicture.h"
#include "app/windows/MDIBathyGraph.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/MDIScale.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/form/ChartActionEdit.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/io/ChartFile.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/Buttons.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "platform/ClassRegistry.h"
#include "rtl/Numbers.h"

#include <QScopeGuard>
#include <QTimer>

namespace {

const std::set<int> EditCastWithDepth = {0, 1, 2, 3, 4, 5, 6, 7, 10};

class ChartEditWindowsTest : public TCastTest {
protected:
  void SetUp() override
  {
    TCastTest::SetUp();
    InitializeChartFiles();
    InitializeChartEditor();
    RegisterZuzSeriesEditors();
  }

  // Every line of the graph ends with the latest value of the item its
  // title names; a line of no shown item is an error.
  void ExpectEachLineHoldsItsOwnItem(TMDIGraph& Graph)
  {
    TChart* Chart = Graph.Chart1;
    for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
      TChartSeries* S = Chart->GetSeries(I);
      int32_t Item = -1;
      for (int32_t N : Graph.ShownItems())
        if (Graph.ItemName(N) == S->Title())
          Item = N;
      ASSERT_GE(Item, 0) << S->Title().toStdString();
      ASSERT_GT(S->Count(), 0) << S->Title().toStdString();
      const double Expected = StrToFloat(Core().Value(2 * Item - 1));
      EXPECT_DOUBLE_EQ(S->YValue(S->Count() - 1), Expected) << S->Title().toStdString();
    }
  }
};

} // namespace

TEST_F(ChartEditWindowsTest, EditOpensTheEditorWhileSamplesKeepReachingTheirOwnLines)
{
  StartWith(EditCastWithDepth);
  auto* Graph = Open<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(Graph, nullptr);
  Choose(*Graph, {7, 3, 1});
  Cast(5);
  ASSERT_EQ(Graph->Chart1->SeriesCount(), 3);

  TMenuItem* ChartMenu = Graph->PopupActionBar1->Items()->Items(3);
  ASSERT_EQ(ChartMenu->Caption(), QStringLiteral("Chart"));
  TMenuItem* Edit = ChartMenu->Items(2);
  ASSERT_EQ(Edit->Action(), Graph->ChartActionEdit1);
  EXPECT_EQ(Edit->Caption(), QStringLiteral("&Edit..."));
  EXPECT_EQ(Graph->ChartActionEdit1->Chart(), Graph->Chart1);

  bool Opened = false;
  TChartAxis* Left = Graph->Chart1->LeftAxis();
  ZuzShowChartEditor = [&](TChartEditForm* E) {
    Opened = true;
    // As the application's input events do, the editor's acts wait for the
    // painter to be done with the chart.
    TPictureChart::WaitAll();
    E->Tree->SetVisible(false);
    E->Show();
    EXPECT_EQ(E->TheChart, Graph->Chart1);
    EXPECT_EQ(E->Caption(), QStringLiteral("Editing ") + Graph->Chart1->Name());
    EXPECT_EQ(E->SubPage->ActivePage(), E->TabSeriesList);
    const int32_t Before = Graph->Chart1->GetSeries(0)->Count();
    Cast(2);
    EXPECT_EQ(Graph->Chart1->GetSeries(0)->Count(), Before + 2) << "samples reach the window behind";

    TPictureChart::WaitAll();
    E->LBSeries->ClearSelection();
    E->LBSeries->SetItemIndex(0);
    E->LBSeries->SetSelected(0, true);
    E->LBSeriesRefreshButtons();
    E->BMoveDown->Click();
    Cast(2);
    ExpectEachLineHoldsItsOwnItem(*Graph);

    TPictureChart::WaitAll();
    E->EditorOptions &= ~EditorOption(ceAskDelete);
    E->LBSeries->ClearSelection();
    E->LBSeries->SetItemIndex(2);
    E->LBSeries->SetSelected(2, true);
    E->LBSeriesRefreshButtons();
    E->BDeleteSeries->Click();
    EXPECT_EQ(Graph->Chart1->SeriesCount(), 2);
    Cast(2);
    ExpectEachLineHoldsItsOwnItem(*Graph);

    TPictureChart::WaitAll();
    E->SubPage->SetActivePage(E->TabAxis);
    E->SubPageChange(E->SubPage);
    auto* Axis = dynamic_cast<TFormZuzAxis*>(E->SheetPage(E->TabAxis));
    ASSERT_NE(Axis, nullptr);
    EXPECT_EQ(Axis->TheAxis, Left);
    Axis->EAxisMax->SetText(QStringLiteral("123"));
    EXPECT_EQ(Left->Maximum(), 123);
    EXPECT_FALSE(Graph->PictureChart()->PictureCurrent()) << "the change waits for the next picture";
    Cast(1);
    TPictureChart::WaitAll();
    EXPECT_TRUE(Graph->PictureChart()->PictureCurrent());
    E->BClose->Click();
    EXPECT_EQ(E->ModalResult(), mrCancel);
  };
  const auto Restore = qScopeGuard([] { ZuzShowChartEditor = nullptr; });
  Edit->Click();
  ASSERT_TRUE(Opened);
  EXPECT_EQ(Left->Maximum(), 123) << "closing keeps the change";
  EXPECT_FALSE(Left->AutomaticMaximum());
  Cast(2);
  ExpectEachLineHoldsItsOwnItem(*Graph);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Every node of the editor's tree, chosen in turn on the depth profile's
// chart, opens its page without an error: the pages that lay the chart out to fill their controls (the
// legend's columns, the axis's labels) must not show a picture outside a
// paint.
namespace {

// Every node of the editor's tree, parents before their children.
std::vector<TTreeNode*> EditorTreeNodes(TChartEditForm& E)
{
  std::vector<TTreeNode*> Nodes;
  std::function<void(TTreeNode*)> Collect = [&](TTreeNode* N) {
    Nodes.push_back(N);
    for (int32_t I = 0; I < N->Count(); ++I)
      Collect(N->Item(I));
  };
  for (int32_t I = 0; I < E.Tree->TopCount(); ++I)
    Collect(E.Tree->TopItem(I));
  return Nodes;
}

} // namespace

TEST_F(ChartEditWindowsTest, EveryTreeNodeOfTheEditorOpensWithoutAnError)
{
  StartWith(EditCastWithDepth);
  auto* Profile = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  ASSERT_NE(Profile, nullptr);
  Choose(*Profile, {3, 5});
  Cast(5);

  QStringList Visited;
  ZuzShowChartEditor = [&](TChartEditForm* E) {
    TPictureChart::WaitAll();
    E->Show();
    ASSERT_TRUE(E->TreeMode());
    const std::vector<TTreeNode*> Nodes = EditorTreeNodes(*E);
    ASSERT_NE(E->Tree->FindNode(QStringLiteral("Legend")), nullptr);
    for (TTreeNode* N : Nodes) {
      const auto Before = Errors.size();
      try {
        E->Tree->SetSelected(N);
        QCoreApplication::processEvents();
      } catch (const std::exception& X) {
        Errors.append(ExceptionMessage(X));
      }
      for (auto K = Before; K < Errors.size(); ++K)
        Errors[K] = N->Text() + QStringLiteral(": ") + Errors[K];
      Visited.append(N->Text());
    }
    E->BClose->Click();
  };
  const auto Restore = qScopeGuard([] { ZuzShowChartEditor = nullptr; });
  Profile->ChartActionEdit1->Execute();
  EXPECT_TRUE(Visited.contains(QStringLiteral("Legend"))) << Visited.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(Visited.contains(QStringLiteral("Axis"))) << Visited.join(QLatin1Char(',')).toStdString();
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Clicks every tab of every page control showing inside Parent, as the
// user would, and the tabs of the sheets each click shows. The data source
// tab is left alone: its pages are the series editor tests' own.
void ClickEveryShownTab(TWinControl* Parent)
{
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I));
    if (!W || !W->Showing())
      continue;
    auto* Pages = dynamic_cast<TPageControl*>(W);
    if (!Pages) {
      ClickEveryShownTab(W);
      continue;
    }
    for (int32_t T = 0; T < Pages->TabCount(); ++T) {
      if (Pages->TabSheetOfTab(T)->Caption() == QStringLiteral("Data Source"))
        continue;
      Pages->ClickTab(T);
      QCoreApplication::processEvents();
      if (Pages->ActivePage())
        ClickEveryShownTab(Pages->ActivePage());
    }
  }
}
} // namespace

TEST_F(ChartEditWindowsTest, SamplesKeepComingWhileTheModalEditorVisitsEveryNodeAndTab)
{
  // The editor reads and changes the chart whenever the user acts; the
  // window's chart must not be drawn on the painter thread meanwhile, as
  // the samples behind the editor keep asking for new pictures.
  StartWith(EditCastWithDepth);
  auto* Profile = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  ASSERT_NE(Profile, nullptr);
  Choose(*Profile, {3, 5});
  Cast(5);

  int32_t Visited = 0;
  int64_t PicturesWhileOpen = -1;
  ZuzShowChartEditor = [&](TChartEditForm* E) {
    TPictureChart::WaitAll();
    TPictureChart* Chart = Profile->PictureChart();
    const int64_t PicturesBefore = Chart ? Chart->PicturesDrawn() : -1;
    QTimer::singleShot(0, [&, E, Chart, PicturesBefore] {
      const std::vector<TTreeNode*> Nodes = EditorTreeNodes(*E);
      for (TTreeNode* N : Nodes) {
        try {
          E->Tree->SetSelected(N);
          QCoreApplication::processEvents();
          ClickEveryShownTab(E);
          Cast(1);
        } catch (const std::exception& X) {
          Errors.append(N->Text() + QStringLiteral(": ") + ExceptionMessage(X));
        }
        ++Visited;
      }
      TPictureChart::WaitAll();
      if (Chart)
        PicturesWhileOpen = Chart->PicturesDrawn() - PicturesBefore;
      E->BClose->Click();
    });
    E->ShowModal();
  };
  const auto Restore = qScopeGuard([] { ZuzShowChartEditor = nullptr; });
  Profile->ChartActionEdit1->Execute();
  EXPECT_GT(Visited, 10);
  EXPECT_EQ(PicturesWhileOpen, 0) << "the painter thread drew the chart the editor had open";
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The gallery's "Change..." replaces a series by one of the new kind; the
// window must go on feeding whatever stands in the old one's place, in
// every window kind that has a chart. A twin window of the same kind and
// items, left alone, says what the changed one must hold.
namespace {

TCustomChart* ChartOf(TDisplayWindow& W)
{
  if (auto* C = dynamic_cast<TChartWindow*>(&W))
    return C->Chart1;
  if (auto* S = dynamic_cast<TMDIScale*>(&W))
    return S->Chart1;
  return nullptr;
}

} // namespace

TEST_F(ChartEditWindowsTest, ASeriesChangedToAnotherKindAndBackKeepsGettingTheSamples)
{
  const struct {
    TMdiChildKind Kind;
    std::vector<int> Items; // empty: every item the window may show
  } Cases[] = {
      {TMdiChildKind::Graph, {7, 3, 1}},
      {TMdiChildKind::BathyGraph, {3, 5}},
      {TMdiChildKind::PositionGraph, {}},
      {TMdiChildKind::Scale, {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Kind));
    StartWith(EditCastWithDepth);
    Host->OpenFromMenu(Case.Kind);
    Host->OpenFromMenu(Case.Kind);
    const std::vector<TDisplayWindow*> Twins = Windows<TDisplayWindow>();
    ASSERT_EQ(Twins.size(), 2u);
    for (TDisplayWindow* W : Twins) {
      if (W->Choice() == TItemChoice::None)
        continue;
      std::vector<int> Items = Case.Items;
      if (Items.empty())
        for (int N = 1; N <= 30; ++N)
          if (!W->ItemName(N).isEmpty() && W->ItemSelectable(W->ItemName(N)))
            Items.push_back(N);
      ASSERT_FALSE(Items.empty());
      for (int N : Items)
        W->ActionExecute(N);
    }
    Cast(4);
    TCustomChart* Changed = ChartOf(*Twins[0]);
    TCustomChart* Plain = ChartOf(*Twins[1]);
    ASSERT_TRUE(Changed && Plain);
    ASSERT_GT(Changed->SeriesCount(), 0);

    TPictureChart::WaitAll();
    for (const char* Kind : {"TAreaSeries", "TLineSeries"}) {
      TChartSeries* S = Changed->GetSeries(0);
      ChangeSeriesType(S, FindClassInfo(QString::fromLatin1(Kind)));
      ASSERT_EQ(Changed->GetSeries(0), S);
      Cast(2);
    }
    Cast(3);
    TPictureChart::WaitAll();
    ASSERT_EQ(Changed->SeriesCount(), Plain->SeriesCount());
    for (int32_t I = 0; I < Plain->SeriesCount(); ++I) {
      const TChartSeries& A = *Changed->GetSeries(I);
      const TChartSeries& B = *Plain->GetSeries(I);
      ASSERT_GT(B.Count(), 0);
      EXPECT_EQ(A.Count(), B.Count()) << B.Title().toStdString();
      if (A.Count() != B.Count())
        continue;
      for (int32_t P = 0; P < B.Count(); ++P) {
        EXPECT_EQ(A.XValue(P), B.XValue(P)) << B.Title().toStdString() << " point " << P;
        EXPECT_EQ(A.YValue(P), B.YValue(P)) << B.Title().toStdString() << " point " << P;
      }
    }
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
  }
}
