#pragma once
// The axis scroll bar tool's page: the axis selector of the axis tool page
// (the axis is the scroll bar's own), resizing, margin, and the scroll bar
// format page for the bar's look. Every change is written at once;
// filling writes nothing. Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

class TAxisScrollBarTool;
class TScrollbarEditor;
class TCheckBox;
class TEdit;
class TPageControl;
class TTabSheet;
class TUpDown;

class TAxisScrollBarEditor : public TAxisToolEditor {
public:
  explicit TAxisScrollBarEditor(TComponent* AOwner);
  ~TAxisScrollBarEditor() override;
  String ClassName() const override;

  // The axis is the scroll bar's own: the tool is no axis tool.
  TChartAxis* GetAxis() const override;
  void SetAxis(TChartAxis* Value) override;
  void PageControl1Change();

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFormat;
  TCheckBox* CBAllowResize;
  TEdit* EMargin;
  TUpDown* UDMargin;
  // The scroll bar format page, embedded into "Format" when it first shows
  // for a tool; made again there for the next tool once it went.
  TScrollbarEditor* IEditor = nullptr;

protected:
  void DoShow() override;
  // The format page edits the freed scroll bar (or the one shown before):
  // it goes, and "Format" stays empty until it opens for another tool.
  void ToolFreed() override;

private:
  void MakeFormatPage();
  TAxisScrollBarTool* BarTool() const;
  bool CreatingForm = false;
};
