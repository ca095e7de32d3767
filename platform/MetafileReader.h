#pragma once
// The metafile player: draws an enhanced metafile (EMF) or a Windows
// metafile (WMF, placeable or plain) on a painter, so that metafile
// pictures can be shown and measured. It plays the records the metafile
// writer (Metafile.h) writes, with the other common drawing records of
// both forms: lines, polylines, polygons and Béziers, rectangles and
// ellipses, paths, clip rectangles and clip paths, pens, brushes (solid,
// hatched, patterned) and fonts, text, device-independent pictures,
// gradient fills, saved states, the window and viewport mapping, and the
// enhanced form's world transform. Other records are passed over.
//
// The records are checked whole before anything is drawn: a record that
// reaches past its size or the file's end, a count its record cannot hold,
// or a file without its end record is an error, and nothing is drawn.
// While playing, the drawing is counted (the pixels each record covers,
// the points and pictures it holds) and stops with an error beyond
// MaxMetafileWork, so that a small file cannot keep the program drawing.
//
// GUI thread (text is laid out with the application's fonts).
#include "platform/MetafileRecords.h"
#include "rtl/Types.h"

#include <cstdint>

class QByteArray;
class QImage;
class QPainter;

// Pixels covered, plus points, characters and picture pixels read, one
// play may count: a few hundred times what a chart covers.
constexpr int64_t MaxMetafileWork = int64_t(1) << 28;

struct TMetafileHeader {
  bool Enhanced = true;
  // The picture's size in pixels of its reference device (96 per inch for
  // the Windows form).
  int32_t Width = 0;
  int32_t Height = 0;
};

// The form and size; False, with Error, when Bytes are no metafile or its
// header is damaged or gives no size or one beyond MaxDecodedPixels.
bool ReadMetafileHeader(const QByteArray& Bytes, TMetafileHeader& Header, String& Error);
// Plays the records onto Painter, the picture's top-left pixel at the
// painter's origin (the painter's transform scales it). False, with Error,
// for a damaged file (nothing drawn) or one whose drawing exceeds
// MaxMetafileWork (what was drawn stays).
bool PlayMetafile(const QByteArray& Bytes, QPainter& Painter, String& Error);
// The picture at its own size on transparent pixels. False, with Error and
// Image null, as the two above.
bool RenderMetafile(const QByteArray& Bytes, QImage& Image, String& Error);
