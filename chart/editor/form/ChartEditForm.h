#pragma once
// The chart editor: one window that edits every aspect of one chart. Its
// "Chart" tab holds the series list and the chart-wide pages (General,
// Axis, Titles, Legend, Panel, Paging, Walls, 3D); the main tabs hold the
// series page, the point data, the tools, the animations, the export and
// the print preview. Each page is an editor form of its own, built the
// first time its sheet is shown and kept while the editor edits the same
// chart (a new chart gets new pages). Every control writes into the chart
// at once: closing keeps every change, there is no undo.
//
// The editor reads its settings (remembered place and size, tree mode and
// width, the default font, the series groups choice) from the editor
// options file when it is made, and saves place, size, tree width and the
// groups choice when it is freed.
//
// Main thread only. A chart that is drawn on another thread must be idle
// while any of this runs (the chart windows see to it for every input
// event of the application).
#include "chart/core/ZuzEvent.h"
#include "chart/editor/GallerySizeOwner.h"
#include "platform/Forms.h"
#include "platform/Events.h"
#include "platform/ReferenceField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBitBtn;
class TButton;
class TChartAxis;
class TChartGrid;
class TCustomChartGrid;
class TChartGridNavigator;
class TChartListBox;
class TChartPreview;
class TChartSeries;
class TChartTitle;
class TCheckListBox;
class TCustomAxisPanel;
class TCustomChart;
class TCustomChartSeries;
class TCustomChartWall;
class TCustomZuzPanel;
class TFormZuzSeries;
class TFormZuzTools;
class TFormZuzAnimations;
class TItemsLeaveWatch;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TScrollBox;
class TSeriesGroup;
class TSpeedButton;
class TSplitter;
class TTabSheet;
class TTreeNode;
class TTreeView;
class TZuzCustomAnimation;
class TZuzCustomTool;
class TZuzExportForm;

enum TChartEditorOption : uint8_t {
  ceAdd,
  ceDelete,
  ceChange,
  ceClone,
  ceDataSource,
  ceTitle,
  ceHelp,
  ceGroups,
  ceGroupAll,
  ceOrderSeries,
  ceAskDelete,
  ceEditData
};
using TChartEditorOptions = uint32_t; // a set of TChartEditorOption bits
constexpr TChartEditorOptions EditorOption(TChartEditorOption O) { return 1u << O; }
// Every option but ceGroups.
constexpr TChartEditorOptions ceDefaultOptions = 0xFFFu & ~EditorOption(ceGroups);

enum TChartEditorTab : uint8_t {
  cetMain,
  cetGeneral,
  cetAxis,
  cetTitles,
  cetLegend,
  cetPanel,
  cetPaging,
  cetWalls,
  cet3D,
  cetSeriesGeneral,
  cetSeriesMarks,
  cetAllSeries,
  cetSeriesData,
  cetExport,
  cetExportNative,
  cetTools,
  cetAnimations,
  cetPrintPreview
};
using TChartEditorHiddenTabs = uint32_t; // a set of TChartEditorTab bits
constexpr TChartEditorHiddenTabs EditorTab(TChartEditorTab T) { return 1u << T; }

// Called when the editor is shown (Sheet nullptr) and when a sheet added by
// a hook is shown: (editor, chart, sheet, main page control).
using TZuzEditorShowHook =
    std::function<void(TComponent* AOwner, TCustomZuzPanel* APanel, TTabSheet* ASheet, TPageControl* APage)>;
// Made at start-up; entries are added and removed by other units.
std::vector<TZuzEditorShowHook>& ZuzEditorShowHooks();

class TChartEditForm : public TForm, public TGallerySizeOwner, public IZuzEventListener {
public:
  explicit TChartEditForm(TComponent* AOwner);
  // Undoes tree mode and saves the settings (see above).
  ~TChartEditForm() override;
  String ClassName() const override;
  // An axis freed by the program leaves the tree (and stops being the axis
  // the editor starts on): its node would hand a freed axis to the axis
  // page when chosen.
  void ZuzEvent(TZuzEvent* Event) override;
  int32_t RememberedGalleryWidth() const override { return FGalleryWidth; }
  int32_t RememberedGalleryHeight() const override { return FGalleryHeight; }

