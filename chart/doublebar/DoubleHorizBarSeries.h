#pragma once
// Two sets of horizontal bars back to back around a shared column of
// category labels, as in a population pyramid (TDoubleHorizBarSeries).
//
// The series itself is the right half and draws in its own (host) chart;
// the left half is a plain horizontal bar series (LeftSeries) living in
// the one inner chart of a sub-chart tool that the series creates on first
// need, hidden from the tool editor, and lays over the host's left part:
//   - while the series is active the host's left margin is SplitSize (in
//     the host's margin units), where the right half begins; otherwise
//     the margin's default, 3;
//   - before each axis layout of the host the inner chart takes the width
//     left of the host's category labels and the host's height, with its
//     chart rectangle from 50 pixels to its right edge and the host
//     rectangle's top and bottom, and before each drawing pass it takes
//     the host's 3D view, walls (without the side walls), this series'
//     axis and mark settings;
//   - the left series stands on the inner chart's right axis, whose
//     labels are blanked so that the categories show once, and its
//     horizontal axis is inverted exactly when this series' is not.
// The sub-chart tool is streamed with the host's tools; after loading the
// series adopts the host's first sub-chart tool, not held by another
// double bar, whose first inner chart holds a horizontal bar series first.
// A file that has none (an empty sub-chart, or one holding another kind)
// gets a new left half instead of failing.
//
// Published besides the horizontal bar series' (default): SplitSize (50),
// InvertedHoriz and InvertedVert (False; kept by the axes). Main thread
// only.
#include "chart/series/BarSeries.h"

class TChart;
class TSubChart;
class TSubChartTool;

class TDoubleHorizBarSeries : public THorizBarSeries {
public:
  explicit TDoubleHorizBarSeries(TComponent* AOwner);
  // Frees the left series, then the sub-chart tool with its inner chart;
  // the host's left margin goes back to its default.
  ~TDoubleHorizBarSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  // Adopts the left half kept in the host's sub-chart tools (see above).
  void Loaded() override;
  // The sub-chart tool follows the series' state; repositions.
  void SetActive(bool Value) override;
  // The tool follows to the chart; with a chart the category labels are
  // centred, the inner chart takes the chart's colour palette, and the
  // halves are repositioned. The chart left behind gets its left margin
  // back.
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DoBeforeDrawChart() override;
  void BeforeCalcAxis() override;
  // The bar formatting, then the left series' axes follow this one's.
  void AssignFormatting(TChartSeries* Source) override;
  void SetColorEachPoint(bool Value) override;
  // Both halves.
  void Clear() override;
  // Both halves; the left one only when it holds that point.
  void Delete(int32_t ValueIndex) override;
  using THorizBarSeries::Delete;
  // The bar samples on this series, then for each of its points the value
  // times a random fraction (0 up to 1) on the left series, with the same
  // label (FillSampleValues clears both halves first).
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  // The bar preview; the left series takes this series' formatting, and
  // the host's title stops adjusting its frame.
  void PrepareForGallery() override;
  // The gallery switched 3D: the host's view becomes orthogonal.
  void GalleryChanged3D(bool Is3D) override;

  // RightValue on this series, then LeftValue on the left one, both with
  // the label and colour; answers the right point's index.
  int32_t Add(double LeftValue, double RightValue, const String& ALabel = String(), TColor AColor = clDefault);
  using THorizBarSeries::Add;

  TChartSeries* RightSeries() { return this; }
  // Created on first call, with its sub-chart tool and inner chart.
  THorizBarSeries* LeftSeries();
  // The inner chart holding the left series (creates the left half).
  TChart* LeftChart();
  // The sub-chart tool, nullptr before the left half exists.
  TSubChartTool* SubChartTool() const { return FChart; }

  int32_t SplitSize() const { return FSplit; }
  // Stores and repaints when changed; an active series in a chart moves
  // the host's left margin to it.
  void SetSplit(int32_t Value);
  // This series' axis is inverted; False without a chart.
  bool GetInvHoriz() const;
  // The left half's horizontal axis takes the opposite.
  void SetInvHoriz(bool Value);
  bool GetInvVert() const;
  // Both halves' vertical axes take the flag.
  void SetInvVert(bool Value);

protected:
  // The tool or the left series freed elsewhere (with their chart) is
  // forgotten.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void AdjustAxes();
  void DoReposition();
  void Assign3D();
  void ApplyHostMargin();
  // The left-blanking label handler on the inner chart.
  void HookInnerChart();
  void TakeLeftHalf(TSubChartTool* Tool, THorizBarSeries* Left);
  TSubChart* SubChart() const;
  TChart* InnerChart() const;
  bool HoldsTool(const TSubChartTool* Tool) const { return FChart == Tool; }

  TSubChartTool* FChart = nullptr;
  int32_t FSplit = 50;
  THorizBarSeries* ILeft = nullptr;
  // The inner chart rectangle set last: setting it repaints.
  TRect IInnerRect;
};

// "Double Horiz. Bar" on the gallery's Standard page with one preview
// series; registering again adds nothing.
void RegisterDoubleHorizBarSeries();
void UnRegisterDoubleHorizBarSeries();
