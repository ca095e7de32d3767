// The clock gauge: hands from an injected local time, the timer on a
// manual clock, set times, Roman labels and both styles in chart files.
#include "chart/gauges/ClockGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzShape.h"
#include "chart/io/ChartFile.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "rtl/DateTime.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"

#include <QScopeGuard>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {
// The injected local time, shared by the tests that install the function below. The whole part is
// the day and the fraction the time of day; a test writes it before the tick that is to read it.
TDateTime ClockTestNow = 0;
// SetNowFunction gets a plain function pointer here, which can't carry a captured time, so the
// value has to live at namespace scope.
TDateTime ClockTestNowFunction() { return ClockTestNow; }
} // namespace

// A new clock: a bare full-circle dial from 1 to 13 without ranges, three
// flat navy-to-black hands, and the borrowed axis counting hours.
TEST(ClockGauge, NewClock)
{
  TPixelChart C;
  auto* G = Add<TClockGauge>(C);
  EXPECT_FALSE(G->Face()->Visible());
  EXPECT_FALSE(G->EndPoint()->Visible());
  EXPECT_EQ(G->CenterCap()->Gradient()->Direction(), gdRadial);
  EXPECT_EQ(G->CenterCap()->Size(), 8);
  EXPECT_EQ(G->TotalAngle(), 360);
  EXPECT_EQ(G->RotationAngle(), 210);
  EXPECT_FALSE(G->RotateLabels());
  // The span is 13 - 1 = 12 hours over 360 degrees, so an hour takes 30 degrees and 13 falls on
  // the same spot as 1.
  EXPECT_EQ(G->Minimum(), 1);
  EXPECT_EQ(G->Maximum(), 13);
  EXPECT_EQ(G->Ranges()->Count(), 0);
  EXPECT_FALSE(G->CustomTime());
  EXPECT_TRUE(G->SnapToSeconds());
  EXPECT_EQ(G->Style(), cgsDecimal);
  EXPECT_EQ(G->Timer()->Interval(), 1000u);
  EXPECT_TRUE(G->Timer()->Enabled());
  EXPECT_EQ(G->GetEditorClass(), QStringLiteral("TCircularGaugeEditor"));
  ASSERT_NE(G->Seconds(), nullptr);
  EXPECT_EQ(G->Hours()->Distance(), 20);
  EXPECT_EQ(G->Hours()->Offset(), 60);
  EXPECT_EQ(G->Seconds()->Style(), psTriangle);
  EXPECT_EQ(G->Seconds()->Size(), 2);
  // One table for the three hands, since they share their look; size, style and distances differ
  // and are checked singly above.
  const struct {
    const char* Name;
    TGaugeHand* Hand;
  } Hands[] = {{"hours", G->Hours()}, {"minutes", G->Minutes()}, {"seconds", G->Seconds()}};
  for (const auto& H : Hands) {
    SCOPED_TRACE(H.Name);
    // Colours are written blue, green, red from the high byte down: 0x800000 is a half-strength
    // blue.
    EXPECT_EQ(H.Hand->Gradient()->StartColor(), TColor(0x800000));
    EXPECT_EQ(H.Hand->Gradient()->EndColor(), clBlack);
    EXPECT_FALSE(H.Hand->Pen()->Visible());
    EXPECT_EQ(H.Hand->Shadow()->Color(), TColor(0xC0C0C0));
    EXPECT_EQ(H.Hand->Shadow()->Size(), 2);
  }
  TChartAxis* A = G->Axis();
  ASSERT_NE(A, nullptr);
  // Four minor ticks cut an hour into five parts of 30 / 5 = 6 degrees, which is one minute or
  // second on the dial.
  EXPECT_EQ(A->MinorTickCount(), 4);
  EXPECT_EQ(A->Increment(), 1);
  EXPECT_EQ(A->LabelsFont()->Color(), clBlack);
}

