#pragma once
// Record lists: the grid's save range as an XML list of records or as
// JSON, and an XML file of records read into the grid. The grid's
// SaveToXML, SaveToJSON and LoadFromXML hand their calls to this class.
// Main thread only.
#include "rtl/Types.h"

class TStringList;
class TZurEvoderOzod;

class TGridXMLFormat {
public:
  explicit TGridXMLFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  void SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                 TStringList* FieldDescr = nullptr, bool ExportEmptyCells = false);
  void SaveToJSON(const String& FileName, const String& RecordDescr, TStringList* FieldDescr = nullptr);
  void LoadFromXML(const String& FileName, bool LevelToRow = false, bool LoadFieldDescr = false);

private:
  TZurEvoderOzod& Grid;
};
