/*
 * Keeps a chart's pen, brush and font in step with a device canvas, and builds compound drawing
 * operations out of the primitives that concrete canvases supply. A change to an attribute object
 * fires its handler, which ends in one of the virtual DoChanged methods; these write to FCanvas
 * and, in the base versions, skip the device when none is set. The assign methods hold those
 * handlers back while they copy several properties, then send the result once. Transparency is a
 * stack, so each BeginBlending needs its EndBlending. Shapes, arrows and text measurement reduce
 * to calls such as MoveTo, LineTo, Polygon and TextExtent, which leaves overrides in charge of the
 * actual painting.
 */
#include "chart/canvas/ZuzCanvas.h"
#include "platform/Canvas.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/CanvasHyperlinks.h"
#include "chart/canvas/CanvasToolTips.h"
#include "chart/canvas/ClipHistory.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzCorners.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPath.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"

#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"

#include <cmath>
#include <utility>

// While this is false, DoChangedPen sends no visible pen to the device; hiding a pen still gets
// through.
bool ZuzOnWindowsNT = true;
void (*ZuzHtmlTextOut)(TZuzCanvas*, int32_t, int32_t, const String&) = nullptr;
TPoint (*ZuzHtmlTextExtent)(TZuzCanvas*, const String&) = nullptr;
void (*ZuzDrawCheckBoxHook)(TCanvas*, int32_t, int32_t, bool, TColor, bool) = nullptr;

TZuzCanvas::TZuzCanvas()
{
  // Each handler captures the bare canvas pointer, so it is valid only while this canvas lives.
  FPen = std::make_unique<TZuzPen>([this](TObject* S) { ChangedPen(S); });
  FBrush = std::make_unique<TZuzBrush>([this](TObject* S) { ChangedBrush(S); });
  FFont = std::make_unique<TZuzFont>([this](TObject* S) { ChangedFont(S); });
  FSupportsConcave = true;
}

TZuzCanvas::~TZuzCanvas()
{
  // The attribute objects must not call back into a canvas half destroyed.
  FPen->OnChange = nullptr;
  FBrush->OnChange = nullptr;
  FFont->OnChange = nullptr;
}

String TZuzCanvas::ClassName() const { return QStringLiteral("TZuzCanvas"); }

ICanvasToolTips* TZuzCanvas::ToolTips() { return dynamic_cast<ICanvasToolTips*>(this); }
ICanvasHyperlinks* TZuzCanvas::Hyperlinks() { return dynamic_cast<ICanvasHyperlinks*>(this); }

TZuzGradient* TZuzCanvas::Gradient() const { return FBrush->Gradient(); }

// Goes through TextHeight, so a visible shadow or emboss on the font makes the result taller than
// the bare letter.
int32_t TZuzCanvas::FontHeight() { return TextHeight(QStringLiteral("W")); }

// --- attribute propagation ----------------------------------------------------

void TZuzCanvas::ChangedPen(TObject*) { DoChangedPen(); }

void TZuzCanvas::ChangedBrush(TObject*) { DoChangedBrush(FBrush.get()); }

void TZuzCanvas::ChangedFont(TObject*)
{
  // Counted before the test, so changes held back during AssignFontSize count too. One assignment
  // can raise the counter by more than one: compare it with a remembered value, do not count
  // assignments with it.
  ++IFontChanges;
  if (!IChangingFont)
    DoChangedFont();
}

// Stores the pointer only: the current pen, brush and font are not sent to the new device canvas
// here.
void TZuzCanvas::SetCanvas(TCanvas* Value) { FCanvas = Value; }

void TZuzCanvas::DoChangedPen()
{
  if (!FCanvas)
    return;
  // A visible pen is written only for canvases that report no full rotation. A hidden pen is
  // passed on for both kinds.
  if (FPen->Visible()) {
    if (ZuzOnWindowsNT && !GetSupportsFullRotation()) {
      ZuzSetZuzPen(FCanvas->Pen(), FPen.get(), FPen->Color());
      SetPenMode(FPen.get());
    }
  } else if (FCanvas->Pen()->Style() != psClear) {
    FCanvas->Pen()->SetStyle(psClear);
  }
}

