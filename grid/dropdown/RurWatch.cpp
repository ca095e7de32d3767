/*
 * Draws an analogue clock face with hands and lets the user set its time by mouse or keys, or
 * follow the system clock. The face (background, marks, numbers, AM/PM box) is kept in a bitmap
 * that InvalidateFace marks stale, while RepaintTime asks for new hands over the kept bitmap.
 * SetHour and SetMinute work in two phases when animation is on: the first call stores a target
 * and starts a timer, and each tick calls them again with FInternalCall set to apply one step.
 * FInternalSet marks changes of the half-day that must not scroll the AM/PM box. Appearance and
 * settings report through OnChange handlers that the clock installs in its constructor and removes
 * in its destructor.
 */
#include "grid/dropdown/RurWatch.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownGdip.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlTypeInfo.h"
#include "platform/Graphics.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "platform/VirtualKeys.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <numbers>

using DropDownGdip::TPointF;

// ---------------------------------------------------------------------------
// TWatchSettings

TWatchSettings::~TWatchSettings() = default;

namespace RurWatchPublished {

const TEnumInfo WatchShapeInfo("TWatchShape", {"wsCircle", "wsRect", "wsRoundRect"});
const TEnumInfo WatchGradientInfo("TWatchGradient",
                                  {"wgRadial", "wgVertical", "wgDiagonalForward", "wgDiagonalBackward"});
const TEnumInfo HourMarkStyleInfo("THourMarkStyle", {"hmsLine", "hmsQuartDblLine"});
const TEnumInfo TickMarksInfo("TTickMarks", {"tmAll", "tmHours", "tmQuartHours", "tmNone"});
const TEnumInfo AMPMFrameInfo("TAMPMFrame", {"apRect", "apRoundRect"});
const TEnumInfo PointerStyleInfo("TPointerStyle", {"psLine", "psShortLine", "psPointer", "psLineArrow"});
const TEnumInfo WatchStyleInfo("TWatchStyle", {"wsClassic", "wsTower", "wsFluorescent", "wsEmerald", "wsBlueStar",
                                               "wsFuchsia", "wsBlack", "wsBlackWhite", "wsGray", "wsSuperNova",
                                               "wsSports", "wsSmooth", "wsCustom"});

using WS = TWatchSettings;
// The call to PublishClass runs while this file's namespace-scope objects are initialised; nothing
// here reads the reference afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& WatchSettingsClass =
    PublishClass<WS>("TWatchSettings", "TPersistent",
                     {
                         PropBool("Auto", &WS::Auto, &WS::SetAuto, false),
                         PropInt("TimeOffset", &WS::TimeOffset, &WS::SetTimeOffset, 0),
                         PropBool("Second", &WS::Second, &WS::SetSecond, true),
                     });

// The clock's looks carry no declared default: a preset or a component
// style has replaced the plain defaults before a form is read, so a value
// equal to a plain default must still be written to come back.
using WA = TWatchAppearance;
// The enum tables this list refers to must stay above it, since objects of one file are
// initialised from top to bottom.
[[maybe_unused]] const TClassInfo& WatchAppearanceClass = PublishClass<WA>(
    "TWatchAppearance", "TPersistent",
    {
        PropInt("Size", &WA::Size, &WA::SetSize),
        PropEnum("Shape", &WA::Shape, &WA::SetShape, WatchShapeInfo),
        PropColor("BackgroundColor", &WA::BackgroundColor, &WA::SetBackgroundColor),
        PropColor("BackgroundColorTo", &WA::BackgroundColorTo, &WA::SetBackgroundColorTo),
        PropEnum("BackgroundGradient", &WA::BackgroundGradient, &WA::SetBackgroundGradient, WatchGradientInfo),
        PropObj("Picture", &WA::Picture, &WA::SetPicture),
        PropColor("BorderColor", &WA::BorderColor, &WA::SetBorderColor),
        PropInt("BorderWidth", &WA::BorderWidth, &WA::SetBorderWidth),
        PropColor("HourColor", &WA::HourColor, &WA::SetHourColor),
        PropInt("HourMarkLength", &WA::HourMarkLength, &WA::SetHourMarkLength),
        PropInt("HourMarkWidth", &WA::HourMarkWidth, &WA::SetHourMarkWidth),
        PropEnum("HourMarkStyle", &WA::HourMarkStyle, &WA::SetHourMarkStyle, HourMarkStyleInfo),
        PropColor("MinuteColor", &WA::MinuteColor, &WA::SetMinuteColor),
        PropInt("MinuteMarkLength", &WA::MinuteMarkLength, &WA::SetMinuteMarkLength),
        PropInt("MinuteMarkWidth", &WA::MinuteMarkWidth, &WA::SetMinuteMarkWidth),
        PropEnum("TickMarks", &WA::TickMarks, &WA::SetTickMarks, TickMarksInfo),
        PropObj("HourFont", &WA::HourFont, &WA::SetHourFont),
        PropObj("AMPMFont", &WA::AMPMFont, &WA::SetAMPMFont),
        PropColor("AMPMColor", &WA::AMPMColor, &WA::SetAMPMColor),
        PropColor("AMPMBorderColor", &WA::AMPMBorderColor, &WA::SetAMPMBorderColor),
        PropEnum("AMPMFrame", &WA::AMPMFrame, &WA::SetAMPMFrame, AMPMFrameInfo),
        PropEnum("PointerStyle", &WA::PointerStyle, &WA::SetPointerStyle, PointerStyleInfo),
        PropColor("HourPointer", &WA::HourPointer, &WA::SetHourPointer),
        PropColor("MinutePointer", &WA::MinutePointer, &WA::SetMinutePointer),
        PropColor("SecondPointer", &WA::SecondPointer, &WA::SetSecondPointer),
        PropColor("HourPointerShadow", &WA::HourPointerShadow, &WA::SetHourPointerShadow),
        PropColor("MinutePointerShadow", &WA::MinutePointerShadow, &WA::SetMinutePointerShadow),
        PropInt("HourPointerSize", &WA::HourPointerSize, &WA::SetHourPointerSize),
        PropInt("MinutePointerSize", &WA::MinutePointerSize, &WA::SetMinutePointerSize),
        PropInt("SecondPointerSize", &WA::SecondPointerSize, &WA::SetSecondPointerSize),
        PropInt("CenterPointSize", &WA::CenterPointSize, &WA::SetCenterPointSize),
        PropColor("CenterPointColor", &WA::CenterPointColor, &WA::SetCenterPointColor),
        PropColor("CenterPointBorderColor", &WA::CenterPointBorderColor, &WA::SetCenterPointBorderColor),
        PropColor("CenterPointOuterBorderColor", &WA::CenterPointOuterBorderColor, &WA::SetCenterPointOuterBorderColor),
    });

using RW = TRurWatch;
[[maybe_unused]] const TClassInfo& RurWatchClass = PublishClass<RW>(
    "TRurWatch", "TCustomControl",
    {
        // The preset first: the appearance read after it keeps any colour
        // changed since the preset was chosen.
        PropEnum("Style", &RW::Style, &RW::SetStyle, WatchStyleInfo, wsClassic),
        PropObj("Appearance", &RW::Appearance, &RW::SetAppearance),
        PropObj("Settings", &RW::Settings, &RW::SetSettings),
        PropFloat("Time", &RW::Time, &RW::SetTime),
        PropBool("Animation", &RW::Animation, &RW::SetAnimation, true),
        PropInt("AnimationFactor", &RW::AnimationFactor, &RW::SetAnimationFactor, 10),
        PropBool("ReadOnly", &RW::ReadOnly, &RW::SetReadOnly, false),
        PropInt("Resolution", &RW::Resolution, &RW::SetResolution, 1).Stored(&RW::IsResolutionStored),
        // Presets switch these off: read after the preset, a switch turned
        // back on must have been written to come back on.
        PropBool("ShowAMPM", &RW::ShowAMPM, &RW::SetShowAMPM),
        PropBool("ShowNumbers", &RW::ShowNumbers, &RW::SetShowNumbers),
        PropEvent("OnChange", &RW::OnChange),
        PropStr("Version", &RW::Version, &RW::SetVersion),
        PropSet("Anchors", &RW::Anchors, &RW::SetAnchors, AnchorsInfo, AnchorBit(akLeft) | AnchorBit(akTop)),
        PropObj("Constraints", &RW::Constraints, &RW::SetConstraints),
        PropInt("DragCursor", &RW::DragCursor, &RW::SetDragCursor, crDrag),
        PropEnum("DragKind", &RW::DragKind, &RW::SetDragKind, DragKindInfo, dkDrag),
        PropObj("PopupMenu", &RW::PopupMenu, &RW::SetPopupMenu),
        PropInt("TabOrder", &RW::TabOrder, &RW::SetTabOrder, -1),
        PropEvent("OnDragDrop", &RW::OnDragDrop),
        PropEvent("OnDragOver", &RW::OnDragOver),
        PropEvent("OnStartDock", &RW::OnStartDock),
        PropEvent("OnEndDock", &RW::OnEndDock),
        PropEvent("OnMouseEnter", &RW::OnMouseEnter),
        PropEvent("OnMouseLeave", &RW::OnMouseLeave),
    });

} // namespace RurWatchPublished

