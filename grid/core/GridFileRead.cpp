/*
 * Reads a grid file whole through one size-bounded call before any decoding, and words a refusal
 * by checking afterwards whether a file or folder has that name.
 */
#include "grid/core/GridFileRead.h"

#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"

QByteArray ReadGridFile(const String& FileName, int64_t MaxBytes) { return ReadRegularFile(FileName, MaxBytes); }

void LoadGridFileLines(TStringList& Lines, const String& FileName, TTextEncoding Encoding)
{
  Lines.LoadFromBytes(ReadGridFile(FileName), Encoding);
}

String GridFileRefusal(const String& FileName, const String& NotFound, const Exception& Refused)
{
  return FileExists(FileName) || DirectoryExists(FileName) ? Refused.Message() : NotFound;
}
