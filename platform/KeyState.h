#pragma once
// Which keys are held now, as the key events of the application's controls
// reported them (the control bridge follows them). Window thread only.

// Whether the right Alt key (VK_RMENU; AltGr on layouts that make it one)
// is held.
bool RightAltDown();
