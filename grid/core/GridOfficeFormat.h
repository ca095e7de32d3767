#pragma once
// Office exchange: spreadsheet workbooks and word-processor documents
// through the office automation of platform/ (LibreOffice, headless); the
// hourglass shows meanwhile. Fails with ERurGridError "Excel OLE server not
// found" / "Word OLE server not found" when the application can be neither
// attached nor started, "Excel worksheet <name> not found" for a missing
// sheet, and a plain Exception "Incorrect Excel file" when a value cannot
// be read; the automation's and the database reader's own errors pass on. Applications started here
// are ended also after an error. The grid's GetXLSSheets, LoadFromXLS,
// SaveToXLS, SaveToDOC, ... hand their calls to this class. Main thread
// only.
#include "rtl/Types.h"

#include <memory>

class TStringList;
class TZurEvoderOzod;

class TGridOfficeFormat {
public:
  explicit TGridOfficeFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  // The sheet names of a workbook, in order.
  std::unique_ptr<TStringList> GetXLSSheets(const String& FileName);
  // The used range of the active (or the named) sheet, after the fixed
  // cells unless they are saved; the grid is sized to it.
  void LoadFromXLS(const String& FileName);
  void LoadFromXLSSheet(const String& FileName, const String& SheetName);
  // The save range as one block from column A: into a new workbook, or
  // (CreateNewSheet false with a workbook open) into the active sheet from
  // its active row; SaveToXLSSheet into the named sheet of FileName,
  // opening the file when it exists.
  void SaveToXLS(const String& FileName, bool CreateNewSheet = true);
  void SaveToXLSSheet(const String& FileName, const String& SheetName);
  // The whole grid as a table after the grid's text: in a new (or the
  // active) document, or appended to FileName at a bookmark or its end.
  void SaveToDOC(const String& FileName, bool CreateNewDocument = true);
  void AppendToDoc(const String& FileName, const String& Bookmark);
  // The records of SQL run on the Access file FileName (the platform's
  // ODBC reader): one column a field after the fixed columns, the field
  // names in the last fixed row, one row a record after the fixed rows
  // (the row count follows the records when there are any). The table
  // form reads "SELECT * FROM " + Table. The reader's EDatabaseError
  // passes on; a file that cannot be opened leaves the grid as it is.
  void LoadFromMDBTable(const String& FileName, const String& Table);
  void LoadFromMDBSQL(const String& FileName, const String& SQL);

private:
  void LoadXLS(const String& FileName, const String& SheetName);
  void SaveXLS(const String& FileName, const String& SheetName, bool CreateNewSheet);
  void SaveToDOCInt(const String& FileName, const String& Bookmark, bool CreateNewDocument, bool Append);

  TZurEvoderOzod& Grid;
};
