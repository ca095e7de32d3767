/*
 * Builds the chart editor around one chart: a main page control, a second one nested in its first
 * sheet, and a tree that can stand in for the tabs. The constructor makes the fixed controls,
 * SetChart binds the chart, and SetUpEditor, run when the form shows, hides tabs and picks the
 * start page. The remaining pages are made when their sheet is first visited, in SubPageChange and
 * MainPageChange, and FreeChartPages drops them when another chart arrives. The chart reports its
 * own end through Notification, which clears the pointer and disables the pages. EditChartPage
 * wraps all this in one call.
 */
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/form/ChartEditor.h"

#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/ExportDialog.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/PrintPreviewDialog.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/View3DEditor.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/SeriesData.h"
#include "chart/io/ZuzPreviewPanel.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/Buttons.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Clipbrd.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/ScrollBox.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"
#include "rtl/Numbers.h"

#include <QGuiApplication>
#include <QScreen>

#include <QScopeGuard>

#include <algorithm>

// When set, this replaces ShowModal in EditChartPage. The form is freed as soon as the call
// returns, so the function has to keep the editor open itself until the user is done and must not
// keep the pointer.
std::function<void(TChartEditForm* Editor)> ZuzShowChartEditor;

// The list is a local static, made at the first call, so other files may add hooks while their own
// statics are being set up, whatever the order. BroadCastShowEditor walks this same vector, so a
// hook must not add or remove entries while it runs; an empty entry is skipped.
std::vector<TZuzEditorShowHook>& ZuzEditorShowHooks()
{
  static std::vector<TZuzEditorShowHook> Hooks;
  return Hooks;
}

namespace ChartEditFormLocal {

// The editor's two default size messages are pixels at 96 dots per inch.
int32_t AdjustEditorSize(const String& Message)
{
  // A message that is no number gives 0. The product is formed before the division, so nothing is
  // rounded away early: 400 at 120 dots per inch gives 400 * 120 / 96 = 500. Without a screen 96
  // is used and the number stays as it is.
  const int32_t Value = StrToIntDef(Message, 0);
  const QScreen* S = QGuiApplication::primaryScreen();
  const int32_t Dpi = S ? static_cast<int32_t>(S->logicalDotsPerInch()) : 96;
  return Value * Dpi / 96;
}

TMenuItem* MakeItem(TComponent* Owner, TMenuItem* Parent, const char* Caption, std::function<void()> OnClick)
{
  auto* Item = new TMenuItem(Owner);
  Item->SetCaption(QString::fromLatin1(Caption));
  // Separators pass nullptr, which makes an empty function; calling that would throw, so such
  // items get no handler at all.
  if (OnClick)
    Item->OnClick = [OnClick](TObject*) { OnClick(); };
  Parent->Add(Item);
  return Item;
}

TSpeedButton* MakeGridButton(TPanel* Parent, int32_t Left, const char* Hint, bool Toggle)
{
  auto* B = MakeControl<TSpeedButton>(Parent, Left, 0, 23, 22);
  B->SetHint(QString::fromLatin1(Hint));
  B->SetShowHint(true);
  B->SetFlat(true);
  if (Toggle) {
    // The added one keeps the button at Left 0 out of group 0, which for speed buttons means no
    // group. The toggles at 0, 24, 48, 72 and 120 get groups 1, 25, 49, 73 and 121, so pressing
    // one never releases another. Two toggles at the same Left would share a group.
    B->SetGroupIndex(Left + 1); // a group of its own: a toggle
    B->SetAllowAllUp(true);
  }
  return B;
}

// The groups list takes series dropped from the editor's series list.
class TEditorGroupsList : public TCheckListBox {
public:
  // The editor owns the list and so outlives it, which is what lets FEditor be a plain reference.
  explicit TEditorGroupsList(TChartEditForm& Editor) : TCheckListBox(&Editor), FEditor(Editor) {}

protected:
  // A source other than a TChartListBox fails the cast and is refused before the editor is asked.
  // DragDrop repeats the cast because it, too, is handed only a TObject.
  bool DragOver(TObject* Source, int32_t X, int32_t Y) override
  {
    auto* List = dynamic_cast<TChartListBox*>(Source);
    return List && FEditor.GroupsDragOver(List->SelectedSeries(), ItemAtPos(TPoint{X, Y}, true));
  }
  void DragDrop(TObject* Source, int32_t X, int32_t Y) override
  {
    if (auto* List = dynamic_cast<TChartListBox*>(Source))
      FEditor.GroupsDragDrop(List->SelectedSeries(), ItemAtPos(TPoint{X, Y}, true));
  }

private:
  TChartEditForm& FEditor;
};

} // namespace ChartEditFormLocal

using namespace ChartEditFormLocal;

// ---------------------------------------------------------------------------
// Creation

