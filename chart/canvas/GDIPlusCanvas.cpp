// The anti-aliased canvas: life cycle of its graphics object, colours and
// alpha, pens, the geometric primitives, clipping, world transforms and XOR
// drawing. Brushes are in GDIPlusBrushes.cpp, text and pictures in
// GDIPlusText.cpp.
#include "chart/canvas/GDIPlusCanvas.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CanvasMath.h"
#include "platform/GDIPlusGraphics.h"
#include "chart/canvas/GDIPlusPath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzTransform.h"

#include "rtl/Exceptions.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

// When set, InitWindow clears the buffer to the back colour before each paint. It has no effect
// while buffering is off.
bool ZuzEraseWindowBackground = false;

// One level of BeginEntity. Saved is the world transform from before the entity, and Clipped tells
// EndEntity that ApplyTransform also pushed a clip that must be popped.
struct TEntityTransform {
  QTransform Saved;
  bool Clipped = false;
};

namespace {

// Per thread: charts are drawn on the main thread and on a painter thread.
std::vector<QPointF>& Scratch()
{
  thread_local std::vector<QPointF> S;
  return S;
}

// The result points into the thread's scratch buffer, so it holds only until the next ToQ call on
// the same thread. Pass it straight to a drawing call and never keep two results at once. The
// buffer keeps its capacity between calls, which spares an allocation for each figure.
std::span<const QPointF> ToQ(std::span<const TPoint> P)
{
  auto& S = Scratch();
  S.resize(P.size());
  for (size_t i = 0; i < P.size(); ++i)
    S[i] = QPointF(P[i].X, P[i].Y);
  return S;
}

// Shares the scratch buffer with the integer overload, so either call overwrites the other's
// result.
std::span<const QPointF> ToQ(std::span<const TPointFloat> P)
{
  auto& S = Scratch();
  S.resize(P.size());
  for (size_t i = 0; i < P.size(); ++i)
    S[i] = QPointF(P[i].x, P[i].y);
  return S;
}

// Returns an array of its own, which stays valid across later ToQ calls. Polygon and Curve need
// that, because they use the points for the brush and then for the fill.
TPointFloatArray ToFloat(std::span<const TPoint> P)
{
  TPointFloatArray R(P.size());
  for (size_t i = 0; i < P.size(); ++i)
    R[i] = TPointFloat{float(P[i].X), float(P[i].Y)};
  return R;
}

// QRectF takes a width and a height where TRect holds edges: {10, 20, 30, 50} becomes x 10, y 20,
// width 20, height 30. The corners are not put in order, so a reversed rectangle gives a negative
// size.
QRectF XYWH(const TRect& R) { return QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

void CheckError(TGPStatus Status)
{
  if (Status != Ok)
    throw Exception(GPStatusText(Status));
}

} // namespace

TGDIPlusCanvas::TGDIPlusCanvas()
{
  FAnti = true;
  FontQuality = fqDefault;
  FScale = 1.0f;
  Transparency = 255;
  FOpaqueTransparency = 255;
  INoFixAlign = true;
  FSupportsAlpha = true;
  // The XOR canvas draws the figures whose pen is in an XOR mode. It has no buffer of its own, so
  // they land directly on the canvas it is given.
  IXORCanvas = std::make_unique<TZuzCanvas3D>();
  IXORCanvas->SetUseBuffer(false);
  if (IsAvailable())
    GetGraphics();
}

TGDIPlusCanvas::~TGDIPlusCanvas()
{
  FGPPenFill.reset();
  FGPPen.reset();
  FGPBrush.reset();
  FGPFont.reset();
  FGraphics.reset();
  IXORCanvas.reset();
}

String TGDIPlusCanvas::ClassName() const { return QStringLiteral("TGDIPlusCanvas"); }
String TGDIPlusCanvas::Description() { return QStringLiteral("GDI+"); }
String TGDIPlusCanvas::EditorClass() { return QStringLiteral("TGDIPlusEditor"); }

// --- the graphics object -------------------------------------------------------------

TCanvas* TGDIPlusCanvas::BufferHandle()
{
  // The bitmap is made on first use and kept after that.
  if (!FBitmap) {
    auto B = std::make_unique<TBitmap>();
    B->SetIgnorePalette(true);
    SetBitmap(std::move(B));
  }
  // Set on every call, so a bitmap that was already there is also brought to 32 bits per pixel,
  // which leaves room for alpha.
  FBitmap->SetPixelFormat(pf32bit);
  return FBitmap->Canvas();
}

TGPGraphics* TGDIPlusCanvas::GetGraphics()
{
  // The canvas draws where the GDI canvas would: on its current device, which
  // InitWindow makes the buffer when buffering is on.
  TCanvas* Target = FCanvas ? FCanvas : (GetUseBuffer() ? BufferHandle() : nullptr);
  // A graphics object is tied to the device it was made for. When the target has changed, it is
  // dropped here and a new one is made below, without the old one's clip or transform.
  if (FGraphics && FGraphics->DC() != Target)
    FGraphics.reset();
  if (!FGraphics && Target)
    RecreateGraphics(Target);
  // The font is also built when there is no target, so it can exist before the first paint.
  if (!FGPFont)
    DoChangedFont();
  // Null when there is neither a device nor a buffer. Callers must test for it before drawing.
  return FGraphics.get();
}

// Throws with the status text if the graphics object could not be set up on the device. The
// smoothing settings belong to the graphics object, so they have to be applied again to each new
// one.
void TGDIPlusCanvas::RecreateGraphics(TCanvas* DC)
{
  FGraphics = std::make_unique<TGPGraphics>(DC);
  CheckError(FGraphics->LastStatus());
  DoSetAntiAlias(FAnti);
  DoSetAntiAliasText();
}

void TGDIPlusCanvas::SetCanvas(TCanvas* Value)
{
  TZuzCanvas3D::SetCanvas(Value);
  if (IsAvailable())
    GetGraphics();
  if (IXORCanvas)
    IXORCanvas->SetCanvas(Value);
}

TRect TGDIPlusCanvas::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                                 const TRect& UserRect)
{
  TRect R = UserRect;
  const double S = EffectiveScale(UserRect);
  // The drawing area grows with the scale. A rectangle from 0, 0 to 400, 300 at scale 2 becomes
  // 800 by 600, and everything below works with that size until ShowImage brings the picture back
  // to UserRect.
  if (S != 1) {
    R.Right = PixelRound((R.Right - R.Left) * S);
    R.Bottom = PixelRound((R.Bottom - R.Top) * S);
  }
  const TRect Result = TZuzCanvas3D::InitWindow(DestCanvas, A3DOptions, ABackColor, Is3D, R);
  FX = FY = FZ = 0;
  // Each paint starts with a fresh surface: no clip or transform survives
  // from the last one.
  IOldClipRect.clear();
  ITransform.clear();
  // With buffering on, the graphics object is always made anew. Without it, the object is kept as
  // long as it still belongs to the current device.
  if (FGraphics && (GetUseBuffer() || FGraphics->DC() != FCanvas))
    FGraphics.reset();
  // A graphics object kept from the last paint (drawing straight on the
  // device) still holds that paint's clip and world transform, left there
  // by an entity or clip the paint did not close (an exception on the way).
  if (FGraphics) {
    FGraphics->ResetClip();
    FGraphics->ResetTransform();
  }
  TGPGraphics* G = GetGraphics();
  // The back colour in its own channels and opaque: taken as a raw ARGB
  // value it would clear to a transparent colour with red and blue swapped.
  if (G && GetUseBuffer() && ZuzEraseWindowBackground)
    G->Clear(GDIPColor(ABackColor, 255));
  TCanvas* C = GetUseBuffer() && FBitmap ? FBitmap->Canvas() : DestCanvas;
  IXORCanvas->InitWindow(C, A3DOptions, ABackColor, Is3D, R);
  // The background is filled before the transform is applied, otherwise the fill would be moved,
  // scaled or turned with the chart. The clip stack was emptied above, so a clip pushed by this
  // transform is the first entry on it.
  if (FTransform && FTransform->Enabled) {
    FillRect(R);
    ApplyTransform(FTransform);
  }
  return Result;
}

