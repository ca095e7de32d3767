// Tree mode of the chart editor: a tree of the chart's objects on the left
// and, beside it, the sheet (or only the inner page) of the chosen node,
// pointed at the node's object.
#include "chart/editor/form/ChartEditForm.h"

#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "rtl/StringList.h"

#include <algorithm>

namespace ChartEditTreeLocal {

// Index is zero-based and goes into the text as it is, so the first sub-axis reads "SubAxis 0". A
// tree refresh and AddSubAxisClick both take their text from here and so label a new sub-axis
// alike.
String SubAxisText(int32_t Index) { return QStringLiteral("SubAxis ") + QString::number(Index); }

// The chart's series nodes are expanded only while they fit on the tree.
constexpr int32_t MaxExpandedSeries = 10;

// A null control is passed over and one already at home is left alone, so callers can ask for this
// at every change of node without reparenting anything needlessly.
void PutBack(TControl* Control, TWinControl* Home)
{
  if (Control && Control->Parent() != Home)
    Control->SetParent(Home);
}

} // namespace ChartEditTreeLocal

using namespace ChartEditTreeLocal;

// The sheet is also the node's data: NodeOfData finds the node by that pointer, and TreeChange
// tells from its type what to show.
TTreeNode* TChartEditForm::AddSheetNode(TTreeNode* Parent, TTabSheet* Sheet)
{
  return Tree->AddChild(Parent, Sheet->Caption(), Sheet);
}

void TChartEditForm::AddAxisNode(TTreeNode* Parent, TChartAxis* Axis, const String& Text)
{
  TTreeNode* Node = Tree->AddChild(Parent, Text, Axis);
  if (TChartCustomAxes* Subs = Axis->SubAxesIfAny())
    for (int32_t I = 0; I < Subs->Count(); ++I)
      Tree->AddChild(Node, SubAxisText(I), Subs->Get(I));
}

// The order matters: TreeChange uses a node's index below the axis sheet as the row of the axis
// page's list, so the axes must stand here in the same order as there.
void TChartEditForm::AddAxisNodes(TTreeNode* AxisSheetNode)
{
  const std::pair<TChartAxis*, const String*> Main[] = {
      {TheChart->LeftAxis(), &ZuzMsg_LeftAxis},   {TheChart->RightAxis(), &ZuzMsg_RightAxis},
      {TheChart->TopAxis(), &ZuzMsg_TopAxis},     {TheChart->BottomAxis(), &ZuzMsg_BottomAxis},
      {TheChart->DepthAxis(), &ZuzMsg_DepthAxis}, {TheChart->DepthTopAxis(), &ZuzMsg_DepthTopAxis}};
  for (const auto& [Axis, Text] : Main)
    AddAxisNode(AxisSheetNode, Axis, *Text);
  const int32_t Axes = TheChart->Axes().Count();
  for (int32_t I = 6; I < Axes; ++I)
    AddAxisNode(AxisSheetNode, TheChart->Axes()[I], ZuzMsg_CustomAxesEditor + QString::number(I - 6));
}

void TChartEditForm::RefreshAxisNodes()
{
  // The axis page adds and frees custom axes and sub-axes while its whole
  // sheet (list and buttons) shows for the sheet's node: the axis nodes
  // must not keep a freed axis, nor miss a new one.
  if (!TreePanel || !TheChart)
    return;
  // Null when the axis sheet was hidden as the tree was filled; there are then no axis nodes to
  // renew.
  TTreeNode* AxisSheetNode = NodeOfData(TabAxis);
  if (!AxisSheetNode)
    return;
  Tree->BeginUpdate();
  Tree->DeleteChildren(AxisSheetNode);
  AddAxisNodes(AxisSheetNode);
  Tree->EndUpdate();
}

