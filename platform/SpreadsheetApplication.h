#pragma once
// Automation of the spreadsheet application (LibreOffice Calc, headless,
// with a profile of its own, driven through its UNO bridge by a small
// Python helper): the calls a data source and an exporter make, and
// nothing more. The chart library's spreadsheet source and export use it,
// and so will the grid's office exchange.
//
// "Running" means an instance answers on the program's pipe
// (SpreadsheetBridgeSettings().Pipe). An application made with
// CreateSpreadsheetApplication starts an instance when none answers; only
// an instance it started ends, by Quit or when the last reference to the
// application goes. Every call waits for the instance's answer at most
// SpreadsheetBridgeSettings().AnswerSeconds (start-up: StartSeconds);
// failures (no LibreOffice or Python bridge installed, a file that does
// not open, an unknown worksheet, an invalid cell reference, no answer)
// raise ESpreadsheetError with the reason.
//
// The entry points are replaceable (tests record the calls through a
// fake). Main thread only; each call blocks until the application answers.
#include "rtl/Exceptions.h"

#include <QVariant>

#include <functional>
#include <memory>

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
};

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

// The defaults, to put back after a test.
bool DefaultSpreadsheetApplicationRunning();
std::shared_ptr<ISpreadsheetApplication> DefaultGetSpreadsheetApplication();
std::shared_ptr<ISpreadsheetApplication> DefaultCreateSpreadsheetApplication();