double TGDIPlusCanvas::EffectiveScale(const TRect& UserRect) const
{
  // The scale comes from chart files like any other property: a value that
  // is no positive number draws unscaled, and a huge one is cut to what a
  // buffer can hold, instead of failing every paint for want of memory.
  double S = FScale;
  // The test for a finite value comes first because NaN compares false with everything and would
  // slip past S <= 0.
  if (!std::isfinite(S) || S <= 0)
    return 1;
  // The edges are widened to double before subtracting, so extreme coordinates cannot overflow an
  // integer.
  const double W = std::abs(double(UserRect.Right) - UserRect.Left),
               H = std::abs(double(UserRect.Bottom) - UserRect.Top);
  // The first two limits keep W * S and H * S within MaxScaledSide. The last keeps the area, which
  // grows with the square of S, within MaxScaledPixels, hence the root. A very large rectangle can
  // bring the result below 1. An empty one skips the limits, which would divide by zero.
  if (W > 0 && H > 0)
    S = std::min({S, MaxScaledSide / W, MaxScaledSide / H, std::sqrt(MaxScaledPixels / (W * H))});
  return S;
}

void TGDIPlusCanvas::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect)
{
  // A picture painted larger is drawn back at the size it is shown in, such as 800 by 600 into 400
  // by 300. The source is a deep copy because the buffer is read and written in the same step.
  if (EffectiveScale(UserRect) > 1 && GetUseBuffer() && FBitmap && !FBitmap->Empty()) {
    const QImage Copy = FBitmap->ImageData()->copy();
    if (TGPGraphics* G = GetGraphics())
      G->DrawImage(Copy, XYWH(UserRect));
  }
  // Drawn straight on the device: the graphics lets go of its memory first.
  if (Straight())
    FGraphics.reset();
  TZuzCanvas3D::ShowImage(DestCanvas, DefaultCanvas, UserRect);
  // The paint is over, so its graphics object is replaced by a new one on the current device.
  // Drawing between two paints then starts without the clip or transform of the last one.
  if (GetUseBuffer()) {
    FGraphics.reset();
    if (FCanvas)
      RecreateGraphics(FCanvas);
  }
  // XOR figures drawn after the paint must reach the surface that is on view, which is either the
  // shown buffer or the destination itself.
  IXORCanvas->SetCanvas(DrawsOnShownBuffer() ? FCanvas : DestCanvas);
}

// The graphics object belongs to the old way of drawing and is dropped. It is rebuilt at once only
// when the canvas has options and a device, otherwise GetGraphics makes it when it is next needed.
void TGDIPlusCanvas::SetUseBuffer(bool Value)
{
  if (Value == GetUseBuffer())
    return;
  TZuzCanvas3D::SetUseBuffer(Value);
  FGraphics.reset();
  if (F3DOptions && FCanvas)
    RecreateGraphics(FCanvas);
}

// --- anti-aliasing ------------------------------------------------------------------------

void TGDIPlusCanvas::DoSetAnti(bool On)
{
  // HasPen calls this for each figure, so an unchanged setting returns early. Without a graphics
  // object the cached value is left alone, since nothing was set.
  if (On == ICachedAntialias || !FGraphics)
    return;
  FGraphics->SetSmoothingHighQuality(On);
  ICachedAntialias = On;
}

void TGDIPlusCanvas::DoSetAntiAlias(bool On)
{
  if (!FGraphics)
    return;
  // The cached value may describe an earlier graphics object. Setting it to the opposite makes
  // DoSetAnti pass the setting on: with On true and a cached true, the call would otherwise return
  // without touching the new object.
  ICachedAntialias = !On;
  DoSetAnti(On);
  FGraphics->SetPixelOffsetHighQuality(On);
}

// Changes the lasting setting, which HasPen and RecreateGraphics read from FAnti, and repaints so
// that the whole picture follows it.
void TGDIPlusCanvas::SetAnti(bool Value)
{
  if (Value == FAnti)
    return;
  FAnti = Value;
  INoFixAlign = Value;
  if (FGraphics)
    DoSetAntiAlias(Value);
  if (F3DOptions)
    F3DOptions->Repaint();
}

void TGDIPlusCanvas::SetAntiAlias(bool Value)
{
  if (FGraphics)
    DoSetAntiAlias(Value && FAnti);
  HasPen();
}

void TGDIPlusCanvas::SetFastLine(bool Value) { SetAntiAlias(!Value); }

// The value is stored as given. EffectiveScale checks and limits it at each paint.
void TGDIPlusCanvas::SetScale(float Value)
{
  if (Value == FScale)
    return;
  FScale = Value;
  if (F3DOptions)
    F3DOptions->Repaint();
}

// --- colours ---------------------------------------------------------------------------------

