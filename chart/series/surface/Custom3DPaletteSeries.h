#pragma once
// A colour for every value of an XYZ series (Y; the map series colours its
// Z values), by two schemes that switch independently: the colour range (a
// blend from EndColor at the lowest value through an optional MidColor to StartColor at the highest) and the
// palette (thresholds sorted ascending, each with a colour; a value takes
// the first entry whose threshold is not below it). Default palettes come
// in six styles; palettes are kept in palette text files and, for a custom
// palette, in chart files ("CustomPalette"). With either scheme on, the
// legend lists palette entries (highest first) instead of points, unless a
// kind keeps the legend of points (DefaultLegend).
//
// Published by descendants (default): EndColor ($FFFFFF), LegendEvery (1),
// MidColor (clNone), PaletteMin (0), PaletteStep (0), PaletteSteps (32),
// PaletteStyle (psPale), StartColor ($800000), UseColorRange (True),
// UsePalette (False), UsePaletteMin (False), OnGetColor. Main thread only.
#include "chart/series/surface/Custom3DSeries.h"

#include <functional>
#include <span>
#include <vector>

struct TGridPalette {
  double UpToValue = 0;
  TColor Color = clBlack;
  String Text;
};
using TCustom3DPalette = std::vector<TGridPalette>;

enum TZuzPaletteStyle : uint8_t { psPale, psStrong, psGrayScale, psInvGray, psRainbow, psCustom };

using TChartSurfaceGetColor = std::function<void(TChartSeries* Sender, int32_t ValueIndex, TColor& Color)>;

class TCustom3DPaletteSeries : public TCustom3DSeries {
public:
  explicit TCustom3DPaletteSeries(TComponent* AOwner);
  ~TCustom3DPaletteSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void DefineProperties(TFiler* Filer) override;
  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void AddValues(TChartSeries* Source) override;
  void Clear() override;
  void DoBeforeDrawChart() override;
  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  void NotifyColorChange(int32_t ValueIndex) override;

  // Colours of values.
  TColor GetValueColor(int32_t ValueIndex) const override;
  TColor GetValueColorValue(double AValue) const;
  TColor GetSurfacePaletteColor(double Y) const;
  // The colour at fraction Percent (0 lowest .. 1 highest) of the range.
  TColor RangePercent(double Percent) const;
  void CalcColorRange();
  void CalcValueRange();

  // Building palettes.
  // NumSteps 0 means PaletteSteps.
  void CreateDefaultPalette(int32_t NumSteps = 0);
  // Inserts one entry by value (after equal thresholds); the palette
  // becomes custom. Returns the entry's index.
  int32_t AddPalette(double AValue, TColor AColor);
  // Rebuilds the default palette and recolours its entries from Colors
  // (repeating); the palette becomes custom. An empty list does nothing.
  void AddPalette(std::span<const TColor> Colors);
  void ClearPalette();
  void CreateRangePalette();
  void GeneratePalette();
  void InvertPalette();
  void CheckPaletteEmpty();
  virtual void GetPaletteBounds(double& Min, double& Range) const;
  const TCustom3DPalette& Palette() const { return FPalette; }
  virtual void SetPalette(std::span<const TGridPalette> Value);

  // The palette text file: a comment line, then "colour threshold" per
  // entry. Reading replaces the palette only when every line converts;
  // otherwise EConvertError names the failing line and nothing changes.
  void LoadPaletteFromFile(const String& FileName);
  void SavePaletteToFile(const String& FileName) const;

