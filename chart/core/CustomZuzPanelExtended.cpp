/*
 * Holds the background, zoom, panning and back image settings around a chart and paints them on
 * the panel's internal canvas. The back image and gradient are created when first needed, the zoom
 * settings with the panel, and all three report their changes to CanvasChanged. PanelPaint drives
 * the painting: it works on one rectangle that the shadow and emboss reduce, then passes what
 * remains to the fill, the back image and the bevels. While FPrinting is set, Skip turns this
 * painting off unless ZuzPaintBackgroundWhenPrinting allows it. The zoom band is drawn separately,
 * either by XOR straight onto the picture or through a repaint.
 */
#include "chart/core/CustomZuzPanelExtended.h"

#include "platform/ControlTypeInfo.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/ZuzShape.h"
#include "platform/Filer.h"
#include "platform/Published.h"

#include <QScopeGuard>

namespace {

const TEnumInfo PanningModeInfo("TPanningMode", {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"});
const TEnumInfo WheelInfo("TMouseWheelStyle", {"pmwNormal", "pmwInverted", "pmwNone"});
const TEnumInfo BackModeInfo("TZuzBackImageMode", {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"});

using CustomZuzPanelExtended = TCustomZuzPanelExtended;
// The reference exists so that PublishClass runs while this file's statics are initialised.
// Statics of one file are initialised from top to bottom, so the TEnumInfo objects used in the
// table must stay above it. The defaults here have to match the member initialisers in the header.
[[maybe_unused]] const TClassInfo& ExtendedClass = PublishClass<CustomZuzPanelExtended>(
    "TCustomZuzPanelExtended", "TCustomZuzPanel",
    {
        PropEnum("AllowPanning", &CustomZuzPanelExtended::AllowPanning, &CustomZuzPanelExtended::SetAllowPanning,
                 PanningModeInfo, pmBoth),
        PropObj("BackImage", &CustomZuzPanelExtended::BackImage, &CustomZuzPanelExtended::SetBackImage)
            .Stored(&CustomZuzPanelExtended::IsBackImageStored),
        PropBool("BackImageInside", &CustomZuzPanelExtended::BackImageInside,
                 &CustomZuzPanelExtended::SetBackImageInside, false),
        PropEnum("BackImageMode", &CustomZuzPanelExtended::BackImageMode, &CustomZuzPanelExtended::SetBackImageMode,
                 BackModeInfo, pbmStretch),
        PropBool("BackImageTransp", &CustomZuzPanelExtended::BackImageTransp,
                 &CustomZuzPanelExtended::SetBackImageTransp, false),
        PropObj("Gradient", &CustomZuzPanelExtended::Gradient, &CustomZuzPanelExtended::SetGradient)
            .Stored(&CustomZuzPanelExtended::IsGradientStored),
        PropEnum("ScrollMouseButton", &CustomZuzPanelExtended::ScrollMouseButton,
                 &CustomZuzPanelExtended::SetScrollMouseButton, MouseButtonInfo, mbRight),
        PropObj("Zoom", &CustomZuzPanelExtended::Zoom, &CustomZuzPanelExtended::SetZoom),
        PropEnum("ZoomWheel", &CustomZuzPanelExtended::ZoomWheel, &CustomZuzPanelExtended::SetZoomWheel, WheelInfo,
                 pmwNone),
        PropEvent("OnAfterDraw", &CustomZuzPanelExtended::OnAfterDraw),
        PropEvent("OnScroll", &CustomZuzPanelExtended::OnScroll),
        PropEvent("OnUndoZoom", &CustomZuzPanelExtended::OnUndoZoom),
        PropEvent("OnZoom", &CustomZuzPanelExtended::OnZoom),
    });

} // namespace

// FZoom is made here and not on demand, so the other methods use it without a null check.
TCustomZuzPanelExtended::TCustomZuzPanelExtended(TComponent* AOwner)
    : TCustomZuzPanel(AOwner), FZoom(std::make_unique<TZuzZoom>([this](TObject* S) { CanvasChanged(S); }))
{
}

// Defined in this file because the header only forward declares TZuzGradient, and unique_ptr needs
// the complete type to delete it.
TCustomZuzPanelExtended::~TCustomZuzPanelExtended() = default;

String TCustomZuzPanelExtended::ClassName() const { return QStringLiteral("TCustomZuzPanelExtended"); }

void TCustomZuzPanelExtended::Assign(TPersistent* Source)
{
  // A source of another class skips this block and is left to the base class. A back image or
  // gradient that the source has not created arrives as nullptr, which resets this panel's own
  // instead of leaving its old settings.
  if (auto* E = dynamic_cast<TCustomZuzPanelExtended*>(Source)) {
    SetBackImage(E->FBackImage.get());
    SetGradient(E->FGradient.get());
    FAllowPanning = E->FAllowPanning;
    FScrollMouse = E->FScrollMouse;
    FZoom->Assign(E->FZoom.get());
  }
  TCustomZuzPanel::Assign(Source);
}

void TCustomZuzPanelExtended::DefineProperties(TFiler* Filer)
{
  TCustomZuzPanel::DefineProperties(Filer);
  // These three names have a reader but no writer, so they can be loaded but are not saved under
  // these names. The values go into FZoom, which is published as Zoom.
  Filer->DefineProperty(
      QStringLiteral("AllowZoom"), [this](TReader& R) { FZoom->SetAllow(R.ReadBoolean()); }, {}, false);
  Filer->DefineProperty(
      QStringLiteral("AnimatedZoom"), [this](TReader& R) { FZoom->SetAnimated(R.ReadBoolean()); }, {}, false);
  Filer->DefineProperty(
      QStringLiteral("AnimatedZoomSteps"), [this](TReader& R) { FZoom->SetAnimatedSteps(R.ReadInteger()); }, {}, false);
  // Decided when the properties are defined: margins of 15 on all four sides are left out of the
  // stream.
  const bool Default = PrintMargins == TRect{15, 15, 15, 15};
  Filer->DefineProperty(
      QStringLiteral("PrintMargins"),
      [this](TReader& R) {
        // The reader must take the four numbers in the order the writer below puts them: left,
        // top, right, bottom, inside one list.
        R.ReadListBegin();
        PrintMargins.Left = R.ReadInteger();
        PrintMargins.Top = R.ReadInteger();
        PrintMargins.Right = R.ReadInteger();
        PrintMargins.Bottom = R.ReadInteger();
        R.ReadListEnd();
      },
      [this](TWriter& W) {
        W.WriteListBegin();
        W.WriteInteger(PrintMargins.Left);
        W.WriteInteger(PrintMargins.Top);
        W.WriteInteger(PrintMargins.Right);
        W.WriteInteger(PrintMargins.Bottom);
        W.WriteListEnd();
      },
      !Default);
}

// ---------------------------------------------------------------------------
// Settings

std::unique_ptr<TBackImage> TCustomZuzPanelExtended::MakeBackImage()
{
  // Both the first read and SetBackImage build through here, so an image made either way has its
  // change handler connected.
  auto Made = std::make_unique<TBackImage>();
  Made->OnChange = [this](TObject* S) { CanvasChanged(S); };
  return Made;
}

TBackImage* TCustomZuzPanelExtended::BackImage()
{
  if (!FBackImage)
    FBackImage = MakeBackImage();
  return FBackImage.get();
}

void TCustomZuzPanelExtended::SetBackImage(TBackImage* Value)
{
  AssignMadePart(FBackImage, Value, [this] { return MakeBackImage(); });
  if (!Value)
    Invalidate();
}

// The object alone is not enough: reading BackImage() creates one without a picture, and that must
// not count as something to draw.
bool TCustomZuzPanelExtended::HasBackImage() const { return FBackImage && FBackImage->Graphic(); }

// Answers false while there is no picture, even if Inside has been set on the image object.
bool TCustomZuzPanelExtended::BackImageInside() const { return HasBackImage() && FBackImage->Inside(); }

void TCustomZuzPanelExtended::SetBackImageInside(bool Value) { BackImage()->SetInside(Value); }

TZuzBackImageMode TCustomZuzPanelExtended::BackImageMode() { return BackImage()->Mode(); }

void TCustomZuzPanelExtended::SetBackImageMode(TZuzBackImageMode Value) { BackImage()->SetMode(Value); }

bool TCustomZuzPanelExtended::BackImageTransp() const { return HasBackImage() && FBackImage->Graphic()->Transparent(); }

void TCustomZuzPanelExtended::SetBackImageTransp(bool Value)
{
  // The flag lives in the picture itself, so without a picture there is nowhere to keep the value
  // and the call has no effect.
  if (HasBackImage())
    FBackImage->Graphic()->SetTransparent(Value);
}

std::unique_ptr<TZuzGradient> TCustomZuzPanelExtended::MakeGradient()
{
  return std::make_unique<TZuzGradient>([this](TObject* S) { CanvasChanged(S); });
}

TZuzGradient* TCustomZuzPanelExtended::Gradient()
{
  if (!FGradient)
    FGradient = MakeGradient();
  return FGradient.get();
}

void TCustomZuzPanelExtended::SetGradient(TZuzGradient* Value)
{
  AssignMadePart(FGradient, Value, [this] { return MakeGradient(); });
}

void TCustomZuzPanelExtended::SetZoom(TZuzZoom* Value)
{
  if (Value)
    FZoom->Assign(Value);
}

bool TCustomZuzPanelExtended::AllowZoom() const { return FZoom->Allow(); }
void TCustomZuzPanelExtended::SetAllowZoom(bool Value) { FZoom->SetAllow(Value); }
bool TCustomZuzPanelExtended::AnimatedZoom() const { return FZoom->Animated(); }
void TCustomZuzPanelExtended::SetAnimatedZoom(bool Value) { FZoom->SetAnimated(Value); }
int32_t TCustomZuzPanelExtended::AnimatedZoomSteps() const { return FZoom->AnimatedSteps(); }
void TCustomZuzPanelExtended::SetAnimatedZoomSteps(int32_t Value) { FZoom->SetAnimatedSteps(Value); }

TColor TCustomZuzPanelExtended::GetBackColor()
{
  // Gradient() creates the object if needed, which is why FGradient can be used on the next line
  // without a check.
  if (Gradient()->Visible())
    return FGradient->StartColor();
  return TCustomZuzPanel::GetBackColor();
}

void TCustomZuzPanelExtended::UndoZoom()
{
  // The handler runs before FZoomed is cleared, so it still sees Zoomed() as true.
  if (OnUndoZoom)
    OnUndoZoom(this);
  Invalidate();
  FZoomed = false;
}

// ---------------------------------------------------------------------------
// Painting

bool TCustomZuzPanelExtended::Skip() const { return FPrinting && !ZuzPaintBackgroundWhenPrinting; }

void TCustomZuzPanelExtended::DrawBitmap(const TRect& Rect, int32_t Z)
{
  if (HasBackImage())
    FBackImage->Draw(this, Rect, Z);
}

void TCustomZuzPanelExtended::PanelPaint(const TRect& Rect)
{
  TCanvas3D* C = InternalCanvas();
  C->BeginEntity(QStringLiteral("Panel"), nullptr, nullptr);
  C->FrontPlaneBegin();
  // Closes the front plane and the entity in reverse order of opening, on the early return for
  // printing as well.
  const auto End = qScopeGuard([C] {
    C->FrontPlaneEnd();
    C->EndEntity();
  });
  if (Skip())
    return;
  // A working copy: DrawShadowEmboss moves its edges, and the fill, picture and bevels then use
  // what is left.
  TRect R = Rect;
  // With clNone the shadow and emboss are left out along with the erasing. Skipping the block when
  // FillHidesAll is true loses neither of them, since that test fails as soon as one should draw.
  if (Color() != clNone && !FillHidesAll()) {
    const TColor Back = PanelColor(Parent() ? Parent()->Color() : Color());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Back);
    C->Pen()->SetStyle(psClear);
    // Turned off so that a gradient left on the canvas from earlier drawing does not take part in
    // the erasing.
    C->Gradient()->SetVisible(false);
    C->EraseBackground(R);
    DrawShadowEmboss(Shadow(), false, R);
    DrawShadowEmboss(Emboss(), true, R);
  }
  FillPanelRect(R);
  if (HasBackImage() && !FBackImage->Inside()) {
    DrawBitmap(R, 0);
    // A translucent gradient lies over the picture.
    if (FGradient && FGradient->Visible() && FGradient->AnyTransparency())
      FillPanelRect(R);
  }
  DrawPanelBevels(R);
}

// Erasing a panel that the fill then covers with opaque paint costs a pass
// over every pixel of the picture for nothing; a chart redrawn at each
// sample pays it each time.
bool TCustomZuzPanelExtended::FillHidesAll() const
{
  // Each of these leaves pixels that the fill does not reach: shadow and emboss change the
  // rectangle, rounding cuts the corners and a visible border insets the fill.
  if (Shadow()->ShouldDraw() || Emboss()->ShouldDraw() || BorderRound() >= 1 || Border()->Visible())
    return false;
  if (!InternalCanvas()->PaintsOpaque())
    return false;
  // The colour must be chosen just as in FillPanelRect, because clNone there means a clear brush
  // that lets the old pixels through.
  if ((ParentColor() && Parent() ? Parent()->Color() : Color()) == clNone)
    return false;
  if (!FGradient || !FGradient->Visible())
    return true;
  // Only the linear gradients reach every corner of the rectangle.
  const TGradientDirection D = FGradient->Direction();
  return D != gdFromCenter && D != gdRadial && !FGradient->AnyTransparency();
}

// Makes room for the effect in R, which the caller goes on using, and then draws it. With a
// horizontal size of 3, a shadow moves the right edge in by 4, while an emboss moves the left edge
// in by 4. R stays as it is when the effect should not draw.
void TCustomZuzPanelExtended::DrawShadowEmboss(TZuzShadow* Effect, bool IsEmboss, TRect& R)
{
  if (!Effect->ShouldDraw())
    return;
  const int32_t H = Effect->HorizSize(), V = Effect->VertSize();
  if (!IsEmboss) {
    if (H > 0)
      R.Right -= H + 1;
    else
      R.Left -= H + 1;
    if (V > 0)
      R.Bottom -= V + 1;
    else
      R.Top -= V + 1;
  } else {
    if (H > 0)
      R.Left += H + 1;
    else
      R.Right -= H + 1;
    if (V > 0)
      R.Top += V + 1;
    else
      R.Bottom -= V + 1;
  }
  InternalCanvas()->Pen()->SetStyle(psClear);
  Effect->Draw(InternalCanvas(), R, BorderRound(), 0);
}

// Insets R so that a wide pen, centred on the outline, stays inside the panel, and returns the
// half width that DrawPanelBevels still has to clear. Width 5 gives W = 4: all sides move in by 2
// and the result is 2. Width 4 gives W = 3: left and top move by 2, right and bottom by 1, and the
// result is 1. Width 1 leaves R alone and returns 0.
int32_t TCustomZuzPanelExtended::FixBorderWidth(TRect& R) const
{
  if (Border()->SmallDots())
    return 1;
  const int32_t W = Border()->Width() - 1;
  if (W <= 0)
    return W;
  R.Left += W / 2 + (W % 2);
  R.Top += W / 2 + (W % 2);
  R.Right -= W / 2;
  R.Bottom -= W / 2;
  return W / 2;
}

void TCustomZuzPanelExtended::FillPanelRect(const TRect& Rect)
{
  if (Skip())
    return;
  TColor Fill = ParentColor() && Parent() ? Parent()->Color() : Color();
  if (Fill != clNone)
    Fill = PanelColor(Fill);
  // Without a border and a fill colour nothing is drawn, not even a visible gradient.
  if (!Border()->Visible() && Fill == clNone)
    return;
  TCanvas3D* C = InternalCanvas();
  C->FrontPlaneBegin();
  const auto End = qScopeGuard([C] { C->FrontPlaneEnd(); });
  C->AssignVisiblePenColor(Border(), Border()->Color());
  if (FGradient && FGradient->Visible())
    C->Gradient()->Assign(FGradient.get());
  else
    C->Gradient()->SetVisible(false);
  if (Fill == clNone)
    C->Brush()->SetStyle(bsClear);
  else {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    C->Brush()->SetImage(nullptr);
  }
  TRect R = Rect;
  if (Border()->Visible())
    FixBorderWidth(R);
  else {
    // A GDI rectangle drawn without a pen stops one pixel short on the right and bottom. Growing
    // {0,0,100,50} to {0,0,101,51} covers that last column and row.
    ++R.Right;
    ++R.Bottom;
  }
  if (BorderRound() >= 1)
    C->RoundRect(R, BorderRound(), BorderRound());
  else
    C->Rectangle(R);
}

void TCustomZuzPanelExtended::DrawPanelBevels(const TRect& Rect)
{
  if (Skip() || (BevelOuter() == bvNone && BevelInner() == bvNone && BorderWidth() == 0))
    return;
  TCanvas3D* C = InternalCanvas();
  // Earlier steps may have left the pen clear or in the border's style, so everything the bevels
  // depend on is set again.
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetSmallDots(false);
  C->FrontPlaneBegin();
  const auto End = qScopeGuard([C] { C->FrontPlaneEnd(); });
  TRect R = Rect;
  if (Border()->Visible()) {
    // Steps past the inner half of the border. With width 4, FixBorderWidth has moved the left
    // edge by 2 and returns 1, so W is 2 and the bevel starts at 4, just after the border's pixels
    // 0 to 3.
    const int32_t W = FixBorderWidth(R) + (Border()->SmallDots() ? 0 : 1);
    R = TRect{R.Left + W, R.Top + W, R.Right - W, R.Bottom - W};
  }
  DrawBevel(C, BevelOuter(), R, BevelWidth(), BorderRound());
  if (BorderWidth() > 0) {
    const TColor Panel = PanelColor(Color());
    // Passing the same colour for both sides makes a flat band between the outer and inner bevels.
    C->Frame3D(R, Panel, Panel, BorderWidth());
  }
  DrawBevel(C, BevelInner(), R, BevelWidth(), BorderRound());
}

void TCustomZuzPanelExtended::DrawZoomRectangle()
{
  TCanvas3D* C = InternalCanvas();
  const bool Xor = !FZoom->FullRepaint() && C->SupportsXORMode();
  if (TZuzZoomBrush* B = FZoom->BrushIfAny()) {
    TColor Back = GetBackColor();
    // Chooses a value that comes out as the brush colour on a white background: 0xFFFFFF -
    // 0xFFFFFF is 0, and 0 XOR the brush colour is that colour. Other backgrounds give a different
    // mix.
    if (!FZoom->FullRepaint())
      Back = (0xFFFFFF - ColorToRGB(Back)) ^ ColorToRGB(B->Color());
    SetBrushCanvas(B->Color(), B, Back);
  } else
    C->Brush()->SetStyle(bsClear);
  TZuzZoomPen* Pen = FZoom->Pen();
  if (!Xor) {
    Pen->SetMode(pmCopy);
    C->AssignVisiblePen(Pen);
  } else
    ZuzPrepareXorPen(this, Pen);
  C->Rectangle(FZoom->X0, FZoom->Y0, FZoom->X1, FZoom->Y1);
  // Puts the pen back to copying, or later drawing on this canvas would be XORed too.
  if (!FZoom->FullRepaint())
    C->Pen()->SetMode(pmCopy);
}

void TCustomZuzPanelExtended::TryDrawZoom()
{
  // XOR drawing undoes itself, so a second call with the same X0, Y0, X1 and Y1 removes the band.
  // Erase the old band before changing those corners.
  if (!FZoom->FullRepaint() && InternalCanvas()->SupportsXORMode())
    DrawZoomRectangle();
  else
    Invalidate();
}
