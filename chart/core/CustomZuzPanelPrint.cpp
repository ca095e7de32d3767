// The chart panel on other targets than its window: printer pages,
// pictures, metafiles and the clipboard.
#include "chart/canvas/ClipHistory.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "platform/MapMode.h"
#include "platform/Metafile.h"
#include "platform/Printer.h"
#include "rtl/Files.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"

#include "rtl/ScopeGuard.h"

// Redirects the panel's own canvas to ACanvas for one unbuffered Draw and then puts back
// everything it switched. Pictures, metafiles and printing all end up here.
void TCustomZuzPanel::NonBufferDraw(TCanvas* ACanvas, const TRect& R)
{
  TCanvas3D* C = FInternalCanvas.get();
  // Null when the canvas is of another kind; the steps that look after the kept buffer are then
  // skipped.
  auto* Gdi = dynamic_cast<TZuzCanvas3D*>(C);
  // The kept buffer still holds the window's picture afterwards: drawing
  // between paints goes on into it, not into the picture drawn here.
  TCanvas* ShownOn = Gdi ? Gdi->ShownOn() : nullptr;
  if (Gdi)
    Gdi->LeaveShownBuffer();
  TCanvas* OldReference = C->ReferenceCanvas();
  TCanvas* OldPlatform = FPlatformCanvas;
  // Remembered because the canvas may have view options after the drawing; one that started
  // without them goes back to none.
  const bool NoOptions = C->View3DOptions() == nullptr;
  const bool WasBuffered = BufferedDisplay();
  if (Gdi)
    Gdi->SetKeepBitmap(true);
  // Runs on exceptions as well. The buffering mode, reference canvas and platform canvas come back
  // first, as the last step draws on the window's buffer again and needs them. A window that was
  // not buffered has no kept picture to return to, so it is invalidated instead.
  const auto Restore = ScopeExit([&] {
    if (NoOptions)
      C->SetView3DOptions(nullptr);
    SetBufferedDisplay(WasBuffered);
    C->SetReferenceCanvas(OldReference);
    FPlatformCanvas = OldPlatform;
    if (Gdi) {
      Gdi->SetKeepBitmap(false);
      if (!WasBuffered)
        Invalidate();
      else if (ShownOn && Gdi->Bitmap())
        Gdi->DrawOnShownBuffer(ShownOn);
    }
  });
  // With buffering on, the drawing would go to the window's buffer; off, it goes to the given
  // canvas.
  SetBufferedDisplay(false);
  FPlatformCanvas = ACanvas;
  const bool OldAutoRepaint = FAutoRepaint;
  FAutoRepaint = false;
  // Declared after Restore, so it runs before it: FAutoRepaint has its old value again by the time
  // Restore may call Invalidate.
  const auto RestoreRepaint = ScopeExit([&] { FAutoRepaint = OldAutoRepaint; });
  Draw(ACanvas, R);
}

void TCustomZuzPanel::DrawToMetaCanvas(TCanvas* ACanvas, const TRect& R)
{
  // Set around the whole drawing for both metafiles and printer pages, and switched off again even
  // when drawing throws.
  FInternalCanvas->SetMetafiling(true);
  const auto Off = ScopeExit([&] { FInternalCanvas->SetMetafiling(false); });
  NonBufferDraw(ACanvas, R);
}

void TCustomZuzPanel::AssignTo(TPersistent* Dest) const
{
  // Other destinations are left to the base class.
  if (dynamic_cast<TPicture*>(Dest) || dynamic_cast<TBitmap*>(Dest)) {
    // Drawing the picture changes nothing the caller sees: everything
    // NonBufferDraw touches comes back.
    const std::unique_ptr<TBitmap> B = const_cast<TCustomZuzPanel*>(this)->ZuzCreateBitmap();
    Dest->Assign(B.get());
    return;
  }
  TCustomPanelNoCaption::AssignTo(Dest);
}

std::unique_ptr<TBitmap> TCustomZuzPanel::ZuzCreateBitmap()
{
  return ZuzCreateBitmap(Color(), GetRectangle(), pfDevice, 0);
}

