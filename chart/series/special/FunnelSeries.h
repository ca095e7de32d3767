#pragma once
// A sales funnel: segments left to right in descending order of their
// quota inside one outline that narrows from the largest to the smallest
// quota; each segment is filled from the bottom to the level of its
// opportunity against its quota, in the colour for above quota, within the
// difference limit below it, or further below. The vertical axis is hidden
// while the series shows.
//
// Value lists: X (refilled 0, 1, 2 ... after sorting), QuoteValues (the
// mandatory list, descending), OpportunityValues.
// Published besides the series' (default): AboveColor ($8000), AutoUpdate
// (True), BelowColor (255), Brush, DifferenceLimit (30, always stored),
// LinesPen, OpportunityValues, Pen, PercentFormat ("0.00 %"),
// QuotesSorted (False), QuoteValues, WithinColor ($FFFF). Main thread
// only.
#include "chart/core/ChartSeries.h"

#include <memory>
#include <vector>

class TZuzPen;

class TFunnelSeries : public TChartSeries {
public:
  explicit TFunnelSeries(TComponent* AOwner);
  ~TFunnelSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void SetActive(bool Value) override;
  // Joining a chart remembers its vertical axis' visibility; leaving it
  // gives that back.
  void Added() override;
  void Removed() override;
  void DoBeforeDrawChart() override;
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  int32_t CountLegendItems() const override { return 3; }
  TColor LegendItemColor(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  double MaxXValue() const override { return Count() - 0.5; }
  double MinXValue() const override { return -0.5; }
  double MinYValue() const override { return 0; }
  // The base's answer, else the first visible segment whose filled part
  // holds the pixel; -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

  // The opportunity staged, the quote added; then, unless QuotesSorted,
  // the segments sorted by quote. The new segment's index before sorting.
  int32_t AddSegment(double AQuote, double AOpportunity, const String& ALabel = String(), TColor AColor = clDefault);
  // Sorts when not sorted, then the slope from the largest and smallest
  // quote.
  void Recalc();
  // Fills the segment's filled polygon; answers its colour.
  TColor DefineFunnelRegion(int32_t ValueIndex);
  const std::vector<TPoint>& PolyPoints() const { return IPolyPoints; }
  double Slope() const { return ISlope; }
  // The mark of a segment: opportunity against quote in PercentFormat;
  // empty for a quote of 0.
  String FunnelMarkText(int32_t ValueIndex) const;

  TChartValueList* GetQuoteValues() const { return MandatoryValueList; }
  void SetQuoteValues(TChartValueList* Value);
  TChartValueList* OpportunityValues() const { return FOpportunityValues; }
  void SetOpportunityValues(TChartValueList* Value);
  TColor AboveColor() const { return FAboveColor; }
  void SetAboveColor(TColor Value) { SetColorProperty(FAboveColor, Value); }
  TColor WithinColor() const { return FWithinColor; }
  void SetWithinColor(TColor Value) { SetColorProperty(FWithinColor, Value); }
  TColor BelowColor() const { return FBelowColor; }
  void SetBelowColor(TColor Value) { SetColorProperty(FBelowColor, Value); }
  bool AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(bool Value);
  double DifferenceLimit() const { return FDifferenceLimit; }
  void SetDifferenceLimit(double Value);
  TZuzPen* LinesPen() const { return FLinesPen.get(); }
  void SetLinesPen(TZuzPen* Value);
  bool QuotesSorted() const { return FQuotesSorted; }
  void SetQuotesSorted(bool Value);
  bool IsFunnelPercentFormatStored() const;

private:
  void SortByQuotes();
  void RestoreAxis();

  TColor FAboveColor = 0x8000;
  bool FAutoUpdate = true;
  TColor FBelowColor = 255;
  double FDifferenceLimit = 30;
  std::unique_ptr<TZuzPen> FLinesPen;
  TChartValueList* FOpportunityValues = nullptr;
  bool FQuotesSorted = false;
  TColor FWithinColor = 0xFFFF;

  bool IOldAxisVisible = true;
  std::vector<TPoint> IPolyPoints;
  bool ISorted = false;
  double IMin = 0, IMax = 0, ISlope = 0, IDiff = 0;
};

// The funnel in the gallery ("Stats"); registering again adds nothing.
void RegisterFunnelSeries();
void UnRegisterFunnelSeries();
