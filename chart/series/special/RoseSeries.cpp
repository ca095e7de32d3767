/*
 * Draws three polar charts, a wind rose, an analogue clock and a rose diagram, and registers them
 * with their published properties. The clock is driven by a timer: a tick asks for a repaint, and
 * drawing turns the time into hand angles and those into arrow tips. While active it hides its
 * chart's axes, so changes of chart, activity and lifetime must hand them back. Roses share a
 * stacking mode and read one another's values through the chart; DoBeforeDrawChart has to find the
 * first active one before petals are built. The classes are published during static
 * initialisation, before code here is called.
 */
#include "chart/series/special/RoseSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <numbers>

namespace RoseSeriesDetail {

// HandAngles answers degrees while HandTip passes radians to AngleToPos; this converts between
// them.
constexpr double RoseDegToRad = std::numbers::pi / 180;

using WR = TWindRoseSeries;
// Nothing reads the reference; it exists so that its initialiser runs PublishClass at load time.
// The default of 90 for RotationAngle has to agree with the constructor, which sets the same
// value, and the two False defaults with the field initialisers.
[[maybe_unused]] const TClassInfo& WindRoseClass = PublishClass<WR>(
    "TWindRoseSeries", "TCustomPolarSeries",
    {
        PropBool("MirrorAngles", &WR::MirrorAngles, &WR::SetMirrorAngles, false),
        PropBool("MirrorLabels", &WR::MirrorLabels, &WR::SetMirrorLabels, false),
        PropFloat("AngleIncrement", &WR::AngleIncrement, &WR::SetAngleIncrement, 10),
        PropObj("AngleValues", &WR::AngleValues, &WR::SetAngleValues),
        PropObj("Brush", &WR::Brush, &WR::SetBrush),
        PropColor("CircleBackColor", &WR::CircleBackColor, &WR::SetCircleBackColor, clDefault),
        PropObj("CircleGradient", &WR::CircleGradient, &WR::SetCircleGradient),
        PropBool("CircleLabels", &WR::CircleLabels, &WR::SetCircleLabels).Stored(false),
        PropObj("CircleLabelsFont", &WR::CircleLabelsFont, &WR::SetCircleLabelsFont).Stored(false),
        PropBool("CircleLabelsInside", &WR::CircleLabelsInside, &WR::SetCircleLabelsInside).Stored(false),
        PropInt("LabelsMargin", &WR::LabelsMargin, &WR::SetLabelsMargin).Stored(false),
        PropObj("Pen", &WR::Pen, &WR::SetPen),
        PropInt("RotationAngle", &WR::RotationAngle, &WR::SetRotationAngle, 90),
        PropEvent("OnGetPointerStyle", &WR::OnGetPointerStyle),
    });

using CH = TClockHand;
// Arrow has a default because the three hands start with the same 50. Height, Size and Width have
// none: the clock's constructor gives them different values per hand.
[[maybe_unused]] const TClassInfo& ClockHandClass =
    PublishClass<CH>("TClockHand", "TZuzCustomShapeBrushPen",
                     {
                         PropInt("Arrow", &CH::Arrow, &CH::SetArrow, 50),
                         PropObj("Brush", &CH::Brush, &CH::SetBrush),
                         PropInt("Height", &CH::Height, &CH::SetHeight),
                         PropObj("Pen", &CH::Pen, &CH::SetPen),
                         PropInt("Size", &CH::Size, &CH::SetSize),
                         PropBool("Visible", &CH::Visible, &CH::SetVisible).Stored(&CH::IsVisibleStored),
                         PropInt("Width", &CH::Width, &CH::SetWidth),
                     });

// A function-local static is built on first call, so the names are ready when ClockClass, itself a
// static initialiser, asks for them. The names stand in the order of the enum values.
const TEnumInfo& ClockStyleInfo()
{
  static const TEnumInfo Info("TClockSeriesStyle", {"cssDecimal", "cssRoman"});
  return Info;
}

const TEnumInfo& MultiRoseInfo()
{
  static const TEnumInfo Info("TMultiRose", {"mrNone", "mrStacked"});
  return Info;
}

using CS = TClockSeries;
// PenHours, PenMinutes and PenSeconds are the pens inside the three hands, published a second time
// under the clock itself. Time is stored only for a custom time, and setting it goes through
// SetTime, which turns CustomTime on.
[[maybe_unused]] const TClassInfo& ClockClass = PublishClass<CS>(
    "TClockSeries", "TCustomPolarSeries",
    {
        PropObj("Center", &CS::Center, &CS::SetCenter),
        PropBool("CustomTime", &CS::CustomTime, &CS::SetCustomTime, false),
        PropObj("Hours", &CS::Hours, &CS::SetHours),
        PropObj("Minutes", &CS::Minutes, &CS::SetMinutes),
        PropObj("Seconds", &CS::Seconds, &CS::SetSeconds),
        PropObj("PenHours", &CS::PenHours, &CS::SetPenHours),
        PropObj("PenMinutes", &CS::PenMinutes, &CS::SetPenMinutes),
        PropObj("PenSeconds", &CS::PenSeconds, &CS::SetPenSeconds),
        PropEnum("Style", &CS::Style, &CS::SetStyle, ClockStyleInfo(), cssRoman),
        PropDate("Time", &CS::ClockTime, &CS::SetTime).Stored(&CS::IsTimeStored),
        PropEvent("OnGetTime", &CS::OnGetTime),
        PropObj("Brush", &CS::Brush, &CS::SetBrush),
        PropColor("CircleBackColor", &CS::CircleBackColor, &CS::SetCircleBackColor, clDefault),
        PropObj("CircleGradient", &CS::CircleGradient, &CS::SetCircleGradient),
        PropBool("CircleLabels", &CS::CircleLabels, &CS::SetCircleLabels).Stored(false),
        PropObj("CircleLabelsFont", &CS::CircleLabelsFont, &CS::SetCircleLabelsFont).Stored(false),
        PropBool("CircleLabelsInside", &CS::CircleLabelsInside, &CS::SetCircleLabelsInside).Stored(false),
        PropInt("LabelsMargin", &CS::LabelsMargin, &CS::SetLabelsMargin).Stored(false),
        PropInt("RotationAngle", &CS::RotationAngle, &CS::SetRotationAngle, 90),
        PropBool("ShowInLegend", &CS::ShowInLegend, &CS::SetShowInLegend, false),
    });

[[maybe_unused]] const TClassInfo& RoseClass = PublishClass<TRoseSeries>(
    "TRoseSeries", "TPolarSeries",
    {
        PropEnum("MultiRose", &TRoseSeries::MultiRose, &TRoseSeries::SetMultiRose, MultiRoseInfo(), TMultiRose::mrNone),
    });

// Whole degrees, because GetCircleLabel compares them with the rounded angle. Both 0 and 360 are
// listed as north, since mirroring turns 0 into 360.
struct TCompassPoint {
  int32_t Degrees;
  const char* Label;
};
// Counted counter-clockwise from north.
constexpr TCompassPoint CompassPoints[] = {
    {0, "N"},      {15, "NNNW"}, {30, "NNW"},   {45, "NW"},    {60, "NWW"},   {75, "NWWW"},  {90, "W"},
    {105, "SWWW"}, {120, "SWW"}, {135, "SW"},   {150, "SSW"},  {165, "SSSW"}, {180, "S"},    {195, "SSSE"},
    {210, "SSE"},  {225, "SE"},  {240, "SEE"},  {255, "SEEE"}, {270, "E"},    {285, "NEEE"}, {300, "NEE"},
    {315, "NE"},   {330, "NNE"}, {345, "NNNE"}, {360, "N"},
};
// The half-way points between them, compared unrounded.
constexpr struct {
  // These values are exact in binary floating point, so comparing them with == is dependable for
  // an angle that is itself exact.
  double Degrees;
  const char* Label;
} HalfCompassPoints[] = {
    {22.5, "NNW"},  {67.5, "WNW"},  {112.5, "WSW"}, {157.5, "SSW"},
    {202.5, "SSE"}, {247.5, "ESE"}, {292.5, "ENE"}, {337.5, "NNE"},
};

// Thirteen entries for indexes 0 to 12: the top of the dial is hour 12 when its angle is 0 and
// hour 0 when its angle is 360, and both read XII.
const char* const RomanHours[] = {"XII", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

} // namespace RoseSeriesDetail

using namespace RoseSeriesDetail;

// ---- TCustom2DPolarSeries ---------------------------------------------------------

String TCustom2DPolarSeries::ClassName() const { return QStringLiteral("TCustom2DPolarSeries"); }

void TCustom2DPolarSeries::PrepareForGallery()
{
  TCustomPolarSeries::PrepareForGallery();
  AngleLabels()->Font()->SetSize(6);
  Pointer()->SetHorizSize(2);
  Pointer()->SetVertSize(2);
}

// The argument is ignored: whichever way the gallery's switch goes, the chart is set flat.
void TCustom2DPolarSeries::GalleryChanged3D(bool)
{
  if (FParent)
    FParent->SetView3D(false);
}

// ---- TWindRoseSeries --------------------------------------------------------------

TWindRoseSeries::TWindRoseSeries(TComponent* AOwner) : TCustom2DPolarSeries(AOwner)
{
  // Compass labels shown is what a new wind rose starts with, so hidden
  // ones are what a chart file must carry.
  AngleLabels()->DefaultVisible = true;
  AngleLabels()->SetVisible(true);
  SetRotationAngle(90);
}

String TWindRoseSeries::ClassName() const { return QStringLiteral("TWindRoseSeries"); }
String TWindRoseSeries::GetEditorClass() const { return QStringLiteral("TWindRoseEditor"); }

// The flags are copied straight into the fields, without the setters; a source of another kind
// leaves them alone and goes to the base only.
void TWindRoseSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TWindRoseSeries*>(Source)) {
    FMirrorAngles = S->FMirrorAngles;
    FMirrorLabels = S->FMirrorLabels;
  }
  TCustom2DPolarSeries::Assign(Source);
}

