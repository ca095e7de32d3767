// What the display-window benchmarks share: the settings of their program
// (every sensor slot fitted, so that a window shows 20 items), the calling
// thread's processor time, a frame's pass of the event loop, and paint
// events timed by the window they fall in.
#pragma once

#include <QApplication>
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class QTemporaryDir;
class QWidget;
class TDisplayWindow;
class TMainForm;
struct TQuietProgram;
enum class TMdiChildKind : int32_t;

// 20 fitted slots, the profiling instrument's on COM1 and the modular
// instruments' on COM2, each on its own data packet; labels "Item 1" ..., every third in metres,
// output formats of five kinds; Maximum View Points 1440.
QByteArray DisplayBenchSettings();

// With the application made: the display fonts installed, the chart
// library initialised, and the program started on DisplayBenchSettings
// (StartQuietProgram); nullptr when it could not be started.
std::unique_ptr<TQuietProgram> StartDisplayBenchProgram();

// A display window of Kind opened from the main window's menu, showing
// every item when it takes many and the first when it takes one; nullptr
// (with the reason on stderr) when none opened.
TDisplayWindow* OpenDisplayWindow(TMainForm& Form, TMdiChildKind Kind);

// Without a display: Qt's offscreen platform on a screen of Width x Height
// described in Dir (the default one, 800 x 800, leaves windows beyond it
// unseen and unpainted). Before the application object is made; false when
// the description cannot be written.
bool UseWideOffscreen(const QTemporaryDir& Dir, int Width, int Height);

// Processor time of the calling thread, ms.
double ThreadCpuMs();

// The event loop for a frame's time: Qt paints what was marked changed at
// its next frame, not at once.
void SettleOneFrame();

// Adds the processor time of every paint event of a widget inside
// Windows[K] to PaintMs[K] (the caller sizes PaintMs and clears it).
class TPaintTimedApplication : public QApplication {
public:
  using QApplication::QApplication;
  std::vector<QWidget*> Windows;
  std::vector<double> PaintMs;

  bool notify(QObject* Receiver, QEvent* Event) override;

private:
  int WindowOf(const QWidget* W) const;
};
