#pragma once
// Plain text: the grid's save range as tab-separated lines (a multi-line
// cell quoted), to a file or a stream, and read back the same way. The
// grid's SaveToFile, LoadFromFile, SaveToStream and LoadFromStream hand
// their calls to this class. Main thread only.
#include "rtl/Types.h"

class TStream;
class TZurEvoderOzod;

class TGridTextFormat {
public:
  explicit TGridTextFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  void SaveToFile(const String& FileName, bool Unicode = true);
  void LoadFromFile(const String& FileName);
  void SaveToStream(TStream& Stream);
  void LoadFromStream(TStream& Stream);

private:
  TZurEvoderOzod& Grid;
};