String TWatchSettings::ClassName() const { return QStringLiteral("TWatchSettings"); }

// Seconds and offset are copied without notice; SetAuto comes last, so a handler that it calls
// already sees all three new values. It raises OnChange only if Auto differs.
void TWatchSettings::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TWatchSettings*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FSeconds = S->FSeconds;
  FTimeOffset = S->FTimeOffset;
  SetAuto(S->FAuto);
}

void TWatchSettings::SetAuto(bool Value)
{
  if (FAuto == Value)
    return;
  FAuto = Value;
  FireNotify(OnChange, this);
}

// The offset counts in minutes: GetDisplayTime divides it by 1440. It may be negative, and no
// range is enforced.
void TWatchSettings::SetTimeOffset(int32_t Value)
{
  if (FTimeOffset == Value)
    return;
  FTimeOffset = Value;
  FireNotify(OnChange, this);
}

void TWatchSettings::SetSecond(bool Value)
{
  if (FSeconds == Value)
    return;
  FSeconds = Value;
  FireNotify(OnChange, this);
}

// ---------------------------------------------------------------------------
// TWatchAppearance

TWatchAppearance::TWatchAppearance()
    : FHourFont(std::make_unique<TFont>()), FAMPMFont(std::make_unique<TFont>()), FPicture(std::make_unique<TPicture>())
{
  // Runs before the handlers are connected, so building the object raises no OnChange.
  InitializeDefault();
  FHourFont->OnChange = [this](TObject*) { Changed(); };
  FAMPMFont->OnChange = [this](TObject*) { Changed(); };
  FPicture->OnChange = [this](TObject*) { Changed(); };
}

// The handlers hold a bare pointer to this object, so they are cut before the fonts and the
// picture are destroyed.
TWatchAppearance::~TWatchAppearance()
{
  FHourFont->OnChange = nullptr;
  FAMPMFont->OnChange = nullptr;
  FPicture->OnChange = nullptr;
}

String TWatchAppearance::ClassName() const { return QStringLiteral("TWatchAppearance"); }

void TWatchAppearance::Changed() { FireNotify(OnChange, this); }

// Writes the fields directly and mutes the fonts and the picture, so a reset raises no OnChange; a
// caller that needs a repaint must ask for it.
void TWatchAppearance::InitializeDefault()
{
  // Zero means no fixed size: GetWatchRect then fits the dial to the client area.
  FSize = 0;
  FShape = wsCircle;
  FBackgroundColor = 0xFFFFFF;
  FBackgroundColorTo = clNone;
  FBackgroundGradient = wgVertical;
  FBorderColor = 0;
  FBorderWidth = 4;
  FBorderStyle = wbLine;
  FHourColor = 0;
  // Zero means proportional: DrawTickMarks then lets the hour marks cover the outer tenth of the
  // mark radius.
  FHourMarkLength = 0;
  FHourMarkWidth = 1;
  FHourMarkStyle = hmsLine;
  FMinuteColor = 0x808080;
  // Zero means proportional here too, the outer twentieth of the mark radius.
  FMinuteMarkLength = 0;
  FMinuteMarkWidth = 1;
  FTickMarks = tmAll;
  FAMPMColor = 0xFFFFFF;
  FAMPMBorderColor = 0;
  FAMPMFrame = apRect;
  FPointerStyle = psLine;
  FHourPointer = 0;
  FMinutePointer = 0;
  FSecondPointer = 0x0000FF;
  FHourPointerShadow = clBtnShadow;
  FMinutePointerShadow = clBtnShadow;
  FSecondPointerShadow = clBtnShadow;
  FHourPointerSize = 4;
  FMinutePointerSize = 3;
  FSecondPointerSize = 1;
  FCenterPointSize = 4;
  FCenterPointColor = 0;
  FCenterPointBorderColor = clNone;
  FCenterPointOuterBorderColor = clNone;
  FRounding = 0;
  // Takes the font's handler off while the four setters run and puts it back afterwards, so that
  // none of them reaches Changed.
  const auto Quiet = [](TFont* F, int32_t Size) {
    auto Was = std::move(F->OnChange);
    // Moving a handler out does not promise to leave the source empty, so it is cleared
    // explicitly.
    F->OnChange = nullptr;
    F->SetName(QStringLiteral("Tahoma"));
    F->SetSize(Size);
    F->SetStyle(0);
    F->SetColor(0);
    F->OnChange = std::move(Was);
  };
  Quiet(FHourFont.get(), 8);
  Quiet(FAMPMFont.get(), 10);
  auto Was = std::move(FPicture->OnChange);
  FPicture->OnChange = nullptr;
  FPicture->Assign(nullptr);
  FPicture->OnChange = std::move(Was);
}

// The closing Changed call raises OnChange even when the new font equals the old one; if the font
// reports its own change as well, OnChange is raised more than once.
void TWatchAppearance::SetHourFont(const TFont* Value)
{
  FHourFont->Assign(const_cast<TFont*>(Value));
  Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont* Value)
{
  FAMPMFont->Assign(const_cast<TFont*>(Value));
  Changed();
}

