// The series list sheet of the chart editor: which series commands are
// allowed, the commands themselves (carried out by the list box), and the
// series groups.
#include "chart/editor/form/ChartEditForm.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/CustomChartSeries.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/TreeView.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

namespace ChartEditSeriesListLocal {

bool HasStyle(const TChartSeries* S, TChartSeriesStyle Flag) { return S && (S->Style() & Flag) != 0; }

// The box of a row standing for Series: checked when every one shows,
// unchecked when none does, grayed else. Leaving, a series the list is told
// of before it leaves its chart and groups, counts no more.
TCheckBoxState BoxOfSeries(const TCustomSeriesList& Series, const TCustomChartSeries* Leaving)
{
  bool AnyOn = false;
  bool AnyOff = false;
  for (int32_t I = 0; I < Series.Count(); ++I)
    if (const TChartSeries* S = Series[I]; S != Leaving)
      (S->Active() ? AnyOn : AnyOff) = true;
  return !AnyOff ? cbChecked : AnyOn ? cbGrayed : cbUnchecked;
}

} // namespace ChartEditSeriesListLocal

using namespace ChartEditSeriesListLocal;

void TChartEditForm::LBSeriesRefreshButtons()
{
  if (!TheChart)
    return;
  // The commands act on the selected rows: the caret may sit on a row the
  // user left unselected (Ctrl+click), whose series is not the one acted on.
  const int32_t Row = LBSeries->SelectedIndex();
  const bool Current = TheChart->SeriesCount() > 0 && LBSeries->CanFocus() && Row >= 0;
  TChartSeries* S = Current ? LBSeries->Series(Row) : nullptr;
  // Delete and change type act on every selected row: one series that
  // denies it keeps the command off.
  const auto AnyHas = [this, Current](TChartSeriesStyle Flag) {
    for (int32_t I = 0; Current && I < LBSeries->Count(); ++I)
      if (LBSeries->Selected(I) && HasStyle(LBSeries->Series(I), Flag))
        return true;
    return false;
  };
  // Series of an ancestor form cannot come from a chart file here: no
  // series is inherited.
  const bool Inherited = false;
  const int32_t Selected = LBSeries->SelCount();

  BAddSeries->SetEnabled(HasOption(ceAdd));
  LBSeries->SetAllowAddSeries(HasOption(ceAdd));
  const bool CanDelete =
      Current && !Inherited && HasOption(ceDelete) && !AnyHas(tssIsTemplate) && !AnyHas(tssDenyDelete);
  BDeleteSeries->SetEnabled(CanDelete);
  LBSeries->SetAllowDeleteSeries(CanDelete);
  LBSeries->SetAskDelete(HasOption(ceAskDelete));
  ChartGrid1->SetReadOnly(!HasOption(ceEditData));
  BRenameSeries->SetEnabled(Current && Selected < 2 && HasOption(ceTitle));
  BChangeTypeSeries->SetEnabled(Current && !Inherited && HasOption(ceChange) && !AnyHas(tssDenyChangeType));
  // Only a series or the options take the icons' change of type away: the
  // refresh before the editor shows, or of a chart still without series,
  // has no row to judge, and would take it for the editor's life.
  if (Current && !BChangeTypeSeries->Enabled() && LBSeries->ShowSeriesIcon() && LBSeries->EnableChangeType())
    LBSeries->SetEnableChangeType(false);
  BCloneSeries->SetEnabled(Current && Selected <= 1 && HasOption(ceClone) && !HasStyle(S, tssIsTemplate) &&
                           !HasStyle(S, tssDenyClone));
  if (Current && Selected <= 1) {
    BMoveDown->SetEnabled(Row < LBSeries->Count() - 1);
    BMoveUP->SetEnabled(Row > 0);
  } else {
    BMoveDown->SetEnabled(false);
    BMoveUP->SetEnabled(false);
  }
  LBSeries->SetEnableDragSeries(HasOption(ceOrderSeries));
  BMoveDown->SetVisible(HasOption(ceOrderSeries));
  BMoveUP->SetVisible(HasOption(ceOrderSeries));

  if (TreeNodeSeries && LBSeries->CanFocus() && LBSeries->Count() != TreeNodeSeries->Count())
    RefreshSeriesNodes();
  if (Current && EmbeddedEditor1->Checked())
    SetTabSeries();
}

