#pragma once
// SIGINT, SIGTERM and SIGHUP as requests to close the program: a logger
// started from a terminal (Ctrl+C, or the terminal closed, a remote session
// dropped) or run as a service (stopped by its supervisor) goes through the
// same ordered shutdown as a closed main window, so it keeps its settings
// and finishes a recording.
//
// The signal handler only writes the signal's number into a pipe; the read
// end is watched by the main thread's event loop, which runs OnSignal there.
// A signal that arrives before the loop runs waits in the pipe.
//
// The handlers are installed by Install, first thing in the program, before
// anything that can take long (the libraries' class registries, the display
// connection, the fonts): a stop
// asked for then waits in the pipe for the first watch, which runs it once
// the event loop runs. Once installed they stay until the process exits: a
// signal after the last watch has ended (the shutdown after the event loop,
// when the main window and its ports are freed) changes nothing, where the
// default action would end the process half-way.
#include <functional>
#include <memory>

class QSocketNotifier;

class TTerminationSignals {
public:
  // Installs the handlers (once; later calls do nothing). Needs nothing,
  // not even the run-time library's set-up, so it may run before any other
  // part of the program. False, with errno set, when the signal pipe cannot
  // be made: the first watch then tries again and raises EOSError.
  static bool Install() noexcept;
  // Starts the watch (installing the handlers when Install has not run);
  // only one watch may exist at a time. The first watch takes the signals
  // that came since Install; a later one drops those that came after the
  // watch before it had ended. Needs the Qt application object.
  TTerminationSignals();
  // Ends the watch; the handlers stay.
  ~TTerminationSignals();
  TTerminationSignals(const TTerminationSignals&) = delete;
  TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  // Runs on the main thread once per signal received.
  std::function<void(int Signal)> OnSignal;

private:
  void ReadSignals();

  std::unique_ptr<QSocketNotifier> FNotifier;
};
