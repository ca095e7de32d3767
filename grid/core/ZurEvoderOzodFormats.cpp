// The grid's file and exchange formats are classes of their own, each
// given the grid; the grid's members of the same names hand the call on.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridBinaryFormat.h"
#include "grid/core/GridCSVFormat.h"
#include "grid/core/GridClipboardFormat.h"
#include "grid/core/GridFixedTextFormat.h"
#include "grid/core/GridHTMLFormat.h"
#include "grid/core/GridJSONFormat.h"
#include "grid/core/GridOfficeFormat.h"
#include "grid/core/GridTextFormat.h"
#include "grid/core/GridXMLFormat.h"

// ---- TGridCSVFormat

void TZurEvoderOzod::SaveToCSV(const String& FileName, bool Unicode)
{
  // The format object is a temporary built on this grid and gone at the end of the statement, so
  // nothing it holds is carried into the next call. The members below work the same way, except
  // PasteSize.
  TGridCSVFormat(*this).SaveToCSV(FileName, Unicode);
}

void TZurEvoderOzod::AppendToCSV(const String& FileName, bool Unicode)
{
  TGridCSVFormat(*this).AppendToCSV(FileName, Unicode);
}

void TZurEvoderOzod::LoadFromCSV(const String& FileName, int32_t MaxRows, int32_t IgnoreRows)
{
  TGridCSVFormat(*this).LoadFromCSV(FileName, MaxRows, IgnoreRows);
}

// The encoding stands before the two row numbers, and that decides the overload: a TTextEncoding
// in second place picks this one, while a plain integer there is taken as MaxRows by the overload
// above.
void TZurEvoderOzod::LoadFromCSV(const String& FileName, TTextEncoding FileEncoding, int32_t MaxRows,
                                 int32_t IgnoreRows)
{
  TGridCSVFormat(*this).LoadFromCSV(FileName, FileEncoding, MaxRows, IgnoreRows);
}

void TZurEvoderOzod::InsertFromCSV(const String& FileName, int32_t MaxRows, int32_t IgnoreRows)
{
  TGridCSVFormat(*this).InsertFromCSV(FileName, MaxRows, IgnoreRows);
}

void TZurEvoderOzod::LoadFromCSVStream(TStream& Stream, int32_t MaxRows, int32_t IgnoreRows)
{
  // The caller's stream is handed on by reference; this member neither opens, rewinds nor closes
  // it.
  TGridCSVFormat(*this).LoadFromCSVStream(Stream, MaxRows, IgnoreRows);
}

// ---- TGridTextFormat

void TZurEvoderOzod::SaveToFile(const String& FileName, bool Unicode)
{
  TGridTextFormat(*this).SaveToFile(FileName, Unicode);
}

void TZurEvoderOzod::LoadFromFile(const String& FileName) { TGridTextFormat(*this).LoadFromFile(FileName); }

// Stream saving and loading under the plain names go through the text format. The binary pair is
// SaveToBinStream and LoadFromBinStream, so the two halves of a round trip have to be taken from
// the same pair.
void TZurEvoderOzod::SaveToStream(TStream& Stream) { TGridTextFormat(*this).SaveToStream(Stream); }

void TZurEvoderOzod::LoadFromStream(TStream& Stream) { TGridTextFormat(*this).LoadFromStream(Stream); }

// ---- TGridFixedTextFormat

int32_t TZurEvoderOzod::MaxCharsInCol(int32_t ACol) { return TGridFixedTextFormat(*this).MaxCharsInCol(ACol); }

void TZurEvoderOzod::SaveToASCII(const String& FileName, bool Unicode)
{
  TGridFixedTextFormat(*this).SaveToASCII(FileName, Unicode);
}

void TZurEvoderOzod::AppendToASCII(const String& FileName, bool Unicode)
{
  TGridFixedTextFormat(*this).AppendToASCII(FileName, Unicode);
}

void TZurEvoderOzod::SaveToFixed(const String& FileName, TIntList* Positions)
{
  // Positions goes on as a raw pointer that is neither tested nor freed here, so the list stays
  // with the caller. The same holds for LoadFromFixed.
  TGridFixedTextFormat(*this).SaveToFixed(FileName, Positions);
}

