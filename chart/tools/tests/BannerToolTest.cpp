// The banner tool on the test's own clock: where the text stands after
// each scroll tick in both directions, the step's floor, the blink's on
// and off times, an inactive banner, and a change of direction.
#include "ToolsTestSupport.h"

#include "chart/tools/BannerTool.h"
#include "platform/Filer.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A banner 100 pixels wide on an image chart, its timers on the clock.
struct TBannerChart {
  TManualClock Clock;
  std::unique_ptr<TImageTChart> Chart = ToolGoldenChart(false, false);
  TBannerTool* Banner;
  TBannerChart()
  {
    Banner = new TBannerTool(Chart.get());
    Banner->SetParentChart(Chart.get());
    Banner->SetText(QStringLiteral("Sound velocity 1482.3 m/s"));
    Banner->SetWidth(100);
    Banner->SetHeight(20);
    // Armed afresh on the clock.
    Banner->SetScroll(true);
  }
  // Scroll ticks of 50 ms, one at a time: each tick re-arms its timer from
  // the moment it ran.
  void Ticks(int N)
  {
    for (int I = 0; I < N; ++I)
      Clock.Advance(50);
  }
};

} // namespace

TEST(BannerTool, TheTextCrossesTheBoxAndStartsAgain)
{
  struct Case {
    TScrollDirection Direction;
    int Ticks;
    int32_t Offset;
  };
  const Case Cases[] = {
      {sdRightLeft, 0, 100},  {sdRightLeft, 1, 95},    {sdRightLeft, 20, 0},   {sdRightLeft, 40, -100},
      {sdRightLeft, 41, 100}, {sdRightLeft, 42, 95},   {sdLeftRight, 0, -100}, {sdLeftRight, 1, -95},
      {sdLeftRight, 40, 100}, {sdLeftRight, 41, -100},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Ticks * 10 + K.Direction);
    TBannerChart B;
    B.Banner->SetScrollDirection(K.Direction);
    B.Ticks(K.Ticks);
    EXPECT_EQ(B.Banner->TextOffset(), K.Offset);
  }
}

TEST(BannerTool, StepAndDelaySettings)
{
  TBannerChart B;
  const std::pair<int32_t, int32_t> Steps[] = {{3, 3}, {0, 1}, {-4, 1}, {1, 1}};
  for (const auto& [Set, Want] : Steps) {
    B.Banner->SetScrollStep(Set);
    EXPECT_EQ(B.Banner->ScrollStep(), Want);
  }
  B.Banner->SetScrollStep(10);
  B.Banner->SetScrollDelay(200);
  B.Ticks(3);
  EXPECT_EQ(B.Banner->TextOffset(), 100);
  B.Ticks(1);
  EXPECT_EQ(B.Banner->TextOffset(), 90);
  B.Banner->SetScroll(false);
  EXPECT_EQ(B.Banner->TextOffset(), 0);
  B.Ticks(20);
  B.Banner->SetScroll(true);
  EXPECT_EQ(B.Banner->TextOffset(), 90);
}

// The first switch comes after the on time, however the times and the
// blink came to the banner: set before or after switching it on, read
// from a chart file (where Blink is read before the times), or assigned.
TEST(BannerTool, TheTextBlinksWithItsOwnOnAndOffTimes)
{
  const auto Times = [](TBannerTool* B) {
    B->SetBlinkDelayOn(300);
    B->SetBlinkDelayOff(700);
  };
  struct Case {
    const char* Name;
    std::function<void(TBannerChart&)> Start;
  };
  const Case Cases[] = {
      {"times, then blink",
       [&](TBannerChart& B) {
         Times(B.Banner);
         B.Banner->SetBlink(true);
       }},
      {"blink, then times",
       [&](TBannerChart& B) {
         B.Banner->SetBlink(true);
         Times(B.Banner);
       }},
      {"read from a file",
       [&](TBannerChart& B) {
         TBannerTool From(nullptr);
         Times(&From);
         From.SetBlink(true);
         From.SetScroll(false);
         TMemoryStream Stream;
         WriteComponentToStream(Stream, &From);
         Stream.SetPosition(0);
         ReadComponentFromStream(Stream, B.Banner);
       }},
      {"assigned",
       [&](TBannerChart& B) {
         TBannerTool From(nullptr);
         Times(&From);
         From.SetBlink(true);
         From.SetScroll(false);
         B.Banner->Assign(&From);
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBannerChart B;
    B.Banner->SetScroll(false);
    K.Start(B);
    ASSERT_TRUE(B.Banner->Blink());
    // (ms since the blink started, shown)
    const std::pair<uint32_t, bool> Steps[] = {{299, true},  {300, false},  {999, false}, {1000, true},
                                               {1299, true}, {1300, false}, {2000, true}};
    uint32_t Now = 0;
    for (const auto& [At, Shown] : Steps) {
      SCOPED_TRACE(At);
      B.Clock.Advance(At - Now);
      Now = At;
      EXPECT_EQ(B.Banner->Showing(), Shown);
    }
  }
}

TEST(BannerTool, AHiddenPhaseDrawsNothing)
{
  TBannerChart B;
  B.Banner->SetScroll(false);
  B.Chart->Draw();
  const QImage Shown = B.Chart->Image.copy();
  auto Plain = ToolGoldenChart(false, false);
  Plain->Draw();
  EXPECT_NE(Shown, Plain->Image);
  B.Banner->SetBlinkDelayOn(100);
  B.Banner->SetBlink(true);
  B.Clock.Advance(100);
  ASSERT_FALSE(B.Banner->Showing());
  B.Chart->Draw();
  EXPECT_EQ(B.Chart->Image, Plain->Image);
}

TEST(BannerTool, AnInactiveBannerNeitherMovesNorBlinks)
{
  TBannerChart B;
  B.Banner->SetBlink(true);
  B.Banner->SetActive(false);
  B.Ticks(30);
  EXPECT_EQ(B.Banner->TextOffset(), 100);
  EXPECT_TRUE(B.Banner->Showing());
  EXPECT_TRUE(B.Banner->Scroll());
  B.Banner->SetActive(true);
  B.Ticks(1);
  EXPECT_EQ(B.Banner->TextOffset(), 95);
}

TEST(BannerTool, ChangingDirectionRestartsAtTheEdge)
{
  TBannerChart B;
  B.Ticks(7);
  EXPECT_EQ(B.Banner->TextOffset(), 65);
  B.Banner->SetScrollDirection(sdLeftRight);
  EXPECT_EQ(B.Banner->TextOffset(), -100);
  B.Banner->SetScrollDirection(sdLeftRight);
  B.Ticks(2);
  EXPECT_EQ(B.Banner->TextOffset(), -90);
}

TEST(BannerTool, AssignCopiesScrollAndBlink)
{
  TBannerTool A(nullptr), B(nullptr);
  A.SetScrollDirection(sdLeftRight);
  A.SetScrollStep(7);
  A.SetScrollDelay(80);
  A.SetBlink(true);
  A.SetBlinkDelayOn(300);
  A.SetBlinkDelayOff(600);
  A.SetScroll(false);
  B.Assign(&A);
  EXPECT_EQ(B.ScrollDirection(), sdLeftRight);
  EXPECT_EQ(B.ScrollStep(), 7);
  EXPECT_EQ(B.ScrollDelay(), 80);
  EXPECT_TRUE(B.Blink());
  EXPECT_EQ(B.BlinkDelayOn(), 300);
  EXPECT_EQ(B.BlinkDelayOff(), 600);
  EXPECT_FALSE(B.Scroll());
}
