#pragma once
// The pages of the series tools that fill or describe an area: the series
// band (between a series and a second series or a bound value), the
// series region (between a series and bounds or an origin), the extra
// legend (the chart's legend page on the tool's legend), the legend
// palette (a small chart showing a palette series' colour scale) and the
// surface nearest tool (the colours marking the cell, row and column under
// the mouse). Each keeps the series selector of the series tool page on
// top, writes every change into its tool at once and makes a tab's shared
// page the first time the tab is opened. Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

class TButtonColor;
class TCheckBox;
class TEdit;
class TFormZuzAxis;
class TFormZuzLegend;
class TFormZuzPanel;
class TGroupBox;
class TLabel;
class TLegendPaletteTool;
class TPageControl;
class TRadioGroup;
class TSeriesBandTool;
class TSeriesRegionTool;
class TSurfaceNearestTool;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TSeriesBandToolEdit : public TSeriesToolEditor {
public:
  explicit TSeriesBandToolEdit(TComponent* AOwner);
  ~TSeriesBandToolEdit() override;
  String ClassName() const override;

  // "Bound Value" only while there is no second series.
  void EnableBound();

  TSeriesBandTool* SeriesBand = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFormat;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TComboFlat* CBSeries2;
  TCheckBox* CBDrawBehindSeries;
  TRadioGroup* RGCondition;
  TEdit* EBound;
  TTrackBar* TBTransp;
  TLabel* LTransp;

protected:
  void DoShow() override;
  void ToolFreed() override;
  // The second series freed leaves the tool without one: the bound
  // applies again.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class TSeriesRegionEditor : public TSeriesToolEditor {
public:
  explicit TSeriesRegionEditor(TComponent* AOwner);
  ~TSeriesRegionEditor() override;
  String ClassName() const override;

  // "Lower" and "Upper" only when the bounds are not automatic.
  void EnableBounds();
  TSeriesRegionTool* Region() const;

  bool CreatingForm = true;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFormat;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTabSheet* TabOrigin;
  TGroupBox* GBBounds;
  TEdit* ELower;
  TEdit* EUpper;
  TCheckBox* CBAutoBounds;
  TCheckBox* CBUseOrigin;
  TEdit* EOrigin;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TButtonColor* ButtonColor1;
  TCheckBox* CBBehind;

protected:
  void DoShow() override;
  void ToolFreed() override;
};

class TExtraLegendEditor : public TSeriesToolEditor {
public:
  explicit TExtraLegendEditor(TComponent* AOwner);
  ~TExtraLegendEditor() override;
  String ClassName() const override;

  TFormZuzLegend* LegendEditor = nullptr;

protected:
  void DoShow() override;
  void ToolFreed() override;
};

class TLegendPaletteEditor : public TSeriesToolEditor {
public:
  explicit TLegendPaletteEditor(TComponent* AOwner);
  ~TLegendPaletteEditor() override;
  String ClassName() const override;

  TLegendPaletteTool* LegendTool() const;
  void PageControl1Change();

  TFormZuzAxis* IAxes = nullptr;
  TFormZuzPanel* IPanel = nullptr;
  bool CreatingForm = true;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabPosition;
  TTabSheet* TabSize;
  TTabSheet* TabPanel;
  TTabSheet* TabAxes;
  TTabSheet* TabLines;
  TTabSheet* TabBorder;
  TTabSheet* TabPointer;
  TTabSheet* TabTitles;
  TRadioGroup* RGAxis;
  TCheckBox* CBTransp;
  TCheckBox* CBSmooth;
  TCheckBox* CBVertical;
  TCheckBox* CBInverted;
  TEdit* ECustLeft;
  TUpDown* UDLeft;
  TEdit* ECustTop;
  TUpDown* UDTop;
  TComboFlat* CBUnits;
  TEdit* ECustWidth;
  TUpDown* UDWidth;
  TEdit* ECustHeight;
  TUpDown* UDHeight;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  // Percent positions stop at 100: a larger one is brought down, which
  // writes it through the edits.
  void LimitPositions(bool Percent);
};

class TSurfaceNearest : public TSeriesToolEditor {
public:
  explicit TSurfaceNearest(TComponent* AOwner);
  ~TSurfaceNearest() override;
  String ClassName() const override;

  TSurfaceNearestTool* Nearest() const;

  // Cell, row and column colour: a colour button, a "Default" and a
  // "None" box each.
  TButtonColor* ButtonColor1;
  TButtonColor* ButtonColor2;
  TButtonColor* ButtonColor3;
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;
  TCheckBox* CheckBox3;
  TCheckBox* CheckBox4;
  TCheckBox* CheckBox5;
  TCheckBox* CheckBox6;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  bool CreatingForm = false;
};
