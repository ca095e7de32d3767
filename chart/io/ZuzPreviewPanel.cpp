/*
 * Shows a sheet of paper with chart panels placed on it by their print margins, lets the mouse
 * drag those margins, and prints the same panels. Each draw computes PaperRect from the printer's
 * page, derives ImageRect from the first panel's margins, and then paints the paper, the pictures
 * and the margin lines. The mouse handlers work on these two rectangles, so they depend on an
 * earlier draw. A drag changes ImageRect and writes it back to the first panel as percentages,
 * from which the next draw computes ImageRect again.
 */
#include "chart/io/ZuzPreviewPanel.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCursor.h"
#include "chart/canvas/ZuzShadow.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Metafile.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Printer.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/ScopeGuard.h"

#include <algorithm>
#include <cstdlib>

namespace {

const TEnumInfo PreviewOrientationInfo("TZuzPreviewPanelOrientation", {"ppoDefault", "ppoPortrait", "ppoLandscape"});

// The default given for each property equals what the pen's constructor sets, so the two have to
// change together.
[[maybe_unused]] const TClassInfo& PreviewPenClass = PublishClass<TPreviewChartPen>(
    "TPreviewChartPen", "TZuzPen",
    {
        PropBool("SmallDots", &TPreviewChartPen::SmallDots, &TPreviewChartPen::SetSmallDots, true),
        PropEnum("Style", &TPreviewChartPen::Style, &TPreviewChartPen::SetStyle, PenStyleInfo, psDot),
    });

using PreviewPanel = TZuzPreviewPanel;
[[maybe_unused]] const TClassInfo& PreviewPanelClass = PublishClass<PreviewPanel>(
    "TZuzPreviewPanel", "TCustomZuzPanelExtended",
    {
        PropBool("AllowResize", &PreviewPanel::AllowResize, &PreviewPanel::SetAllowResize, true),
        PropBool("AllowMove", &PreviewPanel::AllowMove, &PreviewPanel::SetAllowMove, true),
        PropBool("AsBitmap", &PreviewPanel::AsBitmap, &PreviewPanel::SetAsBitmap, false),
        PropBool("DragImage", &PreviewPanel::DragImage, &PreviewPanel::SetDragImage, false),
        PropObj("Margins", &PreviewPanel::Margins, &PreviewPanel::SetMargins),
        PropEnum("Orientation", &PreviewPanel::Orientation, &PreviewPanel::SetOrientation, PreviewOrientationInfo,
                 ppoDefault),
        PropObj("Panel", &PreviewPanel::Panel, &PreviewPanel::SetPanel),
        PropColor("PaperColor", &PreviewPanel::PaperColor, &PreviewPanel::SetPaperColor, clWhite),
        PropObj("PaperShadow", &PreviewPanel::PaperShadow, &PreviewPanel::SetPaperShadow),
        PropBool("ShowImage", &PreviewPanel::ShowImage, &PreviewPanel::SetShowImage, true),
        PropBool("SmoothBitmap", &PreviewPanel::SmoothBitmap, &PreviewPanel::SetSmoothBitmap, true),
        PropStr("Title", &PreviewPanel::Title, &PreviewPanel::SetTitle),
        PropEvent("OnChangeMargins", &PreviewPanel::OnChangeMargins),
        PropEvent("OnGetPaperRect", &PreviewPanel::OnGetPaperRect),
    });

} // namespace

TPreviewChartPen::TPreviewChartPen(TNotifyEvent OnChangeEvent) : TZuzPen(std::move(OnChangeEvent))
{
  SetStyle(psDot);
  SetSmallDots(true);
  InitEndStyle(esFlat);
}

String TPreviewChartPen::ClassName() const { return QStringLiteral("TPreviewChartPen"); }

TZuzPreviewPanel::TZuzPreviewPanel(TComponent* AOwner) : TCustomZuzPanelExtended(AOwner)
{
  // Capturing this is sound because the pen and the shadow holding the handler are owned by this
  // panel.
  const TNotifyEvent Changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FMargins = std::make_unique<TPreviewChartPen>(Changed);
  FPaperShadow = std::make_unique<TZuzShadow>(Changed);
  FPaperShadow->InitValues(true, 0x808080, 4);
  SetBounds(Left(), Top(), 432, 312);
}

