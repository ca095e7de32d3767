#pragma once
// Gradient fills of a rectangle kept for the next identical fill.
//
// A chart's back is one gradient over the whole picture, the same at every
// drawing of the picture while the chart's size and colours stay; working
// out the gradient pixel by pixel costs far more than copying the pixels
// it gave last time. Only a fill whose pixels cannot depend on what lies
// under it is kept: an opaque gradient over whole pixels, painted plainly
// (source over, full opacity) on an image no one else shares, under a
// transform that only moves. Everything the pixels depend on (the brush,
// the rectangle, the transform, the brush origin, the painter's hints, the
// image's format, the clip) must match for the kept pixels to be used, so
// no change of the chart needs to forget them.
//
// Any thread; each thread keeps its own few fills.
#include <optional>

class QBrush;
class QPainter;
class QRect;
class QRectF;

// Q.fillRect(R, B), or the same pixels copied from an earlier fill of this
// thread. Clip is the painter's clip in device pixels (the device when it
// has none); std::nullopt when it is not a rectangle of whole pixels, and
// the fill is then the painter's own and is not kept.
void FillRectKept(QPainter& Q, const QRectF& R, const QBrush& B, const std::optional<QRect>& Clip);
