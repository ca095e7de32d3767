/*
 * Keeps what a chart pen adds to the platform pen and lists its properties for streaming. The
 * plain setters return early on an unchanged value and otherwise store it and call Changed. Rules
 * such as IsColorStored compare a current value with the Default member beside it, so an owner
 * sets both together through the Init methods. The fill brush is made on first use, and its mere
 * existence makes Fill stored. The two derived pens differ only in the defaults their constructors
 * set.
 */
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "platform/CanvasTypeInfo.h"

#include "platform/Published.h"

namespace {
const TEnumInfo PenEndStyleInfo("TPenEndStyle", {"esRound", "esSquare", "esFlat"});
const TEnumInfo PenJoinStyleInfo("TPenJoinStyle", {"jsRound", "jsBevel", "jsMitter"});

// Declared under the graphics object rather than the platform pen: the
// chart pen redeclares Width and Color with its own stored rules, and each
// property must be listed once.
[[maybe_unused]] const TClassInfo& ZuzPenClass = PublishClass<TZuzPen>(
    "TZuzPen", "TGraphicsObject",
    {
        PropInt("Width", &TZuzPen::Width, &TZuzPen::SetWidth).Stored(&TZuzPen::IsWidthStored),
        PropEnum("EndStyle", &TZuzPen::EndStyle, &TZuzPen::SetEndStyle, PenEndStyleInfo).Stored(&TZuzPen::IsEndStored),
        PropObj("Fill", &TZuzPen::Fill, &TZuzPen::SetFill).Stored(&TZuzPen::HasFill),
        PropEnum("JoinStyle", &TZuzPen::JoinStyle, &TZuzPen::SetJoinStyle, PenJoinStyleInfo)
            .Stored(&TZuzPen::IsJoinStored),
        PropBool("SmallDots", &TZuzPen::SmallDots, &TZuzPen::SetSmallDots, false),
        PropInt("SmallSpace", &TZuzPen::SmallSpace, &TZuzPen::SetSmallSpace, 0),
        PropBool("Visible", &TZuzPen::Visible, &TZuzPen::SetVisible).Stored(&TZuzPen::IsVisibleStored),
        PropColor("Color", &TZuzPen::Color, &TZuzPen::SetColor).Stored(&TZuzPen::IsColorStored),
        PropEnum("Mode", &TZuzPen::Mode, &TZuzPen::SetMode, PenModeInfo, pmCopy),
        PropEnum("Style", &TZuzPen::Style, &TZuzPen::SetStyle, PenStyleInfo, psSolid),
    });
[[maybe_unused]] const TClassInfo& HiddenPenClass = PublishClass<TZuzHiddenPen>("TZuzHiddenPen", "TZuzPen");
[[maybe_unused]] const TClassInfo& DarkGrayPenClass = PublishClass<TDarkGrayPen>("TDarkGrayPen", "TZuzPen");
} // namespace

bool ZuzGeometricPens = true;

TZuzPen::TZuzPen(TNotifyEvent OnChangeEvent) { OnChange = std::move(OnChangeEvent); }

// Defined here, where TZuzBrush is a complete type, because the unique_ptr member has to delete
// it.
TZuzPen::~TZuzPen() = default;

String TZuzPen::ClassName() const { return QStringLiteral("TZuzPen"); }

// The Default members stay as they are, so a copied value is judged against this pen's own
// defaults: a hidden pen that takes over a visible one then has Visible stored.
void TZuzPen::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TZuzPen*>(Source)) {
    if (P == this)
      return;
    FVisible = P->FVisible;
    FSmallDots = P->FSmallDots;
    FSmallSpace = P->FSmallSpace;
    FEndStyle = P->FEndStyle;
    FJoinStyle = P->FJoinStyle;
    // The raw member is passed rather than GetPenBrush, which would create a brush in the source;
    // a source without one frees this pen's brush.
    SetFill(P->FFill.get());
  }
  TPen::Assign(Source);
}

void TZuzPen::SetEndStyle(TPenEndStyle Value)
{
  if (FEndStyle == Value)
    return;
  FEndStyle = Value;
  Changed();
}

void TZuzPen::SetJoinStyle(TPenJoinStyle Value)
{
  if (FJoinStyle == Value)
    return;
  FJoinStyle = Value;
  Changed();
}

void TZuzPen::SetSmallDots(bool Value)
{
  if (FSmallDots == Value)
    return;
  FSmallDots = Value;
  Changed();
}

void TZuzPen::SetSmallSpace(int32_t Value)
{
  if (FSmallSpace == Value)
    return;
  FSmallSpace = Value;
  Changed();
}

void TZuzPen::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  Changed();
}

// Even a read through Fill leaves a brush behind, after which HasFill is true; ask HasFill or
// IsGradientVisible when nothing should be created.
TZuzBrush* TZuzPen::GetPenBrush()
{
  if (!FFill)
    FFill = std::make_unique<TZuzBrush>(ForwardNotify(OnChange));
  return FFill.get();
}

void TZuzPen::SetFill(TZuzBrush* Value)
{
  AssignMadePart(FFill, Value, [this] { return std::make_unique<TZuzBrush>(OnChange); });
}

bool TZuzPen::IsGradientVisible() const { return FFill && FFill->HasGradient(); }

void TZuzPen::InitColor(TColor Value)
{
  // The default changes first, so a handler fired by SetColor already finds the colour unstored.
  DefaultColor = Value;
  SetColor(Value);
}

void TZuzPen::InitEndStyle(TPenEndStyle Value)
{
  FEndStyle = Value;
  DefaultEnd = Value;
}

// An invisible pen takes no room; width 5 gives 2, width 1 gives 0.
int32_t TZuzPen::HalfWidth() const { return FVisible && Width() > 1 ? Width() / 2 : 0; }

// ---------------------------------------------------------------------------

TZuzHiddenPen::TZuzHiddenPen(TNotifyEvent OnChangeEvent) : TZuzPen(std::move(OnChangeEvent))
{
  // The base constructor has already attached the handler, so the fields are written directly;
  // SetVisible would notify an owner that may still be under construction.
  FVisible = false;
  DefaultVisible = false;
}

String TZuzHiddenPen::ClassName() const { return QStringLiteral("TZuzHiddenPen"); }

TDarkGrayPen::TDarkGrayPen(TNotifyEvent OnChangeEvent)
{
  // The colour is set before the handler is attached: the owner is still
  // being built.
  InitColor(0x808080);
  OnChange = std::move(OnChangeEvent);
}

String TDarkGrayPen::ClassName() const { return QStringLiteral("TDarkGrayPen"); }
