#pragma once
// Qt's input as the control classes (Controls.h) get it, in one place: the
// virtual keys, characters, shift states and buttons of Qt's events (the
// mapping VirtualKeys.h describes), and the event bridge that turns the
// events of a control's widgets into the control's handlers. Private to
// platform/: include it in sources only.
#include "platform/VirtualKeys.h"

#include <QObject>
#include <Qt>

class QEvent;
class QFocusEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QPointF;
class QWheelEvent;
class TControl;
struct TPoint;

// ---- Keys, modifiers and buttons

// The virtual-key code of a key event; 0 for a key that has none.
uint16_t VirtualKeyOf(const QKeyEvent& E);
// The character the key types as KeyPress gets it; 0 for none.
char16_t KeyCharOf(const QKeyEvent& E);
// The shift state of keyboard modifiers and held mouse buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);
// The shift state during a key event: a modifier key counts as held while
// it is pressed and no longer once released.
TShiftState KeyShiftStateOf(const QKeyEvent& E);
// The Qt key of a virtual-key code (for shortcuts); 0 for none.
int QtKeyOf(uint16_t VirtualKey);

// ---- The event bridge

// One per control, made with its first widget and freed with the control:
// it filters the events of the control's widget and of the widget's inner
// parts (TControl::WatchWidget), and of the frames it observes
// (TControl::ObserveWidget, which only see TControl::WidgetEvent), and turns
// them into the control's handlers. Input reaches the handlers only; what a
// handler throws goes to HandleApplicationException. Window thread only.
struct TControlBridge : public QObject {
  explicit TControlBridge(TControl* C);

  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // False once the control is gone (freed by what one of its handlers did).
  bool Alive() const { return Control != nullptr; }

  TControl* Control; // nullptr once the control is gone
  int Depth = 0;     // events being handled right now

private:
  bool IsPart(QObject* Watched) const;
  // The client coordinates of a point of the watched widget.
  TPoint ClientPoint(QObject* Watched, const QPointF& Pos) const;
  bool Dispatch(QObject* Watched, QEvent* Event);
  bool Paint(QObject* Watched, QPaintEvent* Event);
  bool SecondPress(const QMouseEvent* E);
  bool MousePress(QObject* Watched, QMouseEvent* E);
  bool MouseRelease(QObject* Watched, QMouseEvent* E);
  bool MouseMove(QObject* Watched, QMouseEvent* E);
  bool Wheel(QObject* Watched, QWheelEvent* E);
  bool ContextMenu(QObject* Watched, QEvent* Event);
  // The context menu asked for, with the mouse at ScreenAt (FromMouse) or
  // from the keyboard: OnContextPopup, then the popup menu.
  void ContextPopup(bool FromMouse, const TPoint& ScreenAt);
  bool KeyPress(QObject* Watched, QKeyEvent* E);
  bool KeyRelease(QObject* Watched, QKeyEvent* E);
  void FocusIn(QFocusEvent* E);
  void FocusOut(QFocusEvent* E);
  // The tool tip of a control linked to an action, as the action's OnHint
  // leaves it.
  bool ActionHint(QHelpEvent* E);
  // The widget is on another screen now, or its screen changed.
  void ScreenChanged();
};
