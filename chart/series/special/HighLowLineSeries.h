#pragma once
// Each point as a vertical line from its high to its low value in the
// series pen (in the point's colour), with HighPointer and LowPointer
// markers at the ends. The pen's colour is the series colour: changing
// one changes the other.
//
// Published besides the high-low base's: HighPointer, LowPointer. Main
// thread only.
#include "chart/series/special/HighLowSeries.h"

class TSeriesPointer;

class THighLowLineSeries : public TBaseHighLowSeries {
public:
  explicit THighLowLineSeries(TComponent* AOwner);
  ~THighLowLineSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  // Both markers of a high-low line source, then the series' formatting.
  void AssignFormatting(TChartSeries* Source) override;
  void DrawValue(int32_t ValueIndex) override;
  void SetSeriesColor(TColor AColor) override;
  // The pen's change event: the pen's colour becomes the series colour.
  void ChangePen(TObject* Sender);
  // A marker (not psNothing) or the line of a point that is not null.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  // Both markers 2 pixels in size.
  void PrepareForGallery() override;

  TSeriesPointer* HighPointer() const { return FHighPointer.get(); }
  void SetHighPointer(TSeriesPointer* Value);
  TSeriesPointer* LowPointer() const { return FLowPointer.get(); }
  void SetLowPointer(TSeriesPointer* Value);

private:
  std::unique_ptr<TSeriesPointer> FHighPointer;
  std::unique_ptr<TSeriesPointer> FLowPointer;
};

// The high-low line series in the gallery ("HighLow Line" on Stats);
// registering again adds nothing.
void RegisterHighLowLineSeries();
void UnRegisterHighLowLineSeries();
