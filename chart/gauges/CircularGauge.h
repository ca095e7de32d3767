#pragma once
// The circular gauge: a dial inside a ring-shaped frame, a scale arc with
// tapered ticks, dot-shaped minor ticks and labels (rotated along the dial
// or upright, inside or outside the ticks), coloured range bands (plain or
// spiral), one or more hands, a centre cap and an end-point marker at 95 %
// of the radius in each hand's direction. It can carry two embedded
// gauges, a numeric read-out and a small vertical linear gauge, that
// follow its value and sit centred below the dial's centre.
//
// Geometry: a scale angle θ (degrees) names the screen direction
// (−cos θ, −sin θ): 0 points left, 90 up, 180 right, so angles grow
// clockwise. The scale starts at IStartAngle − 90, IStartAngle being
// (360 − TotalAngle) / 2 + RotationAngle: with TotalAngle 300 the minimum
// lies at 7 o'clock and the maximum at 5 o'clock. With Maximum equal to
// Minimum every value lies at the scale's start.
//
// An axis increment so fine that its ticks would fall closer than a pixel
// apart along the scale arc is widened to one tick per pixel.
//
// Hands: hand 0 always shows Value (set at drawing time); further hands
// show their own values. A hand is a tapered needle (or a triangle or an
// arrow) Offset percent of the radius long with a tail of Distance percent
// behind the centre, and a drop shadow.
//
// Published (default): AutoPositionLinearGauge, AutoPositionNumericGauge,
// AutoValueLinearGauge, AutoValueNumericGauge (True), Center, Circled
// (True), DisplayRotationAngle (0), DisplayTotalAngle (360), EndPoint,
// FillToSemiCircle (True), HandOffset, Hands, LabelsInside (True),
// MinorTickDistance (3), RotateLabels (True), RotationAngle (0),
// TotalAngle (300), and those of the scale gauge base. Main thread only.
#include "chart/gauges/CustomGaugeMinMax.h"

#include <memory>

class TCircularFrame;
class TLinearGauge;
class TNumericGauge;

// One hand: a pointer format with its length, tail and value. Published
// (default): Distance (30), HorizSize (5, the half width), Offset (80),
// Value (0).
class TGaugeHand : public TGaugeSeriesPointer {
public:
  explicit TGaugeHand(TChartSeries* AOwner);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  // The outline from the tail root (Off pixels behind Center) to EndP,
  // with its shadow first.
  void Draw(double Angle, const TPoint& Center, const TPoint& EndP, int32_t Off);
  using TGaugeSeriesPointer::Draw;
  // The outline for a shift (Dx, Dy): 3 points for psTriangle, the
  // canvas' arrow for psArrow, else the 5-point needle.
  std::vector<TPoint> Outline(double Angle, const TPoint& Center, const TPoint& EndP, int32_t Off, int32_t Dx,
                              int32_t Dy) const;

  int32_t Distance() const { return FDistance; }
  void SetDistance(int32_t Value);
  int32_t Offset() const { return FOffset; }
  void SetOffset(int32_t Value);
  double Value() const { return FValue; }
  void SetValue(double Value);

private:
  int32_t FDistance = 30;
  int32_t FOffset = 80;
  double FValue = 0;
};

class TGaugeHandItem : public TCollectionItem {
public:
  explicit TGaugeHandItem(TCollection* Collection);
  ~TGaugeHandItem() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TGaugeHand* Format() const { return FFormat.get(); }
  void SetFormat(TGaugeHand* Value);
  double Value() const { return FFormat->Value(); }
  void SetValue(double Value) { FFormat->SetValue(Value); }

private:
  std::unique_ptr<TGaugeHand> FFormat;
};

class TGaugeHands : public TGaugeItems {
public:
  explicit TGaugeHands(TPersistent* AOwner);
  String ClassName() const override;
  // A red, 70 % transparent hand with a tail of 25 % at AValue.
  TGaugeHandItem* Add(double AValue);
  TGaugeHandItem* Get(int32_t Index) const { return static_cast<TGaugeHandItem*>(Items(Index)); }
  void Put(int32_t Index, TGaugeHandItem* Value) { Get(Index)->Assign(Value); }
};

class TCircularGauge : public TCustomGaugeMinMax {
public:
  explicit TCircularGauge(TComponent* AOwner);
  ~TCircularGauge() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  // 1 "Light", 2 "Flat", 3 "Facts".
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void DoBeforeDrawValues() override;
  void DrawAllValues() override;
  // Centred, two mark heights below the dial's centre.
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  void SetGaugePalette(const TColor* Colors, int32_t High) override;
  using TCustomGaugeMinMax::SetGaugePalette;
  // Raising the minimum lifts the value with it.
  void SetMinimum(double Value) override;
  TChartAxis* Axis() const override;
  virtual String GetLabel(double Value) const;

  // ---- Geometry ----
  void CalcRadius();
  int32_t CircleXCenter() const { return (IOrigRect.Left + IOrigRect.Right) / 2; }
  int32_t CircleYCenter() const { return (IOrigRect.Top + IOrigRect.Bottom) / 2; }
  static TPoint CalcPoint(double Angle /* radians */, const TPoint& Center, double XRadius, double YRadius);
  // The scale angle of X, measured from Minimum.
  double ValueToAngle(double X) const;
  // The scale angle of the value V plus 90 (the bands' and cap's form).
  double CalcValue(double V) const;
  int32_t CalcDistance(double Percent) const;
  // The point at Percent of the radius in the direction of the scale
  // angle Angle (degrees), never beyond the rim.
  TPoint CappedPoint(double Angle, double Percent) const;
  int32_t XRadius() const { return FXRadius; }
  int32_t YRadius() const { return FYRadius; }
  const TPoint& Center() const { return ICenter; }
  double StartAngle() const { return IStartAngle; }