TChartEditForm::TChartEditForm(TComponent* AOwner) : TForm(AOwner)
{
  InstallChartEditorPanelHooks();
  SetCaption(String());
  SetPosition(poScreenCenter);
  SetBorderIcons(BorderIconBit(biSystemMenu) | BorderIconBit(biMaximize));
  SetShowHint(true);
  SetColor(clBtnFace);
  SetClientWidth(555);
  SetClientHeight(436);

  PanBottom = MakeEdgePanel(this, this, alBottom, 34);
  LabelWWW = MakeControl<TLabel>(PanBottom, 8, 12, 120, 13);
  LabelWWW->SetVisible(false);
  PanClose = MakeEdgePanel(this, PanBottom, alRight, 90);
  BClose = MakeControl<TButton>(PanClose, 6, 5, 75, 25, QStringLiteral("Close"));
  // Escape and Enter both end in this button and give mrCancel. The result tells a caller nothing
  // about whether the chart was changed.
  BClose->SetCancel(true);
  BClose->SetDefault(true);
  BClose->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

  Tree = new TTreeView(this);
  Tree->SetParent(this);
  Tree->SetAlign(alLeft);
  Tree->SetWidth(126);
  Tree->SetVisible(false);
  Tree->SetHideSelection(false);
  Tree->SetIndent(19);
  Tree->OnChange = [this](TObject*, TTreeNode* Node) { TreeChange(Node); };
  // Only a series' label may be edited in place, and only the label changes.
  // Told by the node's place, not by its object: the tree asks while it is
  // filled, also while a freed chart takes its series (and so the nodes'
  // titles and axes) with it.
  Tree->OnEditing = [this](TObject*, TTreeNode* Node, bool& AllowEdit) {
    AllowEdit = Node && TreeNodeSeries && Node->Parent() == TreeNodeSeries;
  };
  TreeSplitter = new TSplitter(this);
  TreeSplitter->SetParent(this);
  TreeSplitter->SetAlign(alLeft);
  // Controls aligned to the same side are laid out by their Left. The tree is 126 wide, so 127
  // puts the splitter on its right; a smaller value could place it before the tree.
  TreeSplitter->SetLeft(127);
  TreeSplitter->SetVisible(false);
  PopupTree = new TPopupMenu(this);
  AddSubAxis1 = MakeItem(this, PopupTree->Items(), "&Add Sub Axis", [this] { AddSubAxisClick(); });
  DeleteSubAxis1 = MakeItem(this, PopupTree->Items(), "&Delete Sub Axis", [this] { DeleteSubAxisClick(); });
  PopupTree->OnPopup = [this](TObject*) { PopupTreePopup(); };
  Tree->SetPopupMenu(PopupTree);

  MainPage = new TPageControl(this);
  MainPage->SetParent(this);
  MainPage->SetAlign(alClient);
  MainPage->SetHotTrack(true);
  TabChart = AddTabSheet(MainPage, QStringLiteral("Chart"));
  TabSeries = AddTabSheet(MainPage, QStringLiteral("Series"));
  TabData = AddTabSheet(MainPage, QStringLiteral("Data"));
  TabTools = AddTabSheet(MainPage, QStringLiteral("Tools"));
  TabAnimations = AddTabSheet(MainPage, QStringLiteral("Animations"));
  TabExport = AddTabSheet(MainPage, QStringLiteral("Export"));
  TabPrint = AddTabSheet(MainPage, QStringLiteral("Print"));
  MainPage->OnChange = [this](TObject* Sender) { MainPageChange(Sender); };
  // The series page is asked first because it may refuse the change. Only when it agrees does the
  // old tab lose its highlight; the other order would leave the tab unmarked although the user is
  // still on it.
  MainPage->OnChanging = [this](TObject*, bool& AllowChange) {
    if (TheFormSeries)
      TheFormSeries->PageSeriesChanging(this, AllowChange);
    if (AllowChange && HighLightTabs && MainPage->ActivePage())
      MainPage->ActivePage()->SetHighlighted(false);
  };

  SubPage = new TPageControl(this);
  SubPage->SetParent(TabChart);
  SubPage->SetAlign(alClient);
  SubPage->SetHotTrack(true);
  TabSeriesList = AddTabSheet(SubPage, QStringLiteral("Series"));
  TabGeneral = AddTabSheet(SubPage, QStringLiteral("General"));
  TabAxis = AddTabSheet(SubPage, QStringLiteral("Axis"));
  TabTitle = AddTabSheet(SubPage, QStringLiteral("Titles"));
  TabLegend = AddTabSheet(SubPage, QStringLiteral("Legend"));
  TabPanel = AddTabSheet(SubPage, QStringLiteral("Panel"));
  TabPaging = AddTabSheet(SubPage, QStringLiteral("Paging"));
  TabWalls = AddTabSheet(SubPage, QStringLiteral("Walls"));
  Tab3D = AddTabSheet(SubPage, QStringLiteral("3D"));
  SubPage->OnChange = [this](TObject* Sender) { SubPageChange(Sender); };
  // The flag is left unnamed: a change between the chart's sheets is never refused here, unlike
  // one between the main sheets.
  SubPage->OnChanging = [this](TObject*, bool&) {
    if (HighLightTabs && SubPage->ActivePage())
      SubPage->ActivePage()->SetHighlighted(false);
  };
  // These keep the sheets' order even after tree mode has taken a sheet out of its page control. A
  // place in FSubSheets is also the case number in SubPageChange and the value of
  // TheActivePageIndex up to cet3D, so a new chart sheet must be added at the same place in all
  // three.
  FMainSheets = {TabChart, TabSeries, TabData, TabTools, TabAnimations, TabExport, TabPrint};
  FSubSheets = {TabSeriesList, TabGeneral, TabAxis, TabTitle, TabLegend, TabPanel, TabPaging, TabWalls, Tab3D};

  BuildSeriesListPage();
  BuildDataPage();
  // Keys reach the sheets' tabs first when no start object takes the focus.
  SetActiveControl(MainPage);

  // Creation, in the order the settings expect.
  SetWidth(AdjustEditorSize(ZuzMsg_DefaultEditorSize));
  // The message's height was made for title-bar buttons 18 high.
  SetHeight(AdjustEditorSize(ZuzMsg_DefaultEditorHeight) + Screen->CaptionButtonHeight() - 18);
  SetChart(nullptr);
  // Setting no chart over no chart changes nothing: the pages start as
  // they are while no chart is set, out of the user's reach.
  MainPage->SetEnabled(false);
  SubPage->SetEnabled(false);
  MainPage->SetActivePage(TabChart);
  SubPage->SetActivePage(TabSeriesList);
  // Both flags have to be read before a chart is set, because SetChart hands them on when it loads
  // the form's saved position and size.
  RememberPosition = ZuzReadBoolOption(QStringLiteral("RememberPosition"), true);
  RememberSize = ZuzReadBoolOption(QStringLiteral("RememberSize"), true);
  Tree->SetVisible(ZuzReadBoolOption(QStringLiteral("TreeMode"), true));
  // The floor of 10 keeps the tree wide enough to be seen and dragged: a saved 3 becomes 10. With
  // nothing saved the width set above, 126, stays.
  Tree->SetWidth(std::max(10, ZuzReadIntegerOption(QStringLiteral("TreeWidth"), Tree->Width())));
  ReadDefaultFont();
  // Only the saved "on" is applied; a saved "off" leaves the option bits as they are. The
  // destructor writes the bit back under the same name.
  if (ZuzReadBoolOption(QStringLiteral("SeriesGroups"), false))
    EditorOptions |= EditorOption(ceGroups);
}

// The order matters. The sheets go back to their page controls and the width without the tree is
// restored before the size is saved, or each session in tree mode would save a wider form than the
// last. The chart is let go at the end, since CanSetPosition answers false without one and nothing
// would be saved.
TChartEditForm::~TChartEditForm()
{
  if (TreePanel) {
    ResetParentTab(MainPage);
    ResetParentTab(SubPage);
    SetWidth(OldWidth);
  }
  if (Tree->Visible())
    ZuzSaveIntegerOption(QStringLiteral("TreeWidth"), Tree->Width());
  ZuzSaveBoolOption(QStringLiteral("SeriesGroups"), HasOption(ceGroups));
  if (CanSetPosition())
    ZuzSaveFormPosition(this, QStringLiteral("Editor"), RememberPosition, RememberSize);
  // Ends the chart's notifications to this form, which would otherwise reach a destroyed object.
  // The tree's width is already saved at this point, which SetChart relies on when it reads that
  // option again.
  SetChart(nullptr);
}

namespace ChartEditFormLocal {
// Found by its name, as the other editor forms are.
[[maybe_unused]] const TClassInfo& ChartEditFormClass = PublishClass<TChartEditForm>("TChartEditForm", "TForm");
} // namespace ChartEditFormLocal

String TChartEditForm::ClassName() const { return QStringLiteral("TChartEditForm"); }

// The tree's visibility is itself the mode flag; no separate field holds it. Showing or hiding the
// tree therefore changes how the page handlers and the set-up behave.
bool TChartEditForm::TreeMode() const { return Tree->Visible(); }

void TChartEditForm::ReadDefaultFont()
{
  // The text holds name, size and colour as fields 1 to 3. An empty text leaves the font alone,
  // and a size or colour that is no integer leaves just that property as it was. A size of 10 with
  // a colour of $FF sets size 10 and colour 255.
  const String St = ZuzReadStringOption(QStringLiteral("DefaultEditorFont"), String());
  if (St.isEmpty())
    return;
  Font()->SetName(ZuzExtractField(St, 1));
  // Integers as the run-time reads them: a colour is often "$" hexadecimal.
  int32_t Size = 0;
  if (TryStrToInt(ZuzExtractField(St, 2).trimmed(), Size))
    Font()->SetSize(Size);
  int32_t Color = 0;
  if (TryStrToInt(ZuzExtractField(St, 3).trimmed(), Color))
    Font()->SetColor(static_cast<TColor>(Color));
}