// Keeps the editor from holding an axis that is going away: TheAxis is cleared even without a
// tree, then the axis' node is removed. Other events, and any that come while the form itself is
// being destroyed, are ignored.
void TChartEditForm::ZuzEvent(TZuzEvent* Event)
{
  const auto* E = dynamic_cast<const TZuzAxisLeavingEvent*>(Event);
  if (!E || (ComponentState() & csDestroying))
    return;
  const TObject* Gone = E->Axis;
  if (TheAxis == E->Axis)
    TheAxis = nullptr;
  TTreeNode* AxisSheetNode = TreePanel ? NodeOfData(TabAxis) : nullptr;
  if (!AxisSheetNode)
    return;
  // A custom axis' sub-axes leave before it, each taking its node; the
  // custom axis' own going renumbers the custom axes after it.
  for (int32_t I = AxisSheetNode->Count() - 1; I >= 0; --I) {
    TTreeNode* Node = AxisSheetNode->Item(I);
    if (Node->Data() == Gone) {
      // The rebuild reads the chart's axes again, so it counts on the leaving axis being out of
      // that list by now; otherwise its node would come back. It also frees the node this loop
      // stands on, hence the return straight after.
      RefreshAxisNodes();
      return;
    }
    // Counted down, so that deleting a node does not shift the ones still to be looked at.
    for (int32_t J = Node->Count() - 1; J >= 0; --J)
      if (Node->Item(J)->Data() == Gone)
        Tree->Delete(Node->Item(J));
  }
}

void TChartEditForm::PrepareTree()
{
  // Set up again for another chart, the editor keeps its layout and only
  // fills the tree anew.
  if (!TreePanel) {
    TreeSplitter->SetVisible(true);
    // Taken before the form grows by the tree and its splitter, so it holds the width without
    // them.
    OldWidth = Width();
    SetWidth(Width() + Tree->Width() + TreeSplitter->Width());
    MainPage->SetVisible(false);
    TreePanel = new TPanel(this);
    TreePanel->SetParent(this);
    TreePanel->SetAlign(alClient);
    TreePanel->SetBevelOuter(bvNone);
    TreePanel->SetCaption(String());
  }
  Tree->BeginUpdate();
  Tree->Clear();
  // Clearing the tree freed these nodes. Each pointer stays null when its sheet is hidden, and the
  // methods that add or remove nodes later test for that.
  TreeNodeSeries = nullptr;
  TreeNodeTools = nullptr;
  TreeNodeAnimations = nullptr;
  if (TabSeriesList->TabVisible() || TabSeries->TabVisible()) {
    TreeNodeSeries = AddSheetNode(nullptr, TabSeriesList);
    RefreshSeriesNodes();
    // Ten series still open the node; eleven leave it closed.
    TreeNodeSeries->SetExpanded(TheChart && TheChart->SeriesCount() <= MaxExpandedSeries);
  }
  bool AnyChartSheet = false;
  // Page 0 is left out here and in the loop below: the series list already has a top node of its
  // own. With no other page visible, the chart gets no node.
  for (int32_t I = 1; I < SubPage->PageCount(); ++I)
    AnyChartSheet = AnyChartSheet || SubPage->Pages(I)->TabVisible();
  if (AnyChartSheet && TheChart) {
    // The data is the inner page control, not TabChart: TreeChange compares with SubPage to show
    // all the chart's sheets together.
    TTreeNode* ChartNode = Tree->AddChild(nullptr, TabChart->Caption(), SubPage);
    for (int32_t I = 1; I < SubPage->PageCount(); ++I) {
      TTabSheet* Sheet = SubPage->Pages(I);
      if (!Sheet->TabVisible())
        continue;
      TTreeNode* Node = AddSheetNode(ChartNode, Sheet);
      if (Sheet == TabAxis) {
        AddAxisNodes(Node);
      } else if (Sheet == TabTitle) {
        // The four titles must keep this order, since TreeChange takes the node's index as the row
        // of the title page's combo: the subtitle, second here, selects row 1.
        Tree->AddChild(Node, ZuzMsg_Title, TheChart->Title());
        Tree->AddChild(Node, ZuzMsg_SubTitle, TheChart->SubTitle());
        Tree->AddChild(Node, ZuzMsg_SubFoot, TheChart->SubFoot());
        Tree->AddChild(Node, ZuzMsg_Foot, TheChart->Foot());
      } else if (Sheet == TabWalls) {
        Tree->AddChild(Node, ZuzTranslateString(QStringLiteral("Left")), TheChart->LeftWall());
        Tree->AddChild(Node, ZuzTranslateString(QStringLiteral("Right")), TheChart->RightWall());
        Tree->AddChild(Node, ZuzTranslateString(QStringLiteral("Bottom")), TheChart->BottomWall());
        Tree->AddChild(Node, ZuzTranslateString(QStringLiteral("Back")), TheChart->BackWall());
      }
    }
    ChartNode->SetExpanded(true);
  }
  for (int32_t I = 2; I < MainPage->PageCount(); ++I) {
    TTabSheet* Sheet = MainPage->Pages(I);
    if (!Sheet->TabVisible())
      continue;
    TTreeNode* Node = AddSheetNode(nullptr, Sheet);
    if (Sheet == TabTools || Sheet == TabAnimations) {
      (Sheet == TabTools ? TreeNodeTools : TreeNodeAnimations) = Node;
      // Without a chart the sheet still gets its node, just with no children.
      TChartTools* List = !TheChart ? nullptr : Sheet == TabTools ? &TheChart->Tools() : &TheChart->Animations();
      for (int32_t T = 0; List && T < List->Count(); ++T)
        if (TZuzCustomTool* Tool = List->Items(T); Tool->ShowInEditor())
          AddToolNode(Node, Tool);
    }
  }
  Tree->EndUpdate();
  if (TreeNodeSeries)
    Tree->SetSelected(TreeNodeSeries);
  if (Tree->CanFocus())
    Tree->SetFocus();
}

