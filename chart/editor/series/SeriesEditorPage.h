#pragma once
// The page that edits one series of a chart (TFormZuzSeries): a selector
// of the series on top, then four tabs:
//   "Format"      the editor form of the series' own kind, found by the
//                 class name the series answers (GetEditorClass) among the
//                 registered forms; a series without one has no such tab.
//   "General"     cursor, depth, value and percent formats, axes (custom
//                 axes listed), date-time flags, sorting, legend entry and
//                 hover look.
//   "Marks"       the series marks (SeriesMarksPage.cpp).
//   "Data Source" typed points (the data grid), random sample values,
//                 another series, a function, or a registered external
//                 source kind, whose editor form is embedded.
// Every control writes the series at once; filling the controls from the
// series never writes back (CanModifySeries). The page listens to the
// series' chart: a colour change repaints the swatch, the removal of the
// edited series empties the page.
//
// How a kind's page joins in (the registration later pages follow):
//   1. The kind answers the page's class name (GetEditorClass).
//   2. The page's unit declares the form class with PublishClass and the
//      editor library's start-up (RegisterZuzSeriesEditors) registers it,
//      so that the linker keeps it and ZuzGetClass finds it by name.
//   3. The page is made with this form as owner and embedded on "Format"
//      with the series in its Tag (AddFormTo); it loads in its show.
//   4. A page that needs further tabs asks InsertSeriesForm for them (the
//      pointer page of line and area series, the stacking page of bars);
//      they live until DestroySeriesForms, so a page inserts its tab once.
// Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

#include <functional>
#include <memory>
#include <vector>

class TBackImageEditor;
class TBaseSourceEditor;
class TButton;
class TChartGalleryPanel;
class TChartGrid;
class TChartGridNavigator;
class TChartListBox;
class TChartSeries;
class TChartValueList;
class TCheckBox;
class TClassInfo;
class TComboFlat;
class TControl;
class TCustomAxisPanel;
class TCustomChart;
class TEdit;
class TFormZuzShape;
class TGalleryChart;
class TGroupBox;
class TImage;
class TItemsLeaveWatch;
class TLabel;
class TListBox;
class TMarginsEditor;
class TPageControl;
class TPaintBox;
class TPanel;
class TPenDialog;
class TSeriesMarks;
class TSeriesMarksSymbol;
class TSeriesPointerEditor;
class TSpeedButton;
class TStringList;
class TTabSheet;
class TTimer;
class TTrackBar;
class TUpDown;
class TZuzShapeItem;
class TFormZuzSeries;

using TNotifyZuzEvent = std::function<void(TFormZuzSeries* Sender, TZuzEvent* Event)>;

class TFormZuzSeries : public TForm, public IZuzEventListener {
public:
  explicit TFormZuzSeries(TComponent* AOwner);
  // Frees the series' pages and leaves the chart's listeners.
  ~TFormZuzSeries() override;
  String ClassName() const override;

  // A new tab of the series page owning AParent (AParent's owner) at page
  // index Position, captioned EditorTabName, holding an editor of
  // EditorClass for AnObject; the editor. Without such a page: the editor
  // owned by AParent, captioned EditorTabName, AnObject in its Tag, not
  // shown.
  static TForm* InsertSeriesForm(TControl* AParent, const TClassInfo* EditorClass, int32_t Position,
                                 const String& EditorTabName, TObject* AnObject);
  // The mark-style names, translated.
  static void FillMarksStyle(TStringList* AItems);
  // The shape editor for a marks symbol inside AParent (freed with it):
  // no background colour button, no "Font" tab.
  static TFormZuzShape* MarkSymbolsForm(TComponent* AOwner, TSeriesMarksSymbol* Symbol, TWinControl* AParent);

  // nullptr TheSeries hides the tabs; otherwise selects it and builds.
  void SetCBSeries();
  void CBSeriesChange();
  // Ask: the data source form may ask to apply its changes first (and
  // stay); a series being freed has nothing to apply them to.
  void DestroySeriesForms(bool Ask = true);
  // Frees the tabs pages asked InsertSeriesForm for, with what they hold
  // (a page shown for another series inserts its tabs anew).
  void DestroyInsertedTabs();
  bool CanModifySeries() const { return !CreatingForm && !ChangingPage && TheSeries; }
  // Sender is PageSeries, or the host asking whether its own tab may
  // change (then ChangingPage is left alone).
  void PageSeriesChanging(TObject* Sender, bool& AllowChange);
  void PageSeriesChange();
  bool FormCloseQuery();
  // The axis combos list the chart's current custom axes, each under its
  // orientation, and show the series' axis.
  void FillAxes();
  void CBDataSourcestyleChange();
  void ZuzEvent(TZuzEvent* Event) override;