// Mirrors on reading, so the stored angles stay as they were added: with MirrorAngles on, 90 is
// answered as 270 and 0 as 360.
double TWindRoseSeries::GetxValue(int32_t ValueIndex) const
{
  const double A = XValue(ValueIndex);
  return FMirrorAngles ? 360 - A : A;
}

// The whole-degree table is searched first with the rounded angle, then the half-way table with
// the unrounded one. 44.8 rounds to 45 and gives NW; 22.5 rounds to a degree no entry has and is
// then found as NNW. With MirrorLabels on, 90 becomes 270 and reads E. An angle outside 0 to 360
// gets an empty text.
void TWindRoseSeries::GetCircleLabel(double Angle, int32_t, String& Text)
{
  const double A = FMirrorLabels ? 360 - Angle : Angle;
  const int64_t Whole = Round(A);
  for (const auto& P : CompassPoints)
    if (P.Degrees == Whole) {
      Text = QString::fromLatin1(P.Label);
      return;
    }
  for (const auto& P : HalfCompassPoints)
    if (P.Degrees == A) {
      Text = QString::fromLatin1(P.Label);
      return;
    }
  Text.clear();
}

void TWindRoseSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom2DPolarSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Mirrored);
}

void TWindRoseSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // "Mirrored" follows the polar base's six entries.
  if (Index == 7) {
    if (auto* S = dynamic_cast<TWindRoseSeries*>(ASeries))
      S->SetMirrorAngles(true);
    // The entry belongs to this class, so the base is not asked about it even when ASeries is no
    // wind rose.
    return;
  }
  TCustom2DPolarSeries::SetSubGallery(ASeries, Index);
}