TGPColor TGDIPlusCanvas::GDIPColor(TColor AColor, uint8_t Alpha)
{
  // "No colour" paints nothing (its bit pattern would otherwise be a nearly
  // opaque white).
  if (AColor == clNone)
    return 0x00FFFFFFu;
  // The top byte of the colour counts as transparency and is taken off the alpha: alpha 200 with a
  // top byte of 64 leaves 136. The result stops at 0 instead of wrapping round to opaque.
  const int32_t A = std::max<int32_t>(0, int32_t(Alpha) - int32_t(AColor >> 24));
  // TColor keeps red in its lowest byte and ARGB keeps blue there, so the channels are placed one
  // by one. Pure red, 0x000000FF, at alpha 255 becomes 0xFFFF0000.
  return (TGPColor(A) << 24) | (TGPColor(GetRValue(AColor)) << 16) | (TGPColor(GetGValue(AColor)) << 8) |
         TGPColor(GetBValue(AColor));
}

// Turns a transparency in percent into an alpha and multiplies it with the one in force. Starting
// from 255, 20 percent gives 80 * 2.55 = 204, and 50 percent inside that gives 50 * 2.55 * 204 /
// 255 = 102.
uint8_t TGDIPlusCanvas::ApplyTransparency(TZuzTransparency Percent) const
{
  const double A = (100.0 - Percent) * 2.55 * Transparency / 255.0;
  return static_cast<uint8_t>(std::clamp<int64_t>(Round(A), 0, 255));
}

// Blending needs no intermediate picture here: the figures themselves are drawn with a lower alpha
// until EndBlending, so the rectangle is not used and the result is null. Nested calls multiply
// their transparencies. Each call needs its EndBlending, which takes the old value back.
std::unique_ptr<TZuzBlend> TGDIPlusCanvas::BeginBlending(const TRect&, TZuzTransparency T)
{
  PushTransp();
  Transparency = ApplyTransparency(T);
  return nullptr;
}

void TGDIPlusCanvas::EndBlending(std::unique_ptr<TZuzBlend>) { PopTransp(); }

// --- attribute changes ---------------------------------------------------------------------

void TGDIPlusCanvas::DoChangedBrush(TZuzBrush* ABrush)
{
  if (!ABrush)
    return;
  // The back mode decides what shows between the lines of a pattern. A solid brush has no gaps, so
  // it leaves the mode and the back colour as they were.
  if (ABrush->Color() == clNone || ABrush->Style() == bsClear) {
    SetBackMode(cbmTransparent);
  } else if (ABrush->Style() != bsSolid) {
    SetBackMode(cbmOpaque);
    SetBackColor(ABrush->Color());
  }
}

// Only drops the pen. The next HasPen builds it from the current settings, so several changes in a
// row cost one rebuild. The gradient fill has to go too, or CreateGPPen would attach the old
// gradient to the new pen.
void TGDIPlusCanvas::DoChangedPen()
{
  FGPPenFill.reset();
  FGPPen.reset();
}

// --- pens ------------------------------------------------------------------------------------

bool TGDIPlusCanvas::PenVisible() const { return FPen->Visible() && FPen->Style() != psClear; }

void TGDIPlusCanvas::CreateGPPen(TGPColor Color)
{
  FGPPen = std::make_unique<TGPPen>(Color, 1.0f);
  FGPPen->SetWidth(static_cast<float>(FPen->Width()));
  // Remembers the transparency at the time the pen was built. HasPen compares it and rebuilds the
  // pen when blending has changed the value in between.
  IPenAlpha = Transparency;
  // Small dots take precedence over the pen's own style.
  if (FPen->SmallDots()) {
    FGPPen->SetDashStyle(DashStyleDot);
  } else {
    switch (FPen->Style()) {
    case psDash:
      FGPPen->SetDashStyle(DashStyleDash);
      break;
    case psDot:
      FGPPen->SetDashStyle(DashStyleDot);
      break;
    case psDashDot:
      FGPPen->SetDashStyle(DashStyleDashDot);
      break;
    case psDashDotDot:
      FGPPen->SetDashStyle(DashStyleDashDotDot);
      break;
    // The other styles keep the unbroken line of a new pen.
    default:
      break;
    }
  }
  switch (FPen->EndStyle()) {
  case esRound:
    FGPPen->SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    break;
  case esSquare:
    // The dash caps of GDI+ have no square form, so the dashes get triangular ends while the line
    // ends are square.
    FGPPen->SetLineCap(LineCapSquare, LineCapSquare, DashCapTriangle);
    break;
  case esFlat:
    FGPPen->SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
    break;
  }
  switch (FPen->JoinStyle()) {
  case jsRound:
    FGPPen->SetLineJoin(LineJoinRound);
    break;
  case jsBevel:
    FGPPen->SetLineJoin(LineJoinBevel);
    break;
  case jsMitter:
    FGPPen->SetLineJoin(LineJoinMiter);
    break;
  }
  // Applies when the pen is rebuilt only for a new transparency: the last gradient stays on it
  // until SetPenFillBox puts in one for the next figure.
  if (FGPPenFill)
    FGPPen->SetBrush(FGPPenFill.get());
}

bool TGDIPlusCanvas::HasPen()
{
  // A true result promises that FGPPen exists, which is why callers use it without a test. After a
  // false result nothing may be stroked.
  if (!PenVisible())
    return false;
  if (!FGPPen || IPenAlpha != Transparency)
    CreateGPPen(GDIPColor(FPen->Color()));
  // A pen of width 0 is the one-pixel line: never smoothed.
  DoSetAnti(FPen->Width() != 0 && FAnti);
  return true;
}

// The pen must already exist, so this is called only after HasPen has returned true. Box is the
// area the gradient spans.
void TGDIPlusCanvas::SetPenFillBox(const TRectF& Box)
{
  FGPPenFill = GBrush(FPen->Fill(), Box);
  FGPPen->SetBrush(FGPPenFill.get());
}

bool TGDIPlusCanvas::HasPen(const TRect& R)
{
  if (!HasPen())
    return false;
  // Half of a stroke lies outside the outline, so the gradient box grows by half the pen width on
  // each side. A width of 0 or an odd one gets another row on top: with width 3 and edges at 10
  // and 50, the box runs from 8.5 to 51.5 across and starts at 7.5 in height.
  if (FPen->IsGradientVisible()) {
    const float W = float(FPen->Width());
    TRectF B{R.Left - W / 2, R.Top - W / 2, R.Right + W / 2, R.Bottom + W / 2};
    if (FPen->Width() == 0 || FPen->Width() % 2 == 1)
      B.Top -= 1;
    SetPenFillBox(B);
  }
  return true;
}

