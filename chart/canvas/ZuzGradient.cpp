/*
 * Holds gradients as colour stops plus direction, angle, balance and radial offsets, publishes
 * them for streaming, and paints them. The stop list and the sub-gradient are made on demand, so
 * the getters answer from default colours while no list exists. Setters and stop-list changes end
 * in DoChanged, which calls the owner's handler. Plain painting copies the gradient into the
 * canvas's own gradient and asks for a fill. Radial painting draws nested ellipses itself, and
 * rotated painting fills a larger bitmap, turns it through the hook and copies it back under a
 * clip. A visible sub-gradient is blended over rectangle fills last.
 */
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/MadePart.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "chart/canvas/Canvas3D.h"
#include "platform/CanvasMath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPen.h"

#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"

#include <QImage>

#include <cmath>

namespace {
const TEnumInfo GradientDirectionInfo("TGradientDirection", {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft",
                                                             "gdFromCenter", "gdFromTopLeft", "gdFromBottomLeft",
                                                             "gdRadial", "gdDiagonalUp", "gdDiagonalDown"});

// Nothing reads this reference or the ones below; they exist so that their initialisers run
// PublishClass at start-up.
[[maybe_unused]] const TClassInfo& GradientColorClass = PublishClass<TZuzGradientColor>(
    "TZuzGradientColor", "TCollectionItem",
    {
        PropColor("Color", &TZuzGradientColor::Color, &TZuzGradientColor::SetColor, 0),
        PropFloat("Offset", &TZuzGradientColor::Offset, &TZuzGradientColor::SetOffset),
        PropInt("Transparency", &TZuzGradientColor::Transparency, &TZuzGradientColor::SetTransparency, 0),
    });
[[maybe_unused]] const TClassInfo& GradientColorsClass =
    PublishClass<TZuzGradientColors>("TZuzGradientColors", "TOwnedCollection");

// The colours are written after the stop list, so that reading them back
// changes the stops the list brought.
[[maybe_unused]] const TClassInfo& CustomGradientClass = PublishClass<TCustomZuzGradient>(
    "TCustomZuzGradient", "TPersistent",
    {
        PropInt("Angle", &TCustomZuzGradient::Angle, &TCustomZuzGradient::SetAngle, 0),
        PropInt("Balance", &TCustomZuzGradient::Balance, &TCustomZuzGradient::SetBalance, 50),
        PropObj("Colors", &TCustomZuzGradient::Colors, &TCustomZuzGradient::SetColors)
            .Stored(&TCustomZuzGradient::IsColorsStored),
        PropEnum("Direction", &TCustomZuzGradient::Direction, &TCustomZuzGradient::SetDirection, GradientDirectionInfo)
            .Stored(&TCustomZuzGradient::IsDirectionStored),
        PropColor("EndColor", &TCustomZuzGradient::EndColor, &TCustomZuzGradient::SetEndColor)
            .Stored(&TCustomZuzGradient::IsEndStored),
        PropColor("MidColor", &TCustomZuzGradient::MidColor, &TCustomZuzGradient::SetMidColor)
            .Stored(&TCustomZuzGradient::IsMidStored),
        PropInt("RadialX", &TCustomZuzGradient::RadialX, &TCustomZuzGradient::SetRadialX, 0),
        PropInt("RadialY", &TCustomZuzGradient::RadialY, &TCustomZuzGradient::SetRadialY, 0),
        PropColor("StartColor", &TCustomZuzGradient::StartColor, &TCustomZuzGradient::SetStartColor)
            .Stored(&TCustomZuzGradient::IsStartStored),
    });
// Visible comes last in both kinds, after the sub-gradient of a gradient
// and before the transparency of a sub-gradient.
TPropDecl GradientVisible()
{
  return PropBool("Visible", &TCustomZuzGradient::Visible, &TCustomZuzGradient::SetVisible)
      .Stored(&TCustomZuzGradient::IsVisibleStored);
}
// The declared default of 50 has to match the initial value of FTransparency, because a value
// equal to the default is left out of the stream and must come back from the constructor.
[[maybe_unused]] const TClassInfo& SubGradientClass = PublishClass<TSubGradient>(
    "TSubGradient", "TCustomZuzGradient",
    {GradientVisible(), PropInt("Transparency", &TSubGradient::Transparency, &TSubGradient::SetTransparency, 50)});
[[maybe_unused]] const TClassInfo& GradientClass =
    PublishClass<TZuzGradient>("TZuzGradient", "TCustomZuzGradient",
                               {PropObj("SubGradient", &TZuzGradient::SubGradient, &TZuzGradient::SetSubGradient)
                                    .Stored(&TZuzGradient::HasSubGradient),
                                GradientVisible()});
} // namespace

