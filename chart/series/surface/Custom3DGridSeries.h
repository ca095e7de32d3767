#pragma once
// An XYZ series read as samples of a function Y(X, Z) on a grid: a grid
// index maps a grid position (X column, Z row, both from 1) to the point
// stored there. Regular grids take X and Z as whole numbers; irregular
// grids take every distinct X and Z value as a column or row.
//
// Published (default): IrregularGrid (False), NumXValues (10), NumZValues
// (10), OnGetYValue. Main thread only.
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <functional>
#include <vector>

using TChartSurfaceGetY = std::function<double(TChartSeries* Sender, int32_t X, int32_t Z)>;

class TCustom3DGridSeries : public TCustom3DPaletteSeries {
public:
  explicit TCustom3DGridSeries(TComponent* AOwner);
  String ClassName() const override;

  void Assign(TPersistent* Source) override;
  void AddValues(TChartSeries* Source) override;
  void Clear() override;
  void DoBeforeDrawChart() override;
  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  bool IsValidSeriesSource(const TChartSeries* Value) const override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return FNumXValues; }

  // Rebuilds the grid index from the points from StartIndex on.
  void FillGridIndex(int32_t StartIndex = 0);
  // Raises Exception "No value found at XZ: %d %d" for an empty position
  // (and for one outside the grid).
  double GetValue(int32_t X, int32_t Z);
  void SetValue(int32_t X, int32_t Z, double Value);
  // The point at a grid position, -1 when none or outside the index.
  int32_t GridIndexAt(int32_t X, int32_t Z) const;
  // The four corners of the cell whose first corner is (X, Z), into
  // ValueIndex0..3; True when all exist.
  bool ExistFourGridIndex(int32_t X, int32_t Z);

  virtual void CreateValues(int32_t NumX, int32_t NumZ);
  bool CanCreateValues() const;
  void ReCreateValues() { CreateValues(FNumXValues, FNumZValues); }
  virtual double GetXZValue(int32_t X, int32_t Z);

  // Sets the grid size from the picture, then its pixels as values.
  void Load(int32_t NumX, int32_t NumZ, const std::vector<uint8_t*>& Lines, bool Inverted) override;
  using TCustom3DSeries::Load;

  bool IrregularGrid() const { return FIrregularGrid; }
  void SetIrregularGrid(bool Value);
  int32_t NumXValues() const { return FNumXValues; }
  void SetNumXValues(int32_t Value);
  int32_t NumZValues() const { return FNumZValues; }
  void SetNumZValues(int32_t Value);

  TChartSurfaceGetY OnGetYValue;
  bool ReuseGridIndex = true;
  int32_t FXStartIndex = 0;
  int32_t FZStartIndex = 0;
  bool IDirtyGrid = true;
  int32_t INextXCell = 0;
  int32_t INextZCell = 0;
  bool INoRandom = false;
  int32_t ValueIndex0 = -1, ValueIndex1 = -1, ValueIndex2 = -1, ValueIndex3 = -1;
  int32_t ISampleFormula = 0;
  bool IInGallery = false;
  // GridIndex[X][Z]; (NumXValues + 1) x (NumZValues + 1).
  std::vector<std::vector<int32_t>> GridIndex;

  // The most distinct X (or Z) values the irregular build takes. Either
  // build refuses a grid whose index would exhaust memory (a regular grid
  // over X from 0 to 1e9).
  static constexpr int32_t MaxGridSize = 20000;

private:
  void CreateGridIndex(int32_t NX, int32_t NZ);
  bool FillRegular(int32_t StartIndex);
  bool FillIrregular(int32_t StartIndex);

  bool FIrregularGrid = false;
  int32_t FNumXValues = 10;
  int32_t FNumZValues = 10;
};
