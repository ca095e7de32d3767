#pragma once
// A Kagi chart from closing prices: a line that runs vertically while the
// price keeps its direction, steps one column right with a short
// horizontal line when the price reverses by more than the reversal
// amount (absolute, or a fraction of the price at the turn), and switches
// between the thick UpSwing and the thin DownSwing pen where a new column
// passes the level at which the previous column began, with optional buy
// and sell markers at those levels. Source X values are ignored: column k
// stands at X = k.
//
// Published besides the series' (default): AbsoluteReversal (False),
// Brush, BuySymbol, DownSwing, Pen, ReversalAmount (always stored; 0.03
// when made), SellSymbol, UpSwing. Main thread only.
#include "chart/core/ChartSeries.h"

#include <memory>

class TSeriesPointer;
class TZuzPen;

class TKagiSeries : public TChartSeries {
public:
  explicit TKagiSeries(TComponent* AOwner);
  ~TKagiSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // AbsoluteReversal and ReversalAmount of a Kagi source, then the series'.
  void Assign(TPersistent* Source) override;
  // Both markers and both pens of a Kagi source, then the series'
  // formatting.
  void AssignFormatting(TChartSeries* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  TChartValueList* GetCloseValues() const { return YValues(); }
  // The first close, 0 without points.
  double BasePrice() const;
  // A moves against the direction from C to B by more than the amount
  // measured at B.
  bool Reversal(double A, double B, double C) const;
  // Builds the columns (drawing them when Draw); their number.
  int32_t CalcSegments(bool Draw);

  void DrawAllValues() override;
  // Every point counts whatever its X: the columns are built from all of
  // them.
  void CalcFirstLastVisibleIndex() override;
  // Columns start at 0 whatever the source's X values (which the chart
  // ignores); they run to the last column.
  double MinXValue() const override { return 0; }
  double MaxXValue() const override;
  int32_t CountLegendItems() const override { return 2; }
  TColor LegendItemColor(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  int32_t NumSampleValues() const override { return 10; }
  void PrepareForGallery() override;

  bool AbsoluteReversal() const { return FAbsReversal; }
  void SetAbsoluteReversal(bool Value) { SetBooleanProperty(FAbsReversal, Value); }
  double ReversalAmount() const { return FReversalAmount; }
  void SetReversalAmount(double Value) { SetDoubleProperty(FReversalAmount, Value); }
  TZuzPen* UpSwing() const { return FUpSwing.get(); }
  void SetUpSwing(TZuzPen* Value);
  TZuzPen* DownSwing() const { return FDownSwing.get(); }
  void SetDownSwing(TZuzPen* Value);
  TSeriesPointer* BuySymbol() const { return FBuySymbol.get(); }
  void SetBuySymbol(TSeriesPointer* Value);
  TSeriesPointer* SellSymbol() const { return FSellSymbol.get(); }
  void SetSellSymbol(TSeriesPointer* Value);

private:
  void DrawVertLine(double X, double Y0, double Y1);
  void DrawHorizLine(double Y, double X0, double X1);

  bool FAbsReversal = false;
  std::unique_ptr<TSeriesPointer> FBuySymbol;
  std::unique_ptr<TZuzPen> FDownSwing;
  double FReversalAmount = 0.03;
  std::unique_ptr<TSeriesPointer> FSellSymbol;
  std::unique_ptr<TZuzPen> FUpSwing;
};

// The Kagi series in the gallery ("Kagi" on Financial); registering again
// adds nothing.
void RegisterKagiSeries();
void UnRegisterKagiSeries();
