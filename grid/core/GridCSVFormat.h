#pragma once
// CSV: the grid's save range written as comma-separated values with the
// grid's quoting settings (QuoteQuoteCells, AlwaysQuotes, QuoteEmptyCells,
// JavaCSV, Multilinecells), and files or streams read into the grid. The
// reader detects the delimiter when the grid's Delimiter is #0, joins
// quoted multi-line records and grows the grid in steps of 1000 rows. An
// empty stream raises "File is empty"; an empty file is ignored. The
// grid's SaveToCSV, LoadFromCSV, ... hand their calls to this class.
// Main thread only.
#include "rtl/Types.h"

class QChar;
class TStream;
class TStringList;
class TZurEvoderOzod;
enum class TTextEncoding : uint8_t;

class TGridCSVFormat {
public:
  explicit TGridCSVFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  void SaveToCSV(const String& FileName, bool Unicode = true);
  void AppendToCSV(const String& FileName, bool Unicode = true);
  void LoadFromCSV(const String& FileName, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  void LoadFromCSV(const String& FileName, TTextEncoding FileEncoding, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  void InsertFromCSV(const String& FileName, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  void LoadFromCSVStream(TStream& Stream, int32_t MaxRows = 0, int32_t IgnoreRows = 0);

private:
  void OutputToCSV(const String& FileName, bool Append, bool Unicode);
  // One cell's save text as the CSV writer writes it, with the grid's
  // quoting, empty-cell and line-break settings and the separator D.
  String CSVFieldText(String Text, QChar D) const;
  void InputFromCSV(const String& FileName, bool Insert, int32_t MaxRows, int32_t IgnoreRows);
  void InputFromCSVStream(TStream& Stream, bool Insert, int32_t MaxRows, int32_t IgnoreRows);
  // The common reader's work on the lines read.
  void InputFromCSVLines(TStringList& Lines, bool Insert, int32_t MaxRows, int32_t IgnoreRows);
  // The records from line Skip on into the grid, inside the reader's batch
  // update.
  void ReadCSVRecords(TStringList& Lines, bool Insert, int32_t MaxRows, int32_t Skip);

  TZurEvoderOzod& Grid;
};
