// The road of one profiling-instrument sample with one display window of
// each of six kinds open in the real main window (time-series graph, depth
// profile, position graph, latest values, time scroll, depth scroll), every
// item shown (20 sensor slots fitted, so 20 items), Maximum View Points
// 1440, each window 1280 x 1024, side by side in a main window large enough
// to show them all (offscreen).
//
// Reported, per sample, on the main thread:
//   - as the program runs: the road (decode, calculations, history, depth
//     tables, every window's DataUpdate) and the paints Qt then makes of
//     what the windows marked changed, median and 99th percentile of the
//     processor time, with each window's share of the paints; against the
//     same road through the same main window before any display window was
//     opened (the reference of this run). The chart windows' pictures are
//     drawn on the painter thread, whose processor time is reported apart
//     (per sample: its time from one sample's start to the next's);
//   - the worst case: every window painted in full after every sample (as
//     when all six are uncovered at once);
//   - the resident memory as the samples go by (it must stay flat once the
//     lines and tables are full);
//   - the depth scroll window's rewrite and paint against the same texts
//     written into a QStandardItemModel that a QTableView of the same size
//     shows (the goal: at most a third of it), both as Qt paints them and
//     painted in full;
//   - the flood: data lines written on the instrument's pseudo-terminal
//     into the program as it runs (its port, packet and event loop), paced
//     at 5000 lines a second and as fast as the terminal takes them, with
//     no display window open and then with the six: lines written, lines
//     that reached the history and the time-series step, telegrams built,
//     strings refused and input bytes lost, and lines a second.
//
// Ends with the goals, each met or missed: main thread (median) plus painter
// (mean) at most 8.5 ms a sample as the program runs (judged on the median
// of three runs of `display_road_bench 3000 500`), the depth scroll window
// painted in full at most 0.33 of the model and view, and no line lost in
// the floods paced at 5000 lines a second; the exit status is 1 when one is
// missed.
//
// Run by hand:
//   build/bench/display_road_bench [samples [timed]]   defaults 100000, 1000
// The first 1500 samples fill the history, the lines and the tables; the
// next `timed` ones are timed, then as many again painted in full; the rest
// run the road with the events handled at each hundredth sample.
#include "app/core/CoreData.h"
#include "app/core/SampleRoad.h"
#include "app/program/MainForm.h"
#include "app/windows/ChartPicture.h"
#include "app/windows/DisplayRefresh.h"
#include "app/windows/DisplayWindow.h"
#include "app/windows/MDIDepthScroll.h"
#include "bench/DepthTableReference.h"
#include "bench/DisplayBenchSupport.h"
#include "bench/FloodBench.h"
#include "bench/RoadBenchSupport.h"
#include "bench/SerialBenchSupport.h"
#include "chart/core/ChartCoreInit.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/QtConvert.h"
#include "rtl/Numbers.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int W = 1280, H = 1024;
constexpr long FillSamples = 1500;

// The goals: the main thread and the painter together per sample, ms; the
// depth scroll window painted in full against the model and view.
constexpr double MainAndPainterGoalMs = 8.5;
constexpr double DepthScrollGoal = 0.33;

double CpuMs(const std::function<void()>& F)
{
  const double C0 = ThreadCpuMs();
  F();
  return ThreadCpuMs() - C0;
}

void Paint(const std::vector<TDisplayWindow*>& Windows, QImage& Into)
{
  for (TDisplayWindow* Window : Windows) {
    QPainter P(&Into);
    Window->Handle()->render(&P);
  }
}

struct TCost {
  std::vector<double> Cpu;
  std::vector<double> Wall;
};

void Report(const char* What, const TCost& C)
{
  std::printf("  %-44s cpu median %7.3f ms, p99 %7.3f ms; wall median %7.3f ms\n", What, Percentile(C.Cpu, 0.5),
              Percentile(C.Cpu, 0.99), Percentile(C.Wall, 0.5));
}