void TChartEditForm::BuildSeriesListPage()
{
  PanTop = MakeEdgePanel(this, TabSeriesList, alTop, 25);
  BAddGroup = MakeControl<TSpeedButton>(PanTop, 11, 2, 23, 22, QStringLiteral("+"));
  BAddGroup->SetFlat(true);
  BAddGroup->OnClick = [this](TObject*) { BAddGroupClick(); };
  BDeleteGroup = MakeControl<TSpeedButton>(PanTop, 36, 2, 23, 22, QStringLiteral("-"));
  BDeleteGroup->SetFlat(true);
  BDeleteGroup->SetEnabled(false);
  BDeleteGroup->OnClick = [this](TObject*) { BDeleteGroupClick(); };
  BRenameGroup = MakeControl<TSpeedButton>(PanTop, 61, 2, 23, 22, QStringLiteral("..."));
  BRenameGroup->SetFlat(true);
  BRenameGroup->SetEnabled(false);
  BRenameGroup->OnClick = [this](TObject*) { BRenameGroupClick(); };
  SpeedSeries = MakeControl<TSpeedButton>(PanTop, 11, 0, 73, 25, QStringLiteral("View"));
  SpeedSeries->SetFlat(true);
  SpeedSeries->SetVisible(false);
  // The arrow tells that a menu drops down.
  ZuzLoadBitmap(SpeedSeries->Glyph(), QStringLiteral("ZuzArrowDown"));
  SpeedSeries->SetLayout(blGlyphRight);
  PopupSeries = new TPopupMenu(this);
  ViewSeriesNames1 = MakeItem(this, PopupSeries->Items(), "View Series &Names", [this] { ViewSeriesNamesClick(); });
  ViewSeriesGroups1 = MakeItem(this, PopupSeries->Items(), "View Series &Groups", [this] { ViewSeriesGroupsClick(); });
  EmbeddedEditor1 = MakeItem(this, PopupSeries->Items(), "Embedded Editor", [this] { SBMergeSeriesClick(); });
  // Mouse down is used instead of click so that the menu drops while the button is being pressed.
  // Popup takes screen coordinates, so the button's lower left corner is converted first.
  SpeedSeries->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    const TPoint P = SpeedSeries->ClientToScreen(TPoint{0, SpeedSeries->Height()});
    PopupSeries->Popup(P.X, P.Y);
  };

  PanBot = MakeEdgePanel(this, TabSeriesList, alBottom, 12);
  Splitter2 = new TSplitter(this);
  Splitter2->SetParent(TabSeriesList);
  Splitter2->SetAlign(alBottom);
  Splitter2->SetHeight(3);
  Splitter2->SetVisible(false);
  PanelFront = new TPanel(this);
  PanelFront->SetParent(TabSeriesList);
  PanelFront->SetAlign(alClient);
  PanelFront->SetBevelOuter(bvNone);
  PanelFront->SetCaption(String());
  PanLeft = MakeEdgePanel(this, PanelFront, alLeft, 11);
  PanelGroups = MakeEdgePanel(this, PanelFront, alLeft, 112);
  // Left decides the order among left-aligned controls. PanLeft covers 0 to 11, so 12 puts the
  // groups panel after it, and the splitter's 130 lies beyond the panel's right edge at 12 + 112 =
  // 124.
  PanelGroups->SetLeft(12);
  PanelGroups->SetVisible(false);
  Groups = new TEditorGroupsList(*this);
  Groups->SetParent(PanelGroups);
  Groups->SetAlign(alClient);
  Groups->OnClick = [this](TObject*) { GroupsClick(); };
  Groups->OnClickCheck = [this](TObject*) { GroupsClickCheck(); };
  Splitter1 = new TSplitter(this);
  Splitter1->SetParent(PanelFront);
  Splitter1->SetAlign(alLeft);
  Splitter1->SetLeft(130);
  Splitter1->SetVisible(false);
  // The groups panel dragged wider or narrower moves the list's left edge.
  Splitter1->OnMoved = [this](TObject*) { AlignViewButton(); };
  // The commands beside the list scroll: under an embedded series page at
  // the editor's opening size the list keeps less room than they take.
  PanRight = new TScrollBox(this);
  PanRight->SetParent(PanelFront);
  PanRight->SetAlign(alRight);
  PanRight->SetWidth(100);
  PanRight->SetBorderStyle(bsNone);
  PanRight->SetParentColor(true);
  PanRight->HorzScrollBar()->SetVisible(false);
  LBSeries = new TChartListBox(this);
  LBSeries->SetParent(PanelFront);
  LBSeries->SetAlign(alClient);
  PopupListSeries = new TPopupMenu(this);
  HideOther1 = MakeItem(this, PopupListSeries->Items(), "Hide &Other", [this] { HideOtherClick(); });
  MakeItem(this, PopupListSeries->Items(), "-", nullptr);
  ShowAll1 = MakeItem(this, PopupListSeries->Items(), "Show &All", [this] {
    if (TheChart)
      TheChart->SeriesList().SetAllActive(true);
    ShowGroupChecks();
  });
  HideAll1 = MakeItem(this, PopupListSeries->Items(), "&Hide All", [this] {
    if (TheChart)
      TheChart->SeriesList().SetAllActive(false);
    ShowGroupChecks();
  });
  MakeItem(this, PopupListSeries->Items(), "-", nullptr);
  // The list tells no click when the selection is set from here: the
  // one-series commands follow the rows selected now.
  SelectAll1 = MakeItem(this, PopupListSeries->Items(), "&Select All", [this] {
    LBSeries->SelectAll();
    LBSeriesRefreshButtons();
  });
  SelectNone1 = MakeItem(this, PopupListSeries->Items(), "Select &None", [this] {
    LBSeries->ClearSelection();
    LBSeriesRefreshButtons();
  });
  PopupListSeries->OnPopup = [this](TObject*) { PopupListSeriesPopup(); };
  LBSeries->SetPopupMenu(PopupListSeries);
  LBSeries->OnDblClickSeries = [this](TChartListBox*, int32_t) { LBSeriesEditSeries(); };
  LBSeries->OnOtherItemsChange = [this](TObject*) { LBSeriesOtherItemsChange(); };
  LBSeries->OnRefresh = [this](TObject*) { LBSeriesRefreshButtons(); };
  LBSeries->OnClick = [this](TObject*) { LBSeriesRefreshButtons(); };
  LBSeries->OnRemovedSeries = [this](TChartListBox*, TCustomChartSeries* Gone) {
    RefreshSeriesNodes();
    ShowGroupChecks(-1, Gone);
  };
  // The group rows' boxes tell which series show.
  LBSeries->OnChangeActive = [this](TChartListBox*, TCustomChartSeries*) { ShowGroupChecks(); };

  BMoveUP = MakeControl<TSpeedButton>(PanRight, 9, 8, 27, 25);
  BMoveUP->SetFlat(true);
  BMoveUP->OnClick = [this](TObject*) {
    LBSeries->MoveCurrentUp();
    LBSeriesRefreshButtons();
  };
  BMoveDown = MakeControl<TSpeedButton>(PanRight, 46, 8, 27, 25);
  BMoveDown->SetFlat(true);
  BMoveDown->OnClick = [this](TObject*) {
    LBSeries->MoveCurrentDown();
    LBSeriesRefreshButtons();
  };
  // Rows are 33 apart and buttons 25 high, which leaves gaps of 8. The five rows start at 41, 74,
  // 107, 140 and 173, so the last button ends at 198; a lower row needs no resizing because
  // PanRight scrolls.
  const auto Button = [this](int32_t Row, const char* Caption, std::function<void()> OnClick) {
    auto* B = MakeControl<TButton>(PanRight, 9, 41 + 33 * Row, 75, 25, QString::fromLatin1(Caption));
    B->OnClick = [OnClick](TObject*) { OnClick(); };
    return B;
  };
  BAddSeries = Button(0, "&Add...", [this] { BAddSeriesClick(); });
  BDeleteSeries = Button(1, "&Delete", [this] { BDeleteSeriesClick(); });
  BRenameSeries = Button(2, "&Title...", [this] { BRenameSeriesClick(); });
  BCloneSeries = Button(3, "C&lone", [this] { BCloneSeriesClick(); });
  BChangeTypeSeries = Button(4, "&Change...", [this] { BChangeTypeSeriesClick(); });
}

