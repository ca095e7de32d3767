#pragma once
// A lamp over the chart: TLightFilter darkens a picture by the distance of
// each pixel from a light point (linearly, or by its square for a
// spotlight), and TLightTool runs such a filter over the chart image at a
// chosen step of the chart's drawing, the light point optionally following
// the mouse. The filter is registered with the picture filters, so it works
// wherever they do. The tool's editor form, "TLightToolEditor", is found by
// class name. Main thread only.
#include "chart/canvas/ZuzFilter.h"
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TBitmap;

enum TLightStyle : uint8_t { lsLinear, lsSpotLight };
enum TLightDrawStyle : uint8_t { ldsAfterChart, ldsBeforeChart, ldsAfterSeries, ldsBeforeSeries, ldsBeforeAxes };

// Published Factor (10), Left (-1), Style (lsLinear), Top (-1). Left and Top
// are the light point in the bitmap's pixels; -1 is the bitmap's centre.
class TLightFilter : public TZuzFilter {
public:
  explicit TLightFilter(TCollection* ACollection = nullptr);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  using TZuzFilter::Apply;
  // Darkens each pixel of R (inclusive) by its distance from the light
  // point; the strength is measured against the whole bitmap's diagonal.
  void Apply(TBitmap* Bitmap, const TRect& R) override;
  void CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged) override;
  String Description() const override;

  int32_t Factor() const { return FFactor; }
  void SetFactor(int32_t Value) { FFactor = Value; }
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value) { FLeft = Value; }
  TLightStyle Style() const { return FStyle; }
  void SetStyle(TLightStyle Value) { FStyle = Value; }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value) { FTop = Value; }

private:
  int32_t FFactor = 10;
  int32_t FLeft = -1;
  TLightStyle FStyle = lsLinear;
  int32_t FTop = -1;
};

// Published: Active, DrawStyle (ldsAfterChart), Factor (10), FollowMouse
// (False), Left (-1), Style (lsLinear), Top (-1); the filter's values live
// in the tool's own filter.
class TLightTool : public TZuzCustomTool {
public:
  explicit TLightTool(TComponent* AOwner);
  ~TLightTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Repaints when it has a chart.
  void SetParentChart(TCustomAxisPanel* Value) override;
  // Lights the chart at the drawing step DrawStyle names; never into a
  // metafile and never from inside its own lighting.
  void ChartEvent(TChartToolEvent AEvent) override;
  // With FollowMouse, a move puts the light point under the mouse.
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  TLightDrawStyle DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TLightDrawStyle Value);
  int32_t Factor() const { return FFilter->Factor(); }
  void SetFactor(int32_t Value);
  bool FollowMouse() const { return FMouse; }
  void SetFollowMouse(bool Value) { FMouse = Value; }
  int32_t Left() const { return FFilter->Left(); }
  void SetLeft(int32_t Value);
  TLightStyle Style() const { return FFilter->Style(); }
  void SetStyle(TLightStyle Value);
  int32_t Top() const { return FFilter->Top(); }
  void SetTop(int32_t Value);
  TLightFilter* Filter() const { return FFilter.get(); }

private:
  void CheckBuffer();
  void Iluminate();

  TLightDrawStyle FDrawStyle = ldsAfterChart;
  std::unique_ptr<TLightFilter> FFilter;
  bool FMouse = false;
  std::unique_ptr<TBitmap> Buffer;
  bool InsideLighting = false;
};
