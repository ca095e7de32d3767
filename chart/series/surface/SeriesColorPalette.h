#pragma once
// The colour machinery of the palette series (colour range, palette
// styles, palette legend) lent to a series that is not itself a palette
// series: its owner colours its cells through Series->GetValueColorValue
// and hands its legend items to Series. Inside, a private palette series
// sits on a private chart that is never shown; when that series asks its
// chart to repaint, the owner repaints instead.
//
// Published (default): EndColor ($FFFFFF), LegendEvery (1), MidColor
// (clNone), PaletteMin (0), PaletteStep (0), PaletteSteps (32),
// PaletteStyle (psPale), StartColor ($800000), UseColorRange (True),
// UsePalette (False), UsePaletteMin (False). Main thread only.
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <memory>
#include <span>

class TCustomChart;

class TSeriesColorPalette : public TPersistent {
public:
  explicit TSeriesColorPalette(TChartSeries* AOwner);
  ~TSeriesColorPalette() override;
  String ClassName() const override;
  // From another palette: every setting and value of its inner series.
  void Assign(TPersistent* Source) override;

  // Prepares the palette for values from AMin to AMax in the owner's
  // colour: an empty or outdated palette is rebuilt over that range.
  void InitColors(TColor AColor, double AMin, double AMax);

  const TCustom3DPalette& GetPalette() const { return Series->Palette(); }
  void SetPalette(std::span<const TGridPalette> Value) { Series->SetPalette(Value); }

  TColor EndColor() const { return Series->EndColor(); }
  void SetEndColor(TColor Value) { Series->SetEndColor(Value); }
  TColor MidColor() const { return Series->MidColor(); }
  void SetMidColor(TColor Value) { Series->SetMidColor(Value); }
  TColor StartColor() const { return Series->StartColor(); }
  void SetStartColor(TColor Value) { Series->SetStartColor(Value); }
  int32_t LegendEvery() const { return Series->LegendEvery(); }
  void SetLegendEvery(int32_t Value) { Series->SetLegendEvery(Value); }
  double PaletteMin() const { return Series->PaletteMin(); }
  void SetPaletteMin(double Value) { Series->SetPaletteMin(Value); }
  double PaletteStep() const { return Series->PaletteStep(); }
  void SetPaletteStep(double Value) { Series->SetPaletteStep(Value); }
  int32_t PaletteSteps() const { return Series->PaletteSteps(); }
  void SetPaletteSteps(int32_t Value) { Series->SetPaletteSteps(Value); }
  TZuzPaletteStyle PaletteStyle() const { return Series->PaletteStyle(); }
  void SetPaletteStyle(TZuzPaletteStyle Value) { Series->SetPaletteStyle(Value); }
  bool UseColorRange() const { return Series->UseColorRange(); }
  void SetUseColorRange(bool Value) { Series->SetUseColorRange(Value); }
  bool UsePalette() const { return Series->UsePalette(); }
  void SetUsePalette(bool Value) { Series->SetUsePalette(Value); }
  bool UsePaletteMin() const { return Series->UsePaletteMin(); }
  void SetUsePaletteMin(bool Value) { Series->SetUsePaletteMin(Value); }

  // The private chart, declared before the series so that the series,
  // which refers to it, goes first.
  std::unique_ptr<TCustomChart> IChart;
  std::unique_ptr<TCustom3DPaletteSeries> Series;
};