void TChartEditForm::RefreshSeriesNodes()
{
  if (!TreeMode() || !TreeNodeSeries || !TheChart)
    return;
  Tree->BeginUpdate();
  Tree->DeleteChildren(TreeNodeSeries);
  for (int32_t I = 0; I < TheChart->SeriesCount(); ++I) {
    TChartSeries* S = TheChart->GetSeries(I);
    // A chart being designed lists even the series that ask not to show in the editor. Otherwise
    // some may be skipped, so a node's index need not be the series' index; look nodes up by their
    // data.
    if ((TheChart->ComponentState() & csDesigning) || S->ShowInEditor()) {
      Tree->AddChild(TreeNodeSeries, SeriesTitleOrName(S, true), S);
      // A series leaves the chart (and is rebuilt here) before it is
      // freed, and may be freed while the series list does not show:
      // its node must not outlive it.
      S->FreeNotification(this);
    }
  }
  Tree->EndUpdate();
}

// Searches depth first from the top nodes and returns the first whose data is this very pointer,
// or null. The object is only compared, never used, so one that is on its way out can still be
// looked up.
TTreeNode* TChartEditForm::NodeOfData(const TObject* AObject) const
{
  TTreeNode* Found = nullptr;
  std::function<void(TTreeNode*)> Walk = [&](TTreeNode* N) {
    if (Found)
      return;
    if (N->Data() == AObject) {
      Found = N;
      return;
    }
    for (int32_t I = 0; I < N->Count(); ++I)
      Walk(N->Item(I));
  };
  for (int32_t I = 0; I < Tree->TopCount(); ++I)
    Walk(Tree->TopItem(I));
  return Found;
}

void TChartEditForm::SelectTreeNodeData(TObject* AObject)
{
  TTreeNode* Found = NodeOfData(AObject);
  if (Found && Found != Tree->Selected())
    Tree->SetSelected(Found);
}

// Gives the inner pages that tree mode borrows back to the forms they belong to. A page not made
// yet is skipped, as its cast or pointer is null.
void TChartEditForm::ReparentInner()
{
  if (auto* Axis = dynamic_cast<TFormZuzAxis*>(SheetPage(TabAxis)))
    PutBack(Axis->PageAxis, Axis);
  if (auto* Title = dynamic_cast<TFormZuzTitle*>(SheetPage(TabTitle)))
    PutBack(Title->PageControlTitle, Title);
  if (FTools)
    PutBack(FTools->PanelToolEditor, FTools);
  if (FAnimations)
    PutBack(FAnimations->PanelEditor, FAnimations);
}

