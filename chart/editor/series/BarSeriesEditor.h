#pragma once
// The "Format" pages of bar and area series.
//
// TBarSeriesEditor: colour (or a colour per bar), transparency, cylinder
// sides, dark 3D, cone share and relative gradient ("Options"); the bar
// style with a gallery of the styles drawn by the series' own kind
// ("Style"); width, offset and depth percents, side margins and mark
// placement ("Size"); pattern, border (bevel, dark border, round corners,
// pen), tick lines, shadow and emboss, each editor made on the first
// showing of its page. It asks the series page for a "Stack" tab holding
// TStackBarSeriesEditor (how bars of several series share a category:
// side by side, stacked, self-stacked ..., with a gallery of demo charts,
// the origin and the stack group), once.
//
// TAreaSeriesEditor: colours, stairs, smoothing, dark 3D, nulls, draw
// style, transparency ("Options"); stacking, origin and group ("Stack");
// the line pen, area brush, area lines and top brush; it asks for a
// "Point" tab with the pointer editor, once.
//
// Embedded by the series page with the series in Tag. Every control writes
// the series at once; the "Visual" page shows only as ZuzShowsVisualTab
// allows (never in this program, which installs no visual-block chooser).
// Main thread only.
#include "platform/Forms.h"

class TAreaSeries;
class TBrushDialog;
class TButtonColor;
class TChartGalleryPanel;
class TCheckBox;
class TComboFlat;
class TCustomBarSeries;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPenDialog;
class TSeriesColorWatch;
class TTabSheet;
class TTimer;
class TTrackBar;
class TUpDown;
class TVisualsEditor;
class TZuzShadowEditor;

class TBarSeriesEditor : public TForm {
public:
  explicit TBarSeriesEditor(TComponent* AOwner);
  // Frees the stacking page it inserted.
  ~TBarSeriesEditor() override;
  String ClassName() const override;

  void FormShow();
  void AddStackBarEditor();
  void PageControl1Change();
  void PageControl2Change();
  // Bevel size only for the bevel style.
  void CheckControls();
  void CheckDefColor();
  // The colour button only without a colour per bar.
  void RefreshShape();
  void CBBarStyleChange();
  void BuildBarGallery();
  // The visuals editor's change: the custom style while the series' list
  // has a template, else plain rectangles.
  void ChangedVisual();

  bool CreatingForm = true;
  TCustomBarSeries* Bar = nullptr;
  TCustomForm* FStackEditor = nullptr;
  TPenDialog* IBorderEditor = nullptr;
  TBrushDialog* IPatternEditor = nullptr;
  TPenDialog* ITickEditor = nullptr;
  TZuzShadowEditor* IShadowEditor = nullptr;
  TZuzShadowEditor* IEmbossEditor = nullptr;
  TVisualsEditor* IVisualEditor = nullptr;
  bool ISelecting = false;
  bool FIncludeStackEditor = true;
  // Sets FIncludeStackEditor; switched off, a stack page and its tab the
  // page already made (it makes them at its first show) go too.
  void SetIncludeStackEditor(bool Value);

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabStyle;
  TTabSheet* TabSize;
  TTabSheet* TabPattern;
  TTabSheet* TabBorder;
  TTabSheet* TabTickLines;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabVisual;
  TPageControl* PageControl2;
  TTabSheet* TabBorderOptions;
  TTabSheet* TabBorderFormat;
  TButtonColor* BBarColor;
  TCheckBox* CBDefColor;
  TCheckBox* CBColorEach;
  TTrackBar* TBTransp;
  TTrackBar* TBSides;
  TCheckBox* CBDarkBar;
  TTrackBar* TBCone;
  TCheckBox* CBRelative;
  TLabel* LStyle;
  TComboFlat* CBBarStyle;
  TChartGalleryPanel* BarGallery;
  TEdit* SEBarwidth;
  TUpDown* UDBarWidth;
  TEdit* SEBarOffset;
  TUpDown* UDBarOffset;
  TEdit* Edit1;
  TUpDown* UDDepth;
  TCheckBox* CBBarSideMargins;
  TCheckBox* CBMarksAutoPosition;
  TCheckBox* cbMarksOnBar;
  TLabel* LLocation;
  TComboFlat* cbLocation;
  TLabel* LBevel;
  TEdit* EBevel;
  TUpDown* UDBevel;
  TEdit* Edit2;
  TUpDown* UDDarkPen;
  TCheckBox* CBRound;
  TLabel* LRoundSize;
  TEdit* ERoundSize;
  TUpDown* UDRoundSize;
  TLabel* LBarRound;
  TComboFlat* cbBarRound;

protected:
  void DoShow() override;
  // The inserted page, when freed by its own owner first, is forgotten; a
  // freed series is let go with the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void EnableRound();
  void LetGoOfParts();
  bool Writable() const { return Bar && !CreatingForm; }
  // The bar's colour changed by any control: the colour button and the
  // Default box follow.
  TSeriesColorWatch* FColorWatch;
};

