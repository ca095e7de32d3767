// Golden images of each gauge kind and gallery style on both canvases.
#include "chart/gauges/ActivityGauge.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/EqualizerSeries.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/gauges/KnobGauge.h"
#include "rtl/DateTime.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"

#include "chart/core/ZuzShape.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "chart/tools/AnnotationTool.h"

#include <gtest/gtest.h>

namespace {
// Joins the gauge to the chart, applies the gallery style SubIndex and sets the value last, so the
// image shows Value whatever the style has changed. It returns the gauge so that a case can go on
// to adjust it.
template <class T>
T* GoldenGauge(TImageTChart& C, double Value, int32_t SubIndex)
{
  auto* G = new T(&C);
  G->SetParentChart(&C);
  G->SetSubGallery(G, SubIndex);
  G->SetValue(Value);
  return G;
}
} // namespace

// Each case gives an image name, a size and a function that fills an empty chart. The functions
// use fixed values and times throughout, because an image that depended on the clock or on a
// gauge's starting value could not be compared.
TEST(GaugeGolden, EachKindAndStyle)
{
  const TGoldenChartCase Cases[] = {
      {"numeric_normal", false, 400, 160,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TNumericGauge>(C, 1234.5, 0);
         G->Face()->SetVisible(true);
       }},
      {"numeric_led", false, 400, 160,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TNumericGauge>(C, 42.25, 1);
         G->Face()->SetVisible(true);
       }},
      {"linear_horizontal", false, 300, 160,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TLinearGauge>(C, 63, 0);
         G->Face()->SetVisible(true);
         G->GetFrame()->SetVisible(true);
       }},
      {"linear_vertical", false, 160, 300,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TLinearGauge>(C, 63, 1);
         G->SetUseValuePalette(true);
         // The gauge goes from 63 to 120 and then rests at 35, so the image is that of a gauge
         // whose value has moved, with the value palette in use.
         G->SetValue(120);
         G->SetValue(35);
       }},
      {"linear_and_numeric_stacked", false, 300, 300,
       [](TImageTChart& C) {
         // Neither gauge is circular, so they share the chart one above the other.
         GoldenGauge<TLinearGauge>(C, 20, 0);
         GoldenGauge<TNumericGauge>(C, 20, 0);
       }},
      {"circular_normal", false, 260, 260,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TCircularGauge>(C, 62, 0);
         G->Face()->SetVisible(true);
       }},
      {"circular_light", false, 260, 260, [](TImageTChart& C) { GoldenGauge<TCircularGauge>(C, 62, 1); }},
      {"circular_flat", false, 260, 260, [](TImageTChart& C) { GoldenGauge<TCircularGauge>(C, 62, 2); }},
      {"circular_facts", false, 260, 260, [](TImageTChart& C) { GoldenGauge<TCircularGauge>(C, 62, 3); }},
      {"circular_embedded_spiral_360", false, 300, 300,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TCircularGauge>(C, 45, 0);
         G->Face()->SetVisible(true);
         G->SetTotalAngle(360);
         G->SetRotateLabels(false);
         // One line spirals and the other does not, so a single image covers both ways of drawing
         // them.
         G->GreenLine()->SetSpiralled(true);
         G->RedLine()->SetSpiralled(false);
         G->Hand()->SetStyle(psTriangle);
         // The embedded gauges are switched on here to appear inside the circular one.
         G->GetNumericGauge()->SetActive(true);
         G->GetLinearGauge()->SetActive(true);
       }},
      {"circular_three_side_by_side", false, 480, 180,
       [](TImageTChart& C) {
         // Three circular gauges in a wide chart get slots side by side. Each has another style
         // and value, and one is rotated, so a mix-up between neighbours shows.
         GoldenGauge<TCircularGauge>(C, 10, 0);
         GoldenGauge<TCircularGauge>(C, 50, 2)->Hand()->SetStyle(psArrow);
         GoldenGauge<TCircularGauge>(C, 90, 1)->SetRotAngle(45);
       }},
      {"clock_decimal", false, 240, 240,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TClockGauge>(C, 0, 0);
         G->SetTime(EncodeTime(10, 8, 42, 0));
         // Calls the timer's handler directly, so that the image does not wait for a real firing.
         G->TimerExpired(nullptr);
       }},
      {"clock_roman", false, 240, 240,
       [](TImageTChart& C) {
         auto* G = GoldenGauge<TClockGauge>(C, 0, 0);
         G->SetStyle(cgsRoman);
         G->SetTime(EncodeTime(15, 30, 45, 0));
         G->TimerExpired(nullptr);
       }},
      {"knob", false, 300, 240, [](TImageTChart& C) { GoldenGauge<TKnobGauge>(C, 70, 0); }},
      {"classic_slice", false, 260, 200,
       [](TImageTChart& C) {
         // Made without GoldenGauge, so no gallery style is applied and the image shows the series
         // as it starts, apart from its value.
         auto* G = new TGaugeSeries(&C);
         G->SetParentChart(&C);
         G->SetValue(70);
       }},
      {"classic_full_circle_triangle", false, 240, 240,
       [](TImageTChart& C) {
         auto* G = new TGaugeSeries(&C);
         G->SetParentChart(&C);
         G->SetAngle(270);
         G->SetStyle(hsTriangle);
         G->EndPoint()->SetVisible(true);
         G->SetValue(35);
       }},
      {"activity_three_rings", false, 240, 240,
       [](TImageTChart& C) {
         auto* G = new TActivityGauge(&C);
         G->SetParentChart(&C);
         G->AddActivity(80, QStringLiteral("Move"));
         G->AddActivity(55, QStringLiteral("Exercise"));
         G->AddActivity(30, QStringLiteral("Stand"));
         // The text is fixed by the case, not worked out from the three activities.
         G->CenterText()->SetText(QStringLiteral("55%"));
       }},
      {"equalizer_peaks", false, 300, 200,
       [](TImageTChart& C) {
         auto* S = new TEqualizerSeries(&C);
         S->SetParentChart(&C);
         for (double V : {30.0, 80.0, 55.0, 95.0, 40.0, 65.0})
           S->Add(V);
         // The peaks are taken while the bars have their full height. The loop below then lowers
         // the bars to 60 %, so the bar of 80 drops to 48 while its peak stays at 80. With the two
         // steps swapped, the peaks would sit on the lowered bars and the image would show no gap.
         S->SetHighMarkers();
         for (int32_t I = 0; I < S->Count(); ++I)
           S->YValues()->SetValue(I, S->YValue(I) * 0.6);
       }},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}