TZuzPreviewPanel::~TZuzPreviewPanel()
{
  // Otherwise the panel would later announce its removal to a preview that no longer exists.
  if (TCustomZuzPanel* P = Panel())
    P->RemoveFreeNotification(this);
}

String TZuzPreviewPanel::ClassName() const { return QStringLiteral("TZuzPreviewPanel"); }

void TZuzPreviewPanel::SetPanel(TCustomZuzPanel* Value)
{
  // The preview refuses itself, as drawing would then have to draw itself again.
  if (Value == Panel() || Value == this)
    return;
  // The old panel is released first, so a null Value simply detaches it.
  if (!FPanels.empty()) {
    FPanels.front()->RemoveFreeNotification(this);
    FPanels.erase(FPanels.begin());
  }
  if (Value && std::find(FPanels.begin(), FPanels.end(), Value) == FPanels.end()) {
    FPanels.push_back(Value);
    Value->FreeNotification(this);
  }
  FirstPanelChanged();
}

void TZuzPreviewPanel::FirstPanelChanged()
{
  // A panel whose canvas can rotate fully is shown and printed as a bitmap instead of a metafile.
  // Nothing here turns the setting off again when another panel follows.
  if (TCustomZuzPanel* First = Panel(); First && First->InternalCanvas()->SupportsFullRotation())
    FAsBitmap = true;
  Invalidate();
}

void TZuzPreviewPanel::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomZuzPanelExtended::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == Panel()) {
    // The panel is going: it cannot be told to stop notifying any more.
    FPanels.erase(FPanels.begin());
    FirstPanelChanged();
  }
}

void TZuzPreviewPanel::SetMargins(TZuzPen* Value) { FMargins->Assign(Value); }
void TZuzPreviewPanel::SetPaperShadow(TZuzShadow* Value) { FPaperShadow->Assign(Value); }
TColor TZuzPreviewPanel::ShadowColor() const { return FPaperShadow->Color(); }
void TZuzPreviewPanel::SetShadowColor(TColor Value) { FPaperShadow->SetColor(Value); }
int32_t TZuzPreviewPanel::ShadowSize() const { return FPaperShadow->Size(); }
void TZuzPreviewPanel::SetShadowSize(int32_t Value) { FPaperShadow->SetSize(Value); }

void TZuzPreviewPanel::SetOrientation(TZuzPreviewPanelOrientation Value)
{
  if (FOrientation != Value) {
    FOrientation = Value;
    Invalidate();
  }
}

int32_t TZuzPreviewPanel::PrinterCount() { return static_cast<int32_t>(Printer()->Printers().size()); }

void TZuzPreviewPanel::CheckPrinterOrientation()
{
  // ppoDefault leaves the printer's own orientation alone. The other values change the shared
  // printer object, not just this preview.
  if (PrinterCount() > 0 && FOrientation != ppoDefault)
    Printer()->SetOrientation(FOrientation == ppoPortrait ? poPortrait : poLandscape);
}