  TCustomChart* TheChart = nullptr;
  TChartEditorOptions EditorOptions = ceDefaultOptions;
  TChartEditorHiddenTabs TheHiddenTabs = 0;
  // -1 (the series list) or a TChartEditorTab ordinal.
  int32_t TheActivePageIndex = -1;
  // The start objects may be freed by program code or the user while the
  // editor lives: each empties itself then (TheSeries below as well).
  TReferenceField<TChartSeries> TheEditSeries{this};
  TReferenceField<TZuzCustomTool> TheTool{this};
  TReferenceField<TZuzCustomAnimation> TheAnimation{this};
  TChartAxis* TheAxis = nullptr;
  TChartTitle* TheTitle = nullptr;
  TCustomChartWall* TheWall = nullptr;
  TReferenceField<TChartSeries> TheSeries{this};
  TFormZuzSeries* TheFormSeries = nullptr;
  TChartPreview* FPreview = nullptr;
  TFormZuzTools* FTools = nullptr;
  TFormZuzAnimations* FAnimations = nullptr;
  TZuzExportForm* FExport = nullptr;
  bool HighLightTabs = false;
  bool RememberPosition = true;
  bool RememberSize = true;
  int32_t FGalleryWidth = 0;
  int32_t FGalleryHeight = 0;
  TPanel* TreePanel = nullptr;
  TTreeNode* TreeNodeSeries = nullptr;
  TTreeNode* TreeNodeTools = nullptr;
  TTreeNode* TreeNodeAnimations = nullptr;
  int32_t OldWidth = 0;

  bool HasOption(TChartEditorOption O) const { return (EditorOptions & EditorOption(O)) != 0; }
  bool IsHidden(TChartEditorTab T) const { return (TheHiddenTabs & EditorTab(T)) != 0; }
  bool TreeMode() const;

  void SetChart(TCustomChart* Value);
  // The help file is not shipped: the help button stays hidden.
  void CheckHelpFile();
  void SubPageChange(TObject* Sender);
  void MainPageChange(TObject* Sender);
  void SelectTreeNodeData(TObject* AObject);
  void BroadCastShowEditor(TTabSheet* Sheet);
  // The page built for a SubPage sheet (nullptr before its first show).
  TForm* SheetPage(TTabSheet* Sheet) const;

  // ---- Series list page.
  void LBSeriesRefreshButtons();
  void BAddSeriesClick();
  void BDeleteSeriesClick();
  void BRenameSeriesClick();
  void BCloneSeriesClick();
  void BChangeTypeSeriesClick();
  void LBSeriesEditSeries();
  void LBSeriesOtherItemsChange();
  void SetTabSeries();
  void ShowHideGroups();
  // The "View" button's left edge on the list's.
  void AlignViewButton();
  void FillGroups();
  // The group rows' boxes from their series now (the rows kept), but for
  // KeptRow, whose box the user has just set; Leaving, a series on its way
  // out of the chart, counts no more.
  void ShowGroupChecks(int32_t KeptRow = -1, const TCustomChartSeries* Leaving = nullptr);
  void GroupsClick();
  void GroupsClickCheck();
  void BAddGroupClick();
  void BRenameGroupClick();
  void BDeleteGroupClick();
  // Whether Series may be dropped on row Row of the groups list, and the drop.
  bool GroupsDragOver(TChartSeries* Series, int32_t Row) const;
  void GroupsDragDrop(TChartSeries* Series, int32_t Row);
  TSeriesGroup* CurrentGroup() const;
  // The group a row carries: nullptr for "(all)", no row, or a group that
  // left since the rows were filled.
  TSeriesGroup* GroupOfRow(int32_t Row) const;
  // The group of that ID, when the chart is still Chart and holds it: a
  // dialog may have let the program free either meanwhile.
  TSeriesGroup* GroupStillThere(const TCustomChart* Chart, int32_t ID) const;
  int32_t DeltaGroup() const { return HasOption(ceGroupAll) ? 1 : 0; }
  void HideOtherClick();
  void ViewSeriesNamesClick();
  void ViewSeriesGroupsClick();
  void SBMergeSeriesClick();
  void PopupListSeriesPopup();

