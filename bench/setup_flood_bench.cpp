// The program as an operator leaves it during a cast: the set-up screen
// open, and one display window of each of the eight kinds (big number, time
// scroll, latest values, time-series graph, position graph, depth profile,
// scale, depth scroll) opened from the menu where the program places them,
// every item shown in those that take many (20 sensor slots fitted, so 20
// items), the first item in those that take one; Maximum View Points 1440.
// Meant to run on a real X server (the issue this answers was measured on
// one: a window manager, the server's own round trips and its copies of
// every repaint); without a display it runs offscreen and says so.
//
// Reported:
//   - the process's processor time a sample (every thread: the port's, the
//     painter's, the main thread's) while the instrument sends at a steady
//     20 lines a second, with the windows where the program put them and
//     then tiled (every window seen);
//   - the flood: 20000 data lines written on the instrument's
//     pseudo-terminal at 5000 lines a second (five times what the fastest
//     serial line brings), then as fast as the terminal takes them: lines
//     written, taken, refused and lost.
// The goal: no line lost at 5000 lines a second; the exit status is 1 when
// one is.
//
// Run by hand, e.g. on a server of its own with a window manager:
//   Xvfb :153 -screen 0 1920x1080x24 & DISPLAY=:153 openbox &
//   DISPLAY=:153 build/bench/setup_flood_bench
#include "app/core/CoreData.h"
#include "app/core/SampleRoad.h"
#include "app/program/MainForm.h"
#include "bench/DisplayBenchSupport.h"
#include "bench/FloodBench.h"
#include "bench/RoadBenchSupport.h"
#include "chart/core/ChartCoreInit.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr long FillSamples = 1500;

} // namespace

int main(int argc, char** argv)
{
  UseOffscreenWithoutDisplay();
  QApplication App(argc, argv);
  std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
  std::unique_ptr<TQuietProgram> Program = StartDisplayBenchProgram();
  if (!Program)
    return 1;
  TMainForm* Form = Program->Form.get();
  TCoreData& Core = Form->Core();
  QApplication::processEvents();
  bool SetupOpen = false;
  for (int32_t N = 0; N < Form->TCustomForm::MDIChildCount(); ++N)
    SetupOpen = SetupOpen || Form->TCustomForm::MDIChildren(N)->Visible();
  if (!SetupOpen) {
    std::fprintf(stderr, "the set-up screen is not open\n");
    return 1;
  }
  const TMdiChildKind Kinds[] = {TMdiChildKind::SingleValue, TMdiChildKind::Scroll,        TMdiChildKind::LastData,
                                 TMdiChildKind::Graph,       TMdiChildKind::PositionGraph, TMdiChildKind::BathyGraph,
                                 TMdiChildKind::Scale,       TMdiChildKind::DepthScroll};
  for (const TMdiChildKind Kind : Kinds) {
    if (!OpenDisplayWindow(*Form, Kind))
      return 1;
    QApplication::processEvents();
  }
  std::printf("set-up screen and %zu display windows open in a main window of %d x %d\n", std::size(Kinds),
              Form->Width(), Form->Height());
  const std::vector<AnsiString> Lines = CastStrings();
  for (long I = 0; I < FillSamples; ++I) {
    SioDataPacket1StringPacket(Core, Lines[static_cast<size_t>(I) % Lines.size()]);
    if (I % 100 == 0)
      QApplication::processEvents();
  }
  SettleOneFrame();

  // First where the program put them, then tiled, as an operator who
  // watches them all arranges them: every window seen, none covering
  // another. The floods run on the tiled windows.
  const TFloodResult AsPlaced = Flood(*Program, Lines, 200, 20);
  Form->Tile();
  QApplication::processEvents();
  SettleOneFrame();
  const TFloodResult Steady = Flood(*Program, Lines, 200, 20);
  const TFloodResult Paced = Flood(*Program, Lines, 20000, 5000);
  const TFloodResult Unpaced = Flood(*Program, Lines, 20000, 0);
  const auto PerSample = [](const TFloodResult& R) {
    return R.Written > 0 ? 1e3 * R.CpuSeconds / double(R.Written) : 0.0;
  };
  std::printf("a steady 20 lines a second, the process's processor time a sample: %.3f ms with the windows where "
              "the program put them, %.3f ms tiled\n",
              PerSample(AsPlaced), PerSample(Steady));
  std::printf("flood of data lines on the instrument's pseudo-terminal into the program as it runs:\n");
  ReportFlood("as placed", AsPlaced);
  ReportFlood("tiled", Steady);
  ReportFlood("tiled", Paced);
  ReportFlood("tiled", Unpaced);
  const bool Whole = AsPlaced.Whole() && Steady.Whole() && Paced.Whole();
  std::printf("goal: no line lost at 5000 lines a second with the set-up screen and eight windows open: %s\n",
              Whole ? "met" : "MISSED");
  Program.reset();
  FinalizeChartCore();
  return Whole ? 0 : 1;
}
