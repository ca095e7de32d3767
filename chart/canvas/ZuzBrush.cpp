/*
 * Extends the platform brush with a hatch, a back colour, and a gradient and picture that the
 * brush owns and makes only when needed. Whether those two parts exist matters in itself, because
 * it decides if they are written to a file; the IfAny getters and the Has tests look without
 * creating them. Changes are announced through OnChange, which the parts are also given when they
 * are made. SetHatchStyle and InitColor take the handler away while they call the platform
 * setters, then put it back.
 */
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/MadePart.h"
#include "platform/Bitmap.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPicture.h"
#include "platform/CanvasTypeInfo.h"

#include "platform/Published.h"

namespace {
// The names carry no values, so their order alone ties them to THatchStyle: a new style must go to
// the same place in both lists.
const TEnumInfo HatchStyleInfo("THatchStyle", {"hsHorizontal",
                                               "hsVertical",
                                               "hsForwardDiagonal",
                                               "hsBackwardDiagonal",
                                               "hsCross",
                                               "hsDiagonalCross",
                                               "hs05Percent",
                                               "hs10Percent",
                                               "hs20Percent",
                                               "hs25Percent",
                                               "hs30Percent",
                                               "hs40Percent",
                                               "hs50Percent",
                                               "hs60Percent",
                                               "hs70Percent",
                                               "hs75Percent",
                                               "hs80Percent",
                                               "hs90Percent",
                                               "hsLightDownwardDiagonal",
                                               "hsLightUpwardDiagonal",
                                               "hsDarkDownwardDiagonal",
                                               "hsDarkUpwardDiagonal",
                                               "hsWideDownwardDiagonal",
                                               "hsWideUpwardDiagonal",
                                               "hsLightVertical",
                                               "hsLightHorizontal",
                                               "hsNarrowVertical",
                                               "hsNarrowHorizontal",
                                               "hsDarkVertical",
                                               "hsDarkHorizontal",
                                               "hsDashedDownwardDiagonal",
                                               "hsDashedUpwardDiagonal",
                                               "hsDashedHorizontal",
                                               "hsDashedVertical",
                                               "hsSmallConfetti",
                                               "hsLargeConfetti",
                                               "hsZigZag",
                                               "hsWave",
                                               "hsDiagonalBrick",
                                               "hsHorizontalBrick",
                                               "hsWeave",
                                               "hsPlaid",
                                               "hsDivot",
                                               "hsDottedGrid",
                                               "hsDottedDiamond",
                                               "hsShingle",
                                               "hsTrellis",
                                               "hsSphere",
                                               "hsSmallGrid",
                                               "hsSmallCheckerBoard",
                                               "hsLargeCheckerBoard",
                                               "hsOutlinedDiamond",
                                               "hsSolidDiamond"});

// Declared under the graphics object rather than the platform brush: the
// chart brush redeclares Color with its own stored rule.
[[maybe_unused]] const TClassInfo& ZuzBrushClass = PublishClass<TZuzBrush>(
    "TZuzBrush", "TGraphicsObject",
    {
        PropColor("BackColor", &TZuzBrush::BackColor, &TZuzBrush::SetBackColor, clNone),
        PropColor("Color", &TZuzBrush::Color, &TZuzBrush::SetColor).Stored(&TZuzBrush::IsColorStored),
        PropObj("Gradient", &TZuzBrush::Gradient, &TZuzBrush::SetGradient).Stored(&TZuzBrush::IsGradientStored),
        PropEnum("HatchStyle", &TZuzBrush::HatchStyle, &TZuzBrush::SetHatchStyle, HatchStyleInfo, hsHorizontal),
        PropObj("Image", &TZuzBrush::Image, &TZuzBrush::SetImage).Stored(&TZuzBrush::HasImage),
        PropEnum("Style", &TZuzBrush::Style, &TZuzBrush::SetStyle, BrushStyleInfo).Stored(&TZuzBrush::IsStyleStored),
    });
} // namespace

TZuzBrush::TZuzBrush(TNotifyEvent OnChangeEvent)
{
  // Makes clDefault both the colour and its unstored default, so an untouched brush does not write
  // its colour. The handler is attached only afterwards, so construction notifies nobody.
  InitColor(clDefault);
  OnChange = std::move(OnChangeEvent);
}

