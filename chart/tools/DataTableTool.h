#pragma once
// A table of the series' values beside one axis (TDataTableTool): one row
// per series under a horizontal axis (a column per series beside a vertical
// one) and one cell per label position of that axis, with an optional table
// legend (TTableLegend) naming each row by the series' title and legend
// symbol. With AutoPosition the table sits against its axis and the chart
// widens that axis' label room for it (and the room of the axis on the
// legend's side for the legend).
//
// Only active series without Z values appear; OnFilterSeries may drop more.
//
// Published: Active, AutoPosition (True), Brush, ClipText (True; stored
// only), ColumnPen, Font, Inverted (False), Left, Legend, RowPen (the
// element's pen), Top, OnFilterSeries. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzShape.h"

#include <functional>
#include <memory>

class TChartAxis;
class TChartSeries;
class TCustomChart;
class TDataTableTool;
class TLegendSymbol;
class TZuzFont;
class TZuzPen;

using TDataTableFilterSeries = std::function<void(TDataTableTool* Sender, TChartSeries* Series, bool& Accept)>;

// The table's legend: the series' titles beside the rows, transparent by
// default, optionally on the table's far side.
// Published besides the shape's: FontSeriesColor (False), OtherSide
// (False), Symbol.
class TTableLegend : public TZuzCustomShape {
public:
  explicit TTableLegend(TCustomZuzPanel* AOwner);
  ~TTableLegend() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  void SetParent(TCustomZuzPanel* Value) override;

  bool FontSeriesColor() const { return FFontColor; }
  void SetFontSeriesColor(bool Value);
  bool OtherSide() const { return FOtherSide; }
  void SetOtherSide(bool Value);
  TLegendSymbol* Symbol() const { return FSymbol.get(); }
  void SetSymbol(TLegendSymbol* Value);

private:
  bool FFontColor = false;
  bool FOtherSide = false;
  std::unique_ptr<TLegendSymbol> FSymbol;
};

class TDataTableTool : public TZuzCustomTool {
public:
  explicit TDataTableTool(TComponent* AOwner);
  ~TDataTableTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;

  // The series at Index is shown: active, without Z values, and accepted
  // by OnFilterSeries.
  bool ValidSeries(int32_t Index);
  int32_t VisibleSeriesCount();
  // The axis whose labels the table follows: the index axis of the first
  // valid series; nullptr without one.
  TChartAxis* GuessAxis();
  // The smallest first and largest last visible index over all series.
  void CalcFirstLastAllSeries(int32_t& First, int32_t& Last);
  // The value text of one cell.
  String ItemText(TChartSeries* Series, int32_t ValueIndex);
  // The cell size across Axis: the row height (horizontal axis) or the
  // column width (vertical axis).
  int32_t CalcTableSize(TChartAxis* Axis);
  // The legend's length along the axis; SymbolWidth gets the symbol's.
  int32_t LegendWidth(int32_t& SymbolWidth);
  // The room the table needs across its axis.
  int32_t TableSize();
  // The chart's axis-label room callback while the tool is attached.
  int32_t CalcPosLabels(TChartAxis* Axis, int32_t Value);
  // Raises EInvalidCast for a parent that is not a TCustomChart.
  TCustomChart* Chart() const;

  bool AutoPosition() const { return FAutoPos; }
  void SetAutoPosition(bool Value) { SetBooleanProperty(FAutoPos, Value); }
  bool ClipText() const { return FClipText; }
  void SetClipText(bool Value) { SetBooleanProperty(FClipText, Value); }
  TZuzPen* ColumnPen() const { return FColumnPen.get(); }
  void SetColumnPen(TZuzPen* Value);
  TZuzFont* Font() const { return FFont.get(); }
  void SetFont(TZuzFont* Value);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value) { SetBooleanProperty(FInverted, Value); }
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value) { SetIntegerProperty(FLeft, Value); }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value) { SetIntegerProperty(FTop, Value); }
  TTableLegend* Legend() const { return FLegend.get(); }
  // Copies Value's settings: the legend stays the tool's own.
  void SetLegend(TTableLegend* Value);
  TZuzPen* RowPen() const { return Pen(); }
  void SetRowPen(TZuzPen* Value) { SetPen(Value); }

  TDataTableFilterSeries OnFilterSeries;

private:
  struct TTableLayout;
  void Draw();
  int32_t ColRowPos(const TTableLayout& L, int32_t Slot);
  int32_t SeriesToPos(const TTableLayout& L, int32_t Index) const;
  void ColDivider(const TTableLayout& L, int32_t P);
  void DoText(const TTableLayout& L, int32_t P, int32_t ValueIndex, int32_t SeriesIndex);
  void DrawLegend(const TTableLayout& L, int32_t L0);
  void DrawLegendItem(const TTableLayout& L, int32_t L0, int32_t W, int32_t SymbolWidth, int32_t Index);
  bool LabelValueOf(TChartAxis* A, int32_t ValueIndex, double& Value);

  bool FAutoPos = true;
  bool FClipText = true;
  std::unique_ptr<TZuzPen> FColumnPen;
  std::unique_ptr<TZuzFont> FFont;
  bool FInverted = false;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  std::unique_ptr<TTableLegend> FLegend;
  TCustomAxisPanel* IAttached = nullptr;
};
