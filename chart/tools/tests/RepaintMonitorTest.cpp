// The repaint monitor: frames per second and the frame count after a
// second of repaints on the test's own clock, milliseconds per repaint,
// memory in use (also less than at the start), the history's length, a
// zero value kept out of it, where its picture lies in the box, that it
// shows the line alone, and the box without the history.
#include "ToolsTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCPU.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/canvas/ZuzFont.h"
#include "platform/Bitmap.h"
#include "platform/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TMonitorChart {
  TManualClock Clock{1000};
  std::unique_ptr<TImageTChart> Chart = ToolGoldenChart(false, false);
  TRepaintMonitor* Monitor;
  TMonitorChart()
  {
    Monitor = new TRepaintMonitor(Chart.get());
    Monitor->SetParentChart(Chart.get());
  }
  // Repaints Count times, Ms milliseconds apart.
  void Repaint(int Count, uint32_t Ms)
  {
    for (int I = 0; I < Count; ++I) {
      Clock.Advance(Ms);
      Chart->Draw();
    }
  }
  TChartSeries* History() { return Monitor->GetChart()->GetSeries(0); }
};

} // namespace

TEST(RepaintMonitor, ThirtyRepaintsInASecondShowThirtyFramesPerSecond)
{
  TMonitorChart M;
  EXPECT_EQ(M.Monitor->Width(), 70);
  EXPECT_EQ(M.Monitor->Height(), 50);
  M.Repaint(29, 34);
  EXPECT_EQ(M.Monitor->MonitorText(), QString());
  M.Repaint(1, 34);
  EXPECT_EQ(M.Monitor->MonitorText(), QStringLiteral("30fps 30"));
  EXPECT_EQ(M.History()->Count(), 1);
  ASSERT_NE(M.Monitor->HistoryBitmap(), nullptr);
  EXPECT_EQ(M.Monitor->HistoryBitmap()->Width(), 70 - 8);

  // A second at 10 frames: shown after the next interval.
  M.Repaint(10, 101);
  EXPECT_EQ(M.Monitor->MonitorText(), QStringLiteral("10fps 40"));
  EXPECT_EQ(M.Monitor->TotalFrames(), 40);
}

TEST(RepaintMonitor, MillisecondsBetweenRepaints)
{
  TMonitorChart M;
  M.Monitor->SetMode(rmMsec);
  M.Monitor->SetInterval(100);
  M.Repaint(3, 70);
  EXPECT_EQ(M.Monitor->MonitorText(), QStringLiteral("70ms"));
  M.Repaint(1, 250);
  EXPECT_EQ(M.Monitor->MonitorText(), QStringLiteral("250ms"));
}

TEST(RepaintMonitor, MemoryIsTheSignedChangeSinceTheStart)
{
  TMonitorChart M;
  M.Monitor->SetMode(rmMemory);
  const int64_t Now = M.Monitor->CalcText();
  EXPECT_LT(std::abs(Now), 1024);
  // Far more memory in use at the start than now: a negative change, not
  // a wrapped unsigned one of some 4 million KB.
  M.Monitor->IMemory = TZuzCPU::TotalMemoryAllocated() + 100u * 1024 * 1024;
  const int64_t Less = M.Monitor->CalcText();
  EXPECT_NEAR(Less, -100 * 1024, 1024);
  EXPECT_TRUE(M.Monitor->MonitorText().startsWith(QLatin1Char('-')));
  EXPECT_TRUE(M.Monitor->MonitorText().endsWith(QStringLiteral("KB")));
  M.Monitor->SetMode(rmTotalMemory);
  EXPECT_EQ(M.Monitor->CalcText(), static_cast<int64_t>(TZuzCPU::TotalMemoryAllocated() >> 10));
}

