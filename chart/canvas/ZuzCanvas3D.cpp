/*
 * Draws chart shapes on a platform canvas, either straight on the device or through an in-memory
 * bitmap that is copied to it, and projects 3D chart coordinates onto the flat picture. A paint
 * runs InitWindow, which picks the canvas and the view, then Projection, which sets centre, zoom
 * and perspective, then the shape methods, then ShowImage. Shapes given with a Z value go through
 * Calculate3DPosition and end in the plain 2D methods, which draw on FCanvas. FDirty tells whether
 * the bitmap still matches the chart, so that an unchanged picture can be copied again instead of
 * redrawn.
 */
#include "chart/canvas/ZuzCanvas3D.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/ClipHistory.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"

#include "rtl/Exceptions.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>

// Held as pointers so that the fast path can be switched off by a null value: CheckFastBrush tests
// ZuzSetDCBrushColor before it selects the device brush.
void (*ZuzSetDCBrushColor)(TCanvas*, TColor) = [](TCanvas* DC, TColor C) { DC->SetDCBrushColor(C); };
void (*ZuzSetDCPenColor)(TCanvas*, TColor) = [](TCanvas* DC, TColor C) { DC->SetDCPenColor(C); };

TZuzCanvas3D::TZuzCanvas3D()
{
  FFontZoom = 100;
  IZoomText = true;
  FontQuality = fqBest;
  FBufferedDisplay = true;
  // No picture exists yet, so ReDrawBitmap and RenderToBitmap must refuse until ShowImage has
  // copied a finished buffer.
  FDirty = true;
}

TZuzCanvas3D::~TZuzCanvas3D()
{
  // FCanvas is cleared before the bitmap goes, so that LeaveShownBuffer, reached through
  // DeleteBitmap, does not find the buffer selected and does not switch to the window's canvas
  // during destruction.
  if (FCanvas == (FBitmap ? FBitmap->Canvas() : nullptr))
    FCanvas = nullptr;
  DeleteBitmap();
}

String TZuzCanvas3D::ClassName() const { return QStringLiteral("TZuzCanvas3D"); }
String TZuzCanvas3D::Description() { return QStringLiteral("GDI"); }

// --- device state --------------------------------------------------------------------

TColor TZuzCanvas3D::GetBackColor() { return FCanvas ? FCanvas->BkColor() : clWhite; }

// Without a canvas the answer is cbmNone, which SetBackMode ignores, so a mode that was read here
// can be handed back at any time.
TCanvasBackMode TZuzCanvas3D::GetBackMode()
{
  if (!FCanvas)
    return cbmNone;
  return FCanvas->BkMode() == OPAQUE ? cbmOpaque : cbmTransparent;
}

TCanvas* TZuzCanvas3D::GetHandle() { return FCanvas; }
bool TZuzCanvas3D::GetIsNoBMPGrid() { return false; }
bool TZuzCanvas3D::GetMonochrome() { return FMonochrome; }
TColor TZuzCanvas3D::GetPixel(int32_t X, int32_t Y) { return FCanvas ? FCanvas->Pixel(X, Y) : CLR_INVALID; }
bool TZuzCanvas3D::GetSupportsFullRotation() { return false; }
// A window's canvas has a device only while the window paints: XOR drawn
// on it between paints (not into the buffer it shows) would never show,
// and the drawing that takes it back would not find it. The tool asking
// repaints instead; the paints from then on keep the window's picture in
// the buffer (none goes straight onto the window), so that the next
// drawing between paints goes there instead of drawing the chart again.
bool TZuzCanvas3D::GetSupportsXORMode()
{
  if (!FCanvas || FCanvas->HandleAllocated())
    return true;
  // BeginStraight refuses while this is set, which forces later paints through the buffer.
  FBufferWanted = true;
  return false;
}
int32_t TZuzCanvas3D::GetTextAlign() { return FCanvas ? FCanvas->TextAlign() : 0; }
bool TZuzCanvas3D::GetUseBuffer() { return FBufferedDisplay; }
bool TZuzCanvas3D::GetSupports3DText() { return false; }

void TZuzCanvas3D::SetBackColor(TColor Color)
{
  if (FCanvas)
    FCanvas->SetBkColor(Color);
}

void TZuzCanvas3D::SetBackMode(TCanvasBackMode Mode)
{
  if (!FCanvas || Mode == cbmNone)
    return;
  FCanvas->SetBkMode(Mode == cbmOpaque ? OPAQUE : TRANSPARENT);
}

void TZuzCanvas3D::SetMonochrome(bool Value)
{
  if (FMonochrome == Value)
    return;
  FMonochrome = Value;
  // The buffered picture was drawn in the other colour mode and must not be copied again, so it is
  // marked stale before the repaint is requested.
  FDirty = true;
  if (F3DOptions)
    F3DOptions->Repaint();
}

void TZuzCanvas3D::SetPixel(int32_t X, int32_t Y, TColor Value)
{
  if (FCanvas)
    FCanvas->SetPixel(X, Y, Value);
}

void TZuzCanvas3D::SetTextAlign(int32_t Align)
{
  if (FCanvas)
    FCanvas->SetTextAlign(Align);
}

// The canvas is captured at this call, so it has to be selected beforehand. With no canvas
// IFastLine stays null and FastLineTo falls back to LineTo, which then draws nothing.
void TZuzCanvas3D::SetFastLine(bool Value) { IFastLine = Value ? FCanvas : nullptr; }

void TZuzCanvas3D::FastLineTo(int32_t X, int32_t Y)
{
  if (IFastLine)
    IFastLine->LineTo(X, Y);
  else
    LineTo(X, Y);
}

void TZuzCanvas3D::Invalidate()
{
  FDirty = true;
  // A changed chart may be drawn straight on the window again. Without this reset BeginStraight
  // would keep sending the paints through the buffer after the first straight one.
  FShownStraight = false;
}

// --- buffer ------------------------------------------------------------------------

void TZuzCanvas3D::SetUseBuffer(bool Value)
{
  if (FBufferedDisplay == Value)
    return;
  // Both calls come before FBitmap is looked at: during a straight paint FBitmap wraps the
  // window's pixels, and only after EndStraight is it the real buffer again.
  LeaveShownBuffer();
  EndStraight();
  FBufferedDisplay = Value;
  if (!FBitmap)
    return;
  if (!Value) {
    // With IKeepBitmap set the bitmap and the selected canvas stay as they are, and only the
    // display flag changes.
    if (!IKeepBitmap) {
      // The pointer is dropped before its owner is freed, so that SetCanvas below starts from null
      // and not from a dangling canvas.
      if (FCanvas == FBitmap->Canvas())
        FCanvas = nullptr;
      DeleteBitmap();
      SetCanvas(nullptr);
      FDirty = true;
    }
  } else {
    SetCanvas(FBitmap->Canvas());
  }
}

