/*
 * Turns the time of day into the positions of three hands on a circular dial whose scale runs from
 * 1 to 13. A timer calls TimerExpired, which reads GetTime, sets the gauge's value and the hands,
 * and starts the timer again while the gauge is active. Construction and loading end with the same
 * call, so the hands are right before the first tick. Hands are found by their place in the
 * collection, so they must be added in the order hour, minute, second.
 */
#include "chart/gauges/ClockGauge.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzShape.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "rtl/DateTime.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {
const TEnumInfo ClockGaugeStyleInfo("TClockGaugeStyle", {"cgsDecimal", "cgsRoman"});

using CK = TClockGauge;
[[maybe_unused]] const TClassInfo& ClockGaugeClass =
    PublishClass<CK>("TClockGauge", "TCircularGauge",
                     {
                         PropBool("CustomTime", &CK::CustomTime, &CK::SetCustomTime, false),
                         PropBool("SnapToSeconds", &CK::SnapToSeconds, &CK::SetSnap, true),
                         PropEnum("Style", &CK::Style, &CK::SetStyle, ClockGaugeStyleInfo, cgsDecimal),
                         PropFloat("Time", &CK::Time, &CK::SetTime).Stored(&CK::IsTimeStored),
                     });

const char* const ClockRomanFigures[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
} // namespace

TClockGauge::TClockGauge(TComponent* AOwner) : TCircularGauge(AOwner)
{
  IGalleryStatic = true;
  Face()->SetVisible(false);
  EndPoint()->SetVisible(false);
  EndPoint()->DefaultVisible = false;
  CenterCap()->Gradient()->InitDirection(gdRadial);
  CenterCap()->SetSize(8);
  TGaugeHand* H = GetHand();
  H->Gradient()->SetStartColor(0x800000);
  H->Gradient()->SetEndColor(clBlack);
  H->SetDistance(20);
  H->SetOffset(60);
  TGaugeHand* M = GetHands()->Add(0)->Format();
  M->Gradient()->SetStartColor(0x800000);
  M->Gradient()->SetEndColor(clBlack);
  TGaugeHand* S = GetHands()->Add(0)->Format();
  S->SetStyle(psTriangle);
  S->Gradient()->SetStartColor(0x800000);
  S->Gradient()->SetEndColor(clBlack);
  S->SetSize(2);
  for (TGaugeHand* Each : {H, M, S}) {
    Each->Pen()->Hide();
    Each->Shadow()->SetColor(0xC0C0C0);
    Each->Shadow()->SetSize(2);
  }
  // The scale starts at angle 210 − 90 = 120, where 1 stands on a clock. The 12 units from 1 to 13
  // take 30 degrees each, so 12 lies at 120 + 11 · 30 = 450, the same as 90, straight up.
  SetTotalAngle(360);
  SetRotAngle(210);
  SetRotateLabels(false);
  SetMinimum(1);
  SetMaximum(13);
  Ranges()->Clear();
  ITimer = new TTimer(this);
  ITimer->SetInterval(1000);
  ITimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
  ITimer->SetEnabled(true);
  TimerExpired(nullptr);
}

TClockGauge::~TClockGauge()
{
  // The hands are freed by the base class's destructor, so the timer has to go first, or a late
  // tick would reach hands that no longer exist.
  delete ITimer;
  ITimer = nullptr;
}

String TClockGauge::ClassName() const { return QStringLiteral("TClockGauge"); }

void TClockGauge::Loaded()
{
  TCircularGauge::Loaded();
  TimerExpired(nullptr);
}

void TClockGauge::SetActive(bool Value)
{
  TCircularGauge::SetActive(Value);
  if (ITimer)
    ITimer->SetEnabled(Active());
}

void TClockGauge::SetParentChart(TCustomAxisPanel* Value)
{
  TCircularGauge::SetParentChart(Value);
  // Skipped while loading, so that these defaults do not overwrite axis settings read from a chart
  // file.
  if (!Value || (ComponentState() & csLoading))
    return;
  if (TChartAxis* A = Axis()) {
    A->SetMinorTickCount(4);
    A->SetIncrement(1);
    A->LabelsFont()->SetColor(clBlack);
  }
}

String TClockGauge::GetLabel(double Value) const
{
  // Rounded first, so 3.6 counts as 4 and takes entry 3, IV; 13 is beyond the table and gets the
  // decimal label.
  const auto N = static_cast<int32_t>(RoundFloat(Value));
  if (FStyle == cgsRoman && N >= 1 && N <= 12)
    return QString::fromLatin1(ClockRomanFigures[N - 1]);
  return TCircularGauge::GetLabel(Value);
}

void TClockGauge::SetCustomTime(bool Value)
{
  if (FCustomTime != Value) {
    FCustomTime = Value;
    Repaint();
  }
  if (FCustomTime) {
    if (ITimer)
      ITimer->SetEnabled(false);
  } else if (Active() && ITimer)
    ITimer->SetEnabled(true);
}

void TClockGauge::SetSnap(bool Value)
{
  if (FSnap == Value)
    return;
  FSnap = Value;
  if (ITimer)
    ITimer->SetInterval(Value ? 1000 : 50);
}

void TClockGauge::SetStyle(TClockGaugeStyle Value)
{
  if (FStyle != Value) {
    FStyle = Value;
    Repaint();
  }
}

TDateTime TClockGauge::GetTime()
{
  // FTime is refreshed at each read until CustomTime is on, so turning that on freezes the clock
  // at the time last read.
  if (!FCustomTime)
    FTime = Now();
  return FTime;
}

void TClockGauge::SetTime(TDateTime Value)
{
  FCustomTime = true;
  FTime = Value;
  Repaint();
}

TGaugeHand* TClockGauge::Minutes() { return GetHands()->Count() > 1 ? GetHands()->Get(1)->Format() : nullptr; }

TGaugeHand* TClockGauge::Seconds() { return GetHands()->Count() > 2 ? GetHands()->Get(2)->Format() : nullptr; }

void TClockGauge::TimerExpired(TObject*)
{
  if (ITimer)
    ITimer->SetEnabled(false);
  uint16_t H = 0, M = 0, S = 0, Ms = 0;
  DecodeTime(GetTime(), H, M, S, Ms);
  // At 15:30:30 Mm is 30.5, the value set is 15 + 30.5 / 60, about 15.51, the minute hand gets
  // 30.5 · 12 / 60 = 6.1 and the second hand 30 · 12 / 60 = 6.
  const float Mm = static_cast<float>(S) / 60 + M;
  SetValue(H + Mm / 60.0);
  GetHand()->SetValue(Value());
  if (TGaugeHand* Min = Minutes())
    Min->SetValue(Mm * 12.0 / 60);
  if (FSnap)
    Ms = 0;
  if (TGaugeHand* Sec = Seconds())
    Sec->SetValue((Ms * 0.001 + S) * 12 / 60);
  if (ITimer)
    ITimer->SetEnabled(Active());
}