TEST(RepaintMonitor, TheHistoryHoldsAtMost101Points)
{
  TMonitorChart M;
  M.Monitor->SetMode(rmMsec);
  M.Monitor->SetInterval(1);
  M.Repaint(120, 5);
  TChartSeries* H = M.History();
  EXPECT_EQ(H->Count(), 101);
  for (int32_t I = 0; I < H->Count(); ++I) {
    EXPECT_DOUBLE_EQ(H->XValues()->GetValue(I), I);
  }
  // A new mode starts a new history.
  M.Monitor->SetMode(rmFrames);
  EXPECT_EQ(H->Count(), 0);
}

// A value of 0 is shown but not added to the history: no frame counted
// yet in a whole second.
TEST(RepaintMonitor, AZeroValueIsShownButNotKeptInTheHistory)
{
  TMonitorChart M;
  M.Monitor->SetInterval(100);
  M.Repaint(1, 150);
  EXPECT_EQ(M.Monitor->MonitorText(), QStringLiteral("0fps 1"));
  EXPECT_EQ(M.History()->Count(), 0);
  EXPECT_EQ(M.Monitor->HistoryBitmap(), nullptr);
  // The seventh repaint ends the first second: 7 frames in it.
  M.Repaint(6, 150);
  EXPECT_EQ(M.Monitor->MonitorText(), QStringLiteral("7fps 7"));
  EXPECT_EQ(M.History()->Count(), 1);
}

// The history picture lies 4 pixels inside the box and below the text
// line (the height of "W" in the box's font, none when the box is hidden),
// in the box's colour, and takes the rest of the box but 4 pixels on each
// side.
TEST(RepaintMonitor, TheHistoryPictureFillsTheBoxBelowTheTextLine)
{
  for (const bool Shown : {true, false}) {
    SCOPED_TRACE(Shown ? "box shown" : "box hidden");
    TMonitorChart M;
    M.Monitor->SetLeft(100);
    M.Monitor->SetTop(60);
    M.Monitor->SetMode(rmMsec);
    M.Monitor->SetInterval(100);
    M.Monitor->Shape()->SetColor(clNavy);
    M.Monitor->Shape()->SetVisible(Shown);
    M.Repaint(2, 150);
    ASSERT_NE(M.Monitor->HistoryBitmap(), nullptr);
    TCanvas3D* C = M.Chart->InternalCanvas();
    C->AssignFont(M.Monitor->Shape()->Font());
    const int32_t Th = Shown ? C->TextHeight(QStringLiteral("W")) : 0;
    ASSERT_GT(Th, Shown ? 5 : -1);
    const TRect Box = M.Monitor->GetBounds();
    const TRect Want{Box.Left + 4, Box.Top + Th + 4, Box.Right - 4, Box.Bottom - 4};
    EXPECT_EQ(M.Monitor->HistoryBitmap()->Width(), Want.Width());
    EXPECT_EQ(M.Monitor->HistoryBitmap()->Height(), Want.Height());
    const QRgb Navy = qRgb(0, 0, 0x80);
    // The picture's corners hold the box colour, the pixels just beyond
    // them do not (the line of the history keeps off the corners).
    const struct {
      int32_t X, Y;
      bool In;
    } Pixels[] = {
        {Want.Left, Want.Top, true},          {Want.Left - 1, Want.Top, false},
        {Want.Left, Want.Top - 1, false},     {Want.Right - 1, Want.Bottom - 1, true},
        {Want.Right, Want.Bottom - 1, false}, {Want.Right - 1, Want.Bottom, false},
    };
    for (const auto& P : Pixels)
      EXPECT_EQ(M.Chart->Image.pixel(P.X, P.Y) == Navy, P.In) << P.X << "," << P.Y;
  }
}