std::function<void(TCustomZuzGradient*, TBitmap*)> ZuzGradientRotateHook = RotateGradient;

// Maps step X of Steps to a blend fraction that reaches 1 at X = Steps. Balance 50 gives exponent
// 1, a straight ramp; a higher balance lowers the fractions in between and so favours the start
// colour. With Balance 100, X 49 and Steps 99 the result is 0.5 ^ 1.5, about 0.354.
double ZuzSigmoid(double X, double Balance, double Steps)
{
  // Adding 1 to both terms keeps the logarithm away from zero at X = 0, so the first step yields 1
  // / (Steps + 1) raised to the exponent rather than exactly 0.
  return std::exp(std::log((X + 1) / (Steps + 1)) * (Balance * 0.01 + 0.5));
}

// --- stops ----------------------------------------------------------------------------

TZuzGradientColor::TZuzGradientColor(TCollection* ACollection) : TCollectionItem(ACollection) {}

String TZuzGradientColor::ClassName() const { return QStringLiteral("TZuzGradientColor"); }

// Copies the fields directly, without a notification from the stop itself. A source of another
// class is left to the base class.
void TZuzGradientColor::Assign(TPersistent* Source)
{
  if (auto* C = dynamic_cast<TZuzGradientColor*>(Source)) {
    FColor = C->FColor;
    FOffset = C->FOffset;
    FTransp = C->FTransp;
    return;
  }
  TCollectionItem::Assign(Source);
}

TZuzGradientColors::TZuzGradientColors(TCustomZuzGradient* AOwner)
    : TOwnedCollection(AOwner, ClassInfoFor<TZuzGradientColor>()), FOwner(AOwner)
{
}

TZuzGradientColors::~TZuzGradientColors() = default;

String TZuzGradientColors::ClassName() const { return QStringLiteral("TZuzGradientColors"); }

// Reading can grow the list, so code that must leave the stops alone has to test Count first, as
// the colour getters of the gradient do.
TZuzGradientColor* TZuzGradientColors::Items(int32_t Index)
{
  if (Index < 0)
    RaiseListIndexError(Index);
  while (Count() <= Index)
    TCollection::Add();
  return static_cast<TZuzGradientColor*>(TCollection::Items(Index));
}

void TZuzGradientColors::SetItems(int32_t Index, TZuzGradientColor* Value) { Items(Index)->Assign(Value); }

TZuzGradientColor* TZuzGradientColors::Insert(int32_t Index)
{
  // The clamp lets callers pass a position past the end: Insert(1) on an empty list puts the stop
  // at 0.
  return static_cast<TZuzGradientColor*>(TCollection::Insert(std::clamp(Index, 0, Count())));
}

// Keeps the list ordered by offset, provided it was ordered before; SetOffset on an existing stop
// does not move it. With stops at 0, 0.5 and 1, adding another at 0.5 finds the first greater
// offset at index 2 and inserts there, after its equal.
TZuzGradientColor* TZuzGradientColors::Add(double AOffset, TColor AColor, TZuzTransparency ATransparency)
{
  const double Offset = std::clamp(AOffset, 0.0, 1.0);
  // Stays at the end when no stop has a greater offset, which also covers the empty list.
  int32_t At = Count();
  for (int32_t i = 0; i < Count(); ++i)
    if (Items(i)->Offset() > Offset) {
      At = i;
      break;
    }
  // One notification, once the stop holds its values.
  BeginUpdate();
  TZuzGradientColor* C = Insert(At);
  C->SetOffset(Offset);
  C->SetColor(AColor);
  C->SetTransparency(ATransparency);
  EndUpdate();
  return C;
}

