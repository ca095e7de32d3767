#pragma once
// What the financial and special series tests share beside the series
// tests' pixel chart.
#include "chart/series/tests/SeriesTestSupport.h"

#include <functional>

// The rectangles the last drawing recorded, without the panel's
// background: the series' own bodies, bricks and boxes.
QStringList DrawnRectangles(const TPixelChart& C);

// One expected gallery entry of a series kind.
struct TGalleryRow {
  const char* Class;
  const char* Caption; // line breaks as "\n"
  const char* Page;
  int32_t GallerySeries;
};
// Each class has exactly one entry, with its caption, page and number of
// gallery series, in the order of Rows.
void ExpectGalleryRows(std::initializer_list<TGalleryRow> Rows);

class TCustomChart;
// The chart as a chart file writes it.
QByteArray WriteChart(TCustomChart& C);

class TChartSeries;
// Check on a clone of Series, then on the only series of a chart read back
// from the chart file of Chart (which holds Series alone); the special
// kinds' classes registered. Each copy is traced by where it came from.
void ExpectCopiesKeep(TChartSeries* Series, TCustomChart& Chart, const std::function<void(TChartSeries*)>& Check);
// A new series of kind S named Name, owned by and shown on chart C.
template <class S>
S* AddNamed(TCustomAxisPanel& C, const char* Name)
{
  auto* Series = Add<S>(C);
  Series->SetName(QString::fromLatin1(Name));
  return Series;
}

class TImageChart;
// C drawn on a real canvas over a white background without grid lines, its
// values the pixels of its W x H image.
void UseWhitePixelCanvas(TImageChart& C);
// The colour drawn at the point (X, Y) of Series' axes.
TColor DrawnColor(const TImageChart& C, const TChartSeries* Series, double X, double Y);