// Unlike the other overloads, R holds a width and a height in Right and Bottom. With {10, 20, 100,
// 50} and a pen of width 4 the gradient spans 8, 18 to 112, 72.
bool TGDIPlusCanvas::HasPenF(const TRectF& R)
{
  if (!HasPen())
    return false;
  if (FPen->IsGradientVisible()) {
    const float W = float(FPen->Width());
    SetPenFillBox(TRectF{R.Left - W / 2, R.Top - W / 2, R.Left + R.Right + W / 2, R.Top + R.Bottom + W / 2});
  }
  return true;
}

bool TGDIPlusCanvas::HasPen(std::span<const TPoint> Points, bool IsCurve)
{
  if (!HasPen())
    return false;
  if (FPen->IsGradientVisible()) {
    const TRectF& T = FPen->Fill()->Gradient()->CustomTargetRectangle();
    TRectF B{float(PixelRound(T.Left)), float(PixelRound(T.Top)), float(PixelRound(T.Right)),
             float(PixelRound(T.Bottom))};
    // A custom target rectangle that has shrunk to a point counts as not set, and the bounds of
    // the points are used instead.
    if (B.Left == B.Right && B.Top == B.Bottom) {
      const TRect P = PolygonBounds(Points);
      B = TRectF{float(P.Left), float(P.Top), float(P.Right), float(P.Bottom)};
    }
    // A curve can swing outside the box of its points, so it gets the full pen width as margin
    // where straight lines get half.
    const float W = float(FPen->Width()) * (IsCurve ? 1.0f : 0.5f);
    SetPenFillBox(TRectF{B.Left - W, B.Top - W, B.Right + W, B.Bottom + W});
  }
  return true;
}

bool TGDIPlusCanvas::HasPen(std::span<const TPointFloat> Points)
{
  if (!HasPen())
    return false;
  if (FPen->IsGradientVisible()) {
    // As in the integer overload, a custom rectangle goes before the bounds of the points, but
    // here it is not rounded to whole pixels.
    TRectF B = FPen->Fill()->Gradient()->CustomTargetRectangle();
    if (B.Left == B.Right && B.Top == B.Bottom)
      B = PolygonBounds(Points);
    const float W = float(FPen->Width()) / 2;
    SetPenFillBox(TRectF{B.Left - W, B.Top - W, B.Right + W, B.Bottom + W});
  }
  return true;
}

// --- fills -------------------------------------------------------------------------------------

bool TGDIPlusCanvas::FillBrushFor(const TRectF& Box)
{
  // After a false result FGPBrush may be empty or left from an earlier figure, so callers fill
  // only when this returns true.
  if (FBrush->Style() == bsClear)
    return false;
  // Made anew for each figure, because a gradient depends on the box it fills.
  FGPBrush = GBrush(FBrush.get(), Box);
  return true;
}

bool TGDIPlusCanvas::FillBrushForPolygon(std::span<const TPointFloat> Points)
{
  if (FBrush->Style() == bsClear)
    return false;
  // Only a gradient depends on the shape. Other brushes are made without looking at the points.
  if (IsGradientVisible())
    FGPBrush = GBrush(FBrush.get(), Points);
  else
    FGPBrush = GBrush(FBrush.get());
  return true;
}

// --- XOR drawing -----------------------------------------------------------------------------------

bool TGDIPlusCanvas::XORMode() const { return FPen->Mode() == pmXor || FPen->Mode() == pmNotXor; }

// Call before drawing on IXORCanvas, and EndXOR after it. The XOR canvas has a pen and brush of
// its own, so they are brought in line with this canvas each time. Figures without an area leave
// the brush out.
void TGDIPlusCanvas::PrepareXOR(bool WithBrush)
{
  if (!IXORCanvas->ReferenceCanvas())
    IXORCanvas->SetCanvas(FCanvas);
  IXORCanvas->AssignVisiblePenColor(FPen.get(), FPen->Color());
  if (WithBrush)
    IXORCanvas->AssignBrush(FBrush.get());
}

void TGDIPlusCanvas::EndXOR()
{
  // The device is shared with the GDI drawing of this canvas: its pen must
  // not stay in XOR mode after the XOR figure.
  if (TCanvas* DC = IXORCanvas->ReferenceCanvas())
    DC->Pen()->SetMode(pmCopy);
}

// --- lines ---------------------------------------------------------------------------------------------

void TGDIPlusCanvas::LineBetween(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, bool AllowXOR)
{
  // The two ends can come in any order. OrientRectangle sorts them so that a gradient pen gets a
  // box with positive sides.
  if (HasPen(OrientRectangle(X0, Y0, X1, Y1))) {
    if (AllowXOR && XORMode()) {
      PrepareXOR(false);
      IXORCanvas->Line(X0, Y0, X1, Y1);
      EndXOR();
    } else if (TGPGraphics* G = GetGraphics()) {
      G->DrawLine(*FGPPen, QPointF(X0, Y0), QPointF(X1, Y1));
    }
  }
  // The position moves on even when nothing is drawn, so a line after an invisible one still
  // starts in the right place.
  FX = X1;
  FY = Y1;
}

void TGDIPlusCanvas::Line(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) { LineBetween(X0, Y0, X1, Y1, true); }
void TGDIPlusCanvas::LineTo(int32_t X, int32_t Y) { LineBetween(FX, FY, X, Y, true); }

void TGDIPlusCanvas::MoveTo(int32_t X, int32_t Y)
{
  FX = X;
  FY = Y;
}

void TGDIPlusCanvas::FastLineTo(int32_t X, int32_t Y)
{
  // The pen check is skipped while the pen of the last line lives; after a
  // pen change the first fast segment builds the pen once, so that a series
  // drawing only fast segments is not left invisible.
  if (FGraphics && (FGPPen || HasPen()))
    FGraphics->DrawLine(*FGPPen, QPointF(FX, FY), QPointF(X, Y));
  FX = X;
  FY = Y;
}

void TGDIPlusCanvas::DoHorizLine(int32_t X0, int32_t X1, int32_t Y) { LineBetween(X0, Y, X1, Y, true); }
void TGDIPlusCanvas::DoVertLine(int32_t X, int32_t Y0, int32_t Y1) { LineBetween(X, Y0, X, Y1, true); }

void TGDIPlusCanvas::HorizLine3D(int32_t Left, int32_t Right, int32_t Y, int32_t Z)
{
  const TPoint A = Calculate3DPosition(Left, Y, Z), B = Calculate3DPosition(Right, Y, Z);
  LineBetween(A.X, A.Y, B.X, B.Y, true);
}