void TWindRoseSeries::PrepareForGallery()
{
  TCustom2DPolarSeries::PrepareForGallery();
  // Steps of 45 divide the circle into eight directions, and each of those has a name in
  // CompassPoints.
  SetAngleIncrement(45);
}

// ---- TClockHand -------------------------------------------------------------------

TClockHand::TClockHand(TClockSeries* AClock) : TZuzCustomShapeBrushPen(nullptr), ISeries(AClock) {}

String TClockHand::ClassName() const { return QStringLiteral("TClockHand"); }

// ISeries is not copied: a hand that takes over another clock's look must go on repainting its own
// clock.
void TClockHand::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TClockHand*>(Source)) {
    FArrow = S->FArrow;
    FHeight = S->FHeight;
    FSize = S->FSize;
    FWidth = S->FWidth;
  }
  TZuzCustomShapeBrushPen::Assign(Source);
}

// Shared by the four setters, which pass their own field by reference. An unchanged value causes
// no repaint, and a hand without a clock just stores the value.
void TClockHand::Change(int32_t& Field, int32_t Value)
{
  if (Field != Value) {
    Field = Value;
    if (ISeries)
      ISeries->Repaint();
  }
}

// ---- TClockSeries -----------------------------------------------------------------

TClockSeries::TClockSeries(TComponent* AOwner) : TCustom2DPolarSeries(AOwner), CurrentTime([] { return Now(); })
{
  // A chart file leaves out what a new clock starts with: a pointer shown
  // or hour labels hidden must be written.
  Pointer()->DefaultVisible = false;
  Pointer()->SetVisible(false);
  Brush()->SetStyle(bsSolid);
  AngleLabels()->DefaultVisible = true;
  AngleLabels()->SetVisible(true);
  SetRotationAngle(90);
  SetCircled(true);
  SetShowInLegend(false);
  // One point with a value the hands do not read: their angles come from ClockTime.
  Add(0);
  // The Hand member is a reference to the clock's own pointer, so the loop below fills FHours,
  // FMinutes and FSeconds. By HandTip's formula sizes 30, 70 and 80 reach 0.65, 0.85 and 0.9 of
  // the radius.
  const struct {
    std::unique_ptr<TClockHand>& Hand;
    int32_t Width, Height, Size;
  } Hands[] = {{FHours, 14, 20, 30}, {FMinutes, 10, 16, 70}, {FSeconds, 0, 0, 80}};
  for (const auto& H : Hands) {
    H.Hand = std::make_unique<TClockHand>(this);
    H.Hand->SetWidth(H.Width);
    H.Hand->SetHeight(H.Height);
    H.Hand->SetSize(H.Size);
  }
  FCenter = std::make_unique<TSeriesPointer>(this);
  FCenter->SetStyle(psCircle);
  // Owned by the clock as a component, hence the plain pointer. The handler captures this, so the
  // timer must not fire once the clock is being taken apart.
  ITimer = new TTimer(this);
  ITimer->SetInterval(1000);
  ITimer->OnTimer = [this](TObject*) { TimerExpired(); };
  // Comes last because a tick leads to drawing, and DrawAllValues uses the hands and the centre
  // without null checks.
  RunTimer();
}