void TZuzCanvas::DoChangedBrush(TZuzBrush* ABrush)
{
  if (!FCanvas || !ABrush)
    return;
  FCanvas->Brush()->Assign(static_cast<TBrush*>(ABrush));
  // There are three cases. A clear brush or one without a back colour makes the background
  // transparent. A patterned brush with a back colour makes it opaque, so the gaps take that
  // colour. A solid brush with a back colour has no gaps and leaves the background mode as it was.
  if (ABrush->BackColor() == clNone || ABrush->Style() == bsClear) {
    SetBackMode(cbmTransparent);
  } else if (ABrush->Style() != bsSolid) {
    SetBackMode(cbmOpaque);
    SetBackColor(ABrush->BackColor());
  }
}

void TZuzCanvas::DoChangedFont()
{
  // Runs before the test for a device canvas because it is virtual: an override can take the
  // spacing even when none is set. The base version makes its own test.
  SetInterCharSize(FFont->InterCharSize());
  if (!FCanvas)
    return;
  TFont* Ref = FCanvas->Font();
  const int32_t Ppi = Ref->PixelsPerInch();
  // Both fonts must share one resolution while Assign copies the size; the device font gets its
  // own value back afterwards.
  Ref->SetPixelsPerInch(FFont->PixelsPerInch());
  Ref->Assign(static_cast<TFont*>(FFont.get()));
  Ref->SetPixelsPerInch(Ppi);
}

void TZuzCanvas::FastLineTo(int32_t X, int32_t Y) { LineTo(X, Y); }

void TZuzCanvas::SegmentPolyline(std::span<const TPoint> Points)
{
  // Guards the read of Points[0]. A single point only moves the current position.
  if (Points.empty())
    return;
  MoveTo(Points[0].X, Points[0].Y);
  for (size_t I = 1; I < Points.size(); ++I)
    LineTo(Points[I].X, Points[I].Y);
}

void TZuzCanvas::SetAntiAlias(bool) {}

void TZuzCanvas::SetInterCharSize(int32_t Value)
{
  if (FCanvas && FCanvas->TextCharacterExtra() != Value)
    FCanvas->SetTextCharacterExtra(Value);
}

void TZuzCanvas::SetPenMode(TZuzPen* APen)
{
  // Thin pens and pens with round ends skip this and keep the mode the device has after
  // ZuzSetZuzPen, which DoChangedPen calls first.
  if (FCanvas && APen->Width() > 1 && APen->EndStyle() != esRound)
    FCanvas->SetRop2(APen->Mode());
}

// An empty array tells the caller that this canvas offers no tessellation.
TPointFloatArray TZuzCanvas::Tessellate(std::span<const double>, std::span<const double>) { return {}; }

void ZuzSetZuzPen(TPen* DevicePen, TZuzPen* ChartPen, TColor Color)
{
  // Small dots win over the pen's width: a pen 5 wide still gets the dotted handle of width 1. A
  // clear pen is kept out, since the dotted handle would make it visible.
  if (ChartPen->SmallDots() && ChartPen->Style() != psClear) {
    DevicePen->SetHandle(ZuzCreatePenSmallDots(Color, ChartPen->SmallSpace()));
    // The dotted handle is built without a mode, so the mode is set on the device pen separately.
    DevicePen->SetMode(ChartPen->Mode());
    return;
  }
  DevicePen->Assign(static_cast<TPen*>(ChartPen));
  // Thin pens need no caps or joins, so the copy is enough. Only the colour can differ, because
  // the caller may ask for another one than the chart pen's.
  if (ChartPen->Width() < 2) {
    if (DevicePen->Color() != Color)
      DevicePen->SetColor(Color);
    return;
  }
  DevicePen->SetColor(Color);
  TPenHandle H;
  H.Geometric = true;
  H.Style = ChartPen->Style();
  H.Width = ChartPen->Width();
  H.Color = Color;
  // The numeric value of the style goes straight into the handle, so reordering the end or join
  // styles would change the lines drawn.
  H.EndCap = static_cast<uint8_t>(ChartPen->EndStyle());
  H.Join = static_cast<uint8_t>(ChartPen->JoinStyle());
  DevicePen->SetHandle(H);
}

