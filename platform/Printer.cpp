/*
 * Runs print jobs by painting on a QPrinter through a QPainter that a TCanvas wraps. Choosing a
 * printer builds a new QPrinter; BeginDoc opens the painter on it and attaches the canvas, NewPage
 * attaches the canvas afresh for the next sheet, and EndDoc or Abort takes canvas and painter down
 * while the QPrinter stays. FPrinting marks the span between, and the checks that read it keep the
 * device from being exchanged or turned under an open painter.
 */
#include "platform/Printer.h"

#include "platform/Canvas.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

const String TPrinter::PDFPrinterName = QStringLiteral("PDF file");

namespace {
// The PDF-file printer draws at this resolution: fine enough for hairlines
// on paper, small enough that page sizes stay well inside the canvas's
// 16-bit coordinates (A4 is 4961 x 7016 dots at 600).
constexpr int PrinterPdfDpi = 600;
} // namespace

// The member order matters: destruction runs backwards, so the canvas goes before the painter it
// draws with, and the painter before the device it paints on.
struct TPrinter::Impl {
  std::unique_ptr<QPrinter> Device;
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TCanvas> Canvas;
  bool IsPdf = false;
  String OutputFile;
};

TPrinter::TPrinter() : D(std::make_unique<Impl>()) { Refresh(); }

TPrinter::~TPrinter()
{
  if (FPrinting)
    Abort();
}

void TPrinter::Refresh()
{
  CheckNotPrinting();
  FPrinters.clear();
  for (const QString& Name : QPrinterInfo::availablePrinterNames())
    FPrinters.push_back(Name);
  FPrinters.push_back(PDFPrinterName);
  const String Default = QPrinterInfo::defaultPrinterName();
  // Starts at the PDF entry, which is last, and the loop stops short of it. With two queues the
  // list has three names and Index starts at 2; a default queue found in first place makes it 0.
  int32_t Index = static_cast<int32_t>(FPrinters.size()) - 1;
  for (size_t I = 0; I + 1 < FPrinters.size(); ++I)
    if (FPrinters[I] == Default)
      Index = static_cast<int32_t>(I);
  FIndex = -1;
  Choose(Index);
}

void TPrinter::Choose(int32_t Index)
{
  const String Name = FPrinters[static_cast<size_t>(Index)];
  const bool KeepOrientation = D->Device != nullptr;
  const TPrinterOrientation Old = KeepOrientation ? Orientation() : poPortrait;
  D->IsPdf = Name == PDFPrinterName;
  if (D->IsPdf) {
    D->Device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    D->Device->setOutputFormat(QPrinter::PdfFormat);
    D->Device->setResolution(PrinterPdfDpi);
    D->Device->setPageSize(QPageSize(QPageSize::A4));
  } else {
    D->Device = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(Name), QPrinter::HighResolution);
  }
  // Puts the painter's origin at the corner of the printable area, in keeping with the size
  // PageWidth and PageHeight give the canvas.
  D->Device->setFullPage(false);
  FIndex = Index;
  if (KeepOrientation)
    SetOrientation(Old);
}

int32_t TPrinter::PrinterIndex() const
{
  // Callers can shorten the list through Printers(), so a stored index may point past its end:
  // index 2 with an emptied list answers -1, and CheckPrinter then throws.
  if (FIndex >= static_cast<int32_t>(FPrinters.size()))
    return -1;
  return FIndex;
}

void TPrinter::SetPrinterIndex(int32_t Value)
{
  // Choose replaces the QPrinter, which a running job's painter is still drawing on.
  CheckNotPrinting();
  if (Value < 0 || Value >= static_cast<int32_t>(FPrinters.size()))
    throw EPrinter(QStringLiteral("Printer index out of range"));
  Choose(Value);
}

String TPrinter::PrinterName() const
{
  const int32_t I = PrinterIndex();
  return I < 0 ? String() : FPrinters[static_cast<size_t>(I)];
}

void TPrinter::CheckPrinter() const
{
  if (PrinterIndex() < 0 || !D->Device)
    throw EPrinter(QStringLiteral("There is no default printer currently selected"));
}

void TPrinter::CheckNotPrinting() const
{
  if (FPrinting)
    throw EPrinter(QStringLiteral("Printing in progress"));
}

int32_t TPrinter::PageWidth() const
{
  CheckPrinter();
  return D->Device->pageLayout().paintRectPixels(D->Device->resolution()).width();
}

int32_t TPrinter::PageHeight() const
{
  CheckPrinter();
  return D->Device->pageLayout().paintRectPixels(D->Device->resolution()).height();
}

int32_t TPrinter::PixelsPerInchX() const
{
  CheckPrinter();
  return D->Device->logicalDpiX();
}

int32_t TPrinter::PixelsPerInchY() const
{
  CheckPrinter();
  return D->Device->logicalDpiY();
}