// The hands are unique_ptr members, released after this body but before the base class destructor
// runs, so the timer cannot be left running until the base cleans up.
TClockSeries::~TClockSeries()
{
  // Leaving the chart through the destructor does not reach this class'
  // SetParentChart: the chart's axes come back here.
  ResetAxes();
  // The timer is a child component: stop it before the hands go.
  if (ITimer)
    ITimer->SetEnabled(false);
}

String TClockSeries::ClassName() const { return QStringLiteral("TClockSeries"); }
String TClockSeries::GetEditorClass() const { return QStringLiteral("TClockEditor"); }

// A clock showing a custom time keeps ticking too: an OnGetTime handler
// may move its hands. Only switching CustomTime on stops the timer.
void TClockSeries::RunTimer()
{
  if (ITimer)
    ITimer->SetEnabled(Active());
}

// A clock read from a chart file is in a chart whose axes the file has
// just given back as the user left them: hiding or showing them again
// would overwrite that.
bool TClockSeries::ChartAsRead() const { return ComponentState() & (csReading | csLoading); }

// The base goes first because RunTimer reads Active(). The axes are left alone while a file is
// being read, but the timer follows the new state in that case too.
void TClockSeries::SetActive(bool Value)
{
  TCustom2DPolarSeries::SetActive(Value);
  if (!ChartAsRead()) {
    if (!Value)
      ResetAxes();
    else if (FParent)
      CustomizeChart();
  }
  RunTimer();
}

void TClockSeries::SetParentChart(TCustomAxisPanel* Value)
{
  // Must be worked out before the base call, which replaces FParent. ResetAxes below also relies
  // on FParent still being the old chart.
  const bool Changed = Value != FParent;
  // The chart left behind, for none or for another chart, gets its axes
  // back: a clock moved away must not keep them hidden.
  if (Changed)
    ResetAxes();
  TCustom2DPolarSeries::SetParentChart(Value);
  // The hands and the centre hold a parent of their own and have to follow the clock, also when
  // Value is null.
  for (TClockHand* H : {FHours.get(), FMinutes.get(), FSeconds.get()})
    H->SetParent(Value);
  FCenter->SetParent(Value);
  if (Changed && Value && Active() && !ChartAsRead()) {
    // Saved before CustomizeChart hides the axes; the other way round, False would be remembered
    // and the axes would never come back.
    OldAxesVisible = Value->AxisVisible();
    CustomizeChart();
  }
}

