#pragma once
// The chart library's own hand cursor, shown over what can be grabbed and
// moved (a previewed chart, a series editor's preview). It is a picture of
// the library's (resource "ZUZ_CURSOR_HAND"), made number crZuzHand of the
// screen's cursor table when the chart canvas starts, so that a control
// shows it as it shows any other cursor number.
#include "platform/Controls.h"

constexpr TCursor crZuzHand = 2020;

// Makes the hand number crZuzHand of the screen's table; again is harmless.
// Needs the GUI application object.
void ZuzLoadHandCursor();
