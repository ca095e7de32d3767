#pragma once
// JSON: the grid's save range as {"grid":[row, ...]}, one row a line, each
// row a list of its cells' save texts (as {"field":"text"} objects when
// FieldDescr names every column, inside {"RecordDescr": ...} when
// RecordDescr is given). Texts are escaped so that the 8-bit file loses no
// character. The grid's SaveToJSON hands its call to this class. Main
// thread only.
#include "rtl/Types.h"

class TStringList;
class TZurEvoderOzod;

class TGridJSONFormat {
public:
  explicit TGridJSONFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  void SaveToJSON(const String& FileName, const String& RecordDescr, TStringList* FieldDescr = nullptr);

private:
  TZurEvoderOzod& Grid;
};
