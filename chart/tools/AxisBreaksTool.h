#pragma once
// Value ranges cut out of one axis (TAxisBreaksTool). Each enabled break
// removes StartValue..EndValue from the axis scale and puts a gap of
// GapSize pixels in its place, drawn across the plot area as a zig-zag
// band, a straight band or not at all. The tool reshapes the axis by
// taking over its value-to-pixel and pixel-to-value mappings (the two stay
// inverse on every orientation), its line, its scale length and its label
// stepping, and hooks the chart's axis labels, scrolling and point drawing
// and the marks of the series then on the chart. While the tool is on, the
// chart's label handler and the series' mark handlers that were there
// before rest (the scroll handler is still called first); they get their
// places back when the tool leaves the axis or the chart. A tool takes off
// only the axis hooks it put on itself: a copy that never hooked the axis
// leaves its original's in place when it goes.
//
// Published: Axis (as the axis tool base stores it), Brush, Breaks,
// ScaleAdjustment (always stored), GapSize (5); Active is not stored.
// Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Collection.h"

#include <map>
#include <memory>

class TAxisBreaksTool;
class TChartSeries;

enum TAxisBreakStyle : uint8_t { tabSmallZigZag, tabZigZag, tabLine, tabNone };

class TAxisBreak : public TCollectionItem {
public:
  explicit TAxisBreak(TCollection* ACollection);
  // A break deleted directly, not through Delete or Clear, still tells its
  // collection's listeners while it is whole.
  ~TAxisBreak() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  TAxisBreakStyle AxisBreakStyle() const { return FStyle; }
  void SetAxisBreakStyle(TAxisBreakStyle Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  double EndValue() const { return FEndValue; }
  void SetEndValue(double Value);
  double StartValue() const { return FStartValue; }
  void SetStartValue(double Value);
  // Enabled and not empty: the break reshapes the axis.
  bool InForce() const { return FEnabled && FStartValue != FEndValue; }

private:
  void Changed();
  TAxisBreakStyle FStyle = tabZigZag;
  bool FEnabled = true;
  double FEndValue = 0;
  double FStartValue = 0;
};

// Tells its listeners each break about to leave (pages that show one).
class TAxisBreaks : public TLeaveTellingCollection {
public:
  explicit TAxisBreaks(TAxisBreaksTool* ATool);
  String ClassName() const override;
  TAxisBreak* Add(double AStart, double AEnd);
  TAxisBreak* Items(int32_t Index) const;
  void SetItems(int32_t Index, TAxisBreak* Value);
  TAxisBreaksTool* ITool = nullptr;

private:
  friend class TAxisBreak;

protected:
  void Update(TCollectionItem* Item) override;
};

class TAxisBreaksTool : public TZuzCustomToolAxis {
public:
  explicit TAxisBreaksTool(TComponent* AOwner);
  // Leaves the axis and the chart first (their handlers come back).
  ~TAxisBreaksTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void SetAxis(TChartAxis* Value) override;
  void ForgetAxis(const TChartAxis* Gone) override;
  void ChartEvent(TChartToolEvent AEvent) override;

  TAxisBreaks* Breaks() const { return FBreaks.get(); }
  void SetBreaks(TAxisBreaks* Value);
  int32_t GapSize() const { return FGapSize; }
  void SetGapSize(int32_t Value) { SetIntegerProperty(FGapSize, Value); }
  double ScaleAdjustment() const { return FScaleAdjustment; }
  void SetScaleAdjustment(double Value) { FScaleAdjustment = Value; }

  // The pixel shift of Value (positive towards larger pixels on a normal
  // horizontal axis).
  int32_t BreakSizeUpTo(double Value) const;
  // The removed length of the breaks strictly inside AFrom..ATo; also
  // stores their gaps in the axis' gap total.
  double TotalLength(double AFrom, double ATo);
  // The two mappings that replace the axis' own.
  int32_t CalcBreaks(double Value) const;
  double AdjustCalcPosPoint(int32_t Pixel) const;

private:
  bool HasBreaks() const { return FBreaks->Count() > 0; }
  double ExactPixelValue(double V, int32_t Pixel, double PixelValue) const;
  // Pixels grow with the values on the axis (horizontal not inverted,
  // vertical inverted).
  bool PixelsRise() const;
  void AxisDrawLine(TChartAxis* Sender);
  void CheckNextLabelValue(double& Value);
  void ChartGetAxisLabel(TChartAxis* Sender, String& LabelText);
  void AxisBreakDoAllowScroll(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll);
  void GetMarkText(TChartSeries* Sender, int32_t ValueIndex, String& MarkText);
  // Serves every axis-breaks tool of the series' chart, so it outlives
  // whichever tool put it there.
  static void DrawValue(TChartSeries* Series, int32_t ValueIndex);
  void DrawBreak(TAxisBreak* Break, int32_t P);
  void DrawZigZag(TAxisBreakStyle Style, int32_t P);
  void HookSeriesMarks(TCustomAxisPanel* Chart);
  void UnhookSeriesMarks();
  void UnhookAxis();

  std::unique_ptr<TAxisBreaks> FBreaks;
  double FScaleAdjustment = 1e-07;
  int32_t FGapSize = 5;
  TAxisOnGetLabel IOldLabel;
  std::function<void(TChartAxis*, double&, double&, bool&)> IOldAxisAllowScroll;
  TCustomAxisPanel* IHookedChart = nullptr;
  // The breaks tool of the same chart whose handlers IOldLabel and
  // IOldAxisAllowScroll are: it joined before this one.
  TAxisBreaksTool* IPrevInChain = nullptr;
  // The axis that carries this tool's hooks (a copy holds its original's
  // axis without them).
  TChartAxis* IHookedAxis = nullptr;
  // The mark handlers the series had before, given back on leaving.
  std::map<TChartSeries*, std::function<void(TChartSeries*, int32_t, String&)>> IOldMarkText;
};