// Takes ownership of the new bitmap and hands the old one back to the caller. Either may be null.
// If the old bitmap was being drawn on, FCanvas moves to the new one, or to null when there is
// none.
std::unique_ptr<TBitmap> TZuzCanvas3D::SetBitmap(std::unique_ptr<TBitmap> Value)
{
  LeaveShownBuffer();
  EndStraight();
  if (FBitmap && FCanvas == FBitmap->Canvas())
    FCanvas = Value ? Value->Canvas() : nullptr;
  std::swap(FBitmap, Value);
  return Value;
}

// Ending a straight paint first swaps the real buffer back into FBitmap, so that the reset frees
// it and not the wrapper around the window's pixels.
void TZuzCanvas3D::DeleteBitmap()
{
  LeaveShownBuffer();
  EndStraight();
  if (FBitmap && FCanvas == FBitmap->Canvas())
    FCanvas = nullptr;
  FBitmap.reset();
}

// Null without a buffer. During a straight paint this image lies on the window's own memory, so
// the pointer must not be kept past the end of the paint.
QImage* TZuzCanvas3D::BufferImage() const { return FBitmap ? FBitmap->ImageData() : nullptr; }

// Selects the canvas for one paint and returns the rectangle to draw in. A buffer starts at its
// own origin: a UserRect of 10, 20, 310, 220 gives 0, 0, 300, 200, and ShowImage adds the 10, 20
// back when it copies. Without a buffer the rectangle is returned unchanged.
TRect TZuzCanvas3D::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor, bool Is3D,
                               const TRect& UserRect)
{
  EndStraight(); // a paint cut short
  LeaveShownBuffer();
  FBounds = UserRect;
  TRect Result;
  if (GetUseBuffer()) {
    const int32_t W = UserRect.Right - UserRect.Left, H = UserRect.Bottom - UserRect.Top;
    if (!FBitmap) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->SetIgnorePalette(true);
    }
    // A successful BeginStraight has put a bitmap of just this size over the window's pixels into
    // FBitmap, so the resize is for the ordinary buffer only.
    if (!BeginStraight(DestCanvas, UserRect))
      ZuzSetBitmapSize(FBitmap.get(), W, H);
    SetCanvas(FBitmap->Canvas());
    Result = TRect{0, 0, W, H};
  } else {
    SetCanvas(DestCanvas);
    Result = UserRect;
  }
  // Acts on FCanvas, so it has to follow the SetCanvas calls above.
  SetBackMode(cbmOpaque);

  F3DOptions = A3DOptions;
  if (F3DOptions) {
    FFontZoom = F3DOptions->FontZoom();
    IZoomText = F3DOptions->ZoomText() != ztNo;
  }
  FIs3D = Is3D;
  FIsOrthogonal = false;
  // A flat chart keeps the factor 1, since Projection reads the zoom option only in 3D.
  IZoomFactor = 1;
  if (Is3D && F3DOptions) {
    FIsOrthogonal = F3DOptions->Orthogonal();
    if (FIsOrthogonal) {
      double A = F3DOptions->OrthoAngle();
      // Angles past 90 lean the depth axis to the left and are mirrored. For 120 degrees IOrthoX
      // is -1, A becomes 60 and IOrthoY is about 1.73.
      if (A > 90) {
        IOrthoX = -1;
        A = 180 - A;
      } else {
        IOrthoX = 1;
      }
      const double S = std::sin(A * DegToRad), C = std::cos(A * DegToRad);
      // IOrthoY is the tangent of the angle: pixels of rise for each pixel of sideways shift.
      // Close to 90 degrees the cosine nears zero, so from about 89.5 degrees on the slope 1 is
      // used instead of a huge quotient.
      IOrthoY = C < 0.01 ? 1 : S / C;
    }
  }
  if (Is3D)
    CalcTrigValues();
  return Result;
}

// Finishes the paint begun by InitWindow. A straight paint is already on the device and only has
// to be closed; a buffered one is copied to the corner of UserRect, and only that copy clears
// FDirty. DefaultCanvas is selected afterwards.
void TZuzCanvas3D::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect)
{
  LeaveShownBuffer();
  bool Copied = false;
  if (FStraight) {
    EndStraight();
  } else if (GetUseBuffer() && FBitmap) {
    TransferBitmap(UserRect.Left, UserRect.Top, DestCanvas);
    FDirty = false;
    FShownStraight = false;
    Copied = true;
  }
  SetCanvas(DefaultCanvas);
  // Only a window's own paint (its painter, not a picture or another
  // device) loses its device at the end; the buffer must be the window's
  // picture pixel for pixel, as the copy back at a paint puts it.
  if (Copied && DestCanvas && DestCanvas == DefaultCanvas && !DestCanvas->Image() && UserRect.Left == 0 &&
      UserRect.Top == 0 && FBitmap->Width() == UserRect.Right && FBitmap->Height() == UserRect.Bottom)
    DrawOnShownBuffer(DestCanvas);
}

// Between paints the window has no device, so drawing goes on in the buffer it shows. Each change
// reported by the buffer's canvas calls OnShowAgain, through which the owner can bring the new
// pixels to the window. FShownOn marks this state and remembers the canvas to return to.
void TZuzCanvas3D::DrawOnShownBuffer(TCanvas* Window)
{
  SetCanvas(FBitmap->Canvas());
  FShownOn = Window;
  FBitmap->Canvas()->OnChange = [this](TObject*) {
    if (OnShowAgain)
      OnShowAgain();
  };
}

// Undoes DrawOnShownBuffer and does nothing when that state is not active. It runs before anything
// that replaces, frees or repaints the buffer, so that a normal paint into it does not trigger
// OnShowAgain.
void TZuzCanvas3D::LeaveShownBuffer()
{
  if (!FShownOn)
    return;
  TCanvas* Window = FShownOn;
  FShownOn = nullptr;
  if (!FBitmap)
    return;
  FBitmap->Canvas()->OnChange = nullptr;
  // The window's canvas comes back only if the buffer is still selected. A canvas chosen by
  // someone else in the meantime is left alone.
  if (FCanvas == FBitmap->Canvas())
    SetCanvas(Window);
}