// Defined here, where TZuzGradient and TZuzPicture are complete types; the header only declares
// them, and their unique_ptr members could not be destroyed there.
TZuzBrush::~TZuzBrush() = default;

String TZuzBrush::ClassName() const { return QStringLiteral("TZuzBrush"); }

// DefaultColor, DefaultStyle and StyleAlwaysStored are not copied: they belong to the owner of
// this brush, not to the look being assigned. A source that is not a chart brush leaves the
// picture, gradient, hatch and back colour alone.
void TZuzBrush::Assign(TPersistent* Source)
{
  if (auto* B = dynamic_cast<TZuzBrush*>(Source)) {
    if (B == this)
      return;
    // SetImage can notify by itself, so a handler may run here while the other values are still
    // the old ones; the platform copy at the end notifies once everything is in place.
    SetImage(B->FImage.get());
    FBackColor = B->FBackColor;
    // Written directly, because SetHatchStyle could also change Style, which the platform copy
    // takes from the source.
    FHatchStyle = B->FHatchStyle;
    AssignMadePart(FGradient, B->FGradient.get(), [this] { return std::make_unique<TZuzGradient>(OnChange); });
  }
  TBrush::Assign(Source);
}

void TZuzBrush::SetBackColor(TColor Value)
{
  if (FBackColor == Value)
    return;
  FBackColor = Value;
  Changed();
}

void TZuzBrush::SetHatchStyle(THatchStyle Value)
{
  // Setting the present hatch again ends here and so leaves Style as it is.
  if (FHatchStyle == Value)
    return;
  FHatchStyle = Value;
  if (Value <= hsDiagonalCross) {
    // The platform's own hatches, without a second notification.
    TNotifyEvent Saved = std::move(OnChange);
    // A moved-from handler is not guaranteed to be empty, so it is cleared before SetStyle can
    // call it.
    OnChange = nullptr;
    // hsHorizontal (0) becomes style 2 and hsDiagonalCross (5) becomes 7, so the first six hatches
    // must keep the order of the platform's styles. Later patterns leave Style unchanged.
    SetStyle(static_cast<TBrushStyle>(Value + 2));
    OnChange = std::move(Saved);
  }
  Changed();
}

TZuzGradient* TZuzBrush::Gradient()
{
  // Merely reading this property creates the gradient, and IsGradientStored is true from then on.
  // Code that only wants to look should use GradientIfAny.
  if (!FGradient)
    FGradient = std::make_unique<TZuzGradient>(ForwardNotify(OnChange));
  return FGradient.get();
}

void TZuzBrush::SetGradient(TZuzGradient* Value)
{
  AssignMadePart(FGradient, Value, [this] { return std::make_unique<TZuzGradient>(OnChange); });
  Changed();
}

TZuzPicture* TZuzBrush::Image()
{
  if (!FImage) {
    FImage = std::make_unique<TZuzPicture>();
    FImage->OnChange = ForwardNotify(OnChange);
  }
  return FImage.get();
}

void TZuzBrush::SetImage(TZuzPicture* Value)
{
  // With nothing to free there is no change to report. SetGradient has no such test and notifies
  // even when no gradient existed.
  if (!Value && !FImage)
    return;
  AssignMadePart(FImage, Value, [this] {
    auto Fresh = std::make_unique<TZuzPicture>();
    Fresh->OnChange = OnChange;
    return Fresh;
  });
  Changed();
}

void TZuzBrush::Clear()
{
  // Each step announces its own change, so one Clear can notify several times, and it does so at
  // least once through SetGradient.
  SetStyle(bsClear);
  SetImage(nullptr);
  SetGradient(nullptr);
}

// Stricter than HasImage, which is already true for an empty picture that Image() has just made.
bool TZuzBrush::HasGraphic() const { return FImage && FImage->Graphic() && !FImage->Graphic()->Empty(); }

// Tests the field instead of calling Gradient(), which would create one.
bool TZuzBrush::HasGradient() const { return FGradient && FGradient->Visible(); }

void TZuzBrush::InitColor(TColor Value)
{
  TNotifyEvent Saved = std::move(OnChange);
  OnChange = nullptr;
  SetColor(Value);
  // Moving the default along with the colour keeps IsColorStored false until another colour is
  // set: after InitColor(clWhite) a red brush is written, and one set back to white is not.
  DefaultColor = Value;
  OnChange = std::move(Saved);
}