void TWatchAppearance::SetPicture(const TPicture* Value)
{
  FPicture->Assign(const_cast<TPicture*>(Value));
  Changed();
}

void TWatchAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TWatchAppearance*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // Every field quietly; then three through their setters, which raise
  // OnChange only when one of them changed.
  const TColor Outer = S->FCenterPointOuterBorderColor;
  const TTickMarks Ticks = S->FTickMarks;
  const THourMarkStyle MarkStyle = S->FHourMarkStyle;
  // The fonts and the picture lose their handlers for the length of the copy, otherwise each
  // Assign below could announce a half-copied appearance.
  auto Hour = std::move(FHourFont->OnChange), Ampm = std::move(FAMPMFont->OnChange),
       Pic = std::move(FPicture->OnChange);
  FHourFont->OnChange = nullptr;
  FAMPMFont->OnChange = nullptr;
  FPicture->OnChange = nullptr;
  const TColor OldOuter = FCenterPointOuterBorderColor;
  const TTickMarks OldTicks = FTickMarks;
  const THourMarkStyle OldMarkStyle = FHourMarkStyle;
  FSize = S->FSize;
  FShape = S->FShape;
  FBackgroundColor = S->FBackgroundColor;
  FBackgroundColorTo = S->FBackgroundColorTo;
  FBackgroundGradient = S->FBackgroundGradient;
  FBorderColor = S->FBorderColor;
  FBorderWidth = S->FBorderWidth;
  FBorderStyle = S->FBorderStyle;
  FHourColor = S->FHourColor;
  FHourMarkLength = S->FHourMarkLength;
  FHourMarkWidth = S->FHourMarkWidth;
  FMinuteColor = S->FMinuteColor;
  FMinuteMarkLength = S->FMinuteMarkLength;
  FMinuteMarkWidth = S->FMinuteMarkWidth;
  FAMPMColor = S->FAMPMColor;
  FAMPMBorderColor = S->FAMPMBorderColor;
  FAMPMFrame = S->FAMPMFrame;
  FPointerStyle = S->FPointerStyle;
  FHourPointer = S->FHourPointer;
  FMinutePointer = S->FMinutePointer;
  FSecondPointer = S->FSecondPointer;
  FHourPointerShadow = S->FHourPointerShadow;
  FMinutePointerShadow = S->FMinutePointerShadow;
  FSecondPointerShadow = S->FSecondPointerShadow;
  FHourPointerSize = S->FHourPointerSize;
  FMinutePointerSize = S->FMinutePointerSize;
  FSecondPointerSize = S->FSecondPointerSize;
  FCenterPointSize = S->FCenterPointSize;
  FCenterPointColor = S->FCenterPointColor;
  FCenterPointBorderColor = S->FCenterPointBorderColor;
  FRounding = S->FRounding;
  FHourFont->Assign(S->FHourFont.get());
  FAMPMFont->Assign(S->FAMPMFont.get());
  FPicture->Assign(S->FPicture.get());
  FHourFont->OnChange = std::move(Hour);
  FAMPMFont->OnChange = std::move(Ampm);
  FPicture->OnChange = std::move(Pic);
  FCenterPointOuterBorderColor = OldOuter;
  FTickMarks = OldTicks;
  FHourMarkStyle = OldMarkStyle;
  // By now the other fields are in place. Each of the three setters can raise OnChange, so a
  // handler may run up to three times, the first time with the old tick and hour mark styles still
  // set.
  SetCenterPointOuterBorderColor(Outer);
  SetTickMarks(Ticks);
  SetHourMarkStyle(MarkStyle);
}

// ---------------------------------------------------------------------------
// TRurWatch

namespace {

// The hands are repainted ten times a second while the clock follows the system time, so the
// second hand moves at most about a tenth of a second late.
constexpr uint32_t WatchTickMs = 100;
constexpr uint32_t WatchAnimationMs = 1;
// Pause for each pixel row that the AM/PM box scrolls.
constexpr int32_t WatchScrollPauseMs = 10;

void DecodeWatchTime(TDateTime T, int32_t& H, int32_t& M, int32_t& S, int32_t& Ms)
{
  uint16_t Hh = 0, Mm = 0, Ss = 0, Zz = 0;
  DecodeTime(T, Hh, Mm, Ss, Zz);
  H = Hh;
  M = Mm;
  S = Ss;
  Ms = Zz;
}

// Angles start at twelve o'clock and run clockwise, hence sine for X and a subtracted cosine for
// Y, because Y grows downwards. From centre (100, 100), 90 degrees and distance 50 give (150,
// 100). A negative distance goes the opposite way.
TPointF WatchPolar(TPointF Centre, double Degrees, double Distance)
{
  const double A = Degrees * std::numbers::pi / 180.0;
  return TPointF{Centre.X + Distance * std::sin(A), Centre.Y - Distance * std::cos(A)};
}

} // namespace

TRurWatch::TRurWatch(TComponent* AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()), FBKGCache(std::make_unique<TBitmap>())
{
  FAppearance->OnChange = [this](TObject*) { InvalidateFace(); };
  FSettings->OnChange = [this](TObject* S) { OnSettingsChanged(S); };
  // Both timers have the clock as their owner, which frees them, so the destructor does not delete
  // them. They start disabled; Auto switches this one on through OnSettingsChanged.
  FWatchTimer = new TTimer(this);
  FWatchTimer->SetEnabled(false);
  FWatchTimer->SetInterval(WatchTickMs);
  FWatchTimer->OnTimer = [this](TObject* S) { WatchTick(S); };
  FAnimationTimer = new TTimer(this);
  FAnimationTimer->SetEnabled(false);
  FAnimationTimer->SetInterval(WatchAnimationMs);
  FAnimationTimer->OnTimer = [this](TObject* S) { AnimationTick(S); };
  SetDoubleBuffered(true);
  SetBounds(Left(), Top(), 180, 180);
}

// Both handlers call into the clock, so they are removed before its members start to go away.
TRurWatch::~TRurWatch()
{
  FAppearance->OnChange = nullptr;
  FSettings->OnChange = nullptr;
}

String TRurWatch::ClassName() const { return QStringLiteral("TRurWatch"); }

String TRurWatch::Version() const
{
  constexpr uint32_t V = 0x01020101;
  return QStringLiteral("%1.%2.%3.%4").arg(V >> 24).arg((V >> 16) & 0xFF).arg((V >> 8) & 0xFF).arg(V & 0xFF);
}

// Assign raises nothing when just colours or sizes differ, so the face is invalidated here in
// either case.
void TRurWatch::SetAppearance(TWatchAppearance* Value)
{
  FAppearance->Assign(Value);
  InvalidateFace();
}
void TRurWatch::SetSettings(TWatchSettings* Value) { FSettings->Assign(Value); }

// True while a form is being loaded or designed; time changes then apply at once, without
// animation or scrolling.
bool TRurWatch::Quiet() const { return ComponentState() & (csLoading | csDesigning); }