// Reached from the collection when an update ends; the item is ignored because any change to a
// stop means repainting the whole gradient.
void TZuzGradientColors::Update(TCollectionItem*) { Repaint(); }

void TZuzGradientColors::Repaint()
{
  if (FOwner)
    FOwner->DoChanged();
}

// --- the gradient ---------------------------------------------------------------------

TCustomZuzGradient::TCustomZuzGradient(TNotifyEvent ChangedEvent)
{
  // Runs before the handler is stored, so building a gradient notifies nobody. No stop list exists
  // yet either, so the reset inside is skipped.
  InitDefaults();
  IChanged = std::move(ChangedEvent);
}

TCustomZuzGradient::~TCustomZuzGradient() = default;

String TCustomZuzGradient::ClassName() const { return QStringLiteral("TCustomZuzGradient"); }

void TCustomZuzGradient::InitDefaults()
{
  FVisible = false;
  FDirection = gdTopBottom;
  IDefDirection = gdTopBottom;
  IDefStart = clWhite;
  IDefEnd = clYellow;
  IDefMid = clNone;
  IMidColor = clWhite;
  FBalance = 50;
  FAngle = 0;
  FRadialX = 0;
  FRadialY = 0;
  if (FColors)
    ResetColors();
}

void TCustomZuzGradient::DoChanged()
{
  if (IChanged)
    IChanged(this);
}

// Scalars are written straight to the fields to avoid one notification per value. The IDef
// defaults are not copied: the stored tests keep comparing with this object's own defaults, and a
// source without a stop list gives this gradient its own default two colours.
void TCustomZuzGradient::Assign(TPersistent* Source)
{
  if (auto* G = dynamic_cast<TCustomZuzGradient*>(Source)) {
    // Matters when the canvas's own gradient is asked to draw, since Draw assigns the gradient to
    // the one in the canvas.
    if (G == this)
      return;
    FAngle = G->FAngle;
    FBalance = G->FBalance;
    FDirection = G->FDirection;
    FRadialX = G->FRadialX;
    FRadialY = G->FRadialY;
    SetColors(G->FColors.get());
    FStartIsEnd = G->FStartIsEnd;
    SetSubGradient(G->FSub.get());
    FVisible = G->FVisible;
    return;
  }
  TPersistent::Assign(Source);
}

void TCustomZuzGradient::SetAngle(int32_t Value)
{
  if (FAngle == Value)
    return;
  FAngle = Value;
  DoChanged();
}

void TCustomZuzGradient::SetBalance(int32_t Value)
{
  if (FBalance == Value)
    return;
  FBalance = Value;
  DoChanged();
}

TZuzGradientColors* TCustomZuzGradient::Colors()
{
  if (!FColors) {
    FColors = std::make_unique<TZuzGradientColors>(this);
    // The new list starts empty and is filled here with the handler detached, so a mere read does
    // not report a change.
    ResetColors();
  }
  return FColors.get();
}

void TCustomZuzGradient::SetColors(TZuzGradientColors* Value)
{
  // Without Value the stops made keep their place and go back to the
  // default two, as a first read makes them.
  if (!Value) {
    ResetColors();
    return;
  }
  Colors()->Assign(Value);
}

void TCustomZuzGradient::SetDirection(TGradientDirection Value)
{
  if (FDirection == Value)
    return;
  FDirection = Value;
  DoChanged();
}

void TCustomZuzGradient::SetRadialX(int32_t Value)
{
  if (FRadialX == Value)
    return;
  FRadialX = Value;
  DoChanged();
}

void TCustomZuzGradient::SetRadialY(int32_t Value)
{
  if (FRadialY == Value)
    return;
  FRadialY = Value;
  DoChanged();
}

void TCustomZuzGradient::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  DoChanged();
}