// Does nothing without a chart or when the chart is itself being destroyed. The remembered state
// is kept, so a repeated call sets the same value again.
void TClockSeries::ResetAxes()
{
  if (FParent && !(FParent->ComponentState() & csDestroying))
    FParent->SetAxisVisible(OldAxesVisible);
}

// Uses FParent unchecked, so callers make sure there is a chart. The 30 degrees are 360 / 12, one
// step per hour.
void TClockSeries::CustomizeChart()
{
  FParent->SetAxisVisible(false);
  SetAngleIncrement(30);
}

// The hands are assigned by content, not replaced, so each stays tied to this clock. The time and
// CustomTime are not part of the formatting and are not copied here.
void TClockSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TClockSeries*>(Source)) {
    FHours->Assign(S->FHours.get());
    FMinutes->Assign(S->FMinutes.get());
    FSeconds->Assign(S->FSeconds.get());
    FStyle = S->FStyle;
    FCenter->Assign(S->FCenter.get());
  }
  TCustom2DPolarSeries::AssignFormatting(Source);
}

void TClockSeries::SetCenter(TSeriesPointer* Value) { FCenter->Assign(Value); }
// The pens live in the hands. The setters below copy the given pen into them and do not keep the
// pointer.
TZuzPen* TClockSeries::PenHours() const { return FHours->Pen(); }
void TClockSeries::SetPenHours(TZuzPen* Value) { FHours->Pen()->Assign(Value); }
TZuzPen* TClockSeries::PenMinutes() const { return FMinutes->Pen(); }
void TClockSeries::SetPenMinutes(TZuzPen* Value) { FMinutes->Pen()->Assign(Value); }
TZuzPen* TClockSeries::PenSeconds() const { return FSeconds->Pen(); }
void TClockSeries::SetPenSeconds(TZuzPen* Value) { FSeconds->Pen()->Assign(Value); }

void TClockSeries::SetStyle(TClockSeriesStyle Value)
{
  if (FStyle != Value) {
    FStyle = Value;
    Repaint();
  }
}

void TClockSeries::SetCustomTime(bool Value)
{
  if (FCustomTime != Value) {
    FCustomTime = Value;
    Repaint();
  }
  // Outside the test for a change on purpose of effect: a repeated True still stops a timer that
  // SetActive has started again in the meantime.
  if (!Value)
    RunTimer();
  else if (ITimer)
    ITimer->SetEnabled(false);
}

void TClockSeries::SetTime(TDateTime T)
{
  // Set directly because SetCustomTime(true) would stop the timer, and with it the regular
  // repaints that let an OnGetTime handler move the hands.
  FCustomTime = true;
  FTime = T;
  Repaint();
}

TDateTime TClockSeries::ClockTime()
{
  // The current time is also stored, so switching CustomTime on later freezes the clock at the
  // last time that was asked for.
  if (!FCustomTime)
    FTime = CurrentTime();
  // The handler works on a copy: what it adds does not pile up, since the next call starts from
  // FTime again.
  TDateTime Result = FTime;
  if (OnGetTime)
    OnGetTime(this, Result);
  return Result;
}

// The timer is off while Repaint runs, so no tick can arrive in the middle of it. RunTimer then
// switches it on again only if the clock is still active.
void TClockSeries::TimerExpired()
{
  ITimer->SetEnabled(false);
  Repaint();
  RunTimer();
}

void TClockSeries::GetCircleLabel(double Angle, int32_t, String& Text)
{
  // Angles run counter-clockwise and hours clockwise, hence 360 - Angle: 330 gives hour 1 and 270
  // gives hour 3. An angle beyond the circle, such as 390, gives -1; the range check below keeps
  // that out of RomanHours and shows the plain number.
  const int64_t H = Round((360 - Angle) / 30);
  if (FStyle == cssRoman)
    Text = H >= 0 && H <= 12 ? QString::fromLatin1(RomanHours[H]) : QString::number(H);
  else
    Text = QString::number(H);
}

