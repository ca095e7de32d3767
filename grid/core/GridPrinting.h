#pragma once
// Printing, print preview and page layout of a grid. One layout routine
// serves the printer, a preview canvas, a drawing into any canvas and the
// counting runs that find the number of pages before anything is drawn.
// The layout counts in tenths of a millimetre with y negative down the
// page; ranges are display cells. The grid owns one of these for its life:
// it keeps what a print run leaves for the next one and for the print
// events (the page chosen for the preview, the fast-print switch, the
// layout of the page being printed). The grid's Print, PrintPreview...,
// PrintDraw... and the print-state getters hand their calls to it; its
// print events and virtual hooks (GetCellPrintBorder, GetPrintGraphicSize,
// ExportNotification) stay the grid's and are called from here.
//
// A print to the printer begins and ends the printer's document when it was
// not already printing and aborts it when the layout throws; every run puts
// the canvas's mapping mode back and ends with esExportDone, also when it
// throws. Main thread only.
#include "platform/GraphicsTypes.h"
#include "platform/GridTypes.h"

#include <vector>

class TBitmap;
class TCanvas;
class TGridPrintLayout;
class TZurEvoderOzod;

// Bitmap stretched from its whole size into ARect with the copy raster
// operation (SRCCOPY).
void ZogPrintBitmap(TCanvas* Canvas, const TRect& ARect, const TBitmap* Bitmap);
// The same with raster operation Rop: SRCCOPY, SRCPAINT (or), SRCAND (and),
// SRCINVERT (exclusive or) or NOTSRCCOPY (the inverted bitmap); any other
// value copies. A device without raster operations (a PDF page) copies.
void PrintBitmapRop(TCanvas* Canvas, const TRect& ARect, const TBitmap* Bitmap, uint32_t Rop);
// One run of the print layout: drawing into a preview, printing (or
// drawing into a given canvas), or counting the pages of either.
enum TPrintMethod : uint8_t { prPreview, prPrint, prCalcPrint, prCalcPreview };

class TGridPrinting {
public:
  explicit TGridPrinting(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  // The cells Gridrect on the program's printer; Selected prints only the
  // selected rows and columns.
  void PrintRect(const TGridRect& Gridrect, bool Selected);
  // The page chosen by SetPreviewPage (all pages while none is chosen) into
  // Canvas at Displayrect.
  void PrintPreviewRect(TCanvas* Canvas, const TRect& Displayrect, const TGridRect& Gridrect, bool Selected);
  // The cells Gridrect as one page into Canvas at DrawRect.
  void PrintDrawRect(TCanvas* Canvas, const TRect& DrawRect, const TGridRect& Gridrect);
  void SetPreviewPage(int32_t Value) { FPrintPageFrom = FPrintPageTo = Value; }

  // The grid's MapFontHeight (ZurEvoderOzod.h).
  int32_t MapFontHeight(int32_t PointSize) const;

  int32_t PrintPageWidth() const { return FPrintPageWidth; }
  TRect PrintPageRect() const { return FPrintPageRect; }
  int32_t PrintColStart() const { return FPrintColStart; }
  int32_t PrintColEnd() const { return FPrintColEnd; }
  bool FastPrint() const { return FFastPrint; }
  void SetFastPrint(bool Value) { FFastPrint = Value; }
  bool IsPrintPreview() const { return FIsPrintPreview; }
  // The printed width and the indent of a display column in the last
  // layout; 0 for a column it did not reach.
  int32_t ColWidth(int32_t ACol) const { return At(FMaxWidths, ACol); }
  int32_t ColIndent(int32_t ACol) const { return At(FIndents, ACol); }
  void SetIsPrintPreview(bool Value) { FIsPrintPreview = Value; }

private:
  friend class TGridPrintLayout;
  // Lays the pages out and, in the drawing methods, draws them; the number
  // of pages.
  int32_t BuildPages(TCanvas* Canvas, TPrintMethod Method, int32_t Pages, bool Selected);

  static int32_t At(const std::vector<int32_t>& V, int32_t I)
  {
    return I >= 0 && I < static_cast<int32_t>(V.size()) ? V[static_cast<size_t>(I)] : 0;
  }

  TZurEvoderOzod& Grid;
  TGridRect FPrintRect{};
  TRect FPrevRect{};
  double FFontscalefactor = 1.0;
  int32_t FPrintPageWidth = 0;
  TRect FPrintPageRect{};
  int32_t FPrintColStart = 0;
  int32_t FPrintColEnd = 0;
  int32_t FPrintPageFrom = 1;
  int32_t FPrintPageTo = 1;
  int32_t FPrintPageNum = 0;
  // Per display column of the run: the printed width and the left edge on
  // the page (tenths of a millimetre).
  std::vector<int32_t> FMaxWidths;
  std::vector<int32_t> FIndents;
  // The row heights the counting run measured, reused by the drawing run.
  std::vector<int32_t> FCacheRowHeights;
  bool FUseCacheRowHeights = false;
  bool FFastPrint = false;
  bool FIsPrintPreview = false;
};
