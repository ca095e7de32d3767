// Cost of playing a chart animation on the shared animation timer: a
// series animation of five seconds at Speed 60 on an anti-aliased chart of
// 1280 x 800, its frames drawn on the main thread. Against it, in the same
// run, the same number of frames of the same animation driven by a 60 Hz
// Qt timer. Reports the processor time of the main thread and of the
// timer thread, and the main thread's wake-ups per second (voluntary
// context switches); the timer may cost at most 1.5 times the Qt timer.
#include "bench/ThreadStats.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/CustomChart.h"
#include "chart/io/AnimationTimer.h"
#include "chart/io/ChartAnimations.h"
#include "chart/series/LineSeries.h"
#include "platform/Canvas.h"
#include "bench/BenchChart.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int BenchWidth = 1280;
constexpr int BenchHeight = 800;
constexpr int DurationMs = 5000;

struct TBenchChart : TBenchImageChart {
  TBenchChart() : TBenchImageChart(BenchWidth, BenchHeight, Plain)
  {
    auto* S = new TLineSeries(this);
    AddSeries(S);
    for (int I = 0; I < 400; ++I)
      S->Add(50 + 40 * std::sin(I / 15.0) + (I % 7));
    Draw();
  }
};

struct TRun {
  int Frames = 0;
  double Seconds = 0;
  TThreadCost Main, Timer;
  // Every other thread (the drawing's pooled workers).
  uint64_t OtherNs = 0;
};

TRun EngineRun()
{
  TBenchChart C;
  TSeriesAnimation A(nullptr);
  A.SetChart(&C);
  A.SetDuration(DurationMs);
  TZuzAnimate* P = A.GetAnimate();
  P->SetSpeed(60);
  TRun R;
  const int MainTid = CurrentTid();
  std::map<int, TThreadCost> Before, After;
  QEventLoop Loop;
  QElapsedTimer Clock;
  P->OnFrame = [&](TObject*) { ++R.Frames; };
  // Taken while the timer thread still lives: its last pass runs this.
  P->OnStop = [&](TObject*) {
    After = TakeThreadSnapshot(TSnapshotEdge::Closing);
    R.Seconds = Clock.elapsed() / 1000.0;
    Loop.quit();
  };
  Before = TakeThreadSnapshot(TSnapshotEdge::Opening);
  Clock.start();
  P->Play(false, true);
  Loop.exec();
  const auto Costs = ThreadCostBetween(Before, After);
  for (const auto& [Tid, Cost] : Costs) {
    if (Tid == MainTid)
      R.Main = Cost;
    else if (Cost.Name == "ZuzAnimate")
      R.Timer = Cost;
    else
      R.OtherNs += Cost.RunNs;
  }
  return R;
}

TRun QtTimerRun(int Frames)
{
  TBenchChart C;
  TSeriesAnimation A(nullptr);
  A.SetChart(&C);
  A.SetDuration(DurationMs);
  A.StoreValue();
  TRun R;
  const int MainTid = CurrentTid();
  QEventLoop Loop;
  QTimer Timer;
  Timer.setTimerType(Qt::PreciseTimer);
  Timer.setInterval(1000 / 60);
  QElapsedTimer Clock;
  QObject::connect(&Timer, &QTimer::timeout, [&] {
    const double F = std::min(1.0, Clock.elapsed() / static_cast<double>(DurationMs));
    A.DoNextFrame(static_cast<float>(F));
    if (++R.Frames >= Frames) {
      Timer.stop();
      Loop.quit();
    }
  });
  const auto Before = TakeThreadSnapshot(TSnapshotEdge::Opening);
  Clock.start();
  Timer.start();
  Loop.exec();
  R.Seconds = Clock.elapsed() / 1000.0;
  for (const auto& [Tid, Cost] : ThreadCostBetween(Before, TakeThreadSnapshot(TSnapshotEdge::Closing))) {
    if (Tid == MainTid)
      R.Main = Cost;
    else
      R.OtherNs += Cost.RunNs;
  }
  A.EndAnimation();
  return R;
}

void Print(const char* Name, const TRun& R)
{
  std::printf("%-16s %4d frames in %5.2f s  main %7.1f ms  timer thread %6.1f ms  other threads %7.1f ms  "
              "main wake-ups %6.1f/s\n",
              Name, R.Frames, R.Seconds, R.Main.RunNs / 1e6, R.Timer.RunNs / 1e6, R.OtherNs / 1e6,
              R.Main.Voluntary / R.Seconds);
}

} // namespace

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  InitializeChartCore();
  // As the program's message loop does: passes handed to the main thread
  // are served by Qt's loop.
  AttachQueueToQtLoop();
  const TRun Engine = EngineRun();
  const TRun Qt = QtTimerRun(Engine.Frames);
  Print("animation timer", Engine);
  Print("60 Hz Qt timer", Qt);
  const double EngineCpu = static_cast<double>(Engine.Main.RunNs + Engine.Timer.RunNs + Engine.OtherNs);
  const double QtCpu = static_cast<double>(Qt.Main.RunNs + Qt.OtherNs);
  const double Ratio = EngineCpu / QtCpu;
  std::printf("processor time, timer / Qt timer: %.2f (limit 1.5)\n", Ratio);
  FinalizeAnimationTimer();
  FinalizeChartCore();
  return Ratio <= 1.5 ? 0 : 1;
}
