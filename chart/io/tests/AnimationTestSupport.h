#pragma once
// What the animation tests share: a clock the test moves and passes the
// test makes, so that what a test sees follows its steps, never the
// machine's speed.
#include "chart/io/AnimationTimer.h"

#include <cstdint>

// Installs a clock standing at StartMs and switches the shared timer to
// passes made by the test; both go back when the object goes.
class TAnimationClock {
public:
  explicit TAnimationClock(int64_t StartMs = 100000);
  ~TAnimationClock();
  TAnimationClock(const TAnimationClock&) = delete;
  TAnimationClock& operator=(const TAnimationClock&) = delete;
  int64_t Now() const { return FNow; }
  void Set(int64_t Ms) { FNow = Ms; }
  // Moves the clock on, then makes one pass.
  void Step(int64_t Ms);
  // One pass without moving the clock.
  void Pass();
  // Moves on and passes every Ms until Total milliseconds have gone.
  void Run(int64_t Total, int64_t Ms);

private:
  int64_t FNow;
};

// The animation units registered once for the test program.
void EnsureAnimationUnits();