void TChartEditForm::BuildDataPage()
{
  Panel1 = MakeEdgePanel(this, TabData, alBottom, 22);
  Panel2 = MakeEdgePanel(this, Panel1, alRight, 146);
  ChartGrid1 = new TChartGrid(this);
  ChartGrid1->SetParent(TabData);
  ChartGrid1->SetAlign(alClient);
  ChartGrid1->SetShowColors(true);
  ChartGridNavigator1 = new TChartGridNavigator(this);
  ChartGridNavigator1->SetParent(Panel1);
  ChartGridNavigator1->SetAlign(alClient);
  ChartGridNavigator1->SetGrid(ChartGrid1);
  SBGridText = MakeGridButton(Panel2, 0, "Show labels", true);
  SBGridText->SetCaption(QStringLiteral("T"));
  SBGridText->OnClick = [this](TObject*) { ChartGrid1->SetShowLabels(SBGridText->Down()); };
  SBGridCol = MakeGridButton(Panel2, 24, "Show colors", true);
  SBGridCol->SetCaption(QStringLiteral("C"));
  SBGridCol->OnClick = [this](TObject*) { ChartGrid1->SetShowColors(SBGridCol->Down()); };
  SBGrid3D = MakeGridButton(Panel2, 48, "XYZ series", true);
  SBGrid3D->SetCaption(QStringLiteral("3D"));
  // The mode is switched first and labels and colours are set again after it, so the grid matches
  // the two buttons whatever the new mode does to its columns.
  SBGrid3D->OnClick = [this](TObject*) {
    ChartGrid1->SetGrid3DMode(SBGrid3D->Down());
    ChartGrid1->SetShowLabels(SBGridText->Down());
    ChartGrid1->SetShowColors(SBGridCol->Down());
  };
  SBGridX = MakeGridButton(Panel2, 72, "Show X values", true);
  SBGridX->SetCaption(QStringLiteral("X"));
  SBGridX->OnClick = [this](TObject*) { ChartGrid1->SetShowXValues(SBGridX->Down() ? cgsYes : cgsNo); };
  SBCopyData = MakeGridButton(Panel2, 96, "Copy", false);
  // No word fits a button this small: two overlapping sheets tell "copy".
  ZuzLoadBitmap(SBCopyData->Glyph(), QStringLiteral("ZuzClone"));
  // The text is made from the chart and not from the grid: the header and the index are always in
  // it, while labels and colours follow the two toggle buttons. The X values and visuals toggles
  // have no say in what is copied.
  SBCopyData->OnClick = [this](TObject*) {
    if (!TheChart)
      return;
    TSeriesDataText Data(TheChart);
    Data.SetIncludeHeader(true);
    Data.SetIncludeIndex(true);
    Data.SetIncludeLabels(SBGridText->Down());
    Data.SetIncludeColors(SBGridCol->Down());
    SetClipboardAsText(Data.AsString());
  };
  PopupData = new TPopupMenu(this);
  TMenuItem* Root = PopupData->Items();
  // The menu serves two grids, ChartGrid1 here and the one on the series page, which SetTabSeries
  // connects. Each command therefore asks PopupGrid for the grid that opened the menu; using
  // ChartGrid1 directly would change the wrong one.
  EditColor1 = MakeItem(this, Root, "&Edit Color...", [this] {
    if (TCustomChartGrid* G = PopupGrid())
      G->ChangeColor();
  });
  DefaultColor1 = MakeItem(this, Root, "Default &Color", [this] {
    if (TCustomChartGrid* G = PopupGrid())
      G->ChangeColor(clDefault);
  });
  MakeNull1 = MakeItem(this, Root, "Make &null point", [this] {
    if (TCustomChartGrid* G = PopupGrid())
      G->ChangeColor(clNone);
  });
  N1 = MakeItem(this, Root, "-", nullptr);
  MakeItem(this, Root, "&Append row", [this] {
    if (TCustomChartGrid* G = PopupGrid())
      G->Insert();
  });
  MakeItem(this, Root, "&Delete row", [this] {
    if (TCustomChartGrid* G = PopupGrid())
      G->Delete();
  });
  MakeItem(this, Root, "-", nullptr);
  MakeItem(this, Root, "&Text font...", [this] {
    TCustomChartGrid* G = PopupGrid();
    if (!G || !EditZuzFont(this, G->Font()))
      return;
    // TextHeight measures with the canvas font, so the chosen font must be copied there before the
    // row height is worked out. A "W" 16 pixels high gives rows of 18.
    G->Canvas()->Font()->Assign(G->Font());
    G->SetDefaultRowHeight(G->Canvas()->TextHeight(QStringLiteral("W")) + 2);
  });
  PopupData->OnPopup = [this](TObject*) { PopupDataPopup(); };
  ChartGrid1->SetPopupMenu(PopupData);

  SBGridVisuals = MakeGridButton(Panel2, 120, "Show Visuals", true);
  SBGridVisuals->SetCaption(QStringLiteral("V"));
  SBGridVisuals->Font()->SetStyle(FontStyleBit(fsBold));
  SBGridVisuals->OnClick = [this](TObject*) { ChartGrid1->SetShowVisuals(SBGridVisuals->Down() ? cgsYes : cgsNo); };
}

// ---------------------------------------------------------------------------
// Chart, settings

bool TChartEditForm::CanSetPosition() const { return TheChart && PanBottom->Visible(); }

// Registration with the old chart ends before the new one is stored, so the form listens to one
// chart at most. The steps after that read TheChart and must follow the assignment. Passing null
// detaches the editor and disables the pages; passing the present chart does nothing, not even a
// reload of the position.
void TChartEditForm::SetChart(TCustomChart* Value)
{
  if (Value == TheChart)
    return;
  if (TheChart) {
    TheChart->RemoveFreeNotification(this);
    TheChart->RemoveListener(this);
  }
  TheChart = Value;
  if (TheChart) {
    TheChart->FreeNotification(this);
    TheChart->AddListener(this);
  }
  WatchGroups();
  ForgetForeignStartObjects();
  LBSeries->SetChart(TheChart);
  MainPage->SetEnabled(TheChart != nullptr);
  SubPage->SetEnabled(TheChart != nullptr);
  if (CanSetPosition())
    ZuzLoadFormPosition(this, QStringLiteral("Editor"), RememberPosition, RememberSize);
  Tree->SetWidth(std::max(10, ZuzReadIntegerOption(QStringLiteral("TreeWidth"), Tree->Width())));
  // A showing editor (an embedded one, whose chart comes later) turns to
  // the new chart now; one that is not showing does when it is shown.
  if (TheChart && FSetUp && Showing())
    SetUpEditor();
}

void TChartEditForm::ForgetForeignStartObjects()
{
  const TCustomZuzPanel* Chart = TheChart;
  // With no chart the test stops at !Chart and ParentChart is not called. Notification depends on
  // this: the objects may be going away together with their chart, and only the pointers are
  // cleared then. With a chart, an object that belongs to another one is dropped, so no page opens
  // on a foreign axis or series.
  const auto Forget = [Chart](auto& Object) {
    if (Object && (!Chart || Object->ParentChart() != Chart))
      Object = nullptr;
  };
  Forget(TheAxis);
  Forget(TheTitle);
  Forget(TheWall);
  Forget(TheEditSeries);
  Forget(TheSeries);
  Forget(TheTool);
  Forget(TheAnimation);
}