// The timer's enabled state is the sole record of a running animation. It stays on until the tick
// after the one that reached the target.
bool TRurWatch::Animating() const { return FAnimationTimer->Enabled(); }

// Values above 30 are ignored and the old one stays. One and anything below it mean no rounding,
// because XYToMinute rounds only when the value exceeds 1.
void TRurWatch::SetResolution(int32_t Value)
{
  if (Value <= 30)
    FResolution = Value;
}

void TRurWatch::SetShowAMPM(bool Value)
{
  if (FShowAMPM == Value)
    return;
  FShowAMPM = Value;
  // The box is part of the cached face, so repainting the hands alone would not show the change.
  InvalidateFace();
}

void TRurWatch::SetShowNumbers(bool Value)
{
  if (FShowNumbers == Value)
    return;
  FShowNumbers = Value;
  InvalidateFace();
}

void TRurWatch::OnSettingsChanged(TObject*)
{
  if (FSettings->Auto()) {
    // The plain system time is stored; the offset is added only when GetDisplayTime reads the
    // clock.
    FTime = Now();
    FInternalSet = true;
    // The fraction of a day below one half is the morning: 0.25 is 06:00 and gives AM, 0.75 is
    // 18:00 and gives PM.
    SetAM(GetDisplayTime() - std::floor(GetDisplayTime()) < 0.5);
    FInternalSet = false;
  }
  // The timer is needed only in Auto mode; a time set by hand repaints when it changes.
  FWatchTimer->SetEnabled(FSettings->Auto());
  InvalidateFace();
}

TDateTime TRurWatch::GetDisplayTime() const
{
  // Days are the unit, so minutes are divided by 1440: an offset of 90 adds 0.0625 of a day, one
  // and a half hours. The offset has no effect on a time set by hand.
  if (FSettings->Auto())
    return Now() + FSettings->TimeOffset() / 1440.0;
  return FTime;
}

// Moves the hands at once, without animation and without raising OnChange. If the half-day changes
// as well, SetAM has marked the face stale, so the repaint renews the box too.
void TRurWatch::SetTime(TDateTime Value)
{
  if (Value == FTime)
    return;
  SetTimeDirect(Value);
  RepaintTime();
}

// Stores the time and brings FAM into line with it, so the two agree whichever setter was used.
// The hands are not repainted here; callers follow with RepaintTime.
void TRurWatch::SetTimeDirect(TDateTime Value)
{
  if (Value == FTime)
    return;
  FTime = Value;
  int32_t H, M, S, Ms;
  DecodeWatchTime(Value, H, M, S, Ms);
  FInternalSet = true;
  // The guard clears the flag even if SetAM throws; a flag left set would stop later scrolls of
  // the box.
  const auto Done = qScopeGuard([this] { FInternalSet = false; });
  SetAM(H < 12);
}

// Changes the half-day flag and the box, not the time itself, so a caller that means to move the
// time by twelve hours must do that separately.
void TRurWatch::SetAM(bool Value)
{
  if (FAM == Value)
    return;
  // Scrolling needs a visible clock and a filled box. It is also skipped for changes marked
  // FInternalSet, among them the one made while painting, where the Repaint below would re-enter
  // Paint.
  const bool Scroll =
      FAnimation && FShowAMPM && FAppearance->AMPMColor() != clNone && !FInternalSet && Showing() && !Quiet();
  FAM = Value;
  if (Scroll) {
    // The frame takes one pixel at the top and one at the bottom. For a box 16 high, Inside is 14:
    // towards PM the offset runs from 1 to 14, towards AM from 13 down to 0.
    const int32_t Inside = GetAMPMRect().Height() - 2;
    // Minus one means no scroll in progress; Paint draws the strip for zero and above.
    const auto Done = qScopeGuard([this] { FAMPMScroll = -1; });
    for (int32_t Step = 1; Step <= Inside; ++Step) {
      // The strip holds AM above PM: towards PM the window moves down.
      FAMPMScroll = Value ? Inside - Step : Step;
      Repaint();
      // This holds up the main thread: 14 rows take at least 140 ms, during which no other input
      // is handled.
      std::this_thread::sleep_for(std::chrono::milliseconds(WatchScrollPauseMs));
    }
  }
  InvalidateFace();
}

// ---------------------------------------------------------------------------
// Geometry

TRect TRurWatch::GetWatchRect() const
{
  const TRect C = ClientRect();
  const int32_t W = C.Width(), H = C.Height();
  const int32_t Size = FAppearance->Size();
  // Without a fixed size the dial leaves 10 pixels free on each side of the shorter dimension: a
  // client area of 180 by 180 gives a square of 160 and a radius of 80. A fixed size is capped at
  // the client area.
  const int32_t S = Size <= 0 ? std::min(W, H) - 20 : std::min({Size, W, H});
  const int32_t L = C.Left + (W - S) / 2, T = C.Top + (H - S) / 2;
  return TRect{L, T, L + S, T + S};
}

TPoint TRurWatch::GetCenterPoint() const
{
  const TRect R = GetWatchRect();
  return TPoint{R.Left + R.Width() / 2, R.Top + R.Height() / 2};
}

int32_t TRurWatch::GetRadius() const { return GetWatchRect().Width() / 2; }

int32_t TRurWatch::GetWatchBorderWidth() const { return FAppearance->BorderWidth(); }

// Places the box below the centre of the dial. It measures the text on the cache bitmap's canvas
// and leaves the AM/PM font selected there, so code drawing other text on that canvas must set its
// own font afterwards.
TRect TRurWatch::GetAMPMRect()
{
  // An empty rectangle for a hidden box: no point passes the half-open hit tests of the mouse
  // methods.
  if (!FShowAMPM)
    return TRect{-1, -1, -1, -1};
  TCanvas* C = FBKGCache->Canvas();
  C->Font()->Assign(FAppearance->AMPMFont());
  const TPoint S = RurDropDown::GetTextSize(C, QStringLiteral("AM"));
  const int32_t W = S.X + 8, H = S.Y;
  const TPoint Ce = GetCenterPoint();
  // A third of the room left between centre and rim goes above the box. With radius 80 and text
  // height 17 that is 63 / 3, so the box starts 21 pixels below the centre.
  const int32_t L = Ce.X - W / 2, T = Ce.Y + RoundInt32((GetRadius() - H) / 3.0);
  return TRect{L, T, L + W, T + H};
}

