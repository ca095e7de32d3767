#pragma once
// The editor icon of a chart element (a series, tool or function) drawn on
// a canvas with its top-left at (X, Y): the bitmap named after the
// element's class, else after its parent class. A series whose kind has no
// such bitmap shows the picture of its kind instead: a 24 x 24 picture (a
// line, bars, an area, points, a pie, or a generic plot), with the
// function's mark over it when a function computes the series. Other
// elements without a bitmap draw nothing.
#include "rtl/Types.h"

class TCanvas;
class TChartSeries;
class TPersistent;
class QImage;

void ZuzDrawBitmapEditor(TCanvas* Canvas, const TPersistent* Element, int32_t X, int32_t Y);
// The picture of a series' kind alone.
QImage ZuzSeriesIcon(const TChartSeries* Series);
