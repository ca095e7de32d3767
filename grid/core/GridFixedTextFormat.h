#pragma once
// Column-aligned text: the ASCII export (each column as wide as its
// longest line plus one space, aligned as its cells, further lines of a
// multi-line cell on continuation lines), and fixed-width export and
// import by column widths or field positions. The grid's SaveToASCII,
// AppendToASCII, SaveToFixed and LoadFromFixed hand their calls to this
// class. Main thread only.
#include "rtl/Types.h"

class TIntList;
class TZurEvoderOzod;

class TGridFixedTextFormat {
public:
  explicit TGridFixedTextFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  void SaveToASCII(const String& FileName, bool Unicode = true);
  void AppendToASCII(const String& FileName, bool Unicode = true);
  // Fixed width: Positions holds one width per saved column; missing ones
  // are appended (the longest text + 1). A cell's lines are joined by a
  // space so that no line break splits a record. ERurGridError "Cannot
  // Create file <name>" when the file cannot be written.
  void SaveToFixed(const String& FileName, TIntList* Positions);
  // Positions: 1-based field starts, sorted in place; N positions give
  // N - 1 fields. MaxRows -1 reads all lines. ERurGridError "File <name>
  // not found" when nothing lies under the name, else with the reader's
  // text of what is wrong with what is there (GridFileRefusal).
  void LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim = true, int32_t MaxRows = -1);
  // The longest line of real column ACol's save texts (only the first line
  // of each without Multilinecells); the grid's MaxCharsInCol.
  int32_t MaxCharsInCol(int32_t ACol);

private:
  void SaveToASCIIInt(const String& FileName, bool Append, bool Unicode);

  TZurEvoderOzod& Grid;
};
