#pragma once
// The base of the gauges that show their value on a scale from Minimum to
// Maximum (linear, circular, clock, knob), and the pointer objects of all
// scale gauges.
//
// A scale gauge borrows one of the chart's axes (Axis) as the carrier of
// its scale settings (visibility, pen, increment, labels, title, tick and
// minor tick pens, lengths and count) and draws the scale itself in its
// own geometry. The drawing steps after the frame and face: DrawAxis (the
// kind's scale, ticks, labels and ranges), then DrawHand.
//
// Ranges: Ranges[0] is the green, Ranges[1] the red range; they exist
// from construction on, and GreenLine / RedLine make them again (green,
// then red, both 0..0) when they were deleted.
//
// Published by the kinds (default): AllowDrag (True), GreenLine and RedLine
// and Hand (not stored: they travel in Ranges or are made again),
// Horizontal (True), Maximum (100), Minimum (0), MinorTickDistance (0),
// MinorTicks, Ranges, Ticks. Main thread only.
#include "chart/core/SeriesPointer.h"
#include "chart/gauges/CustomGauge.h"
#include "platform/Collection.h"

#include <functional>
#include <memory>

class TChartAxis;
class TCustomGaugeMinMax;

// The role of a gauge pointer.
enum TGaugePointerStyles : uint8_t { gpHand, gpCenter, gpTick, gpMinorTick, gpColorLine };

// A series pointer with a gauge role: ticks are quadrilaterals, minor
// ticks dots, the other roles the pointer's own style.
class TGaugeSeriesPointer : public TSeriesPointer {
public:
  explicit TGaugeSeriesPointer(TChartSeries* ASeries);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  // Nothing when hidden. gpTick fills OuterPlus, OuterMinus, InnerMinus,
  // InnerPlus; gpMinorTick a circle at Outer; other roles the pointer's
  // style at Outer.
  void Draw(const TPoint& Inner, const TPoint& InnerPlus, const TPoint& InnerMinus, const TPoint& Outer,
            const TPoint& OuterPlus, const TPoint& OuterMinus);
  using TSeriesPointer::Draw;

  TGaugePointerStyles GaugeStyle() const { return FGaugeStyle; }
  void SetGaugeStyle(TGaugePointerStyles Value);

  TCanvas3D* Canvas() const;

private:
  TGaugePointerStyles FGaugeStyle = gpHand;
};

// A coloured range from StartValue to EndValue; on circular gauges an arc
// band Position percent inside the dial's edge, spiralled (growing
// thicker with the angle) or plain (VertSize pixels thick).
class TGaugePointerRange : public TGaugeSeriesPointer {
public:
  explicit TGaugePointerRange(TChartSeries* ASeries);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  // The band between two angles (degrees in the circular gauge's value
  // form: scale angle plus 90) inside the circle of Rectangle's smaller
  // side; nothing when hidden or under 2 whole degrees.
  void Draw(double StartAngle, double EndAngle, const TRect& Rectangle);
  using TGaugeSeriesPointer::Draw;

  double StartValue() const { return FStartValue; }
  void SetStartValue(double Value);
  double EndValue() const { return FEndValue; }
  void SetEndValue(double Value);
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value);
  bool Spiralled() const { return FSpiralled; }
  void SetSpiralled(bool Value);

private:
  double FEndValue = 0;
  int32_t FPosition = 50;
  bool FSpiralled = true;
  double FStartValue = 0;
};

class TGaugeRange : public TCollectionItem {
public:
  explicit TGaugeRange(TCollection* Collection);
  ~TGaugeRange() override;
  String ClassName() const override;
  // From another range: its format; anything else is refused.
  void Assign(TPersistent* Source) override;

  TGaugePointerRange* Format() const { return FFormat.get(); }
  void SetFormat(TGaugePointerRange* Value);
  double StartValue() const;
  void SetStartValue(double Value);
  double EndValue() const;
  void SetEndValue(double Value);

private:
  std::unique_ptr<TGaugePointerRange> FFormat;
};

// The ranges or hands of a gauge: an editor showing one of them hears it
// leave (every one with the gauge).
class TGaugeItems : public TLeaveTellingCollection {
public:
  using TLeaveTellingCollection::TLeaveTellingCollection;
};

class TGaugeRanges : public TGaugeItems {
public:
  explicit TGaugeRanges(TPersistent* AOwner);
  String ClassName() const override;
  // A new range; after the first it starts as a copy of item 0's format,
  // then takes its values and Color (brush and gradient start).
  TGaugeRange* Add(double StartValue, double EndValue, TColor Color);
  TGaugeRange* Get(int32_t Index) const { return static_cast<TGaugeRange*>(Items(Index)); }
  void Put(int32_t Index, TGaugeRange* Value) { Get(Index)->Assign(Value); }
};

