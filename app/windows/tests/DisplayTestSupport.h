#pragma once
// What the display windows' tests share with the main window's tests of
// them: the settings texts they start from, the simulator's cast as the
// profiling instrument sends it with the test's own clock, and a window of
// the frame alone.
#include "app/windows/DisplayRefresh.h"
#include "app/windows/DisplayWindow.h"
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "rtl/DateTime.h"
#include "sim/CastProfile.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <set>
#include <vector>

// ---- Sensors on COM1 -------------------------------------------------------

// Slot N fitted on COM1 (present), not an instrument slot, named "S<N>,
// dBar" for the pressure slots 1 and 16..19 and "S<N>, u" for the others.
inline QByteArray Sensor(int N)
{
  const bool Pressure = N == 1 || N >= 16;
  return QStringLiteral("[Serial %1]\r\nFitted=1\r\nPort=1\r\nLabel=S%1\r\nUnits=%2\r\n")
      .arg(N)
      .arg(Pressure ? QStringLiteral("dBar") : QStringLiteral("u"))
      .toLatin1();
}

inline QByteArray Sensors(std::initializer_list<int> Slots)
{
  QByteArray S = "[Serial 0]\r\nFitted=0\r\n";
  for (int N : Slots)
    S += Sensor(N);
  return S;
}

// ---- The cast --------------------------------------------------------------

// What the settings give a fitted slot: label, units, output mask.
struct TSlotSetting {
  const char* Label;
  const char* Units;
  const char* Mask;
};
inline const TSlotSetting SlotSettings[20] = {
    {"Conductivity", "mS/cm", "0.000"},
    {"Pressure", "dBar", "0.00"},
    {"Temperature", "degC", "0.000"},
    {"Altimeter", "m", "0.0"},
    {"SV", "m/s", "0.00"},
    {"Sound Speed", "m/s", "0.00"},
    {"Depth", "m", "0.00"},
    {"Total Depth", "m", "0.0"},
    {"Density", "kg/m3", "0.000"},
    {"Mean Density", "kg/m3", "0.000"},
    {"Salinity", "PSU", "0.000"},
    {"Atmos", "mBar", "0.0"},
    {"QYR1", "dBar", "0.000"},
    {"QYR2", "dBar", "0.000"},
    {"QYR3", "dBar", "0.000"},
    {"QYR4", "dBar", "0.000"},
    {"QYR1 Depth", "m", "0.000"},
    {"QYR2 Depth", "m", "0.000"},
    {"QYR3 Depth", "m", "0.000"},
    {"QYR4 Depth", "m", "0.000"},
};

// The profiling instrument's slots Slots fitted on COM2 (the others not),
// and Extra appended.
inline QByteArray CastSettings(const std::set<int>& Slots, const QByteArray& Extra = QByteArray())
{
  QByteArray S;
  for (int N = 0; N < 20; ++N) {
    const QByteArray Section = "[Serial " + QByteArray::number(N) + "]\r\n";
    if (!Slots.count(N)) {
      S += Section + "Fitted=0\r\n";
      continue;
    }
    const TSlotSetting& K = SlotSettings[N];
    S += Section + "Fitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nBaud=9600\r\nLabel=" + K.Label +
         "\r\nUnits=" + K.Units + "\r\nOutput Format=" + K.Mask + "\r\n";
  }
  return S + Extra;
}

// The slots most window tests fit: the instrument's measured values, sound
// speed, total depth and salinity; bathy depth, density and mean density
// not. So item N is slot N - 1 only up to item 6: total depth is item 7,
// salinity item 8.
inline const std::set<int> CastSlots = {0, 1, 2, 3, 4, 5, 7, 10};

// The test clock: 01/06/2021 09:00:00 and as many seconds after it as
// samples were sent, so stamps and screenshots are the same on every run.
inline const TDateTime CastClockStart = EncodeDate(2021, 6, 1) + EncodeTime(9, 0, 0, 0);
inline int64_t CastClockSeconds = 0;
inline TDateTime CastNow() { return CastClockStart + static_cast<double>(CastClockSeconds) / 86400.0; }

// The simulator's cast to 40 m, one data string per sample, each with its
// own second on the test clock.
class TCastLines {
public:
  // The next sample's data string as the instrument sends it, line end
  // included; the clock moves on by a second.
  AnsiString Next()
  {
    ++CastClockSeconds;
    return sim::CastProfile::DataString(FCast.Sample(FNext++));
  }
  int64_t Sent() const { return FNext; }

private:
  sim::CastProfile FCast{[] {
    sim::CastParams P;
    P.MaxDepth = 40.0;
    P.StepMetres = 1.0;
    P.Seed = 11;
    return P;
  }()};
  int64_t FNext = 0;
};

// ---- The windows of a host -------------------------------------------------

// Host's child at MDI position Index (0 the newest) as a T, or nullptr;
// Host is the main window or the test host.
template <class T, class THost>
T* ChildOf(const THost& Host, int32_t Index)
{
  return dynamic_cast<T*>(Host.MDIChildren(Index));
}

// Host's children that are T, the newest first.
template <class T, class THost>
std::vector<T*> ChildrenOf(const THost& Host)
{
  std::vector<T*> Found;
  for (int32_t I = 0; I < Host.MDIChildCount(); ++I)
    if (T* W = ChildOf<T>(Host, I))
      Found.push_back(W);
  return Found;
}

// The operator's choice of items in W's pop-up menu, in this order (a
// chosen item chosen again goes off).
inline void Choose(TDisplayWindow& W, std::initializer_list<int> Items)
{
  for (int N : Items)
    W.Action(N)->Execute();
}

// ---- A window of the frame alone -------------------------------------------

// What a kind with many items does, without content of its own; with
// PressureOnly it offers only the pressure items.
class TFrameOnly : public TDisplayWindow {
public:
  TFrameOnly(IDisplayHost& Host, TMdiChildKind Kind, const char* FormName, bool PressureOnly)
      : TDisplayWindow(Host, Kind, FormName, TItemChoice::Many), FPressureOnly(PressureOnly)
  {
  }
  bool ItemSelectable(const String& Name) const override
  {
    return !FPressureOnly || Name.contains(QLatin1String("dBar"));
  }
  void DataUpdate() override
  {
    if (DataUpdateFlag != 1)
      return;
    ++Updates;
    ProcessMessages();
  }
  int Updates = 0;
  int Rebuilds = 0;

protected:
  void ContentSetup() override { ++Rebuilds; }

private:
  bool FPressureOnly;
};

// A sample's notice to one window, and the refresh that shows it, at once.
inline void ShowSample(TDisplayWindow& Window)
{
  Window.DataUpdate();
  TDisplayRefresh::Instance().Flush();
}
