#pragma once
// A point and figure chart from the highs and lows of price bars: columns
// of rising symbols (UpSymbol) and of falling ones (DownSymbol), one
// symbol per BoxSize of price, a new column starting only when the price
// reverses by ReversalAmount boxes. Time leaves the horizontal axis: X is
// the column number, so date gaps do not show.
//
// Symbols are counted from the current extreme, not snapped to multiples
// of the box. A box size tiny against the price range would ask for more
// symbols than the plot has pixels: a column draws at most one symbol per
// pixel row of its span (and never more than MaxSymbolsPerColumn).
//
// Published besides the series' (default): BoxSize (1), DownSymbol,
// ReversalAmount (3), UpSymbol. Main thread only.
#include "chart/series/special/OHLCSeries.h"

#include <memory>
#include <vector>

class TPointFigureSeries : public TOHLCSeries {
public:
  explicit TPointFigureSeries(TComponent* AOwner);
  ~TPointFigureSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  // Runs the columns over all points (drawing when Draw); the number of
  // columns, 0 without points.
  int32_t CalcMaxColumns(bool Draw);
  // Symbols from FromValue up to ToValue in steps of BoxSize (at least
  // one) at horizontal pixel X.
  void DrawColumn(TSeriesPointer* APointer, double FromValue, double ToValue, int32_t X);
  void DrawAllValues() override;
  // Every point counts whatever its X: the columns are built from all of
  // them.
  void CalcFirstLastVisibleIndex() override;
  double MinXValue() const override { return 0; }
  double MaxXValue() const override;
  // The column source point Index fell into after the last run; -1 before
  // any run.
  int32_t GetInversionColumn(int32_t Index) const;

  int32_t CountLegendItems() const override { return 2; }
  TColor LegendItemColor(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;

  double BoxSize() const { return FBoxSize; }
  // Values of 0 or below are ignored.
  void SetBoxSize(double Value);
  double ReversalAmount() const { return FReversal; }
  void SetReversalAmount(double Value) { SetDoubleProperty(FReversal, Value); }
  TSeriesPointer* DownSymbol() const { return FDown.get(); }
  void SetDownSymbol(TSeriesPointer* Value);
  TSeriesPointer* UpSymbol() const { return FUp.get(); }
  void SetUpSymbol(TSeriesPointer* Value);

  // The most symbols one column draws, however small the box.
  static constexpr int32_t MaxSymbolsPerColumn = 100000;

private:
  double FBoxSize = 1;
  std::unique_ptr<TSeriesPointer> FDown;
  std::vector<int32_t> FInversions;
  bool FInversionsRun = false;
  double FReversal = 3;
  std::unique_ptr<TSeriesPointer> FUp;
};
