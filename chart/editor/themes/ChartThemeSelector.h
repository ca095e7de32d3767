#pragma once
// The chart theme selector: restyles a chart with one of the registered
// themes or a theme file of the themes folder, previewed on a copy of the
// chart (or browsed as thumbnails), with a palette, font and colour-scheme
// override, and saves the chart's current look as a new theme file.
//
// It reaches the user as the chart editor's "Themes" tab (the show-editor
// hook that InitializeChartThemeSelector installs), where "OK" becomes
// "&Apply", or as a modal dialog (ChartThemeSelector). Themes, palettes
// and the 3D switch change the preview until applied; fonts and colour
// schemes change the chart at once. Main thread only.
#include "chart/themes/ThemesList.h"
#include "platform/Forms.h"

#include <memory>
#include <vector>

class TButton;
class TChart;
class TChartGalleryPanel;
class TChartGrid;
class TChartSeries;
class TCustomChart;
class TCustomZuzPanel;
class TGalleryChart;
class TLabel;
class TListBox;
class TMenuItem;
class TPageControl;
class TPaintBox;
class TPanel;
class TPopupMenu;
class TTabSheet;
class TTrackBar;
class TTreeNode;
class TTreeView;

// The image index the "Current" node carries (and its thumbnail's Tag).
constexpr int32_t CurrentThemeImage = 5555;

class TChartThemeSelector : public TForm {
public:
  explicit TChartThemeSelector(TComponent* AOwner);
  ~TChartThemeSelector() override;
  String ClassName() const override;

  // The page embedded for APanel's chart: no "Cancel", "OK" is "&Apply".
  static TChartThemeSelector* CreateEditor(TComponent* AOwner, TCustomChart* AChart);

  // The theme class of the selected leaf other than "Current"; else none.
  TChartThemeClass SelectedTheme() const;
  // The theme the node names applied to AChart: a registered theme (with
  // the chosen palette, else its own), or the node's theme file.
  void ApplyThemeTo(TTreeNode* Node, TCustomChart* AChart);
  // The registered themes under Basic, the folder's theme files under
  // Custom.
  void AddChartThemesTree(TTreeNode* Basic, TTreeNode* Custom);
  // The node's image index (its thumbnail's position); -1 for none.
  int32_t ImageIndexOf(const TTreeNode* Node) const;

  void LBThemesClick();
  void BOKClick();
  void InitPreviewChart();
  void CheckScale();
  void PageControl1Change();
  // The chart's five scheme colours; the position + 1 of the first colour
  // scheme starting with them, else 0.
  int32_t FindCurrentColors();
  void RefreshColorGrid();
  void ChartGrid1ChangeColor();
  void LBPaletteClick();
  void LBFontsClick();
  void FontSizeClick(int32_t Delta);
  void LBColorsClick();
  // A double click at X (client of the list) on entry Index edits the
  // colour under it.
  void EditSchemeColor(int32_t Index, int32_t X);
  void RecreateGallery();
  void GalleryChangeChart();
  void View3DClick();
  void ScaleClick();
  void BSaveAsClick();
  // "My Theme", else "My Theme 1", "My Theme 2" ... whichever has no file
  // in Folder yet.
  static String UniqueThemeName(const String& Folder);
  // Asks "Apply Changes ?" while OK is enabled; true closes.
  bool CanCloseWithChanges();

  // Kept by free notification: set it with SetReference.
  TCustomChart* Chart = nullptr;
  TTreeNode* ICurrent = nullptr;
  TTreeNode* IBasic = nullptr;
  TTreeNode* ICustom = nullptr;
  std::unique_ptr<TChartSeries> PaletteSeries;
  TColorArray ICurrentColors;
  bool IChangingColors = false;
  bool IChangingFonts = true;
  bool ISelecting = false;

  TPageControl* PageControl1;
  TTabSheet* TabGallery;
  TTabSheet* TabPreview;
  TTabSheet* TabPalette;
  TTabSheet* TabFonts;
  TTabSheet* TabColors;
  TChartGalleryPanel* ChartGalleryPanel1;
  TPageControl* PageControl2;
  TTabSheet* TabThemes;
  TTreeView* LBThemes;
  TChart* PreviewChart;
  TPaintBox* ScaledChart;
  TListBox* LBPalette;
  TChartGrid* ChartGrid1;
  TListBox* LBFonts;
  TButton* BPlus;
  TButton* BMinus;
  TListBox* LBColors;
  TLabel* LOffset;
  TTrackBar* TBOffset;
  TPanel* PanelBottom;
  TPanel* PanelButtons;
  TButton* BView;
  TPopupMenu* PopupView;
  TMenuItem* View3D1;
  TMenuItem* Scale1;
  TButton* BSaveAs;
  TButton* BOK;
  TButton* Button2;

protected:
  void DoShow() override;
  bool CloseQuery() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  struct TThemeNode {
    TChartThemeClass Theme = nullptr;
    int32_t ImageIndex = -1;
    // A theme file's path as the folder listed it: its extension's case
    // may differ from the one the theme was saved with.
    String File;
  };
  TTreeNode* AddThemeNode(TTreeNode* Parent, const String& Text, TChartThemeClass Theme, int32_t ImageIndex,
                          const String& File = String());
  const TThemeNode* NodeData(const TTreeNode* Node) const;
  TTreeNode* NodeOfImage(int32_t ImageIndex) const;
  void AddToGallery(TTreeNode* Node);
  void CreatePreview(TGalleryChart* Gallery, TTreeNode* Node);
  void SelectAtGallery(TTreeNode* Node);
  void RepaintScaled();
  void PaintScaled();
  void DrawColorsItem(int32_t Index, const TRect& Rect);
  // The lists, the palette grid and "&Offset:" sized to the sheets that
  // hold them, whose size depends on where the page is shown.
  void FitSheets();
  TColorArray SchemeOfEntry(int32_t Index) const;

  std::vector<std::unique_ptr<TThemeNode>> FNodes;
};

// The selector as a modal dialog on AChart: the chosen theme class when
// closed with OK on a registered theme, else none.
TChartThemeClass ChartThemeSelector(TCustomChart* AChart);

// The chart editor's show hook: a "Themes" sheet in APage for a chart,
// filled with the selector the first time it is shown (and again when the
// editor turned to another chart).
void ZuzThemeShowEditor(TComponent* AOwner, TCustomZuzPanel* APanel, TTabSheet* ASheet, TPageControl* APage);

// Adds ZuzThemeShowEditor to the chart editor's show hooks (once) and
// makes sure the themes are registered; Finalize takes it out again.
void InitializeChartThemeSelector();
void FinalizeChartThemeSelector();
