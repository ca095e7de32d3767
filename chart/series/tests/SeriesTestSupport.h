#pragma once
// What the series tests share: a chart over a recording canvas whose
// hidden, fixed axes make a value its pixel, so that the expected drawing
// can be written in pixels.
#include "chart/core/tests/CoreTestSupport.h"

#include <QStringList>

#include <functional>

// X values are pixel columns, Y values pixel rows (Y(row) converts).
class TPixelChart : public TImageChart {
public:
  // Over Canvas when given (it becomes the chart's), else over a plain
  // recording canvas.
  explicit TPixelChart(std::unique_ptr<TRecordingCanvas> Canvas = nullptr);
  // The Y value drawn at pixel row Row.
  double Y(int Row) const { return R.Top + R.Bottom - Row; }
  // Draws and returns the lines drawn, as "x0,y0-x1,y1".
  QStringList Redraw();
  QStringList Segments() const;
  TRecordingCanvas* Canvas;
  TRect R;
};

// The lines of a recording canvas' log (MoveTo / LineTo), as "x0,y0-x1,y1".
QStringList LoggedSegments(const QStringList& Log);
// The texts a recording canvas' log wrote with TextOut, in order.
QStringList LoggedTexts(const QStringList& Log);

// A new series of kind S owned by and shown on chart C.
template <class S>
S* Add(TCustomAxisPanel& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  return Series;
}

// Axes hidden, no margins, 2D, the bottom axis fixed at XMin..XMax and
// the left one at YMin..YMax: values map straight onto the chart's area.
void FixPlainScale(TCustomAxisPanel& C, double XMin, double XMax, double YMin, double YMax);

// A complete chart drawn for a golden image.
struct TGoldenChartCase {
  const char* Name;
  bool In3D;
  int32_t W, H;
  std::function<void(TImageTChart&)> Build;
};
// Builds and draws the case on the aliased and on the anti-aliased canvas
// and compares each picture with tests/data/<Name>_gdi.png and
// <Name>_gdiplus.png (per-pixel tolerance 8, up to 60 pixels off).
void CheckChartGoldens(const TGoldenChartCase& K);