void TZurEvoderOzod::LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim, int32_t MaxRows)
{
  TGridFixedTextFormat(*this).LoadFromFixed(FileName, Positions, DoTrim, MaxRows);
}

// ---- TGridXMLFormat

void TZurEvoderOzod::SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                               TStringList* FieldDescr, bool ExportEmptyCells)
{
  // FieldDescr is a raw pointer handed on as it comes, null included; what a null list means is
  // decided by the format class.
  TGridXMLFormat(*this).SaveToXML(FileName, ListDescr, RecordDescr, FieldDescr, ExportEmptyCells);
}

void TZurEvoderOzod::SaveToJSON(const String& FileName, const String& RecordDescr, TStringList* FieldDescr)
{
  // JSON has a format class of its own although it stands among the XML members, so a change to
  // TGridXMLFormat does not reach it.
  TGridJSONFormat(*this).SaveToJSON(FileName, RecordDescr, FieldDescr);
}

void TZurEvoderOzod::LoadFromXML(const String& FileName, bool LevelToRow, bool LoadFieldDescr)
{
  TGridXMLFormat(*this).LoadFromXML(FileName, LevelToRow, LoadFieldDescr);
}

// ---- TGridHTMLFormat

String TZurEvoderOzod::SaveToHTMLString(const String& Dir) { return TGridHTMLFormat(*this).SaveToHTMLString(Dir); }

void TZurEvoderOzod::SaveToHTML(const String& FileName, bool Show, bool Unicode)
{
  // The second argument is Show here but Unicode in SaveToCSV, SaveToFile and SaveToASCII. Both
  // are bool, so a call with the two mixed up still compiles.
  TGridHTMLFormat(*this).SaveToHTML(FileName, Show, Unicode);
}

void TZurEvoderOzod::AppendToHTML(const String& FileName, bool Show, bool Unicode)
{
  TGridHTMLFormat(*this).AppendToHTML(FileName, Show, Unicode);
}

// ---- TGridBinaryFormat

void TZurEvoderOzod::SaveRectToBinStream(const TRect& Rect, TStream& Stream, bool SaveHidden)
{
  // Takes a rectangle of cells, whereas SaveToBinStream takes the stream alone and leaves the
  // extent to the format.
  TGridBinaryFormat(*this).SaveRectToBinStream(Rect, Stream, SaveHidden);
}

void TZurEvoderOzod::SaveToBinStream(TStream& Stream) { TGridBinaryFormat(*this).SaveToBinStream(Stream); }

void TZurEvoderOzod::SaveToBinFile(const String& FileName) { TGridBinaryFormat(*this).SaveToBinFile(FileName); }

void TZurEvoderOzod::LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream)
{
  TGridBinaryFormat(*this).LoadAtPointFromBinStream(Point, Stream);
}

void TZurEvoderOzod::LoadFromBinStream(TStream& Stream) { TGridBinaryFormat(*this).LoadFromBinStream(Stream); }

void TZurEvoderOzod::LoadFromBinFile(const String& FileName) { TGridBinaryFormat(*this).LoadFromBinFile(FileName); }

void TZurEvoderOzod::CopyBinFunc(const TRect& Rect) { TGridBinaryFormat(*this).CopyBinFunc(Rect); }

int32_t TZurEvoderOzod::PasteBinFunc(const QByteArray& Bytes, int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows)
{
  // Two kinds of result go back: the return value, and Cols and Rows, which are the caller's own
  // variables passed through for the format to write.
  return TGridBinaryFormat(*this).PasteBinFunc(Bytes, ACol, ARow, Cols, Rows);
}

// ---- TGridOfficeFormat

std::unique_ptr<TStringList> TZurEvoderOzod::GetXLSSheets(const String& FileName)
{
  // The list comes back in a unique_ptr, so the caller owns it and it outlives the temporary
  // format object.
  return TGridOfficeFormat(*this).GetXLSSheets(FileName);
}

void TZurEvoderOzod::LoadFromXLS(const String& FileName) { TGridOfficeFormat(*this).LoadFromXLS(FileName); }