// Tries to copy the window's buffer and otherwise draws afresh. BackColor selects the background:
// clDefault stands for the panel's colour, and clNone or 0xFF000000 also make the result
// transparent in that value. A Dpi of 0 or less leaves the resolution alone.
std::unique_ptr<TBitmap> TCustomZuzPanel::ZuzCreateBitmap(TColor BackColor, const TRect& R, TPixelFormat PixelFormat,
                                                          int32_t Dpi)
{
  auto B = std::make_unique<TBitmap>();
  // The window's buffer already holds this picture: no need to draw again.
  if (BackColor == Color() && FInternalCanvas->RenderToBitmap(B.get(), R)) {
    // The copied buffer brings its own format, so the requested one is applied afterwards; in the
    // other branch it is set before the size and the drawing.
    B->SetPixelFormat(PixelFormat);
  } else {
    // Only the device format is replaced here; a format the caller names explicitly is kept.
    if (PixelFormat == pfDevice && FInternalCanvas->SupportsFullRotation())
      PixelFormat = pf24bit;
    B->SetIgnorePalette(PixelFormat == pf24bit);
    B->SetPixelFormat(PixelFormat);
    B->SetSize(R.Right - R.Left, R.Bottom - R.Top);
    // For clWhite the fill is left out and the bitmap keeps the background that SetSize gave it.
    if (BackColor != clWhite) {
      B->Canvas()->Brush()->SetColor(BackColor == clDefault ? Color() : BackColor);
      B->Canvas()->FillRect(TRect{0, 0, B->Width(), B->Height()});
    }
    NonBufferDraw(B->Canvas(), R);
  }
  if (BackColor == clNone || BackColor == 0xFF000000u) {
    B->SetTransparentMode(tmFixed);
    B->SetTransparentColor(BackColor);
    B->SetTransparent(true);
  }
  if (Dpi > 0)
    ZuzSetBitmapDPI(B.get(), Dpi);
  return B;
}

std::unique_ptr<TMetafile> TCustomZuzPanel::ZuzCreateMetafile(bool Enhanced, const TRect& R)
{
  auto M = std::make_unique<TMetafile>();
  M->SetEnhanced(Enhanced);
  // An empty or inverted rectangle still gives a metafile of at least 1 by 1.
  M->SetSize(std::max(1, R.Right - R.Left), std::max(1, R.Bottom - R.Top));
  {
    // The inner block matters: a metafile canvas hands its recording to the metafile when it is
    // destroyed, so it must be gone before M is returned.
    TMetafileCanvas MC(M.get());
    DrawToMetaCanvas(&MC, R);
  }
  return M;
}

void TCustomZuzPanel::SaveToBitmapFile(const String& FileName) { SaveToBitmapFile(FileName, GetRectangle()); }

void TCustomZuzPanel::SaveToBitmapFile(const String& FileName, const TRect& R)
{
  // Files get a white background whatever the panel's colour, so the window's buffer can be reused
  // only if the panel itself is clWhite. The clipboard version passes Color() and can use the
  // buffer more often.
  const std::unique_ptr<TBitmap> B = ZuzCreateBitmap(clWhite, R, pfDevice, 0);
  WriteFileReplacing(FileName, [&](TStream& S) { B->SaveToStream(S); });
}

void TCustomZuzPanel::SaveToMetafile(const String& FileName) { SaveToMetafileRect(false, FileName, GetRectangle()); }

void TCustomZuzPanel::SaveToMetafileEnh(const String& FileName) { SaveToMetafileRect(true, FileName, GetRectangle()); }

void TCustomZuzPanel::SaveToMetafileRect(bool Enhanced, const String& FileName, const TRect& R)
{
  ZuzCreateMetafile(Enhanced, R)->SaveToFile(FileName);
}

void TCustomZuzPanel::CopyToClipboardBitmap() { CopyToClipboardBitmap(GetRectangle()); }

void TCustomZuzPanel::CopyToClipboardBitmap(const TRect& R)
{
  const std::unique_ptr<TBitmap> B = ZuzCreateBitmap(Color(), R, pfDevice, 0);
  SetClipboardGraphic(B.get());
}

void TCustomZuzPanel::CopyToClipboardMetafile(bool Enhanced) { CopyToClipboardMetafile(Enhanced, GetRectangle()); }

void TCustomZuzPanel::CopyToClipboardMetafile(bool Enhanced, const TRect& R)
{
  SetClipboardGraphic(ZuzCreateMetafile(Enhanced, R).get());
}

// ---- Printing -------------------------------------------------------------------------------

void TCustomZuzPanel::Print() { PrintRect(ChartPrintRect()); }
void TCustomZuzPanel::PrintPortrait() { PrintOrientation(poPortrait); }
void TCustomZuzPanel::PrintLandscape() { PrintOrientation(poLandscape); }

