#pragma once
// The pages of the tools that work on one series and point at it with the
// mouse: the cursor, draw-line, nearest-point, marks-tip, drag-marks,
// drag-point, Gantt drag and image tools. Each keeps the series selector
// of the series tool page on top, takes its tool from Tag when shown,
// writes every change into the tool at once (filling writes nothing) and
// makes a tab's shared property page the first time the tab is opened.
// Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

class TAnnotationTool;
class TAnnotationToolEdit;
class TButton;
class TChartImageTool;
class TCheckBox;
class TCursorTool;
class TDrawLineTool;
class TEdit;
class TImage;
class TMarksTipTool;
class TNearestTool;
class TPageControl;
class TPenDialog;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TUpDown;

class TCursorToolEditor : public TSeriesToolEditor {
public:
  explicit TCursorToolEditor(TComponent* AOwner);
  ~TCursorToolEditor() override;
  String ClassName() const override;

  // "Snap" only with a series, its style only with snapping on; "Use
  // Series Z" follows "Snap".
  void EnableSnap();
  // The scope controls only for the two scope styles.
  void EnableScope();
  void PageControl1Change();

  TCursorTool* CursorTool = nullptr;
  TPenDialog* IBorderEditor = nullptr;
  TAnnotationToolEdit* IAnnEditor = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabStyle;
  TTabSheet* TabSnap;
  TTabSheet* TabMouse;
  TTabSheet* TabBorder;
  TTabSheet* TabAnnotation;
  TComboFlat* CBStyle;
  TEdit* Edit1;
  TUpDown* UDHorizSize;
  TEdit* Edit2;
  TUpDown* UDVertSize;
  TEdit* EScope;
  TUpDown* UDScope;
  TComboFlat* CBScopeStyle;
  TCheckBox* CBFullRepaint;
  TCheckBox* CBSnap;
  TComboFlat* CBSnapStyle;
  TCheckBox* CBZ;
  TCheckBox* CBFollow;
  TEdit* EPixels;
  TUpDown* UDClick;

protected:
  void DoShow() override;
  void ToolFreed() override;
  void SeriesFreed() override;
  // The annotation the Annotation tab edits, freed by program code (the
  // cursor's annotation cleared, or copied from a cursor without one):
  // the tab is built again, on the cursor's annotation there is then.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void EnableSnapFor(bool HasSeries);
  bool CreatingForm = false;
  // The annotation IAnnEditor was built for.
  TAnnotationTool* FAnnotation = nullptr;
};

class TDrawLineEdit : public TSeriesToolEditor {
public:
  explicit TDrawLineEdit(TComponent* AOwner);
  ~TDrawLineEdit() override;
  String ClassName() const override;

  TDrawLineTool* Draw = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TComboFlat* CBButton;
  TCheckBox* CBEnable;
  TCheckBox* CBSelect;
  TCheckBox* CBSelectNew;
  TCheckBox* CBFullRepaint;
  TEdit* EPixels;
  TUpDown* UDClick;
  TComboFlat* CBStyle;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  bool CreatingForm = false;
};

class TNearestToolEdit : public TSeriesToolEditor {
public:
  explicit TNearestToolEdit(TComponent* AOwner);
  ~TNearestToolEdit() override;
  String ClassName() const override;

  TNearestTool* Nearest = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabLine;
  TTabSheet* TabPattern;
  TEdit* Edit1;
  TUpDown* UDSize;
  TComboFlat* CBStyle;
  TCheckBox* CBFull;
  TEdit* Edit2;
  TUpDown* UDDistance;
  TCheckBox* CBShowHint;
  TComboFlat* CBHintStyle;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  bool CreatingForm = false;
};

class TMarksTipToolEdit : public TSeriesToolEditor {
public:
  explicit TMarksTipToolEdit(TComponent* AOwner);
  ~TMarksTipToolEdit() override;
  String ClassName() const override;

  TMarksTipTool* MarksTool = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFormat;
  TComboFlat* CBMarkStyle;
  TRadioGroup* RGMouseAction;
  TEdit* EDelay;
  TUpDown* UDDelay;
  TEdit* Edit1;
  TUpDown* UDHideDelay;
  TCheckBox* CBSystem;

protected:
  void DoShow() override;
  void ToolFreed() override;

private:
  bool CreatingForm = false;
};

class TDragMarksToolEditor : public TSeriesToolEditor {
public:
  explicit TDragMarksToolEditor(TComponent* AOwner);
  ~TDragMarksToolEditor() override;
  String ClassName() const override;

  // The fixed mark places of the tool's series, or of every series of its
  // chart when it has none, are dropped.
  void ResetPositions();

  TButton* BReset;

protected:
  void DoShow() override;
};

class TDragPointToolEdit : public TSeriesToolEditor {
public:
  explicit TDragPointToolEdit(TComponent* AOwner);
  ~TDragPointToolEdit() override;
  String ClassName() const override;

  TRadioGroup* RGStyle;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton1;

protected:
  void DoShow() override;
  void SeriesFreed() override;

private:
  void ShowSeriesCursor();
  // The cursor combo showing S's cursor, enabled only with S.
  void ShowCursorOf(TChartSeries* S);
  bool CreatingForm = false;
};

class TGanttToolEditor : public TSeriesToolEditor {
public:
  explicit TGanttToolEditor(TComponent* AOwner);
  ~TGanttToolEditor() override;
  String ClassName() const override;

  bool CreatingForm = true;
  TEdit* Edit1;
  TUpDown* UpDown1;
  TCheckBox* CBAllowDrag;
  TCheckBox* CBAllowResize;
  TComboFlat* CBCursorDrag;
  TSpeedButton* SpeedButton1;
  TComboFlat* CBCursorResize;
  TSpeedButton* SpeedButton2;

protected:
  void DoShow() override;
};

class TChartImageToolEditor : public TSeriesToolEditor {
public:
  explicit TChartImageToolEditor(TComponent* AOwner);
  ~TChartImageToolEditor() override;
  String ClassName() const override;

  // "Clear" with a picture in the tool (and its preview), else "Browse...".
  void CheckImageButton();
  void Button1Click();

  TChartImageTool* Image = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabImage;
  TTabSheet* TabBorder;
  TImage* Image1;
  TButton* Button1;
  TButton* BFilters;
  TButton* BSave;

protected:
  void DoShow() override;
  void ToolFreed() override;
};
