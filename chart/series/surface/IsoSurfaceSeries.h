#pragma once
// A surface cut into colour bands: inside every grid cell the part whose
// height lies between two consecutive palette thresholds is filled with
// the colour of the upper threshold; band lines follow the thresholds, the
// series pen can outline the cells over the bands, and the side walls can
// be banded the same way. In 3D the bands lie on the surface or all at one
// height (UseYPosition); in a 2D chart the series is seen from above, X
// across and Z up the vertical axis.
//
// Published (default): BandPen (visible), Sides, UseColorRange (False),
// UsePalette (True), UseYPosition (False), YPosition (0), besides the
// surface's. TSurfaceSides published: Levels (True), Pen (hidden).
// Main thread only.
#include "chart/series/surface/LevelDifs.h"
#include "chart/series/surface/SurfaceSeries.h"

#include <memory>
#include <vector>

class TIsoSurfaceSeries;

class TSurfaceSides : public TPersistent {
public:
  explicit TSurfaceSides(TSurfaceSeries* ASeries = nullptr);
  ~TSurfaceSides() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  bool Levels() const { return FLevels; }
  void SetLevels(bool Value);
  TZuzHiddenPen* Pen() const { return FPen.get(); }
  void SetPen(TZuzHiddenPen* Value);
  // The owning surface's SideBrush.
  TZuzBrush* Brush() const;
  void SetBrush(TZuzBrush* Value);

private:
  bool FLevels = true;
  std::unique_ptr<TZuzHiddenPen> FPen;
  TSurfaceSeries* ISeries;
};

class TIsoSurfaceSeries : public TSurfaceSeries {
public:
  explicit TIsoSurfaceSeries(TComponent* AOwner);
  ~TIsoSurfaceSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void PrepareForGallery() override;
  double MaxYValue() const override;
  double MinYValue() const override;

  void DrawAllValues() override;
  void DrawCell(int32_t X, int32_t Z) override;
  void DrawSidePortion(TFourPoints& P, int32_t Z0, int32_t Z1) override;
  void PrepareCalcPos() override;
  bool ShouldDrawFast() const override { return false; }
  bool ShouldDrawSides() const override;
  // Draws inside Chart without being one of its series (the bands of a
  // filled contour); the series leaves the chart again afterwards, also on
  // failure.
  void PaintInside(TCustomAxisPanel* Chart);
  // The plan-view point of a band corner (X, Z).
  virtual TPoint CalcXYPoint(const TLevelPoint3D& P) const;

  TZuzPen* BandPen() const { return FBandPen.get(); }
  void SetBandPen(TZuzPen* Value);
  TSurfaceSides* Sides() const { return FSides.get(); }
  void SetSides(TSurfaceSides* Value);
  bool UseYPosition() const { return FUseYPosition; }
  void SetUseY(bool Value);
  double YPosition() const { return FYPosition; }
  void SetYPosition(double Value);

private:
  void FillCellLevels(bool In3D);
  void PrepareLevel(size_t Index);
  void PrepareBrush(TColor Color);
  void FillSegment2D(std::span<const TLevelPoint3D> Points);
  void FillSegment3D(std::span<const TLevelPoint3D> Points);
  void DrawLines();
  void DrawSegmentLine(const TLevelPoint& P0, const TLevelPoint& P1);
  void SetBlendRectangle();

  std::unique_ptr<TZuzPen> FBandPen;
  std::unique_ptr<TSurfaceSides> FSides;
  bool FUseYPosition = false;
  double FYPosition = 0;

  // Valid during one drawing.
  size_t PaletteLength = 0;
  bool HasImage = false;
  bool ITransp = false;
  int32_t ICalcYPos = 0;
  bool INoFixAlign = false;
  std::unique_ptr<TLevelDifs> IDifs;
  double ILevelValue = 0;
  std::vector<TPoint> IPoints2D;
};
