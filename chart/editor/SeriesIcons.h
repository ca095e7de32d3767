#pragma once
// The pictures of the series kinds that have no editor bitmap of their own:
// a 24 x 24 picture (a line, bars, an area, points, a pie, or a generic
// plot), with the function's mark over it when a function computes the
// series. The chart core's ZuzDrawBitmapEditor shows them through its
// stand-in, which the editor's start-up sets to ZuzSeriesIconBitmap.
#include "rtl/Types.h"

class TBitmap;
class TChartSeries;
class TPersistent;
class QImage;

// The picture of Element's kind, keyed for drawing, in ABitmap; false for
// an element that is no series.
bool ZuzSeriesIconBitmap(const TPersistent* Element, TBitmap* ABitmap);
// The picture of a series' kind alone.
QImage ZuzSeriesIcon(const TChartSeries* Series);