// Fits the page into the client area with a border of a tenth on the tighter axis and centres it
// on the other. Example: a 400 x 300 client and a 2100 x 2970 page take the first branch; F is 60,
// Top 30 and Bottom 270, W is 240 * 2100 / 2970 = 169, so Left is 115 and Right 284.
void TZuzPreviewPanel::CalcPaperRectangles()
{
  // Orientation comes first because it decides which side of the page is reported as the width.
  CheckPrinterOrientation();
  int32_t PW = 0, PH = 0;
  bool Known = false;
  if (PrinterCount() > 0) {
    try {
      PW = Printer()->PageWidth();
      PH = Printer()->PageHeight();
      // Set only after both calls succeed, so a failure in the second does not mix a printer width
      // with a screen height.
      Known = true;
    } catch (const EPrinter&) {
      // A printer that cannot tell its page: the screen stands for it.
    }
  }
  if (!Known) {
    const TPoint ScreenSize = ZuzGetScreenSize();
    PW = ScreenSize.X;
    PH = ScreenSize.Y;
  }
  const TRect Client = GetRectangle();
  const int32_t CW = Client.Right - Client.Left, CH = Client.Bottom - Client.Top;
  // Compares CW / CH with PW / PH by cross-multiplying, which needs no division by a possibly zero
  // size; 64 bits keep the products from overflowing.
  if (int64_t(CW) * PH > int64_t(CH) * PW) {
    const int32_t F = RoundInt32(CH / 5.0);
    PaperRect.Top = RoundInt32(CH / 10.0);
    PaperRect.Bottom = PaperRect.Top + (CH - F);
    const int32_t W = PH < 1 ? CW : int32_t(int64_t(CH - F) * PW / PH);
    PaperRect.Left = (CW - W) / 2;
    PaperRect.Right = PaperRect.Left + W;
  } else {
    const int32_t F = RoundInt32(CW / 5.0);
    PaperRect.Left = RoundInt32(CW / 10.0);
    PaperRect.Right = PaperRect.Left + (CW - F);
    const int32_t H = PW < 1 ? CH : int32_t(int64_t(CW - F) * PH / PW);
    PaperRect.Top = (CH - H) / 2;
    PaperRect.Bottom = PaperRect.Top + H;
  }
}

// Margins are whole percentages of the paper, 15 on each side without a panel. On paper from 115
// to 284 across, 15 percent is 15 * 169 / 100 = 25 pixels, so the picture runs from 140 to 259.
TRect TZuzPreviewPanel::CalcImagePrintMargins(TCustomZuzPanel* APanel)
{
  TRect M{15, 15, 15, 15};
  if (APanel) {
    // This overwrites the panel's stored margins on each call, which is why a drag has to switch
    // PrintProportional off.
    if (APanel->PrintProportional() && PrinterCount() > 0)
      APanel->PrintMargins = APanel->CalcProportionalMargins();
    M = APanel->PrintMargins;
  }
  const int32_t PWd = PaperRect.Right - PaperRect.Left, PHt = PaperRect.Bottom - PaperRect.Top;
  return TRect{PaperRect.Left + M.Left * PWd / 100, PaperRect.Top + M.Top * PHt / 100,
               PaperRect.Right - M.Right * PWd / 100, PaperRect.Bottom - M.Bottom * PHt / 100};
}

// The order matters: the paper has to be known before the margins can be turned into pixels, and
// the margin lines go on last because they invert what lies beneath them.
void TZuzPreviewPanel::InternalDraw(const TRect& UserRect)
{
  TCanvas3D* C = InternalCanvas();
  ChartRect = UserRect;
  PanelPaint(UserRect);
  ReCalcWidthHeight();
  C->Projection(100, ChartBounds(), ChartRect);
  C->ResetState();
  CalcPaperRectangles();
  if (OnGetPaperRect)
    OnGetPaperRect(this, PaperRect);
  DrawPaper();
  ImageRect = CalcImagePrintMargins(Panel());
  // The loop runs over a copy, so a change to FPanels during drawing does not invalidate it. Each
  // panel is placed by its own margins, while ImageRect follows the first.
  for (TCustomZuzPanel* P : TZuzPanelsList(FPanels))
    DrawPanelImage(P);
  DrawMargins(ImageRect);
  C->ResetState();
  if (OnAfterDraw)
    OnAfterDraw(this);
}

void TZuzPreviewPanel::DrawPaper()
{
  TCanvas3D* C = InternalCanvas();
  // The shadow goes first so that the paper covers its inner part.
  FPaperShadow->Draw(C, PaperRect, 0, 0);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(1);
  C->Pen()->SetVisible(true);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FPaperColor);
  C->Rectangle(PaperRect);
}

void TZuzPreviewPanel::PanelDrawingSize(TCustomZuzPanel* APanel, int32_t& WinWidth, int32_t& WinHeight)
{
  TRect R = APanel->GetRectangle();
  int32_t ViewWidth = 0, ViewHeight = 0;
  // Only the two window sizes are kept; R and the view sizes are there because the call needs
  // them.
  APanel->CalcMetaBounds(R, APanel->GetRectangle(), ViewWidth, ViewHeight, WinWidth, WinHeight);
}