void TZurEvoderOzod::LoadFromXLSSheet(const String& FileName, const String& SheetName)
{
  // Two strings follow each other here and in SaveToXLSSheet, file first and sheet second; the
  // compiler cannot tell them apart.
  TGridOfficeFormat(*this).LoadFromXLSSheet(FileName, SheetName);
}

void TZurEvoderOzod::SaveToXLS(const String& FileName, bool CreateNewSheet)
{
  TGridOfficeFormat(*this).SaveToXLS(FileName, CreateNewSheet);
}

void TZurEvoderOzod::SaveToXLSSheet(const String& FileName, const String& SheetName)
{
  TGridOfficeFormat(*this).SaveToXLSSheet(FileName, SheetName);
}

void TZurEvoderOzod::SaveToDOC(const String& FileName, bool CreateNewDocument)
{
  TGridOfficeFormat(*this).SaveToDOC(FileName, CreateNewDocument);
}

void TZurEvoderOzod::AppendToDoc(const String& FileName, const String& Bookmark)
{
  TGridOfficeFormat(*this).AppendToDoc(FileName, Bookmark);
}

void TZurEvoderOzod::LoadFromMDBTable(const String& FileName, const String& Table)
{
  // The second string is a table name here and a statement in LoadFromMDBSQL. The types are equal,
  // so only the member's name keeps the two uses apart.
  TGridOfficeFormat(*this).LoadFromMDBTable(FileName, Table);
}

void TZurEvoderOzod::LoadFromMDBSQL(const String& FileName, const String& SQL)
{
  TGridOfficeFormat(*this).LoadFromMDBSQL(FileName, SQL);
}

// ---- TGridClipboardFormat

String TZurEvoderOzod::CopyFuncStr(const TGridRect& Rect, bool Disjunct)
{
  // Gives the copied text back to the caller, whereas CopyFunc takes the same arguments and
  // returns nothing.
  return TGridClipboardFormat(*this).CopyFuncStr(Rect, Disjunct);
}

void TZurEvoderOzod::CopyFunc(const TGridRect& Rect, bool Disjunct)
{
  TGridClipboardFormat(*this).CopyFunc(Rect, Disjunct);
}

void TZurEvoderOzod::CopyToClipBoardAsHTML() { TGridClipboardFormat(*this).CopyToClipBoardAsHTML(); }

void TZurEvoderOzod::CopyToClipBoard() { TGridClipboardFormat(*this).CopyToClipBoard(); }

void TZurEvoderOzod::CopySelectionToClipboard() { TGridClipboardFormat(*this).CopySelectionToClipboard(); }

void TZurEvoderOzod::CutToClipboard() { TGridClipboardFormat(*this).CutToClipboard(); }

void TZurEvoderOzod::CutSelectionToClipboard() { TGridClipboardFormat(*this).CutSelectionToClipboard(); }

void TZurEvoderOzod::SetSelectionAsText(const String& Value) { TGridClipboardFormat(*this).SetSelectionAsText(Value); }

// A static call: the format gets the text and no grid, so the answer depends on Text alone and the
// grid's cells have no part in it.
TPoint TZurEvoderOzod::PasteSize(const String& Text) { return TGridClipboardFormat::PasteSize(Text); }

int32_t TZurEvoderOzod::PasteText(int32_t ACol, int32_t ARow, const String& Text, int32_t& Cols, int32_t& Rows)
{
  return TGridClipboardFormat(*this).PasteText(ACol, ARow, Text, Cols, Rows);
}

int32_t TZurEvoderOzod::PasteFunc(int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows)
{
  // Unlike PasteText this passes no text, so the format has to obtain the content itself. The
  // target cell and the two reference arguments are the same.
  return TGridClipboardFormat(*this).PasteFunc(ACol, ARow, Cols, Rows);
}

void TZurEvoderOzod::PasteFromClipboard() { TGridClipboardFormat(*this).PasteFromClipboard(); }

void TZurEvoderOzod::PasteSelectionFromClipboard() { TGridClipboardFormat(*this).PasteSelectionFromClipboard(); }