// Returns a sheet to the page control and position recorded in FSubSheets or FMainSheets. A sheet
// in neither list goes to the main page control and keeps whatever position it gets there.
void TChartEditForm::PutSheetBack(TTabSheet* Sheet)
{
  TPageControl* Page = MainPage;
  int32_t Index = -1;
  if (const auto S = std::find(FSubSheets.begin(), FSubSheets.end(), Sheet); S != FSubSheets.end()) {
    Page = SubPage;
    Index = static_cast<int32_t>(S - FSubSheets.begin());
  } else if (const auto M = std::find(FMainSheets.begin(), FMainSheets.end(), Sheet); M != FMainSheets.end()) {
    Index = static_cast<int32_t>(M - FMainSheets.begin());
  }
  if (Sheet->Parent() != Page)
    Sheet->SetPageControl(Page);
  // Other sheets may still be away, leaving fewer pages than the recorded index needs: with index
  // 5 and three pages present, the sheet goes to position 2.
  if (Index >= 0)
    Sheet->SetPageIndex(std::min(Index, Page->PageCount() - 1));
}

void TChartEditForm::ResetParentTab(TPageControl* Page)
{
  // Going through the sheets in their recorded order lets each find its earlier neighbours already
  // in place, so the positions come out right.
  for (TTabSheet* Sheet : Page == SubPage ? FSubSheets : FMainSheets)
    PutSheetBack(Sheet);
  ReparentInner();
  PutBack(SubPage, TabChart);
}

// The former active sheet goes home before the new one is activated. Pass false for Change when
// the caller runs MainPageChange itself, as TreeChange does with the form as sender.
void TChartEditForm::SetMainTab(TTabSheet* Sheet, bool Change)
{
  if (TTabSheet* Old = MainPage->ActivePage())
    PutSheetBack(Old);
  PutSheetBack(Sheet);
  MainPage->SetActivePage(Sheet);
  if (FTools)
    PutBack(FTools->PanelToolEditor, FTools);
  if (FAnimations)
    PutBack(FAnimations->PanelEditor, FAnimations);
  if (Change)
    MainPageChange(MainPage);
}

// Unlike SetMainTab, this runs the change handler either way; Change only decides whether the page
// control or the form is passed as the sender.
void TChartEditForm::SetSubTab(TTabSheet* Sheet, bool Change)
{
  PutBack(SubPage, TabChart);
  if (TTabSheet* Old = SubPage->ActivePage())
    PutSheetBack(Old);
  PutSheetBack(Sheet);
  SubPage->SetActivePage(Sheet);
  ReparentInner();
  SubPageChange(Change ? static_cast<TObject*>(SubPage) : this);
}