// Sets the value and its default together, so the direction counts as not stored until it is
// changed to something else. The owner is not notified.
void TCustomZuzGradient::InitDirection(TGradientDirection Value)
{
  FDirection = Value;
  IDefDirection = Value;
}

void TCustomZuzGradient::ResetColors()
{
  if (!FColors)
    return;
  // With the change handler detached: the default stops are no change.
  TNotifyEvent Handler = std::move(IChanged);
  // Cleared explicitly because moving from the handler need not leave it empty, and DoChanged
  // tests it. The guard below puts it back even if filling the list throws.
  IChanged = nullptr;
  const auto Restore = ScopeExit([&] { IChanged = std::move(Handler); });
  FColors->Clear();
  FColors->Add(0, IDefStart, 0);
  FColors->Add(1, IDefEnd, 0);
}

TColor TCustomZuzGradient::StartColor() const
{
  if (!FColors)
    return IDefStart;
  // Items(0) on an empty list would append a black stop, so the count is tested before a getter
  // touches it.
  if (FColors->Count() == 0)
    return clNone;
  return FColors->Items(0)->Color();
}

TColor TCustomZuzGradient::EndColor() const
{
  if (!FColors)
    return IDefEnd;
  if (FColors->Count() == 0)
    return clNone;
  return FColors->Items(FColors->Count() - 1)->Color();
}

// Reports stop 1 once there are at least three stops, even when there are more than three and that
// stop is not halfway.
TColor TCustomZuzGradient::MidColor() const
{
  if (!FColors)
    return IDefMid;
  if (FColors->Count() < 3)
    return clNone;
  return FColors->Items(1)->Color();
}

void TCustomZuzGradient::SetStartColor(TColor Value)
{
  // On a list that was emptied, Items(0) appends the stop first. Setting a stop's colour does not
  // notify, hence the DoChanged that follows.
  Colors()->Items(0)->SetColor(Value);
  DoChanged();
}

void TCustomZuzGradient::SetEndColor(TColor Value)
{
  TZuzGradientColors* C = Colors();
  // An empty list has no last stop: Count() - 1 would be -1.
  if (C->Count() == 0)
    throw EListError(QStringLiteral("List index out of bounds (-1)"));
  C->Items(C->Count() - 1)->SetColor(Value);
  // StartIsEnd ties the two ends together in this direction; SetStartColor leaves the end colour
  // as it is.
  if (FStartIsEnd)
    C->Items(0)->SetColor(Value);
  DoChanged();
}

// Passing clNone removes stop 1 if there are more than two stops, so the first and last stay.
// Another colour recolours stop 1, first inserting one halfway when the list has no middle.
void TCustomZuzGradient::SetMidColor(TColor Value)
{
  TZuzGradientColors* C = Colors();
  if (Value == clNone) {
    if (C->Count() > 2) {
      C->Delete(1);
      DoChanged();
    }
    return;
  }
  if (C->Count() <= 2) {
    // The bracket holds the notification back until the new stop has its offset; otherwise the
    // handler would see it at 0.
    C->BeginUpdate();
    C->Insert(1)->SetOffset(0.5);
    C->EndUpdate();
  }
  if (C->Items(1)->Color() == Value)
    return;
  C->Items(1)->SetColor(Value);
  IMidColor = Value;
  DoChanged();
}

void TCustomZuzGradient::UseMiddleColor() { SetMidColor(IMidColor); }

// A read creates the sub-gradient and from then on HasSubGradient is true, so it is also streamed.
// Code that only wants to know whether there is one should test FSub or SubGradientIfAny.
TSubGradient* TCustomZuzGradient::SubGradient()
{
  if (!FSub)
    FSub = std::make_unique<TSubGradient>(ForwardNotify(IChanged));
  return FSub.get();
}

void TCustomZuzGradient::SetSubGradient(TSubGradient* Value)
{
  AssignMadePart(FSub, Value, [this] { return std::make_unique<TSubGradient>(IChanged); });
}

