#pragma once
// The series statistics tool's page (TSeriesStatsEditor: up to six
// statistic series fed by the tool's series, each shown, hidden, edited or
// removed, and the tool's report) and the Fibonacci tool's page
// (TFibonacciEditor: style, trend line, levels and labels). Both show the
// series selector of the series tool page and write every change at once.
// Main thread only.
#include "chart/editor/tools/ToolEditorBases.h"

#include <array>
#include <memory>

class TButton;
class TChartSeries;
class TCheckBox;
class TCollectionItem;
class TEdit;
class TFibonacciItem;
class TFibonacciTool;
class TGroupBox;
class TItemsLeaveWatch;
class TMemo;
class TPageControl;
class TSeriesStatsTool;
class TTabSheet;
class TUpDown;
class TZuzFunction;

class TSeriesStatsEditor : public TSeriesToolEditor {
public:
  static constexpr int RowCount = 6;

  explicit TSeriesStatsEditor(TComponent* AOwner);
  ~TSeriesStatsEditor() override;
  String ClassName() const override;

  void EnableControls();
  void EnableCheck(int Row);
  void EnableRemoveAll();
  // Shows or hides the row's statistic series, making it on the first tick.
  void CheckFunction(int Row);
  void RefreshInfo();
  // The function class of each row: average, trend, low, high, median,
  // curve fitting.
  static const TClassInfo* RowFunctionClass(int Row);
  // The statistic function found or made for the row (kept in the Tag of
  // the row's check box), nullptr for none.
  TZuzFunction* RowFunction(int Row) const;

  TPageControl* PageControl1;
  TTabSheet* TabStats;
  TTabSheet* TabInfo;
  // The rows' check boxes and "Edit..." buttons; each button's Tag holds
  // its row's check box.
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;
  TCheckBox* CheckBox3;
  TCheckBox* CheckBox4;
  TCheckBox* CheckBox5;
  TCheckBox* CheckBox6;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TButton* Button5;
  TButton* Button6;
  // The same controls by row.
  std::array<TCheckBox*, RowCount> CheckBoxes{};
  std::array<TButton*, RowCount> Buttons{};
  TButton* BRemoveAll;
  TMemo* Memo1;

protected:
  void DoShow() override;
  void ToolFreed() override;
  // A statistic series freed elsewhere (with its function) leaves its row;
  // the tool's series freed leaves the page as for a tool without one.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TSeriesStatsTool* StatsTool() const;
  // The tool's series; nullptr while it is being freed.
  TChartSeries* ToolSeries() const;
  // The check box's own part of the row logic: the row's statistic series
  // shown or hidden, or made on the first tick.
  void ShowOrMakeStatistic(TSeriesStatsTool* T, int Row);
  const TComponent* SeriesGoing = nullptr;
  // The row's check box Tag := F, watched so that its freeing is heard.
  void SetRowFunction(int Row, TZuzFunction* F);
  bool CreatingForm = false;
};

class TFibonacciEditor : public TSeriesToolEditor {
public:
  explicit TFibonacciEditor(TComponent* AOwner);
  ~TFibonacciEditor() override;
  String ClassName() const override;

  // Enables the level group when there are levels and selects the level
  // at Index, or the last one when Index is past it.
  void SetLevel(int32_t Index);

  TFibonacciTool* Fibonacci = nullptr;
  TComboFlat* CBStyle;
  TPageControl* PageControl1;
  TTabSheet* TabTrend;
  TTabSheet* TabLevels;
  TTabSheet* TabLabels;
  TButtonPen* BTrendPen;
  TEdit* EXStart;
  TEdit* EYStart;
  TEdit* EXEnd;
  TEdit* EYEnd;
  TButton* Button1;
  TButton* BRemoveLevel;
  TButton* Button3;
  TGroupBox* GBLevels;
  TEdit* ELevel;
  TUpDown* UDLevel;
  TEdit* ELevelValue;
  TButtonPen* BLevelPen;
  TCheckBox* CBLabels;
  TButton* Button2;
  TEdit* EAngle;
  TUpDown* UDAngle;

protected:
  void DoShow() override;
  // A freed tool is forgotten with the links of its pen buttons.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void SelectLevel();
  // The level group and "Remove" on or off; off, nothing shows a level.
  void EnableLevelGroup(bool On);
  // The tool's levels as they stand once the level leaving, if any, is
  // gone: their count, and the level at a position among them.
  int32_t LevelCount() const;
  TFibonacciItem* LevelAt(int32_t Index) const;
  bool CreatingForm = false;
  // Hears the tool's levels leave, whoever takes them away.
  std::unique_ptr<TItemsLeaveWatch> FLevelsWatch;
  // The level about to leave while the page follows its going.
  const TCollectionItem* FLeavingLevel = nullptr;
};