void TChartEditForm::TreeChange(TTreeNode* Node)
{
  if (!TreePanel)
    return;
  // Whatever the last node showed goes home (a sheet to its page control,
  // an inner page back into its page).
  while (TreePanel->ControlCount() > 0) {
    // The first child is taken each time because both branches remove it from the panel; the loop
    // ends when the panel is empty.
    TControl* C = TreePanel->Controls(0);
    if (auto* Sheet = dynamic_cast<TTabSheet*>(C))
      PutSheetBack(Sheet);
    else
      C->SetParent(nullptr);
  }
  ReparentInner();
  PutBack(SubPage, TabChart);
  TObject* Data = Node ? Node->Data() : nullptr;
  if (!Data)
    return;
  if (auto* Sheet = dynamic_cast<TTabSheet*>(Data)) {
    // A sheet not among the inner ones is treated as a main sheet.
    if (std::find(FSubSheets.begin(), FSubSheets.end(), Sheet) == FSubSheets.end())
      SetMainTab(Sheet, true);
    else
      SetSubTab(Sheet, true);
    Sheet->SetParent(TreePanel);
    Sheet->SetAlign(alClient);
    Sheet->SetVisible(true);
    TreePanel->Realign();
    if (Sheet == TabSeriesList) {
      if (LBSeries->CanFocus())
        LBSeries->Invalidate();
      // The buttons were last set while the list lay hidden, when no row
      // counted as current: they would stay off for the row shown selected.
      LBSeriesRefreshButtons();
      if (TheChart && Groups->Count() + 1 != TheChart->SeriesList().Groups().Count())
        ShowHideGroups();
    } else if (Sheet == TabAnimations && FAnimations) {
      FAnimations->SelectIfAny();
    }
  } else if (auto* S = dynamic_cast<TChartSeries*>(Data)) {
    TreeSelectSeries(S);
  } else if (Data == SubPage) {
    // All inner sheets must be home first, since the page control is about to be shown with its
    // full set of tabs.
    ResetParentTab(SubPage);
    SubPage->SetParent(TreePanel);
    SubPage->SetAlign(alClient);
    TabSeriesList->SetTabVisible(false);
    // The series list was just hidden and cannot stay the active page, so the general sheet takes
    // its place.
    if (SubPage->ActivePage() == TabSeriesList || !SubPage->ActivePage())
      SubPage->SetActivePage(TabGeneral);
    // Animations are tested before tools because they also pass the cast to a tool, which
    // AddedAnimation relies on; the other way round they would open the tools page.
    SubPageChange(this);
  } else if (auto* A = dynamic_cast<TZuzCustomAnimation*>(Data)) {
    SetMainTab(TabAnimations, false);
    MainPageChange(this);
    if (FAnimations->LBAnims->Count() == 0)
      FAnimations->FormShow();
    // Selected once the list has rows, and before the panel moves out of its page into the tree's.
    FAnimations->SelectAnimation(A);
    FAnimations->PanelEditor->SetParent(TreePanel);
  } else if (auto* T = dynamic_cast<TZuzCustomTool*>(Data)) {
    SetMainTab(TabTools, false);
    MainPageChange(this);
    if (FTools->LBTools->Count() == 0)
      FTools->FormShow();
    // The row is found by the tool itself, not by the node's index: tools that do not show in the
    // editor have no node, so the two need not agree.
    for (int32_t I = 0; I < FTools->LBTools->Count(); ++I)
      if (FTools->LBTools->Items()->Objects(I) == T) {
        FTools->LBTools->SetItemIndex(I);
        FTools->LBToolsClick();
      }
    FTools->PanelToolEditor->SetParent(TreePanel);
  } else if (auto* Axis = dynamic_cast<TChartAxis*>(Data)) {
    SetSubTab(TabAxis, false);
    auto* Page = dynamic_cast<TFormZuzAxis*>(SheetPage(TabAxis));
    if (!Page)
      return;
    Page->TheAxis = Axis;
    // The page fills its axis list when it is shown, which tree mode never
    // does: without rows the page would take a custom axis for a standard
    // one. A sub-axis takes its master's row, as on the page itself.
    if (Page->LBAxes->Count() == 0)
      ZuzAddAxes(TheChart, Page->LBAxes->Items(), true);
    // A sub-axis at index 2 below the custom axis node at index 6 selects row 6, its master's; the
    // custom axis' own node selects row 6 too.
    Page->LBAxes->SetItemIndex((Axis->MasterAxis() && Node->Parent() ? Node->Parent() : Node)->Index());
    Page->AddSubAxes();
    Page->PageAxisChange();
    Page->PageAxis->SetParent(TreePanel);
  } else if (auto* Title = dynamic_cast<TChartTitle*>(Data)) {
    SetSubTab(TabTitle, false);
    auto* Page = dynamic_cast<TFormZuzTitle*>(SheetPage(TabTitle));
    if (!Page)
      return;
    Page->TheTitle = Title;
    Page->CBTitles->SetItemIndex(Node->Index());
    PutBack(Page->PageControlTitle, Page);
    Page->SetTitleControls();
    Page->PageControlTitle->SetParent(TreePanel);
  } else if (auto* Wall = dynamic_cast<TCustomChartWall*>(Data)) {
    // Walls have no inner page to borrow: the whole sheet moves to the panel, and the node only
    // decides which wall its controls show.
    SetSubTab(TabWalls, false);
    TabWalls->SetParent(TreePanel);
    TabWalls->SetAlign(alClient);
    TabWalls->SetVisible(true);
    if (auto* Page = dynamic_cast<TFormZuzWall*>(SheetPage(TabWalls)))
      Page->RefreshControls(Wall);
  }
}