void TChartEditForm::PutSeriesSheetBack()
{
  if (EmbeddedEditor1->Checked())
    SBMergeSeriesClick();
  else if (!TabSeries->Parent())
    PutSheetBack(TabSeries);
}

void TChartEditForm::BAddSeriesClick()
{
  PutSeriesSheetBack();
  // The editor may be freed while the gallery waits, its list with it:
  // the series made then stays the chart's, and the editor is not touched.
  const TWaitWatch Form(this);
  const TCustomChart* Chart = TheChart;
  TChartSeries* S = LBSeries->AddSeriesGallery();
  if (Form.Freed())
    return;
  // Pointed at another chart meanwhile, the editor's group and series page
  // are that chart's: the series made stays its own chart's alone.
  if (S && TheChart == Chart) {
    if (TSeriesGroup* G = CurrentGroup()) {
      G->Add(S);
      LBSeries->UpdateSeries();
      ShowGroupChecks();
    }
    if (S->FunctionType()) {
      TheSeries = S;
      // In tree mode the main page control stays hidden: the series' own
      // node shows its page, beside the tree.
      if (TreeMode() && !NodeOfData(S))
        RefreshSeriesNodes();
      if (TTreeNode* Node = TreeMode() ? NodeOfData(S) : nullptr)
        Tree->SetSelected(Node);
      else
        MainPage->SetActivePage(TabSeries);
      SetTabSeries();
      TheFormSeries->PageSeries->SetActivePage(TheFormSeries->TabDataSource);
      TheFormSeries->PageSeriesChange();
      TheFormSeries->CBDataSourcestyleChange();
    }
  }
  LBSeriesRefreshButtons();
  if (LBSeries->CanFocus())
    LBSeries->SetFocus();
}

void TChartEditForm::BDeleteSeriesClick()
{
  PutSeriesSheetBack();
  // As for Add: the question may outlive the editor.
  const TWaitWatch Form(this);
  LBSeries->DeleteSeries();
  if (Form.Freed())
    return;
  if (TheFormSeries) {
    TheFormSeries->TheSeries = nullptr;
    TheFormSeries->DestroySeriesForms();
    TheFormSeries->TheSeries = LBSeries->SelectedSeries();
  }
  ShowGroupChecks();
  LBSeriesRefreshButtons();
}

void TChartEditForm::BRenameSeriesClick()
{
  TChartSeries* S = LBSeries->SelectedSeries();
  const TWaitWatch Form(this);
  const bool Renamed = LBSeries->RenameSeries();
  if (Form.Freed())
    return;
  if (Renamed && TreeMode() && S) {
    for (int32_t I = 0; TreeNodeSeries && I < TreeNodeSeries->Count(); ++I)
      if (TreeNodeSeries->Item(I)->Data() == S)
        TreeNodeSeries->Item(I)->SetText(LBSeries->Items()->Strings(LBSeries->ItemIndex()));
  }
  if (!Parent() && LBSeries->CanFocus())
    SetActiveControl(LBSeries);
}

void TChartEditForm::BCloneSeriesClick()
{
  LBSeries->CloneSeries();
  ShowGroupChecks();
  LBSeriesRefreshButtons();
}

void TChartEditForm::BChangeTypeSeriesClick()
{
  const TWaitWatch Form(this);
  LBSeries->ChangeTypeSeries(this);
  if (Form.Freed())
    return;
  if (TheFormSeries) {
    TheFormSeries->DestroySeriesForms();
    TheFormSeries->TheSeries = LBSeries->SelectedSeries();
  }
  ShowGroupChecks();
  LBSeriesRefreshButtons();
}