void TCustomZuzPanel::PrintOrientation(TPrinterOrientation Orientation)
{
  TPrinter* P = Printer();
  const TPrinterOrientation Old = P->Orientation();
  // Must come before Print, because ChartPrintRect reads the page width and height, which depend
  // on the orientation. The old orientation returns even if printing fails.
  P->SetOrientation(Orientation);
  const auto Back = ScopeExit([&] { P->SetOrientation(Old); });
  Print();
}

void TCustomZuzPanel::PrintRect(const TRect& R)
{
  const bool OldAutoRepaint = FAutoRepaint;
  // Repainting is held back for the whole job; the single Invalidate on the way out brings the
  // window up to date.
  FAutoRepaint = false;
  const auto Restore = ScopeExit([&] {
    FAutoRepaint = OldAutoRepaint;
    Invalidate();
  });
  TPrinter* P = Printer();
  if (!Name().isEmpty())
    P->SetTitle(Name());
  P->PrintJob([&] { PrintPartial(R); });
}

void TCustomZuzPanel::PrintPartial(const TRect& R) { PrintPartialCanvas(Printer()->Canvas(), R); }

// Maps the chart's logical units onto PrinterRect and lets the normal drawing code run in them.
// CalcMetaBounds rewrites R from device units to logical ones, so clipping, OnBeforePrint and the
// drawing all receive the converted rectangle, while ICustomPrinterRect keeps the original.
void TCustomZuzPanel::PrintPartialCanvas(TCanvas* ACanvas, const TRect& PrinterRect)
{
  TRect R = OrientRectangle(PrinterRect);
  ICustomPrinterRect = PrinterRect;
  int32_t ViewWidth = 0, ViewHeight = 0, WinWidth = 0, WinHeight = 0;
  CalcMetaBounds(R, GetRectangle(), ViewWidth, ViewHeight, WinWidth, WinHeight);
  // Has to precede the extents: GDI ignores SetWindowExtEx and SetViewportExtEx in its fixed
  // mapping modes.
  const int32_t OldMode = SetMapMode(ACanvas, MM_ANISOTROPIC);
  SetWindowOrgEx(ACanvas, 0, 0);
  SetWindowExtEx(ACanvas, WinWidth, WinHeight);
  SetViewportExtEx(ACanvas, ViewWidth, ViewHeight);
  SetViewportOrgEx(ACanvas, 0, 0);
  // This flag is what makes the extended panel's Skip leave out the background. The guard below
  // clears both flags even if a handler or the drawing throws.
  FPrinting = true;
  IsPrinterCanvas = true;
  {
    const auto Off = ScopeExit([&] {
      FPrinting = false;
      IsPrinterCanvas = false;
    });
    if (CanClip())
      ClipCanvas(ACanvas, R);
    if (OnBeforePrint)
      OnBeforePrint(this, ACanvas, R);
    DrawToMetaCanvas(ACanvas, R);
    UnClipCanvas(ACanvas);
  }
  SetMapMode(ACanvas, OldMode);
}

// The window extents are the chart's size less FPrintResolution percent, and R is scaled by window
// over viewport. For a chart 400 wide, resolution 0 and R from 500 to 4500, the viewport is 4000
// and R becomes 50 to 450, which the mapping enlarges ten times back to 500 to 4500. Resolution
// -100 would give 800 units instead of 400.
void TCustomZuzPanel::CalcMetaBounds(TRect& R, const TRect& AChartRect, int32_t& ViewWidth, int32_t& ViewHeight,
                                     int32_t& WinWidth, int32_t& WinHeight) const
{
  ViewWidth = R.Right - R.Left;
  ViewHeight = R.Bottom - R.Top;
  const int32_t W = AChartRect.Right - AChartRect.Left, H = AChartRect.Bottom - AChartRect.Top;
  WinWidth = W - RoundInt32(W * FPrintResolution * 0.01);
  WinHeight = H - RoundInt32(H * FPrintResolution * 0.01);
  // A rectangle without width or height maps nothing; leave it as it is.
  if (ViewWidth != 0) {
    // Multiplying as double keeps large printer coordinates from overflowing int32_t.
    R.Left = RoundInt32(double(R.Left) * WinWidth / ViewWidth);
    R.Right = RoundInt32(double(R.Right) * WinWidth / ViewWidth);
  }
  if (ViewHeight != 0) {
    R.Top = RoundInt32(double(R.Top) * WinHeight / ViewHeight);
    R.Bottom = RoundInt32(double(R.Bottom) * WinHeight / ViewHeight);
  }
}

TRect TCustomZuzPanel::ChartPrintRect()
{
  // The calculated margins are stored in PrintMargins and replace the ones set before.
  if (FPrintProportional)
    PrintMargins = CalcProportionalMargins();
  TPrinter* P = Printer();
  return PrintMarginsRect(P->PageWidth(), P->PageHeight());
}