void TGDIPlusCanvas::VertLine3D(int32_t X, int32_t Top, int32_t Bottom, int32_t Z)
{
  const TPoint A = Calculate3DPosition(X, Top, Z), B = Calculate3DPosition(X, Bottom, Z);
  LineBetween(A.X, A.Y, B.X, B.Y, true);
}

void TGDIPlusCanvas::ZLine3D(int32_t X, int32_t Y, int32_t Z0, int32_t Z1)
{
  const TPoint A = Calculate3DPosition(X, Y, Z0), B = Calculate3DPosition(X, Y, Z1);
  LineBetween(A.X, A.Y, B.X, B.Y, true);
}

void TGDIPlusCanvas::LineWithZ(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, int32_t Z)
{
  const TPoint A = Calculate3DPosition(X0, Y0, Z), B = Calculate3DPosition(X1, Y1, Z);
  // Passes false for AllowXOR, so this line is drawn with the normal pen also when the pen is in
  // an XOR mode.
  LineBetween(A.X, A.Y, B.X, B.Y, false);
}

// FX and FY hold projected screen coordinates, so a later LineTo can go on from them directly.
// Only the depth is kept as it was given.
void TGDIPlusCanvas::MoveTo3D(int32_t X, int32_t Y, int32_t Z)
{
  FZ = Z;
  const TPoint P = Calculate3DPosition(X, Y, Z);
  FX = P.X;
  FY = P.Y;
}

void TGDIPlusCanvas::LineTo3D(int32_t X, int32_t Y, int32_t Z)
{
  const TPoint P = Calculate3DPosition(X, Y, Z);
  LineTo(P.X, P.Y);
}

void TGDIPlusCanvas::SetPixel(int32_t X, int32_t Y, TColor Value)
{
  // A pen of its own: the canvas pen keeps its colour for the next line.
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // Drawn as a line one pixel long, with the width of the current pen if there is one and 1
  // otherwise.
  TGPPen P(GDIPColor(Value), FGPPen ? FGPPen->Width() : 1.0f);
  G->DrawLine(P, QPointF(X, Y), QPointF(X + 1, Y));
}

void TGDIPlusCanvas::SetPixel3D(int32_t X, int32_t Y, int32_t Z, TColor Value)
{
  const TPoint P = Calculate3DPosition(X, Y, Z);
  SetPixel(P.X, P.Y, Value);
}

void TGDIPlusCanvas::Polyline(std::span<const TPoint> Points)
{
  if (Points.size() < 2 || !HasPen(Points, false))
    return;
  if (XORMode()) {
    PrepareXOR(false);
    IXORCanvas->Polyline(Points);
    EndXOR();
  } else if (TGPGraphics* G = GetGraphics()) {
    G->DrawLines(*FGPPen, ToQ(Points));
  }
}

// Unlike Polyline, this moves the drawing position to the last point, also for a single point or
// an invisible pen.
void TGDIPlusCanvas::SegmentPolyline(std::span<const TPoint> Points)
{
  if (Points.empty())
    return;
  // A single point has no segment to draw but still sets the position below.
  if (Points.size() > 1 && HasPen(Points, false)) {
    if (XORMode()) {
      PrepareXOR(false);
      IXORCanvas->SegmentPolyline(Points);
      EndXOR();
    } else if (TGPGraphics* G = GetGraphics()) {
      G->DrawSegments(*FGPPen, ToQ(Points));
    }
  }
  FX = Points.back().X;
  FY = Points.back().Y;
}

void TGDIPlusCanvas::AxisLines(std::span<const TPoint> Ends)
{
  if (Ends.size() < 2)
    return;
  // A gradient pen fills each line's own box, and the XOR figures go to the
  // device canvas: line by line.
  if (!PenVisible() || FPen->IsGradientVisible() || XORMode()) {
    TZuzCanvas::AxisLines(Ends);
    return;
  }
  // The points are taken in pairs, one line for each, in a single call. An odd point at the end is
  // left out: 5 / 2 * 2 gives 4 points, so two lines. The plain HasPen is enough because gradient
  // pens went to the base class above.
  if (HasPen())
    if (TGPGraphics* G = GetGraphics())
      G->DrawLinePairs(*FGPPen, ToQ(Ends.first(Ends.size() / 2 * 2)));
  // The position becomes the end of the last full pair, with 5 points the one at index 3.
  FX = Ends[Ends.size() / 2 * 2 - 1].X;
  FY = Ends[Ends.size() / 2 * 2 - 1].Y;
}

void TGDIPlusCanvas::PolylineFloat(std::span<const TPointFloat> Points)
{
  if (Points.size() < 2 || !HasPen(Points))
    return;
  if (XORMode()) {
    PrepareXOR(false);
    IXORCanvas->PolylineFloat(Points);
    EndXOR();
  } else if (TGPGraphics* G = GetGraphics()) {
    G->DrawLines(*FGPPen, ToQ(Points));
  }
}

// --- arcs -----------------------------------------------------------------------------------------------

void TGDIPlusCanvas::Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, float StartAngle, float EndAngle)
{
  // StartAngle and EndAngle run counter-clockwise while GDI+ counts clockwise, so both the start
  // and the sweep change sign: 30 to 120 is drawn from -30 with a sweep of -90. The corners may
  // come in any order.
  if (!HasPen(TRect{Left, Top, Right, Bottom}))
    return;
  if (TGPGraphics* G = GetGraphics())
    G->DrawArc(*FGPPen,
               QRectF(std::min(Left, Right), std::min(Top, Bottom), std::abs(Right - Left), std::abs(Bottom - Top)),
               -StartAngle, -(EndAngle - StartAngle));
}

void TGDIPlusCanvas::Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t StartX, int32_t StartY,
                         int32_t EndX, int32_t EndY)
{
  if (FPen->Style() == psClear)
    return;
  float S = 0, E = 0;
  // For angles of 300 and 45 the end becomes 405, a sweep of 105 across zero. Two equal angles
  // give the full ellipse.
  CalcArcAngles(Left, Top, Right, Bottom, StartX, StartY, EndX, EndY, S, E);
  // Counter-clockwise from the first radial to the second, as the device
  // draws arcs, also when the second angle is the smaller one.
  if (E <= S)
    E += 360;
  Arc(Left, Top, Right, Bottom, S, E);
}