void TChartEditForm::LBSeriesEditSeries()
{
  if (LBSeries->ItemIndex() < 0)
    return;
  TChartSeries* S = LBSeries->Series(LBSeries->ItemIndex());
  if (TreeMode() && TreeNodeSeries) {
    for (int32_t I = 0; I < TreeNodeSeries->Count(); ++I)
      if (TreeNodeSeries->Item(I)->Data() == S) {
        Tree->SetSelected(TreeNodeSeries->Item(I));
        return;
      }
  }
  // The embedded editor shows the series under the list: the main page
  // control keeps its sheet (it holds no Series sheet to turn to).
  if (TabSeries->PageControl() == MainPage)
    MainPage->SetActivePage(TabSeries);
  SetTabSeries();
}

void TChartEditForm::LBSeriesOtherItemsChange()
{
  if (!TheFormSeries)
    return;
  if (!TabSeries->Parent())
    PutSheetBack(TabSeries);
  // The selected row, as the commands take it; a caret row the user left
  // unselected is not the series being edited.
  if (const int32_t Row = LBSeries->SelectedIndex(); Row >= 0)
    TheFormSeries->CBSeries->SetItemIndex(Row);
}

void TChartEditForm::PopupListSeriesPopup()
{
  HideOther1->SetEnabled(LBSeries->ItemIndex() >= 0);
  ShowAll1->SetEnabled(TheChart && !TheChart->SeriesList().AllActive());
}

void TChartEditForm::HideOtherClick()
{
  // The rows may be one group's series only: only the listed series change,
  // each after its own row, so a series of another group keeps its state.
  for (int32_t I = 0; I < LBSeries->Count(); ++I)
    if (TChartSeries* S = LBSeries->Series(I))
      S->SetActive(LBSeries->Selected(I));
  ShowGroupChecks();
}

void TChartEditForm::ViewSeriesNamesClick()
{
  ViewSeriesNames1->SetChecked(!ViewSeriesNames1->Checked());
  LBSeries->SetShowSeriesNames(ViewSeriesNames1->Checked());
  BRenameSeries->SetCaption(
      ZuzTranslateString(ViewSeriesNames1->Checked() ? QStringLiteral("&Name...") : QStringLiteral("&Title...")));
}

void TChartEditForm::ViewSeriesGroupsClick()
{
  EditorOptions ^= EditorOption(ceGroups);
  ViewSeriesGroups1->SetChecked(HasOption(ceGroups));
  ShowHideGroups();
}

void TChartEditForm::SBMergeSeriesClick()
{
  EmbeddedEditor1->SetChecked(!EmbeddedEditor1->Checked());
  if (EmbeddedEditor1->Checked()) {
    Splitter2->SetVisible(true);
    PanBot->SetHeight(200);
    PanelFront->SetAlign(alTop);
    PanBot->SetAlign(alClient);
    TabSeries->SetParent(PanBot);
    TabSeries->SetAlign(alClient);
    SetTabSeries();
    TabSeries->SetParent(PanBot);
    TheFormSeries->PanelTop->SetVisible(false);
    TabSeries->SetVisible(true);
    // Against the list's bottom edge, so that dragging it shares the sheet
    // between the list and the editor: left on the sheet's bottom edge it
    // would sit under the editor and resize nothing.
    Splitter2->SetAlign(alTop);
    Splitter2->SetTop(PanelFront->Top() + PanelFront->Height());
  } else {
    Splitter2->SetVisible(false);
    Splitter2->SetAlign(alBottom);
    PanelFront->SetAlign(alClient);
    PanBot->SetAlign(alBottom);
    PanBot->SetHeight(12);
    if (TheFormSeries)
      TheFormSeries->PanelTop->SetVisible(true);
    PutSheetBack(TabSeries);
  }
}

