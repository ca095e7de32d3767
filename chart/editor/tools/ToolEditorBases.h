#pragma once
// The two base pages of tool editors: TSeriesToolEditor, the page of a tool
// that works on one series (a series selector with "(none)"), and
// TAxisToolEditor, the page of a tool that works on one axis (an axis
// selector with "(all)" and a border button for the tool's "Pen"). Both
// take the tool from their Tag when shown and write every choice back at
// once; filling the controls writes nothing. Main thread only.
#include "platform/Forms.h"

class TButtonPen;
class TChartAxis;
class TChartSeries;
class TClassInfo;
class TComboFlat;
class TCustomAxisPanel;
class TLabel;
class TPanel;
class TZuzCustomTool;
class TZuzCustomToolSeries;

class TSeriesToolEditor : public TForm {
public:
  explicit TSeriesToolEditor(TComponent* AOwner);
  ~TSeriesToolEditor() override;
  String ClassName() const override;

  // Clears Combo; adds the chart's series (title, else name; the series as
  // object; enabled when there is one), then "(none)" first, and selects
  // ASeries ("(none)" for nullptr).
  static void FillSeriesCombo(TComboFlat* Combo, TChartSeries* ASeries, TCustomAxisPanel* AChart);
  // The tool chart's series of class SeriesClass (or derived) added to
  // Combo (cleared first when asked) under their title as it is, or their
  // name when the title is blank; the tool's series selected when listed;
  // no "(none)".
  void FillSeries(TComboFlat* Combo, const TClassInfo* SeriesClass, bool ClearFirst);
  TChartSeries* TheSeries() const;

  TPanel* Panel1;
  TLabel* Label1;
  TComboFlat* CBSeries;
  TZuzCustomToolSeries* Tool = nullptr;

protected:
  void DoShow() override;
  // A freed tool is forgotten (the selector then writes nothing), and a
  // freed series leaves every series list of the page.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CBSeriesChange();
  // Run once the edited tool has been freed and forgotten, or when the page
  // is shown again for another tool (or none): a page drops what it still
  // holds of the tool (its typed reference, the sub-pages made for the
  // tool's parts).
  virtual void ToolFreed() {}
  // Run once the tool's series has been freed and has left the series
  // combo (the tool may not have heard it yet): a page enables what needs
  // a series as for none.
  virtual void SeriesFreed() {}
  // Frees every sub-page embedded anywhere in this page and unlinks every
  // colour button of the page: all of them edit parts of the freed tool.
  void DropToolParts();
};

class TAxisToolEditor : public TForm {
public:
  explicit TAxisToolEditor(TComponent* AOwner);
  ~TAxisToolEditor() override;
  String ClassName() const override;

  // 0 when the depth axes are listed, else 2 (their places in the chart's
  // axis list are skipped).
  int32_t DepthAxesOffset() const;
  virtual TChartAxis* GetAxis() const;
  // Through the tool's own axis setter; nullptr ("(all)") keeps the tool
  // where it stands among its chart's tools, as the user left it.
  virtual void SetAxis(TChartAxis* Value);
  // The axis the entry names: nullptr for "(all)", none or no chart.
  TChartAxis* AxisOfEntry(int32_t Index) const;
  // The entry that names Axis of the tool's chart; 0 ("(all)") for none,
  // no chart or an axis not listed.
  int32_t EntryOfAxis(const TChartAxis* Axis) const;

  TButtonPen* BPen;
  TComboFlat* CBAxis;
  TLabel* Label1;
  TPanel* PanelTop;
  TZuzCustomTool* AxisTool = nullptr;
  // False after creation: "Depth Right" and "Depth Top" are not offered
  // (a tool already on a depth axis gets them listed all the same).
  bool IncludeDepthAxes = false;

protected:
  void DoShow() override;
  // A freed tool is forgotten: the selector and the border button are
  // unlinked and disabled, as for a page shown without a tool.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Run once the freed tool is forgotten, or when the page is shown again
  // for another tool (or none): a derived page forgets its own typed
  // reference to it and the pages it built on its parts.
  virtual void ToolFreed() {}
  // Run once the tool's series has been freed and has left the series
  // combo (the tool may not have heard it yet): a page enables what needs
  // a series as for none.
  virtual void SeriesFreed() {}
  void CBAxisChange();

private:
  bool FListDepth = false;
  // The border button was hidden because the tool shown had no pen.
  bool FPenHiddenForTool = false;
};
