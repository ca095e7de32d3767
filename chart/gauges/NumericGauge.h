#pragma once
// The numeric gauge: its value as digital text, like an instrument's
// display. Each text is a marker (an annotation tool drawn by the gauge,
// not listed among the chart's tools) placed inside the gauge's inner
// rectangle: index 0 the value, 1 the units ("MHz"), 2 a small title tag
// ("FREQ"). With the seven-segment ("DS-Digital") or dot-matrix
// ("Elektra") font every character takes a fixed cell, so the figures do
// not jump as the value changes: a digit cell, a half-width cell for the
// first "." or "," (later ones add no width but still advance when drawn).
//
// Chart files carry the markers in the binary "InternalMarkers": a 32-bit
// count, then each marker as a component stream. A count larger than the
// bytes left could hold, or a component that is no marker (EInvalidCast
// "Invalid class typecast" for a known class, never made), fails the read
// and leaves the gauge's markers as they were.
//
// Published (default): DigitalFont (dfBar), Face, Frame, Value (0),
// ValueFormat ("#,##0.00#"). Main thread only.
#include "chart/core/TextShape.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/gauges/CustomGauge.h"
#include "chart/tools/AnnotationTool.h"

#include <memory>

class TNumericGauge;
class TCanvas3D;

enum TDigitalFont : uint8_t { dfBar, dfDot, dfCustom };

// The text shape of a marker, with fixed cells for the digital fonts.
class TNumericShape : public TTextShape {
public:
  explicit TNumericShape(TCustomZuzPanel* AOwner);
  String ClassName() const override;

  void CalcTextAlign(TCustomZuzPanel* Panel, int32_t& X, const String& AText, const TRect& R) override;
  void CalcTextSize(TCustomZuzPanel* Panel, const String& AText, TPoint& Size, int32_t& NumLines,
                    TZuzTextFormat Format) override;
  void DrawString(TCustomZuzPanel* Panel, int32_t X, int32_t Y, int32_t Z, const String& AText, bool Html,
                  int32_t Angle, const TPoint& Center) override;

  bool IsDigital() const;
  bool IsElektra() const;
  // The cell widths in the canvas' current font.
  void CalcVariables(TCanvas3D* Canvas, int32_t& DigitWidth, int32_t& QuoteWidth, int32_t& DotWidth) const;
  // The fixed-cell width of Text.
  int32_t CalcWidth(TCustomZuzPanel* Panel, const String& Text) const;
};

class TNumericMarker : public TAnnotationTool {
public:
  explicit TNumericMarker(TComponent* AOwner);
  // Leaves its gauge's list first, so freeing a marker from outside keeps
  // the list whole.
  ~TNumericMarker() override;
  String ClassName() const override;
  void SetActive(bool Value) override;

  TNumericGauge* Gauge() const { return FGauge; }
  TNumericShape* NumericShape() const;
  // The shape placed relative to R (a gauge's inner rectangle).
  TRect PlaceIn(TCustomAxisPanel* Chart, const TRect& R, int32_t& X, int32_t& Y)
  {
    return GetTextBounds(Chart, R, X, Y);
  }

protected:
  std::unique_ptr<TTextShape> CreateShape() override;

private:
  friend class TNumericMarkers;
  friend class TNumericGauge;
  TNumericGauge* FGauge = nullptr;
};

class TNumericMarkers : public TChartTools {
public:
  explicit TNumericMarkers(TNumericGauge* AGauge);
  String ClassName() const override;
  // A transparent marker in "DS-Digital", without pen, emboss or shadow,
  // its shape on the gauge's chart.
  TNumericMarker* Add(const String& AText);
  // Add(AText) with position, font size, alignment, and font and shape
  // colours from the gauge's palette entries.
  TNumericMarker* Add(const String& AText, int32_t FontSize, TAnnotationPosition APosition, TAlignment AAlignment,
                      int32_t FontColor, int32_t ShapeColor);
  // Clears the list, then copies each of Source's markers.
  void Assign(const TNumericMarkers* Source);
  TNumericMarker* Get(int32_t Index) const { return static_cast<TNumericMarker*>(Items(Index)); }
  void Put(int32_t Index, TNumericMarker* Value);
  void SetParentChart(TCustomZuzPanel* Panel);
  TNumericGauge* Gauge() const { return FGauge; }

private:
  TNumericGauge* FGauge;
};

class TNumericGauge : public TCustomGauge {
public:
  explicit TNumericGauge(TComponent* AOwner);
  ~TNumericGauge() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void DefineProperties(TFiler* Filer) override;
  // DigitalFont (without renaming fonts) and the markers, then the gauge's.
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  // Index 1: dot font and the "LED" palette.
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void DrawAllValues() override;
  void SetValueFormat(const String& Value) override;
  // Written only when it differs from the gauge's own "#,##0.00#".
  bool IsValueFormatStored() const;
  // Then the markers' colours: value and units fonts entry 20 on entry 4,
  // the text tag entry 4 on entry 20.
  void SetGaugePalette(const TColor* Colors, int32_t High) override;
  using TCustomGauge::SetGaugePalette;
  void SetValue(double AValue) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;
  int32_t NumSampleValues() const override { return 1; }

  TDigitalFont DigitalFont() const { return FFont; }
  // Renames every marker's font (not for dfCustom); repaints.
  void SetFont(TDigitalFont Value);
  // An embedded gauge takes no slot in the layout.
  bool Embedded() const { return IInternalUse; }
  void SetEmbedded(bool Value) { IInternalUse = Value; }
  TNumericMarkers* Markers() const { return FMarkers.get(); }
  void SetMarkers(const TNumericMarkers* Value);
  // Markers 0, 1 and 2, appending empty markers until they exist.
  TNumericMarker* ValueMarker();
  TNumericMarker* UnitsMarker();
  TNumericMarker* TextMarker();
  // The value marker's text from Value and ValueFormat.
  void ChangeValueMarker();

  void ReadMarkers(TStream& Stream);
  void WriteMarkers(TStream& Stream);

private:
  TNumericMarker* MarkerAt(int32_t Index);
  TDigitalFont FFont = dfBar;
  std::unique_ptr<TNumericMarkers> FMarkers;
};

extern const TColorArray NumericGaugePalette;
extern const TColorArray NumericGaugeLEDPalette;