// ---------------------------------------------------------------------------
// Groups

TSeriesGroup* TChartEditForm::CurrentGroup() const
{
  // Hidden groups choose nothing: the list shows every series and a series
  // added joins no group the user cannot see.
  if (!PanelGroups->Visible())
    return nullptr;
  return GroupOfRow(Groups->ItemIndex());
}

TSeriesGroup* TChartEditForm::GroupOfRow(int32_t Row) const
{
  // Each row carries its group: a group freed by program code has let go
  // of its row, and the rows after it name the same groups until refilled.
  if (!TheChart || Row < DeltaGroup() || Row >= Groups->Count())
    return nullptr;
  return static_cast<TSeriesGroup*>(Groups->Items()->Objects(Row));
}

TSeriesGroup* TChartEditForm::GroupStillThere(const TCustomChart* Chart, int32_t ID) const
{
  if (!TheChart || TheChart != Chart)
    return nullptr;
  return static_cast<TSeriesGroup*>(TheChart->SeriesList().Groups().FindItemID(ID));
}

void TChartEditForm::WatchGroups()
{
  if (!FGroupsWatch)
    FGroupsWatch = std::make_unique<TItemsLeaveWatch>(
        [this](TCollectionItem* Item) {
          // Nullptr: every group goes with the chart.
          for (int32_t Row = 0; Row < Groups->Count(); ++Row)
            if (!Item || Groups->Items()->Objects(Row) == Item)
              Groups->Items()->SetObjects(Row, nullptr);
        },
        [this] {
          // Once the program is done: the rows again, on the group that
          // was current when it is still there.
          TSeriesGroup* Current = CurrentGroup();
          FillGroups();
          if (const int32_t Row = Current ? Groups->Items()->IndexOfObject(Current) : -1;
              Row >= 0 && Row != Groups->ItemIndex()) {
            Groups->SetItemIndex(Row);
            GroupsClick();
          }
        });
  FGroupsWatch->Watch(TheChart ? &TheChart->SeriesList().Groups() : nullptr);
}

void TChartEditForm::ShowHideGroups()
{
  const bool Show = HasOption(ceGroups);
  ShowControls(Show, {BAddGroup, BDeleteGroup, BRenameGroup, PanelGroups, Splitter1});
  // Shown again, the row chosen before takes the list again.
  if (Show)
    FillGroups();
  else
    LBSeries->SetSeriesGroup(nullptr);
  AlignViewButton();
}

void TChartEditForm::AlignViewButton() { SpeedSeries->SetLeft(LBSeries->Left()); }

void TChartEditForm::FillGroups()
{
  if (!TheChart || !PanelGroups->Visible())
    return;
  const int32_t Old = std::max(0, Groups->ItemIndex());
  Groups->Items()->Clear();
  TChartSeriesList& List = TheChart->SeriesList();
  if (HasOption(ceGroupAll))
    Groups->Items()->Add(ZuzMsg_All);
  TSeriesGroups& All = List.Groups();
  for (int32_t I = 0; I < All.Count(); ++I)
    Groups->Items()->AddObject(All.Items(I)->Name, All.Items(I));
  ShowGroupChecks();
  Groups->SetItemIndex(std::min(Old, Groups->Count() - 1));
  GroupsClick();
}

void TChartEditForm::ShowGroupChecks(int32_t KeptRow, const TCustomChartSeries* Leaving)
{
  if (!TheChart)
    return;
  if (HasOption(ceGroupAll) && Groups->Count() > 0)
    Groups->SetChecked(0, BoxOfSeries(TheChart->SeriesList(), Leaving) == cbChecked);
  for (int32_t Row = DeltaGroup(); Row < Groups->Count(); ++Row)
    if (TSeriesGroup* G = Row != KeptRow ? GroupOfRow(Row) : nullptr)
      Groups->SetState(Row, BoxOfSeries(G->Series(), Leaving));
}

