#pragma once
// The shape series' page in the chart editor: the figure and its fill
// ("Style"), the text and its alignment ("Text"), the corners and their
// units ("Position"), and the font, border and pattern editors, each made
// the first time its page is shown. Changes go to the series at once while
// the page is showing. Main thread only.
#include "platform/Forms.h"

class TBrushDialog;
class TButton;
class TButtonColor;
class TChartShape;
class TCheckBox;
class TComboFlat;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TPenDialog;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TZuzFontEditor;

class TChartShapeEditor : public TForm {
public:
  explicit TChartShapeEditor(TComponent* AOwner);
  ~TChartShapeEditor() override;
  String ClassName() const override;

  // Loads every control from the series (the corners only when it has
  // exactly two points).
  void RefreshShape(TChartShape* AShape);
  // The font, border or pattern editor on its first showing.
  void PageControl1Change();

  TChartShape* Shape = nullptr;
  bool Showing = false;
  TZuzFontEditor* FontEditor = nullptr;
  TPenDialog* BorderEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabStyle;
  TTabSheet* TabText;
  TTabSheet* TabPosition;
  TTabSheet* TabFont;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TComboFlat* CBStyle;
  TCheckBox* CBRound;
  TButtonColor* BColor;
  TCheckBox* CBTransparent;
  TTrackBar* TBTransparency;
  TLabel* LTransparency;
  TMemo* MemoText;
  TButton* BEdit;
  TRadioGroup* RGVertAlign;
  TRadioGroup* RGAlign;
  TEdit* ELeft;
  TEdit* ETop;
  TEdit* ERight;
  TEdit* EBottom;
  TComboFlat* CBUnits;

protected:
  void DoShow() override;
  // The shape freed under the page (by program code, with its chart): the
  // page and the pages it built on the shape's parts let go of it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // A corner edit's text, when a number, written by Set.
  void CornerChanged(TEdit* Edit, void (TChartShape::*Set)(double));
  void EnableRound();
};
