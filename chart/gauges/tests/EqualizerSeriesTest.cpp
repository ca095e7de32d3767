// The equalizer's peaks: rising with the bars, held, falling by steps
// with degradation, rebuilt when the bar count changes; its timer and the
// chart settings it makes.
#include "chart/gauges/EqualizerSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/gauges/tests/GaugeTestSupport.h"
#include "chart/series/PointSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Forms.h"
#include "platform/Timer.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

std::vector<double> Peaks(TEqualizerSeries* S)
{
  std::vector<double> P;
  TPointSeries* M = S->HighMarker();
  for (int32_t I = 0; I < M->Count(); ++I)
    P.push_back(M->YValue(I));
  return P;
}

void SetBars(TEqualizerSeries* S, const std::vector<double>& Values)
{
  for (size_t I = 0; I < Values.size(); ++I)
    S->YValues()->SetValue(static_cast<int32_t>(I), Values[I]);
  S->Repaint();
}

} // namespace

TEST(EqualizerSeries, PeaksHoldAndFall)
{
  const struct {
    const char* Name;
    bool Degrade;
    double Step;
    std::vector<std::vector<double>> Bars; // one row per drawing
    std::vector<std::vector<double>> Peaks;
  } Cases[] = {
      {"peaks only rise without degradation", false, 5, {{10, 50, 30}, {5, 20, 40}}, {{10, 50, 30}, {10, 50, 40}}},
      {"peaks fall by the step down to the bar",
       true,
       5,
       {{20}, {20}, {20}, {20}, {20}, {20}, {20}, {20}},
       {{20}, {20}, {20}, {20}, {20}, {20}, {20}, {20}}},
      {"from a held peak of 50",
       true,
       5,
       {{50}, {20}, {20}, {20}, {20}, {20}, {20}, {20}, {20}},
       {{50}, {45}, {40}, {35}, {30}, {25}, {20}, {20}, {20}}},
      {"a step of 0 keeps the peak", true, 0, {{50}, {20}, {20}}, {{50}, {50}, {50}}},
      {"a rising bar lifts its falling peak", true, 5, {{50}, {20}, {48}}, {{50}, {45}, {48}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto* S = new TEqualizerSeries(&C);
    S->SetParentChart(&C);
    S->SetDownStep(K.Step);
    S->SetDegradeHigh(K.Degrade);
    for (double V : K.Bars[0])
      S->Add(V);
    for (size_t Pass = 0; Pass < K.Bars.size(); ++Pass) {
      SetBars(S, K.Bars[Pass]);
      C.Paint();
      EXPECT_EQ(Peaks(S), K.Peaks[Pass]) << "drawing " << Pass;
    }
  }
}

TEST(EqualizerSeries, RebuildTimerAndChart)
{
  TImageTChart C;
  C.Legend()->SetLegendStyle(lsAuto);
  auto* S = new TEqualizerSeries(&C);
  S->SetParentChart(&C);
  EXPECT_EQ(C.Legend()->LegendStyle(), lsValues) << "an automatic legend lists values";
  EXPECT_FALSE(C.ApplyZOrder());
  C.Paint();
  EXPECT_TRUE(Peaks(S).empty()) << "without bars: no peaks, and no bar 0 read";
  for (double V : {10.0, 50.0, 30.0})
    S->Add(V);
  C.Paint();
  SetBars(S, {10, 5, 30});
  C.Paint();
  EXPECT_EQ(Peaks(S), (std::vector<double>{10, 50, 30}));
  S->Add(70);
  C.Paint();
  EXPECT_EQ(Peaks(S), (std::vector<double>{10, 5, 30, 70})) << "a new bar count rebuilds from the values";
  EXPECT_FALSE(S->HighMarker()->ShowInLegend());
  EXPECT_TRUE(S->HighMarker()->DontSerialize);
  EXPECT_EQ(S->HighMarker()->ParentChart(), &C);

  EXPECT_FALSE(S->Timer()->Enabled());
  S->SetDegradeHigh(true);
  EXPECT_TRUE(S->Timer()->Enabled());
  S->SetDegradeInterval(250);
  EXPECT_EQ(S->Timer()->Interval(), 250u);
  S->SetDegradeHigh(false);
  EXPECT_FALSE(S->Timer()->Enabled());

  TImageTChart D;
  D.Legend()->SetLegendStyle(lsSeries);
  auto* T = new TEqualizerSeries(&D);
  T->SetParentChart(&D);
  EXPECT_EQ(D.Legend()->LegendStyle(), lsSeries) << "another legend style stays";
  EXPECT_TRUE(ChartText(D).contains(QStringLiteral("DegradeInterval = 500")))
      << "the interval has no default: a chart file carries it at 500 too";
}

// Nobody draws but the timer: every firing repaints the shown chart, and
// each drawing lowers the held peak by the step until it rests on its bar.
TEST(EqualizerSeries, TheTimerLowersThePeaksOfAShownChart)
{
  TForm Form(nullptr);
  Form.SetBounds(40, 40, 320, 220);
  auto* C = new TChart(&Form);
  C->SetParent(&Form);
  C->SetBounds(0, 0, 300, 200);
  auto* S = new TEqualizerSeries(C);
  S->SetParentChart(C);
  S->Add(50);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Peaks(S) == std::vector<double>{50}; }));
  S->YValues()->SetValue(0, 20);
  S->SetDownStep(5);
  S->SetDegradeInterval(20);
  S->SetDegradeHigh(true);
  std::vector<double> Seen{50};
  const bool Rested = QTest::qWaitFor(
      [&] {
        const std::vector<double> P = Peaks(S);
        if (P.size() == 1 && P[0] != Seen.back())
          Seen.push_back(P[0]);
        return Seen.back() == 20;
      },
      20000);
  EXPECT_TRUE(Rested);
  // On a busy machine two firings may fall between two looks: each fall
  // seen is then a whole number of steps, never anything else.
  ASSERT_GE(Seen.size(), 2u);
  for (size_t I = 1; I < Seen.size(); ++I) {
    const double Fall = Seen[I - 1] - Seen[I];
    EXPECT_GT(Fall, 0) << "drawing " << I;
    EXPECT_EQ(std::fmod(Fall, 5), 0) << "drawing " << I;
  }
  S->SetDegradeHigh(false);
  QTest::qWait(100);
  EXPECT_EQ(Peaks(S), std::vector<double>{20});
}