void TChartEditForm::GroupsClick()
{
  LBSeries->SetSeriesGroup(CurrentGroup());
  const bool OnGroup = Groups->ItemIndex() >= DeltaGroup();
  BDeleteGroup->SetEnabled(OnGroup);
  BRenameGroup->SetEnabled(OnGroup);
}

void TChartEditForm::GroupsClickCheck()
{
  if (!TheChart)
    return;
  const int32_t Row = Groups->ItemIndex();
  if (Row < 0)
    return;
  TChartSeriesList& List = TheChart->SeriesList();
  if (HasOption(ceGroupAll) && Row == 0) {
    List.SetAllActive(Groups->Checked(0));
    FillGroups();
  } else if (TSeriesGroup* G = CurrentGroup()) {
    const TCheckBoxState S = Groups->State(Row);
    G->SetActive(S == cbUnchecked ? gaNo : S == cbChecked ? gaYes : gaSome);
    // "(all)" follows, and so does another group sharing a series with it.
    ShowGroupChecks(Row);
  }
  GroupsClick();
}

void TChartEditForm::BAddGroupClick()
{
  const TCustomChart* Chart = TheChart;
  if (!Chart)
    return;
  String Name;
  // The chart may be freed while the box asks, or this editor with it.
  const TWaitWatch Form(this);
  while (Name.isEmpty())
    if (!InputQueryExecute(ZuzMsg_AddNewGroup, ZuzMsg_GroupName, Name) || Form.Freed())
      return;
  if (TheChart != Chart)
    return;
  TheChart->SeriesList().AddGroup(Name);
  FillGroups();
  Groups->SetItemIndex(Groups->Count() - 1);
  GroupsClick();
}

void TChartEditForm::BRenameGroupClick()
{
  const TSeriesGroup* G = CurrentGroup();
  if (!G)
    return;
  const TCustomChart* Chart = TheChart;
  const int32_t ID = G->ID();
  String Name = Groups->Items()->Strings(Groups->ItemIndex());
  const TWaitWatch Form(this);
  if (!InputQueryExecute(ZuzMsg_ChangeGroupName, ZuzMsg_GroupName, Name) || Form.Freed())
    return;
  // The group, or its chart, may have been freed while the box asked.
  if (TSeriesGroup* Still = GroupStillThere(Chart, ID)) {
    Still->Name = Name;
    FillGroups();
  }
}

void TChartEditForm::BDeleteGroupClick()
{
  const TSeriesGroup* G = CurrentGroup();
  if (!G)
    return;
  const TCustomChart* Chart = TheChart;
  const int32_t ID = G->ID();
  const TWaitWatch Form(this);
  if (!ZuzYesNoDelete(Groups->Items()->Strings(Groups->ItemIndex()), this) || Form.Freed())
    return;
  // The group, or its chart, may have been freed while the question waited.
  if (TSeriesGroup* Still = GroupStillThere(Chart, ID)) {
    delete Still;
    FillGroups();
  }
}

bool TChartEditForm::GroupsDragOver(TChartSeries* Series, int32_t Row) const
{
  if (!TheChart || !Series || Row < 0 || Row >= Groups->Count())
    return false;
  if (Row < DeltaGroup())
    return true;
  const TSeriesGroup* G = GroupOfRow(Row);
  return G && G->Series().IndexOf(Series) < 0;
}

void TChartEditForm::GroupsDragDrop(TChartSeries* Series, int32_t Row)
{
  if (!GroupsDragOver(Series, Row))
    return;
  TSeriesGroup* From = CurrentGroup();
  if (TSeriesGroup* To = GroupOfRow(Row)) {
    To->Add(Series);
    if (From)
      From->Series().Extract(Series);
  } else if (From) {
    From->Series().Extract(Series);
  }
  FillGroups();
  Groups->SetItemIndex(Row);
  GroupsClick();
}
