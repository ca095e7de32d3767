#pragma once
// What the grid's small controls take from the desktop: the accelerators
// of their captions, and the changes of its theme (its colours and fonts).
// Main thread only.
#include "rtl/Types.h"

#include <functional>

class QWidget;
class TControl;

// The accelerator of Caption (the letter after "&": "Find &next" is Alt+N)
// acts on Control while the window it lies in is active, as the
// framework's dialog characters do. Binds it on Control's window to Fire,
// in place of the binding made before; a caption without one ("&&" is a
// plain "&") leaves none. Nothing while the control has no window: bind
// again when it is made (CreateWnd). What Fire throws goes to the
// application's exception handler.
void BindCaptionAccelerator(TControl* Control, const String& Caption, std::function<void()> Fire);

// Changed is called with the window told whenever the window system tells
// a window of the program that the desktop's theme changed (a window
// takes that for all it holds; the platform does not pass it on to the
// widgets inside). Key names the watch for UnwatchDesktopTheme; a second
// watch under the same key replaces the first.
void WatchDesktopTheme(const void* Key, std::function<void(QWidget* Window)> Changed);
void UnwatchDesktopTheme(const void* Key);