TPenHandle ZuzCreatePenSmallDots(TColor Color, int32_t Space)
{
  TPenHandle H;
  H.Color = Color;
  H.Width = 1;
  if (Space > 0) {
    H.Geometric = true;
    H.Style = psUserStyle;
    // A Space of 2 gives {0, 3}: a dash of no length, which shows as one dot, then a gap of 3. The
    // cast comes before the addition, so the largest Space does not overflow.
    H.UserStyle = {0, static_cast<uint32_t>(Space) + 1};
  } else {
    // GDI allows the alternate style on cosmetic pens only, so Geometric is not set here.
    H.Style = psAlternate;
  }
  return H;
}

// --- assigning attributes ---------------------------------------------------------

void TZuzCanvas::AssignBrush(TZuzBrush* ABrush, TColor AColor, TColor ABackColor)
{
  // The handler is taken out so that the three changes below reach the device as one
  // DoChangedBrush. It is set to null explicitly because a moved-from handler may still hold
  // something.
  TNotifyEvent Saved = std::move(FBrush->OnChange);
  FBrush->OnChange = nullptr;
  const bool Mono = GetMonochrome();
  FBrush->Assign(ABrush);
  // A clear brush skips the colour and stays as copied. In monochrome the fill is white whatever
  // AColor says; the back colour is not replaced.
  if (ABrush->Style() != bsClear)
    FBrush->SetColor(Mono ? clWhite : AColor);
  FBrush->SetBackColor(ABackColor);
  FBrush->OnChange = std::move(Saved);
  DoChangedBrush(FBrush.get());
}

void TZuzCanvas::AssignBrush(TZuzBrush* ABrush)
{
  // The brush as it is: its colour fills, its back colour fills hatch gaps.
  AssignBrush(ABrush, ABrush->Color(), ABrush->BackColor());
}

// A red brush with a blue back colour, assigned with green, fills green and shows red in the gaps;
// the blue is not used.
void TZuzCanvas::AssignBrush(TZuzBrush* ABrush, TColor ABackColor) { AssignBrush(ABrush, ABackColor, ABrush->Color()); }

void TZuzCanvas::AssignBrushColor(TZuzBrush* ABrush, TColor AColor, TColor ABackColor)
{
  AssignBrush(ABrush, AColor, ABackColor);
}

void TZuzCanvas::AssignVisiblePenColor(TZuzPen* APen, TColor AColor)
{
  // Muted as in AssignBrush, so the device sees one finished pen.
  TNotifyEvent Saved = std::move(FPen->OnChange);
  FPen->OnChange = nullptr;
  if (APen->Visible()) {
    const bool Mono = GetMonochrome();
    FPen->Assign(APen);
    FPen->SetColor(Mono ? clBlack : AColor);
  } else {
    // Only the style changes; the previous pen's other properties stay. ZuzSetZuzPen tests for
    // psClear so that leftover small dots do not draw.
    FPen->SetStyle(psClear);
  }
  FPen->OnChange = std::move(Saved);
  DoChangedPen();
}

void TZuzCanvas::AssignVisiblePen(TZuzPen* APen) { AssignVisiblePenColor(APen, APen->Color()); }

void TZuzCanvas::AssignFont(TZuzFont* AFont) { AssignFontSize(AFont, AFont->SizeFloat()); }

