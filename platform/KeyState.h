#pragma once
// Which keys are held now, as the key events of the application's controls
// reported them (the control bridge follows them). Window thread only.
#include "platform/VirtualKeys.h"

// Shift, Ctrl and Alt as held on the keyboard now, for a handler that is
// given a character without the state it was typed in (a window handing
// the keys it hears on to another control).
TShiftState HeldShiftState();

// Whether the right Alt key (VK_RMENU; AltGr on layouts that make it one)
// is held.
bool RightAltDown();
