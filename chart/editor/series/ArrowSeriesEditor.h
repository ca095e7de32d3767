#pragma once
// The arrow series' page in the chart editor: head width and height, the
// shaft's share of the head, transparency, colour (or a colour per arrow)
// and filling in 2D ("Format"); the pointer's pen ("Border") and brush
// ("Pattern"), their editors made the first time the page is shown.
// Changes go to the series at once while the page is showing. Main thread
// only.
#include "platform/Forms.h"

class TArrowSeries;
class TBrushDialog;
class TButtonColor;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPenDialog;
class TScrollBar;
class TTabSheet;
class TUpDown;

class TArrowSeriesEditor : public TForm {
public:
  explicit TArrowSeriesEditor(TComponent* AOwner);
  ~TArrowSeriesEditor() override;
  String ClassName() const override;

  void RefreshArrows(TArrowSeries* ASeries);
  void PageControl1Change();
  // "Color &Each": the colour button only without it; with it the pointer
  // takes each arrow's colour.
  void CBColorEachClick();

  TArrowSeries* Arrows = nullptr;
  bool Showing = false;
  TPenDialog* BorderEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TEdit* SEArrowWidth;
  TUpDown* UDArrowWidth;
  TEdit* SEArrowHeight;
  TUpDown* UDArrowHeight;
  TScrollBar* SBPercent;
  TLabel* LPercent;
  TEdit* ETransparency;
  TUpDown* UDTransparency;
  TGroupBox* GBColor;
  TButtonColor* BColor;
  TCheckBox* CBColorEach;
  TCheckBox* CBFill2D;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart): the
  // page and the pages it built on the series' parts let go of it.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};