// The floods of one configuration: paced at the rate the program must take
// whole, then as fast as the terminal takes the lines.
std::vector<TFloodResult> Floods(TQuietProgram& Program, const std::vector<AnsiString>& Lines)
{
  constexpr long Count = 20000;
  return {Flood(Program, Lines, Count, 5000), Flood(Program, Lines, Count, 0)};
}

} // namespace

int main(int argc, char** argv)
{
  const long Samples = argc > 1 ? std::max(FillSamples + 10, std::atol(argv[1])) : 100000;
  const long Timed = argc > 2 ? std::max(10L, std::atol(argv[2])) : 1000;
  UseOffscreenWithoutDisplay();
  TPaintTimedApplication App(argc, argv);
  std::unique_ptr<TQuietProgram> Program = StartDisplayBenchProgram();
  if (!Program)
    return 1;
  TMainForm* Form = Program->Form.get();
  TCoreData& Core = Form->Core();
  if (Core.SensorCount != SlotCount || Core.Maximum_View_Points != 1440) {
    std::fprintf(stderr, "%d sensors, %d view points\n", Core.SensorCount, Core.Maximum_View_Points);
    return 1;
  }
  const std::vector<AnsiString> Lines = CastStrings();
  long Next = 0;
  const auto Road = [&] { SioDataPacket1StringPacket(Core, Lines[static_cast<size_t>(Next++) % Lines.size()]); };
  double DepthScrollFull = 0;
  const auto Time = [](TCost& Into, const std::function<void()>& F) {
    const double C0 = ThreadCpuMs();
    Into.Wall.push_back(Ms(F));
    Into.Cpu.push_back(ThreadCpuMs() - C0);
  };
  std::printf("resident at start: %ld KiB\n", ResidentKiB());

  // ---- The reference: the same road, no display window open.
  for (int I = 0; I < 50; ++I)
    Road();
  TCost Bare;
  for (long I = 0; I < Timed; ++I)
    Time(Bare, Road);
  const std::vector<TFloodResult> FloodsBare = Floods(*Program, Lines);

  // ---- Six windows, every item, side by side.
  Form->SetBounds(0, 0, 3 * W + 64, 2 * H + 160);
  const TMdiChildKind Kinds[] = {TMdiChildKind::Graph,    TMdiChildKind::BathyGraph, TMdiChildKind::PositionGraph,
                                 TMdiChildKind::LastData, TMdiChildKind::Scroll,     TMdiChildKind::DepthScroll};
  std::vector<TDisplayWindow*> Windows;
  for (const TMdiChildKind Kind : Kinds) {
    TDisplayWindow* Window = OpenDisplayWindow(*Form, Kind);
    if (!Window)
      return 1;
    const int K = static_cast<int>(Windows.size());
    Window->SetBounds((K % 3) * W, (K / 3) * H, W, H);
    Windows.push_back(Window);
  }
  QImage Canvas(W, H, QImage::Format_ARGB32_Premultiplied);
  for (long I = 0; I < FillSamples; ++I) {
    Road();
    if (I % 100 == 0)
      Paint(Windows, Canvas);
  }
  std::printf("after %ld samples (history, lines and tables full): resident %ld KiB\n", Next, ResidentKiB());

  for (TDisplayWindow* Window : Windows)
    App.Windows.push_back(Window->Handle());
  App.PaintMs.assign(Windows.size(), 0);
  QApplication::processEvents();
  SettleOneFrame();
  std::printf("per sample, %d items, %d view points, six windows of %d x %d (%ld samples timed)\n", SlotCount,
              Core.Maximum_View_Points, W, H, Timed);
  Report("road, no display window (reference)", Bare);

  // As the program runs: the road, then the paints of what changed.
  TCost Live;
  std::vector<TCost> LiveEach(Windows.size());
  std::vector<double> Painter;
  const double PainterStart = TPictureChart::PainterCpuMs();
  for (long I = 0; I < Timed; ++I) {
    std::fill(App.PaintMs.begin(), App.PaintMs.end(), 0.0);
    const double P0 = TPictureChart::PainterCpuMs();
    Time(Live, [&] {
      Road();
      SettleOneFrame();
    });
    Painter.push_back(TPictureChart::PainterCpuMs() - P0);
    for (size_t K = 0; K < Windows.size(); ++K)
      LiveEach[K].Cpu.push_back(App.PaintMs[K]);
  }
  const double PainterMean = (TPictureChart::PainterCpuMs() - PainterStart) / static_cast<double>(Timed);
  std::printf("  %-52s cpu median %7.3f ms, p99 %7.3f ms\n", "road and the paints Qt makes (goal: median 3, p99 10)",
              Percentile(Live.Cpu, 0.5), Percentile(Live.Cpu, 0.99));
  std::printf("  %-52s cpu median %7.3f ms, p99 %7.3f ms, mean %7.3f ms\n",
              "painter thread, the chart windows' pictures", Percentile(Painter, 0.5), Percentile(Painter, 0.99),
              PainterMean);
  for (size_t K = 0; K < Windows.size(); ++K) {
    const auto Painted = std::count_if(LiveEach[K].Cpu.begin(), LiveEach[K].Cpu.end(), [](double V) { return V > 0; });
    std::printf("    paints of %-22s cpu median %7.3f ms, p99 %7.3f ms (painted after %ld of %ld samples)\n",
                qPrintable(Windows[K]->ClassName()), Percentile(LiveEach[K].Cpu, 0.5),
                Percentile(LiveEach[K].Cpu, 0.99), static_cast<long>(Painted), Timed);
  }
  const double MainAndPainter = Percentile(Live.Cpu, 0.5) + PainterMean;
  std::printf("  ratio to the reference road (cpu medians): %.1f; 8 samples a second cost %.1f %% of a core on the "
              "main thread, %.1f %% with the painter thread's\n",
              Percentile(Live.Cpu, 0.5) / Percentile(Bare.Cpu, 0.5), Percentile(Live.Cpu, 0.5) * 8 / 10,
              MainAndPainter * 8 / 10);
  std::printf("  main thread (median) plus painter (mean): %.3f ms a sample (at most %.1f asked)\n", MainAndPainter,
              MainAndPainterGoalMs);

  // The worst case: every window painted in full after every sample.
  TCost Road6, Paint6, Total;
  std::vector<TCost> Each(Windows.size());
  const double FullPainterStart = TPictureChart::PainterCpuMs();
  for (long I = 0; I < Timed; ++I) {
    const double C0 = ThreadCpuMs();
    Time(Road6, [&] {
      Road();
      TDisplayRefresh::Instance().Flush();
    });
    Time(Paint6, [&] {
      for (size_t K = 0; K < Windows.size(); ++K)
        Time(Each[K], [&] { Paint({Windows[K]}, Canvas); });
    });
    Total.Cpu.push_back(ThreadCpuMs() - C0);
    Total.Wall.push_back(Road6.Wall.back() + Paint6.Wall.back());
  }
  const double FullPainter = (TPictureChart::PainterCpuMs() - FullPainterStart) / static_cast<double>(Timed);
  std::printf("every window painted in full after every sample (the refresh waits for the chart pictures; their "
              "paints show them):\n");
  Report("road and the six windows' refresh", Road6);
  std::printf("  %-44s cpu mean %7.3f ms\n", "painter thread, the chart windows' pictures", FullPainter);
  Report("paint of the six windows", Paint6);
  for (size_t K = 0; K < Windows.size(); ++K)
    Report(("  of which " + Windows[K]->ClassName().toStdString()).c_str(), Each[K]);
  Report("road and paint", Total);

  // ---- The flood, all six windows open, against the same with none.
  const std::vector<TFloodResult> FloodsSix = Floods(*Program, Lines);
  std::printf("flood of data lines on the instrument's pseudo-terminal into the program as it runs:\n");
  for (const TFloodResult& R : FloodsBare)
    ReportFlood("no window", R);
  for (const TFloodResult& R : FloodsSix)
    ReportFlood("six windows", R);

  // ---- On to the full count, memory read as it goes.
  const long Lap = std::max(1L, (Samples - Next) / 10);
  long Mark = Next + Lap;
  while (Next < Samples) {
    Road();
    if (Next % 100 == 0)
      QApplication::processEvents();
    if (Next >= Mark || Next == Samples) {
      std::printf("  %8ld samples: resident %ld KiB, heap in use %ld KiB\n", Next, ResidentKiB(), HeapInUseKiB());
      std::fflush(stdout);
      Mark += Lap;
    }
  }

  // ---- The depth scroll window against a model and view of the same texts.
  auto* Depth = dynamic_cast<TMDIDepthScroll*>(Windows.back());
  const int Cols = Depth->ZurEvoderOzod1->ColCount();
  TModelView Model = MakeModelView(Cols, ToQFont(*Depth->ZurEvoderOzod1->Font()), W, H);
  QImage ViewCanvas(W, H, QImage::Format_ARGB32_Premultiplied);
  std::printf("depth scroll window, %d bins x %d columns = %d cells, rewrite and paint (cpu, median of 40)\n",
              TDepthBins::BinCount, Cols, TDepthBins::BinCount * Cols);
  for (const bool Full : {false, true}) {
    std::vector<double> WindowTimes, ModelTimes;
    for (int I = 0; I < 40; ++I) {
      // What a sample does to the tables: one bin of every slot changes,
      // every other time one in view.
      const int Bin = I % 2 == 0 ? 1 + I % 40 : 1 + (I * 37) % 3000;
      for (int S = 0; S < SlotCount; ++S)
        Core.DepthTables.SetValue(S, Bin, Core.DepthTables.Value(S, Bin) + 0.125);
      WindowTimes.push_back(CpuMs([&] {
        Depth->DataUpdate();
        TDisplayRefresh::Instance().Flush();
        if (Full) {
          QPainter P(&Canvas);
          Depth->Handle()->render(&P);
        } else {
          SettleOneFrame();
        }
      }));
      ModelTimes.push_back(CpuMs([&] {
        WriteDepthTexts(Core, Cols, [&](int Row, int Col, const String& Text) {
          Model.Model->setData(Model.Model->index(Row - 1, Col), Text, Qt::DisplayRole);
        });
        if (Full) {
          QPainter P(&ViewCanvas);
          Model.View->render(&P);
        } else {
          SettleOneFrame();
        }
      }));
    }
    const double Wm = Median(WindowTimes), Mm = Median(ModelTimes);
    std::printf("  %-22s window %8.2f ms, QStandardItemModel + QTableView %8.2f ms, ratio %.3f (at most %.2f asked)\n",
                Full ? "painted in full:" : "as Qt paints them:", Wm, Mm, Wm / Mm, DepthScrollGoal);
    if (Full)
      DepthScrollFull = Wm / Mm;
  }
  Model = {};
  Program.reset();
  FinalizeChartCore();

  const bool FloodWhole = FloodsBare.front().Whole() && FloodsSix.front().Whole();
  const struct {
    const char* What;
    bool Met;
  } Goals[] = {
      {"main thread plus painter at most 8.5 ms a sample", MainAndPainter <= MainAndPainterGoalMs},
      {"depth scroll window painted in full at most 0.33 of the model and view", DepthScrollFull <= DepthScrollGoal},
      {"no line lost at 5000 lines a second", FloodWhole}};
  bool All = true;
  std::printf("goals:\n");
  for (const auto& G : Goals) {
    std::printf("  %-72s %s\n", G.What, G.Met ? "met" : "MISSED");
    All = All && G.Met;
  }
  return All ? 0 : 1;
}