void TChartEditForm::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  TheEditSeries.Forget(AComponent, Operation);
  TheSeries.Forget(AComponent, Operation);
  TheTool.Forget(AComponent, Operation);
  TheAnimation.Forget(AComponent, Operation);
  if (AComponent == TheChart) {
    // Cleared directly and not through SetChart, which would call RemoveFreeNotification and
    // RemoveListener on a chart that is already being destroyed.
    TheChart = nullptr;
    // Whatever the editor was to start on went with the chart.
    ForgetForeignStartObjects();
    // The pages still hold the chart's parts: nothing may reach them now,
    // as nothing may while no chart is set.
    MainPage->SetEnabled(false);
    SubPage->SetEnabled(false);
    Tree->SetEnabled(false);
    if (TreePanel)
      TreePanel->SetEnabled(false);
  }
  // A freed series', tool's or animation's node goes (nothing of the
  // object is asked: it is gone).
  if (ComponentState() & csDestroying)
    return;
  // The nodes are walked from the last to the first because a deletion moves the later ones down:
  // after removing node 1 of 3, the former node 2 has index 1 and a forward loop would pass over
  // it. A parent not made yet starts at -1, so its loop does not run.
  for (TTreeNode* Parent : {TreeNodeSeries, TreeNodeTools, TreeNodeAnimations})
    for (int32_t I = Parent ? Parent->Count() - 1 : -1; I >= 0; --I)
      if (Parent->Item(I)->Data() == AComponent)
        Tree->Delete(Parent->Item(I));
}

void TChartEditForm::CheckHelpFile()
{
  // No help file ships with the program: the help button never shows.
}

// ---------------------------------------------------------------------------
// Showing

void TChartEditForm::DoShow()
{
  TForm::DoShow();
  SetUpEditor();
}

void TChartEditForm::SetUpEditor()
{
  // Showing the form again with the same chart, options and hidden tabs leaves everything as the
  // user left it. A change in one of the four remembered values lets the set-up run again.
  if (FSetUp && FSetUpChart == TheChart && FSetUpOptions == EditorOptions && FSetUpHiddenTabs == TheHiddenTabs)
    return;
  // True only when an earlier set-up was made for a different chart. The pages made then hold
  // parts of that chart and have to go before anything below can show them.
  const bool Rebuild = FSetUp && FSetUpChart != TheChart;
  if (Rebuild)
    FreeChartPages();
  // The state is noted before the work starts, so a call that comes in again during the set-up
  // returns at once. An editor shown without a chart notes null here; a chart that comes later
  // differs from it and gets a full set-up.
  FSetUp = true;
  FSetUpChart = TheChart;
  FSetUpOptions = EditorOptions;
  FSetUpHiddenTabs = TheHiddenTabs;
  ViewSeriesGroups1->SetChecked(HasOption(ceGroups));
  ZuzLoadArrowBitmaps(BMoveUP->Glyph(), BMoveDown->Glyph());
  if (ZuzToolTypes().Count() == 0)
    HideSheetTab(TabTools);
  if (ZuzAnimationTypes().Count() == 0)
    HideSheetTab(TabAnimations);
  if (!TheChart)
    return;
  SpeedSeries->SetVisible((TheChart->ComponentState() & csDesigning) || HasOption(ceGroups));
  LBSeries->SetChart(TheChart);
  // A caption given from outside is kept. One the editor wrote itself equals FOwnCaption and is
  // replaced, so the title follows the chart's name when another chart is set.
  if (Caption().isEmpty() || Caption() == FOwnCaption) {
    FOwnCaption = Format(ZuzMsg_Editing, {TheChart->Name()});
    SetCaption(FOwnCaption);
  }
  HideTabs();
  // A null sheet tells the hooks that the editor is being set up. MainPageChange calls them again
  // with a sheet when one is shown that has no page of its own here.
  BroadCastShowEditor(nullptr);
  if (TreeMode())
    PrepareTree();
  ShowHideGroups();
  // The grid's defaults come before the first page is shown: an editor
  // opened on its Data tab has set that tab up from its first series by
  // then, and showing colours afterwards would leave them on with the
  // colours button up.
  ChartGrid1->SetAllowInsertSeries(true);
  ChartGrid1->SetShowColors(true);
  // The value -1 means that no start page was asked for; further down it leads to the first series
  // being selected instead.
  if (TheActivePageIndex != -1)
    ActivatePageIndex();
  // The sheets shown from the start are marked too, not only those moved to.
  if (HighLightTabs)
    for (TPageControl* Page : {MainPage, SubPage})
      if (TTabSheet* Shown = Page->ActivePage())
        Shown->SetHighlighted(true);
  if (TreePanel && !TabSeriesList->Parent())
    TabSeriesList->SetParent(TreePanel);
  // One start object at most decides the page: a series to edit wins over a tool, a tool over an
  // animation. A tool or animation whose tab is hidden is passed over, and the next choice is
  // tried.
  if (TheEditSeries) {
    LBSeries->SetSelectedSeries(TheEditSeries);
    LBSeriesEditSeries();
  } else if (TheTool && TabTools->TabVisible()) {
    ShowMainSheet(TabTools);
  } else if (TheAnimation && TabAnimations->TabVisible()) {
    ShowMainSheet(TabAnimations);
  } else if (TheActivePageIndex == -1) {
    SelectFirstSeries();
  }
  if (LBSeries->Showing()) {
    if (LBSeries->Count() == 0)
      LBSeriesRefreshButtons();
    else
      PrepareSeriesTab();
  } else {
    LBSeriesRefreshButtons();
  }
  // The open sheet lost its page with the old chart: it gets the new
  // chart's. (In tree mode the tree's node has shown it already.)
  if (Rebuild && !TreeMode()) {
    // The null sender matters: the page handlers choose a tree node only when the sender is their
    // own page control, so this call builds the page and does no more.
    if (MainPage->ActivePage() == TabChart)
      SubPageChange(nullptr);
    else
      MainPageChange(nullptr);
  }
}

// Deletes the pages that hold parts of the old chart. The pointers are set to null because
// SetTabSeries and MainPageChange make a page only where they find none. The data grid stays:
// SetTabData gives it the new chart.
void TChartEditForm::FreeChartPages()
{
  if (TreePanel)
    ReparentInner();
  // Sheet 0 is left out: its series list was built by the constructor, not as a page form.
  // SheetPage gives null for a sheet not visited yet, and deleting null does nothing.
  for (size_t I = 1; I < FSubSheets.size(); ++I)
    delete SheetPage(FSubSheets[I]);
  if (TheFormSeries) {
    // The list points at the series page's combo box and its items. Both links are cut before the
    // page is deleted, or the next refill of the list would write to freed controls.
    LBSeries->SetOtherItemsControl(nullptr);
    LBSeries->OtherItems = nullptr;
    delete TheFormSeries;
    TheFormSeries = nullptr;
  }
  delete FTools;
  FTools = nullptr;
  delete FAnimations;
  FAnimations = nullptr;
  delete FExport;
  FExport = nullptr;
  delete FPreview;
  FPreview = nullptr;
}

// Whether the sheet was active must be read before its tab goes, as hiding moves the page control
// on to another sheet. A sheet without a page control just loses its tab.
void TChartEditForm::HideSheetTab(TTabSheet* Sheet)
{
  TPageControl* Page = Sheet->PageControl();
  const bool WasActive = Page && Page->ActivePage() == Sheet;
  Sheet->SetTabVisible(false);
  if (!WasActive)
    return;
  // The pages moved to the tab that took its place, as code does without
  // the change handler: build that page here.
  if (Page == SubPage)
    SubPageChange(nullptr);
  else if (Page == MainPage)
    MainPageChange(nullptr);
}