class TCustomGaugeMinMax : public TCustomGauge {
public:
  explicit TCustomGaugeMinMax(TComponent* AOwner);
  ~TCustomGaugeMinMax() override;
  String ClassName() const override;
  // From another scale gauge: AllowDrag, axis ranges, hand, Maximum,
  // Minimum, MinorTickDistance, ranges, minor ticks, ticks; then the
  // gauge's. Horizontal is the linear gauge's to copy.
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DrawAllValues() override;
  void SetGaugePalette(const TColor* Colors, int32_t High) override;
  using TCustomGauge::SetGaugePalette;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  // The axis that carries the scale settings.
  virtual TChartAxis* Axis() const = 0;

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  TGaugeRanges* AxisRanges() const { return FAxisRanges.get(); }
  void SetAxisRanges(TGaugeRanges* Value);
  TGaugeRanges* Ranges() const { return FRanges.get(); }
  void SetRanges(TGaugeRanges* Value);
  TGaugeSeriesPointer* Hand() const { return FHand.get(); }
  void SetHand(TGaugeSeriesPointer* Value);
  TGaugeSeriesPointer* MinorTicks() const { return FMinorTicks.get(); }
  void SetMinorTicks(TGaugeSeriesPointer* Value);
  TGaugeSeriesPointer* Ticks() const { return FTicks.get(); }
  void SetTicks(TGaugeSeriesPointer* Value);
  // Ranges[0] (made when missing).
  TGaugePointerRange* GetGreenLine();
  TGaugePointerRange* GreenLine() { return GetGreenLine(); }
  void SetGreenLine(TGaugePointerRange* Value);
  // Ranges[1] (made, green first, when missing).
  TGaugePointerRange* GetRedLine();
  TGaugePointerRange* RedLine() { return GetRedLine(); }
  void SetRedLine(TGaugePointerRange* Value);
  bool Horizontal() const { return FHorizontal; }
  // The old axis' title caption is emptied; the new one gets the look.
  void SetHorizontal(bool Value);
  double Maximum() const { return FMaximum; }
  void SetMaximum(double Value);
  double Minimum() const { return FMinimum; }
  virtual void SetMinimum(double Value);
  int32_t MinorTickDistance() const { return FMinorDist; }
  void SetMinorDist(int32_t Value);

protected:
  // The orientation alone, as a copy from another gauge takes it: neither
  // axis is touched.
  void TakeHorizontal(bool Value) { FHorizontal = Value; }
  virtual void DrawAxis() = 0;
  // A dot at P1 with the minor ticks' pointer.
  virtual void DrawAxisMinorTick(const TPoint& P0, const TPoint& P1);
  virtual void DrawAxisTick(const TPoint& Inner, const TPoint& InnerPlus, const TPoint& InnerMinus, const TPoint& Outer,
                            const TPoint& OuterPlus, const TPoint& OuterMinus);
  virtual void DrawColorLine(TGaugePointerRange* Range);
  virtual void DrawHand();
  // The gauge look of the axis: pen, title and labels shown, palette
  // colours, bold labels in the default font.
  virtual void SetAxisOnce();
  void SetValues() override;
  // Then the tick, minor tick and hand pens.
  void PaletteAsMade() override;
  TGaugeSeriesPointer* CreateHand();
  // The borrowed axis loses its title: the kinds' destructors call it,
  // while Axis still answers (not while the chart goes).
  void ReleaseAxis();
  void DrawColorLines();
  bool CanSetAxisOnce() const;

  bool IAxisDone = false;
  double IRange = 0;

private:
  bool FAllowDrag = true;
  std::unique_ptr<TGaugeRanges> FAxisRanges;
  std::unique_ptr<TGaugeSeriesPointer> FHand;
  bool FHorizontal = true;
  double FMaximum = 100;
  double FMinimum = 0;
  int32_t FMinorDist = 0;
  std::unique_ptr<TGaugeSeriesPointer> FMinorTicks;
  std::unique_ptr<TGaugeRanges> FRanges;
  std::unique_ptr<TGaugeSeriesPointer> FTicks;
};

// The palette the scale gauges start with: grey face, green and red
// ranges, orange hand pen, grey ticks and labels.
extern const TColorArray GaugeMinMaxPalette;
