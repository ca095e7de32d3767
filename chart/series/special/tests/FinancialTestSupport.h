#pragma once
// What the financial and special series tests share beside the series
// tests' pixel chart.
#include "chart/series/tests/SeriesTestSupport.h"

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
// A new series of kind S named Name, owned by and shown on chart C.
template <class S>
S* AddNamed(TCustomAxisPanel& C, const char* Name)
{
  auto* Series = Add<S>(C);
  Series->SetName(QString::fromLatin1(Name));
  return Series;
}