TEST(RepaintMonitor, WithoutTheHistoryOnlyTheTextShowsInAnAutoSizedBox)
{
  TMonitorChart M;
  M.Repaint(31, 34);
  ASSERT_NE(M.Monitor->HistoryBitmap(), nullptr);
  M.Monitor->SetShowChart(false);
  EXPECT_FALSE(M.Monitor->ShowChart());
  EXPECT_TRUE(M.Monitor->AutoSize());
  EXPECT_EQ(M.Monitor->HistoryBitmap(), nullptr);
  M.Repaint(31, 34);
  EXPECT_EQ(M.Monitor->HistoryBitmap(), nullptr);
  EXPECT_EQ(M.History()->Count(), 1);
}

// Showing the history again gives the 70 x 50 box back, not sized by its
// text, whether or not the text-only box was drawn in between.
TEST(RepaintMonitor, ShowingTheHistoryAgainGivesTheFixedBoxBack)
{
  for (const bool DrawnBetween : {false, true}) {
    SCOPED_TRACE(DrawnBetween ? "drawn between" : "not drawn between");
    TMonitorChart M;
    M.Repaint(2, 600);
    M.Monitor->SetShowChart(false);
    if (DrawnBetween)
      M.Repaint(2, 600);
    M.Monitor->SetShowChart(true);
    EXPECT_TRUE(M.Monitor->ShowChart());
    EXPECT_FALSE(M.Monitor->AutoSize());
    M.Repaint(1, 600);
    EXPECT_EQ(M.Monitor->GetBounds().Width(), 70);
    EXPECT_EQ(M.Monitor->GetBounds().Height(), 50);
  }
}

// The history picture is the line of the values alone on the box's
// colour: the hidden chart behind it shows no walls, axes, titles, legend
// or frame, only its one series drawn as a line in its own colour (every
// pixel the box's colour, the line's, or the two blended at the line's
// smoothed edges).
TEST(RepaintMonitor, TheHistoryPictureShowsTheLineAlone)
{
  TMonitorChart M;
  M.Monitor->SetMode(rmMsec);
  M.Monitor->SetInterval(100);
  M.Monitor->Shape()->SetColor(clNavy);
  for (const uint32_t Ms : {150u, 400u, 200u, 700u, 300u})
    M.Repaint(1, Ms);
  ASSERT_EQ(M.History()->Count(), 5);
  const QImage* Picture = M.Monitor->HistoryBitmap()->DrawnImage();
  ASSERT_NE(Picture, nullptr);
  const QColor Back(0, 0, 0x80);
  const TColor LineColour = M.History()->Color();
  const QColor Line(LineColour & 0xFF, (LineColour >> 8) & 0xFF, (LineColour >> 16) & 0xFF);
  // The channel that differs most between the two fixes how far a pixel
  // lies from the box's colour toward the line's.
  const auto Channels = [](const QColor& C) { return std::array<int, 3>{C.red(), C.green(), C.blue()}; };
  const std::array<int, 3> B = Channels(Back), L = Channels(Line);
  int Widest = 0;
  for (int K = 1; K < 3; ++K)
    if (std::abs(L[K] - B[K]) > std::abs(L[Widest] - B[Widest]))
      Widest = K;
  ASSERT_GT(std::abs(L[Widest] - B[Widest]), 30);
  int OnTheLine = 0, Strays = 0;
  for (int Y = 0; Y < Picture->height(); ++Y)
    for (int X = 0; X < Picture->width(); ++X) {
      const std::array<int, 3> P = Channels(QColor(Picture->pixel(X, Y)));
      const double T = std::clamp(double(P[Widest] - B[Widest]) / double(L[Widest] - B[Widest]), 0.0, 1.0);
      bool Blend = true;
      for (int K = 0; K < 3; ++K)
        Blend = Blend && std::abs(P[K] - (B[K] + T * (L[K] - B[K]))) <= 4;
      Strays += Blend ? 0 : 1;
      OnTheLine += T > 0.8 ? 1 : 0;
    }
  EXPECT_EQ(Strays, 0);
  // A line across the picture's width, not a dot.
  EXPECT_GT(OnTheLine, Picture->width() / 2);
}