void TGDIPlusCanvas::ArcTo(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                           int32_t Y4, bool)
{
  if (!HasPen(TRect{X1, Y1, X2, Y2}))
    return;
  float S = 0, E = 0;
  CalcArcAngles(X1, Y1, X2, Y2, X3, Y3, X4, Y4, S, E);
  // The same wrap as in Arc: an end angle at or below the start is taken one turn further.
  if (E <= S)
    E += 360;
  if (TGPGraphics* G = GetGraphics())
    G->DrawArc(*FGPPen, QRectF(X1, Y1, X2 - X1, Y2 - Y1), -S, -(E - S));
}

// --- shapes ------------------------------------------------------------------------------------------------

void TGDIPlusCanvas::Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  const TRect R = OrientRectangle(X0, Y0, X1, Y1);
  // XOR figures are drawn entirely by the XOR canvas, outline and fill together, and leave the
  // graphics object untouched.
  if (XORMode()) {
    PrepareXOR(true);
    IXORCanvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    EndXOR();
    return;
  }
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // A thick outline reaches half its width inwards, so the fill starts where it ends: with width
  // 4, edges at 0 and 100 are filled from 2 to 98. A translucent outline then does not mix with
  // the fill below it.
  if (PenVisible() && FPen->Width() > 1) {
    const float H = FPen->Width() / 2.0f;
    const TRectF Box{R.Left + H, R.Top + H, R.Right - H, R.Bottom - H};
    if (FillBrushFor(Box))
      G->FillRectangle(*FGPBrush, QRectF(Box.Left, Box.Top, Box.Width(), Box.Height()));
  } else if (FillBrushFor(TRectF{float(R.Left), float(R.Top), float(R.Right), float(R.Bottom)})) {
    G->FillRectangle(*FGPBrush, XYWH(R));
  }
  if (HasPen(R))
    G->DrawRectangle(*FGPPen, XYWH(R));
}

void TGDIPlusCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  const TRect R{X1, Y1, X2, Y2};
  if (XORMode()) {
    // Drawn by the XOR canvas alone, so that drawing it again restores the
    // picture.
    PrepareXOR(true);
    IXORCanvas->Ellipse(X1, Y1, X2, Y2);
    EndXOR();
    return;
  }
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // The pen is prepared once before the fill, and the result decides both how far the fill is
  // drawn in and whether the outline follows.
  const bool Outline = HasPen(R);
  if (Outline && FPen->Width() > 1) {
    const float H = FPen->Width() / 2.0f;
    const TRectF Box{X1 + H, Y1 + H, X2 - H, Y2 - H};
    if (FillBrushFor(Box))
      G->FillEllipse(*FGPBrush, QRectF(Box.Left, Box.Top, Box.Width(), Box.Height()));
  } else if (FillBrushFor(TRectF{float(X1), float(Y1), float(X2), float(Y2)})) {
    G->FillEllipse(*FGPBrush, XYWH(R));
  }
  if (Outline)
    G->DrawEllipse(*FGPPen, XYWH(R));
}

void TGDIPlusCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  TRect R{X1, Y1, X2, Y2};
  // Without smoothing, the right and bottom edges move in by one pixel for the fill and the
  // outline alike.
  if (!FAnti) {
    --R.Right;
    --R.Bottom;
  }
  QPainterPath P;
  RoundRectPath(P, R, X3, Y3);
  if (FillBrushFor(TRectF{float(R.Left), float(R.Top), float(R.Right), float(R.Bottom)}))
    G->FillPath(*FGPBrush, P);
  if (HasPen(R))
    G->DrawPath(*FGPPen, P);
}

void TGDIPlusCanvas::RoundRectWithZ(const TRect& R, int32_t X, int32_t Y, int32_t Z)
{
  // A perspective view turns the rectangle into a general four-sided shape,
  // which has no rounded form.
  if (FIs3D && !FIsOrthogonal) {
    RectangleWithZ(R, Z);
    return;
  }
  // A flat or orthogonal view keeps the rectangle a rectangle, so the projected corners are enough
  // to round it.
  const TRect Q = CalcRect3D(R, Z);
  RoundRect(Q.Left, Q.Top, Q.Right, Q.Bottom, X, Y);
}

void TGDIPlusCanvas::Polygon(std::span<const TPoint> Points)
{
  if (Points.size() < 2)
    return;
  if (XORMode()) {
    // Drawn by the XOR canvas alone, so that drawing it again restores the
    // picture.
    PrepareXOR(true);
    IXORCanvas->Polygon(Points);
    EndXOR();
    return;
  }
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // The brush takes float points. The fill comes first so that the outline lies on top, and each
  // ToQ result is used up before the next call overwrites it.
  const TPointFloatArray F = ToFloat(Points);
  if (FillBrushForPolygon(F))
    G->FillPolygon(*FGPBrush, ToQ(std::span<const TPointFloat>(F)));
  if (HasPen(Points, false))
    G->DrawPolygon(*FGPPen, ToQ(Points));
}

void TGDIPlusCanvas::PolygonFloat(std::span<const TPointFloat> Points)
{
  if (Points.size() < 2)
    return;
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  if (FillBrushForPolygon(Points))
    G->FillPolygon(*FGPBrush, ToQ(Points));
  if (HasPen(Points))
    G->DrawPolygon(*FGPPen, ToQ(Points));
}

void TGDIPlusCanvas::Curve(std::span<const TPoint> Points, float Tension, bool Closed, float)
{
  if (Points.size() < 2)
    return;
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // The area is the closed curve's also when the outline stays open (an
  // unclosed polar series still shades what it encloses).
  const TPointFloatArray F = ToFloat(Points);
  if (FillBrushForPolygon(F))
    G->FillClosedCurve(*FGPBrush, ToQ(std::span<const TPointFloat>(F)), Tension);
  if (HasPen(Points, true)) {
    if (Closed)
      G->DrawClosedCurve(*FGPPen, ToQ(Points), Tension);
    else
      G->DrawCurve(*FGPPen, ToQ(Points), Tension);
  }
}

void TGDIPlusCanvas::Path(const QPainterPath& P)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  if (FBrush->Style() != bsClear) {
    // A gradient brush needs the points of the shape, so all subpaths are flattened into one list.
    // The list serves the brush alone, and the path itself is what gets filled.
    if (IsGradientVisible()) {
      TPointFloatArray Pts;
      for (const QPolygonF& Poly : P.toSubpathPolygons())
        for (const QPointF& Q : Poly)
          Pts.push_back(TPointFloat{float(Q.x()), float(Q.y())});
      FGPBrush = GBrush(FBrush.get(), Pts);
    } else {
      FGPBrush = GBrush(FBrush.get());
    }
    G->FillPath(*FGPBrush, P);
  }
  const QRectF B = P.boundingRect();
  // Passes the width and height of the bounds in Right and Bottom, the form HasPenF expects.
  if (HasPenF(TRectF{float(B.x()), float(B.y()), float(B.width()), float(B.height())}))
    G->DrawPath(*FGPPen, P);
}