void TZuzPreviewPanel::DrawPanelImage(TCustomZuzPanel* APanel)
{
  TCanvas3D* C = InternalCanvas();
  const TRect R = CalcImagePrintMargins(APanel);
  APanel->SetPrinting(true);
  // The guard also runs on the early returns below and on exceptions, so neither the clipping nor
  // the printing state outlasts this panel.
  const auto Done = ScopeExit([&] {
    C->UnClipRectangle();
    APanel->SetPrinting(false);
  });
  // A panel that cannot be clipped to its own rectangle is still held within the paper.
  C->ClipRectangle(APanel->CanClip() ? R : PaperRect);
  if (!FShowImage)
    return;
  if (FAsBitmap) {
    SendAsBitmap(APanel, R);
    return;
  }
  int32_t WinWidth = 0, WinHeight = 0;
  PanelDrawingSize(APanel, WinWidth, WinHeight);
  // Recorded at the panel's own drawing size and then stretched, so text and lines shrink along
  // with the rest of the picture.
  const std::unique_ptr<TMetafile> M = APanel->ZuzCreateMetafile(true, TRect{0, 0, WinWidth, WinHeight});
  C->StretchDraw(R, M.get());
}

std::unique_ptr<TBitmap> TZuzPreviewPanel::GetPrintingBitmap(TCustomZuzPanel* APanel)
{
  // Printing state is set here as well because Print gets here without going through
  // DrawPanelImage.
  APanel->SetPrinting(true);
  const auto Done = ScopeExit([&] { APanel->SetPrinting(false); });
  int32_t WinWidth = 0, WinHeight = 0;
  PanelDrawingSize(APanel, WinWidth, WinHeight);
  return APanel->ZuzCreateBitmap(FPaperColor, TRect{0, 0, WinWidth, WinHeight}, pf24bit, 0);
}

void TZuzPreviewPanel::SendAsBitmap(TCustomZuzPanel* APanel, TCanvas* ACanvas, const TRect& R)
{
  const std::unique_ptr<TBitmap> B = GetPrintingBitmap(APanel);
  ACanvas->StretchDraw(R, B.get());
}

void TZuzPreviewPanel::SendAsBitmap(TCustomZuzPanel* APanel, const TRect& R)
{
  TCanvas3D* C = InternalCanvas();
  const std::unique_ptr<TBitmap> B = GetPrintingBitmap(APanel);
  const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  // With equal sizes there is nothing to resample, so the plain draw gives the same picture at
  // less cost.
  if (!FSmoothBitmap || (B->Width() == W && B->Height() == H)) {
    C->StretchDraw(R, B.get());
    return;
  }
  // Resampled to exactly the target size first, so the final Draw copies pixel for pixel.
  TBitmap Smooth;
  ZuzSetBitmapSize(&Smooth, W, H);
  SmoothStretch(B.get(), &Smooth, ssBestQuality);
  C->Draw(R.Left, R.Top, &Smooth);
}

// The lines are drawn in pmNotXor mode, so drawing them a second time with the same rectangle
// restores the pixels beneath. MouseMove relies on this to erase them without a repaint.
void TZuzPreviewPanel::DrawMargins(const TRect& R)
{
  if (!FMargins->Visible())
    return;
  TCanvas3D* C = InternalCanvas();
  C->AssignVisiblePenColor(FMargins.get(), FMargins->Color());
  C->Pen()->SetMode(pmNotXor);
  C->Brush()->SetStyle(bsClear);
  C->Brush()->SetColor(FPaperColor);
  C->SetBackMode(cbmTransparent);
  // The lines lie just outside the picture: for one from 140 to 259 they are at 139 and 259. They
  // start one pixel inside the paper so that its frame stays whole.
  C->DoVertLine(R.Left - 1, PaperRect.Top + 1, PaperRect.Bottom);
  C->DoVertLine(R.Right, PaperRect.Top + 1, PaperRect.Bottom);
  C->DoHorizLine(PaperRect.Left + 1, PaperRect.Right, R.Top - 1);
  C->DoHorizLine(PaperRect.Left + 1, PaperRect.Right, R.Bottom);
  C->SetBackMode(cbmOpaque);
  // Back to normal mode, or whatever is drawn next would be inverted too.
  C->Pen()->SetMode(pmCopy);
}