// The parts of a page, such as cetSeriesGeneral, cetSeriesMarks and cetExportNative, are not in
// this table, because they have no sheet here; they are applied where those pages are made or
// shown.
void TChartEditForm::HideTabs()
{
  const std::pair<TChartEditorTab, TTabSheet*> Sheets[] = {
      {cetMain, TabSeriesList}, {cetGeneral, TabGeneral},       {cetAxis, TabAxis},         {cetTitles, TabTitle},
      {cetLegend, TabLegend},   {cetPanel, TabPanel},           {cetPaging, TabPaging},     {cetWalls, TabWalls},
      {cet3D, Tab3D},           {cetAllSeries, TabSeries},      {cetSeriesData, TabData},   {cetExport, TabExport},
      {cetTools, TabTools},     {cetAnimations, TabAnimations}, {cetPrintPreview, TabPrint}};
  for (const auto& [Tab, Sheet] : Sheets)
    if (IsHidden(Tab))
      HideSheetTab(Sheet);
  // The Chart tab holds nothing but SubPage, so it is hidden once none of the inner sheets has a
  // visible tab. This has to come after the loop above, which decides those tabs.
  bool AnyChartSheet = false;
  for (int32_t I = 0; I < SubPage->PageCount(); ++I)
    AnyChartSheet = AnyChartSheet || SubPage->Pages(I)->TabVisible();
  if (!AnyChartSheet)
    HideSheetTab(TabChart);
}

TTabSheet* TChartEditForm::FirstVisibleMainSheet() const
{
  for (TTabSheet* Sheet : {TabData, TabTools, TabAnimations, TabExport, TabPrint})
    if (Sheet->TabVisible())
      return Sheet;
  return nullptr;
}

// Setting the active page from code does not run the change handler, so it is called by hand.
// MainPage is passed as sender, as in a user's click, so that in tree mode the matching node is
// chosen too.
void TChartEditForm::ShowMainSheet(TTabSheet* Sheet)
{
  MainPage->SetActivePage(Sheet);
  MainPageChange(MainPage);
}

void TChartEditForm::ActivatePageIndex()
{
  switch (TheActivePageIndex) {
  case cetSeriesData:
    ShowMainSheet(TabData);
    return;
  case cetExport:
    ShowMainSheet(TabExport);
    return;
  case cetTools:
    ShowMainSheet(TabTools);
    return;
  case cetAnimations:
    ShowMainSheet(TabAnimations);
    return;
  case cetPrintPreview:
    ShowMainSheet(TabPrint);
    return;
  default:
    break;
  }
  if (TheActivePageIndex < 0 || TheActivePageIndex > cet3D)
    return;
  // By the sheets' own order, not the page control's: in tree mode the sheet
  // the tree shows has left it, and every index after it would be one off.
  const auto SheetAt = [this](int32_t I) { return FSubSheets[static_cast<size_t>(I)]; };
  const auto Last = static_cast<int32_t>(FSubSheets.size()) - 1;
  int32_t Found = -1;
  // Looks for a visible sheet from the wanted one onwards, then backwards. With 2 and 3 hidden,
  // asking for 2 gives 4; with 8 hidden, asking for 8 gives 7. The backward walk stops at 0 even
  // if that is hidden as well, which is why visibility is tested again below before falling back
  // to a main sheet.
  for (int32_t I = TheActivePageIndex; I <= Last && Found < 0; ++I)
    if (SheetAt(I)->TabVisible())
      Found = I;
  if (Found < 0) {
    Found = TheActivePageIndex;
    while (Found > 0 && !SheetAt(Found)->TabVisible())
      --Found;
  }
  TheActivePageIndex = Found;
  TTabSheet* Sheet = SheetAt(Found);
  if (!Sheet->TabVisible()) {
    if (TTabSheet* Main = FirstVisibleMainSheet())
      ShowMainSheet(Main);
  } else if (TreePanel) {
    // What showing the sheet comes to in tree mode: its node is chosen,
    // which puts the sheet in the tree's panel (nothing when it is there).
    SelectTreeNodeData(Sheet);
  } else {
    SubPage->SetActivePage(Sheet);
    SubPageChange(SubPage);
  }
}

// Focus is set only where the list can take it, since it may sit on a sheet that is not showing.
// The old selection is cleared first because the list allows several rows, and the buttons are
// refreshed by hand as selecting from code tells no click.
void TChartEditForm::SelectFirstSeries()
{
  if (LBSeries->Count() == 0)
    return;
  if (LBSeries->CanFocus())
    LBSeries->SetFocus();
  LBSeries->ClearSelection();
  LBSeries->SelectItem(0);
  LBSeriesRefreshButtons();
}

void TChartEditForm::PrepareSeriesTab()
{
  // Goes to the series' general or marks page the way a click on its tab would: the page is asked
  // first and may refuse, and its change handler is called by hand afterwards. In the other cases,
  // or with no current row, the first series is selected.
  if ((TheActivePageIndex == cetSeriesGeneral || TheActivePageIndex == cetSeriesMarks) && LBSeries->ItemIndex() >= 0) {
    LBSeriesEditSeries();
    if (TheFormSeries) {
      bool Allow = true;
      TheFormSeries->PageSeriesChanging(this, Allow);
      if (Allow) {
        TheFormSeries->PageSeries->SetActivePage(TheActivePageIndex == cetSeriesGeneral ? TheFormSeries->TabGeneral
                                                                                        : TheFormSeries->TabMarks);
        TheFormSeries->PageSeriesChange();
      }
    }
  } else {
    SelectFirstSeries();
  }
}

bool TChartEditForm::CloseQuery()
{
  // The series page may ask the user first; program code may free the
  // editor (with its owner) while the question waits: nothing is left to
  // close then.
  const TWaitWatch Lives(this);
  if (TheFormSeries && !TheFormSeries->FormCloseQuery())
    return false;
  // Only the local watch is read here. After the question the form may no longer exist, so no
  // member may be touched before this test.
  if (Lives.Freed())
    return false;
  return TForm::CloseQuery();
}

void TChartEditForm::Resize()
{
  TForm::Resize();
  // Keeps the width the form would have without the tree, for the destructor to restore. A form
  // 700 wide with a tree of 126 and a splitter of 3 gives 571.
  if (TreePanel)
    OldWidth = Width() - Tree->Width() - TreeSplitter->Width();
}

void TChartEditForm::BroadCastShowEditor(TTabSheet* Sheet)
{
  for (const TZuzEditorShowHook& Hook : ZuzEditorShowHooks())
    if (Hook)
      Hook(this, TheChart, Sheet, MainPage);
}

// ---------------------------------------------------------------------------
// Pages

TForm* TChartEditForm::SheetPage(TTabSheet* Sheet) const
{
  // The chart's page forms are kept in no fields; the sheet's first child that is a form is the
  // page. A null sheet ends the loop at once and gives null, as does a sheet not filled yet.
  for (int32_t I = 0; Sheet && I < Sheet->ControlCount(); ++I)
    if (auto* F = dynamic_cast<TForm*>(Sheet->Controls(I)))
      return F;
  return nullptr;
}