// Turns counter-clockwise angles A and B into a clockwise start and a sweep. 30 to 90 gives sweep
// 60 from 270. 300 to 45 crosses zero and gives 60 + 45 = 105 from -45. An end of 0 counts as 360,
// so 270 to 0 sweeps 90 from 0, and 0 to 0 is the full circle. Other equal angles give a sweep of
// 0.
void TGDIPlusCanvas::FixAngles(double A, double B, double& Start, double& Sweep)
{
  const double E = B == 0 ? 360 : B;
  Sweep = E >= A ? E - A : (360 - A) + B;
  Start = 360 - A - Sweep;
}

void TGDIPlusCanvas::Pie(const TRect& R, double StartAngle, double EndAngle)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  double Start = 0, Sweep = 0;
  FixAngles(StartAngle, EndAngle, Start, Sweep);
  // The brush gets the corners of the whole ellipse box, so a gradient is laid out over the full
  // pie and not over the slice.
  const TPointFloat Corners[4] = {{float(R.Left), float(R.Top)},
                                  {float(R.Right), float(R.Top)},
                                  {float(R.Right), float(R.Bottom)},
                                  {float(R.Left), float(R.Bottom)}};
  if (FillBrushForPolygon(Corners))
    G->FillPie(*FGPBrush, XYWH(R), Start, Sweep);
  if (HasPen(R)) {
    // A full circle is outlined as an ellipse, because a pie outline would add a radius line from
    // the centre to the edge.
    if (Sweep != 360)
      G->DrawPie(*FGPPen, XYWH(R), Start, Sweep);
    else
      G->DrawEllipse(*FGPPen, XYWH(R));
  }
}

void TGDIPlusCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4)
{
  float S = 0, E = 0;
  // The angles may come in any order here, since FixAngles handles an end below the start.
  CalcArcAngles(X1, Y1, X2, Y2, X3, Y3, X4, Y4, S, E);
  Pie(TRect{X1, Y1, X2, Y2}, S, E);
}

void TGDIPlusCanvas::DonutPath(QPainterPath& Path, int32_t XCenter, int32_t YCenter, int32_t XRadius, int32_t YRadius,
                               double StartAngle, double EndAngle, double HolePercent)
{
  // Mirrors the angles to clockwise ones: 30 and 90 become 330 and 270, so the outer arc sweeps
  // -60.
  const double S1 = 360 - StartAngle, S2 = 360 - EndAngle;
  const QRectF Outer(XCenter - XRadius, YCenter - YRadius, 2.0 * XRadius, 2.0 * YRadius);
  // The outer arc runs one way and the inner arc back, 270 to 330 in the example, so the outline
  // goes once round the ring piece. HolePercent is a share of each radius: 40 percent of 100 makes
  // a hole of radius 40. Without a hole the shape is a pie slice.
  if (HolePercent > 0) {
    const double HX = float(XRadius * HolePercent * 0.01), HY = float(YRadius * HolePercent * 0.01);
    GPAddArc(Path, Outer, S1, S2 - S1, false);
    GPAddArc(Path, QRectF(XCenter - HX, YCenter - HY, 2 * HX, 2 * HY), S2, S1 - S2, true);
    Path.closeSubpath();
  } else {
    GPAddPie(Path, Outer, S2, S1 - S2);
  }
}

void TGDIPlusCanvas::Donut(int32_t XCenter, int32_t YCenter, int32_t XRadius, int32_t YRadius, double StartAngle,
                           double EndAngle, double HolePercent)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  QPainterPath P;
  DonutPath(P, XCenter, YCenter, XRadius, YRadius, StartAngle, EndAngle, HolePercent);
  // The brush and a gradient pen are laid out over the box of the whole ring, whatever part of it
  // is drawn.
  const TRect Box = RectFromCenter(XCenter, YCenter, XRadius, YRadius);
  if (FillBrushFor(TRectF{float(Box.Left), float(Box.Top), float(Box.Right), float(Box.Bottom)}))
    G->FillPath(*FGPBrush, P);
  if (HasPen(Box))
    G->DrawPath(*FGPPen, P);
}

void TGDIPlusCanvas::RoundRectPath(QPainterPath& Path, const TRect& R, int32_t X, int32_t Y)
{
  // The corner size is rounded down to an even number and kept between 1 and the side of the
  // rectangle: 11 becomes 10, 0 becomes 1, and 50 on a side of 20 becomes 20. The inner max keeps
  // the upper limit from falling below 1, which std::clamp does not allow.
  const int32_t W = std::clamp(2 * (X / 2), 1, std::max(1, std::abs(R.Right - R.Left)));
  const int32_t H = std::clamp(2 * (Y / 2), 1, std::max(1, std::abs(R.Bottom - R.Top)));
  // Four quarter arcs, clockwise from the top right corner. The straight sides come from joining
  // each arc to the next, so the order matters.
  GPAddArc(Path, QRectF(R.Right - W, R.Top, W, H), 270, 90, false);
  GPAddArc(Path, QRectF(R.Right - W, R.Bottom - H, W, H), 0, 90, true);
  GPAddArc(Path, QRectF(R.Left, R.Bottom - H, W, H), 90, 90, true);
  GPAddArc(Path, QRectF(R.Left, R.Top, W, H), 180, 90, true);
  Path.closeSubpath();
}

void TGDIPlusCanvas::FillRect(const TRect& Rect)
{
  TGPGraphics* G = GetGraphics();
  if (G && FillBrushFor(TRectF{float(Rect.Left), float(Rect.Top), float(Rect.Right), float(Rect.Bottom)}))
    G->FillRectangle(*FGPBrush, XYWH(Rect));
}

// The caller owns the path. Without points it starts empty, ready to be filled later.
std::unique_ptr<TZuzBasePath> TGDIPlusCanvas::CreatePath(const TPointFloatArray& Points, const TPathPointTypes& Types)
{
  auto P = std::make_unique<TZuzGDIPlusPath>(this);
  if (!Points.empty())
    P->SetPoints(Points, Types);
  return P;
}

// --- clipping --------------------------------------------------------------------------------------------------

