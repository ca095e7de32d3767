#pragma once
// The icon of a series kind as the editor's lists show it: a 24 x 24
// picture (a line, bars, an area, points, a pie, or a generic plot) drawn
// on a canvas with its top-left at (X, Y). A series with a function shows
// the function's mark over its kind's picture.
#include "rtl/Types.h"

class TCanvas;
class TChartSeries;
class QImage;

void ZuzDrawBitmapEditor(TCanvas* Canvas, const TChartSeries* Series, int32_t X, int32_t Y);
// The picture alone.
QImage ZuzSeriesIcon(const TChartSeries* Series);