void TZuzCanvas::AssignFontSize(TZuzFont* AFont, float ASize)
{
  // Counted here as well, so the assignment registers even if the copy raises no change event.
  ++IFontChanges;
  float Size = ASize;
  // A size of 10 at a zoom of 150 becomes 15. The zoom goes into the canvas's font and not into
  // AFont, so assigning the same font again does not compound it, unless AFont is the canvas's own
  // font.
  if (IZoomText && FFontZoom != 100)
    Size = static_cast<float>(FFontZoom * ASize * 0.01);
  {
    IChangingFont = true;
    // The block ends before DoChangedFont so that one call carries all the changes, and the guard
    // clears the flag even when the copy throws. Left set, it would stop later font changes from
    // reaching the device.
    const auto Restore = ScopeExit([&] { IChangingFont = false; });
    FFont->Assign(AFont);
    FFont->SetSizeFloat(Size);
    if (GetMonochrome())
      FFont->SetColor(clBlack);
  }
  DoChangedFont();
}

void TZuzCanvas::ResetState()
{
  // The handlers stay active here, so these changes go to the device one by one.
  FPen->SetColor(clBlack);
  FPen->SetWidth(1);
  FPen->SetStyle(psSolid);
  FBrush->SetColor(clWhite);
  FBrush->SetStyle(bsSolid);
  if (FBrush->HasImage())
    FBrush->Image()->SetGraphic(nullptr);
  FFont->SetColor(clBlack);
  FFont->SetStyle(0);
  FFont->SetCharset(DEFAULT_CHARSET);
  FFont->SetName(ZuzFontDefaultName);
  FFont->SetSize(ZuzFontDefaultSize);
  if (ZuzSystemPrimaryLanguage() == 0x11) {
    // The platform's default font size in points, from the height (in
    // pixels, negative for a character height) a new platform font has.
    const TFont PlatformDefault;
    // A height of -12 at 96 pixels per inch gives 9 points; the minus sign turns the negative
    // character height into a positive size.
    FFont->SetSize(-PixelRound(double(PlatformDefault.Height()) * 72 / ScreenPixelsPerInch));
  }
  // GradientIfAny leaves a missing gradient missing, whereas Gradient() would create one just to
  // reset it.
  if (TZuzGradient* G = FBrush->GradientIfAny()) {
    G->InitDefaults();
    G->DoChanged();
  }
  // The background comes after the brush, because the brush changes above can set its mode and
  // colour through DoChangedBrush.
  SetBackColor(clWhite);
  SetBackMode(cbmTransparent);
  SetTextAlign(0);
}

// --- blending -------------------------------------------------------------------

void TZuzCanvas::PushTransp() { ITranspStack.push_back(Transparency); }

void TZuzCanvas::PopTransp()
{
  if (ITranspStack.empty())
    throw EAssertionFailed(QStringLiteral("Canvas Transparency Stack might be corrupt"));
  Transparency = ITranspStack.back();
  ITranspStack.pop_back();
}

std::unique_ptr<TZuzBlend> TZuzCanvas::BeginBlending(const TRect& R, TZuzTransparency T)
{
  PushTransp();
  // Opacities multiply, so nested levels only get fainter: 50 inside 50 leaves 25 percent opacity,
  // a transparency of 75. A T of 0 keeps the level and 100 hides everything. Both values must lie
  // in 0 to 100, and the old level must be pushed before this line.
  Transparency = static_cast<uint8_t>(100 - PixelRound((100 - Transparency) * (100 - T) * 0.01));
  return std::make_unique<TZuzBlend>(this, R);
}

void TZuzCanvas::EndBlending(std::unique_ptr<TZuzBlend> Blend)
{
  // DoBlend needs this blending's own level, so the pop comes after it. The pop happens without a
  // blend object too, to match the push in BeginBlending.
  if (Blend) {
    Blend->DoBlend(Transparency);
    Blend.reset();
  }
  PopTransp();
}

TZuzBlendScope::TZuzBlendScope(TZuzCanvas* Canvas, const TRect& R, TZuzTransparency T) { Begin(Canvas, R, T); }

TZuzBlendScope::~TZuzBlendScope() { End(); }

void TZuzBlendScope::Begin(TZuzCanvas* Canvas, const TRect& R, TZuzTransparency T)
{
  End();
  FBlend = Canvas->BeginBlending(R, T);
  // FCanvas, not FBlend, marks that an end is owed, since the canvas may hand back no blend
  // object.
  FCanvas = Canvas;
}

