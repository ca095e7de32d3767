#pragma once
// Contour levels on a polar chart. The data form a grid whose first
// coordinate is an angle step (0 .. NumXValues - 1, spread over the whole
// circle so that the first and last steps meet at 0 and 360 degrees) and
// whose second coordinate is a radius on the polar series' radius axis.
// The levels are traced on that grid exactly as in a flat contour, by an
// inner contour series that is not in the chart's series list; only the
// ends of each traced piece are turned into polar positions, so a piece
// is drawn as a straight chord. Filled bands go through an iso-surface
// that uses the same polar positions.
//
// Every point is kept twice: the inner contour holds the grid point
// (X = angle step, Y = value, Z = radius) and the polar series one null
// point of that value, so both count the same points and the polar series
// paints none of its own.
//
// Published besides the polar series' (default): AutomaticLevels (True),
// Levels (stored only without automatic levels), NumLevels (10),
// PointerBehind (False). Main thread only.
#include "chart/series/special/PolarSeries.h"

#include <memory>

class TContourLevels;
class TContourSeries;
class TInnerContour;

class TPolarContourSeries : public TPolarSeries {
public:
  explicit TPolarContourSeries(TComponent* AOwner);
  ~TPolarContourSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void SetParentChart(TCustomAxisPanel* Value) override;
  // From an XYZ series: its grid, with one null point per grid point
  // here; any other source as the polar series takes it.
  void AddValues(TChartSeries* Source) override;
  // The circle and axes of the polar series, then the levels in it.
  void DrawAllValues() override;
  // Without a grid (plain points brought by a change of kind) nothing is
  // shown: no levels can be traced, and a polar frame with its radius
  // scales would stand for a grid there is not.
  void CalcFirstLastVisibleIndex() override;
  void Clear() override;
  // The grid's angle steps horizontally, its radii vertically; without a
  // grid (plain points brought by a change of kind) the polar series'
  // extremes of those points.
  double MaxXValue() const override;
  double MinXValue() const override;
  double MaxYValue() const override;
  double MinYValue() const override;
  // A chart file keeps the grid itself (X, Y and Z of every point), not
  // the null points that mirror it, so that the grid comes back.
  void WriteData(TStream& Stream) override;
  // The grid, then its null points here; a damaged value changes nothing.
  void ReadData(TStream& Stream) override;
  // A sample grid of 10 x 10, whatever NumValues asks.
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

  // Adds grid point (X angle step, Z radius) of value Y; answers its
  // index in the inner contour.
  int32_t AddXYZ(int32_t X, int32_t Z, double Y);
  // Adds a null grid point at (X, Z).
  int32_t AddNullXZ(int32_t X, int32_t Z);

  TContourSeries* Contour() const;
  bool AutomaticLevels() const;
  void SetAutomaticLevels(bool Value);
  TContourLevels* Levels() const;
  void SetLevels(TContourLevels* Value);
  bool IsLevelsStored() const;
  int32_t NumLevels() const;
  void SetNumLevels(int32_t Value);

private:
  bool HasGrid() const;
  // One null point here per inner-contour point, of that point's value.
  void AddNullPointsOfContour();

  std::unique_ptr<TInnerContour> FContour;
};

// The polar contour in the gallery ("Polar Contour" on 3D); registering
// again adds nothing.
void RegisterPolarContourSeries();
void UnRegisterPolarContourSeries();