namespace {
// The clip stack stores edges while Qt works with a position and a size, so bounds are converted
// on the way in and back on the way out.
TRectF FromQ(const QRectF& R) { return TRectF{float(R.left()), float(R.top()), float(R.right()), float(R.bottom())}; }
QRectF ToQRect(const TRectF& R) { return QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
} // namespace

// Pushes the bounds of the clip in force before narrowing it. Each clip method pushes exactly one
// entry when there is a graphics object, so each needs one UnClipRectangle, in reverse order.
void TGDIPlusCanvas::ClipRectangle(const TRect& Rect)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  IOldClipRect.push_back(FromQ(G->VisibleClipBounds()));
  // One row more above and below.
  G->IntersectClip(QRectF(Rect.Left, Rect.Top - 1, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top + 2));
}

void TGDIPlusCanvas::ClipRectangle(const TRect& Rect, int32_t RoundX, int32_t RoundY)
{
  // Only when neither radius is positive is this a plain rectangle. A single zero radius goes on
  // to RoundRectPath, which raises it to its minimum.
  if (RoundX <= 0 && RoundY <= 0) {
    ClipRectangle(Rect);
    return;
  }
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  IOldClipRect.push_back(FromQ(G->VisibleClipBounds()));
  QPainterPath P;
  RoundRectPath(P, Rect, RoundX, RoundY);
  G->IntersectClip(P);
}

void TGDIPlusCanvas::ClipEllipse(const TRect& Rect, bool Inverted)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  IOldClipRect.push_back(FromQ(G->VisibleClipBounds()));
  QPainterPath P;
  P.addEllipse(XYWH(Rect));
  // Inverted keeps drawing out of the ellipse instead of inside it.
  if (Inverted)
    G->ExcludeClip(P);
  else
    G->IntersectClip(P);
}

void TGDIPlusCanvas::ClipPolygon(std::span<const TPoint> Points, int32_t NumPoints, bool DiffRegion)
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  IOldClipRect.push_back(FromQ(G->VisibleClipBounds()));
  // NumPoints is limited to the points actually passed, and a negative number counts as 0.
  const size_t N = std::min(Points.size(), static_cast<size_t>(std::max(0, NumPoints)));
  QPainterPath P;
  // Where the polygon crosses itself, areas covered twice fall outside the path.
  P.setFillRule(Qt::OddEvenFill);
  if (N > 0) {
    P.moveTo(Points[0].X, Points[0].Y);
    for (size_t i = 1; i < N; ++i)
      P.lineTo(Points[i].X, Points[i].Y);
    P.closeSubpath();
  }
  if (DiffRegion)
    G->ExcludeClip(P);
  else
    G->IntersectClip(P);
}

void TGDIPlusCanvas::UnClipRectangle()
{
  TGPGraphics* G = GetGraphics();
  if (!G)
    return;
  // A call without a matching clip removes clipping altogether.
  if (IOldClipRect.empty()) {
    G->ResetClip();
    return;
  }
  // The saved bounds replace the clip. Intersecting could only narrow it further and would never
  // bring the larger area back.
  G->SetClip(ToQRect(IOldClipRect.back()));
  IOldClipRect.pop_back();
}

// --- world transforms ---------------------------------------------------------------------------------------------

TVisualBlock* TGDIPlusCanvas::BeginEntity(const String&, TVisualBlock* Visual, TZuzTransform* Transform)
{
  auto E = std::make_unique<TEntityTransform>();
  TGPGraphics* G = GetGraphics();
  if (Transform && Transform->Enabled && G) {
    // Saved before ApplyTransform changes it, so EndEntity can set it back exactly instead of
    // computing an inverse.
    E->Saved = G->Transform();
    E->Clipped = Transform->Clip;
    ITransform.push_back(std::move(E));
    ApplyTransform(Transform);
  } else {
    // An entity without a transform pushes an empty entry, so that each EndEntity takes off the
    // level of its own BeginEntity.
    ITransform.push_back(nullptr);
  }
  return Visual;
}

void TGDIPlusCanvas::EndEntity()
{
  // An EndEntity without a BeginEntity is ignored. That can happen after InitWindow has emptied
  // the stack.
  if (ITransform.empty())
    return;
  std::unique_ptr<TEntityTransform> E = std::move(ITransform.back());
  ITransform.pop_back();
  if (!E)
    return;
  // The transform goes back before the clip: ApplyTransform saved the clip bounds before it moved
  // anything, so they fit only the coordinates of the surroundings.
  if (TGPGraphics* G = GetGraphics())
    G->SetTransform(E->Saved);
  // Only the entity's own clip is taken back: an entity that did not clip
  // leaves the clip of its surroundings alone.
  if (E->Clipped)
    UnClipRectangle();
}

void TGDIPlusCanvas::ApplyTransform(TZuzTransform* T)
{
  TGPGraphics* G = GetGraphics();
  if (!G || !T)
    return;
  // Clips first, so Bounds is read in the coordinates of the surroundings and does not move with
  // the entity.
  if (T->Clip)
    ClipRectangle(T->Bounds);
  if (T->Translate.X != 0 || T->Translate.Y != 0)
    G->TranslateTransform(T->Translate.X, T->Translate.Y);
  const bool Scaled = T->Scale.X != 1 || T->Scale.Y != 1;
  const bool Rotated = T->Rotate != 0;
  // Scaling and rotation turn about Origin. Each call acts on points before the earlier ones do,
  // so a point is moved to the origin, scaled, rotated and moved back. With Origin.X 100 and a
  // scale of 2, x 110 goes to 10, 20 and then 120, while 100 stays in place. Translate comes last:
  // 5 makes it 125.
  if (Scaled || Rotated) {
    G->TranslateTransform(T->Origin.X, T->Origin.Y);
    if (Rotated)
      G->RotateTransform(T->Rotate);
    if (Scaled)
      G->ScaleTransform(T->Scale.X, T->Scale.Y);
    G->TranslateTransform(-T->Origin.X, -T->Origin.Y);
  }
}

// --- registration -------------------------------------------------------------------------------------------------

void RegisterGDIPlusCanvas()
{
  // Registers a factory, so a canvas can be created from its class name. The name must match the
  // one used in UnregisterGDIPlusCanvas.
  RegisterCanvasClass(QStringLiteral("TGDIPlusCanvas"),
                      []() -> std::unique_ptr<TCanvas3D> { return std::make_unique<TGDIPlusCanvas>(); });
}

void UnregisterGDIPlusCanvas() { UnregisterCanvasClass(QStringLiteral("TGDIPlusCanvas")); }