// The list needs storing only when the start, middle and end colours cannot rebuild it. Opaque
// stops at 0 and 1, or at 0, 0.5 and 1, can be rebuilt, since SetMidColor inserts at 0.5. Stops at
// 0, 0.3 and 1 cannot, nor can lists of fewer than two or more than three stops.
bool TCustomZuzGradient::IsColorsStored() const
{
  if (!FColors)
    return false;
  const int32_t N = FColors->Count();
  auto Stop = [this](int32_t I) { return FColors->Items(I); };
  if (N > 3)
    return true;
  if (N == 3)
    return !(Stop(0)->Offset() == 0 && Stop(1)->Offset() == 0.5 && Stop(2)->Offset() == 1 &&
             Stop(0)->Transparency() == 0 && Stop(1)->Transparency() == 0 && Stop(2)->Transparency() == 0);
  if (N == 2)
    return !(Stop(0)->Offset() == 0 && Stop(1)->Offset() == 1 && Stop(0)->Transparency() == 0 &&
             Stop(1)->Transparency() == 0);
  return true;
}

// Without a list the getters return the defaults themselves, so there is nothing to store.
bool TCustomZuzGradient::IsStartStored() const { return FColors && StartColor() != IDefStart; }
bool TCustomZuzGradient::IsEndStored() const { return FColors && EndColor() != IDefEnd; }
bool TCustomZuzGradient::IsMidStored() const { return FColors && MidColor() != IDefMid; }

// --- drawing ------------------------------------------------------------------------------

void TCustomZuzGradient::Draw(TZuzCanvas* Canvas, const TRect& Rect, int32_t RoundRectSize)
{
  Canvas->Gradient()->Assign(this);
  if (RoundRectSize <= 0)
    Canvas->FillRect(Rect);
  else
    Canvas->RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, RoundRectSize, RoundRectSize);
  // Painted after the main fill so that it blends over it.
  if (FSub && FSub->Visible())
    DrawSubGradient(Canvas, Rect, RoundRectSize);
}

void TCustomZuzGradient::Draw(TZuzCanvas* Canvas, TFourPoints& P)
{
  // The polygon gets no outline, and the pen is still clear when the method returns.
  Canvas->Pen()->SetStyle(psClear);
  Canvas->Gradient()->Assign(this);
  Canvas->Polygon(P);
}

void TCustomZuzGradient::Draw(TCanvas3D* Canvas, TFourPoints& P, int32_t Z)
{
  // Projects the caller's points in place; passing the same array again would project it twice.
  for (TPoint& Q : P)
    Q = Canvas->Calculate3DPosition(Q, Z);
  Draw(static_cast<TZuzCanvas*>(Canvas), P);
}

// Unlike the four-point versions this leaves the pen as it is, so the polygon is outlined with the
// caller's pen. With Is3D the caller's array is overwritten by the projected points.
void TCustomZuzGradient::Draw(TCanvas3D* Canvas, TPointArray& P, int32_t Z, bool Is3D)
{
  Canvas->Gradient()->Assign(this);
  if (Is3D)
    for (TPoint& Q : P)
      Q = Canvas->Calculate3DPosition(Q, Z);
  Canvas->Polygon(P);
}