void TChartEditForm::TreeSelectSeries(TChartSeries* Series)
{
  PutBack(SubPage, TabChart);
  PutSheetBack(TabSeriesList);
  TabSeriesList->SetTabVisible(true);
  if (TheFormSeries) {
    bool Allow = true;
    // The page now open may refuse to be left; the selected series and its page then stay as they
    // were.
    TheFormSeries->PageSeriesChanging(this, Allow);
    if (!Allow)
      return;
  }
  TabSeries->SetParent(TreePanel);
  TabSeries->SetAlign(alClient);
  LBSeries->Handle();
  LBSeries->SetSelectedSeries(Series);
  SetTabSeries();
  // Set again after SetTabSeries, so that the sheet ends up on the panel whatever that call did
  // with its parent.
  TabSeries->SetParent(TreePanel);
  TabSeries->SetVisible(true);
  TheFormSeries->PageSeriesChange();
}

// Sub-axes go one level deep: an axis without a master can be given one, an axis with a master can
// be deleted, and for other nodes both commands are hidden.
void TChartEditForm::PopupTreePopup()
{
  auto* Axis = Tree->Selected() ? dynamic_cast<TChartAxis*>(Tree->Selected()->Data()) : nullptr;
  AddSubAxis1->SetVisible(Axis && !Axis->MasterAxis());
  DeleteSubAxis1->SetVisible(Axis && Axis->MasterAxis());
}

void TChartEditForm::AddSubAxisClick()
{
  TTreeNode* Node = Tree->Selected();
  auto* Axis = Node ? dynamic_cast<TChartAxis*>(Node->Data()) : nullptr;
  if (!Axis || Axis->MasterAxis())
    return;
  TChartAxis* Sub = Axis->SubAxes()->Add();
  // The count already includes the new sub-axis, so the first one added gives 1 - 1 and reads
  // "SubAxis 0". Selecting its node opens it for editing.
  Tree->SetSelected(Tree->AddChild(Node, SubAxisText(Axis->SubAxes()->Count() - 1), Sub));
}

void TChartEditForm::DeleteSubAxisClick()
{
  TTreeNode* Node = Tree->Selected();
  auto* Axis = Node ? dynamic_cast<TChartAxis*>(Node->Data()) : nullptr;
  if (!Axis || !Axis->MasterAxis())
    return;
  // The order matters: the selection moves to the master so that the page lets go of the sub-axis,
  // then the node goes, and only then the axis its data pointed at.
  Tree->SetSelected(Node->Parent());
  Tree->Delete(Node);
  delete Axis;
  // The axis page listed the sub-axis when its master was chosen.
  if (auto* Page = dynamic_cast<TFormZuzAxis*>(SheetPage(TabAxis)))
    Page->AddSubAxes();
}

void TChartEditForm::AddToolNode(TTreeNode* Parent, TZuzCustomTool* Tool)
{
  Tree->AddChild(Parent, Tool->Description(), Tool);
  // A tool may be freed by other code than the tools page (which tells
  // DeletedTool): its node must not outlive it either.
  Tool->FreeNotification(this);
}

// Does nothing while the tree has no tools node, or when the sender is not a tool.
void TChartEditForm::AddedTool(TObject* Sender)
{
  if (auto* T = dynamic_cast<TZuzCustomTool*>(Sender); T && TreeNodeTools)
    AddToolNode(TreeNodeTools, T);
}

void TChartEditForm::AddedAnimation(TObject* Sender)
{
  if (auto* T = dynamic_cast<TZuzCustomTool*>(Sender); T && TreeNodeAnimations)
    AddToolNode(TreeNodeAnimations, T);
}

// The sender's type decides which branch is searched; without that branch the loop does not run.
void TChartEditForm::DeletedTool(TObject* Sender)
{
  TTreeNode* From = dynamic_cast<TZuzCustomAnimation*>(Sender) ? TreeNodeAnimations : TreeNodeTools;
  for (int32_t I = 0; From && I < From->Count(); ++I)
    if (From->Item(I)->Data() == Sender) {
      // Deleting shifts the nodes behind it, so the search stops at the first match.
      Tree->Delete(From->Item(I));
      return;
    }
}