// The copy of a whole window's buffer at every paint costs as much as
// filling the window: a chart redrawn at each sample draws where the copy
// would go instead. Only where that gives the same pixels: the paint
// covers the buffer before it draws (so the buffer's old picture never
// shows), the device is an image of the buffer's format at one pixel per
// pixel, the window lies whole on it at a whole-pixel offset, and nothing
// clips the copy (no clip of the painter; the window's visible region, when
// painting a window, covers it whole, so that no window above it is drawn
// over). A window shown again unchanged after a paint drawn straight (a
// dialogue moved over it) is drawn through the buffer, so that the paints
// after it are copies of the buffer until the chart changes.
bool TZuzCanvas3D::BeginStraight(TCanvas* DestCanvas, const TRect& UserRect)
{
  if (FBufferWanted || !FPaintsCoverAll || FShownStraight || !DestCanvas || FMetafiling || !FBitmap ||
      DestCanvas->Image())
    return false;
  const int32_t W = UserRect.Right - UserRect.Left, H = UserRect.Bottom - UserRect.Top;
  if (W <= 0 || H <= 0)
    return false;
  QPainter* P = DestCanvas->Painter();
  if (!P || !P->isActive() || P->hasClipping() || P->opacity() != 1.0)
    return false;
  QPaintEngine* E = P->paintEngine();
  if (!E || E->type() != QPaintEngine::Raster)
    return false;
  QPaintDevice* Dev = E->paintDevice();
  if (!Dev || Dev->devType() != QInternal::Image)
    return false;
  auto* Device = static_cast<QImage*>(Dev);
  // The image must not share its data: in Qt, bits() on a shared QImage makes a deep copy, and the
  // chart would then be drawn into that copy and not onto the device.
  if (Device->format() != QImage::Format_RGB32 || Device->devicePixelRatio() != 1.0 || !Device->isDetached())
    return false;
  const QTransform T = P->deviceTransform();
  // Anything beyond a shift, such as scaling or rotation, would need the painter to map pixels,
  // which a plain view of the memory cannot do.
  if (T.type() > QTransform::TxTranslate)
    return false;
  const double X = T.dx() + UserRect.Left, Y = T.dy() + UserRect.Top;
  // A fractional offset has no matching pixel, and the limit of 1e7 keeps the casts to int below
  // in range.
  if (X != std::floor(X) || Y != std::floor(Y) || std::fabs(X) > 1e7 || std::fabs(Y) > 1e7)
    return false;
  const QRect Target(static_cast<int>(X), static_cast<int>(Y), W, H);
  if (!Device->rect().contains(Target))
    return false;
  const QRegion Visible = E->systemClip();
  // The two devices differ when painting is redirected, as for a widget drawn into its window's
  // backing store. The target minus the visible region must then be empty; an empty region
  // therefore also refuses.
  if (Dev != P->device() && !QRegion(Target).subtracted(Visible).isEmpty())
    return false;
  if (!FSpareBitmap) {
    FSpareBitmap = std::make_unique<TBitmap>();
    FSpareBitmap->SetIgnorePalette(true);
  }
  const qsizetype Line = Device->bytesPerLine();
  // Address of the target's first pixel, at four bytes a pixel. With 3200 bytes to a line and a
  // target at 10, 5 the offset is 5 * 3200 + 10 * 4 = 16040. The QImage made from it neither
  // copies nor owns this memory and keeps the device's line length.
  uchar* Bits = Device->bits() + Target.top() * Line + Target.left() * 4;
  *FSpareBitmap->ImageData() = QImage(Bits, W, H, Line, QImage::Format_RGB32);
  FSpareBitmap->Canvas()->BindImage(FSpareBitmap->ImageData());
  // The old buffer's canvas is about to move to the spare bitmap, and InitWindow selects the new
  // one after this returns.
  if (FCanvas == FBitmap->Canvas())
    FCanvas = nullptr;
  // From here until EndStraight, FBitmap is the view of the window and FSpareBitmap holds the real
  // buffer. Shape methods that use FBitmap need not know the difference.
  std::swap(FBitmap, FSpareBitmap);
  FStraight = true;
  FShownStraight = true;
  // The buffer no longer holds the picture on screen.
  FDirty = true;
  return true;
}

// Swaps the real buffer back and is harmless when no straight paint is active. InitWindow calls it
// too, so a paint that never reached ShowImage does not leave the swap in place.
void TZuzCanvas3D::EndStraight()
{
  if (!FStraight)
    return;
  FStraight = false;
  if (FCanvas == FBitmap->Canvas())
    FCanvas = nullptr;
  // The canvas is released while its image still exists. The image is replaced by an empty one
  // after the swap, so that no pointer into the device's memory outlives the paint.
  FBitmap->Canvas()->Release();
  std::swap(FBitmap, FSpareBitmap);
  *FSpareBitmap->ImageData() = QImage();
  FSpareBitmap->Canvas()->BindImage(FSpareBitmap->ImageData());
  FDirty = true;
}

void TZuzCanvas3D::TransferBitmap(int32_t X, int32_t Y, TCanvas* DestCanvas)
{
  if (!FBitmap)
    return;
  // The copy fails only for want of a device on either side: the system's
  // error number for an invalid handle (6).
  if (!DestCanvas || !DestCanvas->BitBlt(X, Y, FBitmap->Width(), FBitmap->Height(), FBitmap->Canvas(), 0, 0))
    throw EAssertionFailed(QStringLiteral("Error 6 transferring internal Bitmap using BitBlt"));
}

// Shows the last picture again without drawing the chart. False means the buffer is stale and the
// caller has to draw in full.
bool TZuzCanvas3D::ReDrawBitmap()
{
  if (FDirty)
    return false;
  // While drawing goes to the shown buffer, FCanvas is the buffer itself, and copying it there
  // would show nothing. The window's canvas in FShownOn is the destination then.
  TransferBitmap(0, 0, FShownOn && FCanvas == FBitmap->Canvas() ? FShownOn : FCanvas);
  return true;
}

bool TZuzCanvas3D::RenderToBitmap(TBitmap* ABitmap, const TRect& R)
{
  if (!ABitmap || FDirty || !GetUseBuffer() || !FBitmap)
    return false;
  // Only a request for the exact buffer area can be met by a copy. For a 300 by 200 buffer that is
  // 0, 0, 300, 200; any other rectangle returns false and leaves ABitmap untouched.
  if (!(R == TRect{0, 0, FBitmap->Width(), FBitmap->Height()}))
    return false;
  ABitmap->Assign(FBitmap.get());
  return true;
}

// --- projection ---------------------------------------------------------------------

void TZuzCanvas3D::CalcTrigValues()
{
  if (FIsOrthogonal)
    return;
  double E = 0, R = 0;
  int32_t T = 0;
  if (F3DOptions) {
    E = -F3DOptions->ElevationFloat();
    R = -F3DOptions->RotationFloat();
    T = F3DOptions->Tilt();
  }
  IHasPerspec = false;
  IZoomPerspec = 0;
  s1 = std::sin(E * DegToRad);
  c1 = std::cos(E * DegToRad);
  s2 = std::sin(R * DegToRad);
  c2 = std::cos(R * DegToRad);
  IHasTilt = T != 0;
  s3 = std::sin(T * DegToRad);
  c3 = std::cos(T * DegToRad);
  c2s3 = c2 * s3;
  // This value and tempXX are divisors in Calculate2DPosition. The floor of 0.00001 keeps them
  // above zero when a plane is seen edge on.
  c2c3 = std::max(c2 * c3, 0.00001);
  tempXX = std::max(s1 * s2 * s3 + c1 * c3, 0.00001);
  tempYX = c3 * s1 * s2 - c1 * s3;
  tempXZ = c1 * s2 * s3 - c3 * s1;
  tempYZ = c1 * c3 * s2 + s1 * s3;
}

