#pragma once
// The pacer of the display windows' refreshes. A sample reaches every open
// window through its DataUpdate, which only records what the window needs of
// it and asks here for a refresh; the refresh (the content brought up to the
// recorded samples, and the repaint) runs later from the event loop, for all
// windows that asked, in one pass:
//
//   - never inside a sample's road (the road pumps messages midway, and what
//     a window would read then is half written): a pass due meanwhile waits
//     until the road is over;
//   - at most once per screen refresh (16 ms), and never sooner after a pass
//     than that pass took: however fast samples come, the windows take at
//     most half of the main thread and the rest is left to the road, so a
//     flood of lines is not slowed to what the windows can draw;
//   - every sample recorded is shown by the next pass; a window that falls
//     behind by many samples shows them all at once. A chart window whose
//     last picture the painter thread still draws (ChartPicture.h) is left
//     to the pass after, with its samples.
//
// Main thread only; one pacer serves every window of the process.
#include <cstdint>
#include <memory>
#include <vector>

class TDisplayWindow;
class TTimer;

class TDisplayRefresh {
public:
  static TDisplayRefresh& Instance();

  // Window has recorded samples it has not shown: it is refreshed at the
  // next pass.
  void Request(TDisplayWindow* Window);
  // Window goes away: no pass reaches it any more.
  void Forget(TDisplayWindow* Window);
  // Whether Window waits for a pass.
  bool Pending(const TDisplayWindow* Window) const;
  // A pass now, whatever the pace (tests that look at the windows after a
  // sample; the replay of a data file), and its paints: the pictures drawn
  // on the painter thread are waited for and shown before it returns.
  void Flush();
  // Passes made so far.
  int64_t Passes() const { return FPasses; }

  // The shortest time between two passes, ms (one screen refresh).
  static constexpr uint32_t MinGapMs = 16;

private:
  TDisplayRefresh();
  ~TDisplayRefresh();
  void Schedule();
  void Run();
  void Pass();

  std::vector<TDisplayWindow*> FWaiting;
  // Windows the pass now running leaves to the next (RefreshDeferred).
  std::vector<TDisplayWindow*> FDeferred;
  std::unique_ptr<TTimer> FTimer;
  // TimeGetTime before which no pass starts.
  uint32_t FNextAllowed = 0;
  bool FHaveNext = false;
  bool FInPass = false;
  int64_t FPasses = 0;
};
