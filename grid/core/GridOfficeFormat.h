#pragma once
// Office exchange: spreadsheet workbooks and word-processor documents
// through the office automation of platform/. The grid's GetXLSSheets,
// LoadFromXLS, SaveToXLS, SaveToDOC, ... hand their calls to this class.
// Main thread only.
#include "rtl/Types.h"

#include <memory>

class TStringList;
class TZurEvoderOzod;

class TGridOfficeFormat {
public:
  explicit TGridOfficeFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  std::unique_ptr<TStringList> GetXLSSheets(const String& FileName);
  void LoadFromXLS(const String& FileName);
  void LoadFromXLSSheet(const String& FileName, const String& SheetName);
  void SaveToXLS(const String& FileName, bool CreateNewSheet = true);
  void SaveToXLSSheet(const String& FileName, const String& SheetName);
  void SaveToDOC(const String& FileName, bool CreateNewDocument = true);
  void AppendToDoc(const String& FileName, const String& Bookmark);
  void LoadFromMDBTable(const String& FileName, const String& Table);
  void LoadFromMDBSQL(const String& FileName, const String& SQL);

private:
  void LoadXLS(const String& FileName, const String& SheetName);
  void SaveXLS(const String& FileName, const String& SheetName, bool CreateNewSheet);
  void SaveToDOCInt(const String& FileName, const String& Bookmark, bool CreateNewDocument, bool Append);

  TZurEvoderOzod& Grid;
};
