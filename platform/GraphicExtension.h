#pragma once
// The file extension of a picture kind's own file form.
#include "rtl/Types.h"

class TGraphic;

// Lower case, without the dot: "bmp" for a bitmap, "emf" for a metafile
// (enhanced metafiles are the kind's own; a WMF is only read or asked
// for), else the first extension registered for the graphic's class
// (TPicture::RegisterFileFormat); empty for a kind that has no file form of
// its own here.
String GraphicDefaultExtension(const TGraphic& Graphic);
