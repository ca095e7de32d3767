#pragma once
// Pages of the histogram and pyramid series.
//
// THistogramSeriesEditor: colour or a colour per point, transparency and
// the base line ("Options"); outline, divider lines and fill on tabs.
// TPyramidSeriesEditor: size, colour (or the default one) or a colour per
// point, transparency ("Options"); outline and fill on tabs.
//
// Embedded with the series in Tag; every change goes to the series at
// once. Nested pen and brush editors are made on the first visit of their
// tab. Main thread only.
#include "platform/Forms.h"

class TBrushDialog;
class TButtonColor;
class TCheckBox;
class TEdit;
class THistogramSeries;
class TPageControl;
class TPenDialog;
class TPyramidSeries;
class TTabSheet;
class TTrackBar;
class TUpDown;

class THistogramSeriesEditor : public TForm {
public:
  explicit THistogramSeriesEditor(TComponent* AOwner);
  ~THistogramSeriesEditor() override;
  String ClassName() const override;

  THistogramSeries* TheSeries = nullptr;
  // True from creation until the first show has filled the controls.
  bool CreatingForm = true;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabLines;
  TTabSheet* TabPattern;
  TCheckBox* CBColorEach;
  TButtonColor* BAreaColor;
  TEdit* Edit1;
  TUpDown* UDTransp;
  TCheckBox* CBUseOrigin;
  TEdit* EOrigin;
  TUpDown* UDOrigin;
  TPenDialog* BorderEditor = nullptr;
  TPenDialog* LinesEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed under the page: the handlers find none, and the pen
  // and brush pages built on its parts go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void EnableOrigin();
  void TabChanged();
};

class TPyramidSeriesEditor : public TForm {
public:
  explicit TPyramidSeriesEditor(TComponent* AOwner);
  ~TPyramidSeriesEditor() override;
  String ClassName() const override;

  // "&Default" only while the series has a colour of its own.
  void CheckDefColor();

  TPyramidSeries* Pyramid = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TEdit* Edit1;
  TUpDown* UDSize;
  TCheckBox* CBColorEach;
  TButtonColor* BColor;
  TCheckBox* CBDefColor;
  TTrackBar* TBTransp;
  TPenDialog* BorderEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  bool CreatingForm = false;
};