// Sets the point the view turns around and the place where that point lands on the picture. For a
// Rect from 0 to 300 across and a MaxDepth of 40, with no rotation centre set, FXCenter is 150 and
// FZCenter is 20.
void TZuzCanvas3D::Projection(int32_t MaxDepth, const TRect&, const TRect& Rect)
{
  FXCenter = (Rect.Left + Rect.Right) / 2 + PixelRound(RotationCenter.X);
  FYCenter = (Rect.Top + Rect.Bottom) / 2 + PixelRound(RotationCenter.Y);
  FZCenter = PixelRound(MaxDepth * 0.5 + RotationCenter.Z);
  // The scroll offsets go into the landing point only. Adding them to FXCenter and FYCenter would
  // move the axis of rotation as well as the picture.
  XCenterOffset = FXCenter;
  YCenterOffset = FYCenter;
  if (F3DOptions) {
    XCenterOffset += F3DOptions->HorizOffset();
    YCenterOffset += F3DOptions->VertOffset();
    // The zoom must be known before CalcPerspective, which scales with it. An option value of 150
    // gives 1.5.
    if (FIs3D)
      IZoomFactor = F3DOptions->Zoom() * 0.01;
    CalcPerspective(Rect);
  }
}

void TZuzCanvas3D::CalcPerspective(const TRect& R)
{
  if (!F3DOptions)
    return;
  IHasPerspec = F3DOptions->Perspective() > 0;
  if (IHasPerspec) {
    const int32_t W = std::max(1, R.Right - R.Left);
    // Relates the strength to the picture's width, so that charts of different size get a similar
    // look. Perspective 15, zoom 1 and width 300 give 15 / 120 / 300, about 0.000417; a point 240
    // deep is then divided by 1.1. The minimum width of 1 avoids a division by zero.
    IZoomPerspec = F3DOptions->Perspective() * IZoomFactor / 120.0 / W;
  }
}

// Forces the rotated 3D view for the given area, whatever InitWindow chose, and keeps the needed
// order: angles first, then centre, zoom and perspective.
void TZuzCanvas3D::RecalcProjection(int32_t MaxDepth, const TRect& Rect)
{
  FIsOrthogonal = false;
  FIs3D = true;
  CalcTrigValues();
  Projection(MaxDepth, Rect, Rect);
}

// Maps a chart point to a pixel. The orthogonal view slides it along the depth axis: with both
// factors and the zoom at 1, z = 10 moves it ten pixels right and ten up. The rotated view turns
// it about the centre by rotation, elevation and tilt, then scales it. A flat view returns x and y
// as they are.
TPoint TZuzCanvas3D::Calculate3DPosition(int32_t x, int32_t y, int32_t z)
{
  const double F = IZoomFactor;
  if (FIsOrthogonal) {
    // At depth zero the shift vanishes, so the result equals that of the general case below with
    // less arithmetic.
    if (z == 0)
      return TPoint{PixelRound((x - FXCenter) * F) + XCenterOffset, PixelRound((y - FYCenter) * F) + YCenterOffset};
    return TPoint{PixelRound((x - FXCenter + z * IOrthoX) * F) + XCenterOffset,
                  PixelRound((y - FYCenter - z * IOrthoY) * F) + YCenterOffset};
  }
  if (!FIs3D)
    return TPoint{x, y};
  const int32_t X1 = x - FXCenter, Y1 = y - FYCenter, Z1 = z - FZCenter;
  const double T = Z1 * c2 - X1 * s2;
  const double A = X1 * c2 + Z1 * s2;
  const double B = Y1 * c1 - T * s1;
  double G = F;
  if (IHasPerspec)
    G = F / ((T * c1 + Y1 * s1) * IZoomPerspec + 1);
  if (!IHasTilt)
    return TPoint{PixelRound(A * G) + XCenterOffset, PixelRound(B * G) + YCenterOffset};
  return TPoint{PixelRound((A * c3 - B * s3) * G) + XCenterOffset, PixelRound((B * c3 + A * s3) * G) + YCenterOffset};
}

// Works in place and does not round, so curves made of many points keep their fractions until
// RoundInto makes pixels of them.
void TZuzCanvas3D::Calculate3DPosition(TPointFloat& P, float zPos)
{
  const float F = static_cast<float>(IZoomFactor);
  if (FIsOrthogonal) {
    P.x = (P.x - FXCenter + zPos * static_cast<float>(IOrthoX)) * F + XCenterOffset;
    P.y = (P.y - FYCenter - zPos * static_cast<float>(IOrthoY)) * F + YCenterOffset;
    return;
  }
  if (!FIs3D) {
    P.x = (P.x - FXCenter) * F + XCenterOffset;
    P.y = (P.y - FYCenter) * F + YCenterOffset;
    return;
  }
  const float X1 = P.x - FXCenter, Y1 = P.y - FYCenter, Z1 = zPos - FZCenter;
  const float C1 = float(c1), S1 = float(s1), C2 = float(c2), S2 = float(s2), C3 = float(c3), S3 = float(s3);
  const float T = Z1 * C2 - X1 * S2;
  const float A = X1 * C2 + Z1 * S2;
  const float B = Y1 * C1 - T * S1;
  float G = F;
  if (IHasPerspec)
    G = F / ((T * C1 + Y1 * S1) * float(IZoomPerspec) + 1);
  P.x = (A * C3 - B * S3) * G + XCenterOffset;
  P.y = (B * C3 + A * S3) * G + YCenterOffset;
}

// Finds the chart point under a pixel for a known depth z, changing x and y in place. In the
// orthogonal view, with zoom 1, centre and offset both 150 and IOrthoX 1, pixel 110 at depth 10
// gives 110 - 150 - 10 + 150 = 100. A zoom of zero cannot be inverted, and a flat view needs no
// change; both leave the values alone.
void TZuzCanvas3D::Calculate2DPosition(int32_t& x, int32_t& y, int32_t z)
{
  if (IZoomFactor == 0)
    return;
  const double K = 1 / IZoomFactor;
  if (FIsOrthogonal) {
    x = PixelRound((x - XCenterOffset) * K - z * IOrthoX) + FXCenter;
    y = PixelRound((y - YCenterOffset) * K + z * IOrthoY) + FYCenter;
    return;
  }
  if (FIs3D && tempXX != 0 && c2c3 != 0) {
    // Both results depend on both inputs, so the originals are saved before x is overwritten.
    const int32_t X0 = x, Y0 = y, Z1 = z - FZCenter;
    x = PixelRound(((X0 - XCenterOffset) * K - Z1 * tempXZ - (Y0 - FYCenter) * c2s3) / tempXX) + FXCenter;
    y = PixelRound(((Y0 - YCenterOffset) * K - Z1 * tempYZ - (X0 - FXCenter) * tempYX) / c2c3) + FYCenter;
  }
}

