#pragma once
// Down-sampling: copies a large source into the output series with far
// fewer points, by Douglas-Peucker simplification (dsDouglas) or by
// cutting the source into consecutive groups and keeping a few points of
// each:
//   dsMax, dsMin, dsAverage  one point at the group's X midpoint with the
//                            largest, smallest or mean Y
//   dsMinMax                 (first X, smallest Y), (last X, largest Y)
//   dsMinMaxFirstLast        first point, both extremes in X order, last
//   dsMinMaxFirstLastNull    as above without repeating an X, the
//                            source's default-null values marked clNone
// A group spans an X distance below the tolerance, or, with a wanted
// DisplayedPointCount, Round(4 Count / DisplayedPointCount) points. The
// first of equal extremes is kept. The reduction reads the source's X and
// Y lists whatever its orientation; a horizontal source gets its points
// back as (Y, X). The whole source is reduced (the chart here lays itself
// out before any function runs). Main thread only.
#include "chart/core/ZuzFunction.h"
#include "platform/Colors.h"

#include <cstddef>
#include <vector>

enum TDownSampleMethod : uint8_t {
  dsDouglas,
  dsMax,
  dsMin,
  dsMinMax,
  dsAverage,
  dsMinMaxFirstLast,
  dsMinMaxFirstLastNull
};

class TDownSamplingFunction : public TZuzFunction {
public:
  explicit TDownSamplingFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  // The sample source on the left half, the reduced output on the right
  // half, each titled with its point count.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;

  // Source points [First, Last) reduced into X, Y and Colors (each with
  // room for Last - First points; only the points written are touched);
  // returns the number written. Colours are DefaultColor but for marked
  // nulls.
  int32_t Reduce(TDownSampleMethod Method, double Tolerance, int32_t First, int32_t Last, TChartSeries* Source,
                 double* X, double* Y, TColor* Colors, TColor DefaultColor);

  // Stored without recalculating (the next refresh uses it).
  int32_t DisplayedPointCount() const { return FDisplayedPointCount; }
  void SetDisplayedPointCount(int32_t Value) { FDisplayedPointCount = Value; }
  TDownSampleMethod DownSampleMethod() const { return FDownSampleMethod; }
  void SetDownSampleMethod(TDownSampleMethod Value) { ChangeSetting(FDownSampleMethod, Value); }
  double Tolerance() const { return FTolerance; }
  // A negative tolerance becomes 0.
  void SetTolerance(double Value);

  // Points written by the last calculation.
  int32_t ReducedSize = 0;

private:
  int32_t FDisplayedPointCount = 0;
  TDownSampleMethod FDownSampleMethod = dsDouglas;
  double FTolerance = 1.0;
};

double DistSquared2D(double X1, double Y1, double X2, double Y2);

// One Douglas-Peucker split of the stretch J..K of (X[i], Y[i]): marks the
// point farthest from the chord J-K (the first of equal distances) when its
// squared distance is above Tolerance2, then splits both halves the same
// way. Touches no marker outside J..K. Runs on its own stack of
// stretches, so a million points cost no call depth.
void Simplify2D(double Tolerance2, const double* X, const double* Y, std::vector<bool>& Markers, int32_t J, int32_t K);

// Douglas-Peucker over the Count points (X[i], Y[i]): the kept points, in
// order, into OutX and OutY (each at least Count long); returns their
// number. A point is kept when it lies farther than Tolerance from the
// chord of the stretch it splits.
int32_t PolySimplify2D(double Tolerance, const double* X, const double* Y, int32_t Count, double* OutX, double* OutY);

// The grouped reduction of the points [First, Last) of X and Y (Method
// anything but dsDouglas). IsNull tells a null source point (for
// dsMinMaxFirstLastNull; may be empty otherwise); a point whose Y equals
// NullValue is written with colour clNone by that method, every other
// point with DefaultColor. Outputs as for TDownSamplingFunction::Reduce.
int32_t ReduceGroups(TDownSampleMethod Method, double Tolerance, bool ByPointCount, int32_t First, int32_t Last,
                     const double* X, const double* Y, const std::vector<bool>& IsNull, double NullValue, double* OutX,
                     double* OutY, TColor* OutColors, TColor DefaultColor, int32_t Room);