TEST(ClockGauge, HandsFromTheLocalTime)
{
  SetNowFunction(&ClockTestNowFunction);
  // The now function outlives a single test, so the guard puts the default back however the test
  // is left, also by a failed ASSERT.
  const auto Restore = qScopeGuard([] { SetNowFunction(nullptr); });
  const struct {
    const char* Name;
    TDateTime Time;
    bool Snap;
    // Hand values are in dial hours, five minutes or seconds to the unit. 15:30:45 gives 15 +
    // 30/60 + 45/3600 = 15.5125, (30 + 45/60) / 5 = 6.15 and 45 / 5 = 9. The hour isn't reduced to
    // twelve, and small values such as 0.1 stay below the dial's minimum of 1.
    double Hour, Minute, Second;
  } Cases[] = {
      {"15:30:45", EncodeTime(15, 30, 45, 0), true, 15.5125, 6.15, 9},
      {"10:00:30.500 snapped", EncodeTime(10, 0, 30, 500), true, 10.0083333, 0.1, 6},
      {"10:00:30.500 sweeping", EncodeTime(10, 0, 30, 500), false, 10.0083333, 0.1, 6.1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Any whole day will do: the expected values depend on the fraction alone.
    ClockTestNow = 46000 + K.Time;
    TPixelChart C;
    auto* G = Add<TClockGauge>(C);
    G->SetSnap(K.Snap);
    // Calling the tick handler directly sets the hands without waiting for a timer.
    G->TimerExpired(nullptr);
    // The tolerance is finer than half a second on any hand (about 0.00014 on the hour hand), so
    // the 10:00:30.500 rows also prove that milliseconds move the seconds hand alone, and that
    // only without snapping: 30.5 / 5 = 6.1.
    EXPECT_NEAR(G->Value(), K.Hour, 1e-5);
    EXPECT_NEAR(G->Hours()->Value(), K.Hour, 1e-5);
    EXPECT_NEAR(G->Minutes()->Value(), K.Minute, 1e-5);
    EXPECT_NEAR(G->Seconds()->Value(), K.Second, 1e-5);
    EXPECT_EQ(G->Timer()->Interval(), K.Snap ? 1000u : 50u);
  }
}

TEST(ClockGauge, TimerSetTimeAndActivity)
{
  SetNowFunction(&ClockTestNowFunction);
  const auto Restore = qScopeGuard([] { SetNowFunction(nullptr); });
  // Declared before the chart, so it is destroyed after the chart.
  TManualClock Clock;
  ClockTestNow = 46000 + EncodeTime(8, 0, 0, 0);
  TPixelChart C;
  auto* G = Add<TClockGauge>(C);
  G->Timer()->SetEnabled(true); // armed on the manual clock
  // The local time jumps six seconds while the timer's clock moves one. The result 6 / 5 = 1.2
  // therefore comes from reading the time, not from counting ticks.
  ClockTestNow = 46000 + EncodeTime(8, 0, 6, 0);
  Clock.Advance(1000);
  EXPECT_NEAR(G->Seconds()->Value(), 1.2, 1e-9) << "a tick follows the local time";

  G->SetTime(EncodeTime(3, 0, 0, 0));
  EXPECT_TRUE(G->CustomTime());
  EXPECT_TRUE(G->Timer()->Enabled()) << "the flag only: the timer keeps running";
  // The injected time still says 8:00:06, so a 3 after this tick can come from the set time alone.
  Clock.Advance(1000);
  EXPECT_NEAR(G->Value(), 3, 1e-9) << "every tick shows the set time";
  G->SetCustomTime(false);
  EXPECT_TRUE(G->Timer()->Enabled());
  // Another tick is let through before the hands are read: 8 + 6/3600 = 8.0016667.
  Clock.Advance(1000);
  EXPECT_NEAR(G->Value(), 8.0016667, 1e-6) << "back to the local time";

  G->SetActive(false);
  EXPECT_FALSE(G->Timer()->Enabled());
  G->SetActive(true);
  EXPECT_TRUE(G->Timer()->Enabled());
}

TEST(ClockGauge, LabelsAndStylesInChartFiles)
{
  TPixelChart C;
  auto* G = Add<TClockGauge>(C);
  EXPECT_EQ(G->GetLabel(12), QStringLiteral("12"));
  G->SetStyle(cgsRoman);
  EXPECT_EQ(G->GetLabel(12), QStringLiteral("XII"));
  EXPECT_EQ(G->GetLabel(3), QStringLiteral("III"));
  EXPECT_EQ(G->GetLabel(13), QStringLiteral("13")) << "beyond the figures: decimal";
  C.Draw();
  // ValueToAngle takes the distance from the minimum, not the hour itself. The two checks fit a
  // start of 120 degrees plus 30 an hour: 120 + 11 * 30 = 450, a full turn and 90, and 120 + 2 *
  // 30 = 180.
  EXPECT_DOUBLE_EQ(G->ValueToAngle(12 - G->Minimum()), 450) << "12 points up";
  EXPECT_DOUBLE_EQ(G->ValueToAngle(3 - G->Minimum()), 180) << "3 to the right";

  for (TClockGaugeStyle Style : {cgsDecimal, cgsRoman}) {
    SCOPED_TRACE(int(Style));
    TBytesStream File;
    {
      // The inner block ends the source chart before the file is read, so what the second chart
      // shows has to come from the stream.
      TImageTChart Source;
      auto* S = new TClockGauge(&Source);
      S->SetParentChart(&Source);
      S->SetStyle(Style);
      S->SetTime(EncodeTime(4, 30, 0, 0));
      SaveChartToStream(&Source, File);
    }
    // Writing leaves the position at the end; without the rewind there would be nothing to read.
    File.SetPosition(0);
    TImageTChart Read;
    LoadChartFromStream(&Read, File);
    auto* R = dynamic_cast<TClockGauge*>(Read.GetSeries(0));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->Style(), Style);
    EXPECT_TRUE(R->CustomTime());
    // No tick is fired here, so 4 + 30/60 = 4.5 must already have been put on the hands by the
    // loading.
    EXPECT_NEAR(R->Value(), 4.5, 1e-9) << "the hands caught up after loading";
  }
}

