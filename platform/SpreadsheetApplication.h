#pragma once
// Automation of the office applications (LibreOffice Calc and Writer, headless,
// with a profile of its own, driven through its UNO bridge by a small
// Python helper): the calls a data source and an exporter make, and
// nothing more. The chart library's spreadsheet source and export use it,
// and the grid's spreadsheet and word-processor exchange. The word
// processor is the same instance, reached through the same connection.
//
// "Running" means an instance answers on the program's pipe
// (SpreadsheetBridgeSettings().Pipe). An application made with
// CreateSpreadsheetApplication starts an instance when none answers; only
// an instance it started ends, by Quit or when the last reference to the
// application goes. Every call waits for the instance's answer at most
// SpreadsheetBridgeSettings().AnswerSeconds (start-up: StartSeconds);
// failures (no LibreOffice or Python bridge installed, a file that does
// not open, or opens only as plain text, though not named .csv or .txt,
// an unknown worksheet, an invalid cell reference, no answer) raise
// ESpreadsheetError with the reason.
//
// The entry points are replaceable (tests record the calls through a
// fake). Main thread only; each call blocks until the application answers.
#include "rtl/Exceptions.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class ESpreadsheetError : public Exception {
public:
  using Exception::Exception;
};

class ISpreadsheetSheet {
public:
  virtual ~ISpreadsheetSheet();
  virtual String Name() = 0;
  virtual void Activate() = 0;
  virtual void Select() = 0;
  // Range[From, To].Value: one cell gives its value alone; more cells give
  // a list of rows, each a list of cells, top left first. A number is a
  // double, a text a string, an empty cell an invalid QVariant.
  virtual QVariant RangeValue(const String& From, const String& To) = 0;
  // The cell named Cell ("B7") takes Value: a number, a text, or nothing
  // (invalid QVariant or empty text) to clear it.
  virtual void SetCellValue(const String& Cell, const QVariant& Value) = 0;

  // The calls below have defaults that raise ESpreadsheetError (an
  // automation that cannot do them).
  // As RangeValue, with a cell whose formula gives an error as an error
  // value (IsSpreadsheetErrorValue).
  virtual QVariant RangeValueWithErrors(const String& From, const String& To);
  // UsedRange: its absolute A1 address ("$B$3:$D$7", or "$B$3" for one
  // cell) and its row and column counts.
  struct TUsedRange {
    String Address;
    int32_t Rows = 0;
    int32_t Columns = 0;
  };
  virtual TUsedRange UsedRange();
  // Range[From, To].Value := Rows, in one call: a list of rows, each a
  // list of values. A text goes in as text, also one that looks like a
  // number or a formula ("007", "=1+2"); a number goes in as a number.
  virtual void SetRangeValue(const String& From, const String& To, const QVariantList& Rows);
  // ActiveCell.Row (from 1) of the sheet's window.
  virtual int32_t ActiveCellRow();
};

// The value a cell with an error result reads as (RangeValueWithErrors).
QVariant SpreadsheetErrorValue();
bool IsSpreadsheetErrorValue(const QVariant& Value);

class ISpreadsheetWorkbook {
public:
  virtual ~ISpreadsheetWorkbook();
  virtual int32_t WorksheetCount() = 0;
  // Index from 1.
  virtual std::shared_ptr<ISpreadsheetSheet> Worksheet(int32_t Index) = 0;
  virtual std::shared_ptr<ISpreadsheetSheet> Worksheet(const String& Name) = 0;
  // In the format the extension names: .xlsx, .xls, .ods or .csv.
  virtual void SaveAs(const String& FileName) = 0;
  // With SaveChanges, a workbook that has a file is stored first.
  virtual void Close(bool SaveChanges) = 0;

  // Defaults raise ESpreadsheetError.
  virtual std::shared_ptr<ISpreadsheetSheet> ActiveSheet();
  // WorkSheets.Add, named Name, after the last sheet.
  virtual std::shared_ptr<ISpreadsheetSheet> AddWorksheet(const String& Name);
  // Save: into the file it was opened from.
  virtual void Save();
};