class TStackBarSeriesEditor : public TForm {
public:
  explicit TStackBarSeriesEditor(TComponent* AOwner);
  ~TStackBarSeriesEditor() override;
  String ClassName() const override;

  void FormShow();
  void CBMultiBarChange();
  // Group only when stacked, position only when self-stacked.
  void EnableGroupPosition();
  void CreateGallery();
  void SelectGallery();

  bool CreatingForm = true;
  TCustomBarSeries* Bar = nullptr;

  TComboFlat* CBMultiBar;
  TCheckBox* CBYOrigin;
  TEdit* EYOrigin;
  TLabel* LGroup;
  TEdit* EGroup;
  TUpDown* UDGroup;
  TCheckBox* CBSelfStackPos;
  TLabel* LSelfStackPos;
  TEdit* ESelfStackPos;
  TChartGalleryPanel* MultiBarGallery;
  TTimer* Timer1;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool Writable() const { return Bar && !CreatingForm; }
  bool ISelecting = false;
};

class TAreaSeriesEditor : public TForm {
public:
  explicit TAreaSeriesEditor(TComponent* AOwner);
  // Frees the pointer page it inserted.
  ~TAreaSeriesEditor() override;
  String ClassName() const override;

  void FormShow();
  void PageControl1Change();
  void CheckDefColor();
  void EnableOrigin();
  void EnableGroup();

  TAreaSeries* Area = nullptr;
  TCustomForm* PointerForm = nullptr;
  bool CreatingForm = true;
  TPenDialog* IBorderEditor = nullptr;
  TBrushDialog* IPatternEditor = nullptr;
  TPenDialog* IAreaLinesEditor = nullptr;
  TBrushDialog* ITopEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabStack;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTabSheet* TabAreaLines;
  TTabSheet* TabAreaTop;
  TButtonColor* BAreaColor;
  TCheckBox* CBDefColor;
  TCheckBox* CBColorEach;
  TCheckBox* CBStairs;
  TCheckBox* CBInvStairs;
  TCheckBox* CBSmoothed;
  TCheckBox* CBDark3D;
  TComboFlat* CBNulls;
  TComboFlat* CBDrawStyle;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TComboFlat* RGMultiArea;
  TCheckBox* CBUseOrigin;
  TEdit* EOrigin;
  TUpDown* UDOrigin;
  TLabel* LGroup;
  TEdit* EGroup;
  TUpDown* UDGroup;

protected:
  void DoShow() override;
  // The inserted page, when freed by its own owner first, is forgotten; a
  // freed series is let go with the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool Writable() const { return Area && !CreatingForm; }
  void LetGoOfParts();
  // The area's colour changed by any control: the colour button and the
  // Default box follow.
  TSeriesColorWatch* FColorWatch;
};
