#pragma once
// The "Format" pages of line-type series (TCustomSeriesEditor: colour,
// colour per point and per line, dark 3D, pointer behind, draw style and
// transparency; stacking, 3D height, nulls, click tolerance, stairs and
// smoothing; the line pen, pattern, shadow, emboss and outline, each
// editor made on the first showing of its page) and of the fast line
// series (TFastLineSeriesEditor: the pen dialog of its line with an
// "Options" page for stairs, nulls, draw-all and fast pen).
//
// Embedded by the series page with the series in Tag; a line-type page
// asks the series page for a "Point" tab with the pointer editor, once.
// Every control writes the series at once. Main thread only.
#include "chart/editor/PenDialog.h"
#include "platform/Forms.h"

class TBrushDialog;
class TButtonColor;
class TCheckBox;
class TComboFlat;
class TCustomSeries;
class TEdit;
class TFastLineSeries;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzShadowEditor;

class TCustomSeriesEditor : public TForm {
public:
  explicit TCustomSeriesEditor(TComponent* AOwner);
  // Frees the pointer page it inserted.
  ~TCustomSeriesEditor() override;
  String ClassName() const override;

  void FormShow();
  void PageControl1Change();
  // "Def&ault Color": checked and disabled while the series has no colour
  // of its own.
  void CheckDefColor();

  TCustomForm* PointerForm = nullptr;
  TCustomSeries* TheSeries = nullptr;
  TPenDialog* IBorderEditor = nullptr;
  TBrushDialog* IPatternEditor = nullptr;
  TZuzShadowEditor* IShadowEditor = nullptr;
  TZuzShadowEditor* IEmbossEditor = nullptr;
  TPenDialog* IOutlineEditor = nullptr;
  bool CreatingForm = false;

  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabOutline;
  TButtonColor* BLineColor;
  TCheckBox* CBDefColor;
  TCheckBox* CBColorEach;
  TCheckBox* CBEachLine;
  TCheckBox* CBDark3D;
  TCheckBox* CBPointerBehind;
  TLabel* LDrawStyle;
  TComboFlat* CBDrawStyle;
  TTrackBar* TBTransp;
  TComboFlat* CBStack;
  TLabel* LHeight;
  TEdit* EHeight;
  TUpDown* UDHeight;
  TComboFlat* CBNulls;
  TEdit* ETolerance;
  TUpDown* UDTolerance;
  TGroupBox* GBLineMode;
  TCheckBox* CBStairs;
  TCheckBox* CBInvStairs;
  TCheckBox* CBSmoothed;
  TCheckBox* CBClick;
  TPanel* PanelBorder;
  TCheckBox* CBInflate;

protected:
  void DoShow() override;
  // The inserted page, when freed by its own owner first, is forgotten; a
  // freed series is let go with the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool Writable() const { return TheSeries && !CreatingForm; }
  void LetGoOfParts();
};

class TFastLineSeriesEditor : public TPenDialog {
public:
  explicit TFastLineSeriesEditor(TComponent* AOwner);
  ~TFastLineSeriesEditor() override;
  String ClassName() const override;

  void FormShow();

  TFastLineSeries* FastLine = nullptr;
  bool CreatingForm = false;

  TTabSheet* TabOptions;
  TGroupBox* GBLineMode;
  TCheckBox* CBStairs;
  TCheckBox* CBInvStairs;
  TComboFlat* CBNulls;
  TCheckBox* CBDrawAll;
  TComboFlat* CBDrawAllStyle;
  TCheckBox* CBFastPen;
  TComboFlat* CBDrawStyle;

protected:
  void DoShow() override;
  // A freed series is let go: its pen goes with it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool Writable() const { return FastLine && !CreatingForm; }
};
