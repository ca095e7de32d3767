#pragma once
// The pages of the annotation-like tools, each the annotation page plus
// sheets of its own: page number (buttons), custom legend (drag, resize
// and its grid), banner (scrolling and blinking), link (URL, hint, text)
// and repaint monitor (interval, mode, chart). Their own controls write at
// once, filling them writes nothing. Main thread only.
#include "chart/editor/tools/AnnotationToolEdit.h"

class TBannerTool;
class TCustomLegendTool;
class TLabel;
class TLinkTool;
class TRadioGroup;
class TTrackBar;

class TPageNumToolEdit : public TAnnotationToolEdit {
public:
  explicit TPageNumToolEdit(TComponent* AOwner);
  String ClassName() const override;
  void Timer1Timer() override;
  // Builds the brush or pen page of the active inner sheet once.
  void PageControl4Change();

  TTabSheet* TagPaging;
  TCheckBox* CBButtons;
  TEdit* EWidth;
  TUpDown* UDButtonWidth;
  TPageControl* PageControl4;
  TTabSheet* TabEnabled;
  TTabSheet* TabDisabled;
  TTabSheet* TabButtonBorder;

protected:
  void DoShow() override;
  void ToolForgotten() override;
};

class TCustomLegendToolEditor : public TAnnotationToolEdit {
public:
  explicit TCustomLegendToolEditor(TComponent* AOwner);
  String ClassName() const override;

  TCustomLegendTool* CustomLegend = nullptr;
  TTabSheet* TabText;
  TTabSheet* TabGrid;
  TCheckBox* CBDrag1;
  TCheckBox* CBResize1;
  TEdit* EColCount;
  TUpDown* UDColCount;
  TEdit* ERowCount;
  TUpDown* UDRowCount;
  TEdit* EFixedCols;
  TUpDown* UDFixedCols;
  TEdit* EFixedRows;
  TUpDown* UDFixedRows;
  TEdit* EGridWidth;
  TUpDown* UDGridWidth;
  TEdit* EGridHeight;
  TUpDown* UDGridHeight;

protected:
  void DoShow() override;
  void ToolForgotten() override;

private:
  // "Grid" offered only for a tool that is not being designed, and off
  // for one without a grid.
  void ShowGridSheet();
  // The fixed column and row counts as the grid holds them: fewer columns
  // or rows than fixed ones drop fixed ones. The number being typed (Typed)
  // stays as typed.
  void ShowFixedCounts(const TUpDown* Typed);
};

class TBannerEditor : public TAnnotationToolEdit {
public:
  explicit TBannerEditor(TComponent* AOwner);
  String ClassName() const override;

  TBannerTool* Banner = nullptr;
  TTabSheet* TabBanner;
  TCheckBox* CBScroll;
  TEdit* Edit2;
  TUpDown* UDDelay;
  TEdit* EStep;
  TUpDown* UDStep;
  TComboFlat* CBDirection;
  TCheckBox* CBBlink;
  TEdit* Edit3;
  TUpDown* UDBlinkOn;
  TEdit* Edit4;
  TUpDown* UDBlinkOff;

protected:
  void DoShow() override;
  void ToolForgotten() override { Banner = nullptr; }
};

class TLinkToolEditor : public TAnnotationToolEdit {
public:
  explicit TLinkToolEditor(TComponent* AOwner);
  String ClassName() const override;
  // Opens on "Link"; the text-shape page waits for the user's first change
  // of sheets.
  void Timer1Timer() override;

  TLinkTool* Link = nullptr;
  TTabSheet* TabLink;
  TEdit* EURL;
  TEdit* EHint;
  TEdit* EText;

protected:
  void DoShow() override;
  void ToolForgotten() override { Link = nullptr; }
};

class TRepaintMonitorEditor : public TAnnotationToolEdit {
public:
  explicit TRepaintMonitorEditor(TComponent* AOwner);
  String ClassName() const override;
  void SetLabelInterval();

  TTabSheet* TabMonitor;
  TTrackBar* TBInterval;
  TLabel* LInterval;
  TRadioGroup* RGMode;
  TCheckBox* CBShowChart;

protected:
  void DoShow() override;
};