int32_t TRurWatch::XYToMinute(int32_t X, int32_t Y) const
{
  // Finds the angle from the horizontal in minutes, 0 to 15, then adds it to or takes it from 15
  // or 45 according to the quadrant. A point 100 across and 58 down or up from the centre is about
  // 30 degrees off, so A is 5: lower right gives 20, lower left 40, upper left 50, upper right 10.
  const TPoint C = GetCenterPoint();
  int32_t Dy = std::abs(C.Y - Y), Dx = std::abs(C.X - X);
  if (Dy == 0)
    Dy = 1;
  // Keeps the division below away from zero for points straight above or below the centre.
  if (Dx == 0)
    Dx = 1;
  const int32_t A = RoundInt32(std::atan(double(Dy) / Dx) * 180.0 / std::numbers::pi / 6.0);
  int32_t M = 0;
  if (X >= C.X && Y >= C.Y)
    M = 15 + A;
  else if (C.X >= X && Y >= C.Y)
    M = 45 - A;
  else if (C.X >= X && C.Y >= Y)
    M = 45 + A;
  else
    M = 15 - A;
  // Straight up falls into the upper left case and gives 45 + 15 = 60, which is minute 0.
  if (M < 0 || M > 59)
    M = 0;
  if (FResolution > 1) {
    // Rounds to the nearest multiple of the resolution: with 5, minute 58 becomes 12 * 5 = 60, the
    // top of the dial, and so 0.
    M = RoundInt32(double(M) / FResolution) * FResolution;
    if (M == 60)
      M = 0;
  }
  return M;
}

// Five minutes of the dial make an hour, and the half-day shown decides between the two possible
// hours: minute 20 is 4 in the morning and 16 in the afternoon. Twelve at the top is 0 or 12.
int32_t TRurWatch::XYToHour(int32_t X, int32_t Y) const
{
  const int32_t K = RoundInt32(XYToMinute(X, Y) / 5.0);
  if (K <= 0 || K == 12)
    return FAM ? 0 : 12;
  return FAM ? K : K + 12;
}

// ---------------------------------------------------------------------------
// Changing the time

void TRurWatch::SetHour(int32_t Value)
{
  int32_t H, M, S, Ms;
  DecodeWatchTime(GetDisplayTime(), H, M, S, Ms);
  // An hour outside 0..23, or the one already shown, is ignored without an error and raises
  // nothing.
  if (Value == H || Value < 0 || Value > 23)
    return;
  // Applies the hour at once when animation is off, when an animation step or a direct jump calls,
  // or while loading and designing.
  if (!FAnimation || FInternalCall || Quiet()) {
    // The whole part of FTime is the date, which stays as it is; minutes, seconds and milliseconds
    // are kept from the displayed time.
    SetTimeDirect(std::floor(FTime) + EncodeTime(Value, M, S, Ms));
    RepaintTime();
    // The stored target decides about the event, so the hours passed on the way to it stay silent.
    if (Value == FCurrentHourTo)
      FireNotify(OnChange, this);
    return;
  }
  FCurrentHourTo = static_cast<uint8_t>(Value);
  // One timer serves both hands, and this flag says which one moves. Starting an hour change while
  // the minute hand is moving leaves the minute where it has got to.
  FHourAnimating = true;
  FAnimationTimer->SetEnabled(true);
}

// Moves the minute in the same two phases as SetHour, and may carry into the next hour when the
// target is 0. A value outside 0..59 raises an exception, whereas SetHour ignores a bad hour.
void TRurWatch::SetMinute(int32_t Value)
{
  if (Value >= 60 || Value < 0)
    throw Exception(QStringLiteral("Invalid time"));
  int32_t H, M, S, Ms;
  DecodeWatchTime(GetDisplayTime(), H, M, S, Ms);
  if (Value == M)
    return;
  if (FAnimation && !FInternalCall && !Quiet()) {
    FCurrentMinuteTo = static_cast<uint8_t>(Value);
    // The minute at the start of the movement is remembered, because the step that lands on 0 must
    // know whether it came forward over the hour or back down to it.
    FMinuteFrom = static_cast<uint8_t>(M);
    FHourAnimating = false;
    FAnimationTimer->SetEnabled(true);
    return;
  }
  // With animation off, this single call is the whole movement, so it starts at the present
  // minute.
  if (!FAnimation)
    FMinuteFrom = static_cast<uint8_t>(M);
  // Running forward past the hour reaches minute 0 of the next one.
  if (Value == 0 && FMinuteFrom > 30) {
    // From 10:50 to minute 0 the result is 11:00, while from 10:20 it is 10:00. At 23:50 the hour
    // becomes 0 and the date does not change. Clearing FMinuteFrom keeps one movement from
    // carrying twice.
    H = H == 23 ? 0 : H + 1;
    FMinuteFrom = 0;
  }
  SetTimeDirect(std::floor(FTime) + EncodeTime(H, Value, S, Ms));
  RepaintTime();
  if (Value == FCurrentMinuteTo)
    FireNotify(OnChange, this);
}

// Takes one step towards the stored target, sized by the distance left, so the hand slows down as
// it arrives. The tick that finds the target reached stops the timer.
void TRurWatch::AnimationTick(TObject*)
{
  // Animation switched off in mid-movement stops the hand where it is; the stored target is not
  // applied.
  if (!FAnimation || Quiet()) {
    FAnimationTimer->SetEnabled(false);
    return;
  }
  int32_t H, M, S, Ms;
  DecodeWatchTime(GetDisplayTime(), H, M, S, Ms);
  // A factor below 1 would divide by zero or step backwards: the hand then
  // goes to its target in one step.
  const double Factor = FAnimationFactor >= 1 ? FAnimationFactor : 1;
  // With this set, SetHour and SetMinute apply the step instead of storing it as a new target and
  // animating again.
  FInternalCall = true;
  const auto Done = qScopeGuard([this] { FInternalCall = false; });
  if (FHourAnimating) {
    const int32_t Target = FCurrentHourTo;
    if (H == Target) {
      FAnimationTimer->SetEnabled(false);
      return;
    }
    // At least one hour, so the movement always ends, and never more than the distance left,
    // because the factor is at least 1.
    const int32_t Step = std::max<int32_t>(1, RoundInt32(std::abs(Target - H) / Factor));
    // The hour does not take the shorter way over midnight: from 23 to 1 it goes back through the
    // whole day.
    SetHour(Target > H ? H + Step : H - Step);
    return;
  }
  const int32_t Target = FCurrentMinuteTo;
  if (M == Target) {
    FAnimationTimer->SetEnabled(false);
    return;
  }
  const bool Wrapping = Target == 0 && M > 30;
  // On the way forward to the full hour the distance is counted up to 60: from 50 to 0 it is 10,
  // not 50.
  const int32_t Distance = Wrapping ? 60 - M : std::abs(Target - M);
  // From minute 10 to 50 with factor 10 the first step is 40 / 10 = 4, the next is 3.6 rounded to
  // 4, and the last ones are 1.
  const int32_t Step = std::max<int32_t>(1, RoundInt32(Distance / Factor));
  int32_t Next = 0;
  if (M < Target || (Target == 0 && M >= 31)) {
    Next = M + Step;
    // Reached only when running forward to the full hour: 59 + 1 becomes 0, and SetMinute then
    // carries the hour.
    if (Next > 59)
      Next = 0;
  } else {
    Next = M - Step;
  }
  SetMinute(Next);
}