TRect TCustomZuzPanel::PrintMarginsRect(int32_t PageWidth, int32_t PageHeight) const
{
  // The hundredth of the page is taken in single precision for the right
  // and bottom edges, as the page's far edges have always been computed.
  const float WidthHundredth = float(PageWidth) / 100.0f;
  const float HeightHundredth = float(PageHeight) / 100.0f;
  // Margins are percentages of the page. On a page 2000 wide, 15 on both sides gives a left edge
  // of 300 and a right edge of 2000 - 300 = 1700.
  return TRect{RoundInt32(double(PrintMargins.Left) * PageWidth / 100.0),
               RoundInt32(double(PrintMargins.Top) * PageHeight / 100.0),
               PageWidth - RoundInt32(double(WidthHundredth) * PrintMargins.Right),
               PageHeight - RoundInt32(double(HeightHundredth) * PrintMargins.Bottom)};
}

TRect TCustomZuzPanel::CalcProportionalMargins()
{
  const TRect Rect = GetRectangle();
  const int32_t W = Rect.Right - Rect.Left, H = Rect.Bottom - Rect.Top;
  int32_t PageWidth = 0, PageHeight = 0;
  double Ratio = 1;
  bool HasPrinter = true;
  try {
    TPrinter* P = Printer();
    PageWidth = P->PageWidth();
    PageHeight = P->PageHeight();
    if (PageWidth >= 1 && PageHeight >= 1)
      Ratio = double(float(P->PixelsPerInchX()) / float(P->PixelsPerInchY()));
  } catch (const EPrinter&) {
    // A printer error may come after the width was already read, so the flag makes the code below
    // replace both sizes with the screen's.
    HasPrinter = false;
  }
  if (!HasPrinter || PageWidth < 1 || PageHeight < 1) {
    PageWidth = Screen->Width();
    PageHeight = Screen->Height();
    Ratio = 1;
  }
  return InternalCalcProportionalMargins(W, H, PageWidth, PageHeight, Ratio);
}

TRect TCustomZuzPanel::InternalCalcProportionalMargins(int32_t W, int32_t H, int32_t PageWidth, int32_t PageHeight,
                                                       double Ratio)
{
  // The 30 % of the page side is a single-precision value; the rest is
  // computed wide.
  const auto Thirty = [](int32_t Side) { return double(float(Side * 30 * 0.01)); };
  TRect M;
  // The longer side of the chart gets margins of 15, leaving it 70 % of the page, and the other
  // side's margins follow from the chart's shape. A 400 by 200 chart on a 2000 by 3000 page with
  // equal resolutions is 1400 wide and 700 high; (3000 - 700) * 100 / 3000 rounds to 77, and half
  // of that, cut to 38, goes above and below.
  if (W > H) {
    M.Left = M.Right = 15;
    const int32_t m =
        PageHeight == 0
            ? 0
            : RoundInt32((PageHeight - (PageWidth - Thirty(PageWidth)) * (double(H) / W) * Ratio) * 100 / PageHeight) /
                  2;
    M.Top = M.Bottom = m;
  } else {
    M.Top = M.Bottom = 15;
    // A square or empty chart also comes here, so H is tested to avoid dividing 0 by 0.
    const int32_t m =
        PageWidth == 0 || H == 0
            ? 0
            : RoundInt32((PageWidth - (PageHeight - Thirty(PageHeight)) * (double(W) / H) * Ratio) * 100 / PageWidth) /
                  2;
    M.Left = M.Right = m;
  }
  return M;
}

void TCustomAxisPanel::PrintPages(int32_t FromPage, int32_t ToPage)
{
  TPrinter* P = Printer();
  if (!Name().isEmpty())
    P->SetTitle(Name());
  P->PrintJob([&] {
    // Zero stands for the last page in ToPage and the first page in FromPage. A range that ends
    // before it starts draws nothing.
    if (ToPage == 0)
      ToPage = NumPages();
    if (FromPage == 0)
      FromPage = 1;
    const int32_t OldPage = GetPage();
    // Brings back the page the user was viewing, also when a page fails to print.
    const auto Back = ScopeExit([&] { SetPage(OldPage); });
    const TRect R = ChartPrintRect();
    for (int32_t Page = FromPage; Page <= ToPage; ++Page) {
      SetPage(Page);
      PrintPartial(R);
      // Called between pages only, so the job does not end with a blank sheet.
      if (Page < ToPage)
        P->NewPage();
    }
  });
}
