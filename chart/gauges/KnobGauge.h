#pragma once
// The knob gauge: a circular gauge drawn as a rotary knob, a large round
// centre with a glossy highlight, a short triangular hand, and the scale
// and its ranges around it. With ActiveCenter the user turns it with the
// mouse: a left press on the centre grabs it, and dragging clockwise or
// anticlockwise around the centre raises or lowers the value by one
// percent of the range per move (a move along one axis only counts for
// nothing). The knob hears its chart's mouse events as an event listener.
//
// Until the centre has been drawn once the grab area is empty; it is the
// drawn centre whether or not the highlight shows.
//
// Published (default): ActiveCenter (False), AxisInside (False),
// HighLight, ShowInLegend (False), and the circular gauge's. Main thread only.
#include "chart/core/ZuzEvent.h"
#include "chart/gauges/CircularGauge.h"

#include <memory>

class TZuzGradient;

class TKnobGauge : public TCircularGauge, public IZuzEventListener {
public:
  explicit TKnobGauge(TComponent* AOwner);
  ~TKnobGauge() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  // Leaves the old chart's listeners and joins the new one's.
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DrawAllValues() override;
  void SetGaugePalette(const TColor* Colors, int32_t High) override;
  using TCircularGauge::SetGaugePalette;
  void PrepareForGallery() override;
  // The mouse turning.
  void ZuzEvent(TZuzEvent* Event) override;

  TPoint CenterPoint() const { return TPoint(CircleXCenter(), CircleYCenter()); }
  // Centred on the circle's centre, the centre cap's half sizes.
  TRect CalcRectangle() const;
  // The area a press grabs (the centre knob's ellipse).
  const TRect& InnerEllipse() const { return FInnerEllipse; }
  bool Grabbed() const { return FActiveChange; }

  bool ActiveCenter() const { return FActiveCenter; }
  void SetActiveCenter(bool Value);
  bool AxisInside() const { return FAxisInside; }
  void SetAxisInside(bool Value);
  TZuzGradient* HighLight() const { return FHighLight.get(); }
  void SetHighLight(TZuzGradient* Value);

protected:
  void CalcOrigRect() override;
  void DrawFace() override;
  void SetValues() override;
  void DrawAxis() override;
  void DrawColorLine(TGaugePointerRange* Range) override;
  void SetAxisOnce() override;
  void DrawCenter() override;
  void DrawHighLight(TRect R, int32_t StartAngle, int32_t EndAngle, bool Shifted);

private:
  void RestoreCursor();

  bool FActiveCenter = false;
  bool FActiveChange = false;
  bool FAxisInside = false;
  std::unique_ptr<TZuzGradient> FHighLight;
  TRect FInnerEllipse;
  int32_t IAxisGap = 0;
  int32_t OldX = -1;
  int32_t OldY = -1;
  TCursor OldCursor = -1;
};

extern const TColorArray KnobGaugePalette;
