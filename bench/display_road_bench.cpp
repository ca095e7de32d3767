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
#include "bench/RoadBenchSupport.h"
#include "bench/SerialBenchSupport.h"
#include "chart/core/ChartCoreInit.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/ActnList.h"
#include "platform/PtyPair.h"
#include "platform/QtConvert.h"
#include "platform/Thread.h"
#include "rtl/Numbers.h"
#include "rtl/ScopeGuard.h"
#include "serial/SioBaseDispatcher.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int W = 1280, H = 1024;
constexpr long FillSamples = 1500;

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

// ---- The flood

struct TFloodResult {
  long Rate = 0; // lines a second asked of the writer; 0: as fast as it goes
  long Written = 0;
  int64_t WrittenBytes = 0;
  int64_t DeliveredBytes = 0; // cut out by the instrument's packet, its LF and CR with them
  long Taken = 0; // reached the history and the time-series step
  long Telegrams = 0;
  int64_t Refused = 0;
  int64_t LostBytes = 0;
  double Seconds = 0; // from the first line written to the last one taken
  double Settled = 0; // from the first line written until nothing was left on the way
  // Neither delivered by the packet nor counted as lost: input dropped
  // without a word. Must be 0.
  int64_t Unaccounted() const { return WrittenBytes - DeliveredBytes - LostBytes; }
};

// Count data lines (the cast, framed as the instrument sends them) written
// on the instrument's pseudo-terminal by a thread of their own, Rate a
// second or as fast as the terminal takes them, while the main thread runs
// Qt's event loop as the program does: the port's threads, the data packet
// and the road take them as they take an instrument's. Output 1 is fitted
// for the time of the flood with a port that always has room, so that
// every sample builds a telegram. Ends once the writer is done and
// nothing is left anywhere on the way.
TFloodResult Flood(TQuietProgram& Program, const std::vector<AnsiString>& Lines, long Count, long Rate)
{
  using Clock = std::chrono::steady_clock;
  TMainForm& Form = *Program.Form;
  TCoreData& Core = Form.Core();
  TSioComPort* Port = Form.QuorndeckPort;
  TSioDataPacketManager* Manager = Form.SioDataPacket(1)->InternalManager();
  TFloodResult R;
  R.Rate = Rate;
  if (!Port || !Manager) {
    std::fprintf(stderr, "the instrument's port or packet is not bound\n");
    return R;
  }
  Clock::time_point LastTaken;
  const TSampleHooks Hooks = Core.Hooks;
  const int32_t Fitted = Core.Output_1_Fitted;
  const auto Restore = ScopeExit([&] {
    Core.Hooks = Hooks;
    Core.Output_1_Fitted = Fitted;
  });
  Core.Hooks.SaveTimeData = [&] {
    ++R.Taken;
    LastTaken = Clock::now();
    if (Hooks.SaveTimeData)
      Hooks.SaveTimeData();
  };
  Core.Output_1_Fitted = 1;
  TSioDataPacket* Packet = Form.SioDataPacket(1);
  const TStringPacketNotifyEvent Deliver = Packet->OnStringPacket;
  const auto RestoreDeliver = ScopeExit([&] { Packet->OnStringPacket = Deliver; });
  Packet->OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    R.DeliveredBytes += Data.size() + 2;
    if (Deliver)
      Deliver(Sender, Data);
  };
  Core.Hooks.OutputBufferFree = [](int32_t) { return INT32_MAX; };
  Core.Hooks.OutputPutString = [&](int32_t, const AnsiString&) { ++R.Telegrams; };
  const int64_t Lost0 = Port->InputLost();
  const int64_t Refused0 = Core.RejectedDataStrings;

  std::atomic<bool> WriterDone{false};
  const Clock::time_point Start = Clock::now();
  std::thread Writer([&] {
    constexpr long Block = 25;
    AnsiString Wire;
    for (long I = 0; I < Count; ++I) {
      Wire += '\n' + Lines[static_cast<size_t>(I) % Lines.size()] + '\r';
      if ((I + 1) % Block != 0 && I + 1 < Count)
        continue;
      if (Rate > 0)
        std::this_thread::sleep_until(Start + std::chrono::nanoseconds(int64_t(1e9 * double(I + 1 - Block) / double(Rate))));
      if (!Program.Instrument.WriteMaster(Wire))
        break;
      R.Written = I + 1;
      R.WrittenBytes += Wire.size();
      Wire.clear();
    }
    WriterDone = true;
  });
  // The program's own event loop until nothing is left on the way. The
  // packet's deliveries reach the main thread as queued calls; the program's
  // message pump is not asked (MessagesWaiting), since under Qt's own loop it
  // reports a pass of Qt's events as due until the road next runs the pump.
  QEventLoop Loop;
  QTimer Look;
  QObject::connect(&Look, &QTimer::timeout, [&] {
    const bool Done = WriterDone && TSioBaseDispatcher::AllSettled() && !SynchronizePending() &&
                      !Manager->InEvent() && Manager->BytesHeld() == 0;
    if (Done || Clock::now() - Start > std::chrono::minutes(5))
      Loop.quit();
  });
  Look.start(5);
  Loop.exec();
  Writer.join();
  R.Settled = std::chrono::duration<double>(Clock::now() - Start).count();
  R.Seconds = std::chrono::duration<double>((R.Taken > 0 ? LastTaken : Clock::now()) - Start).count();
  R.Refused = Core.RejectedDataStrings - Refused0;
  R.LostBytes = Port->InputLost() - Lost0;
  return R;
}

