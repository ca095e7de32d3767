#pragma once
// The colour line tool's page (TColorLineToolEditor: value or axis-bound
// style, drag options, border and value annotation) and the colour band
// tool's page (TColorBandToolEditor: colour, transparency, cursor, its two
// edges each with an embedded line page cut down to "Border" and
// "Annotation", pattern, border and picture). Both show the axis selector
// of the axis tool page; every change shows on the chart at once, filling
// writes nothing. Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

class TButtonColor;
class TCheckBox;
class TColorBandTool;
class TColorLineTool;
class TEdit;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TTimer;
class TUpDown;

class TColorLineToolEditor : public TAxisToolEditor {
public:
  explicit TColorLineToolEditor(TComponent* AOwner);
  ~TColorLineToolEditor() override;
  String ClassName() const override;

  // Leaves only "Border" and "Annotation" (no axis selector) and opens on
  // "Border" at the first timer tick: the band page's edge pages.
  void HideTabs();
  void PageControl1Change();
  void Timer1Timer();

  bool CreatingForm = true;
  TColorLineTool* ColorLineTool = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabValue;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabAnnotation;
  TEdit* EValue;
  TComboFlat* CBStyle;
  TCheckBox* CBAnnValue;
  TCheckBox* CBAllowDrag;
  TCheckBox* CBDragRepaint;
  TCheckBox* CBNoLimitDrag;
  TCheckBox* CBDrawBehind;
  TCheckBox* CBDraw3D;
  TTimer* Timer1;

protected:
  void DoShow() override;
  void ToolFreed() override;
};

class TColorBandToolEditor : public TAxisToolEditor {
public:
  explicit TColorBandToolEditor(TComponent* AOwner);
  ~TColorBandToolEditor() override;
  String ClassName() const override;

  void PageControl1Change();
  // The edge lines follow the band's axis, also to "(all)".
  void SetAxis(TChartAxis* Value) override;

  TColorBandTool* ColorBandTool = nullptr;
  TColorLineToolEditor* IStart = nullptr;
  TColorLineToolEditor* IEnd = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabStart;
  TTabSheet* TabEnd;
  TTabSheet* TabPattern;
  TTabSheet* TabBorder;
  TTabSheet* TabPicture;
  TButtonColor* ButtonColor1;
  TEdit* ETrans;
  TUpDown* UDTrans;
  TCheckBox* CBDrawBehind;
  TCheckBox* CBBeforeAxes;
  TCheckBox* CBAllowDrag;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton1;
  TEdit* EStart;
  TCheckBox* CBStart;
  TCheckBox* CBStartActive;
  TCheckBox* CBStartAnnValue;
  TEdit* EEnd;
  TCheckBox* CBEnd;
  TCheckBox* CBEndActive;
  TCheckBox* CBEndAnnValue;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  void BuildEdgeSheet(TTabSheet* Sheet, bool Start);
  void ShowEdgePage(TTabSheet* Sheet, TColorLineToolEditor*& Page, TColorLineTool* Line, TCheckBox* AnnValue);
  bool CreatingForm = true;
};