ZuzPreviewZones TZuzPreviewPanel::WhereIsCursor(int32_t X, int32_t Y) const
{
  // Up to 4 pixels either side count: an edge at 140 is hit from 136 to 144.
  const auto Near = [](int32_t A, int32_t B) { return std::abs(A - B) < 5; };
  const TRect& R = ImageRect;
  const bool L = Near(X, R.Left), Rt = Near(X, R.Right), T = Near(Y, R.Top), B = Near(Y, R.Bottom);
  // Corners are tested before edges, since a point at a corner passes the edge tests too. An edge
  // test looks at one coordinate only, so a margin line can be grabbed anywhere along its length,
  // not just beside the picture.
  ZuzPreviewZones Z = zuzPrev_None;
  if (L && T)
    Z = zuzPrev_LeftTop;
  else if (L && B)
    Z = zuzPrev_LeftBottom;
  else if (Rt && T)
    Z = zuzPrev_RightTop;
  else if (Rt && B)
    Z = zuzPrev_RightBottom;
  else if (L)
    Z = zuzPrev_Left;
  else if (Rt)
    Z = zuzPrev_Right;
  else if (T)
    Z = zuzPrev_Top;
  else if (B)
    Z = zuzPrev_Bottom;
  // With resizing off, a point near an edge gives no zone at all, even when moving is allowed and
  // the point is inside the picture.
  if (Z != zuzPrev_None)
    return FAllowResize ? Z : zuzPrev_None;
  if (X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom && FAllowMove)
    return zuzPrev_Image;
  return zuzPrev_None;
}

void TZuzPreviewPanel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomZuzPanelExtended::MouseDown(Button, Shift, X, Y);
  IDragged = WhereIsCursor(X, Y);
  // Only moving the whole picture needs the starting point; an edge simply follows the cursor.
  if (IDragged == zuzPrev_Image) {
    OldX = X;
    OldY = Y;
    OldRect = ImageRect;
  }
}

