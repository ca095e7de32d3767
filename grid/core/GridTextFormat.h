#pragma once
// The grid's line-based text format, as a file or a stream, and read back.
// The grid's SaveToFile, LoadFromFile, SaveToStream and LoadFromStream
// hand their calls to this class. Main thread only.
#include "rtl/Types.h"

class TStream;
class TZurEvoderOzod;

class TGridTextFormat {
public:
  explicit TGridTextFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  // The text grid file and stream: a size line, "cw" column-width
  // lines and one "col,row,text" line per non-empty cell. The file holds
  // the save range in absolute coordinates (UTF-16 with Unicode, else
  // ANSI); the stream holds UTF-16LE lines relative to the save start, so
  // several grids follow one another in one stream. Readers bound every
  // count and coordinate by the grid; a corrupt file raises ERurGridError
  // "File contains no data or corrupt file <name>", a stream with a bad
  // number the framework's conversion error (cells read so far stay).
  void SaveToFile(const String& FileName, bool Unicode = true);
  void LoadFromFile(const String& FileName);
  void SaveToStream(TStream& Stream);
  void LoadFromStream(TStream& Stream);

private:
  TZurEvoderOzod& Grid;
};