void TRurWatch::HandleKey(uint16_t Key)
{
  // A clock that follows the system time takes no keys.
  if (FSettings->Auto())
    return;
  int32_t H, M, S, Ms;
  DecodeWatchTime(GetDisplayTime(), H, M, S, Ms);
  // Sets an hour without animation. The keys use it to cross midnight, where the animation would
  // run the other way through all the hours between.
  const auto Direct = [this](int32_t Hour) {
    FInternalCall = true;
    const auto Done = qScopeGuard([this] { FInternalCall = false; });
    SetHour(Hour);
  };
  switch (Key) {
  case 'A':
    // Twelve hours back from the afternoon, 15 to 3; in the morning the key does nothing.
    if (H >= 12)
      SetHour(H - 12);
    break;
  case 'P':
    if (H < 12)
      SetHour(H + 12);
    break;
  case VK_PRIOR:
    if (H == 23)
      Direct(0);
    else
      SetHour(H + 1);
    break;
  case VK_NEXT:
    if (H == 0)
      Direct(23);
    else
      SetHour(H - 1);
    break;
  case VK_HOME:
    Direct(12);
    break;
  case VK_END:
    // Past the half hour this runs forward into the next hour, as SetMinute explains.
    SetMinute(0);
    break;
  case VK_LEFT:
    // Going back from minute 0 changes hour and minute together, so SetTime does it in one jump:
    // 10:00 becomes 09:59. At 00:00 it becomes 23:59 of the same date.
    if (M == 0)
      SetTime(std::floor(FTime) + EncodeTime(H == 0 ? 23 : H - 1, 59, S, Ms));
    else
      SetMinute(M - 1);
    break;
  case VK_RIGHT:
    if (M == 59)
      SetTime(std::floor(FTime) + EncodeTime(H, 0, S, Ms));
    else
      SetMinute(M + 1);
    break;
  default:
    break;
  }
}

// Claims the arrow and other keys, which Windows dialog handling would otherwise use to move the
// focus. Without a tab stop it claims none.
uint32_t TRurWatch::WMGetDlgCode() { return TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0; }

void TRurWatch::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseMove(Shift, X, Y);
  if (ComponentState() & csDesigning)
    return;
  const TRect B = GetAMPMRect();
  const bool Over = X >= B.Left && X < B.Right && Y >= B.Top && Y < B.Bottom;
  // The hand cursor marks the AM/PM box as clickable; a hidden box has an empty rectangle and
  // keeps the default cursor.
  SetCursor(Over ? crHandPoint : crDefault);
}

// Where the button is released decides what is set: outside the dial's circle the minute, in the
// AM/PM box the half-day, elsewhere inside the circle the hour. The box must be tested before the
// hour, since it lies within the circle.
void TRurWatch::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FReadOnly || FSettings->Auto())
    return;
  if (!DropDownGdip::PtInEllipse(TPoint{X, Y}, GetWatchRect())) {
    SetMinute(XYToMinute(X, Y));
    return;
  }
  const TRect B = GetAMPMRect();
  if (X >= B.Left && X < B.Right && Y >= B.Top && Y < B.Bottom) {
    // Called before the time changes, so that the box can scroll; SetTimeDirect later finds FAM
    // already right and leaves it alone. With animation off, SetTimeDirect makes the change.
    if (FAnimation)
      SetAM(!FAM);
    int32_t H, M, S, Ms;
    DecodeWatchTime(GetDisplayTime(), H, M, S, Ms);
    const int32_t Target = H < 12 ? H + 12 : H - 12;
    // Stored as the target so that SetHour raises OnChange for the new hour.
    FCurrentHourTo = static_cast<uint8_t>(Target);
    // The hour hand points the same way twelve hours apart, so the hour is set directly instead of
    // being run through the hours between.
    FInternalCall = true;
    const auto Done = qScopeGuard([this] { FInternalCall = false; });
    SetHour(Target);
    return;
  }
  SetHour(XYToHour(X, Y));
}

void TRurWatch::WatchTick(TObject*) { RepaintTime(); }

// ---------------------------------------------------------------------------
// Painting

void TRurWatch::RepaintTime()
{
  // Lets the next Paint reuse the cached face. If InvalidateFace was called as well, the face is
  // still redrawn, because Paint also checks FCacheValid.
  FHandsOnly = true;
  Invalidate();
}

void TRurWatch::InvalidateFace()
{
  FCacheValid = false;
  Invalidate();
}

void TRurWatch::Resize()
{
  TCustomControl::Resize();
  InvalidateFace();
}

void TRurWatch::Paint()
{
  const TRect C = ClientRect();
  // Any other paint draws the face afresh: an appearance taken over by
  // Assign changes colours without raising OnChange.
  if (!FHandsOnly || !FCacheValid || FBKGCache->Width() != C.Width() || FBKGCache->Height() != C.Height())
    UpdateCache();
  // The permission holds for one paint; a later one from another cause draws the face again.
  FHandsOnly = false;
  Canvas()->Draw(0, 0, FBKGCache.get());
  // The moving strip covers the resting box in the cached face and goes under the hands.
  if (FAMPMScroll >= 0)
    DrawAMPMScroll(Canvas());
  DrawHands(Canvas());
}

void TRurWatch::DrawAMPMScroll(TCanvas* C)
{
  const TWatchAppearance* A = FAppearance.get();
  const TRect B = GetAMPMRect();
  // The inside of the one-pixel frame, the same height that SetAM counts its steps by.
  const TRect In{B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1};
  const int32_t Inside = In.Height();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(A->AMPMColor());
  C->FillRect(In);
  // The window onto the strip: "AM" in its upper half, "PM" in its lower.
  TBitmap Strip;
  Strip.SetSize(In.Width(), 2 * Inside);
  Strip.Canvas()->Brush()->SetColor(A->AMPMColor());
  Strip.Canvas()->FillRect(TRect{0, 0, In.Width(), 2 * Inside});
  // Both text rectangles begin one pixel early, as the resting text's rectangle begins at the
  // frame line above the inside, so the text does not jump when the scroll ends.
  DrawAMPMText(Strip.Canvas(), QStringLiteral("AM"), TRect{0, -1, In.Width(), Inside});
  DrawAMPMText(Strip.Canvas(), QStringLiteral("PM"), TRect{0, Inside - 1, In.Width(), 2 * Inside});
  // Offset 0 shows the AM half and an offset of Inside shows the PM half; those between show part
  // of each.
  C->CopyRect(In, Strip.Canvas(), TRect{0, FAMPMScroll, In.Width(), FAMPMScroll + Inside});
  if (A->AMPMBorderColor() != clNone) {
    // With a solid brush the frame call would fill the box and wipe out the text just copied.
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(A->AMPMBorderColor());
    C->Pen()->SetWidth(1);
    if (A->AMPMFrame() == apRoundRect)
      C->RoundRect(B.Left, B.Top, B.Right, B.Bottom, 5, 5);
    else
      C->Rectangle(B.Left, B.Top, B.Right, B.Bottom);
  }
}

void TRurWatch::DrawAMPMText(TCanvas* C, const String& Text, const TRect& R) const
{
  DropDownGdip::DrawGDIPText(C, nullptr, taCenter, DropDownGdip::aaAntiAlias, true, true, FAppearance->AMPMFont(), Text,
                             R);
}