// Makes following 3D calls draw flat until EnableRotation. Only one state is remembered, so pairs
// must not be nested: a second call would save the already cleared flag, and 3D would not come
// back.
void TZuzCanvas3D::DisableRotation()
{
  FWas3D = FIs3D;
  FIs3D = false;
}

void TZuzCanvas3D::EnableRotation() { FIs3D = FWas3D; }

// --- lines ---------------------------------------------------------------------------

void TZuzCanvas3D::MoveTo(int32_t X, int32_t Y)
{
  if (FCanvas)
    FCanvas->MoveTo(X, Y);
}

void TZuzCanvas3D::LineTo(int32_t X, int32_t Y)
{
  if (FCanvas)
    FCanvas->LineTo(X, Y);
}

void TZuzCanvas3D::Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t StartX, int32_t StartY,
                       int32_t EndX, int32_t EndY)
{
  if (FCanvas)
    FCanvas->Arc(Left, Top, Right, Bottom, StartX, StartY, EndX, EndY);
}

void TZuzCanvas3D::ArcTo(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4,
                         bool ClockWise)
{
  TZuzCanvas::ArcTo(X1, Y1, X2, Y2, X3, Y3, X4, Y4, ClockWise);
}

void TZuzCanvas3D::Polyline(std::span<const TPoint> Points)
{
  if (FCanvas)
    FCanvas->Polyline(Points);
}

namespace {
// Rounds into a reusable array to spare an allocation for each shape. The returned span points
// into Scratch and is valid only until that array is next changed.
std::span<const TPoint> RoundInto(TPointArray& Scratch, std::span<const TPointFloat> Points)
{
  Scratch.resize(Points.size());
  for (size_t i = 0; i < Points.size(); ++i)
    Scratch[i] = TPoint{PixelRound(Points[i].x), PixelRound(Points[i].y)};
  return Scratch;
}
} // namespace

void TZuzCanvas3D::PolylineFloat(std::span<const TPointFloat> Points) { Polyline(RoundInto(IScratch, Points)); }

void TZuzCanvas3D::PolylineFloat(std::span<const TPoint3DFloat> Points)
{
  TPointFloatArray P(Points.size());
  for (size_t i = 0; i < Points.size(); ++i) {
    P[i] = TPointFloat{Points[i].X, Points[i].Y};
    Calculate3DPosition(P[i], Points[i].Z);
  }
  PolylineFloat(std::span<const TPointFloat>(P));
}

// --- shapes with picture and gradient fills -------------------------------------------

void TZuzCanvas3D::Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  if (!FCanvas)
    return;
  bool Filled = false, Gradient = false;
  if (FBrush->HasGraphic()) {
    FCanvas->StretchDraw(TRect{X0, Y0, X1, Y1}, FBrush->Image()->Filtered());
    Filled = true;
  } else if (IsGradientVisible()) {
    GradientFill(FBrush->Gradient(), TRect{X0, Y0, X1, Y1});
    Filled = Gradient = true;
  }
  if (Filled)
    FCanvas->Brush()->SetStyle(bsClear);
  FCanvas->Rectangle(X0, Y0, X1, Y1);
  // After a picture the device brush stays clear until the canvas brush
  // changes, as after a filled polygon.
  if (Gradient)
    DoChangedBrush(FBrush.get());
}

void TZuzCanvas3D::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3)
{
  if (!FCanvas)
    return;
  bool Gradient = false;
  if (FBrush->HasGraphic() || IsGradientVisible()) {
    const TRect R{X1, Y1, X2, Y2};
    // The clip follows the rounded corners, which the rectangular picture or gradient would
    // otherwise overrun. It is lifted before the outline, so that the pen is not cut at its outer
    // edge.
    ClipRectangle(R, X3, Y3);
    if (FBrush->HasGraphic()) {
      FCanvas->StretchDraw(R, FBrush->Image()->Filtered());
    } else {
      GradientFill(FBrush->Gradient(), R);
      Gradient = true;
    }
    UnClipRectangle();
    FCanvas->Brush()->SetStyle(bsClear);
  }
  FCanvas->RoundRect(X1, Y1, X2, Y2, X3, Y3);
  if (Gradient)
    DoChangedBrush(FBrush.get());
}

void TZuzCanvas3D::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  if (!FCanvas)
    return;
  // A picture or polygon fill can leave the device brush clear while FBrush still has a style.
  // Without this step the next plain ellipse would come out unfilled.
  if (FCanvas->Brush()->Style() != FBrush->Style())
    DoChangedBrush(FBrush.get());
  bool Filled = false;
  if (IsGradientVisible()) {
    const TRect R{X1, Y1, X2 + 1, Y2 + 1};
    ClipEllipse(R);
    GradientFill(FBrush->Gradient(), R);
    UnClipRectangle();
    Filled = true;
    FCanvas->Brush()->SetStyle(bsClear);
  }
  FCanvas->Ellipse(X1, Y1, X2, Y2);
  if (Filled)
    DoChangedBrush(FBrush.get());
}

// The fill covers the bounding box of the points and is clipped to their outline; the border
// follows once the clip is gone. An empty list draws nothing.
void TZuzCanvas3D::Polygon(std::span<const TPoint> Points)
{
  if (!FCanvas || Points.empty())
    return;
  const bool Picture = FBrush->HasGraphic();
  const bool Gradient = !Picture && IsGradientVisible();
  if (Picture || Gradient) {
    ClipPolygon(Points, static_cast<int32_t>(Points.size()), false);
    const TRect B = PolygonBounds(Points);
    if (Picture)
      FCanvas->StretchDraw(B, FBrush->Image()->Filtered());
    else
      GradientFill(FBrush->Gradient(), B);
    UnClipRectangle();
    FCanvas->Brush()->SetStyle(bsClear);
  }
  FCanvas->Polygon(Points);
}

void TZuzCanvas3D::PolygonFloat(std::span<const TPointFloat> Points) { Polygon(RoundInto(IScratch, Points)); }

void TZuzCanvas3D::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
{
  if (!FCanvas)
    return;
  // In GDI a pie whose two radials coincide is a whole ellipse, so this overload draws nothing in
  // that case. The overload taking angles settles it before or after the call.
  const bool Same = X3 == X4 && Y3 == Y4;
  bool Filled = false;
  if (IsGradientVisible() && !Same) {
    FCanvas->BeginPath();
    FCanvas->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    FCanvas->EndPath();
    // The slice's path becomes a region and is intersected with the clip in force, so the gradient
    // stays inside both.
    SetCanvasRegion(FCanvas, FCanvas->PathToRegion(), RGN_AND);
    GradientFill(FBrush->Gradient(), TRect{X1, Y1, X2, Y2});
    UnClipRectangle();
    Filled = true;
    FCanvas->Brush()->SetStyle(bsClear);
  }
  if (!Same)
    FCanvas->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  if (Filled)
    DoChangedBrush(FBrush.get());
}