  // ---- Settings ----
  TGaugeSeriesPointer* CenterCap() const { return FCenter.get(); }
  void SetCenter(TGaugeSeriesPointer* Value);
  TSeriesPointer* EndPoint() const { return FEndPoint.get(); }
  void SetEndPoint(TSeriesPointer* Value);
  bool LabelsInside() const { return FLabelsInside; }
  void SetLabelsInside(bool Value);
  bool RotateLabels() const { return FRotateLabels; }
  void SetRotateLabels(bool Value);
  double TotalAngle() const { return FTotalAngle; }
  // Stored, then kept within 0..360.
  void SetTotalAngle(double Value);
  double RotationAngle() const { return FRotAngle; }
  void SetRotAngle(double Value);
  bool Circled() const { return FCircled; }
  void SetCircled(bool Value);
  bool FillToSemiCircle() const { return FFillToSemiCircle; }
  void SetFillToSemicircle(bool Value);
  bool AutoPositionLinearGauge() const { return FAutoPositionLinear; }
  void SetAutoPositionLinearGauge(bool Value);
  bool AutoPositionNumericGauge() const { return FAutoPositionNumeric; }
  void SetAutoPositionNumericGauge(bool Value);
  bool AutoValueLinearGauge() const { return FAutoValueLinear; }
  void SetAutoValueLinearGauge(bool Value);
  bool AutoValueNumericGauge() const { return FAutoValueNumeric; }
  void SetAutoValueNumericGauge(bool Value);
  int32_t GetDisplayTotalAngle();
  void SetDisplayTotalAngle(int32_t Value);
  int32_t GetDisplayRotationAngle();
  void SetDisplayRotationAngle(int32_t Value);

  // ---- Hands ----
  // Made with one hand at 0 on first use.
  TGaugeHands* GetHands();
  TGaugeHands* Hands() { return GetHands(); }
  void SetHands(TGaugeHands* Value);
  void SetHandsParentChart();
  TGaugeHand* GetHand();
  TGaugeHand* Hand() { return GetHand(); }
  void SetHand(TGaugeHand* Value);
  int32_t GetHandOffset() { return GetHand()->Offset(); }
  void SetHandOffset(int32_t Value) { GetHand()->SetOffset(Value); }

  // ---- Embedded gauges ----
  // Made on first read: an inactive, embedded series of the chart on two
  // new axes of its own.
  TLinearGauge* GetLinearGauge();
  TLinearGauge* LinearGaugeIfAny() const { return FLinearGauge; }
  // Copied in; nullptr frees the embedded gauge.
  void SetLinearGauge(TLinearGauge* Value);
  TNumericGauge* GetNumericGauge();
  TNumericGauge* NumericGaugeIfAny() const { return FNumericGauge; }
  void SetNumericGauge(TNumericGauge* Value);
  TRect CalcLinearGaugeBounds() const;
  TRect CalcNumericGaugeBounds() const;

  // The embedded gauges are series of the chart, written with its other
  // series; the dial writes where they stand among them, so that a read
  // finds and embeds them again.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CalcOrigRect() override;
  TFramedBorder* CreateFrame() override;
  void DrawFace() override;
  void SetValues() override;
  void DrawAxis() override;
  void DrawAxisMinorTick(const TPoint& P0, const TPoint& P1) override;
  void DrawColorLine(TGaugePointerRange* Range) override;
  void DrawHand() override;
  void SetAxisOnce() override;
  virtual void DrawCenter();
  void DrawEnd(const TPoint& P);
  void DrawOneHand(TGaugeHand* H);
  TCircularFrame* CircularFrame();

  TPoint ICenter;
  double IStartAngle = 0;

private:
  template <class T>
  void SetCircularField(T& Field, T Value);
  // The embedded gauge made ready: custom axes, embedded, inactive.
  void Embed(TCustomGauge* G);
  // S's place among the series a chart file holds; -1 when not there.
  int32_t WrittenIndex(const TChartSeries* S) const;
  // The read gauge at Index of the chart's series, embedded as Field.
  template <class T>
  void Reembed(T*& Field, int32_t Index);

  std::unique_ptr<TGaugeSeriesPointer> FCenter;
  std::unique_ptr<TSeriesPointer> FEndPoint;
  std::unique_ptr<TGaugeHands> FHands;
  bool FLabelsInside = true;
  bool FRotateLabels = true;
  double FTotalAngle = 300;
  bool FCircled = true;
  double FRotAngle = 0;
  int32_t FXRadius = 0;
  int32_t FYRadius = 0;
  TNumericGauge* FNumericGauge = nullptr;
  TLinearGauge* FLinearGauge = nullptr;
  bool FAutoPositionNumeric = true;
  bool FAutoValueNumeric = true;
  bool FAutoPositionLinear = true;
  bool FAutoValueLinear = true;
  bool FFillToSemiCircle = true;
  // Places of the embedded gauges read from a chart file, until Loaded.
  int32_t IReadNumericIndex = -1;
  int32_t IReadLinearIndex = -1;
};
