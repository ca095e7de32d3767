/*
 * Draws bars together with a companion point series whose values are the held peaks. Each drawing
 * first brings the peaks up to the bars or, when falling is switched on, lowers them by one step.
 * The timer only asks for a repaint, so the fall itself happens in the drawing, and a repaint for
 * another reason lowers the peaks as well. The companion is made on first use and joins the chart
 * while that chart is being drawn.
 */
#include "chart/gauges/EqualizerSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/Timer.h"

namespace {
using EQ = TEqualizerSeries;
[[maybe_unused]] const TClassInfo& EqualizerSeriesClass =
    PublishClass<EQ>("TEqualizerSeries", "TBarSeries",
                     {
                         PropBool("DegradeHigh", &EQ::GetDegradeHigh, &EQ::SetDegradeHigh, false),
                         PropObj("HighMarker", &EQ::HighMarker, nullptr),
                         PropInt("DegradeInterval", &EQ::GetDegradeInterval, &EQ::SetDegradeInterval),
                         PropFloat("DownStep", &EQ::DownStep, &EQ::SetDownStep, 0),
                     });
} // namespace

TEqualizerSeries::TEqualizerSeries(TComponent* AOwner) : TBarSeries(AOwner)
{
  SetGradientRelative(true);
  // What a new equalizer starts with is what a chart file leaves out: a
  // pen, a flat fill or marks the user shows again must be written.
  Pen()->Hide();
  Pen()->DefaultVisible = false;
  Brush()->Gradient()->SetVisible(true);
  Brush()->Gradient()->IDefVisible = true;
  TPointSeries* M = GetHiMarkers();
  M->SetColor(Brush()->Gradient()->StartColor());
  M->Pointer()->SetCenterPixel(false);
  // A bar width of 0 or 1 halves to 0, so the size is held at 1. DoBeforeDrawValues replaces it
  // once there is a bar to measure.
  M->Pointer()->SetHorizSize(std::max(CustomBarWidth() / 2, 1));
  M->Marks()->SetVisible(false);
  M->Pointer()->SetVertSize(2);
  M->Pointer()->Pen()->Hide();
  Marks()->SetVisible(false);
  Marks()->DefaultVisible = false;
  RefreshSeries();
  ITimer = new TTimer(this);
  ITimer->SetInterval(500);
  ITimer->SetEnabled(false);
  ITimer->OnTimer = [this](TObject* Sender) { TimerEvent(Sender); };
  TimerEvent(nullptr);
}

TEqualizerSeries::~TEqualizerSeries()
{
  // The timer's handler captures this series, so the timer goes before the rest is taken apart.
  delete ITimer;
  ITimer = nullptr;
  if (FHiMarkers) {
    FHiMarkers->Clear();
    delete FHiMarkers;
    FHiMarkers = nullptr;
  }
}

String TEqualizerSeries::ClassName() const { return QStringLiteral("TEqualizerSeries"); }

String TEqualizerSeries::GetEditorClass() const { return QStringLiteral("TEqualizerSeriesEditor"); }

void TEqualizerSeries::Notification(TComponent* AComponent, TOperation Operation)
{
  TBarSeries::Notification(AComponent, Operation);
  // Whoever frees the markers, the pointer is dropped here, and the next GetHiMarkers makes a new
  // series instead of using a dead one.
  if (Operation == opRemove && AComponent == FHiMarkers)
    FHiMarkers = nullptr;
}

void TEqualizerSeries::HideSeries(TChartSeries* Series)
{
  Series->SetShowInLegend(false);
  Series->SetShowInEditor(false);
}

TPointSeries* TEqualizerSeries::GetHiMarkers()
{
  if (!FHiMarkers) {
    FHiMarkers = new TPointSeries(this);
    FHiMarkers->SetTitle(QStringLiteral("HiMarker"));
    FHiMarkers->FreeNotification(this);
  }
  // Set on each call, not just at creation, so markers that were made visible from outside are
  // hidden again.
  FHiMarkers->DontSerialize = true;
  HideSeries(FHiMarkers);
  return FHiMarkers;
}

void TEqualizerSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TBarSeries::SetParentChart(Value);
  // Read from a chart file, the equalizer joins a chart whose z-order and
  // legend the file has just given back as the user left them.
  if (!Value || (ComponentState() & (csReading | csLoading)))
    return;
  Value->SetApplyZOrder(false);
  if (auto* C = dynamic_cast<TCustomChart*>(Value))
    if (C->Legend()->LegendStyle() == lsAuto)
      C->Legend()->SetLegendStyle(lsValues);
}

void TEqualizerSeries::DoAfterDrawValues()
{
  TBarSeries::DoAfterDrawValues();
  if (!FHasPainted) {
    // Set ahead of Draw, which can come back into this method before it returns.
    FHasPainted = true;
    // The markers joined the chart during this pass: one more drawing
    // shows them in place.
    if (ParentChart())
      ParentChart()->Draw();
  }
}

void TEqualizerSeries::DoBeforeDrawValues()
{
  TBarSeries::DoBeforeDrawValues();
  if (ParentChart())
    ParentChart()->SetView3D(false);
  // Without bars there is no bar 0 to size the markers by.
  if (Count() > 0) {
    // The pointer's size counts from its centre to each side: a bar 20 pixels wide gives 10.
    const TRect B = CalcBarBounds(0);
    GetHiMarkers()->Pointer()->ChangeHorizSize(B.Width() / 2);
  }
  SetHighMarkers();
}

bool TEqualizerSeries::DrawSeriesForward(int32_t) const
{
  FHasPainted = false;
  return true;
}

void TEqualizerSeries::SetHighMarkers()
{
  TPointSeries* M = GetHiMarkers();
  if (ParentChart() && M->ParentChart() != ParentChart()) {
    M->SetParentChart(ParentChart());
    HideSeries(M);
  }
  const int32_t N = Count();
  // The peaks start afresh when the number of bars changed, when the first bar has another X, or
  // when the markers no longer match the bars in number. Of the X values only the first is
  // compared.
  const bool Rebuild =
      N != FLastPointCount || (N > 0 && M->Count() > 0 && M->XValue(0) != XValue(0)) || M->Count() != N;
  if (Rebuild) {
    M->BeginUpdate();
    M->Clear();
    for (int32_t I = 0; I < N; ++I)
      M->AddXY(XValue(I), YValue(I));
    M->EndUpdate();
  } else {
    for (int32_t I = 0; I < N; ++I) {
      const double Y = YValue(I);
      double P = M->YValue(I);
      // With a peak at 10 and a DownStep of 2, a bar at 5 lowers the peak to 8, while a bar at 9
      // takes it straight to 9, since a full step would pass below the bar. A step of 0 holds the
      // peak.
      if (FApplyDegradation)
        P = Y <= P - FDownStep ? P - FDownStep : Y;
      if (P < Y)
        P = Y;
      if (P != M->YValue(I))
        M->YValues()->SetValue(I, P);
    }
  }
  FLastPointCount = M->Count();
}

void TEqualizerSeries::SetDegradeHigh(bool Value)
{
  FApplyDegradation = Value;
  // The timer runs just while the peaks may fall.
  if (ITimer)
    ITimer->SetEnabled(Value);
}

void TEqualizerSeries::SetDegradeInterval(int32_t Value)
{
  // The timer takes an unsigned interval, so a negative value becomes 0 before the cast.
  if (ITimer)
    ITimer->SetInterval(static_cast<uint32_t>(std::max(Value, 0)));
  FDegradeInterval = Value;
}

void TEqualizerSeries::TimerEvent(TObject*)
{
  if (ParentChart())
    Repaint();
}

void TEqualizerSeries::PrepareForGallery()
{
  TBarSeries::PrepareForGallery();
  FillSampleValues(5);
  TPointSeries* M = GetHiMarkers();
  M->FillSampleValues(5);
  M->Pointer()->Pen()->SetColor(0xC0C0C0);
  M->Pointer()->Pen()->Show();
  // The markers' own samples are overwritten with the bars' positions and values, so each peak
  // sits on its bar.
  for (int32_t I = 0; I < Count() && I < M->Count(); ++I) {
    M->SetXValue(I, XValue(I));
    M->YValues()->SetValue(I, YValue(I));
  }
  if (TChartAxis* A = GetHorizAxis())
    A->Grid()->Hide();
  RefreshSeries();
}
