#pragma once
// The printer object: one print job at a time on the chosen printer, drawn
// through a device canvas whose pixels are the printer's. The list of
// printers is the system's print queues followed by the PDF-file printer,
// which writes the job into FileName(); a program or a test may empty the
// list (then every page query raises EPrinter, as with no printer at all).
//
// A job: BeginDoc, drawing on Canvas(), NewPage between sheets, EndDoc (or
// Abort). While a job runs the printer, orientation and page size are
// fixed. Main thread only; the one printer object is shared without locks.
#include "platform/PrinterTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/Types.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;

// Printer failures: no printer, a job already running or none running, a
// device that cannot be opened.
class EPrinter : public Exception {
public:
  explicit EPrinter(const String& Msg) : Exception(Msg) {}
};

class TPrinter {
public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The printers' names: the system queues, then PDFPrinterName. The list
  // may be edited (emptied, above all); PrinterIndex follows only through
  // SetPrinterIndex.
  std::vector<String>& Printers() { return FPrinters; }
  // Lists the printers anew and chooses the system's default queue, or
  // the PDF-file printer when there is none.
  void Refresh();
  // -1 when the list is empty. Raises EPrinter for an index outside the
  // list or while printing.
  int32_t PrinterIndex() const;
  void SetPrinterIndex(int32_t Value);
  // The name of the chosen printer; empty without one.
  String PrinterName() const;
  static const String PDFPrinterName;

  // Where the PDF-file printer writes (the system printers ignore it).
  // Empty: "<Title or Fathomix>.pdf" in the user's documents folder, which
  // the job makes when it does not exist yet.
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }

  // The printable area in printer pixels (EPrinter without a printer).
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  // Printer pixels per inch across and down.
  int32_t PixelsPerInchX() const;
  int32_t PixelsPerInchY() const;
  TPrinterOrientation Orientation() const;
  // Raises EPrinter while printing or without a printer.
  void SetOrientation(TPrinterOrientation Value);
  // The turn, in degrees, that the printer's driver gives a landscape page
  // (90 or 270; 0 for none). Pages here are laid out landscape by the
  // program's own print engine and handed to the queue as they are, so no
  // driver turns them: always 0.
  int32_t LandscapeRotation() const { return 0; }

  // The job's name in the queue (and the PDF's title).
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // Starts a job on the first sheet. Raises EPrinter while printing,
  // without a printer, or when the device cannot be opened (nothing is
  // then printing; for the PDF-file printer the message names the file).
  void BeginDoc();
  // The next sheet; EPrinter when not printing.
  void NewPage();
  // Finishes the job; EPrinter when not printing.
  void EndDoc();
  // Stops the job: a system queue drops it, the PDF-file printer removes
  // its file. Nothing when not printing.
  void Abort();
  // One whole job: BeginDoc, Body, EndDoc. When anything raises, the job
  // is aborted (and ended, should the printer still be printing) and the
  // exception goes on.
  void PrintJob(const std::function<void()>& Body);
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  // The sheet being drawn, from 1.
  int32_t PageNumber() const { return FPageNumber; }
  // The device canvas of the running job (its pixels are the printable
  // area's); EPrinter when not printing.
  TCanvas* Canvas() const;

private:
  struct Impl;
  void CheckPrinter() const;
  void CheckNotPrinting() const;
  void Choose(int32_t Index);

  std::unique_ptr<Impl> D;
  std::vector<String> FPrinters;
  int32_t FIndex = -1;
  String FFileName;
  String FTitle;
  int32_t FPageNumber = 0;
  bool FPrinting = false;
  bool FAborted = false;
};

// The printer set-up dialog over the program's printer (Qt's page set-up
// dialog by default): true on OK, the chosen orientation then set on
// Printer(); false on Cancel or without a printer. Tests replace it.
extern std::function<bool()> PrinterSetupDialogExecute;
bool DefaultPrinterSetupDialog();

// The program's printer, made on first use.
TPrinter* Printer();
// Puts a printer in its place (tests); returns the former one.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> Value);
