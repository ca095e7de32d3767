#pragma once
// The two tap gestures of a control's Touch (a two-finger tap, and a tap of
// a second finger while the first is held), which Qt has no recogniser
// for: recognised here from the touch points of the widget under the
// fingers, as Qt gestures of their own types. Private to platform/: include
// it in sources only. Main thread only; a QApplication must exist.
#include <QPointF>
#include <Qt>

class QGesture;
class QWidget;

namespace TouchTaps {

// The gesture types, registered with Qt on first use.
Qt::GestureType TwoFingerTap();
Qt::GestureType PressAndTap();

// Makes both taps for Widget, of the touches that land on it and on those
// of its children that take none themselves.
void Take(QWidget* Widget);

// A finished tap of either type: where it was made (screen coordinates;
// the point between the fingers for a two-finger tap, the held finger for
// press-and-tap) and how far apart its two fingers were, in pixels.
struct TTap {
  QPointF ScreenAt;
  double Spread = 0;
};
TTap TapOf(const QGesture* Gesture);

} // namespace TouchTaps
