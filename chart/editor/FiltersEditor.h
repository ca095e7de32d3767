#pragma once
// The image filters editor ("Filters") edits the ordered filter list of a
// chart picture: it lists the filters with a box each (enabled or not),
// adds one chosen from the filter gallery, deletes and reorders them,
// shows an options page the selected filter lays out itself through the
// form builder (TFormCreator), edits its region, and previews the
// filtered picture and its colour histogram. Every change goes into the
// list at once; there is no Cancel. Modal (ShowFiltersEditor) or embedded
// (InsertForm, without OK).
//
// The filter gallery ("Filter Gallery") shows every registered filter
// applied to a sample picture, 16 to a page.
#include "chart/canvas/ZuzFilter.h"
#include "platform/Forms.h"

#include <memory>
#include <vector>

class TButton;
class TCheckListBox;
class TComboFlat;
class TEdit;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TUpDown;
class TSpeedButton;
class TTimer;
class TBitmap;
class TGraphic;
class TPicture;
class TFilterItems;
class TZuzPicture;
class TDraw3D;
class TChart;
class TChartGalleryPanel;
class TFastLineSeries;
struct TPropInfo;
class TWaitWatch;

// One generated control: the published property it edits and the extra
// handler the filter gave.
struct TFormItem {
  String PropName;
  TNotifyEvent OnChange;
};

// The builder's items, one per generated control; they are owned: Clear
// frees them.
class TFormItems {
public:
  TFormItem* Add(const String& PropName, const TNotifyEvent& OnChange);
  void Clear();
  // The item at Index (from 0); nullptr beyond the list.
  TFormItem* Get(int32_t Index) const;
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }

private:
  std::vector<std::unique_ptr<TFormItem>> FList;
};

// Lays a filter's options out on FParent and writes the controls' values
// into Instance's published properties by name.
class TFormCreator : public TComponent, public IFormCreator {
public:
  TFormCreator(TComponent* AOwner, TWinControl* AParent);
  ~TFormCreator() override;
  String ClassName() const override;

  TCheckBox* AddCheckBox(const String& PropName, const String& ACaption, const TNotifyEvent& OnChange) override;
  TButton* AddColor(const String& PropName, const String& ACaption) override;
  TComboBox* AddCombo(const String& PropName) override;
  TEdit* AddInteger(const String& PropName, const String& ACaption, int32_t AMin, int32_t AMax) override;
  TScrollBar* AddScroll(const String& PropName, int32_t AMin, int32_t AMax) override;

  // Frees the controls and their items.
  void Clear();
  // The controls made, in order (for the editor and tests).
  const std::vector<TControl*>& Controls() const { return FControls; }

  TWinControl* FParent;
  TNotifyEvent FOnChange;
  bool IChanging = false;
  int32_t IPosY = 8;
  TPersistent* Instance = nullptr;
  TFormItems Items;

private:
  void ChangeProp(TControl* Sender, TFormItem* Item, const String& Text);
  const TPropInfo* Prop(const String& PropName) const;
  // The number PropName holds, whole (Default without such a property).
  int32_t WholeValue(const String& PropName, int32_t Default) const;
  std::vector<TControl*> FControls;
};

// "gmSimple" as "Simple", "lsSpotLight" as "Spot Light".
String GetReadableEnum(const String& Name);

class TFiltersEditor : public TForm {
public:
  explicit TFiltersEditor(TComponent* AOwner);
  ~TFiltersEditor() override;
  String ClassName() const override;

  static TFiltersEditor* InsertForm(TZuzPicture* APicture, TWinControl* AParent);
  // A new preview source; without one the preview and histogram are empty.
  void SetPicture(TGraphic* AGraphic);
  // Points the editor at another picture's filters (an embedding page
  // edits another object): the list, the options and the preview are
  // filled again from them, as when the form is shown.
  void SetFilters(TGraphic* AGraphic, TFilterItems* AFilters);
  // Makes the editor follow APicture (nullptr: none) as InsertForm does:
  // its filters, as SetFilters, unless already followed; and the graphic
  // it holds at each use, for code may replace it (a video frame) while
  // the editor is up. The preview is made again either way.
  void SetSource(TZuzPicture* APicture);

