#pragma once
// The grid library's GDI+ object layer: graphics surfaces, pens, brushes,
// fonts, string formats, paths, regions, matrices, images and image
// attributes, with the colour, point and rectangle helpers. It is the
// platform's anti-aliased graphics (the one the chart canvas draws
// through) seen through the object interface the grid's pictures and
// drop-down pickers use: no second drawing layer. Nothing here raises;
// every operation returns a status and each object keeps the first failure
// until GetLastStatus (see platform/GDIPlusObjects.h).
//
// The native library needs no start-up here: the objects are ordinary
// objects and the graphics draws on the device's painter.
#include "platform/GDIPlusGraphics.h"
#include "platform/GDIPlusObjects.h"

// The object layer's own test for Vista or later, the same answer as the
// style support's (RurStyleIF.h): a Qt desktop counts as such.
bool IsVista();
inline bool IsWinVista() { return IsVista(); }
