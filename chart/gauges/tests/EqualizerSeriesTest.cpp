// The equalizer's peaks: rising with the bars, held, falling by steps
// with degradation, rebuilt when the bar count changes; its timer and the
// chart settings it makes.
#include "chart/gauges/EqualizerSeries.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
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