void TZuzBlendScope::End()
{
  // FCanvas is cleared before the call, so a second End, or the destructor after an explicit End,
  // does nothing.
  if (TZuzCanvas* C = std::exchange(FCanvas, nullptr))
    C->EndBlending(std::move(FBlend));
}

// --- shapes ----------------------------------------------------------------------

void TZuzCanvas::Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, float StartAngle, float EndAngle)
{
  const int32_t XR = (Right - Left) / 2, YR = (Bottom - Top) / 2;
  const int32_t XC = Left + XR, YC = Top + YR;
  // Angles are in degrees, counterclockwise from the right; the sine is subtracted because device
  // Y grows downwards. In the box 0, 0, 100, 100 the centre is (50, 50), and 90 degrees gives (50,
  // 0), the top.
  auto At = [&](double A) {
    const double R = A * DegToRad;
    return TPoint{XC + PixelRound(XR * std::cos(R)), YC - PixelRound(YR * std::sin(R))};
  };
  const TPoint S = At(StartAngle), E = At(EndAngle);
  // The smaller angle always goes first. Angles 350 and 10 are therefore passed as 10 and then
  // 350, not as a short arc across zero.
  if (StartAngle < EndAngle)
    Arc(Left, Top, Right, Bottom, S.X, S.Y, E.X, E.Y);
  else
    Arc(Left, Top, Right, Bottom, E.X, E.Y, S.X, S.Y);
}

