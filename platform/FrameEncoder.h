#pragma once
// Encoders for the picture formats that hold several frames, which the
// platform's own image writers write only one frame of, or not at all:
// TIFF (one page per frame, 8 bits per sample, RGB, with an unassociated
// alpha sample when any pixel of the frame is not opaque, LZW-compressed,
// 96 pixels per inch) and GIF (version 89a, one image per frame at the top
// left of a screen as large as the largest frame, each with its own colour
// table of at most 256 colours; pixels less than half opaque become the
// frame's transparent colour); and the TIFF decoder of the picture layer
// (PictureDecoder.h), on the same memory file.
//
// Any thread; nothing is shared between calls.
#include "rtl/Types.h"

#include <vector>

class QByteArray;
class QImage;

enum TFrameFormat : unsigned char { ffTIFF, ffGIF };

// The file of Frames (in order; none null) in Format. False, with Out
// empty, when there is no frame or the encoder fails.
bool EncodeFrames(TFrameFormat Format, const std::vector<QImage>& Frames, QByteArray& Out);

// The first page of TIFF bytes as 32-bit pixels with alpha (any colour
// model, depth and compression libtiff reads). False, with Error and Out
// null, for bytes that are no TIFF file, are damaged, or hold a page
// larger than MaxDecodedPixels (refused before its pixels are allocated).
bool DecodeTiffPage(const QByteArray& Bytes, QImage& Out, String& Error);
