#pragma once
// What the map tests share: a 2D chart over a recording canvas whose
// hidden, fixed axes map one value to one pixel, with a map series on it.
#include "chart/series/map/MapSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <initializer_list>
#include <utility>

// Axes 0..W and 0..H on a W x H chart: value X is pixel column X, value Y
// pixel row H - Y.
struct TMapChart {
  explicit TMapChart(int32_t W = 400, int32_t H = 300);
  // A polygon with the given vertices, text and value.
  TZuzPolygon* AddShape(std::initializer_list<std::pair<double, double>> Points, const String& Text = String(),
                        double Z = 0);
  QStringList Redraw();
  TImageChart Chart;
  TRecordingCanvas* Canvas;
  TMapSeries* Map;
};

// Texts of the series' polygons in list order.
QStringList ShapeTexts(const TMapSeries& S);
