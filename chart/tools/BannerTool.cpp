/*
 * Moves and blinks an annotation's text with two timers. DoScroll advances IXPos by FStep and
 * wraps it, and GetXOffset turns IXPos into the offset of the text in its box. DoBlink flips
 * IDraw, and ChartEvent lets the annotation work only while IDraw is set. The timers also hold the
 * Scroll, Blink and ScrollDelay settings, so they must exist before any setter runs.
 */
#include "chart/tools/BannerTool.h"

#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"
#include "platform/Timer.h"

namespace {

const TEnumInfo BannerScrollDirectionInfo("TScrollDirection", {"sdRightLeft", "sdLeftRight"});

using TBT = TBannerTool;

[[maybe_unused]] const TClassInfo& BannerToolClass =
    PublishClass<TBT>("TBannerTool", "TAnnotationTool",
                      {
                          PropBool("Blink", &TBT::Blink, &TBT::SetBlink, false),
                          PropInt("BlinkDelayOff", &TBT::BlinkDelayOff, &TBT::SetBlinkDelayOff, 1000),
                          PropInt("BlinkDelayOn", &TBT::BlinkDelayOn, &TBT::SetBlinkDelayOn, 1000),
                          PropBool("Scroll", &TBT::Scroll, &TBT::SetScroll, true),
                          PropInt("ScrollDelay", &TBT::ScrollDelay, &TBT::SetScrollDelay, 50),
                          PropEnum("ScrollDirection", &TBT::ScrollDirection, &TBT::SetScrollDirection,
                                   BannerScrollDirectionInfo, sdRightLeft),
                          PropInt("ScrollStep", &TBT::ScrollStep, &TBT::SetScrollStep, 5),
                      });

} // namespace

TBannerTool::TBannerTool(TComponent* AOwner)
    : TAnnotationTool(AOwner), IScroll(std::make_unique<TTimer>(nullptr)), IBlink(std::make_unique<TTimer>(nullptr))
{
  IScroll->SetInterval(50);
  // The callbacks capture this, which holds because the tool owns both timers and they are
  // destroyed with it.
  IScroll->OnTimer = [this](TObject*) { DoScroll(); };
  IScroll->SetEnabled(true);
  IBlink->SetEnabled(false);
  IBlink->SetInterval(FBlinkOn);
  IBlink->OnTimer = [this](TObject*) { DoBlink(); };
}

// Defined here because the header only declares TTimer, and unique_ptr needs the whole type to
// delete it.
TBannerTool::~TBannerTool() = default;

String TBannerTool::ClassName() const { return QStringLiteral("TBannerTool"); }
String TBannerTool::Description() const { return ZuzMsg_BannerTool; }
String TBannerTool::LongDescription() const { return ZuzMsg_BannerToolDesc; }
String TBannerTool::GetEditorClass() const { return QStringLiteral("TBannerEditor"); }

void TBannerTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TBannerTool*>(Source)) {
    // The delays go through their setters so that the phase under way gets its new time. IXPos and
    // IDraw are not taken over.
    SetBlinkDelayOff(T->FBlinkOff);
    SetBlinkDelayOn(T->FBlinkOn);
    FScrollDir = T->FScrollDir;
    FStep = T->FStep;
    SetBlink(T->Blink());
    SetScroll(T->Scroll());
    SetScrollDelay(T->ScrollDelay());
  }
  TAnnotationTool::Assign(Source);
}

bool TBannerTool::Scroll() const { return IScroll->Enabled(); }

void TBannerTool::SetScroll(bool Value)
{
  IScroll->SetEnabled(Value);
  if (Active())
    Repaint();
}

int32_t TBannerTool::ScrollDelay() const { return static_cast<int32_t>(IScroll->Interval()); }
void TBannerTool::SetScrollDelay(int32_t Value) { IScroll->SetInterval(static_cast<uint32_t>(std::max(0, Value))); }

void TBannerTool::SetScrollDirection(TScrollDirection Value)
{
  if (FScrollDir == Value)
    return;
  FScrollDir = Value;
  IXPos = 0;
  if (Active())
    Repaint();
}

void TBannerTool::SetScrollStep(int32_t Value) { SetIntegerProperty(FStep, std::max(1, Value)); }

bool TBannerTool::Blink() const { return IBlink->Enabled(); }

void TBannerTool::SetBlinkDelayOn(int32_t Value)
{
  SetIntegerProperty(FBlinkOn, Value);
  // Only the shown phase runs on this time; in the hidden one the new value waits for DoBlink to
  // arm the next phase.
  if (IDraw)
    ArmPhase();
}

void TBannerTool::SetBlinkDelayOff(int32_t Value)
{
  SetIntegerProperty(FBlinkOff, Value);
  if (!IDraw)
    ArmPhase();
}

// Negative times become 0 before the cast, which would otherwise turn them into huge unsigned
// intervals.
void TBannerTool::ArmPhase() { IBlink->SetInterval(static_cast<uint32_t>(std::max(0, IDraw ? FBlinkOn : FBlinkOff))); }

void TBannerTool::SetBlink(bool Value)
{
  IBlink->SetEnabled(Value);
  if (Active())
    Repaint();
}

void TBannerTool::DoScroll()
{
  // The timer keeps running for an inactive tool, so the text goes on from the same place once it
  // is active again.
  if (!Active())
    return;
  IScroll->SetEnabled(false);
  // The text crosses two box widths, one to enter and one to leave. With a width of 100 and a step
  // of 5, IXPos reaches 200, and the next step, 205, puts it back to 0.
  const int32_t Span = 2 * Shape()->Width();
  if (FScrollDir == sdLeftRight) {
    IXPos += FStep;
    if (IXPos > Span)
      IXPos = 0;
  } else {
    IXPos -= FStep;
    if (IXPos < -Span)
      IXPos = 0;
  }
  Repaint();
  IScroll->SetEnabled(true);
}

void TBannerTool::DoBlink()
{
  if (!Active())
    return;
  IBlink->SetEnabled(false);
  // The flip comes before ArmPhase, which picks the interval by IDraw: going from shown to hidden
  // arms FBlinkOff.
  IDraw = !IDraw;
  ArmPhase();
  Repaint();
  IBlink->SetEnabled(true);
}

int32_t TBannerTool::GetXOffset()
{
  if (!Scroll())
    return 0;
  const int32_t W = Shape()->Width();
  // At IXPos 0 the text is one width outside the box. Right to left with a width of 100, the
  // offset runs from 100 through 0 (IXPos -100) to -100 (IXPos -200).
  return FScrollDir == sdLeftRight ? IXPos - W : W + IXPos;
}

void TBannerTool::ChartEvent(TChartToolEvent AEvent)
{
  // The hidden phase withholds every chart event from the annotation, not just the drawing ones.
  if (IDraw)
    TAnnotationTool::ChartEvent(AEvent);
}
