#pragma once
// Where popup windows sit and when they lose the user: the work area of the
// screen under a point (the platform's monitor work area), and a watch that
// tells a popup window that the user turned to something else while it was
// shown: a mouse press on any window that is not the popup (nor a window
// the popup owns), or another window of the program becoming active. The
// watch stands in for the window system's loss of activation, which a
// popup over an edit needs for "a click elsewhere closes it" also where the
// window system does not move activation on a click (offscreen, kiosk
// sessions). Main thread only.
#include "platform/GraphicsTypes.h"

#include <functional>
#include <memory>

class TCustomForm;
class QWidget;

// The work area (screen less the desktop's panels) of the screen that holds
// P, else of the screen nearest to it; false (Area untouched) when there is
// no screen at all.
bool WorkAreaAt(const TPoint& P, TRect& Area);
// The whole rectangle of the same screen (the monitor's, panels included).
bool MonitorAt(const TPoint& P, TRect& Monitor);

class TPopupWatch {
public:
  // OnOutside is called once per Arm, with the window the user turned to
  // (nullptr when the program lost the activation as a whole).
  explicit TPopupWatch(std::function<void(QWidget* Turned)> OnOutside);
  ~TPopupWatch();
  TPopupWatch(const TPopupWatch&) = delete;
  TPopupWatch& operator=(const TPopupWatch&) = delete;

  // Starts watching for Popup (shown or about to be); Disarm stops.
  void Arm(TCustomForm* Popup);
  void Disarm();
  bool Armed() const;

private:
  struct Impl;
  std::unique_ptr<Impl> D;
};