// Fills the rectangle with the end colour, then paints ellipses from the largest to the smallest,
// each covering the middle of the last, so that the centre ends in the start colour.
void TCustomZuzGradient::DrawRadial(TZuzCanvas* Canvas, const TRect& Rect)
{
  const TRect R = OrientRectangle(Rect);
  Canvas->ClipRectangle(R);
  TZuzGradient* CanvasGradient = Canvas->Gradient();
  const bool WasVisible = CanvasGradient->Visible();
  // The fill and the ellipses below must use the plain brush colour; with the canvas gradient
  // visible they would be filled by the gradient instead.
  CanvasGradient->SetVisible(false);
  const TPenStyle OldPenStyle = Canvas->Pen()->Style();
  const TColor OldBrushColor = Canvas->Brush()->Color();
  TCanvas* DC = Canvas->ReferenceCanvas();
  // Puts pen, brush and gradient visibility back when the method is left, including by an
  // exception, and so after the sub-gradient has been drawn.
  struct TRestore {
    TZuzCanvas* C;
    TCanvas* DC;
    TPenStyle Pen;
    TColor Brush;
    TZuzGradient* G;
    bool Visible;
    ~TRestore()
    {
      if (DC)
        DC->SelectDCBrush(false);
      C->Pen()->SetStyle(Pen);
      C->Brush()->SetColor(Brush);
      G->SetVisible(Visible);
    }
  } Restore{Canvas, DC, OldPenStyle, OldBrushColor, CanvasGradient, WasVisible};

  const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  // One ellipse per pixel of the longer side, at most 255, and at least one so that the division
  // below is defined for an empty rectangle.
  int32_t N = std::min(std::max(W, H), 255);
  if (N < 1)
    N = 1;
  const double Inv = 1.0 / N;
  // Growth of each half-axis per step. A 200 by 100 rectangle has N = 200, DW = 0.5 and DH = 0.25,
  // so step 200 reaches 100 by 50 and touches the edges.
  const double DW = W * 0.5 * Inv, DH = H * 0.5 * Inv;
  const TColor C0 = StartColor(), C1 = EndColor();
  const int32_t R0 = GetRValue(C0), G0 = GetGValue(C0), B0 = GetBValue(C0);
  const int32_t R1 = GetRValue(C1), G1 = GetGValue(C1), B1 = GetBValue(C1);
  double DR = R1 - R0, DG = G1 - G0, DB = B1 - B0;
  // At balance 50 the differences become per-step amounts: red from 255 to 55 over 200 steps
  // changes by -1, so step 50 has 205. For other balances they stay whole and are scaled by the
  // ZuzSigmoid fraction.
  if (FBalance == 50) {
    DR *= Inv;
    DG *= Inv;
    DB *= Inv;
  }
  Canvas->Pen()->SetStyle(psClear);
  Canvas->Brush()->SetColor(C1);
  // Covers the corners outside the largest ellipse and whatever a shifted centre leaves bare.
  Canvas->FillRect(R);
  // Drops the outermost ellipse for odd sizes; the step sizes were computed before this and do not
  // change.
  if ((W % 2) || (H % 2))
    N -= 1;
  // The offsets move the centre in pixels without changing the radii, and the clip cuts off what
  // passes the edge.
  const double XC = (R.Left + R.Right) * 0.5 + (FRadialX + 1);
  const double YC = (R.Top + R.Bottom) * 0.5 + (FRadialY + 1);
  // Recolouring the device brush directly replaces a brush change for each ellipse, but needs both
  // a device canvas and the colour function.
  const bool Fast = DC && ZuzSetDCBrushColor;
  if (Fast)
    DC->SelectDCBrush(true);
  for (int32_t n = N; n >= 0; --n) {
    TColor C;
    if (FBalance == 50) {
      C = RGBColor((R0 + PixelRound(DR * n)) & 255, (G0 + PixelRound(DG * n)) & 255, (B0 + PixelRound(DB * n)) & 255);
    } else {
      const double F = ZuzSigmoid(n, FBalance, N);
      C = RGBColor((R0 + PixelRound(DR * F)) & 255, (G0 + PixelRound(DG * F)) & 255, (B0 + PixelRound(DB * F)) & 255);
    }
    if (Fast)
      ZuzSetDCBrushColor(DC, C);
    else
      Canvas->Brush()->SetColor(C);
    Canvas->Ellipse(PixelRound(XC - DW * n), PixelRound(YC - DH * n), PixelRound(XC + DW * n), PixelRound(YC + DH * n));
  }
  Canvas->UnClipRectangle();
  if (FSub && FSub->Visible())
    DrawSubGradient(Canvas, Rect, 0);
}