  void FiltersClick();
  void EnableButtons();
  void BAddClick();
  void BDeleteClick();
  void BMoveUpClick();
  void BMoveDownClick();
  // The selected item's box was toggled.
  void FiltersClickCheck();
  void ChangedProperties();
  void Preview();
  void RepaintPreview();
  // The histogram's page when showing (and the histogram stale).
  void PreviewPageChange();

  TFilterItems* FilterItems = nullptr;
  TGraphic* Picture = nullptr;
  TFormCreator* Creator = nullptr;
  std::unique_ptr<TBitmap> IBitmap;
  bool IChanging = true;
  bool HistogramReady = false;
  TNotifyEvent Changed;

  // ---- Controls ----
  // Fires once, just after creation: the buttons and the options area
  // then follow the list even before the form is shown.
  TTimer* Timer1;
  TCheckListBox* Filters;
  TButton* BAdd;
  TButton* BDelete;
  TSpeedButton* BMoveUp;
  TSpeedButton* BMoveDown;
  TPageControl* PageOptions;
  TTabSheet* TabOptions;
  TTabSheet* TabRegion;
  TEdit* ELeft;
  TUpDown* UDLeft;
  TEdit* ETop;
  TUpDown* UDTop;
  TEdit* EWidth;
  TUpDown* UDWidth;
  TEdit* EHeight;
  TUpDown* UDHeight;
  TPageControl* PagePreview;
  TTabSheet* TabPreview;
  TTabSheet* TabHistogram;
  TDraw3D* Image;
  TComboFlat* CBPreview;
  TChart* Chart1;
  TFastLineSeries* HistogramSeries[4];
  TPanel* PanelBottom;
  TButton* BOK;

protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

private:
  friend bool ShowFiltersEditor(TComponent* AOwner, TZuzPicture* APicture);
  // An editor owned by AOwner on APicture's filters that previews the
  // graphic the picture holds at each use, as InsertForm and the picture's
  // modal form make it.
  static TFiltersEditor* ForPicture(TComponent* AOwner, TZuzPicture* APicture);
  TZuzFilter* SelectedFilter() const;
  // The list from FilterItems, the first entry selected and shown.
  void FillFilters();
  // The graphic previewed: the followed picture's current one, else Picture.
  TGraphic* SourceGraphic();
  // Listens to FilterItems (and to no other list): filters added, freed or
  // moved by anyone else are listed again, the options of a filter that
  // goes are dropped, and a list that goes is let go of.
  void WatchFilters();
  void FilterListChanged(TFilterListChange Change, TZuzFilter* Filter);
  void ClearProperties();
  void CreateProperties();
  void Swap(int32_t A, int32_t B);
  void FillHistogram();
  void ShowPreviewImage();

  TZuzPicture* FSource = nullptr;
  TFilterItems* FWatched = nullptr;
  // The graphic previewed may be freed by its owner while the editor is
  // up: the editor then previews nothing.
  std::unique_ptr<TWaitWatch> FPictureWatch;
  // True while the editor itself adds, deletes or moves a filter.
  bool FOwnChange = false;
};

// Modal editor on AFilters with AGraphic as preview; true on OK.
bool ShowFiltersEditor(TComponent* AOwner, TGraphic* AGraphic, TFilterItems* AFilters);
// The same for a picture, following it while it waits: the preview is of
// the graphic the picture holds then. On OK the picture repaints, unless it
// was freed meanwhile.
bool ShowFiltersEditor(TComponent* AOwner, TZuzPicture* APicture);

class TFilterGallery : public TForm {
public:
  explicit TFilterGallery(TComponent* AOwner);
  ~TFilterGallery() override;
  String ClassName() const override;

  // Modal; the chosen class on OK, nullptr otherwise.
  static TFilterClass Choose(TComponent* AOwner, TGraphic* ASample);
  // One chart per registered filter class, on "Standard" and as many
  // "Extended" pages as needed.
  void AddItems();
  void OkClick();
  // The gallery of the active page.
  TChartGalleryPanel* ActiveGallery() const;

  TGraphic* Sample = nullptr;
  TFilterClass SelectedFilter = nullptr;

  TPageControl* PageControl1;
  TChartGalleryPanel* ChartGalleryPanel1;
  std::vector<TChartGalleryPanel*> Galleries;
  TButton* BOK;
  TButton* BCancel;

protected:
  void DoShow() override;

private:
  void Hook(TChartGalleryPanel* G);
};
