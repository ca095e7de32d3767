#pragma once
// Vertical bars on bases of their own: each point carries an Offset value
// besides X and Y, and its bar runs from the offset to its Y value (down
// from it when the offset is above). Side by side or overlapping
// (mbNone, mbSide) the value axis takes in the offsets; a negative offset
// lowers the minimum only to Y + offset. Stacked modes keep the bar
// series' own range.
//
// A point added with AddXY alone takes the last AddBar offset (0 for a new
// series).
//
// Published besides the bar series': OffsetValues. Main thread only.
#include "chart/series/BarSeries.h"

class TBar3DSeries : public TBarSeries {
public:
  explicit TBar3DSeries(TComponent* AOwner);
  String ClassName() const override;

  // Adds the point with its offset; answers its index.
  int32_t AddBar(double AX, double AY, double AOffset, const String& ALabel = String(), TColor AColor = clDefault);
  using TCustomBarSeries::AddBar;

  TChartValueList* OffsetValues() const { return FOffsetValues; }
  void SetOffsetValues(TChartValueList* Value);

  double MaxYValue() const override;
  double MinYValue() const override;
  // The point's mark value plus its offset: what stacked series above add.
  double GetOriginValue(int32_t ValueIndex) const override;
  bool SubGalleryStack() const override { return false; }
  // The point's offset, whatever the layout mode.
  double PointOrigin(int32_t ValueIndex, bool SumAll) const override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

private:
  TChartValueList* FOffsetValues;
};

// The 3D bar series in the gallery ("Bar 3D" on Other); registering again
// adds nothing.
void RegisterBar3DSeries();
void UnRegisterBar3DSeries();