void TRurWatch::UpdateCache()
{
  const TRect Cl = ClientRect();
  FBKGCache->SetSize(Cl.Width(), Cl.Height());
  TCanvas* C = FBKGCache->Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(TRect{0, 0, Cl.Width(), Cl.Height()});
  // Back to front: the background would cover marks, numbers and box if it came later.
  DrawBackground(C);
  DrawTickMarks(C);
  DrawNumbers(C);
  DrawAMPM(C);
  // Set last, so an exception while drawing leaves the cache marked stale and the next paint tries
  // again.
  FCacheValid = true;
}

void TRurWatch::DrawBackground(TCanvas* C)
{
  using namespace DropDownGdip;
  const TWatchAppearance* A = FAppearance.get();
  const TRect Cl = ClientRect();
  const TPoint Ce = GetCenterPoint();
  TShape Shape;
  Shape.Kind = A->Shape() == wsCircle ? skCircle : A->Shape() == wsRect ? skRect : skRoundRect;
  // The rectangle is the whole client area, while centre and radius below are those of the dial.
  Shape.R = Cl;
  Shape.Centre = TPointF{double(Ce.X), double(Ce.Y)};
  Shape.Radius = GetRadius();
  Shape.Corner = 8;
  const TColor From = A->BackgroundColor();
  // Without a second colour both ends of the gradient are the same, which gives a plain fill.
  const TColor To = A->BackgroundColorTo() == clNone ? From : A->BackgroundColorTo();
  const TGraphic* G = A->Picture()->Graphic();
  // A loaded picture takes the place of the colour fill; the border is still drawn around it.
  if (G && !G->Empty()) {
    // A PNG at its own size; other pictures stretched over the client area
    // with the colour of their top-left pixel left clear.
    DrawGDIPImage(nullptr, C, Cl, true, true, G);
  } else if (A->BackgroundGradient() == wgRadial) {
    FillShapeRadial(C, Shape, From, To);
  } else {
    const TLinearMode Mode = A->BackgroundGradient() == wgVertical          ? lmVertical
                             : A->BackgroundGradient() == wgDiagonalForward ? lmForwardDiagonal
                                                                            : lmBackwardDiagonal;
    FillShapeLinear(C, Shape, From, To, Mode);
  }
  if (A->BorderStyle() == wbNone || A->BorderWidth() <= 0)
    return;
  // Right and Bottom lie one past the last pixel, so they are drawn in by one to keep the far
  // sides of the border inside the client area.
  if (Shape.Kind != skCircle)
    Shape.R = TRect{Cl.Left, Cl.Top, Cl.Right - 1, Cl.Bottom - 1};
  DrawShape(C, Shape, A->BorderColor(), A->BorderWidth());
}

void TRurWatch::DrawTickMarks(TCanvas* C)
{
  const TWatchAppearance* A = FAppearance.get();
  if (A->TickMarks() == tmNone)
    return;
  const TPoint Ce = GetCenterPoint();
  const TPointF O{double(Ce.X), double(Ce.Y)};
  // Marks end half a border width inside the radius, halved in whole numbers: radius 80 and border
  // 4 give 78, and hour marks of automatic length then start at 70.2.
  const double Ro = GetRadius() - A->BorderWidth() / 2;
  const double Ri = A->HourMarkLength() != 0 ? Ro - A->HourMarkLength() : 0.9 * Ro;
  const auto HourMark = [&](double Angle, bool Double) {
    if (!Double) {
      DropDownGdip::Line(C, WatchPolar(O, Angle, Ri), WatchPolar(O, Angle, Ro), A->HourColor(), A->HourMarkWidth());
      return;
    }
    // Two lines 2 pixels to either side, across the mark's direction.
    for (const double Side : {-2.0, 2.0}) {
      // A point 90 degrees further round is the sideways direction of the mark: at twelve o'clock
      // the shift is 2 pixels left or right, with no change in height.
      const TPointF Shift = WatchPolar(TPointF{0, 0}, Angle + 90, Side);
      const TPointF P1 = WatchPolar(O, Angle, Ri), P2 = WatchPolar(O, Angle, Ro);
      DropDownGdip::Line(C, {P1.X + Shift.X, P1.Y + Shift.Y}, {P2.X + Shift.X, P2.Y + Shift.Y}, A->HourColor(),
                         A->HourMarkWidth());
    }
  };
  // The four quarter marks are drawn in each mode but tmNone, and they alone can be double.
  for (int32_t Q = 0; Q < 4; ++Q)
    HourMark(90.0 * Q, A->HourMarkStyle() == hmsQuartDblLine);
  if (A->TickMarks() == tmAll || A->TickMarks() == tmHours)
    for (int32_t I = 0; I < 12; ++I)
      if (I % 3 != 0)
        HourMark(30.0 * I, false);
  if (A->TickMarks() != tmAll)
    return;
  // Minute marks skip the multiples of five, where the hour marks already stand.
  const double Rm = A->MinuteMarkLength() != 0 ? Ro - A->MinuteMarkLength() : 0.95 * Ro;
  for (int32_t I = 0; I < 60; ++I)
    if (I % 5 != 0)
      DropDownGdip::Line(C, WatchPolar(O, 6.0 * I, Rm), WatchPolar(O, 6.0 * I, Ro), A->MinuteColor(),
                         A->MinuteMarkWidth());
}

void TRurWatch::DrawNumbers(TCanvas* C)
{
  const TWatchAppearance* A = FAppearance.get();
  if (!FShowNumbers)
    return;
  const TPoint Ce = GetCenterPoint();
  const int32_t Ro = GetRadius() - A->BorderWidth() / 2;
  // Automatic marks count as a tenth of the radius plus 2: for 78 that is 8 + 2 = 10, which makes
  // NumberRadius 78 - 20 - 2 = 56.
  const int32_t L = A->HourMarkLength() != 0 ? A->HourMarkLength() : RoundInt32(0.1 * Ro) + 2;
  const int32_t NumberRadius = Ro - 2 * L - 2;
  C->Font()->Assign(A->HourFont());
  C->Brush()->SetStyle(bsClear);
  // The cached canvas outlives this method, so its background mode is put back on leaving, even
  // after an exception.
  const int32_t WasMode = C->SetBkMode(TRANSPARENT);
  const auto Restore = qScopeGuard([C, WasMode] { C->SetBkMode(WasMode); });
  for (int32_t I = 1; I <= 12; ++I) {
    // With quarter marks alone, only 3, 6, 9 and 12 are written.
    if (A->TickMarks() == tmQuartHours && I % 3 != 0)
      continue;
    const String Text = QString::number(I);
    const TPoint S = RurDropDown::GetTextSize(C, Text);
    // 10 and 11 are pulled towards the centre by part of the text height: at height 13 that is 3
    // pixels for 10 and 2 for 11.
    const int32_t E = I == 10 ? RoundInt32(0.2 * S.Y) : I == 11 ? RoundInt32(0.15 * S.Y) : 0;
    const double D = NumberRadius - E + L / 2;
    const double Angle = 30.0 * I * std::numbers::pi / 180.0;
    const int32_t X = Ce.X + RoundInt32(D * std::sin(Angle)) + 1, Y = Ce.Y - RoundInt32(D * std::cos(Angle)) + 1;
    // The point found above is the middle of the number, so half of the text's size is taken off
    // to get its top-left corner.
    C->TextOut(X - (S.X / 2 + 1), Y - (S.Y / 2 + 1), Text);
  }
}

