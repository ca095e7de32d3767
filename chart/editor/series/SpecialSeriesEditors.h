#pragma once
// Pages of series that extend a standard bar or point series:
//
// TErrorSeriesEditor: the error whiskers' width, its units, which sides
// are drawn (an error bar series offers only the vertical ones) and the
// error pen; an error bar series also gets the bar page on a tab of its own.
// TBarJoinEditor: the bar page with the pen joining the bars.
// TLinePointEditor: the pointer page with the pen of the lines to the axes.
// TBoxSeriesEditor: the box's position and whisker length, the median and
// whisker pens, and the box and outlier symbols on tabs of their own.
//
// Each is embedded with its series in Tag and writes its changes to the
// series at once; the box plot's numbers follow their edits as typed (an
// empty edit writes nothing, text that is no number goes to the
// application's handler). Main thread only.
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/InsertingSeriesPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"

class TButtonPen;
class TCheckBox;
class TCustomBoxSeries;
class TCustomErrorSeries;
class TEdit;
class TPageControl;
class TPenDialog;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class TErrorSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TErrorSeriesEditor(TComponent* AOwner);
  ~TErrorSeriesEditor() override;
  String ClassName() const override;

  TCustomErrorSeries* ErrorSeries = nullptr;
  TForm* FBarForm = nullptr;
  TPenDialog* IPenEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TEdit* SEBarwidth;
  TUpDown* UDBarWidth;
  TRadioGroup* RGWidthUnit;
  TRadioGroup* RGStyle;
  TCheckBox* CBColorEach;
  TButtonColor* BColor;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The style the chosen item stands for: error bar series list only the
  // vertical styles.
  int32_t StyleOffset() const;
  // The style group's items for the series edited now (every style with
  // none).
  void OfferStyles();
  void TabChanged();
  // An error series takes its error pen's colour as its own.
  void PenColourIntoSeries();
  bool CreatingForm = false;
};

class TBarJoinEditor : public TBarSeriesEditor {
public:
  explicit TBarJoinEditor(TComponent* AOwner);
  ~TBarJoinEditor() override;
  String ClassName() const override;

  TButtonPen* BJoin;

protected:
  void DoShow() override;
};

class TLinePointEditor : public TSeriesPointerEditor {
public:
  explicit TLinePointEditor(TComponent* AOwner);
  ~TLinePointEditor() override;
  String ClassName() const override;

  TButtonPen* BLines;

protected:
  void DoShow() override;
};

class TBoxSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TBoxSeriesEditor(TComponent* AOwner);
  ~TBoxSeriesEditor() override;
  String ClassName() const override;

  TCustomBoxSeries* Box = nullptr;
  TForm* BoxPointerForm = nullptr;
  TForm* ExtrPointerForm = nullptr;
  TForm* MildPointerForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabMedian;
  TTabSheet* TabWhisker;
  TEdit* EPos;
  TEdit* ELength;
  TPenDialog* MedianEditor = nullptr;
  TPenDialog* WhiskerEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed under the page: the edits find none, and the median
  // and whisker pen pages built on its pens go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Writes the number in E through Set; empty text writes nothing, and
  // text that is no number raises the conversion error (the series keeps
  // what it has).
  void NumberChanged(TEdit* E, void (TCustomBoxSeries::*Set)(double));
  void TabChanged();
  bool CreatingForm = false;
};
