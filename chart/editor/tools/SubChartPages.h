#pragma once
// The sub-chart tool's page (TSubChartEditor: the list of small charts,
// added, deleted, cloned, renamed and reordered, with the selected one's
// position, flags and an embedded chart editor) and the scroll pager
// tool's page (TScrollPagerEditor: division ratio, highlight, drag limit
// and alignment, with the sub-chart and colour band pages of its own
// tools and the pointer pages of its two markers). Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

#include <memory>

class TButton;
class TButtonColor;
class TChart;
class TChartEditorPanel;
class TItemsLeaveWatch;
class TCheckBox;
class TColorBandToolEditor;
class TEdit;
class TListBox;
class TPageControl;
class TScrollPagerTool;
class TSpeedButton;
class TSplitter;
class TSubChart;
class TSubChartTool;
class TTabSheet;
class TUpDown;
class TWaitWatch;

class TSubChartEditor : public TForm {
public:
  explicit TSubChartEditor(TComponent* AOwner);
  ~TSubChartEditor() override;
  String ClassName() const override;

  void EnableButtons();
  // The item at the list's selection, nullptr without one.
  TSubChart* CurrentChart() const;
  // Its inner chart's name, or "Chart" and its place from 1 when unnamed.
  String CurrentChartName() const;
  void SwapChart(int32_t A, int32_t B);
  // Replaces the chart editor by one on the selected small chart and
  // loads the position controls.
  void LBChartsClick();
  void BAddClick();
  void BDeleteClick();
  void BCloneClick();
  void BRenameClick();
  void PageControl1Change();

  TSubChartTool* Tool = nullptr;
  TChartEditorPanel* ChartEditor = nullptr;
  TPanel* PanelLeft;
  TListBox* LBCharts;
  TSpeedButton* BAdd;
  TSpeedButton* BDelete;
  TSpeedButton* BClone;
  TSpeedButton* BRename;
  TSpeedButton* BUp;
  TSpeedButton* BDown;
  TPageControl* PageControl1;
  TTabSheet* TabPosition;
  TTabSheet* TabChart;
  TLabel* LLeft;
  TEdit* Edit1;
  TUpDown* UDLeft;
  TLabel* LTop;
  TEdit* Edit2;
  TUpDown* UDTop;
  TLabel* LWidth;
  TEdit* Edit3;
  TUpDown* UDWidth;
  TLabel* LHeight;
  TEdit* Edit4;
  TUpDown* UDHeight;
  TCheckBox* CBTransp;
  TCheckBox* CBAllowDrag;
  TCheckBox* CBAllowResize;
  TCheckBox* CBVisible;

protected:
  void DoShow() override;
  // A freed tool is forgotten with its small charts: the list empties and
  // the chart editor goes.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TChart* CurrentInner() const;
  // The list refilled with the display name of every small chart.
  void FillList();
  // After the user was asked about the small chart of InnerChart, which
  // Inner watches: its item while the tool and that chart are there, else
  // nullptr; a list the program made stale meanwhile is refilled and
  // selects that item.
  TSubChart* ItemAfterWait(const TWaitWatch& Inner, const TChart* InnerChart);
  // Appends Name to the list, selects it and runs the selection handler.
  void ListNew(const String& Name);
  // A small chart about to go (nullptr: every one, with the tool): its
  // entry goes at once, so that the selection stays on the small chart
  // shown, or on the same place when that one goes.
  void SmallChartLeaving(TSubChart* Item);
  // After small charts went: the list names those there are (unnamed
  // ones by their new places) and the page shows the one selected.
  void RefillKeepingTheShownChart();
  bool CreatingForm = false;
  std::unique_ptr<TItemsLeaveWatch> FChartsWatch;
};

class TScrollPagerEditor : public TSeriesToolEditor {
public:
  explicit TScrollPagerEditor(TComponent* AOwner);
  ~TScrollPagerEditor() override;
  String ClassName() const override;

  void PageControl1Change();
  void PagePointersChange();

  TScrollPagerTool* Tool = nullptr;
  TSubChartEditor* SubChart = nullptr;
  TColorBandToolEditor* ColorBand = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabSubChart;
  TTabSheet* TabColorBand;
  TTabSheet* TabPointers;
  TPageControl* PagePointers;
  TTabSheet* TabStart;
  TTabSheet* TabEnd;
  TEdit* Edit1;
  TUpDown* udDivision;
  TButtonColor* BHighlight;
  TCheckBox* CBNoLimitDrag;
  TComboFlat* CBAlign;

protected:
  void DoShow() override;
  // A freed pager is forgotten, and the pages embedded for its parts go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the pages embedded for the pager's parts.
  void DropPartPages();
  bool CreatingForm = false;
};
