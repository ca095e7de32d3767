/*
 * Prepares the program the display-window benchmarks run in and times what its windows paint.
 * UseWideOffscreen works through the environment and so comes before the application object; after
 * that the program is started on generated settings, and windows are opened through the main
 * form's own menu and action handlers. Paint time is gathered in notify, which charges the calling
 * thread's processor time to the registered window around the painted widget.
 */
#include "bench/DisplayBenchSupport.h"

#include "app/core/CoreData.h"
#include "app/core/ModularInstruments.h"
#include "app/program/MainForm.h"
#include "app/windows/DisplayWindow.h"
#include "bench/RoadBenchSupport.h"
#include "chart/core/ChartCoreInit.h"
#include "platform/ActnList.h"
#include "platform/FontFamilies.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
const char* const OutputMasks[] = {"0.000", "0.00", "##0.000", "0.0", "0.0000"};
} // namespace

QByteArray DisplayBenchSettings()
{
  QByteArray S = "[Quorndeck]\r\nMaximum View Points=1440\r\n";
  // The modular instruments' slots on a port of their own: their packets
  // take any data, so on the instrument's port they would capture its lines
  // before its own packet saw them.
  for (int N = 0; N < SlotCount; ++N) {
    const bool Modular = ModularOfSlot(N) != 0;
    // Slot 7, for example, gets the label "Item 8", the units "u" (7 % 3 is 1) and the mask
    // "##0.000" (7 % 5 is 2).
    S += "[Serial " + QByteArray::number(N) + "]\r\nFitted=1\r\nPort=" + (Modular ? "2" : "1") +
         "\r\nBaud=9600\r\nPacket=" + QByteArray::number(DefaultPacketOfSlot(N)) + "\r\nLabel=Item " +
         QByteArray::number(N + 1) + "\r\nUnits=" + (N % 3 == 0 ? "m" : "u") +
         "\r\nOutput Format=" + OutputMasks[N % 5] + "\r\n";
  }
  return S;
}

std::unique_ptr<TQuietProgram> StartDisplayBenchProgram()
{
  InstallFontFamilies();
  InitializeChartCore();
  return StartQuietProgram(DisplayBenchSettings());
}

TDisplayWindow* OpenDisplayWindow(TMainForm& Form, TMdiChildKind Kind)
{
  Form.DisplayTypeClick(Kind);
  // The window just opened is looked for at index 0 of the MDI children; a child of another class
  // fails the cast and ends in nullptr.
  auto* Window = dynamic_cast<TDisplayWindow*>(Form.MDIChildren(0));
  if (!Window) {
    std::fprintf(stderr, "a window did not open\n");
    return nullptr;
  }
  if (Window->Choice() == TItemChoice::Many)
    for (int N = 1; N <= SlotCount; ++N)
      Window->Action(N)->Execute();
  else if (Window->Choice() == TItemChoice::One)
    Window->Action(1)->Execute();
  return Window;
}

double ThreadCpuMs()
{
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

void SettleOneFrame()
{
  // A local loop that only the timer ends; its 25 ms are longer than one frame at 60 Hz, about 17
  // ms.
  QEventLoop Loop;
  QTimer::singleShot(25, &Loop, &QEventLoop::quit);
  Loop.exec();
}

bool TPaintTimedApplication::notify(QObject* Receiver, QEvent* Event)
{
  // The widget test comes before the cast below, which is valid only for a receiver that is a
  // widget.
  if (Event->type() != QEvent::Paint || !Receiver->isWidgetType())
    return QApplication::notify(Receiver, Event);
  const int K = WindowOf(static_cast<QWidget*>(Receiver));
  if (K < 0)
    return QApplication::notify(Receiver, Event);
  const double C0 = ThreadCpuMs();
  const bool Done = QApplication::notify(Receiver, Event);
  PaintMs[static_cast<size_t>(K)] += ThreadCpuMs() - C0;
  return Done;
}

int TPaintTimedApplication::WindowOf(const QWidget* W) const
{
  // Climbs from the widget through its parents, so the nearest registered window gets the time; -1
  // when the chain ends without one.
  for (; W; W = W->parentWidget())
    for (size_t K = 0; K < Windows.size(); ++K)
      if (Windows[K] == W)
        return static_cast<int>(K);
  return -1;
}

bool UseWideOffscreen(const QTemporaryDir& Dir, int Width, int Height)
{
  if (getenv("DISPLAY") || getenv("WAYLAND_DISPLAY"))
    return true;
  const QString Config = Dir.filePath(QStringLiteral("screen.json"));
  QFile F(Config);
  if (!F.open(QIODevice::WriteOnly))
    return false;
  const QByteArray Json = QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                         "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                              .arg(Width)
                              .arg(Height)
                              .toUtf8();
  if (F.write(Json) != Json.size())
    return false;
  // Replaces a platform already set. F is closed on return, so the description is on disk when the
  // application object reads it; Dir must still exist then.
  setenv("QT_QPA_PLATFORM", qPrintable(QStringLiteral("offscreen:configfile=") + Config), 1);
  return true;
}
