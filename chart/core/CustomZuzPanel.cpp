/*
 * Draws a panel through a replaceable 3D canvas and passes its events to registered listeners.
 * Paint() lets the canvas show its buffered picture and calls Draw() when it cannot; Draw() opens
 * the canvas, works out ChartRect, calls the InternalDraw() hook, applies filters and shows the
 * result. Property setters store a value and call Invalidate(), which discards the buffered
 * picture and asks for a paint, unless FAutoRepaint is off. Mouse input goes to the base class
 * first and then to the listeners, with FCancelMouse as the shared flag that stops it. The
 * constructor makes FInternalCanvas early because many methods use it without a null test.
 */
#include "chart/core/CustomZuzPanel.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/CanvasMath.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "platform/Region.h"
#include "rtl/Exceptions.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>

// The constructor reads this name, so a change reaches panels made afterwards.
String ZuzDefaultCanvas = QStringLiteral("TGDIPlusCanvas");
bool ZuzClipPrinterOutput = true;
bool ZuzClipMetafileOutput = true;
bool ZuzPaintBackgroundWhenPrinting = true;
QChar ZuzTextLineBreak{u'\r'};
std::vector<TColor> ZuzColorPalette;

void SetDefaultColorPalette()
{
  ZuzColorPalette = {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF,
                     0x808000, 0x800000, 0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0,
                     0xFFFF00, 0x000000, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
}

void SetDefaultColorPalette(const std::vector<TColor>& APalette, int32_t High)
{
  if (High == -1) {
    SetDefaultColorPalette();
    return;
  }
  // High is the last index, not a count: 4 with ten colours takes min(10, 5) = 5 of them. A High
  // beyond the end takes the whole vector.
  const size_t N = std::min(APalette.size(), static_cast<size_t>(std::max(High + 1, 0)));
  ZuzColorPalette.assign(APalette.begin(), APalette.begin() + static_cast<std::ptrdiff_t>(N));
}

// Indexes past the end wrap round: with the 20 default colours, 23 gives entry 3. The palette must
// have been filled before, as its size is the divisor.
TColor GetDefaultColor(int32_t Index) { return ZuzColorPalette[static_cast<size_t>(Index) % ZuzColorPalette.size()]; }

TPoint ZuzGetScreenSize() { return TPoint{Screen->Width(), Screen->Height()}; }

void ZuzChangeCursor(TCursor Cursor) { Screen->SetCursor(Cursor); }

double ScreenRatio(TCanvas* Canvas)
{
  // An image bound to the canvas is preferred; otherwise the device of the active painter is
  // measured.
  const QPaintDevice* Device = Canvas->Image();
  if (!Device)
    if (QPainter* P = Canvas->Painter())
      Device = P->device();
  // 0 tells the caller that the ratio is not known, and also keeps the division below from a zero
  // height.
  if (!Device || Device->heightMM() == 0)
    return 0;
  // Physical size, not pixels: a device of 300 by 200 mm gives 1.5. The cast keeps the division
  // from being done in integers.
  return static_cast<double>(Device->widthMM()) / Device->heightMM();
}

namespace {

const TEnumInfo ZuzUnitsInfo("TZuzUnits", {"muPercent", "muPixels"});
const TEnumInfo PanelBevelInfo("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});

[[maybe_unused]] const TClassInfo& NoCaptionClass = PublishClass<TCustomPanelNoCaption>(
    "TCustomPanelNoCaption", "TCustomControl",
    {
        PropEnum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, PanelBevelInfo, bvNone),
        PropEnum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, PanelBevelInfo, bvRaised),
        PropInt("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1),
        PropInt("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0),
    });

// DefaultCanvas and BorderStyle are not in this list because DefineProperties handles them.
[[maybe_unused]] const TClassInfo& PanelClass = PublishClass<TCustomZuzPanel>(
    "TCustomZuzPanel", "TCustomPanelNoCaption",
    {
        PropObj("Border", &TCustomZuzPanel::Border, &TCustomZuzPanel::SetBorder),
        PropInt("BorderRound", &TCustomZuzPanel::BorderRound, &TCustomZuzPanel::SetBorderRound, 0),
        PropObj("Emboss", &TCustomZuzPanel::Emboss, &TCustomZuzPanel::SetEmboss),
        PropInt("MarginLeft", &TCustomZuzPanel::MarginLeft, &TCustomZuzPanel::SetMarginLeft, 3),
        PropInt("MarginTop", &TCustomZuzPanel::MarginTop, &TCustomZuzPanel::SetMarginTop, 4),
        PropInt("MarginRight", &TCustomZuzPanel::MarginRight, &TCustomZuzPanel::SetMarginRight, 3),
        PropInt("MarginBottom", &TCustomZuzPanel::MarginBottom, &TCustomZuzPanel::SetMarginBottom, 4),
        PropEnum("MarginUnits", &TCustomZuzPanel::MarginUnits, &TCustomZuzPanel::SetMarginUnits, ZuzUnitsInfo,
                 muPercent),
        PropBool("Monochrome", &TCustomZuzPanel::Monochrome, &TCustomZuzPanel::SetMonochrome, false),
        PropObj("Panning", &TCustomZuzPanel::Panning, &TCustomZuzPanel::SetPanning),
        PropBool("PrintProportional", &TCustomZuzPanel::PrintProportional, &TCustomZuzPanel::SetPrintProportional,
                 true),
        PropObj("Shadow", &TCustomZuzPanel::Shadow, &TCustomZuzPanel::SetShadow),
        PropBool("View3D", &TCustomZuzPanel::View3D, &TCustomZuzPanel::SetView3D, true),
        PropObj("View3DOptions", &TCustomZuzPanel::View3DOptions, &TCustomZuzPanel::SetView3DOptions),
    });

// Restores AutoRepaint when a canvas switch ends, also by an exception.
class TAutoRepaintOff {
public:
  // Remembers the old state instead of assuming true, so a switch made while repainting is already
  // off leaves it off.
  explicit TAutoRepaintOff(TCustomZuzPanel& P) : FPanel(P), FOld(P.AutoRepaint()) { P.SetAutoRepaint(false); }
  ~TAutoRepaintOff() { FPanel.SetAutoRepaint(FOld); }
  // Not copyable: a second object would restore the flag a second time, at the wrong moment.
  TAutoRepaintOff(const TAutoRepaintOff&) = delete;
  TAutoRepaintOff& operator=(const TAutoRepaintOff&) = delete;

private:
  TCustomZuzPanel& FPanel;
  bool FOld;
};

} // namespace

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* AOwner) : TCustomPanel(AOwner)
{
  SetControlStyle(ControlStyle() & ~(csSetCaption | csParentBackground));
}

String TCustomPanelNoCaption::ClassName() const { return QStringLiteral("TCustomPanelNoCaption"); }

TCustomZuzPanel::TCustomZuzPanel(TComponent* AOwner)
    : TCustomPanelNoCaption(AOwner), FView3DOptions(std::make_unique<TView3DOptions>(this))
{
  // Shadow, emboss and border share this handler, so a change inside one of them repaints the
  // panel. It captures the panel, which owns all three parts.
  const TNotifyEvent Changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  // The panel paints all of itself through its buffer: no fill before.
  SetControlStyle(ControlStyle() | csOpaque);
  SetTabStop(true);
  SetBounds(Left(), Top(), 400, 250);
  // Set before CreateDefaultCanvas(), which hands it to the new canvas as its reference.
  FPlatformCanvas = Canvas();
  // The user's choice in the chart editor overrides the library default;
  // a panel read from a stream takes the streamed one.
  if (!ZuzDefaultCanvas.isEmpty() && !(ComponentState() & csLoading))
    IDefaultCanvas = ZuzReadStringOption(QStringLiteral("DefaultCanvas"), ZuzDefaultCanvas);
  CreateDefaultCanvas();
  // InternalDoMouseLeave() puts this cursor back after something has changed it over the chart.
  FOriginalCursor = Cursor();
  FPanning = std::make_unique<TZuzPanning>();
  FShadow = std::make_unique<TZuzShadow>(Changed);
  FEmboss = std::make_unique<TZuzEmboss>(Changed);
  FBorder = std::make_unique<TZuzHiddenPen>(Changed);
}

TCustomZuzPanel::~TCustomZuzPanel()
{
  // Set first: from here on BroadcastZuzEvent() returns at once, so listeners are not called with
  // a half-destroyed panel.
  IncludeState(csDestroying);
  // Components it owns (an anti-aliasing switch linked to it) reach back
  // into the panel as they go: they go while it is still whole.
  DestroyComponents();
  // The handler captures this panel, and an embedded canvas lives on after it.
  if (FInternalCanvas)
    FInternalCanvas->OnShowAgain = nullptr;
  // An embedded canvas belongs to someone else, so ownership is given up without deleting it.
  if (IsEmbedded)
    (void)FInternalCanvas.release();
  else
    FInternalCanvas.reset();
}

String TCustomZuzPanel::ClassName() const { return QStringLiteral("TCustomZuzPanel"); }

void TCustomZuzPanel::Assign(TPersistent* Source)
{
  // A source of another class has none of the fields below and is left to the base class.
  auto* P = dynamic_cast<TCustomZuzPanel*>(Source);
  if (!P) {
    TCustomPanelNoCaption::Assign(Source);
    return;
  }
  SetBevelInner(P->BevelInner());
  SetBevelOuter(P->BevelOuter());
  SetBevelWidth(P->BevelWidth());
  // The parts are copied by value into the panel's own objects; the two panels share none of them
  // afterwards.
  FBorder->Assign(P->FBorder.get());
  SetBorderRound(P->FBorderRound);
  SetBufferedDisplay(P->BufferedDisplay());
  SetColor(P->Color());
  FEmboss->Assign(P->FEmboss.get());
  FMargins = P->FMargins;
  FMarginUnits = P->FMarginUnits;
  SetMonochrome(P->Monochrome());
  FPanning->Assign(P->FPanning.get());
  PrintMargins = P->PrintMargins;
  FPrintProportional = P->FPrintProportional;
  FPrintResolution = P->FPrintResolution;
  FShadow->Assign(P->FShadow.get());
  // Written straight to the field, so unlike SetView3D() this sends no TZuzView3DEvent.
  FView3D = P->FView3D;
  FView3DOptions->Assign(P->FView3DOptions.get());
}

void TCustomZuzPanel::ReadBorderStyle(const String& Ident)
{
  // Any identifier other than bsSingle is read as bsNone.
  SetBorderStyle(Ident == QStringLiteral("bsSingle") ? bsSingle : bsNone);
}

// The border style has no field of its own: it is the visibility of the border pen, in both
// directions.
TBorderStyle TCustomZuzPanel::BorderStyle() const { return FBorder->Visible() ? bsSingle : bsNone; }

void TCustomZuzPanel::SetBorderStyle(TBorderStyle Value) { FBorder->SetVisible(Value == bsSingle); }

void TCustomZuzPanel::DefineProperties(TFiler* Filer)
{
  TCustomPanelNoCaption::DefineProperties(Filer);
  // Null when there is no ancestor or it is not such a panel; the canvas name is then written.
  // Otherwise it is written only where it differs from the ancestor's.
  const auto* Ancestor = dynamic_cast<const TCustomZuzPanel*>(Filer->Ancestor());
  Filer->DefineProperty(
      QStringLiteral("DefaultCanvas"), [this](TReader& R) { IDefaultCanvas = R.ReadString(); },
      [this](TWriter& W) { W.WriteString(IDefaultCanvas); }, !Ancestor || Ancestor->IDefaultCanvas != IDefaultCanvas);
  // Read but not written: the published Border already carries the same state.
  Filer->DefineProperty(
      QStringLiteral("BorderStyle"), [this](TReader& R) { ReadBorderStyle(R.ReadIdent()); }, {}, false);
}

void TCustomZuzPanel::ReadState(TReader* Reader)
{
  // Each property read would otherwise ask for its own repaint; the guard below asks for one at
  // the end, even if reading throws.
  FAutoRepaint = false;
  const auto On = qScopeGuard([this] {
    // Must come before Invalidate(), which does nothing while the flag is off.
    FAutoRepaint = true;
    Invalidate();
  });
  TCustomPanelNoCaption::ReadState(Reader);
}

void TCustomZuzPanel::Loaded()
{
  TCustomPanelNoCaption::Loaded();
  // The stream may have brought another canvas name than the one the constructor used. If the
  // class is the same, the existing canvas is kept.
  CreateDefaultCanvas();
  // The named canvas may not work on this machine, in which case TZuzCanvas3D takes its place and
  // its name goes into IDefaultCanvas.
  if (!FInternalCanvas || !FInternalCanvas->IsAvailable())
    SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  FOriginalCursor = Cursor();
  // SetBorderRound() only stores the value while loading, so the window's mask is cut here.
  if (FBorderRound > 0)
    ApplyBorderRound();
  // The loaded size is the 100 percent from which Resize() measures growth for the automatic font
  // zoom.
  InitialSize = TPoint{Width(), Height()};
}

// ---------------------------------------------------------------------------
// Canvas

void TCustomZuzPanel::CreateDefaultCanvas()
{
  // The first registered class serves for an empty or unknown name, so the list must hold at least
  // one.
  const TCanvasClass* Candidate = &ZuzRenderClasses().front();
  if (!IDefaultCanvas.isEmpty())
    for (const TCanvasClass& C : ZuzRenderClasses())
      if (C.ClassName == IDefaultCanvas) {
        Candidate = &C;
        break;
      }
  // Returning here keeps the present canvas object with its settings, and sends no event.
  if (FInternalCanvas && FInternalCanvas->ClassName() == Candidate->ClassName)
    return;
  FInternalCanvas.reset();
  FInternalCanvas = Candidate->Create();
  FInternalCanvas->SetReferenceCanvas(FPlatformCanvas);
  // Sent last, when the new canvas is in place and has its reference canvas.
  BroadcastZuzEventClass<TZuzCanvasEvent>();
}

std::unique_ptr<TCanvas3D> TCustomZuzPanel::SwapInternalCanvas(std::unique_ptr<TCanvas3D> NewCanvas)
{
  // After the swap NewCanvas holds the old canvas, which goes to the caller with its ownership.
  // Passing null takes the canvas out of the panel. Neither the reference canvas nor the listeners
  // are dealt with here, unlike in SetInternalCanvas().
  FInternalCanvas.swap(NewCanvas);
  // The handler calls back into this panel, which no longer owns that canvas.
  if (NewCanvas)
    NewCanvas->OnShowAgain = nullptr;
  return NewCanvas;
}

void TCustomZuzPanel::SetInternalCanvas(std::unique_ptr<TCanvas3D> NewCanvas)
{
  if (!NewCanvas)
    return;
  NewCanvas->SetReferenceCanvas(FPlatformCanvas);
  if (FInternalCanvas) {
    // Copying settings can call back into the panel, so repainting stays off until the copy is
    // done.
    const TAutoRepaintOff Off(*this);
    NewCanvas->Assign(FInternalCanvas.get());
  }
  FInternalCanvas = std::move(NewCanvas);
  // Keeps the stored name in step with the canvas in use, since DefineProperties() writes the
  // name.
  IDefaultCanvas = FInternalCanvas->ClassName();
  BroadcastZuzEventClass<TZuzCanvasEvent>();
  if (FAutoRepaint)
    Invalidate();
}

bool TCustomZuzPanel::BufferedDisplay() const { return FInternalCanvas->UseBuffer(); }

void TCustomZuzPanel::SetBufferedDisplay(bool Value) { FInternalCanvas->SetUseBuffer(Value); }

bool TCustomZuzPanel::Monochrome() const { return FInternalCanvas->Monochrome(); }

void TCustomZuzPanel::SetMonochrome(bool Value) { FInternalCanvas->SetMonochrome(Value); }

void TCustomZuzPanel::CanvasChanged(TObject*) { Invalidate(); }

TFilterItems* TCustomZuzPanel::Filters()
{
  // The picture exists here to carry the filters. HasFilters() looks without creating it, so
  // painting an unfiltered panel makes none.
  if (!FGlobalPicture)
    FGlobalPicture = std::make_unique<TZuzPicture>();
  TFilterItems* F = FGlobalPicture->Filters();
  // Set on each call, which does no harm: the handler is the same one every time.
  F->FOnChange = [this](TObject* Sender) { CanvasChanged(Sender); };
  return F;
}

// ---------------------------------------------------------------------------
// Drawing

void TCustomZuzPanel::Paint()
{
  // A paint of the window during a print would draw with the canvas that the print is using.
  if (FPrinting)
    return;
  TCanvas* Previous = nullptr;
  bool Switched = false;
  // The control may hand out another canvas than the one remembered, so the internal canvas is
  // pointed at the current one before anything is drawn.
  if (FPlatformCanvas != Canvas()) {
    FPlatformCanvas = Canvas();
    Previous = FInternalCanvas->ReferenceCanvas();
    FInternalCanvas->SetReferenceCanvas(FPlatformCanvas);
    Switched = true;
  }
  // True means the buffered picture was enough; only otherwise is the chart laid out and drawn
  // again.
  if (!FInternalCanvas->ReDrawBitmap())
    Draw();
  if (Switched && Previous)
    FInternalCanvas->SetReferenceCanvas(Previous);
}

bool TCustomZuzPanel::WidgetEvent(QObject* Watched, QEvent* Event)
{
  // Set just before each paint, so a change of ZuzEraseWindowBackground takes effect at the next
  // one. An opaque control gets no background fill.
  if (Event->type() == QEvent::Paint)
    SetControlStyle(ZuzEraseWindowBackground ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
  return TCustomPanelNoCaption::WidgetEvent(Watched, Event);
}

// The control's canvas takes a picture only while the control paints.
// Drawn at other times (editors lay the chart out to read the legend's
// columns or the axes' labels), the chart is laid out on a picture of its
// own, as a print is, leaving the buffer the paints use alone; the window
// shows the chart at the paint asked for here.
void TCustomZuzPanel::Draw()
{
  if (FPlatformCanvas && FPlatformCanvas->HandleAllocated()) {
    Draw(FPlatformCanvas, GetRectangle());
    return;
  }
  const TRect R = GetRectangle();
  // At least one pixel each way, because a QImage without width or height is null and cannot be
  // painted on.
  QImage Layout(std::max(R.Right, 1), std::max(R.Bottom, 1), QImage::Format_RGB32);
  TCanvas LayoutCanvas;
  LayoutCanvas.BindImage(&Layout);
  NonBufferDraw(&LayoutCanvas, R);
  LayoutCanvas.Release();
  Invalidate();
}

bool TCustomZuzPanel::HasFilters() const
{
  return FGlobalPicture && FGlobalPicture->FiltersIfAny() && FGlobalPicture->FiltersIfAny()->Count() > 0;
}

bool TCustomZuzPanel::PaintCoversAll(const TRect& UserRect) const
{
  // Filters rework the picture after it is drawn, so with filters the answer is no whatever the
  // other two conditions say.
  return !HasFilters() && DrawCoversAll() && FInternalCanvas->DrawsUnscaled(UserRect);
}

void TCustomZuzPanel::Draw(TCanvas* UserCanvas, const TRect& UserRect)
{
  // ApplyMargins() below overwrites ChartRect, so a rectangle set by the user is kept in the cache
  // and put back at each draw. SetCustomChartRect() empties the cache, which makes the next draw
  // pick up the new rectangle.
  if (FCustomChartRect && ICachedChartRect.IsEmpty())
    ICachedChartRect = ChartRect;
  // A panel that was not loaded from a stream takes its size at the first draw as the base for the
  // font zoom.
  if (InitialSize.X == 0)
    InitialSize.X = Width();
  if (InitialSize.Y == 0)
    InitialSize.Y = Height();
  const bool Filtered = HasFilters();
  FInternalCanvas->SetPaintsCoverAll(PaintCoversAll(UserRect));
  // The bounds returned here are the coordinates that the margins, the clamping and InternalDraw()
  // work in.
  FChartBounds = FInternalCanvas->InitWindow(UserCanvas, FView3DOptions.get(), PanelColor(Color()), FView3D, UserRect);
  ApplyMargins();
  if (FCustomChartRect) {
    ChartRect = ICachedChartRect;
    // The cached rectangle counts from the panel's corner, while a print can start elsewhere on
    // the page. Both edges move by the same amount: 10 to 110 with bounds starting at 50 becomes
    // 60 to 160.
    if (FPrinting) {
      ChartRect.Left += FChartBounds.Left;
      ChartRect.Right += FChartBounds.Left;
      ChartRect.Top += FChartBounds.Top;
      ChartRect.Bottom += FChartBounds.Top;
    }
  }
  // Runs after the custom rectangle is restored, so that one is clamped and measured too.
  ReCalcWidthHeight();
  InternalDraw(FChartBounds);
  // Filters need pixels, so they run only on a TZuzCanvas3D that has a bitmap, and before the
  // image is shown.
  if (Filtered)
    if (auto* C = dynamic_cast<TZuzCanvas3D*>(FInternalCanvas.get()); C && C->Bitmap())
      FGlobalPicture->FiltersIfAny()->ApplyTo(C->Bitmap());
  // A paint that only copies the buffer: the chart is not drawn again for
  // what a tool draws between paints.
  FInternalCanvas->OnShowAgain = [this] { TCustomPanelNoCaption::Invalidate(); };
  // With DontShowImage the layout is still worked out and drawn, but nothing reaches the target.
  if (!DontShowImage)
    FInternalCanvas->ShowImage(UserCanvas, FPlatformCanvas, UserRect);
}

void TCustomZuzPanel::InternalDraw(const TRect&) {}

void TCustomZuzPanel::Invalidate()
{
  if (!FAutoRepaint)
    return;
  // The buffer is discarded first; otherwise the next Paint() would copy the old picture. The test
  // is needed because setters can run before the canvas exists.
  if (FInternalCanvas)
    FInternalCanvas->Invalidate();
  TCustomPanelNoCaption::Invalidate();
}

// A panel without a parent has no client area to ask for, so its own size is used.
TRect TCustomZuzPanel::GetRectangle() const { return Parent() ? ClientRect() : TRect{0, 0, Width(), Height()}; }

TColor TCustomZuzPanel::GetBackColor() { return PanelColor(Color()); }

TColor TCustomZuzPanel::PanelColor(TColor AColor) const { return TZuzCanvas::SystemColor(AColor); }

bool TCustomZuzPanel::CanClip()
{
  // In 3D a freely rotating canvas answers no before the printer and metafile settings are looked
  // at.
  if (FInternalCanvas->SupportsFullRotation() && FView3D)
    return false;
  const bool Metafiling = FInternalCanvas->Metafiling();
  if (!FPrinting && !Metafiling)
    return true;
  // When printing and recording a metafile at once, either setting being on is enough.
  return (FPrinting && ZuzClipPrinterOutput) || (Metafiling && ZuzClipMetafileOutput);
}

// ---------------------------------------------------------------------------
// Size and chart rectangle

void TCustomZuzPanel::Resize()
{
  // While loading the size is not final; Loaded() cuts the mask then.
  if (!(ComponentState() & csLoading) && FBorderRound > 0)
    ApplyBorderRound();
  if (!(ComponentState() & csLoading) && FView3DOptions->ZoomText() == ztAuto && InitialSize.X > 0 &&
      InitialSize.Y > 0) {
    const int32_t GrowW = PixelRound((Width() - InitialSize.X) * 100.0 / InitialSize.X);
    const int32_t GrowH = PixelRound((Height() - InitialSize.Y) * 100.0 / InitialSize.Y);
    // The larger growth decides: from 400 by 250 to 600 by 300 is 50 and 20 percent, so the zoom
    // becomes 150. Narrowing to 200 by 250 gives -50 and 0, so it stays at 100.
    FView3DOptions->SetFontZoom(100 + std::max(GrowW, GrowH));
  }
  TCustomPanelNoCaption::Resize();
}

void TCustomZuzPanel::ChangeScale(int32_t M, int32_t D)
{
  // Nothing to do for an equal scale, and a zero divisor is refused.
  if (M == D || D == 0)
    return;
  // A zoom of 100 scaled by 120/96 becomes 125. The options then receive the rounded value, so
  // that the two agree.
  FInternalCanvas->SetFontZoom(FInternalCanvas->FontZoom() * M / D);
  FView3DOptions->SetFontZoom(PixelRound(FInternalCanvas->FontZoom()));
}

int32_t TCustomZuzPanel::BorderSize() const
{
  // Sums what lies between the panel's edge and its inside: a border width of 2, two bevels of 1
  // and a visible pen of 3 give 7.
  int32_t Result = BorderWidth();
  if (BevelInner() != bvNone)
    Result += BevelWidth();
  if (BevelOuter() != bvNone)
    Result += BevelWidth();
  if (FBorder->Visible())
    Result += FBorder->Width();
  return Result;
}

void TCustomZuzPanel::ApplyMargins()
{
  const int32_t B = BorderSize();
  const int32_t W = FChartBounds.Width();
  const int32_t H = FChartBounds.Height();
  // Percent margins are whole pixels of the integer product, truncated.
  const auto Px = [this](int32_t M, int32_t Side) {
    // The product is made in 64 bits so that it cannot overflow. With 3 percent of 250 pixels it
    // is 750, which gives 7.
    return FMarginUnits == muPixels ? M : static_cast<int32_t>(static_cast<int64_t>(M) * Side / 100);
  };
  // The frame is taken off all four sides first; horizontal margins are percentages of the width
  // and vertical ones of the height.
  ChartRect = TRect{FChartBounds.Left + B + Px(FMargins.Left, W), FChartBounds.Top + B + Px(FMargins.Top, H),
                    FChartBounds.Right - B - Px(FMargins.Right, W), FChartBounds.Bottom - B - Px(FMargins.Bottom, H)};
  // The shadow needs room on the side it falls to. A size of 4 moves the right edge in by 4; a
  // size of -4 moves the left edge in by 4, as subtracting a negative adds.
  if (FShadow->Visible()) {
    const int32_t HS = FShadow->HorizSize(), VS = FShadow->VertSize();
    if (HS > 0)
      ChartRect.Right -= HS;
    else
      ChartRect.Left -= HS;
    if (VS > 0)
      ChartRect.Bottom -= VS;
    else
      ChartRect.Top -= VS;
  }
  // The emboss takes its room on the opposite sides: a positive size moves the left and top edges
  // in, a negative one the right and bottom edges.
  if (FEmboss->Visible()) {
    const int32_t HS = FEmboss->HorizSize(), VS = FEmboss->VertSize();
    if (HS > 0)
      ChartRect.Left += HS;
    else
      ChartRect.Right += HS;
    if (VS > 0)
      ChartRect.Top += VS;
    else
      ChartRect.Bottom += VS;
  }
}

void TCustomZuzPanel::ReCalcWidthHeight()
{
  ChartRect.Left = std::max(ChartRect.Left, FChartBounds.Left);
  ChartRect.Top = std::max(ChartRect.Top, FChartBounds.Top);
  // Margins wider than the panel turn the rectangle inside out; it then becomes one pixel wide.
  // Left 50 and right 40 give a right edge of 51. Compared after the left edge is clamped, since
  // that may have moved it past the right one.
  if (ChartRect.Right < ChartRect.Left)
    ChartRect.Right = ChartRect.Left + 1;
  if (ChartRect.Bottom < ChartRect.Top)
    ChartRect.Bottom = ChartRect.Top + 1;
  // These four values are derived from ChartRect and hold only until it changes; Draw() refreshes
  // them before InternalDraw() uses them.
  FChartWidth = ChartRect.Right - ChartRect.Left;
  FChartHeight = ChartRect.Bottom - ChartRect.Top;
  FChartXCenter = (ChartRect.Left + ChartRect.Right) / 2;
  FChartYCenter = (ChartRect.Top + ChartRect.Bottom) / 2;
}

void TCustomZuzPanel::SetChartRect(const TRect& R)
{
  // Empties the cache as well, so the next Draw() takes R instead of an earlier custom rectangle.
  SetCustomChartRect(true);
  ChartRect = R;
  Invalidate();
}

void TCustomZuzPanel::SetCustomChartRect(bool Value)
{
  FCustomChartRect = Value;
  // An empty cache is the sign for Draw() to save the current ChartRect.
  ICachedChartRect = TRect{};
}

// ---------------------------------------------------------------------------
// Margins and frame

int32_t TCustomZuzPanel::Margin(int32_t Index) const
{
  // Sides are numbered left, top, right, bottom from 0. Any other index reads the bottom margin
  // here, while SetMargin() ignores it.
  switch (Index) {
  case 0:
    return FMargins.Left;
  case 1:
    return FMargins.Top;
  case 2:
    return FMargins.Right;
  default:
    return FMargins.Bottom;
  }
}

void TCustomZuzPanel::SetMargin(int32_t Index, int32_t Value)
{
  switch (Index) {
  case 0:
    SetIntegerProperty(FMargins.Left, Value);
    break;
  case 1:
    SetIntegerProperty(FMargins.Top, Value);
    break;
  case 2:
    SetIntegerProperty(FMargins.Right, Value);
    break;
  case 3:
    SetIntegerProperty(FMargins.Bottom, Value);
    break;
  default:
    break;
  }
}

void TCustomZuzPanel::SetMarginUnits(TZuzUnits Value)
{
  if (StoreIfChanged(FMarginUnits, Value))
    Invalidate();
}

void TCustomZuzPanel::SetBorder(TZuzHiddenPen* Value)
{
  // The pen is copied into, not replaced, and null leaves it as it is. SetShadow(), SetEmboss()
  // and SetPanning() work the same way.
  if (Value)
    FBorder->Assign(Value);
}

void TCustomZuzPanel::SetBorderRound(int32_t Value)
{
  if (FBorderRound == Value)
    return;
  SetIntegerProperty(FBorderRound, Value);
  if (!(ComponentState() & csLoading))
    ApplyBorderRound();
}

void TCustomZuzPanel::ApplyBorderRound()
{
  // Handle() may create the window, and CreateWnd() calls back into this method; the flag ends
  // that recursion. Without a parent there is no window to mask yet.
  if (IRounding || !Parent())
    return;
  IRounding = true;
  const auto Done = qScopeGuard([this] { IRounding = false; });
  QWidget* W = Handle();
  // The mask is cut for the present size, which is why Resize() has to call this again.
  if (FBorderRound > 0)
    W->setMask(TRegion::FromRoundRect(TRect{0, 0, Width(), Height()}, FBorderRound, FBorderRound).AsQRegion());
  else
    W->clearMask();
  Invalidate();
}

void TCustomZuzPanel::CreateWnd()
{
  TCustomPanelNoCaption::CreateWnd();
  // A newly created window has no mask, so it is cut again. When the window is being created from
  // ApplyBorderRound() itself, the nested call returns at once.
  if (FBorderRound > 0)
    ApplyBorderRound();
}

void TCustomZuzPanel::SetShadow(TZuzShadow* Value)
{
  if (Value)
    FShadow->Assign(Value);
}

void TCustomZuzPanel::SetEmboss(TZuzEmboss* Value)
{
  if (Value)
    FEmboss->Assign(Value);
}

void TCustomZuzPanel::ColorChanged()
{
  // The chart's image holds the colour: it must be drawn again.
  Invalidate();
}

// ---------------------------------------------------------------------------
// 3D, panning

void TCustomZuzPanel::SetView3D(bool Value)
{
  // Tested here so that listeners get the event only for a real change; SetBooleanProperty() would
  // only hold back the repaint.
  if (FView3D == Value)
    return;
  SetBooleanProperty(FView3D, Value);
  BroadcastZuzEventClass<TZuzView3DEvent>();
}

void TCustomZuzPanel::SetView3DOptions(TView3DOptions* Value)
{
  if (Value && Value != FView3DOptions.get())
    FView3DOptions->Assign(Value);
}

void TCustomZuzPanel::SetApplyZOrder(bool Value) { SetBooleanProperty(FApplyZOrder, Value); }

void TCustomZuzPanel::SetPanning(TZuzPanning* Value)
{
  if (Value)
    FPanning->Assign(Value);
}

// ---------------------------------------------------------------------------
// Text

int32_t TCustomZuzPanel::LinesOfText(const String& Text) const
{
  const String& Sep = ZuzLineSeparator;
  // An empty separator would be found at every position, so the text counts as one line.
  if (Sep.isEmpty())
    return 1;
  int32_t Breaks = 0;
  qsizetype Rest = 0; // where the text after the last break starts
  for (qsizetype P = Text.indexOf(Sep); P >= 0; P = Text.indexOf(Sep, Rest)) {
    ++Breaks;
    Rest = P + Sep.size();
    // A line feed right after the separator belongs to the same break, so a carriage return and
    // line feed pair counts once.
    if (Rest < Text.size() && Text[Rest] == QLatin1Char('\n'))
      ++Rest;
  }
  if (Breaks == 0)
    return 1;
  // Text after the last break is one more line, but a break at the very end adds none: two words
  // with a break between them give 2, one word followed by a break gives 1.
  return Breaks + (Rest < Text.size() ? 1 : 0);
}

TPoint TCustomZuzPanel::MultiLineTextSize(const String& S, TZuzTextFormat TextFormat, int32_t& NumLines,
                                          int32_t LineHeight)
{
  // An empty text has no lines and no size here, whereas LinesOfText() counts it as 1.
  NumLines = 0;
  TPoint Size;
  if (S.isEmpty())
    return Size;
  TCanvas3D* C = FInternalCanvas.get();
  // HTML is measured only if a measuring function is installed; without one the text is treated as
  // plain, tags included.
  const bool Html = TextFormat == ttfHtml && ZuzHtmlTextExtent;
  // HTML lines bring their own heights. For plain text a negative LineHeight asks for the height
  // of the canvas's current font, so the font must be assigned before.
  if (Html)
    LineHeight = 0;
  else if (LineHeight < 0)
    LineHeight = C->TextHeight(QStringLiteral("W"));
  if (!Html && !S.contains(ZuzTextLineBreak)) {
    // One line, the usual case: measured as it is.
    NumLines = 1;
    return TPoint{std::max(0, C->TextWidth(S)), LineHeight};
  }
  qsizetype Start = 0;
  while (Start < S.size()) {
    qsizetype End = S.indexOf(ZuzTextLineBreak, Start);
    if (End < 0)
      End = S.size();
    const String Line = S.mid(Start, End - Start);
    const TPoint E = Html ? ZuzHtmlTextExtent(C, Line) : TPoint{C->TextWidth(Line), LineHeight};
    // The widest line gives the width and the heights add up: plain lines of 30 and 50 pixels with
    // a line height of 12 give 50 by 24.
    Size.X = std::max(Size.X, E.X);
    Size.Y += E.Y;
    ++NumLines;
    // Steps over the break. If the text ends there, the loop stops without counting an empty last
    // line.
    Start = End + 1;
    if (End < S.size() && Start < S.size() && S[Start] == QLatin1Char('\n'))
      ++Start;
  }
  return Size;
}

int32_t TCustomZuzPanel::MultiLineTextWidth(const String& S, int32_t& NumLines, TZuzTextFormat TextFormat)
{
  return MultiLineTextSize(S, TextFormat, NumLines).X;
}

TZuzFont* TCustomZuzPanel::GetDefaultFont()
{
  // A theme's font takes precedence over the panel's own, and the theme keeps owning it.
  if (FTheme)
    return FTheme->GetDefaultFont();
  // Made on first use, with a handler that repaints the panel when the font changes.
  if (!FGlobalFont)
    FGlobalFont = MakeGlobalFont();
  return FGlobalFont.get();
}

std::unique_ptr<TZuzFont> TCustomZuzPanel::MakeGlobalFont()
{
  return std::make_unique<TZuzFont>([this](TObject* Sender) { CanvasChanged(Sender); });
}

void TCustomZuzPanel::SetDefaultFont(TZuzFont* Value)
{
  // With a theme set, a font given here is copied into the theme's font, since that is what
  // GetDefaultFont() returns. Null concerns only the panel's own font.
  if (Value)
    GetDefaultFont()->Assign(Value);
  else
    AssignMadePart(FGlobalFont, nullptr, [this] { return MakeGlobalFont(); });
}

void TCustomZuzPanel::TryAssignFont(TZuzFont* AFont)
{
  // A font still marked as default follows the panel's default font instead of its own settings.
  FInternalCanvas->AssignFont(AFont->DefaultFont() ? GetDefaultFont() : AFont);
}

void TCustomZuzPanel::PrepareFont3D(TZuzFont* AFont)
{
  if (FView3D)
    FInternalCanvas->AssignFont3D(AFont->DefaultFont() ? GetDefaultFont() : AFont);
  else
    TryAssignFont(AFont);
}

void TCustomZuzPanel::SetBrushCanvas(TColor AColor, TZuzBrush* ABrush, TColor ABackColor)
{
  // A pattern in the colour of its background could not be seen, so it turns black, or white on a
  // black background. A solid brush keeps its colour.
  if (ABrush->Style() != bsSolid && AColor == ABackColor)
    AColor = ABackColor == clBlack ? clWhite : clBlack;
  FInternalCanvas->AssignBrush(ABrush, AColor, ABackColor);
}

bool TCustomZuzPanel::IsScreenHighColor()
{
  if (FInternalCanvas->SupportsFullRotation())
    return true;
  const TCanvas* Device = FInternalCanvas->ReferenceCanvas();
  // A window's device is a true-colour screen; an image has its own depth.
  const int32_t Bits = Device && Device->Image() ? Device->Image()->depth() : 32;
  // 15 and 16 bit images count as high colour, 8 bit images do not.
  return Bits > 14;
}

// ---------------------------------------------------------------------------
// Setters

void TCustomZuzPanel::SetBooleanProperty(bool& Variable, bool Value)
{
  // This and the setters below take the field by reference, store the value and repaint only if it
  // differed.
  if (StoreIfChanged(Variable, Value))
    Invalidate();
}

void TCustomZuzPanel::SetIntegerProperty(int32_t& Variable, int32_t Value)
{
  if (StoreIfChanged(Variable, Value))
    Invalidate();
}

void TCustomZuzPanel::SetDoubleProperty(double& Variable, double Value)
{
  if (StoreIfChanged(Variable, Value))
    Invalidate();
}

void TCustomZuzPanel::SetColorProperty(TColor& Variable, TColor Value)
{
  if (StoreIfChanged(Variable, Value))
    Invalidate();
}

void TCustomZuzPanel::SetStringProperty(String& Variable, const String& Value)
{
  if (StoreIfChanged(Variable, Value))
    Invalidate();
}

// ---------------------------------------------------------------------------
// Listeners

void TCustomZuzPanel::AddListener(IZuzEventListener* Listener)
{
  // A listener is entered once, so it gets each event once. The list holds plain pointers and owns
  // nothing: a listener must be removed before it is destroyed.
  if (Listener && std::find(IEventListeners.begin(), IEventListeners.end(), Listener) == IEventListeners.end())
    IEventListeners.push_back(Listener);
}

void TCustomZuzPanel::RemoveListener(IZuzEventListener* Listener)
{
  const auto It = std::find(IEventListeners.begin(), IEventListeners.end(), Listener);
  if (It != IEventListeners.end())
    IEventListeners.erase(It);
}

void TCustomZuzPanel::BroadcastZuzEvent(TZuzEvent* Event)
{
  if (ComponentState() & csDestroying)
    return;
  Event->Sender = this;
  const bool IsMouse = dynamic_cast<TZuzMouseEvent*>(Event) != nullptr;
  size_t I = 0;
  // Goes by index and reads the size anew each round, because a listener may add or remove others
  // while it is called, which would invalidate iterators. One added at the end during the loop
  // still gets this event.
  while (I < IEventListeners.size()) {
    IZuzEventListener* L = IEventListeners[I];
    L->ZuzEvent(Event);
    // A listener that claims the mouse keeps the event from those after it; other events ignore
    // the flag.
    if (IsMouse && FCancelMouse)
      break;
    // A listener that removed itself leaves its place to the next one.
    if (I < IEventListeners.size() && IEventListeners[I] == L)
      ++I;
  }
}

void TCustomZuzPanel::BroadcastMouseEvent(TZuzMouseEventKind Kind, TMouseButton Button, TShiftState Shift, int32_t X,
                                          int32_t Y)
{
  // Saves building an event nobody would receive, which matters for mouse moves.
  if (IEventListeners.empty())
    return;
  TZuzMouseEvent E;
  E.Event = Kind;
  E.Button = Button;
  E.Shift = Shift;
  E.X = X;
  E.Y = Y;
  BroadcastZuzEvent(&E);
}

TPoint TCustomZuzPanel::GetCursorPos() const { return ScreenToClient(MouseCursorPos()); }

// ---------------------------------------------------------------------------
// Input

void TCustomZuzPanel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // Cleared before the base call, so that a cancel from an earlier event does not linger while a
  // handler run by that call can set it anew.
  FCancelMouse = false;
  TCustomPanelNoCaption::MouseDown(Button, Shift, X, Y);
  // A press cancelled by then does not reach the listeners. MouseUp() and MouseMove() make no such
  // test.
  if (!FCancelMouse)
    BroadcastMouseEvent(meDown, Button, Shift, X, Y);
  // A click on a chart lets the keyboard reach it (arrow keys scroll).
  if (CanFocus() && TabStop() && !Focused() && Parent() && !Parent()->Focused())
    SetFocus();
}

void TCustomZuzPanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  FCancelMouse = false;
  TCustomPanelNoCaption::MouseUp(Button, Shift, X, Y);
  BroadcastMouseEvent(meUp, Button, Shift, X, Y);
}

