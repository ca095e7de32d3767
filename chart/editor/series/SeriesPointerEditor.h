#pragma once
// The page of a series pointer (the marker drawn at each point): shown or
// not, 3D and dark 3D, colour per point and null handling of its series,
// transparency ("Format"); the shape ("Style", a list sorted by name whose
// items carry their style value, and a gallery of the shapes); size in
// pixels or axis units, width, height and depth ("Size"); and its pattern,
// border, shadow, emboss and picture through the shared property editors,
// each made on the first showing of its page. The "Visual" page shows
// only with a visual-block chooser installed and a chart that answers a 3D
// form (ZuzShowsVisualTab); this program installs none, so it stays
// hidden.
//
// Embedded with the pointer or with its series in Tag: the series page
// inserts it as the "Point" tab of line and area series
// (ZuzInsertPointerForm), a point series shows it as its own page, and the
// marks page puts it on its arrow's "Pointer" tab for the callout
// (InsertForm). Every control writes the pointer at once. Main thread only.
#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TChartGalleryPanel;
class TChartSeries;
class TComboFlat;
class TControl;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TSeriesPointer;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TBrushDialog;
class TPenDialog;
class TZuzShadowEditor;
class TBackImageEditor;
class TVisualsEditor;

class TSeriesPointerEditor : public TForm {
public:
  explicit TSeriesPointerEditor(TComponent* AOwner);
  ~TSeriesPointerEditor() override;
  String ClassName() const override;

  // Made with AParent's owner as owner, embedded in AParent for APointer.
  static TSeriesPointerEditor* InsertForm(TSeriesPointer* APointer, TWinControl* AParent);

  // Loads every control from the pointer in Tag (or its series' pointer).
  void FormShow();
  // Hides the width and height controls (the pointer's size is set
  // elsewhere), also when the page is shown again.
  void HideSizeOptions();
  // Builds the sub-editor of the page just shown (each once).
  void PageControl1Change();
  void SetPointerVisible(bool Value);
  // "&3D" only in a 3D chart for square and triangles (circles when the
  // canvas turns fully); "Dar&k 3D" only with "&3D" on.
  void Enable3DPoint();
  void CheckDefColor();
  void CBStyleChange();
  // The visuals editor's change: the visual shape while the series' list
  // has a template, else back to a circle.
  void ChangedVisual();
  // The style gallery: one chart per item of the style list, in its order.
  void BuildStyleGallery();
  // The series the pointer belongs to (nullptr for a bare pointer).
  TChartSeries* CustomSeries() const;
  // The style the list's item Index stands for.
  int32_t StyleOfItem(int32_t Index) const;
  int32_t ItemOfStyle(int32_t Style) const;

  bool IChanging = false;
  bool ISelecting = false;
  TSeriesPointer* ThePointer = nullptr;
  TBrushDialog* IPattern = nullptr;
  TPenDialog* IBorder = nullptr;
  TZuzShadowEditor* IShadow = nullptr;
  TZuzShadowEditor* IEmboss = nullptr;
  TBackImageEditor* IPicture = nullptr;
  TVisualsEditor* IVisuals = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabStyle;
  TTabSheet* TabSize;
  TTabSheet* TabPattern;
  TTabSheet* TabBorder;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabPicture;
  TTabSheet* TabVisual;
  TCheckBox* CBDrawPoint;
  TCheckBox* CB3dPoint;
  TCheckBox* CBPoDark;
  TCheckBox* CBColorEach;
  TCheckBox* CBIgnoreNulls;
  TTrackBar* TBTransp;
  TLabel* LColorTransp;
  TComboFlat* CBStyle;
  TChartGalleryPanel* StyleGallery;
  TLabel* LSize;
  TEdit* ESize;
  TUpDown* UDSize;
  TLabel* LWidth;
  TEdit* SEPointHorizSize;
  TUpDown* UDPointHorizSize;
  TLabel* LHeight;
  TEdit* SEPointVertSize;
  TUpDown* UDPointVertSize;
  TEdit* SEPointDepth;
  TUpDown* UDPointDepth;
  TComboFlat* CBPointUnits;
  TCheckBox* CBInflate;
  TPanel* PanelPattern;
  TCheckBox* CBDefBrushColor;
  TCheckBox* CBFullGradient;
  TPanel* PanelBorder;
  TTrackBar* TBDarkPen;
  TPanel* PanelBottom;
  TButton* Button1;

protected:
  void DoShow() override;
  // The series of the edited pointer freed: the pointer went with it, and
  // the page lets go of both and of the pages built on the pointer's parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Hears when the series of the pointer in Tag is freed.
  void WatchSeries();
  TChartSeries* FSeries = nullptr;
  void StyleGalleryChange();
  // Each gallery pointer a quarter of a column wide.
  void SizeGalleryPointers();
  void DrawStyleItem(int32_t Index, const TRect& R);
  // Set while FormShow loads the controls: a control with no showing rule
  // of its own writes at any other time, hidden or shown.
  bool IFilling = false;
  // Width and height shown or hidden: hidden for a pointer that keeps its
  // size, or for good once a page asked to hide them.
  void ShowSizeOptions(bool Value);
  bool FSizeOptionsHidden = false;
};

// Asks the series page owning AParent for a "Point" tab (ATabName) at tab
// position 1 holding a pointer editor for APointer; the editor.
TForm* ZuzInsertPointerForm(TControl* AParent, TSeriesPointer* APointer, const String& ATabName);

// The "Point" tab of a series page (Page) for APointer: inserted on the
// first showing of a page that has a parent (Page hears of its freeing),
// pointed at APointer when the page is shown again for another series.
// The pointer page, or nullptr while none could be inserted.
TCustomForm* ZuzShowPointerForm(TCustomForm* Page, TCustomForm* PointerForm, TSeriesPointer* APointer,
                                const String& ATabName);