  // Legend.
  int32_t CountLegendItems() const override;
  int32_t CalcLegendIndex(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  String CalcLegendString(TLegendTextStyle Style, const String& Text, double Value, int32_t Index) const;
  TColor LegendItemColor(int32_t LegendIndex) const override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;

  // Gallery.
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void PrepareForGallery() override;
  void SetGalleryPalette();
  void GalleryChanged3D(bool Is3D) override;

  // Properties.
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColor Value) { SetRangeColor(FStartColor, Value); }
  TColor MidColor() const { return FMidColor; }
  void SetMidColor(TColor Value) { SetRangeColor(FMidColor, Value); }
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor Value) { SetRangeColor(FEndColor, Value); }
  // Off its declared white, or off the colour the kind starts with (a
  // white chosen against another start must reach the file).
  bool IsEndColorStored() const { return FEndColor != 0xFFFFFF || FEndColor != DefaultEndColor; }
  bool UseColorRange() const { return FUseColorRange; }
  void SetUseColorRange(bool Value);
  bool UsePalette() const { return FUsePalette; }
  void SetUsePalette(bool Value);
  TZuzPaletteStyle PaletteStyle() const { return FPaletteStyle; }
  void SetPaletteStyle(TZuzPaletteStyle Value);
  // Values below 1 count as 1 when the palette is built.
  int32_t PaletteSteps() const { return FPaletteSteps; }
  void SetPaletteSteps(int32_t Value);
  double PaletteMin() const { return FPaletteMin; }
  void SetPaletteMin(double Value);
  double PaletteStep() const { return FPaletteStep; }
  void SetPaletteStep(double Value);
  bool UsePaletteMin() const { return FUsePaletteMin; }
  void SetUsePaletteMin(bool Value);
  int32_t LegendEvery() const { return FLegendEvery; }
  void SetLegendEvery(int32_t Value);

  TChartSurfaceGetColor OnGetColor;
  double RedFactor = 2.0;
  double GreenFactor = 1.0;
  double BlueFactor = 1.0;
  double PaletteRange = 0;
  bool DefaultLegend = false;
  // The end colour a kind's constructor gives (see IsEndColorStored).
  TColor DefaultEndColor = 0xFFFFFF;

protected:
  // The values that colours and the palette range follow: the mandatory
  // list here (Y for every kind but the ternary's weights).
  virtual TChartValueList* PaletteValues() const { return MandatoryValueList; }
  // Descendants react to colour changes here.
  virtual void ChangedColors() {}
  int32_t DoAddPalette(double AValue, TColor AColor);
  // Whether the legend lists palette entries.
  bool PaletteLegend() const;
  void ReadPalette(TStream& Stream);
  void WritePalette(TStream& Stream);

  TCustom3DPalette FPalette;
  bool ICustomPalette = false;
  bool IDirtyPalette = true;
  double IValueRangeInv = 0;

private:
  void SetRangeColor(TColor& Field, TColor Value);
  // The number of entries a palette of the current settings gets.
  int32_t StepCount(int32_t NumSteps) const;

  TColor FStartColor = 0x800000;
  TColor FMidColor = clNone;
  TColor FEndColor = 0xFFFFFF;
  bool FUseColorRange = true;
  bool FUsePalette = false;
  TZuzPaletteStyle FPaletteStyle = psPale;
  int32_t FPaletteSteps = 32;
  double FPaletteMin = 0;
  double FPaletteStep = 0;
  bool FUsePaletteMin = false;
  int32_t FLegendEvery = 1;

  int32_t IEndRed = 0, IEndGreen = 0, IEndBlue = 0, IEndAlpha = 0;
  int32_t IMidRed = 0, IMidGreen = 0, IMidBlue = 0, IMidAlpha = 0;
  int32_t IRangeRed = 0, IRangeGreen = 0, IRangeBlue = 0, IRangeAlpha = 0;
  int32_t IRangeMidRed = 0, IRangeMidGreen = 0, IRangeMidBlue = 0, IRangeMidAlpha = 0;
};

class TEnumInfo;
// The names of TZuzPaletteStyle, for the published properties.
const TEnumInfo& ZuzPaletteStyleInfo();

// The 25 colours of the rainbow palette style.
std::span<const TColor> SurfaceRainbowPalette();
