#pragma once
// Series of two values per point, a high (the Y list) and a low ("Low").
// TBaseHighLowSeries holds the lists and the range over both;
// THighLowSeries fills the band between the high and the low line: with
// HighBrush (the series brush) where the high value is above the low one,
// with LowBrush where it is not, the high and low lines in their own pens
// and a vertical join at each point in the series pen. A null point cuts
// the band and both lines on either side, and leaves out its own join.
//
// Published besides the series' (default): HighValues, LowValues; the
// high-low series also HighBrush (bsClear), HighPen, LowBrush (bsClear),
// LowPen, Transparency (0). Main thread only.
#include "chart/core/ChartSeries.h"

#include <memory>

class TBaseHighLowSeries : public TChartSeries {
public:
  explicit TBaseHighLowSeries(TComponent* AOwner);
  String ClassName() const override;
  // Stages the low value and adds the point; answers its index.
  int32_t AddHighLow(double AX, double AHigh, double ALow, const String& ALabel = String(), TColor AColor = clDefault);
  TChartValueList* HighValues() const { return YValues(); }
  void SetHighValues(TChartValueList* Value) { SetYValues(Value); }
  TChartValueList* LowValues() const { return FLow; }
  void SetLowValues(TChartValueList* Value);
  double MaxYValue() const override;
  double MinYValue() const override;
  // Any high-low series may feed another.
  bool IsValidSourceOf(const TChartSeries* Value) const override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

private:
  TChartValueList* FLow;
};

class THighLowSeries : public TBaseHighLowSeries {
public:
  explicit THighLowSeries(TComponent* AOwner);
  ~THighLowSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // The pens and LowBrush of a high-low source, then the series'
  // formatting (which carries HighBrush).
  void AssignFormatting(TChartSeries* Source) override;
  // "Normal", "Filled", "No Lines", "No High", "No Low".
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void DrawValue(int32_t ValueIndex) override;
  // Inside the band segment that ends at a point: that point.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;

  TZuzBrush* HighBrush() const { return Brush(); }
  void SetHighBrush(TZuzBrush* Value) { SetBrush(Value); }
  TZuzPen* HighPen() const { return FHighPen.get(); }
  void SetHighPen(TZuzPen* Value);
  TZuzBrush* LowBrush() const { return FLowBrush.get(); }
  void SetLowBrush(TZuzBrush* Value);
  TZuzPen* LowPen() const { return FLowPen.get(); }
  void SetLowPen(TZuzPen* Value);

private:
  // A vertical line at X from Y0 to Y1 (at the middle depth in 3D).
  void Line(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);
  void FillBand(TZuzBrush* Brush, TColor Color, const TPoint (&Corners)[4]);
  // The pixel of point I's low value.
  int32_t LowPos(int32_t I) const;

  std::unique_ptr<TZuzPen> FHighPen;
  std::unique_ptr<TZuzPen> FLowPen;
  std::unique_ptr<TZuzBrush> FLowBrush;
  int32_t OldX = 0, OldY0 = 0, OldY1 = 0;
};
