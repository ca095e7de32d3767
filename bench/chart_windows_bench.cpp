// The paint cost of the three chart windows alone (time-series graph, depth
// profile, position graph), each 1280 x 1024 in the real main window with
// every item shown (20 sensor slots fitted), Maximum View Points 1440: after
// each sample of the road, each window is painted as Qt paints it on screen
// (its paint event, the chart drawn anew because its lines changed).
// Reported per window: the processor time of its paints after a sample,
// median and 99th percentile.
//
// Run by hand:
//   build/bench/chart_windows_bench [timed [kinds]]   defaults 300, 7
// kinds is a mask of the windows to open (1 graph, 2 depth profile,
// 4 position graph), so that a profiler can look at one at a time.
#include "app/core/CoreData.h"
#include "app/core/SampleRoad.h"
#include "app/program/MainForm.h"
#include "app/windows/ChartPicture.h"
#include "app/windows/DisplayWindow.h"
#include "bench/DisplayBenchSupport.h"
#include "bench/RoadBenchSupport.h"
#include "bench/SerialBenchSupport.h"
#include "chart/core/ChartCoreInit.h"

#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ChartW = 1280, ChartH = 1024;
constexpr long ChartFill = 1500;

} // namespace

int main(int argc, char** argv)
{
  const long Timed = argc > 1 ? std::max(10L, std::atol(argv[1])) : 300;
  const int Mask = argc > 2 ? std::atoi(argv[2]) : 7;
  const QTemporaryDir ScreenDir;
  if (!UseWideOffscreen(ScreenDir, 3 * ChartW + 64, ChartH + 400)) {
    std::fprintf(stderr, "cannot describe the offscreen screen\n");
    return 1;
  }
  TPaintTimedApplication App(argc, argv);
  std::unique_ptr<TQuietProgram> Program = StartDisplayBenchProgram();
  if (!Program)
    return 1;
  TMainForm* Form = Program->Form.get();
  TCoreData& Core = Form->Core();
  const std::vector<AnsiString> Lines = CastStrings();
  long Next = 0;
  const auto Road = [&] { SioDataPacket1StringPacket(Core, Lines[static_cast<size_t>(Next++) % Lines.size()]); };

  Form->SetBounds(0, 0, 3 * ChartW + 64, ChartH + 300);
  const TMdiChildKind Kinds[] = {TMdiChildKind::Graph, TMdiChildKind::BathyGraph, TMdiChildKind::PositionGraph};
  std::vector<TDisplayWindow*> Windows;
  for (int K = 0; K < 3; ++K) {
    if (!(Mask & (1 << K)))
      continue;
    TDisplayWindow* Window = OpenDisplayWindow(*Form, Kinds[K]);
    if (!Window)
      return 1;
    Window->SetBounds(static_cast<int>(Windows.size()) * ChartW, 0, ChartW, ChartH);
    Windows.push_back(Window);
  }
  for (long I = 0; I < ChartFill; ++I) {
    Road();
    if (I % 100 == 0)
      QApplication::processEvents();
  }
  SettleOneFrame();

  for (TDisplayWindow* Window : Windows)
    App.Windows.push_back(Window->Handle());
  App.PaintMs.assign(Windows.size(), 0);
  std::vector<std::vector<double>> Each(Windows.size());
  std::vector<long> Painted(Windows.size(), 0);
  const double PainterStart = TPictureChart::PainterCpuMs();
  for (long I = 0; I < Timed; ++I) {
    std::fill(App.PaintMs.begin(), App.PaintMs.end(), 0.0);
    // The lines change with the sample: the paints draw the charts anew,
    // wherever the road or the event loop makes them.
    Road();
    SettleOneFrame();
    for (size_t K = 0; K < Windows.size(); ++K) {
      Each[K].push_back(App.PaintMs[K]);
      Painted[K] += App.PaintMs[K] > 0;
    }
  }
  std::printf("chart windows, %d items, %d view points, %d x %d, %ld samples\n", SlotCount, Core.Maximum_View_Points,
              ChartW, ChartH, Timed);
  for (size_t K = 0; K < Windows.size(); ++K)
    std::printf("  paint of %-16s cpu median %7.3f ms, p99 %7.3f ms (painted after %ld samples)\n",
                qPrintable(Windows[K]->ClassName()), Percentile(Each[K], 0.5), Percentile(Each[K], 0.99), Painted[K]);
  std::printf("  painter thread, their pictures: cpu mean %7.3f ms a sample\n",
              (TPictureChart::PainterCpuMs() - PainterStart) / static_cast<double>(Timed));
  Program.reset();
  FinalizeChartCore();
  return 0;
}
