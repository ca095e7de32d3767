#pragma once
// Anti-aliased lines of a solid pen drawn straight into an image, where
// the painter's general stroker would outline and fill each one at many
// times the cost.
//
// Wide segments with flat ends: the chart's line series draw thousands of
// short segments per paint.
//
// Each segment covers, in every pixel column it spans (rows for steep
// segments), the band of the pen's width around the line; the coverage of
// a pixel is the share of its column (row) inside the band. Consecutive
// segments of a polyline share no column, so a joint is not blended twice.
#include <QRect>
#include <QRgb>

#include <span>

class QImage;
class QPen;
class QPointF;

// Draws the segments between consecutive Points (device pixels, whole
// coordinates on pixel corners), Width pixels wide, in Color (not
// premultiplied; its alpha blends), over what Image holds, within Clip.
// Returns false, drawing nothing, when Image is not 32-bit RGB or
// premultiplied ARGB.
bool RasterWideSegments(QImage& Image, std::span<const QPointF> Points, double Width, QRgb Color, const QRect& Clip);

// A line one device pixel wide along a pixel row or column between whole
// coordinates (grid lines, ticks), drawn as the painter's anti-aliased
// stroker draws it: the row (column) above (left of) the line takes 127 of
// 255 of the colour and the one below (right of) it 128; Capped ends (a
// round or square cap, the same at this width) reach half a pixel further
// at half those shares; blended as the painter blends. In Color (not
// premultiplied), over what Image holds, within Clip. Returns false,
// drawing nothing, for any other line, or when Image is not 32-bit RGB or
// premultiplied ARGB.
bool RasterThinAxisLine(QImage& Image, const QPointF& A, const QPointF& B, bool Capped, QRgb Color, const QRect& Clip);

// A line of an even whole Width (device pixels) with flat ends, in an
// opaque Color, along a pixel row or column between whole coordinates
// (axis lines, legend symbols): it covers every pixel it touches whole, so
// the painter's pixels are the colour over the rectangle it covers, which
// is filled row by row instead of stroked. Drawn within Clip;
// returns false, drawing nothing, for any other line, or when Image is not
// 32-bit RGB or premultiplied ARGB.
bool RasterWideAxisLine(QImage& Image, const QPointF& A, const QPointF& B, double Width, QRgb Color, const QRect& Clip);

// The outline of a rectangle (Rectangle: Points are its top left and bottom
// right corners) or a polyline, every side along a pixel row or column
// between whole coordinates, stroked one device pixel wide with Pen's caps
// and joins (frames, bevels, walls) in Pen's opaque colour: the painter
// strokes a copy of the shape whose sides are cut short to a few pixels,
// which shows its coverage of every pixel about each corner and end; a
// pixel between two corners takes the coverage of the middle of its side.
// Blended as the painter blends, within Clip. Returns false, drawing
// nothing, for any other shape or pen, or when Image is not 32-bit RGB or
// premultiplied ARGB.
bool RasterThinOutline(QImage& Image, std::span<const QPointF> Points, bool Rectangle, const QPen& Pen,
                       const QRect& Clip);
