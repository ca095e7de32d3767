#pragma once
// The widget side of a control (TControl::D): what Controls.cpp and the
// event bridge (ControlBridge.h) share. Private to platform/: include it in
// sources only.
#include "platform/Controls.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

struct TControlBridge;

struct TControl::Impl {
  QPointer<QWidget> Widget;
  TControlBridge* Bridge = nullptr;
  std::vector<QPointer<QWidget>> Parts;    // inner parts: input goes through the handlers
  std::vector<const QWidget*> Keys;        // every widget listed under this control
  std::vector<QPointer<QWidget>> Observed; // frames: WidgetEvent only
  std::unique_ptr<TCanvas> Canvas;
  QImage Buffer;
  int32_t WheelAccumulator = 0;
  bool Pressed = false; // a button pressed on the control is held
  bool Clicked = false; // the left press that may end in Click
  bool Grabbed = false; // SetMouseCapture(true)
  bool InPaint = false;
  bool KeyRepeat = false;
  bool KeyKeypad = false;
  bool DoubleSent = false;    // the press was the second of a double click
  bool MenuOnRelease = false; // a right press asked for the popup menu
  bool DragPending = false;   // BeginDrag(false): waits for the mouse to move
  bool DragRunning = false;
  bool DirectionSet = false; // the layout direction is the reading order's
  QPoint DragFrom;           // screen point the pending drag measures from
  // The last drag over the control, which Qt's leave event does not repeat.
  TControl* DragOverSource = nullptr;
  QPoint DragOverAt;
  // A docking drag over this dock site: the screen area GetSiteInfo gave
  // for it, and whether the site takes it at all.
  TRect DockInfluence;
  bool DockCanDock = false;
  struct {
    bool Valid = false;
    Qt::MouseButton Button = Qt::NoButton;
    uint64_t Time = 0;
    QPoint Pos;
  } LastPress;
  Qt::FocusPolicy NativeFocus = Qt::NoFocus; // the widget's own, when made
  // The logical pixels per inch of the screen the control's sizes are
  // made for: its screen's when the widget was made (0 before).
  int32_t ScaledPPI = 0;
};