class ISpreadsheetApplication {
public:
  virtual ~ISpreadsheetApplication();
  // WorkBooks.Open: the workbook of an existing file.
  virtual std::shared_ptr<ISpreadsheetWorkbook> OpenWorkbook(const String& FileName) = 0;
  // WorkBooks.Add: a new, empty workbook.
  virtual std::shared_ptr<ISpreadsheetWorkbook> AddWorkbook() = 0;
  // Ends the instance when this application started it; else nothing.
  virtual void Quit() = 0;
  // ActiveWorkbook; nullptr when no workbook is open. The default raises
  // ESpreadsheetError.
  virtual std::shared_ptr<ISpreadsheetWorkbook> ActiveWorkbook();
};

// ---- The word processor.

class IWordDocument {
public:
  virtual ~IWordDocument();
  // Selection.TypeText, then with Paragraph Selection.TypeParagraph: text
  // typed where the document's selection is (its start when it was opened
  // or made).
  virtual void TypeText(const String& Text, bool Paragraph) = 0;
  // Bookmarks.Exists(Name).
  virtual bool BookmarkExists(const String& Name) = 0;
  // Where Tables.Add puts a table: the document's start (Range(0, 0)), a
  // new paragraph at its end, or a bookmark's place.
  enum TTablePlace { tpStart, tpEnd, tpBookmark };
  // Tables.Add(range, rows, columns) and each cell's Range.InsertAfter
  // (text): Cells is a list of rows of texts; Alignments, the same shape,
  // holds the word processor's paragraph alignment codes (0 left, 1
  // centred, 2 right).
  virtual void AddTable(TTablePlace Place, const String& Bookmark, const std::vector<std::vector<String>>& Cells,
                        const std::vector<std::vector<int32_t>>& Alignments) = 0;
  // In the format the extension names: .doc, .docx, .odt or .rtf.
  virtual void SaveAs(const String& FileName) = 0;
};

class IWordProcessorApplication {
public:
  virtual ~IWordProcessorApplication();
  // Documents.Open.
  virtual std::shared_ptr<IWordDocument> OpenDocument(const String& FileName) = 0;
  // Documents.Count.
  virtual int32_t DocumentCount() = 0;
  // ActiveDocument (nullptr when none is open).
  virtual std::shared_ptr<IWordDocument> ActiveDocument() = 0;
  // Documents.Add.
  virtual std::shared_ptr<IWordDocument> AddDocument() = 0;
  // Ends the instance when this application started it; else nothing.
  virtual void Quit() = 0;
};

struct TSpreadsheetBridgeSettings {
  String Pipe = QStringLiteral("fathomix_office");
  // The instance's own profile folder; empty: one in the user's cache.
  String Profile;
  String Office = QStringLiteral("soffice");
  // The Python that has the UNO bridge (Debian's python3-uno).
  String Python = QStringLiteral("/usr/bin/python3");
  int32_t StartSeconds = 40;
  int32_t AnswerSeconds = 30;
};
TSpreadsheetBridgeSettings& SpreadsheetBridgeSettings();

// Whether an instance answers on the pipe.
extern std::function<bool()> SpreadsheetApplicationRunning;
// The running instance (raises when none answers).
extern std::function<std::shared_ptr<ISpreadsheetApplication>()> GetSpreadsheetApplication;
// A new application: the running instance, or one started now.
extern std::function<std::shared_ptr<ISpreadsheetApplication>()> CreateSpreadsheetApplication;

// The word processor: running when the office instance answers; made as
// the spreadsheet application is.
extern std::function<bool()> WordProcessorRunning;
extern std::function<std::shared_ptr<IWordProcessorApplication>()> GetWordProcessorApplication;
extern std::function<std::shared_ptr<IWordProcessorApplication>()> CreateWordProcessorApplication;

// The defaults, to put back after a test.
bool DefaultSpreadsheetApplicationRunning();
std::shared_ptr<ISpreadsheetApplication> DefaultGetSpreadsheetApplication();
std::shared_ptr<ISpreadsheetApplication> DefaultCreateSpreadsheetApplication();
std::shared_ptr<IWordProcessorApplication> DefaultGetWordProcessorApplication();
std::shared_ptr<IWordProcessorApplication> DefaultCreateWordProcessorApplication();
