#pragma once
// A clock that stands still until a test moves it. While one is installed,
// TimeGetTime reads it and every TTimer runs on it instead of on Qt's timers:
// a timer's due time is set when it is enabled or re-armed, and it fires when
// the clock is moved past that time, from the thread that moves it. What a
// test sees then follows the steps it takes, not the machine's speed.
//
// One clock at a time, installed for the life of the object; create, move
// and free it on the main thread, where timers live. Now() may be read from
// any thread.
//
// Timers armed before the clock was installed stay on Qt's timers until they
// are re-armed; timers armed on the clock stop when it goes. Other threads
// that wait for a time (a port's dispatch thread with its timer triggers)
// learn that time moved only from whoever moved it: under this clock they
// wait for a wake-up, not for the time.
#include <cstdint>
#include <memory>

class TTimer;

class TManualClock {
public:
  explicit TManualClock(uint32_t StartMs = 0);
  ~TManualClock();
  TManualClock(const TManualClock&) = delete;
  TManualClock& operator=(const TManualClock&) = delete;

  // The installed clock; nullptr when none is (always in the program).
  static TManualClock* Installed();

  // Milliseconds, as TimeGetTime reports them (wrapping at 2^32).
  uint32_t Now() const;
  // Moves the clock on by Ms without firing the timers that fall due, so
  // that the caller can first let other threads see the new time.
  void MoveOn(uint32_t Ms);
  // Fires every timer due by now, earliest first (those due at the same
  // time in the order they were armed). A periodic timer is armed again an
  // interval after its due time, and fires again if that is due too; after
  // a handler that moved the clock itself, an interval after the handler
  // returned (it is not re-entered meanwhile). A handler that re-arms or
  // stops its timer, or frees it, is obeyed.
  void FireDueTimers();
  // MoveOn, then FireDueTimers.
  void Advance(uint32_t Ms);

  // TTimer's side: arm (afresh) for Interval ms from now, disarm, and the
  // milliseconds until it fires (-1 when it is not armed here).
  void Arm(TTimer* Timer, uint32_t IntervalMs);
  void Disarm(TTimer* Timer);
  // The timer is being freed (perhaps from its own handler).
  void Forget(TTimer* Timer);
  bool Armed(const TTimer* Timer) const;
  int32_t Remaining(const TTimer* Timer) const;

private:
  struct Impl;
  std::unique_ptr<Impl> D;
};
