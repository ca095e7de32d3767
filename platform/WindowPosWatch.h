#pragma once
// A watch on the program's windows being moved or resized: the platform's
// stand-in for a thread's hook on window position changes. While armed, it
// calls its handler with every widget of the program that moved or changed
// size (a top-level window the user dragged, a child its parent laid out
// again), after the change. Main thread only.
#include <functional>
#include <memory>

class QWidget;

class TWindowPosWatch {
public:
  explicit TWindowPosWatch(std::function<void(QWidget* Moved)> OnMoved);
  ~TWindowPosWatch();
  TWindowPosWatch(const TWindowPosWatch&) = delete;
  TWindowPosWatch& operator=(const TWindowPosWatch&) = delete;

  // Arming twice, or disarming a watch that is not armed, does nothing;
  // without a Qt application there is nothing to watch and Arm does
  // nothing either.
  void Arm();
  void Disarm();
  bool Armed() const;

private:
  struct Impl;
  std::unique_ptr<Impl> D;
};
