#pragma once
// What the chart windows (time-series graph, depth-profile graph, position
// graph) share on top of the display-window frame: the chart Chart1 over
// the whole client area with the pop-up menu, its look, the "Chart" entry
// with the copy action, the axis click, and the reading of the core's texts
// into points.
//
//   - the chart: 2D (no walls) on the anti-aliased canvas, panel colour 4194304, a
//     background gradient from 15378841 to 16777088, no title, margins in
//     pixels, the middle mouse button scrolls, the legend at the top listing
//     the series in plain text in their own colours with check boxes (a
//     cleared box hides the line), right and top axes hidden, print margins
//     left 15, top 22 (the kind may change them), OnClickAxis to the
//     frame's chart-scale dialog (an axis showing dates opens none); while
//     no line holds a point the axes keep their range and the date axis
//     shows no labels;
//   - item lines (graph and depth-profile kinds): one fast line per shown
//     item, ascending, owned by the window, titled with the item's name,
//     pen width 2, x order none, each on a custom axis of its own in the
//     line's colour, stacked outward from the plot's edge;
//   - a value is the core's text read with the process-wide number format;
//     a text that is no number ("-----" while an instrument has no reading)
//     or no finite number is plotted as 0 at its time: the line is not
//     broken and nothing is reported;
//   - a point's time is its date stamp's day and its time stamp's whole
//     seconds, as written with the core's en-GB formats and read back;
//   - the refresh pacer's pass brings the lines up to the recorded samples
//     and has the chart drawn on the painter thread (ChartPicture.h); the
//     window shows the finished picture.
//
// Main thread only.
#include "app/windows/DisplayWindow.h"
#include "chart/core/SeriesCreation.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class TChart;
class TChartActionCopy;
class TChartActionEdit;
class TChartActionSave;
class TChartSeries;
class TFastLineSeries;
class TPictureChart;

class TChartWindow : public TDisplayWindow, public ISeriesReplacedListener {
public:
  ~TChartWindow() override;

  TChart* Chart1 = nullptr;
  TChartActionEdit* ChartActionEdit1 = nullptr;
  TChartActionCopy* ChartActionCopy1 = nullptr;
  TChartActionSave* ChartActionSave1 = nullptr;

  // The value of a text as a point takes it: 0 for a text that is no
  // finite number, so the line goes on at that sample's time.
  static double PointValue(const String& Text);
  // The x of a point stamped Date and Time: Date's day plus Time's whole
  // seconds.
  static double PointTime(TDateTime Date, TDateTime Time);

  // Chart1, whose pictures the painter thread draws.
  TPictureChart* PictureChart() const { return FPictureChart; }
  // The lines brought up to the recorded samples; the chart handed to the
  // painter thread when they changed.
  void Refresh() override;
  bool RefreshDeferred() const override;
  void WaitForPictures() override;

protected:
  TChartWindow(IDisplayHost& Host, TMdiChildKind Kind, const char* FormName, const char* Caption, TItemChoice Choice);

  // The chart's margins, pixels.
  void SetChartMargins(int32_t Top, int32_t Right, int32_t Bottom, int32_t Left);
  // How the item lines' axes stand: vertical ones to the left of the plot
  // (graph), horizontal ones below it (depth profile).
  enum class TItemAxes : uint8_t { Vertical, Horizontal };
  // Frees every line and custom axis, then makes one line and axis per
  // shown item; XDateTime marks the lines' x values as dates. Repaints.
  void MakeItemLines(TItemAxes Axes, bool XDateTime);
  // The line made for shown item K (0-based, ascending item order),
  // wherever it now stands in the chart, or the series that took its place
  // when the chart editor changed its kind; nullptr once it is freed (the
  // chart editor deletes and reorders series).
  TChartSeries* Line(int32_t K) const;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The line's samples, kept ones too, go to the series of the new kind.
  void SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries) override;
  // Appends (X, Y) to Line; first drops the oldest point when the line
  // holds more than Limit points (a negative Limit keeps them all).
  static void AddPoint(TChartSeries& Line, double X, double Y, int32_t Limit);

  // ---- Points of the samples recorded since the last refresh ---------------
  // (X, Y) kept for Line, to be appended by ApplyPoints as AddPoint would.
  // No more are kept than AddPoint would leave of them.
  void RecordPoint(TChartSeries& Line, double X, double Y, int32_t Limit);
  // Every kept point appended, each line in one update: what AddPoint of
  // each point in turn leaves, with the oldest dropped in one go.
  void ApplyPoints(int32_t Limit);
  void DiscardPoints() { FPending.clear(); }
  void DiscardSamples() override { DiscardPoints(); }

  // The process-wide long time format is "HH:mm:ss" after a window has
  // written its points, whatever it was before, also when the writing
  // fails. A point's time is reckoned, not written out and read back, so
  // the writing needs no format of its own meanwhile; and a chart's labels
  // drawn on the painter thread may read the format at any time, so it is
  // changed only when it differs, and only once no chart is drawn.
  class TLongTimeScope {
  public:
    TLongTimeScope() = default;
    ~TLongTimeScope();
    TLongTimeScope(const TLongTimeScope&) = delete;
    TLongTimeScope& operator=(const TLongTimeScope&) = delete;
  };

private:
  class TLineColours;
  // The lines' colours changed (a palette or a theme): each item axis,
  // still in the colour this window gave it, takes its line's new one; an
  // axis the user coloured otherwise keeps its colours.
  void LineColoursChanged();

  TPictureChart* FPictureChart = nullptr;
  std::vector<TChartSeries*> FLines;
  // The colour each line's item axis was given, by line.
  std::vector<TColor> FAxisColours;
  std::unique_ptr<TLineColours> FLineColours;
  struct TPendingLine {
    TChartSeries* Line;
    std::deque<std::pair<double, double>> Points;
  };
  std::vector<TPendingLine> FPending;
};
