#pragma once
// Box-and-whisker plots of one sample set per series: a box from the
// first to the third quartile with a line at the median, whiskers out to
// the adjacent points (the outermost samples within the inner fences),
// and markers for mild outliers (between an inner and an outer fence, the
// outer fence included) and extreme ones (beyond the outer fences).
// TBoxSeries stands upright at X = Position; THorizBoxSeries lies on its
// side at Y = Position.
//
// Statistics (RecalcStats, before each drawing unless UseCustomValues):
// the samples are taken in their stored order as if ascending (the series
// does not sort them). Quartiles by the (n + 1)p rule with linear
// interpolation; fences at L and 2L interquartile ranges beyond the
// quartiles, L = WhiskerLength. With UseCustomValues the stored statistics
// are drawn as they stand and are written to chart files.
//
// Published besides the point series' (default): ExtrOut (psStar),
// MildOut (psCircle), MedianPen (dotted), WhiskerPen, Position (0),
// WhiskerLength (1.5), SampleValues, UseCustomValues (False), and with
// UseCustomValues the nine statistics. Main thread only.
#include "chart/series/PointSeries.h"

#include <memory>

class TCustomBoxSeries : public TPointSeries {
public:
  explicit TCustomBoxSeries(TComponent* AOwner);
  ~TCustomBoxSeries() override;
  String ClassName() const override;
  // Position, UseCustomValues and the statistics of a box source, then
  // the point series'.
  void Assign(TPersistent* Source) override;
  // The outlier markers, pens and WhiskerLength of a box source, then the
  // custom series' formatting.
  void AssignFormatting(TChartSeries* Source) override;
  String GetEditorClass() const override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DoBeforeDrawValues() override;
  void DrawAllValues() override;
  // The outlier marker of one sample; samples within the inner fences
  // draw nothing (the box stands for them).
  void DrawValue(int32_t ValueIndex) override;
  // Each sample's mark centred on the position line: across it for the
  // upright box, along it for the lying one.
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  // An outlier's index, else 0 inside the box (when shown), else -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TPointSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  // The statistics from the samples (nothing changes without samples).
  void RecalcStats();
  // The box rectangle and the pointer's centre and half sizes, in pixels.
  struct TBoxGeometry {
    TRect R;
    int32_t CenterX = 0, CenterY = 0, HalfWidth = 0, HalfHeight = 0;
  };
  TBoxGeometry CalcValues() const;

  TChartValueList* SampleValues() const { return MandatoryValueList; }
  void SetSampleValues(TChartValueList* Value);
  TSeriesPointer* Box() const;
  TSeriesPointer* ExtrOut() const { return FExtrOut.get(); }
  void SetExtrOut(TSeriesPointer* Value);
  TSeriesPointer* MildOut() const { return FMildOut.get(); }
  void SetMildOut(TSeriesPointer* Value);
  TZuzPen* MedianPen() const { return FMedianPen.get(); }
  void SetMedianPen(TZuzPen* Value);
  TZuzPen* WhiskerPen() const { return FWhiskerPen.get(); }
  void SetWhiskerPen(TZuzPen* Value);
  double Position() const { return FPosition; }
  void SetPosition(double Value) { SetDoubleProperty(FPosition, Value); }
  double WhiskerLength() const { return FWhiskerLength; }
  void SetWhiskerLength(double Value) { SetDoubleProperty(FWhiskerLength, Value); }
  bool UseCustomValues() const { return FUseCustomValues; }
  void SetUseCustomValues(bool Value) { SetBooleanProperty(FUseCustomValues, Value); }
  bool SaveCustomValues() const { return FUseCustomValues; }

  double Median() const { return FMedian; }
  void SetMedian(double Value) { SetDoubleProperty(FMedian, Value); }
  double Quartile1() const { return FQuartile1; }
  void SetQuartile1(double Value) { SetDoubleProperty(FQuartile1, Value); }
  double Quartile3() const { return FQuartile3; }
  void SetQuartile3(double Value) { SetDoubleProperty(FQuartile3, Value); }
  double InnerFence1() const { return FInnerFence1; }
  void SetInnerFence1(double Value) { SetDoubleProperty(FInnerFence1, Value); }
  double InnerFence3() const { return FInnerFence3; }
  void SetInnerFence3(double Value) { SetDoubleProperty(FInnerFence3, Value); }
  double OuterFence1() const { return FOuterFence1; }
  void SetOuterFence1(double Value) { SetDoubleProperty(FOuterFence1, Value); }
  double OuterFence3() const { return FOuterFence3; }
  void SetOuterFence3(double Value) { SetDoubleProperty(FOuterFence3, Value); }
  double AdjacentPoint1() const { return FAdjacentPoint1; }
  void SetAdjacentPoint1(double Value) { SetDoubleProperty(FAdjacentPoint1, Value); }
  double AdjacentPoint3() const { return FAdjacentPoint3; }
  void SetAdjacentPoint3(double Value) { SetDoubleProperty(FAdjacentPoint3, Value); }

  bool Vertical() const { return IVertical; }

protected:
  // The outlier marker of a sample, or null inside the inner fences.
  TSeriesPointer* OutlierPointer(double Value) const;
  // The sample's marker centre in pixels.
  TPoint OutlierPos(double Value) const;
  // The pixel of a value on the value axis, and of Position on the
  // category axis.
  int32_t ValuePixel(double Value) const;
  int32_t PositionPixel() const;
  // Extents over the samples (M), widened with UseCustomValues by the
  // stored adjacent points and outer fences.
  double StatsMax(double M) const;
  double StatsMin(double M) const;

  bool IVertical = true;

private:
  void DrawWhisker(TCanvas3D* C, int32_t Mid, int32_t S, int32_t Edge, double Value, int32_t Z);
  void Line(TCanvas3D* C, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, int32_t Z);

  std::unique_ptr<TSeriesPointer> FExtrOut;
  std::unique_ptr<TZuzPen> FMedianPen;
  std::unique_ptr<TSeriesPointer> FMildOut;
  double FPosition = 0;
  double FWhiskerLength = 1.5;
  std::unique_ptr<TZuzPen> FWhiskerPen;
  bool FUseCustomValues = false;
  double FMedian = 0, FQuartile1 = 0, FQuartile3 = 0;
  double FInnerFence1 = 0, FInnerFence3 = 0, FOuterFence1 = 0, FOuterFence3 = 0;
  double FAdjacentPoint1 = 0, FAdjacentPoint3 = 0;
};

// An upright box at X = Position over the samples on the vertical axis.
class TBoxSeries : public TCustomBoxSeries {
public:
  explicit TBoxSeries(TComponent* AOwner);
  String ClassName() const override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  double MaxXValue() const override { return Position(); }
  double MinXValue() const override { return Position(); }
  double MaxYValue() const override;
  double MinYValue() const override;
};

// A lying box at Y = Position over the samples on the horizontal axis.
class THorizBoxSeries : public TCustomBoxSeries {
public:
  explicit THorizBoxSeries(TComponent* AOwner);
  String ClassName() const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  double MaxXValue() const override;
  double MinXValue() const override;
  double MaxYValue() const override { return Position(); }
  double MinYValue() const override { return Position(); }
};

// Both box plot kinds in the gallery ("BoxPlot" and "Horizontal BoxPlot"
// on Stats); registering again adds nothing.
void RegisterBoxPlotSeries();
void UnRegisterBoxPlotSeries();
