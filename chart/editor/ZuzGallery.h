#pragma once
// The series gallery: the modal dialog in which the user picks what to add
// to a chart (a series kind with its variant, a function, or a template of
// several series) or the kind a series changes to. Every registered kind
// shows as a live mini chart, by gallery page, with a search box, 3D,
// smoothing and a colour palette that preview at once; a list style shows
// the kinds as a series list with the variants of the chosen one beside
// it. OK answers the choice (or loads the template into the chart), Cancel
// leaves the chart as it was.
//
// The unit plugs its add and change entry points into the series list box
// (ZuzAddGalleryHook, ZuzChangeGalleryHook) when the editor library starts
// (InstallGalleryHooks) and takes them out at shut-down. Main thread only.
#include "platform/Forms.h"
#include "platform/ReferenceField.h"

#include <functional>
#include <memory>
#include <vector>

class TButton;
class TCheckBox;
class TChart;
class TChartGalleryPanel;
class TChartListBox;
class TChartSeries;
class TClassInfo;
class TComboBox;
class TCustomAxisPanel;
class TCustomChart;
class TEdit;
class TGalleryChart;
class TListBox;
class TPageControl;
class TPanel;
class TSpeedButton;
class TSplitter;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzFunction;

class TZuzGallery : public TForm {
public:
  explicit TZuzGallery(TComponent* AOwner);
  ~TZuzGallery() override;
  String ClassName() const override;

  // The choice: on the Templates page the selected template is loaded
  // into ITargetChart and the answer is false (no series to make).
  bool GetSeriesClass(const TClassInfo*& AClass, const TClassInfo*& AFunctionClass, int32_t& ASubIndex);
  void HideFunctions();
  void HideButtons();
  // A function gallery embedded in another form: Apply copies the preview
  // chart's series into AChart and calls Selected.
  static TZuzGallery* AddFunctionGallery(TComponent* AOwner, TCustomChart* AChart, TNotifyEvent Selected);
  // Template's look and series copied into Target, Target keeping whether
  // it zooms, its panning mode, 3D depth, clipping, legend visibility, 3D
  // switch and options, and title settings.
  static void LoadTemplateChart(TCustomChart* Target, TCustomChart* Template);

  // Page tabs of the series gallery, rebuilt from the registry.
  void TabTypesChange();
  void TabPagesChange();
  void CBPaletteChange();
  void CB3DClick();
  void CBSmoothClick();
  void ESearchChange();
  void SwitchAlternate();
  void CreateChartList(const String& Page);
  void ChartListBox1Click();
  void LBFuncsClick();
  void BOKClick();

  bool IHideFunctions = false;
  bool InFunctions = false;
  bool OnlyFunctions = false;
  std::unique_ptr<TChart> IChart;
  const TClassInfo* OldClass = nullptr;
  TChartSeries* IOldSeries = nullptr;
  // Heard freed: the program may free it while the dialog waits.
  TReferenceField<TCustomChart> ITargetChart{this};
  TCustomChart* IFunctionChart = nullptr;
  TNotifyEvent FSelectedFunction;
  int32_t IGalleryWidth = 0;
  int32_t IGalleryHeight = 0;
  bool AlternateStyle = false;

  TPanel* P1;
  TCheckBox* CB3D;
  TCheckBox* CBSmooth;
  TEdit* ESearch;
  TComboBox* CBPalette;
  TPanel* PanelButtons;
  TButton* BOK;
  TButton* BCancel;
  TPageControl* TabTypes;
  TTabSheet* TabSeries;
  TTabSheet* TabFunctions;
  TTabSheet* TabTemplates;
  // The gallery pages as tabs (a tab set: its sheets stay empty).
  TPageControl* TabPages;
  TChartGalleryPanel* ChartGalleryPanel1;
  TComboBox* CBFuncPage;
  TTrackBar* TBData;
  TEdit* EPeriod;
  TUpDown* CBPeriod;
  TListBox* LBFuncs;
  TChart* ChartFunctions;
  TChartGalleryPanel* Templates;
  TPanel* TopPanel;
  TComboBox* CBPage;
  TSpeedButton* SpeedButton1;
  TChartListBox* ChartListBox1;
  TSplitter* Splitter1;
  TChartGalleryPanel* ChartSubGallery;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void AddTabPages();
  void GenerateTemplates();
  void FillFunctionPages();
  void CBFuncPageChange();
  void AddFunctionDemo(int32_t TypeIndex);
  void TBDataChange();
  TZuzFunction* PreviewFunction() const;
  std::vector<int32_t> FFuncTypes;          // registry index of each LBFuncs row
  TZuzFunction* FPreviewFunction = nullptr; // owned by the dialog
  bool FPuttingPrompt = false;              // the search box's prompt being put in
};

// Builds the gallery's template charts into Templates (owned by Owner).
class TZuzTemplate {
public:
  virtual ~TZuzTemplate() = default;
  // The standard templates: stacked bars, line and point, concentric
  // donuts, Pareto.
  virtual void Add();
  TGalleryChart* NewTemplate(const String& Title);
  // S put in Chart and, for Values above 0, filled with that many sample
  // points; answers S.
  static TChartSeries* AddTemplateSeries(TGalleryChart* Chart, TChartSeries* S, int32_t Values);
  TChartGalleryPanel* Templates = nullptr;
  TComponent* Owner = nullptr;
};

// What the gallery makes its templates with; another unit may put a
// builder with more templates in.
extern std::function<std::unique_ptr<TZuzTemplate>()> ZuzGalleryTemplateClass;

// A new series of the chosen kind in AChart (nullptr on Cancel or for a
// template, which was loaded into the chart instead). The chart's 3D and
// palette take the dialog's on OK.
TChartSeries* CreateNewSeriesGallery(TComponent* AOwner, TChartSeries* AOldSeries, TCustomAxisPanel* AChart,
                                     bool AllowFunctions, bool CheckValidSeries, int32_t& SubIndex, int32_t Width = 0,
                                     int32_t Height = 0);
bool GetChartGalleryClass(TComponent* AOwner, TChartSeries* AOldSeries, bool ShowFuncs, const TClassInfo*& AClass,
                          bool& Show3D, const TClassInfo*& AFunctionClass, bool CheckValidSeries, int32_t& SubIndex,
                          int32_t& PaletteIndex, int32_t Width, int32_t Height, TCustomAxisPanel* AChart);
// ASeries replaced by one of the kind chosen (ASeries then holds it).
void ChangeSeriesTypeGallery(TComponent* AOwner, TChartSeries*& ASeries);
TChartSeries* ZuzAddGallery(TComponent* AOwner, TCustomChart* AChart, TChartSeries* ACurrent);
const TClassInfo* ZuzChangeGallery(TComponent* AOwner, TChartSeries*& ASeries);
// A function kind chosen on the Functions page; nullptr on Cancel.
const TClassInfo* GetChartGalleryFunction(TComponent* AOwner);

void InstallGalleryHooks();
void RemoveGalleryHooks();
