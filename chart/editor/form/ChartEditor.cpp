/*
 * Lets an application open the chart editor form, either in a modal run or embedded in a panel,
 * and keeps the links to chart, series and editor valid meanwhile. Each setter moves a free
 * notification along with its pointer, and Notification calls the same setter with null when the
 * object goes away. Execute hands the chart to RunEditForm, which copies the settings to a fresh
 * form, shows it and undoes its changes through scope guards. The panel instead keeps one form for
 * its lifetime, passes chart and series on to it, and turns a clicked chart part into a selection
 * there. Static tables publish the properties and events, and a hook lets other pages create the
 * panel.
 */
#include "chart/editor/form/ChartEditor.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/series/DoubleHorizBarEditor.h"
#include "platform/TreeView.h"
#include "platform/ControlTypeInfo.h"
#include "platform/Cursors.h"
#include "platform/Menus.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/WaitWatch.h"

#include <QEvent>
#include <QWidget>
#include <QtCore/qscopeguard.h>

#include <memory>

namespace {

// Serves two properties: DefaultTab reads it as a single value and HideTabs as a set of the same
// tabs.
const TEnumInfo ChartEditorTabInfo("TChartEditorTab",
                                   {"cetMain", "cetGeneral", "cetAxis", "cetTitles", "cetLegend", "cetPanel",
                                    "cetPaging", "cetWalls", "cet3D", "cetSeriesGeneral", "cetSeriesMarks",
                                    "cetAllSeries", "cetSeriesData", "cetExport", "cetExportNative", "cetTools",
                                    "cetAnimations", "cetPrintPreview"});
const TEnumInfo ChartEditorOptionInfo("TChartEditorOption",
                                      {"ceAdd", "ceDelete", "ceChange", "ceClone", "ceDataSource", "ceTitle", "ceHelp",
                                       "ceGroups", "ceGroupAll", "ceOrderSeries", "ceAskDelete", "ceEditData"});
const TEnumInfo ChartEditorBevelInfo("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});

using TCCE = TCustomChartEditor;
// Registration happens as a side effect of initializing this reference at program start; nothing
// reads it afterwards, hence maybe_unused. SetChart is virtual, so setting the property through
// this base entry on a TChartEditor still runs the override that also checks the series.
[[maybe_unused]] const TClassInfo& CustomChartEditorClass =
    PublishClass<TCCE>("TCustomChartEditor", "TComponent",
                       {
                           PropObj("Chart", &TCCE::Chart, &TCCE::SetChart),
                           PropEvent("OnClose", &TCCE::OnClose),
                           PropEvent("OnShow", &TCCE::OnShow),
                       });
// Names TCustomChartEditor as its parent, so it has to stay below that registration: statics in
// one source file are initialized from top to bottom. The defaults given here repeat the initial
// values of the fields in the class, and the two must be changed together.
[[maybe_unused]] const TClassInfo& ChartEditorClass = PublishClass<TChartEditor>(
    "TChartEditor", "TCustomChartEditor",
    {
        PropBool("AutoRepaint", &TChartEditor::AutoRepaint, &TChartEditor::SetAutoRepaint, true),
        PropEnum("DefaultTab", &TChartEditor::DefaultTab, &TChartEditor::SetDefaultTab, ChartEditorTabInfo, cetMain),
        PropSet("HideTabs", &TChartEditor::HideTabs, &TChartEditor::SetHideTabs, ChartEditorTabInfo, 0),
        PropBool("HighLightTabs", &TChartEditor::HighLightTabs, &TChartEditor::SetHighLightTabs, false),
        PropSet("Options", &TChartEditor::Options, &TChartEditor::SetOptions, ChartEditorOptionInfo,
                static_cast<int64_t>(ceDefaultOptions)),
        PropInt("PixelsPerInch", &TChartEditor::PixelsPerInch, &TChartEditor::SetPixelsPerInch, 0),
        PropBool("RememberPosition", &TChartEditor::RememberPosition, &TChartEditor::SetRememberPosition, false),
        PropObj("Series", &TChartEditor::Series, &TChartEditor::SetSeries),
        PropStr("Title", &TChartEditor::Title, &TChartEditor::SetTitle),
        PropBool("TreeView", &TChartEditor::TreeView, &TChartEditor::SetTreeView, false),
        PropInt("GalleryHeight", &TChartEditor::GalleryHeight, &TChartEditor::SetGalleryHeight, 0),
        PropInt("GalleryWidth", &TChartEditor::GalleryWidth, &TChartEditor::SetGalleryWidth, 0),
        PropInt("Height", &TChartEditor::Height, &TChartEditor::SetHeight, 0),
        PropInt("Width", &TChartEditor::Width, &TChartEditor::SetWidth, 0),
        PropEvent("OnChangeSeriesOrder", &TChartEditor::OnChangeSeriesOrder),
    });
// The bvLowered default matches what the constructor sets, not a field initializer in this class.
[[maybe_unused]] const TClassInfo& ChartEditorPanelClass = PublishClass<TChartEditorPanel>(
    "TChartEditorPanel", "TCustomPanelNoCaption",
    {
        PropObj("Chart", &TChartEditorPanel::Chart, &TChartEditorPanel::SetChart),
        PropObj("ChartEditor", &TChartEditorPanel::ChartEditor, &TChartEditorPanel::SetChartEditor),
        PropObj("Series", &TChartEditorPanel::Series, &TChartEditorPanel::SetSeries),
        PropEnum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, ChartEditorBevelInfo,
                 bvLowered),
        // A panel's own placing, docking, dragging and menu, and its resize,
        // drag, dock, menu and mouse-crossing events (the rest come with
        // every control).
        PropSet("Anchors", &TControl::Anchors, &TControl::SetAnchors, AnchorsInfo,
                AnchorBit(akLeft) | AnchorBit(akTop)),
        PropObj("Constraints", &TControl::Constraints, &TControl::SetConstraints),
        PropBool("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked, false),
        PropObj("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
        PropInt("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag),
        PropEnum("DragKind", &TControl::DragKind, &TControl::SetDragKind, DragKindInfo, dkDrag),
        PropBool("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite, false),
        PropBool("UseDockManager", &TWinControl::UseDockManager, &TWinControl::SetUseDockManager, false),
        PropEvent("OnCanResize", &TControl::OnCanResize),
        PropEvent("OnConstrainedResize", &TControl::OnConstrainedResize),
        PropEvent("OnContextPopup", &TControl::OnContextPopup),
        PropEvent("OnDockDrop", &TWinControl::OnDockDrop),
        PropEvent("OnDockOver", &TWinControl::OnDockOver),
        PropEvent("OnDragDrop", &TControl::OnDragDrop),
        PropEvent("OnDragOver", &TControl::OnDragOver),
        PropEvent("OnEndDock", &TControl::OnEndDock),
        PropEvent("OnGetSiteInfo", &TWinControl::OnGetSiteInfo),
        PropEvent("OnMouseEnter", &TControl::OnMouseEnter),
        PropEvent("OnMouseLeave", &TControl::OnMouseLeave),
        PropEvent("OnStartDock", &TControl::OnStartDock),
        PropEvent("OnUnDock", &TWinControl::OnUnDock),
    });

// Moves the free notification of Owner from Old to New.
template <class T>
void MoveChartEditorNotification(TComponent* Owner, T* Old, T* New)
{
  // Dropping the old notification first keeps Owner from being told about an object it no longer
  // refers to. Either pointer may be null, which covers both the first assignment and the final
  // clearing.
  if (Old)
    Old->RemoveFreeNotification(Owner);
  if (New)
    New->FreeNotification(Owner);
}

// False when either pointer is null, so a series without a chart counts as not belonging.
bool SeriesOfChart(const TChartSeries* Series, const TCustomChart* Chart)
{
  return Series && Chart && Series->ParentChart() == Chart;
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomChartEditor

TCustomChartEditor::TCustomChartEditor(TComponent* AOwner) : TComponent(AOwner) {}

// A virtual call in a destructor runs this class's own SetChart. For a TChartEditor the chart is
// already null by then, and the call returns at once.
TCustomChartEditor::~TCustomChartEditor() { SetChart(nullptr); }

String TCustomChartEditor::ClassName() const { return QStringLiteral("TCustomChartEditor"); }

void TCustomChartEditor::SetChart(TCustomChart* Value)
{
  if (FChart == Value)
    return;
  // Needs the old pointer, so it comes before the assignment.
  MoveChartEditorNotification(this, FChart, Value);
  FChart = Value;
}

void TCustomChartEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  // SetChart is virtual: in a TChartEditor a freed chart also takes its series reference along.
  if (Operation == opRemove && FChart && AComponent == FChart)
    SetChart(nullptr);
}

// ---------------------------------------------------------------------------
// TChartEditor

TChartEditor::TChartEditor(TComponent* AOwner) : TCustomChartEditor(AOwner) {}

TChartEditor::~TChartEditor()
{
  // Both references are dropped here, while the TChartEditor overrides still apply, so that
  // neither object later notifies a destroyed component.
  SetSeries(nullptr);
  SetChart(nullptr);
}

String TChartEditor::ClassName() const { return QStringLiteral("TChartEditor"); }

void TChartEditor::SetChart(TCustomChart* Value)
{
  TCustomChartEditor::SetChart(Value);
  // Runs after the base has stored the new chart. With a null chart SeriesOfChart is false, so
  // clearing the chart clears the series too.
  if (FSeries && !SeriesOfChart(FSeries, FChart))
    SetSeries(nullptr);
}

void TChartEditor::SetSeries(TChartSeries* Value)
{
  if (FSeries == Value)
    return;
  MoveChartEditorNotification(this, FSeries, Value);
  // Stored before SetChart is called, because SetChart checks FSeries against the new chart.
  // Example: Chart is A and the new series belongs to B; SetChart(B) then finds a series of B and
  // keeps it. If the series has no parent that is a TCustomChart, the cast gives null and
  // SetChart(nullptr) clears the series again. With no chart set, the series is just stored and
  // Chart stays null.
  FSeries = Value;
  if (FSeries && FChart && !SeriesOfChart(FSeries, FChart))
    SetChart(dynamic_cast<TCustomChart*>(FSeries->ParentChart()));
}

void TChartEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  // Handled before the base, which looks only at the chart. The setter is used rather than a plain
  // assignment so that the notification is withdrawn as well.
  if (Operation == opRemove && FSeries && AComponent == FSeries)
    SetSeries(nullptr);
  TCustomChartEditor::Notification(AComponent, Operation);
}

void TChartEditor::ChangeSeriesOrder(TChartListBox* Sender, TCustomChartSeries* Series1, TCustomChartSeries* Series2)
{
  // Looks up the handler at the time of the call, so one set or removed while the editor is open
  // takes effect at once.
  if (OnChangeSeriesOrder)
    OnChangeSeriesOrder(Sender, Series1, Series2);
}

void TChartEditor::Execute()
{
  if (!FChart)
    return;
  // The chart opened on, while the editor runs: program code may free it,
  // or set another chart here, or free this component (the form holding it
  // closing), while the editor is open.
  const THeldComponent<TCustomChart> Opened(FChart);
  // This component may be gone when the call returns, so the lines after it use the local Opened
  // and no member.
  RunEditForm(FChart);
  // The mouse release that closed the editor is no click on the chart;
  // a chart freed while the editor was open is not touched.
  if (TCustomChart* C = Opened.Get())
    C->SetCancelMouse(true);
}

void TChartEditor::RunEditForm(TCustomChart* Chart)
{
  // Created without an owner, so this pointer alone frees the form. It is declared before the
  // watch and the guards because they refer to it and are destroyed first, in reverse order.
  std::unique_ptr<TChartEditForm> Form = std::make_unique<TChartEditForm>(nullptr);
  // This component freed while the editor is open: the editor's list
  // calls it no more, and it is not told the editor closed.
  TWaitWatch Lives(this);
  Lives.OnFreed = [&Form](TObject*) {
    if (Form)
      Form->LBSeries->OnChangeOrder = nullptr;
  };
  // Emptied when the chart is freed, kept when program code only sets
  // another chart, so the one opened on gets its repainting back.
  const THeldComponent<TCustomChart> Opened(Chart);
  // Runs on each way out, including the early return after OnShow and an exception. The form is
  // freed here, after OnClose has seen it, while Lives is still watching. Should OnClose free this
  // component, OnFreed still finds a living form to detach from.
  const auto CloseForm = qScopeGuard([&] {
    if (!Lives.Freed() && OnClose)
      OnClose(Form.get());
    Form.reset();
  });
  Form->Tree->SetVisible(FTree);
  Form->RememberPosition = FRememberPosition;
  Form->SetCaption(FTitle);
  Form->EditorOptions = FOptions;
  Form->SetChart(Chart);
  Form->HighLightTabs = FHighLight;
  Form->TheEditSeries = FSeries;
  Form->CheckHelpFile();
  Form->TheActivePageIndex = FDefaultTab;
  Form->TheHiddenTabs = FHideTabs;
  // Captures this, which is why Lives.OnFreed must clear it if the component goes before the form.
  Form->LBSeries->OnChangeOrder = [this](TChartListBox* Sender, TCustomChartSeries* S1, TCustomChartSeries* S2) {
    ChangeSeriesOrder(Sender, S1, S2);
  };
  if (OnShow) {
    OnShow(Form.get());
    // The program's handler may free the chart, or this component (the form
    // holding it closing): nothing is left to edit or to take the settings
    // from.
    if (Lives.Freed() || !Opened.Get())
      return;
  }
  // Read after OnShow, so a value the handler sets on the chart is the one that comes back.
  const bool OldRepaint = Chart->AutoRepaint();
  bool Restore = false;
  // A failing editor must not leave the chart frozen.
  const auto RestoreRepaint = qScopeGuard([&] {
    if (TCustomChart* C = Opened.Get(); Restore && C)
      C->SetAutoRepaint(OldRepaint);
  });
  if (!FAutoRepaint) {
    Restore = true;
    Chart->SetAutoRepaint(false);
  }
  ZuzTranslateControl(Form.get(), {Form->LBSeries});
  if (FPixels != 0 && FPixels != Form->PixelsPerInch()) {
    // The factor is the first argument over the second: for a form made at 96 and FPixels of 144
    // it grows by 144/96, or 1.5. The new resolution is recorded afterwards, since the old one is
    // needed as the divisor.
    Form->ScaleBy(FPixels, Form->PixelsPerInch());
    Form->SetPixelsPerInch(FPixels);
  }
  // Comes after the scaling, so the given size is taken as it stands and is not multiplied. A
  // height of 400 with a width of 0 changes neither. RememberSize is turned off so that a
  // remembered size does not compete with this one.
  if (FHeight > 0 && FWidth > 0) {
    Form->RememberSize = false;
    Form->SetHeight(FHeight);
    Form->SetWidth(FWidth);
  }
  Form->FGalleryHeight = FGalleryHeight;
  Form->FGalleryWidth = FGalleryWidth;
  // A replacement must return only when the editor is done, because the code below restores the
  // chart and the form is freed on leaving.
  if (ZuzShowChartEditor)
    ZuzShowChartEditor(Form.get());
  else
    Form->ShowModal();
  // A chart freed while the editor was open has nothing left to restore.
  if (TCustomChart* C = Opened.Get(); Restore && C) {
    // Cleared first so that the guard does not restore a second time. The explicit Repaint then
    // shows the changes made while repainting was off.
    Restore = false;
    C->SetAutoRepaint(OldRepaint);
    C->Repaint();
  }
}

// ---------------------------------------------------------------------------
// TChartEditorPanel

TChartEditorPanel::TChartEditorPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner)
{
  SetBevelOuter(bvLowered);
  SetWidth(409);
  SetHeight(291);
  // At design time no form is made and FEditor stays null, which is why the other methods test it
  // before use.
  if (ComponentState() & csDesigning)
    return;
  // The panel is the owner, so the form is freed with it and no method here deletes it.
  FEditor = new TChartEditForm(this);
  FEditor->SetAlign(alClient);
  ZuzTranslateControl(FEditor, {FEditor->LBSeries});
  FEditor->RememberPosition = false;
  FEditor->RememberSize = false;
  FEditor->PanBottom->SetVisible(false);
  AddFormTo(FEditor, this);
}

TChartEditorPanel::~TChartEditorPanel()
{
  // Going through the setters also clears the series and chart in the embedded form, if it still
  // exists, and not just the pointers here.
  SetSeries(nullptr);
  SetChart(nullptr);
  SetChartEditor(nullptr);
}

String TChartEditorPanel::ClassName() const { return QStringLiteral("TChartEditorPanel"); }

void TChartEditorPanel::SetChart(TCustomChart* Value)
{
  if (FChart == Value)
    return;
  MoveChartEditorNotification(this, FChart, Value);
  FChart = Value;
  if (FEditor)
    FEditor->SetChart(Value);
}

void TChartEditorPanel::SetSeries(TChartSeries* Value)
{
  if (FSeries == Value)
    return;
  MoveChartEditorNotification(this, FSeries, Value);
  FSeries = Value;
  // Without a form, as at design time, the series is only remembered and Chart is left alone.
  if (!FEditor)
    return;
  // The form gets the chart before the series, so that the series it is told to edit belongs to
  // the chart it shows. A null series skips this and leaves the current chart in place.
  if (FSeries)
    SetChart(dynamic_cast<TCustomChart*>(FSeries->ParentChart()));
  FEditor->TheEditSeries = FSeries;
  if (FSeries)
    FEditor->SelectTreeNodeData(FSeries);
}

void TChartEditorPanel::SetChartEditor(TChartEditor* Value)
{
  if (FChartEditor == Value)
    return;
  MoveChartEditorNotification(this, FChartEditor, Value);
  FChartEditor = Value;
  if (FChartEditor && FEditor) {
    // Only the options are taken over, and only at this moment: later changes to the component's
    // Options do not reach the form until another editor is set. Hiding and showing the form makes
    // it apply them. Clearing the editor leaves the form's options as they were.
    FEditor->EditorOptions = FChartEditor->Options();
    FEditor->SetVisible(false);
    FEditor->SetVisible(true);
  }
}

void TChartEditorPanel::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomPanelNoCaption::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (FSeries && AComponent == FSeries)
    SetSeries(nullptr);
  if (FChart && AComponent == FChart)
    SetChart(nullptr);
  if (FChartEditor && AComponent == FChartEditor)
    SetChartEditor(nullptr);
  // Just the pointer is cleared, as no setter or MoveChartEditorNotification call stands behind
  // FEditor. The form can be freed before the panel, and later calls then find null.
  if (FEditor && AComponent == FEditor)
    FEditor = nullptr;
}

void TChartEditorPanel::VisibleChanged()
{
  TCustomPanelNoCaption::VisibleChanged();
  ShowingChanged();
}

bool TChartEditorPanel::WidgetEvent(QObject* Watched, QEvent* Event)
{
  // The base handles the event first and its answer is returned unchanged; the check below only
  // listens.
  const bool Handled = TCustomPanelNoCaption::WidgetEvent(Watched, Event);
  // Showing follows the parents as well as the panel's own Visible: a tab
  // sheet or window shown again shows the panel again without a word to it.
  if (Event->type() == QEvent::Show && Watched == WidgetOrNull())
    ShowingChanged();
  return Handled;
}

void TChartEditorPanel::ShowingChanged()
{
  // Showing is tested rather than Visible, since a visible panel on a hidden parent is not on
  // screen yet. There is no branch for hiding, because the form disappears along with the panel
  // that holds it.
  if (FEditor && Showing())
    FEditor->SetVisible(true);
}

void TChartEditorPanel::SelectUnderMouse()
{
  // The cursor position is in screen coordinates, while SelectPart expects the chart's own.
  if (FChart)
    SelectPart(FChart->ScreenToClient(MouseCursorPos()));
}

void TChartEditorPanel::SelectPart(const TPoint& ChartPoint)
{
  if (!FChart || !FEditor)
    return;
  TChartClickedPart Part;
  // Fills Part with the kind of part hit and, for an axis or a series, the object itself. That
  // object is what the tree is searched for, so the selection follows the very axis or series
  // clicked.
  FChart->CalcClickedPart(ChartPoint, Part);
  switch (Part.Part) {
  case cpLegend:
    FEditor->SelectTreeNodeData(FEditor->TabLegend);
    return;
  case cpAxis:
    FEditor->SelectTreeNodeData(Part.AAxis);
    return;
  // Marks and pointers have no target of their own here and lead to the series they belong to.
  case cpSeries:
  case cpSeriesMarks:
  case cpSeriesPointer:
    FEditor->SelectTreeNodeData(Part.ASeries);
    return;
  case cpTitle:
    FEditor->SelectTreeNodeData(FChart->Title());
    return;
  case cpFoot:
    FEditor->SelectTreeNodeData(FChart->Foot());
    return;
  case cpSubTitle:
    FEditor->SelectTreeNodeData(FChart->SubTitle());
    return;
  case cpSubFoot:
    FEditor->SelectTreeNodeData(FChart->SubFoot());
    return;
  default:
    // Parts without a case above, such as a click on none of them, lead to the panel page, unless
    // that tab is hidden. This goes through the page controls instead of the tree, so
    // SubPageChange is called directly to let the form react to the new page.
    if (FEditor->TabPanel->TabVisible()) {
      FEditor->MainPage->SetActivePage(FEditor->TabChart);
      FEditor->SubPage->SetActivePage(FEditor->TabPanel);
      FEditor->SubPageChange(FEditor->SubPage);
    }
  }
}

void InstallChartEditorPanelHooks()
{
  TEmbedChartEditorHook& Hook = ZuzEmbedChartEditorHook();
  // The first installed hook stays, including one set by other code.
  if (Hook)
    return;
  Hook = [](TWinControl* Parent, TCustomChart* Chart) -> TWinControl* {
    // Parent becomes the owner and frees the panel, so the caller need not delete the returned
    // pointer. Editor() is null at design time, hence the test that follows.
    auto* Panel = new TChartEditorPanel(Parent);
    if (TChartEditForm* Form = Panel->Editor()) {
      Form->Tree->SetVisible(false);
      // The inner chart's series belong to the page that embeds it.
      Form->TheHiddenTabs = EditorTab(cetMain);
    }
    Panel->SetAlign(alClient);
    Panel->SetParent(Parent);
    // Set last, when the tree and hidden tabs are already in place, so the form receives the chart
    // with its final layout.
    Panel->SetChart(Chart);
    return Panel;
  };
}