// Paints the unrotated gradient into a bitmap large enough for the turned rectangle, rotates that
// bitmap and copies it back clipped. The sub-gradient is painted into the bitmap too, so it turns
// with the rest.
void TCustomZuzGradient::DrawRotated(TZuzCanvas* Canvas, const TRect& Rect)
{
  const TRect R = OrientRectangle(Rect);
  const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
  const double A = (360 - FAngle) * DegToRad;
  const double S = std::sin(A), C = std::cos(A);
  int32_t BW, BH;
  // The sign is chosen so that both terms add up in size, giving the box around the turned
  // rectangle plus a 2 pixel margin. For 200 by 100 at 30 degrees, sine is -0.5 and cosine 0.866,
  // so the box is about 223.2 by 186.6 before rounding and margin.
  if (S * C <= 0) {
    BW = std::abs(PixelRound(W * C - H * S)) + 2;
    BH = std::abs(PixelRound(W * S - H * C)) + 2;
  } else {
    BW = std::abs(PixelRound(W * C + H * S)) + 2;
    BH = std::abs(PixelRound(W * S + H * C)) + 2;
  }
  TBitmap Bitmap(BW, BH);
  {
    TZuzCanvas3D Temp;
    Temp.SetUseBuffer(false);
    Temp.SetReferenceCanvas(Bitmap.Canvas());
    // Drawn unrotated, and as a gradient even when the caller fills with
    // one that is switched off: the temporary canvas's own brush is no
    // colour of this gradient.
    const int32_t OldAngle = FAngle;
    const bool OldVisible = FVisible;
    // Set through the fields, not the setters, so that the owner is not told of a change. The
    // inner block must end before the hook runs, because the rotation needs the real angle back.
    FAngle = 0;
    FVisible = true;
    const auto Restore = ScopeExit([&] {
      FAngle = OldAngle;
      FVisible = OldVisible;
    });
    Draw(&Temp, TRect{0, 0, BW, BH}, 0);
  }
  if (ZuzGradientRotateHook)
    ZuzGradientRotateHook(this, &Bitmap);
  // Centred on the rectangle by the size the rotation gave the bitmap, so
  // that the turned fill covers the rectangle.
  Canvas->ClipRectangle(Rect);
  Canvas->Draw(Rect.Left - (Bitmap.Width() - W) / 2, Rect.Top - (Bitmap.Height() - H) / 2, &Bitmap);
  Canvas->UnClipRectangle();
}

// Requires FSub to exist. Whatever is painted between the two blending calls is mixed in with the
// sub-gradient's transparency, and the guard closes the blend even if painting throws.
void TCustomZuzGradient::DrawSubGradient(TZuzCanvas* Canvas, const TRect& Rect, int32_t RoundRectSize)
{
  auto Blend = Canvas->BeginBlending(Rect, FSub->Transparency());
  const auto Restore = ScopeExit([&] { Canvas->EndBlending(std::move(Blend)); });
  // The radial blend is called directly and ignores the corner rounding.
  if (FSub->Direction() == gdRadial)
    FSub->DrawRadial(Canvas, Rect);
  else
    FSub->Draw(Canvas, Rect, RoundRectSize);
}

// ---------------------------------------------------------------------------------------

TSubGradient::TSubGradient(TNotifyEvent ChangedEvent) : TCustomZuzGradient(std::move(ChangedEvent)) {}

String TSubGradient::ClassName() const { return QStringLiteral("TSubGradient"); }

// A source that is not a sub-gradient has no transparency of its own, so the present one is kept
// while the base class copies the rest.
void TSubGradient::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSubGradient*>(Source))
    FTransparency = S->FTransparency;
  TCustomZuzGradient::Assign(Source);
}

void TSubGradient::SetTransparency(TZuzTransparency Value)
{
  if (FTransparency == Value)
    return;
  FTransparency = Value;
  DoChanged();
}

TZuzGradient::TZuzGradient(TNotifyEvent ChangedEvent) : TCustomZuzGradient(std::move(ChangedEvent)) {}

String TZuzGradient::ClassName() const { return QStringLiteral("TZuzGradient"); }

bool TCustomZuzGradient::AnyTransparency() const
{
  // The default stops that would be created on a first read are opaque, so no list means no
  // transparency.
  if (!FColors)
    return false;
  for (int32_t I = 0; I < FColors->Count(); ++I)
    if (static_cast<const TZuzGradientColor*>(FColors->TCollection::Items(I))->Transparency() > 0)
      return true;
  return false;
}
