#pragma once
// A grid of values in polar form: NumSectors angular sectors by
// NumTracks concentric tracks, each cell (sector, track) filled with the
// palette colour of its value, as a four-cornered polygon (gsSquared) or
// a ring segment (gsCircled). Each cell is one point: X the sector, Y the
// track, and its value in "Values"; cell (s, t) of GetCell and SetCell is
// point s x NumTracks + t. Track t spans t - 0.5 to t + 0.5 on the
// vertical axis (squared) or t / NumTracks to (t + 1) / NumTracks of the
// radius (circled).
//
// A grid of no tracks or no sectors has no cells to place: it draws
// nothing and PositionOf answers sector and track 0.
//
// Published besides the polar series' (default): CellValues, Centered
// (True), GridStyle (gsSquared), NumSectors (10), NumTracks (10), Palette.
// Main thread only.
#include "chart/series/special/PolarSeries.h"

#include <array>
#include <memory>

class TSeriesColorPalette;

enum TPolarGridStyle : uint8_t { gsSquared, gsCircled };

class TPolarGridSeries : public TCustomPolarSeries {
public:
  explicit TPolarGridSeries(TComponent* AOwner);
  ~TPolarGridSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  // The palette over the cell values' range, sector increments, ring
  // increments of one track, the axes in front.
  void DoBeforeDrawChart() override;
  void DoAfterDrawValues() override;
  void DrawValue(int32_t ValueIndex) override;
  int32_t CountLegendItems() const override;
  TColor LegendItemColor(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // The first non-null cell holding the pixel; -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  void DrawPolarCircle(int32_t XRadius, int32_t YRadius, int32_t Z) override;
  // The sector number (counted backwards with clockwise labels).
  void GetCircleLabel(double Angle, int32_t Index, String& Text) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  int32_t AddCell(int32_t Sector, int32_t Track, double Value);
  double GetCell(int32_t Sector, int32_t Track) const;
  void SetCell(int32_t Sector, int32_t Track, double Value);
  void PositionOf(int32_t Index, int32_t& Sector, int32_t& Track) const;
  // The palette's colour for Value.
  TColor GetCellColor(double Value) const;
  // The angle (degrees) of sector position Sector.
  double InternalX(double Sector) const;
  // The corners of cell Index: inner and outer at its sector's start and
  // end angles (inner start, inner end, outer end, outer start).
  std::array<TPoint, 4> CellPolygon(int32_t Index) const;
  void DrawCell(int32_t Index, bool WithPen);

  bool Centered() const { return FCentered; }
  void SetCentered(bool Value) { SetBooleanProperty(FCentered, Value); }
  TPolarGridStyle GridStyle() const { return FGridStyle; }
  void SetGridStyle(TPolarGridStyle Value);
  int32_t NumSectors() const { return FNumSectors; }
  void SetNumSectors(int32_t Value) { FNumSectors = Value; }
  int32_t NumTracks() const { return FNumTracks; }
  void SetNumTracks(int32_t Value) { FNumTracks = Value; }
  TSeriesColorPalette* Palette() const { return FPalette.get(); }
  void SetPalette(TSeriesColorPalette* Value);
  TChartValueList* CellValues() const { return FValues; }
  void SetCellValues(TChartValueList* Value);

private:
  // There are cells to place and angles to give them.
  bool HasLayout() const { return FNumSectors > 0 && FNumTracks > 0; }

  bool FCentered = true;
  TPolarGridStyle FGridStyle = gsSquared;
  int32_t FNumSectors = 10;
  int32_t FNumTracks = 10;
  std::unique_ptr<TSeriesColorPalette> FPalette;
  TChartValueList* FValues = nullptr;
};

// The polar grid in the gallery ("3D"). Registering again adds nothing.
void RegisterPolarGridSeries();
void UnRegisterPolarGridSeries();