// The dial as drawn: the twelve figures once each (13 would sit on the 1),
// Roman XII at the top and III at the right, VI at the bottom, IX at the left.
TEST(ClockGauge, RomanDialAsDrawn)
{
  TPixelChart C;
  auto* G = Add<TClockGauge>(C);
  G->SetStyle(cgsRoman);
  C.Canvas->Log.clear();
  C.Draw();
  struct TAt {
    int32_t X, Y;
  };
  // Keyed by the text drawn, so a figure drawn a second time is noticed before it overwrites the
  // first position.
  std::map<String, TAt> At;
  for (const String& Entry : C.Canvas->Calls(QStringLiteral("TextOut("))) {
    // Drops the eight characters of "TextOut(" and the closing bracket: "TextOut(95,4,XII)" has 17
    // characters, so mid(8, 8) leaves "95,4,XII".
    const QStringList Parts = Entry.mid(8, Entry.size() - 9).split(QLatin1Char(','));
    ASSERT_EQ(Parts.size(), 3) << Entry.toStdString();
    EXPECT_EQ(At.count(Parts[2]), 0u) << Parts[2].toStdString() << " drawn twice";
    At[Parts[2]] = {Parts[0].toInt(), Parts[1].toInt()};
  }
  const char* const Figures[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  // Twelve entries, with each of the twelve figures found below, leave no room for a stray "13".
  // The count also keeps the map from being empty when Extreme dereferences its result.
  ASSERT_EQ(At.size(), 12u);
  for (const char* F : Figures)
    EXPECT_EQ(At.count(QString::fromLatin1(F)), 1u) << F;
  // Gives the text whose position has the largest key. Smallest is asked for by negating, and
  // since y grows downwards on the canvas, the top is the largest -Y.
  const auto Extreme = [&](auto Key) {
    return std::max_element(At.begin(), At.end(),
                            [&](const auto& A, const auto& B) { return Key(A.second) < Key(B.second); })
        ->first;
  };
  EXPECT_EQ(Extreme([](TAt P) { return -P.Y; }), QStringLiteral("XII")) << "at the top";
  EXPECT_EQ(Extreme([](TAt P) { return P.X; }), QStringLiteral("III")) << "on the right";
  EXPECT_EQ(Extreme([](TAt P) { return P.Y; }), QStringLiteral("VI")) << "at the bottom";
  EXPECT_EQ(Extreme([](TAt P) { return -P.X; }), QStringLiteral("IX")) << "on the left";
}

// The gallery sample shows the running clock: no sweep animation is made
// for it, unlike the other gauges.
TEST(ClockGauge, GallerySampleIsNotAnimated)
{
  TPixelChart C;
  auto* G = Add<TClockGauge>(C);
  G->PrepareForGallery();
  EXPECT_EQ(G->Animation(), nullptr);
  EXPECT_TRUE(G->Timer()->Enabled());
}
