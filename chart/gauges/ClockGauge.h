#pragma once
// The clock gauge: a full-circle dial numbered 1 to 12 (decimal or Roman)
// with hour, minute and second hands (hands 0, 1 and 2), driven by a timer
// from the local time (Now, which tests replace), or frozen at a time the
// program sets (Time, which turns CustomTime on).
//
// Dial mapping: Minimum 1, Maximum 13, TotalAngle 360, RotationAngle 210:
// 30 degrees per unit, 12 and 0 up, 3 to the right. The hour hand shows
// hours with their fraction (two turns a day); minutes and seconds are
// divided by 5 onto the same scale. With SnapToSeconds the timer ticks
// every second and the second hand jumps; without, every 50 ms and it
// sweeps with the milliseconds.
//
// The timer runs while the gauge is active and CustomTime is off. A tick
// after the user removed the minute or second hand moves the hands that
// remain. Roman labels exist for 1 to 12; other values read as decimals.
//
// Published (default): CustomTime (False), SnapToSeconds (True), Style
// (cgsDecimal, so that a Roman clock is written and both read back), Time
// (stored while CustomTime), and the circular gauge's. Main thread only.
#include "chart/gauges/CircularGauge.h"

#include <memory>

class TTimer;

enum TClockGaugeStyle : uint8_t { cgsDecimal, cgsRoman };

class TClockGauge : public TCircularGauge {
public:
  explicit TClockGauge(TComponent* AOwner);
  ~TClockGauge() override;
  String ClassName() const override;
  // The hands catch up after loading.
  void Loaded() override;
  // The timer runs exactly while the gauge is active.
  void SetActive(bool Value) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  String GetLabel(double Value) const override;

  bool CustomTime() const { return FCustomTime; }
  void SetCustomTime(bool Value);
  bool SnapToSeconds() const { return FSnap; }
  void SetSnap(bool Value);
  TClockGaugeStyle Style() const { return FStyle; }
  void SetStyle(TClockGaugeStyle Value);
  // Unless CustomTime, the current local time (Now).
  TDateTime GetTime();
  TDateTime Time() { return GetTime(); }
  // Shows Value from now on (CustomTime on; the timer keeps running).
  void SetTime(TDateTime Value);
  bool IsTimeStored() const { return FCustomTime; }
  TTimer* Timer() const { return ITimer; }
  TGaugeHand* Hours() { return GetHand(); }
  // nullptr when the user removed the hand.
  TGaugeHand* Minutes();
  TGaugeHand* Seconds();

  // One tick: the value and the hands from the time; the timer runs again
  // while the gauge is active.
  void TimerExpired(TObject* Sender);

private:
  bool FCustomTime = false;
  bool FSnap = true;
  TClockGaugeStyle FStyle = cgsDecimal;
  TDateTime FTime = 0;
  TTimer* ITimer = nullptr;
};
