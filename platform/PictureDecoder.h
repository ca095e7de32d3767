#pragma once
// Picture file bytes to pixels, for the picture layer: TIFF through libtiff
// (its first page), enhanced and Windows metafiles through the metafile
// player (MetafileReader.h), every other format through Qt's image
// readers. Every decoder refuses a picture larger than MaxDecodedPixels
// before it allocates it, and damaged bytes give an error, not a partial
// picture.
//
// Any thread for pixel formats; metafiles draw text, so the GUI thread for
// those.
#include "rtl/Types.h"

#include <cstdint>

class QByteArray;
class QImage;

// The most pixels a decoded picture may have: 256 MiB of 32-bit pixels,
// the allocation limit Qt's own readers keep.
constexpr int64_t MaxDecodedPixels = int64_t(64) << 20;

// Decodes Bytes into Image (32-bit, with alpha where the format has it).
// Format receives the format's short name ("png", "jpeg", "gif", "bmp",
// "tiff", "ico", "emf", "wmf" ...). False, with Error saying why and Image
// null, when the bytes hold no picture this program reads or are damaged.
bool DecodePicture(const QByteArray& Bytes, QImage& Image, QByteArray& Format, String& Error);
