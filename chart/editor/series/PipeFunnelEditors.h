#pragma once
// Pages of the volume pipe and funnel series.
//
// TVolumePipeSeriesEditor: cone size, gradient and its direction, a clear
// brush and transparency ("Options"); outline, divider lines and fill on
// their own tabs. The cone percent follows its edit as typed; text that
// is no whole number goes to the application's handler.
// TFunnelSeriesEditor: the lines, outline and fill, the colours above,
// within and below the target, and the difference limit.
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "platform/Forms.h"

class TBrushDialog;
class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboFlat;
class TEdit;
class TFunnelSeries;
class TLabel;
class TPageControl;
class TPenDialog;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TVolumePipeSeries;

class TVolumePipeSeriesEditor : public TForm {
public:
  explicit TVolumePipeSeriesEditor(TComponent* AOwner);
  ~TVolumePipeSeriesEditor() override;
  String ClassName() const override;

  TVolumePipeSeries* VolumePipe = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabLines;
  TTabSheet* TabPattern;
  TEdit* Edit2;
  TUpDown* UpDown1;
  TCheckBox* CheckGradient;
  TComboFlat* CBDirection;
  TCheckBox* CheckBox1;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TPenDialog* BorderEditor = nullptr;
  TPenDialog* LinesEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed under the page: the handlers find none, and the
  // part pages built on its parts go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void ConePercentChanged();
  void TabChanged();
  bool CreatingForm = false;
};

class TFunnelSeriesEditor : public TForm {
public:
  explicit TFunnelSeriesEditor(TComponent* AOwner);
  ~TFunnelSeriesEditor() override;
  String ClassName() const override;

  TFunnelSeries* Funnel = nullptr;
  TButtonPen* ButtonPen1;
  TButtonPen* ButtonPen2;
  TButton* Button1;
  TButtonColor* AboveColor;
  TButtonColor* WithinColor;
  TButtonColor* BelowColor;
  TEdit* Edit1;
  TUpDown* DifLimit;

protected:
  void DoShow() override;
  // The series freed under the page: the handlers find none.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // While the page fills its controls: the up-down holds only the rounded
  // limit, which must not go back into the series.
  bool CreatingForm = false;
};