// Makes the active sheet's page at the first visit and brings an existing one up to date at later
// ones. In tree mode a call with SubPage as sender also moves the tree to the sheet's node; other
// callers pass null to avoid that.
void TChartEditForm::SubPageChange(TObject* Sender)
{
  TTabSheet* Sheet = SubPage->ActivePage();
  if (!Sheet)
    return;
  if (HighLightTabs)
    Sheet->SetHighlighted(true);
  if (TreeMode() && Sender == SubPage)
    SelectTreeNodeData(Sheet);
  // By the sheet's own place: in tree mode sheets leave their page control.
  const auto Home = std::find(FSubSheets.begin(), FSubSheets.end(), Sheet);
  const auto Index = static_cast<int32_t>(Home - FSubSheets.begin());
  // Place 0 is the series list, which the constructor filled. An empty sheet is the sign that its
  // page is still to be made, so nothing else may be put on these sheets beforehand; the same test
  // brings a page back after FreeChartPages.
  if (TheChart && Index > 0 && Sheet->ControlCount() == 0) {
    TForm* Page = nullptr;
    switch (Index) {
    case 1:
      Page = new TFormZuzGeneral(this, TheChart);
      break;
    case 2: {
      auto* Axis = new TFormZuzAxis(this, TheAxis ? TheAxis : TheChart->LeftAxis());
      // This runs long after the axis page is made. The series and general pages may have been
      // made or freed by then, so both are looked up at each call and not captured.
      Axis->NotifyCustom = [this](TObject*) {
        if (TheFormSeries)
          TheFormSeries->FillAxes();
        if (auto* General = dynamic_cast<TFormZuzGeneral*>(SheetPage(TabGeneral)))
          General->ChartObjectsChanged();
      };
      Axis->OnAxesChanged = [this](TObject*) {
        RefreshAxisNodes();
        // A custom axis added or freed here is one more or one less to
        // offer on the series page.
        if (TheFormSeries)
          TheFormSeries->FillAxes();
      };
      Page = Axis;
      break;
    }
    case 3:
      Page = new TFormZuzTitle(this, TheTitle ? TheTitle : TheChart->Title(), TheChart);
      break;
    case 4:
      Page = new TFormZuzLegend(this, TheChart->Legend());
      break;
    case 5:
      Page = new TFormZuzPanel(this, TheChart);
      break;
    case 6:
      Page = new TFormZuzPage(this, TheChart);
      break;
    case 7:
      Page = new TFormZuzWall(this, TheWall ? TheWall : static_cast<TCustomChartWall*>(TheChart->LeftWall()));
      break;
    default: {
      // A chart may bring a 3D page of its own.
      const TClassInfo* Own = TheChart->Form3DClass();
      // The chart's class may be null, unable to create, or make a component that is no form. In
      // each of these cases the standard page is used, and a component that was made in vain is
      // deleted first.
      TComponent* Made = Own && Own->CanCreate() ? Own->CreateComponent(this) : nullptr;
      Page = dynamic_cast<TForm*>(Made);
      if (!Page) {
        delete Made;
        Page = new TFormZuz3D(this);
      }
      // The chart is stored as a TObject pointer. Code that reads the tag must cast it back to
      // TObject* first and only then to a chart class, since the two addresses can differ when a
      // class has several bases.
      Page->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(TheChart)));
      break;
    }
    }
    Page->SetControlStyle(Page->ControlStyle() | csParentBackground);
    Page->SetParentColor(true);
    Page->SetBorderStyle(bsNone);
    Page->SetBorderIcons(0);
    Page->SetAlign(alClient);
    Page->SetParent(Sheet);
    ZuzScaleForm(Page);
    if (Page->ParentFont())
      Page->SetFont(Sheet->Font());
    Page->Show();
    Page->Realign();
    // Cursor names and the titles' own texts are data, not captions.
    if (auto* General = dynamic_cast<TFormZuzGeneral*>(Page))
      ZuzTranslateControl(Page, {General->CheckCursorEdit()->CBCursor});
    else if (auto* Title = dynamic_cast<TFormZuzTitle*>(Page))
      ZuzTranslateControl(Page, {Title->MemoText(), Title->PageControlTitle});
    else
      ZuzTranslateControl(Page);
  }
  // These refreshes run at every visit, because other pages may have changed the chart since the
  // last one. The casts give null for a page of another class, such as a chart's own 3D form,
  // which is then left alone.
  if (Sheet == Tab3D) {
    if (auto* View = dynamic_cast<TFormZuz3D*>(SheetPage(Tab3D)))
      View->CheckControls();
  } else if (Sheet == TabGeneral) {
    // Custom axes added or freed on the Axis page meanwhile.
    if (auto* General = dynamic_cast<TFormZuzGeneral*>(SheetPage(TabGeneral)))
      General->ChartObjectsChanged();
  } else if (Sheet == TabAxis) {
    if (auto* Axis = dynamic_cast<TFormZuzAxis*>(SheetPage(TabAxis)))
      Axis->PageAxisChange();
  }
}

// Works like SubPageChange, but the pages are kept in fields: a null field means the page is made
// now, otherwise it is reloaded or redrawn. The Chart sheet needs nothing here, as its inner page
// control is filled by its own handler.
void TChartEditForm::MainPageChange(TObject* Sender)
{
  TTabSheet* Sheet = MainPage->ActivePage();
  if (!Sheet)
    return;
  if (HighLightTabs)
    Sheet->SetHighlighted(true);
  if (TreeMode() && Sender == MainPage)
    SelectTreeNodeData(Sheet);
  if (Sheet == TabSeries) {
    SetTabSeries();
  } else if (Sheet == TabData) {
    SetTabData();
  } else if (Sheet == TabTools) {
    if (!FTools) {
      FTools = new TFormZuzTools(this);
      FTools->Tools = TheChart ? &TheChart->Tools() : nullptr;
      FTools->SetAlign(alClient);
      FTools->OnAdded = [this](TObject* S) { AddedTool(S); };
      FTools->OnDeleted = [this](TObject* S) { DeletedTool(S); };
      AddFormTo(FTools, TabTools);
      // Relies on AddFormTo having filled the list. Setting the row from code tells no click, so
      // the click handler is called to show the tool's settings.
      if (TheTool) {
        for (int32_t I = 0; I < FTools->LBTools->Count(); ++I)
          if (FTools->LBTools->Items()->Objects(I) == TheTool) {
            FTools->LBTools->SetItemIndex(I);
            FTools->LBToolsClick();
          }
        // The start tool is used once. If it were kept, a page made again later would jump back to
        // it over the user's own choice.
        TheTool = nullptr;
      }
    } else {
      FTools->Reload();
    }
  } else if (Sheet == TabAnimations) {
    if (!FAnimations) {
      FAnimations = new TFormZuzAnimations(this);
      FAnimations->Animations = TheChart ? &TheChart->Animations() : nullptr;
      FAnimations->SetAlign(alClient);
      FAnimations->OnAdded = [this](TObject* S) { AddedAnimation(S); };
      FAnimations->OnDeleted = [this](TObject* S) { DeletedTool(S); };
      AddFormTo(FAnimations, TabAnimations);
      if (TheAnimation)
        FAnimations->SelectAnimation(TheAnimation);
      TheAnimation = nullptr;
    } else {
      FAnimations->Reload();
    }
  } else if (Sheet == TabExport) {
    if (!FExport) {
      FExport = new TZuzExportForm(this);
      FExport->SetAlign(alClient);
      AddFormTo(FExport, TabExport, TheChart);
      // The editor has its own Close button below the pages; a second one inside the sheet would
      // belong to a form that is not shown on its own.
      FExport->BClose->SetVisible(false);
    }
    // Set at each visit and not just at creation: the hidden tabs may have changed between two
    // showings, and the buttons have to suit the present state.
    FExport->CBFileSize->SetChecked(false);
    FExport->TabNative->SetTabVisible(!IsHidden(cetExportNative));
    FExport->EnableButtons();
  } else if (Sheet == TabPrint) {
    if (!FPreview) {
      Screen->SetCursor(crHourGlass);
      // The guard puts the cursor back even when making the preview throws; otherwise the
      // hourglass would stay on for the whole program.
      const auto Restore = qScopeGuard([] { Screen->SetCursor(crDefault); });
      FPreview = new TChartPreview(this);
      FPreview->HideCloseButton();
      FPreview->SetAlign(alClient);
      AddFormTo(FPreview, TabPrint, TheChart);
    } else {
      FPreview->PreviewPanel()->Invalidate();
    }
  } else if (Sheet != TabChart) {
    // Reached for a main sheet not handled above, such as one added by a hook. The hooks are given
    // the sheet so that its maker can fill it.
    BroadCastShowEditor(Sheet);
  }
}