TPrinterOrientation TPrinter::Orientation() const
{
  CheckPrinter();
  return D->Device->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation Value)
{
  CheckPrinter();
  CheckNotPrinting();
  D->Device->setPageOrientation(Value == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TPrinter::BeginDoc()
{
  CheckPrinter();
  CheckNotPrinting();
  QPrinter& P = *D->Device;
  const String Title = FTitle.isEmpty() ? QStringLiteral("Fathomix") : FTitle;
  P.setDocName(Title);
  P.setCreator(QStringLiteral("Fathomix"));
  if (D->IsPdf) {
    String File = FFileName;
    if (File.isEmpty()) {
      // Only the file name is altered, since these characters would split or spoil a path; the
      // document name keeps the title. "Run 1/2: pH" becomes "Run 1_2_ pH.pdf".
      String Name = Title;
      for (QChar& C : Name)
        if (C == u'/' || C == u'\\' || C == u':')
          C = u'_';
      // A fresh account has no documents folder yet: it is made, as a
      // desktop's own print-to-file would, rather than failing the job.
      const QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      QDir().mkpath(Folder);
      File = QDir(Folder).filePath(Name + ".pdf");
    }
    // Kept apart from FFileName, which may be set anew during the job, so that Abort removes the
    // file this job wrote.
    D->OutputFile = File;
    P.setOutputFileName(File);
  }
  D->Painter = std::make_unique<QPainter>();
  if (!D->Painter->begin(&P)) {
    D->Painter.reset();
    if (D->IsPdf)
      throw EPrinter(QStringLiteral("Cannot start printing on %1: %2 cannot be written")
                         .arg(PrinterName(), QDir::toNativeSeparators(D->OutputFile)));
    throw EPrinter(QStringLiteral("Cannot start printing on %1").arg(PrinterName()));
  }
  D->Canvas = std::make_unique<TCanvas>();
  D->Canvas->AttachPainter(D->Painter.get(), PageWidth(), PageHeight());
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::NewPage()
{
  if (!FPrinting)
    throw EPrinter(QStringLiteral("Printer is not currently printing"));
  D->Canvas->Release();
  // A new sheet starts with the device's own mapping: what a page set up
  // on the painter does not carry over.
  D->Painter->setViewTransformEnabled(false);
  D->Painter->resetTransform();
  // On failure the job still counts as running with its canvas released, so the caller has to
  // Abort, as PrintJob does.
  if (!D->Device->newPage())
    throw EPrinter(QStringLiteral("Cannot start a new page"));
  D->Canvas->AttachPainter(D->Painter.get(), PageWidth(), PageHeight());
  ++FPageNumber;
}

void TPrinter::EndDoc()
{
  if (!FPrinting)
    throw EPrinter(QStringLiteral("Printer is not currently printing"));
  D->Canvas.reset();
  // Cleared before the painter ends, so that a failed end still leaves the printer free for
  // another job.
  FPrinting = false;
  const bool Ended = D->Painter->end();
  D->Painter.reset();
  if (!Ended)
    throw EPrinter(QStringLiteral("Cannot finish printing on %1").arg(PrinterName()));
}

void TPrinter::Abort()
{
  if (!FPrinting)
    return;
  D->Canvas.reset();
  // The device is aborted before the painter ends, because ending the painter is what completes a
  // normal job. The file is removed last, after the painter has let go of it.
  D->Device->abort();
  D->Painter->end();
  D->Painter.reset();
  FPrinting = false;
  FAborted = true;
  // A half-written PDF is no document: nobody should find it.
  if (D->IsPdf && !D->OutputFile.isEmpty())
    QFile::remove(D->OutputFile);
}

void TPrinter::PrintJob(const std::function<void()>& Body)
{
  // Outside the try block: when BeginDoc throws because a job is already running, that job must
  // not be aborted here.
  BeginDoc();
  try {
    // A Body that calls Abort itself makes EndDoc throw, so PrintJob then leaves with an EPrinter.
    Body();
    EndDoc();
  } catch (...) {
    Abort();
    if (FPrinting)
      EndDoc();
    throw;
  }
}

// The same canvas serves all sheets of a job, but EndDoc and Abort destroy it, so the pointer must
// not be kept beyond the job.
TCanvas* TPrinter::Canvas() const
{
  if (!FPrinting)
    throw EPrinter(QStringLiteral("Printer is not currently printing"));
  return D->Canvas.get();
}

namespace {
std::unique_ptr<TPrinter>& ThePrinter()
{
  static std::unique_ptr<TPrinter> P;
  return P;
}
} // namespace

TPrinter* Printer()
{
  // An empty holder is filled here, so after SetPrinter(nullptr) the next call makes a new
  // printer.
  auto& P = ThePrinter();
  if (!P)
    P = std::make_unique<TPrinter>();
  return P.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> Value)
{
  // Pointers obtained earlier from Printer() refer to the former object and stay valid only while
  // the caller keeps the returned one.
  auto Old = std::move(ThePrinter());
  ThePrinter() = std::move(Value);
  return Old;
}