void TZuzPreviewPanel::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomZuzPanelExtended::MouseMove(Shift, X, Y);
  const TRect& P = PaperRect;
  // Outside the paper the drag pauses with its last position and goes on when the cursor returns.
  if (X < P.Left || X > P.Right || Y < P.Top || Y > P.Bottom)
    return;
  if (IDragged == zuzPrev_None) {
    // A cursor per zone tells what a press there would drag; the picture
    // shows the hand the chart library uses for what can be grabbed.
    static constexpr TCursor ZoneCursor[] = {crDefault, crHSplit,   crVSplit,   crHSplit,   crVSplit,
                                             crZuzHand, crSizeNWSE, crSizeNESW, crSizeNESW, crSizeNWSE};
    // The zone's value is the index, so the table has to keep the order of ZuzPreviewZones.
    SetCursor(ZoneCursor[WhereIsCursor(X, Y)]);
    return;
  }
  // Erases the lines at the old position; this must happen before ImageRect changes. The
  // counterpart is the DrawMargins call at the end.
  if (!FDragImage)
    DrawMargins(ImageRect);
  TRect& R = ImageRect;
  // The strict comparison with the opposite edge keeps the picture from collapsing to zero size or
  // turning inside out.
  const bool CanLeft = P.Left <= X && X < R.Right;
  const bool CanTop = P.Top <= Y && Y < R.Bottom;
  const bool CanRight = R.Left < X && X <= P.Right;
  const bool CanBottom = R.Top < Y && Y <= P.Bottom;
  // A corner moves both its edges or neither.
  const auto Both = [&](bool A, bool B, int32_t& EdgeA, int32_t& EdgeB) {
    if (A && B) {
      EdgeA = X;
      EdgeB = Y;
    }
  };
  switch (IDragged) {
  case zuzPrev_Left:
    if (CanLeft)
      R.Left = X;
    break;
  case zuzPrev_Top:
    if (CanTop)
      R.Top = Y;
    break;
  case zuzPrev_Right:
    if (CanRight)
      R.Right = X;
    break;
  case zuzPrev_Bottom:
    if (CanBottom)
      R.Bottom = Y;
    break;
  case zuzPrev_LeftTop:
    Both(CanLeft, CanTop, R.Left, R.Top);
    break;
  case zuzPrev_RightTop:
    Both(CanRight, CanTop, R.Right, R.Top);
    break;
  case zuzPrev_LeftBottom:
    Both(CanLeft, CanBottom, R.Left, R.Bottom);
    break;
  case zuzPrev_RightBottom:
    Both(CanRight, CanBottom, R.Right, R.Bottom);
    break;
  case zuzPrev_Image: {
    // The offset is measured from the press, not from the previous move, so nothing accumulates.
    // Pressed at 150 and now at 160, a picture with its left edge at 140 moves to 150.
    const int32_t A = std::max(P.Left, X - OldX + OldRect.Left);
    const int32_t B = std::max(P.Top, Y - OldY + OldRect.Top);
    const int32_t C = std::min(P.Right, A + (OldRect.Right - OldRect.Left));
    const int32_t D = std::min(P.Bottom, B + (OldRect.Bottom - OldRect.Top));
    const auto Inside = [&](int32_t PX, int32_t PY) {
      return PX >= P.Left && PX <= P.Right && PY >= P.Top && PY <= P.Bottom;
    };
    if (Inside(A, B) && Inside(C, D))
      R = TRect{A, B, C, D};
    break;
  }
  default:
    break;
  }
  if (TCustomZuzPanel* First = Panel()) {
    // Otherwise the next draw would recompute proportional margins and discard the dragged ones.
    First->SetPrintProportional(false);
    const int32_t PW = P.Right - P.Left, PH = P.Bottom - P.Top;
    // Turns pixels back into whole percentages, provided the paper has an area to divide by.
    // Fractions are dropped: a left edge at 150 on paper from 115 to 284 gives 35 * 100 / 169 =
    // 20, which the next draw places at 148.
    if (PW > 0 && PH > 0)
      First->PrintMargins = TRect{(R.Left - P.Left) * 100 / PW, (R.Top - P.Top) * 100 / PH,
                                  (P.Right - R.Right) * 100 / PW, (P.Bottom - R.Bottom) * 100 / PH};
    if (OnChangeMargins)
      OnChangeMargins(this, true, First->PrintMargins);
  }
  // With hidden margin lines there would be nothing to see of the drag, so that case repaints as
  // well.
  if (FDragImage || !FMargins->Visible())
    Invalidate();
  else
    DrawMargins(ImageRect);
}

void TZuzPreviewPanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  SetCancelMouse(false);
  TCustomZuzPanelExtended::MouseUp(Button, Shift, X, Y);
  if (IDragged != zuzPrev_None) {
    IDragged = zuzPrev_None;
    // During such a drag only the lines moved; the picture itself is brought to its new place now.
    // With DragImage the moves have already asked for repaints.
    if (!FDragImage)
      Invalidate();
  }
}

void TZuzPreviewPanel::Print()
{
  // The title fallback below uses Panel() without a check and relies on this return.
  if (FPanels.empty())
    return;
  Screen->SetCursor(crHourGlass);
  // Restores the cursor even when printing raises an exception.
  const auto Back = ScopeExit([] { Screen->SetCursor(crDefault); });
  CheckPrinterOrientation();
  TPrinter* Pr = Printer();
  // With neither a Title nor a panel name, the printer keeps the title it had.
  if (!FTitle.isEmpty())
    Pr->SetTitle(FTitle);
  else if (!Panel()->Name().isEmpty())
    Pr->SetTitle(Panel()->Name());
  // All panels go into one job, each in its own print rectangle, with the same choice between
  // bitmap and direct drawing as on screen. OnAfterDraw is also raised after a screen draw, so a
  // handler has to cope with both.
  Pr->PrintJob([&] {
    for (TCustomZuzPanel* P : TZuzPanelsList(FPanels)) {
      const TRect R = P->ChartPrintRect();
      if (FAsBitmap)
        SendAsBitmap(P, Pr->Canvas(), R);
      else
        P->PrintPartial(R);
    }
    // The document is still open: a handler may add to the page.
    if (OnAfterDraw)
      OnAfterDraw(this);
  });
}