// Takes angles in degrees, counterclockwise from the right. A sweep within 0.05 of 360 is drawn as
// an ellipse at once, as its two ends would meet.
void TZuzCanvas3D::Pie(const TRect& R, double StartAngle, double EndAngle)
{
  const double D = EndAngle - StartAngle;
  if (std::fabs(D - 360) < 0.05 && std::fabs(D) > 180) {
    TZuzCanvas::Ellipse(R);
    return;
  }
  const double CX = (R.Left + R.Right) * 0.5, CY = (R.Top + R.Bottom) * 0.5;
  auto Radial = [&](double A) {
    const double T = A * DegToRad;
    // Only the direction from the centre matters, so the point is put at the full width and
    // height, outside the ellipse, where rounding disturbs the angle less. For 0, 0, 100, 100 and
    // 90 degrees it is 50, -50; the sine is subtracted because Y grows downwards.
    return TPoint{PixelRound((R.Right - R.Left) * std::cos(T) + CX), PixelRound(CY - (R.Bottom - R.Top) * std::sin(T))};
  };
  const TPoint S = Radial(StartAngle), E = Radial(EndAngle);
  if (!(S == E)) {
    Pie(R.Left, R.Top, R.Right, R.Bottom, S.X, S.Y, E.X, E.Y);
    return;
  }
  // Both ends fell on one pixel. In a small pie that happens to a sliver and also to a nearly full
  // turn such as 359.5 degrees, and only the sweep tells them apart.
  if (std::fabs(D - 360) < 1 && std::fabs(D) > 180)
    TZuzCanvas::Ellipse(R);
  else
    Pie(R.Left, R.Top, R.Right, R.Bottom, S.X, S.Y, E.X, E.Y);
  Line(PixelRound(CX), PixelRound(CY), R.Right, S.Y);
}

void TZuzCanvas3D::Donut(int32_t XCenter, int32_t YCenter, int32_t XRadius, int32_t YRadius, double StartAngle,
                         double EndAngle, double HolePercent)
{
  if (!FCanvas)
    return;
  // Radii of the hole: an XRadius of 100 with 50 percent gives 50.
  const double HX = XRadius * HolePercent * 0.01, HY = YRadius * HolePercent * 0.01;
  auto At = [&](double A) {
    const double T = A * DegToRad;
    return TPoint{PixelRound(XRadius * std::cos(T)) + XCenter, YCenter - PixelRound(YRadius * std::sin(T))};
  };
  const TPoint S = At(StartAngle), E = At(EndAngle);
  // A full turn: start and end meet after nearly 2 pi radians of sweep.
  const bool FullTurn = std::fabs(EndAngle - StartAngle) * DegToRad > 6.2731853;
  const TRect Outer{XCenter - XRadius, YCenter - YRadius, XCenter + XRadius, YCenter + YRadius};
  // Traces the outer arc from start to end and the inner one back from end to start in the
  // opposite direction, so that one closed figure surrounds the ring. The arc direction is left
  // counterclockwise for later drawing. Without a hole a pie does the job.
  auto BuildPath = [&] {
    FCanvas->BeginPath();
    if (!(S == E) || FullTurn) {
      if (HolePercent != 0) {
        const int32_t RX = PixelRound(HX), RY = PixelRound(HY);
        FCanvas->SetArcDirection(AD_COUNTERCLOCKWISE);
        FCanvas->ArcTo(Outer.Left, Outer.Top, Outer.Right, Outer.Bottom, S.X, S.Y, E.X, E.Y);
        FCanvas->SetArcDirection(AD_CLOCKWISE);
        FCanvas->ArcTo(XCenter - RX, YCenter - RY, XCenter + RX, YCenter + RY, E.X, E.Y, S.X, S.Y);
        FCanvas->SetArcDirection(AD_COUNTERCLOCKWISE);
      } else {
        FCanvas->Pie(Outer.Left, Outer.Top, Outer.Right, Outer.Bottom, S.X, S.Y, E.X, E.Y);
      }
    } else {
      FCanvas->LineTo(E.X, E.Y);
    }
    FCanvas->EndPath();
  };
  FCanvas->MoveTo(S.X, S.Y);
  BuildPath();
  if (IsGradientVisible()) {
    SetCanvasRegion(FCanvas, FCanvas->PathToRegion(), RGN_AND);
    GradientFill(FBrush->Gradient(), Outer);
    UnClipRectangle();
    // Turning the path into a region uses it up, so it is built again from the same start point
    // for the border. Only the stroke is wanted now, as the gradient has filled the inside.
    FCanvas->MoveTo(S.X, S.Y);
    BuildPath();
    FCanvas->StrokePath();
  } else {
    FCanvas->StrokeAndFillPath();
  }
}

void TZuzCanvas3D::FillRect(const TRect& Rect)
{
  if (!FCanvas)
    return;
  if (IsGradientVisible())
    GradientFill(FBrush->Gradient(), Rect);
  else
    FCanvas->FillRect(Rect);
}

void TZuzCanvas3D::EraseBackground(const TRect& Rect) { FillRect(Rect); }

// In the orthogonal view depth only shifts the shape, so two projected corners are enough.
// Rotation distorts the ellipse, which is therefore drawn as projected points: as a polygon with a
// fill, or as a polyline when only the pen is visible.
void TZuzCanvas3D::EllipseWithZ(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Z)
{
  if (FIsOrthogonal) {
    const TPoint A = Calculate3DPosition(X1, Y1, Z), B = Calculate3DPosition(X2, Y2, Z);
    Ellipse(A.X, A.Y, B.X, B.Y);
  } else if (FIs3D) {
    TPointFloatArray P;
    GetCirclePoints(P, X1, Y1, X2, Y2);
    if (FBrush->Style() != bsClear)
      PolygonFloatWithZ(P, static_cast<float>(Z));
    else if (FPen->Style() != psClear)
      PolylineWithZ(P, static_cast<float>(Z));
  } else {
    Ellipse(X1, Y1, X2 + 1, Y2 + 1);
  }
}

void TZuzCanvas3D::GetCirclePoints(TPointFloatArray& P, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  // At least two points, since the step divides by N - 1.
  const int32_t N = std::max(2, CircleSteps);
  P.resize(static_cast<size_t>(N));
  // N points span the full 360 degrees, so the last repeats the first and closes an outline drawn
  // as a polyline. Five points in a box of 0 to 100 are bottom 50, 100, right 100, 50, top 50, 0,
  // left 0, 50 and the bottom again.
  const float Step = 360.0f / float(N - 1);
  for (int32_t i = 0; i < N; ++i) {
    const float A = float(i) * Step * 2.0f * 3.14159265358979f / 360.0f;
    P[static_cast<size_t>(i)] = TPointFloat{float((X1 + X2) * 0.5 + (X2 - X1) * 0.5 * std::sin(A)),
                                            float((Y1 + Y2) * 0.5 + (Y2 - Y1) * 0.5 * std::cos(A))};
  }
}

void TZuzCanvas3D::GetCirclePoints(TPointFloatArray& P, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Z)
{
  GetCirclePoints(P, X1, Y1, X2, Y2);
  for (TPointFloat& Q : P)
    Calculate3DPosition(Q, static_cast<float>(Z));
}

