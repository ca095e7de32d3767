#pragma once
// What the grid's loaders read when they are given a file name: only a
// regular file, and no more of it than the grid can sensibly hold, so
// that a FIFO, a device or a runaway file gives an error before the grid
// changes instead of a load that never ends.
#include "rtl/Types.h"

#include <QByteArray>

class Exception;
class TStringList;
enum class TTextEncoding : uint8_t;

// The largest grid file that a loader reads; a record-list XML file is
// held as a document tree of up to about 35 times its size first, so its
// bound is lower.
constexpr int64_t GridFileMaxBytes = 256LL * 1024 * 1024;
constexpr int64_t GridXmlFileMaxBytes = 64LL * 1024 * 1024;

// The whole file. Raises EFOpenError for a file that cannot be opened, is
// no regular file or is larger than MaxBytes.
QByteArray ReadGridFile(const String& FileName, int64_t MaxBytes = GridFileMaxBytes);
// The file's lines: a byte-order mark decides the encoding, else
// Encoding. Raises as ReadGridFile.
void LoadGridFileLines(TStringList& Lines, const String& FileName, TTextEncoding Encoding);
// What a loader says when the file reader refused FileName (Refused, an
// EFOpenError of ReadGridFile): the loader's own NotFound text when nothing
// at all lies under the name, otherwise the reader's, which says what is
// wrong with what is there (a folder, a FIFO, a device, a file too large
// or not readable).
String GridFileRefusal(const String& FileName, const String& NotFound, const Exception& Refused);