void TRurWatch::DrawAMPM(TCanvas* C)
{
  const TWatchAppearance* A = FAppearance.get();
  if (!FShowAMPM)
    return;
  const TRect B = GetAMPMRect();
  if (A->AMPMColor() != clNone || A->AMPMBorderColor() != clNone) {
    // Fill and frame can each be absent: a clear brush leaves the background showing, and a clear
    // pen leaves out the frame.
    C->Brush()->SetStyle(A->AMPMColor() == clNone ? bsClear : bsSolid);
    if (A->AMPMColor() != clNone)
      C->Brush()->SetColor(A->AMPMColor());
    C->Pen()->SetStyle(A->AMPMBorderColor() == clNone ? psClear : psSolid);
    C->Pen()->SetColor(A->AMPMBorderColor() == clNone ? 0 : A->AMPMBorderColor());
    C->Pen()->SetWidth(1);
    if (A->AMPMFrame() == apRoundRect)
      C->RoundRect(B.Left, B.Top, B.Right, B.Bottom, 5, 5);
    else
      C->Rectangle(B.Left, B.Top, B.Right, B.Bottom);
    // The canvas is kept between updates, so a clear pen left here could make later lines vanish.
    C->Pen()->SetStyle(psSolid);
  }
  DrawAMPMText(C, FAM ? QStringLiteral("AM") : QStringLiteral("PM"), B);
}

void TRurWatch::DrawHands(TCanvas* C)
{
  using namespace DropDownGdip;
  const TWatchAppearance* A = FAppearance.get();
  const TDateTime T = GetDisplayTime();
  int32_t H, M, S, Ms;
  DecodeWatchTime(T, H, M, S, Ms);
  // The box turns with the clock; its text lives in the face, which SetAM
  // repaints.
  if (FSettings->Auto()) {
    // Suppresses the scroll, which would repaint from within a paint. If the half-day has changed,
    // SetAM invalidates the face and the following paint shows the new text; FAM then matches, so
    // this does not repeat.
    FInternalSet = true;
    SetAM(H < 12);
    FInternalSet = false;
  }
  const TPoint Ce = GetCenterPoint();
  const TPointF O{double(Ce.X), double(Ce.Y)};
  const double R = GetRadius();
  // The hour hand creeps half a degree a minute: at 3:30 it stands at 90 + 15 = 105 degrees and
  // the minute hand at 180.
  const double HourAngle = 30.0 * (H % 12) + 6.0 * (M / 12.0), MinuteAngle = 6.0 * M;
  // The colour value's three low bytes as they stand: a system colour's
  // number is not looked up.
  const auto Shadow = [](TColor Col) { return Col == clNone ? clNone : TColor(Col & 0xFFFFFF); };
  const auto Shifted = [](TPointF P, double Dx, double Dy) { return TPointF{P.X + Dx, P.Y + Dy}; };
  constexpr uint8_t ShadowAlpha = 80;

  // Draws a hand as a line, its shadow first so that the hand covers it. The shadow is shifted 3
  // pixels down and Dx sideways, and ends a little short of the tip.
  const auto LineHand = [&](double Angle, double Tip, double ShadowTip, double Dx, TColor Col, TColor Sh, double Width,
                            double ArrowAt, double ArrowAngle) {
    // The tail behind the centre is a tenth of the radius, except for the short style, which
    // starts at the centre.
    const double Back = A->PointerStyle() == psShortLine ? 0 : 0.1 * R;
    const TPointF From = WatchPolar(O, Angle + 180, Back);
    if (Shadow(Sh) != clNone)
      Line(C, Shifted(From, Dx, 3), Shifted(WatchPolar(O, Angle, ShadowTip), Dx, 3), Shadow(Sh), Width, ShadowAlpha);
    Line(C, From, WatchPolar(O, Angle, Tip), Col, Width);
    if (A->PointerStyle() == psLineArrow) {
      // An open arrowhead: two points set back from the tip and turned to either side, joined
      // through the tip. For the hour hand they lie at 0.4 of the radius, 10 degrees off.
      const TPointF Head[] = {WatchPolar(O, Angle + ArrowAngle, ArrowAt), WatchPolar(O, Angle, Tip),
                              WatchPolar(O, Angle - ArrowAngle, ArrowAt)};
      Polyline(C, Head, Col, Width);
    }
  };
  // Draws a hand as a filled kite: tail, left corner, tip, right corner. With radius 80 the hour
  // hand has a tail of 8, corners 4 to each side and a tip at 40. The pointer sizes play no part
  // in this style.
  const auto PointerHand = [&](double Angle, double Tip, TColor Col, TColor Sh) {
    const TPointF Shape[] = {WatchPolar(O, Angle + 180, 0.1 * R), WatchPolar(O, Angle - 90, 0.05 * R),
                             WatchPolar(O, Angle, Tip), WatchPolar(O, Angle + 90, 0.05 * R)};
    if (Shadow(Sh) != clNone) {
      TPointF Moved[4];
      for (int I = 0; I < 4; ++I)
        Moved[I] = Shifted(Shape[I], 1, 3);
      FillPolygon(C, Moved, Shadow(Sh), ShadowAlpha);
    }
    FillPolygon(C, Shape, Col);
  };
  if (A->PointerStyle() == psPointer) {
    PointerHand(HourAngle, 0.5 * R, A->HourPointer(), A->HourPointerShadow());
    PointerHand(MinuteAngle, 0.7 * R, A->MinutePointer(), A->MinutePointerShadow());
  } else {
    LineHand(HourAngle, 0.5 * R, 0.46 * R, -1, A->HourPointer(), A->HourPointerShadow(), A->HourPointerSize(), 0.4 * R,
             10);
    LineHand(MinuteAngle, 0.7 * R, 0.65 * R, 0, A->MinutePointer(), A->MinutePointerShadow(), A->MinutePointerSize(),
             0.6 * R, 7);
  }
  // The second hand appears only while the clock follows the system time, and jumps 6 degrees for
  // each whole second.
  if (FSettings->Auto() && FSettings->Second())
    Line(C, WatchPolar(O, 6.0 * S + 180, 0.2 * R), WatchPolar(O, 6.0 * S, 0.9 * R), A->SecondPointer(),
         A->SecondPointerSize());
  const double D = A->CenterPointSize();
  if (D <= 0)
    return;
  // Drawn after the hands so that the hub covers the place where they cross.
  FillEllipse(C, O, D, A->CenterPointColor());
  // The ring widths follow the hub size: for 10 the outer ring is 2 wide and the inner one, drawn
  // at 8, is 1 wide.
  const double Outer = RoundInt32(0.2 * D);
  DrawEllipse(C, O, D, A->CenterPointOuterBorderColor(), Outer);
  DrawEllipse(C, O, D - Outer, A->CenterPointBorderColor(), RoundInt32(0.1 * D));
}
