#pragma once
// Smoothing of contour lines by a B-spline through (Interpolate) or near
// their points, Factor spline fragments per input point.
//
// Published (default): Active (False), Interpolate (False). Main thread
// only.
#include "platform/Component.h"
#include "platform/GraphicsTypes.h"

#include <vector>

class TChartSeries;

class TSmoothPoints : public TPersistent {
public:
  explicit TSmoothPoints(TChartSeries* Parent = nullptr);
  String ClassName() const override;
  // From other smoothing options only Active is copied; other sources
  // raise EConvertError.
  void Assign(TPersistent* Source) override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool Interpolate() const { return FInterpolate; }
  void SetInterpolate(bool Value);

  // The smoothed line of P[0 .. High]; High below 1 (or P too short) gives
  // the points unchanged. A Factor below 1 counts as 1.
  void Calculate(const std::vector<TPoint>& P, int32_t High, std::vector<TPoint>& Result) const;
  void CalculateFloat(const std::vector<TPointFloat>& P, int32_t High, std::vector<TPointFloat>& Result) const;

  int32_t Factor = 4;
  TChartSeries* ISeries = nullptr;

private:
  bool FActive = false;
  bool FInterpolate = false;
};
