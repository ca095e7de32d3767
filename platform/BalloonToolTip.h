#pragma once
// A control's balloon tool tip: a window of its own (the platform's tool
// tips take neither colours nor delays per control) with one tool, the
// control's whole client area, whose title, text and icon are asked for
// each time the tip is about to show.
//
// The mouse resting InitialDelay ms on the tool shows the tip beside it;
// after the tip was popped while the mouse stayed on the tool, the next
// rest of ReshowDelay ms shows it again. A tip on show goes after
// AutoPopDelay ms and then stays away until it is popped or the mouse
// leaves the tool; leaving the tool takes it away at once. Delays of -1
// are the common controls' defaults: the double-click time for the initial
// delay, a fifth of it to reshow, ten times it to auto-pop. The timers are
// TTimers: under a test's manual clock they follow it.
//
// Main thread only. The owner must outlive the tip.
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <functional>
#include <memory>

class QWidget;
class TWinControl;

class TBalloonToolTip {
public:
  explicit TBalloonToolTip(TWinControl* Owner);
  ~TBalloonToolTip();
  TBalloonToolTip(const TBalloonToolTip&) = delete;
  TBalloonToolTip& operator=(const TBalloonToolTip&) = delete;

  // Watches the owner's client area from now on; false (and nothing
  // watched) while the owner has no window.
  bool AddTool();
  bool HasTool() const;

  // What the tip shows for the mouse at ClientPos; an empty text shows
  // nothing. Colours and the title may be set from inside.
  using TNeedText = std::function<void(const TPoint& ClientPos, String& Title, String& Text, int32_t& Icon)>;
  TNeedText OnNeedText;

  // The title (at most 255 characters) with an icon: 0 none, 1
  // information, 2 warning, 3 error; other values are 0.
  void SetTitle(const String& Title, int32_t Icon);
  enum TDelay : uint8_t { dtInitial, dtReshow, dtAutoPop };
  // -1: the default.
  void SetDelayTime(TDelay Which, int32_t Ms);
  int32_t DelayTime(TDelay Which) const;
  // clNone: the system's tool-tip colours.
  void SetTipBkColor(TColor Value) { FBack = Value; }
  void SetTipTextColor(TColor Value) { FFore = Value; }
  // The text wraps at this width (pixels; 0 or less: one line per line).
  void SetMaxTipWidth(int32_t Value) { FMaxWidth = Value; }
  // The window's constant alpha (255: opaque).
  void SetAlpha(uint8_t Value);
  uint8_t Alpha() const { return FAlpha; }

  // Takes the tip away; the next rest shows it after the reshow delay.
  void Pop();
  bool Showing() const;
  // What is on show.
  const String& ShownTitle() const { return FShownTitle; }
  const String& ShownText() const { return FShownText; }
  int32_t ShownIcon() const { return FShownIcon; }
  // The tip's window (nullptr before it first showed).
  QWidget* Window() const;

private:
  struct Impl;
  void MouseMoved(const TPoint& ClientPos);
  void MouseLeft();
  void TimerFired();
  void Show();
  void Hide();
  friend struct Impl;
  std::unique_ptr<Impl> D;
  TWinControl* FOwner;
  String FTitle;
  int32_t FIcon = 0;
  int32_t FDelays[3] = {-1, -1, -1};
  TColor FBack = clNone;
  TColor FFore = clNone;
  int32_t FMaxWidth = 0;
  uint8_t FAlpha = 255;
  String FShownTitle, FShownText;
  int32_t FShownIcon = 0;
};