String TClockSeries::LegendString(int32_t, TLegendTextStyle) { return TimeToStr(ClockTime()); }

// Counter-clockwise degrees, so the clockwise turn is taken from 360. At 3:30:15 the hour hand has
// turned 210 minutes * 360 / 720 = 105 and stands at 255, the minute hand at 180 and the second
// hand at 270. Afternoon hours go negative: 15:30 gives -105, the same direction as 255. Minutes
// move the hour hand on, but seconds do not move the minute hand.
std::array<double, 3> TClockSeries::HandAngles(TDateTime T)
{
  uint16_t H, M, S, MS;
  DecodeTime(T, H, M, S, MS);
  return {360 - (H * 60.0 + M) * 360 / 720, 360 - M * 360.0 / 60, 360 - (MS / 1000.0 + S) * 360 / 60};
}

// With a radius of 200 and Size 30, F is 1.3 and the hand is 200 * 1.3 * 0.5 = 130 long. The two
// radii are scaled separately, so the tips follow an ellipse when they differ.
TPoint TClockSeries::HandTip(int32_t Size, double Angle) const
{
  const double F = Size * 0.01 + 1;
  TPoint P;
  AngleToPos(Angle * RoseDegToRad, XRadius() * F * 0.5, YRadius() * F * 0.5, P.X, P.Y);
  return P;
}

void TClockSeries::DoBeforeDrawValues()
{
  TCanvas3D* C = FParent->InternalCanvas();
  TZuzBlendScope Blend;
  if (Transparency() != 0)
    Blend.Begin(C, FParent->ChartRect, Transparency());
  TCustom2DPolarSeries::DoBeforeDrawValues();
  // Reached even when Begin was skipped for an opaque clock, so End has to accept a scope that was
  // not begun.
  Blend.End();
}

void TClockSeries::DrawAllValues()
{
  TCanvas3D* C = FParent->InternalCanvas();
  TZuzBlendScope Blend;
  if (Transparency() != 0)
    Blend.Begin(C, FParent->ChartRect, Transparency());
  // Asked for once per drawing, so the three hands and the pointer show the same moment and
  // OnGetTime is called a single time here.
  const std::array<double, 3> Angles = HandAngles(ClockTime());
  const TPoint Centre{FCircleXCenter, FCircleYCenter};
  // In the same order as Angles, which the loop indexes alongside. Later hands are painted over
  // earlier ones, so the seconds hand ends on top.
  const TClockHand* Hands[] = {FHours.get(), FMinutes.get(), FSeconds.get()};
  for (int32_t I = 0; I < 3; ++I) {
    const TClockHand* H = Hands[I];
    if (!H->Visible())
      continue;
    C->AssignBrush(H->Brush());
    C->AssignVisiblePen(H->Pen());
    C->Arrow(true, Centre, HandTip(H->Size(), Angles[I]), H->Width(), H->Height(), EndZ, EndZ, H->Arrow());
  }
  // Placed from the size and angle of the seconds hand, not from its drawing, so the pointer
  // appears even when that hand is hidden.
  if (Pointer()->Visible()) {
    Pointer()->PrepareCanvas(C, SeriesColor());
    Pointer()->Draw(HandTip(FSeconds->Size(), Angles[2]));
  }
  // Drawn last to cover the point where the hands meet.
  if (FCenter->Visible()) {
    FCenter->PrepareCanvas(C, SeriesColor());
    FCenter->Draw(Centre);
  }
  Blend.End();
}

void TClockSeries::PrepareForGallery()
{
  TCustom2DPolarSeries::PrepareForGallery();
  Brush()->Gradient()->SetVisible(true);
}

// ---- TRoseSeries ------------------------------------------------------------------

TRoseSeries::TRoseSeries(TComponent* AOwner) : TPolarSeries(AOwner) { Brush()->SetStyle(bsSolid); }

String TRoseSeries::ClassName() const { return QStringLiteral("TRoseSeries"); }
String TRoseSeries::GetEditorClass() const { return QStringLiteral("TRoseSeriesEditor"); }

// Notes the chart index of the first active rose, whose petals start at the centre. It is searched
// again for each drawing because order and activity can change; Clicked works with the index from
// the latest one.
void TRoseSeries::DoBeforeDrawChart()
{
  TPolarSeries::DoBeforeDrawChart();
  IFirst = -1;
  if (!FParent)
    return;
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (S->Active() && SameClass(S)) {
      IFirst = I;
      return;
    }
  }
}

