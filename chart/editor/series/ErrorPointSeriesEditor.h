#pragma once
// The error point series' pages (2D and 3D): the caps' size and units and a
// colour per point ("Options"), and one pen editor for the border chosen
// in a list ("Borders"); the series' symbol on a tab of its own.
// Embedded with the series in Tag; every change goes to the series at
// once. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButtonColor;
class TCheckBox;
class TCustomErrorPoint3DSeries;
class TCustomErrorPointSeries;
class TChartSeries;
class TEdit;
class TErrorsBase;
class TListBox;
class TPageControl;
class TPen;
class TPenDialog;
class TRadioGroup;
class TTabSheet;
class TUpDown;
class TZuzPen;

// What the 2D and 3D pages share; each page names its series, its errors
// and the pen of each list item.
class TErrorPointPageBase : public TInsertingSeriesPage {
public:
  ~TErrorPointPageBase() override;

  TForm* FPointForm = nullptr;
  TPenDialog* IPenEditor = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorders;
  TEdit* SEBarwidth;
  TUpDown* UDBarWidth;
  TRadioGroup* RGWidthUnit;
  TCheckBox* CBColorEach;
  TListBox* LBBorders;

  void LBBordersClick();

protected:
  TErrorPointPageBase(TComponent* AOwner, std::initializer_list<const char*> Borders);
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The edited series from Tag, or nullptr.
  virtual TChartSeries* TakeSeries() = 0;
  virtual TErrorsBase* Errors() const = 0;
  virtual TSeriesPointer* SeriesPointer() const = 0;
  // The border pen of list item Index.
  virtual TZuzPen* BorderPen(int32_t Index) const = 0;

private:
  void TabChanged();
  TChartSeries* FSeries = nullptr;
  bool CreatingForm = false;
};

class TErrorPointSeriesEditor : public TErrorPointPageBase {
public:
  explicit TErrorPointSeriesEditor(TComponent* AOwner);
  ~TErrorPointSeriesEditor() override;
  String ClassName() const override;

  TCustomErrorPointSeries* ErrorPointSeries = nullptr;

protected:
  TChartSeries* TakeSeries() override;
  TErrorsBase* Errors() const override;
  TSeriesPointer* SeriesPointer() const override;
  TZuzPen* BorderPen(int32_t Index) const override;
};

class TErrorPoint3DSeriesEditor : public TErrorPointPageBase {
public:
  explicit TErrorPoint3DSeriesEditor(TComponent* AOwner);
  ~TErrorPoint3DSeriesEditor() override;
  String ClassName() const override;

  TCustomErrorPoint3DSeries* ErrorPoint3DSeries = nullptr;

protected:
  TChartSeries* TakeSeries() override;
  TErrorsBase* Errors() const override;
  TSeriesPointer* SeriesPointer() const override;
  TZuzPen* BorderPen(int32_t Index) const override;
};