void TZuzCanvas::ArcTo(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4,
                       bool ClockWise)
{
  if (!FCanvas)
    return;
  if (ClockWise)
    FCanvas->SetArcDirection(AD_CLOCKWISE);
  FCanvas->ArcTo(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  // The direction is device state that outlives the call. Counterclockwise is taken as the
  // standing direction, and without this later arcs would run the other way.
  if (ClockWise)
    FCanvas->SetArcDirection(AD_COUNTERCLOCKWISE);
}

// Rect comes back as the area inside the frame: 0, 0, 10, 10 with a Width of 2 becomes 2, 2, 8, 8.
// The canvas's pen is left solid, 1 wide and in the last colour drawn, so callers must assign
// their own pen again.
void TZuzCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int32_t Width)
{
  TNotifyEvent Saved = std::move(FPen->OnChange);
  FPen->OnChange = nullptr;
  FPen->SetWidth(1);
  FPen->SetStyle(psSolid);
  if (FPen->HasFill() && FPen->Fill()->GradientIfAny())
    FPen->Fill()->GradientIfAny()->SetVisible(false);
  FPen->OnChange = std::move(Saved);
  DoChangedPen();
  // Right and Bottom lie one past the last pixel; they are pulled in for the line coordinates and
  // moved back out after the loop.
  Rect.Bottom -= 1;
  Rect.Right -= 1;
  for (int32_t i = 0; i < Width; ++i) {
    // The handler is active again by now, so each colour reaches the device before its Polyline.
    FPen->SetColor(TopColor);
    const TPoint Top[3] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
    Polyline(Top);
    FPen->SetColor(BottomColor);
    // GDI lines leave out their last pixel, so the end lies one further left to paint the corner.
    const TPoint Bottom[3] = {{Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
    Polyline(Bottom);
    Rect.Left += 1;
    Rect.Top += 1;
    Rect.Right -= 1;
    Rect.Bottom -= 1;
  }
  Rect.Bottom += 1;
  Rect.Right += 1;
}

void TZuzCanvas::LineTo(const TPointFloat& P) { LineTo(PixelRound(P.x), PixelRound(P.y)); }
void TZuzCanvas::MoveTo(const TPointFloat& P) { MoveTo(PixelRound(P.x), PixelRound(P.y)); }

// --- text measurement ------------------------------------------------------------

TPoint TZuzCanvas::TextExtent(const String& Text)
{
  if (!FCanvas)
    return TPoint{};
  return FCanvas->TextExtent(Text);
}

TPointFloat TZuzCanvas::TextSize(const String& St)
{
  const TPoint E = TextExtent(St);
  TPointFloat R{static_cast<float>(E.X), static_cast<float>(E.Y)};
  // Only existing effects are looked at, and visible ones add up. Offsets count by size, as a
  // shadow to the left needs as much room as one to the right: a text of 40 by 12 with a shadow of
  // -3, 2 measures 43 by 14. The cast gives both list entries one type.
  for (TZuzShadow* S : {FFont->ShadowIfAny(), static_cast<TZuzShadow*>(FFont->EmbossIfAny())}) {
    if (S && S->Visible()) {
      R.x += std::abs(S->HorizSize());
      R.y += std::abs(S->VertSize());
    }
  }
  return R;
}

int32_t TZuzCanvas::TextWidth(const String& St) { return static_cast<int32_t>(TextSize(St).x); }
int32_t TZuzCanvas::TextHeight(const String& St) { return static_cast<int32_t>(TextSize(St).y); }

// --- clipping ---------------------------------------------------------------------

void TZuzCanvas::ClipRectangle(const TRect& Rect, int32_t RoundX, int32_t RoundY)
{
  // RGN_AND intersects with the clip already in force, so this can only narrow it.
  if (FCanvas)
    SetCanvasRegion(FCanvas, TRegion::FromRoundRect(Rect, RoundX, RoundY), RGN_AND);
}

void TZuzCanvas::ClipEllipse(const TRect& Rect, bool Inverted)
{
  if (FCanvas)
    SetCanvasRegion(FCanvas, TRegion::FromEllipse(Rect), Inverted ? RGN_XOR : RGN_AND);
}

void TZuzCanvas::ClipPolygon(std::span<const TPoint> Points, int32_t NumPoints, bool DiffRegion)
{
  // RGN_DIFF cuts the polygon out of the current clip; RGN_AND keeps only what lies inside it.
  if (FCanvas)
    SetCanvasRegion(FCanvas, InternalCreateRegion(FCanvas, Points, NumPoints), DiffRegion ? RGN_DIFF : RGN_AND);
}

// --- paths and derived shapes ---------------------------------------------------

std::unique_ptr<TZuzBasePath> TZuzCanvas::CreatePath(const TPointFloatArray&, const TPathPointTypes&)
{
  // Points and types are ignored here, so the path does not start out with them.
  return std::make_unique<TZuzPath>(this);
}

std::unique_ptr<TZuzBasePath> TZuzCanvas::CreatePath() { return CreatePath({}, {}); }

void TZuzCanvas::Curve(std::span<const TPoint> Points, float, bool Closed, float)
{
  // Drawn as straight segments through the points; tension and Z have no effect in this version.
  if (Closed)
    Polygon(Points);
  else
    Polyline(Points);
}

void TZuzCanvas::DoHorizLine(int32_t X0, int32_t X1, int32_t Y)
{
  MoveTo(X0, Y);
  LineTo(X1, Y);
}

void TZuzCanvas::DoVertLine(int32_t X, int32_t Y0, int32_t Y1)
{
  MoveTo(X, Y0);
  LineTo(X, Y1);
}

void TZuzCanvas::AxisLines(std::span<const TPoint> Ends)
{
  // A last point without a partner is ignored. Pairs with equal X become columns; others become
  // rows at the first point's Y, so the second point's Y is not used for them.
  for (size_t I = 0; I + 1 < Ends.size(); I += 2) {
    const TPoint& A = Ends[I];
    const TPoint& B = Ends[I + 1];
    if (A.X == B.X)
      DoVertLine(A.X, A.Y, B.Y);
    else
      DoHorizLine(A.X, B.X, A.Y);
  }
}

void TZuzCanvas::DrawCheckBox(int32_t x, int32_t y, bool Checked, TColor ABackColor, bool CheckBox)
{
  // Without an installed painter or a device canvas nothing is drawn.
  if (ZuzDrawCheckBoxHook && FCanvas)
    ZuzDrawCheckBoxHook(FCanvas, x, y, Checked, ABackColor, CheckBox);
}

void TZuzCanvas::Line(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  MoveTo(X0, Y0);
  LineTo(X1, Y1);
}

void TZuzCanvas::PolygonConcave(std::span<const TPoint> Points) { Polygon(Points); }

void TZuzCanvas::Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
void TZuzCanvas::DoRectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
void TZuzCanvas::Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
void TZuzCanvas::LineTo(const TPoint& P) { LineTo(P.X, P.Y); }
void TZuzCanvas::MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }
void TZuzCanvas::Line(const TPoint& FromPoint, const TPoint& ToPoint)
{
  Line(FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y);
}
void TZuzCanvas::Arc(const TRect& R, float StartAngle, float EndAngle)
{
  Arc(R.Left, R.Top, R.Right, R.Bottom, StartAngle, EndAngle);
}

void TZuzCanvas::RoundRect(const TRect& R, int32_t X, int32_t Y, TZuzCorners* ACorners)
{
  if (!ACorners) {
    RoundRect(R.Left, R.Top, R.Right, R.Bottom, X, Y);
    return;
  }
  auto Path = ACorners->GetPath(this, R, X, Y);
  Path->Draw(this);
}

void TZuzCanvas::TextOut(int32_t X, int32_t Y, const String& Text, bool AllowHtml)
{
  if (AllowHtml && ZuzHtmlTextOut)
    ZuzHtmlTextOut(this, X, Y, Text);
  else
    TextOut(X, Y, Text);
}

// --- arrows and polygons ------------------------------------------------------------

TPointArray TZuzCanvas::GetArrowPoints(float ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                                       int32_t ArrowWidth, int32_t ArrowHeight)
{
  const double Dx = double(ToPoint.X) - FromPoint.X;
  // Flipped because device Y grows downwards, so the angle is the usual mathematical one.
  const double Dy = double(FromPoint.Y) - ToPoint.Y;
  const double L = std::sqrt(Dx * Dx + Dy * Dy);
  // Coinciding points have no direction and would divide by zero; Arrow draws nothing for the
  // empty result.
  if (L <= 0)
    return {};
  // The head is never longer than the arrow, so a short arrow is all head.
  const double H = std::min<double>(ArrowHeight, PixelRound(L));
  const double SinA = Dy / L, CosA = Dx / L;
  // The points are turned into a frame where the arrow lies along X. Both ends then share one Y,
  // which is why only YT is computed. Back turns the results to device coordinates.
  const double XT = ToPoint.X * CosA - ToPoint.Y * SinA;
  const double YT = ToPoint.X * SinA + ToPoint.Y * CosA;
  const double XF = FromPoint.X * CosA - FromPoint.Y * SinA;
  const double W = ArrowWidth;
  // Half the shaft's width: ArrowPercent is a percentage of the head's width, so 50 with a head 20
  // wide gives 5 on each side.
  const double D = W * ArrowPercent * 0.005;
  auto Back = [&](double X, double Y) {
    return TPoint{PixelRound(X * CosA + Y * SinA), PixelRound(-X * SinA + Y * CosA)};
  };
  TPointArray P(7);
  // From (0, 0) to (100, 0) with width 20, height 30 and 50 percent the outline is (0, 5), (0,
  // -5), (70, -5), (70, -10), (100, 0), (70, 10), (70, 5). Arrow relies on P[3] and P[5] being the
  // corners of the head.
  P[0] = Back(XF, YT + D);
  P[1] = Back(XF, YT - D);
  P[2] = Back(XT - H, YT - D);
  P[3] = Back(XT - H, YT - W * 0.5);
  P[4] = ToPoint;
  P[5] = Back(XT - H, YT + W * 0.5);
  P[6] = Back(XT - H, YT + D);
  return P;
}

void TZuzCanvas::Arrow(bool Filled, double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                       int32_t ArrowWidth, int32_t ArrowHeight)
{
  const TPointArray P = GetArrowPoints(static_cast<float>(ArrowPercent), FromPoint, ToPoint, ArrowWidth, ArrowHeight);
  if (P.empty())
    return;
  if (Filled) {
    Polygon(P);
  } else {
    Line(FromPoint, ToPoint);
    // Continues from the tip, where Line left the current position; the second side of the head
    // then starts at the tip again.
    LineTo(P[5]);
    Line(ToPoint, P[3]);
  }
}

namespace {
// Looks at the turn at each corner, by the sign of a cross product, with the indices wrapping
// round. Left and right turns set different bits, and having both means not convex. Points in a
// straight line give zero and set no bit, so a polygon lying wholly on one line ends with no flags
// and is not convex.
template <class P>
bool ConvexOf(std::span<const P> Pts, auto X, auto Y)
{
  const size_t N = Pts.size();
  if (N < 3)
    return false;
  int Flags = 0;
  for (size_t i = 0; i < N; ++i) {
    const size_t j = (i + 1) % N, k = (i + 2) % N;
    const double Z = (double(Y(Pts[k])) - Y(Pts[j])) * (double(X(Pts[j])) - X(Pts[i])) -
                     (double(X(Pts[k])) - X(Pts[j])) * (double(Y(Pts[j])) - Y(Pts[i]));
    if (Z < 0)
      Flags |= 1;
    else if (Z > 0)
      Flags |= 2;
    if (Flags == 3)
      return false;
  }
  return Flags != 0;
}
} // namespace

bool TZuzCanvas::IsConvexPolygon(std::span<const TPoint> P)
{
  return ConvexOf<TPoint>(
      P, [](const TPoint& A) { return A.X; }, [](const TPoint& A) { return A.Y; });
}

bool TZuzCanvas::IsConvexPolygon(std::span<const TPointFloat> P)
{
  return ConvexOf<TPointFloat>(
      P, [](const TPointFloat& A) { return A.x; }, [](const TPointFloat& A) { return A.y; });
}

TColor TZuzCanvas::SystemColor(TColor AColor)
{
  if (AColor == clNone)
    return 0;
  if (IsSystemColor(AColor))
    return ColorToRGB(AColor);
  return AColor;
}

void TZuzCanvas::CalcArcAngles(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                               int32_t Y4, float& StartAngle, float& EndAngle)
{
  const double XC = (X1 + X2) * 0.5, YC = (Y1 + Y2) * 0.5;
  double S = std::atan2(YC - Y3, X3 - XC);
  double E = std::atan2(YC - Y4, X4 - XC);
  const double TwoPi = 2 * 3.14159265358979323846;
  // atan2 gives negative angles for the lower half. In the box 0, 0, 100, 100 the point (50, 100)
  // gives -90, which becomes 270.
  if (S < 0)
    S += TwoPi;
  if (E < 0)
    E += TwoPi;
  StartAngle = static_cast<float>(S * 57.29577951308232);
  EndAngle = static_cast<float>(E * 57.29577951308232);
}

TRGB TZuzCanvas::RGBValue(TColor AColor)
{
  // Reads the colour's bytes as they stand, so a system colour has to go through SystemColor
  // first.
  TRGB R;
  R.Red = GetRValue(AColor);
  R.Green = GetGValue(AColor);
  R.Blue = GetBValue(AColor);
  return R;
}

void TZuzCanvas::InternalDark(TColor AColor, uint8_t Quantity)
{
  const TColor C = ApplyDark(AColor, Quantity);
  if (FBrush->Style() == bsSolid) {
    // Muted so that only the colour is written to the device brush, not everything DoChangedBrush
    // would send.
    TNotifyEvent Saved = std::move(FBrush->OnChange);
    FBrush->OnChange = nullptr;
    FBrush->SetColor(C);
    FBrush->OnChange = std::move(Saved);
    if (FCanvas)
      FCanvas->Brush()->SetColor(C);
  } else {
    // The brush itself keeps its colours here, so the next brush change can replace this
    // background through DoChangedBrush.
    SetBackColor(C);
  }
}

bool TZuzCanvas::IsGradientVisible() const { return FBrush->Style() != bsClear && FBrush->HasGradient(); }
