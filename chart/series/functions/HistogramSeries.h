#pragma once
// Adjoining bars without gaps: each bar reaches from the base line to its
// value and half-way to its neighbours, neighbouring bars sharing one
// pixel column; one outline (the series pen) runs round the stepped
// profile, divider lines (LinesPen, hidden by default) may separate the
// bars. A null point leaves a gap towards which both neighbours close
// their outline. THorizHistogramSeries is the same turned sideways (the X
// list carries the values).
//
// The base line is YOrigin with UseYOrigin, else the end of the value axis
// (its start when the axis is inverted). Published besides the series'
// (default): LinesPen, UseYOrigin (False), YOrigin (0). Main thread only.
#include "chart/series/FastLineSeries.h"

#include <memory>

class TCanvas3D;
class TZuzHiddenPen;

class THistogramSeries : public TCustomLineSeries {
public:
  explicit THistogramSeries(TComponent* AOwner);
  ~THistogramSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // YOrigin and UseYOrigin of a histogram, then the series'.
  void Assign(TPersistent* Source) override;
  // Pen, lines pen and brush of a histogram, then the series' formatting.
  void AssignFormatting(TChartSeries* Source) override;

  TZuzHiddenPen* LinesPen() const { return FLinesPen.get(); }
  void SetLinesPen(TZuzPen* Value);
  double YOrigin() const { return FOrigin; }
  void SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
  bool UseYOrigin() const { return FUseOrigin; }
  void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }

  // The chart's points per page, or Count when that is 0.
  int32_t VisiblePoints() const;
  // The pixel of the base line on the value axis.
  int32_t OriginPosition() const;
  // The bar of ValueIndex; each call continues from the previous bar's
  // edge, so bars are computed in drawing order.
  virtual void CalcRect(int32_t ValueIndex, TRect& R);

  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  // One point more each side, so bars cut by the axis ends are drawn.
  void CalcFirstLastVisibleIndex() override;
  void DrawValue(int32_t ValueIndex) override;
  // The first visible bar containing the point (edges included), or -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustomLineSeries::Clicked;
  // "Normal", "Hollow", "No Border", "Lines", "Transparency".
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;

protected:
  // The pixel edge where the next bar starts.
  int32_t IPrevious = 0;
  bool IsHorizontalKind() const { return !YMandatory; }
  // Half the pixel distance from Pos to the neighbour the bar measures
  // against, along Position (CalcXPos or CalcYPos).
  int32_t HalfWidth(int32_t ValueIndex, int32_t Pos, int32_t (THistogramSeries::*Position)(int32_t) const) const;
  TCanvas3D* Canvas() const;
  bool Is3D() const;

private:
  void DrawOutline(int32_t ValueIndex, const TRect& R);
  void DrawDivider(int32_t ValueIndex, const TRect& R);
  // The value-axis pixel of the previous displayed point's top, or the
  // base for a null or missing point.
  int32_t PreviousTop(int32_t ValueIndex, int32_t Base) const;
  std::unique_ptr<TZuzHiddenPen> FLinesPen;
  double FOrigin = 0;
  bool FUseOrigin = false;
};

class THorizHistogramSeries : public THistogramSeries {
public:
  explicit THorizHistogramSeries(TComponent* AOwner);
  String ClassName() const override;
  void CalcRect(int32_t ValueIndex, TRect& R) override;
};