// The equalizer's settings come back from a chart file of either kind, the
// ones it starts with apart from a bar series put back to a bar series'
// start included; its markers are made again, never read as a series of
// their own. The chart keeps the automatic legend and the z-order the user
// set again after the equalizer had joined it: the equalizer read back
// does not change them once more.
TEST(EqualizerSeries, SettingsComeBackFromAChartFile)
{
  TImageTChart Plain;
  auto* Bar = new TBarSeries(&Plain);
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text" : "binary");
    TImageTChart Read;
    GaugeReadBack(
        [&](TImageTChart& Source) {
          auto* S = new TEqualizerSeries(&Source);
          S->SetParentChart(&Source);
          S->Add(30);
          S->SetDegradeHigh(true);
          S->SetDegradeInterval(0);
          S->SetDownStep(2.5);
          S->SetGradientRelative(Bar->GradientRelative());
          S->Pen()->SetVisible(Bar->Pen()->Visible());
          S->Brush()->Gradient()->SetVisible(Bar->Brush()->Gradient()->Visible());
          S->Marks()->SetVisible(Bar->Marks()->Visible());
          Source.Legend()->SetLegendStyle(lsAuto);
          Source.SetApplyZOrder(true);
          Source.Paint();
        },
        Read, Text);
    ASSERT_EQ(Read.SeriesCount(), 1) << "the markers are not read as a series";
    auto* S = dynamic_cast<TEqualizerSeries*>(Read.GetSeries(0));
    ASSERT_NE(S, nullptr);
    EXPECT_TRUE(S->GetDegradeHigh());
    EXPECT_TRUE(S->Timer()->Enabled());
    EXPECT_EQ(S->GetDegradeInterval(), 0);
    EXPECT_EQ(S->DownStep(), 2.5);
    EXPECT_EQ(S->GradientRelative(), Bar->GradientRelative());
    EXPECT_EQ(S->Pen()->Visible(), Bar->Pen()->Visible());
    EXPECT_EQ(S->Brush()->Gradient()->Visible(), Bar->Brush()->Gradient()->Visible());
    EXPECT_EQ(S->Marks()->Visible(), Bar->Marks()->Visible());
    EXPECT_EQ(Read.Legend()->LegendStyle(), lsAuto);
    EXPECT_TRUE(Read.ApplyZOrder());
    Read.Paint();
    EXPECT_EQ(Peaks(S), std::vector<double>{30});
    EXPECT_EQ(Read.SeriesCount(), 2) << "the markers joined the chart again";
  }
}

// Each drawing makes the chart flat and the peak markers half as wide as a
// bar; the first drawing draws the whole chart once more (so the markers
// that joined it during that drawing show), later ones do not.
TEST(EqualizerSeries, DrawingSizesTheMarkersAndRedrawsOnce)
{
  TImageTChart C;
  auto* S = new TEqualizerSeries(&C);
  S->SetParentChart(&C);
  for (double V : {10.0, 50.0, 30.0})
    S->Add(V);
  int Passes = 0;
  C.OnBeforeDrawSeries = [&](TObject*) { ++Passes; };
  C.SetView3D(true);
  C.Draw();
  EXPECT_EQ(Passes, 2) << "the first drawing and the one it asks for";
  EXPECT_FALSE(C.View3D());
  const TRect Bar = S->CalcBarBounds(0);
  EXPECT_EQ(S->HighMarker()->Pointer()->HorizSize(), Bar.Width() / 2);
  Passes = 0;
  C.Draw();
  EXPECT_EQ(Passes, 1);
}

// The gallery sample: five bars, five peaks on them with a silver outline,
// no vertical grid lines.
TEST(EqualizerSeries, GallerySample)
{
  TImageTChart C;
  auto* S = new TEqualizerSeries(&C);
  S->SetParentChart(&C);
  S->PrepareForGallery();
  ASSERT_EQ(S->Count(), 5);
  TPointSeries* M = S->HighMarker();
  ASSERT_EQ(M->Count(), 5);
  for (int32_t I = 0; I < 5; ++I) {
    EXPECT_EQ(M->XValue(I), S->XValue(I));
    EXPECT_EQ(M->YValue(I), S->YValue(I));
  }
  EXPECT_EQ(M->Pointer()->Pen()->Color(), TColor(0xC0C0C0));
  EXPECT_TRUE(M->Pointer()->Pen()->Visible());
  EXPECT_FALSE(S->GetHorizAxis()->Grid()->Visible());
  EXPECT_EQ(S->GetEditorClass(), QStringLiteral("TEqualizerSeriesEditor"));
}