  // ---- Data tab.
  void SetTabData();
  // The chart grid the data menu was opened for (nullptr for none).
  TCustomChartGrid* PopupGrid() const;
  void PopupDataPopup();

  // ---- Tree mode.
  void PrepareTree();
  void RefreshSeriesNodes();
  void TreeChange(TTreeNode* Node);
  void ResetParentTab(TPageControl* Page);
  void SetMainTab(TTabSheet* Sheet, bool Change);
  void SetSubTab(TTabSheet* Sheet, bool Change);
  void TreeSelectSeries(TChartSeries* Series);
  void PopupTreePopup();
  void AddSubAxisClick();
  void DeleteSubAxisClick();
  void AddedTool(TObject* Sender);
  void AddedAnimation(TObject* Sender);
  void DeletedTool(TObject* Sender);

  TTreeView* Tree;
  TSplitter* TreeSplitter;
  TPageControl* MainPage;
  TTabSheet* TabChart;
  TTabSheet* TabSeries;
  TTabSheet* TabData;
  TTabSheet* TabTools;
  TTabSheet* TabAnimations;
  TTabSheet* TabExport;
  TTabSheet* TabPrint;
  TPageControl* SubPage;
  TTabSheet* TabSeriesList;
  TTabSheet* TabGeneral;
  TTabSheet* TabAxis;
  TTabSheet* TabTitle;
  TTabSheet* TabLegend;
  TTabSheet* TabPanel;
  TTabSheet* TabPaging;
  TTabSheet* TabWalls;
  TTabSheet* Tab3D;
  TPopupMenu* PopupTree;
  TMenuItem* AddSubAxis1;
  TMenuItem* DeleteSubAxis1;

  // Series list page.
  TPanel* PanTop;
  TSpeedButton* BAddGroup;
  TSpeedButton* BDeleteGroup;
  TSpeedButton* BRenameGroup;
  TSpeedButton* SpeedSeries;
  TPanel* PanelFront;
  TPanel* PanLeft;
  TPanel* PanelGroups;
  TCheckListBox* Groups;
  TSplitter* Splitter1;
  TChartListBox* LBSeries;
  TScrollBox* PanRight;
  TSpeedButton* BMoveUP;
  TSpeedButton* BMoveDown;
  TButton* BAddSeries;
  TButton* BDeleteSeries;
  TButton* BRenameSeries;
  TButton* BCloneSeries;
  TButton* BChangeTypeSeries;
  TSplitter* Splitter2;
  TPanel* PanBot;
  TPopupMenu* PopupSeries;
  TMenuItem* ViewSeriesNames1;
  TMenuItem* ViewSeriesGroups1;
  TMenuItem* EmbeddedEditor1;
  TPopupMenu* PopupListSeries;
  TMenuItem* HideOther1;
  TMenuItem* ShowAll1;
  TMenuItem* HideAll1;
  TMenuItem* SelectAll1;
  TMenuItem* SelectNone1;

  // Data tab.
  TChartGrid* ChartGrid1;
  TPanel* Panel1;
  TChartGridNavigator* ChartGridNavigator1;
  TPanel* Panel2;
  TSpeedButton* SBGridText;
  TSpeedButton* SBGridCol;
  TSpeedButton* SBGrid3D;
  TSpeedButton* SBGridX;
  TSpeedButton* SBCopyData;
  TSpeedButton* SBGridVisuals;
  // Serves the data tab's grid and the series page's.
  TPopupMenu* PopupData;
  TMenuItem* EditColor1;
  TMenuItem* DefaultColor1;
  TMenuItem* MakeNull1;
  TMenuItem* N1;