void TChartEditForm::SetTabSeries()
{
  if (!TheFormSeries) {
    TheFormSeries = new TFormZuzSeries(this);
    // Links the list and the page's combo box so that both offer the same series. The links are
    // made before FillSeries is called below, and FreeChartPages undoes them before the page goes.
    LBSeries->SetOtherItemsControl(TheFormSeries->CBSeries);
    LBSeries->OtherItems = TheFormSeries->CBSeries->Items();
    TheFormSeries->TheListBox = LBSeries;
    TheFormSeries->SetBorderStyle(bsNone);
    TheFormSeries->SetBorderIcons(0);
    TheFormSeries->SetParent(TabSeries);
    TheFormSeries->SetAlign(alClient);
    TheFormSeries->ShowTabDataSource = HasOption(ceDataSource);
    TheFormSeries->ShowTabGeneral = !IsHidden(cetSeriesGeneral);
    TheFormSeries->ShowTabMarks = !IsHidden(cetSeriesMarks);
    TheFormSeries->TheSeries = LBSeries->SelectedSeries();
    LBSeries->FillSeries(LBSeries->SelectedSeries());
    TheFormSeries->ChartGrid1->SetPopupMenu(PopupData);
    ZuzScaleForm(TheFormSeries);
    TheFormSeries->OnZuzEvent = [this](TFormZuzSeries*, TZuzEvent* Event) {
      // Only events that add, remove or reorder series touch the tree's nodes. Rebuilding them for
      // every series event would be wasted work, as most settings do not show there.
      if (auto* E = dynamic_cast<TZuzSeriesEvent*>(Event))
        if (E->Event == seAdd || E->Event == seRemove || E->Event == seSwap)
          RefreshSeriesNodes();
    };
    // A sheet that cannot take the focus sits on a hidden parent; tree mode
    // hides the main tabs on purpose (the tree shows the pages), so they
    // stay hidden there.
    if (TWinControl* Holder = TabSeries->Parent();
        Holder && !TabSeries->CanFocus() && !(TreeMode() && Holder == MainPage))
      Holder->Show();
    TheFormSeries->Show();
    ZuzTranslateControl(TheFormSeries, {TheFormSeries->CBSeries});
    // Made anew under the list (for another chart), the page is embedded
    // there as the one before it was: the list above chooses its series.
    if (EmbeddedEditor1->Checked())
      TheFormSeries->PanelTop->SetVisible(false);
  } else {
    // The page outlives a single visit, so the series selected in the list now is handed over each
    // time; SetCBSeries below then shows it.
    TheFormSeries->TheSeries = LBSeries->SelectedSeries();
  }
  if (!TabSeries->Parent())
    PutSheetBack(TabSeries);
  TheFormSeries->SetCBSeries();
}

void TChartEditForm::SetTabData()
{
  ChartGrid1->SetChart(TheChart);
  TChartSeries* First = TheChart && TheChart->SeriesCount() > 0 ? TheChart->GetSeries(0) : nullptr;
  // The first series stands for the whole grid: colours are shown only if it has colours of its
  // own. This replaces the true that SetUpEditor set before the tab was shown, and the buttons
  // below are read from the grid afterwards so that they agree with it.
  ChartGrid1->SetShowColors(First && HasColors(First));
  ChartGrid1->RecalcDimensions();
  SBGridCol->SetDown(ChartGrid1->ShowColors());
  SBGridText->SetDown(ChartGrid1->ShowLabels());
  SBGrid3D->SetDown(ChartGrid1->Grid3DMode());
  SBGrid3D->SetEnabled(First && First->HasZValues);
  SBGridX->SetDown(First && HasNoMandatoryValues(First));
  SBGridVisuals->SetDown(First && ChartGrid1->ShowVisuals() == cgsYes);
  // In tree mode the focus stays where it is. Taking it here would end a walk through the nodes
  // with the arrow keys as soon as the data node is reached.
  if (!TreeMode() && ChartGrid1->CanFocus())
    ChartGrid1->SetFocus();
  // Right click with Alt switches the 3D mode as the button does. The series is fetched again at
  // each click, because the one found above may have been freed or replaced since.
  ChartGrid1->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int32_t, int32_t) {
    TChartSeries* S = TheChart && TheChart->SeriesCount() > 0 ? TheChart->GetSeries(0) : nullptr;
    if (Button == mbRight && (Shift & ssAlt) && S && S->HasZValues) {
      ChartGrid1->SetGrid3DMode(!ChartGrid1->Grid3DMode());
      SBGrid3D->SetDown(ChartGrid1->Grid3DMode());
    }
  };
}

// Gives null when the menu was opened from something that is no chart grid, or not opened yet;
// each command tests for that.
TCustomChartGrid* TChartEditForm::PopupGrid() const
{
  return dynamic_cast<TCustomChartGrid*>(PopupData->PopupComponent());
}

// Offers only commands that would change something. GetSeriesColor tells whether there is a point
// to colour and fills in its colour: a point of clDefault gets no "Default Color" item, and one of
// clNone, a null point, gets no "Make null point". Without a series all three and their separator
// are hidden.
void TChartEditForm::PopupDataPopup()
{
  TColor Color = clDefault;
  const TCustomChartGrid* G = PopupGrid();
  const bool HasSeries = G && G->GetSeriesColor(Color);
  EditColor1->SetVisible(HasSeries);
  N1->SetVisible(HasSeries);
  DefaultColor1->SetVisible(HasSeries && Color != clDefault);
  MakeNull1->SetVisible(HasSeries && Color != clNone);
}

// ---------------------------------------------------------------------------
// Entry points

TChartEditForm* GetChartEditClass(TComponent* AOwner, TCustomAxisPanel* AChart)
{
  // The caller has to free the form if AOwner is null. An AChart that is no TCustomChart becomes
  // null in the cast, and the editor then opens with its pages disabled.
  auto* Form = new TChartEditForm(AOwner);
  Form->SetChart(dynamic_cast<TCustomChart*>(AChart));
  Form->CheckHelpFile();
  // The series list is left out because its rows are series titles, which are the user's data and
  // must not be translated.
  ZuzTranslateControl(Form, {Form->LBSeries});
  return Form;
}

void EditChartPage(TComponent* AOwner, TCustomChart* AChart, int32_t PageIndex)
{
  std::unique_ptr<TChartEditForm> Form(GetChartEditClass(AOwner, AChart));
  // Has to be set before the form is shown, as SetUpEditor reads it then.
  Form->TheActivePageIndex = PageIndex;
  // Its owner frees the editor with itself, which program code may do
  // while it is open: then it is not freed again here.
  const TWaitWatch Lives(Form.get());
  if (ZuzShowChartEditor)
    ZuzShowChartEditor(Form.get());
  else
    Form->ShowModal();
  // After a release the smart pointer no longer deletes the form, which its owner has already
  // done. The watch is declared after the pointer, so it ends first, while a form that still lives
  // is there to be watched.
  if (Lives.Freed())
    (void)Form.release();
}

// Opens on the first chart sheet, the series list, or on the nearest visible sheet if that one is
// hidden.
void EditChart(TComponent* AOwner, TCustomChart* AChart) { EditChartPage(AOwner, AChart, cetMain); }