// Sums the active roses from the start of the chart up to this one. With values 2, 3 and 4 at
// ValueIndex, the third rose gets 9 with IncludeSelf and 5 without, the outer and inner edge of
// its petal. A rose too short for either index is left out, and a rose outside a chart answers 0.
double TRoseSeries::StackedRadius(int32_t ValueIndex, int32_t AngleIndex, bool IncludeSelf) const
{
  if (!FParent)
    return 0;
  const int32_t Own = FParent->IndexOfSeries(this);
  if (Own < 0)
    return 0;
  double Sum = 0;
  for (int32_t I = 0; I <= Own; ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (!S->Active() || !SameClass(S) || S->Count() <= AngleIndex || S->Count() <= ValueIndex)
      continue;
    if (S == this && !IncludeSelf)
      continue;
    Sum += S->YValues()->GetValue(ValueIndex);
  }
  return Sum;
}

// Angle and value have separate indexes because a petal's second outer corner lies at the next
// point's angle but at this point's radius.
TPoint TRoseSeries::PointOrigin(int32_t AngleIndex, int32_t ValueIndex, bool IncludeSelf) const
{
  const double Radius =
      FMultiRose == mrStacked ? StackedRadius(ValueIndex, AngleIndex, IncludeSelf) : YValues()->GetValue(ValueIndex);
  const double Angle = AngleValues()->GetValue(AngleIndex);
  // A call yields both coordinates for one axis. P keeps X from the horizontal axis and Y from the
  // vertical one, while Q takes the halves that are not wanted.
  TPoint P, Q;
  CalcXYPosition(Angle, Radius, AxisXRadius, GetHorizAxis(), P.X, Q.Y);
  CalcXYPosition(Angle, Radius, AxisYRadius, GetVertAxis(), Q.X, P.Y);
  return P;
}

int32_t TRoseSeries::CalcXPos(int32_t ValueIndex) const
{
  return FMultiRose == TMultiRose::mrNone ? TPolarSeries::CalcXPos(ValueIndex)
                                          : PointOrigin(ValueIndex, ValueIndex, true).X;
}

int32_t TRoseSeries::CalcYPos(int32_t ValueIndex) const
{
  return FMultiRose == TMultiRose::mrNone ? TPolarSeries::CalcYPos(ValueIndex)
                                          : PointOrigin(ValueIndex, ValueIndex, true).Y;
}

double TRoseSeries::MaxXValue() const
{
  if (FMultiRose == TMultiRose::mrNone)
    return TPolarSeries::MaxXValue();
  // Maxima of 5 and 7 make 12, enough for the stack even if they belong to different points. The
  // call is qualified with TPolarSeries because the virtual MaxXValue would come back here for
  // each rose and never end.
  double Sum = 0;
  if (FParent)
    for (int32_t I = 0; I < FParent->SeriesCount(); ++I)
      if (auto* S = dynamic_cast<TRoseSeries*>(FParent->GetSeries(I)); S && S->Active() && SameClass(S))
        Sum += S->TPolarSeries::MaxXValue();
  return Sum;
}

double TRoseSeries::MaxYValue() const
{
  if (FMultiRose == TMultiRose::mrNone)
    return TPolarSeries::MaxYValue();
  // The same sum for the vertical axis, again with the qualified call. Both axes need it because
  // PointOrigin measures the stacked radius on each of them.
  double Sum = 0;
  if (FParent)
    for (int32_t I = 0; I < FParent->SeriesCount(); ++I)
      if (auto* S = dynamic_cast<TRoseSeries*>(FParent->GetSeries(I)); S && S->Active() && SameClass(S))
        Sum += S->TPolarSeries::MaxYValue();
  return Sum;
}