  TPanel* PanBottom;
  TLabel* LabelWWW;
  TPanel* PanClose;
  TButton* BClose;

protected:
  void DoShow() override;
  bool CloseQuery() override;
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void BuildSeriesListPage();
  // The group rows hear the groups of the chart set now.
  void WatchGroups();
  void BuildDataPage();
  void ReadDefaultFont();
  // Readies the editor for its chart, options and hidden tabs: when shown,
  // and again when one of them changed since (a chart set while it shows
  // takes effect at once).
  void SetUpEditor();
  // The pages built for another chart go, to be built again for this one.
  void FreeChartPages();
  void HideTabs();
  // Hides Sheet's tab; an active sheet takes its content with it and the
  // next shown tab of its page control becomes active, its page built.
  void HideSheetTab(TTabSheet* Sheet);
  void ActivatePageIndex();
  void SelectFirstSeries();
  void PrepareSeriesTab();
  bool CanSetPosition() const;
  // Forgets the start objects (axis, title, wall, series, tool, animation)
  // that are not the edited chart's: the pages built for that chart must
  // not start on another chart's parts, nor on a freed chart's.
  void ForgetForeignStartObjects();
  void ShowMainSheet(TTabSheet* Sheet);
  TTabSheet* FirstVisibleMainSheet() const;
  TTreeNode* AddSheetNode(TTreeNode* Parent, TTabSheet* Sheet);
  void AddAxisNode(TTreeNode* Parent, TChartAxis* Axis, const String& Text);
  // Under the Axis sheet's node: the six standard axes, then the custom
  // ones, each with its sub-axes.
  void AddAxisNodes(TTreeNode* AxisSheetNode);
  // The first node (depth first) whose data is AObject; nullptr for none.
  TTreeNode* NodeOfData(const TObject* AObject) const;
  // The axis nodes built anew from the chart's axes.
  void RefreshAxisNodes();
  // A node for a tool or an animation, gone when the tool is freed.
  void AddToolNode(TTreeNode* Parent, TZuzCustomTool* Tool);
  void ReparentInner();
  // Sheet back on its page control at its own place (sheets travel to the
  // tree panel in tree mode).
  void PutSheetBack(TTabSheet* Sheet);
  // The main Series sheet back on the main page control before a series is
  // added or deleted; from under the list the embedded editor is left, so
  // that its menu item and the list's layout say where the sheet is.
  void PutSeriesSheetBack();
  // The sheets of each page control in their own order.
  std::vector<TTabSheet*> FMainSheets;
  std::vector<TTabSheet*> FSubSheets;
  // What the editor was last set up for (SetUpEditor).
  bool FSetUp = false;
  TCustomChart* FSetUpChart = nullptr;
  TChartEditorOptions FSetUpOptions = 0;
  TChartEditorHiddenTabs FSetUpHiddenTabs = 0;
  // The caption the editor gave itself, which follows the chart; one set
  // by the caller stays.
  String FOwnCaption;
  // Hears the chart's groups leave (program code may free them while the
  // rows show them): a row lets go of its group at once, and the rows are
  // filled again once the program is done.
  std::unique_ptr<TItemsLeaveWatch> FGroupsWatch;
};

// The editor for Chart with that owner, its settings read and its chart
// set, unshown.
TChartEditForm* GetChartEditClass(TComponent* AOwner, TCustomAxisPanel* AChart);
// Shows the editor modally on page PageIndex (a TChartEditorTab ordinal)
// and frees it, also when showing fails.
void EditChartPage(TComponent* AOwner, TCustomChart* AChart, int32_t PageIndex);
// The editor on its series list.
void EditChart(TComponent* AOwner, TCustomChart* AChart);

// How the editor is shown by EditChartPage: ShowModal by default; tests
// drive the shown editor instead.
extern std::function<void(TChartEditForm* Editor)> ZuzShowChartEditor;
