#pragma once
// The colour and grid page of every series that colours its points from a
// value range or a palette (TCustom3DPaletteSeries and descendants).
//
// "Colors" chooses the colouring: one colour ("Single"), a start, middle
// and end range with alpha ("Range") or a value palette edited as a table
// ("Palette"), built from a style, a named palette, a gradient or a
// palette text file; the steps panel beside it sets the palette steps.
// "Grid" (3D grid series only) sets the grid size and depth, or loads the
// values from a picture.
//
// A palette series without a page of its own gets this one directly; a
// series page of its own adds it as the extra tab "Grid 3D"
// (ZuzInsertGrid3DForm) and calls RefreshControls when shown again.
// While it edits a series with a chart, the page is one of that chart's
// listeners (and of that chart only). Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

class TButton;
class TButtonColor;
class TChartGrid;
class TChartSeries;
class TCheckBox;
class TComboFlat;
class TControl;
class TCustom3DPaletteSeries;
class TCustomAxisPanel;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TTimer;
class TTrackBar;
class TUpDown;

class TGrid3DSeriesEditor : public TForm, public IZuzEventListener {
public:
  explicit TGrid3DSeriesEditor(TComponent* AOwner);
  // Frees the palette table's series and leaves the chart's listeners.
  ~TGrid3DSeriesEditor() override;
  String ClassName() const override;

  // Loads every control from AGrid and makes it the edited series.
  void RefreshControls(TCustom3DPaletteSeries* AGrid);
  void ZuzEvent(TZuzEvent* Event) override;

  // The three colours edited in the gradient editor (the "Colors" tab
  // hidden when asked); true and the edited colours on OK.
  bool EditGradientColors(TColor& AStart, TColor& AMid, TColor& AEnd, bool HideColors);

  // Palette actions, as their buttons run them.
  void NewPalette();
  void LoadPalette();
  void SavePalette();
  void InvertPalette();

  TCustom3DPaletteSeries* Grid3D = nullptr;
  // One point per palette entry: the palette table's data. Never on a chart.
  TChartSeries* PaletteSeries = nullptr;
  bool Creating = true;

  TPageControl* PageControl1;
  TTabSheet* TabColors;
  TTabSheet* TabGrid;
  TPageControl* PageColors;
  TTabSheet* TabSingle;
  TTabSheet* TabRange;
  TTabSheet* TabPalette;
  TPanel* PanelSteps;
  // Single
  TButtonColor* BColor;
  TCheckBox* CBColorEach;
  TGroupBox* GroupCustom;
  TButton* BRemove;
  // Range
  TButtonColor* BFromColor;
  TButtonColor* BMidColor;
  TButtonColor* BToColor;
  TCheckBox* CheckBox1;
  TButton* Button1;
  TButton* Button2;
  TTrackBar* TBStart;
  TTrackBar* TBMid;
  TTrackBar* TBEnd;
  // Palette
  TComboFlat* CBPalStyle;
  TComboFlat* CBPalettes;
  TSpeedButton* SBLoad;
  TSpeedButton* SBSave;
  TSpeedButton* SBNew;
  TButton* Button4;
  TChartGrid* ChartGrid1;
  TPopupMenu* PopupMenu1;
  // Fires once, just after the first show.
  TTimer* Timer1;
  // Steps panel
  TEdit* SEPalette;
  TUpDown* UDPalette;
  TCheckBox* CBUseMin;
  TEdit* EPaletteMin;
  TEdit* EPaletteStep;
  TCheckBox* CBAutoStep;
  TEdit* ELegendEvery;
  TUpDown* UDLegendEvery;
  // Grid
  TEdit* SEXGrid;
  TUpDown* UDXGrid;
  TEdit* SEZGrid;
  TUpDown* UDZGrid;
  TLabel* LDepth;
  TEdit* EDepth;
  TUpDown* UDDepth;
  TCheckBox* CBIrreg;
  TButton* BLoad;

protected:
  void DoShow() override;
  // A freed chart is left alone; a freed series is forgotten.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void RefreshGridSize();
  void UpdatePalette();
  // ASeries's style becomes "Custom"; the page shows it when ASeries is
  // still the series it edits.
  void SetCustomPalette(TCustom3DPaletteSeries* ASeries);
  void CheckMidColor();
  void CheckAutoStep();
  void SetAlphaTrackBars();
  void ColorModeChange();
  // Typed: the size edit the user changed.
  void GridSizeChange(const TEdit* Typed);
  // The table shows the page's own palette series: its value column, its
  // colours, the rows of the edited series' palette (none without one).
  void BindPaletteTable();
  // A new, empty palette table series in place of the one before.
  void RenewPaletteSeries();
  void PaletteCellChanged(int32_t ARow);
  void ListenTo(TCustomAxisPanel* AChart);

  TCustomAxisPanel* FListenChart = nullptr;
  bool FDestroying = false;
  bool FLoading = false;
};

// The page for AnObject as the tab "Grid 3D" at position 1 of the series
// editor owning AParent; without one, the page inside AParent with the
// series in its Tag. The caller keeps and frees it.
TForm* ZuzInsertGrid3DForm(TControl* AParent, TObject* AnObject);