void TCustomZuzPanel::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  FCancelMouse = false;
  TCustomPanelNoCaption::MouseMove(Shift, X, Y);
  // Listeners get no moves at design time. A move has no button of its own; mbLeft only fills the
  // parameter.
  if (!IEventListeners.empty() && !(ComponentState() & csDesigning))
    BroadcastMouseEvent(meMove, mbLeft, Shift, X, Y);
}

void TCustomZuzPanel::DblClick()
{
  FCancelMouse = false;
  TCustomPanelNoCaption::DblClick();
  // Throwing ends the double click here, so the caller's remaining handling is skipped. EAbort is
  // the exception for a silent stop, hence no message.
  if (FCancelMouse)
    throw EAbort(QString());
}

void TCustomZuzPanel::MouseLeave()
{
  InternalDoMouseLeave();
  TCustomPanelNoCaption::MouseLeave();
}

void TCustomZuzPanel::InternalDoMouseLeave()
{
  SetCursor(FOriginalCursor);
  // Ends a pan in progress, since the pointer has left the panel.
  if (FPanning->InsideBounds())
    FPanning->SetActive(false);
  BroadcastZuzEventClass<TMouseLeaveEvent>();
}

// Asks for the arrow keys as input; otherwise they would move the focus between controls.
uint32_t TCustomZuzPanel::WMGetDlgCode() { return TCustomPanelNoCaption::WMGetDlgCode() | DLGC_WANTARROWS; }

void TCustomZuzPanel::SetTheme(std::unique_ptr<TCustomZuzPanel> Value)
{
  // The panel takes ownership and the previous theme is destroyed, so a font pointer obtained from
  // it is no longer valid. With null, GetDefaultFont() returns to the panel's own font.
  FTheme = std::move(Value);
  Invalidate();
}