  // ---- General ----
  void SetTabSeriesGeneral();
  void CBSortOrderChange();
  // ---- Marks ----
  void SetTabSeriesMarks();
  void PageControlMarksChange();
  void LBChildrenClick();
  void PageMarksItemsChange();
  void BAddClick();
  void BDeleteClick();
  void MarksGalleryChangeChart();
  // ---- Data Source ----
  void SetTabDataSource();
  void CreateDataSourceForm();
  void DestroyDataSourceForm(bool Ask = true);
  // The external source kinds (past the four fixed items), for the chart.
  void AddZuzSources();

  TChartSeries* TheSeries = nullptr;
  TCustomAxisPanel* TheChart = nullptr;
  TChartListBox* TheListBox = nullptr;
  TChartSeries* LastSeries = nullptr;
  bool ShowTabDataSource = true;
  bool ShowTabGeneral = true;
  bool ShowTabMarks = true;
  bool IsDssGraph = false;
  TBaseSourceEditor* DataSourceStyle = nullptr;
  bool CreatingForm = true;
  bool ChangingPage = false;
  bool IChangingMarks = false;
  TFormZuzShape* IHover = nullptr;
  TBackImageEditor* ILegend = nullptr;
  TMarginsEditor* IMarksMargins = nullptr;
  TForm* IMarksObject = nullptr;
  TFormZuzShape* IMarksSymbol = nullptr;
  TPenDialog* IArrowBorder = nullptr;
  TSeriesPointerEditor* IArrowPointer = nullptr;
  TNotifyZuzEvent OnZuzEvent;