void ReportFlood(const char* What, const TFloodResult& R)
{
  char Pace[48];
  if (R.Rate > 0)
    std::snprintf(Pace, sizeof Pace, "%ld lines/s asked", R.Rate);
  else
    std::snprintf(Pace, sizeof Pace, "unpaced");
  std::printf("  %-16s %-18s %6ld written, %6ld taken, %6ld telegrams, %ld refused, %lld bytes lost, "
              "%lld bytes unaccounted: %7.0f lines/s taken, settled after %.1f s%s\n",
              What, Pace, R.Written, R.Taken, R.Telegrams, static_cast<long>(R.Refused),
              static_cast<long long>(R.LostBytes), static_cast<long long>(R.Unaccounted()),
              R.Seconds > 0 ? R.Taken / R.Seconds : 0.0, R.Settled,
              R.Taken == R.Written && R.LostBytes == 0 ? ", whole" : "");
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
    Form->DisplayTypeClick(Kind);
    auto* Window = dynamic_cast<TDisplayWindow*>(Form->MDIChildren(0));
    if (!Window) {
      std::fprintf(stderr, "a window did not open\n");
      return 1;
    }
    const int K = static_cast<int>(Windows.size());
    Window->SetBounds((K % 3) * W, (K / 3) * H, W, H);
    if (Window->Choice() == TItemChoice::Many)
      for (int N = 1; N <= SlotCount; ++N)
        Window->Action(N)->Execute();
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
  std::printf("  ratio to the reference road (cpu medians): %.1f; 8 samples a second cost %.1f %% of a core on the "
              "main thread, %.1f %% with the painter thread's\n",
              Percentile(Live.Cpu, 0.5) / Percentile(Bare.Cpu, 0.5), Percentile(Live.Cpu, 0.5) * 8 / 10,
              (Percentile(Live.Cpu, 0.5) + PainterMean) * 8 / 10);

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
    std::printf("  %-22s window %8.2f ms, QStandardItemModel + QTableView %8.2f ms, ratio %.3f (at most 0.33 asked)\n",
                Full ? "painted in full:" : "as Qt paints them:", Wm, Mm, Wm / Mm);
  }
  Model = {};
  Program.reset();
  FinalizeChartCore();
  return 0;
}
