#pragma once
// Tests of what the mouse and the window manager do, on a real X server:
// Xvfb with the openbox window manager, input from xdotool. Events that Qt's
// test functions send skip the window system, its pointer grabs and its
// geometry; these go through all of it.
//
// A test that needs the X server begins with
//
//     if (RanUnderX())
//       return;
//
// Run as the test programs normally run (offscreen), RanUnderX starts the
// server and the window manager (once per test program; both end with it),
// runs this same test in a child process of the test program on that
// display, adds a failure with the child's output when the child's test
// failed, and returns true. In the child it returns false at once and the
// test does its work: its windows are real X windows under the window
// manager, and the X helpers below move and click the real pointer.
//
// The programs come from the packages xvfb, openbox, xdotool and x11-utils;
// a missing one fails the test that needs it.
#include <QPoint>
#include <QStringList>

class QWidget;

bool RanUnderX();

// ---- In the child ------------------------------------------------------------
// xdotool with Args on the test's display; a failure of the tool fails the
// test.
void XDoTool(const QStringList& Args);
// The pointer moved to Local of Widget (through the widget's place on the
// screen), and, for XClick, Button (1 left, 2 middle, 3 right) pressed and
// released there. Returns once the X server has moved the pointer; the
// events still wait in the program's queue.
void XMove(QWidget* Widget, QPoint Local);
void XClick(QWidget* Widget, QPoint Local, int Button);
// A key pressed and released ("Escape", "Return", "ctrl+c").
void XKey(const char* Key);
// Whether the window of Widget is mapped and exposed on the display, the
// window manager having framed it (run the message loop while waiting).
bool XExposed(QWidget* Widget);
