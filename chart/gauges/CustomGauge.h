#pragma once
// The base of every gauge: a series that holds exactly one value (its
// point 0) and draws a self-contained instrument in a rectangle of its own
// inside the chart area, not against the chart's axes.
//
// Layout (CalcOrigRect): CustomBounds when set; else the chart rectangle
// (less the frame's shadow and emboss) is shared by the chart's active,
// not embedded gauges: side by side when every one of them is circular and
// the area is wider than high, stacked from the top otherwise; each slot
// gives up 3 pixels at its right or bottom, also for a gauge alone. A
// gauge that is not counted (inactive or embedded) takes the first slot.
//
// Drawing pass: the gauge rectangle, the frame around it when it exists
// and shows, the face in the rectangle inside the frame (INewRect); the
// kinds draw their instrument after that.
//
// The palette holds 24 colours read by role (GetPaletteColor): 3-5 face
// gradient, 4 and 20 numeric markers, 6-8 red range, 9-11 green range, 12
// hand pen, 13-15 circular hands, 16 embedded linear labels, 17 knob
// centre, 20-21 axis label and title fonts, 22-23 tick and minor tick pens.
//
// Published (default): Face, Frame (made when read), Value (0). Main
// thread only.
//
// The face (and the linear gauge's scale area) is a shape that also
// writes its brush (with the gradient), its frame pen and its
// transparency: the user edits them in the shape and brush dialogs, and a
// plain shape would leave them out of a chart file.
#include "chart/canvas/DroppedPart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ColorPalettes.h"

#include <memory>
#include <vector>

class TFramedBorder;
class TNumberAnimation;
class TZuzShape;

// A new face or scale area shape, without panel.
std::unique_ptr<TZuzShape> NewGaugeShape();

class TCustomGauge : public TChartSeries {
public:
  explicit TCustomGauge(TComponent* AOwner);
  ~TCustomGauge() override;
  String ClassName() const override;

  // From another gauge: face, frame (a source without one frees this
  // gauge's), value; then the series'.
  void Assign(TPersistent* Source) override;
  // The face and the frame follow the chart (not while being destroyed).
  void SetParentChart(TCustomAxisPanel* Value) override;
  // Layout, frame and face; the kinds draw the rest.
  void DrawAllValues() override;
  // 0 when (X, Y) lies in the gauge rectangle, edges included; else -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  bool UseAxis() const override { return false; }
  // A gauge draws as one whole instrument: embedded gauges share the
  // depth of their dial, and drawing them as a group point by point would
  // skip each gauge's own pass.
  bool MoreSameZOrder() const override { return false; }
  // The series' preparation; unless IGalleryStatic, a looping animation
  // of Value from 0 to 100 and back, started at once.
  void PrepareForGallery() override;
  // Gauges are drawn flat: the chart's 3D view goes off.
  void GalleryChanged3D(bool Is3D) override;

  // Point 0's value; 0 when the points were cleared.
  double Value() const { return GetValue(); }
  double GetValue() const;
  // Adds the point when there is none; else changes point 0 when AValue
  // differs (repaint). Both fire OnChange; an equal value does nothing.
  virtual void SetValue(double AValue);

  TZuzShape* Face() const { return FFace.get(); }
  void SetFace(TZuzShape* Value);
  // Made on first read (CreateFrame), with the gauge's chart.
  TFramedBorder* GetFrame();
  TFramedBorder* Frame() { return GetFrame(); }
  TFramedBorder* FrameIfAny() const { return FFrame.get(); }
  // Copies Value; nullptr drops the frame: the gauge goes on as one
  // without, until it is read again.
  void SetFrame(TFramedBorder* Value);

  // The palette's entry Index (its last entry beyond the end); without a
  // palette the chart's default series colour, black without a chart.
  TColor GetPaletteColor(int32_t Index) const;
  const TColorArray& GaugeColorPalette() const { return FPalette; }
  // Colors[0..High] become the palette; the face gradient takes entries 3,
  // 4 and 5 and shows.
  virtual void SetGaugePalette(const TColor* Colors, int32_t High);
  void SetGaugePalette(const TColorArray& Colors)
  {
    SetGaugePalette(Colors.data(), static_cast<int32_t>(Colors.size()) - 1);
  }

  // A two-way number animation of AOwner's "Value", its own looping player
  // at speed 20; both owned by AOwner.
  static TNumberAnimation* CreateAnimation(TComponent* AOwner, double StartValue, double EndValue, int32_t Duration);
  TNumberAnimation* Animation() const { return IAnimation; }

  // The gauge rectangle and the rectangle inside its frame of the last pass.
  const TRect& OrigRect() const { return IOrigRect; }
  const TRect& NewRect() const { return INewRect; }

  // Fixed gauge rectangle in chart pixels; empty: automatic layout.
  TRect CustomBounds;
  TNotifyEvent OnChange;

protected:
  virtual void CalcOrigRect();
  virtual TFramedBorder* CreateFrame();
  virtual void DrawFace();
  // One pass's geometry: the frame's width off INewRect when it shows.
  virtual void SetValues();
  void DoChange();
  // What the palette gave a new gauge's parts is what a chart file
  // compares them with, so that a colour the user sets back to a plain
  // part's own default is written too. The constructors that hand a
  // palette call it last.
  virtual void PaletteAsMade();

  bool ICircled = false;
  bool IGalleryStatic = false;
  TRect INewRect;
  TRect IOrigRect;

private:
  std::unique_ptr<TZuzShape> FFace;
  std::unique_ptr<TFramedBorder> MakeFrame();
  TDroppablePart<TFramedBorder> FFrame;
  TColorArray FPalette;
  TNumberAnimation* IAnimation = nullptr;
};
