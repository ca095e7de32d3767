#pragma once
// The candle series' page (also the Darvas and big-candle series'): style
// and ticks ("Options"), up and down colours and gradients ("Colors"),
// candle width and depth ("Size"), the body outline ("Border") and the
// wicks ("High-Low").
//
// Embedded with the series in Tag; every change goes to the series at
// once. The nested pen and gradient editors are made on the first visit of
// their tab. Main thread only.
#include "platform/Forms.h"

class TButtonColor;
class TCandleSeries;
class TCheckBox;
class TComboFlat;
class TEdit;
class TPageControl;
class TPenDialog;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzGradientEditor;

class TCandleEditor : public TForm {
public:
  explicit TCandleEditor(TComponent* AOwner);
  ~TCandleEditor() override;
  String ClassName() const override;

  // Enables the controls that mean something for the series' style and
  // automatic width.
  void RefreshControls();

  TCandleSeries* Candle = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabColors;
  TTabSheet* TabSize;
  TTabSheet* TabBorder;
  TTabSheet* TabHighLow;
  TPageControl* PageColors;
  TTabSheet* TabColorButtons;
  TTabSheet* TabGradients;
  TPageControl* PageGradients;
  TTabSheet* TabUpGradient;
  TTabSheet* TabDownGradient;

  TRadioGroup* RGStyle;
  TCheckBox* CBShowOpen;
  TCheckBox* CBShowClose;
  TCheckBox* CBDraw3D;
  TCheckBox* CBDark3D;
  TCheckBox* CBRemoveGaps;
  TTrackBar* TBTransp;
  TComboFlat* CBColorStyle;
  TButtonColor* BUpClose;
  TButtonColor* BDownClose;
  TCheckBox* CBAutoSize;
  TEdit* SEWidth;
  TUpDown* UDWidth;
  TEdit* SEDepth;
  TUpDown* UDDepth;
  TCheckBox* CBInflate;
  TComboFlat* CBBorderColor;
  TComboFlat* CBHighLowColor;

  TPenDialog* BorderEditor = nullptr;
  TPenDialog* HighLowEditor = nullptr;
  TZuzGradientEditor* UpGradientEditor = nullptr;
  TZuzGradientEditor* DownGradientEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Writes to the series only when it is there and the page is not
  // filling its controls from it.
  bool Writing() const { return Candle && !CreatingForm; }
  // For the controls that write only while the page is showing: hidden
  // behind another tab of the series editor, they leave the series alone.
  bool WritingShowing() const { return Writing() && Showing(); }
  void TabChanged();
  void GradientTabChanged();
  // Frees the pen and gradient pages built on the series' parts.
  void DropPartPages();

  bool CreatingForm = false;
};