  // ---- Top ----
  TPanel* PanelTop;
  TComboFlat* CBSeries;
  TImage* ImageSeries;
  TLabel* LabelSeriesClass;
  TPaintBox* PaintBox1;
  TCheckBox* CBPersistent;
  TPageControl* PageSeries;
  TTabSheet* TheTabSheet;
  TTabSheet* TabGeneral;
  TTabSheet* TabMarks;
  TTabSheet* TabDataSource;
  TTimer* Timer1;
  TCustomChart* ChartMarks;
  // ---- General ----
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabLegend;
  TTabSheet* TabHover;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton1;
  TLabel* LDepth;
  TEdit* EDepth;
  TUpDown* UDDepth;
  TCheckBox* CBDepth;
  TComboFlat* CBFormat;
  TButton* Button1;
  TEdit* EPercentFormat;
  TButton* Button2;
  TGroupBox* GBHorizAxis;
  TComboFlat* CBHorizAxis;
  TCheckBox* CBXDateTime;
  TGroupBox* GBVertAxis;
  TComboFlat* CBVertAxis;
  TCheckBox* CBYDateTime;
  TCheckBox* CBZDateTime;
  TCheckBox* CBShowInEditor;
  TComboFlat* CBSortBy;
  TComboFlat* CBSortOrder;
  TCheckBox* CBCaseSensitive;
  TButton* BVisual;
  TCheckBox* CBShowInLegend;
  TEdit* ELegendText;
  // ---- Marks ----
  TPageControl* PageControlMarks;
  TTabSheet* TabMarksStyle;
  TTabSheet* TabMarksText;
  TTabSheet* TabMarksArrows;
  TTabSheet* TabMarksTail;
  TTabSheet* TabMarksSymbol;
  TTabSheet* TabMarksMargins;
  TTabSheet* TabMarksGallery;
  TCheckBox* CBMarksVisible;
  TCheckBox* CBAllVisible;
  TCheckBox* CBMarkClip;
  TEdit* EMarksEvery;
  TUpDown* UDEvery;
  TCheckBox* CBMultiLine;
  TCheckBox* CBFontSeriesColor;
  TCheckBox* CBAutoPos;
  TCheckBox* CBOnTop;
  TTrackBar* TBAngle;
  TLabel* LAngle;
  TCheckBox* CBSoftClip;
  TCheckBox* CBSeriesTransp;
  TCheckBox* CBTransparent;
  TComboFlat* CBLayout;
  TButton* BAdd;
  TButton* BDelete;
  TListBox* LBChildren;
  TPageControl* PageMarksItems;
  TTabSheet* TabMarksItemsOptions;
  TTabSheet* TabMarksItemsFormat;
  TComboFlat* RGMarkStyle;
  TComboFlat* CBTextAlign;
  TCheckBox* CBMarkChildVisible;
  TPageControl* PageArrows;
  TTabSheet* TabArrowOptions;
  TTabSheet* TabArrowBorder;
  TTabSheet* TabArrowPointer;
  TComboFlat* CBHead;
  TEdit* Edit1;
  TUpDown* UDHeadSize;
  TEdit* SEArrowLength;
  TUpDown* UDArrowsLength;
  TEdit* EArrowDist;
  TUpDown* UDArrowDist;
  TCheckBox* CBTailVisible;
  TEdit* ETailHeight;
  TUpDown* UDTailHeight;
  TEdit* ETailWidth;
  TUpDown* UDTailWidth;
  TEdit* ETailMargin;
  TUpDown* UDTailMargin;
  TCheckBox* CBAlign;
  TLabel* LHorizAlign;
  TComboFlat* CBTailEdge;
  TLabel* LVertAlign;
  TComboFlat* CBTailAlign;
  TChartGalleryPanel* MarksGallery;
  // ---- Data Source ----
  TPanel* PanTop;
  TComboFlat* CBDataSourcestyle;
  TButton* NewDataButton;
  TButton* EditDataButton;
  TButton* DeleteDataButton;
  TComboFlat* CBAggregate;
  TPanel* Panel2;
  TChartGrid* ChartGrid1;
  TChartGridNavigator* ChartGridNavigator1;
  TPanel* PanelDetail;
  TChartGrid* DetailGrid;
  TLabel* LabelDetail;
  TLabel* LabelDetailTotal;
  TPanel* PanelRandomSource;
  TEdit* ESamples;
  TCheckBox* CBSamplesDefault;
  TButton* BApplyRandom;
  TButton* Button3;
  TPanel* PanelSeriesSource;
  TComboFlat* CBSeriesSource;
  TButton* BApplySource;
  TButton* BClearSource;

protected:
  void DoShow() override;
  // A freed chart or series is forgotten (the page empties for a series).
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void BuildTop();
  void BuildGeneral();
  void BuildMarks();
  void BuildMarksDesigns();
  void BuildDataSource();
  void ChangeSeriesForms(const String& TabCaption);
  void CreateTheSeriesForm();
  void AddToTab(TForm* Editor, TTabSheet* Tab, TObject* AnObject);
  bool CheckCanClose();
  void FillAxis(TComboFlat* Items, bool Horizontal);
  void AddSortByItems();
  void SetAxisChoice(TComboFlat* Combo, bool Horizontal);
  TChartValueList* FindZList() const;
  void PaintBox1Paint();
  void PaintBox1Click();
  void EnableMultiLine();
  void SetTailProperties();
  void EnableTailAlign();
  // Builds the pen or pointer editor of the arrow sub-page on show, for the
  // current series' callout.
  void PageArrowsChange();
  // Frees the arrow's pen and pointer editors (they hold a series' callout).
  void DiscardArrowEditors();
  // The symbol and margins editors (kept across series) edit M's symbol and
  // margins, or nothing for a nullptr M.
  void PointMarksEditorsAt(TSeriesMarks* M);
  // Selects the entry of the child whose ID is ShowID, else "Default".
  void TryFillChildren(int32_t ShowID = -1);
  void ResetMarksChildren();
  // The child of the list's Entry; nullptr for "Default" and for a child
  // the program took away.
  TZuzShapeItem* ListedChild(int32_t Entry) const;
  // The program took children away (or put others in their place): the
  // list is made again from the children there are.
  void MarksChildrenSettled();
  void CreateMarksGallery();
  // The gallery's "Default" entry takes the edited series' marks as they
  // are now.
  void RefreshDefaultMarksDesign();
  TGalleryChart* AddNewMark(TSeriesMarks* AMarks, const String& AName);
  void CheckOldSource();
  void CheckCBSamples();
  void RefreshDetailTotal();
  // The aggregate box 6 pixels from the right edge of its strip.
  void KeepAggregateRight();
  // The top bar's kind picture, colour swatch and kind and title label.
  void ShowSeriesKind();
  // "Show in this editor": offered for a series being designed, with the
  // series' own setting.
  void ShowShowInEditor();
  void SelectDataSourceItem(int32_t Index);
  void ForgetSeries(TChartSeries* ASeries);
  void ForgetSourceCandidate(const TObject* ASeries);
  // Builds the legend-picture or hover editor when its page is the open one
  // and it is not built yet.
  void PageControl1Change();
  // Frees the legend-picture and hover editors.
  void DiscardGeneralEditors();
  void WatchSeries(TChartSeries* ASeries);

  TChartSeries* FWatched = nullptr;
  bool FFillingSamples = false;
  TChartSeries* FChildrenSeries = nullptr;
  // The collection IDs of the children listed after "Default", entry by
  // entry, and the ID of the child the format editor edits (-1: none).
  std::vector<int32_t> FListedChildren;
  int32_t FShownChild = -1;
  std::unique_ptr<TItemsLeaveWatch> FChildrenWatch;
  TChartSeries* FArrowSeries = nullptr;
  // The series whose marks the gallery's "Default" entry shows.
  TChartSeries* FGallerySeries = nullptr;
  bool FDestroying = false;
  bool FRemakeMarksSymbol = false;
};

// The series' own editor form class, by the name its kind answers;
// nullptr when the name is empty or not registered.
const TClassInfo* SeriesEditorForm(const TChartSeries* ASeries);

// The series page for ASeries alone as a modal dialog "Editing <name>"
// (no selector, no "Data Source" tab), freed when closed.
void EditSeriesDialog(TComponent* AOwner, TChartSeries* ASeries);
// The dialog EditSeriesDialog shows, made and filled but not shown (what
// EditSeriesDialog runs modally; tests look at it).
TFormZuzSeries* CreateSeriesDialog(TComponent* AOwner, TChartSeries* ASeries);