void TZuzCanvas3D::SetPixel3D(int32_t X, int32_t Y, int32_t Z, TColor Value)
{
  if (!FCanvas)
    return;
  const TPoint P = Calculate3DPosition(X, Y, Z);
  if (FPen->Width() == 1) {
    FCanvas->SetPixel(P.X, P.Y, Value);
  } else {
    // For other pen widths a zero-length line is drawn, so that the mark takes its size from the
    // pen.
    FCanvas->MoveTo(P.X, P.Y);
    FCanvas->LineTo(P.X, P.Y);
  }
}

TColor TZuzCanvas3D::GetPixel3D(int32_t X, int32_t Y, int32_t Z)
{
  const TPoint P = Calculate3DPosition(X, Y, Z);
  return GetPixel(P.X, P.Y);
}

bool TZuzCanvas3D::CheckFastBrush()
{
  if (!ZuzSetDCBrushColor || !FCanvas)
    return false;
  FCanvas->SelectDCBrush(true);
  return true;
}

void TZuzCanvas3D::SmoothShadow(TZuzShadow* AShadow, const TRect& R, bool IsEllipse, int32_t RoundSize,
                                std::span<const TPoint> P, int32_t DonutPercent, double StartAngle, double EndAngle)
{
  // Only a buffer can be blurred into; a recording keeps plain shapes.
  if (AShadow->Smooth() && !FMetafiling && FBitmap && !FBitmap->Empty())
    AShadow->InternalDrawSmooth(this, R, IsEllipse, RoundSize, P, DonutPercent, StartAngle, EndAngle);
  else
    TCanvas3D::SmoothShadow(AShadow, R, IsEllipse, RoundSize, P, DonutPercent, StartAngle, EndAngle);
}

// --- clipping --------------------------------------------------------------------------

void TZuzCanvas3D::ClipRectangle(const TRect& Rect) { ClipCanvas(FCanvas, Rect); }

void TZuzCanvas3D::UnClipRectangle() { UnClipCanvas(FCanvas); }

// In 3D the clip is the outline of the projected box, so parts of a series at different depths
// stay visible inside it.
void TZuzCanvas3D::ClipCube(const TRect& Rect, int32_t MinZ, int32_t MaxZ)
{
  if (FIs3D) {
    const TPointArray P = CubeHull(Rect, MinZ, MaxZ);
    ClipPolygon(P, static_cast<int32_t>(P.size()), false);
  } else {
    ClipRectangle(TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1});
  }
}

// --- pictures --------------------------------------------------------------------------

std::unique_ptr<TBitmap> TZuzCanvas3D::TranspBitmap(const TGraphic* Graphic, const TRect& Rect)
{
  auto B = std::make_unique<TBitmap>(std::abs(Rect.Width()), std::abs(Rect.Height()));
  B->SetPixelFormat(pf32bit);
  if (FBitmap && !FBitmap->Empty())
    B->Canvas()->CopyRect(TRect{0, 0, B->Width(), B->Height()}, FBitmap->Canvas(), Rect);
  B->Canvas()->StretchDraw(TRect{0, 0, B->Width(), B->Height()}, Graphic);
  return B;
}

void TZuzCanvas3D::Draw(int32_t X, int32_t Y, const TGraphic* Graphic)
{
  if (!FCanvas || !Graphic || Graphic->Empty())
    return;
  if (Graphic->Transparent()) {
    auto B = TranspBitmap(Graphic, TRect{X, Y, X + Graphic->Width(), Y + Graphic->Height()});
    FCanvas->Draw(X, Y, B.get());
  } else {
    FCanvas->Draw(X, Y, Graphic);
  }
}

void TZuzCanvas3D::StretchDraw(const TRect& ARect, const TGraphic* Graphic)
{
  if (!FCanvas || !Graphic || Graphic->Empty())
    return;
  // The smoothing stretch below blends the transparent colour into its
  // neighbours and drops the key: a transparent graphic goes over what is
  // already drawn at either quality.
  if (Graphic->Transparent()) {
    auto B = TranspBitmap(Graphic, ARect);
    FCanvas->Draw(std::min(ARect.Left, ARect.Right), std::min(ARect.Top, ARect.Bottom), B.get());
    return;
  }
  if (FStretchQuality == sqLow) {
    FCanvas->StretchDraw(ARect, Graphic);
    return;
  }
  const TBitmap* Source = dynamic_cast<const TBitmap*>(Graphic);
  // Temp holds the conversion of a graphic that is not a bitmap. It is declared outside the branch
  // because Source points to it until the copy below.
  TBitmap Temp;
  if (!Source) {
    Temp.Assign(const_cast<TGraphic*>(Graphic));
    Source = &Temp;
  }
  TBitmap Src;
  Src.Assign(const_cast<TBitmap*>(Source));
  TBitmap Dst(std::abs(ARect.Right - ARect.Left), std::abs(ARect.Bottom - ARect.Top));
  // A rectangle without width or height leaves nothing to stretch to.
  if (Dst.Empty())
    return;
  SmoothStretch(&Src, &Dst);
  FCanvas->Draw(ARect.Left, ARect.Top, &Dst);
}

// --- planes -------------------------------------------------------------------------------

void TZuzCanvas3D::PolygonFour() { Polygon(IPoints); }

// Projects the corners into the shared IPoints and fills the resulting polygon. The corners go
// round the edge in order; swapping two neighbours would make the outline cross itself. The same
// holds for the plane methods below, each of which overwrites IPoints.
void TZuzCanvas3D::RectangleWithZ(const TRect& Rect, int32_t Z)
{
  IPoints[0] = Calculate3DPosition(Rect.Left, Rect.Top, Z);
  IPoints[1] = Calculate3DPosition(Rect.Right, Rect.Top, Z);
  IPoints[2] = Calculate3DPosition(Rect.Right, Rect.Bottom, Z);
  IPoints[3] = Calculate3DPosition(Rect.Left, Rect.Bottom, Z);
  PolygonFour();
}

// A level plane at height Top, reaching from depth Z0 to Z1, such as the top side of a bar.
void TZuzCanvas3D::RectangleY(int32_t Left, int32_t Top, int32_t Right, int32_t Z0, int32_t Z1)
{
  IPoints[0] = Calculate3DPosition(Left, Top, Z0);
  IPoints[1] = Calculate3DPosition(Right, Top, Z0);
  IPoints[2] = Calculate3DPosition(Right, Top, Z1);
  IPoints[3] = Calculate3DPosition(Left, Top, Z1);
  PolygonFour();
}

// An upright plane at Left, reaching from depth Z0 to Z1, such as the side of a bar.
void TZuzCanvas3D::RectangleZ(int32_t Left, int32_t Top, int32_t Bottom, int32_t Z0, int32_t Z1)
{
  IPoints[0] = Calculate3DPosition(Left, Top, Z0);
  IPoints[1] = Calculate3DPosition(Left, Top, Z1);
  IPoints[2] = Calculate3DPosition(Left, Bottom, Z1);
  IPoints[3] = Calculate3DPosition(Left, Bottom, Z0);
  PolygonFour();
}

