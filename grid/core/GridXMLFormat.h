#pragma once
// Record lists: the grid's save range as an XML list of records, and an
// XML file of records read into the grid. The grid's SaveToXML and
// LoadFromXML hand their calls to this class.
// Main thread only.
#include "rtl/Types.h"

class TStringList;
class TZurEvoderOzod;

class TGridXMLFormat {
public:
  explicit TGridXMLFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  // The XML file is written in the encoding
  // XMLEncoding declares (characters it lacks as character references);
  // field tags are FieldDescr's names or FIELD0, FIELD1, ... Fails with
  // ERurGridError "Cannot Create file <name>".
  void SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                 TStringList* FieldDescr = nullptr, bool ExportEmptyCells = false);
  // One record per child of the document element (fields as child
  // elements or attributes); LevelToRow puts nested levels on rows of
  // their own. Raises "XML file not found" or "XMLDOM Parsing error <code>
  // on line <line>", leaving the grid unchanged.
  void LoadFromXML(const String& FileName, bool LevelToRow = false, bool LoadFieldDescr = false);

private:
  TZurEvoderOzod& Grid;
};