bool TRoseSeries::CalcPolygon(int32_t I, std::array<TPoint, 4>& Points) const
{
  if (Count() < 2)
    return false;
  // The last petal closes the circle by reaching to the first visible point: with four points
  // shown, petal 3 ends at the angle of point 0. A first index of -1 is raised to 0.
  const int32_t Next = I != Count() - 1 ? I + 1 : std::max(FirstValueIndex(), 0);
  const TPoint Outer{CalcXPos(I), CalcYPos(I)};
  const TPoint NextOuter = PointOrigin(Next, I, true);
  // Both inner corners start at the centre, which makes the petal a triangle. Only a stacked rose
  // that is not the first gets a real inner edge, the sum of the roses before it.
  TPoint Inner{FCircleXCenter, FCircleYCenter}, NextInner = Inner;
  if (FMultiRose == mrStacked && FParent && FParent->IndexOfSeries(this) != IFirst) {
    Inner = PointOrigin(I, I, false);
    NextInner = PointOrigin(Next, I, false);
  }
  // The corners go round the outline, so the edges do not cross. DrawValue relies on places 1 and
  // 2 being the outer corners.
  Points = {Inner, Outer, NextOuter, NextInner};
  return true;
}

void TRoseSeries::DrawValue(int32_t ValueIndex)
{
  if (!IsPainted(ValueIndex))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  if (!PrepareHoverPen(ValueIndex))
    C->AssignVisiblePen(Pen());
  FParent->SetBrushCanvas(CalcValueColor(ValueIndex), Brush(), C->BackColor());
  std::array<TPoint, 4> P;
  if (!CalcPolygon(ValueIndex, P))
    return;
  TZuzBlendScope Blend;
  if (Transparency() != 0) {
    TRect R;
    // Only a canvas without alpha support is given a rectangle here, spanned by the centre and the
    // outer corners in screen coordinates.
    if (!C->SupportsAlpha()) {
      const TPoint A = C->Calculate3DPosition(std::min({P[1].X, P[2].X, FCircleXCenter}),
                                              std::min({P[1].Y, P[2].Y, FCircleYCenter}), StartZ);
      const TPoint B = C->Calculate3DPosition(std::max({P[1].X, P[2].X, FCircleXCenter}),
                                              std::max({P[1].Y, P[2].Y, FCircleYCenter}), StartZ);
      R = TRect{A.X, A.Y, B.X, B.Y};
    }
    Blend.Begin(C, R, Transparency());
  }
  C->PolygonWithZ(P, StartZ);
  Blend.End();
}

// Petals are tried in index order and the first painted one that holds the pixel wins. Without
// visible points the indexes are negative and the answer is -1.
int32_t TRoseSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t First = FirstValueIndex(), Last = LastValueIndex();
  if (First < 0 || Last < 0 || Last < First)
    return -1;
  for (int32_t I = First; I <= Last; ++I) {
    std::array<TPoint, 4> P;
    if (IsPainted(I) && CalcPolygon(I, P) && PointInPolygon(TPoint{X, Y}, P, 3))
      return I;
  }
  return -1;
}

void TRoseSeries::SetMultiRose(TMultiRose Value)
{
  if (FMultiRose != Value) {
    FMultiRose = Value;
    // Hands the new mode to the other roses before the single repaint, since roses of different
    // modes in one chart would not stack on each other consistently.
    SetOtherRoses(true);
    Repaint();
  }
}

// Reaches every TRoseSeries of the chart, inactive ones and descendants too, unlike the stacking
// sums, which take active roses of the same class. The fields are written directly, so repainting
// is left to the caller.
void TRoseSeries::SetOtherRoses(bool Copy)
{
  if (!FParent)
    return;
  // In chart order, this rose included: taking the first one's style
  // leaves the first rose as it is.
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I) {
    auto* S = dynamic_cast<TRoseSeries*>(FParent->GetSeries(I));
    if (!S)
      continue;
    if (!Copy) {
      FMultiRose = S->FMultiRose;
      return;
    }
    S->FMultiRose = FMultiRose;
  }
}

void RegisterRoseSeries()
{
  RegisterZuzSeries(ClassInfoFor<TWindRoseSeries>(), &ZuzMsg_GalleryWindRose, &ZuzMsg_GallerySamples, 1);
  RegisterClass(ClassInfoFor<TClockSeries>());
  RegisterZuzSeries(ClassInfoFor<TRoseSeries>(), &ZuzMsg_GalleryRose, &ZuzMsg_GallerySamples, 1);
}

// Takes back the two gallery entries; the clock had none.
void UnRegisterRoseSeries() { UnRegisterZuzSeries({ClassInfoFor<TWindRoseSeries>(), ClassInfoFor<TRoseSeries>()}); }