void TZuzCanvas3D::PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int32_t Z)
{
  IPoints[0] = Calculate3DPosition(P1, Z);
  IPoints[1] = Calculate3DPosition(P2, Z);
  IPoints[2] = Calculate3DPosition(P3, Z);
  IPoints[3] = Calculate3DPosition(P4, Z);
  PolygonFour();
}

void TZuzCanvas3D::Plane3D(const TPoint& A, const TPoint& B, int32_t Z0, int32_t Z1)
{
  IPoints[0] = Calculate3DPosition(A, Z0);
  IPoints[1] = Calculate3DPosition(B, Z0);
  IPoints[2] = Calculate3DPosition(B, Z1);
  IPoints[3] = Calculate3DPosition(A, Z1);
  PolygonFour();
}

// The first two points lie at depth Z0, the last two at Z1. The caller's array is overwritten with
// the projected pixels, so passing it in again would project it twice.
void TZuzCanvas3D::PlaneFour3D(TFourPoints& Points, int32_t Z0, int32_t Z1)
{
  Points[0] = Calculate3DPosition(Points[0], Z0);
  Points[1] = Calculate3DPosition(Points[1], Z0);
  Points[2] = Calculate3DPosition(Points[2], Z1);
  Points[3] = Calculate3DPosition(Points[3], Z1);
  IPoints = Points;
  PolygonFour();
}

void TZuzCanvas3D::TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int32_t Z)
{
  const TPoint P[3] = {Calculate3DPosition(P1, Z), Calculate3DPosition(P2, Z), Calculate3DPosition(P3, Z)};
  Polygon(P);
}

void TZuzCanvas3D::Triangle3D(const TTrianglePoints3D& Points, const TTriangleColors3D& Colors)
{
  TTrianglePoints P;
  TrianglePointsTo2D(Points, P);
  // The whole triangle takes the first corner's colour, and the brush keeps that colour
  // afterwards. A clear brush is left alone, so that only the outline is drawn.
  if (FBrush->Style() != bsClear)
    FBrush->SetColor(Colors[0]);
  Polygon(P);
}

void TZuzCanvas3D::Polygon3D(std::span<const TPoint3D> Points)
{
  // IScratch is shared with the float variants of Polygon and Polyline, so its contents do not
  // last beyond the next such call.
  IScratch.resize(Points.size());
  for (size_t i = 0; i < Points.size(); ++i)
    IScratch[i] = Calculate3DPosition(Points[i]);
  Polygon(IScratch);
}

void TZuzCanvas3D::Surface3D(TZuzCanvasSurfaceStyle, bool, bool, bool, int32_t, int32_t, const TCanvasSurfacePoints&,
                             std::unique_ptr<TZuzCachedObject>&)
{
}

// --- convex hull -----------------------------------------------------------------------------

bool TZuzCanvas3D::ConvexHull(TPointArray& Points)
{
  const size_t N = Points.size();
  if (N == 3)
    return true;
  if (N < 3)
    return false;
  int32_t PivY = 10000000, PivX = 10000000;
  size_t Pivot = 0;
  bool Found = false;
  for (size_t i = 0; i < N; ++i) {
    const TPoint& P = Points[i];
    // The pivot has the smallest Y and, among equals, the largest X. It is certain to be a corner
    // of the hull, and every other point lies within a half turn of it, which the sort key below
    // relies on.
    if (!Found || P.Y < PivY || (P.Y == PivY && P.X > PivX)) {
      PivY = P.Y;
      PivX = P.X;
      Pivot = i;
      Found = true;
    }
  }
  const TPoint PivotPoint = Points[Pivot];
  // The last point fills the gap. Order does not matter yet, as the sort follows.
  Points[Pivot] = Points.back();
  Points.pop_back();
  // By angle from the pivot. Points at one angle lie on one line from the
  // pivot: nearest first, so that the scan drops the inner ones and keeps
  // the far end; at the first angle farthest first, as the scan never drops
  // its first point (an arbitrary order lost an end of points on one line,
  // or kept a point in the middle of the hull's first edge).
  struct TByAngle {
    float Key, Distance;
    TPoint P;
  };
  std::vector<TByAngle> Sorted(Points.size());
  for (size_t i = 0; i < Points.size(); ++i) {
    const float DX = float(PivotPoint.X - Points[i].X), DY = float(PivotPoint.Y - Points[i].Y);
    const float D = std::sqrt(DX * DX + DY * DY);
    // The key is the cosine of the angle at the pivot, which runs one way over a half turn and so
    // sorts like the angle itself. A duplicate of the pivot has distance zero and gets key 0 to
    // avoid the division.
    Sorted[i] = TByAngle{D == 0 ? 0 : DX / D, D, Points[i]};
  }
  std::sort(Sorted.begin(), Sorted.end(), [](const TByAngle& A, const TByAngle& B) {
    return A.Key < B.Key || (A.Key == B.Key && A.Distance < B.Distance);
  });
  size_t FirstGroup = 1;
  // Counts the points that share the first angle; the sort put them nearest first, and the
  // reversal turns just this group round.
  while (FirstGroup < Sorted.size() && Sorted[FirstGroup].Key == Sorted[0].Key)
    ++FirstGroup;
  std::reverse(Sorted.begin(), Sorted.begin() + static_cast<ptrdiff_t>(FirstGroup));
  for (size_t i = 0; i < Sorted.size(); ++i)
    Points[i] = Sorted[i].P;
  int32_t K = 1;
  while (K < static_cast<int32_t>(Points.size()) - 1) {
    // Dropping the point at index 1 steps back to 0, which has no predecessor to test against, so
    // the scan moves forward again.
    if (K == 0) {
      ++K;
      continue;
    }
    const TPoint A = Points[static_cast<size_t>(K - 1)], C = Points[static_cast<size_t>(K)],
                 B = Points[static_cast<size_t>(K + 1)];
    // The sign tells which way the path turns at C; the products are formed in 64 bits so that
    // large coordinates do not overflow them. In the square above, 10, 10, 5, 5, 0, 10 gives 5 * 5
    // + 5 * 5 = 50 and 5, 5 is dropped, while 10, 10, 0, 10, 0, 0 gives -100 and 0, 10 stays. Zero
    // means a straight line, whose middle point goes too.
    const int64_t Cross = int64_t(A.X - C.X) * (B.Y - C.Y) - int64_t(B.X - C.X) * (A.Y - C.Y);
    if (Cross < 0) {
      ++K;
    } else {
      Points.erase(Points.begin() + K);
      // With a point gone, the one before it has a new neighbour and may no longer be a corner, so
      // it is tested again.
      --K;
    }
  }
  Points.push_back(PivotPoint);
  return true;
}
